#include "common/banco.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/modelo.h"
#include "common/impressao/modelosinstalados.h"
#include "labels/margensetiqueta.h"
#include "labels/modeloetiqueta.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/impressoracomdriver.h"
#include "testkit/leitura.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Millimetres a glyph's box may pass its item's by, as the report layer allows a label's printed part to pass
// what the printer prints.
constexpr double Tolerancia = 0.5;

// The stickers of a sheet, where the template places its labels, counted along the rows of a page.
struct Adesivos
{
    Modelo modelo;
    int fileiras = 0;

    int porFolha() const { return modelo.colunas * fileiras; }
    QRectF adesivo(int lugar) const
    {
        const double passoX = modelo.larguraColuna + modelo.espacoColunas;
        const double passoY = modelo.detalhe.altura + modelo.espacoLinhas;
        return QRectF(modelo.margens.left() + (lugar % modelo.colunas) * passoX,
                      modelo.margens.top() + (lugar / modelo.colunas) * passoY, modelo.larguraColuna,
                      modelo.detalhe.altura);
    }
    // The sticker of the page a box lies on (within the tolerance); -1 when it lies on none.
    int lugarDe(const QRectF& caixa) const
    {
        for (int lugar = 0; lugar < porFolha(); ++lugar)
            if (adesivo(lugar).adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia).contains(caixa))
                return lugar;
        return -1;
    }
};

// A label's barcode text: every label a code of its own within a sheet.
QString codigo(int k)
{
    return QStringLiteral("0123%1").arg(k % 50 + 1, 2, 10, QLatin1Char('0'));
}

// A table with the columns the template names, one label per row: each text the label's number ("E7"), the
// barcode a code, the order the number.
bool criaEtiquetas(const QString& nome, const Modelo& modelo, int quantas)
{
    QFile json(ModelosInstalados::caminhoModelo(nome));
    if (!json.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression campo(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QStringList campos = modelo.ordem;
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
    if (!Banco::exec(QStringLiteral("CREATE TABLE ETIQ (%1)").arg(colunas.join(QLatin1Char(',')))))
        return false;
    for (int k = 1; k <= quantas; ++k) {
        QVariantList valores;
        for (const QString& c : std::as_const(campos)) {
            if (modelo.ordem.contains(c, Qt::CaseInsensitive))
                valores << k;
            else if (c == QLatin1String("CODIGO"))
                valores << QLatin1Char('*') + codigo(k) + QLatin1Char('*');
            else
                valores << QStringLiteral("E%1").arg(k);
        }
        if (!Banco::exec(QStringLiteral("INSERT INTO ETIQ VALUES (%1)").arg(marcas.join(QLatin1Char(','))), valores))
            return false;
    }
    return true;
}

// The barcodes zbarimg reads on each of the given places of a page picture, one entry per place ("" where none
// reads); each place is cut out on its own, so a code counts only for the sticker it was printed on.
QStringList codigosNosLugares(const QImage& pagina, int dpi, const QList<QRectF>& lugares, const QString& pasta)
{
    QStringList recortes;
    const double px = dpi / 25.4;
    for (qsizetype i = 0; i < lugares.size(); ++i) {
        const QRectF mm = lugares.at(i).adjusted(0.6, 0.6, -0.6, -0.6);
        const QString recorte = pasta + QStringLiteral("/adesivo-%1.pgm").arg(i);
        if (!pagina
                 .copy(
                     QRect(qRound(mm.x() * px), qRound(mm.y() * px), qRound(mm.width() * px), qRound(mm.height() * px)))
                 .save(recorte))
            return {};
        recortes << recorte;
    }
    if (recortes.isEmpty())
        return {};
    const QString xml = QString::fromUtf8(
        executa(QStringLiteral("zbarimg"),
                QStringList{QStringLiteral("-q"), QStringLiteral("--xml"), QStringLiteral("-Sdisable"),
                            QStringLiteral("-Scode39.enable"), QStringLiteral("-Sx-density=0")} +
                    recortes));
    static const QRegularExpression fonte(QStringLiteral("<source href='([^']*)'>(.*?)</source>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression dado(QStringLiteral("<data><!\\[CDATA\\[(.*?)\\]\\]></data>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList lidos;
    for (auto it = fonte.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1) != recortes.value(lidos.size()))
            return lidos;
        QStringList simbolos;
        for (auto d = dado.globalMatch(m.captured(2)); d.hasNext();)
            simbolos << d.next().captured(1);
        lidos << simbolos.join(QLatin1Char('\n')).trimmed();
    }
    return lidos;
}

// The sheet takes the store's label margins: the label window passes them for some model printed on it.
bool moveComAsMargens(const QString& nome)
{
    for (const ModeloEtiqueta& m : ModeloEtiqueta::todos())
        if (m.ajustaMargens && (m.modelo == nome || m.modeloSemValor == nome))
            return true;
    return false;
}

} // namespace

// Every label sheet shipped (every template that says it is one: the label window's and the customers' address
// labels), a sheet and a few labels, on printers with the margins real drivers have: the stock PDF driver's,
// none, 25 mm at the top only and 25 mm at the left only. Where the printer cannot reach part of a label the
// clerk is told before any page goes out. Followed as the clerk would, the box's advice ends in a sheet whose
// every item stays on its own sticker, inside what the printer prints; it never gives the same advice twice.
// Where no move of the store's margins does that (or the sheet takes none), the box offers another printer or
// leaving the stickers the printer cannot reach empty, and so they are: each label whole on the next sticker the
// printer reaches, in order, none lost, its barcode read on its own sticker.
class TstFolhasNaImpressora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(), "zbarimg is needed");
    }

    void conselhoMantemEtiquetasNosAdesivos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QMarginsF>("driver");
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
        QVERIFY(folhas.size() >= 11);
        const QList<QPair<const char*, QMarginsF>> drivers{{"PDF", QMarginsF(6.35, 12.7, 6.35, 12.7)},
                                                           {"sem margens", QMarginsF()},
                                                           {"25 mm no topo", QMarginsF(0, 25, 0, 0)},
                                                           {"25 mm à esquerda", QMarginsF(25, 0, 0, 0)}};
        for (const QString& nome : std::as_const(folhas))
            for (const auto& [rotulo, margens] : drivers)
                QTest::addRow("%s, %s", qPrintable(nome), rotulo) << nome << margens;
    }

    void conselhoMantemEtiquetasNosAdesivos()
    {
        QFETCH(QString, nome);
        QFETCH(QMarginsF, driver);
        Ambiente amb;
        QString erro;
        std::optional<Modelo> modelo = Modelo::leArquivo(ModelosInstalados::caminhoModelo(nome), &erro);
        QVERIFY2(modelo, qPrintable(erro));
        const QSizeF folha = modelo->tamanhoPagina;
        const double passoY = modelo->detalhe.altura + modelo->espacoLinhas;
        const int fileiras =
            int((folha.height() - modelo->margens.top() - modelo->margens.bottom() - modelo->detalhe.altura) / passoY +
                1e-6) +
            1;
        const Adesivos adesivos{*modelo, fileiras};
        const int quantas = adesivos.porFolha() + 3;
        QVERIFY(criaEtiquetas(nome, *modelo, quantas));
        FilasImpressora::defineImpressora(TipoImpressora::Pagina, std::make_unique<ImpressoraComDriver>(driver));

        // The clerk starts from no margins and does what each box says, until a sheet goes out.
        const bool move = moveComAsMargens(nome);
        MargensEtiqueta margens;
        QStringList conselhos;
        bool emBranco = false;
        static const QRegularExpression conselho(
            QStringLiteral("aumente a margem (TOPO|BASE|ESQUERDA|DIREITA) das etiquetas em (\\d+) mm"));
        for (;;) {
            QVERIFY2(conselhos.size() < 4, qPrintable(conselhos.join(QLatin1Char('\n'))));
            const Relatorio r{
                nome, QStringLiteral("ETIQ"), {}, move ? std::optional(margens.deslocamento()) : std::nullopt, {}};
            amb.limpaMensagens();
            ImpressaoDesviada::limpaSaidas();
            amb.respondeNao();
            QVERIFY(ImprimeRelatorio(r, Destino::Impressora));
            if (amb.pedidos().isEmpty())
                break;
            QCOMPARE(amb.pedidos().size(), 1);
            QVERIFY(ImpressaoDesviada::saidas().isEmpty());
            const QString texto = amb.ultimoTexto();
            QVERIFY2(texto.contains(QStringLiteral("escolha outra impressora")), qPrintable(texto));
            const QStringList dados = conselho.match(texto).capturedTexts();
            if (!texto.contains(QStringLiteral("deixe em branco"))) {
                // A move of the sheet, and only of one that takes the store's margins, never the same twice.
                QVERIFY2(move && dados.size() == 3, qPrintable(texto));
                for (auto m = conselho.globalMatch(texto); m.hasNext();) {
                    const QRegularExpressionMatch c = m.next();
                    QVERIFY2(!conselhos.contains(c.captured(0)), qPrintable(texto));
                    conselhos << c.captured(0);
                    const int mm = c.captured(2).toInt();
                    const QString margem = c.captured(1);
                    (margem == QLatin1String("TOPO")       ? margens.topo
                     : margem == QLatin1String("BASE")     ? margens.base
                     : margem == QLatin1String("ESQUERDA") ? margens.esquerda
                                                           : margens.direita) += mm;
                }
                continue;
            }
            QVERIFY2(move || !texto.contains(QStringLiteral("aumente a margem")), qPrintable(texto));
            // Leaving empty what the printer cannot reach: asked again, Yes prints.
            amb.limpaMensagens();
            amb.respondeSim();
            QVERIFY(ImprimeRelatorio(r, Destino::Impressora));
            QCOMPARE(amb.textos(), QStringList{texto});
            emBranco = true;
            break;
        }
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = ImpressaoDesviada::saidas().constFirst();
        qInfo().noquote() << (conselhos.isEmpty() ? QStringLiteral("sem conselho")
                                                  : conselhos.join(QStringLiteral("; ")))
                          << (emBranco ? QStringLiteral("- adesivos deixados em branco") : QString());

        // Every word on a sticker and inside what the printer prints; each label's words on one sticker, the
        // labels in order, each on its own, on the sheet's stickers one after the other unless some were left
        // empty.
        const QRectF imprimivel = ImpressoraComDriver::areaImprimivel(folha, driver)
                                      .adjusted(-Tolerancia, -Tolerancia, Tolerancia, Tolerancia);
        static const QRegularExpression marca(QStringLiteral("^E(\\d+)$"));
        QMap<int, int> lugarDaEtiqueta; // label -> sticker counted over the whole print
        QStringList fora;
        int paginas = 0;
        for (const PalavraPdf& p : palavrasPdf(pdf)) {
            paginas = std::max(paginas, p.pagina);
            const int lugar = adesivos.lugarDe(p.caixa);
            const auto onde = [&] {
                return QStringLiteral("\"%1\" na página %2 em %3, %4 mm")
                    .arg(p.texto)
                    .arg(p.pagina)
                    .arg(p.caixa.left(), 0, 'f', 1)
                    .arg(p.caixa.top(), 0, 'f', 1);
            };
            if (lugar < 0 || !imprimivel.contains(p.caixa)) {
                fora << onde();
                continue;
            }
            const QRegularExpressionMatch m = marca.match(p.texto);
            if (!m.hasMatch())
                continue;
            const int k = m.captured(1).toInt();
            const int noLote = (p.pagina - 1) * adesivos.porFolha() + lugar;
            if (lugarDaEtiqueta.value(k, noLote) != noLote)
                fora << onde() + QStringLiteral(": a etiqueta %1 em dois adesivos").arg(k);
            lugarDaEtiqueta.insert(k, noLote);
        }
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char('\n'))));
        QCOMPARE(lugarDaEtiqueta.size(), quantas);
        int anterior = -1;
        for (auto it = lugarDaEtiqueta.cbegin(); it != lugarDaEtiqueta.cend(); ++it) {
            QVERIFY(it.value() > anterior);
            if (!emBranco)
                QCOMPARE(it.value(), it.key() - 1);
            anterior = it.value();
        }
        if (!emBranco)
            QCOMPARE(paginas, 2);

        // The ink of the first page: on the stickers, inside what the printer prints; the barcodes read, each on
        // its own label's sticker.
        constexpr int Dpi = 200;
        const QString prefixo = amb.pasta() + QStringLiteral("/tinta");
        executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefixo});
        const QImage pagina(prefixo + QStringLiteral(".pgm"));
        QVERIFY(!pagina.isNull());
        const double mmPorPonto = 25.4 / Dpi;
        const double folga = mmPorPonto;
        QStringList tinta;
        for (int y = 0; y < pagina.height() && tinta.size() < 5; ++y) {
            const uchar* linha = pagina.constScanLine(y);
            for (int x = 0; x < pagina.width() && tinta.size() < 5; ++x) {
                if (linha[x] > 128)
                    continue;
                const QPointF ponto((x + 0.5) * mmPorPonto, (y + 0.5) * mmPorPonto);
                bool noAdesivo = false;
                for (int lugar = 0; lugar < adesivos.porFolha() && !noAdesivo; ++lugar)
                    noAdesivo = adesivos.adesivo(lugar).adjusted(-folga, -folga, folga, folga).contains(ponto);
                if (!noAdesivo || !imprimivel.adjusted(-folga, -folga, folga, folga).contains(ponto))
                    tinta << QStringLiteral("%1, %2 mm").arg(ponto.x(), 0, 'f', 1).arg(ponto.y(), 0, 'f', 1);
            }
        }
        QVERIFY2(tinta.isEmpty(), qPrintable(tinta.join(QStringLiteral("; "))));
        bool temBarras = false;
        for (const ItemModelo& item : modelo->detalhe.itens)
            temBarras = temBarras || item.tipo == ItemModelo::Tipo::Barras;
        if (temBarras) {
            QList<QRectF> lugares;
            QStringList esperados;
            for (auto it = lugarDaEtiqueta.cbegin(); it != lugarDaEtiqueta.cend(); ++it)
                if (it.value() < adesivos.porFolha()) {
                    lugares << adesivos.adesivo(it.value());
                    esperados << codigo(it.key());
                }
            QCOMPARE(codigosNosLugares(pagina, Dpi, lugares, amb.pasta()), esperados);
        }
    }
};

QTEST_MAIN(TstFolhasNaImpressora)
#include "tst_folhasnaimpressora.moc"
