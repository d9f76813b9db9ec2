#pragma once

#include <QStringList>

class QWidget;

namespace tavra {

// The sale screen's "02- Ver estoque": the stock of the reference of a sale code (its first four
// characters; the last two name a size, which does not narrow the list), one line per size it comes in,
// in the stock window PSEST, shown beside the sale. Nothing happens for an empty code.
void mostraEstoquePorTamanho(const QString& codigo);
// The same with the size names already at hand (nomes: the fifty names of the size grid).
void mostraEstoquePorTamanho(const QString& codigo, const QStringList& nomes);

// The same for the code typed in the sale screen's code field; an empty code only puts the focus back
// in the field.
void VerEstoque(QWidget* campoCodigo, const QStringList& nomes);

} // namespace tavra
