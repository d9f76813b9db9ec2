// The cash book, the account entry and the customer register while another terminal holds the store: what the
// clerk types during the wait, through the X window system's own key delivery and real boxes. A save refused past
// its wait keeps on the screen exactly what it held and names what was typed meanwhile as not used; so does a save
// made after a short wait, in its word or on the window, the typing acting on no control. The save is
// started as the clerk starts it: from the menu bar by keyboard (Alt, Enter), by a click on the window's save
// button or by a button's Alt+1; a delete and a question answered before the save likewise. None of these windows
// reads codes; the first row runs before any window that does was ever built in the program.

#include "accounts/registro.h"
#include "cash/registro.h"
#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "people/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tecladox.h"

#include "gestosx.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// How the clerk starts the save: from the menu bar by keyboard, or by a click on the save button.
constexpr int Menu = 0;
constexpr int Botao = 1;

// What each window stores of the record being saved.
QStringList guardados(const QString& janela)
{
    if (janela == QLatin1String("CAIXA"))
        return linhasDe(QStringLiteral("SELECT A6 FROM CAIXA ORDER BY codigo"));
    if (janela == QLatin1String("Contas"))
        return linhasDe(QStringLiteral("SELECT D9 FROM CONTAS ORDER BY CODIGO"));
    return linhasDe(QStringLiteral("SELECT A9 || '|' || COALESCE(A11, '') FROM CADA ORDER BY CODIGO"));
}

// The text of a field on the window's screen.
QString naTela(const QWidget* janela, const QString& campo)
{
    QWidget* w = janela->findChild<QWidget*>(campo);
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    return QStringLiteral("(sem %1)").arg(campo);
}

} // namespace

class TstEsperaTelasX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;

    // The window on the screen, active, with the record about to be saved: typed by the clerk into the field the
    // save starts from, the rest already there.
    QWidget* abre(const QString& nome, TecladoX& teclado)
    {
        QWidget* w = Janelas::abre(nome);
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 10000))
            return nullptr;
        QString campo;
        QString digitado;
        if (nome == QLatin1String("CAIXA")) {
            campo = QStringLiteral("A6");
            digitado = QStringLiteral("TESTE A");
        } else if (nome == QLatin1String("Contas")) {
            w->findChild<QComboBox*>(QStringLiteral("D6"))->setEditText(QStringLiteral("ALUGUEL"));
            campo = QStringLiteral("D9");
            digitado = QStringLiteral("MARIA");
        } else {
            w->findChild<QComboBox*>(QStringLiteral("A1"))->setEditText(QStringLiteral("JOSE DA SILVA"));
            w->findChild<QComboBox*>(QStringLiteral("A26"))->setEditText(QStringLiteral("VIP"));
            campo = QStringLiteral("A9");
            digitado = QStringLiteral("RUA A");
        }
        QWidget* alvo = w->findChild<QWidget*>(campo);
        alvo->setFocus(Qt::MouseFocusReason);
        if (!QTest::qWaitFor([alvo] { return QApplication::focusWidget() == alvo; }))
            return nullptr;
        teclado.digita(digitado, 20, 50);
        if (!QTest::qWaitFor([&] { return naTela(w, campo) == digitado; }, 5000))
            return nullptr;
        return w;
    }

    // The save started as the clerk starts it; the keys of the wait are queued behind it.
    static void grava(QWidget* janela, int inicio, TecladoX& teclado)
    {
        if (inicio == Botao) {
            clicaX(janela->findChild<QPushButton*>(QStringLiteral("Command16")));
        } else {
            teclado.teclas({QStringLiteral("Alt_L")}, 1, 1);
            teclado.teclas({QStringLiteral("Return")}, 1, 150);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        caixa::registraJanelas();
        contas::registraJanelas();
        pessoas::registraJanelas();
        // As the program does at its start; no window that reads codes is ever built here.
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    void init()
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
    }

    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
        m_amb.reset();
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
    }

    // A save refused past its wait: the screen keeps what the refused save held; what was typed during the wait
    // (BackSpace and Tab with it) is never joined into it, and the refusal shows it as not used. Saved again once
    // the other terminal let go, the record is what the screen kept.
    void recusaDepoisDaEspera_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("teclas"); // X key names, typed 60 ms apart during the wait
        QTest::addColumn<QString>("naoUsado");
        QTest::addColumn<QString>("campo"); // the field the save started from, and what it keeps
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QStringList>("guardado"); // once saved again
        const QStringList descritivo = {"space", "X", "Y", "Z", "BackSpace", "W", "Tab", "A", "B", "C"};
        const QStringList endereco = {"space", "1", "2", "3", "BackSpace", "4", "Tab", "C", "E", "N", "T", "R", "O"};
        // First: nothing that reads codes was built yet.
        QTest::newRow("CAIXA, início do programa, botão Grava")
            << "CAIXA" << Botao << "us" << descritivo << "\" XYW\", \"ABC\""
            << "A6"
            << "TESTE A" << QStringList{"TESTE A"};
        QTest::newRow("CAIXA, menu Grava") << "CAIXA" << Menu << "us" << descritivo << "\" XYW\", \"ABC\""
                                           << "A6"
                                           << "TESTE A" << QStringList{"TESTE A"};
        QTest::newRow("CAIXA, menu Grava, acentos no teclado br")
            << "CAIXA" << Menu << "br" << QStringList{"space", "dead_acute", "e", "x", "space", "dead_tilde", "a", "o"}
            << "\" éx ão\""
            << "A6"
            << "TESTE A" << QStringList{"TESTE A"};
        QTest::newRow("Cadastro, novo, botão Grava")
            << "Cadastro" << Botao << "us" << endereco << "\" 124\", \"CENTRO\""
            << "A9"
            << "RUA A" << QStringList{"RUA A|"};
        QTest::newRow("Cadastro, novo, menu Grava") << "Cadastro" << Menu << "us" << endereco << "\" 124\", \"CENTRO\""
                                                    << "A9"
                                                    << "RUA A" << QStringList{"RUA A|"};
        QTest::newRow("Cadastro, novo, menu Grava, Enter no meio")
            << "Cadastro" << Menu << "us" << QStringList{"space", "1", "2", "Return", "C", "E", "N"}
            << "\" 12\", \"CEN\""
            << "A9"
            << "RUA A" << QStringList{"RUA A|"};
    }
    void recusaDepoisDaEspera()
    {
        QFETCH(QString, janela);
        QFETCH(int, inicio);
        QFETCH(QString, layout);
        QFETCH(QStringList, teclas);
        QFETCH(QString, naoUsado);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QStringList, guardado);
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {layout}), 0);
        AtendeCaixas caixas;
        QWidget* w = abre(janela, caixas.teclado);
        QVERIFY(w);
        {
            // The wait outlasts the typing by far, even on a busy machine.
            LojaOcupada outra(-1, 2500);
            QVERIFY(outra.ok());
            grava(w, inicio, caixas.teclado);
            caixas.teclado.teclas(teclas, 60, 300);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QString recusa = caixas.textos.value(0);
        QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
        QVERIFY2(recusa.contains(QStringLiteral("não foi usado: %1.").arg(naoUsado)), qPrintable(recusa));
        QVERIFY2(!recusa.contains(QStringLiteral("digitado ou lido")), qPrintable(recusa));
        QTest::qWait(200);
        QCOMPARE(naTela(w, campo), valor);
        if (janela == QLatin1String("Cadastro"))
            QCOMPARE(naTela(w, QStringLiteral("A11")), QString());
        QCOMPARE(guardados(janela), QStringList());
        // Saved again, the store free: what the screen kept, nothing else.
        grava(w, inicio, caixas.teclado);
        QTRY_COMPARE_WITH_TIMEOUT(guardados(janela), guardado, 8000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(caixas.textos.size(), janela == QLatin1String("Cadastro") ? 2 : 1);
    }

    // The account entry asks before it saves. The question answered, the box is gone and the window has the
    // keyboard before the save waits; what is typed during the wait acts on nothing and is named as not used in the
    // outcome, saved or refused.
    void contaDepoisDaPergunta_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("digitado"); // typed after the answer: a burst up to the space, then by hand
        QTest::addColumn<QString>("texto");    // what follows "Operação não realizada." or the word of the save
        QTest::newRow("gravada após a espera")
            << true << QStringLiteral("\t\t\t12\b3 X")
            << QStringLiteral("Inclusão realizada com sucesso.\nO que foi digitado durante a espera não foi usado: "
                              "\"13 X\".");
        QTest::newRow("recusada após a espera")
            << false << QStringLiteral(" SILVA") << QStringLiteral("não foi usado: \" SILVA\".");
    }
    void contaDepoisDaPergunta()
    {
        QFETCH(bool, grava);
        QFETCH(QString, digitado);
        QFETCH(QString, texto);
        AtendeCaixas caixas;
        QWidget* w = abre(QStringLiteral("Contas"), caixas.teclado);
        QVERIFY(w);
        caixas.aoAtenderAPrimeira = digitado;
        {
            LojaOcupada outra(grava ? 2000 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            this->grava(w, Menu, caixas.teclado);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(caixas.textos.value(0).startsWith(QStringLiteral("Confirma inclusão em:")),
                 qPrintable(caixas.textos.value(0)));
        QVERIFY2(caixas.textos.value(1).contains(texto), qPrintable(caixas.textos.value(1)));
        QTest::qWait(200);
        if (grava) {
            QCOMPARE(guardados(QStringLiteral("Contas")), QStringList{"MARIA"});
            // The fields emptied by the save for the next account; the typing reached none of them.
            QCOMPARE(naTela(w, QStringLiteral("D9")), QString());
            QCOMPARE(naTela(w, QStringLiteral("D4")), QString());
        } else {
            QVERIFY2(caixas.textos.value(1).startsWith(Textos::OperacaoNaoRealizada),
                     qPrintable(caixas.textos.value(1)));
            QCOMPARE(guardados(QStringLiteral("Contas")), QStringList());
            QCOMPARE(naTela(w, QStringLiteral("D9")), QStringLiteral("MARIA"));
            QCOMPARE(naTela(w, QStringLiteral("D4")), QString());
        }
    }

    // A customer deleted from the register's menu bar, the question answered, the store held meanwhile: deleted
    // after the wait, the screen is empty for a new customer before the word that it was done; refused, the
    // customer stays on the screen; either way the name typed meanwhile is named as not used.
    void exclusaoDeCliente_data()
    {
        QTest::addColumn<bool>("exclui");
        QTest::newRow("excluído após a espera") << true;
        QTest::newRow("recusada após a espera") << false;
    }
    void exclusaoDeCliente()
    {
        QFETCH(bool, exclui);
        Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        AtendeCaixas caixas;
        caixas.respostas = {QStringLiteral("s")}; // a deletion is asked with Não the default
        QWidget* w = Janelas::abre(QStringLiteral("Cadastro"));
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto* nome = w->findChild<QComboBox*>(QStringLiteral("A1"));
        nome->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), nome);
        // The customer found by the name typed, the clerk goes on to the next field.
        caixas.teclado.digita(QStringLiteral("MARIA\t"), 20, 50);
        QTRY_COMPARE(naTela(w, QStringLiteral("NN")), QStringLiteral("0001"));
        QTRY_VERIFY(QApplication::focusWidget() != nome);
        caixas.aoAtenderAPrimeira = QStringLiteral("ANA X");
        {
            LojaOcupada outra(exclui ? 2000 : -1, exclui ? 6000 : 2500);
            QVERIFY(outra.ok());
            // Exclui, the third entry of the bar.
            caixas.teclado.teclas({QStringLiteral("Alt_L"), QStringLiteral("Right"), QStringLiteral("Right")}, 60, 1);
            caixas.teclado.teclas({QStringLiteral("Return")}, 1, 100);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(caixas.textos.value(0), QStringLiteral("Deseja realmente apagar este cadastro?"));
        QTest::qWait(200);
        if (exclui) {
            QCOMPARE(caixas.textos.value(1),
                     Textos::ExclusaoRealizada +
                         QStringLiteral("\nO que foi digitado durante a espera não foi usado: \"ANA X\"."));
            QCOMPARE(guardados(QStringLiteral("Cadastro")), QStringList());
            QCOMPARE(naTela(w, QStringLiteral("A1")), QString());
            QCOMPARE(naTela(w, QStringLiteral("NN")), QString());
        } else {
            const QString recusa = caixas.textos.value(1);
            QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
            QVERIFY2(recusa.contains(QStringLiteral("não foi usado: \"ANA X\".")), qPrintable(recusa));
            QCOMPARE(guardados(QStringLiteral("Cadastro")).size(), 1);
            QCOMPARE(naTela(w, QStringLiteral("A1")), QStringLiteral("MARIA"));
            QCOMPARE(naTela(w, QStringLiteral("NN")), QStringLiteral("0001"));
        }
    }

    // A save after a short wait: what was typed meanwhile acts on no control, and is named as not used in the word
    // of the save, or on the window when it says none: the cash book emptied for the next entry; the customer
    // still on the register's screen as stored.
    void gravaDepoisDaEspera_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("digitado");    // typed 60 ms apart during the wait
        QTest::addColumn<QStringList>("acentos"); // then these keys, as X names them
        QTest::addColumn<QStringList>("guardado");
        QTest::addColumn<QString>("caixa"); // the word of the save, none when the window shows none
        QTest::addColumn<QStringList>("campos");
        QTest::addColumn<QStringList>("valores"); // what those fields hold afterwards
        QTest::addColumn<QString>("naoUsado");
        QTest::newRow("CAIXA, menu Grava")
            << "CAIXA" << Menu << "us" << QStringLiteral("\t78\b7\t\t\tSEGUNDA") << QStringList()
            << QStringList{"TESTE A"} << QString() << QStringList{"A3", "A6"} << QStringList{"", ""}
            << QStringLiteral("\"77\", \"SEGUNDA\"");
        QTest::newRow("CAIXA, botão Grava")
            << "CAIXA" << Botao << "us" << QStringLiteral("\t78\b7\t\t\tSEGUNDA") << QStringList()
            << QStringList{"TESTE A"} << QString() << QStringList{"A3", "A6"} << QStringList{"", ""}
            << QStringLiteral("\"77\", \"SEGUNDA\"");
        QTest::newRow("CAIXA, menu Grava, Enter e acentos no teclado br")
            << "CAIXA" << Menu << "br" << QStringLiteral("\t78\b7\r\r\r")
            << QStringList{"dead_acute", "e", "x", "space", "dead_tilde", "a", "o"} << QStringList{"TESTE A"}
            << QString() << QStringList{"A6", "A3"} << QStringList{"", ""}
            << QStringLiteral("\"77\", Enter, Enter, \"éx ão\"");
        QTest::newRow("Cadastro, novo, botão Grava")
            << "Cadastro" << Botao << "us" << QStringLiteral(" 123\b4\tCENTRO") << QStringList()
            << QStringList{"RUA A|"} << QStringLiteral("Registro gravado com sucesso.") << QStringList{"A9", "A11"}
            << QStringList{"RUA A", ""} << QStringLiteral("\" 124\", \"CENTRO\"");
        QTest::newRow("Cadastro, novo, menu Grava")
            << "Cadastro" << Menu << "us" << QStringLiteral(" 123\b4\tCENTRO") << QStringList() << QStringList{"RUA A|"}
            << QStringLiteral("Registro gravado com sucesso.") << QStringList{"A9", "A11"} << QStringList{"RUA A", ""}
            << QStringLiteral("\" 124\", \"CENTRO\"");
    }
    void gravaDepoisDaEspera()
    {
        QFETCH(QString, janela);
        QFETCH(int, inicio);
        QFETCH(QString, layout);
        QFETCH(QString, digitado);
        QFETCH(QStringList, acentos);
        QFETCH(QStringList, guardado);
        QFETCH(QString, caixa);
        QFETCH(QStringList, campos);
        QFETCH(QStringList, valores);
        QFETCH(QString, naoUsado);
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {layout}), 0);
        AtendeCaixas caixas;
        QWidget* w = abre(janela, caixas.teclado);
        QVERIFY(w);
        {
            LojaOcupada outra(2000, 6000);
            QVERIFY(outra.ok());
            grava(w, inicio, caixas.teclado);
            caixas.teclado.digita(digitado, 60, 300);
            caixas.teclado.teclas(acentos, 60, 60);
            QTRY_COMPARE_WITH_TIMEOUT(guardados(janela), guardado, 10000);
        }
        if (!caixa.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(!caixas.textos.isEmpty(), 5000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(300);
        for (int i = 0; i < campos.size(); ++i)
            QCOMPARE(naTela(w, campos.at(i)), valores.at(i));
        const QString nomeado = QStringLiteral("O que foi digitado durante a espera não foi usado: %1.").arg(naoUsado);
        if (caixa.isEmpty()) {
            QCOMPARE(caixas.textos, QStringList());
            QVERIFY(naJanela(w).contains(nomeado));
        } else {
            QCOMPARE(caixas.textos, QStringList{caixa + QLatin1Char('\n') + nomeado});
        }
    }

    // The opening of the cash, confirmed by its button's Alt+1 from the amount, over the cash book. Saved after a
    // wait, the window closes: what was typed meanwhile reaches no field of the cash book beneath, and is named
    // there. Refused, the window stays with its amount and what was typed is named as not used.
    void aberturaPeloAtalho_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("gravada após a espera") << true;
        QTest::newRow("recusada após a espera") << false;
    }
    void aberturaPeloAtalho()
    {
        QFETCH(bool, grava);
        AtendeCaixas caixas;
        QWidget* caixa = Janelas::abre(QStringLiteral("CAIXA"));
        QVERIFY(caixa);
        caixa->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(caixa, 10000));
        auto* a6 = caixa->findChild<QComboBox*>(QStringLiteral("A6"));
        a6->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), a6);
        // Alt+1 on the cash book opens the window of the opening, the amount ready.
        atalhoX(QStringLiteral("1"));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() &&
                                     QApplication::activeModalWidget()->objectName() == QLatin1String("ABRECX"),
                                 5000);
        QPointer<QWidget> abertura = QApplication::activeModalWidget();
        auto* valor = abertura->findChild<QLineEdit*>(QStringLiteral("A1"));
        QTRY_COMPARE(QApplication::focusWidget(), valor);
        QTRY_VERIFY(QGuiApplication::focusWindow() == abertura->windowHandle());
        caixas.teclado.digita(QStringLiteral("100"), 30, 50);
        QTRY_VERIFY(valor->text().startsWith(QStringLiteral("100")));
        const QString digitado = valor->text();
        {
            LojaOcupada outra(grava ? 2000 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            atalhoX(QStringLiteral("1"));
            caixas.teclado.digita(QStringLiteral("PROXIMA"), 60, 300);
            if (grava)
                QTRY_COMPARE_WITH_TIMEOUT(guardados(QStringLiteral("CAIXA")).size(), 1, 10000);
            else
                QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        }
        if (grava) {
            QTRY_VERIFY(!abertura);
            QTest::qWait(300);
            QCOMPARE(a6->currentText(), QString());
            QCOMPARE(caixas.textos, QStringList());
            QVERIFY2(naJanela(caixa).contains(QStringLiteral("não foi usado: \"PROXIMA\".")),
                     qPrintable(naJanela(caixa)));
        } else {
            QTRY_VERIFY(QApplication::activeModalWidget() == abertura.data());
            const QString recusa = caixas.textos.value(0);
            QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
            QVERIFY2(recusa.contains(QStringLiteral("não foi usado: \"PROXIMA\".")), qPrintable(recusa));
            QTest::qWait(200);
            QCOMPARE(valor->text(), digitado);
            QCOMPARE(a6->currentText(), QString());
            QCOMPARE(guardados(QStringLiteral("CAIXA")), QStringList());
        }
    }
};

QTEST_MAIN(TstEsperaTelasX)
#include "tst_esperatelasx.moc"
