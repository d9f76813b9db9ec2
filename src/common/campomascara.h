#pragma once

#include <QLineEdit>

namespace tavra {

// A masked edit field as the store's screens always had: an optional input mask ("##/##/####",
// "#####-###") and an optional display format ("#,##0.00", "00000") shown only while the field has
// no focus. The field keeps the text typed or set (texto()); the format changes only what is shown.
// The mask of a date field: day, month and four-digit year.
inline const QString MascaraData = QStringLiteral("##/##/####");
// A day of the year without its year (a birthday).
inline const QString MascaraDiaMes = QStringLiteral("##/##");

class CampoMascara : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoMascara(QWidget* parent = nullptr);

    // The mask in the old notation: '#' a digit, '9' a digit, '?' a letter, 'A' a letter or digit,
    // '&' any character, other characters literal. Empty: no mask.
    void setMascara(const QString& mascaraVb);
    QString mascara() const { return m_mascara; }

    // Display format while unfocused: "#,##0.00" (money), "00000" (zero-padded number), "" none.
    void setFormato(const QString& formato);
    QString formato() const { return m_formato; }

    // The kept text: what was typed or set, without the display format. With a mask, the mask's
    // literals are included and positions not filled are blanks, as the old fields returned them.
    QString texto() const;
    void setTexto(const QString& t);
    // The kept text without the mask's literal characters and blanks (only what was typed).
    QString digitado() const;
    // True when nothing was typed into the mask's positions.
    bool vazio() const { return digitado().trimmed().isEmpty(); }

    // The format applied to a text (used for display; public for tests and reports).
    static QString aplicaFormato(const QString& formato, const QString& texto);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void mostraFormatado();
    QString m_mascara;
    QString m_formato;
    QString m_guardado;
    bool m_formatado = false;
};

} // namespace tavra
