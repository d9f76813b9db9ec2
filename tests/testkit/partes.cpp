#include "testkit/partes.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace tavra::teste {

bool nestaParte()
{
    static int linha = -1;
    ++linha;
    const QByteArray parte = qgetenv("TAVRA_PARTE");
    if (parte.isEmpty())
        return true;
    // A value that cannot be read stops the run: a run that skipped every row would pass.
    const QList<QByteArray> kn = parte.split('/');
    bool okK = false;
    bool okN = false;
    const int k = kn.size() == 2 ? kn.at(0).toInt(&okK) : 0;
    const int n = kn.size() == 2 ? kn.at(1).toInt(&okN) : 0;
    if (!okK || !okN || n < 1 || k < 1 || k > n)
        qFatal("TAVRA_PARTE must be k/n with 1 <= k <= n, not \"%s\"", parte.constData());
    return linha % n == k - 1;
}

bool nestaVez(bool julgaRitmo)
{
    const QByteArray vez = qgetenv("TAVRA_RITMO");
    if (vez.isEmpty())
        return true;
    if (vez != "0" && vez != "1")
        qFatal("TAVRA_RITMO must be 0 or 1, not \"%s\"", vez.constData());
    return julgaRitmo == (vez == "1");
}

} // namespace tavra::teste
