#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace tavra {

// The files of the data folder that SQLite alone may open: the store (tavra.db), its write-ahead log (-wal), its
// shared-memory index (-shm), a rollback journal (-journal) and the mark of a copy that writes (tavra.gravando).
// SQLite's locks belong to the process, and the close of any other descriptor of these files, opened by anything
// in the program, drops them all (see Banco::travasIntactas); a file written over them replaces the store.
// Every path the program opens or writes on the clerk's behalf (a print's or an export's file, a photo, a
// template's picture, a backup's copy) is asked about here first, by identity: the device and inode the name
// leads to, links followed, compared with those of the store's files, so another name, a link or a hard link
// to them is refused like their own names. A log not there now is known by its name in the data folder.
class ArquivosDaLoja
{
public:
    // Whether `caminho` is one of the store's files. stat() alone: nothing is opened.
    static bool eDaLoja(const QString& caminho);
    // A file the clerk chose or a template names, read whole; no value when it is one of the store's files (the
    // refusal is logged) or cannot be read.
    static std::optional<QByteArray> le(const QString& caminho);
    // The program's own files in the data folder (the port's queue remembered, the templates and the list of those
    // installed, the customer file brought in, the support address): never read or written through a link, which
    // could lead to one of the store's files, nor when the name is one of them by identity (a hard link). A name
    // that is a link is refused as a whole (logged): the program makes no file of its own behind one; nor behind a
    // folder of the data folder that is a link (Fotos, templates, a backup's). A copy that opened the store for
    // reading only (Banco::somenteLeitura) writes nothing there at all: every write here is refused.
    // Whether `caminho` may be opened as such a file (a missing one may: it is made under its own name).
    static bool proprioSeguro(const QString& caminho);
    // Read whole (or its first `maximo` bytes), opened without following a link; no value when refused or
    // unreadable.
    static std::optional<QByteArray> leProprio(const QString& caminho, qint64 maximo = -1);
    // Written whole under a temporary name in the same folder and renamed over the name itself (a hard link to
    // another file is replaced, never written through). false when refused or not written.
    static bool gravaProprio(const QString& caminho, const QByteArray& conteudo);
    // A new file of the program's (a photo brought into Fotos) under its own name, never replacing one there: written
    // whole under a temporary name of its own beside it and given the name only if the name is still free. Its
    // folder is made when missing. Existe: the name is taken (by a file; a link is Recusado, and named). Falhou: errno
    // holds the system's answer to the write that failed.
    enum class Novo { Gravado, Existe, Recusado, Falhou };
    static Novo gravaNovo(const QString& caminho, const QByteArray& conteudo);
    // Whether a folder takes a new file of `bytes` bytes: one is made there under a name of its own (never through
    // a link), written, and removed. For the folders of the store and of the files the program writes, whose
    // failures the system tells vaguely or only at the first write. `erro` is the system's answer to what failed.
    struct Prova
    {
        bool criou = false;
        bool coube = false;
        int erro = 0;
    };
    static Prova provaPasta(const QString& pasta, qint64 bytes);
    // A descriptor of such a file, for a program that keeps it open (the mark of a copy that writes): opened
    // without following a link (O_NOFOLLOW, with `flags`; O_CREAT makes it with `modo`) and then asked, by the
    // descriptor itself, whether it is a plain file and none of the store's files (a hard link); -1 when refused.
    static int abreProprio(const QString& caminho, int flags, unsigned modo = 0600);
    // A descriptor of one of the store's own files for the watch of SQLite's locks (Banco::travasIntactas), read
    // and write, never through a link; -1 when refused. Whether it is the file SQLite has open is the watch's to
    // ask, and it is never closed before SQLite closed the store.
    static int abreParaVigia(const QString& caminho);
    // The clerk is told of a refused file of the program's, once a file, with its name: a link planted in the data
    // folder is someone's doing, and the program goes on without that file.
    static QString avisoRecusado(const QString& caminho);
    // Called once a file refused, wherever it was found (in the middle of a save, off the windows' thread): it may
    // only take note (post the message that tells it). Empty: nothing is called.
    static void defineAvisoRecusado(std::function<void(const QString& caminho)> aviso);
    // The store's files refused, in the clerk's words.
    static QString recusa();
};

} // namespace tavra
