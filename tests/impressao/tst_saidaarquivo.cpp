#include "apoio.h"
#include "testkit/ambiente.h"
#include "testkit/discocheio.h"
#include "testkit/escritarecusada.h"
#include "testkit/impressaodesviada.h"

#include "common/banco.h"
#include "common/gravacaoarquivo.h"
#include "common/impressao/composto.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/porta.h"
#include "common/impressao/saidaimpressao.h"
#include "common/money.h"
#include "common/motivoarquivo.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Every kind of output that ends in a file.
enum Saida {
    Pdf,          // a report written straight to a PDF
    Planilha,     // a report exported to a spreadsheet
    ImpressoPdf,  // a report printed with "print to file" chosen in the printer dialog
    Composto,     // a document composed line by line (coupon, receipt) printed to a file
    TextoPorta,   // the dot-matrix printer's text printed to a file
    PortaArquivo, // the port's text added to the file the port writes to
};

void criaVendas()
{
    QVERIFY(Banco::exec(
        QStringLiteral("CREATE TABLE TESTEVENDAS (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD REAL, DATA TEXT)")));
    Transacao t;
    for (int i = 0; i < 300; ++i)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES (?, ?, ?, ?, ?)"),
                            {QStringLiteral("Grupo %1").arg(i % 3), QStringLiteral("Produto %1").arg(i),
                             Money::fromCentavos(125 * (i + 1)).toDb(), double(i % 4 + 1),
                             QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate)}));
    QVERIFY(t.confirma());
}

Relatorio lista()
{
    return {modeloTeste(QStringLiteral("lista.json")),
            QStringLiteral("TESTEVENDAS"),
            {},
            std::nullopt,
            {{QStringLiteral("titulo"), QStringLiteral("Vendas por grupo")}}};
}

QStringList linhas()
{
    QStringList r;
    for (int i = 0; i < 200; ++i)
        r << QStringLiteral("  %1 CAMISA POLO MANGA CURTA AZUL    1   39,90").arg(i, 3, 10, QLatin1Char('0'));
    return r;
}

// "Print to file" as the printer dialog leaves it.
void paraArquivo(QPrinter& p, const QString& arquivo)
{
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(arquivo);
}

bool imprime(Saida saida, const QString& arquivo)
{
    switch (saida) {
    case Pdf:
        return ImprimeRelatorio(lista(), Destino::Pdf, arquivo);
    case Planilha:
        return ImprimeRelatorio(lista(), Destino::Planilha, arquivo);
    case ImpressoPdf:
        ImpressaoDesviada::defineDialogo([arquivo](QPrinter& p) {
            paraArquivo(p, arquivo);
            return true;
        });
        return ImprimeRelatorio(lista(), Destino::Visualizar);
    case Composto: {
        paraArquivo(FilasImpressora::impressora(TipoImpressora::Pagina), arquivo);
        QList<LinhaComposta> l;
        for (const QString& t : linhas())
            l.append({{{1, t}}});
        return ImprimeComposto(l, 8);
    }
    case TextoPorta:
        paraArquivo(FilasImpressora::impressora(TipoImpressora::Porta), arquivo);
        return ImprimePorta(linhas());
    case PortaArquivo:
        ImpressaoDesviada::desviaParaPasta(QString());
        Porta::definePorta(arquivo);
        return ImprimePorta(linhas());
    }
    return false;
}

// What a print or an export that ran out of room says, the folder named.
QString semEspaco(const QString& pasta)
{
    return QStringLiteral("Operação não realizada.\nNão há espaço livre no disco da pasta %1.\n"
                          "Libere espaço no disco e tente novamente, ou escolha outra pasta.")
        .arg(QDir::toNativeSeparators(pasta));
}

// What a print or an export to a device that takes nothing says: the device named, with the device a link leads to.
QString dispositivoCheio(const QString& nome)
{
    return QStringLiteral("Operação não realizada.\nO dispositivo %1 não tem espaço livre: não recebeu tudo o que foi "
                          "enviado.\nEscolha outro arquivo ou dispositivo e tente novamente.")
        .arg(nome);
}

// Makes a file unchangeable (or changeable again), as its owner may; false where the user's rights or the file
// system do not allow it.
bool imutavel(const QString& arquivo, bool sim)
{
    QProcess p;
    p.start(QStringLiteral("chattr"), {sim ? QStringLiteral("+i") : QStringLiteral("-i"), arquivo});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TesteSaidaArquivo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Before anything asks the print system for its printers: it is asked once per run.
        m_sistema = std::make_unique<SistemaImpressao>();
        if (!m_sistema->inicia())
            m_sistema.reset();
    }
    void cleanupTestCase() { m_sistema.reset(); }

    void arquivoIncompletoNaoConta_data()
    {
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("extensao");
        QTest::addColumn<bool>("dispositivo");
        QTest::addColumn<bool>("link");
        const QList<std::tuple<const char*, Saida, const char*>> saidas{
            {"relatório em PDF", Pdf, "pdf"},
            {"planilha", Planilha, "xlsx"},
            {"impresso em arquivo", ImpressoPdf, "pdf"},
            {"documento composto", Composto, "pdf"},
            {"texto da porta em arquivo", TextoPorta, "pdf"},
            {"porta gravando num arquivo", PortaArquivo, "prn"},
        };
        for (const auto& [nome, saida, extensao] : saidas) {
            QTest::addRow("%s em /dev/full", nome) << int(saida) << QString::fromLatin1(extensao) << true << false;
            QTest::addRow("%s num link para /dev/full", nome)
                << int(saida) << QString::fromLatin1(extensao) << true << true;
            QTest::addRow("%s com o disco cheio", nome)
                << int(saida) << QString::fromLatin1(extensao) << false << false;
        }
    }

    // A file counts as written only when all of it reached the disk: a device that takes nothing or a disk
    // that fills up is a failed print, and the file of the print before stays as it was, with nothing of the
    // new one beside it. With room, the same print takes its place.
    void arquivoIncompletoNaoConta()
    {
        QFETCH(int, saida);
        QFETCH(QString, extensao);
        QFETCH(bool, dispositivo);
        QFETCH(bool, link);
        Ambiente amb;
        criaVendas();
        const QString pasta = amb.pasta() + QStringLiteral("/saida");
        QString arquivo = dispositivo ? QStringLiteral("/dev/full") : pasta + QStringLiteral("/lista.") + extensao;
        if (link) {
            arquivo = pasta + QStringLiteral("/devlink");
            QVERIFY(QDir().mkpath(pasta));
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), arquivo));
        }
        const QByteArray anterior("impresso antes\r\n");
        if (!dispositivo) {
            QDir().mkpath(pasta);
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão|planilha|relatório")));
        {
            std::optional<LimiteArquivo> limite;
            if (!dispositivo)
                limite.emplace(4096);
            QVERIFY(!imprime(Saida(saida), arquivo));
        }
        // The window says the print failed: the message names the cause the system gave that very write.
        Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), !dispositivo ? semEspaco(pasta)
                                    : link       ? dispositivoCheio(arquivo + QStringLiteral(" (/dev/full)"))
                                                 : dispositivoCheio(arquivo));
        if (dispositivo)
            return;
        QCOMPARE(conteudo(arquivo), anterior);
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("lista.") + extensao}));

        QVERIFY(imprime(Saida(saida), arquivo));
        const QByteArray novo = conteudo(arquivo);
        if (saida == PortaArquivo) {
            QVERIFY(novo.startsWith(anterior));
            QVERIFY(novo.endsWith("1   39,90\r\n"));
        } else {
            QVERIFY(novo.startsWith(saida == Planilha ? "PK" : "%PDF-"));
        }
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("lista.") + extensao}));
    }

    // The printer dialog proposes what the last print of its kind chose: after a print to a file, that file
    // (not the system's default queue), so Enter writes there again; copies start at one each time.
    void dialogoPropoeOUltimoArquivo()
    {
        if (!m_sistema)
            QSKIP("sem cupsd para uma fila de teste");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString()); // the real dialog
        const QString arquivo = amb.pasta() + QStringLiteral("/saida/recibo.pdf");
        const QList<LinhaComposta> recibo{{{{1, QStringLiteral("RECIBO - COMPROVANTE DE PAGAMENTO")}}}};

        FilasImpressora::defineFilas({}); // the queues of the test's print system
        QVERIFY(QDir().mkpath(amb.pasta() + QStringLiteral("/saida")));
        QString filaProposta;
        respondeDialogo([&](QDialog* d) {
            filaProposta = filaAtual(d);
            d->findChild<QSpinBox*>(DialogoImpressora::NomeCopias)->setValue(2);
            escolheArquivoNoDialogo(d, arquivo);
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora());
        QCOMPARE(filaProposta, QStringLiteral("Balcao"));
        QVERIFY(ImprimeComposto(recibo, 8));
        QCOMPARE(paginasPdf(arquivo), 2);
        QVERIFY(QFile::remove(arquivo));

        bool arquivoProposto = false;
        QString nomeProposto;
        int copias = 0;
        respondeDialogo([&](QDialog* d) {
            arquivoProposto = d->findChild<QCheckBox*>(DialogoImpressora::NomeArquivo)->isChecked();
            nomeProposto = d->findChild<QLineEdit*>(DialogoImpressora::NomeCaminho)->text();
            copias = d->findChild<QSpinBox*>(DialogoImpressora::NomeCopias)->value();
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora());
        QVERIFY(arquivoProposto);
        QCOMPARE(nomeProposto, arquivo);
        QCOMPARE(copias, 1);
        QVERIFY(ImprimeComposto(recibo, 8));
        QCOMPARE(paginasPdf(arquivo), 1);

        // A dialog cancelled changes nothing: the next one still proposes the file.
        respondeDialogo([](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QVERIFY(!SelecionaImpressora());
        respondeDialogo([&](QDialog* d) {
            arquivoProposto = d->findChild<QCheckBox*>(DialogoImpressora::NomeArquivo)->isChecked();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!SelecionaImpressora());
        QVERIFY(arquivoProposto);
    }

    // "Não" to "Deseja visualizar a impressão?" prints at once, without a dialog, on the queue last chosen: never
    // into the file another print chose in its dialog (a coupon, a day's closing). With the page printer left on
    // a file, the dialog is shown, proposing a queue; Cancel prints nothing. The file keeps its bytes either way.
    void semDialogoNuncaGravaNoArquivo_data()
    {
        QTest::addColumn<int>("escolha");
        QTest::newRow("fila escolhida") << 0;
        QTest::newRow("cancelado") << 1;
        QTest::newRow("diálogo de verdade") << 2;
    }
    void semDialogoNuncaGravaNoArquivo()
    {
        QFETCH(int, escolha);
        if (escolha == 2 && !m_sistema)
            QSKIP("sem cupsd para uma fila de teste");
        Ambiente amb;
        criaVendas();
        const QString arquivo = amb.pasta() + QStringLiteral("/cupom-c.pdf");
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            paraArquivo(p, arquivo);
            return true;
        });
        QVERIFY(SelecionaImpressora());
        QVERIFY(ImprimeComposto({{{{1, QStringLiteral("CUPOM C")}}}}, 8));
        const QByteArray cupom = conteudo(arquivo);
        QVERIFY(cupom.startsWith("%PDF-"));
        ImpressaoDesviada::limpaSaidas();

        int dialogos = 0;
        bool arquivoProposto = true;
        if (escolha == 2) {
            ImpressaoDesviada::defineDialogo({});
            ImpressaoDesviada::desviaParaPasta(QString());
            FilasImpressora::defineFilas({});
            respondeDialogo([&](QDialog* d) {
                ++dialogos;
                arquivoProposto = d->findChild<QCheckBox*>(DialogoImpressora::NomeArquivo)->isChecked() ||
                                  filaAtual(d) != QStringLiteral("Balcao");
                QTest::keyClick(d, Qt::Key_Return);
            });
        } else {
            ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
                ++dialogos;
                arquivoProposto = FilasImpressora::arquivoPdf(p);
                DialogoImpressora::escolheFila(p, QStringLiteral("Balcao"));
                return escolha != 1;
            });
        }
        // The test's queue passes bytes untouched, as a dot-matrix printer's, and takes no pages: with the real
        // dialog, what counts is where the print went.
        const bool impresso = ImprimeRelatorio(lista(), Destino::Impressora);
        QVERIFY(impresso || escolha == 2);
        QCOMPARE(conteudo(arquivo), cupom);
        QCOMPARE(dialogos, 1);
        QVERIFY(!arquivoProposto);
        if (escolha == 2)
            return;
        if (escolha == 1) {
            QVERIFY(ImpressaoDesviada::saidas().isEmpty());
            // The next dialog of its own still proposes the file chosen last.
            QString proposto;
            ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
                proposto = FilasImpressora::arquivoPdf(p) ? p.outputFileName() : QString();
                return false;
            });
            QVERIFY(!SelecionaImpressora());
            QCOMPARE(proposto, arquivo);
            return;
        }
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        QVERIFY(!ImpressaoDesviada::saidas().contains(arquivo));
        // The queue is kept: the next print without a dialog goes there at once.
        QVERIFY(ImprimeRelatorio(lista(), Destino::Impressora));
        QCOMPARE(dialogos, 1);
        QCOMPARE(ImpressaoDesviada::saidas().size(), 2);
        QCOMPARE(conteudo(arquivo), cupom);
    }

    // A print the printer's queue refuses says which queue and why, in the clerk's words, so the clerk knows to
    // restart the printer or choose another: never only "Verifique a impressora.". Each queue is chosen in the
    // printer dialog, as the clerk does; nothing is printed anywhere else.
    void filaRecusadaDizACausa_data()
    {
        QTest::addColumn<bool>("porta");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<bool>("removida");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("páginas numa fila parada")
            << false << QStringLiteral("Parada") << false
            << QStringLiteral("A impressora \"Parada\" está parada.\nReinicie a impressora (e a fila dela no "
                              "sistema) ou escolha outra impressora.");
        QTest::newRow("páginas numa fila que não aceita trabalhos")
            << false << QStringLiteral("Recusando") << false
            << QStringLiteral("A impressora \"Recusando\" não está aceitando trabalhos.\nLibere a fila da impressora "
                              "no sistema ou escolha outra impressora.");
        QTest::newRow("páginas numa fila só de texto")
            << false << QStringLiteral("Balcao") << false
            << QStringLiteral("A impressora \"Balcao\" só imprime texto (impressora matricial) e não imprime "
                              "páginas.\nEscolha outra impressora.");
        QTest::newRow("páginas numa fila removida depois de escolhida")
            << false << QStringLiteral("Sumida") << true
            << QStringLiteral("A impressora \"Sumida\" não existe mais no sistema. Escolha outra impressora.");
        QTest::newRow("texto da porta numa fila que não aceita trabalhos")
            << true << QStringLiteral("MatricialRecusando") << false
            << QStringLiteral("A impressora \"MatricialRecusando\" não está aceitando trabalhos.\nLibere a fila da "
                              "impressora no sistema ou escolha outra impressora.");
    }
    void filaRecusadaDizACausa()
    {
        QFETCH(bool, porta);
        QFETCH(QString, fila);
        QFETCH(bool, removida);
        QFETCH(QString, motivo);
        if (!m_sistema || !m_sistema->estados())
            QSKIP("sem cupsd para as filas de teste");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString()); // the real queues
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            DialogoImpressora::escolheFila(p, fila);
            return true;
        });
        QVERIFY(SelecionaImpressora(porta ? TipoImpressora::Porta : TipoImpressora::Pagina));
        if (removida)
            QVERIFY(m_sistema->remove(fila));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        QVERIFY(porta ? !ImprimePorta({QStringLiteral("CUPOM")})
                      : !ImprimeComposto({LinhaComposta{{{1, QStringLiteral("CUPOM")}}}}, 8));
        Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), Textos::OperacaoNaoRealizada + QLatin1Char('\n') + motivo);
    }

    // A new file gets the permissions the user's umask allows any new file; a file replaced keeps its own.
    void permissoesDoArquivo()
    {
        Ambiente amb;
        criaVendas();
        const mode_t antes = ::umask(027);
        const QString novo = amb.pasta() + QStringLiteral("/novo.pdf");
        const QString guardado = amb.pasta() + QStringLiteral("/guardado.pdf");
        QFile f(guardado);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("antes") == 5);
        f.close();
        QVERIFY(QFile::setPermissions(guardado, QFile::ReadOwner | QFile::WriteOwner));
        const bool gravou =
            ImprimeRelatorio(lista(), Destino::Pdf, novo) && ImprimeRelatorio(lista(), Destino::Pdf, guardado);
        const mode_t durante = ::umask(antes);
        QVERIFY(gravou);
        QCOMPARE(durante, mode_t(027));
        struct stat estado
        {};
        QCOMPARE(::stat(QFile::encodeName(novo).constData(), &estado), 0);
        QCOMPARE(estado.st_mode & 0777, mode_t(0640));
        QCOMPARE(::stat(QFile::encodeName(guardado).constData(), &estado), 0);
        QCOMPARE(estado.st_mode & 0777, mode_t(0600));
        QVERIFY(conteudo(guardado).startsWith("%PDF-"));
    }

    // Pages are counted as a reader finds them, in the page tree: a text that reads like a page object is
    // no page.
    void paginasComoUmLeitor_data()
    {
        QTest::addColumn<QByteArray>("texto");
        QTest::addColumn<int>("paginas");
        QTest::newRow("texto simples") << QByteArray("(Cupom) Tj") << 1;
        QTest::newRow("texto que imita uma página") << QByteArray("(/Type /Page) Tj (/Type/Page) Tj") << 1;
        QTest::newRow("não é PDF") << QByteArray() << 0;
    }
    void paginasComoUmLeitor()
    {
        QFETCH(QByteArray, texto);
        QFETCH(int, paginas);
        QByteArray pdf;
        if (!texto.isEmpty()) {
            const QByteArray fluxo = "BT /F1 12 Tf 72 712 Td " + texto + " ET";
            QList<QByteArray> objetos{
                "<< /Type /Catalog /Pages 2 0 R >>",
                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                "<< /Length " + QByteArray::number(fluxo.size()) + " >>\nstream\n" + fluxo + "\nendstream",
            };
            pdf = "%PDF-1.4\n";
            QList<qsizetype> posicoes;
            for (qsizetype i = 0; i < objetos.size(); ++i) {
                posicoes << pdf.size();
                pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos.at(i) + "\nendobj\n";
            }
            const qsizetype xref = pdf.size();
            pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
            for (const qsizetype p : posicoes)
                pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
            pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
                   QByteArray::number(xref) + "\n%%EOF\n";
        } else {
            pdf = "%PDF-1.4\n/Type /Page\n%%EOF\n";
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PDF ilegível")));
        }
        QCOMPARE(GravacaoArquivo::paginasPdf(pdf), paginas);
        QCOMPARE(GravacaoArquivo::pdfInteiro(pdf, 1), paginas == 1);
    }

    // Each failure is told with its own cause and no other: a print to a device that takes nothing, then a save
    // whose write the system refuses, then a failure whose cause the store has no words for. A cause told by
    // another message than its failure's never reaches a later failure's.
    void cadaFalhaComSuaCausa()
    {
        Ambiente amb;
        criaVendas();
        const QString pasta = QDir::toNativeSeparators(amb.pasta());
        const QString semGravacao =
            QStringLiteral("Operação não realizada.\nA pasta de dados da loja em %1 não permite "
                           "gravação.\nVerifique as permissões da pasta e do arquivo tavra.db e "
                           "grave novamente.")
                .arg(pasta);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão")));
        QVERIFY(!imprime(ImpressoPdf, QStringLiteral("/dev/full")));
        Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), dispositivoCheio(QStringLiteral("/dev/full")));

        EscritaRecusada recusada;
        Banco::fecha();
        QVERIFY(Banco::abre(amb.pasta()));
        Banco::aguardaVerificacao();
        const auto gravaUmaVenda = [] {
            Transacao t;
            return Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS (NOME) VALUES ('X')")) && t.confirma();
        };
        recusada.recusa(true);
        QVERIFY(!gravaUmaVenda());
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        QCOMPARE(amb.ultimoTexto(), semGravacao);

        // Refused again, but the window tells it otherwise: the next failure, of another kind, is told alone.
        QVERIFY(!gravaUmaVenda());
        Mensagem::aviso(QStringLiteral("Nenhuma venda no período."));
        recusada.recusa(false);
        QVERIFY(!Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS (SEM_TAL_COLUNA) VALUES (1)")));
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        QCOMPARE(amb.ultimoTexto(), Textos::OperacaoNaoRealizada);
        QVERIFY(gravaUmaVenda());
    }

    // An export over a spreadsheet the clerk may not replace (the file made unchangeable, its folder open to
    // writing) keeps the old file and names the file as the cause.
    void arquivoQueNaoSeSubstitui()
    {
        Ambiente amb;
        criaVendas();
        const QString arquivo = amb.pasta() + QStringLiteral("/lista.xlsx");
        const QByteArray anterior("PK planilha anterior");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
        }
        if (!imutavel(arquivo, true))
            QSKIP("only root may make a file unchangeable");
        const auto devolve = qScopeGuard([&] { imutavel(arquivo, false); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão")));
        QVERIFY(!imprime(Planilha, arquivo));
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        QCOMPARE(amb.ultimoTexto(),
                 QStringLiteral("Operação não realizada.\nO arquivo %1 não permite gravação.\nVerifique as permissões "
                                "do arquivo e tente novamente, ou escolha outra pasta.")
                     .arg(QDir::toNativeSeparators(arquivo)));
        QCOMPARE(conteudo(arquivo), anterior);
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral("*lista*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("lista.xlsx")});
    }

    // A copy that failed half-way on a full disk has given its room back by the time the cause is looked for:
    // the room it needed tells the full disk apart from a folder that could take it.
    void discoCheioDepoisDaFalha()
    {
        Ambiente amb;
        DiscoQuaseCheio disco(amb.pasta() + QStringLiteral("/pendrive"), 160 * 1024);
        if (!disco.montado())
            QSKIP("sem permissão para montar um disco pequeno");
        using C = MotivoArquivo::Causa;
        QCOMPARE(MotivoArquivo::examinaPasta(disco.pasta()), C::Nenhuma);
        QCOMPARE(MotivoArquivo::examinaPasta(disco.pasta(), 64 * 1024), C::Nenhuma);
        QCOMPARE(MotivoArquivo::examinaPasta(disco.pasta(), 1024 * 1024), C::DiscoCheio);
        QCOMPARE(MotivoArquivo::examinaPasta(disco.pasta() + QStringLiteral("/ainda/por/criar"), 1024 * 1024),
                 C::DiscoCheio);
        QVERIFY(MotivoArquivo::texto(C::DiscoCheio, disco.pasta() + QStringLiteral("/ainda"))
                    .startsWith(QStringLiteral("Não há espaço livre no disco da pasta %1.\nLibere espaço no disco e ")
                                    .arg(QDir::toNativeSeparators(disco.pasta()))));
    }

private:
    std::unique_ptr<SistemaImpressao> m_sistema;
};

QTEST_MAIN(TesteSaidaArquivo)
#include "tst_saidaarquivo.moc"
