#include "cadastrofornecedores.h"

#include "camposfornecedor.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

namespace {

// An empty field is stored as empty text, never as Null.
QVariant textoGuardado(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

Fornecedor deLinha(const QSqlQuery& q)
{
    Fornecedor f;
    const QSqlRecord r = q.record();
    for (const QString& coluna : Fornecedor::colunas())
        f.define(coluna, Banco::texto(q.value(r.indexOf(coluna))));
    return f;
}

std::optional<Fornecedor> primeiro(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return deLinha(q);
}

std::optional<QString> codigo(const QString& sql, const QVariantList& valores = {})
{
    const QVariant v = Banco::valor(sql, valores);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

std::optional<QString> CadastroFornecedores::proximoCodigo()
{
    // Six digits; a longer code typed by hand is passed over, and with 999999 in use saves are refused.
    return Banco::proximoCodigo(QStringLiteral("CLI"), QStringLiteral("a1"), 6);
}

std::optional<Fornecedor> CadastroFornecedores::porCodigo(const QString& codigo)
{
    return primeiro(QStringLiteral("SELECT * FROM CLI WHERE a1 = ? ORDER BY rowid LIMIT 1"), {textoGuardado(codigo)});
}

std::optional<Fornecedor> CadastroFornecedores::porNome(const QString& nome)
{
    return primeiro(QStringLiteral("SELECT * FROM CLI WHERE dobra(a2) = dobra(?) ORDER BY a1, rowid LIMIT 1"),
                    {textoGuardado(nome)});
}

QList<Fornecedor> CadastroFornecedores::porOrdemDeNome()
{
    QList<Fornecedor> r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CLI ORDER BY a2 COLLATE %1, a1").arg(QLatin1String(Banco::Colacao)));
    while (q.next())
        r.append(deLinha(q));
    return r;
}

QList<ContatoFornecedor> CadastroFornecedores::contatos(const QString& codigo)
{
    QList<ContatoFornecedor> r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3 FROM FORNE2 WHERE CD = ? ORDER BY rowid"),
                             {textoGuardado(codigo)});
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2))});
    return r;
}

QStringList CadastroFornecedores::transportadoras()
{
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A2 FROM TRAN ORDER BY A2 COLLATE %1").arg(QLatin1String(Banco::Colacao)));
    while (q.next())
        r.append(Banco::texto(q.value(0)));
    return r;
}

std::optional<QString> CadastroFornecedores::grava(const Fornecedor& fornecedor, const QList<ContatoFornecedor>& contatos)
{
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;

    QString cod = fornecedor.codigo();
    if (cod.isEmpty()) {
        const auto proximo = proximoCodigo();
        if (!proximo)
            return std::nullopt;
        cod = *proximo;
    }

    const QVariant existentes = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CLI WHERE a1 = ?"), {cod});
    if (!existentes.isValid())
        return std::nullopt;

    const QStringList& cols = Fornecedor::colunas();
    QVariantList valores;
    for (const QString& c : cols)
        valores << textoGuardado(c == QLatin1String("a1") ? cod : fornecedor.valor(c));

    bool ok = false;
    if (existentes.toLongLong() > 0) {
        QStringList atribuicoes;
        for (const QString& c : cols)
            atribuicoes << c + QStringLiteral(" = ?");
        valores << cod;
        ok = Banco::exec(QStringLiteral("UPDATE CLI SET %1 WHERE a1 = ?").arg(atribuicoes.join(QLatin1String(", "))),
                         valores);
    } else {
        const QStringList marcas(cols.size(), QStringLiteral("?"));
        ok = Banco::exec(QStringLiteral("INSERT INTO CLI (%1) VALUES (%2)")
                             .arg(cols.join(QLatin1String(", ")), marcas.join(QLatin1String(", "))),
                         valores);
    }
    if (!ok || !Banco::exec(QStringLiteral("DELETE FROM FORNE2 WHERE CD = ?"), {cod}))
        return std::nullopt;

    for (const ContatoFornecedor& c : contatos) {
        if (!Banco::exec(QStringLiteral("INSERT INTO FORNE2 (CD, A1, A2, A3) VALUES (?, ?, ?, ?)"),
                         {cod, textoGuardado(c.nome), textoGuardado(c.email), textoGuardado(c.aniversario)}))
            return std::nullopt;
    }
    if (!t.confirma())
        return std::nullopt;
    return cod;
}

bool CadastroFornecedores::exclui(const QString& codigo)
{
    Transacao t;
    if (!t.iniciada())
        return false;
    if (!Banco::exec(QStringLiteral("DELETE FROM CLI WHERE a1 = ?"), {textoGuardado(codigo)})
        || !Banco::exec(QStringLiteral("DELETE FROM FORNE2 WHERE CD = ?"), {textoGuardado(codigo)}))
        return false;
    return t.confirma();
}

std::optional<QString> CadastroFornecedores::primeiroCodigo()
{
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 IS NOT NULL ORDER BY a1 LIMIT 1"));
}

std::optional<QString> CadastroFornecedores::ultimoCodigo()
{
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 IS NOT NULL ORDER BY a1 DESC LIMIT 1"));
}

std::optional<QString> CadastroFornecedores::codigoAnterior(const QString& cod)
{
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 < ? ORDER BY a1 DESC LIMIT 1"), {cod});
}

std::optional<QString> CadastroFornecedores::codigoSeguinte(const QString& cod)
{
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 > ? ORDER BY a1 LIMIT 1"), {cod});
}

bool CadastroFornecedores::existe(const QString& cod)
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CLI WHERE a1 = ?"), {textoGuardado(cod)}).toLongLong() > 0;
}

} // namespace tavra
