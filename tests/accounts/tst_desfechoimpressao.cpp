// What the clerk is told of a print, the receipt's mark and the paper that comes out agree, whatever the print
// server and the printer do with the job: on the tests' own print system, with a printer of the tests' own that
// prints, refuses the job or is found unplugged. A process of its own: the print library keeps the first print
// server it asked.
#include "accounts/bxx.h"
#include "accounts/recibopagamento.h"
#include "accounts/registro.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/motivoimpressao.h"
#include "common/impressao/mundoimpressao.h"
#include "common/janelas.h"
#include "common/motivofalha.h"
#include "contasteste.h"
#include "impressao/apoio.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTest>
#include <memory>

using namespace tavra;
using namespace tavra::teste;
using C = MotivoImpressao::Causa;

namespace {

const QDate Hoje(2024, 3, 15);
const QString Fila = QStringLiteral("Loja");

enum class Documento { Recibo, Etiquetas, Lista };
enum class Caso { Impresso, CanceladoNaImpressora, ImpressoraDesligada, ServidorParadoAntes, LpNaoVolta, LpMorto };

// The print system's lp, in the PATH while one lives, behind a script of the test's own: what the script does with
// the call that hands the job over held (the other calls go to lp as they are).
class LpTrocado
{
public:
    explicit LpTrocado(const QString& naRetencao) : m_path(qgetenv("PATH"))
    {
        const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("lp")));
        if (lp.isEmpty() || !f.open(QIODevice::WriteOnly))
            return;
        f.write(QStringLiteral("#!/bin/sh\ncase \"$*\" in *\"-H hold\"*) ;; *) exec %1 \"$@\" ;; esac\n%2\n")
                    .arg(lp, QString(naRetencao).replace(QStringLiteral("LP"), lp))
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

QString tituloDe(Documento d)
{
    switch (d) {
    case Documento::Recibo:
        return QStringLiteral("Recibo 000001");
    case Documento::Etiquetas:
        return QStringLiteral("etiquetas");
    case Documento::Lista:
        return QStringLiteral("Vendas do mês");
    }
    return {};
}

// The document printed as the clerk prints it; what the clerk was told, in order.
QStringList imprime(Documento d, Ambiente& amb)
{
    if (d == Documento::Recibo) {
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000);
        bxx::abreConta(QStringLiteral("000001"));
        processa();
        QWidget* w = Janelas::existente(QStringLiteral("bxx"));
        amb.respondeSim();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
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

} // namespace

class TstDesfechoImpressao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        contas::registraJanelas();
        m_sistema = std::make_unique<SistemaImpressao>();
        if (!m_sistema->inicia(true, false) || !m_sistema->adicionaImpressora(Fila))
            m_sistema.reset();
    }
    void cleanupTestCase() { m_sistema.reset(); }
    void cleanup()
    {
        Janelas::fechaTodas();
        MundoImpressao::defineLimiteConsulta(0);
        if (m_sistema) {
            m_sistema->continua();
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
            {"lp morto pelo sistema", Caso::LpMorto}};
        const QList<std::pair<const char*, Documento>> documentos{
            {"recibo", Documento::Recibo}, {"etiquetas", Documento::Etiquetas}, {"lista", Documento::Lista}};
        for (const auto& [nomeCaso, caso] : casos)
            for (const auto& [nomeDoc, doc] : documentos)
                QTest::addRow("%s, %s", nomeCaso, nomeDoc) << caso << doc;
    }
    // The print is handed to the server held and released; then the server is asked how it went. Printed (the
    // server says so): the clerk hears nothing more and the receipt is marked printed. Refused at the printer,
    // or waiting on a queue the printer stopped: the clerk is told which, the job is withdrawn (plugged in
    // again, the printer prints nothing), the receipt stays pending. A server silent past the limit: "may have
    // printed", and the receipt is marked so; proven later not to have printed (lp made no job, or it was
    // withdrawn), the receipt is pending again. The print system's lp killed by the system is told as such, never
    // as a printer that refused the print.
    void desfecho()
    {
        QFETCH(Caso, caso);
        QFETCH(Documento, documento);
        if (!m_sistema)
            QSKIP("sem cupsd para o sistema de impressão de teste");
        SistemaImpressao& sistema = *m_sistema;
        Ambiente amb(Hoje);
        ImpressaoDesviada::desviaParaPasta(QString()); // the real print system
        ImpressaoDesviada::defineDialogo([](QPrinter& p) {
            DialogoImpressora::escolheFila(p, Fila);
            return true;
        });
        MundoImpressao::defineLimiteConsulta(1500);
        const QString titulo = tituloDe(documento);
        const QStringList antes = sistema.papel();
        if (caso == Caso::CanceladoNaImpressora)
            sistema.falha(Fila, QStringLiteral("cancela"));
        else if (caso == Caso::ImpressoraDesligada)
            sistema.falha(Fila, QStringLiteral("desliga"));

        std::unique_ptr<LpTrocado> lp;
        if (caso == Caso::ServidorParadoAntes)
            lp = std::make_unique<LpTrocado>(QStringLiteral("kill -STOP %1\nexec LP \"$@\"").arg(sistema.pid()));
        else if (caso == Caso::LpNaoVolta)
            lp = std::make_unique<LpTrocado>(QStringLiteral("echo $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 300"));
        else if (caso == Caso::LpMorto)
            lp = std::make_unique<LpTrocado>(QStringLiteral("kill -KILL $$"));
        QVERIFY(!lp || lp->pronto());
        const auto mata = qScopeGuard([&] {
            if (!lp)
                return;
            QFile pid(QDir(lp->pasta()).filePath(QStringLiteral("pid")));
            if (pid.open(QIODevice::ReadOnly))
                ::kill(pid_t(pid.readAll().trimmed().toLongLong()), SIGKILL);
        });
        if (caso != Caso::Impresso)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        const QStringList palavras = imprime(documento, amb);
        lp.reset(); // PATH back; a script still running goes on

        // What the clerk was told of the print.
        QString motivo;
        switch (caso) {
        case Caso::Impresso:
            break;
        case Caso::CanceladoNaImpressora:
            motivo = QStringLiteral("A impressora \"Loja\" cancelou a impressão");
            break;
        case Caso::ImpressoraDesligada:
            motivo = MotivoImpressao::texto(C::FilaParada, Fila);
            break;
        case Caso::ServidorParadoAntes:
        case Caso::LpNaoVolta:
            motivo = MotivoImpressao::texto(C::TalvezImpresso, Fila);
            break;
        case Caso::LpMorto:
            motivo = MotivoImpressao::texto(C::LpInterrompido, Fila);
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
                QVERIFY2(dito.contains(caso == Caso::ServidorParadoAntes || caso == Caso::LpNaoVolta
                                           ? QStringLiteral("pode ter sido impresso")
                                           : QStringLiteral("não foi impresso")),
                         qPrintable(dito));
        }
        const auto marca = [] { return ReciboPagamento::le(QStringLiteral("000001"))->situacao; };
        const bool talvez = caso == Caso::ServidorParadoAntes || caso == Caso::LpNaoVolta;
        if (documento == Documento::Recibo)
            QCOMPARE(marca(), caso == Caso::Impresso ? ReciboPagamento::Impresso
                              : talvez               ? ReciboPagamento::Incerto
                                                     : ReciboPagamento::Pendente);

        // What comes out in the end: the server resumed, the printer plugged in again and printing.
        sistema.continua();
        sistema.falha(Fila, QString());
        QVERIFY(sistema.habilita(Fila));
        if (caso == Caso::ServidorParadoAntes && documento == Documento::Recibo)
            QTRY_COMPARE_WITH_TIMEOUT(marca(), ReciboPagamento::Pendente, 10000);
        if (caso == Caso::Impresso)
            QTRY_COMPARE_WITH_TIMEOUT(sistema.papel(), antes + QStringList{titulo}, 10000);
        QTest::qWait(caso == Caso::Impresso ? 200 : 1000);
        QCOMPARE(sistema.papel(), caso == Caso::Impresso ? antes + QStringList{titulo} : antes);
        // Nothing is left held on the server.
        for (const QString& linha : sistema.naoConcluidos(Fila))
            QFAIL(qPrintable(linha));
        if (documento == Documento::Recibo && caso == Caso::LpNaoVolta)
            QCOMPARE(marca(), ReciboPagamento::Incerto);
    }

    // A copy of the program killed between the hold and the release leaves the job held on the server and its
    // pages in the temporary folder: the next start withdraws the one and removes the other (and leaves a copy
    // still running alone).
    void restosDeCopiaMorta()
    {
        if (!m_sistema)
            QSKIP("sem cupsd para o sistema de impressão de teste");
        SistemaImpressao& sistema = *m_sistema;
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("paginas.pdf"));
        {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            QPainter pintor(&p);
            pintor.drawText(100, 100, QStringLiteral("RECIBO"));
        }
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
        const QString paginasMortas = QDir::temp().filePath(QStringLiteral("tavra-impressao-%1-abcdef.pdf").arg(morto));
        const QString paginasVivas = QDir::temp().filePath(QStringLiteral("tavra-impressao-%1-abcdef.pdf").arg(vivo));
        for (const QString& f : {paginasMortas, paginasVivas}) {
            QFile arquivo(f);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        const auto volta = qScopeGuard([&] { QFile::remove(paginasVivas); });
        QCOMPARE(sistema.naoConcluidos(Fila).size(), 4);

        MundoImpressao::limpaRestos();
        QVERIFY(!QFile::exists(paginasMortas));
        QVERIFY(QFile::exists(paginasVivas));
        QTRY_COMPARE_WITH_TIMEOUT(sistema.naoConcluidos(Fila).size(), 1, 10000);
        QVERIFY(sistema.naoConcluidos(Fila).first().startsWith(Fila));
        for (const QString& titulo : titulos)
            QCOMPARE(sistema.estadoDoTrabalho(titulo.toUtf8()), 7);
        QCOMPARE(sistema.estadoDoTrabalho("Vivo"), 4);
        QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), Fila});
    }

private:
    std::unique_ptr<SistemaImpressao> m_sistema;
};

QTEST_MAIN(TstDesfechoImpressao)
#include "tst_desfechoimpressao.moc"
