/*
 * Drives the supplier window through its widgets, found by object name, and checks what it shows,
 * what it says and what it stores. Each test builds a teste::Ambiente before opening the window;
 * the tests then read the messages it recorded and, before a delete, set the answer to the
 * confirmation question. Suppliers are seeded through CadastroFornecedores::grava or raw SQL.
 * Results are read back through CadastroFornecedores and SQL counts on CLI, which holds one row
 * per supplier, and on FORNE2, which holds contact lines keyed by the supplier code in CD. Tela
 * opens the window the way the register menu does, and its helpers type, tab out, click and
 * trigger menu actions, processing events after each step.
 */
#include "suppliers/cadastrofornecedores.h"
#include "suppliers/forne.h"
#include "suppliers/registro.h"

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace tavra;

namespace {

// Fixes the trading name as "FANTASIA " plus the name, the register date as 12/05/2023 and the
// first phone, so tests can tell a stored value from one typed on screen. For example, a failed
// save must leave "FANTASIA ALFA" in place. An empty documento means the supplier has no CNPJ or
// CPF.
Fornecedor fornecedor(const QString& codigo, const QString& nome, const QString& documento = {})
{
    Fornecedor f;
    f.codigo = codigo;
    f.nome = nome;
    f.fantasia = "FANTASIA " + nome;
    f.cadastro = QDate(2023, 5, 12);
    f.telefone1 = "(11)3333-4444";
    f.documento = documento;
    return f;
}

// Types any text, accented letters included, key by key into the focused field.
void digitaTexto(QWidget* campo, const QString& texto)
{
    // Focus comes first so the key events reach this field and not the one the window had focused.
    teste::foca(campo);
    for (const QChar ch : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The supplier window opened as the registers menu opens it, found and driven by control names.
struct Tela
{
    // The cast in the constructor leaves this null if the window opened under "FORNE" is not a
    // FORNE; the tests dereference it without a check.
    FORNE* w = nullptr;

    Tela()
    {
        // Registers the suppliers module's windows before Janelas is asked to open one by the name
        // "FORNE".
        fornecedores::registraJanelas();
        w = qobject_cast<FORNE*>(Janelas::abre("FORNE"));
        // Lets the window finish its opening work, such as filling the search list and the name
        // box and placing the focus, before any check reads it.
        teste::processa();
    }

    // Looks a child up by object name through teste::acha, typed as T, which is QWidget unless
    // given.
    template <class T = QWidget> T* c(const QString& nome) const { return teste::acha<T>(w, nome); }
    // Reads a control's text through textoDe whatever its widget type, so masked boxes, combos and
    // line edits compare the same way.
    QString texto(const QString& nome) const { return textoDe(c(nome)); }
    QPushButton* botao(const QString& nome) const { return c<QPushButton>(nome); }
    void menu(const QString& nome) const
    {
        // Finds the action by object name and fires it as the menu would; abreVazia asserts that
        // c1, c2, c3 and c5 exist.
        w->findChild<QAction*>(nome)->trigger();
        teste::processa();
    }
    // Types into a field and leaves it for the next one, as Tab would.
    void preenche(const QString& nome, const QString& valor) const
    {
        digitaTexto(c(nome), valor);
        // The Tab is what makes the window handle the field being left, and the tests rely on it.
        // Leaving the name or code box is what loads a supplier, and leaving a masked box is what
        // formats or refuses its value.
        QTest::keyClick(c(nome), Qt::Key_Tab);
        teste::processa();
    }
    void contato(const QString& nome, const QString& email, const QString& nasc) const
    {
        // The name goes in key by key so that names with accents, such as "JOÃO D'ÁVILA", are
        // typed as they are. Command1 then adds the line to the contact list.
        digitaTexto(c("A31"), nome);
        teste::digita(c("A32"), email);
        teste::digita(c("A33"), nasc);
        teste::clica(botao("Command1"));
    }
    QTableWidget* contatos() const { return c<QTableWidget>("Grid1"); }
    QStringList linhaContato(int i) const
    {
        QStringList r;
        // Columns 0 to 2 hold the name, e-mail and birthday. A cell with no item reads as an empty
        // string, so a line compares against a three-string list whether the cells are filled or
        // not.
        for (int col = 0; col < 3; ++col)
            r << (contatos()->item(i, col) ? contatos()->item(i, col)->text() : QString());
        return r;
    }
};

} // namespace

// Each slot builds its own environment and window, so no test depends on what another one stored.
class TstForne : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void abreVazia();
    void gravaNovoComContatos();
    void atualizaSubstituiContatos();
    void falhaNoMeioMantemTelaEGuardado();
    void nomeVazioNaoGrava();
    void excluiComConfirmacao();
    void excluiSemCodigo();
    void nomeComAspasGravaAchaEExclui();
    void escolhaNaPesquisaComNomesIguais();
    void teclado_pesquisaEContatos();
    void codigoDigitadoCarrega();
    void saidaSemAlterarCodigoNaoDescartaEdicao();
    void nomeNovoMantemContatosDigitados();
    void documento_data();
    void documento();
    void documentoRecusadoNaoGrava();
    void mascaraAoCarregar();
    void telefoneEData();
    void removeContato();
    void aniversarioDoContato_data();
    void aniversarioDoContato();
    void navegacao();
    void transportadoras();
    void alteradoEmOutraTela_data();
    void alteradoEmOutraTela();
    void codigoNovoTomadoEmOutraTela();
    void brancosNasPontas();
};

// The suppliers are seeded in reverse code order, yet the search list shows ALFA (000001) in row 0
// and 000002 in row 1, so the list is ordered by code.
void TstForne::abreVazia()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000002", "BETA"), {}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {}));
    Tela t;
    QCOMPARE(t.w->windowTitle(), QString("Fornecedores"));
    // An empty screen shows 15/03/2024 as the register date. gravaNovoComContatos shows that a new
    // supplier is stored with this same date.
    QCOMPARE(t.texto("A4"), QString("15/03/2024"));
    QCOMPARE(t.texto("A1"), QString());
    QCOMPARE(t.c<QTabWidget>("SSTab1")->currentIndex(), 0);
    // The window opens with the first tab showing and the focus in the name box A2.
    QCOMPARE(t.w->focusWidget(), t.c("A2"));
    auto* pesquisa = t.c<QTableWidget>("Grid2");
    QCOMPARE(pesquisa->rowCount(), 2);
    QCOMPARE(pesquisa->item(0, 1)->text(), QString("ALFA"));
    QCOMPARE(pesquisa->item(1, 0)->text(), QString("000002"));
    QCOMPARE(t.c<QComboBox>("A2")->count(), 2);
    for (const char* nome : {"c1", "c2", "c3", "c5"})
        QVERIFY(t.w->findChild<QAction*>(nome));
    // The save action's text is compared with its trailing blank.
    QCOMPARE(t.w->findChild<QAction*>("c1")->text(), QString("Grava "));
}

void TstForne::gravaNovoComContatos()
{
    teste::Ambiente amb;
    Tela t;
    t.preenche("A2", "TECIDOS SUL");
    // Ten digits typed in A5 are stored as "(11)3333-4444", so the phone mask is applied before
    // saving.
    t.preenche("A5", "1133334444");
    // The birthday typed as "1205" shows as "12/05" on the contact line.
    t.contato("ANA", "ana@sul.com", "1205");
    // A contact needs only a name; empty e-mail and birthday still add a line.
    t.contato("BIA", "", "");
    QCOMPARE(t.linhaContato(0), (QStringList{"ANA", "ana@sul.com", "12/05"}));
    // After a line is added, the focus goes back to the contact name box A31, ready for the next
    // contact.
    QCOMPARE(t.w->focusWidget(), t.c("A31"));
    teste::digita(t.c<QPlainTextEdit>("A34"), "linha 1");
    teste::clica(t.botao("Command16"));

    // The success message is matched character for character, its leading blank and double space
    // included.
    QCOMPARE(amb.ultimoTexto(), QString(" Operação realizada com  sucesso."));
    QCOMPARE(amb.pedidos().last().titulo, QString("Fornecedores"));
    // The first supplier saved on an empty register gets code 000001, and it is written back into
    // the code box A1.
    QCOMPARE(t.texto("A1"), QString("000001"));
    const auto f = CadastroFornecedores::porCodigo("000001");
    QVERIFY(f);
    QCOMPARE(f->nome, QString("TECIDOS SUL"));
    QCOMPARE(f->telefone1, QString("(11)3333-4444"));
    QCOMPARE(f->cadastro, QDate(2024, 3, 15));
    QCOMPARE(f->observacoes, QString("linha 1"));
    QCOMPARE(CadastroFornecedores::contatos("000001").value(),
             (QList<ContatoFornecedor>{{"ANA", "ana@sul.com", "12/05"}, {"BIA", "", ""}}));
    // The new supplier is in the search list at once.
    QCOMPARE(t.c<QTableWidget>("Grid2")->rowCount(), 1);

    // The next one, saved from the menu, takes the next code.
    t.menu("c2");
    QCOMPARE(t.texto("A1"), QString());
    QCOMPARE(t.contatos()->rowCount(), 0);
    t.preenche("A2", "MALHAS NORTE");
    // Action c1 saves like Command16, and the new supplier takes the next code, 000002.
    t.menu("c1");
    QCOMPARE(t.texto("A1"), QString("000002"));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 2);
}

void TstForne::atualizaSubstituiContatos()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {{"ANA", "", ""}, {"BIA", "", ""}}));
    Tela t;
    // Typing a stored name and leaving the box loads that supplier, its code and its two contact
    // lines.
    t.preenche("A2", "ALFA");
    QCOMPARE(t.texto("A1"), QString("000001"));
    QCOMPARE(t.contatos()->rowCount(), 2);
    // A double click removes the line ANA. After CAIO is added, the store holds exactly BIA then
    // CAIO, so the contacts are replaced as a whole in the order the list shows them.
    teste::duploClique(t.contatos(), 0, 0);
    t.contato("CAIO", "c@x", "");
    // A cleared second phone is stored as an empty string.
    t.c<QLineEdit>("A6")->clear();
    t.preenche("A3", "NOVA FANTASIA");
    teste::clica(t.botao("Command16"));
    const auto f = CadastroFornecedores::porCodigo("000001");
    QCOMPARE(f->fantasia, QString("NOVA FANTASIA"));
    QCOMPARE(f->telefone2, QString(""));
    QCOMPARE(CadastroFornecedores::contatos("000001").value(),
             (QList<ContatoFornecedor>{{"BIA", "", ""}, {"CAIO", "c@x", ""}}));
    // Updating writes over the supplier's row and adds none.
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 1);
}

void TstForne::falhaNoMeioMantemTelaEGuardado()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {{"ANA", "", ""}}));
    // The trigger aborts any insert of a contact named FALHA, so the save fails partway through
    // writing the contact lines.
    QVERIFY(Banco::exec("CREATE TRIGGER falha BEFORE INSERT ON FORNE2 WHEN NEW.A1 = 'FALHA' "
                        "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    Tela t;
    t.preenche("A2", "ALFA");
    t.preenche("A3", "MUDOU");
    t.contato("OUTRO", "", "");
    // The list now holds ANA, OUTRO and FALHA, so OUTRO comes before the line that fails.
    t.contato("FALHA", "", "");
    teste::clica(t.botao("Command16"));

    // Only the failure message is shown, with no success message after it.
    QCOMPARE(amb.textos(), QStringList{"Operação não realizada."});
    // The screen keeps every edit after the failure, so the user can correct it and save again.
    QCOMPARE(t.texto("A3"), QString("MUDOU"));
    QCOMPARE(t.contatos()->rowCount(), 3);
    // The stored row and contacts are as they were before the save, including the trading name
    // that was updated before the failing insert, so the save applies all of it or nothing.
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->fantasia, QString("FANTASIA ALFA"));
    QCOMPARE(CadastroFornecedores::contatos("000001").value(), (QList<ContatoFornecedor>{{"ANA", "", ""}}));

    // A new supplier failing the same way stores nothing and keeps its code box empty.
    t.menu("c2");
    t.preenche("A2", "BETA");
    t.contato("FALHA", "", "");
    // A new supplier whose save fails leaves the code box empty and adds no row; CLI still holds
    // only ALFA.
    t.menu("c1");
    QCOMPARE(amb.ultimoTexto(), QString("Operação não realizada."));
    QCOMPARE(t.texto("A1"), QString());
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 1);
}

void TstForne::nomeVazioNaoGrava()
{
    teste::Ambiente amb;
    Tela t;
    // Only the trading name is filled in, and the name box A2 stays empty.
    t.preenche("A3", "SEM NOME");
    teste::clica(t.botao("Command16"));
    // The save is refused with this one message, the focus goes back to the name box, and nothing
    // is stored.
    QCOMPARE(amb.textos(), QStringList{"O campo Razão Social, não pode ficar em branco."});
    QCOMPARE(t.w->focusWidget(), t.c("A2"));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 0);
}

void TstForne::excluiComConfirmacao()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {{"ANA", "", ""}}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000002", "BETA"), {{"BIA", "", ""}}));
    Tela t;
    t.preenche("A2", "ALFA");
    // The confirmation question is answered "no", so Command2 asks and then stops. The supplier
    // stays loaded and both rows stay stored.
    amb.respondeNao();
    teste::clica(t.botao("Command2"));
    QCOMPARE(amb.textos(), QStringList{"Confirma exclusão?"});
    QCOMPARE(t.texto("A1"), QString("000001"));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 2);

    amb.respondeSim();
    // Action c3 deletes like Command2. With a "yes" answer the supplier's row and its contacts go,
    // while BETA's contact stays, and the screen and the search list are cleared.
    t.menu("c3");
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI WHERE a1 = '000001'"), 0);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2 WHERE CD = '000001'"), 0);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2"), 1);
    QCOMPARE(t.texto("A1"), QString());
    QCOMPARE(t.texto("A2"), QString());
    QCOMPARE(t.c<QTableWidget>("Grid2")->rowCount(), 1);
    // Two messages in all, the first question and one more, so the confirmed delete shows no
    // success message of its own.
    QCOMPARE(amb.textos().size(), 2);
}

void TstForne::excluiSemCodigo()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {}));
    Tela t;
    // A name typed that no supplier has: there is nothing loaded to delete.
    t.preenche("A2", "NINGUEM");
    teste::clica(t.botao("Command2"));
    // Without a code on screen, the delete asks nothing and shows only this message.
    QCOMPARE(amb.textos(), QStringList{"Faça a busca do cadastro para depois excluir."});
    QCOMPARE(t.w->focusWidget(), t.c("A2"));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 1);
}

void TstForne::nomeComAspasGravaAchaEExclui()
{
    teste::Ambiente amb;
    // An apostrophe, an ampersand and accented capitals in one name, saved, found again and
    // deleted.
    const QString nome = QStringLiteral("D'ÁVILA & CIA");
    {
        Tela t;
        t.preenche("A2", nome);
        t.contato("JOÃO D'ÁVILA", "", "");
        teste::clica(t.botao("Command16"));
        QCOMPARE(amb.ultimoTexto(), QString(" Operação realizada com  sucesso."));
        // The first window is closed and all windows are shut, so the second Tela opens a fresh
        // window that knows only what was stored.
        t.w->close();
    }
    Janelas::fechaTodas();
    Tela t;
    // The name typed in lower case, accents included, finds the stored supplier, and the box then
    // shows the name as stored.
    t.preenche("A2", QStringLiteral("d'ávila & cia"));
    QCOMPARE(t.texto("A1"), QString("000001"));
    QCOMPARE(t.texto("A2"), nome);
    QCOMPARE(t.linhaContato(0).value(0), QStringLiteral("JOÃO D'ÁVILA"));
    amb.respondeSim();
    teste::clica(t.botao("Command2"));
    // Deleting removes both the supplier row and its contact line.
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 0);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2"), 0);
}

void TstForne::escolhaNaPesquisaComNomesIguais()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "IGUAL"), {{"DO PRIMEIRO", "", ""}}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000002", "IGUAL"), {{"DO SEGUNDO", "", ""}}));
    // Only the second supplier's trading name changes, so what A3 shows tells which of the two
    // namesakes was loaded.
    QVERIFY(Banco::exec("UPDATE CLI SET a3 = 'SEGUNDO' WHERE a1 = '000002'"));
    Tela t;
    auto* abas = t.c<QTabWidget>("SSTab1");
    abas->setCurrentIndex(1);
    auto* pesquisa = t.c<QTableWidget>("Grid2");
    // The row is picked by its code, so the test does not depend on the list's row order.
    const int linha = pesquisa->item(0, 0)->text() == "000002" ? 0 : 1;
    teste::duploClique(pesquisa, linha, 0);

    // A double click on a search row goes back to the first tab, loads that supplier and puts the
    // focus in A3.
    QCOMPARE(abas->currentIndex(), 0);
    QCOMPARE(t.texto("A1"), QString("000002"));
    QCOMPARE(t.texto("A3"), QString("SEGUNDO"));
    QCOMPARE(t.linhaContato(0).value(0), QString("DO SEGUNDO"));
    QCOMPARE(t.w->focusWidget(), t.c("A3"));
    // Moving on from the name box keeps the supplier picked.
    QTest::keyClick(t.c("A3"), Qt::Key_Backtab);
    QTest::keyClick(t.c("A2"), Qt::Key_Tab);
    teste::processa();
    QCOMPARE(t.texto("A1"), QString("000002"));
}

// Without a mouse: Enter on a row of the search list picks it, Delete on a contact line removes it.
void TstForne::teclado_pesquisaEContatos()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {{"ANA", "", ""}}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000002", "BETA"), {{"BIA", "", ""}, {"CAIO", "", ""}}));
    Tela t;
    auto* abas = t.c<QTabWidget>("SSTab1");
    auto* pesquisa = t.c<QTableWidget>("Grid2");
    // Ctrl+Tab from the name box switches to the search tab.
    QTest::keyClick(t.c("A2"), Qt::Key_Tab, Qt::ControlModifier);
    teste::processa();
    QCOMPARE(abas->currentIndex(), 1);
    teste::foca(pesquisa);
    pesquisa->setCurrentCell(0, 0);
    // Down moves from row 0 to row 1, which holds 000002 in code order, and Return picks it as a
    // double click would.
    QTest::keyClick(pesquisa, Qt::Key_Down);
    QTest::keyClick(pesquisa, Qt::Key_Return);
    teste::processa();
    QCOMPARE(abas->currentIndex(), 0);
    QCOMPARE(t.texto("A1"), QString("000002"));
    QCOMPARE(t.w->focusWidget(), t.c("A3"));

    // Enter on the contact list moves on; only Delete takes a line away.
    teste::foca(t.contatos());
    t.contatos()->setCurrentCell(0, 0);
    // Return on a contact line removes nothing; the list still has both lines.
    QTest::keyClick(t.contatos(), Qt::Key_Return);
    QCOMPARE(t.contatos()->rowCount(), 2);
    teste::foca(t.contatos());
    t.contatos()->setCurrentCell(0, 0);
    // Delete removes the current line, BIA, which leaves CAIO.
    QTest::keyClick(t.contatos(), Qt::Key_Delete);
    QCOMPARE(t.contatos()->rowCount(), 1);
    QCOMPARE(t.linhaContato(0).value(0), QString("CAIO"));
    // Nothing is stored until the supplier is saved.
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2 WHERE CD = '000002'"), 2);
}

void TstForne::codigoDigitadoCarrega()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000005", "CINCO"), {{"ANA", "", ""}}));
    Tela t;
    // The code "5" is padded to six digits, 000005, and that supplier is loaded with its name and
    // contact.
    t.preenche("A1", "5");
    QCOMPARE(t.texto("A1"), QString("000005"));
    QCOMPARE(t.texto("A2"), QString("CINCO"));
    QCOMPARE(t.contatos()->rowCount(), 1);

    // A code no supplier has: the screen keeps what it shows, the code box the code typed.
    t.c<QLineEdit>("A1")->clear();
    t.preenche("A1", "ABC");
    // A code that is not all digits is left unpadded as "ABC", and the screen keeps showing CINCO.
    QCOMPARE(t.texto("A1"), QString("ABC"));
    QCOMPARE(t.texto("A2"), QString("CINCO"));
}

void TstForne::saidaSemAlterarCodigoNaoDescartaEdicao()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {}));
    Tela t;
    t.preenche("A2", "ALFA");
    t.preenche("A3", "EDITADA");
    t.contato("NOVO CONTATO", "", "");
    // Passing through the code box and the name box without changing them, then saving.
    teste::foca(t.c("A1"));
    teste::foca(t.c("A2"));
    teste::clica(t.botao("Command16"));
    // The edited trading name and the added contact are saved, so leaving those boxes unchanged
    // did not reload the supplier over the edits.
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->fantasia, QString("EDITADA"));
    QCOMPARE(CadastroFornecedores::contatos("000001").value().size(), 1);
}

void TstForne::nomeNovoMantemContatosDigitados()
{
    teste::Ambiente amb;
    Tela t;
    // The contact is added while the screen is still empty, before any name is typed.
    t.contato("ANA", "", "");
    // A name that no supplier has loads nothing, so the contact line typed before it stays.
    t.preenche("A2", "FORNECEDOR NOVO");
    QCOMPARE(t.contatos()->rowCount(), 1);
    teste::clica(t.botao("Command16"));
    // The new supplier, 000001, is stored with that contact.
    QCOMPARE(CadastroFornecedores::contatos("000001").value().size(), 1);
}

void TstForne::documento_data()
{
    // The displayed value is what the box shows after it is left. When the number is refused, that
    // value is the number the box goes back to, which is the stored one or empty.
    QTest::addColumn<QString>("guardadoAntes"); // the supplier's stored number; empty: a new supplier
    QTest::addColumn<QString>("digitado");      // "-" clears the box
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("guardado");
    const QString cpf = QStringLiteral("CPF inválido: confira os dígitos digitados.");
    const QString cnpj = QStringLiteral("CNPJ inválido: confira os dígitos digitados.");
    const QString incompleto = QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.");
    // A CPF left in the box shows as nine digits, a dash and two digits. mascaraAoCarregar shows
    // that a loaded number looks different.
    QTest::newRow("CPF certo") << ""
                               << "52998224725"
                               << "529982247-25"
                               << ""
                               << "52998224725";
    // A refused number on a new supplier leaves the box empty and stores nothing.
    QTest::newRow("CPF errado") << ""
                                << "52998224726"
                                << "" << cpf << "";
    QTest::newRow("CNPJ certo") << ""
                                << "11222333000181"
                                << "11222333/0001-81"
                                << ""
                                << "11222333000181";
    QTest::newRow("CNPJ errado") << ""
                                 << "11222333000182"
                                 << "" << cnpj << "";
    // Twelve digits are neither 11 nor 14, so the number is refused as incomplete rather than
    // checked as a CPF or a CNPJ.
    QTest::newRow("doze dígitos") << ""
                                  << "112223330001"
                                  << "" << incompleto << "";
    QTest::newRow("vazio") << ""
                           << ""
                           << ""
                           << ""
                           << "";
    // A mistyped number never wipes the one the supplier already has.
    QTest::newRow("CPF errado sobre CNPJ guardado") << "11222333000181"
                                                    << "52998224726"
                                                    << "11222333/0001-81" << cpf << "11222333000181";
    QTest::newRow("treze dígitos sobre CPF guardado") << "52998224725"
                                                      << "1122233300018"
                                                      << "529982247-25" << incompleto << "52998224725";
    QTest::newRow("CNPJ trocado") << "52998224725"
                                  << "11222333000181"
                                  << "11222333/0001-81"
                                  << ""
                                  << "11222333000181";
    // A Backspace on the focused box empties it, and the save stores an empty number.
    QTest::newRow("apagado") << "11222333000181"
                             << "-"
                             << ""
                             << ""
                             << "";
    // Entering and leaving the box without typing keeps the stored CNPJ and shows it in the layout
    // used after leaving.
    QTest::newRow("sem alterar") << "11222333000181"
                                 << ""
                                 << "11222333/0001-81"
                                 << ""
                                 << "11222333000181";
}

void TstForne::documento()
{
    QFETCH(QString, guardadoAntes);
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, aviso);
    QFETCH(QString, guardado);
    teste::Ambiente amb;
    // With nothing seeded, typing "DOC" makes a new supplier, which the save then stores as
    // 000001. So the final lookup of 000001 works for every row.
    if (!guardadoAntes.isEmpty())
        QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "DOC", guardadoAntes), {}));
    Tela t;
    t.preenche("A2", "DOC");
    auto* a8 = t.c<CampoMascara>("A8");
    teste::foca(a8);
    if (digitado == "-")
        QTest::keyClick(a8, Qt::Key_Backspace);
    else if (!digitado.isEmpty())
        teste::digita(a8, digitado);
    QTest::keyClick(a8, Qt::Key_Tab);
    teste::processa();
    // Leaving the box shows the warning for this row, or no message at all.
    QCOMPARE(amb.textos(), aviso.isEmpty() ? QStringList{} : QStringList{aviso});
    // A refused number keeps the focus in the box, so it can be typed again.
    QCOMPARE(t.w->focusWidget() == a8, !aviso.isEmpty());
    if (aviso.isEmpty())
        QCOMPARE(a8->texto().trimmed(), mostrado);
    else
        QCOMPARE(a8->digitado(), QString(mostrado).remove('/').remove('-'));
    // After a refusal the box holds the old number again, so this save goes through and stores the
    // expected value.
    teste::clica(t.botao("Command16"));
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->documento, guardado);
}

void TstForne::documentoRecusadoNaoGrava()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "DOC", "11222333000181"), {}));
    Tela t;
    t.preenche("A2", "DOC");
    t.preenche("A3", "NOVA FANTASIA");
    auto* a8 = t.c<CampoMascara>("A8");
    teste::digita(a8, "52998224726");
    // Saving from the menu with the wrong number still in the box: it is refused and nothing is saved.
    t.menu("c1");
    QCOMPARE(amb.textos(), QStringList{QStringLiteral("CPF inválido: confira os dígitos digitados.")});
    QCOMPARE(t.w->focusWidget(), a8);
    const auto f = CadastroFornecedores::porCodigo("000001");
    QCOMPARE(f->documento, QString("11222333000181"));
    QCOMPARE(f->fantasia, QString("FANTASIA DOC"));

    // Pressing the save button instead behaves the same.
    amb.limpaMensagens();
    // After the first refusal the box holds the stored CNPJ again, and three digits make the save
    // fail as incomplete.
    teste::digita(a8, "123");
    teste::clica(t.botao("Command16"));
    QCOMPARE(amb.textos(),
             QStringList{QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.")});
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->fantasia, QString("FANTASIA DOC"));

    // With the number left as it was, the save goes through.
    amb.limpaMensagens();
    // The box went back to the stored CNPJ once more, so this save stores both the trading name
    // and the old number.
    teste::clica(t.botao("Command16"));
    QCOMPARE(amb.textos(), QStringList{QStringLiteral(" Operação realizada com  sucesso.")});
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->fantasia, QString("NOVA FANTASIA"));
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->documento, QString("11222333000181"));
}

void TstForne::mascaraAoCarregar()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "PJ", "11222333000181"), {}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000002", "PF", "52998224725"), {}));
    Tela t;
    auto* a8 = t.c<CampoMascara>("A8");
    t.preenche("A2", "PJ");
    // A loaded CNPJ shows with dots, a slash and a dash, and a loaded CPF with dots and a dash.
    QCOMPARE(a8->texto(), QString("11.222.333/0001-81"));
    t.preenche("A2", "PF");
    QCOMPARE(a8->texto(), QString("529.982.247-25"));
    teste::foca(a8);
    // Focusing the box shows the bare digits for editing.
    QCOMPARE(a8->texto().trimmed(), QString("52998224725"));
    QTest::keyClick(a8, Qt::Key_Tab);
    teste::processa();
    // Leaving it shows the CPF in another layout, without the dots.
    QCOMPARE(a8->texto(), QString("529982247-25"));
}

void TstForne::telefoneEData()
{
    teste::Ambiente amb;
    Tela t;
    t.preenche("A5", "113333444");
    // A nine-digit number gets its area code in brackets and a dash before the last four digits.
    QCOMPARE(t.texto("A5"), QString("(11)333-3444"));
    t.preenche("A6", "11999998888");
    // Eleven digits in A6 stay as typed, without any formatting.
    QCOMPARE(t.texto("A6"), QString("11999998888"));
    auto* a4 = t.c<CampoMascara>("A4");
    a4->setTexto(QString());
    // 31/02/2023 is no real date, so the box goes back to the date it held before, 15/03/2024,
    // even though it was blanked with setTexto.
    t.preenche("A4", "31022023");
    QCOMPARE(a4->texto(), QString("15/03/2024"));
    // Back in the date replaced, wholly selected: the correction typed replaces it.
    QCOMPARE(QApplication::focusWidget(), a4);
    QCOMPARE(a4->selectedText(), a4->text());
    t.preenche("A4", "12052023");
    QCOMPARE(a4->texto(), QString("12/05/2023"));

    // Saving from the menu with the focus still in a field finishes that field first.
    t.preenche("A2", "FONES");
    // The fax is typed without leaving the box.
    digitaTexto(t.c("A7"), "1122223333");
    t.menu("c1");
    // The menu save formatted the fax, as leaving the box would, before storing it.
    QCOMPARE(t.texto("A7"), QString("(11)2222-3333"));
    const auto f = CadastroFornecedores::porCodigo("000001");
    QCOMPARE(f->fax, QString("(11)2222-3333"));
    QCOMPARE(f->telefone1, QString("(11)333-3444"));
    // The date typed in the second attempt is the one stored, not the default the screen shows.
    QCOMPARE(f->cadastro, QDate(2023, 5, 12));
}

void TstForne::removeContato()
{
    teste::Ambiente amb;
    Tela t;
    t.contato("ANA", "", "");
    t.contato("BIA", "", "");
    // An empty contact name adds no line.
    teste::digita(t.c("A32"), "sem@nome");
    teste::clica(t.botao("Command1"));
    QCOMPARE(t.contatos()->rowCount(), 2);
    // The e-mail stays in its box, ready for a name to be added to it.
    QCOMPARE(t.texto("A32"), QString("sem@nome"));
    teste::duploClique(t.contatos(), 1, 0);
    QCOMPARE(t.contatos()->rowCount(), 1);
    QCOMPARE(t.linhaContato(0).value(0), QString("ANA"));
    // A double click on any column of a line removes it; here the e-mail column is used.
    teste::duploClique(t.contatos(), 0, 1);
    QCOMPARE(t.contatos()->rowCount(), 0);
}

// A contact's birthday goes to the list only as a day of the year: one that does not exist, zeros or one typed
// short ("1/1") stays in the field with "Data inválida." and adds no line.
void TstForne::aniversarioDoContato_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("lista"); // the birthday on the list's line; none when refused
    // "1313" and "3102" give dates that do not exist, "0000" is all zeros, and "1 1" is too short.
    // Each one is refused.
    QTest::newRow("13th month") << "1313"
                                << "";
    QTest::newRow("31st of February") << "3102"
                                      << "";
    QTest::newRow("zeros") << "0000"
                           << "";
    QTest::newRow("typed short") << "1 1"
                                 << "";
    // Without a year, 29 February is accepted as a birthday.
    QTest::newRow("29th of February") << "2902"
                                      << "29/02";
    // "-" marks a line expected with an empty birthday, because an empty value in this column
    // means the birthday is refused.
    QTest::newRow("none") << ""
                          << "-";
}

void TstForne::aniversarioDoContato()
{
    QFETCH(QString, digitado);
    QFETCH(QString, lista);
    teste::Ambiente amb;
    Tela t;
    t.contato("ZE", "", digitado);
    if (lista.isEmpty()) {
        QCOMPARE(amb.textos(), QStringList{"Data inválida."});
        QCOMPARE(t.contatos()->rowCount(), 0);
        QCOMPARE(t.w->focusWidget(), t.c("A33"));
        // A refused birthday stays in the box. The digits held are the ones typed, with blanks
        // dropped, so "1 1" is held as "11".
        QCOMPARE(t.c<CampoMascara>("A33")->digitado(), QString(digitado).remove(QLatin1Char(' ')));
        return;
    }
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(t.contatos()->rowCount(), 1);
    // Column 2 holds the birthday; "-" means it is expected empty.
    QCOMPARE(t.linhaContato(0).value(2), lista == QLatin1String("-") ? QString() : lista);
}

void TstForne::navegacao()
{
    teste::Ambiente amb;
    Tela t;
    // An empty register: nothing to show, nothing changes.
    teste::clica(t.botao("Command9"));
    QCOMPARE(t.texto("A1"), QString());
    for (const char* c : {"000003", "000001", "000002"})
        QVERIFY(CadastroFornecedores::grava(fornecedor(c, QString("F") + c), {{QString("C") + c, "", ""}}));

    teste::clica(t.botao("Command10"));
    teste::clica(t.botao("Command11"));
    // With no code on screen, Command10 and Command11 do nothing.
    QCOMPARE(t.texto("A1"), QString()); // no supplier shown: nothing to move from

    // Command12 shows the highest code, 000003, with its contacts. At that end Command11 stays
    // put, and Command10 steps back to 000002.
    teste::clica(t.botao("Command12"));
    QCOMPARE(t.texto("A1"), QString("000003"));
    QCOMPARE(t.linhaContato(0).value(0), QString("C000003"));
    teste::clica(t.botao("Command11"));
    QCOMPARE(t.texto("A1"), QString("000003"));
    teste::clica(t.botao("Command10"));
    QCOMPARE(t.texto("A1"), QString("000002"));
    QCOMPARE(t.texto("A2"), QString("F000002"));
    // Command9 shows the lowest code, 000001. At that end Command10 stays put, and Command11 steps
    // forward to 000002.
    teste::clica(t.botao("Command9"));
    QCOMPARE(t.texto("A1"), QString("000001"));
    teste::clica(t.botao("Command10"));
    QCOMPARE(t.texto("A1"), QString("000001"));
    teste::clica(t.botao("Command11"));
    QCOMPARE(t.texto("A1"), QString("000002"));

    // Browsing from a supplier with a CNPJ to one without: the box is blank, not an empty CNPJ layout.
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "F000001", "11222333000181"), {}));
    auto* a8 = t.c<CampoMascara>("A8");
    teste::clica(t.botao("Command10"));
    QCOMPARE(a8->texto(), QString("11.222.333/0001-81"));
    teste::clica(t.botao("Command11"));
    QCOMPARE(a8->mascara(), QString("##############"));
    // A supplier without a number leaves the box blank in the mask shown here, not the CNPJ layout
    // of the supplier shown before.
    QCOMPARE(a8->texto().trimmed(), QString());

    // From a code no supplier has, "Avança" shows the first one.
    auto* a1 = t.c<QLineEdit>("A1");
    // A code that no supplier has is put in the box.
    a1->setText("999999");
    teste::clica(t.botao("Command11"));
    QCOMPARE(t.texto("A1"), QString("000001"));
    // From that code, Command11 shows the lowest code without any message. Compare the empty box
    // above, where it did nothing.
    QCOMPARE(amb.textos(), QStringList{});
}

void TstForne::transportadoras()
{
    teste::Ambiente amb;
    Tela t;
    auto* a24 = t.c<QComboBox>("A24");
    // Command8 fills the carrier list from TRAN, which is empty here.
    teste::clica(t.botao("Command8"));
    QCOMPARE(a24->count(), 0);
    QVERIFY(Banco::exec("INSERT INTO TRAN (A1, A2) VALUES ('1', 'TRANSPORTES X'), ('2', 'RODOVIA Y')"));
    teste::clica(t.botao("Command8"));
    QCOMPARE(a24->count(), 2);
    // The list is ordered by name: RODOVIA Y comes first although it was inserted second.
    QCOMPARE(a24->itemText(0), QString("RODOVIA Y"));
    // Type-ahead from the carrier list.
    teste::digita(a24, "t");
    QCOMPARE(a24->currentText(), QString("TRANSPORTES X"));

    // Filling the list over a supplier's stored carrier keeps it: only picking another one changes it.
    Fornecedor f = fornecedor("000001", "ALFA");
    f.transportadora = "ANTIGA TRANSPORTES";
    QVERIFY(CadastroFornecedores::grava(f, {}));
    // The code "1" is padded to 000001 and loads ALFA with a carrier that is not in TRAN.
    t.preenche("A1", "1");
    QCOMPARE(a24->currentText(), QString("ANTIGA TRANSPORTES"));
    teste::clica(t.botao("Command8"));
    QCOMPARE(a24->count(), 2);
    // Refilling the list keeps the loaded carrier as the current text, and saving stores it
    // unchanged.
    QCOMPARE(a24->currentText(), QString("ANTIGA TRANSPORTES"));
    teste::clica(t.botao("Command16"));
    QCOMPARE(Banco::valor("SELECT a24 FROM CLI WHERE a1 = '000001'").toString(), QString("ANTIGA TRANSPORTES"));
}

void TstForne::alteradoEmOutraTela_data()
{
    QTest::addColumn<QString>("outraTela");
    QTest::addColumn<QString>("botao"); // Command16 saves, Command2 deletes
    QTest::addColumn<QString>("recusa");
    // The three outside changes are the trading name, which A3 shows, an added contact line, and
    // the deletion of the supplier row alone.
    const QString nome = QStringLiteral("UPDATE CLI SET a3 = 'DA OUTRA TELA' WHERE a1 = '000001'");
    const QString contato = QStringLiteral("INSERT INTO FORNE2 (CD, A1) VALUES ('000001', 'DA OUTRA TELA')");
    const QString excluido = QStringLiteral("DELETE FROM CLI WHERE a1 = '000001'");
    QTest::newRow("nome mudado, grava") << nome << "Command16" << Textos::AlteradoEmOutraTela;
    QTest::newRow("contato acrescentado, grava") << contato << "Command16" << Textos::AlteradoEmOutraTela;
    QTest::newRow("excluido, grava") << excluido << "Command16" << Textos::ExcluidoEmOutraTela;
    QTest::newRow("nome mudado, exclui") << nome << "Command2" << Textos::AlteradoAntesDeExcluir;
    QTest::newRow("contato acrescentado, exclui") << contato << "Command2" << Textos::AlteradoAntesDeExcluir;
    QTest::newRow("excluido, exclui") << excluido << "Command2" << Textos::ExcluidoEmOutraTela;
}

void TstForne::alteradoEmOutraTela()
{
    QFETCH(QString, outraTela);
    QFETCH(QString, botao);
    QFETCH(QString, recusa);
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), {{"ANA", "", ""}}));
    Tela t;
    t.preenche("A2", "ALFA");
    QCOMPARE(t.texto("A1"), QString("000001"));
    // Another screen or terminal changes the supplier while this one shows it.
    QVERIFY(Banco::exec(outraTela));
    // The signature is taken after the outside change, so the check below shows that the refused
    // action writes nothing at all.
    const auto antes = CadastroFornecedores::assinatura("000001");
    t.preenche("A3", "DESTA TELA");
    const bool exclui = botao == QLatin1String("Command2");
    if (exclui)
        amb.respondeSim();
    teste::clica(t.botao(botao));
    // A delete asks for confirmation first and then refuses; a save refuses at once. The refusal
    // message depends on the kind of outside change.
    QCOMPARE(amb.textos(), exclui ? QStringList({Textos::ConfirmaExclusao, recusa}) : QStringList{recusa});
    QCOMPARE(CadastroFornecedores::assinatura("000001"), antes);
    // The contacts go only with a delete of what was loaded.
    QVERIFY(teste::numero("SELECT COUNT(*) FROM FORNE2") >= 1);
    if (exclui)
        return;

    // Loaded again, it saves.
    amb.limpaMensagens();
    t.menu("c2");
    t.preenche("A1", "1");
    // A supplier deleted elsewhere cannot be loaded again, so there is nothing left to save.
    if (teste::numero("SELECT COUNT(*) FROM CLI") == 0)
        return;
    t.c<QLineEdit>("A3")->clear();
    // A3 is cleared first, so the box holds only the new text and not the reloaded name.
    t.preenche("A3", "DESTA TELA");
    teste::clica(t.botao("Command16"));
    QCOMPARE(amb.textos(), QStringList{" Operação realizada com  sucesso."});
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->fantasia, QString("DESTA TELA"));
    // And saving again from the same screen is no conflict with itself.
    amb.limpaMensagens();
    // A second save right after is not taken as a change made by another screen.
    teste::clica(t.botao("Command16"));
    QCOMPARE(amb.textos(), QStringList{" Operação realizada com  sucesso."});
}

void TstForne::codigoNovoTomadoEmOutraTela()
{
    teste::Ambiente amb;
    Tela t;
    t.preenche("A2", "NOVO");
    // A new supplier with a code typed by hand; "77" is padded to 000077.
    t.preenche("A1", "77");
    QCOMPARE(t.texto("A1"), QString("000077"));
    // Meanwhile another terminal stores its own supplier under that code.
    QVERIFY(CadastroFornecedores::grava(fornecedor("000077", "DA OUTRA"), {}));
    teste::clica(t.botao("Command16"));
    // The save is refused, and the row stored under that code elsewhere is kept as it was, with no
    // second row added.
    QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
    QCOMPARE(CadastroFornecedores::porCodigo("000077")->nome, QString("DA OUTRA"));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 1);
}

void TstForne::brancosNasPontas()
{
    teste::Ambiente amb;
    QVERIFY(CadastroFornecedores::grava(fornecedor("000003", "ZECA ÇÃO"), {}));
    Tela t;
    // A name typed with a blank after it finds the stored supplier.
    t.preenche("A2", "zeca ção ");
    QCOMPARE(t.texto("A1"), QString("000003"));
    QCOMPARE(t.texto("A3"), QString("FANTASIA ZECA ÇÃO"));

    // A new supplier typed with blanks around its name is stored without them.
    t.menu("c2");
    t.preenche("A2", "  ACME  ");
    teste::clica(t.botao("Command16"));
    // The blanks around the typed name are dropped before storing.
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI WHERE a2 = 'ACME'"), 1);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 2);
    // And a code typed with blanks loads the supplier of that code.
    t.menu("c2");
    // Blanks around a typed code are ignored, and the code is padded and loaded.
    t.preenche("A1", " 3 ");
    QCOMPARE(t.texto("A1"), QString("000003"));
    QCOMPARE(t.texto("A2"), QString("ZECA ÇÃO"));
}

// Creates the application object the widgets need and runs every private slot in the order
// declared. The moc include is needed because TstForne's Q_OBJECT class is declared in this file.
QTEST_MAIN(TstForne)
#include "tst_forne.moc"
