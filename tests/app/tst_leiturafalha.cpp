// A register that cannot be read (here: its table renamed away, as a damaged or locked file would answer)
// is never taken for "not there": the screens that look a product, a customer, a supplier, the stock, the
// staff or an option list up say the operation failed, and show no description, stock or address as if the
// look-up had found nothing.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "people/consultapessoa.h"
#include "people/salafuncionarios.h"
#include "products/consultaproduto.h"
#include "salesreports/pesquisavendas.h"
#include "stockquery/saldoestoque.h"
#include "suppliers/cadastrofornecedores.h"
#include "suppliers/consultafornecedor.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tavra;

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
    }

    void telaDizQueFalhou()
    {
        QFETCH(QString, tela);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, tabela);
        QFETCH(QString, vazio);
        teste::Ambiente amb;
        teste::Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {2},
                                               {{QStringLiteral("E3"), QStringLiteral("F-1")}});
        teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"),
                              {{QStringLiteral("A9"), QStringLiteral("RUA A, 1")}});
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
