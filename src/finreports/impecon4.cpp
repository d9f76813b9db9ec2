#include "finreports/impecon4.h"

#include "common/abertura.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "finreports/datacampo.h"
#include "finreports/listagemcontas.h"
#include "people/cadastroclientes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tavra {

namespace {

QList<DefControle> controlesImpecon4()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    // clang-format off
    return {
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("Impressão"), 120, 120, 3000, 360, {}, Opcao::Negrito},
        {QStringLiteral("TT"), T::Rotulo, QString(), 120, 600, 7200, 300, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 1080, 1400, 255},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1680, 1080, 1400, 255},
        {QStringLiteral("A2"), T::Mascara, QString(), 120, 1335, 1400, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("A3"), T::Mascara, QString(), 1680, 1335, 1400, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("SELECIONE O CLIENTE:"), 120, 1800, 3000, 255},
        {QStringLiteral("A1"), T::Combo, QString(), 120, 2055, 7200, 315},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 6000, 120, 1320, 375},
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("&Seleciona"), 4620, 120, 1320, 375},
        {QStringLiteral("SSCommand7"), T::Botao, QStringLiteral("&Imprime"), 3240, 120, 1320, 375},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("DIGITE A DATA INICIAL,FINAL O NOME DO CLIENTE E CLIQUE NO BOTÃO IMPRIME."), 120, 2640, 7200, 255},
    };
    // clang-format on
}

} // namespace

IMPECON4::IMPECON4(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("IMPECON4"));
    setWindowTitle(QStringLiteral("Impressão"));
    constroiFormulario(this, controlesImpecon4());
    tamanhoTwips(this, 7440, 3000);

    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    m_cliente = controle<QComboBox>(this, QStringLiteral("A1"));
    // Every name of the register, suppliers and representatives too; a name not listed may be typed.
    m_cliente->addItems(CadastroClientes::nomes());
    m_cliente->setCurrentIndex(-1);
    m_cliente->setEditText(QString());
    m_cliente->setCompleter(nullptr);
    m_cliente->setProperty("enterTab", false);

    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this, &IMPECON4::imprime);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this,
            [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    CentralizaSobreDono(this);
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiu(campo); });
    m_saida->observa({m_inicio, m_fim, m_cliente});
    setFocusProxy(m_inicio);
}

void IMPECON4::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_inicio->setFocus();
}

void IMPECON4::saiu(QWidget* campo)
{
    if (campo == m_inicio)
        confereDia(m_inicio, InicioPadrao);
    else if (campo == m_fim)
        confereDia(m_fim, FimPadrao);
}

void IMPECON4::imprime()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const QString cliente = m_cliente->currentText().trimmed();
    if (cliente.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o Cliente."));
        m_cliente->setFocus();
        return;
    }
    confereDia(m_inicio, InicioPadrao);
    confereDia(m_fim, FimPadrao);
    const std::optional<ListagemContas::Variante> variante =
        ListagemContas::deCliente(controle<QLabel>(this, QStringLiteral("TT"))->text());
    std::optional<int> linhas;
    {
        Ampulheta ampulheta;
        linhas = ListagemContas::preenche(variante, diaDoCampo(m_inicio), diaDoCampo(m_fim), m_inicio->texto(),
                                          m_fim->texto(), cliente);
    }
    if (!linhas) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    if (!variante)
        return;
    const std::optional<Destino> destino = PerguntaVisualizar(false);
    // The title, the period and the customer also head a listing that found nothing.
    const QVariantMap cabecalho{{QStringLiteral("RELA"), variante->rela},
                                {QStringLiteral("DI"), m_inicio->texto()},
                                {QStringLiteral("DF"), m_fim->texto()},
                                {QStringLiteral("TIPO"), QStringLiteral("CLIENTE: ") + cliente}};
    if (!ImprimeRelatorio({variante->modelo, QStringLiteral("Rela3"), {}, {}, cabecalho},
                          destino.value_or(Destino::Impressora)))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
