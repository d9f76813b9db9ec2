#pragma once

#include <QString>
#include <functional>

namespace tavra {

// A product code as the clerk typed it or a scanner read it, read one way in every window that takes one.
// The labels the store prints carry six digits: the reference (four) and the size position (01 to 50).
// Where a window asks for a reference, up to four digits are a reference written without its zeros; where
// it asks for a product in one size, a typed number of up to six digits is a label written without its
// zeros ("101" is 000101); a scanner reads whole labels only. Nothing beyond a code's length is ever
// dropped: a longer code is refused, named as it was read.
struct CodigoProduto
{
    enum class Forma {
        // Typed or scanned where a reference is asked for (a label also names its size).
        Referencia,
        // Typed where a product in one size is asked for.
        Etiqueta,
        // Read by a scanner where a product in one size is asked for.
        Lida,
    };

    QString lido;       // the text as read, without blanks around it
    QString codigo;     // as the store writes it: the label's six digits, the reference, or other text as typed
    QString referencia; // empty when nothing was typed or the code was refused
    int tamanho = 0;    // the size position of a label, 1 to 50; 0 for a bare reference or no size
    QString recusa;     // why the code cannot be read; empty when it can

    static CodigoProduto le(const QString& texto, Forma forma);

    // The refusal of a code whose size position is none of 01 to 50, %1 the code as read.
    static QString tamanhoInvalido(const QString& codigo);

    // Whether a text is a code of the store: a label's six digits, its leading zeros included, naming a
    // reference the store has in that size. Such a text is a product, never a quantity, a count, a price or an
    // amount, however its keys came (no one types a figure with leading zeros). The product register answers
    // for the store (defineConsulta); where none is set no text is one.
    static bool daLoja(const QString& texto);
    using Consulta = std::function<bool(const QString& referencia, int tamanho)>;
    static void defineConsulta(Consulta consulta);
    // Whether a text has a label's shape: six digits, the last two a size position (01 to 50).
    static bool formaDeEtiqueta(const QString& texto);
    // A label's shape with a label's leading zero: no one writes a count, a price or an amount that way, so such
    // a text in one of those fields is a label the store lacks (or a slip), never a figure.
    static bool zerosDeEtiqueta(const QString& texto);
    // "Código não encontrado: 000503."
    static QString naoEncontrado(const QString& codigo);
    // The refusal of a code of the store typed where a count or an amount goes, %1 the code as typed.
    static QString naoEQuantidade(const QString& codigo);
    static QString naoEValor(const QString& codigo);
};

} // namespace tavra
