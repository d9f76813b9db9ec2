#pragma once

#include <QDate>
#include <QDateTime>

namespace tavra {

// Today's date and the time for the whole program; tests set it to a fixed day.
class Relogio
{
public:
    static QDate hoje();
    static QDateTime agora();
    // Fixes the clock at a moment (tests); an invalid value returns to the real clock.
    static void define(const QDateTime& momento);
    static void define(const QDate& dia) { define(QDateTime(dia, QTime(12, 0))); }
    static void real() { define(QDateTime()); }
};

} // namespace tavra
