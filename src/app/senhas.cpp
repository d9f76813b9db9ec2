/*
 * Keeps the module passwords in one row of CDSEN, with one column per password, each stored as a
 * salted SHA-256 digest. cifra makes a stored value, confere checks a typed password against one,
 * and le reads a single column. grava writes columns only through Banco::seIntacto, given the read
 * and the fingerprint that assinatura took from that same read.
 */
#include "app/senhas.h"

#include "common/banco.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace tavra::shell {

namespace {

// The row with CODIGO 1 is the only row read or written here.
const QString CodigoLinha = QStringLiteral("1");

// The passwords row, as the editor fingerprints it when it loads it.
Banco::Leitura leituraSenhas()
{
    // assinatura and grava both use this read, so the fingerprint taken when the editor loads is
    // checked against the same query.
    return {{QStringLiteral("SELECT * FROM CDSEN WHERE CODIGO = ? ORDER BY rowid"), {CodigoLinha}}};
}

QByteArray resumo(const QByteArray& sal, const QString& senha)
{
    // Returns the hex digest, 64 characters long, of the salt, a '$' and the password's UTF-8
    // bytes.
    return QCryptographicHash::hash(sal + '$' + senha.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace

const QList<Senhas::Modulo>& Senhas::modulos()
{
    // clang-format off
    static const QList<Modulo> m{
        {QStringLiteral("A2"), QStringLiteral("Cadastro"), true},
        {QStringLiteral("A3"), QStringLiteral("VENDA"), true},
        {QStringLiteral("A4"), QStringLiteral("GRADE"), false},
        {QStringLiteral("A6"), QStringLiteral("ENTRADA"), true},
        {QStringLiteral("A7"), QStringLiteral("Contas"), false},
        {QStringLiteral("A19"), QStringLiteral("PRODUTO"), false},
    };
    // clang-format on
    return m;
}

// Searches modulos one by one and gives nullopt for any column it does not list, A1 for one.
std::optional<Senhas::Modulo> Senhas::modulo(const QString& coluna)
{
    for (const Modulo& m : modulos())
        if (m.coluna == coluna)
            return m;
    return std::nullopt;
}

const QStringList& Senhas::colunas()
{
    // Every column read or written must be in this list: le puts the name straight into its SQL,
    // and grava drops any other key.
    static const QStringList c{
        QStringLiteral("A1"),  QStringLiteral("A2"),  QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"),
        QStringLiteral("A6"),  QStringLiteral("A7"),  QStringLiteral("A8"), QStringLiteral("A9"), QStringLiteral("A10"),
        QStringLiteral("A11"), QStringLiteral("A19"), QStringLiteral("A20")};
    return c;
}

QString Senhas::cifra(const QString& senha)
{
    QByteArray sal(16, Qt::Uninitialized);
    // The 16 bytes are filled as 4 random 32-bit words. Their hex form is 32 characters, so a
    // stored value is 32 + 1 + 64 = 97 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), sal.size() / 4);
    const QByteArray salHex = sal.toHex();
    return QString::fromLatin1(salHex + '$' + resumo(salHex, senha));
}

bool Senhas::confere(const QString& guardado, const QString& digitado)
{
    if (guardado.isEmpty())
        return digitado.isEmpty();
    const qsizetype sep = guardado.indexOf(QLatin1Char('$'));
    // A value with no '$', or with '$' first and so no salt, never matches.
    if (sep <= 0)
        return false;
    const QByteArray sal = guardado.left(sep).toLatin1();
    const QByteArray esperado = guardado.mid(sep + 1).toLatin1();
    // The salt is hashed in its hex form, just as cifra hashes it.
    const QByteArray obtido = resumo(sal, digitado);
    if (esperado.size() != obtido.size())
        return false;
    // Compared without stopping at the first difference, so timing tells nothing about the password.
    char diferenca = 0;
    for (qsizetype i = 0; i < obtido.size(); ++i)
        diferenca |= char(esperado.at(i) ^ obtido.at(i));
    return diferenca == 0;
}

std::optional<QVariant> Senhas::le(const QString& coluna)
{
    if (!colunas().contains(coluna))
        return std::nullopt;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT \"%1\" FROM CDSEN WHERE CODIGO = ?").arg(coluna), {CodigoLinha});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    const QVariant v = q.value(0);
    // A NULL column gives an empty QVariant, while nullopt means there was no row or the query
    // failed.
    return v.isNull() ? QVariant() : v;
}

std::optional<QByteArray> Senhas::assinatura()
{
    return Banco::assinatura(leituraSenhas());
}

Resultado Senhas::grava(const QHash<QString, QString>& valores, const std::optional<QByteArray>& lida)
{
    // Without a fingerprint, nothing is written.
    if (!lida)
        return Resultado::Falhou;
    Banco::Colunas colunasNovas;
    for (const QString& c : colunas()) {
        const auto it = valores.constFind(c);
        if (it != valores.constEnd())
            colunasNovas.append({c, *it});
    }
    return Banco::seIntacto(leituraSenhas(), lida, [&colunasNovas] {
        if (colunasNovas.isEmpty()) {
            // Nothing to change: a success only when the row is there (a failed read is a failure).
            const std::optional<bool> ha =
                Banco::existe(QStringLiteral("SELECT 1 FROM CDSEN WHERE CODIGO = ?"), {CodigoLinha});
            return ha && *ha;
        }
        const std::optional<int> n =
            Banco::atualiza(QStringLiteral("CDSEN"), colunasNovas, {{QStringLiteral("CODIGO"), CodigoLinha}});
        // The write counts as a success only when at least one row was updated.
        return n && *n >= 1;
    });
}

} // namespace tavra::shell
