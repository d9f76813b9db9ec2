#include "sales/itensvenda.h"

#include "common/banco.h"
#include "common/tamanhos.h"

#include <QSqlQuery>
#include <QStringList>
#include <functional>

namespace tavra {

namespace {

const QString TabelaItens = QStringLiteral("VENDA");

// Everything of an item row an exchange may change, for its fingerprint.
QString colunasItem()
{
    QStringList c{QStringLiteral("CODIGO"), QStringLiteral("QTDA"), QStringLiteral("V1"),        QStringLiteral("V2"),
                  QStringLiteral("V3"),     QStringLiteral("V4"),   QStringLiteral("REFERENCIA")};
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c << QStringLiteral("X%1").arg(n);
    return c.join(QLatin1Char(','));
}

// The item row as its fingerprint reads it, while it is still a row of its sale.
Banco::Leitura leituraItem(qint64 linha, const QString& venda)
{
    return {{QStringLiteral("SELECT %1 FROM VENDA WHERE rowid = ? AND CODIGO = ?").arg(colunasItem()), {linha, venda}}};
}

// Runs `altera` on the item row inside one transaction, when the row is still as it was read. A row gone
// from its sale was taken back, or its sale reversed, on another screen: it is no longer there to change.
Resultado grava(const ItemVendido& item, const std::function<bool(const Transacao&)>& altera)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    const Resultado r = Banco::intacto(leituraItem(item.linha, item.venda), item.assinatura);
    if (r != Resultado::Feito)
        return r == Resultado::ExcluidoEmOutraTela ? Resultado::NaoEncontrado : r;
    if (!altera(t) || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feito;
}

} // namespace

std::optional<QList<ItemVendido>> ItensVenda::itens(const QString& venda)
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT rowid, QTDA, V1, V2, V3, V4 FROM VENDA WHERE CODIGO = ? ORDER BY rowid"), {venda});
    if (!q.isActive())
        return std::nullopt;
    QList<ItemVendido> r;
    while (q.next()) {
        ItemVendido i;
        i.linha = q.value(0).toLongLong();
        i.venda = venda;
        i.quantidade = q.value(1).toDouble();
        i.produto = Banco::texto(q.value(2));
        i.tamanho = Banco::texto(q.value(3));
        i.unitario = Money::fromDb(q.value(4));
        i.total = Money::fromDb(q.value(5));
        r.append(i);
    }
    for (ItemVendido& i : r) {
        const std::optional<QByteArray> a = Banco::assinatura(leituraItem(i.linha, venda));
        if (!a)
            return std::nullopt;
        i.assinatura = *a;
    }
    return r;
}

Resultado ItensVenda::remove(const ItemVendido& item)
{
    return grava(item, [&item](const Transacao&) {
        const std::optional<int> apagadas = Banco::apaga(TabelaItens, {{QStringLiteral("rowid"), item.linha}});
        return apagadas && *apagadas == 1;
    });
}

Resultado ItensVenda::reescreve(const ItemVendido& item, const ItemTrocado& novo)
{
    Banco::Colunas valores{
        {QStringLiteral("QTDA"), double(novo.quantidade)},
        {QStringLiteral("V1"), novo.produto},
        {QStringLiteral("V2"), novo.tamanho},
        {QStringLiteral("V3"), novo.unitario.toDb()},
        {QStringLiteral("V4"), novo.unitario.times(qint64(novo.quantidade)).toDb()},
        {QStringLiteral("REFERENCIA"), novo.referencia},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n)
        valores.append({QStringLiteral("X%1").arg(n), n == novo.posicao ? double(novo.quantidade) : 0.0});
    Resultado produto = Resultado::Feito;
    const Resultado r = grava(item, [&](const Transacao& t) {
        if (novo.produtoLido.lida())
            produto = novo.produtoLido.confere(t);
        if (produto != Resultado::Feito)
            return false;
        const std::optional<int> mudadas =
            Banco::atualiza(TabelaItens, valores, {{QStringLiteral("rowid"), item.linha}});
        return mudadas && *mudadas == 1;
    });
    return produto == Resultado::AlteradoEmOutraTela ? produto : r;
}

QString ItensVenda::sqlQuantidadesVendidas(const QString& colunas, const QString& resto)
{
    return QStringLiteral("SELECT %1 FROM VENDA %2").arg(colunas, resto);
}

} // namespace tavra
