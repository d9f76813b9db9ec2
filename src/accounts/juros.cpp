#include "juros.h"

namespace tavra {

int Juros::diasAtraso(const QDate& vencimento, const QDate& dia)
{
    if (!vencimento.isValid() || !dia.isValid())
        return 0;
    return int(vencimento.daysTo(dia));
}

std::optional<Money> Juros::calcula(Money base, int diasAtraso, Percentual taxaDia)
{
    if (diasAtraso <= 0 || taxaDia.raw() <= 0 || base.raw() <= 0)
        return Money();
    // base (ten-thousandths of a real) × days × rate (ten-thousandths of a percent) / (100 × 10000) gives
    // ten-thousandths of a real; one more division by 100 gives centavos, rounded half up.
    const __int128 produto = static_cast<__int128>(base.raw()) * diasAtraso * taxaDia.raw();
    const __int128 divisor = static_cast<__int128>(100) * Money::Escala * 100;
    __int128 centavos = produto / divisor;
    if (2 * (produto % divisor) >= divisor)
        ++centavos;
    // Far beyond what any field of the store takes (999.999.999,99).
    if (centavos > static_cast<__int128>(99999999999LL))
        return std::nullopt;
    return Money::fromCentavos(static_cast<qint64>(centavos));
}

} // namespace tavra
