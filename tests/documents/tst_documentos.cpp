/*
 * Tests for the receipt, promissory note and bill windows, their search windows and the amount
 * written out in words. Each test builds its own Ambiente, seeds the store with loja(), opens
 * windows by name through Janelas, and drives them as a clerk would: preenche types and leaves a
 * field, and clica presses a button by its object name. The results are then read three ways: the
 * messages gathered by the Ambiente, rows queried through Banco, and the prints captured by
 * ImpressaoDesviada, which impresso turns into text. Tests never reach into a window's internals;
 * they find fields by object name and read their text.
 */
#include "app/registro.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/valordigitado.h"
#include "documents/dupli.h"
#include "documents/recibo.h"
#include "documents/registro.h"
#include "documents/valordocumento.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Messages are compared word for word with what the Ambiente gathered, so a change of wording in a
// window must also be made here.
const QString Inclusao = QStringLiteral("Inclusão realizada com sucesso.");
// Raised for a second save of the same receipt, for a typed number that is already stored, and for
// a receipt changed behind the screen's back and then saved again.
const QString JaIncluido = QStringLiteral("Este recibo já foi incluido, [Verifique].");
// The refusal notaIncompleta expects when the note's payee or amount is missing.
const QString Preencha = QStringLiteral("Preencha os campos corretamente antes de concluir.");

// The store's settings, a customer with both a CPF and a CNPJ, a company with only a CNPJ, a person with
// only a CPF, and two members of staff.
void loja()
{
    // There is no WHERE clause, so every EMPE row gets the same four values. The receipt's R15 and
    // R18 are later checked against the first and the fourth of them.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?, A2 = ?, A3 = ?, A4 = ?"),
                        {QStringLiteral("LOJA MODELO"), QStringLiteral("(11) 3333-4444"),
                         QStringLiteral("RUA DAS FLORES, 10"), QStringLiteral("CENTRO - SÃO PAULO - SP")}));
    // Three customers keyed by code; the pairs listed are all the register data each one has. The
    // first has values in both A23 and A24, the second only A23, the third only A24, so each
    // document can be seen to pick and lay out one of them.
    Loja()
        .cliente(QStringLiteral("0001"), QStringLiteral("MARIA DA SILVA"),
                 {{QStringLiteral("A4"), QStringLiteral("(11) 9999-0000")},
                  {QStringLiteral("A9"), QStringLiteral("RUA A, 1")},
                  {QStringLiteral("A11"), QStringLiteral("BELA VISTA")},
                  {QStringLiteral("A12"), QStringLiteral("SÃO PAULO")},
                  {QStringLiteral("A13"), QStringLiteral("SP")},
                  {QStringLiteral("A14"), QStringLiteral("01310-000")},
                  {QStringLiteral("A23"), QStringLiteral("11222333/0001-81")},
                  {QStringLiteral("A24"), QStringLiteral("12345678909")},
                  {QStringLiteral("A25"), QStringLiteral("12.345.678-9")}})
        .cliente(QStringLiteral("0002"), QStringLiteral("COMERCIAL BETA LTDA"),
                 {{QStringLiteral("A23"), QStringLiteral("44555666/0001-20")},
                  {QStringLiteral("A12"), QStringLiteral("CAMPINAS")},
                  {QStringLiteral("A13"), QStringLiteral("SP")}})
        .cliente(QStringLiteral("0003"), QStringLiteral("JOSÉ SOUZA"),
                 {{QStringLiteral("A24"), QStringLiteral("98765432100")}});
    // The two SALA rows are where the received-by combo gets its entries; reciboGrava expects R13
    // to list exactly two.
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0002")}, {QStringLiteral("X2"), QStringLiteral("BRUNO")}});
}

// Opens a registered window by name, then runs the queued events, so whatever the window does as
// it is shown has finished before the test reads its fields.
QWidget* abre(const QString& nome)
{
    QWidget* w = Janelas::abre(nome);
    processa();
    return w;
}

// Types into a field and leaves it with Enter, as the clerk does.
void preenche(QWidget* w, const QString& nome, const QString& valor)
{
    QWidget* campo = acha(w, nome);
    // Each kind of field is emptied first, so the value typed replaces what a proposal or a load
    // left there instead of being added to it.
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->clear();
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setEditText(QString());
    else if (auto* p = qobject_cast<QPlainTextEdit*>(campo))
        p->clear();
    // The text goes in through digita rather than a setter, so whatever the field does with typed
    // keys runs as it would for the clerk.
    digita(campo, valor);
    // A plain text edit would take Enter as a new line, so it is left with Tab. Every other field
    // is left with Enter, which is the key the windows act on; enterNoNumeroCarrega relies on
    // that.
    if (qobject_cast<QPlainTextEdit*>(campo))
        QTest::keyClick(campo, Qt::Key_Tab);
    else
        enter(campo);
    // Runs what the Enter or Tab queued, so focus moves and register lookups are done before the
    // next field is filled.
    processa();
}

QVariant coluna(const QString& tabela, const QString& nome, const QString& codigo)
{
    // The table and column names are pasted into the SQL, so only names written in this file
    // belong there; the code is passed as a bound value.
    return Banco::valor(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?").arg(nome, tabela), {codigo});
}

// A receipt filled by the clerk: payer from the register, amount, purpose, who received it.
void preencheRecibo(QWidget* w, const QString& pagador, const QString& valor)
{
    // The payer goes first because leaving R2 fills R3 and R5 to R8 from the register, as
    // reciboGrava checks.
    preenche(w, QStringLiteral("R2"), pagador);
    // The amount as the clerk would type it. Leaving R9 writes the words into R10.
    preenche(w, QStringLiteral("R9"), valor);
    preenche(w, QStringLiteral("R11"), QStringLiteral("Conserto de calça"));
    // R13 is a combo filled from SALA, so the name has to be one that loja() inserted.
    preenche(w, QStringLiteral("R13"), QStringLiteral("ANA"));
}

// With TAVRA_GUARDA_SAIDAS set, a picture of the window is kept beside the prints, to look at.
void retrata(QWidget* w, const QString& nome)
{
    // Does nothing unless the variable is set. The picture is saved in the TAVRA_DIR folder under
    // the name given, and nothing is ever compared against it.
    if (!qEnvironmentVariableIsEmpty("TAVRA_GUARDA_SAIDAS"))
        w->grab().save(QDir(qEnvironmentVariable("TAVRA_DIR")).filePath(nome + QStringLiteral(".png")));
}

// The text of the one print made since the last call.
QString impresso()
{
    // Takes every print captured since the last clear and then clears them, so each call sees only
    // the prints made by the step just before it.
    const QStringList saidas = ImpressaoDesviada::saidas();
    ImpressaoDesviada::limpaSaidas();
    // Any count but one gives a text such as "<0 prints>" or "<2 prints>". That fails every
    // contains check that follows, and the failure message shows the count.
    if (saidas.size() != 1)
        return QStringLiteral("<%1 prints>").arg(saidas.size());
    // Whitespace is collapsed, so words that the layout split across lines still match the
    // single-spaced strings the tests search for.
    return textoPdf(saidas.constFirst(), false).simplified();
}

} // namespace

// Each slot builds its own Ambiente and store, so one slot's rows, messages or prints never reach
// another.
class TesteDocumentos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every slot, so Janelas::abre can open the document windows by name in each
    // test.
    void initTestCase() { documentos::registraJanelas(); }

    // The amount in words reads whatever amount a money field takes; what is no amount, or a negative
    // one, gives no words.
    void extenso_data()
    {
        // valor is what a money field might hold. recibo is the receipt's form of the words, and
        // the empty string there means no words at all.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("recibo");
        QTest::newRow("whole") << "150"
                               << "( Cento e cinquenta reais.' ).";
        QTest::newRow("one decimal") << "12,5"
                                     << "( Doze reais e cinquenta centavos.' ).";
        // A thousands dot with a decimal comma, the way a money field shows an amount.
        QTest::newRow("as shown") << "1.234,56"
                                  << "( Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.' ).";
        // A point read as the decimal separator gives the same words as the row above.
        QTest::newRow("decimal point") << "1234.56"
                                       << "( Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.' ).";
        // One real is written in the singular, and so is one centavo in the row below.
        QTest::newRow("one real") << "1"
                                  << "( Hum real.' ).";
        QTest::newRow("centavos only") << "0,01"
                                       << "( Hum centavo.' ).";
        // Each of these four rows gives no words in any of the three forms.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("letters") << "abc"
                                 << "";
        QTest::newRow("lone comma") << ","
                                    << "";
        QTest::newRow("negative") << "-5,00"
                                  << "";
    }
    void extenso()
    {
        QFETCH(QString, valor);
        QFETCH(QString, recibo);
        // The receipt form wraps the words in "( " and ".' ).".
        QCOMPARE(ValorDocumento::extensoRecibo(valor), recibo);
        // The note and the bill bracket the same words their own way.
        const QString palavras = recibo.mid(2, recibo.size() - 2 - 4);
        // Worked case for the "whole" row: "( Cento e cinquenta reais.' )." minus its first 2 and
        // last 4 characters leaves "Cento e cinquenta reais.", so the note expects "( Cento e
        // cinquenta reais.' ) ".
        QCOMPARE(ValorDocumento::extensoNota(valor), recibo.isEmpty() ? QString() : "( " + palavras + "' ) ");
        // The bill's form has no space inside its brackets and none after them, giving "(Cento e
        // cinquenta reais.')" for the same row.
        QCOMPARE(ValorDocumento::extensoDuplicata(valor), recibo.isEmpty() ? QString() : "(" + palavras + "')");
    }

    // The Financeiro menu opens the three documents.
    void menuFinanceiro_data()
    {
        // opcao is the radio button's object name in OPERA2, janela the name Janelas knows the
        // opened window by, and titulo the window title expected.
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("bill") << "Option11"
                              << "DUPLI"
                              << "Duplicata";
        QTest::newRow("note") << "Option2"
                              << "NP"
                              << "Nota Promissória";
        QTest::newRow("receipt") << "Option3"
                                 << "RECIBO"
                                 << "Recibo";
    }
    void menuFinanceiro()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, janela);
        QFETCH(QString, titulo);
        Ambiente amb;
        // OPERA2 is opened only after shell::registraJanelas, which no other slot here calls;
        // initTestCase registers only the document windows.
        shell::registraJanelas();
        QWidget* menu = abre(QStringLiteral("OPERA2"));
        auto* o = acha<QRadioButton>(menu, opcao);
        // If the option were disabled, the click below would open nothing. Checking here makes
        // that cause clear.
        QVERIFY(o->isEnabled());
        o->setChecked(true);
        // The window that opens depends on which option is checked, so the option is checked
        // before the button is pressed.
        teste::clica(acha<QPushButton>(menu, QStringLiteral("Command1")));
        // existente only looks the window up and does not open it, so a null here means the menu
        // never opened it.
        QWidget* w = Janelas::existente(janela);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), titulo);
    }

    // A receipt is filled from the register, stored under its number with the store's data, and never
    // stored twice.
    void reciboGrava()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("RECIBO"));
        // On a fresh store the first number is proposed, padded with zeros to five digits.
        QCOMPARE(texto(w, QStringLiteral("R1")), QStringLiteral("00001"));
        // The date proposed on opening. The stored R4 is checked later in ISO form for the same
        // day.
        QCOMPARE(texto(w, QStringLiteral("R4")), QStringLiteral("15/03/2024"));
        // R8's list has 27 entries; after the payer is chosen it shows the register's A13 value.
        QCOMPARE(acha<QComboBox>(w, QStringLiteral("R8"))->count(), 27);
        // Two names, one for each SALA row inserted by loja().
        QCOMPARE(acha<QComboBox>(w, QStringLiteral("R13"))->count(), 2);

        // Typed in small letters, the payer is found all the same; the CPF wins over the CNPJ.
        preencheRecibo(w, QStringLiteral("maria da silva"), QStringLiteral("1.234,5"));
        // The A24 digits are laid out with dots and a dash, even though this customer also has an
        // A23 value.
        QCOMPARE(texto(w, QStringLiteral("R3")), QStringLiteral("123.456.789-09"));
        // Address, district, city and state are copied from the register's A9, A11, A12 and A13.
        QCOMPARE(texto(w, QStringLiteral("R5")), QStringLiteral("RUA A, 1"));
        QCOMPARE(texto(w, QStringLiteral("R6")), QStringLiteral("BELA VISTA"));
        QCOMPARE(texto(w, QStringLiteral("R7")), QStringLiteral("SÃO PAULO"));
        QCOMPARE(texto(w, QStringLiteral("R8")), QStringLiteral("SP"));
        // "1.234,5" is 1234 reais and 50 centavos, so the words end in "cinquenta centavos", not
        // "cinco".
        QCOMPARE(texto(w, QStringLiteral("R10")),
                 QStringLiteral("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' )."));

        retrata(w, QStringLiteral("recibo"));
        // Command16 stores the receipt.
        clica(w, QStringLiteral("Command16"));
        // The success message is the only one; the first store raised no warning.
        QCOMPARE(amb.textos(), QStringList{Inclusao});
        QCOMPARE(linhas(QStringLiteral("RECI")), 1);
        // Stored in ISO form, year first, although the field shows the day first.
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R4"), QStringLiteral("00001")).toString(),
                 QStringLiteral("2024-03-15"));
        // "1.234,5" is stored as 123450 centavos. The comparison goes through Money, so how the
        // database holds the number does not matter.
        QCOMPARE(Money::fromDb(coluna(QStringLiteral("RECI"), QStringLiteral("R9"), QStringLiteral("00001"))),
                 Money::fromCentavos(123450));
        // The store's name and the last line of its address are copied into the receipt row when
        // it is saved: the first and fourth values of loja()'s EMPE update.
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R15"), QStringLiteral("00001")).toString(),
                 QStringLiteral("LOJA MODELO"));
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R18"), QStringLiteral("00001")).toString(),
                 QStringLiteral("CENTRO - SÃO PAULO - SP"));

        // Saved again, the same receipt would be a second one.
        amb.limpaMensagens();
        w->findChild<QAction*>(QStringLiteral("fg"))->trigger();
        // The refusal, and the row count still one: the second try neither added a row nor wrote
        // over the first.
        QCOMPARE(amb.textos(), QStringList{JaIncluido});
        QCOMPARE(linhas(QStringLiteral("RECI")), 1);

        // A number typed by hand that is stored is refused too.
        clica(w, QStringLiteral("Command8"));
        // With 00001 stored, a new receipt is proposed the next number.
        QCOMPARE(texto(w, QStringLiteral("R1")), QStringLiteral("00002"));
        preencheRecibo(w, QStringLiteral("JOSÉ SOUZA"), QStringLiteral("10"));
        // Set after the fill and without Enter, so the save sees the typed number and the field's
        // own Enter handling never runs.
        acha<QLineEdit>(w, QStringLiteral("R1"))->setText(QStringLiteral("00001"));
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{JaIncluido});
        // The stored receipt keeps its first payer: the refused save wrote nothing over it.
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R2"), QStringLiteral("00001")).toString(),
                 QStringLiteral("MARIA DA SILVA"));
    }

    // The number is taken when the receipt is stored: one stored meanwhile at another counter under the
    // number proposed keeps it, and this one takes the next.
    // The receipt window opened while the store's data could not be read says so; the receipt saved once they
    // read again keeps the store's name, never a blank one in its place.
    void reciboSemLojaLegivelNaAbertura()
    {
        Ambiente amb;
        loja();
        // Renaming EMPE makes every read of the store's data fail while the window opens. The
        // rename back below restores the table with its rows.
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE EMPE RENAME TO FORA")));
        QWidget* w = abre(QStringLiteral("RECIBO"));
        // The clerk gets the general not-done message for the failed read on opening.
        QVERIFY(amb.textos().contains(Textos::OperacaoNaoRealizada));
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE FORA RENAME TO EMPE")));
        amb.limpaMensagens();

        preencheRecibo(w, QStringLiteral("MARIA DA SILVA"), QStringLiteral("10"));
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Inclusao});
        // The window could not read the name when it opened, so the name stored here must come
        // from a read made after the table was back.
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R15"), QStringLiteral("00001")).toString(),
                 QStringLiteral("LOJA MODELO"));
    }

    // The window proposes 00001, another counter stores 00001 before this save, and the save then
    // lands on 00002 while the other row keeps its own payer.
    void reciboNumeroNaGravacao()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("RECIBO"));
        QCOMPARE(texto(w, QStringLiteral("R1")), QStringLiteral("00001"));
        preencheRecibo(w, QStringLiteral("JOSÉ SOUZA"), QStringLiteral("10"));
        // Inserted straight into RECI between filling the form and saving, as another counter's
        // save would be.
        Loja::insere(QStringLiteral("RECI"), {{QStringLiteral("CODIGO"), QStringLiteral("00001")},
                                              {QStringLiteral("R2"), QStringLiteral("OUTRO CAIXA")},
                                              {QStringLiteral("R4"), QStringLiteral("2024-03-15")}});
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Inclusao});
        // After the save the field shows the number actually taken, not the one proposed on
        // opening.
        QCOMPARE(texto(w, QStringLiteral("R1")), QStringLiteral("00002"));
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R2"), QStringLiteral("00001")).toString(),
                 QStringLiteral("OUTRO CAIXA"));
        QCOMPARE(coluna(QStringLiteral("RECI"), QStringLiteral("R2"), QStringLiteral("00002")).toString(),
                 QStringLiteral("JOSÉ SOUZA"));
    }

    // The number of a receipt or a bill deleted (by the window, another copy or the sqlite3 tool) is never
    // proposed again: the paper printed with it may be in the customer's hands.
    void numeroApagadoNaoVolta_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("numero"); // the field that proposes the number
        QTest::newRow("receipt") << "RECIBO"
                                 << "RECI"
                                 << "R1";
        QTest::newRow("bill") << "DUPLI"
                              << "DP"
                              << "A1";
    }
    // Worked case: rows 00001 and 00002 are stored and the second is deleted. The highest number
    // left is 00001, yet 00003 is proposed, so the next number does not come from what is stored
    // now.
    void numeroApagadoNaoVolta()
    {
        QFETCH(QString, janela);
        QFETCH(QString, tabela);
        QFETCH(QString, numero);
        Ambiente amb;
        loja();
        for (const QString& n : {QStringLiteral("00001"), QStringLiteral("00002")})
            Loja::insere(tabela, {{QStringLiteral("CODIGO"), n}});
        // Deleted with plain SQL outside any window, as the sqlite3 tool would.
        QVERIFY(Banco::exec(QStringLiteral("DELETE FROM %1 WHERE CODIGO = '00002'").arg(tabela)));
        QWidget* w = abre(janela);
        QCOMPARE(texto(w, numero), QStringLiteral("00003"));
    }

    // What is missing or wrong is named, the focus goes there and nothing is stored.
    void reciboRecusa_data()
    {
        // vazio names the field emptied before saving (empty means none), data is the digits typed
        // into the date, and foco is the field that must hold the focus after the refusal.
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("payer") << "R2"
                               << "15032024"
                               << "O campo [Recebemos de], não pode ficar em branco."
                               << "R2";
        QTest::newRow("received by") << "R13"
                                     << "15032024"
                                     << "O campo [Recebido por], não pode ficar em branco."
                                     << "R13";
        QTest::newRow("purpose") << "R11"
                                 << "15032024"
                                 << "O campo [Referente], não pode ficar em branco."
                                 << "R11";
        QTest::newRow("no amount") << "R9"
                                   << "15032024"
                                   << "Valor inválido."
                                   << "R9";
        // That February has no 31st, so the date itself is refused even though every required
        // field is filled.
        QTest::newRow("no real day") << ""
                                     << "31022024"
                                     << "Data inválida."
                                     << "R4";
        // Only the day and month are typed; a date missing its year is refused in the same words.
        QTest::newRow("half a date") << ""
                                     << "1503"
                                     << "Data inválida."
                                     << "R4";
    }
    void reciboRecusa()
    {
        QFETCH(QString, vazio);
        QFETCH(QString, data);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("RECIBO"));
        preencheRecibo(w, QStringLiteral("JOSÉ SOUZA"), QStringLiteral("10"));
        // The proposed date is emptied through the mask field's own setter, so only the digits in
        // data end up in it.
        acha<CampoMascara>(w, QStringLiteral("R4"))->setTexto(QString());
        preenche(w, QStringLiteral("R4"), data);
        // Emptied after everything else is filled, so this is the only thing wrong when the save
        // runs.
        if (!vazio.isEmpty())
            defineTexto(acha(w, vazio), QString());
        clica(w, QStringLiteral("Command16"));
        // A date refused as it is left is refused again at the save, in the same words.
        QStringList vistas = amb.textos();
        // A bad date is refused twice, once when the field is left and again at the save. Dropping
        // duplicates checks that there is only one distinct message.
        vistas.removeDuplicates();
        QCOMPARE(vistas, QStringList{mensagem});
        // The focus must rest on the faulty field, given by the name the window uses for it.
        QCOMPARE(focado(), foco);
        // No refusal stores anything.
        QCOMPARE(linhas(QStringLiteral("RECI")), 0);
    }

    // A stored receipt is found by its number, printed as stored, and deleted.
    void reciboCarregaImprimeApaga()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("RECIBO"));
        preencheRecibo(w, QStringLiteral("MARIA DA SILVA"), QStringLiteral("150"));
        clica(w, QStringLiteral("Command16"));
        // Command8 starts a new, empty receipt after the save.
        clica(w, QStringLiteral("Command8"));
        QCOMPARE(texto(w, QStringLiteral("R2")), QString());

        // Printing what was never stored prints nothing.
        preenche(w, QStringLiteral("R2"), QStringLiteral("JOSÉ SOUZA"));
        amb.limpaMensagens();
        // Command1 prints. With a payer typed but no stored receipt behind the form, it reports
        // not found and nothing reaches the printer.
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Recibo não localizado.")});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());

        // The short number typed and left with Enter loads the stored receipt, with the number
        // padded to five digits.
        preenche(w, QStringLiteral("R1"), QStringLiteral("1"));
        QCOMPARE(texto(w, QStringLiteral("R1")), QStringLiteral("00001"));
        QCOMPARE(texto(w, QStringLiteral("R2")), QStringLiteral("MARIA DA SILVA"));
        // Shown as money with two decimals, though it was typed as a whole number.
        QCOMPARE(texto(w, QStringLiteral("R9")), QStringLiteral("150,00"));
        QCOMPARE(texto(w, QStringLiteral("R11")), QStringLiteral("Conserto de calça"));

        amb.limpaMensagens();
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList());
        // impresso also clears the captured prints, so later steps start from none.
        const QString folha = impresso();
        for (const QString& s : {QStringLiteral("RECIBO"), QStringLiteral("Nº 00001"), QStringLiteral("R$ 150,00"),
                                 QStringLiteral("MARIA DA SILVA"), QStringLiteral("123.456.789-09"),
                                 QStringLiteral("( Cento e cinquenta reais.' )."), QStringLiteral("15/03/2024"),
                                 QStringLiteral("Conserto de calça"), QStringLiteral("ANA"),
                                 QStringLiteral("LOJA MODELO"), QStringLiteral("RUA DAS FLORES, 10")})
            QVERIFY2(folha.contains(s), qPrintable(s + QStringLiteral(" missing from: ") + folha));

        // "No" keeps it; "Yes" deletes it, and the next receipt takes a number of its own: the paper printed with
        // this one's may be in the customer's hands.
        amb.limpaMensagens();
        // The first click gets the Ambiente's default answer, which keeps the row. respondeSim
        // then makes the next question answered yes.
        clica(w, QStringLiteral("Command11"));
        QCOMPARE(linhas(QStringLiteral("RECI")), 1);
        amb.respondeSim();
        clica(w, QStringLiteral("Command11"));
        // Both questions are recorded, then the deletion's success: three messages in all.
        QCOMPARE(amb.textos(), (QStringList{QStringLiteral("Deseja realmente apagar este recibo?"),
                                            QStringLiteral("Deseja realmente apagar este recibo?"),
                                            QStringLiteral("Exclusão realizada com sucesso.")}));
        QCOMPARE(linhas(QStringLiteral("RECI")), 0);
        // The next number is 00002 even though 00001 is free again, the same rule
        // numeroApagadoNaoVolta checks on a fresh window.
        QCOMPARE(texto(w, QStringLiteral("R1")), QStringLiteral("00002"));
        QCOMPARE(texto(w, QStringLiteral("R2")), QString());

        amb.limpaMensagens();
        // With nothing loaded there is nothing to delete, and the clerk is told to search first.
        clica(w, QStringLiteral("Command11"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Realize a consulta, para depois apagar.")});
    }

    // A receipt changed or deleted behind the screen's back since it was loaded is not deleted, nor saved
    // again, and the message says which: one still stored is already included, one deleted is said to be
    // deleted, in the words of the delete.
    void reciboAlteradoPorTras_data()
    {
        // porTras is the SQL run behind the screen after the save, botao the button pressed next,
        // recusa the last message expected, and ficam the number of RECI rows left.
        QTest::addColumn<QString>("porTras");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<int>("ficam");
        // Changes a column the form never filled, so the stored row differs from the loaded one
        // only in this.
        const QString alterado = QStringLiteral("UPDATE RECI SET R12 = 'ITAU 000123'");
        const QString excluido = QStringLiteral("DELETE FROM RECI");
        const QString apaga = QStringLiteral("Command11");
        const QString grava = QStringLiteral("Command16");
        QTest::newRow("alterado, apaga") << alterado << apaga << Textos::AlteradoAntesDeExcluir << 1;
        QTest::newRow("excluído, apaga") << excluido << apaga << Textos::ExcluidoEmOutraTela << 0;
        // A changed receipt saved again gets the same words as a plain second save of an unchanged
        // one.
        QTest::newRow("alterado, grava") << alterado << grava << JaIncluido << 1;
        // Once the row is deleted, both the delete and the save name the deletion, and neither
        // brings the row back.
        QTest::newRow("excluído, grava") << excluido << grava << Textos::ExcluidoEmOutraTela << 0;
    }
    void reciboAlteradoPorTras()
    {
        QFETCH(QString, porTras);
        QFETCH(QString, botao);
        QFETCH(QString, recusa);
        QFETCH(int, ficam);
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("RECIBO"));
        preencheRecibo(w, QStringLiteral("MARIA DA SILVA"), QStringLiteral("150"));
        clica(w, QStringLiteral("Command16"));
        QVERIFY(Banco::exec(porTras));
        amb.limpaMensagens();
        // Yes is set up front, so the delete's question is answered and the check on the stored
        // row is what decides.
        amb.respondeSim();
        clica(w, botao);
        // Only the last message is compared, because a delete first asks its question.
        QCOMPARE(amb.ultimoTexto(), recusa);
        QCOMPARE(linhas(QStringLiteral("RECI")), ficam);
    }

    // The receipts of a period, of everybody or of one payer, with their total; a double-click opens one.
    void buscaRecibos()
    {
        Ambiente amb;
        loja();
        const struct
        {
            const char* numero;
            const char* data;
            const char* pagador;
            qint64 centavos;
        } recibos[] = {{"00001", "2024-02-29", "MARIA DA SILVA", 500},
                       {"00002", "2024-03-01", "MARIA DA SILVA", 123450},
                       {"00003", "2024-03-10", "JOSÉ SOUZA", 1000},
                       {"00004", "2024-03-31", "MARIA DA SILVA", 2000},
                       {"00005", "2024-04-01", "JOSÉ SOUZA", 700}};
        // Inserted directly, without the window; the amount is put into the database's form by
        // Money::toDb.
        for (const auto& r : recibos)
            Loja::insere(QStringLiteral("RECI"), {{QStringLiteral("CODIGO"), QString::fromLatin1(r.numero)},
                                                  {QStringLiteral("R4"), QString::fromLatin1(r.data)},
                                                  {QStringLiteral("R2"), QString::fromUtf8(r.pagador)},
                                                  {QStringLiteral("R9"), Money::fromCentavos(r.centavos).toDb()},
                                                  {QStringLiteral("R13"), QStringLiteral("ANA")}});
        QWidget* recibo = abre(QStringLiteral("RECIBO"));
        // Command23 opens the receipt search window, BUSRECI.
        clica(recibo, QStringLiteral("Command23"));
        QPointer<QWidget> busca = Janelas::existente(QStringLiteral("BUSRECI"));
        QVERIFY(busca && busca->isVisible());
        // Before any search, the period starts on the day proposed and the total shows 0.
        QCOMPARE(texto(busca, QStringLiteral("A2")), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(busca, QStringLiteral("TL")), QStringLiteral("0"));
        auto* grade = acha<QTableWidget>(busca, QStringLiteral("Grid1"));

        // The receipt numbers from column 2 of every row, joined by spaces, so a whole listing is
        // compared as one string.
        auto lista = [&] {
            QStringList r;
            for (int i = 0; i < grade->rowCount(); ++i)
                r << grade->item(i, 2)->text();
            return r.join(QLatin1Char(' '));
        };
        preenche(busca, QStringLiteral("A2"), QStringLiteral("01032024"));
        preenche(busca, QStringLiteral("A3"), QStringLiteral("31032024"));
        // Command2 searches every payer within the period.
        clica(busca, QStringLiteral("Command2"));
        // Both ends of the period count.
        QCOMPARE(lista(), QStringLiteral("00002 00003 00004"));
        retrata(busca, QStringLiteral("busreci"));
        // Worked total: 123450 + 1000 + 2000 centavos = 126450, shown as "1.264,50". The receipts
        // just before and just after the period are not counted.
        QCOMPARE(texto(busca, QStringLiteral("TL")), QStringLiteral("1.264,50"));
        // Column 0 shows the date day first and column 3 shows the amount as money.
        QCOMPARE(grade->item(0, 0)->text(), QStringLiteral("01/03/2024"));
        QCOMPARE(grade->item(0, 3)->text(), QStringLiteral("1.234,50"));

        // Typed in small letters, yet the search still finds the payer stored in capitals.
        preenche(busca, QStringLiteral("R2"), QStringLiteral("maria da silva"));
        // Command3 searches only the payer in R2, within the same period.
        clica(busca, QStringLiteral("Command3"));
        QCOMPARE(lista(), QStringLiteral("00002 00004"));
        // 123450 + 2000 = 125450 centavos; the other payer's receipt is left out.
        QCOMPARE(texto(busca, QStringLiteral("TL")), QStringLiteral("1.254,50"));

        // A first day after the last lists nothing; a date that is no day becomes today.
        preenche(busca, QStringLiteral("A2"), QStringLiteral("01042024"));
        clica(busca, QStringLiteral("Command2"));
        // The total goes back to 0 when nothing is listed.
        QCOMPARE(lista(), QString());
        QCOMPARE(texto(busca, QStringLiteral("TL")), QStringLiteral("0"));
        amb.limpaMensagens();
        preenche(busca, QStringLiteral("A2"), QStringLiteral("31022024"));
        // A date that is no day is replaced by the day proposed, and the clerk is told so.
        QCOMPARE(texto(busca, QStringLiteral("A2")), QStringLiteral("15/03/2024"));
        QCOMPARE(amb.textos(), QStringList{Textos::DataTrocadaPorHoje});

        // The list of the period, printed.
        preenche(busca, QStringLiteral("A2"), QStringLiteral("01032024"));
        // Command1 prints the list for the period last searched.
        clica(busca, QStringLiteral("Command1"));
        const QString folha = impresso();
        for (const QString& s : {QStringLiteral("RELAÇÃO DE RECIBOS"), QStringLiteral("01/03/2024 a 31/03/2024"),
                                 QStringLiteral("00002"), QStringLiteral("00004"), QStringLiteral("1.264,50")})
            QVERIFY2(folha.contains(s), qPrintable(s + QStringLiteral(" missing from: ") + folha));
        // The receipt after the period's end is not on the print.
        QVERIFY(!folha.contains(QStringLiteral("00005")));

        // A double-click on the second receipt listed opens it in the receipt screen.
        clica(busca, QStringLiteral("Command2"));
        // The header row is no receipt: a double-click there hands nothing over.
        const QPoint cabecalho(grade->columnViewportPosition(2) + 5, 5);
        // A click and then a double-click on the header, so that neither one can hand a receipt
        // over.
        QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {}, cabecalho);
        QTest::mouseDClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {}, cabecalho);
        processa();
        QVERIFY(busca && busca->isVisible());
        // Row 1 of the period's listing is 00003, the second receipt listed.
        const QRect celula = grade->visualItemRect(grade->item(1, 1));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        processa();
        // The QPointer is null if the search window was deleted, so the check passes whether the
        // window was hidden or deleted.
        QVERIFY(!busca || !busca->isVisible());
        QCOMPARE(texto(recibo, QStringLiteral("R1")), QStringLiteral("00003"));
        QCOMPARE(texto(recibo, QStringLiteral("R2")), QStringLiteral("JOSÉ SOUZA"));
        // The focus lands on the receipt screen's number field.
        QCOMPARE(focado(), QStringLiteral("R1"));

        // Enter on the selected line hands it over as the double-click does.
        clica(recibo, QStringLiteral("Command23"));
        // Looked up again, because the earlier window may be gone and its QPointer null.
        busca = Janelas::existente(QStringLiteral("BUSRECI"));
        QVERIFY(busca && busca->isVisible());
        grade = acha<QTableWidget>(busca, QStringLiteral("Grid1"));
        preenche(busca, QStringLiteral("A2"), QStringLiteral("01032024"));
        preenche(busca, QStringLiteral("A3"), QStringLiteral("31032024"));
        clica(busca, QStringLiteral("Command2"));
        foca(grade);
        // Row 2 of the period's listing is 00004.
        grade->setCurrentCell(2, 0);
        QTest::keyClick(grade, Qt::Key_Return);
        processa();
        QVERIFY(!busca || !busca->isVisible());
        QCOMPARE(texto(recibo, QStringLiteral("R1")), QStringLiteral("00004"));
    }

    // With no place of payment the emission date opens its line: no comma printed in front of it.
    void notaSemCidade()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("NP"));
        preenche(w, QStringLiteral("A4"), QStringLiteral("100"));
        preenche(w, QStringLiteral("A7"), QStringLiteral("COMERCIAL BETA LTDA"));
        // Command3 prints the front and writes the note into P1IMP.
        clica(w, QStringLiteral("Command3"));
        QCOMPARE(amb.textos(), QStringList());
        // With no place typed in A10, A15 starts with the date itself. notaPromissoria shows the
        // same field starting with a comma.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A15 FROM P1IMP")).toString(),
                 QStringLiteral("15 DE MARÇO DE 2024."));
        const QString frente = impresso();
        QVERIFY2(frente.contains(QStringLiteral("15 DE MARÇO DE 2024.")), qPrintable(frente));
        QVERIFY2(!frente.contains(QStringLiteral(", 15 DE MARÇO")), qPrintable(frente));
    }

    // The note's due day must be a day of the calendar: choosing a day or a month that makes one that does not
    // exist puts that choice back with "Data inválida.", and a note with such a day is never printed.
    void vencimentoDaNota_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<bool>("existe");
        // Each row pairs a day and a month with a year. Only the leap year keeps the 29th of
        // February, and April never has a 31st.
        QTest::newRow("31 de fevereiro") << "31"
                                         << "FEVEREIRO"
                                         << "2026" << false;
        QTest::newRow("29 de fevereiro, ano comum") << "29"
                                                    << "FEVEREIRO"
                                                    << "2025" << false;
        QTest::newRow("29 de fevereiro, ano bissexto") << "29"
                                                       << "FEVEREIRO"
                                                       << "2028" << true;
        QTest::newRow("31 de abril") << "31"
                                     << "ABRIL"
                                     << "2026" << false;
        QTest::newRow("30 de abril") << "30"
                                     << "ABRIL"
                                     << "2026" << true;
    }
    void vencimentoDaNota()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(bool, existe);
        Ambiente amb;
        loja();
        // A note already in P1IMP, so a refused print can be seen to leave it as it was.
        Loja::insere(QStringLiteral("P1IMP"), {{QStringLiteral("A7"), QStringLiteral("NOTA ANTERIOR")}});
        QWidget* w = abre(QStringLiteral("NP"));
        preenche(w, QStringLiteral("A4"), QStringLiteral("100"));
        preenche(w, QStringLiteral("A7"), QStringLiteral("COMERCIAL BETA LTDA"));
        // Sets a combo's text while it has the focus, then leaves it with Tab, so the window's
        // checks on leaving run.
        const auto escolhe = [&](const QString& nome, const QString& texto) {
            auto* c = acha<QComboBox>(w, nome);
            foca(c);
            c->setCurrentText(texto);
            QTest::keyClick(c, Qt::Key_Tab);
            processa();
        };
        // Year, then month, then day: the day is chosen last, so its combo is the one that makes
        // the date impossible.
        escolhe(QStringLiteral("A3"), ano);
        escolhe(QStringLiteral("A2"), mes);
        escolhe(QStringLiteral("A1"), dia);
        auto* a1 = acha<QComboBox>(w, QStringLiteral("A1"));
        if (!existe) {
            QCOMPARE(amb.textos(), QStringList{Textos::DataInvalida});
            // The day's choice is put back to none (index -1), not left on the impossible day.
            QCOMPARE(a1->currentIndex(), -1);
            // Back on the list that made the day impossible.
            QCOMPARE(QApplication::focusWidget(), a1);
            // Chosen without leaving the list, it is refused when the note is printed.
            a1->setCurrentText(dia);
            amb.limpaMensagens();
            clica(w, QStringLiteral("Command3"));
            // Joined with '|', so any second message would make the string differ and fail the
            // check.
            QCOMPARE(amb.textos().join(u'|'), Textos::DataInvalida);
            // The earlier note is still there: the refused print wrote nothing.
            QCOMPARE(Banco::valor(QStringLiteral("SELECT A7 FROM P1IMP")).toString(), QStringLiteral("NOTA ANTERIOR"));
            QVERIFY(ImpressaoDesviada::saidas().isEmpty());
            return;
        }
        QCOMPARE(amb.textos(), QStringList());
        clica(w, QStringLiteral("Command3"));
        QCOMPARE(amb.textos(), QStringList());
        // Stored as the three choices, exactly as chosen, joined here by spaces.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A1 || ' ' || A2 || ' ' || A3 FROM P1IMP")).toString(),
                 dia + QLatin1Char(' ') + mes + QLatin1Char(' ') + ano);
    }

    // A note is filled from the register and printed front and back from the work table.
    void notaPromissoria()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("NP"));
        // Its count is checked at the end of this test: every year from 1900 up to ten after the
        // proposed one, 2024 + 10 - 1900 + 1 = 135 entries.
        auto* ano = acha<QComboBox>(w, QStringLiteral("A3"));
        QCOMPARE(ano->currentText(), QStringLiteral("2024"));
        QVERIFY(ano->findText(QStringLiteral("2030")) >= 0);
        // CODi proposes 0001, the first customer's code in loja().
        QCOMPARE(texto(w, QStringLiteral("CODi")), QStringLiteral("0001"));
        // On opening, A15 already begins with a comma; notaSemCidade covers printing with no place
        // typed.
        QCOMPARE(texto(w, QStringLiteral("A15")), QStringLiteral(", 15 DE MARÇO DE 2024."));

        // Day and month are set without leaving the combos, so no check on leaving runs for them.
        acha<QComboBox>(w, QStringLiteral("A1"))->setCurrentText(QStringLiteral("10"));
        acha<QComboBox>(w, QStringLiteral("A2"))->setCurrentText(QStringLiteral("MAIO"));
        // After the print, "1234,5" shows as "1.234,50" and is stored in A4 wrapped as " (
        // 1.234,50 ) ".
        preenche(w, QStringLiteral("A4"), QStringLiteral("1234,5"));
        preenche(w, QStringLiteral("A6"), QStringLiteral("pagarei"));
        // The company's CNPJ, laid out; a person's CPF, laid out; a name not registered keeps what is typed.
        preenche(w, QStringLiteral("A7"), QStringLiteral("COMERCIAL BETA LTDA"));
        // The second customer has only an A23 value, laid out with dots, slash and dash.
        QCOMPARE(texto(w, QStringLiteral("A8")), QStringLiteral("44.555.666/0001-20"));
        preenche(w, QStringLiteral("A10"), QStringLiteral("SÃO PAULO"));
        preenche(w, QStringLiteral("A11"), QStringLiteral("JOSÉ SOUZA"));
        // The third customer has only an A24 value, laid out with dots and a dash.
        QCOMPARE(texto(w, QStringLiteral("A12")), QStringLiteral("987.654.321-00"));
        preenche(w, QStringLiteral("A16"), QStringLiteral("MARIA DA SILVA"));
        // The first customer has both values, yet this field lays out the A23 one, unlike the
        // receipt, which showed A24.
        QCOMPARE(texto(w, QStringLiteral("A17")), QStringLiteral("11.222.333/0001-81"));
        // A19 is typed before A18, and the unregistered name then typed in A18 leaves A19 as it
        // was.
        preenche(w, QStringLiteral("A19"), QStringLiteral("111"));
        preenche(w, QStringLiteral("A18"), QStringLiteral("FULANO SEM CADASTRO"));
        QCOMPARE(texto(w, QStringLiteral("A19")), QStringLiteral("111"));

        retrata(w, QStringLiteral("np"));
        clica(w, QStringLiteral("Command3"));
        QCOMPARE(amb.textos(), QStringList());
        // Leaving the amount field is not what formats it; the form shows the formatted amount
        // once the print ran.
        QCOMPARE(texto(w, QStringLiteral("A4")), QStringLiteral("1.234,50"));
        QCOMPARE(linhas(QStringLiteral("P1IMP")), 1);
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3, A4, A9, A15 FROM P1IMP"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("10"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("MAIO"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("2024"));
        // The amount stored with a space and a bracket on each side.
        QCOMPARE(q.value(3).toString(), QStringLiteral(" ( 1.234,50 ) "));
        // The words in the note's form, ending with a space, as extenso checks.
        QCOMPARE(q.value(4).toString(),
                 QStringLiteral("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' ) "));
        QCOMPARE(q.value(5).toString(), QStringLiteral(", 15 DE MARÇO DE 2024."));
        // The front shows the day and month chosen with the year proposed, and the place joined to
        // the emission line by the comma A15 starts with.
        const QString frente = impresso();
        for (const QString& s :
             {QStringLiteral("NOTA PROMISSÓRIA"), QStringLiteral("1.234,50"), QStringLiteral("10 de MAIO de 2024"),
              QStringLiteral("Hum mil,duzentos e trinta e quatro reais e cinquenta centavos."),
              QStringLiteral("COMERCIAL BETA LTDA"), QStringLiteral("SÃO PAULO, 15 DE MARÇO DE 2024."),
              QStringLiteral("987.654.321-00")})
            QVERIFY2(frente.contains(s), qPrintable(s + QStringLiteral(" missing from: ") + frente));

        // Command1 prints the back from the same work table.
        clica(w, QStringLiteral("Command1"));
        const QString verso = impresso();
        for (const QString& s : {QStringLiteral("AVALISTA(S)"), QStringLiteral("MARIA DA SILVA"),
                                 QStringLiteral("FULANO SEM CADASTRO"), QStringLiteral("11.222.333/0001-81")})
            QVERIFY2(verso.contains(s), qPrintable(s + QStringLiteral(" missing from: ") + verso));

        // A new note keeps the due day and month only.
        clica(w, QStringLiteral("Command5"));
        // Command5 started a new note; only the day and month survive it.
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("10"));
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("MAIO"));
        QCOMPARE(texto(w, QStringLiteral("A4")), QString());
        QCOMPARE(texto(w, QStringLiteral("A7")), QString());
        QCOMPARE(texto(w, QStringLiteral("A19")), QString());
        // Focused first, then counted: three entries, as many as loja() registers customers.
        foca(acha<QComboBox>(w, QStringLiteral("A7")));
        QCOMPARE(acha<QComboBox>(w, QStringLiteral("A7"))->count(), 3);
        // The years a due day takes: up to ten years ahead.
        QCOMPARE(ano->count(), 2024 + 10 - 1900 + 1);
    }

    // The back is printed once the front's paper is turned over, which may be after the program was closed and
    // started again: the note of the last front print stays for it.
    void versoDepoisDeReiniciar()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("NP"));
        preenche(w, QStringLiteral("A4"), QStringLiteral("80"));
        preenche(w, QStringLiteral("A7"), QStringLiteral("COMERCIAL BETA LTDA"));
        preenche(w, QStringLiteral("A16"), QStringLiteral("MARIA DA SILVA"));
        clica(w, QStringLiteral("Command3"));
        QCOMPARE(amb.textos(), QStringList());
        QVERIFY(impresso().contains(QStringLiteral("COMERCIAL BETA LTDA")));
        // Every window is closed, then the database is closed and reopened from the same folder,
        // as after a restart. Only what was written to the store can reach the back.
        w->close();
        Janelas::fechaTodas();
        processa();
        Banco::fecha();
        QVERIFY(Banco::abre(amb.pasta()));
        // The opening checks are let finish before a window reads the store.
        Banco::aguardaVerificacao();
        w = abre(QStringLiteral("NP"));
        // Printed without touching the form, so everything on the back comes from what the front
        // print stored.
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList());
        const QString verso = impresso();
        QVERIFY2(verso.contains(QStringLiteral("MARIA DA SILVA")), qPrintable(verso));
        QVERIFY2(verso.contains(QStringLiteral("11.222.333/0001-81")), qPrintable(verso));
    }

    // The back asked for on a store that never printed a note's front: the clerk is told to print the front
    // first, and no blank back page goes out.
    void versoSemFrente()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("NP"));
        // A fresh store has never printed a front, and the back asks for one.
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({QStringLiteral("Nenhuma frente de nota promissória foi impressa: imprima "
                                                           "a frente antes do verso.")}));
        // Compared with an empty list, not only checked empty, so a failure shows any print that
        // went out.
        QCOMPARE(ImpressaoDesviada::saidas(), QStringList());
    }

    // Without a payee or an amount the front is not printed and the note printed before stays.
    void notaIncompleta_data()
    {
        QTest::addColumn<QString>("beneficiario");
        QTest::addColumn<QString>("valor");
        QTest::newRow("no payee") << ""
                                  << "10";
        QTest::newRow("no amount") << "JOSÉ SOUZA"
                                   << "";
        // A lone comma is no amount, just as it gives no words in extenso.
        QTest::newRow("no amount, a comma") << "JOSÉ SOUZA"
                                            << ",";
    }
    void notaIncompleta()
    {
        QFETCH(QString, beneficiario);
        QFETCH(QString, valor);
        Ambiente amb;
        loja();
        Loja::insere(QStringLiteral("P1IMP"), {{QStringLiteral("A7"), QStringLiteral("NOTA ANTERIOR")}});
        QWidget* w = abre(QStringLiteral("NP"));
        preenche(w, QStringLiteral("A7"), beneficiario);
        // Set directly through the mask's setter, so the print check sees exactly this text.
        acha<CampoMascara>(w, QStringLiteral("A4"))->setTexto(valor);
        // Reached through the window's fdg action rather than a button; the same refusal is
        // expected.
        w->findChild<QAction*>(QStringLiteral("fdg"))->trigger();
        processa();
        QCOMPARE(amb.textos(), QStringList{Preencha});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A7 FROM P1IMP")).toString(), QStringLiteral("NOTA ANTERIOR"));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    }

    // A bill is filled from the register, saved, loaded by its number, changed and saved over itself.
    // An amount that is no amount of money is refused where it was typed, and nothing is stored; an empty
    // invoice value is no amount.
    void duplicataValorInvalido_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        // campo is the mask field overwritten just before saving, valor its text, mensagem the
        // only message expected. The focus returns to campo unless the save goes through.
        QTest::newRow("valor negativo") << "A4"
                                        << "-10,00" << Textos::ValorInvalido;
        QTest::newRow("fatura negativa") << "A2"
                                         << "-2.500,00" << Textos::ValorInvalido;
        // An empty invoice value is no error: the bill is saved.
        QTest::newRow("fatura vazia") << "A2"
                                      << "" << Textos::OperacaoRealizada;
    }
    void duplicataValorInvalido()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("DUPLI"));
        // Every field is valid first, then only campo is made wrong, so a refusal can only come
        // from it.
        preenche(w, QStringLiteral("A2"), QStringLiteral("2500"));
        preenche(w, QStringLiteral("A4"), QStringLiteral("100"));
        preenche(w, QStringLiteral("A9"), QStringLiteral("maria da silva"));
        acha<CampoMascara>(w, campo)->setTexto(valor);
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{mensagem});
        const bool gravou = mensagem == Textos::OperacaoRealizada;
        QCOMPARE(linhas(QStringLiteral("DP")), gravou ? 1 : 0);
        if (!gravou)
            QCOMPARE(focado(), campo);
    }

    // One window through a bill's whole life: proposal, fill from the register, save, print, load,
    // change, a refused save and delete after a change behind its back, then the delete.
    void duplicata()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("DUPLI"));
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("00001"));
        QCOMPARE(texto(w, QStringLiteral("A4")), QStringLiteral("0,00"));
        // A new bill proposes the next number and a zero amount, and the clerk starts at A3.
        QCOMPARE(focado(), QStringLiteral("A3"));

        preenche(w, QStringLiteral("A3"), QStringLiteral("NF 555"));
        preenche(w, QStringLiteral("A2"), QStringLiteral("2500"));
        preenche(w, QStringLiteral("A4"), QStringLiteral("1.234,56"));
        // The words follow the amount as soon as it is left, in the bill's bracketed form.
        QCOMPARE(texto(w, QStringLiteral("A16")),
                 QStringLiteral("(Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.')"));
        // A due date that is no day becomes today; a real one stays.
        preenche(w, QStringLiteral("A5"), QStringLiteral("31022024"));
        // A due date that is no day is replaced by the day proposed.
        QCOMPARE(texto(w, QStringLiteral("A5")), QStringLiteral("15/03/2024"));
        QCOMPARE(amb.textos(), QStringList{Textos::DataTrocadaPorHoje});
        amb.limpaMensagens();
        preenche(w, QStringLiteral("A5"), QStringLiteral("20042024"));
        QCOMPARE(texto(w, QStringLiteral("A5")), QStringLiteral("20/04/2024"));
        preenche(w, QStringLiteral("A9"), QStringLiteral("maria da silva"));
        // Address and district are joined with four spaces, and so are the city and state below.
        QCOMPARE(texto(w, QStringLiteral("A10")), QStringLiteral("RUA A, 1    BELA VISTA"));
        QCOMPARE(texto(w, QStringLiteral("A11")), QStringLiteral("SÃO PAULO    SP"));
        QCOMPARE(texto(w, QStringLiteral("A12")), QStringLiteral("01310-000"));
        // A13 repeats the city and state shown in A11.
        QCOMPARE(texto(w, QStringLiteral("A13")), QStringLiteral("SÃO PAULO    SP"));
        // The bill lays out the A23 value, while the receipt showed A24.
        QCOMPARE(texto(w, QStringLiteral("A14")), QStringLiteral("11.222.333/0001-81"));
        // The A25 value is copied as it is stored.
        QCOMPARE(texto(w, QStringLiteral("A15")), QStringLiteral("12.345.678-9"));
        // The phone comes from the register's A4.
        QCOMPARE(texto(w, QStringLiteral("A17")), QStringLiteral("(11) 9999-0000"));

        retrata(w, QStringLiteral("dupli"));
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoRealizada});
        // Stored in ISO form, like the receipt's date.
        QCOMPARE(coluna(QStringLiteral("DP"), QStringLiteral("A5"), QStringLiteral("00001")).toString(),
                 QStringLiteral("2024-04-20"));
        // "1.234,56" is stored as 123456 centavos.
        QCOMPARE(Money::fromDb(coluna(QStringLiteral("DP"), QStringLiteral("A4"), QStringLiteral("00001"))),
                 Money::fromCentavos(123456));
        // The store's name goes into R15, the same column the receipt uses.
        QCOMPARE(coluna(QStringLiteral("DP"), QStringLiteral("R15"), QStringLiteral("00001")).toString(),
                 QStringLiteral("LOJA MODELO"));

        // Printed as stored.
        clica(w, QStringLiteral("Command2"));
        // The print made by Command2, the bill's print button here.
        const QString folha = impresso();
        for (const QString& s :
             {QStringLiteral("DUPLICATA"), QStringLiteral("NF 555"), QStringLiteral("2.500,00"),
              QStringLiteral("1.234,56"), QStringLiteral("20/04/2024"), QStringLiteral("MARIA DA SILVA"),
              QStringLiteral("(Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.')"),
              QStringLiteral("LOJA MODELO")})
            QVERIFY2(folha.contains(s), qPrintable(s + QStringLiteral(" missing from: ") + folha));

        // A new bill, then the first one loaded by its number, changed and saved over itself; its invoice
        // value emptied is emptied.
        clica(w, QStringLiteral("Command8"));
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("00002"));
        QCOMPARE(texto(w, QStringLiteral("A9")), QString());
        acha<QLineEdit>(w, QStringLiteral("A1"))->setText(QStringLiteral("00001"));
        // With the number typed, Command1 loads that bill into the form.
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(texto(w, QStringLiteral("A9")), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(texto(w, QStringLiteral("A4")), QStringLiteral("1.234,56"));
        preenche(w, QStringLiteral("A8"), QStringLiteral("PAGAMENTO EM CARTEIRA"));
        // Emptied and left with Enter; the check below shows it is stored as NULL, not as an empty
        // string or zero.
        preenche(w, QStringLiteral("A2"), QString());
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoRealizada});
        QCOMPARE(linhas(QStringLiteral("DP")), 1);
        QCOMPARE(coluna(QStringLiteral("DP"), QStringLiteral("A8"), QStringLiteral("00001")).toString(),
                 QStringLiteral("PAGAMENTO EM CARTEIRA"));
        QVERIFY(coluna(QStringLiteral("DP"), QStringLiteral("A2"), QStringLiteral("00001")).isNull());

        // Changed at another counter since it was loaded: not saved over.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE DP SET A6 = '5%'")));
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
        // The other counter's change stays; the refused save wrote nothing.
        QCOMPARE(coluna(QStringLiteral("DP"), QStringLiteral("A6"), QStringLiteral("00001")).toString(),
                 QStringLiteral("5%"));
        // Nor deleted.
        amb.limpaMensagens();
        amb.respondeSim();
        clica(w, QStringLiteral("Command11"));
        QCOMPARE(amb.ultimoTexto(), Textos::AlteradoAntesDeExcluir);
        QCOMPARE(linhas(QStringLiteral("DP")), 1);
        // Loaded again, it is deleted without a word and the screen starts a new bill, under a number of its own.
        clica(w, QStringLiteral("Command1"));
        // Reloaded first so the screen holds the current row; the yes answer then deletes it with
        // only the question asked.
        amb.limpaMensagens();
        amb.respondeSim();
        clica(w, QStringLiteral("Command11"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja realmente apagar este registro?")});
        QCOMPARE(linhas(QStringLiteral("DP")), 0);
        // The screen starts a new bill at 00002, not at the deleted 00001, and its amount is back
        // to zero.
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("00002"));
        QCOMPARE(texto(w, QStringLiteral("A4")), QStringLiteral("0,00"));
    }

    // A customer's name of sixty characters, and an address with its district, are printed whole on the
    // receipt, the bill and the promissory note, never cut short.
    void nomesLongosInteiros()
    {
        Ambiente amb;
        loja();
        const QString nome = QStringLiteral("MARIA DAS GRAÇAS FIGUEIREDO DE ALBUQUERQUE CAVALCANTI JÚNIOR");
        const QString rua = QStringLiteral("AVENIDA BRIGADEIRO FARIA LIMA, 3477 - CONJUNTO 1204");
        const QString bairro = QStringLiteral("JARDIM PAULISTANO");
        // Checked, so the test fails if the name is ever edited shorter than sixty characters.
        QCOMPARE(nome.size(), 60);
        Loja().cliente(QStringLiteral("0004"), nome,
                       {{QStringLiteral("A9"), rua},
                        {QStringLiteral("A11"), bairro},
                        {QStringLiteral("A12"), QStringLiteral("SÃO PAULO")},
                        {QStringLiteral("A13"), QStringLiteral("SP")},
                        {QStringLiteral("A24"), QStringLiteral("12345678909")}});
        // The job is named after the document (the print system's queue shows that name; the test kit names its
        // file after it, other characters as '_').
        auto confere = [&](const QString& documento, const QStringList& inteiros, const QString& trabalho) {
            const QStringList saidas = ImpressaoDesviada::saidas();
            ImpressaoDesviada::limpaSaidas();
            QCOMPARE(saidas.size(), 1);
            // The file's name must contain the piece given for this document, with the characters
            // the kit does not keep turned into '_'.
            QVERIFY2(QFileInfo(saidas.constFirst()).fileName().contains(trabalho), qPrintable(saidas.constFirst()));
            const QString folha = textoNaOrdem(saidas.constFirst());
            for (const QString& t : inteiros)
                QVERIFY2(folha.contains(t),
                         qPrintable(documento + QStringLiteral(": ") + t + QStringLiteral(" missing from: ") + folha));
            // An ellipsis anywhere would mean some text was shortened to fit.
            QVERIFY(!folha.contains(QStringLiteral("…")));
        };

        QWidget* recibo = abre(QStringLiteral("RECIBO"));
        preencheRecibo(recibo, nome, QStringLiteral("150"));
        // Saved, a new receipt started, then the first one loaded by its short number, so the
        // print is of what was stored.
        clica(recibo, QStringLiteral("Command16"));
        clica(recibo, QStringLiteral("Command8"));
        preenche(recibo, QStringLiteral("R1"), QStringLiteral("1"));
        amb.limpaMensagens();
        clica(recibo, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList());
        confere(QStringLiteral("recibo"), {nome, rua, QStringLiteral("R$ 150,00")}, QStringLiteral("-Recibo_"));

        QWidget* dupli = abre(QStringLiteral("DUPLI"));
        preenche(dupli, QStringLiteral("A3"), QStringLiteral("NF 555"));
        preenche(dupli, QStringLiteral("A2"), QStringLiteral("2500"));
        preenche(dupli, QStringLiteral("A4"), QStringLiteral("1.234,56"));
        preenche(dupli, QStringLiteral("A5"), QStringLiteral("20042024"));
        preenche(dupli, QStringLiteral("A9"), nome);
        // The window joins the address and the district with four spaces; the print is searched
        // for them with a single space.
        QCOMPARE(texto(dupli, QStringLiteral("A10")), rua + QStringLiteral("    ") + bairro);
        amb.limpaMensagens();
        clica(dupli, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoRealizada});
        clica(dupli, QStringLiteral("Command2"));
        confere(QStringLiteral("duplicata"), {nome, rua + QStringLiteral(" ") + bairro, QStringLiteral("1.234,56")},
                QStringLiteral("-Duplicata_"));

        QWidget* np = abre(QStringLiteral("NP"));
        // Day and month chosen without leaving the combos, as in notaPromissoria.
        acha<QComboBox>(np, QStringLiteral("A1"))->setCurrentText(QStringLiteral("10"));
        acha<QComboBox>(np, QStringLiteral("A2"))->setCurrentText(QStringLiteral("MAIO"));
        preenche(np, QStringLiteral("A4"), QStringLiteral("1234,5"));
        preenche(np, QStringLiteral("A7"), nome);
        preenche(np, QStringLiteral("A10"), QStringLiteral("SÃO PAULO"));
        // The same long name is used for the issuer, so both names on the front must come out
        // whole.
        preenche(np, QStringLiteral("A11"), nome);
        amb.limpaMensagens();
        clica(np, QStringLiteral("Command3"));
        QCOMPARE(amb.textos(), QStringList());
        confere(QStringLiteral("nota promissória"), {nome, QStringLiteral("1.234,50")},
                QStringLiteral("-Nota_promiss_ria__frente_"));
    }

    // A new bill never overwrites one stored meanwhile: under the number proposed it takes the next
    // free one; under a number typed that is stored it is refused.
    void duplicataNumeros()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("DUPLI"));
        preenche(w, QStringLiteral("A9"), QStringLiteral("JOSÉ SOUZA"));
        // Another counter's bill, stored under the number the window proposed after the form was
        // filled.
        Loja::insere(QStringLiteral("DP"), {{QStringLiteral("CODIGO"), QStringLiteral("00001")},
                                            {QStringLiteral("A9"), QStringLiteral("OUTRO CAIXA")}});
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoRealizada});
        // The save moved on to 00002, and the other counter's row keeps its drawee.
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("00002"));
        QCOMPARE(coluna(QStringLiteral("DP"), QStringLiteral("A9"), QStringLiteral("00001")).toString(),
                 QStringLiteral("OUTRO CAIXA"));

        clica(w, QStringLiteral("Command8"));
        preenche(w, QStringLiteral("A9"), QStringLiteral("JOSÉ SOUZA"));
        acha<QLineEdit>(w, QStringLiteral("A1"))->setText(QStringLiteral("00001"));
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos().size(), 1);
        // Checked with endsWith, so any text before the general not-done words is allowed.
        QVERIFY(amb.ultimoTexto().endsWith(Textos::OperacaoNaoRealizada));
        QCOMPARE(coluna(QStringLiteral("DP"), QStringLiteral("A9"), QStringLiteral("00001")).toString(),
                 QStringLiteral("OUTRO CAIXA"));
        // Typed short, the number is the one the store writes with its zeros: no second bill beside it.
        acha<QLineEdit>(w, QStringLiteral("A1"))->setText(QStringLiteral("1"));
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY(amb.ultimoTexto().endsWith(Textos::OperacaoNaoRealizada));
        // CAST to INTEGER makes 1, 01 and 00001 all equal to 1, and group_concat lists every
        // matching code, so a second row stored as "1" would show as "00001,1".
        QCOMPARE(Banco::valor(QStringLiteral("SELECT group_concat(CODIGO) FROM DP WHERE CAST(CODIGO AS INTEGER) = 1"))
                     .toString(),
                 QStringLiteral("00001"));

        // What is required, in order.
        acha<QLineEdit>(w, QStringLiteral("A1"))->clear();
        // Number and drawee are both empty; the number's message comes first, and only once it is
        // filled does the drawee's follow.
        defineTexto(acha(w, QStringLiteral("A9")), QString());
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Duplicata número não pode ficar em branco.")});
        QCOMPARE(focado(), QStringLiteral("A1"));
        // 00009 is free, so the next refusal can only be about the drawee.
        acha<QLineEdit>(w, QStringLiteral("A1"))->setText(QStringLiteral("00009"));
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command16"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Nome do sacado não pode ficar em branco.")});
        QCOMPARE(focado(), QStringLiteral("A9"));
        // Still two rows: the other counter's 00001 and the first save's 00002.
        QCOMPARE(linhas(QStringLiteral("DP")), 2);

        // A bill not stored is not printed.
        amb.limpaMensagens();
        // Command2 prints only a stored bill, and 00009 was never stored.
        clica(w, QStringLiteral("Command2"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Duplicata não localizada.")});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    }

    // The bills due in a period, of everybody or of one drawee; a click hands the number to the bill
    // screen, which loads that bill.
    void buscaDuplicatas()
    {
        Ambiente amb;
        loja();
        const struct
        {
            const char* numero;
            const char* vencimento;
            const char* sacado;
        } duplicatas[] = {{"00001", "2024-03-01", "MARIA DA SILVA"},
                          {"00002", "2024-03-20", "JOSÉ SOUZA"},
                          {"00003", "2024-03-31", "MARIA DA SILVA"},
                          {"00004", "2024-04-02", "MARIA DA SILVA"}};
        // Every bill is 9990 centavos, shown in the grid as "99,90".
        for (const auto& d : duplicatas)
            Loja::insere(QStringLiteral("DP"), {{QStringLiteral("CODIGO"), QString::fromLatin1(d.numero)},
                                                {QStringLiteral("A5"), QString::fromLatin1(d.vencimento)},
                                                {QStringLiteral("A9"), QString::fromUtf8(d.sacado)},
                                                {QStringLiteral("A4"), Money::fromCentavos(9990).toDb()}});
        QWidget* dupli = abre(QStringLiteral("DUPLI"));
        // mnuPesquisa opens BUDP, and the grid starts empty because no search runs on opening.
        dupli->findChild<QAction*>(QStringLiteral("mnuPesquisa"))->trigger();
        processa();
        QPointer<QWidget> busca = Janelas::existente(QStringLiteral("BUDP"));
        QVERIFY(busca && busca->isVisible());
        auto* grade = acha<QTableWidget>(busca, QStringLiteral("Grid1"));
        QCOMPARE(grade->rowCount(), 0);
        // The bill numbers from column 3 of every row, joined by spaces.
        auto lista = [&] {
            QStringList r;
            for (int i = 0; i < grade->rowCount(); ++i)
                r << grade->item(i, 3)->text();
            return r.join(QLatin1Char(' '));
        };
        preenche(busca, QStringLiteral("A2"), QStringLiteral("01032024"));
        preenche(busca, QStringLiteral("A3"), QStringLiteral("31032024"));
        clica(busca, QStringLiteral("Command2"));
        // The bills due on the first and the last day of the period are both listed; the one due
        // after it is not.
        QCOMPARE(lista(), QStringLiteral("00001 00002 00003"));
        retrata(busca, QStringLiteral("budp"));
        QCOMPARE(grade->item(0, 2)->text(), QStringLiteral("99,90"));
        preenche(busca, QStringLiteral("A9"), QStringLiteral("MARIA DA SILVA"));
        // Command3 lists only the drawee typed in A9.
        clica(busca, QStringLiteral("Command3"));
        QCOMPARE(lista(), QStringLiteral("00001 00003"));

        // Command2 again, to list everybody before a row is picked.
        teste::clica(acha<QPushButton>(busca, QStringLiteral("Command2")));
        // The header row is no bill: a click there hands nothing over.
        const QString antes = texto(dupli, QStringLiteral("A1"));
        // A single click on the header, over the number column.
        QTest::mouseClick(grade->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(grade->columnViewportPosition(3) + 5, 5));
        processa();
        QVERIFY(busca && busca->isVisible());
        QCOMPARE(texto(dupli, QStringLiteral("A1")), antes);
        // Row 1 of the everybody listing is 00002, and a single click on it is enough to hand it
        // over.
        const QRect celula = grade->visualItemRect(grade->item(1, 0));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
        processa();
        QVERIFY(!busca || !busca->isVisible());
        QCOMPARE(texto(dupli, QStringLiteral("A1")), QStringLiteral("00002"));
        // The focus lands on the bill's number field once it is loaded.
        QCOMPARE(focado(), QStringLiteral("A1"));
        QCOMPARE(texto(dupli, QStringLiteral("A9")), QStringLiteral("JOSÉ SOUZA"));
        QCOMPARE(texto(dupli, QStringLiteral("A5")), QStringLiteral("20/03/2024"));

        // Enter on the selected line hands it over as the click does.
        dupli->findChild<QAction*>(QStringLiteral("mnuPesquisa"))->trigger();
        processa();
        busca = Janelas::existente(QStringLiteral("BUDP"));
        QVERIFY(busca && busca->isVisible());
        grade = acha<QTableWidget>(busca, QStringLiteral("Grid1"));
        preenche(busca, QStringLiteral("A2"), QStringLiteral("01032024"));
        preenche(busca, QStringLiteral("A3"), QStringLiteral("31032024"));
        clica(busca, QStringLiteral("Command2"));
        foca(grade);
        // Row 2 of the listing is 00003.
        grade->setCurrentCell(2, 0);
        QTest::keyClick(grade, Qt::Key_Return);
        processa();
        QVERIFY(!busca || !busca->isVisible());
        QCOMPARE(texto(dupli, QStringLiteral("A1")), QStringLiteral("00003"));
        QCOMPARE(texto(dupli, QStringLiteral("A5")), QStringLiteral("31/03/2024"));
        QCOMPARE(texto(dupli, QStringLiteral("A9")), QStringLiteral("MARIA DA SILVA"));
    }

    // Enter in "DUPLICATA Nº" loads the bill whose number is typed there, short or with its zeros, and goes on
    // to the value; a number no bill has is said so and changes nothing else on the screen.
    void enterNoNumeroCarrega_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("sacado");
        QTest::addColumn<QString>("fatura");
        QTest::addColumn<QStringList>("mensagens");
        const QStringList naoLocalizada{QStringLiteral("Duplicata não localizada.")};
        // mostrado is the number A1 shows afterwards, and sacado and fatura are the drawee and
        // invoice fields. A bill that is found replaces the typed "NF NOVA"; one that is missing
        // leaves it.
        QTest::newRow("duplicata guardada") << "00001"
                                            << "00001"
                                            << "MARIA DA SILVA"
                                            << "NF 9" << QStringList();
        QTest::newRow("número curto") << "1"
                                      << "00001"
                                      << "MARIA DA SILVA"
                                      << "NF 9" << QStringList();
        QTest::newRow("número sem duplicata") << "00007"
                                              << "00007"
                                              << ""
                                              << "NF NOVA" << naoLocalizada;
        QTest::newRow("número curto sem duplicata") << "7"
                                                    << "00007"
                                                    << ""
                                                    << "NF NOVA" << naoLocalizada;
    }
    void enterNoNumeroCarrega()
    {
        QFETCH(QString, numero);
        QFETCH(QString, mostrado);
        QFETCH(QString, sacado);
        QFETCH(QString, fatura);
        QFETCH(QStringList, mensagens);
        Ambiente amb;
        loja();
        // The only stored bill, with its own invoice text, so a load is visible in A3.
        Loja::insere(QStringLiteral("DP"), {{QStringLiteral("CODIGO"), QStringLiteral("00001")},
                                            {QStringLiteral("A3"), QStringLiteral("NF 9")},
                                            {QStringLiteral("A5"), QStringLiteral("2024-04-20")},
                                            {QStringLiteral("A9"), QStringLiteral("MARIA DA SILVA")},
                                            {QStringLiteral("A4"), Money::fromCentavos(9990).toDb()}});
        QWidget* w = abre(QStringLiteral("DUPLI"));
        // "NF NOVA" is typed first, so a load can be seen to replace it and a failed load to leave
        // it.
        preenche(w, QStringLiteral("A3"), QStringLiteral("NF NOVA"));
        QCOMPARE(focado(), QStringLiteral("A2"));
        // Enter in A2, left empty, moves the focus back to the number field A1.
        enter(acha(w, QStringLiteral("A2")));
        QCOMPARE(focado(), QStringLiteral("A1"));
        preenche(w, QStringLiteral("A1"), numero);
        // Found or not, Enter moves the focus on to A4.
        QCOMPARE(focado(), QStringLiteral("A4"));
        // The number is padded to five digits whether or not a bill was loaded.
        QCOMPARE(texto(w, QStringLiteral("A1")), mostrado);
        QCOMPARE(texto(w, QStringLiteral("A9")), sacado);
        QCOMPARE(texto(w, QStringLiteral("A3")), fatura);
        // Only the not-found message, or none at all.
        QCOMPARE(amb.textos(), mensagens);
    }
};

// The Qt Test main with a QApplication, since every slot here works with widgets.
QTEST_MAIN(TesteDocumentos)
#include "tst_documentos.moc"
