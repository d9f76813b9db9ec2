#pragma once

#include <QString>

class QWidget;

namespace tavra::shell {

// The support page proposed in a new store's site.txt until the store writes its own address there.
inline const QString EnderecoSuportePadrao = QStringLiteral("http://localhost/suporte");

// Puts in the data folder what a new store needs besides its database: site.txt with the support page
// address, the Fotos folder and the report templates shipped with the program (a template the store
// adjusted is kept).
void preparaPastaDados();
// Writes a new store's site.txt with the support page address (an existing one is kept): the main menu
// shows it in its caption, so it must be there before the menu opens, on the first start too.
void preparaSite();

// The first line of site.txt in the data folder, up to MaximoLinhaSite bytes (a longer line is cut); empty
// when the file is missing or holds no line.
inline constexpr int MaximoLinhaSite = 2048;
QString primeiraLinhaSite();

// Starts the help program (Ajuda or Ajuda.exe in the data folder) on its own, minimized; without
// waiting for it. A missing or unstartable help program is ignored.
void abreAjuda();

// The four modules of the main menu, the same in both layouts.
enum class Modulo { Cadastros, Vendas, Financeiro, Operacional };
void abreModulo(Modulo m);
// Whether a module's screen is built in this program (the counter sale may not be yet).
bool moduloDisponivel(Modulo m);

// Ends the program, as closing the main menu does: a window holding typed work not saved asks first, and one the
// clerk keeps stops the end (false); every other window is then put away without its own close handling, and
// the event loop stops.
bool encerraPrograma(QWidget* menu);
// Puts away every window at the end of the program without their own close handling: no question
// about unsaved work is asked once the main menu is gone.
void fechaJanelasSemPerguntar();

} // namespace tavra::shell
