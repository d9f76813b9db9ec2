// The windows that open over the clerk's work as they are drawn: the frame that marks the control with the focus
// goes round that control only, never round an empty stretch beside it, and no empty framed box shows in them.

#include "common/aparencia.h"
#include "common/mensagem.h"
#include "testkit/ambiente.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using namespace tavra;

namespace {

// The rows carry these values as plain ints. DialogoComBotoes is a dialog built in this test, not
// one of Mensagem's boxes.
enum Janela { Pergunta, Aviso, Entrada, DialogoComBotoes };

// The points of the window drawn in the focus frame's colour outside the control that has the focus.
int marcasForaDoFoco(QWidget* janela)
{
    QWidget* foco = QApplication::focusWidget();
    // With no focus widget, or one in another window, the rect is empty and contains no point, so
    // every matching pixel counts as outside.
    const QRect dentro =
        foco && foco->window() == janela ? QRect(foco->mapTo(janela, QPoint(0, 0)), foco->size()) : QRect();
    const QImage img = janela->grab().toImage();
    const QRgb cor = QRgb(CorMarcaFoco);
    int fora = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // A pixel matches when the summed absolute differences of its red, green and blue from
            // the frame colour stay under 60. For example, a pixel off by 20 in each channel sums
            // to 60 and does not count.
            if (qAbs(qRed(p) - qRed(cor)) + qAbs(qGreen(p) - qGreen(cor)) + qAbs(qBlue(p) - qBlue(cor)) < 60 &&
                !dentro.contains(x, y))
                ++fora;
        }
    return fora;
}

// The framed controls of the window that show nothing inside their frame.
QStringList moldurasVazias(QWidget* janela)
{
    QStringList r;
    for (QFrame* f : janela->findChildren<QFrame*>()) {
        // Hidden frames and frames shaped NoFrame draw no box, so they are skipped.
        if (!f->isVisible() || f->frameShape() == QFrame::NoFrame)
            continue;
        const auto* l = qobject_cast<QLabel*>(f);
        // Only labels are judged. A framed label with neither text nor pixmap is reported by its
        // object name, which may be empty.
        if (l && l->text().isEmpty() && l->pixmap().isNull())
            r << f->objectName();
    }
    return r;
}

} // namespace

class TstCaixas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void semMolduraVazia_data()
    {
        QTest::addColumn<int>("janela");
        QTest::newRow("pergunta") << int(Pergunta);
        QTest::newRow("aviso") << int(Aviso);
        QTest::newRow("caixa de entrada") << int(Entrada);
        QTest::newRow("diálogo com botões") << int(DialogoComBotoes);
    }
    void semMolduraVazia()
    {
        QFETCH(int, janela);
        teste::Ambiente amb;
        // With the responder removed, Mensagem shows its real boxes, which the timer below has to
        // find and close.
        Mensagem::removeRespondedor();
        QWidget tela;
        tela.resize(400, 200);
        tela.show();
        QVERIFY(QTest::qWaitForWindowActive(&tela));

        // Stays at -1 if the timer never caught the box, so the check at the end fails instead of
        // passing.
        int fora = -1;
        QStringList vazias;
        QString foco;
        QTimer olha;
        // Each box's exec blocks this function, so the box is inspected from this 20 ms timer
        // inside its loop.
        connect(&olha, &QTimer::timeout, &tela, [&] {
            auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QWidget* f = QApplication::focusWidget();
            // Waits until a modal dialog is active and its focus is inside it. For the built
            // dialog it also waits until the focus reaches a push button, which the single shot
            // below gives to OK.
            if (!caixa || !f || f->window() != caixa || (janela == DialogoComBotoes && !qobject_cast<QPushButton*>(f)))
                return;
            // Stopping first keeps the qWait's event loop from running this handler again.
            olha.stop();
            // The 50 ms wait gives the box time to paint its focus frame before it is grabbed.
            QTest::qWait(50);
            foco = QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
            fora = marcasForaDoFoco(caixa);
            vazias = moldurasVazias(caixa);
            // Rejecting ends the box's loop, so the call in the switch returns and the checks run.
            caixa->reject();
        });
        olha.start(20);
        switch (Janela(janela)) {
        case Pergunta:
            Mensagem::pergunta(QStringLiteral("Confirma operação?"));
            break;
        case Aviso:
            Mensagem::aviso(QStringLiteral("Valor inválido."));
            break;
        case Entrada:
            Mensagem::entrada(QStringLiteral("Forma de pagamento:"));
            break;
        case DialogoComBotoes: {
            QDialog d(&tela);
            auto* layout = new QVBoxLayout(&d);
            layout->addWidget(new QLineEdit(&d));
            auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
            layout->addWidget(botoes);
            d.setMinimumWidth(420);
            // Queued with a zero timer, so the focus moves once exec's loop is running and the
            // dialog is up.
            QTimer::singleShot(0, botoes->button(QDialogButtonBox::Ok),
                               [botoes] { botoes->button(QDialogButtonBox::Ok)->setFocus(); });
            d.exec();
            break;
        }
        }
        // The message reports how many points lay outside, with the class name of the control that
        // had the focus.
        QVERIFY2(fora == 0, qPrintable(QStringLiteral("%1 points of the frame outside %2").arg(fora).arg(foco)));
        QVERIFY2(vazias.isEmpty(), qPrintable(vazias.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TstCaixas)
#include "tst_caixas.moc"
