#include "app/aplicacao.h"

#include "app/registro.h"
#include "people/registro.h"
#include "products/registro.h"
#include "stock/registro.h"
#include "stockquery/registro.h"
#include "suppliers/registro.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace tavra {

void aplicaAparencia(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont fonte(QStringLiteral("Liberation Sans"), 8);
    app.setFont(fonte);
}

void registraTodasJanelas()
{
    shell::registraJanelas();
    produtos::registraJanelas();
    fornecedores::registraJanelas();
    estoque::registraJanelas();
    consultaestoque::registraJanelas();
    pessoas::registraJanelas();
}

} // namespace tavra
