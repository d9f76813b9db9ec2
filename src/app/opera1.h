#pragma once

#include "app/submenu.h"

namespace tavra::shell {

// The Cadastros menu: size grid, products, customers, suppliers, staff.
class opera1 : public SubMenu
{
    Q_OBJECT
public:
    explicit opera1(QWidget* parent = nullptr);
};

} // namespace tavra::shell
