#include "pesquisacontas.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QCollatorSortKey>
#include <QSqlQuery>
#include <algorithm>

namespace tavra {

namespace {

QString limiteInferior(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("0000-01-01");
}

QString limiteSuperior(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("9999-12-31");
}

// The columns the lists show, read by position: a list of tens of thousands of accounts is read at once.
const QString Colunas = QStringLiteral("CODIGO, D1, D3, D4, D5, D6, D7, D9, BX, PG, VP");

std::optional<QList<Conta>> le(const QString& onde, const QVariantList& valores)
{
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM CONTAS WHERE %2").arg(Colunas, onde)))
        return std::nullopt;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    QList<Conta> r;
    while (q.next()) {
        Conta c;
        c.codigo = Banco::texto(q.value(0));
        c.d1 = Banco::texto(q.value(1));
        c.d3 = dataArmazenada(q.value(2));
        c.d4 = Banco::texto(q.value(3));
        c.d5 = Money::fromDb(q.value(4));
        c.d6 = Banco::texto(q.value(5));
        c.d7 = Banco::texto(q.value(6));
        c.d9 = Banco::texto(q.value(7));
        c.bx = Banco::texto(q.value(8));
        c.pg = dataArmazenada(q.value(9));
        if (!q.value(10).isNull())
            c.vp = Money::fromDb(q.value(10));
        r.append(std::move(c));
    }
    return r;
}

// The rows come by due date and number; an order by a text puts them in the store's alphabetical order
// (case aside) keeping that order among equals. One sort key per row, not a collation call per comparison.
void ordena(QList<Conta>& contas, PesquisaContas::Ordem ordem)
{
    using O = PesquisaContas::Ordem;
    if (ordem == O::Vencimento)
        return;
    if (ordem == O::Valor) {
        std::stable_sort(contas.begin(), contas.end(), [](const Conta& a, const Conta& b) { return a.d5 < b.d5; });
        return;
    }
    auto texto = [ordem](const Conta& c) -> const QString& {
        switch (ordem) {
        case O::Documento:
            return c.d4;
        case O::Tipo:
            return c.d7;
        case O::Cliente:
            return c.d9;
        default:
            return c.d6;
        }
    };
    std::vector<std::pair<QCollatorSortKey, qsizetype>> chaves;
    chaves.reserve(size_t(contas.size()));
    for (qsizetype i = 0; i < contas.size(); ++i)
        chaves.emplace_back(Banco::chaveOrdem(texto(contas.at(i))), i);
    std::stable_sort(chaves.begin(), chaves.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    QList<Conta> r;
    r.reserve(contas.size());
    for (const auto& c : chaves)
        r.append(std::move(contas[c.second]));
    contas = std::move(r);
}

} // namespace

const QStringList& PesquisaContas::legendasOrdem()
{
    static const QStringList l{QStringLiteral("VENCIMENTO"), QStringLiteral("Nº DOC"),  QStringLiteral("VALOR"),
                               QStringLiteral("TIPO"),       QStringLiteral("CLIENTE"), QStringLiteral("HISTÓRICO")};
    return l;
}

std::optional<PesquisaContas::Ordem> PesquisaContas::ordemDe(const QString& legenda)
{
    const qsizetype i = legendasOrdem().indexOf(legenda);
    if (i < 0)
        return std::nullopt;
    return Ordem(i);
}

QString PesquisaContas::operacaoDe(const QString& titulo)
{
    if (titulo == QLatin1String("CONTAS A PAGAR") || titulo == QLatin1String("CONTAS PAGAS"))
        return Conta::Pagar;
    if (titulo == QLatin1String("CONTAS A RECEBER") || titulo == QLatin1String("CONTAS RECEBIDAS"))
        return Conta::Receber;
    return QString();
}

std::optional<QList<Conta>> PesquisaContas::abertas(const QString& operacao, const QDate& de, const QDate& ate,
                                                    Ordem ordem)
{
    auto r = le(QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ? "
                               "ORDER BY D3, CODIGO"),
                {Conta::Aberta, operacao, limiteInferior(de), limiteSuperior(ate)});
    if (r)
        ordena(*r, ordem);
    return r;
}

std::optional<QList<Conta>> PesquisaContas::abertasDoDocumento(const QString& documento)
{
    return le(QStringLiteral("D4 = ? AND +BX = ? ORDER BY D3, CODIGO"), {documento, Conta::Aberta});
}

std::optional<QList<Conta>> PesquisaContas::baixadas(const QString& operacao, const QDate& de, const QDate& ate,
                                                     Ordem ordem, const QString& cliente)
{
    std::optional<QList<Conta>> r;
    if (cliente.trimmed().isEmpty())
        r = le(QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ? "
                              "ORDER BY D3, CODIGO"),
               {Conta::Baixada, operacao, limiteInferior(de), limiteSuperior(ate)});
    else
        // The customer's stretch of the folded-name index, not every settled account of the period.
        r = le(QStringLiteral("D9_DOBRA = ? AND +BX = ? AND +D1 = ? AND D3 >= ? "
                              "AND D3 <= ? ORDER BY D3, CODIGO"),
               {Banco::dobra(cliente.trimmed()), Conta::Baixada, operacao, limiteInferior(de), limiteSuperior(ate)});
    if (r)
        ordena(*r, ordem);
    return r;
}

std::optional<QList<Conta>> PesquisaContas::doCliente(const QString& cliente, const QDate& de, const QDate& ate)
{
    return le(QStringLiteral("D9_DOBRA = ? AND D3 >= ? AND D3 <= ? ORDER BY D3, CODIGO"),
              {Banco::dobra(cliente.trimmed()), limiteInferior(de), limiteSuperior(ate)});
}

std::optional<int> PesquisaContas::apagaPeriodo(const QString& operacao, const QString& bx, const QDate& de,
                                                const QDate& ate)
{
    if (!de.isValid() || !ate.isValid())
        return std::nullopt;
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    QSqlQuery q = Banco::sql(QStringLiteral("DELETE FROM CONTAS WHERE BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ?"),
                             {bx, operacao, de.toString(Qt::ISODate), ate.toString(Qt::ISODate)});
    if (!q.isActive())
        return std::nullopt;
    const int n = q.numRowsAffected();
    q.finish();
    if (!t.confirma())
        return std::nullopt;
    return n;
}

} // namespace tavra
