/*
 * The label sheet print window. It builds its form from a control table, lists every label model
 * in the combo, and loads the store's name and the kept margins when the program shows it.
 * Printing checks and saves the four margins, asks the chosen model to complete the batch, refuses
 * an empty batch, and previews the model's report over the BARRA table, shifted by the margins
 * when the model allows it. m_lido enforces the order: printing reloads first if the last load
 * failed, so margins that were never read are not saved over the kept ones.
 */
#include "labels/eti.h"

#include "common/abertura.h"
#include "common/dadosloja.h"
#include "common/formulario.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "labels/imprimeetiquetas.h"
#include "labels/loteetiquetas.h"
#include "labels/margensetiqueta.h"
#include "labels/modeloetiqueta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace tavra {

namespace {

// The batch this copy made was replaced by another screen or copy since the window opened with it.
const QString LoteSubstituido =
    QStringLiteral("O lote de etiquetas foi alterado em outra tela ou terminal desde que foi gerado. Feche esta "
                   "janela e gere as etiquetas novamente.");

QList<DefControle> controles()
{
    using T = TipoControle;
    // Foco marks the labels as out of the tab order, so focus moves only among the inputs.
    constexpr int Foco = Opcao::ForaDoTab;
    // clang-format off
    return {
        {QStringLiteral("Combo1"), T::ComboFixo, QString(), 240, 1020, 4455, 315},
        {QStringLiteral("TT"), T::Texto, QString(), 240, 1680, 4455, 315},
        {QStringLiteral("C"), T::Marca, QStringLiteral("sem valor"), 240, 2160, 1455, 255},
        {QStringLiteral("M1"), T::Texto, QString(), 240, 2880, 735, 315},
        {QStringLiteral("M2"), T::Texto, QString(), 1320, 2880, 735, 315},
        {QStringLiteral("M3"), T::Texto, QString(), 2400, 2880, 735, 315},
        {QStringLiteral("M4"), T::Texto, QString(), 3480, 2880, 735, 315},
        {QStringLiteral("SSCommand7"), T::Botao, QStringLiteral("&Imprime"), 240, 3480, 1335, 435},
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("&Seleciona"), 1800, 3480, 1335, 435},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 3360, 3480, 1335, 435},
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("Etiqueta"), 240, 120, 4455, 315, {}, Opcao::Negrito | Foco},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("Selecione a opção de impressão e clique no botão  [Imprime]:"), 240, 540, 4455, 450, {}, Foco},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("Nome para Identificação de Etiqueta:"), 240, 1380, 4455, 255, {}, Foco},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("MARGENS:"), 240, 2400, 1455, 195, {}, Opcao::Negrito | Foco},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("TOPO:"), 240, 2640, 1000, 195, {}, Foco},
        {QStringLiteral("Label6"), T::Rotulo, QStringLiteral("ESQUERDA:"), 1320, 2640, 1000, 195, {}, Foco},
        {QStringLiteral("Label7"), T::Rotulo, QStringLiteral("DIREITA:"), 2400, 2640, 1000, 195, {}, Foco},
        {QStringLiteral("Label8"), T::Rotulo, QStringLiteral("BASE:"), 3480, 2640, 1000, 195, {}, Foco},
    };
    // clang-format on
}

} // namespace

ETI::ETI(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ETI"));
    setWindowTitle(QStringLiteral("Impressão"));
    constroiFormulario(this, controles());
    tamanhoTwips(this, 4935, 4140);
    // The size is fixed only after tamanhoTwips has set it.
    setFixedSize(size());

    m_modelo = controle<QComboBox>(this, QStringLiteral("Combo1"));
    m_nome = controle<QLineEdit>(this, QStringLiteral("TT"));
    m_semValor = controle<QCheckBox>(this, QStringLiteral("C"));
    for (const char* nome : {"M1", "M2", "M3", "M4"}) {
        auto* campo = controle<QLineEdit>(this, QLatin1String(nome));
        // Each margin field accepts 0 to MargensEtiqueta::Maxima; the refusal text given here is
        // what motivoDaRecusa reports when printing rejects a field.
        aplicaQuantidade(campo, 0, MargensEtiqueta::Maxima, QStringLiteral("Margem inválida."));
        m_margens.append(campo);
    }
    for (const ModeloEtiqueta& m : ModeloEtiqueta::todos())
        m_modelo->addItem(m.nome);
    // No model starts selected; with the abreLista property the list opens when the window opens,
    // so the clerk picks one.
    m_modelo->setCurrentIndex(-1);

    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this, &ETI::imprime);
    // This only opens the printer choice; its result is not used here.
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this,
            [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    CentralizaSobreDono(this);
    m_modelo->setProperty("abreLista", true);
    AbreListaNaAbertura(m_modelo);
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Only shows the program itself makes reload the data, so typed margins survive a
// restore.
void ETI::showEvent(QShowEvent* e)
{
    // The store's name and the margins are read afresh every time the window comes up.
    if (!e->spontaneous())
        carrega();
    QWidget::showEvent(e);
    // Focus goes to the model list after the base class has shown the window.
    m_modelo->setFocus();
}

void ETI::carrega()
{
    // Both are read before either is shown, so the fields never show one without the other.
    const std::optional<DadosLoja> loja = DadosLoja::le();
    const std::optional<MargensEtiqueta> m = MargensEtiqueta::carrega();
    m_lido = loja && m;
    if (!m_lido) {
        // Nothing shown in their place: a blank margin would be printed and kept as 0.
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_nome->setText(loja->nome);
    // Four values, one for each margin field the constructor built, in the same order.
    const int valores[] = {m->topo, m->esquerda, m->direita, m->base};
    for (int i = 0; i < m_margens.size(); ++i)
        m_margens[i]->setText(QString::number(valores[i]));
}

void ETI::imprime()
{
    // The kept margins and the store's name, if they could not be read when the window came up.
    if (!m_lido) {
        carrega();
        if (!m_lido)
            return;
    }
    int lidas[4] = {};
    // The first field that cannot be read gets focus with its text selected, and nothing is saved.
    for (int i = 0; i < m_margens.size(); ++i) {
        const std::optional<int> m = MargensEtiqueta::le(m_margens[i]->text());
        if (!m) {
            Mensagem::aviso(motivoDaRecusa(m_margens[i]));
            m_margens[i]->setFocus();
            m_margens[i]->selectAll();
            return;
        }
        lidas[i] = *m;
    }
    const MargensEtiqueta margens{lidas[0], lidas[1], lidas[2], lidas[3]};
    // The margins are saved before the batch is completed, so they are kept even when the rest of
    // the print fails.
    if (!margens.grava()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // Combo text that names no model ends printing here with no message.
    const ModeloEtiqueta* modelo = ModeloEtiqueta::porNome(m_modelo->currentText());
    if (!modelo)
        return;
    // A batch replaced by another screen or copy gets its own message, telling the clerk to
    // generate it again.
    const Resultado completo = modelo->completaLote(m_nome->text().trimmed());
    if (completo != Resultado::Feito) {
        Mensagem::aviso(completo == Resultado::AlteradoEmOutraTela ? LoteSubstituido : Textos::OperacaoNaoRealizada);
        return;
    }
    // No sheet goes out blank.
    const std::optional<QList<LoteEtiquetas::Etiqueta>> lote = LoteEtiquetas::le();
    // No value means a read failure; an empty list means the batch holds no label. Each case gets
    // its own message.
    if (!lote || lote->isEmpty()) {
        Mensagem::aviso(lote ? etiquetas::NenhumaEtiqueta : Textos::OperacaoNaoRealizada);
        return;
    }
    // The sheet's labels move by the store's margins, keeping their size and pitch; the stickers stay where the
    // sheet has them, and the report layer tells the clerk where a printer cannot reach them.
    Relatorio r{modelo->arquivo(m_semValor->isChecked()), QStringLiteral("BARRA"), {}, std::nullopt, {}};
    // Only models that allow it are shifted; the others print at the sheet's own positions.
    if (modelo->ajustaMargens)
        r.deslocamento = margens.deslocamento();
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
