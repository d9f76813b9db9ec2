#include "accounts/contasperiodo.h"

#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// A stored day (ISO, perhaps with a time of day) that can be read as a date.
bool diaLegivel(const QVariant& v)
{
    return QDate::fromString(Banco::texto(v).left(10), Qt::ISODate).isValid();
}

// A stored amount that can be read: a whole number of ten-thousandths, a plain number, nothing (zero) or a
// text that is an amount.
std::optional<Money> valorLegivel(const QVariant& v)
{
    if (v.isNull() || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int ||
        v.typeId() == QMetaType::Double)
        return Money::fromDb(v);
    const QString t = Banco::texto(v).trimmed();
    if (t.isEmpty())
        return Money();
    bool inteiro = false;
    const qint64 n = t.toLongLong(&inteiro);
    if (inteiro)
        return Money::fromRaw(n);
    return Money::parse(t);
}

QString chave(const QString& nome)
{
    return Banco::dobra(nome.trimmed());
}

} // namespace

std::optional<QList<ContasPeriodo::Baixada>> ContasPeriodo::baixadasComVencimento(const QDate& dia)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT D1, BX, D4, D5, D6, D3 FROM CONTAS WHERE D3 >= ? AND D3 < ? "
                                            "ORDER BY CODIGO"),
                             {iso(dia), iso(dia.addDays(1))});
    if (!q.isActive())
        return std::nullopt;
    QList<Baixada> r;
    while (q.next()) {
        const std::optional<Money> valor = valorLegivel(q.value(3));
        if (!valor || !diaLegivel(q.value(5)) || chave(Banco::texto(q.value(1))) != chave(TituloConta::Baixada))
            continue;
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(2)), Banco::texto(q.value(4)), *valor});
    }
    return r;
}

std::optional<QList<ContasPeriodo::Emitida>> ContasPeriodo::emitidas(const QDate& de, const QDate& ate)
{
    QSqlQuery p = Banco::sql(QStringLiteral("SELECT D5, D7, D8, D2 FROM CONTAS WHERE D2 >= ? AND D2 < ?"),
                             {iso(de), iso(ate.addDays(1))});
    if (!p.isActive())
        return std::nullopt;
    QList<Emitida> r;
    while (p.next()) {
        const std::optional<Money> valor = valorLegivel(p.value(0));
        if (!valor || !diaLegivel(p.value(3)))
            continue;
        r.append({*valor, Banco::texto(p.value(1)),
                  p.value(2).isNull() ? std::nullopt : std::optional<QString>(Banco::texto(p.value(2)))});
    }
    return r;
}

bool ContasPeriodo::listagem(const Listagem& l, const std::function<bool(const Listada&)>& cada)
{
    const bool baixadas = l.estado == TituloConta::Baixada;
    const QString data = Banco::identificador(l.colunaData);
    // The kind is compared without letter case or surrounding blanks, as the store's texts are; an account
    // whose day or value is no day or amount is not listed. The phone column of a sale's account holds the
    // sale's tag, the same as its group: that is no phone, and no listing shows it as one.
    QString sql = QStringLiteral("SELECT %1, D3, D4, D5, D6, D7, D8, D9, "
                                 "CASE WHEN COALESCE(GRUPO, '') <> '' AND D10 = GRUPO THEN NULL ELSE D10 END, "
                                 "NOME, %2, %3, %4 FROM CONTAS "
                                 "WHERE %5 >= ? AND %5 < ? AND date(%5) IS NOT NULL "
                                 "AND lower(trim(D1)) = ? AND upper(trim(BX)) = ? "
                                 "AND typeof(D5) IN ('integer', 'real', 'null')")
                      .arg(l.pagamentoNaData ? QStringLiteral("PG") : QStringLiteral("D2"),
                           baixadas ? QStringLiteral("PG") : QStringLiteral("NULL"),
                           baixadas ? QStringLiteral("VP") : QStringLiteral("NULL"),
                           baixadas ? QStringLiteral("DVP") : QStringLiteral("NULL"), data);
    QVariantList valores{iso(l.de), iso(l.ate.addDays(1)), l.operacao.toLower(), l.estado.toUpper()};
    if (baixadas)
        sql += QStringLiteral(" AND typeof(VP) IN ('integer', 'real', 'null')");
    if (l.cliente) {
        sql += QStringLiteral(" AND %1 = ?").arg(Banco::dobraSql(QStringLiteral("trim(D9)")));
        valores << Banco::dobra(l.cliente->trimmed());
    }
    sql += QStringLiteral(" ORDER BY D3, CODIGO");
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return false;
    Listada c;
    while (q.next()) {
        c.data = q.value(0);
        c.vencimento = q.value(1);
        c.documento = q.value(2);
        c.valor = q.value(3);
        c.historico = q.value(4);
        c.tipo = q.value(5);
        c.vendedor = q.value(6);
        c.pessoa = q.value(7);
        c.telefone = q.value(8);
        c.nome = q.value(9);
        c.pg = q.value(10);
        c.vp = q.value(11);
        c.dvp = q.value(12);
        if (!cada(c))
            return false;
    }
    return true;
}

} // namespace tavra
