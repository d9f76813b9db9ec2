#pragma once

#include "cash/lancamentocaixa.h"
#include "cash/livrocaixa.h"

#include <QMainWindow>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tavra {

class CampoMascara;
class LancamentosCaixa;
class SaidaCampo;

// The cash book at the till: the entries of the day with their debits, credits and balance and the
// balance of the whole book, the entries of another day or of every day, posting and deleting an entry,
// opening and closing the cash, the printed day sheet and the search of a period.
class CAIXA : public QMainWindow
{
    Q_OBJECT

public:
    explicit CAIXA(QWidget* parent = nullptr);

    // Back to today: the day's entries, its totals and balance and the balance of the whole book. The
    // opening and closing of the cash call it after posting.
    void carrega();
    // An entry another window posted (the opening or the closing of the cash): NN shows its number, as after a
    // posting here.
    void mostraLancado(const LancamentoCaixa& lancado);

private:
    void montaMenu();
    void poeFiguras();
    void montaGrade();
    void ligaBotoes();
    void saiu(QWidget* campo);
    void carregaTipos();
    void reiniciaCampos();
    // Shows the entries of the selection with the debits and credits of `totaisLista` and the balance of
    // `saldo`; false (the window as it was, and the clerk told) when the book cannot be read.
    bool mostra(const LivroCaixa::Selecao& selecao, const LivroCaixa::Totais& totaisLista, Money saldo);
    std::optional<QDate> dataDigitada();
    // The date typed; none, once the clerk is told it is wrong and taken back to it.
    std::optional<QDate> dataValida();
    void porData();
    void verTodos();
    void escolhe(int linha);
    void grava();
    void apaga();
    void abreCaixa();
    void fechaCaixa();
    void imprime();
    void pesquisa();

    QComboBox* m_A2 = nullptr;
    QLineEdit* m_A3 = nullptr;
    QComboBox* m_A4 = nullptr;
    CampoMascara* m_A5 = nullptr;
    QComboBox* m_A6 = nullptr;
    QComboBox* m_Combo1 = nullptr;
    CampoMascara* m_A1 = nullptr;
    QLabel* m_A7 = nullptr;
    QLabel* m_A8 = nullptr;
    QLabel* m_A9 = nullptr;
    QLabel* m_AX = nullptr;
    QLineEdit* m_NN = nullptr;
    QLabel* m_NOME = nullptr;
    QTableView* m_grade = nullptr;
    LancamentosCaixa* m_lancamentos = nullptr;
    SaidaCampo* m_saida = nullptr;
    // The entry whose number NN shows, as the window last saw it (chosen in the list or just posted).
    std::optional<LancamentoCaixa> m_escolhido;
    // That entry was deleted here: it stays the one the number stood for, so that an entry posted
    // elsewhere under the freed number is never deleted in its place.
    bool m_escolhidoApagado = false;
};

// Brings the cash-book window back to today's entries and balances when it is open; with the entry just posted
// elsewhere, its number shown as the last posted.
void AtualizaCaixa(const std::optional<LancamentoCaixa>& lancado = std::nullopt);

} // namespace tavra
