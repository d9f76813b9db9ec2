/*
 * Qt Test suite for report printing. Each test builds small tables in the test database, prints
 * them through a template to PDF, a spreadsheet, the preview window or a diverted printer, and
 * reads the output back with the Poppler command-line tools and Ghostscript to check text, page
 * counts, layout, sorting and file structure. Every slot first creates an Ambiente; its folders,
 * the messages it records and the answers it scripts are what the checks read. The helpers in the
 * anonymous namespaces supply the expected sums (somaGrupo), the standard request (lista),
 * template preparation done as a print does it (prepara) and the PDF checks used by the
 * split-writing tests. Slots that open the modal preview schedule a zero-delay timer before the
 * print call, so their checks run inside the dialog's own event loop.
 */
#include "apoio.h"
#include "testkit/ambiente.h"
#include "testkit/foco.h"
#include "testkit/impressaodesviada.h"

#include "common/banco.h"
#include "common/impressao/compressaopdf.h"
#include "common/impressao/dadosrelatorio.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/modelo.h"
#include "common/impressao/modelosinstalados.h"
#include "common/impressao/pdfempartes.h"
#include "common/impressao/porta.h"
#include "common/impressao/renderizador.h"
#include "common/impressao/saidaimpressao.h"
#include "common/impressao/textomodelo.h"
#include "common/impressao/vistapaginas.h"
#include "common/impressao/visualizaimpressao.h"
#include "common/money.h"
#include "common/textospadrao.h"
#include "products/listagrade.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavra;
using namespace tavra::teste;

// Registered so that QTest::addColumn and QFETCH can carry these types as data-table columns: the
// _data slots below pass whole filters, report requests and message answers per row.
Q_DECLARE_METATYPE(tavra::Filtro)
Q_DECLARE_METATYPE(tavra::Relatorio)
Q_DECLARE_METATYPE(tavra::Mensagem::Resposta)

namespace {

// Row i of criaVendas takes Grupos.at(i % 3). So rows 0, 3, 6 … are Calçados, rows 1, 4, 7 … are
// acessórios and rows 2, 5, 8 … are Bermudas. The mixed case and the accents are what the sorting
// and filtering checks depend on.
const QStringList Grupos{QStringLiteral("Calçados"), QStringLiteral("acessórios"), QStringLiteral("Bermudas")};

// A table of sales lines: 300 rows in three groups, amounts in ten-thousandths.
void criaVendas(int linhas = 300)
{
    // The column order matters to planilhaLidaDeVolta: a template without a column list exports
    // GRUPO, NOME, VALOR, QTD, DATA in this order, so DATA lands in column E.
    QVERIFY(Banco::exec(
        QStringLiteral("CREATE TABLE TESTEVENDAS (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD REAL, DATA TEXT)")));
    // All inserts run inside one Transacao, which is confirmed only after the loop has finished.
    Transacao t;
    for (int i = 0; i < linhas; ++i) {
        // Row i gets these values. The name is Produto plus i padded to three digits. The amount
        // is 125·(i+1) centavos through Money::toDb, so row 0 stores 125 centavos, which reads
        // back raw as 12500. The quantity is i % 4 + 1, from 1 to 4. The date is 2024-01-01 plus i
        // days, so row 299 is 2024-10-26.
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES (?, ?, ?, ?, ?)"),
                            {Grupos.at(i % 3), QStringLiteral("Produto %1").arg(i, 3, 10, QLatin1Char('0')),
                             Money::fromCentavos(125 * (i + 1)).toDb(), double(i % 4 + 1),
                             QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate)}));
    }
    QVERIFY(t.confirma());
    // The store's name and phone fill the header line "Loja Modelo - Tel: (11) 5555-1234" that
    // listaComGruposETotais looks for.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?, A2 = ?"),
                        {QStringLiteral("Loja Modelo"), QStringLiteral("(11) 5555-1234")}));
}

// Expected total of one group, built the way criaVendas fills it: every third row starting at g.
// Example: for g = 0 and 300 rows the factors i + 1 are 1, 4, … 298, which is 100 terms averaging
// 149.5, so 14950 × 125 = 1 868 750 centavos, or R$ 18.687,50. Groups 1 and 2 give 18.812,50 and
// 18.937,50, and the three together give 56.437,50.
Money somaGrupo(int g, int linhas = 300)
{
    Money m;
    for (int i = g; i < linhas; i += 3)
        m += Money::fromCentavos(125 * (i + 1));
    return m;
}

// The request behind most tests: the test template lista.json over TESTEVENDAS, the given filter,
// no value for the optional fourth member, and the parameter titulo that the report header prints.
// Clearing parametros leaves that marker with neither a field nor a parameter, which
// entradaInvalidaNaoImprime expects to make the print fail.
Relatorio lista(const Filtro& f = {})
{
    return {modeloTeste(QStringLiteral("lista.json")),
            QStringLiteral("TESTEVENDAS"),
            f,
            std::nullopt,
            {{QStringLiteral("titulo"), QStringLiteral("Vendas por grupo")}}};
}

// Whether a page's picture has anything printed on it.
bool temTinta(const QImage& imagem)
{
    // A null picture, such as a page never painted, counts as blank.
    if (imagem.isNull())
        return false;
    // Converting to 8-bit gray gives one byte per pixel whatever the source format, so one
    // threshold serves every picture. Any pixel darker than 128 counts as ink, and the scan stops
    // at the first one it finds.
    const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < cinza.height(); ++y) {
        const uchar* linha = cinza.constScanLine(y);
        for (int x = 0; x < cinza.width(); ++x)
            if (linha[x] < 128)
                return true;
    }
    return false;
}

// Whether every entry of a PDF's cross-reference table points at the object it names, every
// reference names an object of the file and no two subset fonts share a tag: a reader that finds
// otherwise rebuilds the table on its own, or shows one part's letters with another part's font.
QString estruturaPdf(const QByteArray& d)
{
    // A PDF ends with startxref, the byte offset of its cross-reference table, followed by %%EOF.
    // Only the last 64 bytes are searched, so anything but whitespace after %%EOF fails here.
    const auto fim =
        QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$")).match(QString::fromLatin1(d.right(64)));
    if (!fim.hasMatch())
        return QStringLiteral("sem startxref no fim");
    const qsizetype xref = fim.captured(1).toLongLong();
    const QList<QByteArray> linhas = d.mid(xref).split('\n');
    if (linhas.size() < 3 || linhas.at(0) != "xref" || !linhas.at(1).startsWith("0 "))
        return QStringLiteral("tabela de referências fora do lugar");
    const int total = linhas.at(1).mid(2).toInt();
    QSet<int> objetos;
    // Entries are the standard 20-byte lines: a 10-digit offset, a space, a 5-digit generation, a
    // space and a flag at index 17, which is 'n' for an object in use. Entry 0, the head of the
    // free list, is skipped. Example: for id 3 with offset 0000001234, the bytes at 1234 must
    // begin with "3 0 obj".
    for (int id = 1; id < total; ++id) {
        const QByteArray e = linhas.value(2 + id);
        if (e.size() < 18 || e.at(17) != 'n')
            return QStringLiteral("objeto %1 ausente").arg(id);
        if (!d.mid(e.left(10).toLongLong()).startsWith(QByteArray::number(id) + " 0 obj"))
            return QStringLiteral("objeto %1 fora do lugar").arg(id);
        objetos.insert(id);
    }
    // Latin-1 maps each byte to one character, so binary streams cannot break the regular
    // expressions that follow.
    const QString texto = QString::fromLatin1(d);
    // Every indirect reference "N 0 R", bounded by whitespace, a bracket, a slash or '>', must
    // name an object listed in the table.
    auto refs = QRegularExpression(QStringLiteral("[\\s\\[](\\d+) 0 R[\\s/>\\]]")).globalMatch(texto);
    while (refs.hasNext()) {
        const int id = refs.next().captured(1).toInt();
        if (!objetos.contains(id))
            return QStringLiteral("referência a um objeto que não há: %1").arg(id);
    }
    QSet<QString> etiquetas;
    // Subset fonts carry a six-capital-letter tag before '+'. Parts written apart could each pick
    // the same tag, so each tag may appear only once in the joined file.
    auto fontes = QRegularExpression(QStringLiteral("/FontName /([A-Z]{6})\\+")).globalMatch(texto);
    while (fontes.hasNext()) {
        const QString t = fontes.next().captured(1);
        if (etiquetas.contains(t))
            return QStringLiteral("duas fontes com a etiqueta %1").arg(t);
        etiquetas.insert(t);
    }
    // An empty string means that all three checks passed; the tests compare the result with
    // QString().
    return QString();
}

// What Ghostscript says reading every page of a PDF: nothing, for a sound file.
QString ghostscript(const QString& arquivo)
{
    // Errors and normal output share one merged channel, so whatever gs prints comes back as a
    // single text. The nullpage device interprets every page without drawing, -dSAFER limits file
    // access, and -dBATCH with -dNOPAUSE let gs exit on its own.
    QProcess gs;
    gs.setProcessChannelMode(QProcess::MergedChannels);
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=nullpage"), arquivo});
    // The wait is two minutes at most; a run still going after that is reported rather than read.
    if (!gs.waitForFinished(120000))
        return QStringLiteral("gs não terminou");
    const QString saida = QString::fromUtf8(gs.readAll()).trimmed();
    // A crash or a nonzero exit status gets a prefix, so it can never be mistaken for the empty
    // answer of a silent run.
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0)
        return QStringLiteral("gs falhou: ") + saida;
    return saida;
}

// Two different fonts of a PDF under one name (pdffonts lists each font object with its name): a reader
// that goes by the name may draw one part's text with another part's letters.
QString fontesDeMesmoNome(const QString& arquivo)
{
    // pdffonts prints two header lines, then one line per font object. The last two fields of each
    // line are the object number and the generation, such as "12 0".
    const QList<QByteArray> linhas = executa(QStringLiteral("pdffonts"), {arquivo}).split('\n');
    QHash<QByteArray, QByteArray> objetoDe;
    int fontes = 0;
    for (const QByteArray& linha : linhas.mid(2)) {
        const QList<QByteArray> campos = linha.simplified().split(' ');
        // Blank lines, such as the empty one after the final newline, are skipped and not counted
        // as fonts.
        if (campos.size() < 3)
            continue;
        ++fontes;
        const QByteArray objeto = campos.at(campos.size() - 2) + ' ' + campos.last();
        // The first field is the font's name. The same name on a second, different object is
        // reported with both objects; the same object listed twice is not a clash.
        const QByteArray antes = objetoDe.value(campos.first());
        if (!antes.isEmpty() && antes != objeto)
            return QStringLiteral("%1 nos objetos %2 e %3")
                .arg(QString::fromLatin1(campos.first()), QString::fromLatin1(antes), QString::fromLatin1(objeto));
        objetoDe.insert(campos.first(), objeto);
    }
    // A file with no font lines at all is reported, so a check cannot pass on a listing that came
    // out empty.
    return fontes > 0 ? QString() : QStringLiteral("nenhuma fonte");
}

// The pages of a PDF as pictures, at a low resolution, and what the reader said on its way.
QList<QImage> figurasPdf(const QString& arquivo, const QString& pasta, QString* avisos)
{
    // pdftoppm writes one PNG per page as <prefix>-<page>.png at 30 dpi. The pictures are read in
    // name order, and each file is removed after it is read, so the next call in the same folder
    // finds only its own pages. On a timeout the list is empty and *avisos keeps its previous
    // value.
    QProcess p;
    const QString prefixo = pasta + QStringLiteral("/fig");
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), arquivo, prefixo});
    if (!p.waitForFinished(120000))
        return {};
    *avisos = QString::fromUtf8(p.readAllStandardError()).trimmed();
    QList<QImage> figuras;
    QDir dir(pasta);
    for (const QString& nome : dir.entryList({QStringLiteral("fig-*.png")}, QDir::Files, QDir::Name)) {
        figuras.append(QImage(dir.filePath(nome)));
        dir.remove(nome);
    }
    return figuras;
}

// A template read and its records read and sorted, as a print does before it lays the pages out.
bool prepara(const Relatorio& r, std::optional<Modelo>& m, DadosRelatorio& dados)
{
    // The steps run in order and stop at the first failure. First the template is read. Then the
    // table is read, filtered and sorted by the template's ordem. Finally the template binds its
    // markers to the data's column indices and the request's parameters. m stays set even when a
    // later step fails, and the error text goes to the log.
    QString erro;
    m = Modelo::leArquivo(r.modelo, &erro);
    const bool ok = m && dados.le(r.tabela, r.filtro, m->ordem, &erro) && m->liga(dados.indices(), r.parametros, &erro);
    if (!ok)
        qWarning().noquote() << erro;
    return ok;
}

// Counts the matches of a regular expression. For example, "Produto \d{3}" matches once per
// printed detail line.
int ocorrencias(const QString& texto, const QString& padrao)
{
    return int(texto.count(QRegularExpression(padrao)));
}

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs each X_data slot with X
// by name, so a _data slot may stand apart from its test.
class TesteRelatorio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // While a print is written Qt's PDF writer compresses its pages at zlib's quickest level, and only then:
    // the same pages come out larger inside CompressaoRapida, and as before outside it.
    void compressaoRapidaSoDuranteImpressao()
    {
        QTemporaryDir dir;
        // Each call writes the same three pages of 60 lines to a new file and returns its size.
        // The inner braces destroy the painter and then the writer, which finishes the file before
        // its size is read.
        auto escreve = [&dir](const QString& nome) {
            const QString arquivo = dir.filePath(nome);
            {
                QPdfWriter pdf(arquivo);
                QPainter p(&pdf);
                for (int pagina = 0; pagina < 3; ++pagina) {
                    if (pagina > 0)
                        pdf.newPage();
                    for (int i = 0; i < 60; ++i)
                        p.drawText(200, 200 + i * 150,
                                   QStringLiteral("Linha %1 de uma lista comprida 12/03/2024 R$ 1.234,56").arg(i));
                }
            }
            return QFileInfo(arquivo).size();
        };
        // Three sizes are taken: before, inside and after a CompressaoRapida. Quicker compression
        // makes a larger file, so rapida > normal shows that it took effect. depois == normal
        // shows that the earlier level is back once the object is gone.
        const qint64 normal = escreve(QStringLiteral("normal.pdf"));
        qint64 rapida = 0;
        {
            const CompressaoRapida compressao;
            rapida = escreve(QStringLiteral("rapida.pdf"));
        }
        const qint64 depois = escreve(QStringLiteral("depois.pdf"));
        QVERIFY2(rapida > normal, qPrintable(QStringLiteral("%1 / %2").arg(rapida).arg(normal)));
        QCOMPARE(depois, normal);
    }
    void listaComGruposETotais();
    void filtroNaoSobreviveAoProximo();
    void filtrosDeValorEData_data();
    void filtrosDeValorEData();
    void entradaInvalidaNaoImprime_data();
    void entradaInvalidaNaoImprime();
    void planilhaLidaDeVolta();
    void etiquetasComCodigoDeBarras();
    void dialogoEscolheArquivo_data();
    void dialogoEscolheArquivo();
    void papelDoModelo();
    void impressoraDeCadaTipo();
    void dialogoPropoeONomeDoDocumento();
    void impressaoRecusada();
    void formatos_data();
    void formatos();
    void listaDaGrade();
    void modelosInstaladosEAjustaveis();
    void visualizarEImpressoraDesviadasParaPdf();
    void visualizarAbreAPrevia();
    void previaMostraOFoco();
    void previaMostraPaginasAoChegarEImprimeTodas();
    void paginaSozinhaIgualAoRelatorioInteiro_data();
    void paginaSozinhaIgualAoRelatorioInteiro();
    void grupoEmPaginaPropria();
    void ordemComoOBanco_data();
    void padroesDoModelo_data();
    void padroesDoModelo();
    void padraoInvalido_data();
    void padraoInvalido();
    void modeloDanificadoDizQualRestaurar_data();
    void modeloDanificadoDizQualRestaurar();
    void ordemComoOBanco();
    void perguntaVisualizar_data();
    void perguntaVisualizar();
    void textoLongoNaoInvadeColunaVizinha();
    void paginaEmOutroZoomComoDeNovo();
    void pdfEmPartesIgualAoInteiro_data();
    void pdfEmPartesIgualAoInteiro();
    void pdfSemJuncaoGravadoInteiro();
    void juntaPdfsRecusaOQueNaoLe_data();
    void juntaPdfsRecusaOQueNaoLe();
    void soAsColunasDoModeloSaoLidas();
};

void TesteRelatorio::listaComGruposETotais()
{
    // With the default 300 rows each group has 100 records, so the sums from somaGrupo apply as
    // they are.
    Ambiente amb;
    criaVendas();
    const QString pdf = amb.pasta() + QStringLiteral("/lista.pdf");
    QVERIFY(ImprimeRelatorio(lista(), Destino::Pdf, pdf));
    const QString texto = textoPdf(pdf);

    QVERIFY(texto.contains(QStringLiteral("Vendas por grupo")));
    QVERIFY(texto.contains(QStringLiteral("Loja Modelo - Tel: (11) 5555-1234")));
    QVERIFY(texto.contains(QStringLiteral("Data: 15/03/2024")));
    // Groups in the store's order (accents and case do not push "acessórios" to the end).
    const qsizetype a = texto.indexOf(QStringLiteral("Grupo: ACESSÓRIOS"));
    // Group headers print the group upper-cased, while the subtotals use the stored spelling. A
    // plain byte comparison would put the lower-case "acessórios" after both capitalised names.
    const qsizetype b = texto.indexOf(QStringLiteral("Grupo: BERMUDAS"));
    const qsizetype c = texto.indexOf(QStringLiteral("Grupo: CALÇADOS"));
    QVERIFY(a >= 0 && a < b && b < c);
    // Exactly three group headers: each group's 100 rows come together, so no group starts twice.
    QCOMPARE(ocorrencias(texto, QStringLiteral("Grupo: ")), 3);
    QCOMPARE(ocorrencias(texto, QStringLiteral("Produto \\d{3}")), 300);
    // Each subtotal over its own group only; pieces summed as whole numbers.
    QVERIFY(texto.contains(
        QStringLiteral("Subtotal acessórios: 100 itens, 250 pecas, R$ %1").arg(somaGrupo(1).toString())));
    // The pieces of a group repeat 1, 4, 3, 2 (Calçados) or 2, 1, 4, 3 (acessórios) every four
    // rows. That is 10 per four rows, so 100 rows give 250.
    QVERIFY(
        texto.contains(QStringLiteral("Subtotal Calçados: 100 itens, 250 pecas, R$ %1").arg(somaGrupo(0).toString())));
    const Money total = somaGrupo(0) + somaGrupo(1) + somaGrupo(2);
    QCOMPARE(total.toString(), QStringLiteral("56.437,50"));
    QVERIFY(texto.contains(QStringLiteral("Total geral: 300 itens, R$ 56.437,50 {fim}")));
    // A row shows its formatted fields: date dd/mm/yyyy, amount "###,##0.00".
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Produto 299\\s+26/10/2024\\s+4\\s+375,00"))));

    // 300 lines fill at least six pages. The page counter must show the final count on page 1
    // already, appear once per page, and reach that count on the last page.
    const int paginas = paginasPdf(pdf);
    QVERIFY2(paginas >= 6, qPrintable(QString::number(paginas)));
    QVERIFY(texto.contains(QStringLiteral("Página 1 de %1").arg(paginas)));
    QVERIFY(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
    QCOMPARE(ocorrencias(texto, QStringLiteral("Página \\d+ de ")), paginas);
    // The report header only on the first page; the page header on every page.
    QCOMPARE(ocorrencias(texto, QStringLiteral("Vendas por grupo")), 1);
    QCOMPARE(ocorrencias(texto, QStringLiteral("Data: 15/03/2024")), paginas);
}

void TesteRelatorio::filtroNaoSobreviveAoProximo()
{
    // Two prints in one Ambiente. The second, with an empty filter, must list all 300 rows again,
    // so the first print's filter does not carry into the next print.
    Ambiente amb;
    criaVendas();
    const QString filtrado = amb.pasta() + QStringLiteral("/filtrado.pdf");
    // Typed the way the store writes it; the comparison ignores case as the store's lists do.
    QVERIFY(ImprimeRelatorio(lista(Filtro().igual(QStringLiteral("GRUPO"), QStringLiteral("BERMUDAS"))), Destino::Pdf,
                             filtrado));
    const QString t1 = textoPdf(filtrado);
    QCOMPARE(ocorrencias(t1, QStringLiteral("Produto \\d{3}")), 100);
    QCOMPARE(ocorrencias(t1, QStringLiteral("Grupo: ")), 1);
    // The grand total covers only the filtered rows: Bermudas is group 2, which sums to R$
    // 18.937,50.
    QVERIFY(t1.contains(QStringLiteral("Total geral: 100 itens, R$ %1").arg(somaGrupo(2).toString())));

    const QString todos = amb.pasta() + QStringLiteral("/todos.pdf");
    QVERIFY(ImprimeRelatorio(lista(), Destino::Pdf, todos));
    const QString t2 = textoPdf(todos);
    QCOMPARE(ocorrencias(t2, QStringLiteral("Produto \\d{3}")), 300);
    QVERIFY(t2.contains(QStringLiteral("Total geral: 300 itens, R$ 56.437,50")));
}

void TesteRelatorio::filtrosDeValorEData_data()
{
    QTest::addColumn<Filtro>("filtro");
    QTest::addColumn<int>("linhas");
    // Dates run from 2024-01-01, one per row, so January holds 31 rows. 2024 is a leap year, so
    // February 1 to 29 holds 29 rows, and the lower-case field name data is accepted too.
    QTest::newRow("período com QDate") << Filtro().entre(QStringLiteral("DATA"), QDate(2024, 1, 1), QDate(2024, 1, 31))
                                       << 31;
    QTest::newRow("período com texto ISO")
        << Filtro().entre(QStringLiteral("data"), QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29")) << 29;
    // Day 274 is 2024-10-01 and the last of the 300 rows is day 299, which gives 26 rows from
    // October onward. Up to January 10 covers rows 0 to 9.
    QTest::newRow("a partir de") << Filtro().aPartirDe(QStringLiteral("DATA"), QDate(2024, 10, 1)) << 26;
    QTest::newRow("até") << Filtro().ate(QStringLiteral("DATA"), QDate(2024, 1, 10)) << 10;
    // Both conditions must hold: the rows from 0 to 9 in Calçados are 0, 3, 6 and 9.
    QTest::newRow("duas condições") << Filtro()
                                           .igual(QStringLiteral("GRUPO"), QStringLiteral("Calçados"))
                                           .ate(QStringLiteral("DATA"), QDate(2024, 1, 10))
                                    << 4;
    // Case is ignored when comparing (filtroNaoSobreviveAoProximo filters with "BERMUDAS"), but
    // the accent is not, so "Calcados" matches nothing.
    QTest::newRow("acento conta") << Filtro().igual(QStringLiteral("GRUPO"), QStringLiteral("Calcados")) << 0;
    // The quotes stay part of the compared value and do not widen the query, so no name matches.
    QTest::newRow("aspas não escapam do valor")
        << Filtro().igual(QStringLiteral("NOME"), QStringLiteral("x' OR '1'='1")) << 0;
    // A Money value is compared at the stored scale: 250 centavos matches only row 1, since 125 ×
    // 2 = 250.
    QTest::newRow("valor em dinheiro") << Filtro().igual(QStringLiteral("VALOR"),
                                                         QVariant::fromValue(Money::fromCentavos(250)))
                                       << 1;
}

void TesteRelatorio::filtrosDeValorEData()
{
    QFETCH(Filtro, filtro);
    QFETCH(int, linhas);
    Ambiente amb;
    criaVendas();
    const QString pdf = amb.pasta() + QStringLiteral("/f.pdf");
    QVERIFY(ImprimeRelatorio(lista(filtro), Destino::Pdf, pdf));
    QCOMPARE(ocorrencias(textoPdf(pdf), QStringLiteral("Produto \\d{3}")), linhas);
    // Filtering only reads the table: it still holds 300 rows afterwards.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM TESTEVENDAS")).toInt(), 300);
}

void TesteRelatorio::entradaInvalidaNaoImprime_data()
{
    QTest::addColumn<Relatorio>("relatorio");
    // Each row starts from a valid request and breaks exactly one thing. r.filtro.igual adds its
    // condition to the copy in place.
    const Relatorio base = lista();
    Relatorio r = base;
    // A field name carrying SQL is not a column of the table, so the print must fail.
    r.filtro.igual(QStringLiteral("NOME = NOME OR 1"), 1);
    QTest::newRow("campo do filtro que não existe") << r;
    r = base;
    // A table name with a second statement appended; the final check on EMPE shows that this
    // statement never ran.
    r.tabela = QStringLiteral("TESTEVENDAS; DROP TABLE EMPE");
    QTest::newRow("tabela que não existe") << r;
    r = base;
    r.modelo = QStringLiteral("NAOEXISTE");
    QTest::newRow("modelo que não existe") << r;
    r = base;
    // A relative path that climbs out of the templates folder must be refused, just like a missing
    // template.
    r.modelo = QStringLiteral("../tavra");
    QTest::newRow("caminho fora dos modelos") << r;
    r = base;
    r.parametros.clear();
    QTest::newRow("marcador sem campo nem parâmetro") << r;
}

void TesteRelatorio::entradaInvalidaNaoImprime()
{
    QFETCH(Relatorio, relatorio);
    Ambiente amb;
    criaVendas(10);
    const QString pdf = amb.pasta() + QStringLiteral("/x.pdf");
    // ignoreMessage also fails the test if no warning containing "impressão:" is logged, so each
    // refusal must log its reason.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
    QVERIFY(!ImprimeRelatorio(relatorio, Destino::Pdf, pdf));
    // A refused print leaves no output file, and EMPE still holds its single row.
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM EMPE")).toInt(), 1);
}

void TesteRelatorio::planilhaLidaDeVolta()
{
    Ambiente amb;
    criaVendas();
    const QString xlsx = amb.pasta() + QStringLiteral("/vendas.xlsx");
    // Only acessórios is exported: rows 1, 4, … 298, which is 100 records under one header row.
    // The data fills rows 2 to 101 and nothing reaches row 102.
    QVERIFY(ImprimeRelatorio(lista(Filtro().igual(QStringLiteral("GRUPO"), QStringLiteral("acessórios"))),
                             Destino::Planilha, xlsx));
    const auto c = celulasXlsx(xlsx);
    QCOMPARE(c.value(QStringLiteral("A1")), QStringLiteral("GRUPO"));
    QCOMPARE(c.value(QStringLiteral("C1")), QStringLiteral("Valor"));
    QCOMPARE(c.value(QStringLiteral("D1")), QStringLiteral("DATA"));
    QCOMPARE(c.value(QStringLiteral("A2")), QStringLiteral("acessórios"));
    QCOMPARE(c.value(QStringLiteral("B2")), QStringLiteral("Produto 001"));
    QCOMPARE(c.value(QStringLiteral("C2")).toDouble(), 2.5); // an amount, not ten-thousandths
    // A date cell holds the spreadsheet's day number (days from 30/12/1899).
    QCOMPARE(c.value(QStringLiteral("D2")).toInt(), int(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 2))));
    // The quantity of row 1 is 1 % 4 + 1 = 2.
    QCOMPARE(c.value(QStringLiteral("E2")).toDouble(), 2.0);
    QCOMPARE(c.value(QStringLiteral("B101")), QStringLiteral("Produto 298"));
    QVERIFY(!c.contains(QStringLiteral("A102")));

    // A template without a column list exports every column of the table.
    QFile modelo(amb.pasta() + QStringLiteral("/simples.json"));
    // A minimal template: sorted by NOME, with an empty detail band and no column list.
    QVERIFY(modelo.open(QIODevice::WriteOnly));
    modelo.write(R"({"ordem": ["NOME"], "detalhe": {"altura": 5, "itens": []}})");
    modelo.close();
    QVERIFY(ImprimeRelatorio({modelo.fileName(), QStringLiteral("TESTEVENDAS"), {}, std::nullopt, {}},
                             Destino::Planilha, xlsx));
    const auto s = celulasXlsx(xlsx);
    // Without a column list the columns follow the table, so DATA is in column E. C2 is the raw
    // stored amount of Produto 000: 125 centavos stored as 12500. All 300 rows plus the header
    // reach row 301.
    QCOMPARE(s.value(QStringLiteral("E1")), QStringLiteral("DATA"));
    QCOMPARE(s.value(QStringLiteral("C2")).toLongLong(), 12500LL);
    QVERIFY(s.contains(QStringLiteral("A301")));
}

void TesteRelatorio::etiquetasComCodigoDeBarras()
{
    Ambiente amb;
    // CODIGO is stored between asterisks, while esperados holds the bare code. For example, i = 1
    // joins 1007 and 03 into 100703.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE TESTEBARRA (CONTA INTEGER, CODIGO TEXT, NOME TEXT, VALOR TEXT)")));
    QStringList esperados;
    for (int i = 1; i <= 8; ++i) {
        const QString codigo =
            QStringLiteral("%1%2").arg(1000 + i * 7, 4, 10, QLatin1Char('0')).arg(i * 3, 2, 10, QLatin1Char('0'));
        esperados << codigo;
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO TESTEBARRA VALUES (?, ?, ?, ?)"),
                            {i, QLatin1Char('*') + codigo + QLatin1Char('*'), QStringLiteral("Camiseta lisa %1").arg(i),
                             QStringLiteral("39,90")}));
    }
    // Sorted before being compared with the codes that codigosNoPdf reads back from the page.
    esperados.sort();
    const QString pdf = amb.pasta() + QStringLiteral("/etiquetas.pdf");
    Relatorio r{modeloTeste(QStringLiteral("etiquetas.json")), QStringLiteral("TESTEBARRA"), {}, QPointF(-4, -4), {}};
    QVERIFY(ImprimeRelatorio(r, Destino::Pdf, pdf));
    QCOMPARE(paginasPdf(pdf), 1);
    // All eight labels fit on a single page.
    QCOMPARE(codigosNoPdf(pdf, amb.pasta()), esperados);
    // Three labels side by side: the names of labels 1, 2 and 3 share one printed line.
    QVERIFY(textoPdf(pdf).contains(
        QRegularExpression(QStringLiteral("Camiseta lisa 1\\s+Camiseta lisa 2\\s+Camiseta lisa 3\\n"))));
}

void TesteRelatorio::formatos_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("esperado");
    // Money values are in ten-thousandths. 12345678 is 1234.5678, which rounds to 1.234,57; -5000
    // is -0,50; and a null amount prints as 0,00.
    QTest::newRow("dinheiro") << QVariant(qint64(12345678)) << "dinheiro"
                              << "1.234,57";
    QTest::newRow("dinheiro nulo") << QVariant() << "dinheiro"
                                   << "0,00";
    QTest::newRow("dinheiro negativo") << QVariant(qint64(-5000)) << "dinheiro"
                                       << "-0,50";
    QTest::newRow("data ISO") << QVariant(QStringLiteral("2024-03-05")) << "data"
                              << "05/03/2024";
    QTest::newRow("data vazia") << QVariant(QString()) << "data"
                                << "";
    // inteiro rounds 3.6 up to 4 instead of cutting it off. With no format, a real prints with a
    // decimal comma and no padding, and null prints nothing.
    QTest::newRow("inteiro") << QVariant(3.6) << "inteiro"
                             << "4";
    QTest::newRow("numero") << QVariant(1234.5) << "numero"
                            << "1.234,50";
    QTest::newRow("maiusculas") << QVariant(QStringLiteral("joão")) << "maiusculas"
                                << "JOÃO";
    QTest::newRow("real sem formato") << QVariant(2.5) << ""
                                      << "2,5";
    QTest::newRow("nulo sem formato") << QVariant() << ""
                                      << "";
}

void TesteRelatorio::formatos()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, formato);
    QFETCH(QString, esperado);
    QCOMPARE(TextoModelo::formata(valor, formato), esperado);
}

void TesteRelatorio::listaDaGrade()
{
    Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?"), {QStringLiteral("Loja Modelo")}));
    // A3 is set empty, so the list skips position 03 and shows 01, 02, 05 and 50: four sizes.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRADE SET A1 = 'P', A2 = 'M', A3 = '', A5 = 'GG', A50 = 'Único'")));
    const QString pdf = amb.pasta() + QStringLiteral("/grade.pdf");
    QVERIFY(imprimeListaGrade(Destino::Pdf, pdf));
    const QString texto = textoPdf(pdf);
    QVERIFY(texto.contains(QStringLiteral("GRADE DE TAMANHOS")));
    QVERIFY(texto.contains(QStringLiteral("Loja Modelo")));
    QVERIFY(texto.contains(QStringLiteral("Emitido em 15/03/2024")));
    QVERIFY(texto.contains(
        QRegularExpression(QStringLiteral("01\\s+P\\n\\s*02\\s+M\\n\\s*05\\s+GG\\n\\s*50\\s+Único\\n"))));
    QVERIFY(texto.contains(QStringLiteral("4 tamanho(s) na grade")));
    QVERIFY(texto.contains(QStringLiteral("Página 1 de 1")));

    const QString xlsx = amb.pasta() + QStringLiteral("/grade.xlsx");
    // In the spreadsheet the positions stay text, keeping their leading zero ("05"). A header row
    // comes first, so the last size, 50 Único, sits in row 5.
    QVERIFY(imprimeListaGrade(Destino::Planilha, xlsx));
    const auto c = celulasXlsx(xlsx);
    QCOMPARE(c.value(QStringLiteral("A1")), QStringLiteral("Posição"));
    QCOMPARE(c.value(QStringLiteral("B1")), QStringLiteral("Tamanho"));
    QCOMPARE(c.value(QStringLiteral("A4")), QStringLiteral("05"));
    QCOMPARE(c.value(QStringLiteral("B4")), QStringLiteral("GG"));
    QCOMPARE(c.value(QStringLiteral("B5")), QStringLiteral("Único"));
    QVERIFY(!c.contains(QStringLiteral("A6")));

    // A grid emptied since prints an empty list, not the last one.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRADE SET A1 = '', A2 = '', A5 = '', A50 = ''")));
    QVERIFY(imprimeListaGrade(Destino::Pdf, pdf));
    QVERIFY(textoPdf(pdf).contains(QStringLiteral("0 tamanho(s) na grade")));
}

void TesteRelatorio::modelosInstaladosEAjustaveis()
{
    Ambiente amb;
    // caminhoModelo finds "grade" as GRADE.json, although the case differs.
    QVERIFY(ModelosInstalados::instalaModelos());
    const QString grade = ModelosInstalados::pastaModelos() + QStringLiteral("/GRADE.json");
    QVERIFY(QFile::exists(grade));
    QCOMPARE(ModelosInstalados::caminhoModelo(QStringLiteral("grade")), grade);

    // A store's adjustment is kept and is what prints.
    QFile f(grade);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The file is rewritten in place: resize(0) drops the old content before the edited JSON is
    // written back.
    QByteArray json = f.readAll().replace("GRADE DE TAMANHOS", "TAMANHOS DA LOJA");
    f.resize(0);
    f.write(json);
    f.close();
    // Installing again must keep the store's edited file rather than overwrite it.
    QVERIFY(ModelosInstalados::instalaModelos());
    const QString pdf = amb.pasta() + QStringLiteral("/g.pdf");
    QVERIFY(imprimeListaGrade(Destino::Pdf, pdf));
    QVERIFY(textoPdf(pdf).contains(QStringLiteral("TAMANHOS DA LOJA")));

    // A template removed from the data folder comes back with the next print.
    QVERIFY(QFile::remove(grade));
    QVERIFY(imprimeListaGrade(Destino::Pdf, pdf));
    QVERIFY(QFile::exists(grade));
    QVERIFY(textoPdf(pdf).contains(QStringLiteral("GRADE DE TAMANHOS")));
}

void TesteRelatorio::visualizarEImpressoraDesviadasParaPdf()
{
    Ambiente amb;
    // Here the preview and the printer are both diverted. Each print becomes its own PDF in
    // pastaSaidas, so the two calls give two different files.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRADE SET A1 = 'PP'")));
    QVERIFY(imprimeListaGrade(Destino::Visualizar));
    QVERIFY(imprimeListaGrade(Destino::Impressora));
    const QStringList saidas = ImpressaoDesviada::saidas();
    QCOMPARE(saidas.size(), 2);
    for (const QString& s : saidas) {
        QVERIFY(s.startsWith(amb.pastaSaidas()));
        QVERIFY(s.endsWith(QStringLiteral(".pdf")));
        QVERIFY(textoPdf(s).contains(QRegularExpression(QStringLiteral("01\\s+PP"))));
    }
    QVERIFY(saidas.at(0) != saidas.at(1));
}

void TesteRelatorio::visualizarAbreAPrevia()
{
    Ambiente amb;
    criaVendas(60);
    // Undoes the diversion so that Destino::Visualizar opens the real preview dialog.
    ImpressaoDesviada::restaura();
    bool previa = false;
    QString titulo;
    QSize tamanho;
    QSize esperado;
    // The zero-delay timer fires once the modal preview runs its own event loop inside
    // ImprimeRelatorio. It records what it finds and closes the dialog with Escape, which prints
    // nothing.
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<VisualizaImpressao*>(QApplication::activeModalWidget());
        previa = dialogo != nullptr;
        if (dialogo) {
            titulo = dialogo->windowTitle();
            // The preview takes the whole screen, so the page can be read at once.
            const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
            tamanho = dialogo->size();
            esperado = tela.size();
            QTest::keyClick(dialogo, Qt::Key_Escape);
        }
    });
    QVERIFY(ImprimeRelatorio(lista(), Destino::Visualizar));
    QVERIFY(previa);
    QCOMPARE(titulo, QStringLiteral("Visualizar impressão"));
    // A 10% tolerance is allowed on each side of the available screen area.
    QVERIFY(tamanho.width() >= esperado.width() * 9 / 10 && tamanho.height() >= esperado.height() * 9 / 10);
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());
}

// Each control of the preview the clerk reaches with Tab (the buttons, the zoom, the page counter, the pages
// themselves) shows the focus frame when it has the focus, as every other window does.
void TesteRelatorio::previaMostraOFoco()
{
    Ambiente amb;
    criaVendas(60);
    ImpressaoDesviada::restaura();
    QStringList semMarca;
    int vistos = 0;
    // A failed QVERIFY inside the lambda returns from the lambda only. The scope guard rejects the
    // dialog on every path, so ImprimeRelatorio returns and the failure is reported.
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<VisualizaImpressao*>(QApplication::activeModalWidget());
        QVERIFY(dialogo);
        const auto fecha = qScopeGuard([dialogo] { dialogo->reject(); });
        QVERIFY(QTest::qWaitForWindowExposed(dialogo));
        // Each focusable child gets focus as if reached by Tab, and events are processed before
        // molduraAVista looks at it. The controls without a frame are named in the failure
        // message.
        for (QWidget* c : focaveis(dialogo)) {
            c->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ++vistos;
            if (!molduraAVista(c))
                semMarca << descreve(c);
        }
    });
    QVERIFY(ImprimeRelatorio(lista(), Destino::Visualizar));
    // At least five such controls must exist, so an empty list cannot pass.
    QVERIFY(vistos >= 5);
    QVERIFY2(semMarca.isEmpty(), qPrintable(semMarca.join(QStringLiteral(", "))));
}

void TesteRelatorio::previaMostraPaginasAoChegarEImprimeTodas()
{
    Ambiente amb;
    criaVendas();
    const QString direto = amb.pasta() + QStringLiteral("/direto.pdf");
    // The direct PDF supplies the page count and the text that the preview's print must match.
    QVERIFY(ImprimeRelatorio(lista(), Destino::Pdf, direto));
    const int paginas = paginasPdf(direto);
    QVERIFY(paginas >= 6);
    ImpressaoDesviada::restaura();

    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<VisualizaImpressao*>(QApplication::activeModalWidget());
        QVERIFY(dialogo);
        // A failed check ends this function: the window must close all the same.
        const auto fecha = qScopeGuard([dialogo] { dialogo->reject(); });
        QVERIFY(QTest::qWaitForWindowExposed(dialogo));
        auto* vista = dialogo->vista();
        auto* pagina = dialogo->findChild<QSpinBox*>(QStringLiteral("Pagina"));
        auto* total = dialogo->findChild<QLabel*>(QStringLiteral("Total"));
        QVERIFY(pagina && total);
        // Page 1 of the whole count, and nothing painted beyond what is in view.
        QCOMPARE(pagina->value(), 1);
        QCOMPARE(pagina->maximum(), paginas);
        QCOMPARE(total->text(), QStringLiteral("de %1").arg(paginas));
        // QTRY_VERIFY waits for page 1 to be painted. The total count is known before that, while
        // at most two pages, and never the last, are painted at first.
        QTRY_VERIFY(vista->paginasDesenhadas().contains(1));
        QVERIFY(!vista->paginasDesenhadas().contains(paginas));
        QVERIFY(vista->paginasDesenhadas().size() <= 2);

        // End, PageUp, Home and PageDown move the view to an end or by one page, and the counter
        // follows each move.
        QTest::keyClick(vista, Qt::Key_End);
        QCOMPARE(pagina->value(), paginas);
        QTRY_VERIFY(vista->paginasDesenhadas().contains(paginas));
        QVERIFY(temTinta(vista->imagemPagina(paginas)));
        QTest::keyClick(vista, Qt::Key_PageUp);
        QCOMPARE(pagina->value(), paginas - 1);
        QTest::keyClick(vista, Qt::Key_Home);
        QCOMPARE(pagina->value(), 1);
        QTest::keyClick(vista, Qt::Key_PageDown);
        QCOMPARE(vista->paginaAtual(), 2);
        // A page typed in the counter is shown.
        pagina->setFocus();
        pagina->selectAll();
        QTest::keyClicks(pagina, QString::number(paginas - 2));
        QTest::keyClick(pagina, Qt::Key_Return);
        QCOMPARE(vista->paginaAtual(), paginas - 2);
        QTRY_VERIFY(vista->paginasDesenhadas().contains(paginas - 2));

        // Zoom: a larger view paints the page again, larger; the whole page fits the window.
        auto* zoom = dialogo->findChild<QComboBox*>(QStringLiteral("Zoom"));
        QVERIFY(zoom);
        QCOMPARE(zoom->currentText(), QStringLiteral("Largura da página"));
        const int atual = vista->paginaAtual();
        // Ctrl+Plus raises the scale, and the combo then shows it as a rounded percentage, for
        // example 1.25 as "125%". The current page stays, and the repainted picture is wider.
        const double escala = vista->escala();
        const int largura = vista->imagemPagina(atual).width();
        QTest::keyClick(vista, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(vista->escala() > escala);
        QCOMPARE(zoom->currentText(), QStringLiteral("%1%").arg(qRound(vista->escala() * 100)));
        QCOMPARE(vista->paginaAtual(), atual);
        QTRY_VERIFY(vista->imagemPagina(atual).width() > largura);
        zoom->setFocus();
        // Up moves the combo toward its first entries until the index is 1 or less, in at most 20
        // steps. That entry must be Página inteira, after which the page's height fits inside the
        // viewport.
        for (int i = 0; i < 20 && zoom->currentIndex() > 1; ++i)
            QTest::keyClick(zoom, Qt::Key_Up);
        QCOMPARE(zoom->currentText(), QStringLiteral("Página inteira"));
        QCOMPARE(vista->ajuste(), VistaPaginas::Ajuste::PaginaInteira);
        QCOMPARE(vista->paginaAtual(), atual);
        QTRY_VERIFY(!vista->imagemPagina(atual).isNull() &&
                    vista->imagemPagina(atual).height() <= vista->viewport()->height());

        // Printing sends every page, whatever page is shown; the window closes.
        ImpressaoDesviada::desviaParaPasta(amb.pastaSaidas());
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("Imprimir")), Qt::LeftButton);
        visto = true;
    });
    QVERIFY(ImprimeRelatorio(lista(), Destino::Visualizar));
    QVERIFY(visto);
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QString impresso = ImpressaoDesviada::saidas().at(0);
    QCOMPARE(paginasPdf(impresso), paginas);
    QCOMPARE(textoPdf(impresso), textoPdf(direto));
}

void TesteRelatorio::paginaSozinhaIgualAoRelatorioInteiro_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<int>("linhas");
    // Groups with subtotals running over page breaks, and records three to a row.
    QTest::newRow("lista com grupos") << QStringLiteral("lista.json") << 300;
    // Either template must run over at least two pages, as checked below.
    QTest::newRow("etiquetas em colunas") << QStringLiteral("etiquetas.json") << 40;
}

void TesteRelatorio::paginaSozinhaIgualAoRelatorioInteiro()
{
    QFETCH(QString, modelo);
    QFETCH(int, linhas);
    Ambiente amb;
    criaVendas(linhas);
    // TESTEBARRA mirrors TESTEVENDAS for the label template, with rowid as CONTA and "*rowid*" as
    // the code, for example "*1*".
    QVERIFY(
        Banco::exec(QStringLiteral("CREATE TABLE TESTEBARRA AS SELECT rowid AS CONTA, '*' || rowid || '*' AS CODIGO, "
                                   "NOME, VALOR FROM TESTEVENDAS")));
    // The table follows the template, and the parameters come from lista() so that titulo is bound
    // either way.
    const Relatorio r{modeloTeste(modelo),
                      modelo == QLatin1String("lista.json") ? QStringLiteral("TESTEVENDAS")
                                                            : QStringLiteral("TESTEBARRA"),
                      {},
                      std::nullopt,
                      lista().parametros};
    const QString inteiro = amb.pasta() + QStringLiteral("/inteiro.pdf");
    QVERIFY(ImprimeRelatorio(r, Destino::Pdf, inteiro));
    const int paginas = paginasPdf(inteiro);
    QVERIFY(paginas >= 2);

    std::optional<Modelo> m;
    DadosRelatorio dados;
    QVERIFY(prepara(r, m, dados));
    // The context repeats the store, phone and date that a full print shows, so the header and
    // footer texts match the whole run.
    ContextoTexto base;
    base.loja = QStringLiteral("Loja Modelo");
    base.telefoneLoja = QStringLiteral("(11) 5555-1234");
    base.hoje = QStringLiteral("15/03/2024");
    Renderizador render(*m, dados, base);
    QCOMPARE(render.paginas(), paginas);
    // Each page painted alone, last first, is the same page as in the whole run: its totals, counts,
    // group headers and page number come from the records before it.
    for (int n = paginas; n >= 1; --n) {
        const QString sozinha = amb.pasta() + QStringLiteral("/p%1.pdf").arg(n);
        {
            // Each page goes to its own PDF, set up from the template's page settings. The inner
            // braces finish the file before it is read.
            QPdfWriter pdf(sozinha);
            pdf.setResolution(600);
            Renderizador::preparaPagina(&pdf, *m);
            QPainter p(&pdf);
            render.desenhaPagina(p, n);
        }
        // Page n of the whole run, extracted as text in layout mode, must not be empty and must
        // equal the lone page's text.
        const QByteArray esperado = executa(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n),
                                             QStringLiteral("-l"), QString::number(n), inteiro, QStringLiteral("-")});
        QVERIFY(!esperado.trimmed().isEmpty());
        QCOMPARE(textoPdf(sozinha), QString::fromUtf8(esperado));
    }
}

// The preview paints a page again at another zoom, possibly on the same picture: it comes out as a
// fresh print would paint it at that zoom, not with the text measures of the zoom before.
void TesteRelatorio::paginaEmOutroZoomComoDeNovo()
{
    Ambiente amb;
    criaVendas(120);
    const Relatorio r = lista();
    std::optional<Modelo> m;
    DadosRelatorio dados;
    QVERIFY(prepara(r, m, dados));
    // Dots per metre set the device resolution: 1600 is about 41 dpi and 3200 about 81 dpi. The
    // picture keeps its 900 × 1270 pixels and is cleared to white each time, so only the painter's
    // scale changes.
    auto pinta = [&](Renderizador& render, QImage& img, int pontosPorMetro) {
        img.setDotsPerMeterX(pontosPorMetro);
        img.setDotsPerMeterY(pontosPorMetro);
        img.fill(Qt::white);
        QPainter p(&img);
        render.desenhaPagina(p, 2);
    };
    QImage img(900, 1270, QImage::Format_RGB32);
    Renderizador usado(*m, dados, ContextoTexto{});
    // The used renderer paints page 2 four times, ending at 3200 right after a 1600. The fresh
    // renderer paints it once at 3200, and the two pictures must match pixel for pixel.
    for (int pontos : {1600, 3200, 1600, 3200})
        pinta(usado, img, pontos);
    QImage novo(900, 1270, QImage::Format_RGB32);
    Renderizador fresco(*m, dados, ContextoTexto{});
    pinta(fresco, novo, 3200);
    QCOMPARE(img, novo);
}

void TesteRelatorio::grupoEmPaginaPropria()
{
    Ambiente amb;
    criaVendas(30);
    QFile modelo(amb.pasta() + QStringLiteral("/porgrupo.json"));
    QVERIFY(modelo.open(QIODevice::WriteOnly));
    // Thirty rows make ten per group. novaPagina starts each group on its own page, so there are
    // three pages, and "colunas": 4 puts four records on one row.
    modelo.write(R"({"ordem": ["GRUPO", "NOME"],
        "grupos": [{"campo": "GRUPO", "novaPagina": true,
                    "cabecalho": {"altura": 6, "itens": [{"tipo": "texto", "x": 0, "y": 0, "largura": 100, "altura": 6,
                                                          "texto": "Grupo {GRUPO}"}]}}],
        "detalhe": {"altura": 5, "colunas": 4, "itens": [{"tipo": "texto", "x": 0, "y": 0, "largura": 40, "altura": 5,
                                                         "texto": "{NOME}"}]},
        "rodapePagina": {"altura": 6, "itens": [{"tipo": "texto", "x": 0, "y": 0, "largura": 100, "altura": 6,
                                                 "texto": "Folha {pagina}/{paginas}"}]}})");
    modelo.close();
    const QString pdf = amb.pasta() + QStringLiteral("/g.pdf");
    QVERIFY(
        ImprimeRelatorio({modelo.fileName(), QStringLiteral("TESTEVENDAS"), {}, std::nullopt, {}}, Destino::Pdf, pdf));
    QCOMPARE(paginasPdf(pdf), 3);
    const QString texto = textoPdf(pdf);
    // Folha 3/3 shows that the footer counts three pages as well.
    QVERIFY(texto.contains(QStringLiteral("Folha 3/3")));
    // Four records a row, the row count starting again under each group header.
    QVERIFY(texto.contains(QRegularExpression(
        QStringLiteral("Grupo acessórios\\s*\\n\\s*Produto 001\\s+Produto 004\\s+Produto 007\\s+Produto 010\\s*\\n"))));
    // Acessórios holds rows 1, 4, … 28, which is ten records. In rows of four, the last row is
    // short: Produto 025 and Produto 028.
    QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Produto 025\\s+Produto 028\\s*\\n"))));
}

void TesteRelatorio::ordemComoOBanco_data()
{
    QTest::addColumn<QStringList>("ordem");
    QTest::addColumn<QString>("orderBy");
    // The reference ORDER BY for each column type. TEXT columns and the untyped OUTRO use the PTBR
    // collation, while VALOR INTEGER compares plainly. Lower-case names in ordem must find the
    // columns too.
    QTest::newRow("nome") << QStringList{QStringLiteral("NOME")} << QStringLiteral("NOME COLLATE PTBR");
    QTest::newRow("valor misto") << QStringList{QStringLiteral("VALOR")} << QStringLiteral("VALOR");
    QTest::newRow("nome e valor") << QStringList{QStringLiteral("nome"), QStringLiteral("valor")}
                                  << QStringLiteral("NOME COLLATE PTBR, VALOR");
    QTest::newRow("valor e nome") << QStringList{QStringLiteral("VALOR"), QStringLiteral("NOME")}
                                  << QStringLiteral("VALOR, NOME COLLATE PTBR");
    QTest::newRow("sem tipo") << QStringList{QStringLiteral("OUTRO"), QStringLiteral("NOME")}
                              << QStringLiteral("OUTRO COLLATE PTBR, NOME COLLATE PTBR");
}

void TesteRelatorio::ordemComoOBanco()
{
    QFETCH(QStringList, ordem);
    QFETCH(QString, orderBy);
    Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE TESTEORDEM (ID INTEGER, NOME TEXT, VALOR INTEGER, OUTRO)")));
    // Names that differ in case, accents, folding and spacing; empty and missing values; numbers,
    // texts and a binary value in a number column; repeated rows that must keep their order.
    const QVariantList nomes{QStringLiteral("ábaco"),
                             QStringLiteral("Ana"),
                             QStringLiteral("ana"),
                             QStringLiteral("ANA"),
                             QStringLiteral("Çapa"),
                             QStringLiteral("casa"),
                             QStringLiteral("Casa"),
                             QString(""),
                             QVariant(),
                             QStringLiteral("Zé"),
                             QStringLiteral("ze"),
                             QStringLiteral("zé"),
                             QStringLiteral("straße"),
                             QStringLiteral("STRASSE"),
                             QStringLiteral("strasse"),
                             QStringLiteral("a b"),
                             QStringLiteral("ab"),
                             QStringLiteral("10"),
                             QStringLiteral("2"),
                             QStringLiteral("Ana "),
                             QStringLiteral("Ana-Maria"),
                             QStringLiteral("anamaria"),
                             QStringLiteral("ÁRVORE"),
                             QStringLiteral("árvore"),
                             42,
                             QStringLiteral("Œuvre"),
                             QStringLiteral("oeuvre"),
                             QStringLiteral("ana\u00admaria")}; // a soft hyphen: the same name to the collation
    // A number column also holding negatives, reals, null, empty and other texts, 9007199254740993
    // (2^53 + 1, which no double holds exactly) and a blob.
    const QVariantList valores{5,
                               -3,
                               2.5,
                               QVariant(),
                               QString(""),
                               QStringLiteral("abc"),
                               1e10,
                               qint64(9007199254740993LL),
                               QByteArray("\x00\x01", 2),
                               QStringLiteral("ABC"),
                               5.0,
                               -3};
    const QVariantList outros{QStringLiteral("b"), 7, QVariant(), QStringLiteral("B"), 1.5, QStringLiteral("á")};
    Transacao t;
    // 84 rows are built from 28 names, 12 amounts and 6 others. 11 shares no factor with 28 and 5
    // none with 12, so each name appears three times and each amount seven times, in scattered
    // order.
    for (int i = 0; i < 3 * int(nomes.size()); ++i)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO TESTEORDEM VALUES (?, ?, ?, ?)"),
                            {i, nomes.at((i * 11) % nomes.size()), valores.at((i * 5) % valores.size()),
                             outros.at(i % outros.size())}));
    QVERIFY(t.confirma());

    QList<int> esperado;
    // The expected order comes from the database itself, with rowid as the last key. IDs are
    // inserted in rowid order, so rows that are equal on every key must keep their insert order.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT ID FROM TESTEORDEM ORDER BY %1, rowid").arg(orderBy));
    while (q.next())
        esperado << q.value(0).toInt();
    DadosRelatorio dados;
    QString erro;
    QVERIFY2(dados.le(QStringLiteral("TESTEORDEM"), {}, ordem, &erro), qPrintable(erro));
    QList<int> lido;
    // Column 0 of each row read is the ID, compared with the database's order.
    for (const QVariantList& linha : dados.linhas())
        lido << linha.at(0).toInt();
    QCOMPARE(lido.size(), 3 * int(nomes.size()));
    QCOMPARE(lido, esperado);
}

namespace {

// Every band of a template with what it holds as the renderer reads it.
QStringList descreve(const Modelo& m)
{
    // clang-format off
    QList<QPair<QString, const Banda*>> bandas{{QStringLiteral("cabecalhoPagina"), &m.cabecalhoPagina},
                                               {QStringLiteral("cabecalhoRelatorio"), &m.cabecalhoRelatorio},
                                               {QStringLiteral("detalhe"), &m.detalhe},
                                               {QStringLiteral("rodapeRelatorio"), &m.rodapeRelatorio},
                                               {QStringLiteral("rodapePagina"), &m.rodapePagina}};
    // Group bands are named after their field, for example "A.cabecalho", so the bands of
    // different groups stay apart in the comparison.
    for (const GrupoModelo& g : m.grupos)
        // clang-format on
        bandas << qMakePair(g.campo + QStringLiteral(".cabecalho"), &g.cabecalho)
               << qMakePair(g.campo + QStringLiteral(".rodape"), &g.rodape);
    // One line per item, carrying the attributes formatted below plus bold and italic. Two
    // templates compare equal only when these values match item by item.
    QStringList r;
    for (const auto& [nome, b] : bandas)
        for (const ItemModelo& it : b->itens)
            r << QStringLiteral("%1: %2 %3,%4 %5x%6 %7,%8 e%9 \"%10\" %11 %12 a%13 q%14 l%15 p%16")
                         .arg(nome)
                         .arg(int(it.tipo))
                         .arg(it.x)
                         .arg(it.y)
                         .arg(it.largura)
                         .arg(it.altura)
                         .arg(it.x2)
                         .arg(it.y2)
                         .arg(it.espessura)
                         .arg(it.texto.fonte(), it.fonte.family())
                         .arg(it.fonte.pointSizeF())
                         .arg(int(it.alinhamento))
                         .arg(it.quebra)
                         .arg(it.legenda)
                         .arg(it.preenchida) +
                     (it.fonte.bold() ? QStringLiteral(" negrito") : QString()) +
                     (it.fonte.italic() ? QStringLiteral(" italico") : QString());
    return r;
}

} // namespace

void TesteRelatorio::padroesDoModelo_data()
{
    // Each row pairs a template that uses padrao defaults with the same template spelled out on
    // every item. The two must read into the same items.
    QTest::addColumn<QByteArray>("comPadrao");
    QTest::addColumn<QByteArray>("porExtenso");
    QTest::newRow("fonte do modelo, um item muda o negrito")
        << QByteArray(R"({"padrao": {"fonte": {"tamanho": 9, "negrito": true}},
            "detalhe": {"altura": 5, "itens": [
              {"tipo": "texto", "x": 0, "largura": 20, "altura": 5, "texto": "a"},
              {"tipo": "texto", "x": 20, "largura": 20, "altura": 5, "texto": "b", "fonte": {"negrito": false}}]}})")
        << QByteArray(R"({"detalhe": {"altura": 5, "itens": [
              {"tipo": "texto", "x": 0, "largura": 20, "altura": 5, "texto": "a", "fonte": {"tamanho": 9, "negrito": true}},
              {"tipo": "texto", "x": 20, "largura": 20, "altura": 5, "texto": "b", "fonte": {"tamanho": 9}}]}})");
    // An item overrides its band, and a band overrides the template. The Valor item takes size 7
    // and italic from itself, bold and y 14 from its band, and the family and height 5 from the
    // template.
    QTest::newRow("a banda sobre o modelo, o item sobre a banda")
        << QByteArray(R"({"padrao": {"fonte": {"tamanho": 9, "familia": "Liberation Serif"}, "altura": 5},
            "cabecalhoPagina": {"altura": 20, "padrao": {"fonte": {"negrito": true}, "y": 14}, "itens": [
              {"tipo": "texto", "x": 0, "largura": 20, "texto": "Ref."},
              {"tipo": "texto", "x": 20, "largura": 30, "texto": "Valor", "alinhamento": "direita",
               "fonte": {"tamanho": 7, "italico": true}},
              {"tipo": "texto", "x": 60, "y": 0, "largura": 30, "altura": 6, "texto": "{hoje}", "fonte": {"negrito": false}}]},
            "detalhe": {"altura": 5, "itens": [{"tipo": "texto", "x": 0, "largura": 20, "texto": "{A}"}]}})")
        << QByteArray(R"({"cabecalhoPagina": {"altura": 20, "itens": [
              {"tipo": "texto", "x": 0, "y": 14, "largura": 20, "altura": 5, "texto": "Ref.",
               "fonte": {"tamanho": 9, "familia": "Liberation Serif", "negrito": true}},
              {"tipo": "texto", "x": 20, "y": 14, "largura": 30, "altura": 5, "texto": "Valor", "alinhamento": "direita",
               "fonte": {"tamanho": 7, "familia": "Liberation Serif", "negrito": true, "italico": true}},
              {"tipo": "texto", "x": 60, "y": 0, "largura": 30, "altura": 6, "texto": "{hoje}",
               "fonte": {"tamanho": 9, "familia": "Liberation Serif"}}]},
            "detalhe": {"altura": 5, "itens": [{"tipo": "texto", "x": 0, "largura": 20, "altura": 5, "texto": "{A}",
               "fonte": {"tamanho": 9, "familia": "Liberation Serif"}}]}})");
    // Template defaults reach lines, boxes and texts alike. A line without y2 ends at its own y,
    // which here is 3 from the default.
    QTest::newRow("linhas e caixas; o fim da linha segue o início dado pelo padrão")
        << QByteArray(R"({"padrao": {"espessura": 0.5, "y": 3, "alinhamento": "centro"},
            "rodapePagina": {"altura": 8, "itens": [
              {"tipo": "linha", "x": 0, "x2": 190},
              {"tipo": "caixa", "x": 0, "largura": 190, "altura": 5, "preenchida": true},
              {"tipo": "texto", "x": 0, "largura": 190, "altura": 5, "texto": "{pagina}"}]}})")
        << QByteArray(R"({"rodapePagina": {"altura": 8, "itens": [
              {"tipo": "linha", "x": 0, "y": 3, "x2": 190, "y2": 3, "espessura": 0.5, "alinhamento": "centro"},
              {"tipo": "caixa", "x": 0, "y": 3, "largura": 190, "altura": 5, "espessura": 0.5, "preenchida": true,
               "alinhamento": "centro"},
              {"tipo": "texto", "x": 0, "y": 3, "largura": 190, "altura": 5, "texto": "{pagina}", "alinhamento": "centro",
               "espessura": 0.5}]}})");
    // The group header's bold size-10 font and quebra apply to its own item only. The footer and
    // the detail's barras item stay without them.
    QTest::newRow("padrão de uma banda de grupo só vale nela") << QByteArray(R"({"grupos": [{"campo": "A",
              "cabecalho": {"altura": 6, "padrao": {"fonte": {"tamanho": 10, "negrito": true}, "quebra": true}, "itens": [
                {"tipo": "texto", "x": 0, "largura": 90, "altura": 6, "texto": "{A}"}]},
              "rodape": {"altura": 6, "itens": [{"tipo": "texto", "x": 0, "largura": 90, "altura": 6, "texto": "{conta}"}]}}],
            "detalhe": {"altura": 5, "itens": [{"tipo": "barras", "x": 0, "largura": 40, "altura": 5, "texto": "{A}"}]}})")
                                                               << QByteArray(R"({"grupos": [{"campo": "A",
              "cabecalho": {"altura": 6, "itens": [{"tipo": "texto", "x": 0, "largura": 90, "altura": 6, "texto": "{A}",
                "fonte": {"tamanho": 10, "negrito": true}, "quebra": true}]},
              "rodape": {"altura": 6, "itens": [{"tipo": "texto", "x": 0, "largura": 90, "altura": 6, "texto": "{conta}"}]}}],
            "detalhe": {"altura": 5, "itens": [{"tipo": "barras", "x": 0, "largura": 40, "altura": 5, "texto": "{A}"}]}})");
}

void TesteRelatorio::padroesDoModelo()
{
    QFETCH(QByteArray, comPadrao);
    QFETCH(QByteArray, porExtenso);
    QString erro;
    // Each text is read with leJson, and a failed read shows the parser's message.
    const auto a = Modelo::leJson(comPadrao, &erro);
    QVERIFY2(a, qPrintable(erro));
    const auto b = Modelo::leJson(porExtenso, &erro);
    QVERIFY2(b, qPrintable(erro));
    // Requiring a non-empty description keeps two templates that both read into nothing from
    // comparing equal.
    QVERIFY(!descreve(*a).isEmpty());
    QCOMPARE(descreve(*a), descreve(*b));
}

void TesteRelatorio::padraoInvalido_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("mensagem");
    // texto belongs to items and is not a default, and tamanho is accepted only inside fonte.
    QTest::newRow("texto não é padrão") << QByteArray(R"({"padrao": {"texto": "x"}})")
                                        << QStringLiteral("\"padrao\" não aceita \"texto\"");
    QTest::newRow("tamanho fora da fonte") << QByteArray(R"({"detalhe": {"altura": 5, "padrao": {"tamanho": 9}}})")
                                           << QStringLiteral("\"padrao\" não aceita \"tamanho\"");
    QTest::newRow("padrão que não é objeto")
        << QByteArray(R"({"padrao": 9})") << QStringLiteral("\"padrao\" deve ser um objeto");
    QTest::newRow("fonte que não é objeto")
        << QByteArray(R"({"padrao": {"fonte": 9}})") << QStringLiteral("\"fonte\" deve ser um objeto");
    // Numbers must be JSON numbers: the string "5" is refused.
    QTest::newRow("número errado no padrão") << QByteArray(R"({"padrao": {"altura": "5"},
        "detalhe": {"altura": 5, "itens": [{"tipo": "texto", "x": 0, "largura": 9, "texto": "a"}]}})")
                                             << QStringLiteral("\"altura\" deve ser um número");
    // A text size no box can hold (a zero typed too many) would hold the print for minutes, set smaller step by
    // step on every label; a size of nothing is no size.
    QTest::newRow("fonte maior que a caixa")
        << QByteArray(R"({"detalhe": {"altura": 20, "itens": [{"tipo": "texto", "largura": 30, "altura": 4,
            "texto": "{NOME}", "fonte": {"tamanho": 500}}]}})")
        << QStringLiteral("o texto \"{NOME}\" tem fonte de 500 pt, que não cabe na sua caixa de 4 mm de altura");
    // 500 pt is about 176 mm against a 4 mm box, and 80 pt is about 28 mm against a 10 mm barcode
    // with its caption turned on. A size of 0 gets the same message.
    QTest::newRow("legenda maior que o código")
        << QByteArray(R"({"padrao": {"fonte": {"tamanho": 80}}, "detalhe": {"altura": 20, "itens": [{"tipo": "barras",
            "largura": 30, "altura": 10, "texto": "{C}", "legenda": true}]}})")
        << QStringLiteral("o texto \"{C}\" tem fonte de 80 pt, que não cabe na sua caixa de 10 mm de altura");
    QTest::newRow("fonte sem tamanho")
        << QByteArray(R"({"detalhe": {"altura": 20, "itens": [{"tipo": "texto", "largura": 30, "altura": 4,
            "texto": "a", "fonte": {"tamanho": 0}}]}})")
        << QStringLiteral("o texto \"a\" tem fonte de 0 pt, que não cabe na sua caixa de 4 mm de altura");
    // A page no paper has would take the preview to gigabytes; margins that leave no area give blank pages.
    QTest::newRow("página de 100 m em paisagem")
        << QByteArray(R"({"pagina": {"tamanho": [100, 100000], "orientacao": "paisagem"}})")
        << QStringLiteral("a página de 100000 x 100 mm é maior que qualquer papel (até 1189 mm de lado)");
    // Landscape swaps the sides, so [100, 100000] is reported as 100000 x 100 mm, above the 1189
    // mm of ISO A0's long side. Here the second and fourth margins, 30 and 20.5, add up to 50.5 mm
    // on a page 50 mm high; the message writes decimals with a comma.
    QTest::newRow("margens que tomam a altura")
        << QByteArray(R"({"pagina": {"tamanho": [100, 50], "margens": [0, 30, 0, 20.5]}})")
        << QStringLiteral("as margens (0, 30, 0, 20,5 mm) não deixam área para imprimir na página de 100 x 50 mm");
}

// A template of the store's own that cannot be printed (cut short, a band of the wrong kind, a page no paper has,
// margins that leave nothing to print on, gone) is told as the template's fault: which file, what is wrong, and
// to restore it from the backup; never as the printer's. Nothing is printed.
void TesteRelatorio::modeloDanificadoDizQualRestaurar_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<QString>("causa");
    // Each row names one kind of damage applied to a copy of lista.json, plus the start of the
    // reason that the message must carry. apagado writes no file and expects a different, complete
    // message.
    QTest::newRow("cortado no meio") << QStringLiteral("corte") << QStringLiteral("JSON inválido: ");
    QTest::newRow("banda de outro tipo") << QStringLiteral("banda") << QStringLiteral("uma banda deve ser um objeto");
    QTest::newRow("página de 100 m")
        << QStringLiteral("pagina")
        << QStringLiteral("a página de 100000 x 100000 mm é maior que qualquer papel (até 1189 mm de lado)");
    // Margins of 110 + 100 mm in the first and third places use up all 210 mm of the page's width.
    QTest::newRow("margens sem área")
        << QStringLiteral("margens")
        << QStringLiteral("as margens (110, 10, 100, 10 mm) não deixam área para imprimir na página de 210 x 297 mm");
    QTest::newRow("margens negativas") << QStringLiteral("negativas") << QStringLiteral("margens negativas");
    QTest::newRow("coluna que a tabela não tem")
        << QStringLiteral("coluna") << QStringLiteral("grupo por uma coluna que a tabela não tem: \"SEM_TAL\"");
    QTest::newRow("apagado") << QStringLiteral("apagado") << QString();
}

void TesteRelatorio::modeloDanificadoDizQualRestaurar()
{
    QFETCH(QString, dano);
    QFETCH(QString, causa);
    Ambiente amb;
    criaVendas(10);
    // The damaged copy is written into the installed templates folder as vendas.json, and the
    // request asks for VENDAS.
    QVERIFY(ModelosInstalados::instalaModelos());
    QFile original(modeloTeste(QStringLiteral("lista.json")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray json = original.readAll();
    // The damage is made on the parsed object. corte keeps the original bytes instead and cuts
    // them at 700, leaving the JSON unfinished.
    QJsonObject raiz = QJsonDocument::fromJson(json).object();
    QJsonObject pagina = raiz.value(QLatin1String("pagina")).toObject();
    if (dano == QLatin1String("banda"))
        raiz.insert(QStringLiteral("detalhe"), QJsonArray{1, 2});
    else if (dano == QLatin1String("pagina"))
        pagina.insert(QStringLiteral("tamanho"), QJsonArray{100000, 100000});
    else if (dano == QLatin1String("margens"))
        pagina.insert(QStringLiteral("margens"), QJsonArray{110, 10, 100, 10});
    else if (dano == QLatin1String("negativas"))
        pagina.insert(QStringLiteral("margens"), QJsonArray{-5, 10, 10, 10});
    else if (dano == QLatin1String("coluna"))
        raiz.insert(QStringLiteral("grupos"),
                    QJsonArray{QJsonObject{{QStringLiteral("campo"), QStringLiteral("SEM_TAL")}}});
    // pagina is written back every time, so the rows that change only the page object take effect,
    // and the others write it back unchanged.
    raiz.insert(QStringLiteral("pagina"), pagina);
    if (dano != QLatin1String("corte"))
        json = QJsonDocument(raiz).toJson();
    else
        json.truncate(700);
    const QString arquivo = QDir(ModelosInstalados::pastaModelos()).filePath(QStringLiteral("vendas.json"));
    if (dano != QLatin1String("apagado")) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(json) == json.size());
    }
    Relatorio r = lista();
    r.modelo = QStringLiteral("VENDAS");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
    // The preview is requested, and nothing may reach the diverted outputs.
    QVERIFY(!ImprimeRelatorio(r, Destino::Visualizar));
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    // The window says the print failed, as it says any.
    Mensagem::aviso(Textos::VerifiqueImpressora);
    // The text recorded last is the one checked. For a failed print it carries the template's name
    // or file and the reason, in place of a printer message.
    const QString texto = amb.ultimoTexto();
    if (dano == QLatin1String("apagado")) {
        QCOMPARE(texto,
                 QStringLiteral("Operação não realizada.\nO modelo de relatório \"VENDAS\" não foi encontrado na "
                                "pasta de modelos.\nRestaure-o a partir do backup."));
        return;
    }
    // For a damaged file the full path is quoted, and the reason sits in parentheses between the
    // fixed start and end.
    const QString inicio =
        QStringLiteral("Operação não realizada.\nO modelo de relatório %1 está danificado (").arg(arquivo);
    const QString fim = QStringLiteral(").\nRestaure-o a partir do backup.");
    QVERIFY2(texto.startsWith(inicio + causa) && texto.endsWith(fim), qPrintable(texto));
}

void TesteRelatorio::padraoInvalido()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, mensagem);
    QString erro;
    QVERIFY(!Modelo::leJson(json, &erro));
    QCOMPARE(erro, mensagem);
}

void TesteRelatorio::perguntaVisualizar_data()
{
    QTest::addColumn<bool>("comCancela");
    QTest::addColumn<Mensagem::Resposta>("resposta");
    QTest::addColumn<int>("destino"); // -1: nothing
    // Sim previews and Não prints. Only the three-button form offers Cancela, which yields no
    // destination.
    QTest::newRow("sim") << false << Mensagem::Resposta::Sim << int(Destino::Visualizar);
    QTest::newRow("não") << false << Mensagem::Resposta::Nao << int(Destino::Impressora);
    QTest::newRow("sim, com cancela") << true << Mensagem::Resposta::Sim << int(Destino::Visualizar);
    QTest::newRow("não, com cancela") << true << Mensagem::Resposta::Nao << int(Destino::Impressora);
    QTest::newRow("cancela") << true << Mensagem::Resposta::Cancela << -1;
}

void TesteRelatorio::perguntaVisualizar()
{
    QFETCH(bool, comCancela);
    QFETCH(Mensagem::Resposta, resposta);
    QFETCH(int, destino);
    Ambiente amb;
    // The scripted answer goes to the single question asked; the question's text and its set of
    // buttons are checked as well.
    amb.responde(resposta);
    const auto d = PerguntaVisualizar(comCancela);
    QCOMPARE(d ? int(*d) : -1, destino);
    QCOMPARE(amb.pedidos().size(), 1);
    QCOMPARE(amb.pedidos().at(0).texto, QStringLiteral("Deseja visualizar a impressão?"));
    QCOMPARE(amb.pedidos().at(0).tipo, comCancela ? Mensagem::Tipo::SimNaoCancela : Mensagem::Tipo::SimNao);
}

void TesteRelatorio::textoLongoNaoInvadeColunaVizinha()
{
    Ambiente amb;
    // One row, row 0, dated 01/01/2024. The amount of 123456789 centavos prints as 1.234.567,89.
    criaVendas(1);
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE CAVALCANTI E SILVA JUNIOR");
    QVERIFY(Banco::exec(QStringLiteral("UPDATE TESTEVENDAS SET NOME = ?, VALOR = ?"),
                        {nome, Money::fromCentavos(123456789).toDb()}));
    const QString pdf = amb.pasta() + QStringLiteral("/longo.pdf");
    QVERIFY(ImprimeRelatorio(lista(), Destino::Pdf, pdf));
    // The name is set smaller, whole, and stops short of the date column; the amount is printed whole.
    const QString corrido = textoNaOrdem(pdf);
    QVERIFY2(corrido.contains(nome), qPrintable(corrido));
    QVERIFY(!corrido.contains(QStringLiteral("…")));
    std::optional<QRectF> fimNome;
    QList<QRectF> datas;
    for (const PalavraPdf& p : palavrasPdf(pdf)) {
        if (p.texto == QStringLiteral("JUNIOR"))
            fimNome = p.caixa;
        else if (p.texto == QStringLiteral("01/01/2024"))
            datas.append(p.caixa);
    }
    QVERIFY(fimNome);
    bool aoLado = false;
    for (const QRectF& d : datas)
        if (qAbs(d.center().y() - fimNome->center().y()) < 6) {
            aoLado = true;
            QVERIFY2(fimNome->right() < d.left(), "o nome invade a coluna da data");
        }
    // At least one date must share the name's line, so the position check cannot be skipped
    // entirely.
    QVERIFY(aoLado);
    QVERIFY(corrido.contains(QStringLiteral("1.234.567,89")));
}

void TesteRelatorio::dialogoEscolheArquivo_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    QTest::addColumn<int>("paginas");
    // For paginas, -1 means every page (more than three), and 0 with a cancel means no file at
    // all.
    QTest::newRow("todas as páginas") << true << 0 << 0 << -1;
    QTest::newRow("páginas 2 a 3") << true << 2 << 3 << 2;
    QTest::newRow("cancelado") << false << 0 << 0 << 0;
}

// Printing from the preview: the file chosen in the printer dialog is written with the pages asked for;
// Cancel writes nothing.
void TesteRelatorio::dialogoEscolheArquivo()
{
    QFETCH(bool, confirma);
    QFETCH(int, de);
    QFETCH(int, ate);
    QFETCH(int, paginas);
    Ambiente amb;
    criaVendas();
    const QString pdf = amb.pasta() + QStringLiteral("/escolhido/lista.pdf");
    int total = 0;
    int dialogos = 0;
    // The callback given to defineDialogo plays the clerk. It sets the output file on every call,
    // sets the range only on its first call, then accepts or cancels.
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        p.setOutputFileName(pdf);
        // The clerk asks for the range in the first dialog only.
        if (de > 0 && dialogos++ == 0) {
            p.setPrintRange(QPrinter::PageRange);
            p.setFromTo(de, ate);
        }
        return confirma;
    });
    QVERIFY(ImprimeRelatorio(lista(), Destino::Visualizar));
    if (!confirma) {
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        return;
    }
    total = paginasPdf(pdf);
    QVERIFY(paginas > 0 || total > 3);
    // Exactly one output is recorded, and it is the chosen file.
    QCOMPARE(ImpressaoDesviada::saidas(), QStringList{pdf});
    if (paginas > 0) {
        QCOMPARE(total, paginas);
        // The range holds for that print only: the next dialog proposes every page.
        QVERIFY(ImprimeRelatorio(lista(), Destino::Visualizar));
        QVERIFY(paginasPdf(pdf) > paginas);
    }
    QVERIFY(textoPdf(pdf).contains(QStringLiteral("Produto 000")));
}

// A template laid out for Letter in landscape comes out so whatever paper the dialog proposed.
void TesteRelatorio::papelDoModelo()
{
    Ambiente amb;
    criaVendas(10);
    QFile original(modeloTeste(QStringLiteral("lista.json")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray json = original.readAll();
    // Switches the template's page from A4 portrait to Letter landscape by editing its JSON text.
    json.replace(R"("tamanho": "A4", "orientacao": "retrato")", R"("tamanho": "Carta", "orientacao": "paisagem")");
    const QString modelo = amb.pasta() + QStringLiteral("/carta.json");
    QFile copia(modelo);
    QVERIFY(copia.open(QIODevice::WriteOnly) && copia.write(json) == json.size());
    copia.close();
    const QString pdf = amb.pasta() + QStringLiteral("/carta.pdf");
    // The dialog sets A4 portrait and accepts. The output must still be 792 x 612 points: Letter's
    // 11 by 8.5 inches at 72 points per inch, with the wide side first.
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Portrait);
        p.setOutputFileName(pdf);
        return true;
    });
    Relatorio r = lista();
    r.modelo = modelo;
    QVERIFY(ImprimeRelatorio(r, Destino::Visualizar));
    const QString info = QString::fromUtf8(executa(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792 x 612 pts"))), qPrintable(info));
    // The printer keeps the paper the clerk gave it for the next print.
    QCOMPARE(FilasImpressora::impressora(TipoImpressora::Pagina).pageLayout().pageSize().id(), QPageSize::A4);
}

// The page printer and the dot-matrix printer are chosen apart: a PDF file chosen for pages is proposed
// again for the next page print, while the port's text still goes to the port; a file chosen for the port
// gets the port's lines.
void TesteRelatorio::impressoraDeCadaTipo()
{
    Ambiente amb;
    const QString pdf = amb.pasta() + QStringLiteral("/paginas.pdf");
    QStringList propostos;
    // Records the file each dialog proposes, then chooses the pages PDF.
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        propostos << p.outputFileName();
        p.setOutputFileName(pdf);
        return true;
    });
    QVERIFY(SelecionaImpressora(TipoImpressora::Pagina));
    QVERIFY(ImprimeComposto({LinhaComposta{{{1, QStringLiteral("CUPOM EM PAGINA")}}}}, 8));
    QVERIFY(textoPdf(pdf).contains(QStringLiteral("CUPOM EM PAGINA")));
    QVERIFY(SelecionaImpressora(TipoImpressora::Pagina));
    // The first dialog proposed no file, and the second proposes the PDF just chosen.
    QCOMPARE(propostos, QStringList({QString(), pdf}));

    // Port output is diverted to a .prn file and never lands in the pages PDF.
    QVERIFY(ImprimePorta({QStringLiteral("TEXTO DA PORTA")}));
    QVERIFY(ImpressaoDesviada::saidas().constLast().endsWith(QStringLiteral(".prn")));
    QVERIFY(!textoPdf(pdf).contains(QStringLiteral("TEXTO DA PORTA")));

    const QString porta = amb.pasta() + QStringLiteral("/porta.pdf");
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        propostos << p.outputFileName();
        p.setOutputFileName(porta);
        return true;
    });
    // The port's dialog does not take the pages printer's file: it proposes none.
    QVERIFY(SelecionaImpressora(TipoImpressora::Porta));
    QCOMPARE(propostos.constLast(), QString());
    QVERIFY(ImprimePorta({QStringLiteral("  TOTAL:    1.234,50")}));
    // Printed to a PDF, the port's line reads back as "TOTAL: 1.234,50".
    QVERIFY2(textoNaOrdem(porta).contains(QStringLiteral("TOTAL: 1.234,50")), qPrintable(textoNaOrdem(porta)));
}

// After a print to a file, the dialog of another document proposes that document's own name in the folder chosen
// last, never the file of the print before: Enter must not write a receipt over the phone list. Cancel leaves the
// file chosen last as it was.
void TesteRelatorio::dialogoPropoeONomeDoDocumento()
{
    Ambiente amb;
    criaVendas(10);
    const QString pasta = amb.pasta() + QStringLiteral("/impressos");
    QVERIFY(QDir().mkpath(pasta));
    const QString telefones = pasta + QStringLiteral("/telefone.pdf");
    // First print: the phone list is chosen as a PDF in the impressos folder.
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(telefones);
        return true;
    });
    QVERIFY(SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("telefone")));
    QVERIFY(ImprimeComposto({LinhaComposta{{{1, QStringLiteral("TELEFONES")}}}}, 8));
    QVERIFY(textoPdf(telefones).contains(QStringLiteral("TELEFONES")));

    QStringList propostos;
    bool aceita = false;
    // From here on, every dialog records its proposal (empty unless the printer is set for a PDF
    // file) and returns aceita, which starts out false.
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        propostos << (FilasImpressora::arquivoPdf(p) ? p.outputFileName() : QString());
        return aceita;
    });
    // A receipt, a report from its preview (named after its template), a document with no name of its own.
    QVERIFY(!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")));
    QVERIFY(ImprimeRelatorio(lista(), Destino::Visualizar));
    QVERIFY(!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("CARNE")));
    // Each proposal is the document's own name plus .pdf, in the folder of the last file. The
    // report's name comes from its template, lista.json.
    QCOMPARE(propostos, QStringList({pasta + QStringLiteral("/recibo.pdf"), pasta + QStringLiteral("/lista.pdf"),
                                     pasta + QStringLiteral("/CARNE.pdf")}));
    // Every one cancelled: the printer still stands on the file chosen last.
    QCOMPARE(FilasImpressora::impressora(TipoImpressora::Pagina).outputFileName(), telefones);

    // Accepted as proposed, the receipt goes to a file of its own and the phone list stays.
    const QByteArray antes = [&] {
        QFile f(telefones);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    aceita = true;
    QVERIFY(SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")));
    QVERIFY(ImprimeComposto({LinhaComposta{{{1, QStringLiteral("RECIBO")}}}}, 8));
    QVERIFY(textoPdf(pasta + QStringLiteral("/recibo.pdf")).contains(QStringLiteral("RECIBO")));
    QFile f(telefones);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), antes);
}

// A print the printer does not take is a failure, never a success: a file that cannot be written, a
// queue that does not exist.
void TesteRelatorio::impressaoRecusada()
{
    Ambiente amb;
    criaVendas(10);
    QFile arquivo(amb.pasta() + QStringLiteral("/arquivo"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // A path under a regular file cannot be created, because its parent is not a folder.
    const QString impossivel = arquivo.fileName() + QStringLiteral("/x.pdf");
    // Both the preview's print and a composed print must fail with a warning and leave no output.
    ImpressaoDesviada::dialogoEscolheArquivo(impossivel);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
    QVERIFY(!ImprimeRelatorio(lista(), Destino::Visualizar));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
    QVERIFY(!ImprimeComposto({LinhaComposta{{{1, QStringLiteral("X")}}}}, 8));
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());

    ImpressaoDesviada::restaura();
    // Next, the page printer is pointed at a queue that does not exist, with no output file.
    // restaura is called again at the end so that later tests do not inherit that printer.
    QPrinter& p = FilasImpressora::impressora(TipoImpressora::Pagina);
    p.setOutputFileName(QString());
    p.setPrinterName(QStringLiteral("tavra-fila-que-nao-existe"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
    QVERIFY(!ImprimeComposto({LinhaComposta{{{1, QStringLiteral("X")}}}}, 8));
    ImpressaoDesviada::restaura();
}

// A long print is written in parts at the same time and the parts joined into one file: it is the
// same print as one written whole, page by page, picture by picture, and a sound file (no reader needs
// to rebuild it). More parts than pages leave a page a part.
void TesteRelatorio::pdfEmPartesIgualAoInteiro_data()
{
    QTest::addColumn<int>("partes");
    QTest::addColumn<int>("de");
    QTest::addColumn<int>("ate");
    // de and ate give the page range, with 0 for ate meaning up to the last page. Forty parts
    // outnumber the pages.
    QTest::newRow("duas") << 2 << 1 << 0;
    QTest::newRow("três, de tamanhos diferentes") << 3 << 1 << 0;
    QTest::newRow("mais partes que páginas") << 40 << 1 << 0;
    QTest::newRow("páginas 2 a 6 em três partes") << 3 << 2 << 6;
}

void TesteRelatorio::pdfEmPartesIgualAoInteiro()
{
    QFETCH(int, partes);
    QFETCH(int, de);
    QFETCH(int, ate);
    Ambiente amb;
    // 700 rows make the report long enough for the six or more pages required below.
    criaVendas(700);
    const Relatorio r = lista();
    std::optional<Modelo> m;
    DadosRelatorio dados;
    QVERIFY(prepara(r, m, dados));
    ContextoTexto base;
    base.hoje = QStringLiteral("15/03/2024");
    Renderizador render(*m, dados, base);
    QVERIFY(render.paginas() >= 6);
    // The number of pages expected in the output. For pages 2 to 6 it is 6 − 2 + 1 = 5; with no
    // end, the range runs to the renderer's count.
    const int paginas = (ate > 0 ? ate : render.paginas()) - de + 1;

    const QString inteiro = amb.pasta() + QStringLiteral("/inteiro.pdf");
    const QString emPartes = amb.pasta() + QStringLiteral("/partes.pdf");
    // The same renderer writes the report once whole (one part) and once split, with the same
    // range and title.
    QVERIFY(GravaPdf(render, *m, inteiro, QStringLiteral("Vendas"), 1, de, ate));
    QVERIFY(GravaPdf(render, *m, emPartes, QStringLiteral("Vendas"), partes, de, ate));

    QFile f(emPartes);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(estruturaPdf(bytes), QString());
    QCOMPARE(paginasPdf(emPartes), paginas);
    QCOMPARE(textoPdf(emPartes), textoPdf(inteiro));
    // A range that starts later keeps its true page numbers, so the first page written reads
    // "Página 2 de".
    if (de > 1)
        QVERIFY(textoPdf(inteiro).contains(QStringLiteral("Página %1 de").arg(de)));
    // The joined file keeps the document title in its metadata, as pdfinfo lists it.
    QVERIFY(executa(QStringLiteral("pdfinfo"), {emPartes}).contains("Title:           Vendas"));

    QString avisos;
    // Both files are rendered at 30 dpi and compared picture by picture. The reader's messages are
    // kept from the second run, on the split file.
    const QList<QImage> esperadas = figurasPdf(inteiro, amb.pasta(), &avisos);
    const QList<QImage> figuras = figurasPdf(emPartes, amb.pasta(), &avisos);
    QCOMPARE(avisos, QString());
    QCOMPARE(figuras.size(), paginas);
    QCOMPARE(esperadas.size(), paginas);
    for (int i = 0; i < paginas; ++i)
        QVERIFY2(figuras.at(i) == esperadas.at(i), qPrintable(QStringLiteral("página %1").arg(i + 1)));
    // Every part's pages through a second reader, and each part's subsets under names of their own.
    QCOMPARE(ghostscript(emPartes), QString());
    QCOMPARE(fontesDeMesmoNome(emPartes), QString());
}

// A join that fails for whatever reason does not fail the print: it is written whole, as a short one is.
void TesteRelatorio::pdfSemJuncaoGravadoInteiro()
{
    Ambiente amb;
    criaVendas(700);
    std::optional<Modelo> m;
    DadosRelatorio dados;
    QVERIFY(prepara(lista(), m, dados));
    Renderizador render(*m, dados, ContextoTexto());
    const QString inteiro = amb.pasta() + QStringLiteral("/inteiro.pdf");
    const QString emPartes = amb.pasta() + QStringLiteral("/partes.pdf");
    QVERIFY(GravaPdf(render, *m, inteiro, QStringLiteral("Vendas"), 1));
    int juntas = 0;
    // Replaces the joiner with one that always fails and counts its calls. The print must log the
    // failure, write the file whole and still return true.
    defineJuntaPdfs([&juntas](const QList<QByteArray>&, QString* erro) {
        ++juntas;
        *erro = QStringLiteral("formato novo do escritor");
        return QByteArray();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("não puderam ser juntadas")));
    const bool gravou = GravaPdf(render, *m, emPartes, QStringLiteral("Vendas"), 3);
    // The joiner is restored right after the print, before any check can return early, so later
    // tests use the normal joiner.
    defineJuntaPdfs({});
    QVERIFY(gravou);
    // The three parts reach the joiner in a single call.
    QCOMPARE(juntas, 1);
    QCOMPARE(paginasPdf(emPartes), render.paginas());
    QCOMPARE(textoPdf(emPartes), textoPdf(inteiro));
}

// A part that cannot be read cleanly is refused with a reason and nothing comes out (the print is then
// written whole).
void TesteRelatorio::juntaPdfsRecusaOQueNaoLe_data()
{
    QTest::addColumn<QByteArray>("estrago");
    QTest::newRow("não é PDF") << QByteArray("texto");
    QTest::newRow("cortado ao meio") << QByteArray("metade");
    QTest::newRow("cifrado") << QByteArray("/Encrypt");
    QTest::newRow("objetos deslocados") << QByteArray("desloca");
    QTest::newRow("página sem o conteúdo") << QByteArray("referencia");
}

void TesteRelatorio::juntaPdfsRecusaOQueNaoLe()
{
    QFETCH(QByteArray, estrago);
    // Builds a one-page PDF in memory. p.end() finishes the document before the bytes are
    // returned.
    auto parte = [](const QString& texto) {
        QByteArray saida;
        QBuffer buffer(&saida);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        QPainter p(&pdf);
        p.drawText(200, 200, texto);
        p.end();
        return saida;
    };
    const QByteArray boa = parte(QStringLiteral("Página boa"));
    QByteArray ruim = parte(QStringLiteral("Página estragada"));
    QString erro;
    // Two good parts join with no error text, which is the baseline before one part is spoiled.
    // erro is reused afterwards, so it must be empty here.
    QVERIFY(!juntaPdfs({boa, ruim}, &erro).isEmpty());
    QCOMPARE(erro, QString());

    // The spoilings are: plain text; only the first half of the file; an /Encrypt entry beside
    // /Root; a comment inserted before object 1, which shifts every later offset so that the table
    // no longer matches; and a page content pointing at object 9999, which the file lacks.
    if (estrago == "texto")
        ruim = "Nota de venda 000123";
    else if (estrago == "metade")
        ruim = ruim.left(ruim.size() / 2);
    else if (estrago == "/Encrypt")
        ruim.replace("/Root", "/Encrypt 1 0 R\n/Root");
    else if (estrago == "desloca")
        ruim.insert(ruim.indexOf("1 0 obj"), "% comentário\n");
    else
        ruim.replace("/Contents ", "/Contents 9999 0 R\n/Outros ");
    // A refusal is an empty result together with a reason.
    QVERIFY(juntaPdfs({boa, ruim}, &erro).isEmpty());
    QVERIFY(!erro.isEmpty());
}

// A print reads of its table only the columns its template shows, sums, sorts or groups by; the others of every
// record stay empty, and the records still come sorted and grouped by columns the bands never show.
void TesteRelatorio::soAsColunasDoModeloSaoLidas()
{
    Ambiente amb;
    QVERIFY(Banco::exec(
        QStringLiteral("CREATE TABLE ESTREITA (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD REAL, DATA TEXT, OBS TEXT)")));
    // Written newest first: sorting by the day is the template's doing, not the order they were stored in.
    for (int i = 0; i < 12; ++i)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO ESTREITA VALUES (?, ?, ?, ?, ?, ?)"),
                            {i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
                             QStringLiteral("Nome %1").arg(i, 2, 10, QLatin1Char('0')),
                             Money::fromCentavos(100 * (i + 1)).toDb(), 1.0,
                             QDate(2024, 1, 31).addDays(-i).toString(Qt::ISODate), QStringLiteral("nunca lida")}));
    // The template sorts by GRUPO then DATA, groups by GRUPO with a money sum of VALOR in the
    // footer, and shows only NOME in the detail.
    QFile arquivo(amb.pasta() + QStringLiteral("/estreito.json"));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(R"({"ordem": ["GRUPO", "DATA"],
        "grupos": [{"campo": "GRUPO", "rodape": {"altura": 6, "itens": [
            {"tipo": "texto", "x": 0, "largura": 100, "altura": 5, "texto": "Soma: {soma:VALOR:dinheiro}"}]}}],
        "detalhe": {"altura": 5, "itens": [{"tipo": "texto", "x": 0, "largura": 60, "altura": 5, "texto": "{NOME}"}]}})");
    arquivo.close();
    const Relatorio r{arquivo.fileName(), QStringLiteral("ESTREITA"), {}, std::nullopt, {}};

    QString erro;
    std::optional<Modelo> m = Modelo::leArquivo(r.modelo, &erro);
    QVERIFY2(m, qPrintable(erro));
    // The fields used are both sort keys, the summed VALOR and the shown NOME; QTD and OBS are not
    // among them.
    QCOMPARE(m->camposUsados(), QSet<QString>({QStringLiteral("GRUPO"), QStringLiteral("DATA"), QStringLiteral("VALOR"),
                                               QStringLiteral("NOME")}));
    DadosRelatorio dados;
    const QSet<QString> usados = m->camposUsados();
    // Passing the set limits what le reads. Every row keeps all its columns, and the ones not read
    // are null.
    QVERIFY2(dados.le(r.tabela, r.filtro, m->ordem, &erro, &usados), qPrintable(erro));
    QCOMPARE(dados.linhas().size(), 12);
    // Column positions come from the data's own name-to-index map.
    const int qtd = dados.indices().value(QStringLiteral("QTD"));
    const int obs = dados.indices().value(QStringLiteral("OBS"));
    const int nome = dados.indices().value(QStringLiteral("NOME"));
    QStringList nomes;
    for (const QVariantList& l : dados.linhas()) {
        QVERIFY(l.at(qtd).isNull() && l.at(obs).isNull());
        nomes << l.at(nome).toString();
    }
    // Group A (even numbers) then B, each oldest first: the highest number is the oldest day.
    QCOMPARE(nomes.first(), QStringLiteral("Nome 10"));
    QCOMPARE(nomes.at(5), QStringLiteral("Nome 00"));
    QCOMPARE(nomes.at(6), QStringLiteral("Nome 11"));
    QCOMPARE(nomes.last(), QStringLiteral("Nome 01"));

    const QString pdf = amb.pasta() + QStringLiteral("/estreito.pdf");
    QVERIFY(ImprimeRelatorio(r, Destino::Pdf, pdf));
    const QString texto = textoPdf(pdf);
    QVERIFY(texto.indexOf(QStringLiteral("Nome 10")) < texto.indexOf(QStringLiteral("Nome 00")));
    QVERIFY(texto.indexOf(QStringLiteral("Nome 00")) < texto.indexOf(QStringLiteral("Nome 11")));
    // 1+3+5+...+11 and 2+4+...+12 reais.
    QVERIFY(texto.contains(QStringLiteral("Soma: 36,00")));
    QVERIFY(texto.contains(QStringLiteral("Soma: 42,00")));
    // The OBS text of every row never reaches the page.
    QVERIFY(!texto.contains(QStringLiteral("nunca lida")));
}

// QTEST_MAIN creates a QApplication, which the preview and the printer dialogs need, and runs
// every slot.
QTEST_MAIN(TesteRelatorio)
#include "tst_relatorio.moc"
