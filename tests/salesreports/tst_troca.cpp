#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "sales/itensvenda.h"
#include "salesreports/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "vendasteste.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <optional>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QString Confirma = QStringLiteral("Confirma operação?");
const QString Realizada = QStringLiteral("Operação realizada.");
const QString SoDevolucao = QStringLiteral("Sua operação indica que é somente uma devolução sem troca.");
const QString FechaSemGravar =
    QStringLiteral("Deseja fechar esta tela?\nOs dados digitados nesta tela serão perdidos.");
const QString SemEscolha =
    QStringLiteral("Selecione primeiro o item a ser trocado ou devolvido, com um duplo clique no mesmo.");

// Shirt 0101 in P (2) and M (3) and jeans 0202 in M (3) and G (4), ten pieces of each in stock before
// sale 7 took one shirt P, two jeans G and, twice on two rows, one shirt M. Socks 0606 have no price.
void loja()
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {2, 3})
        .referencia(QStringLiteral("0202"), QStringLiteral("CALÇA JEANS"), {3, 4},
                    {{QStringLiteral("E11"), reais(8990).toDb()}})
        .referencia(QStringLiteral("0606"), QStringLiteral("MEIA SEM PRECO"), {1},
                    {{QStringLiteral("E11"), QVariant()}})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0101"), {{2, 10}, {3, 10}})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0202"), {{3, 10}, {4, 10}});
    VendaTeste{QStringLiteral("00000007"), QStringLiteral("2024-03-10"), QStringLiteral("MARIA SILVA"),
               QStringLiteral("ANA"),      QStringLiteral("DINHEIRO"),   reais(20000)}
        .item(QStringLiteral("0101"), 2, 1, QStringLiteral("CAMISA LISA"), QStringLiteral("P"), reais(2290))
        .item(QStringLiteral("0202"), 4, 2, QStringLiteral("CALÇA JEANS"), QStringLiteral("G"), reais(8990))
        .item(QStringLiteral("0101"), 3, 1, QStringLiteral("CAMISA LISA"), QStringLiteral("M"), reais(2290))
        .item(QStringLiteral("0101"), 3, 1, QStringLiteral("CAMISA LISA"), QStringLiteral("M"), reais(2290));
}

// The item rows of the sale: quantity, V1, V2, V3, V4, reference and the pieces of each size position used.
QList<QStringList> itens()
{
    QList<QStringList> r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT QTDA, V1, V2, V3, V4, REFERENCIA, X2, X3, X4, VALOR, NOME"
                                            " FROM VENDA WHERE CODIGO = '00000007' ORDER BY rowid"));
    while (q.next())
        r.append({QString::number(q.value(0).toDouble()), Banco::texto(q.value(1)), Banco::texto(q.value(2)),
                  Money::fromDb(q.value(3)).toString(), Money::fromDb(q.value(4)).toString(), Banco::texto(q.value(5)),
                  QStringLiteral("%1/%2/%3")
                      .arg(q.value(6).toDouble())
                      .arg(q.value(7).toDouble())
                      .arg(q.value(8).toDouble()),
                  Money::fromDb(q.value(9)).toString(), Banco::texto(q.value(10))});
    return r;
}

QWidget* abreNaVenda(const QString& numero)
{
    QWidget* w = Janelas::abreModal(QStringLiteral("troca"));
    processa();
    auto* nr = acha<QLineEdit>(w, QStringLiteral("nr"));
    digita(nr, numero);
    clica(acha<QPushButton>(w, QStringLiteral("Command1")));
    return w;
}

void escolhe(QWidget* w, int linha)
{
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    const QPoint celula = g->visualItemRect(g->item(linha, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula);
    processa();
}

// The clerk types the quantity (when given) and the code of the product handed over, then leaves the code.
void novoProduto(QWidget* w, const QString& quantidade, const QString& codigo)
{
    if (!quantidade.isEmpty())
        digita(acha<QLineEdit>(w, QStringLiteral("T1")), quantidade);
    auto* t2 = acha<QLineEdit>(w, QStringLiteral("T2"));
    digita(t2, codigo);
    enter(t2);
}

} // namespace

class TstTroca : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        relatoriosvenda::registraJanelas();
        // As at start-up: the stock subtracts what was sold.
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    }
    void cleanup() { Janelas::fechaTodas(); }

    // A description of 56 letters, in the item chosen and in the product handed over: each box shows it on
    // one line, whole, never a first line with the second cut off.
    void descricaoLongaNumaLinha()
    {
        Ambiente amb;
        loja();
        const QString descricao = QStringLiteral("CAMISA SOCIAL MANGA LONGA ALGODÃO EGÍPCIO LISTRA AZULADA");
        QCOMPARE(descricao.size(), 56);
        Loja().referencia(QStringLiteral("0303"), descricao, {2});
        VendaTeste{QStringLiteral("00000009"), QStringLiteral("2024-03-10"), QStringLiteral("MARIA SILVA"),
                   QStringLiteral("ANA"),      QStringLiteral("DINHEIRO"),   reais(2290)}
            .item(QStringLiteral("0303"), 2, 1, descricao, QStringLiteral("P"), reais(2290));
        QWidget* w = abreNaVenda(QStringLiteral("9"));
        escolhe(w, 0);
        novoProduto(w, QString(), QStringLiteral("030302"));
        for (const auto& [nome, esperado] : {std::pair{QStringLiteral("v1"), QStringLiteral(">030302-") + descricao},
                                             std::pair{QStringLiteral("T3"), descricao}}) {
            auto* caixa = acha<QLabel>(w, nome);
            QVERIFY2(!caixa->wordWrap(), qPrintable(nome));
            QVERIFY2(QFontMetrics(caixa->font()).horizontalAdvance(caixa->text()) <= caixa->contentsRect().width(),
                     qPrintable(nome));
            QVERIFY2(caixa->text() == esperado || caixa->toolTip() == esperado, qPrintable(nome + caixa->text()));
        }
    }

    void mostraAVendaEOItemEscolhido()
    {
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Troca"));
        QVERIFY(w->isModal() || w->windowModality() != Qt::NonModal);
        QCOMPARE(texto(w, QStringLiteral("nr")), QStringLiteral("00000007"));
        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->item(1, 0)->text(), QStringLiteral("2"));
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral(">020204-CALÇA JEANS"));
        QCOMPARE(g->item(1, 4)->text(), QStringLiteral("179,80"));
        escolhe(w, 1);
        const QStringList escolhido{texto(w, QStringLiteral("p1")), texto(w, QStringLiteral("p2")),
                                    texto(w, QStringLiteral("p3")), texto(w, QStringLiteral("p4")),
                                    texto(w, QStringLiteral("p5")), texto(w, QStringLiteral("p6")),
                                    texto(w, QStringLiteral("v1"))};
        QCOMPARE(escolhido, QStringList({"2", "020204", "CALÇA JEANS", "G", "89,90", "179,80", ">020204-CALÇA JEANS"}));

        // A sale number without items shows an empty grid and forgets the choice.
        auto* nr = acha<QLineEdit>(w, QStringLiteral("nr"));
        nr->clear();
        digita(nr, QStringLiteral("8"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QCOMPARE(g->rowCount(), 0);
        QVERIFY(texto(w, QStringLiteral("p3")).isEmpty());
        QVERIFY(amb.textos().isEmpty());
    }

    void trocaOItemEscolhido_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("legendas"); // T2 .. T6 after the look-up
        QTest::addColumn<QStringList>("gravado");  // the item row after the save
        QTest::addColumn<QList<int>>("estoque");   // 0101 P, 0101 M, 0202 M, 0202 G after the save

        QTest::newRow("outro tamanho")
            << 0 << ""
            << "10103" << QStringList{"010103", "CAMISA LISA", "M", "22,90", "22,90"}
            << QStringList{"1", ">010103-CAMISA LISA", "M", "22,90", "22,90", "0101", "0/1/0", "200,00", "MARIA SILVA"}
            << QList<int>{10, 7, 10, 8};
        // The price is the instalment one, the total follows the quantity typed.
        QTest::newRow("outro produto, duas peças")
            << 0 << "2"
            << "020203" << QStringList{"020203", "CALÇA JEANS", "M", "89,90", "179,80"}
            << QStringList{"2", ">020203-CALÇA JEANS", "M", "89,90", "179,80", "0202", "0/2/0", "200,00", "MARIA SILVA"}
            << QList<int>{10, 8, 8, 8};
        QTest::newRow("uma das duas linhas iguais")
            << 2 << ""
            << "010102" << QStringList{"010102", "CAMISA LISA", "P", "22,90", "22,90"}
            << QStringList{"1", ">010102-CAMISA LISA", "P", "22,90", "22,90", "0101", "1/0/0", "200,00", "MARIA SILVA"}
            << QList<int>{8, 9, 10, 8};
    }
    void trocaOItemEscolhido()
    {
        QFETCH(int, linha);
        QFETCH(QString, quantidade);
        QFETCH(QString, codigo);
        QFETCH(QStringList, legendas);
        QFETCH(QStringList, gravado);
        QFETCH(QList<int>, estoque);
        Ambiente amb;
        loja();
        const QList<QStringList> antes = itens();
        QWidget* w = abreNaVenda(QStringLiteral("00000007"));
        escolhe(w, linha);
        novoProduto(w, quantidade, codigo);
        QCOMPARE(
            (QStringList{texto(w, QStringLiteral("T2")), texto(w, QStringLiteral("T3")), texto(w, QStringLiteral("T4")),
                         texto(w, QStringLiteral("T5")), texto(w, QStringLiteral("T6"))}),
            legendas);
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.textos(), QStringList({Confirma, Realizada}));

        // Only the row picked changed; the sale's total and customer stay on it.
        QList<QStringList> esperado = antes;
        esperado[linha] = gravado;
        QCOMPARE(itens(), esperado);
        QCOMPARE(
            QList<int>({int(SaldoEstoque(QStringLiteral("0101"), 2)), int(SaldoEstoque(QStringLiteral("0101"), 3)),
                        int(SaldoEstoque(QStringLiteral("0202"), 3)), int(SaldoEstoque(QStringLiteral("0202"), 4))}),
            estoque);
        // The grid shows the sale as stored, and nothing is picked any more.
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->item(linha, 1)->text(), gravado.at(1));
        QVERIFY(texto(w, QStringLiteral("p1")).isEmpty());
    }

    // The whole return at the keyboard: the number, Enter on "< Busca", Tab to the grid, the arrows, then
    // Enter or Space on the line chooses it as a double-click does.
    void escolheNoTeclado_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Enter do teclado numérico") << int(Qt::Key_Enter);
        QTest::newRow("Espaço") << int(Qt::Key_Space);
    }
    void escolheNoTeclado()
    {
        QFETCH(int, tecla);
        Ambiente amb;
        loja();
        const QList<QStringList> antes = itens();
        QWidget* w = Janelas::abreModal(QStringLiteral("troca"));
        processa();
        auto* nr = acha<QLineEdit>(w, QStringLiteral("nr"));
        digita(nr, QStringLiteral("7"));
        enter(nr);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
        enter(QApplication::focusWidget());
        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(g->rowCount(), 4);
        while (QApplication::focusWidget() != g) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            processa();
            QVERIFY(QApplication::focusWidget() != nr);
        }
        g->setCurrentCell(0, 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(g, Qt::Key_Down);
        QCOMPARE(g->currentRow(), 3);
        QTest::keyClick(g, Qt::Key(tecla));
        processa();
        QCOMPARE(texto(w, QStringLiteral("p3")), QStringLiteral("CAMISA LISA"));
        QCOMPARE(texto(w, QStringLiteral("p4")), QStringLiteral("M"));

        // "> GRAVA" then returns that item.
        amb.responde(Mensagem::Resposta::Ok);
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.textos(), QStringList({SoDevolucao, Confirma, Realizada}));
        QCOMPARE(itens(), antes.mid(0, 3));
    }

    // The exchange typed at the keyboard alone: Enter after the new product's code goes to "> GRAVA", and
    // the next Enter saves it (never "> VOLTA", whose Enter would close the window with nothing saved).
    void trocaTodaNoTeclado()
    {
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        foca(g);
        g->setCurrentCell(0, 1);
        enter(g);
        QCOMPARE(texto(w, QStringLiteral("p4")), QStringLiteral("P"));
        QTest::keyClick(g, Qt::Key_Tab);
        processa();
        auto* t1 = acha<QLineEdit>(w, QStringLiteral("T1"));
        QCOMPARE(QApplication::focusWidget(), t1);
        digita(t1, QStringLiteral("1"));
        enter(t1);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("T2"));
        digita(QApplication::focusWidget(), QStringLiteral("010103"));
        enter(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command2"));
        QCOMPARE(texto(w, QStringLiteral("T4")), QStringLiteral("M"));
        amb.respondeSim();
        enter(QApplication::focusWidget());
        QCOMPARE(amb.textos(), QStringList({Confirma, Realizada}));
        QCOMPARE(itens().first().at(1), QStringLiteral(">010103-CAMISA LISA"));
        QVERIFY(w->isVisible());
    }

    // Tab walks the window in its order: the product handed over, then "> GRAVA" before "> VOLTA"; Shift+Tab
    // walks it back.
    void ordemDoTab()
    {
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        const QStringList ordem{QStringLiteral("nr"),      QStringLiteral("Command1"), QStringLiteral("Grid1"),
                                QStringLiteral("T1"),      QStringLiteral("T2"),       QStringLiteral("Command2"),
                                QStringLiteral("Command3")};
        foca(acha(w, ordem.first()));
        QStringList adiante{focado()};
        for (int i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            processa();
            adiante << focado();
        }
        QCOMPARE(adiante, ordem);
        QStringList atras{focado()};
        for (int i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            processa();
            atras.prepend(focado());
        }
        QCOMPARE(atras, ordem);
        QVERIFY(amb.textos().isEmpty());
    }

    // Closing the window while an item is chosen, or a product typed, and not saved asks first; Não (what Enter
    // and Esc answer) stays to save it, only Sim lets the work go.
    void fecharSemGravarPergunta_data()
    {
        QTest::addColumn<bool>("escolhe");
        QTest::addColumn<bool>("digita");    // the product handed over typed
        QTest::addColumn<bool>("pelaBarra"); // the close box of the title bar, else "> VOLTA"
        QTest::addColumn<bool>("sim");
        QTest::addColumn<bool>("fecha");
        QTest::newRow("volta, sim") << true << true << false << true << true;
        QTest::newRow("volta, não") << true << true << false << false << false;
        QTest::newRow("barra de título, sim") << true << true << true << true << true;
        QTest::newRow("barra de título, não") << true << true << true << false << false;
        QTest::newRow("só o produto digitado, sim") << false << true << false << true << true;
        QTest::newRow("só o produto digitado, não") << false << true << false << false << false;
        QTest::newRow("nada escolhido") << false << false << false << false << true;
    }
    void fecharSemGravarPergunta()
    {
        QFETCH(bool, escolhe);
        QFETCH(bool, digita);
        QFETCH(bool, pelaBarra);
        QFETCH(bool, sim);
        QFETCH(bool, fecha);
        Ambiente amb;
        loja();
        const QList<QStringList> antes = itens();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        if (escolhe)
            ::escolhe(w, 1);
        if (digita)
            novoProduto(w, QStringLiteral("2"), QStringLiteral("010103"));
        if (sim)
            amb.respondeSim();
        if (pelaBarra) {
            w->windowHandle()->close();
        } else {
            auto* volta = acha<QPushButton>(w, QStringLiteral("Command3"));
            foca(volta);
            enter(volta);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
        QCOMPARE(amb.textos(), escolhe || digita ? QStringList{FechaSemGravar} : QStringList{});
        QCOMPARE(Janelas::existente(QStringLiteral("troca")) == nullptr, fecha);
        if (!fecha)
            QCOMPARE(texto(w, QStringLiteral("T3")), QStringLiteral("CAMISA LISA"));
        QCOMPARE(itens(), antes);
    }

    void devolveSoOItemEscolhido()
    {
        Ambiente amb;
        loja();
        const QList<QStringList> antes = itens();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        escolhe(w, 3);
        amb.responde(Mensagem::Resposta::Ok);
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.textos(), QStringList({SoDevolucao, Confirma, Realizada}));
        QCOMPARE(itens(), antes.mid(0, 3));
        QCOMPARE(SaldoEstoque(QStringLiteral("0101"), 3), 9.0);
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 3);

        // Saving again without a new pick asks for one and changes nothing.
        amb.limpaMensagens();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.textos(), QStringList({SemEscolha}));
        QCOMPARE(itens().size(), 3);
    }

    // A code refused is named on the window's line, never in a box a scanner's next Enter would close.
    void recusaSemGravarNada_data()
    {
        QTest::addColumn<bool>("escolhe");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("linha");

        const QString naoEncontrada = QStringLiteral("Referência não cadastrada: %1.");
        const QString tamanho = QStringLiteral("Tamanho inválido: %1 (o tamanho vai de 01 a 50).");
        QTest::newRow("nada escolhido") << false << ""
                                        << "010103" << true << QStringList{SemEscolha} << "";
        QTest::newRow("referência desconhecida")
            << true << ""
            << "999903" << true << QStringList{} << naoEncontrada.arg(QStringLiteral("999903"));
        QTest::newRow("tamanho 51") << true << ""
                                    << "010151" << true << QStringList{} << tamanho.arg(QStringLiteral("010151"));
        QTest::newRow("tamanho 00") << true << ""
                                    << "010100" << true << QStringList{} << tamanho.arg(QStringLiteral("010100"));
        QTest::newRow("tamanho em letras")
            << true << ""
            << "0101AB" << true << QStringList{} << tamanho.arg(QStringLiteral("0101AB"));
        // No product is handed over at 0,00: named on the line as the sale names it.
        QTest::newRow("produto sem preço") << true << ""
                                           << "060601" << true << QStringList{} << "060601: Produto sem preço.";
        // Nothing beyond the label's six characters is dropped: the code is refused as it was typed.
        const QString longo =
            QStringLiteral("Código %1 inválido: a etiqueta tem seis dígitos, a referência e o tamanho.");
        QTest::newRow("código longo") << true << ""
                                      << "01010301" << true << QStringList{} << longo.arg(QStringLiteral("01010301"));
        QTest::newRow("sete dígitos") << true << ""
                                      << "0101031" << true << QStringList{} << longo.arg(QStringLiteral("0101031"));
        QTest::newRow("sétimo em letra") << true << ""
                                         << "010103X" << true << QStringList{} << longo.arg(QStringLiteral("010103X"));
        // A quantity that is no whole number from 1 is refused with the field's range, as it is left and again at
        // the save.
        const QStringList quantidade{QStringLiteral("Quantidade inválida. Digite de 1 a 99999.")};
        for (const char* q : {"0", "000", "1,5", "-1", "100000"})
            QTest::addRow("quantidade %s", q) << true << QString::fromLatin1(q) << "010103" << true << quantidade << "";
        QTest::newRow("não confirmada") << true << ""
                                        << "010103" << false << QStringList{Confirma} << "";
        QTest::newRow("devolução não confirmada") << true << ""
                                                  << "" << false << QStringList{SoDevolucao, Confirma} << "";
    }
    void recusaSemGravarNada()
    {
        QFETCH(bool, escolhe);
        QFETCH(QString, quantidade);
        QFETCH(QString, codigo);
        QFETCH(bool, sim);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, linha);
        Ambiente amb;
        loja();
        const QList<QStringList> antes = itens();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        if (escolhe)
            ::escolhe(w, 0);
        if (!codigo.isEmpty())
            novoProduto(w, quantidade, codigo);
        if (sim)
            amb.respondeSim();
        else
            amb.respondeNao();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QStringList vistas = amb.textos();
        vistas.removeDuplicates();
        QCOMPARE(vistas, mensagens);
        QCOMPARE(texto(w, QStringLiteral("Recusa")), linha);
        QCOMPARE(itens(), antes);
    }

    // The code typed last is the one exchanged for, even when the clerk saves without leaving its field.
    void consultaDeNovoOCodigoMudado()
    {
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        escolhe(w, 0);
        novoProduto(w, QString(), QStringLiteral("010103"));
        QCOMPARE(texto(w, QStringLiteral("T4")), QStringLiteral("M"));
        auto* t2 = acha<QLineEdit>(w, QStringLiteral("T2"));
        t2->clear();
        digita(t2, QStringLiteral("999903"));
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QVERIFY(amb.textos().isEmpty());
        QCOMPARE(texto(w, QStringLiteral("Recusa")), QStringLiteral("Referência não cadastrada: 999903."));
        QVERIFY(texto(w, QStringLiteral("T3")).isEmpty());
        QCOMPARE(itens().first().at(1), QStringLiteral(">010102-CAMISA LISA"));
    }

    void itemMudadoEmOutraTela_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("devolvido em outra tela")
            << "DELETE FROM VENDA WHERE rowid = (SELECT MIN(rowid) FROM VENDA)" << Textos::ExcluidoEmOutraTela;
        QTest::newRow("trocado em outra tela")
            << "UPDATE VENDA SET X2 = 0, X3 = 1, V1 = '>010103-CAMISA LISA' WHERE rowid = (SELECT MIN(rowid) FROM "
               "VENDA)"
            << QStringLiteral("Este registro foi alterado em outra tela ou terminal desde que foi carregado. "
                              "Carregue-o novamente antes de gravar.");
    }
    void itemMudadoEmOutraTela()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mensagem);
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        escolhe(w, 0);
        novoProduto(w, QString(), QStringLiteral("020203"));
        QVERIFY(teste::gravaNaLoja(sql));
        const QList<QStringList> antes = itens();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.textos(), QStringList({Confirma, mensagem}));
        QCOMPARE(itens(), antes);
    }

    // The product handed over is scanned too. Whatever the window was left at, a scanned code is the code
    // of the product handed over (the same code again one piece more, another code another product, one
    // piece); the unknown code is named on the line; the quantity never holds a code; no button is pressed
    // and nothing of the sale is changed by the codes alone, nor the exchange saved just before them.
    void leituraDeCodigos_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("escolhido");
        QTest::newRow("ao abrir, no número") << "abertura" << false;
        for (const char* c : {"nr", "Command1", "Grid1", "T1", "T2", "Command2", "Command3"})
            QTest::newRow(c) << c << true;
        QTest::newRow("na lista, nada escolhido") << "Grid1" << false;
        QTest::newRow("quantidade digitada") << "quantidade" << true;
        QTest::newRow("após um código recusado") << "recusa" << true;
        QTest::newRow("após \"Selecione primeiro…\"") << "semEscolha" << false;
        QTest::newRow("após gravar") << "gravada" << true;
        // Another terminal holds the store while the exchange is saved, the burst coming during the wait.
        QTest::newRow("loja ocupada além da espera") << "ocupada" << true;
        QTest::newRow("loja solta durante a espera") << "ocupadaSolta" << true;
    }
    void leituraDeCodigos()
    {
        QFETCH(QString, estado);
        QFETCH(bool, escolhido);
        Ambiente amb;
        loja();
        QWidget* w = nullptr;
        if (estado == QLatin1String("abertura")) {
            w = Janelas::abreModal(QStringLiteral("troca"));
            processa();
        } else {
            w = abreNaVenda(QStringLiteral("7"));
        }
        if (escolhido)
            escolhe(w, 0);
        const QString rajada = QStringLiteral("020203\n020203\n999901\n010103\n");
        const bool ocupada = estado.startsWith(QLatin1String("ocupada"));
        if (estado == QLatin1String("quantidade")) {
            digita(acha(w, QStringLiteral("T1")), QStringLiteral("3"));
        } else if (estado == QLatin1String("recusa")) {
            novoProduto(w, QString(), QStringLiteral("999903"));
        } else if (estado == QLatin1String("semEscolha")) {
            clica(acha<QPushButton>(w, QStringLiteral("Command2")));
            QCOMPARE(amb.textos(), QStringList{SemEscolha});
        } else if (estado == QLatin1String("gravada")) {
            novoProduto(w, QString(), QStringLiteral("010103"));
            amb.respondeSim();
            clica(acha<QPushButton>(w, QStringLiteral("Command2")));
            QCOMPARE(amb.textos(), QStringList({Confirma, Realizada}));
        } else if (ocupada) {
            novoProduto(w, QString(), QStringLiteral("010103"));
            const bool solta = estado == QLatin1String("ocupadaSolta");
            const QList<QStringList> antesDaTroca = itens();
            // The clerk confirms; the store is then held, and the burst comes while the save waits for it.
            std::optional<teste::LojaOcupada> outra;
            amb.respondeSim();
            amb.aoResponder([&] {
                outra.emplace(solta ? 150 : -1, solta ? 3000 : 300);
                enfileiraTeclas(rajada);
            });
            clica(acha<QPushButton>(w, QStringLiteral("Command2")));
            esperaTeclas();
            QVERIFY(outra && outra->ok());
            outra.reset();
            QCOMPARE(amb.textos().size(), 2);
            QCOMPARE(amb.textos().first(), Confirma);
            if (solta) {
                QCOMPARE(amb.textos().last(), Realizada);
                QVERIFY(itens() != antesDaTroca);
            } else {
                QVERIFY2(amb.textos().last().startsWith(QStringLiteral("Operação não realizada.")),
                         qPrintable(amb.textos().last()));
                QCOMPARE(itens(), antesDaTroca);
            }
        } else if (estado != QLatin1String("abertura")) {
            foca(acha(w, estado));
        }
        const QList<QStringList> antes = itens();
        const QString devolvido = texto(w, QStringLiteral("p2"));
        amb.limpaMensagens();
        if (!ocupada)
            enfileiraTeclas(rajada);
        esperaTeclas();

        QVERIFY(w->isVisible());
        QCOMPARE(amb.textos(), QStringList());
        // The codes refused since the clerk's last own step stay named, the newest first.
        QString recusas = QStringLiteral("Referência não cadastrada: 999901.");
        if (estado == QLatin1String("recusa"))
            recusas += QStringLiteral(" | Referência não cadastrada: 999903.");
        QCOMPARE(texto(w, QStringLiteral("Recusa")), recusas);
        QCOMPARE(texto(w, QStringLiteral("T2")), QStringLiteral("010103"));
        QCOMPARE(texto(w, QStringLiteral("T1")), QStringLiteral("1"));
        QCOMPARE(texto(w, QStringLiteral("T4")), QStringLiteral("M"));
        QCOMPARE(texto(w, QStringLiteral("p2")), devolvido);
        // (After a box shown for real the offscreen platform leaves no window active: the window's own focus.)
        QCOMPARE(ocupada ? w->focusWidget() : QApplication::focusWidget(), acha(w, QStringLiteral("T2")));
        QCOMPARE(itens(), antes);
    }

    // A scanner reads whole labels: a scan that is not one is refused as it was read, never padded into
    // another product's label (0101 is no 000101) nor cut to six; the product on screen stays as it was.
    void leituraQueNaoEEtiqueta_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::newRow("referência só") << "0101";
        QTest::newRow("sete dígitos") << "0101031";
        QTest::newRow("oito dígitos") << "01010312";
    }
    void leituraQueNaoEEtiqueta()
    {
        QFETCH(QString, lido);
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        escolhe(w, 0);
        novoProduto(w, QStringLiteral("2"), QStringLiteral("020203"));
        const QString total = texto(w, QStringLiteral("T6"));
        amb.limpaMensagens();
        enfileiraTeclas(lido + QLatin1Char('\n'));
        esperaTeclas();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, QStringLiteral("Recusa")),
                 QStringLiteral("Código %1 inválido: não é uma etiqueta da loja (seis dígitos).").arg(lido));
        QCOMPARE(texto(w, QStringLiteral("T2")), QStringLiteral("020203"));
        QCOMPARE(texto(w, QStringLiteral("T1")), QStringLiteral("2"));
        QCOMPARE(texto(w, QStringLiteral("T6")), total);
    }

    // The same label scanned again is one piece more of the product handed over.
    void mesmoCodigoDeNovo()
    {
        Ambiente amb;
        loja();
        QWidget* w = abreNaVenda(QStringLiteral("7"));
        escolhe(w, 1);
        foca(acha(w, QStringLiteral("T1")));
        enfileiraTeclas(QStringLiteral("020203\n020203\n"));
        esperaTeclas();
        QCOMPARE(texto(w, QStringLiteral("T2")), QStringLiteral("020203"));
        QCOMPARE(texto(w, QStringLiteral("T1")), QStringLiteral("2"));
        QCOMPARE(texto(w, QStringLiteral("T6")), QStringLiteral("179,80"));
        QVERIFY(texto(w, QStringLiteral("Recusa")).isEmpty());
    }

    // Typed by hand, a person's pace, the number, the quantity and the code take their keys as ever.
    void digitadoAMao_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::newRow("80 ms") << 80;
        QTest::newRow("150 ms") << 150;
    }
    void digitadoAMao()
    {
        QFETCH(int, intervalo);
        Ambiente amb;
        loja();
        QWidget* w = Janelas::abreModal(QStringLiteral("troca"));
        processa();
        foca(acha(w, QStringLiteral("nr")));
        digitaAMao(QStringLiteral("7"), intervalo);
        esperaTeclas();
        QCOMPARE(texto(w, QStringLiteral("nr")), QStringLiteral("7"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        escolhe(w, 0);
        foca(acha(w, QStringLiteral("T1")));
        digitaAMao(QStringLiteral("2"), intervalo);
        esperaTeclas();
        foca(acha(w, QStringLiteral("T2")));
        digitaAMao(QStringLiteral("010103\n"), intervalo);
        esperaTeclas();
        QCOMPARE(texto(w, QStringLiteral("T1")), QStringLiteral("2"));
        QCOMPARE(texto(w, QStringLiteral("T4")), QStringLiteral("M"));
        QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("Command2")));
    }
};

QTEST_MAIN(TstTroca)
#include "tst_troca.moc"
