#pragma once

#include <QStringList>

class QWidget;

namespace tavra
{

// The sale screen's "02- Ver estoque": the stock of the reference in the sale code field, one line per
// size it comes in, in the stock window PSEST, shown beside the sale. campoCodigo is the sale screen's
// code field and nomes its fifty size names. An empty code only puts the focus back in the field.
void VerEstoque(QWidget* campoCodigo, const QStringList& nomes);

} // namespace tavra
