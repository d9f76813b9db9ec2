/*
 * Tests the import of customer rows from old Jet database files into the CADA table. The first two
 * tests read real Jet fixtures, copied from the TAVRA_FIXTURES folder into a temporary directory,
 * through JetTabela. The rest feed in-memory rows to ImportacaoClientes::importa through
 * LinhasDeTeste, which implements the same JetLinhas interface, so no file is needed. Each import
 * test starts from a fresh teste::Ambiente, may seed CADA, runs the import and reads stored values
 * back by code with coluna(). Together they fix how new codes are assigned, the all-or-nothing
 * outcome on failure and the conversion of each column.
 */
#include "people/importacaoclientes.h"
#include "people/jettabela.h"

#include "common/banco.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tavra;

namespace {

// An old customer file's rows, as a Jet table would give them.
class LinhasDeTeste : public JetLinhas
{
public:
    // Takes the rows by value and hands them out from the first one on.
    explicit LinhasDeTeste(QList<Linha> linhas) : m_linhas(std::move(linhas)) {}
    // The column names are the first row's keys, so rows with other keys do not show up here; with
    // no rows the list is empty.
    QStringList colunas() const override { return m_linhas.isEmpty() ? QStringList() : m_linhas.first().keys(); }
    bool proxima(Linha& linha) override
    {
        // m_pos only grows, so each row is given once and the end is reported on every later call.
        if (m_pos >= m_linhas.size())
            return false;
        linha = m_linhas.at(m_pos++);
        return true;
    }

private:
    QList<Linha> m_linhas;
    // Index of the next row proxima will give.
    int m_pos = 0;
};

// Copies a fixture from the "jet" folder under TAVRA_FIXTURES into dir, under destino when one is
// given. It gives an empty path when the copy fails, for example when the source is absent.
QString copiaFixture(const QTemporaryDir& dir, const QString& nome, const QString& destino = QString())
{
    const QString origem = qEnvironmentVariable("TAVRA_FIXTURES") + QStringLiteral("/jet/") + nome;
    const QString alvo = dir.filePath(destino.isEmpty() ? nome : destino);
    if (!QFile::copy(origem, alvo))
        return QString();
    // The copy is made readable and writable by its owner, whatever the fixture's own permissions
    // are.
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    return alvo;
}

// Reads one column of the CADA row with the given code. The column name is spliced into the SQL
// text and the code is bound as a parameter.
QVariant coluna(const QString& codigo, const QString& col)
{
    return Banco::valor(QStringLiteral("SELECT %1 FROM CADA WHERE CODIGO = ?").arg(col), {codigo});
}

// Keys are read as Latin-1 and values as UTF-8, so the accented literals in this source reach the
// import intact.
JetLinhas::Linha linha(std::initializer_list<std::pair<const char*, const char*>> valores)
{
    JetLinhas::Linha l;
    for (const auto& [k, v] : valores)
        l.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    return l;
}

} // namespace

class TstImportacaoClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leTabelaJetReal();
    void leDatasJetReal();
    void arquivoOuTabelaFaltando_data();
    void arquivoOuTabelaFaltando();
    void importaEmOrdemDeNomeComCodigosNovos_data();
    void importaEmOrdemDeNomeComCodigosNovos();
    void semCodigosLivres_data();
    void semCodigosLivres();
    void mapeamentoDasColunas();
    void importarDuasVezesDuplica();
    void falhaNoMeioNaoImportaNada();
};

// Opens the customers table of a real Jet file and checks column names, the first row's values and
// that more than 50 rows follow.
void TstImportacaoClientes::leTabelaJetReal()
{
    QTemporaryDir dir;
    const QString arquivo = copiaFixture(dir, QStringLiteral("nwind.mdb"));
    QVERIFY(!arquivo.isEmpty());
    JetTabela t;
    QVERIFY2(t.abre(arquivo, QStringLiteral("customers")), qPrintable(t.erro()));
    QVERIFY(t.colunas().contains(QStringLiteral("CUSTOMERID")));
    JetLinhas::Linha l;
    QVERIFY(t.proxima(l));
    QCOMPARE(l.value(QStringLiteral("CUSTOMERID")), QStringLiteral("ALFKI"));
    QCOMPARE(l.value(QStringLiteral("COMPANYNAME")), QStringLiteral("Alfreds Futterkiste"));
    QCOMPARE(l.value(QStringLiteral("CITY")), QStringLiteral("Berlin"));
    // The first row's REGION has no value, so the row has no key for it at all rather than empty
    // text.
    QVERIFY(!l.contains(QStringLiteral("REGION"))); // no value in the file
    // Starts at 1 to count the row already read above.
    int linhas = 1;
    while (t.proxima(l))
        ++linhas;
    QVERIFY(linhas > 50);
}

// A Jet date-time column comes out as "yyyy-MM-dd hh:mm:ss" text.
void TstImportacaoClientes::leDatasJetReal()
{
    QTemporaryDir dir;
    const QString arquivo = copiaFixture(dir, QStringLiteral("DateTestDatabase.mdb"));
    JetTabela t;
    QVERIFY2(t.abre(arquivo, QStringLiteral("DateTest")), qPrintable(t.erro()));
    JetLinhas::Linha l;
    QVERIFY(t.proxima(l));
    QCOMPARE(l.value(QStringLiteral("DATETIMECOL")), QStringLiteral("2021-12-02 00:00:00"));
    QCOMPARE(l.value(QStringLiteral("SHORTTEXTCOL")), QStringLiteral("Hello"));
}

void TstImportacaoClientes::arquivoOuTabelaFaltando_data()
{
    // Each case must make the import fail with a message and leave CADA empty: no file at the
    // path, a Jet file without a CADA table, and a file that is not in Jet format.
    QTest::addColumn<QString>("fixture");
    QTest::newRow("sem arquivo") << QString();
    QTest::newRow("arquivo sem tabela CADA") << "nwind.mdb";
    QTest::newRow("arquivo que nao e Jet") << "README.md";
}

void TstImportacaoClientes::arquivoOuTabelaFaltando()
{
    QFETCH(QString, fixture);
    teste::Ambiente amb;
    QTemporaryDir dir;
    // The path is always named Cadax.Mdb. With no fixture it points into the temporary directory
    // where nothing was copied.
    const QString arquivo = fixture.isEmpty() ? dir.filePath(QStringLiteral("Cadax.Mdb"))
                                              : copiaFixture(dir, fixture, QStringLiteral("Cadax.Mdb"));
    const auto r = ImportacaoClientes::importaArquivo(arquivo);
    QVERIFY(!r.ok);
    QVERIFY(!r.erro.isEmpty());
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 0);
}

void TstImportacaoClientes::importaEmOrdemDeNomeComCodigosNovos_data()
{
    // With 0042 stored, the new codes continue from it: 0043 to 0045. On an empty table they start
    // at 0001. The codes in the rows themselves are ignored.
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QStringList>("codigos");
    QTest::newRow("depois de 0042") << "0042" << QStringList{"0043", "0044", "0045"};
    QTest::newRow("vazio") << "" << QStringList{"0001", "0002", "0003"};
}

void TstImportacaoClientes::importaEmOrdemDeNomeComCodigosNovos()
{
    QFETCH(QString, guardado);
    QFETCH(QStringList, codigos);
    teste::Ambiente amb;
    if (!guardado.isEmpty())
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES (?, 'JÁ GUARDADO')"), {guardado}));
    LinhasDeTeste origem({linha({{"CODIGO", "0001"}, {"A1", "Zélia"}}),
                          linha({{"CODIGO", "0002"}, {"A1", "Ábaco Ltda"}}),
                          linha({{"CODIGO", "0003"}, {"A1", "bruno"}})});
    QStringList numerados;
    // The callback gets each new code as it is assigned, and the list must match the expected
    // codes in order.
    const auto r = ImportacaoClientes::importa(origem, [&](const QString& c) { numerados << c; });
    QVERIFY(r.ok);
    QCOMPARE(r.importados, 3);
    QCOMPARE(numerados, codigos);
    // Names are ordered ignoring case and accents, so "Ábaco Ltda" gets the first code, "bruno"
    // the second and "Zélia" the third, even though the file gives Zélia first.
    QCOMPARE(coluna(codigos.at(0), QStringLiteral("A1")).toString(), QStringLiteral("Ábaco Ltda"));
    QCOMPARE(coluna(codigos.at(1), QStringLiteral("A1")).toString(), QStringLiteral("bruno"));
    QCOMPARE(coluna(codigos.at(2), QStringLiteral("A1")).toString(), QStringLiteral("Zélia"));
}

// Rows that do not fit in the four-digit codes left are not brought in, nor any other row of the file.
void TstImportacaoClientes::semCodigosLivres_data()
{
    // With 9999 stored no code is left. With 9998 stored only 9999 is left for three rows.
    QTest::addColumn<QString>("guardado");
    QTest::newRow("nenhum livre") << "9999";
    QTest::newRow("faltam dois") << "9998";
}

void TstImportacaoClientes::semCodigosLivres()
{
    QFETCH(QString, guardado);
    teste::Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1) VALUES (?, 'JÁ GUARDADO')"), {guardado}));
    LinhasDeTeste origem({linha({{"CODIGO", "0001"}, {"A1", "Zélia"}}),
                          linha({{"CODIGO", "0002"}, {"A1", "Ábaco Ltda"}}),
                          linha({{"CODIGO", "0003"}, {"A1", "bruno"}})});
    const auto r = ImportacaoClientes::importa(origem);
    // The import fails and CADA still holds only the seeded row.
    QVERIFY(!r.ok);
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 1);
}

// Checks how each source column is converted. Ana is numbered 0001 and Bia 0002, in name order.
void TstImportacaoClientes::mapeamentoDasColunas()
{
    teste::Ambiente amb;
    // clang-format off
    LinhasDeTeste origem({linha({{"A1", "Ana"},
                                 {"A2", "Aninha"},
                                 {"A3", "05/03/2023"},
                                 {"A6", "fax"},
                                 {"A23", "11222333/0001-81"},
                                 {"A24", "52998224725"},
                                 {"A31", "1500,50"},
                                 {"A33", "não vem"},
                                 {"A36", "linha 1\nlinha 2"},
                                 {"D9", "2021-12-02 00:00:00"},
                                 {"D16", "SIM"},
                                 {"D18", "Maria"}}),
                          linha({{"A1", "Bia"}, {"A34", "1900-01-00 00:00:00"}, {"A31", "12.5"}})});
    // clang-format on
    QVERIFY(ImportacaoClientes::importa(origem).ok);
    const QString ana = QStringLiteral("0001");
    QCOMPARE(coluna(ana, QStringLiteral("A2")).toString(), QStringLiteral("Aninha"));
    // A dd/mm/yyyy text date is stored as ISO: "05/03/2023" becomes "2023-03-05".
    QCOMPARE(coluna(ana, QStringLiteral("A3")).toString(), QStringLiteral("2023-03-05"));
    QCOMPARE(coluna(ana, QStringLiteral("A6")).toString(), QStringLiteral("fax"));
    // A23 given as "11222333/0001-81" is stored as NULL, and A33 is not brought in at all.
    QVERIFY(coluna(ana, QStringLiteral("A23")).isNull());
    QVERIFY(coluna(ana, QStringLiteral("A33")).isNull());
    QCOMPARE(coluna(ana, QStringLiteral("A24")).toString(), QStringLiteral("52998224725"));
    // Money is stored as an integer in ten-thousandths: "1500,50" is 1500.50 × 10000 = 15005000,
    // and a dot decimal "12.5" becomes 125000 further down.
    QCOMPARE(coluna(ana, QStringLiteral("A31")).toLongLong(), 15005000LL);
    QCOMPARE(coluna(ana, QStringLiteral("A36")).toString(), QStringLiteral("linha 1\nlinha 2"));
    // A date-time in D9 keeps its date part only.
    QCOMPARE(coluna(ana, QStringLiteral("D9")).toString(), QStringLiteral("2021-12-02"));
    QCOMPARE(coluna(ana, QStringLiteral("D16")).toString(), QStringLiteral("SIM"));
    QCOMPARE(coluna(ana, QStringLiteral("D18")).toString(), QStringLiteral("Maria"));
    // Missing birth date stays unset; a missing phone is empty text.
    QVERIFY(coluna(ana, QStringLiteral("A34")).isNull());
    QVERIFY(!coluna(ana, QStringLiteral("A4")).isNull());
    QCOMPARE(coluna(ana, QStringLiteral("A4")).toString(), QString());
    const QString bia = QStringLiteral("0002");
    // A date text that is not a real date is kept exactly as read.
    QCOMPARE(coluna(bia, QStringLiteral("A34")).toString(), QStringLiteral("1900-01-00 00:00:00"));
    QCOMPARE(coluna(bia, QStringLiteral("A31")).toLongLong(), 125000LL);
}

void TstImportacaoClientes::importarDuasVezesDuplica()
{
    teste::Ambiente amb;
    // Imports the same two rows twice into one table.
    for (int i = 0; i < 2; ++i) {
        LinhasDeTeste origem({linha({{"A1", "Ana"}}), linha({{"A1", "Bia"}})});
        QVERIFY(ImportacaoClientes::importa(origem).ok);
    }
    // Nothing is matched against stored rows, so the second import adds Ana and Bia again under
    // the next free codes, 0003 and 0004.
    QCOMPARE(teste::linhasDe(QStringLiteral("SELECT CODIGO || ' ' || A1 FROM CADA ORDER BY CODIGO")),
             (QStringList{"0001 Ana", "0002 Bia", "0003 Ana", "0004 Bia"}));
}

void TstImportacaoClientes::falhaNoMeioNaoImportaNada()
{
    teste::Ambiente amb;
    // The trigger aborts the insert of the middle row only.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON CADA WHEN NEW.A1 = 'QUEBRA' "
                                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")));
    LinhasDeTeste origem({linha({{"A1", "Ana"}}), linha({{"A1", "QUEBRA"}}), linha({{"A1", "Zé"}})});
    const auto r = ImportacaoClientes::importa(origem);
    QVERIFY(!r.ok);
    // Ana, inserted before the failing row, is not kept either, so the import stores all of its
    // rows or none.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 0);
}

QTEST_MAIN(TstImportacaoClientes)
#include "tst_importacaoclientes.moc"
