/*
 * Writes a report's records to an .xlsx workbook through libxlsxwriter. escreve picks the columns:
 * the template's spreadsheet columns, or else every data column with its own name as title. Inside
 * the callback handed to gravaPlanilha, it adds one sheet and its three formats, writes a bold
 * title row, then writes one row per record. escreveCelula turns each value into a typed cell
 * according to the column's format name.
 */
#include "planilha.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/planilhaxlsx.h"

#include <QDate>
#include <xlsxwriter.h>

namespace tavra {

namespace {

struct Formatos
{
    lxw_format* titulo = nullptr;
    lxw_format* dinheiro = nullptr;
    lxw_format* data = nullptr;
};

// Cases are tried in order. An invalid or null value leaves the cell blank. A "data" value that is
// neither a QDate nor an ISO date string falls through to the number and text cases. For "numero"
// or "inteiro", a decimal comma is read as a point, so "1234,5" becomes 1234.5. "numero" gets the
// two-decimal format; "inteiro" gets none.
void escreveCelula(lxw_worksheet* ws, lxw_row_t l, lxw_col_t c, const QVariant& v, const QString& formato,
                   const Formatos& f)
{
    if (!v.isValid() || v.isNull())
        return;
    if (formato == QLatin1String("dinheiro")) {
        worksheet_write_number(ws, l, c, Money::fromDb(v).toDouble(), f.dinheiro);
        return;
    }
    if (formato == QLatin1String("data")) {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
        if (d.isValid()) {
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(ws, l, c, &dt, f.data);
            return;
        }
    }
    bool ok = false;
    if (formato == QLatin1String("numero") || formato == QLatin1String("inteiro")) {
        const double n = v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) {
            worksheet_write_number(ws, l, c, n, formato == QLatin1String("numero") ? f.dinheiro : nullptr);
            return;
        }
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        worksheet_write_number(ws, l, c, v.toDouble(), nullptr);
        return;
    default:
        break;
    }
    // Anything not written as a number ends up as text.
    QString s = Banco::texto(v);
    if (formato == QLatin1String("maiusculas"))
        s = s.toUpper();
    worksheet_write_string(ws, l, c, s.toUtf8().constData(), nullptr);
}

} // namespace

bool Planilha::escreve(const Modelo& modelo, const DadosRelatorio& dados, const QString& arquivo, QString* erro)
{
    QList<ColunaPlanilha> colunas;
    if (modelo.planilha)
        colunas = *modelo.planilha;
    else
        for (const QString& c : dados.colunas())
            colunas.append({c, c, {}});

    return gravaPlanilha(
        arquivo,
        [&](lxw_workbook* wb) {
            lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
            Formatos f;
            f.titulo = workbook_add_format(wb);
            format_set_bold(f.titulo);
            f.dinheiro = workbook_add_format(wb);
            format_set_num_format(f.dinheiro, "#,##0.00");
            f.data = workbook_add_format(wb);
            format_set_num_format(f.data, "dd/mm/yyyy");

            QList<int> indices;
            for (int c = 0; c < colunas.size(); ++c) {
                // Fields are matched by their uppercased name. A field the data lacks gives -1, so
                // its column keeps only its title.
                indices.append(dados.indices().value(colunas.at(c).campo.toUpper(), -1));
                worksheet_write_string(ws, 0, lxw_col_t(c), colunas.at(c).titulo.toUtf8().constData(), f.titulo);
            }
            // Row 0 holds the titles, so records start at row 1.
            lxw_row_t l = 1;
            for (const QVariantList& linha : dados.linhas()) {
                for (int c = 0; c < colunas.size(); ++c)
                    if (indices.at(c) >= 0)
                        escreveCelula(ws, l, lxw_col_t(c), linha.at(indices.at(c)), colunas.at(c).formato, f);
                ++l;
            }
        },
        erro);
}

} // namespace tavra
