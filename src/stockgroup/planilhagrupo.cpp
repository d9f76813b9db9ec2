/*
 * Writes a TabelaGrupo to an .xlsx workbook through gravaPlanilha, whose lambda fills one sheet:
 * row 0 the bold group title, row 1 the bold column titles, then one row per table line from row
 * 2. Price and stock texts are turned back into numbers.
 */
#include "stockgroup/planilhagrupo.h"

#include "common/money.h"
#include "common/planilhaxlsx.h"
#include "stockgroup/tabelagrupo.h"

#include <xlsxwriter.h>

namespace tavra {

namespace {

void texto(lxw_worksheet* ws, lxw_row_t l, lxw_col_t c, const QString& t, lxw_format* f = nullptr)
{
    // Empty texts write no cell, so a size the reference lacks stays blank rather than holding an
    // empty string.
    if (!t.isEmpty())
        worksheet_write_string(ws, l, c, t.toUtf8().constData(), f);
}

// A stock figure as the screen shows it ("12", "-3", "2,5") back into a number.
std::optional<double> numero(const QString& t)
{
    bool ok = false;
    // The comma becomes a point before parsing: "2,5" gives 2.5, while an empty cell fails and
    // yields no value.
    const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

} // namespace

bool PlanilhaGrupo::escreve(const TabelaGrupo& tabela, const QString& arquivo, QString* erro)
{
    return gravaPlanilha(
        arquivo,
        [&tabela](lxw_workbook* wb) {
            lxw_worksheet* ws = workbook_add_worksheet(wb, "Estoque");
            lxw_format* negrito = workbook_add_format(wb);
            format_set_bold(negrito);
            lxw_format* dinheiro = workbook_add_format(wb);
            format_set_num_format(dinheiro, "#,##0.00");

            texto(ws, 0, 0, QStringLiteral("Estoque por grupo: %1").arg(tabela.grupo()), negrito);
            const QStringList titulos = tabela.titulos();
            for (int c = 0; c < titulos.size(); ++c)
                texto(ws, 1, lxw_col_t(c), titulos.at(c), negrito);
            // Widths in characters: 8 for the reference, 40 for the description, 12 for each
            // price, 7 for each size column from 4 to 28.
            worksheet_set_column(ws, 0, 0, 8, nullptr);
            worksheet_set_column(ws, 1, 1, 40, nullptr);
            worksheet_set_column(ws, 2, 3, 12, nullptr);
            worksheet_set_column(ws, TabelaGrupo::PrimeiraColunaTamanho, TabelaGrupo::Colunas - 1, 7, nullptr);

            lxw_row_t l = 2;
            for (const QStringList& linha : tabela.linhas()) {
                texto(ws, l, 0, linha.value(0));
                texto(ws, l, 1, linha.value(1));
                for (int c = 2; c < TabelaGrupo::PrimeiraColunaTamanho; ++c) {
                    // Prices go through Money::parse and are written with the #,##0.00 format; an
                    // empty or unparsable price leaves the cell blank.
                    const std::optional<Money> m =
                        linha.value(c).isEmpty() ? std::nullopt : Money::parse(linha.value(c));
                    if (m)
                        worksheet_write_number(ws, l, lxw_col_t(c), m->toDouble(), dinheiro);
                }
                for (int c = TabelaGrupo::PrimeiraColunaTamanho; c < TabelaGrupo::Colunas; ++c) {
                    if (const std::optional<double> n = numero(linha.value(c)))
                        worksheet_write_number(ws, l, lxw_col_t(c), *n, nullptr);
                }
                ++l;
            }
        },
        erro);
}

} // namespace tavra
