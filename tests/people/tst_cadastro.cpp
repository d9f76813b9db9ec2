/*
 * Drives the customer register window Cadastro through its widgets and checks both what it shows
 * and what ends up in the CADA and DEPE tables and in the C3 list. Each test builds a fresh
 * teste::Ambiente, seeds customers and dependants with teste::Loja, then opens a Tela, which owns
 * one Cadastro and types into, leaves and clicks its fields by object name. Leaving a field is
 * what sets off the window's lookups and checks, so most steps type and then move the focus.
 * Messages are read back from the Ambiente, and the answer to a question is set with respondeSim
 * or respondeTexto before the step that asks it; without that the default answer stands. Each
 * data-driven test pairs with a _data slot whose rows feed its QFETCH calls.
 */
#include "people/cadastro.h"
#include "people/importacaoclientes.h"
#include "people/jettabela.h"

#include "clientesteste.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/textospadrao.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using teste::coluna;

namespace {

// The dependants stored under an owner name, one string each as "NOME|DATA", sorted by name. The
// owner is matched on DEPE.A1 with the PTBR collation. A null date becomes an empty text, so a
// dependant saved without a date reads "Lia|", and one born on 5 March 2015 reads
// "Pedro|2015-03-05". Because dependants hang on the owner's name and not on a code, a rename must
// move them, which renomearPelaTelaLevaDependentes checks.
QStringList dependentesGuardados(const QString& nome)
{
    // COALESCE keeps a null DATA from making the whole concatenation null, which would drop the
    // row's name from the result.
    return teste::linhasDe(
        QStringLiteral("SELECT NOME || '|' || COALESCE(DATA, '') FROM DEPE WHERE A1 = ? COLLATE PTBR ORDER BY NOME"),
        {nome});
}

// Counts every row of CADA. Tests use it to prove a refused save inserted nothing and that saving
// twice changed one row instead of adding a second.
int clientes()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt();
}

// The register opened as the user sees it.
class Tela
{
public:
    // Creates the window and shows it, then puts the focus in A1 as the register starts. The Tela
    // owns the window: tests declare it after the Ambiente, so C++ destroys the Tela, and with it
    // the window, first.
    Tela() : m_janela(new Cadastro)
    {
        m_janela->show();
        teste::foca(c(QStringLiteral("A1")));
    }
    // Deletes the window directly, so no question about unsaved work can block the end of a test.
    ~Tela() { delete m_janela; }

    Cadastro* janela() const { return m_janela; }
    // Finds a child of the window by object name through teste::acha; the template overload below
    // returns it already cast to the widget type asked for.
    QWidget* c(const QString& nome) const { return teste::acha(m_janela, nome); }
    template <class T> T* c(const QString& nome) const { return teste::acha<T>(m_janela, nome); }
    // The text a field shows, read through textoDe whatever the widget type; masked fields give
    // their formatted text here.
    QString texto(const QString& nome) const { return textoDe(c(nome)); }
    QTableWidget* grade() const { return c<QTableWidget>(QStringLiteral("Grid1")); }

    // Types into a field and leaves it for another, as a user who clicks the next field.
    void preenche(const QString& nome, const QString& valor, const QString& depois = QStringLiteral("A25"))
    {
        // Types the value, then moves the focus to the field named by depois (A25 unless told
        // otherwise). The focus change is what makes the window react, so a lookup or check on
        // nome runs before preenche returns.
        teste::digita(c(nome), valor);
        teste::foca(c(depois));
    }
    // Enters a field and leaves it without typing. This repeats the focus-out a click on a button
    // causes, to show that leaving again with unchanged text triggers nothing.
    void sai(const QString& nome, const QString& depois = QStringLiteral("A25"))
    {
        teste::foca(c(nome));
        teste::foca(c(depois));
    }
    void clica(const QString& botao) { teste::clica(c<QPushButton>(botao)); }
    // Types a dependant's name into X1 and a date into X2, then moves to D5. The move from X2 is
    // what adds the row to the grid. A date that is no valid day is refused and left in X2, and a
    // name with no date adds nothing.
    void dependente(const QString& nome, const QString& data)
    {
        teste::digita(c(QStringLiteral("X1")), nome);
        teste::digita(c(QStringLiteral("X2")), data);
        teste::foca(c(QStringLiteral("D5")));
    }

private:
    Cadastro* m_janela;
};

} // namespace

// Holds the test slots; each slot ending in _data supplies the rows for the slot of the same name
// without that suffix.
class TstCadastro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void abreComListasEData();
    void gravaExigeNomeEClassificacao_data();
    void gravaExigeNomeEClassificacao();
    void novoClienteComDependentesDigitados();
    void consultaPorNomeComAcentosEAspas();
    void consultaPorNomeSoQuandoONomeMuda();
    void gravaPeloMenuSemSairDoCampo();
    void consultaPorCodigoCarregaTudo();
    void semCodigosLivres();
    void duplicadoCarregaTudo_data();
    void duplicadoCarregaTudo();
    void falhaAoGravarNaoAnunciaSucesso();
    void danoNaPaginaDosClientes();
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
    void documentoDeOutroSobreClienteDigitado_data();
    void documentoDeOutroSobreClienteDigitado();
    void documentoErradoMantemGuardado_data();
    void documentoErradoMantemGuardado();
    void brancosNoNomeENoCodigo();
    void alteradoEmOutraTelaNaoGrava_data();
    void alteradoEmOutraTelaNaoGrava();
    void mascarasGuardamCpfSoDigitosECnpjComSeparadores();
    void telefoneSoComNomeVazio();
    void renomearPelaTelaLevaDependentes();
    void excluir_data();
    void excluir();
    void dependentesNaGrade();
    void listaDeClassificacoes();
    void listaDeClassificacoesAbreAoEntrar();
    void nomeSemClienteMostraDependentesGuardados();
    void importacao_data();
    void importacao();
    void importacaoDeArquivoJetReal();
    void camposDeDataERenda();
    void enterNoCodigoVaiAoNome();
};

void TstCadastro::abreComListasEData()
{
    // Fixes today's date at 15 March 2024, which the window puts into A3 as 15/03/2024.
    teste::Ambiente amb(QDate(2024, 3, 15));
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("BIA"));
    teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("ÁBACO"));
    Tela t;
    QCOMPARE(t.janela()->windowTitle(), QStringLiteral("Cadastro"));
    QCOMPARE(t.texto(QStringLiteral("A3")), QStringLiteral("15/03/2024"));
    // nr shows the count of stored customers padded to five digits: two customers give "00002".
    QCOMPARE(t.texto(QStringLiteral("nr")), QStringLiteral("00002"));
    auto* nomes = t.c<QComboBox>(QStringLiteral("A1"));
    QCOMPARE(nomes->count(), 2);
    // The names are ordered with accented letters among their plain ones, so ÁBACO comes before
    // BIA.
    QCOMPARE(nomes->itemText(0), QStringLiteral("ÁBACO"));
    auto* uf = t.c<QComboBox>(QStringLiteral("A13"));
    QCOMPARE(uf->count(), 28);
    QVERIFY(uf->findText(QStringLiteral("RO")) >= 0);
    QVERIFY(uf->findText(QStringLiteral("EX")) >= 0);
    QStringList menus;
    for (QAction* a : t.janela()->menuBar()->actions())
        menus << a->text();
    // The menu texts are compared exactly, trailing spaces included, so a change to their padding
    // fails here.
    QCOMPARE(menus, (QStringList{"Grava  ", "Novo  ", "Exclui    ", "Relatórios", "Volta"}));

    // The keyboard visits the data fields in the store's order, then the hand button, the dependants,
    // the import button and the five buttons at the top; the code field only by a click.
    QStringList ordem;
    QWidget* w = t.c(QStringLiteral("A1"));
    do {
        // Only stops the Tab key reaches count: a widget needs Tab focus, no focus proxy,
        // visibility and this window as its top level. NN never appears, so it is reached only by
        // a click.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->window() == t.janela())
            ordem << w->objectName();
        w = w->nextInFocusChain();
    } while (w != t.c(QStringLiteral("A1")));
    QCOMPARE(ordem,
             (QStringList{"A1",       "A4",        "A24",      "A23",      "A25",      "A9",      "A11",      "A12",
                          "A13",      "A14",       "D7",       "A34",      "A31",      "D8",      "A3",       "D17",
                          "D18",      "D1",        "D3",       "D2",       "A27",      "A30",     "A28",      "A29",
                          "A26",      "D16",       "A36",      "X1",       "D5",       "X2",      "Command1", "Grid1",
                          "Command5", "Command16", "Command8", "Command3", "Command2", "Command7"}));
}

void TstCadastro::gravaExigeNomeEClassificacao_data()
{
    // Each row leaves out one of the two fields a save needs, and names the message and the field
    // that must get the focus.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sem nome") << ""
                              << "CLIENTE"
                              << "O campo [Nome/Razão Social], não pode ficar em branco."
                              << "A1";
    QTest::newRow("sem classificacao") << "ANA"
                                       << ""
                                       << "O campo [Classificação], não pode ficar em branco."
                                       << "A26";
}

void TstCadastro::gravaExigeNomeEClassificacao()
{
    QFETCH(QString, nome);
    QFETCH(QString, classe);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    teste::Ambiente amb;
    Tela t;
    // An empty name is not typed at all, so A1 keeps the focus the Tela gave it and is never left.
    if (!nome.isEmpty())
        t.preenche(QStringLiteral("A1"), nome);
    // defineTexto sets A26 without moving the focus, so no list opens and no check runs before the
    // save.
    defineTexto(t.c(QStringLiteral("A26")), classe);
    t.clica(QStringLiteral("Command16"));
    teste::processa();
    QCOMPARE(amb.textos(), QStringList{mensagem});
    // The classification's list opens as it gets the focus.
    auto* combo = t.c<QComboBox>(foco);
    // The classification's list opens as A26 gets the focus, so the focus may be on the combo or
    // already on its popup view; either passes.
    QVERIFY(QApplication::focusWidget() == combo || QApplication::focusWidget() == combo->view());
    QCOMPARE(clientes(), 0);
}

void TstCadastro::novoClienteComDependentesDigitados()
{
    teste::Ambiente amb;
    Tela t;
    // Typed in lowercase with an accent and an apostrophe; it is stored in uppercase with both
    // kept: "MARIA D'ÁVILA".
    t.preenche(QStringLiteral("A1"), QStringLiteral("maria d'ávila"));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    t.dependente(QStringLiteral("Pedro"), QStringLiteral("05032015"));
    // A birth date that is no day is refused in sight, not emptied; corrected, the dependant goes in.
    t.dependente(QStringLiteral("Lia"), QStringLiteral("31022015"));
    QCOMPARE(amb.ultimoTexto(), Textos::DataInvalida);
    QCOMPARE(t.grade()->rowCount(), 1);
    // Lets the refusal of 31/02/2015 finish before X2 is emptied. The refused date stays typed, so
    // without the clear the next date would be typed after it.
    teste::processa();
    t.c<CampoMascara>(QStringLiteral("X2"))->setTexto(QString());
    t.dependente(QStringLiteral("Lia"), QStringLiteral("10102016"));
    QCOMPARE(t.grade()->rowCount(), 2);
    // The grid shows the date as dd/MM/yyyy, while DEPE stores it as yyyy-MM-dd, as
    // dependentesGuardados shows below.
    QCOMPARE(t.grade()->item(1, 1)->text(), QStringLiteral("10/10/2016"));
    // No row was clicked: the typed dependants are saved all the same.
    t.clica(QStringLiteral("Command16"));
    QCOMPARE(amb.ultimoTexto(), QStringLiteral("Registro gravado com sucesso."));
    // The first free code, 1, is given and shown with four digits.
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0001"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A1")).toString(), QStringLiteral("MARIA D'ÁVILA"));
    QCOMPARE(dependentesGuardados(QStringLiteral("MARIA D'ÁVILA")),
             (QStringList{"Lia|2016-10-10", "Pedro|2015-03-05"}));
    // Saving again changes the same row.
    t.clica(QStringLiteral("Command16"));
    // A second save with the same code updates the row: still one customer and two dependants, not
    // four.
    QCOMPARE(clientes(), 1);
    QCOMPARE(dependentesGuardados(QStringLiteral("MARIA D'ÁVILA")).size(), 2);
    // The name list and the count wait for "Novo".
    QCOMPARE(t.texto(QStringLiteral("nr")), QStringLiteral("00000"));
    t.clica(QStringLiteral("Command8"));
    QCOMPARE(t.texto(QStringLiteral("nr")), QStringLiteral("00001"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QString());
    QCOMPARE(t.grade()->rowCount(), 0);
}

void TstCadastro::consultaPorNomeComAcentosEAspas()
{
    teste::Ambiente amb;
    // Two names differing only in accents and an apostrophe: the lookup must choose 0002, not
    // 0001.
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("JOAO DAVILA"));
    teste::Loja().cliente(
        QStringLiteral("0002"), QStringLiteral("JOÃO D'ÁVILA"),
        {{QStringLiteral("D1"), QStringLiteral("LOJA")}, {QStringLiteral("A34"), QStringLiteral("1980-07-01")}});
    // The dependant is stored under the name in mixed case, yet the lookup of the uppercase name
    // still lists it.
    teste::Loja().dependente(QStringLiteral("João D'Ávila"), QStringLiteral("Pedro"));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("joão d'ávila"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0002"));
    QCOMPARE(t.texto(QStringLiteral("A1")), QStringLiteral("JOÃO D'ÁVILA"));
    QCOMPARE(t.texto(QStringLiteral("D1")), QStringLiteral("LOJA"));
    // A34 was stored as 1980-07-01 and reloads as the digits 01071980 in its mask.
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A34"))->digitado(), QStringLiteral("01071980"));
    QCOMPARE(t.grade()->rowCount(), 1);
    QVERIFY(amb.textos().isEmpty());
}

void TstCadastro::consultaPorNomeSoQuandoONomeMuda()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("A4"), QStringLiteral("1111")}});
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    QCOMPARE(t.texto(QStringLiteral("A4")), QStringLiteral("1111"));
    // A4 edited and a dependant added after the load; leaving A1 again with the same name must not
    // reload the customer over them.
    defineTexto(t.c(QStringLiteral("A4")), QStringLiteral("2222"));
    t.dependente(QStringLiteral("Novo"), QStringLiteral("01012020"));
    // Back in the name field and out again, as a click on a button does: nothing typed is lost.
    t.sai(QStringLiteral("A1"));
    QCOMPARE(t.texto(QStringLiteral("A4")), QStringLiteral("2222"));
    QCOMPARE(t.grade()->rowCount(), 1);
}

void TstCadastro::gravaPeloMenuSemSairDoCampo()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("A4"), QStringLiteral("1111")}});
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    Tela t;
    // The name of a stored customer typed, and "Grava" chosen from the menu while the name field
    // still has the focus.
    teste::digita(t.c(QStringLiteral("A1")), QStringLiteral("ana"));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    // dsf is the menu action that saves; triggering it directly keeps A1 focused.
    t.janela()->findChild<QAction*>(QStringLiteral("dsf"))->trigger();
    QCOMPARE(amb.textos(), QStringList{"Registro gravado com sucesso."});
    QCOMPARE(clientes(), 1);
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0001"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A4")).toString(), QStringLiteral("1111"));
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")), QStringList{"Lia|"});

    // A code typed for a new customer is stored with its four digits.
    t.clica(QStringLiteral("Command8"));
    defineTexto(t.c(QStringLiteral("A1")), QStringLiteral("BIA"));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    // A code typed by hand is used for the new customer and padded: 7 becomes 0007.
    teste::digita(t.c(QStringLiteral("NN")), QStringLiteral("7"));
    t.janela()->findChild<QAction*>(QStringLiteral("dsf"))->trigger();
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0007"));
    QCOMPARE(coluna(QStringLiteral("0007"), QStringLiteral("A1")).toString(), QStringLiteral("BIA"));

    // A half-typed CPF is not stored.
    teste::digita(t.c(QStringLiteral("A24")), QStringLiteral("5299"));
    t.janela()->findChild<QAction*>(QStringLiteral("dsf"))->trigger();
    QCOMPARE(coluna(QStringLiteral("0007"), QStringLiteral("A24")).toString(), QString());
}

void TstCadastro::consultaPorCodigoCarregaTudo()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("D1"), QStringLiteral("EMPRESA DA ANA")}});
    teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("BIA"));
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    teste::Loja().dependente(QStringLiteral("BIA"), QStringLiteral("Rui"));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    QCOMPARE(t.texto(QStringLiteral("D1")), QStringLiteral("EMPRESA DA ANA"));
    // NN is cleared first so the 2 typed next is the whole code and not appended to 0001.
    t.c<QLineEdit>(QStringLiteral("NN"))->clear();
    t.preenche(QStringLiteral("NN"), QStringLiteral("2"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0002"));
    QCOMPARE(t.texto(QStringLiteral("A1")), QStringLiteral("BIA"));
    // Loading BIA empties D1; ANA's value is not carried over, and the grid holds only BIA's
    // dependant.
    QCOMPARE(t.texto(QStringLiteral("D1")), QString());
    QCOMPARE(t.grade()->rowCount(), 1);
    QCOMPARE(t.grade()->item(0, 0)->text(), QStringLiteral("Rui"));
    // Saving now writes nothing of ANA onto BIA.
    t.clica(QStringLiteral("Command16"));
    // The save stores BIA as loaded, and each customer keeps only its own dependants.
    QCOMPARE(coluna(QStringLiteral("0002"), QStringLiteral("D1")).toString(), QString());
    QCOMPARE(dependentesGuardados(QStringLiteral("BIA")), QStringList{"Rui|"});
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")), QStringList{"Lia|"});
}

// With 9999 in use a new customer cannot be given a code: the save says so and stores nothing.
void TstCadastro::semCodigosLivres()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("9999"), QStringLiteral("ANA"));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("CAIO"));
    teste::digita(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    t.clica(QStringLiteral("Command16"));
    // The save is refused with this message, and the count of one shows CAIO was not inserted
    // under any code.
    QCOMPARE(amb.ultimoTexto(), QStringLiteral("Todos os códigos de cliente já estão em uso. Operação não realizada."));
    QCOMPARE(clientes(), 1);
}

void TstCadastro::duplicadoCarregaTudo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("pergunta");
    // The two fields whose duplicate triggers a question; the second value has an apostrophe and
    // an ampersand to exercise quoting in the lookup.
    QTest::newRow("telefone") << "A4"
                              << "3333-4444"
                              << "Telefone encontrado, deseja consultar os dados do mesmo?";
    QTest::newRow("referencia com aspa") << "A27"
                                         << "D'ÁVILA & FILHOS"
                                         << "Nº de Série encontrado, deseja consultar os dados do mesmo?";
}

void TstCadastro::duplicadoCarregaTudo()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, pergunta);
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0004"), QStringLiteral("ACHADO"),
                          {{campo, valor},
                           {QStringLiteral("D1"), QStringLiteral("EMPRESA")},
                           {QStringLiteral("D16"), QStringLiteral("SIM")}});
    teste::Loja().dependente(QStringLiteral("ACHADO"), QStringLiteral("Filho"));
    Tela t;
    // Data of another person typed before the duplicate is found: after Sim the screen holds only
    // the found customer, with D17 empty and its own dependant alone in the grid.
    defineTexto(t.c(QStringLiteral("D17")), QStringLiteral("PAI DE OUTRO"));
    t.dependente(QStringLiteral("De outro"), QStringLiteral("01012001"));
    // The Sim answer is set before the step that asks, since the question comes while preenche
    // leaves the field.
    amb.respondeSim();
    t.preenche(campo, valor);
    QCOMPARE(amb.textos(), QStringList{pergunta});
    teste::processa();
    // The focus ends where preenche sent it, not back in the field that was looked up.
    QCOMPARE(QApplication::focusWidget(), t.c(QStringLiteral("A25")));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0004"));
    QCOMPARE(t.texto(QStringLiteral("D1")), QStringLiteral("EMPRESA"));
    QCOMPARE(t.texto(QStringLiteral("D16")), QStringLiteral("SIM"));
    QCOMPARE(t.texto(QStringLiteral("D17")), QString());
    QCOMPARE(t.grade()->rowCount(), 1);
    QCOMPARE(t.grade()->item(0, 0)->text(), QStringLiteral("Filho"));
}

void TstCadastro::falhaAoGravarNaoAnunciaSucesso()
{
    teste::Ambiente amb;
    // A database trigger aborts the insert of a dependant named QUEBRA, so the save fails partway
    // through its work.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON DEPE WHEN NEW.NOME = 'QUEBRA' "
                                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    t.dependente(QStringLiteral("Bom"), QStringLiteral("01012001"));
    t.dependente(QStringLiteral("QUEBRA"), QStringLiteral("01012002"));
    t.clica(QStringLiteral("Command16"));
    // Only the failure is reported: no customer, no code shown and no dependant, not even "Bom",
    // so customer and dependants are stored together or not at all.
    QCOMPARE(amb.textos(), QStringList{"Operação não realizada."});
    QCOMPARE(t.texto(QStringLiteral("NN")), QString());
    QCOMPARE(clientes(), 0);
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")), QStringList{});
}

// The customers' page damaged after the start's check (a few bytes in the middle of the file: its list of rows
// points outside the page): the customer's name typed is not taken for a new one, which the clerk would then
// register a second time into the damaged page. The damage is told, the save refused, the file left as it was.
void TstCadastro::danoNaPaginaDosClientes()
{
    teste::Ambiente amb;
    // Set before any damage, so the window's reaction to it can be read back in the Ambiente's
    // messages.
    Mensagem::avisaDanoNaLoja();
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA TESTE"));
    // The statistics a store gathers as it closes: with one customer, a name is looked up by reading the page.
    QVERIFY(Banco::exec(QStringLiteral("ANALYZE")));
    // The page where SQLite keeps CADA's rows; page numbers start at 1, so page n begins at (n -
    // 1) times the page size in the file.
    const qint64 pagina =
        Banco::valor(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'CADA'"))
            .toLongLong();
    const qint64 tamanho = Banco::valor(QStringLiteral("PRAGMA page_size")).toLongLong();
    // Waits for the check run at opening and closes the store, so the bytes are written into a
    // file no connection holds.
    Banco::aguardaVerificacao();
    Banco::fecha();
    {
        QFile f(Banco::arquivoBanco());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The first row's place, right after the page's 8-byte header, set beyond any page's end.
        QVERIFY(f.seek((pagina - 1) * tamanho + 8));
        QCOMPARE(f.write(QByteArray::fromHex("a513")), qint64(2));
    }
    // The damaged file's bytes, compared at the end to prove that nothing the window does writes
    // to it.
    const QByteArray danificado = teste::conteudo(Banco::arquivoBanco());
    // The check at opening would catch the damage; it is turned off so the damage is met by the
    // lookup instead. The scope guard turns it on again even when a QVERIFY returns early.
    Banco::defineVerificacaoAoAbrir(false);
    const auto verificaDeNovo = qScopeGuard([] { Banco::defineVerificacaoAoAbrir(true); });
    QVERIFY(Banco::abre(amb.pasta()));
    {
        Tela t;
        t.preenche(QStringLiteral("A1"), QStringLiteral("ana teste"));
        teste::processa();
        // The lookup of the name reached the damaged page and the store now counts as damaged.
        QVERIFY(Banco::danificado());
        const QString danificada = QStringLiteral("O arquivo %1 não é um banco de dados do Tavra ou está danificado.")
                                       .arg(QDir::toNativeSeparators(Banco::arquivoBanco()));
        QVERIFY2(amb.textos().join(u'|').contains(danificada), qPrintable(amb.textos().join(u'|')));
        // The damage messages are cleared so the check after the save looks only at what the save
        // said.
        amb.limpaMensagens();
        defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
        t.clica(QStringLiteral("Command16"));
        QVERIFY2(!amb.textos().contains(QStringLiteral("Registro gravado com sucesso.")),
                 qPrintable(amb.textos().join(u'|')));
    }
    // Closed before reading the file, so any pending write would show in the comparison.
    Banco::fecha();
    QCOMPARE(teste::conteudo(Banco::arquivoBanco()), danificado);
}

void TstCadastro::cpf_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("guardadoPorOutro");
    // 0 and 2 both leave the default answer in place; only 1 sets Sim.
    QTest::addColumn<int>("resposta"); // 0 none, 1 yes, 2 no
    // fica is what stays typed in A24's mask; codigo is NN afterwards, and only a loaded customer
    // fills it.
    QTest::addColumn<QString>("fica");
    QTest::addColumn<bool>("focoVolta");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("aviso");
    const QString incompleto = QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.");
    // Ten digits are incomplete: the field is emptied, the focus goes back and the message asks
    // for the 11 or 14 digits.
    QTest::newRow("dez digitos") << "5299822472" << false << 0 << "" << true << "" << incompleto;
    QTest::newRow("digito errado") << "52998224724" << false << 0 << "" << true << ""
                                   << "CPF inválido: 529.982.247-24 não confere. Digite o CPF de novo.";
    QTest::newRow("certo sem dono") << "52998224725" << false << 0 << "52998224725" << false << ""
                                    << "";
    // Eleven equal digits are accepted as typed, with no message.
    QTest::newRow("onze iguais passam") << "11111111111" << false << 0 << "11111111111" << false << ""
                                        << "";
    QTest::newRow("achado, sim") << "52998224725" << true << 1 << "52998224725" << false << "0007"
                                 << "";
    // Answered Não: the typed CPF stays on the new customer and nothing is loaded.
    QTest::newRow("achado, nao") << "52998224725" << true << 2 << "52998224725" << false << ""
                                 << "";
}

void TstCadastro::cpf()
{
    QFETCH(QString, digitado);
    QFETCH(bool, guardadoPorOutro);
    QFETCH(int, resposta);
    QFETCH(QString, fica);
    QFETCH(bool, focoVolta);
    QFETCH(QString, codigo);
    QFETCH(QString, aviso);
    teste::Ambiente amb;
    if (guardadoPorOutro)
        teste::Loja().cliente(QStringLiteral("0007"), QStringLiteral("DONO"),
                              {{QStringLiteral("A24"), QStringLiteral("52998224725")}});
    Tela t;
    // "No" is not set explicitly: leaving the default answer is enough, which is why row 2 gives
    // the same result as no question being asked.
    if (resposta == 1)
        amb.respondeSim();
    t.preenche(QStringLiteral("A24"), digitado);
    teste::processa();
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A24"))->digitado(), fica);
    // The focus stays in A24 only after a refusal; otherwise preenche has moved it on to A25.
    QCOMPARE(QApplication::focusWidget() == t.c(QStringLiteral("A24")), focoVolta);
    QStringList textos;
    if (guardadoPorOutro)
        textos << QStringLiteral("CPF encontrado, deseja consultar os dados do mesmo?");
    if (!aviso.isEmpty())
        textos << aviso;
    QCOMPARE(amb.textos(), textos);
    QCOMPARE(t.texto(QStringLiteral("NN")), codigo);
    // A1 shows DONO only when customer 0007 was loaded; otherwise it stays empty, as nothing was
    // typed there.
    QCOMPARE(t.texto(QStringLiteral("A1")), codigo.isEmpty() ? QString() : QStringLiteral("DONO"));
}

// A new customer being typed, then a CPF another customer has: the question says the typed data would be lost
// and defaults to Não, which keeps them; Sim loads the other customer.
void TstCadastro::documentoDeOutroSobreClienteDigitado_data()
{
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QString>("nome");
    QTest::newRow("Enter: Não") << false << "ANA";
    QTest::newRow("Sim") << true << "DONO";
}

void TstCadastro::documentoDeOutroSobreClienteDigitado()
{
    QFETCH(bool, sim);
    QFETCH(QString, nome);
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0007"), QStringLiteral("DONO"),
                          {{QStringLiteral("A24"), QStringLiteral("52998224725")}});
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    teste::processa();
    // The messages from the name's lookup are dropped so only the question about the CPF is
    // compared.
    amb.limpaMensagens();
    if (sim)
        amb.respondeSim();
    t.preenche(QStringLiteral("A24"), QStringLiteral("52998224725"));
    teste::processa();
    // With data already typed, the question adds a second line saying it would be lost.
    QCOMPARE(amb.textos(), QStringList{"CPF encontrado, deseja consultar os dados do mesmo?\nOs dados digitados nesta "
                                       "tela serão perdidos."});
    // The question's type puts Não first, so Enter, or no answer set, keeps the typed customer: A1
    // stays ANA.
    QCOMPARE(amb.pedidos().constLast().tipo, Mensagem::Tipo::NaoSim);
    QCOMPARE(t.texto(QStringLiteral("A1")), nome);
}

void TstCadastro::cnpj_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("guardado");
    QTest::addColumn<QString>("fica");
    QTest::addColumn<bool>("focoVolta");
    QTest::addColumn<QString>("aviso");
    // A refused CNPJ leaves the empty mask, only its separators among blanks, rather than the
    // wrong digits.
    QTest::newRow("treze digitos") << "1122233300018" << false << "        /    -  " << true
                                   << "CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.";
    QTest::newRow("digito errado") << "11222333000182" << false << "        /    -  " << true
                                   << "CNPJ inválido: 11222333/0001-82 não confere. Digite o CNPJ de novo.";
    QTest::newRow("catorze zeros passam") << "00000000000000" << false << "00000000/0000-00" << false << "";
    QTest::newRow("certo, achado") << "11222333000181" << true << "11222333/0001-81" << false << "";
}

void TstCadastro::cnpj()
{
    QFETCH(QString, digitado);
    QFETCH(bool, guardado);
    QFETCH(QString, fica);
    QFETCH(bool, focoVolta);
    QFETCH(QString, aviso);
    teste::Ambiente amb;
    if (guardado)
        teste::Loja().cliente(QStringLiteral("0003"), QStringLiteral("FIRMA"),
                              {{QStringLiteral("A23"), QStringLiteral("11222333/0001-81")}});
    Tela t;
    // Sim is always set; it only takes effect in the row where the CNPJ is found, loading customer
    // 0003.
    amb.respondeSim();
    t.preenche(QStringLiteral("A23"), digitado);
    teste::processa();
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A23"))->texto(), fica);
    QCOMPARE(QApplication::focusWidget() == t.c(QStringLiteral("A23")), focoVolta);
    QStringList textos;
    if (guardado)
        textos << QStringLiteral("CGC encontrado, deseja consultar os dados do mesmo?");
    if (!aviso.isEmpty())
        textos << aviso;
    QCOMPARE(amb.textos(), textos);
    QCOMPARE(t.texto(QStringLiteral("NN")), guardado ? QStringLiteral("0003") : QString());
}

// A slip of the finger in a stored customer's CPF or CNPJ never erases it: the number stays, the focus
// goes back and the message says why; a save from the menu with the field still being typed stores the
// number as it was.
void TstCadastro::documentoErradoMantemGuardado_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("peloMenu");
    QTest::addColumn<QString>("aviso");
    const QString cpf = QStringLiteral("CPF inválido: 529.982.247-24 não confere. Digite o CPF de novo.");
    const QString cnpj = QStringLiteral("CNPJ inválido: 11222333/0001-82 não confere. Digite o CNPJ de novo.");
    const QString incompleto = QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.");
    QTest::newRow("cpf errado") << "A24"
                                << "52998224724" << false << cpf;
    QTest::newRow("cpf errado, grava pelo menu") << "A24"
                                                 << "52998224724" << true << cpf;
    QTest::newRow("cpf pela metade") << "A24"
                                     << "5299" << false << incompleto;
    QTest::newRow("cnpj errado") << "A23"
                                 << "11222333000182" << false << cnpj;
    QTest::newRow("cnpj errado, grava pelo menu") << "A23"
                                                  << "11222333000182" << true << cnpj;
    QTest::newRow("cnpj pela metade") << "A23"
                                      << "112223" << false << incompleto;
}

void TstCadastro::documentoErradoMantemGuardado()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(bool, peloMenu);
    QFETCH(QString, aviso);
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("FIRMA"),
                          {{QStringLiteral("A24"), QStringLiteral("52998224725")},
                           {QStringLiteral("A23"), QStringLiteral("11222333/0001-81")}});
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("FIRMA"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0001"));
    auto* documento = t.c<CampoMascara>(campo);
    // The stored number as the mask shows it, which must come back after the refusal.
    const QString antes = documento->texto();
    teste::foca(documento);
    // Everything is selected so the digits typed replace the stored number instead of joining it.
    documento->selectAll();
    teste::digita(documento, digitado);
    // The two ways the check runs: the menu save with the focus still in the field, or simply
    // leaving it.
    if (peloMenu)
        t.janela()->findChild<QAction*>(QStringLiteral("dsf"))->trigger();
    else
        teste::foca(t.c(QStringLiteral("A25")));
    teste::processa();
    QCOMPARE(amb.textos(), QStringList{aviso});
    QCOMPARE(documento->texto(), antes);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(documento));
    // Saving after the refusal stores the numbers as they were loaded, for both CPF and CNPJ.
    t.clica(QStringLiteral("Command16"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A24")).toString(), QStringLiteral("52998224725"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A23")).toString(), QStringLiteral("11222333/0001-81"));
}

// A blank typed after a name or code is no new customer: the name finds the stored one, and a new
// name is stored without it.
void TstCadastro::brancosNoNomeENoCodigo()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ZECA ÇÃO"),
                          {{QStringLiteral("A4"), QStringLiteral("1111")}});
    Tela t;
    // The trailing blank still finds customer 0001, and the save keeps one row with the name
    // without the blank.
    t.preenche(QStringLiteral("A1"), QStringLiteral("ZECA ÇÃO "));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0001"));
    QCOMPARE(t.texto(QStringLiteral("A4")), QStringLiteral("1111"));
    t.clica(QStringLiteral("Command16"));
    QCOMPARE(clientes(), 1);
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A1")).toString(), QStringLiteral("ZECA ÇÃO"));

    t.clica(QStringLiteral("Command8"));
    // Leading and trailing blanks and lowercase: stored as "BIA LIMA" under the next code, 0002.
    teste::digita(t.c(QStringLiteral("A1")), QStringLiteral("  bia lima "));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    t.janela()->findChild<QAction*>(QStringLiteral("dsf"))->trigger();
    QCOMPARE(clientes(), 2);
    QCOMPARE(coluna(QStringLiteral("0002"), QStringLiteral("A1")).toString(), QStringLiteral("BIA LIMA"));
}

// The customer on screen was changed or deleted by another screen or terminal since it was loaded: the
// save stores nothing and says so, instead of undoing the other change or bringing the customer back.
void TstCadastro::alteradoEmOutraTelaNaoGrava_data()
{
    QTest::addColumn<QString>("porTras");
    QTest::addColumn<QString>("fica");
    QTest::addColumn<QString>("botao"); // Command16 saves, Command3 deletes
    QTest::addColumn<QString>("recusa");
    // Each of the three changes made behind the window is tried with both buttons, giving six
    // rows.
    for (const QString& botao : {QStringLiteral("Command16"), QStringLiteral("Command3")}) {
        const bool exclui = botao == QLatin1String("Command3");
        const QString alterado = exclui ? Textos::AlteradoAntesDeExcluir : Textos::AlteradoEmOutraTela;
        QTest::addRow("telefone mudado, %s", exclui ? "exclui" : "grava")
            << "UPDATE CADA SET A4 = '2222' WHERE CODIGO = '0001'"
            << "1|2222|1" << botao << alterado;
        QTest::addRow("dependente novo, %s", exclui ? "exclui" : "grava")
            << "INSERT INTO DEPE (A1, NOME) VALUES ('ANA', 'Rui')"
            << "1|1111|2" << botao << alterado;
        QTest::addRow("apagado, %s", exclui ? "exclui" : "grava") << "DELETE FROM CADA WHERE CODIGO = '0001'"
                                                                  << "0||1" << botao << Textos::ExcluidoEmOutraTela;
    }
}

void TstCadastro::alteradoEmOutraTelaNaoGrava()
{
    QFETCH(QString, porTras);
    QFETCH(QString, fica);
    QFETCH(QString, botao);
    QFETCH(QString, recusa);
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("A4"), QStringLiteral("1111")}});
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0001"));
    // The change made behind the window comes after the load and before the save, so the window
    // holds data older than the table.
    QVERIFY(Banco::exec(porTras));
    defineTexto(t.c(QStringLiteral("D1")), QStringLiteral("EMPRESA"));
    // Deleting asks for confirmation, so Sim is set to get past it and reach the staleness check.
    if (botao == QLatin1String("Command3"))
        amb.respondeSim();
    t.clica(botao);
    QCOMPARE(amb.ultimoTexto(), recusa);
    const auto estado = [] {
        return Banco::valor(
                   QStringLiteral(
                       "SELECT (SELECT COUNT(*) FROM CADA) || '|' || COALESCE((SELECT A4 FROM CADA), '') || '|' || "
                       "(SELECT COUNT(*) FROM DEPE)"))
            .toString();
    };
    QCOMPARE(estado(), fica);
    // D1 typed on screen must not reach the table in any row.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA WHERE D1 = 'EMPRESA'")).toInt(), 0);

    // Loaded again, the customer saves.
    if (clientes() > 0) {
        // Novo followed by a fresh lookup loads the current row, after which the same edit saves.
        t.clica(QStringLiteral("Command8"));
        t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
        defineTexto(t.c(QStringLiteral("D1")), QStringLiteral("EMPRESA"));
        t.clica(QStringLiteral("Command16"));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Registro gravado com sucesso."));
    }
}

void TstCadastro::mascarasGuardamCpfSoDigitosECnpjComSeparadores()
{
    teste::Ambiente amb;
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("FIRMA"));
    t.preenche(QStringLiteral("A24"), QStringLiteral("52998224725"));
    t.preenche(QStringLiteral("A23"), QStringLiteral("11222333000181"));
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A24"))->texto(), QStringLiteral("529.982.247-25"));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("FORNECEDOR"));
    t.clica(QStringLiteral("Command16"));
    // The CPF is stored as digits only; the CNPJ keeps its separators, as typed through the mask.
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A24")).toString(), QStringLiteral("52998224725"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A23")).toString(), QStringLiteral("11222333/0001-81"));
    // Loaded back, both boxes show them in their masks.
    t.clica(QStringLiteral("Command8"));
    t.preenche(QStringLiteral("A1"), QStringLiteral("firma"));
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A24"))->texto(), QStringLiteral("529.982.247-25"));
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A23"))->texto(), QStringLiteral("11222333/0001-81"));
}

void TstCadastro::telefoneSoComNomeVazio()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("A4"), QStringLiteral("3333-4444")}});
    Tela t;
    // With A1 empty, leaving A4 with a stored phone asks about it; with no answer set the default
    // applies and nothing loads.
    t.preenche(QStringLiteral("A4"), QStringLiteral("3333-4444"));
    QCOMPARE(amb.textos(), QStringList{"Telefone encontrado, deseja consultar os dados do mesmo?"});
    QCOMPARE(t.texto(QStringLiteral("NN")), QString());
    amb.limpaMensagens();
    // Once a name is typed, leaving A4 asks nothing.
    t.preenche(QStringLiteral("A1"), QStringLiteral("OUTRA"));
    t.sai(QStringLiteral("A4"));
    QVERIFY(amb.textos().isEmpty());
}

void TstCadastro::renomearPelaTelaLevaDependentes()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"));
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    // A1 is emptied directly so the new name is typed over nothing; NN stays 0001, making this a
    // rename rather than a new customer.
    t.c<QComboBox>(QStringLiteral("A1"))->setEditText(QString());
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA SOUZA"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0001"));
    QCOMPARE(t.grade()->rowCount(), 1);
    t.clica(QStringLiteral("Command16"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A1")).toString(), QStringLiteral("ANA SOUZA"));
    // Saving moves the dependant to the new name; none is left under the old one.
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA SOUZA")), QStringList{"Lia|"});
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")), QStringList{});
}

void TstCadastro::excluir_data()
{
    QTest::addColumn<bool>("consulta");
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("ficam");
    // Delete without a loaded customer: refused with a message, both customers stay.
    QTest::newRow("sem consulta") << false << false << QStringList{"Realize a consulta, para depois apagar."} << 2;
    QTest::newRow("nao") << true << false << QStringList{"Deseja realmente apagar este cadastro?"} << 2;
    QTest::newRow("sim") << true << true
                         << QStringList{"Deseja realmente apagar este cadastro?", "Exclusão realizada com sucesso."}
                         << 1;
}

void TstCadastro::excluir()
{
    QFETCH(bool, consulta);
    QFETCH(bool, sim);
    QFETCH(QStringList, mensagens);
    QFETCH(int, ficam);
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"));
    teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("BIA"));
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    Tela t;
    if (consulta)
        t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    if (sim)
        amb.respondeSim();
    t.clica(QStringLiteral("Command3"));
    QCOMPARE(amb.textos(), mensagens);
    QCOMPARE(clientes(), ficam);
    // ANA's dependant goes only when the delete is confirmed.
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")).size(), sim ? 0 : 1);
    if (sim) {
        QCOMPARE(t.texto(QStringLiteral("NN")), QString());
        QCOMPARE(t.texto(QStringLiteral("A1")), QString());
        // After a delete the screen is cleared and nr recounts: one customer left gives "00001".
        QCOMPARE(t.texto(QStringLiteral("nr")), QStringLiteral("00001"));
    }
}

void TstCadastro::dependentesNaGrade()
{
    teste::Ambiente amb;
    Tela t;
    // A name without a date adds nothing and stays typed.
    teste::digita(t.c(QStringLiteral("X1")), QStringLiteral("Sem data"));
    // Leaving X2 with only a name typed adds no row and keeps the name in X1.
    t.sai(QStringLiteral("X2"), QStringLiteral("D5"));
    QCOMPARE(t.grade()->rowCount(), 0);
    QCOMPARE(t.texto(QStringLiteral("X1")), QStringLiteral("Sem data"));
    defineTexto(t.c(QStringLiteral("X1")), QString());
    t.dependente(QStringLiteral("Um"), QStringLiteral("01012010"));
    t.dependente(QStringLiteral("Dois"), QStringLiteral("02022012"));
    QCOMPARE(t.grade()->item(0, 1)->text(), QStringLiteral("01/01/2010"));
    QCOMPARE(t.texto(QStringLiteral("X1")), QString());
    const QRect r = t.grade()->visualItemRect(t.grade()->item(0, 0));
    // A click and then a double click on the first row's centre remove that row, so "Dois" moves
    // to index 0.
    QTest::mouseClick(t.grade()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(t.grade()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(t.grade()->rowCount(), 1);
    QCOMPARE(t.grade()->item(0, 0)->text(), QStringLiteral("Dois"));
}

void TstCadastro::listaDeClassificacoes()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"), {});
    Tela t;
    auto* a26 = t.c<QComboBox>(QStringLiteral("A26"));
    QStringList itens;
    for (int i = 0; i < a26->count(); ++i)
        itens << a26->itemText(i);
    // The three classifications a new store offers.
    QCOMPARE(itens, (QStringList{"CLIENTE", "FORNECEDOR", "REPRESENTANTE"}));
    amb.respondeTexto(QStringLiteral("vip"));
    t.clica(QStringLiteral("Command1"));
    QCOMPARE(amb.pedidos().first().texto, QStringLiteral("Digite a nova classificação e clique no botão OK "));
    // The typed "vip" is stored in uppercase in C3 and added to the list, with nothing picked in
    // it.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM C3 WHERE A1 = 'VIP'")).toInt(), 1);
    QCOMPARE(a26->count(), 4);
    QCOMPARE(a26->currentText(), QString());
    // Typed again in any case, it is offered for deletion.
    amb.respondeTexto(QStringLiteral("Vip"));
    amb.respondeSim();
    t.clica(QStringLiteral("Command1"));
    QVERIFY(amb.textos().contains(QStringLiteral("Confirma exclusão: Vip?")));
    QCOMPARE(a26->count(), 3);
}

void TstCadastro::listaDeClassificacoesAbreAoEntrar()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("A26"), QStringLiteral("REPRESENTANTE")}});
    Tela t;
    auto* a26 = t.c<QComboBox>(QStringLiteral("A26"));
    // The customer shown before leaves its classification picked in the list; a new one starts empty.
    t.preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
    QCOMPARE(a26->currentText(), QStringLiteral("REPRESENTANTE"));
    t.clica(QStringLiteral("Command8"));
    // Enter on A29 moves to A26, the next field in the focus order, and its list opens.
    teste::enter(t.c(QStringLiteral("A29")));
    QVERIFY(a26->view()->isVisible());
    // Enter on the list with nothing highlighted picks nothing and moves on.
    QTest::keyClick(a26->view(), Qt::Key_Return);
    teste::processa();
    QCOMPARE(a26->currentText(), QString());
    QCOMPARE(QApplication::focusWidget(), t.c(QStringLiteral("D16")));
    QVERIFY(!a26->view()->isVisible());

    // Back in the field: the list opens again; Down and Enter take the first classification.
    QTest::keyClick(t.c(QStringLiteral("D16")), Qt::Key_Backtab, Qt::ShiftModifier);
    teste::processa();
    QVERIFY(a26->view()->isVisible());
    QTest::keyClick(a26->view(), Qt::Key_Down);
    QTest::keyClick(a26->view(), Qt::Key_Return);
    teste::processa();
    QCOMPARE(a26->currentText(), QStringLiteral("CLIENTE"));
    QCOMPARE(QApplication::focusWidget(), t.c(QStringLiteral("D16")));
    QVERIFY(!a26->view()->isVisible());

    // Closed with Esc, the list stays closed while the field keeps the focus.
    teste::foca(a26);
    teste::processa();
    QVERIFY(a26->view()->isVisible());
    // Esc closes the list without changing the pick made before.
    QTest::keyClick(a26->view(), Qt::Key_Escape);
    teste::processa();
    QVERIFY(!a26->view()->isVisible());
    QCOMPARE(a26->currentText(), QStringLiteral("CLIENTE"));
}

void TstCadastro::nomeSemClienteMostraDependentesGuardados()
{
    teste::Ambiente amb;
    // Dependants left under a name that no customer bears any longer.
    teste::Loja().dependente(QStringLiteral("ZÉ DA SILVA"), QStringLiteral("Filho"), QStringLiteral("2010-05-01"));
    Tela t;
    t.preenche(QStringLiteral("A1"), QStringLiteral("zé da silva"));
    // The name finds no customer, so NN stays empty, yet the grid lists the dependant stored under
    // it.
    QCOMPARE(t.texto(QStringLiteral("NN")), QString());
    QCOMPARE(t.grade()->rowCount(), 1);
    QCOMPARE(t.grade()->item(0, 1)->text(), QStringLiteral("01/05/2010"));
    t.dependente(QStringLiteral("Filha"), QStringLiteral("02022012"));
    defineTexto(t.c(QStringLiteral("A26")), QStringLiteral("CLIENTE"));
    t.clica(QStringLiteral("Command16"));
    QCOMPARE(amb.textos(), QStringList{"Registro gravado com sucesso."});
    // Saving creates the customer and keeps the old dependant beside the new one, sorted by name.
    QCOMPARE(dependentesGuardados(QStringLiteral("ZÉ DA SILVA")),
             (QStringList{"Filha|2012-02-02", "Filho|2010-05-01"}));
}

// A failed import says why, naming the file and the folder it must be in.
void TstCadastro::importacao_data()
{
    QTest::addColumn<bool>("sim");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("mensagens");
    // Answered Não, only the confirmation shows. The messages use the names Cadax.Mdb and
    // cadax.mdb as written.
    QTest::newRow("nao") << false << "nwind.mdb" << QStringList{"Confirma importação de Cadax.Mdb?"};
    QTest::newRow("sem arquivo")
        << true << ""
        << QStringList{"Confirma importação de Cadax.Mdb?",
                       "O arquivo Cadax.Mdb não foi encontrado: ele deve estar na pasta %1. Operação não realizada."};
    QTest::newRow("arquivo sem clientes")
        << true << "nwind.mdb"
        << QStringList{"Confirma importação de Cadax.Mdb?",
                       "O arquivo cadax.mdb da pasta %1 não pôde ser lido como arquivo de clientes (tabela "
                       "CADA). Operação não realizada."};
}

void TstCadastro::importacao()
{
    QFETCH(bool, sim);
    QFETCH(QString, arquivo);
    QFETCH(QStringList, mensagens);
    teste::Ambiente amb;
    // Replaces %1 in each expected message with the Ambiente's folder, matching what the window
    // shows on this platform.
    for (QString& m : mensagens)
        if (m.contains(QLatin1String("%1")))
            m = m.arg(QDir::toNativeSeparators(amb.pasta()));
    if (!arquivo.isEmpty()) {
        // The copy takes the lowercase name; the row "sem arquivo" copies nothing, so no file is
        // there.
        const QString alvo = amb.pasta() + QStringLiteral("/cadax.mdb");
        QVERIFY(QFile::copy(qEnvironmentVariable("TAVRA_FIXTURES") + QStringLiteral("/jet/") + arquivo, alvo));
        // Gives the owner read and write permission on the copy.
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    }
    Tela t;
    if (sim)
        amb.respondeSim();
    // The import button lies outside the window, right after the dependants grid in tab order.
    teste::foca(t.grade());
    // One Tab from the grid must land on Command5, so its place in the focus chain is checked on
    // the way.
    QTest::keyClick(t.grade(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), t.c(QStringLiteral("Command5")));
    teste::enter(t.c(QStringLiteral("Command5")));
    QCOMPARE(amb.textos(), mensagens);
    // A failed or declined import adds no customer and leaves the window open.
    QCOMPARE(clientes(), 0);
    QVERIFY(t.janela()->isVisible());
}

namespace {

// A table of a real Jet file read under the names of the register's columns, as an old customer file
// would give them.
class ColunasRenomeadas : public JetLinhas
{
public:
    // Wraps another JetLinhas and maps each source column name, the key, to a register column
    // name, the value; the wrapped table is owned.
    ColunasRenomeadas(std::unique_ptr<JetLinhas> tabela, QHash<QString, QString> nomes)
        : m_tabela(std::move(tabela)), m_nomes(std::move(nomes))
    {}
    // The register names, in the hash's own order, which is not fixed.
    QStringList colunas() const override { return m_nomes.values(); }
    // Reads one row from the wrapped table and copies only the mapped columns, each under its
    // register name. A source column missing from the row stays missing. Returns false, with linha
    // untouched, once the wrapped table is exhausted.
    bool proxima(Linha& linha) override
    {
        Linha lida;
        if (!m_tabela->proxima(lida))
            return false;
        // Cleared first so nothing from the previous row survives under a name this row lacks.
        linha.clear();
        for (auto i = m_nomes.cbegin(); i != m_nomes.cend(); ++i)
            if (lida.contains(i.key()))
                linha.insert(i.value(), lida.value(i.key()));
        return true;
    }

private:
    std::unique_ptr<JetLinhas> m_tabela;
    QHash<QString, QString> m_nomes;
};

// Reads the import file's customers from the table "Customers" while it lives; the table CADA after.
class OrigemCustomers
{
public:
    OrigemCustomers()
    {
        // Installs a factory the import calls for a file. It opens the table "Customers" and, if
        // that fails, passes the table's error back and returns nullptr.
        ImportacaoClientes::defineOrigem([](const QString& arquivo, QString& erro) -> std::unique_ptr<JetLinhas> {
            auto tabela = std::make_unique<JetTabela>();
            if (!tabela->abre(arquivo, QStringLiteral("Customers"))) {
                erro = tabela->erro();
                return nullptr;
            }
            return std::make_unique<ColunasRenomeadas>(
                std::move(tabela),
                // clang-format off
                                                       QHash<QString, QString>{{QStringLiteral("COMPANYNAME"), QStringLiteral("A1")},
                                                                               {QStringLiteral("PHONE"), QStringLiteral("A4")},
                                                                               {QStringLiteral("ADDRESS"), QStringLiteral("A9")},
                                                                               {QStringLiteral("CITY"), QStringLiteral("A12")},
                                                                               {QStringLiteral("REGION"), QStringLiteral("A13")},
                                                                               {QStringLiteral("POSTALCODE"), QStringLiteral("A14")},
                                                                               {QStringLiteral("CONTACTNAME"), QStringLiteral("A27")}});
        });
        // clang-format on
    }
    // Installing an empty function removes the factory, so the next test's import reads CADA
    // again.
    ~OrigemCustomers() { ImportacaoClientes::defineOrigem({}); }
};

} // namespace

void TstCadastro::importacaoDeArquivoJetReal()
{
    teste::Ambiente amb;
    // A stored customer with code 0042 sets where the import's codes begin.
    teste::Loja().cliente(QStringLiteral("0042"), QStringLiteral("JÁ GUARDADO"));
    // The file name is given in mixed case here.
    const QString alvo = amb.pasta() + QStringLiteral("/Cadax.Mdb");
    QVERIFY(QFile::copy(qEnvironmentVariable("TAVRA_FIXTURES") + QStringLiteral("/jet/nwind.mdb"), alvo));
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    OrigemCustomers origem;
    Tela t;
    amb.respondeSim();
    teste::foca(t.grade());
    QTest::keyClick(t.grade(), Qt::Key_Tab);
    teste::enter(t.c(QStringLiteral("Command5")));
    QCOMPARE(amb.textos(), (QStringList{"Confirma importação de Cadax.Mdb?", "Atualização completada."}));
    // A successful import reports completion and closes the window.
    QVERIFY(!t.janela()->isVisible());
    // 92 rows: the stored one plus 91 imported, coded 0043 through 0133, since 133 - 43 + 1 = 91.
    QCOMPARE(clientes(), 92);
    // The codes follow the stored ones, in the order of the names; the last code given was shown.
    QCOMPARE(coluna(QStringLiteral("0043"), QStringLiteral("A1")).toString(), QStringLiteral("Alfreds Futterkiste"));
    QCOMPARE(coluna(QStringLiteral("0043"), QStringLiteral("A4")).toString(), QStringLiteral("030-0074321"));
    QCOMPARE(coluna(QStringLiteral("0043"), QStringLiteral("A12")).toString(), QStringLiteral("Berlin"));
    QCOMPARE(coluna(QStringLiteral("0043"), QStringLiteral("A27")).toString(), QStringLiteral("Maria Anders"));
    // No region in the file: an empty state, not a missing one.
    QVERIFY(!coluna(QStringLiteral("0043"), QStringLiteral("A13")).isNull());
    QCOMPARE(coluna(QStringLiteral("0043"), QStringLiteral("A13")).toString(), QString());
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0133"));
    // The last name in order gets code 0133, and its inner double space is kept.
    QCOMPARE(coluna(QStringLiteral("0133"), QStringLiteral("A1")).toString(), QStringLiteral("Wolski  Zajazd"));
}

void TstCadastro::camposDeDataERenda()
{
    teste::Ambiente amb(QDate(2024, 3, 15));
    Tela t;
    // Emptied first so what is typed is not added to the field's starting text.
    t.c<CampoMascara>(QStringLiteral("A31"))->setTexto(QString());
    // The characters the mask does not take are dropped, so "1.500,53x-" keeps "1.500,53".
    t.preenche(QStringLiteral("A31"), QStringLiteral("1.500,53x-"));
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A31"))->texto(), QStringLiteral("1.500,53"));
    QCOMPARE(t.c<QLineEdit>(QStringLiteral("A31"))->text(), QStringLiteral("1.500,53"));
    t.c<CampoMascara>(QStringLiteral("A31"))->setTexto(QString());
    t.sai(QStringLiteral("A31"));
    // Left empty, the amount shows "0,00".
    QCOMPARE(t.texto(QStringLiteral("A31")), QStringLiteral("0,00"));

    t.c<CampoMascara>(QStringLiteral("A3"))->setTexto(QString());
    // 31/02/2023 is no day: the field takes back the environment's date and the focus returns to
    // it.
    t.preenche(QStringLiteral("A3"), QStringLiteral("31022023"));
    QCOMPARE(t.texto(QStringLiteral("A3")), QStringLiteral("15/03/2024"));
    // Back in the date replaced, wholly selected: the correction typed replaces it.
    QCOMPARE(QApplication::focusWidget(), t.c(QStringLiteral("A3")));
    QCOMPARE(t.c<QLineEdit>(QStringLiteral("A3"))->selectedText(), t.c<QLineEdit>(QStringLiteral("A3"))->text());
    t.preenche(QStringLiteral("A3"), QStringLiteral("05032023"));
    QCOMPARE(t.texto(QStringLiteral("A3")), QStringLiteral("05/03/2023"));
    // A birth date typed in part stays in sight, refused, rather than emptied without a word.
    amb.limpaMensagens();
    t.preenche(QStringLiteral("A34"), QStringLiteral("3102"));
    QCOMPARE(t.c<CampoMascara>(QStringLiteral("A34"))->digitado(), QStringLiteral("3102"));
    QCOMPARE(amb.textos(), QStringList{Textos::DataInvalida});
}

void TstCadastro::enterNoCodigoVaiAoNome()
{
    teste::Ambiente amb;
    Tela t;
    // Only digits are taken, so "12a" shows "12".
    teste::digita(t.c(QStringLiteral("NN")), QStringLiteral("12a"));
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("12"));
    // The code field keeps its grey while it has the focus and after it.
    QCOMPARE(t.c(QStringLiteral("NN"))->palette().color(QPalette::Base), QColor(192, 192, 192));
    teste::enter(t.c(QStringLiteral("NN")));
    QCOMPARE(QApplication::focusWidget(), t.c(QStringLiteral("A1")));
    // Enter pads the code to four digits, 12 becoming 0012, and moves to A1.
    QCOMPARE(t.texto(QStringLiteral("NN")), QStringLiteral("0012"));
    QCOMPARE(t.c(QStringLiteral("NN"))->palette().color(QPalette::Base), QColor(192, 192, 192));
}

QTEST_MAIN(TstCadastro)
#include "tst_cadastro.moc"
