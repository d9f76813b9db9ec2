#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/janelas.h"
#include "products/produto.h"
#include "products/registro.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavra;

namespace {

// Runs SQL in another process with the stock sqlite3 tool; its output, or no value when it failed.
std::optional<QString> sqliteDeFora(const QString& sql)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QProcess p;
    p.start(programa, {Banco::arquivoBanco(), sql});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Shows the data folder in the dialog for as long as its file information takes to gather.
void mostraPastaDeDados(QFileDialog* dialogo)
{
    dialogo->setDirectory(Banco::pasta());
    for (int i = 0; i < 30; ++i)
        QTest::qWait(50);
}

} // namespace

// Every file dialog of the program leaves the database files alone, so SQLite keeps its locks and a
// second copy of the program on the same folder cannot pull the store from under this one.
class TstDialogoArquivo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { produtos::registraJanelas(); }
    void cleanup()
    {
        PRODUTO::dialogoFoto = nullptr;
        Janelas::limpaRegistro();
    }
    void travasSobrevivemAoDialogo();
    void dialogoDaFotoNaoMexeNoBanco();
    void comecaForaDaPastaDeDados();
    void arquivosDoBancoEscondidosERecusados();
    void nomeSemExtensaoPerguntaPeloArquivoGravado();
    void nomeEscolhidoNaPastaDeDadosFicaLa();
};

void TstDialogoArquivo::travasSobrevivemAoDialogo()
{
    teste::Ambiente amb;
    teste::Loja().referencia("0001", "DESTA");
    // A read under way, as a screen listing the references holds one: SQLite keeps its locks on the
    // database and its shared-memory index for it.
    QVERIFY(Banco::exec(QStringLiteral("BEGIN")));
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 1);
    const QString shm = Banco::arquivoBanco() + QStringLiteral("-shm");
    const int travasBanco = teste::travasNoArquivo(Banco::arquivoBanco());
    const int travasIndice = teste::travasNoArquivo(shm);
    QVERIFY(travasBanco > 0);
    QVERIFY(travasIndice > 0);

    {
        DialogoArquivo d(nullptr, QStringLiteral("Salvar como"), Banco::pasta(), QStringLiteral("Planilhas (*.xlsx)"));
        d.setViewMode(QFileDialog::Detail);
        d.show();
        mostraPastaDeDados(&d);
        d.reject();
    }
    QTest::qWait(100);
    // A dialog that opened and closed a database file would have dropped every lock this process holds
    // on it. How many there are besides the read's own comes and goes with what else the program is
    // reading at that moment, so only "none left" is the fault.
    QVERIFY(teste::travasNoArquivo(Banco::arquivoBanco()) > 0);
    QVERIFY(teste::travasNoArquivo(shm) > 0);

    // A second program on the same folder writes and quits; it must not take itself for the last one
    // and fold the log away under this program, whose own save must land in the same file.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 tool is not installed: the second program's part is not run");
    QVERIFY(sqliteDeFora(
        QStringLiteral("PRAGMA busy_timeout=5000; INSERT INTO GRUPO (GR, E2) VALUES ('0002', 'DA OUTRA');")));
    QVERIFY(Banco::exec(QStringLiteral("COMMIT")));
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES ('0003', 'DESTA DEPOIS')")));
    QCOMPARE(sqliteDeFora(QStringLiteral("SELECT group_concat(GR, ',') FROM (SELECT GR FROM GRUPO ORDER BY GR);"))
                 .value_or(QString()),
             QStringLiteral("0001,0002,0003"));
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).toInt(), 3);
}

void TstDialogoArquivo::dialogoDaFotoNaoMexeNoBanco()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("BEGIN")));
    QVERIFY(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO")).isValid());
    const int travas = teste::travasNoArquivo(Banco::arquivoBanco());
    QVERIFY(travas > 0);

    QWidget* w = Janelas::abre(QStringLiteral("PRODUTO"));
    bool visto = false;
    QString inicio;
    // The photo button opens the program's own dialog; the user walks into the data folder and cancels.
    QTimer::singleShot(0, this, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        visto = dynamic_cast<DialogoArquivo*>(d) != nullptr;
        inicio = d->directory().absolutePath();
        mostraPastaDeDados(d);
        d->reject();
    });
    static_cast<QPushButton*>(controle(w, QStringLiteral("Command5")))->click();
    QVERIFY(visto);
    QVERIFY(!QDir::cleanPath(inicio).startsWith(QDir::cleanPath(Banco::pasta())));
    // What must never happen is a lock dropped by the dialog; on a busy machine the product screen may
    // still hold a second read lock of its own at this moment, which is harmless.
    QVERIFY(teste::travasNoArquivo(Banco::arquivoBanco()) >= travas);
    QVERIFY(Banco::exec(QStringLiteral("COMMIT")));
}

void TstDialogoArquivo::comecaForaDaPastaDeDados()
{
    teste::Ambiente amb;
    QDir(amb.pasta()).mkpath(QStringLiteral("Fotos"));
    for (const QString& pedido :
         {QString(), Banco::pasta(), QDir(Banco::pasta()).filePath(QStringLiteral("Fotos")), Banco::arquivoBanco()}) {
        const QString pasta = DialogoArquivo::pastaInicial(pedido);
        QVERIFY2(!QDir::cleanPath(pasta).startsWith(QDir::cleanPath(Banco::pasta())), qPrintable(pedido));
        QVERIFY(QFileInfo(pasta).isDir());
    }
    // A folder outside the data folder is kept.
    QCOMPARE(DialogoArquivo::pastaInicial(QDir::tempPath()), QFileInfo(QDir::tempPath()).absoluteFilePath());
}

void TstDialogoArquivo::arquivosDoBancoEscondidosERecusados()
{
    teste::Ambiente amb;
    for (const char* nome : {"tavra.db", "tavra.db-wal", "tavra.db-shm", "tavra.db-journal", "TAVRA.DB"})
        QVERIFY2(DialogoArquivo::arquivoDoBanco(QDir(Banco::pasta()).filePath(QString::fromLatin1(nome))), nome);
    for (const char* nome : {"tavra.db.bak", "outra.db", "Fotos/tavra.db"})
        QVERIFY2(!DialogoArquivo::arquivoDoBanco(QDir(Banco::pasta()).filePath(QString::fromLatin1(nome))), nome);
    QVERIFY(!DialogoArquivo::arquivoDoBanco(QDir::temp().filePath(QStringLiteral("tavra.db"))));

    QFile outro(QDir(Banco::pasta()).filePath(QStringLiteral("lista.xlsx")));
    QVERIFY(outro.open(QIODevice::WriteOnly));
    outro.close();
    DialogoArquivo d(nullptr, QStringLiteral("Salvar como"), QString(), QString());
    d.setFileMode(QFileDialog::AnyFile);
    d.show();
    mostraPastaDeDados(&d);
    // The list shows the other files of the data folder, never the database's.
    auto* lista = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QVERIFY(lista);
    QStringList vistos;
    const QModelIndex raiz = lista->rootIndex();
    for (int i = 0; i < lista->model()->rowCount(raiz); ++i)
        vistos << lista->model()->index(i, 0, raiz).data().toString();
    QVERIFY2(vistos.contains(QStringLiteral("lista.xlsx")), qPrintable(vistos.join(',')));
    for (const QString& v : vistos)
        QVERIFY2(!v.startsWith(QStringLiteral("tavra.db")), qPrintable(v));

    // Typed by name, the database is refused with a word and the dialog stays open.
    auto* nome = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nome);
    nome->setText(QStringLiteral("tavra.db"));
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(d.isVisible());
    QCOMPARE(amb.textos(),
             QStringList{QStringLiteral("Os arquivos do banco de dados da loja não podem ser escolhidos aqui.")});
    d.reject();
}

// A name typed without its ending is the name with the filter's ending: the dialog asks about replacing that
// file, which is the one the export writes, and never lets it be replaced without the question.
void TstDialogoArquivo::nomeSemExtensaoPerguntaPeloArquivoGravado()
{
    teste::Ambiente amb;
    const QString pasta =
        QDir::temp().filePath(QStringLiteral("tavra-sufixo-%1").arg(QCoreApplication::applicationPid()));
    QDir(pasta).removeRecursively();
    QVERIFY(QDir().mkpath(pasta));
    const QString existente = QDir(pasta).filePath(QStringLiteral("plan.xlsx"));
    QFile f(existente);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("bytes de outra planilha");
    f.close();

    QString pergunta;
    bool digitado = false;
    QTimer passo;
    passo.setInterval(20);
    connect(&passo, &QTimer::timeout, this, [&] {
        QWidget* topo = QApplication::activeModalWidget();
        if (auto* caixa = qobject_cast<QMessageBox*>(topo)) {
            pergunta = caixa->text();
            caixa->reject();
            return;
        }
        auto* dialogo = qobject_cast<QFileDialog*>(topo);
        if (!dialogo)
            return;
        if (!digitado) {
            auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nome);
            nome->setText(QStringLiteral("plan"));
            digitado = true;
            // Enter in the name, once this step has returned: the question it may open has its own loop.
            QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
            return;
        }
        dialogo->reject();
    });
    passo.start();
    const QString escolhido = DialogoArquivo::salvaComo(nullptr, QStringLiteral("Gerar tabela Excel"),
                                                        QDir(pasta).filePath(QStringLiteral("estoque.xlsx")),
                                                        QStringLiteral("Planilha do Excel (*.xlsx)"));
    passo.stop();
    QVERIFY(digitado);
    QVERIFY2(pergunta.contains(QStringLiteral("plan.xlsx")), qPrintable(pergunta));
    QVERIFY2(escolhido.isEmpty(), qPrintable(escolhido));
    QCOMPARE(teste::conteudo(existente), QByteArray("bytes de outra planilha"));
    QDir(pasta).removeRecursively();
}

// A file named in the data folder (a PDF beside the store, not one of its files) is the file chosen there: the
// dialog leaving the data folder as it closes does not move the name to another folder.
void TstDialogoArquivo::nomeEscolhidoNaPastaDeDadosFicaLa()
{
    teste::Ambiente amb;
    bool digitado = false;
    QTimer passo;
    passo.setInterval(20);
    connect(&passo, &QTimer::timeout, this, [&] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || digitado)
            return;
        mostraPastaDeDados(dialogo);
        auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nome);
        nome->setText(QStringLiteral("agenda"));
        digitado = true;
        QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
    });
    passo.start();
    const QString escolhido =
        DialogoArquivo::salvaComo(nullptr, QStringLiteral("Imprimir para arquivo"),
                                  QDir::temp().filePath(QStringLiteral("telefone.pdf")), QStringLiteral("PDF (*.pdf)"));
    passo.stop();
    QVERIFY(digitado);
    QCOMPARE(escolhido, QDir(Banco::pasta()).filePath(QStringLiteral("agenda.pdf")));
}

QTEST_MAIN(TstDialogoArquivo)
#include "tst_dialogoarquivo.moc"
