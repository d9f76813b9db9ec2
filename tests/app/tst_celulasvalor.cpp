// The money cells of the grids the clerk types into take an amount as the money fields do: a minus, or an
// amount larger than the field would take, is refused with the fields' own words and the cell keeps what it
// had. The only amount below zero is the withdrawal of a day that closed short.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/money.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QDate Hoje(2024, 3, 15);
const QString MuitoAlto = QStringLiteral("Valor muito alto para este campo: o maior aceito é 999.999.999,99.");

// One debit of 45,60 in the cash book, described as given.
void lancamentoDeCaixa(const QString& descricao)
{
    Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), QStringLiteral("0000001")},
                                           {QStringLiteral("A1"), Hoje.toString(Qt::ISODate)},
                                           {QStringLiteral("A2"), QStringLiteral("Débito")},
                                           {QStringLiteral("A5"), Money::fromCentavos(4560).toDb()},
                                           {QStringLiteral("A6"), descricao}});
}

QString valorGuardado()
{
    return Money::fromDb(Banco::valor(QStringLiteral("SELECT A5 FROM CAIXA WHERE codigo = '0000001'"))).toString();
}

// A field typed over and left with Tab.
void preenche(QWidget* w, const QString& nome, const QString& valor)
{
    QWidget* campo = acha(w, nome);
    foca(campo);
    if (auto* le = qobject_cast<QLineEdit*>(campo))
        le->clear();
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setEditText(QString());
    digita(campo, valor);
    QTest::keyClick(campo, Qt::Key_Tab);
    processa();
}

// A sale of 100,00 split in two instalments of 50,00, the instalment grid on screen.
QAbstractItemView* parcelasDeUmaVenda()
{
    Loja().gradePadrao().referencia(QStringLiteral("0009"), QStringLiteral("PRODUTO"), {},
                                    {{QStringLiteral("E11"), Money::fromReais(100).toDb()}});
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
    Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
    Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
    QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
    processa();
    auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
    foca(gr);
    digita(gr, QStringLiteral("000901"));
    enter(gr);
    clica(acha<QPushButton>(w, QStringLiteral("Command10")));
    preenche(w, QStringLiteral("c1"), QStringLiteral("MARIA"));
    preenche(w, QStringLiteral("k5"), QStringLiteral("2"));
    preenche(w, QStringLiteral("K3"), QStringLiteral("CAIXA"));
    preenche(w, QStringLiteral("K4"), QStringLiteral("DINHEIRO"));
    clica(acha<QPushButton>(w, QStringLiteral("Command4")));
    return acha<QTableWidget>(w, QStringLiteral("Grid3"));
}

// F2 on the cell, the old text selected and typed over, Enter: as the clerk corrects a cell.
void corrige(QAbstractItemView* g, int linha, int coluna, const QString& digitado)
{
    foca(g);
    g->setCurrentIndex(g->model()->index(linha, coluna));
    QTest::keyClick(g, Qt::Key_F2);
    processa();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY2(editor, "no cell editor");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, digitado);
    QTest::keyClick(editor, Qt::Key_Return);
    processa();
}

} // namespace

class TstCelulasValor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    // grade: the cash-book search's list of a debit of 45,60 (described as `lancamento`), or the
    // instalments of a sale (two of 50,00); the amount typed into its value cell; the message; what the
    // cell then holds, and in the cash book what is stored.
    void valorNaCelula_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("lancamento");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("fica");
        const QString cafe = QStringLiteral("CAFÉ");
        const QString fechamento = QStringLiteral("Fechamento de cx - retirada.");
        const QString busca = QStringLiteral("BUSCAIXA");
        const QString venda = QStringLiteral("VENDA");
        const QString invalido = QStringLiteral("Valor inválido.");
        QTest::newRow("caixa: valor") << busca << cafe << "50" << QString() << "50,00";
        QTest::newRow("caixa: menos") << busca << cafe << "-50" << invalido << "45,60";
        QTest::newRow("caixa: menos zero") << busca << cafe << "-0,01" << invalido << "45,60";
        QTest::newRow("caixa: bilhão") << busca << cafe << "1000000000" << MuitoAlto << "45,60";
        QTest::newRow("caixa: vinte dígitos") << busca << cafe << "99999999999999999999" << MuitoAlto << "45,60";
        QTest::newRow("caixa: fechamento abaixo de zero") << busca << fechamento << "-50" << QString() << "-50,00";
        QTest::newRow("caixa: fechamento bilhão") << busca << fechamento << "-1000000000" << MuitoAlto << "45,60";
        QTest::newRow("parcela: valor") << venda << QString() << "60" << QString() << "60";
        QTest::newRow("parcela: menos") << venda << QString() << "-50" << invalido << "50,00";
        QTest::newRow("parcela: bilhão") << venda << QString() << "1000000000" << MuitoAlto << "50,00";
        QTest::newRow("parcela: texto") << venda << QString() << "abc" << invalido << "50,00";
    }
    void valorNaCelula()
    {
        QFETCH(QString, grade);
        QFETCH(QString, lancamento);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        Ambiente amb(Hoje);
        QAbstractItemView* g = nullptr;
        int coluna = 2;
        if (grade == QLatin1String("BUSCAIXA")) {
            lancamentoDeCaixa(lancamento);
            g = acha<QAbstractItemView>(Janelas::abre(grade), QStringLiteral("DBGrid1"));
            coluna = 4;
        } else {
            g = parcelasDeUmaVenda();
        }
        processa();
        QCOMPARE(g->model()->index(0, coluna).data().toString(),
                 grade == QLatin1String("BUSCAIXA") ? QStringLiteral("45,60") : QStringLiteral("50,00"));
        amb.limpaMensagens();
        corrige(g, 0, coluna, digitado);
        QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(g->model()->index(0, coluna).data().toString(), fica);
        QCOMPARE(QApplication::focusWidget(), g);
        if (grade == QLatin1String("BUSCAIXA"))
            QCOMPARE(valorGuardado(), fica);
    }
};

QTEST_MAIN(TstCelulasValor)
#include "tst_celulasvalor.moc"
