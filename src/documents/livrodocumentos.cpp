/*
 * Keeps one numbered table of documents, each row under its CODIGO, and lets a fingerprint of the
 * rows stored under a number stand for the version a screen loaded. le returns a row together with
 * that fingerprint. grava and apaga take the fingerprint back and act only while it still matches.
 * grava works inside one transaction: it picks or checks the number, writes the row and reads the
 * new fingerprint. pesquisa lists a date range, and the static helpers convert dates, amounts and
 * the store's data to and from stored values.
 */
#include "documents/livrodocumentos.h"

#include "common/numeracao.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

namespace {

const QString Numero = QStringLiteral("CODIGO");

} // namespace

LivroDocumentos::LivroDocumentos(QString tabela, QStringList colunas, QString colunaData, QString colunaNome,
                                 QString colunaValor)
    : m_tabela(std::move(tabela)), m_colunas(std::move(colunas)), m_colunaData(std::move(colunaData)),
      m_colunaNome(std::move(colunaNome)), m_colunaValor(std::move(colunaValor))
{}

Banco::Leitura LivroDocumentos::leitura(const QString& numero) const
{
    // The fingerprint is taken over every column of every row under the number, in rowid order, so
    // it changes when any column changes or a row appears or disappears.
    return {{QStringLiteral("SELECT * FROM %1 WHERE CODIGO = ? ORDER BY rowid").arg(m_tabela), {numero}}};
}

std::optional<QString> LivroDocumentos::proximoNumero() const
{
    // Never the number of a paper deleted since: it may be in the customer's hands.
    return proximoNumeroDado(m_tabela, Numero, LarguraNumero, QStringLiteral("NUMERO") + m_tabela);
}

QString LivroDocumentos::numeroLido(const QString& digitado)
{
    return numeroDaLoja(digitado, LarguraNumero);
}

Achado<LivroDocumentos::Lido> LivroDocumentos::le(const QString& numero) const
{
    const QString chave = numeroDaLoja(numero, LarguraNumero);
    // If several rows share the number, the first stored one is the one returned.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, %1 FROM %2 WHERE CODIGO = ? ORDER BY rowid LIMIT 1")
                                 .arg(m_colunas.join(QStringLiteral(", ")), m_tabela),
                             {chave});
    // An unreadable table is reported as a failure, which is kept apart from an empty result that
    // only means there is no such number.
    if (!q.isActive())
        return Achado<Lido>::falha();
    if (!q.next())
        return {};
    Lido lido;
    lido.origem.numero = Banco::texto(q.value(0));
    for (int i = 0; i < m_colunas.size(); ++i)
        lido.valores.insert(m_colunas.at(i), q.value(i + 1));
    // The fingerprint is read under the padded number, the same key grava and apaga will read, so
    // a later comparison matches only if nothing changed in between.
    const auto assinatura = Banco::assinatura(leitura(chave));
    if (!assinatura)
        return Achado<Lido>::falha();
    lido.origem.assinatura = *assinatura;
    return lido;
}

std::optional<Money> LivroDocumentos::valor(const Lido& lido) const
{
    return valor(lido.valores.value(m_colunaValor));
}

Resultado LivroDocumentos::grava(const QString& numero, const QVariantHash& valores, bool proximoLivre,
                                 const std::optional<Origem>& carregado, Origem* gravado) const
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    QString codigo;
    bool substitui = false;
    // The number is chosen inside the transaction, so the lookup and the insert happen together.
    if (proximoLivre) {
        const auto livre = proximoNumero();
        if (!livre)
            return Resultado::Falhou;
        codigo = *livre;
    } else {
        // A number typed short is the one the store writes with its zeros: never a second document beside it.
        codigo = numeroDaLoja(numero, LarguraNumero);
        if (codigo.isEmpty())
            return Resultado::Falhou;
        // A typed "7" is padded to "00007" before this comparison, so it still matches a document
        // loaded as "00007" and replaces it instead of being refused as taken.
        if (carregado && carregado->numero == codigo) {
            if (const Resultado r = Banco::intacto(leitura(codigo), carregado->assinatura); r != Resultado::Feito)
                return r;
            substitui = true;
        } else {
            // This check returns no value when it cannot read, and that counts as a failure, never
            // as a free number.
            const auto ocupado =
                Banco::existe(QStringLiteral("SELECT 1 FROM %1 WHERE CODIGO = ?").arg(m_tabela), {codigo});
            if (!ocupado)
                return Resultado::Falhou;
            if (*ocupado)
                return Resultado::Ocupado;
        }
    }
    Banco::Colunas linha;
    // Every book column is written, and a missing one becomes an empty text, so a replace clears
    // any column the caller left out.
    for (const QString& c : m_colunas)
        linha.append({c, valores.value(c, QString())});
    bool ok;
    if (substitui) {
        const auto mudadas = Banco::atualiza(m_tabela, linha, {{Numero, codigo}});
        // An update that touches no row is treated as a failure.
        ok = mudadas && *mudadas > 0;
    } else {
        // CODIGO is added only when inserting; when updating it serves as the filter.
        linha.prepend({Numero, codigo});
        ok = Banco::insere(m_tabela, linha);
    }
    if (!ok)
        return Resultado::Falhou;
    // The new fingerprint is read before the commit, so it is the one of the row just written; if
    // the read or the commit fails, *gravado stays untouched.
    const auto nova = Banco::assinatura(leitura(codigo));
    if (!nova || !t.confirma())
        return Resultado::Falhou;
    if (gravado)
        *gravado = Origem{codigo, *nova};
    return Resultado::Feito;
}

Resultado LivroDocumentos::confere(const Origem& carregado) const
{
    return Banco::intacto(leitura(carregado.numero), carregado.assinatura);
}

Resultado LivroDocumentos::apaga(const Origem& carregado) const
{
    // The delete runs only when seIntacto finds the fingerprint unchanged.
    return Banco::seIntacto(leitura(carregado.numero), carregado.assinatura, [this, &carregado] {
        return Banco::apaga(m_tabela, {{Numero, carregado.numero}}).has_value();
    });
}

std::optional<QList<QVariantList>> LivroDocumentos::pesquisa(const QStringList& lidas, const QDate& de,
                                                             const QDate& ate, const QString& nome) const
{
    // Dates are stored as ISO text, which sorts in date order, so the text comparison works as a
    // date range: "2024-03-09" comes before "2024-03-10".
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 <= ?")
                      .arg(lidas.join(QStringLiteral(", ")), m_tabela, m_colunaData);
    QVariantList valores{de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
    if (!nome.trimmed().isEmpty()) {
        // The name is matched against the column's _DOBRA companion using Banco::dobra of the
        // trimmed text, so a blank-only name applies no filter.
        sql += QStringLiteral(" AND %1_DOBRA = ?").arg(m_colunaNome);
        valores << Banco::dobra(nome.trimmed());
    }
    // rowid breaks ties, so documents of the same date keep the order in which they were stored.
    sql += QStringLiteral(" ORDER BY %1, rowid").arg(m_colunaData);
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    QList<QVariantList> r;
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < lidas.size(); ++i)
            linha.append(q.value(i));
        r.append(linha);
    }
    return r;
}

QVariant LivroDocumentos::paraTabela(const QDate& data)
{
    // An invalid date is stored as an empty text, not as null.
    return data.isValid() ? data.toString(Qt::ISODate) : QString();
}

QVariant LivroDocumentos::paraTabela(const std::optional<Money>& valor)
{
    // A missing amount is stored as null, which the valor function below reads back as no value.
    return valor ? valor->toDb() : QVariant();
}

QDate LivroDocumentos::data(const QVariant& armazenada)
{
    return dataArmazenada(armazenada);
}

std::optional<Money> LivroDocumentos::valor(const QVariant& armazenado)
{
    if (armazenado.isNull())
        return std::nullopt;
    return Money::fromDb(armazenado);
}

void LivroDocumentos::escreveLoja(QVariantHash& valores, const DadosLoja& loja)
{
    valores.insert(QStringLiteral("R15"), loja.nome);
    valores.insert(QStringLiteral("R16"), loja.telefone);
    valores.insert(QStringLiteral("R17"), loja.endereco1);
    valores.insert(QStringLiteral("R18"), loja.endereco2);
}

DadosLoja LivroDocumentos::loja(const QVariantHash& valores)
{
    DadosLoja l;
    l.nome = Banco::texto(valores.value(QStringLiteral("R15")));
    l.telefone = Banco::texto(valores.value(QStringLiteral("R16")));
    l.endereco1 = Banco::texto(valores.value(QStringLiteral("R17")));
    l.endereco2 = Banco::texto(valores.value(QStringLiteral("R18")));
    return l;
}

} // namespace tavra
