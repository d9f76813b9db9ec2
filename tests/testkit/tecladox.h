#pragma once

#include <QString>
#include <QStringList>

namespace tavra::teste {

// Keys typed on the real X display the tests run on (DISPLAY), as a scanner or a person types them: sent by
// XTest from one connection of the test's own, each key held back by the X server itself the given time after
// the one before, so that a whole burst reaches the program with the window system's own delivery and
// timestamps, whatever the program is doing meanwhile. '\n' and '\r' are Enter, '\t' Tab, '\b' BackSpace.
class TecladoX
{
public:
    TecladoX();
    ~TecladoX();
    TecladoX(const TecladoX&) = delete;
    TecladoX& operator=(const TecladoX&) = delete;

    bool aberto() const { return m_display != nullptr; }

    // Queues the keys at the server: the first `pausaMs` after the last key queued, the others `intervaloMs`
    // apart. Returns at once; the server types them meanwhile.
    void digita(const QString& teclas, int intervaloMs = 1, int pausaMs = 1);
    // Keys named as X names them ("F6", "dead_acute", "e"), queued as digita queues them.
    void teclas(const QStringList& nomes, int intervaloMs = 1, int pausaMs = 1);

private:
    void* m_display = nullptr;
};

} // namespace tavra::teste
