#include "common/banco.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/modelosinstalados.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "labels/imprimeetiquetas.h"
#include "labels/loteetiquetas.h"
#include "labels/modeloetiqueta.h"
#include "labels/registro.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/impressoracomdriver.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

constexpr double PontosPorMm = 72.0 / 25.4;
constexpr int Dpi = 300;

// Where the labels of a real sheet lie, in millimetres.
struct Folha
{
    double largura = 0, altura = 0; // paper
    int colunas = 0, linhas = 0;
    double esquerda = 0, topo = 0; // first label's top left corner
    double passoX = 0, passoY = 0; // pitch
    double larguraEtiqueta = 0, alturaEtiqueta = 0;

    int porFolha() const { return colunas * linhas; }
    QRectF etiqueta(int i, double dx = 0, double dy = 0) const
    {
        const int p = i % porFolha();
        return QRectF(esquerda + dx + (p % colunas) * passoX, topo + dy + (p / colunas) * passoY, larguraEtiqueta,
                      alturaEtiqueta);
    }
};
} // namespace
Q_DECLARE_METATYPE(Folha)
namespace {

const Folha A4_25{210, 297, 5, 5, 4.7, 21.5, 40.6, 50.8, 38.1, 50.8};
const Folha Carta60{215.9, 279.4, 4, 15, 7.62, 12.7, 52.07, 16.933, 44.45, 16.933};
const Folha A4_60{210, 297, 4, 15, 4.25, 21.75, 51, 16.9, 48.5, 16.9};
const Folha A4_65{210, 297, 5, 13, 4.7, 10.7, 40.6, 21.2, 38.1, 21.2};
const Folha Carta30{215.9, 279.4, 3, 10, 4.8, 12.7, 69.8, 25.4, 66.7, 25.4};

QString roda(const QString& programa, const QStringList& argumentos)
{
    return QString::fromUtf8(teste::executa(programa, argumentos));
}

// A store with a full sheet of labels and three more, every label a different product code: reference
// 0123 in every size, then 0456 from size 1 on.
QStringList preparaLote(int etiquetas)
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0123"), QStringLiteral("CAMISA LISTRADA"), {},
                    {{QStringLiteral("E4"), QStringLiteral("A1")}})
        .referencia(QStringLiteral("0456"), QStringLiteral("SAIA"), {}, {{QStringLiteral("E4"), QStringLiteral("B2")}});
    QMap<int, QVariant> a, b;
    for (int i = 0; i < etiquetas; ++i)
        (i < NumeroTamanhos ? a : b).insert(i % NumeroTamanhos + 1, 1);
    const QVariantMap sim{{QStringLiteral("ET"), QStringLiteral("SIM")}};
    Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0123"), a, sim);
    if (!b.isEmpty())
        Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0456"), b, sim);
    etiquetas::imprimeEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("00000001"));
    processa();
    QStringList codigos;
    for (const LoteEtiquetas::Etiqueta& e : LoteEtiquetas::le().value_or(QList<LoteEtiquetas::Etiqueta>{}))
        codigos << e.codigo.mid(1, e.codigo.size() - 2);
    return codigos;
}

// Prints on the sheet chosen in the window; the PDF written.
QString imprime(QWidget* eti, const QString& modelo, bool semValor)
{
    auto* combo = acha<QComboBox>(eti, QStringLiteral("Combo1"));
    // The list dropped down as the window opened; the clerk picks from it.
    combo->hidePopup();
    combo->setCurrentIndex(combo->findText(modelo));
    acha<QCheckBox>(eti, QStringLiteral("C"))->setChecked(semValor);
    ImpressaoDesviada::limpaSaidas();
    clica(acha<QPushButton>(eti, QStringLiteral("SSCommand7")));
    return ImpressaoDesviada::saidas().value(0);
}

// The barcode read from each label place of the pages, in place order; "" where none reads. Each page
// image is loaded once and every label place is cut out of it on its own, so that a barcode counts only
// for the place it was printed in; all the cut-outs are then decoded by one run of zbarimg, whose XML
// has an entry for every file given, a label that reads nothing included.
QStringList leEtiquetas(const QString& pdf, const Folha& f, int quantas, double dx = 0, double dy = 0)
{
    const QString prefixo = QFileInfo(pdf).absolutePath() + QStringLiteral("/pagina");
    // Grey pages, written and read back as they are (PGM): no compression to spend time on.
    roda(QStringLiteral("pdftoppm"),
         {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"), pdf, prefixo});
    QStringList recortes;
    QImage imagem;
    int carregada = 0;
    for (int i = 0; i < quantas; ++i) {
        const int pagina = i / f.porFolha() + 1;
        if (pagina != carregada) {
            imagem = QImage(QStringLiteral("%1-%2.pgm").arg(prefixo).arg(pagina));
            carregada = pagina;
        }
        if (imagem.isNull())
            break;
        // A little inside the label's edges: a label printed off its place loses its bars.
        const QRectF mm = f.etiqueta(i, dx, dy).adjusted(0.6, 0.6, -0.6, -0.6);
        const double px = Dpi / 25.4;
        const QString recorte = prefixo + QStringLiteral("-etiqueta-%1.pgm").arg(i);
        if (!imagem
                 .copy(
                     QRect(qRound(mm.x() * px), qRound(mm.y() * px), qRound(mm.width() * px), qRound(mm.height() * px)))
                 .save(recorte))
            break;
        recortes << recorte;
    }
    if (recortes.isEmpty())
        return {};
    // Only across the bars, as they are printed: upright. A label printed turned reads nothing.
    const QStringList opcoes{QStringLiteral("-q"), QStringLiteral("--xml"), QStringLiteral("-Sdisable"),
                             QStringLiteral("-Scode39.enable"), QStringLiteral("-Sx-density=0")};
    const QString xml = roda(QStringLiteral("zbarimg"), opcoes + recortes);
    // Each file's entry, in the order given, with the data of every symbol read in it.
    static const QRegularExpression fonte(QStringLiteral("<source href='([^']*)'>(.*?)</source>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression dado(QStringLiteral("<data><!\\[CDATA\\[(.*?)\\]\\]></data>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList lidos;
    for (auto it = fonte.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != recortes.value(lidos.size()))
            return lidos; // an entry out of order: the comparison shows it
        QStringList simbolos;
        for (auto d = dado.globalMatch(m.captured(2)); d.hasNext();)
            simbolos << d.next().captured(1);
        lidos << simbolos.join(QLatin1Char('\n')).trimmed();
    }
    return lidos;
}

struct Palavra
{
    int pagina;
    QRectF caixa; // millimetres
    QString texto;
};

QList<Palavra> palavras(const QString& pdf)
{
    const QString html = roda(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Palavra> r;
    int pagina = 0;
    static const QRegularExpression re(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        const auto mm = [&](int n) { return m.captured(n).toDouble() / PontosPorMm; };
        r.append({pagina, QRectF(QPointF(mm(1), mm(2)), QPointF(mm(3), mm(4))), m.captured(5)});
    }
    return r;
}

} // namespace

class TstEti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        etiquetas::registraJanelas();
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(), "zbarimg is needed");
    }

    void cleanup() { Janelas::fechaTodas(); }

    void folha_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<bool>("semValor");
        QTest::addColumn<Folha>("folha");
        QTest::addColumn<QString>("texto"); // a text every label shows

        QTest::newRow("25") << QStringLiteral("25 ETIQUETAS POR FOLHA") << false << A4_25 << QStringLiteral("22,90");
        QTest::newRow("25 sem valor") << QStringLiteral("25 ETIQUETAS POR FOLHA") << true << A4_25
                                      << QStringLiteral("CAMISA");
        QTest::newRow("25 mod.2") << QStringLiteral("25 ETIQUETAS POR FOLHA-MOD.2") << false << A4_25
                                  << QStringLiteral("7,63");
        QTest::newRow("25 mod.3") << QStringLiteral("25 ETIQUETAS POR FOLHA-MOD.3") << false << A4_25
                                  << QStringLiteral("19,90");
        QTest::newRow("60") << QStringLiteral("60 ETIQUETAS POR FOLHA") << false << Carta60 << QStringLiteral("22,90");
        QTest::newRow("60 sem valor") << QStringLiteral("60 ETIQUETAS POR FOLHA") << true << Carta60 << QString();
        QTest::newRow("60 pimaco") << QStringLiteral("60 ETIQUETAS POR FOLHA-PIMACO") << false << A4_60
                                   << QStringLiteral("22,90");
        QTest::newRow("60 pimaco sem valor")
            << QStringLiteral("60 ETIQUETAS POR FOLHA-PIMACO") << true << A4_60 << QString();
        QTest::newRow("65 pimaco") << QStringLiteral("65 ETIQUETAS POR FOLHA-PIMACO") << false << A4_65
                                   << QStringLiteral("22,90");
        QTest::newRow("30") << QStringLiteral("30 ETIQUETAS POR FOLHA") << false << Carta30 << QStringLiteral("Tam:");
    }

    // A movement's labels printed on each sheet: every barcode reads back as its reference and size, in
    // batch order, on the label places of the real sheet, a full sheet and then the next; no text
    // strays out of its label.
    void folha()
    {
        QFETCH(QString, modelo);
        QFETCH(bool, semValor);
        QFETCH(Folha, folha);
        QFETCH(QString, texto);
        Ambiente amb;
        const int quantas = folha.porFolha() + 3;
        const QStringList codigos = preparaLote(quantas);
        QCOMPARE(codigos.size(), quantas);
        QCOMPARE(amb.textos(),
                 QStringList{QStringLiteral("Lembre-se de gravar a entrada/saída antes da emissão das etiquetas.")});
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti && eti->isVisible());

        const QString pdf = imprime(eti, modelo, semValor);
        QVERIFY(!pdf.isEmpty());
        const QString info = roda(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
        const QRegularExpressionMatch tamanho =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        QVERIFY(tamanho.hasMatch());
        QVERIFY(qAbs(tamanho.captured(1).toDouble() - folha.largura * PontosPorMm) < 1);
        QVERIFY(qAbs(tamanho.captured(2).toDouble() - folha.altura * PontosPorMm) < 1);

        QCOMPARE(leEtiquetas(pdf, folha, quantas), codigos);

        int comTexto = 0;
        for (const Palavra& p : palavras(pdf)) {
            bool dentro = false;
            for (int i = (p.pagina - 1) * folha.porFolha(); i < qMin(quantas, p.pagina * folha.porFolha()); ++i)
                dentro = dentro || folha.etiqueta(i).adjusted(-0.3, -0.3, 0.3, 0.3).contains(p.caixa);
            QVERIFY2(dentro, qPrintable(QStringLiteral("'%1' outside the labels").arg(p.texto)));
            comTexto += p.texto == texto;
        }
        if (!texto.isEmpty())
            QCOMPARE(comTexto, quantas);
        if (semValor)
            QVERIFY(!roda(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("22,90")));
    }

    // Printed through the printer dialog on a printer whose paper is A4, the Letter sheet still comes out
    // on Letter, in the file chosen there.
    void folhaCartaNaImpressoraA4()
    {
        Ambiente amb;
        preparaLote(5);
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti);
        const QString pdf = amb.pasta() + QStringLiteral("/etiquetas.pdf");
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            p.setPageSize(QPageSize(QPageSize::A4));
            p.setOutputFileName(pdf);
            return true;
        });
        QCOMPARE(imprime(eti, QStringLiteral("60 ETIQUETAS POR FOLHA"), false), pdf);
        const QString info = roda(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))), qPrintable(info));
    }

    // The window comes up over the screen it was opened from, its model list dropped down, and its prompt
    // whole above the list.
    void abertura()
    {
        Ambiente amb;
        QWidget dono;
        dono.setGeometry(40, 60, 900, 700);
        dono.show();
        dono.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dono));
        QWidget* eti = Janelas::abre(QStringLiteral("ETI"));
        QVERIFY(eti);
        QVERIFY(QTest::qWaitForWindowActive(eti));
        processa();
        QVERIFY2((eti->frameGeometry().center() - dono.frameGeometry().center()).manhattanLength() < 20,
                 qPrintable(QStringLiteral("%1,%2").arg(eti->x()).arg(eti->y())));
        auto* combo = acha<QComboBox>(eti, QStringLiteral("Combo1"));
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
        auto* prompt = acha<QLabel>(eti, QStringLiteral("Label2"));
        QVERIFY(prompt->heightForWidth(prompt->width()) <= prompt->height());
        QVERIFY(prompt->geometry().bottom() < combo->geometry().top());
    }

    // The store's margins move the labels as a whole and are kept for the next opening; the 30-label
    // sheet keeps its own place. A margin out of range stops the print and keeps nothing.
    void margens()
    {
        Ambiente amb;
        const int quantas = A4_65.porFolha() + 3;
        const QStringList codigos = preparaLote(quantas);
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti);
        const auto margem = [&](const char* nome) { return acha<QLineEdit>(eti, QLatin1String(nome)); };
        QCOMPARE(margem("M1")->text(), QStringLiteral("0"));

        margem("M1")->setText(QStringLiteral("ab"));
        ImpressaoDesviada::limpaSaidas();
        clica(acha<QPushButton>(eti, QStringLiteral("SSCommand7")));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Margem inválida. Digite de 0 a 99."));

        margem("M1")->setText(QStringLiteral("6"));
        margem("M4")->setText(QStringLiteral("2"));
        margem("M2")->setText(QStringLiteral("3"));
        const QString pdf = imprime(eti, QStringLiteral("65 ETIQUETAS POR FOLHA-PIMACO"), false);
        QCOMPARE(leEtiquetas(pdf, A4_65, 8, 3, 4), codigos.mid(0, 8));

        eti->close();
        QCOMPARE(Janelas::abre(QStringLiteral("ETI")), eti);
        QCOMPARE((QStringList{margem("M1")->text(), margem("M2")->text(), margem("M3")->text(), margem("M4")->text()}),
                 (QStringList{QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2")}));

        const QString trinta = imprime(eti, QStringLiteral("30 ETIQUETAS POR FOLHA"), false);
        QCOMPARE(leEtiquetas(trinta, Carta30, 5), codigos.mid(0, 5));
    }

    // Printing a sheet that completes the labels twice gives the same labels: the reference comes from
    // the barcode, not from the text the first print rewrote.
    void reimpressao()
    {
        Ambiente amb;
        preparaLote(2);
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti);
        acha<QLineEdit>(eti, QStringLiteral("TT"))->setText(QStringLiteral("LOJA X"));
        const auto linhas = [] {
            return linhasDe(QStringLiteral("SELECT TIPO, NN, VALOR, PRAZO, DES, V3 FROM BARRA ORDER BY CONTA"));
        };
        imprime(eti, QStringLiteral("30 ETIQUETAS POR FOLHA"), false);
        const QStringList primeira = linhas();
        QCOMPARE(primeira.value(0), QStringLiteral("A1- Tam: T1|LOJA X|19,90|22,90|CAMISA LISTRADA|"));
        imprime(eti, QStringLiteral("30 ETIQUETAS POR FOLHA"), false);
        QCOMPARE(linhas(), primeira);
        imprime(eti, QStringLiteral("25 ETIQUETAS POR FOLHA-MOD.2"), false);
        QCOMPARE(linhas().value(1), QStringLiteral("A1- Tam: P|LOJA X|19,90|22,90|CAMISA LISTRADA|7,63 = 22,90"));
    }

    // The window open with the movement's batch keeps it: an order's batch asked for meanwhile (its screen
    // modal over the movement's) is refused with a word, and the movement's labels are what prints.
    void janelaAbertaGuardaSeuLote_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::newRow("then an order") << true;
        QTest::newRow("then the movement again") << false;
    }
    void janelaAbertaGuardaSeuLote()
    {
        QFETCH(bool, pedido);
        Ambiente amb;
        const QStringList codigos = preparaLote(3);
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti && eti->isVisible());
        Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000002"), QStringLiteral("0456"), {{1, 6}},
                         {{QStringLiteral("ET"), QStringLiteral("SIM")}});
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        if (pedido)
            modal.show();
        amb.limpaMensagens();
        if (pedido)
            etiquetas::imprimeEtiquetasPedido(QStringLiteral("00000002"));
        else
            etiquetas::imprimeEtiquetasMovimento(TipoMovimento::Saida, QStringLiteral("00000002"));
        processa();
        QCOMPARE(amb.textos(), QStringList{etiquetas::JanelaEtiquetasEmUso});
        QStringList lote;
        for (const LoteEtiquetas::Etiqueta& e : LoteEtiquetas::le().value_or(QList<LoteEtiquetas::Etiqueta>{}))
            lote << e.codigo.mid(1, e.codigo.size() - 2);
        QCOMPARE(lote, codigos);
        QCOMPARE(Janelas::existente(QStringLiteral("ETI")), eti);
        modal.close();

        // Once the window is closed, the next batch is made and the window opens with it.
        eti->close();
        processa();
        amb.limpaMensagens();
        etiquetas::imprimeEtiquetasPedido(QStringLiteral("00000002"));
        processa();
        QVERIFY(amb.textos().isEmpty());
        QCOMPARE(LoteEtiquetas::le().value_or(QList<LoteEtiquetas::Etiqueta>{}).size(), 6);
        QWidget* nova = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(nova && nova->isVisible());
    }

    // A movement or an order none of whose lines asks for labels (or with no quantity where one does): the
    // clerk is told so, no window opens and nothing is printed. The window itself sends no blank sheet.
    void semEtiquetas_data()
    {
        QTest::addColumn<bool>("pedido");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<int>("quantidade");
        QTest::newRow("movement, no line asks") << false << QStringLiteral("NÃO") << 3;
        QTest::newRow("order, no line asks") << true << QStringLiteral("NÃO") << 3;
        QTest::newRow("order, asked with no quantity") << true << QStringLiteral("SIM") << 0;
    }
    void semEtiquetas()
    {
        QFETCH(bool, pedido);
        QFETCH(QString, etiqueta);
        QFETCH(int, quantidade);
        Ambiente amb;
        Loja().gradePadrao().referencia(QStringLiteral("0123"), QStringLiteral("CAMISA LISTRADA"));
        Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000003"), QStringLiteral("0123"),
                         {{1, quantidade}, {2, quantidade}}, {{QStringLiteral("ET"), etiqueta}});
        ImpressaoDesviada::limpaSaidas();
        if (pedido)
            etiquetas::imprimeEtiquetasPedido(QStringLiteral("00000003"));
        else
            etiquetas::imprimeEtiquetasMovimento(TipoMovimento::Saida, QStringLiteral("00000003"));
        processa();
        QCOMPARE(amb.ultimoTexto(), etiquetas::NenhumaEtiqueta);
        QVERIFY(!Janelas::existente(QStringLiteral("ETI")));

        QWidget* eti = Janelas::abre(QStringLiteral("ETI"));
        QVERIFY(eti);
        amb.limpaMensagens();
        QVERIFY(imprime(eti, QStringLiteral("60 ETIQUETAS POR FOLHA"), false).isEmpty());
        QCOMPARE(amb.textos(), QStringList{etiquetas::NenhumaEtiqueta});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    }

    // A label template the store damaged (cut short; a text size no label can hold, which would take minutes to
    // set smaller label by label) is named, for every sheet and its version without the price: which file, what
    // is wrong, restore it. Nothing is printed.
    void modeloDanificado_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<bool>("semValor");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("dano");
        QTest::addColumn<QString>("causa");
        for (const ModeloEtiqueta& m : ModeloEtiqueta::todos()) {
            QTest::addRow("%s cortado", qPrintable(m.modelo))
                << m.nome << false << m.modelo << QStringLiteral("corte") << QStringLiteral("JSON inválido: ");
            if (m.modeloSemValor != m.modelo)
                QTest::addRow("%s cortado", qPrintable(m.modeloSemValor))
                    << m.nome << true << m.modeloSemValor << QStringLiteral("corte")
                    << QStringLiteral("JSON inválido: ");
        }
        for (const char* tamanho : {"500", "5000"})
            QTest::addRow("BARRA3 com fonte de %s pt", tamanho)
                << QStringLiteral("60 ETIQUETAS POR FOLHA") << false << QStringLiteral("BARRA3")
                << QString::fromLatin1(tamanho)
                << QStringLiteral("o texto \"{TIPO}\" tem fonte de %1 pt, que não cabe na sua caixa de 4 mm de altura")
                       .arg(QString::fromLatin1(tamanho));
    }
    void modeloDanificado()
    {
        QFETCH(QString, modelo);
        QFETCH(bool, semValor);
        QFETCH(QString, arquivo);
        QFETCH(QString, dano);
        QFETCH(QString, causa);
        Ambiente amb;
        preparaLote(3);
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti);
        const QString caminho = ModelosInstalados::caminhoModelo(arquivo);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray json = f.readAll();
        if (dano == QLatin1String("corte")) {
            json.truncate(400);
        } else {
            QJsonObject raiz = QJsonDocument::fromJson(json).object();
            QJsonObject detalhe = raiz.value(QLatin1String("detalhe")).toObject();
            QJsonArray itens = detalhe.value(QLatin1String("itens")).toArray();
            for (qsizetype i = 0; i < itens.size(); ++i) {
                QJsonObject item = itens.at(i).toObject();
                if (item.value(QLatin1String("texto")) == QLatin1String("{TIPO}"))
                    item.insert(QStringLiteral("fonte"), QJsonObject{{QStringLiteral("tamanho"), dano.toInt()}});
                itens.replace(i, item);
            }
            detalhe.insert(QStringLiteral("itens"), itens);
            raiz.insert(QStringLiteral("detalhe"), detalhe);
            json = QJsonDocument(raiz).toJson();
        }
        QVERIFY(f.resize(0) && f.write(json) == json.size());
        f.close();
        amb.limpaMensagens();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        QVERIFY(imprime(eti, modelo, semValor).isEmpty());
        const QString texto = amb.ultimoTexto();
        const QString inicio = QStringLiteral("Operação não realizada.\nO modelo de relatório %1 está danificado (")
                                   .arg(QDir::toNativeSeparators(caminho));
        QVERIFY2(texto.startsWith(inicio + causa) &&
                     texto.endsWith(QStringLiteral(").\nRestaure-o a partir do backup.")),
                 qPrintable(texto));
    }

    // The box's advice, typed into the window's margins, brings the labels inside what the printer prints, each
    // still on its own sticker: a store whose margins moved the 60-label sheet 3 mm up, on a printer that prints
    // from 12,7 mm of the top, is told to raise TOPO by 2; printed so, every barcode reads on its own sticker.
    void conselhoNasMargensDaJanela()
    {
        Ambiente amb;
        const QStringList codigos = preparaLote(Carta60.porFolha());
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti);
        FilasImpressora::defineImpressora(TipoImpressora::Pagina,
                                          std::make_unique<ImpressoraComDriver>(QMarginsF(6.35, 12.7, 6.35, 12.7)));
        // The clerk prints from the preview through the printer dialog, as it stands.
        ImpressaoDesviada::defineDialogo([](QPrinter&) { return true; });
        acha<QLineEdit>(eti, QStringLiteral("M4"))->setText(QStringLiteral("3"));
        amb.respondeNao();
        QVERIFY(imprime(eti, QStringLiteral("60 ETIQUETAS POR FOLHA"), false).isEmpty());
        QVERIFY2(amb.ultimoTexto().contains(QStringLiteral("Para que saiam inteiras, aumente a margem TOPO das "
                                                           "etiquetas em 2 mm (as etiquetas descem)")),
                 qPrintable(amb.ultimoTexto()));
        amb.limpaMensagens();
        acha<QLineEdit>(eti, QStringLiteral("M1"))->setText(QStringLiteral("2"));
        const QString pdf = imprime(eti, QStringLiteral("60 ETIQUETAS POR FOLHA"), false);
        QVERIFY(amb.textos().isEmpty());
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(leEtiquetas(pdf, Carta60, Carta60.porFolha()), codigos);
        ImpressaoDesviada::defineDialogo({});
    }

    // A movement not saved: both messages, the last batch kept, no window.
    void naoGravado()
    {
        Ambiente amb;
        preparaLote(2);
        Janelas::fechaTodas();
        amb.limpaMensagens();
        etiquetas::imprimeEtiquetasMovimento(TipoMovimento::Saida, QStringLiteral("00000001"));
        QCOMPARE(amb.textos(),
                 (QStringList{QStringLiteral("Lembre-se de gravar a entrada/saída antes da emissão das etiquetas."),
                              QStringLiteral("Antes da impressão, grave a movimentação.")}));
        QVERIFY(!Janelas::existente(QStringLiteral("ETI")));
        QCOMPARE(LoteEtiquetas::le()->size(), 2);
        etiquetas::imprimeEtiquetasPedido(QStringLiteral("00000009"));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Antes da impressão, grave a movimentação."));
        QVERIFY(!Janelas::existente(QStringLiteral("ETI")));
    }
};

QTEST_MAIN(TstEti)
#include "tst_eti.moc"
