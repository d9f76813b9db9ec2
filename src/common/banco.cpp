#include "banco.h"

#include "arquivosdaloja.h"
#include "esquema.h"
#include "money.h"
#include "motivofalha.h"
#include "sqlite.h"
#include "tabelasdagravacao.h"

#include <QAbstractEventDispatcher>
#include <QCollator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tavra {

namespace {

const QString Conexao = QStringLiteral("tavra");
QString g_pasta;
QString g_erro;
Banco::LeitorSistemaArquivos g_leitorSistema;
std::function<void()> g_avisoDemora;
std::function<void()> g_avisoDano;
int g_versaoDosDados = 0;      // of a store a later release brought up to date, for the refusal's text
bool g_somenteLeitura = false; // the copy could not take its marks: it reads and never writes
QStringList g_restosAfastados; // the folder and the files a copy that lost its store put aside
bool g_restosAvisados = false; // and whether the clerk was told where, as the loss was told
int g_versaoAnterior = -1;     // of an older store such a copy found, which only a copy that writes brings up to date

// A copy of the program holds this lock on a file beside the store while it writes, so that another copy that
// finds the store busy can tell the clerk it is another terminal (and not some other program) that holds it.
// Not a database file: SQLite's own locks are untouched.
class MarcaGravacao
{
public:
    static MarcaGravacao& unica()
    {
        static MarcaGravacao m;
        return m;
    }
    // Made with the store's own permissions, so that every system user whose copy can write the store can take
    // the mark too; a mark another user made and this one cannot write is opened for reading, which is all a
    // lock of the whole file needs.
    void abre(const QString& pasta, const QString& arquivoBanco)
    {
        fecha();
        // Through ArquivosDaLoja, never through a link: a mark planted as a link (or a hard link) to the store's
        // file would take the store's own file for the mark, and its close would drop SQLite's locks.
        const QString nome = QDir(pasta).filePath(QStringLiteral("tavra.gravando"));
        struct stat banco = {};
        const mode_t modo = ::stat(QFile::encodeName(arquivoBanco).constData(), &banco) == 0
                                ? mode_t(banco.st_mode & 0666)
                                : mode_t(0666);
        m_fd = ArquivosDaLoja::abreProprio(nome, O_RDWR | O_CREAT | O_EXCL, modo);
        if (m_fd >= 0) {
            // The umask took some of the store's permissions away: the mark gets them all the same.
            ::fchmod(m_fd, modo);
            return;
        }
        m_fd = ArquivosDaLoja::abreProprio(nome, O_RDWR);
        if (m_fd < 0)
            m_fd = ArquivosDaLoja::abreProprio(nome, O_RDONLY);
    }
    void fecha()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    void marca(bool gravando)
    {
        if (m_fd >= 0)
            // Never waits: the mark only names who holds the store, and a copy that holds it is inside its own
            // write already (BEGIN IMMEDIATE came first), so no other copy's mark can be held but for the instant
            // after its commit.
            ::flock(m_fd, gravando ? LOCK_EX | LOCK_NB : LOCK_UN);
    }
    bool outroGravando() const
    {
        if (m_fd < 0 || ::flock(m_fd, LOCK_SH | LOCK_NB) == 0) {
            if (m_fd >= 0)
                ::flock(m_fd, LOCK_UN);
            return false;
        }
        return errno == EWOULDBLOCK;
    }

private:
    int m_fd = -1;
};

// What to do differs: at the start the program must be opened again, after a failed save the clerk tries
// the save again once the cause is gone.
enum class Momento { Abertura, Gravacao };

QString textoFalha(sqlite::Falha falha, const QString& pasta, Momento momento = Momento::Abertura)
{
    const QString arquivo = QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("tavra.db")));
    const QString nativa = QDir::toNativeSeparators(pasta);
    switch (falha) {
    case sqlite::Falha::NaoEBanco: {
        QString texto = QStringLiteral("O arquivo %1 não é um banco de dados do Tavra ou está danificado.\n"
                                       "Ele foi mantido como está. Restaure um backup ou indique outra pasta de dados.")
                            .arg(arquivo);
        // Saves made since the start (before the check found the damage) never reached the damaged file: the
        // write-ahead log beside it is the only place they are kept.
        const QString log = arquivo + QStringLiteral("-wal");
        if (QFileInfo(log).size() > 0)
            texto += QStringLiteral("\nAs gravações feitas desde o início do programa estão guardadas à parte, em %1: "
                                    "guarde esse arquivo junto com a cópia danificada.")
                         .arg(log);
        return texto;
    }
    case sqlite::Falha::SomenteLeitura:
        return QStringLiteral("A pasta de dados da loja em %1 não permite gravação.\n"
                              "Verifique as permissões da pasta e do arquivo tavra.db%2")
            .arg(nativa, momento == Momento::Abertura ? QStringLiteral(".") : QStringLiteral(" e grave novamente."));
    case sqlite::Falha::DiscoCheio:
        return QStringLiteral("Não há espaço livre no disco da pasta de dados da loja em %1.\n"
                              "Libere espaço no disco e %2")
            .arg(nativa, momento == Momento::Abertura ? QStringLiteral("abra o programa novamente.")
                                                      : QStringLiteral("grave novamente."));
    case sqlite::Falha::Bloqueado:
        if (momento == Momento::Gravacao && Banco::outroTerminalGravando())
            return QStringLiteral("Outro terminal está gravando nos dados da loja em %1 e não terminou a tempo.\n"
                                  "Nada foi gravado: o que estava na tela foi mantido. Grave novamente.")
                .arg(nativa);
        if (momento == Momento::Gravacao)
            return QStringLiteral("Os dados da loja em %1 estão bloqueados por outro programa.\n"
                                  "Nada foi gravado: o que estava na tela foi mantido. Feche o outro programa e "
                                  "grave novamente.")
                .arg(nativa);
        return QStringLiteral("Os dados da loja em %1 estão bloqueados por outro programa.\n"
                              "Aguarde alguns instantes e abra o programa novamente.")
            .arg(nativa);
    case sqlite::Falha::TravasPerdidas:
        if (momento == Momento::Abertura && g_versaoAnterior == 0)
            return QStringLiteral("Os dados da loja em %1 ainda não foram criados, e esta cópia do programa não "
                                  "conseguiu o controle de acesso aos dados para criá-los: nada foi gravado.\n"
                                  "Feche as outras cópias do programa (e os programas que usam os dados da loja) e "
                                  "abra o programa novamente.")
                .arg(nativa);
        if (momento == Momento::Abertura && g_versaoAnterior > 0)
            return QStringLiteral("Os dados da loja em %1 são de uma versão anterior do Tavra (dados da versão %2; "
                                  "esta versão do programa usa a %3) e precisam ser atualizados antes do uso.\n"
                                  "Esta cópia do programa não conseguiu o controle de acesso aos dados e só poderia "
                                  "consultá-los: nada foi gravado. Feche as outras cópias do programa (e os programas "
                                  "que usam os dados da loja) e abra o programa novamente: ele atualiza os dados.")
                .arg(nativa)
                .arg(g_versaoAnterior)
                .arg(versaoEsquema());
        return Banco::TextoTravasPerdidas;
    case sqlite::Falha::VersaoPosterior:
        return QStringLiteral("Os dados da loja em %1 foram atualizados por uma versão mais nova do Tavra "
                              "(dados da versão %2; esta versão do programa vai até a %3).\n"
                              "Nada foi gravado. Instale neste computador a mesma versão do Tavra que os outros "
                              "terminais usam e abra o programa novamente.")
            .arg(nativa)
            .arg(g_versaoDosDados)
            .arg(versaoEsquema());
    case sqlite::Falha::Nenhuma:
    case sqlite::Falha::Outra:
        break;
    }
    return QStringLiteral("Não foi possível abrir os dados da loja em %1.").arg(nativa);
}

// A folder where nothing can be written, or a disk with no room left, is told apart from SQLite's own errors for
// them, which are vague, and some come only at the first save.
sqlite::Falha verificaPasta(const QString& pasta)
{
    constexpr qint64 Minimo = 1024 * 1024;
    const QStorageInfo disco(pasta);
    if (disco.isValid() && disco.isReadOnly())
        return sqlite::Falha::SomenteLeitura;
    const ArquivosDaLoja::Prova prova = ArquivosDaLoja::provaPasta(pasta, 64 * 1024);
    if (!prova.criou) {
        qWarning() << "cannot write in data folder" << pasta << ::strerror(prova.erro);
        const bool cheio = disco.isValid() && disco.bytesAvailable() < Minimo;
        return cheio ? sqlite::Falha::DiscoCheio : sqlite::Falha::SomenteLeitura;
    }
    if (!prova.coube) {
        qWarning() << "cannot write in data folder" << pasta << ::strerror(prova.erro);
        return sqlite::Falha::DiscoCheio;
    }
    return sqlite::Falha::Nenhuma;
}

sqlite::Falha abreConexao(const QString& conexao, const QString& arquivo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    if (!db.open()) {
        qWarning() << "cannot open database" << arquivo << db.lastError().text();
        return sqlite::classifica(db.lastError());
    }
    sqlite::Falha falha = sqlite::Falha::Outra;
    if (!sqlite::preparaConexao(db, &falha))
        return falha;
    // At once, before anything else of the program can open one of the store's files, and before anything is
    // written. A copy that cannot mark the files SQLite has open (all the marks held by other copies, a file system
    // that refuses the lock, a file put under the store's name meanwhile) could lose SQLite's locks without knowing:
    // it opens the store for reading only, as a copy that lost them, from the start, and says so. Such a copy
    // writes nothing at all, whatever journal the store has: the store's file's mark is asked for before the store
    // is made a write-ahead one. (On a write-ahead store the proof of writing costs no write, and tells a folder
    // that takes none apart from marks held by others, as it always did.)
    bool marcada = sqlite::marcaArquivo(db);
    if (marcada || sqlite::emModoWal(db)) {
        if (!sqlite::preparaEscrita(db, &falha))
            return falha;
        marcada = marcada && sqlite::vigiaTravas(db);
    } else if (sqlite::soLeitura(db)) {
        return sqlite::Falha::SomenteLeitura;
    }
    if (!marcada) {
        g_somenteLeitura = true;
        sqlite::perdeTravas();
    }
    // Nothing is written of the program's own accord until the store's check has passed.
    sqlite::checkpointsAutomaticos(db, false);
    if (g_somenteLeitura) {
        // Nothing to bring up to date is the one store it can work on.
        const int versao = versaoDoArquivo(db);
        if (versao > versaoEsquema()) {
            g_versaoDosDados = versao;
            return sqlite::Falha::VersaoPosterior;
        }
        if (versao == versaoEsquema())
            return sqlite::Falha::Nenhuma;
        // An older store is brought up to date by a copy that writes: this one tells how to get there.
        if (versao >= 0)
            g_versaoAnterior = versao;
        return sqlite::Falha::TravasPerdidas;
    }
    switch (atualizaEsquemaVersao(db, g_avisoDemora)) {
    case AtualizacaoEsquema::Feita:
        break;
    case AtualizacaoEsquema::VersaoPosterior:
        g_versaoDosDados = versaoDoArquivo(db);
        return sqlite::Falha::VersaoPosterior;
    case AtualizacaoEsquema::Falhou:
        return sqlite::Falha::Outra;
    }
    return sqlite::Falha::Nenhuma;
}

// The record a copy that writes leaves beside the store: the file tavra.db was and the log that belongs to it, each
// by device, inode and time of birth (an inode number is given again to a new file once the old one is deleted).
const QString RegistroDoLog = QStringLiteral("tavra.identidade");

// What a data folder holds of a store beside tavra.db: SQLite's own files (its log, its index, a rollback journal),
// the record of the log a copy that writes keeps, the program's day backups (and their work folders), the logs a
// copy that lost its store put aside (a folder, or the files renamed in place when no folder could be made).
QStringList restosDeUmBanco(const QString& pasta)
{
    const QDir dir(pasta);
    struct stat st = {};
    QStringList restos;
    for (const char* sufixo : {"-wal", "-shm", "-journal"}) {
        const QString nome = QStringLiteral("tavra.db") + QLatin1String(sufixo);
        if (::lstat(QFile::encodeName(dir.filePath(nome)).constData(), &st) == 0)
            restos << nome;
    }
    if (::lstat(QFile::encodeName(dir.filePath(RegistroDoLog)).constData(), &st) == 0)
        restos << RegistroDoLog;
    static const QRegularExpression DoPrograma(
        QStringLiteral(R"(^(Backup \d\d\.\d\d\.\d{4}(\.novo|\.antigo)?|%1 .*)$)").arg(Banco::PrefixoRestos));
    const QStringList nomes =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& nome : nomes)
        if (DoPrograma.match(nome).hasMatch())
            restos << nome;
    return restos;
}

// What the start finds under the name tavra.db, before SQLite opens anything there.
enum class Forma { Arquivo, Falta, Vazio, Ilegivel, Link, Pasta, Outra };

Forma formaDoBanco(const QString& arquivo, QString* destino)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    struct stat st = {};
    if (::lstat(nome.constData(), &st) != 0)
        return errno == ENOENT ? Forma::Falta : Forma::Arquivo; // anything else is SQLite's to tell
    if (S_ISLNK(st.st_mode)) {
        *destino = QFile::symLinkTarget(arquivo);
        return Forma::Link;
    }
    if (S_ISDIR(st.st_mode))
        return Forma::Pasta;
    if (!S_ISREG(st.st_mode))
        return Forma::Outra;
    if (st.st_size == 0)
        return Forma::Vazio;
    return ::access(nome.constData(), R_OK) == 0 ? Forma::Arquivo : Forma::Ilegivel;
}

QString textoRestos(const QString& pasta, const QStringList& restos, Forma forma)
{
    const QString lista = restos.join(QStringLiteral(", "));
    QString texto;
    if (forma == Forma::Vazio)
        texto = QStringLiteral("tavra.db está vazio (0 bytes), mas há restos de um banco na pasta de dados: %1.\n"
                               "Um tavra.db vazio é o que fica de uma cópia que não terminou (um disco cheio, por "
                               "exemplo); ele não é aberto como um banco novo.\n")
                    .arg(lista);
    else if (forma == Forma::Ilegivel)
        texto = QStringLiteral("tavra.db não pode ser lido (verifique as permissões do arquivo), mas há restos de um "
                               "banco na pasta de dados: %1.\n")
                    .arg(lista);
    else
        texto = QStringLiteral("tavra.db não está na pasta de dados, mas há restos de um banco nela: %1.\n").arg(lista);
    return texto + QStringLiteral("A pasta de dados é %1. Nada foi criado nem apagado nela. Se o tavra.db foi movido "
                                  "ou renomeado, ponha-o de volta; para voltar a um backup, siga a página \"Restaurar "
                                  "um backup\". Um banco novo, vazio, só é criado numa pasta de dados vazia.")
                       .arg(QDir::toNativeSeparators(pasta));
}

QByteArray identidade(const QString& arquivo)
{
    struct statx st = {};
    if (::statx(AT_FDCWD, QFile::encodeName(arquivo).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) !=
        0)
        return {};
    QByteArray id = QByteArray::number(st.stx_dev_major) + ':' + QByteArray::number(st.stx_dev_minor) + ' ' +
                    QByteArray::number(quint64(st.stx_ino));
    if (st.stx_mask & STATX_BTIME)
        id += ' ' + QByteArray::number(qint64(st.stx_btime.tv_sec)) + '.' + QByteArray::number(st.stx_btime.tv_nsec);
    return id;
}

QByteArray registroDoLog(const QString& banco)
{
    return "banco " + identidade(banco) + "\nlog " + identidade(banco + QStringLiteral("-wal")) + '\n';
}

// Whether the log beside tavra.db is the one a copy worked with on another file tavra.db (the store replaced while
// the log stayed: a restore done with a copy open, or after a crash, without moving the log). SQLite applies any
// log it finds beside the file, whoever's it is. Where the record names another log, or none, nothing can be told.
bool logDeOutroBanco(const QString& pasta)
{
    const QString banco = QDir(pasta).filePath(QStringLiteral("tavra.db"));
    struct stat st = {};
    if (::lstat(QFile::encodeName(banco + QStringLiteral("-wal")).constData(), &st) != 0 || st.st_size == 0)
        return false;
    const std::optional<QByteArray> registro = ArquivosDaLoja::leProprio(QDir(pasta).filePath(RegistroDoLog), 4096);
    if (!registro)
        return false;
    const QList<QByteArray> linhas = registro->split('\n');
    const QList<QByteArray> agora = registroDoLog(banco).split('\n');
    return linhas.size() >= 2 && agora.at(1) != "log " && linhas.at(1) == agora.at(1) && linhas.at(0) != agora.at(0);
}

// Why tavra.db cannot be opened as the start finds it, before SQLite touches anything there; empty when it can (a
// store, or none in a folder where none ever was: a new one is made). A store is made new only where none ever was:
// SQLite would make an empty tavra.db beside another store's log (or take an empty file for a new store) and delete
// that log (saves that exist nowhere else), and the clerk would work on an empty store believing the data lost.
QString recusaDoBanco(const QString& pasta)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("tavra.db"));
    const QString nativa = QDir::toNativeSeparators(pasta);
    QString destino;
    switch (const Forma forma = formaDoBanco(arquivo, &destino)) {
    case Forma::Arquivo:
        if (!logDeOutroBanco(pasta))
            return {};
        return QStringLiteral("O tavra.db-wal da pasta de dados não é deste tavra.db: é o registro das gravações de "
                              "outro arquivo tavra.db, que foi trocado por este (um backup restaurado, por exemplo) "
                              "sem que o tavra.db-wal e o tavra.db-shm saíssem junto com ele.\n"
                              "A pasta de dados é %1. Nada foi aberto nem apagado nela: aplicado a este tavra.db, esse "
                              "registro o estragaria. Feche o programa em todas as janelas, mova o tavra.db-wal e o "
                              "tavra.db-shm para uma pasta à parte (guarde-os junto com o tavra.db antigo) e abra o "
                              "programa novamente; veja a página \"Restaurar um backup\".")
            .arg(nativa);
    case Forma::Link:
        return QStringLiteral("tavra.db na pasta de dados é um link simbólico para %1, e não o próprio arquivo do "
                              "banco.\nA pasta de dados é %2. Nada foi criado nem apagado nela. O programa não abre os "
                              "dados da loja através de um link: o registro das gravações (tavra.db-wal) ficaria ao "
                              "lado do arquivo de destino, fora do controle do programa. Com o programa fechado, ponha "
                              "o próprio tavra.db (com o tavra.db-wal e o tavra.db-shm, se houver) na pasta de dados, "
                              "ou indique em TAVRA_DIR a pasta onde ele está.")
            .arg(QDir::toNativeSeparators(destino), nativa);
    case Forma::Pasta:
    case Forma::Outra:
        return QStringLiteral("tavra.db na pasta de dados é %1, e não o arquivo do banco.\nA pasta de dados é %2. "
                              "Nada foi criado nem apagado nela. Renomeie ou mova o que está com esse nome e ponha "
                              "no lugar o tavra.db da loja; para voltar a um backup, siga a página \"Restaurar um "
                              "backup\".")
            .arg(forma == Forma::Pasta ? QStringLiteral("uma pasta") : QStringLiteral("um arquivo especial"), nativa);
    case Forma::Falta:
    case Forma::Vazio:
    case Forma::Ilegivel:
        if (const QStringList restos = restosDeUmBanco(pasta); !restos.isEmpty()) {
            qWarning().noquote() << "tavra.db is missing, empty or unreadable beside traces of a store:"
                                 << restos.join(QStringLiteral(", "));
            return textoRestos(pasta, restos, forma);
        }
        return {};
    }
    return {};
}

QString pastaPadrao()
{
    const QByteArray env = qgetenv("TAVRA_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/tavra");
}

// Takes note of why a statement failed, from SQLite's own code for it, for the message that tells this
// failure; a damaged store is never written again (and is told as long as it lasts: Banco::motivoDano).
void registraFalha(sqlite::Falha falha)
{
    // Once the locks are lost every refused change is refused for that, whatever SQLite called it. And a copy
    // that lost them reads a store other copies change under it without its knowing: what looks damaged to it is
    // no verdict on the store, which is never declared damaged by it (the clerk would restore a backup and lose
    // everything since).
    if (falha == sqlite::Falha::NaoEBanco ? !Banco::travasIntactas()
                                          : sqlite::travasPerdidas() && falha != sqlite::Falha::Nenhuma)
        falha = sqlite::Falha::TravasPerdidas;
    switch (falha) {
    case sqlite::Falha::NaoEBanco:
        if (!sqlite::escritasRecusadas()) {
            sqlite::recusaEscritas(true);
            if (g_avisoDano)
                g_avisoDano();
        }
        break;
    case sqlite::Falha::SomenteLeitura:
    case sqlite::Falha::DiscoCheio:
    case sqlite::Falha::Bloqueado:
    case sqlite::Falha::TravasPerdidas:
    case sqlite::Falha::VersaoPosterior:
        MotivoFalha::anota(textoFalha(falha, Banco::pasta(), Momento::Gravacao));
        break;
    case sqlite::Falha::Nenhuma:
    case sqlite::Falha::Outra:
        break;
    }
}

void avisaDano()
{
    if (g_avisoDano)
        g_avisoDano();
}

// The check of the whole store begun as it opened, and what became of it: the data layer's one record of it.
class VerificacaoLoja
{
public:
    // Begins the check of the store just opened (when the program checks at opening).
    void inicia(const QString& arquivo);
    // At close: the check is stopped at once.
    void termina();
    // On the program's thread, once the check has ended (at the next statement, or when the program next
    // handles its events, whichever comes first): damage found is told (it refuses every change since the
    // moment it was found); a sound store gets its automatic checkpoints back, and its statistics when the
    // events are handled.
    void toma(bool aoFechar);
    // Whether an ended check waits to be taken (a statement about to run takes it).
    bool aTomar() const;
    // Outside any statement of the program (a whole transaction of its own).
    void completaEstatisticas();
    // Waits for the check to end and takes its outcome.
    void aguarda();

    bool verificada() const { return m_verificada; }
    // Forgets that the store passed (it is being closed).
    bool esqueceVerificada() { return std::exchange(m_verificada, false); }
    bool aoAbrir = true; // whether the store is checked as it opens (tests of later damage say no)

private:
    std::unique_ptr<sqlite::VerificacaoEmFundo> m_verificacao;
    bool m_tomada = false;                // its outcome taken, once
    bool m_verificada = false;            // it passed on a store not found damaged since
    bool m_estatisticasPendentes = false; // it passed: the planner's statistics may be completed
    int m_geracao = 0;                    // which opening of the store a posted outcome belongs to
};

VerificacaoLoja& verificacaoLoja()
{
    static VerificacaoLoja v;
    return v;
}

void VerificacaoLoja::toma(bool aoFechar)
{
    if (!m_verificacao || m_tomada)
        return;
    const auto estado = m_verificacao->estado();
    if (estado == sqlite::VerificacaoEmFundo::Estado::Andando)
        return;
    m_tomada = true;
    if (estado == sqlite::VerificacaoEmFundo::Estado::Falhou) {
        if (m_verificacao->achouODano())
            avisaDano();
        return;
    }
    if (estado != sqlite::VerificacaoEmFundo::Estado::Passou || sqlite::escritasRecusadas())
        return;
    m_verificada = true;
    if (aoFechar)
        return;
    QSqlDatabase db = Banco::db();
    sqlite::checkpointsAutomaticos(db, true);
    m_estatisticasPendentes = true;
}

bool VerificacaoLoja::aTomar() const
{
    return m_verificacao && !m_tomada && m_verificacao->estado() != sqlite::VerificacaoEmFundo::Estado::Andando;
}

void VerificacaoLoja::completaEstatisticas()
{
    if (!m_estatisticasPendentes || !m_verificada || sqlite::escritasRecusadas())
        return;
    m_estatisticasPendentes = false;
    QSqlDatabase db = Banco::db();
    // Statistics missing are no reason to refuse the store: it is only slower.
    sqlite::completaEstatisticas(db);
}

void VerificacaoLoja::inicia(const QString& arquivo)
{
    m_tomada = false;
    m_verificada = false;
    const int geracao = ++m_geracao;
    m_verificacao = std::make_unique<sqlite::VerificacaoEmFundo>(arquivo, [this, geracao] {
        // On the check's thread: the outcome is taken on the program's, if this store is still the one open.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [this, geracao] {
                    if (geracao != m_geracao)
                        return;
                    toma(false);
                    completaEstatisticas();
                },
                Qt::QueuedConnection);
    });
}

void VerificacaoLoja::termina()
{
    if (!m_verificacao)
        return;
    // The clerk closing soon after the start does not wait for the check: it stops where it is, and the
    // statistics and the copy of the write-ahead log wait for a start whose check runs to its end.
    m_verificacao->interrompe();
    m_verificacao->aguarda();
    toma(true);
    m_verificacao.reset();
    m_estatisticasPendentes = false;
    ++m_geracao;
}

void VerificacaoLoja::aguarda()
{
    if (!m_verificacao)
        return;
    m_verificacao->aguarda();
    toma(false);
    completaEstatisticas();
}

QSqlQuery prepara(const QString& texto, const QVariantList& valores, bool* ok)
{
    // A program that does not handle its events for a long while (a long save, a tool with no window) still
    // takes the check's outcome as soon as it is known.
    if (verificacaoLoja().aTomar())
        verificacaoLoja().toma(false);
    QSqlQuery q(Banco::db());
    *ok = q.prepare(texto);
    if (*ok) {
        for (const QVariant& v : valores)
            q.addBindValue(v);
        *ok = q.exec();
    }
    if (!*ok) {
        qWarning().noquote() << "SQL:" << texto << "->" << q.lastError().text();
        registraFalha(sqlite::classifica(q.lastError()));
    }
    return q;
}

} // namespace

const QStringList TabelasDaGravacao{
    QStringLiteral("ENTRA"), QStringLiteral("SAI"),          QStringLiteral("LANCAPEDIDO"),
    QStringLiteral("VENDA"), QStringLiteral("VENDA1"),       QStringLiteral("CONTAS"),
    QStringLiteral("DT"),    QStringLiteral("NUMEROCONTAS"), QStringLiteral("RECIBOCONTA"),
    QStringLiteral("CAIXA"),
};

namespace {

AvisoForaDaGravacao& avisoForaDaGravacao()
{
    static AvisoForaDaGravacao a;
    return a;
}

} // namespace

void defineAvisoEscritaForaDaGravacao(AvisoForaDaGravacao aviso)
{
    avisoForaDaGravacao() = std::move(aviso);
}

bool Banco::abre(const QString& pasta)
{
    fecha();
    sqlite::guardaTabelasDaGravacao(TabelasDaGravacao, [](const QString& tabela) {
        if (avisoForaDaGravacao())
            avisoForaDaGravacao()(tabela);
    });
    g_erro.clear();
    vigiaLacoDeEventos();
    // Damage anywhere SQLite reads is heard of, not only where this layer sees the error.
    if (!sqlite::vigiaDanos(avisaDano))
        qWarning() << "SQLite was in use before the store opened: damage is heard of only where a statement fails";
    sqlite::recusaEscritas(false);
    sqlite::esqueceTravasPerdidas();
    g_restosAfastados.clear();
    g_restosAvisados = false;
    g_somenteLeitura = false;
    g_versaoAnterior = -1;
    MotivoFalha::esquece();
    g_pasta = pasta.isEmpty() ? pastaPadrao() : pasta;
    if (!QDir().mkpath(g_pasta)) {
        qWarning() << "cannot create data folder" << g_pasta;
        g_erro = QStringLiteral("Não foi possível criar a pasta de dados da loja em %1.\n"
                                "Verifique se o disco permite gravação.")
                     .arg(QDir::toNativeSeparators(g_pasta));
        return false;
    }
    // SQLite keeps the index of its write-ahead log in memory shared by the programs of one computer: on a
    // network drive each computer would keep its own and the file would be damaged.
    if (const QString sistema = sistemaArquivos(g_pasta); emRede(sistema)) {
        g_erro =
            QStringLiteral("A pasta de dados da loja em %1 fica numa unidade de rede (%2).\n"
                           "Os dados da loja não podem ficar numa unidade de rede: cada computador guardaria à parte "
                           "o controle de acesso ao banco de dados, e os dados seriam danificados.\n"
                           "Use uma pasta num disco deste computador (indicada em TAVRA_DIR). Para trabalhar com "
                           "os mesmos dados em vários computadores é preciso um servidor de banco de dados, que "
                           "esta versão do programa ainda não usa.")
                .arg(QDir::toNativeSeparators(g_pasta), sistema);
        return false;
    }
    if (const QString recusa = recusaDoBanco(g_pasta); !recusa.isEmpty()) {
        qWarning().noquote() << "the store is not opened:" << recusa.section(QLatin1Char('\n'), 0, 0);
        g_erro = recusa;
        return false;
    }
    sqlite::Falha falha = abreConexao(Conexao, arquivoBanco());
    // The folder is tried (a file made there and removed) once the store is open, and only by a copy that writes:
    // one that opened it for reading only writes nothing in the data folder. Its answer is the one told when the
    // store could not be opened or set up for it.
    const bool pastaExplica = falha == sqlite::Falha::Nenhuma || falha == sqlite::Falha::Outra ||
                              falha == sqlite::Falha::SomenteLeitura || falha == sqlite::Falha::DiscoCheio;
    if (!g_somenteLeitura && pastaExplica) {
        if (const sqlite::Falha daPasta = verificaPasta(g_pasta); daPasta != sqlite::Falha::Nenhuma)
            falha = daPasta;
    }
    // Damage met while the store was being set up (the schema's check of its tables, the statistics that read
    // whole indexes) is told as such, whatever the step made of it.
    if (danificado())
        falha = sqlite::Falha::NaoEBanco;
    if (falha == sqlite::Falha::Nenhuma) {
        // The whole file is checked at every start, in the background: damage where no screen has read yet is
        // found before the program writes anything of its own accord.
        if (verificacaoLoja().aoAbrir)
            verificacaoLoja().inicia(arquivoBanco());
        // A copy that only reads makes no mark: it never writes, and writes nothing in the data folder.
        if (!g_somenteLeitura) {
            MarcaGravacao::unica().abre(g_pasta, arquivoBanco());
            const QByteArray registro = registroDoLog(arquivoBanco());
            if (ArquivosDaLoja::leProprio(caminho(RegistroDoLog), 4096) != registro &&
                !ArquivosDaLoja::gravaProprio(caminho(RegistroDoLog), registro))
                qWarning() << "the record of the store's log could not be written";
        }
        travasIntactas();
        return true;
    }
    // A file that is no store, or a damaged one, is closed without a write.
    if (falha == sqlite::Falha::NaoEBanco)
        sqlite::recusaEscritas(true);
    g_erro = textoFalha(falha, g_pasta);
    fecha();
    return false;
}

QString Banco::sistemaArquivos(const QString& pasta)
{
    return g_leitorSistema ? g_leitorSistema(pasta) : sqlite::sistemaArquivos(pasta);
}

void Banco::defineLeitorSistemaArquivos(LeitorSistemaArquivos leitor)
{
    g_leitorSistema = std::move(leitor);
}

std::optional<Banco::SomaDinheiro> Banco::somaDinheiro(const Consulta& resumo, const Consulta& outros)
{
    QSqlQuery q = sql(resumo.texto, resumo.valores);
    if (!q.isActive() || !q.next())
        return std::nullopt;
    SomaDinheiro s{q.value(0).toLongLong(), Money::fromDb(q.value(1))};
    if (q.value(2).toLongLong() == 0)
        return s;
    q = sql(outros.texto, outros.valores);
    if (!q.isActive())
        return std::nullopt;
    while (q.next())
        s.total += Money::fromDb(q.value(0));
    return s;
}

void Banco::defineAvisoDemora(std::function<void()> aviso)
{
    g_avisoDemora = std::move(aviso);
}

bool Banco::danificado()
{
    return sqlite::escritasRecusadas();
}

void Banco::marcaDanificado()
{
    registraFalha(sqlite::Falha::NaoEBanco);
}

void Banco::defineAvisoDano(std::function<void()> aviso)
{
    g_avisoDano = std::move(aviso);
}

QString Banco::motivoDano()
{
    return danificado() ? textoFalha(sqlite::Falha::NaoEBanco, pasta()) : QString();
}

bool Banco::emRede(const QString& sistema)
{
    return sqlite::emRede(sistema);
}

QString Banco::erroAbertura()
{
    return g_erro;
}

void Banco::aguardaVerificacao()
{
    verificacaoLoja().aguarda();
}

bool Banco::verificado()
{
    return verificacaoLoja().verificada() && !danificado();
}

void Banco::defineVerificacaoAoAbrir(bool verifica)
{
    verificacaoLoja().aoAbrir = verifica;
}

void Banco::fecha()
{
    // Lost since the last save (a window that opened one of the store's files): nothing is written at close.
    travasIntactas();
    MarcaGravacao::unica().fecha();
    verificacaoLoja().termina();
    const bool verificada = verificacaoLoja().esqueceVerificada() && !danificado();
    if (QSqlDatabase::contains(Conexao)) {
        {
            QSqlDatabase db = QSqlDatabase::database(Conexao, false);
            sqlite::otimizaAoFechar(db, verificada);
            db.close();
        }
        QSqlDatabase::removeDatabase(Conexao);
        // A copy that only reads writes nothing in the data folder, not even this.
        if (!g_somenteLeitura)
            g_restosAfastados = sqlite::afastaLogPerdido();
    }
    // SQLite has let go of the store: the watch's descriptors can close now.
    sqlite::soltaTravas();
}

const QString Banco::PrefixoRestos = QStringLiteral("Restos");

namespace {

QString textoRestosAfastados(const QStringList& afastados)
{
    return QStringLiteral("O registro das últimas gravações dela (%1) foi posto à parte na pasta %2, para não ser "
                          "aplicado ao banco que está agora na pasta de dados. Guarde-o junto com o tavra.db antigo: "
                          "um técnico pode recuperar dele essas gravações.")
        .arg(afastados.mid(1).join(QStringLiteral(", ")), QDir::toNativeSeparators(afastados.first()));
}

} // namespace

QString Banco::avisoRestosAfastados()
{
    if (g_restosAfastados.size() < 2 || g_restosAvisados)
        return QString();
    return QStringLiteral("Esta cópia do programa perdeu os dados da loja enquanto estava aberta: o tavra.db foi "
                          "movido, apagado ou trocado por outro.\n") +
           textoRestosAfastados(g_restosAfastados);
}

bool Banco::outroTerminalGravando()
{
    return MarcaGravacao::unica().outroGravando();
}

const QString Banco::TextoTravasPerdidas =
    QStringLiteral("Os dados desta janela não podem ser gravados com segurança: feche e abra o programa.");
const QString Banco::AvisoTravasPerdidas =
    QStringLiteral("Esta cópia do programa perdeu o controle de acesso aos dados da loja: o que ela mostra pode não "
                   "estar atualizado, e ela não grava nem copia mais nada.\nFeche e abra o programa.");

const QString Banco::AvisoSomenteLeitura =
    QStringLiteral("Esta cópia do programa não conseguiu o controle de acesso aos dados da loja e os abriu só para "
                   "consulta: ela não grava nem copia nada.\nFeche as outras cópias do programa que não estão em uso "
                   "(ou os programas que usam os dados da loja) e abra o programa novamente.");

bool Banco::somenteLeitura()
{
    return g_somenteLeitura;
}

QString Banco::avisoTravasPerdidas()
{
    if (g_somenteLeitura)
        return AvisoSomenteLeitura;
    // A store moved or replaced under the copy: its log was put aside as the loss was found, and the clerk is told
    // where now, not only at close.
    if (aberto())
        g_restosAfastados = sqlite::afastaLogPerdido();
    if (g_restosAfastados.size() < 2)
        return AvisoTravasPerdidas;
    g_restosAvisados = true;
    return AvisoTravasPerdidas + QLatin1Char('\n') + textoRestosAfastados(g_restosAfastados);
}

void Banco::defineAvisoTravasPerdidas(std::function<void()> aviso)
{
    sqlite::defineAvisoPerda(std::move(aviso));
}

bool Banco::travasIntactas()
{
    if (sqlite::travasPerdidas()) {
        // Lost some other way first, and the store moved or replaced since: the log goes aside as soon as that is
        // seen (the watch asks every second), not at close.
        sqlite::afastaLogPerdido();
        return false;
    }
    // The kernel alone is asked, nothing of SQLite's: this may run from anywhere, the painting of a busy wait
    // included. Once lost nothing commits, so no automatic checkpoint follows either.
    if (!aberto() || sqlite::travasIntactas())
        return true;
    sqlite::perdeTravas();
    return false;
}

bool Banco::aberto()
{
    return QSqlDatabase::contains(Conexao) && QSqlDatabase::database(Conexao, false).isOpen();
}

QString Banco::pasta()
{
    return g_pasta.isEmpty() ? pastaPadrao() : g_pasta;
}

QString Banco::caminho(const QString& nomeArquivo)
{
    return QDir(pasta()).filePath(nomeArquivo);
}

QString Banco::arquivoBanco()
{
    return caminho(QStringLiteral("tavra.db"));
}

QSqlDatabase Banco::db()
{
    return QSqlDatabase::database(Conexao, false);
}

QSqlQuery Banco::sql(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    return prepara(texto, valores, &ok);
}

bool Banco::exec(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    prepara(texto, valores, &ok);
    return ok;
}

QVariant Banco::valor(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    QSqlQuery q = prepara(texto, valores, &ok);
    if (ok && q.next())
        return q.value(0);
    return {};
}

std::optional<QStringList> Banco::textos(const QString& texto, const QVariantList& valores)
{
    QSqlQuery q = sql(texto, valores);
    if (!q.isActive())
        return std::nullopt;
    QStringList r;
    while (q.next())
        r.append(Banco::texto(q.value(0)));
    return r;
}

QString Banco::identificador(const QString& nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace {

QString condicao(const Banco::Colunas& onde, QVariantList* valores)
{
    QStringList partes;
    for (const auto& [coluna, valor] : onde) {
        partes << Banco::identificador(coluna) + QStringLiteral(" = ?");
        valores->append(valor);
    }
    return partes.join(QLatin1String(" AND "));
}

// Runs an UPDATE or DELETE over the rows whose columns equal those of `onde` (none named: every row);
// the number of rows it changed, or no value on failure.
std::optional<int> alteraLinhas(QString texto, QVariantList valores, const Banco::Colunas& onde)
{
    if (!onde.isEmpty())
        texto += QStringLiteral(" WHERE ") + condicao(onde, &valores);
    bool ok = false;
    QSqlQuery q = prepara(texto, valores, &ok);
    if (!ok)
        return std::nullopt;
    return q.numRowsAffected();
}

} // namespace

QString Banco::nomeTabela(const QString& tabela)
{
    if (tabela.isEmpty())
        return {};
    const QSqlDatabase base = db();
    const QStringList todas = base.tables(QSql::Tables) + base.tables(QSql::Views);
    for (const QString& t : todas)
        if (t.compare(tabela, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

QVariant Banco::paraGravar(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toDb();
    return v;
}

bool Banco::insere(const QString& tabela, const Colunas& valores)
{
    QStringList nomes;
    QStringList marcas;
    QVariantList v;
    for (const auto& [coluna, valor] : valores) {
        nomes << identificador(coluna);
        marcas << QStringLiteral("?");
        v << valor;
    }
    return exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(identificador(tabela), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                v);
}

std::optional<int> Banco::atualiza(const QString& tabela, const Colunas& valores, const Colunas& onde)
{
    QStringList sets;
    QVariantList v;
    for (const auto& [coluna, valor] : valores) {
        sets << identificador(coluna) + QStringLiteral(" = ?");
        v << valor;
    }
    return alteraLinhas(QStringLiteral("UPDATE %1 SET %2").arg(identificador(tabela), sets.join(QLatin1Char(','))), v,
                        onde);
}

std::optional<int> Banco::apaga(const QString& tabela, const Colunas& onde)
{
    return alteraLinhas(QStringLiteral("DELETE FROM %1").arg(identificador(tabela)), {}, onde);
}

Banco::Gravacao Banco::grava(const QString& tabela, const Colunas& chave, const Colunas& valores)
{
    if (!valores.isEmpty()) {
        const std::optional<int> n = atualiza(tabela, valores, chave);
        if (!n)
            return Gravacao::Falhou;
        if (*n > 0)
            return Gravacao::Atualizada;
    } else {
        QVariantList v;
        const std::optional<bool> ha =
            existe(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(identificador(tabela), condicao(chave, &v)), v);
        if (!ha)
            return Gravacao::Falhou;
        if (*ha)
            return Gravacao::Atualizada;
    }
    return insere(tabela, chave + valores) ? Gravacao::Inserida : Gravacao::Falhou;
}

std::optional<bool> Banco::existe(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    QSqlQuery q = prepara(texto, valores, &ok);
    if (!ok)
        return std::nullopt;
    return q.next();
}

namespace {

// Adds the rows of the statement to the fingerprint; the number of rows, or no value when they cannot be read.
// Adds one row to a fingerprint: null and empty text differ, and so do the column and row boundaries.
void somaLinha(QCryptographicHash& h, const QSqlRecord& linha)
{
    for (int i = 0; i < linha.count(); ++i) {
        const QVariant v = linha.value(i);
        h.addData(v.isNull() ? QByteArrayView("\x01N") : QByteArrayView("\x01V"));
        h.addData(v.toString().toUtf8());
    }
    h.addData(QByteArrayView("\x02"));
}

std::optional<int> somaLinhas(QCryptographicHash& h, const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    QSqlQuery q = prepara(texto, valores, &ok);
    if (!ok)
        return std::nullopt;
    int linhas = 0;
    while (q.next()) {
        somaLinha(h, q.record());
        ++linhas;
    }
    if (q.lastError().isValid())
        return std::nullopt;
    return linhas;
}

// The fingerprint of a record's rows, and how many of its own (the first statement's) are stored.
std::optional<QPair<QByteArray, int>> leRegistro(const Banco::Leitura& leitura)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    int proprias = 0;
    for (qsizetype i = 0; i < leitura.size(); ++i) {
        // The statements' boundaries count: a contact cannot pass for a row of the record.
        if (i > 0)
            h.addData(QByteArrayView("\x03"));
        const std::optional<int> n = somaLinhas(h, leitura.at(i).texto, leitura.at(i).valores);
        if (!n)
            return std::nullopt;
        if (i == 0)
            proprias = *n;
    }
    return QPair<QByteArray, int>(h.result(), proprias);
}

} // namespace

std::optional<QByteArray> Banco::assinatura(const QString& texto, const QVariantList& valores)
{
    return assinatura(Leitura{{texto, valores}});
}

QByteArray Banco::assinaturaDaLinha(const QSqlRecord& linha)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    somaLinha(h, linha);
    return h.result();
}

std::optional<QByteArray> Banco::assinatura(const Leitura& leitura)
{
    const auto r = leRegistro(leitura);
    if (!r)
        return std::nullopt;
    return r->first;
}

Banco::Leitura Banco::registro(const QString& tabela, const QString& coluna, const QVariant& chave)
{
    return {{QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid")
                 .arg(identificador(tabela), identificador(coluna)),
             {chave}}};
}

std::optional<QByteArray> Banco::assinaturaDe(const QString& tabela, const QString& coluna, const QVariant& chave)
{
    return assinatura(registro(tabela, coluna, chave));
}

Resultado Banco::intacto(const Leitura& leitura, const std::optional<QByteArray>& carregada)
{
    const auto agora = leRegistro(leitura);
    if (!agora)
        return Resultado::Falhou;
    if (!carregada)
        return agora->second == 0 ? Resultado::Feito : Resultado::AlteradoEmOutraTela;
    if (agora->first == *carregada)
        return Resultado::Feito;
    return agora->second == 0 ? Resultado::ExcluidoEmOutraTela : Resultado::AlteradoEmOutraTela;
}

Resultado Banco::seIntacto(const Leitura& leitura, const std::optional<QByteArray>& carregada,
                           const std::function<bool()>& escreve)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    const Resultado r = intacto(leitura, carregada);
    if (r != Resultado::Feito)
        return r;
    if (!escreve() || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feito;
}

QString Banco::texto(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

std::optional<QString> Banco::proximoCodigo(const QString& tabela, const QString& coluna, int largura)
{
    // Only keys made of digits, and no wider than the key, count: a longer one typed by hand can never
    // equal a proposed key, and must not push the numbering past the width. The keys are read from the
    // highest text down, which the key's index gives without a sort: the first key of full width made of
    // digits is the highest of that width, and every shorter key that could be larger as a number sorts
    // above it, so the reading stops there. A table of hundreds of thousands of rows costs a few keys.
    largura = qBound(1, largura, 18);
    bool ok = false;
    QSqlQuery q = prepara(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1 DESC")
                              .arg(identificador(coluna), identificador(tabela)),
                          {}, &ok);
    if (!ok)
        return std::nullopt;
    qint64 maior = 0;
    while (q.next()) {
        const QString chave = q.value(0).toString();
        if (chave.size() > largura)
            continue;
        bool digitos = true;
        for (const QChar ch : chave)
            digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digitos)
            continue;
        maior = qMax(maior, chave.toLongLong());
        if (chave.size() == largura)
            break;
    }
    if (q.lastError().isValid())
        return std::nullopt;
    const QString r = QStringLiteral("%1").arg(maior + 1, largura, 10, QLatin1Char('0'));
    if (r.size() > largura)
        return std::nullopt;
    return r;
}

QString Banco::padraoPrefixo(const QString& digitado)
{
    QString p = dobra(digitado);
    p.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    p.replace(QLatin1Char('%'), QLatin1String("\\%"));
    p.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return p + QLatin1Char('%');
}

namespace {

// The accented capitals of Portuguese and their small letters, folded alike in C++ and in SQL.
constexpr char16_t Acentuadas[][2] = {{u'À', u'à'}, {u'Á', u'á'}, {u'Â', u'â'}, {u'Ã', u'ã'}, {u'Ç', u'ç'},
                                      {u'É', u'é'}, {u'Ê', u'ê'}, {u'Í', u'í'}, {u'Ó', u'ó'}, {u'Ô', u'ô'},
                                      {u'Õ', u'õ'}, {u'Ú', u'ú'}, {u'Ü', u'ü'}};

} // namespace

QString Banco::dobra(const QString& s)
{
    // Letters A-Z and the accented capitals of Portuguese to small letters; nothing else. This is what
    // dobraSql() does inside the database with SQLite's own functions, so the two always agree.
    QString r = s;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z') {
            c = QChar(char16_t(u + 0x20));
            continue;
        }
        for (const auto& [maiuscula, minuscula] : Acentuadas) {
            if (u == maiuscula)
                c = QChar(minuscula);
        }
    }
    return r;
}

QString Banco::dobraSql(const QString& expressao)
{
    QString e = expressao;
    for (const auto& [maiuscula, minuscula] : Acentuadas)
        e = QStringLiteral("replace(%1, '%2', '%3')").arg(e, QChar(maiuscula), QChar(minuscula));
    return QStringLiteral("lower(%1)").arg(e);
}

namespace {

const QCollator& colador()
{
    static thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

} // namespace

QCollatorSortKey Banco::chaveOrdem(const QString& s)
{
    return colador().sortKey(s);
}

int Banco::compara(const QString& a, const QString& b)
{
    if (dobra(a) == dobra(b))
        return 0;
    const int r = colador().compare(a, b);
    if (r != 0)
        return r;
    // Equal to the collator but not the same letters: keep a stable, total order.
    return dobra(a) < dobra(b) ? -1 : 1;
}

namespace {

Banco::AvisoEspera& avisoEspera()
{
    static Banco::AvisoEspera a;
    return a;
}

} // namespace

bool Banco::seguraEscrita()
{
    QSqlDatabase db = Banco::db();
    return db.isOpen() && sqlite::seguraEscrita(db);
}

bool Banco::podeEsperar(const QString& oQue)
{
    if (!seguraEscrita())
        return true;
    qCritical().noquote() << "refused while the store's write lock is held:" << oQue;
    if (avisoEspera())
        avisoEspera()(oQue);
    return false;
}

void Banco::defineAvisoEsperaNaEscrita(AvisoEspera aviso)
{
    avisoEspera() = std::move(aviso);
}

namespace {

int g_esperasProprias = 0;
// A save whose event loop was refused already: told once, not at every turn of the loop.
bool g_lacoRecusado = false;

void confereLacoDeEventos()
{
    if (g_esperasProprias > 0)
        return;
    if (!Banco::seguraEscrita()) {
        g_lacoRecusado = false;
        return;
    }
    if (!std::exchange(g_lacoRecusado, true))
        Banco::podeEsperar(QStringLiteral("laço de eventos"));
}

} // namespace

void Banco::vigiaLacoDeEventos()
{
    // The main thread's dispatcher announces every turn of every event loop on it, nested ones included.
    static QPointer<QAbstractEventDispatcher> vigiado;
    QAbstractEventDispatcher* d = QCoreApplication::instance()
                                      ? QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())
                                      : nullptr;
    if (!d || d == vigiado)
        return;
    vigiado = d;
    QObject::connect(d, &QAbstractEventDispatcher::awake, d, &confereLacoDeEventos, Qt::DirectConnection);
}

Banco::EsperaPropria::EsperaPropria()
{
    ++g_esperasProprias;
}

Banco::EsperaPropria::~EsperaPropria()
{
    --g_esperasProprias;
}

Transacao::Transacao(Escreve escreve) : m_escreve(escreve)
{
    // A cause left from an earlier failure is not this save's.
    MotivoFalha::esquece();
    QSqlDatabase db = Banco::db();
    if (!db.isOpen() || (Banco::danificado() && m_escreve == Escreve::Loja))
        return;
    if (m_escreve == Escreve::Loja && !Banco::travasIntactas()) {
        registraFalha(sqlite::Falha::TravasPerdidas);
        return;
    }
    sqlite::Falha falha = sqlite::Falha::Outra;
    m_ativa = sqlite::iniciaTransacao(db, &falha, m_escreve == Escreve::Loja);
    // A wait of this save's is this save's to tell, whatever an earlier one did.
    g_lacoRecusado = false;
    if (!m_ativa)
        registraFalha(falha);
    else if (m_escreve == Escreve::Loja)
        MarcaGravacao::unica().marca(true);
}

Transacao::~Transacao()
{
    if (m_ativa)
        desfaz();
}

bool Transacao::confirma()
{
    if (!m_ativa)
        return false;
    QSqlDatabase db = Banco::db();
    m_ativa = false;
    struct Solta
    {
        ~Solta() { MarcaGravacao::unica().marca(false); }
    } solta;
    // Damage met half-way: what the save wrote before it is not kept.
    if (Banco::danificado() && m_escreve == Escreve::Loja) {
        db.rollback();
        return false;
    }
    // Run as a statement, so that SQLite's own code for the failure (a full disk) reaches the clerk.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    qWarning() << "commit failed" << q.lastError().text();
    registraFalha(sqlite::classifica(q.lastError()));
    db.rollback();
    return false;
}

bool Transacao::escreve()
{
    if (!m_ativa)
        return false;
    sqlite::Falha falha = sqlite::Falha::Outra;
    QSqlDatabase db = Banco::db();
    if (!Banco::danificado() && sqlite::escrevePendentes(db, &falha))
        return true;
    if (!Banco::danificado())
        registraFalha(falha);
    desfaz();
    return false;
}

void Transacao::desfaz()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    Banco::db().rollback();
    MarcaGravacao::unica().marca(false);
}

} // namespace tavra
