#include "stockquery/consulta.h"

#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/linharecusa.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "products/referenciasgrupo.h"
#include "stockquery/estoquereferencia.h"
#include "stockquery/saldoestoque.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableWidget>

namespace tavra {

namespace {

// The captions get the room their text needs in this font; the places are those of the old screen.
QList<DefControle> controlesConsulta()
{
    using T = TipoControle;
    QList<DefControle> c = {
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("REFERÊNCIA"), 120, 120, 1600, 195},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("DIGITE A DESCRIÇÃO DESEJADA"), 1830, 120, 3615,
         // clang-format off
         195},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("GRUPO"), 5565, 120, 2475, 195},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("ESTOQUE ATUAL"), 8805, 120, 2490, 195},
        {QStringLiteral("GR"), T::Combo, QString(), 120, 360, 975, 315},
        {QStringLiteral("E2"), T::Combo, QString(), 1830, 360, 3615, 315},
        {QStringLiteral("E1"), T::Combo, QString(), 5565, 360, 2475, 315},
        {QStringLiteral("Grid1"), T::Grade, QString(), 8640, 855, 2655, 5880},
        {QStringLiteral("DBGrid1"), T::Grade, QString(), 120, 840, 8415, 5895},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("> ESTOQUE POR GRUPOS"), 105, 6930, 3495, 375},
        {QStringLiteral("Command6"), T::Botao, QString(), 1260, 360, 375, 315},
        {QStringLiteral("Command4"), T::Botao, QString(), 8190, 360, 375, 315},
        {QStringLiteral("Command5"), T::Botao, QStringLiteral("> VOLTA"), 7770, 6930, 3495, 375},
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 3720, 6960, 3930, 525},
        {QStringLiteral("ES"), T::Rotulo, QString(), 8805, 360, 1095, 315, {}, Opcao::Negrito | Opcao::Borda},
        {QStringLiteral("Command3"),
         T::Botao,
         // clang-format on
         QStringLiteral("DETALHES"),
         0,
         0,
         0,
         0,
         {},
         Opcao::Oculto | Opcao::ForaDoTab},
    };
    // The size names of the store's grid, read when the screen loads.
    for (int i = 1; i <= NumeroTamanhos; ++i)
        c.append({QStringLiteral("A%1").arg(i), T::Texto, QString(), 0, 0, 0, 0, {}, Opcao::Oculto | Opcao::ForaDoTab});
    return c;
}

QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alinhamento);
    return item;
}

QString moeda(Money valor)
{
    return QStringLiteral("R$ ") + valor.toString();
}

} // namespace

CONSULTA::CONSULTA(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("CONSULTA"));
    constroiFormulario(this, controlesConsulta());
    tamanhoTwips(this, 11415, 7500);
    setFixedSize(size());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);

    m_gr = controle<QComboBox>(this, QStringLiteral("GR"));
    m_e2 = controle<QComboBox>(this, QStringLiteral("E2"));
    m_e1 = controle<QComboBox>(this, QStringLiteral("E1"));
    m_es = controle<QLabel>(this, QStringLiteral("ES"));
    m_produtos = controle<QTableWidget>(this, QStringLiteral("DBGrid1"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    preparaLinhaRecusa(m_recusa);

    // Enter in GR does not move on: it shows the reference's stock, as the button beside it does.
    m_gr->setProperty("enterTab", false);
    m_gr->lineEdit()->setProperty("enterTab", false);
    m_gr->lineEdit()->installEventFilter(this);

    m_es->setAutoFillBackground(true);
    QPalette pe = m_es->palette();
    pe.setColor(QPalette::Window, Qt::white);
    pe.setColor(QPalette::WindowText, QColor(0, 0, 192));
    m_es->setPalette(pe);
    m_es->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_grade->setColumnCount(2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("GRADE"), QStringLiteral("ESTOQUE")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setColumnWidth(0, 85);
    m_grade->setColumnWidth(1, 70);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    QPalette pg = m_grade->palette();
    pg.setColor(QPalette::Base, QColor(192, 192, 255));
    m_grade->setPalette(pg);

    m_produtos->setColumnCount(4);
    m_produtos->setHorizontalHeaderLabels({QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                           QStringLiteral("Vlr.a vista"), QStringLiteral("Vlr.a prazo")});
    m_produtos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_produtos->setColumnWidth(0, 75);
    m_produtos->setColumnWidth(1, 270);
    m_produtos->setColumnWidth(2, 95);
    m_produtos->horizontalHeader()->setStretchLastSection(true);
    // Tab goes on to the next control, as on every screen, instead of walking the grids cell by cell
    // (thousands of Tabs in the list of every reference).
    m_produtos->setTabKeyNavigation(false);
    m_grade->setTabKeyNavigation(false);
    // Enter on a row of the list takes its reference, as a click does: the keyboard can choose too.
    m_produtos->installEventFilter(this);
    // The group box keeps its colour when it has the focus.
    m_e1->setProperty("semCorFoco", true);
    m_e1->lineEdit()->setProperty("semCorFoco", true);

    auto* atualiza = controle<QPushButton>(this, QStringLiteral("Command6"));
    atualiza->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    atualiza->setToolTip(QStringLiteral("Ver o estoque da referência"));
    auto* porGrupo = controle<QPushButton>(this, QStringLiteral("Command4"));
    porGrupo->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    porGrupo->setToolTip(QStringLiteral("Listar as referências do grupo"));
    // Stock by group is a screen of its own; the button waits until that screen exists.
    auto* grupos = controle<QPushButton>(this, QStringLiteral("Command1"));
    grupos->setEnabled(Janelas::registrada(QStringLiteral("GRUPOS")));

    connect(atualiza, &QPushButton::clicked, this, &CONSULTA::atualizaComDetalhes);
    connect(porGrupo, &QPushButton::clicked, this, &CONSULTA::filtraGrupo);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this, &CONSULTA::detalhes);
    connect(controle<QPushButton>(this, QStringLiteral("Command5")), &QPushButton::clicked, this, &QWidget::close);
    connect(grupos, &QPushButton::clicked, this, [] { Janelas::abreModal(QStringLiteral("GRUPOS")); });
    connect(m_e2, &QComboBox::editTextChanged, this, [this](const QString& t) { listaProdutos(Filtro::Descricao, t); });
    connect(m_produtos, &QTableWidget::cellClicked, this, [this](int linha, int) { escolheProduto(linha); });

    instalaTeclado(this);
    instalaComboAutoCompleta(m_e1);
    // A scanned label is the reference asked for, whatever has the focus.
    new LeitorCodigos(this, [this](const QString& codigo) { recebeLeitura(codigo); });
    new ColagemCodigos(m_gr->lineEdit(), [this](const QString& codigo) { recebeLeitura(codigo); });

    CentralizaForm(this);
    listaProdutos(Filtro::Todos);
    carregaGrupos();
    m_grade->setRowCount(0);
    carregaTamanhos();
    setFocusProxy(m_gr);
}

void CONSULTA::abreComReferencia(const QString& referencia)
{
    auto* consulta = qobject_cast<CONSULTA*>(Janelas::instancia(QStringLiteral("CONSULTA")));
    if (!consulta)
        return;
    consulta->defineReferencia(referencia);
    Janelas::abre(QStringLiteral("CONSULTA"));
}

void CONSULTA::defineReferencia(const QString& referencia)
{
    m_gr->setEditText(referencia);
}

void CONSULTA::carregaGrupos()
{
    m_e1->clear();
    CarregaListaOpcoes(listaGruposProduto(), m_e1);
    m_e1->setEditText(QString());
}

void CONSULTA::carregaTamanhos()
{
    const std::optional<QStringList> lidos = nomesTamanhos();
    if (!lidos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    const QStringList nomes = lidos.value_or(QStringList());
    for (int i = 1; i <= NumeroTamanhos; ++i)
        defineTexto(controle(this, QStringLiteral("A%1").arg(i)), nomes.value(i - 1));
}

QStringList CONSULTA::tamanhos() const
{
    QStringList nomes;
    for (int i = 1; i <= NumeroTamanhos; ++i)
        nomes << textoDe(controle(this, QStringLiteral("A%1").arg(i)));
    return nomes;
}

void CONSULTA::listaProdutos(Filtro filtro, const QString& texto)
{
    // The group and description filters replace each other; an empty filter lists every reference.
    // What the user typed is a literal prefix, case ignored also for accented letters.
    const auto produtos = ConsultaProduto::lista(filtro, texto);
    // A register that cannot be read leaves the list as it was, not empty as if no product matched.
    if (!produtos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    QList<QStringList> linhas;
    for (const ConsultaProduto::Resumo& r : *produtos)
        linhas.append({r.referencia, r.descricao, moeda(r.aVista), moeda(r.aPrazo)});

    m_produtos->setUpdatesEnabled(false);
    m_produtos->clearContents();
    m_produtos->setRowCount(int(linhas.size()));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList& l = linhas.at(i);
        m_produtos->setItem(i, 0, celula(l.at(0)));
        m_produtos->setItem(i, 1, celula(l.at(1)));
        m_produtos->setItem(i, 2, celula(l.at(2), direita));
        m_produtos->setItem(i, 3, celula(l.at(3), direita));
    }
    m_produtos->setUpdatesEnabled(true);
}

void CONSULTA::atualizaComDetalhes()
{
    Ampulheta ampulheta;
    listaProdutos(Filtro::Todos);
    detalhes();
}

void CONSULTA::detalhes()
{
    m_grade->setRowCount(0);
    if (!m_lendo)
        limpaLinhaRecusa(m_recusa);
    const QString digitado = m_gr->currentText().trimmed();
    // A label's six digits are its reference and its size: the stock of that reference, its size
    // picked out; never the stock of another reference.
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(digitado);
    if (!lido.recusa.isEmpty()) {
        semProduto();
        recusaNaLinha(m_recusa, lido.recusa);
        return;
    }
    const QString referencia = lido.tamanho > 0 ? lido.referencia : normalizaReferencia(m_gr->currentText());
    m_gr->setEditText(referencia);
    const DetalheEstoque d = detalhaEstoque(referencia, tamanhos());
    if (d.falhou) {
        m_es->clear();
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (d.encontrado) {
        // Showing the description narrows the list to it, as typing it would; also when the
        // description was already there and the list had just been reset. A row chosen in the list shows its
        // description there already.
        if (!m_daLista) {
            if (m_e2->currentText() == d.descricao)
                listaProdutos(Filtro::Descricao, d.descricao);
            else
                m_e2->setEditText(d.descricao);
        }
        m_grade->setRowCount(int(d.linhas.size()));
        for (int i = 0; i < d.linhas.size(); ++i) {
            m_grade->setItem(i, 0, celula(d.linhas.at(i).tamanho));
            m_grade->setItem(i, 1, celula(textoSaldo(d.linhas.at(i).saldo), Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    if (!d.encontrado && !digitado.isEmpty()) {
        semProduto();
        recusaNaLinha(m_recusa, ConsultaProduto::referenciaNaoCadastrada(digitado));
        return;
    }
    m_es->setText(textoSaldo(d.total));
    ZebraGrid(m_grade, CorZebra);
    // The lavender is the grid's empty area only: the rows between the stripes stay white.
    for (int i = 0; i < m_grade->rowCount(); ++i)
        for (int c = 0; c < m_grade->columnCount(); ++c)
            if (QTableWidgetItem* item = m_grade->item(i, c); item && item->background().style() == Qt::NoBrush)
                item->setBackground(Qt::white);
    if (lido.tamanho > 0) {
        const QString nome = tamanhos().value(lido.tamanho - 1);
        for (int i = 0; i < m_grade->rowCount(); ++i)
            if (m_grade->item(i, 0) && m_grade->item(i, 0)->text() == nome)
                m_grade->setCurrentCell(i, 0);
    }
}

void CONSULTA::semProduto()
{
    m_es->clear();
    // The list narrowed to it goes back to every reference with its description.
    if (!m_e2->currentText().isEmpty())
        m_e2->setEditText(QString());
}

void CONSULTA::recebeLeitura(const QString& codigo)
{
    // A scanned label is the reference asked for, whatever has the focus: its stock at once.
    const QScopedValueRollback<bool> lendo(m_lendo, true);
    m_gr->setEditText(codigo.trimmed());
    detalhes();
    m_gr->setFocus(Qt::OtherFocusReason);
    m_gr->lineEdit()->selectAll();
}

void CONSULTA::filtraGrupo()
{
    listaProdutos(Filtro::Grupo, m_e1->currentText());
}

bool CONSULTA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_produtos && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_produtos->currentRow() >= 0) {
            escolheProduto(m_produtos->currentRow());
            return true;
        }
    }
    if (objeto == m_gr->lineEdit() && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            atualizaComDetalhes();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void CONSULTA::escolheProduto(int linha)
{
    const QTableWidgetItem* item = m_produtos->item(linha, 0);
    if (!item)
        return;
    m_produtos->setCurrentCell(linha, 0);
    m_gr->setEditText(item->text());
    // The reference chosen shows its stock at once.
    const QScopedValueRollback<bool> daLista(m_daLista, true);
    detalhes();
    m_gr->setFocus(Qt::OtherFocusReason);
    m_gr->lineEdit()->selectAll();
}

} // namespace tavra
