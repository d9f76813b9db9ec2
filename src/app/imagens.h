#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QMainWindow;

namespace tavra::shell {

// The pictures of the shell's windows, drawn by the program itself: banners, module tiles and the
// icons of the picture buttons.
QPixmap imagemFaixa(const QColor& cor);
QPixmap imagemModulo(const QColor& cor, const QString& letra);

// A picture button: an icon and a tool tip instead of a caption.
void botaoImagem(QAbstractButton* botao, const QIcon& icone, const QString& dica);
enum class Icone { Grava, Volta, Avanca, Ajuda, Conecta, Sair, Cadastros, Vendas, Financeiro, Operacional, Senha };
QIcon icone(Icone i);

// The save and close pair of a data screen: the picture buttons "Command16" and "Command7" and the
// menu-bar entries that do the same (captions and names as each screen has them).
void ligaGravaVolta(QMainWindow* tela, const QString& legendaGrava, const QString& nomeGrava, const QString& nomeVolta,
                    const std::function<void()>& grava);

// A picture shown in a picture control.
void mostraImagem(QLabel* imagem, const QPixmap& pixmap);

} // namespace tavra::shell
