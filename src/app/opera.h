#pragma once

#include "app/submenu.h"

namespace tavra::shell {

// The Operacional menu: store settings, stock query, phone book, stock movements, backup, passwords.
class OPERA : public SubMenu
{
    Q_OBJECT
public:
    explicit OPERA(QWidget* parent = nullptr);
};

} // namespace tavra::shell
