/*
 * Runs pdftotext through QProcess and reads a PDF back three ways: its text, keeping columns or
 * not; its text in drawing order with blanks collapsed; and its words with their page and box in
 * millimetres, parsed from the -bbox output. A tool that fails, hangs or crashes gives empty
 * output, so a check on it fails instead of stopping the test run.
 */
#include "testkit/leitura.h"

#include <QProcess>
#include <QRegularExpression>

namespace tavra::teste {

QByteArray executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // Waits at most two minutes; a timeout or crash gives empty output, while a nonzero exit code
    // still returns what was written.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return p.readAllStandardOutput();
}

QString textoPdf(const QString& arquivo, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // "-" makes pdftotext write to its standard output.
    args << arquivo << QStringLiteral("-");
    return QString::fromUtf8(executa(QStringLiteral("pdftotext"), args));
}

QList<PalavraPdf> palavrasPdf(const QString& arquivo)
{
    const QString xml = QString::fromUtf8(
        executa(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")}));
    // Group 1 matches a page's start, which raises the page number for the words that follow;
    // groups 2 to 5 are the box and group 6 the word.
    static const QRegularExpression marca(QStringLiteral(
        "(<page )|<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // PDF points are 1/72 inch, so 72 points make 25.4 mm.
    const double mm = 25.4 / 72;
    QList<PalavraPdf> r;
    int pagina = 0;
    for (auto it = marca.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++pagina;
            continue;
        }
        QString texto = m.captured(6);
        // "&amp;" is undone last, so "&amp;lt;" becomes "&lt;" and not "<".
        texto.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        texto.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF a(m.captured(2).toDouble() * mm, m.captured(3).toDouble() * mm);
        const QPointF b(m.captured(4).toDouble() * mm, m.captured(5).toDouble() * mm);
        r.append({texto, pagina, QRectF(a, b)});
    }
    return r;
}

QString textoNaOrdem(const QString& arquivo)
{
    const QString texto =
        QString::fromUtf8(executa(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")}));
    // simplified trims the ends and turns every run of blanks and line ends into one space.
    return texto.simplified();
}

} // namespace tavra::teste
