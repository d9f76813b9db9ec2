#pragma once

// A folder that stops taking writes while the program works on the store, where the test cannot make one
// (it cannot change a folder's attributes without special rights): between SQLite and the system's files,
// every write to a database file fails as the system makes it fail, with SQLite's SQLITE_IOERR_WRITE.
namespace tavra::teste {

// While it lives, the connections opened after it go through it; from recusa(true) on, their writes fail.
class EscritaRecusada
{
public:
    EscritaRecusada();
    ~EscritaRecusada();
    EscritaRecusada(const EscritaRecusada&) = delete;
    EscritaRecusada& operator=(const EscritaRecusada&) = delete;

    void recusa(bool recusa);
};

} // namespace tavra::teste
