/*
 * Runs the window that finds one customer's accounts in a period. A fixed form is laid out from a
 * control table in twips: two date fields, a name drop-down, two grids and four total labels.
 * busca runs one query, splits the result into an open model and a settled model, and sums each by
 * operation into the labels. It also records the name and period it searched, so imprime reports
 * what the grids show rather than dates typed since. Double-clicking an open row opens the account
 * window, and busca runs again when that window closes, but only if this one still exists.
 */
#include "accounts/conclie.h"

#include "accounts/bxx.h"
#include "accounts/camposconta.h"
#include "accounts/contascliente.h"
#include "accounts/modelocontas.h"
#include "accounts/pesquisacontas.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/tabelatrabalho.h"
#include "common/teclado.h"
#include "people/cadastroclientes.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace tavra {

namespace {

// A customer's accounts are searched up to the end of 2099 when the last date is left empty.
const QDate UltimoDiaCliente(2099, 12, 30);

// Every caption and total shares the rotulo flag. The four totals also get right alignment and a
// border, and each starts at "0,00" until a search fills it.
QList<DefControle> controlesConclie()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    const int rotulo = Opcao::ForaDoTab;
    const int total = rotulo | Opcao::Direita | Opcao::Borda;
    // clang-format off
    return {
        {QStringLiteral("A2"), T::Mascara, {}, 120, 360, 1335, 315, {}, 0, data},
        {QStringLiteral("A3"), T::Mascara, {}, 1560, 360, 1335, 315, {}, 0, data},
        {QStringLiteral("D9"), T::Combo, {}, 3000, 360, 4455, 315},
        {QStringLiteral("Command1"), T::Botao, {}, 7560, 330, 495, 375},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral(">>>>Imprimir"), 120, 3840, 1575, 345},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral(">>>>Imprimir"), 120, 7200, 1575, 345},
        {QStringLiteral("SSCommand2"), T::Botao, QStringLiteral("&Volta"), 10320, 240, 1455, 420},
        {QStringLiteral("lbA2"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 120, 1335, 240, {}, rotulo},
        {QStringLiteral("lbA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1560, 120, 1335, 240, {}, rotulo},
        {QStringLiteral("lbD9"), T::Rotulo, QStringLiteral("SELECIONE O CLIENTE:"), 3000, 120, 4455, 240, {}, rotulo},
        {QStringLiteral("lbD11"), T::Rotulo, QStringLiteral("TOTAL PAGAR:"), 4560, 3870, 1455, 255, {}, rotulo | Opcao::Direita},
        {QStringLiteral("D11"), T::Rotulo, QStringLiteral("0,00"), 6120, 3840, 1695, 285, {}, total},
        {QStringLiteral("lbD12"), T::Rotulo, QStringLiteral("TOTAL RECEBER:"), 7920, 3870, 1695, 255, {}, rotulo | Opcao::Direita},
        {QStringLiteral("D12"), T::Rotulo, QStringLiteral("0,00"), 9720, 3840, 1695, 285, {}, total},
        {QStringLiteral("lbD11X"), T::Rotulo, QStringLiteral("TOTAL PAGO:"), 4560, 7230, 1455, 255, {}, rotulo | Opcao::Direita},
        {QStringLiteral("D11X"), T::Rotulo, QStringLiteral("0,00"), 6120, 7200, 1695, 285, {}, total},
        {QStringLiteral("lbD12X"), T::Rotulo, QStringLiteral("TOTAL RECEBIDO:"), 7920, 7230, 1695, 255, {}, rotulo | Opcao::Direita},
        {QStringLiteral("D12X"), T::Rotulo, QStringLiteral("0,00"), 9720, 7200, 1695, 285, {}, total},
    };
    // clang-format on
}

// The open list heads its values as to pay and to receive, and the settled list as paid and
// received. Only the settled list gets the operation date, inserted at index 5 after Controle.
// That pushes Histórico to index 6, for seven columns instead of six.
QList<ModeloContas::DefColuna> colunasConclie(bool abertas)
{
    using C = ModeloContas::Coluna;
    QList<ModeloContas::DefColuna> r{
        {C::Vencimento, QStringLiteral("Venc."), 1050},
        {C::Documento, QStringLiteral("NºDoc."), 1400},
        {C::ValorPagar, abertas ? QStringLiteral("Vlr.Pagar") : QStringLiteral("Vlr.Pago"), 1200},
        {C::ValorReceber, abertas ? QStringLiteral("Vlr.Receber") : QStringLiteral("Vlr.Recebido"), 1200},
        {C::Controle, QStringLiteral("Controle"), 900},
        {C::Historico, QStringLiteral("Histórico"), 4300}};
    if (!abertas)
        r.insert(5, {C::DataOperacao, QStringLiteral("Dt.Operação"), 1300});
    return r;
}

// Both grids share left, width and height; only the top differs. With tops 780 and 4200 and a
// height of 2940, the first grid ends at 3720, just above its print button at 3840. The model
// installs itself on the view, so it must exist before this call.
QTableView* criaGrade(QWidget* pai, const QString& nome, int topo, ModeloContas* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setGeometry(twips(120), twips(topo), twips(11655), twips(2940));
    modelo->instala(g);
    return g;
}

} // namespace

CONCLIE::CONCLIE(QWidget* parent) : QWidget(parent, JanelaFixa)
{
    montaJanelaFixa(this, QStringLiteral("CONCLIE"), QStringLiteral("Busca por Cliente"), controlesConclie(), 11895,
                    7680);
    // The bounds of a search take any day.
    for (const QString& nome : {QStringLiteral("A2"), QStringLiteral("A3")})
        aplicaData(controle<QLineEdit>(this, nome), RegraData::Recusa, SentidoData::Periodo);

    achaControles(
        this,
        {{m_A2, "A2"}, {m_A3, "A3"}, {m_D9, "D9"}, {m_D11, "D11"}, {m_D12, "D12"}, {m_D11X, "D11X"}, {m_D12X, "D12X"}});
    // The models are created before the grids, because criaGrade installs each model on its view.
    m_abertas = new ModeloContas(colunasConclie(true), this);
    m_baixadas = new ModeloContas(colunasConclie(false), this);
    m_grade1 = criaGrade(this, QStringLiteral("Grid1"), 780, m_abertas);
    m_grade2 = criaGrade(this, QStringLiteral("Grid2"), 4200, m_baixadas);

    auto* buscar = controle<QPushButton>(this, QStringLiteral("Command1"));
    buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    buscar->setToolTip(QStringLiteral("Busca as contas do cliente"));

    for (QWidget* c : {static_cast<QWidget*>(m_A2), static_cast<QWidget*>(m_A3), static_cast<QWidget*>(m_D9)})
        c->setProperty("semCorFoco", true);
    // Both bounds start at today, so a search made before either date is changed covers today
    // alone.
    CamposConta::defineData(m_A2, Relogio::hoje());
    CamposConta::defineData(m_A3, Relogio::hoje());
    // The register may hold tens of thousands of names: the name drop-down reads only the first beginning with
    // what the clerk types.
    if (!CadastroClientes::quantidade())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    // The drop-down model asks the register for at most a given number of names starting with the
    // typed prefix. m_D9 is its parent.
    m_D9->setModel(new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return CadastroClientes::nomesComecando(prefixo, maximo); }, m_D9));
    instalaComboAutoCompleta(m_D9);
    // No name is chosen at opening, and busca does nothing while the name is empty.
    m_D9->setEditText(QString());
    m_D9->lineEdit()->setMaxLength(100);

    connect(buscar, &QPushButton::clicked, this, [this] { busca(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { imprime(true); });
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { imprime(false); });
    // Only the open grid responds to a choice. The row becomes a column-0 index of the open model.
    escolhaNaGrade(m_grade1, [this](int linha) { abreDaGrade(m_abertas->index(linha, 0)); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand2")), &QPushButton::clicked, this, &QWidget::close);

    // Leaving either date field runs saiCampo, which fills an empty bound.
    m_saida = ligaJanelaFixa(
        this, [this](QWidget* campo) { saiCampo(campo); }, {m_A2, m_A3}, m_A2);
}

void CONCLIE::busca()
{
    // The defaults are applied before the name check, so empty bounds are filled even when no
    // search follows. For example, an empty last date becomes 30/12/2099.
    CamposConta::dataPadrao(m_A3, UltimoDiaCliente);
    CamposConta::dataPadrao(m_A2, CamposConta::PrimeiroDia);
    const QString nome = m_D9->currentText().trimmed();
    if (nome.isEmpty())
        return;
    Ampulheta a;
    const auto contas = PesquisaContas::doCliente(nome, CamposConta::data(m_A2), CamposConta::data(m_A3));
    QList<TituloConta> abertas;
    QList<TituloConta> baixadas;
    // When the query fails, both lists come out empty and every total reads zero. The warning
    // comes only after the grids and labels are reset.
    if (contas)
        for (const TituloConta& c : *contas)
            (c.baixada() ? baixadas : abertas).append(c);
    // The name and period are kept even after a failed query, so a print still has the search's
    // heading.
    m_nome = nome;
    m_de = CamposConta::data(m_A2);
    m_ate = CamposConta::data(m_A3);
    m_abertas->define(abertas);
    m_baixadas->define(baixadas);
    // Only accounts whose operation equals the given one are summed. An account with any other
    // operation counts in neither total of its list.
    auto soma = [](const QList<TituloConta>& lista, const QString& operacao) {
        Money t;
        for (const TituloConta& c : lista)
            if (c.operacao == operacao)
                t += c.valor;
        return t.toString();
    };
    m_D11->setText(soma(abertas, TituloConta::Pagar));
    m_D12->setText(soma(abertas, TituloConta::Receber));
    m_D11X->setText(soma(baixadas, TituloConta::Pagar));
    m_D12X->setText(soma(baixadas, TituloConta::Receber));
    if (!contas)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void CONCLIE::saiCampo(QWidget* campo)
{
    // Each bound gets the same default busca uses: the start gets PrimeiroDia and the end gets
    // 30/12/2099.
    if (campo == m_A2)
        CamposConta::dataPadrao(m_A2, CamposConta::PrimeiroDia);
    else if (campo == m_A3)
        CamposConta::dataPadrao(m_A3, UltimoDiaCliente);
}

void CONCLIE::imprime(bool abertas)
{
    // The chosen grid's accounts are written to the work table with the period and the name. Then
    // report rela11 (open) or rela12 (settled) is previewed from that table.
    const ModeloContas* modelo = abertas ? m_abertas : m_baixadas;
    Ampulheta a;
    // Before any search nothing is listed, and the period is the one in the fields.
    const bool buscou = !m_nome.isEmpty();
    const QDate de = buscou ? m_de : CamposConta::data(m_A2);
    const QDate ate = buscou ? m_ate : CamposConta::data(m_A3);
    if (!ContasCliente::gravaTrabalho(modelo->contas(), de, ate, m_nome)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    Relatorio r;
    r.modelo = abertas ? QStringLiteral("rela11") : QStringLiteral("rela12");
    r.tabela = QLatin1String(ContasCliente::TabelaTrabalho);
    // When the preview fails, the clerk is asked to check the printer; the work table stays as
    // written.
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

void CONCLIE::abreDaGrade(const QModelIndex& indice)
{
    // The check drops an invalid index and a row beyond the open model, such as one from a list
    // that has since been read again.
    if (!indice.isValid() || indice.row() >= m_abertas->rowCount())
        return;
    // What was settled, corrected or deleted there shows here as soon as the account window closes.
    QPointer<CONCLIE> eu(this);
    bxx::abreConta(m_abertas->contas().at(indice.row()).codigo, [eu] {
        if (eu)
            eu->busca();
    });
}

} // namespace tavra
