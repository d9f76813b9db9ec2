#include "movimentodia.h"

#include "common/banco.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

namespace {

// The day of a stored date, or an invalid date when the column holds no readable day.
QDate diaLido(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString s = v.toString();
    // A day alone, or a day followed by a time ("2024-03-15 00:00:00").
    if (s.size() > 10 && s.at(10) != QLatin1Char(' ') && s.at(10) != QLatin1Char('T'))
        return {};
    return QDate::fromString(s.left(10), Qt::ISODate);
}

// The value of a stored amount, or none when the column holds no readable amount.
std::optional<Money> valorLido(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return Money::fromDb(v);
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    bool inteiro = false;
    const qint64 n = s.toLongLong(&inteiro);
    if (inteiro)
        return Money::fromRaw(n);
    return Money::parseExato(s);
}

} // namespace

std::optional<MovimentoDia> MovimentoDia::doDia(const QDate& dia)
{
    if (!dia.isValid())
        return MovimentoDia{};
    // The day's stretch of the D2 index (never the state's, which holds half the table); a stored day with
    // a time after it still falls inside.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CONTAS WHERE D2 >= ? AND D2 < ? AND +BX = ? "
                                            "AND +D1 IN (?, ?) ORDER BY CODIGO"),
                             {dia.toString(Qt::ISODate), dia.addDays(1).toString(Qt::ISODate), TituloConta::Baixada,
                              TituloConta::Receber, TituloConta::Pagar});
    if (!q.isActive())
        return std::nullopt;
    MovimentoDia m;
    while (q.next()) {
        const QSqlRecord r = q.record();
        if (diaLido(r.value(QStringLiteral("D2"))) != dia)
            continue;
        const std::optional<Money> valor = valorLido(r.value(QStringLiteral("D5")));
        if (!valor)
            continue;
        Linha l{TituloConta::daLinha(r), Banco::assinaturaDaLinha(r)};
        l.conta.valor = *valor;
        (l.conta.operacao == TituloConta::Receber ? m.creditos : m.debitos).append(l);
    }
    if (q.lastError().isValid())
        return std::nullopt;
    return m;
}

Money MovimentoDia::somaArredondada(const QList<Linha>& linhas)
{
    Money total;
    for (const Linha& l : linhas)
        total = (total + l.conta.valor).roundedToCentavos();
    return total;
}

Money MovimentoDia::somaExata(const QList<Linha>& linhas)
{
    Money total;
    for (const Linha& l : linhas)
        total += l.conta.valor;
    return total;
}

QString MovimentoDia::textoValor(Money v)
{
    const QString s = v.roundedToCentavos().toString();
    if (s.startsWith(QLatin1String("0,")))
        return s.mid(1);
    if (s.startsWith(QLatin1String("-0,")))
        return QLatin1Char('-') + s.mid(2);
    return s;
}

QString MovimentoDia::textoSimples(Money v)
{
    const bool negativo = v.raw() < 0;
    const qint64 abs = negativo ? -v.raw() : v.raw();
    QString s = QString::number(abs / Money::Escala);
    QString decimais = QStringLiteral("%1").arg(abs % Money::Escala, 4, 10, QLatin1Char('0'));
    while (decimais.endsWith(QLatin1Char('0')))
        decimais.chop(1);
    if (!decimais.isEmpty())
        s += QLatin1Char(',') + decimais;
    return negativo ? QLatin1Char('-') + s : s;
}

} // namespace tavra
