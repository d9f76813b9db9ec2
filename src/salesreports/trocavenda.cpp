#include "salesreports/trocavenda.h"

#include "common/banco.h"
#include "common/tamanhos.h"
#include "products/produtovenda.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace tavra {

namespace {

const QString TabelaItens = QStringLiteral("VENDA");

bool soDigitos(const QString& t)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(t).hasMatch();
}

QString completaZeros(const QString& digitado, int largura)
{
    const QString t = digitado.trimmed();
    if (!soDigitos(t) || t.size() > largura)
        return t;
    return t.rightJustified(largura, QLatin1Char('0'));
}

// Everything of an item row the exchange may change, for its fingerprint.
QString colunasItem()
{
    QStringList c{QStringLiteral("CODIGO"), QStringLiteral("QTDA"), QStringLiteral("V1"),        QStringLiteral("V2"),
                  QStringLiteral("V3"),     QStringLiteral("V4"),   QStringLiteral("REFERENCIA")};
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c << QStringLiteral("X%1").arg(n);
    return c.join(QLatin1Char(','));
}

} // namespace

QString TrocaVenda::formataNumero(const QString& digitado)
{
    return completaZeros(digitado, 8);
}

QString TrocaVenda::formataCodigo(const QString& digitado)
{
    return completaZeros(digitado, 6);
}

std::optional<QByteArray> TrocaVenda::assinatura(qint64 linha)
{
    return Banco::assinatura(QStringLiteral("SELECT %1 FROM VENDA WHERE rowid = ?").arg(colunasItem()), {linha});
}

std::optional<QList<ItemVendido>> TrocaVenda::itens(const QString& venda)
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

TrocaVenda::Consulta TrocaVenda::consulta(const QString& codigo, const QStringList& nomes, ProdutoTroca* produto)
{
    const ProdutoVenda::Consulta c = ProdutoVenda::carrega(codigo.left(4));
    if (c.estado == ProdutoVenda::Estado::Falhou)
        return Consulta::Falhou;
    if (c.estado == ProdutoVenda::Estado::NaoEncontrado || codigo.size() < 4)
        return Consulta::ReferenciaNaoEncontrada;
    const QString tamanho = codigo.mid(4);
    const int posicao = tamanho.toInt();
    if (codigo.size() != 6 || !soDigitos(tamanho) || posicao < 1 || posicao > NumeroTamanhos)
        return Consulta::TamanhoInvalido;
    produto->codigo = codigo;
    produto->descricao = c.produto->descricao;
    produto->tamanho = nomes.value(posicao - 1);
    produto->unitario = c.produto->aPrazo.value_or(Money());
    return Consulta::Encontrado;
}

std::optional<int> TrocaVenda::quantidade(const QString& digitada)
{
    const QString t = digitada.trimmed();
    if (!soDigitos(t) || t.size() > DigitosQuantidade || t.toInt() < 1)
        return std::nullopt;
    return t.toInt();
}

namespace {

// Inside the save's transaction: whether the row the clerk picked is still there and as it was read.
TrocaVenda::Resultado confere(const ItemVendido& item, const std::optional<QByteArray>& agora)
{
    if (!agora)
        return TrocaVenda::Resultado::Falhou;
    const std::optional<bool> existe =
        Banco::existe(QStringLiteral("SELECT 1 FROM VENDA WHERE rowid = ? AND CODIGO = ?"), {item.linha, item.venda});
    if (!existe)
        return TrocaVenda::Resultado::Falhou;
    if (!*existe)
        return TrocaVenda::Resultado::NaoEncontrado;
    if (*agora != item.assinatura)
        return TrocaVenda::Resultado::AlteradoEmOutraTela;
    return TrocaVenda::Resultado::Gravada;
}

} // namespace

TrocaVenda::Resultado TrocaVenda::grava(const ItemVendido& item, const std::function<bool()>& altera)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    const Resultado r = confere(item, assinatura(item.linha));
    if (r != Resultado::Gravada)
        return r;
    if (!altera() || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Gravada;
}

TrocaVenda::Resultado TrocaVenda::devolve(const ItemVendido& item)
{
    return grava(item,
                 [&item] { return Banco::exec(QStringLiteral("DELETE FROM VENDA WHERE rowid = ?"), {item.linha}); });
}

TrocaVenda::Resultado TrocaVenda::troca(const ItemVendido& item, const ProdutoTroca& produto, int quantidade)
{
    Banco::Colunas valores{
        {QStringLiteral("QTDA"), double(quantidade)},
        {QStringLiteral("V1"), QStringLiteral(">%1-%2").arg(produto.codigo, produto.descricao)},
        {QStringLiteral("V2"), produto.tamanho},
        {QStringLiteral("V3"), produto.unitario.toDb()},
        {QStringLiteral("V4"), produto.unitario.times(qint64(quantidade)).toDb()},
        {QStringLiteral("REFERENCIA"), produto.referencia()},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n)
        valores.append({QStringLiteral("X%1").arg(n), n == produto.posicao() ? double(quantidade) : 0.0});
    return grava(item, [&] {
        const std::optional<int> mudadas =
            Banco::atualiza(TabelaItens, valores, {{QStringLiteral("rowid"), item.linha}});
        return mudadas && *mudadas == 1;
    });
}

} // namespace tavra
