#pragma once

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

// Whether the window of that name exists and is on screen.
inline bool aberta(const QString& nome)
{
    QWidget* w = Janelas::existente(nome);
    return w && w->isVisible();
}

} // namespace tavra::teste
