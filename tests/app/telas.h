#pragma once

#include "app/registro.h"
#include "common/janelas.h"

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

} // namespace tavra::teste
