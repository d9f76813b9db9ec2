#pragma once

#include "common/formulario.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

// The product screens' tests drive the windows by their control and action names.
namespace tavra::teste {

// The control of that name; a missing one stops the test run at once.
inline QWidget* c(QWidget* w, const char* nome)
{
    return acha(w, QString::fromLatin1(nome));
}

// The window opened by its name and made the active one, as the menu opens it.
inline QWidget* abre(const char* nome)
{
    QWidget* w = Janelas::abre(QString::fromLatin1(nome));
    QApplication::setActiveWindow(w);
    processa();
    return w;
}

inline void clica(QWidget* w, const char* botao)
{
    clica(static_cast<QPushButton*>(c(w, botao)));
}

inline void aciona(QWidget* w, const char* acao)
{
    w->findChild<QAction*>(QString::fromLatin1(acao))->trigger();
    processa();
}

} // namespace tavra::teste
