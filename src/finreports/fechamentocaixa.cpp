/*
 * Builds a day's cash closing and lays it out as lines. calcula reads the store name, the accounts
 * settled whose due date is the day (received as entries, paid as exits), and the day's sales
 * total. It also sums what accounts issued from dia to fim come to per payment form and per
 * salesperson, and any failed read makes it give no value. linhasTexto and linhasGrafico print the
 * same figures in two layouts: the text one with dashed separators and ten closing blank lines,
 * the graphic one without dashes.
 */
#include "finreports/fechamentocaixa.h"

#include "finreports/vendasperiodo.h"

#include "accounts/contasperiodo.h"
#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "common/dadosloja.h"
#include "people/salafuncionarios.h"
#include "sales/vendagravada.h"

#include <QHash>
#include <QSqlQuery>

namespace tavra {

namespace {

// Two spaces and 53 dashes, used only by the text layout.
const QString Tracos = QStringLiteral("  ") + QString(53, QLatin1Char('-'));

// The names of a list as read, each once (letter case aside), in the order read.
std::optional<QStringList> nomes(const std::optional<QStringList>& lidos)
{
    if (!lidos)
        return std::nullopt;
    QStringList r;
    QStringList vistos;
    for (const QString& nome : *lidos) {
        if (vistos.contains(chaveNome(nome)))
            continue;
        vistos.append(chaveNome(nome));
        r.append(nome);
    }
    return r;
}

} // namespace

// Drops the zero before the comma: "0,50" prints ",50" and "-0,50" prints "-,50", while "12,00"
// stays.
QString FechamentoCaixa::valorLinha(Money valor)
{
    QString s = valor.toString();
    if (s.startsWith(QLatin1String("0,")))
        return s.mid(1);
    if (s.startsWith(QLatin1String("-0,")))
        return QLatin1Char('-') + s.mid(2);
    return s;
}

std::optional<FechamentoCaixa> FechamentoCaixa::calcula(const QDate& dia, const QDate& fim)
{
    FechamentoCaixa f;
    f.dia = dia;
    const std::optional<DadosLoja> loja = DadosLoja::le();
    // Unreadable store data fail the whole closing. A store not registered leaves loja empty, and
    // its heading line is omitted.
    if (!loja)
        return std::nullopt;
    if (loja->cadastrada)
        f.loja = loja->nome;

    // Money settled on accounts due on the day: received ones are the entries, paid ones the exits.
    const std::optional<QList<ContasPeriodo::Baixada>> baixadas = ContasPeriodo::baixadasComVencimento(dia);
    if (!baixadas)
        return std::nullopt;
    for (const ContasPeriodo::Baixada& c : *baixadas) {
        // Operations are compared through chaveNome; a settled account of any other operation is
        // in neither list nor total. Entries are named by document, exits by history text.
        const QString operacao = chaveNome(c.operacao);
        if (operacao == chaveNome(TituloConta::Receber)) {
            f.entradas.append({c.documento, c.valor});
            f.totalEntradas += c.valor;
        } else if (operacao == chaveNome(TituloConta::Pagar)) {
            f.saidas.append({c.historico, c.valor});
            f.totalSaidas += c.valor;
        }
    }

    const std::optional<QList<VendaPesquisada>> vendas = GravaVenda::pesquisa(dia, dia);
    if (!vendas)
        return std::nullopt;
    for (const VendaPesquisada& v : *vendas)
        f.vendasDia = (f.vendasDia + v.valor).roundedToCentavos();

    // What the accounts issued in the period come to per type (the payment form of a sale's accounts) and
    // per salesperson (a sale's accounts carry who sold).
    QHash<QString, Money> porForma;
    QHash<QString, Money> porVendedor;
    // A fim before dia skips the read, so every form and salesperson shows zero.
    if (fim >= dia) {
        const std::optional<QList<ContasPeriodo::Emitida>> emitidas = ContasPeriodo::emitidas(dia, fim);
        if (!emitidas)
            return std::nullopt;
        for (const ContasPeriodo::Emitida& c : *emitidas) {
            porForma[chaveNome(c.tipo)] += c.valor;
            // An account without a salesperson still counts toward its form.
            if (c.vendedor)
                porVendedor[chaveNome(*c.vendedor)] += c.valor;
        }
    }
    // Only the forms and salespeople read are listed, each once and in the order read, with zero
    // when nothing was issued for it. Totals under other names are left out.
    const std::optional<QStringList> formas = nomes(GravaVenda::formasPagamento());
    const std::optional<QStringList> vendedores = nomes(SalaFuncionarios::nomes());
    if (!formas || !vendedores)
        return std::nullopt;
    for (const QString& forma : *formas)
        f.formas.append({forma, porForma.value(chaveNome(forma))});
    for (const QString& nome : *vendedores)
        f.vendedores.append({nome, porVendedor.value(chaveNome(nome))});
    return f;
}

QStringList FechamentoCaixa::linhasTexto() const
{
    QStringList r{QStringLiteral(" "), Tracos};
    // The store line appears only when a registered store name was read.
    if (loja)
        r << QStringLiteral("  ") + *loja;
    r << QStringLiteral(" FECHAMENTO DE MOVIMENTO - DATA: ") + dia.toString(QStringLiteral("dd/MM/yyyy")) << Tracos
      << QStringLiteral(" ENTRADAS");
    for (const Linha& l : entradas)
        r << QStringLiteral("  ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << Tracos << QStringLiteral(" SAIDAS");
    for (const Linha& l : saidas)
        r << QStringLiteral("  ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << Tracos << QStringLiteral(" TOTAL DE ENTRADAS R$. ") + totalEntradas.toString()
      << QStringLiteral(" TOTAL DE SAIDAS   R$. ") + totalSaidas.toString()
      << QStringLiteral("             SALDO R$.") + saldo().toString() << QString()
      << QStringLiteral(" VENDAS DO DIA R$.") + vendasDia.toString() << QString() << QString() << Tracos
      << QStringLiteral(" VENDAS POR FORMA DE PAGAMENTO");
    for (const Linha& l : formas)
        r << QStringLiteral(" >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    r << Tracos << QStringLiteral(" VENDAS POR VENDEDOR");
    for (const Linha& l : vendedores)
        r << QStringLiteral(" >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    for (int i = 0; i < 10; ++i)
        r << QString();
    return r;
}

// Entry and exit rows are indented one space less than in the text layout, form and salesperson
// rows one space more, and the SALDO line is padded with dots.
QStringList FechamentoCaixa::linhasGrafico() const
{
    const QString dois = QStringLiteral("  ");
    QStringList r{dois, QStringLiteral(" ")};
    if (loja)
        r << QStringLiteral(" ") + *loja;
    r << QStringLiteral(" FECHAMENTO DE MOVIMENTO - DATA: ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral(" ENTRADAS");
    for (const Linha& l : entradas)
        r << QStringLiteral(" ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << QStringLiteral(" ") << QStringLiteral("  SAIDAS");
    for (const Linha& l : saidas)
        r << QStringLiteral(" ") + l.texto + QStringLiteral("  | ") + valorLinha(l.valor);
    r << QStringLiteral(" TOTAL DE ENTRADAS R$. ") + totalEntradas.toString()
      << QStringLiteral(" TOTAL DE SAIDAS   R$. ") + totalSaidas.toString()
      << QStringLiteral(" SALDO R$............. ") + saldo().toString() << dois
      << QStringLiteral(" VENDAS DO DIA R$.") + vendasDia.toString() << dois << dois
      << QStringLiteral(" VENDAS POR FORMA DE PAGAMENTO");
    for (const Linha& l : formas)
        r << QStringLiteral("  >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    r << dois << QStringLiteral(" VENDAS POR VENDEDOR");
    for (const Linha& l : vendedores)
        r << QStringLiteral("  >") + l.texto + QStringLiteral("  > R$: ") + l.valor.toString();
    r << dois << dois;
    return r;
}

} // namespace tavra
