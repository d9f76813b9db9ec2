#pragma once

#include <QMainWindow>

namespace tavra::shell {

// The main menu in layout 2: the four modules as a button bar and as menu-bar entries, the support
// button and the exit entry "Saída"; no function keys. Opens maximized.
class ini2 : public QMainWindow
{
    Q_OBJECT
public:
    explicit ini2(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void atualizaModulos();
};

} // namespace tavra::shell
