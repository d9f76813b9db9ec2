#pragma once

#include <QByteArray>
#include <QString>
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
    // The store's files refused, in the clerk's words.
    static QString recusa();
};

} // namespace tavra
