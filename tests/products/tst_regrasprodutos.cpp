/*
 * Tests the product rules without any window: prices from a cost and a margin and how they round,
 * four-digit keys and how the next one is chosen, a Referencia saved to and loaded from GRUPO, the
 * size grid in GRADE, signatures that refuse a save after another screen changed the row, and how
 * a typed or scanned code is read. Each test that touches the store first builds a teste::Ambiente
 * and then works through Banco::exec, Banco::valor and Transacao. The local helper referencia
 * builds the small reference that several tests save.
 */
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/money.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "products/precos.h"
#include "products/referencia.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;

// Qt Test runs each private slot as one test, and a slot named X_data supplies the rows that X
// reads with QFETCH.
class TstRegrasProdutos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void precos_data();
    void precos();
    void precoForaDoAlcance();
    void chaveFormatada_data();
    void chaveFormatada();
    void proximaChave_data();
    void proximaChave();
    void referenciaIdaEVolta();
    void gravaReescreveOuAcrescenta();
    void gravarSemMudarNadaDeixaALinhaIgual();
    void falhaNoMeioNaoGrava();
    void gradeGravaComoDigitado();
    void gradeSemLinhaNaoPerdeNomes();
    void gradeUsaPrimeiraLinhaPorA1();
    void chavesEsgotadas();
    void novaComChaveTomada();
    void alteradaEmOutraTela_data();
    void alteradaEmOutraTela();
    void brancosNasPontas();
    void codigoLido_data();
    void codigoLido();
    void gradeAlteradaEmOutraTela();
};

namespace {

// Only the key, a fixed group, the given description and a fixed date are set here; every other
// field keeps what Referencia starts it with.
Referencia referencia(const QString& gr, const QString& descricao)
{
    Referencia r;
    r.chave = gr;
    r.grupo = "TÊNIS";
    r.descricao = descricao;
    r.data = QDate(2024, 3, 15);
    return r;
}

} // namespace

// texto is the exact price that textoPreco writes, with no trailing zeros. mostrado is that text
// passed through the #,##0.00 mask. For example, 1.234,56 plus 10 % is 1234,56 + 123,456 =
// 1358,016, which the mask shows as 1.358,02.
void TstRegrasProdutos::precos_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("margem");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("metade") << "100,00"
                            << "50,00"
                            << "150"
                            << "150,00";
    QTest::newRow("quatro casas") << "10,00"
                                  << "33,33"
                                  << "13,333"
                                  << "13,33";
    QTest::newRow("custo zero") << "0,00"
                                << "50,00"
                                << "0"
                                << "0,00";
    QTest::newRow("milhar") << "1.234,56"
                            << "10,00"
                            << "1358,016"
                            << "1.358,02";
    QTest::newRow("margem sem decimais") << "100,00"
                                         << "10"
                                         << "110"
                                         << "110,00";
    QTest::newRow("margem negativa") << "100,00"
                                     << "-10"
                                     << "90"
                                     << "90,00";
    QTest::newRow("margem zero") << "100,00"
                                 << "0,00"
                                 << "100"
                                 << "100,00";
    QTest::newRow("a prazo sobre a vista") << "150"
                                           << "10"
                                           << "165"
                                           << "165,00";
    // 0,0005 x 10 % = 0,00005: the half goes to the even ten-thousandth (0), not up.
    QTest::newRow("metade para o par") << "0,0005"
                                       << "10"
                                       << "0,0005"
                                       << "0,00";
    // 0,0015 x 10 % is 0,00015, one and a half ten-thousandths, and the even neighbour of that is
    // 2. The price is therefore 15 + 2 = 17 ten-thousandths, 0,0017, and it still shows as 0,00.
    QTest::newRow("metade para o par acima") << "0,0015"
                                             << "10"
                                             << "0,0017"
                                             << "0,00";
}

// Every row parses, so the dereferences hold. The price must exist, then match the exact text,
// then match the masked text.
void TstRegrasProdutos::precos()
{
    QFETCH(QString, base);
    QFETCH(QString, margem);
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    const auto preco = precoComMargem(*Money::parseExato(base), *Percentual::parse(margem));
    QVERIFY(preco);
    QCOMPARE(textoPreco(*preco), texto);
    QCOMPARE(CampoMascara::aplicaFormato(QStringLiteral("#,##0.00"), texto), mostrado);
}

// Half of the qint64 range raised by 500 % is six times that half, which is past the range, so
// precoComMargem must give no value instead of a wrapped one.
void TstRegrasProdutos::precoForaDoAlcance()
{
    const Money enorme = Money::fromRaw(std::numeric_limits<qint64>::max() / 2);
    QVERIFY(!precoComMargem(enorme, *Percentual::parse(QStringLiteral("500"))));
}

// A plain number is padded on the left with zeros to four digits. Empty text stays empty, and text
// with a non-digit is kept as typed.
void TstRegrasProdutos::chaveFormatada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("chave");
    QTest::newRow("um digito") << "7"
                               << "0007";
    QTest::newRow("ja com quatro") << "0012"
                                   << "0012";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("nao numero") << "12a"
                                << "12a";
}

void TstRegrasProdutos::chaveFormatada()
{
    QFETCH(QString, digitado);
    QFETCH(QString, chave);
    QCOMPARE(Referencia::formataChave(digitado), chave);
}

// The next key is one past the highest numeric key, and a key such as 00A9 takes no part. Once
// 9999 is taken, the lowest free key is used instead, so 0001, 0002, 0004 and 9999 give 0003.
void TstRegrasProdutos::proximaChave_data()
{
    QTest::addColumn<QStringList>("guardadas");
    QTest::addColumn<QString>("proxima");
    QTest::newRow("nenhuma") << QStringList() << "0001";
    QTest::newRow("0041") << QStringList{"0003", "0041", "0010"} << "0042";
    QTest::newRow("chave estranha ignorada") << QStringList{"0005", "00A9"} << "0006";
    // With the highest key taken, the lowest free one: thousands are free.
    QTest::newRow("9999 tomada") << QStringList{"0001", "9999"} << "0002";
    QTest::newRow("9999 tomada, lacuna") << QStringList{"0001", "0002", "0004", "9999"} << "0003";
    QTest::newRow("so 9999") << QStringList{"9999"} << "0001";
}

// Only GR is inserted, so the rest of each row is Null. A missing next key compares as empty text.
void TstRegrasProdutos::proximaChave()
{
    QFETCH(QStringList, guardadas);
    QFETCH(QString, proxima);
    teste::Ambiente amb;
    for (const QString& k : guardadas)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES (?)"), {k}));
    QCOMPARE(Referencia::proximaChave().value_or(QString()), proxima);
}

// The row is written with every kind of field, and the raw columns are checked before being read
// back. The date goes to E6 as ISO text. The cash price goes to E9 in ten-thousandths, so 13,333
// is stored as 133330. Sizes 2 and 49 cover a middle size and the last of the fifty.
void TstRegrasProdutos::referenciaIdaEVolta()
{
    teste::Ambiente amb;
    Referencia r;
    r.chave = "0001";
    r.grupo = "CALÇADOS";
    r.descricao = "SANDÁLIA D'ÁGUA";
    r.estoqueMinimo = 12;
    r.data = QDate(2024, 2, 29);
    r.custo = Money::parseExato("10,00");
    r.margemVista = Percentual::parse("33,33");
    r.precoVista = Money::parseExato("13,333");
    r.tamanhos[2] = "SIM";
    r.tamanhos[49] = "X";
    QVERIFY(r.grava());

    QCOMPARE(Banco::valor("SELECT E6 FROM GRUPO WHERE GR = '0001'").toString(), QString("2024-02-29"));
    QCOMPARE(Banco::valor("SELECT E9 FROM GRUPO WHERE GR = '0001'").toLongLong(), 133330LL);
    const auto lida = Referencia::carrega("0001");
    QVERIFY(lida);
    QCOMPARE(lida->descricao, QString("SANDÁLIA D'ÁGUA"));
    QCOMPARE(lida->estoqueMinimo, std::optional<double>(12));
    QCOMPARE(lida->data, QDate(2024, 2, 29));
    QCOMPARE(lida->custo, Money::parseExato("10"));
    QCOMPARE(lida->margemVista, Percentual::parse("33,33"));
    QCOMPARE(lida->precoVista, std::optional(Money::fromRaw(133330)));
    QCOMPARE(lida->tamanhos[2], QString("SIM"));
    QCOMPARE(lida->tamanhos[49], QString("X"));

    // Columns left Null by other means read as empty text or no value.
    QVERIFY(Banco::exec("INSERT INTO GRUPO (GR) VALUES ('0002')"));
    const auto nula = Referencia::carrega("0002");
    QVERIFY(nula);
    QCOMPARE(nula->grupo, QString());
    QCOMPARE(nula->unidade, QString());
    QCOMPARE(nula->tamanhos[0], QString());
    QVERIFY(!nula->estoqueMinimo && !nula->data.isValid() && !nula->custo && !nula->margemPrazo && !nula->precoPrazo);
    // carrega does not pad the key it is given: "2" finds no row even though 0002 exists.
    QVERIFY(!Referencia::carrega("2"));

    // Everything survives closing and opening the store again.
    Banco::fecha();
    // The store is reopened from the environment's folder, so the price below is read from disk
    // rather than from anything kept in memory.
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(Referencia::carrega("0001")->precoVista, std::optional(Money::fromRaw(133330)));
}

// The key "7" is padded to 0007, and the existing row is rewritten in place, so the count stays at
// 1. E12 is not set by this reference and keeps its "antigo" value. A new key, 0008, appends a
// second row.
void TstRegrasProdutos::gravaReescreveOuAcrescenta()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("INSERT INTO GRUPO (GR, E1, E2, E12) VALUES ('0007', 'A', 'B', 'antigo')"));
    Referencia r;
    r.chave = "7";
    r.grupo = "TÊNIS";
    r.descricao = "NOVO";
    QVERIFY(r.grava());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 1);
    QCOMPARE(Banco::valor("SELECT E1 || '|' || E12 FROM GRUPO WHERE GR = '0007'").toString(), QString("TÊNIS|antigo"));
    r.chave = "0008";
    QVERIFY(r.grava());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 2);
}

// A reference loaded and saved without a change keeps its row exactly: the kinds SQLite keeps (text,
// integer ten-thousandths, a real minimum stock), empty text as empty text, a date never given as nothing.
void TstRegrasProdutos::gravarSemMudarNadaDeixaALinhaIgual()
{
    teste::Ambiente amb;
    const auto linha = [] { return teste::colunasComTipo("SELECT * FROM GRUPO WHERE GR = '0001'"); };
    Referencia r = referencia("0001", "BOTA");
    r.data = QDate();
    r.estoqueMinimo = 2.5;
    r.custo = Money::parseExato("1.234,5678");
    r.margemVista = Percentual::parse("12,5");
    r.tamanhos[0] = "SIM";
    r.tamanhos[1] = "NÃO";
    QVERIFY(r.grava());
    // The expected kinds in order are: E6 Null because no date was given, E5 real for the minimum
    // stock of 2,5, E7, E8 and E9 integers, and X1 and A3 text.
    QCOMPARE(Banco::valor("SELECT typeof(E6) || typeof(E5) || typeof(E7) || typeof(E8) || typeof(E9) || typeof(X1) || "
                          "typeof(A3) FROM GRUPO")
                 .toString(),
             QString("nullrealintegerintegerintegertexttext"));
    // The cost 1.234,5678 is stored as 12345678 and the margin 12,5 as 125000, so both are kept in
    // ten-thousandths.
    QCOMPARE(Banco::valor("SELECT E7 || '|' || E8 FROM GRUPO").toString(), QString("12345678|125000"));
    const QStringList antes = linha();
    QVERIFY(Referencia::carrega("0001")->grava());
    QCOMPARE(linha(), antes);

    // Here a date is put in and E5 is set to the integer 3. After a load and save, the date text
    // is unchanged and E5 comes back as a real.
    QVERIFY(Banco::exec("UPDATE GRUPO SET E6 = '2024-03-15', E5 = 3"));
    const QStringList comData = linha();
    QVERIFY(Referencia::carrega("0001")->grava());
    QCOMPARE(Banco::valor("SELECT E6 || '|' || typeof(E5) FROM GRUPO").toString(), QString("2024-03-15|real"));
    QCOMPARE(linha().filter("E6="), comData.filter("E6="));
}

// The trigger aborts every insert into GRUPO. grava must report the failure and leave no row
// behind.
void TstRegrasProdutos::falhaNoMeioNaoGrava()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("CREATE TRIGGER falha BEFORE INSERT ON GRUPO BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    Referencia r;
    r.chave = "0001";
    r.grupo = "X";
    r.descricao = "Y";
    QVERIFY(!r.grava());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 0);
}

// Names are stored as typed: the blanks in " pp " are kept and the repeated "P" is accepted. Sizes
// left unnamed are stored as empty text rather than Null, shown by A50, and GRADE still holds a
// single row.
void TstRegrasProdutos::gradeGravaComoDigitado()
{
    teste::Ambiente amb;
    QStringList nomes;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        nomes << QString();
    nomes[0] = " pp ";
    nomes[1] = "P";
    nomes[2] = "P";
    QVERIFY(GradeTamanhos::grava(nomes));
    const QStringList lidos = GradeTamanhos::le().value();
    QCOMPARE(lidos.size(), NumeroTamanhos);
    QCOMPARE(lidos.mid(0, 3), (QStringList{" pp ", "P", "P"}));
    QCOMPARE(Banco::valor("SELECT A50 IS NOT NULL AND A50 = '' FROM GRADE").toInt(), 1);
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRADE").toInt(), 1);
}

// With no GRADE row, le gives an empty list and grava creates the row. A list shorter than the
// grid is filled with empty names.
void TstRegrasProdutos::gradeSemLinhaNaoPerdeNomes()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("DELETE FROM GRADE"));
    QVERIFY(GradeTamanhos::le().value().isEmpty());
    QVERIFY(GradeTamanhos::grava({"34", "35"}));
    QCOMPARE(GradeTamanhos::le().value().mid(0, 3), (QStringList{"34", "35", ""}));
}

// There are two rows, and both le and grava use the one that sorts first by A1, which is 'M'
// before 'Z'. After the save that row's A1 is 'N', still first, and the 'Z' row is untouched.
void TstRegrasProdutos::gradeUsaPrimeiraLinhaPorA1()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("UPDATE GRADE SET A1 = 'Z', A2 = 'velho'"));
    QVERIFY(Banco::exec("INSERT INTO GRADE (A1, A2) VALUES ('M', 'primeira')"));
    QCOMPARE(GradeTamanhos::le().value().at(1), QString("primeira"));
    QVERIFY(GradeTamanhos::grava({"N", "novo"}));
    QCOMPARE(Banco::valor("SELECT A2 FROM GRADE WHERE A1 = 'Z'").toString(), QString("velho"));
    QCOMPARE(Banco::valor("SELECT A2 FROM GRADE WHERE A1 = 'N'").toString(), QString("novo"));
}

// All 9999 keys are inserted inside one Transacao, which is confirmed at the end. After that,
// proximaChave gives none and chavesEsgotadas answers true.
void TstRegrasProdutos::chavesEsgotadas()
{
    teste::Ambiente amb;
    {
        Transacao t;
        for (int n = 1; n <= 9999; ++n)
            QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES (?)"),
                                {QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))}));
        QVERIFY(t.confirma());
    }
    QVERIFY(!Referencia::proximaChave());
    QCOMPARE(Referencia::chavesEsgotadas(), std::optional<bool>(true));
    // A new reference whose key was taken finds no other: nothing is stored.
    const auto g = referencia("0010", "NOVA").grava(std::nullopt);
    QCOMPARE(g.resultado, Resultado::SemChaveLivre);
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO WHERE E2 = 'NOVA'").toInt(), 0);
    QVERIFY(Banco::exec("DELETE FROM GRUPO WHERE GR = '0500'"));
    QCOMPARE(Referencia::chavesEsgotadas(), std::optional<bool>(false));
    QCOMPARE(Referencia::proximaChave().value_or(QString()), QString("0500"));
}

// The second new reference proposes 0001 as well. It moves to the next free key, 0002, sets
// chaveTrocada, and returns the signature of the row it wrote.
void TstRegrasProdutos::novaComChaveTomada()
{
    teste::Ambiente amb;
    // Two screens proposed 0001; the first one saves.
    const auto primeira = referencia("0001", "PRIMEIRA").grava(std::nullopt);
    QCOMPARE(primeira.resultado, Resultado::Feito);
    QVERIFY(!primeira.chaveTrocada);
    QCOMPARE(primeira.chave, QString("0001"));
    // The second goes to the next free key instead of replacing the first.
    const auto segunda = referencia("0001", "SEGUNDA").grava(std::nullopt);
    QCOMPARE(segunda.resultado, Resultado::Feito);
    QVERIFY(segunda.chaveTrocada);
    QCOMPARE(segunda.chave, QString("0002"));
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0001'").toString(), QString("PRIMEIRA"));
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0002'").toString(), QString("SEGUNDA"));
    QCOMPARE(segunda.assinatura, Referencia::assinatura("0002").value());
}

void TstRegrasProdutos::alteradaEmOutraTela_data()
{
    QTest::addColumn<QString>("outraTela");
    QTest::addColumn<bool>("grava");
    QTest::newRow("inalterada") << QString() << true;
    QTest::newRow("descricao mudada") << "UPDATE GRUPO SET E2 = 'DA OUTRA' WHERE GR = '0007'" << false;
    QTest::newRow("preco mudado") << "UPDATE GRUPO SET E9 = 1 WHERE GR = '0007'" << false;
    QTest::newRow("excluida") << "DELETE FROM GRUPO WHERE GR = '0007'" << false;
}

// The signature is taken right after the first save, standing for the screen that loaded the row.
// Each row then changes or deletes the row in another way before this screen saves with that old
// signature.
void TstRegrasProdutos::alteradaEmOutraTela()
{
    QFETCH(QString, outraTela);
    QFETCH(bool, grava);
    teste::Ambiente amb;
    QVERIFY(referencia("0007", "ORIGINAL").grava());
    const auto carregada = Referencia::assinatura("0007");
    QVERIFY(carregada);
    if (!outraTela.isEmpty())
        QVERIFY(Banco::exec(outraTela));
    const auto antes = Referencia::assinatura("0007");
    const auto g = referencia("0007", "DESTA TELA").grava(carregada);
    QCOMPARE(g.resultado == Resultado::Feito, grava);
    if (grava) {
        QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0007'").toString(), QString("DESTA TELA"));
    } else {
        // A reference deleted elsewhere is said to be deleted, not changed.
        QCOMPARE(g.resultado, outraTela.startsWith(QLatin1String("DELETE")) ? Resultado::ExcluidoEmOutraTela
                                                                            : Resultado::AlteradoEmOutraTela);
        // A refused save writes nothing: the row, or its absence, stays as the other change left
        // it.
        QCOMPARE(Referencia::assinatura("0007"), antes);
    }
}

// Blanks at both ends are trimmed from the key, the group, the description and the supplier code,
// and " 7 " is then padded to 0007.
void TstRegrasProdutos::brancosNasPontas()
{
    teste::Ambiente amb;
    Referencia r = referencia(" 7 ", "  CAMISA  ");
    r.grupo = " TÊNIS ";
    r.codigoFornecedor = "000001 ";
    QVERIFY(r.grava());
    QCOMPARE(Banco::valor("SELECT GR || '|' || E1 || '|' || E2 || '|' || E3 FROM GRUPO").toString(),
             QString("0007|TÊNIS|CAMISA|000001"));
}

// The fresh grid has an empty first name. Once GRADE changes, saving with the signature taken
// earlier is refused and the grid keeps "", "M". A save with the current signature succeeds and
// writes the new signature into nova, which matches a fresh read. Saving again with nova therefore
// succeeds without reading the signature again.
void TstRegrasProdutos::gradeAlteradaEmOutraTela()
{
    teste::Ambiente amb;
    const auto carregada = GradeTamanhos::assinatura();
    QVERIFY(carregada);
    QVERIFY(Banco::exec("UPDATE GRADE SET A2 = 'M'"));
    QCOMPARE(GradeTamanhos::grava({"P", "G"}, *carregada), Resultado::AlteradoEmOutraTela);
    QCOMPARE(GradeTamanhos::le().value().mid(0, 2), (QStringList{"", "M"}));
    QByteArray nova;
    QCOMPARE(GradeTamanhos::grava({"P", "G"}, *GradeTamanhos::assinatura(), &nova), Resultado::Feito);
    QCOMPARE(nova, *GradeTamanhos::assinatura());
    QCOMPARE(GradeTamanhos::grava({"PP", "G"}, nova), Resultado::Feito);
    QCOMPARE(GradeTamanhos::le().value().at(0), QString("PP"));
}

// A code typed or scanned where a reference is asked for: the label's six digits are its reference and its
// size, never read as another reference; what is no code says why.
void TstRegrasProdutos::codigoLido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("recusa");
    const QString invalido =
        QStringLiteral("Código %1 inválido: digite a referência (quatro dígitos) ou os seis dígitos da etiqueta.");
    const QString tamanho = QStringLiteral("Tamanho inválido: %1 (o tamanho vai de 01 a 50).");
    QTest::newRow("etiqueta") << "010103"
                              << "0101" << 3 << "";
    QTest::newRow("etiqueta, último tamanho") << " 123450 "
                                              << "1234" << 50 << "";
    QTest::newRow("referência") << "0101"
                                << "0101" << 0 << "";
    QTest::newRow("referência sem zeros") << "7"
                                          << "0007" << 0 << "";
    QTest::newRow("vazio") << "  "
                           << "" << 0 << "";
    QTest::newRow("texto") << "AB12"
                           << "AB12" << 0 << "";
    QTest::newRow("tamanho 00") << "010100"
                                << "0101" << 0 << tamanho.arg(QStringLiteral("010100"));
    QTest::newRow("tamanho 51") << "010151"
                                << "0101" << 0 << tamanho.arg(QStringLiteral("010151"));
    QTest::newRow("cinco dígitos") << "10101"
                                   << "" << 0 << invalido.arg(QStringLiteral("10101"));
    QTest::newRow("sete dígitos") << "0101031"
                                  << "" << 0 << invalido.arg(QStringLiteral("0101031"));
}

// Six digits split into four for the reference and two for the size. Size 00 or 51 is refused, but
// the reference is still given. Five or seven digits are refused with no reference at all. Shorter
// numbers are padded, text with a non-digit is kept, and a size of 0 means no size was read.
void TstRegrasProdutos::codigoLido()
{
    QFETCH(QString, texto);
    QFETCH(QString, referencia);
    QFETCH(int, tamanho);
    QFETCH(QString, recusa);
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(texto);
    QCOMPARE(lido.recusa, recusa);
    QCOMPARE(lido.referencia, referencia);
    QCOMPARE(lido.tamanho, tamanho);
}

QTEST_MAIN(TstRegrasProdutos)
#include "tst_regrasprodutos.moc"
