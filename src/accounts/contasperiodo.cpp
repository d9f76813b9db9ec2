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
    return Money::parseExato(t);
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

namespace {

// How many distinct states and kinds the accounts may hold before the listing stops looking them up and
// compares every account of the period instead (a store whose kinds were typed by hand, one text each).
constexpr int PassosPares = 64;

// The state and kind texts stored in the accounts that may read as `estado` and `operacao`, letter case and
// blanks aside: normally just the "F" or "A" and the "Receber" or "Pagar" the program writes, more where
// accounts came from elsewhere. Found by stepping along the index of state and kind, a few seeks whatever
// the number of accounts; no value when they cannot be read or there are too many to step through.
std::optional<std::pair<QVariantList, QVariantList>> textosGravados(const QString& operacao, const QString& estado)
{
    const auto parece = [](const QVariant& v, const QString& texto) {
        return Banco::texto(v).trimmed().compare(texto.trimmed(), Qt::CaseInsensitive) == 0;
    };
    QVariantList estados;
    QVariantList operacoes;
    int passos = 0;
    QVariant bx = Banco::valor(QStringLiteral("SELECT MIN(BX) FROM CONTAS INDEXED BY ix_CONTAS_BX_D1_D3_D5"));
    while (bx.isValid() && !bx.isNull()) {
        if (parece(bx, estado)) {
            QVariant d1 = Banco::valor(
                QStringLiteral("SELECT MIN(D1) FROM CONTAS INDEXED BY ix_CONTAS_BX_D1_D3_D5 WHERE BX = ?"), {bx});
            while (d1.isValid() && !d1.isNull()) {
                if (parece(d1, operacao) && !operacoes.contains(d1))
                    operacoes << d1;
                if (++passos > PassosPares)
                    return std::nullopt;
                d1 = Banco::valor(QStringLiteral("SELECT MIN(D1) FROM CONTAS INDEXED BY ix_CONTAS_BX_D1_D3_D5 "
                                                 "WHERE BX = ? AND D1 > ?"),
                                  {bx, d1});
            }
            if (!d1.isValid())
                return std::nullopt;
            estados << bx;
        }
        if (++passos > PassosPares)
            return std::nullopt;
        bx = Banco::valor(QStringLiteral("SELECT MIN(BX) FROM CONTAS INDEXED BY ix_CONTAS_BX_D1_D3_D5 WHERE BX > ?"),
                          {bx});
    }
    if (!bx.isValid())
        return std::nullopt;
    return std::make_pair(estados, operacoes);
}

QString marcas(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

} // namespace

ContasPeriodo::Consulta ContasPeriodo::consultaListagem(const Listagem& l, const QVariantList& constantes)
{
    const bool baixadas = l.estado == TituloConta::Baixada;
    const QString data = Banco::identificador(l.colunaData);
    const bool porVencimento = l.colunaData.compare(QLatin1String("D3"), Qt::CaseInsensitive) == 0;
    Consulta c;
    c.valores = constantes;
    // The state and kind of the stored texts narrow the accounts read: by due date the index of state, kind
    // and due date holds the listing in its order, and only the accounts listed are read; by another date
    // that date's index is read and state and kind are only compared. Without them every account of the
    // period is read and compared.
    QString onde;
    QString indice;
    const auto textos = textosGravados(l.operacao, l.estado);
    if (textos) {
        const QString mais = porVencimento ? QString() : QStringLiteral("+");
        onde = QStringLiteral("%1BX IN (%2) AND %1D1 IN (%3) AND ")
                   .arg(mais, marcas(textos->first.size()), marcas(textos->second.size()));
        c.valores << textos->first << textos->second;
        indice =
            porVencimento ? QStringLiteral(" INDEXED BY ix_CONTAS_BX_D1_D3_CODIGO_D4_D5_D6_D7_D9_PG_VP") : QString();
    }
    // The kind is compared without letter case or surrounding blanks, as the store's texts are; an account
    // whose day or value is no day or amount is not listed. The phone column of a sale's account holds the
    // sale's tag, the same as its group: that is no phone, and no listing shows it as one.
    c.sql = QStringLiteral("SELECT %1, D3, D4, D5, D6, D7, D8, D9, "
                           "CASE WHEN COALESCE(GRUPO, '') <> '' AND D10 = GRUPO THEN NULL ELSE D10 END, "
                           "NOME, %2, %3, %4%6 FROM CONTAS%7 "
                           "WHERE %8%5 >= ? AND %5 < ? AND date(%5) IS NOT NULL "
                           "AND lower(trim(D1)) = ? AND upper(trim(BX)) = ? "
                           "AND typeof(D5) IN ('integer', 'real', 'null')")
                .arg(l.pagamentoNaData ? QStringLiteral("PG") : QStringLiteral("D2"),
                     baixadas ? QStringLiteral("PG") : QStringLiteral("NULL"),
                     baixadas ? QStringLiteral("VP") : QStringLiteral("NULL"),
                     baixadas ? QStringLiteral("DVP") : QStringLiteral("NULL"), data,
                     QStringLiteral(", ?").repeated(constantes.size()), indice, onde);
    c.valores << iso(l.de) << iso(l.ate.addDays(1)) << l.operacao.toLower() << l.estado.toUpper();
    if (baixadas)
        c.sql += QStringLiteral(" AND typeof(VP) IN ('integer', 'real', 'null')");
    if (l.cliente) {
        c.sql += QStringLiteral(" AND %1 = ?").arg(Banco::dobraSql(QStringLiteral("trim(D9)")));
        c.valores << Banco::dobra(l.cliente->trimmed());
    }
    // By payment day the index of payment day, due date and number gives the rows in the listing's own order,
    // with nothing to sort (a tie of payment day and due date stays in number order, as by due date alone).
    const bool porPagamento = l.colunaData.compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0;
    c.sql += porPagamento ? QStringLiteral(" ORDER BY PG, D3, CODIGO") : QStringLiteral(" ORDER BY D3, CODIGO");
    return c;
}

} // namespace tavra
