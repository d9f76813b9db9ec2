#include "vistapaginas.h"

#include "modelo.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <climits>

namespace tavra {

namespace {

// Grey around and between the pages, in screen pixels.
constexpr int Margem = 12;
// Pages are painted at the printer's resolution and shrunk to the screen, so that a name cut with
// "…" or an amount's width on screen is exactly what prints.
constexpr double ResolucaoPapel = 1200;
constexpr double EscalaMinima = 0.1;
constexpr double EscalaMaxima = 8.0;
// Pages kept as pictures beyond those in view, on each side.
constexpr int Vizinhas = 2;

constexpr int MargemFoco = 3;

} // namespace

VistaPaginas::VistaPaginas(int paginas, const QSizeF& tamanhoMm, Desenho desenho, QWidget* parent)
    : QAbstractScrollArea(parent), m_paginas(qMax(1, paginas)), m_tamanhoMm(tamanhoMm), m_desenho(std::move(desenho))
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    // Room around the pages for the frame of the control that has the focus: the view opens with the focus and
    // fills the screen, and its frame otherwise shows as one faint line along the screen's edge.
    setViewportMargins(MargemFoco, MargemFoco, MargemFoco, MargemFoco);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

double VistaPaginas::pixelsPorMm() const
{
    const double larguraUtil = viewport()->width() - 2 * Margem;
    const double alturaUtil = viewport()->height() - 2 * Margem;
    double ppm = m_escala * logicalDpiX() / MmPorPolegada;
    if (m_ajuste == Ajuste::Largura)
        ppm = larguraUtil / m_tamanhoMm.width();
    else if (m_ajuste == Ajuste::PaginaInteira)
        ppm = qMin(larguraUtil / m_tamanhoMm.width(), alturaUtil / m_tamanhoMm.height());
    const double porPolegada = logicalDpiX() / MmPorPolegada;
    return std::clamp(ppm, EscalaMinima * porPolegada, EscalaMaxima * porPolegada);
}

double VistaPaginas::escala() const
{
    return pixelsPorMm() * MmPorPolegada / logicalDpiX();
}

QSize VistaPaginas::tamanhoPagina() const
{
    const double ppm = pixelsPorMm();
    return QSize(qMax(1, qRound(m_tamanhoMm.width() * ppm)), qMax(1, qRound(m_tamanhoMm.height() * ppm)));
}

int VistaPaginas::passo() const
{
    return tamanhoPagina().height() + Margem;
}

QRect VistaPaginas::retanguloPagina(int pagina) const
{
    const QSize s = tamanhoPagina();
    const int x = qMax(Margem, (viewport()->width() - s.width()) / 2) - horizontalScrollBar()->value();
    const qint64 y = Margem + qint64(pagina - 1) * passo() - verticalScrollBar()->value();
    return QRect(QPoint(x, int(std::clamp<qint64>(y, INT_MIN / 2, INT_MAX / 2))), s);
}

void VistaPaginas::atualizaBarras()
{
    const QSize s = tamanhoPagina();
    const qint64 altura = Margem + qint64(m_paginas) * passo();
    const qint64 largura = s.width() + 2 * Margem;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, int(qMin<qint64>(INT_MAX, qMax<qint64>(0, altura - viewport()->height()))));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, int(qMax<qint64>(0, largura - viewport()->width())));
}

void VistaPaginas::vaiPara(int pagina)
{
    pagina = std::clamp(pagina, 1, m_paginas);
    m_navegando = true;
    verticalScrollBar()->setValue(int(qMin<qint64>(INT_MAX, qint64(pagina - 1) * passo())));
    m_navegando = false;
    if (pagina != m_atual) {
        m_atual = pagina;
        Q_EMIT paginaAtualMudou(m_atual);
    }
    viewport()->update();
}

void VistaPaginas::defineAjuste(Ajuste ajuste)
{
    mudaEscala(ajuste, escala());
}

void VistaPaginas::defineEscala(double escala)
{
    mudaEscala(Ajuste::Escala, std::clamp(escala, EscalaMinima, EscalaMaxima));
}

void VistaPaginas::mudaEscala(Ajuste ajuste, double escala)
{
    m_ajuste = ajuste;
    m_escala = escala;
    reajusta();
    Q_EMIT escalaMudou(this->escala());
}

void VistaPaginas::resizeEvent(QResizeEvent* evento)
{
    QAbstractScrollArea::resizeEvent(evento);
    if (m_ajuste != Ajuste::Escala)
        Q_EMIT escalaMudou(escala());
    reajusta();
}

void VistaPaginas::reajusta()
{
    // The scroll bars' new range moves the view; the reader stays on the page he was reading.
    const int pagina = m_atual;
    m_navegando = true;
    atualizaBarras();
    m_navegando = false;
    vaiPara(pagina);
}

void VistaPaginas::scrollContentsBy(int, int)
{
    viewport()->update();
    if (m_navegando)
        return;
    // The page the reader is on is the one that fills the upper part of the view.
    const qint64 y = verticalScrollBar()->value() + viewport()->height() / 3;
    const int pagina = int(std::clamp<qint64>(y / passo() + 1, 1, m_paginas));
    if (pagina != m_atual) {
        m_atual = pagina;
        Q_EMIT paginaAtualMudou(m_atual);
    }
}

void VistaPaginas::wheelEvent(QWheelEvent* evento)
{
    if (!(evento->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(evento);
        return;
    }
    const int passos = evento->angleDelta().y() / 120;
    if (passos != 0)
        Q_EMIT zoomPedido(passos);
    evento->accept();
}

QImage VistaPaginas::imagem(int pagina)
{
    // The pictures kept are forgotten whenever the page's size on screen changes.
    const QSize s = tamanhoPagina();
    if (s != m_tamanhoImagens) {
        m_imagens.clear();
        m_tamanhoImagens = s;
    }
    auto it = m_imagens.constFind(pagina);
    if (it != m_imagens.constEnd())
        return *it;
    const qreal dpr = devicePixelRatioF();
    QImage img(s * dpr, QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    const int pontosPorMetro = qRound(ResolucaoPapel / MmPorPolegada * 1000);
    img.setDotsPerMeterX(pontosPorMetro);
    img.setDotsPerMeterY(pontosPorMetro);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double pontosPorMm = ResolucaoPapel / MmPorPolegada;
        p.scale(s.width() / (m_tamanhoMm.width() * pontosPorMm), s.height() / (m_tamanhoMm.height() * pontosPorMm));
        m_desenho(p, pagina);
    }
    m_imagens.insert(pagina, img);
    m_desenhadas.append(pagina);
    Q_EMIT paginaDesenhada(pagina);
    return img;
}

void VistaPaginas::descartaLonge(int primeira, int ultima)
{
    for (auto it = m_imagens.begin(); it != m_imagens.end();) {
        if (it.key() < primeira - Vizinhas || it.key() > ultima + Vizinhas)
            it = m_imagens.erase(it);
        else
            ++it;
    }
}

void VistaPaginas::paintEvent(QPaintEvent* evento)
{
    QPainter p(viewport());
    const int alto = viewport()->height();
    const qint64 topo = verticalScrollBar()->value();
    const int primeira = int(std::clamp<qint64>((topo - Margem) / passo() + 1, 1, m_paginas));
    const int ultima = int(std::clamp<qint64>((topo + alto) / passo() + 1, 1, m_paginas));
    for (int n = primeira; n <= ultima; ++n) {
        const QRect r = retanguloPagina(n);
        if (!r.intersects(evento->rect()))
            continue;
        p.fillRect(r.translated(2, 2), palette().shadow());
        p.drawImage(r.topLeft(), imagem(n));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    descartaLonge(primeira, ultima);
}

} // namespace tavra
