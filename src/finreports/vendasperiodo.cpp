#include "finreports/vendasperiodo.h"

#include "common/banco.h"
#include "sales/vendagravada.h"

#include <QHash>
#include <QSqlQuery>

namespace tavra {

namespace {

// The commission rate of the staff register: a plain number of percent (a whole number is whole percent).
Percentual taxaDe(const QVariant& v)
{
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Percentual::fromRaw(v.toLongLong() * Money::Escala);
    if (v.typeId() == QMetaType::Double)
        return Percentual::fromDb(v);
    return Percentual::parse(Banco::texto(v)).value_or(Percentual());
}

// A running total as the store keeps it: rounded to whole centavos after every sale added.
void soma(Money& total, Money valor)
{
    total = (total + valor).roundedToCentavos();
}

} // namespace

std::optional<VendasPeriodo> VendasPeriodo::busca(const QDate& de, const QDate& ate)
{
    const std::optional<QList<VendaPesquisada>> vendas = GravaVenda::pesquisa(de, ate);
    if (!vendas)
        return std::nullopt;
    VendasPeriodo r;
    QSqlQuery formas =
        Banco::sql(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE %1").arg(QLatin1String(Banco::Colacao)));
    if (!formas.isActive())
        return std::nullopt;
    QHash<QString, Money> porForma;
    QHash<QString, Money> porVendedor;
    for (const VendaPesquisada& v : *vendas) {
        soma(porForma[chaveNome(v.pagamento)], v.valor);
        soma(porVendedor[chaveNome(v.vendedor)], v.valor);
    }
    while (formas.next()) {
        const QString forma = Banco::texto(formas.value(0));
        r.formas.append({forma, porForma.value(chaveNome(forma))});
    }
    QSqlQuery equipe = Banco::sql(
        QStringLiteral("SELECT X2, X9 FROM SALA ORDER BY X2 COLLATE %1, X1").arg(QLatin1String(Banco::Colacao)));
    if (!equipe.isActive())
        return std::nullopt;
    while (equipe.next()) {
        const QString nome = Banco::texto(equipe.value(0));
        const Percentual taxa = taxaDe(equipe.value(1));
        const Money total = porVendedor.value(chaveNome(nome));
        r.vendedores.append(
            {nome, total, Money::fromRaw(taxa.raw()).toPlainString(), taxa.de(total).roundedToCentavos()});
    }
    return r;
}

bool VendasPeriodo::preencheRelatorio(const QList<QStringList>& linhas, const QString& inicio, const QString& fim)
{
    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM TMP2")))
        return false;
    for (const QStringList& l : linhas) {
        const auto celula = [&l](int i) { return i < l.size() ? l.at(i) : QString(); };
        if (!Banco::insere(QStringLiteral("TMP2"), {{QStringLiteral("A1"), celula(0)},
                                                    {QStringLiteral("A2"), celula(1)},
                                                    {QStringLiteral("A3"), celula(2)},
                                                    {QStringLiteral("A4"), celula(3)},
                                                    {QStringLiteral("DI"), inicio},
                                                    {QStringLiteral("DF"), fim}}))
            return false;
    }
    return t.confirma();
}

QString chaveNome(const QString& nome)
{
    return Banco::dobra(nome.trimmed());
}

} // namespace tavra
