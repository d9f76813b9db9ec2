// Keys typed right behind a save, in every window of the program that saves, the save started as a clerk starts
// it: by its key, from the menu bar by real keys (Alt, then Enter) or by a click on its button; the save instant,
// waiting for another terminal that lets go of the store in time, refused past the wait, or followed by a printer
// that takes a second to answer. Behind it the clerk types the Tabs and Enters meant for the next fields (every box
// answered by Enter), a blank and letters with a BackSpace and a Tab, a label scanned (where the window reads
// codes), or accented letters on a Brazilian keyboard.
// - the store holds exactly what the save stored: nothing deleted, nothing joined with the typing, nothing saved
//   twice, never a question about deleting; a code scanned is taken once;
// - when the save waited, the typing acted on no control: it is named in the word of the save (a password as a
//   count of keys), the keyboard on no menu bar and no button: after a success where the next entry starts, after
//   a refusal in the field the save started from, its text selected.
// The windows come from the program's own registry: one added later with neither a row here nor a place in the
// list of windows that save nothing fails by name.
// The table is run in groups of windows, one run of the program each (TAVRA_TECLAS_GRUPO, 1 when unset), to keep
// each run short and let the groups run side by side; a long group's rows are shared among parts (TAVRA_PARTE).

#include "accounts/bxx.h"
#include "accounts/contasteste.h"
#include "app/aplicacao.h"
#include "cash/lancamentos.h"
#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/formulario.h"
#include "common/impressao/mundoimpressao.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "sales/impressaovenda.h"
#include "sales/vendaimpre.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/impressaodesviada.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"
#include "testkit/tela.h"

#include "gestosx.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The group of windows this run takes.
const int GrupoTeclas =
    qEnvironmentVariableIsSet("TAVRA_TECLAS_GRUPO") ? qEnvironmentVariableIntValue("TAVRA_TECLAS_GRUPO") : 1;

// Whether the keyboard's place after the save is checked: after a success the field where the next entry starts,
// after a refusal the field the save started from with its text selected.
constexpr bool ConfereFoco = true;

// How the save is started.
enum Rota { Tecla, Barra, Botao };
// What the save meets.
enum Espera {
    Instantanea, // the store free
    Solta,       // another terminal holds the store and lets go within the wait: saved after waiting
    Recusa,      // held past the wait: refused
    Impressora,  // the store free, then a printer that answers a second later
};
// What the clerk types right behind it.
enum Digitacao { Proximos, Letras, Leitura, Acentos };

const char* const NomeRota[] = {"tecla", "barra de menu", "botão"};
const char* const NomeEspera[] = {"instantânea", "loja presa e solta", "loja presa além da espera", "impressora lenta"};
const char* const NomeDigitacao[] = {"Tab Tab Enter Enter", " X BackSpace B Tab Y", "leitura", "´e~a no teclado br"};

// One window that saves: how its screen is filled, how its save is started, what it stores and says.
struct Linha
{
    int grupo = 1;
    QString acao; // the menu-bar entry that saves; empty: none
    // The keys that save, as X names them, one after another ("Alt+i": i with Alt held; "Return Return": Enter
    // twice); empty: none.
    QString tecla;
    QString teclaEm; // the button the clerk comes to for `tecla`; empty: `tecla` is pressed in `campo`
    QString botao;   // the button that saves; empty: none
    QString campo;   // the field the clerk is in at the save, holding `valor`
    QString valor;
    QString consulta;   // what the save stored
    QStringList depois; // `consulta` after the save
    QString caixa;      // the word of the save; empty: it says none
    // Where the keyboard is after a success: where the next entry starts on a window emptied for it, the field
    // the save started from on one that stays on the record saved (none: where it was on the one beneath).
    QString proximo;
    bool imprime = false; // prints as it saves
    std::function<void(QWidget*)> prepara;
    // A window that reads codes: a store label scanned behind the save, and whether the window took it, once.
    QString leitura;
    std::function<bool(QWidget*)> tomouLeitura;
    // Where a refusal leaves a label scanned behind the save, taken once the store is free: `consulta` then (empty:
    // as before the save).
    QStringList leituraNaRecusa;
    // A password field: the typing is named by its count of keys, for each typing.
    QMap<int, QString> senha;
    // After a refusal the keyboard is on this control instead of on the field the save started from: the button
    // the save was pressed on, when pressing it again is the clerk's next step.
    QString recusaEm;
    // The key that answers Sim to each of `perguntas`: Enter, or the letter of a question whose default is Não.
    QString sim = QStringLiteral("\r");
    // What the clerk does after a refusal, the store free again, and `consulta` then.
    std::function<void(QWidget*, TecladoX&)> aposRecusa;
    // A window opened over another (`sobre`) that closes on a success: the keyboard then back on the one beneath,
    // `proximo` its field, the typing named there.
    QString sobre;
    // The questions asked before the save, each answered by Enter: the typing comes behind the last answer.
    QStringList perguntas;
    // `consulta` after the save when the clerk answers Não to its questions (empty: as before the save).
    QStringList seNao;
    // Prints other than the one of the save, by the wait and the typing behind it: what those keys do on an
    // idle program.
    QMap<QPair<int, int>, int> outrasImpressoes;
    // How the window is opened, when not by its name from the menu.
    std::function<QWidget*()> abre;
};

// The windows that keep nothing, each with why.
const QMap<QString, QString>& naoGravam()
{
    static const QMap<QString, QString> m{
        {"VERI", "a janela de partida: abre o menu principal"},
        {"INICIO", "mostra o nome e o telefone da loja no menu principal"},
        {"ini2", "o menu principal"},
        {"opera1", "um menu"},
        {"OPERA", "um menu"},
        {"OPERA2", "um menu"},
        {"msn", "a página de suporte num navegador"},
        {"SENHA2", "confere a senha de um módulo e abre a sua tela"},
        {"AUTO", "copia a pasta de dados: nenhum registro da loja é escrito"},
        {"BUSCON", "uma busca de contas"},
        {"CONCLIE", "uma lista das contas de um cliente"},
        {"BUSRECI", "uma busca de recibos"},
        {"BUDP", "uma busca de duplicatas"},
        {"Impecon", "escolhe uma listagem de contas"},
        {"IMPECON2", "uma listagem de contas"},
        {"IMPECON4", "uma listagem de contas de um cliente"},
        {"fone", "uma consulta de telefones"},
        {"Impe", "impressos de clientes"},
        {"NAS", "etiquetas e cartas de aniversário"},
        {"FORNECOD", "escolhe um código de fornecedor para a tela de produtos"},
        {"fotos", "mostra a foto do produto"},
        {"BNOME", "uma busca de produtos pelo nome"},
        {"BUSVENDA", "uma busca de vendas"},
        {"Prod", "um relatório de vendas"},
        {"GRUPOS", "um relatório de estoque por grupo"},
        {"CONSULTA", "uma consulta de estoque"},
        {"IMPEREFE", "listas de produtos e de estoque"},
        {"PSEST", "mostra o estoque de uma referência"},
    };
    return m;
}

QStringList guardado(const QString& sql)
{
    QStringList r;
    QSqlQuery q(Banco::db());
    if (!q.exec(sql))
        return {QStringLiteral("erro: ") + sql};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The grid's column of the pieces of size 1.
int colunaX1(const QTableView* grade)
{
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (grade->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("X1"))
            return c;
    return -1;
}

QMap<QString, Linha> tabela()
{
    QMap<QString, Linha> t;
    {
        Linha l;
        l.grupo = 1;
        l.acao = "c1";
        l.botao = "Command16";
        l.campo = "A10";
        l.valor = "RUA A";
        l.consulta = "SELECT a2 || '|' || COALESCE(a10, '') FROM CLI";
        l.depois = {"TECIDOS SA|RUA A"};
        l.caixa = " Operação realizada com  sucesso.";
        l.proximo = "A10";
        l.prepara = [](QWidget* w) { editavel(w, "A2", "TECIDOS SA"); };
        t["FORNE"] = l;
    }
    {
        Linha l;
        l.grupo = 1;
        l.acao = "fg";
        l.botao = "Command16";
        l.campo = "R5";
        l.valor = "RUA A";
        l.consulta = "SELECT R2 || '|' || COALESCE(R5, '') FROM RECI";
        l.depois = {"MARIA|RUA A"};
        l.caixa = "Inclusão realizada com sucesso.";
        l.proximo = "R5";
        l.prepara = [](QWidget* w) {
            editavel(w, "R2", "MARIA");
            defineTexto(acha(w, "R9"), "100,00");
            acha<QPlainTextEdit>(w, "R11")->setPlainText("ALUGUEL");
            editavel(w, "R13", "ANA");
        };
        t["RECIBO"] = l;
    }
    {
        Linha l;
        l.grupo = 4;
        l.acao = "mnuGrava";
        l.botao = "Command16";
        l.campo = "A10";
        l.valor = "RUA A";
        l.consulta = "SELECT A9 || '|' || COALESCE(A10, '') FROM DP";
        l.depois = {"MARIA|RUA A"};
        l.caixa = Textos::OperacaoRealizada;
        l.proximo = "A10";
        l.prepara = [](QWidget* w) { editavel(w, "A9", "MARIA"); };
        t["DUPLI"] = l;
    }
    {
        Linha l;
        l.grupo = 2;
        l.acao = "sdf";
        l.campo = "A12";
        l.valor = "RUA A";
        l.consulta = "SELECT A1 || '|' || COALESCE(A12, '') FROM TELEFONE";
        l.depois = {"JOAO|RUA A"};
        l.caixa = Textos::OperacaoRealizada;
        l.proximo = "A12";
        l.prepara = [](QWidget* w) {
            acha<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
            defineTexto(acha(w, "A1"), "JOAO");
        };
        t["TELEFONE"] = l;
    }
    {
        Linha l;
        l.grupo = 2;
        l.acao = "sdf";
        l.botao = "Command16";
        l.campo = "X3";
        l.valor = "CAIXA";
        l.consulta = "SELECT X2 || '|' || COALESCE(X3, '') FROM SALA";
        l.depois = {"ANA|CAIXA"};
        l.caixa = Textos::OperacaoRealizada;
        l.proximo = "X3";
        l.prepara = [](QWidget* w) { editavel(w, "X2", "ANA"); };
        t["SALACAD"] = l;
    }
    {
        Linha l;
        l.grupo = 2;
        l.acao = "sdfsd";
        l.botao = "Command16";
        l.campo = "A5";
        l.valor = "GG";
        l.consulta = "SELECT COALESCE(A5, '') || '|' || COALESCE(A6, '') FROM GRADE";
        l.depois = {"GG|"};
        l.caixa = "Grade gravada com sucesso.";
        l.proximo = "A5";
        l.prepara = [](QWidget* w) {
            defineTexto(acha(w, "A5"), QString());
            defineTexto(acha(w, "A6"), QString());
        };
        t["GRADE"] = l;
    }
    {
        Linha l;
        l.grupo = 2;
        l.acao = "sdfsd";
        l.botao = "Command16";
        l.campo = "A5";
        l.valor = "OBRIGADO";
        l.consulta = "SELECT COALESCE(A5, '') || '|' || COALESCE(A6, '') FROM EMPE";
        l.depois = {"OBRIGADO|"};
        l.caixa = "Operação realizada.";
        l.proximo = "A5";
        l.prepara = [](QWidget* w) {
            defineTexto(acha(w, "A5"), QString());
            defineTexto(acha(w, "A6"), QString());
        };
        t["EMPRE"] = l;
    }
    {
        // A store with no main password yet sets it with the first save, which empties every field.
        Linha l;
        l.grupo = 3;
        l.acao = "sdfds";
        l.botao = "Command16";
        l.campo = "A2";
        l.valor = "CLI";
        l.consulta = "SELECT CASE WHEN COALESCE(A2, '') = '' THEN 'sem' ELSE 'com' END FROM CDSEN";
        l.depois = {"com"};
        l.caixa = "Operação confirmada com sucesso.";
        l.proximo = "A1";
        l.prepara = [](QWidget* w) {
            auto* a1 = acha<QLineEdit>(w, "A1");
            foca(a1);
            QTest::keyClicks(a1, "ABC");
        };
        l.senha = {{Letras, "4 teclas num campo de senha"}, {Acentos, "2 teclas num campo de senha"}};
        t["CADSENHA"] = l;
    }
    {
        // The account histories' list, as the account entry opens it: the choice typed in its one field and
        // included by its button.
        Linha l;
        l.grupo = 3;
        l.tecla = "Alt+i";
        l.botao = "Command1";
        l.campo = "NOME";
        l.valor = "ALUGUEL";
        l.consulta = "SELECT A1 FROM C8 ORDER BY A1";
        l.depois = {"ALUGUEL"};
        l.caixa = "Inclusão realizada com sucesso.";
        l.proximo = "NOME";
        l.prepara = [](QWidget* w) {
            w->setProperty("titulo", QStringLiteral("CADASTRO DE HISTÓRICOS"));
            processa();
        };
        t["c2"] = l;
    }
    {
        // The note is kept in the store for its back, then its front is shown to print: no word. The preview asks
        // no printer, so there is no printer wait.
        Linha l;
        l.grupo = 3;
        l.acao = "fdg";
        l.botao = "Command3";
        l.campo = "A10";
        l.valor = "SAO PAULO";
        l.consulta = "SELECT A7 || '|' || COALESCE(A10, '') FROM P1IMP";
        l.depois = {"LOJA X|SAO PAULO"};
        l.proximo = "A10";
        l.prepara = [](QWidget* w) {
            editavel(w, "A7", "LOJA X");
            defineTexto(acha(w, "A4"), "100,00");
            defineTexto(acha(w, "A15"), QString());
        };
        t["NP"] = l;
    }
    {
        // The label margins are kept before the sheet is made; with no sheet chosen nothing more happens.
        Linha l;
        l.grupo = 3;
        l.tecla = "Alt+i";
        l.botao = "SSCommand7";
        l.campo = "M2";
        l.valor = "5";
        l.consulta = "SELECT M1 || '|' || M2 || '|' || M3 FROM MARGEM";
        l.depois = {"0|5|0"};
        l.proximo = "M2";
        l.prepara = [](QWidget* w) { defineTexto(acha(w, "M3"), QString()); };
        t["ETI"] = l;
    }
    {
        Linha l;
        l.grupo = 4;
        l.acao = "gf";
        l.botao = "Command16";
        l.campo = "A6";
        l.valor = "TESTE A";
        l.consulta = "SELECT A6 FROM CAIXA ORDER BY codigo";
        l.depois = {"TESTE A"};
        l.proximo = "A2"; // OPERAÇÃO, where an entry starts
        t["CAIXA"] = l;
    }
    {
        Linha l;
        l.grupo = 3;
        l.acao = "dsf";
        l.botao = "Command16";
        l.campo = "A9";
        l.valor = "RUA A";
        l.consulta = "SELECT A1 || '|' || COALESCE(A9, '') FROM CADA ORDER BY CODIGO";
        l.depois = {"JOSE DA SILVA|RUA A"};
        l.caixa = QStringLiteral("Registro gravado com sucesso.");
        l.proximo = "A9";
        l.prepara = [](QWidget* w) {
            editavel(w, "A1", "JOSE DA SILVA");
            editavel(w, "A26", "VIP");
        };
        t["Cadastro"] = l;
    }
    {
        // Reference 0001 loaded, its description typed over; a label of 0002 scanned behind the save shows 0002.
        Linha l;
        l.grupo = 1;
        l.acao = "df";
        l.botao = "Command16";
        l.campo = "E2";
        l.valor = "CAMISA POLO";
        l.consulta = "SELECT GR || '=' || E2 FROM GRUPO ORDER BY GR";
        l.depois = {"0001=CAMISA POLO", "0002=SAIA"};
        l.caixa = "Referência gravada com sucesso.";
        l.proximo = "GR";
        l.prepara = [](QWidget* w) {
            auto* gr = acha<QLineEdit>(w, "GR");
            foca(gr);
            gr->clear();
            QTest::keyClicks(gr, "0001");
            enter(gr);
        };
        l.leitura = "000201\r";
        l.tomouLeitura = [](QWidget* w) { return texto(w, "GR") == QLatin1String("0002"); };
        t["PRODUTO"] = l;
    }
    {
        // The amount the till starts the day with, over the cash book; posted, the window closes.
        Linha l;
        l.grupo = 4;
        l.tecla = "Alt+1";
        l.botao = "Command28";
        l.campo = "A1";
        l.valor = "10,00";
        l.consulta = "SELECT A6 || '|' || A5 FROM CAIXA";
        l.depois = {"Abertura de cx - saldo inicial.|100000"};
        l.sobre = "CAIXA";
        l.proximo = "A2";
        t["ABRECX"] = l;
        // The withdrawal at the end of the day, as proposed: the whole balance of a day with nothing in it.
        l.valor = "0,00";
        l.depois = {"Fechamento de cx - retirada.|0"};
        t["FECHACX"] = l;
    }
    {
        // An account to pay, asked about before it is saved.
        Linha l;
        l.grupo = 2;
        l.acao = "sds";
        l.campo = "D9";
        l.valor = "MARIA";
        l.consulta = "SELECT D9 FROM CONTAS ORDER BY CODIGO";
        l.depois = {"MARIA"};
        l.perguntas = {"Confirma inclusão em:"};
        l.caixa = "Inclusão realizada com sucesso.";
        l.proximo = "D1"; // to pay or to receive: where an account starts
        l.prepara = [](QWidget* w) { editavel(w, "D6", "ALUGUEL"); };
        t["Contas"] = l;
    }
    {
        // An account to receive settled with its receipt, from the open accounts' search: the receipt printed and
        // the cash book credited once, both asked first; settled, the window closes on the search.
        Linha l;
        l.grupo = 5;
        l.tecla = "Alt+r";
        l.botao = "Command1";
        l.campo = "VP";
        l.consulta = "SELECT CODIGO || '|' || BX || '|' || (SELECT COUNT(*) FROM CAIXA) FROM CONTAS";
        l.depois = {"000001|F|1"};
        l.perguntas = {"Confirma impressão do recibo?", "Confirma credito o caixa?"};
        l.seNao = {"000001|F|1"}; // settled, its receipt not printed: the cash question answered by Enter
        l.caixa = "Conta baixada com sucesso.";
        l.sobre = "BUSCON";
        l.imprime = true;
        l.abre = [] {
            bxx::abreConta(QStringLiteral("000001"));
            return Janelas::existente(QStringLiteral("bxx"));
        };
        t["bxx"] = l;
    }
    {
        // 010101 counted 5; then 010102 typed with its count, saved by Enter in QUANTID. A label of 020501
        // scanned behind it is the next count, its one piece on screen.
        Linha l;
        l.grupo = 4;
        l.tecla = "Return";
        l.campo = "E7";
        l.valor = "3";
        l.consulta = "SELECT substr(a4, 2, 6) || '=' || CAST(a1 AS INTEGER) FROM bala ORDER BY rowid";
        l.depois = {"010101=5", "010102=3"};
        l.proximo = "GR";
        l.prepara = [](QWidget* w) {
            auto* gr = acha<QLineEdit>(w, "GR");
            gr->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), gr);
            TecladoX teclado;
            teclado.digita(QStringLiteral("010101\r5\r010102\r3"), 120, 50);
            QTRY_COMPARE_WITH_TIMEOUT(texto(w, "E7"), QStringLiteral("3"), 10000);
            QCOMPARE(focado(), QStringLiteral("E7"));
            QCOMPARE(guardado("SELECT COUNT(*) FROM bala"), QStringList{"1"});
        };
        l.leitura = "020501\r";
        l.tomouLeitura = [](QWidget* w) {
            return texto(w, "GR") == QLatin1String("020501") && texto(w, "E7") == QLatin1String("1");
        };
        // The scan records the count refused before it is counted itself.
        l.leituraNaRecusa = l.depois;
        // Enter, as the refusal asks, records the count kept on screen.
        l.aposRecusa = [](QWidget* w, TecladoX& teclado) {
            teclado.digita(QStringLiteral("\r"), 1, 50);
            QTRY_COMPARE_WITH_TIMEOUT(guardado("SELECT COUNT(*) FROM bala"), QStringList{"2"}, 5000);
            QTRY_COMPARE(texto(w, "GR"), QString());
        };
        t["balanco"] = l;
    }
    {
        // A movement with its line of 0002 posted (F1), saved from its document; a label of 0002 scanned behind
        // the save is one piece of the next movement's line.
        Linha l;
        l.grupo = 7;
        l.acao = "xzc";
        l.tecla = "F2";
        l.campo = "EE4";
        l.valor = "NF10";
        l.consulta = "SELECT NOME || '|' || TIPO || '|' || CAST(TOTAL(X1) AS INTEGER) FROM ENTRA GROUP BY CODIGO";
        l.depois = {"CONFECÇÕES ALFA|NF10|2"};
        l.caixa = "Movimentação gravada com sucesso.";
        l.proximo = "GR";
        l.prepara = [](QWidget* w) {
            foca(acha(w, "EE5"));
            enter(acha(w, "EE5"));
            editavel(w, "EE3", "CONFECÇÕES ALFA");
            digita(acha(w, "GR"), "0002");
            enter(acha(w, "GR"));
            digita(acha(w, "X1"), "2");
            foca(acha(w, "ET"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            processa();
        };
        l.leitura = "000201\r";
        l.tomouLeitura = [](QWidget* w) {
            return texto(w, "GR") == QLatin1String("0002") && texto(w, "X1") == QLatin1String("1");
        };
        // Saved again once the store is free: the movement kept on screen stored once, its line not doubled.
        l.aposRecusa = [](QWidget*, TecladoX& teclado) {
            teclado.teclas({"F2"}, 1, 50);
            QTRY_COMPARE_WITH_TIMEOUT(guardado("SELECT COUNT(*) FROM ENTRA"), QStringList{"1"}, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        };
        t["ENTRADA"] = l;
    }
    {
        // A customer's order with its line of 0013 registered (F1), saved from its number; a label of 0013 scanned
        // behind the save is one piece of the next order's line.
        Linha l;
        l.grupo = 7;
        l.acao = "rft";
        l.tecla = "Alt+g";
        l.campo = "EE4";
        l.valor = "P-77";
        l.consulta = "SELECT NOME || '|' || TIPO || '|' || CAST(TOTAL(X3) AS INTEGER) FROM SAI GROUP BY CODIGO";
        l.depois = {"MARIA SILVA|P-77|2"};
        l.caixa = "Pedido gravado com sucesso.";
        l.proximo = "GR";
        l.prepara = [](QWidget* w) {
            editavel(w, "EE3", "MARIA SILVA");
            auto* abas = acha<QTabWidget>(w, "SSTab1");
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(acha(w, "GR")))
                    abas->setCurrentIndex(i);
            digita(acha(w, "GR"), "0013");
            enter(acha(w, "GR"));
            digita(acha(w, "X3"), "2");
            foca(acha(w, "E7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            processa();
            abas->setCurrentIndex(0);
        };
        l.leitura = "001303\r";
        l.tomouLeitura = [](QWidget* w) {
            return texto(w, "GR") == QLatin1String("0013") && texto(w, "X3") == QLatin1String("1");
        };
        // Saved again once the store is free: the order kept on screen stored once.
        l.aposRecusa = [](QWidget*, TecladoX&) {
            atalhoX("g");
            QTRY_COMPARE_WITH_TIMEOUT(guardado("SELECT COUNT(*) FROM SAI"), QStringList{"1"}, 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        };
        t["PEDIDO"] = l;
    }
    {
        // An amount corrected in the cash book's list: the cell being corrected, Enter stores it. The list stays on
        // the entry corrected.
        Linha l;
        l.grupo = 9;
        l.tecla = "Return";
        l.campo = "celula";
        l.valor = "123,45";
        l.consulta = "SELECT codigo || '=' || A5 FROM CAIXA ORDER BY codigo";
        l.depois = {"0000001=1000000", "0000002=1234500"};
        l.proximo = "DBGrid1";
        l.prepara = [](QWidget* w) {
            auto* g = acha<QTableView>(w, "DBGrid1");
            const int linha = g->model()->match(g->model()->index(0, 6), Qt::DisplayRole, "0000002").value(0).row();
            g->setCurrentIndex(g->model()->index(linha, 4));
            foca(g);
            QTest::keyClick(g, Qt::Key_F2);
        };
        t["BUSCAIXA"] = l;
    }
    {
        // The accounts paid of a period deleted, asked first, from the accounts' search: only those go; deleted,
        // the window closes on the search.
        Linha l;
        l.grupo = 9;
        l.botao = "SSCommand3";
        l.campo = "D2";
        l.consulta = "SELECT CODIGO FROM CONTAS ORDER BY CODIGO";
        l.depois = {"000002", "000003", "000004"};
        l.perguntas = {"Deseja apagar todas as contas pagas, dentro do período selecionado?"};
        l.sim = "s";
        l.sobre = "BUSCON";
        l.prepara = [](QWidget* w) { acha<QTabWidget>(w, "SSTab1")->setCurrentIndex(1); };
        t["CONBX"] = l;
    }
    {
        // A sale of one shirt, its payment form and salesperson filled in on the closing page, recorded by
        // "01- Grava venda": clicked, or Enter on it once the clerk has come to it. It says so on the item page,
        // where the next customer's first code goes; a label scanned behind it starts that sale.
        Linha l;
        l.grupo = 6;
        l.tecla = "Return";
        l.teclaEm = "Command2";
        l.botao = "Command2";
        l.campo = "VEN";
        l.valor = "ANA";
        l.consulta =
            "SELECT CODIGO || '|' || substr(V1, 2, 6) || '|' || CAST(QTDA AS INTEGER) FROM VENDA ORDER BY rowid";
        l.depois = {"00000001|000101|1"};
        l.proximo = "GR";
        // Refused, the clerk is back on "01- Grava venda": Enter records the sale again.
        l.recusaEm = "Command2";
        l.aposRecusa = [](QWidget*, TecladoX& teclado) {
            teclado.digita(QStringLiteral("\r"), 1, 50);
            QTRY_COMPARE_WITH_TIMEOUT(guardado("SELECT COUNT(DISTINCT CODIGO) FROM VENDA"), QStringList{"1"}, 5000);
        };
        l.prepara = [](QWidget* w) {
            auto* gr = acha<QLineEdit>(w, "GR");
            foca(gr);
            QTest::keyClicks(gr, "000101");
            enter(gr);
            QTRY_COMPARE(acha<QTableWidget>(w, "Grid1")->rowCount(), 1);
            acha<QTabWidget>(w, "SSTab1")->setCurrentIndex(1);
            QWidget* k4 = acha(w, "K4");
            foca(k4);
            QTest::keyClicks(k4, "DINHEIRO");
            QTest::keyClick(k4, Qt::Key_Tab);
            processa();
        };
        l.leitura = "000201\r";
        l.tomouLeitura = [](QWidget* w) {
            const auto* g = acha<QTableWidget>(w, "Grid1");
            return g->rowCount() == 1 && g->item(0, 1) && g->item(0, 1)->text().contains(QLatin1String("CAMISETA"));
        };
        t["VENDA"] = l;
    }
    {
        // The sale's print window: the network path typed in its box is kept as the box is left for "02- Formato
        // Cupom", which then prints the coupon; the window stays, the clerk back in the box.
        Linha l;
        l.grupo = 6;
        l.botao = "Command2";
        l.campo = "Combo1";
        l.valor = "\\\\SERVIDOR\\CUPOM";
        l.consulta = "SELECT a1 FROM impeven2";
        l.depois = {"\\\\SERVIDOR\\CUPOM"};
        l.proximo = "Combo1";
        l.imprime = true;
        // Printed with no wait and no box, the keys act as typed: the button clicked has the keyboard, as
        // anywhere, and the blank presses it again.
        l.outrasImpressoes = {{{Instantanea, Letras}, 1}};
        l.abre = [] {
            if (auto* janela = Janelas::instancia<vendaimpre>(QStringLiteral("vendaimpre")))
                janela->defineVenda(DadosVendaImpressa());
            return Janelas::abre(QStringLiteral("vendaimpre"));
        };
        t["vendaimpre"] = l;
    }
    {
        // Sale 7's shirt in P exchanged for the same shirt in M, the code typed and looked up by Enter, which goes on
        // to "> GRAVA", asked first. A label of the jeans scanned behind the save is the next product handed over.
        Linha l;
        l.grupo = 8;
        l.tecla = "Return Return";
        l.botao = "Command2";
        l.campo = "T2";
        l.valor = "010103";
        l.consulta = "SELECT V1 || '|' || CAST(QTDA AS INTEGER) FROM VENDA ORDER BY rowid";
        l.depois = {">010103-CAMISA LISA|1"};
        l.perguntas = {"Confirma operação?"};
        l.caixa = "Operação realizada.";
        l.proximo = "T2"; // the code of the next product handed over
        l.prepara = [](QWidget* w) {
            defineTexto(acha(w, "nr"), "7");
            acha<QAbstractButton>(w, "Command1")->click();
            auto* g = acha<QTableWidget>(w, "Grid1");
            QTRY_COMPARE(g->rowCount(), 1);
            // Chosen at the keyboard, Enter on its line.
            foca(g);
            g->setCurrentCell(0, 1);
            enter(g);
            QTRY_COMPARE(texto(w, "p4"), QStringLiteral("P"));
        };
        l.leitura = "020203\r";
        l.tomouLeitura = [](QWidget* w) {
            return texto(w, "T2") == QLatin1String("020203") && texto(w, "T1") == QLatin1String("1");
        };
        t["troca"] = l;
    }
    {
        // An entry line's two pieces of size 1 corrected to five in the grid's cell, stored by Enter with no word.
        // A label scanned behind it asks for the lines of its reference.
        Linha l;
        l.grupo = 8;
        l.tecla = "Return";
        l.campo = "editorQuantidade";
        l.valor = "5";
        l.consulta = "SELECT CAST(X1 AS INTEGER) || '|' || CAST(QTDA AS INTEGER) FROM ENTRA";
        l.depois = {"5|5"};
        l.proximo = "DBGrid1"; // on the cell corrected, the next one an arrow away
        l.prepara = [](QWidget* w) {
            auto* grade = acha<QTableView>(w, "DBGrid1");
            const QModelIndex celula = grade->model()->index(0, colunaX1(grade));
            // The window settled on the screen first: an editor loses a late activation's focus and is put away.
            QTest::qWait(300);
            grade->setFocus(Qt::OtherFocusReason);
            grade->setCurrentIndex(celula);
            grade->edit(celula);
            QLineEdit* editor = nullptr;
            QTRY_VERIFY((editor = grade->findChild<QLineEdit*>(QStringLiteral("editorQuantidade"))) &&
                        editor->hasFocus());
        };
        l.leitura = "000101\r";
        l.tomouLeitura = [](QWidget* w) { return texto(w, "GR") == QLatin1String("0001"); };
        // A label scanned behind the refused correction, taken once the store is free, stores the correction still
        // open in its cell first, as a scan does with any correction being typed.
        l.leituraNaRecusa = {"5|5"};
        // The refused correction stays open in its cell as typed, over what is stored: Enter saves it.
        l.aposRecusa = [](QWidget* w, TecladoX& teclado) {
            auto* grade = acha<QTableView>(w, "DBGrid1");
            QCOMPARE(grade->currentIndex(), grade->model()->index(0, colunaX1(grade)));
            QCOMPARE(grade->currentIndex().data().toString(), QStringLiteral("2"));
            teclado.digita(QStringLiteral("\r"), 60, 50);
            QTRY_COMPARE_WITH_TIMEOUT(guardado("SELECT CAST(X1 AS INTEGER) FROM ENTRA"), QStringList{"5"}, 5000);
        };
        t["deve"] = l;
    }
    return t;
}

// The store each window opens on.
void semeia(const QString& nome)
{
    if (nome == QLatin1String("PRODUTO")) {
        const QVariantMap grupo{{QStringLiteral("E1"), QStringLiteral("CAMISARIA")}};
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {3}, grupo)
            .referencia(QStringLiteral("0002"), QStringLiteral("SAIA"), {1}, grupo);
    }
    if (nome == QLatin1String("ENTRADA"))
        Loja()
            .gradePadrao()
            .fornecedor(QStringLiteral("000001"), QStringLiteral("CONFECÇÕES ALFA"))
            .referencia(QStringLiteral("0002"), QStringLiteral("SAIA"), {1});
    if (nome == QLatin1String("PEDIDO"))
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0013"), QStringLiteral("CALÇA JEANS"), {3})
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA SILVA"));
    if (nome == QLatin1String("BUSCAIXA")) {
        lancamento(QStringLiteral("0000001"), QDate(2024, 3, 14), QStringLiteral("Crédito"), 10000);
        lancamento(QStringLiteral("0000002"), QDate(2024, 3, 15), QStringLiteral("Débito"), 3000);
    }
    if (nome == QLatin1String("CONBX")) {
        const auto paga = [](const char* codigo, const char* operacao, const char* bx, const QDate& dia) {
            Loja::insere(QStringLiteral("CONTAS"), {{"CODIGO", codigo}, {"D1", operacao}, {"BX", bx}, {"D3", dia}});
        };
        const QDate hoje(2024, 3, 15);
        paga("000001", "Pagar", "F", hoje);
        paga("000002", "Pagar", "A", hoje);
        paga("000003", "Receber", "F", hoje);
        paga("000004", "Pagar", "F", hoje.addDays(-1));
    }
    if (nome == QLatin1String("troca")) {
        // Sale 7: one shirt in P at the instalment price.
        const QVariant preco = Money::fromCentavos(2290).toDb();
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {2, 3})
            .referencia(QStringLiteral("0202"), QStringLiteral("CALÇA JEANS"), {3, 4})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0101"), {{2, 10}, {3, 10}})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0202"), {{3, 10}, {4, 10}})
            .movimento(QStringLiteral("VENDA"), QStringLiteral("00000007"), QStringLiteral("0101"), {{2, 1}},
                       {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")},
                        {QStringLiteral("DATA"), QStringLiteral("2024-03-10")},
                        {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
                        {QStringLiteral("PAGAMENTO"), QStringLiteral("DINHEIRO")},
                        {QStringLiteral("VALOR"), preco},
                        {QStringLiteral("V1"), QStringLiteral(">010102-CAMISA LISA")},
                        {QStringLiteral("V2"), QStringLiteral("P")},
                        {QStringLiteral("V3"), preco},
                        {QStringLiteral("V4"), preco}});
    }
    if (nome == QLatin1String("deve"))
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {1})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{1, 2.0}},
                       {{"NOME", "ZULU"}, {"DATA", "2024-03-01"}, {"VALOR", 10000}, {"TOTAL", 20000}});
    if (nome == QLatin1String("bxx"))
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-15"), 10000);
    if (nome == QLatin1String("VENDA")) {
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"))
            .referencia(QStringLiteral("0002"), QStringLiteral("CAMISETA LISA"));
        Loja::insere(QStringLiteral("SALA"),
                     {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
        Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
    }
    if (nome == QLatin1String("balanco"))
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {1, 2, 3})
            .referencia(QStringLiteral("0205"), QStringLiteral("MEIA"), {1});
}

// The keys of each typing, as X names them, and how the word of the save names them (empty: nothing to name).
QStringList teclasDe(Digitacao d, const Linha& l)
{
    switch (d) {
    case Proximos:
        return {"Tab", "Tab", "Return", "Return"};
    case Letras:
        return {"space", "X", "BackSpace", "B", "Tab", "Y"};
    case Leitura:
        return TecladoX::nomes(l.leitura);
    case Acentos:
        return {"dead_acute", "e", "dead_tilde", "a"};
    }
    return {};
}

QString nomeado(Digitacao d, const Linha& l)
{
    if (!l.senha.isEmpty())
        return l.senha.value(d);
    switch (d) {
    case Letras:
        return QStringLiteral("\" B\", \"Y\"");
    case Acentos:
        return QStringLiteral("\"éã\"");
    case Proximos:
        // Tab only moves; each Enter would have acted, and is named.
        return QStringLiteral("Enter, Enter");
    default:
        return {};
    }
}

// Whether a box asked about deleting.
bool perguntouExclusao(const QStringList& textos)
{
    for (const QString& t : textos)
        if (t.contains(QStringLiteral("exclu"), Qt::CaseInsensitive) ||
            t.contains(QStringLiteral("apagar"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Every box that came on screen, with its text as it stood when it left: also those the clerk's own typing
// answered before the test's answerer saw them.
struct Caixas : QObject
{
    QStringList textos;
    QList<QPointer<QMessageBox>> abertas;
    QList<qint64> vidas; // how long each was on screen, in ms (-1: still up)
    QElapsedTimer relogio;
    Caixas()
    {
        relogio.start();
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* caixa = qobject_cast<QMessageBox*>(objeto);
        if (!caixa || (evento->type() != QEvent::Show && evento->type() != QEvent::Hide))
            return false;
        qsizetype i = abertas.indexOf(caixa);
        if (i < 0) {
            abertas << caixa;
            textos << caixa->text();
            vidas << -relogio.elapsed() - 1;
            i = textos.size() - 1;
        }
        textos[i] = caixa->text();
        if (evento->type() == QEvent::Hide && vidas[i] < 0)
            vidas[i] = relogio.elapsed() + vidas[i] + 1;
        return false;
    }
};

// A window of the table opened and filled, the clerk in the field the save starts from.
struct Tela
{
    QPointer<QWidget> w;
    QPointer<QWidget> baixo; // the window it was opened over
    QLineEdit* linha = nullptr;
    QString valor;   // what the field holds
    QString proximo; // where the keyboard goes after a success
};

void abreTela(const Linha& l, const QString& nome, Tela& t)
{
    QPointer<QWidget>& baixo = t.baixo;
    if (!l.sobre.isEmpty()) {
        baixo = Janelas::abre(l.sobre);
        QVERIFY(baixo);
        baixo->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(baixo, 10000));
    }
    // No field named: back where the clerk was on the window beneath.
    const QString proximo =
        !l.proximo.isEmpty() || !baixo || !baixo->focusWidget() ? l.proximo : baixo->focusWidget()->objectName();
    QPointer<QWidget> w = l.abre ? l.abre() : baixo ? Janelas::abreModal(nome) : Janelas::abre(nome);
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, 10000));
    if (l.prepara)
        l.prepara(w);
    QWidget* campo = acha(w, l.campo);
    auto* linha = qobject_cast<QLineEdit*>(campo) ? qobject_cast<QLineEdit*>(campo) : campo->findChild<QLineEdit*>();
    QVERIFY(linha);
    // No value given: the field as the window shows it.
    const QString valor = l.valor.isEmpty() ? linha->text() : l.valor;
    foca(campo);
    if (linha->text() != valor) {
        linha->clear();
        QTest::keyClicks(linha, valor);
    }
    QTRY_VERIFY(campo->hasFocus());
    t.w = w;
    t.linha = linha;
    t.valor = valor;
    t.proximo = proximo;
}

// A print system that takes a second to answer each look-up (its queues, a queue's state): the save is followed
// by a printer wait.
class ImpressoraLenta : public ImpressaoDesviada
{
public:
    bool consultaFila(const QString& fila) override
    {
        QThread::msleep(1000);
        return ImpressaoDesviada::consultaFila(fila);
    }
    bool consultaServidor(ServidorImpressao& resposta) override
    {
        QThread::msleep(1000);
        return ImpressaoDesviada::consultaServidor(resposta);
    }
};

} // namespace

class TstTeclasGravacaoX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;
    QMap<QString, Linha> m_tabela = tabela();

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        registraTodasJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // A long group runs in parts side by side (tavra_partes): each takes its share of the rows.
    void init()
    {
        if (!nestaParte())
            QSKIP("outra parte do programa");
    }

    void cleanup()
    {
        // Gone without the question a window with lines not saved asks on closing (after a refusal): no one is
        // there to answer it.
        for (const QString& nome : {QStringLiteral("ENTRADA"), QStringLiteral("PEDIDO")})
            delete Janelas::existente(nome);
        // A cell the typing left being corrected is stored as the window closes, and may be refused with a box.
        AtendeCaixas fim;
        Janelas::fechaTodas();
        processa();
        m_amb.reset();
    }

    // Every window of the program's registry either has a row in the table or keeps nothing.
    void todaJanelaQueGravaTemLinha_data()
    {
        QTest::addColumn<QString>("nome");
        if (GrupoTeclas != 1)
            return;
        for (const QString& nome : Janelas::nomes())
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void todaJanelaQueGravaTemLinha()
    {
        if (GrupoTeclas != 1)
            QSKIP("checked by the first group");
        QFETCH(QString, nome);
        QVERIFY2(!(m_tabela.contains(nome) && naoGravam().contains(nome)), qPrintable(nome));
        QVERIFY2(m_tabela.contains(nome) || naoGravam().contains(nome),
                 qPrintable(QStringLiteral("window %1 saves? give it a row or list it as saving nothing").arg(nome)));
    }

    // A box a save raises takes as its answer only a key pressed once the clerk could see it. The answer's key typed
    // 1, 30, 80 and 150 ms behind the save's key answers nothing (a letter among them is named in the box); typed
    // 300 ms after the box came on screen, it answers, and the store holds what that answer says. A letter typed
    // behind an answer that lets the save go on is named in its outcome.
    void respostaSoDepoisDeVista_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("resposta");
        for (auto it = m_tabela.cbegin(); it != m_tabela.cend(); ++it) {
            const Linha& l = it.value();
            if (l.grupo != GrupoTeclas || l.tecla.isEmpty() || l.caixa.isEmpty())
                continue;
            for (const char* r : {"Return", "s", "n", "space", "Escape"})
                QTest::addRow("%s, %s", qPrintable(it.key()), r) << it.key() << QString::fromLatin1(r);
        }
    }
    void respostaSoDepoisDeVista()
    {
        if (!QTest::currentDataTag())
            QSKIP("no window of this group saves by its key with a box");
        QFETCH(QString, nome);
        QFETCH(QString, resposta);
        const Linha& l = m_tabela[nome];
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        semeia(nome);
        Tela tela;
        abreTela(l, nome, tela);
        if (QTest::currentTestFailed())
            return;
        const QStringList antes = guardado(l.consulta);
        const bool letra = resposta.size() == 1;
        const bool sim = resposta != QLatin1String("n") && resposta != QLatin1String("Escape");

        TecladoX teclado;
        Caixas vistas;
        // The first box gets the answer 300 ms after it has the keyboard (a letter on a word with OK alone is no
        // answer: Enter then), and a letter 150 ms behind it; any box after it, Enter.
        int atendidas = 0;
        QPointer<QWidget> atendida;
        QTimer olha;
        connect(&olha, &QTimer::timeout, this, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || caixa == atendida || QGuiApplication::focusWindow() != caixa->windowHandle())
                return;
            atendida = caixa;
            QStringList teclas{atendidas == 0 ? resposta : QStringLiteral("Return")};
            if (letra && atendidas == 0 && !caixa->button(QMessageBox::Yes))
                teclas << QStringLiteral("Return");
            teclado.teclas(teclas, 1, 300);
            if (atendidas == 0)
                teclado.teclas({QStringLiteral("a")}, 1, 150);
            ++atendidas;
        });
        olha.start(10);

        if (l.tecla.startsWith(QLatin1String("Alt+"))) {
            atalhoX(l.tecla.mid(4));
        } else {
            if (!l.teclaEm.isEmpty()) {
                QWidget* botao = acha(tela.w, l.teclaEm);
                botao->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(botao->hasFocus());
            }
            const QStringList teclas = l.tecla.split(QLatin1Char(' '));
            teclado.teclas(teclas, teclas.size() > 1 ? 150 : 1, 1);
        }
        for (int pausa : {1, 29, 50, 70})
            teclado.teclas({resposta}, 1, pausa);
        const int esperadas = int(l.perguntas.size()) + 1;
        QTRY_VERIFY2_WITH_TIMEOUT(atendidas > 0 && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()),
                                  qPrintable(vistas.textos.join(QLatin1Char('|')) + QLatin1Char(' ') + focado()),
                                  10000);
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), 10000);
        olha.stop();
        const QString junta = vistas.textos.join(QLatin1Char('|'));
        // No box was answered before the clerk could read it.
        for (qint64 vida : std::as_const(vistas.vidas))
            QVERIFY2(vida >= 250, qPrintable(QStringLiteral("%1 ms: %2").arg(vida).arg(junta)));
        if (letra)
            QVERIFY2(vistas.textos.value(0).contains(QStringLiteral("\"%1\"").arg(QString(4, resposta.at(0)))),
                     qPrintable(junta));
        if (l.perguntas.isEmpty() || sim) {
            QCOMPARE(guardado(l.consulta), l.depois);
            QVERIFY2(vistas.textos.size() >= esperadas && vistas.textos.value(esperadas - 1).startsWith(l.caixa),
                     qPrintable(junta));
            // Behind an answer that let the save go on, the letter waits for the outcome and is named there.
            if (!l.perguntas.isEmpty())
                QVERIFY2(vistas.textos.value(1).contains(QStringLiteral("\"a\"")), qPrintable(junta));
        } else {
            QCOMPARE(guardado(l.consulta), l.seNao.isEmpty() ? antes : l.seNao);
        }
    }

    // A letter two entries of one menu bar carry is no command: Alt and that letter, pressed twice, go from one
    // entry to the other and run neither (on PEDIDO, "&Exclui" beside "&Entrada" deleted the order). Every bar of
    // the registry's windows is scanned.
    void letraRepetidaNaBarra_data()
    {
        QTest::addColumn<QString>("nome");
        if (GrupoTeclas != 1)
            return;
        for (const QString& nome : Janelas::nomes())
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void letraRepetidaNaBarra()
    {
        if (GrupoTeclas != 1)
            QSKIP("checked by the first group");
        QFETCH(QString, nome);
        m_amb = std::make_unique<Ambiente>();
        QPointer<QWidget> w = Janelas::abre(nome);
        if (!w)
            QSKIP("opens only over another window");
        auto* barra = w->findChild<QMenuBar*>();
        if (!barra)
            return;
        QMap<int, QList<QAction*>> porLetra;
        for (QAction* a : barra->actions())
            if (const int letra = QKeySequence::mnemonic(a->text())[0].toCombined(); a->isVisible() && letra)
                porLetra[letra] << a;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        for (auto it = porLetra.cbegin(); it != porLetra.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            QStringList rodaram;
            for (QAction* a : it.value())
                connect(a, &QAction::triggered, w, [&rodaram, a] { rodaram << a->text(); });
            for (int vez = 0; vez < 2 && w; ++vez) {
                QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
                QTest::keyClick(foco, Qt::Key(it.key() & ~Qt::KeyboardModifierMask), Qt::AltModifier);
                processa();
            }
            QVERIFY2(rodaram.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 ran %3")
                                    .arg(nome, QKeySequence(it.key()).toString(), rodaram.join(QStringLiteral(", ")))));
        }
    }

    void teclasAtrasDaGravacao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("rota");
        QTest::addColumn<int>("espera");
        QTest::addColumn<int>("digitacao");
        for (auto it = m_tabela.cbegin(); it != m_tabela.cend(); ++it) {
            const Linha& l = it.value();
            if (l.grupo != GrupoTeclas)
                continue;
            for (int rota : {Tecla, Barra, Botao}) {
                if ((rota == Tecla && l.tecla.isEmpty()) || (rota == Barra && l.acao.isEmpty()) ||
                    (rota == Botao && l.botao.isEmpty()))
                    continue;
                for (int espera : {Instantanea, Solta, Recusa, Impressora}) {
                    if (espera == Impressora && !l.imprime)
                        continue;
                    for (int d : {Proximos, Letras, Leitura, Acentos}) {
                        if (d == Leitura && l.leitura.isEmpty())
                            continue;
                        QTest::addRow("%s, %s, %s, %s", qPrintable(it.key()), NomeRota[rota], NomeEspera[espera],
                                      NomeDigitacao[d])
                            << it.key() << rota << espera << d;
                    }
                }
            }
        }
    }
    void teclasAtrasDaGravacao()
    {
        QFETCH(QString, nome);
        QFETCH(int, rota);
        QFETCH(int, espera);
        QFETCH(int, digitacao);
        const Linha& l = m_tabela[nome];
        const auto d = static_cast<Digitacao>(digitacao);
        const bool br = d == Acentos;
        if (br)
            QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("br")}), 0);
        const auto teclado = qScopeGuard([br] {
            if (br)
                QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
        });

        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        semeia(nome);
        ImpressoraLenta lenta;
        if (espera == Impressora)
            MundoImpressao::instala(&lenta);
        const auto impressora = qScopeGuard([espera] {
            if (espera == Impressora)
                MundoImpressao::instala(nullptr);
        });
        Tela tela;
        abreTela(l, nome, tela);
        if (QTest::currentTestFailed())
            return;
        const QPointer<QWidget> w = tela.w;
        const QPointer<QWidget> baixo = tela.baixo;
        QLineEdit* linha = tela.linha;
        const QString valor = tela.valor;
        const QString proximo = tela.proximo;
        const QStringList antes = guardado(l.consulta);

        // No box up: only the window, or the one it was opened over, has the keyboard.
        const auto semCaixa = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            return !modal || modal == w || modal == baixo;
        };
        const bool esperou = espera != Instantanea;
        const bool grava = espera != Recusa;
        AtendeCaixas caixas;
        Caixas vistas;
        {
            std::unique_ptr<LojaOcupada> outra;
            const int perguntas = int(l.perguntas.size());
            // A window with questions has the store taken as its last question is answered: the save behind
            // that answer waits, whatever the window read before asking, and the keys typed behind the answer
            // all come during that wait. Taken from the start, the other terminal could let go while the
            // questions were up, and the outcome could be on screen before the clerk's last keys.
            const auto prende = [&] { outra = std::make_unique<LojaOcupada>(1200, 5000); };
            if (espera == Solta && !perguntas)
                prende();
            else if (espera == Recusa)
                outra = std::make_unique<LojaOcupada>(-1, 1000);
            QVERIFY(!outra || outra->ok());
            // The other terminal lets go before the clerk answers the refusal: what comes after it meets a free store.
            QTimer solta;
            if (espera == Recusa) {
                caixas.respostas = QStringList(perguntas, l.sim) << QString();
                connect(&solta, &QTimer::timeout, this, [&] {
                    if (caixas.textos.size() > perguntas && outra) {
                        outra.reset();
                        caixas.teclado.digita(QStringLiteral("\r"), 1, 300);
                    }
                });
                solta.start(20);
            } else {
                caixas.respostas = QStringList(perguntas, l.sim);
            }
            if (rota == Botao) {
                clicaX(acha<QAbstractButton>(w, l.botao));
            } else if (rota == Barra) {
                const QStringList barra = teclasDaBarra(w, acha<QAction>(w, l.acao));
                QVERIFY2(!barra.isEmpty(), qPrintable(l.acao));
                caixas.teclado.teclas(barra, 50, 1);
            } else if (l.tecla.startsWith(QLatin1String("Alt+"))) {
                atalhoX(l.tecla.mid(4));
            } else {
                if (!l.teclaEm.isEmpty()) {
                    QWidget* botao = acha(w, l.teclaEm);
                    botao->setFocus(Qt::TabFocusReason);
                    QTRY_VERIFY(botao->hasFocus());
                }
                // Keys one after another at a person's pace.
                const QStringList teclas = l.tecla.split(QLatin1Char(' '));
                caixas.teclado.teclas(teclas, teclas.size() > 1 ? 150 : 1, 1);
            }
            // A scanner's pace for a label, a person's for the rest.
            const QStringList digitadas = teclasDe(d, l);
            const int intervalo = d == Leitura ? 2 : 50;
            const int pausa = esperou ? 150 : 1;
            if (perguntas)
                caixas.depois = [&](int n, TecladoX& teclado) {
                    if (n != perguntas - 1)
                        return;
                    // The answer is queued at the X server, not yet read by the program.
                    if (espera == Solta) {
                        prende();
                        QVERIFY(outra->ok());
                    }
                    teclado.teclas(digitadas, intervalo, pausa);
                };
            else
                caixas.teclado.teclas(digitadas, intervalo, pausa);
            if (!l.caixa.isEmpty() || !grava)
                QTRY_VERIFY_WITH_TIMEOUT(vistas.textos.size() > perguntas, 10000);
            else
                QTRY_COMPARE_WITH_TIMEOUT(guardado(l.consulta), l.depois, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(semCaixa(), 10000);
        }
        QTest::qWait(500);
        QTRY_VERIFY_WITH_TIMEOUT(semCaixa() && !LeitorCodigos::algumRetendo(), 10000);
        const QString junta = vistas.textos.join(QLatin1Char('|'));
        QStringList textos = vistas.textos;
        for (const QString& pergunta : l.perguntas) {
            QVERIFY2(!textos.isEmpty() && textos.takeFirst().startsWith(pergunta), qPrintable(junta));
        }

        if (grava && !l.sobre.isEmpty())
            QTRY_VERIFY(!w || !w->isVisible());
        // Stored once, as the screen held it: nothing deleted, nothing joined; refused, nothing changed.
        QCOMPARE(guardado(l.consulta), grava                                          ? l.depois
                                       : d == Leitura && !l.leituraNaRecusa.isEmpty() ? l.leituraNaRecusa
                                                                                      : antes);
        // A deletion the save is (asked before it) is answered once: no other question about deleting.
        QVERIFY2(!perguntouExclusao(textos), qPrintable(junta));
        if (d == Leitura && grava)
            QVERIFY2(l.tomouLeitura(w),
                     qPrintable((controle(w, l.campo) ? texto(w, l.campo) : focado()) + QLatin1Char(' ') + junta));
        if (l.imprime) {
            QCOMPARE(ImpressaoDesviada::saidas().size(), (grava ? 1 : 0) + l.outrasImpressoes.value({espera, d}));
        }
        if (!esperou) {
            // The keys behind an instant save act as on an idle program.
            if (!l.caixa.isEmpty())
                QVERIFY2(textos.value(0).startsWith(l.caixa), qPrintable(junta));
            return;
        }

        // The typing named in the outcome, never used.
        const QString naoUsado = nomeado(d, l);
        const QString frase = QStringLiteral("não foi usado: %1.").arg(naoUsado);
        if (!grava) {
            QVERIFY2(textos.size() == 1 || d == Leitura, qPrintable(junta));
            const QString recusa = textos.value(0);
            QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
            QVERIFY2(naoUsado.isEmpty() ? !recusa.contains(QStringLiteral("não foi usado")) : recusa.contains(frase),
                     qPrintable(recusa));
            QVERIFY2(!recusa.contains(QStringLiteral("digitado ou lido")), qPrintable(recusa));
            if (d != Leitura)
                QCOMPARE(texto(w, l.campo), valor);
        } else if (!l.caixa.isEmpty()) {
            QVERIFY2(d == Leitura ||
                         textos == QStringList{naoUsado.isEmpty() ? l.caixa
                                                                  : l.caixa +
                                                                        QStringLiteral("\nO que foi digitado durante a "
                                                                                       "espera ") +
                                                                        frase},
                     qPrintable(junta));
        } else {
            QVERIFY2(textos.isEmpty(), qPrintable(junta));
            // A window that closes on its success names it on the one beneath.
            QWidget* onde = l.sobre.isEmpty() ? w.data() : baixo.data();
            QVERIFY(onde);
            QVERIFY2(naoUsado.isEmpty() || naJanela(onde).contains(frase), qPrintable(naJanela(onde)));
        }
        // A password never shown.
        if (!l.senha.isEmpty())
            QVERIFY2(!junta.contains(QStringLiteral("\" B\"")) && !junta.contains(QStringLiteral("éã")),
                     qPrintable(junta));

        // The keyboard in a field, never on the menu bar or a button (but the one a refused save goes back to).
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QVERIFY2(!qobject_cast<QMenuBar*>(foco) &&
                     (!qobject_cast<QAbstractButton*>(foco) || (!grava && foco->objectName() == l.recusaEm)),
                 foco->metaObject()->className());
        if (d == Leitura)
            return;
        if (grava) {
            if (ConfereFoco) {
                QCOMPARE(focado(), proximo);
            }
            return;
        }
        if (ConfereFoco && !l.recusaEm.isEmpty()) {
            QCOMPARE(focado(), l.recusaEm);
        } else if (ConfereFoco) {
            QCOMPARE(focado(), l.campo);
            auto* editado = qobject_cast<QLineEdit*>(foco) ? qobject_cast<QLineEdit*>(foco) : linha;
            QCOMPARE(editado->selectedText(), editado->text());
        }
        if (l.aposRecusa) {
            l.aposRecusa(w, caixas.teclado);
            QCOMPARE(guardado(l.consulta), l.depois);
        }
    }
};

QTEST_MAIN(TstTeclasGravacaoX)
#include "tst_teclasgravacaox.moc"
