#pragma once

#include "cash/valorcaixa.h"

namespace tavra {

// Closing the cash: the amount taken out of the till at the end of the day, posted as a debit. It proposes
// today's balance, so that taking it all leaves the day at zero.
class FECHACX : public ValorCaixa
{
    Q_OBJECT

public:
    explicit FECHACX(QWidget* parent = nullptr);

protected:
    void repropoe() override;
};

} // namespace tavra
