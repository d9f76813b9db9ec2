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
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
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

// The margins a stock driver cannot print on, each side its own: narrow at the sides, wide at the top and the
// bottom of the paper as it stands in the tray.
const QMarginsF MargensDriver(6.35, 12.7, 6.35, 12.7);

// The paper's margins for a page laid across it (turned a quarter to the left).
QMarginsF viradas(const QMarginsF& m)
{
    return QMarginsF(m.bottom(), m.left(), m.top(), m.right());
}

// What a printer with those margins prints of a page of that size: a page wider than high lies across the paper.
QRectF areaImprimivel(const QSizeF& pagina, const QMarginsF& margens)
{
    const QMarginsF m = pagina.width() > pagina.height() ? viradas(margens) : margens;
    return QRectF(QPointF(0, 0), pagina).marginsRemoved(m);
}

// A page printer whose driver does what real drivers do: it cannot print within its margins of the paper's
// edges (each side its own, turned with a page laid across the paper) and refuses a page asked with less; it
// tells them for the paper standing upright, as drivers do. It may hold one paper only, and may not turn it.
// It starts on Letter, as a queue of the stock PDF driver does.
class ImpressoraComDriver : public QPrinter
{
public:
    ImpressoraComDriver(const QMarginsF& margens, std::optional<QPageSize> unicoPapel, bool vira)
        : QPrinter(QPrinter::HighResolution), m_margens(margens), m_papel(std::move(unicoPapel)), m_vira(vira)
    {
        // No file: the print goes where the tests send every print.
        setOutputFormat(QPrinter::PdfFormat);
        QPrinter::setPageLayout(
            aceito(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margens, QPageLayout::Millimeter)));
    }

    bool setPageLayout(const QPageLayout& pedido) override
    {
        QPageLayout mm = pedido;
        mm.setUnits(QPageLayout::Millimeter);
        const QMarginsF m = mm.margins();
        const QMarginsF minimas = pedido.orientation() == QPageLayout::Landscape ? viradas(m_margens) : m_margens;
        constexpr double Folga = 1e-6;
        if (m.left() < minimas.left() - Folga || m.top() < minimas.top() - Folga ||
            m.right() < minimas.right() - Folga || m.bottom() < minimas.bottom() - Folga)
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
        QPageLayout l(mm.pageSize(), mm.orientation(), mm.margins(), QPageLayout::Millimeter, m_margens);
        l.setMode(mm.mode());
        return l;
    }

    QMarginsF m_margens;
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
    void etiquetasNosSeusAdesivos_data();
    void etiquetasNosSeusAdesivos();
    void avisoDizAMargem_data();
    void avisoDizAMargem();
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
    constexpr double Tolerancia = 0.5; // millimetres a glyph's box may pass its item's by
    Ambiente amb;
    QVERIFY(ModelosInstalados::instalaModelos());
    const QDir pasta(ModelosInstalados::pastaModelos());
    const QStringList modelos = pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QVERIFY(modelos.size() >= 40);
    QStringList faltas;
    int paisagem = 0;
    int inteiros = 0;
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
                                          std::make_unique<ImpressoraComDriver>(MargensDriver, papel, vira));
        ImpressaoDesviada::limpaSaidas();
        amb.limpaMensagens();
        // A label sheet some of whose labels the printer cannot reach whole is printed so, as the clerk says.
        if (modelo->folhaEtiquetas)
            amb.respondeSim();
        QVERIFY2(ImprimeRelatorio(r, Destino::Impressora), qPrintable(nome));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString impresso = ImpressaoDesviada::saidas().constFirst();
        const bool avisado = !amb.pedidos().isEmpty();
        if (avisado && !modelo->folhaEtiquetas)
            faltas << QStringLiteral("%1: \"%2\"").arg(nome, amb.ultimoTexto());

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
        const QList<PalavraPdf> doReferencia = palavrasPdf(referencia);
        const auto imprimivel = [&](int pagina) {
            return areaImprimivel(tamanhos.value(pagina - 1), MargensDriver)
                .adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia);
        };
        for (const PalavraPdf& p : palavras) {
            if (avisado)
                break; // the clerk chose to print the labels the printer cuts
            if (!imprimivel(p.pagina).contains(p.caixa)) {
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
        if (letras(palavras) != letras(doReferencia))
            faltas << QStringLiteral("%1: o impresso não tem todo o texto do modelo").arg(nome);

        // On its own paper, a page whose printed part (within the template's margins) lies where the printer
        // prints, and every label sheet, comes out at its own size and place: nothing made smaller that fits.
        const bool noSeuPapel =
            qAbs(esperado.width() - doModelo.width()) < 1 && qAbs(esperado.height() - doModelo.height()) < 1;
        const QRectF conteudo = QRectF(QPointF(0, 0), doModelo).marginsRemoved(modelo->margens);
        const bool cabe = areaImprimivel(doModelo, MargensDriver).adjusted(-0.01, -0.01, 0.01, 0.01).contains(conteudo);
        if (noSeuPapel && (cabe || modelo->folhaEtiquetas) && palavras.size() == doReferencia.size()) {
            ++inteiros;
            for (qsizetype i = 0; i < palavras.size(); ++i) {
                const QRectF a = palavras.at(i).caixa;
                const QRectF b = doReferencia.at(i).caixa;
                // Words along a line may drift a little apart where the printer's resolution differs from
                // the PDF's; lines keep their place.
                if (qAbs(a.left() - b.left()) > 1 || qAbs(a.top() - b.top()) > 0.3) {
                    faltas << QStringLiteral("%1: \"%2\" impresso em %3, %4 mm, não no lugar do modelo (%5, %6 mm)")
                                  .arg(nome, palavras.at(i).texto)
                                  .arg(a.left(), 0, 'f', 1)
                                  .arg(a.top(), 0, 'f', 1)
                                  .arg(b.left(), 0, 'f', 1)
                                  .arg(b.top(), 0, 'f', 1);
                    break;
                }
            }
        }
    }
    qInfo("%lld modelos instalados impressos (%d deitados, %d no tamanho do modelo)", qlonglong(modelos.size()),
          paisagem, inteiros);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
}

// Every label sheet shipped (the templates that say they are one), a sheet and a few labels printed on a
// printer with the stock drivers' margins.
void TestePapelImpressora::etiquetasNosSeusAdesivos_data()
{
    QTest::addColumn<QString>("nome");
    QDirIterator it(QStringLiteral(":/templates"), {QStringLiteral("*.json")}, QDir::Files);
    QStringList folhas;
    while (it.hasNext()) {
        const QString caminho = it.next();
        QString erro;
        const std::optional<Modelo> modelo = Modelo::leArquivo(caminho, &erro);
        QVERIFY2(modelo, qPrintable(erro));
        if (modelo->folhaEtiquetas)
            folhas << QFileInfo(caminho).completeBaseName();
    }
    folhas.sort();
    QVERIFY(folhas.size() >= 10);
    for (const QString& nome : std::as_const(folhas))
        QTest::newRow(qPrintable(nome)) << nome;
}

// Each label lands whole on its own sticker, at the sheet's own size: every text of a label inside that
// label's sticker and every mark on the paper inside a sticker, within half a millimetre. Where the printer
// cannot reach part of a label, the clerk is asked before any page goes out (No prints nothing), and that is
// exactly when something of a label lies where the printer cannot print.
void TestePapelImpressora::etiquetasNosSeusAdesivos()
{
    QFETCH(QString, nome);
    constexpr double Tolerancia = 0.5;
    Ambiente amb;
    QString erro;
    const std::optional<Modelo> modelo = Modelo::leArquivo(ModelosInstalados::caminhoModelo(nome), &erro);
    QVERIFY2(modelo, qPrintable(erro));

    // The stickers of the sheet, as the template places its labels.
    const QSizeF folha = modelo->tamanhoPagina;
    const QMarginsF margens = modelo->margens;
    const double passoX = modelo->larguraColuna + modelo->espacoColunas;
    const double passoY = modelo->detalhe.altura + modelo->espacoLinhas;
    const int fileiras =
        int((folha.height() - margens.top() - margens.bottom() - modelo->detalhe.altura) / passoY + 1e-6) + 1;
    const int porFolha = modelo->colunas * fileiras;
    const auto adesivo = [&](int lugar) {
        return QRectF(margens.left() + (lugar % modelo->colunas) * passoX,
                      margens.top() + (lugar / modelo->colunas) * passoY, modelo->larguraColuna,
                      modelo->detalhe.altura);
    };

    // Every label's texts carry its number: the columns the template names, the barcode a code, the order
    // the label's number.
    const int quantas = porFolha + 3;
    QFile json(ModelosInstalados::caminhoModelo(nome));
    QVERIFY(json.open(QIODevice::ReadOnly));
    static const QRegularExpression campo(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QStringList campos = modelo->ordem;
    for (auto m = campo.globalMatch(QString::fromUtf8(json.readAll())); m.hasNext();) {
        const QString c = m.next().captured(1).toUpper();
        if (!campos.contains(c, Qt::CaseInsensitive))
            campos << c;
    }
    QStringList colunas;
    QStringList marcas;
    for (const QString& c : std::as_const(campos)) {
        colunas << Banco::identificador(c);
        marcas << QStringLiteral("?");
    }
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE ETIQ (%1)").arg(colunas.join(QLatin1Char(',')))));
    for (int k = 1; k <= quantas; ++k) {
        QVariantList valores;
        for (const QString& c : std::as_const(campos)) {
            if (modelo->ordem.contains(c, Qt::CaseInsensitive))
                valores << k;
            else if (c == QLatin1String("CODIGO"))
                valores << QStringLiteral("*0123%1*").arg(k % 50 + 1, 2, 10, QLatin1Char('0'));
            else
                valores << QStringLiteral("E%1").arg(k);
        }
        QVERIFY(
            Banco::exec(QStringLiteral("INSERT INTO ETIQ VALUES (%1)").arg(marcas.join(QLatin1Char(','))), valores));
    }
    const Relatorio r{nome, QStringLiteral("ETIQ"), {}, std::nullopt, {}};
    FilasImpressora::defineImpressora(TipoImpressora::Pagina,
                                      std::make_unique<ImpressoraComDriver>(MargensDriver, std::nullopt, true));
    ImpressaoDesviada::limpaSaidas();
    amb.respondeNao();
    QVERIFY(ImprimeRelatorio(r, Destino::Impressora));
    const bool avisado = !amb.pedidos().isEmpty();
    if (avisado) {
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().constFirst().tipo, Mensagem::Tipo::SimNao);
        QVERIFY2(amb.ultimoTexto().contains(QStringLiteral("borda")), qPrintable(amb.ultimoTexto()));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        amb.limpaMensagens();
        amb.respondeSim();
        QVERIFY(ImprimeRelatorio(r, Destino::Impressora));
        QCOMPARE(amb.pedidos().size(), 1);
    }
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QString pdf = ImpressaoDesviada::saidas().constFirst();
    const QList<QSizeF> tamanhos = tamanhosPaginas(pdf);
    QCOMPARE(tamanhos.size(), (quantas + porFolha - 1) / porFolha);
    for (const QSizeF& t : tamanhos)
        QVERIFY(qAbs(t.width() - folha.width()) < 1 && qAbs(t.height() - folha.height()) < 1);

    static const QRegularExpression marca(QStringLiteral("^E(\\d+)$"));
    QStringList fora;
    for (const PalavraPdf& p : palavrasPdf(pdf)) {
        const QRegularExpressionMatch m = marca.match(p.texto);
        bool dentro = false;
        if (m.hasMatch()) {
            const int k = m.captured(1).toInt();
            dentro =
                p.pagina == (k - 1) / porFolha + 1 && adesivo((k - 1) % porFolha)
                                                          .adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia)
                                                          .contains(p.caixa);
        } else {
            for (int lugar = 0; lugar < porFolha && !dentro; ++lugar)
                dentro = adesivo(lugar).adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia).contains(p.caixa);
        }
        if (!dentro)
            fora << QStringLiteral("\"%1\" na página %2 em %3, %4 mm")
                        .arg(p.texto)
                        .arg(p.pagina)
                        .arg(p.caixa.left(), 0, 'f', 1)
                        .arg(p.caixa.top(), 0, 'f', 1);
    }
    QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));

    // The ink of the first page, a full sheet: on the stickers, and outside what the printer prints only where
    // the clerk was told.
    constexpr int Dpi = 100;
    const QString prefixo = amb.pasta() + QStringLiteral("/tinta");
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefixo});
    const QImage pagina(prefixo + QStringLiteral(".pgm"));
    QVERIFY(!pagina.isNull());
    const double mmPorPonto = 25.4 / Dpi;
    const QRectF imprimivel = areaImprimivel(folha, MargensDriver);
    bool tintaForaDaArea = false;
    QStringList tintaForaDosAdesivos;
    for (int y = 0; y < pagina.height(); ++y) {
        const uchar* linha = pagina.constScanLine(y);
        for (int x = 0; x < pagina.width(); ++x) {
            if (linha[x] > 128)
                continue;
            const QPointF ponto((x + 0.5) * mmPorPonto, (y + 0.5) * mmPorPonto);
            const double folga = Tolerancia + mmPorPonto;
            tintaForaDaArea = tintaForaDaArea || !imprimivel.adjusted(-folga, -folga, folga, folga).contains(ponto);
            bool noAdesivo = false;
            for (int lugar = 0; lugar < porFolha && !noAdesivo; ++lugar)
                noAdesivo = adesivo(lugar).adjusted(-folga, -folga, folga, folga).contains(ponto);
            if (!noAdesivo && tintaForaDosAdesivos.size() < 5)
                tintaForaDosAdesivos << QStringLiteral("%1, %2 mm").arg(ponto.x(), 0, 'f', 1).arg(ponto.y(), 0, 'f', 1);
        }
    }
    QVERIFY2(tintaForaDosAdesivos.isEmpty(), qPrintable(tintaForaDosAdesivos.join(QStringLiteral("; "))));
    QCOMPARE(avisado, tintaForaDaArea);
}

// The question names the edge, how near it the printer prints and the labels come, and the move of the
// sheet (the store's label margins) that brings the labels inside where the paper leaves room for it. The
// sheet is moved as the label window moves it: its margins shifted, the labels' size and pitch kept.
void TestePapelImpressora::avisoDizAMargem_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QPointF>("desvio"); // millimetres right and down
    QTest::addColumn<QString>("borda");
    QTest::addColumn<QString>("conselho");
    QTest::newRow("moved left") << QStringLiteral("BARRA2") << QPointF(-3, 0)
                                << QStringLiteral("- borda da esquerda do papel: a impressora só imprime a partir de "
                                                  "6,35 mm dela, e as etiquetas chegam a 3,7 mm.")
                                << QStringLiteral(
                                       "Para que saiam inteiras, aumente a margem ESQUERDA das etiquetas em "
                                       "3 mm (as etiquetas vão para a direita), ou escolha outra impressora.");
    QTest::newRow("moved up") << QStringLiteral("BARRA3") << QPointF(0, -3)
                              << QStringLiteral("- borda de cima do papel: a impressora só imprime a partir de 12,7 mm "
                                                "dela, e as etiquetas chegam a 10,7 mm.")
                              << QStringLiteral("Para que saiam inteiras, aumente a margem TOPO das etiquetas em 2 mm "
                                                "(as etiquetas descem), ou escolha outra impressora.");
    QTest::newRow("moved right") << QStringLiteral("BARRA2") << QPointF(3, 0)
                                 << QStringLiteral("- borda da direita do papel: a impressora só imprime a partir de "
                                                   "6,35 mm dela, e as etiquetas chegam a 3,8 mm.")
                                 << QStringLiteral(
                                        "Para que saiam inteiras, aumente a margem DIREITA das etiquetas em "
                                        "3 mm (as etiquetas vão para a esquerda), ou escolha outra impressora.");
    QTest::newRow("moved down") << QStringLiteral("BARRA3") << QPointF(0, 3)
                                << QStringLiteral(
                                       "- borda de baixo do papel: a impressora só imprime a partir de 12,7 mm "
                                       "dela, e as etiquetas chegam a 11,04 mm.")
                                << QStringLiteral(
                                       "Para que saiam inteiras, aumente a margem BASE das etiquetas em 2 mm "
                                       "(as etiquetas sobem), ou escolha outra impressora.");
    QTest::newRow("taller than the printed area")
        << QStringLiteral("BARRA65") << QPointF(0, 0)
        << QStringLiteral("- borda de cima do papel: a impressora só imprime a partir de 12,7 mm dela, e as etiquetas "
                          "chegam a 11,7 mm.")
        << QStringLiteral("A folha não cabe na altura que esta impressora imprime: para imprimi-la inteira, escolha "
                          "outra impressora.");
}

void TestePapelImpressora::avisoDizAMargem()
{
    QFETCH(QString, nome);
    QFETCH(QPointF, desvio);
    QFETCH(QString, borda);
    QFETCH(QString, conselho);
    Ambiente amb;
    QString erro;
    const std::optional<Modelo> modelo = Modelo::leArquivo(ModelosInstalados::caminhoModelo(nome), &erro);
    QVERIFY2(modelo, qPrintable(erro));
    const QMarginsF f = modelo->margens;
    const Margens margens{f.left() + desvio.x(), f.right() - desvio.x(), f.top() + desvio.y(), f.bottom() - desvio.y()};
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE ETIQ (CONTA, CODIGO, TIPO, VALOR, NOME, NN, DES, PRAZO, V3)")));
    for (int k = 1; k <= 70; ++k)
        QVERIFY(
            Banco::exec(QStringLiteral("INSERT INTO ETIQ VALUES (?, '*012301*', 'T', '1,00', 'N', 'L', 'D', '2,00', "
                                       "'V')"),
                        {k}));
    FilasImpressora::defineImpressora(TipoImpressora::Pagina,
                                      std::make_unique<ImpressoraComDriver>(MargensDriver, std::nullopt, true));
    ImpressaoDesviada::limpaSaidas();
    amb.respondeNao();
    QVERIFY(ImprimeRelatorio({nome, QStringLiteral("ETIQ"), {}, margens, {}}, Destino::Impressora));
    QCOMPARE(amb.pedidos().size(), 1);
    const QStringList linhas = amb.ultimoTexto().split(QLatin1Char('\n'));
    QVERIFY2(linhas.contains(borda), qPrintable(amb.ultimoTexto()));
    QVERIFY2(linhas.contains(conselho), qPrintable(amb.ultimoTexto()));
    QCOMPARE(linhas.constLast(), QStringLiteral("Imprimir assim mesmo?"));
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());
}

QTEST_MAIN(TestePapelImpressora)
#include "tst_papelimpressora.moc"
