/*
 * Runs the sales-by-period window: two date boxes and a reference box drive searches through
 * AnaliseVendas, whose results fill three ModeloLinhas grids on tabs and the totals captions. Each
 * action first lets SaidaCampo finish the box being left and stops when that fails. It then has
 * confereDatas write fallback dates into empty boxes and reads them back with the same fallbacks.
 * The grids' text callbacks read the member lists m_linhasResumo, m_linhasRanking and
 * m_linhasDetalhe, so each list is replaced before its defineLinhas call. A period's detail is
 * only recorded as pending in m_periodoDetalhe and is read when its tab is shown. A scanned or
 * pasted code goes through recebeLeitura, which sets the reference and runs the reference search.
 */
#include "salesreports/prod.h"

#include "common/abertura.h"
#include "common/campomascara.h"
#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/leitorcodigos.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "products/consultaproduto.h"
#include "salesreports/analisevendas.h"
#include "salesreports/modelolinhas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>

namespace tavra {

namespace {

// When the clerk leaves the start of the period, or a search finds no real date there, the period starts
// at the first day the store's records can hold.
const QDate InicioPadrao(2000, 1, 1);
// Index of the detail tab: the third page listed in controlesProd, counted from 0.
constexpr int PaginaDetalhe = 2;

// Each entry gives name, kind, caption, then position and size in twips, then optional parent
// page, options and input mask. Entries with no parent page sit on the window itself.
QList<DefControle> controlesProd()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    // Shared style of the five total captions, combined as bit flags.
    const int total = Opcao::Borda | Opcao::Direita | Opcao::Negrito;
    const QString resumida = QStringLiteral("Pagina1");
    // clang-format off
    return {
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("DATA INICIAL"), 120, 150, 1215, 255, {}, Opcao::Negrito},
        {QStringLiteral("A2"), T::Mascara, QString(), 1320, 120, 1215, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("DATA FINAL:"), 2760, 150, 1095, 255, {}, Opcao::Negrito},
        {QStringLiteral("A3"), T::Mascara, QString(), 3840, 120, 1215, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("< BUSCA"), 5160, 120, 1095, 315},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("POR REFERÊNCIA"), 6480, 150, 1695, 255, {}, Opcao::Negrito},
        {QStringLiteral("GR"), T::Texto, QString(), 8280, 120, 855, 315},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("< BUSCA"), 9240, 120, 1095, 315},
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 10440, 120, 2640, 480},
        {QStringLiteral("SSTab1"), T::Abas, QString(), 120, 600, 12960, 6600},
        {resumida, T::Pagina, QStringLiteral("Vendas - Resumida"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {QStringLiteral("Pagina2"), T::Pagina, QStringLiteral("Ranking de Vendas"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {QStringLiteral("Pagina3"), T::Pagina, QStringLiteral("Vendas - Detalhada"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("TOTAL PELO CUSTO:"), 120, 5130, 2415, 255, resumida, Opcao::Direita},
        {QStringLiteral("T1"), T::Rotulo, QString(), 2640, 5100, 1695, 315, resumida, total},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("TL.VENDA SEM DESCONTOS:"), 4440, 5130, 2415, 255, resumida, Opcao::Direita},
        {QStringLiteral("T2"), T::Rotulo, QString(), 6960, 5100, 1695, 315, resumida, total},
        {QStringLiteral("Label6"), T::Rotulo, QStringLiteral("RESULTADO:"), 8760, 5130, 2175, 255, resumida, Opcao::Direita},
        {QStringLiteral("T3"), T::Rotulo, QString(), 11040, 5100, 1695, 315, resumida, total},
        {QStringLiteral("Label7"), T::Rotulo, QStringLiteral("TL. VENDAS COM DESCONTO:"), 4440, 5550, 2415, 255, resumida, Opcao::Direita},
        {QStringLiteral("TD"), T::Rotulo, QString(), 6960, 5520, 1695, 315, resumida, total},
        {QStringLiteral("Label8"), T::Rotulo, QStringLiteral("TL. DE DESCONTO:"), 8760, 5550, 2175, 255, resumida, Opcao::Direita},
        {QStringLiteral("TTD"), T::Rotulo, QString(), 11040, 5520, 1695, 315, resumida, total},
        {QStringLiteral("SSCommand2"), T::Botao, QStringLiteral("&Imprime"), 9600, 7320, 1575, 375},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 11400, 7320, 1575, 375},
    };
    // clang-format on
}

// Text in the form the ##/##/#### boxes take and the report parameters carry. A null QDate gives
// an empty string.
QString textoData(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The grids and their models are made here, not in the control table, which holds only the tab
// pages they sit on.
Prod::Prod(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Prod"));
    setWindowTitle(QStringLiteral("Busca - Vendas por Período"));
    constroiFormulario(this, controlesProd());
    // The bounds of a search take any day.
    for (const QString& nome : {QStringLiteral("A2"), QStringLiteral("A3")})
        aplicaData(controle<QLineEdit>(this, nome), RegraData::Recusa, SentidoData::Periodo);
    tamanhoTwips(this, 13200, 7860);

    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    m_referencia = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_referencia->setMaxLength(10);
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    preparaLinhaRecusa(m_recusa);

    m_resumo =
        new ModeloLinhas({QStringLiteral("Qtda."), QStringLiteral("Código"), QStringLiteral("Produto"),
                          QStringLiteral("Vlr. Custo"), QStringLiteral("Tot. Custo"), QStringLiteral("Vlr. Venda"),
                          QStringLiteral("Tot. Venda"), QStringLiteral("Resultado")},
                         this);
    // Quantity and the five money columns, 3 to 7, line up on the right; code and product stay
    // left.
    m_resumo->alinhaDireita({0, 3, 4, 5, 6, 7});
    m_ranking = new ModeloLinhas({QStringLiteral("QTDA"), QStringLiteral("CÓDIGO"), QStringLiteral("PRODUTO")}, this);
    m_ranking->alinhaDireita({0});
    // The eighth, untitled column is filled with the payment text in mostraDetalhe.
    m_detalhe = new ModeloLinhas({QStringLiteral("Qtda."), QStringLiteral("Nr. Venda"), QStringLiteral("Produto"),
                                  QStringLiteral("Vlr. Venda"), QStringLiteral("Vendedor"), QStringLiteral("Data"),
                                  QStringLiteral("Cliente"), QString()},
                                 this);
    m_detalhe->alinhaDireita({0, 3});
    // Each list of character widths has one entry per title above: eight, three and eight.
    criaGradeLinhas(controle(this, QStringLiteral("Pagina1")), QStringLiteral("Grid1"), 60, 60, 12780, 4920, m_resumo,
                    {7, 6, 48, 12, 12, 12, 12, 12});
    criaGradeLinhas(controle(this, QStringLiteral("Pagina2")), QStringLiteral("Grid3"), 60, 60, 12780, 5760, m_ranking,
                    {10, 10, 90});
    criaGradeLinhas(controle(this, QStringLiteral("Pagina3")), QStringLiteral("Grid4"), 60, 60, 12780, 5760, m_detalhe,
                    {7, 10, 40, 12, 18, 11, 36, 16});

    // Both "< BUSCA" buttons search: the first over the whole period, the second only for the
    // reference typed in GR.
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &Prod::buscaPeriodo);
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            &Prod::buscaReferencia);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand2")), &QPushButton::clicked, this, &Prod::imprime);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    // Over the accounts window it is opened from, never at a corner of the screen.
    CentralizaSobreDono(this);
    // saiu runs whenever the clerk leaves one of the three boxes observed below.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiu(campo); });
    m_saida->observa({m_inicio, m_fim, m_referencia});
    // A scanned label is the reference asked for, whatever has the focus: never a date, never a button.
    new LeitorCodigos(this, [this](const QString& codigo) { recebeLeitura(codigo); });
    new ColagemCodigos(m_referencia, [this](const QString& codigo) { recebeLeitura(codigo); });

    // Both bounds start at today, so a search run at once covers today's sales only.
    const QString hoje = textoData(Relogio::hoje());
    m_inicio->setTexto(hoje);
    m_fim->setTexto(hoje);
    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));
    // The detail is read lazily: turning to its tab reads the pending period, if one is pending.
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == PaginaDetalhe)
            mostraDetalhe();
    });
    setFocusProxy(m_inicio);
}

void Prod::saiu(QWidget* campo)
{
    if (campo == m_inicio) {
        // A start with no date is given InicioPadrao on leaving the box, not only when a search
        // runs.
        m_inicio->setTexto(textoData(AnaliseVendas::dataDigitada(m_inicio->digitado(), InicioPadrao)));
    } else if (campo == m_referencia) {
        // A reference typed short gets its leading zeros (12 is 0012); a label's six digits are its
        // reference and its size, never read as another reference.
        if (!m_lendo)
            limpaLinhaRecusa(m_recusa);
        // leCodigo gives either a refusal text or the normalised reference. On refusal the typed
        // text is kept, so the clerk can correct it.
        const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(m_referencia->text());
        if (!lido.recusa.isEmpty())
            recusaNaLinha(m_recusa, lido.recusa);
        else
            m_referencia->setText(lido.referencia);
    }
}

void Prod::confereDatas(const QDate& inicio)
{
    // The end falls back to today and the start to `inicio`. Each box is rewritten with the date
    // read, so the dates the caller reads back are the ones shown.
    m_fim->setTexto(textoData(AnaliseVendas::dataDigitada(m_fim->digitado(), Relogio::hoje())));
    m_inicio->setTexto(textoData(AnaliseVendas::dataDigitada(m_inicio->digitado(), inicio)));
}

void Prod::mostraTotais(const QString& custo, const QString& semDesconto, const QString& resultado)
{
    // Only T1 to T3 are set here. TD and TTD are set by buscaPeriodo alone, so a reference search
    // leaves them as the last period search left them.
    defineTexto(controle(this, QStringLiteral("T1")), custo);
    defineTexto(controle(this, QStringLiteral("T2")), semDesconto);
    defineTexto(controle(this, QStringLiteral("T3")), resultado);
}

void Prod::mostraResumo(const QList<LinhaResumo>& resumo)
{
    // Kept as a member because the grid asks for texts later, row by row as lines are shown; its
    // size must match the count given to defineLinhas.
    m_linhasResumo = resumo;
    m_resumo->defineLinhas(int(m_linhasResumo.size()), [this](int linha, int coluna) {
        const LinhaResumo& l = m_linhasResumo.at(linha);
        switch (coluna) {
        case 0:
            return AnaliseVendas::textoQuantidade(l.quantidade);
        case 1:
            return l.referencia;
        case 2:
            return l.produto;
        case 3:
            return l.custo.toString();
        case 4:
            return l.totalCusto.toString();
        case 5:
            return l.venda.toString();
        case 6:
            return l.totalVenda.toString();
        default:
            // Column 7, or any higher index, shows the result each line computes for itself.
            return l.resultado().toString();
        }
    });
}

void Prod::mostraDetalhe()
{
    // Nothing pending: no period has been searched yet, or its detail was already read.
    if (!m_periodoDetalhe)
        return;
    const auto [de, ate] = *m_periodoDetalhe;
    // Cleared before reading, so a failed read is not tried again on later tab changes until the
    // next period search.
    m_periodoDetalhe.reset();
    std::optional<QList<LinhaDetalhe>> detalhe;
    {
        // The wait cursor is scoped to this block, so it is gone before any warning box opens.
        Ampulheta ampulheta;
        detalhe = AnaliseVendas::detalhe(de, ate);
    }
    if (!detalhe) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The grid's text callback reads this copy by row index.
    m_linhasDetalhe = *detalhe;
    m_detalhe->defineLinhas(int(m_linhasDetalhe.size()), [this](int linha, int coluna) {
        const LinhaDetalhe& l = m_linhasDetalhe.at(linha);
        switch (coluna) {
        case 0:
            return AnaliseVendas::textoQuantidade(l.quantidade);
        case 1:
            return l.venda;
        case 2:
            return l.produto;
        case 3:
            return l.valor.toString();
        case 4:
            return l.vendedor;
        case 5:
            return textoData(l.data);
        case 6:
            return l.cliente;
        default:
            // Column 7, the untitled one, shows the payment.
            return l.pagamento;
        }
    });
}

void Prod::buscaPeriodo()
{
    // When the box being left cannot be finished, nothing is searched.
    if (!m_saida->concluiCampoAtual())
        return;
    confereDatas(InicioPadrao);
    // The wait cursor spans the whole method. On failure it is switched off explicitly before the
    // warning.
    Ampulheta ampulheta;
    // Read again with the same fallbacks confereDatas used, so `de` and `ate` match the boxes.
    const QDate de = AnaliseVendas::dataDigitada(m_inicio->digitado(), InicioPadrao);
    const QDate ate = AnaliseVendas::dataDigitada(m_fim->digitado(), Relogio::hoje());
    const std::optional<AnaliseVendas::Analise> a = AnaliseVendas::periodo(de, ate);
    // With no value, the grids and totals keep the previous search.
    if (!a) {
        Ampulheta::desliga();
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    mostraResumo(a->resumo);
    m_linhasRanking = a->ranking;
    m_ranking->defineLinhas(int(m_linhasRanking.size()), [this](int linha, int coluna) {
        const LinhaRanking& l = m_linhasRanking.at(linha);
        // Column 0 shows the quantity, 1 the reference, any other the product.
        return coluna == 0 ? AnaliseVendas::textoQuantidade(l.quantidade) : coluna == 1 ? l.referencia : l.produto;
    });
    // The detail of a period may run to every item of a year: it is read when its page is looked at.
    m_linhasDetalhe.clear();
    // Emptied now, so the grid never shows the previous period's detail beside the new totals.
    m_detalhe->limpa();
    // Remembered for mostraDetalhe, which reads it at once if the detail tab is already open,
    // otherwise when that tab is next shown.
    m_periodoDetalhe = std::pair{de, ate};
    if (m_abas->currentIndex() == PaginaDetalhe)
        mostraDetalhe();
    // Result and discount come from the Analise's own methods. buscaReferencia instead computes
    // its result as sales without discount minus cost.
    mostraTotais(a->totalCusto.toString(), a->vendasSemDesconto.toString(), a->resultado().toString());
    defineTexto(controle(this, QStringLiteral("TD")), a->vendasComDesconto.toString());
    defineTexto(controle(this, QStringLiteral("TTD")), a->desconto().toString());
}

void Prod::recebeLeitura(const QString& codigo)
{
    // The sales of the reference of the label scanned, at once. A code that names no product of the register
    // is named (its sales, from before the product was taken out, are shown all the same).
    const QScopedValueRollback<bool> lendo(m_lendo, true);
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(codigo);
    if (!lido.recusa.isEmpty()) {
        recusaNaLinha(m_recusa, lido.recusa);
        return;
    }
    const auto produto = ConsultaProduto::carrega(lido.referencia);
    // A failed read stops everything. A product not found in the register only gets its notice
    // below.
    if (produto.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!produto)
        recusaNaLinha(m_recusa, ConsultaProduto::referenciaNaoCadastrada(codigo));
    m_referencia->setText(lido.referencia);
    // The reference box gets the focus before the search. Its text is selected afterwards, so the
    // next typing replaces it.
    m_referencia->setFocus(Qt::OtherFocusReason);
    buscaReferencia();
    m_referencia->selectAll();
}

void Prod::buscaReferencia()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const QString referencia = m_referencia->text().trimmed();
    // An empty reference searches nothing and leaves the grids as they were.
    if (referencia.isEmpty())
        return;
    // Same date handling as buscaPeriodo. Only the summary and three totals change; the ranking
    // and detail keep the last period.
    confereDatas(InicioPadrao);
    Ampulheta ampulheta;
    const std::optional<AnaliseVendas::Analise> a =
        AnaliseVendas::referencia(AnaliseVendas::dataDigitada(m_inicio->digitado(), InicioPadrao),
                                  AnaliseVendas::dataDigitada(m_fim->digitado(), Relogio::hoje()), referencia);
    if (!a) {
        Ampulheta::desliga();
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    mostraResumo(a->resumo);
    // The result here is computed locally as sales without discount minus total cost.
    mostraTotais(a->totalCusto.toString(), a->vendasSemDesconto.toString(),
                 (a->vendasSemDesconto - a->totalCusto).toString());
}

void Prod::imprime()
{
    if (!m_saida->concluiCampoAtual())
        return;
    // The print of a period whose start holds no date runs from today, as it always did.
    confereDatas(Relogio::hoje());
    // Both bounds fall back to today, matching what confereDatas just wrote.
    const QDate de = AnaliseVendas::dataDigitada(m_inicio->digitado(), Relogio::hoje());
    const QDate ate = AnaliseVendas::dataDigitada(m_fim->digitado(), Relogio::hoje());
    Money resultado;
    std::optional<int> linhas;
    {
        Ampulheta ampulheta;
        // Prepares the data to print and writes the period's result into `resultado`. No value
        // means the data could not be prepared; the count itself is used only for that check.
        linhas = AnaliseVendas::preencheImpressao(de, ate, &resultado);
    }
    if (!linhas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const std::optional<Destino> destino = PerguntaVisualizar(true);
    // With no destination chosen, nothing is printed.
    if (!destino)
        return;
    Relatorio r;
    r.modelo = QStringLiteral("R22V");
    r.tabela = QStringLiteral("Rela14");
    // The period and the result go to the report as text, in the boxes' date form.
    r.parametros = {{QStringLiteral("inicio"), textoData(de)},
                    {QStringLiteral("fim"), textoData(ate)},
                    {QStringLiteral("resultado"), resultado.toString()}};
    // A failed print only asks the clerk to check the printer; it is not retried.
    if (!ImprimeRelatorio(r, *destino))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
