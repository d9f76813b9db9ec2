#pragma once

#include <QIcon>
#include <QString>

class QPushButton;
class QWidget;

namespace tavra::produtos {

// The pictures of the picture buttons of this subsystem's screens.
enum class Icone { Grava, Novo, Exclui, Relatorios, Volta, Primeiro, Anterior, Proximo, Ultimo, Lista, Busca, Foto };
QIcon icone(Icone qual);

// A large white picture button of a screen's button row.
void botaoFigura(QPushButton* botao, Icone qual);

// The look every register window of the store shares: its name, title and the light grey background.
void preparaJanela(QWidget* janela, const QString& nome, const QString& titulo);

} // namespace tavra::produtos
