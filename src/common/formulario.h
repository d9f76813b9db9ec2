#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QMainWindow;
class QMenuBar;

namespace tavra {

// What kind of control a form table row creates.
enum class TipoControle {
    Rotulo,     // QLabel
    Texto,      // QLineEdit
    TextoLongo, // QPlainTextEdit (several lines)
    Mascara,    // CampoMascara (mask in DefControle::mascara, display format in formato)
    Combo,      // editable QComboBox
    ComboFixo,  // QComboBox whose text is one of its items
    Botao,      // QPushButton
    Marca,      // QCheckBox
    Opcao,      // QRadioButton
    Grade,      // QTableWidget (a flex grid)
    Lista,      // QListWidget
    Moldura,    // QGroupBox: a frame with a caption that holds other controls
    Abas,       // QTabWidget
    Pagina,     // one page of an Abas (pai = the Abas); the caption is the tab's title
    Imagem,     // QLabel showing a picture
    Linha,      // a horizontal or vertical line (QFrame)
    Caixa,      // a plain rectangle (QFrame box)
};

// Options of a control (or-ed together).
namespace Opcao {
enum : int {
    Nenhuma = 0,
    Oculto = 1, // not visible (loaded and saved like the others)
    Desabilitado = 2,
    SomenteLeitura = 4,
    Negrito = 8,
    ForaDoTab = 16, // not a tab stop
    Direita = 32,   // text aligned right
    Centro = 64,    // text centred
    Borda = 128,    // label with a sunken border (the old "fixed single" labels)
};
}

// One row of a form's control table: the control's name (its objectName, the column it edits), kind,
// caption, place and size in twips (1/1440 inch; 15 twips a pixel), the container it sits in (a
// Moldura or Pagina by name; empty for the form itself), options, and for masked fields the mask and
// display format. Tab order follows the table's order.
struct DefControle
{
    QString nome;
    TipoControle tipo;
    QString legenda;
    int esquerda = 0;
    int topo = 0;
    int largura = 0;
    int altura = 0;
    QString pai = {};
    int opcoes = Opcao::Nenhuma;
    QString mascara = {};
    QString formato = {};
};

constexpr int twips(int t)
{
    return t / 15;
}

// Creates the controls of the table on the form (or on its central widget when given), places them,
// sets the tab order and returns the controls in table order. The form's size is left to the caller.
QList<QWidget*> constroiFormulario(QWidget* form, const QList<DefControle>& controles);

// The pages of the form's tabs the field sits on come to the front.
void mostraPagina(QWidget* campo);

// Finds a control of a form by name.
template <class T = QWidget> T* controle(const QWidget* form, const QString& nome)
{
    return form->findChild<T*>(nome);
}

// The text of a field of any kind (line edit, masked field, drop-down, label, text area, check box as
// "SIM"/"NÃO"), and setting it: the values that travel between a form and its table's columns.
QString textoDe(const QWidget* campo);
void defineTexto(QWidget* campo, const QString& texto);

// Adds an entry to a window's menu bar, named (objectName) as the screen names it, so tests and other
// windows find it.
QAction* acaoDeMenu(QMenuBar* barra, const QString& nome, const QString& legenda);

// One entry of a window's menu bar: the name the screen gives it (objectName), its caption, what it does and,
// where the screen has one, the key that does it anywhere in the window.
struct EntradaMenu
{
    QString nome;
    QString legenda;
    std::function<void()> acao;
    QKeySequence tecla = {};
};
// Adds a window's menu-bar entries from its table, in order, each run while the window lives; the actions in
// the same order. Tables keep a few entries a line, in a clang-format off block.
QList<QAction*> montaMenu(QMainWindow* janela, const QList<EntradaMenu>& entradas);
// A command of the bar that may keep the window busy (a save waiting for the store): the keyboard goes back from
// the bar to the control the clerk left before it works, so that what is typed meanwhile is typed there, as after
// a click on the entry, and not on the bar.
void devolveFocoDaBarra(QMainWindow* janela);

// Sets a form's client size in twips.
void tamanhoTwips(QWidget* form, int largura, int altura);

} // namespace tavra
