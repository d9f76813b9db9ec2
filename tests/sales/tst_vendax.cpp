#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/limitepecas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "people/registro.h"
#include "sales/itensvenda.h"
#include "sales/registro.h"
#include "salesreports/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QString Realizada = QStringLiteral("Operação realizada.");
const QString Confirma = QStringLiteral("Confirma operação?");

// One column of the item grid, line by line: 0 the pieces, 1 ">" + code + "-" + description.
QStringList colunaDaGrade(QWidget* w, int coluna)
{
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    QStringList r;
    for (int l = 0; l < g->rowCount(); ++l)
        r << (g->item(l, coluna) ? g->item(l, coluna)->text() : QString());
    return r;
}

QStringList codigosNaGrade(QWidget* w)
{
    QStringList r;
    for (const QString& produto : colunaDaGrade(w, 1))
        r << produto.mid(1, 6);
    return r;
}

QStringList pecasNaGrade(QWidget* w)
{
    return colunaDaGrade(w, 0);
}

QWidget* ativa(QWidget* w)
{
    w->raise();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, 10000))
        return nullptr;
    return w;
}

// ---------------------------------------------------------------- the counter sale

// Sizes T1..T50; shirts 0001 and 0002 sold in every size; a salesperson and a payment form.
void lojaDaVenda()
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"))
        .referencia(QStringLiteral("0002"), QStringLiteral("CAMISETA LISA"));
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
    Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
}

// The codes of a burst: 0001 and 0002 in turn, sizes 01 upward.
QStringList codigosRajada(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("%1%2")
                 .arg(i % 2 ? QStringLiteral("0002") : QStringLiteral("0001"))
                 .arg(i / 2 + 1, 2, 10, QLatin1Char('0'));
    return r;
}

// The codes of the items stored under sale 1, in order.
QStringList guardadosNaVenda1()
{
    QStringList r;
    for (const QString& v1 : linhasDe(QStringLiteral("SELECT V1 FROM VENDA WHERE CODIGO = '00000001' ORDER BY rowid")))
        r << v1.mid(1, 6);
    return r;
}

const QStringList TresCodigos{"000101", "000202", "000103"};

// A sale of three codes, its payment form and salesperson filled in, the clerk on "01- Grava venda".
QWidget* vendaProntaParaGravar()
{
    QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
    if (!w || !ativa(w))
        return nullptr;
    auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
    for (const QString& c : TresCodigos) {
        foca(gr);
        gr->clear();
        digita(gr, c);
        enter(gr);
    }
    acha<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    for (const auto& [nome, valor] : {std::pair{QStringLiteral("K4"), QStringLiteral("DINHEIRO")},
                                      std::pair{QStringLiteral("VEN"), QStringLiteral("ANA")}}) {
        QWidget* campo = acha(w, nome);
        foca(campo);
        digita(campo, valor);
        QTest::keyClick(campo, Qt::Key_Tab);
        processa();
    }
    QWidget* grava = acha(w, QStringLiteral("Command2"));
    grava->setFocus();
    processa();
    return w;
}

// The sale of lojaDaVenda with 12000 pieces typed before a code and the code 000101 typed, its Enter still to come.
QWidget* vendaComPecasAcimaDoLimite()
{
    lojaDaVenda();
    QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
    if (!w || !ativa(w))
        return nullptr;
    auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
    foca(e7);
    e7->clear();
    digita(e7, QStringLiteral("12000"));
    enter(e7);
    auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
    if (QApplication::focusWidget() != gr)
        return nullptr;
    digita(gr, QStringLiteral("000101"));
    return w;
}

// ---------------------------------------------------------------- the exchange

// Sale 7 sold one shirt 0101 in size P; the shirt also comes in G, the blouse 0412 in P.
void lojaDaTroca()
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {2, 4})
        .referencia(QStringLiteral("0412"), QStringLiteral("BLUSA BORDADA"), {2});
    Loja().movimento(QStringLiteral("VENDA"), QStringLiteral("00000007"), QStringLiteral("0101"), {{2, 1}},
                     {{QStringLiteral("NOME"), QStringLiteral("MARIA")},
                      {QStringLiteral("DATA"), QStringLiteral("2024-03-10")},
                      {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
                      {QStringLiteral("PAGAMENTO"), QStringLiteral("DINHEIRO")},
                      {QStringLiteral("VALOR"), Money::fromCentavos(2290).toDb()},
                      {QStringLiteral("V1"), QStringLiteral(">010102-CAMISA LISA")},
                      {QStringLiteral("V2"), QStringLiteral("P")},
                      {QStringLiteral("V3"), Money::fromCentavos(2290).toDb()},
                      {QStringLiteral("V4"), Money::fromCentavos(2290).toDb()}});
}

QStringList itensDaVenda7()
{
    return linhasDe(
        QStringLiteral("SELECT QTDA, V1, V2, REFERENCIA FROM VENDA WHERE CODIGO = '00000007' ORDER BY rowid"));
}

// The exchange window on sale 7, its item chosen and the shirt in G typed as the product handed over, the
// clerk on "> GRAVA".
QWidget* trocaProntaParaGravar()
{
    QWidget* w = Janelas::abreModal(QStringLiteral("troca"));
    if (!w || !ativa(w))
        return nullptr;
    digita(acha<QLineEdit>(w, QStringLiteral("nr")), QStringLiteral("7"));
    clica(acha<QPushButton>(w, QStringLiteral("Command1")));
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    const QPoint celula = g->visualItemRect(g->item(0, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula);
    processa();
    auto* t2 = acha<QLineEdit>(w, QStringLiteral("T2"));
    foca(t2);
    digita(t2, QStringLiteral("010104"));
    enter(t2);
    processa();
    if (focado() != QLatin1String("Command2"))
        return nullptr;
    return w;
}

} // namespace

// The counter sale and the exchange through the X window system's own key delivery and real boxes: what is
// typed or scanned while a save waits for another terminal acts after the save on the window as it stands
// then, or, the save refused, is charged once or shown as not used, never joined into what was being saved.
class TstVendaX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        vendas::registraJanelas();
        pessoas::registraJanelas();
        relatoriosvenda::registraJanelas();
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // The rows that scan labels, or type sale lines (code, Enter) faster than a person's 100 ms a key, judge the
    // scanner's pace and run alone; those that only type during the wait run beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        bool julga = true;
        if (funcao == "vendaRecusada") {
            QFETCH(int, rajada);
            julga = rajada > 0;
        } else if (funcao == "troca") {
            QFETCH(QString, lido);
            julga = !lido.isEmpty();
        } else if (funcao == "linhasDigitadasEmSeguida") {
            QFETCH(int, ritmo);
            julga = ritmo < 100;
        }
        if (!nestaVez(julga))
            QSKIP("outra vez do programa");
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
    }

    void cleanup()
    {
        // A window closed with work unsaved asks; the answer No lets it go.
        Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
            return Mensagem::Retorno{Mensagem::Resposta::Nao, {}};
        });
        Janelas::fechaTodas();
        m_amb.reset();
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
    }

    // A sale refused past its wait keeps its three items and its closing; a burst scanned during the wait is
    // charged code by code after the refusal, each once and none lost; keys typed meanwhile are shown as not
    // used, never joined into the sale: a quantity typed after a scan (Tab to the quantity, the pieces, Enter)
    // stays out of the code scanned and of the next one. Saved again, the sale is what the screen shows.
    void vendaRecusada_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("rajada");
        QTest::addColumn<QStringList>("teclas"); // X key names, typed 60 ms apart after the burst
        QTest::addColumn<QString>("naoUsado");
        QTest::newRow("60 códigos") << "us" << 60 << QStringList() << QString();
        QTest::newRow("digitado com BackSpace, Tab e acentos no teclado br")
            << "br" << 0 << QStringList{"1", "2", "BackSpace", "3", "Tab", "dead_tilde", "a", "o", "Return"}
            << "\"13\", \"ão\"";
        QTest::newRow("uma leitura e a quantidade digitada")
            << "us" << 1 << QStringList{"Tab", "3", "Return"} << "\"3\"";
    }
    void vendaRecusada()
    {
        QFETCH(QString, layout);
        QFETCH(int, rajada);
        QFETCH(QStringList, teclas);
        QFETCH(QString, naoUsado);
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {layout}), 0);
        lojaDaVenda();
        QWidget* w = vendaProntaParaGravar();
        QVERIFY(w);
        QCOMPARE(focado(), QStringLiteral("Command2"));
        AtendeCaixas caixas;
        {
            LojaOcupada outra(-1, 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            QString codigos;
            for (const QString& c : codigosRajada(rajada))
                codigos += c + QLatin1Char('\r');
            if (!codigos.isEmpty())
                caixas.teclado.digita(codigos, 1, 300);
            if (!teclas.isEmpty())
                caixas.teclado.teclas(teclas, 60, 300);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        }
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        const QString recusa = caixas.textos.value(0);
        QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
        if (rajada == 1)
            QVERIFY2(recusa.contains(QStringLiteral("O código lido durante a espera")), qPrintable(recusa));
        else if (rajada)
            QVERIFY2(recusa.contains(QStringLiteral("Os %1 códigos lidos").arg(rajada)), qPrintable(recusa));
        if (!naoUsado.isEmpty())
            QVERIFY2(recusa.contains(QStringLiteral("não foi usado: %1.").arg(naoUsado)), qPrintable(recusa));
        else
            QVERIFY2(!recusa.contains(QStringLiteral("não foi usado")), qPrintable(recusa));
        QVERIFY2(!recusa.contains(QStringLiteral("digitado ou lido")), qPrintable(recusa));
        const QStringList naTela = TresCodigos + codigosRajada(rajada);
        QTRY_COMPARE_WITH_TIMEOUT(codigosNaGrade(w), naTela, 10000);
        QTest::qWait(200);
        QCOMPARE(codigosNaGrade(w), naTela);
        QCOMPARE(pecasNaGrade(w), QStringList(naTela.size(), QStringLiteral("1")));
        QCOMPARE(texto(w, QStringLiteral("E7")), QStringLiteral("1"));
        QCOMPARE(texto(w, QStringLiteral("K4")), QStringLiteral("DINHEIRO"));
        QCOMPARE(texto(w, QStringLiteral("VEN")), QStringLiteral("ANA"));
        QCOMPARE(texto(w, QStringLiteral("CODIGO")), QString());
        QCOMPARE(linhasDe(QStringLiteral("SELECT COUNT(*) FROM VENDA")), QStringList{"0"});
        QCOMPARE(linhasDe(QStringLiteral("SELECT COUNT(*) FROM VENDA1")), QStringList{"0"});

        // Saved once the other terminal let go: every line on the screen, once. With no code read meanwhile the
        // clerk is still on "01- Grava venda", where the recording was started: one Enter records it.
        if (rajada == 0) {
            QCOMPARE(focado(), QStringLiteral("Command2"));
            caixas.teclado.digita(QStringLiteral("\r"));
        } else {
            clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        }
        QTRY_COMPARE(texto(w, QStringLiteral("CODIGO")), QStringLiteral("00000001"));
        QCOMPARE(guardadosNaVenda1(), naTela);
        QCOMPARE(linhasDe(QStringLiteral("SELECT DISTINCT QTDA FROM VENDA")), QStringList{"1"});
        QCOMPARE(caixas.textos.size(), 1);
    }

    // A sale saved after a wait: what was scanned during the wait is the next sale, on the item page as it stands
    // after the recording; what was typed by hand acts on nothing and is named on the window as not used: a scan
    // and a code typed with a BackSpace, a whole burst, or a scan and then a quantity and a code typed.
    void vendaGravadaDepoisDaEspera_data()
    {
        QTest::addColumn<QString>("lido");     // scanned 300 ms into the wait
        QTest::addColumn<QString>("digitado"); // then typed by hand, 80 ms a key
        QTest::addColumn<QStringList>("proxima");
        QTest::addColumn<QStringList>("pecas");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("naoUsado"); // named on the window
        QTest::newRow("leitura e um código digitado com BackSpace")
            << "000201\r"
            << "000104\b3\r" << QStringList{"000201"} << QStringList{"1"} << "1"
            << "\"000103\"";
        QTest::newRow("leitura e a quantidade digitada")
            << "000201\r"
            << "\t3\r000104\r" << QStringList{"000201"} << QStringList{"1"} << "1"
            << "\"3\", \"000104\"";
        QString rajada;
        for (const QString& c : codigosRajada(60))
            rajada += c + QLatin1Char('\r');
        QTest::newRow("60 códigos") << rajada << QString() << codigosRajada(60) << QStringList(60, QStringLiteral("1"))
                                    << "1" << QString();
    }
    void vendaGravadaDepoisDaEspera()
    {
        QFETCH(QString, lido);
        QFETCH(QString, digitado);
        QFETCH(QStringList, proxima);
        QFETCH(QStringList, pecas);
        QFETCH(QString, quantidade);
        QFETCH(QString, naoUsado);
        lojaDaVenda();
        QWidget* w = vendaProntaParaGravar();
        QVERIFY(w);
        AtendeCaixas caixas;
        {
            LojaOcupada outra(2000, 6000);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            caixas.teclado.digita(lido, 1, 300);
            if (!digitado.isEmpty())
                caixas.teclado.digita(digitado, 80, 200);
            (void)QTest::qWaitFor([&] { return codigosNaGrade(w) == proxima; }, 10000);
            outra.solta();
        }
        QTest::qWait(300);
        QCOMPARE(caixas.textos, QStringList());
        QCOMPARE(guardadosNaVenda1(), TresCodigos);
        QCOMPARE(codigosNaGrade(w), proxima);
        QCOMPARE(pecasNaGrade(w), pecas);
        QCOMPARE(texto(w, QStringLiteral("E7")), quantidade);
        QCOMPARE(acha<QTabWidget>(w, QStringLiteral("SSTab1"))->currentIndex(), 0);
        if (!naoUsado.isEmpty()) {
            QString nomeado;
            for (QLabel* l : w->findChildren<QLabel*>(QStringLiteral("naoUsado")))
                nomeado = l->text();
            QVERIFY2(nomeado.contains(QStringLiteral("não foi usado: %1.").arg(naoUsado)), qPrintable(nomeado));
        }
    }

    // The exchange: the product handed over typed, "> GRAVA", "Confirma operação?" answered Yes, and during the
    // wait that follows a code scanned or typed. Saved: the window shows the sale as stored, the choice done;
    // "Operação realizada." says a code scanned is taken next (and it is, once answered), or names what was typed
    // as not used. Refused: the chosen item and the product stay, the code scanned is read once, what was typed
    // is shown as not used.
    void troca_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QStringList>("teclas"); // X key names, typed 70 ms apart after the scan
        QTest::addColumn<QString>("t2");
        QTest::addColumn<QString>("naoUsado");
        QTest::addColumn<QString>("t1");
        // The same label scanned sixty times: one piece more for each code read.
        const QString rajada = QStringLiteral("041202\r").repeated(60);
        QTest::newRow("gravada, uma leitura")
            << true << "041202\r" << QStringList() << "041202"
            << QStringLiteral("\nO código lido durante a espera é tomado em seguida.") << "1";
        QTest::newRow("gravada, código digitado com BackSpace e Tab")
            << true << QString() << QStringList{"0", "4", "1", "2", "0", "3", "BackSpace", "2", "Tab"} << ""
            << QStringLiteral("\nO que foi digitado durante a espera não foi usado: \"041202\".") << "";
        QTest::newRow("gravada, 60 códigos")
            << true << rajada << QStringList() << "041202"
            << QStringLiteral("\nOs 60 códigos lidos durante a espera são tomados em seguida.") << "60";
        QTest::newRow("recusada, uma leitura e o digitado")
            << false << "041202\r" << QStringList{"3", "BackSpace", "5", "Tab", "9"} << "041202"
            << "\"5\", \"9\""
            << "1";
        QTest::newRow("recusada, 60 códigos") << false << rajada << QStringList() << "041202" << QString() << "60";
    }
    void troca()
    {
        QFETCH(bool, grava);
        QFETCH(QString, lido);
        QFETCH(QStringList, teclas);
        QFETCH(QString, t2);
        QFETCH(QString, naoUsado);
        QFETCH(QString, t1);
        lojaDaTroca();
        const QStringList antes = itensDaVenda7();
        QWidget* w = trocaProntaParaGravar();
        QVERIFY(w);
        AtendeCaixas caixas;
        // Whether the window stood as after the save when the word that it was saved opened.
        QString t2NaCaixa;
        caixas.depois = [&](int n, TecladoX& teclado) {
            if (n == 0) {
                if (!lido.isEmpty())
                    teclado.digita(lido, 1, 300);
                if (!teclas.isEmpty())
                    teclado.teclas(teclas, 70, lido.isEmpty() ? 300 : 150);
            } else if (n == 1) {
                t2NaCaixa = texto(w, QStringLiteral("T2"));
            }
        };
        {
            LojaOcupada outra(grava ? 2000 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 12000);
        }
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QTest::qWait(300);
        QCOMPARE(caixas.textos.value(0), Confirma);
        const QString segunda = caixas.textos.value(1);
        QCOMPARE(texto(w, QStringLiteral("T2")), t2);
        // The product of the code, once read; a code typed during the wait shows nothing.
        QCOMPARE(texto(w, QStringLiteral("T3")), t2.isEmpty() ? QString() : QStringLiteral("BLUSA BORDADA"));
        QCOMPARE(texto(w, QStringLiteral("T4")), t2.isEmpty() ? QString() : QStringLiteral("P"));
        QCOMPARE(texto(w, QStringLiteral("T1")), t1);
        if (grava) {
            QCOMPARE(segunda, Realizada + naoUsado);
            // Typed by hand, the code was in the field before the box opened (a code read waits behind a box).
            if (lido.isEmpty())
                QCOMPARE(t2NaCaixa, t2);
            QCOMPARE(itensDaVenda7(), QStringList{"1|>010104-CAMISA LISA|G|0101"});
            // The sale as stored; the item exchanged is no longer the one picked.
            QCOMPARE(texto(w, QStringLiteral("p2")), QString());
            auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
            QCOMPARE(g->rowCount(), 1);
            QCOMPARE(g->item(0, 1)->text(), QStringLiteral(">010104-CAMISA LISA"));
        } else {
            QVERIFY2(segunda.startsWith(Textos::OperacaoNaoRealizada), qPrintable(segunda));
            const int lidos = int(lido.count(QLatin1Char('\r')));
            QVERIFY2(segunda.contains(lidos == 1 ? QStringLiteral("O código lido durante a espera")
                                                 : QStringLiteral("Os %1 códigos lidos").arg(lidos)),
                     qPrintable(segunda));
            if (naoUsado.isEmpty())
                QVERIFY2(!segunda.contains(QStringLiteral("não foi usado")), qPrintable(segunda));
            else
                QVERIFY2(segunda.contains(QStringLiteral("não foi usado: %1.").arg(naoUsado)), qPrintable(segunda));
            QCOMPARE(itensDaVenda7(), antes);
            QCOMPARE(texto(w, QStringLiteral("p2")), QStringLiteral("010102"));
        }
    }

    // Pieces above the limit typed before a code: its Enter asks. A label scanned while the question is up, before the
    // clerk could read it, neither answers it nor is lost; one scanned 1 ms behind the clerk's answer, its third key
    // held back on its way, is read whole. "Sim": the item typed is charged with its pieces, then the label once, one
    // piece; the totals follow both. "Não" (Enter, the default; n; Esc): the item typed is not charged, and the label
    // is charged once, one piece: never with the pieces refused, nor its tail taken for pieces or for a code of its
    // own.
    void leituraEPerguntaDaQuantidade_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<int>("atrasoMs"); // of the third key of a label scanned behind the answer; 0: scanned before
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QStringList>("pecas");
        QTest::addColumn<QString>("total");
        const QStringList ambos{"000101", "000202"};
        const QStringList so{"000202"};
        const QString totalAmbos = QStringLiteral("274.822,90");
        const QString totalSo = QStringLiteral("22,90");
        QTest::newRow("lida antes, sim") << "s" << 0 << ambos << QStringList{"12000", "1"} << totalAmbos;
        QTest::newRow("lida antes, não") << "\r" << 0 << so << QStringList{"1"} << totalSo;
        for (int atraso : {15, 30}) {
            QTest::addRow("lida depois, n, %d ms", atraso) << "n" << atraso << so << QStringList{"1"} << totalSo;
            QTest::addRow("lida depois, Esc, %d ms", atraso) << "\x1b" << atraso << so << QStringList{"1"} << totalSo;
            QTest::addRow("lida depois, s, %d ms", atraso)
                << "s" << atraso << ambos << QStringList{"12000", "1"} << totalAmbos;
        }
    }
    void leituraEPerguntaDaQuantidade()
    {
        QFETCH(QString, resposta);
        QFETCH(int, atrasoMs);
        QFETCH(QStringList, codigos);
        QFETCH(QStringList, pecas);
        QFETCH(QString, total);
        QWidget* w = vendaComPecasAcimaDoLimite();
        QVERIFY(w);
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        AtendeCaixas caixas;
        caixas.respostas = {QString()};
        caixas.depois = [&](int n, TecladoX& teclado) {
            if (n != 0)
                return;
            if (atrasoMs == 0) {
                teclado.digita(QStringLiteral("000202\r"), 1, 100);
                teclado.digita(resposta, 1, 400);
            } else {
                teclado.digita(resposta, 1, 400);
                teclado.digita(QStringLiteral("00"), 1, 1);
                teclado.digita(QStringLiteral("0202\r"), 1, atrasoMs);
            }
        };
        caixas.teclado.digita(QStringLiteral("\r"));
        QTRY_COMPARE_WITH_TIMEOUT(codigosNaGrade(w), codigos, 10000);
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QTest::qWait(500);
        // Scanned 100 ms after the question came on screen, before the clerk could read it: named in it.
        const QString naCaixa =
            atrasoMs == 0 ? QStringLiteral("\nO código lido antes da mensagem é tomado em seguida.") : QString();
        QCOMPARE(caixas.textos, QStringList{LimitePecas::pergunta(12000, LimitePecas::Padrao) + naCaixa});
        QCOMPARE(codigosNaGrade(w), codigos);
        QCOMPARE(pecasNaGrade(w), pecas);
        QCOMPARE(texto(w, QStringLiteral("TL")), total);
        QCOMPARE(texto(w, QStringLiteral("W3")), total);
        QCOMPARE(texto(w, QStringLiteral("Recusa")), QString());
        QCOMPARE(texto(w, QStringLiteral("E7")), QStringLiteral("1"));
        QCOMPARE(texto(w, QStringLiteral("GR")), QString());
        QCOMPARE(QApplication::focusWidget(), gr);
    }

    // Sale lines typed one after the other at a person's pace, the store free: a code and Enter (one piece), or
    // Tab to the pieces, their number, Enter, then the code and Enter. Each line is taken at once with no box and
    // the keys behind it act as typed: every line as typed, none lost, none joined to the next.
    void linhasDigitadasEmSeguida_data()
    {
        QTest::addColumn<int>("ritmo"); // ms between keys
        for (int ritmo : {60, 90, 120})
            QTest::addRow("%d ms por tecla", ritmo) << ritmo;
    }
    void linhasDigitadasEmSeguida()
    {
        QFETCH(int, ritmo);
        lojaDaVenda();
        QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
        QVERIFY(w && ativa(w));
        QTRY_COMPARE(focado(), QStringLiteral("GR"));
        AtendeCaixas caixas;
        caixas.teclado.digita(QStringLiteral("000101\r\t3\r000202\r000103\r\t2\r000204\r"), ritmo, 50);
        const QStringList codigos{"000101", "000202", "000103", "000204"};
        QTRY_COMPARE_WITH_TIMEOUT(codigosNaGrade(w), codigos, 15000);
        QTest::qWait(300);
        QCOMPARE(codigosNaGrade(w), codigos);
        QCOMPARE(pecasNaGrade(w), (QStringList{"1", "3", "1", "2"}));
        QCOMPARE(caixas.textos, QStringList());
        QCOMPARE(texto(w, QStringLiteral("GR")), QString());
        QCOMPARE(texto(w, QStringLiteral("E7")), QStringLiteral("1"));
        QCOMPARE(focado(), QStringLiteral("GR"));
    }
};

QTEST_MAIN(TstVendaX)
#include "tst_vendax.moc"
