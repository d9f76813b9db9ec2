#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "products/registro.h"
#include "telasteste.h"
#include "testkit/ambiente.h"
#include "testkit/escritarecusada.h"
#include "testkit/loja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

// A save that fails says why in the clerk's words, whichever the cause; a store SQLite finds damaged is told
// as such and never written again. Driven through the product screen, as a clerk registering products.

using namespace tavra;
using teste::abre;
using teste::aciona;
using teste::c;

namespace {

const QString Gravada = QStringLiteral("Referência gravada com sucesso.");

QString textoDanificada()
{
    return QStringLiteral("O arquivo %1 não é um banco de dados do Tavra ou está danificado.\n"
                          "Ele foi mantido como está. Restaure um backup ou indique outra pasta de dados.")
        .arg(QDir::toNativeSeparators(Banco::arquivoBanco()));
}

// Enough references, with long supplier codes, that every index of the table takes several pages.
void guardaReferencias(int quantas)
{
    Transacao t;
    for (int i = 1; i <= quantas; ++i)
        QVERIFY(Banco::insere(QStringLiteral("GRUPO"),
                              {{QStringLiteral("GR"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                               {QStringLiteral("E1"), QStringLiteral("CALÇADOS")},
                               {QStringLiteral("E2"), QStringLiteral("SAPATO %1").arg(i)},
                               {QStringLiteral("E3"), QStringLiteral("FORNECEDOR-DE-CALÇADOS-%1").arg(i, 6)}}));
    QVERIFY(t.confirma());
}

// A new reference typed on the product screen and saved.
void gravaNova(QWidget* w, const QString& fornecedor)
{
    aciona(w, "fg");
    defineTexto(c(w, "E1"), QStringLiteral("TÊNIS"));
    defineTexto(c(w, "E2"), QStringLiteral("CORRIDA"));
    defineTexto(c(w, "E3"), fornecedor);
    aciona(w, "df");
}

qint64 referenciasGuardadas()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO NOT INDEXED")).toLongLong();
}

// The page where a table's rows begin.
qint64 paginaDaTabela(const QString& tabela)
{
    return Banco::valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                        {tabela})
        .toLongLong();
}

// A store whose references' supplier-code index is overwritten in the middle of the file, reopened: the
// statistics are there, so nothing at the start reads the damaged pages. The file's bytes as damaged. The
// damage stands for one that comes after the start's check passed (a disk failing while the program works),
// so the store is opened without that check.
QByteArray danificadaNoMeio(const QString& pasta)
{
    if (!Banco::exec(QStringLiteral("ANALYZE")))
        qFatal("no statistics");
    const QByteArray danificado =
        teste::danificaLoja(teste::paginasDeIndice(QStringLiteral("GRUPO"), QStringLiteral("E3")));
    Banco::defineVerificacaoAoAbrir(false);
    if (!Banco::abre(pasta) || Banco::danificado())
        qFatal("the damaged store did not open as a sound one");
    return danificado;
}

enum class Causa { DiscoCheio, SemGravacao, EscritaRecusada, PastaImutavel, OutroPrograma, Danificada };

// Makes the data folder, the store and its write-ahead log unchangeable (or changeable again), as a folder
// whose owner took the right to write away; false where the file system or the user's rights do not allow it.
// The log's index (-shm) is left alone: SQLite keeps it mapped in memory, and a mapped file made unchangeable
// ends every program that writes to that memory (SIGBUS), whatever it does.
bool imutavel(const QString& pasta, bool sim)
{
    QStringList alvos{pasta};
    for (const QString& sufixo : {QString(), QStringLiteral("-wal")})
        if (QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("tavra.db") + sufixo)))
            alvos << QDir(pasta).filePath(QStringLiteral("tavra.db") + sufixo);
    QProcess p;
    p.start(QStringLiteral("chattr"), QStringList{sim ? QStringLiteral("+i") : QStringLiteral("-i")} + alvos);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

Q_DECLARE_METATYPE(Causa)

class TstFalhasGravacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        produtos::registraJanelas();
        Mensagem::avisaDanoNaLoja();
    }
    void cleanup() { Janelas::limpaRegistro(); }

    void causaDaFalha_data();
    void causaDaFalha();
    void danificadaNaoEMaisGravada();
    void danoNumaLeituraQuieta();
    void danificadaNaAbertura();
    void danificadaAchadaNaVerificacao();
    void nadaGravadoAntesDaVerificacao();
    void discoCheioDeVerdade();
    void danoDentroDeUmIndice();
    void gravacaoAntesDoDanoFicaAParte();
};

void TstFalhasGravacao::causaDaFalha_data()
{
    QTest::addColumn<Causa>("causa");
    QTest::addColumn<QString>("texto");
    QTest::newRow("disco cheio") << Causa::DiscoCheio
                                 << "Não há espaço livre no disco da pasta de dados da loja em %1.\n"
                                    "Libere espaço no disco e grave novamente.";
    QTest::newRow("pasta sem gravação") << Causa::SemGravacao
                                        << "A pasta de dados da loja em %1 não permite gravação.\n"
                                           "Verifique as permissões da pasta e do arquivo tavra.db e grave novamente.";
    // What a real folder gives when it refuses a write while the program works: an I/O error of the writing kind.
    QTest::newRow("escrita recusada pelo sistema")
        << Causa::EscritaRecusada
        << "A pasta de dados da loja em %1 não permite gravação.\n"
           "Verifique as permissões da pasta e do arquivo tavra.db e grave novamente.";
    QTest::newRow("pasta imutável") << Causa::PastaImutavel
                                    << "A pasta de dados da loja em %1 não permite gravação.\n"
                                       "Verifique as permissões da pasta e do arquivo tavra.db e grave novamente.";
    QTest::newRow("outro programa") << Causa::OutroPrograma
                                    << "Os dados da loja em %1 estão bloqueados por outro programa.\n"
                                       "Nada foi gravado: o que estava na tela foi mantido. Feche o outro "
                                       "programa e grave novamente.";
    QTest::newRow("loja danificada") << Causa::Danificada << QString();
}

// The clerk saves one product after another until one is refused: the refusal names the cause and what to do,
// and the product refused is not stored.
void TstFalhasGravacao::causaDaFalha()
{
    QFETCH(Causa, causa);
    QFETCH(QString, texto);
    teste::Ambiente amb;
    std::optional<teste::EscritaRecusada> recusada;
    const auto devolve = qScopeGuard([&] {
        if (recusada)
            recusada->recusa(false);
        if (causa == Causa::PastaImutavel)
            imutavel(amb.pasta(), false);
    });
    guardaReferencias(300);
    const QString outra = QStringLiteral("outro programa");
    {
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), outra).setDatabaseName(Banco::arquivoBanco());
    }
    switch (causa) {
    case Causa::DiscoCheio:
        // The database may not grow by a single page: SQLite answers as on a full disk.
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA max_page_count = %1")
                                .arg(Banco::valor(QStringLiteral("PRAGMA page_count")).toLongLong())));
        break;
    case Causa::SemGravacao:
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA query_only = 1")));
        break;
    case Causa::EscritaRecusada:
        recusada.emplace();
        Banco::fecha();
        QVERIFY(Banco::abre(amb.pasta()));
        recusada->recusa(true);
        break;
    case Causa::PastaImutavel:
        if (geteuid() != 0 || !imutavel(amb.pasta(), true))
            QSKIP("only root may make a folder unchangeable; the refused write is also checked below SQLite");
        break;
    case Causa::OutroPrograma: {
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA busy_timeout = 50")));
        QSqlDatabase db = QSqlDatabase::database(outra);
        QVERIFY(db.isOpen());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
        break;
    }
    case Causa::Danificada:
        danificadaNoMeio(amb.pasta());
        texto = textoDanificada();
        break;
    }
    const qint64 antes = causa == Causa::Danificada ? 0 : referenciasGuardadas();

    QWidget* w = abre("PRODUTO");
    int gravadas = 0;
    for (int i = 0; i < 200 && amb.pedidos().size() == gravadas; ++i) {
        gravaNova(w, QStringLiteral("F%1").arg(i));
        if (amb.ultimoTexto() == Gravada)
            ++gravadas;
    }
    teste::processa();
    QCOMPARE(amb.pedidos().size(), gravadas + 1);
    QCOMPARE(amb.ultimoTexto(),
             Textos::OperacaoNaoRealizada + QLatin1Char('\n') + texto.arg(QDir::toNativeSeparators(amb.pasta())));

    QSqlQuery(QSqlDatabase::database(outra)).exec(QStringLiteral("ROLLBACK"));
    QSqlDatabase::database(outra).close();
    QSqlDatabase::removeDatabase(outra);
    if (causa != Causa::Danificada)
        QCOMPARE(referenciasGuardadas(), antes + gravadas);
}

// A store damaged in the middle of its file (index pages overwritten) after the start's check: the
// damage is met only where it is read. From the first save that meets it on, the clerk is told, nothing is
// written any more, not even when the program closes, and the file stays byte for byte as it was.
void TstFalhasGravacao::danificadaNaoEMaisGravada()
{
    teste::Ambiente amb;
    guardaReferencias(300);
    const QByteArray danificado = danificadaNoMeio(amb.pasta());
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);

    QWidget* w = abre("PRODUTO");
    gravaNova(w, QStringLiteral("A"));
    gravaNova(w, QStringLiteral("B"));
    const QString refusa = Textos::OperacaoNaoRealizada + QLatin1Char('\n') + textoDanificada();
    QCOMPARE(amb.textos(), (QStringList{refusa, refusa}));
    // Another screen's save is refused too, by the data layer itself.
    QVERIFY(!Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'OUTRA'")));
    QVERIFY(!Transacao().iniciada());

    Janelas::fechaTodas();
    Banco::fecha();
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
    QCOMPARE(QFileInfo(Banco::arquivoBanco() + QStringLiteral("-wal")).size(), 0);
}

// Damage met by a read that stops without a word (a list that just ends early) still reaches the clerk.
void TstFalhasGravacao::danoNumaLeituraQuieta()
{
    teste::Ambiente amb;
    guardaReferencias(300);
    const QByteArray danificado = danificadaNoMeio(amb.pasta());
    {
        QSqlQuery q(Banco::db());
        q.exec(QStringLiteral("SELECT E3 FROM GRUPO ORDER BY E3"));
        while (q.next()) {
        }
    }
    QVERIFY(Banco::danificado());
    QVERIFY(amb.pedidos().isEmpty());
    teste::processa();
    QCOMPARE(amb.textos(), QStringList{textoDanificada()});
    QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::Erro);
    Banco::fecha();
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
}

// Damage met while the store is opened (a settings table read at start) refuses the store with the same words.
void TstFalhasGravacao::danificadaNaAbertura()
{
    teste::Ambiente amb;
    const QByteArray danificado = teste::danificaLoja({paginaDaTabela(QStringLiteral("GRADE"))});
    QVERIFY(!Banco::abre(amb.pasta()));
    QCOMPARE(Banco::erroAbertura(), textoDanificada());
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
    // Nothing is left beside it that was not there.
    QVERIFY(!QFileInfo::exists(Banco::arquivoBanco() + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(Banco::arquivoBanco() + QStringLiteral("-shm")));
}

// A store damaged where nothing at the start reads (the accounts and the sale items, no screen's first
// look): the check at start finds it while the clerk works, says so once, and from then on the product
// screen's save is refused; at close nothing is written either (no statistics, no copy of the log), and no
// -wal or -shm is left beside the file.
void TstFalhasGravacao::danificadaAchadaNaVerificacao()
{
    teste::Ambiente amb;
    guardaReferencias(300);
    {
        Transacao t;
        for (int i = 1; i <= 200; ++i)
            QVERIFY(
                teste::insereNaLoja(QStringLiteral("CONTAS"),
                                    {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))},
                                     {QStringLiteral("D9"), QStringLiteral("CLIENTE %1").arg(i)}}));
        QVERIFY(t.confirma());
    }
    const QByteArray danificado =
        teste::danificaLoja({paginaDaTabela(QStringLiteral("CONTAS")), paginaDaTabela(QStringLiteral("VENDA1"))});
    QVERIFY(!QFileInfo::exists(Banco::arquivoBanco() + QStringLiteral("-wal")));
    // Whatever an earlier store of this run left to be told is over before this one opens.
    teste::processa();
    QVERIFY(Banco::abre(amb.pasta()));
    QWidget* w = abre("PRODUTO");
    QTRY_VERIFY(Banco::danificado());
    teste::processa();
    QCOMPARE(amb.textos(), QStringList{textoDanificada()});
    QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::Erro);

    amb.limpaMensagens();
    gravaNova(w, QStringLiteral("A"));
    teste::processa();
    QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada + QLatin1Char('\n') + textoDanificada()});

    Janelas::fechaTodas();
    Banco::fecha();
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
    QVERIFY(!QFileInfo::exists(Banco::arquivoBanco() + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(Banco::arquivoBanco() + QStringLiteral("-shm")));
}

// A sound store opened: nothing is written of the program's own accord before its check has passed (the
// statistics of a table that has rows and none yet wait), and once it passed they are gathered.
void TstFalhasGravacao::nadaGravadoAntesDaVerificacao()
{
    teste::Ambiente amb;
    guardaReferencias(300);
    QVERIFY(Banco::exec(QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1")));
    Banco::aguardaVerificacao();
    Banco::fecha();
    const QByteArray antes = teste::conteudo(Banco::arquivoBanco());
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), antes);
    QCOMPARE(QFileInfo(Banco::arquivoBanco() + QStringLiteral("-wal")).size(), 0);
    QTRY_VERIFY(Banco::verificado());
    QVERIFY(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'GRUPO'")).toInt() > 0);
}

// The store on a small disk of its own (3 MB) that fills up: the save is refused with the cause, and once
// space is freed the same screen saves.
void TstFalhasGravacao::discoCheioDeVerdade()
{
    teste::Ambiente amb;
    const QString disco = QDir(amb.pasta()).filePath(QStringLiteral("disco"));
    QVERIFY(QDir().mkpath(disco));
    if (geteuid() != 0 || mount("tavra", QFile::encodeName(disco).constData(), "tmpfs", 0, "size=3m") != 0)
        QSKIP("a small disk can be mounted only as root; the full disk is also checked through SQLite's page limit");
    const auto desmonta = qScopeGuard([&] {
        Janelas::fechaTodas();
        Banco::fecha();
        umount2(QFile::encodeName(disco).constData(), MNT_DETACH);
    });
    QVERIFY(Banco::abre(disco));
    // The write-ahead log starts empty, as on any morning: what a save writes needs new room on the disk.
    Banco::fecha();
    QVERIFY(Banco::abre(disco));

    QFile enche(QDir(disco).filePath(QStringLiteral("enche")));
    QVERIFY(enche.open(QIODevice::WriteOnly));
    const QByteArray bloco(64 * 1024, 'x');
    while (enche.write(bloco) == bloco.size() && enche.flush()) {
    }
    enche.close();

    QWidget* w = abre("PRODUTO");
    gravaNova(w, QStringLiteral("A"));
    QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada + QLatin1Char('\n') +
                                       QStringLiteral("Não há espaço livre no disco da pasta de dados da loja em %1.\n"
                                                      "Libere espaço no disco e grave novamente.")
                                           .arg(QDir::toNativeSeparators(disco))});
    QCOMPARE(referenciasGuardadas(), 0);

    QVERIFY(enche.remove());
    amb.limpaMensagens();
    aciona(w, "df");
    QCOMPARE(amb.textos(), QStringList{Gravada});
    QCOMPARE(referenciasGuardadas(), 1);
}

// A page of an index copied whole over its neighbour: every page reads as it should (SQLite's quick look at
// each page finds nothing), but the rows of the page overwritten are missing from the index. The start's check
// matches every entry with its row, finds it while the clerk works and says so.
void TstFalhasGravacao::danoDentroDeUmIndice()
{
    teste::Ambiente amb;
    guardaReferencias(300);
    const QByteArray danificado = teste::copiaPaginaDeIndice(QStringLiteral("GRUPO"), QStringLiteral("E3"));
    {
        QSqlDatabase sqlite3 = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("olhada"));
        sqlite3.setDatabaseName(Banco::arquivoBanco());
        sqlite3.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(sqlite3.open());
        QSqlQuery q(sqlite3);
        QVERIFY(q.exec(QStringLiteral("PRAGMA quick_check")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("olhada"));
    teste::processa();
    QVERIFY(Banco::abre(amb.pasta()));
    QTRY_VERIFY(Banco::danificado());
    teste::processa();
    QCOMPARE(amb.textos(), QStringList{textoDanificada()});
    Banco::fecha();
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
}

// A save made before the store is found damaged never reaches the damaged file: nothing is copied into the
// file before the store has passed its check, so the save is kept in the write-ahead log beside it, and the damage
// box says so, for the log to be kept with the damaged copy. (The start's check of a small store ends before a
// clerk can save; here the damage is found by the backup's check, after the save, as on a big store.)
void TstFalhasGravacao::gravacaoAntesDoDanoFicaAParte()
{
    teste::Ambiente amb;
    guardaReferencias(300);
    const QByteArray danificado = teste::copiaPaginaDeIndice(QStringLiteral("GRUPO"), QStringLiteral("E3"));
    teste::processa();
    Banco::defineVerificacaoAoAbrir(false);
    QVERIFY(Banco::abre(amb.pasta()));
    QWidget* w = abre("PRODUTO");
    gravaNova(w, QStringLiteral("ANTES DO AVISO"));
    QCOMPARE(amb.textos(), QStringList{Gravada});
    amb.limpaMensagens();
    Banco::marcaDanificado();
    teste::processa();
    const QString log = QDir::toNativeSeparators(Banco::arquivoBanco() + QStringLiteral("-wal"));
    QCOMPARE(amb.textos(),
             QStringList{textoDanificada() +
                         QStringLiteral("\nAs gravações feitas desde o início do programa estão guardadas "
                                        "à parte, em %1: guarde esse arquivo junto com a cópia danificada.")
                             .arg(log)});
    Janelas::fechaTodas();
    Banco::fecha();
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
    QVERIFY(QFileInfo(log).size() > 0);
}

QTEST_MAIN(TstFalhasGravacao)
#include "tst_falhasgravacao.moc"
