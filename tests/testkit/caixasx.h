#pragma once

#include "testkit/tecladox.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace tavra::teste {

// Real boxes answered the way a clerk answers them on a real X display: once a box has the keyboard, its
// text is noted and Enter is typed (or the keys given for that box: "\r" for the default button, "\t\r" for
// the next one). Optionally, keys typed right behind the answer of the first box: a scan 300 ms later, then
// the rest by hand.
class AtendeCaixas
{
public:
    AtendeCaixas();

    QStringList textos; // the text of every box answered, in order
    TecladoX teclado;
    QStringList respostas;      // the keys answering each box in turn; Enter once they run out
    QString aoAtenderAPrimeira; // "041202\r SILVA": the scan up to the first space, then the rest typed

private:
    QTimer m_olha;
    QPointer<QWidget> m_atendida;
};

} // namespace tavra::teste
