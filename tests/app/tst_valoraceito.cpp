// What the store keeps of an amount or a date is what its field took, whatever road took it there: leaving the
// field with Tab, a label scanned, F1, the menu bar reached with Alt and its entry taken with Enter (or the entry's
// letter with Alt), a click on the save button, or the window taking the keyboard from the field before the clerk
// left it. An amount far above the figure it answers is asked about once on each road: "Sim" stores it, "Não"
// stores nothing of it, and the amount the clerk types over it is judged afresh and is the one stored. A date the
// field refuses is refused on the menu bar's road as on the button's.

#include "accounts/bxx.h"
#include "accounts/tituloconta.h"
#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/saidacampo.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The window system's clock, as the key events carry it.
quint32& relogio()
{
    static quint32 t = 900000;
    return t;
}

// A key with its modifiers to whatever has the focus, offered to the window's shortcuts first as the window system
// does.
void teclaCom(int k, Qt::KeyboardModifiers mods, const QString& texto = QString())
{
    relogio() += 300;
    if (qt_sendShortcutOverrideEvent(QApplication::focusWidget(), relogio(), k, mods, texto))
        return;
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(tipo, k, mods, texto);
        e.setTimestamp(relogio());
        if (QWidget* foco = QApplication::focusWidget())
            QApplication::sendEvent(foco, &e);
    }
}

// Alt alone takes the clerk to the menu bar, on its first entry; Enter runs that entry.
void altEnter()
{
    teclaCom(Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
    teclaCom(Qt::Key_Return, Qt::NoModifier);
    processaTudo();
}

void prepara(Ambiente& amb, const QString& resposta)
{
    if (resposta == QLatin1String("Sim"))
        amb.respondeSim();
    else if (resposta == QStringLiteral("Não"))
        amb.respondeNao();
}

// A sale of one shirt at 22,90, on its closing page; salesperson ANA and payment form DINHEIRO registered.
QWidget* fechamentoDeVenda()
{
    Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"), {3});
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
    Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
    QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
    QApplication::setActiveWindow(w);
    processa();
    digitaEm(w, QStringLiteral("GR"), QStringLiteral("000103"));
    enter(acha(w, QStringLiteral("GR")));
    clica(w, QStringLiteral("Command10"));
    return w;
}

QString valorGuardado(const QString& sql)
{
    return linhasDe(sql).join(QLatin1Char(';'));
}

// The columns of a table of an amount asked about above its bound.
void colunasDoLimite()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("redigitado");
    QTest::addColumn<QString>("guardado");
}

// The amounts a row types and what the store then holds: within the bound, and far above it.
struct Limite
{
    const char* dentro;
    const char* acima;
    const char* guardadoDentro;
    const char* guardadoAcima;
};

// Three rows for each road (after the window's name, when the table has one): an amount within the bound, asked
// nothing; one above it answered "Não" and then typed again within it; one above it answered "Sim".
void linhasDoLimite(std::initializer_list<const char*> caminhos, const Limite& l, const char* janela = nullptr)
{
    for (const char* caminho : caminhos) {
        const auto linha = [&](const char* caso) -> QTestData& {
            QTestData& d = janela ? QTest::addRow("%s, %s, %s", janela, caminho, caso) << janela
                                  : QTest::addRow("%s, %s", caminho, caso);
            return d << caminho;
        };
        linha("dentro") << l.dentro << ""
                        << "" << l.guardadoDentro;
        linha("Não, redigitado") << l.acima << "Não" << l.dentro << l.guardadoDentro;
        linha("Sim") << l.acima << "Sim"
                     << "" << l.guardadoAcima;
    }
}

// A row of linhasDoLimite (or one whose amount the field refuses as it is typed, answered "recusa"): the amount
// typed and the road taken (digitaESegue). The question is asked only above the bound, "Sim" stores the amount;
// after "Não" or a refusal nothing is stored (guardados() gives nada) and the window is as aposRecusa checks it (the
// answers what follows needs given there too); the amount typed over it then is stored, asked nothing.
void confereLimite(Ambiente& amb, const std::function<void(const QString&)>& digitaESegue,
                   const std::function<QString()>& guardados, const QString& pergunta, const QString& nada,
                   const std::function<void()>& aposRecusa)
{
    QFETCH(QString, digitado);
    QFETCH(QString, resposta);
    QFETCH(QString, redigitado);
    QFETCH(QString, guardado);
    amb.limpaMensagens();
    digitaESegue(digitado);
    if (resposta != QStringLiteral("Não") && resposta != QLatin1String("recusa")) {
        QCOMPARE(amb.textos().contains(pergunta), resposta == QLatin1String("Sim"));
        QCOMPARE(guardados(), guardado);
        return;
    }
    QCOMPARE(guardados(), nada);
    if (resposta == QStringLiteral("Não"))
        QCOMPARE(amb.textos().first(), pergunta);
    aposRecusa();
    if (QTest::currentTestFailed())
        return;
    // The amount typed over it is the one judged and stored.
    amb.limpaMensagens();
    digitaESegue(redigitado);
    QCOMPARE(amb.textos().filter(QStringLiteral("Confirma este valor?")), QStringList());
    QCOMPARE(guardados(), guardado);
}

} // namespace

class TstValorAceito : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup()
    {
        // A window with work unsaved asks as it closes: No lets it go.
        Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
            return Mensagem::Retorno{Mensagem::Resposta::Nao, {}};
        });
        Janelas::fechaTodas();
    }

    // The cost of a line loaded by a scan, in the stock entry and in the customer order (registered at 14,95: asked
    // above 1.495,00), by each road that posts the line and saves it.
    void custoDaLinha_data()
    {
        QTest::addColumn<QString>("janela");
        colunasDoLimite();
        for (const char* janela : {"ENTRADA", "PEDIDO"})
            linhasDoLimite({"Tab", "leitura", "F1", "barra"}, {"1495", "777703", "1495.00", "777703.00"}, janela);
        // Typed where the cost goes and refused as it is typed: a minus, a label the store lacks.
        for (const char* janela : {"ENTRADA", "PEDIDO"})
            for (const char* recusado : {"-3", "000503"})
                QTest::addRow("%s, leitura, %s", janela, recusado) << janela << "leitura" << recusado << "recusa"
                                                                   << "12,50"
                                                                   << "12.50";
    }
    void custoDaLinha()
    {
        QFETCH(QString, janela);
        QFETCH(QString, caminho);
        QFETCH(QString, digitado);
        QFETCH(QString, resposta);
        Ambiente amb;
        const QVariantMap custo{{QStringLiteral("E7"), Money::fromCentavos(1495).toDb()}};
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {3}, custo)
            .referencia(QStringLiteral("0202"), QStringLiteral("SAIA"), {3}, custo)
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA SILVA"))
            .fornecedor(QStringLiteral("0001"), QStringLiteral("ALFA"));
        QWidget* w = Janelas::abre(janela);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        const bool entrada = janela == QLatin1String("ENTRADA");
        if (entrada) {
            auto* tipo = acha<QComboBox>(w, QStringLiteral("EE5"));
            foca(tipo);
            tipo->setEditText(QStringLiteral("UMA ENTRADA"));
            enter(tipo);
            digitaEm(w, QStringLiteral("EE3"), QStringLiteral("ALFA"));
        } else {
            digitaEm(w, QStringLiteral("EE4"), QStringLiteral("P-77"));
            digitaEm(w, QStringLiteral("EE3"), QStringLiteral("maria silva"));
            enter(acha(w, QStringLiteral("EE3")));
        }
        const QString tabela = entrada ? QStringLiteral("ENTRA") : QStringLiteral("SAI");
        const auto custoGuardado = [&] {
            return valorGuardado(
                QStringLiteral("SELECT printf('%.2f', VALOR / 10000.0) FROM %1 WHERE REFERENCIA = '0101'").arg(tabela));
        };
        // Saved as the clerk saves: F2 in the entry, Alt+G in the order; the menu bar's road saves by itself.
        const auto grava = [&] {
            if (entrada)
                tecla(Qt::Key_F2);
            else
                teclaCom(Qt::Key_G, Qt::AltModifier);
            processaTudo();
        };
        const auto segue = [&] {
            if (caminho == QLatin1String("Tab")) {
                tecla(Qt::Key_Tab);
                processaTudo();
                grava();
            } else if (caminho == QLatin1String("leitura")) {
                enfileiraTeclas(QStringLiteral("020203\n"));
                esperaTeclas();
                grava();
            } else if (caminho == QLatin1String("F1")) {
                tecla(Qt::Key_F1);
                processaTudo();
                grava();
            } else if (entrada) {
                altEnter();
            } else {
                teclaCom(Qt::Key_G, Qt::AltModifier);
                processaTudo();
            }
        };
        enfileiraTeclas(QStringLiteral("010103\n"));
        esperaTeclas();
        QCOMPARE(texto(w, QStringLiteral("X3")), QStringLiteral("1"));
        prepara(amb, resposta);
        // Not taken: the cost stays in sight for the clerk, and a label scanned meanwhile waits, named on the line.
        confereLimite(
            amb,
            [&](const QString& custo) {
                digitaEm(w, QStringLiteral("E7"), custo);
                segue();
            },
            custoGuardado,
            QStringLiteral("Valor 777.703,00 acima de 1.495,00 (100 vezes o custo cadastrado, 14,95). Confirma este "
                           "valor?"),
            QString(),
            [&] {
                QCOMPARE(texto(w, QStringLiteral("E7")), digitado);
                if (resposta == QLatin1String("recusa"))
                    QVERIFY2(texto(w, QStringLiteral("Recusa")).startsWith(QStringLiteral("020203: ")),
                             qPrintable(texto(w, QStringLiteral("Recusa"))));
            });
    }

    // What the customer paid, on the sale's closing page (a sale of 22,90: asked above 2.290,00), left with Tab and
    // then recorded, recorded with a click at once, or after the window took the keyboard from the field; and the value
    // of an instalment, which "< Lança" reads.
    void pagoNaVenda_data()
    {
        colunasDoLimite(); // guardado: VENDA1's W4 and W5, and the cash book's entries
        linhasDoLimite({"Tab", "clique", "janela"}, {"50", "999999", "50.00 27.10 22.90", "999999.00 999976.10 22.90"});
    }
    void pagoNaVenda()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, resposta);
        Ambiente amb;
        QWidget* w = fechamentoDeVenda();
        preenche(w, QStringLiteral("VEN"), QStringLiteral("ANA"));
        preenche(w, QStringLiteral("K4"), QStringLiteral("DINHEIRO"));
        const auto guardados = [] {
            return valorGuardado(QStringLiteral("SELECT printf('%.2f %.2f', W4 / 10000.0, W5 / 10000.0) FROM VENDA1")) +
                   QLatin1Char(' ') + valorGuardado(QStringLiteral("SELECT printf('%.2f', A5 / 10000.0) FROM CAIXA"));
        };
        prepara(amb, resposta);
        // After "Não" the clerk is back on the field, the amount refused selected for him: the one he types over it,
        // and the change worked out from it, are what is shown and recorded.
        confereLimite(
            amb,
            [&](const QString& pago) {
                digitaEm(w, QStringLiteral("W4"), pago);
                if (caminho == QLatin1String("Tab"))
                    tecla(Qt::Key_Tab);
                else if (caminho == QLatin1String("janela"))
                    acha(w, QStringLiteral("VEN"))->setFocus(Qt::ActiveWindowFocusReason);
                processaTudo();
                clica(w, QStringLiteral("Command2"));
                processaTudo();
            },
            guardados,
            QStringLiteral("Valor 999.999,00 acima de 2.290,00 (100 vezes o total da venda, 22,90). Confirma este "
                           "valor?"),
            QStringLiteral(" "), [&] { QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("W4"))); });
    }

    // An instalment's value far above the sale, answered "Não", then the keyboard taken elsewhere by the window, not
    // by the clerk: "< Lança", pressed by the program, reads it through the same door, asks again, and makes nothing
    // of it.
    void parcelaNaoAceita()
    {
        Ambiente amb;
        QWidget* w = fechamentoDeVenda();
        preenche(w, QStringLiteral("k5"), QStringLiteral("2"));
        amb.respondeNao();
        digitaEm(w, QStringLiteral("K2"), QStringLiteral("777703"));
        tecla(Qt::Key_Tab);
        processaTudo();
        QCOMPARE(amb.textos().size(), 1);
        // Away from the field without leaving it as the clerk does: the window itself took the keyboard.
        acha(w, QStringLiteral("Grid3"))->setFocus(Qt::ActiveWindowFocusReason);
        processa();
        amb.limpaMensagens();
        amb.respondeNao();
        QMetaObject::invokeMethod(acha<QPushButton>(w, QStringLiteral("Command4")), "click");
        processaTudo();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Valor 777.703,00 acima de 2.290,00 (100 vezes o total da "
                                                          "venda, 22,90). Confirma este valor?")});
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid3"))->rowCount(), 0);
    }

    // The amount an account's settlement moves (an account of 100,00, due ten days ago: asked above 10.000,00), by
    // each road that settles it: Tab and then Confirma, Confirma clicked at once, its access key, and Confirma
    // after the window itself, not the clerk, took the keyboard from the field.
    void pagoNaBaixa_data()
    {
        colunasDoLimite(); // guardado: the account's VP and the cash book's entry
        linhasDoLimite({"Tab", "clique", "Alt+C", "janela"}, {"80", "777703", "80.00 80.00", "777703.00 777703.00"});
    }
    void pagoNaBaixa()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, resposta);
        Ambiente amb;
        Loja::insere(QStringLiteral("CONTAS"), {{QStringLiteral("CODIGO"), QStringLiteral("000001")},
                                                {QStringLiteral("D1"), TituloConta::Receber},
                                                {QStringLiteral("D2"), QStringLiteral("2024-01-10")},
                                                {QStringLiteral("D3"), QStringLiteral("2024-03-05")},
                                                {QStringLiteral("D5"), Money::fromReais(100).toDb()},
                                                {QStringLiteral("D6"), QStringLiteral("MENSALIDADE")},
                                                {QStringLiteral("D9"), QStringLiteral("MARIA")},
                                                {QStringLiteral("BX"), TituloConta::Aberta}});
        bxx::abreConta(QStringLiteral("000001"));
        processa();
        QWidget* w = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        const auto guardados = [] {
            return valorGuardado(
                       QStringLiteral("SELECT printf('%.2f', VP / 10000.0) FROM CONTAS WHERE VP IS NOT NULL")) +
                   QLatin1Char(' ') + valorGuardado(QStringLiteral("SELECT printf('%.2f', A5 / 10000.0) FROM CAIXA"));
        };
        // Every other question of the settlement is answered yes; after "Não" the amount is asked about again as
        // long as it is in the field, and left at the box's own "Não".
        const auto respondeOResto = [&] {
            for (int i = 0; i < 3; ++i)
                amb.respondeSim();
        };
        prepara(amb, resposta);
        if (resposta != QStringLiteral("Não"))
            respondeOResto();
        confereLimite(
            amb,
            [&](const QString& pago) {
                digitaEm(w, QStringLiteral("VP"), pago);
                if (caminho == QLatin1String("Tab")) {
                    tecla(Qt::Key_Tab);
                    processaTudo();
                } else if (caminho == QLatin1String("janela")) {
                    acha(w, QStringLiteral("DVP"))->setFocus(Qt::ActiveWindowFocusReason);
                    processa();
                }
                if (caminho == QLatin1String("Alt+C")) {
                    // The access key presses the button once it has shown itself pressed.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                    QTest::qWait(300);
                } else {
                    clica(w, QStringLiteral("SSCommand4"));
                }
                processaTudo();
            },
            guardados,
            QStringLiteral("Valor 777.703,00 acima de 10.000,00 (100 vezes o valor da conta, 100,00). Confirma este "
                           "valor?"),
            QStringLiteral(" "),
            [&] {
                QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("VP")));
                respondeOResto();
            });
    }

    // An amount the cash book's field refuses (below zero), typed and then posted by each road that posts it: Tab and
    // then the save button, the button at once, the menu bar reached with Alt, and the button after the window took
    // the keyboard from the field. Nothing is posted; the amount typed over it is. The field asks no question.
    void valorNoCaixa_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("digitado");
        for (const char* caminho : {"Tab", "clique", "barra", "janela"}) {
            QTest::addRow("%s, dentro", caminho) << caminho << "50";
            QTest::addRow("%s, recusado, redigitado", caminho) << caminho << "-5";
        }
    }
    void valorNoCaixa()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, digitado);
        Ambiente amb;
        QWidget* w = Janelas::abre(QStringLiteral("CAIXA"));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        auto* operacao = acha<QComboBox>(w, QStringLiteral("A2"));
        operacao->setCurrentIndex(operacao->findText(QStringLiteral("Crédito")));
        digita(acha<QComboBox>(w, QStringLiteral("A6"))->lineEdit(), QStringLiteral("PAGAMENTO LUZ"));
        const auto segue = [&] {
            if (caminho == QLatin1String("Tab")) {
                tecla(Qt::Key_Tab);
                processaTudo();
            } else if (caminho == QLatin1String("janela")) {
                acha(w, QStringLiteral("A3"))->setFocus(Qt::ActiveWindowFocusReason);
                processa();
            }
            if (caminho == QLatin1String("barra"))
                altEnter();
            else
                clica(w, QStringLiteral("Command16"));
            processaTudo();
        };
        const auto guardado = [] {
            return valorGuardado(QStringLiteral("SELECT printf('%.2f', A5 / 10000.0) FROM CAIXA"));
        };
        amb.limpaMensagens();
        digitaEm(w, QStringLiteral("A5"), digitado);
        segue();
        if (digitado == QLatin1String("50")) {
            QCOMPARE(amb.textos(), QStringList());
            QCOMPARE(guardado(), QStringLiteral("50.00"));
            return;
        }
        // Told on leaving the field and again by the save that finds it still there.
        QVERIFY(!amb.textos().isEmpty());
        QCOMPARE(amb.textos().filter(amb.textos().first()).size(), amb.textos().size());
        QCOMPARE(guardado(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("A5")));
        QCOMPARE(texto(w, QStringLiteral("A5")), digitado);
        amb.limpaMensagens();
        digitaEm(w, QStringLiteral("A5"), QStringLiteral("50"));
        segue();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(guardado(), QStringLiteral("50.00"));
    }

    // A member of the class no road above names: a product's minimum stock typed far above what a count takes without
    // a word, and saved from the menu after the window, not the clerk, took the keyboard from the field. The save
    // reads it through the same door: asked about once, "Não" saves nothing, "Sim" saves it.
    void estoqueMinimoNaoDeixado_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("Não") << "Não"
                             << "";
        QTest::newRow("Sim") << "Sim"
                             << "10000";
    }
    void estoqueMinimoNaoDeixado()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, guardado);
        Ambiente amb;
        Loja().gradePadrao();
        QWidget* w = Janelas::abre(QStringLiteral("PRODUTO"));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        digitaEm(w, QStringLiteral("E1"), QStringLiteral("TÊNIS"));
        digitaEm(w, QStringLiteral("E2"), QStringLiteral("MEIA"));
        digitaEm(w, QStringLiteral("E5"), QStringLiteral("10000"));
        acha(w, QStringLiteral("E2"))->setFocus(Qt::ActiveWindowFocusReason);
        processa();
        prepara(amb, resposta);
        amb.limpaMensagens();
        acha<QAction>(w, QStringLiteral("df"))->trigger();
        processaTudo();
        QCOMPARE(amb.textos().filter(QStringLiteral("Confirma esta quantidade?")).size(), 1);
        QCOMPARE(valorGuardado(QStringLiteral("SELECT E5 FROM GRUPO WHERE E2 = 'MEIA'")), guardado);
    }

    // A product whose stored minimum stock is above what a count takes without a word, loaded and saved with another
    // field changed: the figure the store holds is no slip the clerk typed, and is not asked about.
    void estoqueMinimoGuardado()
    {
        Ambiente amb;
        Loja().gradePadrao().referencia(
            QStringLiteral("0101"), QStringLiteral("MEIA"), {3},
            {{QStringLiteral("E1"), QStringLiteral("MEIAS")}, {QStringLiteral("E5"), 12000}});
        QWidget* w = Janelas::abre(QStringLiteral("PRODUTO"));
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        digitaEm(w, QStringLiteral("GR"), QStringLiteral("0101"));
        enter(acha(w, QStringLiteral("GR")));
        QCOMPARE(texto(w, QStringLiteral("E5")), QStringLiteral("12000"));
        digitaEm(w, QStringLiteral("E2"), QStringLiteral("MEIA LONGA"));
        amb.limpaMensagens();
        acha<QAction>(w, QStringLiteral("df"))->trigger();
        processaTudo();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Referência gravada com sucesso.")});
        QCOMPARE(valorGuardado(QStringLiteral("SELECT E2 || '|' || E5 FROM GRUPO")),
                 QStringLiteral("MEIA LONGA|12000.0"));
    }

    // A date the field refuses, typed and then saved from the menu bar reached with Alt: refused as the save button
    // refuses it, nothing stored; the right date typed over it is stored. The supplier register's date of
    // registration, the cash book's day, and the stock entry's date.
    void dataPelaBarra_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("recusado");
        QTest::addColumn<QString>("certo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("FORNE") << "FORNE"
                               << "A4"
                               << "01012031"
                               << "01022024"
                               << "SELECT a4 FROM CLI WHERE a2 = 'BETA'"
                               << "2024-02-01";
        QTest::newRow("CAIXA") << "CAIXA"
                               << "A1"
                               << "01012031"
                               << "01032024"
                               << "SELECT A1 FROM CAIXA"
                               << "2024-03-01";
        QTest::newRow("ENTRADA") << "ENTRADA"
                                 << "EE2"
                                 << "01012031"
                                 << "01022024"
                                 << "SELECT DISTINCT DATA FROM ENTRA"
                                 << "2024-02-01";
    }
    void dataPelaBarra()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, recusado);
        QFETCH(QString, certo);
        QFETCH(QString, sql);
        QFETCH(QString, guardado);
        Ambiente amb;
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {3})
            .fornecedor(QStringLiteral("0001"), QStringLiteral("ALFA"));
        QWidget* w = Janelas::abre(janela);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        if (janela == QLatin1String("FORNE")) {
            digitaEm(w, QStringLiteral("A2"), QStringLiteral("BETA"));
        } else if (janela == QLatin1String("CAIXA")) {
            auto* operacao = acha<QComboBox>(w, QStringLiteral("A2"));
            operacao->setCurrentIndex(operacao->findText(QStringLiteral("Crédito")));
            digita(acha<QComboBox>(w, QStringLiteral("A6"))->lineEdit(), QStringLiteral("PAGAMENTO LUZ"));
            digitaEm(w, QStringLiteral("A5"), QStringLiteral("50"));
        } else {
            auto* tipo = acha<QComboBox>(w, QStringLiteral("EE5"));
            foca(tipo);
            tipo->setEditText(QStringLiteral("UMA ENTRADA"));
            enter(tipo);
            digitaEm(w, QStringLiteral("EE3"), QStringLiteral("ALFA"));
            enfileiraTeclas(QStringLiteral("010103\n"));
            esperaTeclas();
        }
        amb.limpaMensagens();
        digitaEm(w, campo, recusado);
        altEnter();
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().startsWith(QStringLiteral("Data inválida.")), qPrintable(amb.textos().first()));
        QCOMPARE(valorGuardado(sql), QString());
        QTRY_COMPARE(QApplication::focusWidget(), acha(w, campo));
        amb.limpaMensagens();
        digitaEm(w, campo, certo);
        altEnter();
        QCOMPARE(valorGuardado(sql), guardado);
    }
};

QTEST_MAIN(TstValorAceito)
#include "tst_valoraceito.moc"
