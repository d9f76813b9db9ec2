#include "salafuncionarios.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

namespace {

const QString Codigo = QStringLiteral("X1");
const QString Comissao = QStringLiteral("X9");
const QString Admissao = QStringLiteral("X10");
const QString Salario = QStringLiteral("X11");

// A screen text as the value its column keeps.
QVariant paraBanco(const QString& coluna, const QString& texto)
{
    if (coluna == Comissao)
        return Money::parseOrZero(texto).toDouble();
    if (coluna == Salario)
        return Money::parseOrZero(texto).toDb();
    if (coluna == Admissao) {
        const QString iso = dataIso(texto);
        return iso.isEmpty() ? QVariant() : QVariant(iso);
    }
    return texto;
}

// A stored value as the text of its screen field.
QString paraTela(const QString& coluna, const QVariant& v)
{
    if (coluna == Comissao)
        return Money::fromDouble(v.toDouble()).toPlainString();
    if (coluna == Salario)
        return Money::fromDb(v).toPlainString();
    if (coluna == Admissao)
        return dataTela(v);
    return Banco::texto(v);
}

} // namespace

QStringList SalaFuncionarios::campos()
{
    QStringList r;
    for (int i = 1; i <= 21; ++i)
        r << QStringLiteral("X%1").arg(i);
    return r;
}

std::optional<QString> SalaFuncionarios::proximoCodigo()
{
    return Banco::proximoCodigo(QStringLiteral("SALA"), Codigo, 4);
}

std::optional<QVariantMap> SalaFuncionarios::porNome(const QString& nome)
{
    const QStringList cs = campos();
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM SALA WHERE X2 = ? ORDER BY X1, rowid LIMIT 1").arg(cs.join(QLatin1String(", "))),
                             {nome});
    if (!q.next())
        return std::nullopt;
    QVariantMap r;
    for (int i = 0; i < cs.size(); ++i)
        r.insert(cs.at(i), paraTela(cs.at(i), q.value(i)));
    return r;
}

QList<SalaFuncionarios::Linha> SalaFuncionarios::lista(bool ordemNome)
{
    QSqlQuery q = Banco::sql(ordemNome ? QStringLiteral("SELECT X1, X2, X4 FROM SALA ORDER BY X2 COLLATE PTBR, X1")
                                       : QStringLiteral("SELECT X1, X2, X4 FROM SALA ORDER BY X1, rowid"));
    QList<Linha> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2))});
    return r;
}

std::optional<QString> SalaFuncionarios::grava(const QVariantMap& valores, bool novo)
{
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    QString codigo = valores.value(Codigo).toString();
    if (novo) {
        const auto proximo = proximoCodigo();
        if (!proximo)
            return std::nullopt;
        codigo = *proximo;
    }
    if (codigo.isEmpty())
        return std::nullopt;

    QStringList colunas;
    QVariantList dados;
    for (const QString& c : campos()) {
        if (c == Codigo)
            continue;
        const QString texto = valores.value(c).toString();
        if (c == Admissao && texto.trimmed().isEmpty())
            continue; // an empty date keeps the stored one
        colunas << c;
        dados << paraBanco(c, texto);
    }

    const bool existe = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM SALA WHERE X1 = ?"), {codigo}).toInt() > 0;
    bool ok = false;
    if (existe) {
        QStringList sets;
        for (const QString& c : colunas)
            sets << c + QStringLiteral(" = ?");
        ok = Banco::exec(QStringLiteral("UPDATE SALA SET %1 WHERE X1 = ?").arg(sets.join(QLatin1String(", "))), dados + QVariantList{codigo});
    } else {
        colunas.prepend(Codigo);
        dados.prepend(codigo);
        ok = Banco::exec(QStringLiteral("INSERT INTO SALA (%1) VALUES (%2)")
                             .arg(colunas.join(QLatin1String(", ")), QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1String(", "))),
                         dados);
    }
    if (!ok || !t.confirma())
        return std::nullopt;
    return codigo;
}

bool SalaFuncionarios::apaga(const QString& codigo)
{
    return Banco::exec(QStringLiteral("DELETE FROM SALA WHERE X1 = ?"), {codigo});
}

} // namespace tavra
