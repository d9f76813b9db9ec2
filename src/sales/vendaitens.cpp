#include "sales/vendaitens.h"

#include "common/campomascara.h"
#include "common/codigoproduto.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/limitepecas.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "stockquery/verestoque.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>

namespace tavra {

namespace {

const QString CodigoNaoEncontrado = QStringLiteral("Código não encontrado.");
const QString TamanhoInvalido = QStringLiteral("Tamanho inválido.");
const QString ProdutoSemPreco = QStringLiteral("Produto sem preço.");
const QString PrecoInvalido = QStringLiteral("Preço inválido: o item não foi lançado.");
const QColor AzulRotulo(0, 0, 192);

// The largest sale the totals show whole: 999.999.999,99.
const Money MaiorVenda = Money::fromRaw(ValorMaximoPadrao);

// clang-format off
QList<DefControle> controlesItensVenda()
{
    using T = TipoControle;
    const int mostrador = Opcao::Negrito | Opcao::Borda;
    // Tab order: code, quantity, unit price, price list, buttons, item list.
    return {
        {QStringLiteral("lbE2"), T::Rotulo, QStringLiteral("DESCRIÇÃO DO PRODUTO"), 105, 60, 6550, 240},
        {QStringLiteral("E2"), T::Rotulo, QString(), 105, 300, 6550, 555, {}, mostrador},
        {QStringLiteral("lbTP"), T::Rotulo, QStringLiteral("TAMANHO"), 6750, 60, 855, 240},
        {QStringLiteral("TP"), T::Rotulo, QString(), 6750, 300, 855, 555, {}, mostrador | Opcao::Centro},
        {QStringLiteral("lbE11"), T::Rotulo, QStringLiteral("VALOR UNITÁRIO"), 7700, 60, 2020, 240},
        {QStringLiteral("lbTL"), T::Rotulo, QStringLiteral("TOTAL"), 7020, 4965, 2700, 240},
        {QStringLiteral("TL"), T::Rotulo, balcao::Zero, 7020, 5205, 2700, 555, {}, mostrador | Opcao::Direita},
        {QStringLiteral("lbFP"), T::Rotulo, QStringLiteral("TIPO:"), 210, 5205, 1650, 240},
        {QStringLiteral("lbGR"), T::Rotulo, QStringLiteral("CÓDIDO DE BARRA:"), 1995, 5205, 1935, 240},
        {QStringLiteral("lbE7"), T::Rotulo, QStringLiteral("QUANTIDADE:"), 4275, 5205, 1200, 240},
        {QStringLiteral("GR"), T::Texto, QString(), 1995, 5445, 1935, 315},
        {QStringLiteral("E7"), T::Texto, QStringLiteral("1"), 4275, 5445, 945, 315, {}, Opcao::Direita},
        {QStringLiteral("E11"), T::Mascara, QString(), 7700, 300, 2020, 525, {}, Opcao::Direita | Opcao::Negrito, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("FP"), T::ComboFixo, QString(), 210, 5445, 1650, 315},
        {QStringLiteral("Command11"), T::Botao, QStringLiteral("01- Busca por nome"), 210, 6045, 1935, 330},
        {QStringLiteral("Command9"), T::Botao, QStringLiteral("02- Ver estoque"), 2280, 6045, 1935, 330},
        {QStringLiteral("Command12"), T::Botao, QStringLiteral("03- Ver foto            "), 5160, 6045, 1935, 330},
        {QStringLiteral("Command10"), T::Botao, QStringLiteral("04- Fechamento  "), 7800, 6045, 1935, 330},
        {QStringLiteral("Grid1"), T::Grade, QString(), 105, 1005, 9660, 3600},
        // The codes the counter refused, named for the clerk who kept on scanning.
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 105, 4620, 6850, 570, {}, Opcao::Negrito},
        // How the last recording or reversal went, told without a box that would take a scanner's keys.
        {QStringLiteral("Aviso"), T::Rotulo, QString(), 105, 6435, 9615, 285, {}, Opcao::Negrito},
        // The photo of the product last looked up, which the clerk never sees.
        {QStringLiteral("foto"), T::Rotulo, QString(), 0, 0, 0, 0, {}, Opcao::Oculto},
    };
}
// clang-format on

QString quantidadeTexto(double q)
{
    return q == qint64(q) ? QString::number(qint64(q))
                          : QString::number(q, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

PaginaItensVenda::PaginaItensVenda(VendaEmCurso& venda, BalcaoVenda& balcao, const QStringList& nomesTamanhos,
                                   QWidget* parent)
    : QWidget(parent), m_venda(venda), m_balcao(balcao), m_nomes(nomesTamanhos)
{
    setObjectName(QStringLiteral("Pagina1"));
    constroiFormulario(this, controlesItensVenda());
    m_GR = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_E7 = controle<QLineEdit>(this, QStringLiteral("E7"));
    m_E11 = controle<CampoMascara>(this, QStringLiteral("E11"));
    m_E2 = controle<QLabel>(this, QStringLiteral("E2"));
    m_TP = controle<QLabel>(this, QStringLiteral("TP"));
    m_TL = controle<QLabel>(this, QStringLiteral("TL"));
    m_FP = controle<QComboBox>(this, QStringLiteral("FP"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_foto = controle<QLabel>(this, QStringLiteral("foto"));
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    m_aviso = controle<QLabel>(this, QStringLiteral("Aviso"));
    preparaLinhaRecusa(m_recusa);
    {
        QPalette p = m_recusa->palette();
        p.setColor(QPalette::WindowText, QColor(192, 0, 0));
        m_recusa->setPalette(p);
        p.setColor(QPalette::WindowText, QColor(0, 112, 0));
        m_aviso->setPalette(p);
    }

    // The product shown in large dark-blue letters on white, as the counter always had it.
    QFont grande = m_E2->font();
    grande.setPointSizeF(13.5);
    grande.setBold(true);
    for (QLabel* l : {m_E2, m_TP, m_TL}) {
        l->setFont(grande);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, AzulRotulo);
        l->setPalette(p);
    }
    m_E11->setFont(grande);

    m_FP->addItems({VendaEmCurso::TextoAVista, VendaEmCurso::TextoAPrazo});
    m_FP->setCurrentText(VendaEmCurso::TextoAPrazo);
    aplicaQuantidade(m_E7, 1, int(VendaEmCurso::MaximoQuantidade));
    m_E7->setProperty(PropriedadeRecusaNaLinha, true);
    LimitePecas::aplica(m_E7);
    m_GR->setMaxLength(20);
    aplicaMascaraValor(m_E11, Money::fromCentavos(VendaEmCurso::MaximoUnitarioCentavos).raw());
    // The code field looks the product up on Enter and takes the item at once; the quantity field takes the
    // item of the code shown on Enter. Both keep the focus where the next code goes without waiting for
    // anything: a scanner's next code may already be queued behind the Enter.
    m_GR->setProperty("enterTab", false);
    m_GR->installEventFilter(this);
    m_E7->setProperty("enterTab", false);
    m_E7->installEventFilter(this);
    connect(m_E7, &QLineEdit::textEdited, this, [this] { m_quantidadeAMao = true; });

    balcao::cabecalho(m_grade,
                      {QStringLiteral("QUANTIDADE"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("TAM"),
                       QStringLiteral("UNITÁRIO"), QStringLiteral("TOTAL")},
                      {85, 0, 60, 100, 115});
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grade->horizontalHeader()->setStretchLastSection(false);
    balcao::somenteLeitura(m_grade);
    m_grade->installEventFilter(this);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha) { retiraItem(linha); });

    balcao::liga(this, "Command11", [] { Janelas::abreModal(QStringLiteral("BNOME")); });
    balcao::liga(this, "Command9", [this] { verEstoque(); });
    balcao::liga(this, "Command12", [this] { verFoto(); });
    balcao::liga(this, "Command10", [this] { m_balcao.mostraPagina(1); });
    connect(m_FP, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        if (const auto tabela = VendaEmCurso::tabelaDoTexto(texto))
            m_venda.defineTabelaPreco(*tabela);
    });
}

QWidget* PaginaItensVenda::primeiroCampo() const
{
    return m_GR;
}

QWidget* PaginaItensVenda::ultimoCampo() const
{
    return m_grade;
}

int PaginaItensVenda::linhas() const
{
    return m_grade->rowCount();
}

bool PaginaItensVenda::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == m_GR && enter) {
        entraCodigo();
        return true;
    }
    if (o == m_E7 && enter) {
        entraQuantidade();
        return true;
    }
    if (o == m_grade && (k->key() == Qt::Key_Delete || enter)) {
        if (m_grade->currentRow() >= 0)
            retiraItem(m_grade->currentRow());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void PaginaItensVenda::entraCampo(QWidget* campo)
{
    if (campo == m_GR)
        Ampulheta::desliga();
}

bool PaginaItensVenda::saiCampo(QWidget* campo)
{
    const QScopedValueRollback<bool> saindo(m_saindoDeCampo, true);
    if (campo == m_GR) {
        if (m_E7->text() == QLatin1String("1"))
            lancaItem();
    } else if (campo == m_E7) {
        lancaItem();
    } else if (campo == m_E11) {
        lancaItemPreco();
    } else {
        return false;
    }
    return true;
}

bool PaginaItensVenda::buscaProduto(const QString& codigo)
{
    m_TP->clear();
    m_foto->clear();
    m_ultimoCodigo.clear();
    m_semPreco.clear();
    const VendaEmCurso::Consulta c = m_venda.consulta(codigo);
    if (c.estado == VendaEmCurso::Consulta::Estado::Falhou) {
        recusa(codigo, Textos::OperacaoNaoRealizada);
        return false;
    }
    if (c.estado != VendaEmCurso::Consulta::Estado::Encontrado) {
        recusa(codigo,
               c.estado == VendaEmCurso::Consulta::Estado::TamanhoInvalido ? TamanhoInvalido : CodigoNaoEncontrado);
        return false;
    }
    m_E2->setText(c.item.descricao);
    m_foto->setText(c.foto);
    m_E11->setTexto(c.temPreco ? c.item.unitario.toString() : QString());
    m_TP->setText(c.item.tamanho);
    m_ultimoCodigo = codigo;
    m_ultimaConsulta = c;
    return true;
}

void PaginaItensVenda::recusa(const QString& codigo, const QString& motivo)
{
    // A message box would take the keys of the codes scanned behind this one: the refusal stays on the
    // page instead, until the sale is recorded or another one begins, so that the clerk still sees after a
    // burst which codes were not taken. Nothing of another product may stay on show, or be taken for this
    // code: the clerk would believe the item went in.
    recusaNaLinha(m_recusa, codigo.isEmpty() ? motivo : codigo + QStringLiteral(": ") + motivo);
    m_GR->clear();
    limpaProduto();
    // Whatever quantity was meant for the refused code, the next one is a single piece.
    umaPeca();
}

void PaginaItensVenda::umaPeca()
{
    m_E7->setText(QStringLiteral("1"));
    m_quantidadeAMao = false;
}

void PaginaItensVenda::limpaProduto()
{
    m_E2->clear();
    m_TP->clear();
    m_E11->setTexto(QString());
    m_foto->clear();
    m_ultimoCodigo.clear();
}

void PaginaItensVenda::avisa(const QString& texto)
{
    m_aviso->setText(texto);
    m_aviso->setToolTip(texto);
}

void PaginaItensVenda::novaSeGravada()
{
    if (!m_balcao.vendaGravadaNaTela())
        return;
    // The sale on screen is stored already (just recorded, or recalled): the code scanned now belongs to
    // the next customer, as after "02- Nova venda", with the quantity typed before it. How the recorded sale
    // went stays in sight: a clerk who scanned at once has not read it yet.
    const QString codigo = m_GR->text();
    const QString quantidade = m_E7->text();
    const bool quantidadeAMao = m_quantidadeAMao;
    const QString aviso = m_aviso->text();
    m_balcao.novaVenda();
    m_GR->setText(codigo);
    m_E7->setText(quantidade);
    m_quantidadeAMao = quantidadeAMao;
    avisa(aviso);
}

void PaginaItensVenda::entraCodigo()
{
    if (m_GR->text().trimmed().isEmpty())
        return;
    novaSeGravada();
    if (!buscaProduto(m_GR->text().trimmed())) {
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without a quantity the clerk types one next (leaving the quantity takes the item).
    if (m_E7->text().isEmpty()) {
        EnterTab(m_GR);
        return;
    }
    lancaItem();
}

void PaginaItensVenda::entraQuantidade()
{
    if (m_GR->text().trimmed().isEmpty()) {
        // A quantity typed before the code: the code comes next.
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    novaSeGravada();
    lancaItem();
}

void PaginaItensVenda::voltaAoCodigo()
{
    // From a leave handler the focus is on its way elsewhere: it comes back once that move is over.
    if (m_saindoDeCampo)
        balcao::focaDepois(m_GR);
    else
        m_GR->setFocus(Qt::OtherFocusReason);
}

void PaginaItensVenda::lancaItem()
{
    lancaItem(m_GR->text().trimmed());
}

void PaginaItensVenda::lancaItem(const QString& codigo)
{
    if (codigo.isEmpty()) {
        if (m_E7->text().isEmpty())
            voltaAoCodigo();
        return;
    }
    if (m_E7->text().isEmpty())
        return;
    if (m_balcao.vendaGravadaNaTela()) {
        recusa(codigo, balcao::VendaJaGravada);
        voltaAoCodigo();
        return;
    }
    // A code typed but not looked up yet is looked up now: the item is always the product of its code.
    if (codigo != m_ultimoCodigo && !buscaProduto(codigo)) {
        voltaAoCodigo();
        return;
    }
    const std::optional<qint64> quantidade = VendaEmCurso::leQuantidade(m_E7->text());
    const std::optional<Money> preco = Money::parse(m_E11->texto());
    if (quantidade && !preco) {
        pedePreco(codigo);
        return;
    }
    // More pieces than a sale takes without a word are asked about first. "Não" charges nothing: the code stays,
    // and the clerk types the right quantity over the one selected. A code scanned next is not given the pieces
    // refused: it is one piece unless the clerk types another quantity.
    if (quantidade && !LimitePecas::confirma(m_E7)) {
        if (m_GR->text().trimmed().isEmpty())
            m_GR->setText(codigo);
        m_quantidadeAMao = false;
        return;
    }
    if (!quantidade) {
        recusa(codigo, VendaEmCurso::QuantidadeInvalida);
    } else if (CodigoProduto::zerosDeEtiqueta(m_E7->text())) {
        // A label's six digits with its leading zero are no quantity: a label the store lacks, or a slip.
        recusa(codigo, CodigoProduto::naoEncontrado(m_E7->text()));
    } else if (preco) {
        const Money depois = m_venda.subtotal() + preco->roundedToCentavos().times(*quantidade);
        if (depois > MaiorVenda) {
            recusa(codigo,
                   QStringLiteral("Valor muito alto para este campo: o maior aceito é %1.").arg(MaiorVenda.toString()));
        } else {
            // The product is the one just looked up for this code: a scanner's burst reads each once.
            const int antes = int(m_venda.itens().size());
            if (m_venda.adiciona(m_ultimaConsulta, *quantidade, *preco) == VendaEmCurso::Lancamento::Falhou) {
                recusa(codigo, Textos::OperacaoNaoRealizada);
            } else if (m_venda.itens().size() > antes) {
                mostraNovoItem();
                // Charged at the price typed by hand: the product no longer waits for one.
                retiraDaLinha(m_recusa, codigo + QStringLiteral(": ") + ProdutoSemPreco);
            }
        }
    }
    m_GR->clear();
    umaPeca();
    m_ultimoCodigo.clear();
    voltaAoCodigo();
}

void PaginaItensVenda::pedePreco(const QString& codigo)
{
    if (m_semPreco != codigo) {
        recusaNaLinha(m_recusa, codigo + QStringLiteral(": ") + ProdutoSemPreco);
        m_semPreco = codigo;
    }
    if (m_saindoDeCampo)
        balcao::focaDepois(m_E11);
    else
        m_E11->setFocus(Qt::OtherFocusReason);
}

void PaginaItensVenda::lancaItemPreco()
{
    if (m_E11->texto().trimmed().isEmpty())
        m_E11->setTexto(balcao::Zero);
    const std::optional<Money> preco = Money::parse(m_E11->texto());
    if (!preco || preco->roundedToCentavos() <= Money()) {
        // A product without a price is not charged for nothing: the clerk is told, and goes on at the code.
        const QString codigo = m_GR->text().trimmed();
        if (codigo.isEmpty())
            return;
        recusa(codigo, PrecoInvalido);
        voltaAoCodigo();
        return;
    }
    if (!m_GR->text().trimmed().isEmpty() && !m_E7->text().isEmpty())
        lancaItem();
}

void PaginaItensVenda::retiraItem(int linha)
{
    if (linha < 0 || linha >= m_venda.itens().size() || m_balcao.recusaSeGravada())
        return;
    bool descontoRetirado = false;
    const std::optional<VendaEmCurso::Item> item = m_venda.retira(linha, &descontoRetirado);
    if (!item)
        return;
    // The item comes back into the product fields, so that what it was is still in sight; its quantity does
    // not stay behind for the next code, which is one piece unless the clerk types another quantity.
    umaPeca();
    m_TP->setText(item->tamanho);
    m_E11->setTexto(item->unitario.toString());
    m_E2->setText(item->descricao);
    mostraItens();
    if (descontoRetirado) {
        // Said on the message line: a box would take the keys of the code scanned next.
        m_balcao.zeraDesconto();
        recusaNaLinha(m_recusa, VendaEmCurso::DescontoMaiorQueVenda);
    }
    // The clerk goes on scanning: the next code goes into the code field, never into the unit price.
    m_GR->setFocus(Qt::OtherFocusReason);
}

void PaginaItensVenda::recebeCodigo(const QString& codigo)
{
    m_GR->setText(codigo);
    balcao::focaDepois(m_GR);
}

void PaginaItensVenda::recebeLeitura(const QString& codigo)
{
    // The field the clerk was in is left first (what was typed there by hand counts); its leave handling
    // must not meet this code in the code field.
    if (QApplication::focusWidget() != m_GR)
        m_GR->setFocus(Qt::OtherFocusReason);
    // Only a quantity the clerk typed by hand for this code counts: one left by a take-back, a refusal or
    // another code does not.
    const QString quantidade = m_quantidadeAMao && !m_E7->text().isEmpty() ? m_E7->text() : QStringLiteral("1");
    novaSeGravada();
    // The code is taken as it was read; what was typed into the code field by hand gives way to it.
    m_GR->clear();
    m_E7->setText(quantidade);
    if (!buscaProduto(codigo))
        return;
    // Scanned, the product without a price cannot wait for one: the codes behind it keep coming.
    if (!m_ultimaConsulta.temPreco) {
        recusa(codigo, ProdutoSemPreco);
        return;
    }
    lancaItem(codigo);
}

void PaginaItensVenda::mostraNovoItem()
{
    // Only the new line is drawn: a sale of many items does not draw all of them again at each code.
    const int linha = m_grade->rowCount();
    if (linha != m_venda.itens().size() - 1) {
        mostraItens();
        m_grade->scrollToBottom();
        return;
    }
    m_grade->insertRow(linha);
    preencheLinhaItem(linha);
    // The stripes of the whole list, line by line: every second line coloured.
    if (linha % 2 == 1)
        for (int c = 0; c < m_grade->columnCount(); ++c)
            m_grade->item(linha, c)->setBackground(CorZebra);
    m_balcao.mostraTotais();
    m_grade->scrollToBottom();
}

void PaginaItensVenda::preencheLinhaItem(int i)
{
    const VendaEmCurso::Item& item = m_venda.itens().at(i);
    const Qt::Alignment direita = Qt::AlignRight;
    balcao::celula(m_grade, i, 0, QString::number(item.quantidade), direita);
    balcao::celula(m_grade, i, 1, item.texto());
    balcao::celula(m_grade, i, 2, item.tamanho, Qt::AlignHCenter);
    balcao::celula(m_grade, i, 3, item.unitario.toString(), direita);
    balcao::celula(m_grade, i, 4, item.total().toString(), direita);
}

void PaginaItensVenda::mostraItens()
{
    const QList<VendaEmCurso::Item>& itens = m_venda.itens();
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i)
        preencheLinhaItem(i);
    ZebraGrid(m_grade);
    m_balcao.mostraTotais();
}

void PaginaItensVenda::esperaProximaVenda()
{
    m_GR->clear();
    limpaProduto();
    umaPeca();
    limpaLinhaRecusa(m_recusa);
}

void PaginaItensVenda::mostraTotal()
{
    m_TL->setText(m_venda.subtotal().toString());
}

void PaginaItensVenda::limpa()
{
    limpaLinhaRecusa(m_recusa);
    avisa(QString());
    limpaProduto();
    m_GR->clear();
    // A scanned code goes in as one piece: an empty quantity would turn the next code into a quantity.
    umaPeca();
    if (m_FP->currentIndex() < 0 && !m_tabelaDoBalcao.isEmpty())
        m_FP->setCurrentText(m_tabelaDoBalcao);
}

void PaginaItensVenda::mostraGravada(const VendaGravada& v)
{
    limpaLinhaRecusa(m_recusa);
    avisa(QString());
    // Nothing of the product last typed stays on the item page, and the price list, which a recorded sale
    // does not keep, shows none (the clerk's list comes back with the next sale).
    m_GR->clear();
    limpaProduto();
    if (m_FP->currentIndex() >= 0)
        m_tabelaDoBalcao = m_FP->currentText();
    m_FP->setCurrentIndex(-1);
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(v.itens.size()));
    Money soma;
    for (int i = 0; i < v.itens.size(); ++i) {
        const VendaGravada::Linha& l = v.itens.at(i);
        balcao::celula(m_grade, i, 0, quantidadeTexto(l.quantidade), Qt::AlignRight);
        balcao::celula(m_grade, i, 1, l.produto);
        balcao::celula(m_grade, i, 2, l.tamanho, Qt::AlignHCenter);
        balcao::celula(m_grade, i, 3, l.unitario.toString(), Qt::AlignRight);
        balcao::celula(m_grade, i, 4, l.total.toString(), Qt::AlignRight);
        soma += l.total;
    }
    ZebraGrid(m_grade);
    m_TL->setText(soma.toString());
}

void PaginaItensVenda::verEstoque()
{
    if (m_GR->text().trimmed().isEmpty())
        Mensagem::aviso(QStringLiteral("01- Deixe o campo quantidade em branco.\r\n"
                                       "02- Digite a referência do produto.\r\n"
                                       "03- Clique no botão ver estoque."));
    VerEstoque(m_GR, m_nomes);
    // The stock was only looked at. Back from its window the clerk goes on scanning: the focus waits in an
    // empty code field with one piece as the quantity, never on the button, where the next Enter would open
    // the window again, and never with a quantity field a code would be typed into.
    m_GR->clear();
    m_ultimoCodigo.clear();
    if (m_E7->text().isEmpty())
        m_E7->setText(QStringLiteral("1"));
    m_GR->setFocus(Qt::OtherFocusReason);
}

void PaginaItensVenda::verFoto()
{
    if (m_foto->text().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Não foi encontrado foto para este produto."));
        return;
    }
    Janelas::abreModal(QStringLiteral("fotos"));
}

} // namespace tavra
