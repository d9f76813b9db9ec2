#pragma once

#include <QWidget>

namespace tavra::shell {

// The password window: asks for the password of one protected module and opens its screen when the
// typed password (taken in upper case) is right.
class SENHA2 : public QWidget
{
    Q_OBJECT
public:
    explicit SENHA2(QWidget* parent = nullptr);

    // The column of the module asked for ("A2", "A3", ...); a later request replaces an earlier one.
    void pedeColuna(const QString& coluna);
    void confirma();

protected:
    // Esc does what CANCELA does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QWidget* m_nn;
};

} // namespace tavra::shell
