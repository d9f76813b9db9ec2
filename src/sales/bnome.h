#pragma once

#include "products/consultaproduto.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;

namespace tavra {

// The product search by name ("Busca pelo nome") of the counter sale: the clerk narrows the list of
// products by the beginning of the description (or of the reference) as they type, chooses one and its
// size, and the code goes back into the sale's code field. Keyboard: type, Enter to the list, arrows,
// Enter to choose, the size, Enter, Enter on "OK".
class BNOME : public QDialog
{
    Q_OBJECT
public:
    explicit BNOME(QWidget* parent = nullptr);

    // The products the list shows now, in its order.
    const QList<ConsultaProduto::Resumo>& listados() const;

    // The list narrowed by the description typed, or by the reference typed; the last one changed counts.
    void filtraDescricao(const QString& inicio);
    void filtraReferencia(const QString& inicio);
    // Step 02: the product of that line of the list is chosen.
    void escolhe(int linha);
    // "OK": hands the code over to the counter sale and closes.
    void confirma();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The entry of the size list that the text typed in TAM names: the entry itself, a size name of the
    // grid or a position number; -1 when it names none.
    int itemDoTamanho(const QString& digitado) const;

    QLineEdit* m_E2;
    QLineEdit* m_CD;
    QComboBox* m_TAM;
    QTableView* m_grade;
    class Modelo;
    Modelo* m_modelo;
    QList<ConsultaProduto::Resumo> m_porDescricao;
    QList<ConsultaProduto::Resumo> m_porReferencia;
};

} // namespace tavra
