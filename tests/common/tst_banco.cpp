#include "common/banco.h"
#include "common/esquema.h"
#include "common/sqlite.h"
#include "common/tabelatrabalho.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <thread>

using namespace tavra;

class TstBanco : public QObject
{
    Q_OBJECT

private:
    static void insereGrupo(const QString& gr, const QString& descricao = QString())
    {
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES (?, ?)"), {gr, descricao}));
    }

private Q_SLOTS:
    void seedsSingleRowTables()
    {
        teste::Ambiente amb;
        for (const char* t : {"GRADE", "EMPE", "CDSEN", "lay"})
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT CODIGO FROM CDSEN")).toString(), QStringLiteral("1"));
        // Opening again neither duplicates the seeded rows nor loses data.
        insereGrupo(QStringLiteral("0001"), QStringLiteral("CAMISA"));
        QVERIFY(Banco::abre(amb.pasta()));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CDSEN")).toInt(), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT E2 FROM GRUPO")).toString(), QStringLiteral("CAMISA"));
    }

    void addsMissingColumnsKeepingData()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE CLI")));
        QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE CLI (a1 TEXT)")));
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO CLI (a1) VALUES ('000001')")));
        QVERIFY(Banco::abre(amb.pasta()));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT a1 FROM CLI")).toString(), QStringLiteral("000001"));
        QVERIFY(Banco::exec(QStringLiteral("UPDATE CLI SET a2 = ?"), {QStringLiteral("NOVA")}));
    }

    void proximoCodigo_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazia") << QStringList() << 4 << "0001";
        QTest::newRow("com lacuna") << QStringList{"0001", "0007"} << 4 << "0008";
        QTest::newRow("chave nao numerica") << QStringList{"0003", "ABCD", "12X4"} << 4 << "0004";
        QTest::newRow("chave mais curta") << QStringList{"0009", "12"} << 4 << "0013";
        QTest::newRow("chave mais longa ignorada") << QStringList{"0009", "12345"} << 4 << "0010";
        QTest::newRow("oito digitos") << QStringList{"00000099"} << 8 << "00000100";
        QTest::newRow("largura esgotada") << QStringList{"9999"} << 4 << "";
    }
    void proximoCodigo()
    {
        QFETCH(QStringList, chaves);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        for (const QString& c : chaves)
            insereGrupo(c);
        const auto proximo = Banco::proximoCodigo(QStringLiteral("GRUPO"), QStringLiteral("GR"), largura);
        QCOMPARE(proximo.value_or(QString()), esperado);
        // Proposing reserves nothing: the same key comes again.
        QCOMPARE(Banco::proximoCodigo(QStringLiteral("GRUPO"), QStringLiteral("GR"), largura).value_or(QString()),
                 esperado);
    }

    void boundValuesKeepQuotes()
    {
        teste::Ambiente amb;
        const QString nome = QStringLiteral("D'ÁVILA & CIA \"X\"; DROP TABLE CLI");
        QVERIFY(
            Banco::exec(QStringLiteral("INSERT INTO CLI (a1, a2) VALUES (?, ?)"), {QStringLiteral("000001"), nome}));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT a1 FROM CLI WHERE a2 = ?"), {nome}).toString(),
                 QStringLiteral("000001"));
        QVERIFY(Banco::exec(QStringLiteral("DELETE FROM CLI WHERE a2 = ?"), {nome}));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CLI")).toInt(), 0);
    }

    void nullReadsAsEmptyText()
    {
        teste::Ambiente amb;
        insereGrupo(QStringLiteral("0001"));
        const QVariant v = Banco::valor(QStringLiteral("SELECT E4 FROM GRUPO"));
        QVERIFY(v.isNull());
        QCOMPARE(Banco::texto(v), QString());
    }

    void comparacaoSemCaixa_data()
    {
        QTest::addColumn<QString>("procurado");
        QTest::addColumn<bool>("acha");
        QTest::newRow("minusculas com acento") << "joão" << true;
        QTest::newRow("mesma grafia") << "JOÃO" << true;
        QTest::newRow("sem acento nao acha") << "joao" << false;
        QTest::newRow("cedilha") << "conceição" << false;
    }
    void comparacaoSemCaixa()
    {
        QFETCH(QString, procurado);
        QFETCH(bool, acha);
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('0001', 'JOÃO')")));
        const int porColacao =
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA WHERE A1 = ? COLLATE PTBR"), {procurado}).toInt();
        const int porDobra =
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA WHERE dobra(A1) = dobra(?)"), {procurado}).toInt();
        QCOMPARE(porColacao, acha ? 1 : 0);
        QCOMPARE(porDobra, acha ? 1 : 0);
    }

    void prefixoComCuringasLiterais_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("cedilha minuscula") << "ça" << QStringList{"ÇAPA"};
        QTest::newRow("percentual literal") << "10%" << QStringList{"10% OFF"};
        QTest::newRow("sublinhado literal") << "A_" << QStringList{"A_B"};
        QTest::newRow("barra invertida") << "C\\" << QStringList{"C\\D"};
        QTest::newRow("prefixo comum") << "ca" << QStringList{"CASA"};
    }
    void prefixoComCuringasLiterais()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, achados);
        teste::Ambiente amb;
        int n = 1;
        for (const char* d : {"ÇAPA", "CASA", "10% OFF", "100 OFF", "A_B", "AXB", "C\\D"})
            insereGrupo(QStringLiteral("%1").arg(n++, 4, 10, QLatin1Char('0')), QString::fromUtf8(d));
        QSqlQuery q = Banco::sql(
            QStringLiteral("SELECT E2 FROM GRUPO WHERE dobra(E2) LIKE ? ESCAPE '\\' ORDER BY E2 COLLATE PTBR"),
            {Banco::padraoPrefixo(digitado)});
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        QCOMPARE(r, achados);
    }

    void ordemPortuguesa()
    {
        teste::Ambiente amb;
        int n = 1;
        for (const char* d : {"casa", "Çapa", "Ana", "ábaco"})
            insereGrupo(QStringLiteral("%1").arg(n++, 4, 10, QLatin1Char('0')), QString::fromUtf8(d));
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT E2 FROM GRUPO ORDER BY E2 COLLATE PTBR"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        QCOMPARE(r, (QStringList{"ábaco", "Ana", "Çapa", "casa"}));
    }

    // A big database is copied in steps; between them the program goes on (here: it writes a row), and
    // the copy still ends consistent, holding what was written meanwhile.
    void copiaOnlineEmPassos()
    {
        teste::Ambiente amb;
        teste::guardaGruposGrandes(6000);
        int passos = 0;
        const QString destino = QDir(amb.pasta()).filePath(QStringLiteral("copia.db"));
        QSqlDatabase db = Banco::db();
        QString erro;
        QVERIFY2(sqlite::copiaOnline(db, destino, &erro,
                                     [&passos] {
                                         ++passos;
                                         QVERIFY(Banco::exec(
                                             QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES (?, 'DURANTE')"),
                                             {QStringLiteral("X%1").arg(passos, 5, 10, QLatin1Char('0'))}));
                                     }),
                 qPrintable(erro));
        QVERIFY(passos > 1);
        {
            QSqlDatabase copia = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copia"));
            copia.setDatabaseName(destino);
            QVERIFY(copia.open());
            // The copy is the store's database: its indexes on folded names need the program's functions.
            QVERIFY(sqlite::preparaConexao(copia));
            QSqlQuery q(copia);
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM GRUPO")) && q.next());
            QCOMPARE(q.value(0).toInt(), 6000 + passos);
            copia.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("copia"));
    }

    void transacaoDesfazFalhaNoMeio()
    {
        teste::Ambiente amb;
        insereGrupo(QStringLiteral("0001"), QStringLiteral("ORIGINAL"));
        QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON GRUPO WHEN NEW.GR = '0003' "
                                           "BEGIN SELECT RAISE(ABORT, 'falha'); END")));
        {
            Transacao t;
            QVERIFY(t.iniciada());
            QVERIFY(Banco::exec(QStringLiteral("DELETE FROM GRUPO")));
            QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES ('0002')")));
            QVERIFY(!Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES ('0003')")));
            // Not confirmed: leaving the scope undoes everything.
        }
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR, E2 FROM GRUPO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("0001"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("ORIGINAL"));
        QVERIFY(!q.next());

        Transacao t2;
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES ('0002')")));
        QVERIFY(t2.confirma());
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 2);
    }

    void arquivoQueNaoEBancoFicaIntacto()
    {
        teste::Ambiente amb;
        QTemporaryDir pasta;
        const QByteArray conteudo("Planilha de vendas da loja, não um banco de dados.\n");
        QFile f(QDir(pasta.path()).filePath(QStringLiteral("tavra.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();

        QVERIFY(!Banco::abre(pasta.path()));
        QVERIFY(Banco::erroAbertura().contains(QStringLiteral("não é um banco de dados do Tavra")));
        QVERIFY(Banco::erroAbertura().contains(QStringLiteral("mantido como está")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), conteudo);
        QVERIFY(!QFileInfo::exists(f.fileName() + QStringLiteral("-wal")));

        QVERIFY(Banco::abre(amb.pasta()));
        QVERIFY(Banco::erroAbertura().isEmpty());
    }

    // On a network drive each computer would keep its own index of the database's log and damage the file:
    // such a data folder is refused before anything is written there, saying why and what to do.
    void unidadeDeRede_data()
    {
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<bool>("recusada");
        QTest::newRow("NFS") << "nfs" << true;
        QTest::newRow("NFS 4") << "nfs4" << true;
        QTest::newRow("SMB") << "smb" << true;
        QTest::newRow("CIFS") << "cifs" << true;
        QTest::newRow("SMB2") << "smb2" << true;
        QTest::newRow("sshfs") << "fuse.sshfs" << true;
        QTest::newRow("local disk") << "ext4" << false;
        QTest::newRow("memory") << "tmpfs" << false;
        QTest::newRow("unknown") << "" << false;
    }
    void unidadeDeRede()
    {
        QFETCH(QString, sistema);
        QFETCH(bool, recusada);
        teste::Ambiente amb;
        QTemporaryDir pasta;
        QString perguntada;
        Banco::defineLeitorSistemaArquivos([&](const QString& p) {
            perguntada = p;
            return sistema;
        });
        const bool abriu = Banco::abre(pasta.path());
        Banco::defineLeitorSistemaArquivos({});
        QCOMPARE(perguntada, pasta.path());
        QCOMPARE(abriu, !recusada);
        QCOMPARE(QFileInfo::exists(QDir(pasta.path()).filePath(QStringLiteral("tavra.db"))), !recusada);
        if (recusada) {
            QVERIFY(!Banco::aberto());
            const QString erro = Banco::erroAbertura();
            QVERIFY2(erro.contains(QStringLiteral("unidade de rede (%1)").arg(sistema)), qPrintable(erro));
            QVERIFY2(erro.contains(QStringLiteral("disco deste computador")), qPrintable(erro));
            QVERIFY2(erro.contains(QStringLiteral("servidor de banco de dados")), qPrintable(erro));
        } else {
            QVERIFY(Banco::erroAbertura().isEmpty());
        }
        QVERIFY(Banco::abre(amb.pasta()));
    }

    // A file system in user space is known by its name in the mount table: the mount that holds the folder
    // is the longest mount point above it, and of two on one point the later covers the earlier.
    void tabelaDeMontagens_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("root") << "/var/lib/tavra"
                              << "ext4";
        QTest::newRow("mount point itself") << "/home"
                                            << "xfs";
        QTest::newRow("below a mount") << "/home/ana/tavra"
                                       << "xfs";
        QTest::newRow("name that only begins alike") << "/homework/tavra"
                                                     << "ext4";
        QTest::newRow("sshfs with a blank in its path") << "/mnt/loja nova/dados"
                                                        << "fuse.sshfs";
        QTest::newRow("over-mounted") << "/srv/dados"
                                      << "nfs4";
    }
    void tabelaDeMontagens()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, tipo);
        const QByteArray tabela = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                  "30 22 8:2 / /home rw,relatime shared:2 - xfs /dev/sda2 rw\n"
                                  "41 22 0:50 / /mnt/loja\\040nova rw,nosuid - fuse.sshfs ana@loja:/ rw,user_id=0\n"
                                  "50 22 8:3 / /srv rw - ext4 /dev/sdb1 rw\n"
                                  "51 50 0:60 / /srv - nfs4 servidor:/dados rw,vers=4.2\n";
        QCOMPARE(sqlite::tipoNaTabelaDeMontagens(tabela, caminho), tipo);
    }

    // The folder the tests run in is on this computer's own disk, and is taken as such.
    void pastaLocalNaoEUnidadeDeRede()
    {
        teste::Ambiente amb;
        const QString sistema = Banco::sistemaArquivos(amb.pasta());
        QVERIFY(!sistema.isEmpty());
        QVERIFY2(!Banco::emRede(sistema), qPrintable(sistema));
    }

    void pastaSemGravacao()
    {
        teste::Ambiente amb;
        QTemporaryDir pasta;
        QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile teste(QDir(pasta.path()).filePath(QStringLiteral("teste")));
        if (teste.open(QIODevice::WriteOnly)) {
            teste.remove();
            QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user writes in any folder (root)");
        }
        const bool abriu = Banco::abre(pasta.path());
        QFile::setPermissions(pasta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!abriu);
        QVERIFY(Banco::erroAbertura().contains(QStringLiteral("não permite gravação")));
    }

    // A save that looks something up before writing must not be refused because another program on the
    // same data folder wrote in between: the save holds the write lock from its start.
    void gravacaoComOutraInstancia()
    {
        teste::Ambiente amb;
        teste::OutraInstancia outra(0);
        QVERIFY(outra.ok());
        {
            Transacao t;
            QVERIFY(t.iniciada());
            const auto codigo = Banco::proximoCodigo(QStringLiteral("GRUPO"), QStringLiteral("GR"), 4);
            QVERIFY(codigo);
            // The other program cannot write now (with no wait it is told so, it is not lost silently).
            QVERIFY(!outra.exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES ('0001', 'DA OUTRA')")));
            insereGrupo(*codigo, QStringLiteral("DESTA"));
            QVERIFY(t.confirma());
        }
        QVERIFY(outra.exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES ('0002', 'DA OUTRA')")));
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR, E2 FROM GRUPO ORDER BY GR"));
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        QCOMPARE(linhas, (QStringList{"0001 DESTA", "0002 DA OUTRA"}));
    }

    // While another program writes, a save waits for it instead of failing; when the other holds on
    // longer than the wait, the save is refused as a whole and says so.
    void esperaOutraInstancia()
    {
        teste::Ambiente amb;
        std::promise<void> travou;
        const QString arquivo = Banco::arquivoBanco();
        std::thread outraGrava([&travou, arquivo] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("thread"));
                db.setDatabaseName(arquivo);
                db.open();
                QSqlQuery q(db);
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                q.exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES ('0001', 'DA OUTRA')"));
                travou.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                q.exec(QStringLiteral("COMMIT"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("thread"));
        });
        travou.get_future().wait();
        {
            Transacao t;
            const bool iniciou = t.iniciada();
            const bool gravou = Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES ('0002', 'DESTA')"));
            const bool confirmou = t.confirma();
            outraGrava.join();
            QVERIFY(iniciou);
            QVERIFY(gravou);
            QVERIFY(confirmou);
        }
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 2);

        QVERIFY(Banco::exec(QStringLiteral("PRAGMA busy_timeout=200")));
        teste::OutraInstancia outra(0);
        QVERIFY(outra.ok());
        QVERIFY(outra.exec(QStringLiteral("BEGIN IMMEDIATE")));
        {
            Transacao t;
            QVERIFY(!t.iniciada());
            QVERIFY(!t.confirma());
        }
        QVERIFY(outra.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 2);
    }

    // A look-up that ignores letter case finds its rows through an index of the folded copy, not by
    // reading the whole table; the copy follows every insert and update.
    void indiceSemCaixa()
    {
        teste::Ambiente amb;
        QSqlDatabase db = Banco::db();
        DefTabela t{QStringLiteral("TESTEIDX"),
                    {{QStringLiteral("CODIGO"), Tipo::Texto}, {QStringLiteral("NOME"), Tipo::Texto}},
                    {QStringLiteral("CODIGO")},
                    {}};
        t.dobradas = {QStringLiteral("NOME")};
        QVERIFY(criaTabela(db, t));
        QVERIFY(Banco::insere(QStringLiteral("TESTEIDX"), {{QStringLiteral("CODIGO"), QStringLiteral("1")},
                                                           {QStringLiteral("NOME"), QStringLiteral("JOÃO D'ÁVILA")}}));
        const QString busca = QStringLiteral("SELECT CODIGO FROM TESTEIDX WHERE NOME_DOBRA = ?");
        QSqlQuery q =
            Banco::sql(QStringLiteral("EXPLAIN QUERY PLAN ") + busca, {Banco::dobra(QStringLiteral("joão d'ávila"))});
        QVERIFY(q.next());
        QVERIFY2(q.value(3).toString().contains(QLatin1String("USING INDEX ix_TESTEIDX_NOME_DOBRA")),
                 qPrintable(q.value(3).toString()));
        QCOMPARE(Banco::valor(busca, {Banco::dobra(QStringLiteral("joão d'ávila"))}).toString(), QStringLiteral("1"));
        QCOMPARE(Banco::atualiza(QStringLiteral("TESTEIDX"), {{QStringLiteral("NOME"), QStringLiteral("ÇÃO ÚNICO")}},
                                 {{QStringLiteral("CODIGO"), QStringLiteral("1")}}),
                 std::optional<int>(1));
        QCOMPARE(Banco::valor(busca, {QStringLiteral("ção único")}).toString(), QStringLiteral("1"));
        QVERIFY(!Banco::valor(busca, {QStringLiteral("cao unico")}).isValid());
        QCOMPARE(Banco::valor(QStringLiteral(
                                  "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TESTEIDX'"))
                     .toInt(),
                 2);
        // Opening again finds every index in place.
        QVERIFY(criaTabela(db, t));
        QCOMPARE(Banco::valor(QStringLiteral(
                                  "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TESTEIDX'"))
                     .toInt(),
                 2);
    }

    // The folding in the program and the one the triggers do inside the database agree letter for letter.
    void dobraIgualNoBanco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("acentos") << QStringLiteral("ÀÁÂÃÇÉÊÍÓÔÕÚÜ àáâãçéêíóôõúü");
        QTest::newRow("ascii") << QStringLiteral("D'ÁVILA & CIA. LTDA-ME 123");
        QTest::newRow("outros") << QStringLiteral("ÑØß€ Ωmega");
    }
    void dobraIgualNoBanco()
    {
        QFETCH(QString, texto);
        teste::Ambiente amb;
        QCOMPARE(Banco::valor(QStringLiteral("SELECT ") + Banco::dobraSql(QStringLiteral("?")), {texto}).toString(),
                 Banco::dobra(texto));
    }

    // A store written by an older version, with the customer look-ups indexed through the program's own
    // function and no folded copies: the next start drops those indexes and fills the copies from the rows.
    void lojaAntigaGanhaCopiasDobradas()
    {
        teste::Ambiente amb;
        QSqlDatabase db = Banco::db();
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE DEPE")));
        QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE DEPE (A1 TEXT, NOME TEXT, DATA TEXT)")));
        QVERIFY(Banco::exec(QStringLiteral("CREATE INDEX ix_DEPE_dobra_A1_ ON DEPE (dobra(A1))")));
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO DEPE (A1, NOME) VALUES ('ÁUREA D''ÁVILA', 'LIA')")));
        QVERIFY(atualizaEsquema(db));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%dobra(%'")).toInt(),
                 0);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT NOME FROM DEPE WHERE A1_DOBRA = ?"),
                              {Banco::dobra(QStringLiteral("áurea d'ávila"))})
                     .toString(),
                 QStringLiteral("LIA"));
    }

    // The store keeps the version of its tables in the file, set in the update's own transaction: a new store and
    // an older one brought up to date hold this program's; a store a later release brought up to date is refused
    // by name, and nothing of this program's is written to it.
    void versaoDaLoja()
    {
        teste::Ambiente amb;
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());
        QVERIFY(versaoEsquema() >= 1);
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA user_version = 0")));
        Banco::fecha();
        QVERIFY(Banco::abre(amb.pasta()));
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());

        // A later release dropped a table this one would make again.
        const int posterior = versaoEsquema() + 1;
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA user_version = %1").arg(posterior)));
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE DEPE")));
        Banco::fecha();
        QVERIFY(!Banco::abre(amb.pasta()));
        const QString erro = Banco::erroAbertura();
        QVERIFY2(erro.contains(QStringLiteral("versão mais nova do Tavra")) &&
                     erro.contains(QStringLiteral("versão %1").arg(posterior)) &&
                     erro.contains(QStringLiteral("mesma versão do Tavra")),
                 qPrintable(erro));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conferencia"));
            db.setDatabaseName(QDir(amb.pasta()).filePath(QStringLiteral("tavra.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'DEPE'")) && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), posterior);
            q.exec(QStringLiteral("PRAGMA user_version = 1"));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
        QVERIFY(Banco::abre(amb.pasta()));
    }

    // The mark a copy holds while it writes has the store's own permissions: another system user whose copy can
    // write the store can take it too.
    void marcaComOModoDaLoja()
    {
        teste::Ambiente amb;
        Banco::fecha();
        const QString banco = QDir(amb.pasta()).filePath(QStringLiteral("tavra.db"));
        const QString marca = QDir(amb.pasta()).filePath(QStringLiteral("tavra.gravando"));
        QFile::remove(marca);
        const auto modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                          QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
        QVERIFY(QFile::setPermissions(banco, modo));
        QVERIFY(Banco::abre(amb.pasta()));
        QCOMPARE(QFileInfo(marca).permissions(), modo);
    }

    // Bringing an older store up to date tells the shop owner to wait, once, and only when a step goes through
    // rows already stored: a new store and one already up to date start without it.
    void avisoDeDemoraSoEmLojaAntiga_data()
    {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<int>("avisos");
        QTest::newRow("em dia") << QString() << 0;
        QTest::newRow("índice faltando, tabela vazia") << QStringLiteral("DROP INDEX ix_GRUPO_GR") << 0;
        QTest::newRow("índices faltando em tabelas com linhas")
            << QStringLiteral("INSERT INTO GRUPO (GR) VALUES ('0001'); INSERT INTO CADA (CODIGO) VALUES ('1');"
                              "DROP INDEX ix_GRUPO_GR; DROP INDEX ix_CADA_CODIGO")
            << 1;
        QTest::newRow("cópia dobrada faltando, tabela com linhas")
            << QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('1', 'LIA'); DROP TRIGGER tg_CADA_dobra_insert;"
                              "DROP TRIGGER tg_CADA_dobra_update; DROP INDEX ix_CADA_A1_DOBRA;"
                              "ALTER TABLE CADA DROP COLUMN A1_DOBRA")
            << 1;
    }
    void avisoDeDemoraSoEmLojaAntiga()
    {
        QFETCH(QString, preparo);
        QFETCH(int, avisos);
        teste::Ambiente amb;
        for (const QString& passo : preparo.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            QVERIFY2(Banco::exec(passo.trimmed()), qPrintable(passo));
        int chamados = 0;
        Banco::defineAvisoDemora([&chamados] { ++chamados; });
        Banco::fecha();
        const bool abriu = Banco::abre(amb.pasta());
        Banco::defineAvisoDemora({});
        QVERIFY(abriu);
        QCOMPARE(chamados, avisos);
        // Everything is in place again, and the next start has nothing to wait for.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                             "('ix_GRUPO_GR', 'ix_CADA_CODIGO', 'ix_CADA_A1_DOBRA')"))
                     .toInt(),
                 3);
        Banco::defineAvisoDemora([&chamados] { ++chamados; });
        Banco::fecha();
        const bool reabriu = Banco::abre(amb.pasta());
        Banco::defineAvisoDemora({});
        QVERIFY(reabriu);
        QCOMPARE(chamados, avisos);
    }

    // The store's database is a plain SQLite file: a connection with none of the program's functions can
    // check it and write to it, and the program finds what was written there.
    void bancoAbreEmSqlitePuro()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::insere(QStringLiteral("CADA"), {{QStringLiteral("CODIGO"), QStringLiteral("0001")},
                                                       {QStringLiteral("A1"), QStringLiteral("JOÃO")}}));
        {
            QSqlDatabase puro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("puro"));
            puro.setDatabaseName(Banco::arquivoBanco());
            QVERIFY(puro.open());
            QSqlQuery q(puro);
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES ('0002', 'ÁUREA MARIA')")),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO DEPE (A1, NOME) VALUES ('ÁUREA MARIA', 'LIA')")));
            QVERIFY(q.exec(QStringLiteral("UPDATE CADA SET A1 = 'JOÃO PAULO' WHERE CODIGO = '0001'")));
            puro.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("puro"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT CODIGO FROM CADA WHERE A1_DOBRA = ?"),
                              {Banco::dobra(QStringLiteral("áurea maria"))})
                     .toString(),
                 QStringLiteral("0002"));
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT CODIGO FROM CADA WHERE A1_DOBRA = ?"), {QStringLiteral("joão paulo")})
                .toString(),
            QStringLiteral("0001"));
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT NOME FROM DEPE WHERE A1_DOBRA = ?"), {QStringLiteral("áurea maria")})
                .toString(),
            QStringLiteral("LIA"));
    }

    // The write helpers: insert, update, insert-or-update, and a failed statement told apart from "no row".
    void gravaLinha()
    {
        teste::Ambiente amb;
        const Banco::Colunas chave{{QStringLiteral("GR"), QStringLiteral("0001")}};
        QCOMPARE(Banco::grava(QStringLiteral("GRUPO"), chave, {{QStringLiteral("E2"), QStringLiteral("CAMISA")}}),
                 Banco::Gravacao::Inserida);
        QCOMPARE(Banco::grava(QStringLiteral("GRUPO"), chave, {{QStringLiteral("E2"), QStringLiteral("BLUSA")}}),
                 Banco::Gravacao::Atualizada);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT E2 FROM GRUPO")).toString(), QStringLiteral("BLUSA"));
        QCOMPARE(Banco::grava(QStringLiteral("GRUPO"), chave, {{QStringLiteral("NAOEXISTE"), 1}}),
                 Banco::Gravacao::Falhou);
        QCOMPARE(Banco::grava(QStringLiteral("NAOEXISTE"), chave, {}), Banco::Gravacao::Falhou);
        QCOMPARE(Banco::existe(QStringLiteral("SELECT 1 FROM GRUPO WHERE GR = ?"), {QStringLiteral("0002")}),
                 std::optional<bool>(false));
        QCOMPARE(Banco::existe(QStringLiteral("SELECT 1 FROM NAOEXISTE")), std::nullopt);
        QCOMPARE(Banco::identificador(QStringLiteral("A\"B")), QStringLiteral("\"A\"\"B\""));
    }

    // The fingerprint of loaded rows changes when another connection changes them.
    void assinaturaMudaComOutraInstancia()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::insere(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), QStringLiteral("0001")},
                                                        {QStringLiteral("E2"), QStringLiteral("")}}));
        const QString sql = QStringLiteral("SELECT * FROM GRUPO WHERE GR = ?");
        const auto antes = Banco::assinatura(sql, {QStringLiteral("0001")});
        QVERIFY(antes);
        QCOMPARE(Banco::assinatura(sql, {QStringLiteral("0001")}), antes);
        teste::OutraInstancia outra(0);
        QVERIFY(outra.ok());
        QVERIFY(outra.exec(QStringLiteral("UPDATE GRUPO SET E2 = NULL WHERE GR = '0001'")));
        QVERIFY(Banco::assinatura(sql, {QStringLiteral("0001")}) != antes);
        QCOMPARE(Banco::assinatura(QStringLiteral("SELECT * FROM NAOEXISTE")), std::nullopt);
        // A row of a list read once gives the fingerprint its own read would give.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRUPO ORDER BY GR"));
        QVERIFY(q.next());
        QCOMPARE(Banco::assinaturaDaLinha(q.record()), Banco::assinatura(sql, {QStringLiteral("0001")}));
    }

    // Save only if unchanged: the rows are read again inside the save's transaction and compared with those
    // the screen loaded; a change made meanwhile by another connection to the same file (another screen's
    // terminal) stops the save, and nothing at all is written then.
    void seIntacto_data()
    {
        QTest::addColumn<bool>("guardado");     // a row stored under the key before the screen loads
        QTest::addColumn<QString>("outra");     // what another connection does between load and save
        QTest::addColumn<bool>("escritaFalha"); // the write itself reports a failure after its statement
        QTest::addColumn<int>("esperado");      // Resultado
        QTest::addColumn<QString>("descricao"); // E2 of the key afterwards; "-" for no row
        const auto r = [](Resultado x) { return int(x); };
        QTest::newRow("carregado e intacto") << true << QString() << false << r(Resultado::Feito) << "GRAVADO";
        QTest::newRow("alterado em outra tela") << true << "UPDATE GRUPO SET E2 = 'DE LA' WHERE GR = '0001'" << false
                                                << r(Resultado::AlteradoEmOutraTela) << "DE LA";
        QTest::newRow("outra linha da tabela não conta")
            << true << "INSERT INTO GRUPO (GR, E2) VALUES ('0002', 'X')" << false << r(Resultado::Feito) << "GRAVADO";
        QTest::newRow("excluído em outra tela")
            << true << "DELETE FROM GRUPO WHERE GR = '0001'" << false << r(Resultado::ExcluidoEmOutraTela) << "-";
        QTest::newRow("novo com chave livre") << false << QString() << false << r(Resultado::Feito) << "GRAVADO";
        QTest::newRow("novo, chave tomada em outra tela")
            << false << "INSERT INTO GRUPO (GR, E2) VALUES ('0001', 'DE LA')" << false
            << r(Resultado::AlteradoEmOutraTela) << "DE LA";
        QTest::newRow("escrita falha: nada fica") << true << QString() << true << r(Resultado::Falhou) << "ANTES";
    }
    void seIntacto()
    {
        QFETCH(bool, guardado);
        QFETCH(QString, outra);
        QFETCH(bool, escritaFalha);
        QFETCH(int, esperado);
        QFETCH(QString, descricao);
        teste::Ambiente amb;
        const QString chave = QStringLiteral("0001");
        if (guardado)
            insereGrupo(chave, QStringLiteral("ANTES"));
        const Banco::Leitura leitura = Banco::registro(QStringLiteral("GRUPO"), QStringLiteral("GR"), chave);
        std::optional<QByteArray> carregada;
        if (guardado) {
            carregada = Banco::assinaturaDe(QStringLiteral("GRUPO"), QStringLiteral("GR"), chave);
            QVERIFY(carregada);
            QCOMPARE(carregada, Banco::assinatura(QStringLiteral("SELECT * FROM GRUPO WHERE GR = ?"), {chave}));
        }
        if (!outra.isEmpty()) {
            teste::OutraInstancia instancia(0);
            QVERIFY(instancia.ok());
            QVERIFY(instancia.exec(outra));
        }
        bool escreveu = false;
        const Resultado r = Banco::seIntacto(leitura, carregada, [&] {
            escreveu = true;
            return Banco::grava(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), chave}},
                                {{QStringLiteral("E2"), QStringLiteral("GRAVADO")}}) != Banco::Gravacao::Falhou &&
                   !escritaFalha;
        });
        QCOMPARE(int(r), esperado);
        QCOMPARE(escreveu, esperado == int(Resultado::Feito) || escritaFalha);
        const QVariant e2 = Banco::valor(QStringLiteral("SELECT E2 FROM GRUPO WHERE GR = ?"), {chave});
        QCOMPARE(e2.isValid() ? e2.toString() : QStringLiteral("-"), descricao);
        // Inside a caller's own transaction the check alone answers as the save did; after a save the
        // screen's copy is the old one, so it no longer matches.
        Transacao t;
        QVERIFY(t.iniciada());
        const int agora = int(Banco::intacto(leitura, carregada));
        if (esperado == int(Resultado::Feito))
            QCOMPARE(agora, int(Resultado::AlteradoEmOutraTela));
        else if (esperado == int(Resultado::Falhou))
            QCOMPARE(agora, int(Resultado::Feito));
        else
            QCOMPARE(agora, esperado);
    }

    // A table that cannot be read is a failure, never "unchanged" nor "not there".
    void seIntactoTabelaIlegivel()
    {
        teste::Ambiente amb;
        bool escreveu = false;
        const Resultado r =
            Banco::seIntacto(Banco::registro(QStringLiteral("NAOEXISTE"), QStringLiteral("GR"), 1), std::nullopt, [&] {
                escreveu = true;
                return true;
            });
        QCOMPARE(r, Resultado::Falhou);
        QVERIFY(!escreveu);
        QCOMPARE(Banco::assinaturaDe(QStringLiteral("NAOEXISTE"), QStringLiteral("GR"), 1), std::nullopt);
    }

    // The delete helper: the rows matching every column named, all rows when none is named, and a failed
    // statement told apart from "nothing deleted".
    void apagaLinhas()
    {
        teste::Ambiente amb;
        insereGrupo(QStringLiteral("0001"), QStringLiteral("CAMISA"));
        insereGrupo(QStringLiteral("0002"), QStringLiteral("CAMISA"));
        insereGrupo(QStringLiteral("0003"), QStringLiteral("O'HARA \"X\""));
        const QString g = QStringLiteral("GRUPO");
        QCOMPARE(Banco::apaga(g, {{QStringLiteral("GR"), QStringLiteral("0001")},
                                  {QStringLiteral("E2"), QStringLiteral("BLUSA")}}),
                 std::optional<int>(0));
        QCOMPARE(Banco::apaga(g, {{QStringLiteral("GR"), QStringLiteral("0001")},
                                  {QStringLiteral("E2"), QStringLiteral("CAMISA")}}),
                 std::optional<int>(1));
        QCOMPARE(Banco::apaga(g, {{QStringLiteral("E2"), QStringLiteral("O'HARA \"X\"")}}), std::optional<int>(1));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT GROUP_CONCAT(GR) FROM GRUPO")).toString(), QStringLiteral("0002"));
        QCOMPARE(Banco::apaga(QStringLiteral("NAOEXISTE"), {}), std::nullopt);
        QCOMPARE(Banco::apaga(g, {}), std::optional<int>(1));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 0);
    }

    // A work table is refilled whole or keeps what it held: by named columns or by place, a row that
    // cannot be stored, a fill never concluded, or one begun inside another transaction leaves it as it was.
    void tabelaTrabalho_data()
    {
        QTest::addColumn<bool>("naOrdem");
        QTest::addColumn<QString>("falha"); // "", "coluna", "contagem", "sem conclusao", "transacao"
        QTest::addColumn<QString>("esperado");
        QTest::newRow("por nome") << false << ""
                                  << "B,C";
        QTest::newRow("na ordem") << true << ""
                                  << "B,C";
        QTest::newRow("coluna desconhecida") << false << "coluna"
                                             << "A";
        QTest::newRow("valores de menos") << true << "contagem"
                                          << "A";
        QTest::newRow("sem conclusão") << true << "sem conclusao"
                                       << "A";
        QTest::newRow("dentro de outra transação") << false << "transacao"
                                                   << "A";
    }
    void tabelaTrabalho()
    {
        QFETCH(bool, naOrdem);
        QFETCH(QString, falha);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        {
            TabelaTrabalho antes(QStringLiteral("TMP2"));
            QVERIFY(antes.adiciona({{QStringLiteral("A1"), QStringLiteral("A")}}));
            QVERIFY(antes.conclui());
        }
        bool ok = true;
        {
            std::optional<Transacao> outra;
            if (falha == QLatin1String("transacao"))
                outra.emplace();
            const QStringList colunas{QStringLiteral("a1"), QStringLiteral("DI")};
            auto tabela = naOrdem ? std::make_unique<TabelaTrabalho>(QStringLiteral("tmp2"), colunas)
                                  : std::make_unique<TabelaTrabalho>(QStringLiteral("tmp2"));
            for (const QString& a1 : {QStringLiteral("B"), QStringLiteral("C")}) {
                if (naOrdem) {
                    QVariantList v{a1, QDate(2024, 1, 2)};
                    if (falha == QLatin1String("contagem"))
                        v.removeLast();
                    ok = tabela->adicionaNaOrdem(v) && ok;
                } else {
                    QVariantMap v{{QStringLiteral("A1"), a1}, {QStringLiteral("di"), QDate(2024, 1, 2)}};
                    if (falha == QLatin1String("coluna"))
                        v.insert(QStringLiteral("NAOEXISTE"), 1);
                    ok = tabela->adiciona(v) && ok;
                }
            }
            if (falha != QLatin1String("sem conclusao"))
                ok = tabela->conclui() && ok;
            QCOMPARE(tabela->linhas(), ok ? 2 : tabela->linhas());
        }
        QCOMPARE(ok, falha.isEmpty() || falha == QLatin1String("sem conclusao"));
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT GROUP_CONCAT(A1) FROM (SELECT A1 FROM TMP2 ORDER BY A1)")).toString(),
            esperado);
        if (esperado != QLatin1String("A"))
            QCOMPARE(Banco::valor(QStringLiteral("SELECT DI FROM TMP2 LIMIT 1")).toString(),
                     QStringLiteral("2024-01-02"));
    }

    // Many rows at once go in dozens a statement: every row stored once, in its order, a value left empty
    // stored empty; a row of the wrong number of values anywhere among them leaves the table as it was.
    void tabelaTrabalhoEmLotes_data()
    {
        QTest::addColumn<int>("linhas");
        QTest::addColumn<int>("errada"); // the row given one value too few; -1: none
        QTest::newRow("nenhuma") << 0 << -1;
        QTest::newRow("uma") << 1 << -1;
        QTest::newRow("um lote") << 64 << -1;
        QTest::newRow("um lote e uma") << 65 << -1;
        QTest::newRow("vários lotes e o resto") << 200 << -1;
        QTest::newRow("errada num lote") << 200 << 70;
        QTest::newRow("errada no resto") << 200 << 199;
    }
    void tabelaTrabalhoEmLotes()
    {
        QFETCH(int, linhas);
        QFETCH(int, errada);
        teste::Ambiente amb;
        {
            TabelaTrabalho antes(QStringLiteral("TMP2"), {QStringLiteral("A1")});
            QVERIFY(antes.adicionaNaOrdem({QStringLiteral("ANTES")}));
            QVERIFY(antes.conclui());
        }
        QList<QVariantList> valores;
        QStringList esperado;
        for (int i = 0; i < linhas; ++i) {
            const QString a1 = QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'));
            valores.append({a1, i % 7 == 3 ? QVariant() : QVariant(QDate(2024, 1, 1).addDays(i))});
            if (i == errada)
                valores.last().removeLast();
            esperado << a1 + QLatin1Char(' ') +
                            (i % 7 == 3 ? QString() : QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate));
        }
        {
            TabelaTrabalho tabela(QStringLiteral("TMP2"), {QStringLiteral("A1"), QStringLiteral("DI")});
            // Rows added one by one before and after keep their places.
            QVERIFY(tabela.adicionaNaOrdem({QStringLiteral("PRIMEIRA"), QDate(2023, 1, 1)}));
            const bool ok = tabela.adicionaLinhas(valores);
            QCOMPARE(ok, errada < 0);
            if (ok) {
                QVERIFY(tabela.adicionaNaOrdem({QStringLiteral("ÚLTIMA"), QDate(2025, 1, 1)}));
                QVERIFY(tabela.conclui());
                QCOMPARE(tabela.linhas(), linhas + 2);
            } else {
                QVERIFY(!tabela.conclui());
            }
        }
        QStringList guardado;
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, DI, DI IS NULL FROM TMP2 ORDER BY rowid"));
        while (q.next()) {
            QVERIFY(q.value(2).toBool() == q.value(1).toString().isEmpty());
            guardado << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        }
        if (errada >= 0)
            QCOMPARE(guardado, QStringList({QStringLiteral("ANTES ")}));
        else
            QCOMPARE(guardado, QStringList({QStringLiteral("PRIMEIRA 2023-01-01")}) + esperado +
                                   QStringList({QStringLiteral("ÚLTIMA 2025-01-01")}));
    }

    // A store known damaged still fills a report's work table, which is this connection's own and no part of
    // the file, so what reads fine can be printed before a backup is restored; the tables the copies share and
    // every stored table stay refused, and the file is not touched.
    void trabalhoNumaLojaDanificada()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::insere(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), QStringLiteral("0001")}}));
        Banco::aguardaVerificacao();
        Banco::fecha();
        const QByteArray antes = teste::conteudo(Banco::arquivoBanco());
        QVERIFY(Banco::abre(amb.pasta()));
        Banco::marcaDanificado();
        teste::processa();
        amb.limpaMensagens();
        {
            TabelaTrabalho tabela(QStringLiteral("TMP2"), {QStringLiteral("A1")});
            QVERIFY(tabela.adicionaDaConsulta(QStringLiteral("SELECT GR FROM GRUPO"), {}));
            QVERIFY(tabela.adicionaNaOrdem({QStringLiteral("B")}));
            QVERIFY(tabela.conclui());
        }
        QCOMPARE(Banco::textos(QStringLiteral("SELECT A1 FROM TMP2 ORDER BY A1")).value_or(QStringList()),
                 QStringList({QStringLiteral("0001"), QStringLiteral("B")}));
        TabelaTrabalho compartilhada(QStringLiteral("TMP2"), TabelaTrabalho::Alcance::Compartilhada);
        QVERIFY(!compartilhada.adiciona({{QStringLiteral("A1"), QStringLiteral("C")}}));
        QVERIFY(!Banco::insere(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), QStringLiteral("0002")}}));
        QVERIFY(!Transacao().iniciada());
        Banco::fecha();
        QCOMPARE(teste::conteudo(Banco::arquivoBanco()), antes);
    }
};

QTEST_MAIN(TstBanco)
#include "tst_banco.moc"
