#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/tamanhos.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "orders/registro.h"
#include "sales/itensvenda.h"
#include "stock/entrada.h"
#include "stock/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// 60 labels: 25 of 0001 in size 3, 10 of 0002 in size 1, 25 of 0001 in size 5.
const QString SessentaLeituras =
    sessentaLeituras(QStringLiteral("000103"), QStringLiteral("000201"), QStringLiteral("000105"));

// The entries stored, one a movement: "number|supplier|document|pieces of size 1|of size 3|of size 5".
QStringList entradas()
{
    return linhasDe(
        QStringLiteral("SELECT CODIGO, NOME, TIPO, CAST(TOTAL(X1) AS INTEGER), CAST(TOTAL(X3) AS INTEGER), "
                       "CAST(TOTAL(X5) AS INTEGER) FROM ENTRA GROUP BY CODIGO, NOME, TIPO ORDER BY CODIGO"));
}

// The lines of the grid: "reference|pieces".
QStringList linhasNaTela(QWidget* w)
{
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    QStringList r;
    for (int l = 0; l < g->rowCount(); ++l) {
        const QTableWidgetItem* ref = g->item(l, 0);
        const QTableWidgetItem* qtda = g->item(l, NumeroTamanhos + 1);
        if (ref && !ref->text().isEmpty())
            r << ref->text() + QLatin1Char('|') + (qtda ? qtda->text() : QString());
    }
    return r;
}

} // namespace

// The stock entry window, through the X window system's own key delivery and real boxes: what is typed and
// scanned while its save waits on another terminal acts after the save on the window as it then stands, and is
// never joined into a save the store refused; a window closed over it hands every code scanned right behind its
// closing key to it.
class TstEntradaX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;
    QPointer<ENTRADA> m_w;

    // An entry of CONFECÇÕES ALFA, document NF10, with a line of 2 pieces of 0002 posted and not saved.
    // F6 opens the order window over this one, and its "Entrada" hands the order of that number over: the line
    // typed here goes once the clerk agrees (Sim), the order's lines taking its place.
    void entregaPedido(const QString& numero)
    {
        AtendeCaixas entrega;
        entrega.respostas = {QStringLiteral("s")};
        entrega.teclado.teclas({QStringLiteral("F6")}, 1, 50);
        QTRY_VERIFY_WITH_TIMEOUT(Janelas::existente(QStringLiteral("PEDIDO")) &&
                                     Janelas::existente(QStringLiteral("PEDIDO"))->isActiveWindow(),
                                 10000);
        QWidget* pedido = Janelas::existente(QStringLiteral("PEDIDO"));
        acha<QLineEdit>(pedido, QStringLiteral("EE1"))->setText(numero);
        acha<QAction>(pedido, QStringLiteral("cdws"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_w->isActiveWindow(), 10000);
        QCOMPARE(entrega.textos, QStringList{QStringLiteral("Deseja receber o pedido %1?\nAs linhas digitadas e não "
                                                            "gravadas serão perdidas.")
                                                 .arg(numero)});
    }

    void abreEntrada()
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        Loja()
            .gradePadrao()
            .fornecedor(QStringLiteral("000001"), QStringLiteral("CONFECÇÕES ALFA"))
            .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {3, 5})
            .referencia(QStringLiteral("0002"), QStringLiteral("SAIA"), {1})
            .referencia(QStringLiteral("0101"), QStringLiteral("BLUSA"), {1, 2})
            .referencia(QStringLiteral("0330"), QStringLiteral("MEIA"), {1});
        m_w = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
        QVERIFY(m_w);
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w, 10000));
        foca(acha(m_w, QStringLiteral("EE5")));
        enter(acha(m_w, QStringLiteral("EE5")));
        acha<QComboBox>(m_w, QStringLiteral("EE3"))->setEditText(QStringLiteral("CONFECÇÕES ALFA"));
        digita(acha(m_w, QStringLiteral("EE4")), QStringLiteral("NF10"));
        digita(acha(m_w, QStringLiteral("GR")), QStringLiteral("0002"));
        enter(acha(m_w, QStringLiteral("GR")));
        digita(acha(m_w, QStringLiteral("X1")), QStringLiteral("2"));
        foca(acha(m_w, QStringLiteral("ET")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        processa();
        QCOMPARE(linhasNaTela(m_w), QStringList{"0002|2"});
        QCOMPARE(texto(m_w, QStringLiteral("EE1")), QStringLiteral("00000001"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        estoque::registraJanelas();
        pedidos::registraJanelas();
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // The rows that scan labels judge the scanner's pace and run alone; those that only type during the wait run
    // beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        bool julga = true;
        if (funcao == "gravacaoComEspera") {
            QFETCH(QString, lido);
            julga = !lido.isEmpty();
        }
        if (!nestaVez(julga))
            QSKIP("outra vez do programa");
    }

    void cleanup()
    {
        // Gone without the question a window closed with work not saved asks: no one is there to answer it.
        for (const QString& nome : {QStringLiteral("PEDIDO"), QStringLiteral("ENTRADA"), QStringLiteral("PRODUTO")})
            delete Janelas::existente(nome);
        m_amb.reset();
    }

    // F2 while another terminal holds the store; the clerk goes on during the wait.
    // - refused past the wait: the header and the lines stay as the refused save held them; nothing typed is
    //   joined into the supplier, and the typing is named as not used; every code scanned is taken once;
    // - saved after a short wait: the clerk is at the reference before "Movimentação gravada com sucesso."
    //   opens, which names what was typed as not used, or says the codes scanned are taken next: they begin the
    //   next movement.
    // Then F2 again, the store free.
    void gravacaoComEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("digitado"); // X key names, 100 ms apart
        QTest::addColumn<QString>("lido");         // a key every `ritmo` ms
        QTest::addColumn<int>("ritmo");
        QTest::addColumn<QString>("naCaixa");
        QTest::addColumn<QStringList>("naTela"); // "FIELD=text" once the box is gone
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("gravaDeNovo");
        QTest::addColumn<QStringList>("gravadas");

        QTest::newRow("recusada, digitado no fornecedor selecionado")
            << false << "EE3" << QStringList{"space", "L", "T", "D", "X", "BackSpace", "A"} << QString() << 1
            << QStringLiteral("O que foi digitado durante a espera não foi usado: \" LTDA\".")
            << QStringList{"EE3=CONFECÇÕES ALFA", "EE4=NF10", "GR="} << QStringList{"0002|2"} << true
            << QStringList{"00000001|CONFECÇÕES ALFA|NF10|2|0|0"};
        // How many of the codes reach the program before the refusal depends on the machine (a loaded X server
        // spaces the scanner's keys out): the box names those, and every code is counted once on the lines.
        QTest::newRow("recusada, 60 leituras")
            << false << "GR" << QStringList() << SessentaLeituras << 1
            << QStringLiteral("códigos lidos durante a espera são tomados em seguida.")
            << QStringList{"EE3=CONFECÇÕES ALFA", "GR=0001", "X5=25"} << QStringList{"0002|2", "0001|25", "0002|10"}
            << true << QStringList{"00000001|CONFECÇÕES ALFA|NF10|12|25|25"};
        QTest::newRow("gravada, digitado com o foco no documento")
            << true << "EE4" << QStringList{"0", "0", "0", "3", "BackSpace", "1"} << QString() << 1
            << QStringLiteral("Movimentação gravada com sucesso.\nO que foi digitado durante a espera não foi usado: "
                              "\"0001\".")
            << QStringList{"EE4=NF10", "GR=", "focus=GR"} << QStringList{"0002|2"} << false
            << QStringList{"00000001|CONFECÇÕES ALFA|NF10|2|0|0"};
        QTest::newRow("gravada, 60 leituras")
            << true << "GR" << QStringList() << SessentaLeituras << 1
            << QStringLiteral("Movimentação gravada com sucesso.\nOs 60 códigos lidos durante a espera são tomados em "
                              "seguida.")
            << QStringList{"EE1=00000002", "EE3=CONFECÇÕES ALFA", "GR=0001", "X5=25"}
            << QStringList{"0001|25", "0002|10"} << true
            << QStringList{"00000001|CONFECÇÕES ALFA|NF10|2|0|0", "00000002|CONFECÇÕES ALFA|NF10|10|25|25"};
        // A wireless scanner, a key every 21 ms: the keys of a label the pace lets through before its Enter are
        // the label's, never also typed into the size the code before left the focus in.
        const QString tresLeituras = QStringLiteral("000201\r000103\r000105\r");
        QTest::newRow("recusada, 3 leituras sem fio")
            << false << "GR" << QStringList() << tresLeituras << 21
            << QStringLiteral("Os 3 códigos lidos durante a espera são tomados em seguida.")
            << QStringList{"GR=0001", "X3=1", "X5=1"} << QStringList{"0002|2", "0002|1"} << true
            << QStringList{"00000001|CONFECÇÕES ALFA|NF10|3|1|1"};
        QTest::newRow("gravada, 3 leituras sem fio")
            << true << "GR" << QStringList() << tresLeituras << 21
            << QStringLiteral("Movimentação gravada com sucesso.\nOs 3 códigos lidos durante a espera são tomados em "
                              "seguida.")
            << QStringList{"EE1=00000002", "GR=0001", "X3=1", "X5=1"} << QStringList{"0002|1"} << true
            << QStringList{"00000001|CONFECÇÕES ALFA|NF10|2|0|0", "00000002|CONFECÇÕES ALFA|NF10|1|1|1"};
    }
    void gravacaoComEspera()
    {
        QFETCH(bool, grava);
        QFETCH(QString, foco);
        QFETCH(QStringList, digitado);
        QFETCH(QString, lido);
        QFETCH(int, ritmo);
        QFETCH(QString, naCaixa);
        QFETCH(QStringList, naTela);
        QFETCH(QStringList, linhas);
        QFETCH(bool, gravaDeNovo);
        QFETCH(QStringList, gravadas);

        abreEntrada();
        QWidget* campo = acha(m_w, foco);
        campo->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(campo))
            combo->lineEdit()->selectAll();
        QTRY_VERIFY(campo->hasFocus());

        CarimbosX carimbos;
        AtendeCaixas caixas;
        caixas.respostas = {QString()}; // the first box is answered below
        std::optional<LojaOcupada> outra;
        outra.emplace(grava ? 1800 : -1, grava ? 6000 : 2500);
        QVERIFY(outra->ok());
        // The other terminal lets go before the clerk answers the first box: what is taken next is taken with a
        // free store.
        QTimer solta;
        connect(&solta, &QTimer::timeout, this, [&] {
            if (!caixas.textos.isEmpty() && outra) {
                outra.reset();
                caixas.teclado.digita(QStringLiteral("\r"), 1, 300);
            }
        });
        solta.start(20);
        caixas.teclado.teclas({QStringLiteral("F2")}, 1, 50);
        if (!lido.isEmpty())
            caixas.teclado.digita(lido, ritmo, 200);
        if (!digitado.isEmpty())
            caixas.teclado.teclas(digitado, 100, 200);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!outra, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        // Only a scan is judged here: how every pace is read is the reader's own test.
        if (const QString fora = carimbos.leituraForaDoRitmo(caixas.teclado, lido); !fora.isEmpty())
            QSKIP(qPrintable(fora));
        QTRY_COMPARE_WITH_TIMEOUT(linhasNaTela(m_w), linhas, 5000);
        QTest::qWait(300);
        const QString caixa = caixas.textos.constFirst();
        confereCaixaDaEspera(caixa, grava, naCaixa);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(caixas.textos.size(), 1);
        QCOMPARE(linhasNaTela(m_w), linhas);
        confereNaTela(m_w, naTela);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(texto(m_w, QStringLiteral("Recusa")), QString());
        QCOMPARE(entradas(), grava ? QStringList{"00000001|CONFECÇÕES ALFA|NF10|2|0|0"} : QStringList());

        if (gravaDeNovo) {
            caixas.teclado.teclas({QStringLiteral("F2")}, 1, 50);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
            QCOMPARE(caixas.textos.at(1), QStringLiteral("Movimentação gravada com sucesso."));
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        QCOMPARE(entradas(), gravadas);
    }

    // An order handed over from the order window (F6, then "Entrada"), saved here while another terminal holds
    // the store, and a burst during the wait: every code is taken once, on the order's lines when the save was
    // refused, on the next movement when it went through.
    void pedidoEntregueComEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("gravadas");
        QTest::newRow("recusada") << false << QStringList{"0002|3", "0001|25", "0002|10"}
                                  << QStringList{"00000010|CONFECÇÕES ALFA|NF10|13|25|25"};
        QTest::newRow("gravada") << true << QStringList{"0001|25", "0002|10"}
                                 << QStringList{"00000010|CONFECÇÕES ALFA|NF10|3|0|0",
                                                "00000011|CONFECÇÕES ALFA|NF10|10|25|25"};
    }
    void pedidoEntregueComEspera()
    {
        QFETCH(bool, grava);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, gravadas);
        abreEntrada();
        // Order 00000010: 3 pieces of 0002 in size 1.
        Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000010"), QStringLiteral("0002"), {{1, 3}},
                         {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")},
                          {QStringLiteral("DATA"), QStringLiteral("2024-03-01")},
                          {QStringLiteral("TIPO"), QStringLiteral("P-77")},
                          {QStringLiteral("B24"), QStringLiteral("ABERTO")},
                          {QStringLiteral("NR"), 3}});
        // The line typed before goes: the order's lines take the place of the lines on screen.
        acha(m_w, QStringLiteral("GR"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("GR"));
        entregaPedido(QStringLiteral("00000010"));
        if (QTest::currentTestFailed())
            return;
        AtendeCaixas caixas;
        caixas.respostas = {QString()}; // the first box is answered below
        QCOMPARE(texto(m_w, QStringLiteral("EE1")), QStringLiteral("00000010"));
        QCOMPARE(linhasNaTela(m_w), QStringList{"0002|3"});
        acha(m_w, QStringLiteral("GR"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("GR"));

        std::optional<LojaOcupada> outra;
        outra.emplace(grava ? 1800 : -1, grava ? 6000 : 2500);
        QVERIFY(outra->ok());
        QTimer solta;
        connect(&solta, &QTimer::timeout, this, [&] {
            if (!caixas.textos.isEmpty() && outra) {
                outra.reset();
                caixas.teclado.digita(QStringLiteral("\r"), 1, 300);
            }
        });
        solta.start(20);
        caixas.teclado.teclas({QStringLiteral("F2")}, 1, 50);
        caixas.teclado.digita(SessentaLeituras, 1, 300);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!outra, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(linhasNaTela(m_w), linhas, 5000);
        QCOMPARE(texto(m_w, QStringLiteral("GR")), QStringLiteral("0001"));
        QCOMPARE(texto(m_w, QStringLiteral("X5")), QStringLiteral("25"));
        const QString caixa = caixas.textos.constFirst();
        if (grava) // and, as many as reached the program during the wait, the codes taken next
            QVERIFY2(caixa.startsWith(QStringLiteral("Movimentação gravada com sucesso.")), qPrintable(caixa));
        else // as many as reached the program before the refusal (the machine's load decides)
            QVERIFY2(caixa.contains(QStringLiteral("códigos lidos durante a espera são tomados em seguida.")),
                     qPrintable(caixa));

        // Saved again. Past the refusal the 10 pieces of 0002 scanned go beyond the 3 the order has open: the save
        // asks first, and Enter (Sim) takes them as the entry's own goods.
        QStringList depois{QStringLiteral("Movimentação gravada com sucesso.")};
        if (!grava)
            depois.prepend(QStringLiteral("Esta entrada lança mais do que está em aberto no pedido 00000010: 0002 (10 "
                                          "peças) a mais. O que passar fica como mercadoria da própria entrada. "
                                          "Deseja gravar assim?"));
        caixas.teclado.teclas({QStringLiteral("F2")}, 1, 50);
        QTRY_VERIFY_WITH_TIMEOUT(caixas.textos.size() > depois.size() && !QApplication::activeModalWidget(), 10000);
        QTest::qWait(300);
        QCOMPARE(caixas.textos.mid(1), depois);
        QCOMPARE(entradas(), gravadas);
    }

    // An order handed over whose number another entry holds: F2 asks whether to save it under the next free
    // number; answered, the save waits for another terminal, and codes are scanned meanwhile. The box has left
    // and the codes are each taken once: on the order's lines when the save was refused, on the next movement
    // when it went through.
    void perguntaAntesDeGravar_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("gravadas");
        const QString outra = QStringLiteral("00000010|OUTRO|NF1|1|0|0");
        QTest::newRow("recusada") << false << QStringList{"0002|3", "0001|2"} << QStringLiteral("00000010")
                                  << QStringList{outra, "00000011|CONFECÇÕES ALFA|NF10|4|2|0"};
        QTest::newRow("gravada") << true << QStringList{"0001|2"} << QStringLiteral("00000012")
                                 << QStringList{outra, "00000011|CONFECÇÕES ALFA|NF10|3|0|0",
                                                "00000012|CONFECÇÕES ALFA|NF10|1|2|0"};
    }
    void perguntaAntesDeGravar()
    {
        QFETCH(bool, grava);
        QFETCH(QStringList, linhas);
        QFETCH(QString, numero);
        QFETCH(QStringList, gravadas);
        abreEntrada();
        Loja()
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000010"), QStringLiteral("0002"), {{1, 3}},
                       {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")},
                        {QStringLiteral("DATA"), QStringLiteral("2024-03-01")},
                        {QStringLiteral("TIPO"), QStringLiteral("P-77")},
                        {QStringLiteral("B24"), QStringLiteral("ABERTO")},
                        {QStringLiteral("NR"), 3}})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000010"), QStringLiteral("0330"), {{1, 1}},
                       {{QStringLiteral("NOME"), QStringLiteral("OUTRO")},
                        {QStringLiteral("DATA"), QStringLiteral("2024-03-01")},
                        {QStringLiteral("TIPO"), QStringLiteral("NF1")}});
        entregaPedido(QStringLiteral("00000010"));
        if (QTest::currentTestFailed())
            return;
        AtendeCaixas caixas;
        caixas.respostas = {QString()}; // the question is answered below
        QCOMPARE(linhasNaTela(m_w), QStringList{"0002|3"});
        acha(m_w, QStringLiteral("GR"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("GR"));

        // The other terminal takes the store as the clerk answers Yes; three labels are scanned during the wait.
        std::optional<LojaOcupada> outra;
        QTimer responde;
        connect(&responde, &QTimer::timeout, this, [&] {
            if (caixas.textos.size() == 1 && !outra) {
                outra.emplace(grava ? 1800 : -1, grava ? 6000 : 2500);
                caixas.teclado.digita(QStringLiteral("\r"), 1, 300);
                caixas.teclado.digita(QStringLiteral("000103\r000103\r000201\r"), 1, 300);
            }
        });
        responde.start(20);
        caixas.teclado.teclas({QStringLiteral("F2")}, 1, 50);
        QTRY_VERIFY_WITH_TIMEOUT(caixas.textos.size() >= 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        responde.stop();
        outra.reset();
        QCOMPARE(caixas.textos.at(0), QStringLiteral("O número 00000010 já pertence a outra entrada. Deseja gravar a "
                                                     "entrada com o próximo número livre?"));
        if (grava)
            QVERIFY2(caixas.textos.at(1).startsWith(QStringLiteral("Movimentação gravada com sucesso.")),
                     qPrintable(caixas.textos.at(1)));
        else
            // The codes are named when read during the wait; read as the box left, they are taken all the same.
            QVERIFY2(caixas.textos.at(1).startsWith(Textos::OperacaoNaoRealizada) &&
                         !caixas.textos.at(1).contains(QStringLiteral("digitado ou lido")),
                     qPrintable(caixas.textos.at(1)));
        QTRY_COMPARE_WITH_TIMEOUT(linhasNaTela(m_w), linhas, 5000);
        QCOMPARE(texto(m_w, QStringLiteral("EE1")), numero);
        QCOMPARE(texto(m_w, QStringLiteral("GR")), QStringLiteral("0002"));
        QCOMPARE(texto(m_w, QStringLiteral("X1")), QStringLiteral("1"));

        // Saved again, the store free (the refused one asks again, and is answered Yes).
        const qsizetype antes = caixas.textos.size();
        caixas.teclado.teclas({QStringLiteral("F2")}, 1, 50);
        QTRY_VERIFY_WITH_TIMEOUT(caixas.textos.size() > antes && !QApplication::activeModalWidget(), 10000);
        QTest::qWait(300);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(caixas.textos.contains(QStringLiteral("Movimentação gravada com sucesso.")),
                 qPrintable(caixas.textos.join(QLatin1Char('|'))));
        QCOMPARE(entradas(), gravadas);
    }

    // Pieces above the limit in a size box: F1 asks before the line is posted, and a label scanned while the
    // question is up neither answers it nor is lost. "Sim" by hand: the line is posted with its pieces, then the
    // label is one piece of its size on the next line.
    void leituraDuranteAPerguntaDoTamanho()
    {
        abreEntrada();
        digita(acha(m_w, QStringLiteral("GR")), QStringLiteral("0001"));
        enter(acha(m_w, QStringLiteral("GR")));
        digita(acha(m_w, QStringLiteral("X3")), QStringLiteral("12000"));
        QTRY_COMPARE(focado(), QStringLiteral("X3"));
        AtendeCaixas caixas;
        caixas.respostas = {QString()};
        caixas.depois = [](int n, TecladoX& teclado) {
            if (n == 0) {
                teclado.digita(QStringLiteral("000105\r"), 1, 100);
                teclado.digita(QStringLiteral("s"), 1, 400);
            }
        };
        caixas.teclado.teclas({QStringLiteral("F1")}, 1, 50);
        QTRY_COMPARE_WITH_TIMEOUT(texto(m_w, QStringLiteral("X5")), QStringLiteral("1"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        QTest::qWait(300);
        // Scanned 100 ms after the question came on screen, before the clerk could read it: named in it.
        QCOMPARE(caixas.textos, QStringList{QStringLiteral("Quantidade 12.000 acima de 9.999 peças. Confirma esta "
                                                           "quantidade?\nO código lido antes da mensagem é tomado em "
                                                           "seguida.")});
        QCOMPARE(linhasNaTela(m_w), (QStringList{"0002|2", "0001|12000"}));
        QCOMPARE(texto(m_w, QStringLiteral("nr")), QStringLiteral("12002"));
        QCOMPARE(texto(m_w, QStringLiteral("GR")), QStringLiteral("0001"));
        QCOMPARE(texto(m_w, QStringLiteral("X3")), QString());
        QCOMPARE(focado(), QStringLiteral("X5"));
    }

    // F9 with a line not saved, the window opened over a menu: the question is asked over this window, and Não (its
    // Enter) or Esc leaves the clerk here, the keyboard on this window, not on the menu beneath; Sim closes it and
    // the menu has the keyboard.
    void perguntaAoFechar_data()
    {
        QTest::addColumn<QString>("resposta"); // as TecladoX types it
        QTest::addColumn<bool>("fica");
        QTest::newRow("Enter") << QStringLiteral("\r") << true;
        QTest::newRow("Esc") << QStringLiteral("\x1b") << true;
        QTest::newRow("Sim") << QStringLiteral("s") << false;
    }
    void perguntaAoFechar()
    {
        QFETCH(QString, resposta);
        QFETCH(bool, fica);
        QWidget menu;
        auto* opcao = new QLineEdit(&menu);
        opcao->setObjectName(QStringLiteral("opcao"));
        menu.resize(300, 200);
        menu.show();
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        abreEntrada();
        AtendeCaixas caixas;
        caixas.respostas = {resposta};
        caixas.teclado.teclas({QStringLiteral("F9")}, 1, 50);
        QTRY_VERIFY_WITH_TIMEOUT(caixas.textos.size() == 1 && !QApplication::activeModalWidget(), 10000);
        QTest::qWait(300);
        QCOMPARE(caixas.textos, QStringList{QStringLiteral(
                                    "Deseja fechar esta tela?\nAs linhas digitadas e não gravadas serão perdidas.")});
        if (fica) {
            QVERIFY(m_w && m_w->isVisible());
            QTRY_COMPARE(QGuiApplication::focusWindow(), m_w->windowHandle());
            QCOMPARE(linhasNaTela(m_w), QStringList{"0002|2"});
        } else {
            QTRY_VERIFY(!m_w || !m_w->isVisible());
            QTRY_COMPARE(QGuiApplication::focusWindow(), menu.windowHandle());
        }
    }

    // The order window over this one closed by its key (F6), and a scan 1 or 10 ms behind that key: every code
    // reaches this window whole.
    void pedidoFechadoEUmaLeituraLogoAtras_data()
    {
        QTest::addColumn<int>("pausaMs");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("10 ms") << 10;
    }
    void pedidoFechadoEUmaLeituraLogoAtras()
    {
        QFETCH(int, pausaMs);
        abreEntrada();
        acha(m_w, QStringLiteral("GR"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("GR"));
        TecladoX teclado;
        teclado.teclas({QStringLiteral("F6")}, 1, 50);
        QTRY_VERIFY_WITH_TIMEOUT(Janelas::existente(QStringLiteral("PEDIDO")) &&
                                     Janelas::existente(QStringLiteral("PEDIDO"))->isActiveWindow(),
                                 10000);
        QTest::qWait(200);
        teclado.teclas({QStringLiteral("F6")}, 1, 50);
        teclado.digita(QStringLiteral("010101\r010102\r033001\r"), 1, pausaMs);
        QTRY_COMPARE_WITH_TIMEOUT(texto(m_w, QStringLiteral("GR")), QStringLiteral("0330"), 5000);
        QTRY_VERIFY(!LeitorCodigos::algumRetendo());
        QTest::qWait(200);
        QCOMPARE(texto(m_w, QStringLiteral("Recusa")), QString());
        QCOMPARE(linhasNaTela(m_w), QStringList({"0002|2", "0101|2"}));
        QCOMPARE(texto(m_w, QStringLiteral("X1")), QStringLiteral("1"));
        QVERIFY(!Janelas::existente(QStringLiteral("PEDIDO")) ||
                !Janelas::existente(QStringLiteral("PEDIDO"))->isVisible());
    }
};

QTEST_MAIN(TstEntradaX)
#include "tst_entradax.moc"
