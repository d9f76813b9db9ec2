/*
 * Stores bills in table DP keyed by CODIGO. Values are converted between screen text and column
 * values: A5 as an ISO date, A2 and A4 as money, the rest as text. Changes are guarded by a
 * signature of the stored rows. carrega returns a bill's first row with its signature. grava picks
 * the number, checks the signature or the number's use, writes inside a transaction and returns
 * the new signature. apaga deletes only while the signature still matches. pesquisa lists bills by
 * due date for the search.
 */
#include "documents/duplicatas.h"

#include "documents/valordocumento.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// The width handed to Banco::proximoCodigo when the next free bill number is worked out.
constexpr int LarguraDuplicata = 5;

const QString TabelaDuplicatas = QStringLiteral("DP");

// The one read that carrega, grava and apaga sign and compare. Ordering by rowid makes the same
// rows always come in the same order.
Banco::Leitura leituraDuplicata(const QString& numero)
{
    return {{QStringLiteral("SELECT * FROM DP WHERE CODIGO = ? ORDER BY rowid"), {numero}}};
}

std::optional<QByteArray> assinaturaDuplicata(const QString& numero)
{
    return Banco::assinatura(leituraDuplicata(numero));
}

bool ehValorDuplicata(const QString& coluna)
{
    return coluna == QLatin1String("A2") || coluna == QLatin1String("A4");
}

QVariant paraTabelaDuplicata(const QString& coluna, const QString& texto)
{
    // The due date goes to the table through dataIso.
    if (coluna == QLatin1String("A5"))
        return dataIso(texto);
    if (ehValorDuplicata(coluna)) {
        const auto valor = ValorDocumento::le(texto);
        // Money text that ValorDocumento::le rejects is stored as NULL.
        return valor ? valor->toDb() : QVariant();
    }
    return texto;
}

QString paraTelaDuplicata(const QString& coluna, const QVariant& valor)
{
    if (coluna == QLatin1String("A5"))
        return dataTela(valor);
    if (ehValorDuplicata(coluna))
        return valor.isNull() ? QString() : Money::fromDb(valor).toString();
    return Banco::texto(valor);
}

} // namespace

const QStringList& Duplicatas::colunas()
{
    // There are 22 columns, A2 to A17 then R15 to R20, built once. CODIGO is kept apart from this
    // list in carrega and grava.
    static const QStringList c = [] {
        QStringList r;
        for (int i = 2; i <= 17; ++i)
            r << QStringLiteral("A%1").arg(i);
        for (int i = 15; i <= 20; ++i)
            r << QStringLiteral("R%1").arg(i);
        return r;
    }();
    return c;
}

std::optional<QString> Duplicatas::proximoNumero()
{
    return Banco::proximoCodigo(TabelaDuplicatas, QStringLiteral("CODIGO"), LarguraDuplicata);
}

std::optional<Duplicatas::Carregado> Duplicatas::carrega(const QString& numero, bool* falhou)
{
    if (falhou)
        *falhou = false;
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT CODIGO, %1 FROM DP WHERE CODIGO = ? ORDER BY rowid LIMIT 1").arg(colunas().join(", ")),
        {numero.trimmed()});
    // A query that failed sets falhou. A query that finds no row returns nullopt with falhou left
    // false, so a missing bill is not taken for an error.
    if (!q.isActive()) {
        if (falhou)
            *falhou = true;
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    Carregado c;
    c.valores.insert(QStringLiteral("CODIGO"), Banco::texto(q.value(0)));
    // Column i of the list is at q.value(i + 1), because CODIGO comes first in the SELECT.
    for (int i = 0; i < colunas().size(); ++i)
        c.valores.insert(colunas().at(i), paraTelaDuplicata(colunas().at(i), q.value(i + 1)));
    const auto assinatura = assinaturaDuplicata(numero.trimmed());
    // A row read without a signature counts as a failure, since it could never be saved or deleted
    // later.
    if (!assinatura) {
        if (falhou)
            *falhou = true;
        return std::nullopt;
    }
    c.assinatura = *assinatura;
    return c;
}

Duplicatas::Resultado Duplicatas::grava(const QVariantMap& valores, bool proximoLivre,
                                        const std::optional<Origem>& carregado, QString* numero, QByteArray* assinatura)
{
    // Every return before t.confirma leaves the transaction unconfirmed.
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falha;
    QString codigo;
    bool substitui = false;
    if (proximoLivre) {
        // The free number is taken inside the transaction, not the one the screen showed.
        const auto livre = proximoNumero();
        if (!livre)
            return Resultado::Falha;
        codigo = *livre;
    } else {
        codigo = valores.value(QStringLiteral("CODIGO")).toString().trimmed();
        if (codigo.isEmpty())
            return Resultado::Falha;
        // The stored bill is replaced only when the loaded bill has the same number and its
        // signature is still Intacto. A changed or deleted bill gives its own result, so the
        // screen can say which happened.
        if (carregado && carregado->numero == codigo) {
            switch (Banco::confere(leituraDuplicata(codigo), carregado->assinatura)) {
            case Banco::Conferencia::Intacto:
                break;
            case Banco::Conferencia::Alterado:
                return Resultado::AlteradoEmOutraTela;
            case Banco::Conferencia::Excluido:
                return Resultado::ExcluidoEmOutraTela;
            case Banco::Conferencia::Falhou:
                return Resultado::Falha;
            }
            substitui = true;
        } else {
            // A typed number that was not loaded must be unused. Any stored row gives
            // NumeroOcupado instead of an overwrite.
            const auto guardada = Banco::existe(QStringLiteral("SELECT 1 FROM DP WHERE CODIGO = ?"), {codigo});
            if (!guardada)
                return Resultado::Falha;
            if (*guardada)
                return Resultado::NumeroOcupado;
        }
    }
    Banco::Colunas linha;
    for (const QString& c : colunas())
        linha.append({c, paraTabelaDuplicata(c, valores.value(c).toString())});
    bool ok;
    if (substitui) {
        const auto mudadas = Banco::atualiza(TabelaDuplicatas, linha, {{QStringLiteral("CODIGO"), codigo}});
        // An update that changes no row counts as a failure.
        ok = mudadas && *mudadas > 0;
    } else {
        // A new row puts CODIGO first, followed by the 22 columns.
        linha.prepend({QStringLiteral("CODIGO"), codigo});
        ok = Banco::insere(TabelaDuplicatas, linha);
    }
    if (!ok)
        return Resultado::Falha;
    // The new signature is read before the commit, so it matches what was written. It is handed
    // back for the next save over this bill.
    const auto nova = assinaturaDuplicata(codigo);
    if (!nova || !t.confirma())
        return Resultado::Falha;
    if (numero)
        *numero = codigo;
    if (assinatura)
        *assinatura = *nova;
    return Resultado::Feito;
}

Banco::Conferencia Duplicatas::apaga(const Origem& carregado)
{
    // Banco::apagaCarregado compares the signature before it runs the delete. The lambda captures
    // carregado by reference, which is in scope only while this call runs.
    return Banco::apagaCarregado(leituraDuplicata(carregado.numero), carregado.assinatura, [&carregado] {
        return Banco::exec(QStringLiteral("DELETE FROM DP WHERE CODIGO = ?"), {carregado.numero});
    });
}

std::optional<QList<Duplicatas::Linha>> Duplicatas::pesquisa(const QDate& de, const QDate& ate, const QString& sacado)
{
    // Both bounds are inclusive and compared as ISO text, the form in which paraTabelaDuplicata
    // stores A5.
    QString sql = QStringLiteral("SELECT A5, A9, A4, CODIGO FROM DP WHERE A5 >= ? AND A5 <= ?");
    QVariantList valores{de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
    // An empty or blank name lists every drawee. Otherwise A9_DOBRA must equal Banco::dobra of the
    // trimmed name.
    if (!sacado.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND A9_DOBRA = ?");
        valores << Banco::dobra(sacado.trimmed());
    }
    sql += QStringLiteral(" ORDER BY A5, rowid");
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    QList<Linha> r;
    while (q.next())
        r.append({dataTela(q.value(0)), Banco::texto(q.value(1)), Money::fromDb(q.value(2)), Banco::texto(q.value(3))});
    return r;
}

} // namespace tavra
