#pragma once

#include "app/programa.h"

#include <QWidget>

namespace tavra::shell {

// The main menu in layout 1: four module tiles opened by click or by F1-F4 whatever has the focus, the
// store's name and phone over the top banner, and the help button. Its store-name label is where the
// sale and cash screens read the store's name, so it may also exist hidden in layout 2.
// The store's name and phone, as stored now, on the main menu of either layout that is open: the settings
// screen shows its save there at once. Nothing changes when they cannot be read.
void mostraLojaNosMenus();

class INICIO : public QWidget
{
    Q_OBJECT
public:
    explicit INICIO(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void carrega();
    void acompanhaTamanho();
    void atualizaModulos();
};

} // namespace tavra::shell
