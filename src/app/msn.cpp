#include "app/msn.h"

#include "app/imagens.h"
#include "app/programa.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace tavra::shell {

namespace {

// The browser program: beside this one, else where the build left it.
QString programaNavegador()
{
    const QString aoLado = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavra-navegador"));
    return QFileInfo(aoLado).isExecutable() ? aoLado : QStringLiteral(TAVRA_NAVEGADOR_CONSTRUIDO);
}

} // namespace

msn::msn(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Suporte On-Line"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(p);
    setAutoFillBackground(true);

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
    m_navegador->setVisible(false);

    CentralizaForm(this);
}

msn::~msn()
{
    paraNavegador();
}

void msn::conecta()
{
    m_navegador->setVisible(true);
    // The browser runs as a program of its own, in a window of its own; connecting again loads the page
    // anew.
    paraNavegador();
    m_processo = new QProcess(this);
    m_processo->setObjectName(QStringLiteral("programaNavegador"));
    m_processo->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_processo->setStandardOutputFile(QProcess::nullDevice());
    const QString endereco = QUrl::fromUserInput(textoDe(controle(this, QStringLiteral("Text2")))).toString();
    m_processo->start(programaNavegador(), {endereco});
    Mensagem::aviso(QStringLiteral("Aguarde alguns segundos para conectar."));
}

QProcess* msn::navegador() const
{
    return m_processo;
}

void msn::paraNavegador()
{
    if (!m_processo)
        return;
    m_processo->kill();
    m_processo->waitForFinished(3000);
    delete m_processo;
    m_processo = nullptr;
}

} // namespace tavra::shell
