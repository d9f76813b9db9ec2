#pragma once

#include "common/banco.h"
#include "common/figuralida.h"
#include "common/money.h"
#include "common/tamanhos.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace tavra {

// The two files of movements: an entry adds to stock, an exit (customer orders are exits too) takes
// from it. Each keeps its own number sequence.
enum class TipoMovimento { Entrada, Saida };

// One stock movement: a header repeated on every stored row and one row per product line, under a
// number unique within its file. It is the document the movement screen edits: the screen posts and
// removes lines here and shows the totals this class computes. Saving replaces every row of the number.
class Movimento
{
public:
    struct Linha
    {
        QString referencia;
        std::array<double, NumeroTamanhos> tamanhos{}; // pieces in size positions 1..NumeroTamanhos
        double qtda = 0;
        Money valor;      // unit cost
        QString etiqueta; // "SIM" when labels are wanted
        // A customer order's line: its row, which it keeps through every save of the order (0 for a line not
        // stored yet, and for the lines of other movements).
        qint64 id = 0;

        // The line's value at cost: its quantity times the unit cost.
        Money subtotal() const { return valor.times(qtda); }
    };

    QString codigo;
    QString nome;      // supplier, movement type or customer
    QString data;      // ISO date
    QString documento; // the document number (column TIPO)
    Money total;       // the movement's total as the clerk confirms it (TL.ENTRADA)
    QList<Linha> linhas;
    // Columns a document kept as a movement stores besides the movement's own (a customer order's
    // header), the same in every row of its number. Saved with the lines; loaded when asked for.
    Banco::Colunas extras;

    static constexpr const char* TextoEntrada = "UMA ENTRADA";
    static constexpr const char* TextoSaida = "UMA SAÍDA";
    // "UMA SAÍDA" is an exit; any other text is saved as an entry.
    static TipoMovimento tipoDoTexto(const QString& texto);
    static QString tabela(TipoMovimento tipo);
    // The stock balance's read of one file's quantities: the SELECT of `colunas` over its lines (REFERENCIA,
    // QTDA, X1..X50) followed by `resto` (a WHERE, a GROUP BY), put together with the other movements'.
    static QString sqlQuantidades(TipoMovimento tipo, const QString& colunas, const QString& resto);
    // The pieces of order lines the exits delivered (their postings), read as sqlQuantidades reads a file's:
    // the exit takes those pieces out of the stock in the order's place, so the balance gives them back; what
    // is not delivered yet stays reserved by the order.
    static QString sqlPedidosLancados(const QString& colunas, const QString& resto);
    // The columns of a movement row, in the table's order.
    static QStringList colunas();

    // Eight digits with leading zeros for a number typed short ("12" -> "00000012"); other text unchanged.
    static QString formataNumero(const QString& texto);
    // The number a new movement of the file would take; no value when the file cannot be read.
    static std::optional<QString> proximoNumero(TipoMovimento tipo);
    // Whether rows are stored under the number; no value when the file cannot be read.
    static std::optional<bool> existe(TipoMovimento tipo, const QString& codigo);

    // The stored movement of a number, lines in the order they were saved. An empty movement (no lines)
    // when nothing is stored under it; no value when the file cannot be read. A movement with lines
    // remembers that it was loaded, and how its rows were, for its own grava(). A customer order's rows read
    // this way are the order to post: the document deletes them as loaded (apaga), but its save is the
    // order's exit or entry under rules of recebePedido, never the order's rows written over.
    static std::optional<Movimento> carrega(TipoMovimento tipo, const QString& codigo);
    // The same, with these further columns of the first row read into extras, as stored.
    static std::optional<Movimento> carrega(TipoMovimento tipo, const QString& codigo, const QStringList& extras);

    // The totals of the document, always computed from its lines.
    double pecas() const;
    Money totalProdutos() const;

    // Posts a line at the end; its quantity becomes the sum of its sizes and the movement's total grows by
    // its value, unless the clerk cleared the total (then it stays as the clerk left it).
    void lanca(Linha linha);
    // Takes a line out, and its value out of the total (same rule as lanca).
    void retira(int indice);
    // The total as the clerk typed it; no value when the clerk cleared it (stored as zero, and lines
    // posted after that leave it alone).
    void defineTotal(std::optional<Money> total);
    bool totalApagado() const { return m_totalApagado; }

    // A new movement (nothing loaded or saved, no order handed over) without a line: saving it would store
    // nothing, so its save is refused (Recusado) and the clerk told NadaAGravar, never that it was saved.
    bool nadaAGravar() const { return linhas.isEmpty() && m_carregado.isEmpty() && m_pedido.isEmpty(); }
    static const QString NadaAGravar;

    // The number and file of the stored movement this document holds (loaded or last saved by it); empty
    // for a new movement.
    QString carregado() const { return m_carregado; }
    TipoMovimento tipoCarregado() const { return m_tipoCarregado; }
    // Makes the document a new movement: its next save takes a free number instead of replacing one.
    void esqueceCarregado();
    // Makes the document a new movement of a stored customer order's lines (`pedido` as loaded), under the
    // order's number, remembering the order as it was stored then. Saved, it carries the order's number
    // (PEDIDO): an order is posted once as an exit and once as an entry. Its save is refused when the order
    // was changed or deleted since (AlteradoEmOutraTela, ExcluidoEmOutraTela), or when a line of it was posted
    // in the same file already, whatever number this one would take (Ocupado, jaLancado, the posting's number
    // in codigo); another entry under the order's number stops a save under it too (Ocupado) until
    // aceitaOutroNumero() lets it take the next number. Only the pieces still open in the file of `tipo` are
    // handed over, line by line (all the lines when nothing is open: the save then names the posting). Saved,
    // each line of the document posts what it holds of the order's open pieces of its reference (postings of
    // their own, per size); the rest, and lines of other references, are goods of the movement's own.
    void recebePedido(const Movimento& pedido, TipoMovimento tipo);
    // The document handed over from an order and untouched since takes the lines open in the file of `tipo`
    // (the clerk chose the other kind of movement); false when the lines stay as they were.
    bool ajustaPedidoAoTipo(TipoMovimento tipo);
    // The order's lines open in the file of `tipo` that the document does not hold (they stay open in the
    // order after the save), as handed over.
    QList<Linha> linhasDoPedidoDeFora(TipoMovimento tipo) const;
    // The exits that delivered the order handed over, in number order, when exits delivered all of it, as handed
    // over; empty while any of it is still to be delivered.
    QStringList saidasDoPedido() const;
    // Movements named for the clerk: "a saída 00000007", "as saídas 00000006 e 00000007".
    static QString nomeiaMovimentos(TipoMovimento tipo, QStringList numeros);
    // The lines of the document that are not among those it loaded or last saved: typed and not yet saved.
    QList<Linha> linhasNaoGravadas() const;
    // The number of the order the document was handed over from, or whose rows it loaded; empty when none.
    QString pedido() const { return m_pedido; }
    void aceitaOutroNumero() { m_outroNumero = true; }
    // The next save goes on when the movement holds more of the order's references than the order has open
    // (Gravacao::alemDoPedido): the pieces beyond it are the movement's own.
    void aceitaAlemDoPedido() { m_aceitaAlem = true; }
    // Whether the stored rows of the movement this document holds are still as it loaded (or last saved) them:
    // false once another window changed them (the adjustment window corrects entry lines in place). A new
    // movement has nothing stored to differ from. No value when the file cannot be read.
    std::optional<bool> guardadoComoCarregado() const;

    struct Gravacao
    {
        bool ok = false;
        QString codigo; // the number the movement was stored under
        bool renumerado = false;
        // What the save or delete found of the rows this document loaded: AlteradoEmOutraTela or
        // ExcluidoEmOutraTela (then nothing was saved or deleted), else Feito or Falhou.
        Resultado conferencia = Resultado::Feito;
        // An order handed over that was posted already in the file saved into, or an order whose deletion was
        // refused because a line of it was posted: codigo is that posting, made in the file of tipoLancado, and
        // lancamentos every movement of that file that posted pieces of it, in number order.
        bool jaLancado = false;
        QStringList lancamentos;
        TipoMovimento tipoLancado = TipoMovimento::Saida;
        // A movement posted from an order (codigo is the order) that holds more of the order's references than
        // is open in it, refused (Ocupado) until aceitaAlemDoPedido(): the pieces beyond the open ones, per line.
        QList<Linha> alemDoPedido;
        // An order whose save would leave a line below what was posted of it: the clerk's words naming it
        // (Ocupado, nothing saved); NadaAGravar for a new movement without a line (Recusado).
        QString recusa;
        // The order the saved movement posted pieces of; empty when none.
        QString pedido;
        bool recusada() const
        {
            return conferencia == Resultado::AlteradoEmOutraTela || conferencia == Resultado::ExcluidoEmOutraTela;
        }
    };
    // Saves the document in the file: a movement it loaded (same number and file) replaces its stored
    // rows, provided they are still as it loaded them; any other number is taken as for a new movement.
    // On success the document holds the saved movement (number and rows) as loaded.
    Gravacao grava(TipoMovimento tipo);

    // Replaces the rows of the movement's number by its lines, all in one transaction. A number that is
    // not eight digits, or one the screen did not load (carregado) while another movement is stored
    // under it, gives way to the next free number, so a save never overwrites a different movement.
    static Gravacao grava(TipoMovimento tipo, const Movimento& movimento, const QString& carregado);

    // The clerk's words for an order handed over whose save was refused because it was posted already in that
    // file (jaLancado): every movement of the file that posted from it named.
    static QString recusaPedidoLancado(const QString& pedido, const Gravacao& g);
    // The clerk's words for an order whose deletion apaga() refused (jaLancado): its postings named.
    static QString recusaExclusaoPedido(const QString& pedido, const Gravacao& g);

    // Removes every row of the number; false when the file refused.
    static bool apaga(TipoMovimento tipo, const QString& codigo);
    // Removes the stored movement of the document's number, provided its rows are still those the document
    // loaded (or, for a number it did not load, that none are stored): another screen's movement is never
    // removed in its place. On success the document is a new movement again. A customer order a line of which
    // was posted is not removed (jaLancado, Ocupado): its posting is removed first. A movement posted from an
    // order gives the lines it posted back to the order, open again.
    Gravacao apaga(TipoMovimento tipo);

    // Posts the stored movement (its file and number) anew against its order, from the lines it holds now: a
    // correction written over its lines in place (the adjustment window) leaves no posting above them, and the
    // order's pieces it no longer holds are open again. Only inside the transaction that wrote the lines (false
    // otherwise, nothing written); false when the files cannot be read or written.
    static bool relancaNoPedido(TipoMovimento tipo, const QString& codigo);

    // The orders the bringing up to date of an older store left open beside movements of their very lines: their
    // texts, joined, are handed to `mostra` (once the clerk has seen them they are forgotten: shown once). False
    // when the notices cannot be read or forgotten.
    static bool avisaPedidosNaoLigados(const std::function<void(const QString&)>& mostra);

    // The sum of a line's size quantities: its quantity.
    static double somaTamanhos(const Linha& linha);

private:
    // ids: the rows of an order's lines as saved, in the document's order.
    static Gravacao gravaLinhas(TipoMovimento tipo, const Movimento& movimento, const QString& carregado,
                                const std::optional<QByteArray>& assinatura, QByteArray* gravada, QList<qint64>* ids);
    // Whether the order the document was handed over from may be saved as this movement (inside the save's
    // transaction): Feito, or why not.
    Gravacao confereEntregue(const Transacao& t, TipoMovimento tipo, const QString& codigo) const;
    using Tamanhos = std::array<double, NumeroTamanhos>;
    // The order's lines as stored, each with what the movements of each file posted of it.
    struct LinhaPedido
    {
        qint64 linha = 0; // the line's id
        Linha conteudo;
        Tamanhos postoSaida{};
        Tamanhos postoEntrada{};
        QStringList saidas;   // the exits that delivered pieces of it, in number order
        QStringList entradas; // the entries that posted pieces of it, in number order
        const QStringList& lancamentos(TipoMovimento tipo) const
        {
            return tipo == TipoMovimento::Saida ? saidas : entradas;
        }
        // The last movement of the file that posted pieces of it; empty when none.
        QString lancamento(TipoMovimento tipo) const
        {
            return lancamentos(tipo).isEmpty() ? QString() : lancamentos(tipo).constLast();
        }
        const Tamanhos& posto(TipoMovimento tipo) const
        {
            return tipo == TipoMovimento::Saida ? postoSaida : postoEntrada;
        }
        // Whether any movement posted pieces of it.
        bool postada() const;
        // What is still open of it in the file: its pieces less those posted, per size.
        Linha aberta(TipoMovimento tipo) const;
    };
    // The postings of one movement (its file and number) left out: what the others posted, as that movement's
    // save or correction posts against.
    struct SemMovimento
    {
        TipoMovimento tipo = TipoMovimento::Entrada;
        QString codigo;
    };
    static std::optional<QList<LinhaPedido>> linhasDoPedido(const QString& pedido,
                                                            const std::optional<SemMovimento>& sem = std::nullopt);
    // One posting: pieces of an order's line that a line of the movement (ordem, from 1) took.
    struct Posta
    {
        qint64 linha = 0;
        int ordem = 0;
        QString referencia;
        Tamanhos tamanhos{};
    };
    // What the movement's lines take of the order's pieces open in the file of `tipo`, by reference and size, the
    // earlier line of either first. The pieces of the order's references beyond the open ones go to alem, per
    // line; what stays open of each order line after them to abertas (lines with nothing left are left out).
    static QList<Posta> casaComPedido(const QList<LinhaPedido>& doPedido, const QList<Linha>& linhas,
                                      TipoMovimento tipo, QList<Linha>* alem, QList<Linha>* abertas);
    // The one writer of postings: replaces every posting of the movement (its file and number) by `postas`, of
    // the order `pedido`. Only inside the transaction that writes the movement's lines, so that the lines and
    // what they posted are never seen apart: outside one it writes nothing, says so in the log and is false.
    static bool gravaPostas(const QList<Posta>& postas, const QString& pedido, TipoMovimento tipo,
                            const QString& codigo);
    // The steps of a save, inside its transaction (gravaLinhas), each with no value when the file cannot be read.
    // What stops the save before anything is written: the order handed over posted already in this file or no
    // longer as handed over, the rows this document loaded no longer as it loaded them (the answer to give);
    // no value when the save goes on. `codigo` is the document's own number.
    std::optional<Gravacao> impedimento(const Transacao& t, TipoMovimento tipo, const QString& codigo,
                                        const QString& carregado, const std::optional<QByteArray>& assinatura) const;
    // The number the movement is stored under, and whether it is another than its own: the next free one when its
    // own is no number, or belongs to another movement or to an order posted already.
    static std::optional<std::pair<QString, bool>> numeroDaGravacao(TipoMovimento tipo, const QString& codigo,
                                                                    const QString& carregado);
    // The order the movement posts from: the one handed over, or the one it was a posting of when it was loaded
    // or last saved; empty when none (a customer order's own rows post from none).
    std::optional<QString> pedidoDeOrigem(TipoMovimento tipo, const QString& codigo, const QString& carregado,
                                          bool ehPedido) const;
    // What the movement's lines post of the order `origem` (none when empty), the postings it made before removed.
    // Holding more of the order's references than is open in it, the save is refused into `g` (alemDoPedido)
    // unless the clerk accepted it; no value then too.
    std::optional<QList<Posta>> postasDoPedido(TipoMovimento tipo, const QString& codigo, const QString& origem,
                                               Gravacao& g) const;
    // Writes the movement's lines over the rows of its number, each with the columns `comuns`, and its postings.
    bool gravaLinhasDoMovimento(TipoMovimento tipo, const QString& codigo, Banco::Colunas comuns,
                                const QList<Posta>& postas, const QString& origem) const;
    // Writes an order's lines over its stored rows, row by row: a line keeps its row (its postings stay with
    // it), a line typed again takes the row of the line of its reference it replaces, rows of lines taken out
    // go. What was posted of a line no new line holds whole is spread over the new lines of its reference; lines
    // of a reference left below what was posted of them are refused (the clerk's words into recusa).
    static bool gravaLinhasDoPedido(const Movimento& movimento, const QString& codigo, const QString& carregado,
                                    const Banco::Colunas& comuns, QString* recusa, QList<qint64>* ids);
    // The stored lines of the order under `codigo` when the save replaces the order it loaded; otherwise the
    // number is emptied for a new order and none are kept. No value when the file cannot be read or written.
    static std::optional<QList<LinhaPedido>> linhasGuardadasDoPedido(const QString& codigo, const QString& carregado);
    // Which stored line each of the order's new lines stands for (0: a new row). Every posted line goes to a new
    // line of its reference that holds at least what was posted of it, a line keeping its own row where it can;
    // the lines are matched per reference, so a delivered line goes wherever the clerk typed it again. The
    // posted lines no new line can take (none when every one is taken) go to semLugar, in the order's order.
    static QList<qint64> casaLinhasPostadas(const QList<LinhaPedido>& guardadas, const QList<Linha>& novas,
                                            QList<LinhaPedido>* semLugar);
    // The clerk's words for an order saved without room, in its lines of `referencia`, for what was posted of them:
    // the pieces posted in the file that lacks room, and every movement that posted them.
    static QString recusaLinhasPostadas(const QList<LinhaPedido>& guardadas, const QList<Linha>& novas,
                                        const QString& referencia, const QString& pedido, const Banco::Colunas& extras);
    // A posting as stored: the movement that made it (its file and number) and what it took of which line.
    struct PostaGuardada
    {
        TipoMovimento tipo = TipoMovimento::Saida;
        QString movimento;
        Posta posta;
    };
    // Every posting of the order; no value when the file cannot be read.
    static std::optional<QList<PostaGuardada>> postagensGuardadas(const QString& pedido);
    // The postings of the posted lines no new line holds whole (semLugar), spread per size over the new lines of
    // their reference with room left in their file (the line that kept the posted line's row first): each piece
    // with the new line's place in `novas` as its line. When a posting finds no room, its reference goes to
    // semEspaco and nothing is spread.
    static QList<PostaGuardada> repartePostadas(const QList<LinhaPedido>& guardadas, const QList<Linha>& novas,
                                                const QList<qint64>& linhaDe, const QList<LinhaPedido>& semLugar,
                                                const QList<PostaGuardada>& postagens, QString* semEspaco);
    // Posts again each movement whose postings were spread, with them on the rows the new lines got (linhaDe).
    static bool gravaRepartidas(const QString& pedido, const QList<PostaGuardada>& postagens,
                                const QList<LinhaPedido>& semLugar, const QList<PostaGuardada>& recolocadas,
                                const QList<qint64>& linhaDe);
    // Writes the order's lines onto the rows `linhaDe` gives them (0: a new row, whose id goes there), and
    // removes the stored rows no line took.
    static bool escreveLinhasDoPedido(const QString& codigo, const Banco::Colunas& comuns, const QList<Linha>& novas,
                                      const QList<LinhaPedido>& guardadas, QList<qint64>& linhaDe);
    // Removes the rows of a number and gives the order lines it posted back to their orders (inside a write).
    static bool apagaLinhas(TipoMovimento tipo, const QString& codigo);
    // The order the stored movement was posted from (empty when none); no value when the file cannot be read.
    static std::optional<QString> pedidoDoMovimento(TipoMovimento tipo, const QString& codigo);
    // Whether a movement was posted from an order of that number; no value when the files cannot be read.
    static std::optional<bool> numeroDePedidoLancado(const QString& codigo);
    static Banco::Leitura leitura(TipoMovimento tipo, const QString& codigo);
    static std::optional<QByteArray> assinaturaLinhas(TipoMovimento tipo, const QString& codigo);
    // Whether the stored rows of the number are still those read (`lida`), as the write named `escrita`
    // finds them: Feito, AlteradoEmOutraTela, ExcluidoEmOutraTela (no row left) or Falhou.
    static Resultado confereLinhas(const Transacao& t, FiguraLida::Escrita escrita, TipoMovimento tipo,
                                   const QString& codigo, const std::optional<QByteArray>& lida);

    QString m_carregado;
    TipoMovimento m_tipoCarregado = TipoMovimento::Entrada;
    std::optional<QByteArray> m_assinatura;
    bool m_totalApagado = false;
    QList<Linha> m_guardadas;
    QString m_pedido;
    std::optional<QByteArray> m_pedidoLido;
    QList<LinhaPedido> m_linhasPedido; // the order's lines as handed over or loaded
    QList<Linha> m_entregues;          // the lines handed over, while the clerk has not changed them
    bool m_outroNumero = false;
    bool m_aceitaAlem = false;
    // The order the movement loaded or last saved was a posting of, and its file: kept when the movement is
    // deleted, so that saved again it posts against what is open of that order then.
    QString m_origem;
    TipoMovimento m_tipoOrigem = TipoMovimento::Entrada;
};

} // namespace tavra
