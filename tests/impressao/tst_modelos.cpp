/*
 * Checks each JSON template in the folder named by TAVRA_TEMPLATES the way a proofreader would,
 * one data row per file. Every band's items must end within the usable width (one column's width
 * for a multi-column detail band) and within the band's height. Unwrapped text items are measured
 * with the font metrics of a 600 dpi PDF writer, after comoImpresso fills their placeholders with
 * wide sample values. Each text item is also tested for overlap against earlier text, barcode and
 * image items, and all faults are gathered into one failure message.
 */
#include "common/impressao/modelo.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace tavra;

namespace {

// A template's text with each placeholder replaced by the widest value it usually takes; fields whose
// width only the data knows count as nothing.
QString comoImpresso(const QString& fonte)
{
    // Matches one brace pair with no brace inside; group 1 is the placeholder's content.
    static const QRegularExpression marca(QStringLiteral("\\{([^{}]*)\\}"));
    QString r = fonte;
    // Doubled braces become literal single braces before the scan.
    r.replace(QStringLiteral("{{"), QStringLiteral("{")).replace(QStringLiteral("}}"), QStringLiteral("}"));
    QRegularExpressionMatch m;
    qsizetype de = 0;
    // The scan resumes after each inserted value, so the replacement text is never scanned again.
    while ((m = marca.match(r, de)).hasMatch()) {
        const QStringList partes = m.captured(1).split(QLatin1Char(':'));
        // For "soma:campo:dinheiro" the format sits at index 2, while for "valor:dinheiro" it sits
        // at index 1. value() yields an empty format when the part is missing.
        const bool soma = partes.first() == QLatin1String("soma");
        const QString nome = partes.first();
        const QString formato = partes.value(soma ? 2 : 1);
        QString valor;
        // Page names are tested before formats, so "{pagina}" always becomes "99".
        if (nome == QLatin1String("pagina") || nome == QLatin1String("paginas"))
            valor = QStringLiteral("99");
        else if (nome == QLatin1String("hoje") || formato == QLatin1String("data"))
            valor = QStringLiteral("31/12/2099");
        else if (nome == QLatin1String("conta"))
            valor = QStringLiteral("9999");
        else if (formato == QLatin1String("dinheiro"))
            valor = soma ? QStringLiteral("999.999,99") : QStringLiteral("99.999,99");
        else if (formato == QLatin1String("numero"))
            valor = QStringLiteral("9.999,99");
        else if (soma || formato == QLatin1String("inteiro"))
            valor = QStringLiteral("9999");
        // A field matching no case leaves valor empty, so the placeholder is removed and adds no
        // width.
        r.replace(m.capturedStart(), m.capturedLength(), valor);
        // For "Pág {pagina}" the match starts at 4 with length 8 and is replaced by "99", so the
        // next search starts at 6.
        de = m.capturedStart() + valor.size();
    }
    return r;
}

// Pairs a band with a label for fault messages; the pointer is only valid while the Modelo lives.
struct BandaNomeada
{
    QString nome;
    const Banda* banda;
};

QList<BandaNomeada> bandasDe(const Modelo& m)
{
    // clang-format off
    QList<BandaNomeada> r{{QStringLiteral("cabecalhoRelatorio"), &m.cabecalhoRelatorio},
                          {QStringLiteral("cabecalhoPagina"), &m.cabecalhoPagina},
                          {QStringLiteral("detalhe"), &m.detalhe},
                          {QStringLiteral("rodapeRelatorio"), &m.rodapeRelatorio},
                          {QStringLiteral("rodapePagina"), &m.rodapePagina}};
    // Each group adds its header and footer, labelled by the group's field.
    for (const GrupoModelo& g : m.grupos) {
        // clang-format on
        r.append({QStringLiteral("cabecalho de %1").arg(g.campo), &g.cabecalho});
        r.append({QStringLiteral("rodape de %1").arg(g.campo), &g.rodape});
    }
    return r;
}

} // namespace

// The templates shipped with the program, checked as a person proofreading the page would: fixed
// texts fit their boxes, nothing overlaps, nothing leaves its band or the paper.
class TesteModelos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelosCabemNaPagina_data();
    void modelosCabemNaPagina();
};

void TesteModelos::modelosCabemNaPagina_data()
{
    QTest::addColumn<QString>("arquivo");
    const QDir pasta(qEnvironmentVariable("TAVRA_TEMPLATES"));
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.json")}, QDir::Files);
    // A folder without templates fails here, so the test never passes with nothing checked.
    QVERIFY(!arquivos.isEmpty());
    for (const QString& a : arquivos)
        QTest::newRow(qPrintable(a)) << pasta.filePath(a);
}

void TesteModelos::modelosCabemNaPagina()
{
    QFETCH(QString, arquivo);
    QString erro;
    const auto modelo = Modelo::leArquivo(arquivo, &erro);
    QVERIFY2(modelo, qPrintable(erro));
    const Modelo& m = *modelo;

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("medida.pdf")));
    pdf.setResolution(600);
    // At 600 dots per inch one device unit is 25.4/600 mm, so an advance of 1200 units is 50.8 mm.
    const double mmPorPonto = 25.4 / 600;
    // Overruns of up to 0.05 mm are not counted as faults.
    constexpr double Folga = 0.05;

    const double util = m.tamanhoPagina.width() - m.margens.left() - m.margens.right();
    QStringList faltas;
    for (const BandaNomeada& b : bandasDe(m)) {
        const bool detalhe = b.banda == &m.detalhe;
        // Uses larguraColuna when it is positive; otherwise the gaps are shared out, e.g. util
        // 190, 3 columns, gap 5 gives (190 - 10) / 3 = 60 mm.
        const double largura =
            detalhe && m.colunas > 1
                ? (m.larguraColuna > 0 ? m.larguraColuna : (util - (m.colunas - 1) * m.espacoColunas) / m.colunas)
                : util;
        const QList<ItemModelo>& itens = b.banda->itens;
        for (int i = 0; i < itens.size(); ++i) {
            const ItemModelo& it = itens.at(i);
            const QString onde = QStringLiteral("%1, item %2 \"%3\"").arg(b.nome).arg(i).arg(it.texto.fonte());
            // A line reaches its farther endpoint; every other item ends at x + largura and y +
            // altura.
            const double direita = it.tipo == ItemModelo::Tipo::Linha ? qMax(it.x, it.x2) : it.x + it.largura;
            const double base = it.tipo == ItemModelo::Tipo::Linha ? qMax(it.y, it.y2) : it.y + it.altura;
            if (direita > largura + Folga)
                faltas << QStringLiteral("%1 passa da largura útil (%2 > %3 mm)").arg(onde).arg(direita).arg(largura);
            if (base > b.banda->altura + Folga)
                faltas << QStringLiteral("%1 passa da altura da banda (%2 > %3 mm)")
                              .arg(onde)
                              .arg(base)
                              .arg(b.banda->altura);
            if (it.tipo != ItemModelo::Tipo::Texto)
                continue;
            const QFontMetricsF fm(it.fonte, &pdf);
            // Wrapping text may spread over several lines, so its width and height are not
            // measured.
            if (!it.quebra) {
                const double precisa = fm.horizontalAdvance(comoImpresso(it.texto.fonte())) * mmPorPonto;
                if (precisa > it.largura + Folga)
                    faltas
                        << QStringLiteral("%1 não cabe (%2 > %3 mm)").arg(onde).arg(precisa, 0, 'f', 1).arg(it.largura);
                // The glyph height may pass the box's height by up to 0.5 mm.
                if (fm.height() * mmPorPonto > it.altura + 0.5)
                    faltas << QStringLiteral("%1: letra mais alta que a caixa").arg(onde);
            }
            // Each item is compared only with the items before it, so every pair is reported once.
            for (int j = 0; j < i; ++j) {
                const ItemModelo& o = itens.at(j);
                if (o.tipo != ItemModelo::Tipo::Texto && o.tipo != ItemModelo::Tipo::Barras &&
                    o.tipo != ItemModelo::Tipo::Imagem)
                    continue;
                const QRectF a(it.x, it.y, it.largura, it.altura);
                const QRectF c(o.x, o.y, o.largura, o.altura);
                const QRectF comum = a.intersected(c);
                // Shared edges and slivers thinner than Folga do not count as overlap.
                if (comum.width() > Folga && comum.height() > Folga)
                    faltas << QStringLiteral("%1 sobrepõe \"%2\"").arg(onde, o.texto.fonte());
            }
        }
    }
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TesteModelos)
#include "tst_modelos.moc"
