/*
 * Tests the shared helpers for dates, CPF/CNPJ layout and check digits, accent removal,
 * Windows-1252 encoding and amounts written out in words. Most tests are data-driven: a _data slot
 * lists the input and the expected output, and the matching slot calls one helper per row. dataSQL
 * fixes the program's clock through Relogio before each row and restores it afterwards, because an
 * empty date resolves to today.
 */
#include "common/procedimentos.h"
#include "common/relogio.h"

#include <QTest>

using namespace tavra;

class TstProcedimentos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formataData_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("oito digitos") << "01022024"
                                      << "01/02/2024";
        // FormataData returns a ten-character text unchanged and does not check it.
        QTest::newRow("dez caracteres intocados") << "99/99/abcd"
                                                  << "99/99/abcd";
        // Only eight digits are laid out as dd/MM/yyyy; any other length or non-digit text gives
        // an empty string.
        QTest::newRow("nove caracteres") << "010220245"
                                         << "";
        QTest::newRow("oito nao digitos") << "01/02/24"
                                          << "";
    }
    void formataData()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(FormataData(entrada), esperado);
    }

    void dataSQL_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QDate>("esperado");
        QTest::newRow("barras") << "25/12/2024" << QDate(2024, 12, 25);
        QTest::newRow("oito digitos") << "25122024" << QDate(2024, 12, 25);
        QTest::newRow("primeiro de fevereiro") << "01/02/2024" << QDate(2024, 2, 1);
        QTest::newRow("vazio e hoje") << "" << QDate(2023, 7, 9);
        QTest::newRow("nove caracteres") << "1/02/2024" << QDate();
        // An entry in the right form whose day does not exist gives a null QDate.
        QTest::newRow("dia inexistente") << "31/02/2024" << QDate();
    }
    void dataSQL()
    {
        QFETCH(QString, entrada);
        QFETCH(QDate, esperado);
        // Sets the clock so that the empty-entry row has a fixed expected day.
        Relogio::define(QDate(2023, 7, 9));
        QCOMPARE(DataSQL(entrada), esperado);
        // Restores the real clock so that later tests do not see the fixed day.
        Relogio::real();
    }

    void datasArmazenadas()
    {
        QCOMPARE(dataIso(QStringLiteral("05/03/2024")), QStringLiteral("2024-03-05"));
        QCOMPARE(dataIso(QString()), QString());
        // The blank date mask from a screen field counts as no date.
        QCOMPARE(dataIso(QStringLiteral("  /  /    ")), QString());
        QCOMPARE(dataTela(QStringLiteral("2024-03-05")), QStringLiteral("05/03/2024"));
        QCOMPARE(dataTela(QVariant()), QString());
        // Every stored form a day takes, as QDate::toString("dd/MM/yyyy") writes it.
        for (const QDate& d : {QDate(2024, 12, 31), QDate(999, 1, 2), QDate(1, 10, 9), QDate(10000, 1, 1)}) {
            // The expected text comes from QDate itself, so years below 1000 and above 9999 are
            // compared with whatever form it writes.
            const QString tela = d.toString(QStringLiteral("dd/MM/yyyy"));
            QCOMPARE(dataTela(d), tela);
            QCOMPARE(dataTela(QDateTime(d, QTime(10, 0))), tela);
        }
        // A stored date with a time and a three-digit year padded to four still shows as the day
        // alone.
        QCOMPARE(dataTela(QStringLiteral("0999-01-02 10:00")), QStringLiteral("02/01/0999"));
        // A text that is not a real date, such as 30 February, is shown unchanged rather than
        // emptied.
        QCOMPARE(dataTela(QStringLiteral("2024-02-30")), QStringLiteral("2024-02-30"));
        QCOMPARE(dataTela(QStringLiteral("2024")), QStringLiteral("2024"));
    }

    // What the tables keep for a date, and what a screen field shows for a stored value.
    void paraTela_data()
    {
        QTest::addColumn<QVariant>("armazenado");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("esperado");
        const int texto = int(FormaTela::Texto), data = int(FormaTela::Data), valor = int(FormaTela::Valor);
        QTest::newRow("texto") << QVariant(QStringLiteral("ANA")) << texto << QStringLiteral("ANA");
        // A null QVariant that still carries a type gives an empty text, not the type's default
        // value.
        QTest::newRow("texto nulo") << QVariant(QMetaType(QMetaType::QString)) << texto << QString();
        // In the Texto form a number is shown as its plain digits.
        QTest::newRow("número como texto") << QVariant(12) << texto << QStringLiteral("12");
        QTest::newRow("data iso") << QVariant(QStringLiteral("2024-02-29")) << data << QStringLiteral("29/02/2024");
        QTest::newRow("data com hora") << QVariant(QStringLiteral("2024-02-29 10:00:00")) << data
                                       << QStringLiteral("29/02/2024");
        QTest::newRow("data nula") << QVariant() << data << QString();
        // The Valor form reads the integer as money raw units: 12345600 is 1.234,56.
        QTest::newRow("valor") << QVariant(qint64(12345600)) << valor << QStringLiteral("1.234,56");
        QTest::newRow("valor negativo") << QVariant(qint64(-5000)) << valor << QStringLiteral("-0,50");
        // A typed null amount shows as empty, not as 0,00.
        QTest::newRow("valor nulo") << QVariant(QMetaType(QMetaType::LongLong)) << valor << QString();
    }
    void paraTela()
    {
        QFETCH(QVariant, armazenado);
        QFETCH(int, forma);
        QFETCH(QString, esperado);
        QCOMPARE(tavra::paraTela(armazenado, FormaTela(forma)), esperado);
    }

    void dataIsoDeDatas()
    {
        QCOMPARE(iso(QDate(2024, 2, 29)), QStringLiteral("2024-02-29"));
        QCOMPARE(iso(QDate(1999, 12, 31)), QStringLiteral("1999-12-31"));
        // An invalid QDate gives an empty string, which is what dataTela treats as no date.
        QCOMPARE(iso(QDate()), QString());
        QCOMPARE(dataTela(iso(QDate(2024, 1, 5))), QStringLiteral("05/01/2024"));
    }

    void retiraCaracteres()
    {
        QCOMPARE(RetiraCaracteres(QStringLiteral(".,/-"), QStringLiteral("1.2/3-4,5")), QStringLiteral("12345"));
        // With no characters to remove, the text comes back as it was.
        QCOMPARE(RetiraCaracteres(QString(), QStringLiteral("1.2")), QStringLiteral("1.2"));
    }

    void layouts_data()
    {
        QTest::addColumn<bool>("cnpj");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cnpj digitos") << true << "11222333000181"
                                      << "11.222.333/0001-81";
        QTest::newRow("cnpj ja formatado") << true << "11.222.333/0001-81"
                                           << "11.222.333/0001-81";
        // The separators are inserted even when there are no digits, so an empty CNPJ gives "../-"
        // and an empty CPF gives "..-".
        QTest::newRow("cnpj vazio") << true << ""
                                    << "../-";
        QTest::newRow("cpf digitos") << false << "12345678909"
                                     << "123.456.789-09";
        QTest::newRow("cpf ja formatado") << false << "123.456.789-09"
                                          << "123.456.789-09";
        QTest::newRow("cpf vazio") << false << ""
                                   << "..-";
    }
    void layouts()
    {
        QFETCH(bool, cnpj);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(cnpj ? FormataCNPJ(entrada) : FormataCPF(entrada), esperado);
    }

    void validacoes_data()
    {
        QTest::addColumn<bool>("cnpj");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        // The validators take the masked form and answer with the text "True" or "False". A run of
        // one repeated digit is not refused by itself: all zeros pass, and all ones pass only with
        // the check digits 80.
        QTest::newRow("cnpj zeros") << true << "00000000/0000-00"
                                    << "True";
        QTest::newRow("cnpj uns") << true << "11111111/1111-80"
                                  << "True";
        QTest::newRow("cnpj uns errado") << true << "11111111/1111-11"
                                         << "False";
        QTest::newRow("cnpj real") << true << "11222333/0001-81"
                                   << "True";
        // A mask of blanks with no digits is refused.
        QTest::newRow("cnpj em branco") << true << "        /    -  "
                                        << "False";
        QTest::newRow("cnpj curto") << true << "1234"
                                    << "False";
        // For CPF, eleven ones have check digits 11, so the row just after it, ending in 12,
        // fails.
        QTest::newRow("cpf uns") << false << "111111111-11"
                                 << "True";
        QTest::newRow("cpf uns errado") << false << "111111111-12"
                                        << "False";
        QTest::newRow("cpf real") << false << "123456789-09"
                                  << "True";
        // A letter among the digits makes the CPF invalid.
        QTest::newRow("cpf com letra") << false << "12345a789-09"
                                       << "False";
        QTest::newRow("cpf vazio") << false << ""
                                   << "False";
    }
    void validacoes()
    {
        QFETCH(bool, cnpj);
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(cnpj ? ValidaCNPJ(entrada) : ValidaCPF(entrada), esperado);
    }

    void tiraAcentos_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("acucar") << "Açúcar Ñandu"
                                << "Acucar Nandu";
        // Ø is a character of Windows-1252 that TiraAcentos has no plain letter for, so it is
        // kept.
        QTest::newRow("fora da tabela") << "Øre"
                                        << "Øre";
        QTest::newRow("maiusculas") << "ÀÉÎÕÜÇ"
                                    << "AEIOUC";
        // A character outside Windows-1252 becomes a question mark.
        QTest::newRow("fora do 1252") << "a\u0101b"
                                      << "a?b";
        // A character beyond 16 bits is one question mark, not one per UTF-16 unit.
        QTest::newRow("fora do plano basico") << QStringLiteral("Jo\U0001F600o") << "Jo?o";
    }
    void tiraAcentos()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, esperado);
        QCOMPARE(TiraAcentos(entrada), esperado);
    }

    void windows1252()
    {
        // A character that exists in Windows-1252 becomes its single byte there, and any other
        // becomes '?'.
        QCOMPARE(paraWindows1252(QStringLiteral("é€\u0101")), QByteArray("\xe9\x80?"));
        // One character the printer cannot print is one question mark, also beyond 16 bits.
        QCOMPARE(paraWindows1252(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
    }

    void extensoCentena_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("123") << "123"
                             << "cento e vinte e três";
        // An exact hundred gives "cem", while 115 starts with "cento".
        QTest::newRow("100") << "100"
                             << "cem";
        QTest::newRow("115") << "115"
                             << "cento e quinze";
        // With no hundreds, the text starts with a space where the hundreds word would go.
        QTest::newRow("021") << "021"
                             << " vinte e um";
        QTest::newRow("005") << "005"
                             << " cinco";
        // A group of three zeros gives an empty string.
        QTest::newRow("000") << "000"
                             << "";
    }
    void extensoCentena()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, esperado);
        QCOMPARE(ExtensoCentena(grupo), esperado);
    }

    void valorPorExtenso_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio") << ""
                               << "";
        // One real is written "Hum", and the sentence starts with a capital and ends with a full
        // stop.
        QTest::newRow("1,00") << "1,00"
                              << "Hum real.";
        QTest::newRow("2,50") << "2,50"
                              << "Dois reais e cinquenta centavos.";
        QTest::newRow("21,01") << "21,01"
                               << "Vinte e um reais e um centavo.";
        // Groups are joined by a comma with no space after it.
        QTest::newRow("1234,56") << "1234,56"
                                 << "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.";
        QTest::newRow("1001,00") << "1001,00"
                                 << "Hum mil,um reais.";
        QTest::newRow("100,00") << "100,00"
                                << "Cem reais.";
        QTest::newRow("101,00") << "101,00"
                                << "Cento e um reais.";
        QTest::newRow("110,00") << "110,00"
                                << "Cento e dez reais.";
        QTest::newRow("200,00") << "200,00"
                                << "Duzentos reais.";
        QTest::newRow("1,01") << "1,01"
                              << "Hum real e um centavo.";
        QTest::newRow("3,10") << "3,10"
                              << "Três reais e dez centavos.";
        QTest::newRow("2002,00") << "2002,00"
                                 << "Dois mil,dois reais.";
        // A group of three zeros adds neither its scale word nor a comma.
        QTest::newRow("mil") << "1000,00"
                             << "Hum mil reais.";
        // An amount that is an exact number of millions takes "de reais".
        QTest::newRow("milhao") << "1000000,00"
                                << "Hum milhão de reais.";
        QTest::newRow("dois milhoes") << "2000000,00"
                                      << "Dois milhões de reais.";
        // Once a thousands group follows, the millions take no "de": "milhão,quinhentos reais".
        QTest::newRow("milhao e quinhentos") << "1000500,00"
                                             << "Hum milhão,quinhentos reais.";
        QTest::newRow("milhao e mil") << "1001000,00"
                                      << "Hum milhão,um mil reais.";
        // Below one real.
        QTest::newRow("so centavos") << ",50"
                                     << "Cinquenta centavos.";
        // A whole part of zero is left out, so only the centavos are written.
        QTest::newRow("zero e centavos") << "0,50"
                                         << "Cinquenta centavos.";
        QTest::newRow("um centavo") << "0,01"
                                    << "Hum centavo.";
        // Zero reais and zero centavos gives "Zero reais.".
        QTest::newRow("zero") << "0,00"
                              << "Zero reais.";
        // A decimal point is accepted as well as the comma, and thousands points are accepted in
        // the rows below.
        QTest::newRow("ponto decimal") << "12.30"
                                       << "Doze reais e trinta centavos.";
        QTest::newRow("milhar separado") << "1.234,56"
                                         << "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos.";
        QTest::newRow("milhao separado") << "2.000.000,00"
                                         << "Dois milhões de reais.";
    }
    void valorPorExtenso()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(ValorPorExtenso(valor), esperado);
    }
};

QTEST_MAIN(TstProcedimentos)
#include "tst_procedimentos.moc"
