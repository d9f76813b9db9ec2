#pragma once

#include "app/submenu.h"

namespace tavra::shell {

// The Financeiro menu: cash book, bills, promissory notes, receipts, accounts.
class OPERA2 : public SubMenu
{
    Q_OBJECT
public:
    explicit OPERA2(QWidget* parent = nullptr);
};

} // namespace tavra::shell
