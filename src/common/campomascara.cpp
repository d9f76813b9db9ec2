#include "campomascara.h"

#include "money.h"
#include "teclado.h"

namespace tavra {

namespace {

QString mascaraQt(const QString& vb)
{
    QString r;
    for (const QChar c : vb) {
        switch (c.unicode()) {
        case '#':
        case '9':
            r += QLatin1Char('9');
            break;
        case '?':
            r += QLatin1Char('a');
            break;
        case 'A':
            r += QLatin1Char('n');
            break;
        case '&':
            r += QLatin1Char('x');
            break;
        case '\\':
            r += QLatin1Char('\\');
            r += c;
            break;
        default:
            if (QStringLiteral("9a0AnNxX<>!;[]{}HhDdBb").contains(c))
                r += QLatin1Char('\\');
            r += c;
        }
    }
    // Blanks stand for positions not yet typed, as in the old fields.
    return r + QStringLiteral("; ");
}

bool ehLiteral(const QString& mascaraVb, int pos)
{
    if (pos >= mascaraVb.size())
        return false;
    return !QStringLiteral("#9?A&").contains(mascaraVb.at(pos));
}

} // namespace

CampoMascara::CampoMascara(QWidget* parent) : QLineEdit(parent)
{
    // What the clerk types over a formatted amount is the field's text from then on.
    connect(this, &QLineEdit::textEdited, this, [this] { m_formatado = false; });
}

void CampoMascara::setMascara(const QString& mascaraVb)
{
    m_mascara = mascaraVb;
    setInputMask(mascaraVb.isEmpty() ? QString() : mascaraQt(mascaraVb));
    // A date that does not exist is refused where it was typed, unless the window gives the field its own
    // rule (today's date in its place).
    if (mascaraVb == MascaraData && !property(PropriedadeData).isValid())
        aplicaData(this, RegraData::Recusa);
}

void CampoMascara::setFormato(const QString& formato)
{
    m_formato = formato;
    if (!hasFocus())
        mostraFormatado();
}

QString CampoMascara::texto() const
{
    if (m_formatado)
        return m_guardado;
    if (m_mascara.isEmpty())
        return text();
    return displayText();
}

void CampoMascara::setTexto(const QString& t)
{
    m_formatado = false;
    setText(t);
    if (!hasFocus())
        mostraFormatado();
}

QString CampoMascara::digitado() const
{
    const QString t = texto();
    if (m_mascara.isEmpty())
        return t;
    QString r;
    for (int i = 0; i < t.size(); ++i)
        if (!ehLiteral(m_mascara, i) && t.at(i) != QLatin1Char(' '))
            r += t.at(i);
    return r;
}

QString CampoMascara::aplicaFormato(const QString& formato, const QString& texto)
{
    if (formato.isEmpty() || texto.trimmed().isEmpty())
        return texto;
    if (formato == QLatin1String("#,##0.00") || formato == QLatin1String("###,##0.00")) {
        const auto v = Money::parse(texto);
        return v ? v->toString() : texto;
    }
    if (!formato.isEmpty() && formato.count(QLatin1Char('0')) == formato.size()) {
        bool ok = false;
        const qlonglong n = texto.trimmed().toLongLong(&ok);
        return ok && n >= 0 ? QStringLiteral("%1").arg(n, int(formato.size()), 10, QLatin1Char('0')) : texto;
    }
    return texto;
}

void CampoMascara::focusInEvent(QFocusEvent* e)
{
    if (m_formatado) {
        m_formatado = false;
        const bool b = blockSignals(true);
        setText(m_guardado);
        blockSignals(b);
    }
    QLineEdit::focusInEvent(e);
}

void CampoMascara::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A field that refused what was typed takes the focus back while it is being left: the clerk is in it again,
    // typing over the text as typed, not over its format.
    if (!hasFocus())
        mostraFormatado();
}

void CampoMascara::mostraFormatado()
{
    if (m_formato.isEmpty() || m_formatado)
        return;
    const QString guardado = texto();
    QString mostrado = aplicaFormato(m_formato, guardado);
    // A rate keeps the decimals typed (a daily interest of 0,333 %): it shows them all, as it stores and
    // uses them.
    if (property(PropriedadeTaxa).toBool()) {
        const std::optional<Money> exato = Money::parseExato(guardado);
        if (exato && exato->roundedToCentavos() != *exato)
            mostrado = exato->toFullString();
    }
    if (mostrado == guardado)
        return;
    m_guardado = guardado;
    const bool b = blockSignals(true);
    setText(mostrado);
    blockSignals(b);
    m_formatado = true;
}

} // namespace tavra
