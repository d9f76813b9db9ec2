/*
 * Opens the stock window PSEST with one line per size of a sale code's reference, reading the
 * size-grid names first when the caller does not pass them. The window is fetched by name, filled
 * with what linhasVerEstoque returns, and only then opened. A size grid or stock lines that cannot
 * be read show a warning and leave the window untouched.
 */
#include "stockquery/verestoque.h"

#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "products/gradetamanhos.h"
#include "stockquery/estoquereferencia.h"
#include "stockquery/psest.h"

namespace tavra {

void mostraEstoquePorTamanho(const QString& codigo)
{
    const std::optional<QStringList> nomes = GradeTamanhos::le();
    if (!nomes) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    mostraEstoquePorTamanho(codigo, *nomes);
}

void mostraEstoquePorTamanho(const QString& codigo, const QStringList& nomes)
{
    if (codigo.trimmed().isEmpty())
        return;
    // When no PSEST window is registered, or it is not a PSEST, nothing is shown and no warning is
    // given.
    auto* janela = qobject_cast<PSEST*>(Janelas::instancia(QStringLiteral("PSEST")));
    if (!janela)
        return;
    const auto linhas = linhasVerEstoque(codigo.trimmed(), nomes);
    if (linhas.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    janela->mostra(*linhas);
    Janelas::abre(QStringLiteral("PSEST"));
}

void VerEstoque(QWidget* campoCodigo, const QStringList& nomes)
{
    const QString codigo = textoDe(campoCodigo);
    if (codigo.trimmed().isEmpty()) {
        // The check guards against a null field; the empty code still returns.
        if (campoCodigo)
            campoCodigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    mostraEstoquePorTamanho(codigo, nomes);
}

} // namespace tavra
