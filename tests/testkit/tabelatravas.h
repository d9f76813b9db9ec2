#pragma once

#include <QString>
#include <sys/types.h>

namespace tavra::teste {

// Another program beside the store that keeps the machine's lock table long and busy, as a file server's clients,
// a browser or many SQLite programs do: `fixas` locks held on a file of its own, and `mexidas` more taken and
// dropped over and over for as long as it lives. A process of its own (the locks of this one would be this
// process's); it ends with the object, or with the test program.
class TabelaTravas
{
public:
    TabelaTravas(const QString& arquivo, int fixas, int mexidas);
    ~TabelaTravas();
    TabelaTravas(const TabelaTravas&) = delete;
    TabelaTravas& operator=(const TabelaTravas&) = delete;

    // Whether the locks are all held (the process started and took them).
    bool pronta() const { return m_pronta; }

private:
    pid_t m_pid = -1;
    bool m_pronta = false;
};

} // namespace tavra::teste
