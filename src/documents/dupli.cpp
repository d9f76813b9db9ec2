/*
 * Builds the bill screen on TelaLivro and moves a bill between its fields and LivroDuplicatas.
 * carrega reads a bill by number and keeps its origin (number and signature) in m_carregado. grava
 * checks the fields, then saves with that origin, so the ledger can tell a save over the loaded
 * bill from a save under a new number. apaga deletes only while the number still names the loaded
 * bill. mostraDuplicata and duplicataDaTela are the two directions of one mapping: the texts go
 * through LivroDuplicatas::textos, and the money and date fields are handled one by one.
 */
#include "documents/dupli.h"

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
#include <QPushButton>
#include <QStyle>

namespace tavra {

namespace {

// Puts the bill value back to zero, in the comma-decimal form the money fields show, both at
// start-up and on novo.
const QString Zero = QStringLiteral("0,00");

QList<DefControle> controlesDupli()
{
    using T = TipoControle;
    const int b = Opcao::ForaDoTab;
    const int d = Opcao::Direita;
    // The money mask shared by the invoice value A2 and the bill value A4. The due date A5 takes
    // the date mask instead.
    const QString valor = QStringLiteral("#,##0.00");
    // clang-format off
    return {
        {QStringLiteral("Command16"), T::Botao, QString(), 120, 60, 540, 450, {}, b},
        {QStringLiteral("Command8"), T::Botao, QString(), 690, 60, 540, 450, {}, b},
        {QStringLiteral("Command11"), T::Botao, QString(), 1260, 60, 540, 450, {}, b},
        {QStringLiteral("Command2"), T::Botao, QString(), 1830, 60, 540, 450, {}, b},
        {QStringLiteral("Command23"), T::Botao, QString(), 2400, 60, 540, 450, {}, b},
        {QStringLiteral("Command5"), T::Botao, QString(), 2970, 60, 540, 450, {}, b},
        {QStringLiteral("lblA3"), T::Rotulo, QStringLiteral("FATURA Nº:"), 120, 690, 2200, 255},
        {QStringLiteral("A3"), T::Texto, QString(), 120, 960, 2200, 315},
        {QStringLiteral("lblA2"), T::Rotulo, QStringLiteral("FATURA VALOR:"), 2440, 690, 2000, 255},
        {QStringLiteral("A2"), T::Mascara, QString(), 2440, 960, 2000, 315, {}, d, QString(), valor},
        {QStringLiteral("lblA1"), T::Rotulo, QStringLiteral("DUPLICATA Nº:"), 4560, 690, 2000, 255},
        {QStringLiteral("A1"), T::Texto, QString(), 4560, 960, 1500, 315},
        {QStringLiteral("Command1"), T::Botao, QString(), 6090, 945, 420, 345, {}, b},
        {QStringLiteral("lblA4"), T::Rotulo, QStringLiteral("DUPLICATA VALOR:"), 6640, 690, 2000, 255},
        {QStringLiteral("A4"), T::Mascara, QString(), 6640, 960, 2000, 315, {}, d, QString(), valor},
        {QStringLiteral("lblA5"), T::Rotulo, QStringLiteral("VENCIMENTO:"), 8760, 690, 1500, 255},
        {QStringLiteral("A5"), T::Mascara, QString(), 8760, 960, 1500, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("lblA6"), T::Rotulo, QStringLiteral("DESCONTO DE:"), 120, 1410, 2200, 255},
        {QStringLiteral("A6"), T::Texto, QString(), 120, 1680, 2200, 315},
        {QStringLiteral("lblA7"), T::Rotulo, QStringLiteral("ATÉ:"), 2440, 1410, 2000, 255},
        {QStringLiteral("A7"), T::Texto, QString(), 2440, 1680, 2000, 315},
        {QStringLiteral("lblA8"), T::Rotulo, QStringLiteral("CONDIÇÕES ESPECIAIS:"), 4560, 1410, 3000, 255},
        {QStringLiteral("A8"), T::Texto, QString(), 4560, 1680, 5700, 315},
        {QStringLiteral("lblA9"), T::Rotulo, QStringLiteral("NOME DO SACADO:"), 120, 2130, 3000, 255},
        {QStringLiteral("A9"), T::Combo, QString(), 120, 2400, 10140, 315},
        {QStringLiteral("lblA10"), T::Rotulo, QStringLiteral("ENDEREÇO:"), 120, 2850, 3000, 255},
        {QStringLiteral("A10"), T::Texto, QString(), 120, 3120, 10140, 315},
        {QStringLiteral("lblA11"), T::Rotulo, QStringLiteral("MUNICÍPIO:"), 120, 3570, 3000, 255},
        {QStringLiteral("A11"), T::Texto, QString(), 120, 3840, 5000, 315},
        {QStringLiteral("lblA12"), T::Rotulo, QStringLiteral("CEP:"), 5260, 3570, 1500, 255},
        {QStringLiteral("A12"), T::Texto, QString(), 5260, 3840, 1500, 315},
        {QStringLiteral("lblA13"), T::Rotulo, QStringLiteral("PRAÇA DE PGTO.:"), 120, 4290, 3000, 255},
        {QStringLiteral("A13"), T::Texto, QString(), 120, 4560, 5000, 315},
        {QStringLiteral("lblA17"), T::Rotulo, QStringLiteral("FONE:"), 5260, 4290, 1500, 255},
        {QStringLiteral("A17"), T::Texto, QString(), 5260, 4560, 2400, 315},
        {QStringLiteral("lblA14"), T::Rotulo, QStringLiteral("CNPJ/CPF:"), 120, 5010, 3000, 255},
        {QStringLiteral("A14"), T::Texto, QString(), 120, 5280, 3000, 315},
        {QStringLiteral("lblA15"), T::Rotulo, QStringLiteral("I.E.:"), 3260, 5010, 2000, 255},
        {QStringLiteral("A15"), T::Texto, QString(), 3260, 5280, 2400, 315},
        {QStringLiteral("lblA16"), T::Rotulo, QStringLiteral("VALOR:"), 120, 5730, 3000, 255},
        {QStringLiteral("A16"), T::Texto, QString(), 120, 6000, 10140, 315},
    };
    // clang-format on
}

// The four spaces stay even when one side is empty, so juntos("", "X") gives "    X".
QString juntos(const QString& a, const QString& b)
{
    return a + QStringLiteral("    ") + b;
}

} // namespace

DUPLI::DUPLI(QWidget* parent) : TelaLivro(LivroDuplicatas::livro(), QStringLiteral("Duplicata não localizada."), parent)
{
    setWindowTitle(QStringLiteral("Duplicata"));
    constroiFormulario(this, controlesDupli());
    // The window size is given in twips, the same units as the control positions above.
    tamanhoTwips(this, 10400, 6900);
    // clang-format off
    ligaComandos(this, {
        {"mnuGrava", "Grava  ", "Command16", QStyle::SP_DialogSaveButton, "Grava", [this] { grava(); }},
        {"mnuNovo", "Novo  ", "Command8", QStyle::SP_FileIcon, "Novo", [this] { novo(); }},
        {"mnuApaga", "Apaga ", "Command11", QStyle::SP_TrashIcon, "Apaga", [this] { apaga(); }},
        {"mnuImprime", "Imprime", "Command2", QStyle::SP_DialogApplyButton, "Imprime", [this] { imprime(); }},
        {"mnuPesquisa", "Pesquisa", "Command23", QStyle::SP_FileDialogContentsView, "Pesquisa", [this] { pesquisa(); }},
        comandoVolta(this, "mnuVolta", "Command5"),
    });
    // clang-format on
    auto* carregar = controle<QPushButton>(this, QStringLiteral("Command1"));
    // Command1 is the small load button placed beside the bill number A1.
    carregar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    carregar->setToolTip(QStringLiteral("Carrega a duplicata deste número"));
    connect(carregar, &QPushButton::clicked, this, &DUPLI::carrega);

    m_vencimento = controle<CampoMascara>(this, QStringLiteral("A5"));
    // A due date that does not exist becomes today's, and the clerk is told.
    aplicaData(m_vencimento, RegraData::Hoje, SentidoData::Vencimento);
    // A14 is the CNPJ/CPF field, which saiOutroCampo reformats when the clerk leaves it.
    m_documento = controle<QLineEdit>(this, QStringLiteral("A14"));
    m_valorFatura = controle<CampoMascara>(this, QStringLiteral("A2"));
    aplicaMascaraValor(m_valorFatura);
    instalaComboAutoCompleta(controle<QComboBox>(this, QStringLiteral("A9")));
    // The last list holds m_vencimento and m_documento, so both must be looked up before this
    // call, or null pointers would be handed over.
    ligaCampos(QStringLiteral("A1"), QStringLiteral("A9"), QStringLiteral("A4"), QStringLiteral("A16"),
               &ValorDocumento::extensoDuplicata, {m_vencimento, m_documento});
    // Only these text fields lose select-all on entry. A1 to A5 keep the default.
    for (const char* c : {"A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13", "A14", "A15", "A16", "A17"})
        controle(this, QString::fromLatin1(c))->setProperty("selecionaTudo", false);
    instalaTeclado(this);
    // Enter in the number loads the bill typed there and goes on, as the load button does at the mouse;
    // leaving the field otherwise loads nothing.
    m_numero->setProperty("enterTab", false);
    connect(m_numero, &QLineEdit::returnPressed, this, [this] {
        // The bill is loaded first, then focus moves on, so the next field already shows the
        // loaded bill.
        carrega();
        EnterTab(m_numero);
    });

    // grava later compares the number field with m_proposto to tell whether the proposed number is
    // still untouched.
    proximoNumero();
    m_valor->setTexto(Zero);
    CentralizaForm(this);
    controle(this, QStringLiteral("A3"))->setFocus();
}

void DUPLI::saiOutroCampo(QWidget* campo)
{
    if (campo == m_vencimento) {
        // A due date that is no real day becomes today's.
        if (m_vencimento->digitado().size() != 8 || !DataSQL(m_vencimento->digitado()).isValid())
            m_vencimento->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    } else if (campo == m_documento) {
        // Text shorter than 14 characters after trimming is left exactly as typed.
        if (m_documento->text().trimmed().size() >= 14)
            m_documento->setText(ValorDocumento::documentoFiscal(m_documento->text()));
    }
}

void DUPLI::copiaPessoa(const ConsultaPessoa::DadosDocumento& c)
{
    auto define = [this](const char* nome, const QString& texto) {
        defineTexto(controle(this, QString::fromLatin1(nome)), texto);
    };
    // The payment place A13 gets the same city and state as the municipality A11.
    define("A10", juntos(c.endereco, c.bairro));
    define("A11", juntos(c.cidade, c.uf));
    define("A12", c.cep);
    define("A13", juntos(c.cidade, c.uf));
    // The company's CNPJ first; without one the person's CPF.
    define("A14", ValorDocumento::documentoFiscal(c.cnpj.isEmpty() ? c.cpf : c.cnpj));
    define("A15", c.inscricao);
    define("A17", c.telefone);
}

void DUPLI::mostraDuplicata(const DadosDuplicata& d)
{
    // Empty optionals and an invalid date leave their fields empty. novo relies on this when it
    // passes a default DadosDuplicata.
    mostraTextos(this, LivroDuplicatas::textos(), d);
    m_valorFatura->setTexto(d.valorFatura ? d.valorFatura->toString() : QString());
    m_valor->setTexto(d.valor ? d.valor->toString() : QString());
    m_vencimento->setTexto(d.vencimento.isValid() ? d.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

DadosDuplicata DUPLI::duplicataDaTela() const
{
    DadosDuplicata d;
    leTextos(this, LivroDuplicatas::textos(), d);
    d.numero = m_numero->text().trimmed();
    d.valorFatura = ValorDocumento::le(m_valorFatura->texto());
    d.valor = ValorDocumento::le(m_valor->texto());
    // An empty due date field gives a null QDate. A missing store gives a default DadosLoja.
    d.vencimento = m_vencimento->vazio() ? QDate() : DataSQL(m_vencimento->texto());
    d.loja = m_loja.value_or(DadosLoja{});
    return d;
}

void DUPLI::grava()
{
    // The checks run in order: settle the field being edited, then the required number and drawee,
    // then the due date, then the money fields, then the store. The first refusal stops the save.
    if (!m_saida->concluiCampoAtual())
        return;
    if (!preenchido(m_numero, QStringLiteral("Duplicata número não pode ficar em branco.")) ||
        !preenchido(m_pessoa, QStringLiteral("Nome do sacado não pode ficar em branco.")))
        return;
    // A due date that is no real day could never be found by the bill search.
    if (!m_vencimento->vazio() &&
        (m_vencimento->digitado().size() != 8 || !DataSQL(m_vencimento->digitado()).isValid())) {
        recusaCampo(m_vencimento, Textos::DataInvalida);
        return;
    }
    // After the digit check, recusaDoTexto may still refuse a real day that lies outside what the
    // field accepts.
    if (const QString r = recusaDoTexto(m_vencimento); !r.isEmpty()) {
        recusaCampo(m_vencimento, r);
        return;
    }
    // An amount typed that is no amount of money (a negative one) would be stored as none while the clerk
    // is told it was saved; an empty field still means no amount.
    for (CampoMascara* campo : {m_valorFatura, m_valor}) {
        // Only text that is present and that ValorDocumento::le rejects is refused.
        if (!campo->texto().trimmed().isEmpty() && !ValorDocumento::le(campo->texto())) {
            recusaCampo(campo, Textos::ValorInvalido);
            return;
        }
    }
    if (!temLoja())
        return;
    // This is true only when nothing is loaded and the number is still the one proposed. The
    // ledger is then told the number is the next free one rather than a number the clerk chose.
    const bool proximoLivre = !m_carregado && m_numero->text().trimmed() == m_proposto;
    LivroDocumentos::Origem gravado;
    const auto resultado = LivroDuplicatas::grava(duplicataDaTela(), proximoLivre, m_carregado, &gravado);
    concluiGravacao(resultado, gravado, Textos::OperacaoRealizada,
                    QStringLiteral("Já existe uma duplicata com este número: carregue-a antes de gravar. "
                                   "Operação não realizada."));
    // When the number is taken, focus goes back to it so the clerk can change it or load that
    // bill.
    if (resultado == Resultado::Ocupado)
        m_numero->setFocus();
}

void DUPLI::novo()
{
    mostraDuplicata(DadosDuplicata{});
    m_valor->setTexto(Zero);
    proximoNumero();
    controle(this, QStringLiteral("A3"))->setFocus();
}

void DUPLI::carrega()
{
    // An empty number does nothing: there is no message and the fields stay as they are.
    if (m_numero->text().trimmed().isEmpty())
        return;
    const QString numero = LivroDocumentos::numeroLido(m_numero->text());
    // The number as the ledger reads it is written back to the field, so the field shows the
    // number that was searched.
    m_numero->setText(numero);
    const auto carregado = LivroDuplicatas::carrega(numero);
    // A failed read shows an error, while a number that is not found only shows a warning. In both
    // cases the fields keep what they had.
    if (carregado.falhou()) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!carregado) {
        Mensagem::aviso(m_naoLocalizado);
        return;
    }
    mostraDuplicata(carregado->dados);
    // The number and signature are kept so that a later save or delete can check the stored bill
    // against them.
    m_carregado = LivroDocumentos::Origem{numero, carregado->assinatura};
}

void DUPLI::apaga()
{
    if (!m_saida->concluiCampoAtual())
        return;
    if (!Mensagem::perguntaNao(QStringLiteral("Deseja realmente apagar este registro?")))
        return;
    // Only the bill loaded, as it was loaded, is deleted: a bill stored at another counter under the
    // number this screen merely proposed is not this one.
    if (ehCarregado(m_numero->text().trimmed()) && !apagaCarregado())
        return;
    novo();
}

void DUPLI::abreBusca()
{
    Janelas::abre(QStringLiteral("BUDP"));
}

void DUPLI::recebeNumero()
{
    raise();
    // carrega reads the number field, so the handed-over number must already be there when this
    // runs.
    carrega();
}

} // namespace tavra
