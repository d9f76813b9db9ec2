#pragma once

#include "stock/movimento.h"

#include <QList>
#include <QObject>
#include <QPalette>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The typing of goods line by line that the stock movement screen and the customer order screen share:
// the reference (or the supplier's code, or the description, that find it), the pieces in each of the
// fifty sizes, the cost and the label flag, posted into the grid of lines below, and the totals of pieces,
// of products and the total the clerk confirms. Both forms name these controls alike (GR, CD, ES, E2, E6,
// E7, ET, A1…A50, X1…X50, Grid1, nr, TL, TT); the screen keeps its document (the movement, the order),
// says how a field is brought forward and how the stock of a reference is shown, and decides whether a
// line read here is posted.
class LinhaTamanhos : public QObject
{
public:
    struct Opcoes
    {
        // The digits a size box takes.
        int maximoDigitosTamanho = 6;
        // The colour of the size boxes of the sizes the product is made in.
        QPalette::ColorRole fundoDoTamanho = QPalette::Window;
        // Puts the focus on a field (bringing its page forward where the form has pages).
        std::function<void(QWidget*)> mostra;
        // The text of the stock of a reference, shown in ES when the reference is left.
        std::function<QString(const QString& referencia)> textoEstoque;
        // A double click on a line of the grid takes it out: the row of the line.
        std::function<void(int)> retira;
    };

    // Finds the controls on the form built in janela and sets them up: the captions, the digits of the size
    // boxes, the masks of the money fields and the grid's columns.
    LinhaTamanhos(QWidget* janela, Opcoes opcoes);

    QLineEdit* const GR;
    QLineEdit* const CD;
    QLabel* const ES;
    QComboBox* const E2;
    QLabel* const E6;
    CampoMascara* const E7;
    QComboBox* const ET;
    QTableWidget* const grade;
    QLabel* const nr;
    QLabel* const TL;
    CampoMascara* const TT;
    QList<QLabel*> A;
    QList<QLineEdit*> X;

    // The most pieces the total of pieces shows.
    static constexpr double MaximoPecas = 999999999;

    // The size names over the boxes and the grid, and the grid's columns as wide as what they may show.
    void carregaGrade();
    // What entering and leaving the line's fields does; false for a field that is not the line's.
    bool entra(QWidget* campo);
    bool sai(QWidget* campo);
    // Reads the line typed. With no pieces nothing happens. With a reference, the line goes to aceita,
    // which posts it and draws the grid, or refuses it (the line stays typed); without one, or once
    // posted, the fields are cleared for the next line.
    void lanca(const std::function<bool(const Movimento::Linha&)>& aceita);
    // Whether a line typed into the fields but not yet posted waits (a save posts it first). A reference
    // still being typed has not loaded its product: the size boxes may hold the last line's.
    bool linhaPorLancar();
    // Draws the lines into the grid.
    void mostraLinhas(const QList<Movimento::Linha>& linhas);
    // Draws the totals: before the first line they show the plain zero the screen starts with.
    void mostraTotais(double pecas, bool vazio, const Money& produtos, bool totalApagado, const Money& total);
    // The total as the clerk left it: no value when cleared.
    std::optional<Money> totalDigitado() const;
    // Clears the line fields and the size boxes, for a new document.
    void limpa();
    // Moves the focus once the focus change under way is over.
    void focaDepois(QWidget* campo);

    // A line whose value would take a total beyond what its field shows is refused with a message, so no
    // total is ever stored or shown cut: the totals as they would be with the line.
    static bool cabeNosTotais(double pecas, const Money& produtos, const Money& total);
    // Whether an amount being typed in the focused field of janela may be taken (F1 posts the line).
    static bool valorEmDigitacaoAceito(QWidget* janela, SaidaCampo* saida);
    // A key that leaves a money field whose amount is refused: the clerk stays in the field (true: the
    // key is taken). Moving on first and coming back would leave the label field, which posts the line.
    static bool recusaSaidaDeValor(QWidget* campo, QEvent* e, SaidaCampo* saida);
    // The white captions with blue text the figures stand on.
    static void rotuloClaro(QLabel* l);
    // The small captions ("lb…") above the fields, but for those named.
    static void diminuiLegendas(QWidget* janela, const QStringList& fora);

private:
    void saiReferencia();
    void saiCodigoFornecedor();
    void saiDescricao();
    void calculaQuantidade();
    void pintaTamanho(QLineEdit* caixa, const QColor& cor);
    void limpaTamanhos();

    Opcoes m_opcoes;
};

} // namespace tavra
