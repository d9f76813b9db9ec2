#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavra {

// A Code 39 barcode as the labels print it, drawn by Zint as bars scaled into any rectangle, so it
// stays sharp on paper and in PDF files. The "*" start and stop guards of the stored label text are
// Code 39's own and are taken off before encoding (Zint adds them).
class CodigoBarras
{
public:
    explicit CodigoBarras(const QString& texto);

    bool valido() const { return m_valido; }
    QString erro() const { return m_erro; }
    QString texto() const { return m_texto; }

    // Bars (quiet zones included) stretched to fill the rectangle, in the painter's units.
    void desenha(QPainter& p, const QRectF& area) const;

    static QString semGuardas(const QString& texto);

private:
    QString m_texto;
    bool m_valido = false;
    QString m_erro;
    double m_largura = 0;
    double m_altura = 0;
    QList<QRectF> m_barras;
};

} // namespace tavra
