/*
 * Drives the size-grid screen the way a user would. It stores two sizes in the database, types a
 * third on screen, saves, and then triggers the Imprime menu action with each scripted answer to
 * the preview question. Every row checks that exactly one Yes/No question is asked, with Esc
 * mapped to cancel. It also checks that the number of redirected outputs matches the row. When a
 * page is printed, its PDF text must list the three sizes in order and their count.
 */
#include "apoio.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"

#include "common/banco.h"
#include "common/impressao/saidaimpressao.h"
#include "products/grade.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

// Lets the answer enum travel through the QTest data columns read by QFETCH.
Q_DECLARE_METATYPE(tavra::Mensagem::Resposta)

// The size-grid list printed from the grid screen, as the store owner reaches it.
class TesteTelaGrade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void imprimeDaTela_data();
    void imprimeDaTela();
};

void TesteTelaGrade::imprimeDaTela_data()
{
    QTest::addColumn<Mensagem::Resposta>("resposta");
    QTest::addColumn<int>("saidas");
    QTest::newRow("Sim: visualizar") << Mensagem::Resposta::Sim << 1;
    QTest::newRow("Não: impressora") << Mensagem::Resposta::Nao << 1;
    // Esc is the way back out: nothing printed, no dialog, no page.
    QTest::newRow("Esc: nada") << Mensagem::Resposta::Cancela << 0;
}

void TesteTelaGrade::imprimeDaTela()
{
    QFETCH(Mensagem::Resposta, resposta);
    QFETCH(int, saidas);
    Ambiente amb;
    // Sizes PP and P fill A1 and A2, so the M typed into A3 becomes the third printed row.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRADE SET A1 = 'PP', A2 = 'P'")));

    GRADE tela;
    tela.show();
    auto* a3 = tela.findChild<QLineEdit*>(QStringLiteral("A3"));
    QVERIFY(a3);
    foca(a3);
    digita(a3, QStringLiteral("M"));
    // This click saves the grid, as the success message checked below confirms.
    clica(tela.findChild<QPushButton*>(QStringLiteral("Command16")));

    QAction* imprime = tela.findChild<QAction*>(QStringLiteral("Imprime"));
    QVERIFY(imprime);
    QVERIFY(tela.menuBar()->actions().contains(imprime));
    QCOMPARE(imprime->text(), QStringLiteral("Imprime"));
    QCOMPARE(amb.ultimoTexto(), QStringLiteral("Grade gravada com sucesso."));
    // Clears the save message so that only the print question is counted afterwards.
    amb.limpaMensagens();
    // Queued before triggering, because the question is asked during the trigger call.
    amb.responde(resposta);
    imprime->trigger();

    QCOMPARE(amb.pedidos().size(), 1);
    QCOMPARE(amb.pedidos().first().texto, QStringLiteral("Deseja visualizar a impressão?"));
    QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::SimNao);
    QCOMPARE(amb.pedidos().first().esc, Mensagem::Esc::Cancela);
    QCOMPARE(ImpressaoDesviada::saidas().size(), saidas);
    if (saidas == 0)
        return;
    const QString texto = textoPdf(ImpressaoDesviada::saidas().constFirst());
    QVERIFY(texto.contains(QStringLiteral("GRADE DE TAMANHOS")));
    // Requires rows 01 PP, 02 P and 03 M in that order, one per line; the whole text is shown on
    // failure.
    QVERIFY2(texto.contains(QRegularExpression(QStringLiteral("01\\s+PP\\n\\s*02\\s+P\\n\\s*03\\s+M\\n"))),
             qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("3 tamanho(s) na grade")));
}

QTEST_MAIN(TesteTelaGrade)
#include "tst_telagrade.moc"
