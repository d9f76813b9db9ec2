/*
 * Drives the print window for product and stock lists: the clerk picks an option and presses
 * Imprime. Reference lists go straight to executa with a report model and the GRUPO table,
 * narrowed by the group or supplier that the product screen passed through defineProduto. Stock
 * lists first rebuild IMESTO through ListaEstoque::monta and then preview from it. The counter
 * label shows how many references the rebuild looked at, and the first focus after the window is
 * shown drops the option list open.
 */
#include "stockquery/imperefe.h"

#include "common/formulario.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "stockquery/listaestoque.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tavra {

namespace {

// Positions and sizes are in twips, as tamanhoTwips takes them; each name is what controle<> later
// looks up, so renaming one here breaks the lookups in the constructor.
QList<DefControle> controlesImperefe()
{
    using T = TipoControle;
    // clang-format off
    return {
        {QStringLiteral("Shape1_0"), T::Caixa, QString(), 120, 120, 6135, 1215},
        {QStringLiteral("Shape1_1"), T::Caixa, QString(), 120, 1440, 6135, 1665},
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("Impressões"), 240, 360, 2820, 630},
        {QStringLiteral("Label2_0"), T::Rotulo,
         QStringLiteral("Selecione a opção de impressão e clique no botão  [Imprime]:"), 360, 1560, 5535,
         210},
    // clang-format off
        // clang-format on
        {QStringLiteral("Combo1"), T::ComboFixo, QString(), 360, 1800, 5535, 315},
        {QStringLiteral("SSCommand7"), T::Botao, QStringLiteral("&Imprime"), 3600, 240, 735, 975},
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("&Seleciona"), 4440, 240, 735, 975},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 5280, 240, 735, 975},
        {QStringLiteral("Label2_2"), T::Rotulo, QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), 360, 2680,
         4700, 210},
        // clang-format on
        {QStringLiteral("nn"), T::Rotulo, QString(), 5160, 2640, 975, 315, {}, Opcao::Borda | Opcao::Direita},
    };
}

// The values match opcoes() entry for entry, with Separador as the blank fifth text; reordering
// either list changes which report a choice runs.
enum Escolha {
    ReferenciasAlfabetica,
    ReferenciasPorReferencia,
    ReferenciasPorGrupo,
    ReferenciasPorFornecedor,
    Separador,
    EstoqueGeral,
    EstoqueCompras,
    EstoquePorGrupo
};

} // namespace

void IMPEREFE::abreParaProduto(const QString& grupo, const QString& codigoFornecedor)
{
    // When no window is known by that name, the cast gives null and the call does nothing.
    auto* listas = qobject_cast<IMPEREFE*>(Janelas::instancia(QStringLiteral("IMPEREFE")));
    if (!listas)
        return;
    // The product is set before the window opens, so the first print already uses it.
    listas->defineProduto(grupo, codigoFornecedor);
    Janelas::abre(QStringLiteral("IMPEREFE"));
}

void IMPEREFE::defineProduto(const QString& grupo, const QString& codigoFornecedor)
{
    // Trimmed, so a group or code made only of blanks counts as empty, which imprime refuses.
    m_grupo = grupo.trimmed();
    m_fornecedor = codigoFornecedor.trimmed();
}

QStringList IMPEREFE::opcoes()
{
    return {QStringLiteral("LISTA GERAL DE REFERÊNCIAS - ORDEM ALFABÉTICA."),
            QStringLiteral("LISTA GERAL DE REFERÊNCIAS - ORDEM REFERÊNCIA."),
            QStringLiteral("LISTA GERAL DE REFERÊNCIAS - POR GRUPO."),
            QStringLiteral("LISTA GERAL DE REFERÊNCIAS - POR FORNECEDOR."),
            QString(22, QLatin1Char(' ')),
            QStringLiteral("LISTA GERAL DE ESTOQUE."),
            QStringLiteral("LISTA GERAL DE ESTOQUE - COMPRAS."),
            QStringLiteral("LISTA GERAL DE ESTOQUE POR GRUPO.")};
}

IMPEREFE::IMPEREFE(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Impressões"));
    constroiFormulario(this, controlesImperefe());
    tamanhoTwips(this, 6375, 3255);
    // Fixing the size after tamanhoTwips keeps the laid-out form from being resized.
    setFixedSize(size());

    auto* titulo = controle<QLabel>(this, QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setPointSize(18);
    f.setBold(true);
    titulo->setFont(f);

    m_opcoes = controle<QComboBox>(this, QStringLiteral("Combo1"));
    m_opcoes->addItems(opcoes());
    // Nothing is chosen at the start: printing before a choice matches no case and runs no list.
    m_opcoes->setCurrentIndex(-1);
    m_opcoes->setProperty("abreLista", true);

    m_contador = controle<QLabel>(this, QStringLiteral("nn"));
    // Without autofill the white window colour would not be painted behind the red number.
    m_contador->setAutoFillBackground(true);
    QPalette p = m_contador->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::red);
    m_contador->setPalette(p);

    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this, &IMPEREFE::imprime);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this,
            [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    m_opcoes->installEventFilter(this);
    CentralizaForm(this);
    // Focus given to the window goes to the option list, where the event filter catches its first
    // arrival.
    setFocusProxy(m_opcoes);
}

void IMPEREFE::showEvent(QShowEvent* evento)
{
    // Set on every show, so each reopening drops the list open once more.
    m_recemAberta = true;
    QWidget::showEvent(evento);
}

bool IMPEREFE::eventFilter(QObject* objeto, QEvent* evento)
{
    // The option list drops down as the window opens. The focus then arrives with the window's
    // activation, which the shared keyboard leaves alone (coming back from another window must not
    // reopen the list), so the first arrival after opening drops it here.
    if (objeto == m_opcoes && evento->type() == QEvent::FocusIn && m_recemAberta) {
        m_recemAberta = false;
        // The popup is deferred to the next turn of the event loop, so it opens after the focus
        // handling ends; the hasFocus check skips it if the focus moved in the meantime.
        if (static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, m_opcoes, [this] {
                if (m_opcoes->hasFocus())
                    m_opcoes->showPopup();
            });
    }
    return QWidget::eventFilter(objeto, evento);
}

void IMPEREFE::executa(const QString& modelo, const QString& tabela, const QString& campo, const QString& valor)
{
    // Each run carries its own selection: a group or supplier chosen for an earlier list never
    // narrows a later one.
    Relatorio r;
    r.modelo = modelo;
    r.tabela = tabela;
    // An empty field name means the whole table, with no condition.
    if (!campo.isEmpty())
        r.filtro.igual(campo, valor);
    // The report goes to the preview; a false result is reported as a printer problem.
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

void IMPEREFE::mostraContagem(int n)
{
    m_contador->setText(QString::number(n));
    // repaint paints at once instead of scheduling an update, so the number is visible while
    // imprime goes on to run the report.
    m_contador->repaint();
}

bool IMPEREFE::listaEstoque(int tipo, const QString& modelo)
{
    // Only EstoqueCompras builds the below-minimum list; the general and by-group choices both
    // build the general list and differ only in the report model.
    const ListaEstoque::Montagem r =
        ListaEstoque::monta(tipo == EstoqueCompras ? ListaEstoque::Tipo::Compras : ListaEstoque::Tipo::Geral,
                            [this](int n) { mostraContagem(n); });
    // On failure IMESTO keeps its previous list and no report is run.
    if (!r.ok) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    executa(modelo, QStringLiteral("IMESTO"));
    return true;
}

void IMPEREFE::imprime()
{
    // This is -1 while nothing is chosen; that value and the separator fall to default and to none
    // of the stock branches below.
    const int escolha = m_opcoes->currentIndex();
    switch (escolha) {
    case ReferenciasAlfabetica:
        executa(QStringLiteral("E1"), QStringLiteral("GRUPO"));
        break;
    case ReferenciasPorReferencia:
        executa(QStringLiteral("E2"), QStringLiteral("GRUPO"));
        break;
    case ReferenciasPorGrupo: {
        const QString grupo = m_grupo;
        // After the warning the window closes, so the clerk goes back to the product screen to
        // choose a group.
        if (grupo.isEmpty()) {
            Mensagem::aviso(QStringLiteral("Primeiro selecione o grupo desejado."));
            close();
            return;
        }
        executa(QStringLiteral("E3"), QStringLiteral("GRUPO"), QStringLiteral("E1"), grupo);
        break;
    }
    case ReferenciasPorFornecedor: {
        const QString fornecedor = m_fornecedor;
        if (fornecedor.isEmpty()) {
            Mensagem::aviso(QStringLiteral("Primeiro digite o fornecedor desejado."));
            close();
            return;
        }
        executa(QStringLiteral("E3X"), QStringLiteral("GRUPO"), QStringLiteral("E3"), fornecedor);
        break;
    }
    default:
        break;
    }
    // Cleared before any stock list is built, so a failed build does not leave an earlier count on
    // screen.
    m_contador->setText(QStringLiteral("0"));
    // The purchase list and the general list reset the counter once done; the list by group keeps
    // the number of references it went through.
    if (escolha == EstoqueGeral)
        listaEstoque(escolha, QStringLiteral("E4"));
    else if (escolha == EstoqueCompras)
        listaEstoque(escolha, QStringLiteral("E6"));
    else if (escolha == EstoquePorGrupo)
        listaEstoque(escolha, QStringLiteral("E5"));
    if (escolha == EstoqueGeral || escolha == EstoqueCompras)
        m_contador->setText(QStringLiteral("0"));
}

} // namespace tavra
