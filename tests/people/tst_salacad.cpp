/*
 * Exercises the SALACAD register window end to end against the SALA table. Each test builds a
 * teste::Ambiente first, then seeds rows through guarda or raw SQL and opens the window through
 * abre. It drives the window by object name: typing into controls, moving focus, clicking buttons
 * or triggering menu actions. It then checks both the widget texts and the stored rows. Messages
 * the window shows are read back from the environment's recorded texts, and confirmation prompts
 * are answered in advance with respondeSim or respondeNao.
 */
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "people/registro.h"
#include "people/salacad.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using teste::texto;

namespace {

// Inserts one person with the given code and name, an optional function in X3 and admission date
// in X10, and fixed values for the rest. X9 is 2.5, which the window shows as "2,50". X11 is
// 10000, which is 1,00 in the ten-thousandths the salary is kept in.
void guarda(const QString& codigo, const QString& nome, const QString& funcao = QString(),
            const QVariant& admissao = QVariant())
{
    QVERIFY(Banco::exec(
        QStringLiteral("INSERT INTO SALA (X1, X2, X3, X4, X9, X10, X11) VALUES (?, ?, ?, 'ATIVO', 2.5, ?, 10000)"),
        {codigo, nome, funcao, admissao}));
}

// Opens the window registered under "SALACAD"; the qobject_cast yields null if that name gives
// another type, and the tests use the result unchecked.
SALACAD* abre()
{
    return qobject_cast<SALACAD*>(Janelas::abre(QStringLiteral("SALACAD")));
}

int linhasSala()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM SALA")).toInt();
}

} // namespace

// Each private slot is one test run by QTest in declaration order; a slot ending in _data supplies
// the rows for the slot of the same name without the suffix.
class TstSalacad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test, so that Janelas::abre can build SALACAD by name.
    void initTestCase() { pessoas::registraJanelas(); }

    // The proposed code is one more than the largest all-digit code, kept four digits wide. The
    // stored order does not matter: 0003, 0012, 0007 gives 0013. Codes with letters are skipped:
    // 0004 and A999 give 0005.
    void numeracao_data()
    {
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("tabela vazia") << QStringList{} << "0001";
        QTest::newRow("maior 0012") << QStringList{"0003", "0012", "0007"} << "0013";
        QTest::newRow("chave com letras ignorada") << QStringList{"0004", "A999"} << "0005";
    }
    // Besides the proposal on opening, checks that the grid lists every seeded row and that the
    // action named "we" proposes the same code again, since nothing was stored in between.
    void numeracao()
    {
        QFETCH(QStringList, guardados);
        QFETCH(QString, proximo);
        teste::Ambiente amb;
        for (const QString& c : guardados)
            guarda(c, QStringLiteral("P") + c);
        SALACAD* w = abre();
        QCOMPARE(texto(w, "X1"), proximo);
        QCOMPARE(controle<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), guardados.size());
        w->findChild<QAction*>(QStringLiteral("we"))->trigger();
        QCOMPARE(texto(w, "X1"), proximo);
    }

    // On opening, both the grid (name in column 1) and the name combo put "ana" before "ZECA", so
    // the ordering ignores letter case; in plain code-point order 'Z' sorts before 'a'. After
    // Command3 is clicked, row 0 holds ZECA, whose code 0001 is the lowest.
    void listasPorNomeAoAbrirPorCodigoAposNovo()
    {
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ZECA"));
        guarda(QStringLiteral("0002"), QStringLiteral("ana"));
        SALACAD* w = abre();
        auto* grade = controle<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(grade->item(0, 1)->text(), QStringLiteral("ana"));
        QCOMPARE(controle<QComboBox>(w, QStringLiteral("X2"))->itemText(0), QStringLiteral("ana"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(grade->item(0, 1)->text(), QStringLiteral("ZECA"));
    }

    // Traces each typed value to its stored form: "5.5" becomes the number 5.5, "01022023" becomes
    // the ISO text 2023-02-01, and "1234,56" becomes 12345600, i.e. 1234.56 × 10000. X4 comes out
    // "ATIVO" without being typed.
    void gravaNovoFuncionario()
    {
        teste::Ambiente amb;
        SALACAD* w = abre();
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("MARIA D'ÁVILA"));
        teste::digita(controle(w, QStringLiteral("X9")), QStringLiteral("5.5"));
        teste::digita(controle(w, QStringLiteral("X10")), QStringLiteral("01022023"));
        // The salary field is emptied before typing so that the digits are not appended to
        // whatever the window put there on opening.
        auto* salario = controle<CampoMascara>(w, QStringLiteral("X11"));
        salario->setTexto(QString());
        teste::digita(salario, QStringLiteral("1234,56"));
        teste::digita(controle(w, QStringLiteral("X3")), QStringLiteral("VENDEDORA"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada com sucesso."));
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT X1, X2, X3, X4, X9, X10, X11 FROM SALA"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("0001"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("MARIA D'ÁVILA"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("VENDEDORA"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("ATIVO"));
        QCOMPARE(q.value(4).toDouble(), 5.5);
        QCOMPARE(q.value(5).toString(), QStringLiteral("2023-02-01"));
        QCOMPARE(q.value(6).toLongLong(), 12345600);
        QVERIFY(!q.next());

        // Saving again changes the same row.
        teste::digita(controle(w, QStringLiteral("X8")), QStringLiteral("LOJA"));
        // The window now holds code 0001 from the first save, so this second save must update that
        // row rather than insert another.
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(linhasSala(), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X8 FROM SALA")).toString(), QStringLiteral("LOJA"));
    }

    // The action named "sdf" is the save entry of the menu bar. With no name it refuses and stores
    // nothing, and the emptied commission field reads "0" afterwards.
    void nomeVazioNaoGrava()
    {
        teste::Ambiente amb;
        SALACAD* w = abre();
        controle<CampoMascara>(w, QStringLiteral("X9"))->setTexto(QString());
        w->findChild<QAction*>(QStringLiteral("sdf"))->trigger();
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("O campo [Nome], não pode ficar em branco."));
        QCOMPARE(linhasSala(), 0);
        QCOMPARE(texto(w, "X9"), QStringLiteral("0"));
    }

    // The register's save is only on its menu bar and picture buttons, which the focus never visits:
    // Alt alone moves into the menu bar, as on Windows, its first entry "Grava " is marked, and Enter
    // runs it.
    void gravaPeloTeclado()
    {
        teste::Ambiente amb;
        SALACAD* w = abre();
        // The window must be shown and active so that real key events reach the focused widget and
        // the menu bar.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* nome = controle<QComboBox>(w, QStringLiteral("X2"));
        teste::foca(nome);
        teste::digita(nome, QStringLiteral("MARIA"));
        teste::enter(nome);
        // The focus widget is taken after Enter, because Enter may move focus off the name combo.
        QWidget* foco = QApplication::focusWidget();
        // Comparing the bar's image before and after Alt checks that the marked entry is also
        // drawn, not just active internally.
        const QImage antes = w->menuBar()->grab().toImage();
        QTest::keyPress(foco, Qt::Key_Alt);
        QTest::keyRelease(foco, Qt::Key_Alt);
        QVERIFY(w->menuBar()->activeAction());
        QCOMPARE(w->menuBar()->activeAction()->objectName(), QStringLiteral("sdf"));
        QVERIFY(w->menuBar()->grab().toImage() != antes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada com sucesso."));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA")).toString(), QStringLiteral("MARIA"));
    }

    // A code shown as free may be taken by the time the person is saved (another till): the new
    // person gets the next free code and the stored one is left alone.
    void codigoTomadoNaoSobrescreve()
    {
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"));
        SALACAD* w = abre();
        // With 0001 stored, the window proposes 0002. The BIA row then takes 0002 behind the
        // window's back, so the save has to notice the clash at save time.
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        guarda(QStringLiteral("0002"), QStringLiteral("BIA"));
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("CAIO"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA WHERE X1 = '0002'")).toString(),
                 QStringLiteral("BIA"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X1 FROM SALA WHERE X2 = 'CAIO'")).toString(),
                 QStringLiteral("0003"));
        // The form follows the code actually used, so a later save updates CAIO's row instead of
        // trying 0002 again.
        QCOMPARE(texto(w, "X1"), QStringLiteral("0003"));
        // The clerk is told which code the person got, not only that it was saved.
        QCOMPARE(amb.textos().mid(amb.textos().size() - 2),
                 QStringList({Textos::OperacaoRealizada,
                              QStringLiteral("O código 0002 já pertence a outro funcionário; este foi gravado com o "
                                             "código 0003.")}));
    }

    // Leaving the name field looks the name up only when it changed: edits made after a look-up
    // survive tabbing back through the name.
    void consultaSoQuandoNomeMuda()
    {
        // ANA has a function and a date; BIA has only a function, and guarda still gives her the
        // fixed commission.
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"), QStringLiteral("CAIXA"), QStringLiteral("2020-05-10"));
        guarda(QStringLiteral("0002"), QStringLiteral("BIA"), QStringLiteral("GERENTE"));
        SALACAD* w = abre();
        QWidget* nome = controle(w, QStringLiteral("X2"));
        teste::digita(nome, QStringLiteral("ANA"));
        // Moving focus off the name triggers the look-up. The stored ISO date 2020-05-10 is shown
        // as 10/05/2020, and the commission 2.5 as "2,50".
        teste::foca(controle(w, QStringLiteral("X3")));
        QCOMPARE(texto(w, "X1"), QStringLiteral("0001"));
        QCOMPARE(texto(w, "X3"), QStringLiteral("CAIXA"));
        QCOMPARE(texto(w, "X10"), QStringLiteral("10/05/2020"));
        QCOMPARE(texto(w, "X9"), QStringLiteral("2,50"));

        defineTexto(controle(w, QStringLiteral("X3")), QStringLiteral("VENDEDORA"));
        // Focusing the unchanged name and leaving it again must not reload ANA, or VENDEDORA would
        // turn back into CAIXA.
        teste::foca(nome);
        teste::foca(controle(w, QStringLiteral("X7")));
        QCOMPARE(texto(w, "X3"), QStringLiteral("VENDEDORA"));

        // The edit text is cleared first so that digita writes "BIA" alone rather than appending
        // it to "ANA".
        controle<QComboBox>(w, QStringLiteral("X2"))->setEditText(QString());
        teste::digita(nome, QStringLiteral("BIA"));
        teste::foca(controle(w, QStringLiteral("X7")));
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X3"), QStringLiteral("GERENTE"));
    }

    // Sales and commissions carry the person's name: a name no one bears typed over a person loaded is
    // a new person, and the one loaded keeps its row.
    void nomeNaoGuardadoSobreCarregadoEhNovo()
    {
        // After ANA is loaded, the name is replaced with one that no stored person has.
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"), QStringLiteral("CAIXA"), QStringLiteral("2020-05-10"));
        SALACAD* w = abre();
        auto* nome = controle<QComboBox>(w, QStringLiteral("X2"));
        teste::digita(nome, QStringLiteral("ANA"));
        teste::foca(controle(w, QStringLiteral("X3")));
        nome->setEditText(QString());
        teste::digita(nome, QStringLiteral("ANA PAULA"));
        teste::foca(controle(w, QStringLiteral("X3")));
        // The unknown name gets the next free code, 0002, while the other fields keep ANA's
        // values, so the new row is saved with CAIXA.
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X3"), QStringLiteral("CAIXA"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada com sucesso."));
        QCOMPARE(linhasSala(), 2);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA WHERE X1 = '0001'")).toString(),
                 QStringLiteral("ANA"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X3 FROM SALA WHERE X1 = '0002'")).toString(),
                 QStringLiteral("CAIXA"));
    }

    // A person loaded and saved without a change keeps the kinds and formats of its row: the
    // commission a plain number of percent (a real), the admission date ISO text, the salary in
    // ten-thousandths, text columns as text (a column left empty by an older file becomes empty text).
    void gravarSemMudarNadaMantemOsFormatos()
    {
        // The seed row has the commission as the integer 5, X15 as empty text, and X5 left NULL.
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO SALA (X1, X2, X3, X4, X9, X10, X11, X15) "
                                           "VALUES ('0001', 'ANA', 'CAIXA', 'ATIVO', 5, '2020-05-10', 15005000, '')")));
        // Builds one string of every value followed by its SQLite type, so a single comparison
        // checks both. COALESCE is needed because in SQLite "||" with a NULL operand yields NULL,
        // which would blank the whole string; a NULL X5 would read "NULLnull".
        const QString formatos = QStringLiteral(
            "SELECT X1 || '|' || X2 || '|' || X3 || '|' || X9 || typeof(X9) || '|' || X10 || typeof(X10) || '|' || "
            "X11 || typeof(X11) || '|' || X15 || typeof(X15) || '|' || COALESCE(X5, 'NULL') || typeof(X5) FROM SALA");
        SALACAD* w = abre();
        // Typed in lower case, the name still finds ANA, and the stored X2 stays "ANA", as the
        // expected string shows.
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ana"));
        teste::foca(controle(w, QStringLiteral("X3")));
        QCOMPARE(texto(w, "X9"), QStringLiteral("5,00"));
        QCOMPARE(texto(w, "X10"), QStringLiteral("10/05/2020"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada com sucesso."));
        // The integer 5 comes back as the real 5.0, and the NULL X5 becomes empty text. The date
        // stays text and the salary stays integer.
        QCOMPARE(Banco::valor(formatos).toString(),
                 QStringLiteral("0001|ANA|CAIXA|5.0real|2020-05-10text|15005000integer|text|text"));
        const QString depois = Banco::valor(formatos).toString();
        // A second save from the same form must leave both values and types exactly as the first
        // save left them.
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(Banco::valor(formatos).toString(), depois);
    }

    // An emptied admission date keeps the stored one.
    void dataVaziaMantemGuardada()
    {
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"), QStringLiteral("CAIXA"), QStringLiteral("2020-05-10"));
        SALACAD* w = abre();
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ANA"));
        teste::foca(controle(w, QStringLiteral("X3")));
        // Only the date is emptied; the function change makes the save write something, so the
        // test can see the date was kept while other columns were updated.
        controle<CampoMascara>(w, QStringLiteral("X10"))->setTexto(QString());
        defineTexto(controle(w, QStringLiteral("X3")), QStringLiteral("GERENTE"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(linhasSala(), 1);
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT X3, X10 FROM SALA WHERE X1 = '0001'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("GERENTE"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("2020-05-10"));
    }

    // The name is found whatever the letter case or the blanks around it; a person loaded is never
    // rewritten under the name of another.
    void consultaIgnoraCaixaEBrancos_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::newRow("maiusculas") << "JOÃO";
        QTest::newRow("brancos em volta") << "  joão ";
        QTest::newRow("caixa misturada") << "João";
    }
    // A different person (0002) is loaded first, so a look-up that failed would leave MARIA's row
    // under the typed name. The stored spelling "joão" replaces what was typed.
    void consultaIgnoraCaixaEBrancos()
    {
        QFETCH(QString, digitado);
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("joão"), QStringLiteral("CAIXA"));
        guarda(QStringLiteral("0002"), QStringLiteral("MARIA D'ÁVILA"), QStringLiteral("GERENTE"));
        SALACAD* w = abre();
        auto* nome = controle<QComboBox>(w, QStringLiteral("X2"));
        teste::digita(nome, QStringLiteral("MARIA D'ÁVILA"));
        teste::foca(controle(w, QStringLiteral("X7")));
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        nome->setEditText(QString());
        teste::digita(nome, digitado);
        teste::foca(controle(w, QStringLiteral("X7")));
        QCOMPARE(texto(w, "X1"), QStringLiteral("0001"));
        QCOMPARE(texto(w, "X3"), QStringLiteral("CAIXA"));
        QCOMPARE(texto(w, "X2"), QStringLiteral("joão"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        // Two rows with their original names show that the save updated 0001 in place and left
        // 0002 untouched.
        QCOMPARE(linhasSala(), 2);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA WHERE X1 = '0002'")).toString(),
                 QStringLiteral("MARIA D'ÁVILA"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X3 FROM SALA WHERE X1 = '0002'")).toString(),
                 QStringLiteral("GERENTE"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA WHERE X1 = '0001'")).toString(),
                 QStringLiteral("joão"));
    }

    // A name typed with blanks around it is stored without them, and found again as the same person.
    void nomeNovoSemBrancos()
    {
        teste::Ambiente amb;
        SALACAD* w = abre();
        // The trailing blank is dropped before storing, giving "ZECA ÇÃO".
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ZECA ÇÃO "));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA")).toString(), QStringLiteral("ZECA ÇÃO"));
        w->findChild<QAction*>(QStringLiteral("we"))->trigger();
        // A leading blank and lower case, including the non-ASCII letters, still find the row
        // saved as 0001, so the second save updates it.
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral(" zeca ção"));
        teste::foca(controle(w, QStringLiteral("X3")));
        QCOMPARE(texto(w, "X1"), QStringLiteral("0001"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(linhasSala(), 1);
    }

    // The person loaded was changed or deleted by another screen or terminal: the save stores nothing
    // and says so, instead of undoing the other change or bringing the deleted person back.
    void alteradoEmOutraTelaNaoGrava_data()
    {
        // Each row pairs a change made behind the window, an update or a delete of 0001, with the
        // button pressed afterwards and the message expected: Command16 saves and Command2
        // deletes.
        QTest::addColumn<QString>("porTras");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("recusa");
        const QString altera = QStringLiteral("UPDATE SALA SET X3 = 'GERENTE' WHERE X1 = '0001'");
        const QString apaga = QStringLiteral("DELETE FROM SALA WHERE X1 = '0001'");
        QTest::newRow("alterado, grava") << altera << "Command16" << Textos::AlteradoEmOutraTela;
        QTest::newRow("apagado, grava") << apaga << "Command16" << Textos::ExcluidoEmOutraTela;
        QTest::newRow("alterado, exclui") << altera << "Command2" << Textos::AlteradoAntesDeExcluir;
        QTest::newRow("apagado, exclui") << apaga << "Command2" << Textos::ExcluidoEmOutraTela;
    }
    void alteradoEmOutraTelaNaoGrava()
    {
        QFETCH(QString, porTras);
        QFETCH(QString, botao);
        QFETCH(QString, recusa);
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"), QStringLiteral("CAIXA"));
        SALACAD* w = abre();
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ANA"));
        teste::foca(controle(w, QStringLiteral("X3")));
        // Snapshot "count|functions", e.g. "1|CAIXA". No COALESCE is needed here because the row
        // still exists.
        const QString antes =
            Banco::valor(QStringLiteral("SELECT COUNT(*) || '|' || group_concat(X3) FROM SALA")).toString();
        QVERIFY(Banco::exec(porTras));
        // After the delete, group_concat yields NULL, so COALESCE keeps the snapshot as "0|"
        // rather than NULL. After the update it reads "1|GERENTE".
        const QString depois =
            Banco::valor(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(group_concat(X3), '') FROM SALA"))
                .toString();
        // Proves the change behind the window really took effect before the button is pressed.
        QVERIFY(antes != depois);
        defineTexto(controle(w, QStringLiteral("X3")), QStringLiteral("VENDEDORA"));
        // Deleting asks for confirmation first; answering yes makes the refusal come from the
        // staleness check, not from the prompt.
        if (botao == QLatin1String("Command2"))
            amb.respondeSim();
        teste::clica(controle<QPushButton>(w, botao));
        QCOMPARE(amb.ultimoTexto(), recusa);
        // The table must be exactly as the change behind the window left it.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(group_concat(X3), '') FROM SALA"))
                     .toString(),
                 depois);
    }

    // A person stored by another till under the name typed for a new one is not stored twice.
    void nomeGuardadoPorOutroNaoDuplica()
    {
        teste::Ambiente amb;
        SALACAD* w = abre();
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("BIA"));
        // The look-up runs while no "BIA" exists, so the window treats her as new; only then does
        // "bia" get stored elsewhere.
        teste::foca(controle(w, QStringLiteral("X3")));
        guarda(QStringLiteral("0001"), QStringLiteral("bia"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        // The test checks only that no success message was shown and that one row remains, not
        // which message appeared.
        QVERIFY(!amb.textos().contains(QStringLiteral("Operação realizada com sucesso.")));
        QCOMPARE(linhasSala(), 1);
    }

    // The commission is a rate kept as a plain number of percent; rates kept by older versions, as a
    // number or as text with a decimal comma, read as they were meant and are saved back unchanged.
    void comissaoGuardada_data()
    {
        // Rows: real 3.3 shows "3,30" and is saved as 3.3; integer 7 shows "7,00" and is saved as
        // 7.0; text "4,5" shows "4,50" and is saved as 4.5.
        QTest::addColumn<QVariant>("guardada");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<double>("regravada");
        QTest::newRow("real") << QVariant(3.3) << "3,30" << 3.3;
        QTest::newRow("inteira") << QVariant(7) << "7,00" << 7.0;
        QTest::newRow("texto com virgula") << QVariant(QStringLiteral("4,5")) << "4,50" << 4.5;
    }
    void comissaoGuardada()
    {
        QFETCH(QVariant, guardada);
        QFETCH(QString, tela);
        QFETCH(double, regravada);
        teste::Ambiente amb;
        // Only code, name and commission are set, so every other column of the row is NULL.
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO SALA (X1, X2, X9) VALUES ('0001', 'ANA', ?)"), {guardada}));
        SALACAD* w = abre();
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ANA"));
        teste::foca(controle(w, QStringLiteral("X3")));
        QCOMPARE(texto(w, "X9"), tela);
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada com sucesso."));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X9 FROM SALA")).toDouble(), regravada);
    }

    // Each row empties a masked field, types into it and leaves it. For dates, "31022023" is no
    // day and stays in sight as typed. "1503" leaves the year as blanks. 29/02/2024 is accepted
    // because 2024 is a leap year. An empty commission becomes "0" and an empty salary "0,00".
    void camposAoSair_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("depois");
        // A date that is no day stays in sight, refused, rather than emptied without a word.
        QTest::newRow("data impossível") << "X10"
                                         << "31022023"
                                         << "31/02/2023";
        QTest::newRow("data pela metade") << "X10"
                                          << "1503"
                                          << "15/03/    ";
        QTest::newRow("data válida") << "X10"
                                     << "29022024"
                                     << "29/02/2024";
        QTest::newRow("comissão vazia") << "X9"
                                        << ""
                                        << "0";
        QTest::newRow("salário vazio") << "X11"
                                       << ""
                                       << "0,00";
    }
    void camposAoSair()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, depois);
        teste::Ambiente amb;
        SALACAD* w = abre();
        // The field is emptied first so that only the typed digits fill the mask.
        auto* c = controle<CampoMascara>(w, campo);
        c->setTexto(QString());
        teste::digita(c, digitado);
        teste::foca(controle(w, QStringLiteral("X3")));
        // Moving focus to X3 is what makes the field check or fill its value before it is read.
        QCOMPARE(campo == QLatin1String("X10") && depois.isEmpty() ? c->digitado() : c->texto(), depois);
    }

    void apaga()
    {
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"));
        guarda(QStringLiteral("0002"), QStringLiteral("BIA"));
        SALACAD* w = abre();
        // Nothing is loaded yet, so the delete is refused with a hint instead of a prompt.
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Faça a busca do cadastro para depois excluir."));

        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("BIA"));
        teste::foca(controle(w, QStringLiteral("X3")));
        // Answering no means the prompt is the last text shown and both rows remain.
        amb.respondeNao();
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Confirma exclusão?"));
        QCOMPARE(linhasSala(), 2);

        amb.respondeSim();
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(linhasSala(), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SALA")).toString(), QStringLiteral("ANA"));
        // After the delete the form is reset for a new person. The largest stored code is now
        // 0001, so 0002 is proposed and the name is empty.
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X2"), QString());
    }

    // A person typed but never saved shows a proposed code: deleting it must not delete a row that
    // took that code meanwhile.
    void apagaNovoNaoApagaGuardado()
    {
        teste::Ambiente amb;
        SALACAD* w = abre();
        // The window proposed 0001 while the table was empty, and ANA takes that code afterwards.
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"));
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ZÉ"));
        teste::foca(controle(w, QStringLiteral("X3")));
        amb.respondeSim();
        // Even with the confirmation answered yes, ANA's row survives. The form ends up proposing
        // 0002, the code after ANA's.
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(linhasSala(), 1);
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
    }

    void enterNaGradeCarrega()
    {
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"), QStringLiteral("CAIXA"));
        guarda(QStringLiteral("0002"), QStringLiteral("BIA"), QStringLiteral("GERENTE"));
        SALACAD* w = abre();
        // The window must be active so that the Return key press reaches the grid.
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* abas = controle<QTabWidget>(w, QStringLiteral("SSTab1"));
        abas->setCurrentIndex(1);
        auto* grade = controle<QTableWidget>(w, QStringLiteral("Grid1"));
        grade->setFocus();
        // Rows are in name order, so row 1 is BIA (code 0002) and column 1 is the name.
        grade->setCurrentCell(1, 1);
        QTest::keyClick(grade, Qt::Key_Return);
        // Loading from the grid also switches back to the first tab, which holds the form.
        QCOMPARE(abas->currentIndex(), 0);
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X3"), QStringLiteral("GERENTE"));
    }

    void duploCliqueCarrega()
    {
        teste::Ambiente amb;
        guarda(QStringLiteral("0001"), QStringLiteral("ANA"), QStringLiteral("CAIXA"));
        guarda(QStringLiteral("0002"), QStringLiteral("BIA"), QStringLiteral("GERENTE"));
        SALACAD* w = abre();
        auto* abas = controle<QTabWidget>(w, QStringLiteral("SSTab1"));
        abas->setCurrentIndex(1);
        auto* grade = controle<QTableWidget>(w, QStringLiteral("Grid1"));
        // Pending events are processed so that the grid is laid out and visualItemRect gives a
        // real position.
        teste::processa();
        const QRect r = grade->visualItemRect(grade->item(1, 1));
        // The single click selects the cell first, as a user's first click would, before the
        // double click loads it.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        teste::processa();
        QCOMPARE(abas->currentIndex(), 0);
        QCOMPARE(texto(w, "X2"), QStringLiteral("BIA"));
        QCOMPARE(texto(w, "X1"), QStringLiteral("0002"));
        QCOMPARE(texto(w, "X3"), QStringLiteral("GERENTE"));
    }

    void falhaAoGravarNaoAnunciaSucesso()
    {
        teste::Ambiente amb;
        // The trigger aborts every insert into SALA, so any save of a new person fails at the
        // database.
        QVERIFY(Banco::exec(
            QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON SALA BEGIN SELECT RAISE(ABORT, 'falha'); END")));
        SALACAD* w = abre();
        teste::digita(controle(w, QStringLiteral("X2")), QStringLiteral("ANA"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação não realizada."));
        QVERIFY(!amb.textos().contains(QStringLiteral("Operação realizada com sucesso.")));
        QCOMPARE(linhasSala(), 0);
        // The proposed code is not consumed by a failed save, so the next attempt still uses 0001.
        QCOMPARE(texto(w, "X1"), QStringLiteral("0001"));
    }
};

// Builds the QApplication and runs every test slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstSalacad)
#include "tst_salacad.moc"
