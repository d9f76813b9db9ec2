#pragma once

#include "codigobarras.h"
#include "dadosrelatorio.h"
#include "modelo.h"
#include "textomodelo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QSet>
#include <QTextLayout>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace tavra {

// Lays a template's bands out on pages over the records of a run and paints them: report header,
// page headers and footers, group headers and footers with their totals, records one or several
// per row. The layout is run once without painting to know the number of pages for {paginas}; a
// page of the preview is painted alone, the pages before it laid out again without painting, so
// that its totals, counts and group headers are those of the whole run.
class Renderizador
{
public:
    Renderizador(const Modelo& modelo, const DadosRelatorio& dados, const ContextoTexto& base);

    // How a template's page lies on the paper the device really took: a printer's driver refuses a page
    // with no margins (it cannot print to the edge), may not have the template's paper, or may not turn it.
    struct PaginaNoPapel
    {
        // Template millimetres to the device's millimetres (from the origin of its painting): none but
        // a shift where the template's page is the paper's, else the drawing turned and made smaller to
        // lie whole inside what the printer can print.
        QTransform transformacao;
        bool papelDoModelo = true;   // the device took the template's paper and orientation
        bool ajustada = false;       // the drawing was turned or made smaller to fit
        QRectF papel;                // the paper, in the device's millimetres from the origin of its painting
        QRectF imprimivel;           // the part of it the printer prints on
        QMarginsF margensImpressora; // the driver's own minimum margins of the page, each side its own
        // The same in the device's pixels, for the painter of a device at that resolution.
        QTransform naResolucao(const QPaintDevice& dispositivo) const;
    };
    // Asks the device for the template's paper and orientation with no margin of its own (the template's
    // margins are drawn by the layout); refused, with the driver's minimum margins, each side its own and
    // turned with the page; still refused, the device's own paper in the template's orientation, else as it
    // is. Every answer is checked, and a drawing that does not lie inside what the printer prints is fitted to
    // it rather than cut at its edge; a label sheet never is (its labels must land on their stickers).
    static PaginaNoPapel preparaPagina(QPagedPaintDevice* dispositivo, const Modelo& modelo);

    int paginas();
    // One band or record of a page: the place the template gives it (a label sheet's sticker: the detail's
    // column and height; the page's width for any other band) and what it prints there (the items that show
    // something, moved as the sheet is moved), in the template's millimetres.
    struct Lugar
    {
        QRectF adesivo;
        QRectF impresso;
    };
    // Every band and record of the first page that prints something: where the labels of a label sheet lie
    // and on which sticker. The first page holds the most; the others repeat its places.
    QList<Lugar> lugaresPrimeiraPagina();
    // The records printed on pages de..ate (counted from 1), as the first and last of them (-1, -1: none).
    QPair<int, int> registrosDasPaginas(int de, int ate);
    // The same print laid out on another version of its template (a label sheet with stickers left empty), on its
    // own records or on others (some of them); the other template and records must outlive the renderer.
    std::unique_ptr<Renderizador> comModelo(const Modelo& outro, const DadosRelatorio* dados = nullptr) const;
    const DadosRelatorio& dados() const { return m_dados; }
    // Paints every page on a device whose painter is active; the device's pages follow the template.
    void desenha(QPainter& p, QPagedPaintDevice* dispositivo);
    // Paints pages de..ate (counted from 1) on the device, one device page each.
    void desenha(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate);
    // Paints one page on a painter of any device (a picture of the page): millimetres are taken at the
    // device's resolution, as on paper.
    void desenhaPagina(QPainter& p, int pagina);

    // A renderer of its own for the same print, to paint some of its pages on another thread at the
    // same time as this one paints others: what the layout worked out once (the page count, the
    // groups, the summed values) is shared, read only.
    std::unique_ptr<Renderizador> parte();
    // Paints pages de..ate on a device of the caller's thread, as desenha does; the caller keeps the
    // page memory settings (MemoriaDasPaginas) for the whole print.
    void desenhaParte(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate);

    // While one of these is alive the C library keeps the memory freed by a page for the next one.
    class MemoriaDasPaginas
    {
    public:
        MemoriaDasPaginas();
        ~MemoriaDasPaginas();
        MemoriaDasPaginas(const MemoriaDasPaginas&) = delete;
        MemoriaDasPaginas& operator=(const MemoriaDasPaginas&) = delete;
    };

private:
    const Modelo& m_modelo;
    const DadosRelatorio& m_dados;
    ContextoTexto m_base;
    QSet<int> m_somadas;
    QList<int> m_colunasGrupo;
    std::shared_ptr<const std::vector<int>> m_quebras;
    std::shared_ptr<const ValoresSomados> m_valores;

    int m_paginas = 0;
    int m_pagina = 0;
    int m_de = 0; // the pages painted in this pass
    int m_ate = 0;
    double m_y = 0;
    double m_inicioConteudo = 0;
    double m_limite = 0;
    int m_ultimaLinha = -1;
    const Acumulador* m_total = nullptr;
    QPainter* m_p = nullptr;
    QList<Lugar>* m_lugares = nullptr; // set while the printed places are taken instead of painted
    QList<int>* m_registros = nullptr; // set while the records of the pages painted are taken
    double m_largura = 0;              // of a record's place: the detail's column
    QPagedPaintDevice* m_dispositivo = nullptr;
    QTransform m_transformacao; // the painter's, as the caller set it for the paper
    double m_fx = 1;
    double m_fy = 1;
    QHash<QString, QImage> m_imagens;
    QHash<QString, std::shared_ptr<CodigoBarras>> m_codigos;

    // The measures of a text item's font on the device being painted, taken once per item.
    struct Medidas
    {
        QFontMetricsF metricas;
        QHash<char16_t, qreal> larguras; // each character's own width
    };
    QPaintDevice* m_dispositivoMedidas = nullptr;
    QPoint m_dpiMedidas;
    QHash<const ItemModelo*, std::shared_ptr<Medidas>> m_medidas;
    // Every text is drawn black: one pen, shared, which the painter recognises as the one it holds (a pen
    // made from the colour for each text cost as much as a tenth of drawing a short one).
    const QPen m_preta{QColor(Qt::black)};
    QFont m_fonteAtual; // the painter's font, set only when it changes
    bool m_temFonte = false;

    // A one-line text laid out once and drawn again wherever the same item shows the same text (a
    // date, a quantity, a city, a heading on every page).
    struct LinhaPronta
    {
        QTextLayout layout;
        qreal largura = 0;
        qreal altura = 0;
    };
    QHash<const ItemModelo*, QSet<QString>> m_textosVistos;
    QHash<QPair<const ItemModelo*, QString>, std::shared_ptr<LinhaPronta>> m_linhasProntas;
    int m_textosVistosConta = 0;

    void pinta(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate);
    bool pintando() const { return (m_p || m_lugares) && m_pagina >= m_de && m_pagina <= m_ate; }
    bool alemDoPintado() const { return (m_p || m_lugares) && m_pagina > m_ate; }
    ContextoTexto contexto(int linha, const Acumulador* a) const;
    static std::optional<QRectF> areaImpressa(const Banda& b, double x0, double y0, const ContextoTexto& c);
    bool alcanca(int linha, double x0, double y0) const;
    void percorre();
    bool mesmoGrupo(int linha, int anterior, int nivel) const;
    const std::vector<int>& quebras();
    void preparaSomas();
    void iniciaPagina(int linha);
    void terminaPagina();
    void garante(double altura, int linha);
    void banda(const Banda& b, int linha, const Acumulador* a);
    void desenhaItens(const Banda& b, double x0, double y0, int linha, const Acumulador* a);
    void desenhaTexto(const ItemModelo& it, const QRectF& r, const QString& s);
    bool cabe(const ItemModelo& it, const QString& s, qreal largura);
    bool desenhaLinhaPronta(const ItemModelo& it, const QRectF& r, int flags, const QString& s);
    void usaFonte(const QFont& fonte);
    void desenhaImagem(const QRectF& r, const QString& arquivo);
    void desenhaBarras(const ItemModelo& it, const QRectF& r, const QString& texto);
    QRectF retangulo(double x, double y, double largura, double altura) const;
};

} // namespace tavra
