/*
 * Checks the password guard in front of protected screens and the password editor CADSENHA. Each
 * test starts from a fresh store made by `teste::Ambiente` and writes hashes with `Senhas::cifra`
 * into the CDSEN row whose CODIGO is '1'. It drives the windows through `Janelas` and the `teste`
 * helpers, then reads back what was stored and what messages were recorded in `amb`. `init`
 * registers the shell and every module screen before each test, and `cleanup` empties the
 * registry, so every test opens its windows afresh. The tests show the rules: module passwords are
 * checked without regard to case, while the main password must match exactly.
 */
#include "app/abretelaprotegida.h"
#include "app/cadsenha.h"
#include "app/registro.h"
#include "app/senhas.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "telas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tavra;
using namespace tavra::shell;
using teste::aberta;
using teste::registraTela;

namespace {

// Returns a `QVariant` so a NULL column can be told from an empty one. The column name is put
// between double quotes by `arg`, and it is only ever given fixed column names.
QVariant guardada(const QString& coluna)
{
    return Banco::valor(QStringLiteral("SELECT \"%1\" FROM CDSEN WHERE CODIGO = '1'").arg(coluna));
}

// Stores the hash of `senha`, never the text itself, as the guard and the editor expect to find
// it.
void defineSenha(const QString& coluna, const QString& senha)
{
    QVERIFY(Banco::exec(QStringLiteral("UPDATE CDSEN SET \"%1\" = ? WHERE CODIGO = '1'").arg(coluna),
                        {Senhas::cifra(senha)}));
}

// Types into the password window and presses Enter twice: to the OK button, then OK.
void respondeSenha(const QString& texto)
{
    // The guard must already have opened SENHA2.
    QWidget* senha = Janelas::existente(QStringLiteral("SENHA2"));
    QVERIFY(senha && senha->isVisible());
    auto* campo = teste::acha(senha, QStringLiteral("Text1"));
    teste::digita(campo, texto);
    // The first Enter moves the focus from the field to OK; the second goes to whatever then has
    // the focus, which presses OK.
    teste::enter(campo);
    teste::enter(QApplication::focusWidget());
}

} // namespace

class TesteSenhas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        teste::registroDoShell();
        // Every module's screen must be registered, or the guard would have nothing to open once
        // the password is accepted.
        for (const Senhas::Modulo& m : Senhas::modulos())
            registraTela(m.tela);
    }
    void cleanup() { Janelas::limpaRegistro(); }

    void cifra()
    {
        // `Senhas::cifra` hides the text and carries a '$'. Two hashes of one text differ, yet
        // both check. `confere` itself is case-sensitive. An empty stored value matches only an
        // empty typed one, and a plain text stored is not taken as a hash.
        const QString h = Senhas::cifra(QStringLiteral("LOJA"));
        QVERIFY(!h.contains(QStringLiteral("LOJA")));
        QVERIFY(h.contains(QLatin1Char('$')));
        QVERIFY(h != Senhas::cifra(QStringLiteral("LOJA")));
        QVERIFY(Senhas::confere(h, QStringLiteral("LOJA")));
        QVERIFY(!Senhas::confere(h, QStringLiteral("loja")));
        QVERIFY(!Senhas::confere(h, QString()));
        QVERIFY(Senhas::confere(QString(), QString()));
        QVERIFY(!Senhas::confere(QString(), QStringLiteral("X")));
        QVERIFY(!Senhas::confere(QStringLiteral("LOJA"), QStringLiteral("LOJA")));
    }

    void guarda_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("pede");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("mensagem");
        // An empty string and an invalid `QVariant` give two different rows: '' means no password
        // and opens at once, while NULL opens nothing and asks nothing.
        const QVariant semSenha = QStringLiteral("");
        const QVariant secreta = QStringLiteral("SECRETA");
        QTest::newRow("empty: opens at once") << "A3"
                                              << "VENDA" << semSenha << QString() << false << true << QString();
        // A NULL column opens no window and records no message.
        QTest::newRow("Null: nothing") << "A3"
                                       << "VENDA" << QVariant() << QString() << false << false << QString();
        // Stored as the hash of "SECRETA" and typed as "secreta", it still opens: the guard does
        // not compare the case of module passwords.
        QTest::newRow("set, right in small letters") << "A4"
                                                     << "GRADE" << secreta << "secreta" << true << true << QString();
        QTest::newRow("set, right") << "A6"
                                    << "ENTRADA" << secreta << "SECRETA" << true << true << QString();
        QTest::newRow("set, wrong") << "A7"
                                    << "Contas" << secreta << "outra" << true << false
                                    << QStringLiteral("Acesso não autorizado.");
        QTest::newRow("set, typed nothing")
            << "A19"
            << "PRODUTO" << secreta << QString() << true << false << QStringLiteral("Acesso não autorizado.");
    }
    void guarda()
    {
        QFETCH(QString, coluna);
        QFETCH(QString, tela);
        QFETCH(QVariant, guardado);
        QFETCH(QString, digitado);
        QFETCH(bool, pede);
        QFETCH(bool, abre);
        QFETCH(QString, mensagem);
        teste::Ambiente amb;
        // A real password is hashed into row '1'. An empty or NULL value is written as it stands,
        // to every CDSEN row.
        if (guardado.isValid() && !guardado.toString().isEmpty())
            defineSenha(coluna, guardado.toString());
        else
            QVERIFY(Banco::exec(QStringLiteral("UPDATE CDSEN SET \"%1\" = ?").arg(coluna), {guardado}));

        // The guard is given the column that holds the screen's password and the screen to open.
        AbreTelaProtegida(coluna, tela);
        teste::processa();
        QCOMPARE(aberta(QStringLiteral("SENHA2")), pede);
        if (pede) {
            QVERIFY(!aberta(tela));
            // The password window shows, in NN, the column it is asking for.
            QCOMPARE(textoDe(teste::acha(Janelas::existente(QStringLiteral("SENHA2")), QStringLiteral("NN"))), coluna);
            respondeSenha(digitado);
        }
        QCOMPARE(aberta(tela), abre);
        // Only a wrong or empty password records a message, and exactly one.
        QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (pede && !abre) {
            // Refused: the window stays for another try, its field emptied.
            QWidget* senha = Janelas::existente(QStringLiteral("SENHA2"));
            QVERIFY(senha && senha->isVisible());
            QCOMPARE(textoDe(teste::acha(senha, QStringLiteral("Text1"))), QString());
        }
        if (abre)
            QVERIFY(!aberta(QStringLiteral("SENHA2")));
        // Whatever the outcome, `Ampulheta::ligada()` is false at the end.
        QVERIFY(!Ampulheta::ligada());
    }

    void semLinhaDeSenhasNadaAbre()
    {
        teste::Ambiente amb;
        // Without the row of passwords nothing opens and nothing is asked, not even a box.
        QVERIFY(Banco::exec(QStringLiteral("DELETE FROM CDSEN")));
        AbreTelaProtegida(QStringLiteral("A3"), QStringLiteral("VENDA"));
        teste::processa();
        QVERIFY(!aberta(QStringLiteral("VENDA")));
        QVERIFY(!aberta(QStringLiteral("SENHA2")));
        QVERIFY(amb.pedidos().isEmpty());
    }

    // A second protected entry chosen while the password window waits takes it over.
    void segundoPedidoServeOUltimo()
    {
        teste::Ambiente amb;
        // Two columns, two different passwords, so the test can tell which request the window
        // serves.
        defineSenha(QStringLiteral("A7"), QStringLiteral("CAIXA"));
        defineSenha(QStringLiteral("A6"), QStringLiteral("ESTOQUE"));
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA2"));
        teste::acha<QRadioButton>(menu, QStringLiteral("Option1"))->setChecked(true);
        // The first choice asks for A7, and its password window is left waiting.
        teste::clica(teste::acha<QPushButton>(menu, QStringLiteral("Command1")));
        QWidget* operacional = Janelas::abre(QStringLiteral("OPERA"));
        teste::acha<QRadioButton>(operacional, QStringLiteral("Option4"))->setChecked(true);
        teste::clica(teste::acha<QPushButton>(operacional, QStringLiteral("Command7")));
        // The window now asks for A6. Answering it opens ENTRADA, and the earlier request for
        // Contas is dropped.
        QCOMPARE(textoDe(teste::acha(Janelas::existente(QStringLiteral("SENHA2")), QStringLiteral("NN"))),
                 QStringLiteral("A6"));
        respondeSenha(QStringLiteral("estoque"));
        QVERIFY(aberta(QStringLiteral("ENTRADA")));
        QVERIFY(!aberta(QStringLiteral("Contas")));
    }

    // From the keyboard alone, as a clerk opens the stock movement every time: Enter on the entry, Enter on
    // the advance button, the password, Enter to OK, Enter. The second time goes as the first.
    void senhaPeloTecladoDuasVezes()
    {
        teste::Ambiente amb;
        defineSenha(QStringLiteral("A6"), QStringLiteral("ESTOQUE"));
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA"));
        teste::acha<QRadioButton>(menu, QStringLiteral("Option4"))->setChecked(true);
        teste::foca(teste::acha(menu, QStringLiteral("Option4")));
        for (int vez = 1; vez <= 2; ++vez) {
            // Enter on the chosen option, then Enter on the advance button that asks for the
            // password.
            teste::tecla(Qt::Key_Return);
            teste::tecla(Qt::Key_Return);
            QWidget* senha = Janelas::existente(QStringLiteral("SENHA2"));
            QVERIFY(senha && senha->isVisible());
            // The focus lands in the password field, so the clerk types without a click.
            QCOMPARE(QApplication::focusWidget(), teste::acha(senha, QStringLiteral("Text1")));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("estoque"));
            teste::tecla(Qt::Key_Return);
            teste::tecla(Qt::Key_Return);
            // No box at all. On failure the recorded texts are printed.
            QVERIFY2(amb.pedidos().isEmpty(), qPrintable(amb.textos().join(QLatin1Char('|'))));
            QVERIFY(aberta(QStringLiteral("ENTRADA")));
            Janelas::existente(QStringLiteral("ENTRADA"))->close();
            teste::processa();
            // Deletions left for later are carried out now, so the closed ENTRADA is gone before
            // the second round looks for it.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The menu becomes the active window again, as it would be after ENTRADA closes, so
            // the second round's Enter reaches its option.
            QApplication::setActiveWindow(menu);
            teste::processa();
        }
    }

    // A new store has no main password: the editor opens unlocked so it can set its passwords; what is
    // set is kept as a hash and asked for from then on.
    void editorDeLojaNova()
    {
        teste::Ambiente amb;
        // Columns never filled, as an old store may have them.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE CDSEN SET A4 = NULL, A20 = NULL")));
        auto* editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        // With no main password the editor opens unlocked and marks A3 as "sem senha".
        QVERIFY(editor->desbloqueado());
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("Situacao_A3"))), QStringLiteral("sem senha"));
        // The main password can be changed, never emptied.
        QVERIFY(!controle(editor, QStringLiteral("Apaga_A1")));
        QVERIFY(controle(editor, QStringLiteral("Apaga_A3")));

        // Module passwords without a main password would protect nothing: the main one comes first.
        teste::digita(teste::acha(editor, QStringLiteral("A3")), QStringLiteral("venda1"));
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        // A module password typed before any main password is refused with a message, and A3 stays
        // empty in the store.
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Digite a senha principal.")});
        QCOMPARE(guardada(QStringLiteral("A3")).toString(), QString());
        amb.limpaMensagens();
        // The refused text is cleared from the field before the main password is typed.
        defineTexto(teste::acha(editor, QStringLiteral("A3")), QString());

        teste::digita(teste::acha(editor, QStringLiteral("A1")), QStringLiteral("Dona Ana"));
        // Enter on the main password unlocks without a box, then the save goes through.
        teste::enter(teste::acha(editor, QStringLiteral("A1")));
        QVERIFY(amb.pedidos().isEmpty());
        teste::digita(teste::acha(editor, QStringLiteral("A3")), QStringLiteral("venda1"));
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});

        const QString principal = guardada(QStringLiteral("A1")).toString();
        const QString vendas = guardada(QStringLiteral("A3")).toString();
        // Neither hash carries the text typed, in either case.
        QVERIFY(!principal.contains(QStringLiteral("Dona")) && !principal.contains(QStringLiteral("DONA")));
        QVERIFY(!vendas.contains(QStringLiteral("VENDA1")) && !vendas.contains(QStringLiteral("venda1")));
        // The main password checks exactly as typed; the module one checks in capitals, since
        // "venda1" was typed but "VENDA1" is confirmed.
        QVERIFY(Senhas::confere(principal, QStringLiteral("Dona Ana")));
        QVERIFY(Senhas::confere(vendas, QStringLiteral("VENDA1")));
        // Columns that were never filled are saved as "no password".
        QVERIFY(!guardada(QStringLiteral("A4")).isNull());
        QCOMPARE(guardada(QStringLiteral("A4")).toString(), QString());
        QVERIFY(!guardada(QStringLiteral("A20")).isNull());
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("Situacao_A3"))), QStringLiteral("cadastrada"));

        editor->close();
        teste::processa();
        AbreTelaProtegida(QStringLiteral("A3"), QStringLiteral("VENDA"));
        // The guard opens VENDA with "Venda1", another case than the one typed in the editor.
        respondeSenha(QStringLiteral("Venda1"));
        QVERIFY(aberta(QStringLiteral("VENDA")));
    }

    void editorTrancado_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("abre");
        QTest::newRow("right") << QStringLiteral("Chave9") << true;
        // The main password must match its case exactly, unlike the module passwords.
        QTest::newRow("other case") << QStringLiteral("CHAVE9") << false;
        QTest::newRow("wrong") << QStringLiteral("nada") << false;
    }
    void editorTrancado()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, abre);
        teste::Ambiente amb;
        defineSenha(QStringLiteral("A1"), QStringLiteral("Chave9"));
        defineSenha(QStringLiteral("A2"), QStringLiteral("CLIENTES"));
        defineSenha(QStringLiteral("A6"), QStringLiteral("ESTOQUE"));
        const QString clientes = guardada(QStringLiteral("A2")).toString();
        const QString estoque = guardada(QStringLiteral("A6")).toString();
        auto* editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        // A main password is set, so the editor opens locked and shows no status for A2.
        QVERIFY(!editor->desbloqueado());
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("Situacao_A2"))), QString());

        // Locked: a save is refused and stores nothing.
        teste::digita(teste::acha(editor, QStringLiteral("A1")), QStringLiteral("qualquer"));
        teste::digita(teste::acha(editor, QStringLiteral("A2")), QStringLiteral("nova"));
        // The save is started through the action named sdfds.
        editor->findChild<QAction*>(QStringLiteral("sdfds"))->trigger();
        // The text is compared as it is, leading space included.
        QCOMPARE(amb.ultimoTexto(), QStringLiteral(" Acesso não autorizado."));
        QCOMPARE(guardada(QStringLiteral("A2")).toString(), clientes);
        amb.limpaMensagens();

        // The clerk clicks back into the main password, which empties it for the password typed afresh.
        QTest::mouseClick(teste::acha(editor, QStringLiteral("A1")), Qt::LeftButton);
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("A1"))), QString());
        teste::digita(teste::acha(editor, QStringLiteral("A1")), digitada);
        teste::enter(teste::acha(editor, QStringLiteral("A1")));
        QCOMPARE(editor->desbloqueado(), abre);
        if (!abre) {
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("Senha não cadastrada.")});
            // A wrong password empties the field and records "Senha não cadastrada.".
            QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("A1"))), QString());
            // The focus stays in the main password, ready for another try.
            QCOMPARE(QApplication::focusWidget(), teste::acha(editor, QStringLiteral("A1")));
            return;
        }
        QVERIFY(amb.pedidos().isEmpty());
        // What was typed while locked is gone: a save now would not store it unseen.
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("A2"))), QString());
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("Situacao_A2"))), QStringLiteral("cadastrada"));
        QCOMPARE(textoDe(teste::acha(editor, QStringLiteral("Situacao_A4"))), QStringLiteral("sem senha"));

        // Unlocked: a password left blank is kept, a typed one replaced, a ticked one cleared.
        teste::digita(teste::acha(editor, QStringLiteral("A4")), QStringLiteral("grade"));
        // A4 typed, A2 ticked for clearing and A6 left blank. After the save A2 is empty, A4 holds
        // the hash of GRADE, A6 keeps its old hash and the main password is unchanged.
        teste::acha<QCheckBox>(editor, QStringLiteral("Apaga_A2"))->setChecked(true);
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação confirmada com sucesso."));
        QCOMPARE(guardada(QStringLiteral("A2")).toString(), QString());
        QVERIFY(Senhas::confere(guardada(QStringLiteral("A4")).toString(), QStringLiteral("GRADE")));
        QCOMPARE(guardada(QStringLiteral("A6")).toString(), estoque);
        QVERIFY(Senhas::confere(guardada(QStringLiteral("A1")).toString(), QStringLiteral("Chave9")));

        // A later wrong main password does not lock the editor again.
        teste::digita(teste::acha(editor, QStringLiteral("A1")), QStringLiteral("errada"));
        // Once unlocked the editor stays unlocked: a wrong main password only records its message.
        teste::enter(teste::acha(editor, QStringLiteral("A1")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Senha não cadastrada."));
        QVERIFY(editor->desbloqueado());
    }

    // With Enter alone the user goes through the passwords and reaches the save button; no Enter on the
    // way ticks a password for clearing.
    void editorSoComEnter()
    {
        teste::Ambiente amb;
        auto* editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        editor->activateWindow();
        teste::foca(teste::acha(editor, QStringLiteral("A1")));
        // The order Enter walks through: the main password, the module ones and then the save
        // button. A19 comes before A7.
        const QStringList ordem{QStringLiteral("A1"), QStringLiteral("A2"),       QStringLiteral("A3"),
                                QStringLiteral("A4"), QStringLiteral("A6"),       QStringLiteral("A19"),
                                QStringLiteral("A7"), QStringLiteral("Command16")};
        for (const QString& nome : ordem) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            QCOMPARE(f->objectName(), nome);
            if (nome == QLatin1String("A1"))
                teste::digita(f, QStringLiteral("Dona Ana"));
            if (nome == QLatin1String("A4"))
                teste::digita(f, QStringLiteral("grade"));
            teste::enter(f);
        }
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});
        QVERIFY(Senhas::confere(guardada(QStringLiteral("A4")).toString(), QStringLiteral("GRADE")));
        // Enter never ticks a clear box on the way.
        for (const QCheckBox* apaga : editor->findChildren<QCheckBox*>())
            QVERIFY(!apaga->isChecked());
    }

    // Nobody looking over the clerk's shoulder reads a password: every password field hides what is typed.
    void senhasNaoAparecem()
    {
        teste::Ambiente amb;
        defineSenha(QStringLiteral("A4"), QStringLiteral("X"));
        auto* editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        // The guard's SENHA2 and the editor's fields are all checked: Text1 and each column from
        // `Senhas::colunas()`.
        AbreTelaProtegida(QStringLiteral("A4"), QStringLiteral("GRADE"));
        QWidget* senha = Janelas::existente(QStringLiteral("SENHA2"));
        QVERIFY(senha);
        QList<QLineEdit*> campos{teste::acha<QLineEdit>(senha, QStringLiteral("Text1"))};
        for (const QString& c : Senhas::colunas())
            campos << teste::acha<QLineEdit>(editor, c);
        for (QLineEdit* campo : campos) {
            QTest::keyClicks(campo, QStringLiteral("Segredo1"));
            // Each field must be in `Password` echo mode, and its shown text must not contain what
            // was typed, in any case.
            QVERIFY2(campo->echoMode() == QLineEdit::Password, qPrintable(campo->objectName()));
            QVERIFY2(!campo->displayText().contains(QStringLiteral("Segredo1"), Qt::CaseInsensitive),
                     qPrintable(campo->objectName()));
        }
    }

    // Two editors open on one store (two windows, or two terminals): the one that saves last was looking
    // at passwords that are no longer there, and saves nothing.
    void editorNaoSobrescreveOutro()
    {
        teste::Ambiente amb;
        defineSenha(QStringLiteral("A1"), QStringLiteral("Chave9"));
        auto* editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        teste::digita(teste::acha(editor, QStringLiteral("A1")), QStringLiteral("Chave9"));
        teste::enter(teste::acha(editor, QStringLiteral("A1")));
        // The editor is unlocked, and it holds the state of the row it read when it opened.
        QVERIFY(editor->desbloqueado());

        // The other editor sets the sales password meanwhile.
        defineSenha(QStringLiteral("A3"), QStringLiteral("OUTRA"));
        const QString outra = guardada(QStringLiteral("A3")).toString();
        teste::digita(teste::acha(editor, QStringLiteral("A3")), QStringLiteral("minha"));
        teste::digita(teste::acha(editor, QStringLiteral("A4")), QStringLiteral("grade"));
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        // The save is refused whole with `Textos::AlteradoEmOutraTela`: neither A3 nor the A4
        // typed with it is stored.
        QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
        QCOMPARE(guardada(QStringLiteral("A3")).toString(), outra);
        QCOMPARE(guardada(QStringLiteral("A4")).toString(), QString());

        // Opened again, it shows what is stored and saves.
        editor->close();
        teste::processa();
        amb.limpaMensagens();
        // `Janelas::instancia` is called again after the close, so `editor` points at the window
        // that is then opened.
        editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        teste::digita(teste::acha(editor, QStringLiteral("A1")), QStringLiteral("Chave9"));
        teste::enter(teste::acha(editor, QStringLiteral("A1")));
        teste::digita(teste::acha(editor, QStringLiteral("A4")), QStringLiteral("grade"));
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação confirmada com sucesso.")});
        QVERIFY(Senhas::confere(guardada(QStringLiteral("A4")).toString(), QStringLiteral("GRADE")));
        QCOMPARE(guardada(QStringLiteral("A3")).toString(), outra);
        // Its own save is not "another screen": a second save goes through.
        teste::digita(teste::acha(editor, QStringLiteral("A6")), QStringLiteral("estoque"));
        // After its own save the editor takes on the row it wrote, so a second save is not refused
        // as a change made elsewhere.
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação confirmada com sucesso."));
    }

    // A passwords row that cannot be read is never taken for a missing one, nor written over blindly.
    void linhaIlegivelNaoGrava()
    {
        teste::Ambiente amb;
        // The row's signature is read while the table exists. `Senhas::grava` is passed the
        // signature the caller read.
        const std::optional<QByteArray> lida = Senhas::assinatura();
        QVERIFY(lida);
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CDSEN RENAME TO CDSEN_velha")));
        // With the table renamed, the row cannot be read, and even an empty change fails instead
        // of creating a row.
        QCOMPARE(Senhas::grava({}, lida), Resultado::Falhou);
        QCOMPARE(Senhas::grava({{QStringLiteral("A3"), QString()}}, lida), Resultado::Falhou);
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CDSEN_velha RENAME TO CDSEN")));
        // Once the table is back, an empty change with the same signature succeeds.
        QCOMPARE(Senhas::grava({}, lida), Resultado::Feito);
        // Without a signature, the save fails.
        QCOMPARE(Senhas::grava({}, std::nullopt), Resultado::Falhou);
    }

    void editorGravacaoQueFalha()
    {
        teste::Ambiente amb;
        auto* editor = Janelas::instancia<CADSENHA>(QStringLiteral("CADSENHA"));
        Janelas::abre(QStringLiteral("CADSENHA"));
        // The trigger aborts every UPDATE on CDSEN, so the editor's write fails in the database.
        QVERIFY(Banco::exec(
            QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE ON CDSEN BEGIN SELECT RAISE(ABORT, 'disco'); END")));
        teste::digita(teste::acha(editor, QStringLiteral("A1")), QStringLiteral("principal"));
        teste::digita(teste::acha(editor, QStringLiteral("A3")), QStringLiteral("vendas"));
        teste::clica(teste::acha<QPushButton>(editor, QStringLiteral("Command16")));
        // The failure records only "Operação não realizada.", and neither A1 nor A3 comes to hold
        // a hash.
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação não realizada.")});
        QCOMPARE(guardada(QStringLiteral("A3")).toString(), QString());
        QCOMPARE(guardada(QStringLiteral("A1")).toString(), QString());
    }
};

QTEST_MAIN(TesteSenhas)
#include "tst_senhas.moc"
