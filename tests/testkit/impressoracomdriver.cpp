/*
 * A QPrinter that keeps the limits of a real driver and writes its pages as PDF. Every page-setup
 * call funnels into setPageLayout, which refuses margins below the minimum, a paper other than the
 * only one allowed, or a turned page when turning is off. A layout it accepts is rebuilt by aceito
 * with the minimum margins attached. viradas and areaImprimivel are static, so tests can predict
 * what fits without a printer.
 */
#include "impressoracomdriver.h"

namespace tavra::teste {

ImpressoraComDriver::ImpressoraComDriver(const QMarginsF& margens, std::optional<QPageSize> unicoPapel, bool vira,
                                         Deitada deitada)
    : QPrinter(QPrinter::HighResolution), m_margens(margens), m_papel(std::move(unicoPapel)), m_vira(vira),
      m_deitada(deitada)
{
    setOutputFormat(QPrinter::PdfFormat);
    // Qualified to bypass the override's checks, so Letter upright with exactly the minimum
    // margins is set even when m_papel is another paper.
    QPrinter::setPageLayout(
        aceito(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margens, QPageLayout::Millimeter)));
}

QMarginsF ImpressoraComDriver::viradas(const QMarginsF& m)
{
    // Each margin moves one side round: (left 5, top 10, right 15, bottom 20) becomes (20, 5, 10,
    // 15).
    return QMarginsF(m.bottom(), m.left(), m.top(), m.right());
}

QRectF ImpressoraComDriver::areaImprimivel(const QSizeF& pagina, const QMarginsF& margens)
{
    // For A4 laid across (297x210) with margins (5, 10, 15, 20), the turned margins (20, 5, 10,
    // 15) give x from 20 to 287 and y from 5 to 195.
    const QMarginsF m = pagina.width() > pagina.height() ? viradas(margens) : margens;
    return QRectF(QPointF(0, 0), pagina).marginsRemoved(m);
}

bool ImpressoraComDriver::setPageLayout(const QPageLayout& pedido)
{
    QPageLayout mm = pedido;
    // In millimetres, to compare with m_margens.
    mm.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = mm.margins();
    const QMarginsF minimas =
        pedido.orientation() == QPageLayout::Landscape && m_deitada == Deitada::Virada ? viradas(m_margens) : m_margens;
    // Allows for rounding when margins asked in points or inches are turned into millimetres.
    constexpr double Folga = 1e-6;
    if (m.left() < minimas.left() - Folga || m.top() < minimas.top() - Folga || m.right() < minimas.right() - Folga ||
        m.bottom() < minimas.bottom() - Folga)
        return false;
    if (m_papel && !pedido.pageSize().isEquivalentTo(*m_papel))
        return false;
    if (!m_vira && pedido.orientation() != QPageLayout::Portrait)
        return false;
    // The layout is kept in millimetres, so pageLayout() reports it in that unit from then on.
    return QPrinter::setPageLayout(aceito(mm));
}

bool ImpressoraComDriver::setPageSize(const QPageSize& papel)
{
    QPageLayout l = pageLayout();
    l.setPageSize(papel);
    return setPageLayout(l);
}

bool ImpressoraComDriver::setPageOrientation(QPageLayout::Orientation orientacao)
{
    QPageLayout l = pageLayout();
    l.setOrientation(orientacao);
    return setPageLayout(l);
}

bool ImpressoraComDriver::setPageMargins(const QMarginsF& margens, QPageLayout::Unit unidade)
{
    QPageLayout l = pageLayout();
    l.setUnits(unidade);
    // A margin QPageLayout itself refuses stops the call before the driver's checks.
    return l.setMargins(margens) && setPageLayout(l);
}

QPageLayout ImpressoraComDriver::aceito(const QPageLayout& mm) const
{
    // The fifth argument sets the minimum margins, which the layout reports as minimumMargins, as
    // a driver tells its limits.
    QPageLayout l(mm.pageSize(), mm.orientation(), mm.margins(), QPageLayout::Millimeter, m_margens);
    // The mode, standard or full page, is copied because the constructor does not take it.
    l.setMode(mm.mode());
    return l;
}

} // namespace tavra::teste
