#pragma once

namespace tavra::shell {

// Makes the shell's windows (start-up, menus, passwords, settings, backup, support) known by name.
void registraJanelas();

} // namespace tavra::shell
