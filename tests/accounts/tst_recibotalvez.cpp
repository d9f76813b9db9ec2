// A receipt handed to a print server that stops as it takes it: printed on the tests' own print system, which
// the program's print library must meet first (it keeps the first server it asked for the whole run).
#include "accounts/bxx.h"
#include "accounts/recibopagamento.h"
#include "accounts/registro.h"
#include "baixateste.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/motivoimpressao.h"
#include "common/impressao/mundoimpressao.h"
#include "common/janelas.h"
#include "contasteste.h"
#include "impressao/apoio.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QDate Hoje(2024, 3, 15);

} // namespace

class TstReciboTalvez : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        contas::registraJanelas();
        m_sistema = std::make_unique<SistemaImpressao>();
        if (!m_sistema->inicia(true, false) || !m_sistema->adicionaFilaDePaginas(QStringLiteral("Recibos")))
            m_sistema.reset();
    }
    void cleanupTestCase() { m_sistema.reset(); }
    void cleanup() { Janelas::fechaTodas(); }

    // The print server stops as it takes the receipt (handed over held) and answers nothing past the program's
    // limit: the clerk is told plainly the receipt may still come out and is not offered it again as a first
    // print: the receipt is marked as one that may have come out. Resumed, the server withdraws the job held,
    // nothing is printed, and the receipt is pending again: the settled account prints it as the customer's
    // first, never as a 2ª VIA.
    void reciboTalvezImpresso()
    {
        if (!m_sistema)
            QSKIP("sem cupsd para o sistema de impressão de teste");
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        ImpressaoDesviada::desviaParaPasta(QString()); // the real print system
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        ImpressaoDesviada::defineDialogo([](QPrinter& p) {
            DialogoImpressora::escolheFila(p, QStringLiteral("Recibos"));
            return true;
        });
        MundoImpressao::defineLimiteConsulta(1500);
        const auto volta = qScopeGuard([&] {
            sistema.continua();
            MundoImpressao::defineLimiteConsulta(0);
        });
        amb.respondeSim();
        amb.respondeSim();
        {
            LpParaOServidor lp(sistema.pid());
            QVERIFY(lp.pronto());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
            clica(w, QStringLiteral("Command1"));
        }
        QCOMPARE(
            amb.textos(),
            QStringList({"Confirma impressão do recibo?", "Confirma credito o caixa?",
                         QStringLiteral("O recibo da conta 000001 (MARIA) pode ter sido impresso.\n") +
                             MotivoImpressao::texto(MotivoImpressao::Causa::TalvezImpresso, QStringLiteral("Recibos")) +
                             QStringLiteral("\nA conta foi baixada. Se o recibo não saiu, imprima uma 2ª via "
                                            "pelo botão Recibo desta conta (Busca por controle 000001, ou "
                                            "Busca Baixas)."),
                         "Conta baixada com sucesso."}));
        QVERIFY(guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Incerto);
        QCOMPARE(ReciboPagamento::pendentes(), QStringList());
        // The server holds the job, named after the receipt; resumed, it withdraws it.
        QCOMPARE(sistema.estadoDoTrabalho("Recibo 000001"), 4);
        sistema.continua();
        QTRY_COMPARE_WITH_TIMEOUT(sistema.estadoDoTrabalho("Recibo 000001"), 7, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Pendente,
                                  10000);
        QTest::qWait(1000);
        QCOMPARE(sistema.estadoDoTrabalho("Recibo 000001"), 7);

        processa();
        amb.limpaMensagens();
        const QString copia = amb.pasta() + QStringLiteral("/copia.pdf");
        ImpressaoDesviada::dialogoEscolheArquivo(copia);
        QWidget* baixada = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        clica(baixada, QStringLiteral("Command1"));
        QCOMPARE(amb.textos(), QStringList({"O recibo desta baixa não saiu. Imprimir agora?"}));
        const QString texto = textoNaOrdem(copia);
        QVERIFY2(texto.contains(QStringLiteral("RECIBO")) && !texto.contains(QStringLiteral("2ª VIA")),
                 qPrintable(texto));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Impresso);
    }

private:
    std::unique_ptr<SistemaImpressao> m_sistema;
};

QTEST_MAIN(TstReciboTalvez)
#include "tst_recibotalvez.moc"
