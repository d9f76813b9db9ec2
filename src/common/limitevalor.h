#pragma once

#include "common/money.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace tavra {

// The most money a clerk types into one amount without a word, measured against the figure the amount answers:
// what is paid against the sale's total, an instalment against the sale, a settlement against its account, a cost
// against the product's registered cost. A slip at the keyboard (a label typed where the money goes, zeros too
// many) would otherwise be stored as hundreds of thousands of reais; a real large amount is taken once the clerk
// says "Sim". Amounts within the bound never meet a box.
class LimiteValor
{
public:
    // How many times the figure an amount may be without a question.
    static constexpr qint64 Vezes = 100;

    // The figure an amount answers, as the window shows it now; none when there is none yet.
    using Figura = std::function<std::optional<Money>()>;

    // Makes the money field one that asks above Vezes times `figura`. While there is no figure (a product with no
    // registered cost, a sale with nothing in it) the field has only its own range. `nome` names the figure in the
    // question ("o total da venda").
    static void aplica(QLineEdit* campo, Figura figura, const QString& nome);

    // The amount above which the field asks, and why, as the question says it; none while there is no figure.
    static std::optional<Money> limite(const QLineEdit* campo, QString* explicacao = nullptr);

    // Whether the amount the field holds may be used: no amount (the field's own rule judges that), within the
    // bound, the amount the clerk already said "Sim" to, or said "Sim" to now. "Não" (the default, so that an
    // Enter pressed in a hurry stores nothing) leaves the field with its text, selected, and the focus.
    static bool confirma(QLineEdit* campo);

    // "Valor 777.703,00 acima de 101.520,00 (100 vezes o total da venda, 1.015,20). Confirma este valor?"
    static QString pergunta(Money valor, Money limite, const QString& explicacao);
};

} // namespace tavra
