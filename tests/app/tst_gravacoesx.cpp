// The windows that keep a record, a document or a setting of their own, saved while another terminal holds the
// store, with the keys typed during the wait going through the X window system's own delivery and real boxes.
// Each window is filled, the clerk is in one of its fields, and saves from its menu; during the wait the clerk
// types on: a blank, a letter taken back with BackSpace, another, Tab and a letter in the next field.
// - refused past the wait: the screen keeps what the refused save held, the typing is joined into nothing and is
//   named as not used, and the store is as it was;
// - saved after a short wait: the store holds what the screen held at the save, the typing acts on nothing
//   either and is named as not used in the word of the save (on the window, for a window that says none).

#include "accounts/registro.h"
#include "app/registro.h"
#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "documents/registro.h"
#include "labels/registro.h"
#include "people/registro.h"
#include "products/registro.h"
#include "sales/registro.h"
#include "stock/registro.h"
#include "suppliers/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"
#include "testkit/tela.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Typed during the wait, 60 ms apart: in the field, then Tab to the next one.
const QStringList Digitado = {"space", "X", "BackSpace", "B", "Tab", "Y"};
const QString NaoUsado = QStringLiteral("não foi usado: \" B\", \"Y\".");

// One window that saves: how it is filled and saved, and what it stores.
struct Janela
{
    QString acao;    // the menu entry that saves
    QString campo;   // the field the clerk is in at the save, holding `valor`
    QString valor;   // typed there before the save
    QString proximo; // the field Tab goes to from there, empty before the save
    QString consulta;
    QStringList depois;                    // what `consulta` returns after the save
    QString caixa;                         // the word of the save
    QString campoDepois;                   // what `campo` holds after the save
    std::function<void(QWidget*)> prepara; // the rest of the screen, before the clerk types in `campo`
    // Typed during the wait, and how the refusal names them: by default a blank, a letter taken back, another, Tab
    // and a letter in the next field.
    QStringList teclas = Digitado;
    QString naoUsado = NaoUsado;
};

QStringList linhas(const QString& sql)
{
    QStringList r;
    QSqlQuery q(Banco::db());
    if (!q.exec(sql))
        return {QStringLiteral("erro: ") + sql};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// What was typed and not used, named on the window (a save that says no word of its own).
void confereNaJanela(const QWidget* w, const QString& naoUsado)
{
    QLabel* rotulo = nullptr;
    for (QLabel* l : w->window()->findChildren<QLabel*>(QStringLiteral("naoUsado")))
        if (l->isVisible())
            rotulo = l;
    QVERIFY2(rotulo, "no word on the window");
    QVERIFY2(rotulo->text().contains(naoUsado), qPrintable(rotulo->text()));
}

Janela janela(const QString& nome)
{
    if (nome == QLatin1String("GRADE"))
        return {"sdfsd",
                "A5",
                "GG",
                "A6",
                "SELECT COALESCE(A5, '') || '|' || COALESCE(A6, '') FROM GRADE",
                {"GG|"},
                QStringLiteral("Grade gravada com sucesso."),
                "GG",
                [](QWidget* w) {
                    defineTexto(acha(w, QStringLiteral("A5")), QString());
                    defineTexto(acha(w, QStringLiteral("A6")), QString());
                }};
    if (nome == QLatin1String("SALACAD"))
        return {"sdf",
                "X3",
                "CAIXA",
                "X7",
                "SELECT X1 || '|' || X2 || '|' || COALESCE(X3, '') || '|' || COALESCE(X7, '') FROM SALA",
                {"0001|ANA|CAIXA|"},
                Textos::OperacaoRealizada,
                "CAIXA",
                [](QWidget* w) { editavel(w, QStringLiteral("X2"), QStringLiteral("ANA")); }};
    if (nome == QLatin1String("TELEFONE"))
        return {"sdf",
                "A12",
                "RUA A",
                "A13",
                "SELECT A1 || '|' || COALESCE(A12, '') || '|' || COALESCE(A13, '') FROM TELEFONE",
                {"JOAO|RUA A|"},
                Textos::OperacaoRealizada,
                "RUA A",
                [](QWidget* w) {
                    acha<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
                    defineTexto(acha(w, QStringLiteral("A1")), QStringLiteral("JOAO"));
                }};
    if (nome == QLatin1String("FORNE"))
        return {"c1",
                "A10",
                "RUA A",
                "A11",
                "SELECT a2 || '|' || COALESCE(a10, '') || '|' || COALESCE(a11, '') FROM CLI",
                {"TECIDOS SA|RUA A|"},
                QStringLiteral(" Operação realizada com  sucesso."),
                "RUA A",
                [](QWidget* w) { editavel(w, QStringLiteral("A2"), QStringLiteral("TECIDOS SA")); }};
    if (nome == QLatin1String("RECIBO"))
        return {"fg",
                "R5",
                "RUA A",
                "R6",
                "SELECT CODIGO || '|' || R2 || '|' || COALESCE(R5, '') || '|' || COALESCE(R6, '') FROM RECI",
                {"00001|MARIA|RUA A|"},
                QStringLiteral("Inclusão realizada com sucesso."),
                "RUA A",
                [](QWidget* w) {
                    editavel(w, QStringLiteral("R2"), QStringLiteral("MARIA"));
                    defineTexto(acha(w, QStringLiteral("R9")), QStringLiteral("100,00"));
                    acha<QPlainTextEdit>(w, QStringLiteral("R11"))->setPlainText(QStringLiteral("ALUGUEL"));
                    editavel(w, QStringLiteral("R13"), QStringLiteral("ANA"));
                }};
    if (nome == QLatin1String("EMPRE"))
        return {"sdfsd",
                "A5",
                "OBRIGADO",
                "A6",
                "SELECT COALESCE(A5, '') || '|' || COALESCE(A6, '') FROM EMPE",
                {"OBRIGADO|"},
                QStringLiteral("Operação realizada."),
                "OBRIGADO",
                [](QWidget* w) {
                    defineTexto(acha(w, QStringLiteral("A5")), QString());
                    defineTexto(acha(w, QStringLiteral("A6")), QString());
                }};
    if (nome == QLatin1String("CADSENHA")) {
        // A store with no main password yet sets it with the first save; the save empties every field. What is
        // typed in a password field is named by its count of keys, never by its text.
        Janela j{"sdfds",
                 "A2",
                 "CLI",
                 "A3",
                 "SELECT CASE WHEN COALESCE(A2, '') = '' THEN 'sem' ELSE 'com' END FROM CDSEN",
                 {"com"},
                 QStringLiteral("Operação confirmada com sucesso."),
                 QString(),
                 [](QWidget* w) {
                     auto* a1 = acha<QLineEdit>(w, QStringLiteral("A1"));
                     foca(a1);
                     QTest::keyClicks(a1, QStringLiteral("ABC"));
                 }};
        j.naoUsado = QStringLiteral("não foi usado: 4 teclas num campo de senha.");
        return j;
    }
    if (nome == QLatin1String("DUPLI"))
        return {"mnuGrava",
                "A10",
                "RUA A",
                "A11",
                "SELECT A9 || '|' || COALESCE(A10, '') || '|' || COALESCE(A11, '') FROM DP",
                {"MARIA|RUA A|"},
                Textos::OperacaoRealizada,
                "RUA A",
                [](QWidget* w) { editavel(w, QStringLiteral("A9"), QStringLiteral("MARIA")); }};
    if (nome == QLatin1String("c2")) {
        // The account histories' list, as the account entry opens it; the new choice is typed in its one field and
        // included by its button. The save empties the field for the next one; Tab would leave it for a button.
        Janela j{"Command1",
                 "NOME",
                 "ALUGUEL",
                 QString(),
                 "SELECT A1 FROM C8 ORDER BY A1",
                 {"ALUGUEL"},
                 QStringLiteral("Inclusão realizada com sucesso."),
                 QString(),
                 [](QWidget* w) {
                     w->setProperty("titulo", QStringLiteral("CADASTRO DE HISTÓRICOS"));
                     processa();
                 }};
        j.teclas = {"space", "X", "BackSpace", "B"};
        j.naoUsado = QStringLiteral("não foi usado: \" B\".");
        return j;
    }
    if (nome == QLatin1String("NP")) {
        // The note is kept in the store for its back, then its front goes to the printer (here a file): no word.
        Janela j{"fdg",
                 "A10",
                 "SAO PAULO",
                 "A15",
                 "SELECT A7 || '|' || COALESCE(A10, '') || '|' || COALESCE(A15, '') FROM P1IMP",
                 {"LOJA X|SAO PAULO|"},
                 QString(),
                 "SAO PAULO",
                 [](QWidget* w) {
                     editavel(w, QStringLiteral("A7"), QStringLiteral("LOJA X"));
                     defineTexto(acha(w, QStringLiteral("A4")), QStringLiteral("100,00"));
                     defineTexto(acha(w, QStringLiteral("A15")), QString());
                 }};
        return j;
    }
    if (nome == QLatin1String("ETI")) {
        // The label margins are kept before the sheet is made; with no sheet chosen nothing more happens. Margins are
        // whole numbers: the clerk types digits.
        Janela j{"SSCommand7",
                 "M2",
                 "5",
                 "M3",
                 "SELECT M1 || '|' || M2 || '|' || M3 FROM MARGEM",
                 {"0|5|0"},
                 QString(),
                 "5",
                 [](QWidget* w) { defineTexto(acha(w, QStringLiteral("M3")), QString()); }};
        j.teclas = {"1", "BackSpace", "2", "Tab", "3"};
        j.naoUsado = QStringLiteral("não foi usado: \"2\", \"3\".");
        return j;
    }
    qFatal("no window %s here", qPrintable(nome));
}

} // namespace

class TstGravacoesX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;

    // The window on a fresh store, the rest of its screen prepared, the clerk in `campo` with `valor` typed.
    // Nothing when it could not be had.
    QWidget* abreComValor(const QString& nome, const Janela& j)
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        QWidget* w = Janelas::abre(nome);
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 10000))
            return nullptr;
        j.prepara(w);
        QWidget* campo = acha(w, j.campo);
        auto* linha =
            qobject_cast<QLineEdit*>(campo) ? qobject_cast<QLineEdit*>(campo) : campo->findChild<QLineEdit*>();
        if (!linha)
            return nullptr;
        foca(campo);
        linha->clear();
        QTest::keyClicks(linha, j.valor);
        return QTest::qWaitFor([campo] { return campo->hasFocus(); }) ? w : nullptr;
    }

    // Saved once with the store free: the record is there, and the clerk back in `campo`.
    static void gravaComALojaLivre(QWidget* w, const Janela& j, AtendeCaixas& caixas)
    {
        acha<QAction>(w, j.acao)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QCOMPARE(linhas(j.consulta), j.depois);
        QTRY_VERIFY(acha(w, j.campo)->hasFocus());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        shell::registraJanelas();
        produtos::registraJanelas();
        fornecedores::registraJanelas();
        pessoas::registraJanelas();
        documentos::registraJanelas();
        etiquetas::registraJanelas();
        contas::registraJanelas();
        vendas::registraJanelas();
        estoque::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // Run in parts side by side: the rows of the other parts are skipped.
    void init()
    {
        if (!nestaParte())
            QSKIP("outra parte do programa");
    }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
        m_amb.reset();
    }

    void gravacaoComEspera_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("grava");
        for (const char* n :
             {"GRADE", "SALACAD", "TELEFONE", "FORNE", "RECIBO", "EMPRE", "CADSENHA", "DUPLI", "c2", "NP", "ETI"}) {
            QTest::addRow("%s, recusada após a espera", n) << QString::fromLatin1(n) << false;
            QTest::addRow("%s, gravada após a espera", n) << QString::fromLatin1(n) << true;
        }
    }
    void gravacaoComEspera()
    {
        QFETCH(QString, nome);
        QFETCH(bool, grava);
        const Janela j = janela(nome);
        QWidget* w = abreComValor(nome, j);
        QVERIFY(w);
        if (!j.proximo.isEmpty())
            QCOMPARE(texto(w, j.proximo), QString());
        const QStringList antes = linhas(j.consulta);

        AtendeCaixas caixas;
        QAction* salva = w->findChild<QAction*>(j.acao);
        auto* botao = w->findChild<QAbstractButton*>(j.acao);
        QVERIFY(salva || botao);
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            caixas.teclado.teclas(j.teclas, 60, 300);
            if (salva)
                salva->trigger();
            else
                botao->click();
            if (grava && j.caixa.isEmpty())
                QTRY_COMPARE_WITH_TIMEOUT(linhas(j.consulta), j.depois, 10000);
            else
                QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        }
        QTest::qWait(200);
        if (grava && j.caixa.isEmpty()) {
            QCOMPARE(caixas.textos, QStringList());
            confereNaJanela(w, j.naoUsado);
        } else {
            confereCaixaDaEspera(caixas.textos.value(0), grava,
                                 grava ? j.caixa + QStringLiteral("\nO que foi digitado durante a espera ") + j.naoUsado
                                       : j.naoUsado);
            QCOMPARE(caixas.textos.size(), 1);
        }
        if (grava) {
            QCOMPARE(linhas(j.consulta), j.depois);
            QCOMPARE(texto(w, j.campo), j.campoDepois);
            if (!j.proximo.isEmpty())
                QCOMPARE(texto(w, j.proximo), QString());
        } else {
            QCOMPARE(linhas(j.consulta), antes);
            QCOMPARE(texto(w, j.campo), j.valor);
            if (!j.proximo.isEmpty())
                QCOMPARE(texto(w, j.proximo), QString());
            QCOMPARE(focado(), j.campo);
        }
    }

    // The settled accounts of a period deleted from the accounts' search, opened by Space on its "Busca Baixas",
    // the question answered Sim by its letter (Não is its default), the store held meanwhile. Deleted after the
    // wait, the window closes with no word: what was typed meanwhile reaches no field of the search beneath, and is
    // named there as not used; the keyboard is on the search, not on the button a Space would open the window
    // again with. Refused, the window stays with its period, the accounts stay, and what was typed is named as not
    // used.
    void exclusaoDoPeriodo_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("recusada após a espera") << false;
        QTest::newRow("excluídas após a espera") << true;
    }
    void exclusaoDoPeriodo()
    {
        QFETCH(bool, grava);
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        Loja::insere(
            QStringLiteral("CONTAS"),
            {{"CODIGO", "000001"}, {"D1", "Pagar"}, {"BX", "F"}, {"D3", QDate(2024, 3, 15)}, {"D9", "ALUGUEL"}});
        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        QVERIFY(busca);
        busca->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(busca, 10000));
        auto* text1 = acha<QLineEdit>(busca, QStringLiteral("Text1"));
        foca(text1);
        QTRY_COMPARE(QApplication::focusWidget(), text1);
        auto* baixas = acha<QAbstractButton>(busca, QStringLiteral("SSCommand2"));
        baixas->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(baixas->hasFocus());
        TecladoX().teclas({QStringLiteral("space")});
        QPointer<QWidget> w;
        QTRY_VERIFY_WITH_TIMEOUT((w = Janelas::existente(QStringLiteral("CONBX"))) && w->isActiveWindow(), 10000);
        QWidget* d2 = acha(w, QStringLiteral("D2"));
        for (auto* abas : w->findChildren<QTabWidget*>())
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(d2))
                    abas->setCurrentIndex(i);
        foca(d2);
        QTRY_VERIFY(d2->hasFocus());
        const QString periodo = texto(w, QStringLiteral("D2"));

        AtendeCaixas caixas;
        caixas.respostas = {QStringLiteral("s")};
        caixas.depois = [](int n, TecladoX& teclado) {
            if (n == 0)
                teclado.teclas({"space", "X", "BackSpace", "B"}, 60, 300);
        };
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            acha<QAbstractButton>(w, QStringLiteral("SSCommand3"))->click();
            if (grava)
                QTRY_COMPARE_WITH_TIMEOUT(linhas(QStringLiteral("SELECT COUNT(*) FROM CONTAS")), QStringList{"0"},
                                          10000);
            else
                QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() || !grava, 10000);
        QTest::qWait(200);
        QCOMPARE(caixas.textos.value(0), QStringLiteral("Deseja apagar todas as contas pagas, dentro do período "
                                                        "selecionado?"));
        if (grava) {
            QTRY_VERIFY(!w || !w->isVisible());
            QCOMPARE(text1->text(), QString());
            confereNaJanela(busca, QStringLiteral("não foi usado: \" B\"."));
            QCOMPARE(caixas.textos.size(), 1);
            QTRY_COMPARE(QApplication::activeWindow(), busca);
            QTRY_COMPARE(focado(), QStringLiteral("A26"));
        } else {
            QTRY_VERIFY(QApplication::activeModalWidget() == w.data());
            confereCaixaDaEspera(caixas.textos.value(1), false, QStringLiteral("não foi usado: \" B\"."));
            QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM CONTAS")), QStringList{"1"});
            QCOMPARE(texto(w, QStringLiteral("D2")), periodo);
            QCOMPARE(text1->text(), QString());
        }
    }

    // A printer path taken out of the sale print's list by its editor: the path answered in the input box, the
    // question answered, the store held meanwhile, the clerk types on in the path's drop-down. Taken out after the
    // wait, the drop-down is emptied and refilled before the word that it was done; refused, the drop-down keeps
    // the path, the list keeps it; either way the typing is named as not used.
    void caminhoDaImpressora_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("recusada após a espera") << false;
        QTest::newRow("excluído após a espera") << true;
    }
    void caminhoDaImpressora()
    {
        QFETCH(bool, grava);
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        const QString caminho = QStringLiteral("\\\\SERVIDOR\\HP");
        Loja::insere(QStringLiteral("impeven1"), {{"A1", caminho}});
        const QString consulta = QStringLiteral("SELECT A1 FROM impeven1");
        QWidget* w = Janelas::abre(QStringLiteral("vendaimpre"));
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto* combo = acha<QComboBox>(w, QStringLiteral("Combo1"));
        foca(combo);
        QTRY_VERIFY(combo->hasFocus());
        combo->setEditText(caminho);

        AtendeCaixas caixas;
        caixas.respostas = {QStringLiteral("\r"), QStringLiteral("s")}; // the path proposed; Não is the default
        caixas.depois = [](int n, TecladoX& teclado) {
            if (n == 1)
                teclado.teclas({"space", "X", "BackSpace", "B"}, 60, 300);
        };
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            acha<QAbstractButton>(w, QStringLiteral("Command3"))->click();
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 3, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        }
        QTest::qWait(200);
        // The input box proposes the path on the drop-down: Enter takes it.
        QVERIFY2(caixas.textos.value(0).startsWith(QStringLiteral("Digite o novo caminho")),
                 qPrintable(caixas.textos.value(0)));
        QCOMPARE(caixas.textos.value(1), QStringLiteral("Confirma exclusão: %1?").arg(caminho));
        confereCaixaDaEspera(caixas.textos.value(2), grava,
                             grava ? Textos::OperacaoRealizada +
                                         QStringLiteral("\nO que foi digitado durante a espera não foi usado: \" B\".")
                                   : QStringLiteral("não foi usado: \" B\"."));
        if (grava) {
            QCOMPARE(linhas(consulta), QStringList());
            QCOMPARE(combo->currentText(), QString());
            QCOMPARE(combo->findText(caminho), -1);
        } else {
            QCOMPARE(linhas(consulta), QStringList{caminho});
            QCOMPARE(combo->currentText(), caminho);
        }
        QCOMPARE(focado(), QStringLiteral("Combo1"));
    }

    // A record saved, then deleted while another terminal holds the store, the question answered and the clerk
    // typing on. Deleted after the wait, the screen is emptied for a new record before the word that it was done
    // (if the window says one), the keyboard in the field the window leaves the clerk in; refused, the record stays
    // on the screen and in the store; either way the typing is named as not used.
    void exclusaoComEspera_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("acao");     // the menu entry that deletes
        QTest::addColumn<QString>("pergunta"); // asked before
        QTest::addColumn<QString>("foco");     // where the emptied screen leaves the clerk
        QTest::addColumn<QString>("feito");    // the word of the deletion, none when the window says none
        QTest::addColumn<bool>("grava");
        const QList<std::array<const char*, 5>> janelas = {
            {"SALACAD", "asd", "Confirma exclusão?", "X2", ""},
            {"TELEFONE", "jhj", "Confirma exclusão?", "A12", ""},
            {"FORNE", "c3", "Confirma exclusão?", "A2", ""},
            {"DUPLI", "mnuApaga", "Deseja realmente apagar este registro?", "A3", ""},
            {"RECIBO", "ghg", "Deseja realmente apagar este recibo?", "R1", "Exclusão realizada com sucesso."},
        };
        for (const auto& [nome, acao, pergunta, foco, feito] : janelas) {
            for (bool grava : {false, true})
                QTest::addRow("%s, %s", nome, grava ? "excluído após a espera" : "recusada após a espera")
                    << QString::fromLatin1(nome) << QString::fromLatin1(acao) << QString::fromUtf8(pergunta)
                    << QString::fromLatin1(foco) << QString::fromUtf8(feito) << grava;
        }
    }
    void exclusaoComEspera()
    {
        QFETCH(QString, nome);
        QFETCH(QString, acao);
        QFETCH(QString, pergunta);
        QFETCH(QString, foco);
        QFETCH(QString, feito);
        QFETCH(bool, grava);
        const Janela j = janela(nome);
        QWidget* w = abreComValor(nome, j);
        QVERIFY(w);
        AtendeCaixas caixas;
        gravaComALojaLivre(w, j, caixas);
        if (QTest::currentTestFailed())
            return;
        const QString numero = nome == QLatin1String("RECIBO") ? texto(w, QStringLiteral("R1")) : QString();

        caixas.textos.clear();
        caixas.respostas = {QStringLiteral("s")}; // the deletion confirmed by its letter: some default to Não
        caixas.depois = [](int n, TecladoX& teclado) {
            if (n == 0)
                teclado.teclas({"space", "X", "BackSpace", "B"}, 60, 300);
        };
        const int boxes = grava && feito.isEmpty() ? 1 : 2;
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            acha<QAction>(w, acao)->trigger();
            if (grava)
                QTRY_COMPARE_WITH_TIMEOUT(linhas(j.consulta), QStringList(), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), boxes, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        }
        QTest::qWait(200);
        QCOMPARE(caixas.textos.value(0), pergunta);
        QCOMPARE(caixas.textos.size(), boxes);
        if (grava) {
            const QString naoUsado = QStringLiteral("não foi usado: \" B\".");
            if (!feito.isEmpty())
                confereCaixaDaEspera(caixas.textos.value(1), true,
                                     feito + QStringLiteral("\nO que foi digitado durante a espera ") + naoUsado);
            else
                confereNaJanela(w, naoUsado);
            // A receipt's field holds the next number.
            if (numero.isEmpty())
                QCOMPARE(texto(w, foco), QString());
            else
                QVERIFY2(!texto(w, foco).contains(QLatin1Char('B')), qPrintable(texto(w, foco)));
            QCOMPARE(focado(), foco);
            if (foco != j.campo)
                QCOMPARE(texto(w, j.campo), QString());
            if (!numero.isEmpty())
                QCOMPARE(texto(w, QStringLiteral("R2")), QString());
        } else {
            confereCaixaDaEspera(caixas.textos.value(1), false, QStringLiteral("não foi usado: \" B\"."));
            QCOMPARE(linhas(j.consulta), j.depois);
            QCOMPARE(texto(w, j.campo), j.valor);
            QCOMPARE(focado(), j.campo);
            if (!numero.isEmpty())
                QCOMPARE(texto(w, QStringLiteral("R1")), numero);
        }
    }

    // An entry line corrected in place, size by size: the clerk types the pieces of one size and Enter, which saves
    // the cell while another terminal holds the store, then moves on and types the next size's pieces and Tab.
    // Saved after the wait, the cell is stored and the next correction, typed during the wait, acts on nothing;
    // refused, nothing is stored and the correction stays as typed, open in its cell and selected, so that Enter
    // saves it once the store is free; either way the next correction is named as not used.
    void acertoDeLinha_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("fim"); // the key that ends the next correction
        QTest::newRow("recusado após a espera") << false << "Tab";
        QTest::newRow("gravado após a espera, Tab") << true << "Tab";
        QTest::newRow("gravado após a espera, Enter") << true << "Return";
    }
    void acertoDeLinha()
    {
        QFETCH(bool, grava);
        QFETCH(QString, fim);
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{1, 2.0}},
                         {{"NOME", "ZULU"}, {"DATA", "2024-03-01"}, {"VALOR", 10000}, {"TOTAL", 20000}});
        const QString consulta = QStringLiteral(
            "SELECT CAST(X1 AS INTEGER) || '|' || CAST(X2 AS INTEGER) || '|' || CAST(QTDA AS INTEGER) FROM ENTRA");
        const QStringList antes = linhas(consulta);
        QPointer<QWidget> w = Janelas::abreModal(QStringLiteral("deve"));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto* grade = acha<QTableView>(w, QStringLiteral("DBGrid1"));
        int x1 = -1;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("X1"))
                x1 = c;
        QVERIFY(x1 >= 0);
        const QModelIndex celula = grade->model()->index(0, x1);
        grade->setFocus(Qt::OtherFocusReason);
        grade->setCurrentIndex(celula);
        grade->edit(celula);
        QLineEdit* editor = nullptr;
        QTRY_VERIFY((editor = grade->findChild<QLineEdit*>(QStringLiteral("editorQuantidade"))) && editor->hasFocus());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("5"));

        AtendeCaixas caixas;
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            caixas.teclado.teclas({"Return"}, 1, 1);
            caixas.teclado.teclas({"Right", "7", fim}, 60, 300);
            if (grava)
                QTRY_VERIFY_WITH_TIMEOUT(linhas(consulta) != antes, 10000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(caixas.textos.size() >= 1, 10000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == w.data(), 10000);
        QTest::qWait(300);
        if (grava) {
            const QString x2 = grade->model()->index(0, x1 + 1).data().toString();
            QTest::qWait(300);
            QCOMPARE(linhas(consulta).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("5"));
            QCOMPARE(caixas.textos, QStringList());
            QCOMPARE(grade->model()->index(0, x1 + 1).data().toString(), x2);
            QVERIFY2(x2 != QLatin1String("7"), qPrintable(x2));
            confereNaJanela(w, QStringLiteral("não foi usado: \"7\"."));
        } else {
            // One refusal: the digits typed during the wait start no correction of their own behind it.
            QCOMPARE(caixas.textos.size(), 1);
            const QString recusa = caixas.textos.value(0);
            QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
            // Named as not used, in the refusal or on the window once the refusal is answered.
            const QString naoUsado = QStringLiteral("não foi usado: \"7\".");
            auto* rotulo = w->findChild<QLabel*>(QStringLiteral("naoUsado"));
            QVERIFY2(recusa.contains(naoUsado) || (rotulo && rotulo->isVisible() && rotulo->text().contains(naoUsado)),
                     qPrintable(recusa));
            QCOMPARE(linhas(consulta), antes);
            QCOMPARE(celula.data().toString(), QStringLiteral("2"));
            QCOMPARE(grade->currentIndex(), celula);
            QTRY_VERIFY((editor = grade->findChild<QLineEdit*>(QStringLiteral("editorQuantidade"))) &&
                        editor->hasFocus());
            QCOMPARE(editor->text(), QStringLiteral("5"));
            QCOMPARE(editor->selectedText(), QStringLiteral("5"));
            caixas.teclado.digita(QStringLiteral("\r"));
            QTRY_COMPARE_WITH_TIMEOUT(linhas(consulta).value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("5"),
                                      5000);
            QCOMPARE(caixas.textos.size(), 1);
        }
    }
};

QTEST_MAIN(TstGravacoesX)
#include "tst_gravacoesx.moc"
