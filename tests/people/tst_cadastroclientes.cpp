/*
 * Checks the customer register (CadastroClientes, plus the name lists of ConsultaPessoa) against a
 * real store. Every test function first creates a teste::Ambiente. It then seeds CADA customer
 * rows and DEPE dependant rows through teste::Loja and drives grava, porCodigo, exclui, porNome,
 * porColuna, nomes and nomesComecando. Results are checked both through the API and by reading raw
 * columns with coluna, teste::linhasDe and Banco. The slots ending in _data feed rows to the test
 * of the same name through QFETCH.
 */
#include "people/cadastroclientes.h"
#include "people/consultapessoa.h"

#include "clientesteste.h"
#include "common/banco.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QTest>

using namespace tavra;
using teste::coluna;

namespace {

// Lists the DEPE rows whose A1 matches nome under the PTBR collation, each as "A1|NOME|DATA" with
// a NULL date shown as empty, sorted by dependant name so comparisons don't depend on insertion
// order. The collated match is why rows stored under "maria" are counted when asking for "MARIA".
QStringList dependentesGuardados(const QString& nome)
{
    return teste::linhasDe(
        QStringLiteral(
            "SELECT A1 || '|' || NOME || '|' || COALESCE(DATA, '') FROM DEPE WHERE A1 = ? COLLATE PTBR ORDER BY NOME"),
        {nome});
}

// An unsaved customer with an empty code; passing it to grava with an empty second argument makes
// it a new customer, and grava fills in c.codigo on success.
Cliente novo(const QString& nome, const QString& classe = QStringLiteral("CLIENTE"))
{
    Cliente c;
    c.nome = nome;
    c.classificacao = classe;
    return c;
}

} // namespace

namespace {

// Deletes the customer as a screen that has just loaded it does.
tavra::Resultado excluiCarregado(const QString& codigo)
{
    // Passes the loaded row's assinatura, or nullopt when the code is not found;
    // excluirCodigoInexistenteNaoMexe relies on that nullopt path still returning Feito.
    const auto c = tavra::CadastroClientes::porCodigo(codigo);
    return tavra::CadastroClientes::exclui(codigo, c ? std::optional<QByteArray>(c->assinatura) : std::nullopt);
}

} // namespace

class TstCadastroClientes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void proximoCodigo_data();
    void proximoCodigo();
    void limiteDeCodigos();
    void novoClienteGuardaDependentesEmMaiusculas();
    void dependentesGuardadosSaoOsDaLista_data();
    void dependentesGuardadosSaoOsDaLista();
    void falhaNoMeioNaoGuardaNada();
    void colunasForaDaTelaSeMantem();
    void cnpjENascimentoEmBrancoMantemGuardados();
    void valoresGuardadosNoFormatoDaTabela();
    void gravarSemMudarNadaDeixaALinhaIgual();
    void codigoDeOutroClienteNuncaESobrescrito();
    void renomearLevaOsDependentes_data();
    void renomearLevaOsDependentes();
    void excluirTiraDependentesSoSemHomonimo();
    void excluirCodigoInexistenteNaoMexe();
    void consultasComAcentosEAspas_data();
    void consultasComAcentosEAspas();
    void duplicadoNaoOfereceOProprio();
    void listaDeNomesNaOrdemDaLoja();
    void nomesComecandoDaClassificacao_data();
    void nomesComecandoDaClassificacao();
    void classificadosComOuSemIndice_data();
    void classificadosComOuSemIndice();
};

void TstCadastroClientes::proximoCodigo_data()
{
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<QString>("esperado");
    // The new code is one above the highest numeric code, zero-padded to four digits. With "0001"
    // and "0041" stored it is "0042", not "0002", so gaps are not refilled. "AB12" is not numeric
    // and is skipped, so "0007" gives "0008".
    QTest::newRow("vazio") << QStringList{} << "0001";
    QTest::newRow("ate 0041") << QStringList{"0001", "0041"} << "0042";
    QTest::newRow("codigo com letras ignorado") << QStringList{"0007", "AB12"} << "0008";
}

void TstCadastroClientes::proximoCodigo()
{
    QFETCH(QStringList, guardados);
    QFETCH(QString, esperado);
    teste::Ambiente amb;
    // Each seeded customer is named "CLIENTE <code>", so every row is distinct.
    for (const QString& c : guardados)
        teste::Loja().cliente(c, QStringLiteral("CLIENTE ") + c);
    Cliente c = novo(QStringLiteral("Novo"));
    QCOMPARE(CadastroClientes::grava(c, QString()), Resultado::Feito);
    QCOMPARE(c.codigo, esperado);
    // Deleting the highest lets the next new customer take it again.
    QCOMPARE(excluiCarregado(esperado), Resultado::Feito);
    Cliente outro = novo(QStringLiteral("Outro"));
    QCOMPARE(CadastroClientes::grava(outro, QString()), Resultado::Feito);
    QCOMPARE(outro.codigo, esperado);
}

// With 9999 in use no code is left: the save is refused and nothing is stored.
void TstCadastroClientes::limiteDeCodigos()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("9999"), QStringLiteral("ULTIMO"));
    Cliente c = novo(QStringLiteral("Mais um"));
    QCOMPARE(CadastroClientes::grava(c, QString()), Resultado::SemChaveLivre);
    // Only the seeded 9999 row remains, and its name below shows it was not overwritten by the
    // refused save.
    QCOMPARE(CadastroClientes::quantidade().value(), 1);
    QCOMPARE(coluna(QStringLiteral("9999"), QStringLiteral("A1")).toString(), QStringLiteral("ULTIMO"));
}

void TstCadastroClientes::novoClienteGuardaDependentesEmMaiusculas()
{
    teste::Ambiente amb;
    // Lower-case, accented name with an apostrophe: it is stored upper-cased with the accents kept
    // (ã becomes Ã) and the apostrophe intact.
    Cliente c = novo(QStringLiteral("joão d'ávila"));
    // An invalid QDate is a dependant without a birth date; it is stored as NULL, which the helper
    // shows as an empty last field.
    c.dependentes = {{QStringLiteral("Pedro"), QDate(2015, 3, 5)}, {QStringLiteral("Lia"), QDate()}};
    QCOMPARE(CadastroClientes::grava(c, QString()), Resultado::Feito);
    QCOMPARE(coluna(c.codigo, QStringLiteral("A1")).toString(), QStringLiteral("JOÃO D'ÁVILA"));
    // Dependants are keyed by the upper-cased customer name, while their own names keep the case
    // typed ("Lia", not "LIA").
    QCOMPARE(dependentesGuardados(QStringLiteral("JOÃO D'ÁVILA")),
             (QStringList{QStringLiteral("JOÃO D'ÁVILA|Lia|"), QStringLiteral("JOÃO D'ÁVILA|Pedro|2015-03-05")}));
}

void TstCadastroClientes::dependentesGuardadosSaoOsDaLista_data()
{
    QTest::addColumn<QString>("nomeGuardadoNaDepe");
    QTest::addColumn<QStringList>("ficam");
    // The stored rows may carry the name in another letter case (typed so in the past).
    QTest::newRow("um removido") << "MARIA" << QStringList{"Ana"};
    QTest::newRow("todos removidos") << "MARIA" << QStringList{};
    QTest::newRow("nome em minusculas na tabela") << "maria" << QStringList{"Bia"};
    QTest::newRow("nenhum removido, caixa diferente") << "Maria" << QStringList{"Ana", "Bia"};
}

void TstCadastroClientes::dependentesGuardadosSaoOsDaLista()
{
    QFETCH(QString, nomeGuardadoNaDepe);
    QFETCH(QStringList, ficam);
    teste::Ambiente amb;
    // A26 holds the classification, as the classification tests below also show.
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"),
                          {{QStringLiteral("A26"), QStringLiteral("CLIENTE")}});
    teste::Loja().dependente(nomeGuardadoNaDepe, QStringLiteral("Ana"), QStringLiteral("2010-01-02"));
    teste::Loja().dependente(nomeGuardadoNaDepe, QStringLiteral("Bia"));
    auto c = CadastroClientes::porCodigo(QStringLiteral("0001"));
    QVERIFY(c);
    // Both dependants load even when DEPE stores the customer name in another case, so loading
    // matches names case-insensitively.
    QCOMPARE(c->dependentes.size(), 2);
    QList<Cliente::Dependente> lista;
    // Filtering keeps the loaded order, so the reload below must return the same dependants in the
    // same order with the same dates.
    for (const auto& d : c->dependentes)
        if (ficam.contains(d.nome))
            lista.append(d);
    c->dependentes = lista;
    QCOMPARE(CadastroClientes::grava(*c, QStringLiteral("0001")), Resultado::Feito);
    const auto recarregado = CadastroClientes::porCodigo(QStringLiteral("0001"));
    QCOMPARE(recarregado->dependentes, lista);
    // Counted under "MARIA": stale rows stored as "maria" or "Maria" must not survive alongside
    // the rewritten ones.
    QCOMPARE(dependentesGuardados(QStringLiteral("MARIA")).size(), ficam.size());
}

void TstCadastroClientes::falhaNoMeioNaoGuardaNada()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"),
                          {{QStringLiteral("A4"), QStringLiteral("1111")}});
    teste::Loja().dependente(QStringLiteral("MARIA"), QStringLiteral("Ana"));
    // The trigger aborts any DEPE insert of a dependant named QUEBRA. "Novo" comes before it in
    // the list, so the failure happens partway through the save.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON DEPE WHEN NEW.NOME = 'QUEBRA' "
                                       "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")));
    auto c = CadastroClientes::porCodigo(QStringLiteral("0001"));
    c->telefone = QStringLiteral("2222");
    c->classificacao = QStringLiteral("CLIENTE");
    c->dependentes = {{QStringLiteral("Novo"), QDate()}, {QStringLiteral("QUEBRA"), QDate()}};
    // After Falhou the whole save is undone: the phone in A4 is still 1111 and only the old
    // dependant Ana remains.
    QCOMPARE(CadastroClientes::grava(*c, QStringLiteral("0001")), Resultado::Falhou);
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A4")).toString(), QStringLiteral("1111"));
    QCOMPARE(dependentesGuardados(QStringLiteral("MARIA")), QStringList{QStringLiteral("MARIA|Ana|")});

    // The same failure on a new customer must leave codigo empty and add no CADA row, so the count
    // stays at 1.
    Cliente n = novo(QStringLiteral("Nova"));
    n.dependentes = {{QStringLiteral("QUEBRA"), QDate()}};
    QCOMPARE(CadastroClientes::grava(n, QString()), Resultado::Falhou);
    QVERIFY(n.codigo.isEmpty());
    QCOMPARE(CadastroClientes::quantidade().value(), 1);
}

void TstCadastroClientes::colunasForaDaTelaSeMantem()
{
    teste::Ambiente amb;
    QVariantMap extras;
    // Columns the screen does not edit, NOME included. Each is seeded with "v" plus its name (A2
    // holds "vA2"), and every one must read back unchanged after a save that only changes the
    // phone.
    const QStringList fora{"A2",  "A5",  "A6",  "A7",  "A8",  "A10", "A15", "A16", "A17", "A18", "A19",
                           "A20", "A21", "A22", "A32", "A33", "A35", "A37", "A38", "A39", "A40", "A41",
                           "A42", "D4",  "D6",  "D9",  "D10", "D11", "D12", "D13", "D14", "D15", "NOME"};
    for (const QString& col : fora)
        extras.insert(col, QStringLiteral("v") + col);
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("IMPORTADO"), extras);
    auto c = CadastroClientes::porCodigo(QStringLiteral("0001"));
    c->classificacao = QStringLiteral("CLIENTE");
    c->telefone = QStringLiteral("3333");
    QCOMPARE(CadastroClientes::grava(*c, QStringLiteral("0001")), Resultado::Feito);
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A4")).toString(), QStringLiteral("3333"));
    for (const QString& col : fora)
        QCOMPARE(coluna(QStringLiteral("0001"), col).toString(), QStringLiteral("v") + col);
}

void TstCadastroClientes::cnpjENascimentoEmBrancoMantemGuardados()
{
    teste::Ambiente amb;
    // A23 is the CNPJ and A34 the birth date, as the loaded nascimento confirms.
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("EMPRESA"),
                          {{QStringLiteral("A23"), QStringLiteral("11222333/0001-81")},
                           {QStringLiteral("A34"), QStringLiteral("1980-07-01")}});
    auto c = CadastroClientes::porCodigo(QStringLiteral("0001"));
    QCOMPARE(c->nascimento, QDate(1980, 7, 1));
    // A blank CNPJ and an invalid date mean "not given": the save keeps the stored values instead
    // of clearing them.
    c->cnpj = QString();
    c->nascimento = QDate();
    c->classificacao = QStringLiteral("CLIENTE");
    QCOMPARE(CadastroClientes::grava(*c, QStringLiteral("0001")), Resultado::Feito);
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A23")).toString(), QStringLiteral("11222333/0001-81"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A34")).toString(), QStringLiteral("1980-07-01"));
}

void TstCadastroClientes::valoresGuardadosNoFormatoDaTabela()
{
    teste::Ambiente amb;
    Cliente c = novo(QStringLiteral("Ana"));
    c.cadastro = QDate(2023, 3, 5);
    // The comma is the decimal separator here. 1500,5 is held in ten-thousandths, 1500.5 × 10000 =
    // 15005000, which is the integer expected in A31.
    c.renda = *Money::parse(QStringLiteral("1500,5"));
    c.cpf = QStringLiteral("52998224725");
    c.cnpj = QStringLiteral("11222333/0001-81");
    c.uf = QStringLiteral("RO");
    QCOMPARE(CadastroClientes::grava(c, QString()), Resultado::Feito);
    // Dates go to the table as ISO text. A24 holds the CPF and A13 the state, stored as typed.
    QCOMPARE(coluna(c.codigo, QStringLiteral("A3")).toString(), QStringLiteral("2023-03-05"));
    QCOMPARE(coluna(c.codigo, QStringLiteral("A31")).toLongLong(), 15005000LL);
    QCOMPARE(coluna(c.codigo, QStringLiteral("A24")).toString(), QStringLiteral("52998224725"));
    QCOMPARE(coluna(c.codigo, QStringLiteral("A13")).toString(), QStringLiteral("RO"));
    const auto lido = CadastroClientes::porCodigo(c.codigo);
    QCOMPARE(lido->cadastro, QDate(2023, 3, 5));
    // Reading back turns the raw integer into the same Money value, and the CNPJ keeps its
    // punctuation.
    QCOMPARE(lido->renda, Money::fromRaw(15005000));
    QCOMPARE(lido->cnpj, QStringLiteral("11222333/0001-81"));
}

namespace {

// Every column of the customer's row and of its dependants, with the kind of value SQLite keeps.
QStringList linhasGuardadas(const QString& codigo)
{
    // The customer's row comes with each column's SQLite type. The DEPE rows are ordered by rowid
    // and include typeof(DATA), so a NULL date and an empty one compare differently, and so does a
    // change in write order.
    QStringList r = teste::colunasComTipo(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = '%1'").arg(codigo));
    return r + teste::linhasDe(QStringLiteral("SELECT A1, NOME, DATA, typeof(DATA) FROM DEPE ORDER BY rowid"));
}

} // namespace

// A customer loaded and saved without a change keeps its row and its dependants exactly: dates as ISO
// text, the income in ten-thousandths, empty text as empty text, a registration day never given as
// nothing, a dependant's birth date as ISO text or nothing.
void TstCadastroClientes::gravarSemMudarNadaDeixaALinhaIgual()
{
    teste::Ambiente amb;
    // As an older file left it: no registration day, text columns left empty or NULL.
    teste::Loja()
        .cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                 {{QStringLiteral("A34"), QStringLiteral("1980-07-01")},
                  {QStringLiteral("A31"), 12345000LL},
                  {QStringLiteral("A23"), QStringLiteral("11222333/0001-81")},
                  {QStringLiteral("A36"), QStringLiteral("linha 1\nlinha 2")},
                  {QStringLiteral("A4"), QStringLiteral("")}})
        .dependente(QStringLiteral("ANA"), QStringLiteral("Lia"), QStringLiteral("2015-03-05"))
        .dependente(QStringLiteral("ANA"), QStringLiteral("Rui"));
    auto lido = CadastroClientes::porCodigo(QStringLiteral("0001"));
    QCOMPARE(CadastroClientes::grava(*lido, QStringLiteral("0001")), Resultado::Feito);
    // The registration day was never given, so it stays NULL rather than becoming an empty or zero
    // date.
    QVERIFY(coluna(QStringLiteral("0001"), QStringLiteral("A3")).isNull());
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A34")).toString(), QStringLiteral("1980-07-01"));
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A31")).toLongLong(), 12345000LL);
    // Checked after the first save: empty text stays text and the income stays an integer rather
    // than becoming text.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT typeof(A4) || typeof(D5) || typeof(A31) FROM CADA")).toString(),
             QStringLiteral("texttextinteger"));
    const QStringList antes = linhasGuardadas(QStringLiteral("0001"));
    QVERIFY(antes.contains(QStringLiteral("ANA|Lia|2015-03-05|text")));
    QVERIFY(antes.contains(QStringLiteral("ANA|Rui||null")));

    // The second load-and-save must reproduce the snapshot exactly, so once a row has been saved,
    // saving it again with no change leaves every column and dependant as it was.
    lido = CadastroClientes::porCodigo(QStringLiteral("0001"));
    QCOMPARE(CadastroClientes::grava(*lido, QStringLiteral("0001")), Resultado::Feito);
    QCOMPARE(linhasGuardadas(QStringLiteral("0001")), antes);

    // A registration day given is kept as ISO text.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE CADA SET A3 = '2023-03-05'")));
    lido = CadastroClientes::porCodigo(QStringLiteral("0001"));
    QCOMPARE(lido->cadastro, QDate(2023, 3, 5));
    QCOMPARE(CadastroClientes::grava(*lido, QStringLiteral("0001")), Resultado::Feito);
    QCOMPARE(coluna(QStringLiteral("0001"), QStringLiteral("A3")).toString(), QStringLiteral("2023-03-05"));
}

void TstCadastroClientes::codigoDeOutroClienteNuncaESobrescrito()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0005"), QStringLiteral("GUARDADO"),
                          {{QStringLiteral("A4"), QStringLiteral("5555")}});
    Cliente c = novo(QStringLiteral("Intruso"));
    c.codigo = QStringLiteral("0005");
    // Code 0005 belongs to another customer: the save is refused as Ocupado both as a new customer
    // and as an edit of 0004, and the stored name stays GUARDADO.
    QCOMPARE(CadastroClientes::grava(c, QString()), Resultado::Ocupado);
    QCOMPARE(CadastroClientes::grava(c, QStringLiteral("0004")), Resultado::Ocupado);
    QCOMPARE(coluna(QStringLiteral("0005"), QStringLiteral("A1")).toString(), QStringLiteral("GUARDADO"));
    // A code no customer has is a new row under that code.
    c.codigo = QStringLiteral("0077");
    // An unused code given by hand is accepted as is, and the name is upper-cased as with
    // generated codes.
    QCOMPARE(CadastroClientes::grava(c, QString()), Resultado::Feito);
    QCOMPARE(coluna(QStringLiteral("0077"), QStringLiteral("A1")).toString(), QStringLiteral("INTRUSO"));
}

void TstCadastroClientes::renomearLevaOsDependentes_data()
{
    QTest::addColumn<bool>("homonimo");
    QTest::newRow("unico com o nome") << false;
    QTest::newRow("outro cliente com o nome antigo") << true;
}

void TstCadastroClientes::renomearLevaOsDependentes()
{
    QFETCH(bool, homonimo);
    teste::Ambiente amb;
    // With the homonym, customer 0002 also carries the old name ANA that keys the dependant rows.
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"));
    if (homonimo)
        teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("ANA"));
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    auto c = CadastroClientes::porCodigo(QStringLiteral("0001"));
    c->nome = QStringLiteral("Ana Souza");
    c->classificacao = QStringLiteral("CLIENTE");
    QCOMPARE(CadastroClientes::grava(*c, QStringLiteral("0001")), Resultado::Feito);
    // After the rename the dependants are found under the new upper-cased name. With a homonym one
    // copy also stays under ANA for customer 0002, so the rows are copied rather than moved.
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA SOUZA")), QStringList{QStringLiteral("ANA SOUZA|Lia|")});
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")).size(), homonimo ? 1 : 0);
}

void TstCadastroClientes::excluirTiraDependentesSoSemHomonimo()
{
    teste::Ambiente amb;
    // "ANA" and "ana" are the same name under the case-insensitive match. Bia's dependant is
    // stored as "Bia" while the customer is "BIA".
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"));
    teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("ana"));
    teste::Loja().cliente(QStringLiteral("0003"), QStringLiteral("BIA"));
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    teste::Loja().dependente(QStringLiteral("Bia"), QStringLiteral("Rui"));
    // Lia stays after deleting 0001 because 0002 still answers to the name; only deleting the last
    // customer with that name removes her.
    QCOMPARE(excluiCarregado(QStringLiteral("0001")), Resultado::Feito);
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")).size(), 1);
    QCOMPARE(excluiCarregado(QStringLiteral("0002")), Resultado::Feito);
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")).size(), 0);
    // Stored case does not matter for removal either: "Bia" goes with customer BIA.
    QCOMPARE(excluiCarregado(QStringLiteral("0003")), Resultado::Feito);
    QCOMPARE(dependentesGuardados(QStringLiteral("BIA")).size(), 0);
    QCOMPARE(CadastroClientes::quantidade().value(), 0);
}

void TstCadastroClientes::excluirCodigoInexistenteNaoMexe()
{
    teste::Ambiente amb;
    // A dependant with no customer row. Deleting a code that does not exist reports Feito and
    // leaves this row alone.
    teste::Loja().dependente(QStringLiteral("ANA"), QStringLiteral("Lia"));
    QCOMPARE(excluiCarregado(QStringLiteral("0009")), Resultado::Feito);
    QCOMPARE(dependentesGuardados(QStringLiteral("ANA")).size(), 1);
}

void TstCadastroClientes::consultasComAcentosEAspas_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<bool>("acha");
    // Name lookups go through porNome and the other columns through porColuna. Matching ignores
    // case, accented letters included (joão finds JOÃO), but does not drop accents (JOAO finds
    // nothing).
    QTest::newRow("nome exato") << "A1"
                                << "JOÃO D'ÁVILA" << true;
    QTest::newRow("nome em minusculas") << "A1"
                                        << "joão d'ávila" << true;
    QTest::newRow("nome sem acentos") << "A1"
                                      << "JOAO D'AVILA" << false;
    // A lone quote must come back as "not found" and not as a failure, so quotes in the searched
    // value are handled as data.
    QTest::newRow("nome so com aspa") << "A1"
                                      << "'" << false;
    QTest::newRow("referencia com aspa") << "A27"
                                         << "D'ÁVILA & FILHOS" << true;
    QTest::newRow("referencia em minusculas") << "A27"
                                              << "d'ávila & filhos" << true;
    QTest::newRow("referencia sem acento") << "A27"
                                           << "D'AVILA & FILHOS" << false;
    // Phones are matched as typed; removing the dash finds nothing.
    QTest::newRow("telefone como digitado") << "A4"
                                            << "(11) 5555-1234" << true;
    QTest::newRow("telefone sem traco") << "A4"
                                        << "(11) 55551234" << false;
    QTest::newRow("cpf") << "A24"
                         << "52998224725" << true;
    QTest::newRow("cnpj") << "A23"
                          << "11222333/0001-81" << true;
}

void TstCadastroClientes::consultasComAcentosEAspas()
{
    QFETCH(QString, coluna);
    QFETCH(QString, procurado);
    QFETCH(bool, acha);
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("OUTRO"));
    teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("JOÃO D'ÁVILA"),
                          // clang-format off
                          {{QStringLiteral("A27"), QStringLiteral("D'ÁVILA & FILHOS")},
                           {QStringLiteral("A4"), QStringLiteral("(11) 5555-1234")},
                           {QStringLiteral("A24"), QStringLiteral("52998224725")},
                           {QStringLiteral("A23"), QStringLiteral("11222333/0001-81")},
                           {QStringLiteral("D1"), QStringLiteral("LOJA")}});
    // The dependant is stored under the lower-case name and must still be loaded with the
    // customer.
    teste::Loja().dependente(QStringLiteral("joão d'ávila"), QStringLiteral("Pedro"));
    // clang-format on
    const auto c = coluna == QLatin1String("A1") ? CadastroClientes::porNome(procurado)
                                                 : CadastroClientes::porColuna(coluna, procurado);
    // falhou() separates a failed query from a search that found nothing, which bool(c) reports.
    QVERIFY(!c.falhou());
    QCOMPARE(bool(c), acha);
    if (!acha)
        return;
    QCOMPARE(c->codigo, QStringLiteral("0002"));
    QCOMPARE(c->nome, QStringLiteral("JOÃO D'ÁVILA"));
    QCOMPARE(c->empresa, QStringLiteral("LOJA"));
    QCOMPARE(c->dependentes.size(), 1);
}

void TstCadastroClientes::duplicadoNaoOfereceOProprio()
{
    teste::Ambiente amb;
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("ANA"),
                          {{QStringLiteral("A24"), QStringLiteral("52998224725")}});
    // The third argument excludes that code, so the customer's own CPF is not offered as a
    // duplicate; once 0002 has the same CPF, 0002 is returned.
    QVERIFY(!CadastroClientes::porColuna(QStringLiteral("A24"), QStringLiteral("52998224725"), QStringLiteral("0001")));
    teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("BIA"),
                          {{QStringLiteral("A24"), QStringLiteral("52998224725")}});
    QCOMPARE(CadastroClientes::porColuna(QStringLiteral("A24"), QStringLiteral("52998224725"), QStringLiteral("0001"))
                 ->codigo,
             QStringLiteral("0002"));
    // A column argument carrying SQL text yields no customer.
    QVERIFY(!CadastroClientes::porColuna(QStringLiteral("A2 OR 1=1"), QStringLiteral("x")));
}

// The name list the register offers is in the order every other customer list of the store uses.
void TstCadastroClientes::listaDeNomesNaOrdemDaLoja()
{
    teste::Ambiente amb;
    // Names cover accents, case variants, an empty name, digits and an exact duplicate (MARIA
    // twice).
    const QStringList nomes{"ÉRICA",        "eduardo", "EDUARDO", "ÁLVARO", "alvaro",    "ZÉLIA",
                            "JOÃO D'ÁVILA", "JOAO",    "joão",    "",       "CONCEIÇÃO", "CONCEICAO",
                            "BRUNO 10",     "BRUNO 9", "MARIA",   "MARIA",  "Ângela",    "ANGELA"};
    for (int i = 0; i < nomes.size(); ++i)
        teste::Loja().cliente(QStringLiteral("%1").arg(nomes.size() - i, 4, 10, QLatin1Char('0')), nomes.at(i));
    const QStringList esperado =
        teste::linhasDe(QStringLiteral("SELECT A1 FROM CADA ORDER BY A1 COLLATE PTBR, CODIGO"));
    const auto lidos = CadastroClientes::nomes();
    QVERIFY(lidos);
    QCOMPARE(*lidos, esperado);
    QCOMPARE(lidos->first(), QString());
    QCOMPARE(lidos->last(), QStringLiteral("ZÉLIA"));
}

void TstCadastroClientes::nomesComecandoDaClassificacao_data()
{
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<QStringList>("esperado");
    // One more than asked when there are more: the drop-down knows its list is cut.
    QTest::newRow("todos, cortada") << "ma" << 2 << QString() << QStringList{"MARCOS", "MARIA", "MARTA"};
    // MARTA and JOÃO are seeded without A26 and still count among CLIENTE, while MARIA's stored
    // "cliente" matches too.
    QTest::newRow("clientes, cortada") << "MA" << 1 << "CLIENTE" << QStringList{"MARIA", "MARTA"};
    QTest::newRow("clientes, inteira") << "mar" << 5 << "cliente" << QStringList{"MARIA", "MARTA"};
    QTest::newRow("clientes, acento") << "jo" << 5 << "CLIENTE" << QStringList{"JOÃO"};
    // An empty prefix lists every name of the classification: JOSÉ and MARCOS despite their stored
    // cases.
    QTest::newRow("representantes") << "" << 5 << "REPRESENTANTE" << QStringList{"JOSÉ", "MARCOS"};
    QTest::newRow("nenhum") << "X" << 5 << "CLIENTE" << QStringList{};
}

// A drop-down of one classification (the order's customers) reads only the first of those names beginning with
// what is typed, in the order of the whole list, never another classification's.
void TstCadastroClientes::nomesComecandoDaClassificacao()
{
    QFETCH(QString, prefixo);
    QFETCH(int, maximo);
    QFETCH(QString, classificacao);
    QFETCH(QStringList, esperado);
    teste::Ambiente amb;
    teste::Loja()
        .cliente(QStringLiteral("0001"), QStringLiteral("MARTA"))
        .cliente(QStringLiteral("0002"), QStringLiteral("MARCOS"),
                 {{QStringLiteral("A26"), QStringLiteral("REPRESENTANTE")}})
        .cliente(QStringLiteral("0003"), QStringLiteral("MARIA"), {{QStringLiteral("A26"), QStringLiteral("cliente")}})
        .cliente(QStringLiteral("0004"), QStringLiteral("JOSÉ"),
                 {{QStringLiteral("A26"), QStringLiteral("Representante")}})
        .cliente(QStringLiteral("0005"), QStringLiteral("JOÃO"));
    const auto lidos = CadastroClientes::nomesComecando(prefixo, maximo, classificacao);
    QVERIFY(lidos);
    QCOMPARE(*lidos, esperado);
}

void TstCadastroClientes::classificadosComOuSemIndice_data()
{
    QTest::addColumn<bool>("semIndice");
    QTest::newRow("com o índice da classificação") << false;
    // A store written before the index, opened by a copy that does not write it.
    QTest::newRow("sem o índice") << true;
}

// Suppliers and representatives are found by their classification, in any case of letters, whether or not the
// store has the classification's index.
void TstCadastroClientes::classificadosComOuSemIndice()
{
    QFETCH(bool, semIndice);
    teste::Ambiente amb;
    teste::Loja()
        .cliente(QStringLiteral("0001"), QStringLiteral("MARTA"))
        .cliente(QStringLiteral("0002"), QStringLiteral("MARCOS"),
                 {{QStringLiteral("A26"), QStringLiteral("Representante")},
                  {QStringLiteral("A2"), QStringLiteral("MARCÃO")}})
        .cliente(QStringLiteral("0003"), QStringLiteral("TECIDOS SUL"),
                 {{QStringLiteral("A26"), QStringLiteral("fornecedor")}})
        .cliente(QStringLiteral("0004"), QStringLiteral("JOSÉ"),
                 {{QStringLiteral("A26"), QStringLiteral("REPRESENTANTE")}});
    if (semIndice)
        QVERIFY(Banco::exec(QStringLiteral("DROP INDEX ix_CADA_A26")));
    const auto representantes = ConsultaPessoa::nomesRepresentantes();
    QVERIFY(representantes);
    // MARCOS appears as MARCÃO, the value of his A2, while JOSÉ without A2 appears under his name;
    // the list is sorted on what is shown.
    QCOMPARE(*representantes, (QStringList{QStringLiteral("JOSÉ"), QStringLiteral("MARCÃO")}));
    const auto fornecedores = ConsultaPessoa::nomesFornecedores();
    QVERIFY(fornecedores);
    // Stored as "fornecedor", yet found as a supplier.
    QCOMPARE(*fornecedores, QStringList{QStringLiteral("TECIDOS SUL")});
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstCadastroClientes)
#include "tst_cadastroclientes.moc"
