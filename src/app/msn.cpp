#include "app/msn.h"

#include "app/imagens.h"
#include "app/programa.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPushButton>
#include <QUrl>

namespace tavra::shell {

namespace {

// The browser from its module: beside the program, else where the build left it.
QWidget* criaNavegador(QWidget* pai)
{
    using Cria = QWidget* (*)(QWidget*);
    static const Cria cria = [] {
        const QStringList caminhos{
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libtavra_navegador.so")),
            QStringLiteral(TAVRA_NAVEGADOR_CONSTRUIDO)};
        for (const QString& caminho : caminhos) {
            QLibrary modulo(caminho);
            if (modulo.load())
                if (auto f = reinterpret_cast<Cria>(modulo.resolve("tavraCriaNavegador")))
                    return f;
        }
        qWarning("the support browser module could not be loaded");
        return Cria(nullptr);
    }();
    return cria ? cria(pai) : new QWidget(pai);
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

    // The browser is not a control of the form table: it is the one web view of the program.
    m_navegador = criaNavegador(this);
    m_navegador->setObjectName(QStringLiteral("WebBrowser1"));
    m_navegador->setGeometry(twips(240), twips(840), twips(5295), twips(5055));
    m_navegador->setVisible(false);

    CentralizaForm(this);
}

void msn::conecta()
{
    m_navegador->setVisible(true);
    m_navegador->setProperty("url", QUrl::fromUserInput(textoDe(controle(this, QStringLiteral("Text2")))));
    Mensagem::aviso(QStringLiteral("Aguarde alguns segundos para conectar."));
}

} // namespace tavra::shell
