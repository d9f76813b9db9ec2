// The product screen's hand-overs with the real windows of the stock query, the lists and the
// supplier register, driven as a user does.
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "products/registro.h"
#include "stockquery/registro.h"
#include "suppliers/registro.h"
#include "telasteste.h"
#include "testkit/ambiente.h"

#include <QComboBox>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using teste::abre;
using teste::aciona;
using teste::c;
using teste::clica;

class TstEntregasProdutos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void verEstoque();
    void listasLeemGrupoEFornecedor_data();
    void listasLeemGrupoEFornecedor();
    void fornecedorGravadoNoCadastro();
};

// Registers the windows of the product, stock-query and supplier modules, so `abre` and
// `Janelas::existente` find each window by its name; `cleanup` empties that register again, so
// each test starts with none.
void TstEntregasProdutos::init()
{
    produtos::registraJanelas();
    consultaestoque::registraJanelas();
    fornecedores::registraJanelas();
}

void TstEntregasProdutos::cleanup()
{
    Janelas::limpaRegistro();
}

// Typing a group and pressing `Command3` opens `CONSULTA` on that same group. The product screen
// stays open and no message is shown.
void TstEntregasProdutos::verEstoque()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    QVERIFY(c(w, "Command3")->isEnabled());
    teste::digita(c(w, "GR"), "0042");
    clica(w, "Command3");
    QWidget* consulta = Janelas::existente("CONSULTA");
    QVERIFY(consulta && consulta->isVisible());
    QCOMPARE(textoDe(c(consulta, "GR")), QString("0042"));
    QVERIFY(w->isVisible());
    QCOMPARE(amb.textos(), QStringList());
}

// Rows for choice 2 of `Combo1` need the group (`E1`), and rows for choice 3 need the supplier
// (`E3`). An empty `aviso` means no message at all is expected.
void TstEntregasProdutos::listasLeemGrupoEFornecedor_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("grupo vazio") << 2 << ""
                                 << "000001"
                                 << "Primeiro selecione o grupo desejado.";
    QTest::newRow("grupo escolhido") << 2 << "TÊNIS"
                                     << ""
                                     << "";
    QTest::newRow("fornecedor vazio") << 3 << "TÊNIS"
                                      << ""
                                      << "Primeiro digite o fornecedor desejado.";
    QTest::newRow("fornecedor escolhido") << 3 << ""
                                          << "000001"
                                          << "";
}

void TstEntregasProdutos::listasLeemGrupoEFornecedor()
{
    QFETCH(int, lista);
    QFETCH(QString, grupo);
    QFETCH(QString, fornecedor);
    QFETCH(QString, aviso);
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    QVERIFY(c(w, "Command1")->isEnabled());
    defineTexto(c(w, "E1"), grupo);
    defineTexto(c(w, "E3"), fornecedor);
    aciona(w, "jk");
    // `QPointer` turns null if the lists window is deleted, so a window destroyed right after
    // opening fails the check instead of leaving a dangling pointer.
    QPointer<QWidget> listas = Janelas::existente("IMPEREFE");
    QVERIFY(listas && listas->isVisible());
    static_cast<QComboBox*>(c(listas, "Combo1"))->setCurrentIndex(lista);
    clica(listas, "SSCommand7");
    // With `aviso` empty, the messages must not contain an empty text. With `aviso` set, they must
    // contain exactly that warning.
    QCOMPARE(amb.textos().contains(aviso), !aviso.isEmpty());
}

// The supplier is saved through the register window's `c1` action, so the product screen's picker
// reads a row that is really stored in `CLI`.
void TstEntregasProdutos::fornecedorGravadoNoCadastro()
{
    teste::Ambiente amb;
    QWidget* forne = abre("FORNE");
    teste::digita(c(forne, "A2"), "ZETA CALÇADOS");
    aciona(forne, "c1");
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM CLI").toInt(), 1);

    QWidget* w = abre("PRODUTO");
    clica(w, "Command6");
    QPointer<QWidget> picker = Janelas::existente("FORNECOD");
    QVERIFY(picker && picker->isVisible());
    // `Grid2` holds the code in column 0 and the name in column 1. The single stored supplier
    // gives exactly one row.
    auto* grade = static_cast<QTableWidget*>(c(picker, "Grid2"));
    QCOMPARE(grade->rowCount(), 1);
    QCOMPARE(grade->item(0, 1)->text(), QString("ZETA CALÇADOS"));
    const QString codigo = grade->item(0, 0)->text();
    QCOMPARE(codigo, Banco::valor("SELECT a1 FROM CLI").toString());
    const QPoint nome = grade->visualItemRect(grade->item(0, 1)).center();
    // The name cell is clicked and then double-clicked, as a user picks. Even so, it is the code
    // from column 0 that must land in `E3`.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, nome);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, nome);
    // Lets the queued events of the double click run before `E3` is read.
    teste::processa();
    QCOMPARE(textoDe(c(w, "E3")), codigo);
}

QTEST_MAIN(TstEntregasProdutos)
#include "tst_entregasprodutos.moc"
