/*
 * Tests the label batch: one label per piece built from stored stock movements and orders, with
 * unflagged lines, unknown numbers, failed writes and huge quantities handled, and label margins
 * read and kept. Each test opens an Ambiente, seeds a size grid and two references through
 * lojaBase, writes movement lines with gravaLinhas, calls a LoteEtiquetas generator and reads the
 * batch back through lote() as text rows. The batch is store state shared across calls, so several
 * tests build a first batch and then check whether a later call replaces it whole or leaves it
 * untouched.
 */
#include "common/banco.h"
#include "labels/loteetiquetas.h"
#include "labels/margensetiqueta.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

using R = Resultado;

// Lines written "reference flag position=pieces ...", e.g. "0123 SIM 2=3 50=1"; "-" for an empty flag.
void gravaLinhas(const QString& tabela, const QString& codigo, const QStringList& linhas)
{
    for (const QString& linha : linhas) {
        // Split on single spaces: part 0 is the reference, part 1 the flag, the rest size=pieces
        // pairs, so a double space would give an empty part.
        const QStringList partes = linha.split(QLatin1Char(' '));
        QMap<int, QVariant> tamanhos;
        for (const QString& p : partes.mid(2))
            tamanhos.insert(p.section(QLatin1Char('='), 0, 0).toInt(), p.section(QLatin1Char('='), 1).toDouble());
        // Underscores become spaces, so "SIM_" stores "SIM " with a trailing space, a flag that
        // must not count as SIM.
        const QString flag = partes.at(1) == QLatin1String("-") ? QString() : QString(partes.at(1)).replace('_', ' ');
        // The flag goes into the line's ET column, the one the generators test for SIM.
        Loja().movimento(tabela, codigo, partes.at(0), tamanhos, {{QStringLiteral("ET"), flag}});
    }
}

// The batch as "CONTA CODIGO TIPO VALOR|NOME".
QStringList lote()
{
    QStringList r;
    const auto etiquetas = LoteEtiquetas::le();
    // An unreadable batch becomes one marker row, so a comparison with an expected list, even an
    // empty one, fails instead of passing.
    if (!etiquetas)
        return {QStringLiteral("(unreadable)")};
    for (const LoteEtiquetas::Etiqueta& e : *etiquetas)
        r << QStringLiteral("%1 %2 %3 %4|%5").arg(e.conta).arg(e.codigo, e.tipo, e.valor, e.nome);
    return r;
}

void lojaBase()
{
    // Sizes 2, 3 and 50 are named P, M and GG; 0456 stores 123450 centavos in E11, which the batch
    // shows as "1.234,50".
    Loja()
        .grade({{2, QStringLiteral("P")}, {3, QStringLiteral("M")}, {50, QStringLiteral("GG")}})
        .referencia(QStringLiteral("0123"), QStringLiteral("CAMISA"))
        .referencia(QStringLiteral("0456"), QStringLiteral("SAIA"), {},
                    {{QStringLiteral("E11"), Money::fromCentavos(123450).toDb()}});
}

} // namespace

class TstLoteEtiquetas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movimento_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("esperado");
        // The label every piece of 0123 in size 2 gets, prefixed by its count in the rows below.
        const QString p = QStringLiteral("*012302* 0123.02.P 22,90|CAMISA");
        QTest::newRow("pieces of two sizes")
            << QStringList{QStringLiteral("0123 SIM 2=3 50=1")}
            << QStringList{QStringLiteral("1 ") + p, QStringLiteral("2 ") + p, QStringLiteral("3 ") + p,
                           QStringLiteral("4 *012350* 0123.50.GG 22,90|CAMISA")};
        QTest::newRow("numbering runs on across lines")
            << QStringList{QStringLiteral("0123 SIM 3=1"), QStringLiteral("0456 SIM 2=2")}
            << QStringList{QStringLiteral("1 *012303* 0123.03.M 22,90|CAMISA"),
                           QStringLiteral("2 *045602* 0456.02.P 1.234,50|SAIA"),
                           QStringLiteral("3 *045602* 0456.02.P 1.234,50|SAIA")};
        QTest::newRow("only lines flagged exactly SIM")
            << QStringList{QStringLiteral("0123 NÃO 2=1"), QStringLiteral("0123 sim 2=1"),
                           QStringLiteral("0123 SIM_ 2=1"), QStringLiteral("0123 - 2=1"),
                           QStringLiteral("0456 SIM 3=1")}
            << QStringList{QStringLiteral("1 *045603* 0456.03.M 1.234,50|SAIA")};
        // 2.5 pieces round up to three labels; 0 and -2 give none.
        QTest::newRow("a part of a piece is a whole label, nothing or less gives none")
            << QStringList{QStringLiteral("0123 SIM 2=2.5 3=0 50=-2")}
            << QStringList{QStringLiteral("1 ") + p, QStringLiteral("2 ") + p, QStringLiteral("3 ") + p};
        // An unregistered reference still gets a code and key, with empty size name, price and
        // description.
        QTest::newRow("unregistered reference and unnamed size")
            << QStringList{QStringLiteral("0999 SIM 7=1")} << QStringList{QStringLiteral("1 *099907* 0999.07. |")};
        QTest::newRow("no flagged line empties the batch")
            << QStringList{QStringLiteral("0123 NÃO 2=1")} << QStringList{};
    }

    // The batch of a stored entry: one label per piece, in line and size order, with the price and
    // description of the reference; it replaces the previous batch whole.
    void movimento()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, esperado);
        Ambiente amb;
        lojaBase();
        // A first batch of nine labels, so the replacement that follows is seen to drop every one
        // of them.
        gravaLinhas(QStringLiteral("ENTRA"), QStringLiteral("00000004"), {QStringLiteral("0456 SIM 2=9")});
        // Asked as "4" though stored as "00000004": the number is found without its leading zeros.
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("4")), R::Feito);
        QCOMPARE(lote().size(), 9);
        gravaLinhas(QStringLiteral("ENTRA"), QStringLiteral("00000005"), linhas);
        // Whatever this entry gives, even nothing, must stand alone in the batch afterwards.
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("00000005")), R::Feito);
        QCOMPARE(lote(), esperado);
    }

    // A number with nothing stored under it in the movement's own file leaves the last batch alone; an
    // exit is looked for among the exits only.
    void naoGravado()
    {
        Ambiente amb;
        lojaBase();
        gravaLinhas(QStringLiteral("SAI"), QStringLiteral("00000007"), {QStringLiteral("0123 SIM 2=1")});
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Saida, QStringLiteral("00000007")), R::Feito);
        const QStringList antes = lote();
        QCOMPARE(antes.size(), 1);
        // Number 7 exists only among exits, so as an entry it is not found.
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("00000007")),
                 R::NaoEncontrado);
        // An empty number is not found either, and neither call touches the batch.
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Saida, QString()), R::NaoEncontrado);
        QCOMPARE(LoteEtiquetas::geraEtiquetasPedido(QStringLiteral("00000008")), R::NaoEncontrado);
        QCOMPARE(lote(), antes);
    }

    // A batch the store cannot write is not written at all: the last batch stays whole.
    void falhaNaoDeixaMeioLote()
    {
        Ambiente amb;
        lojaBase();
        gravaLinhas(QStringLiteral("ENTRA"), QStringLiteral("00000001"), {QStringLiteral("0123 SIM 2=2")});
        gravaLinhas(QStringLiteral("ENTRA"), QStringLiteral("00000002"), {QStringLiteral("0456 SIM 3=5")});
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("1")), R::Feito);
        const QStringList antes = lote();
        // The trigger aborts the insert of the third label; entry 2 has five pieces, so the write
        // fails partway through.
        QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON BARRA WHEN NEW.CONTA = 3 "
                                           "BEGIN SELECT RAISE(ABORT, 'recusada'); END")));
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("2")), R::Falhou);
        // The two labels of entry 1 remain, none of entry 2's.
        QCOMPARE(lote(), antes);
    }

    // A mistyped huge quantity is refused rather than filling the store with labels.
    void excesso()
    {
        Ambiente amb;
        lojaBase();
        // One line of 99999 pieces is refused as a whole, together with the 2 pieces of size 3
        // beside it.
        gravaLinhas(QStringLiteral("ENTRA"), QStringLiteral("00000001"), {QStringLiteral("0123 SIM 2=99999 3=2")});
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("1")), R::Recusado);
        // 1e12 parses as a double; it is refused too, and neither entry leaves any label.
        gravaLinhas(QStringLiteral("ENTRA"), QStringLiteral("00000002"), {QStringLiteral("0123 SIM 2=1e12")});
        QCOMPARE(LoteEtiquetas::geraEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("2")), R::Recusado);
        QCOMPARE(lote(), QStringList{});
    }

    // An order's lines give labels where the clerk asked for them; a price that is no amount prints as zero.
    void pedido()
    {
        Ambiente amb;
        lojaBase();
        // E11 holds the price, as the 1.234,50 shown for 0456 elsewhere; 'abc' makes it unreadable
        // here.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE GRUPO SET E11 = 'abc' WHERE GR = '0456'")));
        gravaLinhas(
            QStringLiteral("SAI"), QStringLiteral("00000003"),
            {QStringLiteral("0123 NÃO 2=4"), QStringLiteral("0456 SIM 3=1 50=1"), QStringLiteral("0123 - 3=1")});
        QCOMPARE(LoteEtiquetas::geraEtiquetasPedido(QStringLiteral("3")), R::Feito);
        QCOMPARE(lote(), (QStringList{QStringLiteral("1 *045603* 0456.03.M 0,00|SAIA"),
                                      QStringLiteral("2 *045650* 0456.50.GG 0,00|SAIA")}));
    }

    void margem_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("valor"); // -1: refused
        // Spaces around digits are accepted; 100, signs, decimals and letters are not.
        const QList<QPair<const char*, int>> casos{{"", 0},     {"0", 0},   {"7", 7},   {" 12 ", 12}, {"99", 99},
                                                   {"100", -1}, {"-1", -1}, {"ab", -1}, {"1.5", -1},  {"+3", -1}};
        for (const auto& [t, v] : casos)
            QTest::newRow(t[0] ? t : "empty") << QString::fromUtf8(t) << v;
    }

    // A margin is a whole number of millimetres from 0 to 99; an empty box is no adjustment.
    void margem()
    {
        QFETCH(QString, texto);
        QFETCH(int, valor);
        const std::optional<int> lida = MargensEtiqueta::le(texto);
        // A refused text gives no value, which value_or maps to the -1 the table uses.
        QCOMPARE(lida.value_or(-1), valor);
    }

    // The margins come back as kept; a store that lost the row gets it again, a margin stored as no
    // number reads 0.
    void margensGuardadas()
    {
        Ambiente amb;
        // A new store reads every margin as zero.
        MargensEtiqueta m = MargensEtiqueta::carrega().value();
        QCOMPARE((QList<int>{m.topo, m.esquerda, m.direita, m.base}), (QList<int>{0, 0, 0, 0}));
        QVERIFY((MargensEtiqueta{5, 3, 0, 99}.grava()));
        m = MargensEtiqueta::carrega().value();
        QCOMPARE((QList<int>{m.topo, m.esquerda, m.direita, m.base}), (QList<int>{5, 3, 0, 99}));

        // M1 holds the top and M4 the bottom margin: 'xx' is no number and 250 is out of range, so
        // both read 0 while the left stays 3.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE MARGEM SET M1 = 'xx', M4 = '250'")));
        m = MargensEtiqueta::carrega().value();
        QCOMPARE((QList<int>{m.topo, m.esquerda, m.direita, m.base}), (QList<int>{0, 3, 0, 0}));

        QVERIFY(Banco::exec(QStringLiteral("DELETE FROM MARGEM")));
        // With the row deleted, carrega still succeeds and writes exactly one row back.
        m = MargensEtiqueta::carrega().value();
        QCOMPARE(m.topo, 0);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM MARGEM")).toInt(), 1);
    }
};

QTEST_MAIN(TstLoteEtiquetas)
#include "tst_loteetiquetas.moc"
