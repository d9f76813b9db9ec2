#include "common/motivofalha.h"

#include <utility>

namespace tavra {

namespace {

QString& anotado()
{
    static QString texto;
    return texto;
}

} // namespace

void MotivoFalha::anota(const QString& texto)
{
    anotado() = texto;
}

QString MotivoFalha::toma()
{
    return std::exchange(anotado(), QString());
}

void MotivoFalha::esquece()
{
    anotado().clear();
}

} // namespace tavra
