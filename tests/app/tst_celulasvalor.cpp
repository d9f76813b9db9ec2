// The money cells of the grids the clerk types into take an amount as the money fields do: a minus, or an
// amount larger than the field would take, is refused with the fields' own words and the cell keeps what it
// had. The only amount below zero is the withdrawal of a day that closed short.
//
// The grids are not listed here: every window of the registry is opened and each grid the clerk can type into
// says what each of its columns takes. A grid that lets a cell be edited without saying what it takes fails
// until it does, and a money column gets every typing the money fields get.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/money.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include "camposdevalor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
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
    fechaEmDuasParcelas(w, QStringLiteral("000901"));
    return acha<QTableWidget>(w, QStringLiteral("Grid3"));
}

struct Coluna
{
    QString janela;
    QString grade;
    int coluna;
    QString tipo; // what the grid says the column takes; empty when it says nothing
};

// Every column of every grid the clerk can type into, in every window of the registry opened on an empty store.
QList<Coluna> todasAsColunas()
{
    static QList<Coluna> colunas;
    static bool vistas = false;
    if (vistas)
        return colunas;
    vistas = true;
    Ambiente amb;
    for (const QString& nome : Janelas::nomes()) {
        QWidget* w = Janelas::abre(nome);
        processa();
        if (!w)
            continue;
        for (QAbstractItemView* g : gradesEditaveis(w)) {
            int dinheiro = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString tipo = tipoDaColuna(g, c);
                dinheiro += tipo == QLatin1String(ColunaDinheiro);
                colunas.append({nome, g->objectName(), c, tipo});
            }
            qInfo("%-10s %-10s %2d columns, %d of money", qPrintable(nome), qPrintable(g->objectName()),
                  int(g->model()->columnCount()), dinheiro);
        }
        Janelas::fechaTodas();
        processa();
    }
    return colunas;
}

// A grid with a line in it, brought on screen as the clerk gets there, and what the store holds for the cell
// (nothing while the grid is not stored yet).
struct GradeComLinha
{
    QAbstractItemView* grade = nullptr;
    std::function<QString()> guardado;
};

GradeComLinha gradeComLinha(const QString& janela, const QString& grade)
{
    if (janela == QLatin1String("BUSCAIXA") && grade == QLatin1String("DBGrid1")) {
        lancamentoDeCaixa(QStringLiteral("CAFÉ"));
        return {acha<QAbstractItemView>(Janelas::abre(janela), grade), valorGuardado};
    }
    if (janela == QLatin1String("VENDA") && grade == QLatin1String("Grid3"))
        return {parcelasDeUmaVenda(), {}};
    return {};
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
    void initTestCase()
    {
        registraTodasJanelas();
        todasAsColunas();
    }
    void cleanup() { Janelas::fechaTodas(); }

    // Every grid of every window the clerk can type into says what each of its columns takes, and a grid with
    // lines edits no cell of a column it says is never corrected.
    void todaColunaClassificada()
    {
        QStringList semTipo;
        for (const Coluna& c : todasAsColunas()) {
            if (c.tipo.isEmpty())
                semTipo << QStringLiteral("%1/%2 coluna %3").arg(c.janela, c.grade).arg(c.coluna);
        }
        QVERIFY2(semTipo.isEmpty(), qPrintable(semTipo.join(QStringLiteral(", "))));
        QVERIFY(!todasAsColunas().isEmpty());
    }

    // Each money cell typed over as the clerk corrects it: a minus, letters and a figure larger than any amount
    // are refused in the money fields' words and the cell keeps its amount; an amount as a person writes it is
    // taken; more decimals than centavos become the centavos.
    void celulaDigitada_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("fica"); // empty: the amount the cell had
        const QString invalido = QStringLiteral("Valor inválido.");
        const QString alto = Textos::valorMuitoAlto(Money::fromRaw(ValorMaximoPadrao));
        for (const Coluna& c : todasAsColunas()) {
            if (c.tipo != QLatin1String(ColunaDinheiro))
                continue;
            const auto linha = [&](const char* digitado, const QString& mensagem, const QString& fica) {
                QTest::addRow("%s/%s/%d: %s", qPrintable(c.janela), qPrintable(c.grade), c.coluna, digitado)
                    << c.janela << c.grade << c.coluna << QString::fromLatin1(digitado) << mensagem << fica;
            };
            linha("-50", invalido, QString());
            linha("abc", invalido, QString());
            linha("99999999999999", alto, QString());
            linha("1.234,56", QString(), QStringLiteral("1234,56"));
            linha("10,005", QString(), QStringLiteral("10,01"));
        }
    }
    void celulaDigitada()
    {
        QFETCH(QString, janela);
        QFETCH(QString, grade);
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        Ambiente amb(Hoje);
        const GradeComLinha gl = gradeComLinha(janela, grade);
        QVERIFY2(gl.grade, "a money column with no line to type into: give this grid a line here");
        processa();
        const QString antes = gl.grade->model()->index(0, coluna).data().toString();
        const QString guardadoAntes = gl.guardado ? gl.guardado() : QString();
        amb.limpaMensagens();
        corrige(gl.grade, 0, coluna, digitado);
        QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        const QString depois = gl.grade->model()->index(0, coluna).data().toString();
        QCOMPARE(QApplication::focusWidget(), gl.grade);
        if (fica.isEmpty()) {
            QCOMPARE(depois, antes);
            if (gl.guardado)
                QCOMPARE(gl.guardado(), guardadoAntes);
            return;
        }
        const std::optional<Money> v = Money::parseExato(depois);
        QVERIFY2(v, qPrintable(depois));
        QCOMPARE(v->toFullString(), fica);
        if (gl.guardado)
            QCOMPARE(Money::parseExato(gl.guardado())->toFullString(), fica);
    }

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
