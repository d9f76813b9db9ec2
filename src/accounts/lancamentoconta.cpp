#include "lancamentoconta.h"

#include "movimentodia.h"

#include "common/banco.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

Resultado LancamentoConta::grava(TituloConta& conta, const QString& numeroProposto)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    if (!numeroProposto.isEmpty()) {
        const std::optional<bool> ocupado =
            Banco::existe(QStringLiteral("SELECT 1 FROM CONTAS WHERE CODIGO = ?"), {numeroProposto});
        if (!ocupado)
            return Resultado::Falhou;
        if (*ocupado)
            return Resultado::Ocupado;
    }
    TituloConta nova = conta;
    if (!TituloConta::insere(nova))
        return Resultado::Falhou;
    // The line of DT carries nothing of the account; it only counts the recordings. Losing it must not
    // lose the account.
    if (!Banco::insere(QStringLiteral("DT"), {{QStringLiteral("DT"), QString()}}))
        qWarning("accounts: the line counting the recordings was not written");
    if (!t.confirma())
        return Resultado::Falhou;
    conta.codigo = nova.codigo;
    return Resultado::Feito;
}

std::optional<LancamentoConta::Repeticao> LancamentoConta::repeteUltima()
{
    // The highest six-digit number, read from the end of the number index.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CONTAS WHERE CODIGO GLOB ? ORDER BY CODIGO DESC LIMIT 1"),
                             {QStringLiteral("[0-9][0-9][0-9][0-9][0-9][0-9]")});
    if (!q.isActive())
        return std::nullopt;
    Repeticao r;
    if (q.next())
        r.ultima = TituloConta::daLinha(q.record());
    else if (q.lastError().isValid())
        return std::nullopt;
    q.finish();
    const std::optional<QString> proximo = TituloConta::proximoCodigo();
    if (!proximo)
        return std::nullopt;
    r.proximoCodigo = *proximo;
    return r;
}

} // namespace tavra
