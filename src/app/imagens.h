#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QLabel;

namespace tavra::shell {

// The pictures of the shell's windows, drawn by the program itself: banners, module tiles and the
// icons of the picture buttons.
QPixmap imagemFaixa(const QColor& cor);
QPixmap imagemModulo(const QColor& cor, const QString& letra);

// A picture button: an icon and a tool tip instead of a caption.
void botaoImagem(QAbstractButton* botao, const QIcon& icone, const QString& dica);
enum class Icone { Grava, Volta, Avanca, Ajuda, Conecta, Sair, Cadastros, Vendas, Financeiro, Operacional, Senha };
QIcon icone(Icone i);

// A picture shown in a picture control.
void mostraImagem(QLabel* imagem, const QPixmap& pixmap);

} // namespace tavra::shell
