#include "orders/pedido.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "common/trabalhodigitado.h"
#include "orders/fichapedido.h"
#include "people/consultapessoa.h"
#include "products/consultaproduto.h"
#include "stock/entrada.h"
#include "stock/linhatamanhos.h"
#include "stock/quantidade.h"
#include "stockquery/saldoestoque.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tavra {

namespace {

const QString Pagina1 = QStringLiteral("Pagina1");
const QString Pagina2 = QStringLiteral("Pagina2");
const QString Pagina3 = QStringLiteral("Pagina3");

PEDIDO::LoteEtiquetas& loteEtiquetas()
{
    static PEDIDO::LoteEtiquetas lote;
    return lote;
}

// Size positions stand in two rows of 25 on the lines page.
int esquerdaTamanho(int k)
{
    return 120 + 465 * (k - 1);
}

DefControle rotulo(const QString& nome, const QString& texto, int x, int y, int w, const QString& pai)
{
    return {nome, TipoControle::Rotulo, texto, x, y, w, 240, pai};
}

// The address blocks of the header: street, district, city, state, postcode at these places.
const int EsquerdaEndereco[] = {120, 5040, 7560, 10080, 10680};
const int LarguraEndereco[] = {4800, 2400, 2400, 480, 1050};

// clang-format off
// The tab strip and its three pages.
QList<DefControle> controlesAbas()
{
    using T = TipoControle;
    const QString P1 = Pagina1, P2 = Pagina2, P3 = Pagina3;
    return {
        {QStringLiteral("SSTab1"), T::Abas, {}, 90, 30, 11895, 7320},
        {P1, T::Pagina, QStringLiteral("1º Parte"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {P2, T::Pagina, QStringLiteral("2º Parte"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {P3, T::Pagina, QStringLiteral("3º Parte"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
    };
}

// The header's first rows: order number, representative, customer and how to reach him.
QList<DefControle> controlesCabecalho()
{
    using T = TipoControle;
    const QString P1 = Pagina1;
    return {
        rotulo(QStringLiteral("lbEE4"), QStringLiteral("NR.PEDIDO"), 2760, 120, 1800, P1),
        {QStringLiteral("EE4"), T::Texto, {}, 2760, 360, 1800, 315, P1},
        rotulo(QStringLiteral("lbEE5"), QStringLiteral("REPRESENTANTE"), 4680, 120, 4200, P1),
        {QStringLiteral("EE5"), T::Combo, {}, 4680, 360, 4200, 315, P1},
        rotulo(QStringLiteral("lbEE3"), QStringLiteral("CLIENTE"), 120, 780, 5400, P1),
        {QStringLiteral("EE3"), T::Combo, {}, 120, 1020, 5400, 315, P1},
        rotulo(QStringLiteral("lbB1"), QStringLiteral("CONTATO"), 5640, 780, 2700, P1),
        {QStringLiteral("B1"), T::Texto, {}, 5640, 1020, 2700, 315, P1},
        rotulo(QStringLiteral("lbB2"), QStringLiteral("TELEFONE"), 8460, 780, 1650, P1),
        {QStringLiteral("B2"), T::Texto, {}, 8460, 1020, 1650, 315, P1},
        rotulo(QStringLiteral("lbB3"), QStringLiteral("FAX"), 10230, 780, 1500, P1),
        {QStringLiteral("B3"), T::Texto, {}, 10230, 1020, 1500, 315, P1},
    };
}

// The customer's three addresses (his own, for billing, for delivery), each a row of street, district, city,
// state and postcode.
QList<DefControle> controlesEnderecos()
{
    using T = TipoControle;
    const QString P1 = Pagina1;
    QList<DefControle> c;
    const QStringList blocos{QStringLiteral("ENDEREÇO"), QStringLiteral("ENDEREÇO DE COBRANÇA"),
                             QStringLiteral("ENDEREÇO DE ENTREGA")};
    const QStringList partes{QString(), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
                             QStringLiteral("CEP")};
    for (int b = 0; b < 3; ++b) {
        for (int k = 0; k < 5; ++k) {
            const int n = 4 + 5 * b + k;
            const int y = 1440 + 660 * b;
            c.append(rotulo(QStringLiteral("lbB%1").arg(n), k == 0 ? blocos.at(b) : partes.at(k), EsquerdaEndereco[k], y,
                            LarguraEndereco[k], P1));
            c.append({QStringLiteral("B%1").arg(n), T::Texto, {}, EsquerdaEndereco[k], y + 240, LarguraEndereco[k], 315, P1});
        }
    }
    return c;
}

// The customer's tax numbers, how the order is paid, when it is delivered, and notes.
QList<DefControle> controlesDocumentosEPagamento()
{
    using T = TipoControle;
    const QString P1 = Pagina1;
    return {
        rotulo(QStringLiteral("lbB19"), QStringLiteral("CNPJ"), 120, 3420, 2400, P1),
        {QStringLiteral("B19"), T::Texto, {}, 120, 3660, 2400, 315, P1},
        rotulo(QStringLiteral("lbB20"), QStringLiteral("I.ESTADUAL"), 2640, 3420, 2400, P1),
        {QStringLiteral("B20"), T::Texto, {}, 2640, 3660, 2400, 315, P1},
        rotulo(QStringLiteral("lbB21"), QStringLiteral("FORMA DE PAGAMENTO"), 120, 4080, 3000, P1),
        {QStringLiteral("B21"), T::Combo, {}, 120, 4320, 3000, 315, P1},
        rotulo(QStringLiteral("lbB22"), QStringLiteral("PREVISÃO ENTREGA"), 3720, 4080, 1920, P1),
        {QStringLiteral("B22"), T::Texto, {}, 3720, 4320, 1920, 315, P1},
        rotulo(QStringLiteral("lbB23"), QStringLiteral("OBSERVAÇÕES"), 5760, 3420, 5895, P1),
        {QStringLiteral("B23"), T::TextoLongo, {}, 5760, 3660, 5895, 1695, P1},
    };
}

// The line being typed: reference, description, supplier code, stock, quantity, price, label and the lines' grid.
QList<DefControle> controlesLinha()
{
    using T = TipoControle;
    const int rotuloForte = Opcao::Negrito | Opcao::Borda;
    const QString P2 = Pagina2;
    return {
        rotulo(QStringLiteral("lbE2"), QStringLiteral("DESCRIÇÃO"), 3240, 120, 3795, P2),
        {QStringLiteral("E2"), T::Combo, {}, 3240, 360, 3795, 315, P2},
        rotulo(QStringLiteral("lbCD"), QStringLiteral("CÓD.FORNEC."), 1200, 120, 1080, P2),
        {QStringLiteral("CD"), T::Texto, {}, 1200, 360, 975, 315, P2},
        rotulo(QStringLiteral("lbET"), QStringLiteral("ETIQUETA"), 9720, 120, 855, P2),
        {QStringLiteral("ET"), T::Combo, {}, 9720, 360, 855, 315, P2},
        {QStringLiteral("Grid1"), T::Grade, {}, 120, 2520, 11655, 3900, P2},
        rotulo(QStringLiteral("lbGR"), QStringLiteral("REFERÊNCIA"), 120, 120, 1080, P2),
        {QStringLiteral("GR"), T::Texto, {}, 120, 360, 975, 315, P2},
        rotulo(QStringLiteral("lbES"), QStringLiteral("EST. ATUAL"), 2280, 120, 960, P2),
        {QStringLiteral("ES"), T::Rotulo, QStringLiteral("0"), 2280, 360, 855, 315, P2, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbE6"), QStringLiteral("QUANTIDADE"), 7140, 120, 960, P2),
        {QStringLiteral("E6"), T::Rotulo, {}, 7140, 360, 855, 315, P2, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbE7"), QStringLiteral("VLR. COMPRA"), 8100, 120, 1500, P2),
        {QStringLiteral("lbF1"), T::Rotulo, QStringLiteral("F1 - REGISTRA"), 10620, 360, 1260, 315, P2, Opcao::Negrito},
        {QStringLiteral("ITEM"), T::Rotulo, QStringLiteral("0"), 120, 6480, 1200, 300, P2, rotuloForte | Opcao::Direita},
        {QStringLiteral("Recusa"), T::Rotulo, {}, 1440, 6480, 10215, 300, P2},
    };
}

// The line's sizes: each position's name above the quantity typed for it, the price between the 30th and the 31st
// in the keyboard's order.
QList<DefControle> controlesTamanhos()
{
    using T = TipoControle;
    const int rotuloForte = Opcao::Negrito | Opcao::Borda;
    const QString P2 = Pagina2;
    QList<DefControle> c;
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("A%1").arg(n), T::Rotulo, {}, esquerdaTamanho(k), n <= 25 ? 840 : 1680, 450, 315, P2,
                  rotuloForte | Opcao::Centro});
    }
    auto tamanho = [&c](int n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, {}, esquerdaTamanho(k), n <= 25 ? 1170 : 2010, 450, 315,
                  Pagina2, Opcao::Direita});
    };
    for (int n = 1; n <= 30; ++n)
        tamanho(n);
    c.append({QStringLiteral("E7"), T::Mascara, {}, 8100, 360, 1500, 315, P2, Opcao::Direita, {}, QStringLiteral("#,##0.00")});
    for (int n = 31; n <= NumeroTamanhos; ++n)
        tamanho(n);
    return c;
}

// The order's totals.
QList<DefControle> controlesTotais()
{
    using T = TipoControle;
    const int rotuloForte = Opcao::Negrito | Opcao::Borda;
    const QString P3 = Pagina3;
    return {
        {QStringLiteral("lbTotais"), T::Rotulo, QStringLiteral("TOTAIS"), 120, 120, 3000, 300, P3, Opcao::Negrito},
        rotulo(QStringLiteral("lbnr"), QStringLiteral("TL.PEÇAS"), 120, 600, 1800, P3),
        {QStringLiteral("nr"), T::Rotulo, QStringLiteral("0"), 120, 840, 1800, 315, P3, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbTL"), QStringLiteral("TOTAL PROD."), 2040, 600, 1800, P3),
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 2040, 840, 1800, 315, P3, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbTT"), QStringLiteral("TOTAL"), 5880, 600, 1800, P3),
        {QStringLiteral("TT"), T::Mascara, QStringLiteral("0"), 5880, 840, 1800, 315, P3, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
    };
}

// Made last, so the keyboard reaches them after the rest: control number, date, the order's position, the discount
// and the payment list's button.
QList<DefControle> controlesPorUltimo()
{
    using T = TipoControle;
    const QString P1 = Pagina1, P3 = Pagina3;
    return {
        rotulo(QStringLiteral("lbEE1"), QStringLiteral("NR.CONTROLE"), 120, 120, 1200, P1),
        {QStringLiteral("EE1"), T::Texto, {}, 120, 360, 1200, 315, P1},
        rotulo(QStringLiteral("lbEE2"), QStringLiteral("DATA:"), 1440, 120, 1200, P1),
        {QStringLiteral("EE2"), T::Mascara, {}, 1440, 360, 1200, 315, P1, 0, QStringLiteral("##/##/####")},
        rotulo(QStringLiteral("lbB24"), QStringLiteral("POSIÇÃO DO PEDIDO"), 9000, 120, 2655, P1),
        {QStringLiteral("B24"), T::Combo, {}, 9000, 360, 2655, 315, P1},
        rotulo(QStringLiteral("lbDES"), QStringLiteral("DESC"), 3960, 600, 1800, P3),
        {QStringLiteral("DES"), T::Mascara, QStringLiteral("0,00"), 3960, 840, 1800, 315, P3, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("..."), 3180, 4320, 420, 315, P1},
    };
}
// clang-format on

// The order's controls, in the order they are made (and the keyboard visits them).
QList<DefControle> controles()
{
    return controlesAbas() + controlesCabecalho() + controlesEnderecos() + controlesDocumentosEPagamento() +
           controlesLinha() + controlesTamanhos() + controlesTotais() + controlesPorUltimo();
}

QString hoje()
{
    return Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

PEDIDO::PEDIDO(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PEDIDO"));
    setWindowTitle(QStringLiteral("COMPRA / PEDIDO"));
    constroiFormulario(this, controles());
    // An order is dated near today.
    aplicaData(controle<QLineEdit>(this, QStringLiteral("EE2")), RegraData::Recusa, SentidoData::Operacao);
    // Before the size: the menu bar takes its height over the form's.
    montaMenu();
    tamanhoTwips(this, 12090, 7380);

    // clang-format off
    achaControles(this, {
        {m_abas, "SSTab1"}, {m_EE1, "EE1"}, {m_EE2, "EE2"}, {m_EE3, "EE3"}, {m_EE4, "EE4"}, {m_EE5, "EE5"},
        {m_B21, "B21"}, {m_B23, "B23"}, {m_B24, "B24"}, {m_ITEM, "ITEM"}, {m_DES, "DES"}
    });
    // clang-format on
    for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
        m_B.append(controle<QWidget>(this, QStringLiteral("B%1").arg(n)));
    LinhaTamanhos::Opcoes opcoes;
    opcoes.maximoDigitosTamanho = MaximoDigitosTamanho;
    opcoes.fundoDoTamanho = QPalette::Base;
    opcoes.primeiroCampo = m_EE4;
    opcoes.mostra = [this](QWidget* campo) { mostraCampo(campo); };
    opcoes.textoEstoque = [](const QString& referencia) -> std::optional<QString> {
        const Achado<double> saldo = LeSaldoEstoqueTotal(referencia);
        if (saldo.falhou())
            return std::nullopt;
        return textoSaldo(saldo.valorOu(0));
    };
    opcoes.aceita = [this](const Movimento::Linha& l) { return registra(l); };
    opcoes.defineTotal = [this](std::optional<Money> total) { defineTotal(total); };
    opcoes.retira = [this](int linha) { retiraLinha(linha); };
    opcoes.antesDaLeitura = [this] { novoSeGravado(); };
    m_linha = new LinhaTamanhos(this, std::move(opcoes));

    LinhaTamanhos::rotuloClaro(m_ITEM);
    // The small captions above the fields, so that neighbouring captions keep apart.
    LinhaTamanhos::diminuiLegendas(this, {QStringLiteral("lbF1"), QStringLiteral("lbTotais")});
    QLabel* f1 = controle<QLabel>(this, QStringLiteral("lbF1"));
    QPalette vermelho = f1->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    f1->setPalette(vermelho);

    m_B24->addItems({QString::fromLatin1(PedidoCliente::Faturado), QString::fromLatin1(PedidoCliente::Aberto)});
    aplicaSoDigitos(m_EE1, 8);
    aplicaNumeroLoja(m_EE1, 8);
    aplicaMascaraValor(m_DES);
    instalaComboAutoCompleta(m_EE3);
    // Enter walks the whole order, from the header through the lines to the totals, each page coming
    // forward as its first field is reached. In the notes Shift+Enter (or Ctrl+Enter) starts a new line.
    setProperty(PropriedadeEnterCruzaPaginas, true);
    m_B23->setProperty("enterTab", false);
    connect(controle<QPushButton>(this, QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this] { editaFormasPagamento(); });

    m_saida = m_linha->ligaTeclado(this, [this](QWidget* campo) { saiCampo(campo); });
    // Installed last too: a discount refused keeps the clerk in its field.
    m_DES->installEventFilter(this);
    m_B23->installEventFilter(this);
    m_abas->tabBar()->installEventFilter(this);

    carregaListas();
    m_B24->setEditText(QString::fromLatin1(PedidoCliente::Aberto));
    novoNumero();
    mostraLinhas();
    m_EE2->setTexto(hoje());
    m_linha->carregaGrade();
    setFixedSize(size());
    marcaGuardado();
    // The next line's reference, where the next code is taken: never the header, whose customer and addresses a
    // code would replace.
    ProximaEntrada::define(this, m_linha->GR);
    // Lines, or a header, typed and not saved are given up only when the clerk says so.
    TrabalhoDigitado::define(this, [this] {
        if (m_linhasPorGravar || m_linha->linhaPorLancar())
            return TrabalhoDigitado::Linhas;
        return porGravar() ? TrabalhoDigitado::Dados : QString();
    });
}

void PEDIDO::montaMenu()
{
    // clang-format off
    tavra::montaMenu(this, {{"rft", "&Grava", [this] { grava(); }},  {"hjjk", "&Limpa", [this] { limpa(); }},  {"bgtr", "&Exclui", [this] { exclui(); }},
                            {"cdws", "E&ntrada", [this] { entrega(); }},  {"axcb", "&Imprime", [this] { imprime(); }},  {"ujik", "&Volta", [this] { close(); }}});
    // clang-format on

    auto tecla = [this](const char* nome, int k, auto acao) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(k));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, acao);
        addAction(a);
    };
    tecla("F1", Qt::Key_F1, [this] { registraLinha(); });
    tecla("F4", Qt::Key_F4, [this] {
        if (loteEtiquetas())
            loteEtiquetas()(this);
    });
    tecla("F5", Qt::Key_F5, [this] { editaFormasPagamento(); });
    tecla("F6", Qt::Key_F6, [this] { close(); });
}

void PEDIDO::defineLoteEtiquetas(LoteEtiquetas lote)
{
    loteEtiquetas() = std::move(lote);
}

void PEDIDO::carregaListas()
{
    CarregaListaOpcoes(PedidoCliente::listaFormasPagamento(), m_B21);
    m_B21->setEditText(QString());
    const auto descricoes = ConsultaProduto::descricoes();
    const auto clientesLidos = ConsultaPessoa::quantidadeCadastro();
    const auto representantes = ConsultaPessoa::nomesRepresentantes();
    if (!descricoes || !clientesLidos || !representantes)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_linha->E2->addItems(descricoes.value_or(QStringList()));
    m_linha->E2->setEditText(QString());
    // The customers may be tens of thousands: the drop-down reads only the first beginning with what is typed.
    m_EE3->setModel(new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return ConsultaPessoa::nomesClientesComecando(prefixo, maximo); },
        this));
    m_EE3->setEditText(QString());
    m_EE5->addItems(representantes.value_or(QStringList()));
    m_EE5->setEditText(QString());
}

void PEDIDO::novoNumero()
{
    // A number that cannot be read now is taken when the order is saved.
    const std::optional<QString> proximo = PedidoCliente::proximoNumero();
    m_EE1->setText(proximo ? *proximo : QString());
}

QString PEDIDO::numero() const
{
    return Movimento::formataNumero(m_EE1->text().trimmed());
}

void PEDIDO::showEvent(QShowEvent* e)
{
    const bool primeira = primeiraExibicao(this);
    QMainWindow::showEvent(e);
    if (primeira) {
        CentralizaForm(this);
        m_EE4->setFocus(Qt::OtherFocusReason);
    }
}

void PEDIDO::saiCampo(QWidget* campo)
{
    // A scanned code moving the focus away from the number asks nothing: the number stays as typed.
    if (campo == m_EE1) {
        if (!m_linha->lendo())
            saiNumero();
    } else if (campo == m_EE3)
        saiCliente();
    else if (campo == m_DES)
        saiDesconto();
    else
        m_linha->sai(campo);
}

bool PEDIDO::eventFilter(QObject* o, QEvent* e)
{
    // A page picked with the mouse while a field is being typed: the field is finished first, on its own
    // page, so that a refusal is said over the page it belongs to and keeps the clerk there.
    if (o == m_abas->tabBar() && e->type() == QEvent::MouseButtonPress) {
        m_campoRecusado = false;
        if (!m_saida->concluiCampoAtual() || m_campoRecusado)
            return true;
    }
    if ((o == m_B23 || o == m_linha->grade) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == m_B23 && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
                m_B23->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (!(k->modifiers() & ~Qt::KeypadModifier)) {
                EnterTab(static_cast<QWidget*>(o));
                return true;
            }
        }
    }
    // An amount refused keeps the clerk in its field.
    if ((o == m_linha->E7 || o == m_DES || o == m_linha->TT || m_linha->X.contains(qobject_cast<QLineEdit*>(o))) &&
        m_saida->recusaTeclaDeSaida(static_cast<QWidget*>(o), e))
        return true;
    return QMainWindow::eventFilter(o, e);
}

void PEDIDO::mostraCampo(QWidget* campo)
{
    for (int i = 0; i < m_abas->count(); ++i)
        if (m_abas->widget(i)->isAncestorOf(campo))
            m_abas->setCurrentIndex(i);
    campo->setFocus(Qt::OtherFocusReason);
}

void PEDIDO::saiNumero()
{
    // An order loaded drops what was typed and not saved: then an Enter in a hurry keeps it, and the question
    // says what is lost.
    if (!TrabalhoDigitado::pergunta(this, QStringLiteral("Deseja consultar um novo movimento?"))) {
        // The screen keeps what it shows, as a new order under a free number.
        if (const auto proximo = PedidoCliente::proximoNumero()) {
            m_EE1->setText(*proximo);
            m_pedido.esqueceCarregado();
        } else {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
        }
        return;
    }
    m_EE1->setText(Movimento::formataNumero(m_EE1->text().trimmed()));
    const auto p = PedidoCliente::carrega(m_EE1->text());
    if (!p) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // Nothing stored under the number: what the clerk typed stays on screen.
    if (p->linhas().isEmpty())
        return;
    m_gravadoNaTela = false;
    m_pedido = *p;
    mostraCabecalho();
    mostraLinhas();
    marcaGuardado();
}

QStringList PEDIDO::cabecalhoNaTela() const
{
    QStringList t{m_EE2->digitado(), m_EE3->currentText().trimmed(), m_EE4->text().trimmed(),
                  m_EE5->currentText().trimmed(), m_DES->texto().trimmed()};
    for (const QWidget* b : m_B)
        t << textoDe(b).trimmed();
    return t;
}

void PEDIDO::marcaGuardado()
{
    m_linhasPorGravar = false;
    m_cabecalhoGuardado = cabecalhoNaTela();
}

bool PEDIDO::porGravar() const
{
    return m_linhasPorGravar || m_linha->linhaPorLancar() || cabecalhoNaTela() != m_cabecalhoGuardado;
}

void PEDIDO::mostraCabecalho()
{
    m_EE3->setEditText(m_pedido.cliente);
    m_EE2->setTexto(dataTela(m_pedido.data));
    m_EE4->setText(m_pedido.numeroPedido);
    m_EE5->setEditText(m_pedido.representante);
    for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
        defineTexto(m_B[n - 1], m_pedido.campo(n));
}

void PEDIDO::leCabecalho()
{
    m_pedido.codigo = numero();
    m_pedido.cliente = m_EE3->currentText().trimmed();
    m_pedido.numeroPedido = m_EE4->text().trimmed();
    m_pedido.representante = m_EE5->currentText().trimmed();
    for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
        m_pedido.defineCampo(n, n == PedidoCliente::CampoObservacoes ? m_B23->toPlainText()
                                                                     : textoDe(m_B[n - 1]).trimmed());
}

void PEDIDO::saiCliente()
{
    const QString nome = m_EE3->currentText().trimmed();
    if (nome.isEmpty())
        return;
    const auto b = ConsultaPessoa::dadosParaPedido(nome);
    if (b.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!b)
        return;
    const ConsultaPessoa::DadosPedido& d = *b;
    // clang-format off
    const QList<QPair<int, QString>> copias{
        {1, d.contato}, {2, d.telefone}, {3, d.fax}, {4, d.endereco}, {5, d.bairro}, {6, d.cidade}, {7, d.uf},
        {8, d.cep}, {9, d.cobranca}, {11, d.cidadeCobranca}, {12, d.ufCobranca}, {13, d.cepCobranca},
        {19, d.cnpj}, {20, d.inscricao}};
    // clang-format on
    for (const auto& [n, texto] : copias)
        defineTexto(m_B[n - 1], texto);
}

void PEDIDO::saiDesconto()
{
    const QString t = m_DES->texto().trimmed();
    // An empty discount is no discount.
    if (!m_pedido.defineDesconto(t.isEmpty() ? Money() : Money::parse(t).value_or(m_pedido.desconto()))) {
        // The discount stays what it was and the clerk stays on it.
        m_campoRecusado = true;
        Mensagem::aviso(PedidoCliente::DescontoMaiorQuePedido);
        mostraTotais();
        m_linha->focaDepois(m_DES);
        return;
    }
    mostraTotais();
}

void PEDIDO::defineTotal(std::optional<Money> total)
{
    const bool apagado = m_pedido.totalApagado();
    const Money antes = m_pedido.total();
    m_pedido.defineTotal(total);
    if (m_pedido.totalApagado() != apagado || m_pedido.total() != antes)
        m_linhasPorGravar = true;
    mostraTotais();
}

void PEDIDO::retiraLinha(int linha)
{
    m_gravadoNaTela = false;
    m_linhasPorGravar = true;
    m_pedido.retira(linha);
    mostraLinhas();
}

void PEDIDO::mostraLinhas()
{
    m_linha->mostraLinhas(m_pedido.linhas());
    m_ITEM->setText(QString::number(m_pedido.linhas().size()));
    mostraTotais();
}

void PEDIDO::mostraTotais()
{
    m_linha->mostraTotais(m_pedido.pecas(), m_pedido.linhas().isEmpty(), m_pedido.totalProdutos(),
                          m_pedido.totalApagado(), m_pedido.total());
    m_DES->setTexto(m_pedido.desconto().toString());
}

void PEDIDO::registraLinha()
{
    m_linha->lanca();
}

bool PEDIDO::registra(const Movimento::Linha& l)
{
    // A line the clerk registers is work on the order on screen, saved or not.
    if (!m_linha->lendo())
        m_gravadoNaTela = false;
    PedidoCliente depois = m_pedido;
    depois.lanca(l);
    if (!LinhaTamanhos::cabeNosTotais(depois.pecas(), depois.totalProdutos(), depois.total()))
        return false;
    m_pedido.lanca(l);
    m_linhasPorGravar = true;
    mostraLinhas();
    return true;
}

void PEDIDO::novoSeGravado()
{
    if (!std::exchange(m_gravadoNaTela, false))
        return;
    // The customer and the rest of the header stay, as the clerk typed them; the lines, the discount and
    // the number are the next order's.
    m_pedido = PedidoCliente();
    novoNumero();
    mostraLinhas();
    marcaGuardado();
}

void PEDIDO::limpa()
{
    if (!TrabalhoDigitado::confirma(this, QStringLiteral("Deseja limpar a tela?")))
        return;
    m_gravadoNaTela = false;
    for (QWidget* b : std::as_const(m_B))
        defineTexto(b, QString());
    // What a fresh window proposes.
    m_B24->setEditText(QString::fromLatin1(PedidoCliente::Aberto));
    m_EE2->setTexto(hoje());
    m_EE3->setEditText(QString());
    m_EE4->clear();
    m_linha->limpa();
    m_pedido = PedidoCliente();
    novoNumero();
    mostraLinhas();
    m_EE5->setEditText(QString());
    marcaGuardado();
    mostraCampo(m_EE4);
}

void PEDIDO::grava()
{
    // What is being typed counts as typed: a field that refuses its text stops the save.
    if (!m_saida->concluiCampoAtual())
        return;
    // A line typed into the entry row but not yet registered is part of what the clerk means to save. A
    // reference still being typed has not loaded its product: the size boxes may hold the last line's.
    if (m_linha->linhaPorLancar() && !m_linha->lanca()) {
        mostraCampo(m_linha->GR);
        return;
    }
    // clang-format off
    const QList<QPair<QWidget*, QString>> obrigatorios{
        {m_EE3, QStringLiteral("Informe o cliente.")},
        {m_B24, QStringLiteral("Informe a posição do pedido.")},
        {m_EE4, QStringLiteral("Informe o número do pedido.")}};
    // clang-format on
    for (const auto& [campo, aviso] : obrigatorios) {
        if (textoDe(campo).trimmed().isEmpty()) {
            Mensagem::aviso(aviso);
            mostraCampo(campo);
            voltaAoRecusado(campo);
            return;
        }
    }
    const QString data = dataIso(m_EE2->digitado());
    if (data.isEmpty()) {
        Mensagem::aviso(Textos::DataInvalida);
        mostraCampo(m_EE2);
        voltaAoRecusado(m_EE2);
        return;
    }
    // Lines taken out after the discount may have left it above what the order is worth.
    if (!m_pedido.descontoCabe()) {
        Mensagem::aviso(PedidoCliente::DescontoMaiorQuePedido);
        mostraCampo(m_DES);
        voltaAoRecusado(m_DES);
        return;
    }
    leCabecalho();
    m_pedido.data = data;
    if (m_pedido.linhas().isEmpty() && m_pedido.carregado().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Registre ao menos um item (F1) antes de gravar o pedido."));
        return;
    }
    const QString digitado = m_pedido.codigo;
    QStringList nomes;
    for (const QLabel* a : std::as_const(m_linha->A))
        nomes << a->text();
    Movimento::Gravacao g;
    {
        Ampulheta ampulheta;
        g = m_pedido.grava(nomes);
    }
    // A line delivered in part or whole is never left below what was delivered of it.
    if (!g.recusa.isEmpty()) {
        Mensagem::aviso(g.recusa);
        return;
    }
    if (!feitoOuAvisa(g, Textos::Ato::Gravar))
        return;
    m_EE1->setText(g.codigo);
    mostraLinhas();
    marcaGuardado();
    m_gravadoNaTela = true;
    // The clerk goes on at the reference, where the next code is taken: never in the header, whose customer
    // and addresses a code would replace. The screen is ready for the next line before the box tells of the
    // save: what the clerk typed while the save waited for the store is typed there, as it would have been
    // once the box was closed.
    ProximaEntrada::gravou(this);
    Mensagem::aviso(QStringLiteral("Pedido gravado com sucesso."));
    avisaRenumerado(
        g, digitado, QStringLiteral("O pedido foi gravado com o número de controle %1."),
        QStringLiteral("O número %1 já pertence a outra movimentação; este pedido foi gravado com o número %2."));
}

void PEDIDO::exclui()
{
    if (!Mensagem::perguntaNao(QStringLiteral("Deseja realmente apagar este pedido?")))
        return;
    m_EE1->setText(numero());
    m_pedido.codigo = m_EE1->text();
    const Movimento::Gravacao g = m_pedido.apaga();
    // A delivered order goes only after its posting: never as if it had not been delivered.
    if (g.jaLancado) {
        Mensagem::aviso(Movimento::recusaExclusaoPedido(m_pedido.codigo, g));
        return;
    }
    feitoOuAvisa(g, Textos::Ato::Excluir);
}

void PEDIDO::entrega()
{
    const QString codigo = numero();
    // The stored order travels, not what is on screen.
    const auto guardado = Movimento::carrega(TipoMovimento::Saida, codigo);
    if (!guardado) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    auto* entrada = Janelas::existente<ENTRADA>(QStringLiteral("ENTRADA"));
    if (!entrada)
        entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
    if (!entrada) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // What is typed here and not saved, and what the movement screen holds, go only when the clerk says so.
    if (!TrabalhoDigitado::confirma(this, QStringLiteral("Deseja passar o pedido gravado para a movimentação?")) ||
        !entrada->recebePedido(*guardado))
        return;
    TrabalhoDigitado::fechaSemPerguntar(this);
}

void PEDIDO::imprime()
{
    const QString codigo = numero();
    // The stored order prints: one never saved has nothing to print.
    const auto linhas = FichaPedido::prepara(codigo);
    if (!linhas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (*linhas == 0) {
        Mensagem::aviso(QStringLiteral("Antes da impressão, grave a movimentação."));
        return;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(FichaPedido::Modelo);
    r.tabela = QString::fromLatin1(FichaPedido::Tabela);
    r.filtro.igual(QStringLiteral("CODIGO"), codigo);
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

void PEDIDO::editaFormasPagamento()
{
    EditaListaOpcoes(PedidoCliente::listaFormasPagamento(), m_B21,
                     QStringLiteral("Digite a nova forma e clique no botão OK "));
}

} // namespace tavra
