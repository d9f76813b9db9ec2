#pragma once

class QComboBox;
class QWidget;

namespace tavra {

// How a small window opened from another one comes up: over the window it was opened from, with its
// choice list dropped down.

// Every time the window comes on screen it is centred over the window that was active (its owner), kept
// inside the screen; with no owner, centred on the screen. Call once, in the window's constructor.
void CentralizaSobreDono(QWidget* janela);

// The list of the drop-down drops down as its window comes on screen (the focus then arrives with the
// window's activation, which the shared keyboard leaves alone). Call once, in the window's constructor.
void AbreListaNaAbertura(QComboBox* combo);

} // namespace tavra
