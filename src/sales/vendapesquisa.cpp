#include "sales/vendapesquisa.h"

#include "sales/impressoesvenda.h"

#include "common/campomascara.h"
#include "common/fimdalista.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/modelopaginado.h"
#include "common/relogio.h"
#include "common/teclado.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>
#include <limits>

namespace tavra {

// The recorded sales a search lists, one line a sale, read a page at a time as the grid is scrolled, so a
// year of sales shows its first screen at once.
class ModeloVendasPesquisadas : public ModeloPaginado
{
public:
    using ModeloPaginado::ModeloPaginado;

    // Lists the sales of the filter from the first; false, with the list left as it was, when they cannot
    // be read.
    bool pesquisa(const GravaVenda::FiltroVendas& filtro)
    {
        const auto primeiras = GravaVenda::pesquisaTrecho(filtro, Ancora::Depois, std::nullopt, 0, pagina());
        if (!primeiras)
            return false;
        beginResetModel();
        m_filtro = filtro;
        m_vendas.clear();
        m_chaves.clear();
        for (const GravaVenda::VendaLida& v : *primeiras) {
            m_vendas.append(v.venda);
            m_chaves.append(v.chave);
        }
        recomeca(primeiras->size() >= pagina());
        endResetModel();
        return true;
    }
    // Every sale of the search, the pages not yet scrolled to read now; none when they cannot be read.
    std::optional<QList<VendaPesquisada>> todas()
    {
        if (!leResto())
            return std::nullopt;
        return m_vendas;
    }
    QString numero(int linha) const
    {
        garante(linha);
        return linha >= 0 && linha < m_vendas.size() ? m_vendas.at(linha).numero : QString();
    }

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_vendas.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 6; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (!i.isValid() || i.row() >= m_vendas.size())
            return {};
        if (papel == Qt::BackgroundRole)
            return i.row() % 2 == 1 ? QVariant(QBrush(CorZebra)) : QVariant();
        if (papel == Qt::TextAlignmentRole && i.column() == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole)
            return {};
        garante(i.row());
        const VendaPesquisada& v = m_vendas.at(i.row());
        return QStringList{v.numero,   v.data.toString(balcao::FormatoData), v.cliente, v.vendedor, v.valor.toString(),
                           v.pagamento}
            .value(i.column());
    }
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        static const QStringList titulos{QStringLiteral("NR.VENDA"), QStringLiteral("DATA"),
                                         QStringLiteral("CLIENTE"),  QStringLiteral("VENDEDOR"),
                                         QStringLiteral("VALOR"),    QStringLiteral("PAGAMENTO")};
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
            return titulos.value(secao);
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    }

protected:
    std::optional<int> acrescenta(int limite) override
    {
        const std::optional<GravaVenda::ChaveVenda> depoisDe =
            m_chaves.isEmpty() ? std::nullopt : std::optional<GravaVenda::ChaveVenda>(m_chaves.last());
        const auto mais = GravaVenda::pesquisaTrecho(m_filtro, Ancora::Depois, depoisDe, 0, limite);
        if (mais && !mais->isEmpty()) {
            const int antes = int(m_vendas.size());
            beginInsertRows({}, antes, antes + int(mais->size()) - 1);
            for (const GravaVenda::VendaLida& v : *mais) {
                m_vendas.append(v.venda);
                m_chaves.append(v.chave);
            }
            endInsertRows();
        }
        return mais ? std::optional<int>(int(mais->size())) : std::nullopt;
    }
    // The count of the search's sums, asked for when Ctrl+End goes to the end of the list.
    std::optional<int> contaTotal() override
    {
        const auto soma = GravaVenda::somaPesquisa(m_filtro);
        if (!soma || soma->vendas > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(soma->vendas);
    }
    void estende(int linhas) override
    {
        m_vendas.resize(linhas);
        m_chaves.resize(linhas);
    }
    bool leTrecho(int inicio, int limite, Ancora ancora) override
    {
        std::optional<GravaVenda::ChaveVenda> vizinha;
        if (ancora == Ancora::Depois)
            vizinha = m_chaves.at(inicio - 1);
        else if (ancora == Ancora::Antes)
            vizinha = m_chaves.at(inicio + limite);
        const auto lidas = GravaVenda::pesquisaTrecho(m_filtro, ancora, vizinha, inicio, limite);
        if (!lidas)
            return false;
        guardaTrecho(inicio, limite, ancora, int(lidas->size()), [&](int lugar, int i) {
            m_vendas[lugar] = lidas->at(i).venda;
            m_chaves[lugar] = lidas->at(i).chave;
        });
        return true;
    }

private:
    GravaVenda::FiltroVendas m_filtro;
    QList<VendaPesquisada> m_vendas;
    QList<GravaVenda::ChaveVenda> m_chaves;
};

namespace {

// clang-format off
QList<DefControle> controlesPesquisaVenda()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    return {
        {QStringLiteral("lbT1"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 60, 1300, 240},
        {QStringLiteral("lbT2"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1500, 60, 1300, 240},
        {QStringLiteral("lbT3"), T::Rotulo, QStringLiteral("BUSCA POR VENDEDOR:"), 3400, 60, 2600, 240},
        {QStringLiteral("lbT4"), T::Rotulo, QStringLiteral("BUSCA POR CLIENTE:"), 6600, 60, 3000, 240},
        {QStringLiteral("T1"), T::Mascara, QString(), 120, 300, 1300, 315, {}, {}, data},
        {QStringLiteral("T2"), T::Mascara, QString(), 1500, 300, 1300, 315, {}, {}, data},
        {QStringLiteral("Command6"), T::Botao, QString(), 2850, 300, 400, 315},
        {QStringLiteral("T3"), T::Combo, QString(), 3400, 300, 2600, 315},
        {QStringLiteral("Command8"), T::Botao, QString(), 6050, 300, 400, 315},
        {QStringLiteral("T4"), T::Combo, QString(), 6600, 300, 3000, 315},
        {QStringLiteral("Command18"), T::Botao, QString(), 9650, 300, 400, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("01- Busca ticket"), 120, 6045, 1900, 330},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("02- Estorno"), 2120, 6045, 1900, 330},
        {QStringLiteral("Command17"), T::Botao, QStringLiteral("03- Troca"), 4120, 6045, 1900, 330},
        {QStringLiteral("Command19"), T::Botao, QStringLiteral("04- Resumo"), 6120, 6045, 1900, 330},
        // The ticket last searched for, which the clerk never sees.
        {QStringLiteral("Combo1"), T::Combo, QString(), 0, 0, 0, 0, {}, Opcao::Oculto | Opcao::ForaDoTab},
    };
}
// clang-format on

} // namespace

PaginaPesquisaVenda::PaginaPesquisaVenda(BalcaoVenda& balcao, QWidget* parent) : QWidget(parent), m_balcao(balcao)
{
    setObjectName(QStringLiteral("Pagina3"));
    constroiFormulario(this, controlesPesquisaVenda());
    // The bounds of a search take any day.
    for (const QString& nome : {QStringLiteral("T1"), QStringLiteral("T2")})
        aplicaData(controle<QLineEdit>(this, nome), RegraData::Recusa, SentidoData::Periodo);
    m_T1 = controle<CampoMascara>(this, QStringLiteral("T1"));
    m_T2 = controle<CampoMascara>(this, QStringLiteral("T2"));
    m_T3 = controle<QComboBox>(this, QStringLiteral("T3"));
    m_T4 = controle<QComboBox>(this, QStringLiteral("T4"));
    m_Combo1 = controle<QComboBox>(this, QStringLiteral("Combo1"));
    for (QComboBox* c : {m_T3, m_T4})
        instalaComboAutoCompleta(c);

    // The list of sales, between the search buttons and the buttons below it in the Tab order.
    m_vendas = new ModeloVendasPesquisadas(this);
    connect(m_vendas, &ModeloPaginado::falhouLeitura, this, [] { Mensagem::aviso(Textos::OperacaoNaoRealizada); });
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("Grid4"));
    m_grade->setGeometry(twips(120), twips(780), twips(9900), twips(5100));
    m_grade->setModel(m_vendas);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->verticalHeader()->setDefaultSectionSize(18);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setTabKeyNavigation(false);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    int coluna = 0;
    for (int largura : {70, 80, 175, 110, 95})
        m_grade->setColumnWidth(coluna++, largura);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    QWidget::setTabOrder(controle<QWidget>(this, QStringLiteral("Command18")), m_grade);
    QWidget::setTabOrder(m_grade, controle<QWidget>(this, QStringLiteral("Command3")));
    m_grade->installEventFilter(this);
    fimDaLista(m_grade, m_vendas);
    connect(m_grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { abreLinha(i.row()); });

    const QString hoje = Relogio::hoje().toString(balcao::FormatoData);
    m_T1->setTexto(hoje);
    m_T2->setTexto(hoje);

    balcao::liga(this, "Command6", [this] { pesquisa(Filtro::Periodo); });
    balcao::liga(this, "Command8", [this] { pesquisa(Filtro::Vendedor); });
    balcao::liga(this, "Command18", [this] { pesquisa(Filtro::Cliente); });
    balcao::liga(this, "Command3", [this] { buscaTicket(); });
    balcao::liga(this, "Command1", [this] { estorna(); });
    balcao::liga(this, "Command17", [] { Janelas::abreModal(QStringLiteral("troca")); });
    balcao::liga(this, "Command19", [this] { resumo(); });
    balcao::comFigura(controle<QAbstractButton>(this, QStringLiteral("Command6")), QStyle::SP_FileDialogContentsView,
                      QStringLiteral("Vendas do período"));
    balcao::comFigura(controle<QAbstractButton>(this, QStringLiteral("Command8")), QStyle::SP_FileDialogContentsView,
                      QStringLiteral("Vendas do vendedor no período"));
    balcao::comFigura(controle<QAbstractButton>(this, QStringLiteral("Command18")), QStyle::SP_FileDialogContentsView,
                      QStringLiteral("Vendas do cliente no período"));
}

QWidget* PaginaPesquisaVenda::primeiroCampo() const
{
    return m_T1;
}

QWidget* PaginaPesquisaVenda::ultimoCampo() const
{
    return controle<QWidget>(this, QStringLiteral("Command19"));
}

void PaginaPesquisaVenda::defineListas(QAbstractItemModel* equipe, QAbstractItemModel* clientes)
{
    m_T3->setModel(equipe);
    m_T4->setModel(clientes);
    for (QComboBox* c : {m_T3, m_T4})
        c->setEditText(QString());
}

void PaginaPesquisaVenda::limpa()
{
    m_Combo1->setEditText(QString());
}

bool PaginaPesquisaVenda::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (m_grade->currentIndex().isValid())
                abreLinha(m_grade->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

bool PaginaPesquisaVenda::saiCampo(QWidget* campo)
{
    if (campo != m_T1 && campo != m_T2)
        return false;
    auto* data = static_cast<CampoMascara*>(campo);
    if (data->vazio())
        data->setTexto(Relogio::hoje().toString(balcao::FormatoData));
    return true;
}

void PaginaPesquisaVenda::pesquisa(Filtro filtro)
{
    const QString vendedor = filtro == Filtro::Vendedor ? m_T3->currentText() : QString();
    const QString cliente = filtro == Filtro::Cliente ? m_T4->currentText() : QString();
    if ((filtro == Filtro::Vendedor && vendedor.isEmpty()) || (filtro == Filtro::Cliente && cliente.isEmpty()))
        return;
    const std::optional<std::pair<QDate, QDate>> periodo = periodoDosCampos();
    if (!periodo)
        return;
    if (!m_vendas->pesquisa({periodo->first, periodo->second, vendedor, cliente})) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_periodoPesquisado = *periodo;
}

std::optional<std::pair<QDate, QDate>> PaginaPesquisaVenda::periodoDosCampos()
{
    for (CampoMascara* campo : {m_T1, m_T2})
        if (campo->vazio())
            campo->setTexto(Relogio::hoje().toString(balcao::FormatoData));
    const std::optional<QDate> de = VendaEmCurso::leData(m_T1->texto());
    const std::optional<QDate> ate = VendaEmCurso::leData(m_T2->texto());
    if (!de || !ate) {
        Mensagem::aviso(Textos::DataInvalida);
        (de ? m_T2 : m_T1)->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return std::pair{*de, *ate};
}

void PaginaPesquisaVenda::abreLinha(int linha)
{
    const QString numero = m_vendas->numero(linha);
    if (numero.isEmpty())
        return;
    Mensagem::aviso(QStringLiteral("Venda selecionada: ") + numero);
    m_balcao.carregaVenda(numero);
}

void PaginaPesquisaVenda::resumo()
{
    // The summary is of the sales listed. Before any search nothing is listed yet: the sales of the period
    // the date fields give are listed first, as the period's search lists them, so the paper never says a
    // day without sales that had them.
    if (!m_periodoPesquisado.first.isValid()) {
        pesquisa(Filtro::Periodo);
        if (!m_periodoPesquisado.first.isValid())
            return;
    }
    const std::pair<QDate, QDate> periodo = m_periodoPesquisado;
    // The summary sums every sale of the search, also those the list was not scrolled to.
    const std::optional<QList<VendaPesquisada>> vendas = m_vendas->todas();
    if (!vendas)
        return;
    imprimeResumo(this, *vendas, m_T3->currentText().trimmed(), periodo.first, periodo.second);
}

void PaginaPesquisaVenda::buscaTicket()
{
    const std::optional<QString> resposta = Mensagem::entrada(
        QStringLiteral("Digite o número do ticket e clique no botão OK "), QStringLiteral("Busca Vendas"));
    if (!resposta || resposta->trimmed().isEmpty()) {
        // Nothing asked for: the clerk goes back to the counter's codes.
        m_balcao.mostraPagina(0);
        return;
    }
    const QString numero = GravaVenda::formataNumero(resposta->trimmed());
    m_Combo1->setEditText(numero);
    if (m_balcao.carregaVenda(numero))
        m_balcao.mostraPagina(0);
}

void PaginaPesquisaVenda::estorna()
{
    const QString numero = m_balcao.numeroNaTela();
    if (numero.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Realize a consulta da venda, dando dois cliques na tabela acima."));
        return;
    }
    // Money paid at the counter and for its instalments stays where it is: the clerk is told before he answers.
    std::optional<QString> aviso = GravaVenda::avisoEstorno(numero);
    QString mudou;
    for (;;) {
        if (!aviso) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        // A reversal takes the whole sale out of the store: only when the clerk says so ("Não" is the default).
        if (!Mensagem::perguntaNao(mudou + *aviso + QStringLiteral("Deseja realmente estornar a venda de número: ") +
                                   numero)) {
            // Not reversed: the focus leaves the button, whose next Enter would ask again, for the code field.
            m_balcao.mostraPagina(0);
            return;
        }
        bool naoEncontrada = false;
        std::optional<QString> agora;
        if (GravaVenda::estorna(numero, &naoEncontrada, aviso, &agora))
            break;
        // Another till received money for the sale while the question was up: nothing was reversed, and the
        // clerk answers again knowing it.
        if (agora) {
            aviso = agora;
            mudou = QStringLiteral("O que esta venda recebeu mudou desde a pergunta.\n");
            continue;
        }
        if (!naoEncontrada) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        // Reversed (or returned item by item) from another till meanwhile: nothing of it is left to show.
        Mensagem::aviso(balcao::VendaNaoEncontrada);
        m_balcao.novaVenda();
        return;
    }
    pesquisa(Filtro::Periodo);
    m_balcao.novaVenda();
    // The counter is ready for the next customer, whose codes may follow at once: the reversal is told on the
    // item page, not in a box that would take them.
    m_balcao.avisa(QStringLiteral("Venda estornada com sucesso."));
}

} // namespace tavra
