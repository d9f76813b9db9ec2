#pragma once

#include "common/figuralida.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// One line of the stock-taking count list (table bala), each field the text the count showed.
struct LinhaContagem
{
    QString quantidade; // a1: the pieces counted, as typed
    QString estoque;    // a2: the registered stock at the time of the count
    QString diferenca;  // a3: registered stock minus count ("2", "-3", "0")
    QString descricao;  // a4: ">" + code + "-" + product description
    QString tamanho;    // a5: the size name

    bool operator==(const LinhaContagem&) const = default;
};

// The stock-taking: the clerk counts the pieces of one reference in one size (a six-character code,
// four digits of reference and two of size position) and the count is kept beside the stock the
// records give, with the difference, in a list that stays until the store clears it. A stock-taking
// only lists differences; it never changes the stock.
class ContagemEstoque
{
public:
    // The largest count taken: whole pieces, nine digits.
    static constexpr int DigitosQuantidade = 9;
    static constexpr int MaximoQuantidade = 999999999;

    // What the records say of a code.
    struct Consulta
    {
        bool falhou = false; // the product register or the stock could not be read: nothing is known
        bool referenciaEncontrada = false;
        bool tamanhoValido = false; // size position "01" to "50"
        QString descricao;
        QString tamanho; // the size name
        double saldo = 0;
        QString textoSaldo; // the registered stock as shown ("12", "-3")
        // The stock as read, read again when the count is stored.
        FiguraLida estoque;

        bool completa() const { return !falhou && referenciaEncontrada && tamanhoValido; }
    };

    // Looks the code (already normalised) up: its reference (first four characters) in the product
    // register and its size position (characters five and six) in the size grid `nomes` (read now when
    // not given: a grid that cannot be read fails the look-up, so no count is kept without its size
    // name); the stock is computed now from entries, sales and exits.
    static Consulta consulta(const QString& codigo, const std::optional<QStringList>& nomes);
    // The count line of a complete look-up and a counted quantity (digits only); no value when the
    // quantity is no whole number of at most DigitosQuantidade digits, or has a label's six digits with its
    // leading zero (a label, not a count).
    static std::optional<LinhaContagem> linha(const QString& codigo, const Consulta& consulta,
                                              const QString& quantidade);

    // The count list in the order the counts were added; no value when it cannot be read.
    static std::optional<QList<LinhaContagem>> lista();
    // Adds the count of a complete look-up at the end of the list, set against the stock as it is when it
    // is stored: entries, sales or exits posted meanwhile on another screen or terminal count
    // (`estoqueMudou`, and the line holds the stock of now). No value when nothing was stored.
    struct Contagem
    {
        LinhaContagem linha;
        bool estoqueMudou = false;
    };
    static std::optional<Contagem> adiciona(const QString& codigo, const Consulta& consulta, const QString& quantidade);
    // Empties the list.
    static bool apagaTudo();
    // Removes the lines whose count agrees with the stock now: the sizes where the count agreed. A line
    // whose stock moved since it was counted is judged by the stock now; one whose code names no product
    // any more, by the difference it was stored with ("0"). How many lines stored with the difference "0"
    // stayed because the stock moved since; no value when the list could not be changed.
    static std::optional<int> apagaSemDiferenca();

private:
    static bool insere(const LinhaContagem& linha);
};

} // namespace tavra
