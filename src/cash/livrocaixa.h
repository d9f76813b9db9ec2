#pragma once

#include "cash/lancamentocaixa.h"
#include "common/figuralida.h"
#include "common/money.h"
#include "common/resultado.h"
#include "common/textospadrao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <optional>

namespace tavra {

// The cash book as the till sees it: the entries of a day, of a period or of the whole book with their
// debits, credits and balance, the posting and deletion of entries, their correction from the search, and
// the day sheet that is printed.
class LivroCaixa
{
public:
    struct Totais
    {
        Money debitos;
        Money creditos;
        Money saldo() const { return creditos - debitos; }
    };

    // Which entries a list shows, and in which order: one day by entry number (as the day was written),
    // a period or the whole book by date.
    struct Selecao
    {
        enum class Ordem { Numero, Data };
        QDate de; // both invalid: every entry
        QDate ate;
        Ordem ordem = Ordem::Data;

        static Selecao dia(const QDate& d) { return {d, d, Ordem::Numero}; }
        static Selecao todas() { return {}; }
        static Selecao periodo(const QDate& de, const QDate& ate) { return {de, ate, Ordem::Data}; }
    };

    // One stored entry and the row that holds it.
    struct Linha
    {
        qint64 id = 0;
        LancamentoCaixa lancamento;
        QVariant chave; // the stored value the list is ordered by, to read on after this entry
    };

    // Up to `limite` entries of the selection (every one when limite is 0), in its order, after the entry
    // `depoisDe` (from the first when none), so that a list of years of entries is read a page at a time.
    // No value when the book cannot be read.
    static std::optional<QList<Linha>> le(const Selecao& selecao, const std::optional<Linha>& depoisDe, int limite);
    // The same read from the other end: the `limite` entries just before `antesDe` (the last ones of the
    // selection when none), given in the selection's order.
    static std::optional<QList<Linha>> leAntes(const Selecao& selecao, const std::optional<Linha>& antesDe, int limite);
    // Up to `limite` entries from the one at place `pular` of the selection (0 the first).
    static std::optional<QList<Linha>> leDesde(const Selecao& selecao, int pular, int limite);
    // How many entries the selection lists.
    static std::optional<qint64> conta(const Selecao& selecao);

    // The debits and credits of the selection as the cash-book window counts them: only the entries marked
    // exactly "Débito" or "Crédito" (any other mark is listed but counts nowhere).
    static std::optional<Totais> totais(const Selecao& selecao);
    // The sums of the search: the entries from `de` to `ate` whose mark begins with "Débito" or "Crédito",
    // letter case ignored.
    static std::optional<Totais> somasPeriodo(const QDate& de, const QDate& ate);

    // The entries the opening and the closing of the cash post: today, the time of posting as the document.
    static LancamentoCaixa abertura(Money valor);
    static LancamentoCaixa fechamento(Money valor);
    static inline const QString TextoAbertura = QStringLiteral("Abertura de cx - saldo inicial.");
    static inline const QString TextoFechamento = QStringLiteral("Fechamento de cx - retirada.");

    // Stores the entry under the next free number, taken inside the same transaction (written back into
    // the entry). False when nothing was stored.
    static bool lanca(LancamentoCaixa& lancamento);
    // The balance of a day as the closing proposes it, with the figure read again when the withdrawal is
    // posted; no value when the book cannot be read.
    struct SaldoLido
    {
        Money saldo;
        FiguraLida figura;
    };
    static std::optional<SaldoLido> leSaldoDoDia(const QDate& dia);
    // The same posting, made only while the figure it was proposed from is still the same: the withdrawal of
    // a closing posted meanwhile on another screen or terminal is never taken out a second time. Feito:
    // stored; AlteradoEmOutraTela: the figure changed, nothing stored; Falhou: nothing stored.
    static Resultado lanca(LancamentoCaixa& lancamento, const FiguraLida& proposta);

    // Deletes the entry stored under that number. When the screen chose it (`comoEscolhido`), it must still
    // be that entry: a number freed and taken again by another posting is never deleted in its place
    // (AlteradoEmOutraTela). NaoEncontrado: no entry under that number (any more).
    static Resultado apaga(const QString& codigo, const std::optional<LancamentoCaixa>& comoEscolhido);
    // What the entry stored under that number belongs to, said before the question that deletes (Excluir) or
    // corrects (Gravar) it, whatever road does it: the sale that posted it, or the settled account whose receipt
    // names it; changing the entry changes neither. Empty when it is no one's (or there is no such entry); none
    // when the read failed.
    static std::optional<QString> avisoDono(const QString& codigo, Textos::Ato ato);
    // The settled account whose receipt names a cash entry (empty when none, none when the read failed): the
    // accounts keep the receipts and hand this read over at start-up.
    using BaixaDoLancamento = std::function<std::optional<QString>(const QString& caixa)>;
    static void defineBaixaDoLancamento(BaixaDoLancamento leitura);

    // The columns of the lists, in order: date, direction, document, type, amount, description, entry
    // number, group.
    enum Coluna { ColData, ColOperacao, ColDocumento, ColTipo, ColValor, ColDescritivo, ColNumero, ColGrupo };
    static constexpr int Colunas = 8;
    // The text a list shows in that column.
    static QString texto(const LancamentoCaixa& l, int coluna);

    // A correction typed into one cell of the search's list. The number is the entry's key and is never
    // changed; a date must be a real day, a direction "Crédito" or "Débito", an amount a sum of money no
    // larger than any entry takes and not below zero (but for a closing entry, as the closing window).
    // The entry must still be stored as the list showed it (else AlteradoEmOutraTela or ExcluidoEmOutraTela);
    // what cannot be stored is Recusado, with the message saying why.
    struct Correcao
    {
        Resultado resultado = Resultado::Falhou;
        QString mensagem;           // why it was refused
        LancamentoCaixa lancamento; // the entry as stored now (Feito)
    };
    static Correcao corrige(const Linha& comoCarregada, int coluna, const QString& digitado);

    // Fills the day sheet's work table (Rela2) with the entries of `dia` and that day's balance; the
    // table keeps the previous sheet when this fails. The day's totals, or no value on failure.
    static std::optional<Totais> preparaFolha(const QDate& dia, const QString& loja, const QTime& hora);

    // The largest amount an entry takes: 999.999.999,99.
    static constexpr qint64 ValorMaximo = 99999999999LL * 100;
};

} // namespace tavra
