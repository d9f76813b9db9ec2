/*
 * Fills the work table IMGRADE with one row for each named size position, then prints it with the
 * GRADE template.
 */
#include "products/listagrade.h"

#include "common/tabelatrabalho.h"
#include "products/gradetamanhos.h"

namespace tavra {

bool imprimeListaGrade(Destino destino, const QString& arquivo)
{
    {
        TabelaTrabalho lista(QStringLiteral("IMGRADE"));
        // The names as every screen shows them.
        const auto nomes = GradeTamanhos::le();
        if (!nomes)
            return false;
        for (int i = 1; i <= nomes->size(); ++i) {
            const QString tamanho = nomes->at(i - 1).trimmed();
            if (tamanho.isEmpty())
                continue;
            // Positions are zero-padded two-digit text, so position 7 becomes "07"; blank names
            // are skipped, which leaves gaps in the numbering.
            if (!lista.adiciona({{QStringLiteral("POSICAO"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                                 {QStringLiteral("TAMANHO"), tamanho}}))
                return false;
        }
        if (!lista.conclui())
            return false;
    }
    return ImprimeRelatorio({QStringLiteral("GRADE"), QStringLiteral("IMGRADE"), {}, std::nullopt, {}}, destino,
                            arquivo);
}

} // namespace tavra
