#include "telefoneagenda.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

QString colunasAgenda()
{
    QStringList r{QStringLiteral("ID")};
    for (int i = 1; i <= 16; ++i)
        r << QStringLiteral("A%1").arg(i);
    return r.join(QLatin1String(", "));
}

TelefoneAgenda::ContatoAgenda le(const QSqlQuery& q)
{
    TelefoneAgenda::ContatoAgenda c;
    c.id = Banco::texto(q.value(0));
    for (int i = 1; i <= 16; ++i)
        c.campos << Banco::texto(q.value(i));
    return c;
}

} // namespace

std::optional<QString> TelefoneAgenda::proximoNumero()
{
    return Banco::proximoCodigo(QStringLiteral("TELEFONE"), QStringLiteral("ID"), 6);
}

std::optional<TelefoneAgenda::ContatoAgenda> TelefoneAgenda::carrega(const QString& id)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM TELEFONE WHERE ID = ? LIMIT 1").arg(colunasAgenda()), {id});
    if (!q.next())
        return std::nullopt;
    return le(q);
}

std::optional<QString> TelefoneAgenda::grava(const ContatoAgenda& contato, bool novo)
{
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    QString id = contato.id;
    if (novo) {
        const auto proximo = proximoNumero();
        if (!proximo)
            return std::nullopt;
        id = *proximo;
    }
    if (id.isEmpty())
        return std::nullopt;
    QVariantList dados;
    for (int i = 0; i < 16; ++i)
        dados << contato.campos.value(i, QString());
    const bool existe = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM TELEFONE WHERE ID = ?"), {id}).toInt() > 0;
    bool ok;
    if (existe) {
        QStringList sets;
        for (int i = 1; i <= 16; ++i)
            sets << QStringLiteral("A%1 = ?").arg(i);
        ok = Banco::exec(QStringLiteral("UPDATE TELEFONE SET %1 WHERE ID = ?").arg(sets.join(QLatin1String(", "))), dados + QVariantList{id});
    } else {
        ok = Banco::exec(QStringLiteral("INSERT INTO TELEFONE (%1) VALUES (?%2)").arg(colunasAgenda(), QStringLiteral(", ?").repeated(16)),
                         QVariantList{id} + dados);
    }
    if (!ok || !t.confirma())
        return std::nullopt;
    return id;
}

bool TelefoneAgenda::apaga(const QString& id)
{
    return Banco::exec(QStringLiteral("DELETE FROM TELEFONE WHERE ID = ?"), {id});
}

QList<TelefoneAgenda::ContatoAgenda> TelefoneAgenda::busca(Busca coluna, const QString& texto)
{
    const QString c = coluna == Busca::Nome ? QStringLiteral("A1") : coluna == Busca::Apelido ? QStringLiteral("A2") : QStringLiteral("A5");
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM TELEFONE WHERE dobra(%2) LIKE ? ESCAPE '\\' ORDER BY %2 COLLATE PTBR, ID")
                                 .arg(colunasAgenda(), c),
                             {Banco::padraoPrefixo(texto)});
    QList<ContatoAgenda> r;
    while (q.next())
        r.append(le(q));
    return r;
}

} // namespace tavra
