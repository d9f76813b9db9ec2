#pragma once

#include "testkit/tecladox.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tavra::teste {

// Real boxes (questions, words, input boxes) answered the way a clerk answers them on a real X display: once a box
// has the keyboard, its text is noted and, 300 ms later (a clerk reads it first), Enter is typed (or the keys given for
// that box: "\r" for the default button, "\t\r" for the next one). Optionally, keys typed right behind the answer of
// the first box: a scan 300 ms later, then the rest by hand.
class AtendeCaixas
{
public:
    AtendeCaixas();

    QStringList textos; // the text of every box answered, in order, as it stood when answered
    TecladoX teclado;
    QStringList respostas;      // the keys answering each box in turn; Enter once they run out
    QString aoAtenderAPrimeira; // "041202\r SILVA": the scan up to the first space, then the rest typed
    // Called with the box's number (0 the first) right after its answer was queued: the keys a clerk or a
    // scanner types next, queued at the X server as the answer is.
    std::function<void(int, TecladoX&)> depois;

private:
    QTimer m_olha;
    QPointer<QWidget> m_atendida;
};

// The one box a save gave after its wait: the word that it was done (`naCaixa` itself), or the refusal with
// `naCaixa` in it, which never says that what was typed or read during the wait was kept.
void confereCaixaDaEspera(const QString& caixa, bool gravou, const QString& naCaixa);
// What a window names on itself as typed and not used, for a save that says no word of its own (empty: nothing).
QString naJanela(const QWidget* janela);
// Each "NOME=valor" is what the window's control of that name holds; "focus=NOME", the control with the keyboard.
void confereNaTela(const QWidget* janela, const QStringList& naTela);

} // namespace tavra::teste
