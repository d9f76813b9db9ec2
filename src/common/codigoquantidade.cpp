#include "common/codigoquantidade.h"

#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/leitorcodigos.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/textospadrao.h"

#include <QLineEdit>

namespace tavra {

CodigoQuantidade::CodigoQuantidade(QWidget* janela, Opcoes opcoes) : QObject(janela), m_opcoes(std::move(opcoes))
{
    instalaTeclado(janela);
    // Enter in the code looks it up at once, not after the keys queued behind the Enter: the next code a
    // scanner sends is typed where codes are taken.
    m_opcoes.codigo->setProperty("enterTab", false);
    connect(m_opcoes.codigo, &QLineEdit::returnPressed, this, &CodigoQuantidade::enterNoCodigo);
    m_saida = new SaidaCampo(janela, [this](QWidget* campo) { sai(campo); });
    m_saida->observa({m_opcoes.codigo, m_opcoes.quantidade});
    new LeitorCodigos(janela, m_opcoes.recebeLeitura);
    new ColagemCodigos(m_opcoes.codigo, m_opcoes.recebeLeitura);
}

std::optional<QStringList> CodigoQuantidade::nomeiaTamanhos(QWidget* janela, std::optional<QStringList> nomes)
{
    if (!nomes)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    for (int i = 0; i < 50; ++i)
        defineTexto(controle(janela, QStringLiteral("A%1").arg(i + 1)), nomes.value_or(QStringList()).value(i));
    return nomes;
}

QString CodigoQuantidade::codigoDe(const QString& digitado)
{
    return CodigoProduto::le(digitado, CodigoProduto::Forma::Etiqueta).codigo;
}

CodigoProduto CodigoQuantidade::leitura(const QString& lido)
{
    return CodigoProduto::le(lido, CodigoProduto::Forma::Lida);
}

QString CodigoQuantidade::codigoAConsultar()
{
    if (!lendo)
        limpaLinhaRecusa(m_opcoes.recusa);
    const CodigoProduto lido = CodigoProduto::le(m_opcoes.codigo->text(), CodigoProduto::Forma::Etiqueta);
    m_opcoes.codigo->setText(lido.codigo);
    consultado = lido.codigo;
    recusa = lido.recusa;
    if (!recusa.isEmpty()) {
        recusaNaLinha(m_opcoes.recusa, recusa);
        return QString();
    }
    return lido.codigo;
}

void CodigoQuantidade::enterNoCodigo()
{
    if (m_opcoes.consulta()) {
        m_opcoes.depoisDoCodigo->setFocus(Qt::TabFocusReason);
        return;
    }
    // Refused or empty: the clerk stays on the code, selected, so the next code typed or scanned replaces it.
    m_opcoes.codigo->selectAll();
}

void CodigoQuantidade::sai(QWidget* campo)
{
    if (lendo)
        return;
    // A code already looked up by its Enter is not looked up again as the focus leaves it.
    if (campo == m_opcoes.codigo && codigoDe(m_opcoes.codigo->text()) != consultado)
        m_opcoes.consulta();
    else if (campo == m_opcoes.quantidade)
        m_opcoes.saiQuantidade();
}

} // namespace tavra
