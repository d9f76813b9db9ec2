/*
 * A valid fixed moment replaces the real clock for both hoje and agora.
 */
#include "relogio.h"

namespace tavra {

namespace {
QDateTime g_fixo;
}

QDate Relogio::hoje()
{
    return agora().date();
}

QDateTime Relogio::agora()
{
    return g_fixo.isValid() ? g_fixo : QDateTime::currentDateTime();
}

void Relogio::define(const QDateTime& momento)
{
    g_fixo = momento;
}

} // namespace tavra
