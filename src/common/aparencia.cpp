#include "aparencia.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tavra {

void aplicaAparencia(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
}

} // namespace tavra
