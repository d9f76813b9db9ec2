#pragma once

#include "common/resultado.h"

#include <QString>
#include <optional>

namespace tavra {

// The standard texts of the program's messages, named once.
namespace Textos {
inline const QString OperacaoNaoRealizada = QStringLiteral("Operação não realizada.");
inline const QString OperacaoRealizada = QStringLiteral("Operação realizada com sucesso.");
inline const QString ExclusaoRealizada = QStringLiteral("Exclusão realizada com sucesso.");
inline const QString VerifiqueImpressora = QStringLiteral("Operação não realizada. Verifique a impressora.");
inline const QString ConfirmaExclusao = QStringLiteral("Confirma exclusão?");
inline const QString DataInvalida = QStringLiteral("Data inválida.");
inline const QString ValorInvalido = QStringLiteral("Valor inválido.");
inline const QString QuantidadeInteira = QStringLiteral("Digite a quantidade em números inteiros.");
// A save found the stored rows changed by another screen or another copy of the program since it loaded them.
inline const QString AlteradoEmOutraTela =
    QStringLiteral("Este registro foi alterado em outra tela ou terminal desde que foi carregado. "
                   "Carregue-o novamente antes de gravar.");
// A delete found them changed so: nothing was deleted.
inline const QString AlteradoAntesDeExcluir =
    QStringLiteral("Este registro foi alterado em outra tela ou terminal desde que foi carregado. "
                   "Carregue-o novamente antes de excluir.");
// A save or a delete found the record deleted or purged by another screen or copy since it was loaded.
inline const QString ExcluidoEmOutraTela =
    QStringLiteral("Este registro foi excluído em outra tela ou terminal desde que foi carregado. "
                   "Nada foi alterado.");

// A figure the screen read (a balance, a stock) was changed by another screen or copy before it was written:
// nothing was written, and the screen shows the figure as it is now.
inline const QString FiguraAlterada =
    QStringLiteral("Este valor foi alterado em outra tela ou terminal desde que foi lido. "
                   "A tela mostra o valor atual: confira-o antes de gravar.");

enum class Ato { Gravar, Excluir };

// A screen's own words for the refusals that mean something particular there (a number already taken, no
// code left, a sale item gone); one left empty reads "Operação não realizada.".
struct Proprias
{
    QString ocupado{};       // the key, number or name belongs to another stored record
    QString semChaveLivre{}; // no key is left to give
    QString naoEncontrado{}; // nothing is stored under the key any more
    // Settings the program keeps in one row of its own: emptied meanwhile, they read as changed.
    bool umaLinha = false;
};

// Why a save or a delete was refused, when there is something particular to say: a change or a delete made
// meanwhile on another screen or terminal, or one of the screen's own words. No value: the answer is the
// plain "Operação não realizada." (the database failed, or nothing more can be said).
inline std::optional<QString> motivoRecusa(Resultado r, Ato ato, const Proprias& proprias = {})
{
    QString texto;
    switch (r) {
    case Resultado::AlteradoEmOutraTela:
        return ato == Ato::Excluir ? AlteradoAntesDeExcluir : AlteradoEmOutraTela;
    case Resultado::ExcluidoEmOutraTela:
        if (proprias.umaLinha)
            return motivoRecusa(Resultado::AlteradoEmOutraTela, ato);
        return ExcluidoEmOutraTela;
    case Resultado::Ocupado:
        texto = proprias.ocupado;
        break;
    case Resultado::SemChaveLivre:
        texto = proprias.semChaveLivre;
        break;
    case Resultado::NaoEncontrado:
        texto = proprias.naoEncontrado;
        break;
    default:
        break;
    }
    if (texto.isEmpty())
        return std::nullopt;
    return texto;
}

// The message for a save or a delete that did not happen (anything but Feito), worded the same way on every
// screen: the particular reason, else "Operação não realizada.".
inline QString recusa(Resultado r, Ato ato, const Proprias& proprias = {})
{
    return motivoRecusa(r, ato, proprias).value_or(OperacaoNaoRealizada);
}
} // namespace Textos

} // namespace tavra
