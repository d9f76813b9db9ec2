// Control characters pasted into any field of any window of the registry (a NUL, an escape, a tab) never stay
// in it: a one-line field drops them all, a multi-line one keeps its tabs and line breaks. The windows and
// their fields are taken from the registry and from each window as opened, so one added later is covered.

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>

using namespace tavra;
using namespace tavra::teste;

class TstTextoSemControle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // Control characters pasted into any field of any window (a NUL, an escape, a tab) never stay in it: a
    // one-line field drops them all, a multi-line one keeps its tabs and line breaks.
    void semCaracteresDeControle_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString& nome : Janelas::nomes())
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void semCaracteresDeControle()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QPointer<QWidget> w = Janelas::abre(janela);
        processa();
        if (!w)
            return;
        const QString colado = QStringLiteral("AN") + QChar(0) + QStringLiteral("TES\tX\x1b\nY\x7f");
        const auto controle = [](const QString& t, bool multiLinha) {
            return std::any_of(t.begin(), t.end(), [multiLinha](QChar c) {
                return c.category() == QChar::Other_Control &&
                       !(multiLinha && (c == QLatin1Char('\n') || c == QLatin1Char('\t')));
            });
        };
        for (const QPointer<QLineEdit> le : w->findChildren<QLineEdit*>()) {
            if (!w || !le || le->isReadOnly() || !le->isEnabled())
                continue;
            QGuiApplication::clipboard()->setText(colado);
            le->selectAll();
            le->paste();
            processa();
            if (le) {
                QVERIFY2(!controle(le->text(), false), qPrintable(le->objectName() + QLatin1Char('=') + le->text()));
            }
        }
        for (const QPointer<QPlainTextEdit> pt : w ? w->findChildren<QPlainTextEdit*>() : QList<QPlainTextEdit*>()) {
            if (!w || !pt || pt->isReadOnly() || !pt->isEnabled())
                continue;
            QGuiApplication::clipboard()->setText(colado);
            pt->selectAll();
            pt->paste();
            processa();
            if (pt) {
                QVERIFY2(!controle(pt->toPlainText(), true), qPrintable(pt->objectName()));
                QVERIFY(pt->toPlainText().contains(QStringLiteral("ANTES\tX\nY")));
            }
        }
    }
};

QTEST_MAIN(TstTextoSemControle)
#include "tst_textosemcontrole.moc"
