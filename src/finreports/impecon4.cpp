#include "finreports/impecon4.h"

#include "common/campomascara.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "finreports/datacampo.h"
#include "people/cadastroclientes.h"

#include <QComboBox>

namespace tavra {

// clang-format off
IMPECON4::IMPECON4(QWidget* parent)
    : JanelaListagem(parent, QStringLiteral("IMPECON4"), {
        {QStringLiteral("Label5"), TipoControle::Rotulo, QStringLiteral("SELECIONE O CLIENTE:"), 120, 1800, 3000, 255},
        {QStringLiteral("A1"), TipoControle::Combo, QString(), 120, 2055, 7200, 315},
        botaoVolta(),
        botaoSeleciona(QStringLiteral("SSCommand1")),
        botaoImprime(),
        {QStringLiteral("Label4"), TipoControle::Rotulo, QStringLiteral("DIGITE A DATA INICIAL,FINAL O NOME DO CLIENTE E CLIQUE NO BOTÃO IMPRIME."), 120, 2640, 7200, 255},
    }, 3000)
// clang-format on
{
    m_cliente = controle<QComboBox>(this, QStringLiteral("A1"));
    // The names of the register, suppliers and representatives too; a name not listed may be typed. The register
    // may hold tens of thousands: the list holds the first names beginning with what is typed, read as it is typed.
    if (!CadastroClientes::quantidade())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_cliente->setModel(new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return CadastroClientes::nomesComecando(prefixo, maximo); },
        m_cliente));
    instalaListaSemCompletar(m_cliente);
    m_cliente->setCurrentIndex(-1);
    m_cliente->setEditText(QString());
    m_cliente->setProperty("enterTab", false);
    liga(QStringLiteral("SSCommand1"), {m_cliente});
}

void IMPECON4::imprime()
{
    if (!concluiCampo())
        return;
    const QString cliente = m_cliente->currentText().trimmed();
    if (cliente.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o Cliente."));
        m_cliente->setFocus();
        return;
    }
    confereDia(m_inicio, InicioPadrao);
    confereDia(m_fim, FimPadrao);
    imprimeListagem(ListagemContas::deCliente(titulo()), cliente, false);
}

} // namespace tavra
