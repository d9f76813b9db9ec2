#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QLabel;
class QWidget;

namespace tavra::shell {

// A store kept by an older version gets its new indexes at the first start of this one: on years of sales
// that takes minutes, and the owner must see why the menu has not come up yet. While it lives, an object
// of this class shows the notice when the store's database begins such a step, and keeps it painted until
// the store is up to date.
class AvisoAtualizacao
{
public:
    AvisoAtualizacao();
    ~AvisoAtualizacao();
    AvisoAtualizacao(const AvisoAtualizacao&) = delete;
    AvisoAtualizacao& operator=(const AvisoAtualizacao&) = delete;

    static const QString Texto;

    // The notice's window (objectName "avisoAtualizacao"), null until it was shown.
    QWidget* janela() const;
    // Shows the notice and returns once its text is on the screen.
    void mostra();
    // Lets the notice paint what the window system asks for (called between a long step's pieces).
    void mantem();

private:
    std::unique_ptr<QLabel> m_janela;
    QElapsedTimer m_desde;
};

} // namespace tavra::shell
