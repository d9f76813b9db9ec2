#include "app/abretelaprotegida.h"

#include "app/senha2.h"
#include "app/senhas.h"
#include "common/janelas.h"
#include "common/teclado.h"

#include <QTimer>

namespace tavra::shell {

void AbreTelaProtegida(const QString& coluna, const QString& tela)
{
    if (!Janelas::registrada(tela))
        return;
    const std::optional<QVariant> guardado = Senhas::le(coluna.toUpper());
    if (!guardado || !guardado->isValid())
        return;
    if (!guardado->toString().isEmpty()) {
        if (auto* senha = Janelas::instancia<SENHA2>(QStringLiteral("SENHA2"))) {
            senha->pedeColuna(coluna.toUpper());
            Janelas::abre(QStringLiteral("SENHA2"));
        }
        return;
    }
    abreTelaLiberada(tela, true);
}

void abreTelaLiberada(const QString& tela, bool ampulheta)
{
    if (ampulheta)
        Ampulheta::liga();
    Janelas::abre(tela);
    // The screen has loaded by the time the queue runs again; never leave the hourglass behind a screen
    // that forgot to put the arrow back.
    if (ampulheta)
        QTimer::singleShot(0, [] { Ampulheta::desliga(); });
}

} // namespace tavra::shell
