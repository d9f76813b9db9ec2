#include "forne.h"

#include "cadastrofornecedores.h"
#include "camposfornecedor.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/textospadrao.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

const QString Titulo = QStringLiteral("Fornecedores");

// The register page's field that shows a text of the supplier.
QString nomeControle(const Fornecedor::Texto& t)
{
    return QString::fromLatin1(t.coluna).toUpper();
}

// clang-format off
QList<DefControle> controles()
{
    using T = TipoControle;
    const QString P = QStringLiteral("Pagina0");
    const QString Q = QStringLiteral("Pagina1");
    auto rotulo = [&](int n, const QString& texto, int x, int y, int w) {
        return DefControle{QStringLiteral("Label1_%1").arg(n), T::Rotulo, texto, x, y, w, 240, P};
    };
    return {
        {QStringLiteral("Command16"), T::Botao, {}, 60, 60, 735, 615},
        {QStringLiteral("Command3"), T::Botao, {}, 795, 60, 735, 615},
        {QStringLiteral("Command2"), T::Botao, {}, 1530, 60, 735, 615},
        {QStringLiteral("Command7"), T::Botao, {}, 2265, 60, 735, 615},
        {QStringLiteral("Command9"), T::Botao, {}, 8520, 240, 480, 420},
        {QStringLiteral("Command10"), T::Botao, {}, 9000, 240, 480, 420},
        {QStringLiteral("Command11"), T::Botao, {}, 9480, 240, 480, 420},
        {QStringLiteral("Command12"), T::Botao, {}, 9960, 240, 480, 420},
        {QStringLiteral("SSTab1"), T::Abas, {}, 60, 780, 10425, 6795},
        {P, T::Pagina, QStringLiteral("Cadastro"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {Q, T::Pagina, QStringLiteral("Pesquisa"), 0, 0, 0, 0, QStringLiteral("SSTab1")},

        rotulo(0, QStringLiteral("NOME"), 120, 120, 4800),
        rotulo(1, QStringLiteral("NOME FANTASIA"), 5400, 120, 3300),
        rotulo(2, QStringLiteral("DT.CADASTRO"), 8820, 120, 1335),
        rotulo(3, QStringLiteral("TELEFONE 1"), 120, 780, 1800),
        rotulo(4, QStringLiteral("TELEFONE 2"), 2040, 780, 1800),
        rotulo(5, QStringLiteral("FAX"), 3960, 780, 1800),
        rotulo(6, QStringLiteral("CNPJ / CPF"), 5880, 780, 2200),
        rotulo(7, QStringLiteral("INSC.ESTADUAL"), 8200, 780, 1955),
        rotulo(8, QStringLiteral("ENDEREÇO"), 120, 1440, 4800),
        rotulo(9, QStringLiteral("BAIRRO"), 5040, 1440, 2400),
        rotulo(10, QStringLiteral("LINHA DE PRODUTOS"), 7560, 1440, 2595),
        rotulo(11, QStringLiteral("CIDADE"), 120, 2100, 3600),
        rotulo(12, QStringLiteral("UF"), 3840, 2100, 600),
        rotulo(13, QStringLiteral("CEP"), 4560, 2100, 1400),
        rotulo(14, QStringLiteral("SITE"), 6080, 2100, 4075),
        rotulo(15, QStringLiteral("BANCO"), 120, 2760, 2000),
        rotulo(16, QStringLiteral("AGÊNCIA"), 2240, 2760, 1200),
        rotulo(17, QStringLiteral("CONTA"), 3560, 2760, 1600),
        rotulo(18, QStringLiteral("TRANSPORTADORA UTILIZADA"), 5280, 2760, 2900),
        rotulo(19, QStringLiteral("CÓDIGO"), 8760, 2760, 1395),
        rotulo(20, QStringLiteral("OBSERVAÇÕES"), 120, 3420, 5175),
        rotulo(21, QStringLiteral("CONTATO"), 5400, 3420, 1600),
        rotulo(22, QStringLiteral("EMAIL"), 7080, 3420, 1800),
        rotulo(23, QStringLiteral("DT.NASC."), 8960, 3420, 900),

        {QStringLiteral("A2"), T::Combo, {}, 120, 360, 4800, 315, P},
        {QStringLiteral("A3"), T::Texto, {}, 5400, 360, 3300, 315, P},
        {QStringLiteral("A5"), T::Texto, {}, 120, 1020, 1800, 315, P},
        {QStringLiteral("A6"), T::Texto, {}, 2040, 1020, 1800, 315, P},
        {QStringLiteral("A7"), T::Texto, {}, 3960, 1020, 1800, 315, P},
        {QStringLiteral("A8"), T::Mascara, {}, 5880, 1020, 2200, 315, P},
        {QStringLiteral("A9"), T::Texto, {}, 8200, 1020, 1955, 315, P},
        {QStringLiteral("A10"), T::Texto, {}, 120, 1680, 4800, 315, P},
        {QStringLiteral("A11"), T::Texto, {}, 5040, 1680, 2400, 315, P},
        {QStringLiteral("A20"), T::Combo, {}, 7560, 1680, 2595, 315, P},
        {QStringLiteral("A14"), T::Texto, {}, 120, 2340, 3600, 315, P},
        {QStringLiteral("A15"), T::Texto, {}, 3840, 2340, 600, 315, P},
        {QStringLiteral("A16"), T::Texto, {}, 4560, 2340, 1400, 315, P},
        {QStringLiteral("A17"), T::Texto, {}, 6080, 2340, 4075, 315, P},
        {QStringLiteral("A18"), T::Texto, {}, 120, 3000, 2000, 315, P},
        {QStringLiteral("A19"), T::Texto, {}, 2240, 3000, 1200, 315, P},
        {QStringLiteral("A21"), T::Texto, {}, 3560, 3000, 1600, 315, P},
        {QStringLiteral("A24"), T::Combo, {}, 5280, 3000, 2900, 315, P},
        {QStringLiteral("A34"), T::TextoLongo, {}, 120, 3660, 5175, 2475, P},
        {QStringLiteral("A31"), T::Texto, {}, 5400, 3660, 1600, 315, P},
        {QStringLiteral("A32"), T::Texto, {}, 7080, 3660, 1800, 315, P},
        {QStringLiteral("A33"), T::Mascara, {}, 8960, 3660, 660, 315, P, Opcao::Nenhuma, QStringLiteral("##/##")},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("<<"), 9700, 3660, 420, 315, P},
        {QStringLiteral("Command8"), T::Botao, QStringLiteral("<<"), 8220, 3000, 420, 315, P},
        {QStringLiteral("Grid1"), T::Grade, {}, 5400, 4080, 4720, 2055, P},
        {QStringLiteral("A4"), T::Mascara, {}, 8820, 360, 1335, 315, P, Opcao::Nenhuma, QStringLiteral("##/##/####")},
        {QStringLiteral("A1"), T::Texto, {}, 8760, 3000, 1395, 315, P},
        {QStringLiteral("Command17"), T::Botao, {}, 4950, 360, 375, 315, P},
        {QStringLiteral("Grid2"), T::Grade, {}, 60, 60, 10245, 6240, Q},
    };
}
// clang-format on

// The tab order of the window: the supplier's fields first, then the buttons; the registration date
// and the code come last among the fields.
// clang-format off
const QStringList& ordemTab()
{
    static const QStringList o{
        QStringLiteral("A2"),        QStringLiteral("A3"),        QStringLiteral("A5"),
        QStringLiteral("A6"),        QStringLiteral("A7"),        QStringLiteral("A8"),
        QStringLiteral("A9"),        QStringLiteral("A10"),       QStringLiteral("A11"),
        QStringLiteral("A20"),       QStringLiteral("A14"),       QStringLiteral("A15"),
        QStringLiteral("A16"),       QStringLiteral("A17"),       QStringLiteral("A18"),
        QStringLiteral("A19"),       QStringLiteral("A21"),       QStringLiteral("A24"),
        QStringLiteral("A34"),       QStringLiteral("A31"),       QStringLiteral("A32"),
        QStringLiteral("A33"),       QStringLiteral("Command1"),  QStringLiteral("Command16"),
        QStringLiteral("Command3"),  QStringLiteral("Command2"),  QStringLiteral("Command7"),
        QStringLiteral("Command12"), QStringLiteral("Command9"),  QStringLiteral("Command10"),
        QStringLiteral("Command11"), QStringLiteral("SSTab1"),    QStringLiteral("Command8"),
        QStringLiteral("Grid1"),     QStringLiteral("A4"),        QStringLiteral("A1"),
        QStringLiteral("Command17"), QStringLiteral("Grid2")};
    return o;
}
// clang-format on

// Grid headers padded with blanks to the width each column gets, in characters.
void preparaGrade(QTableWidget* g, const QStringList& cabecalhos, const QList<int>& larguras)
{
    g->setColumnCount(int(cabecalhos.size()));
    g->setHorizontalHeaderLabels(cabecalhos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The widths keep their proportions but are narrowed to fit the grid, never below the header text;
    // what is still too wide comes off the widest column.
    const QFontMetrics fm = g->fontMetrics();
    int total = 0;
    for (int n : larguras)
        total += n * fm.averageCharWidth();
    const int disponivel = g->width() - 2 * g->frameWidth() - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    const double escala = total > disponivel ? double(disponivel) / total : 1.0;
    QList<int> w;
    int soma = 0;
    int maior = 0;
    for (int i = 0; i < larguras.size(); ++i) {
        const int minimo = fm.horizontalAdvance(cabecalhos.at(i)) + 12;
        w << qMax(minimo, int(larguras.at(i) * fm.averageCharWidth() * escala));
        soma += w.last();
        if (w.last() > w.at(maior))
            maior = i;
    }
    if (soma > disponivel)
        w[maior] = qMax(40, w.at(maior) - (soma - disponivel));
    for (int i = 0; i < w.size(); ++i)
        g->setColumnWidth(i, w.at(i));
}

void defineCelula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    g->setItem(linha, coluna, new QTableWidgetItem(texto));
}

QString celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

void trocaMascara(CampoMascara* campo, const QString& mascara, const QString& texto)
{
    campo->setMascara(mascara);
    campo->setTexto(texto);
}

} // namespace

FORNE::FORNE(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(Titulo);
    constroi();

    // Start: the register page, no supplier loaded, today as registration date, the lists filled.
    CentralizaForm(this);
    defineTexto(m_data, dataTela(Relogio::hoje()));
    preencheListas();
    m_abas->setCurrentIndex(0);
    m_nome->setFocus();
}

void FORNE::constroi()
{
    // clang-format off
    montaMenu(this, {{"c1", "Grava ", [this] { grava(); }},  {"c2", "Novo   ", [this] { novo(); }},  {"c3", "Apaga  ", [this] { apaga(); }},
                     {"c5", "Volta", [this] { close(); }}});
    // clang-format on

    constroiFormulario(this, controles());
    tamanhoTwips(this, 10545, 7635);

    for (int i = 1; i < ordemTab().size(); ++i)
        QWidget::setTabOrder(campo(ordemTab().at(i - 1)), campo(ordemTab().at(i)));

    m_data = controle<CampoMascara>(this, QStringLiteral("A4"));
    aplicaData(m_data, RegraData::Hoje, SentidoData::Passada);
    aplicaNumeroLoja(controle<QLineEdit>(this, QStringLiteral("A1")), 6);
    m_documento = controle<CampoMascara>(this, QStringLiteral("A8"));
    m_aniversario = controle<CampoMascara>(this, QStringLiteral("A33"));
    aplicaData(m_aniversario, RegraData::Recusa, SentidoData::Aniversario);
    m_nome = controle<QComboBox>(this, QStringLiteral("A2"));
    m_transportadora = controle<QComboBox>(this, QStringLiteral("A24"));
    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));
    m_contatos = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_pesquisa = controle<QTableWidget>(this, QStringLiteral("Grid2"));

    controle<QLineEdit>(this, QStringLiteral("A15"))->setMaxLength(2);
    controle<QLineEdit>(this, QStringLiteral("A16"))->setMaxLength(10);

    preparaGrade(m_contatos, {QStringLiteral("CONTATO"), QStringLiteral("EMAIL"), QStringLiteral("DT.NASC.")},
                 {26, 45, 8});
    preparaGrade(
        m_pesquisa,
        {QStringLiteral("Código"), QStringLiteral("Fornecedor"), QStringLiteral("Telefone"), QStringLiteral("Linha")},
        {9, 97, 27, 38});

    ligaBotoes();

    instalaTeclado(this);
    instalaComboAutoCompleta(m_nome);
    instalaComboAutoCompleta(m_transportadora);

    // What the user changes in the code and name boxes, by typing or picking from the list.
    connect(controle<QLineEdit>(this, QStringLiteral("A1")), &QLineEdit::textEdited, this,
            [this] { m_codigoAlterado = true; });
    connect(m_nome->lineEdit(), &QLineEdit::textEdited, this, [this] { m_nomeAlterado = true; });
    connect(m_nome, &QComboBox::activated, this, [this] { m_nomeAlterado = true; });

    m_saida = new SaidaCampo(this, [this](QWidget* c) { saiDoCampo(c); });
    QList<QWidget*> observados;
    for (const QString& nome : {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A4"), QStringLiteral("A5"),
                                QStringLiteral("A6"), QStringLiteral("A7"), QStringLiteral("A8")})
        observados << campo(nome);
    m_saida->observa(observados);
    // Entering the name ends the menu's hourglass; entering the CNPJ / CPF box lays its digits out
    // plain, even when the focus comes back from a message (see entraNoDocumento).
    m_nome->installEventFilter(this);
    m_documento->installEventFilter(this);
    // The two lists answer the keyboard as they answer the double click.
    m_pesquisa->installEventFilter(this);
    m_contatos->installEventFilter(this);
}

// The picture buttons, the buttons of the contacts and carriers, and the two lists' double click.
void FORNE::ligaBotoes()
{
    const auto figura = [this](const QString& nome, QStyle::StandardPixmap p, const QString& dica) {
        auto* b = controle<QPushButton>(this, nome);
        b->setIcon(style()->standardIcon(p));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(dica);
        return b;
    };
    connect(figura(QStringLiteral("Command16"), QStyle::SP_DialogSaveButton, QStringLiteral("Grava")),
            &QPushButton::clicked, this, &FORNE::grava);
    connect(figura(QStringLiteral("Command3"), QStyle::SP_FileIcon, QStringLiteral("Novo")), &QPushButton::clicked,
            this, &FORNE::novo);
    connect(figura(QStringLiteral("Command2"), QStyle::SP_TrashIcon, QStringLiteral("Apaga")), &QPushButton::clicked,
            this, &FORNE::apaga);
    connect(figura(QStringLiteral("Command7"), QStyle::SP_DialogCloseButton, QStringLiteral("Volta")),
            &QPushButton::clicked, this, [this] { close(); });
    connect(figura(QStringLiteral("Command9"), QStyle::SP_MediaSkipBackward, QStringLiteral("Primeiro")),
            &QPushButton::clicked, this, &FORNE::primeiro);
    connect(figura(QStringLiteral("Command10"), QStyle::SP_MediaSeekBackward, QStringLiteral("Volta")),
            &QPushButton::clicked, this, &FORNE::anterior);
    connect(figura(QStringLiteral("Command11"), QStyle::SP_MediaSeekForward, QStringLiteral("Avança")),
            &QPushButton::clicked, this, &FORNE::seguinte);
    connect(figura(QStringLiteral("Command12"), QStyle::SP_MediaSkipForward, QStringLiteral("Último")),
            &QPushButton::clicked, this, &FORNE::ultimo);
    connect(figura(QStringLiteral("Command17"), QStyle::SP_FileDialogContentsView, QStringLiteral("Busca pelo nome")),
            &QPushButton::clicked, this, &FORNE::buscaPorNome);
    auto* lanca = controle<QPushButton>(this, QStringLiteral("Command1"));
    lanca->setToolTip(QStringLiteral("Lançar"));
    connect(lanca, &QPushButton::clicked, this, &FORNE::lancaContato);
    connect(controle<QPushButton>(this, QStringLiteral("Command8")), &QPushButton::clicked, this,
            &FORNE::carregaTransportadoras);
    connect(m_contatos, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { removeContato(linha); });
    connect(m_pesquisa, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { escolheDaPesquisa(linha); });
}

QWidget* FORNE::campo(const QString& nome) const
{
    return controle(this, nome);
}

bool FORNE::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == m_pesquisa || o == m_contatos)) {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->modifiers() & ~Qt::KeypadModifier)
            return QMainWindow::eventFilter(o, e);
        // Enter on a supplier of the search list loads it; Delete takes a contact line off the screen.
        if (o == m_pesquisa && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            escolheDaPesquisa(m_pesquisa->currentRow());
            return true;
        }
        if (o == m_contatos && k->key() == Qt::Key_Delete) {
            removeContato(m_contatos->currentRow());
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn) {
        if (o == m_nome)
            Ampulheta::desliga();
        else if (o == m_documento)
            entraNoDocumento(SaidaCampo::saidaVerdadeira(e));
    }
    return QMainWindow::eventFilter(o, e);
}

void FORNE::saiDoCampo(QObject* o)
{
    const QString nome = o->objectName();
    if (nome == QLatin1String("A1"))
        buscaPorCodigo();
    else if (o == m_nome && m_nomeAlterado)
        buscaPorNome();
    else if (o == m_data)
        saiDaData();
    else if (o == m_documento)
        saiDoDocumento();
    else if (nome == QLatin1String("A5") || nome == QLatin1String("A6") || nome == QLatin1String("A7"))
        saiDoTelefone(static_cast<QWidget*>(o));
}

void FORNE::preencheListas()
{
    const QString texto = m_nome->currentText();
    const auto lidos = CadastroFornecedores::porOrdemDeNome();
    // A register that cannot be read leaves the lists as they were, not empty.
    if (!lidos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QList<Fornecedor>& todos = *lidos;
    m_nome->clear();
    m_pesquisa->setRowCount(0);
    m_pesquisa->setRowCount(int(todos.size()));
    for (int i = 0; i < todos.size(); ++i) {
        const Fornecedor& f = todos.at(i);
        m_nome->addItem(f.nome);
        defineCelula(m_pesquisa, i, 0, f.codigo);
        defineCelula(m_pesquisa, i, 1, f.nome);
        defineCelula(m_pesquisa, i, 2, f.telefone1);
        defineCelula(m_pesquisa, i, 3, f.linha);
    }
    ZebraGrid(m_pesquisa);
    m_nome->setEditText(texto);
}

void FORNE::mostra(const Fornecedor& f, Mascara mascara)
{
    defineTexto(m_data, f.cadastro.toString(QStringLiteral("dd/MM/yyyy")));
    for (const Fornecedor::Texto& t : Fornecedor::textos()) {
        QWidget* w = campo(nomeControle(t));
        const QString& valor = f.*t.campo;
        if (w == m_documento) {
            const QString semLayout =
                mascara == Mascara::Reinicia ? camposfornecedor::MascaraDigitos : m_documento->mascara();
            trocaMascara(m_documento, camposfornecedor::mascaraExibicao(valor).value_or(semLayout), valor);
            continue;
        }
        defineTexto(w, valor);
    }
    m_codigoAlterado = false;
    m_nomeAlterado = false;
}

void FORNE::mostraContatos(const QList<ContatoFornecedor>& contatos)
{
    m_contatos->setRowCount(0);
    m_contatos->setRowCount(int(contatos.size()));
    for (int i = 0; i < contatos.size(); ++i) {
        defineCelula(m_contatos, i, 0, contatos.at(i).nome);
        defineCelula(m_contatos, i, 1, contatos.at(i).email);
        defineCelula(m_contatos, i, 2, contatos.at(i).aniversario);
    }
}

QList<ContatoFornecedor> FORNE::contatosDaGrade() const
{
    QList<ContatoFornecedor> r;
    for (int i = 0; i < m_contatos->rowCount(); ++i)
        r.append({celula(m_contatos, i, 0), celula(m_contatos, i, 1), celula(m_contatos, i, 2)});
    return r;
}

Fornecedor FORNE::daTela() const
{
    Fornecedor f;
    // A registration day that is no real day is taken as today.
    const QString digitos = m_data->digitado();
    if (!digitos.isEmpty())
        f.cadastro = camposfornecedor::dataCadastro(digitos).value_or(Relogio::hoje());
    for (const Fornecedor::Texto& t : Fornecedor::textos()) {
        QWidget* w = campo(nomeControle(t));
        f.*t.campo = w == m_documento ? m_documento->digitado() : textoDe(w);
    }
    return f;
}

void FORNE::BUSCA()
{
    Ampulheta a;
    mostraCodigo(textoDe(campo(QStringLiteral("A1"))));
}

bool FORNE::mostraCodigo(const QString& codigo, Mascara mascara)
{
    // The fingerprint is read before the rows: a change in between makes the save refuse, never pass.
    const auto assinatura = CadastroFornecedores::assinatura(codigo.trimmed());
    const auto f = CadastroFornecedores::porCodigo(codigo);
    const auto contatos = f ? CadastroFornecedores::contatos(f->codigo) : std::nullopt;
    // A supplier that cannot be read is neither shown half nor taken for a new one: the screen stays as it
    // was.
    if (f.falhou() || (f && !contatos)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    if (!f)
        return false;
    mostra(*f, mascara);
    mostraContatos(*contatos);
    lembraCarregado(f->codigo, assinatura);
    return true;
}

void FORNE::lembraCarregado(const QString& codigo, const std::optional<QByteArray>& assinatura)
{
    m_codigoCarregado = assinatura ? codigo : QString();
    m_carregado = assinatura;
}

void FORNE::buscaPorCodigo()
{
    if (!m_codigoAlterado)
        return;
    m_codigoAlterado = false;
    QWidget* a1 = campo(QStringLiteral("A1"));
    defineTexto(a1, camposfornecedor::formataCodigo(textoDe(a1)));
    BUSCA();
}

void FORNE::buscaPorNome()
{
    m_nomeAlterado = false;
    const QString nome = m_nome->currentText().trimmed();
    if (nome != m_nome->currentText())
        m_nome->setEditText(nome);
    const auto f = CadastroFornecedores::porNome(nome);
    if (f.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // A name no supplier has is a new supplier (or a new name) being typed: nothing on screen changes.
    if (!f)
        return;
    mostraCodigo(f->codigo);
}

void FORNE::saiDaData()
{
    const auto d = camposfornecedor::dataCadastro(m_data->digitado());
    defineTexto(m_data, dataTela(d.value_or(Relogio::hoje())));
}

void FORNE::saiDoTelefone(QWidget* w)
{
    defineTexto(w, camposfornecedor::formataTelefone(textoDe(w)));
}

void FORNE::entraNoDocumento(bool entradaDoUsuario)
{
    if (entradaDoUsuario)
        m_documentoNaEntrada = m_documento->digitado();
    trocaMascara(m_documento, camposfornecedor::MascaraDigitos, m_documento->digitado());
}

void FORNE::saiDoDocumento()
{
    const QString digitos = m_documento->digitado();
    const auto c = camposfornecedor::confereDocumento(digitos);
    // A number left as it was loaded is not the user's typing: it stays, whatever it holds.
    if (c.aviso.isEmpty() || digitos == m_documentoNaEntrada) {
        trocaMascara(m_documento, c.valido ? c.mascara : camposfornecedor::MascaraDigitos, digitos);
        m_documentoRecusado = false;
        return;
    }
    // Refused: the box goes back to the number it had, and the user is told why and brought back to it.
    // The notice waits until the focus has settled, so a button pressed meanwhile finds the refusal.
    const auto antes = camposfornecedor::confereDocumento(m_documentoNaEntrada);
    trocaMascara(m_documento, antes.valido ? antes.mascara : camposfornecedor::MascaraDigitos, m_documentoNaEntrada);
    m_documentoRecusado = true;
    QTimer::singleShot(0, m_documento, [this, aviso = c.aviso] {
        if (!m_documentoRecusado)
            return;
        m_documentoRecusado = false;
        // Closing the window drops what was typed; there is nothing left to correct.
        if (!isVisible())
            return;
        Mensagem::aviso(aviso);
        if (m_documento->hasFocus()) {
            // Refused by a menu entry, which leaves the focus where it is: the box is entered afresh.
            entraNoDocumento(true);
            m_documento->selectAll();
        } else if (m_documento->isVisible()) {
            voltaAoRecusado(m_documento);
        }
    });
}

void FORNE::grava()
{
    // A menu entry leaves the focus where it is: the field being typed is finished as leaving it would,
    // so both ways save the same.
    if (!m_saida->concluiCampoAtual())
        return;
    if (m_documentoRecusado)
        return;
    // The name and the code are stored without blanks at their ends.
    if (m_nome->currentText() != m_nome->currentText().trimmed())
        m_nome->setEditText(m_nome->currentText().trimmed());
    QWidget* a1 = campo(QStringLiteral("A1"));
    if (textoDe(a1) != textoDe(a1).trimmed())
        defineTexto(a1, textoDe(a1).trimmed());
    if (m_nome->currentText().isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo Razão Social, não pode ficar em branco."));
        m_nome->setFocus();
        return;
    }
    const QString codigoNaTela = textoDe(a1);
    const auto carregado = !codigoNaTela.isEmpty() && codigoNaTela == m_codigoCarregado ? m_carregado : std::nullopt;
    CadastroFornecedores::Gravacao g;
    {
        Ampulheta a;
        g = CadastroFornecedores::grava(daTela(), contatosDaGrade(), carregado);
    }
    if (g.resultado == Resultado::AlteradoEmOutraTela) {
        Mensagem::aviso(Textos::AlteradoEmOutraTela, Titulo);
        return;
    }
    if (g.resultado == Resultado::ExcluidoEmOutraTela) {
        Mensagem::aviso(Textos::ExcluidoEmOutraTela, Titulo);
        return;
    }
    if (g.resultado != Resultado::Feito) {
        Mensagem::erro(Textos::OperacaoNaoRealizada, Titulo);
        return;
    }
    defineTexto(a1, g.codigo);
    lembraCarregado(g.codigo, g.assinatura);
    m_codigoAlterado = false;
    m_nomeAlterado = false;
    preencheListas();
    Mensagem::informacao(QStringLiteral(" Operação realizada com  sucesso."), Titulo);
    ProximaEntrada::gravou(this);
}

void FORNE::novo()
{
    preencheListas();
    m_nome->setEditText(QString());
    m_contatos->setRowCount(0);
    defineTexto(m_data, dataTela(Relogio::hoje()));
    for (const Fornecedor::Texto& t : Fornecedor::textos()) {
        QWidget* w = campo(nomeControle(t));
        if (w != m_documento)
            defineTexto(w, QString());
    }
    trocaMascara(m_documento, camposfornecedor::MascaraDigitos, QString());
    for (const QString& nome : {QStringLiteral("A31"), QStringLiteral("A32"), QStringLiteral("A33")})
        defineTexto(campo(nome), QString());
    m_codigoAlterado = false;
    m_nomeAlterado = false;
    lembraCarregado(QString(), std::nullopt);
    // A new record drops whatever was typed, a refused document number included.
    m_documentoRecusado = false;
    m_documentoNaEntrada.clear();
    Ampulheta::desliga();
    m_nome->setFocus();
}

void FORNE::apaga()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const QString codigo = textoDe(campo(QStringLiteral("A1")));
    if (m_nome->currentText().isEmpty() || codigo.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Faça a busca do cadastro para depois excluir."));
        m_nome->setFocus();
        return;
    }
    if (!Mensagem::perguntaNao(Textos::ConfirmaExclusao))
        return;
    // Only the supplier the screen loaded, as it loaded it: a change saved meanwhile on another screen
    // or terminal is never wiped out, and a code typed over it is not deleted in its place.
    const auto carregado = codigo == m_codigoCarregado ? m_carregado : std::nullopt;
    Resultado c = Resultado::Falhou;
    {
        Ampulheta a;
        c = CadastroFornecedores::exclui(codigo, carregado);
    }
    if (c == Resultado::Falhou) {
        Mensagem::erro(Textos::OperacaoNaoRealizada, Titulo);
        return;
    }
    if (c != Resultado::Feito) {
        Mensagem::aviso(Textos::recusa(c, Textos::Ato::Excluir), Titulo);
        return;
    }
    novo();
}

void FORNE::lancaContato()
{
    QWidget* contato = campo(QStringLiteral("A31"));
    if (textoDe(contato).isEmpty())
        return;
    // A birthday that is no day of the year, or typed short ("1/1"), never goes to the list as another day.
    const QString aniversario = m_aniversario->digitado();
    if (!aniversario.isEmpty() && !diaMesCompleto(aniversario)) {
        // Leaving the field for the button has already said so.
        if (!mostraRecusado(m_aniversario))
            Mensagem::aviso(Textos::DataInvalida);
        voltaAoRecusado(m_aniversario);
        return;
    }
    const int linha = m_contatos->rowCount();
    m_contatos->setRowCount(linha + 1);
    defineCelula(m_contatos, linha, 0, textoDe(contato));
    defineCelula(m_contatos, linha, 1, textoDe(campo(QStringLiteral("A32"))));
    defineCelula(m_contatos, linha, 2, camposfornecedor::formataAniversario(m_aniversario->digitado()));
    for (const QString& nome : {QStringLiteral("A31"), QStringLiteral("A32"), QStringLiteral("A33")})
        defineTexto(campo(nome), QString());
    contato->setFocus();
}

void FORNE::removeContato(int linha)
{
    if (linha >= 0 && linha < m_contatos->rowCount())
        m_contatos->removeRow(linha);
}

void FORNE::carregaTransportadoras()
{
    // Opening the list to look at it must not wipe the carrier the supplier already uses: the name in
    // the box stays until another one is picked or typed.
    const auto nomes = CadastroFornecedores::transportadoras();
    if (!nomes) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QString atual = m_transportadora->currentText();
    m_transportadora->clear();
    m_transportadora->addItems(*nomes);
    m_transportadora->setEditText(atual);
}

void FORNE::escolheDaPesquisa(int linha)
{
    if (linha < 0 || linha >= m_pesquisa->rowCount())
        return;
    // Two suppliers may share a name: the row picked is loaded by its code.
    m_pesquisa->setCurrentCell(linha, 1);
    m_abas->setCurrentIndex(0);
    if (!mostraCodigo(celula(m_pesquisa, linha, 0)))
        return;
    campo(QStringLiteral("A3"))->setFocus(Qt::TabFocusReason);
}

namespace {

// Whether the code shown is a stored supplier; no value (and the clerk told, unless no code is shown) when
// there is no code or the register cannot be read.
std::optional<bool> fornecedorExisteOuAvisa(const QString& codigo)
{
    if (codigo.isEmpty())
        return std::nullopt;
    const std::optional<bool> existe = CadastroFornecedores::existe(codigo);
    if (!existe)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    return existe;
}

} // namespace

void FORNE::primeiro()
{
    if (const auto c = CadastroFornecedores::primeiroCodigo())
        mostraCodigo(*c, Mascara::Reinicia);
}

void FORNE::ultimo()
{
    if (const auto c = CadastroFornecedores::ultimoCodigo())
        mostraCodigo(*c, Mascara::Reinicia);
}

void FORNE::anterior()
{
    const QString atual = textoDe(campo(QStringLiteral("A1")));
    const std::optional<bool> existe = fornecedorExisteOuAvisa(atual);
    if (!existe || !*existe)
        return;
    if (const auto c = CadastroFornecedores::codigoAnterior(atual))
        mostraCodigo(*c, Mascara::Reinicia);
}

void FORNE::seguinte()
{
    const QString atual = textoDe(campo(QStringLiteral("A1")));
    const std::optional<bool> existe = fornecedorExisteOuAvisa(atual);
    if (!existe)
        return;
    if (!*existe) {
        primeiro();
        return;
    }
    Ampulheta::desliga();
    if (const auto c = CadastroFornecedores::codigoSeguinte(atual))
        mostraCodigo(*c, Mascara::Reinicia);
}

} // namespace tavra
