/*
 * Builds the sales search window and runs its searches. The constructor lays out the controls from
 * a fixed table, fills the salesperson box once, gives the customer box a list read by prefix, and
 * ties each of the three buttons to pesquisa with its own filter. pesquisa settles the name and
 * the period, takes the count and the sum from one aggregate, then stores the filter and hands
 * ModeloLinhas two readers: lePorPaginas appends pages after the last key held, and ligaSaltos
 * reads any stretch next to a neighbouring key. m_vendas and m_chaves are kept in step, index for
 * index, because each read is anchored on the key of the sale beside it.
 */
#include "salesreports/busvenda.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/teclado.h"
#include "salesreports/analisevendas.h"
#include "salesreports/modelolinhas.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <limits>

namespace tavra {

namespace {

// Positions and sizes are in twips, as tamanhoTwips and criaGradeLinhas take them; the names are
// the ones the constructor looks up with controle, so renaming an entry leaves its lookup without
// a control.
QList<DefControle> controlesBusvenda()
{
    using T = TipoControle;
    // Both date boxes take eight digits, the count dataDigitada needs before it reads a date at
    // all.
    const QString data = QStringLiteral("##/##/####");
    // clang-format off
    return {
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 150, 1215, 255, {}, Opcao::Negrito},
        {QStringLiteral("A2"), T::Mascara, QString(), 1320, 120, 1215, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("DATA FINAL:"), 2760, 150, 1095, 255, {}, Opcao::Negrito},
        {QStringLiteral("A3"), T::Mascara, QString(), 3840, 120, 1215, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("<<"), 5160, 120, 495, 315},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("VENDEDOR:"), 120, 570, 1215, 255, {}, Opcao::Negrito},
        {QStringLiteral("A4"), T::Combo, QString(), 1320, 540, 3735, 315},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("<<"), 5160, 540, 495, 315},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("VENDA NOMINAL"), 5880, 570, 1575, 255, {}, Opcao::Negrito},
        {QStringLiteral("A6"), T::Combo, QString(), 7500, 540, 3795, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("<<"), 11400, 540, 495, 315},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("TOTAIS:"), 6960, 6510, 855, 255, {}, Opcao::Negrito | Opcao::Direita},
        {QStringLiteral("NR"), T::Rotulo, QString(), 7920, 6480, 1095, 315, {}, Opcao::Borda | Opcao::Direita},
        {QStringLiteral("TL"), T::Rotulo, QString(), 9120, 6480, 2775, 315, {}, Opcao::Borda | Opcao::Direita},
    };
    // clang-format on
}

} // namespace

BUSVENDA::BUSVENDA(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BUSVENDA"));
    setWindowTitle(QStringLiteral("Busca Vendas"));
    constroiFormulario(this, controlesBusvenda());
    tamanhoTwips(this, 12000, 6960);

    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    // A period's day that does not exist becomes today's, and the clerk is told.
    for (QLineEdit* d : {m_inicio, m_fim})
        aplicaData(d, RegraData::Hoje, SentidoData::Periodo);
    m_vendedor = controle<QComboBox>(this, QStringLiteral("A4"));
    m_cliente = controle<QComboBox>(this, QStringLiteral("A6"));
    m_quantas = controle<QLabel>(this, QStringLiteral("NR"));
    m_total = controle<QLabel>(this, QStringLiteral("TL"));

    // Six columns, in the order of the cases of the text function in lePorPaginas: number, date,
    // customer, salesperson, amount, payment.
    m_linhas = new ModeloLinhas({QStringLiteral("CONTROLE"), QStringLiteral("DATA"), QStringLiteral("CLIENTE"),
                                 QStringLiteral("VENDEDOR"), QStringLiteral("VALOR"), QStringLiteral("PAGAMENTO")},
                                this);
    // Column 4 is the amount.
    m_linhas->alinhaDireita({4});
    // Widths are in average characters: each column gets its count times the font's average
    // character width plus 8 pixels, so 10 characters at 7 pixels make 78; the last column
    // stretches to the grid's edge.
    m_grade = criaGradeLinhas(this, QStringLiteral("Grid1"), 120, 960, 11775, 5400, m_linhas, {10, 10, 42, 24, 14, 16});
    // A page that fails to read while the grid is scrolled only brings up the warning.
    connect(m_linhas, &ModeloPaginado::falhouLeitura, this, [] { Mensagem::aviso(Textos::OperacaoNaoRealizada); });
    // Tab moves from the last search button into the grid.
    QWidget::setTabOrder(controle(this, QStringLiteral("Command3")), m_grade);

    // The register may hold tens of thousands of names: the customer drop-down reads only the first beginning
    // with what the clerk types.
    const auto clientes = PesquisaVendas::quantidadeClientes();
    m_cliente->setModel(new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return PesquisaVendas::clientesComecando(prefixo, maximo); },
        m_cliente));
    const auto vendedores = PesquisaVendas::vendedores();
    // Either failing warns once and the window still opens; with no salesperson list the box
    // starts empty.
    if (!clientes || !vendedores)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_vendedor->addItems(vendedores.value_or(QStringList()));
    // With no item chosen and no text, both boxes open blank.
    for (QComboBox* c : {m_vendedor, m_cliente}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        instalaComboAutoCompleta(c);
    }
    // The period starts as today to today.
    const QString hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    m_inicio->setTexto(hoje);
    m_fim->setTexto(hoje);

    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { pesquisa(PesquisaVendas::Por::Todas); });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { pesquisa(PesquisaVendas::Por::Vendedor); });
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { pesquisa(PesquisaVendas::Por::Cliente); });

    instalaTeclado(this);
    setFocusProxy(m_inicio);
}

void BUSVENDA::pesquisa(PesquisaVendas::Por por)
{
    QString nome;
    if (por != PesquisaVendas::Por::Todas) {
        QComboBox* campo = por == PesquisaVendas::Por::Vendedor ? m_vendedor : m_cliente;
        // The customers held are those beginning with what was typed: the register's own spelling of the name is
        // the first of them.
        if (auto* nomes = dynamic_cast<ListaPorPrefixo*>(campo->model()))
            nomes->prepara(campo, campo->currentText().trimmed());
        // The list is taken after prepara, so for customers it holds the names read for what was
        // typed, not the whole register.
        QStringList lista;
        for (int i = 0; i < campo->count(); ++i)
            lista << campo->itemText(i);
        nome = PesquisaVendas::nomeDaLista(campo->currentText(), lista);
        // An empty name searches nothing: the lines and totals shown stay.
        if (nome.isEmpty())
            return;
    }
    // A date box without a whole real date searches from, or up to, today.
    const QDate hoje = Relogio::hoje();
    // A box whose digits form no real date falls back to today, and both boxes are rewritten with
    // the dates actually searched.
    const QDate de = AnaliseVendas::dataDigitada(m_inicio->digitado(), hoje);
    const QDate ate = AnaliseVendas::dataDigitada(m_fim->digitado(), hoje);
    m_inicio->setTexto(de.toString(QStringLiteral("dd/MM/yyyy")));
    m_fim->setTexto(ate.toString(QStringLiteral("dd/MM/yyyy")));

    Ampulheta ampulheta;
    // The count and the sum come from one aggregate; the sales are read a page at a time as the grid is
    // scrolled, so a year of sales shows its first screen at once.
    const GravaVenda::FiltroVendas filtro = PesquisaVendas::filtro(de, ate, por, nome);
    const std::optional<GravaVenda::SomaVendas> soma = GravaVenda::somaPesquisa(filtro);
    // When the aggregate fails nothing has changed yet: the previous filter, lines and totals
    // stay.
    if (!soma) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The filter is stored and the keys cleared before the first read because the page reader
    // takes both from the members: an empty key list makes the first page start at the beginning
    // of the search.
    m_filtro = filtro;
    m_chaves.clear();
    m_vendas.clear();
    const bool lidas = lePorPaginas();
    // A failed first read leaves both lists empty.
    if (!lidas) {
        m_vendas.clear();
        m_chaves.clear();
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The aggregate's count is the total the jumps are given.
    ligaSaltos(soma->vendas);
    m_quantas->setText(QString::number(soma->vendas));
    // With no sales the total shows a plain 0 rather than the sum's own text.
    m_total->setText(soma->vendas == 0 ? QStringLiteral("0") : soma->total.toString());
}

// The grid reads the search's sales a page at a time as it is scrolled; false when the first page could not be read.
bool BUSVENDA::lePorPaginas()
{
    return m_linhas->definePaginas(
        [this](int limite) -> std::optional<int> {
            // Each page starts after the key of the last sale held; the first page has none.
            const std::optional<GravaVenda::ChaveVenda> depoisDe =
                m_chaves.isEmpty() ? std::nullopt : std::optional<GravaVenda::ChaveVenda>(m_chaves.last());
            // The offset is 0: the anchor key alone places the page.
            const auto mais = GravaVenda::pesquisaTrecho(m_filtro, ModeloPaginado::Ancora::Depois, depoisDe, 0, limite);
            if (!mais)
                return std::nullopt;
            // Sales and keys are appended together, so row i of the grid and key i name the same
            // sale.
            for (const GravaVenda::VendaLida& v : *mais) {
                m_vendas.append(v.venda);
                m_chaves.append(v.chave);
            }
            return int(mais->size());
        },
        [this](int linha, int coluna) {
            const VendaPesquisada& v = m_vendas.at(linha);
            switch (coluna) {
            case 0:
                return v.numero;
            case 1:
                return v.data.toString(QStringLiteral("dd/MM/yyyy"));
            case 2:
                return v.cliente;
            case 3:
                return v.vendedor;
            case 4:
                return v.valor.toString();
            default:
                // The default case serves column 5, the payment.
                return v.pagamento;
            }
        });
}

// A jump in the grid (to its end, a page up from there) reads the sales where it lands.
void BUSVENDA::ligaSaltos(qint64 quantas)
{
    m_linhas->defineSaltos(
        {[quantas]() -> std::optional<int> {
             // A count beyond the range of int gives no count, so ModeloLinhas::contaTotal reports
             // none.
             return quantas <= std::numeric_limits<int>::max() ? std::optional<int>(int(quantas)) : std::nullopt;
         },
         [this](int linhas) {
             // Resizing both lists to the full count makes room for stretches read out of order;
             // places not yet read hold default values.
             m_vendas.resize(linhas);
             m_chaves.resize(linhas);
         },
         [this](int inicio, int limite, ModeloPaginado::Ancora ancora) {
             // Depois anchors on the key just before the stretch and Antes on the key just after
             // it; any other anchor goes with no key and the offset inicio alone. With inicio 200
             // and limite 50, Depois uses key 199 and Antes key 250.
             std::optional<GravaVenda::ChaveVenda> vizinha;
             if (ancora == ModeloPaginado::Ancora::Depois)
                 vizinha = m_chaves.at(inicio - 1);
             else if (ancora == ModeloPaginado::Ancora::Antes)
                 vizinha = m_chaves.at(inicio + limite);
             const auto lidas = GravaVenda::pesquisaTrecho(m_filtro, ancora, vizinha, inicio, limite);
             if (!lidas)
                 return false;
             // guardaTrecho places each sale read in its row from the anchor and how many came
             // back, writing sale and key at the same place.
             ModeloPaginado::guardaTrecho(inicio, limite, ancora, int(lidas->size()), [&](int lugar, int i) {
                 m_vendas[lugar] = lidas->at(i).venda;
                 m_chaves[lugar] = lidas->at(i).chave;
             });
             return true;
         }});
}

} // namespace tavra
