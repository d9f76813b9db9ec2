#pragma once

#include "textomodelo.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// Templates measure in millimetres; printers and screens count dots per inch.
constexpr double MmPorPolegada = 25.4;
// The longest side of the largest paper a template may have (A0's).
constexpr double MaiorPapelMm = 1189;

// One thing drawn in a band: text, line, box, picture or Code 39 barcode, placed in millimetres from
// the band's top left.
struct ItemModelo
{
    enum class Tipo { Texto, Linha, Caixa, Imagem, Barras };
    Tipo tipo = Tipo::Texto;
    double x = 0;
    double y = 0;
    double largura = 0;
    double altura = 0;
    double x2 = 0;
    double y2 = 0;
    double espessura = 0.3;
    TextoModelo texto; // the text, the picture's file or the barcode's text
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool quebra = false;
    bool legenda = false;    // barcode: its text under the bars
    bool preenchida = false; // box: filled black
};

// A horizontal strip of the page printed as a whole: a page header, a group footer, a record.
struct Banda
{
    double altura = 0;
    QList<ItemModelo> itens;
    bool existe() const { return altura > 0 || !itens.isEmpty(); }
};

struct GrupoModelo
{
    QString campo;
    Banda cabecalho;
    Banda rodape;
    bool novaPagina = false; // each group starts on a page of its own
};

// One column of the spreadsheet destination.
struct ColunaPlanilha
{
    QString campo;
    QString titulo;
    QString formato;
};

// A report template as read from its JSON file (the format of docs/modelos.md).
class Modelo
{
public:
    static std::optional<Modelo> leArquivo(const QString& caminho, QString* erro);
    static std::optional<Modelo> leJson(const QByteArray& json, QString* erro);

    // Resolves every placeholder against the table's columns and the caller's parameters.
    bool liga(const QHash<QString, int>& colunas, const QVariantMap& parametros, QString* erro);
    // Every column summed in any band.
    QSet<int> colunasSomadas() const;
    // The upper-case names of every column the template may show, sum, sort, group or put in a spreadsheet
    // (a name among them may turn out to be a parameter): what a print of it must read of its table.
    QSet<QString> camposUsados() const;
    // What makes the page unprintable: larger than any paper (its preview would take gigabytes), or margins
    // that leave nothing to print on; empty when the page is sound. Checked as the template is read and again
    // once a run moved its margins (a label sheet's adjustments).
    QString confereArea() const;

    // The page as it lies (orientation applied), in millimetres.
    QSizeF tamanhoPagina;
    bool paisagem = false;
    QMarginsF margens{10, 10, 10, 10}; // left, top, right, bottom
    // A sheet of stickers: each record must land on its own sticker, so the page is never made smaller or
    // moved to suit a printer. The margins and the detail's pitch say where the stickers are.
    bool folhaEtiquetas = false;
    // A label sheet the store moves to suit its printer (the label window's margins): everything is drawn this
    // many millimetres right and down of where the template puts it, while the stickers stay where they are.
    // No value: a sheet that takes no such move (nothing to tell the clerk to change).
    std::optional<QPointF> deslocamento;
    // A label sheet on a printer that cannot reach all of it: a label whose printed part would pass this area
    // (template millimetres) goes to the next sticker, and the sticker it passed is left empty.
    std::optional<QRectF> alcance;
    QStringList ordem;
    QList<GrupoModelo> grupos;
    Banda cabecalhoPagina;
    Banda cabecalhoRelatorio;
    Banda detalhe;
    int colunas = 1;
    double larguraColuna = 0;
    double espacoColunas = 0;
    double espacoLinhas = 0;
    Banda rodapeRelatorio;
    Banda rodapePagina;
    std::optional<QList<ColunaPlanilha>> planilha;

private:
    QList<Banda*> bandas();
    QList<const Banda*> bandas() const;
};

} // namespace tavra
