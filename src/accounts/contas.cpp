#include "contas.h"

#include "finreports/relatorioscontas.h"

#include "baixaconta.h"
#include "lancamentoconta.h"
#include "listasconta.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "people/cadastroclientes.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <utility>

namespace tavra {

namespace {

const QString NumeroTomado =
    QStringLiteral("O número %1 foi usado em outra tela ou terminal desde que foi proposto. O próximo número livre "
                   "é %2: confira o lançamento e grave de novo.");
const QString Caixa = QStringLiteral("pgCaixa");
const QString Comissoes = QStringLiteral("pgComissoes");
const QString Data = QStringLiteral("##/##/####");
const QString FormatoValor = QStringLiteral("#,##0.00");
const QString Zero = QStringLiteral("0,00");

QList<DefControle> controlesContas()
{
    const int f = Opcao::ForaDoTab;
    const int total = Opcao::Borda | Opcao::Direita;
    // clang-format off
    return {
        {QStringLiteral("SSTab1"), TipoControle::Abas, {}, 105, 210, 12195, 7050},
        {Caixa, TipoControle::Pagina, QStringLiteral("01- Caixa"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {Comissoes, TipoControle::Pagina, QStringLiteral("02- Comissões"), 0, 0, 0, 0, QStringLiteral("SSTab1")},

        {QStringLiteral("lblD1"), TipoControle::Rotulo, QStringLiteral("OPERAÇÃO:"), 210, 210, 1215, 240, Caixa},
        {QStringLiteral("lblD2"), TipoControle::Rotulo, QStringLiteral("DATA EMISSÃO:"), 1530, 210, 1750, 240, Caixa},
        {QStringLiteral("lblD3"), TipoControle::Rotulo, QStringLiteral("DATA VENC.:"), 3330, 210, 1215, 240, Caixa},
        {QStringLiteral("lblD4"), TipoControle::Rotulo, QStringLiteral("Nº DOC.:"), 5010, 210, 975, 240, Caixa},
        {QStringLiteral("lblD5"), TipoControle::Rotulo, QStringLiteral("VALOR:"), 6090, 210, 1215, 240, Caixa},
        {QStringLiteral("lblD7"), TipoControle::Rotulo, QStringLiteral("TIPO:"), 7410, 210, 2295, 240, Caixa},
        {QStringLiteral("lblD6"), TipoControle::Rotulo, QStringLiteral("DESCRITIVO:"), 210, 810, 3735, 240, Caixa},
        {QStringLiteral("lblD9"), TipoControle::Rotulo, QStringLiteral("CLIENTE:"), 5250, 810, 3615, 240, Caixa},
        {QStringLiteral("lblD10"), TipoControle::Rotulo, QStringLiteral("TELEFONE:"), 8970, 810, 1095, 240, Caixa},

        // Tab order is the order of entry: operation, dates, document, value, type, history, customer.
        {QStringLiteral("D1"), TipoControle::ComboFixo, {}, 210, 465, 1215, 330, Caixa},
        {QStringLiteral("D2"), TipoControle::Mascara, {}, 1530, 465, 1095, 330, Caixa, Opcao::Nenhuma, Data},
        {QStringLiteral("Command3"), TipoControle::Botao, QStringLiteral("<Ver"), 2730, 465, 495, 330, Caixa, f},
        {QStringLiteral("D3"), TipoControle::Mascara, {}, 3330, 465, 1215, 330, Caixa, Opcao::Nenhuma, Data},
        {QStringLiteral("D4"), TipoControle::Texto, {}, 5010, 465, 975, 330, Caixa},
        {QStringLiteral("D5"), TipoControle::Mascara, {}, 6090, 465, 1215, 330, Caixa, Opcao::Direita, {}, FormatoValor},
        {QStringLiteral("D7"), TipoControle::Combo, {}, 7410, 465, 2295, 330, Caixa},
        {QStringLiteral("Image1"), TipoControle::Botao, {}, 9810, 345, 480, 480, Caixa, f},
        {QStringLiteral("D6"), TipoControle::Combo, {}, 210, 1065, 3735, 330, Caixa},
        {QStringLiteral("Image2"), TipoControle::Botao, {}, 4050, 945, 480, 480, Caixa, f},
        {QStringLiteral("D9"), TipoControle::Combo, {}, 5250, 1065, 3615, 330, Caixa},
        {QStringLiteral("D10"), TipoControle::Texto, {}, 8970, 1065, 1095, 330, Caixa},
        {QStringLiteral("CN"), TipoControle::Marca, QStringLiteral("'A VISTA"), 10170, 1065, 1200, 330, Caixa},

        {QStringLiteral("lblGrid1"), TipoControle::Rotulo, QStringLiteral("MOVIMENTO"), 210, 1425, 3000, 240, Caixa, Opcao::Negrito},
        {QStringLiteral("Grid1"), TipoControle::Grade, {}, 210, 1665, 11535, 4080, Caixa},
        {QStringLiteral("nc"), TipoControle::Rotulo, {}, 315, 6105, 960, 285, Caixa, Opcao::Borda | Opcao::Centro},
        {QStringLiteral("lblD11X"), TipoControle::Rotulo, QStringLiteral("TOTAL DE DÉBITOS:"), 5900, 5865, 1870, 240, Caixa},
        {QStringLiteral("D11X"), TipoControle::Rotulo, {}, 5900, 6105, 1870, 285, Caixa, total},
        {QStringLiteral("lblD11"), TipoControle::Rotulo, QStringLiteral("TOTAL DE CRÉDITOS:"), 7850, 5865, 1870, 240, Caixa},
        {QStringLiteral("D11"), TipoControle::Rotulo, {}, 7850, 6105, 1870, 285, Caixa, total},
        {QStringLiteral("lblSL"), TipoControle::Rotulo, QStringLiteral("TOTAL SALDO:"), 9800, 5865, 1870, 240, Caixa},
        {QStringLiteral("SL"), TipoControle::Rotulo, {}, 9800, 6105, 1870, 285, Caixa, total},

        // Kept with the account being entered, never shown: its number, its tag and its listing name.
        {QStringLiteral("NN"), TipoControle::Texto, {}, 0, 0, 900, 285, Caixa, Opcao::Oculto | f},
        {QStringLiteral("Text1"), TipoControle::Texto, {}, 0, 0, 900, 285, Caixa, Opcao::Oculto | f},
        {QStringLiteral("NOME"), TipoControle::Rotulo, {}, 0, 0, 900, 285, Caixa, Opcao::Oculto},

        {QStringLiteral("lblK1"), TipoControle::Rotulo, QStringLiteral("DATA INICIAL:"), 210, 210, 1215, 240, Comissoes},
        {QStringLiteral("lblK2"), TipoControle::Rotulo, QStringLiteral("DATA FINAL:"), 1530, 210, 1215, 240, Comissoes},
        {QStringLiteral("K1"), TipoControle::Mascara, {}, 210, 465, 1215, 330, Comissoes, Opcao::Nenhuma, Data},
        {QStringLiteral("K2"), TipoControle::Mascara, {}, 1530, 465, 1215, 330, Comissoes, Opcao::Nenhuma, Data},
        {QStringLiteral("Command1"), TipoControle::Botao, QStringLiteral("VER"), 2850, 435, 1000, 390, Comissoes},
        {QStringLiteral("lblGrid3"), TipoControle::Rotulo, QStringLiteral("VENDAS POR VENDEDOR"), 210, 1005, 6800, 240, Comissoes, Opcao::Negrito},
        {QStringLiteral("Grid3"), TipoControle::Grade, {}, 210, 1245, 6800, 5200, Comissoes},
        {QStringLiteral("lblGrid2"), TipoControle::Rotulo, QStringLiteral("VENDAS POR FORMA DE PGTO."), 7200, 1005, 4545, 240, Comissoes, Opcao::Negrito},
        {QStringLiteral("Grid2"), TipoControle::Grade, {}, 7200, 1245, 4545, 5200, Comissoes},
    };
    // clang-format on
}

// The columns of the movement: header and width in twips; the last keeps the grid's default width.
struct ColunaGrade
{
    const char* titulo;
    int largura;
};
// Wide enough for a whole date, an eight-digit sale number and a value in the millions.
const ColunaGrade ColunasMovimento[] = {{"Venc.", 1400},     {"NºDoc.", 1300},  {"Valor", 1300},    {"Tipo", 1400},
                                        {"Histórico", 2300}, {"Cliente", 2500}, {"Controle", 1000}, {"", 0}};
constexpr int ColunaControle = 6;

void cabecalhos(QTableWidget* g, const QList<ColunaGrade>& colunas)
{
    g->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const ColunaGrade& c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    g->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].largura > 0)
            g->setColumnWidth(i, twips(colunas[i].largura));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setRowCount(0);
}

QString hojeTexto()
{
    return Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

// A text field's value for the table: what was typed without blanks around it, and an empty text (not
// "no value") when nothing was.
QString campoTexto(const QString& s)
{
    const QString t = s.trimmed();
    return t.isNull() ? QStringLiteral("") : t;
}

// The day a date field holds, or an invalid date when it holds none (empty, partly typed, impossible).
QDate diaDe(const CampoMascara* campo)
{
    const QString digitado = campo->digitado();
    if (digitado.trimmed().isEmpty())
        return {};
    return DataSQL(digitado);
}

} // namespace

Contas::Contas(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Caixa - Contas"));
    montaMenus();

    constroiFormulario(this, controlesContas());
    tamanhoTwips(this, 12510, 7755);

    achaCampos();
    aplicaMascaraValor(m_d5);
    instalaComboAutoCompleta(m_d6);
    instalaComboAutoCompleta(m_d7);

    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            &Contas::movimentoDoDiaDigitado);
    ligaListasDeOpcoes();

    cabecalhos(m_grade, {std::begin(ColunasMovimento), std::end(ColunasMovimento)});
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { escolheLinha(linha); });
    m_grade->installEventFilter(this);
    // The sales of a period by salesperson and by payment form are listed by the financial reports.
    cabecalhos(controle<QTableWidget>(this, QStringLiteral("Grid3")),
               {{"Nome", 3300}, {" Vendas", 1300}, {"  %", 600}, {" Comissão", 1300}});
    cabecalhos(controle<QTableWidget>(this, QStringLiteral("Grid2")), {{"", 2900}, {"", 1400}});

    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiCampo(campo); });
    m_saida->observa({m_d2, m_d3, m_d5});
    instalaTeclado(this);

    valoresDeAbertura();
    controle<QTabWidget>(this, QStringLiteral("SSTab1"))->setCurrentIndex(0);
    // The page of commissions and the reports menu work on the financial reports.
    ligaRelatoriosContas(this);
    CentralizaForm(this);
    m_d1->setFocus();
    ProximaEntrada::define(this, m_d1);
}

// The menu bar: the commands, the reports and the windows they open.
void Contas::montaMenus()
{
    QMenuBar* barra = menuBar();
    // clang-format off
    const QList<QAction*> antes = montaMenu(this, {
        {"sds", "Grava", [this] { grava(); }},  {"asasss", "Novo", [this] { novo(); }},  {"dfdf", "Relança", [this] { relanca(); }},
        {"fgfg", "Apaga", [this] { apaga(); }},  {"wewe", "Busca", [this] { abreEVoltaAoCampo(QStringLiteral("BUSCON")); }}});
    // clang-format on
    m_abreJanelas.append({antes.last(), QStringLiteral("BUSCON")});

    QMenu* relatorios = barra->addMenu(QStringLiteral("Relatórios"));
    relatorios->setObjectName(QStringLiteral("asas"));
    relatorios->menuAction()->setObjectName(QStringLiteral("asas"));
    // The commission report and the day-closing ticket are printed by the financial reports.
    QAction* comissao = relatorios->addAction(QStringLiteral("Relatório de comissão"));
    comissao->setObjectName(QStringLiteral("FFDD"));
    comissao->setEnabled(false);
    QAction* listagens = relatorios->addAction(QStringLiteral("Contas a pagar e receber"));
    listagens->setObjectName(QStringLiteral("hjuiui"));
    connect(listagens, &QAction::triggered, this, [this] { abreEVoltaAoCampo(QStringLiteral("Impecon")); });
    m_abreJanelas.append({listagens, QStringLiteral("Impecon")});
    QMenu* vendasDia = relatorios->addMenu(QStringLiteral("Vendas do dia"));
    vendasDia->setObjectName(QStringLiteral("klkoli"));
    vendasDia->menuAction()->setObjectName(QStringLiteral("klkoli"));
    for (const auto& [nome, legenda] : {std::pair{"Mo", "Modo DOS"}, std::pair{"sddssds", "Modo Gráfico"}}) {
        QAction* a = vendasDia->addAction(QString::fromUtf8(legenda));
        a->setObjectName(QString::fromLatin1(nome));
        a->setEnabled(false);
    }
    // clang-format off
    const QList<QAction*> depois = montaMenu(this, {
        {"ikolp", "Resultados", [] { Janelas::abreModal(QStringLiteral("Prod")); }},  {"yjkio", "Volta", [this] { close(); }}});
    // clang-format on
    m_abreJanelas.append({depois.first(), QStringLiteral("Prod")});
}

// The fields the window works with, and the rules of its dates.
void Contas::achaCampos()
{
    m_d1 = controle<QComboBox>(this, QStringLiteral("D1"));
    m_d2 = controle<CampoMascara>(this, QStringLiteral("D2"));
    m_d3 = controle<CampoMascara>(this, QStringLiteral("D3"));
    // An account's dates that do not exist become today's, and the clerk is told.
    aplicaData(m_d2, RegraData::Hoje, SentidoData::Operacao);
    aplicaData(m_d3, RegraData::Hoje, SentidoData::Vencimento);
    // The two dates also choose the day of the movement ("<Ver") and the period of the day closing: any day is
    // looked at, and an account is dated only when it is included. It falls due on or after its issue.
    julgaDataAoGravar(m_d2);
    julgaDataAoGravar(m_d3);
    limitaData(m_d3, m_d2);
    m_d4 = controle<QLineEdit>(this, QStringLiteral("D4"));
    m_d5 = controle<CampoMascara>(this, QStringLiteral("D5"));
    m_d6 = controle<QComboBox>(this, QStringLiteral("D6"));
    m_d7 = controle<QComboBox>(this, QStringLiteral("D7"));
    m_d9 = controle<QComboBox>(this, QStringLiteral("D9"));
    m_d10 = controle<QLineEdit>(this, QStringLiteral("D10"));
    m_cn = controle<QCheckBox>(this, QStringLiteral("CN"));
    m_nn = controle<QLineEdit>(this, QStringLiteral("NN"));
    m_text1 = controle<QLineEdit>(this, QStringLiteral("Text1"));
    m_nome = controle<QLabel>(this, QStringLiteral("NOME"));
    m_nc = controle<QLabel>(this, QStringLiteral("nc"));
    m_d11 = controle<QLabel>(this, QStringLiteral("D11"));
    m_d11x = controle<QLabel>(this, QStringLiteral("D11X"));
    m_sl = controle<QLabel>(this, QStringLiteral("SL"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
}

// The hands beside the type and history drop-downs open the lists they offer.
void Contas::ligaListasDeOpcoes()
{
    const struct
    {
        const char* nome;
        const char* dica;
        const char* titulo;
    } maos[] = {{"Image1", "Cadastro de tipos", "CADASTRO DE TIPO"},
                {"Image2", "Cadastro de históricos", "CADASTRO DE HISTÓRICOS"}};
    for (const auto& m : maos) {
        auto* b = controle<QPushButton>(this, QString::fromLatin1(m.nome));
        b->setText(QStringLiteral("\u261B"));
        b->setFlat(true);
        QFont fonte = b->font();
        fonte.setPointSize(18);
        b->setFont(fonte);
        b->setToolTip(QString::fromUtf8(m.dica));
        const QString titulo = QString::fromUtf8(m.titulo);
        connect(b, &QPushButton::clicked, this, [this, titulo] { abreLista(titulo); });
        m_abreJanelas.append({b, QStringLiteral("c2")});
    }
}

// Opening: totals at zero, the report period today, today's movement, the lists, "Receber" chosen and an
// empty entry dated today.
void Contas::valoresDeAbertura()
{
    m_sl->setText(Zero);
    m_d11->setText(Zero);
    m_d11x->setText(Zero);
    controle<CampoMascara>(this, QStringLiteral("K1"))->setTexto(hojeTexto());
    controle<CampoMascara>(this, QStringLiteral("K2"))->setTexto(hojeTexto());
    movimentoDeHoje();
    // The register may hold tens of thousands of names: the name drop-down reads only the first beginning with
    // what the clerk types.
    if (!CadastroClientes::quantidade())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_d9->setModel(new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return CadastroClientes::nomesComecando(prefixo, maximo); }, m_d9));
    instalaComboAutoCompleta(m_d9);
    m_d9->setEditText(QString());
    m_d1->addItems({TituloConta::Pagar, TituloConta::Receber});
    m_d1->setCurrentIndex(1);
    m_d3->setTexto(hojeTexto());
    m_d5->setTexto(Zero);
    recarregaListas();
    m_d2->setTexto(hojeTexto());
}

void Contas::showEvent(QShowEvent* e)
{
    for (const auto& [objeto, nome] : m_abreJanelas) {
        const bool existe = Janelas::registrada(nome);
        if (auto* a = qobject_cast<QAction*>(objeto))
            a->setEnabled(existe);
        else if (auto* w = qobject_cast<QWidget*>(objeto))
            w->setEnabled(existe);
    }
    QMainWindow::showEvent(e);
}

void Contas::recarregaListas()
{
    for (const auto& [combo, lista] :
         {std::pair{m_d6, ListasConta::historicos()}, std::pair{m_d7, ListasConta::tipos()}}) {
        const QString texto = combo->currentText();
        combo->blockSignals(true);
        combo->clear();
        CarregaListaOpcoes(lista, combo);
        combo->setEditText(texto);
        combo->blockSignals(false);
    }
}

void Contas::abreLista(const QString& titulo)
{
    QWidget* editor = Janelas::instancia(QStringLiteral("c2"));
    if (!editor)
        return;
    editor->setProperty("titulo", titulo);
    Janelas::abre(QStringLiteral("c2"));
}

void Contas::abreEVoltaAoCampo(const QString& nome)
{
    Ampulheta ampulheta;
    QWidget* janela = Janelas::abre(nome);
    if (!janela)
        return;
    // Back from the search or the listings, the clerk goes on from the operation.
    connect(janela, &QObject::destroyed, this, [this] {
        if (isVisible())
            m_d1->setFocus();
    });
}

void Contas::normalizaData(CampoMascara* campo)
{
    const QDate dia = diaDe(campo);
    campo->setTexto(dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : hojeTexto());
}

void Contas::saiCampo(QWidget* campo)
{
    if (campo == m_d2 || campo == m_d3)
        normalizaData(static_cast<CampoMascara*>(campo));
    else if (campo == m_d5 && m_d5->texto().trimmed().isEmpty())
        m_d5->setTexto(Zero);
}

void Contas::limpa()
{
    m_nc->clear();
    m_text1->clear();
    m_nn->clear();
    m_escolhida.clear();
    m_d2->setTexto(hojeTexto());
    m_d3->setTexto(hojeTexto());
    m_d4->clear();
    m_d5->setTexto(Zero);
    m_d11->setText(Zero);
    for (QComboBox* c : {m_d6, m_d7, m_d9})
        c->setEditText(QString());
    m_d10->clear();
    m_d1->setFocus();
}

void Contas::novo()
{
    m_sl->setText(QStringLiteral("0"));
    limpa();
    movimentoDeHoje();
}

void Contas::movimentoDeHoje()
{
    preencheMovimento(Relogio::hoje(), true);
}

void Contas::movimentoDoDiaDigitado()
{
    const QDate dia = diaDe(m_d2);
    if (!dia.isValid()) {
        Mensagem::aviso(Textos::DataInvalida);
        voltaAoRecusado(m_d2);
        return;
    }
    preencheMovimento(dia, false);
}

void Contas::preencheMovimento(const QDate& dia, bool hoje)
{
    Ampulheta ampulheta;
    m_d11->setText(Zero);
    m_d11x->setText(Zero);
    m_sl->setText(Zero);
    m_grade->setRowCount(0);
    m_listadas.clear();
    const std::optional<MovimentoDia> movimento = MovimentoDia::doDia(dia);
    if (!movimento) {
        m_sl->setText(Zero);
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    for (const auto* grupo : {&movimento->creditos, &movimento->debitos}) {
        for (const MovimentoDia::Linha& l : *grupo) {
            const TituloConta& c = l.conta;
            const int r = m_grade->rowCount();
            m_grade->insertRow(r);
            const QStringList celulas{c.vencimento.isValid() ? c.vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                             : QString(),
                                      c.documento,
                                      MovimentoDia::textoValor(c.valor),
                                      c.tipo,
                                      c.historico,
                                      c.pessoa,
                                      c.codigo,
                                      c.vendedor.value_or(QString())};
            for (int i = 0; i < celulas.size(); ++i)
                m_grade->setItem(r, i, new QTableWidgetItem(celulas[i]));
            m_grade->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_listadas.insert(c.codigo, l.assinatura);
        }
    }
    // Today's totals are kept to the centavo line by line; a chosen day's are summed exactly and shown
    // plainly. A group without lines keeps its "0,00".
    const Money creditos =
        hoje ? MovimentoDia::somaArredondada(movimento->creditos) : MovimentoDia::somaExata(movimento->creditos);
    const Money debitos =
        hoje ? MovimentoDia::somaArredondada(movimento->debitos) : MovimentoDia::somaExata(movimento->debitos);
    const auto texto = [hoje](Money v) { return hoje ? v.toString() : MovimentoDia::textoSimples(v); };
    if (!movimento->creditos.isEmpty())
        m_d11->setText(texto(creditos));
    if (!movimento->debitos.isEmpty())
        m_d11x->setText(texto(debitos));
    m_sl->setText((creditos - debitos).toString());
    if (hoje)
        ZebraGrid(m_grade);
}

void Contas::escolheLinha(int linha)
{
    const QTableWidgetItem* item = m_grade->item(linha, ColunaControle);
    if (!item)
        return;
    m_grade->setCurrentCell(linha, ColunaControle);
    m_nc->setText(item->text());
    m_escolhida = m_listadas.value(item->text());
}

// The account the screen holds, its fields checked; none when one is refused (the clerk told, the keyboard back
// in it).
std::optional<TituloConta> Contas::contaDaTela()
{
    normalizaData(m_d3);
    normalizaData(m_d2);
    // Every date of a new account is judged as one the clerk typed, a date the window proposed (a relaunch's)
    // included.
    for (CampoMascara* data : {m_d2, m_d3}) {
        if (const QString r = recusaDoTexto(data, true); !r.isEmpty()) {
            Mensagem::aviso(r);
            voltaAoRecusado(data);
            return std::nullopt;
        }
    }
    if (m_d5->texto().trimmed().isEmpty())
        m_d5->setTexto(Zero);
    if (m_d1->currentText().isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Operação], não pode ficar em branco."));
        m_d1->setFocus();
        return std::nullopt;
    }
    if (m_d6->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Histórico], não pode ficar em branco."));
        m_d6->setFocus();
        return std::nullopt;
    }
    const std::optional<Money> valor = Money::parse(m_d5->texto());
    if (!valor) {
        Mensagem::aviso(Textos::ValorInvalido);
        m_d5->setFocus();
        return std::nullopt;
    }

    TituloConta c;
    c.operacao = m_d1->currentText();
    c.emissao = diaDe(m_d2);
    c.vencimento = diaDe(m_d3);
    // A due day the window proposed (a relaunch) is held to the issue as a typed one is.
    if (c.emissao.isValid() && c.vencimento.isValid() && c.vencimento < c.emissao) {
        Mensagem::aviso(recusaDataForaDoPeriodo(c.vencimento, SentidoData::Vencimento, Relogio::hoje(), c.emissao));
        voltaAoRecusado(m_d3);
        return std::nullopt;
    }
    c.documento = campoTexto(m_d4->text());
    c.valor = *valor;
    c.historico = campoTexto(m_d6->currentText());
    c.tipo = campoTexto(m_d7->currentText());
    c.pessoa = campoTexto(m_d9->currentText());
    c.telefone = campoTexto(m_d10->text());
    c.nome = campoTexto(m_nome->text());
    c.grupo = campoTexto(m_text1->text());
    // Paid or received in cash: born settled on its due date for its own value. That day is the day of a
    // payment, held to the rule of one typed: never after today.
    if (m_cn->isChecked() && c.vencimento.isValid()) {
        if (const QString r = recusaDataForaDoPeriodo(c.vencimento, SentidoData::Pagamento, Relogio::hoje(), c.emissao);
            !r.isEmpty()) {
            Mensagem::aviso(r);
            voltaAoRecusado(m_d3);
            return std::nullopt;
        }
    }
    if (m_cn->isChecked()) {
        c.bx = TituloConta::Baixada;
        c.pg = c.vencimento;
        c.vp = c.valor;
    } else {
        c.bx = TituloConta::Aberta;
    }
    return c;
}

void Contas::grava()
{
    devolveFocoDaBarra(this);
    if (!Mensagem::pergunta(QStringLiteral("Confirma inclusão em:") + m_d1->currentText()))
        return;
    // A command from the menu leaves no field: the one being typed is finished as leaving it would.
    if (!m_saida->concluiCampoAtual())
        return;
    const std::optional<TituloConta> lida = contaDaTela();
    if (!lida)
        return;
    TituloConta c = *lida;
    Ampulheta ampulheta;
    if (const Resultado r = LancamentoConta::grava(c, m_nn->text()); r != Resultado::Feito) {
        // The number a repeat proposed was taken meanwhile by another screen or terminal: the next free one
        // is proposed in its place, and what the clerk typed stays for the next Grava.
        const std::optional<LancamentoConta::Repeticao> proxima =
            r == Resultado::Ocupado ? LancamentoConta::repeteUltima() : std::nullopt;
        if (proxima) {
            Mensagem::aviso(NumeroTomado.arg(m_nn->text(), proxima->proximoCodigo));
            m_nn->setText(proxima->proximoCodigo);
            return;
        }
        Mensagem::recusa(r, Textos::Ato::Gravar,
                         {.ocupado = QStringLiteral("Este lançamento já foi incluido, [Verifique].")});
        return;
    }
    m_nn->setText(c.codigo);
    // The window is ready for the next account before the word that this one was stored: what the clerk typed
    // while the save waited for the store goes into the next account, never into the fields just emptied.
    limpa();
    movimentoDeHoje();
    m_cn->setChecked(false);
    Mensagem::aviso(QStringLiteral("Inclusão realizada com sucesso."));
    ProximaEntrada::gravou(this);
}

void Contas::apaga()
{
    if (m_nc->text().isEmpty()) {
        Mensagem::aviso(QStringLiteral("De um duplo clique no lançamento, para depois apagar."));
        return;
    }
    // A settled account is money that changed hands: the list's deletion says what stays of it, as the
    // account's own window does.
    const std::optional<TituloConta> conta = TituloConta::carrega(m_nc->text());
    const std::optional<QString> aviso =
        conta ? (conta->codigo.isEmpty() ? QString() : BaixaConta::avisoExclusao(*conta)) : std::nullopt;
    if (!aviso) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!Mensagem::perguntaNao(*aviso + Textos::ConfirmaExclusao))
        return;
    const Resultado c = TituloConta::apaga(m_nc->text(), m_escolhida);
    if (c == Resultado::Feito) {
        novo();
        return;
    }
    Mensagem::recusa(c, Textos::Ato::Excluir);
    if (c == Resultado::AlteradoEmOutraTela || c == Resultado::ExcluidoEmOutraTela) {
        // The list is read again, so the clerk sees the account as it is now before picking it again.
        m_nc->clear();
        m_escolhida.clear();
        movimentoDeHoje();
    }
}

void Contas::relanca()
{
    Ampulheta ampulheta;
    const std::optional<LancamentoConta::Repeticao> r = LancamentoConta::repeteUltima();
    if (!r) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (r->ultima) {
        const TituloConta& c = *r->ultima;
        m_text1->setText(c.grupo);
        // An operation other than the two of the list leaves the choice as it was.
        if (const int i = m_d1->findText(c.operacao); i >= 0)
            m_d1->setCurrentIndex(i);
        // A stored account without its dates starts from today.
        const QDate emissao = c.emissao.isValid() ? c.emissao : Relogio::hoje();
        // The next due day, thirty days on from the last one, and never before the issue.
        const QDate ultimo = c.vencimento.isValid() ? c.vencimento : Relogio::hoje();
        const QDate vencimento = (ultimo < emissao ? emissao : ultimo).addDays(30);
        m_d2->setTexto(emissao.toString(QStringLiteral("dd/MM/yyyy")));
        m_d3->setTexto(vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        m_d4->setText(c.documento);
        m_d5->setTexto(c.valor.toString());
        m_d6->setEditText(c.historico);
        m_d7->setEditText(c.tipo);
        m_d9->setEditText(c.pessoa);
        m_d10->setText(c.telefone);
    }
    m_nn->setText(r->proximoCodigo);
    Mensagem::aviso(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
    m_d3->setFocus();
}

bool Contas::eventFilter(QObject* o, QEvent* e)
{
    // Enter on a line of the movement picks it, as a double-click does.
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_grade->currentRow() >= 0) {
            escolheLinha(m_grade->currentRow());
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

} // namespace tavra
