/*
 * Trims the label text, strips one leading and one trailing "*", and has Zint encode it as Code 39
 * into vector rectangles, keeping the symbol's width and height. desenha scales those rectangles
 * into any area. The object is invalid, with erro() set, when the text is empty, Zint cannot
 * allocate, or encoding fails.
 */
#include "codigobarras.h"

#include <QPainter>
#include <zint.h>

namespace tavra {

QString CodigoBarras::semGuardas(const QString& texto)
{
    QString t = texto.trimmed();
    // Only one guard is removed at each end: " *AB* " gives "AB".
    if (t.startsWith(QLatin1Char('*')))
        t.remove(0, 1);
    if (t.endsWith(QLatin1Char('*')))
        t.chop(1);
    return t;
}

CodigoBarras::CodigoBarras(const QString& texto) : m_texto(semGuardas(texto))
{
    if (m_texto.isEmpty()) {
        m_erro = QStringLiteral("código de barras vazio");
        return;
    }
    zint_symbol* s = ZBarcode_Create();
    if (!s) {
        m_erro = QStringLiteral("sem memória para o código de barras");
        return;
    }
    s->symbology = BARCODE_CODE39;
    s->show_hrt = 0;
    // Ten narrow bars of white each side: readers need the quiet zone to find the symbol.
    s->whitespace_width = 10;
    // Code 39 has no lowercase letters, so the text is upper-cased first.
    const QByteArray dados = m_texto.toUpper().toLatin1();
    const int r = ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char*>(dados.constData()),
                                                    int(dados.size()), 0);
    // Zint return codes below ZINT_ERROR are warnings, and the symbol still comes out.
    if (r >= ZINT_ERROR || !s->vector) {
        m_erro = QString::fromLatin1(s->errtxt);
    } else {
        m_largura = s->vector->width;
        m_altura = s->vector->height;
        for (const zint_vector_rect* b = s->vector->rectangles; b; b = b->next)
            m_barras.append(QRectF(b->x, b->y, b->width, b->height));
        // A zero size would make desenha divide by zero.
        m_valido = m_largura > 0 && m_altura > 0;
    }
    ZBarcode_Delete(s);
}

void CodigoBarras::desenha(QPainter& p, const QRectF& area) const
{
    if (!m_valido)
        return;
    // Each axis is scaled on its own, so the bars stretch to the area's proportions.
    const double sx = area.width() / m_largura;
    const double sy = area.height() / m_altura;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const QRectF& b : m_barras)
        p.drawRect(QRectF(area.x() + b.x() * sx, area.y() + b.y() * sy, b.width() * sx, b.height() * sy));
    p.restore();
}

} // namespace tavra
