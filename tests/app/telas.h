#pragma once

#include "app/registro.h"
#include "common/janelas.h"

#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace tavra::teste {

// A screen of another part of the program, standing in for it under its name.
inline void registraTela(const QString& nome)
{
    Janelas::registra(nome, [nome] {
        auto* w = new QWidget;
        w->setWindowTitle(nome);
        return w;
    });
}

// The shell's windows registered afresh, with nothing a test stood in for left over.
inline void registroDoShell()
{
    Janelas::limpaRegistro();
    shell::registraJanelas();
}

// Whether the window of that name exists and is on screen.
inline bool aberta(const QString& nome)
{
    QWidget* w = Janelas::existente(nome);
    return w && w->isVisible();
}

// The store the windows open on: a product in three sizes, a supplier, a customer and one entry.
inline void semeiaLojaPequena()
{
    Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"));
    Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
    Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{1, 5}});
}

// The window of that name opened from its menu on that store, active; null when it does not stay on screen by
// itself.
inline QWidget* abreNaLojaPequena(const QString& nome)
{
    semeiaLojaPequena();
    QWidget* w = Janelas::abre(nome);
    processa();
    if (!w || !w->isVisible())
        return nullptr;
    QApplication::setActiveWindow(w);
    processa();
    return w;
}

} // namespace tavra::teste
