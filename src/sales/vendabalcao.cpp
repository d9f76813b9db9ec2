#include "sales/vendabalcao.h"

#include "sales/vendafechamento.h"
#include "sales/vendahistorico.h"
#include "sales/vendaitens.h"
#include "sales/vendapesquisa.h"

#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "common/trabalhodigitado.h"
#include "people/consultapessoa.h"
#include "products/gradetamanhos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTabWidget>

namespace tavra {

namespace {

QList<DefControle> controlesVendabalcao()
{
    using T = TipoControle;
    QList<DefControle> c{{QStringLiteral("SSTab1"), T::Abas, QString(), 60, 60, 10275, 7245}};
    // The window's copy of the size names, which the clerk never sees.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c.append({QStringLiteral("A%1").arg(n), T::Rotulo, QString(), 0, 0, 0, 0, {}, Opcao::Oculto});
    return c;
}

} // namespace

VENDA::VENDA(QWidget* parent) : QWidget(parent), m_venda(GradeTamanhos::le())
{
    m_nomes = m_venda.nomesTamanhos();
    setObjectName(QStringLiteral("VENDA"));
    setWindowTitle(QStringLiteral("Venda - Balcão"));
    constroiFormulario(this, controlesVendabalcao());
    tamanhoTwips(this, 10395, 7365);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fundo);
    for (int n = 1; n <= NumeroTamanhos; ++n)
        controle<QLabel>(this, QStringLiteral("A%1").arg(n))->setText(m_nomes.value(n - 1));

    // The pages, in the order of their tabs; Tab goes on from the last field of one page to the first of
    // the next, as on one form.
    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));
    m_itens = new PaginaItensVenda(m_venda, *this, m_nomes);
    m_fechamento = new PaginaFechamentoVenda(m_venda, *this);
    m_pesquisa = new PaginaPesquisaVenda(*this);
    m_historico = new PaginaHistoricoVenda;
    m_abas->addTab(m_itens, QStringLiteral("01- Venda"));
    m_abas->addTab(m_fechamento, QStringLiteral("02 - Fechamento"));
    m_abas->addTab(m_pesquisa, QStringLiteral("03 - Pesquisa"));
    m_abas->addTab(m_historico, QStringLiteral("04- Histórico de compra do cliente"));
    QWidget::setTabOrder(m_itens->ultimoCampo(), m_fechamento->inicioDoTab());
    QWidget::setTabOrder(m_fechamento->ultimoCampo(), m_pesquisa->primeiroCampo());
    QWidget::setTabOrder(m_pesquisa->ultimoCampo(), m_historico->primeiroCampo());
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int pagina) { focaPrimeiroCampo(pagina); });
    connect(m_historico, &PaginaHistoricoVenda::pedido, this, [this] { historico(); });
    carregaListas();
    if (!m_venda.leuTamanhos())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    atualizaBotoes();

    ProximaEntrada::define(this, m_itens->primeiroCampo());
    // The items and instalments of a sale not recorded yet are given up only when the clerk says so.
    TrabalhoDigitado::define(this, [this] {
        const bool digitada = !m_venda.itens().isEmpty() || !m_venda.parcelas().isEmpty();
        return digitada && !vendaGravadaNaTela() ? TrabalhoDigitado::Linhas : QString();
    });
    instalaTeclado(this);
    m_saida = new SaidaCampo(
        this, [this](QWidget* campo) { saiCampo(campo); }, [this](QWidget* campo) { m_itens->entraCampo(campo); });
    m_saida->observaTodos();
    new LeitorCodigos(this, [this](const QString& codigo) { recebeLeitura(codigo); });
    new ColagemCodigos(qobject_cast<QLineEdit*>(m_itens->primeiroCampo()),
                       [this](const QString& codigo) { recebeLeitura(codigo); });
}

void VENDA::recebeLeitura(const QString& codigo)
{
    // The clerk leaves the field or button of any page for the code field, as a click there would: what was
    // typed by hand in that field counts as typed.
    if (QApplication::focusWidget() != m_itens->primeiroCampo() || m_abas->currentIndex() != 0)
        mostraPagina(0);
    m_itens->recebeLeitura(codigo);
}

void VENDA::carregaListas()
{
    // The closing page and the search page list the same staff, one list shared by both boxes. The customer
    // register may hold tens of thousands of names: each customer box reads only the first names beginning
    // with what the clerk types; a register that cannot be read is told when the sale opens.
    const auto nomesEquipe = ConsultaPessoa::nomesFuncionarios();
    const auto clientesLidos = ConsultaPessoa::quantidadeCadastro();
    if (!nomesEquipe || !clientesLidos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    auto* equipe = new QStringListModel(nomesEquipe.value_or(QStringList()), this);
    const auto clientes = [this] {
        return new ListaPorPrefixo(
            [](const QString& prefixo, int maximo) { return ConsultaPessoa::nomesCadastroComecando(prefixo, maximo); },
            this);
    };
    m_fechamento->defineListas(equipe, clientes());
    m_pesquisa->defineListas(equipe, clientes());
}

void VENDA::atualizaBotoes()
{
    // Windows and prints of parts of the program not installed yet cannot be opened.
    const struct
    {
        const char* botao;
        const char* janela;
    } janelas[] = {
        {"Command11", "BNOME"}, {"Command13", "Cadastro"}, {"Command21", "vendaimpre"}, {"Command17", "troca"}};
    for (const auto& j : janelas)
        controle<QWidget>(this, QString::fromLatin1(j.botao))
            ->setEnabled(Janelas::registrada(QString::fromLatin1(j.janela)));
}

DadosVendaImpressa VENDA::dadosImpressao() const
{
    return m_fechamento->dadosImpressao();
}

void VENDA::showEvent(QShowEvent* e)
{
    const bool primeira = !property("jaMostrada").toBool();
    QWidget::showEvent(e);
    atualizaBotoes();
    if (primeira) {
        setProperty("jaMostrada", true);
        CentralizaForm(this);
        m_abas->setCurrentIndex(0);
        m_itens->primeiroCampo()->setFocus(Qt::OtherFocusReason);
    }
}

void VENDA::mostraPagina(int pagina, QWidget* campo)
{
    if (m_abas->currentIndex() == pagina) {
        if (!campo)
            focaPrimeiroCampo(pagina);
        else
            campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_campoDaPagina = campo;
    m_abas->setCurrentIndex(pagina);
    m_campoDaPagina = nullptr;
}

void VENDA::focaPrimeiroCampo(int pagina)
{
    // Whatever shows a page (its tab, Ctrl+Tab, a button), the clerk starts at its first field, never on a
    // button left with the focus by the last visit.
    QWidget* campo = m_campoDaPagina;
    if (!campo) {
        switch (pagina) {
        case 0:
            campo = m_itens->primeiroCampo();
            break;
        case 1:
            campo = m_fechamento->primeiroCampo();
            break;
        case 2:
            campo = m_pesquisa->primeiroCampo();
            break;
        default:
            campo = m_historico->primeiroCampo();
            break;
        }
    }
    campo->setFocus(Qt::OtherFocusReason);
}

void VENDA::saiCampo(QWidget* campo)
{
    if (!m_itens->saiCampo(campo) && !m_fechamento->saiCampo(campo))
        m_pesquisa->saiCampo(campo);
}

bool VENDA::concluiCampoAtual()
{
    return m_saida->concluiCampoAtual();
}

bool VENDA::vendaGravadaNaTela() const
{
    return m_gravada || !m_fechamento->numero().isEmpty();
}

bool VENDA::recusaSeGravada()
{
    if (!vendaGravadaNaTela())
        return false;
    // What is typed over a recorded sale would never be stored: the clerk starts a new sale for it.
    Mensagem::aviso(balcao::VendaJaGravada);
    return true;
}

QString VENDA::numeroNaTela() const
{
    return m_fechamento->numero();
}

int VENDA::itensNaTela() const
{
    return m_itens->linhas();
}

void VENDA::mostraTotais()
{
    m_itens->mostraTotal();
    m_fechamento->mostraTotais();
}

void VENDA::zeraDesconto()
{
    m_fechamento->zeraDesconto();
}

void VENDA::esperaProximaVenda()
{
    m_itens->esperaProximaVenda();
    // The next customer's first code goes straight into the code field: a scan never lands on a button.
    mostraPagina(0);
    ProximaEntrada::gravou(this);
}

void VENDA::avisa(const QString& texto)
{
    m_itens->avisa(texto);
}

void VENDA::recebeCodigo(const QString& codigo)
{
    m_itens->recebeCodigo(codigo);
    m_abas->setCurrentIndex(0);
    activateWindow();
}

void VENDA::novaVenda()
{
    if (!TrabalhoDigitado::confirma(this, QStringLiteral("Deseja começar uma nova venda?")))
        return;
    m_venda.nova();
    m_gravada.reset();
    m_fechamento->limpa();
    m_pesquisa->limpa();
    m_itens->limpa();
    m_itens->mostraItens();
    m_fechamento->mostraParcelas();
    mostraPagina(0);
}

bool VENDA::carregaVenda(const QString& numero)
{
    if (!TrabalhoDigitado::confirma(this, QStringLiteral("Deseja consultar a venda %1?").arg(numero)))
        return false;
    const std::optional<VendaGravada> v = GravaVenda::carrega(numero);
    if (!v) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    if (v->numero.isEmpty()) {
        Mensagem::aviso(balcao::VendaNaoEncontrada);
        return false;
    }
    // The recorded figures are shown as stored: nothing typed over them is ever stored.
    m_venda.nova();
    m_gravada = *v;
    m_itens->mostraGravada(*v);
    m_fechamento->mostraGravada(*v);
    return true;
}

void VENDA::historico()
{
    const QString cliente = m_fechamento->cliente();
    if (cliente.isEmpty()) {
        m_historico->mostra(QString());
        Mensagem::aviso(QStringLiteral("Selecione o nome do cliente na aba FECHAMENTO,antes de buscar."));
        mostraPagina(1, m_fechamento->campoCliente());
        return;
    }
    if (!m_historico->mostra(cliente))
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

} // namespace tavra
