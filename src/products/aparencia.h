#pragma once

#include <QIcon>
#include <QString>

class QLabel;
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

// The words of a caption, without the dot leader that runs on towards its field: what must read whole.
QString palavrasDaLegenda(const QString& legenda);
// Whether a caption's words fit the width of its label in the label's font.
bool legendaCabe(const QLabel* rotulo);
// Sets a caption in the narrow face of the program's font, same size and weight, for places that are
// too short for the regular face.
void legendaEstreita(QLabel* rotulo);
// Every caption of the window whose words do not fit its place takes the narrow face.
void ajustaLegendas(QWidget* janela);

} // namespace tavra::produtos
