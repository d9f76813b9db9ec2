/*
 * Keeps the stock-taking count list in table bala. consulta turns a six-character code into a
 * reference, a size position, a size name and the stock computed now, and it wraps that stock in a
 * FiguraLida that can read it again later. linha builds the text of a count line from a complete
 * look-up and the pieces typed. adiciona re-reads the stock, builds the line and inserts it, all
 * in one transaction. apagaSemDiferenca judges each stored line against the stock read again now.
 * lista returns the lines in the order they were added.
 */
#include "stocktake/contagemestoque.h"

#include "common/banco.h"
#include "common/codigoproduto.h"
#include "products/gradetamanhos.h"
#include "products/referencia.h"
#include "stockquery/saldoestoque.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// Only ASCII '0' to '9' pass, so signs, blanks and other digit scripts are refused; empty text
// gives false, so "" never reads as a number.
bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The stock of a reference in one size position as bytes that compare equal when the stock is the same;
// no value when the movements cannot be read.
std::optional<QByteArray> saldoLido(const QString& referencia, int posicao)
{
    // Asks for the single position posicao..posicao; the result is indexed from zero, so size
    // position 3 is element 2.
    const Achado<SaldoPorTamanho> saldo = LeSaldoEstoque(referencia, posicao, posicao);
    // A failed read and a reference with nothing found both give no value, so callers treat both
    // as a stock that cannot be read.
    if (saldo.falhou() || !saldo)
        return std::nullopt;
    return FiguraLida::quantidade((*saldo)[posicao - 1]);
}

} // namespace

ContagemEstoque::Consulta ContagemEstoque::consulta(const QString& codigo, const std::optional<QStringList>& nomes)
{
    Consulta c;
    // A code shorter than four characters returns with every flag false, so completa() is false
    // and no count can follow.
    const QString referencia = codigo.left(4);
    if (referencia.size() < 4)
        return c;
    const Achado<Referencia> r = Referencia::carrega(referencia);
    // falhou is set before the found check, so an unreadable register is told apart from a
    // reference that is missing.
    c.falhou = r.falhou();
    if (!r)
        return c;
    c.referenciaEncontrada = true;
    c.descricao = r->descricao;
    // The size position is two digits "01" to "50", as the size grid numbers its places.
    const QString posicao = codigo.mid(4, 2);
    // "123407" gives "07" and then 7; "12347" gives "7", which is too short, so 0 and refused;
    // "1234AB" gives 0.
    const int n = soDigitos(posicao) && posicao.size() == 2 ? posicao.toInt() : 0;
    if (n < 1 || n > 50)
        return c;
    c.tamanhoValido = true;
    // A grid passed by the caller is reused; otherwise it is read now, and a grid that cannot be
    // read sets falhou although reference and size were valid.
    const std::optional<QStringList> grade = nomes ? nomes : GradeTamanhos::le();
    if (!grade) {
        c.falhou = true;
        return c;
    }
    // QStringList::value gives an empty string past the end, so a position beyond the grid's names
    // completes with an empty size name.
    c.tamanho = grade->value(n - 1);
    const std::optional<QByteArray> lido = saldoLido(referencia, n);
    if (!lido) {
        c.falhou = true;
        return c;
    }
    c.saldo = lido->toDouble();
    c.textoSaldo = textoSaldo(c.saldo);
    // The bytes read now and a closure that reads them again travel with the look-up, so adiciona
    // can tell whether the stock moved before storing.
    c.estoque =
        FiguraLida(FiguraLida::Escrita::ContagemEstoque, lido, [referencia, n] { return saldoLido(referencia, n); });
    return c;
}

std::optional<LinhaContagem> ContagemEstoque::linha(const QString& codigo, const Consulta& consulta,
                                                    const QString& quantidade)
{
    // Six digits with a label's leading zero are a label typed where the pieces go, never a count.
    if (!consulta.completa() || !soDigitos(quantidade) || quantidade.size() > DigitosQuantidade ||
        CodigoProduto::zerosDeEtiqueta(quantidade))
        return std::nullopt;
    // diferenca is the stock minus the count: a stock of 12 and a count of 15 give textoSaldo(-3).
    LinhaContagem l;
    l.quantidade = quantidade;
    l.estoque = consulta.textoSaldo;
    l.diferenca = textoSaldo(consulta.saldo - quantidade.toDouble());
    // The code sits between ">" and "-" at fixed places, which apagaSemDiferenca relies on when it
    // reads characters 1 to 6 back.
    l.descricao = QStringLiteral(">%1-%2").arg(codigo, consulta.descricao);
    l.tamanho = consulta.tamanho;
    return l;
}

std::optional<QList<LinhaContagem>> ContagemEstoque::lista()
{
    // The counts come back in the order they were added.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT a1, a2, a3, a4, a5 FROM bala ORDER BY rowid"));
    // An inactive query means the read failed and gives no value, which is kept apart from an
    // empty list.
    if (!q.isActive())
        return std::nullopt;
    QList<LinhaContagem> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2)),
                  Banco::texto(q.value(3)), Banco::texto(q.value(4))});
    return r;
}

std::optional<ContagemEstoque::Contagem> ContagemEstoque::adiciona(const QString& codigo, const Consulta& consulta,
                                                                   const QString& quantidade)
{
    // The check, the insert and the commit share one transaction; every early return leaves it
    // unconfirmed.
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    Contagem c;
    Consulta agora = consulta;
    // Feito means the stock is as it was at the look-up. AlteradoEmOutraTela means it moved, so
    // the line is built on the stock read now and estoqueMudou is set. Any other result stores
    // nothing.
    const Resultado r = consulta.estoque.confere(t);
    if (r == Resultado::AlteradoEmOutraTela) {
        const std::optional<QByteArray> lido = saldoLido(codigo.left(4), codigo.mid(4, 2).toInt());
        if (!lido)
            return std::nullopt;
        agora.saldo = lido->toDouble();
        agora.textoSaldo = textoSaldo(agora.saldo);
        c.estoqueMudou = true;
    } else if (r != Resultado::Feito) {
        return std::nullopt;
    }
    // linha checks the quantity again, so a quantity it refuses stores nothing even after the
    // stock check passed.
    const std::optional<LinhaContagem> l = linha(codigo, agora, quantidade);
    if (!l || !insere(*l) || !t.confirma())
        return std::nullopt;
    c.linha = *l;
    return c;
}

bool ContagemEstoque::insere(const LinhaContagem& l)
{
    // clang-format off
    return Banco::insere(QStringLiteral("bala"), {{QStringLiteral("a1"), l.quantidade},
                                                  {QStringLiteral("a2"), l.estoque},
                                                  {QStringLiteral("a3"), l.diferenca},
                                                  {QStringLiteral("a4"), l.descricao},
                                                  {QStringLiteral("a5"), l.tamanho}});
}
// clang-format on

bool ContagemEstoque::apagaTudo()
{
    // An empty condition deletes every row of bala; a failed deletion becomes false.
    return Banco::apaga(QStringLiteral("bala"), {}).has_value();
}

std::optional<int> ContagemEstoque::apagaSemDiferenca()
{
    // Every removal of the pass commits together or not at all.
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    // All rows are collected before any is deleted, so no deletion happens while the reading query
    // is still stepping.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT rowid, a1, a2, a3, a4 FROM bala ORDER BY rowid"));
    if (!q.isActive())
        return std::nullopt;
    struct Guardada
    {
        qint64 id;
        QString quantidade, estoque, diferenca, descricao;
    };
    QList<Guardada> linhas;
    while (q.next())
        linhas.append({q.value(0).toLongLong(), Banco::texto(q.value(1)), Banco::texto(q.value(2)),
                       Banco::texto(q.value(3)), Banco::texto(q.value(4))});
    int ficaram = 0;
    for (const Guardada& g : linhas) {
        // The code the line was counted under: ">" + six characters + "-".
        const QString codigo = g.descricao.mid(1, 6);
        bool apaga = g.diferenca == QLatin1String("0");
        // Only lines shaped ">" + six characters + "-" with a digits-only quantity are read
        // against the stock again. The others keep the judgement of their stored difference.
        const bool contada = g.descricao.startsWith(QLatin1Char('>')) && g.descricao.mid(7, 1) == QLatin1String("-") &&
                             soDigitos(g.quantidade);
        const int n = soDigitos(codigo.mid(4, 2)) ? codigo.mid(4, 2).toInt() : 0;
        // A default Achado is neither found nor failed, so lines not counted, or with a position
        // outside 1..50, fall through to the stored judgement.
        const Achado<Referencia> r =
            contada && n >= 1 && n <= 50 ? Referencia::carrega(codigo.left(4)) : Achado<Referencia>();
        // A register that cannot be read ends the whole pass with no value, and nothing is
        // removed.
        if (r.falhou())
            return std::nullopt;
        if (r) {
            // The stock the line was counted against, read again now.
            const FiguraLida estoque(FiguraLida::Escrita::ApagaSaldoZero, FiguraLida::quantidade(g.estoque.toDouble()),
                                     [codigo, n] { return saldoLido(codigo.left(4), n); });
            // The stored stock text is turned back into bytes and compared with a fresh read.
            // Feito leaves the stored judgement as it is.
            const Resultado conferido = estoque.confere(t);
            if (conferido == Resultado::Falhou)
                return std::nullopt;
            if (conferido == Resultado::AlteradoEmOutraTela) {
                const std::optional<QByteArray> agora = saldoLido(codigo.left(4), n);
                if (!agora)
                    return std::nullopt;
                // The count against the stock now decides. Count 10 stored with stock 12 ("2") and
                // stock now 10 is removed; count 10 stored with "0" and stock now 9 stays.
                const bool agoraConfere = agora->toDouble() == g.quantidade.toDouble();
                // ficaram counts only lines stored with "0" that now stay.
                if (apaga && !agoraConfere)
                    ++ficaram;
                apaga = agoraConfere;
            }
        }
        if (apaga && !Banco::apaga(QStringLiteral("bala"), {{QStringLiteral("rowid"), g.id}}))
            return std::nullopt;
    }
    if (!t.confirma())
        return std::nullopt;
    // The count of lines that stayed is returned only after the removals have been committed.
    return ficaram;
}

} // namespace tavra
