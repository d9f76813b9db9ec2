#include "common/colagemcodigos.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

namespace tavra {

ColagemCodigos::ColagemCodigos(QLineEdit* campo, AoLer aoLer)
    : QObject(campo), m_campo(campo), m_aoLer(std::move(aoLer))
{
    // Ctrl+V, Shift+Insert and the field's menu are seen before the field takes the text (which its length
    // would cut); a paste with the mouse's middle button is seen once the text is in.
    campo->installEventFilter(this);
    connect(campo, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QStringList codigos = linhas(texto);
        if (codigos.isEmpty())
            return;
        m_campo->clear();
        entrega(codigos);
    });
}

QStringList ColagemCodigos::linhas(const QString& texto)
{
    static const QRegularExpression quebra(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    if (!texto.contains(quebra))
        return {};
    QStringList r;
    for (QString l : texto.split(quebra, Qt::SkipEmptyParts)) {
        // A code is never read with a control character pasted inside it (a NUL, an Esc, a tab).
        l.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    }
    return r;
}

bool ColagemCodigos::eventFilter(QObject* objeto, QEvent* evento)
{
    // A field being destroyed still sends its last focus events, when it is no line edit any more.
    if (objeto != m_campo || !qobject_cast<QLineEdit*>(objeto) || m_campo->isReadOnly())
        return QObject::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
        const QStringList codigos = linhas(QGuiApplication::clipboard()->text());
        if (!codigos.isEmpty()) {
            entrega(codigos);
            return true;
        }
    } else if (evento->type() == QEvent::ContextMenu) {
        // The field's own menu, whose "Paste" hands the lines over instead of typing them into the field.
        QMenu* menu = m_campo->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* colar = acaoColar(menu)) {
            disconnect(colar, &QAction::triggered, nullptr, nullptr);
            connect(colar, &QAction::triggered, this, [this] {
                const QString texto = QGuiApplication::clipboard()->text();
                const QStringList codigos = linhas(texto);
                if (codigos.isEmpty())
                    m_campo->insert(texto);
                else
                    entrega(codigos);
            });
        }
        menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

QAction* ColagemCodigos::acaoColar(const QMenu* menu)
{
    // The field's menu names its actions only by their (translated) text, which ends in their shortcut.
    const QString atalho =
        QLatin1Char('\t') + QKeySequence::keyBindings(QKeySequence::Paste).value(0).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().endsWith(atalho))
            return a;
    return nullptr;
}

void ColagemCodigos::entrega(const QStringList& codigos)
{
    // Once the paste is over: the window's handling may move the focus and write into the field.
    QMetaObject::invokeMethod(
        this,
        [this, codigos] {
            for (const QString& c : codigos)
                m_aoLer(c);
        },
        Qt::QueuedConnection);
}

} // namespace tavra
