/*
 * The store's settings window: name, phone, two address lines, two lines of the message printed at
 * the end of a sale, the printer port and a hidden screen colour. The constructor builds the form
 * and then calls carrega, which takes the row's signature and fills the fields from Loja::le.
 * grava reads the fields back into a Loja, shows the corrected port and colour on the screen, and
 * stores the row against the signature taken at the last load or save. Only a save that went
 * through refreshes the signature, updates the menus and moves on through ProximaEntrada.
 */
#include "app/empre.h"

#include "app/imagens.h"
#include "app/inicio.h"
#include "app/loja.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/teclado.h"

#include <QComboBox>

namespace tavra::shell {

EMPRE::EMPRE(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Cadastro da Loja"));
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("IDENTIFICAÇÃO DA LOJA"), 240, 780, 5000, 255, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), TipoControle::Rotulo, QStringLiteral("NOME:"), 240, 1140, 1400, 255},
        {QStringLiteral("A1"), TipoControle::Texto, {}, 1680, 1080, 6000, 315},
        {QStringLiteral("Label3"), TipoControle::Rotulo, QStringLiteral("TELEFONE:"), 240, 1560, 1400, 255},
        {QStringLiteral("A2"), TipoControle::Texto, {}, 1680, 1500, 2400, 315},
        {QStringLiteral("Label4"), TipoControle::Rotulo, QStringLiteral("ENDEREÇO:"), 240, 1980, 1400, 255},
        {QStringLiteral("A3"), TipoControle::Texto, {}, 1680, 1920, 6000, 315},
        {QStringLiteral("A4"), TipoControle::Texto, {}, 1680, 2280, 6000, 315},
        {QStringLiteral("Label5"), TipoControle::Rotulo, QStringLiteral("MENSAGEM PARA O FINAL DA IMPRESSÃO DA VENDA."), 240, 2760, 6000, 255},
        {QStringLiteral("A5"), TipoControle::Texto, {}, 1680, 3060, 6000, 315},
        {QStringLiteral("A6"), TipoControle::Texto, {}, 1680, 3420, 6000, 315},
        {QStringLiteral("Label6"), TipoControle::Rotulo, QStringLiteral("IMPRESSORA LIGADA NA:"), 240, 3900, 2400, 255},
        {QStringLiteral("A10"), TipoControle::Combo, {}, 2760, 3840, 1800, 315},
        {QStringLiteral("Label7"), TipoControle::Rotulo, QStringLiteral("COR DA TELA INICIAL:"), 4800, 3900, 2000, 255, {}, Opcao::Oculto},
        {QStringLiteral("COR"), TipoControle::Combo, {}, 6840, 3840, 1500, 315, {}, Opcao::Oculto},
        {QStringLiteral("Command16"), TipoControle::Botao, {}, 120, 120, 735, 555},
        {QStringLiteral("Command7"), TipoControle::Botao, {}, 900, 120, 735, 555},
    });
    // clang-format on
    tamanhoTwips(this, 8040, 4560);
    // Both combo lists are filled here, before carrega runs at the end of the constructor and sets
    // their texts.
    controle<QComboBox>(this, QStringLiteral("A10"))->addItems({QStringLiteral("LPT1"), QStringLiteral("USB")});
    controle<QComboBox>(this, QStringLiteral("COR"))
        ->addItems({QStringLiteral("VERDE"), QStringLiteral("AZUL"), QStringLiteral("PRETO"), QStringLiteral("ROSA")});

    ligaGravaVolta(this, QStringLiteral("Grava "), QStringLiteral("sdfsd"), QStringLiteral("sdfsdf"),
                   [this] { grava(); });

    instalaTeclado(this);
    CentralizaForm(this);
    carrega();
}

void EMPRE::carrega()
{
    // The signature is taken before the row is read, and the next save is checked against it.
    m_assinatura = Loja::assinatura();
    const auto lida = Loja::le();
    // When the read fails, the fields keep whatever they held and only a warning is shown; the
    // signature taken above stays in place.
    if (!lida) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const Loja& l = *lida;
    defineTexto(controle(this, QStringLiteral("A1")), l.nome);
    defineTexto(controle(this, QStringLiteral("A2")), l.telefone);
    defineTexto(controle(this, QStringLiteral("A3")), l.endereco1);
    defineTexto(controle(this, QStringLiteral("A4")), l.endereco2);
    defineTexto(controle(this, QStringLiteral("A5")), l.mensagem1);
    defineTexto(controle(this, QStringLiteral("A6")), l.mensagem2);
    defineTexto(controle(this, QStringLiteral("A10")), l.impressora);
    defineTexto(controle(this, QStringLiteral("COR")), l.cor);
}

void EMPRE::grava()
{
    // Every field is read from the screen, so the whole row is written again, not only the fields
    // that changed.
    Loja l;
    l.nome = textoDe(controle(this, QStringLiteral("A1")));
    l.telefone = textoDe(controle(this, QStringLiteral("A2")));
    l.endereco1 = textoDe(controle(this, QStringLiteral("A3")));
    l.endereco2 = textoDe(controle(this, QStringLiteral("A4")));
    l.mensagem1 = textoDe(controle(this, QStringLiteral("A5")));
    l.mensagem2 = textoDe(controle(this, QStringLiteral("A6")));
    l.impressora = textoDe(controle(this, QStringLiteral("A10")));
    l.cor = textoDe(controle(this, QStringLiteral("COR")));
    // The port and colour are corrected on the screen too, so it shows what is stored.
    defineTexto(controle(this, QStringLiteral("A10")), Loja::portaValida(l.impressora));
    defineTexto(controle(this, QStringLiteral("COR")), Loja::corValida(l.cor));
    const Resultado r = l.grava(m_assinatura);
    // A refused save returns here with the typed values still on the screen and the old signature
    // kept, so the next save is checked against the same row.
    if (r != Resultado::Feito) {
        // The settings are one row the program keeps: emptied meanwhile, they read as changed.
        Mensagem::recusa(r, Textos::Ato::Gravar, {.umaLinha = true});
        return;
    }
    // The row just written becomes the new base, so a second save in a row is checked against it
    // and not against the row loaded first.
    m_assinatura = Loja::assinatura();
    mostraLojaNosMenus();
    Mensagem::aviso(QStringLiteral("Operação realizada."));
    ProximaEntrada::gravou(this);
}

} // namespace tavra::shell
