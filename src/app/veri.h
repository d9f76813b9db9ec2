#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace tavra::shell {

// The start-up window: opens the main menu in the layout the store chose and goes away. With no usable
// choice it stays, empty, as the program's only window.
class VERI : public QWidget
{
    Q_OBJECT
public:
    explicit VERI(QWidget* parent = nullptr);

    // The main menu window for the stored layout: "INICIO" for "1", "ini2" for "2", empty otherwise
    // (no row, Null, or any other text). Only the first row counts. No value when the choice cannot be
    // read at all.
    static std::optional<QString> menuEscolhido();

    // Starts the program: opens the chosen menu, or shows the start-up window when there is none.
    // Returns the window left on screen; nullptr when the choice could not be read (the user was told,
    // and the program has nothing to show).
    static QWidget* inicia();
};

} // namespace tavra::shell
