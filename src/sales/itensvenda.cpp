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

std::optional<QByteArray> assinatura(qint64 linha)
{
    return Banco::assinatura(QStringLiteral("SELECT %1 FROM VENDA WHERE rowid = ?").arg(colunasItem()), {linha});
}

// Inside the save's transaction: whether the row the clerk picked is still there and as it was read.
ItensVenda::Resultado confere(const ItemVendido& item, const std::optional<QByteArray>& agora)
{
    if (!agora)
        return ItensVenda::Resultado::Falhou;
    const std::optional<bool> existe =
        Banco::existe(QStringLiteral("SELECT 1 FROM VENDA WHERE rowid = ? AND CODIGO = ?"), {item.linha, item.venda});
    if (!existe)
        return ItensVenda::Resultado::Falhou;
    if (!*existe)
        return ItensVenda::Resultado::NaoEncontrado;
    if (*agora != item.assinatura)
        return ItensVenda::Resultado::AlteradoEmOutraTela;
    return ItensVenda::Resultado::Gravada;
}

// Runs `altera` on the item row inside one transaction, when the row is still as it was read.
ItensVenda::Resultado grava(const ItemVendido& item, const std::function<bool()>& altera)
{
    Transacao t;
    if (!t.iniciada())
        return ItensVenda::Resultado::Falhou;
    const ItensVenda::Resultado r = confere(item, assinatura(item.linha));
    if (r != ItensVenda::Resultado::Gravada)
        return r;
    if (!altera() || !t.confirma())
        return ItensVenda::Resultado::Falhou;
    return ItensVenda::Resultado::Gravada;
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
        const std::optional<QByteArray> a = assinatura(i.linha);
        if (!a)
            return std::nullopt;
        i.assinatura = *a;
    }
    return r;
}

ItensVenda::Resultado ItensVenda::remove(const ItemVendido& item)
{
    return grava(item,
                 [&item] { return Banco::exec(QStringLiteral("DELETE FROM VENDA WHERE rowid = ?"), {item.linha}); });
}

ItensVenda::Resultado ItensVenda::reescreve(const ItemVendido& item, const ItemTrocado& novo)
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
    return grava(item, [&] {
        const std::optional<int> mudadas =
            Banco::atualiza(TabelaItens, valores, {{QStringLiteral("rowid"), item.linha}});
        return mudadas && *mudadas == 1;
    });
}

QString ItensVenda::sqlQuantidadesVendidas(const QString& colunas, const QString& resto)
{
    return QStringLiteral("SELECT %1 FROM VENDA %2").arg(colunas, resto);
}

} // namespace tavra
