#include "aparencia.h"

#include "arquivosdaloja.h"
#include "banco.h"
#include "mensagem.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTextCursor>
#include <QTimerEvent>
#include <QTranslator>
#include <algorithm>

namespace tavra {

namespace {

// Fusion, but the menu bar entry chosen from the keyboard (Alt, then the arrows) or under the mouse
// is marked: Fusion marks one only while its menu is pressed open, so a clerk reaching a screen's
// menu-bar commands (the save of a register, for one) from the keyboard saw no entry chosen.
class Estilo : public QProxyStyle
{
public:
    Estilo() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p,
                     const QWidget* widget) const override
    {
        if (elemento == CE_MenuBarItem && (opcao->state & State_Selected) && (opcao->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao)) {
                QStyleOptionMenuItem marcado(*item);
                marcado.state |= State_Sunken;
                QProxyStyle::drawControl(elemento, &marcado, p, widget);
                return;
            }
        }
        QProxyStyle::drawControl(elemento, opcao, p, widget);
    }
};

// The frame of the control that has the focus, drawn over whatever the control draws. The style's own mark
// is a faint shade on a button or an option, shown only after a Tab, and nothing on a control given the
// focus by the program (Enter on an option moving on to the advance button): the clerk saw an Enter do
// nothing. A field also turns yellow (see instalaTeclado); the frame is there too, for every kind alike.
class MarcaFoco : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || o == m_pintando || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        // The control itself, not a container that hands its focus on to a control inside it (a box's row of buttons
        // says it has the focus while its Sim has it): framed, such a container showed an empty strip beside Sim.
        if (!w->hasFocus() || w->isAncestorOf(w->focusProxy()) || w->isWindow() || qobject_cast<QMenuBar*>(w) ||
            qobject_cast<QMenu*>(w))
            return false;
        // The control paints itself first, then the frame goes over its edge.
        m_pintando = o;
        QCoreApplication::sendEvent(o, e);
        m_pintando = nullptr;
        QPainter p(w);
        QPen caneta{QColor(QRgb(CorMarcaFoco))};
        caneta.setWidth(2);
        caneta.setJoinStyle(Qt::MiterJoin);
        p.setPen(caneta);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(w->rect()).adjusted(1, 1, -1, -1));
        return true;
    }

private:
    QObject* m_pintando = nullptr;
};

// An Alt chord reaches a control as a key only when no control of the window answers it (the underlined
// letter of a button or a menu takes it first). Such a chord is a slip of the hand or a letter the clerk
// thought was a command: it must not be typed into the field, nor start editing a grid's cell.
class AltSemDono : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers outros = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        return outros == Qt::AltModifier && !k->text().isEmpty() && k->text().at(0).isPrint();
    }
};

// A modal window (a box, a dialog, a file choice, the printer's) is where something outside the store's own code
// may have opened one of the store's files and dropped SQLite's locks with it: as each closes, the copy checks that
// it still holds them, and every second besides (a question to the kernel about two files, which costs the same on
// any machine). A loss is told to the clerk at once, at the next idle moment, before any save: the figures on the
// screen may be stale from then on (Banco::travasIntactas).
class VigiaTravas : public QObject
{
public:
    explicit VigiaTravas(QObject* pai) : QObject(pai)
    {
        m_relogio = startTimer(1000);
        Banco::defineAvisoTravasPerdidas([this] {
            // Posted, from whatever thread found it: shown when the program next handles its events.
            QMetaObject::invokeMethod(
                this, [] { Mensagem::erro(Banco::avisoTravasPerdidas()); }, Qt::QueuedConnection);
        });
        // A file of the program's refused in the data folder (a link planted there), named once.
        ArquivosDaLoja::defineAvisoRecusado([this](const QString& caminho) {
            QMetaObject::invokeMethod(
                this, [caminho] { Mensagem::aviso(ArquivosDaLoja::avisoRecusado(caminho)); }, Qt::QueuedConnection);
        });
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && o->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && w->isModal())
                Banco::travasIntactas();
        }
        return false;
    }

protected:
    void timerEvent(QTimerEvent* e) override
    {
        if (e->timerId() == m_relogio)
            Banco::travasIntactas();
    }

private:
    int m_relogio = 0;
};

// Control characters (a NUL, an escape) pasted or typed into a field would be stored inside the text, where
// no one sees them and every comparison and print goes wrong: every editable field drops them as they come.
// A multi-line field keeps its tabs and line breaks. Each field is taken in when it is first shown, so
// fields made later (a grid's cell editor, a dialog's) are covered as well.
class TextoSemControle : public QObject
{
public:
    using QObject::QObject;

    static bool controle(QChar c, bool multiLinha)
    {
        if (multiLinha && (c == QLatin1Char('\n') || c == QLatin1Char('\t')))
            return false;
        return c.category() == QChar::Other_Control;
    }

    // The text without its control characters; `cursor` moves back by those removed before it.
    static QString limpa(const QString& texto, bool multiLinha, int* cursor)
    {
        QString limpo;
        limpo.reserve(texto.size());
        int antes = 0;
        for (int i = 0; i < texto.size(); ++i) {
            if (controle(texto.at(i), multiLinha)) {
                if (cursor && i < *cursor)
                    ++antes;
                continue;
            }
            limpo.append(texto.at(i));
        }
        if (cursor)
            *cursor -= antes;
        return limpo;
    }

    static bool temControle(const QString& texto, bool multiLinha)
    {
        return std::any_of(texto.begin(), texto.end(), [multiLinha](QChar c) { return controle(c, multiLinha); });
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Polish || o->property(Adotado).toBool())
            return false;
        if (auto* le = qobject_cast<QLineEdit*>(o)) {
            o->setProperty(Adotado, true);
            QObject::connect(le, &QLineEdit::textEdited, le, [le](const QString& texto) {
                if (!temControle(texto, false))
                    return;
                int cursor = le->cursorPosition();
                const QString limpo = limpa(texto, false, &cursor);
                le->setText(limpo);
                le->setCursorPosition(cursor);
                le->setModified(true);
            });
        } else if (auto* pt = qobject_cast<QPlainTextEdit*>(o)) {
            o->setProperty(Adotado, true);
            QObject::connect(pt, &QPlainTextEdit::textChanged, pt, [pt] {
                const QString texto = pt->toPlainText();
                if (!temControle(texto, true))
                    return;
                int cursor = pt->textCursor().position();
                pt->setPlainText(limpa(texto, true, &cursor));
                QTextCursor c = pt->textCursor();
                c.setPosition(cursor);
                pt->setTextCursor(c);
            });
        }
        return false;
    }

private:
    static constexpr const char* Adotado = "semControleAdotado";
};

} // namespace

void aplicaAparencia(QApplication& app)
{
    app.setStyle(new Estilo);
    if (!app.findChild<QObject*>(QStringLiteral("marcaFoco"), Qt::FindDirectChildrenOnly)) {
        auto* marca = new MarcaFoco(&app);
        marca->setObjectName(QStringLiteral("marcaFoco"));
        app.installEventFilter(marca);
        auto* alt = new AltSemDono(&app);
        app.installEventFilter(alt);
        app.installEventFilter(new TextoSemControle(&app));
        app.installEventFilter(new VigiaTravas(&app));
    }
    app.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The system's own dialogs (printer, print preview, file choice) in the store's language, when
    // Qt's Portuguese translations are installed.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    if (!app.findChild<QTranslator*>(QStringLiteral("traducaoQt"))) {
        auto* traducao = new QTranslator(&app);
        traducao->setObjectName(QStringLiteral("traducaoQt"));
        if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(traducao);
        else
            delete traducao;
    }
}

} // namespace tavra
