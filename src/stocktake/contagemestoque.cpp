#include "stocktake/contagemestoque.h"

#include "common/banco.h"
#include "products/referencia.h"
#include "stockquery/saldoestoque.h"

#include <QSqlQuery>

namespace tavra {

namespace {

bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString ContagemEstoque::normalizaCodigo(const QString& codigo)
{
    const QString t = codigo.trimmed();
    return soDigitos(t) ? t.rightJustified(6, QLatin1Char('0')) : t;
}

ContagemEstoque::Consulta ContagemEstoque::consulta(const QString& codigo, const QStringList& nomes)
{
    Consulta c;
    const QString referencia = codigo.left(4);
    if (referencia.size() < 4)
        return c;
    const Achado<Referencia> r = Referencia::carrega(referencia);
    c.falhou = r.falhou();
    if (!r)
        return c;
    c.referenciaEncontrada = true;
    c.descricao = r->descricao;
    // The size position is two digits "01" to "50", as the size grid numbers its places.
    const QString posicao = codigo.mid(4, 2);
    const int n = soDigitos(posicao) && posicao.size() == 2 ? posicao.toInt() : 0;
    if (n < 1 || n > 50)
        return c;
    c.tamanhoValido = true;
    c.tamanho = nomes.value(n - 1);
    const Achado<SaldoPorTamanho> saldo = LeSaldoEstoque(referencia);
    if (saldo.falhou()) {
        c.falhou = true;
        return c;
    }
    c.saldo = (*saldo)[n - 1];
    c.textoSaldo = textoSaldo(c.saldo);
    return c;
}

std::optional<LinhaContagem> ContagemEstoque::linha(const QString& codigo, const Consulta& consulta,
                                                    const QString& quantidade)
{
    if (!consulta.completa() || !soDigitos(quantidade) || quantidade.size() > DigitosQuantidade)
        return std::nullopt;
    LinhaContagem l;
    l.quantidade = quantidade;
    l.estoque = consulta.textoSaldo;
    l.diferenca = textoSaldo(consulta.saldo - quantidade.toDouble());
    l.descricao = QStringLiteral(">%1-%2").arg(codigo, consulta.descricao);
    l.tamanho = consulta.tamanho;
    return l;
}

std::optional<QList<LinhaContagem>> ContagemEstoque::lista()
{
    // The counts come back in the order they were added.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT a1, a2, a3, a4, a5 FROM bala ORDER BY rowid"));
    if (!q.isActive())
        return std::nullopt;
    QList<LinhaContagem> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2)),
                  Banco::texto(q.value(3)), Banco::texto(q.value(4))});
    return r;
}

bool ContagemEstoque::adiciona(const LinhaContagem& l)
{
    // clang-format off
    return Banco::insere(QStringLiteral("bala"), {{QStringLiteral("a1"), l.quantidade},
                                                  {QStringLiteral("a2"), l.estoque},
                                                  {QStringLiteral("a3"), l.diferenca},
                                                  {QStringLiteral("a4"), l.descricao},
                                                  {QStringLiteral("a5"), l.tamanho}});
}
// clang-format on

bool ContagemEstoque::apagaTudo()
{
    return Banco::apaga(QStringLiteral("bala"), {}).has_value();
}

bool ContagemEstoque::apagaSemDiferenca()
{
    // Compared as text: a line goes only when its difference was written as "0".
    return Banco::apaga(QStringLiteral("bala"), {{QStringLiteral("a3"), QStringLiteral("0")}}).has_value();
}

} // namespace tavra
