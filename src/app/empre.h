#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <optional>

namespace tavra::shell {

// The store settings screen: name, phone, address, the closing lines of the sale coupon and the
// printer port of the one settings row.
class EMPRE : public QMainWindow
{
    Q_OBJECT
public:
    explicit EMPRE(QWidget* parent = nullptr);

    void grava();

private:
    void carrega();

    // The settings as loaded: a save over settings changed since then is refused.
    std::optional<QByteArray> m_assinatura;
};

} // namespace tavra::shell
