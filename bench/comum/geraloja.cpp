#include "comum/geraloja.h"

#include "common/banco.h"

#include <QDate>
#include <QDebug>
#include <QSqlDriver>
#include <QStringList>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace tavra::bench {

namespace {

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
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &m_st, nullptr) != SQLITE_OK)
            qWarning() << "prepare" << sqlite3_errmsg(db);
        m_primeiroTamanho = comTamanhos ? int(colunas.size()) + 1 : 0;
        if (comTamanhos)
            for (int i = 0; i < 50; ++i)
                sqlite3_bind_int(m_st, m_primeiroTamanho + i, 0);
    }
    ~Insercao() { sqlite3_finalize(m_st); }

    bool valido() const { return m_st != nullptr; }
    void texto(int i, const QByteArray& t)
    {
        sqlite3_bind_text(m_st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    void inteiro(int i, qint64 v) { sqlite3_bind_int64(m_st, i, v); }
    void real(int i, double v) { sqlite3_bind_double(m_st, i, v); }
    void nulo(int i) { sqlite3_bind_null(m_st, i); }
    void tamanho(int posicao, double q)
    {
        sqlite3_bind_double(m_st, m_primeiroTamanho + posicao - 1, q);
        m_usados.push_back(posicao);
    }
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

struct Produto
{
    QByteArray gr;
    QByteArray descricao;
    int primeiro; // first size position offered
    int quantos;  // how many consecutive sizes
    qint64 custo; // ten-thousandths
};

const char* const Grupos[] = {"ACESSÓRIOS", "BERMUDAS", "BLUSAS",   "BOLSAS",   "CALÇAS",   "CAMISAS",
                              "CAMISETAS",  "CINTOS",   "CUECAS",   "JAQUETAS", "MEIAS",    "MODA PRAIA",
                              "PIJAMAS",    "REGATAS",  "SAIAS",    "SAPATOS",  "SHORTS",   "SUÉTERES",
                              "TÊNIS",      "VESTIDOS", "INFANTIL", "ÍNTIMA",   "MOLETONS", "SANDÁLIAS"};
const char* const Palavras[] = {"ALGODÃO",   "AZUL",     "BÁSICA",   "BRANCA",  "CLÁSSICA", "COURO",
                                "ESTAMPADA", "JEANS",    "LISTRADA", "MARINHO", "PRETA",    "SLIM",
                                "VERDE",     "VERMELHA", "XADREZ",   "LINHO",   "MALHA",    "SOCIAL"};

QByteArray data(const QDate& inicio, int dias, std::mt19937& rnd)
{
    return inicio.addDays(std::uniform_int_distribution<int>(0, dias - 1)(rnd)).toString(Qt::ISODate).toUtf8();
}

QByteArray codigo(int n, int largura)
{
    return QByteArray::number(n).rightJustified(largura, '0');
}

} // namespace

bool geraLoja(const TamanhoLoja& t, unsigned semente)
{
    sqlite3* db = handle();
    if (!db)
        return false;
    std::mt19937 rnd(semente);
    auto sorteio = [&rnd](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(rnd); };
    const QDate inicio = QDate(2025, 1, 1).addYears(-t.anos);
    const int dias = int(inicio.daysTo(QDate(2025, 1, 1)));

    sqlite3_exec(db, "PRAGMA cache_size=-262144", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;

    {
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
        QStringList cols{"GR", "E1", "E2", "E3", "E5", "E6", "E7", "E8", "E9", "E10", "E11", "X1"};
        for (int i = 1; i <= 50; ++i)
            cols << QStringLiteral("A%1").arg(i);
        Insercao ins(db, QStringLiteral("GRUPO"), cols, false);
        ok = ok && ins.valido();
        for (int r = 1; ok && r <= t.referencias; ++r) {
            Produto p;
            p.gr = codigo(r, 4);
            p.descricao = QByteArray(Grupos[sorteio(0, 23)]) + ' ' + Palavras[sorteio(0, 17)] + ' ' +
                          Palavras[sorteio(0, 17)] + ' ' + QByteArray::number(r);
            p.quantos = sorteio(4, 12);
            p.primeiro = sorteio(1, 51 - p.quantos);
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
            if (l % 10 == 0) {
                ++numero;
                dataMov = data(inicio, dias, rnd);
                nome = pedidos ? QByteArray("CLIENTE ") + QByteArray::number(sorteio(1, 800))
                               : QByteArray("FORNECEDOR ") + QByteArray::number(sorteio(1, 200));
            }
            const Produto& p = produtos[size_t(sorteio(0, int(produtos.size()) - 1))];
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
            ins.real(7, qtda);
            ins.inteiro(8, p.custo);
            ins.texto(9, "NÃO");
            if (pedidos) {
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
    ok = ok && movimentos(QStringLiteral("ENTRA"), t.linhasEntrada, 6, 12, false);
    ok = ok && movimentos(QStringLiteral("SAI"), t.linhasSaida, 3, 3, true);

    // Sale items: about three items a sale, one piece (sometimes two) of one size each.
    if (ok) {
        QStringList cols{"CODIGO", "NOME",       "DATA", "VENDEDOR", "PAGAMENTO", "VALOR", "PARCELA",
                         "QTDA",   "REFERENCIA", "V1",   "V2",       "V3",        "V4"};
        Insercao ins(db, QStringLiteral("VENDA"), cols, true);
        ok = ins.valido();
        int numero = 0;
        QByteArray dataVenda;
        for (int i = 0; ok && i < t.itensVenda; ++i) {
            if (i % 3 == 0) {
                ++numero;
                dataVenda = data(inicio, dias, rnd);
            }
            const Produto& p = produtos[size_t(sorteio(0, int(produtos.size()) - 1))];
            const int posicao = sorteio(p.primeiro, p.primeiro + p.quantos - 1);
            const int q = sorteio(1, 10) == 1 ? 2 : 1;
            ins.tamanho(posicao, q);
            ins.texto(1, codigo(numero, 8));
            ins.texto(2, "Consumidor final");
            ins.texto(3, dataVenda);
            ins.texto(4, "VENDEDOR 1");
            ins.texto(5, "DINHEIRO");
            ins.inteiro(6, p.custo * 2 * q);
            ins.texto(7, "1");
            ins.real(8, q);
            ins.texto(9, p.gr);
            ins.texto(10, p.gr + codigo(posicao, 2) + ' ' + p.descricao);
            ins.texto(11, QByteArray::number(posicao));
            ins.inteiro(12, p.custo * 2);
            ins.inteiro(13, p.custo * 2 * q);
            ok = ins.grava();
        }
    }

    if (!ok) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

} // namespace tavra::bench
