#include "app/backup.h"
#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/gravacaoarquivo.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/motivofalha.h"
#include "common/sqlite.h"
#include "common/textospadrao.h"
#include "products/produto.h"
#include "products/registro.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavra;

namespace {

// The locks SQLite holds for this process as the kernel lists them: its shared lock on the store's file and the
// one on byte 128 of the shared-memory index that tells other connections this one is alive.
struct Travas
{
    int banco = 0;
    int indice = 0;
    bool ambas() const { return banco > 0 && indice > 0; }
};

quint64 inode(const QString& arquivo)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

Travas travas()
{
    Travas t;
    const quint64 banco = inode(Banco::arquivoBanco());
    const quint64 indice = inode(Banco::arquivoBanco() + QStringLiteral("-shm"));
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return t;
    for (const QByteArray& linha : locks.readAll().split('\n')) {
        const QList<QByteArray> c = linha.simplified().split(' ');
        if (c.size() < 8 || c.at(1) != "POSIX" || c.at(4).toLongLong() != ::getpid())
            continue;
        const quint64 ino = c.at(5).split(':').constLast().toULongLong();
        if (ino == banco)
            ++t.banco;
        if (ino == indice && c.at(6) == "128")
            ++t.indice;
    }
    return t;
}

// The stock sqlite3 tool, as a clerk's second program beside the store; its output, or no value when it failed.
std::optional<QString> sqliteDeFora(const QString& sql)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programa, {QStringLiteral("-cmd"), QStringLiteral(".timeout 5000"), Banco::arquivoBanco(), sql});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString g_fotoEscolhida; // what the clerk picks in the photo's dialog

bool gravaGrupo(const QString& codigo)
{
    Transacao t;
    return t.iniciada() && Banco::insere(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), codigo}}) && t.confirma();
}

// The identity of the store's files, to know they were written by nothing but SQLite: the same files (not
// replaced by a rename, not cut) and the store still whole.
struct Identidade
{
    quint64 banco = 0, log = 0, indice = 0;
    bool operator==(const Identidade&) const = default;
};

Identidade identidade()
{
    const QString b = Banco::arquivoBanco();
    return {inode(b), inode(b + QStringLiteral("-wal")), inode(b + QStringLiteral("-shm"))};
}

// Shows a file dialog the way the clerk works it: the name typed a key at a time (the completer lists the folder
// as each key comes), the folder listed for as long as its file information takes, then Enter.
void trabalhaODialogo(QFileDialog* d, const QString& caminho)
{
    d->show();
    auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nome);
    nome->clear();
    for (const QChar c : caminho) {
        if (c.unicode() < 128)
            QTest::keyClicks(nome, QString(c));
        else
            nome->insert(QString(c)); // a letter the test's key table does not hold, as an input method types it
    }
    QTest::qWait(600);
    QTest::keyClick(nome, Qt::Key_Return);
    QTest::qWait(300);
    if (d->isVisible())
        d->reject();
}

// Every path the program opens, lists or writes on the clerk's behalf, one row a place: what the clerk (or a
// template, or the day's backup) can aim at the store. New readers and writers are found in the code by
// lugaresNoCodigo below, which fails until they are a row here. A place is driven at each target of
// nenhumLugarAbreALoja_data (the data folder typed with its slash, each of the store's names, a link to the store
// and the store through a link to its folder); the printer dialog's own file choice is added here as one more row
// (and named for common/impressao/dialogoimpressora.cpp in LugaresNoCodigo).
struct Lugar
{
    QString nome;
    std::function<void(const QString& caminho)> abre;
};

QList<Lugar> lugaresQueAbremArquivos()
{
    QList<Lugar> lugares;
    lugares << Lugar{QStringLiteral("escolha de arquivo para abrir (foto)"), [](const QString& caminho) {
                         DialogoArquivo d(nullptr, QStringLiteral("Foto"), QString(), QStringLiteral("Fotos (*.*)"));
                         d.setFileMode(QFileDialog::ExistingFile);
                         trabalhaODialogo(&d, caminho);
                     }};
    lugares << Lugar{QStringLiteral("escolha de arquivo para gravar (planilha, PDF da visualização)"),
                     [](const QString& caminho) {
                         DialogoArquivo d(nullptr, QStringLiteral("Salvar como"), QString(),
                                          QStringLiteral("Planilha do Excel (*.xlsx)"));
                         d.setAcceptMode(QFileDialog::AcceptSave);
                         d.setFileMode(QFileDialog::AnyFile);
                         trabalhaODialogo(&d, caminho);
                     }};
    // Qt's own dialogs share the folder and the history the program's dialog left (Qt's print dialog opens one).
    lugares << Lugar{QStringLiteral("diálogo do Qt aberto depois do do programa"), [](const QString& caminho) {
                         {
                             DialogoArquivo d(nullptr, QStringLiteral("Foto"), QString(), QString());
                             trabalhaODialogo(&d, caminho);
                             d.show();
                             d.setDirectory(Banco::pasta());
                             QTest::qWait(300);
                             d.reject();
                         }
                         QFileDialog comum;
                         comum.setOption(QFileDialog::DontUseNativeDialog);
                         QVERIFY2(!comum.directory().absolutePath().startsWith(QDir(Banco::pasta()).absolutePath()),
                                  qPrintable(comum.directory().absolutePath()));
                         for (const QString& pasta : comum.history())
                             QVERIFY2(!pasta.startsWith(QDir(Banco::pasta()).absolutePath()), qPrintable(pasta));
                         comum.show();
                         QTest::qWait(600);
                         comum.reject();
                     }};
    lugares << Lugar{QStringLiteral("foto do produto"), [](const QString& caminho) {
                         g_fotoEscolhida = caminho;
                         PRODUTO::dialogoFoto = [](QWidget*, const QString&, const QString&) {
                             return g_fotoEscolhida;
                         };
                         QWidget* w = Janelas::abre(QStringLiteral("PRODUTO"));
                         QVERIFY(w);
                         auto* botao = qobject_cast<QAbstractButton*>(controle(w, QStringLiteral("Command5")));
                         QVERIFY(botao);
                         botao->click();
                         PRODUTO::dialogoFoto = nullptr;
                         w->close();
                     }};
    lugares << Lugar{QStringLiteral("arquivo gravado por uma impressão ou exportação"), [](const QString& caminho) {
                         GravacaoArquivo g(caminho);
                         if (!g.prepara())
                             return;
                         QFile f(g.temporario());
                         QVERIFY(f.open(QIODevice::WriteOnly));
                         f.write("%PDF-1.4\n%%EOF\n");
                         f.close();
                         QVERIFY(!g.conclui([](const QByteArray&) { return true; }));
                     }};
    lugares << Lugar{QStringLiteral("texto da impressora matricial anexado a um arquivo"), [](const QString& caminho) {
                         GravacaoArquivo g(caminho, GravacaoArquivo::Modo::Anexa);
                         QVERIFY(!g.anexa("CUPOM\n"));
                     }};
    // The photo shown by the sale and the product screens, a template's picture and the template itself.
    lugares << Lugar{QStringLiteral("leitura de foto, modelo ou figura de modelo"),
                     [](const QString& caminho) { QVERIFY(!ArquivosDaLoja::le(caminho)); }};
    lugares << Lugar{QStringLiteral("cópia do backup"), [](const QString& caminho) {
                         const QString destino = QDir::temp().filePath(
                             QStringLiteral("tavra-copia-%1").arg(QCoreApplication::applicationPid()));
                         // From the store (by any of its names) the copy is SQLite's own online backup.
                         shell::Backup::copiaPadrao(caminho, destino, nullptr, {});
                         QVERIFY(!shell::Backup::copiaPadrao(QDir(Banco::pasta()).filePath(QStringLiteral("site.txt")),
                                                             caminho, nullptr, {}));
                         QFile::remove(destino);
                     }};
    return lugares;
}

// Where the program's code opens, lists or writes files, and which row above stands for each; the other places
// open only the program's own files, under names of its own (said why).
const QList<QPair<QString, QString>> LugaresNoCodigo{
    {QStringLiteral("app/backup.cpp"), QStringLiteral("cópia do backup")},
    {QStringLiteral("app/main.cpp"), QStringLiteral("/proc/self/status")},
    {QStringLiteral("app/programa.cpp"), QStringLiteral("site.txt, refused by identity")},
    {QStringLiteral("common/arquivosdaloja.cpp"), QStringLiteral("leitura de foto, modelo ou figura de modelo")},
    {QStringLiteral("common/banco.cpp"), QStringLiteral("tavra.gravando, the mark itself")},
    {QStringLiteral("common/dialogoarquivo.cpp"), QStringLiteral("escolha de arquivo para abrir (foto)")},
    {QStringLiteral("common/dialogoarquivo.h"), QStringLiteral("escolha de arquivo para gravar (planilha, PDF da "
                                                               "visualização)")},
    {QStringLiteral("common/gravacaoarquivo.cpp"), QStringLiteral("arquivo gravado por uma impressão ou exportação")},
    {QStringLiteral("common/impressao/dialogoimpressora.cpp"), QStringLiteral("diálogo da impressora")},
    {QStringLiteral("common/impressao/filasimpressora.cpp"), QStringLiteral("the printers remembered, a file of ours")},
    {QStringLiteral("common/impressao/impressao.cpp"), QStringLiteral("arquivo gravado por uma impressão ou "
                                                                      "exportação")},
    {QStringLiteral("common/impressao/modelosinstalados.cpp"), QStringLiteral("the shipped templates, installed")},
    {QStringLiteral("common/impressao/mundoimpressao.cpp"), QStringLiteral("a print's pages, a temporary file of ours "
                                                                           "until the print system has them")},
    {QStringLiteral("common/impressao/pdfempartes.cpp"), QStringLiteral("the temporary file of GravacaoArquivo")},
    {QStringLiteral("common/impressao/renderizador.cpp"), QStringLiteral("leitura de foto, modelo ou figura de "
                                                                         "modelo")},
    {QStringLiteral("common/impressao/saidaimpressao.cpp"), QStringLiteral("arquivo gravado por uma impressão ou "
                                                                           "exportação")},
    {QStringLiteral("common/impressao/visualizaimpressao.cpp"), QStringLiteral("escolha de arquivo para gravar "
                                                                               "(planilha, PDF da visualização)")},
    {QStringLiteral("common/planilhaxlsx.cpp"), QStringLiteral("arquivo gravado por uma impressão ou exportação")},
    {QStringLiteral("common/sqlite.cpp"), QStringLiteral("/proc and SQLite's own")},
    {QStringLiteral("products/fotos.cpp"), QStringLiteral("leitura de foto, modelo ou figura de modelo")},
    {QStringLiteral("products/produto.cpp"), QStringLiteral("foto do produto")},
};

} // namespace

// SQLite's locks belong to the process, and anything of the program that opens and closes one of the store's
// files drops them: the next connection that closes then deletes the log under this copy, and what it saves
// afterwards is lost. Every place a path chosen by the clerk reaches is held here at the store's files; and a
// copy that lost its locks anyway refuses to save and writes nothing at close.
class TstArquivosDaLoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { produtos::registraJanelas(); }
    void cleanup() { Janelas::limpaRegistro(); }
    void lugaresNoCodigo();
    void nenhumLugarAbreALoja_data();
    void nenhumLugarAbreALoja();
    void semTravasNadaSeGrava();
    void regraDasTravas();
};

// A place added to the code that opens or writes files fails here until it is a row of lugaresQueAbremArquivos
// (or is said to open only the program's own files).
void TstArquivosDaLoja::lugaresNoCodigo()
{
    static const QRegularExpression abre(QStringLiteral(
        "QFileDialog|QCompleter|QFileSystemModel|QImageReader|QImage\\(|QFile [a-z]|QFile\\(|QFile::copy|QSaveFile|"
        "setOutputFileName|::open\\(|fopen\\(|workbook_new|QPrintDialog|QPageSetupDialog|QPrintPreviewDialog"));
    QStringList nomes;
    for (const Lugar& l : lugaresQueAbremArquivos())
        nomes << l.nome;
    QDirIterator it(QStringLiteral(TAVRA_FONTES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList achados;
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        if (abre.match(QString::fromUtf8(f.readAll())).hasMatch())
            achados << QDir(QStringLiteral(TAVRA_FONTES)).relativeFilePath(arquivo);
    }
    QVERIFY(!achados.isEmpty());
    for (const QString& a : std::as_const(achados)) {
        const auto lugar =
            std::find_if(LugaresNoCodigo.begin(), LugaresNoCodigo.end(), [&](const auto& l) { return l.first == a; });
        QVERIFY2(lugar != LugaresNoCodigo.end(),
                 qPrintable(a + QStringLiteral(" opens or writes files: give it a row of lugaresQueAbremArquivos")));
    }
}

void TstArquivosDaLoja::nenhumLugarAbreALoja_data()
{
    QTest::addColumn<int>("lugar");
    QTest::addColumn<QString>("alvo");
    const QStringList alvos{QStringLiteral("pasta/"),
                            QStringLiteral("tavra.db"),
                            QStringLiteral("tavra.db-wal"),
                            QStringLiteral("tavra.db-shm"),
                            QStringLiteral("tavra.gravando"),
                            QStringLiteral("ligação à loja"),
                            QStringLiteral("pasta ligada/tavra.db")};
    const QList<Lugar> lugares = lugaresQueAbremArquivos();
    for (int i = 0; i < lugares.size(); ++i)
        for (const QString& alvo : alvos)
            QTest::addRow("%s: %s", qPrintable(lugares.at(i).nome), qPrintable(alvo)) << i << alvo;
}

void TstArquivosDaLoja::nenhumLugarAbreALoja()
{
    QFETCH(int, lugar);
    QFETCH(QString, alvo);
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    const QDir pasta(Banco::pasta());
    QFile site(pasta.filePath(QStringLiteral("site.txt")));
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write("https://exemplo\n");
    site.close();
    // A link to the store outside the data folder, and a link to the data folder itself.
    QTemporaryDir outra;
    const QString fora = QDir(outra.path()).filePath(QStringLiteral("foto.jpg"));
    QVERIFY(QFile::link(Banco::arquivoBanco(), fora));
    const QString pastaLigada = QDir(outra.path()).filePath(QStringLiteral("dados"));
    QVERIFY(QFile::link(Banco::pasta(), pastaLigada));
    QString caminho;
    if (alvo == QLatin1String("pasta/"))
        caminho = Banco::pasta() + QLatin1Char('/');
    else if (alvo == QStringLiteral("ligação à loja"))
        caminho = fora;
    else if (alvo == QLatin1String("pasta ligada/tavra.db"))
        caminho = pastaLigada + QStringLiteral("/tavra.db");
    else
        caminho = pasta.filePath(alvo);

    QVERIFY(travas().ambas());
    QCOMPARE(ArquivosDaLoja::eDaLoja(caminho), alvo != QLatin1String("pasta/"));
    const Identidade antes = identidade();
    lugaresQueAbremArquivos().at(lugar).abre(caminho);
    QTest::qWait(100);
    QVERIFY2(travas().ambas(), "the process dropped SQLite's locks");
    QVERIFY(Banco::travasIntactas());
    QCOMPARE(identidade(), antes);
    // Another program reads beside and closes: it does not take itself for the last one, and this copy's next
    // save lands in the store.
    if (sqliteDeFora(QStringLiteral("SELECT count(*) FROM GRUPO;")).value_or(QString()) != QLatin1String("1"))
        QSKIP("the sqlite3 tool is not installed");
    QCOMPARE(identidade(), antes);
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
    QCOMPARE(sqliteDeFora(QStringLiteral("SELECT group_concat(GR) FROM GRUPO; PRAGMA quick_check;")),
             std::optional<QString>(QStringLiteral("0001,0002\nok")));
}

// The watch's own row: the locks dropped on purpose, as a careless reader would (tavra.db opened and closed).
// The save is refused with its cause, what was saved before stays, and the copy closes without copying its log
// into the file.
void TstArquivosDaLoja::semTravasNadaSeGrava()
{
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    QVERIFY(travas().ambas());
    QVERIFY(Banco::travasIntactas());
    {
        QFile f(Banco::arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadOnly));
    }
    QCOMPARE(travas().banco, 0);
    // Known as soon as a modal window closes, before any save.
    QVERIFY(!sqlite::travasPerdidas());
    {
        QDialog caixa;
        caixa.setModal(true);
        caixa.show();
        caixa.hide();
    }
    QVERIFY(sqlite::travasPerdidas());

    QVERIFY(!gravaGrupo(QStringLiteral("0002")));
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
    // Shown as every failed save is: "Operação não realizada." with its cause.
    QVERIFY(!gravaGrupo(QStringLiteral("0002")));
    Mensagem::aviso(Textos::OperacaoNaoRealizada);
    QVERIFY2(amb.ultimoTexto().contains(Banco::TextoTravasPerdidas), qPrintable(amb.ultimoTexto()));
    // A write outside a transaction is refused all the same, and so is the commit of one begun before.
    QVERIFY(!Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES ('0003')")));
    QVERIFY(!Banco::travasIntactas());
    // A report's work table, the connection's own, still fills: what reads fine still prints.
    {
        Transacao t(Transacao::Escreve::SoDaConexao);
        QVERIFY(t.iniciada());
        QVERIFY(Banco::exec(QStringLiteral("CREATE TEMP TABLE trabalho (a)")));
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO trabalho VALUES (1)")));
        QVERIFY(t.confirma());
    }

    // At close nothing is copied into the file: the log stays beside it as it was.
    const QString log = Banco::arquivoBanco() + QStringLiteral("-wal");
    const qint64 tamanhoLog = QFileInfo(log).size();
    QVERIFY(tamanhoLog > 0);
    Banco::fecha();
    QVERIFY(QFileInfo::exists(log));
    QCOMPARE(QFileInfo(log).size(), tamanhoLog);
    // Nothing lost: the next start finds the first save (the log is SQLite's to read), and none of the refused.
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(Banco::textos(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR")).value_or(QStringList()),
             QStringList{QStringLiteral("0001")});
    QVERIFY(Banco::travasIntactas());
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
}

// The rule read from the kernel's list: the store's file and the index's live byte held by this process, no log
// deleted under it.
void TstArquivosDaLoja::regraDasTravas()
{
    const QString db = QStringLiteral("/d/tavra.db");
    const QByteArray ambas = "1: POSIX  ADVISORY  READ 42 00:2f:100 128 128\n"
                             "2: POSIX  ADVISORY  READ 42 00:2f:99 1073741826 1073742335\n";
    QVERIFY(sqlite::travasIntactasEm(ambas, 42, 99, 100, {}, db));
    // Another process's locks are not this one's.
    QVERIFY(!sqlite::travasIntactasEm(ambas, 43, 99, 100, {}, db));
    // The lock on the file dropped, the index's left: not enough.
    QVERIFY(!sqlite::travasIntactasEm("1: POSIX  ADVISORY  READ 42 00:2f:100 128 128\n", 42, 99, 100, {}, db));
    // The index's writer lock of a save under way does not stand for the live byte.
    QVERIFY(!sqlite::travasIntactasEm("1: POSIX  ADVISORY  WRITE 42 00:2f:100 120 120\n"
                                      "2: POSIX  ADVISORY  READ 42 00:2f:99 1073741826 1073742335\n",
                                      42, 99, 100, {}, db));
    // A request waiting for a lock is no lock held.
    QVERIFY(!sqlite::travasIntactasEm("1: -> POSIX  ADVISORY  READ 42 00:2f:100 128 128\n"
                                      "2: POSIX  ADVISORY  READ 42 00:2f:99 1073741826 1073742335\n",
                                      42, 99, 100, {}, db));
    // The log deleted under the copy by another connection that took itself for the last.
    QVERIFY(!sqlite::travasIntactasEm(ambas, 42, 99, 100, {QStringLiteral("/d/tavra.db-wal (deleted)")}, db));
    QVERIFY(sqlite::travasIntactasEm(ambas, 42, 99, 100, {QStringLiteral("/d/tavra.db-wal")}, db));
}

QTEST_MAIN(TstArquivosDaLoja)
#include "tst_arquivosdaloja.moc"
