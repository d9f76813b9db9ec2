#pragma once

#include "common/opcoes.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;

namespace tavra {

// The editor of the accounts' option lists: the account types or the account histories, as the
// accounts window asks by the title it gives (property "titulo": "CADASTRO DE TIPO" or "CADASTRO DE
// HISTÓRICOS"). Each change is stored at once and the accounts window's lists follow it.
class c2 : public QWidget
{
    Q_OBJECT

public:
    explicit c2(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void carrega();
    void inclui();
    void apaga();
    void avisaContas();
    // A change of the list that did not happen: only a failure of the store is told.
    static void avisaFalha(Resultado r);

    QLabel* m_TT = nullptr;
    QComboBox* m_NOME = nullptr;
    std::optional<ListaOpcoes> m_lista; // the list the title names
};

} // namespace tavra
