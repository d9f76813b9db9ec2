/*
 * Tests the accounts window end to end: what it shows on opening, the order of its fields, saving
 * and refusing a new account, the day's settled money, relaunching an account, and deleting one.
 * The helpers write rows straight into CONTAS, type into the entry fields and fire menu actions by
 * their object name; the tests then read the table back with SQL and compare the boxes the
 * Ambiente collected. From what the tests show, "sds" saves, "dfdf" relaunches, "fgfg" deletes and
 * "asasss" starts a new entry. Every test builds its own teste::Ambiente and cleanup closes all
 * windows after each one. Tests that cut down the window registry restore it with
 * contas::registraJanelas before they end.
 */
#include "accounts/contas.h"
#include "accounts/registro.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/relogio.h"
#include "common/valordigitado.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using teste::texto;

namespace {

// The day the tests run on (the Ambiente's clock).
const QString Hoje = QStringLiteral("15/03/2024");
// The same day in the ISO form the date columns of CONTAS hold; the SQL checks compare against
// this, and the window shows Hoje.
const QString HojeIso = QStringLiteral("2024-03-15");

// Opens or reuses the window registered as "Contas"; qobject_cast yields null if that name builds
// some other widget.
Contas* abre()
{
    return qobject_cast<Contas*>(Janelas::abre(QStringLiteral("Contas")));
}

// The accounts window alone, as in a program where the windows it opens are not there.
void soAJanelaDeContas()
{
    // Only "Contas" stays registered, so any other window it reaches for finds nothing; the tests
    // that call this clear and re-register the full set before returning.
    Janelas::fechaTodas();
    Janelas::limpaRegistro();
    Janelas::registra(QStringLiteral("Contas"), [] { return new Contas; });
}

// Fires a QAction found by object name, then processes events so the boxes and refreshes it causes
// are done before the test reads the window.
void menu(QWidget* w, const char* nome)
{
    w->findChild<QAction*>(QString::fromLatin1(nome))->trigger();
    teste::processa();
}

// An account written straight into the table, as a sale posting or another terminal would.
void conta(const QString& codigo, const QString& d1, const QString& bx, const QVariant& d2, const QVariant& d5,
           const QVariantMap& extras = {})
{
    // D3 (due) copies D2 (issue) and D6 becomes "HIST <code>", so a row without extras is due on
    // the day it was issued.
    QVariantMap c{{QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("D1"), d1},
                  {QStringLiteral("BX"), bx},
                  {QStringLiteral("D2"), d2},
                  {QStringLiteral("D3"), d2},
                  {QStringLiteral("D5"), d5},
                  {QStringLiteral("D6"), QStringLiteral("HIST ") + codigo}};
    // insert replaces a key already present, so extras can override D3 or D6 as well as add
    // columns such as VENDA or GRUPO.
    for (auto it = extras.constBegin(); it != extras.constEnd(); ++it)
        c.insert(it.key(), it.value());
    teste::Loja::insere(QStringLiteral("CONTAS"), c);
}

// Money is stored as an integer of ten-thousandths: reais(1234.56) is 12345600 and reais(10.01) is
// 100100; qRound64 rounds to the nearest unit.
qint64 reais(double v)
{
    return qRound64(v * 10000);
}

int guardadas()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS")).toInt();
}

// Empty cells give an empty string, so the list always has one entry per row and the order of rows
// is kept.
QStringList coluna(const QTableWidget* g, int c)
{
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << (g->item(i, c) ? g->item(i, c)->text() : QString());
    return r;
}

// Types an account into the entry fields.
void digitaConta(Contas* w, const QString& operacao, const QString& vencimento, const QString& valor,
                 const QString& historico, bool avista = false)
{
    // Each masked field is emptied before typing so the typed digits are not mixed with the
    // default it already shows (today's date, "0,00"), and Enter is pressed on D3 and D5 as a
    // clerk would leave them.
    teste::acha<QComboBox>(w, QStringLiteral("D1"))->setCurrentText(operacao);
    auto* d3 = teste::acha<CampoMascara>(w, QStringLiteral("D3"));
    d3->setTexto(QString());
    teste::digita(d3, vencimento);
    teste::enter(d3);
    teste::digita(teste::acha(w, QStringLiteral("D4")), QStringLiteral("NF 77"));
    auto* d5 = teste::acha<CampoMascara>(w, QStringLiteral("D5"));
    d5->setTexto(QString());
    teste::digita(d5, valor);
    teste::enter(d5);
    teste::digita(teste::acha(w, QStringLiteral("D6")), historico);
    teste::digita(teste::acha(w, QStringLiteral("D9")), QStringLiteral("Fornecedor Novo"));
    // CN is the cash tick: grava shows it decides BX ("F" ticked, "A" not) and whether PG and VP
    // are filled.
    teste::acha<QCheckBox>(w, QStringLiteral("CN"))->setChecked(avista);
}

} // namespace

class TstContas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the module's windows once for the whole run; cleanup closes them after every test
    // so each one opens a fresh window.
    void initTestCase() { contas::registraJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    void abreComOsCamposDeHoje()
    {
        teste::Ambiente amb;
        // C7 rows feed the D7 list and C8 rows feed the D6 list; the customer goes into the
        // register that D9 reads only when it is entered.
        teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ZÉLIA"));
        teste::Loja::insere(QStringLiteral("C7"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
        teste::Loja::insere(QStringLiteral("C8"), {{QStringLiteral("A1"), QStringLiteral("LUZ")}});
        teste::Loja::insere(QStringLiteral("C8"), {{QStringLiteral("A1"), QStringLiteral("ALUGUEL")}});
        Contas* w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Caixa - Contas"));
        QCOMPARE(texto(w, QStringLiteral("D1")), QStringLiteral("Receber"));
        // All four date fields start on the Ambiente's day, 15/03/2024.
        for (const char* c : {"D2", "D3", "K1", "K2"})
            QCOMPARE(teste::acha<CampoMascara>(w, QString::fromLatin1(c))->texto(), Hoje);
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D5"))->texto(), QStringLiteral("0,00"));
        // A day without settled accounts.
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("0,00"));
        QCOMPARE(texto(w, QStringLiteral("D11X")), QStringLiteral("0,00"));
        QCOMPARE(texto(w, QStringLiteral("SL")), QStringLiteral("0,00"));
        auto* grade = teste::acha<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(grade->rowCount(), 0);
        // Column 6 holds the account code; the other tests read codes through coluna(g, 6).
        QCOMPARE(grade->horizontalHeaderItem(6)->text(), QStringLiteral("Controle"));
        QCOMPARE(teste::acha<QTableWidget>(w, QStringLiteral("Grid2"))->rowCount(), 0);
        QCOMPARE(teste::acha<QTableWidget>(w, QStringLiteral("Grid3"))->rowCount(), 0);
        QCOMPARE(teste::acha<QPushButton>(w, QStringLiteral("Command1"))->text(), QStringLiteral("VER"));
        auto* d6 = teste::acha<QComboBox>(w, QStringLiteral("D6"));
        // ALUGUEL comes first although LUZ was inserted before it, and both C8 rows are listed:
        // two items.
        QCOMPARE(d6->itemText(0), QStringLiteral("ALUGUEL"));
        QCOMPARE(d6->count(), 2);
        QCOMPARE(teste::acha<QComboBox>(w, QStringLiteral("D7"))->itemText(0), QStringLiteral("DINHEIRO"));
        // The names of the register are read as the name box is entered.
        teste::foca(teste::acha(w, QStringLiteral("D9")));
        QCOMPARE(teste::acha<QComboBox>(w, QStringLiteral("D9"))->itemText(0), QStringLiteral("ZÉLIA"));
        QCOMPARE(texto(w, QStringLiteral("D9")), QString());

        // The list editor adds a history and asks the window to read its lists again; the text typed stays.
        d6->setEditText(QStringLiteral("ME"));
        // The new history is in the table before recarregaListas is invoked by name; invokeMethod
        // returns false if the window has no such invokable, which QVERIFY catches.
        teste::Loja::insere(QStringLiteral("C8"), {{QStringLiteral("A1"), QStringLiteral("MERCADORIA")}});
        QVERIFY(QMetaObject::invokeMethod(Janelas::existente(QStringLiteral("Contas")), "recarregaListas"));
        QCOMPARE(d6->count(), 3);
        QCOMPARE(d6->currentText(), QStringLiteral("ME"));
    }

    // A register far longer than a drop-down holds (a store has tens of thousands of customers): each name box of
    // the accounts reads only the first names beginning with what is typed, and still completes a name far down
    // the register.
    void nomesDoCadastroLidosAoDigitar_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("accounts") << "Contas";
        QTest::newRow("settled accounts") << "CONBX";
        QTest::newRow("a customer's accounts") << "CONCLIE";
    }
    // 150 customers named with three-digit numbers sort in numeric order, and ZULMIRA SOUZA sorts
    // after all of them, beyond any first batch of 101 names.
    void nomesDoCadastroLidosAoDigitar()
    {
        QFETCH(QString, janela);
        teste::Ambiente amb;
        teste::Loja loja;
        for (int i = 1; i <= 150; ++i)
            loja.cliente(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')));
        loja.cliente(QStringLiteral("0151"), QStringLiteral("ZULMIRA SOUZA"));
        QWidget* w = Janelas::abre(janela);
        teste::processa();
        auto* nome = teste::acha<QComboBox>(w, QStringLiteral("D9"));
        mostraPagina(nome);
        teste::foca(nome);
        // On entry the box holds a bounded batch of at most 101 names, starting from the first in
        // order.
        QVERIFY2(nome->count() > 0 && nome->count() <= 101, qPrintable(QString::number(nome->count())));
        QCOMPARE(nome->itemText(0), QStringLiteral("CLIENTE 001"));
        // Typed in lower case, "zul" still completes to the stored upper-case name, so the lookup
        // reaches past the first batch; no box may have been shown meanwhile.
        teste::digita(nome, QStringLiteral("zul"));
        QCOMPARE(nome->currentText(), QStringLiteral("ZULMIRA SOUZA"));
        QVERIFY(amb.textos().isEmpty());
    }

    void maoAbreEditorComTitulo_data()
    {
        QTest::addColumn<QString>("mao");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("tipos") << "Image1"
                               << "CADASTRO DE TIPO";
        QTest::newRow("históricos") << "Image2"
                                    << "CADASTRO DE HISTÓRICOS";
    }
    // The two "hand" buttons open the registered "c2" window, each passing its own title through
    // the "titulo" property.
    void maoAbreEditorComTitulo()
    {
        QFETCH(QString, mao);
        QFETCH(QString, titulo);
        teste::Ambiente amb;
        soAJanelaDeContas();
        Contas* w = abre();
        // Until the list editor exists, the hands are off.
        QVERIFY(!teste::acha(w, mao)->isEnabled());
        Janelas::registra(QStringLiteral("c2"), [] { return new QWidget; });
        // The window is hidden and shown again after "c2" is registered; the test relies on this
        // re-show for the hand to become enabled.
        w->hide();
        w->show();
        teste::clica(teste::acha<QPushButton>(w, mao));
        QWidget* editor = Janelas::existente(QStringLiteral("c2"));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->property("titulo").toString(), titulo);
        // Restores the full registry that soAJanelaDeContas removed, so the tests after this one
        // still find every window.
        Janelas::fechaTodas();
        Janelas::limpaRegistro();
        contas::registraJanelas();
    }

    void enterSegueAOrdemDosCampos()
    {
        teste::Ambiente amb;
        Contas* w = abre();
        teste::foca(teste::acha(w, QStringLiteral("D1")));
        QStringList ordem{QStringLiteral("D1")};
        // Eight Enters from D1 walk nine fields; the expected order puts D7 before D6 although D6
        // has the lower number.
        for (int i = 0; i < 8; ++i) {
            teste::enter(QApplication::focusWidget());
            QWidget* f = QApplication::focusWidget();
            // An editable drop-down's focus sits on its line edit.
            while (f && f->objectName().isEmpty())
                f = f->parentWidget();
            ordem << (f ? f->objectName() : QString());
        }
        // Expected: D1, D2, D3, D4, D5, D7, D6, D9, D10.
        QCOMPARE(ordem, (QStringList{"D1", "D2", "D3", "D4", "D5", "D7", "D6", "D9", "D10"}));
    }

    void abreJanelasPeloNome_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("voltaAOperacao");
        QTest::newRow("Busca") << "wewe"
                               << "BUSCON" << true;
        QTest::newRow("Contas a pagar e receber") << "hjuiui"
                                                  << "Impecon" << true;
        QTest::newRow("Resultados") << "ikolp"
                                    << "Prod" << false;
    }
    // Each menu entry opens the window named in its row; until that name is registered the entry
    // is disabled and firing it opens nothing.
    void abreJanelasPeloNome()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, janela);
        QFETCH(bool, voltaAOperacao);
        teste::Ambiente amb;
        soAJanelaDeContas();
        Contas* w = abre();
        auto* acao = w->findChild<QAction*>(entrada);
        // A window not built yet: its entry is off and does nothing.
        QVERIFY(!acao->isEnabled());
        acao->trigger();
        QVERIFY(!Janelas::existente(janela));

        // Once a factory exists under that name, the entry is enabled after the window is hidden
        // and shown again.
        Janelas::registra(janela, [] { return new QLineEdit; });
        w->hide();
        w->show();
        QVERIFY(acao->isEnabled());
        // Focus is put on D6 first so the check below can tell that closing the opened window
        // sends the clerk back to D1 and not to where focus was.
        teste::foca(teste::acha(w, QStringLiteral("D6")));
        acao->trigger();
        teste::processa();
        QWidget* aberta = Janelas::existente(janela);
        QVERIFY(aberta && aberta->isVisible());
        // The opened window is made active and closed, then the accounts window reactivated, as a
        // clerk would go back; only the first two rows expect focus on D1.
        QApplication::setActiveWindow(aberta);
        aberta->setFocus();
        aberta->close();
        teste::processa();
        QApplication::setActiveWindow(w);
        teste::processa();
        if (voltaAOperacao)
            QCOMPARE(QApplication::focusWidget(), teste::acha(w, QStringLiteral("D1")));
        Janelas::fechaTodas();
        Janelas::limpaRegistro();
        contas::registraJanelas();
    }

    // textoValor groups thousands with dots, keeps two decimals and drops the leading zero under
    // one (",50", "-,50"); textoSimples has no grouping, drops trailing zeros and keeps up to four
    // decimals, so 12345 raw reads "1,2345" and zero reads "0".
    void textosDeValor_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("naLista");
        QTest::addColumn<QString>("simples");
        QTest::newRow("meio real") << qint64(5000) << ",50"
                                   << "0,5";
        QTest::newRow("zero") << qint64(0) << ",00"
                              << "0";
        QTest::newRow("negativo abaixo de um") << qint64(-5000) << "-,50"
                                               << "-0,5";
        QTest::newRow("milhares") << qint64(12345000) << "1.234,50"
                                  << "1234,5";
        QTest::newRow("quatro casas") << qint64(12345) << "1,23"
                                      << "1,2345";
        QTest::newRow("milhões") << qint64(12345678900) << "1.234.567,89"
                                 << "1234567,89";
    }
    void textosDeValor()
    {
        QFETCH(qint64, valor);
        QFETCH(QString, naLista);
        QFETCH(QString, simples);
        QCOMPARE(MovimentoDia::textoValor(Money::fromRaw(valor)), naLista);
        QCOMPARE(MovimentoDia::textoSimples(Money::fromRaw(valor)), simples);
    }

    // The due date is typed as ddMMyyyy digits and expected back in ISO; "1234.5" with a dot is
    // read as 1234,50, "10,005" is stored as 100100 (10,01), an empty value as 0, and an
    // impossible, half-typed or empty due date as today.
    void grava_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<bool>("avista");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("d3");
        QTest::addColumn<qint64>("d5");
        QTest::newRow("a receber") << "Receber" << false << "10052024"
                                   << "150,00"
                                   << "2024-05-10" << reais(150);
        QTest::newRow("a pagar, milhares") << "Pagar" << false << "01042024"
                                           << "1.234,56"
                                           << "2024-04-01" << reais(1234.56);
        QTest::newRow("paga à vista") << "Pagar" << true << "15032024"
                                      << "150,00"
                                      << "2024-03-15" << reais(150);
        QTest::newRow("recebida à vista") << "Receber" << true << "15032024"
                                          << "1234.5" << HojeIso << reais(1234.5);
        QTest::newRow("meio centavo") << "Pagar" << false << "10052024"
                                      << "10,005"
                                      << "2024-05-10" << reais(10.01);
        QTest::newRow("valor vazio") << "Receber" << false << "10052024"
                                     << ""
                                     << "2024-05-10" << qint64(0);
        QTest::newRow("vencimento impossível") << "Receber" << false << "31022024"
                                               << "10" << HojeIso << reais(10);
        QTest::newRow("vencimento pela metade") << "Receber" << false << "1203"
                                                << "10" << HojeIso << reais(10);
        QTest::newRow("vencimento vazio") << "Pagar" << false << ""
                                          << "10" << HojeIso << reais(10);
    }
    // Every row expects the confirmation "Confirma inclusão em:" plus the operation, then the
    // success box; respondeSim answers Yes to the confirmation.
    void grava()
    {
        QFETCH(QString, operacao);
        QFETCH(bool, avista);
        QFETCH(QString, vencimento);
        QFETCH(QString, valor);
        QFETCH(QString, d3);
        QFETCH(qint64, d5);
        teste::Ambiente amb;
        Contas* w = abre();
        digitaConta(w, operacao, vencimento, valor, QStringLiteral("aluguel"), avista);
        amb.respondeSim();
        menu(w, "sds");
        // A due date that is no day became today's, and the clerk was told.
        QStringList esperadas{QStringLiteral("Confirma inclusão em:") + operacao,
                              QStringLiteral("Inclusão realizada com sucesso.")};
        // Only a due date that was typed and is no day adds the notice: "31022024" has eight
        // digits but fromString gives an invalid date, "1203" is neither eight digits nor empty,
        // while an empty field turns into today with no notice.
        if (vencimento.size() == 8 ? !QDate::fromString(vencimento, QStringLiteral("ddMMyyyy")).isValid()
                                   : !vencimento.isEmpty())
            esperadas.prepend(Textos::DataTrocadaPorHoje);
        QCOMPARE(amb.textos(), esperadas);
        // Indexes follow this column list: 11 NOME, 13 BX, 14 PG, 15 VP, 16 to 19 DVP, G1, G2, G3.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, GRUPO, "
                                                "BX, PG, VP, DVP, G1, G2, G3, VENDA FROM CONTAS"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("000001"));
        QCOMPARE(q.value(1).toString(), operacao);
        QCOMPARE(q.value(2).toString(), HojeIso);
        QCOMPARE(q.value(3).toString(), d3);
        QCOMPARE(q.value(4).toString(), QStringLiteral("NF 77"));
        QCOMPARE(q.value(5).toLongLong(), d5);
        QCOMPARE(q.value(6).toString(), QStringLiteral("aluguel"));
        QCOMPARE(q.value(7).toString(), QString());
        // D8 stays null while D7 and NOME are stored as empty strings, not null.
        QVERIFY(q.value(8).isNull());
        QCOMPARE(q.value(9).toString(), QStringLiteral("Fornecedor Novo"));
        QCOMPARE(q.value(11).toString(), QString());
        QVERIFY(!q.value(11).isNull());
        QCOMPARE(q.value(13).toString(), avista ? QStringLiteral("F") : QStringLiteral("A"));
        // A cash account is stored already settled: PG equals the due date and VP the value, e.g.
        // the "paga à vista" row gives PG 2024-03-15 and VP 1500000.
        if (avista) {
            QCOMPARE(q.value(14).toString(), d3);
            QCOMPARE(q.value(15).toLongLong(), d5);
        } else {
            QVERIFY(q.value(14).isNull());
            QVERIFY(q.value(15).isNull());
        }
        for (int i = 16; i < 20; ++i)
            QVERIFY(q.value(i).isNull() || q.value(i).toString().isEmpty());
        QVERIFY(!q.next());
        // One DT row comes with each saved account; gravacaoFalhaMantemCampos shows none is left
        // when the insert fails.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM DT")).toInt(), 1);

        // The fields are emptied, the operation stays, the box is unticked.
        QCOMPARE(texto(w, QStringLiteral("D1")), operacao);
        QVERIFY(!teste::acha<QCheckBox>(w, QStringLiteral("CN"))->isChecked());
        for (const char* c : {"D4", "D6", "D7", "D9", "D10", "NN", "Text1"})
            QVERIFY2(texto(w, QString::fromLatin1(c)).isEmpty(), c);
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D3"))->texto(), Hoje);
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D5"))->texto(), QStringLiteral("0,00"));
        // Settled today: among the day's money at once.
        const bool noMovimento = avista;
        QCOMPARE(teste::acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), noMovimento ? 1 : 0);
    }

    // Unconfirmed, the typed "31/02/2024" is left as it is; confirmed, it has become today's date
    // by the time the blank history is refused, and focus goes to D6. A history of spaces only
    // counts as blank.
    void gravaRecusa_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("d3");
        QTest::addColumn<QString>("foco");
        QTest::newRow("não confirmada") << false << "LUZ"
                                        << "Confirma inclusão em:Receber"
                                        << "31/02/2024"
                                        << "";
        QTest::newRow("sem histórico") << true << "  "
                                       << "O campo [Histórico], não pode ficar em branco." << Hoje << "D6";
    }

    // An account paid in cash is born settled on its due day, which is the day of a payment: never after today,
    // never before its issue.
    void aVistaNoFuturoRecusada()
    {
        // The cash account is issued today, so the only day allowed for its due date is today,
        // which is why the range in the box reads from 15/03/2024 to 15/03/2024.
        teste::Ambiente amb;
        Contas* w = abre();
        digitaConta(w, QStringLiteral("Pagar"), QStringLiteral("15042024"), QStringLiteral("150"),
                    QStringLiteral("LUZ"), true);
        amb.respondeSim();
        menu(w, "sds");
        QCOMPARE(amb.textos(),
                 QStringList({"Confirma inclusão em:Pagar", "Data inválida. Digite de 15/03/2024 a 15/03/2024."}));
        QCOMPARE(guardadas(), 0);
        // After the refusal focus is on D3, the field to correct.
        QCOMPARE(QApplication::focusWidget(), teste::acha(w, QStringLiteral("D3")));
    }
    void gravaRecusa()
    {
        QFETCH(bool, confirma);
        QFETCH(QString, historico);
        QFETCH(QString, mensagem);
        QFETCH(QString, d3);
        QFETCH(QString, foco);
        teste::Ambiente amb;
        Contas* w = abre();
        // The cash box is ticked here and must still be ticked after the refusal, with D4 as
        // typed.
        digitaConta(w, QStringLiteral("Receber"), QStringLiteral("10052024"), QStringLiteral("5"), historico, true);
        // A due date typed wrong and not left: the menu command does not leave it.
        auto* d3c = teste::acha<CampoMascara>(w, QStringLiteral("D3"));
        // The due date is replaced with an impossible one and Enter is not pressed, so the field
        // holds raw text when the save command runs.
        d3c->setTexto(QString());
        teste::digita(d3c, QStringLiteral("31022024"));
        if (confirma)
            amb.respondeSim();
        menu(w, "sds");
        QCOMPARE(amb.ultimoTexto(), mensagem);
        QCOMPARE(guardadas(), 0);
        QCOMPARE(d3c->texto(), d3);
        QVERIFY(teste::acha<QCheckBox>(w, QStringLiteral("CN"))->isChecked());
        QCOMPARE(texto(w, QStringLiteral("D4")), QStringLiteral("NF 77"));
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget(), teste::acha(w, foco));
        // No number was used up.
        amb.respondeSim();
        digitaConta(w, QStringLiteral("Receber"), QStringLiteral("10052024"), QStringLiteral("5"),
                    QStringLiteral("LUZ"));
        menu(w, "sds");
        QCOMPARE(Banco::valor(QStringLiteral("SELECT CODIGO FROM CONTAS")).toString(), QStringLiteral("000001"));
    }

    void valorNaoAceitaLetras()
    {
        teste::Ambiente amb;
        Contas* w = abre();
        auto* d5 = teste::acha<CampoMascara>(w, QStringLiteral("D5"));
        d5->setTexto(QString());
        // Letters are dropped as they are typed: "1a2,5b" leaves "12,5".
        teste::digita(d5, QStringLiteral("1a2,5b"));
        QCOMPARE(d5->texto(), QStringLiteral("12,5"));
        d5->setTexto(QString());
        // An emptied value left with Enter goes back to "0,00".
        teste::digita(d5, QString());
        teste::enter(d5);
        QCOMPARE(d5->texto(), QStringLiteral("0,00"));
    }

    // New codes continue from the highest stored one, six digits zero-padded: 000123 gives 000124,
    // then 000125.
    void numerosSeguidos()
    {
        teste::Ambiente amb;
        conta(QStringLiteral("000123"), QStringLiteral("Pagar"), QStringLiteral("A"), QStringLiteral("2024-01-01"),
              reais(5));
        Contas* w = abre();
        for (int i = 0; i < 2; ++i) {
            digitaConta(w, QStringLiteral("Pagar"), QStringLiteral("10052024"), QStringLiteral("5"),
                        QStringLiteral("LUZ"));
            amb.respondeSim();
            menu(w, "sds");
        }
        QCOMPARE(teste::linhasDe(QStringLiteral("SELECT CODIGO FROM CONTAS ORDER BY CODIGO")),
                 (QStringList{"000123", "000124", "000125"}));
    }

    // A store whose database refuses the new row: the clerk is told and keeps what was typed.
    void gravacaoFalhaMantemCampos()
    {
        teste::Ambiente amb;
        // A SQLite trigger aborts every insert into CONTAS, so the save fails in the database
        // after the clerk has confirmed.
        QVERIFY(Banco::exec(QStringLiteral(
            "CREATE TRIGGER recusa BEFORE INSERT ON CONTAS BEGIN SELECT RAISE(ABORT, 'recusada'); END")));
        Contas* w = abre();
        digitaConta(w, QStringLiteral("Pagar"), QStringLiteral("15032024"), QStringLiteral("5"), QStringLiteral("LUZ"),
                    true);
        amb.respondeSim();
        menu(w, "sds");
        // The clerk sees "Operação não realizada.", no DT row is left, and the history, due date
        // and cash tick stay as typed.
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação não realizada."));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM DT")).toInt(), 0);
        QCOMPARE(texto(w, QStringLiteral("D6")), QStringLiteral("LUZ"));
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D3"))->texto(), QStringLiteral("15/03/2024"));
        QVERIFY(teste::acha<QCheckBox>(w, QStringLiteral("CN"))->isChecked());
    }

    void movimentoDoDia()
    {
        // The day on opening is chosen by D2 and a line's first column shows D3: 000012 is issued
        // today, due 29/02, listed and shown as 29/02/2024.
        teste::Ambiente amb;
        const QString ontem = QStringLiteral("2024-03-14");
        // Credits and debits of today, mixed numbers; a sale paid at the counter; what must stay out.
        conta(QStringLiteral("000001"), QStringLiteral("Pagar"), QStringLiteral("F"), HojeIso, reais(100.5));
        conta(QStringLiteral("000002"), QStringLiteral("Receber"), QStringLiteral("F"), HojeIso, reais(0.5));
        // Left out: 000003 is open (BX "A"), 000004 is from yesterday, 000006 and 000007 use
        // lower-case "receber" and "f".
        conta(QStringLiteral("000003"), QStringLiteral("Receber"), QStringLiteral("A"), HojeIso, reais(999));
        conta(QStringLiteral("000004"), QStringLiteral("Receber"), QStringLiteral("F"), ontem, reais(999));
        conta(QStringLiteral("000005"), QStringLiteral("Receber"), QStringLiteral("F"), HojeIso, reais(1234.5),
              {{QStringLiteral("D4"), QStringLiteral("00000042")},
               {QStringLiteral("D6"), QStringLiteral("Venda Balcão")},
               {QStringLiteral("D7"), QStringLiteral("DINHEIRO")},
               {QStringLiteral("D8"), QString()},
               {QStringLiteral("D9"), QStringLiteral("Consumidor final")},
               {QStringLiteral("VENDA"), QStringLiteral("00000042")}});
        conta(QStringLiteral("000006"), QStringLiteral("receber"), QStringLiteral("F"), HojeIso, reais(999));
        conta(QStringLiteral("000007"), QStringLiteral("Pagar"), QStringLiteral("f"), HojeIso, reais(999));
        // Rows that cannot be read are left out, never counted.
        conta(QStringLiteral("000008"), QStringLiteral("Receber"), QStringLiteral("F"), QStringLiteral("15/03/2024"),
              reais(999));
        conta(QStringLiteral("000009"), QStringLiteral("Receber"), QStringLiteral("F"), HojeIso,
              QStringLiteral("muito"));
        conta(QStringLiteral("000010"), QStringLiteral("Pagar"), QStringLiteral("F"), HojeIso, QVariant());
        conta(QStringLiteral("000011"), QStringLiteral("Receber"), QStringLiteral("F"), QVariant(), reais(999));
        conta(QStringLiteral("000012"), QStringLiteral("Pagar"), QStringLiteral("F"), HojeIso, reais(2000),
              {{QStringLiteral("D3"), QStringLiteral("2024-02-29")}});

        Contas* w = abre();
        auto* g = teste::acha<QTableWidget>(w, QStringLiteral("Grid1"));
        // Receivables come before payables, each in code order: 000002 and 000005, then 000001 and
        // 000012.
        QCOMPARE(coluna(g, 6), (QStringList{"000002", "000005", "000001", "000012"}));
        QCOMPARE(coluna(g, 2), (QStringList{",50", "1.234,50", "100,50", "2.000,00"}));
        QCOMPARE(coluna(g, 0), (QStringList{Hoje, Hoje, Hoje, "29/02/2024"}));
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("00000042"));
        QCOMPARE(g->item(1, 3)->text(), QStringLiteral("DINHEIRO"));
        QCOMPARE(g->item(1, 4)->text(), QStringLiteral("Venda Balcão"));
        QCOMPARE(g->item(1, 5)->text(), QStringLiteral("Consumidor final"));
        // Credits 0,50 + 1.234,50 = 1.235,00; debits 100,50 + 2.000,00 = 2.100,50; balance
        // 1.235,00 - 2.100,50 = -865,50.
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("1.235,00"));
        QCOMPARE(texto(w, QStringLiteral("D11X")), QStringLiteral("2.100,50"));
        QCOMPARE(texto(w, QStringLiteral("SL")), QStringLiteral("-865,50"));
        // On opening, row 1, the one with VENDA set, is painted cyan.
        QCOMPARE(g->item(1, 0)->background().color(), QColor(0, 255, 255));

        // "<Ver" on another day: that day's lines, plain totals, no stripes.
        auto* d2 = teste::acha<CampoMascara>(w, QStringLiteral("D2"));
        d2->setTexto(QString());
        teste::digita(d2, QStringLiteral("14032024"));
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(coluna(g, 6), QStringList{"000004"});
        // After Command3 credits are written plainly ("999") while debits with no line stay "0,00"
        // and the balance keeps two decimals.
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("999"));
        QCOMPARE(texto(w, QStringLiteral("D11X")), QStringLiteral("0,00"));
        QCOMPARE(texto(w, QStringLiteral("SL")), QStringLiteral("999,00"));
        QCOMPARE(d2->texto(), QStringLiteral("14/03/2024"));

        // "<Ver" on today: the same lines as on opening, totals written plainly.
        d2->setTexto(QString());
        teste::digita(d2, QStringLiteral("15032024"));
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(coluna(g, 6), (QStringList{"000002", "000005", "000001", "000012"}));
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("1235"));
        QCOMPARE(texto(w, QStringLiteral("D11X")), QStringLiteral("2100,5"));
        // The cyan stripe of the opening view is gone after Command3.
        QVERIFY(g->item(1, 0)->background().style() == Qt::NoBrush);
        QCOMPARE(amb.textos(), QStringList{});
    }

    // Today's totals are taken to the centavo line by line; a chosen day keeps every decimal.
    void totaisArredondados()
    {
        teste::Ambiente amb;
        // Three credits of 33335 raw (3,3335 each) are stored for today.
        for (const QString& c : {QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")})
            conta(c, QStringLiteral("Receber"), QStringLiteral("F"), HojeIso, qint64(33335));
        Contas* w = abre();
        // On opening each line is taken to the centavo first, 3 × 3,33 = 9,99.
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("9,99"));
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command3")));
        // After Command3 on the same day the raw sum 100005 is kept whole, "10,0005", while the
        // balance still shows two decimals.
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("10,0005"));
        QCOMPARE(texto(w, QStringLiteral("SL")), QStringLiteral("10,00"));
    }

    void relanca()
    {
        teste::Ambiente amb;
        // Both accounts are due on 2023-01-31; the relaunch copies 000123 here, the one with the
        // higher code.
        conta(QStringLiteral("000007"), QStringLiteral("Receber"), QStringLiteral("F"), QStringLiteral("2023-01-31"),
              reais(9));
        conta(QStringLiteral("000123"), QStringLiteral("Pagar"), QStringLiteral("F"), QStringLiteral("2023-01-10"),
              reais(1234.56),
              {{QStringLiteral("D3"), QStringLiteral("2023-01-31")},
               {QStringLiteral("D4"), QStringLiteral("BOLETO 9")},
               {QStringLiteral("D6"), QStringLiteral("ALUGUEL")},
               {QStringLiteral("D7"), QStringLiteral("CHEQUE")},
               {QStringLiteral("D9"), QStringLiteral("IMOBILIÁRIA")},
               {QStringLiteral("D10"), QStringLiteral("3333-4444")},
               {QStringLiteral("GRUPO"), QStringLiteral("FIXAS")}});
        Contas* w = abre();
        const QStringList antes = (QStringList{texto(w, QStringLiteral("D11")), texto(w, QStringLiteral("SL"))});
        // The cash tick set before the relaunch is still set afterwards.
        teste::acha<QCheckBox>(w, QStringLiteral("CN"))->setChecked(true);
        menu(w, "dfdf");
        QCOMPARE(amb.textos(), QStringList{"Conta relançada, digite o novo vencimento e inclua."});
        QCOMPARE(texto(w, QStringLiteral("D1")), QStringLiteral("Pagar"));
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D2"))->texto(), QStringLiteral("10/01/2023"));
        // The proposed due date is thirty days after the copied one: 31/01/2023 + 30 = 02/03/2023;
        // the issue date 10/01/2023 is copied unchanged.
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D3"))->texto(), QStringLiteral("02/03/2023"));
        QCOMPARE(texto(w, QStringLiteral("D4")), QStringLiteral("BOLETO 9"));
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D5"))->texto(), QStringLiteral("1.234,56"));
        QCOMPARE(texto(w, QStringLiteral("D6")), QStringLiteral("ALUGUEL"));
        QCOMPARE(texto(w, QStringLiteral("D7")), QStringLiteral("CHEQUE"));
        QCOMPARE(texto(w, QStringLiteral("D9")), QStringLiteral("IMOBILIÁRIA"));
        QCOMPARE(texto(w, QStringLiteral("D10")), QStringLiteral("3333-4444"));
        QCOMPARE(texto(w, QStringLiteral("Text1")), QStringLiteral("FIXAS"));
        // The number proposed is the next free code, 000124; nothing is stored until the save, and
        // the totals stay as they were.
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("000124"));
        QVERIFY(teste::acha<QCheckBox>(w, QStringLiteral("CN"))->isChecked());
        QCOMPARE(QApplication::focusWidget(), teste::acha(w, QStringLiteral("D3")));
        QCOMPARE((QStringList{texto(w, QStringLiteral("D11")), texto(w, QStringLiteral("SL"))}), antes);
        QCOMPARE(guardadas(), 2);

        // The dates proposed are judged as typed ones: an issue more than a year ago is refused, and so is a
        // payment in cash after today.
        amb.limpaMensagens();
        amb.respondeSim();
        menu(w, "sds");
        // Issue dates are accepted from one year before today to one year after it, so 10/01/2023
        // is refused and focus goes to D2.
        QCOMPARE(amb.textos(),
                 QStringList({"Confirma inclusão em:Pagar", "Data inválida. Digite de 15/03/2023 a 15/03/2025."}));
        QCOMPARE(guardadas(), 2);
        auto* d2 = teste::acha<CampoMascara>(w, QStringLiteral("D2"));
        QCOMPARE(QApplication::focusWidget(), d2);
        d2->selectAll();
        // A new issue date of 10/04/2023 is within that range, and a due date of 02/03/2024 is not
        // after today, as a cash account needs.
        teste::digita(d2, QStringLiteral("10042023"));
        teste::enter(d2);
        auto* d3 = teste::acha<CampoMascara>(w, QStringLiteral("D3"));
        teste::foca(d3);
        d3->selectAll();
        teste::digita(d3, QStringLiteral("02032024"));
        teste::enter(d3);

        // Recorded, it is a new account with the tag carried over; the one copied stays.
        amb.limpaMensagens();
        amb.respondeSim();
        menu(w, "sds");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Inclusão realizada com sucesso."));
        // The new account is stored settled on its due date, with GRUPO copied from the original.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT D1, D2, D3, D5, GRUPO, BX, PG FROM CONTAS WHERE CODIGO = ?"),
                                 {QStringLiteral("000124")});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Pagar"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2023-04-10"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("2024-03-02"));
        QCOMPARE(q.value(3).toLongLong(), reais(1234.56));
        QCOMPARE(q.value(4).toString(), QStringLiteral("FIXAS"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("F"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("2024-03-02"));
        // The account that was copied keeps its own due date.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT D3 FROM CONTAS WHERE CODIGO = '000123'")).toString(),
                 QStringLiteral("2023-01-31"));
    }

    // The due day a relaunch proposes is a day of the new account: thirty days on, never before its issue, even
    // from an account stored due before it was issued.
    void relancaVencimentoAntesDaEmissao()
    {
        // The clock is moved to 15/12/2026; the stored account is due 2026-02-14, ten months
        // before its own issue date.
        teste::Ambiente amb(QDate(2026, 12, 15));
        conta(QStringLiteral("000039"), QStringLiteral("Receber"), QStringLiteral("A"), QStringLiteral("2026-12-15"),
              reais(50), {{QStringLiteral("D3"), QStringLiteral("2026-02-14")}});
        Contas* w = abre();
        menu(w, "dfdf");
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D2"))->texto(), QStringLiteral("15/12/2026"));
        // Thirty days after the stored due date would be 16/03/2026, before the issue, so the
        // proposal counts from the issue instead: 15/12/2026 + 30 = 14/01/2027.
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D3"))->texto(), QStringLiteral("14/01/2027"));
        amb.respondeSim();
        menu(w, "sds");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Inclusão realizada com sucesso."));
        // The relaunch gets the next code, 000040, and keeps the proposed due date.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT D3 FROM CONTAS WHERE CODIGO = '000040'")).toString(),
                 QStringLiteral("2027-01-14"));
    }

    void relancaSemContas()
    {
        teste::Ambiente amb;
        Contas* w = abre();
        // With no account to copy, the relaunch still proposes 000001 and leaves the history
        // empty.
        menu(w, "dfdf");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("000001"));
        QCOMPARE(texto(w, QStringLiteral("D6")), QString());
        // "Novo" throws the proposal away; nothing was stored.
        menu(w, "asasss");
        QCOMPARE(texto(w, QStringLiteral("NN")), QString());
        QCOMPARE(guardadas(), 0);
    }

    // The number proposed is checked again at save time against what another terminal stored
    // meanwhile.
    void relancaNumeroTomadoEntretanto()
    {
        teste::Ambiente amb;
        conta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("A"), HojeIso, reais(10));
        Contas* w = abre();
        menu(w, "dfdf");
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("000002"));
        // A sale posts its instalment under that number meanwhile.
        conta(QStringLiteral("000002"), QStringLiteral("Receber"), QStringLiteral("A"), HojeIso, reais(20));
        amb.respondeSim();
        menu(w, "sds");
        // The clerk is told the number was taken and the next free one is proposed, the account as typed.
        QCOMPARE(amb.ultimoTexto(),
                 QStringLiteral("O número 000002 foi usado em outra tela ou terminal desde que foi proposto. O próximo "
                                "número livre é 000003: confira o lançamento e grave de novo."));
        QCOMPARE(guardadas(), 2);
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("000003"));
        QCOMPARE(texto(w, QStringLiteral("D5")), QStringLiteral("10,00"));
        amb.respondeSim();
        menu(w, "sds");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Inclusão realizada com sucesso."));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT MAX(CODIGO) FROM CONTAS")).toString(), QStringLiteral("000003"));
    }

    void relancaSemLerAsContas()
    {
        teste::Ambiente amb;
        Contas* w = abre();
        // Renaming the table makes every read of CONTAS fail after the window has opened.
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CONTAS RENAME TO CONTAS_FORA")));
        menu(w, "dfdf");
        // The failed read shows only "Operação não realizada." and proposes no number.
        QCOMPARE(amb.textos(), QStringList{"Operação não realizada."});
        QCOMPARE(texto(w, QStringLiteral("NN")), QString());
    }

    void apaga()
    {
        teste::Ambiente amb;
        conta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("F"), HojeIso, reais(10),
              {{QStringLiteral("VENDA"), QStringLiteral("00000001")}});
        conta(QStringLiteral("000002"), QStringLiteral("Pagar"), QStringLiteral("F"), HojeIso, reais(3),
              {{QStringLiteral("PG"), HojeIso}, {QStringLiteral("VP"), reais(3)}});
        Contas* w = abre();
        auto* g = teste::acha<QTableWidget>(w, QStringLiteral("Grid1"));
        menu(w, "fgfg");
        // Deleting with no line chosen only tells the clerk to double-click a line.
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("De um duplo clique no lançamento, para depois apagar."));

        // Row 1 is the payable 000002, since receivables come first; a click followed by a double
        // click on its first cell chooses it.
        const QRect celula = g->visualItemRect(g->item(1, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        teste::processa();
        QCOMPARE(texto(w, QStringLiteral("nc")), QStringLiteral("000002"));
        // Choosing a line puts its code in "nc" and moves the grid's current column to the code
        // column.
        QCOMPARE(g->currentColumn(), 6);
        // A settled account: the list's Apaga names what stays of it, as the account's own window does.
        menu(w, "fgfg");
        // The box shows the settlement date converted from ISO to dd/MM/yyyy and the settled
        // value; without a Yes answer nothing is deleted.
        QCOMPARE(amb.ultimoTexto(),
                 QStringLiteral("Esta conta foi baixada em %1 por 3,00. O lançamento de 3,00 no caixa (débito) e o "
                                "recibo da baixa não são apagados com ela: estorne o caixa à parte, se for o caso.\n"
                                "Confirma exclusão?")
                     .arg(QDate::fromString(HojeIso, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))));
        QCOMPARE(guardadas(), 2);

        amb.respondeSim();
        menu(w, "fgfg");
        // Answered Yes, only 000002 goes: the list keeps 000001, "nc" is emptied and the debits
        // total drops back to "0,00".
        QCOMPARE(guardadas(), 1);
        QCOMPARE(coluna(g, 6), QStringList{"000001"});
        QCOMPARE(texto(w, QStringLiteral("nc")), QString());
        QCOMPARE(texto(w, QStringLiteral("D11X")), QStringLiteral("0,00"));
    }

    void apagaContaMudadaEmOutraTela_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("valor mudado") << "UPDATE CONTAS SET D5 = 50000 WHERE CODIGO = '000001'"
                                      << Textos::AlteradoAntesDeExcluir;
        QTest::newRow("apagada") << "DELETE FROM CONTAS WHERE CODIGO = '000001'" << Textos::ExcluidoEmOutraTela;
    }
    void apagaContaMudadaEmOutraTela()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, recusa);
        teste::Ambiente amb;
        conta(QStringLiteral("000001"), QStringLiteral("Receber"), QStringLiteral("F"), HojeIso, reais(10));
        Contas* w = abre();
        // The line is chosen first and then changed or deleted from another terminal, so the
        // window's copy is out of date when the delete is confirmed.
        w->escolheLinha(0);
        QVERIFY(teste::gravaNaLoja(mudanca));
        // Counted after the change (1 after the update, 0 after the delete), so the check shows
        // the refused delete removed nothing more.
        const int restantes = guardadas();
        amb.respondeSim();
        menu(w, "fgfg");
        QCOMPARE(amb.ultimoTexto(), recusa);
        QCOMPARE(guardadas(), restantes);
        QCOMPARE(texto(w, QStringLiteral("nc")), QString());
    }

    void novoMantemOperacaoEAVista()
    {
        teste::Ambiente amb;
        Contas* w = abre();
        digitaConta(w, QStringLiteral("Pagar"), QStringLiteral("10052024"), QStringLiteral("5"), QStringLiteral("X"),
                    true);
        // "Novo" keeps the operation and the cash tick, empties the history, puts the due date
        // back on today and returns focus to D1.
        menu(w, "asasss");
        QCOMPARE(texto(w, QStringLiteral("D1")), QStringLiteral("Pagar"));
        QVERIFY(teste::acha<QCheckBox>(w, QStringLiteral("CN"))->isChecked());
        QCOMPARE(texto(w, QStringLiteral("D6")), QString());
        QCOMPARE(teste::acha<CampoMascara>(w, QStringLiteral("D3"))->texto(), Hoje);
        QCOMPARE(QApplication::focusWidget(), teste::acha(w, QStringLiteral("D1")));
    }
};

// Builds the application object and runs each private slot as a test, feeding the rows of its
// _data function where there is one.
QTEST_MAIN(TstContas)
#include "tst_contas.moc"
