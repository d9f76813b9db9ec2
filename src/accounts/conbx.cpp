/*
 * The window that finds settled accounts, paid or received, and deletes accounts by period. On the
 * first tab, leaving the start date fills it, leaving the end date or the customer name runs a
 * search, and choosing an order runs one too. Each search goes through lista, which saves its
 * order and customer in m_listada, refills the grid model and sums its totals. Double-clicking a
 * row opens the account window; when that closes, the last search is run again. The second tab
 * deletes one kind of account over a period after a question, emits contasApagadas and closes the
 * window.
 */
#include "accounts/conbx.h"

#include "accounts/avisorecibos.h"
#include "accounts/bxx.h"
#include "accounts/camposconta.h"
#include "accounts/modelocontas.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "people/cadastroclientes.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace tavra {

namespace {

// The kinds the purge deletes: the title, its question, the state and the operation of the accounts.
struct TipoExclusao
{
    const char* titulo;
    const char* pergunta;
    // "F" marks settled accounts and "A" open ones, as the rows pair them with PAGAS/RECEBIDAS and
    // A PAGAR/A RECEBER.
    const char* bx;
    const char* operacao;
};
// clang-format off
const TipoExclusao TiposExclusao[] = {
    {"CONTAS PAGAS", "Deseja apagar todas as contas pagas, dentro do período selecionado?", "F", "Pagar"},
    {"CONTAS A PAGAR", "Deseja apagar todas as contas a pagar, dentro do período selecionado?", "A", "Pagar"},
    {"CONTAS RECEBIDAS", "Deseja apagar todas as contas recebidas, dentro do período selecionado?", "F", "Receber"},
    {"CONTAS A RECEBER", "Deseja apagar todas as contas a receber, dentro do período selecionado?", "A", "Receber"},
};
// clang-format on

QList<DefControle> controlesConbx()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    const int rotulo = Opcao::ForaDoTab;
    // The total labels stay out of the tab order and are right-aligned and bordered.
    const int total = rotulo | Opcao::Direita | Opcao::Borda;
    const QString p1 = QStringLiteral("Pagina1");
    const QString p2 = QStringLiteral("Pagina2");
    // clang-format off
    return {
        {QStringLiteral("SSTab1"), T::Abas, {}, 120, 120, 13455, 7455},
        {p1, T::Pagina, QStringLiteral("&Busca contas pagas ou recebidas"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {p2, T::Pagina, QStringLiteral("Apaga contas /caixa  por período"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {QStringLiteral("A26"), T::ComboFixo, {}, 120, 360, 2655, 315, p1},
        {QStringLiteral("A2"), T::Mascara, {}, 2880, 360, 1335, 315, p1, 0, data},
        {QStringLiteral("A3"), T::Mascara, {}, 4320, 360, 1335, 315, p1, 0, data},
        {QStringLiteral("D9"), T::Combo, {}, 5760, 360, 4095, 315, p1},
        {QStringLiteral("Combo2"), T::ComboFixo, {}, 9960, 360, 2175, 315, p1},
        {QStringLiteral("lbA26"), T::Rotulo, QStringLiteral("SELECIONE O TIPO DE BUSCA:"), 120, 120, 2655, 240, p1, rotulo},
        {QStringLiteral("lbA2"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 2880, 120, 1335, 240, p1, rotulo},
        {QStringLiteral("lbA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 4320, 120, 1335, 240, p1, rotulo},
        {QStringLiteral("lbD9"), T::Rotulo, QStringLiteral("CLIENTE:"), 5760, 120, 4095, 240, p1, rotulo},
        {QStringLiteral("lbCombo2"), T::Rotulo, QStringLiteral("ORDENAR:"), 9960, 120, 2175, 240, p1, rotulo},
        {QStringLiteral("lbTotal"), T::Rotulo, QStringLiteral("TOTAL:"), 5880, 6570, 975, 255, p1, rotulo | Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("D11"), T::Rotulo, QStringLiteral("0,00"), 6960, 6540, 1695, 285, p1, total},
        {QStringLiteral("D12"), T::Rotulo, QStringLiteral("0,00"), 8760, 6540, 1695, 285, p1, total},
        {QStringLiteral("Combo1"), T::ComboFixo, {}, 240, 600, 2655, 315, p2},
        {QStringLiteral("D1"), T::Mascara, {}, 3120, 600, 1335, 315, p2, 0, data},
        {QStringLiteral("D2"), T::Mascara, {}, 4560, 600, 1335, 315, p2, 0, data},
        {QStringLiteral("SSCommand3"), T::Botao, QStringLiteral("Apaga"), 6120, 540, 1335, 420, p2},
        {QStringLiteral("lbCombo1"), T::Rotulo, QStringLiteral("SELECIONE O TIPO:"), 240, 360, 2655, 240, p2, rotulo},
        {QStringLiteral("lbD1"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 3120, 360, 1335, 240, p2, rotulo},
        {QStringLiteral("lbD2"), T::Rotulo, QStringLiteral("DATA FINAL:"), 4560, 360, 1335, 240, p2, rotulo},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("1º SELECIONE O TIPO E DIGITE O PERÍODO QUE DESEJA APAGAR."), 240, 1440, 9000, 255, p2, rotulo | Opcao::Negrito},
        {QStringLiteral("Label6"), T::Rotulo, QStringLiteral("2º CLIQUE NO BOTÃO APAGA E AGUARDE."), 240, 1800, 9000, 255, p2, rotulo | Opcao::Negrito},
        {QStringLiteral("Label7"), T::Rotulo, QStringLiteral("3º RECOMENDA-SE FAZER O BACKUP ANTES DESTA OPERAÇÃO."), 240, 2160, 9000, 255, p2, rotulo | Opcao::Negrito},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 12120, 7680, 1455, 420},
    };
    // clang-format on
}

// Each entry gives the model column, its header and its width in twips.
QList<ModeloContas::DefColuna> colunasConbx()
{
    using C = ModeloContas::Coluna;
    return {{C::Vencimento, QStringLiteral("Venc."), 1050},      {C::Documento, QStringLiteral("NºDoc."), 1300},
            {C::Valor, QStringLiteral("Valor"), 1200},           {C::Operado, QStringLiteral("Vlr.Operação"), 1200},
            {C::DataOperacao, QStringLiteral("DT.Oper."), 1050}, {C::Tipo, QStringLiteral("Tipo"), 1500},
            {C::Cliente, QStringLiteral("Cliente"), 2800},       {C::Controle, QStringLiteral("Controle"), 900},
            {C::Historico, QStringLiteral("Histórico"), 4300}};
}

} // namespace

CONBX::CONBX(QWidget* parent) : QWidget(parent, JanelaFixa)
{
    montaJanelaFixa(this, QStringLiteral("CONBX"), QStringLiteral("Busca Contas Pagas ou Recebidas"), controlesConbx(),
                    13695, 8220);
    // The bounds of a search take any day.
    for (const QString& nome : {QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("D1"), QStringLiteral("D2")})
        aplicaData(controle<QLineEdit>(this, nome), RegraData::Recusa, SentidoData::Periodo);

    // clang-format off
    achaControles(this, {
        {m_A26, "A26"}, {m_A2, "A2"}, {m_A3, "A3"}, {m_D9, "D9"}, {m_Combo2, "Combo2"},
        {m_D11, "D11"}, {m_D12, "D12"}, {m_Combo1, "Combo1"}, {m_D1, "D1"}, {m_D2, "D2"}
    });
    // clang-format on

    auto* pagina1 = controle<QWidget>(this, QStringLiteral("Pagina1"));
    // The grid is built here rather than in the control list, because ModeloContas installs itself
    // on a QTableView.
    m_grade = new QTableView(pagina1);
    m_grade->setObjectName(QStringLiteral("Grid1"));
    m_grade->setGeometry(twips(120), twips(840), twips(13095), twips(5580));
    m_modelo = new ModeloContas(colunasConbx(), this);
    m_modelo->instala(m_grade);
    // Tab moves from the sort combo into the grid.
    setTabOrder(m_Combo2, m_grade);
    m_grade->setToolTip(QStringLiteral("Para imprimir o recibo de uma conta, de um duplo clique sobre a mesma."));
    // Choosing a row, by double click as the tooltip says, opens that account.
    escolhaNaGrade(m_grade, [this](int linha) { abreDaGrade(linha); });
    // The pending-receipts notice on the first tab; it is refreshed each time an account window
    // opened from the grid closes.
    m_pendentes = new AvisoRecibos(pagina1, 120, 6480, 5640);

    m_A26->addItems({QStringLiteral("CONTAS PAGAS"), QStringLiteral("CONTAS RECEBIDAS")});
    m_A26->setCurrentIndex(0);
    m_A26->setProperty("abreLista", true);
    // The register may hold tens of thousands of names: the name drop-down reads only the first beginning with
    // what the clerk types.
    if (!CadastroClientes::quantidade())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    // When quantidade() gives nothing, the clerk is only warned; the prefix model is installed
    // either way.
    m_D9->setModel(new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return CadastroClientes::nomesComecando(prefixo, maximo); }, m_D9));
    instalaComboAutoCompleta(m_D9);
    m_D9->setEditText(QString());
    m_D9->lineEdit()->setMaxLength(100);
    m_Combo2->addItems(PesquisaContas::legendasOrdem());
    // No order is selected at first, so picking any order fires activated and runs buscaOrdem.
    m_Combo2->setCurrentIndex(-1);
    for (const TipoExclusao& t : TiposExclusao)
        m_Combo1->addItem(QString::fromUtf8(t.titulo));
    m_Combo1->setCurrentIndex(0);
    // The deletion period starts as today to today.
    CamposConta::defineData(m_D1, Relogio::hoje());
    CamposConta::defineData(m_D2, Relogio::hoje());
    for (QWidget* c : findChildren<QWidget*>())
        c->setProperty("semCorFoco", true);

    connect(m_Combo2, &QComboBox::activated, this, [this] { buscaOrdem(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand3")), &QPushButton::clicked, this,
            [this] { apagaContasPeriodo(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    // saiCampo runs when focus leaves one of the listed fields. m_saida is kept so the deletion
    // can finish the field being typed before it acts.
    m_saida = ligaJanelaFixa(
        this, [this](QWidget* campo) { saiCampo(campo); }, {m_A2, m_A3, m_D9, m_D1, m_D2}, m_A26);
}

void CONBX::saiCampo(QWidget* campo)
{
    // An empty start date becomes 01/01/1900, leaving the end date searches by period, and leaving
    // the name searches by customer. The deletion dates fall back to today.
    if (campo == m_A2)
        CamposConta::dataPadrao(m_A2, CamposConta::PrimeiroDia);
    else if (campo == m_A3)
        buscaPeriodo();
    else if (campo == m_D9)
        buscaCliente();
    else if (campo == m_D1 || campo == m_D2)
        CamposConta::dataPadrao(static_cast<CampoMascara*>(campo), Relogio::hoje());
}

void CONBX::buscaOrdem()
{
    // A text that names no order, as when nothing is picked, does nothing.
    const auto ordem = PesquisaContas::ordemDe(m_Combo2->currentText());
    if (!ordem)
        return;
    // Empty bounds become the widest range, 01/01/1900 to 30/12/2999, so an order search with no
    // dates lists everything; dates already typed are kept.
    CamposConta::dataPadrao(m_A2, CamposConta::PrimeiroDia);
    CamposConta::dataPadrao(m_A3, CamposConta::UltimoDia);
    lista(*ordem, QString());
}

void CONBX::buscaPeriodo()
{
    Ampulheta a;
    // An empty end date means up to today. The period search always orders by due date and ignores
    // the customer field.
    CamposConta::dataPadrao(m_A3, Relogio::hoje());
    lista(PesquisaContas::Ordem::Vencimento, QString());
}

void CONBX::buscaCliente()
{
    const QString nome = m_D9->currentText().trimmed();
    // An empty name runs no search, and the grid keeps what it showed.
    if (nome.isEmpty())
        return;
    CamposConta::dataPadrao(m_A3, Relogio::hoje());
    lista(PesquisaContas::Ordem::Vencimento, nome);
}

void CONBX::lista(PesquisaContas::Ordem ordem, const QString& cliente)
{
    // The criteria are saved before the search, even if it then fails, so closing an account
    // window repeats this same search.
    m_listada = std::pair(ordem, cliente);
    // The grid and both totals are cleared first, so a search that stops or fails leaves an empty
    // grid and "0,00".
    m_modelo->limpa();
    m_D11->setText(QStringLiteral("0,00"));
    m_D12->setText(QStringLiteral("0,00"));
    // The operation comes from the A26 text; if operacaoDe gives an empty string, the search stops
    // here.
    const QString operacao = PesquisaContas::operacaoDe(m_A26->currentText());
    if (operacao.isEmpty())
        return;
    const auto contas =
        PesquisaContas::baixadas(operacao, CamposConta::data(m_A2), CamposConta::data(m_A3), ordem, cliente);
    if (!contas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_modelo->define(*contas);
    // An account with no operated value adds zero: for example, values 100,00 and 50,00 with vp
    // 102,00 and none give D11 "150,00" and D12 "102,00".
    Money valor;
    Money operado;
    for (const TituloConta& c : *contas) {
        valor += c.valor;
        operado += c.vp.value_or(Money());
    }
    m_D11->setText(valor.toString());
    m_D12->setText(operado.toString());
}

void CONBX::abreDaGrade(int linha)
{
    // Rows outside the model are ignored.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    // The account window runs modally, and this window may be gone by the time it closes; the
    // QPointer turns null then, and the callback does nothing.
    QPointer<CONBX> eu(this);
    bxx::abreConta(m_modelo->conta(linha).codigo, [eu] {
        if (!eu)
            return;
        // The last search is run again so a settled, corrected or deleted account shows its new
        // state. Before any search, m_listada is empty and the grid is left alone.
        if (eu->m_listada)
            eu->lista(eu->m_listada->first, eu->m_listada->second);
        // The pending-receipts notice follows any receipt printed or left pending in the account
        // window.
        eu->m_pendentes->atualiza();
    });
}

void CONBX::apagaContasPeriodo()
{
    // If the field being typed refuses its text, nothing is deleted and the window stays open.
    if (!m_saida->concluiCampoAtual())
        return;
    const QString texto = m_Combo1->currentText();
    // Combo1 was filled from this same table, so the chosen title finds its row here.
    for (const TipoExclusao& t : TiposExclusao) {
        if (texto != QString::fromUtf8(t.titulo))
            continue;
        // A whole period of accounts goes: only when the clerk says so ("Não", the default, keeps them).
        if (Mensagem::perguntaNao(QString::fromUtf8(t.pergunta))) {
            Ampulheta a;
            const auto apagadas = PesquisaContas::apagaPeriodo(QString::fromUtf8(t.operacao), QString::fromUtf8(t.bx),
                                                               CamposConta::data(m_D1), CamposConta::data(m_D2));
            if (!apagadas) {
                // Nothing was deleted: the clerk may try again.
                Mensagem::aviso(Textos::OperacaoNaoRealizada);
                return;
            }
            // The signal goes out only after a deletion the store reported.
            Q_EMIT contasApagadas();
        }
        break;
    }
    // The window closes after a deletion, and also when the clerk answers "Não"; only a failed
    // deletion or a refused field keeps it open.
    close();
}

} // namespace tavra
