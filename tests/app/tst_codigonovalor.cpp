// In every window that reads product codes, every field of a count, a price or an amount (the fields their
// control tables make count and money fields) meets a scan whose gaps came late in shapes the timing rule reads as
// typing: the label, a product of the store, is never left there as a quantity, a count or a price. The field
// keeps what it held; the window takes the code as its own. A label the store lacks, its Enter right behind its
// last digit, is a scan too: the window names it, and no field holds it as a figure.

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "testkit/ambiente.h"
#include "testkit/filateclas.h"
#include "testkit/loja.h"

#include "camposdevalor.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// A label with its gaps: "31,32,31,32,1,1" (the Enter's last), each key that long after the one before.
void enfileiraForma(const QString& codigo, const QList<int>& intervalos)
{
    const QString etiqueta = codigo + QLatin1Char('\n');
    teste::FilaTeclas::enfileira(etiqueta.left(1));
    for (int i = 1; i < etiqueta.size(); ++i) {
        const int gap = intervalos.at(i - 1);
        if (gap <= teste::FilaTeclas::IntervaloLeitor)
            teste::FilaTeclas::enfileiraEmSeguida(etiqueta.mid(i, 1));
        else
            teste::FilaTeclas::enfileiraAtrasado(etiqueta.mid(i, 1), gap);
    }
}

} // namespace

class TstCodigoNoValor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    void nuncaQuantidadeNemPreco_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QList<int>>("intervalos");
        QTest::addColumn<QString>("etiqueta");
        // Four and five late gaps of the label's six, the late ones alternating with the scanner's own.
        const QList<std::pair<const char*, QList<int>>> formas = {
            {"31,32,31,32,1,1", {31, 32, 31, 32, 1, 1}},
            {"1,40,40,40,40,1", {1, 40, 40, 40, 40, 1}},
            {"40,1,40,40,40,40", {40, 1, 40, 40, 40, 40}},
            {"35,35,1,35,35,35", {35, 35, 1, 35, 35, 35}},
            // Typed by hand, a key every 150 ms.
            {"à mão, 150", {150, 150, 150, 150, 150, 150}},
        };
        Ambiente amb;
        int campos = 0;
        QStringList janelas;
        for (const QString& nome : Janelas::nomes()) {
            QWidget* w = Janelas::instancia(nome);
            if (!w || !LeitorCodigos::de(w))
                continue;
            for (QLineEdit* campo : camposDeValor(w)) {
                ++campos;
                if (!janelas.contains(nome))
                    janelas << nome;
                for (const auto& [forma, intervalos] : formas) {
                    QTest::addRow("%s %s %s", qPrintable(nome), qPrintable(campo->objectName()), forma)
                        << nome << campo->objectName() << intervalos << QStringLiteral("020503");
                    // A label the store lacks, its Enter right behind its last digit: a scan, whatever the gaps
                    // before (with its leading zero in one shape, without in the other).
                    if (intervalos.constLast() <= LeitorCodigos::RitmoLeitorMs) {
                        const QString falta = intervalos.constFirst() > LeitorCodigos::RitmoLeitorMs
                                                  ? QStringLiteral("990503")
                                                  : QStringLiteral("000503");
                        QTest::addRow("%s %s %s %s", qPrintable(nome), qPrintable(campo->objectName()), forma,
                                      qPrintable(falta))
                            << nome << campo->objectName() << intervalos << falta;
                    }
                }
            }
        }
        Janelas::fechaTodas();
        // The sale, the stock entry, the product, the exchange and the stock-taking at least have such fields.
        QVERIFY2(janelas.size() >= 5, qPrintable(janelas.join(QLatin1Char(' '))));
        QVERIFY(campos >= 10);
    }
    void nuncaQuantidadeNemPreco()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QList<int>, intervalos);
        QFETCH(QString, etiqueta);
        Ambiente amb;
        Loja loja;
        loja.gradePadrao().referencia(QStringLiteral("0205"), QStringLiteral("CAMISA"), {3});
        QWidget* w = Janelas::abre(janela);
        QVERIFY(w);
        processa();
        auto* l = w->findChild<QLineEdit*>(campo);
        QVERIFY(l);
        if (!l->isVisible() || !l->isEnabled() || l->isReadOnly())
            QSKIP("campo fechado à digitação nesta janela vazia");
        foca(l);
        processa();
        if (QApplication::focusWidget() != l)
            QSKIP("o campo não recebe o foco nesta janela vazia");
        const QString antes = l->text();

        enfileiraForma(etiqueta, intervalos);
        esperaTeclas();
        processaTudo();

        // Whatever the window did with the code, the field never holds it as a figure, and the code is the
        // window's: never refused there as a quantity or an amount.
        if (l)
            QVERIFY2(!l->text().remove(QLatin1Char('.')).contains(QString::number(etiqueta.toLongLong())),
                     qPrintable(QStringLiteral("%1 ficou com %2 (antes %3)").arg(campo, l->text(), antes)));
        for (const Mensagem::Pedido& p : amb.pedidos())
            QVERIFY2(!p.texto.contains(QStringLiteral("é o código de um produto da loja")), qPrintable(p.texto));
    }

    // At the counter: a code of the store typed by hand into the quantity, then Enter or Tab, is charged once,
    // with the quantity the screen had; the quantity is again as it was and the clerk back in the code field, with
    // no word of a quantity.
    void vendaLancaOCodigoDigitadoNaQuantidade_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::newRow("Enter") << "\n";
        QTest::newRow("Tab") << "\t";
    }
    void vendaLancaOCodigoDigitadoNaQuantidade()
    {
        QFETCH(QString, fim);
        Ambiente amb;
        Loja loja;
        loja.gradePadrao().referencia(QStringLiteral("0205"), QStringLiteral("CAMISA"), {3});
        QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
        QVERIFY(w);
        processa();
        auto* quantidade = w->findChild<QLineEdit*>(QStringLiteral("E7"));
        auto* itens = w->findChild<QTableWidget*>(QStringLiteral("Grid1"));
        QVERIFY(quantidade && itens);
        foca(quantidade);
        processa();
        quantidade->selectAll();

        teste::FilaTeclas::digitaAMao(QStringLiteral("020503") + fim, 150);
        esperaTeclas();
        processaTudo();

        QCOMPARE(itens->rowCount(), 1);
        QCOMPARE(itens->item(0, 0)->text(), QStringLiteral("1"));
        QVERIFY2(itens->item(0, 1)->text().contains(QStringLiteral("020503")), qPrintable(itens->item(0, 1)->text()));
        QCOMPARE(quantidade->text(), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), w->findChild<QWidget*>(QStringLiteral("GR")));
        QCOMPARE(amb.textos(), QStringList());
    }
};

QTEST_MAIN(TstCodigoNoValor)
#include "tst_codigonovalor.moc"
