/*
 * Tests port printing and the work table that listings fill. Each Ambiente diverts port jobs
 * through ImpressaoDesviada, which records one output per job, until restaura stops the diversion
 * and jobs go to the device set with Porta::definePorta or to a printer queue. LinhasEmColunas and
 * ImprimeComposto place texts at 1-based columns, and causaDoSistema turns print-system messages
 * into causes. The TabelaTrabalho tests show that a fill replaces the table's rows only when
 * conclui succeeds, while a failure or a fill dropped without conclui leaves the earlier rows.
 */
#include "apoio.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/loja.h"

#include "common/banco.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/motivoimpressao.h"
#include "common/impressao/porta.h"
#include "common/impressao/saidaimpressao.h"
#include "common/tabelatrabalho.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

using Itens = QList<QPair<int, QString>>;

namespace {

// Reads IMGRADE as "POSICAO=TAMANHO" strings in rowid order, so a comparison checks both the rows
// and the order they were written in.
QStringList linhasTabela()
{
    return teste::linhasDe(QStringLiteral("SELECT POSICAO || '=' || TAMANHO FROM IMGRADE ORDER BY rowid"));
}

// Leaves IMGRADE with 01=P and 02=M through a concluded fill; the later tests check whether
// exactly these two rows survive.
void preencheAntes()
{
    TabelaTrabalho t(QStringLiteral("IMGRADE"));
    QVERIFY(t.adiciona(
        {{QStringLiteral("POSICAO"), QStringLiteral("01")}, {QStringLiteral("TAMANHO"), QStringLiteral("P")}}));
    QVERIFY(t.adiciona(
        {{QStringLiteral("POSICAO"), QStringLiteral("02")}, {QStringLiteral("TAMANHO"), QStringLiteral("M")}}));
    QVERIFY(t.conclui());
}

} // namespace

class TestePorta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bytesDaPorta();
    void portaConfiguradaEFalhas();
    void linhasEmColunas_data();
    void linhasEmColunas();
    void causaDoSistema_data();
    void causaDoSistema();
    void compostoEmPdf();
    void tabelaTrabalhoConcluida();
    void tabelaTrabalhoSemConcluirDesfaz();
    void tabelaTrabalhoFalhaNoMeio();
    void tabelaTrabalhoColunasQueMudam();
};

void TestePorta::bytesDaPorta()
{
    Ambiente amb;
    // Accents and cedillas are stripped, the euro sign and the dash each become one byte, leading
    // and inner spaces are kept, and the empty QString still becomes a prefixed empty line; every
    // line starts with the prefix and ends in CR LF.
    QVERIFY(ImprimePorta({QStringLiteral("  Cliente:   João Ávila"), QString(), QStringLiteral("Preço € 5 – Ação Ç")}));
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QByteArray esperado = QByteArray("\x1b\x0f  Cliente:   Joao Avila\r\n"
                                           "\x1b\x0f\r\n"
                                           "\x1b\x0fPreco \x80 5 \x96 Acao C\r\n");
    QCOMPARE(conteudo(ImpressaoDesviada::saidas().at(0)), esperado);
    QCOMPARE(PrefixoCondensado(), QByteArray("\x1b\x0f"));

    // A second job is a file of its own, recorded after the first.
    QVERIFY(ImprimePorta({QStringLiteral("fim")}));
    QCOMPARE(ImpressaoDesviada::saidas().size(), 2);
    QCOMPARE(conteudo(ImpressaoDesviada::saidas().at(1)), QByteArray("\x1b\x0f"
                                                                     "fim\r\n"));
}

void TestePorta::portaConfiguradaEFalhas()
{
    Ambiente amb;
    // Without the diversion, the write goes to the configured path; a plain file inside the test
    // folder stands in as the device, and both jobs end up in it, the second after the first.
    ImpressaoDesviada::restaura(); // no longer diverted: the configured device or the raw job
    const QString dispositivo = amb.pasta() + QStringLiteral("/lp0");
    Porta::definePorta(dispositivo);
    QVERIFY(ImprimePorta({QStringLiteral("um")}));
    QVERIFY(ImprimePorta({QStringLiteral("dois")}));
    QCOMPARE(conteudo(dispositivo), QByteArray("\x1b\x0fum\r\n\x1b\x0f"
                                               "dois\r\n"));

    // A device that cannot be opened is a failure the screen reports, not a crash.
    Porta::definePorta(amb.pasta() + QStringLiteral("/nao/existe/lp0"));
    // ignoreMessage also makes the test fail if this warning is never emitted, so it checks that
    // the failure is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("não abriu")));
    QVERIFY(!ImprimePorta({QStringLiteral("um")}));

    // A printer queue that does not exist: the raw job fails and says so.
    Porta::definePorta(QString());
    // With no device set, the job goes to the queue of the Porta printer; a queue name that does
    // not exist makes it fail.
    FilasImpressora::impressora(TipoImpressora::Porta).setPrinterName(QStringLiteral("tavra-fila-que-nao-existe"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("fila|lp")));
    QVERIFY(!ImprimePorta({QStringLiteral("um")}));
    ImpressaoDesviada::restaura();
}

void TestePorta::linhasEmColunas_data()
{
    QTest::addColumn<int>("primeira");
    QTest::addColumn<Itens>("itens");
    QTest::addColumn<QStringList>("esperado");
    // "  2" fills columns 1 to 3 and is padded to column 8; ">000101-Camisa" has 14 characters and
    // ends at column 21, so 23 blanks fill columns 22 to 44 before the price at 45.
    QTest::newRow("colunas preenchidas com brancos")
        << 1 << Itens{{1, "  2"}, {8, ">000101-Camisa"}, {45, "39,90"}}
        << QStringList{"  2    >000101-Camisa" + QString(23, ' ') + "39,90"};
    // With 3 as the first column, "  2" fills columns 3 to 5, so two blanks bring X to column 8.
    QTest::newRow("prefixo conta como colunas 1 e 2") << 3 << Itens{{3, "  2"}, {8, "X"}} << QStringList{"  2  X"};
    // "  1234567" has 9 characters and ends at column 9, past 8, so Produto starts a new line
    // after 7 blanks.
    QTest::newRow("coluna já passada vai para nova linha")
        << 1 << Itens{{1, "  1234567"}, {8, "Produto"}} << QStringList{"  1234567", "       Produto"};
    // Seven characters end at column 7, and X starts right at column 8 with no blank between them.
    QTest::newRow("terminar antes da coluna cabe") << 1 << Itens{{1, "1234567"}, {8, "X"}} << QStringList{"1234567X"};
    // Column 0 puts the text right after the previous one.
    QTest::newRow("coluna zero continua") << 1 << Itens{{1, "Total: "}, {0, "10,00"}} << QStringList{"Total: 10,00"};
    // No items still give one empty line, not an empty list.
    QTest::newRow("linha vazia") << 1 << Itens{} << QStringList{""};
}

void TestePorta::linhasEmColunas()
{
    QFETCH(int, primeira);
    QFETCH(Itens, itens);
    QFETCH(QStringList, esperado);
    QCOMPARE(LinhasEmColunas(LinhaComposta{itens}, primeira), esperado);
}

// What the print system wrote when it refused the port's raw job (lp and lpstat in the C locale, as the program runs
// them) is told in the store's words: no default printer is not a printer to check.
void TestePorta::causaDoSistema_data()
{
    using C = MotivoImpressao::Causa;
    QTest::addColumn<QString>("erro");
    QTest::addColumn<int>("causa");
    QTest::newRow("sem impressora padrão")
        << QStringLiteral("/usr/bin/lp: Error - No default destination.") << int(C::SemImpressora);
    QTest::newRow("fila recusando") << QStringLiteral("lp: Destination \"Balcao\" is not accepting jobs.")
                                    << int(C::FilaRecusa);
    QTest::newRow("fila que não existe") << QStringLiteral("lp: The printer or class does not exist.")
                                         << int(C::FilaInexistente);
    // The lpstat wording for an unknown queue gives the same cause as lp's.
    QTest::newRow("lpstat sem a fila") << QStringLiteral("lpstat: Invalid destination name in list \"Sumida\".")
                                       << int(C::FilaInexistente);
    QTest::newRow("sistema parado") << QStringLiteral("lpstat: Scheduler is not running.") << int(C::SemResposta);
    // A message that matches none of the known ones gives TrabalhoRecusado.
    QTest::newRow("outro motivo") << QStringLiteral("lp: Unable to print file: Forbidden") << int(C::TrabalhoRecusado);
}

void TestePorta::causaDoSistema()
{
    QFETCH(QString, erro);
    QFETCH(int, causa);
    // Compared as int, so the data column needs no metatype registered for the enum.
    QCOMPARE(int(MotivoImpressao::causaDoSistema(erro)), causa);
}

void TestePorta::compostoEmPdf()
{
    Ambiente amb;
    const QString produto = QStringLiteral(">000101-Camiseta de algodão com estampa grande");
    QList<LinhaComposta> linhas{
        {{{1, QStringLiteral("  Loja Modelo")}}},
        {},
        {{{1, QStringLiteral("  2")}, {8, produto}, {45, QStringLiteral("39,90")}}},
        {{{1, QStringLiteral("  ")}, {30, QStringLiteral("Sub Total: ")}, {0, QStringLiteral("79,80")}}},
    };
    // textoPdf reads back the text of the recorded PDF so that the placement can be checked as
    // text.
    QVERIFY(ImprimeComposto(linhas, 8));
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QString texto = textoPdf(ImpressaoDesviada::saidas().at(0));
    QVERIFY(texto.contains(QStringLiteral("Loja Modelo")));
    QVERIFY(texto.contains(QStringLiteral("Sub Total: 79,80")));
    // The product text passes column 45: the price goes to a line of its own.
    const QStringList partes = texto.split(QLatin1Char('\n'));
    // The product starts at column 8 and has 46 characters, so it ends at column 53, past 45; the
    // price therefore goes on a line of its own, and the test finds that line and checks that the
    // product is not on it.
    const auto linhaPreco =
        std::find_if(partes.begin(), partes.end(), [](const QString& l) { return l.contains("39,90"); });
    QVERIFY(linhaPreco != partes.end());
    QVERIFY(!linhaPreco->contains(QStringLiteral("Camiseta")));
    // Unlike the port bytes, the PDF keeps the accented letter.
    QVERIFY(texto.contains(QStringLiteral("algodão")));
}

void TestePorta::tabelaTrabalhoConcluida()
{
    Ambiente amb;
    preencheAntes();
    {
        // Table and column names are matched regardless of case: "imgrade" and "posicao" find
        // IMGRADE and POSICAO.
        TabelaTrabalho t(QStringLiteral("imgrade"));
        QVERIFY(t.adiciona(
            {{QStringLiteral("posicao"), QStringLiteral("05")}, {QStringLiteral("TAMANHO"), QStringLiteral("GG")}}));
        QCOMPARE(t.linhas(), 1);
        QVERIFY(t.conclui());
        // A fill concludes only once; a second conclui returns false.
        QVERIFY(!t.conclui());
    }
    // The two rows from preencheAntes are gone: the concluded fill replaced the table's contents.
    QCOMPARE(linhasTabela(), QStringList{QStringLiteral("05=GG")});
}

void TestePorta::tabelaTrabalhoSemConcluirDesfaz()
{
    Ambiente amb;
    preencheAntes();
    {
        // The fill goes out of scope without conclui, and its row 09 is undone.
        TabelaTrabalho t(QStringLiteral("IMGRADE"));
        QVERIFY(t.adiciona({{QStringLiteral("POSICAO"), QStringLiteral("09")}}));
    }
    QCOMPARE(linhasTabela(), (QStringList{QStringLiteral("01=P"), QStringLiteral("02=M")}));
}

void TestePorta::tabelaTrabalhoFalhaNoMeio()
{
    Ambiente amb;
    preencheAntes();
    // On the table the listing fills, this connection's own.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON IMGRADE WHEN NEW.POSICAO = '03' "
                                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")));
    {
        TabelaTrabalho t(QStringLiteral("IMGRADE"));
        QVERIFY(t.adiciona(
            {{QStringLiteral("POSICAO"), QStringLiteral("02")}, {QStringLiteral("TAMANHO"), QStringLiteral("X")}}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("não gravada.*falha simulada")));
        // The trigger aborts row 03; from then on the fill refuses every further row and the
        // conclui, and even row 02, which was accepted, is not kept.
        QVERIFY(!t.adiciona(
            {{QStringLiteral("POSICAO"), QStringLiteral("03")}, {QStringLiteral("TAMANHO"), QStringLiteral("Y")}}));
        QVERIFY(!t.adiciona({{QStringLiteral("POSICAO"), QStringLiteral("04")}}));
        QVERIFY(!t.conclui());
    }
    QCOMPARE(linhasTabela(), (QStringList{QStringLiteral("01=P"), QStringLiteral("02=M")}));

    // A column the table does not have is refused the same way.
    {
        TabelaTrabalho t(QStringLiteral("IMGRADE"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("não tem a coluna")));
        // A name the table does not have, even one holding quotes and SQL, is refused with a
        // warning, and the fill then cannot conclude.
        QVERIFY(!t.adiciona({{QStringLiteral("TAMANHO\" ; DROP TABLE GRADE; --"), QStringLiteral("x")}}));
        QVERIFY(!t.conclui());
    }
    QCOMPARE(linhasTabela().size(), 2);
    // A table that does not exist produces a warning, and every call on it returns false.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("não encontrada")));
    TabelaTrabalho inexistente(QStringLiteral("NAOEXISTE"));
    QVERIFY(!inexistente.adiciona({{QStringLiteral("A"), 1}}));
    QVERIFY(!inexistente.conclui());
}

// Rows of one fill that name different columns (or the same ones in another letter case) each go to
// their own columns: the insert of one row is never used for another that names other columns.
void TestePorta::tabelaTrabalhoColunasQueMudam()
{
    Ambiente amb;
    {
        TabelaTrabalho t(QStringLiteral("IMGRADE"));
        const QString p = QStringLiteral("POSICAO");
        const QString tam = QStringLiteral("TAMANHO");
        // Each row names its own columns, and a column a row leaves out stays NULL, shown as "-"
        // by the COALESCE in the query below.
        QVERIFY(t.adiciona({{p, QStringLiteral("01")}, {tam, QStringLiteral("P")}}));
        QVERIFY(t.adiciona({{p, QStringLiteral("02")}}));
        QVERIFY(t.adiciona({{tam, QStringLiteral("G")}}));
        QVERIFY(t.adiciona({{QStringLiteral("posicao"), QStringLiteral("04")}, {tam, QStringLiteral("GG")}}));
        QVERIFY(t.adiciona({{p, QStringLiteral("05")}, {tam, QStringLiteral("XG")}}));
        QVERIFY(t.conclui());
    }
    QCOMPARE(teste::linhasDe(QStringLiteral(
                 "SELECT COALESCE(POSICAO, '-') || '=' || COALESCE(TAMANHO, '-') FROM IMGRADE ORDER BY rowid")),
             (QStringList{QStringLiteral("01=P"), QStringLiteral("02=-"), QStringLiteral("-=G"),
                          QStringLiteral("04=GG"), QStringLiteral("05=XG")}));
}

QTEST_MAIN(TestePorta)
#include "tst_porta.moc"
