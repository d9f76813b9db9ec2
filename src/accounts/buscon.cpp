#include "accounts/buscon.h"

#include "accounts/avisorecibos.h"
#include "accounts/baixaconta.h"
#include "accounts/bxx.h"
#include "accounts/camposconta.h"
#include "accounts/conbx.h"
#include "accounts/modelocontas.h"
#include "accounts/pesquisacontas.h"
#include "common/campomascara.h"
#include "common/fimdalista.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/numeracao.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tavra {

namespace {

const QString ContaNaoLocalizada = QStringLiteral("Conta não localizada.");
const QString DocumentoNaoLocalizado = QStringLiteral("Nenhuma conta em aberto com este documento foi localizada.");

QList<DefControle> controlesBuscon()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    const int rotulo = Opcao::ForaDoTab;
    // clang-format off
    return {
        {QStringLiteral("A26"), T::ComboFixo, {}, 120, 360, 2655, 315},
        {QStringLiteral("A2"), T::Mascara, {}, 2880, 360, 1335, 315, {}, 0, data},
        {QStringLiteral("A3"), T::Mascara, {}, 4320, 360, 1335, 315, {}, 0, data},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("< Busca"), 5760, 360, 975, 315},
        {QStringLiteral("Text1"), T::Texto, {}, 120, 1020, 1335, 315},
        {QStringLiteral("Text2"), T::Texto, {}, 2880, 1020, 1775, 315},
        {QStringLiteral("Combo1"), T::ComboFixo, {}, 5880, 1020, 2535, 315},
        {QStringLiteral("SSCommand2"), T::Botao, QStringLiteral("Busca &Baixas"), 8760, 120, 1575, 420},
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("Busca &Cliente"), 8760, 600, 1575, 420},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 10440, 120, 1455, 420},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("< Busca"), 1560, 1020, 975, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("< Busca"), 4760, 1020, 975, 315},
        {QStringLiteral("lbA26"), T::Rotulo, QStringLiteral("SELECIONE O TIPO DE BUSCA:"), 120, 120, 2655, 240, {}, rotulo},
        {QStringLiteral("lbA2"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 2880, 120, 1335, 240, {}, rotulo},
        {QStringLiteral("lbA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 4320, 120, 1335, 240, {}, rotulo},
        {QStringLiteral("lbText1"), T::Rotulo, QStringLiteral("BUSCA POR CONTROLE:"), 120, 780, 2655, 240, {}, rotulo},
        {QStringLiteral("lbText2"), T::Rotulo, QStringLiteral("BUSCA POR Nº DOCUMENTO:"), 2880, 780, 2895, 240, {}, rotulo},
        {QStringLiteral("lbCombo1"), T::Rotulo, QStringLiteral("ORDENAR TABELA POR ORDEM:"), 5880, 780, 2775, 240, {}, rotulo},
        {QStringLiteral("Label8"), T::Rotulo, QStringLiteral("PARA BAIXAR, APAGAR OU ALTERAR UMA CONTA, DE UM DUPLO CLIQUE SOBRE A MESMA OU DIGITE O Nº DE CONTROLE."), 120, 7080, 11775, 255, {}, rotulo},
        {QStringLiteral("lbTotal"), T::Rotulo, QStringLiteral("TOTAL:"), 8040, 7440, 735, 255, {}, rotulo | Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("NN"), T::Rotulo, QStringLiteral("0"), 8820, 7410, 975, 285, {}, rotulo | Opcao::Direita | Opcao::Borda},
        {QStringLiteral("D11"), T::Rotulo, QStringLiteral("0,00"), 9840, 7410, 2055, 285, {}, rotulo | Opcao::Direita | Opcao::Borda},
    };
    // clang-format on
}

QList<ModeloContas::DefColuna> colunasBuscon()
{
    using C = ModeloContas::Coluna;
    return {{C::Vencimento, QStringLiteral("Venc."), 1050},   {C::Documento, QStringLiteral("NºDoc."), 1400},
            {C::Valor, QStringLiteral("Valor"), 1200},        {C::Tipo, QStringLiteral("Tipo"), 1100},
            {C::Cliente, QStringLiteral("Cliente"), 2800},    {C::Controle, QStringLiteral("Controle"), 900},
            {C::Historico, QStringLiteral("Histórico"), 4300}};
}

} // namespace

BUSCON::BUSCON(QWidget* parent) : QWidget(parent, JanelaFixa)
{
    montaJanelaFixa(this, QStringLiteral("BUSCON"), QStringLiteral("Busca - Contas"), controlesBuscon(), 12015, 7800);
    // The bounds of a search take any day.
    for (const QString& nome : {QStringLiteral("A2"), QStringLiteral("A3")})
        aplicaData(controle<QLineEdit>(this, nome), RegraData::Recusa, SentidoData::Periodo);

    // clang-format off
    achaControles(this, {
        {m_A26, "A26"}, {m_A2, "A2"}, {m_A3, "A3"}, {m_Text1, "Text1"}, {m_Text2, "Text2"},
        {m_Combo1, "Combo1"}, {m_NN, "NN"}, {m_D11, "D11"}
    });
    // clang-format on

    // The grid of accounts: a view over the accounts found, read a page at a time as it is scrolled.
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("Grid1"));
    m_grade->setGeometry(twips(120), twips(1500), twips(11775), twips(5520));
    m_grade->setToolTip(QStringLiteral("Para apagar, alterar ou baixar uma conta, de um duplo clique sobre a mesma."));
    m_modelo = new ModeloContas(colunasBuscon(), this);
    m_modelo->instala(m_grade);
    fimDaLista(m_grade, m_modelo);
    connect(m_modelo, &ModeloPaginado::falhouLeitura, this, [] { Mensagem::aviso(Textos::OperacaoNaoRealizada); });
    setTabOrder(controle<QWidget>(this, QStringLiteral("SSCommand5")), m_grade);
    m_pendentes = new AvisoRecibos(this, 120, 7380, 7800);
    setTabOrder(m_grade, controle<QWidget>(this, QStringLiteral("Command2")));

    m_A26->addItems({QStringLiteral("CONTAS A PAGAR"), QStringLiteral("CONTAS A RECEBER")});
    m_A26->setCurrentIndex(0);
    m_Combo1->addItems(PesquisaContas::legendasOrdem());
    m_Combo1->setCurrentIndex(-1);
    m_A26->setProperty("semCorFoco", true);
    for (CampoMascara* c : {m_A2, m_A3})
        c->setProperty("semCorFoco", true);
    m_Text1->setMaxLength(20);
    m_Text2->setMaxLength(60);

    connect(m_Combo1, &QComboBox::activated, this, [this] { busca(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { buscaPeriodo(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { abrePorControle(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { buscaDocumento(); });
    escolhaNaGrade(m_grade, [this](int linha) { abreDaGrade(m_modelo->index(linha, 0)); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand2")), &QPushButton::clicked, this, [this] {
        Ampulheta::liga();
        auto* baixas = qobject_cast<CONBX*>(Janelas::abreModal(QStringLiteral("CONBX")));
        Ampulheta::desliga();
        if (baixas)
            connect(baixas, &CONBX::contasApagadas, this, &BUSCON::depoisDaExclusao, Qt::UniqueConnection);
    });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this, [] {
        Ampulheta::liga();
        Janelas::abreModal(QStringLiteral("CONCLIE"));
        Ampulheta::desliga();
    });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    m_saida = ligaJanelaFixa(
        this, [this](QWidget* campo) { saiCampo(campo); }, {m_A2, m_A3}, m_A26);
}

void BUSCON::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Back in the accounts window, the clerk goes on at its operation.
    if (QWidget* contas = Janelas::existente(QStringLiteral("Contas")))
        if (auto* d1 = contas->findChild<QWidget*>(QStringLiteral("D1"))) {
            contas->activateWindow();
            d1->setFocus(Qt::OtherFocusReason);
        }
}

void BUSCON::depoisDaExclusao()
{
    // The settled accounts' window closes once it deleted a period: back here, the keyboard is not left on the
    // button that opened it, where the next Space would open it again, but on the search.
    if (qobject_cast<QAbstractButton*>(focusWidget()))
        m_A26->setFocus(Qt::OtherFocusReason);
}

void BUSCON::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Back from the account window or the settled accounts, where a receipt may have come out at last.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_pendentes)
        m_pendentes->atualiza();
}

void BUSCON::saiCampo(QWidget* campo)
{
    if (campo == m_A2 || campo == m_A3)
        CamposConta::dataPadrao(static_cast<CampoMascara*>(campo), Relogio::hoje());
}

void BUSCON::busca()
{
    const auto ordem = PesquisaContas::ordemDe(m_Combo1->currentText());
    if (!ordem)
        return;
    lista(false, *ordem);
}

void BUSCON::buscaPeriodo()
{
    Ampulheta a;
    lista(true, PesquisaContas::Ordem::Vencimento);
}

void BUSCON::lista(bool zebra, PesquisaContas::Ordem ordem)
{
    // Without a period typed the search covers every due date, and says so in the fields.
    CamposConta::dataPadrao(m_A2, CamposConta::PrimeiroDia);
    CamposConta::dataPadrao(m_A3, CamposConta::UltimoDia);
    if (!listaPeriodo(ordem))
        return;
    m_modelo->defineZebra(zebra);
}

bool BUSCON::listaPeriodo(PesquisaContas::Ordem ordem)
{
    m_modelo->limpa();
    const QString operacao = PesquisaContas::operacaoDe(m_A26->currentText());
    const QDate de = CamposConta::data(m_A2);
    const QDate ate = CamposConta::data(m_A3);
    // The count and the sum come from one aggregate; the accounts are read a page at a time as the grid is
    // scrolled, so years of open accounts show their first screen at once.
    const auto soma = PesquisaContas::somaAbertas(operacao, de, ate);
    const auto le = soma ? PesquisaContas::abertasPorPaginas(operacao, de, ate, ordem) : std::nullopt;
    const bool lidas = le && m_modelo->definePaginas(*le);
    if (!lidas) {
        falhaLeitura();
        return false;
    }
    if (ordem == PesquisaContas::Ordem::Vencimento)
        m_modelo->defineSaltos(
            soma->quantas,
            [operacao, de, ate](const TituloConta* antesDe, int limite) {
                return PesquisaContas::abertasAntes(operacao, de, ate, antesDe, limite);
            },
            [operacao, de, ate](int pular, int limite) {
                return PesquisaContas::abertasDesde(operacao, de, ate, pular, limite);
            });
    mostraTotais(soma->quantas, soma->total);
    return true;
}

void BUSCON::mostraContas()
{
    Money total;
    for (const TituloConta& c : m_modelo->contas())
        total += c.valor;
    mostraTotais(m_modelo->rowCount(), total);
}

void BUSCON::mostraTotais(qint64 quantas, Money total)
{
    m_NN->setText(QString::number(quantas));
    m_D11->setText(total.toString());
}

void BUSCON::falhaLeitura()
{
    m_modelo->limpa();
    mostraContas();
    Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void BUSCON::abrePorControle()
{
    if (m_Text1->text().trimmed().isEmpty())
        return;
    m_Text1->setText(bxx::formataCodigo(m_Text1->text()));
    // An account number no account has opens nothing: an empty account window would look like one.
    const std::optional<BaixaConta::Carregada> c = BaixaConta::carrega(m_Text1->text());
    if (!c || !c->encontrada()) {
        // Its settlement's receipt outlives it, and still prints.
        if (c && bxx::reciboDeContaApagada(m_Text1->text()))
            return;
        Mensagem::aviso(c ? ContaNaoLocalizada : Textos::OperacaoNaoRealizada);
        m_Text1->setFocus(Qt::OtherFocusReason);
        m_Text1->selectAll();
        return;
    }
    bxx::abreConta(m_Text1->text());
}

void BUSCON::buscaDocumento()
{
    const QString documento = m_Text2->text().trimmed();
    if (documento.isEmpty())
        return;
    Ampulheta a;
    m_modelo->limpa();
    auto contas = PesquisaContas::abertasDoDocumento(documento);
    // A sale's accounts carry its number with its zeros: a number typed short finds them too. A document
    // typed as text ("NF77") is looked up as it is.
    const QString comZeros = numeroDaLoja(documento, TituloConta::LarguraDocumentoVenda);
    if (contas && contas->isEmpty() && comZeros != documento)
        contas = PesquisaContas::abertasDoDocumento(comZeros);
    if (!contas) {
        falhaLeitura();
        return;
    }
    if (contas->isEmpty())
        Mensagem::aviso(DocumentoNaoLocalizado);
    m_modelo->define(*contas);
    mostraContas();
    m_Text1->setFocus(Qt::OtherFocusReason);
}

void BUSCON::abreDaGrade(const QModelIndex& indice)
{
    if (!indice.isValid() || indice.row() >= m_modelo->rowCount())
        return;
    bxx::abreConta(m_modelo->conta(indice.row()).codigo);
}

void BUSCON::atualizaBusca(Atualizacao chamador)
{
    // The list shown comes back by due date over the period shown: with no end typed it ends today; with
    // no start typed it has none, except after a deletion, which lists from today on.
    CamposConta::dataPadrao(m_A3, Relogio::hoje());
    if (chamador == Atualizacao::Exclusao && m_A2->vazio())
        CamposConta::defineData(m_A2, Relogio::hoje());
    if (chamador == Atualizacao::Baixa)
        m_Text1->clear();
    if (!listaPeriodo(PesquisaContas::Ordem::Vencimento))
        return;
    if (chamador != Atualizacao::Baixa && m_modelo->rowCount() > 0) {
        m_Text1->clear();
        if (chamador == Atualizacao::Exclusao)
            m_Text1->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace tavra
