// One reading of a product code, typed or scanned, in every window that takes one: the reference and the
// size a code names, or why it names none, named as it was read.

#include "common/codigoproduto.h"

#include <QTest>

using namespace tavra;

// Table-driven test of CodigoProduto::le: each row gives the raw text and the form it is read in,
// then the expected code, reference, size and refusal text. An empty refusal means the code was
// accepted.
class TstCodigoProduto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void le_data()
    {
        using F = CodigoProduto::Forma;
        QTest::addColumn<QString>("texto");
        QTest::addColumn<F>("forma");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("recusa");
        // The refusal messages are built once and filled with the trimmed text through arg, so
        // each refusing row expects the exact wording, e.g. tamanho.arg("010151").
        const QString tamanho = QStringLiteral("Tamanho inválido: %1 (o tamanho vai de 01 a 50).");
        const QString referencia =
            QStringLiteral("Código %1 inválido: digite a referência (quatro dígitos) ou os seis dígitos da etiqueta.");
        const QString etiqueta =
            QStringLiteral("Código %1 inválido: a etiqueta tem seis dígitos, a referência e o tamanho.");
        const QString lida = QStringLiteral("Código %1 inválido: não é uma etiqueta da loja (seis dígitos).");

        // Where a reference is asked for.
        QTest::newRow("ref: referência sem zeros") << " 12 " << F::Referencia << "0012"
                                                   << "0012" << 0 << "";
        // Six digits split into the first four as the reference and the last two as the size:
        // "010103" gives "0101" and 3.
        QTest::newRow("ref: etiqueta") << "010103" << F::Referencia << "010103"
                                       << "0101" << 3 << "";
        // Size 51 is past the 01 to 50 range, so the reference is still split out but the size
        // stays 0 and the refusal names the whole code.
        QTest::newRow("ref: tamanho 51") << "010151" << F::Referencia << "010151"
                                         << "0101" << 0 << tamanho.arg("010151");
        // Where a reference is asked for, only four or six characters are taken. Five or seven
        // leave the reference empty and refuse.
        QTest::newRow("ref: cinco dígitos") << "10103" << F::Referencia << "10103"
                                            << "" << 0 << referencia.arg("10103");
        QTest::newRow("ref: sete dígitos") << "0101031" << F::Referencia << "0101031"
                                           << "" << 0 << referencia.arg("0101031");
        QTest::newRow("ref: letras ficam") << "AB12" << F::Referencia << "AB12"
                                           << "AB12" << 0 << "";
        QTest::newRow("ref: vazio") << "  " << F::Referencia << ""
                                    << "" << 0 << "";

        // Typed where a product in one size is asked for: a number written without its zeros.
        QTest::newRow("etq: três dígitos") << "101" << F::Etiqueta << "000101"
                                           << "0001" << 1 << "";
        // In this form a short number is left-padded to six digits before splitting: "1203"
        // becomes "001203", reference "0012", size 3. The row above turns "101" into "000101" the
        // same way.
        QTest::newRow("etq: quatro dígitos") << "1203" << F::Etiqueta << "001203"
                                             << "0012" << 3 << "";
        QTest::newRow("etq: seis") << "010103" << F::Etiqueta << "010103"
                                   << "0101" << 3 << "";
        // Size 00 is accepted with tamanho 0 and no refusal, while 51 is refused.
        QTest::newRow("etq: tamanho 00, a consulta o nomeia") << "010100" << F::Etiqueta << "010100"
                                                              << "0101" << 0 << "";
        QTest::newRow("etq: sete dígitos") << "0101031" << F::Etiqueta << "0101031"
                                           << "" << 0 << etiqueta.arg("0101031");
        QTest::newRow("etq: oito dígitos") << "01010312" << F::Etiqueta << "01010312"
                                           << "" << 0 << etiqueta.arg("01010312");
        QTest::newRow("etq: sétimo em letra") << "010103X" << F::Etiqueta << "010103X"
                                              << "" << 0 << etiqueta.arg("010103X");
        // Letters are not rejected when typed: "01A103" splits like digits into "01A1" and 3.
        QTest::newRow("etq: letras ficam") << "01A103" << F::Etiqueta << "01A103"
                                           << "01A1" << 3 << "";

        // Read by a scanner: whole labels only.
        QTest::newRow("lida: etiqueta") << "020504" << F::Lida << "020504"
                                        << "0205" << 4 << "";
        // A scanned code must be exactly six digits. A bare reference, seven digits or letters are
        // all refused with the store-label message.
        QTest::newRow("lida: referência só") << "0101" << F::Lida << "0101"
                                             << "" << 0 << lida.arg("0101");
        QTest::newRow("lida: sete dígitos") << "0101031" << F::Lida << "0101031"
                                            << "" << 0 << lida.arg("0101031");
        QTest::newRow("lida: letras") << "0101AB" << F::Lida << "0101AB"
                                      << "" << 0 << lida.arg("0101AB");
    }
    void le()
    {
        QFETCH(QString, texto);
        QFETCH(CodigoProduto::Forma, forma);
        QFETCH(QString, codigo);
        QFETCH(QString, referencia);
        QFETCH(int, tamanho);
        QFETCH(QString, recusa);
        const CodigoProduto c = CodigoProduto::le(texto, forma);
        QCOMPARE(c.recusa, recusa);
        QCOMPARE(c.codigo, codigo);
        QCOMPARE(c.referencia, referencia);
        QCOMPARE(c.tamanho, tamanho);
        // lido keeps the text as it was read, only trimmed, so " 12 " is recorded as "12" while
        // codigo becomes "0012".
        QCOMPARE(c.lido, texto.trimmed());
    }
};

QTEST_MAIN(TstCodigoProduto)
#include "tst_codigoproduto.moc"
