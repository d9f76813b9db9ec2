#pragma once

#include "common/textospadrao.h"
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
        // The screen's first field: reaching it turns the hourglass of the opening off.
        QWidget* primeiroCampo = nullptr;
        // Puts the focus on a field, bringing its page forward where the form has pages (none: the focus
        // only).
        std::function<void(QWidget*)> mostra;
        // The text of the stock of a reference, shown in ES when the reference is left; no value when the
        // stock cannot be read (ES then shows nothing, never a stock of 0).
        std::function<std::optional<QString>(const QString& referencia)> textoEstoque;
        // A line read from the fields: the screen posts it into its document and draws the grid, or
        // refuses it (false: the line stays typed).
        std::function<bool(const Movimento::Linha&)> aceita;
        // A double click on a line of the grid takes it out: the row of the line.
        std::function<void(int)> retira;
        // Leaving the total sets the document's total as the clerk left it: no value when cleared.
        std::function<void(std::optional<Money>)> defineTotal;
        // A scanned code is about to be taken (optional): the screen may begin a new document for it.
        std::function<void()> antesDaLeitura;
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
    // The line where a refused code is named (the form's "Recusa").
    QLabel* const recusa;
    QList<QLabel*> A;
    QList<QLineEdit*> X;

    // The most pieces the total of pieces shows.
    static constexpr double MaximoPecas = 999999999;

    // The size names over the boxes and the grid, and the grid's columns as wide as what they may show.
    void carregaGrade();
    // The store's keyboard on the window and the watch over its fields: leaving one runs sai for the
    // screen's own fields and the line's handling for the line's; the money fields and the grid report
    // their keys to the window's event filter (installed last, so it sees them first).
    SaidaCampo* ligaTeclado(QWidget* janela, std::function<void(QWidget*)> sai);
    // What leaving the line's fields does; false for a field that is not the line's.
    bool sai(QWidget* campo);
    // Reads the line typed (F1, or leaving the label flag). With no pieces nothing happens. With a
    // reference, the line goes to the screen (aceita); without one, or once posted, the fields are cleared
    // for the next line. A reference the product register does not hold is refused on the line before
    // anything is posted: false when the line was refused and stays typed.
    bool lanca();
    // A code a scanner read (whatever has the focus): a label counts one piece of its size of its
    // reference on the line; a code refused is named on the line.
    void recebeLeitura(const QString& codigo);
    // Whether a scanned code is being taken: the focus moves by the code, not by the clerk.
    bool lendo() const { return m_lendo; }
    // Whether a line typed into the fields but not yet posted waits (a save posts it first). A reference
    // still being typed has not loaded its product: the size boxes may hold the last line's.
    bool linhaPorLancar();
    // Draws the lines into the grid.
    void mostraLinhas(const QList<Movimento::Linha>& linhas);
    // Draws the totals: before the first line they show the plain zero the screen starts with.
    void mostraTotais(double pecas, bool vazio, const Money& produtos, bool totalApagado, const Money& total);
    // Clears the line fields and the size boxes, for a new document.
    void limpa();
    // Moves the focus once the focus change under way is over.
    void focaDepois(QWidget* campo);

    // A line whose value would take a total beyond what its field shows is refused with a message, so no
    // total is ever stored or shown cut: the totals as they would be with the line.
    static bool cabeNosTotais(double pecas, const Money& produtos, const Money& total);
    // The white captions with blue text the figures stand on.
    static void rotuloClaro(QLabel* l);
    // The small captions ("lb…") above the fields, but for those named.
    static void diminuiLegendas(QWidget* janela, const QStringList& fora);

private:
    void entra(QWidget* campo);
    // A scanned code whose reference the product register lacks is named on the line as such (true); a store that
    // cannot be read is said (true). false: the product exists.
    bool nomeiaSemProduto(const QString& referencia, const QString& codigo);
    void enterNaReferencia();
    bool carregaReferencia();
    // Pieces typed for the reference loaded and not posted, before another reference takes the boxes: the same
    // reference typed again keeps them; another (or none) asks whether to post them first. false: the line
    // stays as it was (its post refused).
    bool resolvePecasPorLancar(bool* mesma);
    std::optional<Money> totalDigitado() const;
    void saiReferencia();
    void saiCodigoFornecedor();
    void saiDescricao();
    void saiTotal();
    void saiEtiqueta();
    void mostraCampo(QWidget* campo);
    void calculaQuantidade();
    void pintaTamanho(QLineEdit* caixa, const QColor& cor);
    void limpaTamanhos();

    Opcoes m_opcoes;
    // The cost the product of the line is registered with, which the cost typed is measured against.
    std::optional<Money> m_custoCadastrado;
    // The reference whose product the size boxes show, as the register holds it; empty when none.
    QString m_carregada;
    // Its pieces went into a line: what the boxes still show is posted.
    bool m_lancada = false;
    // The size position of the label read in GR (0 for a bare reference).
    int m_tamanhoLido = 0;
    // GR was loaded by its Enter: leaving it at once loads nothing again.
    bool m_carregadaPeloEnter = false;
    // A scanned code is being taken.
    bool m_lendo = false;
    // The labels scanned so far.
    int m_leituras = 0;
};

// What the movement and order screens tell the clerk after a save or a delete: false, with its message,
// when it was refused (the rows changed in another screen meanwhile) or failed.
bool feitoOuAvisa(const Movimento::Gravacao& g, Textos::Ato ato);
// After a save that took another number than the one typed: which. semNumero (%1 the number taken) when
// no whole number was typed; ocupado (%1 the number typed, %2 the number taken) when it was another's.
void avisaRenumerado(const Movimento::Gravacao& g, const QString& digitado, const QString& semNumero,
                     const QString& ocupado);

} // namespace tavra
