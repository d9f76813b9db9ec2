#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace tavra {

// The windows of the program by name ("PRODUTO", "CONSULTA", ...): one instance of each, created on
// first use and raised when already open. Each subsystem registers its windows at start-up, so a menu
// or another screen opens them by name without knowing their classes; a name nobody registered is a
// screen not built yet, and menus show its entry disabled.
class Janelas
{
public:
    using Fabrica = std::function<QWidget*()>;

    static void registra(const QString& nome, Fabrica fabrica);
    static bool registrada(const QString& nome);
    // Every registered name, in alphabetical order (a test that goes over every window).
    static QStringList nomes();

    // The open instance, creating it (hidden) when needed: a window that another one writes into
    // loads first and stays hidden until it is shown. nullptr when the name is not registered.
    static QWidget* instancia(const QString& nome);
    // The instance only if it exists now (no creation).
    static QWidget* existente(const QString& nome);
    template <class T> static T* instancia(const QString& nome) { return qobject_cast<T*>(instancia(nome)); }
    template <class T> static T* existente(const QString& nome) { return qobject_cast<T*>(existente(nome)); }

    // Shows the window modeless (raised and activated when already open). A window that was not on screen
    // starts on its first field whatever key opened it: repeats of that key, still held down, are not
    // passed to it.
    static QWidget* abre(const QString& nome);
    // Shows the window application-modal; returns at once (tests never block); the callback, if any,
    // runs when the window closes.
    static QWidget* abreModal(const QString& nome, std::function<void()> aoFechar = {});

    // Closes and forgets every open window (program end, tests).
    static void fechaTodas();
    // Forgets the registered factories (tests).
    static void limpaRegistro();
};

} // namespace tavra
