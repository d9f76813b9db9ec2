// Nothing that waits on the world outside the program runs while this copy holds the store's write lock: a box
// waits on the clerk, a print on the print system, a file choice on both. Each of them refuses, without waiting,
// inside a save, and works as ever outside it; a report's own tables are filled without taking the lock at all.
#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/porta.h"
#include "common/impressao/saidaimpressao.h"
#include "common/mensagem.h"
#include "common/processo.h"
#include "common/tabelatrabalho.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/loja.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPrinter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Each thing that may wait, as a caller reaches it: true when it went ahead (shown, printed, chosen).
using Espera = std::function<bool(const Ambiente&)>;

QList<LinhaComposta> umaLinha()
{
    return {{{{1, QStringLiteral("RECIBO")}}}};
}

// Another terminal's save: a connection of its own that takes the write lock without waiting for it.
bool outroTerminalGrava(const QString& arquivo)
{
    bool gravou = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outroTerminal"));
        db.setDatabaseName(arquivo);
        if (db.open()) {
            QSqlQuery q(db);
            gravou = q.exec(QStringLiteral("PRAGMA busy_timeout=0")) && q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                     q.exec(QStringLiteral("INSERT INTO DT (DT) VALUES ('outro terminal')")) &&
                     q.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outroTerminal"));
    return gravou;
}

// A wait reached through a helper, as a planted one in a save's mark would be: an event loop that a timer ends.
void esperaUmInstante()
{
    QEventLoop laco;
    QTimer::singleShot(0, &laco, &QEventLoop::quit);
    laco.exec();
}

} // namespace

Q_DECLARE_METATYPE(Espera)

class TstEsperaForaDaEscrita : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recusadaNaEscrita_data();
    void recusadaNaEscrita();
    void tabelaDeRelatorioNaoPrendeALoja();
    void lacoDeEventosNaEscrita_data();
    void lacoDeEventosNaEscrita();
};

void TstEsperaForaDaEscrita::recusadaNaEscrita_data()
{
    QTest::addColumn<Espera>("espera");
    QTest::addColumn<bool>("foraTambem"); // also tried outside a save (a real file dialog would block the test)
    QTest::newRow("aviso") << Espera([](const Ambiente& amb) {
        Mensagem::aviso(QStringLiteral("Conta baixada com sucesso."));
        return !amb.pedidos().isEmpty();
    }) << true;
    QTest::newRow("pergunta") << Espera([](const Ambiente&) {
        return Mensagem::pergunta(QStringLiteral("Confirma credito o caixa?"));
    }) << true;
    QTest::newRow("entrada") << Espera([](const Ambiente&) {
        return Mensagem::entrada(QStringLiteral("Digite")).has_value();
    }) << true;
    QTest::newRow("diálogo da impressora") << Espera([](const Ambiente&) { return SelecionaImpressora(); }) << true;
    QTest::newRow("páginas") << Espera([](const Ambiente&) { return ImprimeComposto(umaLinha(), 8); }) << true;
    QTest::newRow("porta") << Espera([](const Ambiente&) { return ImprimePorta({QStringLiteral("RECIBO")}); }) << true;
    QTest::newRow("escolha de arquivo") << Espera([](const Ambiente&) {
        return !DialogoArquivo::salvaComo(nullptr, QStringLiteral("Salvar como"), QString(), QString()).isEmpty();
    }) << false;
}

void TstEsperaForaDaEscrita::recusadaNaEscrita()
{
    QFETCH(Espera, espera);
    QFETCH(bool, foraTambem);
    Ambiente amb;
    QStringList recusadas;
    Banco::defineAvisoEsperaNaEscrita([&recusadas](const QString& oQue) { recusadas << oQue; });
    ImpressaoDesviada::defineDialogo([](QPrinter&) { return true; });
    Porta::definePorta(amb.pasta() + QStringLiteral("/porta"));
    {
        Transacao t;
        QVERIFY(t.iniciada());
        QVERIFY(Banco::seguraEscrita());
        amb.respondeSim();
        amb.respondeTexto(QStringLiteral("texto"));
        QVERIFY(!espera(amb));
        QCOMPARE(recusadas.size(), 1);
        QCOMPARE(amb.pedidos().size(), 0);
        QCOMPARE(ImpressaoDesviada::saidas(), QStringList());
    }
    QVERIFY(!Banco::seguraEscrita());
    if (foraTambem) {
        QVERIFY(espera(amb));
        QCOMPARE(recusadas.size(), 1);
    }
    Porta::esquece();
}

void TstEsperaForaDaEscrita::tabelaDeRelatorioNaoPrendeALoja()
{
    Ambiente amb;
    // A report's work table filled and then printed from: the store stays free for every other terminal.
    TabelaTrabalho tabela(QStringLiteral("RELA10"), {QStringLiteral("TIPO")});
    QVERIFY(tabela.adicionaNaOrdem({QStringLiteral("Receber")}));
    QVERIFY(!Banco::seguraEscrita());
    QVERIFY(outroTerminalGrava(Banco::arquivoBanco()));
    QVERIFY(tabela.conclui());
    QCOMPARE(Banco::valor(QStringLiteral("SELECT count(*) FROM DT")).toInt(), 1);
    // The store's own save holds it.
    Transacao t;
    QVERIFY(t.iniciada());
    QVERIFY(!outroTerminalGrava(Banco::arquivoBanco()));
}

// Whatever turns the event loop inside a save is refused, however it was reached: the loop itself tells. Each kind
// is told once per save, and nothing is told outside one. A process is not started at all.
void TstEsperaForaDaEscrita::lacoDeEventosNaEscrita_data()
{
    QTest::addColumn<Espera>("espera");
    QTest::addColumn<bool>("impedida"); // refused before it began
    QTest::newRow("laço de eventos por um ajudante") << Espera([](const Ambiente&) {
        esperaUmInstante();
        return true;
    }) << false;
    QTest::newRow("processEvents") << Espera([](const Ambiente&) {
        QCoreApplication::processEvents();
        return true;
    }) << false;
    QTest::newRow("janela modal") << Espera([](const Ambiente&) {
        QDialog janela;
        QTimer::singleShot(0, &janela, &QDialog::accept);
        return janela.exec() == QDialog::Accepted;
    }) << false;
    QTest::newRow("outro processo") << Espera([](const Ambiente&) {
        QProcess processo;
        const bool iniciado = Processo::inicia(processo, QStringLiteral("true"), {});
        if (iniciado)
            processo.waitForFinished(5000);
        return iniciado;
    }) << true;
}

void TstEsperaForaDaEscrita::lacoDeEventosNaEscrita()
{
    QFETCH(Espera, espera);
    QFETCH(bool, impedida);
    Ambiente amb;
    QStringList recusadas;
    Banco::defineAvisoEsperaNaEscrita([&recusadas](const QString& oQue) { recusadas << oQue; });
    for (int gravacao = 1; gravacao <= 2; ++gravacao) {
        Transacao t;
        QVERIFY(t.iniciada());
        QVERIFY(teste::gravaNaLoja(QStringLiteral("INSERT INTO DT (DT) VALUES ('x')")));
        QCOMPARE(espera(amb), !impedida);
        if (!impedida)
            espera(amb);
        QCOMPARE(recusadas.size(), gravacao);
        QVERIFY(t.confirma());
    }
    QVERIFY(espera(amb));
    QCOMPARE(recusadas.size(), 2);
}

QTEST_MAIN(TstEsperaForaDaEscrita)
#include "tst_esperaforadaescrita.moc"
