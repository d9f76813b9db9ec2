/*
 * Exercises, with the Qt Test framework, the store settings screen opened as EMPRE, the backup
 * screen opened as AUTO, and the Backup class behind that screen. Each slot builds its own
 * teste::Ambiente, which gives it a working folder, an open database and a record of the messages
 * shown. init registers the shell's screens before every slot, and cleanup clears the window
 * registry after it, so no screen carries over into the next test. The settings tests fill in
 * widgets, press the save button or trigger the save action, then check the messages and re-read
 * the row through Loja::le or raw SQL. The backup tests swap in copy functions through defineCopia
 * to fail part-way, damage the output or hide the window, then inspect the dated folder on disk
 * through separate SQLite connections.
 */
#include "app/auto.h"
#include "app/backup.h"
#include "app/empre.h"
#include "app/loja.h"
#include "app/registro.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/teclado.h"
#include "telas.h"
#include "testkit/ambiente.h"
#include "testkit/discocheio.h"
#include "testkit/loja.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace tavra;
using namespace tavra::shell;

namespace {

// Creates any missing parent folders first, because QFile cannot open a path whose folder does not
// exist. If the open fails, QVERIFY records the failure and returns from this helper only, so the
// calling test goes on running.
void escreve(const QString& caminho, const QByteArray& conteudo)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// expected non-empty content instead of aborting the test.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The store name inside a copied database, read on a connection of its own.
QString nomeNaCopia(const QString& arquivo)
{
    QString nome;
    {
        // A named connection keeps the copy apart from the program's own connection. The inner
        // block destroys db and q before removeDatabase runs, as Qt requires, so no handle still
        // refers to the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
        db.setDatabaseName(arquivo);
        if (db.open()) {
            QSqlQuery q(db);
            // An empty string comes back if the table is missing or has no row, so the caller's
            // comparison fails instead of crashing.
            if (q.exec(QStringLiteral("SELECT A1 FROM EMPE")) && q.next())
                nome = q.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copia"));
    return nome;
}

// What SQLite's quick check finds in a copy, and how the copy keeps its log, read on a connection of its own.
QStringList verificacaoDaCopia(const QString& arquivo)
{
    QStringList r;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("verifica"));
        db.setDatabaseName(arquivo);
        // The copy is opened read-only, so checking it cannot write to it or change the journal
        // mode being checked.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // The journal mode comes first in the list. A copy left in WAL mode would therefore
            // show 'wal' instead of 'delete' at index 0.
            if (q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next())
                r << q.value(0).toString();
            // quick_check yields a single row 'ok' when it finds nothing, and one row per problem
            // otherwise. Those rows follow the mode in the list.
            if (q.exec(QStringLiteral("PRAGMA quick_check")))
                while (q.next())
                    r << q.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("verifica"));
    return r;
}

// Enough references that every index of the table takes several pages.
void guardaReferencias(int quantas)
{
    // All the inserts run inside one Transacao, which confirma commits at the end.
    Transacao t;
    // For i = 7 the row gets GR '0007', E2 'SAPATO 7' and E3 'FORNECEDOR-DE-CALÇADOS-' followed by
    // the 7 right-aligned in six places with spaces.
    for (int i = 1; i <= quantas; ++i)
        QVERIFY(Banco::insere(QStringLiteral("GRUPO"),
                              {{QStringLiteral("GR"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                               {QStringLiteral("E2"), QStringLiteral("SAPATO %1").arg(i)},
                               {QStringLiteral("E3"), QStringLiteral("FORNECEDOR-DE-CALÇADOS-%1").arg(i, 6)}}));
    QVERIFY(t.confirma());
}

// The complete text the backup screen shows on success. Tests compare it whole, so any change to
// the wording must be copied here.
const QString Sucesso =
    QStringLiteral("O backup foi realizado com sucesso.\n"
                   "Foi criado uma sub-pasta com a data de hoje e salvo os bancos de dados, dentro desta pasta.\n"
                   "Está é uma opção de backup, porém é importante que se faça uma cópia da pasta toda em um CD,\n"
                   "para que não seja perdida nenhuma informação em caso de problemas com o computador.");

} // namespace

// Each private slot is one test case run by QTEST_MAIN, with init before it and cleanup after it.
class TesteBackupLoja : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Lets Janelas::abre find the shell's screens by name, such as EMPRE and AUTO.
    void init() { teste::registroDoShell(); }
    // Clears the window registry so that a screen left open by one test is not picked up by the
    // next.
    void cleanup() { Janelas::limpaRegistro(); }

    // Saves through the Command16 button, then closes and reopens the database. This shows the
    // values reached the file and were not just held by the screen.
    void lojaGravaESobrevive()
    {
        teste::Ambiente amb;
        auto* tela = Janelas::abre(QStringLiteral("EMPRE"));
        QCOMPARE(tela->windowTitle(), QStringLiteral("Cadastro da Loja"));
        teste::digita(teste::acha(tela, QStringLiteral("A1")), QStringLiteral("MODAS ANA"));
        teste::digita(teste::acha(tela, QStringLiteral("A2")), QStringLiteral("3222-1000"));
        teste::digita(teste::acha(tela, QStringLiteral("A3")), QStringLiteral("Rua das Flores, 10"));
        teste::digita(teste::acha(tela, QStringLiteral("A5")), QStringLiteral("Obrigado, volte sempre"));
        // A10 is looked up as a QComboBox in the next test, so its text is set with defineTexto
        // instead of typed keys.
        defineTexto(teste::acha(tela, QStringLiteral("A10")), QStringLiteral("USB"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação realizada.")});

        // The data survive closing and reopening the store's database.
        tela->close();
        // Closing and reopening on the same folder makes the next read come from the file on disk.
        Banco::fecha();
        QVERIFY(Banco::abre(amb.pasta()));
        const auto lida = Loja::le();
        QVERIFY(lida);
        const Loja& l = *lida;
        QCOMPARE(l.nome, QStringLiteral("MODAS ANA"));
        QCOMPARE(l.telefone, QStringLiteral("3222-1000"));
        QCOMPARE(l.endereco1, QStringLiteral("Rua das Flores, 10"));
        QCOMPARE(l.mensagem1, QStringLiteral("Obrigado, volte sempre"));
        QCOMPARE(l.impressora, QStringLiteral("USB"));
        // Exactly one settings row must exist: saving updates the row rather than adding another.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM EMPE")).toInt(), 1);
        // Reopening the screen checks that it loads the saved values back into its fields.
        tela = Janelas::abre(QStringLiteral("EMPRE"));
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("A1"))), QStringLiteral("MODAS ANA"));
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("A10"))), QStringLiteral("USB"));
    }

    // Each row gives the port typed, the colour stored beforehand in x10, and what both columns
    // must hold after the save. For example, a lower-case 'usb' is stored as LPT1 while 'USB' is
    // kept, and an empty or null colour is stored as VERDE while AZUL and ROSA stay.
    void portaECorCorrigidas_data()
    {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QVariant>("cor");
        QTest::addColumn<QString>("portaGravada");
        QTest::addColumn<QString>("corGravada");
        QTest::newRow("usb in small letters") << "usb" << QVariant(QStringLiteral("AZUL")) << "LPT1"
                                              << "AZUL";
        QTest::newRow("USB") << "USB" << QVariant(QStringLiteral("ROSA")) << "USB"
                             << "ROSA";
        QTest::newRow("anything") << "COM1" << QVariant(QStringLiteral("")) << "LPT1"
                                  << "VERDE";
        QTest::newRow("Null colour") << "LPT1" << QVariant() << "LPT1"
                                     << "VERDE";
    }
    // Saves through the action named sdfsd instead of the Command16 button, so this save path must
    // apply the same corrections.
    void portaECorCorrigidas()
    {
        QFETCH(QString, porta);
        QFETCH(QVariant, cor);
        QFETCH(QString, portaGravada);
        QFETCH(QString, corGravada);
        teste::Ambiente amb;
        // The colour is written into x10 before the screen opens, so the screen loads it as its
        // starting value. An empty QVariant binds SQL NULL, which gives the null-colour row.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET x10 = ?"), {cor}));
        auto* tela = Janelas::abre(QStringLiteral("EMPRE"));
        teste::acha<QComboBox>(tela, QStringLiteral("A10"))->setEditText(porta);
        tela->findChild<QAction*>(QStringLiteral("sdfsd"))->trigger();
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada."));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A10 FROM EMPE")).toString(), portaGravada);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT x10 FROM EMPE")).toString(), corGravada);
        // After the save the field itself must show the corrected port, not the text that was
        // typed.
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("A10"))), portaGravada);
    }

    // A trigger that aborts every UPDATE on EMPE makes the save fail inside SQLite. The screen
    // must report the failure, and the stored name must stay 'ANTIGA'.
    void lojaGravacaoQueFalha()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'ANTIGA'")));
        QVERIFY(Banco::exec(
            QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON EMPE BEGIN SELECT RAISE(ABORT, 'disco'); END")));
        auto* tela = Janelas::abre(QStringLiteral("EMPRE"));
        teste::digita(teste::acha(tela, QStringLiteral("A1")), QStringLiteral("NOVA"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação não realizada.")});
        // value_or(Loja{}) keeps the comparison defined when Loja::le returns nothing; the name is
        // then empty and the check fails.
        QCOMPARE(Loja::le().value_or(Loja{}).nome, QStringLiteral("ANTIGA"));
    }

    // Two settings screens open (two windows, or two terminals): the one that saves last loaded settings
    // that are no longer there, and stores nothing; its own saves in a row go through.
    void lojaNaoSobrescreveOutraTela()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'ANTIGA', A2 = '1111-1111'")));
        auto* tela = Janelas::abre(QStringLiteral("EMPRE"));
        // A2 is changed after the screen has loaded, so the values the screen holds no longer
        // match the row.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A2 = '2222-2222'")));
        teste::digita(teste::acha(tela, QStringLiteral("A1")), QStringLiteral("NOVA"));
        // The save is refused with AlteradoEmOutraTela, and neither field changes: the name stays
        // 'ANTIGA' and the newer telephone survives.
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
        QCOMPARE(Loja::le().value_or(Loja{}).nome, QStringLiteral("ANTIGA"));
        QCOMPARE(Loja::le().value_or(Loja{}).telefone, QStringLiteral("2222-2222"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM EMPE")).toInt(), 1);

        // The window is closed and pending events run before reopening, so the new screen loads
        // the current row.
        tela->close();
        teste::processa();
        amb.limpaMensagens();
        tela = Janelas::abre(QStringLiteral("EMPRE"));
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("A2"))), QStringLiteral("2222-2222"));
        teste::digita(teste::acha(tela, QStringLiteral("A1")), QStringLiteral("NOVA"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command16")));
        // Both saves in a row are expected to succeed. So a save must not count the screen's own
        // previous write as a change made elsewhere.
        teste::digita(teste::acha(tela, QStringLiteral("A4")), QStringLiteral("Centro"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(),
                 (QStringList{QStringLiteral("Operação realizada."), QStringLiteral("Operação realizada.")}));
        QCOMPARE(Loja::le().value_or(Loja{}).nome, QStringLiteral("NOVA"));
        QCOMPARE(Loja::le().value_or(Loja{}).endereco2, QStringLiteral("Centro"));
        QCOMPARE(Loja::le().value_or(Loja{}).telefone, QStringLiteral("2222-2222"));
    }

    // Settings that could not be read are told, and the fields stay empty: saving that screen must not wipe
    // the stored ones, nor add a second settings row.
    void lojaIlegivelNaoEApagada()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'ANTIGA', A2 = '1111-1111'")));
        // Renaming the table makes the screen's load fail. The screen must report
        // OperacaoNaoRealizada and leave its fields empty.
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE EMPE RENAME TO EMPE_fora")));
        auto* tela = Janelas::abre(QStringLiteral("EMPRE"));
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("A2"))), QString());
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        // The table is restored before the save, so the database could take the write. The save
        // must still refuse, because the screen never loaded the settings.
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE EMPE_fora RENAME TO EMPE")));
        amb.limpaMensagens();
        teste::digita(teste::acha(tela, QStringLiteral("A1")), QStringLiteral("NOVA"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(Loja::le().value_or(Loja{}).nome, QStringLiteral("ANTIGA"));
        QCOMPARE(Loja::le().value_or(Loja{}).telefone, QStringLiteral("1111-1111"));
        // Still exactly one row: after the failed load, the save must not have inserted a fresh
        // row.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM EMPE")).toInt(), 1);
    }

    void backup()
    {
        teste::Ambiente amb;
        const QDir pasta(amb.pasta());
        // One template sits in a subfolder, to check that the backup copies nested folders as
        // well.
        escreve(pasta.filePath(QStringLiteral("templates/LISTA.json")), "{\"v\":1}");
        escreve(pasta.filePath(QStringLiteral("templates/sub/ETIQ.json")), "{\"v\":2}");
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'PRIMEIRA'")));

        auto* tela = Janelas::abre(QStringLiteral("AUTO"));
        // Text1 shows the environment's current day, and QTDE starts empty.
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("Text1"))), QStringLiteral("15/03/2024"));
        QCOMPARE(textoDe(teste::acha(tela, QStringLiteral("QTDE"))), QString());
        // On success the screen shows Sucesso and the AUTO window no longer exists.
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        QCOMPARE(amb.textos(), QStringList{Sucesso});
        QVERIFY(!Janelas::existente(QStringLiteral("AUTO")));

        // The folder name is 'Backup ' followed by the day as dd.MM.yyyy, the same pattern the
        // large-backup test builds from Relogio::hoje.
        const QDir copia(pasta.filePath(QStringLiteral("Backup 15.03.2024")));
        QVERIFY(copia.exists());
        QCOMPARE(nomeNaCopia(copia.filePath(QStringLiteral("tavra.db"))), QStringLiteral("PRIMEIRA"));
        // A file that stands alone, whole to SQLite's own check: it can take the store's place as it is.
        QCOMPARE(verificacaoDaCopia(copia.filePath(QStringLiteral("tavra.db"))),
                 (QStringList{QStringLiteral("delete"), QStringLiteral("ok")}));
        // There is no -wal file beside the copy. With journal mode 'delete', this means all the
        // data sits inside tavra.db itself.
        QVERIFY(!QFile::exists(copia.filePath(QStringLiteral("tavra.db-wal"))));
        QCOMPARE(le(copia.filePath(QStringLiteral("templates/LISTA.json"))), QByteArray("{\"v\":1}"));
        QCOMPARE(le(copia.filePath(QStringLiteral("templates/sub/ETIQ.json"))), QByteArray("{\"v\":2}"));

        // Later the same day: the earlier backup gives way to the current data only.
        escreve(copia.filePath(QStringLiteral("sobra.txt")), "antigo");
        // One file is added to the day's backup and one template is removed from the source.
        // Together they show that the second backup replaces the folder instead of merging into
        // it.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'SEGUNDA'")));
        QVERIFY(QFile::remove(pasta.filePath(QStringLiteral("templates/sub/ETIQ.json"))));
        tela = Janelas::abre(QStringLiteral("AUTO"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        QCOMPARE(amb.ultimoTexto(), Sucesso);
        QCOMPARE(nomeNaCopia(copia.filePath(QStringLiteral("tavra.db"))), QStringLiteral("SEGUNDA"));
        QVERIFY(!QFile::exists(copia.filePath(QStringLiteral("sobra.txt"))));
        QVERIFY(!QFile::exists(copia.filePath(QStringLiteral("templates/sub/ETIQ.json"))));
        // Only the day's folder is left; no other entry starting with Backup remains beside it.
        const QStringList sobras =
            pasta.entryList({QStringLiteral("Backup*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(sobras, QStringList{QStringLiteral("Backup 15.03.2024")});
    }

    void backupContaArquivos()
    {
        teste::Ambiente amb;
        escreve(QDir(amb.pasta()).filePath(QStringLiteral("templates/A.json")), "a");
        escreve(QDir(amb.pasta()).filePath(QStringLiteral("templates/B.json")), "b");
        Backup b(amb.pasta(), QDate(2024, 3, 15));
        QList<int> contagem;
        // The callback receives a running count after each copied file. Three files in all, the
        // two templates among them, give 1, 2, 3, and arquivosCopiados ends at 3.
        QVERIFY(b.executa([&contagem](int n) { contagem << n; }));
        QCOMPARE(contagem, (QList<int>{1, 2, 3}));
        QCOMPARE(b.arquivosCopiados(), 3);
    }

    // A big store's database is copied while the window stays alive: it keeps being painted (the queue
    // runs between steps, here a timer fires meanwhile), shows the hourglass, and refuses to be closed
    // until the copy is done; then the backup ends as usual.
    void backupGrandeMantemAJanelaViva()
    {
        teste::Ambiente amb;
        // Fills the database with enough rows that the copy does not finish in one go.
        teste::guardaGruposGrandes(6000);
        // A QPointer turns null if the window is deleted on close. instancia gives the object
        // before abre shows it.
        QPointer<AUTO> tela = Janelas::instancia<AUTO>(QStringLiteral("AUTO"));
        Janelas::abre(QStringLiteral("AUTO"));
        bool durante = false;
        bool ampulheta = false;
        bool abertaDurante = false;
        // A zero-delay timer fires only when the event loop runs. If it has fired by the time the
        // click returns, the copy let events through. Inside it, the hourglass must be on and the
        // attempt to close must leave the window visible.
        QTimer::singleShot(0, tela, [&] {
            durante = true;
            ampulheta = Ampulheta::ligada();
            tela->close();
            abertaDurante = tela && tela->isVisible();
        });
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        QVERIFY(durante);
        QVERIFY(ampulheta);
        QVERIFY(abertaDurante);
        QCOMPARE(amb.textos(), QStringList{Sucesso});
        // The hourglass is off again once the backup has ended.
        QVERIFY(!Ampulheta::ligada());
        teste::processa();
        // After events run, the window is gone or hidden, as after any successful backup.
        QVERIFY(!tela || !tela->isVisible());
        const QString copia =
            QDir(amb.pasta())
                .filePath(
                    QStringLiteral("Backup %1/tavra.db").arg(Relogio::hoje().toString(QStringLiteral("dd.MM.yyyy"))));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grande"));
        db.setDatabaseName(copia);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM GRUPO")) && q.next());
        // The copy must hold all 6000 rows, so it was complete despite running in steps.
        QCOMPARE(q.value(0).toInt(), 6000);
        // The query and the database handle are released before removeDatabase, as Qt requires, so
        // the connection is no longer in use.
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("grande"));
    }

    // The main menu closed while the copy ran ends the program: the backup finishes without a word.
    void programaEncerradoDuranteOBackup()
    {
        teste::Ambiente amb;
        auto* tela = Janelas::instancia<AUTO>(QStringLiteral("AUTO"));
        Janelas::abre(QStringLiteral("AUTO"));
        // Hiding the AUTO window inside the copy step is how this test closes the program while
        // the backup runs.
        tela->defineCopia([tela](const QString& origem, const QString& destino, QString* erro) {
            tela->hide();
            return Backup::copiaPadrao(origem, destino, erro);
        });
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        // No message of any kind is requested, not even the success text, and the hourglass is
        // off.
        QVERIFY(amb.pedidos().isEmpty());
        QVERIFY(!Ampulheta::ligada());
    }

    // A backup that would not restore the store is refused, and the earlier backup of the day is kept: the
    // store itself damaged (told as such, and written no more), also where every page reads whole but an index
    // misses rows (a page of it copied over its neighbour), or a copy that came out damaged on its disk.
    void backupQueNaoPassaNaVerificacao_data()
    {
        // lojaDanificada damages the live database before the backup, and soNoIndice limits that
        // damage to one index page copied over its neighbour. With neither flag set, the live
        // database stays whole and only the copy is damaged after being written.
        QTest::addColumn<bool>("lojaDanificada");
        QTest::addColumn<bool>("soNoIndice");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("loja danificada") << true << false << "os dados da loja estão danificados";
        QTest::newRow("índice da loja sem linhas") << true << true << "os dados da loja estão danificados";
        QTest::newRow("cópia com defeito") << false << false << "a cópia do banco de dados saiu com defeito";
    }
    void backupQueNaoPassaNaVerificacao()
    {
        QFETCH(bool, lojaDanificada);
        QFETCH(bool, soNoIndice);
        QFETCH(QString, motivo);
        teste::Ambiente amb;
        const QDir pasta(amb.pasta());
        // 300 rows give the E3 index several pages, which can be damaged without touching the
        // table's own pages.
        guardaReferencias(300);
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'ANTES'")));
        QVERIFY(Banco::exec(QStringLiteral("ANALYZE")));
        // A first good backup of the same day. Its bytes are kept in anterior, to show that a
        // refused backup leaves them untouched.
        QVERIFY(Backup(amb.pasta(), QDate(2024, 3, 15)).executa());
        const QDir copia(pasta.filePath(QStringLiteral("Backup 15.03.2024")));
        const QByteArray anterior = teste::conteudo(copia.filePath(QStringLiteral("tavra.db")));
        // Page numbers of the E3 index on GRUPO, counted from 1, and the page size, used below to
        // work out each page's byte offset.
        const QList<qint64> paginas = teste::paginasDeIndice(QStringLiteral("GRUPO"), QStringLiteral("E3"));
        const qint64 tamanho = Banco::valor(QStringLiteral("PRAGMA page_size")).toLongLong();
        QByteArray danificado;
        if (lojaDanificada) {
            danificado = soNoIndice ? teste::copiaPaginaDeIndice(QStringLiteral("GRUPO"), QStringLiteral("E3"))
                                    : teste::danificaLoja(paginas);
            // Damage that came after the start's check passed (a disk failing while the program works): only
            // the backup's own check meets it.
            Banco::defineVerificacaoAoAbrir(false);
            QVERIFY(Banco::abre(amb.pasta()));
        }

        auto* tela = Janelas::instancia<AUTO>(QStringLiteral("AUTO"));
        if (!lojaDanificada) {
            // After a normal copy, overwrites each E3 index page of the copied tavra.db with one
            // repeated byte. Page p starts at (p - 1) * tamanho, so with 4096-byte pages, page 3
            // starts at byte 8192.
            tela->defineCopia([&paginas, tamanho](const QString& origem, const QString& destino, QString* erro) {
                if (!Backup::copiaPadrao(origem, destino, erro))
                    return false;
                // Only the database file is damaged; the other files are copied untouched.
                if (destino.endsWith(QStringLiteral("tavra.db"))) {
                    QFile f(destino);
                    if (!f.open(QIODevice::ReadWrite))
                        return false;
                    for (const qint64 p : paginas) {
                        f.seek((p - 1) * tamanho);
                        f.write(QByteArray(tamanho, char(0xA5)));
                    }
                }
                return true;
            });
        }
        Janelas::abre(QStringLiteral("AUTO"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        teste::processa();
        // Exactly one request is made, of type Erro, and its text starts with the reason this row
        // expects.
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::Erro);
        QVERIFY2(amb.ultimoTexto().startsWith(QStringLiteral("O backup não foi realizado: %1").arg(motivo)),
                 qPrintable(amb.ultimoTexto()));
        QVERIFY(amb.ultimoTexto().contains(QStringLiteral("O backup anterior, se havia um, foi mantido.")));
        // The advice to restore a backup appears only when the store itself is damaged, and only
        // then does Banco::danificado report true.
        QCOMPARE(amb.ultimoTexto().contains(QStringLiteral("Restaure um backup")), lojaDanificada);
        QCOMPARE(Banco::danificado(), lojaDanificada);

        // The earlier backup's database is byte for byte what it was before.
        QCOMPARE(teste::conteudo(copia.filePath(QStringLiteral("tavra.db"))), anterior);
        const QStringList sobras =
            pasta.entryList({QStringLiteral("Backup*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(sobras, QStringList{QStringLiteral("Backup 15.03.2024")});
        if (lojaDanificada) {
            // After the window closes and the database shuts, the live file still holds exactly
            // the damaged bytes, so nothing more was written to it.
            tela->close();
            Banco::fecha();
            QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
        }
    }

    // A disk that fills up under the backup is told in the store's words with what to do, as a save on a full
    // disk is: never the database's own text nor the name of the backup's work folder.
    void backupEmDiscoCheio()
    {
        teste::Ambiente amb;
        guardaReferencias(300);
        auto* tela = Janelas::instancia<AUTO>(QStringLiteral("AUTO"));
        Janelas::abre(QStringLiteral("AUTO"));
        // The backup logs a warning that starts with 'backup: '. ignoreMessage marks it as
        // expected, and QTest fails the test if that warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^backup: ")));
        {
            // Files are limited to 16 * 1024 = 16384 bytes only while the click runs; the block
            // ends the limit before the checks.
            teste::LimiteArquivo limite(16 * 1024);
            teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        }
        const QString texto = amb.ultimoTexto();
        QVERIFY2(
            texto.startsWith(QStringLiteral("O backup não foi realizado: não há espaço livre no disco da pasta %1.\n"
                                            "Libere espaço no disco e faça o backup novamente.\n")
                                 .arg(QDir::toNativeSeparators(amb.pasta()))),
            qPrintable(texto));
        QVERIFY(texto.endsWith(QStringLiteral("O backup anterior, se havia um, foi mantido.")));
        // None of these fragments may appear in the text shown to the user.
        for (const char* interno : {".novo", "disk", "full", "database"})
            QVERIFY2(!texto.contains(QLatin1String(interno)), qPrintable(texto));
        // No Backup folder is left at all, neither a finished one nor a partial one.
        QCOMPARE(QDir(amb.pasta()).entryList({QStringLiteral("Backup*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A copy that fails half-way leaves the earlier backup of the day as it was and says so.
    void backupQueFalhaGuardaOAnterior()
    {
        teste::Ambiente amb;
        const QDir pasta(amb.pasta());
        escreve(pasta.filePath(QStringLiteral("templates/A.json")), "a");
        escreve(pasta.filePath(QStringLiteral("templates/B.json")), "b");
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'ANTES'")));
        QVERIFY(Backup(amb.pasta(), QDate(2024, 3, 15)).executa());
        const QDir copia(pasta.filePath(QStringLiteral("Backup 15.03.2024")));
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'DEPOIS'")));

        auto* tela = Janelas::instancia<AUTO>(QStringLiteral("AUTO"));
        // Fails the second copy call only, after the first file has gone through, so the failure
        // comes part-way through the backup.
        int chamadas = 0;
        tela->defineCopia([&chamadas](const QString& origem, const QString& destino, QString* erro) {
            if (++chamadas == 2) {
                *erro = QStringLiteral("disco cheio");
                return false;
            }
            return Backup::copiaPadrao(origem, destino, erro);
        });
        Janelas::abre(QStringLiteral("AUTO"));
        teste::clica(teste::acha<QPushButton>(tela, QStringLiteral("Command1")));
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::Erro);
        QVERIFY(amb.ultimoTexto().contains(QStringLiteral("O backup não foi realizado")));
        // The failure is told in the store's words: what the copy step said goes to the log.
        QVERIFY(amb.ultimoTexto().contains(QStringLiteral("não foi possível copiar ")));
        // The text from the failing copy step, 'disco cheio', must not reach the user, and neither
        // may any word of success.
        QVERIFY(!amb.ultimoTexto().contains(QStringLiteral("disco cheio")));
        QVERIFY(!amb.ultimoTexto().contains(QStringLiteral("sucesso")));
        // After a failure the AUTO screen stays open, unlike after a success.
        QVERIFY(Janelas::existente(QStringLiteral("AUTO")));

        // The earlier backup's stored name and both its templates remain as they were.
        QCOMPARE(nomeNaCopia(copia.filePath(QStringLiteral("tavra.db"))), QStringLiteral("ANTES"));
        QCOMPARE(le(copia.filePath(QStringLiteral("templates/A.json"))), QByteArray("a"));
        QCOMPARE(le(copia.filePath(QStringLiteral("templates/B.json"))), QByteArray("b"));
        const QStringList sobras =
            pasta.entryList({QStringLiteral("Backup*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
        QCOMPARE(sobras, QStringList{QStringLiteral("Backup 15.03.2024")});
    }
};

// QTEST_MAIN creates the application object and runs the private slots. The moc include is needed
// because this .cpp declares a Q_OBJECT class.
QTEST_MAIN(TesteBackupLoja)
#include "tst_backup.moc"
