// Where the keyboard is once a save succeeded and its word was answered, the save started as a clerk starts it:
// by its key, from the menu bar by real keys (Alt, the arrows to its entry, Enter) or by a click on the window's
// picture button, the store free or held a while by another terminal. A window that starts a new entry after the
// save leaves the clerk where that entry starts; a window that stays on the record it saved leaves the clerk in
// the field the save was started from, never on the menu bar or the button. The clerk's next typing goes there.

#include "accounts/registro.h"
#include "app/registro.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "documents/registro.h"
#include "orders/registro.h"
#include "people/registro.h"
#include "sales/registro.h"
#include "stock/registro.h"
#include "suppliers/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/lojaocupada.h"
#include "testkit/tecladox.h"

#include "janelasquegravam.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

class TstProximaEntradaX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        shell::registraJanelas();
        fornecedores::registraJanelas();
        pessoas::registraJanelas();
        documentos::registraJanelas();
        contas::registraJanelas();
        vendas::registraJanelas();
        estoque::registraJanelas();
        pedidos::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    void cleanup()
    {
        for (const QString& nome : {QStringLiteral("ENTRADA"), QStringLiteral("PEDIDO")})
            delete Janelas::existente(nome);
        Janelas::fechaTodas();
        processa();
        m_amb.reset();
    }

    void tecladoOndeAProximaEntradaComeca_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("como"); // its key, the menu bar, its picture button
        QTest::addColumn<int>("lojaMs");   // the store held this long by another terminal (0: free)
        for (const char* nome : {"FORNE", "RECIBO", "SALACAD", "Contas", "ENTRADA"})
            for (const QString& como : comoGravar(janela(QString::fromLatin1(nome))))
                for (int loja : {0, 1500})
                    QTest::addRow("%s, %s, %s", nome, qPrintable(como), loja ? "loja presa 1,5 s" : "loja livre")
                        << QString::fromLatin1(nome) << como << loja;
    }
    void tecladoOndeAProximaEntradaComeca()
    {
        QFETCH(QString, nome);
        QFETCH(QString, como);
        QFETCH(int, lojaMs);
        const Janela j = janela(nome);
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        QWidget* w = abrePreenchida(nome, j);
        QVERIFY(w);

        AtendeCaixas caixas;
        {
            std::unique_ptr<LojaOcupada> outra;
            if (lojaMs > 0) {
                outra = std::make_unique<LojaOcupada>(lojaMs, 6000);
                QVERIFY(outra->ok());
            }
            iniciaGravacao(w, j, como, caixas.teclado);
            QTRY_COMPARE_WITH_TIMEOUT(linhasDe(j.consulta), j.depois, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!caixas.textos.isEmpty() && !QApplication::activeModalWidget(), 10000);
        }
        QTest::qWait(300);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QVERIFY2(caixas.textos.constLast().contains(QStringLiteral("sucesso")), qPrintable(caixas.textos.join(u'|')));
        QTRY_COMPARE(focado(), j.proximo);
        QCOMPARE(QApplication::activeWindow(), w);
        // The clerk's next keys are typed there.
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) || (combo && combo->isEditable())) {
            caixas.teclado.digita(QStringLiteral("Q"), 1, 1);
            QTRY_VERIFY(texto(w, j.proximo).contains(u'Q'));
        }
        QCOMPARE(linhasDe(j.consulta), j.depois);
    }
};

QTEST_MAIN(TstProximaEntradaX)
#include "tst_proximaentradax.moc"
