#include "finreports/impecon2.h"

#include "common/abertura.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "finreports/datacampo.h"
#include "finreports/listagemcontas.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tavra {

namespace {

QList<DefControle> controlesImpecon2()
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
        {QStringLiteral("T1"), T::Opcao, QStringLiteral("Ordem de Vencimento."), 3360, 1080, 2400, 255},
        {QStringLiteral("T2"), T::Opcao, QStringLiteral("Ordem de Emissão."), 3360, 1380, 2400, 255},
        {QStringLiteral("T4"), T::Opcao, QStringLiteral("Ordem de Operação."), 3360, 1680, 2400, 255},
        {QStringLiteral("T3"), T::Opcao, QStringLiteral("Ordem de Operação."), 3360, 3840, 2400, 255},
        {QStringLiteral("SSCommand7"), T::Botao, QStringLiteral("&Imprime"), 3240, 120, 1320, 375},
        {QStringLiteral("SSCommand3"), T::Botao, QStringLiteral("&Seleciona"), 4620, 120, 1320, 375},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 6000, 120, 1320, 375},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("DIGITE A DATA INICIAL E FINAL E CLIQUE NO BOTÃO IMPRIME."), 120, 2880, 7200, 255},
    };
    // clang-format on
}

// The order options and the order each asks for.
const std::pair<const char*, ListagemContas::Ordem> Ordens[] = {
    {"T1", ListagemContas::Ordem::Vencimento},
    {"T2", ListagemContas::Ordem::Emissao},
    {"T4", ListagemContas::Ordem::Operacao},
    {"T3", ListagemContas::Ordem::OperacaoPagto},
};

} // namespace

IMPECON2::IMPECON2(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("IMPECON2"));
    setWindowTitle(QStringLiteral("Impressão"));
    constroiFormulario(this, controlesImpecon2());
    tamanhoTwips(this, 7440, 3285);

    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    for (CampoMascara* c : {m_inicio, m_fim})
        c->setProperty("semCorFoco", true);
    controle<QRadioButton>(this, QStringLiteral("T1"))->setChecked(true);

    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this, &IMPECON2::imprime);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand3")), &QPushButton::clicked, this,
            [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    CentralizaSobreDono(this);
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiu(campo); });
    m_saida->observa({m_inicio, m_fim});
    setFocusProxy(m_inicio);
}

void IMPECON2::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Ampulheta::desliga();
    m_inicio->setFocus();
}

void IMPECON2::saiu(QWidget* campo)
{
    if (campo == m_inicio)
        confereDia(m_inicio, textoDia(Relogio::hoje()));
    else if (campo == m_fim)
        confereDia(m_fim, FimPadrao);
}

void IMPECON2::imprime()
{
    if (!m_saida->concluiCampoAtual())
        return;
    confereDia(m_inicio, InicioPadrao);
    confereDia(m_fim, FimPadrao);
    ListagemContas::Ordem ordem = ListagemContas::Ordem::Vencimento;
    for (const auto& [nome, o] : Ordens)
        if (controle<QRadioButton>(this, QString::fromLatin1(nome))->isChecked())
            ordem = o;
    const std::optional<ListagemContas::Variante> variante =
        ListagemContas::dePeriodo(controle<QLabel>(this, QStringLiteral("TT"))->text(), ordem);
    std::optional<int> linhas;
    {
        Ampulheta ampulheta;
        linhas = ListagemContas::preenche(variante, diaDoCampo(m_inicio), diaDoCampo(m_fim), m_inicio->texto(),
                                          m_fim->texto());
    }
    if (!linhas) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    if (!variante)
        return;
    const std::optional<Destino> destino = PerguntaVisualizar(true);
    if (!destino)
        return;
    // The title and the period also head a listing that found nothing.
    const QVariantMap cabecalho{{QStringLiteral("RELA"), variante->rela},
                                {QStringLiteral("DI"), m_inicio->texto()},
                                {QStringLiteral("DF"), m_fim->texto()}};
    if (!ImprimeRelatorio({variante->modelo, QStringLiteral("Rela3"), {}, {}, cabecalho}, *destino))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
