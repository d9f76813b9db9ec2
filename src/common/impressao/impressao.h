#pragma once

#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace tavra {

// Where one run of a report goes.
enum class Destino {
    Visualizar, // preview window, from which the user may print
    Impressora, // the current printer, directly
    Pdf,        // a PDF file
    Planilha,   // a spreadsheet file (.xlsx)
};

// One condition of a report's selection: a field equal to a value, or between two values (dates).
struct Condicao
{
    enum class Tipo { Igual, Entre, MaiorOuIgual, MenorOuIgual };
    QString campo;
    Tipo tipo = Tipo::Igual;
    QVariant valor;
    QVariant ate;
};

// The selection of a report run, as a structure (never formula text). All conditions must hold.
struct Filtro
{
    QList<Condicao> condicoes;

    Filtro& igual(const QString& campo, const QVariant& valor)
    {
        condicoes.append({campo, Condicao::Tipo::Igual, valor, {}});
        return *this;
    }
    Filtro& entre(const QString& campo, const QVariant& de, const QVariant& ate)
    {
        condicoes.append({campo, Condicao::Tipo::Entre, de, ate});
        return *this;
    }
    Filtro& aPartirDe(const QString& campo, const QVariant& de)
    {
        condicoes.append({campo, Condicao::Tipo::MaiorOuIgual, de, {}});
        return *this;
    }
    Filtro& ate(const QString& campo, const QVariant& ate)
    {
        condicoes.append({campo, Condicao::Tipo::MenorOuIgual, ate, {}});
        return *this;
    }
    bool vazio() const { return condicoes.isEmpty(); }
};

// One run of a report template on a table of the database.
struct Relatorio
{
    QString modelo; // template name: "R1", "CARNE", ... (file modelo + ".json" in the data folder's
                    // templates, matched without regard to case); with a '/' it is a template's file path
    QString tabela; // the table the template reads (a work table or a live table)
    Filtro filtro;  // selection; empty = every row
    // A label sheet the store moves to suit its printer: millimetres right and down that everything is drawn
    // from where the template puts it (its stickers stay put). No value: a sheet that takes no such move.
    std::optional<QPointF> deslocamento;
    QVariantMap parametros; // extra values the template shows as {nome}
    // What the print system's queue calls the job, where the clerk tells it from the others (the note's front from
    // its back); empty: the template's name.
    QString documento = {};
};

// Runs a template to a destination. arquivo is the output file for Pdf and Planilha (left empty, the
// user is asked where to save it). Each run uses only its own filter. Returns false (and shows no
// message itself) when the template or the table is missing, a name in the template or the filter is
// not a column of the table, or the output cannot be written; the screen says "Operação não
// realizada." or what its rule says. The shipped templates are installed into the data folder first.
bool ImprimeRelatorio(const Relatorio& relatorio, Destino destino, const QString& arquivo = QString());

// "Deseja visualizar a impressão?": Yes gives Visualizar, No gives Impressora; Esc, or Cancel, gives no value
// (nothing printed). With comCancela the Cancel button is offered as an answer of its own.
std::optional<Destino> PerguntaVisualizar(bool comCancela = false);

// One line of a composed document: text items at column positions (in characters).
struct LinhaComposta
{
    QList<QPair<int, QString>> itens; // column, text
};
// Prints lines in Arial (or a metric-compatible face) bold at the given size on the page printer as the
// last printer dialog left it (false, after a warning in the log, when the job was not accepted).
// Column 1 is the left edge of the printable area; a column is the font's average character width.
// A piece whose column the line has already passed goes to that column of a new line; a piece with
// column 0 (or less) follows the previous piece directly. An empty line advances one line.
bool ImprimeComposto(const QList<LinhaComposta>& linhas, int tamanhoFonte);

// The same column layout as plain text, for the printer port: pieces padded with blanks to their
// column, a passed column starting a new line. primeiraColuna is the column of the text's first
// character: 3 for port lines, whose two prefix characters count as columns 1 and 2.
QStringList LinhasEmColunas(const LinhaComposta& linha, int primeiraColuna = 1);

} // namespace tavra
