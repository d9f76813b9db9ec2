#include "stock/entrada.h"

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/trabalhodigitado.h"
#include "products/consultaproduto.h"
#include "stock/linhatamanhos.h"
#include "stock/quantidade.h"
#include "stockquery/saldoestoque.h"
#include "suppliers/consultafornecedor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tavra {

namespace {

const QString LinhasDescartadas =
    QStringLiteral("Esta movimentação foi alterada nos acertos e foi carregada de novo como está gravada. As linhas "
                   "digitadas e ainda não gravadas foram descartadas: %1.");
const QString SaidaDoPedido = QStringLiteral(
    "O número %1 é de um pedido de cliente, que continua gravado; a saída deste pedido foi gravada com o número %2.");
const QString NumeroDoPedidoOcupado =
    QStringLiteral("O número %1 já pertence a outra entrada. Deseja gravar a entrada com o próximo número livre?");
const QString LinhasEmAberto = QStringLiteral("%1 do pedido %2 não %3 nesta %4: %5 em aberto no pedido, para %6 "
                                              "depois. Deseja gravar assim?");
const QString AlemDoPedido = QStringLiteral("Esta %1 %2 mais do que está em aberto no pedido %3: %4 a mais. O que "
                                            "passar fica como mercadoria da própria %1. Deseja gravar assim?");
const QString EntradaDepoisDaSaida =
    QStringLiteral("O pedido %1 já foi entregue pel%2. Esta entrada lança no estoque as peças do pedido como "
                   "mercadoria recebida, e %3. Deseja gravar a entrada?");

// The lines of an order named for the clerk: reference and pieces.
QString nomeiaLinhas(const QList<Movimento::Linha>& linhas)
{
    QStringList nomes;
    for (const Movimento::Linha& l : linhas)
        nomes << QStringLiteral("%1 (%2 %3)")
                     .arg(l.referencia, numeroSimples(l.qtda),
                          l.qtda == 1 ? QStringLiteral("peça") : QStringLiteral("peças"));
    if (nomes.size() == 1)
        return QStringLiteral("A linha ") + nomes.first();
    return QStringLiteral("As linhas ") + nomes.mid(0, nomes.size() - 1).join(QLatin1String(", ")) +
           QStringLiteral(" e ") + nomes.last();
}

ENTRADA::LoteEtiquetas& loteEtiquetas()
{
    static ENTRADA::LoteEtiquetas lote;
    return lote;
}

// Size positions stand in two rows of 25; the first and the last two boxes of a row are narrower.
int esquerdaTamanho(int k)
{
    if (k == 1)
        return 120;
    if (k == 25)
        return 11400;
    return 480 * (k - 1);
}

int larguraTamanho(int k)
{
    return (k == 1 || k == 24 || k == 25) ? 375 : 495;
}

// clang-format off
QList<DefControle> controlesEntrada()
{
    using T = TipoControle;
    const int rotuloForte = Opcao::Negrito | Opcao::Borda;
    QList<DefControle> c{
        {QStringLiteral("lbEE5"), T::Rotulo, QStringLiteral("REALIZAR"), 120, 120, 1935, 240},
        {QStringLiteral("EE5"), T::Combo, QString(), 120, 360, 1935, 315},
        {QStringLiteral("lbEE1"), T::Rotulo, QStringLiteral("CONTROLE"), 2280, 120, 975, 240},
        {QStringLiteral("lbEE2"), T::Rotulo, QStringLiteral("DATA:"), 4320, 120, 1095, 240},
        {QStringLiteral("EE2"), T::Mascara, QString(), 4320, 360, 1095, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("lbEE3"), T::Rotulo, QStringLiteral("FORNECEDOR OU TIPO"), 5520, 120, 5175, 240},
        {QStringLiteral("EE3"), T::Combo, QString(), 5520, 360, 5175, 315},
        {QStringLiteral("lbEE4"), T::Rotulo, QStringLiteral("NR.DOC."), 10800, 120, 975, 240},
        {QStringLiteral("EE4"), T::Texto, QString(), 10800, 360, 975, 315},
        {QStringLiteral("lbGR"), T::Rotulo, QStringLiteral("REFERÊNCIA"), 120, 840, 1080, 240},
        {QStringLiteral("GR"), T::Texto, QString(), 120, 1080, 975, 315},
        {QStringLiteral("lbCD"), T::Rotulo, QStringLiteral("CÓD.FORNEC."), 1200, 840, 1080, 240},
        {QStringLiteral("CD"), T::Texto, QString(), 1200, 1080, 975, 315},
        {QStringLiteral("lbES"), T::Rotulo, QStringLiteral("EST. ATUAL"), 2280, 840, 960, 240},
        {QStringLiteral("ES"), T::Rotulo, QStringLiteral("0"), 2280, 1080, 855, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbE2"), T::Rotulo, QStringLiteral("DESCRIÇÃO"), 3240, 840, 3795, 240},
        {QStringLiteral("E2"), T::Combo, QString(), 3240, 1080, 3795, 315},
        {QStringLiteral("lbE6"), T::Rotulo, QStringLiteral("QUANTIDADE"), 7140, 840, 960, 240},
        {QStringLiteral("E6"), T::Rotulo, QString(), 7140, 1080, 855, 315, {}, rotuloForte | Opcao::Direita},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("A%1").arg(n), T::Rotulo, QString(), esquerdaTamanho(k), n <= 25 ? 1560 : 2400,
                  larguraTamanho(k), 315, {}, rotuloForte | Opcao::Centro});
    }
    for (int n = 1; n <= 30; ++n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, QString(), esquerdaTamanho(k), n <= 25 ? 1920 : 2760,
                  larguraTamanho(k), 315, {}, Opcao::Direita});
    }
    c += QList<DefControle>{
        {QStringLiteral("lbE7"), T::Rotulo, QStringLiteral("VLR.COMPRA"), 8100, 840, 1500, 240},
        {QStringLiteral("E7"), T::Mascara, QString(), 8100, 1080, 1500, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("lbET"), T::Rotulo, QStringLiteral("ETIQUETA"), 9720, 840, 855, 240},
        {QStringLiteral("ET"), T::Combo, QString(), 9720, 1080, 855, 315},
        {QStringLiteral("lbF1"), T::Rotulo, QStringLiteral("TECLE F1 "), 10620, 900, 1260, 240, {}, Opcao::Negrito},
        {QStringLiteral("lbF1b"), T::Rotulo, QStringLiteral("PARA LANÇAR"), 10620, 1140, 1260, 240, {}, Opcao::Negrito},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 3240, 11655, 3375},
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 120, 6720, 6975, 555},
        {QStringLiteral("lbnr"), T::Rotulo, QStringLiteral("TL.PEÇAS"), 7215, 6720, 1200, 240},
        {QStringLiteral("nr"), T::Rotulo, QStringLiteral("0"), 7215, 6960, 1200, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbTL"), T::Rotulo, QStringLiteral("TL.PRODUTOS"), 8535, 6720, 1500, 240},
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 8535, 6960, 1500, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbTT"), T::Rotulo, QStringLiteral("TL.ENTRADA"), 10155, 6720, 1500, 240},
        {QStringLiteral("TT"), T::Mascara, QStringLiteral("0"), 10155, 6960, 1500, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("EE1"), T::Texto, QString(), 2280, 360, 975, 315},
    };
    for (int n = 31; n <= NumeroTamanhos; ++n) {
        const int k = n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, QString(), esquerdaTamanho(k), 2760, larguraTamanho(k), 315, {},
                  Opcao::Direita});
    }
    c.append({QStringLiteral("Command8"), T::Botao, QStringLiteral("< Busca"), 3360, 360, 855, 315});
    return c;
}
// clang-format on

} // namespace

QString ENTRADA::numero() const
{
    return m_EE1->text().trimmed();
}

TipoMovimento ENTRADA::tipo() const
{
    return Movimento::tipoDoTexto(m_EE5->currentText());
}

void ENTRADA::defineLoteEtiquetas(LoteEtiquetas lote)
{
    loteEtiquetas() = std::move(lote);
}

ENTRADA::ENTRADA(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ENTRADA"));
    setWindowTitle(QStringLiteral("ESTOQUE  ENTRADA/SAÍDA"));
    montaMenu();
    constroiFormulario(this, controlesEntrada());
    // A movement of stock is dated near today.
    aplicaData(controle<QLineEdit>(this, QStringLiteral("EE2")), RegraData::Recusa, SentidoData::Operacao);
    centralWidget()->setAutoFillBackground(true);
    QPalette fundo = centralWidget()->palette();
    fundo.setColor(QPalette::Window, QColor(224, 224, 224));
    centralWidget()->setPalette(fundo);
    tamanhoTwips(this, 11880, 7635);

    achaControles(this, {{m_EE5, "EE5"}, {m_EE1, "EE1"}, {m_EE2, "EE2"}, {m_EE3, "EE3"}, {m_EE4, "EE4"}});
    LinhaTamanhos::Opcoes opcoes;
    opcoes.maximoDigitosTamanho = MaximoDigitosTamanho;
    opcoes.primeiroCampo = m_EE5;
    opcoes.textoEstoque = [this](const QString& referencia) { return textoEstoque(referencia); };
    opcoes.aceita = [this](const Movimento::Linha& l) { return aceitaLinha(l); };
    opcoes.retira = [this](int linha) { retiraLinha(linha); };
    opcoes.defineTotal = [this](std::optional<Money> total) { defineTotal(total); };
    opcoes.antesDaLeitura = [this] { novoSeGravado(); };
    m_linha = new LinhaTamanhos(this, std::move(opcoes));

    // The small captions above the fields, as the old screen had them.
    LinhaTamanhos::diminuiLegendas(this, {QStringLiteral("lbF1"), QStringLiteral("lbF1b")});
    for (const char* nome : {"lbF1", "lbF1b"}) {
        QLabel* l = controle<QLabel>(this, QString::fromLatin1(nome));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }

    m_EE5->addItems({QString::fromUtf8(Movimento::TextoEntrada), QString::fromUtf8(Movimento::TextoSaida)});
    m_EE1->setMaxLength(8);
    aplicaNumeroLoja(m_EE1, 8);
    aplicaSoDigitos(m_EE1, 8);
    instalaComboAutoCompleta(m_EE3);
    connect(controle<QAbstractButton>(this, QStringLiteral("Command8")), &QAbstractButton::clicked, this,
            [this] { recarrega(); });

    m_saida = m_linha->ligaTeclado(this, [this](QWidget* campo) { saiCampo(campo); });

    // Start of a new movement.
    m_linha->ES->setText(QStringLiteral("0"));
    mostraEntrada();
    carregaListas();
    mostraLinhas();
    m_EE2->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    m_linha->carregaGrade();
    m_cabecalhoGuardado = cabecalhoNaTela();
    // The next line's reference, where the next code is taken: never the header, whose supplier and document a
    // code would replace.
    ProximaEntrada::define(this, m_linha->GR);
    // Lines, or a header, typed and not saved are given up (the screen cleared or closed, a movement or an order
    // brought over them) only when the clerk says so.
    TrabalhoDigitado::define(this, [this] {
        if (m_porGravar || m_linha->linhaPorLancar())
            return TrabalhoDigitado::Linhas;
        return cabecalhoNaTela() != m_cabecalhoGuardado ? TrabalhoDigitado::Dados : QString();
    });
}

QStringList ENTRADA::cabecalhoNaTela() const
{
    return {m_EE2->digitado(), m_EE3->currentText().trimmed(), m_EE4->text().trimmed()};
}

void ENTRADA::montaMenu()
{
    QMenuBar* barra = menuBar();
    // clang-format off
    const QList<QAction*> acoes = tavra::montaMenu(this, {
        {"xzc", "F2 Grava", [this] { grava(); }, Qt::Key_F2},
        {"cxv", "F3 Limpa", [this] { limpa(); }, Qt::Key_F3},
        {"vcb", "F4 Etiquetas", [this] { if (loteEtiquetas()) loteEtiquetas()(this); }, Qt::Key_F4},
        {"gfh", "F5 Exclui", [this] { exclui(); }, Qt::Key_F5},
        {"ytu", "F6 Compras", [this] { abreSobre(QStringLiteral("PEDIDO")); }, Qt::Key_F6},
        {"erte", "F7 Acertos", [this] { abreSobre(QStringLiteral("deve")); }, Qt::Key_F7},
        {"dfgf", "F8 Troca", [this] { abreSobre(QStringLiteral("troca")); }, Qt::Key_F8},
    });
    // clang-format on
    m_vcb = acoes.at(2);
    m_ytu = acoes.at(4);
    m_dfgf = acoes.at(6);

    QMenu* relatorios = barra->addMenu(QStringLiteral("Relatórios"));
    relatorios->setObjectName(QStringLiteral("hjtyu"));
    relatorios->menuAction()->setObjectName(QStringLiteral("hjtyu"));
    QAction* ent = relatorios->addAction(QStringLiteral("Relatório de entrada(s) resumido por fornecedor"));
    ent->setObjectName(QStringLiteral("sdfsdfsdf"));
    connect(ent, &QAction::triggered, this, [this] { imprimeRelatorio(TipoMovimento::Entrada); });
    QAction* sai = relatorios->addAction(QStringLiteral("Relatório de saída(s) resumido por fornecedor"));
    sai->setObjectName(QStringLiteral("ccvdfsdf"));
    connect(sai, &QAction::triggered, this, [this] { imprimeRelatorio(TipoMovimento::Saida); });

    // clang-format off
    const QList<QAction*> fim = tavra::montaMenu(this, {
        {"sdsds", "Balanço", [this] { abreSobre(QStringLiteral("balanco")); }},
        {"uyiyui", "F9 Volta", [this] { close(); }, Qt::Key_F9},
    });
    // clang-format on
    // Stock-taking opens over this screen once it is installed.
    fim.first()->setEnabled(Janelas::registrada(QStringLiteral("balanco")));

    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("F1"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, [this] { lancaLinha(); });
    addAction(f1);
    atualizaMenu();
}

void ENTRADA::abreSobre(const QString& janela)
{
    QPointer<ENTRADA> esta(this);
    Janelas::abreModal(janela, [esta] {
        if (esta)
            esta->releSeMudou();
    });
}

void ENTRADA::releSeMudou()
{
    // The adjustment window corrects the stored entry lines in place: back here, the grid and its totals are
    // those of the store again, never the quantities read before.
    const auto igual = m_movimento.guardadoComoCarregado();
    if (igual && *igual)
        return;
    const auto m = igual ? Movimento::carrega(m_movimento.tipoCarregado(), m_movimento.carregado()) : std::nullopt;
    if (!m) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The stored lines win over the screen's; lines typed here and not yet saved are named, never dropped
    // unseen.
    QStringList perdidas;
    for (const Movimento::Linha& l : m_movimento.linhasNaoGravadas())
        perdidas << QStringLiteral("%1 (%2 %3)")
                        .arg(l.referencia, numeroSimples(l.qtda),
                             l.qtda == 1 ? QStringLiteral("peça") : QStringLiteral("peças"));
    m_movimento = *m;
    m_porGravar = false;
    mostraLinhas();
    if (!perdidas.isEmpty())
        Mensagem::aviso(LinhasDescartadas.arg(perdidas.join(QStringLiteral(", "))));
}

void ENTRADA::atualizaMenu()
{
    // Windows of parts of the program not installed yet cannot be opened.
    m_vcb->setEnabled(bool(loteEtiquetas()));
    m_ytu->setEnabled(Janelas::registrada(QStringLiteral("PEDIDO")));
    m_dfgf->setEnabled(Janelas::registrada(QStringLiteral("troca")));
}

void ENTRADA::carregaListas()
{
    const auto descricoes = ConsultaProduto::descricoes();
    m_linha->E2->addItems(descricoes.value_or(QStringList()));
    m_linha->E2->setEditText(QString());
    const auto fornecedores = ConsultaFornecedor::nomes();
    m_EE3->addItems(fornecedores.value_or(QStringList()));
    if (!descricoes || !fornecedores)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_EE3->setEditText(QString());
}

void ENTRADA::showEvent(QShowEvent* e)
{
    const bool primeira = primeiraExibicao(this);
    QMainWindow::showEvent(e);
    atualizaMenu();
    if (primeira) {
        CentralizaForm(this);
        m_EE5->setFocus(Qt::OtherFocusReason);
    }
}

bool ENTRADA::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the grid moves on to the total, as in every field: the clerk goes on at the keyboard.
    if (o == m_linha->grade && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            EnterTab(m_linha->grade);
            return true;
        }
    }
    if ((o == m_linha->E7 || o == m_linha->TT || m_linha->X.contains(qobject_cast<QLineEdit*>(o))) &&
        m_saida->recusaTeclaDeSaida(static_cast<QWidget*>(o), e))
        return true;
    return QMainWindow::eventFilter(o, e);
}

void ENTRADA::saiCampo(QWidget* campo)
{
    if (campo == m_EE5)
        saiTipo();
    else if (campo == m_EE1)
        saiNumero();
    else
        m_linha->sai(campo);
}

void ENTRADA::mostraEntrada()
{
    // The choice itself, not only its text: the arrows move on from the choice shown.
    m_EE5->setCurrentIndex(m_EE5->findText(QString::fromUtf8(Movimento::TextoEntrada)));
    m_EE5->setEditText(QString::fromUtf8(Movimento::TextoEntrada));
}

TipoMovimento ENTRADA::tipoNaTela()
{
    const QString t = m_EE5->currentText();
    if (t != QString::fromUtf8(Movimento::TextoEntrada) && t != QString::fromUtf8(Movimento::TextoSaida))
        mostraEntrada();
    return Movimento::tipoDoTexto(m_EE5->currentText());
}

void ENTRADA::saiTipo()
{
    const TipoMovimento tipo = tipoNaTela();
    // An order handed over shows the lines still open in the file chosen.
    if (m_movimento.ajustaPedidoAoTipo(tipo))
        mostraLinhas();
    // A movement on screen that is stored keeps its number when the clerk only passes through the kind:
    // a new number would save its lines a second time.
    if (!m_movimento.carregado().isEmpty() && m_movimento.tipoCarregado() == tipo)
        return;
    // Nor is a number the clerk typed (to reload that movement, or to save under it) replaced, nor the
    // number of an order handed over, as an entry: its entry is known by it, so it is never posted twice.
    const QString atual = m_EE1->text().trimmed();
    if (m_movimento.carregado().isEmpty() && !atual.isEmpty() && atual != m_numeroProposto)
        return;
    if (!m_movimento.pedido().isEmpty() && atual == m_movimento.pedido() && tipo == TipoMovimento::Entrada)
        return;
    const auto proximo = Movimento::proximoNumero(tipo);
    if (proximo) {
        m_EE1->setText(*proximo);
        m_numeroProposto = *proximo;
        // A proposed number is not a loaded movement: saving must not replace what another saved there.
        m_movimento.esqueceCarregado();
    }
}

void ENTRADA::saiNumero()
{
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
}

void ENTRADA::defineTotal(std::optional<Money> total)
{
    m_movimento.defineTotal(total);
    mostraTotais();
}

std::optional<QString> ENTRADA::textoEstoque(const QString& referencia)
{
    const Achado<SaldoPorTamanho> saldo = LeSaldoEstoque(referencia);
    if (saldo.falhou())
        return std::nullopt;
    double total = 0;
    for (double s : saldo.valorOu({}))
        total += s;
    return numeroSimples(total);
}

void ENTRADA::mostraLinhas()
{
    m_linha->mostraLinhas(m_movimento.linhas);
    ZebraGrid(m_linha->grade);
    mostraTotais();
}

void ENTRADA::mostraTotais()
{
    m_linha->mostraTotais(m_movimento.pecas(), m_movimento.linhas.isEmpty(), m_movimento.totalProdutos(),
                          m_movimento.totalApagado(), m_movimento.total);
}

void ENTRADA::lancaLinha()
{
    m_linha->lanca();
}

bool ENTRADA::aceitaLinha(const Movimento::Linha& l)
{
    // A line the clerk posts is work on the movement on screen, saved or not.
    if (!m_linha->lendo())
        m_gravadoNaTela = false;
    Movimento depois = m_movimento;
    depois.lanca(l);
    if (!LinhaTamanhos::cabeNosTotais(depois.pecas(), depois.totalProdutos(), depois.total))
        return false;
    m_movimento.lanca(l);
    m_porGravar = true;
    mostraLinhas();
    return true;
}

void ENTRADA::retiraLinha(int linha)
{
    m_gravadoNaTela = false;
    m_movimento.retira(linha);
    m_porGravar = true;
    mostraLinhas();
}

void ENTRADA::novoSeGravado()
{
    if (!std::exchange(m_gravadoNaTela, false))
        return;
    // The kind, supplier, date and document stay, as the clerk typed them; the lines and the number are the
    // next movement's.
    m_movimento = Movimento();
    m_porGravar = false;
    m_cabecalhoGuardado = cabecalhoNaTela();
    m_EE1->clear();
    m_numeroProposto.clear();
    saiTipo();
    mostraLinhas();
}

bool ENTRADA::recebePedido(const Movimento& pedido)
{
    // The header typed here stays with the order's lines: only lines typed would be lost.
    if (TrabalhoDigitado::perda(this) == TrabalhoDigitado::Linhas &&
        !TrabalhoDigitado::confirma(this, QStringLiteral("Deseja receber o pedido %1?").arg(pedido.codigo)))
        return false;
    m_EE1->setText(pedido.codigo);
    // The order's number came with it; the clerk did not type it.
    m_numeroProposto = pedido.codigo;
    m_movimento.recebePedido(pedido, tipoNaTela());
    m_porGravar = !pedido.linhas.isEmpty();
    mostraLinhas();
    return true;
}

void ENTRADA::limpa()
{
    if (!TrabalhoDigitado::confirma(this, QStringLiteral("Deseja limpar a tela?")))
        return;
    m_gravadoNaTela = false;
    m_EE2->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    m_EE3->setEditText(QString());
    m_EE4->clear();
    m_linha->limpa();
    m_EE1->clear();
    m_movimento = Movimento();
    m_porGravar = false;
    m_cabecalhoGuardado = cabecalhoNaTela();
    mostraLinhas();
    mostraEntrada();
    m_EE5->setFocus(Qt::OtherFocusReason);
}

void ENTRADA::grava()
{
    // What is being typed counts as typed: a money field that refuses its text stops the save.
    if (!m_saida->concluiCampoAtual())
        return;
    // A line typed into the entry row but not yet posted is part of what the clerk means to save. A
    // reference still being typed has not loaded its product: the size boxes may hold the last line's.
    if (m_linha->linhaPorLancar() && !m_linha->lanca())
        return;
    const QString digitado = Movimento::formataNumero(m_EE1->text());
    m_EE1->setText(digitado);
    const TipoMovimento tipo = tipoNaTela();
    if (m_EE3->currentText().isEmpty()) {
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString data = dataIso(m_EE2->digitado());
    const QString recusaData = data.isEmpty() ? Textos::DataInvalida : recusaDoTexto(m_EE2);
    if (!recusaData.isEmpty()) {
        Mensagem::aviso(recusaData);
        voltaAoRecusado(m_EE2);
        return;
    }
    // A new movement with no line stores nothing: the clerk is told so, never that it was saved. A movement
    // loaded and emptied is another matter: saved, its stored rows go.
    if (m_movimento.nadaAGravar()) {
        Mensagem::aviso(Movimento::NadaAGravar);
        m_linha->GR->setFocus(Qt::OtherFocusReason);
        return;
    }

    if (m_movimento.ajustaPedidoAoTipo(tipo))
        mostraLinhas();
    if (!m_movimento.pedido().isEmpty()) {
        const bool saida = tipo == TipoMovimento::Saida;
        // What an order's posting leaves open is said first: it stays to be posted later.
        const QList<Movimento::Linha> fora = m_movimento.linhasDoPedidoDeFora(tipo);
        if (!fora.isEmpty() &&
            !Mensagem::pergunta(LinhasEmAberto.arg(nomeiaLinhas(fora), m_movimento.pedido(),
                                                   fora.size() == 1 ? QStringLiteral("está") : QStringLiteral("estão"),
                                                   saida ? QStringLiteral("saída") : QStringLiteral("entrada"),
                                                   fora.size() == 1 ? QStringLiteral("fica") : QStringLiteral("ficam"),
                                                   saida ? QStringLiteral("entregar") : QStringLiteral("lançar"))))
            return;
        // An order delivered already, posted as an entry: its goods come in, the delivery stays.
        const QStringList saidasDoPedido = m_movimento.saidasDoPedido();
        if (!saida && !saidasDoPedido.isEmpty() &&
            !Mensagem::pergunta(EntradaDepoisDaSaida.arg(
                m_movimento.pedido(), Movimento::nomeiaMovimentos(TipoMovimento::Saida, saidasDoPedido),
                saidasDoPedido.size() == 1 ? QStringLiteral("a saída continua gravada")
                                           : QStringLiteral("as saídas continuam gravadas"))))
            return;
    }
    m_movimento.codigo = digitado;
    m_movimento.nome = m_EE3->currentText();
    m_movimento.data = data;
    m_movimento.documento = m_EE4->text();
    const QString pedido = m_movimento.pedido();
    Movimento::Gravacao g = m_movimento.grava(tipo);
    if (g.conferencia == Resultado::Ocupado && g.alemDoPedido.isEmpty() && !m_movimento.pedido().isEmpty()) {
        // The order's number already holds an entry: the order itself, posted before, is never posted
        // twice; another entry that only shares the number is left alone, and this one takes the next
        // number if the clerk says so.
        if (g.jaLancado) {
            Mensagem::aviso(Movimento::recusaPedidoLancado(m_movimento.pedido(), g));
            return;
        }
        if (!Mensagem::pergunta(NumeroDoPedidoOcupado.arg(m_movimento.pedido())))
            return;
        m_movimento.aceitaOutroNumero();
        g = m_movimento.grava(tipo);
    }
    // More of the order's goods than is open in it (delivered meanwhile, or typed above it): the clerk says
    // whether the rest goes as the movement's own goods.
    if (g.conferencia == Resultado::Ocupado && !g.alemDoPedido.isEmpty()) {
        const bool saida = tipo == TipoMovimento::Saida;
        QStringList alem;
        for (const Movimento::Linha& l : std::as_const(g.alemDoPedido))
            alem << QStringLiteral("%1 (%2 %3)")
                        .arg(l.referencia, numeroSimples(l.qtda),
                             l.qtda == 1 ? QStringLiteral("peça") : QStringLiteral("peças"));
        if (!Mensagem::pergunta(AlemDoPedido.arg(saida ? QStringLiteral("saída") : QStringLiteral("entrada"),
                                                 saida ? QStringLiteral("entrega") : QStringLiteral("lança"), g.codigo,
                                                 alem.join(QLatin1String(", ")))))
            return;
        m_movimento.aceitaAlemDoPedido();
        g = m_movimento.grava(tipo);
    }
    if (!feitoOuAvisa(g, Textos::Ato::Gravar))
        return;
    m_EE1->setText(g.codigo);
    m_porGravar = false;
    m_cabecalhoGuardado = cabecalhoNaTela();
    mostraLinhas();
    m_gravadoNaTela = true;
    // The clerk goes on at the reference, where the next code is taken: never in the header, whose supplier
    // and document a code would replace. The screen is ready for the next line before the box tells of the
    // save: what the clerk typed while the save waited for the store is typed there, as it would have been
    // once the box was closed.
    ProximaEntrada::gravou(this);
    Mensagem::aviso(QStringLiteral("Movimentação gravada com sucesso."));
    // An order's exit never takes the order's own number: the order stays, to reopen and print.
    if (tipo == TipoMovimento::Saida && g.renumerado && !pedido.isEmpty() && digitado == pedido)
        Mensagem::aviso(SaidaDoPedido.arg(pedido, g.codigo));
    else
        avisaRenumerado(
            g, digitado, QStringLiteral("A movimentação foi gravada com o número %1."),
            QStringLiteral("O número %1 já pertence a outra movimentação; esta foi gravada com o número %2."));
}

void ENTRADA::recarrega()
{
    // Lines or a header typed and not saved would be dropped by the movement loaded: then an Enter in a hurry keeps
    // them, and the question says what is lost.
    if (!TrabalhoDigitado::pergunta(this, QStringLiteral("Deseja consultar um novo movimento?")))
        return;
    m_gravadoNaTela = false;
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
    const auto m = Movimento::carrega(tipoNaTela(), m_EE1->text());
    m_movimento = m.value_or(Movimento());
    m_porGravar = false;
    mostraLinhas();
    if (!m) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (m->linhas.isEmpty())
        return;
    m_EE3->setEditText(m->nome);
    m_EE2->setTexto(dataTela(m->data));
    m_EE4->setText(m->documento);
    m_cabecalhoGuardado = cabecalhoNaTela();
}

void ENTRADA::exclui()
{
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
    const TipoMovimento tipo = tipoNaTela();
    const bool pedido = tipo == TipoMovimento::Saida && !m_movimento.pedido().isEmpty() &&
                        m_movimento.pedido() == m_EE1->text() && m_movimento.carregado() == m_EE1->text();
    if (!Mensagem::perguntaNao(pedido ? QStringLiteral("Deseja realmente apagar este pedido?")
                               : tipo == TipoMovimento::Saida
                                   ? QStringLiteral("Deseja realmente apagar esta saída?")
                                   : QStringLiteral("Deseja realmente apagar esta entrada?")))
        return;
    // Only the movement this screen loaded, as it loaded it: lines another screen or terminal added
    // meanwhile are never deleted unseen, nor a movement this screen never showed.
    m_movimento.codigo = m_EE1->text();
    const Movimento::Gravacao g = m_movimento.apaga(tipo);
    if (g.jaLancado) {
        Mensagem::aviso(Movimento::recusaExclusaoPedido(m_EE1->text(), g));
        return;
    }
    feitoOuAvisa(g, Textos::Ato::Excluir);
    // The lines still on screen are no longer stored (apaga made the document a new movement): a save
    // keeps them as a new movement.
}

void ENTRADA::imprimeRelatorio(TipoMovimento tipo)
{
    const QString nome = m_EE3->currentText();
    if (nome.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o fornecedor antes."));
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    Relatorio r;
    r.modelo = Movimento::tabela(tipo);
    r.tabela = Movimento::tabela(tipo);
    r.filtro.igual(QStringLiteral("NOME"), nome);
    r.parametros.insert(QStringLiteral("fornecedor"), nome);
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
