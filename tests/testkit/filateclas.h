#pragma once

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tavra::teste {

// Keys as a barcode scanner sends them, faster than the program takes them: enfileira() queues every key of
// the text before any is handled, and each goes, when its turn in the event queue comes, to the widget that
// has the focus at that moment (or to the list dropped down, if one is), as the window system delivers typed
// keys. '\n' is Enter. Header only, so that the benchmarks type the same way as the tests.
class FilaTeclas : public QObject
{
public:
    static void enfileira(const QString& texto)
    {
        static FilaTeclas* fila = new FilaTeclas;
        for (const QChar c : texto)
            QCoreApplication::postEvent(fila, new Tecla(c));
    }

    bool event(QEvent* e) override
    {
        if (e->type() != Tecla::tipo())
            return QObject::event(e);
        const QChar c = static_cast<Tecla*>(e)->caractere;
        const bool enter = c == QLatin1Char('\n');
        const int tecla =
            enter ? int(Qt::Key_Return) : (c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.toUpper().unicode()));
        const QString texto = enter ? QStringLiteral("\r") : QString(c);
        // While a list drops down, the window system's keys go to it, whatever field it belongs to.
        QPointer<QWidget> foco = QApplication::focusWidget();
        if (QWidget* lista = QApplication::activePopupWidget())
            foco = lista->focusWidget() ? lista->focusWidget() : lista;
        if (!foco)
            return true;
        QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(foco, &press);
        QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        if (foco)
            QCoreApplication::sendEvent(foco, &release);
        return true;
    }

private:
    class Tecla : public QEvent
    {
    public:
        static QEvent::Type tipo()
        {
            static const int t = QEvent::registerEventType();
            return QEvent::Type(t);
        }
        explicit Tecla(QChar c) : QEvent(tipo()), caractere(c) {}
        QChar caractere;
    };
};

} // namespace tavra::teste
