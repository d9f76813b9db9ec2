/*
 * Support window with a connect button, a framed area and a hidden text holding the support
 * address. Connecting starts a separate browser program found beside this executable, giving it a
 * screen rectangle next to this window and the address, and reads its standard output for the line
 * "aberta" to tell a browser that opened and later ended from one that failed first. A failure
 * reported while the wait message is up is held and told after it closes. A running browser is
 * killed before a new one starts and when the window is destroyed.
 */
#include "app/msn.h"

#include "app/imagens.h"
#include "app/programa.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/processo.h"
#include "common/teclado.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <utility>

namespace tavra::shell {

namespace {

// The browser program, installed beside this one.
QString programaNavegador()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavra-navegador"));
}

} // namespace

msn::msn(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Suporte On-Line"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);
    setAutoFillBackground(true);

    // An empty or blank first site line falls back to the default support address.
    QString endereco = primeiraLinhaSite().trimmed();
    if (endereco.isEmpty())
        endereco = EnderecoSuportePadrao;
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Command1"), TipoControle::Botao, QStringLiteral("Conectar"), 120, 120, 2895, 435},
        {QStringLiteral("Shape1"), TipoControle::Caixa, {}, 120, 720, 5535, 5295},
        {QStringLiteral("Text2"), TipoControle::Texto, endereco, 720, 5040, 4695, 375, {}, Opcao::Oculto},
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("Você precisa estar conectado a internet para usar este serviço."),
         240, 6240, 5500, 255, {}, Opcao::Negrito},
                  // clang-format on
                  {QStringLiteral("Label2"),
                   TipoControle::Rotulo,
                   QStringLiteral("Atendimento das 09:00 às 12:00 e das 14:00 às 17:00 horas."),
                   240,
                   6600,
                   5500,
                   255,
                   {},
                   Opcao::Negrito},
              });
    tamanhoTwips(this, 5880, 7350);
    auto* conectar = controle<QPushButton>(this, QStringLiteral("Command1"));
    botaoImagem(conectar, icone(Icone::Conecta), QStringLiteral("Conectar ao suporte"));
    connect(conectar, &QPushButton::clicked, this, &msn::conecta);
    instalaTeclado(this);

    // The browser is not a control of the form table: the area shown while the browser program is open.
    m_navegador = new QWidget(this);
    m_navegador->setObjectName(QStringLiteral("WebBrowser1"));
    m_navegador->setGeometry(twips(240), twips(840), twips(5295), twips(5055));
    // Hidden until the first connect; the page itself appears in the browser program's own window.
    m_navegador->setVisible(false);

    CentralizaForm(this);
}

msn::~msn()
{
    paraNavegador();
}

void msn::conecta()
{
    const QString programa = programaNavegador();
    // Checked before starting, so a missing program gets a message naming the folder where it was
    // looked for.
    if (!QFileInfo(programa).isExecutable()) {
        qWarning().noquote() << "suporte: a página de suporte não abriu: não há navegador em" << programa;
        Mensagem::aviso(TextoSemNavegador.arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath())));
        return;
    }
    m_navegador->setVisible(true);
    // The browser runs as a program of its own, in a window of its own; connecting again loads the page
    // anew.
    paraNavegador();
    // Reset for each new process, so only its own "aberta" line counts.
    m_aberto = false;
    m_processo = new QProcess(this);
    m_processo->setObjectName(QStringLiteral("programaNavegador"));
    // What the browser complains of goes to the program's own log.
    m_processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVRA_NAVEGADOR_PAI"), QString::number(QCoreApplication::applicationPid()));
    m_processo->setProcessEnvironment(ambiente);
    QProcess* processo = m_processo;
    connect(processo, &QProcess::readyReadStandardOutput, this, [this, processo] {
        while (processo->canReadLine())
            if (processo->readLine().trimmed() == "aberta")
                m_aberto = true;
    });
    connect(processo, &QProcess::finished, this, [this, processo](int codigo, QProcess::ExitStatus estado) {
        // A process replaced by a later connect reports nothing; only the current one is judged.
        if (processo != m_processo)
            return;
        const QString como =
            estado == QProcess::CrashExit ? QStringLiteral("caiu") : QStringLiteral("saiu com o código %1").arg(codigo);
        // After "aberta" an exit is only logged; before it, the user is told the page did not
        // open.
        if (m_aberto)
            qWarning().noquote() << "suporte: o navegador" << como;
        else
            naoAbriu(QStringLiteral("o navegador %1 antes de abrir a janela").arg(como));
    });
    const QRect lugar = lugarDoNavegador();
    // fromUserInput turns text without a scheme, such as a bare host name, into a full URL.
    const QString endereco = QUrl::fromUserInput(textoDe(controle(this, QStringLiteral("Text2")))).toString();
    const QStringList argumentos{
        QStringLiteral("--lugar"),
        QStringLiteral("%1,%2,%3,%4").arg(lugar.x()).arg(lugar.y()).arg(lugar.width()).arg(lugar.height()), endereco};
    if (!Processo::inicia(*m_processo, programa, argumentos) || !m_processo->waitForStarted(10000)) {
        const QString motivo = m_processo->errorString();
        // Disconnected first, so the finished handler does not report this same failure a second
        // time.
        m_processo->disconnect(this);
        naoAbriu(QStringLiteral("%1: %2").arg(m_processo->program(), motivo));
        return;
    }
    // While the wait message is shown, naoAbriu only keeps the reason and closes the message; the
    // kept reason is told here once the message is gone.
    m_aguardando = true;
    Mensagem::aviso(TextoAguarde);
    m_aguardando = false;
    if (!m_falhaAoAguardar.isEmpty())
        naoAbriu(std::exchange(m_falhaAoAguardar, QString()));
}

QRect msn::lugarDoNavegador()
{
    constexpr int Largura = 640;
    constexpr int Altura = 560;
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, Largura, Altura);
    QRect suporte = frameGeometry();
    // The window manager's frame around the browser, taken to be as wide as the one around this window.
    const QMargins moldura(geometry().left() - suporte.left(), geometry().top() - suporte.top(),
                           suporte.right() - geometry().right(), suporte.bottom() - geometry().bottom());
    // At most 640 wide, and at least half the area's width unless 640 is smaller: a 1366-wide area
    // with an 800-wide window gives max(566, 683) = 683, cut to 640.
    const int largura = qMin(Largura, qMax(area.width() - suporte.width(), area.width() / 2));
    const int altura = qMin(Altura, area.height());
    int x;
    // The right side is tried first, then the left; right() is the last pixel, so the browser
    // starts one past it.
    if (area.right() - suporte.right() >= largura) {
        x = suporte.right() + 1;
    } else if (suporte.left() - area.left() >= largura) {
        x = suporte.left() - largura;
    } else {
        // Neither side has room: this window moves left as far as the browser needs on its right.
        suporte.moveLeft(qMax(area.left(), area.right() + 1 - largura - suporte.width()));
        move(suporte.topLeft());
        x = suporte.right() + 1;
    }
    // Level with this window's top, but moved up when needed so its bottom stays inside the area.
    const int y = qBound(area.top(), suporte.top(), area.bottom() + 1 - altura);
    // Shrunk by this window's frame widths, so that with a frame of the same size the browser's
    // outer edges fall on the computed rectangle.
    return QRect(x, y, largura, altura) - moldura;
}

void msn::naoAbriu(const QString& motivo)
{
    // The word to wait goes first: the failure is never told on top of it.
    if (m_aguardando) {
        m_falhaAoAguardar = motivo;
        Mensagem::fecha(TextoAguarde);
        return;
    }
    qWarning().noquote() << "suporte: a página de suporte não abriu:" << motivo;
    Mensagem::aviso(TextoNaoAbriu);
}

QProcess* msn::navegador() const
{
    return m_processo;
}

void msn::paraNavegador()
{
    if (!m_processo)
        return;
    // Stopped by this window: not a browser that failed.
    m_processo->disconnect(this);
    m_processo->kill();
    // Waits up to three seconds for the killed process to end before the QProcess is deleted.
    m_processo->waitForFinished(3000);
    delete m_processo;
    m_processo = nullptr;
}

} // namespace tavra::shell
