#pragma once

#include <QLabel>

namespace tavra {

// The red line of the accounts searches that names the settled accounts whose receipt did not come out, so
// the clerk sees them where he works until each is printed (its account's "Recibo" prints it).
class AvisoRecibos : public QLabel
{
    Q_OBJECT

public:
    // Placed in twips, two lines high, as the control tables place the rest.
    AvisoRecibos(QWidget* pai, int esquerda, int topo, int largura);

    // Reads the pending receipts again; shows nothing when there are none or they cannot be read.
    void atualiza();
};

} // namespace tavra
