#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QRadioButton;
class QPushButton;

namespace tavra::shell {

// One entry of a sub-menu: its option button, caption, column (left or right), the screen it opens and the
// password column that guards that screen (empty: none).
struct OpcaoSubMenu
{
    QString opcao;
    QString legenda;
    bool direita;
    QString tela;
    QString coluna;
};

// A sub-menu: a list of options, one always chosen, an advance button that opens the chosen screen
// (through the password guard where the screen has one) and a close button. An option whose screen is
// not part of the program yet is shown disabled; it turns on by itself once the screen exists. Enter on
// an option goes on to the advance button; Esc puts the menu away.
class SubMenu : public QWidget
{
    Q_OBJECT
public:
    SubMenu(const QString& titulo, const QString& nomeAvanca, const QList<OpcaoSubMenu>& entradas,
            QWidget* parent = nullptr);

    void avanca();
    // Enables the options whose screens exist and keeps one enabled option chosen.
    void atualizaOpcoes();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<OpcaoSubMenu> m_entradas;
    QList<QRadioButton*> m_opcoes;
    QPushButton* m_avanca = nullptr;
};

} // namespace tavra::shell
