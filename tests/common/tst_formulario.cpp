/*
 * Tests for the shared form layer. They cover building named controls from a table of specs, the
 * keyboard rules (Enter moves on, focus colours, selecting text on arrival, drop-down lists), the
 * money and digit filters, the leave-field watcher, auto-completing combos, window centring, grid
 * stripes, masked fields, the one-window-per-name registry, message boxes and the busy cursor.
 * Many tests first create a teste::Ambiente and build their form with formSimples. They drive
 * focus and keys through the teste helpers and call teste::processa so that deferred work has run
 * before they check the widgets.
 */
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "testkit/ambiente.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace tavra;

namespace {

// Builds a form with a label, a text field, a date mask, a combo, a hidden text field and a
// button, and returns it unowned. The geometry test shows that spec coordinates are divided by 15:
// A1's 1200, 120, 3000, 285 become 80, 8, 200, 19.
QWidget* formSimples()
{
    auto* w = new QWidget;
    // clang-format off
    constroiFormulario(w, {
                              {"L1", TipoControle::Rotulo, "NOME:", 120, 120, 1000, 255},
                              {"A1", TipoControle::Texto, "", 1200, 120, 3000, 285},
                              {"A2", TipoControle::Mascara, "", 1200, 480, 1500, 285, {}, 0, "##/##/####"},
                              {"A3", TipoControle::Combo, "", 1200, 840, 2000, 315},
                              {"A4", TipoControle::Texto, "", 1200, 1200, 1500, 285, {}, Opcao::Oculto},
                              {"Command1", TipoControle::Botao, "OK", 1200, 1560, 1000, 375},
                          });
    // clang-format on
    w->resize(400, 200);
    // The keyboard handling that the Enter, selection and list tests depend on is installed on the
    // form built above.
    instalaTeclado(w);
    return w;
}

// A form whose leave handling uses its own members, as every register window does.
class FormComEstado : public QWidget
{
    Q_OBJECT

public:
    // The leave handler reads m_nomes, a member of this object, so running it during or after
    // destruction would read a dead member. fecharJanelaNaoSaiDoCampo checks that the counter
    // stays 0 when the form is deleted.
    explicit FormComEstado(int* saidas) : m_saidas(saidas)
    {
        // Fields on the pages of a tab set: deleting the pages moves the focus from one to the next.
        auto* abas = new QTabWidget(this);
        // Each of the three pages gets one line edit, and the first is kept in campo for the test
        // to focus.
        for (int i = 0; i < 3; ++i) {
            auto* pagina = new QWidget;
            auto* c = new QLineEdit(pagina);
            if (i == 0)
                campo = c;
            abas->addTab(pagina, QString::number(i));
        }
        // The watcher is a child of this form and its lambda captures this. Each leave adds
        // m_nomes.size(), which is 1, to the caller's counter.
        auto* saida = new SaidaCampo(this, [this](QWidget*) { *m_saidas += int(m_nomes.size()); });
        saida->observaTodos();
    }

    // Set on the first loop pass, so it is always the line edit on page 0.
    QLineEdit* campo;

private:
    // Points at the caller's counter, which must outlive this form.
    int* m_saidas;
    // Holds one name, so each leave that does run adds exactly 1.
    QStringList m_nomes{QStringLiteral("um")};
};

} // namespace

// Each private slot is a QtTest case. A slot ending in _data supplies the rows for the slot of the
// same name.
class TstFormulario : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builderNamesAndPlacesControls()
    {
        std::unique_ptr<QWidget> w(formSimples());
        auto* a1 = controle<QLineEdit>(w.get(), QStringLiteral("A1"));
        QVERIFY(a1);
        // 1200/15 = 80, 120/15 = 8, 3000/15 = 200, 285/15 = 19.
        QCOMPARE(a1->geometry(), QRect(80, 8, 200, 19));
        QVERIFY(controle<CampoMascara>(w.get(), QStringLiteral("A2")));
        // A4 was built with Opcao::Oculto, so it is not visible relative to the form even after
        // the form itself is shown.
        QVERIFY(!controle<QWidget>(w.get(), QStringLiteral("A4"))->isVisibleTo(w.get()));
    }

    void enterMovesToNextFieldAndIsNotTyped()
    {
        teste::Ambiente amb;
        std::unique_ptr<QWidget> w(formSimples());
        w->show();
        auto* a1 = controle<QLineEdit>(w.get(), QStringLiteral("A1"));
        auto* a2 = controle<CampoMascara>(w.get(), QStringLiteral("A2"));
        auto* a3 = controle<QComboBox>(w.get(), QStringLiteral("A3"));
        teste::digita(a1, QStringLiteral("ANA"));
        // While a field has the focus its Base colour is CorFoco; after Enter takes the focus away
        // it is back to CorSemFoco.
        QCOMPARE(a1->palette().color(QPalette::Base), CorFoco);
        teste::enter(a1);
        QVERIFY(a2->hasFocus());
        // Enter only moved the focus; no character was added to the text.
        QCOMPARE(a1->text(), QStringLiteral("ANA"));
        QCOMPARE(a1->palette().color(QPalette::Base), CorSemFoco);
        teste::enter(a2);
        QVERIFY(a3->hasFocus());
        // The hidden field is skipped; Enter on a button presses it.
        teste::enter(a3);
        auto* botao = controle<QPushButton>(w.get(), QStringLiteral("Command1"));
        QVERIFY(botao->hasFocus());
        bool clicado = false;
        connect(botao, &QPushButton::clicked, [&] { clicado = true; });
        // Enter on a push button emits clicked, which the lambda records.
        teste::enter(botao);
        QVERIFY(clicado);
    }

    // A grid cell typed over keeps every key: the grid opens its editor on the first key and hands it that
    // key; the field behaviour must not select the editor's text again behind it. Keys typed into a field
    // before its deferred selection runs stay as typed too.
    void celulaDeGradeGuardaOPrimeiroCaractere()
    {
        teste::Ambiente amb;
        std::unique_ptr<QWidget> w(formSimples());
        auto* g = new QTableWidget(1, 1, w.get());
        g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("10,00")));
        // AnyKeyPressed makes the first key open the editor, and that key becomes the editor's
        // first character.
        g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        w->show();
        teste::foca(g);
        g->setCurrentCell(0, 0);
        // '3' both opens the editor and is the first character typed.
        QTest::keyClick(g, '3');
        teste::processa();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("0,00"));
        teste::processa();
        // "3" followed by "0,00" gives "30,00". If the old "10,00" were still there, or the editor
        // were reselected after the first key, the result would differ.
        QCOMPARE(editor->text(), QStringLiteral("30,00"));

        auto* a1 = controle<QLineEdit>(w.get(), QStringLiteral("A1"));
        // A1 holds "X" and receives the focus by Tab. The keys are typed before processa, so any
        // deferred selection would run only after them.
        a1->setText(QStringLiteral("X"));
        a1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(a1, QStringLiteral("0101"));
        teste::processa();
        // All four keys replaced "X", and nothing was selected behind them.
        QCOMPARE(a1->text(), QStringLiteral("0101"));
        QVERIFY(!a1->hasSelectedText());
    }

    void comboDeixadoNaoFicaSelecionado()
    {
        // A drop-down left before its text got selected (Enter or Tab pressed at once) keeps no
        // highlighted text behind: only the field with the focus shows a selection.
        teste::Ambiente amb;
        std::unique_ptr<QWidget> w(formSimples());
        teste::foca(controle<QLineEdit>(w.get(), QStringLiteral("A1")));
        auto* a3 = controle<QComboBox>(w.get(), QStringLiteral("A3"));
        // Focus enters the combo and leaves it by Tab before the event loop runs, so its deferred
        // selection would only come due after it has been left.
        a3->setEditText(QStringLiteral("SIM"));
        a3->setFocus(Qt::TabFocusReason);
        controle<QPushButton>(w.get(), QStringLiteral("Command1"))->setFocus(Qt::TabFocusReason);
        teste::processa();
        // After processa, the combo that was left shows no highlighted text.
        QVERIFY(!a3->lineEdit()->hasSelectedText());
    }

    // A drop-down that opens its list when the clerk comes into it (Tab, Enter, a click) does not open it when
    // the focus is only given back to it (its own list closed, a box or another window gone, a command of the
    // menu bar over): a list opened then takes the keys meant for the window that came up meanwhile.
    void listaAbreSoNaChegada_data()
    {
        QTest::addColumn<int>("razao");
        QTest::addColumn<bool>("abre");
        // Arrival reasons (Tab, Shift+Tab, click, Other) open the list. Return reasons (menu bar,
        // active window, popup) do not.
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("click") << int(Qt::MouseFocusReason) << true;
        QTest::newRow("the window's choice") << int(Qt::OtherFocusReason) << true;
        QTest::newRow("back from the menu bar") << int(Qt::MenuBarFocusReason) << false;
        QTest::newRow("back from a box") << int(Qt::ActiveWindowFocusReason) << false;
        QTest::newRow("back from its list") << int(Qt::PopupFocusReason) << false;
    }
    void listaAbreSoNaChegada()
    {
        QFETCH(int, razao);
        QFETCH(bool, abre);
        teste::Ambiente amb;
        std::unique_ptr<QWidget> w(formSimples());
        auto* a3 = controle<QComboBox>(w.get(), QStringLiteral("A3"));
        a3->addItems({QStringLiteral("BOM"), QStringLiteral("CLIENTE")});
        // The abreLista property turns on opening the list on arrival for this combo.
        a3->setProperty("abreLista", true);
        w->show();
        QApplication::setActiveWindow(w.get());
        // A1 holds the focus first, so setFocus on A3 is a real focus change that carries the
        // reason under test.
        teste::foca(controle<QLineEdit>(w.get(), QStringLiteral("A1")));
        a3->setFocus(Qt::FocusReason(razao));
        teste::processa();
        QCOMPARE(a3->view()->isVisible(), abre);
        // Closes any list that was opened so it does not outlive the row.
        a3->hidePopup();
    }

    // Coming back to a line after a box or a command keeps the caret and the selection the clerk left; coming
    // into it selects the whole text, so what is typed replaces it.
    void voltaAoCampoGuardaOCursor_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("razao");
        QTest::addColumn<QString>("esperado");
        for (const char* campo : {"A1", "A3"}) {
            // A return keeps the caret after " MODAS", so "1" is appended: "LOJA X MODAS1". An
            // arrival selects everything, so "1" replaces it: "1".
            QTest::addRow("%s back from the menu bar", campo)
                << campo << int(Qt::MenuBarFocusReason) << "LOJA X MODAS1";
            QTest::addRow("%s back from a box", campo) << campo << int(Qt::ActiveWindowFocusReason) << "LOJA X MODAS1";
            QTest::addRow("%s Tab", campo) << campo << int(Qt::TabFocusReason) << "1";
            QTest::addRow("%s the window's choice", campo) << campo << int(Qt::OtherFocusReason) << "1";
        }
    }
    void voltaAoCampoGuardaOCursor()
    {
        QFETCH(QString, campo);
        QFETCH(int, razao);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        std::unique_ptr<QWidget> w(formSimples());
        w->show();
        QApplication::setActiveWindow(w.get());
        QWidget* c = controle<QWidget>(w.get(), campo);
        teste::foca(c);
        QTest::keyClicks(c, QStringLiteral("LOJA X"));
        // End places the caret at the end before " MODAS", so both fields end with the caret after
        // the last character.
        QTest::keyClick(c, Qt::Key_End);
        QTest::keyClicks(c, QStringLiteral(" MODAS"));
        controle<QPushButton>(w.get(), QStringLiteral("Command1"))->setFocus(Qt::FocusReason(razao));
        // The focus goes to the button and back with the same reason, so the return into the field
        // carries the reason under test.
        c->setFocus(Qt::FocusReason(razao));
        teste::processa();
        QTest::keyClick(c, Qt::Key_1);
        // textoDe reads the text of either a line edit or a combo, so both fields can be checked
        // the same way.
        QCOMPARE(textoDe(c), esperado);
    }

    void caixaSobreOFormAceitaComEnter()
    {
        teste::Ambiente amb;
        std::unique_ptr<QWidget> w(formSimples());
        w->show();
        auto* caixa = new QInputDialog(w.get());
        caixa->show();
        auto* campo = caixa->findChild<QLineEdit*>();
        teste::foca(campo);
        teste::digita(campo, QStringLiteral("VIP"));
        // Return in the box's own field accepts the box with the typed text, even though the form
        // under it has Enter bound to moving to the next field.
        QTest::keyClick(campo, Qt::Key_Return);
        QCOMPARE(caixa->result(), int(QDialog::Accepted));
        QCOMPARE(caixa->textValue(), QStringLiteral("VIP"));
    }

    void digitaAcentos()
    {
        teste::Ambiente amb;
        QWidget w;
        auto* e = new QLineEdit(&w);
        w.show();
        // The accented capitals, the apostrophe and the lower-case ç all arrive unchanged through
        // the helper.
        teste::digita(e, QStringLiteral("JOÃO D'ÁVILA ç"));
        QCOMPARE(e->text(), QStringLiteral("JOÃO D'ÁVILA ç"));
    }

    void mascaraValor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("fica");
        // MascaraValor returns the key to keep it, or 0 to drop it. A second comma, a point after
        // the comma, a minus, Enter (13) and letters are dropped. Digits, points, a leading comma
        // and Backspace (8) are kept.
        QTest::newRow("digito") << "12" << int('5') << int('5');
        QTest::newRow("ponto") << "12" << int('.') << int('.');
        QTest::newRow("ponto de milhar") << "1.234" << int('.') << int('.');
        QTest::newRow("segunda virgula") << "12,5" << int(',') << 0;
        QTest::newRow("ponto com virgula") << "12,5" << int('.') << 0;
        QTest::newRow("virgula em vazio") << "" << int(',') << int(',');
        QTest::newRow("menos") << "12" << int('-') << 0;
        QTest::newRow("backspace") << "12" << 8 << 8;
        QTest::newRow("enter") << "12" << 13 << 0;
        QTest::newRow("letra") << "12" << int('a') << 0;
    }
    void mascaraValor()
    {
        QFETCH(QString, texto);
        QFETCH(int, tecla);
        QFETCH(int, fica);
        QCOMPARE(MascaraValor(texto, tecla), fica);
    }

    void campoValorFiltraDigitadoEColado()
    {
        teste::Ambiente amb;
        QWidget w;
        auto* e = new QLineEdit(&w);
        aplicaMascaraValor(e);
        w.show();
        // Trace: 'a' is a letter and '-' a minus, so both are dropped. The final '.' comes after
        // the comma, so it is dropped too, leaving "12.5,3".
        teste::digita(e, QStringLiteral("1a2.5,3-."));
        QCOMPARE(e->text(), QStringLiteral("12.5,3"));
        e->clear();
        // Pasting goes through the same filter: "abc" leaves the field empty.
        e->insert(QStringLiteral("abc"));
        QCOMPARE(e->text(), QString());
        auto* d = new QLineEdit(&w);
        aplicaSoDigitos(d);
        teste::digita(d, QStringLiteral("3x4"));
        // "3x4" is typed as "34". The pasted "1,5" adds nothing at all, not even its digits, so
        // the text stays "34".
        d->insert(QStringLiteral("1,5"));
        QCOMPARE(d->text(), QStringLiteral("34"));

        // An amount put there with thousands separators can still be corrected from the keyboard.
        e->setText(QStringLiteral("1.234,56"));
        e->setFocus();
        // end(false) puts the caret after the last character without selecting, so Backspace
        // removes the final 6 and 9 is appended after the 5.
        e->end(false);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("1.234,5"));
        teste::digita(e, QStringLiteral("9"));
        QCOMPARE(e->text(), QStringLiteral("1.234,59"));
    }

    // A money field takes what the program shows and the usual typings; leaving it with anything else,
    // or with more than it holds, says so and puts its previous text back. The form's own leave handling
    // never sees the refused text.
    void campoValorRecusaAoSair_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("mensagem");
        // Forms the program shows ("1.234,56") and plain comma or point decimals pass with no
        // message.
        QTest::newRow("como mostrado") << "1.234,56"
                                       << "1.234,56"
                                       << "";
        QTest::newRow("virgula") << "1234,56"
                                 << "1234,56"
                                 << "";
        QTest::newRow("ponto decimal") << "1234.56"
                                       << "1234.56"
                                       << "";
        // Refused, what was typed stays in sight for the clerk to correct.
        QTest::newRow("milhar errado") << "12.34,5"
                                       << "12.34,5"
                                       << "Valor inválido.";
        // A minus is never dropped in silence: -50 does not become 50.
        QTest::newRow("negativo") << "-50"
                                  << "-50"
                                  << "Valor inválido.";
        QTest::newRow("negativo com centavos") << "-0,50"
                                               << "-0,50"
                                               << "Valor inválido.";
        // Fifteen nines is far above 999.999.999,99, the largest amount this field accepts, so the
        // message names that limit.
        QTest::newRow("grande demais") << "999999999999999"
                                       << "999999999999999"
                                       << "Valor muito alto para este campo: o maior aceito é 999.999.999,99.";
    }
    void campoValorRecusaAoSair()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QFETCH(QString, mensagem);
        teste::Ambiente amb;
        QWidget w;
        auto* valor = new QLineEdit(&w);
        auto* outro = new QLineEdit(&w);
        aplicaMascaraValor(valor);
        valor->setText(QStringLiteral("10,00"));
        QStringList vistos;
        // Records what the form's leave handling sees for valor, so the test can tell whether a
        // refused text ever reached it.
        SaidaCampo saida(&w, [&](QWidget* c) {
            if (c == valor)
                vistos << textoDe(c);
        });
        saida.observa({valor, outro});
        w.show();
        QApplication::setActiveWindow(&w);
        teste::foca(valor);
        // The whole "10,00" is selected, so the typed text replaces it.
        valor->selectAll();
        teste::digita(valor, digitado);
        // Moving to outro is the leave that triggers the check.
        teste::foca(outro);
        teste::processa();
        QCOMPARE(valor->text(), fica);
        // ultimoTexto is the last message shown, or empty when none was shown.
        QCOMPARE(amb.ultimoTexto(), mensagem);
        // An accepted text reaches the handler once, as typed. A refused one never reaches it.
        QCOMPARE(vistos, mensagem.isEmpty() ? QStringList{fica} : QStringList{});
        // After a refusal the focus is back in the money field for correction.
        if (!mensagem.isEmpty())
            QCOMPARE(QApplication::focusWidget(), valor);
    }

    // Tab and Shift+Tab leave a money field as they leave any other.
    void tabSaiDoCampoValor()
    {
        teste::Ambiente amb;
        QWidget w;
        auto* antes = new QLineEdit(&w);
        auto* valor = new QLineEdit(&w);
        auto* depois = new QLineEdit(&w);
        aplicaMascaraValor(valor);
        w.show();
        QApplication::setActiveWindow(&w);
        teste::foca(valor);
        QTest::keyClick(valor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), depois);
        teste::foca(valor);
        QTest::keyClick(valor, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), antes);
        // Leaving an empty money field twice shows no message and leaves it empty.
        QCOMPARE(valor->text(), QString());
    }

    // Only a move between fields is leaving one; a list, a menu or another window taking the focus is not.
    // A command from the menu finishes the field being typed first.
    void saidaDeCampo()
    {
        teste::Ambiente amb;
        QWidget w;
        auto* a = new QLineEdit(&w);
        auto* b = new QLineEdit(&w);
        int saidas = 0;
        // Only leaves of a are counted: the bool c == a adds 1 or 0.
        SaidaCampo saida(&w, [&](QWidget* c) { saidas += c == a; });
        saida.observaTodos();
        w.show();
        QApplication::setActiveWindow(&w);
        teste::foca(a);
        // These focus-out reasons (a list, the menu bar, another window) are sent straight to a
        // and must not count as leaving it.
        for (Qt::FocusReason r : {Qt::PopupFocusReason, Qt::MenuBarFocusReason, Qt::ActiveWindowFocusReason}) {
            QFocusEvent e(QEvent::FocusOut, r);
            QApplication::sendEvent(a, &e);
        }
        QCOMPARE(saidas, 0);
        teste::digita(a, QStringLiteral("X"));
        // Typing marks a as changed.
        QVERIFY(saida.alterado(a));
        // concluiCampoAtual runs the leave for the focused field on demand, as a menu command
        // does, and returns true.
        QVERIFY(saida.concluiCampoAtual());
        QCOMPARE(saidas, 1);
        // Finishing the field clears its changed flag.
        QVERIFY(!saida.alterado(a));
        teste::foca(b);
        // A real focus move from a to b is a leave of its own, bringing the count to 2.
        QCOMPARE(saidas, 2);
    }

    // A window deleted while one of its fields has the focus does not leave that field: by then the
    // window's own members are gone and its leave handling must not run.
    void fecharJanelaNaoSaiDoCampo()
    {
        teste::Ambiente amb;
        int saidas = 0;
        auto* w = new FormComEstado(&saidas);
        w->show();
        QApplication::setActiveWindow(w);
        teste::foca(w->campo);
        // A field can still hold the focus of a window already closed (a focus put back a moment later).
        w->hide();
        QApplication::setActiveWindow(w);
        w->campo->setFocus(Qt::OtherFocusReason);
        // Deleting the form removes the tab pages, which moves the focus from field to field. None
        // of those moves may call the handler.
        delete w;
        QCOMPARE(saidas, 0);
    }

    void comboAutoCompleta()
    {
        teste::Ambiente amb;
        QWidget w;
        auto* c = new QComboBox(&w);
        c->setEditable(true);
        c->addItems({QStringLiteral("VERDE"), QStringLiteral("AZUL"), QStringLiteral("PRETO"), QStringLiteral("ROSA")});
        c->setCurrentIndex(-1);
        // No item and no text to start with, so the first key alone decides the match.
        c->setEditText(QString());
        instalaComboAutoCompleta(c);
        w.show();
        teste::foca(c);
        // 'P' completes to PRETO at index 2. The completed part "RETO" is selected, so the next
        // key replaces it.
        QTest::keyClick(c, Qt::Key_P);
        QCOMPARE(c->currentText(), QStringLiteral("PRETO"));
        QCOMPARE(c->currentIndex(), 2);
        QCOMPARE(c->lineEdit()->selectedText(), QStringLiteral("RETO"));
        // "PR" still matches PRETO, so only "ETO" stays selected.
        QTest::keyClick(c, Qt::Key_R);
        QCOMPARE(c->currentText(), QStringLiteral("PRETO"));
        QCOMPARE(c->lineEdit()->selectedText(), QStringLiteral("ETO"));
        // No item begins with "PRX", so the typed text stays as the key sent it, in lower case.
        QTest::keyClick(c, Qt::Key_X);
        QCOMPARE(c->currentText(), QStringLiteral("PRx"));
    }

    // Accented letters reach a field as key presses or, from a keyboard with dead keys (the Brazilian
    // one: ~ then a), as text composed by the input method; both complete the same way.
    void comboAutoCompletaComAcentos_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("acento");
        QTest::addColumn<bool>("composto");
        QTest::addColumn<QString>("esperado");
        // Lower-case "jo" followed by ã must pick "JOÃO TECIDOS", not "JOAO PEDRO". A lower-case ç
        // must match the capital Ç.
        QTest::newRow("tecla") << "jo"
                               << "ã" << false << "JOÃO TECIDOS";
        QTest::newRow("tecla morta") << "jo"
                                     << "ã" << true << "JOÃO TECIDOS";
        QTest::newRow("cedilha minúscula") << ""
                                           << "ç" << true << "ÇAPA MODAS";
        QTest::newRow("acento agudo") << ""
                                      << "á" << true << "ÁGIL CONFECÇÕES";
    }

    void comboAutoCompletaComAcentos()
    {
        QFETCH(QString, antes);
        QFETCH(QString, acento);
        QFETCH(bool, composto);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        QWidget w;
        auto* c = new QComboBox(&w);
        c->setEditable(true);
        c->addItems({QStringLiteral("AZUL CARGAS"), QStringLiteral("ÁGIL CONFECÇÕES"), QStringLiteral("JOAO PEDRO"),
                     QStringLiteral("JOÃO TECIDOS"), QStringLiteral("ÇAPA MODAS")});
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        instalaComboAutoCompleta(c);
        w.show();
        teste::foca(c);
        if (!antes.isEmpty())
            teste::digita(c->lineEdit(), antes);
        if (composto) {
            // A dead-key accent arrives as an input-method event whose commit string is the
            // composed letter, not as a key press.
            QInputMethodEvent e;
            e.setCommitString(acento);
            QApplication::sendEvent(c->lineEdit(), &e);
        } else {
            teste::digita(c->lineEdit(), acento);
        }
        QCOMPARE(c->currentText(), esperado);
        QCOMPARE(c->currentIndex(), c->findText(esperado));
        // The selection is what follows the typed letters. For "jo" plus ã that is "JOÃO
        // TECIDOS".mid(3), which is "O TECIDOS".
        QCOMPARE(c->lineEdit()->selectedText(), esperado.mid(antes.size() + 1));
    }

    void centralizaNaTela()
    {
        QWidget w;
        w.resize(400, 266);
        CentralizaForm(&w);
        const QRect tela = w.screen()->availableGeometry();
        // The window is centred: its offset is half the spare width and height of the available
        // screen area.
        QCOMPARE(w.pos(), QPoint(tela.x() + (tela.width() - 400) / 2, tela.y() + (tela.height() - 266) / 2));
        // A window larger than the screen starts above and left of it, as the old screens did.
        w.resize(tela.width() + 200, tela.height() + 100);
        CentralizaForm(&w);
        // The same formula with a window 200 wider and 100 taller gives -100 and -50, so the
        // position is not clamped to the screen.
        QCOMPARE(w.pos(), QPoint(tela.x() - 100, tela.y() - 50));
    }

    void zebra_data()
    {
        QTest::addColumn<int>("fixas");
        QTest::addColumn<QList<bool>>("coloridas");
        QTest::newRow("uma fixa") << 1 << QList<bool>{false, true, false};
        // With one or two fixed rows alike, row 1 is the only one of the three coloured in column
        // 1.
        QTest::newRow("duas fixas") << 2 << QList<bool>{false, true, false};
    }
    void zebra()
    {
        QFETCH(int, fixas);
        QFETCH(QList<bool>, coloridas);
        QTableWidget g(3, 2);
        ZebraGrid(&g, CorZebra, fixas);
        // item(r, 1) is dereferenced, so ZebraGrid must leave an item in each checked cell.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(g.item(r, 1)->background().color() == CorZebra, coloridas[r]);
    }

    void campoMascaraGuardaTextoDigitado()
    {
        teste::Ambiente amb;
        QWidget w;
        auto* valor = new CampoMascara(&w);
        valor->setFormato(QStringLiteral("#,##0.00"));
        auto* outro = new QLineEdit(&w);
        w.show();
        teste::digita(valor, QStringLiteral("1234,5"));
        teste::foca(outro);
        // On leaving, the "#,##0.00" format displays "1.234,50", while texto() keeps the typed
        // "1234,5". Coming back shows the typed text again for editing.
        QCOMPARE(valor->text(), QStringLiteral("1.234,50"));
        QCOMPARE(valor->texto(), QStringLiteral("1234,5"));
        teste::foca(valor);
        QCOMPARE(valor->text(), QStringLiteral("1234,5"));

        auto* data = new CampoMascara(&w);
        data->setMascara(QStringLiteral("##/##/####"));
        // A masked field with nothing set counts as empty.
        QVERIFY(data->vazio());
        data->setTexto(QStringLiteral("05032024"));
        // Setting the digits "05032024" fills the "##/##/####" mask; digitado() returns the bare
        // digits.
        QCOMPARE(data->texto(), QStringLiteral("05/03/2024"));
        QCOMPARE(data->digitado(), QStringLiteral("05032024"));
        // Format "00000" pads "42" with zeros to five places.
        QCOMPARE(CampoMascara::aplicaFormato(QStringLiteral("00000"), QStringLiteral("42")), QStringLiteral("00042"));
    }

    void janelaUnicaPorNome()
    {
        teste::Ambiente amb;
        int criadas = 0;
        Janelas::registra(QStringLiteral("TESTE"), [&] {
            ++criadas;
            return new QWidget;
        });
        QVERIFY(!Janelas::registrada(QStringLiteral("NAOEXISTE")));
        // An unregistered name is neither registered nor opened; abre returns null.
        QVERIFY(!Janelas::abre(QStringLiteral("NAOEXISTE")));
        QWidget* a = Janelas::abre(QStringLiteral("TESTE"));
        QWidget* b = Janelas::abre(QStringLiteral("TESTE"));
        // A second abre of the same name returns the open window, and the factory ran only once.
        QCOMPARE(a, b);
        QCOMPARE(criadas, 1);
        bool fechou = false;
        QPointer<QWidget> p = a;
        // The callback given to abreModal runs when the window closes.
        Janelas::abreModal(QStringLiteral("TESTE"), [&] { fechou = true; });
        a->close();
        QVERIFY(fechou);
        teste::processa();
        // Deferred deletes are flushed so the QPointer can show that closing deleted the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(p.isNull());
        Janelas::abre(QStringLiteral("TESTE"));
        // With the old window gone, abre calls the factory again.
        QCOMPARE(criadas, 2);
        // Clears the registry so TESTE does not carry over into other tests.
        Janelas::limpaRegistro();
    }

    void caixasDeMensagemEmPortugues_data()
    {
        QTest::addColumn<bool>("comCancela");
        QTest::addColumn<QString>("clicado");
        QTest::addColumn<int>("resposta");
        QTest::newRow("sim/não: não") << false << "Não" << int(Mensagem::Resposta::Nao);
        QTest::newRow("sim/não: sim") << false << "Sim" << int(Mensagem::Resposta::Sim);
        QTest::newRow("com cancela: cancelar") << true << "Cancelar" << int(Mensagem::Resposta::Cancela);
    }
    void caixasDeMensagemEmPortugues()
    {
        QFETCH(bool, comCancela);
        QFETCH(QString, clicado);
        QFETCH(int, resposta);
        // Removes any respondedor, so each call below opens a real QMessageBox that the timer
        // finds as the active modal widget.
        Mensagem::removeRespondedor();
        QStringList botoes;
        QString titulo;
        // A zero-delay timer fires once the box's modal loop is running. It reads the title and
        // buttons, then clicks the chosen button.
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            titulo = caixa->windowTitle();
            for (QAbstractButton* b : caixa->buttons())
                botoes << b->text().remove(QLatin1Char('&'));
            for (QAbstractButton* b : caixa->buttons())
                if (b->text().remove(QLatin1Char('&')) == clicado)
                    b->click();
        });
        const QString texto = QStringLiteral("Deseja visualizar a impressão?");
        // pergunta answers with a bool, mapped here onto Sim and Não so both kinds of box compare
        // on one Resposta value.
        const Mensagem::Resposta r =
            comCancela ? Mensagem::perguntaComCancela(texto)
                       : (Mensagem::pergunta(texto) ? Mensagem::Resposta::Sim : Mensagem::Resposta::Nao);
        QCOMPARE(int(r), resposta);
        QCOMPARE(titulo, QStringLiteral("Tavra"));
        // Both lists are sorted because the button order in the box is not part of the check.
        botoes.sort();
        QStringList esperados{QStringLiteral("Sim"), QStringLiteral("Não")};
        if (comCancela)
            esperados << QStringLiteral("Cancelar");
        esperados.sort();
        QCOMPARE(botoes, esperados);
    }

    // A box is wide enough for its title beside the title bar's own icon and buttons, however short its text.
    void caixaCabeOTitulo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("short text, the program's title") << "Valor inválido."
                                                         << "";
        QTest::newRow("short text, a title of its own") << "Data inválida."
                                                        << "Exclusão de conta";
    }
    void caixaCabeOTitulo()
    {
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        Mensagem::removeRespondedor();
        int largura = 0;
        QString mostrado;
        QTimer::singleShot(0, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caixa);
            largura = caixa->width();
            mostrado = caixa->windowTitle();
            caixa->button(QMessageBox::Ok)->click();
        });
        // With an empty title the box still shows a title, which the check below requires to be
        // non-empty.
        Mensagem::aviso(texto, titulo);
        QVERIFY(!mostrado.isEmpty());
        const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
        // The box must be at least 150 pixels wider than its title in the title-bar font, to leave
        // room for the bar's icon and buttons.
        QVERIFY2(largura >= fm.horizontalAdvance(mostrado) + 150, qPrintable(QString::number(largura)));
    }

    void ampulhetaNaoEmpilha()
    {
        Ampulheta::liga();
        Ampulheta::liga();
        // Two liga calls undone by one desliga leave no override cursor, so the calls are not
        // counted.
        Ampulheta::desliga();
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            // The object turns the cursor on in its constructor and off when its scope ends.
            Ampulheta a;
            QVERIFY(QGuiApplication::overrideCursor());
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

// QTEST_MAIN provides main for this test class. The moc include is needed because the Q_OBJECT
// classes are defined in this file.
QTEST_MAIN(TstFormulario)
#include "tst_formulario.moc"
