#pragma once

#include <QString>
#include <sys/resource.h>

// Disks that fill up under a print, as they do at a store: the real failures of the operating system, not
// a stand-in of the program's own.
namespace tavra::teste {

// A small file system of its own (tmpfs) mounted on a folder and filled up to a few bytes: a file written
// there stops when the disk is full. Mounting needs the right to mount (root in CI); montado() says
// whether it could, so a test skips that case where it cannot. Unmounted when it goes. A disk of `tamanho`
// bytes holds a store, which the test can then fill up (enche). With `inodes`, the disk makes at most that many
// files and folders (the system's own limit otherwise).
class DiscoQuaseCheio
{
public:
    DiscoQuaseCheio(const QString& pasta, qint64 livres, qint64 tamanho = 256 * 1024, int inodes = 0);
    // Fills what is left of the disk.
    bool enche();
    // Takes every file the disk can still make (empty files, in a folder of their own), however much room is left:
    // a new file or folder then fails as on a disk whose inodes are spent; devolveInodes gives them back.
    bool esgotaInodes();
    void devolveInodes();
    ~DiscoQuaseCheio();
    DiscoQuaseCheio(const DiscoQuaseCheio&) = delete;
    DiscoQuaseCheio& operator=(const DiscoQuaseCheio&) = delete;

    bool montado() const { return m_montado; }
    QString pasta() const { return m_pasta; }

private:
    QString m_pasta;
    bool m_montado = false;
};

// While it lives, no file of this process may grow beyond bytes (the system's file-size limit, which a
// user may not lift): a write past it fails as on a full disk. Works without special rights.
class LimiteArquivo
{
public:
    explicit LimiteArquivo(qint64 bytes);
    ~LimiteArquivo();
    LimiteArquivo(const LimiteArquivo&) = delete;
    LimiteArquivo& operator=(const LimiteArquivo&) = delete;

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
};

} // namespace tavra::teste
