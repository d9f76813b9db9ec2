/*
 * Reads and writes the store's single settings row in table EMPE. Readers take the first row in A1
 * order. A save passes the fingerprint taken at load time to Banco::seIntacto, which writes only
 * while all stored rows are unchanged, then updates that same first row, or inserts one when the
 * table is empty. Port and colour are set to known values before any save.
 */
#include "app/loja.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QStringList>

namespace tavra::shell {

namespace {

const QString Tabela = QStringLiteral("EMPE");

// Every stored settings row, as a screen fingerprints them when it loads the settings.
Banco::Leitura leituraLoja()
{
    // All columns of all rows, in rowid order, so a change anywhere in the table changes the
    // fingerprint, not only in the row readers take.
    return {{QStringLiteral("SELECT rowid, * FROM EMPE ORDER BY rowid"), {}}};
}

} // namespace

std::optional<Loja> Loja::le()
{
    Loja l;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3, A4, A5, A6, A10, x10 FROM EMPE ORDER BY A1 LIMIT 1"));
    if (!q.isActive())
        return std::nullopt;
    // An empty table gives a Loja with every field empty; only a failed query gives no value.
    if (!q.next())
        return l;
    l.nome = Banco::texto(q.value(0));
    l.telefone = Banco::texto(q.value(1));
    l.endereco1 = Banco::texto(q.value(2));
    l.endereco2 = Banco::texto(q.value(3));
    l.mensagem1 = Banco::texto(q.value(4));
    l.mensagem2 = Banco::texto(q.value(5));
    l.impressora = Banco::texto(q.value(6));
    l.cor = Banco::texto(q.value(7));
    return l;
}

QString Loja::portaValida(const QString& porta)
{
    // Any other text, empty included, becomes "LPT1"; corValida falls back to "VERDE" the same
    // way.
    return QStringList{QStringLiteral("LPT1"), QStringLiteral("USB")}.contains(porta) ? porta : QStringLiteral("LPT1");
}

QString Loja::corValida(const QString& c)
{
    return QStringList{QStringLiteral("VERDE"), QStringLiteral("AZUL"), QStringLiteral("PRETO"), QStringLiteral("ROSA")}
                   .contains(c)
               ? c
               : QStringLiteral("VERDE");
}

std::optional<QByteArray> Loja::assinatura()
{
    return Banco::assinatura(leituraLoja());
}

Resultado Loja::grava(const std::optional<QByteArray>& lida)
{
    // Without a load-time fingerprint there is nothing to compare against, so nothing is written.
    if (!lida)
        return Resultado::Falhou;
    // Normalised on the object itself, so the caller afterwards holds the values that were stored.
    impressora = portaValida(impressora);
    cor = corValida(cor);
    const Banco::Colunas valores{
        {QStringLiteral("A1"), nome},        {QStringLiteral("A2"), telefone},  {QStringLiteral("A3"), endereco1},
        {QStringLiteral("A4"), endereco2},   {QStringLiteral("A5"), mensagem1}, {QStringLiteral("A6"), mensagem2},
        {QStringLiteral("A10"), impressora}, {QStringLiteral("x10"), cor},
    };
    return Banco::seIntacto(leituraLoja(), lida, [&valores] {
        // The row every reader takes: the first in name order. A read that fails is a failure, never "no
        // row": a second settings row would change what every heading prints.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT rowid FROM EMPE ORDER BY A1 LIMIT 1"));
        if (!q.isActive())
            return false;
        const QVariant linha = q.next() ? q.value(0) : QVariant();
        q.finish();
        if (!linha.isValid())
            return Banco::insere(Tabela, valores);
        const std::optional<int> n = Banco::atualiza(Tabela, valores, {{QStringLiteral("rowid"), linha}});
        // Exactly one updated row counts as success; zero rows or a failed update count as
        // failure.
        return n && *n == 1;
    });
}

} // namespace tavra::shell
