// A register that cannot be read (here: its table renamed away, as a damaged or locked file would answer)
// is never taken for "not there": the screens that look a product or a customer up say the operation
// failed, and show no description, stock or address as if the look-up had found nothing.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "people/consultapessoa.h"
#include "products/consultaproduto.h"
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
