#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlRecord;

namespace tavra {

// One product reference of the store (table GRUPO): key GR of four digits, group, description,
// supplier code, photo, minimum stock, date, cost, margins and prices, unit, NCM and the fifty size
// flags. It holds each column as the text the product screen shows: dates dd/mm/yyyy, amounts with a
// decimal comma; the conversion to the stored types happens here and nowhere else.
class Referencia
{
public:
    // The columns the product screen edits, in the order a save writes them: X1, X2, GR, E1 .. E11,
    // A1 .. A50 (E12 and E13 are never written).
    static const QStringList& colunas();

    QString valor(const QString& coluna) const { return m_valores.value(coluna); }
    void define(const QString& coluna, const QString& texto) { m_valores.insert(coluna, texto); }

    // The key as stored: a number becomes four digits with leading zeros ("7" -> "0007"); empty or
    // other text is returned unchanged.
    static QString formataChave(const QString& texto);
    // The key proposed for a new reference: the highest stored key plus one. None when every key of
    // four digits is taken or the table cannot be read.
    static std::optional<QString> proximaChave();

    // The stored reference with this key (compared exactly), if any.
    static std::optional<Referencia> carrega(const QString& gr);
    // A reference from a row of GRUPO; a Null column gives empty text.
    static Referencia deRegistro(const QSqlRecord& registro);

    // The first column whose text cannot be stored (E5 not a whole number, E6 not a date, E7 .. E11
    // not an amount), or empty text when every one can.
    QString campoInvalido() const;
    // Stores the reference under its key, padded to four digits: the row of that key is rewritten,
    // or one row is added when there is none. False (and nothing stored) on any failure.
    bool grava() const;

    enum class Exclusao { Excluida, NaoEncontrada, Falha };
    // Deletes the reference with this key (compared exactly).
    static Exclusao apaga(const QString& gr);

    // The stored keys in ascending text order ("0009" before "0010"); empty when none or unreadable.
    static QStringList chaves();

private:
    QHash<QString, QString> m_valores;
};

} // namespace tavra
