#include "accounts/bxx.h"
#include "accounts/camposconta.h"
#include "accounts/modelocontas.h"
#include "accounts/pesquisacontas.h"
#include "accounts/recibopagamento.h"
#include "accounts/registro.h"
#include "baixateste.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/mundoimpressao.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/relogio.h"
#include "common/valordigitado.h"
#include "contasteste.h"
#include "testkit/ambiente.h"
#include "testkit/discocheio.h"
#include "testkit/escritarecusada.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QDate Hoje(2024, 3, 15);

// What the clerk is told when he leaves the receipt of account 000001 for later.
const QString PendenteAte1 =
    QStringLiteral("O recibo da conta 000001 ficou pendente: imprima-o pelo botão Recibo desta "
                   "conta (Busca por controle 000001, ou Busca Baixas).");

// When another copy of the program changes the account this window shows.
enum Quando { AntesDeAbrir, Depois, NoDialogo };

// Stands in for the accounts window, which opens the search and the list editor: its operation field and
// the refresh of its lists are all these windows use of it.
class ContasFalsa : public QWidget
{
    Q_OBJECT
public:
    ContasFalsa()
    {
        setObjectName(QStringLiteral("Contas"));
        auto* d1 = new QComboBox(this);
        d1->setObjectName(QStringLiteral("D1"));
        auto* outro = new QLineEdit(this);
        outro->setObjectName(QStringLiteral("D4"));
        outro->move(0, 40);
    }
    Q_INVOKABLE void recarregaListas() { ++recargas; }
    int recargas = 0;
};

void escreve(QWidget* campo, const QString& texto)
{
    foca(campo);
    if (auto* e = qobject_cast<QLineEdit*>(campo))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(campo); c && c->lineEdit())
        c->lineEdit()->selectAll();
    digita(campo, texto);
}

// The account (100,00 due on 05/03/2024) settled whole in its window, the receipt asked for and its print
// failing (a full disk): the receipt is left pending.
void baixaComReciboPendente(Ambiente& amb, const QString& codigo)
{
    conta(codigo, TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
    QWidget* w = abreConta(codigo);
    ImpressaoDesviada::dialogoEscolheArquivo(QStringLiteral("/dev/full"));
    amb.respondeSim();
    amb.respondeSim();
    teste::clica(w, QStringLiteral("Command1"));
}

QStringList coluna(QWidget* janela, const QString& grade, int c)
{
    auto* g = acha<QTableView>(janela, grade);
    QStringList r;
    for (int l = 0; l < g->model()->rowCount(); ++l)
        r << g->model()->data(g->model()->index(l, c)).toString();
    return r;
}

void duploClique(QWidget* janela, const QString& grade, int linha)
{
    teste::duploClique(acha<QTableView>(janela, grade), linha);
}

} // namespace

class TestBaixa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        contas::registraJanelas();
        Janelas::registra(QStringLiteral("Contas"), [] { return new ContasFalsa; });
    }

    // The interest is worked out on the value without interest: leaving the rate again changes nothing;
    // an account not yet late pays no interest and owes no less.
    void juros_data()
    {
        QTest::addColumn<int>("atraso");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("operacao");
        QTest::newRow("ten days late at 1 %") << 10 << "1"
                                              << "10,00"
                                              << "110,00";
        QTest::newRow("five days early") << -5 << "1"
                                         << "0,00"
                                         << "100,00";
        QTest::newRow("no rate typed") << 10 << ""
                                       << "0,00"
                                       << "100,00";
        QTest::newRow("rounded to the centavo") << 7 << "0,333"
                                                << "2,33"
                                                << "102,33";
    }
    void juros()
    {
        QFETCH(int, atraso);
        QFETCH(QString, taxa);
        QFETCH(QString, juros);
        QFETCH(QString, operacao);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, Hoje.addDays(-atraso).toString(Qt::ISODate), 10000);
        QWidget* w = abreConta(QStringLiteral("1"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("000001"));
        QCOMPARE(texto(w, QStringLiteral("G1")), QString::number(atraso));
        QCOMPARE(texto(w, QStringLiteral("VP")), QStringLiteral("100,00"));
        QCOMPARE(texto(w, QStringLiteral("PG")), QStringLiteral("15/03/2024"));
        QCOMPARE(focado(), QStringLiteral("PG"));
        for (int vez = 0; vez < 2; ++vez) {
            auto* g2 = acha(w, QStringLiteral("G2"));
            if (taxa.isEmpty()) {
                foca(g2);
                qobject_cast<CampoMascara*>(g2)->setTexto(QString());
            } else {
                escreve(g2, taxa);
            }
            enter(g2);
            QCOMPARE(texto(w, QStringLiteral("G3")), juros);
            QCOMPARE(texto(w, QStringLiteral("VP")), operacao);
        }
        if (taxa.isEmpty())
            QCOMPARE(texto(w, QStringLiteral("G2")), QStringLiteral("0,00"));
        QVERIFY(amb.textos().isEmpty());
    }

    // Paying more than the account's value pays the difference as interest; the amount typed stays the clerk's
    // when the rate changes afterwards, and an emptied amount takes the proposal back. The interest is shown,
    // never typed: it follows from the amount.
    void valorAcimaEJuros()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, Hoje.addDays(-10).toString(Qt::ISODate), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QVERIFY(acha<QLineEdit>(w, QStringLiteral("G3"))->isReadOnly());
        auto* vp = acha(w, QStringLiteral("VP"));
        escreve(vp, QStringLiteral("80"));
        enter(vp);
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("0,00"));
        escreve(vp, QStringLiteral("120"));
        enter(vp);
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("20,00"));
        auto* g2 = acha(w, QStringLiteral("G2"));
        escreve(g2, QStringLiteral("1"));
        enter(g2);
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("20,00"));
        QCOMPARE(Money::parseOrZero(texto(w, QStringLiteral("VP"))), Money::fromReais(120));
        // Emptied by the keys, as the clerk empties it.
        foca(vp);
        qobject_cast<QLineEdit*>(vp)->selectAll();
        QTest::keyClick(vp, Qt::Key_Delete);
        enter(vp);
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("10,00"));
        QCOMPARE(texto(w, QStringLiteral("VP")), QStringLiteral("110,00"));
        QVERIFY(amb.textos().isEmpty());
    }

    // An amount far above the account's value (a label typed there, zeros too many) is asked about, "Não" by
    // default: nothing is worked out from it and the clerk stays in the field; "Sim" takes it.
    void valorMuitoAcimaDaConta()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, Hoje.addDays(-10).toString(Qt::ISODate), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* vp = acha(w, QStringLiteral("VP"));
        const QStringList pergunta{QStringLiteral(
            "Valor 777.703,00 acima de 10.000,00 (100 vezes o valor da conta, 100,00). Confirma este valor?")};
        escreve(vp, QStringLiteral("777703"));
        enter(vp);
        QCOMPARE(amb.textos(), pergunta);
        QCOMPARE(focado(), QStringLiteral("VP"));
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("0,00"));
        amb.limpaMensagens();
        amb.respondeSim();
        enter(vp);
        QCOMPARE(amb.textos(), pergunta);
        QCOMPARE(Money::parseOrZero(texto(w, QStringLiteral("G3"))), Money::fromReais(777603));
    }

    // The amount the clerk types on a late account is the amount received, whichever way the settlement
    // starts: the account, the cash book and the receipt hold it. It splits into the principal it pays,
    // amount / (1 + rate × days), and that principal's interest; the rest is the value less the principal,
    // due from its own day. An amount above the value and all its interest pays the value, the excess being
    // interest. The screen shows no other figure while the cash question is up.
    void valorDigitadoEOValorRecebido_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("resto");
        // Account of 200,00 thirty-two days late: 0,2 % proposes 212,80, 1 % 264,00, 0,5 % 232,00.
        // 150 / 1,064 = 140,977
        QTest::newRow("0,2 %, 150 by Confirma") << "0,2"
                                                << "150"
                                                << "Confirma"
                                                << "9,02"
                                                << "59,02";
        QTest::newRow("0,2 %, 150 by Alt+C") << "0,2"
                                             << "150"
                                             << "Alt+C"
                                             << "9,02"
                                             << "59,02";
        QTest::newRow("0,2 %, 150 with a receipt") << "0,2"
                                                   << "150"
                                                   << "Recibo"
                                                   << "9,02"
                                                   << "59,02";
        // 30 / 1,32 = 22,727
        QTest::newRow("1 %, 30 by Alt+C") << "1"
                                          << "30"
                                          << "Alt+C"
                                          << "7,27"
                                          << "177,27";
        // 100 / 1,32 = 75,758
        QTest::newRow("1 %, 100 with a receipt") << "1"
                                                 << "100"
                                                 << "Recibo"
                                                 << "24,24"
                                                 << "124,24";
        QTest::newRow("rate typed after the amount, Alt+C in the rate") << "0,2"
                                                                        << "150"
                                                                        << "Alt+C na taxa"
                                                                        << "9,02"
                                                                        << "59,02";
        QTest::newRow("0,5 %, 250 above the account by Confirma") << "0,5"
                                                                  << "250"
                                                                  << "Confirma"
                                                                  << "50,00"
                                                                  << "";
        QTest::newRow("0,5 %, 250 above the account with a receipt") << "0,5"
                                                                     << "250"
                                                                     << "Recibo"
                                                                     << "50,00"
                                                                     << "";
    }
    void valorDigitadoEOValorRecebido()
    {
        QFETCH(QString, taxa);
        QFETCH(QString, digitado);
        QFETCH(QString, caminho);
        QFETCH(QString, juros);
        QFETCH(QString, resto);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, Hoje.addDays(-32).toString(Qt::ISODate), 20000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QCOMPARE(texto(w, QStringLiteral("G1")), QStringLiteral("32"));
        auto* g2 = acha(w, QStringLiteral("G2"));
        auto* vp = acha(w, QStringLiteral("VP"));
        const Money pago = Money::parseOrZero(digitado);
        if (caminho == QLatin1String("Alt+C na taxa")) {
            escreve(vp, digitado);
            enter(vp);
            escreve(g2, taxa);
        } else {
            escreve(g2, taxa);
            enter(g2);
            const Money taxaDia = Money::parseOrZero(taxa);
            const Money proposto = Money::fromReais(200) + Money::fromRaw(200 * 32 * taxaDia.raw() / 100);
            QCOMPARE(texto(w, QStringLiteral("VP")), proposto.toString());
            escreve(vp, digitado);
            if (caminho != QLatin1String("Alt+C"))
                enter(vp);
        }
        QString naPergunta;
        amb.aoResponder([&] {
            naPergunta = Money::parseOrZero(texto(w, QStringLiteral("VP"))).toString() + QLatin1Char('|') +
                         Money::parseOrZero(texto(w, QStringLiteral("G3"))).toString();
        });
        if (caminho == QLatin1String("Recibo")) {
            const QString pdf = amb.pasta() + QStringLiteral("/recibo.pdf");
            ImpressaoDesviada::dialogoEscolheArquivo(pdf);
            amb.respondeSim();
            amb.respondeSim();
            teste::clica(w, QStringLiteral("Command1"));
            const QString impresso = textoNaOrdem(pdf);
            QVERIFY2(impresso.contains(QStringLiteral("VLR.PAGO....") + pago.toString()), qPrintable(impresso));
            QVERIFY2(impresso.contains(QStringLiteral("VLR.JUROS...") + juros + QStringLiteral("(-)")),
                     qPrintable(impresso));
        } else {
            amb.respondeSim();
            // The access key presses the button once it has shown itself pressed.
            if (caminho.startsWith(QLatin1String("Alt+C")))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
            else
                teste::clica(w, QStringLiteral("SSCommand4"));
            QTRY_VERIFY(!Janelas::existente(QStringLiteral("bxx")));
        }
        QVERIFY2(amb.textos().contains(QStringLiteral("Conta baixada com sucesso.")),
                 qPrintable(amb.textos().join('|')));
        QCOMPARE(naPergunta, pago.toString() + QLatin1Char('|') + juros);
        const TituloConta c = guardada(QStringLiteral("000001"));
        QVERIFY(c.baixada());
        QCOMPARE(c.valor, pago);
        QCOMPARE(c.vp.value_or(Money()), pago);
        QCOMPARE(c.juros.value_or(Money()).toString(), juros);
        QCOMPARE(guardada(QStringLiteral("000002")).valor.toString(), resto.isEmpty() ? QStringLiteral("0,00") : resto);
        QCOMPARE(linhas(QStringLiteral("CONTAS")), resto.isEmpty() ? 1 : 2);
        QCOMPARE(linhas(QStringLiteral("CAIXA"), QStringLiteral("A5 = ? AND A2 = 'Crédito'"), {pago.toDb()}), 1);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
    }

    // A real date far from today (a year mistyped) is refused in sight with the days the field takes: the days
    // late and the interest stay as they were, and Confirma stores nothing until it is corrected.
    void dataForaDoPeriodo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("periodo");
        // A payment is made on a day already come, on or after the account's issue (10/01/2024); the span told
        // begins at the issue.
        const QString operacao = QStringLiteral("de 10/01/2024 a 15/03/2024");
        QTest::newRow("operation in 9999") << "PG"
                                           << "01019999" << operacao;
        QTest::newRow("operation in 2100") << "PG"
                                           << "01012100" << operacao;
        QTest::newRow("operation a year and a day ahead") << "PG"
                                                          << "16032025" << operacao;
        QTest::newRow("operation tomorrow") << "PG"
                                            << "16032024" << operacao;
        QTest::newRow("operation five days ahead") << "PG"
                                                   << "20032024" << operacao;
        QTest::newRow("operation before the issue") << "PG"
                                                    << "09012024" << operacao;
        QTest::newRow("due in 2100") << "D3"
                                     << "01012100"
                                     << "de 10/01/2024 a 15/03/2034";
        QTest::newRow("due in 1899") << "D3"
                                     << "31121899"
                                     << "de 10/01/2024 a 15/03/2034";
    }
    void dataForaDoPeriodo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, periodo);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, Hoje.addDays(-32).toString(Qt::ISODate), 20000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* g2 = acha(w, QStringLiteral("G2"));
        escreve(g2, QStringLiteral("1"));
        enter(g2);
        auto* d = acha<CampoMascara>(w, campo);
        escreve(d, digitado);
        enter(d);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Data inválida. Digite ") + periodo + QLatin1Char('.')});
        QCOMPARE(focado(), campo);
        QCOMPARE(d->digitado(), digitado);
        QCOMPARE(texto(w, QStringLiteral("G1")), QStringLiteral("32"));
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("64,00"));
        amb.limpaMensagens();
        amb.respondeSim();
        teste::clica(w, QStringLiteral("SSCommand4"));
        QVERIFY(!amb.textos().contains(QStringLiteral("Conta baixada com sucesso.")));
        QVERIFY(!guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
    }

    // On 29/02/2028 a payment date refused for an account issued 31/12/2027 tells the span from the issue.
    void dataDePagamentoDesdeAEmissao()
    {
        Ambiente amb(QDate(2028, 2, 29));
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2028-01-31"), 20000,
              QStringLiteral("MARIA"), {{QStringLiteral("D2"), QStringLiteral("2027-12-31")}});
        QWidget* w = abreConta(QStringLiteral("000001"));
        for (const QString& digitado :
             {QStringLiteral("01032029"), QStringLiteral("01032028"), QStringLiteral("30122027")}) {
            auto* pg = acha<CampoMascara>(w, QStringLiteral("PG"));
            escreve(pg, digitado);
            enter(pg);
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("Data inválida. Digite de 31/12/2027 a 29/02/2028.")});
            QCOMPARE(focado(), QStringLiteral("PG"));
            amb.limpaMensagens();
        }
    }

    // A settled account opens with its settlement as stored: the day, the amount, the rate, the interest, the
    // days late and the payment's document; the interest is no tab stop.
    void contaBaixadaMostraABaixa()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-02-12"), 20000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QVERIFY(!(acha(w, QStringLiteral("G3"))->focusPolicy() & Qt::TabFocus));
        QVERIFY(!(acha(w, QStringLiteral("PR"))->focusPolicy() & Qt::TabFocus));
        escreve(acha(w, QStringLiteral("PG")), QStringLiteral("10032024"));
        enter(acha(w, QStringLiteral("PG")));
        escreve(acha(w, QStringLiteral("G2")), QStringLiteral("0,2"));
        enter(acha(w, QStringLiteral("G2")));
        // 27 days at 0,2 %: 10,80 of interest on 200,00.
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("10,80"));
        QCOMPARE(texto(w, QStringLiteral("PR")), QStringLiteral("200,00"));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("150"));
        enter(acha(w, QStringLiteral("VP")));
        // 150 / 1,054 = 142,3150
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("7,69"));
        QCOMPARE(texto(w, QStringLiteral("PR")), QStringLiteral("142,31"));
        escreve(acha(w, QStringLiteral("DVP")), QStringLiteral("CHEQUE 12"));
        amb.respondeSim();
        teste::clica(w, QStringLiteral("SSCommand4"));
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("bxx")));
        // The rest of the value stays open, issued when the account was, due when it was.
        const TituloConta resto = guardada(QStringLiteral("000002"));
        QCOMPARE(resto.valor, Money::fromCentavos(5769));
        QCOMPARE(resto.emissao, QDate(2024, 1, 10));
        QCOMPARE(resto.vencimento, QDate(2024, 2, 12));
        amb.limpaMensagens();

        w = abreConta(QStringLiteral("000001"));
        QVERIFY(w);
        QCOMPARE(texto(w, QStringLiteral("PG")), QStringLiteral("10/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("VP")), QStringLiteral("150,00"));
        QCOMPARE(texto(w, QStringLiteral("G2")), QStringLiteral("0,20"));
        QCOMPARE(texto(w, QStringLiteral("G1")), QStringLiteral("27"));
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("7,69"));
        QCOMPARE(texto(w, QStringLiteral("PR")), QStringLiteral("142,31"));
        QCOMPARE(texto(w, QStringLiteral("DVP")), QStringLiteral("CHEQUE 12"));
        QCOMPARE(amb.textos(), QStringList());
    }

    // The value of a settled account is the money that changed hands: Altera refuses a new one by name, a value
    // changed and not stored is never settled, and deleting a settled account names what stays of it.
    void valorDeContaBaixada()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000004"), TituloConta::Receber, QStringLiteral("2024-03-15"), 20000,
              QStringLiteral("MARIA"),
              {{QStringLiteral("BX"), TituloConta::Baixada},
               {QStringLiteral("PG"), QStringLiteral("2024-03-15")},
               {QStringLiteral("VP"), Money::fromReais(150).toDb()},
               {QStringLiteral("D5"), Money::fromReais(150).toDb()}});
        conta(QStringLiteral("000005"), TituloConta::Receber, QStringLiteral("2024-03-15"), 20000);
        QWidget* w = abreConta(QStringLiteral("000004"));
        escreve(acha(w, QStringLiteral("D5")), QStringLiteral("100"));
        teste::clica(w, QStringLiteral("SSCommand1"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Esta conta já foi baixada por 150,00: o VALOR de uma conta "
                                                          "baixada é o que foi pago e não se altera.")});
        QVERIFY(Janelas::existente(QStringLiteral("bxx")));
        QCOMPARE(guardada(QStringLiteral("000004")).valor, Money::fromReais(150));
        // Another field of it is corrected as before.
        amb.limpaMensagens();
        escreve(acha(w, QStringLiteral("D4")), QStringLiteral("NF 9"));
        teste::clica(w, QStringLiteral("SSCommand1"));
        QVERIFY(amb.textos().contains(QStringLiteral("Alteração realizada com sucesso.")));
        QCOMPARE(guardada(QStringLiteral("000004")).documento, QStringLiteral("NF 9"));
        QCOMPARE(guardada(QStringLiteral("000004")).valor, Money::fromReais(150));

        // Deleting it names its cash entry and its receipt; No keeps it.
        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000004"));
        amb.respondeNao();
        teste::clica(w, QStringLiteral("SSCommand3"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Esta conta foi baixada em 15/03/2024 por 150,00. O "
                                                          "lançamento de 150,00 no caixa (crédito) e o recibo da baixa "
                                                          "não são apagados com ela: estorne o caixa à parte, se for o "
                                                          "caso.\nDeseja realmente apagar está conta?")});
        QVERIFY(guardada(QStringLiteral("000004")).baixada());
        teste::clica(w, QStringLiteral("SSCommand5"));
        processa();

        // An open account's value changed in the window and not stored is not settled.
        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000005"));
        escreve(acha(w, QStringLiteral("D5")), QStringLiteral("300"));
        enter(acha(w, QStringLiteral("D5")));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("250"));
        enter(acha(w, QStringLiteral("VP")));
        amb.respondeSim();
        teste::clica(w, QStringLiteral("SSCommand4"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O VALOR foi mudado para 300,00 e não gravado: a conta é de "
                                                          "200,00. Grave a correção com Altera antes da baixa, ou "
                                                          "volte o VALOR para 200,00.")});
        QCOMPARE(focado(), QStringLiteral("D5"));
        QVERIFY(!guardada(QStringLiteral("000005")).baixada());
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 2);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
    }

    // An old record's value with fractions of a centavo is shown to the centavo and is the same value: the open
    // account settles, the settled one is corrected, and neither is taken for a value changed.
    void valorComFracaoDeCentavo()
    {
        Ambiente amb(Hoje);
        const QVariant fracao = Money::fromRaw(333333).toDb();
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-15"), 0, QStringLiteral("MARIA"),
              {{QStringLiteral("D5"), fracao}});
        conta(QStringLiteral("000002"), TituloConta::Receber, QStringLiteral("2024-03-15"), 0, QStringLiteral("MARIA"),
              {{QStringLiteral("D5"), fracao},
               {QStringLiteral("BX"), TituloConta::Baixada},
               {QStringLiteral("PG"), QStringLiteral("2024-03-15")},
               {QStringLiteral("VP"), fracao}});
        QWidget* w = abreConta(QStringLiteral("000002"));
        escreve(acha(w, QStringLiteral("D4")), QStringLiteral("NF 9"));
        teste::clica(w, QStringLiteral("SSCommand1"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Alteração realizada com sucesso.")});
        QCOMPARE(guardada(QStringLiteral("000002")).valor, Money::fromRaw(333333));
        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000001"));
        amb.respondeNao();
        teste::clica(w, QStringLiteral("SSCommand4"));
        QCOMPARE(amb.textos(), QStringList({"Confirma credito o caixa?", "Conta baixada com sucesso."}));
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
    }

    // The cash question's Não settles without the cash entry, its Esc ("Cancelar") settles nothing: the account stays
    // open and the window with it.
    void escNaPerguntaDoCaixa_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("baixada");
        QTest::newRow("Não") << int(Mensagem::Resposta::Nao) << true;
        QTest::newRow("Esc") << int(Mensagem::Resposta::Cancela) << false;
    }
    void escNaPerguntaDoCaixa()
    {
        QFETCH(int, resposta);
        QFETCH(bool, baixada);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-15"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        amb.responde(Mensagem::Resposta(resposta));
        teste::clica(w, QStringLiteral("SSCommand4"));
        QCOMPARE(amb.textos().value(0), QStringLiteral("Confirma credito o caixa?"));
        QCOMPARE(guardada(QStringLiteral("000001")).baixada(), baixada);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 0);
        QCOMPARE(bool(Janelas::existente(QStringLiteral("bxx"))), !baixada);
    }

    // The days late and the interest follow the due date and the operation date whenever either changes,
    // and the settlement stores the figures of the dates on screen at that moment.
    void atrasoSegueAsDatas_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("operacao");
        // Due ten days ago at 1 % a day: 10,00 of interest when the window opens.
        QTest::newRow("due date moved to today") << "D3"
                                                 << "15032024" << 0 << "0,00"
                                                 << "100,00";
        QTest::newRow("due date moved back") << "D3"
                                             << "01032024" << 14 << "14,00"
                                             << "114,00";
        QTest::newRow("paid on the due date") << "PG"
                                              << "05032024" << 0 << "0,00"
                                              << "100,00";
        QTest::newRow("paid five days after it") << "PG"
                                                 << "10032024" << 5 << "5,00"
                                                 << "105,00";
    }
    void atrasoSegueAsDatas()
    {
        QFETCH(QString, campo);
        QFETCH(QString, data);
        QFETCH(int, dias);
        QFETCH(QString, juros);
        QFETCH(QString, operacao);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* g2 = acha(w, QStringLiteral("G2"));
        escreve(g2, QStringLiteral("1"));
        enter(g2);
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("10,00"));
        auto* d = acha<CampoMascara>(w, campo);
        escreve(d, data);
        // Settled straight from the date field, without leaving it first.
        amb.respondeNao();
        teste::clica(w, QStringLiteral("SSCommand4"));
        if (campo == QStringLiteral("D3")) {
            // The window works the days out from the due date typed, and settles only the one stored.
            QCOMPARE(texto(w, QStringLiteral("G1")), QString::number(dias));
            QCOMPARE(texto(w, QStringLiteral("G3")), juros);
            QCOMPARE(amb.textos(),
                     QStringList{QStringLiteral("A DATA VENC. mostrada (%1) não é a gravada (05/03/2024): "
                                                "grave a alteração (Altera) ou volte-a antes de baixar.")
                                     .arg(texto(w, QStringLiteral("D3")))});
            QVERIFY(!guardada(QStringLiteral("000001")).baixada());
            return;
        }
        QCOMPARE(amb.textos(), QStringList({"Confirma credito o caixa?", "Conta baixada com sucesso."}));
        const TituloConta c = guardada(QStringLiteral("000001"));
        QVERIFY(c.baixada());
        QCOMPARE(c.diasAtraso.value_or(-1), double(dias));
        QCOMPARE(c.juros.value_or(Money::fromReais(-1)).toString(), juros);
        QCOMPARE(c.vp.value_or(Money()).toString(), operacao);
    }

    // A typed minus is refused with "Valor inválido." and stays in sight for the clerk to correct, while
    // the other amounts keep theirs: no negative amount is ever turned into a positive one.
    void sinalDeMenosRecusado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("value") << "D5"
                               << "-50";
        QTest::newRow("operation value") << "VP"
                                         << "-50,00";
        QTest::newRow("daily rate") << "G2"
                                    << "-5";
    }
    void sinalDeMenosRecusado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, Hoje.addDays(-10).toString(Qt::ISODate), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* c = acha<CampoMascara>(w, campo);
        escreve(c, digitado);
        QCOMPARE(c->texto(), digitado);
        enter(c);
        QCOMPARE(amb.textos(), QStringList({"Valor inválido."}));
        QCOMPARE(c->texto(), digitado);
        QCOMPARE(focado(), campo);
        // Nothing was worked out from the refused amount.
        QCOMPARE(texto(w, QStringLiteral("G3")), QStringLiteral("0,00"));
        if (campo != QLatin1String("VP"))
            QCOMPARE(texto(w, QStringLiteral("VP")), QStringLiteral("100,00"));
    }

    // The road of a partial settlement from the open-accounts search: the account settled for what was
    // paid, the rest a new open account, the cash-book entry, and the search listing what is still open.
    void baixaParcialPelaBusca()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        conta(QStringLiteral("000002"), TituloConta::Receber, QStringLiteral("2024-03-20"), 5050);
        conta(QStringLiteral("000003"), TituloConta::Pagar, QStringLiteral("2024-03-01"), 999);
        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        auto* a26 = acha<QComboBox>(busca, QStringLiteral("A26"));
        a26->setCurrentIndex(1);
        clica(busca, QStringLiteral("Command1"));
        QCOMPARE(texto(busca, QStringLiteral("A2")), QStringLiteral("01/01/1900"));
        QCOMPARE(texto(busca, QStringLiteral("A3")), QStringLiteral("30/12/2999"));
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 5), QStringList({"000001", "000002"}));
        QCOMPARE(texto(busca, QStringLiteral("NN")), QStringLiteral("2"));
        QCOMPARE(texto(busca, QStringLiteral("D11")), QStringLiteral("150,50"));

        duploClique(busca, QStringLiteral("Grid1"), 0);
        QWidget* w = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("000001"));
        escreve(acha(w, QStringLiteral("DVP")), QStringLiteral("PIX"));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("60"));
        amb.respondeSim();
        clica(w, QStringLiteral("SSCommand4"));
        QCOMPARE(amb.textos(), QStringList({"Confirma credito o caixa?", "Conta baixada com sucesso.",
                                            "Atenção está conta teve relançamento automático, pois o valor "
                                            "recebido foi menor que o valor devido."}));
        QVERIFY(!Janelas::existente(QStringLiteral("bxx")));

        const TituloConta baixada = guardada(QStringLiteral("000001"));
        QVERIFY(baixada.baixada());
        QCOMPARE(baixada.valor, Money::fromReais(60));
        QCOMPARE(baixada.dvp, QStringLiteral("PIX"));
        QCOMPARE(guardada(QStringLiteral("000004")).valor, Money::fromReais(40));
        QCOMPARE(linhas(QStringLiteral("CAIXA"), QStringLiteral("A5 = 600000 AND A2 = 'Crédito'")), 1);

        // The search behind lists what is still open up to the end of its period, by due date.
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 5), QStringList({"000004", "000002"}));
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 2), QStringList({"40,00", "50,50"}));
        QCOMPARE(texto(busca, QStringLiteral("D11")), QStringLiteral("90,50"));
        QCOMPARE(texto(busca, QStringLiteral("NN")), QStringLiteral("2"));
    }

    // An account another copy of the program settled, changed or deleted (before this window loaded it or
    // since) is neither settled, corrected nor deleted here, gets no receipt, and the clerk is told which
    // happened.
    void outraCopiaMudouAConta_data()
    {
        QTest::addColumn<QString>("outra");
        QTest::addColumn<int>("quando");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("textos");
        const QString baixa = QStringLiteral("UPDATE CONTAS SET BX = 'F', VP = 1000000 WHERE CODIGO = '000001'");
        const QString muda = QStringLiteral("UPDATE CONTAS SET D5 = 20000 WHERE CODIGO = '000001'");
        const QString apaga = QStringLiteral("DELETE FROM CONTAS WHERE CODIGO = '000001'");
        const QStringList jaBaixada{QStringLiteral("Conta já baixada.")};
        const QString pergunta = QStringLiteral("Deseja realmente apagar está conta?");
        const QString recibo = QStringLiteral("Confirma impressão do recibo?");
        QTest::newRow("settled before, confirm") << baixa << int(AntesDeAbrir) << "SSCommand4" << jaBaixada;
        QTest::newRow("settled before, receipt") << baixa << int(AntesDeAbrir) << "Command1" << jaBaixada;
        QTest::newRow("settled meanwhile, confirm") << baixa << int(Depois) << "SSCommand4" << jaBaixada;
        QTest::newRow("settled meanwhile, receipt") << baixa << int(Depois) << "Command1" << jaBaixada;
        QTest::newRow("settled in the printer dialog, receipt")
            << baixa << int(NoDialogo) << "Command1" << QStringList{recibo, jaBaixada.first()};
        QTest::newRow("changed in the printer dialog, receipt")
            << muda << int(NoDialogo) << "Command1" << QStringList{recibo, Textos::AlteradoEmOutraTela};
        QTest::newRow("deleted in the printer dialog, receipt")
            << apaga << int(NoDialogo) << "Command1" << QStringList{recibo, Textos::ExcluidoEmOutraTela};
        QTest::newRow("changed, confirm")
            << muda << int(Depois) << "SSCommand4" << QStringList{Textos::AlteradoEmOutraTela};
        QTest::newRow("deleted, confirm")
            << apaga << int(Depois) << "SSCommand4" << QStringList{Textos::ExcluidoEmOutraTela};
        QTest::newRow("changed, correct")
            << muda << int(Depois) << "SSCommand1" << QStringList{Textos::AlteradoEmOutraTela};
        QTest::newRow("deleted, correct")
            << apaga << int(Depois) << "SSCommand1" << QStringList{Textos::ExcluidoEmOutraTela};
        QTest::newRow("changed, delete") << muda << int(Depois) << "SSCommand3"
                                         << QStringList{pergunta, Textos::AlteradoAntesDeExcluir};
        QTest::newRow("deleted, delete") << apaga << int(Depois) << "SSCommand3"
                                         << QStringList{pergunta, Textos::ExcluidoEmOutraTela};
    }
    void outraCopiaMudouAConta()
    {
        QFETCH(QString, outra);
        QFETCH(int, quando);
        QFETCH(QString, botao);
        QFETCH(QStringList, textos);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        OutraInstancia copia;
        if (quando == AntesDeAbrir)
            QVERIFY(copia.exec(outra));
        QWidget* w = abreConta(QStringLiteral("000001"));
        const QString emissao = texto(w, QStringLiteral("D2"));
        if (quando == Depois)
            QVERIFY(copia.exec(outra));
        // The other copy acts while this one's printer dialog is up.
        ImpressaoDesviada::defineDialogo([&](QPrinter&) { return quando != NoDialogo || copia.exec(outra); });
        const auto antes = Banco::assinatura(QStringLiteral("SELECT * FROM CONTAS"));
        amb.respondeSim();
        amb.respondeSim();
        teste::clica(w, botao);
        QCOMPARE(amb.textos(), textos);
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("D2")), emissao);
        if (quando != NoDialogo)
            QCOMPARE(Banco::assinatura(QStringLiteral("SELECT * FROM CONTAS")), antes);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
    }

    // The receipt prints only once the settlement's checks pass, then settles; a rest made through it is
    // dated today.
    // The settlement acts on the account as stored: a field changed on screen and not stored is named before
    // anything is asked, through Confirma or Recibo, and nothing is settled, posted or printed.
    void campoNaoGravado_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("tecla"); // typed into the field, or for the operation the key that moves it
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("aviso");
        const QString operacao = QStringLiteral("A OPERAÇÃO mostrada (Pagar) não é a gravada (Receber): grave a "
                                                "alteração (Altera) ou volte-a antes de baixar.");
        QTest::newRow("operation, confirm") << "D1"
                                            << "Up"
                                            << "SSCommand4" << operacao;
        QTest::newRow("operation, receipt") << "D1"
                                            << "Up"
                                            << "Command1" << operacao;
        QTest::newRow("customer, confirm")
            << "D9"
            << "JOSE"
            << "SSCommand4"
            << "O CLIENTE mostrado (JOSE) não é o gravado (MARIA): grave a alteração (Altera) ou volte-o antes de "
               "baixar.";
        QTest::newRow("due date, receipt")
            << "D3"
            << "06032024"
            << "Command1"
            << "A DATA VENC. mostrada (06/03/2024) não é a gravada (05/03/2024): grave a alteração (Altera) ou "
               "volte-a antes de baixar.";
    }
    void campoNaoGravado()
    {
        QFETCH(QString, campo);
        QFETCH(QString, tecla);
        QFETCH(QString, botao);
        QFETCH(QString, aviso);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        const auto antes = Banco::assinatura(QStringLiteral("SELECT * FROM CONTAS"));
        if (tecla == QStringLiteral("Up")) {
            foca(acha(w, campo));
            QTest::keyClick(acha(w, campo), Qt::Key_Up);
            QCOMPARE(texto(w, campo), TituloConta::Pagar);
        } else {
            escreve(acha(w, campo), tecla);
        }
        amb.respondeSim();
        amb.respondeSim();
        teste::clica(w, botao);
        QCOMPARE(amb.textos(), QStringList{aviso});
        QCOMPARE(focado(), campo);
        QVERIFY(w->isVisible());
        QCOMPARE(Banco::assinatura(QStringLiteral("SELECT * FROM CONTAS")), antes);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    }

    // A kind typed by hand, with blanks or in another letter case, is the kind of the list, as the listings and the
    // closing count it: the settlement shows it and settles the account.
    void operacaoDigitadaAMao_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("espaço e minúsculas") << " pagar" << TituloConta::Pagar;
        QTest::newRow("maiúsculas e espaço") << "RECEBER " << TituloConta::Receber;
        QTest::newRow("como na lista") << "Pagar" << TituloConta::Pagar;
    }
    void operacaoDigitadaAMao()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), digitada, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QCOMPARE(texto(w, QStringLiteral("D1")), mostrada);
        amb.respondeNao();
        amb.respondeNao();
        teste::clica(w, QStringLiteral("Command1"));
        QVERIFY(!amb.textos().contains(QStringLiteral("O campo [Operação], não pode ficar em branco.")));
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
    }

    void recibo()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        acha<QComboBox>(w, QStringLiteral("D6"))->setEditText(QString());
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({"O campo [Histórico], não pode ficar em branco."}));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QCOMPARE(focado(), QStringLiteral("D6"));

        // A history other than the stored one is no settlement's: the receipt would name what the store lacks.
        amb.limpaMensagens();
        escreve(acha(w, QStringLiteral("D6")), QStringLiteral("ALUGUEL"));
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(),
                 QStringList{QStringLiteral("O HISTÓRICO mostrado (ALUGUEL) não é o gravado (MENSALIDADE): "
                                            "grave a alteração (Altera) ou volte-o antes de baixar.")});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QCOMPARE(focado(), QStringLiteral("D6"));

        amb.limpaMensagens();
        escreve(acha(w, QStringLiteral("D6")), QStringLiteral("MENSALIDADE"));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("30"));
        amb.respondeSim();
        amb.respondeNao();
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos().first(), QStringLiteral("Confirma impressão do recibo?"));
        QCOMPARE(amb.textos().at(1), QStringLiteral("Confirma débito no caixa?"));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(guardada(QStringLiteral("000001")).historico, QStringLiteral("MENSALIDADE"));
        const TituloConta resto = guardada(QStringLiteral("000002"));
        QCOMPARE(resto.valor, Money::fromReais(70));
        // The rest keeps the account's issue: the receipt is dated today, the account is not.
        QCOMPARE(resto.emissao, QDate(2024, 1, 10));
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
    }

    void reciboComImpressora_data()
    {
        QTest::addColumn<int>("escolha");
        QTest::newRow("arquivo PDF escolhido") << 0;
        QTest::newRow("impressora cancelada") << 1;
        QTest::newRow("arquivo que não pode ser gravado") << 2;
        QTest::newRow("dispositivo que não recebe nada") << 3;
        QTest::newRow("disco quase cheio") << 4;
        QTest::newRow("limite de tamanho de arquivo") << 5;
    }

    // The receipt goes to the file chosen in the printer dialog, once the store kept the settlement: Cancel
    // does nothing at all; a store that cannot keep it prints nothing and leaves the account open; a print the
    // printer did not take, or a file that could not be written whole (a device that takes nothing, a full
    // disk), leaves the payment settled, an older file of that name untouched, and says so; the settled
    // account then prints that receipt again, once.
    void reciboComImpressora()
    {
        QFETCH(int, escolha);
        Ambiente amb(Hoje);
        const QString cliente = QStringLiteral("MARIA DAS GRAÇAS FIGUEIREDO DE ALBUQUERQUE CAVALCANTI NETA");
        QCOMPARE(cliente.size(), 58);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000, cliente);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QCOMPARE(texto(w, QStringLiteral("D2")), QStringLiteral("10/01/2024"));
        QFile bloqueio(amb.pasta() + QStringLiteral("/arquivo"));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        std::optional<DiscoQuaseCheio> disco;
        if (escolha == 4) {
            disco.emplace(amb.pasta() + QStringLiteral("/disco"), 8192);
            if (!disco->montado())
                QSKIP("sem permissão para montar um disco pequeno; o limite de tamanho cobre o disco cheio");
        }
        QString pdf = amb.pasta() + QStringLiteral("/escolhido/recibo.pdf");
        if (escolha == 2)
            pdf = bloqueio.fileName() + QStringLiteral("/recibo.pdf");
        else if (escolha == 3)
            pdf = QStringLiteral("/dev/full");
        else if (escolha == 4)
            pdf = disco->pasta() + QStringLiteral("/recibo.pdf");
        // The receipt printed before to that file.
        const QByteArray anterior("%PDF-1.4 recibo anterior");
        if (escolha >= 4) {
            QDir().mkpath(QFileInfo(pdf).path());
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
        }
        int dialogos = 0;
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            ++dialogos;
            p.setOutputFileName(pdf);
            return escolha != 1;
        });
        amb.respondeSim();
        amb.respondeSim();
        {
            std::optional<LimiteArquivo> limite;
            if (escolha == 5)
                limite.emplace(4096);
            teste::clica(w, QStringLiteral("Command1"));
        }
        QCOMPARE(dialogos, 1);
        if (escolha == 0) {
            QCOMPARE(amb.textos().mid(0, 2),
                     QStringList({"Confirma impressão do recibo?", "Confirma credito o caixa?"}));
            const QString texto = textoNaOrdem(pdf);
            QVERIFY2(texto.contains(QStringLiteral("RECIBO - COMPROVANTE DE PAGAMENTO")), qPrintable(texto));
            QVERIFY2(texto.contains(QStringLiteral("CLIENTE.....") + cliente), qPrintable(texto));
            QVERIFY(guardada(QStringLiteral("000001")).baixada());
            QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
            return;
        }
        // Every file of the program limited: the store cannot keep the settlement, and then nothing prints.
        const bool guardou = escolha != 1 && escolha != 5;
        if (escolha == 1) {
            QCOMPARE(amb.textos(), QStringList());
        } else {
            QCOMPARE(amb.textos().mid(0, 2),
                     QStringList({"Confirma impressão do recibo?", "Confirma credito o caixa?"}));
            const QString aviso = amb.textos().value(2);
            if (!guardou) {
                QVERIFY2(aviso.startsWith(Textos::OperacaoNaoRealizada + QLatin1Char('\n')), qPrintable(aviso));
                QCOMPARE(amb.textos().size(), 3);
            } else {
                // The payment is kept as the money was taken; the clerk is told which receipt did not come out,
                // why (a full disk or device is no fault of the printer's), and may print it at once or later.
                QVERIFY2(aviso.startsWith(QStringLiteral("O recibo da conta 000001 (") + cliente +
                                          QStringLiteral(") não foi impresso.")),
                         qPrintable(aviso));
                QVERIFY2(aviso.endsWith(QStringLiteral("\nA conta foi baixada. Imprimir o recibo agora?")),
                         qPrintable(aviso));
                QCOMPARE(aviso.contains(QStringLiteral("Verifique a impressora")), escolha == 2);
                if (escolha == 3) {
                    // A device is named itself, not as the folder it sits in.
                    QVERIFY2(aviso.contains(QStringLiteral("\nO dispositivo /dev/full não tem espaço livre")),
                             qPrintable(aviso));
                } else if (escolha != 2) {
                    QVERIFY2(aviso.contains(QStringLiteral("\nNão há espaço livre no disco da pasta ")),
                             qPrintable(aviso));
                    QVERIFY2(aviso.contains(QStringLiteral("Libere espaço no disco")), qPrintable(aviso));
                }
                QCOMPARE(amb.textos().mid(3), QStringList({PendenteAte1, "Conta baixada com sucesso."}));
            }
        }
        if (escolha >= 4) {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), anterior);
            QCOMPARE(QDir(QFileInfo(pdf).path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("recibo")),
                     QStringList({"recibo.pdf"}));
        } else if (escolha != 3) {
            QVERIFY(!QFile::exists(pdf));
        }
        QCOMPARE(guardada(QStringLiteral("000001")).baixada(), guardou);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), guardou ? 1 : 0);
        ImpressaoDesviada::dialogoEscolheArquivo(amb.pasta() + QStringLiteral("/de-novo.pdf"));
        amb.limpaMensagens();
        if (!guardou) {
            QVERIFY(w->isVisible());
            QCOMPARE(texto(w, QStringLiteral("D2")), QStringLiteral("10/01/2024"));
            // The store back, the same receipt settles and prints.
            amb.respondeSim();
            amb.respondeSim();
            teste::clica(w, QStringLiteral("Command1"));
        } else {
            // The printer back, the settled account prints the receipt of its settlement again, the same: the
            // figures of the payment, not those the settlement left on the account.
            processa();
            QVERIFY(!Janelas::existente(QStringLiteral("bxx")));
            QWidget* baixada = abreConta(QStringLiteral("000001"));
            amb.respondeSim();
            teste::clica(baixada, QStringLiteral("Command1"));
            QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa não saiu. Imprimir agora?"}));
        }
        const QString deNovo = textoNaOrdem(amb.pasta() + QStringLiteral("/de-novo.pdf"));
        QVERIFY2(deNovo.contains(cliente), qPrintable(deNovo));
        QVERIFY2(deNovo.contains(QStringLiteral("CONTROLE....000001 DATA: 15/03/2024")), qPrintable(deNovo));
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Impresso);
    }

    void reciboSoDeBaixaGuardada_data()
    {
        QTest::addColumn<int>("loja");
        QTest::addColumn<qint64>("livres"); // bytes left on the store's disk, once the account is there
        QTest::newRow("disco cheio") << 0 << qint64(0);
        QTest::newRow("disco com 2 KB livres") << 0 << qint64(2 * 1024);
        QTest::newRow("disco com 8 KB livres") << 0 << qint64(8 * 1024);
        QTest::newRow("disco com 24 KB livres") << 0 << qint64(24 * 1024);
        QTest::newRow("disco com 48 KB livres") << 0 << qint64(48 * 1024);
        QTest::newRow("disco com 92 KB livres") << 0 << qint64(92 * 1024);
        QTest::newRow("disco com 200 KB livres") << 0 << qint64(200 * 1024);
        QTest::newRow("pasta que recusa gravar") << 1 << qint64(0);
        QTest::newRow("loja danificada") << 2 << qint64(0);
    }

    // A receipt is paper the customer keeps: it comes out only for a settlement the store kept, and once.
    // However little room the store's disk has left, the settlement is kept and its receipt printed once, or
    // nothing is kept, nothing printed and the clerk told; once there is room again, the next try settles
    // and prints the one receipt. A folder that refuses writes or a store known damaged: told before any
    // paper, the account open, the cash book as it was.
    void reciboSoDeBaixaGuardada()
    {
        QFETCH(int, loja);
        QFETCH(qint64, livres);
        Ambiente amb(Hoje);
        std::optional<DiscoQuaseCheio> disco;
        std::optional<EscritaRecusada> recusada;
        const auto fecha = qScopeGuard([&] {
            if (recusada)
                recusada->recusa(false);
            Janelas::fechaTodas();
            if (disco)
                Banco::fecha();
        });
        if (loja == 0) {
            // The store on a disk of its own, which the test fills once the account is there.
            disco.emplace(amb.pasta() + QStringLiteral("/disco"), 8 * 1024 * 1024, 8 * 1024 * 1024);
            if (!disco->montado())
                QSKIP("sem permissão para montar um disco pequeno; a pasta que recusa gravar cobre a falha da escrita");
            Banco::fecha();
            QVERIFY(Banco::abre(disco->pasta()));
            Banco::aguardaVerificacao();
        } else if (loja == 1) {
            recusada.emplace();
            Banco::fecha();
            QVERIFY(Banco::abre(amb.pasta()));
            Banco::aguardaVerificacao();
        }
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 25212);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QVERIFY(w);
        const QString enchimento = loja == 0 ? disco->pasta() + QStringLiteral("/enchimento") : QString();
        if (loja == 0) {
            QVERIFY(disco->enche());
            QVERIFY(QFile::resize(enchimento, qMax<qint64>(0, QFileInfo(enchimento).size() - livres)));
        } else if (loja == 1) {
            recusada->recusa(true);
        } else {
            Banco::marcaDanificado();
        }
        amb.respondeSim();
        amb.respondeSim();
        teste::clica(w, QStringLiteral("Command1"));
        const bool guardou = guardada(QStringLiteral("000001")).baixada();
        QVERIFY(loja == 0 || !guardou);
        QCOMPARE(amb.textos().mid(0, 2), QStringList({"Confirma impressão do recibo?", "Confirma credito o caixa?"}));
        if (guardou) {
            QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
            QCOMPARE(amb.textos().mid(2), QStringList({"Conta baixada com sucesso."}));
            QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
            return;
        }
        QVERIFY2(ImpressaoDesviada::saidas().isEmpty(), qPrintable(ImpressaoDesviada::saidas().join(QLatin1Char(' '))));
        QVERIFY2(amb.ultimoTexto().startsWith(Textos::OperacaoNaoRealizada), qPrintable(amb.ultimoTexto()));
        QVERIFY(!amb.textos().contains(QStringLiteral("Conta baixada com sucesso.")));
        if (recusada)
            recusada->recusa(false);
        QVERIFY(!guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("D2")), QStringLiteral("10/01/2024"));
        if (loja == 2)
            return;
        // Room again: the next try keeps the settlement and the customer holds one receipt in all.
        if (loja == 0)
            QVERIFY(QFile::remove(enchimento));
        amb.limpaMensagens();
        amb.respondeSim();
        amb.respondeSim();
        teste::clica(w, QStringLiteral("Command1"));
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
    }

    // A partial payment whose receipt did not come out is kept all the same, the rest relaunched with the
    // receipt's date; the copy printed afterwards from the settled account shows the payment as it was made
    // (the account's value then, not the value the settlement left on it).
    void reciboFalhoEBaixaParcial()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("60"));
        ImpressaoDesviada::dialogoEscolheArquivo(QStringLiteral("/dev/full"));
        amb.respondeSim();
        amb.respondeNao();
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(
            amb.textos(),
            QStringList({"Confirma impressão do recibo?", "Confirma credito o caixa?",
                         "O recibo da conta 000001 (MARIA) não foi impresso.\nO dispositivo /dev/full não tem espaço "
                         "livre: não recebeu tudo o que foi enviado.\nEscolha outro arquivo ou dispositivo e tente "
                         "novamente.\nA conta foi baixada. Imprimir o recibo agora?",
                         PendenteAte1, "Conta baixada com sucesso.",
                         "Atenção está conta teve relançamento automático, pois o valor recebido foi menor que o "
                         "valor devido."}));
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(guardada(QStringLiteral("000001")).valor, Money::fromReais(60));
        const TituloConta resto = guardada(QStringLiteral("000002"));
        QCOMPARE(resto.valor, Money::fromReais(40));
        QCOMPARE(resto.emissao, QDate(2024, 1, 10));
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Pendente);

        processa();
        amb.limpaMensagens();
        const QString copia = amb.pasta() + QStringLiteral("/copia.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(copia);
        QWidget* baixada = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        teste::clica(baixada, QStringLiteral("Command1"));
        const QString texto = textoNaOrdem(copia);
        QVERIFY2(texto.contains(QStringLiteral("VLR.PARC....100,00(+)")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("VLR.PAGO....60,00")), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("2ª VIA")), qPrintable(texto));
        QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa não saiu. Imprimir agora?"}));
    }

    // A print system that does not answer (a print server stopped) holds only this window, and only up to the
    // program's own limit: the settlement is kept before the printer is asked, so another terminal saves
    // while the printer hangs, and the receipt is refused in time, left to print again.
    void impressoraParadaNaoPrendeALoja()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        class Parada : public ImpressaoDesviada
        {
        public:
            QString arquivo;
            QSemaphore solta;
            QSemaphore terminou;
            std::atomic<int> outroGravou{-1};
            bool consultaFila(const QString&) override
            {
                bool gravou = false;
                {
                    QSqlDatabase db =
                        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outroTerminal"));
                    db.setDatabaseName(arquivo);
                    if (db.open()) {
                        QSqlQuery q(db);
                        gravou = q.exec(QStringLiteral("PRAGMA busy_timeout=0")) &&
                                 q.exec(QStringLiteral("BEGIN IMMEDIATE")) &&
                                 q.exec(QStringLiteral("INSERT INTO DT (DT) VALUES ('outro terminal')")) &&
                                 q.exec(QStringLiteral("COMMIT"));
                    }
                }
                QSqlDatabase::removeDatabase(QStringLiteral("outroTerminal"));
                outroGravou = gravou ? 1 : 0;
                solta.tryAcquire(1, 60000);
                terminou.release();
                return true;
            }
        } parada;
        parada.arquivo = Banco::arquivoBanco();
        MundoImpressao::instala(&parada);
        MundoImpressao::defineLimiteConsulta(1500);
        const auto volta = qScopeGuard([&parada] {
            parada.solta.release();
            parada.terminou.tryAcquire(1, 10000);
            MundoImpressao::defineLimiteConsulta(0);
            MundoImpressao::instala(nullptr);
        });
        // The receipt goes to a print queue, not to a file.
        ImpressaoDesviada::defineDialogo([](QPrinter& p) {
            p.setOutputFileName(QString());
            p.setPrinterName(QStringLiteral("balcao"));
            return true;
        });
        amb.respondeSim();
        amb.respondeSim();
        // Meanwhile the window paints and says what it waits for (read while it is there: it closes once the
        // settlement is done).
        QString aviso;
        QTimer olha;
        const QPointer<QWidget> janela = w;
        QObject::connect(&olha, &QTimer::timeout, [&] {
            if (!janela)
                return;
            if (auto* a = janela->findChild<QLabel*>(QStringLiteral("esperaImpressora")); a && a->isVisible())
                aviso = a->text();
        });
        olha.start(50);
        QElapsedTimer tempo;
        tempo.start();
        teste::clica(w, QStringLiteral("Command1"));
        const qint64 levou = tempo.elapsed();
        olha.stop();
        QVERIFY2(aviso.startsWith(QStringLiteral("Imprimindo o recibo…\nAguardando a impressora")), qPrintable(aviso));
        QCOMPARE(parada.outroGravou.load(), 1);
        QVERIFY2(levou < 1500 + 5000, qPrintable(QString::number(levou)));
        QCOMPARE(
            amb.textos().value(2),
            QStringLiteral(
                "O recibo da conta 000001 (MARIA) não foi impresso.\nA impressora \"padrão\" não respondeu.\nVerifique "
                "se o sistema de impressão está ativo e tente novamente, ou escolha outra "
                "impressora.\nA conta foi baixada. Imprimir o recibo agora?"));
        QCOMPARE(ImpressaoDesviada::saidas(), QStringList());
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT count(*) FROM DT WHERE DT = 'outro terminal'")).toInt(), 1);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Pendente);
    }

    // A copy of the program killed while its receipt is on the way to the printer: the store kept the
    // settlement before any paper, so the account is settled, its cash entry posted and its receipt waiting;
    // the settled account prints that receipt once. (In the copy killed, the part of the test it runs.)
    void mortoNoRecibo()
    {
        const QString pastaFilho = qEnvironmentVariable("TAVRA_FILHO_RECIBO");
        if (!pastaFilho.isEmpty()) {
            Ambiente amb(Hoje);
            Banco::fecha();
            QVERIFY(Banco::abre(pastaFilho));
            Banco::aguardaVerificacao();
            class NaImpressora : public ImpressaoDesviada
            {
            public:
                bool consultaFila(const QString&) override
                {
                    std::fputs("papel\n", stdout);
                    std::fflush(stdout);
                    QThread::sleep(600);
                    return true;
                }
            } naImpressora;
            MundoImpressao::instala(&naImpressora);
            MundoImpressao::defineLimiteConsulta(600000);
            ImpressaoDesviada::defineDialogo([](QPrinter& p) {
                p.setOutputFileName(QString());
                return true;
            });
            QWidget* w = abreConta(QStringLiteral("000001"));
            amb.respondeSim();
            amb.respondeSim();
            teste::clica(w, QStringLiteral("Command1"));
            QFAIL("a cópia devia ter sido derrubada");
        }
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QProcess copia;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("TAVRA_FILHO_RECIBO"), amb.pasta());
        copia.setProcessEnvironment(ambiente);
        copia.start(QCoreApplication::applicationFilePath(), {QStringLiteral("mortoNoRecibo")});
        QVERIFY(copia.waitForStarted());
        QByteArray saida;
        QElapsedTimer tempo;
        tempo.start();
        while (!saida.contains("papel\n") && tempo.elapsed() < 30000 && copia.state() == QProcess::Running) {
            copia.waitForReadyRead(500);
            saida += copia.readAllStandardOutput();
        }
        QVERIFY2(saida.contains("papel\n"), saida.constData());
        copia.kill();
        QVERIFY(copia.waitForFinished());

        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Pendente);
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

        QWidget* baixada = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        teste::clica(baixada, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa não saiu. Imprimir agora?"}));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        QVERIFY(textoNaOrdem(ImpressaoDesviada::saidas().first()).contains(QStringLiteral("VLR.PAGO....100,00")));
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
    }

    // Copies belong to one print: a list printed to a file in two copies holds both, and the receipt
    // after it is proposed with one copy and comes out once.
    void copiasSoNaqueleImpresso()
    {
        Ambiente amb(Hoje);
        Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QList<int> propostas;
        QString arquivo;
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            propostas << p.copyCount();
            p.setOutputFileName(arquivo);
            if (propostas.size() == 1)
                p.setCopyCount(2);
            return true;
        });
        const auto paginas = [](const QString& pdf) {
            const QString info = QString::fromUtf8(executa(QStringLiteral("pdfinfo"), {pdf}));
            const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
            return m.hasMatch() ? m.captured(1).toInt() : -1;
        };

        QWidget* lista = Janelas::abre(QStringLiteral("CONCLIE"));
        processa();
        acha<CampoMascara>(lista, QStringLiteral("A2"))->setTexto(QStringLiteral("01/03/2024"));
        acha<CampoMascara>(lista, QStringLiteral("A3"))->setTexto(QStringLiteral("31/03/2024"));
        auto* d9 = acha<QComboBox>(lista, QStringLiteral("D9"));
        foca(d9);
        d9->setCurrentIndex(d9->findText(QStringLiteral("MARIA")));
        clica(lista, QStringLiteral("Command1"));
        arquivo = amb.pasta() + QStringLiteral("/lista.pdf");
        clica(lista, QStringLiteral("Command2"));
        QCOMPARE(paginas(arquivo), 2);
        const QStringList copias = textoPdf(arquivo).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(copias.size(), 2);
        QCOMPARE(copias.at(1), copias.at(0));
        QVERIFY(copias.at(0).contains(QStringLiteral("000001")));

        QWidget* w = abreConta(QStringLiteral("000001"));
        arquivo = amb.pasta() + QStringLiteral("/recibo.pdf");
        amb.respondeSim();
        amb.respondeNao();
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(propostas, QList<int>({1, 1}));
        QCOMPARE(paginas(arquivo), 1);
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        lista->close();
    }

    // Every order a clerk can fill the settlement's money in: the amount, the rate, the operation date and the
    // due date in any order, each left by Tab, Enter or a click on another field, or not left at all when the
    // settlement starts (a click on Confirma or Recibo, Alt+C, Alt+R), for an account to receive and one to
    // pay. The account, the rest, the cash book and the receipt hold the amount typed and the interest shown
    // when the settlement started, and that interest is the part of the amount above the account's value.
    void ordemDosCampos_data()
    {
        QTest::addColumn<QString>("operacao");
        // "FIELD=typed:how it is left" (Tab, Enter, Clique, Fica); VP typed "=" types the text it shows then
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<QString>("caminho"); // Confirma, Recibo, Alt+C, Alt+R
        const QString receber = TituloConta::Receber;
        const QString pagar = TituloConta::Pagar;
        // Account of 200,00 due 12/02/2024, 32 days late: 0,2 % a day proposes 212,80.
        QTest::newRow("rate after the amount, a click on Confirma in the rate")
            << receber << QStringList({"VP=150:Tab", "G2=0,2:Fica"}) << "Confirma";
        QTest::newRow("rate after the amount, a click on Recibo in the rate")
            << receber << QStringList({"VP=150:Tab", "G2=0,2:Fica"}) << "Recibo";
        QTest::newRow("rate after the amount, left by Tab")
            << receber << QStringList({"VP=150:Tab", "G2=0,2:Tab"}) << "Confirma";
        QTest::newRow("rate after the amount, left by Enter")
            << receber << QStringList({"VP=150:Enter", "G2=0,2:Enter"}) << "Alt+C";
        QTest::newRow("rate after the amount, left by a click")
            << receber << QStringList({"VP=150:Clique", "G2=0,2:Clique"}) << "Alt+R";
        QTest::newRow("to pay, 50 typed before the rate")
            << pagar << QStringList({"VP=50:Tab", "G2=0,2:Tab"}) << "Confirma";
        QTest::newRow("400 days late at 1 %, 150 typed")
            << receber << QStringList({"D3=11022023:Tab", "VP=150:Tab", "G2=1:Clique"}) << "Confirma";
        QTest::newRow("rate corrected after the amount")
            << receber << QStringList({"G2=0,2:Tab", "VP=150:Tab", "G2=0,5:Tab"}) << "Recibo";
        QTest::newRow("operation date changed after rate and amount")
            << receber << QStringList({"G2=0,2:Tab", "VP=205:Tab", "PG=01032024:Tab"}) << "Confirma";
        QTest::newRow("operation date changed before rate and amount")
            << receber << QStringList({"PG=01032024:Tab", "G2=0,2:Tab", "VP=205:Tab"}) << "Confirma";
        // The amount typed with the very figures the window proposed is typed all the same.
        QTest::newRow("the proposal's text typed, then the rate, Alt+C")
            << receber << QStringList({"VP=200,00:Tab", "G2=0,2:Tab"}) << "Alt+C";
        QTest::newRow("the proposal's text typed, then the rate, a click on Confirma in the rate")
            << receber << QStringList({"VP=200,00:Tab", "G2=0,2:Fica"}) << "Confirma";
        QTest::newRow("the proposal with interest typed, then the date, Recibo")
            << receber << QStringList({"G2=0,2:Tab", "VP=212,80:Tab", "PG=01032024:Tab"}) << "Recibo";
        QTest::newRow("400 days late, the proposal's text typed before the rate, Enter")
            << receber << QStringList({"D3=11022023:Tab", "VP=200,00:Enter", "G2=1:Enter"}) << "Confirma";
        QTest::newRow("to pay, the proposal's text typed, the rate not left")
            << pagar << QStringList({"VP=200,00:Tab", "G2=0,2:Fica"}) << "Confirma";
        QTest::newRow("to pay, the proposal's text typed by a click, then date and rate, Alt+R")
            << pagar << QStringList({"VP=200,00:Clique", "PG=14032024:Tab", "G2=0,2:Enter"}) << "Alt+R";

        // The whole product, generated: each permutation of the four fields with each way to start the
        // settlement and both operations; the ways of leaving a field turn with the row, and in half of the
        // rows the last field is not left.
        const QStringList campos{"VP", "G2", "PG", "D3"};
        const QStringList saidas{"Tab", "Enter", "Clique"};
        const QStringList caminhos{"Confirma", "Recibo", "Alt+C", "Alt+R"};
        // "=": the very text the amount shows when the clerk comes to it, typed over it.
        const QStringList valores{"150", "205", "=", "250"};
        QList<int> ordem{0, 1, 2, 3};
        int p = 0;
        do {
            for (int c = 0; c < caminhos.size(); ++c) {
                for (int o = 0; o < 2; ++o) {
                    QStringList passos;
                    for (int j = 0; j < ordem.size(); ++j) {
                        const QString campo = campos.at(ordem.at(j));
                        QString digitado = campo == QLatin1String("VP")   ? valores.at((p + c) % valores.size())
                                           : campo == QLatin1String("G2") ? QStringLiteral("0,2")
                                           : campo == QLatin1String("PG") ? QStringLiteral("14032024")
                                                                          : QStringLiteral("05022024");
                        const bool ultimo = j == ordem.size() - 1;
                        const QString saida = ultimo && (p + c + o) % 2 == 0 ? QStringLiteral("Fica")
                                                                             : saidas.at((p + c + j) % saidas.size());
                        passos << campo + QLatin1Char('=') + digitado + QLatin1Char(':') + saida;
                    }
                    const QString op = o == 0 ? receber : pagar;
                    QTest::addRow("%s %s %s", qPrintable(passos.join(QLatin1Char(' '))), qPrintable(caminhos.at(c)),
                                  qPrintable(op))
                        << op << passos << caminhos.at(c);
                }
            }
            ++p;
        } while (std::next_permutation(ordem.begin(), ordem.end()));
    }
    void ordemDosCampos()
    {
        QFETCH(QString, operacao);
        QFETCH(QStringList, passos);
        QFETCH(QString, caminho);
        Ambiente amb(Hoje);
        // A settlement acts on the account as stored: the due date typed in the steps is the one stored, typed
        // again over itself (one changed and not stored is refused by name, campoNaoGravado).
        QDate vencimento(2024, 2, 12);
        for (const QString& passo : passos)
            if (passo.startsWith(QLatin1String("D3=")))
                vencimento = QDate::fromString(passo.mid(3, 8), QStringLiteral("ddMMyyyy"));
        conta(QStringLiteral("000001"), operacao, vencimento.toString(Qt::ISODate), 20000, QStringLiteral("MARIA"),
              {{QStringLiteral("D2"), QStringLiteral("2022-01-10")}});
        QWidget* w = abreConta(QStringLiteral("000001"));
        QVERIFY(w);
        QDate operacaoDia = Hoje;
        Money pago;
        QString taxa = QStringLiteral("0,00");
        for (const QString& passo : passos) {
            const QString campo = passo.section(QLatin1Char('='), 0, 0);
            QString digitado = passo.section(QLatin1Char('='), 1).section(QLatin1Char(':'), 0, 0);
            const QString saida = passo.section(QLatin1Char(':'), 1);
            QWidget* c = acha(w, campo);
            if (digitado == QLatin1String("="))
                digitado = texto(w, campo);
            escreve(c, digitado);
            if (saida == QLatin1String("Tab"))
                QTest::keyClick(c, Qt::Key_Tab);
            else if (saida == QLatin1String("Enter"))
                QTest::keyClick(c, Qt::Key_Return);
            else if (saida == QLatin1String("Clique"))
                QTest::mouseClick(acha(w, QStringLiteral("D4")), Qt::LeftButton);
            processa();
            if (saida != QLatin1String("Fica"))
                QVERIFY2(focado() != campo, qPrintable(passo));
            if (campo == QLatin1String("VP"))
                pago = Money::parseOrZero(digitado);
            else if (campo == QLatin1String("G2"))
                taxa = digitado;
            else if (campo == QLatin1String("PG"))
                operacaoDia = QDate::fromString(digitado, QStringLiteral("ddMMyyyy"));
            else
                vencimento = QDate::fromString(digitado, QStringLiteral("ddMMyyyy"));
        }
        QCOMPARE(amb.textos(), QStringList());
        // The principal the amount pays: amount / (1 + rate × days), to the centavo; all of the value once the
        // amount covers the value with all its interest, the excess being interest.
        const int dias = int(vencimento.daysTo(operacaoDia));
        const qint64 taxaCentesimos = qRound(QString(taxa).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() *
                                             100); // hundredths of a percent: 0,2 % a day is 20
        const qint64 pagoCentavos = pago.raw() / 100;
        qint64 principalCentavos = 20000;
        if (dias > 0 && taxaCentesimos > 0) {
            const qint64 jurosDoValor = (20000 * dias * taxaCentesimos + 5000) / 10000;
            if (pagoCentavos < 20000 + jurosDoValor) {
                const qint64 divisor = 10000 + dias * taxaCentesimos;
                principalCentavos = std::min<qint64>(20000, (2 * pagoCentavos * 10000 + divisor) / (2 * divisor));
            }
        } else {
            principalCentavos = std::min<qint64>(20000, pagoCentavos);
        }
        const Money principal = Money::fromCentavos(principalCentavos);
        const Money juros = pago - principal;
        const Money resto = Money::fromReais(200) - principal;
        QString naPergunta;
        amb.aoResponder([&] {
            naPergunta = Money::parseOrZero(texto(w, QStringLiteral("VP"))).toString() + QLatin1Char('|') +
                         Money::parseOrZero(texto(w, QStringLiteral("G3"))).toString();
        });
        const bool comRecibo = caminho.endsWith(QLatin1Char('R')) || caminho == QLatin1String("Recibo");
        const QString pdf = amb.pasta() + QStringLiteral("/recibo.pdf");
        if (comRecibo) {
            ImpressaoDesviada::dialogoEscolheArquivo(pdf);
            amb.respondeSim();
        }
        amb.respondeSim();
        if (caminho.startsWith(QLatin1String("Alt+")))
            QTest::keyClick(QApplication::focusWidget(), caminho == QLatin1String("Alt+C") ? Qt::Key_C : Qt::Key_R,
                            Qt::AltModifier);
        else
            teste::clica(w, caminho == QLatin1String("Confirma") ? QStringLiteral("SSCommand4")
                                                                 : QStringLiteral("Command1"));
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("bxx")));
        QVERIFY2(amb.textos().contains(QStringLiteral("Conta baixada com sucesso.")),
                 qPrintable(amb.textos().join('|')));
        QCOMPARE(naPergunta, pago.toString() + QLatin1Char('|') + juros.toString());

        const TituloConta c = guardada(QStringLiteral("000001"));
        QVERIFY(c.baixada());
        QCOMPARE(c.valor, pago);
        QCOMPARE(c.vp.value_or(Money()), pago);
        QCOMPARE(c.juros.value_or(Money::fromReais(-1)), juros);
        QCOMPARE(c.pg, operacaoDia);
        QCOMPARE(c.diasAtraso.value_or(-1), double(vencimento.daysTo(operacaoDia)));
        QCOMPARE(c.taxaDiaria.value_or(Percentual()), Percentual::parse(taxa).value_or(Percentual()));
        QCOMPARE(linhas(QStringLiteral("CONTAS")), resto > Money() ? 2 : 1);
        if (resto > Money()) {
            const TituloConta r = guardada(QStringLiteral("000002"));
            QCOMPARE(r.valor, resto);
            QVERIFY(!r.baixada());
        }
        const QString lancamento =
            operacao == TituloConta::Pagar ? QStringLiteral("Débito") : QStringLiteral("Crédito");
        // In the cash book on the day it is posted, whatever day the account was paid on.
        QCOMPARE(linhas(QStringLiteral("CAIXA"), QStringLiteral("A5 = ? AND A2 = ? AND A1 = ?"),
                        {pago.toDb(), lancamento, Hoje.toString(Qt::ISODate)}),
                 1);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
        if (comRecibo) {
            const QString impresso = textoNaOrdem(pdf);
            QVERIFY2(impresso.contains(QStringLiteral("VLR.PAGO....") + pago.toString()), qPrintable(impresso));
            QVERIFY2(impresso.contains(QStringLiteral("VLR.JUROS...") + juros.toString() + QStringLiteral("(-)")),
                     qPrintable(impresso));
            QVERIFY2(impresso.contains(QStringLiteral("VLR.A PAGAR.") + (Money::fromReais(200) + juros).toString()),
                     qPrintable(impresso));
            QCOMPARE(impresso.contains(QStringLiteral("PRINCIPAL...") + principal.toString()), resto > Money());
            QCOMPARE(impresso.contains(QStringLiteral("SALDO.......") + resto.toString()), resto > Money());
            const auto guardado = ReciboPagamento::le(QStringLiteral("000001"));
            QVERIFY(guardado);
            QCOMPARE(guardado->pago, pago);
            QCOMPARE(guardado->juros, juros);
        }
    }

    // No settlement moves no money: an amount of zero is refused in sight, however the settlement starts, and
    // nothing is stored.
    void valorZeroRecusado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("saida");   // Enter, Fica
        QTest::addColumn<QString>("caminho"); // Confirma, Alt+C, Recibo, Alt+R
        QTest::newRow("0, Enter, Alt+C") << "0"
                                         << "Enter"
                                         << "Alt+C";
        QTest::newRow("0, a click on Confirma") << "0"
                                                << "Fica"
                                                << "Confirma";
        QTest::newRow("0,00, Alt+C in the field") << "0,00"
                                                  << "Fica"
                                                  << "Alt+C";
        QTest::newRow("0, a click on Recibo") << "0"
                                              << "Fica"
                                              << "Recibo";
        QTest::newRow("0,00, Enter, Alt+R") << "0,00"
                                            << "Enter"
                                            << "Alt+R";
    }
    void valorZeroRecusado()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, saida);
        QFETCH(QString, caminho);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-02-12"), 20000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* vp = acha<CampoMascara>(w, QStringLiteral("VP"));
        escreve(vp, digitado);
        if (saida == QLatin1String("Enter")) {
            enter(vp);
            QCOMPARE(amb.textos(), QStringList({Textos::ValorNaoPositivo}));
            QCOMPARE(focado(), QStringLiteral("VP"));
            QCOMPARE(vp->texto(), digitado);
        }
        ImpressaoDesviada::dialogoEscolheArquivo(amb.pasta() + QStringLiteral("/recibo.pdf"));
        amb.respondeSim();
        amb.respondeSim();
        if (caminho.startsWith(QLatin1String("Alt+")))
            QTest::keyClick(QApplication::focusWidget(), caminho == QLatin1String("Alt+C") ? Qt::Key_C : Qt::Key_R,
                            Qt::AltModifier);
        else
            teste::clica(w, caminho == QLatin1String("Confirma") ? QStringLiteral("SSCommand4")
                                                                 : QStringLiteral("Command1"));
        QTest::qWait(300);
        processa();
        QVERIFY(Janelas::existente(QStringLiteral("bxx")));
        QCOMPARE(amb.textos().last(), Textos::ValorNaoPositivo);
        QVERIFY(!amb.textos().contains(QStringLiteral("Confirma credito o caixa?")));
        QCOMPARE(focado(), QStringLiteral("VP"));
        QVERIFY(!guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    }

    // A receipt that did not come out names its account and offers to print it again before the window
    // closes: Sim and the printer dialog, and the customer has it.
    void reciboAgoraDepoisDaFalha()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        QString destino = QStringLiteral("/dev/full");
        const QString bom = amb.pasta() + QStringLiteral("/recibo.pdf");
        int dialogos = 0;
        ImpressaoDesviada::defineDialogo([&](QPrinter& p) {
            ++dialogos;
            p.setOutputFileName(destino);
            destino = bom;
            return true;
        });
        amb.respondeSim();
        amb.respondeSim();
        amb.respondeSim();
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(dialogos, 2);
        QCOMPARE(amb.textos().size(), 4);
        QVERIFY2(amb.textos().at(2).startsWith(QStringLiteral("O recibo da conta 000001 (MARIA) não foi impresso.")),
                 qPrintable(amb.textos().at(2)));
        QVERIFY(amb.textos().at(2).endsWith(QStringLiteral("Imprimir o recibo agora?")));
        QCOMPARE(amb.textos().at(3), QStringLiteral("Conta baixada com sucesso."));
        QVERIFY(textoNaOrdem(bom).contains(QStringLiteral("VLR.PAGO....100,00")));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Impresso);
        QVERIFY(!Janelas::existente(QStringLiteral("bxx")));
    }

    // A pending receipt outlives its account (deleted, or reversed with its sale): still listed with the
    // customer it names, and printed through the search by control number as the customer's first.
    void reciboPendenteDeContaApagada()
    {
        Ambiente amb(Hoje);
        baixaComReciboPendente(amb, QStringLiteral("000002"));
        QCOMPARE(ReciboPagamento::pendentes().value_or(QStringList()), QStringList({"000002 MARIA"}));
        // The sale's reversal deletes its accounts, the settled one too.
        QVERIFY(teste::gravaNaLoja(QStringLiteral("DELETE FROM CONTAS")));
        QCOMPARE(ReciboPagamento::pendentes().value_or(QStringList()), QStringList({"000002 MARIA"}));

        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        QVERIFY(texto(busca, QStringLiteral("RecibosPendentes")).contains(QStringLiteral("000002 MARIA")));
        const QString saiu = amb.pasta() + QStringLiteral("/pendente.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(saiu);
        amb.limpaMensagens();
        amb.respondeSim();
        escreve(acha(busca, QStringLiteral("Text1")), QStringLiteral("2"));
        teste::clica(busca, QStringLiteral("Command2"));
        QCOMPARE(amb.textos(),
                 QStringList({"A conta 000002 não existe mais (apagada, ou estornada com a sua venda).\nO "
                              "recibo desta baixa não saiu. Imprimir agora?"}));
        QVERIFY(!Janelas::existente(QStringLiteral("bxx")) || !Janelas::existente(QStringLiteral("bxx"))->isVisible());
        const QString papel = textoNaOrdem(saiu);
        QVERIFY2(papel.contains(QStringLiteral("VLR.PAGO....100,00")), qPrintable(papel));
        QVERIFY(!papel.contains(QStringLiteral("2ª VIA")));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000002"))->situacao, ReciboPagamento::Impresso);
        QCOMPARE(ReciboPagamento::pendentes().value_or(QStringList({"?"})), QStringList());
        busca->close();
    }

    // A receipt left pending is listed in the accounts searches until it comes out; the settled accounts open
    // the account on Enter and on a double-click; the question says the receipt never came out, and once it
    // did, a copy asked for is a second copy, so marked on paper.
    void reciboPendenteListadoESegundaVia()
    {
        Ambiente amb(Hoje);
        baixaComReciboPendente(amb, QStringLiteral("000001"));
        QCOMPARE(amb.textos().mid(3), QStringList({PendenteAte1, "Conta baixada com sucesso."}));
        QCOMPARE(ReciboPagamento::pendentes().value_or(QStringList()), QStringList({"000001 MARIA"}));

        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        QVERIFY2(texto(busca, QStringLiteral("RecibosPendentes")).contains(QStringLiteral("000001 MARIA")),
                 qPrintable(texto(busca, QStringLiteral("RecibosPendentes"))));
        QWidget* baixadas = Janelas::abreModal(QStringLiteral("CONBX"));
        processa();
        QVERIFY(texto(baixadas, QStringLiteral("RecibosPendentes")).contains(QStringLiteral("000001")));
        acha<QComboBox>(baixadas, QStringLiteral("A26"))->setCurrentIndex(1);
        auto* a3 = acha(baixadas, QStringLiteral("A3"));
        foca(a3);
        enter(a3);
        QCOMPARE(coluna(baixadas, QStringLiteral("Grid1"), 7), QStringList({"000001"}));

        // Enter on the row opens the settled account; its receipt never came out, and says so.
        const QString saiu = amb.pasta() + QStringLiteral("/pendente.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(saiu);
        amb.limpaMensagens();
        auto* grade = acha<QTableView>(baixadas, QStringLiteral("Grid1"));
        grade->setFocus();
        grade->selectRow(0);
        QTest::keyClick(grade, Qt::Key_Return);
        processa();
        {
            QWidget* conta = Janelas::existente(QStringLiteral("bxx"));
            QVERIFY(conta && conta->isVisible());
            QCOMPARE(texto(conta, QStringLiteral("NN")), QStringLiteral("000001"));
            amb.respondeSim();
            teste::clica(conta, QStringLiteral("Command1"));
            conta->close();
            processa();
        }
        QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa não saiu. Imprimir agora?"}));
        const QString primeiro = textoNaOrdem(saiu);
        QVERIFY2(primeiro.contains(QStringLiteral("VLR.PAGO....100,00")), qPrintable(primeiro));
        QVERIFY(!primeiro.contains(QStringLiteral("2ª VIA")));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Impresso);
        QCOMPARE(texto(baixadas, QStringLiteral("RecibosPendentes")), QString());

        // A double-click asks for a copy: a second one, marked so.
        const QString copia = amb.pasta() + QStringLiteral("/copia.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(copia);
        amb.limpaMensagens();
        duploClique(baixadas, QStringLiteral("Grid1"), 0);
        processa();
        {
            QWidget* conta = Janelas::existente(QStringLiteral("bxx"));
            QVERIFY(conta && conta->isVisible());
            QCOMPARE(texto(conta, QStringLiteral("NN")), QStringLiteral("000001"));
            amb.respondeSim();
            teste::clica(conta, QStringLiteral("Command1"));
            conta->close();
            processa();
        }
        QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa já foi impresso. Imprimir uma 2ª via?"}));
        const QString segunda = textoNaOrdem(copia);
        QVERIFY2(segunda.contains(QStringLiteral("2ª VIA")), qPrintable(segunda));
        QVERIFY2(segunda.contains(QStringLiteral("VLR.PAGO....100,00")), qPrintable(segunda));
        baixadas->close();
        processa();
        busca->activateWindow();
        QApplication::setActiveWindow(busca);
        processa();
        QCOMPARE(texto(busca, QStringLiteral("RecibosPendentes")), QString());
        busca->close();
    }

    // A settlement made without a receipt (Confirma, or Não to the print question) gets one later, made from
    // the stored settlement: the payment, the interest it held and the account's value, dated the day printed.
    void reciboDeBaixaSemRecibo_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("pago");
        QTest::newRow("Confirma, with interest") << "Confirma"
                                                 << "212,80";
        QTest::newRow("Recibo answered Não, in part") << "Recibo"
                                                      << "150";
    }
    void reciboDeBaixaSemRecibo()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, pago);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-02-12"), 20000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* vp = acha(w, QStringLiteral("VP"));
        escreve(vp, pago);
        enter(vp);
        if (caminho == QLatin1String("Recibo")) {
            amb.respondeNao();
            amb.respondeSim();
            teste::clica(w, QStringLiteral("Command1"));
        } else {
            amb.respondeSim();
            teste::clica(w, QStringLiteral("SSCommand4"));
        }
        processa();
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());

        Relogio::define(Hoje.addDays(3));
        const QString pdf = amb.pasta() + QStringLiteral("/depois.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(pdf);
        amb.limpaMensagens();
        QWidget* baixada = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        teste::clica(baixada, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({"Esta conta foi baixada sem recibo. Imprimir o recibo agora?"}));
        // The account as it stood at the settlement: its value of 200,00, what the amount held of interest, and
        // for a part payment the principal paid and the balance left open.
        const Money valor = Money::parseOrZero(pago);
        const Money juros = valor > Money::fromReais(200) ? valor - Money::fromReais(200) : Money();
        const Money saldo = valor < Money::fromReais(200) ? Money::fromReais(200) - valor : Money();
        const QString texto = textoNaOrdem(pdf);
        QVERIFY2(texto.contains(QStringLiteral("VLR.PARC....200,00(+)")), qPrintable(texto));
        QCOMPARE(texto.contains(QStringLiteral("SALDO.......") + saldo.toString()), saldo > Money());
        QVERIFY2(texto.contains(QStringLiteral("CONTROLE....000001 DATA: 18/03/2024")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("DT.PGTO.....15/03/2024")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("VLR.PAGO....") + valor.toString()), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("VLR.JUROS...") + juros.toString() + QStringLiteral("(-)")),
                 qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("VLR.A PAGAR.") + (Money::fromReais(200) + juros).toString() +
                                QStringLiteral("(=)")),
                 qPrintable(texto));
        QVERIFY(!texto.contains(QStringLiteral("2ª VIA")));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Impresso);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 1);
    }

    // The rest a part payment left is an open account like any other, but the settlement's receipt shows it as
    // its balance: a new value or its deletion names that receipt before anything is stored.
    void restoNomeiaORecibo_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("pergunta");
        const QString resto = QStringLiteral("Esta conta é o saldo deixado pela baixa da conta 000001: o recibo dessa "
                                             "baixa mostra SALDO 50,00.\n");
        QTest::newRow("deleted") << "SSCommand3" << resto + "Deseja realmente apagar está conta?";
        QTest::newRow("value corrected") << "SSCommand1" << resto + "Gravar o VALOR de 40,00?";
    }
    void restoNomeiaORecibo()
    {
        QFETCH(QString, botao);
        QFETCH(QString, pergunta);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-20"), 20000);
        const auto c = BaixaConta::carrega(QStringLiteral("000001"));
        QVERIFY(c && c->encontrada());
        BaixaConta::Baixa b;
        b.tela = c->conta;
        b.pg = Hoje;
        b.vp = Money::fromReais(150);
        b.hoje = Hoje;
        QCOMPARE(BaixaConta::baixa(b, c->assinatura).relancada, QStringLiteral("000002"));
        QWidget* w = abreConta(QStringLiteral("000002"));
        if (botao == QLatin1String("SSCommand1"))
            escreve(acha(w, QStringLiteral("D5")), QStringLiteral("40"));
        amb.respondeNao();
        teste::clica(w, botao);
        QCOMPARE(amb.textos(), QStringList{pergunta});
        QCOMPARE(guardada(QStringLiteral("000002")).valor, Money::fromReais(50));
    }

    // Every stored account can be saved again: a settled account whose stored dates break today's rules (an
    // older release's empty issue, a rest issued after its due day) keeps them when left as they are, and only a
    // date the clerk changes is judged.
    void baixadaAntigaGravaDeNovo_data()
    {
        QTest::addColumn<QString>("emissao");      // the account's D2 (the day of the operation), empty for none
        QTest::addColumn<QString>("emissaoConta"); // its issue as the settlement's receipt keeps it; empty: none
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::newRow("no issue date, Nº DOC corrected") << ""
                                                         << ""
                                                         << "D4"
                                                         << "P0040";
        QTest::newRow("no issue date, due date corrected") << ""
                                                           << ""
                                                           << "D3"
                                                           << "12022024";
        QTest::newRow("rest issued after its due day, due date corrected") << "2024-03-10"
                                                                           << "2024-03-01"
                                                                           << "D3"
                                                                           << "12022024";
        QTest::newRow("rest issued after its due day, Nº DOC corrected") << "2024-03-10"
                                                                         << "2024-03-01"
                                                                         << "D4"
                                                                         << "P0041";
    }
    void baixadaAntigaGravaDeNovo()
    {
        QFETCH(QString, emissao);
        QFETCH(QString, emissaoConta);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        Ambiente amb(Hoje);
        const QVariant pago = Money::fromCentavos(15000).toDb();
        conta(QStringLiteral("000040"), TituloConta::Receber, QStringLiteral("2024-02-13"), 15000,
              QStringLiteral("MARIA"),
              {{QStringLiteral("D2"), emissao.isEmpty() ? QVariant() : QVariant(emissao)},
               {QStringLiteral("BX"), TituloConta::Baixada},
               {QStringLiteral("PG"), QStringLiteral("2024-03-10")},
               {QStringLiteral("VP"), pago}});
        if (!emissaoConta.isEmpty())
            Loja::insere(QStringLiteral("RECIBOCONTA"), {{QStringLiteral("CODIGO"), QStringLiteral("000040")},
                                                         {QStringLiteral("VENCIMENTO"), QStringLiteral("2024-02-13")},
                                                         {QStringLiteral("PAGAMENTO"), QStringLiteral("2024-03-10")},
                                                         {QStringLiteral("PAGO"), pago},
                                                         {QStringLiteral("VALOR"), pago},
                                                         {QStringLiteral("EMISSAOCONTA"), emissaoConta},
                                                         {QStringLiteral("SITUACAO"), ReciboPagamento::Impresso}});
        QWidget* w = abreConta(QStringLiteral("000040"));
        escreve(acha(w, campo), digitado);
        enter(acha(w, campo));
        teste::clica(w, QStringLiteral("SSCommand1"));
        QCOMPARE(amb.textos(), QStringList({"Alteração realizada com sucesso."}));
        const TituloConta c = guardada(QStringLiteral("000040"));
        QCOMPARE(c.emissao, emissao.isEmpty() ? QDate() : QDate::fromString(emissao, Qt::ISODate));
        if (campo == QLatin1String("D4"))
            QCOMPARE(c.documento, digitado);
        else
            QCOMPARE(c.vencimento, QDate::fromString(digitado, QStringLiteral("ddMMyyyy")));
        QVERIFY(c.baixada());
    }

    // A settled account corrected through its window: what names it (document, customer, a due date slipped by
    // a day, before the day of the settlement) is taken; what carries its money (the operation, the day of the
    // settlement, the amount) is refused by name. Either way its receipt is still its settlement's: the copy
    // printed afterwards is the first one, marked a second copy, and the stored receipt is unchanged.
    void baixadaCorrigida_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("recusa"); // empty: taken
        const QString baixada = QStringLiteral("Esta conta já foi baixada por 400,00: %1 de uma conta baixada é o da "
                                               "baixa e não se altera.");
        QTest::newRow("Nº DOC") << "D4"
                                << "P0004A"
                                << "";
        QTest::newRow("CLIENTE") << "D9"
                                 << "JOÃO"
                                 << "";
        QTest::newRow("DATA VENC. a day early") << "D3"
                                                << "13022024"
                                                << "";
        QTest::newRow("OPERAÇÃO") << "D1"
                                  << "" << baixada.arg(QStringLiteral("a OPERAÇÃO"));
        QTest::newRow("DATA EMISSÃO") << "D2"
                                      << "01032024" << baixada.arg(QStringLiteral("a DATA EMISSÃO (o dia da baixa)"));
        QTest::newRow("VLR. OPERAÇÃO") << "VP"
                                       << "500" << baixada.arg(QStringLiteral("o VLR. OPERAÇÃO"));
        QTest::newRow("DT.OPERAÇÃO") << "PG"
                                     << "14032024" << baixada.arg(QStringLiteral("a DT.OPERAÇÃO"));
        QTest::newRow("DIAS ATRASO") << "G1"
                                     << "45"
                                     << "Esta conta já foi baixada por 400,00: os DIAS ATRASO de uma conta baixada são "
                                        "os da baixa e não se alteram.";
    }
    void baixadaCorrigida()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, recusa);
        Ambiente amb(Hoje);
        // 1.000,00 to pay, issued 10/01, due 14/02: 30 days late at 1 % a day, 400,00 paid.
        conta(QStringLiteral("000004"), TituloConta::Pagar, QStringLiteral("2024-02-14"), 100000,
              QStringLiteral("JOSÉ"));
        QWidget* w = abreConta(QStringLiteral("000004"));
        escreve(acha(w, QStringLiteral("G2")), QStringLiteral("1"));
        enter(acha(w, QStringLiteral("G2")));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("400"));
        enter(acha(w, QStringLiteral("VP")));
        const QString primeiro = amb.pasta() + QStringLiteral("/primeiro.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(primeiro);
        amb.respondeSim();
        amb.respondeSim();
        teste::clica(w, QStringLiteral("Command1"));
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("bxx")));
        const QString papel = textoNaOrdem(primeiro);
        QVERIFY2(papel.contains(QStringLiteral("PRINCIPAL...307,69")), qPrintable(papel));
        const QStringList guardado = linhasDe(QStringLiteral("SELECT * FROM RECIBOCONTA"));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000004"))->situacao, ReciboPagamento::Impresso);

        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000004"));
        auto* c = acha(w, campo);
        if (campo == QLatin1String("D1")) {
            foca(c);
            QTest::keyClick(c, Qt::Key_Down);
        } else {
            escreve(c, digitado);
            enter(c);
        }
        teste::clica(w, QStringLiteral("SSCommand1"));
        if (recusa.isEmpty()) {
            QCOMPARE(amb.textos(), QStringList({"Alteração realizada com sucesso."}));
        } else {
            QCOMPARE(amb.textos(), QStringList({recusa}));
            QCOMPARE(focado(), campo);
            teste::clica(w, QStringLiteral("SSCommand5"));
            processa();
        }
        const TituloConta depois = guardada(QStringLiteral("000004"));
        QCOMPARE(depois.operacao, TituloConta::Pagar);
        QCOMPARE(depois.emissao, Hoje);
        QCOMPARE(depois.vp.value_or(Money()), Money::fromReais(400));
        QCOMPARE(depois.documento,
                 campo == QLatin1String("D4") ? QStringLiteral("P0004A") : QStringLiteral("DOC000004"));

        // The receipt is still this settlement's: a second copy of the first, from the same stored row.
        const QString copia = amb.pasta() + QStringLiteral("/copia.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(copia);
        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000004"));
        amb.respondeSim();
        teste::clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa já foi impresso. Imprimir uma 2ª via?"}));
        QString segunda = textoNaOrdem(copia);
        QVERIFY2(segunda.contains(QStringLiteral("2ª VIA")), qPrintable(segunda));
        QCOMPARE(segunda.remove(QStringLiteral("2ª VIA")).simplified(), papel.simplified());
        QCOMPARE(linhasDe(QStringLiteral("SELECT * FROM RECIBOCONTA")), guardado);
        w->close();
        processa();
    }

    // Dates are judged against the account's own issue: an older release's rest, issued after its due day, has a
    // due day corrected by a day; the rest of a part payment is paid no earlier than the payment that left it.
    void datasDoResto()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-02-14"), 20000,
              QStringLiteral("MARIA"), {{QStringLiteral("D2"), QStringLiteral("2024-03-01")}});
        QWidget* w = abreConta(QStringLiteral("000001"));
        auto* d3 = acha(w, QStringLiteral("D3"));
        escreve(d3, QStringLiteral("13022024"));
        enter(d3);
        teste::clica(w, QStringLiteral("SSCommand1"));
        QCOMPARE(amb.textos(), QStringList({"Alteração realizada com sucesso."}));
        QCOMPARE(guardada(QStringLiteral("000001")).vencimento, QDate(2024, 2, 13));

        // 50,00 of 200,00 paid on 12/03 leaves a rest that cannot be paid on 01/03.
        conta(QStringLiteral("000002"), TituloConta::Receber, QStringLiteral("2024-03-01"), 20000);
        w = abreConta(QStringLiteral("000002"));
        escreve(acha(w, QStringLiteral("PG")), QStringLiteral("12032024"));
        enter(acha(w, QStringLiteral("PG")));
        escreve(acha(w, QStringLiteral("VP")), QStringLiteral("50"));
        enter(acha(w, QStringLiteral("VP")));
        amb.respondeSim();
        teste::clica(w, QStringLiteral("SSCommand4"));
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("bxx")));
        QCOMPARE(guardada(QStringLiteral("000003")).valor, Money::fromReais(150));
        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000003"));
        auto* pg = acha(w, QStringLiteral("PG"));
        escreve(pg, QStringLiteral("01032024"));
        enter(pg);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Data inválida. Digite de 12/03/2024 a 15/03/2024.")});
        QCOMPARE(focado(), QStringLiteral("PG"));
        w->close();
        processa();
    }

    void alteraEApaga()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-05"), 10000);
        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        escreve(acha(busca, QStringLiteral("Text1")), QStringLiteral("1"));
        clica(busca, QStringLiteral("Command2"));
        QCOMPARE(texto(busca, QStringLiteral("Text1")), QStringLiteral("000001"));
        QWidget* w = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(w && w->isVisible());
        escreve(acha(w, QStringLiteral("D4")), QStringLiteral("NF 77"));
        auto* d3 = acha<CampoMascara>(w, QStringLiteral("D3"));
        escreve(d3, QStringLiteral("31022024"));
        enter(d3);
        QCOMPARE(texto(w, QStringLiteral("D3")), QStringLiteral("15/03/2024"));
        clica(w, QStringLiteral("SSCommand1"));
        QCOMPARE(amb.textos(), QStringList({Textos::DataTrocadaPorHoje, "Alteração realizada com sucesso."}));
        QCOMPARE(guardada(QStringLiteral("000001")).documento, QStringLiteral("NF 77"));
        QCOMPARE(guardada(QStringLiteral("000001")).vencimento, Hoje);
        QCOMPARE(guardada(QStringLiteral("000001")).bx, TituloConta::Aberta);
        QVERIFY(!Janelas::existente(QStringLiteral("bxx")));
        QCOMPARE(texto(busca, QStringLiteral("A3")), QStringLiteral("15/03/2024"));
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 1), QStringList({"NF 77"}));

        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000001"));
        amb.respondeNao();
        clica(w, QStringLiteral("SSCommand3"));
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
        QVERIFY(w->isVisible());
        amb.respondeSim();
        clica(w, QStringLiteral("SSCommand3"));
        QCOMPARE(amb.textos(), QStringList({"Deseja realmente apagar está conta?",
                                            "Deseja realmente apagar está conta?", "Exclusão realizada com sucesso."}));
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 0);
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 1), QStringList());
        QCOMPARE(texto(busca, QStringLiteral("D11")), QStringLiteral("0,00"));

        // A number with no account: nothing to delete, and the window closes.
        amb.limpaMensagens();
        w = abreConta(QStringLiteral("000009"));
        QCOMPARE(texto(w, QStringLiteral("D1")), QString());
        amb.respondeSim();
        clica(w, QStringLiteral("SSCommand3"));
        QCOMPARE(amb.textos().last(), QStringLiteral("Não há lançamento para apagar."));
        QVERIFY(!Janelas::existente(QStringLiteral("bxx")));
    }

    void buscaOrdemDocumentoEVolta()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-05"), 50, QStringLiteral("ZÉ"));
        conta(QStringLiteral("000002"), TituloConta::Pagar, QStringLiteral("2024-03-01"), 20000, QStringLiteral("ANA"),
              {{QStringLiteral("D4"), QStringLiteral("NF 5")}});
        conta(QStringLiteral("000003"), TituloConta::Receber, QStringLiteral("2024-03-02"), 100, QStringLiteral("BIA"),
              {{QStringLiteral("D4"), QStringLiteral("NF 5")}});
        auto* contasJanela = Janelas::abre(QStringLiteral("Contas"));
        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        auto* ordem = acha<QComboBox>(busca, QStringLiteral("Combo1"));
        ordem->setCurrentIndex(ordem->findText(QStringLiteral("CLIENTE")));
        Q_EMIT ordem->activated(ordem->currentIndex());
        processa();
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 4), QStringList({"ANA", "ZÉ"}));
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 2), QStringList({"200,00", ",50"}));
        QCOMPARE(texto(busca, QStringLiteral("D11")), QStringLiteral("200,50"));

        escreve(acha(busca, QStringLiteral("Text2")), QStringLiteral("NF 5"));
        clica(busca, QStringLiteral("Command3"));
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 5), QStringList({"000002", "000003"}));
        QCOMPARE(focado(), QStringLiteral("Text1"));

        clica(busca, QStringLiteral("SSCommand5"));
        QVERIFY(!Janelas::existente(QStringLiteral("BUSCON")));
        QCOMPARE(QApplication::focusWidget(), acha(contasJanela, QStringLiteral("D1")));
    }

    // Years of open accounts are read a page at a time as the grid is scrolled: the count and the sum under
    // the list are those of every account of the period, every account comes once in due-date and number
    // order (many share a due date, so pages end inside a day), one beyond the first page opens with Enter.
    void buscaLongaPorPaginas_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("ordem");
        QTest::newRow("every due date") << QString() << QString() << QString();
        QTest::newRow("a period") << QStringLiteral("05012024") << QStringLiteral("30012024") << QString();
        QTest::newRow("a period with none") << QStringLiteral("01012030") << QStringLiteral("31122030") << QString();
        QTest::newRow("customer order") << QString() << QString() << QStringLiteral("CLIENTE");
        QTest::newRow("customer order, a period")
            << QStringLiteral("05012024") << QStringLiteral("30012024") << QStringLiteral("CLIENTE");
        QTest::newRow("value order") << QString() << QString() << QStringLiteral("VALOR");
    }
    void buscaLongaPorPaginas()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, ordem);
        Ambiente amb(Hoje);
        // Stored in no order of due date or number; a few to pay and a few settled that are not listed, and
        // one value stored as a fraction, as an older program may have left it.
        const int n = 2 * ModeloContas::Pagina + 37;
        {
            Transacao t;
            for (int k = 0; k < n; ++k) {
                const int i = (k * 7919) % n;
                const QString dia = QDate(2024, 1, 1).addDays(i % 40).toString(Qt::ISODate);
                // Names the store's order holds equal (letter case aside) and an empty one among them.
                const QStringList nomes{QStringLiteral("ANA"), QStringLiteral("ana"), QStringLiteral("Ágata"),
                                        QStringLiteral("BIA"), QStringLiteral("ZÉ"),  QString()};
                conta(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), TituloConta::Receber, dia,
                      100 + (i * 37) % 500, nomes.at(i % nomes.size()));
            }
            for (int i = n; i < n + 30; ++i)
                conta(QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                      i % 2 ? TituloConta::Pagar : TituloConta::Receber, QStringLiteral("2024-01-10"), 5000,
                      QStringLiteral("MARIA"),
                      {{QStringLiteral("BX"), i % 2 ? TituloConta::Aberta : TituloConta::Baixada}});
            QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE CONTAS SET D5 = 12345.6 WHERE CODIGO = '000007'")));
            QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE CONTAS SET D9 = NULL WHERE CODIGO = '000011'")));
            QVERIFY(t.confirma());
        }
        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        acha<QComboBox>(busca, QStringLiteral("A26"))->setCurrentIndex(1);
        if (!de.isEmpty()) {
            escreve(acha(busca, QStringLiteral("A2")), de);
            escreve(acha(busca, QStringLiteral("A3")), ate);
        }
        clica(busca, QStringLiteral("Command1"));
        auto* combo = acha<QComboBox>(busca, QStringLiteral("Combo1"));
        if (!ordem.isEmpty()) {
            combo->setCurrentIndex(combo->findText(ordem));
            Q_EMIT combo->activated(combo->currentIndex());
            processa();
        }

        // What the whole list must be, read at once and sorted.
        const auto todas = PesquisaContas::abertas(
            TituloConta::Receber, CamposConta::data(acha<CampoMascara>(busca, QStringLiteral("A2"))),
            CamposConta::data(acha<CampoMascara>(busca, QStringLiteral("A3"))),
            ordem.isEmpty() ? PesquisaContas::Ordem::Vencimento : *PesquisaContas::ordemDe(ordem));
        QVERIFY(todas);
        QStringList esperadas;
        Money soma;
        for (const TituloConta& c : *todas) {
            esperadas << c.codigo;
            soma += c.valor;
        }
        QVERIFY(de.isEmpty() ? esperadas.size() == n : esperadas.size() < n);
        QCOMPARE(texto(busca, QStringLiteral("NN")), QString::number(esperadas.size()));
        QCOMPARE(texto(busca, QStringLiteral("D11")), soma.toString());

        auto* g = acha<QTableView>(busca, QStringLiteral("Grid1"));
        QCOMPARE(g->model()->rowCount(), std::min(int(esperadas.size()), int(ModeloContas::Pagina)));
        // The clerk goes down the list with Ctrl+End until it ends.
        foca(g);
        for (int vez = 0; vez < 20 && g->model()->rowCount() < esperadas.size(); ++vez) {
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            processa();
        }
        QCOMPARE(coluna(busca, QStringLiteral("Grid1"), 5), esperadas);
        if (ordem.isEmpty()) {
            QStringList naOrdem = esperadas;
            std::sort(naOrdem.begin(), naOrdem.end(), [&todas](const QString& a, const QString& b) {
                const auto dia = [&todas](const QString& c) {
                    return std::find_if(todas->cbegin(), todas->cend(),
                                        [&c](const TituloConta& x) { return x.codigo == c; })
                        ->vencimento;
                };
                return std::pair(dia(a), a) < std::pair(dia(b), b);
            });
            QCOMPARE(esperadas, naOrdem);
        }
        QVERIFY(amb.textos().isEmpty());
        if (esperadas.size() <= ModeloContas::Pagina)
            return;

        const int linha = ModeloContas::Pagina + 5;
        g->setCurrentIndex(g->model()->index(linha, 0));
        QTest::keyClick(g, Qt::Key_Return);
        processa();
        QWidget* w = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("NN")), esperadas.at(linha));
    }

    // The accounts of one customer are read again when the account window opened from them closes.
    void contasDoCliente()
    {
        Ambiente amb(Hoje);
        Loja()
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA"))
            .cliente(QStringLiteral("0002"), QStringLiteral("ANA"));
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        conta(QStringLiteral("000002"), TituloConta::Pagar, QStringLiteral("2024-03-06"), 2550);
        conta(QStringLiteral("000003"), TituloConta::Receber, QStringLiteral("2024-03-07"), 700, QStringLiteral("ANA"));
        QWidget* w = Janelas::abre(QStringLiteral("CONCLIE"));
        processa();
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("15/03/2024"));
        auto* a2 = acha<CampoMascara>(w, QStringLiteral("A2"));
        foca(a2);
        a2->setTexto(QString());
        enter(a2);
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("01/01/1900"));
        acha<CampoMascara>(w, QStringLiteral("A3"))->setTexto(QString());
        // The names of the register are read as the name box is entered.
        auto* d9 = acha<QComboBox>(w, QStringLiteral("D9"));
        foca(d9);
        QCOMPARE(d9->count(), 2);
        d9->setCurrentIndex(d9->findText(QStringLiteral("MARIA")));
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("30/12/2099"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 4), QStringList({"000001", "000002"}));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 2), QStringList({"", "25,50"}));
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("25,50"));
        QCOMPARE(texto(w, QStringLiteral("D12")), QStringLiteral("100,00"));
        clica(w, QStringLiteral("Command2"));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        QCOMPARE(linhas(QStringLiteral("RELA10")), 2);

        duploClique(w, QStringLiteral("Grid1"), 0);
        QWidget* conta = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(conta && conta->isVisible());
        amb.respondeSim();
        clica(conta, QStringLiteral("SSCommand4"));
        processa();
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 4), QStringList({"000002"}));
        QCOMPARE(coluna(w, QStringLiteral("Grid2"), 4), QStringList({"000001"}));
        QCOMPARE(coluna(w, QStringLiteral("Grid2"), 5), QStringList({"15/03/2024"}));
        QCOMPARE(texto(w, QStringLiteral("D12")), QStringLiteral("0,00"));
        QCOMPARE(texto(w, QStringLiteral("D12X")), QStringLiteral("100,00"));
    }

    // The print says the period of the accounts listed, not dates typed since; Enter on a line opens its
    // account as a double-click does.
    void contasDoClientePeriodoEEnter()
    {
        Ambiente amb(Hoje);
        Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        conta(QStringLiteral("000002"), TituloConta::Receber, QStringLiteral("2024-03-10"), 2000);
        QWidget* w = Janelas::abre(QStringLiteral("CONCLIE"));
        processa();
        acha<CampoMascara>(w, QStringLiteral("A2"))->setTexto(QStringLiteral("01/03/2024"));
        acha<CampoMascara>(w, QStringLiteral("A3"))->setTexto(QStringLiteral("31/03/2024"));
        auto* d9 = acha<QComboBox>(w, QStringLiteral("D9"));
        foca(d9);
        d9->setCurrentIndex(d9->findText(QStringLiteral("MARIA")));
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 4), QStringList({"000001", "000002"}));
        // A new start typed but not searched.
        acha<CampoMascara>(w, QStringLiteral("A2"))->setTexto(QStringLiteral("06/03/2024"));
        clica(w, QStringLiteral("Command2"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT DI || ' a ' || DF FROM RELA10 LIMIT 1")).toString(),
                 QStringLiteral("01/03/2024 a 31/03/2024"));

        auto* grade = acha<QTableView>(w, QStringLiteral("Grid1"));
        foca(grade);
        grade->setCurrentIndex(grade->model()->index(1, 0));
        QTest::keyClick(grade, Qt::Key_Return);
        processa();
        QWidget* conta = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(conta && conta->isVisible());
        QCOMPARE(texto(conta, QStringLiteral("NN")), QStringLiteral("000002"));
        conta->close();
        processa();
    }

    // The list editor lists each list once however often it is shown, refuses an empty item and keeps the
    // accounts window's lists in step.
    void listas()
    {
        Ambiente amb(Hoje);
        auto* contasJanela = qobject_cast<ContasFalsa*>(Janelas::abre(QStringLiteral("Contas")));
        auto abre = [](const QString& titulo) {
            Janelas::instancia(QStringLiteral("c2"))->setProperty("titulo", titulo);
            QWidget* w = Janelas::abre(QStringLiteral("c2"));
            QApplication::setActiveWindow(w);
            processa();
            return w;
        };
        QWidget* w = abre(QStringLiteral("CADASTRO DE TIPO"));
        QCOMPARE(texto(w, QStringLiteral("TT")), QStringLiteral("CADASTRO DE TIPO"));
        auto* nome = acha<QComboBox>(w, QStringLiteral("NOME"));
        clica(w, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({"Digite a nova opção."}));
        for (const QString& item : {QStringLiteral("Boleto"), QStringLiteral("Cheque"), QStringLiteral("BOLETO")}) {
            escreve(nome, item);
            clica(w, QStringLiteral("Command1"));
        }
        QCOMPARE(nome->count(), 2);
        QCOMPARE(contasJanela->recargas, 2);
        QCOMPARE(amb.textos().count(QStringLiteral("Inclusão realizada com sucesso.")), 2);
        // A duplicate is passed over and stays typed.
        QCOMPARE(texto(w, QStringLiteral("NOME")), QStringLiteral("BOLETO"));

        contasJanela->activateWindow();
        processa();
        w = abre(QStringLiteral("CADASTRO DE TIPO"));
        QCOMPARE(nome->count(), 2);
        w->close();
        processa();
        w = abre(QStringLiteral("CADASTRO DE TIPO"));
        nome = acha<QComboBox>(w, QStringLiteral("NOME"));
        QCOMPARE(nome->count(), 2);

        // The other list, asked for while the editor is open.
        w = abre(QStringLiteral("CADASTRO DE HISTÓRICOS"));
        QCOMPARE(texto(w, QStringLiteral("TT")), QStringLiteral("CADASTRO DE HISTÓRICOS"));
        QCOMPARE(nome->count(), 0);
        w = abre(QStringLiteral("CADASTRO DE TIPO"));
        escreve(nome, QStringLiteral("cheque"));
        amb.limpaMensagens();
        clica(w, QStringLiteral("Command2"));
        QCOMPARE(amb.textos(), QStringList({"Exclusão realizada com sucesso."}));
        QCOMPARE(nome->count(), 1);
        QCOMPARE(linhas(QStringLiteral("C7")), 1);
        QCOMPARE(contasJanela->recargas, 3);
    }

    void baixadasEPurga()
    {
        Ambiente amb(Hoje);
        Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        const QVariantMap baixada{{QStringLiteral("BX"), TituloConta::Baixada},
                                  {QStringLiteral("PG"), QStringLiteral("2024-03-10")},
                                  {QStringLiteral("VP"), Money::fromCentavos(10500).toDb()}};
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000,
              QStringLiteral("MARIA"), baixada);
        conta(QStringLiteral("000002"), TituloConta::Receber, QStringLiteral("2024-03-20"), 5000,
              QStringLiteral("JOÃO"), baixada);
        conta(QStringLiteral("000003"), TituloConta::Receber, QStringLiteral("2024-03-06"), 4000);
        conta(QStringLiteral("000004"), TituloConta::Pagar, QStringLiteral("2024-03-15"), 3000);
        QWidget* w = Janelas::abreModal(QStringLiteral("CONBX"));
        processa();
        acha<QComboBox>(w, QStringLiteral("A26"))->setCurrentIndex(1);
        auto* a3 = acha(w, QStringLiteral("A3"));
        foca(a3);
        enter(a3);
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("15/03/2024"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 7), QStringList({"000001"}));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 3), QStringList({"105,00"}));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 4), QStringList({"10/03/2024"}));
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("100,00"));
        QCOMPARE(texto(w, QStringLiteral("D12")), QStringLiteral("105,00"));
        auto* ordem = acha<QComboBox>(w, QStringLiteral("Combo2"));
        ordem->setCurrentIndex(ordem->findText(QStringLiteral("VALOR")));
        acha<CampoMascara>(w, QStringLiteral("A3"))->setTexto(QString());
        Q_EMIT ordem->activated(ordem->currentIndex());
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 7), QStringList({"000002", "000001"}));
        QCOMPARE(texto(w, QStringLiteral("D11")), QStringLiteral("150,00"));

        acha<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
        processa();
        auto* tipo = acha<QComboBox>(w, QStringLiteral("Combo1"));
        tipo->setCurrentIndex(tipo->findText(QStringLiteral("CONTAS A RECEBER")));
        escreve(acha(w, QStringLiteral("D1")), QStringLiteral("01032024"));
        enter(acha(w, QStringLiteral("D1")));
        amb.respondeSim();
        clica(w, QStringLiteral("SSCommand3"));
        QCOMPARE(amb.textos().last(),
                 QStringLiteral("Deseja apagar todas as contas a receber, dentro do período selecionado?"));
        QVERIFY(!Janelas::existente(QStringLiteral("CONBX")));
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 3);
        QCOMPARE(linhas(QStringLiteral("CONTAS"), QStringLiteral("CODIGO = '000003'")), 0);
    }
};

QTEST_MAIN(TestBaixa)
#include "tst_baixa.moc"
