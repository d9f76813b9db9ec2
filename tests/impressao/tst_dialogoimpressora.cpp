// The printer dialog is the program's own: the print system's queues as it answered on a thread, never a queue
// it did not name, the file a print goes to chosen in the program's own file choice and named after the document,
// the store's files never read nor written, and a print system that hangs told within the program's limit while
// the window goes on.
#include "apoio.h"
#include "testkit/ambiente.h"
#include "testkit/discocheio.h"
#include "testkit/impressaodesviada.h"
#include "testkit/loja.h"

#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/impressao/composto.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/motivoimpressao.h"
#include "common/impressao/mundoimpressao.h"
#include "common/impressao/porta.h"
#include "common/impressao/saidaimpressao.h"
#include "common/textospadrao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <thread>

using namespace tavra;
using namespace tavra::teste;

namespace {

// A file's digest, read by another process: opening a file of the store here would drop this process's locks.
QByteArray resumo(const QString& arquivo)
{
    return executa(QStringLiteral("sha256sum"), {arquivo}).left(64);
}

QString semPadrao()
{
    return Textos::OperacaoNaoRealizada + QLatin1Char('\n') +
           MotivoImpressao::texto(MotivoImpressao::Causa::SemImpressora, QString());
}

QString naoRespondeu(const QString& fila)
{
    return Textos::OperacaoNaoRealizada + QLatin1Char('\n') +
           MotivoImpressao::texto(MotivoImpressao::Causa::SemResposta, fila);
}

// A print that may have come out is told so, never as an operation not done.
QString talvezImpresso(const QString& fila)
{
    return MotivoImpressao::texto(MotivoImpressao::Causa::TalvezImpresso, fila);
}

QCheckBox* paraArquivo(QDialog* d)
{
    return d->findChild<QCheckBox*>(DialogoImpressora::NomeArquivo);
}

QString caminho(QDialog* d)
{
    return QDir::fromNativeSeparators(d->findChild<QLineEdit*>(DialogoImpressora::NomeCaminho)->text());
}

// The window the clerk works in, on the screen with the keyboard.
std::unique_ptr<QWidget> janela()
{
    auto w = std::make_unique<QWidget>();
    w->resize(640, 480);
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("a janela não apareceu");
    return w;
}

// The print system's queue made the store's page printer beforehand, as the clerk once chose it in the printer
// dialog; says whether the choice was taken.
bool escolheImpressora(const QString& fila)
{
    ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
        DialogoImpressora::escolheFila(p, fila);
        return true;
    });
    const bool escolhida = SelecionaImpressora();
    ImpressaoDesviada::defineDialogo({});
    return escolhida;
}

} // namespace

class TstDialogoImpressora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Two queues and no default printer, as a store's print server may be set up.
        m_sistema = std::make_unique<SistemaImpressao>();
        if (!m_sistema->inicia(false, false))
            m_sistema.reset();
        else if (!m_sistema->adicionaFila(QStringLiteral("Laser")))
            qFatal("a fila Laser não pôde ser criada");
    }
    void cleanupTestCase() { m_sistema.reset(); }

    void init()
    {
        if (!m_sistema)
            QSKIP("sem cupsd para as filas de teste");
    }
    void cleanup() { esqueceRespostaDialogo(); }

    // With no default printer, a print nobody sent to a queue goes nowhere and says so: the print library puts a
    // new printer on the first queue of its list, and the clerk's pages would come out on a printer nobody chose.
    void semPadraoNadaVaiParaAPrimeira_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("relatório, Não à visualização") << 0;
        QTest::newRow("documento composto") << 1;
    }
    void semPadraoNadaVaiParaAPrimeira()
    {
        QFETCH(int, como);
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString()); // the real print system
        FilasImpressora::defineFilas({});
        QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE TESTEVENDAS (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD "
                                           "REAL, DATA TEXT)")));
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES ('G', 'N', 100, 1, '2024-01-01')")));
        const QStringList antes = m_sistema->trabalhos();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        bool ok = true;
        if (como == 0)
            ok = ImprimeRelatorio({modeloTeste(QStringLiteral("lista.json")),
                                   QStringLiteral("TESTEVENDAS"),
                                   {},
                                   std::nullopt,
                                   {{QStringLiteral("titulo"), QStringLiteral("Vendas")}}},
                                  Destino::Impressora);
        else
            ok = ImprimeComposto({{{{1, QStringLiteral("CUPOM")}}}}, 8);
        QVERIFY(!ok);
        Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), semPadrao());
        QCOMPARE(m_sistema->trabalhos(), antes);
    }

    // The dialog lists the system's queues and, with no default, proposes none: Enter says there is no default
    // printer and keeps the dialog open; a queue picked is where the next print goes.
    void dialogoSemPadraoPedeUmaImpressora()
    {
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        QStringList listadas;
        QString proposta = QStringLiteral("?");
        QString aviso;
        bool continuouAberto = false;
        respondeDialogo([&](QDialog* d) {
            listadas = filasListadas(d);
            proposta = filaAtual(d);
            aviso = d->findChild<QLabel*>(QStringLiteral("semPadrao"))->text();
            QTest::keyClick(d, Qt::Key_Return);
            continuouAberto = d->isVisible();
            escolheNaLista(d, QStringLiteral("Laser"));
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")));
        QCOMPARE(listadas, QStringList({QStringLiteral("Balcao"), QStringLiteral("Laser")}));
        QCOMPARE(proposta, QString());
        QCOMPARE(aviso, DialogoImpressora::SemPadrao);
        QVERIFY(continuouAberto);
        QCOMPARE(amb.textos(), QStringList({DialogoImpressora::SemPadrao}));
        QCOMPARE(FilasImpressora::impressora(TipoImpressora::Pagina).printerName(), QStringLiteral("Laser"));
        QCOMPARE(FilasImpressora::filaPagina(), QStringLiteral("Laser"));
        // The next dialog proposes the queue chosen.
        respondeDialogo([&](QDialog* d) {
            proposta = filaAtual(d);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")));
        QCOMPARE(proposta, QStringLiteral("Laser"));
    }

    // A print system that does not run at all is named as such, not as one with no printer installed.
    void servidorForaDoAr()
    {
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        const QByteArray servidor = qgetenv("CUPS_SERVER");
        QTemporaryDir vazia;
        qputenv("CUPS_SERVER", QFile::encodeName(vazia.filePath(QStringLiteral("nenhum.sock"))));
        const auto volta = qScopeGuard([&] { qputenv("CUPS_SERVER", servidor); });
        QString aviso;
        QStringList listadas{QStringLiteral("?")};
        respondeDialogo([&](QDialog* d) {
            listadas = filasListadas(d);
            aviso = d->findChild<QLabel*>(QStringLiteral("semPadrao"))->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")));
        QCOMPARE(listadas, QStringList());
        QVERIFY2(aviso.startsWith(QStringLiteral("O sistema de impressão deste computador não responde")),
                 qPrintable(aviso));
    }

    // Switched to a file, the dialog proposes the document's own name in the folder chosen last: never the name of
    // the print before, nor the library's "Tavra.pdf".
    void arquivoPropostoTemONomeDoDocumento()
    {
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        QTemporaryDir outra;
        const QString pasta = outra.path();
        QString primeiro;
        respondeDialogo([&](QDialog* d) {
            QTest::keyClick(paraArquivo(d), Qt::Key_Space);
            primeiro = caminho(d);
            escolheArquivoNoDialogo(d, pasta + QStringLiteral("/BARRA3.pdf"));
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("BARRA3")));
        QCOMPARE(QFileInfo(primeiro).fileName(), QStringLiteral("BARRA3.pdf"));
        QVERIFY(!primeiro.startsWith(Banco::pasta() + QLatin1Char('/')));
        QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
        QCOMPARE(printer.outputFileName(), pasta + QStringLiteral("/BARRA3.pdf"));

        // Left on a file, the next document is proposed under its own name; the clerk sends it to a queue.
        QString proposto;
        respondeDialogo([&](QDialog* d) {
            proposto = paraArquivo(d)->isChecked() ? caminho(d) : QString();
            QTest::keyClick(paraArquivo(d), Qt::Key_Space);
            escolheNaLista(d, QStringLiteral("Laser"));
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")));
        QCOMPARE(proposto, pasta + QStringLiteral("/recibo.pdf"));
        QVERIFY(!FilasImpressora::arquivoPdf(printer));
        printer.setDocName(QStringLiteral("BARRA3")); // the name the last print went out under

        // On a queue, switched to a file: this document's name, in the folder chosen last.
        respondeDialogo([&](QDialog* d) {
            QTest::keyClick(paraArquivo(d), Qt::Key_Space);
            proposto = caminho(d);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("BARRA3P")));
        QCOMPARE(proposto, pasta + QStringLiteral("/BARRA3P.pdf"));
        QCOMPARE(printer.printerName(), QStringLiteral("Laser"));
    }

    // Whatever is typed in the file choice the printer dialog opens (the data folder, the store's files, a link
    // to them), nothing but SQLite opens the store's files: this copy keeps its locks and the store its bytes, and
    // no file of the store is taken to print into.
    void arquivosDaLojaNuncaAbertos_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("a pasta de dados") << QStringLiteral("%DADOS%/") << false;
        QTest::newRow("tavra.db") << QStringLiteral("%DADOS%/tavra.db") << true;
        QTest::newRow("tavra.db-wal") << QStringLiteral("%DADOS%/tavra.db-wal") << true;
        QTest::newRow("tavra.db-shm") << QStringLiteral("%DADOS%/tavra.db-shm") << true;
        QTest::newRow("um link para tavra.db") << QStringLiteral("%OUTRA%/recibo.pdf") << true;
        QTest::newRow("tavra.db por um link para a pasta") << QStringLiteral("%OUTRA%/dados/tavra.db") << true;
    }
    void arquivosDaLojaNuncaAbertos()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, recusado);
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        QTemporaryDir outra;
        QVERIFY(QFile::link(Banco::arquivoBanco(), outra.filePath(QStringLiteral("recibo.pdf"))));
        QVERIFY(QFile::link(Banco::pasta(), outra.filePath(QStringLiteral("dados"))));
        digitado.replace(QStringLiteral("%DADOS%"), Banco::pasta()).replace(QStringLiteral("%OUTRA%"), outra.path());
        Loja().referencia("0001", "DESTA");
        // A read under way, as a list on the screen holds one: SQLite holds its locks for it.
        QVERIFY(Banco::exec(QStringLiteral("BEGIN")));
        QVERIFY(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).isValid());
        const QString shm = Banco::arquivoBanco() + QStringLiteral("-shm");
        QVERIFY(travasNoArquivo(Banco::arquivoBanco()) > 0);
        QVERIFY(travasNoArquivo(shm) > 0);
        const QByteArray banco = resumo(Banco::arquivoBanco());

        respondeDialogo([&](QDialog* d) {
            escolheArquivoNoDialogo(d, digitado);
            QTest::keyClick(d, Qt::Key_Return);
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo"));
        QTest::qWait(100);
        QVERIFY(travasNoArquivo(Banco::arquivoBanco()) > 0);
        QVERIFY(travasNoArquivo(shm) > 0);
        QVERIFY(Banco::exec(QStringLiteral("COMMIT")));
        QCOMPARE(resumo(Banco::arquivoBanco()), banco);
        const QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
        QVERIFY(!FilasImpressora::arquivoPdf(printer) ||
                !DialogoArquivo::arquivoDoBanco(QFileInfo(printer.outputFileName()).canonicalFilePath()));
        if (recusado)
            QVERIFY2(amb.textos().contains(DialogoImpressora::ArquivoDoBanco), qPrintable(amb.textos().join('|')));
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A print server that hangs (stopped) before the printer dialog: the window goes on painting with a notice
    // while the server is asked, and past the program's limit the clerk is told which printer did not answer. No
    // dialog, nothing printed.
    void servidorParadoAntesDoDialogo_data()
    {
        QTest::addColumn<QString>("escolhida");
        QTest::addColumn<bool>("comDialogo");
        QTest::newRow("diálogo, nenhuma escolhida") << QString() << true;
        QTest::newRow("diálogo, Laser escolhida") << QStringLiteral("Laser") << true;
        QTest::newRow("documento sem diálogo") << QStringLiteral("Laser") << false;
    }
    void servidorParadoAntesDoDialogo()
    {
        QFETCH(QString, escolhida);
        QFETCH(bool, comDialogo);
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        if (!escolhida.isEmpty())
            QVERIFY(escolheImpressora(escolhida));
        const auto w = janela();
        int dialogos = 0;
        respondeDialogo([&](QDialog* d) {
            ++dialogos;
            d->reject();
        });
        MundoImpressao::defineLimiteConsulta(1500);
        m_sistema->para();
        const auto volta = qScopeGuard([this] {
            m_sistema->continua();
            MundoImpressao::defineLimiteConsulta(0);
            // The questions left hanging end once the server answers.
            QTest::qWait(500);
        });
        VigiaJanela relogio(w.get());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        QElapsedTimer tempo;
        tempo.start();
        const bool ok = comDialogo ? SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo"))
                                   : ImprimeComposto({{{{1, QStringLiteral("CUPOM")}}}}, 8);
        const qint64 levou = tempo.elapsed();
        relogio.para();
        QVERIFY(!ok);
        QVERIFY2(levou < 1500 + 3000, qPrintable(QString::number(levou)));
        // The window's own timers ran all along: it was never frozen.
        QVERIFY2(relogio.batidas >= 15, qPrintable(QString::number(relogio.batidas)));
        const QString nome = escolhida.isEmpty() ? QStringLiteral("padrão") : escolhida;
        QVERIFY2(relogio.aviso.startsWith(QStringLiteral("Aguardando a impressora \"%1\"").arg(nome)),
                 qPrintable(relogio.aviso));
        if (!comDialogo)
            Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), naoRespondeu(escolhida));
        QCOMPARE(dialogos, 0);
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("esperaImpressora")));
    }

    // Pages drawn, then handed to the print system: a server that hangs at that moment (stopped) holds the clerk
    // for the program's limit at most, the window painting with a notice naming the printer, and then the clerk
    // is told which printer did not answer. A server that answers gets the job.
    void servidorParadoNaEntrega_data()
    {
        QTest::addColumn<bool>("para");
        QTest::newRow("servidor parado depois das páginas") << true;
        QTest::newRow("servidor ativo") << false;
    }
    void servidorParadoNaEntrega()
    {
        QFETCH(bool, para);
        if (!m_sistema->adicionaFilaDePaginas(QStringLiteral("Folhas")))
            QSKIP("a fila de páginas não pôde ser criada");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        QVERIFY(escolheImpressora(QStringLiteral("Folhas")));
        QVERIFY(MundoImpressao::servidorResponde(QStringLiteral("Folhas")));
        const auto w = janela();
        MundoImpressao::defineLimiteConsulta(1500);
        // Should the window freeze in the hand-off, the server is resumed after a while, for the test to end
        // and tell it.
        std::atomic<bool> fim{false};
        std::thread vigia([&] {
            for (int i = 0; i < 80 && !fim; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            m_sistema->continua();
        });
        const auto volta = qScopeGuard([&] {
            fim = true;
            if (vigia.joinable())
                vigia.join();
            MundoImpressao::defineLimiteConsulta(0);
            QTest::qWait(500);
        });
        VigiaJanela relogio(w.get());
        if (para)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        const QString titulo = QStringLiteral("entrega-%1").arg(QDateTime::currentMSecsSinceEpoch());
        QElapsedTimer tempo;
        tempo.start();
        const bool ok = SaidaImpressao::imprimePaginas(FilasImpressora::impressora(TipoImpressora::Pagina), titulo,
                                                       [&](QPainter& p, QPrinter&) {
                                                           if (para)
                                                               m_sistema->para();
                                                           p.drawText(QPointF(100, 100), QStringLiteral("CUPOM"));
                                                           return true;
                                                       });
        const qint64 levou = tempo.elapsed();
        relogio.para();
        if (!para) {
            QVERIFY(ok);
            QTRY_VERIFY_WITH_TIMEOUT(m_sistema->trabalhos().join('\n').contains(QStringLiteral("Folhas-")), 10000);
            // Released once the program had its number: it is printed.
            QTRY_COMPARE_WITH_TIMEOUT(m_sistema->estadoDoTrabalho(titulo.toUtf8()), 9, 10000);
            // The paper goes with the pages, by the driver's name for it: a server left to its default paper
            // fits the page onto it.
            QTRY_VERIFY_WITH_TIMEOUT(m_sistema->pedidosDosTrabalhos().contains("media"), 10000);
            const QByteArray pedidos = m_sistema->pedidosDosTrabalhos();
            QVERIFY2(pedidos.contains("A4"), pedidos.toHex().constData());
            return;
        }
        QVERIFY2(levou < 1500 + 3000, qPrintable(QString::number(levou)));
        // The window's own timers ran all along: it was never frozen.
        QVERIFY2(relogio.batidas >= 15, qPrintable(QString::number(relogio.batidas)));
        QVERIFY(!ok);
        QVERIFY2(relogio.aviso.startsWith(QStringLiteral("Aguardando a impressora \"Folhas\"")),
                 qPrintable(relogio.aviso));
        // The server may have the job: the clerk is told plainly it may still come out, never that it did not.
        Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), talvezImpresso(QStringLiteral("Folhas")));
        QVERIFY(!w->findChild<QLabel*>(QStringLiteral("esperaImpressora")));
        // The server goes on: a job it gets is withdrawn, and nothing is printed.
        fim = true;
        vigia.join();
        QTRY_VERIFY_WITH_TIMEOUT(m_sistema->naoConcluidos(QStringLiteral("Folhas")).isEmpty(), 10000);
        QTest::qWait(2000);
        QVERIFY(m_sistema->naoConcluidos(QStringLiteral("Folhas")).isEmpty());
        QVERIFY(m_sistema->estadoDoTrabalho(titulo.toUtf8()) != 9);
    }

    // A queue removed from the system while the printer dialog is open, and picked there: the print names the queue
    // gone, and nothing comes out anywhere, not on the queue the printer object was on before; no other queue is
    // taken for the clerk's choice, nor kept for the next start.
    void filaRemovidaNoDialogo_data()
    {
        QTest::addColumn<bool>("porta");
        QTest::newRow("páginas") << false;
        QTest::newRow("texto da porta (fila bruta)") << true;
    }
    void filaRemovidaNoDialogo()
    {
        QFETCH(bool, porta);
        const QString antes = porta ? QStringLiteral("CruaAntes") : QStringLiteral("FolhasAntes");
        const QString sumida = porta ? QStringLiteral("CruaSumida") : QStringLiteral("FolhasSumida");
        const bool criadas = porta
                                 ? m_sistema->adicionaFila(antes) && m_sistema->adicionaFila(sumida)
                                 : m_sistema->adicionaFilaDePaginas(antes) && m_sistema->adicionaFilaDePaginas(sumida);
        if (!criadas)
            QSKIP("as filas não puderam ser criadas");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        const TipoImpressora tipo = porta ? TipoImpressora::Porta : TipoImpressora::Pagina;
        const auto imprime = [&] {
            return porta ? ImprimePorta({QStringLiteral("CUPOM")}, QStringLiteral("cupom-sumida"))
                         : ImprimeComposto({{{QStringLiteral("CUPOM"), 1}}},
                                           OpcoesComposto{8, QStringLiteral("cupom-sumida")});
        };
        const auto filaPortaGuardada = [] {
            QFile f(Banco::caminho(QStringLiteral("fila-porta.txt")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Printed on the queue chosen before.
        respondeDialogo([&](QDialog* d) {
            escolheNaLista(d, antes);
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora(tipo, QStringLiteral("cupom")));
        QVERIFY(imprime());
        QTRY_VERIFY_WITH_TIMEOUT(m_sistema->trabalhos().join('\n').contains(antes + QLatin1Char('-')), 10000);
        const QByteArray guardada = filaPortaGuardada();
        QCOMPARE(guardada, porta ? (antes + QLatin1Char('\n')).toUtf8() : QByteArray());
        // The queue is listed, and removed from the system as the clerk picks it.
        bool listada = false;
        respondeDialogo([&](QDialog* d) {
            listada = filasListadas(d).contains(sumida);
            escolheNaLista(d, sumida);
            QVERIFY(m_sistema->remove(sumida));
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora(tipo, QStringLiteral("cupom")));
        QVERIFY(listada);
        const QStringList trabalhos = m_sistema->trabalhos();
        const QString sumiu = Textos::OperacaoNaoRealizada +
                              QStringLiteral("\nA impressora \"%1\" não existe mais no sistema. Escolha outra "
                                             "impressora.")
                                  .arg(sumida);
        for (int vez = 0; vez < 2; ++vez) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
            QVERIFY(!imprime());
            Mensagem::aviso(Textos::VerifiqueImpressora);
            QCOMPARE(amb.ultimoTexto(), sumiu);
        }
        QTest::qWait(1000);
        QCOMPARE(m_sistema->trabalhos(), trabalhos);
        QCOMPARE(porta ? FilasImpressora::filaPorta() : FilasImpressora::filaPagina(), sumida);
        QCOMPARE(filaPortaGuardada(), guardada);
        if (porta) {
            // The system left with no default printer, the port's next dialog proposes a raw queue that is there,
            // not none.
            QVERIFY(m_sistema->padraoSumido());
            QString proposta;
            respondeDialogo([&](QDialog* d) {
                proposta = filaAtual(d);
                QTest::keyClick(d, Qt::Key_Escape);
            });
            QVERIFY(!SelecionaImpressora(tipo, QStringLiteral("cupom")));
            QVERIFY2(
                QStringList({antes, QStringLiteral("Balcao"), QStringLiteral("MatricialRecusando")}).contains(proposta),
                qPrintable(proposta));
            QVERIFY(m_sistema->voltaPadrao());
        }
        m_sistema->remove(antes);
    }

    // The print server stops as it takes a job of the port's text (handed over held) and answers nothing past the
    // program's limit: the clerk is told plainly the job may still print; resumed, the server withdraws it, and
    // no paper comes out. Without the print system's lp on the machine, the print says so.
    void servidorParaComOTrabalho()
    {
        if (!m_sistema->adicionaFila(QStringLiteral("CruaParada")))
            QSKIP("a fila não pôde ser criada");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        respondeDialogo([&](QDialog* d) {
            escolheNaLista(d, QStringLiteral("CruaParada"));
            QTest::keyClick(d, Qt::Key_Return);
        });
        QVERIFY(SelecionaImpressora(TipoImpressora::Porta, QStringLiteral("cupom")));
        MundoImpressao::defineLimiteConsulta(1500);
        const auto volta = qScopeGuard([this] {
            m_sistema->continua();
            MundoImpressao::defineLimiteConsulta(0);
            m_sistema->remove(QStringLiteral("CruaParada"));
        });
        {
            LpParaOServidor lp(m_sistema->pid());
            QVERIFY(lp.pronto());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
            QVERIFY(!ImprimePorta({QStringLiteral("CUPOM")}, QStringLiteral("cupom-parado")));
            Mensagem::aviso(Textos::VerifiqueImpressora);
            QCOMPARE(amb.ultimoTexto(), talvezImpresso(QStringLiteral("CruaParada")));
            // The server has the job, held.
            QCOMPARE(m_sistema->estadoDoTrabalho("cupom-parado"), 4);
            m_sistema->continua();
            QTRY_COMPARE_WITH_TIMEOUT(m_sistema->estadoDoTrabalho("cupom-parado"), 7, 10000);
            QTest::qWait(1000);
            QCOMPARE(m_sistema->estadoDoTrabalho("cupom-parado"), 7);
        }
        // The server answering, the text is printed.
        QVERIFY(ImprimePorta({QStringLiteral("CUPOM")}, QStringLiteral("cupom-de-novo")));
        QTRY_COMPARE_WITH_TIMEOUT(m_sistema->estadoDoTrabalho("cupom-de-novo"), 9, 10000);
        QTemporaryDir semProgramas;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(semProgramas.path()));
        const auto voltaPath = qScopeGuard([&] { qputenv("PATH", path); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        QVERIFY(!ImprimePorta({QStringLiteral("CUPOM")}, QStringLiteral("cupom-sem-lp")));
        Mensagem::aviso(Textos::VerifiqueImpressora);
        QCOMPARE(amb.ultimoTexto(), Textos::OperacaoNaoRealizada + QLatin1Char('\n') +
                                        MotivoImpressao::texto(MotivoImpressao::Causa::SemLp, QString()));
    }

    // The pages of a print wait in a temporary file until the print system has them; whatever becomes of the
    // print, the file is gone when the clerk gets the window back.
    void paginasTemporariasApagadas_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("impressas") << QStringLiteral("impressas");
        QTest::newRow("o desenho das páginas falhou") << QStringLiteral("desenho");
        QTest::newRow("a fila sumiu antes da entrega (lp falhou)") << QStringLiteral("sumiu");
        QTest::newRow("o servidor parou na entrega (lp parado no limite)") << QStringLiteral("parado");
        QTest::newRow("a pasta temporária encheu") << QStringLiteral("cheia");
    }
    void paginasTemporariasApagadas()
    {
        QFETCH(QString, como);
        const QString fila = QStringLiteral("Temporarias");
        if (!m_sistema->adicionaFilaDePaginas(fila))
            QSKIP("a fila de páginas não pôde ser criada");
        // The store's folder first, outside the temporary folder under test.
        Ambiente amb;
        QTemporaryDir temporaria;
        std::optional<DiscoQuaseCheio> disco;
        if (como == QLatin1String("cheia")) {
            disco.emplace(temporaria.filePath(QStringLiteral("cheia")), 2048);
            if (!disco->montado())
                QSKIP("sem permissão para montar um disco pequeno");
        }
        const QString pastaTemporaria = disco ? disco->pasta() : temporaria.path();
        const QByteArray tmpAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", pastaTemporaria.toLocal8Bit());
        std::atomic<bool> fim{false};
        std::thread vigia;
        const auto volta = qScopeGuard([&] {
            qputenv("TMPDIR", tmpAntes);
            fim = true;
            if (vigia.joinable())
                vigia.join();
            MundoImpressao::defineLimiteConsulta(0);
        });
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        QVERIFY(escolheImpressora(fila));
        MundoImpressao::defineLimiteConsulta(1500);
        const auto temporarios = [&] {
            return QDir(pastaTemporaria).entryList({QStringLiteral("tavra-impressao-*")}, QDir::Files);
        };
        int duranteODesenho = 0;
        if (como != QLatin1String("impressas"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        const auto desenha = [&](QPainter& p, QPrinter&) {
            duranteODesenho = int(temporarios().size());
            p.drawText(QPointF(100, 100), QStringLiteral("CUPOM"));
            // More than the full disk takes.
            if (como == QLatin1String("cheia"))
                for (int i = 0; i < 200; ++i)
                    p.drawText(QPointF(100, 100 + 40 * i), QStringLiteral("CUPOM %1 ").arg(i).repeated(20));
            if (como == QLatin1String("sumiu"))
                m_sistema->remove(fila);
            if (como == QLatin1String("parado")) {
                m_sistema->para();
                vigia = std::thread([&] {
                    for (int i = 0; i < 80 && !fim; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    m_sistema->continua();
                });
            }
            return como != QLatin1String("desenho");
        };
        const QString titulo = QStringLiteral("temporarias-") + como;
        const bool ok =
            SaidaImpressao::imprimePaginas(FilasImpressora::impressora(TipoImpressora::Pagina), titulo, desenha);
        QCOMPARE(ok, como == QLatin1String("impressas"));
        QCOMPARE(duranteODesenho, 1);
        QCOMPARE(temporarios(), QStringList());
        // A disk that could not take the pages is told as such, not as a printer that refused them.
        if (disco) {
            Mensagem::aviso(Textos::VerifiqueImpressora);
            // The temporary folder is the program's: the clerk, who chose no folder, is not told to choose another.
            QCOMPARE(amb.ultimoTexto(), Textos::OperacaoNaoRealizada +
                                            QStringLiteral("\nNão há espaço livre no disco da pasta %1.\nLibere "
                                                           "espaço no disco e tente novamente.")
                                                .arg(disco->pasta()));
            QVERIFY(m_sistema->pedidoDoTrabalho(titulo.toUtf8()).isEmpty());
        }
        m_sistema->remove(fila);
    }

    // The colour the clerk chose in the printer dialog goes with the job, in the print system's own words; the
    // choice is offered for a colour printer only, and a job for another is left to the print system (which
    // prints it in shades of grey).
    void corEscolhidaVaiComOTrabalho_data()
    {
        QTest::addColumn<bool>("colorida");
        QTest::addColumn<int>("escolha"); // down arrows in the colour box: 0 as proposed, 1 the next
        QTest::addColumn<QByteArray>("pedido");
        QTest::newRow("impressora colorida, tons de cinza") << true << 1 << QByteArray("monochrome");
        QTest::newRow("impressora colorida, colorida") << true << 0 << QByteArray("color");
        QTest::newRow("impressora em preto e branco") << false << 0 << QByteArray("monochrome");
    }
    void corEscolhidaVaiComOTrabalho()
    {
        QFETCH(bool, colorida);
        QFETCH(int, escolha);
        QFETCH(QByteArray, pedido);
        const QString fila = colorida ? QStringLiteral("Colorida") : QStringLiteral("Cinza");
        if (!m_sistema->adicionaFilaDePaginas(fila, colorida))
            QSKIP("a fila de páginas não pôde ser criada");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        bool corVisivel = !colorida;
        QString proposta;
        respondeDialogo([&](QDialog* d) {
            escolheNaLista(d, fila);
            auto* cor = d->findChild<QComboBox*>(DialogoImpressora::NomeCor);
            corVisivel = cor->isVisible();
            proposta = cor->currentText();
            if (corVisivel) {
                cor->setFocus();
                for (int i = 0; i < escolha; ++i)
                    QTest::keyClick(cor, Qt::Key_Down);
            }
            QTest::keyClick(d, Qt::Key_Return);
        });
        const bool escolheu = SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("cor"));
        QVERIFY2(escolheu, qPrintable(amb.textos().join('|')));
        QCOMPARE(corVisivel, colorida);
        if (colorida)
            QCOMPARE(proposta, QStringLiteral("Colorida"));
        const QByteArray titulo = QStringLiteral("cor-%1").arg(QDateTime::currentMSecsSinceEpoch()).toUtf8();
        QVERIFY(SaidaImpressao::imprimePaginas(FilasImpressora::impressora(TipoImpressora::Pagina),
                                               QString::fromUtf8(titulo), [](QPainter& p, QPrinter&) {
                                                   p.drawText(QPointF(100, 100), QStringLiteral("CUPOM"));
                                                   return true;
                                               }));
        QTRY_VERIFY_WITH_TIMEOUT(m_sistema->pedidoDoTrabalho(titulo).contains("media"), 10000);
        const QByteArray feito = m_sistema->pedidoDoTrabalho(titulo);
        const qsizetype onde = feito.indexOf("print-color-mode");
        QVERIFY2(onde >= 0, feito.toHex().constData());
        // The attribute's value follows its name: two bytes of length, then the word.
        const qsizetype inicio = onde + qsizetype(strlen("print-color-mode"));
        const int tamanho = (uchar(feito.at(inicio)) << 8) | uchar(feito.at(inicio + 1));
        QCOMPARE(feito.mid(inicio + 2, tamanho), pedido);
        if (!colorida)
            return;
        // The next dialog proposes what the clerk chose.
        respondeDialogo([&](QDialog* d) {
            proposta = d->findChild<QComboBox*>(DialogoImpressora::NomeCor)->currentText();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("cor")));
        QCOMPARE(proposta, escolha ? QStringLiteral("Tons de cinza") : QStringLiteral("Colorida"));
    }

    // A label sheet on a printer whose driver prints nearer one edge than another (a wide top, a narrow left):
    // the pages the server gets put every label and its barcode where the sheet's own layout puts them, on its
    // sticker, whole.
    void etiquetasNumaImpressoraDeMargensDesiguais()
    {
        const QString fila = QStringLiteral("MargensDesiguais");
        // 12,7 mm at the top, 2,8 mm at the left, 6,35 mm at the bottom.
        if (!m_sistema->adicionaFilaDePaginas(fila, false, QStringLiteral("8 18 587 806")))
            QSKIP("a fila de páginas não pôde ser criada");
        Ambiente amb;
        ImpressaoDesviada::desviaParaPasta(QString());
        FilasImpressora::defineFilas({});
        QVERIFY(escolheImpressora(fila));
        QVERIFY(
            Banco::exec(QStringLiteral("CREATE TABLE ETIQ (CONTA, CODIGO, TIPO, VALOR, NOME, NN, DES, PRAZO, V3)")));
        for (int k = 1; k <= 30; ++k)
            QVERIFY(
                Banco::exec(QStringLiteral("INSERT INTO ETIQ VALUES (?, ?, 'T', '1,00', 'N', 'L', 'D', '2,00', 'V')"),
                            {k, QStringLiteral("*%1*").arg(10000 + k)}));
        const Relatorio etiquetas{QStringLiteral("BARRA3"), QStringLiteral("ETIQ"), {}, QPointF(), {}};
        QTemporaryDir pasta;
        const QString referencia = pasta.filePath(QStringLiteral("referencia.pdf"));
        QVERIFY(ImprimeRelatorio(etiquetas, Destino::Pdf, referencia));
        // The sheet is laid out for Letter, which this printer has not: the clerk is told so before any page goes
        // out, and once he says so it comes on A4, at its own size.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("impressão: a impressora não tem o papel")));
        amb.respondeSim();
        QVERIFY(ImprimeRelatorio(etiquetas, Destino::Impressora));
        QCOMPARE(amb.textos(),
                 QStringList({QStringLiteral("A impressora \"MargensDesiguais\" não tem o papel %1 desta folha de "
                                             "etiquetas: ela sairia no papel %2, e as etiquetas podem não cair nos "
                                             "seus adesivos.\n\nImprimir assim mesmo?")
                                  .arg(QPageSize(QPageSize::Letter).name(), QPageSize(QPageSize::A4).name())}));
        QString recebido;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(recebido = m_sistema->documentoDoTrabalho("BARRA3")).isEmpty() && QFileInfo(recebido).size() > 0, 10000);
        const QList<PalavraPdf> impressas = palavrasPdf(recebido);
        const QList<PalavraPdf> doModelo = palavrasPdf(referencia);
        QCOMPARE(impressas.size(), doModelo.size());
        for (qsizetype i = 0; i < impressas.size(); ++i) {
            const QRectF a = impressas.at(i).caixa;
            const QRectF b = doModelo.at(i).caixa;
            QVERIFY2(qAbs(a.left() - b.left()) < 1 && qAbs(a.top() - b.top()) < 0.3,
                     qPrintable(QStringLiteral("\"%1\" em %2, %3 mm, não %4, %5 mm")
                                    .arg(impressas.at(i).texto)
                                    .arg(a.left())
                                    .arg(a.top())
                                    .arg(b.left())
                                    .arg(b.top())));
            // Nothing where the printer does not print.
            QVERIFY2(a.top() >= 12.7 - 0.5 && a.left() >= 2.8 - 0.5 && a.bottom() <= 297 - 6.35 + 0.5 &&
                         a.right() <= 210 - 2.8 + 0.5,
                     qPrintable(impressas.at(i).texto));
        }
        QStringList codigos;
        for (int k = 1; k <= 30; ++k)
            codigos << QString::number(10000 + k);
        const QStringList lidos = codigosNoPdf(recebido, pasta.path());
        QVERIFY2(lidos.size() >= 20, qPrintable(lidos.join(' ')));
        for (const QString& c : lidos)
            QVERIFY2(codigos.contains(c), qPrintable(c));

        // A receipt composed line by line starts at the edge the printer prints from, every line whole.
        QList<LinhaPecas> recibo;
        for (int i = 0; i < 40; ++i)
            recibo.append({{QStringLiteral("RECIBO%1").arg(i), 1}, {QStringLiteral("%1,00").arg(1000 + i), 70, true}});
        QVERIFY(ImprimeComposto(recibo, OpcoesComposto{10, QStringLiteral("recibo-margens")}));
        QTRY_VERIFY_WITH_TIMEOUT(!(recebido = m_sistema->documentoDoTrabalho("recibo-margens")).isEmpty() &&
                                     QFileInfo(recebido).size() > 0,
                                 10000);
        const QList<PalavraPdf> linhas = palavrasPdf(recebido);
        QCOMPARE(linhas.size(), 80);
        for (const PalavraPdf& p : linhas) {
            const QRectF a = p.caixa;
            QVERIFY2(a.top() >= 12.7 - 0.5 && a.left() >= 2.8 - 0.5 && a.bottom() <= 297 - 6.35 + 0.5 &&
                         a.right() <= 210 - 2.8 + 0.5,
                     qPrintable(QStringLiteral("%1 em %2, %3 mm").arg(p.texto).arg(a.left()).arg(a.top())));
            if (p.texto == QLatin1String("RECIBO0"))
                QVERIFY2(a.left() < 2.8 + 1 && a.top() < 12.7 + 6, qPrintable(QString::number(a.left())));
        }
        m_sistema->remove(fila);
    }

private:
    std::unique_ptr<SistemaImpressao> m_sistema;
};

QTEST_MAIN(TstDialogoImpressora)
#include "tst_dialogoimpressora.moc"
