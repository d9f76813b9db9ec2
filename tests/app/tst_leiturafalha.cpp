// A register that cannot be read (here: its table renamed away, as a damaged or locked file would answer)
// is never taken for "not there": the screens that look a product, a customer, a supplier, the stock, the
// staff or an option list up say the operation failed, and show no description, stock or address as if the
// look-up had found nothing.

#include "accounts/tituloconta.h"
#include "app/aplicacao.h"
#include "app/loja.h"
#include "cash/lancamentocaixa.h"
#include "common/banco.h"
#include "common/dadosloja.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "labels/margensetiqueta.h"
#include "people/cadastroclientes.h"
#include "people/consultapessoa.h"
#include "people/salafuncionarios.h"
#include "people/telefoneagenda.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "products/referencia.h"
#include "salesreports/pesquisavendas.h"
#include "stockquery/saldoestoque.h"
#include "stocktake/contagemestoque.h"
#include "suppliers/cadastrofornecedores.h"
#include "suppliers/consultafornecedor.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>

using namespace tavra;

namespace {

// One read of the registers, and whether it answered "could not read" (rather than a value or nothing).
struct Leitura
{
    const char* tabela; // the table whose loss it must notice
    std::function<bool()> falhou;
};

template <class T> bool semValor(const std::optional<T>& v)
{
    return !v.has_value();
}

const QMap<QString, Leitura>& leituras()
{
    const QString ana = QStringLiteral("ANA"), maria = QStringLiteral("MARIA");
    static const QMap<QString, Leitura> l{
        {QStringLiteral("staff: person by name"), {"SALA", [=] { return SalaFuncionarios::porNome(ana).falhou(); }}},
        {QStringLiteral("phone book: contact"),
         {"TELEFONE", [] { return TelefoneAgenda::carrega("000001").falhou(); }}},
        {QStringLiteral("phone book: search"), {"TELEFONE", [] { return semValor(TelefoneAgenda::todos()); }}},
        {QStringLiteral("customers: suppliers' names"),
         {"CADA", [] { return semValor(ConsultaPessoa::nomesFornecedores()); }}},
        {QStringLiteral("customers: customers' names"),
         {"CADA", [] { return semValor(ConsultaPessoa::nomesClientes()); }}},
        {QStringLiteral("customers: representatives"),
         {"CADA", [] { return semValor(ConsultaPessoa::nomesRepresentantes()); }}},
        {QStringLiteral("customers: in name order"),
         {"CADA", [] { return semValor(CadastroClientes::emOrdemDeNome()); }}},
        {QStringLiteral("customers: how many"), {"CADA", [] { return semValor(CadastroClientes::quantidade()); }}},
        {QStringLiteral("customers: name containing"),
         {"CADA", [] { return semValor(CadastroClientes::comNomeContendo("AR", {})); }}},
        {QStringLiteral("customers: dependants"),
         {"DEPE", [=] { return semValor(CadastroClientes::dependentes(maria)); }}},
        {QStringLiteral("customers: by code"), {"CADA", [] { return CadastroClientes::porCodigo("0001").falhou(); }}},
        {QStringLiteral("customers: by name"), {"CADA", [=] { return CadastroClientes::porNome(maria).falhou(); }}},
        {QStringLiteral("customers: by name, dependants unreadable"),
         {"DEPE", [=] { return CadastroClientes::porNome(maria).falhou(); }}},
        {QStringLiteral("customers: by CPF"),
         {"CADA", [] { return CadastroClientes::porColuna("A24", "52998224725").falhou(); }}},
        {QStringLiteral("customers: names"), {"CADA", [] { return semValor(CadastroClientes::nomes()); }}},
        {QStringLiteral("customers: every name"), {"CADA", [] { return semValor(ConsultaPessoa::nomesCadastro()); }}},
        {QStringLiteral("customers: for a sale"),
         {"CADA", [=] { return ConsultaPessoa::clienteVenda(maria).falhou(); }}},
        {QStringLiteral("store settings"), {"EMPE", [] { return semValor(shell::Loja::le()); }}},
        {QStringLiteral("store's name"), {"EMPE", [] { return semValor(DadosLoja::le()); }}},
        {QStringLiteral("size names"), {"GRADE", [] { return semValor(GradeTamanhos::le()); }}},
        {QStringLiteral("label margins"), {"MARGEM", [] { return semValor(MargensEtiqueta::carrega()); }}},
        {QStringLiteral("staff: next code"), {"SALA", [] { return semValor(SalaFuncionarios::proximoCodigo()); }}},
        {QStringLiteral("phone book: next number"),
         {"TELEFONE", [] { return semValor(TelefoneAgenda::proximoNumero()); }}},
        {QStringLiteral("products: list"),
         {"GRUPO", [] { return semValor(ConsultaProduto::lista(ConsultaProduto::Filtro::Todos)); }}},
        {QStringLiteral("products: descriptions"), {"GRUPO", [] { return semValor(ConsultaProduto::descricoes()); }}},
        {QStringLiteral("products: reference"), {"GRUPO", [] { return Referencia::carrega("0001").falhou(); }}},
        {QStringLiteral("products: keys"), {"GRUPO", [] { return semValor(Referencia::chaves()); }}},
        {QStringLiteral("stock: total of a reference"), {"ENTRA", [] { return LeSaldoEstoqueTotal("0001").falhou(); }}},
        {QStringLiteral("stock-taking: product"),
         {"GRUPO", [] { return ContagemEstoque::consulta("000102", {}).falhou; }}},
        {QStringLiteral("stock-taking: stock"),
         {"ENTRA", [] { return ContagemEstoque::consulta("000102", {}).falhou; }}},
        {QStringLiteral("suppliers: by code"),
         {"CLI", [] { return CadastroFornecedores::porCodigo("0001").falhou(); }}},
        {QStringLiteral("suppliers: by name"),
         {"CLI", [] { return CadastroFornecedores::porNome("FÁBRICA").falhou(); }}},
        {QStringLiteral("suppliers: in name order"),
         {"CLI", [] { return semValor(CadastroFornecedores::porOrdemDeNome()); }}},
        {QStringLiteral("suppliers: contacts"),
         {"FORNE2", [] { return semValor(CadastroFornecedores::contatos("0001")); }}},
        {QStringLiteral("suppliers: carriers"),
         {"TRAN", [] { return semValor(CadastroFornecedores::transportadoras()); }}},
        {QStringLiteral("sale numbers in the accounts"),
         {"CONTAS", [] { return semValor(TituloConta::maiorVenda(8)); }}},
        {QStringLiteral("sale number in the accounts"),
         {"CONTAS", [] { return semValor(TituloConta::temVenda("00000001")); }}},
        {QStringLiteral("sale numbers in the cash book"),
         {"CAIXA", [] { return semValor(LancamentoCaixa::maiorVenda(8)); }}},
        {QStringLiteral("sale number in the cash book"),
         {"CAIXA", [] { return semValor(LancamentoCaixa::temVenda("00000001")); }}},
    };
    return l;
}

// The registers every read above finds something in.
void registros()
{
    teste::Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {2},
                                           {{QStringLiteral("E3"), QStringLiteral("F-1")}});
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"),
                          {{QStringLiteral("A9"), QStringLiteral("RUA A, 1")},
                           {QStringLiteral("A4"), QStringLiteral("(11) 5555-1234")},
                           {QStringLiteral("A24"), QStringLiteral("52998224725")}});
    teste::Loja().dependente(QStringLiteral("MARIA"), QStringLiteral("JOÃO"));
    teste::Loja().fornecedor(QStringLiteral("0001"), QStringLiteral("FÁBRICA"));
    teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{2, 5}});
    teste::Loja::insere(QStringLiteral("SALA"), {{QStringLiteral("X1"), QStringLiteral("0001")},
                                                 {QStringLiteral("X2"), QStringLiteral("ANA")}});
    teste::Loja::insere(QStringLiteral("TELEFONE"), {{QStringLiteral("ID"), QStringLiteral("000001")},
                                                     {QStringLiteral("A1"), QStringLiteral("ANA")}});
    teste::Loja::insere(QStringLiteral("TELEFONE"), {{QStringLiteral("ID"), QStringLiteral("000002")},
                                                     {QStringLiteral("A1"), QStringLiteral("BETO")}});
}

} // namespace

class TstLeituraFalha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Janelas::limpaRegistro();
        registraTodasJanelas();
    }
    void cleanup() { Janelas::fechaTodas(); }

    void consultasDistinguemFalhaDeNada()
    {
        teste::Ambiente amb;
        teste::Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {2},
                                               {{QStringLiteral("E3"), QStringLiteral("F-1")}});
        teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
        QVERIFY(ConsultaProduto::carrega(QStringLiteral("0001")));
        QVERIFY(!ConsultaProduto::carrega(QStringLiteral("0002")) &&
                !ConsultaProduto::carrega(QStringLiteral("0002")).falhou());
        QVERIFY(!ConsultaPessoa::dadosDocumento(QStringLiteral("JOSE")).falhou());

        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE GRUPO RENAME TO GRUPO_FORA")));
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CADA RENAME TO CADA_FORA")));
        QVERIFY(ConsultaProduto::carrega(QStringLiteral("0001")).falhou());
        QVERIFY(ConsultaProduto::referenciaDoFornecedor(QStringLiteral("F-1")).falhou());
        QVERIFY(ConsultaProduto::referenciaDaDescricao(QStringLiteral("CAMISA")).falhou());
        QVERIFY(ConsultaPessoa::dadosDocumento(QStringLiteral("MARIA")).falhou());
        QVERIFY(ConsultaPessoa::dadosParaPedido(QStringLiteral("MARIA")).falhou());
    }

    // The supplier register, the staff and the stock: a failed read is no value, never an empty list, "no
    // such supplier" or a stock of zero.
    void leiturasDistinguemFalhaDeNada()
    {
        teste::Ambiente amb;
        teste::Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {2});
        teste::Loja().fornecedor(QStringLiteral("0001"), QStringLiteral("FÁBRICA"));
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{2, 5}});
        QCOMPARE(CadastroFornecedores::existe(QStringLiteral("0002")), std::optional<bool>(false));
        QVERIFY(ConsultaFornecedor::nomes());
        QVERIFY(SalaFuncionarios::lista(true));
        QCOMPARE(LeSaldoEstoque(QStringLiteral("0001")).valorOu({})[1], 5.0);

        for (const char* tabela : {"CLI", "SALA", "ENTRA"})
            QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_FORA").arg(QLatin1String(tabela))));
        QVERIFY(!CadastroFornecedores::existe(QStringLiteral("0001")));
        QVERIFY(!ConsultaFornecedor::nomes());
        QVERIFY(!SalaFuncionarios::lista(true));
        QVERIFY(!SalaFuncionarios::lista(false));
        QVERIFY(!ConsultaPessoa::nomesFuncionarios());
        QVERIFY(!PesquisaVendas::vendedores());
        QVERIFY(LeSaldoEstoque(QStringLiteral("0001")).falhou());
        QVERIFY(SaldoEstoqueTotalPorReferencia().falhou());
    }

    // Each read of the registers tells a register it cannot read from one that holds nothing: it reads
    // fine while the table is there, and answers a failure once the table is gone.
    void leituraFalhaSemTabela_data()
    {
        QTest::addColumn<QString>("leitura");
        for (const QString& nome : leituras().keys())
            QTest::newRow(qPrintable(nome)) << nome;
    }

    void leituraFalhaSemTabela()
    {
        QFETCH(QString, leitura);
        const Leitura& l = leituras().value(leitura);
        teste::Ambiente amb;
        registros();
        QVERIFY(!l.falhou());
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE %1 RENAME TO FORA").arg(QLatin1String(l.tabela))));
        QVERIFY(l.falhou());
    }

    // The clerk picks another contact of the phone book when it cannot be read: the screen says so and keeps
    // the list page, and the fields of the contact shown before do not pass for the one picked.
    void agendaIlegivel()
    {
        teste::Ambiente amb;
        registros();
        QWidget* w = Janelas::abre(QStringLiteral("TELEFONE"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* lista = teste::acha<QTableWidget>(w, QStringLiteral("DBGrid1"));
        auto* abas = teste::acha<QTabWidget>(w, QStringLiteral("SSTab1"));
        lista->setFocus();
        lista->setCurrentCell(0, 1);
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("A1"))), QStringLiteral("ANA"));
        abas->setCurrentIndex(0);
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE TELEFONE RENAME TO FORA")));
        amb.limpaMensagens();
        lista->setFocus();
        lista->setCurrentCell(1, 1);
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(abas->currentIndex(), 0);
        QCOMPARE(lista->rowCount(), 2);
    }

    // A screen whose lists cannot be read when it opens says so; it does not offer empty lists as if the store
    // had no suppliers, staff, groups or entry types.
    void aberturaDizQueFalhou_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("movement: supplier names") << "ENTRADA"
                                                  << "CLI";
        QTest::newRow("staff register") << "SALACAD"
                                        << "SALA";
        QTest::newRow("phone book") << "TELEFONE"
                                    << "TELEFONE";
        QTest::newRow("store settings") << "EMPRE"
                                        << "EMPE";
        QTest::newRow("customer register") << "Cadastro"
                                           << "CADA";
        QTest::newRow("sale: customers") << "VENDA"
                                         << "CADA";
        QTest::newRow("sales search: customers") << "BUSVENDA"
                                                 << "CADA";
        QTest::newRow("receipt: payers") << "RECIBO"
                                         << "CADA";
        QTest::newRow("receipt: next number") << "RECIBO"
                                              << "RECI";
        QTest::newRow("bill: next number") << "DUPLI"
                                           << "DP";
        QTest::newRow("product: next reference") << "PRODUTO"
                                                 << "GRUPO";
        QTest::newRow("promissory note: debtors") << "NP"
                                                  << "CADA";
        QTest::newRow("cash book: entry types") << "CAIXA"
                                                << "C7";
        QTest::newRow("stock query: product groups") << "CONSULTA"
                                                     << "GRUPOLISTA";
        QTest::newRow("stock by group: product groups") << "GRUPOS"
                                                        << "GRUPOLISTA";
        QTest::newRow("sales search: salespeople") << "BUSVENDA"
                                                   << "SALA";
        QTest::newRow("sale: salespeople") << "VENDA"
                                           << "SALA";
        QTest::newRow("receipt: received by") << "RECIBO"
                                              << "SALA";
        // The size names beside every per-size figure, and the store's data kept with each document.
        QTest::newRow("sale: size names") << "VENDA"
                                          << "GRADE";
        QTest::newRow("size grid") << "GRADE"
                                   << "GRADE";
        QTest::newRow("product: size names") << "PRODUTO"
                                             << "GRADE";
        QTest::newRow("movement: size names") << "ENTRADA"
                                              << "GRADE";
        QTest::newRow("stock-taking: size names") << "balanco"
                                                  << "GRADE";
        QTest::newRow("exchange: size names") << "troca"
                                              << "GRADE";
        QTest::newRow("stock query: size names") << "CONSULTA"
                                                 << "GRADE";
        QTest::newRow("labels: margins") << "ETI"
                                         << "MARGEM";
        QTest::newRow("labels: store's name") << "ETI"
                                              << "EMPE";
        QTest::newRow("receipt: store's name") << "RECIBO"
                                               << "EMPE";
        QTest::newRow("bill: store's name") << "DUPLI"
                                            << "EMPE";
    }

    void aberturaDizQueFalhou()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        teste::Ambiente amb;
        teste::Loja().gradePadrao();
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE %1 RENAME TO FORA").arg(tabela)));
        amb.limpaMensagens();
        QWidget* w = Janelas::abre(tela);
        QVERIFY(w);
        teste::processa();
        QVERIFY2(amb.textos().contains(Textos::OperacaoNaoRealizada), qPrintable(amb.textos().join(" | ")));
    }

    // The clerk looks a customer up by name, code or CPF when the register cannot be read: the screen says
    // so, and takes the customer neither for a new one (no dependants of that name brought in, no code
    // proposed) nor for one found.
    void clienteIlegivel_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("name") << "A1"
                              << "MARIA";
        QTest::newRow("code") << "NN"
                              << "1";
        QTest::newRow("CPF") << "A24"
                             << "52998224725";
    }

    void clienteIlegivel()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        teste::Ambiente amb;
        registros();
        QWidget* w = Janelas::abre(QStringLiteral("Cadastro"));
        QVERIFY(w);
        teste::processa();
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CADA RENAME TO FORA")));
        amb.limpaMensagens();

        QWidget* c = teste::acha(w, campo);
        teste::foca(c);
        if (auto* combo = qobject_cast<QComboBox*>(c))
            teste::digita(combo->lineEdit(), texto);
        else
            teste::digita(c, texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        teste::processa();

        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("A9"))), QString());
        QCOMPARE(teste::acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 0);
        // Nothing stored either: the register is left as it was.
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE FORA RENAME TO CADA")));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toInt(), 1);
    }

    // At the counter the clerk picks the sale's customer when the register cannot be read: the screen says
    // so and shows no phone, document or debt as if the customer were a walk-in.
    void clienteDaVendaIlegivel()
    {
        teste::Ambiente amb;
        registros();
        QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
        QVERIFY(w);
        teste::processa();
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command10")));
        teste::processa();
        const QString devendo = textoDe(teste::acha(w, QStringLiteral("SDC")));
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CADA RENAME TO FORA")));
        amb.limpaMensagens();

        auto* cliente = teste::acha<QComboBox>(w, QStringLiteral("c1"));
        teste::foca(cliente);
        teste::digita(cliente->lineEdit(), QStringLiteral("MARIA"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        teste::processa();

        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("c2"))), QString());
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("c3"))), QString());
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("SDC"))), devendo);
    }

    // The clerk starts a new person or contact when the register cannot be read: no code is proposed, and
    // the screen says why besides the list it could not read either.
    void proximoCodigoIlegivel_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("novo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("proposto"); // while the register reads
        QTest::newRow("staff") << "SALACAD"
                               << "SALA"
                               << "we"
                               << "X1"
                               << "0002";
        QTest::newRow("phone book") << "TELEFONE"
                                    << "TELEFONE"
                                    << "gh"
                                    << "id"
                                    << "000003";
    }

    void proximoCodigoIlegivel()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, novo);
        QFETCH(QString, codigo);
        QFETCH(QString, proposto);
        teste::Ambiente amb;
        registros();
        QWidget* w = Janelas::abre(tela);
        QVERIFY(w);
        teste::processa();
        QCOMPARE(textoDe(teste::acha(w, codigo)), proposto);
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE %1 RENAME TO FORA").arg(tabela)));
        amb.limpaMensagens();
        w->findChild<QAction*>(novo)->trigger();
        teste::processa();
        QCOMPARE(amb.textos(), (QStringList{Textos::OperacaoNaoRealizada, Textos::OperacaoNaoRealizada}));
        QCOMPARE(textoDe(teste::acha(w, codigo)), QString());
    }

    // Moving through the supplier register from a code when the register cannot be read: the screen says the
    // operation failed instead of jumping to the first supplier as if the code were not there.
    void fornecedorIlegivel_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("next") << "Command11";
        QTest::newRow("previous") << "Command10";
    }

    void fornecedorIlegivel()
    {
        QFETCH(QString, botao);
        teste::Ambiente amb;
        teste::Loja().fornecedor(QStringLiteral("0001"), QStringLiteral("FÁBRICA"));
        teste::Loja().fornecedor(QStringLiteral("0002"), QStringLiteral("MALHARIA"));
        QWidget* w = Janelas::abre(QStringLiteral("FORNE"));
        QVERIFY(w);
        teste::processa();
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command9")));
        teste::processa();
        const QString codigo = textoDe(teste::acha(w, QStringLiteral("A1")));
        QVERIFY(!codigo.isEmpty());
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE CLI RENAME TO FORA")));
        amb.limpaMensagens();
        teste::clica(teste::acha<QPushButton>(w, botao));
        teste::processa();
        QVERIFY2(amb.textos().contains(Textos::OperacaoNaoRealizada), qPrintable(amb.textos().join(" | ")));
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("A1"))), codigo);
    }

    // The sale window opened while the size grid could not be read: a code typed is refused with the failure,
    // never taken as an item of no size name; once the grid reads again, the same window sells with the name.
    void vendaSemGradeLegivel()
    {
        teste::Ambiente amb;
        registros();
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE GRADE RENAME TO FORA")));
        QWidget* w = Janelas::abre(QStringLiteral("VENDA"));
        QVERIFY(w);
        teste::processa();
        QVERIFY(amb.textos().contains(Textos::OperacaoNaoRealizada));
        amb.limpaMensagens();

        auto* gr = teste::acha<QLineEdit>(w, QStringLiteral("GR"));
        const auto codigo = [&] {
            teste::foca(gr);
            gr->clear();
            teste::digita(gr, QStringLiteral("000102"));
            teste::enter(gr);
            teste::processa();
        };
        codigo();
        // Refused on the page (a box would take the keys of the codes scanned behind it).
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("Recusa"))),
                 QStringLiteral("000102: ") + Textos::OperacaoNaoRealizada);
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("TP"))), QString());

        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE FORA RENAME TO GRADE")));
        amb.limpaMensagens();
        codigo();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("TP"))), QStringLiteral("P"));
    }

    // The label window opened while the kept margins could not be read shows none; the print made once they
    // read again keeps the margins as they were, never zeros in their place.
    void margensIlegiveisNaoViramZero()
    {
        teste::Ambiente amb;
        teste::Loja().gradePadrao();
        QVERIFY((MargensEtiqueta{5, 3, 0, 99}.grava()));
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE MARGEM RENAME TO FORA")));
        QWidget* w = Janelas::abre(QStringLiteral("ETI"));
        QVERIFY(w);
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        for (const char* campo : {"M1", "M2", "M3", "M4"})
            QCOMPARE(textoDe(teste::acha(w, QLatin1String(campo))), QString());

        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE FORA RENAME TO MARGEM")));
        teste::clica(teste::acha<QPushButton>(w, QStringLiteral("SSCommand7")));
        teste::processa();
        const auto m = MargensEtiqueta::carrega();
        QVERIFY(m);
        QCOMPARE((QList<int>{m->topo, m->esquerda, m->direita, m->base}), (QList<int>{5, 3, 0, 99}));
        QCOMPARE(textoDe(teste::acha(w, QStringLiteral("M4"))), QStringLiteral("99"));
    }

    // The clerk types a key the register holds and leaves the field; the register cannot be read.
    void telaDizQueFalhou_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("vazio"); // a field that must not be filled as if nothing were found
        QTest::newRow("movement: reference") << "ENTRADA"
                                             << "GR"
                                             << "0001"
                                             << "GRUPO"
                                             << "E2";
        QTest::newRow("movement: supplier code") << "ENTRADA"
                                                 << "CD"
                                                 << "F-1"
                                                 << "GRUPO"
                                                 << "GR";
        QTest::newRow("order: reference") << "PEDIDO"
                                          << "GR"
                                          << "0001"
                                          << "GRUPO"
                                          << "E2";
        QTest::newRow("order: description") << "PEDIDO"
                                            << "E2"
                                            << "CAMISA"
                                            << "GRUPO"
                                            << "GR";
        QTest::newRow("order: customer") << "PEDIDO"
                                         << "EE3"
                                         << "MARIA"
                                         << "CADA"
                                         << "";
        QTest::newRow("stock query") << "CONSULTA"
                                     << "GR"
                                     << "0001"
                                     << "GRUPO"
                                     << "ES";
        QTest::newRow("stock query: entries unreadable") << "CONSULTA"
                                                         << "GR"
                                                         << "0001"
                                                         << "ENTRA"
                                                         << "ES";
        QTest::newRow("stock query: sale items unreadable") << "CONSULTA"
                                                            << "GR"
                                                            << "0001"
                                                            << "VENDA"
                                                            << "ES";
        QTest::newRow("staff: name") << "SALACAD"
                                     << "X2"
                                     << "ANA"
                                     << "SALA"
                                     << "X3";
        QTest::newRow("product: reference") << "PRODUTO"
                                            << "GR"
                                            << "0001"
                                            << "GRUPO"
                                            << "E2";
        QTest::newRow("supplier: name") << "FORNE"
                                        << "A2"
                                        << "FÁBRICA"
                                        << "CLI"
                                        << "A3";
        QTest::newRow("stock-taking: code") << "balanco"
                                            << "GR"
                                            << "000102"
                                            << "GRUPO"
                                            << "PR";
        QTest::newRow("receipt: payer") << "RECIBO"
                                        << "R2"
                                        << "MARIA"
                                        << "CADA"
                                        << "R5";
        QTest::newRow("bill: drawee") << "DUPLI"
                                      << "A9"
                                      << "MARIA"
                                      << "CADA"
                                      << "A10";
        QTest::newRow("promissory note: debtor") << "NP"
                                                 << "A7"
                                                 << "MARIA"
                                                 << "CADA"
                                                 << "A8";
        // The stock shown beside the line typed: unreadable, it is no stock of 0.
        QTest::newRow("movement: stock of the reference") << "ENTRADA"
                                                          << "GR"
                                                          << "0001"
                                                          << "ENTRA"
                                                          << "ES";
        QTest::newRow("order: stock of the reference") << "PEDIDO"
                                                       << "GR"
                                                       << "0001"
                                                       << "ENTRA"
                                                       << "ES";
    }

    void telaDizQueFalhou()
    {
        QFETCH(QString, tela);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, tabela);
        QFETCH(QString, vazio);
        teste::Ambiente amb;
        registros();
        QWidget* w = Janelas::abre(tela);
        QVERIFY(w);
        teste::processa();
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE %1 RENAME TO FORA").arg(tabela)));
        amb.limpaMensagens();

        QWidget* c = teste::acha(w, campo);
        if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->isEditable())
            teste::digita(combo->lineEdit(), texto);
        else
            teste::digita(c, texto);
        if (tela == QLatin1String("CONSULTA"))
            teste::clica(teste::acha<QPushButton>(w, QStringLiteral("Command3")));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        teste::processa();

        QVERIFY2(amb.textos().contains(Textos::OperacaoNaoRealizada), qPrintable(amb.textos().join(" | ")));
        if (!vazio.isEmpty())
            QCOMPARE(textoDe(teste::acha(w, vazio)).trimmed(), QString());
    }
};

QTEST_MAIN(TstLeituraFalha)
#include "tst_leiturafalha.moc"
