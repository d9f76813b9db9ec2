#include "cash/valorcaixa.h"

#include "cash/caixa.h"
#include "cash/livrocaixa.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavra {

namespace {

const QString SaldoAlterado =
    QStringLiteral("O saldo foi alterado em outra tela ou terminal desde que foi lido: agora é %1. O valor digitado "
                   "foi mantido: confira-o antes de confirmar.");

} // namespace

ValorCaixa::ValorCaixa(const Feitio& feitio, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_feitio(feitio)
{
    setObjectName(feitio.nome);
    setWindowTitle(feitio.titulo);
    using T = TipoControle;
    const int y = feitio.abaixo;
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Shape1"), T::Caixa, QString(), 240, 480 + y, 4575, 1095},
        {QStringLiteral("Label1"), T::Rotulo, feitio.instrucao, 240, 120 + y, 4575, 240, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), T::Rotulo, feitio.legenda, 360, 600 + y, 1800, 240},
        {QStringLiteral("A1"), T::Mascara, QString(), 360, 840 + y, 1815, 435, {}, Opcao::Direita | Opcao::Negrito, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("Command28"), T::Botao, QStringLiteral("0&1- CONFIRMA"), 2640, 840 + y, 1815, 435},
        {QStringLiteral("NN"), T::Texto, QString(), 480, 2520 + y, 375, 285, {}, Opcao::Oculto | Opcao::ForaDoTab},
    });
    // clang-format on
    setFixedSize(twips(feitio.largura), twips(feitio.altura));

    m_A1 = controle<CampoMascara>(this, QStringLiteral("A1"));
    m_NN = controle<QLineEdit>(this, QStringLiteral("NN"));
    QFont f = m_A1->font();
    f.setPointSizeF(9.75);
    m_A1->setFont(f);
    aplicaMascaraValor(m_A1, LivroCaixa::ValorMaximo);
    m_A1->setTexto(QStringLiteral("0,00"));
    // Enter in the amount goes on to the button; Alt+1 confirms from anywhere in the window.
    connect(controle<QPushButton>(this, QStringLiteral("Command28")), &QPushButton::clicked, this,
            &ValorCaixa::confirma);

    instalaTeclado(this);
    m_saida = new SaidaCampo(this, [this](QWidget* campo) {
        if (campo == m_A1 && m_A1->texto().trimmed().isEmpty())
            m_A1->setTexto(QStringLiteral("0,00"));
    });
    m_saida->observa({m_A1});
    CentralizaForm(this);
    setFocusProxy(m_A1);
}

void ValorCaixa::propoe(const QString& valor, FiguraLida lida)
{
    m_A1->setTexto(valor);
    m_saida->propoe(m_A1);
    m_proposto = Money::parseExato(valor);
    m_lida = std::move(lida);
}

void ValorCaixa::confirma()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const QString texto = m_A1->texto().trimmed();
    const std::optional<Money> valor = texto.isEmpty() ? Money() : Money::parse(texto);
    const bool negativoProposto = valor && m_proposto && *valor == *m_proposto;
    if (!valor || qAbs(valor->raw()) > LivroCaixa::ValorMaximo || (*valor < Money() && !negativoProposto)) {
        Mensagem::aviso(Textos::ValorInvalido);
        m_A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    LancamentoCaixa l = m_feitio.lancamento(*valor);
    // Nothing stored: the window stays with its amount, and the cash book as it was. A proposed amount
    // whose figure changed meanwhile (the other terminal closed the same day) is proposed again as it is now.
    const Resultado r =
        m_lida.lida() ? LivroCaixa::lanca(l, m_lida) : (LivroCaixa::lanca(l) ? Resultado::Feito : Resultado::Falhou);
    if (r == Resultado::AlteradoEmOutraTela) {
        // An amount the clerk typed himself stays: the new figure is only told, so one more Enter never
        // posts an amount the clerk did not choose. The proposal he accepted is replaced by the new one.
        const bool digitado = !m_proposto || *valor != *m_proposto;
        const QString textoDigitado = m_A1->texto();
        repropoe();
        AtualizaCaixa();
        if (digitado) {
            const QString novo = m_A1->texto().trimmed();
            m_A1->setTexto(textoDigitado);
            Mensagem::aviso(SaldoAlterado.arg(novo));
        } else {
            Mensagem::aviso(Textos::FiguraAlterada);
        }
        m_A1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (r != Resultado::Feito) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_NN->setText(l.codigo);
    close();
    AtualizaCaixa(l);
}

} // namespace tavra
