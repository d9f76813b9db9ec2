#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavra {

// One supplier of the store as its register keeps it: every column is text, named as in the table
// ("a1" the code, "a2" the name, ...). The registration date a4 is held as ISO text.
class Fornecedor
{
public:
    // The columns of a supplier, in the order the screen fills its fields.
    static const QStringList& colunas();

    QString valor(const QString& coluna) const { return m_valores.value(coluna); }
    void define(const QString& coluna, const QString& valor) { m_valores.insert(coluna, valor); }

    QString codigo() const { return valor(QStringLiteral("a1")); }
    QString nome() const { return valor(QStringLiteral("a2")); }

private:
    QHash<QString, QString> m_valores;
};

} // namespace tavra
