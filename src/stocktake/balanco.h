#pragma once

#include "stocktake/contagemestoque.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavra {

class CodigoQuantidade;

// The stock-taking screen: the clerk types the code of a reference in one size, sees the stock the
// records give, types the pieces counted, and the count goes into the count list with its difference.
// Below the list: clearing it, removing the counts that agreed, printing it.
class balanco : public QWidget
{
    Q_OBJECT

public:
    explicit balanco(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool consultaCodigo();
    void enterNaQuantidade();
    void recebeLeitura(const QString& codigo);
    // Adds the count on screen to the list; false when the store could not take it (it stays on screen).
    bool adicionaContagem();
    void limpaConsulta();
    bool carregaLista();
    void adicionaLinhaGrade(const LinhaContagem& l);
    void apagaTabela();
    void apagaSemDiferenca();
    void imprime();

    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_quantidade = nullptr;
    QLabel* m_estoque = nullptr;
    QLabel* m_produto = nullptr;
    QLabel* m_tamanho = nullptr;
    QTableWidget* m_grade = nullptr;
    QLabel* m_recusa = nullptr;
    CodigoQuantidade* m_campos = nullptr;
    // While Enter on the count moves the focus on.
    bool m_enterNaQuantidade = false;
    // The size names; no value while the size grid cannot be read (then no count is stored).
    std::optional<QStringList> m_nomes;
    // What the last look-up found, for the count that follows it.
    ContagemEstoque::Consulta m_consulta;
    // A count the store could not take (its code and quantity): kept until it is recorded, whatever the clerk
    // does next; another code looked up first records it, or is refused naming it.
    struct Pendente
    {
        QString codigo;
        QString quantidade;
    };
    std::optional<Pendente> m_pendente;
    // Records the count kept; false (the count back on screen, named on the line) when the store still refuses.
    bool gravaPendente(const QString& proximo);
};

} // namespace tavra
