/*
 * Tests the supplier records kept by CadastroFornecedores and the field helpers in
 * camposfornecedor. Covered are new codes, saving with contacts, updating, deleting,
 * all-or-nothing behaviour when a contact insert fails, and keeping a row unchanged on a save with
 * no edits. Also covered are lookup and ordering by name, stepping through codes, and how typed
 * codes, phones, dates and document numbers are formatted and checked. Each database test builds
 * its own teste::Ambiente, writes through grava, and reads back either through the class's own
 * queries or straight from the CLI and FORNE2 tables. The formatting tests are data-driven: each
 * _data function lists typed input with the expected result, and the paired function makes one
 * call per row.
 */
#include "suppliers/cadastrofornecedores.h"
#include "suppliers/camposfornecedor.h"

#include "common/banco.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;

namespace {

// Builds a supplier whose text fields can each be traced to the supplier. Through each member
// pointer listed by Fornecedor::textos(), it writes "<column> de <name>", so a column named X on
// supplier ALFA holds "X de ALFA".
Fornecedor fornecedor(const QString& codigo, const QString& nome)
{
    Fornecedor f;
    for (const Fornecedor::Texto& t : Fornecedor::textos())
        f.*t.campo = QStringLiteral("%1 de %2").arg(QLatin1String(t.coluna), nome);
    // Code, name and date are set after the loop, so these values are the ones saved, whatever the
    // loop wrote.
    f.codigo = codigo;
    f.nome = nome;
    // A fixed registration date lets reads compare cadastro exactly.
    f.cadastro = QDate(2023, 5, 12);
    return f;
}

} // namespace

class TstCadastroFornecedores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numeracao_data();
    void numeracao();
    void gravaNovoAtualizaEExclui();
    void falhaNoMeioDeixaOGuardado();
    void gravarSemMudarNadaDeixaALinhaIgual();
    void nomeComAspas();
    void mesmoNomeDoisFornecedores();
    void navegacaoPorCodigo();

    void formataCodigo_data();
    void formataCodigo();
    void formataTelefone_data();
    void formataTelefone();
    void dataCadastro_data();
    void dataCadastro();
    void aniversario_data();
    void aniversario();
    void documento_data();
    void documento();
};

// The next code is one above the highest six-digit numeric code, and gaps are not reused. For
// example, 3, 41 and 7 give 000042, and an empty table gives 000001.
void TstCadastroFornecedores::numeracao_data()
{
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<QString>("proximo");
    QTest::newRow("vazio") << QStringList{} << "000001";
    QTest::newRow("com lacunas") << QStringList{"000003", "000041", "000007"} << "000042";
    // A code typed with letters sorts above every number; it must not make the next code repeat one.
    QTest::newRow("código com letras") << QStringList{"000009", "ABC", "000010"} << "000011";
    // A longer code typed by hand is passed over: numbering stays within six digits.
    QTest::newRow("sete dígitos") << QStringList{"000002", "1234567"} << "000003";
}

// Checks that proximoCodigo predicts the code grava then assigns to a supplier saved with an empty
// code, and that exactly one CLI row is added.
void TstCadastroFornecedores::numeracao()
{
    QFETCH(QStringList, guardados);
    QFETCH(QString, proximo);
    teste::Ambiente amb;
    for (const QString& c : guardados)
        QVERIFY(CadastroFornecedores::grava(fornecedor(c, "F " + c), {}));
    // value_or turns a missing code into an empty string, so the row fails on the comparison
    // instead of dereferencing an empty optional.
    QCOMPARE(CadastroFornecedores::proximoCodigo().value_or(QString()), proximo);
    const auto usado = CadastroFornecedores::grava(fornecedor(QString(), "NOVO"), {});
    QCOMPARE(usado.value_or(QString()), proximo);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), guardados.size() + 1);
}

void TstCadastroFornecedores::gravaNovoAtualizaEExclui()
{
    teste::Ambiente amb;
    const QList<ContatoFornecedor> contatos{{"ANA", "ana@x.com", "12/05"}, {"BIA", "", ""}};
    const auto codigo = CadastroFornecedores::grava(fornecedor(QString(), "ALFA"), contatos);
    QCOMPARE(codigo.value_or(QString()), QString("000001"));
    const auto lido = CadastroFornecedores::porCodigo("000001");
    QVERIFY(lido);
    QCOMPARE(lido->cadastro, QDate(2023, 5, 12));
    for (const Fornecedor::Texto& t : Fornecedor::textos())
        QCOMPARE((*lido).*t.campo, fornecedor("000001", "ALFA").*t.campo);
    QCOMPARE(CadastroFornecedores::contatos("000001").value(), contatos);

    // A later save overwrites every column, an emptied one included, and replaces the contacts.
    Fornecedor alterado = *lido;
    alterado.telefone2 = QString();
    alterado.observacoes = "linha 1\nlinha 2";
    QVERIFY(CadastroFornecedores::grava(alterado, {{"CAIO", "c@x", "01/01"}}));
    const auto relido = CadastroFornecedores::porCodigo("000001");
    // An emptied field reads back as empty text, and the next check asserts that column a6 holds a
    // value rather than NULL.
    QCOMPARE(relido->telefone2, QString(""));
    QVERIFY(!Banco::valor("SELECT a6 FROM CLI").isNull());
    QCOMPARE(relido->observacoes, QString("linha 1\nlinha 2"));
    QCOMPARE(CadastroFornecedores::contatos("000001").value(), (QList<ContatoFornecedor>{{"CAIO", "c@x", "01/01"}}));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 1);

    // Without contact lines no contact row is left.
    QVERIFY(CadastroFornecedores::grava(alterado, {}));
    // Saving with an empty contact list removes all of the supplier's contact rows instead of
    // keeping the old ones.
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2"), 0);

    QVERIFY(CadastroFornecedores::grava(alterado, contatos));
    // exclui needs the signature from assinatura. Deleting the supplier also removes its contacts,
    // as the FORNE2 count shows.
    QCOMPARE(CadastroFornecedores::exclui("000001", CadastroFornecedores::assinatura("000001")), Resultado::Feito);
    QVERIFY(!CadastroFornecedores::porCodigo("000001"));
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2"), 0);
}

void TstCadastroFornecedores::falhaNoMeioDeixaOGuardado()
{
    teste::Ambiente amb;
    const QList<ContatoFornecedor> antes{{"ANA", "ana@x.com", "12/05"}};
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "ALFA"), antes));
    // The trigger aborts any FORNE2 insert whose first column is FALHA, so a failure can be forced
    // partway through a save.
    QVERIFY(Banco::exec("CREATE TRIGGER falha BEFORE INSERT ON FORNE2 WHEN NEW.A1 = 'FALHA' "
                        "BEGIN SELECT RAISE(ABORT, 'falha'); END"));

    Fornecedor novo = fornecedor("000001", "ALFA RENOMEADA");
    // BIA is inserted before FALHA, so this passes only if the renamed row and the new contacts
    // are undone together, leaving the old name and the old contact list.
    QVERIFY(!CadastroFornecedores::grava(novo, {{"BIA", "", ""}, {"FALHA", "", ""}}));
    QCOMPARE(CadastroFornecedores::porCodigo("000001")->nome, QString("ALFA"));
    QCOMPARE(CadastroFornecedores::contatos("000001").value(), antes);

    // A new supplier failing the same way leaves no row at all.
    QVERIFY(!CadastroFornecedores::grava(fornecedor(QString(), "BETA"), {{"FALHA", "", ""}}));
    // The failed new supplier BETA leaves no CLI row and no contact, so the counts stay at ALFA's
    // one row each.
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 1);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM FORNE2"), 1);
}

// A supplier loaded and saved without a change keeps its row exactly: the registration day as ISO text
// or empty text, every other column as text, empty text never turned into nothing.
void TstCadastroFornecedores::gravarSemMudarNadaDeixaALinhaIgual()
{
    teste::Ambiente amb;
    // colunasComTipo captures values together with their stored types, so a switch from text to
    // NULL or to another type would show as a difference.
    const auto linha = [] { return teste::colunasComTipo("SELECT * FROM CLI"); };
    Fornecedor f = fornecedor(QString(), "ALFA");
    // An invalid date and a null fax must be stored as text: "|text|text" means a4 is empty text
    // and both a4 and a7 are typed text.
    f.cadastro = QDate();
    f.fax = QString();
    QVERIFY(CadastroFornecedores::grava(f, {}));
    QCOMPARE(Banco::valor("SELECT a4 || '|' || typeof(a4) || '|' || typeof(a7) FROM CLI").toString(),
             QString("|text|text"));
    const QStringList antes = linha();
    QVERIFY(CadastroFornecedores::grava(*CadastroFornecedores::porCodigo("000001"), {}));
    QCOMPARE(linha(), antes);

    // A date written directly in ISO form must also survive an unchanged save, not just the empty
    // one.
    QVERIFY(Banco::exec("UPDATE CLI SET a4 = '2023-05-12'"));
    const QStringList comData = linha();
    QVERIFY(CadastroFornecedores::grava(*CadastroFornecedores::porCodigo("000001"), {}));
    QCOMPARE(linha(), comData);
}

void TstCadastroFornecedores::nomeComAspas()
{
    teste::Ambiente amb;
    // The name mixes a quote, an ampersand and double quotes, so a save or query that builds SQL
    // from raw text would break here.
    const QString nome = QStringLiteral("D'ÁVILA & CIA \"MATRIZ\"");
    const auto codigo = CadastroFornecedores::grava(fornecedor(QString(), nome), {{"JO'AO", "", ""}});
    QVERIFY(codigo);
    // The lowercase search finds the name, so matching ignores case; the next check shows that
    // accents are not ignored.
    const auto achado = CadastroFornecedores::porNome(QStringLiteral("d'ávila & cia \"matriz\""));
    QVERIFY(achado);
    QCOMPARE(achado->nome, nome);
    // Accents count: the name without them is another name.
    QVERIFY(!CadastroFornecedores::porNome(QStringLiteral("D'AVILA & CIA \"MATRIZ\"")));
    QCOMPARE(CadastroFornecedores::contatos(*codigo).value().value(0).nome, QString("JO'AO"));
    QCOMPARE(CadastroFornecedores::exclui(*codigo, CadastroFornecedores::assinatura(*codigo)), Resultado::Feito);
    QCOMPARE(teste::numero("SELECT COUNT(*) FROM CLI"), 0);
}

void TstCadastroFornecedores::mesmoNomeDoisFornecedores()
{
    teste::Ambiente amb;
    // The two codes are saved in reverse order, so insertion order cannot decide the result.
    QVERIFY(CadastroFornecedores::grava(fornecedor("000002", "IGUAL"), {}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000001", "igual"), {}));
    QVERIFY(CadastroFornecedores::grava(fornecedor("000003", "ÁRVORE"), {}));
    // ÁRVORE sorts first. The two equal names, which differ only in case, are then ordered by
    // code.
    const QList<Fornecedor> lista = CadastroFornecedores::porOrdemDeNome().value();
    QCOMPARE(lista.size(), 3);
    QCOMPARE(lista.at(0).codigo, QString("000003"));
    QCOMPARE(lista.at(1).codigo, QString("000001"));
    QCOMPARE(lista.at(2).codigo, QString("000002"));
    // When two suppliers share a name, porNome returns the lower code, 000001, even though it was
    // saved second.
    QCOMPARE(CadastroFornecedores::porNome("Igual")->codigo, QString("000001"));
}

void TstCadastroFornecedores::navegacaoPorCodigo()
{
    teste::Ambiente amb;
    // An empty table has no first code.
    QVERIFY(!CadastroFornecedores::primeiroCodigo());
    for (const char* c : {"000005", "000001", "000003"})
        QVERIFY(CadastroFornecedores::grava(fornecedor(c, c), {}));
    QCOMPARE(*CadastroFornecedores::primeiroCodigo(), QString("000001"));
    QCOMPARE(*CadastroFornecedores::ultimoCodigo(), QString("000005"));
    // Neighbours skip the missing codes, so 000001 is followed by 000003. Stepping past either end
    // gives an empty optional.
    QCOMPARE(*CadastroFornecedores::codigoSeguinte("000001"), QString("000003"));
    QCOMPARE(*CadastroFornecedores::codigoAnterior("000005"), QString("000003"));
    QVERIFY(!CadastroFornecedores::codigoAnterior("000001"));
    QVERIFY(!CadastroFornecedores::codigoSeguinte("000005"));
}

// Trimmed input made only of digits is padded to six. Letters, mixed text and seven digits are
// kept as typed after trimming, and blank input becomes empty.
void TstCadastroFornecedores::formataCodigo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("um dígito") << "5"
                               << "000005";
    QTest::newRow("seis") << "000041"
                          << "000041";
    QTest::newRow("sete") << "1234567"
                          << "1234567";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("letras") << "ABC"
                            << "ABC";
    QTest::newRow("misto") << "12A"
                           << "12A";
    QTest::newRow("brancos em volta") << " 7 "
                                      << "000007";
    QTest::newRow("letras com brancos") << " ABC  "
                                        << "ABC";
    QTest::newRow("so brancos") << "   "
                                << "";
}

void TstCadastroFornecedores::formataCodigo()
{
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    QCOMPARE(camposfornecedor::formataCodigo(digitado), esperado);
}

// Nine characters become (2)3-4 and ten become (2)4-4. Letters are placed like digits, so no digit
// check is made. Eleven characters, already formatted text and short input are left unchanged.
void TstCadastroFornecedores::formataTelefone_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("nove") << "ABCDEFGHI"
                          << "(AB)CDE-FGHI";
    QTest::newRow("dez") << "1133334444"
                         << "(11)3333-4444";
    QTest::newRow("onze (celular)") << "11999998888"
                                    << "11999998888";
    QTest::newRow("já formatado") << "(11)3333-4444"
                                  << "(11)3333-4444";
    QTest::newRow("curto") << "12345"
                           << "12345";
    QTest::newRow("vazio") << ""
                           << "";
}

void TstCadastroFornecedores::formataTelefone()
{
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);
    QCOMPARE(camposfornecedor::formataTelefone(digitado), esperado);
}

// Input is day, month and year as digits. Seven digits are read with a one-digit day, so 1052023
// is 1 May 2023. An impossible day or month, or input without a year, gives no date, while 29
// February passes in a leap year.
void TstCadastroFornecedores::dataCadastro_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QDate>("esperada");
    QTest::newRow("completa") << "12052023" << QDate(2023, 5, 12);
    QTest::newRow("zero à esquerda") << "01052023" << QDate(2023, 5, 1);
    QTest::newRow("sete dígitos") << "1052023" << QDate(2023, 5, 1);
    QTest::newRow("31 de fevereiro") << "31022023" << QDate();
    QTest::newRow("só dia e mês") << "1205" << QDate();
    QTest::newRow("vazia") << "" << QDate();
    QTest::newRow("mês 13") << "01132023" << QDate();
    QTest::newRow("29/02 bissexto") << "29022024" << QDate(2024, 2, 29);
}

void TstCadastroFornecedores::dataCadastro()
{
    QFETCH(QString, digitos);
    QFETCH(QDate, esperada);
    QCOMPARE(camposfornecedor::dataCadastro(digitos).value_or(QDate()), esperada);
}

// The digits are right-aligned into four places padded with zeros, so "5" becomes "0005" and is
// shown as "00/05". Empty input stays empty.
void TstCadastroFornecedores::aniversario_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("completo") << "1205"
                              << "12/05";
    QTest::newRow("incompleto") << "5"
                                << "00/05";
    QTest::newRow("vazio") << ""
                           << "";
}

void TstCadastroFornecedores::aniversario()
{
    QFETCH(QString, digitos);
    QFETCH(QString, esperado);
    QCOMPARE(camposfornecedor::formataAniversario(digitos), esperado);
}

// A valid 11-digit CPF or a valid 14-digit CNPJ gets its own mask. Anything else keeps the plain
// 14-place mask. Wrong check digits name the document type, 12 or 13 digits are reported as
// incomplete, and empty input is invalid with no warning.
void TstCadastroFornecedores::documento_data()
{
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("aviso");
    const QString cpf = QStringLiteral("CPF inválido: confira os dígitos digitados.");
    const QString cnpj = QStringLiteral("CNPJ inválido: confira os dígitos digitados.");
    const QString incompleto = QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.");
    QTest::newRow("CPF certo") << "52998224725"
                               << "#########-##" << true << "";
    QTest::newRow("CPF errado") << "52998224726"
                                << "##############" << false << cpf;
    QTest::newRow("CNPJ certo") << "11222333000181"
                                << "########/####-##" << true << "";
    QTest::newRow("CNPJ errado") << "11222333000182"
                                 << "##############" << false << cnpj;
    QTest::newRow("doze dígitos") << "112223330001"
                                  << "##############" << false << incompleto;
    QTest::newRow("treze dígitos") << "1122233300018"
                                   << "##############" << false << incompleto;
    QTest::newRow("vazio") << ""
                           << "##############" << false << "";
}

void TstCadastroFornecedores::documento()
{
    QFETCH(QString, digitos);
    QFETCH(QString, mascara);
    QFETCH(bool, valido);
    QFETCH(QString, aviso);
    // Mask, validity and warning all come from the one call, so each row checks the three
    // together.
    const auto c = camposfornecedor::confereDocumento(digitos);
    QCOMPARE(c.mascara, mascara);
    QCOMPARE(c.valido, valido);
    QCOMPARE(c.aviso, aviso);
}

QTEST_MAIN(TstCadastroFornecedores)
#include "tst_cadastrofornecedores.moc"
