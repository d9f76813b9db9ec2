// The customer register of a large store: 9,000 customers (the four-digit codes allow 9,999) with about
// 7,000 dependants. Times the opening of the register (its name list), the look-ups by name and by code,
// the duplicate look-ups run on leaving the phone, CPF, CNPJ and reference fields, a save with
// dependants, a rename and a delete, and prints the query plans of the look-ups.
//
//   bench_clientes [data folder]
//
// The customers are generated the first time in the folder (default tavra-bench-clientes in the
// temporary folder) and reused afterwards; they may be added to the store of bench_estoque.

#include "common/banco.h"
#include "common/procedimentos.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "people/cadastro.h"
#include "people/cadastroclientes.h"
#include "people/importacaoclientes.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

using namespace tavra;
using bench::ms;

namespace {

// Median time of a few runs, in milliseconds.
double mede(const std::function<void()>& f, int vezes = 7)
{
    return bench::mediana(vezes, f);
}

// Tries each two-digit suffix from 00 to 99 after the nine-digit base and keeps the first that
// ValidaCPF accepts (it answers with the text "True"); if none of the hundred is accepted it
// returns the base with "00", unchecked.
QString digitoCpf(const QString& base)
{
    for (int d = 0; d < 100; ++d) {
        const QString c = base + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (ValidaCPF(c) == QLatin1String("True"))
            return c;
    }
    return base + QStringLiteral("00");
}

// Builds the CNPJ as the first 8 characters, a slash, the next 4, a dash and a two-digit suffix,
// and returns the first one ValidaCNPJ accepts, or an empty string after 100 misses; base12 must
// hold at least 12 characters. Example: 123456789001 gives 12345678/9001- followed by 00, 01, and
// so on.
QString cnpjValido(const QString& base12)
{
    for (int d = 0; d < 100; ++d) {
        const QString c = base12.left(8) + QLatin1Char('/') + base12.mid(8, 4) + QLatin1Char('-') +
                          QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (ValidaCNPJ(c) == QLatin1String("True"))
            return c;
    }
    return QString();
}

// Inserts quantos customers into CADA and then dependentes rows into DEPE, all in one transaction
// that is confirmed only at the end; any failed insert returns false before the confirmation.
bool geraClientes(int quantos, int dependentes)
{
    static const QStringList nomes{"JOÃO",    "MARIA", "JOSÉ",  "ANA",   "ANTÔNIO", "FRANCISCA", "CARLOS",
                                   "PAULO",   "LÚCIA", "PEDRO", "LUCAS", "ÂNGELA",  "MÁRCIO",    "CÉLIA",
                                   "ROGÉRIO", "SÔNIA", "FÁBIO", "LUÍS",  "INÊS",    "TÂNIA"};
    static const QStringList sobrenomes{"SILVA",   "SANTOS", "OLIVEIRA", "SOUZA",   "RODRIGUES", "FERREIRA", "ALVES",
                                        "PEREIRA", "LIMA",   "GOMES",    "COSTA",   "RIBEIRO",   "MARTINS",  "CARVALHO",
                                        "D'ÁVILA", "ARAÚJO", "MELO",     "BARBOSA", "CASTRO",    "CONCEIÇÃO"};
    // CLIENTE is listed four times, so about two thirds of the customers get that class, and one
    // sixth each REPRESENTANTE and FORNECEDOR.
    static const QStringList classes{"CLIENTE", "CLIENTE", "CLIENTE", "CLIENTE", "REPRESENTANTE", "FORNECEDOR"};
    // A fixed seed makes every generation give the same names, documents and dates, so runs on
    // different folders compare alike.
    QRandomGenerator r(20240315);
    const auto um = [&r](const QStringList& l) { return l.at(int(r.bounded(l.size()))); };
    Transacao t;
    QSqlQuery ins(Banco::db());
    ins.prepare(QStringLiteral(
        "INSERT INTO CADA (CODIGO, A1, A3, A4, A9, A11, A12, A13, A23, A24, A26, A27, A30, A31, A36, D1, D5, D16) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QStringList comDependentes;
    // Codes are the index padded to four digits, 0001 to 9000 for the 9,000 generated, within the
    // 9,999 the four digits allow.
    for (int i = 1; i <= quantos; ++i) {
        // The trailing index makes every name unique, which matters because DEPE links a dependant
        // to its customer by name (A1).
        const QString nome = um(nomes) + QLatin1Char(' ') + um(sobrenomes) + QLatin1Char(' ') + um(sobrenomes) +
                             QStringLiteral(" %1").arg(i);
        // About one customer in ten is a company: it gets a CNPJ in A23 and an empty CPF, the
        // others the reverse.
        const bool empresa = r.bounded(10) == 0;
        // Values follow the column order of the prepared INSERT and are bound by position in the
        // loop below, so a column added to one must be added to the other at the same place.
        const QVariantList v{
            QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
            nome,
            QDate(2010, 1, 1).addDays(r.bounded(5000)).toString(Qt::ISODate),
            QStringLiteral("(11) 9%1").arg(r.bounded(10000000, 99999999)),
            QStringLiteral("RUA %1, %2").arg(um(sobrenomes)).arg(r.bounded(2000)),
            QStringLiteral("CENTRO"),
            QStringLiteral("SÃO PAULO"),
            QStringLiteral("SP"),
            empresa ? cnpjValido(QStringLiteral("%1")
                                     .arg(r.bounded(100000000, 999999999) * 1000LL + 1, 12, 10, QLatin1Char('0'))
                                     .left(12))
                    : QString(),
            empresa ? QString() : digitoCpf(QStringLiteral("%1").arg(r.bounded(100000000, 999999999))),
            um(classes),
            um(nomes) + QLatin1Char(' ') + um(sobrenomes),
            QStringLiteral("3%1").arg(r.bounded(1000000, 9999999)),
            qint64(r.bounded(1000, 10000)) * 10000,
            QStringLiteral("CLIENTE DESDE A INAUGURAÇÃO"),
            QStringLiteral("EMPRESA %1").arg(um(sobrenomes)),
            QStringLiteral("cliente%1@exemplo.com.br").arg(i),
            r.bounded(50) == 0 ? QStringLiteral("SIM") : QStringLiteral("NÃO")};
        for (int k = 0; k < v.size(); ++k)
            ins.bindValue(k, v.at(k));
        if (!ins.exec())
            return false;
        // Each customer has a one-in-three chance of getting dependants, capped at half of
        // dependentes. For 9,000 customers that is about 3,000 owners, under the cap of 3,500.
        if (comDependentes.size() < dependentes / 2 && r.bounded(3) == 0)
            comDependentes << nome;
    }
    QSqlQuery dep(Banco::db());
    dep.prepare(QStringLiteral("INSERT INTO DEPE (A1, NOME, DATA) VALUES (?, ?, ?)"));
    int feitos = 0;
    // Walks the owners round-robin until dependentes rows are written, so each owner gets the same
    // count or one more. Example: 7,000 rows over 3,000 owners gives 1,000 owners three dependants
    // and the rest two.
    for (int i = 0; feitos < dependentes; i = (i + 1) % int(comDependentes.size())) {
        dep.bindValue(0, comDependentes.at(i));
        dep.bindValue(1, um(nomes) + QLatin1Char(' ') + um(sobrenomes));
        dep.bindValue(2, QDate(1990, 1, 1).addDays(r.bounded(12000)).toString(Qt::ISODate));
        if (!dep.exec())
            return false;
        ++feitos;
    }
    return t.confirma();
}

void plano(const QString& sql, const QVariantList& valores)
{
    // The EXPLAIN QUERY PLAN rows of SQLite carry the step description in their fourth column
    // (index 3); the steps are printed on one line, joined by " | ".
    QSqlQuery q = Banco::sql(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, valores);
    QStringList passos;
    while (q.next())
        passos << q.value(3).toString();
    std::printf("  plan of %s\n    %s\n", qPrintable(sql.simplified()), qPrintable(passos.join(QLatin1String(" | "))));
}

// An old customer file of some thousand rows, in memory.
class ArquivoAntigo : public JetLinhas
{
public:
    // Serves linhas rows numbered from 1, each with exactly the three columns colunas() names.
    explicit ArquivoAntigo(int linhas) : m_total(linhas) {}
    QStringList colunas() const override { return {QStringLiteral("A1"), QStringLiteral("A4"), QStringLiteral("A26")}; }
    bool proxima(Linha& linha) override
    {
        // Once every row has been served, proxima returns false without touching linha.
        if (m_lidas == m_total)
            return false;
        ++m_lidas;
        linha = {{QStringLiteral("A1"), QStringLiteral("CLIENTE ANTIGO %1").arg(m_lidas)},
                 {QStringLiteral("A4"), QStringLiteral("3333-%1").arg(m_lidas)},
                 {QStringLiteral("A26"), QStringLiteral("CLIENTE")}};
        return true;
    }

private:
    int m_total;
    int m_lidas = 0;
};

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-clientes"));
    if (!bench::abreLoja(pasta, false))
        return 1;
    // A register that cannot be counted (no value) is treated as empty and generated.
    if (CadastroClientes::quantidade().value_or(0) == 0) {
        std::printf("generating 9000 customers and 7000 dependants in %s ...\n", qPrintable(pasta));
        if (!geraClientes(9000, 7000)) {
            std::fprintf(stderr, "generation failed\n");
            return 1;
        }
    }
    std::printf("store: %d customers, %lld dependants\n", CadastroClientes::quantidade().value_or(0),
                Banco::valor(QStringLiteral("SELECT COUNT(*) FROM DEPE")).toLongLong());

    // A customer with dependants, from the middle of the register.
    const QString nome =
        Banco::valor(QStringLiteral("SELECT A1 FROM DEPE ORDER BY rowid LIMIT 1 OFFSET 5000")).toString();
    // The code is found by exact name; the next line dereferences the look-up by code, which
    // relies on that name being in CADA.
    const QString codigo = Banco::valor(QStringLiteral("SELECT CODIGO FROM CADA WHERE A1 = ?"), {nome}).toString();
    const QString fone = CadastroClientes::porCodigo(codigo)->telefone;
    // The latest stored CPF, CNPJ and reference are used so the duplicate look-ups below have a
    // value that exists.
    const QString cpf =
        Banco::valor(QStringLiteral("SELECT A24 FROM CADA WHERE A24 <> '' ORDER BY rowid DESC LIMIT 1")).toString();
    const QString cnpj =
        Banco::valor(QStringLiteral("SELECT A23 FROM CADA WHERE A23 <> '' ORDER BY rowid DESC LIMIT 1")).toString();
    const QString referencia =
        Banco::valor(QStringLiteral("SELECT A27 FROM CADA ORDER BY rowid DESC LIMIT 1")).toString();

    // The count comes from a separate call; the timed calls discard their list.
    std::printf("name list (%lld names): %.1f ms\n", qint64(CadastroClientes::nomes().value_or(QStringList()).size()),
                mede([] { CadastroClientes::nomes(); }));
    // Only three runs here, since each one builds, shows and destroys a whole window.
    const double abertura = mede(
        [] {
            auto* w = new Cadastro;
            w->show();
            QApplication::processEvents();
            delete w;
        },
        3);
    std::printf("register window opened: %.1f ms\n", abertura);
    bench::resultado("customer register opened", abertura, 300);
    // The name is passed in lower case, so this time includes whatever folding the look-up does to
    // match the stored upper-case names.
    std::printf("look-up by name, lower case (%s): %.2f ms\n", qPrintable(nome),
                mede([&nome] { static_cast<void>(CadastroClientes::porNome(nome.toLower())); }));
    std::printf("look-up by code %s: %.2f ms\n", qPrintable(codigo),
                mede([&codigo] { static_cast<void>(CadastroClientes::porCodigo(codigo)); }));
    // The last entry holds a phone that is not stored, which times a look-up that finds nothing.
    // Each look-up passes 0001 as the code to skip, as the register does for the customer being
    // edited.
    const struct
    {
        const char* rotulo;
        QString coluna;
        QString valor;
        // clang-format off
    } duplicados[] = {{"phone", QStringLiteral("A4"), fone},
                      {"CPF", QStringLiteral("A24"), cpf},
                      {"CNPJ", QStringLiteral("A23"), cnpj},
                      {"reference, lower case", QStringLiteral("A27"), referencia.toLower()},
                      {"phone not stored", QStringLiteral("A4"), QStringLiteral("0000-0000")}};
    for (const auto& d : duplicados)
        // clang-format on
        std::printf("duplicate look-up, %s: %.2f ms (%s)\n", d.rotulo, mede([&d] {
                        static_cast<void>(CadastroClientes::porColuna(d.coluna, d.valor, QStringLiteral("0001")));
                    }),
                    CadastroClientes::porColuna(d.coluna, d.valor, QStringLiteral("0001")) ? "found" : "not found");

    // This copy of the customer as loaded is kept so the store can be put back after the timed
    // saves.
    const Cliente original = *CadastroClientes::porCodigo(codigo);
    Cliente c = original;
    c.dependentes.append({QStringLiteral("NOVO DEPENDENTE"), QDate(2020, 2, 1)});
    std::printf("save with %lld dependants: %.2f ms\n", qint64(c.dependentes.size()),
                mede([&c, &codigo] { static_cast<void>(CadastroClientes::grava(c, codigo)); }));
    Cliente renomeado = c;
    const QString outroNome = nome + QStringLiteral(" FILHO");
    // Each run saves twice, to the new name and back, so the median is halved to give the time of
    // one save and the name ends as it began.
    std::printf("rename (and back): %.2f ms\n", mede([&renomeado, &codigo, &nome, &outroNome] {
                                                    renomeado.nome = outroNome;
                                                    static_cast<void>(CadastroClientes::grava(renomeado, codigo));
                                                    renomeado.nome = nome;
                                                    static_cast<void>(CadastroClientes::grava(renomeado, codigo));
                                                }) / 2);
    // The store is left as it was found.
    Cliente volta = original;
    static_cast<void>(CadastroClientes::grava(volta, codigo));
    Cliente novo = c;
    novo.codigo.clear();
    novo.nome = QStringLiteral("CLIENTE PARA APAGAR");
    novo.dependentes.clear();
    // The code is cleared before every run so each save creates a customer again; the delete then
    // uses the code and signature held in novo.
    std::printf("new customer saved and deleted: %.2f ms\n", mede([&novo] {
                    novo.codigo.clear();
                    static_cast<void>(CadastroClientes::grava(novo, QString()));
                    static_cast<void>(CadastroClientes::exclui(novo.codigo, novo.assinatura));
                }));

    {
        // The highest rowid before the import marks where the imported rows begin, so they can all
        // be deleted afterwards and the register is left as it was.
        const qint64 ultimaLinha = Banco::valor(QStringLiteral("SELECT MAX(rowid) FROM CADA")).toLongLong();
        ArquivoAntigo arquivo(900);
        QElapsedTimer t;
        t.start();
        const auto r = ImportacaoClientes::importa(arquivo);
        std::printf("import of 900 old rows: %.1f ms (%s, %d rows)\n", ms(t), r.ok ? "done" : "failed", r.importados);
        // A failed clean-up stops the program, rather than let later runs count the imported rows.
        if (!Banco::exec(QStringLiteral("DELETE FROM CADA WHERE rowid > ?"), {ultimaLinha}))
            qFatal("statement failed");
    }

    // The statements of the look-ups, as the register runs them.
    plano(QStringLiteral("SELECT * FROM CADA WHERE A1_DOBRA = ? ORDER BY CODIGO LIMIT 1"), {Banco::dobra(nome)});
    plano(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ? ORDER BY CODIGO LIMIT 1"), {codigo});
    // Each duplicate column is planned with the value x, since the plan depends on the statement
    // and not on the value looked up.
    for (const char* col : {"A4", "A24", "A23", "A27"})
        plano(QStringLiteral("SELECT * FROM CADA WHERE %1_DOBRA = ? AND CODIGO IS NOT ? ORDER BY CODIGO LIMIT 1")
                  .arg(QLatin1String(col)),
              {QStringLiteral("x"), QStringLiteral("0001")});
    plano(QStringLiteral("SELECT NOME, DATA FROM DEPE WHERE A1_DOBRA = ? ORDER BY rowid"), {Banco::dobra(nome)});
    plano(QStringLiteral("DELETE FROM DEPE WHERE A1_DOBRA = ?"), {Banco::dobra(nome)});
    // This count of other customers with the same folded name is planned as well.
    plano(QStringLiteral("SELECT COUNT(*) FROM CADA WHERE A1_DOBRA = ? AND CODIGO <> ?"), {Banco::dobra(nome), codigo});
    return 0;
}
