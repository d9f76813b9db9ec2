#include "trabalhoimpressao.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSysInfo>
#include <QtDebug>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cups/cups.h>
#include <list>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace tavra::TrabalhoImpressao {

namespace {

// The machine's own id (the system's machine-id), which two machines given one name do not share.
QString idMaquina()
{
    static const QString id = QString::fromLatin1(QSysInfo::machineUniqueId().left(12));
    return id;
}

// This boot of the machine: a process number counts only within it.
QString idBoot()
{
    static const QString id = [] {
        QFile f(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed().left(8)) : QString();
    }();
    return id;
}

// When process pid started, in the system's ticks since the boot (empty: no such process).
QString inicioDoProcesso(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray linha = f.readAll();
    // The fields after the program's name, which may hold spaces, in parentheses: the start is the 22nd field.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    return campos.size() > 19 ? QString::fromLatin1(campos.at(19)) : QString();
}

bool processoVivo(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

struct Marca
{
    QString maquina; // the machine's name
    QString id;      // the machine's id; empty in an older copy's mark
    qint64 pid = 0;
    QString inicio; // empty in an older copy's mark
};

Marca le(const QString& copia)
{
    Marca m;
    const QStringList partes = copia.split(QLatin1Char(':'));
    if (partes.size() >= 4) {
        m.maquina = partes.mid(0, partes.size() - 3).join(QLatin1Char(':'));
        m.id = partes.at(partes.size() - 3);
        m.pid = partes.at(partes.size() - 2).toLongLong();
        m.inicio = partes.last();
    } else {
        m.maquina = copia.section(QLatin1Char(':'), 0, -2);
        m.pid = copia.section(QLatin1Char(':'), -1).toLongLong();
    }
    return m;
}

http_t* conecta()
{
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
}

ipp_t* pedido(ipp_op_t operacao)
{
    ipp_t* p = ippNewRequest(operacao);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return p;
}

bool temValor(ipp_attribute_t* a, const char* valor)
{
    for (int i = 0; a && i < ippGetCount(a); ++i)
        if (const char* v = ippGetString(a, i, nullptr); v && qstrcmp(v, valor) == 0)
            return true;
    return false;
}

QString texto(ipp_attribute_t* a)
{
    const char* v = a ? ippGetString(a, 0, nullptr) : nullptr;
    return v ? QString::fromUtf8(v).trimmed() : QString();
}

int inteiro(ipp_attribute_t* a)
{
    return a && (ippGetValueTag(a) == IPP_TAG_INTEGER || ippGetValueTag(a) == IPP_TAG_ENUM) ? ippGetInteger(a, 0) : 0;
}

const char* const AtributosTrabalho[] = {
    "job-id",   "job-state",        "job-state-reasons",  "job-printer-state-reasons", "job-printer-state-message",
    "job-name", "time-at-creation", "time-at-processing", "job-printer-up-time",       "time-at-completed",
    OpcaoCopia};
constexpr int NumAtributos = int(sizeof(AtributosTrabalho) / sizeof(AtributosTrabalho[0]));

// A job's attributes, from a to the end of its group, where a is left.
Estado estadoDe(ipp_t* resposta, ipp_attribute_t*& a, int* id = nullptr)
{
    Estado e;
    e.respondeu = e.conhecido = true;
    for (; a; a = ippNextAttribute(resposta)) {
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
            break;
        const QByteArray nome = ippGetName(a);
        if (nome == "job-id" && id)
            *id = inteiro(a);
        else if (nome == "job-state")
            e.estado = inteiro(a);
        else if (nome == "job-state-reasons")
            e.filaParada = e.filaParada || temValor(a, "printer-stopped");
        else if (nome == "job-printer-state-reasons")
            e.filaParada = e.filaParada || temValor(a, "paused");
        else if (nome == "job-printer-state-message")
            e.mensagem = texto(a);
        else if (nome == "job-name")
            e.titulo = texto(a);
        else if (nome == "time-at-creation")
            e.criado = inteiro(a);
        else if (nome == "time-at-processing")
            e.processado = inteiro(a);
        else if (nome == "time-at-completed")
            e.concluidoEm = inteiro(a);
        else if (nome == "job-printer-up-time")
            e.agoraServidor = inteiro(a);
        else if (nome == OpcaoCopia)
            e.copia = texto(a);
    }
    // The server keeps when the printer was handed the job, also once it put the job back to wait on a stopped queue:
    // from then on paper may have moved, however soon the printer failed. Its page count proves nothing either way
    // (most printers never tell one).
    e.comecou = e.processado > 0 || e.estado == IPP_JSTATE_PROCESSING || e.estado == IPP_JSTATE_STOPPED;
    return e;
}

// The events of the subscription from sequencia on, of job id: its last state told (0: none) and whether it was
// seen processing. false when the server did not answer or no longer has the subscription.
bool eventos(http_t* http, int assinatura, int id, int& sequencia, int& estado, bool& comecou)
{
    ipp_t* p = pedido(IPP_OP_GET_NOTIFICATIONS);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(p, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", assinatura);
    ippAddInteger(p, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-sequence-numbers", sequencia);
    ipp_t* resposta = cupsDoRequest(http, p, "/");
    if (!resposta || ippGetStatusCode(resposta) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        ippDelete(resposta);
        return false;
    }
    int trabalho = 0;
    int estadoDoEvento = 0;
    const auto fecha = [&] {
        if (trabalho == id && estadoDoEvento) {
            estado = estadoDoEvento;
            comecou = comecou || estadoDoEvento == IPP_JSTATE_PROCESSING;
        }
        trabalho = estadoDoEvento = 0;
    };
    for (ipp_attribute_t* a = ippFirstAttribute(resposta); a; a = ippNextAttribute(resposta)) {
        if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_EVENT_NOTIFICATION) {
            fecha();
            continue;
        }
        const QByteArray nome = ippGetName(a);
        if (nome == "notify-sequence-number")
            sequencia = qMax(sequencia, inteiro(a) + 1);
        else if (nome == "notify-job-id")
            trabalho = inteiro(a);
        else if (nome == "job-state")
            estadoDoEvento = inteiro(a);
    }
    fecha();
    ippDelete(resposta);
    return true;
}

// A held job left by a copy of the program on another machine is taken as left behind after this long.
constexpr qint64 RetidoAbandonadoS = 600;

bool retira(int id)
{
    http_t* http = conecta();
    if (!http)
        return false;
    ipp_t* p = pedido(IPP_OP_CANCEL_JOB);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ipp_t* resposta = cupsDoRequest(http, p, "/jobs/");
    const ipp_status_t status = resposta ? ippGetStatusCode(resposta) : cupsLastError();
    ippDelete(resposta);
    httpClose(http);
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE || status == IPP_STATUS_ERROR_NOT_FOUND ||
           status == IPP_STATUS_ERROR_NOT_POSSIBLE;
}

} // namespace

QString copiaAtual()
{
    static const QString copia = QSysInfo::machineHostName() + QLatin1Char(':') + idMaquina() + QLatin1Char(':') +
                                 QString::number(::getpid()) + QLatin1Char(':') + idBoot() + QLatin1Char('.') +
                                 inicioDoProcesso(::getpid());
    return copia;
}

bool copiaDestaMaquina(const QString& copia)
{
    const Marca m = le(copia);
    // A disk cloned into another machine keeps the machine's id under the new machine's name: both must be ours.
    if (m.maquina != QSysInfo::machineHostName())
        return false;
    return m.id.isEmpty() || idMaquina().isEmpty() || m.id == idMaquina();
}

bool copiaViva(const QString& copia)
{
    if (copia == copiaAtual())
        return true;
    if (!copiaDestaMaquina(copia))
        return false;
    const Marca m = le(copia);
    if (m.inicio.isEmpty())
        return m.pid != ::getpid() && processoVivo(m.pid);
    const QString agora = inicioDoProcesso(m.pid);
    return !agora.isEmpty() && m.inicio == idBoot() + QLatin1Char('.') + agora;
}

bool Estado::concluido() const
{
    return estado == IPP_JSTATE_COMPLETED || estado == IPP_JSTATE_CANCELED || estado == IPP_JSTATE_ABORTED;
}

Estado consulta(int id)
{
    Estado e;
    if (id <= 0)
        return e;
    http_t* http = conecta();
    if (!http)
        return e;
    ipp_t* p = pedido(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddStrings(p, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", NumAtributos, nullptr,
                  AtributosTrabalho);
    ipp_t* resposta = cupsDoRequest(http, p, "/jobs/");
    const ipp_status_t status = resposta ? ippGetStatusCode(resposta) : cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        e.respondeu = true;
    } else if (resposta && status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        ipp_attribute_t* a = ippFirstAttribute(resposta);
        while (a && ippGetGroupTag(a) != IPP_TAG_JOB)
            a = ippNextAttribute(resposta);
        e = estadoDe(resposta, a);
    }
    ippDelete(resposta);
    httpClose(http);
    return e;
}

bool nosso(const Estado& e, const QString& titulo)
{
    return e.conhecido && e.copia == copiaAtual() && (titulo.isEmpty() || e.titulo == titulo);
}

int assina()
{
    http_t* http = conecta();
    if (!http)
        return 0;
    ipp_t* p = pedido(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(p, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    static const char* const eventos[] = {"job-state-changed", "job-completed"};
    ippAddStrings(p, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", 2, nullptr, eventos);
    // A copy killed while it followed the job leaves a subscription the server lets go of by itself.
    ippAddInteger(p, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", 3600);
    ipp_t* resposta = cupsDoRequest(http, p, "/");
    int id = 0;
    if (resposta && ippGetStatusCode(resposta) <= IPP_STATUS_OK_EVENTS_COMPLETE)
        id = inteiro(ippFindAttribute(resposta, "notify-subscription-id", IPP_TAG_INTEGER));
    ippDelete(resposta);
    httpClose(http);
    return id;
}

void cancelaAssinatura(int assinatura)
{
    if (assinatura <= 0)
        return;
    http_t* http = conecta();
    if (!http)
        return;
    ipp_t* p = pedido(IPP_OP_CANCEL_SUBSCRIPTION);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(p, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", assinatura);
    ippDelete(cupsDoRequest(http, p, "/"));
    httpClose(http);
}

Desfecho segue(int id, int assinatura, int silencioMs, const QString& copia)
{
    Desfecho d;
    QElapsedTimer silencio;
    silencio.start();
    int sequencia = 1;
    bool comEventos = assinatura > 0;
    // Whether paper may have moved is the server's word (the job's processing began), never how soon after this copy
    // first saw it printing it ended.
    const auto fim = [&](Fim f) {
        d.fim = f == Fim::Talvez && !d.comecou ? Fim::NaoSaiu : f;
        return d;
    };
    for (;;) {
        // The program is closing: the job is left to the next start, which follows it to its end.
        if (encerrando()) {
            d.fim = Fim::SemResposta;
            return d;
        }
        int estadoDosEventos = 0;
        if (comEventos) {
            if (http_t* http = conecta()) {
                comEventos = eventos(http, assinatura, id, sequencia, estadoDosEventos, d.comecou);
                httpClose(http);
            }
        }
        const Estado e = consulta(id);
        if (e.respondeu)
            silencio.restart();
        // The end, as the events told it: a server that keeps no finished jobs forgets the job at once.
        if (estadoDosEventos == IPP_JSTATE_COMPLETED || estadoDosEventos == IPP_JSTATE_CANCELED ||
            estadoDosEventos == IPP_JSTATE_ABORTED) {
            d.comecou = d.comecou || (e.conhecido && e.comecou);
            if (e.conhecido)
                d.mensagem = e.mensagem;
            return fim(estadoDosEventos == IPP_JSTATE_COMPLETED ? Fim::Impresso : Fim::Talvez);
        }
        if (e.respondeu && !e.conhecido) {
            // Its last events may have come between the two questions.
            if (comEventos)
                if (http_t* http = conecta()) {
                    eventos(http, assinatura, id, sequencia, estadoDosEventos, d.comecou);
                    httpClose(http);
                }
            if (estadoDosEventos && estadoDosEventos >= IPP_JSTATE_CANCELED)
                return fim(estadoDosEventos == IPP_JSTATE_COMPLETED ? Fim::Impresso : Fim::Talvez);
            d.fim = Fim::Esquecido;
            return d;
        }
        if (e.conhecido) {
            // The number given to another job: this one is gone.
            if (e.copia != copia) {
                d.fim = Fim::Esquecido;
                return d;
            }
            d.comecou = d.comecou || e.comecou;
            d.mensagem = e.mensagem.isEmpty() ? d.mensagem : e.mensagem;
            if (e.concluido())
                return fim(e.estado == IPP_JSTATE_COMPLETED ? Fim::Impresso : Fim::Talvez);
            if (e.estado == IPP_JSTATE_HELD || e.estado == IPP_JSTATE_STOPPED ||
                (e.estado == IPP_JSTATE_PENDING && e.filaParada)) {
                d.fim = Fim::Parado;
                return d;
            }
        }
        if (silencio.elapsed() > silencioMs) {
            d.fim = Fim::SemResposta;
            return d;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

QList<Deixado> recolheDeixados()
{
    QList<Deixado> deixados;
    QList<Deixado> todos;
    http_t* http = conecta();
    if (!http)
        return deixados;
    ipp_t* p = pedido(IPP_OP_GET_JOBS);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddStrings(p, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", NumAtributos, nullptr,
                  AtributosTrabalho);
    ipp_t* resposta = cupsDoRequest(http, p, "/");
    httpClose(http);
    if (!resposta)
        return deixados;
    ipp_attribute_t* a = ippFirstAttribute(resposta);
    while (a) {
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) {
            a = ippNextAttribute(resposta);
            continue;
        }
        Deixado t;
        t.estado = estadoDe(resposta, a, &t.id);
        t.titulo = t.estado.titulo;
        if (t.id <= 0 || t.estado.copia.isEmpty())
            continue;
        todos.append(t);
        // Released (by a copy of this machine killed before it heard the job's end, followed below) or still held
        // by a copy that runs.
        if (t.estado.estado != IPP_JSTATE_HELD || copiaViva(t.estado.copia))
            continue;
        // Held by a copy gone: withdrawn before anybody releasing held jobs prints it. A copy of another machine,
        // which cannot be asked whether it runs, is taken as gone once its job waited far longer than any print
        // waits for its release, by the server's own clock.
        if (!copiaDestaMaquina(t.estado.copia) &&
            (t.estado.agoraServidor <= 0 || t.estado.agoraServidor - t.estado.criado <= RetidoAbandonadoS))
            continue;
        if (retira(t.id))
            qInfo().noquote() << "impressão: trabalho retido deixado por" << t.estado.copia << "retirado:" << t.id;
        else
            qWarning().noquote() << "impressão: trabalho retido deixado por" << t.estado.copia
                                 << "não pôde ser retirado:" << t.id;
    }
    ippDelete(resposta);
    // For one document the newest job decides, whatever copy handed it over: a job an older copy left is not
    // followed once a later one of the same title exists (a copy still printing it again, say).
    QMap<QString, int> ultimo;
    for (const Deixado& d : std::as_const(todos))
        ultimo[d.titulo] = qMax(ultimo.value(d.titulo), d.id);
    for (const Deixado& d : std::as_const(todos))
        if (ultimo.value(d.titulo) == d.id && !copiaViva(d.estado.copia) && d.estado.estado != IPP_JSTATE_HELD &&
            copiaDestaMaquina(d.estado.copia))
            deixados.append(d);
    return deixados;
}

namespace {

// The threads of the print work, kept until they end; the ones that ended are joined as the next one starts.
struct Servico
{
    std::mutex m;
    std::condition_variable terminou;
    struct Linha
    {
        std::thread fio;
        bool acabou = false;
    };
    std::list<Linha> linhas;
    std::atomic<bool> encerrando{false};

    ~Servico() { encerra(); }

    void recolhe()
    {
        for (auto it = linhas.begin(); it != linhas.end();)
            if (it->acabou) {
                it->fio.join();
                it = linhas.erase(it);
            } else {
                ++it;
            }
    }

    void encerra()
    {
        encerrando = true;
        std::unique_lock<std::mutex> trava(m);
        // A job followed stops within a tenth of a second; a question to a server that hangs is given a few seconds.
        terminou.wait_for(trava, std::chrono::seconds(5), [this] {
            for (const Linha& l : linhas)
                if (!l.acabou)
                    return false;
            return true;
        });
        recolhe();
        for (Linha& l : linhas) {
            qWarning().noquote() << "impressão: uma consulta ao sistema de impressão não terminou até o fechamento";
            l.fio.detach();
        }
        linhas.clear();
        encerrando = false;
    }
};

Servico& servico()
{
    static Servico s;
    return s;
}

} // namespace

void emSegundoPlano(std::function<void()> trabalho)
{
    Servico& s = servico();
    std::lock_guard<std::mutex> trava(s.m);
    s.recolhe();
    s.linhas.emplace_back();
    auto linha = std::prev(s.linhas.end());
    linha->fio = std::thread([&s, linha, trabalho = std::move(trabalho)] {
        trabalho();
        std::lock_guard<std::mutex> t(s.m);
        linha->acabou = true;
        s.terminou.notify_all();
    });
}

bool encerrando()
{
    return servico().encerrando;
}

void encerra()
{
    servico().encerra();
}

} // namespace tavra::TrabalhoImpressao
