#pragma once

#include "cash/valorcaixa.h"

namespace tavra {

// Opening the cash: the amount the till starts the day with, posted as a credit.
class ABRECX : public ValorCaixa
{
    Q_OBJECT

public:
    explicit ABRECX(QWidget* parent = nullptr);
};

} // namespace tavra
