/*
 * Reads, sums, posts, corrects and deletes the entries of the CAIXA table, and fills the day sheet
 * from them. Every list read goes through leSelecao. It turns a selection into a period condition
 * and an order by number or date, with rowid breaking ties. le and leAntes add a condition from
 * the row where the last page ended, and leDesde adds an offset. Totals come from per-mark sums
 * grouped by A2. Deletion and correction run inside a Transacao and first read the stored row
 * again, comparing it with the screen's copy, so a change made elsewhere is reported rather than
 * overwritten.
 */
#include "cash/livrocaixa.h"

#include "common/banco.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/tabelatrabalho.h"
#include "common/textospadrao.h"
#include "common/valordigitado.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace tavra {

namespace {

// Column order matters: leSelecao and guardado read rowid at index 0, and leSelecao takes its
// ordering key from codigo at 1 or A1 at 2.
const QString ColunasLidas = QStringLiteral("rowid, codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME, VENDA");

// The period of a selection as a condition over the day of the entries.
void condicaoPeriodo(const LivroCaixa::Selecao& s, QStringList& onde, QVariantList& valores)
{
    // A selection with neither date set (Selecao::todas) adds no condition, so the whole book is
    // read, counted or summed.
    if (!s.de.isValid() && !s.ate.isValid())
        return;
    onde << QStringLiteral("A1 BETWEEN ? AND ?");
    // Bound as ISO text; a one-day selection binds the same day for both ends.
    valores << iso(s.de) << iso(s.ate);
}

// The sums of the amounts per mark of direction, as stored.
std::optional<QList<QPair<QString, Money>>> somasPorMarca(const LivroCaixa::Selecao& s)
{
    QStringList onde;
    QVariantList valores;
    condicaoPeriodo(s, onde, valores);
    // The sums are read from the index that holds direction and amount (with the day in front for a period)
    // and never from the rows: through the index of days alone a year of entries is a year of rows read one
    // by one, ten times slower, and SQLite may choose it when its sampled statistics of the book say so.
    QString sql = onde.isEmpty() ? QStringLiteral("SELECT A2, SUM(A5) FROM CAIXA INDEXED BY ix_CAIXA_A2_A5")
                                 : QStringLiteral("SELECT A2, SUM(A5) FROM CAIXA INDEXED BY ix_CAIXA_A1_A2_A5");
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" GROUP BY A2");
    // A failed query gives no value, so callers can tell an unreadable book from an empty one,
    // which gives an empty list.
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    QList<QPair<QString, Money>> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), Money::fromDb(q.value(1))});
    return r;
}

// Equality over every stored column except the row id: it detects a stored entry that differs from
// a screen's copy, and a correction that changes nothing.
bool mesmo(const LancamentoCaixa& a, const LancamentoCaixa& b)
{
    return a.codigo == b.codigo && a.a1 == b.a1 && a.a2 == b.a2 && a.a3 == b.a3 && a.a4 == b.a4 && a.a5 == b.a5 &&
           a.a6 == b.a6 && a.plano == b.plano && a.nome == b.nome && a.venda == b.venda;
}

// The entry stored in that row; no row gives an empty optional inside, a failed read no value.
std::optional<std::optional<LancamentoCaixa>> guardado(const QString& condicao, const QVariant& valor, qint64* id)
{
    // ORDER BY rowid LIMIT 1 picks the oldest row when more than one matches, for example two rows
    // sharing a codigo.
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT %1 FROM CAIXA WHERE %2 ORDER BY rowid LIMIT 1").arg(ColunasLidas, condicao), {valor});
    if (!q.isActive())
        return std::nullopt;
    // Three outcomes: no value means the read failed, an empty inner optional means no such row,
    // and a filled one holds the entry.
    if (!q.next())
        return std::optional<LancamentoCaixa>();
    // The row id is written only when a row was found, so callers that pass nullptr skip it.
    if (id)
        *id = q.value(0).toLongLong();
    return std::optional<LancamentoCaixa>(LancamentoCaixa::daLinha(q.record()));
}

// "Crédito" or "Débito" as the clerk may type them (any case, with or without the accent); empty otherwise.
QString direcao(const QString& digitado)
{
    // Accents are stripped and case folded, so "CRÉDITO", " credito " and "Crédito" all give the
    // stored constant.
    const QString t = TiraAcentos(digitado.trimmed()).toLower();
    if (t == QLatin1String("credito"))
        return LancamentoCaixa::Credito;
    if (t == QLatin1String("debito"))
        return LancamentoCaixa::Debito;
    return QString();
}

// The entry is dated and timed from Relogio, and the time text goes into A3, the document column;
// codigo, A4, plano, nome and venda keep their defaults.
LancamentoCaixa doCaixa(const QString& operacao, const QString& descricao, Money valor)
{
    LancamentoCaixa l;
    const QDateTime agora = Relogio::agora();
    l.a1 = agora.date();
    l.a2 = operacao;
    l.a3 = agora.time().toString(QStringLiteral("HH:mm:ss"));
    l.a5 = valor;
    l.a6 = descricao;
    return l;
}

} // namespace

namespace {

// The entries of a selection in its order (backwards when `paraTras`), under the extra conditions given.
std::optional<QList<LivroCaixa::Linha>> leSelecao(const LivroCaixa::Selecao& s, QStringList onde, QVariantList valores,
                                                  bool paraTras, int limite, int pular)
{
    // Day selections order by entry number and the others by date, matching Selecao's factories.
    const bool porNumero = s.ordem == LivroCaixa::Selecao::Ordem::Numero;
    const QString ordem = porNumero ? QStringLiteral("codigo") : QStringLiteral("A1");
    condicaoPeriodo(s, onde, valores);
    QString sql = QStringLiteral("SELECT %1 FROM CAIXA").arg(ColunasLidas);
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    // rowid as the second key makes the order total, which the page conditions in le and leAntes
    // rely on; reading backwards reverses both keys.
    sql += paraTras ? QStringLiteral(" ORDER BY %1 DESC, rowid DESC").arg(ordem)
                    : QStringLiteral(" ORDER BY %1, rowid").arg(ordem);
    // Without a positive limit the offset is dropped too, so leDesde with limite 0 reads
    // everything from the first entry.
    if (limite > 0) {
        sql += QStringLiteral(" LIMIT ?");
        valores << limite;
        if (pular > 0) {
            sql += QStringLiteral(" OFFSET ?");
            valores << pular;
        }
    }
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    // Each Linha keeps the raw stored value of the ordering column, so the next page's condition
    // compares like with like.
    const int colunaOrdem = porNumero ? 1 : 2;
    QList<LivroCaixa::Linha> r;
    while (q.next())
        r.append({q.value(0).toLongLong(), LancamentoCaixa::daLinha(q.record()), q.value(colunaOrdem)});
    // Rows were fetched nearest-first so that LIMIT applies from the end; reversing them restores
    // the selection's order.
    if (paraTras)
        std::reverse(r.begin(), r.end());
    return r;
}

} // namespace

std::optional<QList<LivroCaixa::Linha>> LivroCaixa::le(const Selecao& s, const std::optional<Linha>& depoisDe,
                                                       int limite)
{
    const QString ordem = s.ordem == Selecao::Ordem::Numero ? QStringLiteral("codigo") : QStringLiteral("A1");
    QStringList onde;
    QVariantList valores;
    // Reading on after the last entry read: the order is the column and then the row, so every entry comes
    // exactly once however many share a day or a number (SQLite sorts empty values first).
    if (depoisDe) {
        // Null keys sort first, so after a null-keyed row come the remaining null-keyed rows with
        // a greater rowid, then every non-null row.
        if (depoisDe->chave.isNull()) {
            onde << QStringLiteral("((%1 IS NULL AND rowid > ?) OR %1 IS NOT NULL)").arg(ordem);
            valores << depoisDe->id;
        } else {
            // Row-value comparison: after key 12 with rowid 40, the rows (12, 41) and (13, 5)
            // follow, but (12, 39) does not.
            onde << QStringLiteral("(%1, rowid) > (?, ?)").arg(ordem);
            valores << depoisDe->chave << depoisDe->id;
        }
    }
    return leSelecao(s, onde, valores, false, limite, 0);
}

std::optional<QList<LivroCaixa::Linha>> LivroCaixa::leAntes(const Selecao& s, const std::optional<Linha>& antesDe,
                                                            int limite)
{
    const QString ordem = s.ordem == Selecao::Ordem::Numero ? QStringLiteral("codigo") : QStringLiteral("A1");
    QStringList onde;
    QVariantList valores;
    // Entries without a value come first in the list, so they are the last ones read backwards.
    if (antesDe) {
        if (antesDe->chave.isNull()) {
            // Since nulls sort first, only null-keyed rows with a smaller rowid come before a
            // null-keyed row.
            onde << QStringLiteral("(%1 IS NULL AND rowid < ?)").arg(ordem);
            valores << antesDe->id;
        } else {
            // Before a non-null key come the smaller keys, the equal key with a smaller rowid, and
            // every null-keyed row.
            onde << QStringLiteral("((%1, rowid) < (?, ?) OR %1 IS NULL)").arg(ordem);
            valores << antesDe->chave << antesDe->id;
        }
    }
    return leSelecao(s, onde, valores, true, limite, 0);
}

// Offset paging: the place is counted in the selection's order, with no condition carried over
// from a previous page.
std::optional<QList<LivroCaixa::Linha>> LivroCaixa::leDesde(const Selecao& s, int pular, int limite)
{
    return leSelecao(s, {}, {}, false, limite, pular);
}

std::optional<qint64> LivroCaixa::conta(const Selecao& s)
{
    QStringList onde;
    QVariantList valores;
    // Uses the same period condition as the lists, so the count and the pages agree for one
    // selection.
    condicaoPeriodo(s, onde, valores);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM CAIXA");
    if (!onde.isEmpty())
        sql += QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "));
    QSqlQuery q = Banco::sql(sql, valores);
    // A COUNT that yields no row is treated as a failed read.
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<LivroCaixa::Totais> LivroCaixa::totais(const Selecao& s)
{
    const auto somas = somasPorMarca(s);
    if (!somas)
        return std::nullopt;
    Totais t;
    // Exact comparison: a mark with different case or extra text is listed but adds to neither
    // total.
    for (const auto& [marca, soma] : *somas) {
        if (marca == LancamentoCaixa::Debito)
            t.debitos += soma;
        else if (marca == LancamentoCaixa::Credito)
            t.creditos += soma;
    }
    return t;
}

std::optional<LivroCaixa::Totais> LivroCaixa::somasPeriodo(const QDate& de, const QDate& ate)
{
    const auto somas = somasPorMarca(Selecao::periodo(de, ate));
    if (!somas)
        return std::nullopt;
    // Each constant and each stored mark is passed through Banco::dobra before the prefix test;
    // the constants are folded once per process.
    static const QString debito = Banco::dobra(LancamentoCaixa::Debito);
    static const QString credito = Banco::dobra(LancamentoCaixa::Credito);
    Totais t;
    for (const auto& [marca, soma] : *somas) {
        const QString dobrada = Banco::dobra(marca);
        // Debit is tested first, and a mark matching neither prefix is dropped.
        if (dobrada.startsWith(debito))
            t.debitos += soma;
        else if (dobrada.startsWith(credito))
            t.creditos += soma;
    }
    return t;
}

LancamentoCaixa LivroCaixa::abertura(Money valor)
{
    // The description stored here is what corrige later checks to allow a closing amount below
    // zero.
    return doCaixa(LancamentoCaixa::Credito, TextoAbertura, valor);
}

LancamentoCaixa LivroCaixa::fechamento(Money valor)
{
    return doCaixa(LancamentoCaixa::Debito, TextoFechamento, valor);
}

bool LivroCaixa::lanca(LancamentoCaixa& l)
{
    // Kept so that a failed posting, which may have written a number into the entry, hands it back
    // as it came.
    const QString antes = l.codigo;
    Transacao t;
    // Short-circuit order: nothing is inserted unless the transaction started, and nothing is
    // committed unless the insert succeeded.
    if (t.iniciada() && LancamentoCaixa::insere(l) && t.confirma())
        return true;
    t.desfaz();
    l.codigo = antes;
    return false;
}

std::optional<LivroCaixa::SaldoLido> LivroCaixa::leSaldoDoDia(const QDate& dia)
{
    // The same lambda gives the proposed figure now and is kept in FiguraLida to read it again at
    // posting time; the balance travels as the text of its raw integer, so the two reads compare
    // exactly.
    const auto le = [dia]() -> std::optional<QByteArray> {
        const auto t = totais(Selecao::dia(dia));
        if (!t)
            return std::nullopt;
        // Credits minus debits of the day: for example, 500,00 credited and 120,00 debited give
        // 380,00.
        return QByteArray::number(t->saldo().raw());
    };
    const std::optional<QByteArray> lido = le();
    if (!lido)
        return std::nullopt;
    return SaldoLido{Money::fromRaw(lido->toLongLong()), FiguraLida(FiguraLida::Escrita::FechamentoCaixa, lido, le)};
}

Resultado LivroCaixa::lanca(LancamentoCaixa& l, const FiguraLida& proposta)
{
    const QString antes = l.codigo;
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    // The figure is checked inside the same transaction as the insert; any result other than Feito
    // is returned unchanged and nothing is inserted.
    const Resultado r = proposta.confere(t);
    if (r != Resultado::Feito)
        return r;
    if (LancamentoCaixa::insere(l) && t.confirma())
        return Resultado::Feito;
    t.desfaz();
    l.codigo = antes;
    return Resultado::Falhou;
}

Resultado LivroCaixa::apaga(const QString& codigo, const std::optional<LancamentoCaixa>& comoEscolhido)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    qint64 id = 0;
    // Looked up by number inside the transaction, keeping the rowid so the delete removes exactly
    // the row that was compared.
    const auto atual = guardado(QStringLiteral("codigo = ?"), codigo, &id);
    if (!atual)
        return Resultado::Falhou;
    if (!*atual)
        return Resultado::NaoEncontrado;
    // Without a copy from the screen, the entry under that number is deleted whatever it holds.
    if (comoEscolhido && !mesmo(**atual, *comoEscolhido))
        return Resultado::AlteradoEmOutraTela;
    if (!Banco::apaga(QStringLiteral("CAIXA"), {{QStringLiteral("rowid"), id}}) || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feito;
}

namespace {

// Empty until defineBaixaDoLancamento is called; until then avisoDono reports no account.
LivroCaixa::BaixaDoLancamento g_baixaDoLancamento;

} // namespace

void LivroCaixa::defineBaixaDoLancamento(BaixaDoLancamento leitura)
{
    g_baixaDoLancamento = std::move(leitura);
}

std::optional<QString> LivroCaixa::avisoDono(const QString& codigo, Textos::Ato ato)
{
    const bool apaga = ato == Textos::Ato::Excluir;
    const auto atual = guardado(QStringLiteral("codigo = ?"), codigo, nullptr);
    if (!atual)
        return std::nullopt;
    if (!*atual)
        return QString();
    // A sale takes precedence: when the entry names one, the account lookup is not made.
    const QString venda = (*atual)->venda.trimmed();
    if (!venda.isEmpty())
        return (apaga ? QStringLiteral("Este lançamento é o da venda %1: apagá-lo não estorna a venda.\n")
                      : QStringLiteral("Este lançamento é o da venda %1: corrigi-lo não muda a venda.\n"))
            .arg(venda);
    if (!g_baixaDoLancamento)
        return QString();
    const std::optional<QString> conta = g_baixaDoLancamento(codigo);
    // A failed account read gives no value, so the caller can tell it apart from an entry that
    // belongs to no one.
    if (!conta)
        return std::nullopt;
    if (conta->isEmpty())
        return QString();
    return (apaga ? QStringLiteral("Este lançamento é o da baixa da conta %1, cujo recibo o nomeia: apagá-lo não "
                                   "reabre a conta.\n")
                  : QStringLiteral("Este lançamento é o da baixa da conta %1, cujo recibo o nomeia: corrigi-lo não "
                                   "muda a conta nem o recibo.\n"))
        .arg(*conta);
}

QString LivroCaixa::texto(const LancamentoCaixa& l, int coluna)
{
    switch (coluna) {
    case ColData:
        // An invalid or empty date shows as an empty cell instead of Qt's text for an invalid
        // date.
        return l.a1.isValid() ? l.a1.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    case ColOperacao:
        return l.a2;
    case ColDocumento:
        return l.a3;
    case ColTipo:
        return l.a4;
    case ColValor:
        return l.a5.toString();
    case ColDescritivo:
        return l.a6;
    case ColNumero:
        return l.codigo;
    case ColGrupo:
        return l.plano;
    }
    return QString();
}

LivroCaixa::Correcao LivroCaixa::corrige(const Linha& carregada, int coluna, const QString& digitado)
{
    Correcao c;
    // Records the refusal in c and returns a copy of it.
    auto recusa = [&c](const QString& mensagem) {
        c.resultado = Resultado::Recusado;
        c.mensagem = mensagem;
        return c;
    };
    // Only the edited field changes in the copy, which is then compared with the loaded entry.
    LancamentoCaixa novo = carregada.lancamento;
    QString nome;
    QVariant valor;
    switch (coluna) {
    case ColData: {
        // dataIso gives an empty string when the text is not a real day; otherwise its ISO text is
        // both what A1 stores and the source of the new date.
        const QString dia = dataIso(digitado.trimmed());
        if (dia.isEmpty())
            return recusa(Textos::DataInvalida);
        nome = QStringLiteral("A1");
        valor = dia;
        novo.a1 = QDate::fromString(dia, Qt::ISODate);
        break;
    }
    case ColOperacao:
        novo.a2 = direcao(digitado);
        if (novo.a2.isEmpty())
            return recusa(QStringLiteral("Operação inválida. Digite Crédito ou Débito."));
        nome = QStringLiteral("A2");
        valor = novo.a2;
        break;
    case ColValor: {
        // The direction says which way an amount goes, so it is typed without a sign; only the closing of a
        // day that came up short is a withdrawal below zero, as the closing window takes it.
        const bool fechamento = carregada.lancamento.a6 == TextoFechamento;
        // fechamento lets the closing entry take an amount below zero; every other entry is
        // limited to the range from zero to ValorMaximo.
        const QString problema = recusaValorDigitado(digitado, Money::fromRaw(ValorMaximo), fechamento);
        if (!problema.isEmpty())
            return recusa(problema);
        // Reached only after recusaValorDigitado returned no problem for the same text.
        const Money v = *Money::parse(digitado.trimmed());
        nome = QStringLiteral("A5");
        valor = v.toDb();
        novo.a5 = v;
        break;
    }
    case ColDocumento:
        nome = QStringLiteral("A3");
        valor = novo.a3 = digitado.trimmed();
        break;
    case ColTipo:
        nome = QStringLiteral("A4");
        valor = novo.a4 = digitado.trimmed();
        break;
    case ColDescritivo:
        nome = QStringLiteral("A6");
        valor = novo.a6 = digitado.trimmed();
        break;
    case ColGrupo:
        nome = QStringLiteral("PLANO");
        valor = novo.plano = digitado.trimmed();
        break;
    // ColNumero and any column outside the enum end here.
    default:
        return recusa(QStringLiteral("O número do lançamento não pode ser alterado."));
    }
    // Nothing changed: reported as done without starting a transaction or writing.
    if (mesmo(novo, carregada.lancamento)) {
        c.resultado = Resultado::Feito;
        c.lancamento = novo;
        return c;
    }

    // Set first so every early return below carries it along with Falhou.
    c.mensagem = Textos::OperacaoNaoRealizada;
    Transacao t;
    if (!t.iniciada())
        return c;
    // Read again by rowid, not by number, inside the transaction that will write.
    const auto atual = guardado(QStringLiteral("rowid = ?"), carregada.id, nullptr);
    if (!atual)
        return c;
    // Deleted, or changed on another screen or terminal since the list read it: what the clerk corrected
    // is no longer what is stored.
    if (!*atual || !mesmo(**atual, carregada.lancamento)) {
        // A row that is found but differs was changed elsewhere, and a missing row was deleted
        // elsewhere.
        c.resultado = *atual ? Resultado::AlteradoEmOutraTela : Resultado::ExcluidoEmOutraTela;
        c.mensagem = Textos::recusa(c.resultado, Textos::Ato::Gravar);
        return c;
    }
    const auto alteradas =
        Banco::atualiza(QStringLiteral("CAIXA"), {{nome, valor}}, {{QStringLiteral("rowid"), carregada.id}});
    // Exactly one row must change; zero or several leave the transaction uncommitted and report
    // failure.
    if (!alteradas || *alteradas != 1 || !t.confirma())
        return c;
    c.resultado = Resultado::Feito;
    c.mensagem.clear();
    c.lancamento = novo;
    return c;
}

std::optional<LivroCaixa::Totais> LivroCaixa::preparaFolha(const QDate& dia, const QString& loja, const QTime& hora)
{
    // The entries are read inside the work table's transaction: the sheet and its totals agree.
    // clang-format off
    TabelaTrabalho folha(QStringLiteral("Rela2"), {
        QStringLiteral("CODIGO"), QStringLiteral("A1"), QStringLiteral("hora"), QStringLiteral("A2"),
        QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A6"), QStringLiteral("limi"),
        QStringLiteral("NOME"), QStringLiteral("SALDO"), QStringLiteral("DE"), QStringLiteral("CR"),
        QStringLiteral("L")});
    // clang-format on
    const std::optional<Totais> totaisDia = totais(Selecao::dia(dia));
    // limite 0 reads every entry of the day, in entry-number order.
    const auto linhas = le(Selecao::dia(dia), std::nullopt, 0);
    if (!totaisDia || !linhas)
        return std::nullopt;
    // One balance for the whole day, repeated on every line in limi and SALDO.
    const QString saldo = totaisDia->saldo().toString();
    for (const Linha& linha : *linhas) {
        const LancamentoCaixa& l = linha.lancamento;
        const bool debito = l.a2 == LancamentoCaixa::Debito;
        const bool credito = l.a2 == LancamentoCaixa::Credito;
        // A null string variant leaves the other of DE and CR null rather than empty.
        const QVariant nada(QMetaType::fromType<QString>());
        const bool ok = folha.adicionaNaOrdem({
            l.codigo,
            iso(l.a1),
            hora.toString(QStringLiteral("HH:mm:ss")),
            l.a2,
            l.a3,
            QStringLiteral("Forma: ") + l.a4,
            l.a6 + QLatin1Char(' ') + l.a3,
            saldo,
            loja,
            saldo,
            debito ? QVariant(l.a5.toString()) : nada,
            credito ? QVariant(l.a5.toString()) : nada,
            debito    ? QStringLiteral("D")
            : credito ? QStringLiteral("C")
                      : QString(),
        });
        // One failed row abandons the whole sheet.
        if (!ok)
            return std::nullopt;
    }
    // Only a concluded table replaces the sheet, so the totals are returned only after it.
    if (!folha.conclui())
        return std::nullopt;
    return totaisDia;
}

} // namespace tavra
