#include "common/motivofalha.h"

#include <QMutex>
#include <QMutexLocker>
#include <utility>

namespace tavra {

namespace {

QString& anotado()
{
    static QString texto;
    return texto;
}

// A printer's queue is asked on a thread of its own, which may note its cause there.
QMutex& trava()
{
    static QMutex m;
    return m;
}

} // namespace

void MotivoFalha::anota(const QString& texto)
{
    const QMutexLocker t(&trava());
    anotado() = texto;
}

QString MotivoFalha::toma()
{
    const QMutexLocker t(&trava());
    return std::exchange(anotado(), QString());
}

void MotivoFalha::esquece()
{
    const QMutexLocker t(&trava());
    anotado().clear();
}

} // namespace tavra
