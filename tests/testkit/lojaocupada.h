#pragma once

#include <memory>

namespace tavra::teste {

// Another terminal holding the store's write lock (BEGIN IMMEDIATE on a connection of its own, in a thread of
// its own) from construction: for `seguraMs`, or until destroyed when negative. The program's own wait for the
// store is shortened to `esperaMs` until destroyed, so that a hold "past the wait" takes a fraction of a second.
class LojaOcupada
{
public:
    explicit LojaOcupada(int seguraMs, int esperaMs = 300);
    ~LojaOcupada();
    LojaOcupada(const LojaOcupada&) = delete;
    LojaOcupada& operator=(const LojaOcupada&) = delete;

    bool ok() const;
    // Waits until the other terminal let go of the store.
    void solta();

private:
    struct Estado;
    std::unique_ptr<Estado> m;
};

} // namespace tavra::teste
