// Every window that takes product codes reads a code whole, scanned or typed into its code field: seven digits
// are never read as the label in their first six, nor a scanned run of five as a label padded with a zero,
// whatever the window does with the code before the shared reading. The code is refused by its own digits, on
// the window's red line or in its message (a typed number may be read with its zeros, as the store writes it).

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/linharecusa.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

class TstCodigoInteiro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    void lidoInteiro_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("digitado");
        Ambiente amb;
        int janelas = 0;
        for (const QString& nome : Janelas::nomes()) {
            QWidget* w = Janelas::instancia(nome);
            if (!w || !LeitorCodigos::de(w))
                continue;
            ++janelas;
            // The product register's code field is the reference it keeps (four characters at most): a label
            // reaches it only scanned.
            for (const bool digitado : {false, true})
                if (!digitado || nome != QLatin1String("PRODUTO"))
                    for (const char* codigo : {"0101011", "01010"})
                        QTest::newRow(qPrintable(nome + QLatin1Char(' ') + QLatin1String(codigo) +
                                                 QLatin1String(digitado ? " digitado" : " lido")))
                            << nome << QString::fromLatin1(codigo) << digitado;
        }
        Janelas::fechaTodas();
        // The sale, the stock entry, the order, the stock query, the product, the sales analysis, the
        // exchange, the stock-taking and the stock exit read codes: far fewer means none were found.
        QVERIFY2(janelas >= 5, qPrintable(QString::number(janelas)));
    }
    void lidoInteiro()
    {
        QFETCH(QString, janela);
        QFETCH(QString, codigo);
        QFETCH(bool, digitado);
        Ambiente amb;
        // The label in the code's first six digits is a product of the store: a window that cut the code would
        // find it and never name the code. So is the label a scanned run of five would be padded into (a
        // number typed without its zeros is read with them, as the store writes it).
        Loja loja;
        loja.gradePadrao().referencia(QStringLiteral("0101"), QStringLiteral("MEIA"), {1, 2});
        if (!digitado)
            loja.referencia(QStringLiteral("0010"), QStringLiteral("BONÉ"), {10});
        QWidget* w = Janelas::abre(janela);
        QVERIFY(w);
        processa();
        if (digitado) {
            // The code field: the exchange's is T2, every other window's GR.
            QWidget* campo =
                w->findChild<QWidget*>(janela == QLatin1String("troca") ? QStringLiteral("T2") : QStringLiteral("GR"));
            QVERIFY(campo);
            foca(campo);
            digita(campo, codigo);
            // The stock query looks the code up by its button; the other windows at Enter.
            if (janela == QLatin1String("CONSULTA"))
                clica(w->findChild<QAbstractButton*>(QStringLiteral("Command6")));
            else
                enter(campo);
        } else {
            enfileiraTeclas(codigo + QLatin1Char('\n'));
            esperaTeclas();
        }
        processaTudo();

        QStringList vistos = amb.textos();
        if (const auto* linha = w->findChild<QLabel*>(QStringLiteral("Recusa")))
            vistos += recusasDaLinha(linha);
        const QRegularExpression inteiro(
            QStringLiteral("(?<![0-9])%1%2(?![0-9])").arg(digitado ? QStringLiteral("0*") : QString(), codigo));
        QVERIFY2(vistos.join(QLatin1Char('\n')).contains(inteiro),
                 qPrintable(QStringLiteral("%1 não foi nomeado: %2").arg(codigo, vistos.join(QStringLiteral(" / ")))));
    }
};

QTEST_MAIN(TstCodigoInteiro)
#include "tst_codigointeiro.moc"
