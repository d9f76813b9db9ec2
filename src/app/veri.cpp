#include "app/veri.h"

#include "common/banco.h"
#include "common/janelas.h"
#include "common/mensagem.h"

#include <QSqlQuery>

namespace tavra::shell {

VERI::VERI(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(320, 240);
}

std::optional<QString> VERI::menuEscolhido()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT lay FROM lay ORDER BY rowid LIMIT 1"));
    if (!q.isActive()) {
        Mensagem::erro(QStringLiteral("Não foi possível ler a escolha do menu da loja."));
        return std::nullopt;
    }
    if (!q.next() || q.value(0).isNull())
        return QString();
    const QString lay = q.value(0).toString();
    if (lay == QLatin1String("1"))
        return QStringLiteral("INICIO");
    if (lay == QLatin1String("2"))
        return QStringLiteral("ini2");
    return QString();
}

QWidget* VERI::inicia()
{
    const std::optional<QString> menu = menuEscolhido();
    if (!menu)
        return nullptr;
    if (!menu->isEmpty()) {
        if (QWidget* w = Janelas::abre(*menu))
            return w;
    }
    return Janelas::abre(QStringLiteral("VERI"));
}

} // namespace tavra::shell
