/*
 * Fills the IMPEDIDO work table from a stored customer order so that it can be printed. prepara
 * loads the order and takes its size names from the order, or else from the current grid. It
 * builds the labelled header once with cabecalho, then writes one row for each piece of a line's
 * size text from tamanhos, with the line's item columns only on the first of those rows.
 * Descriptions are looked up once per reference. juntos and rotulado drop empty parts and their
 * labels, so the print has no stray gaps.
 */
#include "orders/fichapedido.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"
#include "orders/pedidocliente.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stock/quantidade.h"

#include <QDate>
#include <QHash>

namespace tavra {

namespace {

// The parts that hold something, joined: an empty part leaves no gap behind.
QString juntos(const QStringList& partes, const QString& separador)
{
    // Parts are trimmed as they are kept: juntos({" A ", "", "B"}, "-") gives "A-B", and all-empty
    // parts give an empty string.
    QStringList cheias;
    for (const QString& p : partes)
        if (!p.trimmed().isEmpty())
            cheias << p.trimmed();
    return cheias.join(separador);
}

// A label with its value as printed; no value prints nothing at all, so a label never stands alone.
QString rotulado(const QString& rotulo, const QString& valor)
{
    const QString v = valor.trimmed();
    // A value of blanks only counts as empty: rotulado("Fax: ", "  ") gives nothing, and
    // rotulado("Fax: ", " 123") gives "Fax: 123".
    return v.isEmpty() ? QString() : rotulo + v;
}

// Street and district of an address, after its label.
QString endereco(const QString& rotulo, const PedidoCliente& p, int primeiro)
{
    // Fields primeiro and primeiro+1 are joined with two spaces, so a street "Rua X" and district
    // "Centro" print as the label followed by "Rua X  Centro".
    return rotulado(rotulo, juntos({p.campo(primeiro), p.campo(primeiro + 1)}, QStringLiteral("  ")));
}

// City, state and postal code of an address; the postal code only with its label.
QString local(const PedidoCliente& p, int primeiro)
{
    // City and state are joined by one space and the postal code by two: "Recife", "PE", "50000"
    // give "Recife PE  CEP 50000", and an empty city leaves "PE  CEP 50000".
    return juntos({juntos({p.campo(primeiro + 2), p.campo(primeiro + 3)}, QStringLiteral(" ")),
                   rotulado(QStringLiteral("CEP "), p.campo(primeiro + 4))},
                  QStringLiteral("  "));
}

// The header of the order as printed: each label beside its value, none where the order has none.
QVariantMap cabecalho(const PedidoCliente& p)
{
    // A date that is not ISO text gives an invalid QDate, so DATATEXTO stays empty.
    const QDate data = QDate::fromString(p.data, Qt::ISODate);
    // The three addresses use the five fields starting at 4, 9 and 14. With no order number,
    // TITULO is just "PEDIDO" and CABECALHO is "Pedido - " followed by the customer.
    return {
        {QStringLiteral("TITULO"),
         juntos({QStringLiteral("PEDIDO"), rotulado(QStringLiteral("Nº "), p.numeroPedido)}, QStringLiteral(" "))},
        {QStringLiteral("CABECALHO"),
         juntos({juntos({QStringLiteral("Pedido"), p.numeroPedido}, QStringLiteral(" ")), p.cliente},
                QStringLiteral(" - "))},
        {QStringLiteral("DATATEXTO"),
         data.isValid() ? QStringLiteral("Data: ") + data.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
        {QStringLiteral("POSICAO"), rotulado(QStringLiteral("Posição: "), p.campo(PedidoCliente::CampoPosicao))},
        {QStringLiteral("CLIENTE"), rotulado(QStringLiteral("Cliente: "), p.cliente)},
        {QStringLiteral("REPRESENTANTE"), rotulado(QStringLiteral("Representante: "), p.representante)},
        {QStringLiteral("CONTATO"), rotulado(QStringLiteral("Contato: "), p.campo(1))},
        {QStringLiteral("TELEFONE"), rotulado(QStringLiteral("Telefone: "), p.campo(2))},
        {QStringLiteral("FAX"), rotulado(QStringLiteral("Fax: "), p.campo(3))},
        {QStringLiteral("ENDERECO"), endereco(QStringLiteral("Endereço: "), p, 4)},
        {QStringLiteral("LOCALENDERECO"), local(p, 4)},
        {QStringLiteral("COBRANCA"), endereco(QStringLiteral("Cobrança: "), p, 9)},
        {QStringLiteral("LOCALCOBRANCA"), local(p, 9)},
        {QStringLiteral("ENTREGA"), endereco(QStringLiteral("Entrega: "), p, 14)},
        {QStringLiteral("LOCALENTREGA"), local(p, 14)},
        {QStringLiteral("CNPJ"), rotulado(QStringLiteral("CNPJ: "), p.campo(19))},
        {QStringLiteral("IE"), rotulado(QStringLiteral("I.Estadual: "), p.campo(20))},
        {QStringLiteral("FORMAPAGAMENTO"),
         rotulado(QStringLiteral("Forma de pagamento: "), p.campo(PedidoCliente::CampoFormaPagamento))},
        {QStringLiteral("PREVISAO"), rotulado(QStringLiteral("Previsão de entrega: "), p.campo(22))},
        {QStringLiteral("ROTULOOBS"),
         p.campo(PedidoCliente::CampoObservacoes).trimmed().isEmpty() ? QString() : QStringLiteral("Observações:")},
    };
}

} // namespace

QStringList FichaPedido::tamanhos(const std::array<double, NumeroTamanhos>& pecas, const QStringList& nomes)
{
    // Starts with one empty row, so a line with no pieces still gives one empty part. Each part
    // joins the last row while that row stays within MaximoCaracteres, counting the two-space
    // separator.
    QStringList linhas{QString()};
    for (int n = 0; n < NumeroTamanhos; ++n) {
        // Only an exact zero is skipped.
        if (pecas[n] == 0)
            continue;
        const QString nome = nomes.value(n).trimmed();
        // A position without a name, or beyond the list, shows its position counted from 1, so
        // index 4 becomes "T5".
        const QString parte = QStringLiteral("%1: %2").arg(nome.isEmpty() ? QStringLiteral("T%1").arg(n + 1) : nome,
                                                           numeroSimples(pecas[n]));
        QString& atual = linhas.last();
        if (atual.isEmpty())
            atual = parte;
        else if (atual.size() + 2 + parte.size() <= MaximoCaracteres)
            atual += QStringLiteral("  ") + parte;
        else
            linhas << parte;
    }
    return linhas;
}

std::optional<int> FichaPedido::prepara(const QString& codigo)
{
    // There is no value only when the order cannot be read. An order without lines goes on, writes
    // nothing and returns 0.
    const auto pedido = PedidoCliente::carrega(codigo);
    if (!pedido)
        return std::nullopt;
    // An order keeps the size names it was saved with; a stock exit has none and shows today's grid.
    QStringList nomes = pedido->tamanhosGravados();
    // The names count as missing only when every stored name is empty, and an empty list counts as
    // missing too.
    bool semNomes = true;
    for (const QString& n : std::as_const(nomes))
        semNomes = semNomes && n.isEmpty();
    if (semNomes) {
        const std::optional<QStringList> nomesLidos = GradeTamanhos::le();
        if (!nomesLidos)
            return std::nullopt;
        nomes = *nomesLidos;
    }

    const QVariantMap impressos = cabecalho(*pedido);
    TabelaTrabalho ficha(QString::fromLatin1(Tabela));
    // Caches one description per reference, so a reference repeated over several lines queries the
    // register once. A product the register lacks caches an empty description.
    QHash<QString, QString> descricoes;
    int ordem = 0;
    for (const Movimento::Linha& l : pedido->linhas()) {
        if (!descricoes.contains(l.referencia)) {
            const auto produto = ConsultaProduto::carrega(l.referencia);
            // A failed lookup stops the whole print, unlike a product that is merely absent.
            if (produto.falhou())
                return std::nullopt;
            descricoes.insert(l.referencia, produto ? produto->descricao : QString());
        }
        const QStringList partes = tamanhos(l.tamanhos, nomes);
        for (int i = 0; i < partes.size(); ++i) {
            // Every row repeats the order's identity, every header field from B1 to
            // B(NumeroCampos) and the printed header.
            QVariantMap v{{QStringLiteral("CODIGO"), pedido->codigo},
                          {QStringLiteral("NOME"), pedido->cliente},
                          {QStringLiteral("DATA"), pedido->data},
                          {QStringLiteral("TIPO"), pedido->numeroPedido},
                          {QStringLiteral("EE5"), pedido->representante}};
            for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
                v.insert(QStringLiteral("B%1").arg(n), pedido->campo(n));
            v.insert(impressos);
            // ORDEM counts rows across the whole order, continuation rows included, so a line
            // spanning three size rows takes three consecutive numbers. NR, TL, DES and TOTAL are
            // the order's totals, repeated on every row.
            v.insert(QVariantMap{{QStringLiteral("NR"), pedido->pecas()},
                                 {QStringLiteral("TL"), pedido->totalProdutos().toDb()},
                                 {QStringLiteral("DES"), pedido->desconto().toDb()},
                                 {QStringLiteral("TOTAL"), pedido->total().toDb()},
                                 {QStringLiteral("ITENS"), int(pedido->linhas().size())},
                                 {QStringLiteral("ORDEM"), ++ordem},
                                 {QStringLiteral("TAMANHOS"), partes.at(i)}});
            // The sizes that do not fit go on to rows of their own below the line.
            if (i == 0)
                v.insert(QVariantMap{{QStringLiteral("REFERENCIA"), l.referencia},
                                     {QStringLiteral("DESCRICAO"), descricoes.value(l.referencia)},
                                     {QStringLiteral("QTDA"), l.qtda},
                                     {QStringLiteral("VALOR"), l.valor.toDb()},
                                     {QStringLiteral("SUBTOTAL"), l.subtotal().toDb()},
                                     {QStringLiteral("ET"), l.etiqueta},
                                     {QStringLiteral("QTDATEXTO"), numeroSimples(l.qtda)},
                                     {QStringLiteral("VALORTEXTO"), l.valor.toString()},
                                     {QStringLiteral("SUBTOTALTEXTO"), l.subtotal().toString()}});
            // Any row that fails to write stops the print before conclui.
            if (!ficha.adiciona(v))
                return std::nullopt;
        }
    }
    if (!ficha.conclui())
        return std::nullopt;
    // Returns the number of order lines, not of rows written: a line whose sizes span two rows
    // counts once.
    return int(pedido->linhas().size());
}

} // namespace tavra
