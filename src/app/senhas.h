#pragma once

#include "common/resultado.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavra::shell {

// The store's passwords: one row whose columns hold the main password (A1, it unlocks the password
// editor) and one password per protected module. A password is kept as a salted SHA-256 hash, never
// as its text; an empty column means "no password".
class Senhas
{
public:
    // A protected module: the column of its password, the screen it guards and whether the hourglass
    // is shown while that screen opens (the heavier screens).
    struct Modulo
    {
        QString coluna;
        QString tela;
        bool ampulheta;
    };
    static const QList<Modulo>& modulos();
    static std::optional<Modulo> modulo(const QString& coluna);

    // Every column the password editor keeps, in its save order.
    static const QStringList& colunas();

    // The stored form of a password: "salt$hex" with a fresh random salt each time.
    static QString cifra(const QString& senha);
    // Whether the typed text is the stored password. An empty stored value is "no password", which only
    // the empty text matches.
    static bool confere(const QString& guardado, const QString& digitado);

    // The stored value of one column of the passwords row. No value when the row is missing (or the
    // column is not one of ours); a Null column reads as an invalid QVariant.
    static std::optional<QVariant> le(const QString& coluna);
    // The fingerprint of the passwords row as it is now: the editor keeps it when it shows the passwords.
    // No value when the row cannot be read.
    static std::optional<QByteArray> assinatura();

    // Writes the given columns (column -> stored value) into the row, all of them or none, and only while
    // the row is still as `lida` fingerprinted it: another editor, here or on another terminal, that saved
    // in between is never overwritten in silence.
    static Resultado grava(const QHash<QString, QString>& valores, const std::optional<QByteArray>& lida);
};

} // namespace tavra::shell
