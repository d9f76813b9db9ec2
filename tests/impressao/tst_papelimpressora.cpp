#include "apoio.h"

#include "common/banco.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/modelo.h"
#include "common/impressao/modelosinstalados.h"
#include "common/impressao/saidaimpressao.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// A page printer whose driver does what real drivers do: it cannot print within `margem` millimetres of
// the paper's edge and refuses a page asked with less; it may hold one paper only, and may not turn it.
// It starts on Letter, as a queue of the stock PDF driver does.
class ImpressoraComDriver : public QPrinter
{
public:
    ImpressoraComDriver(double margem, std::optional<QPageSize> unicoPapel, bool vira)
        : QPrinter(QPrinter::HighResolution), m_margem(margem), m_papel(std::move(unicoPapel)), m_vira(vira)
    {
        // No file: the print goes where the tests send every print.
        setOutputFormat(QPrinter::PdfFormat);
        QPrinter::setPageLayout(
            aceito(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                               QMarginsF(margem, margem, margem, margem), QPageLayout::Millimeter)));
    }

    bool setPageLayout(const QPageLayout& pedido) override
    {
        QPageLayout mm = pedido;
        mm.setUnits(QPageLayout::Millimeter);
        const QMarginsF m = mm.margins();
        if (std::min({m.left(), m.top(), m.right(), m.bottom()}) < m_margem - 1e-6)
            return false;
        if (m_papel && !pedido.pageSize().isEquivalentTo(*m_papel))
            return false;
        if (!m_vira && pedido.orientation() != QPageLayout::Portrait)
            return false;
        return QPrinter::setPageLayout(aceito(mm));
    }
    bool setPageSize(const QPageSize& papel) override
    {
        QPageLayout l = pageLayout();
        l.setPageSize(papel);
        return setPageLayout(l);
    }
    bool setPageOrientation(QPageLayout::Orientation orientacao) override
    {
        QPageLayout l = pageLayout();
        l.setOrientation(orientacao);
        return setPageLayout(l);
    }
    bool setPageMargins(const QMarginsF& margens, QPageLayout::Unit unidade) override
    {
        QPageLayout l = pageLayout();
        l.setUnits(unidade);
        return l.setMargins(margens) && setPageLayout(l);
    }

private:
    // The page as granted, telling its minimum margins as a driver does.
    QPageLayout aceito(const QPageLayout& mm) const
    {
        QPageLayout l(mm.pageSize(), mm.orientation(), mm.margins(), QPageLayout::Millimeter,
                      QMarginsF(m_margem, m_margem, m_margem, m_margem));
        l.setMode(mm.mode());
        return l;
    }

    double m_margem;
    std::optional<QPageSize> m_papel;
    bool m_vira;
};

// The size of each page of a PDF, in millimetres (pdfinfo).
QList<QSizeF> tamanhosPaginas(const QString& arquivo)
{
    const QString info = QString::fromUtf8(
        executa(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), arquivo}));
    static const QRegularExpression linha(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    QList<QSizeF> r;
    for (auto m = linha.globalMatch(info); m.hasNext();) {
        const auto achado = m.next();
        r.append(QSizeF(achado.captured(1).toDouble(), achado.captured(2).toDouble()) * 25.4 / 72);
    }
    return r;
}

// Every printed character of a PDF, in order of code: what a page lost shows as a difference, however the
// words of a turned or smaller page are split.
QString letras(const QList<PalavraPdf>& palavras)
{
    QString r;
    for (const PalavraPdf& p : palavras)
        r += p.texto;
    std::sort(r.begin(), r.end());
    return r;
}

// A table with every column a template names, filled with rows enough for more than one page: amounts
// as numbers, dates as dates, the rest as short texts, a group changing every ten rows.
bool criaTabela(const QString& arquivo, const Modelo& modelo, const QString& tabela)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString json = QString::fromUtf8(f.readAll());
    static const QRegularExpression marca(QStringLiteral("\\{([^{}\"]*)\\}"));
    static const QStringList especiais{QStringLiteral("pagina"), QStringLiteral("paginas"),
                                       QStringLiteral("loja"),   QStringLiteral("telefoneLoja"),
                                       QStringLiteral("hoje"),   QStringLiteral("conta")};
    QMap<QString, QString> formatos; // column -> format
    for (auto m = marca.globalMatch(json); m.hasNext();) {
        const QStringList partes = m.next().captured(1).split(QLatin1Char(':'));
        const bool soma = partes.value(0).trimmed() == QLatin1String("soma");
        const QString nome = partes.value(soma ? 1 : 0).trimmed();
        if (nome.isEmpty() || (!soma && especiais.contains(nome)))
            continue;
        if (!formatos.contains(nome.toUpper()) || soma)
            formatos.insert(nome.toUpper(), soma ? QStringLiteral("numero") : partes.value(1).trimmed());
    }
    for (const QString& c : modelo.ordem)
        formatos.insert(c.toUpper(), formatos.value(c.toUpper()));
    for (const GrupoModelo& g : modelo.grupos)
        formatos.insert(g.campo.toUpper(), formatos.value(g.campo.toUpper()));
    for (const ColunaPlanilha& c : modelo.planilha.value_or(QList<ColunaPlanilha>()))
        if (!formatos.contains(c.campo.toUpper()))
            formatos.insert(c.campo.toUpper(), c.formato);
    QStringList colunas;
    for (const QString& c : formatos.keys())
        colunas << Banco::identificador(c);
    if (colunas.isEmpty())
        colunas << QStringLiteral("VAZIA");
    if (!Banco::exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, colunas.join(QLatin1Char(',')))))
        return false;
    for (int i = 0; i < 25; ++i) {
        QVariantList valores;
        for (auto c = formatos.cbegin(); c != formatos.cend(); ++c) {
            const QString& formato = c.value();
            if (formato == QLatin1String("dinheiro") || formato == QLatin1String("numero"))
                valores << 1234.5 + i;
            else if (formato == QLatin1String("inteiro"))
                valores << i + 1;
            else if (formato == QLatin1String("data"))
                valores << QDate(2024, 3, 1).addDays(i);
            else
                valores << QStringLiteral("T%1%2").arg(c.key().left(3)).arg(i / 10);
        }
        if (formatos.isEmpty())
            valores << i;
        QStringList marcas;
        for (int k = 0; k < valores.size(); ++k)
            marcas << QStringLiteral("?");
        if (!Banco::exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabela, marcas.join(QLatin1Char(','))),
                         valores))
            return false;
    }
    return true;
}

} // namespace

// Every installed template printed through the page printer, as the clerk prints it, on printers whose
// drivers cannot print to the paper's edge or lack the template's paper: each page comes out on the
// template's paper and orientation where the printer has them, else fitted (turned, smaller) to its
// paper; nothing printed lies where the printer cannot print, and nothing the template prints is lost.
class TestePapelImpressora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelosNoPapelDaImpressora_data();
    void modelosNoPapelDaImpressora();
};

void TestePapelImpressora::modelosNoPapelDaImpressora_data()
{
    QTest::addColumn<std::optional<QPageSize>>("papel");
    QTest::addColumn<bool>("vira");
    QTest::newRow("recusa margens abaixo de 6 mm, começa no Letter") << std::optional<QPageSize>() << true;
    QTest::newRow("só tem Letter") << std::optional<QPageSize>(QPageSize(QPageSize::Letter)) << true;
    QTest::newRow("só tem Letter em pé") << std::optional<QPageSize>(QPageSize(QPageSize::Letter)) << false;
}

void TestePapelImpressora::modelosNoPapelDaImpressora()
{
    QFETCH(std::optional<QPageSize>, papel);
    QFETCH(bool, vira);
    constexpr double Margem = 6;
    constexpr double Tolerancia = 0.5; // millimetres a glyph's box may pass its item's by
    Ambiente amb;
    QVERIFY(ModelosInstalados::instalaModelos());
    const QDir pasta(ModelosInstalados::pastaModelos());
    const QStringList modelos = pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY(modelos.size() >= 40);
    QStringList faltas;
    int paisagem = 0;
    for (const QString& arquivo : modelos) {
        const QString nome = QFileInfo(arquivo).completeBaseName();
        QString erro;
        const std::optional<Modelo> modelo = Modelo::leArquivo(pasta.filePath(arquivo), &erro);
        QVERIFY2(modelo, qPrintable(erro));
        paisagem += modelo->paisagem ? 1 : 0;
        const QString tabela = QStringLiteral("PAPEL_") + nome.toUpper();
        QVERIFY2(criaTabela(pasta.filePath(arquivo), *modelo, tabela), qPrintable(nome));
        const Relatorio r{nome, tabela, {}, std::nullopt, {}};

        // As the template lays it out, on a PDF of its own paper.
        const QString referencia = amb.pasta() + QStringLiteral("/ref-%1.pdf").arg(nome);
        QVERIFY2(ImprimeRelatorio(r, Destino::Pdf, referencia), qPrintable(nome));

        FilasImpressora::defineImpressora(TipoImpressora::Pagina,
                                          std::make_unique<ImpressoraComDriver>(Margem, papel, vira));
        ImpressaoDesviada::limpaSaidas();
        QVERIFY2(ImprimeRelatorio(r, Destino::Impressora), qPrintable(nome));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString impresso = ImpressaoDesviada::saidas().constFirst();

        const QSizeF doModelo = modelo->tamanhoPagina;
        QSizeF esperado = papel ? papel->size(QPageSize::Millimeter) : doModelo;
        if (papel && vira && modelo->paisagem)
            esperado.transpose();
        const QList<QSizeF> tamanhos = tamanhosPaginas(impresso);
        if (tamanhos.size() != paginasPdf(referencia))
            faltas
                << QStringLiteral("%1: %2 páginas, não %3").arg(nome).arg(tamanhos.size()).arg(paginasPdf(referencia));
        for (const QSizeF& t : tamanhos)
            if (qAbs(t.width() - esperado.width()) > 1 || qAbs(t.height() - esperado.height()) > 1) {
                faltas << QStringLiteral("%1: página de %2 x %3 mm, não %4 x %5")
                              .arg(nome)
                              .arg(t.width(), 0, 'f', 1)
                              .arg(t.height(), 0, 'f', 1)
                              .arg(esperado.width(), 0, 'f', 1)
                              .arg(esperado.height(), 0, 'f', 1);
                break;
            }
        const QList<PalavraPdf> palavras = palavrasPdf(impresso);
        for (const PalavraPdf& p : palavras) {
            const QSizeF t = tamanhos.value(p.pagina - 1);
            const QRectF imprimivel =
                QRectF(QPointF(0, 0), t)
                    .adjusted(Margem - Tolerancia, Margem - Tolerancia, Tolerancia - Margem, Tolerancia - Margem);
            if (!imprimivel.contains(p.caixa)) {
                faltas << QStringLiteral("%1: \"%2\" fora da área impressa na página %3 (%4, %5 a %6, %7 mm)")
                              .arg(nome, p.texto)
                              .arg(p.pagina)
                              .arg(p.caixa.left(), 0, 'f', 1)
                              .arg(p.caixa.top(), 0, 'f', 1)
                              .arg(p.caixa.right(), 0, 'f', 1)
                              .arg(p.caixa.bottom(), 0, 'f', 1);
                break;
            }
        }
        if (letras(palavras) != letras(palavrasPdf(referencia)))
            faltas << QStringLiteral("%1: o impresso não tem todo o texto do modelo").arg(nome);
    }
    qInfo("%lld modelos instalados impressos (%d deitados)", qlonglong(modelos.size()), paisagem);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestePapelImpressora)
#include "tst_papelimpressora.moc"
