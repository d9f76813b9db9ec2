/*
 * Builds the layout-1 main menu: two banners, the store's name and phone, four module tiles each
 * made of a picture, a bold title and two grey lines, and a help button. The widget filters the
 * events of itself and of its children, so F1-F4 and left clicks on a tile's picture or title open
 * the module that the tile's "modulo" property carries. Availability is read again on every show
 * and activation and enables or disables all four controls of a tile together. mostraLojaNosMenus
 * lets another screen put the stored name and phone on whichever menu windows exist.
 */
#include "app/inicio.h"

#include "app/imagens.h"
#include "app/loja.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace tavra::shell {

namespace {

// The phone label always starts with "Tel: ", so an empty phone still shows the prefix.
void mostraLoja(QWidget* menu, const Loja& loja)
{
    defineTexto(controle(menu, QStringLiteral("NOME")), loja.nome);
    defineTexto(controle(menu, QStringLiteral("DOC")), QStringLiteral("Tel: ") + loja.telefone);
}

// One tile: its module, the object names of its picture and title labels, and the colour and
// letter drawn on its picture. The title's name also prefixes the two line labels, "_1" and "_2".
struct Tile
{
    Modulo modulo;
    QString imagem;
    QString titulo;
    QColor cor;
    QString letra;
};

// These names must agree with those passed to tile() in the constructor; the styling loop and
// atualizaModulos look controls up by them. The list order is not the order of the function keys.
const QList<Tile>& tiles()
{
    // clang-format off
    static const QList<Tile> t{
        {Modulo::Cadastros, QStringLiteral("img_menu_1"), QStringLiteral("CC1"), QColor(40, 120, 200), QStringLiteral("C")},
        {Modulo::Financeiro, QStringLiteral("img_menu_4"), QStringLiteral("Label9"), QColor(200, 140, 30), QStringLiteral("F")},
        {Modulo::Vendas, QStringLiteral("img_menu_2"), QStringLiteral("Label3"), QColor(40, 160, 80), QStringLiteral("V")},
        {Modulo::Operacional, QStringLiteral("img_menu_6"), QStringLiteral("Label12"), QColor(130, 70, 160), QStringLiteral("O")},
    };
    // clang-format on
    return t;
}

// A tile: the picture, its title and the two lines under the title.
QList<DefControle> tile(const QString& imagem, int esquerda, int topo, const QString& titulo, const QString& legenda,
                        int tEsquerda, int tTopo, const QString& linha1, const QString& linha2)
{
    // The lines start 240 left of the title and 360 and 600 below its top, each 4200 wide: for the
    // Cadastros title at 3240, 3000 they sit at 3000, 3360 and 3000, 3600.
    return {
        {imagem, TipoControle::Imagem, {}, esquerda, topo, 1950, 1950},
        {titulo, TipoControle::Rotulo, legenda, tEsquerda, tTopo, 3000, 300, {}, Opcao::Negrito},
        {titulo + QStringLiteral("_1"), TipoControle::Rotulo, linha1, tEsquerda - 240, tTopo + 360, 4200, 240},
        {titulo + QStringLiteral("_2"), TipoControle::Rotulo, linha2, tEsquerda - 240, tTopo + 600, 4200, 240},
    };
}

} // namespace

INICIO::INICIO(QWidget* parent) : QWidget(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // clang-format off
    QList<DefControle> defs{
        {QStringLiteral("Image77"), TipoControle::Imagem, {}, 0, -480, 22635, 2265},
        {QStringLiteral("Image2"), TipoControle::Imagem, {}, 0, 9840, 22635, 2265},
        {QStringLiteral("NOME"), TipoControle::Rotulo, {}, 240, 240, 12000, 360},
        {QStringLiteral("DOC"), TipoControle::Rotulo, {}, 240, 600, 12000, 360},
    };
    // clang-format on
    defs += tile(QStringLiteral("img_menu_1"), 960, 2400, QStringLiteral("CC1"), QStringLiteral("Cadastros"), 3240,
                 3000, QStringLiteral("Grade, Produtos, Clientes, Fornecedores."),
                 QStringLiteral("Tecle F1 para acessar o módulo."));
    defs +=
        tile(QStringLiteral("img_menu_4"), 8160, 2400, QStringLiteral("Label9"), QStringLiteral("Financeiro"), 10680,
             3000, QStringLiteral("Caixa, contas, resultados."), QStringLiteral("Tecle F3 para acessar o módulo."));
    defs +=
        tile(QStringLiteral("img_menu_2"), 960, 6000, QStringLiteral("Label3"), QStringLiteral("Vendas"), 3360, 6600,
             QStringLiteral("Registro de vendas, ticke e carnê."), QStringLiteral("Tecle F2 para acessar o módulo."));
    defs += tile(QStringLiteral("img_menu_6"), 8160, 6000, QStringLiteral("Label12"), QStringLiteral("Operacional"),
                 10680, 6600, QStringLiteral("Empresa, backup, manutenção, Etc."),
                 QStringLiteral("Tecle F4 para acessar o módulo."));
    defs.append({QStringLiteral("Command3"), TipoControle::Botao, {}, 14280, 360, 615, 735});
    constroiFormulario(this, defs);
    tamanhoTwips(this, 15195, 10470);

    mostraImagem(controle<QLabel>(this, QStringLiteral("Image77")), imagemFaixa(QColor(20, 90, 160)));
    mostraImagem(controle<QLabel>(this, QStringLiteral("Image2")), imagemFaixa(QColor(20, 90, 160)));
    // White text, because these labels sit over the dark top banner.
    for (const QString& nome : {QStringLiteral("NOME"), QStringLiteral("DOC")}) {
        auto* l = controle<QLabel>(this, nome);
        QFont f(QStringLiteral("Liberation Sans"), 14);
        l->setFont(f);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(lp);
    }
    for (const Tile& t : tiles()) {
        auto* imagem = controle<QLabel>(this, t.imagem);
        mostraImagem(imagem, imagemModulo(t.cor, t.letra));
        auto* titulo = controle<QLabel>(this, t.titulo);
        titulo->setFont(QFont(QStringLiteral("Liberation Sans"), 10, QFont::Bold));
        for (const QString& sufixo : {QStringLiteral("_1"), QStringLiteral("_2")}) {
            auto* linha = controle<QLabel>(this, t.titulo + sufixo);
            linha->setFont(QFont(QStringLiteral("Liberation Sans"), 10));
            QPalette lp = linha->palette();
            lp.setColor(QPalette::WindowText, QColor(64, 64, 64));
            linha->setPalette(lp);
        }
        // Only the picture and the title carry the property the event filter checks, so clicks on
        // the two grey lines open nothing.
        for (QLabel* clicavel : {imagem, titulo}) {
            clicavel->setCursor(Qt::PointingHandCursor);
            // Stored as an int; the filter turns it back with Modulo(modulo.toInt()).
            clicavel->setProperty("modulo", int(t.modulo));
        }
    }
    auto* ajuda = controle<QPushButton>(this, QStringLiteral("Command3"));
    botaoImagem(ajuda, icone(Icone::Ajuda), QStringLiteral("Manual"));
    connect(ajuda, &QPushButton::clicked, this, [] { abreAjuda(); });
    instalaTeclado(this);

    // Every key and click of the window passes here first, so F1-F4 work whatever has the focus.
    installEventFilter(this);
    // Installed on every child that exists at this point, which includes all controls built from
    // the table and the help button.
    for (QWidget* filho : findChildren<QWidget*>())
        filho->installEventFilter(this);

    // The store data is shown first, then the tiles' enabled state is set.
    carrega();
    atualizaModulos();
}

void mostraLojaNosMenus()
{
    const std::optional<Loja> lida = Loja::le();
    if (!lida)
        return;
    // Only windows already open are touched; a layout whose menu is not open is skipped.
    if (QWidget* menu = Janelas::existente(QStringLiteral("INICIO")))
        mostraLoja(menu, *lida);
    // The second layout shows the name alone.
    if (QWidget* menu = Janelas::existente(QStringLiteral("ini2")))
        defineTexto(controle(menu, QStringLiteral("NOME")), lida->nome);
}

void INICIO::carrega()
{
    CentralizaForm(this);
    // The title gets the first line of the site text after a fixed prefix.
    setWindowTitle(QStringLiteral("Software Tavra - ") + primeiraLinhaSite());
    const std::optional<Loja> lida = Loja::le();
    if (!lida) {
        // The name and phone shown stay as they were, never blanked as if the store had none.
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    mostraLoja(this, *lida);
}

void INICIO::atualizaModulos()
{
    for (const Tile& t : tiles()) {
        const bool livre = moduloDisponivel(t.modulo);
        // All four controls of a tile follow one flag. A disabled picture or title also stops
        // clicks, since the filter checks isEnabled.
        controle(this, t.imagem)->setEnabled(livre);
        controle(this, t.titulo)->setEnabled(livre);
        controle(this, t.titulo + QStringLiteral("_1"))->setEnabled(livre);
        controle(this, t.titulo + QStringLiteral("_2"))->setEnabled(livre);
    }
}

void INICIO::acompanhaTamanho()
{
    // The outer frame size, window frame included, so the banners reach at least the full width.
    const QRect externo = frameGeometry();
    auto* topo = controle(this, QStringLiteral("Image77"));
    auto* base = controle(this, QStringLiteral("Image2"));
    topo->resize(externo.width(), topo->height());
    // The bottom banner is moved to 1900 above the frame's bottom and stretched to the frame's
    // width; its height stays as built.
    base->setGeometry(base->x(), externo.height() - twips(1900), externo.width(), base->height());
}

bool INICIO::event(QEvent* e)
{
    // Refreshed on show and on activation, so a module freed or locked while another window was in
    // front shows its new state when the menu returns.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        atualizaModulos();
    return QWidget::event(e);
}

bool INICIO::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        // Only the key code counts: Shift, Ctrl or Alt with F1 still open the Cadastros menu.
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_F1:
            abreModulo(Modulo::Cadastros);
            return true;
        case Qt::Key_F2:
            abreModulo(Modulo::Vendas);
            return true;
        case Qt::Key_F3:
            abreModulo(Modulo::Financeiro);
            return true;
        case Qt::Key_F4:
            abreModulo(Modulo::Operacional);
            return true;
        default:
            break;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(o);
        const QVariant modulo = w ? w->property("modulo") : QVariant();
        // The property alone is not enough: the release must be of the left button and the widget
        // must be enabled, so the tile of a module that is not available ignores clicks.
        if (modulo.isValid() && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && w->isEnabled()) {
            abreModulo(Modulo(modulo.toInt()));
            return true;
        }
    }
    // Everything else, including other keys, goes on to its target as usual.
    return QWidget::eventFilter(o, e);
}

void INICIO::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    acompanhaTamanho();
}

void INICIO::closeEvent(QCloseEvent* e)
{
    // Closing the main menu ends the program; a hidden copy (layout 2) only goes away with it.
    if (isVisible() && !encerraPrograma(this)) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace tavra::shell
