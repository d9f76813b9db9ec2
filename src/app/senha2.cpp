/*
 * Builds the password window. It keeps the column of the module asked for in a hidden field; on OK
 * it looks that column up in Senhas, checks the typed password against the stored one and opens
 * the module's screen. A wrong password leaves the window open with the field cleared, while
 * CANCELA and Esc close it.
 */
#include "app/senha2.h"

#include "app/abretelaprotegida.h"
#include "app/imagens.h"
#include "app/senhas.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavra::shell {

SENHA2::SENHA2(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Senha"));
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Image2"), TipoControle::Imagem, {}, 240, 240, 615, 615},
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("SENHA DE ACESSO"), 1080, 240, 2400, 255, {}, Opcao::Negrito},
        {QStringLiteral("Text1"), TipoControle::Texto, {}, 1080, 540, 2400, 315},
        {QStringLiteral("Command1"), TipoControle::Botao, QStringLiteral("&OK "), 1080, 1020, 1140, 375},
        {QStringLiteral("Command2"), TipoControle::Botao, QStringLiteral("&CANCELA"), 2340, 1020, 1140, 375},
        // Where the request stands: kept on the window, outside what the user sees.
        {QStringLiteral("NN"), TipoControle::Texto, {}, 4200, 240, 600, 315, {}, Opcao::ForaDoTab},
    });
    // clang-format on
    tamanhoTwips(this, 3720, 1620);
    // The hidden field is the window's only state: pedeColuna writes it and confirma reads it
    // back.
    m_nn = controle(this, QStringLiteral("NN"));
    mostraImagem(controle<QLabel>(this, QStringLiteral("Image2")), icone(Icone::Senha).pixmap(40, 40));
    controle<QLineEdit>(this, QStringLiteral("Text1"))->setEchoMode(QLineEdit::Password);
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &SENHA2::confirma);
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this, &QWidget::close);
    instalaTeclado(this);
    Ampulheta::desliga();
    CentralizaForm(this);
}

void SENHA2::pedeColuna(const QString& coluna)
{
    defineTexto(m_nn, coluna);
}

void SENHA2::confirma()
{
    // A column that Senhas does not list does nothing: no message is shown and the window stays
    // open. A window never given a column behaves the same, since its field is empty.
    const std::optional<Senhas::Modulo> modulo = Senhas::modulo(textoDe(m_nn));
    if (!modulo)
        return;
    const std::optional<QVariant> guardado = Senhas::le(modulo->coluna);
    if (!guardado)
        return;
    auto* campo = controle<QLineEdit>(this, QStringLiteral("Text1"));
    // The typed text is turned to upper case, so "abc" and "ABC" both match a password stored from
    // "ABC". An empty stored value lets through only an empty field.
    if (!Senhas::confere(Banco::texto(*guardado), campo->text().toUpper())) {
        Mensagem::aviso(QStringLiteral("Acesso não autorizado."));
        campo->clear();
        campo->setFocus();
        return;
    }
    // The module's screen opens first, and only then does this window close.
    abreTelaLiberada(modulo->tela, modulo->ampulheta);
    close();
}

void SENHA2::keyPressEvent(QKeyEvent* e)
{
    // Only a bare Esc closes the window; Shift+Esc and every other key go on to QWidget.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace tavra::shell
