#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QPrinter>
#include <optional>

namespace tavra::teste {

// A page printer whose driver does what real drivers do: it cannot print within its margins of the paper's
// edges (each side its own) and refuses a page asked with less; it tells them for the paper standing upright,
// as drivers do. It checks a page laid across the paper with its margins turned, or, like the print system's
// PPD drivers, as if the page stood upright. It may hold one paper only, and may not turn it. It starts on
// Letter, as a queue of the stock PDF driver does; its pages go where the tests send every print.
class ImpressoraComDriver : public QPrinter
{
public:
    enum class Deitada { Virada, ComoEmPe };

    ImpressoraComDriver(const QMarginsF& margens, std::optional<QPageSize> unicoPapel = std::nullopt, bool vira = true,
                        Deitada deitada = Deitada::Virada);

    bool setPageLayout(const QPageLayout& pedido) override;
    bool setPageSize(const QPageSize& papel) override;
    bool setPageOrientation(QPageLayout::Orientation orientacao) override;
    bool setPageMargins(const QMarginsF& margens, QPageLayout::Unit unidade) override;

    // The paper's margins for a page laid across it (turned a quarter to the left).
    static QMarginsF viradas(const QMarginsF& m);
    // What a printer with those margins prints of a page of that size: a page wider than high lies across the
    // paper.
    static QRectF areaImprimivel(const QSizeF& pagina, const QMarginsF& margens);

private:
    // The page as granted, telling its minimum margins as a driver does.
    QPageLayout aceito(const QPageLayout& mm) const;

    QMarginsF m_margens;
    std::optional<QPageSize> m_papel;
    bool m_vira;
    Deitada m_deitada;
};

} // namespace tavra::teste
