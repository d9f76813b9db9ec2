#pragma once

#include "common/achado.h"
#include "common/banco.h"
#include "common/resultado.h"

#include <QByteArray>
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
    // A contact as stored, with the fingerprint of its rows (see grava).
    struct Carregado
    {
        ContatoAgenda contato;
        QByteArray assinatura;
    };
    // Nothing when no contact has that number, a failure when the phone book cannot be read.
    static Achado<Carregado> carrega(const QString& id);

    // Stores a contact. A new contact (carregado empty) takes the next free number at this moment, so a
    // contact stored meanwhile is never overwritten; a loaded one is changed under its number only while
    // its rows are still those loaded (else AlteradoEmOutraTela or ExcluidoEmOutraTela, and nothing is
    // stored; Falhou: the database refused). Name and nickname are stored without surrounding blanks. On
    // success *id is the number stored and *assinatura the new fingerprint.
    static Resultado grava(const ContatoAgenda& contato, const std::optional<QByteArray>& carregado, QString* id,
                           QByteArray* assinatura);
    // Whether a birthday of day and month ("32" and "13" are none; both empty is no birthday) is a day of
    // the calendar; 29/02 is one.
    static bool aniversarioValido(const QString& dia, const QString& mes);
    // The day alone, and the month alone, as far as they can be told apart.
    static bool diaValido(const QString& dia);
    static bool mesValido(const QString& mes);
    // Deletes the contact of that number, only while its rows are still those loaded (carregado, the
    // fingerprint of Carregado); otherwise nothing is deleted.
    static Resultado apaga(const QString& id, const std::optional<QByteArray>& carregado);
    // The contacts whose column begins with the text (letter case ignored, typed wildcards taken
    // literally), sorted by that column; an empty text gives every contact with that column filled. No value
    // when the phone book cannot be read.
    static std::optional<QList<ContatoAgenda>> busca(Busca coluna, const QString& texto);
    static std::optional<QList<ContatoAgenda>> todos() { return busca(Busca::Nome, QString()); }
};

} // namespace tavra
