#pragma once

#include <QWidget>

class QComboBox;

namespace tavra {

// The customer print window: summary lists, the record card, the address for correspondence and
// the mailing labels, for the classification and the customer chosen in the customer register.
class Impe : public QWidget
{
    Q_OBJECT
public:
    explicit Impe(QWidget* parent = nullptr);

    // The entries of the option list, in order (the fourth is blank and prints nothing).
    static QStringList opcoes();

    void imprime();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void imprimeFicha(const QString& codigo);

    QComboBox* m_opcao = nullptr;
    bool m_recemAberta = false;
};

} // namespace tavra
