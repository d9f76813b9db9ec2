/*
 * Turns a print failure's cause into the clerk's message, and carries the late outcome of a print
 * that may have come out back to the main thread. falha decides from the cause whether the print
 * may have come out. It sets the flag that talvezImpresso reads, forgets the stored Desfecho for
 * any other cause, and notes the text through MotivoFalha before logging through falhaImpressao. A
 * Desfecho stored by guardaDesfecho is concluded on a worker thread by conclui. It is then
 * delivered through a queued call to entrega, which runs the callback that quandoAcabar gave, or
 * shows a notice when none was given. AntesDaLiberacao installs the single process-wide hook that
 * liberando runs before a job is released.
 */
#include "motivoimpressao.h"

#include "falhaimpressao.h"

#include "common/mensagem.h"
#include "common/motivofalha.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>

namespace tavra::MotivoImpressao {

// Every cause has its own text. For example, TrabalhoCancelado with nome "Balcao" and detalhe "out
// of paper" reads 'A impressora "Balcao" cancelou a impressão (out of paper): …', and with an
// empty detalhe nothing is inserted there.
QString texto(Causa causa, const QString& nome, const QString& detalhe)
{
    // This is the shared closing suggestion, always substituted as the last placeholder of the
    // messages that offer another printer.
    const QString outra = QStringLiteral("escolha outra impressora.");
    switch (causa) {
    case Causa::FilaParada:
        return QStringLiteral("A impressora \"%1\" está parada.\nReinicie a impressora (e a fila dela no sistema) "
                              "ou %2")
            .arg(nome, outra);
    case Causa::FilaRecusa:
        return QStringLiteral("A impressora \"%1\" não está aceitando trabalhos.\nLibere a fila da impressora no "
                              "sistema ou %2")
            .arg(nome, outra);
    case Causa::SoTexto:
        return QStringLiteral("A impressora \"%1\" só imprime texto (impressora matricial) e não imprime "
                              "páginas.\nEscolha outra impressora.")
            .arg(nome);
    case Causa::FilaInexistente:
        return QStringLiteral("A impressora \"%1\" não existe mais no sistema. Escolha outra impressora.").arg(nome);
    case Causa::SemImpressora:
        return QStringLiteral("Não há impressora padrão no sistema.\nEscolha uma impressora ao imprimir ou defina "
                              "uma impressora padrão.");
    case Causa::SemResposta:
        // An empty nome means no queue was chosen, so the message names the default printer as
        // "padrão" instead of showing empty quotes.
        return QStringLiteral("A impressora \"%1\" não respondeu.\nVerifique se o sistema de impressão está ativo "
                              "e tente novamente, ou %2")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome, outra);
    case Causa::TrabalhoRecusado:
        return QStringLiteral("A impressora \"%1\" recusou a impressão.\nVerifique a impressora ou %2")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome, outra);
    case Causa::SemLp:
        return QStringLiteral("O programa de impressão do sistema (lp) não está instalado neste computador.\n"
                              "Instale o sistema de impressão (CUPS) ou imprima para arquivo (PDF).");
    case Causa::TalvezImpresso:
        return QStringLiteral("A impressora \"%1\" não confirmou a impressão a tempo, e o sistema de impressão "
                              "ainda pode imprimi-la.\nConfira se o papel saiu antes de imprimir de novo.")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome);
    case Causa::TrabalhoCancelado:
        return QStringLiteral("A impressora \"%1\" cancelou a impressão%2: nada foi impresso.\nVerifique a impressora "
                              "(papel, tampa, cabo) ou %3")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome,
                 detalhe.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detalhe), outra);
    case Causa::TrabalhoRetido:
        return QStringLiteral("A impressão ficou retida na fila da impressora \"%1\" e foi cancelada: nada foi "
                              "impresso.\nLibere a fila da impressora no sistema ou %2")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome, outra);
    case Causa::FalhouImprimindo:
        return QStringLiteral("A impressora \"%1\" falhou durante a impressão%2: parte dela, ou toda, pode ter "
                              "saído.\nConfira o papel e verifique a impressora (papel, tampa, cabo) antes de imprimir "
                              "de novo.")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome,
                 detalhe.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detalhe));
    case Causa::TrabalhoEsquecido:
        return QStringLiteral("O sistema de impressão não tem mais a impressão enviada à impressora \"%1\" e não "
                              "informou se ela saiu.\nConfira se o papel saiu antes de imprimir de novo.")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome);
    case Causa::TrabalhoPerdido:
        return QStringLiteral("O sistema de impressão perdeu a impressão enviada à impressora \"%1\" antes de "
                              "imprimi-la: nada foi impresso.\nTente novamente ou %2")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome, outra);
    case Causa::MarcaNaoGravada:
        return QStringLiteral("A impressão não foi liberada para a impressora \"%1\" porque a loja não pôde gravar "
                              "que ela ia sair (outro terminal ou programa está gravando na loja): nada foi "
                              "impresso.\nTente novamente em instantes.")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome);
    case Causa::ServidorFora:
        return QStringLiteral("O sistema de impressão deste computador não responde.\nVerifique se ele está "
                              "ativo (CUPS) e tente novamente, ou imprima para arquivo (PDF).");
    case Causa::LpInterrompido:
        return QStringLiteral("O programa de impressão do sistema (lp) foi interrompido antes de entregar a impressão "
                              "à impressora \"%1\": nada foi impresso.\nTente novamente ou %2")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome, outra);
    case Causa::ModeloInexistente:
        return QStringLiteral("O modelo de relatório \"%1\" não foi encontrado na pasta de modelos.\nRestaure-o "
                              "a partir do backup.")
            .arg(nome);
    case Causa::ModeloDanificado:
        // For this cause, nome is the template's file path, so it is shown with the platform's
        // separators.
        return QStringLiteral("O modelo de relatório %1 está danificado (%2).\nRestaure-o a partir do backup.")
            .arg(QDir::toNativeSeparators(nome), detalhe);
    }
    // This is reached only for a value outside the enum, and it yields an empty text.
    return {};
}

namespace {

// falha writes this flag on whichever thread fails, and talvezImpresso reads it, hence the atomic.
std::atomic<bool> g_talvezImpresso{false};

// This mutex guards only the single stored Desfecho pointer; a Desfecho's own fields are guarded
// by its m_m.
std::mutex& travaDesfecho()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Desfecho>& ultimoDesfecho()
{
    static std::shared_ptr<Desfecho> d;
    return d;
}

// The call is queued onto the application object's thread. Without a QCoreApplication, f is
// dropped and never runs.
void naThreadPrincipal(std::function<void()> f)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

} // namespace

// The first call wins, so a later provaNaoSaiu after conclui changes nothing. shared_from_this
// requires that a shared_ptr owns this Desfecho, and it keeps the object alive until the queued
// entrega runs.
void Desfecho::conclui(Fim fim, const QString& motivo)
{
    {
        std::lock_guard<std::mutex> trava(m_m);
        if (m_concluido)
            return;
        m_concluido = true;
        m_fim = fim;
        m_motivo = motivo;
    }
    // On the main thread, after the window that printed has said what to do with it.
    naThreadPrincipal([este = shared_from_this()] { este->entrega(); });
}

// entrega may be queued twice, once by conclui and once by quandoAcabar; m_entregue lets only the
// first run act. The callback is moved out under the lock and called after the lock is released.
void Desfecho::entrega()
{
    std::function<void(Fim, const QString&)> f;
    Fim fim;
    QString motivo;
    {
        std::lock_guard<std::mutex> trava(m_m);
        if (!m_concluido || m_entregue)
            return;
        m_entregue = true;
        f = std::move(m_aoConcluir);
        fim = m_fim;
        motivo = m_motivo;
    }
    if (f) {
        f(fim, motivo);
        return;
    }
    // Nobody followed it: the clerk, told it may have come out, hears how it ended.
    if (fim == Fim::Impresso)
        Mensagem::aviso(QStringLiteral("A impressão \"%1\" saiu na impressora.").arg(m_nome));
    else if (fim == Fim::NaoSaiu)
        Mensagem::aviso(QStringLiteral("A impressão \"%1\" não saiu: nada foi impresso.").arg(m_nome) +
                        (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
}

// Only one outcome is kept, and each call replaces it; nullptr forgets it.
void guardaDesfecho(std::shared_ptr<Desfecho> desfecho)
{
    std::lock_guard<std::mutex> trava(travaDesfecho());
    ultimoDesfecho() = std::move(desfecho);
}

// The pointer is copied under the global lock and then used under the Desfecho's own lock, so the
// two locks are never held together. A second callback replaces the first. When the outcome is
// already concluded but not yet delivered, entrega is queued here. When it is not concluded yet,
// conclui queues entrega later. When it was already delivered without a callback, the new callback
// never runs.
void quandoAcabar(std::function<void(Fim, const QString&)> fim)
{
    std::shared_ptr<Desfecho> d;
    {
        std::lock_guard<std::mutex> trava(travaDesfecho());
        d = ultimoDesfecho();
    }
    if (!d || !fim)
        return;
    bool pronto = false;
    {
        std::lock_guard<std::mutex> trava(d->m_m);
        d->m_aoConcluir = std::move(fim);
        pronto = d->m_concluido && !d->m_entregue;
    }
    if (pronto)
        naThreadPrincipal([d] { d->entrega(); });
}

namespace {

// There is one hook at a time, held on the heap and owned by the AntesDaLiberacao that set it; its
// destructor deletes it and clears the pointer.
std::function<bool()>*& antesDaLiberacao()
{
    static std::function<bool()>* f = nullptr;
    return f;
}

} // namespace

AntesDaLiberacao::AntesDaLiberacao(std::function<bool()> antes)
{
    antesDaLiberacao() = new std::function<bool()>(std::move(antes));
}

AntesDaLiberacao::~AntesDaLiberacao()
{
    delete antesDaLiberacao();
    antesDaLiberacao() = nullptr;
}

// The result is true when no hook is installed or the hook is empty; otherwise it is the hook's
// answer.
bool liberando()
{
    return !antesDaLiberacao() || !*antesDaLiberacao() || (*antesDaLiberacao())();
}

bool falha(Causa causa, const QString& nome, const QString& registro, const QString& detalhe)
{
    // Only these three causes mean the server had the job. For example, FilaParada sets the flag
    // false and forgets the stored outcome, while TalvezImpresso keeps the outcome the caller
    // stored just before.
    g_talvezImpresso =
        causa == Causa::TalvezImpresso || causa == Causa::FalhouImprimindo || causa == Causa::TrabalhoEsquecido;
    if (!g_talvezImpresso)
        guardaDesfecho(nullptr);
    if (g_talvezImpresso)
        MotivoFalha::anotaNoLugar(texto(causa, nome, detalhe));
    else
        MotivoFalha::anota(texto(causa, nome, detalhe));
    // The caller returns falhaImpressao's result directly.
    return falhaImpressao(registro);
}

bool talvezImpresso()
{
    return g_talvezImpresso;
}

void esquece()
{
    // The flag and the stored outcome are cleared together, so a new print hears nothing of an
    // earlier one.
    g_talvezImpresso = false;
    std::lock_guard<std::mutex> trava(travaDesfecho());
    ultimoDesfecho().reset();
}

// The checks run in order and the first match wins, ignoring case. For example, 'lp: Destination
// "X" is not accepting jobs' gives FilaRecusa, and "scheduler is not running" gives SemResposta,
// not ServidorFora.
Causa causaDoSistema(const QString& erro)
{
    if (erro.contains(QLatin1String("No default destination"), Qt::CaseInsensitive))
        return Causa::SemImpressora;
    if (erro.contains(QLatin1String("scheduler is not running"), Qt::CaseInsensitive))
        return Causa::SemResposta;
    if (erro.contains(QLatin1String("not accepting"), Qt::CaseInsensitive))
        return Causa::FilaRecusa;
    if (erro.contains(QLatin1String("does not exist"), Qt::CaseInsensitive) ||
        erro.contains(QLatin1String("Invalid destination"), Qt::CaseInsensitive) ||
        erro.contains(QLatin1String("Unknown destination"), Qt::CaseInsensitive))
        return Causa::FilaInexistente;
    return Causa::TrabalhoRecusado;
}

} // namespace tavra::MotivoImpressao
