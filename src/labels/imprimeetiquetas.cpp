#include "labels/imprimeetiquetas.h"

#include "common/janelas.h"
#include "common/mensagem.h"
#include "labels/loteetiquetas.h"

namespace tavra::etiquetas {

namespace {

// Says why a batch was not made; true when it was.
bool confere(LoteEtiquetas::Resultado r)
{
    using R = LoteEtiquetas::Resultado;
    switch (r) {
    case R::Gerado:
        return true;
    case R::NaoGravado:
        Mensagem::aviso(QStringLiteral("Antes da impressão, grave a movimentação."));
        return false;
    case R::Excesso:
        Mensagem::aviso(
            QStringLiteral("As quantidades passam de %L1 etiquetas. Confira-as.").arg(LoteEtiquetas::MaximoEtiquetas));
        return false;
    case R::Falhou:
        break;
    }
    Mensagem::aviso(Textos::OperacaoNaoRealizada);
    return false;
}

} // namespace

void imprimeEtiquetasMovimento(TipoMovimento tipo, const QString& numero)
{
    Mensagem::informacao(QStringLiteral("Lembre-se de gravar a entrada/saída antes da emissão das etiquetas."));
    if (confere(LoteEtiquetas::geraEtiquetasMovimento(tipo, numero)))
        Janelas::abre(QStringLiteral("ETI"));
}

void imprimeEtiquetasPedido(const QString& numero)
{
    if (confere(LoteEtiquetas::geraEtiquetasPedido(numero)))
        Janelas::abreModal(QStringLiteral("ETI"));
}

} // namespace tavra::etiquetas
