/*
 * Generates a synthetic store in the open SQLite database for benchmarks. It takes the raw sqlite3
 * handle behind the Qt connection and works inside one BEGIN/COMMIT, which is rolled back on any
 * failure. In order it names the size grid, lists the groups, inserts the products, then writes
 * entry lines, exit and order lines, and counter sales. Rows go through Insercao, a reusable
 * prepared INSERT whose fifty size columns stay zero except the ones a row sets. One seeded
 * mt19937 feeds every step in a fixed order, so changing the order or number of draws changes
 * everything generated after it.
 */
#include "comum/geraloja.h"

#include "common/banco.h"

#include <QDate>
#include <QDebug>
#include <QSqlDriver>
#include <QStringList>
#include <algorithm>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace tavra::bench {

namespace {

// Returns null when the driver handle is not a SQLite one, so geraLoja refuses to run on another
// backend. The QVariant holds a sqlite3*, and data() points at that pointer, hence the cast to a
// pointer-to-pointer and the dereference.
sqlite3* handle()
{
    const QVariant v = Banco::db().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

// A prepared insert with named columns; the X1..X50 columns start bound to 0 and only the sizes a row
// uses are rebound, then set back to 0 after the row (bindings survive a reset).
class Insercao
{
public:
    // Parameters are positional and 1-based, in column order. With sizes, the X columns follow the
    // named ones: for VENDA's 13 columns, X1 is parameter 14 and X50 is parameter 63.
    Insercao(sqlite3* db, const QString& tabela, const QStringList& colunas, bool comTamanhos) : m_db(db)
    {
        QStringList todas = colunas;
        if (comTamanhos)
            for (int i = 1; i <= 50; ++i)
                todas << QStringLiteral("X%1").arg(i);
        QStringList marcas;
        for (int i = 0; i < todas.size(); ++i)
            marcas << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabela, todas.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')))
                                   .toUtf8();
        // On failure SQLite leaves m_st null, which valido reports, so callers check valido before
        // binding rows.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &m_st, nullptr) != SQLITE_OK)
            qWarning() << "prepare" << sqlite3_errmsg(db);
        // Zero when there are no size columns, in which case tamanho is not meant to be called.
        m_primeiroTamanho = comTamanhos ? int(colunas.size()) + 1 : 0;
        if (comTamanhos)
            for (int i = 0; i < 50; ++i)
                sqlite3_bind_int(m_st, m_primeiroTamanho + i, 0);
    }
    ~Insercao() { sqlite3_finalize(m_st); }

    bool valido() const { return m_st != nullptr; }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as codigo's result can be
    // passed.
    void texto(int i, const QByteArray& t)
    {
        sqlite3_bind_text(m_st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    void inteiro(int i, qint64 v) { sqlite3_bind_int64(m_st, i, v); }
    void real(int i, double v) { sqlite3_bind_double(m_st, i, v); }
    void nulo(int i) { sqlite3_bind_null(m_st, i); }
    // Posicao is the size number, 1 to 50. It is remembered so that grava can put that column back
    // to 0. Example: with 9 named columns, position 7 binds parameter 16.
    void tamanho(int posicao, double q)
    {
        sqlite3_bind_double(m_st, m_primeiroTamanho + posicao - 1, q);
        m_usados.push_back(posicao);
    }
    // Steps once and resets whatever the outcome. Only the size columns are cleared, and every
    // other parameter keeps its last value, so callers bind every named column for each row.
    bool grava()
    {
        const bool ok = sqlite3_step(m_st) == SQLITE_DONE;
        if (!ok)
            qWarning() << "insert" << sqlite3_errmsg(m_db);
        sqlite3_reset(m_st);
        for (int p : m_usados)
            sqlite3_bind_int(m_st, m_primeiroTamanho + p - 1, 0);
        m_usados.clear();
        return ok;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    int m_primeiroTamanho = 0;
    std::vector<int> m_usados;
};

// One generated reference, kept in memory so that movements and sales pick sizes within its
// offered run and price it from its cost.
struct Produto
{
    QByteArray gr;
    QByteArray descricao;
    int primeiro; // first size position offered
    int quantos;  // how many consecutive sizes
    qint64 custo; // ten-thousandths
};

// 24 groups; the draws sorteio(0, 23) depend on this count.
const char* const Grupos[] = {"ACESSÓRIOS", "BERMUDAS", "BLUSAS",   "BOLSAS",   "CALÇAS",   "CAMISAS",
                              "CAMISETAS",  "CINTOS",   "CUECAS",   "JAQUETAS", "MEIAS",    "MODA PRAIA",
                              "PIJAMAS",    "REGATAS",  "SAIAS",    "SAPATOS",  "SHORTS",   "SUÉTERES",
                              "TÊNIS",      "VESTIDOS", "INFANTIL", "ÍNTIMA",   "MOLETONS", "SANDÁLIAS"};
// 18 words, drawn with sorteio(0, 17).
const char* const Palavras[] = {"ALGODÃO",   "AZUL",     "BÁSICA",   "BRANCA",  "CLÁSSICA", "COURO",
                                "ESTAMPADA", "JEANS",    "LISTRADA", "MARINHO", "PRETA",    "SLIM",
                                "VERDE",     "VERMELHA", "XADREZ",   "LINHO",   "MALHA",    "SOCIAL"};

// Returns a uniformly random day in [inicio, inicio + dias - 1] as ISO text; dias must be at least
// 1.
QByteArray data(const QDate& inicio, int dias, std::mt19937& rnd)
{
    return inicio.addDays(std::uniform_int_distribution<int>(0, dias - 1)(rnd)).toString(Qt::ISODate).toUtf8();
}

// Zero-pads the number, e.g. codigo(42, 6) gives "000042"; a number wider than largura is kept
// whole.
QByteArray codigo(int n, int largura)
{
    return QByteArray::number(n).rightJustified(largura, '0');
}

// These counts are fixed by the draws sorteio(0, 5) and sorteio(0, 3) below.
const char* const Vendedores[] = {"ANA", "BETO", "CARLA", "DIEGO", "ELIANE", "FÁBIO"};
const char* const Formas[] = {"DINHEIRO", "CARTÃO", "CHEQUE", "PIX"};

// Uses the same naming as the GRADE update in geraLoja. Positions 1 to 20 are even numbers, so 1
// gives "34" and 20 gives "72"; from 21 on the name is "T" plus the position, e.g. "T21".
QByteArray tamanhoNome(int posicao)
{
    return posicao <= 20 ? QByteArray::number(32 + 2 * posicao) : "T" + QByteArray::number(posicao);
}

// Counter sales as the counter records them: about three items a sale, one piece (sometimes two) of one
// size each, every item row with the sale's total; the sale's header row, or one per instalment; the
// accounts it posted (received at once, or a down payment and open instalments) and its cash entry.
// Two sales in three have a named customer among 2,000; a quarter of those are sold in instalments.
bool vendas(sqlite3* db, const TamanhoLoja& t, const std::vector<Produto>& produtos, const QDate& inicio, int dias,
            std::mt19937& rnd)
{
    auto sorteio = [&rnd](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(rnd); };
    Insercao itens(db, QStringLiteral("VENDA"),
                   {"CODIGO", "NOME", "DATA", "VENDEDOR", "PAGAMENTO", "VALOR", "PARCELA", "QTDA", "REFERENCIA", "V1",
                    "V2", "V3", "V4"},
                   true);
    Insercao cabecalho(db, QStringLiteral("VENDA1"),
                       {"CODIGO", "W1", "W2", "W2FORMA", "W3", "W4", "W5", "W6", "DATA", "VENDEDOR", "C1", "C2", "C3",
                        "K1", "K2", "K3", "K4", "K5"},
                       false);
    Insercao contas(db, QStringLiteral("CONTAS"),
                    {"CODIGO", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "NOME", "GRUPO", "BX", "PG",
                     "VP", "VENDA"},
                    false);
    Insercao caixa(db, QStringLiteral("CAIXA"),
                   {"codigo", "A1", "A2", "A3", "A4", "A5", "A6", "PLANO", "NOME", "VENDA"}, false);
    if (!itens.valido() || !cabecalho.valido() || !contas.valido() || !caixa.valido())
        return false;

    struct Item
    {
        const Produto* p;
        int posicao;
        int q;
    };
    int numeroConta = 0;
    // Posts one receivable, numbered from a counter kept for the whole run. A settled account gets
    // BX "F", NOME null, and PG and VP equal to its day and value. An open instalment gets BX "A",
    // an empty NOME and no payment.
    auto conta = [&](const QByteArray& venda, const QByteArray& dia, const QByteArray& vencimento, qint64 valor,
                     const QByteArray& historico, const QByteArray& forma, const QByteArray& vendedor,
                     const QByteArray& cliente, bool aberta) {
        contas.texto(1, codigo(++numeroConta, 6));
        contas.texto(2, "Receber");
        contas.texto(3, dia);
        contas.texto(4, vencimento);
        contas.texto(5, venda);
        contas.inteiro(6, valor);
        contas.texto(7, historico);
        contas.texto(8, forma);
        contas.texto(9, vendedor);
        contas.texto(10, cliente);
        contas.texto(11, aberta ? "Venda parcelada" : "Venda");
        if (aberta)
            contas.texto(12, "");
        else
            contas.nulo(12);
        contas.texto(13, aberta ? "Venda parcelada" : "Venda");
        contas.texto(14, aberta ? "A" : "F");
        if (aberta) {
            contas.nulo(15);
            contas.nulo(16);
        } else {
            contas.texto(15, dia);
            contas.inteiro(16, valor);
        }
        contas.texto(17, venda);
        return contas.grava();
    };

    // The days of the sales, drawn at random over the period and put in order: a sale's number follows its
    // day, as at a real counter, so the accounts and cash entries a day's sales post lie together in their
    // tables as in a store that has sold for years (three items a sale, the last sale perhaps fewer).
    std::vector<int> diasVendas(size_t((t.itensVenda + 2) / 3));
    for (int& d : diasVendas)
        d = sorteio(0, dias - 1);
    std::sort(diasVendas.begin(), diasVendas.end());

    int numero = 0;
    // i advances inside the item loop and numero once per sale, so after the loop numero is the
    // number of sales.
    for (int i = 0; i < t.itensVenda; ++numero) {
        const QByteArray venda = codigo(numero + 1, 8);
        const QDate dia = inicio.addDays(diasVendas[size_t(numero)]);
        const QByteArray diaTexto = dia.toString(Qt::ISODate).toUtf8();
        const QByteArray vendedor = Vendedores[sorteio(0, 5)];
        // Two draws in three give a named customer; only named customers can buy in instalments,
        // one in four of them.
        const bool nomeado = sorteio(1, 3) > 1;
        const QByteArray cliente =
            nomeado ? "CLIENTE " + QByteArray::number(sorteio(1, 2000)) : QByteArray("Consumidor final");
        const bool parcelada = nomeado && sorteio(1, 4) == 1;
        const QByteArray forma = parcelada ? QByteArray("CARNÊ") : QByteArray(Formas[sorteio(0, 3)]);

        std::vector<Item> escolhidos;
        qint64 total = 0;
        for (int k = 0; k < 3 && i < t.itensVenda; ++k, ++i) {
            const Produto& p = produtos[size_t(sorteio(0, int(produtos.size()) - 1))];
            // The size is drawn within the product's run; the quantity is 2 one time in ten,
            // otherwise 1.
            const Item item{&p, sorteio(p.primeiro, p.primeiro + p.quantos - 1), sorteio(1, 10) == 1 ? 2 : 1};
            escolhidos.push_back(item);
            // The sale price is twice the cost, in ten-thousandths like custo.
            total += p.custo * 2 * item.q;
        }
        const int quantas = parcelada ? sorteio(2, 6) : 0;
        // Half the instalment sales get a down payment of a fifth of the total, rounded down to a
        // multiple of 100: a total of 1,000,200 gives 200,040, then 200,000.
        const qint64 entrada = parcelada && sorteio(0, 1) ? total / 5 / 100 * 100 : 0;
        // A cash sale takes everything at once, so saldo is 0; an instalment sale takes only its
        // down payment, which may be 0.
        const qint64 pago = parcelada ? entrada : total;
        const qint64 saldo = total - pago;
        const QByteArray parcelas = quantas ? QByteArray::number(quantas) : QByteArray();

        for (const Item& item : escolhidos) {
            const Produto& p = *item.p;
            // Binding the size before the other fields is fine, since grava clears only this size
            // column after the row.
            itens.tamanho(item.posicao, item.q);
            itens.texto(1, venda);
            itens.texto(2, cliente);
            itens.texto(3, diaTexto);
            itens.texto(4, vendedor);
            itens.texto(5, forma);
            // Each item row carries the whole sale's total; the item's own value is parameter 13.
            itens.inteiro(6, total);
            itens.texto(7, parcelas);
            itens.real(8, item.q);
            itens.texto(9, p.gr);
            // Built from ">", the reference, the two-digit size position, "-" and the description;
            // reference 0042 at position 7 gives ">004207-" followed by the text.
            itens.texto(10, ">" + p.gr + codigo(item.posicao, 2) + "-" + p.descricao);
            itens.texto(11, tamanhoNome(item.posicao));
            itens.inteiro(12, p.custo * 2);
            itens.inteiro(13, p.custo * 2 * item.q);
            if (!itens.grava())
                return false;
        }

        // Holds the fields shared by every header row of the sale; an instalment sale repeats them
        // on each of its rows.
        auto cabecalhoComum = [&] {
            cabecalho.texto(1, venda);
            cabecalho.inteiro(2, total);
            cabecalho.inteiro(3, 0);
            cabecalho.texto(4, "%");
            cabecalho.inteiro(5, total);
            cabecalho.inteiro(6, pago);
            cabecalho.inteiro(7, 0);
            cabecalho.inteiro(8, saldo);
            cabecalho.texto(9, diaTexto);
            cabecalho.texto(10, vendedor);
            cabecalho.texto(11, cliente);
            cabecalho.texto(12, "");
            cabecalho.texto(13, "");
        };
        if (!parcelada) {
            cabecalhoComum();
            cabecalho.texto(14, "");
            cabecalho.nulo(15);
            cabecalho.nulo(16);
            cabecalho.texto(17, forma);
            cabecalho.texto(18, "");
            if (!cabecalho.grava() ||
                !conta(venda, diaTexto, diaTexto, total, "Venda Balcão", forma, vendedor, cliente, false))
                return false;
        } else {
            // No account is posted when there is no down payment.
            if (entrada > 0 &&
                !conta(venda, diaTexto, diaTexto, entrada, "Entrada - Venda Balcão", forma, vendedor, cliente, false))
                return false;
            // Instalments are rounded down to a multiple of 100, and the last one takes the
            // remainder so they sum to saldo. A saldo of 800,160 in 3 gives 266,700, 266,700 and
            // 266,760.
            const qint64 cada = saldo / quantas / 100 * 100;
            for (int k = 1; k <= quantas; ++k) {
                const qint64 valor = k == quantas ? saldo - cada * (quantas - 1) : cada;
                const QByteArray vencimento = dia.addDays(30 * k).toString(Qt::ISODate).toUtf8();
                cabecalhoComum();
                cabecalho.texto(14, QByteArray::number(k));
                cabecalho.texto(15, vencimento);
                cabecalho.inteiro(16, valor);
                cabecalho.texto(17, "DOC");
                cabecalho.texto(18, forma);
                if (!cabecalho.grava() || !conta(venda, diaTexto, vencimento, valor, "Venda Balcão Nr: " + venda, forma,
                                                 vendedor, cliente, true))
                    return false;
            }
        }

        // Writes one cash entry per sale, for what was received that day: the total, or the down
        // payment, which is 0 when none was drawn.
        caixa.texto(1, codigo(numero + 1, 7));
        caixa.texto(2, diaTexto);
        caixa.texto(3, "Crédito");
        caixa.texto(4, venda);
        caixa.texto(5, forma);
        caixa.inteiro(6, pago);
        caixa.texto(7, cliente);
        caixa.texto(8, vendedor);
        caixa.texto(9, "");
        caixa.texto(10, venda);
        if (!caixa.grava())
            return false;
    }
    // Records the last sale number, e.g. 00000004 after four sales; with no sales it is 00000000.
    const QByteArray ultimo = "INSERT INTO VENDANUM (ULTIMO) VALUES ('" + codigo(numero, 8) + "')";
    return sqlite3_exec(db, ultimo.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

bool geraLoja(const TamanhoLoja& t, unsigned semente)
{
    sqlite3* db = handle();
    if (!db)
        return false;
    std::mt19937 rnd(semente);
    auto sorteio = [&rnd](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(rnd); };
    // The period ends just before 2025-01-01. With anos 10 it starts on 2015-01-01 and dias is
    // 3653 (three leap days), so generated dates run up to 2024-12-31.
    const QDate inicio = QDate(2025, 1, 1).addYears(-t.anos);
    const int dias = int(inicio.daysTo(QDate(2025, 1, 1)));

    // A negative cache_size is in KiB, so this asks for 262144 KiB (256 MiB) of page cache; its
    // result is ignored.
    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    // On any failure ok turns false, the later steps are skipped through ok &&, and the end rolls
    // back.
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;

    {
        // Names the fifty grid columns as tamanhoNome does. The UPDATE has no WHERE, so it renames
        // every GRADE row and changes nothing on an empty table.
        QStringList sets;
        for (int i = 1; i <= 50; ++i)
            sets << QStringLiteral("A%1 = '%2'")
                        .arg(i)
                        .arg(i <= 20 ? QString::number(32 + 2 * i) : QStringLiteral("T%1").arg(i));
        const QByteArray sql = QStringLiteral("UPDATE GRADE SET %1").arg(sets.join(QLatin1Char(','))).toUtf8();
        ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const char* g : Grupos) {
            const QByteArray sqlg = QByteArray("INSERT INTO GRUPOLISTA (A1) VALUES ('") + g + "')";
            ok = ok && sqlite3_exec(db, sqlg.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }

    std::vector<Produto> produtos;
    {
        // The list order fixes the parameter numbers: 12 is X1, and 13 to 62 are A1 to A50.
        QStringList cols{"GR", "E1", "E2", "E3", "E5", "E6", "E7", "E8", "E9", "E10", "E11", "X1"};
        for (int i = 1; i <= 50; ++i)
            cols << QStringLiteral("A%1").arg(i);
        Insercao ins(db, QStringLiteral("GRUPO"), cols, false);
        ok = ok && ins.valido();
        // Stops after the first failed row, because grava's result replaces ok.
        for (int r = 1; ok && r <= t.referencias; ++r) {
            Produto p;
            p.gr = codigo(r, 4);
            // The trailing reference number keeps descriptions distinct. The group in E1 is drawn
            // separately and may differ from the one in the description.
            p.descricao = QByteArray(Grupos[sorteio(0, 23)]) + ' ' + Palavras[sorteio(0, 17)] + ' ' +
                          Palavras[sorteio(0, 17)] + ' ' + QByteArray::number(r);
            p.quantos = sorteio(4, 12);
            // A run of 4 to 12 consecutive sizes always ends by size 50: quantos 12 allows
            // primeiro 1 to 39.
            p.primeiro = sorteio(1, 51 - p.quantos);
            // The cost is 500 to 20,000 times 100 ten-thousandths, i.e. 5.00 to 200.00 in whole
            // units.
            p.custo = qint64(sorteio(500, 20000)) * 100;
            ins.texto(1, p.gr);
            ins.texto(2, Grupos[sorteio(0, 23)]);
            ins.texto(3, p.descricao);
            ins.texto(4, codigo(sorteio(1, 200), 6));
            ins.real(5, sorteio(0, 10));
            ins.texto(6, data(inicio, dias, rnd));
            ins.inteiro(7, p.custo);
            ins.inteiro(8, 800000);
            ins.inteiro(9, p.custo * 18 / 10);
            ins.inteiro(10, 1000000);
            ins.inteiro(11, p.custo * 2);
            ins.texto(12, "PC");
            // A size is "SIM" inside the product's run and "NÃO" outside it, matching the sizes
            // that movements and sales may use.
            for (int i = 1; i <= 50; ++i)
                ins.texto(12 + i,
                          i >= p.primeiro && i < p.primeiro + p.quantos ? QByteArray("SIM") : QByteArray("NÃO"));
            ok = ins.grava();
            produtos.push_back(p);
        }
    }

    // Entry and exit lines: movements of about ten lines, each line some sizes of one reference.
    auto movimentos = [&](const QString& tabela, int linhas, int maxTamanhos, int maxQtd, bool pedidos) {
        QStringList cols{"CODIGO", "NOME", "DATA", "TIPO", "TOTAL", "REFERENCIA", "QTDA", "VALOR", "ET"};
        if (pedidos)
            cols << "NR"
                 << "B1";
        Insercao ins(db, tabela, cols, true);
        if (!ins.valido())
            return false;
        int numero = 0;
        QByteArray dataMov;
        QByteArray nome;
        for (int l = 0; l < linhas; ++l) {
            // Every ten lines a new document starts, with its own number, random day and
            // counterpart: supplier 1 to 200 for entries, customer 1 to 800 for orders.
            if (l % 10 == 0) {
                ++numero;
                dataMov = data(inicio, dias, rnd);
                nome = pedidos ? QByteArray("CLIENTE ") + QByteArray::number(sorteio(1, 800))
                               : QByteArray("FORNECEDOR ") + QByteArray::number(sorteio(1, 200));
            }
            const Produto& p = produtos[size_t(sorteio(0, int(produtos.size()) - 1))];
            // Picks n consecutive sizes, capped by maxTamanhos and by the run, starting where they
            // still fit. For example, primeiro 5, quantos 8 and n 3 give desde 5 to 10, so the
            // last size is at most 12.
            const int n = sorteio(1, qMin(maxTamanhos, p.quantos));
            const int desde = sorteio(p.primeiro, p.primeiro + p.quantos - n);
            double qtda = 0;
            for (int k = 0; k < n; ++k) {
                const int q = sorteio(1, maxQtd);
                ins.tamanho(desde + k, q);
                qtda += q;
            }
            ins.texto(1, codigo(numero, 8));
            ins.texto(2, nome);
            ins.texto(3, dataMov);
            ins.texto(4, QByteArray::number(sorteio(1000, 99999)));
            ins.inteiro(5, 0);
            ins.texto(6, p.gr);
            // QTDA is the sum of the per-size quantities bound above.
            ins.real(7, qtda);
            ins.inteiro(8, p.custo);
            ins.texto(9, "NÃO");
            if (pedidos) {
                // Every third line (l = 0, 3, 6, ...) is marked as a representative's order; the
                // other lines get NULL.
                if (l % 3 == 0) {
                    ins.texto(10, "REPRESENTANTE");
                    ins.texto(11, "PEDIDO");
                } else {
                    ins.nulo(10);
                    ins.nulo(11);
                }
            }
            if (!ins.grava())
                return false;
        }
        return true;
    };
    // Entries take up to 6 sizes of up to 12 pieces each; exits take up to 3 sizes of up to 3
    // pieces, with the order columns.
    ok = ok && movimentos(QStringLiteral("ENTRA"), t.linhasEntrada, 6, 12, false);
    ok = ok && movimentos(QStringLiteral("SAI"), t.linhasSaida, 3, 3, true);

    // Sales run last and use the same generator, so their values depend on every earlier draw.
    ok = ok && vendas(db, t, produtos, inicio, dias, rnd);

    if (!ok) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

} // namespace tavra::bench
