// The rules of stored movements, without the screen: numbering, replace-on-save in one transaction,
// the guard that keeps a save from overwriting another movement, deleting.

#include "dados.h"
#include "stock/movimento.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QTest>

using namespace tavra;

namespace {

// Builds one movement line from a map of 1-based size numbers to pieces. The value at key N goes
// to tamanhos[N-1], and qtda is taken from somaTamanhos. The cost string must parse, because the
// optional returned by Money::parse is dereferenced.
Movimento::Linha linhaDe(const QString& ref, const QMap<int, double>& tamanhos,
                         const QString& custo = QStringLiteral("10,00"))
{
    Movimento::Linha l;
    l.referencia = ref;
    for (auto it = tamanhos.cbegin(); it != tamanhos.cend(); ++it)
        l.tamanhos[it.key() - 1] = it.value();
    l.qtda = Movimento::somaTamanhos(l);
    l.valor = *Money::parse(custo);
    l.etiqueta = QStringLiteral("SIM");
    return l;
}

// Fills every header field with a fixed value (name, date, document, total 1.234,50), so that a
// reload can be compared field by field.
Movimento movimento(const QString& codigo, const QList<Movimento::Linha>& linhas)
{
    Movimento m;
    m.codigo = codigo;
    m.nome = QStringLiteral("CONFECÇÕES ALFA");
    m.data = QStringLiteral("2024-03-15");
    m.documento = QStringLiteral("NF 123");
    m.total = *Money::parse(QStringLiteral("1.234,50"));
    m.linhas = linhas;
    return m;
}

} // namespace

// Each private slot is one test, and each slot ending in _data supplies the rows for its namesake.
// Tests that touch the store first create their own teste::Ambiente. totaisDoDocumento and
// formataNumero work without the store.
class TstMovimento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The next number is the highest eight-digit numeric code in that file plus one, zero-padded.
    // Codes with letters and empty codes are ignored. Nothing is returned after 99999999. ENTRA
    // and SAI are numbered separately.
    void proximoNumero_data()
    {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("saidas");
        QTest::addColumn<QString>("proximaEntrada");
        QTest::addColumn<QString>("proximaSaida");
        QTest::newRow("vazio") << QStringList{} << QStringList{} << "00000001"
                               << "00000001";
        QTest::newRow("99 vira 100") << QStringList{"00000099", "00000007"} << QStringList{} << "00000100"
                                     << "00000001";
        QTest::newRow("texto e vazio não contam")
            << QStringList{"00000005", "ABC", ""} << QStringList{"A0000009"} << "00000006"
            << "00000001";
        QTest::newRow("sem número livre") << QStringList{"99999999"} << QStringList{} << ""
                                          << "00000001";
        QTest::newRow("cada arquivo a sua sequência")
            << QStringList{"00000003"} << QStringList{"00000041"} << "00000004"
            << "00000042";
    }
    void proximoNumero()
    {
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, saidas);
        QFETCH(QString, proximaEntrada);
        QFETCH(QString, proximaSaida);
        teste::Ambiente amb;
        // Each listed code becomes a single row with name X, reference 0001 and one piece in size
        // 1.
        for (const QString& c : entradas)
            dados::linha(QStringLiteral("ENTRA"), c, QStringLiteral("X"), QStringLiteral("0001"), {{1, 1}});
        for (const QString& c : saidas)
            dados::linha(QStringLiteral("SAI"), c, QStringLiteral("X"), QStringLiteral("0001"), {{1, 1}});
        // value_or maps "no free number" to an empty string, which is what the "sem número livre"
        // row expects.
        QCOMPARE(Movimento::proximoNumero(TipoMovimento::Entrada).value_or(QString()), proximaEntrada);
        QCOMPARE(Movimento::proximoNumero(TipoMovimento::Saida).value_or(QString()), proximaSaida);
    }

    void gravaSubstituiERecarrega()
    {
        teste::Ambiente amb;
        const auto tres =
            movimento(QStringLiteral("00000012"),
                      {linhaDe("0001", {{3, 2}, {5, 1}}), linhaDe("0002", {{1, 4}}), linhaDe("0003", {{50, 7}})});
        // Nothing is loaded here, and 00000012 is free, so it is kept and renumerado stays false.
        auto g = Movimento::grava(TipoMovimento::Entrada, tres, QString());
        QVERIFY(g.ok);
        QCOMPARE(g.codigo, QStringLiteral("00000012"));
        QVERIFY(!g.renumerado);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000012"}), 3);
        // The screen saves the movement it has loaded again with one line less: two rows, not five.
        auto dois = tres;
        dois.linhas.removeLast();
        // Passing 00000012 as the loaded number makes this save a replacement. The two new rows
        // take the place of the three stored ones rather than adding to them.
        g = Movimento::grava(TipoMovimento::Entrada, dois, QStringLiteral("00000012"));
        QVERIFY(g.ok);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000012"}), 2);
        // A save of type Entrada writes only to ENTRA.
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000012"}), 0);

        const auto lido = Movimento::carrega(TipoMovimento::Entrada, QStringLiteral("00000012"));
        QVERIFY(lido.has_value());
        QCOMPARE(lido->nome, QStringLiteral("CONFECÇÕES ALFA"));
        QCOMPARE(lido->data, QStringLiteral("2024-03-15"));
        QCOMPARE(lido->documento, QStringLiteral("NF 123"));
        QCOMPARE(lido->total.toString(), QStringLiteral("1.234,50"));
        QCOMPARE(lido->linhas.size(), 2);
        QCOMPARE(lido->linhas[0].referencia, QStringLiteral("0001"));
        // tamanhos[2] is size 3 and tamanhos[4] is size 5. A size never set reads back as 0, and
        // qtda 3 is 2 + 1.
        QCOMPARE(lido->linhas[0].tamanhos[2], 2.0);
        QCOMPARE(lido->linhas[0].tamanhos[4], 1.0);
        QCOMPARE(lido->linhas[0].tamanhos[0], 0.0);
        QCOMPARE(lido->linhas[0].qtda, 3.0);
        QCOMPARE(lido->linhas[1].referencia, QStringLiteral("0002"));
        // Every row carries the header of the last save.
        QCOMPARE(Banco::valor("SELECT COUNT(DISTINCT NOME || DATA || TIPO || TOTAL) FROM ENTRA").toInt(), 1);
        // No size column is left empty.
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA WHERE X2 IS NULL OR X49 IS NULL").toInt(), 0);
    }

    // A save refused half-way leaves the stored movement exactly as it was.
    void falhaNoMeioNaoPerdeOGravado()
    {
        teste::Ambiente amb;
        const auto original =
            movimento(QStringLiteral("00000001"), {linhaDe("0001", {{1, 5}}), linhaDe("0002", {{2, 6}})});
        QVERIFY(Movimento::grava(TipoMovimento::Entrada, original, QString()).ok);
        // The second of the three new lines (reference 0009) is made to fail on insert. The check
        // below therefore shows that the removal of the old rows and the first new insert are
        // undone as well.
        dados::recusaInsercao(QStringLiteral("ENTRA"), QStringLiteral("0009"));

        auto novo = movimento(QStringLiteral("00000001"),
                              {linhaDe("0001", {{1, 1}}), linhaDe("0009", {{1, 1}}), linhaDe("0003", {{1, 1}})});
        // The changed name lets the reload show whether the header was rewritten.
        novo.nome = QStringLiteral("OUTRO");
        const auto g = Movimento::grava(TipoMovimento::Entrada, novo, QStringLiteral("00000001"));
        QVERIFY(!g.ok);

        const auto lido = Movimento::carrega(TipoMovimento::Entrada, QStringLiteral("00000001"));
        QCOMPARE(lido->linhas.size(), 2);
        QCOMPARE(lido->nome, QStringLiteral("CONFECÇÕES ALFA"));
        QCOMPARE(lido->linhas[0].tamanhos[0], 5.0);
        QCOMPARE(lido->linhas[1].referencia, QStringLiteral("0002"));
        // Exactly two rows in the whole file, so no row from the refused save remains.
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA").toInt(), 2);
    }

    // A number the screen did not load is never used to replace another movement stored under it.
    void guardaDoNumero_data()
    {
        // Setup for these rows: SAI holds movement 00000004 and a two-row order 00000005, so the
        // next free exit number is 00000006. Only a well-formed number that is free, or that
        // equals the number the screen loaded, is kept. Anything else is saved under 00000006 with
        // renumerado true.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("carregado");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("renumerado");
        QTest::addColumn<int>("linhasDoPedido");
        // 00000005 is taken by the order and nothing was loaded, so the order must survive with
        // both rows.
        QTest::newRow("pedido gravado sob o número proposto") << "00000005"
                                                              << ""
                                                              << "00000006" << true << 2;
        QTest::newRow("número proposto ainda livre") << "00000006"
                                                     << ""
                                                     << "00000006" << false << 2;
        // A loaded number that differs from the one being saved counts the same as loading
        // nothing.
        QTest::newRow("número carregado de outro movimento") << "00000005"
                                                             << "00000004"
                                                             << "00000006" << true << 2;
        // A short number is not padded to 00000005 here. It counts as malformed and gets the next
        // free number.
        QTest::newRow("número curto digitado") << "5"
                                               << ""
                                               << "00000006" << true << 2;
        QTest::newRow("número vazio") << ""
                                      << ""
                                      << "00000006" << true << 2;
        QTest::newRow("número com letras") << "12A"
                                           << ""
                                           << "00000006" << true << 2;
        // Nine digits exceeds the eight-digit format, so it is treated as malformed.
        QTest::newRow("número de nove dígitos") << "123456789"
                                                << ""
                                                << "00000006" << true << 2;
        // The user reloaded the order on this screen and saves it as an exit on purpose.
        QTest::newRow("número carregado por esta tela") << "00000005"
                                                        << "00000005"
                                                        << "00000005" << false << 0;
    }
    void guardaDoNumero()
    {
        QFETCH(QString, numero);
        QFETCH(QString, carregado);
        QFETCH(QString, esperado);
        QFETCH(bool, renumerado);
        QFETCH(int, linhasDoPedido);
        teste::Ambiente amb;
        dados::linha(QStringLiteral("SAI"), QStringLiteral("00000004"), QStringLiteral("AVARIA"),
                     QStringLiteral("0001"), {{1, 1}});
        // These two order rows are what the final ABERTO count expects to find, unless the save
        // replaced the order.
        dados::linhaPedido(QStringLiteral("00000005"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("0001"),
                           {{2, 3}});
        dados::linhaPedido(QStringLiteral("00000005"), QStringLiteral("MARIA DA SILVA"), QStringLiteral("0002"),
                           {{4, 1}});

        // The movement being saved has a single line, with reference 0003.
        const auto g =
            Movimento::grava(TipoMovimento::Saida, movimento(numero, {linhaDe("0003", {{1, 2}})}), carregado);
        QVERIFY(g.ok);
        QCOMPARE(g.codigo, esperado);
        QCOMPARE(g.renumerado, renumerado);
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM SAI WHERE B24 = 'ABERTO'").toInt(), linhasDoPedido);
        // Movement 00000004 keeps its one row in every case.
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000004"}), 1);
        // Exactly one 0003 row under the expected code shows that the new line landed only there.
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM SAI WHERE CODIGO = ? AND REFERENCIA = '0003'", {esperado}).toInt(),
                 1);
    }

    void apagaSoOArquivoDoTipo()
    {
        teste::Ambiente amb;
        const auto m = movimento(QStringLiteral("00000003"), {linhaDe("0001", {{1, 2}}), linhaDe("0002", {{1, 1}})});
        // The same movement is stored under 00000003 in both files before one of them is deleted.
        QVERIFY(Movimento::grava(TipoMovimento::Entrada, m, QString()).ok);
        QVERIFY(Movimento::grava(TipoMovimento::Saida, m, QString()).ok);
        QVERIFY(Movimento::apaga(TipoMovimento::Saida, QStringLiteral("00000003")));
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000003"}), 0);
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000003"}), 2);
        // Deleting a number that is not stored changes nothing.
        QVERIFY(Movimento::apaga(TipoMovimento::Entrada, QStringLiteral("00000077")));
        // apaga reports success even for an absent number, and the file still holds the same two
        // rows.
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA").toInt(), 2);
    }

    // The document computes its totals from its lines: posting and taking out lines moves the pieces,
    // the value at cost and the confirmed total together, unless the clerk cleared the total.
    void totaisDoDocumento()
    {
        // A default Movimento has no lines, so it has zero pieces and a zero value.
        Movimento m;
        QCOMPARE(m.pecas(), 0.0);
        QCOMPARE(m.totalProdutos().toString(), QStringLiteral("0,00"));
        // The cost is 1.234,56 for 3 pieces (2 + 1), which gives 3.703,68.
        Movimento::Linha a = linhaDe("0001", {{3, 2}, {5, 1}}, QStringLiteral("1.234,56"));
        a.qtda = 99; // the quantity is always the sum of the sizes
        m.lanca(a);
        // 1000000 pieces at 2,50 is 2.500.000,00. Together with the first line that makes
        // 2.503.703,68 and 1000003 pieces.
        m.lanca(linhaDe("0002", {{50, 1000000}}, QStringLiteral("2,50")));
        QCOMPARE(m.linhas[0].qtda, 3.0);
        QCOMPARE(m.pecas(), 1000003.0);
        QCOMPARE(m.totalProdutos().toString(), QStringLiteral("2.503.703,68"));
        // Nobody has typed or cleared the total, so m.total equals totalProdutos.
        QCOMPARE(m.total.toString(), QStringLiteral("2.503.703,68"));
        m.retira(0);
        QCOMPARE(m.pecas(), 1000000.0);
        QCOMPARE(m.total.toString(), QStringLiteral("2.500.000,00"));
        m.retira(7); // no such line
        // An index past the end leaves the list unchanged.
        QCOMPARE(m.linhas.size(), 1);

        // A total the clerk typed follows the lines from there; a cleared one stays zero.
        m.defineTotal(Money::parse(QStringLiteral("100,00")));
        // The typed 100,00 grows by this line's 20,00 (2 × 10,00) to 120,00. It is not reset to
        // the lines' sum of 2.500.020,00.
        m.lanca(linhaDe("0003", {{1, 2}}, QStringLiteral("10,00")));
        QCOMPARE(m.total.toString(), QStringLiteral("120,00"));
        // Once the total is cleared, totalApagado holds and further lines leave total at 0,00.
        m.defineTotal(std::nullopt);
        QVERIFY(m.totalApagado());
        m.lanca(linhaDe("0004", {{1, 1}}, QStringLiteral("10,00")));
        QCOMPARE(m.total.toString(), QStringLiteral("0,00"));
        // totalProdutos keeps summing the lines regardless: 2.500.000,00 + 20,00 + 10,00.
        QCOMPARE(m.totalProdutos().toString(), QStringLiteral("2.500.030,00"));
    }

    // Two screens hold the same stored movement: the first save wins, the second saves nothing and
    // says why, and a correction made to its rows in between is never undone.
    void alteradoEmOutraTela_data()
    {
        // mudanca is SQL run straight on the store between the two loads. Empty means the first
        // screen saves instead.
        QTest::addColumn<QString>("mudanca");
        QTest::newRow("outra tela gravou o movimento") << "";
        // This changes a quantity of a row but leaves the header as it was.
        QTest::newRow("acerto de uma quantidade") << "UPDATE ENTRA SET X1 = 4, QTDA = 4 WHERE REFERENCIA = '0001'";
        QTest::newRow("movimento apagado") << "DELETE FROM ENTRA";
        // This adds a row under the same code, 00000003.
        QTest::newRow("linha acrescentada")
            << "INSERT INTO ENTRA (CODIGO, REFERENCIA, QTDA) VALUES ('00000003', '0009', 1)";
    }
    void alteradoEmOutraTela()
    {
        QFETCH(QString, mudanca);
        teste::Ambiente amb;
        QVERIFY(Movimento::grava(TipoMovimento::Entrada,
                                 movimento(QStringLiteral("00000003"), {linhaDe("0001", {{1, 5}})}), QString())
                    .ok);
        // Two separate loads of one stored movement stand for two screens holding it at once.
        auto primeira = Movimento::carrega(TipoMovimento::Entrada, QStringLiteral("00000003"));
        auto segunda = Movimento::carrega(TipoMovimento::Entrada, QStringLiteral("00000003"));
        QVERIFY(primeira && segunda);
        // carregado() keeps the number the copy was loaded from. The instance grava saves against
        // that number.
        QCOMPARE(segunda->carregado(), QStringLiteral("00000003"));
        if (mudanca.isEmpty()) {
            primeira->lanca(linhaDe("0002", {{2, 1}}));
            const auto g = primeira->grava(TipoMovimento::Entrada);
            QVERIFY(g.ok);
            QCOMPARE(g.codigo, QStringLiteral("00000003"));
        } else {
            QVERIFY(teste::gravaNaLoja(mudanca));
        }
        // A signature of every ENTRA row, in rowid order, taken before the second save. An equal
        // signature afterwards shows the refused save changed no row.
        const QByteArray antes = *Banco::assinatura(QStringLiteral("SELECT * FROM ENTRA ORDER BY rowid"));
        segunda->lanca(linhaDe("0005", {{3, 7}}));
        const auto g = segunda->grava(TipoMovimento::Entrada);
        QVERIFY(!g.ok);
        // The failure must be reported as a refusal, not merely as !ok.
        QVERIFY(g.recusada());
        QCOMPARE(*Banco::assinatura(QStringLiteral("SELECT * FROM ENTRA ORDER BY rowid")), antes);
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA WHERE REFERENCIA = '0005'").toInt(), 0);

        // Loaded again, it saves.
        auto recarregado = Movimento::carrega(TipoMovimento::Entrada, QStringLiteral("00000003"));
        // A fresh load carries the current stored state, so this save is accepted.
        recarregado->lanca(linhaDe("0005", {{3, 7}}));
        QVERIFY(recarregado->grava(TipoMovimento::Entrada).ok);
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM ENTRA WHERE REFERENCIA = '0005'").toInt(), 1);
    }

    // The document's own saves follow each other without a reload, and a new one takes a free number.
    void gravacoesSeguidasDoDocumento()
    {
        teste::Ambiente amb;
        // 00000001 already belongs to another movement ("OUTRO"), and this document has loaded
        // nothing.
        dados::linha(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("OUTRO"),
                     QStringLiteral("0001"), {{1, 1}});
        Movimento m = movimento(QStringLiteral("00000001"), {});
        m.lanca(linhaDe("0002", {{1, 2}}));
        auto g = m.grava(TipoMovimento::Entrada);
        QVERIFY(g.ok);
        // The proposed 00000001 is taken, so the document is saved under the next free number.
        QCOMPARE(g.codigo, QStringLiteral("00000002"));
        // After a save, carregado follows the code actually used, so the next save replaces that
        // movement without a reload.
        QCOMPARE(m.carregado(), QStringLiteral("00000002"));
        m.lanca(linhaDe("0003", {{1, 2}}));
        g = m.grava(TipoMovimento::Entrada);
        QVERIFY(g.ok);
        QCOMPARE(g.codigo, QStringLiteral("00000002"));
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000002"}), 2);
        // The other movement, 00000001, is untouched.
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000001"}), 1);
        // The same lines saved as the other kind are a new movement of that file, not a replacement.
        g = m.grava(TipoMovimento::Saida);
        QVERIFY(g.ok);
        // 00000002 is free in SAI, so it is kept there and both lines are written.
        QCOMPARE(teste::linhas("SAI", "CODIGO = ?", {"00000002"}), 2);
        // ENTRA is left as it was.
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {"00000002"}), 2);
    }

    // A new document without a line stores nothing, in either file, and takes no number; loaded and emptied, it
    // is saved: its stored rows go.
    void semLinhaNaoGrava()
    {
        teste::Ambiente amb;
        for (TipoMovimento tipo : {TipoMovimento::Entrada, TipoMovimento::Saida}) {
            Movimento vazio = movimento(QString(), {});
            // A document with no lines and no loaded number is refused with NadaAGravar. It is
            // marked Recusado and is given no number.
            const Movimento::Gravacao g = vazio.grava(tipo);
            QVERIFY(!g.ok);
            QVERIFY(g.conferencia == Resultado::Recusado);
            QCOMPARE(g.recusa, Movimento::NadaAGravar);
            QVERIFY(vazio.carregado().isEmpty());
        }
        // Neither file gained a row from the refused saves.
        QCOMPARE(Banco::valor("SELECT (SELECT COUNT(*) FROM ENTRA) + (SELECT COUNT(*) FROM SAI)").toInt(), 0);

        Movimento m = movimento(QString(), {linhaDe("0002", {{1, 2}})});
        // The first save gives the document its number, which carregado then returns.
        QVERIFY(m.grava(TipoMovimento::Entrada).ok);
        m.retira(0);
        // The document has a loaded number, so removing its only line still leaves something to
        // save: the deletion of its rows.
        QVERIFY(!m.nadaAGravar());
        QVERIFY(m.grava(TipoMovimento::Entrada).ok);
        // The emptied save removed every stored row under the document's number.
        QCOMPARE(teste::linhas("ENTRA", "CODIGO = ?", {m.carregado()}), 0);
    }

    // A code made only of digits is zero-padded to eight places. An empty code and a code with
    // letters come back unchanged.
    void formataNumero_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("curto") << "12"
                               << "00000012";
        QTest::newRow("completo") << "00000012"
                                  << "00000012";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("letras") << "1A"
                                << "1A";
    }
    void formataNumero()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        QCOMPARE(Movimento::formataNumero(digitado), esperado);
    }
};

// QTEST_MAIN supplies main. Each test with a _data slot runs once per row.
QTEST_MAIN(TstMovimento)
#include "tst_movimento.moc"
