#pragma once

#include <QWidget>

class QProcess;

namespace tavra::shell {

// The online-support window: the supplier's support page in an embedded browser, loaded only when the
// user asks to connect, with the support hours.
class msn : public QWidget
{
    Q_OBJECT
public:
    explicit msn(QWidget* parent = nullptr);
    ~msn() override;

    void conecta();
    // The browser program started by the last connect, while the window is open (null before).
    QProcess* navegador() const;

private:
    void paraNavegador();

    // The area the browser program is placed in.
    QWidget* m_navegador;
    QProcess* m_processo = nullptr;
};

} // namespace tavra::shell
