#pragma once

#include "testkit/leitura.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

class QDialog;
class QListWidget;

// More of the printed output read back: pages, spreadsheet cells, barcodes.
namespace tavra::teste {

// Answers the next printer dialog (the program's own, DialogoImpressora::Nome) as the clerk would, once it is on
// the screen.
void respondeDialogo(std::function<void(QDialog*)> resposta);
// An answer left waiting for a printer dialog that never came (the print refused before it) is dropped: it would
// answer the next test's dialog.
void esqueceRespostaDialogo();
// The queue current in a printer dialog's list (empty: none) and the names listed.
QString filaAtual(QDialog* dialogo);
QStringList filasListadas(QDialog* dialogo);
// Picks a queue in the dialog's list, as arrow keys do.
void escolheNaLista(QDialog* dialogo, const QString& fila);
// Answers the next file choice (the program's own DialogoArquivo) by typing caminho in its name field and Enter;
// the file dialog's own question (replace the file?) is answered Yes. A choice it refuses stays open and is
// cancelled; recusou then says so.
void respondeEscolhaArquivo(const QString& caminho, bool* recusou = nullptr);
// Switches a printer dialog to a file and chooses it there as the clerk does: the box, "Escolher arquivo...",
// the file typed in the program's file choice.
void escolheArquivoNoDialogo(QDialog* dialogo, const QString& caminho, bool* recusou = nullptr);

// Pages of a PDF (pdfinfo).
int paginasPdf(const QString& arquivo);
// The cells of the first sheet of an .xlsx: "A1" -> shown value (shared strings resolved).
QMap<QString, QString> celulasXlsx(const QString& arquivo);
// The barcodes zbarimg reads on the first page of a PDF rasterized at 300 dpi.
QStringList codigosNoPdf(const QString& arquivo, const QString& pastaTemporaria);
// The path of a template kept beside the tests.
QString modeloTeste(const QString& nome);

// A print system of the test's own (cupsd on a socket in a folder of its own) with one raw queue as the
// system's default, so the printer dialog proposes a queue as it does at a store. Beside it, queues in the states
// a store's printers are found in: page queues (a generic driver) stopped, refusing work, or about to be removed,
// and a raw queue refusing work.
class SistemaImpressao
{
public:
    // padrao: whether the raw queue is made the system's default; estados: whether the queues in their states
    // stand beside it.
    bool inicia(bool padrao = true, bool estados = true)
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        const QString lpadmin =
            QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty() || lpadmin.isEmpty() || !m_dir.isValid())
            return false;
        QDir d(m_dir.path());
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ssl", "ppd"}) {
            d.mkpath(QLatin1String(sub));
            QFile::setPermissions(d.filePath(QLatin1String(sub)), QFileDevice::Permissions(0x7777));
        }
        const QString socket = d.filePath(QStringLiteral("cups.sock"));
        m_conf = QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                "DirtyCleanInterval 0\n"
                                "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n")
                     .arg(socket);
        escreve(d.filePath(QStringLiteral("cupsd.conf")), m_conf);
        QString arquivos = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                          "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                          "PageLog %1/log/page_log\nFileDevice Yes\n")
                               .arg(d.path());
        // As root the scheduler runs its helpers as a user without rights, as a store's system does.
        if (geteuid() == 0)
            arquivos += QStringLiteral("User lp\nGroup lp\n");
        // The server's programs are the system's, but for a printer of the tests' own (Impressora): a backend that
        // prints, or fails as a printer that is unplugged or refuses the job, as the test says.
        arquivos += QStringLiteral("ServerBin %1/bin\n").arg(d.path());
        d.mkpath(QStringLiteral("bin/backend"));
        for (const char* sub : {"filter", "daemon", "notifier", "cgi-bin", "driver", "monitor"})
            QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(sub),
                        d.filePath(QStringLiteral("bin/") + QLatin1String(sub)));
        d.mkpath(QStringLiteral("modos"));
        pastaSaidas();
        const QString backend = d.filePath(QStringLiteral("bin/backend/tavrateste"));
        escreve(backend, QStringLiteral(
                             "#!/bin/sh\n"
                             "[ $# -eq 0 ] && { echo 'direct tavrateste \"Teste\" \"Impressora de teste\"'; exit 0; }\n"
                             "modo=\"$(cat '%1/modos/'\"$PRINTER\" 2>/dev/null)\"\n"
                             "case \"$modo\" in\n"
                             "cancela) echo 'ERROR: a impressora recusou o trabalho' >&2; exit 5 ;;\n"
                             "desliga) echo 'ERROR: a impressora está desligada' >&2; exit 4 ;;\n"
                             "falha3s) sleep 3; echo 'ERROR: a impressora parou no meio' >&2; exit 5 ;;\n"
                             "lento|imprimefalha) sleep 3 ;;\n"
                             "esac\n"
                             "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > '%1/saidas/'\"$1\" || exit 1\n"
                             "printf '%s\\n' \"$3\" >> '%1/saidas/papel'\n"
                             "[ \"$modo\" = imprimefalha ] && { echo 'ERROR: a impressora falhou depois do papel' >&2; "
                             "exit 5; }\n"
                             "case \"$modo\" in\n"
                             "saiefalha*) sleep \"${modo#saiefalha}\"; echo 'ERROR: falhou' >&2; exit 5 ;;\n"
                             "saiepara) echo 'ERROR: a impressora parou' >&2; exit 4 ;;\n"
                             "esac\n"
                             "exit 0\n")
                             .arg(d.path()));
        QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        escreve(d.filePath(QStringLiteral("cups-files.conf")), arquivos);
        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), d.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), d.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(5000))
            return false;
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QTest::qWait(50);
        const auto crua = [&](const char* nome) {
            return roda(lpadmin, {QStringLiteral("-p"), QString::fromLatin1(nome), QStringLiteral("-E"),
                                  QStringLiteral("-v"), QStringLiteral("file:///dev/null")});
        };
        if (!crua("Balcao") || (padrao && !roda(lpadmin, {QStringLiteral("-d"), QStringLiteral("Balcao")})))
            return false;
        if (!estados)
            return true;
        // The page queues have a driver of the tests' own: the system's sample drivers need its driver helper,
        // which a machine with the print server alone does not have.
        m_estados = adicionaFilaDePaginas(QStringLiteral("Parada")) &&
                    adicionaFilaDePaginas(QStringLiteral("Recusando")) &&
                    adicionaFilaDePaginas(QStringLiteral("Sumida")) && crua("MatricialRecusando") &&
                    roda(QStandardPaths::findExecutable(QStringLiteral("cupsdisable"), {QStringLiteral("/usr/sbin")}),
                         {QStringLiteral("Parada")}) &&
                    roda(QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin")}),
                         {QStringLiteral("Recusando")}) &&
                    roda(QStandardPaths::findExecutable(QStringLiteral("cupsreject"), {QStringLiteral("/usr/sbin")}),
                         {QStringLiteral("MatricialRecusando")});
        return true;
    }

    // The jobs the system holds or has done, one line each (lpstat).
    QStringList trabalhos() const
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("lpstat")),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // What the jobs asked of the server, as it keeps them (its control files, read as bytes).
    QByteArray pedidosDosTrabalhos() const
    {
        QByteArray tudo;
        QDir spool(QDir(m_dir.path()).filePath(QStringLiteral("spool")));
        for (const QString& c : spool.entryList({QStringLiteral("c*")}, QDir::Files)) {
            QFile f(spool.filePath(c));
            if (f.open(QIODevice::ReadOnly))
                tudo += f.readAll();
        }
        return tudo;
    }
    // What the job of that title asked of the server (its control file, read as bytes); empty: no such job.
    QByteArray pedidoDoTrabalho(const QByteArray& titulo) const
    {
        QDir spool(QDir(m_dir.path()).filePath(QStringLiteral("spool")));
        for (const QString& c : spool.entryList({QStringLiteral("c*")}, QDir::Files)) {
            QFile f(spool.filePath(c));
            if (f.open(QIODevice::ReadOnly))
                if (const QByteArray pedido = f.readAll(); pedido.contains(titulo))
                    return pedido;
        }
        return {};
    }
    // The pages the server got for the job of that title, as it keeps them (its first document); empty: none.
    QString documentoDoTrabalho(const QByteArray& titulo) const
    {
        QDir spool(QDir(m_dir.path()).filePath(QStringLiteral("spool")));
        for (const QString& c : spool.entryList({QStringLiteral("c*")}, QDir::Files)) {
            QFile f(spool.filePath(c));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(titulo))
                return spool.filePath(QLatin1Char('d') + c.mid(1) + QStringLiteral("-001"));
        }
        return {};
    }
    // Another queue (raw) added to the system.
    bool adicionaFila(const QString& fila)
    {
        return roda(QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}),
                    {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file:///dev/null")});
    }
    // Another queue, with a page printer's description of its own (taking PDF as it is): it takes pages. cores:
    // a colour printer; area: the part of an A4 sheet it prints (ImageableArea, points from the lower left
    // corner); saida: the file its printer writes the pages it gets to.
    bool adicionaFilaDePaginas(const QString& fila, bool cores = false,
                               const QString& area = QStringLiteral("18 18 577 824"),
                               const QString& saida = QStringLiteral("/dev/null"))
    {
        const QString ppd = QDir(m_dir.path()).filePath(fila + QStringLiteral(".ppd"));
        escreve(ppd, QStringLiteral(
                         "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                         "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"FOLHAS.PPD\"\n"
                         "*Manufacturer: \"Teste\"\n*Product: \"(Folhas)\"\n*ModelName: \"Folhas PDF\"\n"
                         "*ShortNickName: \"Folhas PDF\"\n*NickName: \"Folhas PDF\"\n*PSVersion: \"(3010.000) 0\"\n"
                         "*LanguageLevel: \"3\"\n*ColorDevice: %1\n*DefaultColorSpace: %2\n*FileSystem: False\n"
                         "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
                         "*cupsFilter: \"application/pdf 0 -\"\n"
                         "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
                         "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                         "*CloseUI: *PageSize\n*OpenUI *PageRegion: PickOne\n"
                         "*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: A4\n"
                         "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
                         "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"%3\"\n"
                         "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n")
                         .arg(cores ? QStringLiteral("True") : QStringLiteral("False"),
                              cores ? QStringLiteral("RGB") : QStringLiteral("Gray"), area));
        return roda(QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}),
                    {QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file://") + saida, QStringLiteral("-P"), ppd});
    }
    // A printer of the tests' own, with the page printer's description of adicionaFilaDePaginas: what it prints
    // is kept (papel), and it can be made to fail (falha).
    bool adicionaImpressora(const QString& fila)
    {
        return adicionaFilaDePaginas(fila) &&
               roda(QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}),
                    {QStringLiteral("-p"), fila, QStringLiteral("-v"), QStringLiteral("tavrateste:/") + fila});
    }
    // Whether the server answers, asked again for up to ten seconds (as after it was restarted).
    static bool respondendo()
    {
        for (int i = 0; i < 100; ++i) {
            QProcess p;
            p.start(QStandardPaths::findExecutable(QStringLiteral("lpstat")), {QStringLiteral("-r")});
            if (p.waitForFinished(5000) && p.readAllStandardOutput().contains("is running"))
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    // The server keeps no finished job (PreserveJobHistory No), or keeps them again: its settings read anew, as a
    // store's server set so.
    bool semHistorico(bool sem)
    {
        escreve(QDir(m_dir.path()).filePath(QStringLiteral("cupsd.conf")),
                m_conf + (sem ? QStringLiteral("PreserveJobHistory No\n") : QString()));
        ::kill(pid_t(m_cupsd.processId()), SIGHUP);
        QTest::qWait(500);
        return respondendo();
    }
    // The server stopped, its jobs wiped (spool and cache), and started again: it no longer knows any job.
    bool reiniciaSemTrabalhos()
    {
        const QString programa = m_cupsd.program();
        const QStringList argumentos = m_cupsd.arguments();
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            return false;
        QDir d(m_dir.path());
        QDir spool(d.filePath(QStringLiteral("spool")));
        for (const QString& f : spool.entryList({QStringLiteral("c*"), QStringLiteral("d*")}, QDir::Files))
            spool.remove(f);
        QFile::remove(d.filePath(QStringLiteral("cache/job.cache")));
        m_cupsd.start(programa, argumentos);
        if (!m_cupsd.waitForStarted(5000))
            return false;
        return respondendo();
    }
    // How the printer of that queue takes the jobs it gets from now on: "cancela" refuses each (the server cancels
    // it), "desliga" is found unplugged (the server stops the queue, the job waits), "falha3s" works on it 3 s and
    // fails with no paper, "lento" takes 3 s to print it, "imprimefalha" prints it after 3 s and then fails,
    // "saiefalhaN" prints it at once and fails N seconds later (the server cancels it), "saiepara" prints it and
    // stops as an unplugged printer (the server stops the queue and puts the job back to wait); empty: prints it.
    void falha(const QString& fila, const QString& modo)
    {
        escreve(QDir(m_dir.path()).filePath(QStringLiteral("modos/") + fila), modo);
    }
    // The titles of the jobs the tests' printers printed, in order.
    QStringList papel() const
    {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("saidas/papel")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A stopped queue started again, as the clerk does once the printer is plugged in.
    bool habilita(const QString& fila)
    {
        return roda(QStandardPaths::findExecutable(QStringLiteral("cupsenable"), {QStringLiteral("/usr/sbin")}),
                    {fila});
    }
    // The system left with no default printer (a default queue added and removed, as a store's default printer
    // taken out), and the raw queue made the default again.
    bool padraoSumido()
    {
        const QString lpadmin =
            QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")});
        return adicionaFila(QStringLiteral("PadraoSumido")) &&
               roda(lpadmin, {QStringLiteral("-d"), QStringLiteral("PadraoSumido")}) &&
               remove(QStringLiteral("PadraoSumido"));
    }
    bool voltaPadrao()
    {
        return roda(QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}),
                    {QStringLiteral("-d"), QStringLiteral("Balcao")});
    }
    // A folder the print system's printers may write their pages into.
    QString pastaSaidas() const
    {
        const QString pasta = QDir(m_dir.path()).filePath(QStringLiteral("saidas"));
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFileDevice::Permissions(0x7777));
        return pasta;
    }
    // Whether the queues in their states are there.
    bool estados() const { return m_estados; }
    // A queue taken out of the system, as a store's printer removed while the program runs.
    bool remove(const QString& fila)
    {
        return roda(QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}),
                    {QStringLiteral("-x"), fila});
    }

    // The server stopped (SIGSTOP) as one that hangs: it takes connections and answers nothing; and resumed.
    void para() { ::kill(pid_t(m_cupsd.processId()), SIGSTOP); }
    void continua() { ::kill(pid_t(m_cupsd.processId()), SIGCONT); }
    qint64 pid() const { return m_cupsd.processId(); }
    // The jobs of a queue not done yet, held ones included (lpstat -o), one line each.
    QStringList naoConcluidos(const QString& fila) const
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("lpstat")), {QStringLiteral("-o"), fila});
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The state of the job of that title, as the server keeps it (the job-state of its control file): 4 held,
    // 7 withdrawn (cancelled), 9 printed; -1: no such job.
    int estadoDoTrabalho(const QByteArray& titulo) const
    {
        const QByteArray pedido = pedidoDoTrabalho(titulo);
        const QByteArray nome("job-state\x00\x04", 11);
        const qsizetype onde = pedido.indexOf(nome);
        if (onde < 0 || onde + nome.size() + 4 > pedido.size())
            return -1;
        const QByteArray valor = pedido.mid(onde + nome.size(), 4);
        return (uchar(valor[0]) << 24) | (uchar(valor[1]) << 16) | (uchar(valor[2]) << 8) | uchar(valor[3]);
    }

    ~SistemaImpressao()
    {
        continua();
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(5000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(2000);
            }
        }
    }

private:
    static void escreve(const QString& arquivo, const QString& texto)
    {
        QFile f(arquivo);
        if (f.open(QIODevice::WriteOnly))
            f.write(texto.toUtf8());
    }
    static bool roda(const QString& programa, const QStringList& argumentos)
    {
        QProcess p;
        p.start(programa, argumentos);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dir{QStringLiteral("/tmp/tavra-cups-XXXXXX")};
    QString m_conf;
    QProcess m_cupsd;
    bool m_estados = false;
};

// The print system's lp, in the PATH while one lives, with the server stopping as it takes a job handed over held:
// the server has the job and the program hears nothing back until the server is resumed (SistemaImpressao::
// continua), as when a print server hangs halfway through a print.
class LpParaOServidor
{
public:
    explicit LpParaOServidor(qint64 pidServidor) : m_path(qgetenv("PATH"))
    {
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        const QString script = QDir(m_dir.path()).filePath(QStringLiteral("lp"));
        QFile f(script);
        if (lp.isEmpty() || !f.open(QIODevice::WriteOnly))
            return;
        f.write(QStringLiteral("#!/bin/sh\n"
                               "case \"$*\" in *\"-H hold\"*) ;; *) exec %1 \"$@\" ;; esac\n"
                               "saida=$(%1 \"$@\" 2>&1); codigo=$?\n"
                               "kill -STOP %2\n"
                               "while grep -q '^State:[[:space:]]*T' /proc/%2/status; do sleep 0.1; done\n"
                               "printf '%s\\n' \"$saida\"\n"
                               "exit $codigo\n")
                    .arg(lp)
                    .arg(pidServidor)
                    .toLocal8Bit());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
        m_pronto = true;
    }
    ~LpParaOServidor() { qputenv("PATH", m_path); }
    bool pronto() const { return m_pronto; }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_pronto = false;
};

// A window watched while the print system is asked: its own timer beats every 50 ms for as long as the window is
// not frozen, and the notice it paints naming the printer it waits for ("esperaImpressora") is kept as last seen.
class VigiaJanela
{
public:
    explicit VigiaJanela(QWidget* janela)
    {
        // (A window closed meanwhile is no longer read: the beats go on.)
        QObject::connect(&m_relogio, &QTimer::timeout, [this, vista = QPointer<QWidget>(janela)] {
            ++batidas;
            if (!vista)
                return;
            if (auto* a = vista->findChild<QLabel*>(QStringLiteral("esperaImpressora")); a && a->isVisible())
                aviso = a->text();
        });
        m_relogio.start(50);
    }
    void para() { m_relogio.stop(); }

    int batidas = 0;
    QString aviso;

private:
    QTimer m_relogio;
};

} // namespace tavra::teste
