#pragma once

#include <QMainWindow>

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
};

} // namespace tavra::shell
