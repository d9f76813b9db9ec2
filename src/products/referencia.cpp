/*
 * Reads and writes the store's product references in table GRUPO. textos pairs each text field
 * with its column, so deRegistro and grava walk the same list. numerosEmUso feeds proximaChave and
 * chavesEsgotadas with the short numeric keys in use. A screen keeps the assinatura of the row it
 * loaded and hands it back to grava or apaga, which through Banco act only while the row is
 * unchanged. grava(carregada) checks and writes inside one Transacao, and moves a new reference to
 * the next free key when its key was taken meanwhile.
 */
#include "products/referencia.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/procedimentos.h"
#include "products/gradetamanhos.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace tavra {

namespace {

// True only when the text is all digits; empty text fails the + and gives false.
bool soDigitos(const QString& t)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return digitos.match(t).hasMatch();
}

// A null column has no amount; any other value, zero included, is an amount.
std::optional<Money> dinheiro(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional(Money::fromDb(v));
}

std::optional<Percentual> margem(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional(Percentual::fromDb(v));
}

// Column name of a size position: 1 gives A1.
QString coluna(int tamanho)
{
    return QStringLiteral("A%1").arg(tamanho);
}

} // namespace

std::span<const Referencia::Texto> Referencia::textos()
{
    // clang-format off
    static const Texto t[] = {
        {"GR", &Referencia::chave},   {"X1", &Referencia::unidade},          {"X2", &Referencia::ncm},
        {"E1", &Referencia::grupo},   {"E2", &Referencia::descricao},        {"E3", &Referencia::codigoFornecedor},
        {"E4", &Referencia::foto}};
    // clang-format on
    return t;
}

QString Referencia::formataChave(const QString& texto)
{
    const QString t = texto.trimmed();
    // Example: " 7 " gives "0007"; "12345" keeps its five digits, since 4 is only a minimum width.
    // More than 18 digits, or any non-digit, returns the untrimmed text as given, which keeps
    // toLongLong in range.
    if (t.isEmpty() || !soDigitos(t) || t.size() > 18)
        return texto;
    return QStringLiteral("%1").arg(t.toLongLong(), 4, 10, QLatin1Char('0'));
}

namespace {

// The numbers of the keys in use made of one to four digits, ascending; no value when unreadable.
std::optional<QList<int>> numerosEmUso()
{
    // The GLOB drops any key holding a non-digit, and the length test keeps keys of up to four
    // characters, so "12" and "0012" both count as 12.
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT DISTINCT CAST(GR AS INTEGER) FROM GRUPO "
                                  "WHERE GR <> '' AND length(GR) <= 4 AND GR NOT GLOB '*[^0-9]*' ORDER BY 1"));
    if (!q.isActive())
        return std::nullopt;
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

constexpr int MaiorChave = 9999;

QString chaveDoNumero(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> Referencia::proximaChave()
{
    const auto usados = numerosEmUso();
    if (!usados)
        return std::nullopt;
    // An empty table starts at 0001.
    if (usados->isEmpty())
        return chaveDoNumero(1);
    // Usual case: the highest number in use plus one, so 0041 gives 0042.
    if (usados->constLast() < MaiorChave)
        return chaveDoNumero(usados->constLast() + 1);
    // The highest key is taken (a key typed by hand, or years of references): the first gap.
    int esperado = 1;
    // Finds the lowest number from 1 that is missing. With 0, 1, 2 and 4 in use, 0 is skipped, 1
    // and 2 move esperado to 3, and 4 > 3 returns 0003.
    for (int n : *usados) {
        if (n < esperado)
            continue;
        if (n > esperado)
            return chaveDoNumero(esperado);
        ++esperado;
    }
    // The loop only ends here when 1 through 9999 were all matched in turn.
    return std::nullopt;
}

std::optional<bool> Referencia::chavesEsgotadas()
{
    const auto usados = numerosEmUso();
    if (!usados)
        return std::nullopt;
    // Counts down from the 9999 possible keys, once for each in-range number; the list is
    // distinct, so nothing counts twice, and 0000 counts not at all.
    int livres = MaiorChave;
    for (int n : *usados)
        if (n >= 1 && n <= MaiorChave)
            --livres;
    return livres == 0;
}

namespace {

Banco::Leitura leitura(const QString& gr)
{
    // Every row of the key, in a fixed order, so the same stored rows always feed the fingerprint
    // the same way.
    return {{QStringLiteral("SELECT * FROM GRUPO WHERE GR = ? ORDER BY rowid"), {gr}}};
}

} // namespace

std::optional<QByteArray> Referencia::assinatura(const QString& gr)
{
    return Banco::assinatura(leitura(gr));
}

Achado<Referencia> Referencia::carrega(const QString& gr)
{
    // The key is not padded here, so "7" does not find "0007"; when a key has several rows, the
    // first one returned is used.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRUPO WHERE GR = ?"), {gr});
    if (!q.isActive())
        return Achado<Referencia>::falha();
    // No row gives an empty Achado, kept apart from the failure above.
    if (!q.next())
        return {};
    return deRegistro(q.record());
}

Referencia Referencia::deRegistro(const QSqlRecord& registro)
{
    const auto v = [&registro](const char* coluna) { return registro.value(QLatin1String(coluna)); };
    Referencia r;
    for (const Texto& t : textos())
        r.*t.campo = Banco::texto(v(t.coluna));
    bool numero = false;
    // E5 counts only when it converts to a number; otherwise estoqueMinimo keeps no value.
    const double estoque = v("E5").toDouble(&numero);
    if (!v("E5").isNull() && numero)
        r.estoqueMinimo = estoque;
    r.data = dataArmazenada(v("E6"));
    r.custo = dinheiro(v("E7"));
    r.margemVista = margem(v("E8"));
    r.precoVista = dinheiro(v("E9"));
    r.margemPrazo = margem(v("E10"));
    r.precoPrazo = dinheiro(v("E11"));
    // Element n-1 holds column An.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        r.tamanhos[size_t(n - 1)] = Banco::texto(registro.value(coluna(n)));
    return r;
}

bool Referencia::grava() const
{
    // Taking the current fingerprint first makes this save overwrite whatever is stored under the
    // key, through the same checked path the screen uses.
    const QString chave = formataChave(this->chave);
    const auto atual = assinatura(chave);
    if (!atual)
        return false;
    return grava(*atual).resultado == Resultado::Feito;
}

Referencia::Gravacao Referencia::grava(const std::optional<QByteArray>& carregada) const
{
    // A blank key ends at once with resultado Falhou, before any transaction.
    QString chave = formataChave(this->chave.trimmed());
    if (chave.isEmpty())
        return {};

    // Each early return below leaves without confirma, so nothing of it is confirmed.
    Transacao transacao;
    if (!transacao.iniciada())
        return {};
    bool chaveTrocada = false;
    if (carregada) {
        // The row must still match what the screen loaded; otherwise intacto's result goes back
        // with the key and nothing is written.
        if (const Resultado r = Banco::intacto(leitura(chave), carregada); r != Resultado::Feito)
            return {r, false, chave, {}};
    } else {
        // A new reference; a key check that cannot be read ends with Falhou.
        const auto ocupada = Banco::existe(QStringLiteral("SELECT 1 FROM GRUPO WHERE GR = ?"), {chave});
        if (!ocupada)
            return {};
        if (*ocupada) {
            // Another screen or terminal stored a reference under this key since it was proposed: the
            // new one takes the next free key, as a movement takes the next number.
            const auto livre = proximaChave();
            if (!livre) {
                const auto esgotadas = chavesEsgotadas();
                // SemChaveLivre only when the count proves every key taken; when that count cannot
                // be read either, Falhou.
                return {esgotadas && *esgotadas ? Resultado::SemChaveLivre : Resultado::Falhou, false, chave, {}};
            }
            chave = *livre;
            chaveTrocada = true;
        }
    }

    // Text is stored as it is (empty, never nothing), the group, description and supplier code without
    // blanks at their ends; what has no value is stored as zero, a date not given as nothing.
    const auto texto = [](const QString& t) { return t.isNull() ? QString(QLatin1String("")) : t; };
    // The key is left out of these columns because it is passed below as the column that finds the
    // row.
    Banco::Colunas colunas;
    for (const Texto& t : textos()) {
        const QString& v = this->*t.campo;
        if (t.campo == &Referencia::grupo || t.campo == &Referencia::descricao ||
            t.campo == &Referencia::codigoFornecedor)
            colunas.append({QString::fromLatin1(t.coluna), v.trimmed()});
        else if (t.campo != &Referencia::chave)
            colunas.append({QString::fromLatin1(t.coluna), texto(v)});
    }
    // value_or stores each missing amount, margin or stock as the zero of its type.
    colunas += {
        {QStringLiteral("E5"), estoqueMinimo.value_or(0.0)},
        {QStringLiteral("E6"), data.toString(Qt::ISODate)},
        {QStringLiteral("E7"), custo.value_or(Money()).toDb()},
        {QStringLiteral("E8"), margemVista.value_or(Percentual()).toDb()},
        {QStringLiteral("E9"), precoVista.value_or(Money()).toDb()},
        {QStringLiteral("E10"), margemPrazo.value_or(Percentual()).toDb()},
        {QStringLiteral("E11"), precoPrazo.value_or(Money()).toDb()},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n)
        colunas.append({coluna(n), texto(tamanhos[size_t(n - 1)])});
    if (Banco::grava(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), chave}}, colunas) == Banco::Gravacao::Falhou)
        return {};
    // The fingerprint of the row as just written is read inside the transaction, for the screen to
    // keep for its next save.
    const auto gravada = assinatura(chave);
    if (!gravada || !transacao.confirma())
        return {};
    return {Resultado::Feito, chaveTrocada, chave, *gravada};
}

Resultado Referencia::apaga(const QString& gr, const std::optional<QByteArray>& carregada)
{
    // The delete runs only while the key's rows still match carregada; the lambda reports whether
    // Banco::apaga gave a result.
    return Banco::seIntacto(leitura(gr), carregada, [&gr] {
        return Banco::apaga(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), gr}}).has_value();
    });
}

std::optional<QStringList> Referencia::chaves()
{
    // Text order: a hand-typed "12" sorts after "0999". Null and empty keys are left out.
    return Banco::textos(QStringLiteral("SELECT GR FROM GRUPO WHERE GR IS NOT NULL AND GR <> '' ORDER BY GR"));
}

} // namespace tavra
