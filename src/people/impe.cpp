#include "impe.h"

#include "listasclientes.h"

#include "common/formulario.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace tavra {

namespace {

const QString AvisoEtiquetas =
    QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato de Tinta. Recomenda-se "
                   "Etiquetas Pimaco - Cód.6280 - 30(Etiquetas p/ folha).");

QList<DefControle> controlesImpe()
{
    return {
        {QStringLiteral("Label1"), TipoControle::Rotulo,
         QStringLiteral("Selecione a opção de impressão e clique no botão  [Imprime]:"), 180, 780,
         // clang-format off
         6600, 255},
        {QStringLiteral("Combo1"), TipoControle::ComboFixo, QString(), 180, 1080, 6600, 315},
        {QStringLiteral("SSCommand7"), TipoControle::Botao, QStringLiteral("&Imprime"), 3600, 120, 1050, 450},
        {QStringLiteral("SSCommand1"), TipoControle::Botao, QStringLiteral("&Seleciona"), 4680, 120, 1050, 450},
        {QStringLiteral("SSCommand5"), TipoControle::Botao, QStringLiteral("&Volta"), 5760, 120, 1050, 450},
        {QStringLiteral("Label2"), TipoControle::Rotulo, QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), 180, 1560, 6600, 255,
         {}, Opcao::Negrito},
        // clang-format on
    };
}

// The text of a field of the customer register, empty while the register is closed.
QString campoCadastro(const QString& nome)
{
    QWidget* cadastro = Janelas::existente(QStringLiteral("Cadastro"));
    return cadastro ? textoDe(controle(cadastro, nome)) : QString();
}

} // namespace

QStringList Impe::opcoes()
{
    return {QStringLiteral("LISTA RESUMIDA GERAL."),
            QStringLiteral("LISTA RESUMIDA POR CLASSIFICAÇÃO."),
            QStringLiteral("FICHA CADASTRAL INDIVIDUAL."),
            QStringLiteral("       "),
            QStringLiteral("ENDEREÇO INDIVIDUAL (P/CORRESPONDÊNCIA)."),
            QStringLiteral("ENDEREÇO(S) POR CLASSIFICAÇÃO P/ MALA DIRETA."),
            QStringLiteral("ENDEREÇO(S) POR MÊS DE NASCIMENTO P/ MALA DIRETA.")};
}

Impe::Impe(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Impressões"));
    constroiFormulario(this, controlesImpe());
    tamanhoTwips(this, 6960, 1980);
    m_opcao = controle<QComboBox>(this, QStringLiteral("Combo1"));
    m_opcao->addItems(opcoes());
    m_opcao->setCurrentIndex(-1);
    m_opcao->setProperty("abreLista", true);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this, &Impe::imprime);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this,
            [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);
    instalaTeclado(this);
    m_opcao->installEventFilter(this);
    CentralizaForm(this);
    m_opcao->setFocus();
}

void Impe::showEvent(QShowEvent* evento)
{
    // Only the opening counts: a window brought back from the task bar keeps its list closed.
    if (!evento->spontaneous())
        m_recemAberta = true;
    QWidget::showEvent(evento);
}

bool Impe::eventFilter(QObject* objeto, QEvent* evento)
{
    // The window opens on its option list, coloured and dropped down, ready for the arrows. The focus
    // then arrives with the window's activation, which the shared keyboard leaves alone (coming back
    // from another window must not drop the list again), so the first arrival after opening drops it.
    if (objeto == m_opcao && evento->type() == QEvent::FocusIn && m_recemAberta) {
        m_recemAberta = false;
        if (static_cast<QFocusEvent*>(evento)->reason() == Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, m_opcao, [this] {
                if (m_opcao->hasFocus())
                    m_opcao->showPopup();
            });
    }
    return QWidget::eventFilter(objeto, evento);
}

void Impe::imprime()
{
    const int opcao = m_opcao->currentIndex();
    if (opcao < 0) {
        Mensagem::aviso(QStringLiteral("Selecione a opção, antes de imprimir."));
        return;
    }
    if (opcao == 6) {
        Janelas::abre(QStringLiteral("NAS"));
        return;
    }

    // Every print of this window starts from an empty work table, so rows of an earlier print never
    // reach a later one, even when this one stops for a missing choice.
    if (!ListasClientes::preencheRela({})) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }

    const QString classificacao = campoCadastro(QStringLiteral("A26"));
    const QString codigo = campoCadastro(QStringLiteral("NN"));

    if (opcao == 2) {
        imprimeFicha(codigo);
        return;
    }
    if (opcao == 3)
        return; // the blank entry prints nothing

    ListasClientes::Entrada entrada = ListasClientes::Entrada::Geral;
    QString modelo;
    switch (opcao) {
    case 0:
        modelo = QStringLiteral("R1");
        break;
    case 1:
        if (classificacao.isEmpty()) {
            Mensagem::aviso(
                QStringLiteral("Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."));
            return;
        }
        entrada = ListasClientes::Entrada::PorClassificacao;
        modelo = QStringLiteral("R2");
        break;
    case 4:
        if (codigo.isEmpty()) {
            Mensagem::aviso(QStringLiteral(
                "Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."));
            return;
        }
        entrada = ListasClientes::Entrada::Endereco;
        modelo = QStringLiteral("R3");
        break;
    default:
        Mensagem::aviso(AvisoEtiquetas);
        if (classificacao.isEmpty()) {
            Mensagem::aviso(QStringLiteral(
                "Para imprimir Endereço(s) por Classificação, selecione a Classificação no cadastro, antes da "
                "impressão."));
            return;
        }
        entrada = ListasClientes::Entrada::Etiquetas;
        modelo = QStringLiteral("R4");
        break;
    }

    const auto linhas = ListasClientes::linhas(entrada, classificacao, codigo);
    if (!linhas || !ListasClientes::preencheRela(*linhas)) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    const auto destino = PerguntaVisualizar(false);
    if (!destino)
        return;
    // Every list and label run sets its own (empty) selection: nothing of the record card carries over.
    if (!ImprimeRelatorio({modelo, QStringLiteral("Rela"), Filtro(), std::nullopt, {}}, *destino))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

// The record card of the customer on the register's screen, with its dependants. The card is the
// report's heading, filled with the customer's stored columns; the dependants, read from their own
// table by the customer's name, are its lines, so however many there are, they all print.
void Impe::imprimeFicha(const QString& codigo)
{
    if (codigo.isEmpty()) {
        Mensagem::aviso(
            QStringLiteral("Para imprimir a Ficha Cadastral, selecione o cliente no cadastro, antes da impressão."));
        return;
    }
    const auto ficha = ListasClientes::ficha(codigo);
    if (!ficha) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    if (ficha->isEmpty()) {
        Mensagem::aviso(
            QStringLiteral("Cliente não encontrado no cadastro. Grave o cliente antes de imprimir a Ficha Cadastral."));
        return;
    }
    const Relatorio relatorio{QStringLiteral("INDI"), QStringLiteral("DEPE"), ListasClientes::filtroDependentes(*ficha),
                              std::nullopt, *ficha};
    if (!ImprimeRelatorio(relatorio, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
