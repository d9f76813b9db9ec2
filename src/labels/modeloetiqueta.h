#pragma once

#include "common/resultado.h"

#include <QList>
#include <QString>

namespace tavra {

// The label sheets the store prints on. Each is a template of its own (some with a second one that
// leaves the price out); three of them show more of the product than the batch holds, and complete
// the labels from the product register just before printing.
struct ModeloEtiqueta
{
    enum class Completa {
        Nada,    // prints the labels as the batch made them
        Trinta,  // location, size, store name, both prices and description
        Modelo3, // store name, both prices and description
        Modelo2, // store name, cash price, and a third of the instalment price beside the whole of it
    };

    QString nome;           // as the list shows it
    QString modelo;         // template
    QString modeloSemValor; // template with the price left out
    Completa completa = Completa::Nada;
    bool ajustaMargens = true; // the sheet takes the store's margin adjustments

    QString arquivo(bool semValor) const { return semValor ? modeloSemValor : modelo; }

    // The sheets in the order the list offers them.
    static const QList<ModeloEtiqueta>& todos();
    // The sheet of that name; nullptr for any other text.
    static const ModeloEtiqueta* porNome(const QString& nome);

    // Completes every label of the batch for this sheet from the product register, the reference taken
    // from the barcode, so printing again gives the same labels. Labels whose reference the register
    // lacks stay as they are. All or nothing: Falhou when the batch could not be read or written;
    // AlteradoEmOutraTela when it is no longer the batch this copy made (LoteEtiquetas::confere).
    Resultado completaLote(const QString& nomeLoja) const;
};

} // namespace tavra
