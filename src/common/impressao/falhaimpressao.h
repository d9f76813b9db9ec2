#pragma once

#include <QDebug>
#include <QString>

namespace tavra {

// A print that could not be made, told in the log (the window says it to the clerk): false, for the caller
// to return.
inline bool falhaImpressao(const QString& texto)
{
    qWarning().noquote() << "impressão:" << texto;
    return false;
}

} // namespace tavra
