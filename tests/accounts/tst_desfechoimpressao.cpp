// What the clerk is told of a print, the receipt's mark and the paper that comes out agree, whatever the print
// server and the printer do with the job: on the tests' own print system, with a printer of the tests' own that
// prints, refuses the job or is found unplugged. A process of its own: the print library keeps the first print
// server it asked.
#include "accounts/bxx.h"
#include "accounts/recibopagamento.h"
#include "accounts/registro.h"
#include "baixateste.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/motivoimpressao.h"
#include "common/impressao/mundoimpressao.h"
#include "common/impressao/trabalhoimpressao.h"
#include "common/janelas.h"
#include "common/motivofalha.h"
#include "contasteste.h"
#include "documents/registro.h"
#include "impressao/apoio.h"
#include "sales/impressaovenda.h"
#include "sales/impressoesvenda.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tela.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <cups/cups.h>
#include <memory>

using namespace tavra;
using namespace tavra::teste;
using C = MotivoImpressao::Causa;

namespace {

const QDate Hoje(2024, 3, 15);
const QString Fila = QStringLiteral("Loja");

enum class Documento { Recibo, Etiquetas, Lista, Cupom, Promissoria };
enum class Caso {
    Impresso,
    CanceladoNaImpressora,
    ImpressoraDesligada,
    ServidorParadoAntes,
    LpNaoVolta,
    LpMorto,
    FalhaDepoisDe3s,
    ImprimeEFalha,
    Lento,
    SemHistorico,
    SemHistoricoCancelado,
    NumeroDeOutro
};

// The print system's lp, in the PATH while one lives, behind a script of the test's own: what the script does with
// the call that hands the job over held, or with the one that releases it (the other calls go to lp as they are).
class LpTrocado
{
public:
    explicit LpTrocado(const QString& script, const QString& chamada = QStringLiteral("-H hold"))
        : m_path(qgetenv("PATH"))
    {
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("lp")));
        if (lp.isEmpty() || !f.open(QIODevice::WriteOnly))
            return;
        f.write(QStringLiteral("#!/bin/sh\ncase \"$*\" in *\"%3\"*) ;; *) exec %1 \"$@\" ;; esac\n%2\n")
                    .arg(lp, QString(script).replace(QStringLiteral("LP"), lp), chamada)
                    .toLocal8Bit());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
        m_pronto = true;
    }
    ~LpTrocado() { qputenv("PATH", m_path); }
    bool pronto() const { return m_pronto; }
    QString pasta() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    bool m_pronto = false;
};

// Prints go to the test print system's queue, which the printer dialog answers with; the window waits up to
// esperaMs for the print system's answer on a job.
void imprimeNaFila(int esperaMs)
{
    ImpressaoDesviada::desviaParaPasta(QString());
    ImpressaoDesviada::defineDialogo([](QPrinter& p) {
        DialogoImpressora::escolheFila(p, Fila);
        return true;
    });
    MundoImpressao::defineLimiteConsulta(esperaMs);
}

QString tituloDe(Documento d)
{
    switch (d) {
    case Documento::Recibo:
        return QStringLiteral("Recibo 000001");
    case Documento::Etiquetas:
        return QStringLiteral("etiquetas");
    case Documento::Lista:
        return QStringLiteral("Vendas do mês");
    case Documento::Cupom:
        return QStringLiteral("Cupom venda 00000007");
    case Documento::Promissoria:
        return QStringLiteral("Nota promissória (frente)");
    }
    return {};
}

// The document printed as the clerk prints it; what the clerk was told, in order.
QStringList imprime(Documento d, Ambiente& amb)
{
    if (d == Documento::Recibo) {
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        return amb.textos();
    }
    // The sale's coupon on the page printer, as the sale window prints it.
    if (d == Documento::Cupom) {
        DadosVendaImpressa v;
        v.numero = QStringLiteral("00000007");
        v.data = Hoje;
        v.itens = {
            {1, QStringLiteral(">000103-CAMISA"), QStringLiteral("M"), Money::fromReais(50), Money::fromReais(50)}};
        v.subtotal = v.total = v.valorPago = Money::fromReais(50);
        amb.respondeSim();
        imprimeCupom(nullptr, v, ImpressaoVenda::Cupom::A);
        return amb.textos();
    }
    // The promissory note's front, from its window.
    if (d == Documento::Promissoria) {
        QWidget* w = Janelas::abre(QStringLiteral("NP"));
        processa();
        preenche(w, QStringLiteral("A4"), QStringLiteral("100"));
        preenche(w, QStringLiteral("A7"), QStringLiteral("COMERCIAL BETA LTDA"));
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        return amb.textos();
    }
    Relatorio r;
    if (d == Documento::Etiquetas) {
        if (!Banco::exec(QStringLiteral("CREATE TABLE TESTEBARRA AS SELECT 1 AS CONTA, '*1*' AS CODIGO, 'A' AS NOME, "
                                        "'1,00' AS VALOR")))
            return {QStringLiteral("sem tabela")};
        r = {modeloTeste(QStringLiteral("etiquetas.json")), QStringLiteral("TESTEBARRA"), {}, QPointF(0, 0), {}};
    } else {
        if (!Banco::exec(QStringLiteral("CREATE TABLE TESTEVENDAS (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD REAL, "
                                        "DATA TEXT)")) ||
            !Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES ('A', 'Produto', 100, 1, '2024-01-01')")))
            return {QStringLiteral("sem tabela")};
        r = {modeloTeste(QStringLiteral("lista.json")),
             QStringLiteral("TESTEVENDAS"),
             {},
             std::nullopt,
             {{QStringLiteral("titulo"), QStringLiteral("Vendas")}},
             tituloDe(Documento::Lista)};
    }
    if (!SelecionaImpressora())
        return {QStringLiteral("sem impressora")};
    // The window that prints a report tells why it did not come out.
    if (!ImprimeRelatorio(r, Destino::Impressora))
        return {MotivoFalha::toma()};
    return {};
}

// The receipt's mark in a copy of the store taken by a script (its database and write-ahead log).
QString marcaNaCopia(const QString& pasta)
{
    const QString nome = QStringLiteral("copia-na-liberacao");
    QString marca;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(QDir(pasta).filePath(QStringLiteral("loja.db")));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT SITUACAO FROM RECIBOCONTA WHERE CODIGO = '000001'"), db);
            if (q.next())
                marca = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return marca;
}

// A copy of the program that handed a receipt's job over and was killed right after its release: the job, released,
// carries the mark of a copy of this machine no longer running.
bool trabalhoDeCopiaMorta(const QString& fila, const QString& titulo, const QString& pdf)
{
    QStringList marca = TrabalhoImpressao::copiaAtual().split(QLatin1Char(':'));
    marca.removeLast();
    marca.removeLast();
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"),
              QStringLiteral("lp -o tavra-copia=%1:$$:morta.1 -d %2 -t \"$1\" \"$2\"").arg(marca.join(':'), fila),
              QStringLiteral("sh"), titulo, pdf});
    return sh.waitForFinished(10000) && sh.exitCode() == 0;
}

// How many subscriptions to job events the print server holds.
int assinaturas()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (!http)
        return -1;
    ipp_t* p = ippNewRequest(IPP_OP_GET_SUBSCRIPTIONS);
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(p, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddBoolean(p, IPP_TAG_OPERATION, "my-subscriptions", 0);
    ipp_t* resposta = cupsDoRequest(http, p, "/");
    int n = 0;
    for (ipp_attribute_t* a = resposta ? ippFirstAttribute(resposta) : nullptr; a; a = ippNextAttribute(resposta))
        if (ippGetName(a) && qstrcmp(ippGetName(a), "notify-subscription-id") == 0)
            ++n;
    ippDelete(resposta);
    httpClose(http);
    return n;
}

// A page of the tests' own, as a copy of the program drew it.
QString paginas(const QTemporaryDir& pasta)
{
    const QString pdf = pasta.filePath(QStringLiteral("paginas.pdf"));
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    QPainter pintor(&p);
    pintor.drawText(100, 100, QStringLiteral("RECIBO"));
    return pdf;
}

} // namespace

class TstDesfechoImpressao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        contas::registraJanelas();
        documentos::registraJanelas();
        m_sistema = std::make_unique<SistemaImpressao>();
        if (!m_sistema->inicia(true, false) || !m_sistema->adicionaImpressora(Fila))
            m_sistema.reset();
    }
    void cleanupTestCase() { m_sistema.reset(); }
    // Every case prints on the test's own print system.
    void init()
    {
        m_nestaParte = teste::nestaParte();
        if (!m_nestaParte)
            QSKIP("outra parte do programa");
        if (!m_sistema)
            QSKIP("sem cupsd para o sistema de impressão de teste");
    }
    void cleanup()
    {
        if (!std::exchange(m_nestaParte, false))
            return;
        Janelas::fechaTodas();
        MundoImpressao::defineLimiteConsulta(0);
        if (m_sistema) {
            m_sistema->continua();
            if (std::exchange(m_semHistorico, false))
                m_sistema->semHistorico(false);
            m_sistema->falha(Fila, QString());
            m_sistema->habilita(Fila);
            // The next print finds the server answering again (the print library's look-up of a queue gives up
            // early on a server still busy with what a resumed stop left it).
            QTRY_VERIFY_WITH_TIMEOUT(!m_sistema->trabalhos().isEmpty(), 10000);
        }
    }

    void desfecho_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<Documento>("documento");
        const QList<std::pair<const char*, Caso>> casos{
            {"impresso", Caso::Impresso},
            {"cancelado na impressora", Caso::CanceladoNaImpressora},
            {"impressora desligada", Caso::ImpressoraDesligada},
            {"servidor parado antes da retenção", Caso::ServidorParadoAntes},
            {"lp não volta", Caso::LpNaoVolta},
            {"lp morto pelo sistema", Caso::LpMorto},
            {"falha depois de 3 s", Caso::FalhaDepoisDe3s},
            {"imprime e falha", Caso::ImprimeEFalha},
            {"lenta, imprime depois da janela", Caso::Lento},
            {"servidor sem histórico", Caso::SemHistorico},
            {"servidor sem histórico, cancelado", Caso::SemHistoricoCancelado},
            {"número de um trabalho de outro programa", Caso::NumeroDeOutro}};
        const QList<std::pair<const char*, Documento>> documentos{
            {"recibo", Documento::Recibo}, {"etiquetas", Documento::Etiquetas}, {"lista", Documento::Lista}};
        for (const auto& [nomeCaso, caso] : casos)
            for (const auto& [nomeDoc, doc] : documentos)
                QTest::addRow("%s, %s", nomeCaso, nomeDoc) << caso << doc;
    }
    // The print is handed to the server held and released; then the job is followed until the server tells its
    // end. Printed (completed): the clerk hears nothing more and the receipt is marked printed. Refused by the
    // printer once the server handed it the job, or waiting on a queue the printer stopped while it had the job:
    // the printer had it, so it may have come out, however soon it refused; the clerk is sent to the paper, the job
    // is withdrawn (plugged in again, the printer prints nothing more), the receipt is marked so. Failed after the
    // printer worked on it: the same. Not ended by the limit (a server silent, a slow printer):
    // "may have printed", the receipt marked so, and the job followed on to its end: proven not printed (lp made no
    // job, or it was withdrawn), the receipt is pending again; printed, it is marked so, and the clerk told once.
    // A server that keeps no finished jobs tells the end all the same. The print system's lp killed by the system
    // is told as such, never as a printer that refused the print.
    void desfecho()
    {
        QFETCH(Caso, caso);
        QFETCH(Documento, documento);
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        // The window waits for the end of a printer that fails 3 s into the job; not for one that prints then.
        imprimeNaFila(caso == Caso::FalhaDepoisDe3s ? 8000 : 1500);
        const QString titulo = tituloDe(documento);
        const QStringList antes = sistema.papel();
        const bool semHistorico = caso == Caso::SemHistorico || caso == Caso::SemHistoricoCancelado;
        if (semHistorico) {
            QVERIFY(sistema.semHistorico(true));
            m_semHistorico = true;
        }
        const QMap<Caso, QString> modos{{Caso::CanceladoNaImpressora, QStringLiteral("cancela")},
                                        {Caso::SemHistoricoCancelado, QStringLiteral("cancela")},
                                        {Caso::ImpressoraDesligada, QStringLiteral("desliga")},
                                        {Caso::FalhaDepoisDe3s, QStringLiteral("falha3s")},
                                        {Caso::ImprimeEFalha, QStringLiteral("imprimefalha")},
                                        {Caso::Lento, QStringLiteral("lento")}};
        sistema.falha(Fila, modos.value(caso));

        std::unique_ptr<LpTrocado> lp;
        if (caso == Caso::ServidorParadoAntes)
            lp = std::make_unique<LpTrocado>(QStringLiteral("kill -STOP %1\nexec LP \"$@\"").arg(sistema.pid()));
        else if (caso == Caso::LpNaoVolta)
            lp = std::make_unique<LpTrocado>(QStringLiteral("echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 300"));
        else if (caso == Caso::LpMorto)
            lp = std::make_unique<LpTrocado>(QStringLiteral("kill -KILL $$"));
        else if (caso == Caso::NumeroDeOutro) // the spool wiped: the number lp told is another program's job
            lp = std::make_unique<LpTrocado>(
                QStringLiteral("eval ultimo=\\${$#}\nexec LP -H hold -d %1 -t \"Outro programa, %2\" -- \"$ultimo\"")
                    .arg(Fila, titulo));
        QVERIFY(!lp || lp->pronto());
        const auto mata = qScopeGuard([&] {
            if (!lp)
                return;
            QFile pid(QDir(lp->pasta()).filePath(QStringLiteral("pid")));
            if (pid.open(QIODevice::ReadOnly))
                ::kill(pid_t(pid.readAll().trimmed().toLongLong()), SIGKILL);
        });
        const bool impresso = caso == Caso::Impresso || caso == Caso::SemHistorico;
        if (!impresso)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        const QStringList palavras = imprime(documento, amb);
        const qsizetype vistos = amb.textos().size();
        lp.reset(); // PATH back; a script still running goes on

        // What the clerk was told of the print, and the receipt's mark then.
        const bool falhou = caso == Caso::CanceladoNaImpressora || caso == Caso::SemHistoricoCancelado ||
                            caso == Caso::ImpressoraDesligada || caso == Caso::FalhaDepoisDe3s;
        const bool talvez = falhou || caso == Caso::ServidorParadoAntes || caso == Caso::LpNaoVolta ||
                            caso == Caso::ImprimeEFalha || caso == Caso::Lento;
        QString motivo;
        switch (caso) {
        case Caso::Impresso:
        case Caso::SemHistorico:
            break;
        case Caso::CanceladoNaImpressora:
        case Caso::SemHistoricoCancelado:
        case Caso::ImpressoraDesligada:
        case Caso::FalhaDepoisDe3s:
            motivo = QStringLiteral("A impressora \"Loja\" falhou durante a impressão");
            break;
        case Caso::ServidorParadoAntes:
        case Caso::LpNaoVolta:
        case Caso::ImprimeEFalha:
        case Caso::Lento:
            motivo = MotivoImpressao::texto(C::TalvezImpresso, Fila);
            break;
        case Caso::LpMorto:
            motivo = MotivoImpressao::texto(C::LpInterrompido, Fila);
            break;
        case Caso::NumeroDeOutro:
            motivo = MotivoImpressao::texto(C::TrabalhoPerdido, Fila);
            break;
        }
        const QString dito = palavras.join(QLatin1Char('\n'));
        if (motivo.isEmpty()) {
            QCOMPARE(palavras, documento == Documento::Recibo
                                   ? QStringList({"Confirma impressão do recibo?", "Confirma credito o caixa?",
                                                  "Conta baixada com sucesso."})
                                   : QStringList());
        } else {
            QVERIFY2(dito.contains(motivo), qPrintable(dito));
            if (documento == Documento::Recibo)
                QVERIFY2(dito.contains(talvez ? QStringLiteral("pode ter sido impresso")
                                              : QStringLiteral("não foi impresso")),
                         qPrintable(dito));
        }
        const auto marca = [] { return ReciboPagamento::le(QStringLiteral("000001"))->situacao; };
        if (documento == Documento::Recibo)
            QCOMPARE(marca(), impresso ? ReciboPagamento::Impresso
                              : talvez ? ReciboPagamento::Incerto
                                       : ReciboPagamento::Pendente);

        // What comes out in the end: the server resumed, the printer plugged in again and printing.
        sistema.continua();
        sistema.falha(Fila, QString());
        QVERIFY(sistema.habilita(Fila));
        const bool papel = impresso || caso == Caso::ImprimeEFalha || caso == Caso::Lento;
        if (papel)
            QTRY_COMPARE_WITH_TIMEOUT(sistema.papel(), antes + QStringList{titulo}, 10000);
        // Followed to its end after the window answered: the clerk is told once when that changes what was said.
        QString tarde;
        if (caso == Caso::Lento)
            tarde = documento == Documento::Recibo
                        ? QStringLiteral("O recibo da conta 000001 saiu na impressora.")
                        : QStringLiteral("A impressão \"%1\" saiu na impressora.").arg(titulo);
        else if (caso == Caso::ServidorParadoAntes)
            tarde = documento == Documento::Recibo
                        ? QStringLiteral("O recibo da conta 000001 não saiu: nada foi impresso.\nImprima-o pelo "
                                         "botão Recibo desta conta (Busca por controle 000001, ou Busca Baixas).")
                        : QStringLiteral("A impressão \"%1\" não saiu: nada foi impresso.").arg(titulo);
        if (!tarde.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(amb.textos().join(QLatin1Char('\n')).contains(tarde), 10000);
        if (documento == Documento::Recibo && (caso == Caso::ServidorParadoAntes || caso == Caso::Lento))
            QTRY_COMPARE_WITH_TIMEOUT(
                marca(), caso == Caso::Lento ? ReciboPagamento::Impresso : ReciboPagamento::Pendente, 10000);
        QTest::qWait(papel ? 500 : 3500);
        QCOMPARE(sistema.papel(), papel ? antes + QStringList{titulo} : antes);
        QCOMPARE(amb.textos().mid(vistos), tarde.isEmpty() ? QStringList() : QStringList{tarde});
        // Another program's job is not touched.
        if (caso == Caso::NumeroDeOutro) {
            QCOMPARE(sistema.estadoDoTrabalho(QStringLiteral("Outro programa, %1").arg(titulo).toUtf8()), 4);
            QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), Fila});
        }
        // Nothing is left held on the server.
        for (const QString& linha : sistema.naoConcluidos(Fila))
            QFAIL(qPrintable(linha));
        // A print that may have come out, whose end did not tell otherwise, stays so.
        if (documento == Documento::Recibo && (falhou || caso == Caso::LpNaoVolta || caso == Caso::ImprimeEFalha))
            QCOMPARE(marca(), ReciboPagamento::Incerto);
    }

    // The server loses the job while the printer works on it (restarted with its spool wiped): the job it no longer
    // knows is told as such, never as a server that did not answer, and the receipt may have come out.
    void trabalhoEsquecidoPeloServidor()
    {
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        imprimeNaFila(15000);
        sistema.falha(Fila, QStringLiteral("lento"));
        bool reiniciado = false;
        QTimer::singleShot(1500, [&] { reiniciado = sistema.reiniciaSemTrabalhos(); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        const QStringList palavras = imprime(Documento::Recibo, amb);
        QVERIFY(reiniciado);
        const QString dito = palavras.join(QLatin1Char('\n'));
        QVERIFY2(dito.contains(QStringLiteral("O recibo da conta 000001 (MARIA) pode ter sido impresso.\n") +
                               MotivoImpressao::texto(C::TrabalhoEsquecido, Fila)),
                 qPrintable(dito));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Incerto);
        QTest::qWait(1000);
        QCOMPARE(amb.textos(), palavras);
        // A job on the server again, as the next test finds it.
        QCOMPARE(
            QProcess::execute(QStringLiteral("lp"), {QStringLiteral("-d"), QStringLiteral("Balcao"),
                                                     QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-t"),
                                                     QStringLiteral("depois"), QStringLiteral("/etc/hostname")}),
            0);
    }

    // A receipt's job released and the program killed right then: the store already says the receipt may have come
    // out (never that it did not, which would print a second original). At the next start the job is followed to
    // its end: printed, the receipt is marked so and the clerk told once; failed once the printer had it (the page
    // out, or not), it stays as it was, which a start cannot tell from a job whose copy heard its end. A later job
    // of the same receipt, of a copy still running, decides it: the older one is not judged.
    void deixadoPorCopiaMorta_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("marcaFinal");
        QTest::addColumn<QStringList>("dito");
        QTest::addColumn<bool>("papel");
        QTest::addColumn<bool>("outroMaisNovo");
        const QString saiu = QStringLiteral("O recibo da conta 000001 saiu na impressora.");
        QTest::newRow("impresso") << QString() << ReciboPagamento::Impresso << QStringList{saiu} << true << false;
        QTest::newRow("imprimindo ainda")
            << QStringLiteral("lento") << ReciboPagamento::Impresso << QStringList{saiu} << true << false;
        QTest::newRow("recusado na impressora")
            << QStringLiteral("cancela") << ReciboPagamento::Incerto << QStringList() << false << false;
        QTest::newRow("saiu e falhou") << QStringLiteral("saiefalha0.5") << ReciboPagamento::Incerto << QStringList()
                                       << true << false;
        QTest::newRow("impresso, com um mais novo de outra cópia")
            << QString() << ReciboPagamento::Incerto << QStringList() << true << true;
    }
    void deixadoPorCopiaMorta()
    {
        QFETCH(QString, modo);
        QFETCH(QString, marcaFinal);
        QFETCH(QStringList, dito);
        QFETCH(bool, papel);
        QFETCH(bool, outroMaisNovo);
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        imprimeNaFila(5000);
        MundoImpressao::aoFimDeixado(&bxx::reciboDeixado);
        // The store as the release leaves it: a copy of it taken as the job is released, read as one moment of it
        // (copying the file and its log one after the other may straddle a checkpoint).
        {
            LpTrocado lp(
                QStringLiteral("python3 -c 'import sqlite3, sys; d = sqlite3.connect(sys.argv[2]); "
                               "sqlite3.connect(sys.argv[1]).backup(d); d.close()' '%1' \"$(dirname \"$0\")/loja.db\"\n"
                               "exec LP \"$@\"")
                    .arg(Banco::arquivoBanco()),
                QStringLiteral("-H resume"));
            QVERIFY(lp.pronto());
            imprime(Documento::Recibo, amb);
            QCOMPARE(marcaNaCopia(lp.pasta()), ReciboPagamento::Incerto);
        }
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Impresso);

        // Killed then: the receipt stays as the release left it, and the job is the dead copy's.
        QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE RECIBOCONTA SET SITUACAO = 'INCERTO'")));
        amb.limpaMensagens();
        QTemporaryDir pasta;
        const QStringList antes = sistema.papel();
        sistema.falha(Fila, modo);
        QVERIFY(trabalhoDeCopiaMorta(Fila, QStringLiteral("Recibo 000001"), paginas(pasta)));
        // A copy still running has the receipt's later job (held here, so it stays on the server).
        if (outroMaisNovo) {
            QTRY_COMPARE_WITH_TIMEOUT(sistema.papel().size(), antes.size() + 1, 10000);
            QCOMPARE(QProcess::execute(QStringLiteral("lp"),
                                       {QStringLiteral("-H"), QStringLiteral("hold"), QStringLiteral("-o"),
                                        QStringLiteral("tavra-copia=") + TrabalhoImpressao::copiaAtual(),
                                        QStringLiteral("-d"), Fila, QStringLiteral("-t"),
                                        QStringLiteral("Recibo 000001"), paginas(pasta)}),
                     0);
        }
        // The next start.
        MundoImpressao::limpaRestos();
        QTRY_COMPARE_WITH_TIMEOUT(ReciboPagamento::le(QStringLiteral("000001"))->situacao, marcaFinal, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(amb.textos(), dito, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(sistema.papel(), papel ? antes + QStringList{QStringLiteral("Recibo 000001")} : antes,
                                  5000);
        // Another start tells nothing again.
        MundoImpressao::limpaRestos();
        QTest::qWait(1000);
        QCOMPARE(amb.textos(), dito);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, marcaFinal);
        if (outroMaisNovo)
            QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), Fila});
        MundoImpressao::aoFimDeixado({});
    }

    // A second copy of a receipt that came out, or may have, never changes the first's mark: the server paused as
    // it takes the copy (lp makes no job until it resumes), the clerk is told the copy may have come out, and later
    // that it did not; the first stays as it was, and its job's title says which is the copy.
    void segundaViaPerdida_data()
    {
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("pergunta");
        QTest::newRow("original impresso")
            << ReciboPagamento::Impresso
            << QStringLiteral("O recibo desta baixa já foi impresso. Imprimir uma 2ª via?");
        QTest::newRow("original talvez impresso")
            << ReciboPagamento::Incerto
            << QStringLiteral("O recibo desta baixa pode ter sido impresso. Imprimir uma 2ª via?");
    }
    void segundaViaPerdida()
    {
        QFETCH(QString, marca);
        QFETCH(QString, pergunta);
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        imprimeNaFila(1500);
        const QStringList antes = sistema.papel();
        imprime(Documento::Recibo, amb);
        QTRY_COMPARE_WITH_TIMEOUT(sistema.papel(), antes + QStringList{QStringLiteral("Recibo 000001")}, 10000);
        QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE RECIBOCONTA SET SITUACAO = '%1'").arg(marca)));
        processa();
        amb.limpaMensagens();

        QWidget* w = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        {
            LpTrocado lp(QStringLiteral("kill -STOP %1\nexec LP \"$@\"").arg(sistema.pid()));
            QVERIFY(lp.pronto());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
            clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        }
        QCOMPARE(amb.textos(),
                 QStringList({pergunta, QStringLiteral("A 2ª via do recibo da conta 000001 (MARIA) pode ter sido "
                                                       "impressa.\n") +
                                            MotivoImpressao::texto(C::TalvezImpresso, Fila) +
                                            QStringLiteral("\nO recibo original não muda: imprima outra 2ª via pelo "
                                                           "botão Recibo desta conta se precisar.")}));
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, marca);
        sistema.continua();
        const QString naoSaiu = QStringLiteral("A impressão \"Recibo 000001 2ª via\" não saiu: nada foi impresso.");
        QTRY_VERIFY_WITH_TIMEOUT(amb.ultimoTexto().startsWith(naoSaiu), 10000);
        QCOMPARE(amb.textos().size(), 3);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, marca);
        QVERIFY(sistema.estadoDoTrabalho("Recibo 000001 2ª via") != 4);
        QTest::qWait(500);
        QCOMPARE(sistema.papel(), antes + QStringList{QStringLiteral("Recibo 000001")});
    }

    // A copy of the program killed between the hold and the release leaves the job held on the server and its
    // pages in the temporary folder: the next start withdraws the one and removes the other (and leaves a copy
    // still running alone).
    void restosDeCopiaMorta()
    {
        SistemaImpressao& sistema = *m_sistema;
        QTemporaryDir pasta;
        const QString pdf = paginas(pasta);
        // The copy that handed the jobs over: a process that is gone once they are held.
        const auto copia = [&](const QString& titulo, const QString& dono) {
            QProcess sh;
            sh.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("lp -H hold -o tavra-copia=%1 -d %2 -t \"$1\" \"$2\" >/dev/null && echo $$")
                          .arg(dono, Fila),
                      QStringLiteral("sh"), titulo, pdf});
            sh.waitForFinished(10000);
            return sh.readAllStandardOutput().trimmed();
        };
        const QString maquina = QSysInfo::machineHostName();
        QByteArray morto;
        const QStringList titulos{QStringLiteral("Recibo 000004"), QStringLiteral("Etiquetas ETIQ"),
                                  QStringLiteral("Contas recebidas")};
        for (const QString& titulo : titulos)
            morto = copia(titulo, maquina + QStringLiteral(":$$"));
        QVERIFY(!morto.isEmpty());
        // A copy still running keeps its job and its pages.
        const QString vivo = QString::number(QCoreApplication::applicationPid() == 1 ? 2 : 1);
        QVERIFY(!copia(QStringLiteral("Vivo"), maquina + QLatin1Char(':') + vivo).isEmpty());
        // A copy is told by its machine's id and its start: a running process given the number of one gone is not
        // that copy; another machine of the same name, whose job waited little by the server's clock, keeps it.
        QStringList marca = TrabalhoImpressao::copiaAtual().split(QLatin1Char(':'));
        marca = marca.mid(0, marca.size() - 2);
        QVERIFY(!copia(QStringLiteral("Numero reusado"), marca.join(':') + QStringLiteral(":%1:outro.1").arg(vivo))
                     .isEmpty());
        QVERIFY(!copia(QStringLiteral("Outra maquina"), maquina + QStringLiteral(":outramaquina:%1:x.1").arg(vivo))
                     .isEmpty());
        // A disk cloned into another machine: this machine's id under another name is that other machine's.
        QVERIFY(!copia(QStringLiteral("Disco clonado"),
                       QStringLiteral("outronome:") + marca.last() + QStringLiteral(":%1:x.1").arg(vivo))
                     .isEmpty());
        const QString paginasMortas = QDir::temp().filePath(QStringLiteral("tavra-impressao-%1-abcdef.pdf").arg(morto));
        const QString paginasVivas = QDir::temp().filePath(QStringLiteral("tavra-impressao-%1-abcdef.pdf").arg(vivo));
        for (const QString& f : {paginasMortas, paginasVivas}) {
            QFile arquivo(f);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        const auto volta = qScopeGuard([&] { QFile::remove(paginasVivas); });
        QCOMPARE(sistema.naoConcluidos(Fila).size(), 7);

        MundoImpressao::limpaRestos();
        QVERIFY(!QFile::exists(paginasMortas));
        QVERIFY(QFile::exists(paginasVivas));
        QTRY_COMPARE_WITH_TIMEOUT(sistema.naoConcluidos(Fila).size(), 3, 10000);
        QVERIFY(sistema.naoConcluidos(Fila).first().startsWith(Fila));
        for (const QString& titulo : titulos + QStringList{QStringLiteral("Numero reusado")})
            QCOMPARE(sistema.estadoDoTrabalho(titulo.toUtf8()), 7);
        QCOMPARE(sistema.estadoDoTrabalho("Vivo"), 4);
        QCOMPARE(sistema.estadoDoTrabalho("Outra maquina"), 4);
        QCOMPARE(sistema.estadoDoTrabalho("Disco clonado"), 4);
        QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), Fila});
    }

    // Once the printer had the job, the page may be out, however soon after it the printer failed or stopped: the
    // clerk is sent to the paper, never told that nothing was printed, and the receipt may have come out (a reprint
    // is a 2ª via, asked with "Não" proposed). That is the server's word (the job's processing began), not how soon
    // this copy saw it end. A store another terminal holds when the job is about to be released lets nothing go: the
    // job is withdrawn, the receipt stays pending and the clerk is told; one held when the receipt came out gets its
    // mark once the store lets go, the clerk told meanwhile.
    void papelSaiu_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("lojaPresa"); // the lp call at which another terminal takes the store
        QTest::addColumn<Documento>("documento");
        const QList<std::tuple<const char*, QString, QString>> casos{
            {"falha 0,1 s depois do papel", QStringLiteral("saiefalha0.1"), QString()},
            {"falha 0,5 s depois do papel", QStringLiteral("saiefalha0.5"), QString()},
            {"falha 1 s depois do papel", QStringLiteral("saiefalha1"), QString()},
            {"falha 2 s depois do papel", QStringLiteral("saiefalha2"), QString()},
            {"para depois do papel", QStringLiteral("saiepara"), QString()},
            {"loja presa na retenção", QString(), QStringLiteral("-H hold")},
            {"loja presa na liberação", QString(), QStringLiteral("-H resume")}};
        const QList<std::pair<const char*, Documento>> documentos{{"recibo", Documento::Recibo},
                                                                  {"cupom", Documento::Cupom},
                                                                  {"promissória", Documento::Promissoria},
                                                                  {"lista", Documento::Lista}};
        for (const auto& [nomeCaso, modo, presa] : casos)
            for (const auto& [nomeDoc, doc] : documentos)
                QTest::addRow("%s, %s", nomeCaso, nomeDoc) << modo << presa << doc;
    }
    void papelSaiu()
    {
        QFETCH(QString, modo);
        QFETCH(QString, lojaPresa);
        QFETCH(Documento, documento);
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        imprimeNaFila(8000);
        const QString titulo = tituloDe(documento);
        const QStringList antes = sistema.papel();
        sistema.falha(Fila, modo);
        // Another terminal takes the store as lp is called so (the program's wait for it made short).
        std::unique_ptr<LojaOcupada> ocupada;
        std::unique_ptr<LpTrocado> lp;
        QTimer vigia;
        if (!lojaPresa.isEmpty()) {
            lp = std::make_unique<LpTrocado>(
                QStringLiteral("touch \"$(dirname \"$0\")/chamado\"\nsleep 0.5\nexec LP \"$@\""), lojaPresa);
            QVERIFY(lp->pronto());
            const QString chamado = QDir(lp->pasta()).filePath(QStringLiteral("chamado"));
            QObject::connect(&vigia, &QTimer::timeout, [&ocupada, chamado] {
                if (!ocupada && QFile::exists(chamado))
                    ocupada = std::make_unique<LojaOcupada>(2500, 300);
            });
            vigia.start(20);
        }
        const bool retido = lojaPresa == QStringLiteral("-H hold");
        const bool talvez = !modo.isEmpty();
        const bool recibo = documento == Documento::Recibo;
        if (talvez || recibo)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:|recibo:")));
        const QStringList palavras = imprime(documento, amb);
        const QString dito = palavras.join(QLatin1Char('\n'));
        lp.reset();
        const auto marca = [] { return ReciboPagamento::le(QStringLiteral("000001"))->situacao; };
        // The words at the answer, and the receipt's mark then.
        QVERIFY2(!dito.contains(QStringLiteral("nada foi impresso")) || (retido && recibo), qPrintable(dito));
        if (talvez) {
            QVERIFY2(dito.contains(QStringLiteral("A impressora \"Loja\" falhou durante a impressão")) &&
                         dito.contains(QStringLiteral("Confira o papel")),
                     qPrintable(dito));
            QVERIFY2(!dito.contains(Textos::OperacaoNaoRealizada), qPrintable(dito));
            if (recibo) {
                QVERIFY2(dito.contains(QStringLiteral("pode ter sido impresso")), qPrintable(dito));
                QCOMPARE(marca(), ReciboPagamento::Incerto);
            }
        } else if (recibo && retido) {
            QVERIFY2(dito.contains(QStringLiteral("O recibo da conta 000001 (MARIA) não foi impresso.\n") +
                                   MotivoImpressao::texto(C::MarcaNaoGravada, Fila)),
                     qPrintable(dito));
            QCOMPARE(marca(), ReciboPagamento::Pendente);
        } else if (recibo) {
            QVERIFY(ocupada);
            QTRY_VERIFY_WITH_TIMEOUT(
                amb.textos()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("A situação IMPRESSO do recibo da conta 000001 não pôde ser "
                                             "gravada agora")),
                5000);
            QVERIFY2(dito.contains(QStringLiteral("Conta baixada com sucesso.")), qPrintable(dito));
            QTRY_COMPARE_WITH_TIMEOUT(marca(), ReciboPagamento::Impresso, 10000);
        } else {
            QCOMPARE(palavras,
                     documento == Documento::Cupom ? QStringList{ImpressaoVenda::ConfirmaCupomA} : QStringList());
        }
        ocupada.reset();

        // The paper: the one page that came out, never again once the printer is back.
        const QStringList papel = retido && recibo ? antes : antes + QStringList{titulo};
        QTRY_COMPARE_WITH_TIMEOUT(sistema.papel(), papel, 10000);
        sistema.falha(Fila, QString());
        QVERIFY(sistema.habilita(Fila));
        QTest::qWait(1500);
        QCOMPARE(sistema.papel(), papel);
        for (const QString& linha : sistema.naoConcluidos(Fila))
            QFAIL(qPrintable(linha));

        // The next start changes nothing of what is known.
        const qsizetype vistos = amb.textos().size();
        const QString marcaAntes = recibo ? marca() : QString();
        MundoImpressao::limpaRestos();
        QTest::qWait(1000);
        QCOMPARE(amb.textos().size(), vistos);
        if (!recibo)
            return;
        QCOMPARE(marca(), marcaAntes);

        // "Recibo" again on the settled account: one that may have come out is a 2ª via, asked with "Não" proposed.
        amb.limpaMensagens();
        QWidget* w = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QVERIFY(!amb.pedidos().isEmpty());
        const Mensagem::Pedido pergunta = amb.pedidos().constFirst();
        if (talvez) {
            QCOMPARE(pergunta.texto,
                     QStringLiteral("O recibo desta baixa pode ter sido impresso. Imprimir uma 2ª via?"));
            QCOMPARE(pergunta.tipo, Mensagem::Tipo::NaoSim);
        }
        const QString segunda = marcaAntes == ReciboPagamento::Pendente ? titulo : titulo + QStringLiteral(" 2ª via");
        QTRY_COMPARE_WITH_TIMEOUT(sistema.papel(), papel + QStringList{segunda}, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            marca(), marcaAntes == ReciboPagamento::Pendente ? ReciboPagamento::Impresso : marcaAntes, 5000);
    }

    // A settlement's receipt prints from its own row, whether or not its account is still stored: one made without a
    // receipt (its row kept the figures) prints from "Busca por controle" once its account was deleted. A later
    // settlement under a number an older store gave twice writes a row of its own, leaving the pending receipt the
    // earlier account's settlement left as it was.
    void reciboDaLinha()
    {
        Ambiente amb(Hoje);
        imprimeNaFila(8000);
        const QStringList antes = m_sistema->papel();
        // The pending receipt of a former account 000001 (MARIA, 50,00).
        QVERIFY(teste::insereNaLoja(QStringLiteral("RECIBOCONTA"),
                                    {{QStringLiteral("CODIGO"), QStringLiteral("000001")},
                                     {QStringLiteral("CLIENTE"), QStringLiteral("MARIA ANTIGA")},
                                     {QStringLiteral("PAGO"), 5000},
                                     {QStringLiteral("VALOR"), 5000},
                                     {QStringLiteral("SITUACAO"), ReciboPagamento::Pendente}}));
        // Today's 000001, settled without a receipt.
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        QWidget* w = abreConta(QStringLiteral("000001"));
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand4")));
        const auto linhas = [] {
            return Banco::textos(
                       QStringLiteral(
                           "SELECT CLIENTE || ' ' || PAGO || ' ' || SITUACAO FROM RECIBOCONTA ORDER BY rowid"))
                .value_or(QStringList());
        };
        QCOMPARE(linhas().size(), 2);
        QCOMPARE(linhas().constFirst(), QStringLiteral("MARIA ANTIGA 5000 PENDENTE"));
        QVERIFY2(linhas().constLast().endsWith(QStringLiteral("SEM RECIBO")), qPrintable(linhas().join(';')));
        // The account deleted: its settlement's receipt prints all the same.
        QVERIFY(teste::gravaNaLoja(QStringLiteral("DELETE FROM CONTAS WHERE CODIGO = '000001'")));
        amb.limpaMensagens();
        amb.respondeSim();
        QWidget* busca = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        preenche(busca, QStringLiteral("Text1"), QStringLiteral("1"));
        clica(busca, QStringLiteral("Command2"));
        QVERIFY2(!amb.textos().isEmpty() &&
                     amb.textos().constFirst().startsWith(QStringLiteral("A conta 000001 não existe mais")),
                 qPrintable(amb.textos().join('\n')));
        QVERIFY(!amb.textos().contains(QStringLiteral("Conta não localizada.")));
        QTRY_COMPARE_WITH_TIMEOUT(m_sistema->papel(), antes + QStringList{QStringLiteral("Recibo 000001")}, 10000);
        QCOMPARE(linhas().constFirst(), QStringLiteral("MARIA ANTIGA 5000 PENDENTE"));
        QTRY_VERIFY_WITH_TIMEOUT(linhas().constLast().endsWith(QStringLiteral("IMPRESSO")), 5000);
    }

    // At the program's close the jobs still followed stop and are waited for, their subscriptions let go: the receipt
    // stays as one that may have come out, for the next start to follow, and nobody is told anything more.
    void fechaSeguindoTrabalho()
    {
        Ambiente amb(Hoje);
        imprimeNaFila(1500);
        const int antes = assinaturas();
        const qsizetype folhas = m_sistema->papel().size();
        m_sistema->falha(Fila, QStringLiteral("lento"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        const QStringList palavras = imprime(Documento::Recibo, amb);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Incerto);
        QCOMPARE(assinaturas(), antes + 1);
        QElapsedTimer tempo;
        tempo.start();
        TrabalhoImpressao::encerra();
        // (Work an earlier case left waiting on a program of its own may hold the close up to the service's bound.)
        QVERIFY2(tempo.elapsed() < 6000, qPrintable(QString::number(tempo.elapsed())));
        QCOMPARE(assinaturas(), antes);
        QTRY_COMPARE_WITH_TIMEOUT(m_sistema->papel().size(), folhas + 1, 10000);
        QTest::qWait(500);
        QCOMPARE(amb.textos(), palavras);
        QCOMPARE(ReciboPagamento::le(QStringLiteral("000001"))->situacao, ReciboPagamento::Incerto);
    }

private:
    std::unique_ptr<SistemaImpressao> m_sistema;
    bool m_semHistorico = false;
    bool m_nestaParte = false;
};

QTEST_MAIN(TstDesfechoImpressao)
#include "tst_desfechoimpressao.moc"
