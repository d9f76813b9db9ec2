/*
 * Spells an amount of money out in Portuguese words. ValorPorExtenso strips the whole part of the
 * amount's text down to its digits and cuts it into groups of three. ExtensoCentena spells each
 * group from the word tables below, and each group takes its scale word. The cents are spelled by
 * ExtensoCentena as well. Each table is indexed by a digit's value and has an empty entry for
 * zero, so a zero digit adds no word.
 */
#include "procedimentos.h"

#include <QStringList>

namespace tavra {

namespace {

const QStringList Unidades = {QString(),
                              QStringLiteral("um"),
                              QStringLiteral("dois"),
                              QStringLiteral("três"),
                              QStringLiteral("quatro"),
                              QStringLiteral("cinco"),
                              QStringLiteral("seis"),
                              QStringLiteral("sete"),
                              QStringLiteral("oito"),
                              QStringLiteral("nove")};
// Entries 1..9 are whole tens; entries 10..19 are the words for ten to nineteen, reached as 10 +
// units when the tens digit is 1.
const QStringList Dezenas = {QString(),
                             QStringLiteral("dez"),
                             QStringLiteral("vinte"),
                             QStringLiteral("trinta"),
                             QStringLiteral("quarenta"),
                             QStringLiteral("cinquenta"),
                             QStringLiteral("sessenta"),
                             QStringLiteral("setenta"),
                             QStringLiteral("oitenta"),
                             QStringLiteral("noventa"),
                             QStringLiteral("dez"),
                             QStringLiteral("onze"),
                             QStringLiteral("doze"),
                             QStringLiteral("treze"),
                             QStringLiteral("quatorze"),
                             QStringLiteral("quinze"),
                             QStringLiteral("dezesseis"),
                             QStringLiteral("dezessete"),
                             QStringLiteral("dezoito"),
                             QStringLiteral("dezenove")};
// Entry 1 is "cem", a hundred on its own; ExtensoCentena turns it into "cento" when tens or units
// follow.
const QStringList Centenas = {QString(),
                              QStringLiteral("cem"),
                              QStringLiteral("duzentos"),
                              QStringLiteral("trezentos"),
                              QStringLiteral("quatrocentos"),
                              QStringLiteral("quinhentos"),
                              QStringLiteral("seiscentos"),
                              QStringLiteral("setecentos"),
                              QStringLiteral("oitocentos"),
                              QStringLiteral("novecentos")};
// Entry 2k is the singular and 2k+1 the plural of the scale of group k.
const QStringList Escalas = {QString(),
                             QString(),
                             QStringLiteral("mil "),
                             QStringLiteral("mil "),
                             QStringLiteral("milhão "),
                             QStringLiteral("milhões "),
                             QStringLiteral("bilhão "),
                             QStringLiteral("bilhões "),
                             QStringLiteral("trilhão "),
                             QStringLiteral("trilhões "),
                             QStringLiteral("quadrilhão "),
                             QStringLiteral("quadrilhões ")};

// The digit at position i, or 0 past the end or for any other character, so a short group reads
// its missing digits as zeros.
int digito(const QString& s, int i)
{
    if (i >= s.size())
        return 0;
    const QChar c = s.at(i);
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

// Capitalizes the first letter; text starting with "u" (the word "um") becomes "Hu...", so that
// one reads "Hum".
QString maiusculaInicial(const QString& s)
{
    if (s.isEmpty())
        return s;
    if (s.startsWith(QLatin1Char('u')))
        return QStringLiteral("Hu") + s.mid(1);
    return s.left(1).toUpper() + s.mid(1);
}

// Spells the two cents digits as a group with no hundreds ("05" -> "005" -> " cinco"). The leading
// space is kept, so after " e" it reads " e cinco centavos."; the singular is used only for
// exactly one.
QString centavos(const QString& cc)
{
    const QString palavras = ExtensoCentena(QLatin1Char('0') + cc);
    return palavras +
           (palavras.trimmed() == QLatin1String("um") ? QStringLiteral(" centavo.") : QStringLiteral(" centavos."));
}

} // namespace

// Spells a group of three digits; the result starts with a space whenever the hundreds digit is 0,
// which callers trim. For "115" the tens digit is 1, so the tens value becomes 15 ("quinze") and
// the units word is dropped; a hundreds 1 with something after it reads "cento", giving "cento e
// quinze". "100" reads "cem" and "021" reads " vinte e um".
QString ExtensoCentena(const QString& grupo)
{
    const int h = digito(grupo, 0);
    const int t = digito(grupo, 1);
    const int u = digito(grupo, 2);
    QString centena = Centenas[h];
    int valorDezena = t;
    QString unidade = Unidades[u];
    if (t == 1) {
        valorDezena = 10 + u;
        unidade.clear();
    }
    const QString dezena = Dezenas[valorDezena];
    if (h == 1 && (valorDezena != 0 || u != 0))
        centena = QStringLiteral("cento");

    QString r;
    if (!centena.isEmpty()) {
        r = centena;
        if (!dezena.isEmpty() || !unidade.isEmpty())
            r += QStringLiteral(" e");
    }
    if (!dezena.isEmpty()) {
        r += QLatin1Char(' ') + dezena;
        if (!unidade.isEmpty())
            r += QStringLiteral(" e");
    }
    if (!unidade.isEmpty())
        r += QLatin1Char(' ') + unidade;
    return r;
}

// The last three characters are taken as a separator and two cents digits. Returns empty text for
// fewer than three characters, or for more than 18 whole digits (six groups, the most Escalas
// names).
QString ValorPorExtenso(const QString& valor)
{
    if (valor.size() < 3)
        return QString();
    QString inteiros = valor.left(valor.size() - 3).trimmed();
    const QString cc = valor.right(2);
    // An amount shown the store's way ("1.234,56") reads as the same amount, not as "Dez mil,...".
    inteiros.remove(QLatin1Char('.'));
    // Leading zeros say nothing ("0,50" reads as fifty centavos).
    while (inteiros.startsWith(QLatin1Char('0')))
        inteiros.remove(0, 1);
    if (inteiros.size() > 18)
        return QString();

    if (inteiros.isEmpty()) {
        if (cc == QLatin1String("00"))
            return QStringLiteral("Zero reais.");
        QString r = maiusculaInicial(centavos(cc).trimmed());
        return r;
    }

    // Pads the whole part to full groups: "1234" has 4 digits, so tamanho is 6 and it becomes
    // "001234": two groups, "001" at scale position 2 and "234" at position 0.
    const int tamanho = int((inteiros.size() + 2) / 3) * 3;
    inteiros = inteiros.rightJustified(tamanho, QLatin1Char('0'));
    const int grupos = tamanho / 3;
    QStringList partes;
    int ultimaEscala = 0;
    for (int g = 0; g < grupos; ++g) {
        const QString grupo = inteiros.mid(g * 3, 3);
        // A group of three zeros has no words: it adds neither its scale word nor a comma.
        if (grupo == QLatin1String("000"))
            continue;
        // Twice the group's distance from the right: the index of its singular scale word in
        // Escalas, with the plural in the next entry.
        const int posicao = 2 * (grupos - 1 - g);
        const QString palavras = ExtensoCentena(grupo);
        // A group reading "um" takes the singular and any other the plural; the group "001" of
        // "1234" gives "um mil".
        const QString escala = palavras.trimmed() == QLatin1String("um") ? Escalas[posicao] : Escalas[posicao + 1];
        partes << (palavras + QLatin1Char(' ') + escala).trimmed();
        ultimaEscala = posicao;
    }
    // Groups are joined by a bare comma, so "1234" reads "Hum mil,duzentos e trinta e quatro".
    QString resultado = partes.join(QLatin1Char(','));
    resultado = maiusculaInicial(resultado);
    // "Dois milhões de reais", but "Hum milhão,quinhentos reais".
    if (ultimaEscala >= 4)
        resultado += QStringLiteral(" de");
    // Only an amount of exactly one real reads "Hum" alone and takes "real".
    resultado += resultado == QLatin1String("Hum") ? QStringLiteral(" real") : QStringLiteral(" reais");

    if (cc == QLatin1String("00"))
        return resultado + QLatin1Char('.');
    return resultado + QStringLiteral(" e") + centavos(cc);
}

} // namespace tavra
