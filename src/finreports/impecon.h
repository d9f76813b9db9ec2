#pragma once

#include <QWidget>

class QComboBox;

namespace tavra {

// The chooser of the printed account listings: one of eight listings picked in a list and confirmed with
// Enter opens the listing window of its kind (by period or of one customer) under the listing's title.
class Impecon : public QWidget
{
    Q_OBJECT

public:
    explicit Impecon(QWidget* parent = nullptr);

    // Opens the listing of the entry chosen (the list's text); an empty or unknown text opens nothing.
    void abreEscolhida();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QComboBox* m_opcoes = nullptr;
};

} // namespace tavra
