// The stock movement screen driven as a clerk does: typing into its fields by name, Enter, function
// keys and menu entries; then reading what was stored and which messages were shown.

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "dados.h"
#include "sales/itensvenda.h"
#include "stock/entrada.h"
#include "stock/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/filateclas.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tela.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using namespace tavra;
using dados::c;
using teste::celula;
using teste::tecla;
using teste::texto;

using Pecas = QMap<int, double>;

namespace {

ENTRADA* abre()
{
    auto* w = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
    teste::processa();
    return w;
}

// The kind, then Tab, as the clerk starts a movement: the next number is proposed.
void escolheTipo(QWidget* w, const QString& tipo)
{
    auto* ee5 = c<QComboBox>(w, QStringLiteral("EE5"));
    teste::foca(ee5);
    ee5->setEditText(tipo);
    teste::enter(ee5);
}

// Reference, Enter, pieces per size, cost, then F1 posts the line.
void lancaLinha(QWidget* w, const QString& ref, const QMap<int, QString>& tamanhos, const QString& custo)
{
    teste::digita(c(w, QStringLiteral("GR")), ref);
    teste::enter(c(w, QStringLiteral("GR")));
    for (auto it = tamanhos.cbegin(); it != tamanhos.cend(); ++it)
        teste::digita(c(w, QStringLiteral("X%1").arg(it.key())), it.value());
    if (!custo.isNull())
        teste::digita(c(w, QStringLiteral("E7")), custo);
    teste::foca(c(w, QStringLiteral("ET")));
    tecla(Qt::Key_F1);
}

// An entry from CONFECÇÕES ALFA with one line typed (3 shirts of the first size), not saved.
ENTRADA* entradaComUmaLinha()
{
    dados::fornecedor("000001", "CONFECÇÕES ALFA");
    dados::produto("0001", "CAMISA", "C1", "10,00", {1, 2});
    auto* w = abre();
    escolheTipo(w, "UMA ENTRADA");
    teste::digita(c(w, "EE3"), "CONF");
    lancaLinha(w, "0001", {{1, "3"}}, QString());
    return w;
}

QColor fundo(QWidget* w, const QString& nome)
{
    return c(w, nome)->palette().color(QPalette::Base);
}

// Whether the whole text of a total or a field shows in its box: nothing cut at either end.
bool mostraInteiro(QWidget* w, const QString& nome)
{
    QWidget* campo = c(w, nome);
    const QFontMetrics fm(campo->font());
    if (auto* l = qobject_cast<QLabel*>(campo))
        return fm.horizontalAdvance(l->text()) <= l->contentsRect().width() - 2 * l->margin();
    auto* le = qobject_cast<QLineEdit*>(campo);
    // The frame and the line edit's own margin on each side.
    return le && fm.horizontalAdvance(le->text()) <= le->width() - 2 * 2 - 2 * 2 - 2;
}

// Reloads the movement of that number, answering yes to the question.
void recarrega(QWidget* w, teste::Ambiente& amb, const QString& numero)
{
    auto* ee1 = c<QLineEdit>(w, QStringLiteral("EE1"));
    teste::foca(ee1);
    ee1->clear();
    teste::digita(ee1, numero);
    amb.respondeSim();
    teste::clica(c<QPushButton>(w, QStringLiteral("Command8")));
}

void grava(QWidget* w)
{
    c<QAction>(w, QStringLiteral("xzc"))->trigger();
    teste::processa();
}

// In the adjustment window: the supplier and the reference searched, then the pieces of one size of the line of
// that movement overtyped as the clerk does it.
void corrigeNoAcerto(QWidget* acertos, const QString& fornecedor, const QString& referencia, const QString& codigo,
                     int tamanho, const QString& pecas)
{
    teste::digita(c(acertos, QStringLiteral("EE3")), fornecedor);
    teste::digita(c(acertos, QStringLiteral("GR")), referencia);
    teste::clica(c<QPushButton>(acertos, QStringLiteral("Command1")));
    auto* g = c<QTableView>(acertos, QStringLiteral("DBGrid1"));
    QAbstractItemModel* m = g->model();
    auto coluna = [m](const QString& nome) {
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == nome)
                return i;
        return -1;
    };
    int linha = -1;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, coluna(QStringLiteral("CODIGO"))).data().toString() == codigo)
            linha = i;
    QVERIFY(linha >= 0);
    dados::corrigeCelula(g, m->index(linha, coluna(QStringLiteral("X%1").arg(tamanho))), pecas);
}

} // namespace

class TstEntrada : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        estoque::registraJanelas();
        // As at start-up: the stock beside a line subtracts what was sold.
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    }

    // Tab and Enter walk the screen in one order: the header, the line being typed with the cost and the
    // label flag after the first thirty sizes, the grid, the total, the number, the last twenty sizes and
    // "< Busca"; Shift+Tab walks it back.
    void ordemDosCampos_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }
    void ordemDosCampos()
    {
        QFETCH(int, tecla);
        teste::Ambiente amb;
        abre();
        QStringList esperado{QStringLiteral("EE5"), QStringLiteral("EE2"), QStringLiteral("EE3"), QStringLiteral("EE4"),
                             QStringLiteral("GR"),  QStringLiteral("CD"),  QStringLiteral("E2")};
        for (int n = 1; n <= 30; ++n)
            esperado << QStringLiteral("X%1").arg(n);
        esperado << QStringLiteral("E7") << QStringLiteral("ET") << QStringLiteral("Grid1") << QStringLiteral("TT")
                 << QStringLiteral("EE1");
        for (int n = 31; n <= NumeroTamanhos; ++n)
            esperado << QStringLiteral("X%1").arg(n);
        esperado << QStringLiteral("Command8");
        if (tecla == Qt::Key_Backtab) {
            std::reverse(esperado.begin() + 1, esperado.end());
        } else if (tecla == Qt::Key_Return) {
            // Enter on "< Busca" presses it: the walk ends before it.
            esperado.removeLast();
        }
        QStringList visto;
        for (int passo = 0; passo < esperado.size(); ++passo) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            if (qobject_cast<QComboBox*>(f->parentWidget()))
                f = f->parentWidget();
            visto << f->objectName();
            if (passo + 1 < esperado.size()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla),
                                tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                teste::processa();
            }
        }
        QCOMPARE(visto, esperado);
    }

    // A number typed in the control field stays when the clerk goes back through the kind: only a number
    // the screen proposed itself is proposed again.
    void numeroDigitadoFica()
    {
        teste::Ambiente amb;
        QWidget* w = abre();
        escolheTipo(w, QStringLiteral("UMA ENTRADA"));
        const QString proposto = texto(w, QStringLiteral("EE1"));
        QVERIFY(!proposto.isEmpty());
        auto* ee1 = c<QLineEdit>(w, QStringLiteral("EE1"));
        teste::foca(ee1);
        ee1->clear();
        teste::digita(ee1, QStringLiteral("7"));
        QTest::keyClick(ee1, Qt::Key_Tab);
        teste::processa();
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000007"));
        // Back to the kind and on again.
        teste::foca(c(w, QStringLiteral("EE5")));
        tecla(Qt::Key_Return);
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000007"));
        // Changing the kind keeps it too; a proposed number follows the kind.
        escolheTipo(w, QStringLiteral("UMA SAÍDA"));
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000007"));
        ee1->clear();
        escolheTipo(w, QStringLiteral("UMA SAÍDA"));
        const QString saida = texto(w, QStringLiteral("EE1"));
        QVERIFY(!saida.isEmpty());
        escolheTipo(w, QStringLiteral("UMA ENTRADA"));
        QCOMPARE(texto(w, QStringLiteral("EE1")), proposto);
    }

    void abertura()
    {
        teste::Ambiente amb;
        dados::grade({{1, "P"}, {7, "GG"}, {50, "XG"}});
        dados::fornecedor("000002", "ZETA MODAS");
        dados::fornecedor("000001", "ALFA CONFECÇÕES");
        dados::produto("0001", "CAMISA", "C1", "10,00", {1});
        auto* w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("ESTOQUE  ENTRADA/SAÍDA"));
        QCOMPARE(QApplication::focusWidget(), c(w, "EE5"));
        QCOMPARE(texto(w, "EE5"), QStringLiteral("UMA ENTRADA"));
        QCOMPARE(texto(w, "EE1"), QString());
        QCOMPARE(texto(w, "EE2"), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, "nr"), QStringLiteral("0"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("0"));
        QCOMPARE(texto(w, "TT"), QStringLiteral("0"));
        QCOMPARE(texto(w, "ES"), QStringLiteral("0"));
        QCOMPARE(fundo(w, "X1"), QColor(Qt::black));
        QCOMPARE(fundo(w, "X50"), QColor(Qt::black));
        auto* g = c<QTableWidget>(w, "Grid1");
        QCOMPARE(g->columnCount(), 55);
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(g->horizontalHeaderItem(7)->text(), QStringLiteral("GG"));
        QCOMPARE(g->horizontalHeaderItem(54)->text(), QStringLiteral("Etiq."));
        QCOMPARE(texto(w, "A7"), QStringLiteral("GG"));
        QCOMPARE(texto(w, "A50"), QStringLiteral("XG"));
        auto* ee3 = c<QComboBox>(w, "EE3");
        QCOMPARE(ee3->itemText(0), QStringLiteral("ALFA CONFECÇÕES"));
        QCOMPARE(ee3->itemText(1), QStringLiteral("ZETA MODAS"));
        QCOMPARE(c<QComboBox>(w, "E2")->itemText(0), QStringLiteral("CAMISA"));
        // Windows of parts not installed are entries that cannot be chosen.
        QVERIFY(!c<QAction>(w, "ytu")->isEnabled());
        QVERIFY(!c<QAction>(w, "dfgf")->isEnabled());
        QVERIFY(!c<QAction>(w, "vcb")->isEnabled());
        QVERIFY(!c<QAction>(w, "sdsds")->isEnabled());
        QVERIFY(c<QAction>(w, "erte")->isEnabled());
        tecla(Qt::Key_F6);
        QVERIFY(!Janelas::existente("PEDIDO"));
        QVERIFY(amb.pedidos().isEmpty());
    }

    void propostaDeNumero_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("maiorEntrada");
        QTest::addColumn<QString>("maiorSaida");
        QTest::addColumn<QString>("tipoFinal");
        QTest::addColumn<QString>("numero");
        QTest::newRow("entrada") << "UMA ENTRADA"
                                 << "00000041"
                                 << "00000007"
                                 << "UMA ENTRADA"
                                 << "00000042";
        QTest::newRow("saída") << "UMA SAÍDA"
                               << "00000041"
                               << "00000007"
                               << "UMA SAÍDA"
                               << "00000008";
        QTest::newRow("minúsculas valem entrada") << "uma saída"
                                                  << "00000041"
                                                  << "00000007"
                                                  << "UMA ENTRADA"
                                                  << "00000042";
        QTest::newRow("arquivo vazio") << "UMA SAÍDA"
                                       << "00000041"
                                       << ""
                                       << "UMA SAÍDA"
                                       << "00000001";
    }
    void propostaDeNumero()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, maiorEntrada);
        QFETCH(QString, maiorSaida);
        QFETCH(QString, tipoFinal);
        QFETCH(QString, numero);
        teste::Ambiente amb;
        if (!maiorEntrada.isEmpty())
            dados::linha("ENTRA", maiorEntrada, "A", "0001", {{1, 1}});
        if (!maiorSaida.isEmpty())
            dados::linha("SAI", maiorSaida, "A", "0001", {{1, 1}});
        auto* w = abre();
        escolheTipo(w, tipo);
        QCOMPARE(texto(w, "EE5"), tipoFinal);
        QCOMPARE(texto(w, "EE1"), numero);
        QCOMPARE(QApplication::focusWidget(), c(w, "EE2"));
        // A number typed short gets its leading zeros; letters do not go in.
        teste::digita(c(w, "EE1"), "12ab");
        teste::foca(c(w, "EE2"));
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000012"));
    }

    // Every size box takes whole pieces only, typed or pasted.
    void caixasDeTamanho_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<bool>("colado");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("fica");
        QTest::newRow("dígitos") << "X5" << false << "12"
                                 << "12";
        // What is no whole number of pieces goes in as typed or pasted, to be refused in sight when the box is
        // left (the field test of every window), never cut to its digits without a word.
        QTest::newRow("letras, vírgula, sinal e espaço ficam à vista") << "X5" << false << "1a,5 -2"
                                                                       << "1a,5 -2";
        QTest::newRow("caixa depois da trigésima também") << "X40" << false << "3x.1"
                                                          << "3x.1";
        QTest::newRow("colado com letras fica à vista") << "X5" << true << "12abc"
                                                        << "12abc";
        QTest::newRow("colado decimal fica à vista") << "X45" << true << "1,5"
                                                     << "1,5";
        QTest::newRow("colado inteiro entra") << "X45" << true << "25"
                                              << "25";
    }
    void caixasDeTamanho()
    {
        QFETCH(QString, caixa);
        QFETCH(bool, colado);
        QFETCH(QString, entrada);
        QFETCH(QString, fica);
        teste::Ambiente amb;
        auto* w = abre();
        auto* x = c<QLineEdit>(w, caixa);
        if (colado) {
            QApplication::clipboard()->setText(entrada);
            teste::foca(x);
            QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
        } else {
            teste::digita(x, entrada);
        }
        QCOMPARE(x->text(), fica);
    }

    void buscaDoProduto()
    {
        teste::Ambiente amb;
        dados::produto("0007", "CALÇA JEANS", "000123", "1.234,50", {3, 4});
        auto* w = abre();
        teste::digita(c(w, "GR"), "7");
        teste::enter(c(w, "GR"));
        QCOMPARE(texto(w, "GR"), QStringLiteral("0007"));
        QCOMPARE(texto(w, "E2"), QStringLiteral("CALÇA JEANS"));
        QCOMPARE(Money::parse(texto(w, "E7"))->toString(), QStringLiteral("1.234,50"));
        QCOMPARE(texto(w, "CD"), QStringLiteral("000123"));
        QCOMPARE(QApplication::focusWidget(), c(w, "CD"));
        const QColor janela = QApplication::palette().color(QPalette::Window);
        QCOMPARE(fundo(w, "X3"), janela);
        QCOMPARE(fundo(w, "X4"), janela);
        QCOMPARE(fundo(w, "X1"), QColor(Qt::black));
        // A box visited turns white; going back to the reference and on keeps what was typed.
        teste::digita(c(w, "X1"), "5");
        teste::foca(c(w, "X2"));
        QCOMPARE(fundo(w, "X1"), QColor(Qt::white));
        teste::foca(c(w, "GR"));
        teste::foca(c(w, "CD"));
        QCOMPARE(texto(w, "X1"), QStringLiteral("5"));
        QCOMPARE(amb.textos(), QStringList());
        c<QLineEdit>(w, "X1")->clear();

        // By the supplier's code, with the reference empty: the reference found, the focus back on it.
        c<QLineEdit>(w, "GR")->clear();
        teste::digita(c(w, "CD"), "000123");
        teste::enter(c(w, "CD"));
        QCOMPARE(texto(w, "GR"), QStringLiteral("0007"));
        QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
        // By the description, case ignored.
        c<QLineEdit>(w, "GR")->clear();
        teste::foca(c(w, "E2"));
        c<QComboBox>(w, "E2")->setEditText("calça jeans");
        teste::enter(c(w, "E2"));
        QCOMPARE(texto(w, "GR"), QStringLiteral("0007"));
        QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
    }

    // "EST. ATUAL" is the stock of the reference over all its sizes.
    void estoqueAtual_data()
    {
        QTest::addColumn<Pecas>("entradas");
        QTest::addColumn<Pecas>("vendas");
        QTest::addColumn<Pecas>("saidas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem movimento") << Pecas{} << Pecas{} << Pecas{} << "0";
        QTest::newRow("vários tamanhos") << Pecas{{1, 10}, {3, 5}, {50, 2}} << Pecas{{3, 2}} << Pecas{{2, 1}} << "14";
        QTest::newRow("só fora da primeira posição") << Pecas{{2, 4}, {9, 3}} << Pecas{} << Pecas{} << "7";
        QTest::newRow("negativo") << Pecas{{1, 1}} << Pecas{{1, 3}} << Pecas{{4, 2}} << "-4";
    }
    void estoqueAtual()
    {
        QFETCH(Pecas, entradas);
        QFETCH(Pecas, vendas);
        QFETCH(Pecas, saidas);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "10,00", {1, 2, 3});
        if (!entradas.isEmpty())
            dados::linha("ENTRA", "00000001", "ALFA", "0001", entradas);
        for (auto it = vendas.cbegin(); it != vendas.cend(); ++it)
            dados::venda("0001", it.key(), it.value());
        if (!saidas.isEmpty())
            dados::linhaPedido("00000001", "MARIA", "0001", saidas);
        auto* w = abre();
        teste::digita(c(w, "GR"), "0001");
        teste::enter(c(w, "GR"));
        QCOMPARE(texto(w, "ES"), esperado);
    }

    void linhasETotais()
    {
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "", {3, 5});
        auto* w = abre();
        // No pieces: nothing is posted.
        lancaLinha(w, "0001", {}, "10");
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 0);

        lancaLinha(w, "0001", {{3, "2"}, {5, "1"}}, "10");
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 1);
        QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
        QCOMPARE(celula(w, 0, 3), QStringLiteral("2"));
        QCOMPARE(celula(w, 0, 4), QString());
        QCOMPARE(celula(w, 0, 5), QStringLiteral("1"));
        QCOMPARE(celula(w, 0, 51), QStringLiteral("3"));
        QCOMPARE(celula(w, 0, 52), QStringLiteral("10,00"));
        QCOMPARE(celula(w, 0, 53), QStringLiteral("30,00"));
        QCOMPARE(celula(w, 0, 54), QStringLiteral("SIM"));
        QCOMPARE(texto(w, "nr"), QStringLiteral("3"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("30,00"));
        QCOMPARE(Money::parse(texto(w, "TT"))->toString(), QStringLiteral("30,00"));
        // The entry row is ready for the next product.
        QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
        QCOMPARE(texto(w, "GR"), QString());

        // The same reference again, without a cost, in a box of a size it does not come in.
        lancaLinha(w, "0001", {{40, "1200"}}, QString());
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 2);
        QCOMPARE(celula(w, 1, 52), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "nr"), QStringLiteral("1203"));
        lancaLinha(w, "0001", {{1, "100"}}, "20");
        QCOMPARE(texto(w, "TL"), QStringLiteral("2.030,00"));

        // Double-click takes the chosen line out of the movement and its totals.
        auto* g = c<QTableWidget>(w, "Grid1");
        g->setCurrentCell(0, 0);
        Q_EMIT g->cellDoubleClicked(0, 0);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(texto(w, "nr"), QStringLiteral("1300"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("2.000,00"));
        QCOMPARE(Money::parse(texto(w, "TT"))->toString(), QStringLiteral("2.000,00"));

        // F3 clears everything for a new movement, once the clerk agrees to lose the lines; Não keeps them.
        amb.limpaMensagens();
        tecla(Qt::Key_F3);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral(
                                   "Deseja limpar a tela?\nAs linhas digitadas e não gravadas serão perdidas.")});
        QCOMPARE(g->rowCount(), 2);
        amb.respondeSim();
        tecla(Qt::Key_F3);
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(texto(w, "nr"), QStringLiteral("0"));
        QCOMPARE(texto(w, "TT"), QStringLiteral("0"));
        QCOMPARE(texto(w, "EE1"), QString());
        QCOMPARE(QApplication::focusWidget(), c(w, "EE5"));
        QCOMPARE(fundo(w, "X3"), QColor(Qt::black));
    }

    // An entry recorded, reloaded, changed and deleted, and stock following it.
    void gravaRecarregaExclui()
    {
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        dados::produto("0001", "CAMISA", "C1", "10,00", {1, 2});
        dados::produto("0002", "SAIA", "C2", "5,00", {3});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000001"));
        teste::digita(c(w, "EE3"), "CONF");
        QCOMPARE(texto(w, "EE3"), QStringLiteral("CONFECÇÕES ALFA"));
        teste::digita(c(w, "EE4"), "NF10");
        lancaLinha(w, "0001", {{1, "3"}, {2, "2"}}, QString());
        tecla(Qt::Key_F2);
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Movimentação gravada com sucesso."));
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 1);
        QCOMPARE(Banco::valor(
                     "SELECT NOME || '|' || DATA || '|' || TIPO || '|' || REFERENCIA || '|' || X1 || '|' || X2 || '|' "
                     "|| X3 || '|' || QTDA || '|' || VALOR || '|' || TOTAL || '|' || ET FROM ENTRA")
                     .toString(),
                 QStringLiteral("CONFECÇÕES ALFA|2024-03-15|NF10|0001|3.0|2.0|0.0|5.0|100000|500000|SIM"));
        // A size without pieces stays blank in the grid; the stored row holds 0 there.
        QCOMPARE(celula(w, 0, 3), QString());
        QCOMPARE(SaldoEstoque("0001", 1), 3.0);

        tecla(Qt::Key_F3);
        teste::digita(c(w, "EE1"), "1");
        amb.respondeSim();
        teste::clica(c<QPushButton>(w, "Command8"));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Deseja consultar um novo movimento?"));
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000001"));
        QCOMPARE(texto(w, "EE3"), QStringLiteral("CONFECÇÕES ALFA"));
        QCOMPARE(texto(w, "EE2"), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, "EE4"), QStringLiteral("NF10"));
        QCOMPARE(celula(w, 0, 53), QStringLiteral("50,00"));
        QCOMPARE(texto(w, "nr"), QStringLiteral("5"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("50,00"));

        // Changed and saved again under its own number: two rows, not three.
        lancaLinha(w, "0002", {{3, "4"}}, QString());
        tecla(Qt::Key_F2);
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Movimentação gravada com sucesso."));
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000001"));
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 2);
        QCOMPARE(Money::fromDb(Banco::valor("SELECT DISTINCT TOTAL FROM ENTRA")).toString(), QStringLiteral("70,00"));

        // "No" changes nothing.
        amb.respondeNao();
        tecla(Qt::Key_F5);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 2);
        amb.limpaMensagens();
        amb.respondeSim();
        tecla(Qt::Key_F5);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja realmente apagar esta entrada?")});
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 0);
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 2);
        QCOMPARE(SaldoEstoque("0001", 1), 0.0);
    }

    // A line typed into the entry row and not yet posted goes into the save, as F1 would post it,
    // whether the save comes from F2 or from the menu, and wherever the focus stands in the row.
    void linhaNaoLancadaEntraNaGravacao_data()
    {
        QTest::addColumn<QString>("foco");
        QTest::addColumn<bool>("menu");
        QTest::newRow("F2 na etiqueta") << "ET" << false;
        QTest::newRow("menu na etiqueta") << "ET" << true;
        QTest::newRow("F2 num tamanho") << "X2" << false;
    }
    void linhaNaoLancadaEntraNaGravacao()
    {
        QFETCH(QString, foco);
        QFETCH(bool, menu);
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "10,00", {1, 2});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "ALFA");
        lancaLinha(w, "0001", {{1, "1"}}, QString());
        teste::digita(c(w, "GR"), "1");
        teste::enter(c(w, "GR"));
        teste::digita(c(w, "X1"), "2");
        teste::digita(c(w, "X2"), "3");
        teste::foca(c(w, foco));
        if (menu)
            c<QAction>(w, "xzc")->trigger();
        else
            tecla(Qt::Key_F2);
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 2);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 2);
        QCOMPARE(Banco::valor("SELECT SUM(QTDA) FROM ENTRA").toDouble(), 6.0);
        QCOMPARE(Money::fromDb(Banco::valor("SELECT DISTINCT TOTAL FROM ENTRA")).toString(), QStringLiteral("60,00"));
        QCOMPARE(texto(w, "GR"), QString());
    }
    // Pieces typed in the size boxes and not posted, then the clerk clicks the reference and types another one (or
    // the same again) and leaves it by Enter or Tab: the pieces are never dropped without a word. The same
    // reference keeps them; another asks whether to post them first: Sim posts the line, as a scanned label of
    // another product posts it, Não lets them go as the clerk chose.
    void referenciaDigitadaSobreLinhaNaoLancada_data()
    {
        QTest::addColumn<Qt::Key>("sai");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QStringList>("naTela"); // GR, X1, X2, E7
        const QStringList pergunta{QStringLiteral("As 5 peças digitadas para a referência 0001 ainda não foram "
                                                  "lançadas. Deseja lançá-las antes de passar para outra referência?")};
        for (const auto& [sai, nome] : {std::pair{Qt::Key_Return, "Enter"}, std::pair{Qt::Key_Tab, "Tab"}}) {
            QTest::addRow("%s, outra referência, lançada", nome)
                << sai << "0002" << true << pergunta << 1 << QStringList{"0002", "", "", "0,00"};
            QTest::addRow("%s, outra referência, deixada", nome)
                << sai << "0002" << false << pergunta << 0 << QStringList{"0002", "", "", "0,00"};
            QTest::addRow("%s, a mesma referência", nome)
                << sai << "0001" << false << QStringList() << 0 << QStringList{"0001", "2", "3", "10"};
        }
    }
    void referenciaDigitadaSobreLinhaNaoLancada()
    {
        QFETCH(Qt::Key, sai);
        QFETCH(QString, referencia);
        QFETCH(bool, sim);
        QFETCH(QStringList, perguntas);
        QFETCH(int, linhas);
        QFETCH(QStringList, naTela);
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "", {1, 2});
        dados::produto("0002", "SAIA", "C2", "", {1});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "ALFA");
        teste::digita(c(w, "GR"), "0001");
        teste::enter(c(w, "GR"));
        teste::digita(c(w, "X1"), "2");
        teste::digita(c(w, "X2"), "3");
        defineTexto(c(w, "E7"), QString());
        teste::digita(c(w, "E7"), "10");
        auto* gr = c<QLineEdit>(w, "GR");
        teste::foca(gr);
        gr->selectAll();
        teste::digita(gr, referencia);
        if (sim)
            amb.respondeSim();
        tecla(sai);
        QCOMPARE(amb.textos(), perguntas);
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), linhas);
        if (linhas) {
            QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
            QCOMPARE(celula(w, 0, 51), QStringLiteral("5"));
            QCOMPARE(celula(w, 0, 52), QStringLiteral("10,00"));
        }
        QCOMPARE((QStringList{texto(w, "GR"), texto(w, "X1"), texto(w, "X2"), texto(w, "E7")}), naTela);
        QCOMPARE(texto(w, "E2"),
                 referencia == QLatin1String("0002") ? QStringLiteral("SAIA") : QStringLiteral("CAMISA"));
    }
    void referenciaSendoDigitadaNaoEntra()
    {
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "10,00", {1, 2});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "ALFA");
        lancaLinha(w, "0001", {{1, "4"}}, QString());
        // The boxes keep the posted line's pieces until the next reference is loaded.
        teste::digita(c(w, "GR"), "1");
        tecla(Qt::Key_F2);
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 1);
        QCOMPARE(Banco::valor("SELECT SUM(QTDA) FROM ENTRA").toDouble(), 4.0);
    }

    // F1 pressed while the reference is still being typed posts the reference without the spaces around it,
    // and the label flag likewise: a line stored as "0001 " would never count in the stock of 0001.
    void espacosEmVoltaNaoEntramNaLinha()
    {
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "10,00", {1, 2});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "ALFA");
        teste::digita(c(w, "X1"), "2");
        c<QComboBox>(w, "ET")->setEditText(QStringLiteral(" NÃO "));
        teste::digita(c(w, "GR"), " 0001 ");
        tecla(Qt::Key_F1);
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 1);
        QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
        QCOMPARE(celula(w, 0, 54), QStringLiteral("NÃO"));
        ::grava(w);
        QCOMPARE(Banco::valor("SELECT REFERENCIA || '|' || ET FROM ENTRA").toString(), QStringLiteral("0001|NÃO"));
    }

    void gravaSemFornecedorNaoGrava()
    {
        teste::Ambiente amb;
        auto* w = abre();
        lancaLinha(w, "0001", {{1, "1"}}, "1");
        teste::digita(c(w, "EE1"), "7");
        c<QComboBox>(w, "EE5")->setEditText("QUALQUER");
        tecla(Qt::Key_F2);
        QVERIFY(amb.pedidos().isEmpty());
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA").toInt(), 0);
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000007"));
        QCOMPARE(texto(w, "EE5"), QStringLiteral("UMA ENTRADA"));
        QCOMPARE(QApplication::focusWidget(), c(w, "EE3"));
    }

    // A new movement saved with no line stores nothing and says so, whatever its kind: the number proposed stays
    // free and the clerk is at the reference, where lines start.
    void gravaSemLinhas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("entrada") << QString::fromUtf8(Movimento::TextoEntrada);
        QTest::newRow("saída") << QString::fromUtf8(Movimento::TextoSaida);
    }
    void gravaSemLinhas()
    {
        QFETCH(QString, tipo);
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        auto* w = abre();
        escolheTipo(w, tipo);
        const QString numero = texto(w, "EE1");
        teste::digita(c(w, "EE3"), "CONF");
        teste::foca(c(w, "EE4"));
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{Movimento::NadaAGravar});
        QCOMPARE(Banco::valor("SELECT (SELECT COUNT(*) FROM ENTRA) + (SELECT COUNT(*) FROM SAI)").toInt(), 0);
        QCOMPARE(texto(w, "EE1"), numero);
        QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
    }

    // An order saved on another screen under the number this screen proposed is not overwritten.
    void pedidoSobONumeroProposto()
    {
        teste::Ambiente amb;
        dados::linha("SAI", "00000004", "AVARIA", "0001", {{1, 1}});
        dados::produto("0002", "SAIA", "C2", "4,00", {2});
        auto* w = abre();
        escolheTipo(w, "UMA SAÍDA");
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000005"));
        teste::digita(c(w, "EE3"), "DEFEITO");
        lancaLinha(w, "0002", {{2, "3"}}, "4");
        dados::linhaPedido("00000005", "MARIA DA SILVA", "0001", {{2, 3}});
        tecla(Qt::Key_F2);
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000006"));
        QVERIFY(amb.textos().contains(QStringLiteral("Movimentação gravada com sucesso.")));
        QCOMPARE(amb.ultimoTexto(),
                 QStringLiteral(
                     "O número 00000005 já pertence a outra movimentação; esta foi gravada com o número 00000006."));
        QCOMPARE(Banco::valor("SELECT NOME FROM SAI WHERE CODIGO = '00000005'").toString(),
                 QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(Banco::valor("SELECT REFERENCIA FROM SAI WHERE CODIGO = '00000006'").toString(),
                 QStringLiteral("0002"));
        // Saved again, the movement stays under its new number.
        amb.limpaMensagens();
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000006"}), 1);
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000005"}), 1);
    }

    // A save refused by the database half-way says so and leaves the stored movement intact.
    void falhaAoGravar()
    {
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0001", {{1, 5}});
        dados::linha("ENTRA", "00000001", "ALFA", "0002", {{2, 6}});
        dados::recusaInsercao("ENTRA", "0009");
        dados::produto("0009", "BLUSA", "C9", "1,00", {1});
        auto* w = abre();
        teste::digita(c(w, "EE1"), "1");
        amb.respondeSim();
        teste::clica(c<QPushButton>(w, "Command8"));
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 2);
        lancaLinha(w, "0009", {{1, "1"}}, "1");
        c<QLineEdit>(w, "EE4")->setText("NF99");
        amb.limpaMensagens();
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação não realizada.")});
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 2);
        QCOMPARE(Banco::valor("SELECT SUM(QTDA) FROM ENTRA").toDouble(), 11.0);
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA WHERE TIPO = 'NF1'").toInt(), 2);
    }

    // Two screens hold the same movement: the one that saves first wins; the other saves nothing,
    // says why, and its lines do not replace the stored ones until it loads the movement again.
    void duasTelasNoMesmoMovimento()
    {
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000003", "ALFA", "0001", {{1, 5}});
        dados::produto("0002", "SAIA", "C2", "1,00", {2});
        dados::produto("0003", "BLUSA", "C3", "1,00", {3});
        auto* primeira = new ENTRADA;
        auto* segunda = new ENTRADA;
        primeira->show();
        segunda->show();
        teste::processa();
        recarrega(primeira, amb, "3");
        recarrega(segunda, amb, "3");
        QCOMPARE(c<QTableWidget>(segunda, "Grid1")->rowCount(), 1);

        lancaLinha(primeira, "0002", {{2, "1"}}, "1");
        amb.limpaMensagens();
        grava(primeira);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});

        lancaLinha(segunda, "0003", {{3, "7"}}, "1");
        amb.limpaMensagens();
        grava(segunda);
        QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
        QCOMPARE(Banco::valor("SELECT group_concat(REFERENCIA) FROM ENTRA WHERE CODIGO = '00000003'").toString(),
                 QStringLiteral("0001,0002"));
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA").toInt(), 2);

        // Loaded again, the second screen shows the stored lines and saves its change over them.
        recarrega(segunda, amb, "3");
        QCOMPARE(c<QTableWidget>(segunda, "Grid1")->rowCount(), 2);
        lancaLinha(segunda, "0003", {{3, "7"}}, "1");
        amb.limpaMensagens();
        grava(segunda);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000003"}), 3);
        delete primeira;
        delete segunda;
    }

    // Two screens hold the same movement; the first adds a line and saves it, or deletes the movement.
    // F5 on the second deletes nothing it did not show and says what happened.
    void duasTelasExcluem_data()
    {
        QTest::addColumn<bool>("primeiraExclui");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<int>("ficam");
        QTest::newRow("a primeira acrescentou uma linha") << false << Textos::AlteradoAntesDeExcluir << 2;
        QTest::newRow("a primeira excluiu") << true << Textos::ExcluidoEmOutraTela << 0;
    }
    void duasTelasExcluem()
    {
        QFETCH(bool, primeiraExclui);
        QFETCH(QString, recusa);
        QFETCH(int, ficam);
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0001", {{1, 5}});
        dados::produto("0002", "SAIA", "C2", "1,00", {2});
        auto* primeira = new ENTRADA;
        auto* segunda = new ENTRADA;
        primeira->show();
        segunda->show();
        teste::processa();
        recarrega(primeira, amb, "1");
        recarrega(segunda, amb, "1");
        amb.limpaMensagens();
        if (primeiraExclui) {
            amb.respondeSim();
            c<QAction>(primeira, QStringLiteral("gfh"))->trigger();
        } else {
            lancaLinha(primeira, "0002", {{2, "1"}}, "1");
            grava(primeira);
        }
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), ficam);

        amb.limpaMensagens();
        amb.respondeSim();
        c<QAction>(segunda, QStringLiteral("gfh"))->trigger();
        teste::processa();
        QCOMPARE(amb.textos(), QStringList({QStringLiteral("Deseja realmente apagar esta entrada?"), recusa}));
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), ficam);

        // Loaded again, it deletes what it now shows.
        if (!primeiraExclui) {
            recarrega(segunda, amb, "1");
            amb.limpaMensagens();
            amb.respondeSim();
            c<QAction>(segunda, QStringLiteral("gfh"))->trigger();
            teste::processa();
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja realmente apagar esta entrada?")});
            QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 0);
        }
        delete primeira;
        delete segunda;
    }

    // A correction made in the adjustment window is not undone by the movement screen that still
    // shows the old pieces.
    void acertoNaoEDesfeito()
    {
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0001", {{1, 5}});
        auto* w = abre();
        recarrega(w, amb, "1");
        QCOMPARE(celula(w, 0, 1), QStringLiteral("5"));
        QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE ENTRA SET X1 = 3, QTDA = 3")));
        amb.limpaMensagens();
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
        QCOMPARE(Banco::valor("SELECT X1 || '|' || QTDA FROM ENTRA").toString(), QStringLiteral("3.0|3.0"));
        QCOMPARE(SaldoEstoque("0001", 1), 3.0);
    }

    // Back from the adjustment window, the movement screen shows its movement as stored: a correction made
    // there to a line of it is in the grid and the totals, and saving it again keeps the correction. A
    // correction to another movement leaves the screen as it was.
    void acertoAparecendoNaVolta_data()
    {
        QTest::addColumn<QString>("corrigido");
        QTest::addColumn<QStringList>("tamanhos");
        QTest::addColumn<QString>("pecas");
        QTest::newRow("the movement on screen") << "00000001" << QStringList{"12", "9", "10", "5"} << "36";
        QTest::newRow("another movement") << "00000002" << QStringList{"10", "10", "10", "5"} << "35";
    }
    void acertoAparecendoNaVolta()
    {
        QFETCH(QString, corrigido);
        QFETCH(QStringList, tamanhos);
        QFETCH(QString, pecas);
        teste::Ambiente amb;
        dados::pessoa("0001", "ALFA", "FORNECEDOR");
        dados::linha("ENTRA", "00000001", "ALFA", "0001", {{1, 10}, {2, 10}, {3, 10}, {4, 5}});
        dados::linha("ENTRA", "00000002", "ALFA", "0001", {{1, 1}, {2, 1}});
        auto* w = abre();
        recarrega(w, amb, "1");
        QCOMPARE(texto(w, "nr"), QStringLiteral("35"));

        teste::foca(c(w, "EE4"));
        tecla(Qt::Key_F7);
        QWidget* acertos = Janelas::existente("deve");
        QVERIFY(acertos && acertos->isVisible());
        corrigeNoAcerto(acertos, "ALFA", "0001", corrigido, 1, "12");
        corrigeNoAcerto(acertos, "ALFA", "0001", corrigido, 2, "9");
        teste::clica(c<QPushButton>(acertos, "Command5"));
        teste::processa();
        QVERIFY(!Janelas::existente("deve"));

        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 1);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(celula(w, 0, n), tamanhos.at(n - 1));
        QCOMPARE(texto(w, "nr"), pecas);
        amb.limpaMensagens();
        teste::foca(c(w, "EE4"));
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        const QList<std::pair<const char*, QString>> guardados{
            {"X1", tamanhos.at(0)}, {"X2", tamanhos.at(1)}, {"QTDA", pecas}};
        for (const auto& [coluna, esperado] : guardados)
            QCOMPARE(Banco::valor(
                         QStringLiteral("SELECT %1 FROM ENTRA WHERE CODIGO = '00000001'").arg(QLatin1String(coluna)))
                         .toDouble(),
                     esperado.toDouble());
    }

    // A correction in the adjustment window moves the movement's total with its pieces, so the total shown
    // back here and saved again is that of the lines; a line typed here and not yet saved gives way to the
    // stored ones, and the clerk is told which.
    void acertoLevaOTotal()
    {
        teste::Ambiente amb;
        dados::pessoa("0001", "ALFA", "FORNECEDOR");
        dados::produto("0002", "SAIA", "C2", "5,00", {1});
        dados::linha("ENTRA", "00000001", "ALFA", "0001", {{1, 10}, {2, 10}, {3, 10}, {4, 5}}, "20,00",
                     {{QStringLiteral("TOTAL"), Money::parse(QStringLiteral("700,00"))->toDb()}});
        auto* w = abre();
        recarrega(w, amb, "1");
        QCOMPARE(Money::parse(texto(w, "TT")), Money::parse(QStringLiteral("700,00")));
        lancaLinha(w, "0002", {{1, "3"}}, "5,00");
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 2);

        amb.limpaMensagens();
        teste::foca(c(w, "EE4"));
        tecla(Qt::Key_F7);
        QWidget* acertos = Janelas::existente("deve");
        QVERIFY(acertos && acertos->isVisible());
        corrigeNoAcerto(acertos, "ALFA", "0001", "00000001", 4, "7");
        teste::clica(c<QPushButton>(acertos, "Command5"));
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Esta movimentação foi alterada nos acertos e foi carregada "
                                                          "de novo como está gravada. As linhas digitadas e ainda não "
                                                          "gravadas foram descartadas: 0002 (3 peças).")});
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 1);
        QCOMPARE(texto(w, "nr"), QStringLiteral("37"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("740,00"));
        QCOMPARE(Money::parse(texto(w, "TT")), Money::parse(QStringLiteral("740,00")));

        teste::foca(c(w, "EE4"));
        tecla(Qt::Key_F2);
        QCOMPARE(Money::fromDb(Banco::valor("SELECT DISTINCT TOTAL FROM ENTRA WHERE CODIGO = '00000001'")),
                 *Money::parse(QStringLiteral("740,00")));
    }

    // Passing through the kind of a movement reloaded does not make it a new one: saving it again
    // replaces it instead of storing its lines a second time under the next number.
    void recarregadoNaoGanhaNovoNumero()
    {
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000003", "ALFA", "0001", {{1, 5}});
        dados::linha("ENTRA", "00000003", "ALFA", "0002", {{2, 1}});
        dados::linha("SAI", "00000008", "AVARIA", "0001", {{1, 1}});
        auto* w = abre();
        recarrega(w, amb, "3");
        escolheTipo(w, "UMA ENTRADA");
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000003"));
        amb.limpaMensagens();
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000003"));
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000003"}), 2);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000004"}), 0);
        QCOMPARE(SaldoEstoque("0001", 1), 4.0);
        // Saved, then the kind passed through again: still the same movement.
        escolheTipo(w, "UMA ENTRADA");
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000003"));
        // Another kind is another file: the lines become a new exit under its next number.
        escolheTipo(w, "UMA SAÍDA");
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000009"));
        amb.limpaMensagens();
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000009"}), 2);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000003"}), 2);
        // F3 starts a new movement: the kind proposes the next number again. The kind shown is the one chosen, so
        // the arrows move on from it, not from the exit before.
        tecla(Qt::Key_F3);
        auto* ee5 = c<QComboBox>(w, QStringLiteral("EE5"));
        QCOMPARE(texto(w, "EE5"), QStringLiteral("UMA ENTRADA"));
        teste::foca(ee5);
        QTest::keyClick(ee5, Qt::Key_Down);
        QCOMPARE(texto(w, "EE5"), QStringLiteral("UMA SAÍDA"));
        QTest::keyClick(ee5, Qt::Key_Up);
        QCOMPARE(texto(w, "EE5"), QStringLiteral("UMA ENTRADA"));
        escolheTipo(w, "UMA ENTRADA");
        QCOMPARE(texto(w, "EE1"), QStringLiteral("00000004"));
    }

    // Amounts are stored as typed, with or without the thousands point.
    void valoresDigitados_data()
    {
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QString>("total");
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<qint64>("totalGravado");
        QTest::newRow("ponto de milhar") << "1.234,56"
                                         << "" << qint64(12345600) << qint64(24691200);
        QTest::newRow("sem ponto") << "1234,56"
                                   << "" << qint64(12345600) << qint64(24691200);
        QTest::newRow("ponto decimal") << "1234.56"
                                       << "" << qint64(12345600) << qint64(24691200);
        QTest::newRow("milhões") << "1.234.567,89"
                                 << "" << qint64(12345678900) << qint64(24691357800);
        QTest::newRow("total digitado com ponto") << "10,00"
                                                  << "1.234,56" << qint64(100000) << qint64(12345600);
        QTest::newRow("total digitado grande") << "10,00"
                                               << "12.345.678,99" << qint64(100000) << qint64(123456789900);
    }
    void valoresDigitados()
    {
        QFETCH(QString, custo);
        QFETCH(QString, total);
        QFETCH(qint64, valor);
        QFETCH(qint64, totalGravado);
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "", {1});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "ALFA");
        lancaLinha(w, "0001", {{1, "2"}}, custo);
        QCOMPARE(celula(w, 0, 52), Money::fromRaw(valor).toString());
        if (!total.isEmpty()) {
            teste::digita(c(w, "TT"), total);
            teste::foca(c(w, "EE4"));
            QVERIFY(mostraInteiro(w, "TT"));
        }
        tecla(Qt::Key_F2);
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Movimentação gravada com sucesso."));
        QCOMPARE(Banco::valor("SELECT VALOR FROM ENTRA").toLongLong(), valor);
        QCOMPARE(Banco::valor("SELECT TOTAL FROM ENTRA").toLongLong(), totalGravado);
    }

    // Text that is no amount, or an amount too large for the field, is refused with a message and the
    // previous text comes back; nothing is posted or stored with it.
    void valorRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        const QString alto = QStringLiteral("Valor muito alto para este campo: o maior aceito é 999.999.999,99.");
        QTest::newRow("custo enorme") << "E7"
                                      << "999999999999999" << alto;
        QTest::newRow("custo acima do limite") << "E7"
                                               << "1.000.000.000,00" << alto;
        QTest::newRow("custo malformado") << "E7"
                                          << "1.2.3,4" << Textos::ValorInvalido;
        QTest::newRow("total enorme") << "TT"
                                      << "999999999999999" << alto;
    }
    void valorRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "7,00", {1});
        auto* w = abre();
        teste::digita(c(w, "GR"), "1");
        teste::enter(c(w, "GR"));
        teste::digita(c(w, "X1"), "1");
        auto* f = c<CampoMascara>(w, campo);
        teste::digita(f, digitado);
        tecla(Qt::Key_Tab);
        QCOMPARE(amb.textos(), QStringList{mensagem});
        // What was refused stays in sight, and is never the field's amount.
        QCOMPARE(f->texto(), digitado);
        QCOMPARE(QApplication::focusWidget(), f);
        // Nothing was posted with the refused amount, nor with the one put back.
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 0);
        // Enter and F1 do the same.
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_F1}) {
            amb.limpaMensagens();
            teste::digita(f, digitado);
            tecla(k);
            QCOMPARE(amb.textos(), QStringList{mensagem});
            QCOMPARE(f->texto(), digitado);
            QCOMPARE(QApplication::focusWidget(), f);
            QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 0);
        }
    }

    // A cost far above the one the product is registered with (a label typed there, zeros too many) is asked about,
    // "Não" by default: nothing is posted, the cost stays in sight with the focus, by Tab or by F1 alike. A product
    // with no registered cost has only the field's own range.
    void custoMuitoAcimaDoCadastrado_data()
    {
        QTest::addColumn<QString>("cadastrado");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("textos");
        const QString pergunta = QStringLiteral(
            "Valor 777.703,00 acima de 700,00 (100 vezes o custo cadastrado, 7,00). Confirma este valor?");
        QTest::newRow("Não") << "7,00"
                             << "777703"
                             << "Não" << QStringList{pergunta};
        QTest::newRow("Sim") << "7,00"
                             << "777703"
                             << "Sim" << QStringList{pergunta};
        QTest::newRow("no limite") << "7,00"
                                   << "700"
                                   << "" << QStringList();
        QTest::newRow("sem custo cadastrado") << ""
                                              << "777703"
                                              << "" << QStringList();
    }
    void custoMuitoAcimaDoCadastrado()
    {
        QFETCH(QString, cadastrado);
        QFETCH(QString, digitado);
        QFETCH(QString, resposta);
        QFETCH(QStringList, textos);
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", cadastrado, {1});
        auto* w = abre();
        teste::digita(c(w, "GR"), "1");
        teste::enter(c(w, "GR"));
        teste::digita(c(w, "X1"), "1");
        auto* f = c<CampoMascara>(w, "E7");
        for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_F1}) {
            amb.limpaMensagens();
            if (resposta == QLatin1String("Sim"))
                amb.respondeSim();
            teste::digita(f, digitado);
            tecla(k);
            QCOMPARE(amb.textos(), textos);
            if (resposta != QLatin1String("Não"))
                return;
            QCOMPARE(f->texto(), digitado);
            QCOMPARE(QApplication::focusWidget(), f);
            QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 0);
        }
    }

    // The supplier typed in small letters at a person's pace, then F2 at once (0 to 25 ms after the last letter, by
    // the keys' own timestamps): the supplier is stored completed, as Tab would have left it.
    void gravaLogoAposOFornecedor_data()
    {
        QTest::addColumn<int>("depois");
        for (int depois : {0, 10, 25})
            QTest::addRow("%d ms", depois) << depois;
    }
    void gravaLogoAposOFornecedor()
    {
        QFETCH(int, depois);
        teste::Ambiente amb;
        dados::fornecedor("000001", "NETAWARE");
        dados::fornecedor("000002", "SATOHIQ");
        dados::produto("0001", "CAMISA", "C1", "10,00", {1});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        lancaLinha(w, "0001", {{1, "3"}}, QString());
        auto* ee3 = c<QComboBox>(w, "EE3");
        teste::foca(ee3);
        ee3->setEditText(QString());
        static quint32 relogio = 700000;
        teste::digitaCarimbado(QStringLiteral("neta"), relogio);
        relogio += quint32(depois);
        amb.limpaMensagens();
        if (!qt_sendShortcutOverrideEvent(QApplication::focusWidget(), relogio, Qt::Key_F2, Qt::NoModifier))
            QFAIL("F2 is no key of the window");
        relogio += 5000;
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(Banco::valor("SELECT DISTINCT NOME FROM ENTRA").toString(), QStringLiteral("NETAWARE"));
    }

    // No total shows a cut number, however large the movement.
    void totaisInteiros()
    {
        teste::Ambiente amb;
        dados::produto("0001", "CAMISA", "C1", "", {1, 2});
        auto* w = abre();
        // Pieces this many are asked about, size by size: the clerk confirms them.
        amb.respondeSim();
        amb.respondeSim();
        lancaLinha(w, "0001", {{1, "500000"}, {2, "500000"}}, "2,50");
        lancaLinha(w, "0001", {{1, "2"}}, "999.999.999,99");
        QCOMPARE(texto(w, "nr"), QStringLiteral("1000000"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("2.500.000,00"));
        // The second line would take the totals past what they can show: it was refused with a message.
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 1);
        QCOMPARE(amb.ultimoTexto(),
                 QStringLiteral("Valor muito alto para este campo: o maior aceito é 999.999.999,99."));
        lancaLinha(w, "0001", {{1, "2"}}, "12,50");
        QCOMPARE(texto(w, "nr"), QStringLiteral("1000002"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("2.500.025,00"));
        // The grid shows its lines whole too.
        auto* g = c<QTableWidget>(w, "Grid1");
        const QFontMetrics fm(g->font());
        for (int linha = 0; linha < g->rowCount(); ++linha)
            for (int coluna = 0; coluna < g->columnCount(); ++coluna)
                QVERIFY2(fm.horizontalAdvance(celula(w, linha, coluna)) + 8 <= g->columnWidth(coluna),
                         qPrintable(celula(w, linha, coluna)));
        for (const char* nome : {"nr", "TL", "TT"})
            QVERIFY2(mostraInteiro(w, QString::fromLatin1(nome)), nome);
        // The largest amount each money field takes shows whole.
        for (const char* nome : {"E7", "TT"}) {
            auto* f = c<CampoMascara>(w, QString::fromLatin1(nome));
            f->setTexto(QStringLiteral("999999999,99"));
            QVERIFY2(mostraInteiro(w, QString::fromLatin1(nome)), nome);
        }
        // Every size box holding its most pieces adds up to a quantity that shows whole.
        teste::digita(c(w, "GR"), "1");
        teste::enter(c(w, "GR"));
        for (int n = 1; n <= NumeroTamanhos; ++n)
            c<QLineEdit>(w, QStringLiteral("X%1").arg(n))->setText(QStringLiteral("999999"));
        teste::foca(c(w, "E7"));
        QCOMPARE(texto(w, "E6"), QStringLiteral("49999950"));
        QVERIFY(mostraInteiro(w, "E6"));
    }

    // Tab leaves the cost field like Enter does.
    void tabSaiDoCusto()
    {
        teste::Ambiente amb;
        auto* w = abre();
        teste::digita(c(w, "E7"), "12,50");
        tecla(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), c(w, "ET"));
        tecla(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), c(w, "E7"));
        teste::enter(c(w, "E7"));
        QCOMPARE(QApplication::focusWidget(), c(w, "ET"));
    }

    void relatorios_data()
    {
        QTest::addColumn<QString>("entradaMenu");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("listada");
        QTest::addColumn<QString>("fora");
        QTest::newRow("entradas") << "sdfsdfsdf"
                                  << "ENTRADA(S) RESUMIDO"
                                  << "0011"
                                  << "0022";
        // Customer orders are exits and are listed under their customer's name.
        QTest::newRow("saídas") << "ccvdfsdf"
                                << "SAÍDA(S) RESUMIDO"
                                << "0033"
                                << "0011";
    }
    void relatorios()
    {
        QFETCH(QString, entradaMenu);
        QFETCH(QString, titulo);
        QFETCH(QString, listada);
        QFETCH(QString, fora);
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA MODAS", "0011", {{1, 2}});
        dados::linha("ENTRA", "00000002", "BETA", "0022", {{1, 2}});
        dados::linhaPedido("00000001", "ALFA MODAS", "0033", {{2, 1}});
        auto* w = abre();
        c<QAction>(w, entradaMenu)->trigger();
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o fornecedor antes."));
        QCOMPARE(QApplication::focusWidget(), c(w, "EE3"));

        amb.limpaMensagens();
        c<QComboBox>(w, "EE3")->setEditText("ALFA MODAS");
        c<QAction>(w, entradaMenu)->trigger();
        QVERIFY(amb.pedidos().isEmpty());
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = teste::textoPdf(teste::ImpressaoDesviada::saidas().first());
        QVERIFY2(pdf.contains(titulo), qPrintable(pdf));
        QVERIFY(pdf.contains(QStringLiteral("ALFA MODAS")));
        QVERIFY(pdf.contains(listada));
        QVERIFY(!pdf.contains(fora));
    }

    void teclasAbremJanelas()
    {
        teste::Ambiente amb;
        auto* w = abre();
        c<QComboBox>(w, "EE3")->setEditText("ALFA");
        teste::foca(c(w, "EE4"));
        tecla(Qt::Key_F7);
        QWidget* acertos = Janelas::existente("deve");
        QVERIFY(acertos && acertos->isVisible());
        QVERIFY(acertos->isModal());
        acertos->close();
        teste::processa();
        QCOMPARE(texto(w, "EE3"), QStringLiteral("ALFA"));
        // F9 closes the screen, once the clerk agrees to lose the supplier typed.
        teste::foca(c(w, "EE4"));
        amb.limpaMensagens();
        amb.respondeSim();
        tecla(Qt::Key_F9);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral(
                                   "Deseja fechar esta tela?\nOs dados digitados nesta tela serão perdidos.")});
        QVERIFY(!Janelas::existente("ENTRADA"));
    }

    // F9 on a movement with lines typed and not saved asks, Não its default: Não keeps the clerk on the screen
    // with the lines, and so does Esc; only Sim gives them up. Once saved (or with nothing typed), F9 closes
    // without a word.
    void voltaComLinhasPorGravar_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("fica");
        QTest::newRow("continua para gravar") << false << "Não" << true << true;
        QTest::newRow("desiste das linhas") << false << "Sim" << true << false;
        QTest::newRow("Esc continua") << false << "Cancela" << true << true;
        QTest::newRow("já gravado") << true << "" << false << false;
    }
    void voltaComLinhasPorGravar()
    {
        QFETCH(bool, grava);
        QFETCH(QString, resposta);
        QFETCH(bool, pergunta);
        QFETCH(bool, fica);
        teste::Ambiente amb;
        auto* w = entradaComUmaLinha();
        QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
        if (grava)
            tecla(Qt::Key_F2);
        amb.limpaMensagens();
        if (resposta == QLatin1String("Sim"))
            amb.respondeSim();
        else if (resposta == QLatin1String("Cancela"))
            amb.respondeCancela();
        else if (resposta == QLatin1String("Não"))
            amb.respondeNao();
        tecla(Qt::Key_F9);
        const QString texto =
            QStringLiteral("Deseja fechar esta tela?\nAs linhas digitadas e não gravadas serão perdidas.");
        QCOMPARE(amb.textos(), pergunta ? QStringList{texto} : QStringList());
        QCOMPARE(bool(Janelas::existente("ENTRADA")), fica);
        if (fica)
            QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
    }

    // "< Busca" over lines typed and not saved: the question says they would be lost and defaults to Não, which
    // keeps them; with nothing typed it loads as asked.
    void buscaSobreLinhasPorGravar()
    {
        teste::Ambiente amb;
        auto* w = entradaComUmaLinha();
        amb.limpaMensagens();
        teste::digita(c(w, "EE1"), "1");
        teste::clica(c<QPushButton>(w, "Command8"));
        QCOMPARE(amb.textos(), QStringList{"Deseja consultar um novo movimento?\nAs linhas digitadas e não gravadas "
                                           "serão perdidas."});
        QCOMPARE(amb.pedidos().constLast().tipo, Mensagem::Tipo::NaoSim);
        QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
    }

    // Over a header typed and not saved (no line yet) the question defaults to Não too and says the data typed is
    // lost; over a screen as it was opened, it is the plain question.
    void buscaSobreCabecalhoDigitado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("perda");
        QTest::newRow("fornecedor") << "EE3"
                                    << "\nOs dados digitados nesta tela serão perdidos.";
        QTest::newRow("documento") << "EE4"
                                   << "\nOs dados digitados nesta tela serão perdidos.";
        QTest::newRow("nada digitado") << ""
                                       << "";
    }
    void buscaSobreCabecalhoDigitado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, perda);
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        if (!campo.isEmpty())
            teste::digita(c(w, campo), "CONF");
        const QString digitado = campo.isEmpty() ? QString() : texto(w, campo);
        amb.limpaMensagens();
        teste::digita(c(w, "EE1"), "1");
        teste::clica(c<QPushButton>(w, "Command8"));
        QCOMPARE(amb.textos(), QStringList{"Deseja consultar um novo movimento?" + perda});
        QCOMPARE(amb.pedidos().constLast().tipo, perda.isEmpty() ? Mensagem::Tipo::SimNao : Mensagem::Tipo::NaoSim);
        if (!campo.isEmpty())
            QCOMPARE(texto(w, campo), digitado);
    }

    // Labels are scanned here too. Whatever the screen was left at, each scanned label is one piece of its
    // size of its reference on the entry row (another reference first posts the line typed before it); the
    // unknown code is named on the line; no size box, cost or header field ever holds a code; nothing is
    // stored until the clerk saves, and a movement saved just before the burst stays as it was saved.
    void leituraDeCodigos_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("ao abrir") << "abertura";
        for (const char* campo : {"EE5", "EE1", "EE2", "EE3", "EE4", "GR", "CD", "E2", "X1", "X30", "X31", "X50", "E7",
                                  "ET", "Grid1", "TT", "Command8"})
            QTest::newRow(campo) << campo;
        QTest::newRow("linha digitada, na quantidade") << "linha";
        QTest::newRow("após uma referência recusada") << "recusa";
        QTest::newRow("após gravar") << "gravada";
        QTest::newRow("primeira tecla atrasada") << "atrasada";
        // Every amount field the screen's leave check watches, left showing an amount it refused.
        teste::Ambiente amb;
        for (QWidget* c : abre()->findChildren<QWidget*>())
            if (c->property(PropriedadeObservado).toBool() && c->property(PropriedadeValorMaximo).isValid())
                QTest::newRow(qPrintable(QStringLiteral("valor recusado à vista em ") + c->objectName()))
                    << QStringLiteral("recusado ") + c->objectName();
    }
    void leituraDeCodigos()
    {
        QFETCH(QString, estado);
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        dados::produto("0001", "CAMISA", "C1", "10,00", {3, 5});
        dados::produto("0002", "SAIA", "C2", "5,00", {1});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "CONF");
        teste::digita(c(w, "EE4"), "NF10");
        const QString rajada = QStringLiteral("000103\n000103\n999901\n000201\n");
        // The lines on screen, as reference and pieces, before the burst.
        QStringList linhas;
        int gravadas = 0;
        if (estado == QLatin1String("linha")) {
            teste::digita(c(w, "GR"), "0002");
            teste::enter(c(w, "GR"));
            teste::digita(c(w, "X1"), "2");
            linhas << QStringLiteral("0002|2");
        } else if (estado == QLatin1String("recusa")) {
            teste::digita(c(w, "GR"), "9999");
            teste::enter(c(w, "GR"));
            QCOMPARE(texto(w, "Recusa"), QStringLiteral("Referência não cadastrada: 9999."));
            QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
        } else if (estado == QLatin1String("gravada")) {
            lancaLinha(w, "0002", {{1, "2"}}, QString());
            gravadas = 1;
            // The clerk closes "Movimentação gravada com sucesso." and scans at once.
            amb.enfileiraAoResponder(rajada);
            tecla(Qt::Key_F2);
        } else if (estado.startsWith(QLatin1String("recusado"))) {
            // "-5" typed and left: refused with a box, which the clerk closes; the amount stays in sight.
            auto* campo = c<CampoMascara>(w, estado.section(QLatin1Char(' '), 1));
            teste::saiComValor(campo, "-5");
            QCOMPARE(amb.textos(), QStringList{Textos::ValorInvalido});
            QCOMPARE(campo->texto(), QStringLiteral("-5"));
            QCOMPARE(QApplication::focusWidget(), campo);
        } else if (estado == QLatin1String("atrasada")) {
            teste::foca(c(w, "GR"));
        } else if (estado != QLatin1String("abertura")) {
            teste::foca(c(w, estado));
        }
        const QString gravado = QStringLiteral("00000001|CONFECÇÕES ALFA|NF10|0002|2.0|2.0");
        auto movimentos = [] {
            return teste::linhasDe(QStringLiteral("SELECT CODIGO || '|' || NOME || '|' || TIPO || '|' || REFERENCIA "
                                                  "|| '|' || X1 || '|' || QTDA FROM ENTRA ORDER BY rowid"));
        };
        QCOMPARE(movimentos(), gravadas ? QStringList{gravado} : QStringList());
        amb.limpaMensagens();
        if (estado == QLatin1String("atrasada")) {
            teste::enfileiraTeclas(rajada.left(1));
            teste::FilaTeclas::enfileiraAtrasado(rajada.mid(1), 30);
        } else if (estado != QLatin1String("gravada")) {
            teste::enfileiraTeclas(rajada);
        }
        teste::esperaTeclas();

        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "EE3"), QStringLiteral("CONFECÇÕES ALFA"));
        QCOMPARE(texto(w, "EE4"), QStringLiteral("NF10"));
        // Codes scanned over a saved movement begin the next one.
        QCOMPARE(texto(w, "EE1"), gravadas ? QStringLiteral("00000002") : QStringLiteral("00000001"));
        QCOMPARE(texto(w, "EE2"), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, "GR"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "E7"), QStringLiteral("5,00"));
        for (int n = 1; n <= NumeroTamanhos; ++n)
            QCOMPARE(texto(w, QStringLiteral("X%1").arg(n)), n == 1 ? QStringLiteral("1") : QString());
        QCOMPARE(QApplication::focusWidget(), c(w, "X1"));
        linhas << QStringLiteral("0001|2");
        QStringList naTela;
        for (int l = 0; l < c<QTableWidget>(w, "Grid1")->rowCount(); ++l)
            naTela << celula(w, l, 0) + QLatin1Char('|') + celula(w, l, NumeroTamanhos + 1);
        QCOMPARE(naTela, linhas);
        // The codes refused since the clerk's last own step stay named, the newest first.
        QString recusas = QStringLiteral("Referência não cadastrada: 999901.");
        if (estado == QLatin1String("recusa"))
            recusas += QStringLiteral(" | Referência não cadastrada: 9999.");
        QCOMPARE(texto(w, "Recusa"), recusas);
        QCOMPARE(movimentos(), gravadas ? QStringList{gravado} : QStringList());

        // The clerk saves: what the codes meant, and nothing else.
        tecla(Qt::Key_F2);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QStringList esperado = gravadas ? QStringList{gravado} : QStringList();
        const QString numero = gravadas ? QStringLiteral("00000002|") : QStringLiteral("00000001|");
        esperado << numero + QStringLiteral("CONFECÇÕES ALFA|NF10|0001|0.0|2.0")
                 << numero + QStringLiteral("CONFECÇÕES ALFA|NF10|0002|1.0|1.0");
        if (estado == QLatin1String("linha"))
            esperado.prepend(gravado);
        QCOMPARE(movimentos(), esperado);
        QCOMPARE(SaldoEstoque("0001", 3), 2.0);
    }

    // Another terminal holds the store while the clerk saves, and a burst comes during the wait. Past the wait
    // nothing is stored and the screen keeps its lines; a shorter hold stores the movement. Either way every
    // code scanned meanwhile is taken once, after the box, and the next save stores what they meant.
    void lojaOcupadaAoGravar_data()
    {
        QTest::addColumn<int>("seguraMs");
        QTest::addColumn<int>("esperaMs");
        QTest::addColumn<bool>("grava");
        QTest::newRow("além da espera") << -1 << 300 << false;
        QTest::newRow("solta durante a espera") << 150 << 3000 << true;
    }
    void lojaOcupadaAoGravar()
    {
        QFETCH(int, seguraMs);
        QFETCH(int, esperaMs);
        QFETCH(bool, grava);
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        dados::produto("0001", "CAMISA", "C1", "10,00", {3, 5});
        dados::produto("0002", "SAIA", "C2", "5,00", {1});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "CONF");
        teste::digita(c(w, "EE4"), "NF10");
        lancaLinha(w, "0002", {{1, "2"}}, QString());
        amb.limpaMensagens();
        auto movimentos = [] {
            return teste::linhasDe(QStringLiteral("SELECT CODIGO || '|' || REFERENCIA || '|' || QTDA FROM ENTRA "
                                                  "ORDER BY rowid"));
        };
        {
            teste::LojaOcupada outra(seguraMs, esperaMs);
            QVERIFY(outra.ok());
            teste::enfileiraTeclas(QStringLiteral("000103\n000103\n999901\n000201\n"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            teste::esperaTeclas();
        }
        QCOMPARE(amb.textos().size(), 1);
        if (grava)
            QCOMPARE(amb.textos().first(), QStringLiteral("Movimentação gravada com sucesso."));
        else
            QVERIFY(amb.textos().first().startsWith(QStringLiteral("Operação não realizada.")));
        const QStringList gravado = grava ? QStringList{QStringLiteral("00000001|0002|2.0")} : QStringList();
        QCOMPARE(movimentos(), gravado);
        QCOMPARE(texto(w, "EE1"), grava ? QStringLiteral("00000002") : QStringLiteral("00000001"));
        QCOMPARE(texto(w, "EE3"), QStringLiteral("CONFECÇÕES ALFA"));
        QStringList naTela;
        for (int l = 0; l < c<QTableWidget>(w, "Grid1")->rowCount(); ++l)
            naTela << celula(w, l, 0) + QLatin1Char('|') + celula(w, l, NumeroTamanhos + 1);
        const QStringList esperadoNaTela = grava ? QStringList{QStringLiteral("0001|2")}
                                                 : QStringList{QStringLiteral("0002|2"), QStringLiteral("0001|2")};
        QCOMPARE(naTela, esperadoNaTela);
        QCOMPARE(texto(w, "GR"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X1"), QStringLiteral("1"));
        QCOMPARE(texto(w, "Recusa"), QStringLiteral("Referência não cadastrada: 999901."));
        // The box gone, the clerk is back in the window where the last code left the focus.
        QCOMPARE(w->focusWidget(), c(w, "X1"));

        amb.limpaMensagens();
        ::grava(w);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        const QString numero = grava ? QStringLiteral("00000002|") : QStringLiteral("00000001|");
        QStringList esperado = gravado;
        if (!grava)
            esperado << numero + QStringLiteral("0002|2.0");
        esperado << numero + QStringLiteral("0001|2.0") << numero + QStringLiteral("0002|1.0");
        QCOMPARE(movimentos(), esperado);
    }

    // A line typed with a cost its field refused is never posted by a label scanned for another reference:
    // nothing is posted and the line stays as typed for the clerk to correct. A label of the register is told to
    // wait for the cost; a label of no product is named as such, never as a wrong cost.
    void leituraSobreCustoRecusado_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("naLinha");
        QTest::newRow("produto da loja") << "000103" << QStringLiteral("000103: ") + Textos::ValorInvalido;
        QTest::newRow("etiqueta que a loja não tem") << "000503"
                                                     << "Referência não cadastrada: 000503.";
    }
    void leituraSobreCustoRecusado()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, naLinha);
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        dados::produto("0001", "CAMISA", "C1", "10,00", {3, 5});
        dados::produto("0002", "SAIA", "C2", "5,00", {1});
        auto* w = abre();
        escolheTipo(w, "UMA ENTRADA");
        teste::digita(c(w, "EE3"), "CONF");
        teste::digita(c(w, "GR"), "0002");
        teste::enter(c(w, "GR"));
        teste::digita(c(w, "X1"), "2");
        teste::saiComValor(c(w, "E7"), "-5");
        QCOMPARE(amb.textos(), QStringList{Textos::ValorInvalido});
        amb.limpaMensagens();
        teste::enfileiraTeclas(codigo + QLatin1Char('\n'));
        teste::esperaTeclas();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(c<QTableWidget>(w, "Grid1")->rowCount(), 0);
        QCOMPARE(texto(w, "Recusa"), naLinha);
        QCOMPARE(texto(w, "GR"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X1"), QStringLiteral("2"));
        QCOMPARE(c<CampoMascara>(w, "E7")->texto(), QStringLiteral("-5"));
    }

    // Typed by hand, a person's pace, every field of the screen takes its keys as ever.
    void digitadoAMao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("fornecedor") << "EE3"
                                    << "CONF"
                                    << "CONFECÇÕES ALFA";
        QTest::newRow("documento") << "EE4"
                                   << "NF10"
                                   << "NF10";
        QTest::newRow("número") << "EE1"
                                << "12"
                                << "12";
        QTest::newRow("referência") << "GR"
                                    << "1"
                                    << "1";
        QTest::newRow("código do fornecedor") << "CD"
                                              << "C1"
                                              << "C1";
        QTest::newRow("tamanho") << "X3"
                                 << "12"
                                 << "12";
        QTest::newRow("tamanho 31") << "X31"
                                    << "3"
                                    << "3";
        QTest::newRow("custo") << "E7"
                               << "12"
                               << "12";
    }
    void digitadoAMao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        dados::fornecedor("000001", "CONFECÇÕES ALFA");
        dados::produto("0001", "CAMISA", "C1", "10,00", {3, 5});
        auto* w = abre();
        for (const int intervalo : {80, 150}) {
            QWidget* alvo = c(w, campo);
            teste::foca(alvo);
            if (auto* l = qobject_cast<QLineEdit*>(alvo))
                l->clear();
            else if (auto* lista = qobject_cast<QComboBox*>(alvo))
                lista->setEditText(QString());
            teste::digitaAMao(teclas, intervalo);
            teste::esperaTeclas();
            QCOMPARE(texto(w, campo).left(esperado.size()), esperado);
        }
        // And the line goes in as ever: reference, Enter, pieces, F1.
        teste::foca(c(w, "GR"));
        c<QLineEdit>(w, "GR")->clear();
        teste::digitaAMao(QStringLiteral("1\n"), 100);
        teste::esperaTeclas();
        QCOMPARE(texto(w, "GR"), QStringLiteral("0001"));
        teste::foca(c(w, "X3"));
        teste::digitaAMao(QStringLiteral("4"), 100);
        teste::esperaTeclas();
        tecla(Qt::Key_F1);
        QCOMPARE(celula(w, 0, 0), QStringLiteral("0001"));
        QCOMPARE(celula(w, 0, 3), QStringLiteral("4"));
    }
};

QTEST_MAIN(TstEntrada)
#include "tst_entrada.moc"
