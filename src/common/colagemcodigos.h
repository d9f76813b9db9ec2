#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QMenu;

namespace tavra {

// Several lines pasted into a code field are several codes, as a scanner sends them one after the other:
// each line goes in its turn to the window's handling of a scanned code, and none is left in the field to
// be read as one long code. A paste of a single line is left to the field.
class ColagemCodigos : public QObject
{
public:
    using AoLer = std::function<void(const QString& codigo)>;

    // Watches `campo` (and is deleted with it).
    ColagemCodigos(QLineEdit* campo, AoLer aoLer);

    // The codes of a pasted text, one a line, without blanks around them; empty when it holds one line only.
    static QStringList linhas(const QString& texto);
    // The "Paste" of a field's own menu; null when it has none.
    static QAction* acaoColar(const QMenu* menu);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void entrega(const QStringList& codigos);

    QLineEdit* m_campo;
    AoLer m_aoLer;
};

} // namespace tavra
