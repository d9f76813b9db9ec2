#include "accounts/recibopagamento.h"
#include "app/registro.h"
#include "cash/caixa.h"
#include "cash/lancamentocaixa.h"
#include "cash/livrocaixa.h"
#include "cash/registro.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "lancamentos.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

Q_DECLARE_METATYPE(tavra::Mensagem::Resposta)

namespace {

const QDate Hoje(2024, 3, 15);
const QDate Ontem(2024, 3, 14);
const QString Credito = QStringLiteral("Crédito");
const QString Debito = QStringLiteral("Débito");

// Yesterday 1.000,00 came in; today 100,00 came in and 30,00 went out, and one entry bears a mark that is
// no direction.
void livro()
{
    lancamento(QStringLiteral("0000001"), Ontem, Credito, 100000);
    lancamento(QStringLiteral("0000002"), Hoje, Credito, 10000, QStringLiteral("VENDA 1"), QStringLiteral("00000007"));
    lancamento(QStringLiteral("0000003"), Hoje, Debito, 3000, QStringLiteral("CAFÉ"));
    lancamento(QStringLiteral("0000004"), Hoje, QStringLiteral("credito"), 50, QStringLiteral("TROCO"));
}

QWidget* abreCaixa()
{
    QWidget* w = Janelas::abre(QStringLiteral("CAIXA"));
    processa();
    return w;
}

// The rows of a list as the clerk reads them, one column (0 = date .. 7 = group) or all.
QStringList coluna(QWidget* w, const QString& grade, int c)
{
    QAbstractItemModel* m = acha<QTableView>(w, grade)->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->index(l, c).data().toString();
    return r;
}

QStringList totais(QWidget* w)
{
    return {texto(w, QStringLiteral("A7")), texto(w, QStringLiteral("A8")), texto(w, QStringLiteral("A9")),
            texto(w, QStringLiteral("AX"))};
}

int lancamentos()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt();
}

// Closes a window for good, as the event loop would right after the click.
void fecha(QWidget* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processa();
}

// What the clerk types into the entry fields, the amount and the date last.
void preenche(QWidget* w, const QString& operacao, const QString& documento, const QString& valor,
              const QString& descritivo, const QString& data = QString())
{
    auto* a2 = acha<QComboBox>(w, QStringLiteral("A2"));
    a2->setCurrentIndex(a2->findText(operacao));
    digita(acha(w, QStringLiteral("A3")), documento);
    digita(acha<QComboBox>(w, QStringLiteral("A4"))->lineEdit(), QStringLiteral("DINHEIRO"));
    digita(acha<QComboBox>(w, QStringLiteral("A6"))->lineEdit(), descritivo);
    digita(acha<QComboBox>(w, QStringLiteral("Combo1"))->lineEdit(), QStringLiteral("LOJA"));
    digita(acha(w, QStringLiteral("A5")), valor);
    if (!data.isNull())
        digita(acha(w, QStringLiteral("A1")), data);
}

// Types into one cell of the search's list and presses Enter, as the clerk corrects an entry.
// Entry 0000001, a credit of 150,00 posted by that sale, or named by the receipt of that settled account (or no
// one's, both empty).
void lancamentoDeDono(const QString& venda, const QString& conta)
{
    LivroCaixa::defineBaixaDoLancamento(&ReciboPagamento::contaDoCaixa);
    lancamento(QStringLiteral("0000001"), Hoje, Credito, 15000, QStringLiteral("MARIA"));
    QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE CAIXA SET VENDA = ?"), {venda}));
    if (!conta.isEmpty())
        Loja::insere(QStringLiteral("RECIBOCONTA"),
                     {{QStringLiteral("CODIGO"), conta}, {QStringLiteral("CAIXA"), QStringLiteral("0000001")}});
}

void corrigeCelula(QTableView* g, int linha, int c, const QString& novo)
{
    const QModelIndex i = g->model()->index(linha, c);
    g->setCurrentIndex(i);
    g->edit(i);
    processa();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor, "no cell editor");
    editor->selectAll();
    QTest::keyClicks(editor, novo);
    QTest::keyClick(editor, Qt::Key_Return);
    processa();
}

} // namespace

class TstCaixa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        shell::registraJanelas();
        caixa::registraJanelas();
    }

    // The Financeiro menu's first entry opens the cash book.
    void financeiroAbreOCaixa()
    {
        Ambiente amb;
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA2"));
        auto* opcao = acha<QRadioButton>(menu, QStringLiteral("Option4"));
        QVERIFY(opcao->isEnabled());
        QVERIFY(opcao->isChecked());
        clica(acha<QPushButton>(menu, QStringLiteral("Command1")));
        auto* caixa = Janelas::existente<CAIXA>(QStringLiteral("CAIXA"));
        QVERIFY(caixa && caixa->isVisible());
        QCOMPARE(caixa->windowTitle(), QStringLiteral("Caixa"));
    }

    // The window opens on today: the day's entries in the order of their numbers, its debits, credits and
    // balance (an entry with another mark is listed and counted nowhere) and the balance of the whole book.
    // Another day's list keeps today's balance; the list of every day shows the whole book's.
    void vistas()
    {
        Ambiente amb;
        QWidget* vazio = abreCaixa();
        QCOMPARE(coluna(vazio, QStringLiteral("Grid1"), 6), QStringList());
        QCOMPARE(totais(vazio), QStringList(4, QStringLiteral("0,00")));
        fecha(vazio);

        livro();
        QWidget* w = abreCaixa();
        QCOMPARE(focado(), QStringLiteral("A2"));
        QCOMPARE(texto(w, QStringLiteral("A2")), Debito);
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("A5")), QStringLiteral("0,00"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6), QStringList({"0000002", "0000003", "0000004"}));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 4), QStringList({"100,00", "30,00", "0,50"}));
        QCOMPARE(totais(w), QStringList({"30,00", "100,00", "70,00", "1.070,00"}));

        digita(acha(w, QStringLiteral("A1")), QStringLiteral("14032024"));
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6), QStringList({"0000001"}));
        QCOMPARE(totais(w), QStringList({"0,00", "1.000,00", "70,00", "1.070,00"}));

        // A posting elsewhere: the list of every day shows it; the general balance waits for the day view.
        lancamento(QStringLiteral("0000005"), Ontem, Debito, 500000);
        clica(acha<QPushButton>(w, QStringLiteral("Command4")));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6).size(), 5);
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 0).first(), QStringLiteral("14/03/2024"));
        QCOMPARE(totais(w), QStringList({"5.030,00", "1.100,00", "-3.930,00", "1.070,00"}));

        static_cast<CAIXA*>(w)->carrega();
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6).size(), 3);
        QCOMPARE(totais(w), QStringList({"30,00", "100,00", "70,00", "-3.930,00"}));
    }

    // Posting: the entry is stored under the next number with what was typed, the fields empty out for the
    // next one, and the window returns to today.
    void lanca_data()
    {
        QTest::addColumn<bool>("peloMenu");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("guardado");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QStringList>("depois");
        QTest::newRow("crédito de hoje") << false << Credito << "250,00" << QString() << qint64(2500000) << "2024-03-15"
                                         << QStringList({"30,00", "350,00", "320,00", "1.320,00"});
        QTest::newRow("débito com milhar, pelo menu")
            << true << Debito << "1.234,56" << QString() << qint64(12345600) << "2024-03-15"
            << QStringList({"1.264,56", "100,00", "-1.164,56", "-164,56"});
        QTest::newRow("outro dia") << false << Credito << "10"
                                   << "01032024" << qint64(100000) << "2024-03-01"
                                   << QStringList({"30,00", "100,00", "70,00", "1.080,00"});
        QTest::newRow("sem valor") << false << Debito << "" << QString() << qint64(0) << "2024-03-15"
                                   << QStringList({"30,00", "100,00", "70,00", "1.070,00"});
    }
    void lanca()
    {
        QFETCH(bool, peloMenu);
        QFETCH(QString, operacao);
        QFETCH(QString, valor);
        QFETCH(QString, data);
        QFETCH(qint64, guardado);
        QFETCH(QString, dia);
        QFETCH(QStringList, depois);
        Ambiente amb;
        livro();
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = 'MODAS ALFA'")));
        QWidget* w = abreCaixa();
        preenche(w, operacao, QStringLiteral(" 123 "), valor, QStringLiteral("PAGAMENTO LUZ"), data);
        if (peloMenu)
            w->findChild<QAction*>(QStringLiteral("gf"))->trigger();
        else
            clica(acha<QPushButton>(w, QStringLiteral("Command16")));
        processa();
        QCOMPARE(amb.textos(), QStringList());
        QSqlQuery q = Banco::sql(
            QStringLiteral("SELECT A1, A2, A3, A4, A5, A6, PLANO, NOME FROM CAIXA WHERE codigo = '0000005'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), dia);
        QCOMPARE(q.value(1).toString(), operacao);
        QCOMPARE(q.value(2).toString(), QStringLiteral("123"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("DINHEIRO"));
        QCOMPARE(q.value(4).toLongLong(), guardado);
        QCOMPARE(q.value(5).toString(), QStringLiteral("PAGAMENTO LUZ"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("LOJA"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("MODAS ALFA"));

        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("0000005"));
        for (const char* campo : {"A3", "A4", "A6", "Combo1"})
            QVERIFY2(texto(w, QLatin1String(campo)).isEmpty(), campo);
        QCOMPARE(texto(w, QStringLiteral("A5")), QStringLiteral("0,00"));
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("A2")), operacao);
        QCOMPARE(focado(), QStringLiteral("A2"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6).contains(QStringLiteral("0000005")), dia == "2024-03-15");
        QCOMPARE(totais(w), depois);
    }

    // A posting that cannot be stored says why and keeps everything the clerk typed.
    void lancamentoRecusado_data()
    {
        QTest::addColumn<QString>("descritivo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("bancoRecusa");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sem histórico") << ""
                                       << "10,00" << QString() << false
                                       << "O campo [Histórico], não pode ficar em branco."
                                       << "A6";
        QTest::newRow("histórico em branco")
            << "   "
            << "10,00" << QString() << false << "O campo [Histórico], não pode ficar em branco."
            << "A6";
        QTest::newRow("dia que não existe") << "LUZ"
                                            << "10,00"
                                            << "31022024" << false << "Data inválida."
                                            << "A1";
        QTest::newRow("data pela metade") << "LUZ"
                                          << "10,00"
                                          << "1503" << false << "Data inválida."
                                          << "A1";
        QTest::newRow("valor grande demais") << "LUZ"
                                             << "12345678901234" << QString() << false
                                             << "Valor muito alto para este campo: o maior aceito é 999.999.999,99."
                                             << "A5";
        QTest::newRow("banco recusa") << "LUZ"
                                      << "10,00" << QString() << true << "Operação não realizada."
                                      << "";
    }
    void lancamentoRecusado()
    {
        QFETCH(QString, descritivo);
        QFETCH(QString, valor);
        QFETCH(QString, data);
        QFETCH(bool, bancoRecusa);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        Ambiente amb;
        if (bancoRecusa)
            QVERIFY(Banco::exec(QStringLiteral(
                "CREATE TRIGGER recusa BEFORE INSERT ON CAIXA BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
        QWidget* w = abreCaixa();
        preenche(w, Credito, QStringLiteral("123"), valor, descritivo, data);
        w->findChild<QAction*>(QStringLiteral("gf"))->trigger();
        processa();
        QVERIFY(!amb.textos().isEmpty());
        QCOMPARE(amb.textos().last(), mensagem);
        QCOMPARE(lancamentos(), 0);
        if (!foco.isEmpty())
            QCOMPARE(focado(), foco);
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("123"));
        QCOMPARE(texto(w, QStringLiteral("A6")), descritivo);
        QCOMPARE(texto(w, QStringLiteral("Combo1")), QStringLiteral("LOJA"));
        QCOMPARE(texto(w, QStringLiteral("NN")), QString());
    }

    // Leaving the amount empty gives 0,00; leaving the date empty gives today; a wrong date is said so and
    // stays to be corrected.
    void saidaDosCampos()
    {
        Ambiente amb;
        QWidget* w = abreCaixa();
        auto* a5 = acha<CampoMascara>(w, QStringLiteral("A5"));
        foca(a5);
        a5->setTexto(QString());
        enter(a5);
        QCOMPARE(a5->texto(), QStringLiteral("0,00"));
        auto* a1 = acha<CampoMascara>(w, QStringLiteral("A1"));
        foca(a1);
        a1->setTexto(QString());
        enter(a1);
        QCOMPARE(a1->texto(), QStringLiteral("15/03/2024"));
        QCOMPARE(amb.textos(), QStringList());
        digita(a1, QStringLiteral("31022024"));
        enter(a1);
        QCOMPARE(amb.textos(), QStringList({"Data inválida."}));
        QCOMPARE(a1->texto(), QStringLiteral("31/02/2024"));
        QCOMPARE(focado(), QStringLiteral("A1"));
    }

    // A double-click copies the entry into the fields and takes its row out of the list; the deletion asks
    // first, deletes the entry under the number once, and never an entry that took the number since.
    // An entry chosen in the list and posted again is posted as the book holds it: an older release's amount below
    // zero is the book's, not a slip the clerk typed, and is not refused.
    void escolhidoPostadoComoGuardado()
    {
        Ambiente amb;
        lancamento(QStringLiteral("0000001"), Hoje, Debito, -1200, QStringLiteral("ESTORNO"));
        QWidget* w = abreCaixa();
        duploClique(acha<QTableView>(w, QStringLiteral("Grid1")), 0);
        QCOMPARE(texto(w, QStringLiteral("A5")), QStringLiteral("-12,00"));
        amb.limpaMensagens();
        clica(acha<QPushButton>(w, QStringLiteral("Command16")));
        processa();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A5 FROM CAIXA WHERE codigo = '0000002'")).toLongLong(),
                 qint64(-120000));
    }

    void escolheEApaga_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::newRow("double-click") << false;
        QTest::newRow("Enter") << true;
    }
    void escolheEApaga()
    {
        Ambiente amb;
        livro();
        QWidget* w = abreCaixa();
        auto* grade = acha<QTableView>(w, QStringLiteral("Grid1"));
        QFETCH(bool, teclado);
        if (teclado) {
            // Enter on the selected line chooses it as the double-click does.
            foca(grade);
            grade->setCurrentIndex(grade->model()->index(1, 0));
            QTest::keyClick(grade, Qt::Key_Return);
            processa();
        } else {
            duploClique(grade, 1);
        }
        QCOMPARE(amb.textos(), QStringList({"Lançamento selecionado."}));
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("0000003"));
        QCOMPARE(texto(w, QStringLiteral("A2")), Debito);
        QCOMPARE(texto(w, QStringLiteral("A5")), QStringLiteral("30,00"));
        QCOMPARE(texto(w, QStringLiteral("A6")), QStringLiteral("CAFÉ"));
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("15/03/2024"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6), QStringList({"0000002", "0000004"}));
        QCOMPARE(totais(w), QStringList({"30,00", "100,00", "70,00", "1.070,00"}));
        QCOMPARE(lancamentos(), 4);

        amb.limpaMensagens();
        amb.respondeNao();
        clica(acha<QPushButton>(w, QStringLiteral("Command11")));
        QCOMPARE(amb.textos(), QStringList({"Deseja realmente apagar este lançamento?"}));
        QCOMPARE(lancamentos(), 4);
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6).size(), 2);

        amb.limpaMensagens();
        amb.respondeSim();
        w->findChild<QAction*>(QStringLiteral("fd"))->trigger();
        processa();
        QCOMPARE(amb.textos(),
                 QStringList({"Deseja realmente apagar este lançamento?", "Exclusão realizada com sucesso."}));
        QCOMPARE(lancamentos(), 3);
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6), QStringList({"0000002", "0000004"}));
        QCOMPARE(totais(w), QStringList({"0,00", "100,00", "100,00", "1.100,00"}));
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("0000003"));
        QCOMPARE(texto(w, QStringLiteral("A6")), QString());

        amb.limpaMensagens();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command11")));
        QCOMPARE(amb.textos(), QStringList({"Deseja realmente apagar este lançamento?"}));

        // Another terminal posts under the freed number: that entry is not the one chosen here.
        lancamento(QStringLiteral("0000003"), Hoje, Credito, 99900, QStringLiteral("OUTRO CAIXA"));
        amb.limpaMensagens();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command11")));
        QCOMPARE(amb.ultimoTexto(), Textos::AlteradoAntesDeExcluir);
        QCOMPARE(lancamentos(), 4);
    }

    // The deletion's question names the sale or the settlement an entry belongs to: deleting it reverses
    // neither, and the receipt of a settlement goes on naming it.
    void apagaNomeiaODono_data()
    {
        QTest::addColumn<QString>("venda");
        QTest::addColumn<QString>("conta"); // the settled account whose receipt names the entry
        QTest::addColumn<QString>("pergunta");
        const QString apagar = QStringLiteral("Deseja realmente apagar este lançamento?");
        QTest::newRow("a sale's") << "00000012"
                                  << ""
                                  << "Este lançamento é o da venda 00000012: apagá-lo não estorna a venda.\n" + apagar;
        QTest::newRow("a settlement's") << ""
                                        << "000005"
                                        << "Este lançamento é o da baixa da conta 000005, cujo recibo o nomeia: "
                                           "apagá-lo não reabre a conta.\n" +
                                               apagar;
        QTest::newRow("no one's") << ""
                                  << "" << apagar;
    }
    void apagaNomeiaODono()
    {
        QFETCH(QString, venda);
        QFETCH(QString, conta);
        QFETCH(QString, pergunta);
        Ambiente amb;
        lancamentoDeDono(venda, conta);
        QWidget* w = abreCaixa();
        duploClique(acha<QTableView>(w, QStringLiteral("Grid1")), 0);
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("0000001"));
        amb.limpaMensagens();
        amb.respondeNao();
        clica(acha<QPushButton>(w, QStringLiteral("Command11")));
        QCOMPARE(amb.textos(), QStringList{pergunta});
        QCOMPARE(lancamentos(), 1);
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command11")));
        QCOMPARE(lancamentos(), 0);
        // Its number is never given again: the receipt or the sale still names it.
        QCOMPARE(LancamentoCaixa::proximoCodigo().value_or(QString()), QStringLiteral("0000002"));
    }

    // A correction in the search's list of an entry a sale or a settlement posted is asked first, naming whose
    // entry it is, as its deletion is: Não (and Esc) stores nothing, Sim the correction. An entry of no one's is
    // corrected at once.
    void corrigeNomeiaODono_data()
    {
        QTest::addColumn<QString>("venda");
        QTest::addColumn<QString>("conta"); // the settled account whose receipt names the entry
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<Mensagem::Resposta>("resposta");
        const QString daVenda = QStringLiteral("Este lançamento é o da venda 00000012: corrigi-lo não muda a venda.\n");
        const QString daBaixa = QStringLiteral("Este lançamento é o da baixa da conta 000005, cujo recibo o nomeia: "
                                               "corrigi-lo não muda a conta nem o recibo.\n");
        QTest::newRow("a sale's, Não") << "00000012"
                                       << "" << daVenda << Mensagem::Resposta::Nao;
        QTest::newRow("a settlement's, Não") << ""
                                             << "000005" << daBaixa << Mensagem::Resposta::Nao;
        QTest::newRow("a settlement's, Esc") << ""
                                             << "000005" << daBaixa << Mensagem::Resposta::Cancela;
        QTest::newRow("a settlement's, Sim") << ""
                                             << "000005" << daBaixa << Mensagem::Resposta::Sim;
        QTest::newRow("no one's") << ""
                                  << ""
                                  << "" << Mensagem::Resposta::Nao;
    }
    void corrigeNomeiaODono()
    {
        QFETCH(QString, venda);
        QFETCH(QString, conta);
        QFETCH(QString, aviso);
        QFETCH(Mensagem::Resposta, resposta);
        Ambiente amb;
        lancamentoDeDono(venda, conta);
        QWidget* w = Janelas::abre(QStringLiteral("BUSCAIXA"));
        processa();
        auto* g = acha<QTableView>(w, QStringLiteral("DBGrid1"));
        amb.responde(resposta);
        corrigeCelula(g, 0, 4, QStringLiteral("15,00"));
        const bool corrige = aviso.isEmpty() || resposta == Mensagem::Resposta::Sim;
        QCOMPARE(amb.textos(), aviso.isEmpty() ? QStringList()
                                               : QStringList{aviso + QStringLiteral("Deseja realmente corrigir este "
                                                                                    "lançamento?")});
        if (!aviso.isEmpty())
            QCOMPARE(amb.pedidos().constFirst().tipo, Mensagem::Tipo::NaoSim);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A5 FROM CAIXA")).toLongLong(),
                 corrige ? 1500LL * 100 : 15000LL * 100);
        QCOMPARE(g->model()->index(0, 4).data().toString(),
                 corrige ? QStringLiteral("15,00") : QStringLiteral("150,00"));
    }

    // After the closing (or the opening) posts its entry, the cash-book window's LANÇAMENTO shows that entry's
    // number, as after a posting of its own.
    void numeroDepoisDoFechamento()
    {
        Ambiente amb;
        Relogio::define(QDateTime(Hoje, QTime(8, 15, 0)));
        livro();
        QWidget* w = abreCaixa();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QWidget* fecha = Janelas::existente(QStringLiteral("FECHACX"));
        QVERIFY(fecha && fecha->isVisible());
        clica(acha<QPushButton>(fecha, QStringLiteral("Command28")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();
        QCOMPARE(lancamentos(), 5);
        QCOMPARE(texto(w, QStringLiteral("NN")), QStringLiteral("0000005"));
    }

    // Opening posts the amount typed as a credit; closing proposes today's balance whatever the window
    // shows, with its thousands points, and taking it leaves the day at zero.
    void abreEFecha_data()
    {
        QTest::addColumn<qint64>("venda");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("saldo com milhar") << qint64(108456) << "1.234,56";
        QTest::newRow("saldo negativo") << qint64(-20000) << "-50,00";
    }
    void abreEFecha()
    {
        QFETCH(qint64, venda);
        QFETCH(QString, proposto);
        Ambiente amb;
        Relogio::define(QDateTime(Hoje, QTime(8, 15, 0)));
        lancamento(QStringLiteral("0000001"), Ontem, Credito, 100000);
        QWidget* w = abreCaixa();
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QWidget* abre = Janelas::existente(QStringLiteral("ABRECX"));
        QVERIFY(abre && abre->isVisible() && abre->isModal());
        QCOMPARE(abre->windowTitle(), QStringLiteral("Abre Caixa"));
        QCOMPARE(texto(abre, QStringLiteral("A1")), QStringLiteral("0,00"));
        auto* valor = acha(abre, QStringLiteral("A1"));
        digita(valor, QStringLiteral("150,00"));
        enter(valor);
        QCOMPARE(focado(), QStringLiteral("Command28"));
        QCOMPARE(lancamentos(), 1);
        clica(acha<QPushButton>(abre, QStringLiteral("Command28")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::existente(QStringLiteral("ABRECX")));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A2 || '|' || A3 || '|' || A5 || '|' || A6 FROM CAIXA "
                                             "WHERE codigo = '0000002'"))
                     .toString(),
                 QStringLiteral("Crédito|08:15:00|1500000|Abertura de cx - saldo inicial."));
        QCOMPARE(totais(w), QStringList({"0,00", "150,00", "150,00", "1.150,00"}));

        lancamento(QStringLiteral("0000003"), Hoje, venda > 0 ? Credito : Debito, qAbs(venda));
        // The window shows the whole book; the closing still takes today's balance.
        clica(acha<QPushButton>(w, QStringLiteral("Command4")));
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QWidget* fechamento = Janelas::existente(QStringLiteral("FECHACX"));
        QVERIFY(fechamento && fechamento->isVisible());
        QCOMPARE(fechamento->windowTitle(), QStringLiteral("Fecha Caixa"));
        QCOMPARE(texto(fechamento, QStringLiteral("A1")), proposto);
        clica(acha<QPushButton>(fechamento, QStringLiteral("Command28")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A2 || '|' || A5 || '|' || A6 FROM CAIXA WHERE codigo = '0000004'"))
                     .toString(),
                 QStringLiteral("Débito|%1|Fechamento de cx - retirada.").arg(Money::parse(proposto)->raw()));
        QCOMPARE(texto(w, QStringLiteral("A9")), QStringLiteral("0,00"));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6), QStringList({"0000002", "0000003", "0000004"}));
        QCOMPARE(amb.textos(), QStringList());

        // Closed by its title bar, the window posts nothing.
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        fecha(Janelas::existente(QStringLiteral("FECHACX")));
        QCOMPARE(lancamentos(), 4);
    }

    // Opening and closing the cash at the keyboard alone: Alt and the button's number from the first field,
    // the amount, Enter to "01- CONFIRMA" and Enter again; Alt+1 confirms the closing as well.
    void abreEFechaNoTeclado()
    {
        Ambiente amb;
        Relogio::define(QDateTime(Hoje, QTime(8, 15, 0)));
        QWidget* w = abreCaixa();
        foca(acha(w, QStringLiteral("A2")));
        // An access key presses its button as a click would, once the button has shown itself pressed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
        QTRY_VERIFY(Janelas::existente(QStringLiteral("ABRECX")));
        QWidget* abre = Janelas::existente(QStringLiteral("ABRECX"));
        processa();
        QVERIFY(abre->isVisible());
        QCOMPARE(focado(), QStringLiteral("A1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
        enter(QApplication::focusWidget());
        QCOMPARE(focado(), QStringLiteral("Command28"));
        QCOMPARE(lancamentos(), 0);
        enter(QApplication::focusWidget());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::existente(QStringLiteral("ABRECX")));
        QCOMPARE(totais(w), QStringList({"0,00", "150,00", "150,00", "150,00"}));

        foca(acha(w, QStringLiteral("A2")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
        QTRY_VERIFY(Janelas::existente(QStringLiteral("FECHACX")));
        QWidget* fechamento = Janelas::existente(QStringLiteral("FECHACX"));
        processa();
        QVERIFY(fechamento->isVisible());
        QCOMPARE(texto(fechamento, QStringLiteral("A1")), QStringLiteral("150,00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("FECHACX")));
        QCOMPARE(totais(w), QStringList({"150,00", "150,00", "0,00", "0,00"}));
        QCOMPARE(amb.textos(), QStringList());
    }

    // saldo: today's balance in centavos; retirada: the withdrawal stored, in ten-thousandths.
    // The closing stores the withdrawal it proposes, below zero on a day that closed short; an amount the clerk
    // types below zero is refused as in every money field, and nothing is posted until an amount is taken.
    void fechamentoSoAceitaONegativoProposto_data()
    {
        QTest::addColumn<qint64>("saldo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<qint64>("retirada");
        const QStringList invalido{Textos::ValorInvalido};
        QTest::newRow("menos digitado") << qint64(10000) << "-50" << invalido << qint64(1000000);
        QTest::newRow("menos digitado num dia negativo") << qint64(-2000) << "-50" << invalido << qint64(-200000);
        QTest::newRow("negativo proposto") << qint64(-2000) << QString() << QStringList() << qint64(-200000);
        QTest::newRow("menos da proposta digitado de novo")
            << qint64(-2000) << "-20,00" << QStringList() << qint64(-200000);
        QTest::newRow("valor digitado") << qint64(10000) << "50" << QStringList() << qint64(500000);
    }
    void fechamentoSoAceitaONegativoProposto()
    {
        QFETCH(qint64, saldo);
        QFETCH(QString, digitado);
        QFETCH(QStringList, mensagens);
        QFETCH(qint64, retirada);
        Ambiente amb;
        Relogio::define(QDateTime(Hoje, QTime(18, 0, 0)));
        lancamento(QStringLiteral("0000001"), Hoje, saldo > 0 ? Credito : Debito, qAbs(saldo));
        QWidget* w = abreCaixa();
        foca(acha(w, QStringLiteral("A2")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
        QTRY_VERIFY(Janelas::existente(QStringLiteral("FECHACX")));
        QWidget* fechamento = Janelas::existente(QStringLiteral("FECHACX"));
        processa();
        QCOMPARE(focado(), QStringLiteral("A1"));
        const QString proposto = Money::fromCentavos(saldo).toString();
        QCOMPARE(texto(fechamento, QStringLiteral("A1")), proposto);
        if (!digitado.isEmpty()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), digitado);
        }
        enter(QApplication::focusWidget());
        QCOMPARE(amb.textos(), mensagens);
        if (!mensagens.isEmpty()) {
            // Refused: the minus stays in sight, the clerk still on the amount, nothing posted.
            QCOMPARE(focado(), QStringLiteral("A1"));
            QCOMPARE(texto(fechamento, QStringLiteral("A1")), digitado);
            QCOMPARE(lancamentos(), 1);
            // Confirmed from the keyboard as it stands, it is refused again and nothing is posted.
            amb.limpaMensagens();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
            QTRY_COMPARE(amb.textos(), mensagens);
            QCOMPARE(lancamentos(), 1);
            QVERIFY(Janelas::existente(QStringLiteral("FECHACX")));
            // The proposal typed back is what is stored.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), proposto);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::AltModifier);
        } else {
            QCOMPARE(focado(), QStringLiteral("Command28"));
            enter(QApplication::focusWidget());
        }
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("FECHACX")));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT A2 || '|' || A5 || '|' || A6 FROM CAIXA WHERE codigo = '0000002'"))
                     .toString(),
                 QStringLiteral("Débito|%1|Fechamento de cx - retirada.").arg(retirada));
    }

    // The search opens on every entry with the sums from the first day of 2000 to today; leaving the last
    // day asks, and a Yes lists the period with its sums.
    void pesquisa()
    {
        Ambiente amb;
        livro();
        lancamento(QStringLiteral("0000005"), QDate(1999, 12, 31), Credito, 700);
        lancamento(QStringLiteral("0000006"), QDate(2024, 3, 20), Debito, 900);
        lancamento(QStringLiteral("0000007"), QDate(2024, 3, 1), QStringLiteral("Créditos"), 123450);
        QWidget* caixa = abreCaixa();
        clica(acha<QPushButton>(caixa, QStringLiteral("Command23")));
        QWidget* w = Janelas::existente(QStringLiteral("BUSCAIXA"));
        QVERIFY(w && w->isVisible() && !w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Busca - Caixa"));
        QCOMPARE(coluna(w, QStringLiteral("DBGrid1"), 6),
                 QStringList({"0000005", "0000007", "0000001", "0000002", "0000003", "0000004", "0000006"}));
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("01/01/2000"));
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("A7")), QStringLiteral("30,00"));
        QCOMPARE(texto(w, QStringLiteral("A8")), QStringLiteral("2.334,50"));
        QCOMPARE(texto(w, QStringLiteral("A9")), QStringLiteral("2.304,50"));

        auto* a2 = acha(w, QStringLiteral("A2"));
        auto* a3 = acha(w, QStringLiteral("A3"));
        foca(a2);
        digita(a2, QStringLiteral("14032024"));
        enter(a2);
        digita(a3, QStringLiteral("20032024"));
        amb.respondeNao();
        enter(a3);
        QCOMPARE(amb.textos(), QStringList({"Confirma consulta?"}));
        QCOMPARE(coluna(w, QStringLiteral("DBGrid1"), 6).size(), 7);

        foca(a3);
        amb.respondeSim();
        enter(a3);
        QCOMPARE(coluna(w, QStringLiteral("DBGrid1"), 6),
                 QStringList({"0000001", "0000002", "0000003", "0000004", "0000006"}));
        QCOMPARE(texto(w, QStringLiteral("A7")), QStringLiteral("39,00"));
        QCOMPARE(texto(w, QStringLiteral("A8")), QStringLiteral("1.100,00"));
        QCOMPARE(texto(w, QStringLiteral("A9")), QStringLiteral("1.061,00"));

        // Back to the first day: the period starts afresh.
        foca(a2);
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("01/01/2000"));
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("15/03/2024"));
        // A period day that is no day becomes today.
        digita(a2, QStringLiteral("31022024"));
        enter(a2);
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("15/03/2024"));
    }

    // Esc leaves the search from a field, as its way back does; in a cell being corrected it only gives the
    // correction up, and the search stays.
    void escVolta()
    {
        Ambiente amb;
        livro();
        // The window is deleted once closed.
        QPointer<QWidget> w = Janelas::abre(QStringLiteral("BUSCAIXA"));
        processa();
        auto* g = acha<QTableView>(w, QStringLiteral("DBGrid1"));
        g->setCurrentIndex(g->model()->index(1, 5));
        foca(g);
        QTest::keyClick(g, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != g && g->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_Escape);
        processa();
        QVERIFY(w->isVisible());
        foca(acha(w, QStringLiteral("A2")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        processa();
        QVERIFY(!w || !w->isVisible());
        QCOMPARE(amb.textos(), QStringList());
    }

    // A cell of the search's list is corrected in place: the number is the key and cannot be edited; a
    // date, a direction or an amount that is none is refused with its message and the cell shows the
    // stored value again.
    void corrigeNaLista_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("valor") << 4 << "1.234,56"
                               << "1.234,56" << QString();
        QTest::newRow("valor inválido") << 4 << "12,3,4"
                                        << "100,00" << QStringLiteral("Valor inválido.");
        QTest::newRow("data") << 0 << "01/03/2024"
                              << "01/03/2024" << QString();
        QTest::newRow("data inválida") << 0 << "31/02/2024"
                                       << "15/03/2024" << QStringLiteral("Data inválida.");
        QTest::newRow("operação") << 1 << "debito" << Debito << QString();
        QTest::newRow("operação inválida")
            << 1 << "Saque" << Credito << QStringLiteral("Operação inválida. Digite Crédito ou Débito.");
        QTest::newRow("histórico") << 5 << "VENDA 2"
                                   << "VENDA 2" << QString();
    }
    void corrigeNaLista()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        QFETCH(QString, mensagem);
        Ambiente amb;
        livro();
        QWidget* w = Janelas::abre(QStringLiteral("BUSCAIXA"));
        processa();
        auto* g = acha<QTableView>(w, QStringLiteral("DBGrid1"));
        QVERIFY(!(g->model()->flags(g->model()->index(1, 6)) & Qt::ItemIsEditable));
        corrigeCelula(g, 1, coluna, digitado);
        QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
        QCOMPARE(g->model()->index(1, coluna).data().toString(), mostrado);
        // What the list shows is what is stored.
        fecha(w);
        QWidget* outra = Janelas::abre(QStringLiteral("BUSCAIXA"));
        processa();
        const int linha = ::coluna(outra, QStringLiteral("DBGrid1"), 6).indexOf(QStringLiteral("0000002"));
        QCOMPARE(::coluna(outra, QStringLiteral("DBGrid1"), coluna).value(linha), mostrado);
    }

    // The day sheet prints the entries of the day in the date field with that day's balance, whatever the
    // window shows, and leaves the window as it was.
    void imprime()
    {
        Ambiente amb;
        livro();
        lancamento(QStringLiteral("0000005"), Ontem, Debito, 25000, QStringLiteral("ALUGUEL"), QStringLiteral("88"));
        QWidget* w = abreCaixa();
        digita(acha(w, QStringLiteral("A1")), QStringLiteral("14032024"));
        enter(acha(w, QStringLiteral("A1")));
        const QStringList antes = coluna(w, QStringLiteral("Grid1"), 6);
        clica(acha<QPushButton>(w, QStringLiteral("Command6")));
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString folha = textoPdf(ImpressaoDesviada::saidas().first());
        QVERIFY2(folha.contains(QStringLiteral("MOVIMENTO DO CAIXA - 14/03/2024")), qPrintable(folha));
        QVERIFY2(folha.contains(QStringLiteral("ALUGUEL 88")), qPrintable(folha));
        QVERIFY2(folha.contains(QStringLiteral("1.000,00")), qPrintable(folha));
        QVERIFY2(folha.contains(QStringLiteral("250,00")), qPrintable(folha));
        QVERIFY2(QRegularExpression(QStringLiteral("SALDO DO CAIXA:\\s+750,00")).match(folha).hasMatch(),
                 qPrintable(folha));
        QVERIFY2(!folha.contains(QStringLiteral("CAFÉ")), qPrintable(folha));
        QCOMPARE(coluna(w, QStringLiteral("Grid1"), 6), antes);
        QCOMPARE(totais(w), QStringList({"30,00", "100,00", "70,00", "820,00"}));
    }
};

QTEST_MAIN(TstCaixa)
#include "tst_caixa.moc"
