/*
 * Builds the shared label batch. It loads a stored movement, expands its flagged lines into one
 * label per piece per size, fills in price and description from the product register, and writes
 * everything into the shared BARRA work table. A fingerprint of the batch, read inside the same
 * work-table transaction, is kept in one static FiguraLida per process, so confere can later tell
 * whether another copy replaced the batch. Orders go through the same path as exits.
 */
#include "labels/loteetiquetas.h"

#include "common/banco.h"
#include "common/figuralida.h"
#include "common/tabelatrabalho.h"
#include "common/tamanhos.h"
#include "products/gradetamanhos.h"
#include "products/produtovenda.h"

#include <QHash>
#include <cmath>

namespace tavra {

namespace {

// Zero-padded to two digits: 3 gives "03", 12 stays "12".
QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The price and description each reference prints with, read once per reference of the batch. A
// reference the register lacks prints without them; a price that is no amount prints as zero.
bool completaDoCadastro(QList<LoteEtiquetas::Etiqueta>& etiquetas)
{
    struct Produto
    {
        bool achado = false;
        QString valor;
        QString nome;
    };
    // The cache also records references that were not found, so none is looked up twice; a failed
    // lookup aborts the whole fill.
    QHash<QString, Produto> lidos;
    for (LoteEtiquetas::Etiqueta& e : etiquetas) {
        const QString referencia = LoteEtiquetas::referenciaDoCodigo(e.codigo);
        auto it = lidos.find(referencia);
        if (it == lidos.end()) {
            const ProdutoVenda::Consulta c = ProdutoVenda::carrega(referencia);
            if (c.estado == ProdutoVenda::Estado::Falhou)
                return false;
            Produto p;
            if (c.produto) {
                p.achado = true;
                // A product with no instalment price prints the text of Money().
                p.valor = c.produto->aPrazo.value_or(Money()).toString();
                p.nome = c.produto->descricao;
            }
            it = lidos.insert(referencia, p);
        }
        e.valor = it->valor;
        e.nome = it->nome;
    }
    return true;
}

// The batch proper, as a batch is made: the labels' places, barcodes and size names (not what printing
// fills in for the sheet chosen).
std::optional<QByteArray> assinaturaLote()
{
    // Reads only the columns a batch is made with, in batch order, so filling the print columns
    // later does not change the fingerprint.
    return Banco::assinatura(QStringLiteral("SELECT CONTA, CODIGO, TAM FROM BARRA ORDER BY CONTA"));
}

// The batch this copy made last.
FiguraLida& loteGerado()
{
    // A function-local static: one per process, created on first use.
    static FiguraLida lote;
    return lote;
}

Resultado gera(TipoMovimento tipo, const QString& numero)
{
    using R = Resultado;
    // A number that formats to nothing is treated as not stored.
    const QString codigo = Movimento::formataNumero(numero.trimmed());
    if (codigo.isEmpty())
        return R::NaoEncontrado;
    const std::optional<Movimento> movimento = Movimento::carrega(tipo, codigo);
    if (!movimento)
        return R::Falhou;
    // A stored movement without lines is also treated as not found.
    if (movimento->linhas.isEmpty())
        return R::NaoEncontrado;
    const std::optional<QStringList> nomesLidos = GradeTamanhos::le();
    if (!nomesLidos)
        return R::Falhou;
    std::optional<QList<LoteEtiquetas::Etiqueta>> etiquetas = LoteEtiquetas::monta(movimento->linhas, *nomesLidos);
    // monta gives no value only when the labels would exceed MaximoEtiquetas.
    if (!etiquetas)
        return R::Recusado;
    if (!completaDoCadastro(*etiquetas))
        return R::Falhou;

    TabelaTrabalho lote(QStringLiteral("BARRA"), TabelaTrabalho::Alcance::Compartilhada);
    for (const LoteEtiquetas::Etiqueta& e : *etiquetas) {
        const bool ok = lote.adiciona({{QStringLiteral("CONTA"), e.conta},
                                       {QStringLiteral("CODIGO"), e.codigo},
                                       {QStringLiteral("TIPO"), e.tipo},
                                       {QStringLiteral("VALOR"), e.valor},
                                       {QStringLiteral("NOME"), e.nome},
                                       {QStringLiteral("TAM"), e.tamanho},
                                       {QStringLiteral("NN"), QString()},
                                       {QStringLiteral("PRAZO"), QString()},
                                       {QStringLiteral("DES"), QString()},
                                       {QStringLiteral("V3"), QString()}});
        if (!ok)
            return R::Falhou;
    }
    // The batch's own figure is read inside its transaction: read after the commit, a batch another copy
    // wrote in between would pass for this one.
    FiguraLida gerado(FiguraLida::Escrita::LoteEtiquetas, assinaturaLote);
    // The fingerprint is read first; if it cannot be read, conclui is never reached.
    if (!gerado.lida() || !lote.conclui())
        return R::Falhou;
    // The fingerprint replaces the last one only after the table has been concluded.
    loteGerado() = std::move(gerado);
    return R::Feito;
}

} // namespace

std::optional<QList<LoteEtiquetas::Etiqueta>> LoteEtiquetas::monta(const QList<Movimento::Linha>& linhas,
                                                                   const QStringList& nomes)
{
    QList<Etiqueta> etiquetas;
    for (const Movimento::Linha& l : linhas) {
        if (l.etiqueta != QLatin1String("SIM"))
            continue;
        // Size positions run from 1, while tamanhos is indexed from 0.
        for (int n = 1; n <= NumeroTamanhos; ++n) {
            const double q = l.tamanhos[n - 1];
            // Written as !(q > 0) so that zero, negative values and NaN are all skipped.
            if (!(q > 0))
                continue;
            // Checking q against the limit first keeps a huge quantity from reaching ceil and int.
            // Example: with 99998 labels already made, a quantity of 2.5 adds 3, giving 100001,
            // which is refused.
            if (q > MaximoEtiquetas || etiquetas.size() + std::ceil(q) > MaximoEtiquetas)
                return std::nullopt;
            const int pecas = int(std::ceil(q));
            const QString posicao = doisDigitos(n);
            // value() gives an empty name when the list holds fewer names than the positions.
            const QString nome = nomes.value(n - 1);
            for (int p = 0; p < pecas; ++p) {
                Etiqueta e;
                // conta counts across the whole batch from 1, not per line.
                e.conta = int(etiquetas.size()) + 1;
                // For reference "0123" at position 5: codigo "*012305*", tipo "0123.05." followed
                // by the size name.
                e.codigo = QLatin1Char('*') + l.referencia + posicao + QLatin1Char('*');
                e.tipo = l.referencia + QLatin1Char('.') + posicao + QLatin1Char('.') + nome;
                e.tamanho = nome;
                etiquetas.append(e);
            }
        }
    }
    return etiquetas;
}

Resultado LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento tipo, const QString& numero)
{
    return gera(tipo, numero);
}

Resultado LoteEtiquetas::geraEtiquetasPedido(const QString& numero)
{
    return gera(TipoMovimento::Saida, numero);
}

QString LoteEtiquetas::referenciaDoCodigo(const QString& codigo)
{
    QString texto = codigo.trimmed();
    if (texto.startsWith(QLatin1Char('*')))
        texto.remove(0, 1);
    if (texto.endsWith(QLatin1Char('*')))
        texto.chop(1);
    // Drops the two-digit size position: "*012305*" loses its stars to become "012305", then
    // "0123".
    return texto.left(texto.size() - 2);
}

std::optional<QList<LoteEtiquetas::Etiqueta>> LoteEtiquetas::le()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CONTA, CODIGO, TIPO, VALOR, NOME, TAM FROM BARRA ORDER BY CONTA"));
    if (!q.isActive())
        return std::nullopt;
    QList<Etiqueta> etiquetas;
    // Fields come back in the column order of the query, which matches the order of the Etiqueta
    // members.
    while (q.next())
        etiquetas.append({q.value(0).toInt(), Banco::texto(q.value(1)), Banco::texto(q.value(2)),
                          Banco::texto(q.value(3)), Banco::texto(q.value(4)), Banco::texto(q.value(5))});
    return etiquetas;
}

Resultado LoteEtiquetas::confere(const Transacao& transacao)
{
    // When this copy has made no batch there is nothing to compare, so whatever batch stands is
    // accepted.
    if (!loteGerado().lida())
        return Resultado::Feito;
    return loteGerado().confere(transacao);
}

} // namespace tavra
