#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "fixture.h"
#include "stockquery/imperefe.h"
#include "stockquery/registro.h"
#include "testkit/ambiente.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

class TstImperefe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void abre();
    void listasDeReferencias_data();
    void listasDeReferencias();
    void listasDeEstoque_data();
    void listasDeEstoque();
    void filtroNaoPassaParaAProximaLista();
};

namespace
{

const char* const SemRelatorio = "Operação não realizada.";

void loja()
{
    referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), QStringLiteral("CAMISAS"), {1},
               Money::fromCentavos(1250).toDb(), 0.0, QStringLiteral("000010"));
    referencia(QStringLiteral("0002"), QStringLiteral("CALÇA"), QStringLiteral("CALÇAS"), {1},
               Money::fromReais(30).toDb(), 2.0, QStringLiteral("000020"));
    referencia(QStringLiteral("0003"), QStringLiteral("MEIA"), QStringLiteral("MEIAS"), {1},
               Money::fromReais(2).toDb(), 5.0, QStringLiteral("000010"));
    entrada(QStringLiteral("0001"), {{1, 10}});
    venda(QStringLiteral("0001"), {{1, 3}});
    saida(QStringLiteral("0001"), {{1, 2}});
    entrada(QStringLiteral("0003"), {{1, 5}});
}

// A stand-in for the product screen: its group and supplier-code fields.
QWidget* criaProduto()
{
    auto* w = new QWidget;
    constroiFormulario(w, {{QStringLiteral("E1"), TipoControle::Combo, QString(), 0, 0, 1500, 315},
                           {QStringLiteral("E3"), TipoControle::Texto, QString(), 0, 400, 1500, 315}});
    return w;
}

QWidget* imperefe()
{
    QWidget* w = Janelas::abre(QStringLiteral("IMPEREFE"));
    processa();
    return w;
}

void imprime(QWidget* w, int opcao)
{
    controle<QComboBox>(w, QStringLiteral("Combo1"))->setCurrentIndex(opcao);
    controle<QPushButton>(w, QStringLiteral("SSCommand7"))->click();
    processa();
}

QStringList imesto()
{
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR, QTDA, RESU FROM IMESTO ORDER BY rowid"));
    while (q.next())
        r << QStringLiteral("%1 %2 %3")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return r;
}

// Messages apart from the one the placeholder report layer causes.
QStringList mensagens(const Ambiente& amb)
{
    QStringList r = amb.textos();
    r.removeAll(QString::fromUtf8(SemRelatorio));
    return r;
}

} // namespace

void TstImperefe::initTestCase()
{
    consultaestoque::registraJanelas();
    Janelas::registra(QStringLiteral("PRODUTO"), criaProduto);
}

void TstImperefe::abre()
{
    Ambiente amb;
    QWidget* w = imperefe();
    QCOMPARE(w->windowTitle(), QStringLiteral("Impressões"));
    auto* combo = controle<QComboBox>(w, QStringLiteral("Combo1"));
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i)
        itens << combo->itemText(i);
    QCOMPARE(itens, IMPEREFE::opcoes());
    QCOMPARE(itens.at(4), QString(22, QLatin1Char(' ')));
    QCOMPARE(itens.at(7), QStringLiteral("LISTA GERAL DE ESTOQUE POR GRUPO."));
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(textoDe(controle(w, QStringLiteral("nn"))), QString());
}

void TstImperefe::listasDeReferencias_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<bool>("comProduto");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("alfabética") << 0 << false << ""
                                << ""
                                << "";
    QTest::newRow("por referência") << 1 << false << ""
                                    << ""
                                    << "";
    QTest::newRow("grupo sem tela de produto") << 2 << false << ""
                                               << ""
                                               << "Primeiro selecione o grupo desejado.";
    QTest::newRow("grupo vazio") << 2 << true << ""
                                 << "000010"
                                 << "Primeiro selecione o grupo desejado.";
    QTest::newRow("grupo com brancos não é vazio") << 2 << true << "CAMISAS  "
                                                   << ""
                                                   << "";
    QTest::newRow("grupo com aspa") << 2 << true << "D'AGUA"
                                    << ""
                                    << "";
    QTest::newRow("fornecedor vazio") << 3 << true << "CAMISAS"
                                      << ""
                                      << "Primeiro digite o fornecedor desejado.";
    QTest::newRow("fornecedor") << 3 << true << ""
                                << "000010"
                                << "";
}

void TstImperefe::listasDeReferencias()
{
    QFETCH(int, opcao);
    QFETCH(bool, comProduto);
    QFETCH(QString, grupo);
    QFETCH(QString, fornecedor);
    QFETCH(QString, mensagem);
    Ambiente amb;
    loja();
    Banco::exec(QStringLiteral("INSERT INTO IMESTO (GR) VALUES ('anterior')"));
    if (comProduto) {
        QWidget* produto = Janelas::abre(QStringLiteral("PRODUTO"));
        defineTexto(controle(produto, QStringLiteral("E1")), grupo);
        defineTexto(controle(produto, QStringLiteral("E3")), fornecedor);
    }
    QPointer<QWidget> w = imperefe();
    imprime(w, opcao);
    QCOMPARE(mensagens(amb), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    // After either message the print screen closes; otherwise it stays for the next list.
    QCOMPARE(w.isNull() || !w->isVisible(), !mensagem.isEmpty());
    QCOMPARE(imesto(), QStringList{"anterior  "});
}

void TstImperefe::listasDeEstoque_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("contador");
    QTest::newRow("geral") << 5 << QStringList{"0001 5 62.5", "0002 0 0", "0003 5 10"} << "0";
    QTest::newRow("compras") << 6 << QStringList{"0002 0 2"} << "0";
    QTest::newRow("por grupo guarda a contagem")
        << 7 << QStringList{"0001 5 62.5", "0002 0 0", "0003 5 10"} << "3";
    QTest::newRow("separador não faz nada") << 4 << QStringList{"anterior  "} << "0";
}

void TstImperefe::listasDeEstoque()
{
    QFETCH(int, opcao);
    QFETCH(QStringList, linhas);
    QFETCH(QString, contador);
    Ambiente amb;
    loja();
    Banco::exec(QStringLiteral("INSERT INTO IMESTO (GR) VALUES ('anterior')"));
    QWidget* w = imperefe();
    imprime(w, opcao);
    QCOMPARE(imesto(), linhas);
    QCOMPARE(textoDe(controle(w, QStringLiteral("nn"))), contador);
    QCOMPARE(mensagens(amb), QStringList{});
    QVERIFY(w->isVisible());
}

void TstImperefe::filtroNaoPassaParaAProximaLista()
{
    Ambiente amb;
    loja();
    QWidget* produto = Janelas::abre(QStringLiteral("PRODUTO"));
    defineTexto(controle(produto, QStringLiteral("E1")), QStringLiteral("MEIAS"));
    QWidget* w = imperefe();
    imprime(w, 2);
    if (!Impressao::desviada() || Impressao::saidas().isEmpty()) QSKIP("report layer not built yet");
    Impressao::limpaSaidas();
    imprime(w, 0);
    QCOMPARE(Impressao::saidas().size(), 1);
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {Impressao::saidas().constFirst(), QStringLiteral("-")});
    QVERIFY(pdf.waitForFinished());
    const QString texto = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const char* descricao : {"CAMISA", "CALÇA", "MEIA"})
        QVERIFY2(texto.contains(QString::fromUtf8(descricao)), descricao);
}

QTEST_MAIN(TstImperefe)
#include "tst_imperefe.moc"
