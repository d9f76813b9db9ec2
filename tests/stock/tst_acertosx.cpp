// The adjustment window's count cells on a real X display with a window manager: the question over 9.999 pieces
// takes the keyboard from the cell's editor as it does for the clerk, and a label scanned into a cell is a label.

#include "common/banco.h"
#include "common/janelas.h"
#include "common/limitepecas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "dados.h"
#include "stock/registro.h"
#include "testkit/caixasx.h"
#include "testkit/tecladox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;
using dados::c;

namespace {

QString pecasGuardadas()
{
    return Banco::valor(QStringLiteral("SELECT X2 || ':' || QTDA FROM ENTRA WHERE CODIGO = '00000001'")).toString();
}

int colunaX2(QTableView* g)
{
    for (int i = 0; i < g->model()->columnCount(); ++i)
        if (g->model()->headerData(i, Qt::Horizontal).toString() == QLatin1String("X2"))
            return i;
    return -1;
}

// Keys typed one by one, each `gaps[i]` ms after the one before.
void digitaComIntervalos(TecladoX& teclado, const QString& teclas, const QList<int>& gaps)
{
    for (qsizetype i = 0; i < teclas.size(); ++i)
        teclado.digita(QString(teclas.at(i)), 1, int(gaps.value(i, 40)));
}

} // namespace

class TstAcertosX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;
    QPointer<QWidget> m_w;

    // The lines of BLUSA (0101) of ALFA MODAS on screen, the keyboard on the cell of size 2 of the first (503
    // pieces stored there). With `outraLinha`, a later entry of BLUSA is the first line, the cell on the second.
    QTableView* abreNaCelula(bool outraLinha = false)
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        dados::pessoa(QStringLiteral("0001"), QStringLiteral("ALFA MODAS"), QStringLiteral("FORNECEDOR"));
        dados::produto(QStringLiteral("0101"), QStringLiteral("BLUSA"), QStringLiteral("C1"), QStringLiteral("10,00"),
                       {1, 2, 3});
        dados::produto(QStringLiteral("0202"), QStringLiteral("SAIA"), QStringLiteral("C2"), QStringLiteral("10,00"),
                       {3});
        dados::linha(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("ALFA MODAS"),
                     QStringLiteral("0101"), {{2, 503}});
        dados::linha(QStringLiteral("ENTRA"), QStringLiteral("00000002"), QStringLiteral("ALFA MODAS"),
                     QStringLiteral("0202"), {{3, 7}});
        if (outraLinha)
            dados::linha(QStringLiteral("ENTRA"), QStringLiteral("00000003"), QStringLiteral("ALFA MODAS"),
                         QStringLiteral("0101"), {{2, 8}});
        m_w = Janelas::abreModal(QStringLiteral("deve"));
        if (!m_w || !QTest::qWaitForWindowActive(m_w, 10000))
            return nullptr;
        c<QComboBox>(m_w, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA MODAS"));
        c<QLineEdit>(m_w, QStringLiteral("GR"))->setText(QStringLiteral("0101"));
        c<QAbstractButton>(m_w, QStringLiteral("Command1"))->click();
        auto* g = c<QTableView>(m_w, QStringLiteral("DBGrid1"));
        if (g->model()->rowCount() != (outraLinha ? 2 : 1))
            return nullptr;
        g->setCurrentIndex(g->model()->index(outraLinha ? 1 : 0, colunaX2(g)));
        g->setFocus(Qt::OtherFocusReason);
        return g;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        estoque::registraJanelas();
        TeclasEspera::instala();
    }

    void cleanup()
    {
        delete m_w;
        m_amb.reset();
    }

    // 12000 typed into the cell and Enter or Tab: the question comes up with nothing stored yet; the program lives
    // through every answer, "Sim" stores the pieces, "Não" and Esc keep them in the cell, selected, for the clerk
    // to type over.
    void acimaDoLimite_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("guarda");
        for (const char* fim : {"\r", "\t"}) {
            const QString nome = QLatin1String(*fim == '\r' ? "Enter" : "Tab");
            QTest::newRow(qPrintable(nome + ", Não")) << fim << "\r" << false;
            QTest::newRow(qPrintable(nome + ", Esc")) << fim << "\x1b" << false;
            QTest::newRow(qPrintable(nome + ", Sim")) << fim << "s" << true;
        }
    }
    void acimaDoLimite()
    {
        QFETCH(QString, fim);
        QFETCH(QString, resposta);
        QFETCH(bool, guarda);
        QTableView* g = abreNaCelula();
        QVERIFY(g);
        AtendeCaixas caixas;
        caixas.respostas = {resposta};
        QString naPergunta;
        caixas.depois = [&naPergunta](int, TecladoX&) { naPergunta = pecasGuardadas(); };
        caixas.teclado.digita(QStringLiteral("12000") + fim, 40, 100);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == m_w && m_w->isActiveWindow(), 10000);
        QTest::qWait(100);
        QCOMPARE(caixas.textos, QStringList{LimitePecas::pergunta(12000, 9999)});
        QCOMPARE(naPergunta, QStringLiteral("503.0:503.0"));
        QCOMPARE(pecasGuardadas(), guarda ? QStringLiteral("12000.0:12000.0") : QStringLiteral("503.0:503.0"));
        if (!guarda) {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && g->isAncestorOf(editor));
            QCOMPARE(editor->text(), QStringLiteral("12000"));
            QCOMPARE(editor->selectedText(), QStringLiteral("12000"));
        }
    }

    // 12000 typed into the cell, then the cell left by a click (on another cell of its line, on another line, on
    // another field) or by an arrow or a page key: the question comes up with nothing stored yet, and the clerk is
    // back in the cell after "Não" or Esc, on the pieces typed, selected, with the keyboard.
    void acimaDoLimiteAoSairDaCelula_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<bool>("guarda");
        for (const char* fim : {"clique em X3", "clique em outra linha", "clique em GR", "Up", "Prior"}) {
            const QString nome = QString::fromLatin1(fim);
            QTest::newRow(qPrintable(nome + QStringLiteral(", Não"))) << nome << "\r" << false;
            QTest::newRow(qPrintable(nome + QStringLiteral(", Esc"))) << nome << "\x1b" << false;
            QTest::newRow(qPrintable(nome + QStringLiteral(", Sim"))) << nome << "s" << true;
        }
    }
    void acimaDoLimiteAoSairDaCelula()
    {
        QFETCH(QString, fim);
        QFETCH(QString, resposta);
        QFETCH(bool, guarda);
        QTableView* g = abreNaCelula(true);
        QVERIFY(g);
        const QModelIndex celula = g->currentIndex();
        AtendeCaixas caixas;
        caixas.respostas = {resposta};
        QString naPergunta;
        caixas.depois = [&naPergunta](int, TecladoX&) { naPergunta = pecasGuardadas(); };
        caixas.teclado.digita(QStringLiteral("12000"), 120, 100);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QLineEdit*>(QApplication::focusWidget()) &&
                                     qobject_cast<QLineEdit*>(QApplication::focusWidget())->text() ==
                                         QLatin1String("12000"),
                                 10000);
        const auto clica = [](QWidget* alvo, QPoint ponto) { QTest::mouseClick(alvo, Qt::LeftButton, {}, ponto); };
        if (fim == QLatin1String("clique em X3"))
            clica(g->viewport(), g->visualRect(celula.siblingAtColumn(celula.column() + 1)).center());
        else if (fim == QLatin1String("clique em outra linha"))
            clica(g->viewport(), g->visualRect(celula.siblingAtRow(0)).center());
        else if (fim == QLatin1String("clique em GR"))
            clica(c(m_w, QStringLiteral("GR")), QPoint(5, 5));
        else
            caixas.teclado.teclas({fim}, 1, 50);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == m_w && m_w->isActiveWindow(), 10000);
        QTest::qWait(150);
        QCOMPARE(caixas.textos, QStringList{LimitePecas::pergunta(12000, 9999)});
        QCOMPARE(naPergunta, QStringLiteral("503.0:503.0"));
        QCOMPARE(pecasGuardadas(), guarda ? QStringLiteral("12000.0:12000.0") : QStringLiteral("503.0:503.0"));
        if (guarda)
            return;
        QTRY_VERIFY(g->isAncestorOf(QApplication::focusWidget()));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(g->indexWidget(celula), editor);
        QCOMPARE(editor->text(), QStringLiteral("12000"));
        QCOMPARE(editor->selectedText(), QStringLiteral("12000"));
        // The next keys go into that cell: the right count typed over, and Enter stores it.
        caixas.teclado.digita(QStringLiteral("9\r"), 40, 50);
        QTRY_COMPARE(pecasGuardadas(), QStringLiteral("9.0:9.0"));
        QCOMPARE(caixas.textos.size(), 1);
    }

    // Two values pasted into the cell being typed (a tab between them): refused in sight, and the pieces typed
    // before the paste are not stored under the box that says so; Enter then stores them.
    void colagemNaCelula()
    {
        QTableView* g = abreNaCelula();
        QVERIFY(g);
        AtendeCaixas caixas;
        caixas.teclado.digita(QStringLiteral("7"), 1, 50);
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QTRY_COMPARE(editor->text(), QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral("12\t34\n"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == m_w && m_w->isActiveWindow(), 10000);
        QVERIFY2(caixas.textos.constFirst().startsWith(
                     QStringLiteral("O texto colado tem 2 partes separadas por tabulação")),
                 qPrintable(caixas.textos.constFirst()));
        QCOMPARE(pecasGuardadas(), QStringLiteral("503.0:503.0"));
        QTRY_VERIFY(g->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("7"));
        caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
        QTRY_COMPARE(pecasGuardadas(), QStringLiteral("7.0:7.0"));
    }

    // A label scanned into the cell with the keys of a scanner the window system held back: the code is the
    // reference asked for and no count; a label the store lacks is named and stored nowhere.
    void etiquetaNaCelula_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QList<int>>("gaps"); // before each key, the Enter last
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("recusa");
        const QList<QList<int>> formas{
            {100, 31, 32, 31, 32, 1, 1}, {100, 35, 35, 35, 35, 35, 1}, {100, 35, 35, 35, 35, 35, 4}};
        for (const QList<int>& f : formas) {
            const QString nome = QStringLiteral("%1-%2").arg(f.at(1)).arg(f.last());
            QTest::newRow(qPrintable(QStringLiteral("cadastrada ") + nome)) << "020203" << f << "0202" << QString();
            QTest::newRow(qPrintable(QStringLiteral("sem cadastro ") + nome)) << "990103" << f << "9901"
                                                                              << "Referência não cadastrada: 990103.";
        }
    }
    void etiquetaNaCelula()
    {
        QFETCH(QString, codigo);
        QFETCH(QList<int>, gaps);
        QFETCH(QString, referencia);
        QFETCH(QString, recusa);
        QTableView* g = abreNaCelula();
        QVERIFY(g);
        AtendeCaixas caixas;
        digitaComIntervalos(caixas.teclado, codigo + QLatin1Char('\r'), gaps);
        QTRY_COMPARE_WITH_TIMEOUT(texto(m_w, QStringLiteral("GR")), referencia, 10000);
        QTest::qWait(300);
        QCOMPARE(caixas.textos, QStringList());
        QCOMPARE(texto(m_w, QStringLiteral("Recusa")), recusa);
        QCOMPARE(pecasGuardadas(), QStringLiteral("503.0:503.0"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X3 FROM ENTRA WHERE REFERENCIA = '0202'")).toDouble(), 7.0);
    }
};

QTEST_MAIN(TstAcertosX)
#include "tst_acertosx.moc"
