#include "finreports/fechamentocaixa.h"

#include "finreports/vendasperiodo.h"

#include "accounts/conta.h"
#include "common/banco.h"
#include "common/dadosloja.h"
#include "sales/vendagravada.h"

#include <QHash>
#include <QSqlQuery>

namespace tavra {

namespace {

const QString Tracos = QStringLiteral("  ") + QString(53, QLatin1Char('-'));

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

// The names of a list as read, each once (letter case aside), in the order read.
std::optional<QStringList> nomes(const QString& sql)
{
    QSqlQuery q = Banco::sql(sql);
    if (!q.isActive())
        return std::nullopt;
    QStringList r;
    QStringList vistos;
    while (q.next()) {
        const QString nome = Banco::texto(q.value(0));
        if (vistos.contains(chaveNome(nome)))
            continue;
        vistos.append(chaveNome(nome));
        r.append(nome);
    }
    return r;
}

} // namespace

QString FechamentoCaixa::valorLinha(Money valor)
{
    QString s = valor.toString();
    if (s.startsWith(QLatin1String("0,")))
        return s.mid(1);
    if (s.startsWith(QLatin1String("-0,")))
        return QLatin1Char('-') + s.mid(2);
    return s;
}

std::optional<FechamentoCaixa> FechamentoCaixa::calcula(const QDate& dia, const QDate& fim)
{
    FechamentoCaixa f;
    f.dia = dia;
    const std::optional<DadosLoja> loja = DadosLoja::le();
    if (!loja)
        return std::nullopt;
    if (Banco::existe(QStringLiteral("SELECT 1 FROM EMPE")).value_or(false))
        f.loja = loja->nome;

    // Money settled on accounts due on the day: received ones are the entries, paid ones the exits.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT D1, BX, D4, D5, D6, D3 FROM CONTAS WHERE D3 >= ? AND D3 < ? "
                                            "ORDER BY CODIGO"),
                             {dia.toString(Qt::ISODate), dia.addDays(1).toString(Qt::ISODate)});
    if (!q.isActive())
        return std::nullopt;
    while (q.next()) {
        const std::optional<Money> valor = valorLegivel(q.value(3));
        if (!valor || !diaLegivel(q.value(5)) || chaveNome(Banco::texto(q.value(1))) != chaveNome(Conta::Baixada))
            continue;
        const QString operacao = chaveNome(Banco::texto(q.value(0)));
        if (operacao == chaveNome(Conta::Receber)) {
            f.entradas.append({Banco::texto(q.value(2)), *valor});
            f.totalEntradas += *valor;
        } else if (operacao == chaveNome(Conta::Pagar)) {
            f.saidas.append({Banco::texto(q.value(4)), *valor});
            f.totalSaidas += *valor;
        }
    }

    const std::optional<QList<VendaPesquisada>> vendas = GravaVenda::pesquisa(dia, dia);
    if (!vendas)
        return std::nullopt;
    for (const VendaPesquisada& v : *vendas)
        f.vendasDia = (f.vendasDia + v.valor).roundedToCentavos();

    // What the accounts issued in the period come to per type (the payment form of a sale's accounts) and
    // per salesperson (a sale's accounts carry who sold).
    QHash<QString, Money> porForma;
    QHash<QString, Money> porVendedor;
    if (fim >= dia) {
        QSqlQuery p = Banco::sql(QStringLiteral("SELECT D5, D7, D8, D2 FROM CONTAS WHERE D2 >= ? AND D2 < ?"),
                                 {dia.toString(Qt::ISODate), fim.addDays(1).toString(Qt::ISODate)});
        if (!p.isActive())
            return std::nullopt;
        while (p.next()) {
            const std::optional<Money> valor = valorLegivel(p.value(0));
            if (!valor || !diaLegivel(p.value(3)))
                continue;
            porForma[chaveNome(Banco::texto(p.value(1)))] += *valor;
            if (!p.value(2).isNull())
                porVendedor[chaveNome(Banco::texto(p.value(2)))] += *valor;
        }
    }
    const std::optional<QStringList> formas =
        nomes(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE %1").arg(QLatin1String(Banco::Colacao)));
    const std::optional<QStringList> vendedores =
        nomes(QStringLiteral("SELECT X2 FROM SALA ORDER BY X2 COLLATE %1, X1").arg(QLatin1String(Banco::Colacao)));
    if (!formas || !vendedores)
        return std::nullopt;
    for (const QString& forma : *formas)
        f.formas.append({forma, porForma.value(chaveNome(forma))});
    for (const QString& nome : *vendedores)
        f.vendedores.append({nome, porVendedor.value(chaveNome(nome))});
    return f;
}

QStringList FechamentoCaixa::linhasTexto() const
{
    QStringList r{QStringLiteral(" "), Tracos};
    if (loja)
        r << QStringLiteral("  ") + *loja;
    r << QStringLiteral(" FECHAMENTO DE MOVIMENTO - DATA: ") + dia.toString(QStringLiteral("dd/MM/yyyy")) << Tracos
      << QStringLiteral(" ENTRADAS");
    for (const Linha& l : entradas)
        r << QStringLiteral("  ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << Tracos << QStringLiteral(" SAIDAS");
    for (const Linha& l : saidas)
        r << QStringLiteral("  ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << Tracos << QStringLiteral(" TOTAL DE ENTRADAS R$. ") + totalEntradas.toString()
      << QStringLiteral(" TOTAL DE SAIDAS   R$. ") + totalSaidas.toString()
      << QStringLiteral("             SALDO R$.") + saldo().toString() << QString()
      << QStringLiteral(" VENDAS DO DIA R$.") + vendasDia.toString() << QString() << QString() << Tracos
      << QStringLiteral(" VENDAS POR FORMA DE PAGAMENTO");
    for (const Linha& l : formas)
        r << QStringLiteral(" >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    r << Tracos << QStringLiteral(" VENDAS POR VENDEDOR");
    for (const Linha& l : vendedores)
        r << QStringLiteral(" >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    for (int i = 0; i < 10; ++i)
        r << QString();
    return r;
}

QStringList FechamentoCaixa::linhasGrafico() const
{
    const QString dois = QStringLiteral("  ");
    QStringList r{dois, QStringLiteral(" ")};
    if (loja)
        r << QStringLiteral(" ") + *loja;
    r << QStringLiteral(" FECHAMENTO DE MOVIMENTO - DATA: ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral(" ENTRADAS");
    for (const Linha& l : entradas)
        r << QStringLiteral(" ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << QStringLiteral(" ") << QStringLiteral("  SAIDAS");
    for (const Linha& l : saidas)
        r << QStringLiteral(" ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << QStringLiteral(" TOTAL DE ENTRADAS R$. ") + totalEntradas.toString()
      << QStringLiteral(" TOTAL DE SAIDAS   R$. ") + totalSaidas.toString()
      << QStringLiteral(" SALDO R$............. ") + saldo().toString() << dois
      << QStringLiteral(" VENDAS DO DIA R$.") + vendasDia.toString() << dois << dois
      << QStringLiteral(" VENDAS POR FORMA DE PAGAMENTO");
    for (const Linha& l : formas)
        r << QStringLiteral("  >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    r << dois << QStringLiteral(" VENDAS POR VENDEDOR");
    for (const Linha& l : vendedores)
        r << QStringLiteral("  >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    r << dois << dois;
    return r;
}

} // namespace tavra
