/*
 * Builds the promissory-note screen from a table of controls, wires its four commands and watches
 * the name fields and the three due-date lists through a SaidaCampo. Leaving a name field copies
 * the person's tax number into the field beside it, and leaving a due-date list checks the day. A
 * refused day sets m_vencimentoRecusado, which entering any field clears, and which blocks the
 * front print until then. The front print checks the note, stores it in the work table with
 * NotaPromissoria::guardaParaImpressao and previews model P1IMP. The back print previews model
 * P2IMP over that same table, so a front must be printed first.
 */
#include "documents/np.h"

#include "documents/notapromissoria.h"
#include "documents/valordocumento.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace tavra {

namespace {

// Shown when the payee (A7) is blank or the amount cannot be read or written out in words.
const QString Preencha = QStringLiteral("Preencha os campos corretamente antes de concluir.");
// The back asked for before any front was printed.
const QString ImprimaAFrente =
    QStringLiteral("Nenhuma frente de nota promissória foi impressa: imprima a frente antes do verso.");

// Each name field and the tax number field beside it.
const QList<QPair<QString, QString>> Pessoas{{QStringLiteral("A7"), QStringLiteral("A8")},
                                             {QStringLiteral("A11"), QStringLiteral("A12")},
                                             {QStringLiteral("A16"), QStringLiteral("A17")},
                                             {QStringLiteral("A18"), QStringLiteral("A19")}};

// Each entry gives a control's name, kind and caption, then four numbers that place and size it;
// the field names are the columns NotaPromissoria::textos() reads. The number field CODi takes
// four digits and starts at 0001.
QList<DefControle> controlesNp()
{
    using T = TipoControle;
    // clang-format off
    return {
        {QStringLiteral("lblVenc"), T::Rotulo, QStringLiteral("VENCIMENTO:"), 120, 660, 3000, 255},
        {QStringLiteral("A1"), T::ComboFixo, QString(), 120, 930, 800, 315},
        {QStringLiteral("A2"), T::ComboFixo, QString(), 1000, 930, 1900, 315},
        {QStringLiteral("A3"), T::ComboFixo, QString(), 3000, 930, 1100, 315},
        {QStringLiteral("lblCODi"), T::Rotulo, QStringLiteral("NÚMERO:"), 4400, 660, 1200, 255},
        {QStringLiteral("CODi"), T::Mascara, QStringLiteral("0001"), 4400, 930, 900, 315, {}, 0, QStringLiteral("####")},
        {QStringLiteral("lblA4"), T::Rotulo, QStringLiteral("VALOR:"), 5600, 660, 1200, 255},
        {QStringLiteral("A4"), T::Mascara, QString(), 5600, 930, 2000, 315, {}, Opcao::Direita, QString(), QStringLiteral("###,##0.00")},
        {QStringLiteral("lblA6"), T::Rotulo, QStringLiteral("PAGAR:"), 120, 1380, 1800, 255},
        {QStringLiteral("A6"), T::Texto, QString(), 120, 1650, 3000, 315},
        {QStringLiteral("lblA7"), T::Rotulo, QStringLiteral("A:"), 120, 2100, 1800, 255},
        {QStringLiteral("A7"), T::Combo, QString(), 120, 2370, 5400, 315},
        {QStringLiteral("lblA8"), T::Rotulo, QStringLiteral("CPF / CNPJ.:"), 5700, 2100, 2400, 255},
        {QStringLiteral("A8"), T::Mascara, QString(), 5700, 2370, 2600, 315},
        {QStringLiteral("lblA10"), T::Rotulo, QStringLiteral("PAGÁVEL EM:"), 120, 2820, 1800, 255},
        {QStringLiteral("A10"), T::Texto, QString(), 120, 3090, 5400, 315},
        {QStringLiteral("lblA15"), T::Rotulo, QStringLiteral("DATA DA EMISSÃO:"), 5700, 2820, 2400, 255},
        {QStringLiteral("A15"), T::Texto, QString(), 5700, 3090, 2600, 315},
        {QStringLiteral("lblA11"), T::Rotulo, QStringLiteral("EMITENTE:"), 120, 3540, 1800, 255},
        {QStringLiteral("A11"), T::Combo, QString(), 120, 3810, 5400, 315},
        {QStringLiteral("lblA12"), T::Rotulo, QStringLiteral("C.P.F.: / CNPJ.:"), 5700, 3540, 2400, 255},
        {QStringLiteral("A12"), T::Mascara, QString(), 5700, 3810, 2600, 315},
        {QStringLiteral("lblA14"), T::Rotulo, QStringLiteral("ENDEREÇO"), 120, 4260, 1800, 255},
        {QStringLiteral("A14"), T::Texto, QString(), 120, 4530, 8180, 315},
        {QStringLiteral("lblAval"), T::Rotulo, QStringLiteral("AVALISTA(S):"), 120, 4980, 1800, 255},
        {QStringLiteral("lblA16"), T::Rotulo, QStringLiteral("NOME:"), 120, 5250, 1800, 255},
        {QStringLiteral("A16"), T::Combo, QString(), 120, 5520, 5400, 315},
        {QStringLiteral("lblA17"), T::Rotulo, QStringLiteral("C.P.F.: / CNPJ.:"), 5700, 5250, 2400, 255},
        {QStringLiteral("A17"), T::Mascara, QString(), 5700, 5520, 2600, 315},
        {QStringLiteral("lblA18"), T::Rotulo, QStringLiteral("NOME:"), 120, 5970, 1800, 255},
        {QStringLiteral("A18"), T::Combo, QString(), 120, 6240, 5400, 315},
        {QStringLiteral("lblA19"), T::Rotulo, QStringLiteral("C.P.F.: / CNPJ.:"), 5700, 5970, 2400, 255},
        {QStringLiteral("A19"), T::Mascara, QString(), 5700, 6240, 2600, 315},
        {QStringLiteral("Command5"), T::Botao, QString(), 120, 60, 540, 450},
        {QStringLiteral("Command3"), T::Botao, QString(), 690, 60, 540, 450},
        {QStringLiteral("Command1"), T::Botao, QString(), 1260, 60, 540, 450},
        {QStringLiteral("Command25"), T::Botao, QString(), 1830, 60, 540, 450},
    };
    // clang-format on
}

} // namespace

// The form is built before any controle() lookup, because each lookup finds a control by the name
// the table gave it.
NP::NP(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Nota Promissória"));
    constroiFormulario(this, controlesNp());
    tamanhoTwips(this, 8500, 7200);
    // clang-format off
    ligaComandos(this, {
        {"sd", "Novo", "Command5", QStyle::SP_FileIcon, "Novo", [this] { novo(); }},
        {"fdg", "Imprime frente", "Command3", QStyle::SP_ArrowForward, "Imprime frente", [this] { imprimeFrente(); }},
        {"gfh", "Imprime verso", "Command1", QStyle::SP_ArrowBack, "Imprime verso", [this] { imprimeVerso(); }},
        comandoVolta(this, "sad", "Command25"),
    });
    // clang-format on

    m_dia = controle<QComboBox>(this, QStringLiteral("A1"));
    m_mes = controle<QComboBox>(this, QStringLiteral("A2"));
    m_ano = controle<QComboBox>(this, QStringLiteral("A3"));
    m_numero = controle<CampoMascara>(this, QStringLiteral("CODi"));
    aplicaNumeroLoja(m_numero, 4);
    m_valor = controle<CampoMascara>(this, QStringLiteral("A4"));
    m_emissao = controle<QLineEdit>(this, QStringLiteral("A15"));
    aplicaMascaraValor(m_valor);
    // Days 1 to 31 as two digits (9 becomes "09") whatever the month; vencimentoExiste() refuses
    // the combinations that are not real days.
    for (int d = 1; d <= 31; ++d)
        m_dia->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    m_mes->addItems(NotaPromissoria::meses());
    // With no index chosen, vencimentoExiste() accepts the date until all three lists are set;
    // preenche() leaves day and month alone, so novo() keeps them.
    m_dia->setCurrentIndex(-1);
    m_mes->setCurrentIndex(-1);

    // The first callback runs when a watched field is left; the second clears the refusal flag, so
    // a refused day only blocks printing until the clerk enters a field again.
    m_saida = new SaidaCampo(
        this, [this](QWidget* campo) { saiCampo(campo); }, [this](QWidget*) { m_vencimentoRecusado = false; });
    QList<QWidget*> nomes;
    for (const auto& p : Pessoas)
        nomes << controle(this, p.first);
    m_saida->observa(nomes);
    m_saida->observa({m_valor, m_dia, m_mes, m_ano});
    for (QWidget* w : findChildren<QWidget*>())
        w->setProperty("selecionaTudo", false);
    instalaTeclado(this);

    // Called after the watchers are installed, so the texts it sets start out as each field's
    // entry text.
    preenche();
    CentralizaForm(this);
    m_dia->setFocus();
}

// Run by the constructor and by novo(); it reads the register, refills the year list and resets
// the number and the emission text.
void NP::preenche()
{
    // A register that cannot be read leaves the name lists as they were, not empty.
    // The register may hold tens of thousands of names: each name drop-down reads only the first beginning with
    // what the clerk types.
    const auto clientes = ConsultaPessoa::quantidadeCadastro();
    // On a failed read the clerk is warned once and the loop below stops before touching any
    // combo.
    if (!clientes)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    for (const auto& p : Pessoas) {
        if (!clientes)
            break;
        auto* combo = controle<QComboBox>(this, p.first);
        // A combo already switched to the prefix model is skipped, so repeated novo() calls do not
        // replace its model again.
        if (dynamic_cast<ListaPorPrefixo*>(combo->model()))
            continue;
        // The text typed is saved and restored around the model change.
        const QString texto = combo->currentText();
        combo->setModel(new ListaPorPrefixo(
            [](const QString& prefixo, int maximo) { return ConsultaPessoa::nomesCadastroComecando(prefixo, maximo); },
            combo));
        instalaComboAutoCompleta(combo);
        combo->setEditText(texto);
    }
    const int ano = Relogio::hoje().year();
    // One item for each year from de's year to ate's year inclusive; setCurrentText picks the
    // current year when the range holds it.
    m_ano->clear();
    // The years a due day takes, as every due-date field of the store.
    const auto [de, ate] = periodoDaData(SentidoData::Vencimento, Relogio::hoje());
    for (int a = de.year(); a <= ate.year(); ++a)
        m_ano->addItem(QString::number(a));
    m_ano->setCurrentText(QString::number(ano));
    m_numero->setTexto(QStringLiteral("0001"));
    m_emissao->setText(NotaPromissoria::textoEmissao(Relogio::hoje()));
}

// The month's list index plus one is its number: day "31" with index 1 makes QDate(year, 2, 31),
// which is invalid, so the answer is false.
bool NP::vencimentoExiste() const
{
    if (m_dia->currentIndex() < 0 || m_mes->currentIndex() < 0 || m_ano->currentIndex() < 0)
        return true;
    return QDate(m_ano->currentText().toInt(), m_mes->currentIndex() + 1, m_dia->currentText().toInt()).isValid();
}

// Runs when a watched field is left: the due-date lists are checked, and a name field fills its
// tax number.
void NP::saiCampo(QWidget* campo)
{
    // A note is a legal document: a due day that does not exist (the 31st of February) is put back as it was.
    if (campo == m_dia || campo == m_mes || campo == m_ano) {
        m_vencimentoRecusado = !vencimentoExiste();
        if (m_vencimentoRecusado) {
            // The field gets back the text it had when it was entered.
            defineTexto(campo, m_saida->textoAoEntrar(campo));
            Mensagem::aviso(Textos::DataInvalida);
            // Back to the list that made the day impossible, for the clerk to choose again.
            QPointer<QWidget> recusado(campo);
            QTimer::singleShot(0, this, [recusado] { voltaAoRecusado(recusado); });
        }
        return;
    }
    // Only a name field in Pessoas fills a tax number; leaving the amount matches none of them and
    // changes nothing.
    for (const auto& p : Pessoas) {
        if (controle(this, p.first) != campo)
            continue;
        const auto cliente = pessoaDoCampo(campo);
        // With no person found, the tax-number field keeps what was typed.
        if (!cliente)
            return;
        // The company's CNPJ first; without one the person's CPF.
        const QString documento = cliente->cnpj.isEmpty() ? cliente->cpf : cliente->cnpj;
        defineTexto(controle(this, p.second), ValorDocumento::documentoFiscal(documento));
        return;
    }
}

// Clears the amount and every name, address and tax-number field; preenche() then resets the
// number, year and emission text, while day and month stay as chosen.
void NP::novo()
{
    m_valor->setTexto(QString());
    for (const QString& c : {QStringLiteral("A6"), QStringLiteral("A7"), QStringLiteral("A8"), QStringLiteral("A10"),
                             QStringLiteral("A11"), QStringLiteral("A12"), QStringLiteral("A14"), QStringLiteral("A16"),
                             QStringLiteral("A17"), QStringLiteral("A18"), QStringLiteral("A19")})
        defineTexto(controle(this, c), QString());
    preenche();
    CentralizaForm(this);
    m_dia->setFocus();
}

// Checks the note, stores it in the work table and previews the front; it returns early on the
// first failed check.
void NP::imprimeFrente()
{
    // A due day refused as the list was left on the way here went back to what it was and stops the print: the
    // clerk was just told the day does not exist, and is on the list to choose again.
    if (!m_saida->concluiCampoAtual() || m_vencimentoRecusado)
        return;
    const auto valor = ValorDocumento::le(m_valor->texto());
    // The payee is required, and the amount must both parse and convert to words; other names may
    // stay blank.
    if (textoDe(controle(this, QStringLiteral("A7"))).trimmed().isEmpty() || !valor ||
        !ValorDocumento::extenso(m_valor->texto())) {
        Mensagem::aviso(Preencha);
        return;
    }
    // Checked again here, where a failed check also sends the focus back to the day list.
    if (!vencimentoExiste()) {
        Mensagem::aviso(Textos::DataInvalida);
        voltaAoRecusado(m_dia);
        return;
    }
    // The amount as the note shows it, thousands point and two decimals ("12,5" becomes "12,50").
    m_valor->setTexto(valor->roundedToCentavos().toString());
    DadosNotaPromissoria nota;
    // The texts come from the fields by column; the amount is set from the parsed value, not from
    // the field's text.
    leTextos(this, NotaPromissoria::textos(), nota);
    nota.valor = *valor;
    // When the store fails, the note printed before stays in the table, so nothing is previewed.
    if (!NotaPromissoria::guardaParaImpressao(nota)) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    imprimeLado(QStringLiteral("P1IMP"), QStringLiteral("Nota promissória (frente)"));
}

// Does not check the screen: the back prints whatever note the last front stored, even if the
// fields changed since.
void NP::imprimeVerso()
{
    if (!m_saida->concluiCampoAtual())
        return;
    // The back prints the note of the last front: with none printed it would be a blank page.
    const std::optional<bool> frente = NotaPromissoria::temFrente();
    if (!frente) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!*frente) {
        Mensagem::aviso(ImprimaAFrente);
        return;
    }
    imprimeLado(QStringLiteral("P2IMP"), QStringLiteral("Nota promissória (verso)"));
}

// Both sides read table P1IMP and differ only in the model; the report opens in preview, and a
// failed preview asks the clerk to check the printer.
void NP::imprimeLado(const QString& modelo, const QString& documento)
{
    Relatorio r;
    r.modelo = modelo;
    r.documento = documento;
    r.tabela = QStringLiteral("P1IMP");
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::erro(Textos::VerifiqueImpressora);
}

} // namespace tavra
