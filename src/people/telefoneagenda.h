#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The store's own phone book (table TELEFONE): contacts with nickname, birthday, four phones, e-mail,
// Messenger, Skype, address and notes, numbered "000001" upward. Nothing else in the program reads it.
class TelefoneAgenda
{
public:
    // One contact: the number and the sixteen texts A1..A16, as typed.
    struct ContatoAgenda
    {
        QString id;
        QStringList campos; // A1 .. A16
    };

    // Which column the search boxes look in.
    enum class Busca { Nome, Apelido, Telefone1 };

    // The number a new contact gets: the highest stored number plus one, six digits.
    static std::optional<QString> proximoNumero();
    static std::optional<ContatoAgenda> carrega(const QString& id);
    // Stores a contact. A new contact takes the next free number at this moment, so a contact stored
    // meanwhile is never overwritten; a loaded one is changed under its number. Returns the number.
    static std::optional<QString> grava(const ContatoAgenda& contato, bool novo);
    static bool apaga(const QString& id);
    // The contacts whose column begins with the text (letter case ignored, typed wildcards taken
    // literally), sorted by that column; an empty text gives every contact with that column filled.
    static QList<ContatoAgenda> busca(Busca coluna, const QString& texto);
    static QList<ContatoAgenda> todos() { return busca(Busca::Nome, QString()); }
};

} // namespace tavra
