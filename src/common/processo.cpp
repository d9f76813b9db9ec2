#include "processo.h"

#include "banco.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace tavra {

bool Processo::pode(const QString& programa)
{
    // The store's connection belongs to the main thread, where every save runs. A thread of its own (the
    // printer look-up) holds no lock: the main thread's wait for it is the one watched.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return true;
    return Banco::podeEsperar(QStringLiteral("processo %1").arg(programa));
}

bool Processo::inicia(QProcess& processo, const QString& programa, const QStringList& argumentos)
{
    if (!pode(programa))
        return false;
    processo.start(programa, argumentos);
    return true;
}

bool Processo::iniciaSolto(const QString& programa, const QStringList& argumentos, const QString& pasta)
{
    return pode(programa) && QProcess::startDetached(programa, argumentos, pasta);
}

} // namespace tavra
