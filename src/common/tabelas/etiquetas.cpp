#include "common/tabelas.h"

// Owner: labels

namespace tavra::tabelas {

// The labels keep two tables of their own.
//
// BARRA: the label batch waiting to be printed, one row per label. CONTA its place in the batch (1, 2, 3,
// ...), CODIGO the barcode text ("*" + reference + two-digit size position + "*"), TIPO reference, size
// position and size name ("0123.05.P"), VALOR the price as printed, NOME the description, TAM the size
// name alone; NN (the store's name for the label), PRAZO, DES and V3 are filled by the sheets that show
// more of the product. Emptied and refilled by every batch.
// MARGEM: the four adjustments of the label sheets (M1 top, M2 left, M3 right, M4 bottom), one row.
QList<DefTabela> etiquetas()
{
    DefTabela barra{QStringLiteral("BARRA"), {{QStringLiteral("CONTA"), Tipo::Inteiro}}, {QStringLiteral("CONTA")}, {}};
    barra.colunas += colunas({QStringLiteral("CODIGO"), QStringLiteral("TIPO"), QStringLiteral("VALOR"),
                              QStringLiteral("NOME"), QStringLiteral("NN"), QStringLiteral("PRAZO"),
                              QStringLiteral("DES"), QStringLiteral("V3"), QStringLiteral("TAM")},
                             Tipo::Texto);

    const QStringList lados{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("M4")};
    QVariantMap semAjuste;
    for (const QString& m : lados)
        semAjuste.insert(m, QStringLiteral("0"));
    DefTabela margem{QStringLiteral("MARGEM"), colunas(lados, Tipo::Texto), {}, {semAjuste}};

    return {barra, margem};
}

} // namespace tavra::tabelas
