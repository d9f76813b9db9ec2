/*
 * Tests the closing-of-day and commissions reports that ligaRelatoriosContas connects to a window,
 * using fixed data and hand-counted results. Each test creates an Ambiente set to Hoje and, in
 * most cases, fills the database through dia(). It then builds a window with contas(), whose
 * masked date fields, grids and menu actions the reports find by object name, and fires an action
 * through menu(). Printing goes to files through ImpressaoDesviada. linhasPorta() unwraps the port
 * output and simples() flattens PDF text, so both can be compared with figures such as ticket().
 */
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/saidaimpressao.h"
#include "common/teclado.h"
#include "finreports/relatorioscontas.h"
#include "loja.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The fixed day passed to every Ambiente, so the ticket header and every "today" in the expected
// figures stay stable.
const QDate Hoje(2024, 3, 15);
// The ticket's separator line: two blanks, then 53 dashes.
const QString Tracos = QStringLiteral("  ") + QString(53, QLatin1Char('-'));

// A day of the store: two sales today (one of two items), one yesterday; the accounts they posted, a bill
// paid today, an open account, money received today on an old account, and rows that cannot be read.
void dia()
{
    // The store name: the port ticket expects it without the accent (MODAS JOAO), while the page
    // report keeps MODAS JOÃO.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?"), {QStringLiteral("MODAS JOÃO")}));
    // The three payment forms; both reports list them in alphabetical order, CARTAO, CHEQUE,
    // DINHEIRO, even where a form has no amount.
    for (const char* forma : {"DINHEIRO", "CARTÃO", "CHEQUE"})
        Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QString::fromUtf8(forma)}});
    // X9 is the rate the commission grid shows. BETO's 2,5 on 50,50 gives 1,2625, shown as 1,26;
    // CAIO's 0 gives 0,00. The rows go in out of order, yet the reports list ANA, BETO, CAIO.
    Loja::insere(QStringLiteral("SALA"), {{"X1", "0002"}, {"X2", "BETO"}, {"X9", 2.5}});
    Loja::insere(QStringLiteral("SALA"), {{"X1", "0001"}, {"X2", "ANA"}, {"X9", 5}});
    Loja::insere(QStringLiteral("SALA"), {{"X1", "0003"}, {"X2", "CAIO"}, {"X9", 0}});
    // Amounts are in cents, so 10000 shows as 100,00. The first sale has two items but is counted
    // once at its total. The second is stored in lower case and still adds to CARTÃO. The third is
    // yesterday's and only counts in periods that reach 14/03.
    venda(QStringLiteral("00000001"), Hoje, QStringLiteral("ANA"), QStringLiteral("DINHEIRO"), 10000, 2);
    venda(QStringLiteral("00000002"), Hoje, QStringLiteral("BETO"), QStringLiteral("cartão"), 5050);
    venda(QStringLiteral("00000003"), Hoje.addDays(-1), QStringLiteral("CAIO"), QStringLiteral("DINHEIRO"), 3000);

    const QString r = QStringLiteral("Receber"), p = QStringLiteral("Pagar"), f = QStringLiteral("F");
    // Accounts settled today: 000001 and 000002 become the entries 100,00 and 50,50, and 000003 is
    // the exit LUZ 80,00. Today's DINHEIRO of 180,00 is 100,00 + 80,00.
    conta("000001", r, f, Hoje, Hoje, "00000001", 10000, {{"D7", "DINHEIRO"}, {"D8", "ana"}});
    conta("000002", r, f, Hoje, Hoje, "00000002", 5050, {{"D7", "Cartão"}, {"D8", "BETO"}});
    conta("000003", p, f, Hoje, Hoje, "", 8000, {{"D6", "LUZ"}, {"D7", "DINHEIRO"}});
    // Status A is the open account: it adds 20,00 to CHEQUE only, never to the entries.
    conta("000004", r, QStringLiteral("A"), Hoje, Hoje, "", 2000, {{"D7", "CHEQUE"}});
    // Dated five days ago but settled today, so it is an entry. Its document NF 9 at 50 cents
    // prints as ",50" and brings the entries to 100 + 50,50 + 0,50 = 151,00.
    conta("000005", r, f, Hoje.addDays(-5), Hoje, "NF 9", 50, {{"D7", ""}});
    // Second date yesterday, first date tomorrow. It is the "    | 7,00" entry of the 14/03
    // closing. It adds 7,00 to DINHEIRO and to ANA only when the period ends on 16/03 (187,00 and
    // 107,00).
    conta("000006", r, f, Hoje.addDays(1), Hoje.addDays(-1), "", 700, {{"D7", "DINHEIRO"}, {"D8", "ANA"}});
    // An unreadable date and, below, an unreadable amount: the expected tickets show neither row.
    conta("000007", r, f, QStringLiteral("lixo"), QStringLiteral("lixo"), "X", 900, {{"D7", "DINHEIRO"}});
    conta("000008", p, f, Hoje, Hoje, "", QStringLiteral("abc"), {{"D6", "ILEGIVEL"}, {"D7", "DINHEIRO"}});
}

// The ticket of that day, as counted by hand (the end of the period also today).
QStringList ticket()
{
    // The port ticket as linhasPorta() returns it, with prefix and CR removed. Balance = 151,00 −
    // 80,00 = 71,00, and sales of the day = 100,00 + 50,50 = 150,50.
    QStringList t{QStringLiteral(" "),
                  Tracos,
                  QStringLiteral("  MODAS JOAO"),
                  QStringLiteral(" FECHAMENTO DE MOVIMENTO - DATA: 15/03/2024"),
                  Tracos,
                  QStringLiteral(" ENTRADAS"),
                  QStringLiteral("  00000001  | 100,00"),
                  QStringLiteral("  00000002  | 50,50"),
                  QStringLiteral("  NF 9  | ,50"),
                  Tracos,
                  QStringLiteral(" SAIDAS"),
                  QStringLiteral("  LUZ  | 80,00"),
                  Tracos,
                  QStringLiteral(" TOTAL DE ENTRADAS R$. 151,00"),
                  QStringLiteral(" TOTAL DE SAIDAS   R$. 80,00"),
                  QStringLiteral("             SALDO R$.71,00"),
                  QString(),
                  QStringLiteral(" VENDAS DO DIA R$.150,50"),
                  QString(),
                  QString(),
                  Tracos,
                  QStringLiteral(" VENDAS POR FORMA DE PAGAMENTO"),
                  QStringLiteral(" >CARTAO  > R$: 50,50"),
                  QStringLiteral(" >CHEQUE  > R$: 20,00"),
                  QStringLiteral(" >DINHEIRO  > R$: 180,00"),
                  Tracos,
                  QStringLiteral(" VENDAS POR VENDEDOR"),
                  QStringLiteral(" >ANA  > R$: 100,00"),
                  QStringLiteral(" >BETO  > R$: 50,50"),
                  QStringLiteral(" >CAIO  > R$: 0,00")};
    // The ticket ends with exactly ten blank lines, and the comparison counts them.
    for (int i = 0; i < 10; ++i)
        t << QString();
    return t;
}

// The accounts window's page of commissions and reports menu, as far as these reports use them.
std::unique_ptr<QWidget> contas(const QStringList& faltando = {})
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QStringLiteral("Contas"));
    auto* lay = new QVBoxLayout(w.get());
    // Any name listed in faltando is skipped, so controlesAusentes can build a window that lacks
    // those controls.
    const auto falta = [&](const char* nome) { return faltando.contains(QString::fromLatin1(nome)); };
    // D2, D3, K1 and K2 are masked date fields, each starting at Hoje's text.
    for (const char* nome : {"D2", "D3", "K1", "K2"}) {
        if (falta(nome))
            continue;
        auto* c = new CampoMascara(w.get());
        c->setObjectName(QString::fromLatin1(nome));
        c->setMascara(QStringLiteral("##/##/####"));
        c->setTexto(QStringLiteral("15/03/2024"));
        lay->addWidget(c);
    }
    if (!falta("Command1")) {
        auto* ver = new QPushButton(QStringLiteral("VER"), w.get());
        ver->setObjectName(QStringLiteral("Command1"));
        lay->addWidget(ver);
    }
    // Grid3 gets four columns (name, sales, rate, commission) and Grid2 two (form, amount),
    // matching the rows compared in comissoes.
    for (const auto& [nome, colunas] : {std::pair{"Grid3", 4}, std::pair{"Grid2", 2}}) {
        if (falta(nome))
            continue;
        auto* g = new QTableWidget(0, colunas, w.get());
        g->setObjectName(QString::fromLatin1(nome));
        lay->addWidget(g);
    }
    // The menu actions start disabled. menu() requires them enabled, so only those that
    // ligaRelatoriosContas enables can be fired.
    for (const char* nome : {"FFDD", "Mo", "sddssds"}) {
        if (falta(nome))
            continue;
        auto* a = new QAction(QString::fromLatin1(nome), w.get());
        a->setObjectName(QString::fromLatin1(nome));
        a->setEnabled(false);
        w->addAction(a);
    }
    // The keyboard handling and the reports are connected before the window is shown, and pending
    // events are processed before it is returned.
    instalaTeclado(w.get());
    ligaRelatoriosContas(w.get());
    w->show();
    processa();
    return w;
}

void menu(QWidget* w, const char* nome)
{
    // A missing or still-disabled action fails the test; the failed QVERIFY returns from this
    // helper only.
    auto* a = w->findChild<QAction*>(QString::fromLatin1(nome));
    QVERIFY(a && a->isEnabled());
    a->trigger();
    // Processes events after the trigger so that queued questions and printing finish before the
    // caller checks them.
    processa();
}

QList<QStringList> linhas(QWidget* w, const char* grade)
{
    // Reads every cell as text row by row; each cell must hold an item.
    auto* g = acha<QTableWidget>(w, QString::fromLatin1(grade));
    QList<QStringList> r;
    for (int l = 0; l < g->rowCount(); ++l) {
        QStringList c;
        for (int i = 0; i < g->columnCount(); ++i)
            c << g->item(l, i)->text();
        r << c;
    }
    return r;
}

// The lines of the last port output, each checked for the condensed-print prefix.
QStringList linhasPorta()
{
    const QStringList saidas = ImpressaoDesviada::saidas();
    // Only a last output ending in .prn counts as port output. Otherwise the list is empty, which
    // fails any comparison with ticket().
    if (saidas.isEmpty() || !saidas.last().endsWith(QLatin1String(".prn")))
        return {};
    QFile f(saidas.last());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // The whole output must end in CR LF. chopped(1) drops the final LF so split yields no
    // trailing empty line.
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("no CR LF at the end")};
    QStringList r;
    for (const QByteArray& l : bytes.chopped(1).split('\n')) {
        // Each line must start with the two-byte prefix and end in CR. The first bad line is
        // returned as text, so QCOMPARE shows it.
        if (!l.startsWith(QByteArray("\x1b\x0f", 2)) || !l.endsWith('\r'))
            return {QStringLiteral("bad line: ") + QString::fromLatin1(l)};
        // Removes the prefix and the CR, so prefix + " ENTRADAS" + CR becomes " ENTRADAS". Latin-1
        // suffices because the ticket carries no accents.
        r << QString::fromLatin1(l.mid(2).chopped(1));
    }
    return r;
}

// A text with its runs of blanks made one, as the PDF's text comes out.
QString simples(QString s)
{
    // Compiled once. \s+ also swallows line breaks, so one expected string can span several PDF
    // lines, and "SALDO R$.............  71,00" matches with a single blank.
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    return s.replace(brancos, QStringLiteral(" ")).trimmed();
}

} // namespace

// QTest runs the private slots in order. Each creates its own Ambiente and window, and all but
// datasDoPeriodo load dia().
class TstRelatoriosContas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The ticket on the printer's port: every line in condensed print, without accents, ending in CR LF,
    // with the figures of the day counted by hand (an open account counts only in its form, an old one
    // settled today is an entry, unreadable rows are left out).
    void ticketNaPorta()
    {
        Ambiente amb(Hoje);
        dia();
        auto w = contas();
        // The Yes answer is queued before the action fires, so the confirmation question receives
        // it; textos() records each question shown.
        amb.respondeSim();
        menu(w.get(), "Mo");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Confirma impressão do ticke de fechamento de caixa?")});
        QCOMPARE(linhasPorta(), ticket());
    }

    // The same figures drawn on the page printer.
    void ticketGrafico()
    {
        Ambiente amb(Hoje);
        dia();
        auto w = contas();
        amb.respondeSim();
        menu(w.get(), "sddssds");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Confirma impressão do fechamento de caixa?")});
        // Exactly one output, read back as PDF text. Unlike the port ticket, it keeps the accents
        // and shows SALDO with a dotted leader.
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString texto = simples(textoPdf(ImpressaoDesviada::saidas().first()));
        for (const char* l : {"MODAS JOÃO FECHAMENTO DE MOVIMENTO - DATA: 15/03/2024 ENTRADAS 00000001 | 100,00",
                              "NF 9 | ,50 SAIDAS LUZ | 80,00 TOTAL DE ENTRADAS R$. 151,00",
                              "TOTAL DE SAIDAS R$. 80,00 SALDO R$............. 71,00 VENDAS DO DIA R$.150,50",
                              ">CARTÃO > R$: 50,50 >CHEQUE > R$: 20,00 >DINHEIRO > R$: 180,00",
                              "VENDAS POR VENDEDOR >ANA > R$: 100,00 >BETO > R$: 50,50 >CAIO > R$: 0,00"})
            QVERIFY2(texto.contains(QString::fromUtf8(l)), qPrintable(texto));
    }

    void fechamentoComImpressora_data()
    {
        // modo is the object name of the menu action: sddssds for the page report, Mo for the
        // ticket.
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("gráfico, arquivo PDF") << "sddssds" << true;
        QTest::newRow("DOS, arquivo PDF") << "Mo" << true;
        QTest::newRow("gráfico, cancelado") << "sddssds" << false;
        QTest::newRow("DOS, cancelado") << "Mo" << false;
    }

    // Both modes go to the file chosen in their printer dialog (the DOS ticket as its lines of text);
    // Cancel in the dialog ends the closing there, without its question.
    void fechamentoComImpressora()
    {
        QFETCH(QString, modo);
        QFETCH(bool, confirma);
        Ambiente amb(Hoje);
        dia();
        auto w = contas();
        const QString pdf = amb.pasta() + QStringLiteral("/fechamento.pdf");
        int dialogos = 0;
        // Replaces the printer dialog: it counts calls, points the printer at the PDF path and
        // returns confirma as the dialog's result.
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            ++dialogos;
            p.setOutputFileName(pdf);
            return confirma;
        });
        amb.respondeSim();
        menu(w.get(), modo.toLatin1().constData());
        QCOMPARE(dialogos, 1);
        // After Cancel, no question is asked and no file is written.
        if (!confirma) {
            QCOMPARE(amb.textos(), QStringList());
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        QCOMPARE(amb.textos().size(), 1);
        // The PDF chosen in the dialog is the only output, even for the ticket.
        QCOMPARE(ImpressaoDesviada::saidas(), QStringList{pdf});
        const QString texto = simples(textoPdf(pdf));
        QVERIFY2(texto.contains(QStringLiteral("FECHAMENTO DE MOVIMENTO - DATA: 15/03/2024")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("TOTAL DE ENTRADAS R$. 151,00")), qPrintable(texto));
    }

    // The ticket's dialog proposes the queue last chosen for the port, else a raw or text queue; a queue
    // whose driver makes pages (a PDF printer, a laser) gets the text only after the clerk says so, and
    // No prints nothing. What was chosen is proposed again at the next start.
    void filaDaPorta_data()
    {
        // Each entry is a queue name and its driver, split at the first "=".
        QTest::addColumn<QStringList>("filas"); // "queue=driver"
        QTest::addColumn<QString>("proposta");
        QTest::addColumn<QString>("escolha"); // empty: the clerk keeps what was proposed
        QTest::addColumn<bool>("aceitaPagina");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<QString>("depois");
        const QStringList filas{QStringLiteral("PDF=Generic CUPS-PDF Printer"),
                                QStringLiteral("Laser=HP LaserJet 1020 Foomatic/foo2zjs-z1"),
                                QStringLiteral("Matricial=Local Raw Printer")};
        QTest::newRow("fila bruta proposta") << filas << "Matricial"
                                             << "" << false << false << "Matricial";
        QTest::newRow("driver só de texto proposto")
            << QStringList{filas.at(1), QStringLiteral("Epson=Generic text-only printer")} << "Epson"
            << "" << false << false << "Epson";
        // With no raw or text-only driver, the proposal is empty, and the next start still
        // proposes nothing.
        QTest::newRow("nenhuma fila de texto: a padrão do sistema") << filas.mid(0, 2) << ""
                                                                    << "" << false << false << "";
        // Choosing the PDF queue and refusing it prints nothing, and Matricial stays the proposal
        // for the next start.
        QTest::newRow("PDF escolhido, Não") << filas << "Matricial"
                                            << "PDF" << false << true << "Matricial";
        QTest::newRow("laser escolhida, Sim") << filas << "Matricial"
                                              << "Laser" << true << true << "Laser";
    }
    void filaDaPorta()
    {
        QFETCH(QStringList, filas);
        QFETCH(QString, proposta);
        QFETCH(QString, escolha);
        QFETCH(bool, aceitaPagina);
        QFETCH(bool, pergunta);
        QFETCH(QString, depois);
        Ambiente amb(Hoje);
        dia();
        auto w = contas();
        QList<FilaImpressora> lista;
        for (const QString& f : filas)
            lista.append({f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1)});
        QString proposto;
        // Installs the queue list, and a dialog that records the proposed queue and applies
        // escolha. It runs again after restaura to act as a new start.
        auto instala = [&] {
            FilasImpressora::defineFilas([lista] { return lista; });
            ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
                proposto = FilasImpressora::filaPorta();
                if (!escolha.isEmpty())
                    DialogoImpressora::escolheFila(p, escolha);
                return true;
            });
        };
        instala();
        // Answers are used in the order queued: first the page-driver question, then the Yes for
        // the confirmation.
        if (pergunta)
            amb.responde(aceitaPagina ? Mensagem::Resposta::Sim : Mensagem::Resposta::Nao);
        amb.respondeSim();
        menu(w.get(), "Mo");
        QCOMPARE(proposto, proposta);
        const QString confirma = QStringLiteral("Confirma impressão do ticke de fechamento de caixa?");
        // Printing happens when no page-driver question arose or when it was answered Yes.
        const bool imprime = !pergunta || aceitaPagina;
        QStringList textos;
        if (pergunta)
            textos << DialogoImpressora::PerguntaFilaDePagina.arg(escolha);
        if (imprime)
            textos << confirma;
        QCOMPARE(amb.textos(), textos);
        QCOMPARE(linhasPorta(), imprime ? ticket() : QStringList());

        // The next start of the program.
        ImpressaoDesviada::restaura();
        ImpressaoDesviada::desviaParaPasta(amb.pastaSaidas());
        escolha.clear();
        instala();
        amb.respondeNao();
        menu(w.get(), "Mo");
        QCOMPARE(proposto, depois);
    }

    // The end date widens only the amounts per form and per salesperson; a closing day left unreadable when
    // the menu is chosen becomes today; answering No prints nothing.
    void fechamento_data()
    {
        QTest::addColumn<QString>("d2");
        QTest::addColumn<QString>("d3");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<QString>("d2Depois");
        QTest::addColumn<QStringList>("linhas");
        // Ending on 16/03 adds account 000006. DINHEIRO becomes 180,00 + 7,00 = 187,00 and ANA
        // 107,00, while the sales of the day stay at 150,50.
        QTest::newRow("período até amanhã")
            << "15/03/2024"
            << "16/03/2024" << true << "15/03/2024"
            << QStringList{" VENDAS DO DIA R$.150,50", " >DINHEIRO  > R$: 187,00", " >ANA  > R$: 107,00"};
        // 31/02 is no real day, so D2 becomes today and the totals are today's.
        QTest::newRow("dia impossível") << "31/02/2024"
                                        << "" << true << "15/03/2024"
                                        << QStringList{" TOTAL DE ENTRADAS R$. 151,00", " >ANA  > R$: 100,00"};
        // On 14/03 the only entry is 000006. Its empty document prints as four blanks before the
        // bar, and yesterday's sale gives 30,00.
        QTest::newRow("ontem") << "14/03/2024"
                               << "15/03/2024" << true << "14/03/2024"
                               << QStringList{" ENTRADAS", "    | 7,00", " VENDAS DO DIA R$.30,00",
                                              " >DINHEIRO  > R$: 180,00"};
        QTest::newRow("não confirma") << "15/03/2024"
                                      << "15/03/2024" << false << "15/03/2024" << QStringList();
    }
    void fechamento()
    {
        QFETCH(QString, d2);
        QFETCH(QString, d3);
        QFETCH(bool, confirma);
        QFETCH(QString, d2Depois);
        QFETCH(QStringList, linhas);
        Ambiente amb(Hoje);
        dia();
        auto w = contas();
        // The dates are set before the action fires. D2 is read again afterwards to see whether it
        // was replaced.
        acha<CampoMascara>(w.get(), QStringLiteral("D2"))->setTexto(d2);
        acha<CampoMascara>(w.get(), QStringLiteral("D3"))->setTexto(d3);
        amb.responde(confirma ? Mensagem::Resposta::Sim : Mensagem::Resposta::Nao);
        menu(w.get(), "Mo");
        QCOMPARE(acha<CampoMascara>(w.get(), QStringLiteral("D2"))->texto(), d2Depois);
        if (!confirma) {
            QVERIFY(ImpressaoDesviada::saidas().isEmpty());
            return;
        }
        const QStringList porta = linhasPorta();
        // Only the listed lines are required, each anywhere in the ticket.
        for (const QString& l : linhas)
            QVERIFY2(porta.contains(l), qPrintable(l + QStringLiteral(" not in:\n") + porta.join(QLatin1Char('\n'))));
    }

    // "VER": every payment form and every member of staff with the sales of the period, each sale once with
    // its total whatever the letter case of its form, and the commission at the rate of the register. The
    // report prints the period searched, even after the dates were changed.
    void comissoes()
    {
        Ambiente amb(Hoje);
        dia();
        auto w = contas();
        // Printing before a search shows a message and writes nothing.
        menu(w.get(), "FFDD");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Primeiro faça a busca das comissões.")});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());

        // Typed as digits, the mask shows 01/03/2024; K2 keeps 15/03/2024 from contas().
        digita(acha(w.get(), QStringLiteral("K1")), QStringLiteral("01032024"));
        clica(acha<QPushButton>(w.get(), QStringLiteral("Command1")));
        QCOMPARE(linhas(w.get(), "Grid2"),
                 (QList<QStringList>{{" >CARTÃO", "50,50"}, {" >CHEQUE", "0,00"}, {" >DINHEIRO", "130,00"}}));
        const QList<QStringList> vendedores{{" >ANA", "100,00", "5,00", "5,00"},
                                            {" >BETO", "50,50", "2,50", "1,26"},
                                            {" >CAIO", "30,00", "0,00", "0,00"}};
        QCOMPARE(linhas(w.get(), "Grid3"), vendedores);

        // The start date changes after the search, yet the printed period below stays 01/03/2024
        // to 15/03/2024.
        digita(acha(w.get(), QStringLiteral("K1")), QStringLiteral("10032024"));
        amb.limpaMensagens();
        menu(w.get(), "FFDD");
        QCOMPARE(amb.textos().join(QLatin1Char('|')), QString());
        // TMP2 holds the Grid3 rows in rowid order, each followed by the period searched.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3, A4, DI, DF FROM TMP2 ORDER BY rowid"));
        QList<QStringList> tmp2;
        while (q.next())
            tmp2 << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
        QCOMPARE(tmp2.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tmp2[i], (vendedores[i] + QStringList{"01/03/2024", "15/03/2024"}));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString texto = simples(textoPdf(ImpressaoDesviada::saidas().first()));
        for (const char* t : {"RELATÓRIO DE COMISSÕES", "Período: 01/03/2024 a 15/03/2024", ">ANA 100,00 5,00 5,00",
                              ">BETO 50,50 2,50 1,26", ">CAIO 30,00 0,00 0,00"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));
    }

    // A period date left with no real day shows today; a real day stays as typed.
    void datasDoPeriodo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::newRow("dia real") << "01032024"
                                  << "01/03/2024";
        QTest::newRow("31 de fevereiro") << "31022024"
                                         << "15/03/2024";
        QTest::newRow("pela metade") << "0103"
                                     << "15/03/2024";
    }
    void datasDoPeriodo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        Ambiente amb(Hoje);
        auto w = contas();
        auto* k1 = acha<CampoMascara>(w.get(), QStringLiteral("K1"));
        // Clears the field, types, then moves focus to K2; leaving K1 is when its text is checked.
        // Half a date ("0103") also becomes today.
        k1->setTexto(QString());
        digita(k1, digitado);
        foca(acha(w.get(), QStringLiteral("K2")));
        QCOMPARE(k1->texto(), fica);
    }

    // A window that lacks some of the controls gets the others working and nothing breaks.
    void controlesAusentes()
    {
        Ambiente amb(Hoje);
        dia();
        // Called with null before any window exists, it must return without a visible effect.
        ligaRelatoriosContas(nullptr);
        // Without K1, K2, D2, D3, Grid2 or FFDD, VER still fills Grid3 with three rows, and the
        // ticket is dated today.
        auto w = contas({"K1", "K2", "Grid2", "FFDD", "D2", "D3"});
        clica(acha<QPushButton>(w.get(), QStringLiteral("Command1")));
        QCOMPARE(linhas(w.get(), "Grid3").size(), 3);
        amb.respondeSim();
        menu(w.get(), "Mo");
        QVERIFY(linhasPorta().contains(QStringLiteral(" FECHAMENTO DE MOVIMENTO - DATA: 15/03/2024")));
    }
};

// QTEST_MAIN creates the application object the widgets need. The moc include is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstRelatoriosContas)
#include "tst_relatorioscontas.moc"
