#include "app/backup.h"
#include "app/programa.h"
#include "cash/registro.h"
#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/esquema.h"
#include "common/gravacaoarquivo.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/modelosinstalados.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/motivoarquivo.h"
#include "common/motivofalha.h"
#include "common/sqlite.h"
#include "common/textospadrao.h"
#include "people/jettabela.h"
#include "products/produto.h"
#include "products/registro.h"
#include "testkit/ambiente.h"
#include "testkit/discocheio.h"
#include "testkit/loja.h"
#include "testkit/tabelatravas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tavra;

namespace {

// The locks SQLite holds for this process, as the kernel answers for SQLite's own bytes: its shared lock on the
// store's file and the one on byte 128 of the shared-memory index that tells other connections this one is alive.
// Asked for the descriptor itself (an open-file-description query), which sees this process's POSIX locks; the
// descriptors are opened once a file and never closed (a close would drop the locks it looks at).
struct Travas
{
    bool banco = false;
    bool indice = false;
    bool ambas() const { return banco && indice; }
};

bool seguradaPorEste(const QString& arquivo, off_t inicio, off_t tamanho)
{
    static QHash<quint64, int> abertos;
    struct stat st = {};
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return false;
    int& fd = abertos[quint64(st.st_ino)];
    if (fd <= 0)
        fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    struct flock f = {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = inicio;
    f.l_len = tamanho;
    return fd > 0 && ::fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type == F_RDLCK && f.l_pid == ::getpid();
}

Travas travas()
{
    const QString banco = Banco::arquivoBanco();
    return {seguradaPorEste(banco, 0x40000002, 510), seguradaPorEste(banco + QStringLiteral("-shm"), 128, 1)};
}

quint64 inode(const QString& arquivo)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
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

// How many times a source text uses a reader or writer of files: each use, wherever it is in the file.
int usosEm(QString texto)
{
    static const QRegularExpression abre(QStringLiteral(
        "QFileDialog|QCompleter|QFileSystemModel|QImageReader|QImage\\(|QFile [a-z]|QFile\\(|QFile::copy|"
        "QSaveFile [a-z]|QSaveFile\\(|QTemporaryFile [a-z]|QTemporaryFile\\(|setOutputFileName|::open\\(|fopen\\(|"
        "std::[io]?fstream|mdb_open\\(|sqlite3_open|workbook_new|QPrintDialog|QPageSetupDialog|"
        "QPrintPreviewDialog|QLockFile [a-z]|QLockFile\\(|QSettings [a-z]|QSettings\\(|QPdfWriter [a-z]|"
        "QPdfWriter\\(|make_unique<Q(Save|Temporary)?File>|new Q(Save|Temporary)?File\\b|\\.save\\(\\s*[^)\\s]"));
    // Comments and includes name no use.
    static const QRegularExpression fora(QStringLiteral("(^|\\s)//.*$|^\\s*#\\s*include.*$"),
                                         QRegularExpression::MultilineOption);
    texto.remove(fora);
    int usos = 0;
    for (auto m = abre.globalMatch(texto); m.hasNext(); m.next())
        ++usos;
    return usos;
}

// How many times a source text opens a file in the data folder by its own means, not through ArquivosDaLoja (which
// opens the program's own files there by identity and never through a link): a file that names the data folder or
// one of its folders and opens a file itself, each such open counted; and anywhere, a temporary file made outside
// the system's temporary folder (the folder tried for a write, the data folder among them, or a file made beside
// another).
int usosNaPastaDeDados(QString texto)
{
    static const QRegularExpression pastaDeDados(QStringLiteral(
        "Banco::(pasta|caminho|arquivoBanco)\\s*\\(|pastaModelos\\s*\\(|\"(Fotos|templates|tavra\\.gravando)\""));
    // What opens a file now (a dialog only names one, a printer's output file is written through GravacaoArquivo).
    static const QRegularExpression abreArquivo(QStringLiteral(
        "QImageReader|QImage\\(\\s*[^)\\s]|QFile [a-z]|QFile\\(|QFile::copy|QSaveFile [a-z]|QSaveFile\\(|"
        "QTemporaryFile [a-z]|QTemporaryFile\\(|::open\\(|fopen\\(|std::[io]?fstream|mdb_open\\(|sqlite3_open|"
        "workbook_new|QLockFile [a-z]|QLockFile\\(|QSettings [a-z]|QSettings\\(|QPdfWriter [a-z]|QPdfWriter\\(|"
        "make_unique<Q(Save|Temporary)?File>|new Q(Save|Temporary)?File\\b|\\.save\\(\\s*[^)\\s]|mk[os]*temps?\\("));
    static const QRegularExpression temporarioFora(QStringLiteral(
        "(QTemporaryFile\\s+[a-z]\\w*|QTemporaryFile|make_unique<QTemporaryFile>)\\s*\\((?!\\s*(QDir::temp|\\)))|"
        "mk[os]*temps?\\("));
    static const QRegularExpression fora(QStringLiteral("(^|\\s)//.*$|^\\s*#\\s*include.*$"),
                                         QRegularExpression::MultilineOption);
    texto.remove(fora);
    const QRegularExpression& usos = texto.contains(pastaDeDados) ? abreArquivo : temporarioFora;
    int n = 0;
    for (auto m = usos.globalMatch(texto); m.hasNext(); m.next())
        ++n;
    return n;
}

// Where the program's code opens, lists or writes files, each use of a reader or writer counted (a second one in a
// file fails until it is counted here), and which row above stands for them; the other places open only the
// program's own files, under names of its own or through ArquivosDaLoja's refusal of links (said why).
struct LugarNoCodigo
{
    QString arquivo;
    int usos;
    QString porque;
};

const QList<LugarNoCodigo> LugaresNoCodigo{
    {QStringLiteral("app/main.cpp"), 1, QStringLiteral("/proc/self/status")},
    {QStringLiteral("common/arquivosdaloja.cpp"), 4,
     QStringLiteral("leitura de foto, modelo ou figura de modelo; "
                    "the program's own files (arquivosProprios, marcaPlantada, fotoPlantada); the watch's marks; "
                    "the folder tried for a write")},
    {QStringLiteral("common/dialogoarquivo.cpp"), 10, QStringLiteral("escolha de arquivo para abrir (foto)")},
    {QStringLiteral("common/dialogoarquivo.h"), 1,
     QStringLiteral("escolha de arquivo para gravar (planilha, PDF da "
                    "visualização)")},
    {QStringLiteral("common/gravacaoarquivo.cpp"), 5,
     QStringLiteral("arquivo gravado por uma impressão ou "
                    "exportação")},
    {QStringLiteral("common/impressao/dialogoimpressora.cpp"), 7, QStringLiteral("diálogo da impressora")},
    {QStringLiteral("common/impressao/mundoimpressao.cpp"), 2,
     QStringLiteral("a print's pages, a new temporary file "
                    "of ours until the print system has "
                    "them")},
    {QStringLiteral("common/impressao/pdfempartes.cpp"), 3,
     QStringLiteral("the temporary file of GravacaoArquivo; a part drawn in memory")},
    {QStringLiteral("common/impressao/trabalhoimpressao.cpp"), 2,
     QStringLiteral("/proc: the machine's boot and a process's start, naming this copy's print jobs")},
    {QStringLiteral("common/impressao/renderizador.cpp"), 1,
     QStringLiteral("leitura de foto, modelo ou figura de "
                    "modelo")},
    {QStringLiteral("common/impressao/saidaimpressao.cpp"), 3,
     QStringLiteral("arquivo gravado por uma impressão ou "
                    "exportação")},
    {QStringLiteral("common/planilhaxlsx.cpp"), 1, QStringLiteral("arquivo gravado por uma impressão ou exportação")},
    {QStringLiteral("common/sqlite.cpp"), 5, QStringLiteral("SQLite's own, /proc")},
    {QStringLiteral("people/jettabela.cpp"), 1, QStringLiteral("Cadax.Mdb, refused by identity (arquivosProprios)")},
    {QStringLiteral("products/fotos.cpp"), 1, QStringLiteral("leitura de foto, modelo ou figura de modelo")},
    {QStringLiteral("products/produto.cpp"), 1, QStringLiteral("foto do produto")},
};

// Every file under a folder with its bytes, to know that nothing was written there.
QMap<QString, QByteArray> conteudoDaPasta(const QString& pasta)
{
    QMap<QString, QByteArray> arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        arquivos.insert(QDir(pasta).relativeFilePath(arquivo), f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return arquivos;
}

// A cash entry typed into the cash window and saved by its button, or by the menu's "Grava" (Alt+Return).
void lancaNoCaixa(QWidget* w, const QString& documento, bool peloMenu)
{
    auto* operacao = teste::acha<QComboBox>(w, QStringLiteral("A2"));
    operacao->setCurrentIndex(operacao->findText(QStringLiteral("Crédito")));
    teste::digita(teste::acha(w, QStringLiteral("A3")), documento);
    teste::digita(teste::acha<QComboBox>(w, QStringLiteral("A4"))->lineEdit(), QStringLiteral("DINHEIRO"));
    teste::digita(teste::acha<QComboBox>(w, QStringLiteral("A6"))->lineEdit(), QStringLiteral("VENDA"));
    teste::digita(teste::acha<QComboBox>(w, QStringLiteral("Combo1"))->lineEdit(), QStringLiteral("LOJA"));
    teste::digita(teste::acha(w, QStringLiteral("A5")), QStringLiteral("10,00"));
    if (peloMenu)
        w->findChild<QAction*>(QStringLiteral("gf"))->trigger();
    else
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command16")));
    teste::processa();
}

// Another program that holds every one of the watch's marks on the store's file and its index (other copies of
// the program, as many as there are marks), a process of its own; killed with the object.
teste::TabelaTravas todasAsMarcas(const QString& banco)
{
    const off_t marcas = 0x40000000 + 1024;
    return teste::TabelaTravas(
        QList<teste::FaixaTravas>{{banco, marcas, 64, 1}, {banco + QStringLiteral("-shm"), marcas, 64, 1}});
}

// What is made, changed, renamed or removed in a folder while the object lives (the kernel tells it), by name.
class MudancasNaPasta
{
public:
    explicit MudancasNaPasta(const QString& pasta)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(pasta).constData(),
                                IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB);
    }
    ~MudancasNaPasta()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MudancasNaPasta(const MudancasNaPasta&) = delete;
    MudancasNaPasta& operator=(const MudancasNaPasta&) = delete;
    bool vigiando() const { return m_fd >= 0; }
    // The names changed so far, each once.
    QStringList nomes()
    {
        alignas(struct inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const struct inotify_event*>(buffer + i);
                const QString nome = e->len > 0 ? QString::fromLocal8Bit(e->name) : QStringLiteral(".");
                if (!m_nomes.contains(nome))
                    m_nomes << nome;
                i += ssize_t(sizeof(struct inotify_event) + e->len);
            }
        }
        return m_nomes;
    }

private:
    int m_fd = -1;
    QStringList m_nomes;
};

// What a copy changed in the data folder beyond SQLite's own log and index (which a reader of the store shares).
QStringList alemDoSQLite(QStringList nomes)
{
    nomes.removeAll(QStringLiteral("tavra.db-wal"));
    nomes.removeAll(QStringLiteral("tavra.db-shm"));
    return nomes;
}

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
    void usosContados_data();
    void usosContados();
    void pastaDeDadosSoPorArquivosDaLoja();
    void usosNaPastaDeDadosContados_data();
    void usosNaPastaDeDadosContados();
    void nenhumLugarAbreALoja_data();
    void nenhumLugarAbreALoja();
    void semTravasNadaSeGrava();
    void vigiaNaTabelaOcupada_data();
    void vigiaNaTabelaOcupada();
    void vigiaNoutroEspacoDePids();
    void duasCopias();
    void arquivosProprios_data();
    void arquivosProprios();
    void restauracaoComCopiaAberta();
    void semMarcasSoLeitura_data();
    void semMarcasSoLeitura();
    void marcaPlantada_data();
    void marcaPlantada();
    void versaoAnteriorSemMarcas();
    void fotoPlantada_data();
    void fotoPlantada();
    void fotoSemEspaco();
    void backupComModelosPlantados_data();
    void backupComModelosPlantados();
    void pastaLigada_data();
    void pastaLigada();
    void restosSemBanco_data();
    void restosSemBanco();
    void nomeDoBanco_data();
    void nomeDoBanco();
    void lojaMovidaComCopiaAberta();
    void restauracaoPorRenomeacao();
    void restauracaoComOutraConexao_data();
    void restauracaoComOutraConexao();
    void logDeOutroBancoAposQueda();
    void logPerdidoSemInodes();
};

// A place added to the code that opens or writes files fails here until it is a row of lugaresQueAbremArquivos
// (or is said to open only the program's own files).
void TstArquivosDaLoja::lugaresNoCodigo()
{
    QDirIterator it(QStringLiteral(TAVRA_FONTES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QMap<QString, int> achados;
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const int usos = usosEm(QString::fromUtf8(f.readAll()));
        if (usos > 0)
            achados.insert(QDir(QStringLiteral(TAVRA_FONTES)).relativeFilePath(arquivo), usos);
    }
    QVERIFY(!achados.isEmpty());
    for (auto a = achados.cbegin(); a != achados.cend(); ++a) {
        const auto lugar = std::find_if(LugaresNoCodigo.begin(), LugaresNoCodigo.end(),
                                        [&](const LugarNoCodigo& l) { return l.arquivo == a.key(); });
        QVERIFY2(
            lugar != LugaresNoCodigo.end(),
            qPrintable(a.key() + QStringLiteral(" opens or writes files: give it a row of lugaresQueAbremArquivos")));
        QVERIFY2(lugar->usos == a.value(),
                 qPrintable(QStringLiteral("%1 opens or writes files in %2 places, %3 are known: give the new ones a "
                                           "row of lugaresQueAbremArquivos")
                                .arg(a.key())
                                .arg(a.value())
                                .arg(lugar->usos)));
    }
}

// Each kind of reader and writer is found, each use apart: a second one in a file already known counts.
void TstArquivosDaLoja::usosContados_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("usos");
    QTest::newRow("std::ofstream") << QStringLiteral("std::ofstream saida(caminho.toStdString());") << 1;
    QTest::newRow("std::ifstream") << QStringLiteral("std::ifstream entrada(nome);") << 1;
    QTest::newRow("fopen") << QStringLiteral("FILE* f = fopen(nome, \"w\");") << 1;
    QTest::newRow("mdb_open") << QStringLiteral("MdbHandle* m = mdb_open(nome, MDB_NOFLAGS);") << 1;
    QTest::newRow("QSaveFile") << QStringLiteral("QSaveFile f(caminho);") << 1;
    QTest::newRow("QFile duas vezes") << QStringLiteral("QFile a(x);\nQFile b(y);\n") << 2;
    QTest::newRow("::open") << QStringLiteral("const int fd = ::open(nome, O_RDONLY);") << 1;
    QTest::newRow("QLockFile") << QStringLiteral("QLockFile trava(caminho);") << 1;
    QTest::newRow("QSettings") << QStringLiteral("QSettings opcoes(caminho, QSettings::IniFormat);") << 1;
    QTest::newRow("QImage::save") << QStringLiteral("imagem.save(caminho, \"PNG\");") << 1;
    QTest::newRow("QPainter::save, sem arquivo") << QStringLiteral("pintor.save();\npintor.restore();") << 0;
    QTest::newRow("QPdfWriter") << QStringLiteral("QPdfWriter pdf(arquivo);") << 1;
    QTest::newRow("QPdfWriter por referência") << QStringLiteral("bool prepara(QPdfWriter& pdf);") << 0;
    QTest::newRow("std::make_unique<QFile>") << QStringLiteral("auto f = std::make_unique<QFile>(caminho);") << 1;
    QTest::newRow("new QSaveFile") << QStringLiteral("auto* f = new QSaveFile(caminho);") << 1;
    QTest::newRow("comentário e include") << QStringLiteral("#include <QSaveFile>\n// QFile f(x);\nint a;") << 0;
}

void TstArquivosDaLoja::usosContados()
{
    QFETCH(QString, texto);
    QFETCH(int, usos);
    QCOMPARE(usosEm(texto), usos);
}

// The program's files in the data folder are opened by ArquivosDaLoja alone: a place that opens one by its own
// means fails here, whatever row of LugaresNoCodigo counts it.
void TstArquivosDaLoja::pastaDeDadosSoPorArquivosDaLoja()
{
    QDirIterator it(QStringLiteral(TAVRA_FONTES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList achados;
    int arquivos = 0;
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString relativo = QDir(QStringLiteral(TAVRA_FONTES)).relativeFilePath(arquivo);
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ++arquivos;
        const int usos = usosNaPastaDeDados(QString::fromUtf8(f.readAll()));
        if (relativo == QLatin1String("common/arquivosdaloja.cpp"))
            QVERIFY2(usos > 0, "the scan no longer sees ArquivosDaLoja's own opens");
        else if (usos > 0)
            achados << QStringLiteral("%1 (%2)").arg(relativo).arg(usos);
    }
    QVERIFY(arquivos > 100);
    QVERIFY2(achados.isEmpty(), qPrintable(QStringLiteral("these open files in the data folder by their own means, "
                                                          "not through ArquivosDaLoja: ") +
                                           achados.join(QStringLiteral(", "))));
}

// Each open kind is seen in a file that names the data folder, and a temporary file made outside the system's
// temporary folder anywhere; the same opens in a file that never names the data folder are the clerk's choices,
// asked about by identity where they are opened (LugaresNoCodigo).
void TstArquivosDaLoja::usosNaPastaDeDadosContados_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("usos");
    const QString fotos = QStringLiteral("const QString pasta = QDir(Banco::pasta()).filePath(\"Fotos\");\n");
    const QStringList abre{
        QStringLiteral("QFile copia(temporario);\ncopia.open(QIODevice::WriteOnly | QIODevice::NewOnly);"),
        QStringLiteral("QFile arquivo(origem);\narquivo.copy(destino);"),
        QStringLiteral("QSaveFile f(caminho);"),
        QStringLiteral("const int fd = ::open(nome, O_RDWR);"),
        QStringLiteral("QLockFile trava(pasta + \"/trava\");"),
        QStringLiteral("QSettings opcoes(pasta + \"/opcoes.ini\", QSettings::IniFormat);"),
        QStringLiteral("imagem.save(pasta + \"/foto.png\");"),
        QStringLiteral("QPdfWriter pdf(pasta + \"/a.pdf\");"),
        QStringLiteral("auto f = std::make_unique<QFile>(caminho);"),
        QStringLiteral("auto* f = new QSaveFile(caminho);"),
        QStringLiteral("std::ofstream saida(caminho.toStdString());"),
        QStringLiteral("QTemporaryFile teste(QDir(pasta).filePath(\".gravacao-XXXXXX\"));"),
    };
    for (const QString& uso : abre) {
        QTest::addRow("%s", qPrintable(uso.section(QLatin1Char('\n'), 0, 0))) << fotos + uso << 1;
        QTest::addRow("%s, sem a pasta de dados", qPrintable(uso.section(QLatin1Char('\n'), 0, 0)))
            << uso << (uso.startsWith(QLatin1String("QTemporaryFile")) ? 1 : 0);
    }
    QTest::newRow("as pastas da loja por nome")
        << QStringLiteral("QFile f(Banco::caminho(\"site.txt\"));\nQFile g(ModelosInstalados::pastaModelos() + n);\n"
                          "QSaveFile h(QDir(x).filePath(\"templates\"));")
        << 3;
    QTest::newRow("ArquivosDaLoja e o que não abre")
        << fotos +
               QStringLiteral("ArquivosDaLoja::gravaNovo(destino, bytes);\nconst QImage i = QImage();\n"
                              "QFileInfo info(destino);\nQFile::remove(destino);\nQFile::setPermissions(destino, m);\n"
                              "pintor.save();\n// QFile f(destino);")
        << 0;
    QTest::newRow("arquivo temporário na pasta do sistema")
        << QStringLiteral("QTemporaryFile f(\n    QDir::temp().filePath(\"x-XXXXXX\"));\nQTemporaryFile g;") << 0;
    QTest::newRow("mkstemp fora da pasta do sistema") << QStringLiteral("const int fd = ::mkostemp(modelo, 0);") << 1;
}

void TstArquivosDaLoja::usosNaPastaDeDadosContados()
{
    QFETCH(QString, texto);
    QFETCH(int, usos);
    QCOMPARE(usosNaPastaDeDados(texto), usos);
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
    QVERIFY(!travas().banco);
    // Known as soon as a modal window closes, before any save.
    QVERIFY(!sqlite::travasPerdidas());
    {
        QDialog caixa;
        caixa.setModal(true);
        caixa.show();
        caixa.hide();
    }
    QVERIFY(sqlite::travasPerdidas());
    // Told to the clerk at once, with what to do, before any save: the figures shown may be stale.
    QTRY_VERIFY(amb.textos().contains(Banco::AvisoTravasPerdidas));

    // Nothing is copied: the day's backup is refused with the same cause, and no backup folder is made.
    {
        shell::Backup backup(Banco::pasta(), QDate(2024, 3, 15));
        QVERIFY(!backup.executa({}));
        QVERIFY2(backup.erro().contains(QStringLiteral("perdeu o controle de acesso aos dados da loja")),
                 qPrintable(backup.erro()));
        QVERIFY(!backup.lojaDanificada());
        QVERIFY(!QFileInfo::exists(backup.pastaDestino()));
    }
    // Nothing is judged: what looks damaged to a copy without its locks (SQLite's report of a damaged page, the
    // backup's reading of the store) is no verdict on the store, which others may be changing under it.
    sqlite3_log(SQLITE_CORRUPT, "página lida de um banco mudado por outra cópia");
    sqlite3_log(SQLITE_NOTADB, "cabeçalho lido de um banco mudado por outra cópia");
    Banco::marcaDanificado();
    QVERIFY(!Banco::danificado());
    QVERIFY(Banco::motivoDano().isEmpty());
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);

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

namespace {

// The watch beside another program's long and busy lock table: ten thousand checks and a save with no false alarm,
// and a loss on purpose seen at once.
void vigiaAoLadoDe(int fixas, int mexidas)
{
    teste::Ambiente amb;
    QTemporaryDir outra;
    teste::TabelaTravas tabela(QDir(outra.path()).filePath(QStringLiteral("travas")), fixas, mexidas);
    QVERIFY(tabela.pronta());
    QFile lista(QStringLiteral("/proc/locks"));
    if (lista.open(QIODevice::ReadOnly))
        QVERIFY2(lista.readAll().count('\n') >= fixas, "the other program's locks are not in the kernel's table");
    for (int i = 0; i < 10000; ++i)
        if (!sqlite::travasIntactas())
            QFAIL(qPrintable(QStringLiteral("false alarm at check %1").arg(i)));
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    QCOMPARE(Banco::textos(QStringLiteral("SELECT GR FROM GRUPO")).value_or(QStringList()),
             QStringList{QStringLiteral("0001")});
    QVERIFY(Banco::travasIntactas());
    QVERIFY(travas().ambas());
    {
        QFile f(Banco::arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadOnly));
    }
    QVERIFY(!sqlite::travasIntactas());
    // Known within a second without a save or a window, and told once.
    QTRY_VERIFY_WITH_TIMEOUT(amb.textos().contains(Banco::AvisoTravasPerdidas), 3000);
    QTest::qWait(1500);
    QCOMPARE(amb.textos().count(Banco::AvisoTravasPerdidas), 1);
    QVERIFY(!gravaGrupo(QStringLiteral("0002")));
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
}

// The other copy of duasCopias: the same program on the same data folder, open until its input closes.
int outraCopia(const QString& pasta)
{
    if (!Banco::abre(pasta)) {
        std::fputs(Banco::erroAbertura().toUtf8().constData(), stdout);
        std::fflush(stdout);
        return 1;
    }
    // Saves of its own when asked, told done before it says it is open.
    for (const QString& grupo : qEnvironmentVariable("TAVRA_OUTRA_GRAVA").split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!gravaGrupo(grupo))
            return 2;
    std::fputs("aberta\n", stdout);
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    Banco::fecha();
    return 0;
}

void abreOutraCopia(QProcess& p, const QString& pasta)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVRA_OUTRA_COPIA"), pasta);
    p.setProcessEnvironment(ambiente);
    p.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(p.waitForStarted());
    QByteArray saida;
    while (!saida.contains("aberta") && p.waitForReadyRead(20000))
        saida += p.readAllStandardOutput();
    QVERIFY2(saida.contains("aberta"), "the other copy did not open the store");
}

} // namespace

void TstArquivosDaLoja::vigiaNaTabelaOcupada_data()
{
    QTest::addColumn<int>("fixas");
    QTest::addColumn<int>("mexidas");
    QTest::newRow("20 travas") << 20 << 0;
    QTest::newRow("10.000 travas e 50 que mudam") << 10000 << 50;
}

void TstArquivosDaLoja::vigiaNaTabelaOcupada()
{
    QFETCH(int, fixas);
    QFETCH(int, mexidas);
    vigiaAoLadoDe(fixas, mexidas);
}

// The same in a PID namespace of its own with the machine's /proc (where the process's number there is not its
// number here): the test program run again under unshare.
void TstArquivosDaLoja::vigiaNoutroEspacoDePids()
{
    if (qEnvironmentVariableIsSet("TAVRA_NO_ESPACO")) {
        QCOMPARE(::getpid(), 1);
        vigiaAoLadoDe(10000, 50);
        return;
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() ||
        QProcess::execute(unshare, {QStringLiteral("-p"), QStringLiteral("-f"), QStringLiteral("true")}) != 0)
        QSKIP("this machine gives no PID namespace");
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVRA_NO_ESPACO"), QStringLiteral("1"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(unshare, {QStringLiteral("-p"), QStringLiteral("-f"), QStringLiteral("--"),
                      QCoreApplication::applicationFilePath(), QStringLiteral("vigiaNoutroEspacoDePids")});
    QVERIFY(p.waitForFinished(240000));
    const QByteArray saida = p.readAll();
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, saida.constData());
    QVERIFY2(saida.contains("PASS   : TstArquivosDaLoja::vigiaNoutroEspacoDePids"), saida.constData());
}

// Two copies on one folder: each knows its own marks from the other's; a copy that lost its locks knows it while
// the other holds its own, and when a copy opened afterwards takes the byte it held.
void TstArquivosDaLoja::duasCopias()
{
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    QProcess antes;
    abreOutraCopia(antes, amb.pasta());
    for (int i = 0; i < 1000; ++i)
        if (!sqlite::travasIntactas())
            QFAIL("false alarm beside another copy");
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
    {
        QFile f(Banco::arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadOnly));
    }
    QVERIFY(!sqlite::travasIntactas());
    QProcess depois;
    abreOutraCopia(depois, amb.pasta());
    QVERIFY(!sqlite::travasIntactas());
    QVERIFY(!gravaGrupo(QStringLiteral("0003")));
    QTRY_COMPARE(amb.textos(), QStringList{Banco::AvisoTravasPerdidas});
    for (QProcess* p : {&antes, &depois}) {
        p->closeWriteChannel();
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode(), 0);
    }
}

void TstArquivosDaLoja::arquivosProprios_data()
{
    QTest::addColumn<QString>("proprio");
    QTest::addColumn<QString>("daLoja");
    QTest::addColumn<bool>("simbolica");
    const QStringList proprios{QStringLiteral("templates/.modelos-instalados"), QStringLiteral("templates/PEDIDO.json"),
                               QStringLiteral("fila-porta.txt"), QStringLiteral("Cadax.Mdb"),
                               QStringLiteral("site.txt")};
    for (const QString& proprio : proprios)
        for (const QString& daLoja :
             {QStringLiteral("tavra.db"), QStringLiteral("tavra.db-wal"), QStringLiteral("tavra.db-shm")})
            for (const bool simbolica : {true, false})
                QTest::addRow("%s → %s, %s", qPrintable(proprio), qPrintable(daLoja),
                              simbolica ? "ligação simbólica" : "ligação física")
                    << proprio << daLoja << simbolica;
}

// Every file of the program's own in the data folder, planted as a link to one of the store's files: whatever the
// program does with its own files (the templates installed and their list, the port's queue remembered and read,
// the customer file brought in, the support address made and read) leaves the store's files as they were and its
// locks held.
void TstArquivosDaLoja::arquivosProprios()
{
    QFETCH(QString, proprio);
    QFETCH(QString, daLoja);
    QFETCH(bool, simbolica);
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    const QDir pasta(amb.pasta());
    QVERIFY(pasta.mkpath(QStringLiteral("templates")));
    const QString link = pasta.filePath(proprio);
    const QString alvo = pasta.filePath(daLoja);
    QFile::remove(link);
    if (simbolica)
        QVERIFY(QFile::link(QDir(QFileInfo(link).absolutePath()).relativeFilePath(alvo), link));
    else
        QVERIFY(::link(QFile::encodeName(alvo).constData(), QFile::encodeName(link).constData()) == 0);
    const auto tamanhos = [&] {
        QList<qint64> t;
        for (const char* s : {"", "-wal", "-shm"})
            t << QFileInfo(Banco::arquivoBanco() + QLatin1String(s)).size();
        return t;
    };
    const Identidade antes = identidade();
    const QList<qint64> tamanhosAntes = tamanhos();
    QVERIFY(travas().ambas());

    ModelosInstalados::instalaModelos();
    FilasImpressora::esquece();
    FilasImpressora::defineFilas([] { return QList<FilaImpressora>(); });
    FilasImpressora::impressora(TipoImpressora::Porta);
    FilasImpressora::guardaFilaPorta(QStringLiteral("CUPOM"));
    JetTabela cadastro;
    QVERIFY(!cadastro.abre(pasta.filePath(QStringLiteral("Cadax.Mdb")), QStringLiteral("CADA")));
    shell::preparaSite();
    shell::primeiraLinhaSite();
    FilasImpressora::esquece();

    QVERIFY2(travas().ambas(), "the process dropped SQLite's locks");
    QVERIFY(Banco::travasIntactas());
    QCOMPARE(identidade(), antes);
    QCOMPARE(tamanhos(), tamanhosAntes);
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
    // The clerk is told of the planted file by its name, once however often the program came to it.
    QTRY_VERIFY(!amb.textos().isEmpty());
    QTest::qWait(100);
    QCOMPARE(amb.textos(), QStringList{ArquivosDaLoja::avisoRecusado(link)});
}

// A restore done by the page's own commands while a second terminal's copy is still open: that copy's saves and
// its backup are refused from then on, with their cause, the clerk is told once, and nothing more is written into
// the files moved aside nor into the backup restored from.
void TstArquivosDaLoja::restauracaoComCopiaAberta()
{
    teste::Ambiente amb;
    caixa::registraJanelas();
    shell::Backup ontem(Banco::pasta(), QDate(2024, 3, 15));
    QVERIFY(ontem.executa({}));
    QWidget* w = Janelas::abre(QStringLiteral("CAIXA"));
    QVERIFY(w);
    teste::processa();
    lancaNoCaixa(w, QStringLiteral("1"), false);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 1);
    const QMap<QString, QByteArray> backupAntes = conteudoDaPasta(ontem.pastaDestino());
    QVERIFY(backupAntes.contains(QStringLiteral("tavra.db")));

    const QString danificado = QStringLiteral("Danificado 15.03.2024");
    QProcess troca;
    troca.setWorkingDirectory(Banco::pasta());
    troca.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("mkdir \"%1\" && mv tavra.db tavra.db-wal tavra.db-shm \"%1\"/ && "
                                              "cp \"Backup 15.03.2024/tavra.db\" .")
                                   .arg(danificado)});
    QVERIFY(troca.waitForFinished(20000));
    QCOMPARE(troca.exitCode(), 0);
    const QString movida = QDir(Banco::pasta()).filePath(danificado);
    // The store and its log as they were moved (the index beside them is shared memory, not data: a copy that
    // reads takes its place there). Read by another process: they are still the files SQLite has open, and a
    // descriptor of them closed here would drop its locks.
    const auto dados = [&] {
        QList<QByteArray> d;
        for (const QString& nome : {QStringLiteral("tavra.db"), QStringLiteral("tavra.db-wal")}) {
            QProcess cat;
            cat.start(QStringLiteral("cat"), {QDir(movida).filePath(nome)});
            d << (cat.waitForFinished(20000) && cat.exitCode() == 0 ? cat.readAllStandardOutput() : QByteArray());
        }
        return d;
    };
    const QList<QByteArray> movidaAntes = dados();
    QVERIFY(!movidaAntes.at(1).isEmpty());

    // Both ways of saving are refused with the cause, and the clerk is told what to do once.
    lancaNoCaixa(w, QStringLiteral("2"), false);
    lancaNoCaixa(w, QStringLiteral("3"), true);
    QTRY_VERIFY(amb.textos().contains(Banco::AvisoTravasPerdidas));
    QCOMPARE(amb.textos().filter(Banco::TextoTravasPerdidas).size(), 2);
    QVERIFY(sqlite::travasPerdidas());
    // The day's backup copies nothing, and the one restored from stays as it was.
    shell::Backup hoje(Banco::pasta(), QDate(2024, 3, 15));
    QVERIFY(!hoje.executa({}));
    QVERIFY2(hoje.erro().contains(QStringLiteral("perdeu o controle de acesso aos dados da loja")),
             qPrintable(hoje.erro()));
    QTest::qWait(1500);
    QCOMPARE(amb.textos().count(Banco::AvisoTravasPerdidas), 1);
    w->close();
    delete w;
    Banco::fecha();
    QCOMPARE(conteudoDaPasta(ontem.pastaDestino()), backupAntes);
    QCOMPARE(dados(), movidaAntes);

    // The restored store is the backup's: none of the saves made after it.
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 0);
    QVERIFY(Banco::travasIntactas());
}

// A copy that finds every mark held by others cannot know when it loses SQLite's locks: it opens the store for
// reading only, says so at the start, and writes nothing, not even at close. Once the marks are free again, the
// next start works as usual.
void TstArquivosDaLoja::semMarcasSoLeitura_data()
{
    QTest::addColumn<bool>("restaurada");
    QTest::newRow("loja em uso") << false;
    // The backup's own copy put in the store's place: a file with a rollback journal, which a copy that writes
    // turns into a write-ahead one at its start.
    QTest::newRow("loja restaurada de um backup") << true;
}

void TstArquivosDaLoja::semMarcasSoLeitura()
{
    QFETCH(bool, restaurada);
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    const QString banco = QDir(amb.pasta()).filePath(QStringLiteral("tavra.db"));
    if (restaurada) {
        shell::Backup backup(Banco::pasta(), QDate(2024, 3, 14));
        QVERIFY(backup.executa({}));
        Banco::fecha();
        QVERIFY(QFile::remove(banco));
        QVERIFY(QFile::copy(QDir(backup.pastaDestino()).filePath(QStringLiteral("tavra.db")), banco));
        QVERIFY(!QFileInfo::exists(banco + QStringLiteral("-wal")));
        QCOMPARE(teste::conteudo(banco).mid(18, 2), QByteArray("\x01\x01"));
    } else {
        Banco::fecha();
    }
    // Nothing of the program's is there yet: the start of a copy that writes would make it.
    for (const QString& nome : {QStringLiteral("tavra.gravando"), QStringLiteral("site.txt")})
        QFile::remove(QDir(amb.pasta()).filePath(nome));
    QDir(QDir(amb.pasta()).filePath(QStringLiteral("Fotos"))).removeRecursively();
    QDir(QDir(amb.pasta()).filePath(QStringLiteral("templates"))).removeRecursively();
    {
        const teste::TabelaTravas outros = todasAsMarcas(banco);
        QVERIFY(outros.pronta());
        const QByteArray antes = teste::conteudo(banco);
        MudancasNaPasta mudancas(amb.pasta());
        QVERIFY(mudancas.vigiando());
        QVERIFY(Banco::abre(amb.pasta()));
        QVERIFY(Banco::somenteLeitura());
        // What the program's start does once the menu is up, and a photo chosen for a product.
        shell::preparaPastaDados();
        QCOMPARE(ArquivosDaLoja::gravaNovo(QDir(amb.pasta()).filePath(QStringLiteral("Fotos/A.JPG")), "jpg"),
                 ArquivosDaLoja::Novo::Recusado);
        QTRY_VERIFY(amb.textos().contains(Banco::AvisoSomenteLeitura));
        QCOMPARE(Banco::textos(QStringLiteral("SELECT GR FROM GRUPO")).value_or(QStringList()),
                 QStringList{QStringLiteral("0001")});
        QVERIFY(!gravaGrupo(QStringLiteral("0002")));
        QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
        QVERIFY(!Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES ('0003')")));
        shell::Backup backup(Banco::pasta(), QDate(2024, 3, 15));
        QVERIFY(!backup.executa({}));
        // It never had the control of the store: it is not told it lost it.
        QVERIFY2(backup.erro().contains(QStringLiteral("só para consulta")) &&
                     !backup.erro().contains(QStringLiteral("perdeu")),
                 qPrintable(backup.erro()));
        QVERIFY(!QFileInfo::exists(backup.pastaDestino()));
        QCOMPARE(QFileInfo(banco + QStringLiteral("-wal")).size(), 0);
        Banco::fecha();
        QCOMPARE(teste::conteudo(banco), antes);
        QVERIFY(!QFileInfo::exists(banco + QStringLiteral("-journal")));
        QCOMPARE(amb.textos().count(Banco::AvisoSomenteLeitura), 1);
        QVERIFY(!amb.textos().contains(Banco::AvisoTravasPerdidas));
        QCOMPARE(alemDoSQLite(mudancas.nomes()), QStringList());
    }
    QVERIFY(Banco::abre(amb.pasta()));
    QVERIFY(!Banco::somenteLeitura());
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
}

// An older store, which a copy that writes brings up to date at its start, found by a copy that cannot take its
// marks: it is not opened, the clerk is told what to do, and nothing is written in the data folder.
void TstArquivosDaLoja::versaoAnteriorSemMarcas()
{
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    const int anterior = versaoEsquema() - 1;
    QVERIFY(Banco::exec(QStringLiteral("PRAGMA user_version = %1").arg(anterior)));
    Banco::fecha();
    QFile::remove(QDir(amb.pasta()).filePath(QStringLiteral("tavra.gravando")));
    const QString banco = QDir(amb.pasta()).filePath(QStringLiteral("tavra.db"));
    const QByteArray antes = teste::conteudo(banco);
    {
        const teste::TabelaTravas outros = todasAsMarcas(banco);
        QVERIFY(outros.pronta());
        MudancasNaPasta mudancas(amb.pasta());
        QVERIFY(mudancas.vigiando());
        QVERIFY(!Banco::abre(amb.pasta()));
        QCOMPARE(Banco::erroAbertura(),
                 QStringLiteral("Os dados da loja em %1 são de uma versão anterior do Tavra (dados da versão %2; esta "
                                "versão do programa usa a %3) e precisam ser atualizados antes do uso.\nEsta cópia do "
                                "programa não conseguiu o controle de acesso aos dados e só poderia consultá-los: nada "
                                "foi gravado. Feche as outras cópias do programa (e os programas que usam os dados da "
                                "loja) e abra o programa novamente: ele atualiza os dados.")
                     .arg(QDir::toNativeSeparators(amb.pasta()))
                     .arg(anterior)
                     .arg(versaoEsquema()));
        QCOMPARE(teste::conteudo(banco), antes);
        QCOMPARE(alemDoSQLite(mudancas.nomes()), QStringList());
    }
    QVERIFY(!QFileInfo::exists(QDir(amb.pasta()).filePath(QStringLiteral("tavra.gravando"))));
}

void TstArquivosDaLoja::fotoPlantada_data()
{
    QTest::addColumn<QString>("plantada");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("foto, ligação simbólica à loja")
        << QStringLiteral("Fotos/IMG_0001.JPG") << QStringLiteral("simbólica");
    QTest::newRow("foto, ligação física à loja") << QStringLiteral("Fotos/IMG_0001.JPG") << QStringLiteral("física");
    QTest::newRow("pasta Fotos, ligação a outra pasta") << QStringLiteral("Fotos") << QStringLiteral("pasta");
}

// A photo brought into the Fotos folder where a link was planted (a photo's name leading to the store, the folder
// leading elsewhere): nothing is written through it, the store keeps its locks, the clerk is told of the file once
// and that the photo was not copied.
void TstArquivosDaLoja::fotoPlantada()
{
    QFETCH(QString, plantada);
    QFETCH(QString, tipo);
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    const QDir pasta(amb.pasta());
    QDir(pasta.filePath(QStringLiteral("Fotos"))).removeRecursively();
    QVERIFY(pasta.mkpath(QStringLiteral("Fotos")));
    QTemporaryDir outra;
    const QString link = pasta.filePath(plantada);
    if (tipo == QLatin1String("simbólica"))
        QVERIFY(QFile::link(Banco::arquivoBanco(), link));
    else if (tipo == QLatin1String("física"))
        QVERIFY(::link(QFile::encodeName(Banco::arquivoBanco()).constData(), QFile::encodeName(link).constData()) == 0);
    else {
        QVERIFY(QDir(link).removeRecursively());
        QVERIFY(QFile::link(outra.path(), link));
    }
    // The photo the clerk chose, elsewhere.
    QTemporaryDir escolhas;
    const QString escolhida = QDir(escolhas.path()).filePath(QStringLiteral("IMG_0001.JPG"));
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QVERIFY(imagem.save(escolhida, "PNG"));
    const Identidade antes = identidade();
    const QByteArray banco = teste::conteudo(Banco::arquivoBanco());

    g_fotoEscolhida = escolhida;
    PRODUTO::dialogoFoto = [](QWidget*, const QString&, const QString&) { return g_fotoEscolhida; };
    QWidget* w = Janelas::abre(QStringLiteral("PRODUTO"));
    QVERIFY(w);
    for (int vez = 0; vez < 2; ++vez) {
        qobject_cast<QAbstractButton*>(controle(w, QStringLiteral("Command5")))->click();
        teste::processa();
    }
    PRODUTO::dialogoFoto = nullptr;
    w->close();

    QVERIFY2(travas().ambas(), "the process dropped SQLite's locks");
    QVERIFY(Banco::travasIntactas());
    QCOMPARE(identidade(), antes);
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), banco);
    QCOMPARE(QDir(outra.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QTRY_VERIFY(amb.textos().contains(ArquivosDaLoja::avisoRecusado(link)));
    QCOMPARE(amb.textos().count(ArquivosDaLoja::avisoRecusado(link)), 1);
    QCOMPARE(amb.textos().count(QStringLiteral("Não foi possível copiar a foto para a pasta Fotos.")), 2);
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
}

// A photo that the disk has no room for: the clerk is told why, with what to do, and nothing is left in Fotos.
void TstArquivosDaLoja::fotoSemEspaco()
{
    teste::Ambiente amb;
    const QString fotos = QDir(amb.pasta()).filePath(QStringLiteral("Fotos"));
    QTemporaryDir escolhas;
    const QString escolhida = QDir(escolhas.path()).filePath(QStringLiteral("IMG_0002.JPG"));
    QImage imagem(64, 64, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    QVERIFY(imagem.save(escolhida, "BMP"));
    QVERIFY(QFileInfo(escolhida).size() > 4096);
    g_fotoEscolhida = escolhida;
    PRODUTO::dialogoFoto = [](QWidget*, const QString&, const QString&) { return g_fotoEscolhida; };
    QWidget* w = Janelas::abre(QStringLiteral("PRODUTO"));
    QVERIFY(w);
    {
        teste::LimiteArquivo limite(1024);
        qobject_cast<QAbstractButton*>(controle(w, QStringLiteral("Command5")))->click();
        teste::processa();
    }
    PRODUTO::dialogoFoto = nullptr;
    w->close();
    QCOMPARE(amb.textos(), QStringList{QStringLiteral("Não foi possível copiar a foto para a pasta Fotos.\n") +
                                       MotivoArquivo::texto(MotivoArquivo::Causa::DiscoCheio, fotos)});
    QCOMPARE(QDir(fotos).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstArquivosDaLoja::backupComModelosPlantados_data()
{
    QTest::addColumn<QString>("plantado");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("pasta templates, ligação a outra pasta") << QStringLiteral("templates") << QStringLiteral("pasta");
    QTest::newRow("modelo, ligação física à loja")
        << QStringLiteral("templates/BARRA2.json") << QStringLiteral("física");
    QTest::newRow("modelo, ligação simbólica à loja")
        << QStringLiteral("templates/BARRA2.json") << QStringLiteral("simbólica");
    QTest::newRow("sub-pasta dos modelos, ligação a outra pasta")
        << QStringLiteral("templates/figuras") << QStringLiteral("pasta");
}

// A link planted among the templates (the folder itself, a template, a folder inside it): the backup reads nothing
// through it, names it to the clerk once, and goes on without it: the store is copied, and the other templates.
void TstArquivosDaLoja::backupComModelosPlantados()
{
    QFETCH(QString, plantado);
    QFETCH(QString, tipo);
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    const QDir pasta(amb.pasta());
    const QString link = pasta.filePath(plantado);
    QVERIFY(pasta.mkpath(QStringLiteral("templates")));
    QFile proprio(pasta.filePath(QStringLiteral("templates/PROPRIO.json")));
    QVERIFY(proprio.open(QIODevice::WriteOnly));
    proprio.write("{}");
    proprio.close();
    QTemporaryDir outra;
    QFile alheio(QDir(outra.path()).filePath(QStringLiteral("A.json")));
    QVERIFY(alheio.open(QIODevice::WriteOnly));
    alheio.write("{}");
    alheio.close();
    QDir(link).removeRecursively();
    QFile::remove(link);
    if (tipo == QLatin1String("pasta"))
        QVERIFY(QFile::link(outra.path(), link));
    else if (tipo == QLatin1String("simbólica"))
        QVERIFY(QFile::link(Banco::arquivoBanco(), link));
    else
        QVERIFY(::link(QFile::encodeName(Banco::arquivoBanco()).constData(), QFile::encodeName(link).constData()) == 0);
    const Identidade antes = identidade();

    for (int vez = 0; vez < 2; ++vez) {
        shell::Backup backup(Banco::pasta(), QDate(2024, 3, 15));
        QVERIFY2(backup.executa({}), qPrintable(backup.erro()));
        const QDir feito(backup.pastaDestino());
        QVERIFY(feito.exists(QStringLiteral("tavra.db")));
        QCOMPARE(feito.exists(QStringLiteral("templates/PROPRIO.json")), plantado != QLatin1String("templates"));
        QVERIFY(!feito.exists(QDir(amb.pasta()).relativeFilePath(link)));
        QVERIFY(!feito.exists(QStringLiteral("templates/A.json")));
        QVERIFY(!feito.exists(QStringLiteral("templates/figuras/A.json")));
    }
    QCOMPARE(QDir(outra.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("A.json")});
    QTRY_VERIFY(amb.textos().contains(ArquivosDaLoja::avisoRecusado(link)));
    QCOMPARE(amb.textos().count(ArquivosDaLoja::avisoRecusado(link)), 1);
    QVERIFY(travas().ambas());
    QCOMPARE(identidade(), antes);
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
}

void TstArquivosDaLoja::marcaPlantada_data()
{
    QTest::addColumn<bool>("simbolica");
    QTest::newRow("ligação simbólica") << true;
    QTest::newRow("ligação física") << false;
}

// The mark of a copy that writes, planted as a link to the store's file: never opened through it (the close of
// that descriptor would drop SQLite's locks); the clerk is told once, with the file's name, and saves go on.
void TstArquivosDaLoja::marcaPlantada()
{
    QFETCH(bool, simbolica);
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    Banco::fecha();
    const QString marca = QDir(amb.pasta()).filePath(QStringLiteral("tavra.gravando"));
    const QString banco = QDir(amb.pasta()).filePath(QStringLiteral("tavra.db"));
    QFile::remove(marca);
    if (simbolica)
        QVERIFY(QFile::link(QStringLiteral("tavra.db"), marca));
    else
        QVERIFY(::link(QFile::encodeName(banco).constData(), QFile::encodeName(marca).constData()) == 0);
    QVERIFY(Banco::abre(amb.pasta()));
    QVERIFY(!Banco::somenteLeitura());
    QTRY_VERIFY(amb.textos().contains(ArquivosDaLoja::avisoRecusado(marca)));
    for (const QString& grupo : {QStringLiteral("0002"), QStringLiteral("0003")}) {
        QVERIFY(gravaGrupo(grupo));
        QVERIFY2(travas().ambas(), "the process dropped SQLite's locks");
        QVERIFY(Banco::travasIntactas());
    }
    QVERIFY(!Banco::outroTerminalGravando());
    // The start's check of the store is over before the close: a check cut short leaves the log for the next start.
    Banco::aguardaVerificacao();
    Banco::fecha();
    QVERIFY(!sqlite::travasPerdidas());
    // Closed as usual, the log copied into the file: the next start finds every save.
    QVERIFY(!QFileInfo::exists(banco + QStringLiteral("-wal")));
    QCOMPARE(amb.textos().count(ArquivosDaLoja::avisoRecusado(marca)), 1);
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(Banco::textos(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR")).value_or(QStringList()),
             (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
}

namespace {

// A link put in place of another at once, as `ln -sfn` does: made beside it and renamed over it.
bool reaponta(const QString& link, const QString& alvo)
{
    const QString novo = link + QStringLiteral(".novo");
    QFile::remove(novo);
    return QFile::link(alvo, novo) &&
           ::rename(QFile::encodeName(novo).constData(), QFile::encodeName(link).constData()) == 0;
}

QStringList gruposGravados()
{
    return Banco::textos(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR")).value_or(QStringList{QStringLiteral("?")});
}

} // namespace

void TstArquivosDaLoja::pastaLigada_data()
{
    QTest::addColumn<bool>("acima");
    QTest::newRow("a pasta de dados é uma ligação") << false;
    QTest::newRow("uma pasta acima dela é uma ligação") << true;
}

// The data folder named through a link (TAVRA_DIR, or a folder above it): the backup is made as through its real
// path. The link pointed at another folder under a running copy (a store copied there): the names the program and
// its next start use lead elsewhere, so the copy's next save and its backup are refused, told once, and the next
// start opens the store the link leads to now.
void TstArquivosDaLoja::pastaLigada()
{
    QFETCH(bool, acima);
    teste::Ambiente amb;
    Banco::fecha();
    QTemporaryDir base;
    const QDir b(base.path());
    QVERIFY(b.mkpath(QStringLiteral("real1/dados")) && b.mkpath(QStringLiteral("real2/dados")));
    const QString link = b.filePath(QStringLiteral("L"));
    const auto alvo = [&](const QString& real) { return b.filePath(acima ? real : real + QStringLiteral("/dados")); };
    QVERIFY(QFile::link(alvo(QStringLiteral("real1")), link));
    const QString pasta = acima ? link + QStringLiteral("/dados") : link;
    QVERIFY(Banco::abre(pasta));
    Banco::aguardaVerificacao();
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    shell::Backup backup(Banco::pasta(), QDate(2024, 3, 15));
    QVERIFY2(backup.executa({}), qPrintable(backup.erro()));
    QVERIFY(QFileInfo::exists(b.filePath(QStringLiteral("real1/dados/Backup 15.03.2024/tavra.db"))));
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
    QCOMPARE(amb.textos(), QStringList());

    // The backup's copy becomes the store of the other folder, and the link is pointed there.
    QVERIFY(QFile::copy(b.filePath(QStringLiteral("real1/dados/Backup 15.03.2024/tavra.db")),
                        b.filePath(QStringLiteral("real2/dados/tavra.db"))));
    QVERIFY(reaponta(link, alvo(QStringLiteral("real2"))));
    QVERIFY(!gravaGrupo(QStringLiteral("0003")));
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
    shell::Backup depois(Banco::pasta(), QDate(2024, 3, 16));
    QVERIFY(!depois.executa({}));
    QVERIFY2(depois.erro().contains(QStringLiteral("perdeu o controle de acesso aos dados da loja")),
             qPrintable(depois.erro()));
    QVERIFY(!QFileInfo::exists(depois.pastaDestino()));
    QTRY_VERIFY(amb.textos().contains(Banco::AvisoTravasPerdidas));
    QTest::qWait(1500);
    QCOMPARE(amb.textos().count(Banco::AvisoTravasPerdidas), 1);
    Banco::fecha();
    // What the other folder holds stays as copied: nothing of this copy's is put beside it.
    QVERIFY(!QFileInfo::exists(b.filePath(QStringLiteral("real2/dados/tavra.db-wal"))));

    QVERIFY(Banco::abre(pasta));
    QCOMPARE(gruposGravados(), QStringList{QStringLiteral("0001")});
    QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QVERIFY(gravaGrupo(QStringLiteral("0003")));
    Banco::fecha();
}

void TstArquivosDaLoja::restosSemBanco_data()
{
    QTest::addColumn<QString>("resto");
    QTest::addColumn<bool>("vazio"); // tavra.db there with nothing in it (a copy cut short by a full disk)
    const QList<std::pair<const char*, QString>> restos{
        {"o log", QStringLiteral("tavra.db-wal")},
        {"o índice", QStringLiteral("tavra.db-shm")},
        {"um diário de reversão", QStringLiteral("tavra.db-journal")},
        {"um backup do dia", QStringLiteral("Backup 14.03.2024/")},
        {"o log posto à parte por uma cópia", QStringLiteral("Restos 14.03.2024 10.00.00/")},
        {"o log renomeado no lugar por uma cópia", QStringLiteral("Restos 14.03.2024 10.00.00 tavra.db-wal")},
        {"o registro do log de uma cópia", QStringLiteral("tavra.identidade")},
        {"pasta vazia", QString()},
        {"outra pasta qualquer", QStringLiteral("Danificado 14.03.2024/")},
    };
    for (const auto& [nome, resto] : restos) {
        QTest::addRow("%s", nome) << resto << false;
        QTest::addRow("tavra.db vazio, %s", nome) << resto << true;
    }
}

// A data folder without tavra.db, or with an empty one, that holds traces of a store is refused at the start with its
// cause: nothing in it is opened by SQLite, made or removed. A new store is made only in a folder that holds none (an
// empty tavra.db there becomes one).
void TstArquivosDaLoja::restosSemBanco()
{
    QFETCH(QString, resto);
    QFETCH(bool, vazio);
    QTemporaryDir pasta;
    const QDir p(pasta.path());
    if (resto.endsWith(QLatin1Char('/'))) {
        QVERIFY(p.mkpath(resto));
    } else if (!resto.isEmpty()) {
        QFile f(p.filePath(resto));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'w'));
    }
    if (vazio) {
        QFile f(p.filePath(QStringLiteral("tavra.db")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QStringList antes = p.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const bool restos = !resto.isEmpty() && !resto.startsWith(QLatin1String("Danificado"));
    QCOMPARE(Banco::abre(pasta.path()), !restos);
    if (restos) {
        const QString nome = resto.chopped(resto.endsWith(QLatin1Char('/')) ? 1 : 0);
        QCOMPARE(
            Banco::erroAbertura().section(QLatin1Char('\n'), 0, 0),
            vazio
                ? QStringLiteral("tavra.db está vazio (0 bytes), mas há restos de um banco na pasta de dados: "
                                 "%1.")
                      .arg(nome)
                : QStringLiteral("tavra.db não está na pasta de dados, mas há restos de um banco nela: %1.").arg(nome));
        QCOMPARE(p.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
        if (!resto.endsWith(QLatin1Char('/')))
            QCOMPARE(teste::conteudo(p.filePath(resto)), QByteArray(4096, 'w'));
        if (vazio)
            QCOMPARE(QFileInfo(p.filePath(QStringLiteral("tavra.db"))).size(), 0);
    } else {
        QVERIFY(gravaGrupo(QStringLiteral("0001")));
        Banco::fecha();
    }
}

void TstArquivosDaLoja::nomeDoBanco_data()
{
    QTest::addColumn<QString>("forma");
    QTest::newRow("link para a loja de outra pasta") << QStringLiteral("link");
    QTest::newRow("link que não leva a nada") << QStringLiteral("quebrado");
    QTest::newRow("pasta") << QStringLiteral("pasta");
    QTest::newRow("fila com nome") << QStringLiteral("fila");
}

// tavra.db that is not the store's own file is refused at the start by what it is: neither the folder nor whatever a
// link leads to is touched (no store made at a link's end, no log beside its target).
void TstArquivosDaLoja::nomeDoBanco()
{
    QFETCH(QString, forma);
    QTemporaryDir pasta;
    QTemporaryDir outra;
    const QDir p(pasta.path());
    const QString banco = p.filePath(QStringLiteral("tavra.db"));
    const QString alvo = QDir(outra.path()).filePath(QStringLiteral("tavra.db"));
    QString esperado;
    if (forma == QLatin1String("link")) {
        QVERIFY(Banco::abre(outra.path()));
        QVERIFY(gravaGrupo(QStringLiteral("0001")));
        Banco::fecha();
        QVERIFY(QFile::link(alvo, banco));
        esperado = QStringLiteral("tavra.db na pasta de dados é um link simbólico para %1, e não o próprio arquivo do "
                                  "banco.")
                       .arg(QDir::toNativeSeparators(alvo));
    } else if (forma == QLatin1String("quebrado")) {
        QVERIFY(QFile::link(alvo, banco));
        esperado = QStringLiteral("tavra.db na pasta de dados é um link simbólico para %1, e não o próprio arquivo do "
                                  "banco.")
                       .arg(QDir::toNativeSeparators(alvo));
    } else if (forma == QLatin1String("pasta")) {
        QVERIFY(p.mkpath(QStringLiteral("tavra.db")));
        esperado = QStringLiteral("tavra.db na pasta de dados é uma pasta, e não o arquivo do banco.");
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(banco).constData(), 0600), 0);
        esperado = QStringLiteral("tavra.db na pasta de dados é um arquivo especial, e não o arquivo do banco.");
    }
    const QStringList antes = p.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const QMap<QString, QByteArray> naOutra = conteudoDaPasta(outra.path());
    QVERIFY(!Banco::abre(pasta.path()));
    QCOMPARE(Banco::erroAbertura().section(QLatin1Char('\n'), 0, 0), esperado);
    QVERIFY2(Banco::erroAbertura().contains(QDir::toNativeSeparators(pasta.path())), qPrintable(Banco::erroAbertura()));
    QCOMPARE(p.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), antes);
    QCOMPARE(conteudoDaPasta(outra.path()), naOutra);
    QCOMPARE(QFileInfo::exists(alvo), forma == QLatin1String("link"));
}

// Only tavra.db moved away under a running copy: its saves are refused at once; at close it puts its log (the saves
// not yet in the file) aside in a folder of its own and says where; the next start is refused, not a new empty store.
// The file and the log put back, every save told "ok" is there.
void TstArquivosDaLoja::lojaMovidaComCopiaAberta()
{
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    Banco::aguardaVerificacao();
    // The file holds the first, the log the others.
    QVERIFY(Banco::valor(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).isValid());
    for (const QString& g : {QStringLiteral("0002"), QStringLiteral("0003")})
        QVERIFY(gravaGrupo(g));
    const QDir pasta(amb.pasta());
    const QString banco = pasta.filePath(QStringLiteral("tavra.db"));
    QVERIFY(QFileInfo(banco + QStringLiteral("-wal")).size() > 0);
    QVERIFY(::rename(QFile::encodeName(banco).constData(),
                     QFile::encodeName(banco + QStringLiteral(".old")).constData()) == 0);
    QVERIFY(!gravaGrupo(QStringLiteral("0004")));
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
    // Put aside as the loss is found, and the clerk told where with it; not a second time at close.
    const QStringList restos = pasta.entryList({QStringLiteral("Restos *")}, QDir::Dirs);
    QCOMPARE(restos.size(), 1);
    QDir aParte(pasta.filePath(restos.first()));
    QCOMPARE(aParte.entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("tavra.db-shm"), QStringLiteral("tavra.db-wal")}));
    QVERIFY(!QFileInfo::exists(banco + QStringLiteral("-wal")));
    QTRY_COMPARE(amb.textos().filter(Banco::AvisoTravasPerdidas).size(), 1);
    const QString aviso = amb.textos().filter(Banco::AvisoTravasPerdidas).first();
    QVERIFY2(aviso.contains(QDir::toNativeSeparators(aParte.path())), qPrintable(aviso));
    Banco::fecha();
    QCOMPARE(Banco::avisoRestosAfastados(), QString());

    const QStringList antes = pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY(!Banco::abre(amb.pasta()));
    QVERIFY2(Banco::erroAbertura().startsWith(
                 QStringLiteral("tavra.db não está na pasta de dados, mas há restos de um banco nela: "
                                "tavra.identidade, %1.")
                     .arg(restos.first())),
             qPrintable(Banco::erroAbertura()));
    QCOMPARE(pasta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);

    QVERIFY(::rename(QFile::encodeName(banco + QStringLiteral(".old")).constData(),
                     QFile::encodeName(banco).constData()) == 0);
    QVERIFY(::rename(QFile::encodeName(aParte.filePath(QStringLiteral("tavra.db-wal"))).constData(),
                     QFile::encodeName(banco + QStringLiteral("-wal")).constData()) == 0);
    QVERIFY(aParte.removeRecursively());
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(gruposGravados(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003")}));
}

// A restore the way a file manager does it (the backup copied beside the store, then renamed over it) under a
// running copy: that copy's log never reaches the restored file, neither at its close nor at the next start.
void TstArquivosDaLoja::restauracaoPorRenomeacao()
{
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    shell::Backup ontem(Banco::pasta(), QDate(2024, 3, 14));
    QVERIFY(ontem.executa({}));
    for (int i = 2; i < 200; ++i)
        QVERIFY(gravaGrupo(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
    const QString banco = Banco::arquivoBanco();
    QVERIFY(QFileInfo(banco + QStringLiteral("-wal")).size() > 0);
    const QString restaurado = banco + QStringLiteral(".restaurado");
    QVERIFY(QFile::copy(QDir(ontem.pastaDestino()).filePath(QStringLiteral("tavra.db")), restaurado));
    QVERIFY(::rename(QFile::encodeName(restaurado).constData(), QFile::encodeName(banco).constData()) == 0);
    QVERIFY(!gravaGrupo(QStringLiteral("0200")));
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
    QVERIFY(!QFileInfo::exists(banco + QStringLiteral("-wal")));
    QTRY_COMPARE(amb.textos().filter(Banco::AvisoTravasPerdidas).size(), 1);
    QVERIFY(amb.textos().filter(Banco::AvisoTravasPerdidas).first().contains(Banco::PrefixoRestos));
    Banco::fecha();
    QCOMPARE(Banco::avisoRestosAfastados(), QString());

    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(gruposGravados(), QStringList{QStringLiteral("0001")});
    QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
}

void TstArquivosDaLoja::restauracaoComOutraConexao_data()
{
    QTest::addColumn<QString>("comando");
    const QString backup = QStringLiteral("\"Backup 14.03.2024/tavra.db\"");
    QTest::newRow("cópia ao lado e renomeação")
        << QStringLiteral("cp %1 tavra.db.tmp && mv tavra.db.tmp tavra.db").arg(backup);
    QTest::newRow("mv e cp") << QStringLiteral("mkdir Danificado && mv tavra.db Danificado/ && cp %1 .").arg(backup);
    QTest::newRow("unzip -o") << QStringLiteral("cd \"Backup 14.03.2024\" && zip -q ../b.zip tavra.db && cd .. && "
                                                "unzip -q -o b.zip");
    QTest::newRow("install") << QStringLiteral("install -m 0644 %1 tavra.db").arg(backup);
}

// A backup put in place under a running copy, by the roads clerks take: the copy puts its log aside at once, so that
// neither another copy started before it closes nor the stock sqlite3 tool applies it to the restored file; another
// copy that starts before it has seen the change is refused by name. The restored store is the backup's throughout.
void TstArquivosDaLoja::restauracaoComOutraConexao()
{
    QFETCH(QString, comando);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty() ||
        (comando.contains(QLatin1String("zip")) && QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()))
        QSKIP("the tools of this road are not installed");
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    shell::Backup ontem(Banco::pasta(), QDate(2024, 3, 14));
    QVERIFY(ontem.executa({}));
    for (int i = 2; i <= 35; ++i)
        QVERIFY(gravaGrupo(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
    const QString banco = Banco::arquivoBanco();
    QVERIFY(QFileInfo(banco + QStringLiteral("-wal")).size() > 0);

    QProcess troca;
    troca.setWorkingDirectory(Banco::pasta());
    troca.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
    QVERIFY(troca.waitForFinished(20000));
    QCOMPARE(troca.exitCode(), 0);

    // Before this copy has looked: the log beside the restored file is another file's.
    {
        QProcess c;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TAVRA_OUTRA_COPIA"), Banco::pasta());
        c.setProcessEnvironment(ambiente);
        c.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(c.waitForFinished(30000));
        QCOMPARE(c.exitCode(), 1);
        QVERIFY2(QString::fromUtf8(c.readAllStandardOutput())
                     .startsWith(QStringLiteral("O tavra.db-wal da pasta de dados não é deste tavra.db")),
                 "another copy opened the restored store beside the lost copy's log");
    }
    // The watch looks every second: the log and index go aside, and the clerk is told where.
    QTRY_VERIFY(!QFileInfo::exists(banco + QStringLiteral("-wal")));
    const QStringList restos = QDir(Banco::pasta()).entryList({QStringLiteral("Restos *")}, QDir::Dirs);
    QCOMPARE(restos.size(), 1);
    QTRY_COMPARE(amb.textos().filter(restos.first()).size(), 1);
    QVERIFY(amb.textos().filter(restos.first()).first().startsWith(Banco::AvisoTravasPerdidas));

    // With the lost copy still open: the stock tool and another copy see the backup, and the file stays whole.
    QCOMPARE(sqliteDeFora(QStringLiteral("PRAGMA integrity_check")), std::optional<QString>(QStringLiteral("ok")));
    QCOMPARE(sqliteDeFora(QStringLiteral("SELECT COUNT(*) FROM GRUPO")), std::optional<QString>(QStringLiteral("1")));
    QProcess c;
    abreOutraCopia(c, Banco::pasta());
    c.closeWriteChannel();
    QVERIFY(c.waitForFinished(30000));
    QCOMPARE(c.exitCode(), 0);

    QVERIFY(!gravaGrupo(QStringLiteral("0036")));
    QCOMPARE(MotivoFalha::toma(), Banco::TextoTravasPerdidas);
    Banco::fecha();
    QVERIFY(QFileInfo(QDir(Banco::pasta()).filePath(restos.first() + QStringLiteral("/tavra.db-wal"))).size() > 0);
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(gruposGravados(), QStringList{QStringLiteral("0001")});
    QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A copy that ended without closing (a crash, a power cut) leaves its log beside the store; a backup then put in place
// by a rename finds that log beside it. The next start applies none of it: it is refused by name, nothing removed, and
// once the log is moved aside as told, the restored store opens as the backup.
void TstArquivosDaLoja::logDeOutroBancoAposQueda()
{
    teste::Ambiente amb;
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    shell::Backup ontem(Banco::pasta(), QDate(2024, 3, 14));
    QVERIFY(ontem.executa({}));
    Banco::fecha();

    QProcess c;
    qputenv("TAVRA_OUTRA_GRAVA", "0002 0003 0004");
    abreOutraCopia(c, amb.pasta());
    qunsetenv("TAVRA_OUTRA_GRAVA");
    c.kill();
    QVERIFY(c.waitForFinished(20000));
    const QDir pasta(amb.pasta());
    const QString log = pasta.filePath(QStringLiteral("tavra.db-wal"));
    QVERIFY(QFileInfo(log).size() > 0);

    QProcess troca;
    troca.setWorkingDirectory(amb.pasta());
    troca.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("cp \"Backup 14.03.2024/tavra.db\" novo.db && mv novo.db tavra.db")});
    QVERIFY(troca.waitForFinished(20000));
    QCOMPARE(troca.exitCode(), 0);
    const QMap<QString, QByteArray> antes = conteudoDaPasta(amb.pasta());
    QVERIFY(!Banco::abre(amb.pasta()));
    QVERIFY2(Banco::erroAbertura().startsWith(QStringLiteral("O tavra.db-wal da pasta de dados não é deste tavra.db")),
             qPrintable(Banco::erroAbertura()));
    QCOMPARE(conteudoDaPasta(amb.pasta()), antes);

    QVERIFY(pasta.mkdir(QStringLiteral("Danificado 15.03.2024")));
    for (const QString& nome : {QStringLiteral("tavra.db-wal"), QStringLiteral("tavra.db-shm")})
        QVERIFY(QFile::rename(pasta.filePath(nome), pasta.filePath(QStringLiteral("Danificado 15.03.2024/") + nome)));
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(gruposGravados(), QStringList{QStringLiteral("0001")});
    // The store as it is now opens on the next start as well: the record follows the log now beside it.
    QVERIFY(gravaGrupo(QStringLiteral("0002")));
    Banco::fecha();
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(gruposGravados(), (QStringList{QStringLiteral("0001"), QStringLiteral("0002")}));
}

// A copy that lost its store on a disk that can make no new file (its inodes spent) cannot make a folder for its log:
// it renames the log and the index where they are, so that the restored store never gets them.
void TstArquivosDaLoja::logPerdidoSemInodes()
{
    teste::Ambiente amb;
    teste::DiscoQuaseCheio disco(amb.pasta() + QStringLiteral("/disco"), 24 * 1024 * 1024, 32 * 1024 * 1024, 4000);
    if (!disco.montado())
        QSKIP("a disk of its own cannot be mounted here");
    QVERIFY(Banco::abre(disco.pasta()));
    QVERIFY(gravaGrupo(QStringLiteral("0001")));
    shell::Backup ontem(Banco::pasta(), QDate(2024, 3, 14));
    QVERIFY(ontem.executa({}));
    for (int i = 2; i <= 25; ++i)
        QVERIFY(gravaGrupo(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
    const QDir pasta(disco.pasta());
    QProcess copia;
    copia.setWorkingDirectory(disco.pasta());
    copia.start(QStringLiteral("cp"), {QStringLiteral("Backup 14.03.2024/tavra.db"), QStringLiteral("novo.db")});
    QVERIFY(copia.waitForFinished(20000));
    QCOMPARE(copia.exitCode(), 0);
    QVERIFY(disco.esgotaInodes());
    QVERIFY(!pasta.mkdir(QStringLiteral("prova")));
    QVERIFY(::rename(QFile::encodeName(pasta.filePath(QStringLiteral("novo.db"))).constData(),
                     QFile::encodeName(Banco::arquivoBanco()).constData()) == 0);

    QTRY_VERIFY(!QFileInfo::exists(Banco::arquivoBanco() + QStringLiteral("-wal")));
    const QStringList renomeados = pasta.entryList({QStringLiteral("Restos *")}, QDir::Files, QDir::Name);
    QCOMPARE(renomeados.size(), 2);
    QVERIFY(renomeados.at(1).endsWith(QLatin1String(" tavra.db-wal")));
    QVERIFY(QFileInfo(pasta.filePath(renomeados.at(1))).size() > 0);
    QTRY_COMPARE(amb.textos().filter(renomeados.at(1)).size(), 1);
    QVERIFY(amb.textos().filter(renomeados.at(1)).first().startsWith(Banco::AvisoTravasPerdidas));
    Banco::fecha();

    disco.devolveInodes();
    QVERIFY(Banco::abre(disco.pasta()));
    QCOMPARE(gruposGravados(), QStringList{QStringLiteral("0001")});
    Banco::fecha();
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TAVRA_OUTRA_COPIA"))
        return outraCopia(qEnvironmentVariable("TAVRA_OUTRA_COPIA"));
    TstArquivosDaLoja teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "tst_arquivosdaloja.moc"
