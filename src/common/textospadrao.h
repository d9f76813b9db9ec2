#pragma once

#include "common/resultado.h"

#include <QString>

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

enum class Ato { Gravar, Excluir };
// Why a save or a delete was refused, for the answers every screen words the same way: a change or a
// delete made meanwhile on another screen or terminal; anything else is "Operação não realizada.".
inline QString recusa(Resultado r, Ato ato)
{
    switch (r) {
    case Resultado::AlteradoEmOutraTela:
        return ato == Ato::Excluir ? AlteradoAntesDeExcluir : AlteradoEmOutraTela;
    case Resultado::ExcluidoEmOutraTela:
        return ExcluidoEmOutraTela;
    default:
        break;
    }
    return OperacaoNaoRealizada;
}
} // namespace Textos

} // namespace tavra
