/*
 * Turns a sale into its prints. DadosVendaImpressa gathers either the counter's sale or a recorded
 * one, and calls leLoja last so the store's lines are the ones set at the moment of printing.
 * cupom lays a coupon out as pieces placed at columns, and texto flattens those pieces into plain
 * strings; cupomB builds the dot-matrix coupon as strings directly. The prepara functions fill a
 * work table one row at a time and give a row count, or nullopt at the first failed write.
 * caminhoEscolhido and guardaCaminho read and write the chosen printer path, which is kept in the
 * lowest-rowid row of impeven2.
 */
#include "sales/impressaovenda.h"

#include "app/loja.h"
#include "common/banco.h"
#include "common/dadosloja.h"
#include "common/procedimentos.h"
#include "common/tabelatrabalho.h"
#include "sales/vendaemcurso.h"
#include "sales/vendagravada.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace tavra {

const QString ImpressaoVenda::ConfirmaCupomA =
    QStringLiteral("Confirma impressão de cupom não fiscal (Jato de tinta/Laser)?");
const QString ImpressaoVenda::ConfirmaCupomB =
    QStringLiteral("Confirma impressão de cupom não fiscal em impressora (Matricial)?");
const QString ImpressaoVenda::SemParcelas = QStringLiteral("Lance o parcelamento antes de imprimir o carnê.");
const QString ImpressaoVenda::TituloGeral = QStringLiteral("Relatório de vendas geral.");
const QString ImpressaoVenda::TituloVendedor = QStringLiteral("Relatório de vendas do vendedor: ");

// The number and date come from the caller, because a sale not yet recorded has neither.
// Instalments are turned into texts (date as dd/MM/yyyy, amount as money text) so they have the
// same form as a recalled sale's instalments.
DadosVendaImpressa DadosVendaImpressa::daVenda(const VendaEmCurso& venda, const QString& numero, const QDate& data)
{
    DadosVendaImpressa d;
    d.numero = numero;
    d.data = data;
    for (const VendaEmCurso::Item& i : venda.itens())
        d.itens.append({double(i.quantidade), i.texto(), i.tamanho, i.unitario, i.total()});
    d.subtotal = venda.subtotal();
    d.desconto = venda.valorDesconto();
    d.total = venda.total();
    d.valorPago = venda.valorPago();
    d.troco = venda.troco();
    d.saldo = venda.saldo();
    d.cliente = venda.cliente();
    d.telefone = venda.telefone();
    d.documento = venda.documento();
    d.vendedor = venda.vendedor();
    d.formaPagamento = venda.formaPagamento();
    for (const VendaEmCurso::Parcela& p : venda.parcelas())
        d.parcelas.append({QString::number(p.numero), p.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                           p.valor.toString(), p.documento, p.formaPagamento});
    d.leLoja();
    return d;
}

// A recalled sale's instalments are string lists. QStringList::value gives an empty string for a
// missing index, so a short list fills the missing fields with blanks and does not fail.
DadosVendaImpressa DadosVendaImpressa::daGravada(const VendaGravada& venda)
{
    DadosVendaImpressa d;
    d.numero = venda.numero;
    d.data = venda.data;
    for (const VendaGravada::Linha& l : venda.itens)
        d.itens.append({l.quantidade, l.produto, l.tamanho, l.unitario, l.total});
    // For example, a 10% discount on a sub-total of 200,00 with a total of 180,00 prints as a
    // discount of 20,00, not 10.
    d.subtotal = venda.subtotal;
    // A discount given as a rate is stored as the rate: the amount taken off is what separates the
    // sub-total from the total.
    d.desconto = venda.formaDesconto == GravaVenda::DescontoPercentual ? venda.subtotal - venda.total : venda.desconto;
    d.total = venda.total;
    d.valorPago = venda.valorPago;
    d.troco = venda.troco;
    d.saldo = venda.saldo;
    d.cliente = venda.cliente;
    d.telefone = venda.telefone;
    d.documento = venda.documento;
    d.vendedor = venda.vendedor;
    d.formaPagamento = venda.formaPagamento;
    for (const QStringList& p : venda.parcelas)
        d.parcelas.append({p.value(0), p.value(1), p.value(2), p.value(3), p.value(4)});
    d.leLoja();
    return d;
}

// Every store field is cleared first, so a failed read never leaves lines from an earlier call.
// Both settings records must be read: name and phone come from DadosLoja, and the trimmed address
// and closing lines come from shell::Loja.
bool DadosVendaImpressa::leLoja()
{
    temLoja = false;
    loja = telefoneLoja = endereco1 = endereco2 = rodape1 = rodape2 = QString();
    const std::optional<DadosLoja> dados = DadosLoja::le();
    const std::optional<shell::Loja> lida = shell::Loja::le();
    if (!dados || !lida)
        return false;
    const shell::Loja& l = *lida;
    loja = dados->nome;
    telefoneLoja = dados->telefone;
    endereco1 = l.endereco1.trimmed();
    endereco2 = l.endereco2.trimmed();
    rodape1 = l.mensagem1.trimmed();
    rodape2 = l.mensagem2.trimmed();
    temLoja = true;
    return true;
}

// The text is trimmed before parsing. On failure the original, untrimmed text comes back
// unchanged.
QString ImpressaoVenda::valor(const QString& texto)
{
    const std::optional<Money> m = Money::parse(texto.trimmed());
    return m ? m->toString() : texto;
}

// A whole number prints without decimals, so 2.0 gives "2". Otherwise three decimals are written,
// trailing zeros are dropped and the point becomes a comma: 1.5 gives "1.500", then "1.5", then
// "1,5".
QString ImpressaoVenda::quantidade(double q)
{
    if (q == qint64(q))
        return QString::number(qint64(q));
    return QString::number(q, 'f', 3)
        .remove(QRegularExpression(QStringLiteral("0+$")))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

namespace {

// One row of a work table, column name -> value.
QVariantMap linhaDe(const Banco::Colunas& colunas)
{
    // QVariantMap::insert replaces an existing key, so a column given twice keeps its last value.
    QVariantMap r;
    for (const auto& [coluna, valor] : colunas)
        r.insert(coluna, valor);
    return r;
}

// Columns of a coupon, the first printed character being column 1: amounts end at FimValor, the labels of
// the totals start at Rotulos.
constexpr int Margem = 3;
// The rules of cupom span FimValor - Margem + 1 = 54 characters, from column 3 to column 56.
constexpr int FimValor = 56;
constexpr int Rotulos = 30;

// With no argument this gives a blank line: an empty piece at column 3, which texto turns into two
// spaces.
LinhaCupom linha(const QString& texto = QString())
{
    return {{Margem, texto, false}};
}

// The amount is right-aligned on column 56, so the totals line up by their last digit under labels
// that start at column 30.
LinhaCupom rotuloValor(const QString& rotulo, const Money& v)
{
    return {{Rotulos, rotulo, false}, {FimValor, v.toString(), true}};
}

} // namespace

// The time printed is agora, not the sale's date. A has no rules and uses blank lines in their
// place; B draws dashes and C draws equals signs.
QList<LinhaCupom> ImpressaoVenda::cupom(const DadosVendaImpressa& v, Cupom modelo, const QDateTime& agora)
{
    const QString regra = modelo == Cupom::C ? QString(FimValor - Margem + 1, QLatin1Char('='))
                                             : QString(FimValor - Margem + 1, QLatin1Char('-'));
    const bool comRegras = modelo != Cupom::A;
    QList<LinhaCupom> r;
    r << linha();
    if (comRegras)
        r << linha(regra);
    // Store lines print only when leLoja succeeded, and empty ones are skipped so they leave no
    // gaps.
    if (v.temLoja)
        for (const QString& t : {v.loja, v.telefoneLoja, v.endereco1, v.endereco2})
            if (!t.isEmpty())
                r << linha(t);
    r << linha(comRegras ? regra : QString());
    r << linha(QStringLiteral("Data: %1 -  Hora: %2 - %3 %4")
                   .arg(agora.date().toString(QStringLiteral("dd/MM/yyyy")),
                        agora.time().toString(QStringLiteral("HH:mm")),
                        modelo == Cupom::C ? QStringLiteral("Venda Nr.:") : QStringLiteral("Nr.:"), v.numero));
    r << linha(comRegras ? regra : QString());

    // The customer's own data are printed without accents, as every printer can print them.
    if (!v.cliente.isEmpty()) {
        // The values start at column 14, past the longest label, "Documento:", which ends at
        // column 12.
        r << LinhaCupom{{Margem, QStringLiteral("Cliente:")}, {Margem + 11, TiraAcentos(v.cliente)}};
        r << LinhaCupom{{Margem, QStringLiteral("Telefone:")}, {Margem + 11, TiraAcentos(v.telefone)}};
        r << LinhaCupom{{Margem, QStringLiteral("Documento:")}, {Margem + 11, TiraAcentos(v.documento)}};
        r << linha(modelo == Cupom::C ? regra : QString());
    } else if (modelo == Cupom::A) {
        r << linha();
    }

    double pecas = 0;
    // Model C prints two lines per item: product and size, then quantity x unit = total. Models A
    // and B print one line with quantity, product and unit price, and no line total.
    if (modelo == Cupom::C) {
        r << LinhaCupom{{Margem, QStringLiteral("Codigo-Produto")}, {46, QStringLiteral("Tamanho")}};
        r << LinhaCupom{{9, QStringLiteral("Quant."), true},
                        {26, QStringLiteral("Vlr Unit."), true},
                        {FimValor, QStringLiteral("Vlr Total"), true}};
        for (const DadosVendaImpressa::Item& i : v.itens) {
            r << LinhaCupom{{Margem, i.produto}, {46, i.tamanho}};
            r << LinhaCupom{{9, quantidade(i.quantidade), true},
                            {11, QStringLiteral("x")},
                            {26, i.unitario.toString(), true},
                            {28, QStringLiteral("=")},
                            {FimValor, i.total.toString(), true}};
            // This counts pieces, not lines: items of 2 and 1.5 print "Total de iten(s): 3,5".
            pecas += i.quantidade;
        }
    } else {
        // A product name that runs past the start of the right-aligned unit price pushes the price
        // onto its own line at the same place (see texto).
        r << LinhaCupom{{7, QStringLiteral("Qtda."), true},
                        {9, QStringLiteral("Produto")},
                        {FimValor, QStringLiteral("Vlr.Unit."), true}};
        for (const DadosVendaImpressa::Item& i : v.itens)
            r << LinhaCupom{
                {7, quantidade(i.quantidade), true}, {9, i.produto}, {FimValor, i.unitario.toString(), true}};
    }

    r << linha(comRegras ? regra : QString());
    // Values start at column 20, just after "Total de iten(s):", which runs from column 3 to
    // column 19.
    r << LinhaCupom{{Margem, QStringLiteral("Vendedor:")}, {Margem + 17, v.vendedor}};
    r << LinhaCupom{{Margem, QStringLiteral("Forma Pagamento:")}, {Margem + 17, v.formaPagamento}};
    if (modelo == Cupom::C)
        r << LinhaCupom{{Margem, QStringLiteral("Total de iten(s):")}, {Margem + 17, quantidade(pecas)}};
    r << linha();
    r << rotuloValor(QStringLiteral("Sub Total:"), v.subtotal);
    // The discount and change lines appear only when non-zero; the sub-total and total always
    // print.
    if (!v.desconto.isZero())
        r << rotuloValor(QStringLiteral("Desconto:"), v.desconto);
    r << rotuloValor(QStringLiteral("Total:"), v.total);
    // The page coupon of the counter never showed the amount handed over; the others do.
    if (modelo != Cupom::A && !v.valorPago.isZero())
        r << rotuloValor(QStringLiteral("Valor pago:"), v.valorPago);
    if (!v.troco.isZero())
        r << rotuloValor(QStringLiteral("Troco:"), v.troco);
    r << linha(comRegras ? regra : QString());
    // The two closing lines print even when empty, each leaving a blank line.
    if (v.temLoja) {
        r << linha(v.rodape1);
        r << linha(v.rodape2);
    }
    // Blank lines feed the paper past the tear-off edge.
    const int finais = modelo == Cupom::A ? 8 : modelo == Cupom::B ? 10 : 12;
    for (int i = 0; i < finais; ++i)
        r << LinhaCupom{};
    return r;
}

QStringList ImpressaoVenda::cupomB(const DadosVendaImpressa& v, const QDateTime& agora)
{
    // The width of the coupon: two blanks and a rule of 53 dashes.
    const QString regra = QStringLiteral("  ") + QString(53, QLatin1Char('-'));
    const int largura = int(regra.size());
    QStringList r;
    // A piece at column n starts at column n, the prefix being columns 1 and 2; a piece whose column
    // the line has passed starts a new line.
    auto colunas = [&r](const QList<QPair<int, QString>>& pecas) {
        QString atual;
        for (const auto& [coluna, texto] : pecas) {
            const int inicio = coluna - 3;
            if (atual.size() > inicio) {
                r << atual;
                atual.clear();
            }
            atual = atual.leftJustified(inicio, QLatin1Char(' ')) + texto;
        }
        r << atual;
    };
    // A customer's name, phone or document longer than the coupon goes on under its label, never cut.
    auto rotulado = [&r, largura](const QString& rotulo, const QString& valor) {
        const int espaco = largura - int(rotulo.size());
        QString resto = valor;
        QString atual = rotulo;
        while (resto.size() > espaco) {
            int corte = int(resto.lastIndexOf(QLatin1Char(' '), espaco));
            if (corte <= 0)
                corte = espaco;
            r << atual + resto.left(corte).trimmed();
            resto = resto.mid(corte).trimmed();
            atual = QString(rotulo.size(), QLatin1Char(' '));
        }
        r << atual + resto;
    };
    r << QStringLiteral(" ") << regra;
    // Unlike cupom, this layout keeps empty store lines as lines holding only the two blanks.
    if (v.temLoja)
        for (const QString& t : {v.loja, v.telefoneLoja, v.endereco1, v.endereco2})
            r << QStringLiteral("  ") + t;
    r << regra;
    r << QStringLiteral("  Data: %1 -  Hora: %2 - Nr.: %3")
             .arg(agora.date().toString(QStringLiteral("dd/MM/yyyy")), agora.time().toString(QStringLiteral("HH:mm")),
                  v.numero);
    r << regra;
    // The customer's own data are printed without accents, as every printer can print them.
    if (!v.cliente.isEmpty()) {
        rotulado(QStringLiteral("   Cliente:   "), TiraAcentos(v.cliente));
        rotulado(QStringLiteral("   Telefone:  "), TiraAcentos(v.telefone));
        rotulado(QStringLiteral("   Documento: "), TiraAcentos(v.documento));
    }
    r << QStringLiteral("  Qtda. Produto                         Vlr.Unit.");
    for (const DadosVendaImpressa::Item& i : v.itens)
        colunas({{3, QStringLiteral("  ") + quantidade(i.quantidade)}, {8, i.produto}, {45, i.unitario.toString()}});
    r << regra;
    r << QStringLiteral("  Vendedor:   ") + v.vendedor;
    r << QStringLiteral("  Forma Pgto: ") + v.formaPagamento;
    r << QStringLiteral(" ");
    // The label and the amount form one piece starting at column 30 (index 27). The blank first
    // piece makes colunas pad up to it.
    auto total = [&colunas](const QString& rotulo, const Money& valor) {
        colunas({{3, QStringLiteral("  ")}, {30, rotulo + valor.toString()}});
    };
    total(QStringLiteral("Sub Total: "), v.subtotal);
    if (!v.desconto.isZero())
        total(QStringLiteral("Desconto: "), v.desconto);
    total(QStringLiteral("Total: "), v.total);
    if (!v.valorPago.isZero())
        total(QStringLiteral("Valor pago: "), v.valorPago);
    if (!v.troco.isZero())
        total(QStringLiteral("Troco: "), v.troco);
    r << regra;
    if (v.temLoja)
        r << QStringLiteral("  ") + v.rodape1 << QStringLiteral("  ") + v.rodape2;
    // Blank lines feed the paper past the tear-off edge.
    for (int i = 0; i < 10; ++i)
        r << QString();
    return r;
}

// A right-aligned piece starts at coluna minus its length, and a left one at coluna - 1; both are
// clamped at 0. For example, "1.234,56" ending at column 56 fills indexes 48 to 55. An empty
// LinhaCupom yields an empty string.
QStringList ImpressaoVenda::texto(const QList<LinhaCupom>& linhas)
{
    QStringList r;
    for (const LinhaCupom& l : linhas) {
        QString atual;
        for (const PecaCupom& p : l) {
            const int inicio = qMax(0, p.direita ? p.coluna - int(p.texto.size()) : p.coluna - 1);
            if (atual.size() > inicio) {
                r << atual;
                atual.clear();
            }
            atual = atual.leftJustified(inicio, QLatin1Char(' ')) + p.texto;
        }
        r << atual;
    }
    return r;
}

// For example, 3 instalments give 6 rows and a result of 6. PARCELA keeps the instalment's own
// number text, while NUMPARCELA is its position in the list, counted from 1. Amounts go through
// valor, so text that is not an amount is stored as it stands.
std::optional<int> ImpressaoVenda::preparaCarne(const DadosVendaImpressa& venda)
{
    TabelaTrabalho tabela(QString::fromLatin1(TabelaCarne));
    int n = 0;
    for (const DadosVendaImpressa::Parcela& p : venda.parcelas) {
        ++n;
        const Banco::Colunas v{{QStringLiteral("Empresa"), venda.loja},
                               {QStringLiteral("CLIENTE"), venda.cliente},
                               {QStringLiteral("Compra"), venda.total.toString()},
                               {QStringLiteral("PGTO"), venda.formaPagamento},
                               {QStringLiteral("PARCELA"), p.numero},
                               {QStringLiteral("VENC"), p.vencimento},
                               {QStringLiteral("VLRPARCELA"), valor(p.valor)},
                               {QStringLiteral("NUMPARCELA"), n}};
        // Two slips of each instalment: the one the customer keeps and the one the store keeps.
        if (!tabela.adiciona(linhaDe(v)) || !tabela.adiciona(linhaDe(v)))
            return std::nullopt;
    }
    if (!tabela.conclui())
        return std::nullopt;
    return 2 * n;
}

// A blank or all-space salesperson name gives the general title.
QString ImpressaoVenda::tituloResumo(const QString& vendedor)
{
    const QString v = vendedor.trimmed();
    return v.isEmpty() ? TituloGeral : TituloVendedor + v;
}

// Every row repeats the print day (A2) and the title. Dates are stored as ISO text and the amount
// in its database form. An empty list still finishes the table and returns 0.
std::optional<int> ImpressaoVenda::preparaResumo(const QList<VendaPesquisada>& vendas, const QString& vendedor,
                                                 const QDate& hoje)
{
    TabelaTrabalho tabela(QString::fromLatin1(TabelaResumo));
    const QString titulo = tituloResumo(vendedor);
    for (const VendaPesquisada& p : vendas) {
        const Banco::Colunas v{{QStringLiteral("A1"), p.numero},
                               {QStringLiteral("A2"), hoje.toString(Qt::ISODate)},
                               {QStringLiteral("DATA"), p.data.toString(Qt::ISODate)},
                               {QStringLiteral("A3"), p.cliente},
                               {QStringLiteral("A4"), p.vendedor},
                               {QStringLiteral("A5"), p.valor.toDb()},
                               {QStringLiteral("A6"), p.pagamento},
                               {QStringLiteral("nome"), titulo}};
        if (!tabela.adiciona(linhaDe(v)))
            return std::nullopt;
    }
    if (!tabela.conclui())
        return std::nullopt;
    return int(vendas.size());
}

// Each row carries the whole heading (store, sale and totals) and adds one item's columns. For
// example, 3 items give 3 rows that each repeat X1 through k4.
std::optional<int> ImpressaoVenda::preparaFolha(const DadosVendaImpressa& venda)
{
    TabelaTrabalho tabela(QString::fromLatin1(TabelaFolha));
    const Banco::Colunas cabecalho{{QStringLiteral("X1"), venda.loja},
                                   {QStringLiteral("X2"), venda.telefoneLoja},
                                   {QStringLiteral("X3"), venda.endereco1},
                                   {QStringLiteral("X4"), venda.endereco2},
                                   {QStringLiteral("X5"), venda.rodape1},
                                   {QStringLiteral("X6"), venda.rodape2},
                                   {QStringLiteral("NR"), venda.numero},
                                   {QStringLiteral("DATA"), venda.data.toString(QStringLiteral("dd/MM/yyyy"))},
                                   {QStringLiteral("w1"), venda.subtotal.toString()},
                                   {QStringLiteral("w2"), venda.desconto.toString()},
                                   {QStringLiteral("w3"), venda.total.toString()},
                                   {QStringLiteral("nome"), venda.cliente},
                                   {QStringLiteral("ven"), venda.vendedor},
                                   {QStringLiteral("k4"), venda.formaPagamento}};
    // The items are copied so that an empty placeholder item can be added without touching the
    // sale.
    QList<DadosVendaImpressa::Item> itens = venda.itens;
    const bool semItens = itens.isEmpty();
    if (semItens)
        itens.append(DadosVendaImpressa::Item{});
    for (const DadosVendaImpressa::Item& i : std::as_const(itens)) {
        Banco::Colunas v = cabecalho;
        if (!semItens)
            v += Banco::Colunas{{QStringLiteral("P1"), quantidade(i.quantidade)},
                                {QStringLiteral("P2"), i.produto},
                                {QStringLiteral("P3"), i.tamanho},
                                {QStringLiteral("P4"), i.unitario.toString()},
                                {QStringLiteral("P5"), i.total.toString()}};
        if (!tabela.adiciona(linhaDe(v)))
            return std::nullopt;
    }
    if (!tabela.conclui())
        return std::nullopt;
    return semItens ? 0 : int(itens.size());
}

// Gives nullopt when the query fails, and an empty string when impeven2 has no row.
std::optional<QString> ImpressaoVenda::caminhoEscolhido()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT a1 FROM impeven2 ORDER BY rowid LIMIT 1"));
    if (!q.isActive())
        return std::nullopt;
    return q.next() ? Banco::texto(q.value(0)) : QString();
}

// Gives false when the existence check fails, without writing anything. Otherwise it updates the
// lowest-rowid row, or inserts one when the table is empty.
bool ImpressaoVenda::guardaCaminho(const QString& caminho)
{
    // The row arrives with the store; one lost is written again.
    const std::optional<bool> tem = Banco::existe(QStringLiteral("SELECT 1 FROM impeven2"));
    if (!tem)
        return false;
    if (*tem)
        return Banco::exec(QStringLiteral("UPDATE impeven2 SET a1 = ? WHERE rowid = (SELECT MIN(rowid) FROM impeven2)"),
                           {caminho});
    return Banco::insere(QStringLiteral("impeven2"), {{QStringLiteral("a1"), caminho}});
}

} // namespace tavra
