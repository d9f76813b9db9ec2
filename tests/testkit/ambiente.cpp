#include "ambiente.h"
#include "filateclas.h"
#include "impressaodesviada.h"
#include "loja.h"

#include "common/aparencia.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/relogio.h"
#include "common/tabelasdagravacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace tavra::teste {

namespace {

// The box the program shows a user, with the buttons and the default button of each kind of message:
// Enter presses OK (or Yes), keys without a meaning for it are lost.
Mensagem::Retorno caixaDeVerdade(const Mensagem::Pedido& p)
{
    Mensagem::Retorno r;
    if (p.tipo == Mensagem::Tipo::Entrada) {
        QInputDialog caixa(QApplication::activeWindow());
        caixa.setWindowTitle(p.titulo);
        caixa.setLabelText(p.texto);
        caixa.setTextValue(p.valorInicial);
        const bool ok = caixa.exec() == QDialog::Accepted;
        r.texto = ok ? caixa.textValue() : QString();
        r.resposta = ok ? Mensagem::Resposta::Ok : Mensagem::Resposta::Cancela;
        return r;
    }
    QMessageBox::StandardButtons botoes = QMessageBox::Ok;
    QMessageBox::StandardButton padrao = QMessageBox::Ok;
    const bool simNao = p.tipo == Mensagem::Tipo::SimNao || p.tipo == Mensagem::Tipo::NaoSim;
    if (simNao || p.tipo == Mensagem::Tipo::SimNaoCancela) {
        botoes = QMessageBox::Yes | QMessageBox::No;
        if (p.tipo == Mensagem::Tipo::SimNaoCancela || p.esc == Mensagem::Esc::Cancela)
            botoes |= QMessageBox::Cancel;
        padrao = p.tipo == Mensagem::Tipo::NaoSim ? QMessageBox::No : QMessageBox::Yes;
    }
    QMessageBox caixa(QMessageBox::NoIcon, p.titulo, p.texto, botoes, QApplication::activeWindow());
    caixa.setDefaultButton(padrao);
    const int b = caixa.exec();
    if (simNao || p.tipo == Mensagem::Tipo::SimNaoCancela)
        r.resposta = b == QMessageBox::Yes                                             ? Mensagem::Resposta::Sim
                     : b == QMessageBox::No || (simNao && p.esc == Mensagem::Esc::Nao) ? Mensagem::Resposta::Nao
                                                                                       : Mensagem::Resposta::Cancela;
    return r;
}

// The one printing of every test, installed for as long as a test's store lives.
ImpressaoDesviada& impressaoDesviada()
{
    static ImpressaoDesviada i;
    return i;
}

} // namespace

Ambiente::Ambiente(const QDate& hoje)
{
    // TAVRA_GUARDA_SAIDAS=1 keeps each test's folder (and the printed PDFs in it) to look at afterwards.
    m_dir.setAutoRemove(qEnvironmentVariableIsEmpty("TAVRA_GUARDA_SAIDAS"));
    qputenv("TAVRA_DIR", m_dir.path().toLocal8Bit());
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        aplicaAparencia(*app);
    Relogio::define(hoje);
    Banco::defineVerificacaoAoAbrir(true);
    if (!Banco::abre(m_dir.path()))
        qFatal("test database could not be opened");
    // The new store's check is over before the test begins, so that nothing the program does once it passes
    // comes in the middle of a test.
    Banco::aguardaVerificacao();
    // A box, a print or a file choice reached while the program holds the store's write lock is the program's
    // fault, whatever the test looks at: it stops the test where it happened.
    Banco::defineAvisoEsperaNaEscrita([](const QString& oQue) {
        qFatal("waits on the world outside with the store's write lock held: %s", qPrintable(oQue));
    });
    // So is a row of a save's tables written with no save's transaction open (after the save's commit, or
    // before it began): it stops the test at the statement.
    defineAvisoEscritaForaDaGravacao(
        [](const QString& tabela) { qFatal("writes %s with no save's transaction open", qPrintable(tabela)); });
    QDir().mkpath(pastaSaidas());
    ImpressaoDesviada::desviaParaPasta(pastaSaidas());
    MundoImpressao::instala(&impressaoDesviada());
    // The machine's own print queues play no part unless a test names some.
    FilasImpressora::defineFilas([] { return QList<FilaImpressora>(); });
    Mensagem::instalaRespondedor([this](const Mensagem::Pedido& p) {
        m_pedidos.append(p);
        // Keys still on their way meet the box as they would at the counter: it takes them until one closes
        // it. Keys never left waiting behind a box that no script answers.
        if (FilaTeclas::pendentes() > 0) {
            ++m_caixasAbertas;
            const Mensagem::Retorno r = caixaDeVerdade(p);
            --m_caixasAbertas;
            return r;
        }
        Mensagem::Retorno r;
        if (!m_respostas.isEmpty()) {
            r = m_respostas.takeFirst();
        } else {
            switch (p.tipo) {
            case Mensagem::Tipo::SimNao:
            case Mensagem::Tipo::NaoSim:
                r.resposta = Mensagem::Resposta::Nao;
                break;
            case Mensagem::Tipo::SimNaoCancela:
            case Mensagem::Tipo::Entrada:
                r.resposta = Mensagem::Resposta::Cancela;
                break;
            default:
                r.resposta = Mensagem::Resposta::Ok;
            }
        }
        if (!m_teclasAoResponder.isEmpty())
            FilaTeclas::enfileira(std::exchange(m_teclasAoResponder, QString()));
        if (m_aoResponder)
            std::exchange(m_aoResponder, {})();
        return r;
    });
    // Keys run out while a box is still up: it is closed unanswered (No, Cancel), as a question without a
    // scripted answer is.
    FilaTeclas::defineAoEsvaziar([this] {
        if (m_caixasAbertas > 0)
            if (auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                caixa->done(0);
    });
}

Ambiente::~Ambiente()
{
    Janelas::fechaTodas();
    FilaTeclas::defineAoEsvaziar({});
    Mensagem::removeRespondedor();
    Banco::defineAvisoEsperaNaEscrita({});
    defineAvisoEscritaForaDaGravacao({});
    ImpressaoDesviada::restaura();
    MundoImpressao::instala(nullptr);
    FilasImpressora::defineFilas({});
    Banco::fecha();
    Relogio::real();
}

QString Ambiente::pastaSaidas() const
{
    return m_dir.filePath(QStringLiteral("saidas"));
}

QStringList Ambiente::textos() const
{
    QStringList r;
    for (const auto& p : m_pedidos)
        r << p.texto;
    return r;
}

QString Ambiente::ultimoTexto() const
{
    return m_pedidos.isEmpty() ? QString() : m_pedidos.last().texto;
}

void digita(QWidget* campo, const QString& texto)
{
    QPointer<QWidget> alvo = campo;
    foca(campo);
    // QTest::keyClicks only knows Latin-1 key codes; accented letters go as key events with their text.
    // A key may close the window (its field goes with it): typing then stops.
    for (const QChar c : texto) {
        if (!alvo)
            return;
        if (c.unicode() < 128) {
            QTest::keyClick(alvo, c.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QPointer<QWidget> foco = QApplication::focusWidget() ? QApplication::focusWidget() : alvo.data();
            QCoreApplication::sendEvent(foco, &press);
            if (foco)
                QCoreApplication::sendEvent(foco, &release);
        }
    }
}

void enter(QWidget* campo)
{
    if (!campo)
        return;
    QTest::keyClick(campo, Qt::Key_Return);
    processa();
}

void clica(QAbstractButton* botao)
{
    QTest::mouseClick(botao, Qt::LeftButton);
    processa();
}

void clica(QWidget* janela, const QString& botao)
{
    clica(acha<QPushButton>(janela, botao));
}

void saiComValor(QWidget* campo, const QString& texto)
{
    foca(campo);
    if (auto* m = qobject_cast<CampoMascara*>(campo))
        m->setTexto(QString());
    digita(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
    processa();
}

void foca(QWidget* campo)
{
    if (!campo)
        return;
    QWidget* janela = campo->window();
    if (!janela->isVisible())
        janela->show();
    QApplication::setActiveWindow(janela);
    campo->setFocus(Qt::OtherFocusReason);
    processa();
}

void processa()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void enfileiraTeclas(const QString& texto)
{
    FilaTeclas::enfileira(texto);
}

void digitaAMao(const QString& texto, int intervaloMs)
{
    FilaTeclas::digitaAMao(texto, intervaloMs);
}

void esperaTeclas()
{
    processaTudo();
    QTRY_VERIFY_WITH_TIMEOUT(FilaTeclas::pendentes() == 0 && !LeitorCodigos::algumRetendo(), 5000);
    processaTudo();
}

void processaTudo()
{
    // Posted events may post more (deferred focus moves, which go behind the keys already queued).
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void guardaGruposGrandes(int quantos)
{
    Transacao t;
    const QString texto(2000, QLatin1Char('x'));
    for (int i = 0; i < quantos; ++i)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES (?, ?)"),
                            {QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), texto}));
    QVERIFY(t.confirma());
}

} // namespace tavra::teste
