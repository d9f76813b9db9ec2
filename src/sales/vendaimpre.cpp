/*
 * A fixed-size print window for a sale. Its three print buttons (A4 sheet, coupon, instalment
 * booklet) send whatever m_venda holds at the moment of the click, so the sale can be handed over
 * with defineVenda after the window is built. The constructor also fills a printer section that
 * lies below the window's fixed height: the default printer name, the port from the store's
 * settings, and a combo of network paths plus the Local entry. A path typed into the combo is
 * stored when the clerk leaves it. The "..." button edits the stored list.
 */
#include "sales/vendaimpre.h"

#include "app/loja.h"
#include "common/formulario.h"
#include "common/impressao/filasimpressora.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "sales/impressoesvenda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavra {

namespace {
// The entry the combo carries next to the stored paths. carregaCaminhos puts it first or last, and
// editaCaminhos hands it to the list editor as well.
const QString Local = QStringLiteral("Local");
}

vendaimpre::vendaimpre(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("vendaimpre"));
    setWindowTitle(QStringLiteral("Impressão - Venda"));
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fundo);
    setAutoFillBackground(true);
    using T = TipoControle;
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Image1"),     T::Imagem, QString(),                            0,    0, 1860, 3300},
        {QStringLiteral("Command1"),   T::Botao,  QStringLiteral("01- Formato A4"),      2160,  720, 3615, 495, {}, Opcao::Negrito},
        {QStringLiteral("Command2"),   T::Botao,  QStringLiteral("02- Formato Cupom"),   2160, 1440, 3615, 495, {}, Opcao::Negrito},
        {QStringLiteral("Command4"),   T::Botao,  QStringLiteral("03- Carnê parcelas"),  2160, 2160, 3615, 495, {}, Opcao::Negrito},
        {QStringLiteral("SSCommand5"), T::Botao,  QStringLiteral("&Volta"),              6840,  240,  735, 975},
        {QStringLiteral("Combo1"),     T::Combo,  QString(),                            2160, 5040, 3375, 315, {}, Opcao::ForaDoTab},
        {QStringLiteral("Command3"),   T::Botao,  QStringLiteral("..."),                5640, 5040,  375, 315, {}, Opcao::ForaDoTab},
        {QStringLiteral("NOMEI"),      T::Texto,  QString(),                            2160, 4320, 3855, 315, {}, Opcao::ForaDoTab},
        {QStringLiteral("Label1"),     T::Rotulo, QStringLiteral("Impressora padrão:"),  2160, 4080, 1350, 195},
        {QStringLiteral("Label3"),     T::Rotulo, QStringLiteral("Porta:"),              6120, 4080,  420, 195},
        {QStringLiteral("Label2"),     T::Rotulo, QString(),                            6120, 4320,  975, 315, {}, Opcao::Borda},
        {QStringLiteral("Label4"),     T::Rotulo, QStringLiteral("Caminho da impressora na rede:"), 2160, 4800, 2265, 195},
    });
    // clang-format on
    tamanhoTwips(this, 7815, 3300);
    // The form is 3300 twips high, and the printer controls start at 4080. Fixing the size here
    // keeps them out of sight, because the window can never be stretched to reveal them.
    setFixedSize(size());

    // Only the three print buttons get the white, left-aligned look; the Volta button keeps its
    // default style.
    for (const char* nome : {"Command1", "Command2", "Command4"}) {
        auto* b = controle<QPushButton>(this, QString::fromLatin1(nome));
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 8px; background: white;"));
    }
    // The lambdas capture this and read m_venda at click time, not at connection time.
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { imprimeFolhaA4(this, m_venda); });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { imprimeCupom(this, m_venda, ImpressaoVenda::Cupom::C); });
    connect(controle<QPushButton>(this, QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this] { imprimeCarne(this, m_venda); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            &vendaimpre::editaCaminhos);

    // The printer section, below the window's edge where the clerk never sees it (so Tab passes it by): what the
    // printing system calls the default printer (as it last answered: asking it here would wait on the window's
    // thread for a server that may hang), the port of the store's settings and the network paths the store keeps.
    controle<QLineEdit>(this, QStringLiteral("NOMEI"))->setText(FilasImpressora::padrao());
    const std::optional<shell::Loja> loja = shell::Loja::le();
    // A failed read of the store's settings is reported, but the window still opens, with the port
    // label left empty.
    if (!loja)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    controle<QLabel>(this, QStringLiteral("Label2"))->setText(loja ? loja->impressora : QString());
    m_Combo1 = controle<QComboBox>(this, QStringLiteral("Combo1"));
    // Local goes first here. The edit text then shows the stored choice, or stays empty when
    // caminhoEscolhido returns none.
    carregaCaminhos(true);
    const std::optional<QString> escolhido = ImpressaoVenda::caminhoEscolhido();
    m_Combo1->setEditText(escolhido.value_or(QString()));

    instalaTeclado(this);
    // The callback runs when the clerk leaves a watched field, and only m_Combo1 is watched. The
    // trimmed text is stored, and a failed store is reported with a notice.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) {
        if (campo == m_Combo1 && !ImpressaoVenda::guardaCaminho(m_Combo1->currentText().trimmed()))
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
    });
    m_saida->observa({m_Combo1});
    CentralizaForm(this);
    // When the window itself gets the focus, it passes to the A4 button, so Enter prints the sheet
    // first.
    setFocusProxy(controle<QPushButton>(this, QStringLiteral("Command1")));
}

void vendaimpre::carregaCaminhos(bool localPrimeiro)
{
    // The combo is cleared first, so reloading never doubles the entries.
    m_Combo1->clear();
    if (localPrimeiro)
        m_Combo1->addItem(Local);
    CarregaListaOpcoes(ImpressaoVenda::listaCaminhos(), m_Combo1);
    if (!localPrimeiro)
        m_Combo1->addItem(Local);
}

void vendaimpre::editaCaminhos()
{
    // Paths are kept as typed: a network path is written the way the network names it.
    EditaListaOpcoes(ImpressaoVenda::listaCaminhos(), m_Combo1,
                     QStringLiteral("Digite o novo caminho da impressora e clique no botão OK "), false, Local);
}

} // namespace tavra
