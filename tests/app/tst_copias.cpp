// Two copies of the program on one data folder: every register's delete of a record it loaded, after the
// other copy changed or deleted that record. The delete deletes nothing and says what happened.

#include "accounts/baixaconta.h"
#include "accounts/movimentodia.h"
#include "accounts/tituloconta.h"
#include "cash/lancamentocaixa.h"
#include "cash/livrocaixa.h"
#include "common/banco.h"
#include "common/mensagem.h"
#include "documents/livroduplicatas.h"
#include "documents/livrorecibos.h"
#include "people/cadastroclientes.h"
#include "people/salafuncionarios.h"
#include "people/telefoneagenda.h"
#include "products/referencia.h"
#include "stock/movimento.h"
#include "suppliers/cadastrofornecedores.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace tavra;

namespace {

// The delete of one copy, as it loaded the record: run later, after the other copy acted.
using Exclusao = std::function<Resultado()>;

// One register: how a record is stored, how a copy loads it (keeping what its delete compares), the
// other copy's change and its delete, and the tables the record lives in.
struct Registro
{
    const char* nome;
    // Runs inside the test's own environment and leaves the record, and any rows that hang on it,
    // in the store before any copy loads it.
    std::function<void()> guarda;
    // Plays copy B's load: it reads the record's fingerprint now and returns a delete that carries
    // that fingerprint, so a change made after this call makes the delete's copy stale.
    std::function<Exclusao()> carrega;
    // SQL statements run in order through teste::gravaNaLoja as the other copy's change; each must
    // touch a row the fingerprint covers, or the delete would not see it.
    QStringList altera;
    QStringList exclui;
    // Read whole by guardado before and after the delete, so it must list every table the
    // register's delete writes to.
    QStringList tabelas;
};

// Rebuilt on every call and picked by position, so the order of entries must stay the same between
// the data function and the test.
QList<Registro> registros()
{
    return {
        {"produto",
         [] {
             teste::Loja().referencia("0001", "CAMISA", {2, 3});
         },
         [] {
             // The fingerprint is taken here, at load, and captured by value in the returned
             // delete.
             const auto a = Referencia::assinatura("0001");
             return [a] { return Referencia::apaga("0001", a); };
         },
         {"UPDATE GRUPO SET E2 = 'CAMISA LISA' WHERE GR = '0001'"},
         {"DELETE FROM GRUPO WHERE GR = '0001'"},
         {"GRUPO"}},
        {"fornecedor e contatos",
         [] {
             teste::Loja().fornecedor("000001", "ALFA");
             // Three contact rows give the delete more than one row to remove from the second
             // table.
             for (const char* c : {"ANA", "BIA", "CAIO"})
                 teste::Loja::insere("FORNE2", {{"CD", "000001"}, {"A1", c}});
         },
         [] {
             const auto a = CadastroFornecedores::assinatura("000001");
             return [a] { return CadastroFornecedores::exclui("000001", a); };
         },
         {"UPDATE CLI SET a8 = '1133334444' WHERE a1 = '000001'"},
         {"DELETE FROM CLI WHERE a1 = '000001'", "DELETE FROM FORNE2 WHERE CD = '000001'"},
         {"CLI", "FORNE2"}},
        {"movimento",
         [] {
             teste::Loja()
                 .movimento("ENTRA", "00000001", "0001", {{2, 3}}, {{"NOME", "ALFA"}})
                 .movimento("ENTRA", "00000001", "0002", {{3, 1}}, {{"NOME", "ALFA"}});
         },
         [] {
             // The movement holds two lines (items 0001 and 0002); the other copy's change adds a
             // third line rather than editing one.
             auto m = Movimento::carrega(TipoMovimento::Entrada, "00000001");
             // The delete's outcome is read from the conferencia member of what apaga returns.
             return [m]() mutable { return m->apaga(TipoMovimento::Entrada).conferencia; };
         },
         {"INSERT INTO ENTRA (CODIGO, NOME, REFERENCIA, X4, QTDA) VALUES ('00000001', 'ALFA', '0003', 2, 2)"},
         {"DELETE FROM ENTRA WHERE CODIGO = '00000001'"},
         {"ENTRA"}},
        {"cliente e dependentes",
         [] { teste::Loja().cliente("0001", "ANA").dependente("ANA", "LIA"); },
         [] {
             // The other copy's change adds a dependent, RUI, to ANA; its delete removes every
             // dependent row.
             const auto c = CadastroClientes::porCodigo("0001");
             const QByteArray a = c->assinatura;
             return [a] { return CadastroClientes::exclui("0001", a); };
         },
         {"INSERT INTO DEPE (A1, NOME) VALUES ('ANA', 'RUI')"},
         {"DELETE FROM CADA WHERE CODIGO = '0001'", "DELETE FROM DEPE"},
         {"CADA", "DEPE"}},
        {"funcionário",
         [] {
             teste::Loja::insere("SALA", {{"X1", "0001"}, {"X2", "ANA"}, {"X3", "CAIXA"}});
         },
         [] {
             // Loaded by name but deleted by code 0001, the same row inserted above.
             const auto c = SalaFuncionarios::porNome("ANA");
             const QByteArray a = c->assinatura;
             return [a] { return SalaFuncionarios::apaga("0001", a); };
         },
         {"UPDATE SALA SET X3 = 'GERENTE' WHERE X1 = '0001'"},
         {"DELETE FROM SALA WHERE X1 = '0001'"},
         {"SALA"}},
        {"agenda",
         [] {
             teste::Loja::insere("TELEFONE", {{"ID", "000001"}, {"A1", "ANA"}, {"A5", "1111"}});
         },
         [] {
             const auto c = TelefoneAgenda::carrega("000001");
             const QByteArray a = c->assinatura;
             return [a] { return TelefoneAgenda::apaga("000001", a); };
         },
         {"UPDATE TELEFONE SET A5 = '2222' WHERE ID = '000001'"},
         {"DELETE FROM TELEFONE WHERE ID = '000001'"},
         {"TELEFONE"}},
        {"recibo",
         [] {
             teste::Loja::insere("RECI", {{"CODIGO", "00001"}, {"R2", "ANA"}, {"R4", "2024-03-15"}, {"R9", 100000}});
         },
         [] {
             const auto c = LivroRecibos::carrega("00001");
             const QByteArray a = c->assinatura;
             return [a] { return LivroRecibos::livro().apaga({"00001", a}); };
         },
         {"UPDATE RECI SET R13 = 'BIA' WHERE CODIGO = '00001'"},
         {"DELETE FROM RECI WHERE CODIGO = '00001'"},
         {"RECI"}},
        {"duplicata",
         [] {
             teste::Loja::insere("DP", {{"CODIGO", "00001"}, {"A9", "ANA"}, {"A5", "2024-03-15"}, {"A4", 100000}});
         },
         [] {
             const auto c = LivroDuplicatas::carrega("00001");
             const QByteArray a = c->assinatura;
             return [a] { return LivroDuplicatas::livro().apaga({"00001", a}); };
         },
         {"UPDATE DP SET A4 = 200000 WHERE CODIGO = '00001'"},
         {"DELETE FROM DP WHERE CODIGO = '00001'"},
         {"DP"}},
        {"conta do movimento do dia",
         [] {
             teste::Loja::insere("CONTAS", {{"CODIGO", "000001"},
                                            {"D1", TituloConta::Receber},
                                            {"D2", "2024-03-15"},
                                            {"D5", 100000},
                                            {"BX", TituloConta::Baixada}});
         },
         [] {
             // The day's movement lists the account with its row's fingerprint; the delete compares that.
             const auto dia = MovimentoDia::doDia(QDate(2024, 3, 15));
             // The only account stored is settled and dated that day, so it is the day's first
             // credit.
             const QByteArray a = dia->creditos.value(0).assinatura;
             return [a] { return TituloConta::apaga("000001", a); };
         },
         {"UPDATE CONTAS SET D5 = 200000 WHERE CODIGO = '000001'"},
         {"DELETE FROM CONTAS WHERE CODIGO = '000001'"},
         {"CONTAS"}},
        {"conta aberta",
         [] {
             // D3 is 2024-03-15, inside the other copy's purge up to 2024-03-31, so the purge
             // removes it.
             teste::Loja::insere("CONTAS", {{"CODIGO", "000001"},
                                            {"D1", TituloConta::Receber},
                                            {"D3", "2024-03-15"},
                                            {"D5", 100000},
                                            {"D9", "ANA"},
                                            {"BX", TituloConta::Aberta}});
         },
         [] {
             // Here the fingerprint comes from the settlement window's load of the open account.
             const QByteArray a = BaixaConta::carrega("000001")->assinatura;
             return [a] { return TituloConta::apaga("000001", a); };
         },
         {"UPDATE CONTAS SET D5 = 200000 WHERE CODIGO = '000001'"},
         // A period purge of the other copy.
         {"DELETE FROM CONTAS WHERE D3 <= '2024-03-31'"},
         {"CONTAS"}},
        {"lançamento do caixa",
         [] {
             LancamentoCaixa l;
             l.a1 = QDate(2024, 3, 15);
             l.a2 = LancamentoCaixa::Credito;
             l.a5 = Money::fromCentavos(1000);
             l.a6 = "TROCO";
             QVERIFY(LivroCaixa::lanca(l));
         },
         [] {
             // Chooses the cash book's first row, as the window would, before the other copy acts.
             std::optional<LancamentoCaixa> escolhido;
             QSqlQuery q = Banco::sql("SELECT * FROM CAIXA");
             if (q.next())
                 escolhido = LancamentoCaixa::daLinha(q.record());
             return [escolhido] {
                 // A number no longer stored is, for the entry this copy chose, one deleted meanwhile.
                 const Resultado r = LivroCaixa::apaga(escolhido->codigo, escolhido);
                 // Example: after the other copy runs DELETE FROM CAIXA, apaga finds no entry with
                 // the chosen code and returns NaoEncontrado, which is reported as
                 // ExcluidoEmOutraTela like the other registers.
                 return r == Resultado::NaoEncontrado ? Resultado::ExcluidoEmOutraTela : r;
             };
         },
         {"UPDATE CAIXA SET A5 = 20000"},
         {"DELETE FROM CAIXA"},
         {"CAIXA"}},
    };
}

// Every row of the record's tables, to tell that nothing at all was deleted or changed.
QByteArray guardado(const QStringList& tabelas)
{
    // Tables are joined in the listed order; a table whose fingerprint cannot be read adds "?"
    // instead.
    QByteArray r;
    for (const QString& t : tabelas)
        r += Banco::assinatura(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(t)).value_or("?");
    return r;
}

void executa(const QStringList& comandos)
{
    // Each statement is checked on its own, and a failure names the statement that failed.
    for (const QString& c : comandos)
        QVERIFY2(teste::gravaNaLoja(c), qPrintable(c));
}

} // namespace

class TstCopias : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Copy A and copy B load the same record; A changes it (or deletes it), then B deletes what it loaded.
    void excluiDepoisDaOutraCopia_data()
    {
        QTest::addColumn<int>("registro");
        QTest::addColumn<bool>("outraExclui");
        // Two rows for each register, the other copy changing or deleting; the row carries the
        // register's index, not the register.
        const QList<Registro> rs = registros();
        for (int i = 0; i < rs.size(); ++i) {
            QTest::addRow("%s: alterado na outra cópia", rs.at(i).nome) << i << false;
            QTest::addRow("%s: excluído na outra cópia", rs.at(i).nome) << i << true;
        }
    }
    void excluiDepoisDaOutraCopia()
    {
        QFETCH(int, registro);
        QFETCH(bool, outraExclui);
        // A fresh copy of the register, so its functions run against this row's environment only.
        const Registro r = registros().at(registro);
        teste::Ambiente amb;
        // Order matters: store, load copy B, let the other copy act, then snapshot; the snapshot
        // comes after the other copy so that only the delete's own effect is compared.
        r.guarda();
        const Exclusao copiaB = r.carrega();
        executa(outraExclui ? r.exclui : r.altera);
        const QByteArray antes = guardado(r.tabelas);

        const Resultado c = copiaB();
        // A change gives AlteradoEmOutraTela and a delete gives ExcluidoEmOutraTela; any other
        // result, Feito included, fails.
        QCOMPARE(c, outraExclui ? Resultado::ExcluidoEmOutraTela : Resultado::AlteradoEmOutraTela);
        QCOMPARE(guardado(r.tabelas), antes);
        // The clerk's message for each result: a deleted record says nothing was changed, a
        // changed one asks to load it again.
        QCOMPARE(Textos::recusa(c, Textos::Ato::Excluir),
                 outraExclui ? QStringLiteral("Este registro foi excluído em outra tela ou terminal desde que foi "
                                              "carregado. Nada foi alterado.")
                             : QStringLiteral("Este registro foi alterado em outra tela ou terminal desde que foi "
                                              "carregado. Carregue-o novamente antes de excluir."));
    }

    // Loaded again, the record is deleted, with all its rows.
    void excluiOCarregado_data()
    {
        QTest::addColumn<int>("registro");
        const QList<Registro> rs = registros();
        for (int i = 0; i < rs.size(); ++i)
            QTest::addRow("%s", rs.at(i).nome) << i;
    }
    void excluiOCarregado()
    {
        QFETCH(int, registro);
        const Registro r = registros().at(registro);
        teste::Ambiente amb;
        r.guarda();
        // Both copies load before either deletes, so both hold the same fingerprint.
        const Exclusao copiaA = r.carrega();
        const Exclusao copiaB = r.carrega();
        // With nothing changed since the load, copy A's delete succeeds and must empty every
        // listed table, dependent and contact rows included.
        QCOMPARE(copiaA(), Resultado::Feito);
        for (const QString& t : r.tabelas)
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt(), 0);
        // The other copy, which loaded it too, is told it is gone.
        QCOMPARE(copiaB(), Resultado::ExcluidoEmOutraTela);
    }
};

QTEST_MAIN(TstCopias)
#include "tst_copias.moc"
