/*
 * Reads and writes the phone book table TELEFONE. Every query selects the columns built by
 * colunasAgenda, and le turns a result row back into a ContatoAgenda by position. carrega returns
 * a row together with its fingerprint. grava and apaga pass that fingerprint back to
 * Banco::seIntacto, with a fresh reading of the rows under the number, before they change
 * anything. A new contact takes its number and is inserted inside one Transacao.
 */
#include "telefoneagenda.h"

#include "common/banco.h"

#include <QDate>
#include <QSqlQuery>

namespace tavra {

namespace {

// Builds "ID, A1, A2, …, A16", so result index 0 is ID and index i is Ai. le depends on this
// order.
QString colunasAgenda()
{
    QStringList r{QStringLiteral("ID")};
    for (int i = 1; i <= 16; ++i)
        r << QStringLiteral("A%1").arg(i);
    return r.join(QLatin1String(", "));
}

// Needs a query selected with colunasAgenda. campos always gets 16 entries, campos[0] being A1,
// and a missing value reads as whatever Banco::texto gives for it.
TelefoneAgenda::ContatoAgenda le(const QSqlQuery& q)
{
    TelefoneAgenda::ContatoAgenda c;
    c.id = Banco::texto(q.value(0));
    for (int i = 1; i <= 16; ++i)
        c.campos << Banco::texto(q.value(i));
    return c;
}

// Every row stored under a number, as its fingerprint reads them.
Banco::Leitura leituraTelefone(const QString& id)
{
    return Banco::registro(QStringLiteral("TELEFONE"), QStringLiteral("ID"), id);
}

// No value when the fingerprint cannot be read. carrega and grava both treat that as a failure.
std::optional<QByteArray> assinaturaTelefone(const QString& id)
{
    return Banco::assinaturaDe(QStringLiteral("TELEFONE"), QStringLiteral("ID"), id);
}

} // namespace

std::optional<QString> TelefoneAgenda::proximoNumero()
{
    return Banco::proximoCodigo(QStringLiteral("TELEFONE"), QStringLiteral("ID"), 6);
}

// Three outcomes: an inactive query is a failure, no row is an empty Achado, and a row whose
// fingerprint cannot be read is a failure too. A Carregado is therefore always returned with a
// fingerprint.
Achado<TelefoneAgenda::Carregado> TelefoneAgenda::carrega(const QString& id)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM TELEFONE WHERE ID = ? LIMIT 1").arg(colunasAgenda()), {id});
    if (!q.isActive())
        return Achado<Carregado>::falha();
    if (!q.next())
        return {};
    Carregado r{le(q), {}};
    const auto assinatura = assinaturaTelefone(id);
    if (!assinatura)
        return Achado<Carregado>::falha();
    r.assinatura = *assinatura;
    return r;
}

Resultado TelefoneAgenda::grava(const ContatoAgenda& contato, const std::optional<QByteArray>& carregado, QString* id,
                                QByteArray* assinatura)
{
    Banco::Colunas colunas;
    // Missing entries of campos are stored as empty texts, and entries past the sixteenth are
    // ignored.
    for (int i = 0; i < 16; ++i) {
        QString texto = contato.campos.value(i, QString());
        if (i < 2) // name and nickname
            texto = texto.trimmed();
        colunas.append({QStringLiteral("A%1").arg(i + 1), texto});
    }
    QString numero = contato.id;
    std::optional<QByteArray> nova;
    // Written inside the transaction, with the fingerprint of the rows as they are then stored.
    const auto escreve = [&]() -> bool {
        if (numero.isEmpty())
            return false;
        bool ok;
        // Whether a fingerprint was loaded decides update or insert, not whether contato.id is
        // empty.
        if (carregado) {
            const auto mudadas = Banco::atualiza(QStringLiteral("TELEFONE"), colunas, {{QStringLiteral("ID"), numero}});
            ok = mudadas && *mudadas > 0;
        } else {
            Banco::Colunas linha = colunas;
            linha.prepend({QStringLiteral("ID"), numero});
            ok = Banco::insere(QStringLiteral("TELEFONE"), linha);
        }
        if (ok)
            nova = assinaturaTelefone(numero);
        return ok && nova;
    };
    Resultado r;
    if (carregado) {
        // Another screen or terminal may have changed or deleted the contact since it was loaded.
        r = Banco::seIntacto(leituraTelefone(numero), carregado, escreve);
    } else {
        Transacao t;
        // If the transaction does not start, no number is taken and the result is Falhou. For a
        // new contact, contato.id is ignored and replaced by this number.
        const auto proximo = t.iniciada() ? proximoNumero() : std::nullopt;
        if (proximo)
            numero = *proximo;
        // The && chain short-circuits: escreve runs only once a number exists, and confirma only
        // after the write succeeded.
        r = proximo && escreve() && t.confirma() ? Resultado::Feito : Resultado::Falhou;
    }
    // AlteradoEmOutraTela and the other outcomes pass through unchanged, leaving *id and
    // *assinatura untouched.
    if (r != Resultado::Feito)
        return r;
    if (id)
        *id = numero;
    if (assinatura)
        *assinatura = *nova;
    return Resultado::Feito;
}

// Surrounding blanks are ignored and empty is accepted. The first-character test rejects "+5" even
// though toInt reads it. For example, " 07 " gives 7 and is valid, while "32" is not.
bool TelefoneAgenda::diaValido(const QString& dia)
{
    const QString d = dia.trimmed();
    bool ok = false;
    const int n = d.toInt(&ok);
    return d.isEmpty() || (ok && d.at(0).isDigit() && n >= 1 && n <= 31);
}

bool TelefoneAgenda::mesValido(const QString& mes)
{
    const QString m = mes.trimmed();
    bool ok = false;
    const int n = m.toInt(&ok);
    return m.isEmpty() || (ok && m.at(0).isDigit() && n >= 1 && n <= 12);
}

// One part filled and the other empty is refused. For 31/04, both parts pass alone, but
// QDate(2000, 4, 31) is invalid, so the result is false.
bool TelefoneAgenda::aniversarioValido(const QString& dia, const QString& mes)
{
    const QString d = dia.trimmed();
    const QString m = mes.trimmed();
    if (d.isEmpty() && m.isEmpty())
        return true;
    if (d.isEmpty() || m.isEmpty() || !diaValido(d) || !mesValido(m))
        return false;
    // A leap year, so that 29/02 is a birthday.
    return QDate(2000, m.toInt(), d.toInt()).isValid();
}

Resultado TelefoneAgenda::apaga(const QString& id, const std::optional<QByteArray>& carregado)
{
    // Any answer from Banco::apaga counts as done, whatever number of rows it reports.
    return Banco::seIntacto(leituraTelefone(id), carregado, [&id] {
        return Banco::apaga(QStringLiteral("TELEFONE"), {{QStringLiteral("ID"), id}}).has_value();
    });
}

std::optional<QList<TelefoneAgenda::ContatoAgenda>> TelefoneAgenda::busca(Busca coluna, const QString& texto)
{
    // Telefone1 searches column A5.
    const QString c = coluna == Busca::Nome      ? QStringLiteral("A1")
                      : coluna == Busca::Apelido ? QStringLiteral("A2")
                                                 : QStringLiteral("A5");
    // The prefix pattern is matched against the folded column with backslash as escape. Ties in
    // the PTBR order are broken by ID.
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT %1 FROM TELEFONE WHERE dobra(%2) LIKE ? ESCAPE '\\' ORDER BY %2 COLLATE PTBR, ID")
            .arg(colunasAgenda(), c),
        {Banco::padraoPrefixo(texto)});
    // No value marks a read failure, as distinct from an empty list of matches.
    if (!q.isActive())
        return std::nullopt;
    QList<ContatoAgenda> r;
    while (q.next())
        r.append(le(q));
    return r;
}

} // namespace tavra
