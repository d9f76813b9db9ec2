// The embedded browser of the support window, kept in a module of its own that the program loads only when
// that window opens: the browser's libraries are the largest the program uses, and loading them at every
// start would delay the main menu for a window few users open.
#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget* tavraCriaNavegador(QWidget* pai)
{
    return new QWebEngineView(pai);
}
