#include "apoio.h"

#include "common/banco.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/modelo.h"
#include "common/impressao/modelosinstalados.h"
#include "common/impressao/renderizador.h"
#include "common/impressao/saidaimpressao.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/impressoracomdriver.h"

#include <QDir>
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

QRectF areaImprimivel(const QSizeF& pagina, const QMarginsF& margens)
{
    return ImpressoraComDriver::areaImprimivel(pagina, margens);
}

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
    void paisagemNaMaiorEscalaQueCabe();
    void avisoDizAMargem_data();
    void avisoDizAMargem();
    void paginaEscolhidaComEtiquetasEmBranco_data();
    void paginaEscolhidaComEtiquetasEmBranco();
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
        // A label sheet some of whose labels the printer cannot reach whole is printed as the clerk says: the
        // labels moved to the stickers it reaches (their places checked in the label tests).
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
        // Labels moved off the stickers the printer cannot reach may take more sheets.
        if (tamanhos.size() != paginasPdf(referencia) && !(avisado && modelo->folhaEtiquetas))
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
        // prints, and every label sheet the printer reaches, comes out at its own size and place: nothing made
        // smaller that fits.
        const bool noSeuPapel =
            qAbs(esperado.width() - doModelo.width()) < 1 && qAbs(esperado.height() - doModelo.height()) < 1;
        const QRectF conteudo = QRectF(QPointF(0, 0), doModelo).marginsRemoved(modelo->margens);
        const bool cabe = areaImprimivel(doModelo, MargensDriver).adjusted(-0.01, -0.01, 0.01, 0.01).contains(conteudo);
        if (noSeuPapel && (cabe || (modelo->folhaEtiquetas && !avisado)) && palavras.size() == doReferencia.size()) {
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

// The question names the edge, how near it the printer prints and the labels come, and how to print them whole:
// the move of the sheet (the store's label margins) that brings every label inside while every item stays on its
// own sticker, or, where no such move exists or the sheet takes none, the rows or columns of stickers the printer
// cannot reach, to leave empty or print on another printer. The sheet is moved as the label window moves it.
void TestePapelImpressora::avisoDizAMargem_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QMarginsF>("driver");
    QTest::addColumn<std::optional<QPointF>>("desvio"); // millimetres right and down; none: a sheet not moved
    QTest::addColumn<QString>("borda");
    QTest::addColumn<QString>("conselho");
    QTest::addColumn<QString>("pergunta");
    const QString assim = QStringLiteral("Imprimir assim mesmo?");
    const QMarginsF topo25(0, 25, 0, 0);
    QTest::newRow("moved left") << QStringLiteral("BARRA2") << MargensDriver << std::optional(QPointF(-3, 0))
                                << QStringLiteral("- borda da esquerda do papel: a impressora só imprime a partir de "
                                                  "6,35 mm dela, e as etiquetas chegam a 3,7 mm.")
                                << QStringLiteral(
                                       "Para que saiam inteiras, aumente a margem ESQUERDA das etiquetas em "
                                       "3 mm (as etiquetas vão para a direita), ou escolha outra impressora.")
                                << assim;
    QTest::newRow("moved up") << QStringLiteral("BARRA3") << MargensDriver << std::optional(QPointF(0, -3))
                              << QStringLiteral("- borda de cima do papel: a impressora só imprime a partir de 12,7 mm "
                                                "dela, e as etiquetas chegam a 10,7 mm.")
                              << QStringLiteral("Para que saiam inteiras, aumente a margem TOPO das etiquetas em 2 mm "
                                                "(as etiquetas descem), ou escolha outra impressora.")
                              << assim;
    QTest::newRow("moved right") << QStringLiteral("BARRA2") << MargensDriver << std::optional(QPointF(3, 0))
                                 << QStringLiteral("- borda da direita do papel: a impressora só imprime a partir de "
                                                   "6,35 mm dela, e as etiquetas chegam a 3,8 mm.")
                                 << QStringLiteral(
                                        "Para que saiam inteiras, aumente a margem DIREITA das etiquetas em "
                                        "3 mm (as etiquetas vão para a esquerda), ou escolha outra impressora.")
                                 << assim;
    QTest::newRow("moved down") << QStringLiteral("BARRA3") << MargensDriver << std::optional(QPointF(0, 3))
                                << QStringLiteral(
                                       "- borda de baixo do papel: a impressora só imprime a partir de 12,7 mm "
                                       "dela, e as etiquetas chegam a 11,04 mm.")
                                << QStringLiteral(
                                       "Para que saiam inteiras, aumente a margem BASE das etiquetas em 2 mm "
                                       "(as etiquetas sobem), ou escolha outra impressora.")
                                << assim;
    // No whole millimetre brings the first row inside without taking the last one out.
    QTest::newRow("taller than the printed area")
        << QStringLiteral("BARRA65") << MargensDriver << std::optional(QPointF())
        << QStringLiteral("- borda de cima do papel: a impressora só imprime a partir de 12,7 mm dela, e as etiquetas "
                          "chegam a 11,7 mm.")
        << QStringLiteral("A folha não cabe na altura que esta impressora imprime: ela não alcança a primeira fileira "
                          "de etiquetas.")
        << QStringLiteral("Imprimir deixando em branco a primeira fileira de etiquetas?");
    // The move the printer needs is more than the labels' room on their stickers: 11 mm down would put every
    // label across two stickers.
    QTest::newRow("more than the room on the stickers")
        << QStringLiteral("BARRA3") << topo25 << std::optional(QPointF())
        << QStringLiteral("- borda de cima do papel: a impressora só imprime a partir de 25 mm dela, e as etiquetas "
                          "chegam a 13,7 mm.")
        << QStringLiteral("Esta impressora não alcança a primeira fileira de etiquetas: mover as etiquetas os 11 mm "
                          "que faltam as tiraria dos seus adesivos.")
        << QStringLiteral("Imprimir deixando em branco a primeira fileira de etiquetas?");
    QTest::newRow("first column") << QStringLiteral("BARRA2") << QMarginsF(25, 0, 0, 0) << std::optional(QPointF())
                                  << QStringLiteral("- borda da esquerda do papel: a impressora só imprime a partir de "
                                                    "25 mm dela, e as etiquetas chegam a 6,7 mm.")
                                  << QStringLiteral("Para que saiam inteiras, escolha outra impressora, ou deixe em "
                                                    "branco a primeira coluna de etiquetas.")
                                  << QStringLiteral("Imprimir deixando em branco a primeira coluna de etiquetas?");
    // A sheet printed without the store's margins is told no margin to change.
    QTest::newRow("a sheet not moved")
        << QStringLiteral("BARRA30") << topo25 << std::optional<QPointF>()
        << QStringLiteral("- borda de cima do papel: a impressora só imprime a partir de 25 mm dela, e as etiquetas "
                          "chegam a 13,7 mm.")
        << QStringLiteral("Esta impressora não alcança a primeira fileira de etiquetas.")
        << QStringLiteral("Imprimir deixando em branco a primeira fileira de etiquetas?");
}

void TestePapelImpressora::avisoDizAMargem()
{
    QFETCH(QString, nome);
    QFETCH(QMarginsF, driver);
    QFETCH(std::optional<QPointF>, desvio);
    QFETCH(QString, borda);
    QFETCH(QString, conselho);
    QFETCH(QString, pergunta);
    Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE ETIQ (CONTA, CODIGO, TIPO, VALOR, NOME, NN, DES, PRAZO, V3)")));
    for (int k = 1; k <= 70; ++k)
        QVERIFY(
            Banco::exec(QStringLiteral("INSERT INTO ETIQ VALUES (?, '*012301*', 'T', '1,00', 'N', 'L', 'D', '2,00', "
                                       "'V')"),
                        {k}));
    FilasImpressora::defineImpressora(TipoImpressora::Pagina, std::make_unique<ImpressoraComDriver>(driver));
    ImpressaoDesviada::limpaSaidas();
    amb.respondeNao();
    QVERIFY(ImprimeRelatorio({nome, QStringLiteral("ETIQ"), {}, desvio, {}}, Destino::Impressora));
    QCOMPARE(amb.pedidos().size(), 1);
    const QStringList linhas = amb.ultimoTexto().split(QLatin1Char('\n'));
    QVERIFY2(linhas.contains(borda), qPrintable(amb.ultimoTexto()));
    QVERIFY2(linhas.contains(conselho), qPrintable(amb.ultimoTexto()));
    QCOMPARE(linhas.constLast(), pergunta);
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());
}

// A listing laid across the paper, on a driver that checks such a page's margins as if it stood upright (the
// print system's PPD drivers): the margins asked to satisfy it cut nothing, so the page is made only as much
// smaller as the driver's own margin on each side needs. A4 with 10 mm margins on 6,35/12,7 mm: the printed
// 277 mm across fit the 271,6 mm between the paper's top and bottom margins.
void TestePapelImpressora::paisagemNaMaiorEscalaQueCabe()
{
    QString erro;
    const std::optional<Modelo> modelo = Modelo::leJson(
        R"({"pagina": {"tamanho": "A4", "orientacao": "paisagem", "margens": [10, 10, 10, 10]}})", &erro);
    QVERIFY2(modelo, qPrintable(erro));
    for (const auto deitada : {ImpressoraComDriver::Deitada::Virada, ImpressoraComDriver::Deitada::ComoEmPe}) {
        ImpressoraComDriver impressora(MargensDriver, std::nullopt, true, deitada);
        impressora.setFullPage(true);
        const Renderizador::PaginaNoPapel pagina = Renderizador::preparaPagina(&impressora, *modelo);
        QVERIFY(pagina.papelDoModelo);
        QVERIFY(pagina.ajustada);
        QVERIFY2(qAbs(pagina.transformacao.m11() - (297 - 2 * 12.7) / 277) < 0.0005,
                 qPrintable(QString::number(pagina.transformacao.m11())));
        const QRectF esperado(12.7, 6.35, 271.6, 197.3);
        QVERIFY((pagina.imprimivel.topLeft() - esperado.topLeft()).manhattanLength() < 0.05);
        QVERIFY((pagina.imprimivel.bottomRight() - esperado.bottomRight()).manhattanLength() < 0.05);
        QVERIFY(pagina.imprimivel.adjusted(-0.01, -0.01, 0.01, 0.01)
                    .contains(pagina.transformacao.mapRect(QRectF(10, 10, 277, 190))));
    }
}

// Pages chosen in the printer dialog of a label sheet the printer cannot reach whole, the advice answered "Imprimir
// deixando em branco": the labels of those pages come out, laid out again on the stickers the printer reaches, and
// no other label. BARRA3 holds 60 labels a page; on a printer 25 mm from the top, 56.
void TestePapelImpressora::paginaEscolhidaComEtiquetasEmBranco_data()
{
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<int>("primeira"); // the labels printed
    QTest::addColumn<int>("ultima");
    QTest::addColumn<int>("paginas");
    QTest::newRow("página 2 de 2") << 2 << 2 << 61 << 68 << 1;
    QTest::newRow("página 1 de 2") << 1 << 1 << 1 << 60 << 2;
    QTest::newRow("todas") << 0 << 0 << 1 << 68 << 2;
}

void TestePapelImpressora::paginaEscolhidaComEtiquetasEmBranco()
{
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(int, primeira);
    QFETCH(int, ultima);
    QFETCH(int, paginas);
    Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE ETIQ (CONTA, CODIGO, TIPO, VALOR, NOME, NN, DES, PRAZO, V3)")));
    for (int k = 1; k <= 68; ++k)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO ETIQ VALUES (?, '*012301*', ?, '1,00', 'N', 'L', 'D', '2,00', "
                                           "'V')"),
                            {k, QStringLiteral("E%1").arg(k)}));
    FilasImpressora::defineImpressora(TipoImpressora::Pagina,
                                      std::make_unique<ImpressoraComDriver>(QMarginsF(0, 25, 0, 0)));
    ImpressaoDesviada::limpaSaidas();
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        if (de > 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(de, ate);
        }
        return true;
    });
    amb.respondeSim();
    // From the preview, through the printer dialog, as the clerk prints a label sheet.
    QVERIFY(
        ImprimeRelatorio({QStringLiteral("BARRA3"), QStringLiteral("ETIQ"), {}, QPointF(), {}}, Destino::Visualizar));
    ImpressaoDesviada::defineDialogo({});
    QCOMPARE(amb.pedidos().size(), 1);
    QVERIFY2(amb.ultimoTexto().endsWith(QStringLiteral("Imprimir deixando em branco a primeira fileira de etiquetas?")),
             qPrintable(amb.ultimoTexto()));
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QString pdf = ImpressaoDesviada::saidas().constFirst();
    QCOMPARE(paginasPdf(pdf), paginas);
    QStringList impressas;
    for (const PalavraPdf& p : palavrasPdf(pdf))
        if (p.texto.startsWith(QLatin1Char('E')))
            impressas << p.texto;
    QStringList esperadas;
    for (int k = primeira; k <= ultima; ++k)
        esperadas << QStringLiteral("E%1").arg(k);
    QCOMPARE(impressas, esperadas);
    // Nothing on the row of stickers the printer does not reach.
    for (const PalavraPdf& p : palavrasPdf(pdf))
        QVERIFY2(p.caixa.top() >= 25, qPrintable(p.texto));
}

QTEST_MAIN(TestePapelImpressora)
#include "tst_papelimpressora.moc"
