#include "listasconta.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

bool tabelaValida(const QString& tabela)
{
    return tabela == QLatin1String("C7") || tabela == QLatin1String("C8");
}

// Inside the caller's transaction: the rowid of the stored item equal to the text (case aside), 0 when
// there is none, no value when the list cannot be read.
std::optional<qint64> linhaDoItem(const QString& tabela, const QString& item)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT rowid, A1 FROM %1").arg(Banco::identificador(tabela)));
    if (!q.isActive())
        return std::nullopt;
    const QString procurado = Banco::dobra(item);
    while (q.next())
        if (Banco::dobra(Banco::texto(q.value(1)).trimmed()) == procurado)
            return q.value(0).toLongLong();
    return 0;
}

} // namespace

QString ListasConta::tabelaDoTitulo(const QString& titulo)
{
    if (titulo == QLatin1String("CADASTRO DE TIPO"))
        return QStringLiteral("C7");
    if (titulo == QStringLiteral("CADASTRO DE HISTÓRICOS"))
        return QStringLiteral("C8");
    return QString();
}

std::optional<QStringList> ListasConta::itens(const QString& tabela)
{
    if (!tabelaValida(tabela))
        return std::nullopt;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT COALESCE(A1, '') AS N FROM %1 ORDER BY N COLLATE %2")
                                 .arg(Banco::identificador(tabela), QLatin1String(Banco::Colacao)));
    if (!q.isActive())
        return std::nullopt;
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

ListasConta::Resultado ListasConta::inclui(const QString& tabela, const QString& item)
{
    const QString texto = item.trimmed();
    if (!tabelaValida(tabela) || texto.isEmpty())
        return Resultado::Falhou;
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    const std::optional<qint64> linha = linhaDoItem(tabela, texto);
    if (!linha)
        return Resultado::Falhou;
    if (*linha != 0)
        return Resultado::JaExiste;
    if (!Banco::insere(tabela, {{QStringLiteral("A1"), texto}}) || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feita;
}

ListasConta::Resultado ListasConta::apaga(const QString& tabela, const QString& item)
{
    const QString texto = item.trimmed();
    if (!tabelaValida(tabela) || texto.isEmpty())
        return Resultado::Falhou;
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    const std::optional<qint64> linha = linhaDoItem(tabela, texto);
    if (!linha)
        return Resultado::Falhou;
    if (*linha == 0)
        return Resultado::NaoExiste;
    if (!Banco::exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Banco::identificador(tabela)), {*linha}) ||
        !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feita;
}

} // namespace tavra
