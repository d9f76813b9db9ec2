/*
 * Runs the receipt screen over the receipt book that TelaLivro holds. The constructor builds the
 * form, wires six commands and links the number, payer, amount and words fields through
 * ligaCampos. Leaving the number after typing in it loads the stored receipt. The loaded receipt's
 * number and signature are kept in m_carregado, which grava() and apaga() test with ehCarregado().
 * grava() checks the fields in a fixed order: payer, receiver, purpose, amount, date, then whether
 * the receipt is loaded, then the store. Only then does it insert. apaga() deletes only a loaded
 * receipt and then clears the screen.
 */
#include "documents/recibo.h"

#include "documents/livrorecibos.h"
#include "documents/valordocumento.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace tavra {

namespace {

// The choices of the state list R8; the field stays editable and starts empty.
const QStringList Estados{QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                          QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                          QStringLiteral("EX"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"),
                          QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
                          QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
                          QStringLiteral("RN"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                          QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};

// Shown when a loaded receipt is saved again, and passed to concluiGravacao as the message for an
// insert that is refused.
const QString JaIncluido = QStringLiteral("Este recibo já foi incluido, [Verifique].");

// The six command buttons are left out of the tab order (b); the labels and the amount field R9
// are aligned right (d).
QList<DefControle> controlesRecibo()
{
    using T = TipoControle;
    const int b = Opcao::ForaDoTab;
    const int d = Opcao::Direita;
    // clang-format off
    return {
        {QStringLiteral("Command16"), T::Botao, QString(), 120, 60, 540, 450, {}, b},
        {QStringLiteral("Command8"), T::Botao, QString(), 690, 60, 540, 450, {}, b},
        {QStringLiteral("Command11"), T::Botao, QString(), 1260, 60, 540, 450, {}, b},
        {QStringLiteral("Command23"), T::Botao, QString(), 1830, 60, 540, 450, {}, b},
        {QStringLiteral("Command1"), T::Botao, QString(), 2400, 60, 540, 450, {}, b},
        {QStringLiteral("Command5"), T::Botao, QString(), 2970, 60, 540, 450, {}, b},
        {QStringLiteral("lblR1"), T::Rotulo, QStringLiteral("NÚMERO:"), 120, 750, 2000, 255, {}, d},
        {QStringLiteral("R1"), T::Texto, QString(), 2200, 720, 1100, 315},
        {QStringLiteral("lblR2"), T::Rotulo, QStringLiteral("RECEBEMOS DE:"), 120, 1170, 2000, 255, {}, d},
        {QStringLiteral("R2"), T::Combo, QString(), 2200, 1140, 7200, 315},
        {QStringLiteral("lblR3"), T::Rotulo, QStringLiteral("CNPJ/CPF:"), 120, 1590, 2000, 255, {}, d},
        {QStringLiteral("R3"), T::Texto, QString(), 2200, 1560, 2700, 315},
        {QStringLiteral("lblR4"), T::Rotulo, QStringLiteral("DATA:"), 5800, 1590, 1900, 255, {}, d},
        {QStringLiteral("R4"), T::Mascara, QString(), 7800, 1560, 1600, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("lblR5"), T::Rotulo, QStringLiteral("ENDEREÇO:"), 120, 2010, 2000, 255, {}, d},
        {QStringLiteral("R5"), T::Texto, QString(), 2200, 1980, 7200, 315},
        {QStringLiteral("lblR6"), T::Rotulo, QStringLiteral("BAIRRO:"), 120, 2430, 2000, 255, {}, d},
        {QStringLiteral("R6"), T::Texto, QString(), 2200, 2400, 2700, 315},
        {QStringLiteral("lblR7"), T::Rotulo, QStringLiteral("CIDADE:"), 5000, 2430, 1000, 255, {}, d},
        {QStringLiteral("R7"), T::Texto, QString(), 6100, 2400, 3300, 315},
        {QStringLiteral("lblR8"), T::Rotulo, QStringLiteral("UF:"), 120, 2850, 2000, 255, {}, d},
        {QStringLiteral("R8"), T::Combo, QString(), 2200, 2820, 900, 315},
        {QStringLiteral("lblR9"), T::Rotulo, QStringLiteral("A IMPORTÂNCIA DE:"), 120, 3270, 2000, 255, {}, d},
        {QStringLiteral("R9"), T::Mascara, QString(), 2200, 3240, 1900, 315, {}, d, QString(), QStringLiteral("#,##0.00")},
        {QStringLiteral("R10"), T::Texto, QString(), 2200, 3660, 7200, 315},
        {QStringLiteral("lblR11"), T::Rotulo, QStringLiteral("REFERENTE:"), 120, 4110, 2000, 255, {}, d},
        {QStringLiteral("R11"), T::TextoLongo, QString(), 2200, 4080, 7200, 900},
        {QStringLiteral("lblR12"), T::Rotulo, QStringLiteral("BANCO / Nº CHEQUE"), 120, 5100, 2000, 255, {}, d},
        {QStringLiteral("R12"), T::Texto, QString(), 2200, 5070, 4500, 315},
        {QStringLiteral("lblR13"), T::Rotulo, QStringLiteral("RECEBIDO POR:"), 120, 5520, 2000, 255, {}, d},
        {QStringLiteral("R13"), T::Combo, QString(), 2200, 5490, 4500, 315},
    };
    // clang-format on
}

} // namespace

// The base is given the receipt book and the message to show when a number is not found.
RECIBO::RECIBO(QWidget* parent) : TelaLivro(LivroRecibos::livro(), QStringLiteral("Recibo não localizado."), parent)
{
    setWindowTitle(QStringLiteral("Recibo"));
    menuBar();
    constroiFormulario(this, controlesRecibo());
    // A receipt is dated near today.
    aplicaData(controle<QLineEdit>(this, QStringLiteral("R4")), RegraData::Recusa, SentidoData::Operacao);
    tamanhoTwips(this, 9600, 6400);
    // clang-format off
    ligaComandos(this, {
        {"fg", "Grava   ", "Command16", QStyle::SP_DialogSaveButton, "Grava", [this] { grava(); }},
        {"sdf", "Limpa ", "Command8", QStyle::SP_FileIcon, "Limpa", [this] { limpa(); }},
        {"ghg", "Apaga ", "Command11", QStyle::SP_TrashIcon, "Apaga", [this] { apaga(); }},
        {"hjh", "Pesquisa", "Command23", QStyle::SP_FileDialogContentsView, "Pesquisa", [this] { pesquisa(); }},
        {"jkj", "Imprime", "Command1", QStyle::SP_DialogApplyButton, "Imprime", [this] { imprime(); }},
        comandoVolta(this, "nmn", "Command5"),
    });
    // clang-format on

    m_data = controle<CampoMascara>(this, QStringLiteral("R4"));
    m_referente = controle<QPlainTextEdit>(this, QStringLiteral("R11"));
    m_recebidoPor = controle<QComboBox>(this, QStringLiteral("R13"));
    ligaCampos(QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R9"), QStringLiteral("R10"),
               &ValorDocumento::extensoRecibo, {controle(this, QStringLiteral("R1"))});
    instalaTeclado(this);

    // The date field starts with today's date as dd/MM/yyyy, the form its mask takes.
    m_data->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    controle<QComboBox>(this, QStringLiteral("R8"))->addItems(Estados);
    // The list of states is filled, but no state is chosen.
    controle<QComboBox>(this, QStringLiteral("R8"))->setEditText(QString());
    proximoNumero();
    // When the staff list cannot be read, the clerk is warned and the receiver list stays empty,
    // though it can still be typed in.
    const auto equipe = ConsultaPessoa::nomesFuncionarios();
    if (!equipe)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_recebidoPor->addItems(equipe.value_or(QStringList()));
    m_recebidoPor->setEditText(QString());
    CentralizaForm(this);
    m_numero->setFocus();
}

void RECIBO::saiOutroCampo(QWidget* campo)
{
    // Only a number the clerk typed is looked up: passing through the field on the way to a command must
    // not put a stored receipt over the one being filled in.
    if (campo == m_numero && m_saida->alterado(campo))
        carregaNumero();
}

// A number that reads as a non-negative integer is padded to five digits ("42" becomes "00042");
// any other text stays as typed.
void RECIBO::carregaNumero()
{
    QString numero = m_numero->text().trimmed();
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    if (ok && n >= 0)
        numero = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    if (numero != m_numero->text())
        m_numero->setText(numero);
    // A blank number, or the receipt already loaded, is not read again, so edits made on the
    // screen are not overwritten.
    if (numero.isEmpty() || ehCarregado(numero))
        return;
    // A failed read shows an error. A number with no receipt stored leaves the screen as typed,
    // and m_carregado keeps its value.
    const auto carregado = LivroRecibos::carrega(numero);
    if (carregado.falhou()) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!carregado)
        return;
    mostraRecibo(carregado->dados);
    // The signature taken at load time is what grava() and apaga() check the stored receipt
    // against.
    m_carregado = LivroDocumentos::Origem{numero, carregado->assinatura};
}

// An empty DadosRecibo clears the screen, because an invalid date and an absent amount both show
// as empty text.
void RECIBO::mostraRecibo(const DadosRecibo& r)
{
    mostraTextos(this, LivroRecibos::textos(), r);
    m_data->setTexto(r.data.isValid() ? r.data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    m_valor->setTexto(r.valor ? r.valor->toString() : QString());
}

// The number is trimmed. The amount is absent when it cannot be read, and a missing store is
// written as an empty DadosLoja.
DadosRecibo RECIBO::reciboDaTela() const
{
    DadosRecibo r;
    leTextos(this, LivroRecibos::textos(), r);
    r.numero = m_numero->text().trimmed();
    r.data = DataSQL(m_data->texto());
    r.valor = ValorDocumento::le(m_valor->texto());
    // What it was paid for is kept as typed, lines and all.
    r.referente = m_referente->toPlainText();
    r.loja = m_loja.value_or(DadosLoja{});
    return r;
}

// Fills the address fields from the register; when both tax numbers are present the CPF is used
// (the CNPJ is set first, then overwritten).
void RECIBO::copiaPessoa(const ConsultaPessoa::DadosDocumento& cliente)
{
    auto define = [this](const char* nome, const QString& texto) {
        defineTexto(controle(this, QString::fromLatin1(nome)), texto);
    };
    define("R5", cliente.endereco);
    define("R6", cliente.bairro);
    define("R7", cliente.cidade);
    define("R8", cliente.uf);
    // The CPF wins over the CNPJ; with neither the number typed stays.
    QString documento = textoDe(controle(this, QStringLiteral("R3")));
    if (!cliente.cnpj.isEmpty())
        documento = cliente.cnpj;
    if (!cliente.cpf.isEmpty())
        documento = cliente.cpf;
    define("R3", ValorDocumento::documentoFiscal(documento));
}

// Stops at the first failed check; the fields are checked in the order the clerk reads them.
void RECIBO::grava()
{
    if (!m_saida->concluiCampoAtual())
        return;
    if (!preenchido(m_pessoa, QStringLiteral("O campo [Recebemos de], não pode ficar em branco.")) ||
        !preenchido(m_recebidoPor, QStringLiteral("O campo [Recebido por], não pode ficar em branco.")) ||
        !preenchido(m_referente, QStringLiteral("O campo [Referente], não pode ficar em branco.")))
        return;
    // A receipt states an amount; stored without one it could never be printed, nor changed.
    if (!ValorDocumento::extenso(m_valor->texto())) {
        recusaCampo(m_valor, Textos::ValorInvalido);
        return;
    }
    // A receipt dated on no real day could never be found by its date.
    if (m_data->digitado().size() != 8 || !DataSQL(m_data->digitado()).isValid()) {
        recusaCampo(m_data, Textos::DataInvalida);
        return;
    }
    // The date rule applied to the field may refuse it with its own message, which is shown on the
    // field.
    if (const QString r = recusaDoTexto(m_data); !r.isEmpty()) {
        recusaCampo(m_data, r);
        return;
    }
    const QString numero = m_numero->text().trimmed();
    // A receipt once stored is never changed: saving it again would be a second receipt under its number.
    // One deleted meanwhile at another screen or terminal is no longer included: the clerk is told so, as
    // its delete would tell, and nothing is stored.
    if (ehCarregado(numero)) {
        const Resultado r = m_livro.confere(*m_carregado);
        if (r == Resultado::ExcluidoEmOutraTela)
            Mensagem::aviso(Textos::recusa(r, Textos::Ato::Gravar));
        else if (r == Resultado::Falhou)
            Mensagem::erro(Textos::OperacaoNaoRealizada);
        else
            Mensagem::aviso(JaIncluido);
        return;
    }
    if (!temLoja())
        return;
    // A blank number, or the number this screen proposed, lets the store take the next free
    // number, so two counters that were shown the same number do not collide; any other typed
    // number is kept and may be refused as already taken.
    const bool proximoLivre = numero.isEmpty() || numero == m_proposto;
    LivroDocumentos::Origem gravado;
    concluiGravacao(LivroRecibos::insere(reciboDaTela(), proximoLivre, &gravado), gravado,
                    QStringLiteral("Inclusão realizada com sucesso."), JaIncluido);
}

// Used both by the Limpa command and after a delete.
void RECIBO::limpa()
{
    proximoNumero();
    mostraRecibo(DadosRecibo{});
    m_data->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    m_numero->setFocus();
}

void RECIBO::apaga()
{
    if (!m_saida->concluiCampoAtual())
        return;
    // A blank payer means nothing was looked up, so there is nothing to delete.
    if (m_pessoa->currentText().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Realize a consulta, para depois apagar."));
        return;
    }
    if (!Mensagem::perguntaNao(QStringLiteral("Deseja realmente apagar este recibo?")))
        return;
    // Only the receipt stored under the number on screen, as it was loaded, is deleted: a receipt another
    // counter stored under a number this screen merely proposed is not this one.
    if (!ehCarregado(m_numero->text().trimmed()))
        return;
    if (apagaCarregado()) {
        // The screen is ready for the next receipt before the word that this one is gone: what the clerk typed
        // while the store was busy reaches the new number, not the fields of the receipt deleted.
        limpa();
        Mensagem::aviso(Textos::ExclusaoRealizada);
    }
}

// Checks only the payer field, not whether the receipt is stored.
bool RECIBO::podeImprimir() const
{
    return !m_pessoa->currentText().isEmpty();
}

// The search window opens modally; the number it hands back reaches recebeNumero().
void RECIBO::abreBusca()
{
    Janelas::abreModal(QStringLiteral("BUSRECI"));
}

// The number chosen in the search is loaded just as if it had been typed and the field left.
void RECIBO::recebeNumero()
{
    carregaNumero();
}

} // namespace tavra
