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

bool& noLugarAnotado()
{
    static bool noLugar = false;
    return noLugar;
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
    noLugarAnotado() = false;
}

void MotivoFalha::anotaNoLugar(const QString& texto)
{
    const QMutexLocker t(&trava());
    anotado() = texto;
    noLugarAnotado() = !texto.isEmpty();
}

QString MotivoFalha::toma(bool* noLugar)
{
    const QMutexLocker t(&trava());
    if (noLugar)
        *noLugar = noLugarAnotado();
    noLugarAnotado() = false;
    return std::exchange(anotado(), QString());
}

void MotivoFalha::esquece()
{
    const QMutexLocker t(&trava());
    anotado().clear();
    noLugarAnotado() = false;
}

} // namespace tavra
