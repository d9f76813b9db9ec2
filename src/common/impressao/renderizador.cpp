#include "renderizador.h"

#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "compressaopdf.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <tuple>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tavra {

namespace {
constexpr double Folga = 1e-6;
} // namespace

Renderizador::Renderizador(const Modelo& modelo, const DadosRelatorio& dados, const ContextoTexto& base)
    : m_modelo(modelo), m_dados(dados), m_base(base), m_somadas(modelo.colunasSomadas())
{
    for (const GrupoModelo& g : modelo.grupos)
        m_colunasGrupo.append(dados.indices().value(g.campo.toUpper(), 0));
}

// Qt's PDF writer takes two buffers of several megabytes for every page it closes and frees them
// at once. With the C library's usual settings each page then grows the heap and hands it back to
// the system, which costs more than drawing the page: a thousand-page list spent most of its time
// there. While pages are written the freed memory is kept for the next page; the usual settings
// come back when the print is done.
Renderizador::MemoriaDasPaginas::MemoriaDasPaginas()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

Renderizador::MemoriaDasPaginas::~MemoriaDasPaginas()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

QTransform Renderizador::PaginaNoPapel::naResolucao(const QPaintDevice& dispositivo) const
{
    const double fx = dispositivo.logicalDpiX() / MmPorPolegada;
    const double fy = dispositivo.logicalDpiY() / MmPorPolegada;
    return QTransform::fromScale(1 / fx, 1 / fy) * transformacao * QTransform::fromScale(fx, fy);
}

namespace {

// A driver tells what it cannot print of its paper as the paper lies in the tray, upright. A page laid
// across the paper is turned a quarter to the left: its left side lies on the paper's bottom edge, its top on
// the paper's left edge.
QMarginsF viradas(const QMarginsF& m)
{
    return QMarginsF(m.bottom(), m.left(), m.top(), m.right());
}

QMarginsF maiores(const QMarginsF& a, const QMarginsF& b)
{
    return QMarginsF(std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
                     std::max(a.bottom(), b.bottom()));
}

// What the printer cannot print of a page laid out as l, each side its own.
QMarginsF minimasDaPagina(const QPageLayout& l)
{
    const QMarginsF papel = maiores(l.minimumMargins(), QMarginsF());
    return l.orientation() == QPageLayout::Landscape ? viradas(papel) : papel;
}

} // namespace

Renderizador::PaginaNoPapel Renderizador::preparaPagina(QPagedPaintDevice* dispositivo, const Modelo& modelo)
{
    constexpr double Tolerancia = 0.01; // millimetres that round-trips through the driver's points may lose
    const QPageLayout::Orientation orientacao = modelo.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QSizeF retrato = modelo.paisagem ? modelo.tamanhoPagina.transposed() : modelo.tamanhoPagina;
    QPageLayout antes = dispositivo->pageLayout();
    antes.setUnits(QPageLayout::Millimeter);
    // Each side of the page its own minimum margin, turned with the page; a little more, so that the conversion
    // to the driver's points never falls below it. Some drivers check the margins of a page laid across the
    // paper as if it stood upright: they get the larger of both readings on each side.
    const QMarginsF emPe = maiores(antes.minimumMargins(), QMarginsF()) + QMarginsF(0.05, 0.05, 0.05, 0.05);
    const QMarginsF doLado = modelo.paisagem ? viradas(emPe) : emPe;
    const QMarginsF dosDois = maiores(emPe, viradas(emPe));
    const auto pede = [&](const QPageSize& papel, const QMarginsF& margens) {
        QPageLayout l(papel, orientacao, margens, QPageLayout::Millimeter);
        // The caller's choice of painting from the paper's edge or from the margins stays as it was.
        l.setMode(antes.mode());
        return dispositivo->setPageLayout(l);
    };
    const auto pedeComMinimas = [&](const QPageSize& papel) {
        return pede(papel, doLado) || (dosDois != doLado && pede(papel, dosDois));
    };
    PaginaNoPapel r;
    const QPageSize doModelo(retrato, QPageSize::Millimeter);
    if (!pede(doModelo, QMarginsF()) && !pedeComMinimas(doModelo)) {
        r.papelDoModelo = false;
        if (!pedeComMinimas(antes.pageSize()))
            qWarning().noquote() << "impressão: a impressora não aceitou a orientação do modelo; a página é virada";
        else
            qWarning().noquote() << "impressão: a impressora não tem o papel" << doModelo.name()
                                 << "- a página é ajustada ao papel" << antes.pageSize().name();
    }

    // Where the device paints (from its origin, in millimetres): the whole paper and the part of it the
    // printer prints on, each side within the driver's own minimum margin for it, whatever margins it granted:
    // the page is painted from the paper's edge, and margins asked larger on some side only to satisfy a driver
    // that checks a page laid across the paper as if it stood upright cut nothing there.
    QPageLayout dado = dispositivo->pageLayout();
    dado.setUnits(QPageLayout::Millimeter);
    const QPointF origem = dado.paintRect().topLeft();
    const QRectF papel = dado.fullRect().translated(-origem);
    r.margensImpressora = minimasDaPagina(dado);
    const QRectF imprimivel = dado.fullRect().marginsRemoved(r.margensImpressora).translated(-origem);
    r.papel = papel;
    r.imprimivel = imprimivel;
    r.transformacao = QTransform::fromTranslate(papel.left(), papel.top());
    // A label sheet at its own size from the paper's corner, whatever the printer: its stickers are where the
    // sheet has them. What the printer cannot reach is told by the caller before printing.
    if (modelo.folhaEtiquetas)
        return r;
    const QSizeF pagina = modelo.tamanhoPagina;
    const QRectF conteudo = QRectF(QPointF(0, 0), pagina).marginsRemoved(modelo.margens);
    const auto cabe = [&](const QTransform& t) {
        return imprimivel.adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia).contains(t.mapRect(conteudo));
    };
    const bool deitada = pagina.width() > pagina.height() + Tolerancia;
    const bool deitado = papel.width() > papel.height() + Tolerancia;
    const bool emPeModelo = pagina.height() > pagina.width() + Tolerancia;
    const bool virar = (deitada && !deitado) || (emPeModelo && deitado);
    if (!virar && cabe(r.transformacao))
        return r;

    // What the template would lose at the edge: its printed part turned to the paper's orientation, made
    // smaller where it must, and centred on what the printer prints.
    QTransform t = QTransform::fromTranslate(-conteudo.left(), -conteudo.top());
    if (virar)
        t = t * QTransform().rotate(-90);
    const QRectF virado = t.mapRect(conteudo);
    const double escala = std::min({1.0, imprimivel.width() / virado.width(), imprimivel.height() / virado.height()});
    t = t * QTransform::fromScale(escala, escala);
    const QRectF encolhido = t.mapRect(conteudo);
    t = t * QTransform::fromTranslate(imprimivel.center().x() - encolhido.center().x(),
                                      imprimivel.center().y() - encolhido.center().y());
    r.transformacao = t;
    r.ajustada = true;
    return r;
}

int Renderizador::paginas()
{
    if (m_paginas == 0) {
        m_p = nullptr;
        percorre();
        m_paginas = m_pagina;
    }
    return m_paginas;
}

QList<Renderizador::Lugar> Renderizador::lugaresPrimeiraPagina()
{
    paginas();
    QList<Lugar> lugares;
    m_lugares = &lugares;
    m_de = 1;
    m_ate = 1;
    percorre();
    m_lugares = nullptr;
    return lugares;
}

QPair<int, int> Renderizador::registrosDasPaginas(int de, int ate)
{
    paginas();
    QList<Lugar> lugares;
    QList<int> registros;
    m_lugares = &lugares;
    m_registros = &registros;
    m_de = de;
    m_ate = ate;
    percorre();
    m_lugares = nullptr;
    m_registros = nullptr;
    if (registros.isEmpty())
        return {-1, -1};
    return {registros.constFirst(), registros.constLast()};
}

std::unique_ptr<Renderizador> Renderizador::comModelo(const Modelo& outro, const DadosRelatorio* dados) const
{
    return std::make_unique<Renderizador>(outro, dados ? *dados : m_dados, m_base);
}

void Renderizador::desenha(QPainter& p, QPagedPaintDevice* dispositivo)
{
    desenha(p, dispositivo, 1, paginas());
}

void Renderizador::desenha(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate)
{
    const MemoriaDasPaginas memoria;
    desenhaParte(p, dispositivo, de, ate);
}

void Renderizador::desenhaParte(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    const CompressaoRapida compressao;
    pinta(p, dispositivo, de, ate);
}

std::unique_ptr<Renderizador> Renderizador::parte()
{
    paginas();
    preparaSomas();
    auto outro = std::make_unique<Renderizador>(m_modelo, m_dados, m_base);
    outro->m_paginas = m_paginas;
    outro->m_quebras = m_quebras;
    outro->m_valores = m_valores;
    return outro;
}

void Renderizador::preparaSomas()
{
    if (!m_valores)
        m_valores = std::make_shared<const ValoresSomados>(m_dados.linhas(), m_somadas);
}

void Renderizador::desenhaPagina(QPainter& p, int pagina)
{
    pinta(p, nullptr, pagina, pagina);
}

void Renderizador::pinta(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate)
{
    paginas();
    m_p = &p;
    m_dispositivo = dispositivo;
    m_de = de;
    m_ate = ate;
    m_fx = p.device()->logicalDpiX() / MmPorPolegada;
    m_fy = p.device()->logicalDpiY() / MmPorPolegada;
    // Measures and laid-out lines hold for one device at one resolution: a page of the preview is
    // painted on a picture of its own, at the zoom of the moment.
    const QPoint dpi(p.device()->logicalDpiX(), p.device()->logicalDpiY());
    if (p.device() != m_dispositivoMedidas || dpi != m_dpiMedidas) {
        m_dispositivoMedidas = p.device();
        m_dpiMedidas = dpi;
        m_medidas.clear();
        m_textosVistos.clear();
        m_linhasProntas.clear();
        m_textosVistosConta = 0;
    }
    m_temFonte = false;
    m_transformacao = p.worldTransform();
    percorre();
    m_p = nullptr;
    m_dispositivo = nullptr;
}

bool Renderizador::mesmoGrupo(int linha, int anterior, int nivel) const
{
    const int c = m_colunasGrupo.at(nivel);
    const QVariant& a = m_dados.linhas().at(linha).at(c);
    const QVariant& b = m_dados.linhas().at(anterior).at(c);
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QString& x = *static_cast<const QString*>(a.constData());
        const QString& y = *static_cast<const QString*>(b.constData());
        return x == y || Banco::compara(x, y) == 0;
    }
    return a == b;
}

const std::vector<int>& Renderizador::quebras()
{
    // For each record, the first group level whose value differs from the record before (the
    // number of levels where it starts no group), worked out once: the layout goes over the records
    // again for the page count and for every page the preview paints.
    if (m_quebras)
        return *m_quebras;
    const int n = int(m_dados.linhas().size());
    const int ng = int(m_modelo.grupos.size());
    auto quebras = std::make_shared<std::vector<int>>(size_t(n), ng);
    if (n > 0)
        (*quebras)[0] = 0;
    for (int i = 1; i < n; ++i)
        for (int g = 0; g < ng; ++g)
            if (!mesmoGrupo(i, i - 1, g)) {
                (*quebras)[size_t(i)] = g;
                break;
            }
    m_quebras = std::move(quebras);
    return *m_quebras;
}

void Renderizador::percorre()
{
    const Modelo& m = m_modelo;
    const QList<QVariantList>& linhas = m_dados.linhas();
    const int n = int(linhas.size());
    const int ng = int(m.grupos.size());
    QList<Acumulador> grupos(ng);
    Acumulador total;
    m_total = &total;
    m_pagina = 0;
    m_ultimaLinha = -1;
    m_limite = m.tamanhoPagina.height() - m.margens.bottom() - m.rodapePagina.altura;
    const double passo = m.detalhe.altura + m.espacoLinhas;
    const double larguraUtil = m.tamanhoPagina.width() - m.margens.left() - m.margens.right();
    const double largura =
        m.larguraColuna > 0 ? m.larguraColuna : (larguraUtil - (m.colunas - 1) * m.espacoColunas) / m.colunas;

    m_largura = largura;
    // A label sheet's stickers the printer cannot reach are passed over, a whole page of them at most (a
    // printer that reaches none gets the labels where they are rather than endless blank pages).
    const int lugaresPorPagina = m.colunas * (int(m.tamanhoPagina.height() / std::max(passo, 1.0)) + 1);

    // The totals only show on painted pages: the pass that counts the pages leaves them alone.
    const bool soma = m_p != nullptr || m_lugares != nullptr;
    if (soma)
        preparaSomas();
    const std::vector<int>& quebras = this->quebras();

    iniciaPagina(n > 0 ? 0 : -1);
    int coluna = 0; // slot of the next record in the current row of records; 0: no row open
    auto fechaFileira = [&] {
        if (coluna > 0) {
            m_y += passo;
            coluna = 0;
        }
    };
    for (int i = 0; i < n; ++i) {
        if (alemDoPintado())
            break;
        const int nivel = quebras[size_t(i)];
        if (nivel < ng) {
            fechaFileira();
            for (int g = ng - 1; i > 0 && g >= nivel; --g) {
                banda(m.grupos.at(g).rodape, i - 1, &grupos[g]);
                grupos[g].zera();
            }
            for (int g = nivel; g < ng; ++g) {
                if (m.grupos.at(g).novaPagina && m_y > m_inicioConteudo + Folga) {
                    terminaPagina();
                    iniciaPagina(i);
                }
                banda(m.grupos.at(g).cabecalho, i, &grupos[g]);
            }
        }
        if (soma) {
            for (Acumulador& a : grupos)
                a.adiciona(*m_valores, i);
            total.adiciona(*m_valores, i);
        }

        if (coluna == 0)
            garante(m.detalhe.altura, i);
        const auto xDoLugar = [&] { return m.margens.left() + coluna * (largura + m.espacoColunas); };
        for (int pulados = 0; m.alcance && pulados < lugaresPorPagina && !alcanca(i, xDoLugar(), m_y); ++pulados) {
            if (++coluna >= m.colunas) {
                fechaFileira();
                garante(m.detalhe.altura, i);
            }
        }
        desenhaItens(m.detalhe, xDoLugar(), m_y, i, &total);
        if (m_registros && pintando())
            m_registros->append(i);
        m_ultimaLinha = i;
        if (++coluna >= m.colunas)
            fechaFileira();
    }
    if (!alemDoPintado()) {
        fechaFileira();
        for (int g = ng - 1; n > 0 && g >= 0; --g)
            banda(m.grupos.at(g).rodape, n - 1, &grupos[g]);
        banda(m.rodapeRelatorio, n - 1, &total);
        terminaPagina();
    }
    m_total = nullptr;
}

void Renderizador::iniciaPagina(int linha)
{
    ++m_pagina;
    if (m_dispositivo && m_pagina > m_de && pintando()) {
        m_dispositivo->newPage();
        // The page fitted to the paper is fitted so on every sheet.
        m_p->setWorldTransform(m_transformacao);
    }
    m_y = m_modelo.margens.top();
    if (m_pagina == 1 && m_modelo.cabecalhoRelatorio.existe()) {
        desenhaItens(m_modelo.cabecalhoRelatorio, m_modelo.margens.left(), m_y, linha, m_total);
        m_y += m_modelo.cabecalhoRelatorio.altura;
    }
    if (m_modelo.cabecalhoPagina.existe()) {
        desenhaItens(m_modelo.cabecalhoPagina, m_modelo.margens.left(), m_y, linha, m_total);
        m_y += m_modelo.cabecalhoPagina.altura;
    }
    m_inicioConteudo = m_y;
}

void Renderizador::terminaPagina()
{
    if (m_modelo.rodapePagina.existe())
        desenhaItens(m_modelo.rodapePagina, m_modelo.margens.left(), m_limite, m_ultimaLinha, m_total);
}

void Renderizador::garante(double altura, int linha)
{
    // A band taller than a whole page is drawn anyway, at the top of its own page.
    if (m_y + altura > m_limite + Folga && m_y > m_inicioConteudo + Folga) {
        terminaPagina();
        iniciaPagina(linha);
    }
}

void Renderizador::banda(const Banda& b, int linha, const Acumulador* a)
{
    if (!b.existe())
        return;
    garante(b.altura, linha);
    desenhaItens(b, m_modelo.margens.left(), m_y, linha, a);
    m_y += b.altura;
}

QRectF Renderizador::retangulo(double x, double y, double largura, double altura) const
{
    return QRectF(x * m_fx, y * m_fy, largura * m_fx, altura * m_fy);
}

ContextoTexto Renderizador::contexto(int linha, const Acumulador* a) const
{
    ContextoTexto c = m_base;
    c.linha = linha >= 0 ? &m_dados.linhas().at(linha) : nullptr;
    c.acumulador = a;
    c.pagina = m_pagina;
    c.paginas = m_paginas;
    return c;
}

void Renderizador::desenhaItens(const Banda& b, double x0, double y0, int linha, const Acumulador* a)
{
    if (!pintando() || b.itens.isEmpty())
        return;
    const ContextoTexto c = contexto(linha, a);
    // The band's own place; what it prints, moved as the store moves the sheet.
    const QPointF d = m_modelo.deslocamento.value_or(QPointF());
    if (m_lugares) {
        if (const std::optional<QRectF> impresso = areaImpressa(b, x0 + d.x(), y0 + d.y(), c)) {
            const bool registro = &b == &m_modelo.detalhe;
            const double largura =
                registro ? m_largura
                         : m_modelo.tamanhoPagina.width() - m_modelo.margens.left() - m_modelo.margens.right();
            m_lugares->append({QRectF(x0, y0, largura, b.altura), *impresso});
        }
        return;
    }
    x0 += d.x();
    y0 += d.y();
    QPainter& p = *m_p;
    for (const ItemModelo& it : b.itens) {
        const QRectF r = retangulo(x0 + it.x, y0 + it.y, it.largura, it.altura);
        switch (it.tipo) {
        case ItemModelo::Tipo::Texto:
            desenhaTexto(it, r, it.texto.expande(c));
            break;
        case ItemModelo::Tipo::Linha:
            p.setPen(QPen(Qt::black, qMax(1.0, it.espessura * m_fx)));
            p.drawLine(QPointF((x0 + it.x) * m_fx, (y0 + it.y) * m_fy),
                       QPointF((x0 + it.x2) * m_fx, (y0 + it.y2) * m_fy));
            break;
        case ItemModelo::Tipo::Caixa:
            p.setPen(QPen(Qt::black, qMax(1.0, it.espessura * m_fx)));
            p.setBrush(it.preenchida ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
            p.drawRect(r);
            p.setBrush(Qt::NoBrush);
            break;
        case ItemModelo::Tipo::Imagem:
            desenhaImagem(r, it.texto.expande(c));
            break;
        case ItemModelo::Tipo::Barras:
            desenhaBarras(it, r, it.texto.expande(c));
            break;
        }
    }
}

bool Renderizador::alcanca(int linha, double x0, double y0) const
{
    const QPointF d = m_modelo.deslocamento.value_or(QPointF());
    const std::optional<QRectF> impresso =
        areaImpressa(m_modelo.detalhe, x0 + d.x(), y0 + d.y(), contexto(linha, nullptr));
    return !impresso || m_modelo.alcance->contains(*impresso);
}

std::optional<QRectF> Renderizador::areaImpressa(const Banda& b, double x0, double y0, const ContextoTexto& c)
{
    std::optional<QRectF> area;
    for (const ItemModelo& it : b.itens) {
        QRectF r(x0 + it.x, y0 + it.y, it.largura, it.altura);
        switch (it.tipo) {
        case ItemModelo::Tipo::Texto:
        case ItemModelo::Tipo::Imagem:
            if (it.texto.expande(c).trimmed().isEmpty())
                continue;
            break;
        case ItemModelo::Tipo::Barras:
            if (CodigoBarras::semGuardas(it.texto.expande(c)).isEmpty())
                continue;
            break;
        case ItemModelo::Tipo::Linha:
            r = QRectF(QPointF(x0 + it.x, y0 + it.y), QPointF(x0 + it.x2, y0 + it.y2)).normalized();
            break;
        case ItemModelo::Tipo::Caixa:
            break;
        }
        area = area ? QRectF(QPointF(std::min(area->left(), r.left()), std::min(area->top(), r.top())),
                             QPointF(std::max(area->right(), r.right()), std::max(area->bottom(), r.bottom())))
                    : r;
    }
    return area;
}

namespace {

// A text longer than its box is set smaller, on as many lines as the box holds, never cut: the size
// and flags that make it fit (at the smallest size, wrapped however it comes).
std::pair<QFont, int> encaixa(const QFont& original, const QRectF& r, const QString& s, Qt::Alignment alinhamento,
                              QPaintDevice* dispositivo)
{
    constexpr double Menor = 4.0;
    QFont fonte = original;
    const int quebrado = int(alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextWordWrap;
    for (double tamanho = original.pointSizeF() - 0.5; tamanho >= Menor; tamanho -= 0.5) {
        fonte.setPointSizeF(tamanho);
        const QFontMetricsF fm(fonte, dispositivo);
        if (fm.horizontalAdvance(s) <= r.width())
            return {fonte, int(alinhamento) | Qt::AlignVCenter | Qt::TextSingleLine};
        const QRectF b = fm.boundingRect(QRectF(0, 0, r.width(), 1e9), quebrado, s);
        if (b.width() <= r.width() + 0.5 && b.height() <= r.height() + 0.5)
            return {fonte, quebrado};
    }
    fonte.setPointSizeF(Menor);
    return {fonte, quebrado | Qt::TextWrapAnywhere | Qt::TextDontClip};
}

} // namespace

void Renderizador::usaFonte(const QFont& fonte)
{
    if (m_temFonte && fonte == m_fonteAtual)
        return;
    m_p->setFont(fonte);
    m_fonteAtual = fonte;
    m_temFonte = true;
}

bool Renderizador::cabe(const ItemModelo& it, const QString& s, qreal largura)
{
    auto m = m_medidas.find(&it);
    if (m == m_medidas.end())
        m = m_medidas.insert(&it, std::make_shared<Medidas>(Medidas{QFontMetricsF(it.fonte, m_p->device()), {}}));
    Medidas& medidas = **m;
    // Most texts are far shorter than their box: the sum of their characters' own widths says so
    // without setting the whole text. Only a text near the edge is measured as it will be drawn
    // (kerning and joined letters change its width by a few percent).
    qreal soma = 0;
    for (const QChar c : s) {
        if (c.isSurrogate() || c.unicode() < 0x20)
            return medidas.metricas.horizontalAdvance(s) <= largura;
        auto w = medidas.larguras.constFind(c.unicode());
        if (w == medidas.larguras.cend())
            w = medidas.larguras.insert(c.unicode(), medidas.metricas.horizontalAdvance(c));
        soma += *w;
    }
    if (soma * 1.1 <= largura)
        return true;
    return medidas.metricas.horizontalAdvance(s) <= largura;
}

void Renderizador::desenhaTexto(const ItemModelo& it, const QRectF& r, const QString& s)
{
    if (s.isEmpty())
        return;
    m_p->setPen(m_preta);
    int flags = int(it.alinhamento) |
                (it.quebra ? int(Qt::AlignTop) | Qt::TextWordWrap : int(Qt::AlignVCenter) | Qt::TextSingleLine);
    // A name, an address or a description longer than its box is set smaller (on two lines where the
    // box is high enough) rather than cut or run over the next column. Amounts (right-aligned) keep their
    // size: they may run to the left into their own column's blank space.
    if (!it.quebra && !(it.alinhamento & Qt::AlignRight) && !cabe(it, s, r.width())) {
        QFont fonte;
        std::tie(fonte, flags) = encaixa(it.fonte, r, s, it.alinhamento, m_p->device());
        usaFonte(fonte);
    } else {
        usaFonte(it.fonte);
        if (desenhaLinhaPronta(it, r, flags, s))
            return;
    }
    m_p->drawText(r, flags, s);
}

namespace {

// A text drawn on one line exactly as QPainter::drawText lays it out, without anything that makes
// that layout depend on more than the text and the font: tabs, line breaks, spaces at either end
// (their width counts or not depending on the flags), right-to-left scripts.
bool linhaSimples(const QString& s)
{
    if (s.isEmpty() || s.front().isSpace() || s.back().isSpace())
        return false;
    for (const QChar c : s)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.unicode() >= 0x0590)
            return false;
    return true;
}

} // namespace

bool Renderizador::desenhaLinhaPronta(const ItemModelo& it, const QRectF& r, int flags, const QString& s)
{
    // Texts remembered (a few megabytes at most) and lines kept laid out (a kilobyte or two each).
    constexpr int MaximoVisto = 50000;
    constexpr int MaximoPronto = 4000;
    const QFont& fonte = it.fonte;
    if (!(flags & Qt::TextSingleLine) || (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify)) ||
        fonte.underline() || fonte.overline() || fonte.strikeOut() || m_p->layoutDirection() == Qt::RightToLeft ||
        !linhaSimples(s))
        return false;
    const QPair<const ItemModelo*, QString> chave(&it, s);
    auto pronta = m_linhasProntas.constFind(chave);
    if (pronta == m_linhasProntas.cend()) {
        // Only a text seen before in this item is kept: names and amounts that differ on every
        // line would only fill memory.
        QSet<QString>& vistos = m_textosVistos[&it];
        if (m_linhasProntas.size() >= MaximoPronto || !vistos.contains(s)) {
            if (m_textosVistosConta < MaximoVisto) {
                vistos.insert(s);
                ++m_textosVistosConta;
            }
            return false;
        }
        auto nova = std::make_shared<LinhaPronta>();
        QTextLayout& layout = nova->layout;
        layout.setText(s);
        layout.setFont(m_p->font());
        QTextOption opcao;
        opcao.setTextDirection(m_p->layoutDirection());
        opcao.setAlignment(Qt::AlignLeft);
        layout.setTextOption(opcao);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine linha = layout.createLine();
        if (!linha.isValid()) {
            layout.endLayout();
            return false;
        }
        linha.setLineWidth(0x01000000);
        linha.setPosition(QPointF(0, 0));
        layout.endLayout();
        if (layout.lineCount() != 1)
            return false;
        nova->largura = linha.naturalTextWidth();
        nova->altura = linha.ascent() + linha.descent();
        pronta = m_linhasProntas.insert(chave, nova);
    }
    const LinhaPronta& l = **pronta;
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - l.altura;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - l.altura) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - l.largura;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - l.largura) / 2;
    const QRectF limites(r.x() + xoff, r.y() + yoff, l.largura, l.altura);
    const bool corta = !(flags & Qt::TextDontClip) && !r.contains(limites);
    if (corta) {
        m_p->save();
        m_p->setClipRect(r, Qt::IntersectClip);
    }
    const QTextLine linha = l.layout.lineAt(0);
    xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = r.width() - linha.horizontalAdvance();
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - linha.horizontalAdvance()) / 2;
    linha.draw(m_p, QPointF(r.x() + xoff, r.y() + yoff));
    if (corta) {
        m_p->restore();
        m_temFonte = false;
    }
    return true;
}

void Renderizador::desenhaImagem(const QRectF& r, const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return;
    const QString caminho = QDir(Banco::pasta()).filePath(arquivo);
    auto it = m_imagens.find(caminho);
    if (it == m_imagens.end()) {
        // A template names its picture by a path in the data folder: never one of the store's own files.
        const std::optional<QByteArray> bytes = ArquivosDaLoja::le(caminho);
        it = m_imagens.insert(caminho, bytes ? QImage::fromData(*bytes) : QImage());
    }
    const QImage& img = *it;
    if (img.isNull())
        return;
    QSizeF s = img.size();
    s.scale(r.size(), Qt::KeepAspectRatio);
    const QRectF alvo(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(),
                      s.height());
    m_p->drawImage(alvo, img);
}

void Renderizador::desenhaBarras(const ItemModelo& it, const QRectF& r, const QString& texto)
{
    if (CodigoBarras::semGuardas(texto).isEmpty())
        return;
    auto c = m_codigos.find(texto);
    if (c == m_codigos.end())
        c = m_codigos.insert(texto, std::make_shared<CodigoBarras>(texto));
    const CodigoBarras& codigo = **c;
    if (!codigo.valido())
        return;
    if (!it.legenda) {
        codigo.desenha(*m_p, r);
        return;
    }
    const double alturaTexto = r.height() * 0.25;
    codigo.desenha(*m_p, QRectF(r.x(), r.y(), r.width(), r.height() - alturaTexto));
    usaFonte(it.fonte);
    m_p->setPen(m_preta);
    m_p->drawText(QRectF(r.x(), r.bottom() - alturaTexto, r.width(), alturaTexto),
                  int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextSingleLine, codigo.texto());
}

} // namespace tavra
