#include "salesreports/troca.h"

#include "common/codigoquantidade.h"
#include "common/formulario.h"
#include "common/limitepecas.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/trabalhodigitado.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "salesreports/analisevendas.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

const QString Realizada = QStringLiteral("Operação realizada.");
const QString SemEscolha =
    QStringLiteral("Selecione primeiro o item a ser trocado ou devolvido, com um duplo clique no mesmo.");
const QString SoDevolucao = QStringLiteral("Sua operação indica que é somente uma devolução sem troca.");
const QString Confirma = QStringLiteral("Confirma operação?");
const QString QuantidadeAcimaDeZero = QStringLiteral("A quantidade deve ser maior que zero.");
const QString ProdutoSemPreco = QStringLiteral("Produto sem preço.");

QList<DefControle> controlesTroca()
{
    using T = TipoControle;
    const int valor = Opcao::Borda | Opcao::Direita;
    // clang-format off
    QList<DefControle> c = {
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("Número da venda:"), 120, 150, 1395, 255},
        {QStringLiteral("nr"), T::Texto, QString(), 1560, 120, 1335, 315},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("< Busca"), 3000, 120, 1095, 315},
        {QStringLiteral("v1"), T::Rotulo, QString(), 4200, 120, 5280, 315, {}, Opcao::Borda},
        {QStringLiteral("Frame1"), T::Moldura, QStringLiteral("Produto devolvido:"), 120, 3360, 4680, 2640},
        {QStringLiteral("Frame2"), T::Moldura, QStringLiteral("Produto entregue na troca:"), 4920, 3360, 4560, 2640},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("> GRAVA"), 5640, 6120, 1815, 375},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 540, 9360, 2415},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("De um duplo clique no produto que deseja trocar."), 120, 3000, 5400, 255},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("QTDA:"), 120, 360, 1095, 255, QStringLiteral("Frame1")},
        {QStringLiteral("p1"), T::Rotulo, QString(), 1320, 330, 1215, 315, QStringLiteral("Frame1"), valor},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("REF.:"), 120, 720, 1095, 255, QStringLiteral("Frame1")},
        {QStringLiteral("p2"), T::Rotulo, QString(), 1320, 690, 1215, 315, QStringLiteral("Frame1"), Opcao::Borda},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("DESCRIÇÃO:"), 120, 1080, 1095, 255, QStringLiteral("Frame1")},
        {QStringLiteral("p3"), T::Rotulo, QString(), 1320, 1050, 3240, 315, QStringLiteral("Frame1"), Opcao::Borda},
        {QStringLiteral("Label6"), T::Rotulo, QStringLiteral("TAM:"), 120, 1440, 1095, 255, QStringLiteral("Frame1")},
        {QStringLiteral("p4"), T::Rotulo, QString(), 1320, 1410, 1215, 315, QStringLiteral("Frame1"), Opcao::Borda},
        {QStringLiteral("Label7"), T::Rotulo, QStringLiteral("VL.UNIT.:"), 120, 1800, 1095, 255, QStringLiteral("Frame1")},
        {QStringLiteral("p5"), T::Rotulo, QString(), 1320, 1770, 1575, 315, QStringLiteral("Frame1"), valor},
        {QStringLiteral("Label8"), T::Rotulo, QStringLiteral("TOTAL:"), 120, 2160, 1095, 255, QStringLiteral("Frame1")},
        {QStringLiteral("p6"), T::Rotulo, QString(), 1320, 2130, 1575, 315, QStringLiteral("Frame1"), valor},
        {QStringLiteral("Label9"), T::Rotulo, QStringLiteral("QTDA:"), 120, 360, 1095, 255, QStringLiteral("Frame2")},
        {QStringLiteral("T1"), T::Texto, QString(), 1320, 330, 1215, 315, QStringLiteral("Frame2"), Opcao::Direita},
        {QStringLiteral("Label10"), T::Rotulo, QStringLiteral("REF.:"), 120, 720, 1095, 255, QStringLiteral("Frame2")},
        {QStringLiteral("T2"), T::Texto, QString(), 1320, 690, 1215, 315, QStringLiteral("Frame2")},
        {QStringLiteral("Label11"), T::Rotulo, QStringLiteral("DESCRIÇÃO:"), 120, 1080, 1095, 255, QStringLiteral("Frame2")},
        {QStringLiteral("T3"), T::Rotulo, QString(), 1320, 1050, 3120, 315, QStringLiteral("Frame2"), Opcao::Borda},
        {QStringLiteral("Label12"), T::Rotulo, QStringLiteral("TAM:"), 120, 1440, 1095, 255, QStringLiteral("Frame2")},
        {QStringLiteral("T4"), T::Rotulo, QString(), 1320, 1410, 1215, 315, QStringLiteral("Frame2"), Opcao::Borda},
        {QStringLiteral("Label13"), T::Rotulo, QStringLiteral("VL.UNIT.:"), 120, 1800, 1095, 255, QStringLiteral("Frame2")},
        {QStringLiteral("T5"), T::Rotulo, QString(), 1320, 1770, 1575, 315, QStringLiteral("Frame2"), valor},
        {QStringLiteral("Label14"), T::Rotulo, QStringLiteral("TOTAL:"), 120, 2160, 1095, 255, QStringLiteral("Frame2")},
        {QStringLiteral("T6"), T::Rotulo, QString(), 1320, 2130, 1575, 315, QStringLiteral("Frame2"), valor},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("> VOLTA"), 7560, 6120, 1815, 375},
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 120, 6120, 5400, 510},
    };
    // clang-format on
    for (int i = 1; i <= 50; ++i)
        c.append(
            {QStringLiteral("A%1").arg(i), T::Texto, QString(), 0, 0, 615, 315, {}, Opcao::Oculto | Opcao::ForaDoTab});
    return c;
}

const QStringList Titulos = {QStringLiteral("QTDA"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("TAM"),
                             QStringLiteral("UNITÁRIO"), QStringLiteral("TOTAL")};

// The item and the product handed over are read on one line of their boxes, however long their description:
// the letters get smaller until the whole text fits, down to a size still readable; what does not fit even
// then ends in "…", with the whole text in the box's tip.
void mostraNumaLinha(QWidget* campo, const QString& texto)
{
    auto* caixa = qobject_cast<QLabel*>(campo);
    if (!caixa)
        return;
    QVariant base = caixa->property("fonteBase");
    if (!base.isValid()) {
        base = caixa->font();
        caixa->setProperty("fonteBase", base);
    }
    QFont f = base.value<QFont>();
    const int largura = caixa->contentsRect().width() - 2 * caixa->margin() - 2;
    const qreal menor = qMin<qreal>(f.pointSizeF(), 6.5);
    while (QFontMetrics(f).horizontalAdvance(texto) > largura && f.pointSizeF() - 0.5 >= menor)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    caixa->setWordWrap(false);
    caixa->setFont(f);
    const QString cabe = QFontMetrics(f).elidedText(texto, Qt::ElideRight, largura);
    caixa->setText(cabe);
    caixa->setToolTip(cabe == texto ? QString() : texto);
}

} // namespace

troca::troca(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("troca"));
    setWindowTitle(QStringLiteral("Troca"));
    constroiFormulario(this, controlesTroca());
    tamanhoTwips(this, 9600, 6660);

    m_numero = controle<QLineEdit>(this, QStringLiteral("nr"));
    m_quantidade = controle<QLineEdit>(this, QStringLiteral("T1"));
    m_codigo = controle<QLineEdit>(this, QStringLiteral("T2"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    preparaLinhaRecusa(m_recusa);
    m_numero->setProperty("semCorFoco", true);
    aplicaSoDigitos(m_numero, 12);
    aplicaNumeroLoja(m_numero, 8);
    aplicaQuantidade(m_quantidade, 1, TrocaVenda::MaximoQuantidade);
    LimitePecas::aplica(m_quantidade);
    m_codigo->setMaxLength(12);

    m_grade->setColumnCount(Titulos.size());
    m_grade->setHorizontalHeaderLabels(Titulos);
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int letra = QFontMetrics(m_grade->font()).averageCharWidth();
    const QList<int> larguras{8, 52, 8, 12, 12};
    for (int c = 0; c < larguras.size(); ++c)
        m_grade->setColumnWidth(c, larguras.at(c) * letra + 8);
    m_grade->horizontalHeader()->setStretchLastSection(true);

    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &troca::busca);
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this, &troca::grava);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this, &QWidget::close);
    // The item is chosen by a double-click, or by Enter or Space on its line.
    escolhaNaGrade(
        m_grade, [this](int linha) { escolhe(linha); }, true);

    // The code of the product handed over is the last thing typed: Enter there goes on to "> GRAVA", never
    // to "> VOLTA", whose next Enter would close the window with the exchange unsaved. A code refused keeps
    // the clerk in the code, named on the line, at once: the keys behind its Enter (a scanner's next code)
    // are typed there too, never into the quantity. The product handed over is scanned too: its code goes
    // to the code, whatever has the focus.
    m_campos = new CodigoQuantidade(this, {.codigo = m_codigo,
                                           .quantidade = m_quantidade,
                                           .recusa = m_recusa,
                                           .depoisDoCodigo = controle(this, QStringLiteral("Command2")),
                                           .consulta = [this] { return consultaProduto(); },
                                           .saiQuantidade = [this] { atualizaTotal(); },
                                           .recebeLeitura = [this](const QString& codigo) { recebeLeitura(codigo); }});

    m_nomes = CodigoQuantidade::nomeiaTamanhos(this, GradeTamanhos::le());

    // The product handed over is the last thing typed: Tab from its code goes on to "> GRAVA" before
    // "> VOLTA", as Enter does.
    QWidget* grava = controle(this, QStringLiteral("Command2"));
    QWidget::setTabOrder(controle(this, QStringLiteral("Command1")), m_grade);
    QWidget::setTabOrder(m_codigo, grava);
    QWidget::setTabOrder(grava, controle(this, QStringLiteral("Command3")));
    // Work typed and not saved is given up only when the clerk says so.
    for (QLineEdit* campo : {m_quantidade, m_codigo})
        connect(campo, &QLineEdit::textEdited, this, [this] { m_digitado = true; });

    CentralizaForm(this);
    setFocusProxy(m_numero);
    // The code of the next product handed over.
    ProximaEntrada::define(this, m_codigo);
    // An item chosen, or a product typed, and not saved is given up only when the clerk says so.
    TrabalhoDigitado::define(this, [this] { return m_escolhido || m_digitado ? TrabalhoDigitado::Dados : QString(); });
}

void troca::busca()
{
    m_numero->setText(TrocaVenda::formataNumero(m_numero->text()));
    // The item picked belonged to the sale shown before: a new search starts the choice afresh.
    m_escolhido.reset();
    m_itens.clear();
    m_grade->setRowCount(0);
    for (const char* nome : {"v1", "p1", "p2", "p3", "p4", "p5", "p6"}) {
        controle<QLabel>(this, QLatin1String(nome))->clear();
        controle<QLabel>(this, QLatin1String(nome))->setToolTip(QString());
    }
    if (m_numero->text().isEmpty())
        return;
    const std::optional<QList<ItemVendido>> itens = TrocaVenda::itens(m_numero->text());
    if (!itens) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_itens = *itens;
    for (const ItemVendido& i : m_itens) {
        const int r = m_grade->rowCount();
        m_grade->insertRow(r);
        const QStringList textos{AnaliseVendas::textoQuantidade(i.quantidade), i.produto, i.tamanho,
                                 i.unitario.toString(), i.total.toString()};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = new QTableWidgetItem(textos.at(c));
            if (c == 0 || c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(r, c, item);
        }
    }
}

void troca::escolhe(int linha)
{
    if (linha < 0 || linha >= m_itens.size())
        return;
    const ItemVendido& i = m_itens.at(linha);
    m_escolhido = i;
    defineTexto(controle(this, QStringLiteral("p1")), AnaliseVendas::textoQuantidade(i.quantidade));
    defineTexto(controle(this, QStringLiteral("p2")), i.codigo());
    mostraNumaLinha(controle(this, QStringLiteral("v1")), i.produto);
    defineTexto(controle(this, QStringLiteral("p3")), i.descricao().left(28));
    defineTexto(controle(this, QStringLiteral("p4")), i.tamanho);
    defineTexto(controle(this, QStringLiteral("p5")), i.unitario.toString());
    defineTexto(controle(this, QStringLiteral("p6")), i.total.toString());
}

void troca::limpaProduto()
{
    m_produto.reset();
    for (const char* nome : {"T3", "T4", "T5", "T6"}) {
        controle<QLabel>(this, QLatin1String(nome))->clear();
        controle<QLabel>(this, QLatin1String(nome))->setToolTip(QString());
    }
}

bool troca::consultaProduto()
{
    // Every code typed is looked up afresh: the captions never show a product other than the one typed.
    limpaProduto();
    const QString codigo = m_campos->codigoAConsultar();
    if (codigo.isEmpty())
        return false;
    if (m_quantidade->text().trimmed().isEmpty())
        m_quantidade->setText(QStringLiteral("1"));
    ProdutoTroca p;
    m_consulta = TrocaVenda::consulta(codigo, m_nomes, &p);
    if (m_consulta == TrocaVenda::Consulta::Falhou) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    if (m_consulta == TrocaVenda::Consulta::SemPreco) {
        // Named on the line as the sale names it; the clerk stays on the code.
        recusaNaLinha(m_recusa, codigo + QStringLiteral(": ") + ProdutoSemPreco);
        return false;
    }
    if (m_consulta != TrocaVenda::Consulta::Encontrado) {
        recusaNaLinha(m_recusa, m_consulta == TrocaVenda::Consulta::ReferenciaNaoEncontrada
                                    ? ConsultaProduto::referenciaNaoCadastrada(codigo)
                                    : ConsultaProduto::tamanhoInvalido(codigo));
        return false;
    }
    m_produto = p;
    mostraNumaLinha(controle(this, QStringLiteral("T3")), p.descricao);
    defineTexto(controle(this, QStringLiteral("T4")), p.tamanho);
    defineTexto(controle(this, QStringLiteral("T5")), p.unitario.toString());
    atualizaTotal();
    return true;
}

void troca::recebeLeitura(const QString& codigo)
{
    // The code of the product handed over, whatever has the focus: the same code again is one piece more,
    // another code is another product, one piece. A code that is no whole label changes nothing on screen.
    const QScopedValueRollback<bool> lendo(m_campos->lendo, true);
    m_digitado = true;
    const CodigoProduto lido = CodigoQuantidade::leitura(codigo);
    if (!lido.recusa.isEmpty()) {
        recusaNaLinha(m_recusa, lido.recusa);
    } else if (m_produto && lido.codigo == m_campos->consultado && m_codigo->text() == m_campos->consultado) {
        const std::optional<int> atual = TrocaVenda::quantidade(m_quantidade->text());
        const QString mais = QString::number(atual.value_or(0) + 1);
        if (mais.size() <= TrocaVenda::DigitosQuantidade)
            m_quantidade->setText(mais);
        atualizaTotal();
    } else {
        m_codigo->setText(lido.codigo);
        m_quantidade->setText(QStringLiteral("1"));
        consultaProduto();
    }
    m_codigo->setFocus(Qt::OtherFocusReason);
    m_codigo->selectAll();
}

void troca::atualizaTotal()
{
    auto* total = controle<QLabel>(this, QStringLiteral("T6"));
    const std::optional<int> quantidade = TrocaVenda::quantidade(m_quantidade->text());
    if (!m_produto || !quantidade) {
        total->clear();
        return;
    }
    total->setText(m_produto->unitario.times(qint64(*quantidade)).toString());
}

void troca::grava()
{
    if (!m_campos->saida()->concluiCampoAtual())
        return;
    if (!m_escolhido) {
        Mensagem::aviso(SemEscolha);
        return;
    }
    const bool devolucao = m_codigo->text().trimmed().isEmpty();
    std::optional<int> quantidade;
    if (devolucao) {
        Mensagem::aviso(SoDevolucao);
    } else {
        // The code may have been typed again without leaving its field: look it up as it stands now.
        if (CodigoQuantidade::codigoDe(m_codigo->text()) != m_campos->consultado || !m_produto)
            consultaProduto();
        // A code refused is named on the line already; the clerk stays on it.
        if (!m_campos->recusa.isEmpty() || m_consulta == TrocaVenda::Consulta::ReferenciaNaoEncontrada ||
            m_consulta == TrocaVenda::Consulta::TamanhoInvalido || m_consulta == TrocaVenda::Consulta::SemPreco) {
            m_codigo->setFocus(Qt::OtherFocusReason);
            m_codigo->selectAll();
            return;
        }
        QString problema;
        if (!m_produto)
            problema = Textos::OperacaoNaoRealizada;
        quantidade = TrocaVenda::quantidade(m_quantidade->text());
        // A quantity of zero is a whole number all right, only no piece to exchange.
        const QString digitada = m_quantidade->text().trimmed();
        const bool zero = !digitada.isEmpty() && digitada.count(QLatin1Char('0')) == digitada.size();
        if (problema.isEmpty() && !quantidade)
            problema = zero ? QuantidadeAcimaDeZero : Textos::QuantidadeInteira;
        if (!problema.isEmpty()) {
            Mensagem::aviso(problema);
            QWidget* campo =
                problema == Textos::QuantidadeInteira || problema == QuantidadeAcimaDeZero ? m_quantidade : m_codigo;
            QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
            return;
        }
        atualizaTotal();
        if (!LimitePecas::confirma(m_quantidade))
            return;
    }
    if (!Mensagem::pergunta(Confirma))
        return;
    const QString venda = m_escolhido->venda;
    const Resultado r =
        devolucao ? TrocaVenda::devolve(*m_escolhido) : TrocaVenda::troca(*m_escolhido, *m_produto, *quantidade);
    if (r != Resultado::Feito) {
        // The product's price or description changed since it was looked up: the captions show it as it is
        // now, and the clerk confirms again.
        if (r == Resultado::AlteradoEmOutraTela && !devolucao) {
            const ProdutoTroca lido = *m_produto;
            consultaProduto();
            if (!m_produto || m_produto->unitario != lido.unitario || m_produto->descricao != lido.descricao) {
                Mensagem::aviso(Textos::FiguraAlterada);
                return;
            }
        }
        // Not found: returned, or its sale reversed, on another screen or terminal since it was picked.
        Mensagem::recusa(r, Textos::Ato::Gravar, {.naoEncontrado = Textos::ExcluidoEmOutraTela});
        return;
    }
    // The window as it stands after the save, before the word that it was saved: the sale as it is stored now,
    // the item taken back or changed no longer the one picked, and the clerk in the code of the next product
    // handed over. What was typed or scanned while the save waited lands there, as on an idle machine, and
    // nothing after the box writes over it.
    m_digitado = false;
    m_numero->setText(venda);
    busca();
    m_quantidade->clear();
    m_codigo->clear();
    limpaProduto();
    m_campos->consultado.clear();
    m_campos->recusa.clear();
    ProximaEntrada::gravou(this);
    Mensagem::aviso(Realizada);
}

} // namespace tavra
