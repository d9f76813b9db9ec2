#include "cash/caixa.h"

#include "cash/lancamentoscaixa.h"
#include "common/campomascara.h"
#include "common/dadosloja.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/numeracao.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace tavra {

namespace {

QList<DefControle> controlesCaixa()
{
    using T = TipoControle;
    const int total = Opcao::Borda | Opcao::Direita | Opcao::Negrito;
    // The entry fields come first in the order of the keyboard, the buttons last; the three numbered
    // buttons answer Alt and their number (the digit underlined), so opening and closing the cash is one
    // keystroke from any field.
    // clang-format off
    return {
        {QStringLiteral("lbA2"), T::Rotulo, QStringLiteral("OPERAÇÃO:"), 120, 840, 1500, 240},
        {QStringLiteral("A2"), T::ComboFixo, QString(), 120, 1080, 1500, 315},
        {QStringLiteral("lbA3"), T::Rotulo, QStringLiteral("Nº DOC.:"), 1740, 840, 1500, 240},
        {QStringLiteral("A3"), T::Texto, QString(), 1740, 1080, 1500, 315},
        {QStringLiteral("lbA4"), T::Rotulo, QStringLiteral("TIPO:"), 3360, 840, 2100, 240},
        {QStringLiteral("A4"), T::Combo, QString(), 3360, 1080, 2100, 315},
        {QStringLiteral("lbA5"), T::Rotulo, QStringLiteral("VALOR:"), 5580, 840, 1700, 240},
        {QStringLiteral("A5"), T::Mascara, QString(), 5580, 1080, 1700, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("lbA6"), T::Rotulo, QStringLiteral("DESCRITIVO:"), 7400, 840, 3800, 240},
        {QStringLiteral("A6"), T::Combo, QString(), 7400, 1080, 3800, 315},
        {QStringLiteral("lbCombo1"), T::Rotulo, QStringLiteral("GRUPO:"), 11320, 840, 2360, 240},
        {QStringLiteral("Combo1"), T::Combo, QString(), 11320, 1080, 2360, 315},
        {QStringLiteral("lbGrid1"), T::Rotulo, QStringLiteral("MOVIMENTAÇÃO DO DIA"), 120, 1560, 3000, 240, {}, Opcao::Negrito},
        {QStringLiteral("lbDica"), T::Rotulo, QStringLiteral("PARA SELECIONAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 3240, 1560, 10440, 240, {}, Opcao::Direita},
        {QStringLiteral("Frame1"), T::Moldura, QStringLiteral("PESQUISA CAIXA"), 120, 6720, 5640, 1080},
        {QStringLiteral("lbA1"), T::Rotulo, QStringLiteral("DATA:"), 120, 390, 600, 240, QStringLiteral("Frame1")},
        {QStringLiteral("A1"), T::Mascara, QString(), 720, 360, 1215, 315, QStringLiteral("Frame1"), Opcao::Nenhuma, QStringLiteral("##/##/####")},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("> POR DATA"), 2040, 330, 1680, 375, QStringLiteral("Frame1")},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("> VER TODOS"), 3840, 330, 1680, 375, QStringLiteral("Frame1")},
        {QStringLiteral("lbA7"), T::Rotulo, QStringLiteral("DÉBITOS:"), 5880, 6780, 1500, 315, {}, Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("A7"), T::Rotulo, QStringLiteral("0,00"), 7440, 6780, 2000, 315, {}, total},
        {QStringLiteral("lbA8"), T::Rotulo, QStringLiteral("CRÉDITOS:"), 9600, 6780, 1680, 315, {}, Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("A8"), T::Rotulo, QStringLiteral("0,00"), 11340, 6780, 2340, 315, {}, total},
        {QStringLiteral("lbA9"), T::Rotulo, QStringLiteral("SALDO DO CAIXA:"), 5880, 7260, 1500, 315, {}, Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("A9"), T::Rotulo, QStringLiteral("0,00"), 7440, 7260, 2000, 315, {}, total},
        {QStringLiteral("lbAX"), T::Rotulo, QStringLiteral("SALDO GERAL:"), 9600, 7260, 1680, 315, {}, Opcao::Direita | Opcao::Negrito},
        {QStringLiteral("AX"), T::Rotulo, QStringLiteral("0,00"), 11340, 7260, 2340, 315, {}, total},
        {QStringLiteral("lbNN"), T::Rotulo, QStringLiteral("LANÇAMENTO:"), 120, 7920, 1200, 315},
        {QStringLiteral("NN"), T::Texto, QString(), 1320, 7920, 1200, 315},
        {QStringLiteral("Command16"), T::Botao, QString(), 120, 120, 615, 555},
        {QStringLiteral("Command23"), T::Botao, QString(), 780, 120, 615, 555},
        {QStringLiteral("Command11"), T::Botao, QString(), 1440, 120, 615, 555},
        {QStringLiteral("Command7"), T::Botao, QString(), 2100, 120, 615, 555},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("0&1- ABRE CAIXA       "), 3120, 120, 2400, 555, {}, Opcao::Negrito},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("0&2- FECHA CAIXA      "), 5640, 120, 2400, 555, {}, Opcao::Negrito},
        {QStringLiteral("Command6"), T::Botao, QStringLiteral("0&3- IMPRIME CAIXA   "), 8160, 120, 2400, 555, {}, Opcao::Negrito},
        {QStringLiteral("NOME"), T::Rotulo, QString(), 0, 0, 1200, 315, {}, Opcao::Oculto},
    };
    // clang-format on
}

// The list's headings and widths (twips). The amount takes the widest sum an entry holds.
const QStringList TitulosCaixa = {
    QStringLiteral("Data"),  QStringLiteral("Operação"),   QStringLiteral("Nº Doc."),    QStringLiteral("Tipo"),
    QStringLiteral("Valor"), QStringLiteral("Descritivo"), QStringLiteral("Lançamento"), QStringLiteral("Grupo")};
const QList<int> LargurasCaixa = {1000, 1000, 1000, 1100, 1500, 3300, 1100, 2100};

const QString ZeradoCaixa = QStringLiteral("0,00");

} // namespace

CAIXA::CAIXA(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CAIXA"));
    setWindowTitle(QStringLiteral("Caixa"));
    montaMenu();
    constroiFormulario(this, controlesCaixa());
    // A cash entry is dated near today; the same field chooses any day to look at or print.
    aplicaData(controle<QLineEdit>(this, QStringLiteral("A1")), RegraData::Recusa, SentidoData::Operacao);
    julgaDataAoGravar(controle<QLineEdit>(this, QStringLiteral("A1")));
    tamanhoTwips(this, 13800, 8400);

    m_A2 = controle<QComboBox>(this, QStringLiteral("A2"));
    m_A3 = controle<QLineEdit>(this, QStringLiteral("A3"));
    m_A4 = controle<QComboBox>(this, QStringLiteral("A4"));
    m_A5 = controle<CampoMascara>(this, QStringLiteral("A5"));
    m_A6 = controle<QComboBox>(this, QStringLiteral("A6"));
    m_Combo1 = controle<QComboBox>(this, QStringLiteral("Combo1"));
    m_A1 = controle<CampoMascara>(this, QStringLiteral("A1"));
    m_A7 = controle<QLabel>(this, QStringLiteral("A7"));
    m_A8 = controle<QLabel>(this, QStringLiteral("A8"));
    m_A9 = controle<QLabel>(this, QStringLiteral("A9"));
    m_AX = controle<QLabel>(this, QStringLiteral("AX"));
    m_NN = controle<QLineEdit>(this, QStringLiteral("NN"));
    m_NOME = controle<QLabel>(this, QStringLiteral("NOME"));

    poeFiguras();
    montaGrade();

    m_A2->addItems({LancamentoCaixa::Debito, LancamentoCaixa::Credito});
    aplicaMascaraValor(m_A5, LivroCaixa::ValorMaximo);
    aplicaSoDigitos(m_NN, LancamentoCaixa::LarguraCodigo);
    aplicaNumeroLoja(m_NN, LancamentoCaixa::LarguraCodigo);
    for (QComboBox* c : {m_A4, m_A6, m_Combo1})
        instalaComboAutoCompleta(c);
    for (QLabel* l : {m_A7, m_A8, m_A9, m_AX}) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }

    ligaBotoes();

    instalaTeclado(this);
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiu(campo); });
    m_saida->observaTodos();

    if (const std::optional<DadosLoja> loja = DadosLoja::le())
        m_NOME->setText(loja->nome);
    reiniciaCampos();
    carrega();
    CentralizaForm(this);
    setFocusProxy(m_A2);
    ProximaEntrada::define(this, m_A2);
}

// The picture buttons of the top left, with the pictures the desktop gives them.
void CAIXA::poeFiguras()
{
    const QList<QPair<const char*, QStyle::StandardPixmap>> figuras = {{"Command16", QStyle::SP_DialogSaveButton},
                                                                       {"Command23", QStyle::SP_FileDialogContentsView},
                                                                       {"Command11", QStyle::SP_TrashIcon},
                                                                       {"Command7", QStyle::SP_DialogCloseButton}};
    const QStringList dicas = {QStringLiteral("Grava"), QStringLiteral("Pesquisa"), QStringLiteral("Apaga"),
                               QStringLiteral("Volta")};
    for (int i = 0; i < figuras.size(); ++i) {
        auto* b = controle<QPushButton>(this, QLatin1String(figuras.at(i).first));
        b->setIcon(style()->standardIcon(figuras.at(i).second));
        b->setIconSize(QSize(24, 24));
        // A click leaves the keyboard in the field the clerk was typing in, as the bar's entries do.
        b->setFocusPolicy(Qt::TabFocus);
        b->setToolTip(dicas.at(i));
    }
}

// The day's entries, a row each; a row chosen is loaded for a change.
void CAIXA::montaGrade()
{
    m_grade = new QTableView(centralWidget());
    m_grade->setObjectName(QStringLiteral("Grid1"));
    m_grade->setGeometry(twips(120), twips(1800), twips(13560), twips(4800));
    m_lancamentos = new LancamentosCaixa(TitulosCaixa, false, this);
    m_lancamentos->defineZebra(CorZebra);
    m_grade->setModel(m_lancamentos);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->verticalHeader()->setDefaultSectionSize(twips(500));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setTabKeyNavigation(false);
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < LargurasCaixa.size(); ++c)
        m_grade->setColumnWidth(c, twips(LargurasCaixa.at(c)));
    m_grade->horizontalHeader()->setStretchLastSection(true);
    QWidget::setTabOrder(m_Combo1, m_grade);
    QWidget::setTabOrder(m_grade, m_A1);
    escolhaNaGrade(m_grade, [this](int linha) { escolhe(linha); });
}

void CAIXA::ligaBotoes()
{
    auto liga = [this](const char* nome, void (CAIXA::*acao)()) {
        connect(controle<QPushButton>(this, QLatin1String(nome)), &QPushButton::clicked, this, acao);
    };
    liga("Command16", &CAIXA::grava);
    liga("Command23", &CAIXA::pesquisa);
    liga("Command11", &CAIXA::apaga);
    connect(controle<QPushButton>(this, QStringLiteral("Command7")), &QPushButton::clicked, this, &QWidget::close);
    liga("Command1", &CAIXA::abreCaixa);
    liga("Command2", &CAIXA::fechaCaixa);
    liga("Command6", &CAIXA::imprime);
    liga("Command3", &CAIXA::porData);
    liga("Command4", &CAIXA::verTodos);
}

void CAIXA::montaMenu()
{
    // clang-format off
    tavra::montaMenu(this, {{"gf", "Grava", [this] { grava(); }},  {"fdf", "Pesquisa", [this] { pesquisa(); }},  {"fd", "Apaga", [this] { apaga(); }},
                            {"as", "Volta", [this] { close(); }}});
    // clang-format on
}

void CAIXA::saiu(QWidget* campo)
{
    if (campo == m_A5 && m_A5->texto().trimmed().isEmpty()) {
        m_A5->setTexto(ZeradoCaixa);
    } else if (campo == m_A1) {
        // Nothing typed is today; a date typed wrong is said so, and never taken for today.
        if (m_A1->vazio()) {
            m_A1->setTexto(hojeTela());
        } else if (!dataDigitada()) {
            Mensagem::aviso(Textos::DataInvalida);
            QTimer::singleShot(0, m_A1, [this] { voltaAoRecusado(m_A1); });
        }
    }
}

void CAIXA::carregaTipos()
{
    m_A4->clear();
    CarregaListaOpcoes(LancamentoCaixa::listaTipos(), m_A4);
    m_A4->setEditText(QString());
}

void CAIXA::reiniciaCampos()
{
    m_A2->setCurrentIndex(0);
    m_A3->clear();
    carregaTipos();
    m_A5->setTexto(ZeradoCaixa);
    m_A6->setEditText(QString());
    m_Combo1->setEditText(QString());
    m_A1->setTexto(hojeTela());
}

std::optional<QDate> CAIXA::dataDigitada()
{
    const QString dia = dataIso(m_A1->digitado());
    if (dia.isEmpty())
        return std::nullopt;
    return QDate::fromString(dia, Qt::ISODate);
}

std::optional<QDate> CAIXA::dataValida()
{
    const std::optional<QDate> data = dataDigitada();
    if (!data) {
        Mensagem::aviso(Textos::DataInvalida);
        voltaAoRecusado(m_A1);
    }
    return data;
}

bool CAIXA::mostra(const LivroCaixa::Selecao& selecao, const LivroCaixa::Totais& totaisLista, Money saldo)
{
    Ampulheta ampulheta;
    if (!m_lancamentos->seleciona(selecao)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    m_A7->setText(totaisLista.debitos.toString());
    m_A8->setText(totaisLista.creditos.toString());
    m_A9->setText(saldo.toString());
    m_A5->setTexto(ZeradoCaixa);
    return true;
}

void CAIXA::carrega()
{
    const QDate hoje = Relogio::hoje();
    const auto dia = LivroCaixa::totais(LivroCaixa::Selecao::dia(hoje));
    const auto geral = LivroCaixa::totais(LivroCaixa::Selecao::todas());
    if (!dia || !geral) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (mostra(LivroCaixa::Selecao::dia(hoje), *dia, dia->saldo()))
        m_AX->setText(geral->saldo().toString());
}

void CAIXA::porData()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const std::optional<QDate> data = dataValida();
    if (!data)
        return;
    // The chosen day's debits and credits beside the balance of today, the cash in the till now.
    const auto dia = LivroCaixa::totais(LivroCaixa::Selecao::dia(*data));
    const auto hoje = LivroCaixa::totais(LivroCaixa::Selecao::dia(Relogio::hoje()));
    if (!dia || !hoje) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    mostra(LivroCaixa::Selecao::dia(*data), *dia, hoje->saldo());
}

void CAIXA::verTodos()
{
    const auto todas = LivroCaixa::totais(LivroCaixa::Selecao::todas());
    if (!todas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    mostra(LivroCaixa::Selecao::todas(), *todas, todas->saldo());
}

void CAIXA::escolhe(int linha)
{
    const LancamentoCaixa* escolhido = m_lancamentos->lancamento(linha);
    if (!escolhido)
        return;
    const LancamentoCaixa l = *escolhido;
    m_A1->setTexto(LivroCaixa::texto(l, LivroCaixa::ColData));
    const int operacao = m_A2->findText(l.a2);
    if (operacao >= 0)
        m_A2->setCurrentIndex(operacao);
    m_A3->setText(l.a3);
    m_A4->setEditText(l.a4);
    m_A5->setTexto(l.a5.toString());
    // The amount of an entry chosen is the book's, as stored (an older one below zero included), not the clerk's.
    m_saida->propoe(m_A5);
    m_A6->setEditText(l.a6);
    m_NN->setText(l.codigo);
    m_Combo1->setEditText(l.plano);
    m_escolhido = l;
    m_escolhidoApagado = false;
    Mensagem::aviso(QStringLiteral("Lançamento selecionado."));
    m_lancamentos->retira(linha);
}

void CAIXA::grava()
{
    devolveFocoDaBarra(this);
    // What is being typed counts as typed: a field that refuses its text stops the posting.
    if (!m_saida->concluiCampoAtual())
        return;
    if (m_A6->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        m_A6->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_A2->currentText().isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Operação], não pode ficar em branco."));
        m_A2->setFocus(Qt::OtherFocusReason);
        return;
    }
    const std::optional<QDate> data = dataValida();
    if (!data)
        return;
    // Every posting is a new entry: its day is judged, typed or taken over from an entry chosen in the list.
    if (const QString r = recusaDoTexto(m_A1, true); !r.isEmpty()) {
        Mensagem::aviso(r);
        voltaAoRecusado(m_A1);
        return;
    }
    // The amount as its field takes it, whether or not the clerk left it: refused, it is named and he is back there.
    const std::optional<Money> valor = dinheiroAceito(m_A5);
    if (!valor)
        return;

    LancamentoCaixa l;
    l.a1 = *data;
    l.a2 = m_A2->currentText();
    l.a3 = m_A3->text().trimmed();
    l.a4 = m_A4->currentText().trimmed();
    l.a5 = *valor;
    l.a6 = m_A6->currentText().trimmed();
    l.plano = m_Combo1->currentText().trimmed();
    l.nome = m_NOME->text();
    // Nothing stored: the clerk keeps what was typed, to try again.
    if (!LivroCaixa::lanca(l)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_NN->setText(l.codigo);
    m_escolhido = l;
    m_escolhidoApagado = false;

    m_Combo1->setEditText(QString());
    m_A3->clear();
    m_A4->setEditText(QString());
    m_A6->setEditText(QString());
    m_A5->setTexto(ZeradoCaixa);
    m_A1->setTexto(hojeTela());
    carrega();
    ProximaEntrada::gravou(this);
}

void CAIXA::apaga()
{
    devolveFocoDaBarra(this);
    // A number typed short is the entry the book writes with its zeros.
    const QString codigo = numeroDaLoja(m_NN->text(), LancamentoCaixa::LarguraCodigo);
    if (!codigo.isEmpty() && codigo != m_NN->text())
        m_NN->setText(codigo);
    // An entry a sale or a settlement posted is told as theirs: deleting it reverses neither.
    const std::optional<QString> dono =
        codigo.isEmpty() ? QString() : LivroCaixa::avisoDono(codigo, Textos::Ato::Excluir);
    if (!dono) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!Mensagem::perguntaNao(*dono + QStringLiteral("Deseja realmente apagar este lançamento?")))
        return;
    Resultado r = Resultado::NaoEncontrado;
    // The entry chosen in the list or just posted must still be the one stored under its number.
    const bool escolhido = !codigo.isEmpty() && m_escolhido && m_escolhido->codigo == codigo;
    if (!codigo.isEmpty()) {
        Ampulheta ampulheta;
        r = LivroCaixa::apaga(codigo, escolhido ? m_escolhido : std::nullopt);
    }
    // The entry this screen chose was deleted elsewhere meanwhile; a number typed that no entry has, or an
    // entry deleted here already, deletes nothing, without a word.
    const bool sumiu = r == Resultado::NaoEncontrado && escolhido && !m_escolhidoApagado;
    if (r != Resultado::Feito && (r != Resultado::NaoEncontrado || sumiu)) {
        Mensagem::recusa(r, Textos::Ato::Excluir, {.naoEncontrado = Textos::ExcluidoEmOutraTela});
        return;
    }
    if (r == Resultado::Feito)
        m_escolhidoApagado = escolhido;
    // The book as it stands after the delete before the word that it was done: what the clerk typed meanwhile
    // goes to the emptied fields, never to the entry just deleted.
    reiniciaCampos();
    carrega();
    if (r == Resultado::Feito)
        Mensagem::aviso(Textos::ExclusaoRealizada);
}

void CAIXA::abreCaixa()
{
    Janelas::abreModal(QStringLiteral("ABRECX"));
}

void CAIXA::fechaCaixa()
{
    Janelas::abreModal(QStringLiteral("FECHACX"));
}

void CAIXA::pesquisa()
{
    Janelas::abre(QStringLiteral("BUSCAIXA"));
}

void CAIXA::imprime()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const std::optional<QDate> data = dataValida();
    if (!data)
        return;
    Ampulheta ampulheta;
    // The sheet of a day carries that day's balance, whichever day and list the window shows.
    const QTime hora = Relogio::agora().time();
    const std::optional<LivroCaixa::Totais> totais = LivroCaixa::preparaFolha(*data, m_NOME->text(), hora);
    if (!totais) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    Relatorio r;
    r.modelo = QStringLiteral("cximpe");
    r.tabela = QStringLiteral("Rela2");
    r.parametros = {{QStringLiteral("dia"), data->toString(QStringLiteral("dd/MM/yyyy"))},
                    {QStringLiteral("debitos"), totais->debitos.toString()},
                    {QStringLiteral("creditos"), totais->creditos.toString()},
                    {QStringLiteral("saldo"), totais->saldo().toString()},
                    {QStringLiteral("hora"), hora.toString(QStringLiteral("HH:mm:ss"))}};
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

void AtualizaCaixa(const std::optional<LancamentoCaixa>& lancado)
{
    auto* caixa = Janelas::existente<CAIXA>(QStringLiteral("CAIXA"));
    if (!caixa)
        return;
    if (lancado)
        caixa->mostraLancado(*lancado);
    else
        caixa->carrega();
}

void CAIXA::mostraLancado(const LancamentoCaixa& lancado)
{
    m_NN->setText(lancado.codigo);
    m_escolhido = lancado;
    m_escolhidoApagado = false;
    carrega();
}

} // namespace tavra
