/*
 * Reads and writes the supplier register in tables CLI, FORNE2 and TRAN through Banco. Rows become
 * Fornecedor values through column positions found by name, in the order of Fornecedor::textos().
 * A save or a delete from a screen is guarded by a fingerprint of the supplier's CLI row and its
 * FORNE2 contacts. The screen must take that fingerprint with assinatura() when it loads a
 * supplier and pass it back to grava or exclui; grava returns the new fingerprint to keep.
 * Navigation walks the codes in text order.
 */
#include "cadastrofornecedores.h"

#include "camposfornecedor.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

namespace {

// An empty field is stored as empty text, never as Null.
QVariant textoGuardado(const QString& s)
{
    // A null string would be bound as SQL NULL; it becomes "" instead, and a non-null empty string
    // stays as it is.
    return s.isNull() ? QStringLiteral("") : s;
}

// Where each column of the record stands in the rows a query returns (the registration day first, then
// the text fields in the order of Fornecedor::textos()): found once, not at every row.
QList<int> posicoes(const QSqlQuery& q)
{
    const QSqlRecord registro = q.record();
    // Position 0 is the registration day a4, and the text columns follow from position 1; deLinha
    // reads them back in the same order.
    QList<int> r{registro.indexOf(QStringLiteral("a4"))};
    for (const Fornecedor::Texto& t : Fornecedor::textos())
        r.append(registro.indexOf(QLatin1String(t.coluna)));
    return r;
}

Fornecedor deLinha(const QSqlQuery& q, const QList<int>& colunas)
{
    Fornecedor f;
    f.cadastro = dataArmazenada(q.value(colunas.at(0)));
    // Starts at 1 because position 0 holds a4.
    int i = 1;
    for (const Fornecedor::Texto& t : Fornecedor::textos())
        f.*t.campo = Banco::texto(q.value(colunas.at(i++)));
    return f;
}

Fornecedor deLinha(const QSqlQuery& q)
{
    // Finds the positions again at each call, so it suits a single row; the list reads reuse one
    // set of positions.
    return deLinha(q, posicoes(q));
}

Achado<Fornecedor> primeiro(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Banco::sql(sql, valores);
    // An inactive query is a failure; a query with no row gives an empty Achado, meaning no such
    // supplier.
    if (!q.isActive())
        return Achado<Fornecedor>::falha();
    if (!q.next())
        return {};
    return deLinha(q);
}

std::optional<QString> codigo(const QString& sql, const QVariantList& valores = {})
{
    const QVariant v = Banco::valor(sql, valores);
    // No row, a failed read and a NULL code all give no value.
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

Achado<Fornecedor> CadastroFornecedores::porCodigo(const QString& codigo)
{
    // With duplicate codes, the row stored first wins.
    return primeiro(QStringLiteral("SELECT * FROM CLI WHERE a1 = ? ORDER BY rowid LIMIT 1"),
                    {textoGuardado(codigo.trimmed())});
}

Achado<Fornecedor> CadastroFornecedores::porNome(const QString& nome)
{
    // Both the stored name and the given one pass through dobra, so the match is on their folded
    // forms; ties go to the lowest code, then the earliest row.
    return primeiro(QStringLiteral("SELECT * FROM CLI WHERE dobra(a2) = dobra(?) ORDER BY a1, rowid LIMIT 1"),
                    {textoGuardado(nome.trimmed())});
}

std::optional<QList<Fornecedor>> CadastroFornecedores::porOrdemDeNome()
{
    // The collation named by Banco::Colacao orders the names; equal names fall back to code order.
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT * FROM CLI ORDER BY a2 COLLATE %1, a1").arg(QLatin1String(Banco::Colacao)));
    if (!q.isActive())
        return std::nullopt;
    QList<Fornecedor> r;
    const auto colunas = posicoes(q);
    while (q.next())
        r.append(deLinha(q, colunas));
    return r;
}

std::optional<QList<ContatoFornecedor>> CadastroFornecedores::contatos(const QString& codigo)
{
    // Contacts come back in the order they were inserted; the code is not trimmed here, unlike
    // porCodigo.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3 FROM FORNE2 WHERE CD = ? ORDER BY rowid"),
                             {textoGuardado(codigo)});
    if (!q.isActive())
        return std::nullopt;
    QList<ContatoFornecedor> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2))});
    return r;
}

std::optional<QStringList> CadastroFornecedores::transportadoras()
{
    return Banco::textos(
        QStringLiteral("SELECT A2 FROM TRAN ORDER BY A2 COLLATE %1").arg(QLatin1String(Banco::Colacao)));
}

std::optional<QString> CadastroFornecedores::grava(const Fornecedor& fornecedor,
                                                   const QList<ContatoFornecedor>& contatos)
{
    // For a code already given, the fingerprint is taken just now, so the inner check passes
    // unless the rows change in between; this grava therefore stores whatever was there before. An
    // empty code leaves atual empty, so the supplier is treated as new.
    std::optional<QByteArray> atual;
    const QString cod = fornecedor.codigo.trimmed();
    if (!cod.isEmpty()) {
        atual = assinatura(cod);
        if (!atual)
            return std::nullopt;
    }
    const Gravacao g = grava(fornecedor, contatos, atual);
    // Any result other than Feito, including a changed fingerprint, is reported only as no value.
    if (g.resultado != Resultado::Feito)
        return std::nullopt;
    return g.codigo;
}

namespace {

// A supplier's row, then its contacts.
Banco::Leitura leitura(const QString& codigo)
{
    // The fingerprint covers the supplier row and its contacts, so a change to the contacts alone
    // also counts as a change elsewhere.
    return {{QStringLiteral("SELECT * FROM CLI WHERE a1 = ? ORDER BY rowid"), {textoGuardado(codigo)}},
            {QStringLiteral("SELECT CD, A1, A2, A3 FROM FORNE2 WHERE CD = ? ORDER BY rowid"), {textoGuardado(codigo)}}};
}

} // namespace

std::optional<QByteArray> CadastroFornecedores::assinatura(const QString& codigo)
{
    return Banco::assinatura(leitura(codigo));
}

CadastroFornecedores::Gravacao CadastroFornecedores::grava(const Fornecedor& fornecedor,
                                                           const QList<ContatoFornecedor>& contatos,
                                                           const std::optional<QByteArray>& carregado)
{
    Transacao t;
    // An empty Gravacao carries Resultado::Falhou by default.
    if (!t.iniciada())
        return {};

    // Codes and names are kept without blanks at their ends: "ACME " would be a second ACME.
    QString cod = fornecedor.codigo.trimmed();
    if (cod.isEmpty()) {
        const auto proximo = proximoCodigo();
        if (!proximo)
            return {};
        cod = *proximo;
    } else if (carregado) {
        // The stored rows must still match the fingerprint the screen loaded; otherwise the result
        // is returned with the code and nothing is written.
        if (const Resultado r = Banco::intacto(leitura(cod), carregado); r != Resultado::Feito)
            return {r, cod, {}};
    } else {
        // A new supplier under a code typed by hand: someone else may have taken it meanwhile.
        const auto ocupado = Banco::existe(QStringLiteral("SELECT 1 FROM CLI WHERE a1 = ?"), {cod});
        if (!ocupado)
            return {};
        if (*ocupado)
            return {Resultado::AlteradoEmOutraTela, cod, {}};
    }

    // The registration day as ISO text, empty when not given.
    Banco::Colunas valores{{QStringLiteral("a4"), textoGuardado(fornecedor.cadastro.toString(Qt::ISODate))}};
    // The code is the key of the write, so it is skipped here; only the name is trimmed, and other
    // texts are kept as typed.
    for (const Fornecedor::Texto& t : Fornecedor::textos()) {
        if (t.campo == &Fornecedor::codigo)
            continue;
        const QString& v = fornecedor.*t.campo;
        valores.append({QString::fromLatin1(t.coluna), textoGuardado(t.campo == &Fornecedor::nome ? v.trimmed() : v)});
    }
    // All old contacts are deleted and the given ones inserted, so the list replaces the stored
    // one, and an empty list leaves none.
    if (Banco::grava(QStringLiteral("CLI"), {{QStringLiteral("a1"), cod}}, valores) == Banco::Gravacao::Falhou ||
        !Banco::apaga(QStringLiteral("FORNE2"), {{QStringLiteral("CD"), cod}}))
        return {};
    for (const ContatoFornecedor& c : contatos) {
        if (!Banco::insere(QStringLiteral("FORNE2"), {{QStringLiteral("CD"), cod},
                                                      {QStringLiteral("A1"), textoGuardado(c.nome)},
                                                      {QStringLiteral("A2"), textoGuardado(c.email)},
                                                      {QStringLiteral("A3"), textoGuardado(c.aniversario)}}))
            return {};
    }
    // The fingerprint is taken inside the transaction after the writes, so it matches what is
    // committed and becomes the screen's new loaded copy.
    const auto gravada = assinatura(cod);
    if (!gravada || !t.confirma())
        return {};
    return {Resultado::Feito, cod, *gravada};
}

Resultado CadastroFornecedores::exclui(const QString& codigo, const std::optional<QByteArray>& carregado)
{
    // The deletion runs only while the rows still match carregado; both tables must be deleted for
    // it to count.
    return Banco::seIntacto(leitura(codigo), carregado, [&codigo] {
        return Banco::apaga(QStringLiteral("CLI"), {{QStringLiteral("a1"), textoGuardado(codigo)}}) &&
               Banco::apaga(QStringLiteral("FORNE2"), {{QStringLiteral("CD"), textoGuardado(codigo)}});
    });
}

std::optional<QString> CadastroFornecedores::primeiroCodigo()
{
    // Codes are ordered as text: "000010" follows "000009", but a hand-typed "9" sorts after
    // "000010".
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 IS NOT NULL ORDER BY a1 LIMIT 1"));
}

std::optional<QString> CadastroFornecedores::ultimoCodigo()
{
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 IS NOT NULL ORDER BY a1 DESC LIMIT 1"));
}

std::optional<QString> CadastroFornecedores::codigoAnterior(const QString& cod)
{
    // The strict comparison excludes the code given; at the first code there is no previous one,
    // so no value.
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 < ? ORDER BY a1 DESC LIMIT 1"), {cod});
}

std::optional<QString> CadastroFornecedores::codigoSeguinte(const QString& cod)
{
    return codigo(QStringLiteral("SELECT a1 FROM CLI WHERE a1 > ? ORDER BY a1 LIMIT 1"), {cod});
}

std::optional<bool> CadastroFornecedores::existe(const QString& cod)
{
    return Banco::existe(QStringLiteral("SELECT 1 FROM CLI WHERE a1 = ?"), {textoGuardado(cod)});
}

} // namespace tavra
