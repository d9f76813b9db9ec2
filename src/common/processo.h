#pragma once

#include <QString>
#include <QStringList>

class QProcess;

namespace tavra {

// Another program started from this one (a job handed to the print system, the help program, the browser of
// the support window). Whoever starts one may wait on it, so it is started only outside a save: while this
// copy holds the store's write lock the start is refused as a box is (Banco::podeEsperar) and nothing runs.
// Every start of another program goes through here.
class Processo
{
public:
    // Starts the program on `processo`; false, with nothing started, when refused.
    static bool inicia(QProcess& processo, const QString& programa, const QStringList& argumentos);
    // Starts a program that runs on its own, in `pasta`; false when refused or when it could not start.
    static bool iniciaSolto(const QString& programa, const QStringList& argumentos, const QString& pasta);

private:
    static bool pode(const QString& programa);
};

} // namespace tavra
