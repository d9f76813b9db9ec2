/*
 * Birthday-month window: the clerk types a month and prints either address labels (report R4) or
 * letters (report R4x) for the customers and dependants born in it. The form is built from a table
 * of control definitions. Both print buttons go through imprime, which checks the month, requires
 * a store name for letters, fills the work table Rela from ListasClientes and sends it to the
 * chosen destination. The select button only opens the printer choice.
 */
#include "nas.h"

#include "listasclientes.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QPushButton>

namespace tavra {

namespace {

// MES is the only input. The four buttons are found by these names in the constructor, so renaming
// one here means renaming it there too.
QList<DefControle> controlesNas()
{
    // clang-format off
    return {
        {QStringLiteral("Shape1"), TipoControle::Caixa, QString(), 60, 60, 5280, 1560},
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("Impressão"), 180, 150, 1200, 255, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), TipoControle::Rotulo, QStringLiteral("DIGITE O MÊS:"), 180, 780, 1800, 255},
        {QStringLiteral("MES"), TipoControle::Mascara, QString(), 180, 1050, 600, 315, {}, Opcao::Centro},
        {QStringLiteral("SSCommand7"), TipoControle::Botao, QStringLiteral("&Imprime"), 1380, 120, 960, 450},
        {QStringLiteral("SSCommand1"), TipoControle::Botao, QStringLiteral("&Seleciona"), 3360, 120, 960, 450},
        {QStringLiteral("SSCommand5"), TipoControle::Botao, QStringLiteral("&Volta"), 4350, 120, 960, 450},
        {QStringLiteral("Command1"), TipoControle::Botao, QStringLiteral("&Carta"), 2370, 120, 960, 450},
    };
    // clang-format on
}

} // namespace

NAS::NAS(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Etiquetas p/ mês de nascimento"));
    constroiFormulario(this, controlesNas());
    tamanhoTwips(this, 5400, 1680);
    m_mes = controle<CampoMascara>(this, QStringLiteral("MES"));
    m_mes->setProperty("enterTab", false);
    // The field accepts 1 to 12 and shows that message for anything else. It starts at "01".
    aplicaQuantidade(m_mes, 1, 12, QStringLiteral("Mês inválido."));
    m_mes->setTexto(QStringLiteral("01"));
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this,
            &NAS::imprimeEtiquetas);
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &NAS::imprimeCarta);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this,
            [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);
    instalaTeclado(this);
    m_mes->setFocus();
}

void NAS::imprimeEtiquetas()
{
    imprime(false);
}

void NAS::imprimeCarta()
{
    imprime(true);
}

void NAS::imprime(bool carta)
{
    // leMes accepts one or two digits from 1 to 12, so both "13" and an empty field give no value.
    const auto mes = ListasClientes::leMes(m_mes->digitado());
    if (!mes) {
        // An empty field gets the prompt; anything else gets the field's own reason for refusing
        // it.
        Mensagem::aviso(m_mes->vazio() ? QStringLiteral("Digite o mês de nascimento, de 1 a 12.")
                                       : motivoDaRecusa(m_mes));
        m_mes->setFocus();
        return;
    }
    // The letter is signed with the store's name: without one it would end unsigned.
    if (carta) {
        const auto loja = ListasClientes::nomeLoja();
        // No value means the store settings could not be read, which is reported like any other
        // print failure.
        if (!loja) {
            Mensagem::aviso(Textos::VerifiqueImpressora);
            return;
        }
        // A name made only of blanks counts as no name.
        if (loja->trimmed().isEmpty()) {
            Mensagem::aviso(QStringLiteral(
                "Para imprimir as cartas, cadastre o nome da loja em CADASTRO DA LOJA, antes da impressão."));
            return;
        }
    }
    // This advice is shown before either output, letters included.
    Mensagem::aviso(QStringLiteral(
        "A impressão de etiquetas é para impressora Laser ou Jato de Tinta. Recomenda-se Etiquetas Pimaco - "
        "Cód.6280 - 30(Etiquetas p/ folha)."));
    // Customers come first in code order, then dependants by day of birth. Letters carry the day
    // and month, and labels carry the address.
    const auto linhas = ListasClientes::aniversariantes(*mes, carta ? ListasClientes::Formato::Carta
                                                                    : ListasClientes::Formato::Etiqueta);
    // Rela is refilled only when the lines were read. A failure in either step shows the message
    // and prints nothing.
    if (!linhas || !ListasClientes::preencheRela(*linhas)) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    // No destination means the clerk cancelled, so nothing more is shown.
    const auto destino = PerguntaVisualizar(false);
    if (!destino)
        return;
    // Letters use report R4x and labels R4, each over all of Rela with no filter.
    if (!ImprimeRelatorio(
            {carta ? QStringLiteral("R4x") : QStringLiteral("R4"), QStringLiteral("Rela"), Filtro(), std::nullopt, {}},
            *destino))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
