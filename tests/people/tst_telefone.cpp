/*
 * Drives the TELEFONE phone-book window and the fone customer phone look-up through their widgets,
 * and checks the results on screen and in the database. Each test first creates its own
 * teste::Ambiente. The tests rely on it starting with empty tables, recording every message shown
 * (ultimoTexto, textos) and answering confirmation questions (respondeSim, respondeNao). Rows are
 * seeded directly with the contato and cliente helpers. Windows are opened through the Janelas
 * registry, which initTestCase fills once. Controls and actions are found by object name, so
 * renaming a widget in the window breaks these tests.
 */
#include "common/banco.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "people/fone.h"
#include "people/registro.h"
#include "people/telefone.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace tavra;

namespace {

// Inserts a TELEFONE row straight into the database without going through the window; fone1 lands
// in A5 and fone3 in A7, and A6 and A8 are never set here.
void contato(const QString& id, const QString& nome, const QString& apelido = QString(),
             const QString& fone1 = QString(), const QString& fone3 = QString())
{
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO TELEFONE (ID, A1, A2, A5, A7) VALUES (?, ?, ?, ?, ?)"),
                        {id, nome, apelido, fone1, fone3}));
}

// Adds a customer to CADA through Loja; the phone goes in A4 and the company phone in D3. With the
// default QVariant() the fone grid shows that phone as blanks, as for ANA in foneListaEFiltra.
void cliente(const QString& codigo, const QVariant& nome, const QVariant& fone1 = QVariant(),
             const QVariant& foneEmpresa = QVariant())
{
    teste::Loja::insere(QStringLiteral("CADA"), {{QStringLiteral("CODIGO"), codigo},
                                                 {QStringLiteral("A1"), nome},
                                                 {QStringLiteral("A4"), fone1},
                                                 {QStringLiteral("D3"), foneEmpresa}});
}

// Opens the window registered as TELEFONE; qobject_cast yields null if the registered window is of
// another type.
TELEFONE* abre()
{
    return qobject_cast<TELEFONE*>(Janelas::abre(QStringLiteral("TELEFONE")));
}

// Triggers the QAction whose objectName matches, then lets pending events run through
// teste::processa, so that messages and database changes exist before the caller checks them.
void aciona(QWidget* w, const char* nome)
{
    w->findChild<QAction*>(QString::fromLatin1(nome))->trigger();
    teste::processa();
}

// Collects column c of every row of the named QTableWidget, top to bottom, so comparisons check
// the order as well as the content.
QStringList coluna(QWidget* w, const QString& grade, int c)
{
    auto* g = controle<QTableWidget>(w, grade);
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, c)->text();
    return r;
}

// Counts stored contacts from the table itself, independent of what the grid currently shows.
int contatos()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM TELEFONE")).toInt();
}

} // namespace

class TstTelefone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test and registers the windows under the names that Janelas::abre
    // looks up, "TELEFONE" and "fone".
    void initTestCase() { pessoas::registraJanelas(); }

    // The proposed number is one above the highest stored ID, padded to six digits. Stored 000002
    // and 000007 give 000008, not 000003 as counting rows would give; an empty table gives 000001.
    void numeracao_data()
    {
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<QString>("proximo");
        QTest::newRow("vazia") << QStringList{} << "000001";
        QTest::newRow("maior 000007") << QStringList{"000002", "000007"} << "000008";
    }
    void numeracao()
    {
        QFETCH(QStringList, guardados);
        QFETCH(QString, proximo);
        teste::Ambiente amb;
        for (const QString& id : guardados)
            contato(id, QStringLiteral("C") + id);
        TELEFONE* w = abre();
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), proximo);
        QCOMPARE(controle<QTabWidget>(w, QStringLiteral("SSTab1"))->currentIndex(), 0);
        // Asking for a new contact without saving anything must propose the same number again.
        aciona(w, "gh");
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), proximo);
    }

    // A second save after editing must update the row written by the first save, not insert
    // another one: the count stays 1 and the ID stays 000001.
    void gravaDuasVezesUmaLinha()
    {
        teste::Ambiente amb;
        TELEFONE* w = abre();
        teste::digita(controle(w, QStringLiteral("A1")), QStringLiteral("Marta"));
        teste::digita(controle(w, QStringLiteral("A5")), QStringLiteral("3333-1111"));
        teste::digita(controle(w, QStringLiteral("A16")), QStringLiteral("liga de tarde"));
        aciona(w, "sdf");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada com sucesso."));
        // The list is not read again until a search, "Novo" or "Exclui".
        QCOMPARE(controle<QTableWidget>(w, QStringLiteral("DBGrid1"))->rowCount(), 0);
        defineTexto(controle(w, QStringLiteral("A2")), QStringLiteral("Martinha"));
        aciona(w, "sdf");
        QCOMPARE(contatos(), 1);
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT ID, A1, A2, A5, A16, A9 FROM TELEFONE"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("000001"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("Marta"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Martinha"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("3333-1111"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("liga de tarde"));
        // The save fills A9 by itself, since the test never types into it.
        QVERIFY(!q.value(5).isNull());
        aciona(w, "gh");
        // After the new-contact action the number advances, the form is cleared, and the grid is
        // read again, so it now lists Marta.
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), QStringLiteral("000002"));
        QCOMPARE(textoDe(controle(w, QStringLiteral("A1"))), QString());
        QCOMPARE(coluna(w, QStringLiteral("DBGrid1"), 1), QStringList{QStringLiteral("Marta")});
    }

    void nome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("grava");
        // Both rows expect a refusal with "Digite o nome antes." and an empty table.
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("brancos") << "   " << false;
    }
    void nome()
    {
        QFETCH(QString, nome);
        QFETCH(bool, grava);
        teste::Ambiente amb;
        TELEFONE* w = abre();
        defineTexto(controle(w, QStringLiteral("A1")), nome);
        aciona(w, "sdf");
        QCOMPARE(contatos(), grava ? 1 : 0);
        QCOMPARE(amb.ultimoTexto(),
                 grava ? QStringLiteral("Operação realizada com sucesso.") : QStringLiteral("Digite o nome antes."));
    }

    // Name and nickname are stored without the blanks around them.
    void nomeSemBrancos()
    {
        teste::Ambiente amb;
        TELEFONE* w = abre();
        defineTexto(controle(w, QStringLiteral("A1")), QStringLiteral(" Marta Ção "));
        defineTexto(controle(w, QStringLiteral("A2")), QStringLiteral("Tatá "));
        aciona(w, "sdf");
        // Joining A1 and A2 with '|' checks both trimmed values in one query; a blank left on
        // either side would show next to the bar.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A1 || '|' || A2 FROM TELEFONE")).toString(),
                 QStringLiteral("Marta Ção|Tatá"));
        // The field on screen also shows the trimmed name after the save.
        QCOMPARE(textoDe(controle(w, QStringLiteral("A1"))), QStringLiteral("Marta Ção"));
    }

    // A birthday is a day of the calendar, or nothing: the save refuses any other and stores nothing.
    void aniversarioAoGravar_data()
    {
        // Column A3 takes the day and A4 the month; grava says whether the save must succeed.
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<bool>("grava");
        QTest::newRow("32/13") << "32"
                               << "13" << false;
        QTest::newRow("31/02") << "31"
                               << "02" << false;
        QTest::newRow("00/05") << "00"
                               << "05" << false;
        QTest::newRow("dia sem mês") << "15"
                                     << "" << false;
        QTest::newRow("letras") << "ab"
                                << "01" << false;
        // 29/02 passes while 31/02 fails, so with no year the check allows February's longest
        // length; single digits such as 5/7 are accepted, and both fields empty means no birthday.
        QTest::newRow("29/02") << "29"
                               << "02" << true;
        QTest::newRow("5/7") << "5"
                             << "7" << true;
        QTest::newRow("sem aniversário") << ""
                                         << "" << true;
    }
    // The expected message and the row count must agree: "Data inválida." comes with no row
    // stored.
    void aniversarioAoGravar()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(bool, grava);
        teste::Ambiente amb;
        TELEFONE* w = abre();
        defineTexto(controle(w, QStringLiteral("A1")), QStringLiteral("Marta"));
        defineTexto(controle(w, QStringLiteral("A3")), dia);
        defineTexto(controle(w, QStringLiteral("A4")), mes);
        aciona(w, "sdf");
        QCOMPARE(amb.ultimoTexto(),
                 grava ? QStringLiteral("Operação realizada com sucesso.") : QStringLiteral("Data inválida."));
        QCOMPARE(contatos(), grava ? 1 : 0);
    }

    // Typed and left, a day or month that cannot be gets the message, the field its text back and the focus.
    void aniversarioAoSair_data()
    {
        // fica is the text the field must hold after focus leaves it; empty means the value was
        // rejected and erased.
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::newRow("dia 32") << "A3"
                                << "32"
                                << "";
        QTest::newRow("mês 13") << "A4"
                                << "13"
                                << "";
        // The body presets day 31 for every month row, so typing 02 here forms 31/02 and the month
        // is rejected because of the day.
        QTest::newRow("dia 31 em fevereiro") << "A4"
                                             << "02"
                                             << "";
        QTest::newRow("mês 12") << "A4"
                                << "12"
                                << "12";
    }
    // The window is shown and switched to tab 1 because Qt only gives focus to visible widgets,
    // and the check runs when focus leaves the field.
    void aniversarioAoSair()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        teste::Ambiente amb;
        TELEFONE* w = abre();
        w->show();
        controle<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
        if (campo == QLatin1String("A4"))
            defineTexto(controle(w, QStringLiteral("A3")), QStringLiteral("31"));
        teste::foca(controle(w, campo));
        teste::digita(controle(w, campo), digitado);
        // Moving focus to A5 is what fires the check on the field being left; processa lets it
        // finish before the asserts.
        teste::foca(controle(w, QStringLiteral("A5")));
        teste::processa();
        QCOMPARE(textoDe(controle(w, campo)), fica);
        QCOMPARE(amb.textos(), fica.isEmpty() ? QStringList{QStringLiteral("Data inválida.")} : QStringList{});
        // When the value is rejected focus stays on the field, and otherwise it has moved on to
        // A5.
        QCOMPARE(QApplication::focusWidget() == controle(w, campo), fica.isEmpty());
    }

    // The contact on screen was changed or deleted by another screen or terminal since it was loaded:
    // the save or the delete stores and deletes nothing and says which, instead of undoing the other
    // change, wiping it out or bringing the contact back.
    void alteradoEmOutraTelaNaoGrava_data()
    {
        // porTras is the SQL run behind the window's back, and fica is the expected
        // "count|nicknames" from the query at the end of the body.
        QTest::addColumn<QString>("porTras");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("recusa");
        const QString altera = QStringLiteral("UPDATE TELEFONE SET A2 = 'Bia' WHERE ID = '000001'");
        const QString apaga = QStringLiteral("DELETE FROM TELEFONE WHERE ID = '000001'");
        // A nickname changed elsewhere must survive as Bia: the table still reads 1|Bia, not the
        // one typed on screen.
        QTest::newRow("alterado, grava") << altera << "1|Bia"
                                         << "sdf" << Textos::AlteradoEmOutraTela;
        // A contact deleted elsewhere must not come back: 0| means an empty table.
        QTest::newRow("apagado, grava") << apaga << "0|"
                                        << "sdf" << Textos::ExcluidoEmOutraTela;
        QTest::newRow("alterado, exclui") << altera << "1|Bia"
                                          << "jhj" << Textos::AlteradoAntesDeExcluir;
        QTest::newRow("apagado, exclui") << apaga << "0|"
                                         << "jhj" << Textos::ExcluidoEmOutraTela;
    }
    void alteradoEmOutraTelaNaoGrava()
    {
        QFETCH(QString, porTras);
        QFETCH(QString, fica);
        QFETCH(QString, acao);
        QFETCH(QString, recusa);
        teste::Ambiente amb;
        contato(QStringLiteral("000001"), QStringLiteral("ANA"), QStringLiteral("Aninha"));
        TELEFONE* w = abre();
        // Loads grid row 0 into the form; this load is the point against which the later change
        // counts as made elsewhere.
        w->carregaLinha(0);
        QCOMPARE(textoDe(controle(w, QStringLiteral("A2"))), QStringLiteral("Aninha"));
        QVERIFY(Banco::exec(porTras));
        // Edits a phone so that the save has something of its own to write.
        defineTexto(controle(w, QStringLiteral("A5")), QStringLiteral("3333"));
        // The delete asks first; answering yes ensures that any refusal comes from the stale-data
        // check, not from the user.
        if (acao == QLatin1String("jhj"))
            amb.respondeSim();
        aciona(w, qPrintable(acao));
        QCOMPARE(amb.ultimoTexto(), recusa);
        // COALESCE turns the group_concat of an empty table into '', so a deleted row reads 0|
        // instead of null.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(group_concat(A2), '') FROM TELEFONE"))
                     .toString(),
                 fica);
    }

    void numeroTomadoNaoSobrescreve()
    {
        teste::Ambiente amb;
        TELEFONE* w = abre();
        // The number 000001 is taken only after the window has proposed it, as if another terminal
        // had saved first.
        contato(QStringLiteral("000001"), QStringLiteral("Outra estação"));
        defineTexto(controle(w, QStringLiteral("A1")), QStringLiteral("Nova"));
        aciona(w, "sdf");
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A1 FROM TELEFONE WHERE ID = '000001'")).toString(),
                 QStringLiteral("Outra estação"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT ID FROM TELEFONE WHERE A1 = 'Nova'")).toString(),
                 QStringLiteral("000002"));
        // The form takes the number that was actually used, so later saves update 000002.
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), QStringLiteral("000002"));
        // The clerk is told which number the contact got.
        QCOMPARE(amb.textos(),
                 QStringList({Textos::OperacaoRealizada,
                              QStringLiteral("O número 000001 já pertence a outro contato; este foi gravado com o "
                                             "número 000002.")}));
    }

    void pesquisa_data()
    {
        // caixa names the search box: Text1 searches the name, Text3 the nickname and Text2 phone
        // 1 (A5).
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("nomes");
        // The match ignores letter case, and the expected lists give the order, which follows the
        // searched field: by nickname tida comes before Tuco, and by phone 3301 comes before 3399.
        QTest::newRow("nome, qualquer caixa, por nome") << "Text1"
                                                        << "ma" << QStringList{"MARCOS", "maria", "Matilde"};
        QTest::newRow("nome com acento conta") << "Text1"
                                               << "jo" << QStringList{"João"};
        QTest::newRow("apelido, por apelido") << "Text3"
                                              << "T" << QStringList{"Matilde", "MARCOS"};
        QTest::newRow("telefone 1, por telefone") << "Text2"
                                                  << "33" << QStringList{"maria", "João"};
        // "%" finds nothing, so it is matched as a character and not as an SQL wildcard; "d'"
        // shows that a quote in the text still finds D'Ávila.
        QTest::newRow("curinga literal") << "Text1"
                                         << "%" << QStringList{};
        QTest::newRow("aspas") << "Text1"
                               << "d'" << QStringList{"D'Ávila"};
    }
    void pesquisa()
    {
        QFETCH(QString, caixa);
        QFETCH(QString, texto);
        QFETCH(QStringList, nomes);
        teste::Ambiente amb;
        contato(QStringLiteral("000001"), QStringLiteral("maria"), QStringLiteral("Mari"), QStringLiteral("3301"));
        contato(QStringLiteral("000002"), QStringLiteral("MARCOS"), QStringLiteral("Tuco"), QStringLiteral("4400"));
        contato(QStringLiteral("000003"), QStringLiteral("Matilde"), QStringLiteral("tida"), QStringLiteral("5500"));
        contato(QStringLiteral("000004"), QStringLiteral("João"), QStringLiteral(""), QStringLiteral("3399"));
        contato(QStringLiteral("000005"), QStringLiteral("D'Ávila"), QStringLiteral("Dá"), QStringLiteral("1"));
        TELEFONE* w = abre();
        // Typing alone refreshes the grid, with no search button; column 1 holds the name.
        teste::digita(controle(w, caixa), texto);
        QCOMPARE(coluna(w, QStringLiteral("DBGrid1"), 1), nomes);
    }

    // Phones 1 to 4 go in A5 to A8. The grid column headed "Telefone 3" must show A7's value 3,
    // not that of A6 or A8.
    void listaMostraTerceiroTelefone()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral(
            "INSERT INTO TELEFONE (ID, A1, A5, A6, A7, A8) VALUES ('000001', 'ANA', '1', '2', '3', '4')")));
        TELEFONE* w = abre();
        auto* g = controle<QTableWidget>(w, QStringLiteral("DBGrid1"));
        QCOMPARE(g->horizontalHeaderItem(5)->text(), QStringLiteral("Telefone 3"));
        QCOMPARE(g->item(0, 5)->text(), QStringLiteral("3"));
    }

    // From the keyboard: Enter on the list loads the highlighted contact; on an empty list it moves
    // on to the next control instead of keeping the focus there.
    void enterNaListaCarrega()
    {
        teste::Ambiente amb;
        contato(QStringLiteral("000001"), QStringLiteral("ANA"));
        contato(QStringLiteral("000002"), QStringLiteral("BETO"), QStringLiteral("Bê"), QStringLiteral("9999"),
                QStringLiteral("7777"));
        TELEFONE* w = abre();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* g = controle<QTableWidget>(w, QStringLiteral("DBGrid1"));
        g->setFocus();
        // Row 1 is BETO, because the grid lists contacts by name.
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_Return);
        // Loading a contact switches to tab 1 and puts focus on the name field A1.
        QCOMPARE(controle<QTabWidget>(w, QStringLiteral("SSTab1"))->currentIndex(), 1);
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), QStringLiteral("000002"));
        QCOMPARE(textoDe(controle(w, QStringLiteral("A1"))), QStringLiteral("BETO"));
        QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("A1")));

        controle<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(0);
        // "zz" matches no contact, so the grid becomes empty.
        teste::digita(controle(w, QStringLiteral("Text1")), QStringLiteral("zz"));
        QCOMPARE(g->rowCount(), 0);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != g);
        // Enter on the empty grid leaves the loaded contact in place.
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), QStringLiteral("000002"));
    }

    void duploCliqueCarregaEGravaNaMesmaLinha()
    {
        teste::Ambiente amb;
        contato(QStringLiteral("000001"), QStringLiteral("ANA"));
        contato(QStringLiteral("000002"), QStringLiteral("BETO"), QStringLiteral("Bê"), QStringLiteral("9999"),
                QStringLiteral("7777"));
        TELEFONE* w = abre();
        auto* g = controle<QTableWidget>(w, QStringLiteral("DBGrid1"));
        // Clicks at the centre of BETO's name cell; the single click before the double click
        // matches what a real user's mouse sends.
        const QRect r = g->visualItemRect(g->item(1, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        teste::processa();
        QCOMPARE(controle<QTabWidget>(w, QStringLiteral("SSTab1"))->currentIndex(), 1);
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), QStringLiteral("000002"));
        // A7 shows BETO's third phone, so loading fills every phone field and not only the ones
        // the grid shows.
        QCOMPARE(textoDe(controle(w, QStringLiteral("A7"))), QStringLiteral("7777"));
        QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("A1")));
        defineTexto(controle(w, QStringLiteral("A2")), QStringLiteral("Betinho"));
        aciona(w, "sdf");
        // The save after loading updates 000002 instead of inserting: there are still two rows.
        QCOMPARE(contatos(), 2);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A2 FROM TELEFONE WHERE ID = '000002'")).toString(),
                 QStringLiteral("Betinho"));
    }

    void exclui()
    {
        teste::Ambiente amb;
        contato(QStringLiteral("000001"), QStringLiteral("ANA"));
        contato(QStringLiteral("000002"), QStringLiteral("BETO"));
        TELEFONE* w = abre();
        auto* g = controle<QTableWidget>(w, QStringLiteral("DBGrid1"));
        // Loads BETO, row 1, so the delete targets 000002.
        w->carregaLinha(1);
        // Answering no to the confirmation must leave both rows.
        amb.respondeNao();
        aciona(w, "jhj");
        QCOMPARE(contatos(), 2);
        amb.respondeSim();
        aciona(w, "jhj");
        QCOMPARE(contatos(), 1);
        // After the delete the form is cleared and proposes 000002 again, one above the remaining
        // highest, 000001.
        QCOMPARE(textoDe(controle(w, QStringLiteral("id"))), QStringLiteral("000002"));
        QCOMPARE(textoDe(controle(w, QStringLiteral("A1"))), QString());
        QCOMPARE(g->rowCount(), 1);
        // A contact never saved: nothing stored under its proposed number is touched.
        contato(QStringLiteral("000002"), QStringLiteral("OUTRA ESTAÇÃO"));
        amb.respondeSim();
        aciona(w, "jhj");
        // The count stays at two: the unsaved form proposing 000002 deletes nothing from the row
        // seeded under that number.
        QCOMPARE(contatos(), 2);
    }

    void enterSegueOrdem()
    {
        teste::Ambiente amb;
        TELEFONE* w = abre();
        controle<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
        teste::foca(controle(w, QStringLiteral("A15")));
        // Enter moves focus to the next control in the form's order, from A15 to Command2.
        teste::enter(controle(w, QStringLiteral("A15")));
        QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("Command2")));
        // Enter on Command2 switches to tab 2 and focuses A16.
        teste::enter(controle(w, QStringLiteral("Command2")));
        QCOMPARE(controle<QTabWidget>(w, QStringLiteral("SSTab1"))->currentIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("A16")));
        teste::digita(controle(w, QStringLiteral("A3")), QStringLiteral("123"));
        // The day field takes at most two characters: typing 123 leaves 12.
        QCOMPARE(textoDe(controle(w, QStringLiteral("A3"))), QStringLiteral("12"));
    }

    // The customer phone look-up opens from the phone book's button.
    void foneListaEFiltra()
    {
        teste::Ambiente amb;
        // ZILDA's name has trailing blanks; the grid shows it trimmed while the combo keeps it as
        // stored.
        cliente(QStringLiteral("0001"), QStringLiteral("ZILDA SILVA   "), QStringLiteral("1111"),
                QStringLiteral("2222"));
        cliente(QStringLiteral("0002"), QStringLiteral("ANA"), QVariant(), QVariant());
        cliente(QStringLiteral("0003"), QStringLiteral("Pedro Silveira"), QStringLiteral("3333"));
        TELEFONE* t = abre();
        teste::clica(controle<QPushButton>(t, QStringLiteral("Command4")));
        auto* w = Janelas::existente<fone>(QStringLiteral("fone"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Telefones"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 0), (QStringList{"ANA", "Pedro Silveira", "ZILDA SILVA"}));
        // The phone column is a blank, the phone, two blanks, then the company phone, with a
        // missing value left empty. So 1111 and 2222 give " 1111  2222", 3333 alone gives " 3333
        // ", and none gives "   ".
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 1), (QStringList{"   ", " 3333  ", " 1111  2222"}));
        auto* nome = controle<QComboBox>(w, QStringLiteral("Text1"));
        // The combo holds one entry per customer, sorted like the grid.
        QCOMPARE(nome->count(), 3);
        QCOMPARE(nome->itemText(2), QStringLiteral("ZILDA SILVA   "));

        teste::digita(nome, QStringLiteral("silv"));
        // "silv" matches inside the name whatever the letter case; after filtering, ZILDA comes
        // before Pedro.
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 0), (QStringList{"ZILDA SILVA", "Pedro Silveira"}));
        // Filtering changes the grid only; the combo keeps every customer.
        QCOMPARE(nome->count(), 3);
        nome->lineEdit()->clear();
        // As in the phone book, "%" is a plain character and matches no name.
        teste::digita(nome, QStringLiteral("%"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 0), QStringList{});
        // Picking from the list is not typing.
        nome->setCurrentIndex(0);
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 0), QStringList{});
    }

    // The opening sorts names as the store's name order does: accents and letter case aside, equal
    // names by code.
    void foneOrdemDosNomes()
    {
        teste::Ambiente amb;
        const QStringList nomes{"ÉRICA", "Eduardo", "ana", "ÁLVARO", "zé", "ANA", "ÉRICA", "ERICA", "Érico", "ALVARO"};
        // Codes run backwards, from 0010 for the first name down to 0001, so the code order is the
        // reverse of insertion and the tie-break can be seen. The two ÉRICA rows get 0010 (phone
        // 0) and 0004 (phone 6), so phone 6 must come first. A4 holds the index, to tell equal
        // names apart.
        for (int i = 0; i < nomes.size(); ++i)
            cliente(QStringLiteral("%1").arg(nomes.size() - i, 4, 10, QLatin1Char('0')), nomes.at(i),
                    QString::number(i));
        QStringList esperado;
        // The expected order comes from the database itself, using the PTBR collation and then the
        // code.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A4 FROM CADA ORDER BY A1 COLLATE PTBR, CODIGO"));
        while (q.next())
            esperado << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        auto* w = qobject_cast<fone*>(Janelas::abre(QStringLiteral("fone")));
        const QStringList nomesGrade = coluna(w, QStringLiteral("Grid1"), 0);
        const QStringList fones = coluna(w, QStringLiteral("Grid1"), 1);
        QStringList obtido;
        for (int i = 0; i < nomesGrade.size(); ++i)
            obtido << nomesGrade.at(i) + QLatin1Char('/') + fones.at(i).trimmed();
        QCOMPARE(obtido, esperado);
        // zé must sort last, which a plain byte order would not guarantee against accented
        // capitals.
        QVERIFY(obtido.last().startsWith(QStringLiteral("zé/")));
    }

    void foneCadastroVazio()
    {
        teste::Ambiente amb;
        // Opens the look-up directly, without the phone-book button, on an empty customer table:
        // both the grid and the combo must stay empty.
        auto* w = qobject_cast<fone*>(Janelas::abre(QStringLiteral("fone")));
        QCOMPARE(controle<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 0);
        QCOMPARE(controle<QComboBox>(w, QStringLiteral("Text1"))->count(), 0);
    }

    void imprimeAgenda()
    {
        teste::Ambiente amb;
        contato(QStringLiteral("000001"), QStringLiteral("Marta Souza"), QStringLiteral("Martinha"),
                QStringLiteral("3333-1111"));
        contato(QStringLiteral("000002"), QStringLiteral("Beto"), QString(), QStringLiteral("9999-0000"));
        TELEFONE* w = abre();
        // This action prints the phone book; ImpressaoDesviada captures the output instead of
        // sending it to a printer, and the printer-failure message must not appear.
        aciona(w, "ert");
        QVERIFY(!amb.textos().contains(QStringLiteral("Operação não realizada. Verifique a impressora.")));
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 1);
        const QString texto = teste::textoPdf(teste::ImpressaoDesviada::saidas().first());
        QVERIFY2(texto.contains(QStringLiteral("Marta Souza")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("9999-0000")));
        // Beto comes before Marta Souza, so the printout lists contacts by name and not by number.
        QVERIFY(texto.indexOf(QStringLiteral("Beto")) < texto.indexOf(QStringLiteral("Marta Souza")));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared inside this .cpp.
QTEST_MAIN(TstTelefone)
#include "tst_telefone.moc"
