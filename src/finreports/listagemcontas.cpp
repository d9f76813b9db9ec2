/*
 * Turns a listing window's title and order into the listing that selects its accounts and
 * template, and copies those accounts into the work table Rela3. dePeriodo and deCliente look up
 * the trimmed title in their own table of four kinds, which gives the operation and the state.
 * dePeriodo then adds the order's title suffix, date column and template. preenche builds the
 * ContasPeriodo query from the listing and the period, appends its rows to Rela3 and concludes the
 * table, returning its row count.
 */
#include "finreports/listagemcontas.h"

#include "accounts/contasperiodo.h"
#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "common/tabelatrabalho.h"

#include <QSqlQuery>

namespace tavra {

namespace {

struct TipoConta
{
    // Compared with the trimmed window title; it also begins the title stored with the rows.
    const char* titulo;
    // The operation passed to the account query.
    const char* operacao;
    // Compared with TituloConta::Baixada to choose between the settled and the open templates.
    const char* estado;
};

// The four kinds of account by the title of the listing by period, and of the listing of one customer.
// clang-format off
const TipoConta TiposPeriodo[] = {
    {"RELATÓRIO DE CONTAS A PAGAR", "Pagar", "A"},
    {"RELATÓRIO DE CONTAS A RECEBER", "Receber", "A"},
    {"RELATÓRIO DE CONTAS PAGAS", "Pagar", "F"},
    {"RELATÓRIO DE CONTAS RECEBIDAS", "Receber", "F"},
};
const TipoConta TiposCliente[] = {
    {"RELATÓRIO DE CONTAS A PAGAR POR CLIENTE", "Pagar", "A"},
    {"RELATÓRIO DE CONTAS A RECEBER POR CLIENTE", "Receber", "A"},
    {"RELATÓRIO DE CONTAS PAGAS POR CLIENTE", "Pagar", "F"},
    {"RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE", "Receber", "F"},
};

// Each order of the listings by period: the words added to the title, the date of the period, and the
// templates of open and of settled accounts (an open account has no payment, so no payment order).
struct DefOrdem
{
    ListagemContas::Ordem ordem;
    const char* sufixo;
    // The date column passed to the query, the one that must lie in the period.
    const char* coluna;
    // A null template makes dePeriodo return none for that kind and order.
    const char* modeloAbertas;
    const char* modeloBaixadas;
};
// For example, "RELATÓRIO DE CONTAS PAGAS" in issue order becomes "RELATÓRIO DE CONTAS PAGAS -
// EMISSÃO." with template R77 and column D2.
const DefOrdem Ordens[] = {
    {ListagemContas::Ordem::Vencimento, " - VENCIMENTO.", "D3", "R6", "R7"},
    {ListagemContas::Ordem::Emissao, " - EMISSÃO.", "D2", "R66", "R77"},
    {ListagemContas::Ordem::Operacao, " - OPERAÇÃO.", "PG", nullptr, "R7X"},
    {ListagemContas::Ordem::OperacaoPagto, " - OPERAÇÃO.", "PG", nullptr, "R777"},
};
// clang-format on

const TipoConta* tipo(const QString& titulo, const TipoConta* de, const TipoConta* ate)
{
    // A linear search over [de, ate). Only the window's title is trimmed, so padding around the
    // label still matches.
    for (const TipoConta* t = de; t != ate; ++t)
        if (QString::fromUtf8(t->titulo) == titulo.trimmed())
            return t;
    return nullptr;
}

} // namespace

bool ListagemContas::Variante::baixadas() const
{
    return estado == TituloConta::Baixada;
}

std::optional<ListagemContas::Variante> ListagemContas::dePeriodo(const QString& titulo, Ordem ordem)
{
    const TipoConta* t = tipo(titulo, std::begin(TiposPeriodo), std::end(TiposPeriodo));
    if (!t)
        return std::nullopt;
    // Comparing with TituloConta::Baixada ties the table's state letter to the accounts' own
    // state.
    const bool baixadas = QLatin1String(t->estado) == TituloConta::Baixada;
    for (const DefOrdem& o : Ordens) {
        if (o.ordem != ordem)
            continue;
        const char* modelo = baixadas ? o.modeloBaixadas : o.modeloAbertas;
        // For example, "RELATÓRIO DE CONTAS A PAGAR" with Ordem::Operacao meets a null open
        // template and gives none.
        if (!modelo)
            return std::nullopt;
        // Only OperacaoPagto asks for the payment date in place of the issue date; Operacao shares
        // the PG column but has its own template, R7X.
        return Variante{QString::fromUtf8(t->titulo) + QString::fromUtf8(o.sufixo),
                        QString::fromLatin1(modelo),
                        QString::fromLatin1(t->operacao),
                        QString::fromLatin1(t->estado),
                        QString::fromLatin1(o.coluna),
                        ordem == Ordem::OperacaoPagto};
    }
    // Reached only with an order absent from Ordens.
    return std::nullopt;
}

std::optional<ListagemContas::Variante> ListagemContas::deCliente(const QString& titulo)
{
    const TipoConta* t = tipo(titulo, std::begin(TiposCliente), std::end(TiposCliente));
    if (!t)
        return std::nullopt;
    const bool baixadas = QLatin1String(t->estado) == TituloConta::Baixada;
    // The customer listing keeps the bare title and is always by due date (D3), with R13 for
    // settled accounts and R12 for open ones.
    return Variante{QString::fromUtf8(t->titulo),
                    baixadas ? QStringLiteral("R13") : QStringLiteral("R12"),
                    QString::fromLatin1(t->operacao),
                    QString::fromLatin1(t->estado),
                    QStringLiteral("D3"),
                    false};
}

std::optional<int> ListagemContas::preenche(const std::optional<Variante>& variante, const QDate& de, const QDate& ate,
                                            const QString& inicio, const QString& fim,
                                            const std::optional<QString>& cliente)
{
    // clang-format off
    TabelaTrabalho relatorio(QStringLiteral("Rela3"), {
        QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("D4"), QStringLiteral("D5"), QStringLiteral("D6"),
        QStringLiteral("D7"), QStringLiteral("D8"), QStringLiteral("D9"), QStringLiteral("D10"),
        QStringLiteral("EMPRESA"), QStringLiteral("PG"), QStringLiteral("VP"), QStringLiteral("DVP"),
        QStringLiteral("RELA"), QStringLiteral("DI"), QStringLiteral("DF"), QStringLiteral("TIPO")});
    // clang-format on
    if (variante) {
        const Variante& v = *variante;
        // A null line kind when there is no customer.
        const QVariant tipoLinha = cliente ? QVariant(QStringLiteral("CLIENTE: ") + *cliente) : QVariant();
        const ContasPeriodo::Listagem listagem{v.operacao, v.estado, v.colunaData, de, ate, cliente, v.pagamentoNaData};
        // The accounts' columns in the work table's order, then the listing's own: title, period and line kind.
        const ContasPeriodo::Consulta c = ContasPeriodo::consultaListagem(listagem, {v.rela, inicio, fim, tipoLinha});
        // On a failed query the function returns before conclui is reached.
        if (!relatorio.adicionaDaConsulta(c.sql, c.valores))
            return std::nullopt;
    }
    // Without a listing nothing is added before conclui.
    if (!relatorio.conclui())
        return std::nullopt;
    return relatorio.linhas();
}

} // namespace tavra
