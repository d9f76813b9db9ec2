#include "motivoimpressao.h"

#include "falhaimpressao.h"

#include "common/motivofalha.h"

#include <QCoreApplication>
#include <QDir>
#include <atomic>

namespace tavra::MotivoImpressao {

QString texto(Causa causa, const QString& nome, const QString& detalhe)
{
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
    case Causa::LpInterrompido:
        return QStringLiteral("O programa de impressão do sistema (lp) foi interrompido antes de entregar a impressão "
                              "à impressora \"%1\": nada foi impresso.\nTente novamente ou %2")
            .arg(nome.isEmpty() ? QStringLiteral("padrão") : nome, outra);
    case Causa::ModeloInexistente:
        return QStringLiteral("O modelo de relatório \"%1\" não foi encontrado na pasta de modelos.\nRestaure-o "
                              "a partir do backup.")
            .arg(nome);
    case Causa::ModeloDanificado:
        return QStringLiteral("O modelo de relatório %1 está danificado (%2).\nRestaure-o a partir do backup.")
            .arg(QDir::toNativeSeparators(nome), detalhe);
    }
    return {};
}

namespace {

std::atomic<bool> g_talvezImpresso{false};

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

void naThreadPrincipal(std::function<void()> f)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

} // namespace

void Desfecho::provaNaoSaiu()
{
    std::function<void()> f;
    {
        std::lock_guard<std::mutex> trava(m_m);
        if (m_provado)
            return;
        m_provado = true;
        f = std::move(m_aoProvar);
    }
    if (f)
        naThreadPrincipal(std::move(f));
}

void guardaDesfecho(std::shared_ptr<Desfecho> desfecho)
{
    std::lock_guard<std::mutex> trava(travaDesfecho());
    ultimoDesfecho() = std::move(desfecho);
}

void quandoNaoSaiu(std::function<void()> naoSaiu)
{
    std::shared_ptr<Desfecho> d;
    {
        std::lock_guard<std::mutex> trava(travaDesfecho());
        d = ultimoDesfecho();
    }
    if (!d || !naoSaiu)
        return;
    std::lock_guard<std::mutex> trava(d->m_m);
    if (d->m_provado)
        naThreadPrincipal(std::move(naoSaiu));
    else
        d->m_aoProvar = std::move(naoSaiu);
}

bool falha(Causa causa, const QString& nome, const QString& registro, const QString& detalhe)
{
    g_talvezImpresso = causa == Causa::TalvezImpresso;
    if (causa != Causa::TalvezImpresso)
        guardaDesfecho(nullptr);
    MotivoFalha::anota(texto(causa, nome, detalhe));
    return falhaImpressao(registro);
}

bool talvezImpresso()
{
    return g_talvezImpresso;
}

void esquece()
{
    g_talvezImpresso = false;
    std::lock_guard<std::mutex> trava(travaDesfecho());
    ultimoDesfecho().reset();
}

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
