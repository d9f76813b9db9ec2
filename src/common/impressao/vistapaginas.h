#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QSizeF>
#include <functional>

namespace tavra {

// The pages of a print one under the other, as the preview shows them. A page is painted only when
// it comes into view (a list of a thousand pages opens as fast as one of a single page) and only the
// pages near the view are kept as pictures.
class VistaPaginas : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Ajuste { Largura, PaginaInteira, Escala };

    // Paints page n (from 1) on a painter whose device measures millimetres at its own resolution.
    using Desenho = std::function<void(QPainter&, int)>;

    VistaPaginas(int paginas, const QSizeF& tamanhoMm, Desenho desenho, QWidget* parent = nullptr);

    int paginas() const { return m_paginas; }
    int paginaAtual() const { return m_atual; }
    // Shows page n at the top of the view.
    void vaiPara(int pagina);

    Ajuste ajuste() const { return m_ajuste; }
    // 1.0 is the page's true size on the screen.
    double escala() const;
    void defineAjuste(Ajuste ajuste);
    void defineEscala(double escala);

    // The pages painted since the view opened, in order (a page painted again after a zoom counts again).
    const QList<int>& paginasDesenhadas() const { return m_desenhadas; }
    // The picture of page n as last shown; null when it is not kept.
    QImage imagemPagina(int pagina) const { return m_imagens.value(pagina); }

Q_SIGNALS:
    void paginaAtualMudou(int pagina);
    void escalaMudou(double escala);
    void paginaDesenhada(int pagina);
    // Ctrl+wheel: the reader asks for a larger (passos > 0) or smaller view.
    void zoomPedido(int passos);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    int m_paginas;
    QSizeF m_tamanhoMm;
    Desenho m_desenho;
    Ajuste m_ajuste = Ajuste::Largura;
    double m_escala = 1.0;
    int m_atual = 1;
    bool m_navegando = false;
    QHash<int, QImage> m_imagens;
    QSize m_tamanhoImagens;
    QList<int> m_desenhadas;

    double pixelsPorMm() const;
    QSize tamanhoPagina() const;
    int passo() const;
    QRect retanguloPagina(int pagina) const;
    void atualizaBarras();
    void reajusta();
    void mudaEscala(Ajuste ajuste, double escala);
    QImage imagem(int pagina);
    void descartaLonge(int primeira, int ultima);
};

} // namespace tavra
