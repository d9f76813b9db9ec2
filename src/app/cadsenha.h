#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <optional>

namespace tavra::shell {

// The password editor: after the main password (typed exactly as it was set) it shows which module
// passwords are set and stores new ones; a password is replaced only when a new one is typed, and a
// module password can be cleared. A store without a main password finds the editor open, so it can set
// its passwords, starting with the main one.
class CADSENHA : public QMainWindow
{
    Q_OBJECT
public:
    explicit CADSENHA(QWidget* parent = nullptr);

    void desbloqueia();
    void grava();
    bool desbloqueado() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraSituacao();
    // Empties the typed passwords and the clearing boxes; the main password too when `principal`.
    void limpaCampos(bool principal);

    // The passwords row as the editor last showed it: a save over a row changed since then is refused.
    std::optional<QByteArray> m_assinatura;
};

} // namespace tavra::shell
