// A date is judged once, by its meaning and against its record: the windows where a date is both a day to look at
// and the date of an entry, a record of years ago corrected and saved with its date untouched, and a date typed
// before its record's own. Every date field of every window is held to the same rule by tst_camposdigitados
// (dataDoRegistro); here the saves and the views the clerk reaches.

#include "accounts/bxx.h"
#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/janelas.h"
#include "common/money.h"
#include "common/relogio.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The day the test's store lives in (Ambiente's clock), known before any store exists.
const QDate Hoje(2024, 3, 15);

QString tela(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString digitos(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

QWidget* abre(const QString& nome)
{
    QWidget* w = Janelas::abre(nome);
    processa();
    return w;
}

// A date field typed over as the clerk does, and left with Tab.
void digitaData(QWidget* w, const QString& nome, const QDate& d)
{
    auto* le = acha<QLineEdit>(w, nome);
    foca(le);
    QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(le, Qt::Key_Backspace);
    QTest::keyClick(le, Qt::Key_Home);
    digita(le, digitos(d));
    QTest::keyClick(le, Qt::Key_Tab);
    processa();
}

bool recusouData(const Ambiente& amb)
{
    for (const QString& m : amb.textos())
        if (m.startsWith(QStringLiteral("Data inválida")))
            return true;
    return false;
}

QString span(const QDate& de, const QDate& ate)
{
    return QStringLiteral("Data inválida. Digite de %1 a %2.").arg(tela(de), tela(ate));
}

int lancamentosCaixa()
{
    return linhas(QStringLiteral("CAIXA"));
}

void lancamento(const QString& codigo, const QDate& dia, qint64 centavos)
{
    Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), codigo},
                                           {QStringLiteral("A1"), dia.toString(Qt::ISODate)},
                                           {QStringLiteral("A2"), QStringLiteral("Crédito")},
                                           {QStringLiteral("A5"), centavos * 100},
                                           {QStringLiteral("A6"), QStringLiteral("VENDA")}});
}

void conta(const QString& codigo, const QDate& emissao, const QDate& vencimento)
{
    Loja::insere(QStringLiteral("CONTAS"), {{QStringLiteral("CODIGO"), codigo},
                                            {QStringLiteral("D1"), QStringLiteral("RECEBER")},
                                            {QStringLiteral("D2"), emissao.toString(Qt::ISODate)},
                                            {QStringLiteral("D3"), vencimento.toString(Qt::ISODate)},
                                            {QStringLiteral("D4"), QStringLiteral("DOC")},
                                            {QStringLiteral("D5"), Money::fromCentavos(20000).toDb()},
                                            {QStringLiteral("D6"), QStringLiteral("MENSALIDADE")},
                                            {QStringLiteral("D7"), QStringLiteral("BOLETO")},
                                            {QStringLiteral("D9"), QStringLiteral("MARIA")},
                                            {QStringLiteral("BX"), QStringLiteral("A")}});
}

// The account 000001 put in the store with these days and opened in its window ("bxx"); null when the window did
// not come up.
QWidget* abreConta(const QDate& emissao, const QDate& vencimento)
{
    conta(QStringLiteral("000001"), emissao, vencimento);
    bxx::abreConta(QStringLiteral("000001"));
    processa();
    return Janelas::existente(QStringLiteral("bxx"));
}

// A supplier's delivery of the given day (note "NF10") brought up in ENTRADA as the clerk looks it up: the kind of
// entry chosen, its number typed and the question to look it up answered yes. The supplier and the item must
// already be in the store.
QWidget* abreEntradaAntiga(Ambiente& amb, const QDate& dia)
{
    Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{1, 3}},
                     {{QStringLiteral("NOME"), QStringLiteral("CONFECÇÕES ALFA")},
                      {QStringLiteral("DATA"), dia.toString(Qt::ISODate)},
                      {QStringLiteral("TIPO"), QStringLiteral("NF10")},
                      {QStringLiteral("ET"), QStringLiteral("SIM")}});
    QWidget* w = abre(QStringLiteral("ENTRADA"));
    auto* tipo = acha<QComboBox>(w, QStringLiteral("EE5"));
    foca(tipo);
    tipo->setEditText(QStringLiteral("UMA ENTRADA"));
    enter(tipo);
    auto* numero = acha<QLineEdit>(w, QStringLiteral("EE1"));
    foca(numero);
    numero->clear();
    digita(numero, QStringLiteral("1"));
    amb.respondeSim();
    clica(acha<QPushButton>(w, QStringLiteral("Command8")));
    processa();
    return w;
}

} // namespace

class TstDatasRegistro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // The cash book's day field dates a new entry and chooses the day to look at or print: any day is looked at
    // ("> POR DATA") and printed ("03- IMPRIME CAIXA"), with no word.
    void caixaDiaEmVista_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("meses");
        for (const char* b : {"Command3", "Command6"})
            for (int meses : {13, 24, 96})
                QTest::addRow("%s, %d meses", b, meses) << QString::fromLatin1(b) << meses;
    }
    void caixaDiaEmVista()
    {
        QFETCH(QString, botao);
        QFETCH(int, meses);
        Ambiente amb;
        const QDate dia = Relogio::hoje().addMonths(-meses);
        lancamento(QStringLiteral("0000001"), dia, 1234);
        QWidget* w = abre(QStringLiteral("CAIXA"));
        digitaData(w, QStringLiteral("A1"), dia);
        clica(acha<QPushButton>(w, botao));
        processa();
        QVERIFY2(!recusouData(amb), qPrintable(amb.textos().join(u'|')));
        QCOMPARE(texto(w, QStringLiteral("A1")), tela(dia));
        if (botao == QLatin1String("Command3"))
            QCOMPARE(texto(w, QStringLiteral("A8")), QStringLiteral("12,34"));
    }

    // An entry of years ago chosen in "> VER TODOS" and posted again is a new entry dated years back: its day is
    // judged as one typed, and nothing is posted without a word. The day typed is judged the same way.
    void caixaNovaEntradaDeDiaAntigo_data()
    {
        QTest::addColumn<bool>("escolhida");
        QTest::newRow("escolhida em VER TODOS") << true;
        QTest::newRow("digitada") << false;
    }
    void caixaNovaEntradaDeDiaAntigo()
    {
        QFETCH(bool, escolhida);
        Ambiente amb;
        const QDate antiga(2014, 5, 20);
        lancamento(QStringLiteral("0000001"), antiga, 5000);
        QWidget* w = abre(QStringLiteral("CAIXA"));
        if (escolhida) {
            clica(acha<QPushButton>(w, QStringLiteral("Command4")));
            auto* grade = acha<QAbstractItemView>(w, QStringLiteral("Grid1"));
            foca(grade);
            grade->setCurrentIndex(grade->model()->index(0, 0));
            QTest::keyClick(grade, Qt::Key_Return);
            processa();
            QCOMPARE(texto(w, QStringLiteral("A1")), tela(antiga));
        } else {
            digitaData(w, QStringLiteral("A1"), antiga);
            auto* historico = acha<QComboBox>(w, QStringLiteral("A6"));
            historico->setEditText(QStringLiteral("VENDA"));
        }
        amb.limpaMensagens();
        clica(acha<QPushButton>(w, QStringLiteral("Command16")));
        processa();
        QCOMPARE(amb.textos(), QStringList{span(Relogio::hoje().addYears(-1), Relogio::hoje().addYears(1))});
        QCOMPARE(lancamentosCaixa(), 1);
        QCOMPARE(focado(), QStringLiteral("A1"));
    }

    // The accounts screen: its issue date chooses the day of the movement ("<Ver") and, with the due date, the
    // day closing; any day is looked at. An account is dated when it is included: the issue near today, the due
    // day never before the issue.
    void contasDiaEmVista()
    {
        Ambiente amb;
        QWidget* w = abre(QStringLiteral("Contas"));
        const QDate antiga = Relogio::hoje().addYears(-8);
        digitaData(w, QStringLiteral("D2"), antiga);
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        processa();
        QVERIFY2(!recusouData(amb), qPrintable(amb.textos().join(u'|')));
        QCOMPARE(texto(w, QStringLiteral("D2")), tela(antiga));
        // The commissions' page is reached with the day still there.
        auto* abas = w->findChild<QTabWidget*>();
        QVERIFY(abas);
        foca(acha(w, QStringLiteral("D2")));
        abas->setCurrentIndex(1);
        processa();
        QCOMPARE(abas->currentIndex(), 1);
        QVERIFY2(!recusouData(amb), qPrintable(amb.textos().join(u'|')));
    }
    void contasIncluiDatasJulgadas_data()
    {
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("recusa");
        const QDate hoje = Hoje;
        QTest::newRow("emissão 8 anos atrás")
            << digitos(hoje.addYears(-8)) << QString() << span(hoje.addYears(-1), hoje.addYears(1));
        QTest::newRow("vencimento em 1926") << QString() << QStringLiteral("01011926") << span(hoje, hoje.addYears(10));
        QTest::newRow("vencimento antes da emissão")
            << QStringLiteral("01032024") << QStringLiteral("28022024") << span(QDate(2024, 3, 1), hoje.addYears(10));
    }
    void contasIncluiDatasJulgadas()
    {
        QFETCH(QString, emissao);
        QFETCH(QString, vencimento);
        QFETCH(QString, recusa);
        Ambiente amb;
        QWidget* w = abre(QStringLiteral("Contas"));
        if (!emissao.isEmpty())
            digitaData(w, QStringLiteral("D2"), QDate::fromString(emissao, QStringLiteral("ddMMyyyy")));
        if (!vencimento.isEmpty())
            digitaData(w, QStringLiteral("D3"), QDate::fromString(vencimento, QStringLiteral("ddMMyyyy")));
        amb.limpaMensagens();
        amb.respondeSim();
        acha<QAction>(w, QStringLiteral("sds"))->trigger();
        processa();
        QCOMPARE(amb.textos().value(1), recusa);
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 0);
    }

    // A stored record of years ago is corrected and saved with its date untouched.
    void registroAntigoGravado_data()
    {
        QTest::addColumn<int>("meses");
        QTest::newRow("13 meses") << 13;
        QTest::newRow("12 anos") << 144;
    }
    void registroAntigoGravado()
    {
        QFETCH(int, meses);
        const QDate antiga = Hoje.addMonths(-meses);
        {
            // A receipt: a stored one is never written again, and says so, not that its date is wrong.
            Ambiente amb;
            Loja::insere(QStringLiteral("RECI"), {{QStringLiteral("CODIGO"), QStringLiteral("00001")},
                                                  {QStringLiteral("R2"), QStringLiteral("ANA")},
                                                  {QStringLiteral("R4"), antiga.toString(Qt::ISODate)},
                                                  {QStringLiteral("R9"), 1000000},
                                                  {QStringLiteral("R11"), QStringLiteral("CONSERTO")},
                                                  {QStringLiteral("R13"), QStringLiteral("ANA")}});
            QWidget* w = abre(QStringLiteral("RECIBO"));
            auto* numero = acha<QLineEdit>(w, QStringLiteral("R1"));
            numero->clear();
            digita(numero, QStringLiteral("1"));
            enter(numero);
            processa();
            QCOMPARE(texto(w, QStringLiteral("R4")), tela(antiga));
            digita(acha(w, QStringLiteral("R3")), QStringLiteral("123"));
            amb.limpaMensagens();
            clica(acha<QPushButton>(w, QStringLiteral("Command16")));
            processa();
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("Este recibo já foi incluido, [Verifique].")});
        }
        {
            // An account changed ("Altera") keeps its dates of years ago.
            Ambiente amb;
            QWidget* w = abreConta(antiga, antiga.addDays(30));
            QVERIFY(w && w->isVisible());
            auto* documento = acha<QLineEdit>(w, QStringLiteral("D4"));
            foca(documento);
            documento->selectAll();
            digita(documento, QStringLiteral("NF 55"));
            amb.limpaMensagens();
            clica(acha<QPushButton>(w, QStringLiteral("SSCommand1")));
            processa();
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("Alteração realizada com sucesso.")});
            QCOMPARE(Banco::valor(QStringLiteral("SELECT D2 || '|' || D3 || '|' || D4 FROM CONTAS")).toString(),
                     QStringLiteral("%1|%2|NF 55")
                         .arg(antiga.toString(Qt::ISODate), antiga.addDays(30).toString(Qt::ISODate)));
        }
    }

    // A record dated two years back, put in the store as it stands, opened in its window and saved again as it
    // is, or with another field changed: the save goes through, the change is kept and the old date stays. A
    // date right when it was typed is not refused later for being old.
    void registroDeDoisAnos_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("muda");
        for (const char* j : {"ENTRADA", "PEDIDO", "Cadastro", "PRODUTO", "FORNE", "bxx", "bxx: baixa"})
            for (const bool muda : {false, true})
                QTest::addRow("%s, %s", j, muda ? "outro campo mudado" : "sem mudança") << QString::fromUtf8(j) << muda;
    }
    void registroDeDoisAnos()
    {
        QFETCH(QString, janela);
        QFETCH(bool, muda);
        Ambiente amb;
        const QDate antiga = Hoje.addYears(-2);
        const QString iso = antiga.toString(Qt::ISODate);
        Loja()
            .fornecedor(QStringLiteral("000001"), QStringLiteral("CONFECÇÕES ALFA"))
            .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {1, 2})
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        // What each window stores of the record: its date and the field the clerk may change.
        QString consulta;
        QString mudado;
        QWidget* w = nullptr;
        const auto grava = [&](QWidget* alvo, const QString& acao) {
            amb.limpaMensagens();
            alvo->findChild<QAction*>(acao)->trigger();
            processa();
        };
        const auto muda_ = [&](QWidget* alvo, const QString& campo, const QString& valor) {
            if (!muda)
                return;
            auto* le = acha<QLineEdit>(alvo, campo);
            foca(le);
            le->selectAll();
            digita(le, valor);
            QTest::keyClick(le, Qt::Key_Tab);
            processa();
        };
        if (janela == QLatin1String("ENTRADA")) {
            w = abreEntradaAntiga(amb, antiga);
            QCOMPARE(texto(w, QStringLiteral("EE2")), tela(antiga));
            muda_(w, QStringLiteral("EE4"), QStringLiteral("NF11"));
            foca(acha(w, QStringLiteral("GR")));
            grava(w, QStringLiteral("xzc"));
            consulta = QStringLiteral("SELECT DISTINCT DATA || '|' || TIPO FROM ENTRA");
            mudado = muda ? QStringLiteral("NF11") : QStringLiteral("NF10");
        } else if (janela == QLatin1String("PEDIDO")) {
            Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000001"), QStringLiteral("0001"), {{1, 2}},
                             {{QStringLiteral("NOME"), QStringLiteral("MARIA")},
                              {QStringLiteral("DATA"), iso},
                              {QStringLiteral("TIPO"), QStringLiteral("P-77")},
                              {QStringLiteral("EE5"), QStringLiteral("ZECA")},
                              {QStringLiteral("B24"), QStringLiteral("ABERTO")},
                              {QStringLiteral("B22"), QStringLiteral("30 DIAS")}});
            w = abre(janela);
            auto* numero = acha<QLineEdit>(w, QStringLiteral("EE1"));
            foca(numero);
            numero->clear();
            digita(numero, QStringLiteral("1"));
            amb.respondeSim();
            foca(acha(w, QStringLiteral("EE2")));
            processa();
            QCOMPARE(texto(w, QStringLiteral("EE2")), tela(antiga));
            muda_(w, QStringLiteral("B22"), QStringLiteral("15 DIAS"));
            grava(w, QStringLiteral("rft"));
            consulta = QStringLiteral("SELECT DISTINCT DATA || '|' || B22 FROM SAI");
            mudado = muda ? QStringLiteral("15 DIAS") : QStringLiteral("30 DIAS");
        } else if (janela == QLatin1String("Cadastro")) {
            QVERIFY(Banco::exec(QStringLiteral("UPDATE CADA SET A3 = ?, A4 = '1111'"), {iso}));
            w = abre(janela);
            auto* nome = acha(w, QStringLiteral("A1"));
            foca(nome);
            digita(nome, QStringLiteral("MARIA"));
            foca(acha(w, QStringLiteral("A25")));
            QCOMPARE(texto(w, QStringLiteral("A3")), tela(antiga));
            muda_(w, QStringLiteral("A4"), QStringLiteral("2222"));
            grava(w, QStringLiteral("dsf"));
            consulta = QStringLiteral("SELECT A3 || '|' || A4 FROM CADA");
            mudado = muda ? QStringLiteral("2222") : QStringLiteral("1111");
        } else if (janela == QLatin1String("PRODUTO")) {
            QVERIFY(Banco::exec(QStringLiteral("UPDATE GRUPO SET E6 = ?, E1 = 'CAMISARIA'"), {iso}));
            w = abre(janela);
            QApplication::setActiveWindow(w);
            processa();
            auto* chave = acha(w, QStringLiteral("GR"));
            foca(chave);
            digita(chave, QStringLiteral("0001"));
            enter(chave);
            QCOMPARE(texto(w, QStringLiteral("E6")), tela(antiga));
            muda_(w, QStringLiteral("E2"), QStringLiteral("CAMISA LISA"));
            grava(w, QStringLiteral("df"));
            consulta = QStringLiteral("SELECT E6 || '|' || E2 FROM GRUPO");
            mudado = muda ? QStringLiteral("CAMISA LISA") : QStringLiteral("CAMISA");
        } else if (janela == QLatin1String("FORNE")) {
            QVERIFY(Banco::exec(QStringLiteral("UPDATE CLI SET A4 = ?, A3 = 'ALFA'"), {iso}));
            w = abre(janela);
            auto* codigo = acha(w, QStringLiteral("A1"));
            foca(codigo);
            digita(codigo, QStringLiteral("1"));
            QTest::keyClick(codigo, Qt::Key_Tab);
            processa();
            QCOMPARE(texto(w, QStringLiteral("A4")), tela(antiga));
            muda_(w, QStringLiteral("A3"), QStringLiteral("BETA"));
            amb.limpaMensagens();
            clica(acha<QPushButton>(w, QStringLiteral("Command16")));
            processa();
            consulta = QStringLiteral("SELECT A4 || '|' || A3 FROM CLI");
            mudado = muda ? QStringLiteral("BETA") : QStringLiteral("ALFA");
        } else {
            w = abreConta(antiga, antiga.addDays(30));
            QVERIFY(w && w->isVisible());
            QCOMPARE(texto(w, QStringLiteral("D2")), tela(antiga));
            muda_(w, QStringLiteral("D4"), QStringLiteral("NF 55"));
            amb.limpaMensagens();
            if (janela.endsWith(QLatin1String("baixa"))) {
                // A field changed on screen is stored first (a settlement acts on the account as stored).
                if (muda) {
                    clica(acha<QPushButton>(w, QStringLiteral("SSCommand1")));
                    processa();
                    QCOMPARE(amb.textos(), QStringList{QStringLiteral("Alteração realizada com sucesso.")});
                    amb.limpaMensagens();
                    bxx::abreConta(QStringLiteral("000001"));
                    processa();
                    w = Janelas::existente(QStringLiteral("bxx"));
                    QVERIFY(w && w->isVisible());
                }
                // Paid today, two years after the issue; no credit in the cash book.
                amb.respondeNao();
                clica(acha<QPushButton>(w, QStringLiteral("SSCommand4")));
                processa();
                QVERIFY2(amb.textos().contains(QStringLiteral("Conta baixada com sucesso.")),
                         qPrintable(amb.textos().join(u'|')));
                QCOMPARE(Banco::valor(QStringLiteral("SELECT BX FROM CONTAS WHERE CODIGO = '000001'")).toString(),
                         QStringLiteral("F"));
            } else {
                clica(acha<QPushButton>(w, QStringLiteral("SSCommand1")));
                processa();
                QCOMPARE(amb.textos(), QStringList{QStringLiteral("Alteração realizada com sucesso.")});
            }
            // A settlement dates the row by its payment; the due day stays.
            const bool baixa = janela.endsWith(QLatin1String("baixa"));
            consulta = QStringLiteral("SELECT %1 || '|' || D4 FROM CONTAS WHERE CODIGO = '000001'")
                           .arg(baixa ? QStringLiteral("D3") : QStringLiteral("D2"));
            if (baixa)
                QCOMPARE(Banco::valor(QStringLiteral("SELECT D2 FROM CONTAS")).toString(), Hoje.toString(Qt::ISODate));
            mudado = muda ? QStringLiteral("NF 55") : QStringLiteral("DOC");
            if (baixa) {
                QVERIFY2(!recusouData(amb), qPrintable(amb.textos().join(u'|')));
                QCOMPARE(Banco::valor(consulta).toString(),
                         antiga.addDays(30).toString(Qt::ISODate) + QLatin1Char('|') + mudado);
                return;
            }
        }
        QVERIFY2(!recusouData(amb), qPrintable(amb.textos().join(u'|')));
        QVERIFY2(!amb.textos().isEmpty(), "the save says how it went");
        QCOMPARE(Banco::valor(consulta).toString(), iso + QLatin1Char('|') + mudado);
    }

    // The date of a record of two years ago corrected by a day (a slip when it was entered) is taken and stored;
    // a year mistyped there is refused with the days the field takes, and nothing is stored.
    void dataAntigaCorrigida_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<int>("dias");
        QTest::addColumn<bool>("aceita");
        for (const char* j : {"ENTRADA", "bxx"}) {
            QTest::addRow("%s: um dia depois", j) << QString::fromLatin1(j) << 1 << true;
            QTest::addRow("%s: um dia antes", j) << QString::fromLatin1(j) << -1 << true;
            QTest::addRow("%s: ano trocado", j) << QString::fromLatin1(j) << 180 * 365 << false;
        }
    }
    void dataAntigaCorrigida()
    {
        QFETCH(QString, janela);
        QFETCH(int, dias);
        QFETCH(bool, aceita);
        Ambiente amb;
        const QDate antiga = Hoje.addYears(-2);
        const QDate corrigida = antiga.addDays(dias);
        QWidget* w = nullptr;
        QString campo;
        QString consulta;
        if (janela == QLatin1String("ENTRADA")) {
            Loja()
                .fornecedor(QStringLiteral("000001"), QStringLiteral("CONFECÇÕES ALFA"))
                .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {1, 2});
            w = abreEntradaAntiga(amb, antiga);
            campo = QStringLiteral("EE2");
            consulta = QStringLiteral("SELECT DISTINCT DATA FROM ENTRA");
        } else {
            w = abreConta(antiga, antiga.addDays(30));
            QVERIFY(w && w->isVisible());
            campo = QStringLiteral("D2");
            consulta = QStringLiteral("SELECT D2 FROM CONTAS");
        }
        QCOMPARE(texto(w, campo), tela(antiga));
        amb.limpaMensagens();
        digitaData(w, campo, corrigida);
        if (janela == QLatin1String("ENTRADA")) {
            foca(acha(w, QStringLiteral("GR")));
            acha<QAction>(w, QStringLiteral("xzc"))->trigger();
        } else {
            clica(acha<QPushButton>(w, QStringLiteral("SSCommand1")));
        }
        processa();
        if (aceita) {
            QVERIFY2(!recusouData(amb), qPrintable(amb.textos().join(u'|')));
            QCOMPARE(Banco::valor(consulta).toString(), corrigida.toString(Qt::ISODate));
            return;
        }
        QVERIFY2(amb.textos().contains(span(Hoje.addYears(-1), Hoje.addYears(1))), qPrintable(amb.textos().join(u'|')));
        QCOMPARE(Banco::valor(consulta).toString(), antiga.toString(Qt::ISODate));
    }

    // A settlement: the payment never before the account's issue nor after today, the due day never before the
    // issue either.
    void baixaAntesDaEmissao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("recusa");
        const QDate hoje = Hoje;
        QTest::newRow("pagamento antes da emissão") << "PG"
                                                    << "01032024" << span(QDate(2024, 3, 10), hoje);
        QTest::newRow("vencimento antes da emissão") << "D3"
                                                     << "01032024" << span(QDate(2024, 3, 10), hoje.addYears(10));
    }
    void baixaAntesDaEmissao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, recusa);
        Ambiente amb;
        QWidget* w = abreConta(QDate(2024, 3, 10), QDate(2024, 3, 10));
        QVERIFY(w && w->isVisible());
        amb.limpaMensagens();
        digitaData(w, campo, QDate::fromString(digitado, QStringLiteral("ddMMyyyy")));
        QCOMPARE(amb.textos().value(0), recusa);
        QCOMPARE(focado(), campo);
        // Confirma stores nothing while it is in sight.
        amb.limpaMensagens();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand4")));
        processa();
        QCOMPARE(amb.textos().value(0), recusa);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT BX FROM CONTAS")).toString(), QStringLiteral("A"));
    }

    // The promissory note's due years are those a due day takes: up to ten years ahead.
    void anosDaPromissoria()
    {
        Ambiente amb;
        QWidget* w = abre(QStringLiteral("NP"));
        auto* anos = acha<QComboBox>(w, QStringLiteral("A3"));
        QCOMPARE(anos->itemText(anos->count() - 1), QStringLiteral("2034"));
        QCOMPARE(anos->currentText(), QStringLiteral("2024"));
    }

    // The account listing chooser raised again from the menu while it is open waits on its list, where Enter
    // chooses; on "Volta" Enter would close it.
    void escolhaDeListagemReaberta()
    {
        Ambiente amb;
        QWidget* escolha = abre(QStringLiteral("Impecon"));
        QVERIFY(escolha && escolha->isVisible());
        QApplication::setActiveWindow(escolha);
        processa();
        acha(escolha, QStringLiteral("SSCommand5"))->setFocus(Qt::TabFocusReason);
        processa();
        QWidget* outra = abre(QStringLiteral("CAIXA"));
        QApplication::setActiveWindow(outra);
        processa();
        QCOMPARE(abre(QStringLiteral("Impecon")), escolha);
        QApplication::setActiveWindow(escolha);
        processa();
        QCOMPARE(focado(), QStringLiteral("Combo1"));
    }
};

QTEST_MAIN(TstDatasRegistro)
#include "tst_datasregistro.moc"
