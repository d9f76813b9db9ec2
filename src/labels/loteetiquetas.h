#pragma once

#include "common/resultado.h"
#include "stock/movimento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

class Transacao;

// The batch of barcode labels waiting to be printed: one label for every piece of every size of the lines
// of a stored movement or customer order that ask for labels ("SIM"). Each new batch replaces the last one
// whole; the label sheet window prints whatever batch stands there, as often as asked.
class LoteEtiquetas
{
public:
    struct Etiqueta
    {
        int conta = 0;   // its place in the batch, from 1
        QString codigo;  // barcode text: "*" + reference + two-digit size position + "*"
        QString tipo;    // reference + "." + two-digit size position + "." + size name
        QString valor;   // instalment price as printed; empty when the reference is not registered
        QString nome;    // description; empty when the reference is not registered
        QString tamanho; // size name
    };

    // A batch beyond this many labels is refused: it would only come from a mistyped quantity.
    static constexpr int MaximoEtiquetas = 100000;

    // The labels of the flagged lines, in line order, size positions 1 to 50, one per piece: a fraction
    // of a piece counts as a whole label, nothing or less than nothing gives none. Size names by position.
    // No value when they would pass MaximoEtiquetas.
    static std::optional<QList<Etiqueta>> monta(const QList<Movimento::Linha>& linhas, const QStringList& nomes);

    // The batch of the stored entry or exit of that number. Feito: the batch stands ready. Otherwise the
    // batch was left as it was: NaoEncontrado, nothing is stored under the number; Recusado, more labels
    // than one batch may hold; Falhou, the store could not be read or written.
    static Resultado geraEtiquetasMovimento(TipoMovimento tipo, const QString& numero);
    // The batch of the stored customer order of that number (orders are kept among the exits).
    static Resultado geraEtiquetasPedido(const QString& numero);

    // The reference a label is for, taken from its barcode text ("*012305*" -> "0123").
    static QString referenciaDoCodigo(const QString& codigo);

    // The batch as it stands, in batch order; no value when it cannot be read.
    static std::optional<QList<Etiqueta>> le();

    // Whether the batch standing is still the one this copy of the program made last: another screen or
    // copy that made a batch since replaced it (the batch is one for the whole data folder). Feito when it
    // is, or when this copy made none (it prints what stands); AlteradoEmOutraTela; Falhou when it cannot
    // be read. Run inside the transaction that completes the batch for printing.
    static Resultado confere(const Transacao& transacao);
};

} // namespace tavra
