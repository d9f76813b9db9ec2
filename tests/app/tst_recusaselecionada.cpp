// After a box that refuses what a field holds, the clerk types the correction and it replaces what was refused:
// the refused field (or the one the box names) has the focus with its whole text selected, whenever the window
// gets the keyboard back from the box. Only the window system's own delivery shows it: the box takes the focus
// from the window and the window takes it back once the box is gone, after the program has already chosen the
// field. So the boxes here are real and the keys are typed on the X server. The date fields are not listed:
// every window of the registry is opened and each field with a date rule is typed into. A save the store refused
// is the same: the clerk is back in the field the save was started from, its text selected.

#include "app/aplicacao.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/teclado.h"
#include "common/textospadrao.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"
#include "testkit/tela.h"

#include "janelasquegravam.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Every box is a real one, shown over the window that is active, and recorded.
struct CaixasDeVerdade
{
    QStringList textos;
    CaixasDeVerdade()
    {
        Mensagem::instalaRespondedor([this](const Mensagem::Pedido& p) {
            textos << p.texto;
            QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Tavra"), p.texto, QMessageBox::Ok,
                              QApplication::activeWindow());
            caixa.exec();
            Mensagem::Retorno r;
            r.resposta = Mensagem::Resposta::Ok;
            return r;
        });
    }
};

// Should the keys go astray, no box holds the test past its time.
std::unique_ptr<QTimer> fechaCaixasEsquecidas()
{
    auto guarda = std::make_unique<QTimer>();
    guarda->setInterval(8000);
    QObject::connect(guarda.get(), &QTimer::timeout, [] {
        if (QWidget* caixa = QApplication::activeModalWidget())
            caixa->close();
    });
    guarda->start();
    return guarda;
}

struct CampoData
{
    QString janela;
    QString nome;
    bool vencimento; // a due day: never before today's sale or issue
};

// The date fields of every window that the clerk types into, as their windows made them.
QList<CampoData> camposDeData()
{
    QList<CampoData> campos;
    Ambiente amb;
    for (const QString& nome : Janelas::nomes()) {
        QWidget* w = Janelas::abre(nome);
        processa();
        if (!w)
            continue;
        for (auto* le : w->findChildren<CampoMascara*>()) {
            if (le->objectName().isEmpty() || le->mascara() != MascaraData || !le->property(PropriedadeData).isValid())
                continue;
            campos.append(
                {nome, le->objectName(), le->property(PropriedadeSentidoData).toInt() == int(SentidoData::Vencimento)});
        }
        Janelas::fechaTodas();
        processa();
    }
    return campos;
}

// The window of that name on screen and active, with the focus in the field as the clerk clicks it.
QLineEdit* campoAVista(const QString& janela, const QString& nome)
{
    QWidget* w = Janelas::abre(janela);
    processa();
    auto* le = w ? w->findChild<QLineEdit*>(nome) : nullptr;
    if (!le)
        return nullptr;
    mostraPagina(le);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w) || !le->isVisible() || !le->isEnabled() || le->isReadOnly())
        return nullptr;
    le->setFocus(Qt::MouseFocusReason);
    le->selectAll();
    processa();
    return le->hasFocus() ? le : nullptr;
}

QString digitos(const QWidget* campo)
{
    if (const auto* m = qobject_cast<const CampoMascara*>(campo))
        return m->digitado().trimmed();
    return QString();
}

} // namespace

class TstRecusaSelecionada : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        registraTodasJanelas();
    }
    // Run in parts side by side: the rows of the other parts are skipped.
    void init()
    {
        if (!nestaParte())
            QSKIP("outra parte do programa");
    }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // Each field a box refuses, typed over and left as the clerk does, the box closed with Enter, the correction
    // typed right after: the field holds the correction. Every date field of every window ("31/02" refused, or
    // replaced by today's with a word and the clerk brought back to correct it), then the fields whose windows
    // refuse them with words of their own.
    void correcaoDigitadaAposACaixa_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("recusado"); // typed, then the key that leaves the field
        QTest::addColumn<QString>("correcao");
        QTest::addColumn<QString>("esperado"); // the digits the field holds at the end
        // Not today's (15/03/2024), which a field may have put in place of the day refused: the day before for a
        // day of the store or one come, the day after for a due day.
        for (const CampoData& c : camposDeData()) {
            const QString correcao = c.vencimento ? QStringLiteral("16032024") : QStringLiteral("14032024");
            QTest::addRow("%s/%s", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << QStringLiteral("31022024\t") << correcao << correcao;
        }
        QTest::newRow("FORNE/A33 aniversário") << "FORNE"
                                               << "A33"
                                               << "3102\t"
                                               << "1205"
                                               << "1205";
        QTest::newRow("FORNE/A8 CNPJ incompleto") << "FORNE"
                                                  << "A8"
                                                  << "12345\r"
                                                  << "11222333000181"
                                                  << "11222333000181";
        QTest::newRow("Cadastro/A24 CPF incompleto") << "Cadastro"
                                                     << "A24"
                                                     << "123\t"
                                                     << "52998224725"
                                                     << "52998224725";
    }
    void correcaoDigitadaAposACaixa()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, recusado);
        QFETCH(QString, correcao);
        QFETCH(QString, esperado);
        Ambiente amb;
        CaixasDeVerdade caixas;
        QLineEdit* le = campoAVista(janela, campo);
        if (!le)
            QSKIP("a date the window shows, not typed by the clerk");
        const auto guarda = fechaCaixasEsquecidas();
        bool caixaVista = false;
        QTimer olha;
        QObject::connect(&olha, &QTimer::timeout, [&] { caixaVista |= QApplication::activeModalWidget() != nullptr; });
        olha.start(5);
        TecladoX teclado;
        // A person's typing: a window that takes product codes reads a burst as a scanner's.
        teclado.digita(recusado, 60);
        teclado.digita(QStringLiteral("\r"), 60, 900);
        teclado.digita(correcao, 60, 700);
        QTRY_VERIFY2_WITH_TIMEOUT(caixaVista && !QApplication::activeModalWidget(),
                                  qPrintable(caixas.textos.join(u'|')), 10000);
        QTest::qWait(1500);
        // A field replaced by today's whose leaving goes on to the window's own question (the cash book's search
        // asks to confirm the period): the keys went to that box.
        if (caixas.textos.size() > 1)
            QSKIP("the window asked its own question after the field was left");
        QTRY_COMPARE_WITH_TIMEOUT(digitos(le), esperado, 4000);
        QVERIFY2(!caixas.textos.isEmpty(), "no box refused it");
        QTRY_COMPARE(le->window()->focusWidget(), le);
    }

    // The promissory note's 31st of February: refused as the month list is left, the clerk is taken back to
    // that list, not to the next one.
    void vencimentoImpossivelVoltaALista()
    {
        Ambiente amb;
        CaixasDeVerdade caixas;
        QWidget* np = Janelas::abre(QStringLiteral("NP"));
        QVERIFY(np);
        np->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(np));
        auto* dia = np->findChild<QComboBox*>(QStringLiteral("A1"));
        auto* mes = np->findChild<QComboBox*>(QStringLiteral("A2"));
        dia->setCurrentText(QStringLiteral("31"));
        mes->setFocus(Qt::MouseFocusReason);
        mes->setCurrentIndex(1);
        processa();
        QTRY_VERIFY(mes->hasFocus());
        const auto guarda = fechaCaixasEsquecidas();
        TecladoX teclado;
        teclado.digita(QStringLiteral("\t"), 5);
        teclado.digita(QStringLiteral("\r"), 5, 900);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos, QStringList{QStringLiteral("Data inválida.")}, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 5000);
        QTRY_COMPARE(QApplication::focusWidget(), mes);
    }

    // A save the store refused (another terminal held it past the wait), started by its key, from the menu bar by
    // keys or by a click on its picture button: once the refusal is answered with Enter, the clerk is back in the
    // field the save was started from, its whole text selected, and what is typed next replaces it.
    void recusaDaLojaVoltaAoCampo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("como");
        // CADSENHA: the main password, which coming into it afresh empties, is kept as typed.
        for (const char* nome : {"FORNE", "RECIBO", "SALACAD", "Contas", "ENTRADA", "CADSENHA"})
            for (const QString& como : comoGravar(janela(QString::fromLatin1(nome))))
                QTest::addRow("%s, %s", nome, qPrintable(como)) << QString::fromLatin1(nome) << como;
    }
    void recusaDaLojaVoltaAoCampo()
    {
        QFETCH(QString, nome);
        QFETCH(QString, como);
        const Janela j = janela(nome);
        Ambiente amb;
        // Gone before the store, without the question a window left with work not saved asks at its close.
        struct SemPergunta
        {
            ~SemPergunta()
            {
                for (const QString& n : {QStringLiteral("ENTRADA"), QStringLiteral("PEDIDO")})
                    delete Janelas::existente(n);
            }
        } semPergunta;
        Mensagem::removeRespondedor(); // real boxes
        QWidget* w = abrePreenchida(nome, j);
        QVERIFY(w);
        const QStringList antes = linhasDe(j.consulta);
        AtendeCaixas caixas;
        {
            LojaOcupada outra(-1, 800);
            QVERIFY(outra.ok());
            iniciaGravacao(w, j, como, caixas.teclado);
            QTRY_VERIFY_WITH_TIMEOUT(
                !caixas.textos.isEmpty() && caixas.textos.constLast().contains(Textos::OperacaoNaoRealizada), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        }
        QCOMPARE(linhasDe(j.consulta), antes);
        QTRY_COMPARE(focado(), j.campo);
        QCOMPARE(QApplication::activeWindow(), w);
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        auto* linha = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(linha);
        QCOMPARE(linha->text(), j.valor);
        QCOMPARE(linha->selectedText(), j.valor);
        caixas.teclado.digita(QStringLiteral("Z"), 1, 1);
        QTRY_COMPARE(linha->text(), QStringLiteral("Z"));
    }
};

QTEST_MAIN(TstRecusaSelecionada)
#include "tst_recusaselecionada.moc"
