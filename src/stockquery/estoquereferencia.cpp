/*
 * Turns the product register and the per-size stock balance into what the stock screens show: the
 * size names padded to the whole grid, a typed reference brought to four digits, the query's sizes
 * that hold stock with their total, and the sale window's offered sizes. Each reader looks the
 * product up first and its balance second, and keeps a read that failed apart from a reference
 * that is not registered.
 */
#include "stockquery/estoquereferencia.h"

#include "common/tamanhos.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stockquery/saldoestoque.h"

namespace tavra {

namespace {

QString nome(const QStringList& nomes, int posicao)
{
    // Positions start at 1; a position past the end of the list gives an empty name rather than
    // failing.
    return nomes.value(posicao - 1);
}

} // namespace

std::optional<QStringList> nomesTamanhos()
{
    std::optional<QStringList> nomes = GradeTamanhos::le();
    if (!nomes)
        return std::nullopt;
    // Padding to NumeroTamanhos gives every position 1..NumeroTamanhos an entry, even where the
    // grid names fewer.
    while (nomes->size() < NumeroTamanhos)
        *nomes << QString();
    return nomes;
}

QString normalizaReferencia(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return texto;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return texto;
    QString digitos = t;
    // Leading zeros go first so the padding counts only significant digits: " 012 " gives "12" and
    // then "0012"; "0000" keeps one zero and comes back as "0000"; five or more digits stay as
    // they are.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos.rightJustified(4, QLatin1Char('0'));
}

DetalheEstoque detalhaEstoque(const QString& referencia, const QStringList& nomes)
{
    DetalheEstoque d;
    const auto produto = ConsultaProduto::carrega(referencia);
    // A lookup that failed also stops at the next check, with falhou set; a reference that is
    // simply absent leaves both flags false.
    d.falhou = produto.falhou();
    if (!produto)
        return d;
    const auto lido = LeSaldoEstoque(referencia);
    if (lido.falhou()) {
        d.falhou = true;
        return d;
    }
    d.encontrado = true;
    d.descricao = produto->descricao;
    const SaldoPorTamanho& saldos = *lido;
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const double s = saldos[n - 1];
        if (s == 0)
            continue;
        d.linhas.append({n, nome(nomes, n), s});
        d.total += s;
    }
    return d;
}

Achado<QList<LinhaEstoque>> linhasVerEstoque(const QString& codigo, const QStringList& nomes)
{
    QList<LinhaEstoque> linhas;
    // A sale code "123406" gives the reference "1234"; a code shorter than four characters is used
    // whole.
    const QString referencia = codigo.left(4);
    const auto produto = ConsultaProduto::carrega(referencia);
    if (produto.falhou())
        return Achado<QList<LinhaEstoque>>::falha();
    if (!produto)
        return linhas;
    const auto lido = LeSaldoEstoque(referencia);
    if (lido.falhou())
        return Achado<QList<LinhaEstoque>>::falha();
    const SaldoPorTamanho& saldos = *lido;
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        if (!produto->tamanhos[n - 1])
            continue;
        linhas.append({n, nome(nomes, n), saldos[n - 1]});
    }
    return linhas;
}

} // namespace tavra
