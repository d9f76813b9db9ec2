#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QEvent;
class QLineEdit;
class QMenu;

namespace tavra {

// The field of one value a key or a paste addressed to `w` goes into: a line edit, a drop-down's or a number
// box's own; none for anything else.
QLineEdit* campoDeUmValor(QObject* w);

// Several lines pasted into a code field are several codes, as a scanner sends them one after the other:
// each line goes in its turn to the window's handling of a scanned code (through the window's scan reader,
// behind any box, as scanned codes), and none is left in the field to be read as one long code. A paste of a
// single line is left to the field. The text is read whole from the clipboard before the field takes any of
// it: its length never cuts a paste short.
class ColagemCodigos : public QObject
{
public:
    using AoLer = std::function<void(const QString& codigo)>;

    // Watches `campo` (and is deleted with it).
    ColagemCodigos(QLineEdit* campo, AoLer aoLer);

    // Puts guardaCampo over every field of one value of every window, once (later calls do nothing).
    static void instala();
    // Whether the event may paste into a field: Ctrl+V or Shift+Insert, the middle button, the field's menu, a drop.
    static bool ehColagem(const QEvent* evento);

    // The codes of a pasted text, one a line or a cell (parted by a tab or any other control character: below
    // U+0020, a DEL, U+0080 to U+009F; U+2028, U+2029), without blanks around them; empty when it holds one line only
    // and no tab.
    static QStringList linhas(const QString& texto);
    // The "Paste" of a field's own menu; null when it has none.
    static QAction* acaoColar(const QMenu* menu);
    // Whether the field reads pasted lines as codes.
    static bool leCodigos(const QLineEdit* campo);
    // A field of one value: a paste of several lines or of text holding a tab or another control character (Ctrl+V,
    // Shift+Insert, the field's menu, the mouse's middle button, a drop) is refused in a notice that names it, and the
    // field keeps what it held: its parts are never joined into one value. So is a paste holding a character that
    // shows nothing (a format character: a soft hyphen, a zero-width space, a byte-order mark, a direction mark) or a
    // space that does not break, named in the notice, in any field. A single line with a line break after it is
    // pasted without the break. True when the event was taken here.
    static bool guardaCampo(QLineEdit* campo, QEvent* evento);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using AoColarLinhas = std::function<void(const QStringList& linhas, const QString& texto)>;

    // Text that holds more than one value: a tab or another control character that ends no line, or a second line.
    static bool partido(const QString& texto);
    // Whether a control character that ends no line (a tab, a NUL, an Esc) parts the text.
    static bool separadoPorControle(const QString& texto);

    // A text pasted: refused when it holds a character that shows nothing, several lines going to `aoColarLinhas`;
    // true when it was taken, false when it is one value for the field.
    static bool julgaColado(const QString& texto, const AoColarLinhas& aoColarLinhas);
    // The paste `evento` makes in `campo`, several lines going to `aoColarLinhas`; true when it was taken.
    static bool trataColagem(QLineEdit* campo, QEvent* evento, const AoColarLinhas& aoColarLinhas);
    static void recusa(const QStringList& linhas, const QString& colado);
    static void avisa(const QString& texto);
    void entrega(const QStringList& codigos);

    QLineEdit* m_campo;
    AoLer m_aoLer;
};

} // namespace tavra
