/*
 * Builds the layout-2 main menu from a control table, then pairs each of the five table entries
 * with its button: the first four open a module and the fifth closes the window, and each also
 * gets a menu-bar entry that clicks that button. The Vendas button and its menu action are enabled
 * or disabled again on every show and activation, since availability can change while the menu
 * stays open. Closing while visible asks encerraPrograma first. Resizing keeps the support button
 * inside the right edge.
 */
#include "app/ini2.h"

#include "app/imagens.h"
#include "app/loja.h"
#include "app/programa.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <array>

namespace tavra::shell {

namespace {

struct Entrada
{
    // Object name of a button made by the form table; it must match a name given to
    // constroiFormulario in the constructor.
    QString botao;
    // Object name of the menu action; atualizaModulos finds the Vendas action by "hhgg".
    QString menu;
    QString legendaMenu;
    QString dica;
    Icone icone;
};

// The order matters: the first four entries line up by index with the modulos array in the
// constructor.
const QList<Entrada>& entradas()
{
    // clang-format off
    static const QList<Entrada> e{
        {QStringLiteral("Command6"), QStringLiteral("dfdf"), QStringLiteral("Cadastros   "), QStringLiteral("Cadastros"), Icone::Cadastros},
        {QStringLiteral("Command7"), QStringLiteral("hhgg"), QStringLiteral("Vendas    "), QStringLiteral("Vendas"), Icone::Vendas},
        {QStringLiteral("Command8"), QStringLiteral("fdfd"), QStringLiteral("Financeiro  "), QStringLiteral("Financeiro"), Icone::Financeiro},
        {QStringLiteral("Command11"), QStringLiteral("hjhjhj"), QStringLiteral("Operacional   "), QStringLiteral("Operacional"), Icone::Operacional},
        {QStringLiteral("Command14"), QStringLiteral("kjkjk"), QStringLiteral("Saída"), QStringLiteral("Saída"), Icone::Sair},
    };
    // clang-format on
    return e;
}

} // namespace

ini2::ini2(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Software Tavra"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Command6"), TipoControle::Botao, {}, 120, 120, 960, 795},
        {QStringLiteral("Command7"), TipoControle::Botao, {}, 1080, 120, 960, 795},
        {QStringLiteral("Command8"), TipoControle::Botao, {}, 2040, 120, 960, 795},
        {QStringLiteral("Command11"), TipoControle::Botao, {}, 3000, 120, 960, 795},
        {QStringLiteral("Command14"), TipoControle::Botao, {}, 3960, 120, 960, 795},
        {QStringLiteral("NOME"), TipoControle::Rotulo, {}, 5160, 360, 7000, 300, {}, Opcao::Negrito},
        {QStringLiteral("Command12"), TipoControle::Botao, {}, 13320, 240, 1740, 435},
        {QStringLiteral("Picture1"), TipoControle::Imagem, {}, 120, 1200, 15000, 5900},
    });
    // clang-format on
    mostraImagem(controle<QLabel>(this, QStringLiteral("Picture1")), imagemFaixa(QColor(20, 90, 160)));

    // Read together with entradas(): entry i below 4 opens modulos[i], and the fifth, Saída,
    // closes. Reordering one list without the other sends a button to the wrong module.
    const std::array<Modulo, 4> modulos{Modulo::Cadastros, Modulo::Vendas, Modulo::Financeiro, Modulo::Operacional};
    QList<EntradaMenu> menu;
    for (int i = 0; i < entradas().size(); ++i) {
        const Entrada& e = entradas()[i];
        auto* botao = controle<QPushButton>(this, e.botao);
        botaoImagem(botao, icone(e.icone), e.dica);
        if (i < int(modulos.size())) {
            const Modulo m = modulos[i];
            connect(botao, &QPushButton::clicked, this, [m] { abreModulo(m); });
        } else {
            connect(botao, &QPushButton::clicked, this, [this] { close(); });
        }
        // Each menu entry does what its button does.
        menu.append({e.menu, e.legendaMenu, [botao] { botao->click(); }});
    }
    montaMenu(this, menu);
    auto* suporte = controle<QPushButton>(this, QStringLiteral("Command12"));
    botaoImagem(suporte, icone(Icone::Conecta), QStringLiteral("Suporte On-Line"));
    connect(suporte, &QPushButton::clicked, this, [] { Janelas::abre(QStringLiteral("msn")); });

    // Enter on a focused button presses it, as on every screen of the program.
    instalaTeclado(this);

    tamanhoTwips(this, 12840, 7305);
    setWindowState(Qt::WindowMaximized);
    // When the settings cannot be read, the name label keeps the text the table gave it and a
    // warning is shown, so no blank store name appears.
    if (const std::optional<Loja> loja = Loja::le())
        defineTexto(controle(this, QStringLiteral("NOME")), loja->nome);
    else
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    atualizaModulos();
}

void ini2::atualizaModulos()
{
    const bool vendas = moduloDisponivel(Modulo::Vendas);
    controle(this, QStringLiteral("Command7"))->setEnabled(vendas);
    // The action is found through the menu bar by the object name its entry carries in entradas().
    menuBar()->findChild<QAction*>(QStringLiteral("hhgg"))->setEnabled(vendas);
}

bool ini2::event(QEvent* e)
{
    // Both events refresh, so coming back to the menu from another window shows any change in
    // module availability.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        atualizaModulos();
    return QMainWindow::event(e);
}

void ini2::closeEvent(QCloseEvent* e)
{
    // Only a visible window asks; a hidden copy closes without the question. When encerraPrograma
    // returns false the close is ignored and the window stays open.
    if (isVisible() && !encerraPrograma(this)) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

} // namespace tavra::shell

namespace tavra::shell {

void ini2::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The support button keeps its place at the right, but never beyond a smaller screen's edge.
    QWidget* suporte = controle(this, QStringLiteral("Command12"));
    // Right edge minus the button width minus a 120 margin, then clamped between 0 and the
    // designed x 13320: with a central width of 700, a button 100 wide and a margin of 8 pixels,
    // direita is 592, used whenever twips(13320) is larger.
    const int direita = centralWidget()->width() - suporte->width() - twips(120);
    suporte->move(qMax(0, qMin(twips(13320), direita)), suporte->y());
}

} // namespace tavra::shell
