#include "renderizador.h"

#include "common/banco.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

#include <tuple>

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

void Renderizador::preparaPagina(QPagedPaintDevice* dispositivo, const Modelo& modelo)
{
    const QSizeF retrato = modelo.paisagem ? modelo.tamanhoPagina.transposed() : modelo.tamanhoPagina;
    const QPageLayout layout(QPageSize(retrato, QPageSize::Millimeter),
                             modelo.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                             QPageLayout::Millimeter);
    dispositivo->setPageLayout(layout);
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

void Renderizador::desenha(QPainter& p, QPagedPaintDevice* dispositivo)
{
    desenha(p, dispositivo, 1, paginas());
}

void Renderizador::desenha(QPainter& p, QPagedPaintDevice* dispositivo, int de, int ate)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    pinta(p, dispositivo, de, ate);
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
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return Banco::compara(a.toString(), b.toString()) == 0;
    return a == b;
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
        int nivel = i == 0 ? 0 : ng;
        for (int g = 0; i > 0 && g < ng; ++g)
            if (!mesmoGrupo(i, i - 1, g)) {
                nivel = g;
                break;
            }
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
        for (Acumulador& a : grupos)
            a.adiciona(linhas.at(i), m_somadas);
        total.adiciona(linhas.at(i), m_somadas);

        if (coluna == 0)
            garante(m.detalhe.altura, i);
        desenhaItens(m.detalhe, m.margens.left() + coluna * (largura + m.espacoColunas), m_y, i, &total);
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
    if (m_dispositivo && m_pagina > m_de && pintando())
        m_dispositivo->newPage();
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

void Renderizador::desenhaItens(const Banda& b, double x0, double y0, int linha, const Acumulador* a)
{
    if (!pintando() || b.itens.isEmpty())
        return;
    ContextoTexto c = m_base;
    c.linha = linha >= 0 ? &m_dados.linhas().at(linha) : nullptr;
    c.acumulador = a;
    c.pagina = m_pagina;
    c.paginas = m_paginas;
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

void Renderizador::desenhaTexto(const ItemModelo& it, const QRectF& r, const QString& s)
{
    if (s.isEmpty())
        return;
    m_p->setPen(Qt::black);
    QFont fonte = it.fonte;
    int flags = int(it.alinhamento) |
                (it.quebra ? int(Qt::AlignTop) | Qt::TextWordWrap : int(Qt::AlignVCenter) | Qt::TextSingleLine);
    // A name, an address or a description longer than its box is set smaller (on two lines where the
    // box is high enough) rather than cut or run over the next column. Amounts (right-aligned) keep their
    // size: they may run to the left into their own column's blank space.
    if (!it.quebra && !(it.alinhamento & Qt::AlignRight) &&
        QFontMetricsF(fonte, m_p->device()).horizontalAdvance(s) > r.width())
        std::tie(fonte, flags) = encaixa(fonte, r, s, it.alinhamento, m_p->device());
    m_p->setFont(fonte);
    m_p->drawText(r, flags, s);
}

void Renderizador::desenhaImagem(const QRectF& r, const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return;
    const QString caminho = QDir(Banco::pasta()).filePath(arquivo);
    auto it = m_imagens.find(caminho);
    if (it == m_imagens.end())
        it = m_imagens.insert(caminho, QImage(caminho));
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
    m_p->setFont(it.fonte);
    m_p->setPen(Qt::black);
    m_p->drawText(QRectF(r.x(), r.bottom() - alturaTexto, r.width(), alturaTexto),
                  int(Qt::AlignHCenter | Qt::AlignVCenter) | Qt::TextSingleLine, codigo.texto());
}

} // namespace tavra
