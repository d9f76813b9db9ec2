#include "common/leitorcodigos.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace tavra;
using teste::TecladoX;

namespace {

// A window that takes codes and keeps the focus where it was after each, as the stock entry's size box does:
// an amount selected, and the observations of an order.
struct Janela
{
    QWidget w;
    QLineEdit* valor = new QLineEdit(&w);
    QPlainTextEdit* observacoes = new QPlainTextEdit(&w);
    QStringList lidos;

    Janela()
    {
        observacoes->setGeometry(0, 40, 200, 60);
        new LeitorCodigos(&w, [this](const QString& c) { lidos << c; });
        w.resize(300, 120);
        w.show();
        w.activateWindow();
    }
};

} // namespace

// Scans with late keys and fast typing, sent by XTest at exact gaps: the window system's own delivery and
// timestamps, as a scanner on a busy machine and a fast typist make them.
class TstFormasX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
    }

    // Each part "gap:keys": the first key that long after the key before, the others 1 ms apart (a pair typed
    // 15 ms apart is "15:k").
    void formas_data()
    {
        QTest::addColumn<bool>("texto"); // the focus in the observations, else in the selected amount
        QTest::addColumn<QStringList>("partes");
        QTest::addColumn<QString>("codigo"); // empty: typing
        QTest::addColumn<QString>("fica");   // what the field holds after
        QTest::newRow("2a tecla 45 ms atrasada") << false << QStringList{"1:0", "46:10104\r"} << "010104"
                                                 << "50,00";
        QTest::newRow("2a, 4a e 6a teclas 35 ms atrasadas")
            << false << QStringList{"1:0", "36:41", "36:20", "36:2\r"} << "041202" << "50,00";
        QTest::newRow("duas últimas e Enter 40 ms atrasadas")
            << false << QStringList{"1:0101", "41:0", "41:2", "41:\r"} << "010102" << "50,00";
        QTest::newRow("001 e 203 80 ms depois nas observações")
            << true << QStringList{"1:001", "81:203\r"} << "001203" << "ENTREGAR";
        QTest::newRow("pares a 15 ms, Enter 15 ms depois")
            << false << QStringList{"1:1", "15:5", "60:0", "15:0", "60:0", "15:0", "15:\r"} << "" << "150000";
    }
    void formas()
    {
        QFETCH(bool, texto);
        QFETCH(QStringList, partes);
        QFETCH(QString, codigo);
        QFETCH(QString, fica);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.valor->setText(QStringLiteral("50,00"));
        j.observacoes->setPlainText(QStringLiteral("ENTREGAR"));
        j.observacoes->moveCursor(QTextCursor::End);
        QWidget* alvo = texto ? static_cast<QWidget*>(j.observacoes) : j.valor;
        alvo->setFocus();
        j.valor->selectAll();
        QTRY_COMPARE(QApplication::focusWidget(), alvo);
        TecladoX teclado;
        for (int i = 0; i < partes.size(); ++i)
            teclado.digita(partes.at(i).section(QLatin1Char(':'), 1), 1,
                           i == 0 ? 200 : partes.at(i).section(QLatin1Char(':'), 0, 0).toInt());
        const auto campo = [&] { return texto ? j.observacoes->toPlainText() : j.valor->text(); };
        if (codigo.isEmpty()) {
            QTRY_COMPARE(campo(), fica);
            QTest::qWait(LeitorCodigos::AtrasoMaximoMs * 2);
            QVERIFY(j.lidos.isEmpty());
            return;
        }
        QTRY_COMPARE(j.lidos, QStringList{codigo});
        QCOMPARE(campo(), fica);
        if (!texto)
            QCOMPARE(j.valor->selectedText(), fica);
    }
};

QTEST_MAIN(TstFormasX)
#include "tst_formasx.moc"
