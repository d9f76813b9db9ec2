#pragma once

#include <QString>
#include <optional>

namespace tavra::shell {

// The main menu layout the store chose (one row, changed outside the program): "1" the tiles with function
// keys, "2" the button bar.
class Leiaute
{
public:
    // The main menu window for the stored choice: "INICIO" for "1", "ini2" for "2", empty otherwise (no
    // row, Null, or any other text). Only the first row counts. No value when the choice cannot be read.
    static std::optional<QString> menu();
};

} // namespace tavra::shell
