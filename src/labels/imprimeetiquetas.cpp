#include "labels/imprimeetiquetas.h"

#include "common/janelas.h"
#include "common/mensagem.h"
#include "labels/loteetiquetas.h"

namespace tavra::etiquetas {

namespace {

// Says why a batch was not made or holds nothing to print; true when it stands ready with labels.
bool confere(Resultado r)
{
    using R = Resultado;
    switch (r) {
    case R::Feito: {
        // A batch without labels would open the window on a blank sheet.
        const std::optional<QList<LoteEtiquetas::Etiqueta>> lote = LoteEtiquetas::le();
        if (!lote)
            break;
        if (lote->isEmpty()) {
            Mensagem::aviso(NenhumaEtiqueta);
            return false;
        }
        return true;
    }
    case R::NaoEncontrado:
        Mensagem::aviso(QStringLiteral("Antes da impressão, grave a movimentação."));
        return false;
    case R::Recusado:
        Mensagem::aviso(
            QStringLiteral("As quantidades passam de %L1 etiquetas. Confira-as.").arg(LoteEtiquetas::MaximoEtiquetas));
        return false;
    default:
        break;
    }
    Mensagem::aviso(Textos::OperacaoNaoRealizada);
    return false;
}

// The label window open with a batch (from the movement screen or an order) keeps that batch: a second
// batch would change what it prints without the clerk at it knowing. The second request is refused and
// the open window comes forward when it can.
bool janelaEmUso()
{
    QWidget* aberta = Janelas::existente(QStringLiteral("ETI"));
    if (!aberta || !aberta->isVisible())
        return false;
    Mensagem::aviso(JanelaEtiquetasEmUso);
    aberta->raise();
    aberta->activateWindow();
    return true;
}

} // namespace

const QString JanelaEtiquetasEmUso = QStringLiteral(
    "A janela de impressão de etiquetas já está aberta com outro lote. Imprima ou feche essa janela antes de "
    "gerar novas etiquetas.");

const QString NenhumaEtiqueta =
    QStringLiteral("Nenhuma linha pede etiquetas: marque ETIQUETA = SIM nas linhas com quantidade, grave e peça as "
                   "etiquetas de novo.");

void imprimeEtiquetasMovimento(TipoMovimento tipo, const QString& numero)
{
    if (janelaEmUso())
        return;
    Mensagem::informacao(QStringLiteral("Lembre-se de gravar a entrada/saída antes da emissão das etiquetas."));
    if (confere(LoteEtiquetas::geraEtiquetasMovimento(tipo, numero)))
        Janelas::abre(QStringLiteral("ETI"));
}

void imprimeEtiquetasPedido(const QString& numero)
{
    if (janelaEmUso())
        return;
    if (confere(LoteEtiquetas::geraEtiquetasPedido(numero)))
        Janelas::abreModal(QStringLiteral("ETI"));
}

} // namespace tavra::etiquetas
