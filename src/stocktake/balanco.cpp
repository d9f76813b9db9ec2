#include "stocktake/balanco.h"

#include "common/codigoquantidade.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/limitepecas.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

QList<DefControle> controles()
{
    using T = TipoControle;
    // clang-format off
    QList<DefControle> c = {
        {QStringLiteral("Shape1"), T::Caixa, QString(), 120, 120, 9135, 735},
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("REFERÊNCIA"), 240, 240, 1215, 210, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("QUANTID."), 1560, 240, 900, 210},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("EST.REGISTRADO"), 2520, 240, 1420, 210},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("PRODUTO"), 3960, 240, 4335, 210},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("TAMANHO"), 8400, 240, 855, 210},
        {QStringLiteral("GR"), T::Texto, QString(), 240, 480, 1215, 315},
        {QStringLiteral("E7"), T::Texto, QString(), 1560, 480, 735, 315},
        {QStringLiteral("ES"), T::Rotulo, QString(), 2520, 480, 1215, 315, {}, Opcao::Borda | Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("PR"), T::Rotulo, QString(), 3960, 480, 4335, 315, {}, Opcao::Borda | Opcao::Negrito},
        {QStringLiteral("TP"), T::Rotulo, QString(), 8400, 480, 615, 315, {}, Opcao::Borda | Opcao::Centro | Opcao::Negrito},
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 120, 885, 9135, 255},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 1170, 9135, 6525},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("Apaga tabela"), 120, 7800, 1575, 375},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("Imprime"), 4920, 7800, 1575, 375},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("Apaga saldo = 0"), 2040, 7800, 1575, 375},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("Volta"), 7680, 7800, 1575, 375},
        {QStringLiteral("Combo1"), T::Combo, QString(), 0, 0, 1215, 315, {}, Opcao::Oculto | Opcao::ForaDoTab},
    };
    // clang-format on
    for (int i = 1; i <= 50; ++i)
        c.append(
            {QStringLiteral("A%1").arg(i), T::Texto, QString(), 0, 0, 615, 315, {}, Opcao::Oculto | Opcao::ForaDoTab});
    return c;
}

// The list's columns. The figures take the room of the widest count and difference the screen takes
// (nine digits and a sign); the description takes what is left.
const QStringList Titulos = {QStringLiteral("QTDA"), QStringLiteral("ESTOQUE"), QStringLiteral("SALDO"),
                             QStringLiteral("DESCRIÇÃO"), QStringLiteral("TAM")};

// A count set against a stock that moved since its look-up.
const QString EstoqueMudou =
    QStringLiteral("Estoque de %1 alterado em outra tela ou terminal: contagem gravada com o estoque atual, %2.");

// A scanned code not counted because the count on screen before it could not be written.
const QString NaoContado =
    QStringLiteral("%1 não contado: a contagem de %2 não foi gravada e continua na tela para gravar de novo.");

// Counts stored as agreeing whose stock moved since: they no longer agree, and stay.
const QString FicaramComSaldo = QStringLiteral(
    "%1 contagem(ns) com saldo 0 ficaram na lista: o estoque foi alterado em outra tela ou terminal desde a "
    "contagem e já não confere.");

// The clerk may widen the window; the list and the buttons below it follow.
constexpr int MargemBaixo = twips(8355) - twips(7800);

} // namespace

balanco::balanco(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("balanco"));
    setWindowTitle(QStringLiteral("Balanço de estoque"));
    constroiFormulario(this, controles());
    tamanhoTwips(this, 9375, 8355);
    setMinimumSize(size());

    m_codigo = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_quantidade = controle<QLineEdit>(this, QStringLiteral("E7"));
    m_estoque = controle<QLabel>(this, QStringLiteral("ES"));
    m_produto = controle<QLabel>(this, QStringLiteral("PR"));
    m_tamanho = controle<QLabel>(this, QStringLiteral("TP"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    preparaLinhaRecusa(m_recusa);

    // A code is four digits of reference and two of size; what is longer is no code.
    m_codigo->setMaxLength(12);
    aplicaQuantidade(m_quantidade, 0, ContagemEstoque::MaximoQuantidade);
    m_quantidade->setProperty(PropriedadeRecusaNaLinha, true);
    LimitePecas::aplica(m_quantidade);

    // The captions above the fields in small type, as on the store's count sheets.
    for (int i = 1; i <= 5; ++i) {
        auto* legenda = controle<QLabel>(this, QStringLiteral("Label%1").arg(i));
        QFont f = legenda->font();
        f.setPointSizeF(7);
        legenda->setFont(f);
    }
    for (QLabel* l : {m_estoque, m_produto, m_tamanho}) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }
    for (QPushButton* b : findChildren<QPushButton*>()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(255, 255, 192));
        b->setPalette(p);
    }

    m_grade->setColumnCount(Titulos.size());
    m_grade->setHorizontalHeaderLabels(Titulos);
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = m_grade->palette();
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 192));
    m_grade->setPalette(p);

    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this,
            &balanco::apagaTabela);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            &balanco::apagaSemDiferenca);
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this, &balanco::imprime);
    connect(controle<QPushButton>(this, QStringLiteral("Command4")), &QPushButton::clicked, this, &QWidget::close);

    // Enter in the code looks it up and, when it is one, goes on to the count; Enter in the count adds
    // it and comes back to the code. Both at once, not after the keys queued behind the Enter: the next
    // code a scanner sends is typed where codes are taken. The labels are counted with a scanner too: a
    // scanned code is a code whatever has the focus.
    m_quantidade->setProperty("enterTab", false);
    connect(m_quantidade, &QLineEdit::returnPressed, this, &balanco::enterNaQuantidade);
    m_campos = new CodigoQuantidade(this, {.codigo = m_codigo,
                                           .quantidade = m_quantidade,
                                           .recusa = m_recusa,
                                           .depoisDoCodigo = m_quantidade,
                                           .consulta = [this] { return consultaCodigo(); },
                                           .saiQuantidade = [this] { adicionaContagem(); },
                                           .recebeLeitura = [this](const QString& codigo) { recebeLeitura(codigo); }});

    m_nomes = CodigoQuantidade::nomeiaTamanhos(this, GradeTamanhos::le());
    if (!carregaLista())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);

    CentralizaForm(this);
    setFocusProxy(m_codigo);
    ProximaEntrada::define(this, m_codigo);
}

void balanco::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    const int largura = width() - 2 * twips(120);
    m_grade->resize(largura, height() - m_grade->y() - MargemBaixo - 8);
    for (const char* nome : {"Command1", "Command2", "Command3", "Command4"}) {
        auto* b = controle<QPushButton>(this, QLatin1String(nome));
        b->move(b->x(), height() - MargemBaixo);
    }
    const QFontMetrics medida(m_grade->font());
    const int numero = medida.horizontalAdvance(QStringLiteral("-999999999")) + 12;
    const int tamanho = medida.horizontalAdvance(QStringLiteral("MMMMMM")) + 12;
    for (int c = 0; c < 3; ++c)
        m_grade->setColumnWidth(
            c, qMax(numero, QFontMetrics(m_grade->horizontalHeader()->font()).horizontalAdvance(Titulos.at(c)) + 12));
    m_grade->setColumnWidth(4, tamanho);
    const int util = largura - m_grade->verticalScrollBar()->sizeHint().width() - 4;
    m_grade->setColumnWidth(
        3, qMax(medida.horizontalAdvance(Titulos.at(3)) + 12,
                util - m_grade->columnWidth(0) - m_grade->columnWidth(1) - m_grade->columnWidth(2) - tamanho));
}

void balanco::limpaConsulta()
{
    m_consulta = {};
    m_campos->consultado.clear();
    m_campos->recusa.clear();
    m_estoque->clear();
    m_produto->clear();
    m_tamanho->clear();
}

bool balanco::consultaCodigo()
{
    // A count the store refused before is recorded first: another code never takes its place unnoticed.
    if (m_pendente) {
        const QString proximo = CodigoQuantidade::codigoDe(m_codigo->text());
        if (!proximo.isEmpty() && proximo != CodigoQuantidade::codigoDe(m_pendente->codigo) && !gravaPendente(proximo))
            return false;
    }
    // Every look-up starts afresh: nothing of the product looked up before stays on the screen to be
    // counted under this code.
    limpaConsulta();
    const QString codigo = m_campos->codigoAConsultar();
    if (codigo.isEmpty())
        return false;
    m_consulta = ContagemEstoque::consulta(codigo, m_nomes);
    if (m_consulta.falhou) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        m_codigo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A code that names no product or no size is named on the line, and the count waits for a good one.
    if (!m_consulta.referenciaEncontrada) {
        recusaNaLinha(m_recusa, ConsultaProduto::referenciaNaoCadastrada(codigo));
        return false;
    }
    m_produto->setText(m_consulta.descricao);
    if (!m_consulta.tamanhoValido) {
        recusaNaLinha(m_recusa, ConsultaProduto::tamanhoInvalido(codigo));
        return false;
    }
    m_tamanho->setText(m_consulta.tamanho);
    m_estoque->setText(m_consulta.textoSaldo);
    return true;
}

bool balanco::gravaPendente(const QString& proximo)
{
    const Pendente p = *m_pendente;
    const QString codigo = CodigoQuantidade::codigoDe(p.codigo);
    const ContagemEstoque::Consulta consulta = ContagemEstoque::consulta(codigo, m_nomes);
    if (!consulta.falhou && consulta.completa() && ContagemEstoque::adiciona(codigo, consulta, p.quantidade)) {
        m_pendente.reset();
        if (!carregaLista())
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return true;
    }
    // Still not written: the count comes back on screen, and the code typed is named as not counted.
    m_codigo->setText(p.codigo);
    m_quantidade->setText(p.quantidade);
    consultaCodigo();
    recusaNaLinha(m_recusa, NaoContado.arg(proximo, codigo));
    m_quantidade->setFocus(Qt::OtherFocusReason);
    m_quantidade->selectAll();
    return false;
}

void balanco::enterNaQuantidade()
{
    // A count with its code is added at once (and the clerk is back at the code); otherwise Enter goes on
    // towards the list, as ever. A count the store could not write stays in the count, selected: the clerk's
    // next Enter records it again. So does a count refused on the line (with its code or without one): the
    // clerk types the right one over it, and no number typed next is lost on the list.
    if (!m_quantidade->text().isEmpty() &&
        (!m_codigo->text().trimmed().isEmpty() || !recusaDoTexto(m_quantidade).isEmpty())) {
        if (!adicionaContagem()) {
            m_quantidade->setFocus(Qt::OtherFocusReason);
            m_quantidade->selectAll();
        }
        return;
    }
    const QScopedValueRollback<bool> enter(m_enterNaQuantidade, true);
    EnterTab(m_quantidade);
}

void balanco::recebeLeitura(const QString& codigo)
{
    // A scanned label is one piece in the clerk's hand: the same code again counts one more, another code
    // first adds the count typed for the code on screen. The count can still be typed over by hand.
    // The focus moves here by the code, not by the clerk: no field is left as a Tab would leave it.
    const QScopedValueRollback<bool> lendo(m_campos->lendo, true);
    const CodigoProduto lido = CodigoQuantidade::leitura(codigo);
    if (!lido.recusa.isEmpty()) {
        // What is on screen stays as it is: only the code read is refused.
        recusaNaLinha(m_recusa, lido.recusa);
        return;
    }
    // A count the field refuses (a label typed where the pieces go, "1,5", "-3") is never counted on from, nor
    // written: the code waits, named with what the count refuses, until the clerk corrects it.
    if (const QString motivo = recusaDoTexto(m_quantidade); !motivo.isEmpty()) {
        recusaNaLinha(m_recusa, QStringLiteral("%1: %2").arg(lido.codigo, motivo));
        m_quantidade->setFocus(Qt::OtherFocusReason);
        m_quantidade->selectAll();
        return;
    }
    const bool mesmo = lido.codigo == m_campos->consultado && m_consulta.completa() &&
                       CodigoQuantidade::codigoDe(m_codigo->text()) == m_campos->consultado;
    if (mesmo) {
        const qint64 atual = m_quantidade->text().toLongLong();
        const QString mais = QString::number(atual + 1);
        if (mais.size() <= ContagemEstoque::DigitosQuantidade)
            m_quantidade->setText(mais);
        else
            recusaNaLinha(m_recusa, recusaQuantidadeDigitada(mais, 0, ContagemEstoque::MaximoQuantidade));
    } else {
        // The count on screen is written first. One the store could not take (busy with another terminal,
        // a full disk) stays on screen to be recorded again, and this code is named as not counted: it
        // never takes the place of a count that was not kept.
        if (!m_codigo->text().trimmed().isEmpty() && !m_quantidade->text().isEmpty() && !adicionaContagem()) {
            recusaNaLinha(m_recusa, NaoContado.arg(lido.codigo, CodigoQuantidade::codigoDe(m_codigo->text())));
            return;
        }
        m_codigo->setText(lido.codigo);
        m_quantidade->clear();
        if (!consultaCodigo()) {
            m_codigo->setFocus(Qt::OtherFocusReason);
            m_codigo->selectAll();
            return;
        }
        m_quantidade->setText(QStringLiteral("1"));
    }
    m_quantidade->setFocus(Qt::OtherFocusReason);
    m_quantidade->selectAll();
}

bool balanco::adicionaContagem()
{
    const QString codigo = m_codigo->text().trimmed();
    const QString quantidade = m_quantidade->text();
    if (codigo.isEmpty() && quantidade.isEmpty()) {
        // Enter on an empty count is the clerk going on with codes: back to the code. Tab, Shift+Tab and a click
        // go where the clerk sends them, to the list and the buttons.
        if (m_enterNaQuantidade)
            QTimer::singleShot(0, m_codigo, [this] { m_codigo->setFocus(); });
        return true;
    }
    if (codigo.isEmpty() && !recusaDoTexto(m_quantidade).isEmpty()) {
        // No count is taken without its code, but what is no count at all (a label typed where the pieces go) is
        // named now, not when a code comes, and stays in sight, selected, to be typed over.
        recusaNaLinha(m_recusa, recusaDoTexto(m_quantidade));
        m_quantidade->setFocus(Qt::OtherFocusReason);
        m_quantidade->selectAll();
        return true;
    }
    if (codigo.isEmpty() || quantidade.isEmpty())
        return true;

    // The code may have been typed again without leaving its field: look it up as it stands now.
    if (CodigoQuantidade::codigoDe(codigo) != m_campos->consultado)
        consultaCodigo();
    if (m_consulta.falhou) {
        // The store could not be read: the count stays on screen, as typed, to be recorded again.
        m_pendente = Pendente{codigo, quantidade};
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    QString problema;
    if (!m_campos->recusa.isEmpty())
        problema = m_campos->recusa;
    else if (!m_consulta.referenciaEncontrada)
        problema = ConsultaProduto::referenciaNaoCadastrada(m_campos->consultado);
    else if (!m_consulta.tamanhoValido)
        problema = ConsultaProduto::tamanhoInvalido(m_campos->consultado);
    if (problema.isEmpty() && !ContagemEstoque::linha(m_campos->consultado, m_consulta, quantidade))
        problema = motivoDaRecusa(m_quantidade);
    if (!problema.isEmpty()) {
        // Named on the line, never in a box a scanner's next Enter would close.
        recusaNaLinha(m_recusa, problema);
        // A count refused stays in sight for the clerk to correct; one typed for a refused code is not left
        // behind to be taken for the next code.
        const bool contagem = problema == motivoDaRecusa(m_quantidade);
        if (!contagem)
            m_quantidade->clear();
        QWidget* campo = contagem ? static_cast<QWidget*>(m_quantidade) : m_codigo;
        campo->setFocus(Qt::OtherFocusReason);
        static_cast<QLineEdit*>(campo)->selectAll();
        return true;
    }
    // More pieces than a count takes without a word are asked about first. "Não" writes nothing: the count
    // stays, selected, for the clerk to type the right one, and a code scanned behind it is not counted.
    if (!LimitePecas::confirma(m_quantidade))
        return false;
    const std::optional<ContagemEstoque::Contagem> contagem =
        ContagemEstoque::adiciona(m_campos->consultado, m_consulta, quantidade);
    if (!contagem) {
        // Not written: the count stays on screen, as typed, to be recorded again.
        m_pendente = Pendente{codigo, quantidade};
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    m_pendente.reset();
    // The counts are shared by every copy of the program counting the same stock: the grid shows the table
    // as it is stored now, the lines other copies counted (or cleared) included.
    if (!carregaLista())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    const QString contado = m_campos->consultado;
    limpaConsulta();
    // Stock posted meanwhile on another screen or terminal: the count was set against the stock of now,
    // and the clerk is told so on the line, where a scanner's next Enter closes nothing.
    if (contagem->estoqueMudou)
        recusaNaLinha(m_recusa, EstoqueMudou.arg(contado, contagem->linha.estoque));
    else if (!m_campos->lendo)
        limpaLinhaRecusa(m_recusa);
    m_codigo->clear();
    m_quantidade->clear();
    ProximaEntrada::gravou(this);
    return true;
}

void balanco::adicionaLinhaGrade(const LinhaContagem& l)
{
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    const QStringList textos{l.quantidade, l.estoque, l.diferenca, l.descricao, l.tamanho};
    for (int c = 0; c < textos.size(); ++c)
        m_grade->setItem(r, c, new QTableWidgetItem(textos.at(c)));
}

bool balanco::carregaLista()
{
    m_grade->setRowCount(0);
    const std::optional<QList<LinhaContagem>> lista = ContagemEstoque::lista();
    if (!lista)
        return false;
    for (const LinhaContagem& l : *lista)
        adicionaLinhaGrade(l);
    return true;
}

void balanco::apagaTabela()
{
    if (!ContagemEstoque::apagaTudo() || !carregaLista())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void balanco::apagaSemDiferenca()
{
    const std::optional<int> ficaram = ContagemEstoque::apagaSemDiferenca();
    if (!ficaram || !carregaLista()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (*ficaram > 0)
        Mensagem::aviso(FicaramComSaldo.arg(*ficaram));
}

void balanco::imprime()
{
    // What is printed is what the grid shows: both as stored now.
    if (!carregaLista()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    Relatorio r;
    r.modelo = QStringLiteral("bala");
    r.tabela = QStringLiteral("bala");
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
