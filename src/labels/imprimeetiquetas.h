#pragma once

#include "stock/movimento.h"

#include <QString>

namespace tavra::etiquetas {

// Said when a new batch is asked for while the label window is open with the last one.
extern const QString JanelaEtiquetasEmUso;
// Said instead of printing when the batch holds no label: no line asks for labels, or none has a quantity.
extern const QString NenhumaEtiqueta;

// The "Etiquetas" command of the stock movement screen: reminds the clerk to save first, makes the batch
// of the stored movement of that number and opens the label sheet window beside the screen.
void imprimeEtiquetasMovimento(TipoMovimento tipo, const QString& numero);

// The label key of the order screen: makes the batch of the stored order of that number and opens the
// label sheet window over the order screen, which waits for it.
void imprimeEtiquetasPedido(const QString& numero);

} // namespace tavra::etiquetas
