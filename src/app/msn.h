#pragma once

#include <QWidget>

namespace tavra::shell {

// The online-support window: the supplier's support page in an embedded browser, loaded only when the
// user asks to connect, with the support hours.
class msn : public QWidget
{
    Q_OBJECT
public:
    explicit msn(QWidget* parent = nullptr);

    void conecta();

private:
    // The browser, or a blank area when its module cannot be loaded.
    QWidget* m_navegador;
};

} // namespace tavra::shell
