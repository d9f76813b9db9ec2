#include "app/auto.h"

#include "app/imagens.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/teclado.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavra::shell {

AUTO::AUTO(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Backup Automático"));
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("Data:"), 240, 780, 1000, 255},
        {QStringLiteral("Text1"), TipoControle::Texto, {}, 1320, 720, 1500, 315, {}, Opcao::SomenteLeitura},
        {QStringLiteral("Label2"), TipoControle::Rotulo, QStringLiteral("Arquivos:"), 240, 1200, 1000, 255},
        {QStringLiteral("QTDE"), TipoControle::Rotulo, {}, 1320, 1200, 1500, 255, {}, Opcao::Negrito},
        {QStringLiteral("Command1"), TipoControle::Botao, QStringLiteral("> Realiza backup"), 3120, 720, 2100, 495},
        {QStringLiteral("Command4"), TipoControle::Botao, {}, 120, 120, 495, 435},
    });
    // clang-format on
    tamanhoTwips(this, 5460, 1680);
    auto* realiza = controle<QPushButton>(this, QStringLiteral("Command1"));
    realiza->setToolTip(QStringLiteral("Clique aqui para iniciar o backup."));
    auto* fecha = controle<QPushButton>(this, QStringLiteral("Command4"));
    botaoImagem(fecha, icone(Icone::Volta), QStringLiteral("Volta"));
    connect(realiza, &QPushButton::clicked, this, &AUTO::realizaBackup);
    connect(fecha, &QPushButton::clicked, this, &QWidget::close);
    instalaTeclado(this);
    CentralizaForm(this);
    defineTexto(controle(this, QStringLiteral("Text1")), dataTela(Relogio::hoje()));
}

void AUTO::realizaBackup()
{
    if (m_copiando)
        return;
    auto* qtde = controle<QLabel>(this, QStringLiteral("QTDE"));
    qtde->clear();
    Backup backup(Banco::pasta(), Relogio::hoje());
    if (m_copia)
        backup.defineCopia(m_copia);
    // A big store's database takes a while: between the steps of its copy the windows are painted again,
    // while keys and clicks wait, so the program never looks frozen and nothing is started meanwhile.
    backup.defineEntrePassos([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    bool ok = false;
    m_copiando = true;
    {
        Ampulheta espera;
        ok = backup.executa([qtde](int n) {
            qtde->setText(QString::number(n));
            qtde->repaint();
        });
    }
    m_copiando = false;
    // The program was ended meanwhile (the main menu closed): nothing more to say.
    if (!isVisible())
        return;
    if (!ok) {
        QString texto = QStringLiteral("O backup não foi realizado: %1\nO backup anterior, se havia um, foi mantido.")
                            .arg(backup.erro());
        // A copy of a damaged store would only keep the damage: the store is to be replaced by a backup.
        if (backup.lojaDanificada())
            texto += QLatin1Char('\n') + Banco::motivoDano();
        Mensagem::erro(texto);
        return;
    }
    Mensagem::aviso(
        QStringLiteral("O backup foi realizado com sucesso.\n"
                       "Foi criado uma sub-pasta com a data de hoje e salvo os bancos de dados, dentro desta pasta.\n"
                       "Está é uma opção de backup, porém é importante que se faça uma cópia da pasta toda em um CD,\n"
                       "para que não seja perdida nenhuma informação em caso de problemas com o computador."));
    close();
}

void AUTO::closeEvent(QCloseEvent* e)
{
    if (m_copiando) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace tavra::shell
