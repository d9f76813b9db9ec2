#include "common/opcoes.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <functional>

namespace tavra {

namespace {

// Inside the caller's transaction: the rows holding the item (trimmed, letter case aside), none when it is
// not there, no value when the list cannot be read. Lists are short: every row is compared here, with the
// program's own folding, rather than in the statement.
std::optional<QList<qint64>> linhasDoItem(const QString& tabela, const QString& item)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT rowid, A1 FROM %1").arg(Banco::identificador(tabela)));
    if (!q.isActive())
        return std::nullopt;
    const QString procurado = Banco::dobra(item.trimmed());
    QList<qint64> linhas;
    while (q.next())
        if (Banco::dobra(Banco::texto(q.value(1)).trimmed()) == procurado)
            linhas.append(q.value(0).toLongLong());
    return linhas;
}

} // namespace

std::optional<QStringList> ListaOpcoes::itens() const
{
    return Banco::textos(QStringLiteral("SELECT COALESCE(A1, '') AS N FROM %1 ORDER BY N COLLATE %2")
                             .arg(Banco::identificador(m_tabela), QLatin1String(Banco::Colacao)));
}

std::optional<bool> ListaOpcoes::contem(const QString& item) const
{
    const std::optional<QList<qint64>> linhas = linhasDoItem(m_tabela, item);
    if (!linhas)
        return std::nullopt;
    return !linhas->isEmpty();
}

namespace {

// Inside one transaction: the rows holding the item handed to `altera`, which writes and tells what it did.
Resultado altera(const QString& tabela, const QString& item,
                 const std::function<Resultado(const QList<qint64>&)>& altera)
{
    if (item.isEmpty())
        return Resultado::Recusado;
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    const std::optional<QList<qint64>> linhas = linhasDoItem(tabela, item);
    if (!linhas)
        return Resultado::Falhou;
    const Resultado r = altera(*linhas);
    if (r != Resultado::Feito)
        return r;
    return t.confirma() ? r : Resultado::Falhou;
}

} // namespace

Resultado ListaOpcoes::inclui(const QString& item) const
{
    const QString texto = item.trimmed();
    return altera(m_tabela, texto, [this, &texto](const QList<qint64>& linhas) {
        if (!linhas.isEmpty())
            return Resultado::Ocupado;
        return Banco::insere(m_tabela, {{QStringLiteral("A1"), texto}}) ? Resultado::Feito : Resultado::Falhou;
    });
}

Resultado ListaOpcoes::apaga(const QString& item) const
{
    return altera(m_tabela, item.trimmed(), [this](const QList<qint64>& linhas) {
        if (linhas.isEmpty())
            return Resultado::NaoEncontrado;
        const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Banco::identificador(m_tabela));
        for (const qint64 linha : linhas)
            if (!Banco::exec(sql, {linha}))
                return Resultado::Falhou;
        return Resultado::Feito;
    });
}

} // namespace tavra
