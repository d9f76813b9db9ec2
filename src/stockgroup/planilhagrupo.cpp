#include "stockgroup/planilhagrupo.h"

#include "common/gravacaoarquivo.h"
#include "common/money.h"
#include "stockgroup/tabelagrupo.h"

#include <QFile>
#include <xlsxwriter.h>

namespace tavra {

namespace {

void texto(lxw_worksheet* ws, lxw_row_t l, lxw_col_t c, const QString& t, lxw_format* f = nullptr)
{
    if (!t.isEmpty())
        worksheet_write_string(ws, l, c, t.toUtf8().constData(), f);
}

// A stock figure as the screen shows it ("12", "-3", "2,5") back into a number.
std::optional<double> numero(const QString& t)
{
    bool ok = false;
    const double n = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

} // namespace

bool PlanilhaGrupo::escreve(const TabelaGrupo& tabela, const QString& arquivo, QString* erro)
{
    // Written beside the file asked for, which an older export keeps until this one reads back whole.
    GravacaoArquivo gravacao(arquivo);
    QString motivo;
    if (!gravacao.prepara(&motivo)) {
        if (erro)
            *erro = motivo;
        return false;
    }
    lxw_workbook* wb = workbook_new(QFile::encodeName(gravacao.temporario()).constData());
    if (!wb) {
        if (erro)
            *erro = QStringLiteral("não foi possível criar %1").arg(arquivo);
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Estoque");
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    lxw_format* dinheiro = workbook_add_format(wb);
    format_set_num_format(dinheiro, "#,##0.00");

    texto(ws, 0, 0, QStringLiteral("Estoque por grupo: %1").arg(tabela.grupo()), negrito);
    const QStringList titulos = tabela.titulos();
    for (int c = 0; c < titulos.size(); ++c)
        texto(ws, 1, lxw_col_t(c), titulos.at(c), negrito);
    worksheet_set_column(ws, 0, 0, 8, nullptr);
    worksheet_set_column(ws, 1, 1, 40, nullptr);
    worksheet_set_column(ws, 2, 3, 12, nullptr);
    worksheet_set_column(ws, TabelaGrupo::PrimeiraColunaTamanho, TabelaGrupo::Colunas - 1, 7, nullptr);

    lxw_row_t l = 2;
    for (const QStringList& linha : tabela.linhas()) {
        texto(ws, l, 0, linha.value(0));
        texto(ws, l, 1, linha.value(1));
        for (int c = 2; c < TabelaGrupo::PrimeiraColunaTamanho; ++c) {
            const std::optional<Money> m = linha.value(c).isEmpty() ? std::nullopt : Money::parse(linha.value(c));
            if (m)
                worksheet_write_number(ws, l, lxw_col_t(c), m->toDouble(), dinheiro);
        }
        for (int c = TabelaGrupo::PrimeiraColunaTamanho; c < TabelaGrupo::Colunas; ++c) {
            if (const std::optional<double> n = numero(linha.value(c)))
                worksheet_write_number(ws, l, lxw_col_t(c), *n, nullptr);
        }
        ++l;
    }
    const lxw_error r = workbook_close(wb);
    if (r != LXW_NO_ERROR) {
        if (erro)
            *erro = QStringLiteral("a planilha %1 não pôde ser gravada: %2")
                        .arg(arquivo, QString::fromLatin1(lxw_strerror(r)));
        return false;
    }
    if (!gravacao.conclui(GravacaoArquivo::xlsxInteiro, &motivo)) {
        if (erro)
            *erro = QStringLiteral("a planilha %1 não pôde ser gravada: %2").arg(arquivo, motivo);
        return false;
    }
    return true;
}

} // namespace tavra
