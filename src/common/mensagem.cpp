#include "mensagem.h"

#include "common/motivofalha.h"
#include "common/proximaentrada.h"
#include "common/teclasespera.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>

namespace tavra {

namespace {

Mensagem::Respondedor g_respondedor;
// Whether the shop owner has been told that the store is damaged since the damage became known.
bool g_danoDito = false;

// "Operação não realizada." says why, whichever window says it: the file a print or an export could not write,
// or the data layer, knows what went wrong. A print that failed for such a cause was no fault of the printer's:
// the message says the cause instead of "Verifique a impressora.".
void juntaMotivo(Mensagem::Pedido& p)
{
    // The cause is the failure's that came just before this message: taken by it whatever it says, so that
    // it never reaches a later one.
    bool noLugar = false;
    const QString propria = MotivoFalha::toma(&noLugar);
    const bool impressao = p.texto.endsWith(Textos::VerifiqueImpressora);
    if (impressao || p.texto.endsWith(Textos::OperacaoNaoRealizada)) {
        // What may have been done is not told as not done.
        if (noLugar) {
            p.texto =
                p.texto.chopped(impressao ? Textos::VerifiqueImpressora.size() : Textos::OperacaoNaoRealizada.size()) +
                propria;
            return;
        }
        const QString motivo = propria.isEmpty() ? Banco::motivoDano() : propria;
        if (!motivo.isEmpty() && !p.texto.contains(motivo)) {
            if (impressao)
                p.texto = p.texto.chopped(Textos::VerifiqueImpressora.size()) + Textos::OperacaoNaoRealizada;
            p.texto += QLatin1Char('\n') + motivo;
        }
    }
    if (Banco::danificado() && p.texto.contains(Banco::motivoDano()))
        g_danoDito = true;
}

bool ehRecusaDaLoja(const QString& texto)
{
    for (const QString& recusa : {Textos::OperacaoNaoRealizada, Textos::AlteradoEmOutraTela,
                                  Textos::AlteradoAntesDeExcluir, Textos::ExcluidoEmOutraTela, Textos::FiguraAlterada})
        if (texto.contains(recusa))
            return true;
    return false;
}

QWidget* janelaAtiva()
{
    return TeclasEspera::janelaDoTrabalho();
}

// How wide a box must be for its title to be read whole: the window manager writes the title beside its
// own icon and buttons, and a box as narrow as a short text ("Valor inválido.") left only "…" of "Tavra".
int larguraDoTitulo(const QString& titulo)
{
    constexpr int Decoracao = 180; // the title bar's icon, buttons and margins
    constexpr int Minima = 260;
    return qMax(Minima,
                QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(titulo) + Decoracao);
}

// A message box whose buttons speak the store's language whatever translations the system has.
QMessageBox::StandardButton mostra(QWidget* pai, QMessageBox::Icon icone, const Mensagem::Pedido& p,
                                   QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    QMessageBox caixa(icone, p.titulo, p.texto, botoes, pai);
    // The box sizes itself to its layout: a row as wide as the title needs keeps it from being narrower.
    if (auto* grade = qobject_cast<QGridLayout*>(caixa.layout()))
        grade->addItem(new QSpacerItem(larguraDoTitulo(p.titulo), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                       grade->rowCount(), 0, 1, grade->columnCount());
    // clang-format off
    const QList<QPair<QMessageBox::StandardButton, QString>> nomes = {
        {QMessageBox::Ok, QStringLiteral("OK")},
        {QMessageBox::Yes, QStringLiteral("&Sim")},
        {QMessageBox::No, QStringLiteral("&Não")},
        {QMessageBox::Cancel, QStringLiteral("Cancelar")},
    };
    // clang-format on
    for (const auto& [botao, nome] : nomes)
        if (QAbstractButton* b = caixa.button(botao))
            b->setText(nome);
    caixa.setDefaultButton(padrao);
    // Any answer (a button, Enter, Esc, its letters) gives the keyboard back to the window beneath as the box goes, and
    // what is typed behind it waits for the outcome of the work that goes on (TeclasEspera, for every box alike).
    const auto resposta = static_cast<QMessageBox::StandardButton>(caixa.exec());
    TeclasEspera::depoisDeCaixa(pai);
    return resposta;
}

} // namespace

void Mensagem::instalaRespondedor(Respondedor r)
{
    g_respondedor = std::move(r);
}

void Mensagem::removeRespondedor()
{
    g_respondedor = nullptr;
}

Mensagem::Retorno Mensagem::pede(const Pedido& pedido)
{
    Pedido p = pedido;
    if (p.titulo.isEmpty())
        p.titulo = QString::fromLatin1(TituloPadrao);
    juntaMotivo(p);
    // A box waits on the clerk, who may walk away: never while this copy holds the store's write lock, which
    // would stop every other terminal meanwhile. Refused, the answer is the one that changes nothing.
    if (!Banco::podeEsperar(QStringLiteral("mensagem \"%1\"").arg(p.texto))) {
        Retorno recusa;
        if (p.tipo == Tipo::SimNao || p.tipo == Tipo::NaoSim)
            recusa.resposta = Resposta::Nao;
        else if (p.tipo == Tipo::SimNaoCancela || p.tipo == Tipo::Entrada)
            recusa.resposta = Resposta::Cancela;
        return recusa;
    }
    // Keys typed behind the key that led to this box act on nothing until the box is on screen; then they are
    // named in it (here, when the answerer answers with no box on screen).
    const QString naoUsado = TeclasEspera::antesDeCaixa(static_cast<bool>(g_respondedor));
    if (!naoUsado.isEmpty())
        p.texto += QLatin1Char('\n') + naoUsado;
    // The window the clerk works in, before the box takes the keyboard.
    QPointer<QWidget> janela = janelaAtiva();
    Retorno r = g_respondedor ? g_respondedor(p) : mostraCaixa(p);
    // A save refused by the store (held by another terminal, a disk that failed, rows changed meanwhile): the
    // clerk is back in the field the save was started from, its text selected, to save again or type over it.
    if (ehRecusaDaLoja(p.texto))
        ProximaEntrada::recusada(janela);
    return r;
}

Mensagem::Retorno Mensagem::mostraCaixa(const Pedido& p)
{
    Retorno r;
    QWidget* pai = janelaAtiva();
    switch (p.tipo) {
    case Tipo::Aviso:
        mostra(pai, QMessageBox::NoIcon, p, QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Tipo::Informacao:
        mostra(pai, QMessageBox::Information, p, QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Tipo::Erro:
        mostra(pai, QMessageBox::Critical, p, QMessageBox::Ok, QMessageBox::Ok);
        break;
    case Tipo::SimNao: {
        // Esc never takes the side that loses: where Não loses, a "Cancelar" is Esc's.
        const bool cancela = p.esc == Esc::Cancela;
        const auto b =
            mostra(pai, QMessageBox::Question, p,
                   QMessageBox::Yes | QMessageBox::No | (cancela ? QMessageBox::Cancel : QMessageBox::NoButton),
                   QMessageBox::Yes);
        r.resposta = b == QMessageBox::Yes ? Resposta::Sim : b == QMessageBox::No ? Resposta::Nao : Resposta::Cancela;
        break;
    }
    case Tipo::NaoSim: {
        const auto b = mostra(pai, QMessageBox::Question, p, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        r.resposta = b == QMessageBox::Yes ? Resposta::Sim : Resposta::Nao;
        break;
    }
    case Tipo::SimNaoCancela: {
        const auto b = mostra(pai, QMessageBox::Question, p, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                              QMessageBox::Yes);
        r.resposta = b == QMessageBox::Yes ? Resposta::Sim : b == QMessageBox::No ? Resposta::Nao : Resposta::Cancela;
        break;
    }
    case Tipo::Entrada: {
        QInputDialog caixa(pai);
        caixa.setWindowTitle(p.titulo);
        caixa.setMinimumWidth(larguraDoTitulo(p.titulo));
        caixa.setLabelText(p.texto);
        caixa.setTextValue(p.valorInicial);
        caixa.setOkButtonText(QStringLiteral("OK"));
        caixa.setCancelButtonText(QStringLiteral("Cancelar"));
        const bool ok = caixa.exec() == QDialog::Accepted;
        TeclasEspera::depoisDeCaixa(pai);
        r.texto = ok ? caixa.textValue() : QString();
        r.resposta = ok ? Resposta::Ok : Resposta::Cancela;
        break;
    }
    }
    return r;
}

void Mensagem::avisaDanoNaLoja()
{
    Banco::defineAvisoDano([] {
        g_danoDito = false;
        // Told once the statement that met the damage is over, unless the message of the operation that
        // failed has told it meanwhile.
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            if (!g_danoDito && Banco::danificado())
                erro(Banco::motivoDano());
        });
    });
}

void Mensagem::aviso(const QString& texto, const QString& titulo)
{
    pede({Tipo::Aviso, texto, titulo, {}});
}

void Mensagem::informacao(const QString& texto, const QString& titulo)
{
    pede({Tipo::Informacao, texto, titulo, {}});
}

void Mensagem::erro(const QString& texto, const QString& titulo)
{
    pede({Tipo::Erro, texto, titulo, {}});
}

void Mensagem::recusa(Resultado r, Textos::Ato ato, const Textos::Proprias& proprias, Falha falha)
{
    if (const auto motivo = Textos::motivoRecusa(r, ato, proprias))
        aviso(*motivo);
    else if (falha == Falha::ComoErro)
        erro(Textos::OperacaoNaoRealizada);
    else
        aviso(Textos::OperacaoNaoRealizada);
}

void Mensagem::fecha(const QString& texto)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible() && caixa->text() == texto)
            caixa->done(QMessageBox::Ok);
}

bool Mensagem::pergunta(const QString& texto, const QString& titulo)
{
    return pede({Tipo::SimNao, texto, titulo, {}}).resposta == Resposta::Sim;
}

bool Mensagem::perguntaNao(const QString& texto, const QString& titulo)
{
    return pede({Tipo::NaoSim, texto, titulo, {}}).resposta == Resposta::Sim;
}

Mensagem::Resposta Mensagem::perguntaComCancela(const QString& texto, const QString& titulo)
{
    return pede({Tipo::SimNaoCancela, texto, titulo, {}}).resposta;
}

Mensagem::Resposta Mensagem::perguntaSemPerda(const QString& texto, const QString& titulo)
{
    return pede({Tipo::SimNao, texto, titulo, {}, Esc::Cancela}).resposta;
}

std::optional<QString> Mensagem::entrada(const QString& texto, const QString& titulo, const QString& valorInicial)
{
    const Retorno r = pede({Tipo::Entrada, texto, titulo, valorInicial});
    if (r.resposta == Resposta::Cancela)
        return std::nullopt;
    return r.texto;
}

} // namespace tavra
