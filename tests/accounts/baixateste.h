#pragma once

#include "accounts/bxx.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"

#include <QWidget>

namespace tavra::teste {

// The stored account opened in its settlement window ("bxx"), as the accounts screen opens it; null when the
// window did not come up.
inline QWidget* abreConta(const QString& codigo)
{
    bxx::abreConta(codigo);
    processa();
    return Janelas::existente(QStringLiteral("bxx"));
}

} // namespace tavra::teste
