#pragma once

#include <QPointF>
#include <QString>
#include <optional>

namespace tavra {

// The store's own adjustment of the label sheets to its printer, in millimetres, kept from one print to
// the next: how far the labels move down (top), right (left), left (right) and up (bottom).
struct MargensEtiqueta
{
    static constexpr int Maxima = 99;

    int topo = 0;
    int esquerda = 0;
    int direita = 0;
    int base = 0;

    // A margin as typed: a whole number from 0 to Maxima; an empty box is 0. No value for anything else.
    static std::optional<int> le(const QString& texto);

    // The kept margins; any that is missing or no margin counts 0. A store without the row gets it. No value
    // when they cannot be read (the window then neither shows nor keeps zeros in their place).
    static std::optional<MargensEtiqueta> carrega();
    // Keeps the margins; false when the store refused.
    bool grava() const;

    // How far the labels move, in millimetres right and down of where the sheet puts them.
    QPointF deslocamento() const { return QPointF(esquerda - direita, topo - base); }
};

} // namespace tavra
