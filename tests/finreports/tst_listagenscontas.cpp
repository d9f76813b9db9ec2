#include "common/banco.h"
#include "common/campomascara.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "finreports/registro.h"
#include "loja.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QDate Hoje(2024, 3, 15);

// Accounts of every kind, each with its own document number to tell it in a listing.
void contas()
{
    const QString p = QStringLiteral("Pagar"), r = QStringLiteral("Receber"), a = QStringLiteral("A"),
                  f = QStringLiteral("F");
    Loja()
        .cliente(QStringLiteral("0001"), QStringLiteral("MARIA"))
        .cliente(QStringLiteral("0002"), QStringLiteral("JOSÉ"));
    conta("000001", p, a, QDate(2024, 3, 1), QDate(2024, 3, 10), "P-ABERTA", 12000,
          {{"D9", "JOSÉ"}, {"D6", "ALUGUEL"}});
    conta("000002", p, f, QDate(2024, 3, 12), QDate(2024, 3, 5), "P-PAGA", 8000,
          {{"D9", "JOSÉ"}, {"PG", QDate(2024, 3, 12)}, {"VP", 8150 * 100LL}, {"DVP", "CHQ 7"}});
    conta("000003", r, a, QDate(2024, 3, 2), QDate(2024, 3, 20), "R-ABERTA", 3000, {{"D9", "MARIA"}});
    conta("000004", r, f, QDate(2024, 3, 14), QDate(2024, 2, 1), "R-RECEB", 4500,
          {{"D9", "MARIA"}, {"PG", QDate(2024, 3, 14)}, {"VP", 4500 * 100LL}});
    conta("000005", QStringLiteral("receber"), QStringLiteral("a"), QDate(2024, 3, 3), QDate(2024, 3, 31), "R-MINUSC",
          1000, {{"D9", "Maria "}});
    conta("000006", r, a, QDate(2024, 3, 3), QVariant(), "R-SEMDATA", 1000, {{"D9", "MARIA"}});
    conta("000007", r, a, QStringLiteral("xx"), QStringLiteral("xx"), "R-LIXO", 1000, {{"D9", "MARIA"}});
    conta("000008", p, f, QDate(2024, 3, 6), QDate(2024, 3, 6), "P-SEMPG", 500, {{"D9", "JOSÉ"}});
}

QStringList documentos()
{
    return teste::linhasDe(QStringLiteral("SELECT D4 FROM Rela3 ORDER BY rowid"));
}

// Picks an entry of the chooser and presses Enter, as the clerk does; the listing window it opened.
QWidget* escolhe(const QString& entrada)
{
    QWidget* chooser = Janelas::abre(QStringLiteral("Impecon"));
    processa();
    auto* combo = acha<QComboBox>(chooser, QStringLiteral("Combo1"));
    foca(combo);
    combo->hidePopup();
    combo->setCurrentIndex(combo->findText(entrada));
    enter(combo);
    QWidget* w = Janelas::existente(entrada.contains(QStringLiteral("CLIENTE")) ? QStringLiteral("IMPECON4")
                                                                                : QStringLiteral("IMPECON2"));
    return w && w->isVisible() ? w : nullptr;
}

} // namespace

class TstListagensContas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { relatoriosfinanceiros::registraJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    // Each listing by period lists the accounts of its kind whose chosen day lies in the period (letter case
    // of the kind aside; accounts without a readable day left out), stores its title with its order and
    // prints through its template.
    void porPeriodo_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("listadas");
        QTest::newRow("a pagar por vencimento")
            << "CONTAS A PAGAR."
            << "T1"
            << "01032024"
            << "31032024"
            << "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO." << QStringList{"P-ABERTA"};
        QTest::newRow("a receber por emissão")
            << "CONTAS A RECEBER."
            << "T2"
            << "01032024"
            << "31032024"
            << "RELATÓRIO DE CONTAS A RECEBER - EMISSÃO." << QStringList{"R-SEMDATA", "R-ABERTA", "R-MINUSC"};
        QTest::newRow("pagas por operação") << "CONTAS PAGAS."
                                            << "T4"
                                            << "01032024"
                                            << "31032024"
                                            << "RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO." << QStringList{"P-PAGA"};
        QTest::newRow("pagas por vencimento")
            << "CONTAS PAGAS."
            << "T1"
            << "05032024"
            << "06032024"
            << "RELATÓRIO DE CONTAS PAGAS - VENCIMENTO." << QStringList{"P-PAGA", "P-SEMPG"};
        QTest::newRow("recebidas, dia da operação")
            << "CONTAS RECEBIDAS."
            << "T3"
            << "14032024"
            << "14032024"
            << "RELATÓRIO DE CONTAS RECEBIDAS - OPERAÇÃO." << QStringList{"R-RECEB"};
        QTest::newRow("período às avessas") << "CONTAS A PAGAR."
                                            << "T1"
                                            << "31032024"
                                            << "01032024"
                                            << "RELATÓRIO DE CONTAS A PAGAR - VENCIMENTO." << QStringList();
    }
    void porPeriodo()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, opcao);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, titulo);
        QFETCH(QStringList, listadas);
        Ambiente amb(Hoje);
        contas();
        QWidget* w = escolhe(entrada);
        QVERIFY(w && w->objectName() == QStringLiteral("IMPECON2"));
        QCOMPARE(acha<QLabel>(w, QStringLiteral("TT"))->text(), titulo.left(titulo.indexOf(QStringLiteral(" - "))));
        digita(acha(w, QStringLiteral("A2")), inicio);
        digita(acha(w, QStringLiteral("A3")), fim);
        acha<QRadioButton>(w, opcao)->setChecked(true);
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja visualizar a impressão?")});
        QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::SimNaoCancela);
        QCOMPARE(documentos(), listadas);
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = textoPdf(ImpressaoDesviada::saidas().first(), false);
        QVERIFY2(pdf.contains(titulo), qPrintable(pdf));
        // The job is named after the listing, never its template's code (the test kit names its file after the
        // job, other characters as '_').
        const QString trabalho =
            QString(titulo).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
        QVERIFY2(ImpressaoDesviada::saidas().first().contains(trabalho),
                 qPrintable(ImpressaoDesviada::saidas().first()));
        for (const char* d :
             {"P-ABERTA", "P-PAGA", "R-ABERTA", "R-RECEB", "R-MINUSC", "P-SEMPG", "R-SEMDATA", "R-LIXO"})
            QCOMPARE(pdf.contains(QString::fromLatin1(d)), listadas.contains(QString::fromLatin1(d)));
    }

    // The kinds and states are compared as the store keeps them, letter case and blanks aside, however many
    // different texts hand-typed accounts left (the listing then compares every account of the period).
    void tiposDigitadosAMao_data()
    {
        QTest::addColumn<int>("outros");
        QTest::newRow("poucos textos") << 3;
        QTest::newRow("textos demais para procurar") << 80;
    }
    void tiposDigitadosAMao()
    {
        QFETCH(int, outros);
        Ambiente amb(Hoje);
        contas();
        conta("000009", QStringLiteral(" RECEBER "), QStringLiteral(" A"), QDate(2024, 3, 3), QDate(2024, 3, 25),
              "R-BRANCOS", 700);
        for (int i = 0; i < outros; ++i)
            conta(QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0')), QStringLiteral("Tipo %1").arg(i),
                  QStringLiteral("A"), QDate(2024, 3, 3), QDate(2024, 3, 21), "OUTRO", 100);
        QWidget* w = escolhe(QStringLiteral("CONTAS A RECEBER."));
        digita(acha(w, QStringLiteral("A2")), QStringLiteral("01032024"));
        digita(acha(w, QStringLiteral("A3")), QStringLiteral("31032024"));
        acha<QRadioButton>(w, QStringLiteral("T1"))->setChecked(true);
        amb.respondeNao();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(documentos(), (QStringList{"R-ABERTA", "R-BRANCOS", "R-MINUSC"}));
    }

    // An end left blank prints up to 30/12/2099, a start left blank becomes today; the settled listing
    // carries the payment; Cancel prints nothing and keeps the rows; an open kind has no payment order.
    void periodoDetalhes()
    {
        Ambiente amb(Hoje);
        contas();
        QWidget* w = escolhe(QStringLiteral("CONTAS PAGAS."));
        digita(acha(w, QStringLiteral("A2")), QStringLiteral("01032024"));
        amb.respondeCancela();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(acha<CampoMascara>(w, QStringLiteral("A2"))->texto(), QStringLiteral("01/03/2024"));
        QCOMPARE(acha<CampoMascara>(w, QStringLiteral("A3"))->texto(), QStringLiteral("30/12/2099"));
        QCOMPARE(documentos(), (QStringList{"P-PAGA", "P-SEMPG"}));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT PG, VP, DVP, DI, DF FROM Rela3 WHERE D4 = 'P-PAGA'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2024-03-12"));
        QCOMPARE(q.value(1).toLongLong(), 8150 * 100LL);
        QCOMPARE(q.value(2).toString(), QStringLiteral("CHQ 7"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("01/03/2024"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("30/12/2099"));

        QWidget* outra = escolhe(QStringLiteral("CONTAS A PAGAR."));
        QCOMPARE(outra, w);
        QCOMPARE(acha<QLabel>(w, QStringLiteral("TT"))->text(), QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"));
        acha<QRadioButton>(w, QStringLiteral("T4"))->setChecked(true);
        amb.limpaMensagens();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(documentos(), QStringList());

        auto* a2 = acha<CampoMascara>(w, QStringLiteral("A2"));
        a2->setTexto(QString());
        digita(a2, QStringLiteral("3102"));
        foca(acha(w, QStringLiteral("A3")));
        QCOMPARE(a2->texto(), QStringLiteral("15/03/2024"));
    }

    // Two copies of the program list at the same time: each prints the accounts of the period it asked for,
    // even when the other fills the same listing for another period while its question is up.
    void duasCopiasAoMesmoTempo_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("visualizada") << int(Mensagem::Resposta::Sim);
        QTest::newRow("impressa sem visualizar") << int(Mensagem::Resposta::Nao);
    }
    void duasCopiasAoMesmoTempo()
    {
        QFETCH(int, resposta);
        Ambiente amb(Hoje);
        contas();
        OutraInstancia copia;
        QVERIFY(copia.ok());
        QWidget* w = escolhe(QStringLiteral("CONTAS A RECEBER."));
        QVERIFY(w);
        digita(acha(w, QStringLiteral("A2")), QStringLiteral("01032024"));
        digita(acha(w, QStringLiteral("A3")), QStringLiteral("31032024"));
        acha<QRadioButton>(w, QStringLiteral("T2"))->setChecked(true);
        // The other copy lists its own period meanwhile: it empties and fills the listing's rows as it stores them.
        bool preencheu = false;
        amb.aoResponder([&] {
            preencheu = copia.exec(QStringLiteral("DELETE FROM Rela3")) &&
                        copia.exec(QStringLiteral("INSERT INTO Rela3 (D4, D5, D9, RELA, DI, DF) VALUES "
                                                  "('OUTRA-COPIA', 9876500, 'OUTRO', 'OUTRA', '01/01/2027', "
                                                  "'31/01/2027')"));
        });
        amb.responde(Mensagem::Resposta(resposta));
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QVERIFY(preencheu);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja visualizar a impressão?")});
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = textoPdf(ImpressaoDesviada::saidas().first(), false);
        for (const char* d : {"R-SEMDATA", "R-ABERTA", "R-MINUSC"})
            QVERIFY2(pdf.contains(QString::fromLatin1(d)), qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("OUTRA-COPIA")), qPrintable(pdf));
        QVERIFY2(!pdf.contains(QStringLiteral("98.765,00")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("50,00")), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("01/03/2024")), qPrintable(pdf));
    }

    // The listing of one customer: the kind by the title, the due days of the period, the name whatever its
    // letter case and blanks; its print shows the customer; an empty customer is asked for.
    void porCliente_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QStringList>("listadas");
        QTest::newRow("a receber") << "CONTAS A RECEBER POR CLIENTE."
                                   << "maria"
                                   << "01032024" << QStringList{"R-ABERTA", "R-MINUSC"};
        QTest::newRow("recebidas, datas em branco") << "CONTAS RECEBIDAS POR CLIENTE."
                                                    << "MARIA"
                                                    << "" << QStringList{"R-RECEB"};
        QTest::newRow("pagas") << "CONTAS PAGAS POR CLIENTE."
                               << "JOSÉ"
                               << "" << QStringList{"P-PAGA", "P-SEMPG"};
        QTest::newRow("nome fora da lista") << "CONTAS A PAGAR POR CLIENTE."
                                            << "Consumidor final"
                                            << "" << QStringList();
    }
    // A register far longer than a drop-down holds (a store has tens of thousands of customers): the name box of
    // the listing of a customer reads only the first names beginning with what is typed, completes nothing (a name
    // not listed is typed as it is) and, opened, shows a name far down the register.
    void nomesDoCadastroLidosAoDigitar()
    {
        Ambiente amb(Hoje);
        Loja loja;
        for (int i = 1; i <= 150; ++i)
            loja.cliente(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                         QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')));
        loja.cliente(QStringLiteral("0151"), QStringLiteral("ZULMIRA SOUZA"));
        QWidget* w = escolhe(QStringLiteral("CONTAS A RECEBER POR CLIENTE."));
        QVERIFY(w && w->objectName() == QStringLiteral("IMPECON4"));
        auto* nome = acha<QComboBox>(w, QStringLiteral("A1"));
        foca(nome);
        QVERIFY2(nome->count() > 0 && nome->count() <= 101, qPrintable(QString::number(nome->count())));
        QCOMPARE(nome->itemText(0), QStringLiteral("CLIENTE 001"));
        QCOMPARE(nome->findText(QStringLiteral("ZULMIRA SOUZA")), -1);
        digita(nome->lineEdit(), QStringLiteral("zul"));
        QCOMPARE(nome->currentText(), QStringLiteral("zul"));
        QCOMPARE(nome->count(), 1);
        QCOMPARE(nome->itemText(0), QStringLiteral("ZULMIRA SOUZA"));
        QVERIFY(amb.textos().isEmpty());
    }

    void porCliente()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, cliente);
        QFETCH(QString, inicio);
        QFETCH(QStringList, listadas);
        Ambiente amb(Hoje);
        contas();
        QWidget* w = escolhe(entrada);
        QVERIFY(w && w->objectName() == QStringLiteral("IMPECON4"));
        // The names of the register are read as the name box is entered.
        foca(acha(w, QStringLiteral("A1")));
        QVERIFY(acha<QComboBox>(w, QStringLiteral("A1"))->findText(QStringLiteral("MARIA")) >= 0);
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Selecione o Cliente.")});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());

        if (!inicio.isEmpty())
            digita(acha(w, QStringLiteral("A2")), inicio);
        digita(acha<QComboBox>(w, QStringLiteral("A1"))->lineEdit(), cliente);
        amb.limpaMensagens();
        amb.respondeNao();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja visualizar a impressão?")});
        QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::SimNao);
        QCOMPARE(documentos(), listadas);
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = textoPdf(ImpressaoDesviada::saidas().first(), false);
        QVERIFY2(pdf.contains(acha<QLabel>(w, QStringLiteral("TT"))->text()), qPrintable(pdf));
        QVERIFY2(pdf.contains(QStringLiteral("CLIENTE: ") + cliente), qPrintable(pdf));
        for (const QString& d : listadas)
            QVERIFY2(pdf.contains(d), qPrintable(pdf));
        if (inicio.isEmpty())
            QVERIFY(pdf.contains(QStringLiteral("30/12/1900 a 30/12/2099")));
    }

    // A sale's instalment keeps the sale's tag where a hand-typed account keeps a phone: the listing of one
    // customer's accounts shows the phone under "Telefone", never the tag.
    void telefoneDaConta()
    {
        Ambiente amb(Hoje);
        Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        const QString r = QStringLiteral("Receber"), a = QStringLiteral("A");
        conta("000001", r, a, QDate(2024, 3, 1), QDate(2024, 3, 10), "PARCELA", 3000,
              {{"D9", "MARIA"}, {"D10", "Venda parcelada"}, {"GRUPO", "Venda parcelada"}});
        conta("000002", r, a, QDate(2024, 3, 1), QDate(2024, 3, 11), "MANUAL", 1000,
              {{"D9", "MARIA"}, {"D10", "3333-4444"}});
        QWidget* w = escolhe(QStringLiteral("CONTAS A RECEBER POR CLIENTE."));
        QVERIFY(w);
        digita(acha<QComboBox>(w, QStringLiteral("A1"))->lineEdit(), QStringLiteral("MARIA"));
        amb.respondeNao();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QStringList linhas = textoPdf(ImpressaoDesviada::saidas().first()).split(QLatin1Char('\n'));
        const auto linhaDe = [&linhas](const QString& documento) {
            for (const QString& l : linhas)
                if (l.contains(documento))
                    return l;
            return QString();
        };
        QVERIFY2(linhaDe(QStringLiteral("MANUAL")).contains(QStringLiteral("3333-4444")),
                 qPrintable(linhas.join(QLatin1Char('\n'))));
        QVERIFY2(!linhaDe(QStringLiteral("PARCELA")).isEmpty(), qPrintable(linhas.join(QLatin1Char('\n'))));
        QVERIFY2(!linhas.join(QLatin1Char('\n')).contains(QStringLiteral("Venda parcelada")),
                 qPrintable(linhas.join(QLatin1Char('\n'))));
    }

    void nomeLongo_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("por período") << "CONTAS A RECEBER.";
        QTest::newRow("por cliente") << "CONTAS A RECEBER POR CLIENTE.";
    }

    // A customer's name of sixty characters is printed whole in the listing, its amount in its column.
    void nomeLongo()
    {
        QFETCH(QString, entrada);
        Ambiente amb(Hoje);
        const QString nome = QStringLiteral("MARIA DAS GRAÇAS FIGUEIREDO DE ALBUQUERQUE CAVALCANTI JÚNIOR");
        Loja().cliente(QStringLiteral("0001"), nome);
        conta("000001", QStringLiteral("Receber"), QStringLiteral("A"), QDate(2024, 3, 1), QDate(2024, 3, 10),
              "NF-LONGA", 1234567, {{"D9", nome}, {"D6", QStringLiteral("PARCELA DO CARNÊ")}});
        QWidget* w = escolhe(entrada);
        QVERIFY(w);
        digita(acha(w, QStringLiteral("A2")), QStringLiteral("01032024"));
        digita(acha(w, QStringLiteral("A3")), QStringLiteral("31032024"));
        if (w->objectName() == QStringLiteral("IMPECON4"))
            digita(acha<QComboBox>(w, QStringLiteral("A1"))->lineEdit(), nome);
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = ImpressaoDesviada::saidas().first();
        const QString texto = textoNaOrdem(pdf);
        QVERIFY2(texto.contains(nome), qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("…")));
        // The amount stands to the right of the whole name.
        double fimNome = 0;
        double valor = -1;
        for (const PalavraPdf& p : palavrasPdf(pdf)) {
            if (p.texto == QStringLiteral("JÚNIOR"))
                fimNome = qMax(fimNome, p.caixa.right());
            else if (p.texto == QStringLiteral("12.345,67"))
                valor = p.caixa.left();
        }
        QVERIFY(fimNome > 0);
        QVERIFY2(valor > fimNome, qPrintable(QStringLiteral("%1 %2").arg(fimNome).arg(valor)));
    }

    // The chooser comes up over the window it was opened from with its list dropped down; the listing
    // windows come up over the chooser, not stacked in a corner.
    void abertura()
    {
        Ambiente amb(Hoje);
        QWidget dono;
        dono.setGeometry(60, 40, 1000, 720);
        dono.show();
        dono.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dono));
        QWidget* chooser = Janelas::abre(QStringLiteral("Impecon"));
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        processa();
        auto longe = [](const QWidget* a, const QWidget* b) {
            return (a->frameGeometry().center() - b->frameGeometry().center()).manhattanLength();
        };
        QVERIFY2(longe(chooser, &dono) < 20, qPrintable(QStringLiteral("%1,%2").arg(chooser->x()).arg(chooser->y())));
        auto* combo = acha<QComboBox>(chooser, QStringLiteral("Combo1"));
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
        for (const QString& entrada :
             {QStringLiteral("CONTAS A PAGAR."), QStringLiteral("CONTAS PAGAS POR CLIENTE.")}) {
            chooser->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(chooser));
            combo->setCurrentIndex(combo->findText(entrada));
            enter(combo);
            QWidget* w = Janelas::existente(entrada.contains(QStringLiteral("CLIENTE")) ? QStringLiteral("IMPECON4")
                                                                                        : QStringLiteral("IMPECON2"));
            QVERIFY(w && w->isVisible());
            QVERIFY2(longe(w, chooser) < 20, qPrintable(QStringLiteral("%1,%2").arg(w->x()).arg(w->y())));
        }
    }

    // Enter without a choice only moves on; "&Volta" closes the chooser and leaves the listing open.
    void escolhaVazia()
    {
        Ambiente amb(Hoje);
        QWidget* chooser = Janelas::abre(QStringLiteral("Impecon"));
        auto* combo = acha<QComboBox>(chooser, QStringLiteral("Combo1"));
        QCOMPARE(combo->count(), 8);
        foca(combo);
        combo->hidePopup();
        enter(combo);
        QVERIFY(!Janelas::existente(QStringLiteral("IMPECON2")) && !Janelas::existente(QStringLiteral("IMPECON4")));
        QWidget* w = escolhe(QStringLiteral("CONTAS RECEBIDAS POR CLIENTE."));
        clica(acha<QPushButton>(Janelas::existente(QStringLiteral("Impecon")), QStringLiteral("SSCommand5")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::existente(QStringLiteral("Impecon")));
        QVERIFY(w->isVisible());
    }
};

QTEST_MAIN(TstListagensContas)
#include "tst_listagenscontas.moc"
