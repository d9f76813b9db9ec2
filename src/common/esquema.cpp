#include "esquema.h"

#include "banco.h"
#include "sqlite.h"
#include "tabelas.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>
#include <utility>

namespace tavra {

QList<DefColuna> serie(const QString& prefixo, int primeiro, int ultimo, const QString& tipo)
{
    QList<DefColuna> r;
    for (int i = primeiro; i <= ultimo; ++i)
        r.append({prefixo + QString::number(i), tipo});
    return r;
}

QList<DefColuna> colunas(const QStringList& nomes, const QString& tipo)
{
    QList<DefColuna> r;
    for (const QString& n : nomes)
        r.append({n, tipo});
    return r;
}

QList<DefTabela> todasTabelas()
{
    QList<DefTabela> todas;
    todas += tabelas::shell();
    todas += tabelas::produtos();
    todas += tabelas::fornecedores();
    todas += tabelas::estoque();
    todas += tabelas::pessoas();
    todas += tabelas::equipe();
    todas += tabelas::consultaEstoque();
    todas += tabelas::vendas();
    todas += tabelas::impressao();
    todas += tabelas::estoqueGrupo();
    todas += tabelas::balanco();
    todas += tabelas::contas();
    todas += tabelas::caixa();
    todas += tabelas::pedidos();
    todas += tabelas::relatoriosVenda();
    todas += tabelas::documentos();
    // After the accounts: the listings' index goes on the table described there.
    todas += tabelas::relatoriosFinanceiros();
    todas += tabelas::impressoesVenda();
    todas += tabelas::etiquetas();
    return todas;
}

namespace {

QString quoted(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool run(QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        qWarning() << "esquema:" << sql << q.lastError().text();
        return false;
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << "esquema:" << sql << q.lastError().text();
        return false;
    }
    return true;
}

// Whether the database holds that trigger written as given; none when it cannot be read.
std::optional<bool> gatilhoComo(QSqlDatabase& db, const DefGatilho& g)
{
    QSqlQuery atual(db);
    atual.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"));
    atual.addBindValue(g.nome);
    if (!atual.exec())
        return std::nullopt;
    return atual.next() && atual.value(0).toString() == g.sql;
}

// Makes the trigger anew unless the database holds it already as wanted: a start that changes nothing
// writes nothing.
bool criaGatilho(QSqlDatabase& db, const DefGatilho& g)
{
    const std::optional<bool> igual = gatilhoComo(db, g);
    if (!igual)
        return false;
    return *igual || (run(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoted(g.nome))) && run(db, g.sql));
}

// Tells the caller before the first step that goes through the rows of a table that has any (the caller then
// shows a wait); whether the table has rows is read once, and only when such a step comes.
class AvisoDemora
{
public:
    AvisoDemora(QSqlDatabase& db, const QString& tabela, const AntesDeDemorar& antesDeDemorar)
        : m_db(db), m_tabela(tabela), m_antesDeDemorar(antesDeDemorar)
    {}
    // False when the table cannot be read.
    bool operator()()
    {
        if (!m_temLinhas) {
            QSqlQuery q(m_db);
            if (!q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(m_tabela))))
                return false;
            m_temLinhas = q.next();
        }
        if (*m_temLinhas && m_antesDeDemorar)
            m_antesDeDemorar();
        return true;
    }

private:
    QSqlDatabase& m_db;
    const QString& m_tabela;
    const AntesDeDemorar& m_antesDeDemorar;
    std::optional<bool> m_temLinhas;
};

// The table made when missing, or given the columns it lacks (their names, upper case, into `acrescentadas`).
bool criaOuCompletaColunas(QSqlDatabase& db, const DefTabela& t, QSet<QString>& acrescentadas)
{
    const QSqlRecord existente = db.record(t.nome);
    if (existente.isEmpty()) {
        QStringList cols;
        for (const DefColuna& c : t.colunas)
            cols << quoted(c.nome) + QLatin1Char(' ') + c.tipo;
        return run(
            db,
            QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(quoted(t.nome), cols.join(QLatin1String(", "))));
    }
    QSet<QString> tem;
    for (int i = 0; i < existente.count(); ++i)
        tem.insert(existente.fieldName(i).toUpper());
    for (const DefColuna& c : t.colunas) {
        if (tem.contains(c.nome.toUpper()) || c.tipo == Tipo::Id)
            continue;
        if (!run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(t.nome), quoted(c.nome), c.tipo)))
            return false;
        acrescentadas.insert(c.nome.toUpper());
    }
    return true;
}

// Older versions indexed folded columns through a function only this program knows, which made the
// database unwritable for any other SQLite tool; those indexes give way to the folded copies.
bool largaIndicesPorFuncao(QSqlDatabase& db, const DefTabela& t)
{
    QSqlQuery q(db);
    QStringList velhos;
    q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                             "AND sql LIKE '%dobra(%'"));
    q.addBindValue(t.nome);
    if (!q.exec())
        return false;
    while (q.next())
        velhos << q.value(0).toString();
    for (const QString& v : velhos) {
        if (!run(db, QStringLiteral("DROP INDEX %1").arg(quoted(v))))
            return false;
    }
    return true;
}

// The folded copies of the table's folded columns, each indexed (added to `indices`), and the triggers that
// keep them.
bool criaCopiasDobradas(QSqlDatabase& db, const DefTabela& t, AvisoDemora& avisaSeDemorar, QStringList& indices)
{
    if (t.dobradas.isEmpty())
        return true;
    QSqlRecord atual = db.record(t.nome);
    QStringList copias;
    for (const QString& d : t.dobradas) {
        const QString copia = colunaDobrada(d);
        // A copy added to a table that has rows starts from them; later the triggers keep it.
        if (atual.indexOf(copia) < 0 &&
            (!avisaSeDemorar() ||
             !run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(quoted(t.nome), quoted(copia))) ||
             !run(db, QStringLiteral("UPDATE %1 SET %2 = %3")
                          .arg(quoted(t.nome), quoted(copia), Banco::dobraSql(quoted(d))))))
            return false;
        copias << QStringLiteral("%1 = %2").arg(quoted(copia), Banco::dobraSql(QStringLiteral("NEW.") + quoted(d)));
        indices << copia;
    }
    // Every writer keeps the copies, this program or any other SQLite tool: triggers over SQLite's own
    // functions. Made anew at every start, so they follow the list of folded columns.
    const QString corpo = QStringLiteral("BEGIN UPDATE %1 SET %2 WHERE rowid = NEW.rowid; END")
                              .arg(quoted(t.nome), copias.join(QLatin1String(", ")));
    for (const QString& quando : {QStringLiteral("INSERT"), QStringLiteral("UPDATE")}) {
        const QString nome = QStringLiteral("tg_%1_dobra_%2").arg(t.nome, quando.toLower());
        const QString cria = QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW %4")
                                 .arg(quoted(nome), quando, quoted(t.nome), corpo);
        if (!criaGatilho(db, {nome, cria}))
            return false;
    }
    return true;
}

// The table's own triggers: when any is missing or written otherwise, all are dropped, what they keep is
// rebuilt, and they are made again.
bool refazGatilhosMudados(QSqlDatabase& db, const DefTabela& t, const AntesDeDemorar& antesDeDemorar)
{
    bool refeitos = false;
    for (const DefGatilho& g : t.gatilhos) {
        const std::optional<bool> igual = gatilhoComo(db, g);
        if (!igual)
            return false;
        refeitos = refeitos || !*igual;
    }
    if (!refeitos)
        return true;
    if (!t.origem.isEmpty()) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(t.origem))))
            return false;
        if (q.next() && antesDeDemorar)
            antesDeDemorar();
    }
    // Dropped first, so that the rebuild is not counted twice by the triggers it replaces.
    for (const DefGatilho& g : t.gatilhos) {
        if (!run(db, QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(quoted(g.nome))))
            return false;
    }
    for (const QString& sql : t.refaz) {
        if (!run(db, sql))
            return false;
    }
    for (const DefGatilho& g : t.gatilhos) {
        if (!run(db, g.sql))
            return false;
    }
    return true;
}

QString nomeIndice(const DefTabela& t, const QString& idx)
{
    QString nome = QStringLiteral("ix_%1_%2").arg(t.nome, idx);
    nome.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('_'));
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return nome;
}

// The indexes the table no longer has. Only an index that is there is dropped: a start that changes nothing
// writes nothing.
bool largaIndicesAntigos(QSqlDatabase& db, const DefTabela& t)
{
    for (const QString& idx : t.indicesAntigos) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
        q.addBindValue(nomeIndice(t, idx));
        if (!q.exec())
            return false;
        const bool existe = q.next();
        q.finish();
        if (existe && !run(db, QStringLiteral("DROP INDEX %1").arg(quoted(nomeIndice(t, idx)))))
            return false;
    }
    return true;
}

// Each of `indices` (columns separated by commas) the table lacks.
bool criaIndicesQueFaltam(QSqlDatabase& db, const DefTabela& t, const QStringList& indices, AvisoDemora& avisaSeDemorar)
{
    QSet<QString> indicesDaTabela;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"));
        q.addBindValue(t.nome);
        if (!q.exec())
            return false;
        while (q.next())
            indicesDaTabela.insert(q.value(0).toString());
    }
    for (const QString& idx : indices) {
        const QString nomeIdx = nomeIndice(t, idx);
        if (indicesDaTabela.contains(nomeIdx))
            continue;
        if (!avisaSeDemorar())
            return false;
        QStringList cols;
        for (const QString& c : idx.split(QLatin1Char(',')))
            cols << quoted(c.trimmed());
        if (!run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(quoted(nomeIdx), quoted(t.nome), cols.join(QLatin1String(", ")))))
            return false;
    }
    return true;
}

// The table's first rows, into a table that has none.
bool insereLinhasIniciais(QSqlDatabase& db, const DefTabela& t)
{
    if (t.linhasIniciais.isEmpty())
        return true;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(t.nome))) || !q.next())
        return false;
    if (q.value(0).toLongLong() != 0)
        return true;
    for (const QVariantMap& linha : t.linhasIniciais) {
        QStringList nomes;
        QStringList marcas;
        QVariantList valores;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            nomes << quoted(it.key());
            marcas << QStringLiteral("?");
            valores << it.value();
        }
        if (!run(db,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoted(t.nome), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                 valores))
            return false;
    }
    return true;
}

} // namespace

bool criaTabela(QSqlDatabase& db, const DefTabela& t, const AntesDeDemorar& antesDeDemorar)
{
    AvisoDemora avisaSeDemorar(db, t.nome, antesDeDemorar);
    QSet<QString> acrescentadas;
    QStringList indices = t.indices;
    if (!criaOuCompletaColunas(db, t, acrescentadas) || !largaIndicesPorFuncao(db, t) ||
        !criaCopiasDobradas(db, t, avisaSeDemorar, indices) || !refazGatilhosMudados(db, t, antesDeDemorar) ||
        !largaIndicesAntigos(db, t) || !criaIndicesQueFaltam(db, t, indices, avisaSeDemorar))
        return false;
    for (const DefPreenchimento& p : t.preenchimentos) {
        if (acrescentadas.contains(p.coluna.toUpper()) && (!avisaSeDemorar() || !p.preenche(db)))
            return false;
    }
    return insereLinhasIniciais(db, t);
}

bool refazTabela(QSqlDatabase& db, const DefTabela& t)
{
    QHash<QString, QString> declarados;
    QString id;
    for (const DefColuna& c : t.colunas) {
        // Only what cannot be declared in place changes: every other column keeps the type it was made with.
        if (c.tipo.contains(QLatin1String(" REFERENCES ")))
            declarados.insert(c.nome.toUpper(), c.tipo);
        if (c.tipo == Tipo::Id)
            id = c.nome;
    }
    QStringList definicoes;
    QStringList destino;
    QStringList origem;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
        q.addBindValue(t.nome);
        if (!q.exec())
            return false;
        while (q.next()) {
            const QString nome = q.value(0).toString();
            if (nome.compare(id, Qt::CaseInsensitive) == 0)
                id.clear();
            definicoes << quoted(nome) + QLatin1Char(' ') + declarados.value(nome.toUpper(), q.value(1).toString());
            destino << quoted(nome);
            origem << quoted(nome);
        }
    }
    if (definicoes.isEmpty())
        return false;
    if (!id.isEmpty()) {
        definicoes.prepend(quoted(id) + QLatin1Char(' ') + Tipo::Id);
        destino.prepend(quoted(id));
        origem.prepend(QStringLiteral("rowid"));
    }
    // The table's own indexes and triggers go with it and are made again over the new one.
    QStringList objetos;
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND type IN ('index', 'trigger') "
                                 "AND sql IS NOT NULL ORDER BY type, name"));
        q.addBindValue(t.nome);
        if (!q.exec())
            return false;
        while (q.next())
            objetos << q.value(0).toString();
    }
    // The rows wait in a table of the connection's own, so that the store's table keeps its name throughout
    // (a rename would have SQLite rewrite or refuse the triggers of other tables that name it).
    const QString copia = QStringLiteral("temp.tavra_refaz");
    const QString antiga = quoted(t.nome);
    if (!run(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(copia)) ||
        !run(db, QStringLiteral("CREATE TABLE %1 AS SELECT %2 FROM %3 ORDER BY rowid")
                     .arg(copia, origem.join(QLatin1String(", ")), antiga)) ||
        !run(db, QStringLiteral("DROP TABLE %1").arg(antiga)) ||
        !run(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(antiga, definicoes.join(QLatin1String(", ")))) ||
        !run(db, QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM %3")
                     .arg(antiga, destino.join(QLatin1String(", ")), copia)) ||
        !run(db, QStringLiteral("DROP TABLE %1").arg(copia)))
        return false;
    for (const QString& sql : std::as_const(objetos))
        if (!run(db, sql))
            return false;
    return true;
}

QString tipoColuna(const QString& tabela, const QString& coluna)
{
    static const QHash<QString, QString> tipos = [] {
        QHash<QString, QString> h;
        for (const DefTabela& t : todasTabelas()) {
            for (const DefColuna& c : t.colunas)
                h.insert(t.nome.toUpper() + QLatin1Char('.') + c.nome.toUpper(), c.tipo);
        }
        return h;
    }();
    return tipos.value(tabela.toUpper() + QLatin1Char('.') + coluna.toUpper());
}

QString colunaDobrada(const QString& coluna)
{
    return coluna + QStringLiteral("_DOBRA");
}

namespace {

std::function<void()> g_enquantoDemora;

} // namespace

void defineEnquantoDemora(std::function<void()> enquanto)
{
    g_enquantoDemora = std::move(enquanto);
}

const QList<PassoVersao>& passosVersao()
{
    static const QList<PassoVersao> passos{
        // The tables, indexes and folded copies of the first release that kept its version in the store.
        {1, QStringLiteral("tabelas da loja"), {}},
        // Each line of an order knew the exit and the entry that posted it (marks the next step reads, where
        // there are any; nothing to do here any more).
        {2, QStringLiteral("linhas dos pedidos lançadas"), {}},
        // What a movement posted from an order delivered is kept per line and size, as postings of their own.
        {3, QStringLiteral("entregas dos pedidos por tamanho"), tabelas::lancaPedidosEntregues,
         [](const QSet<QString>& tabelas) { return tabelas.contains(QStringLiteral("LANCAPEDIDO")); }},
        // Each line of an order has an id of its own, which its postings point at.
        {4, QStringLiteral("linhas dos pedidos com id"), tabelas::daIdAsLinhasDosPedidos},
        // No posting above the movement's line it came from (the check after every step does it), and the version
        // kept where a store's SQL text keeps it too.
        {5, QStringLiteral("lançamentos até a linha do movimento"), {}},
    };
    return passos;
}

int versaoEsquema()
{
    return passosVersao().constLast().versao;
}

namespace {

const QString TabelaVersao = QStringLiteral("VERSAOLOJA");

// The version in the store's header, and the one in its row (0 when it has none); none when they cannot be read.
std::optional<std::pair<int, int>> versoesDoArquivo(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return std::nullopt;
    const int cabecalho = q.value(0).toInt();
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                    .arg(TabelaVersao)) ||
        !q.next())
        return std::nullopt;
    if (q.value(0).toInt() == 0)
        return std::pair{cabecalho, 0};
    if (!q.exec(QStringLiteral("SELECT MAX(VERSAO) FROM %1").arg(TabelaVersao)) || !q.next())
        return std::nullopt;
    return std::pair{cabecalho, q.value(0).toInt()};
}

// The tables the store holds now, their names upper case; none when they cannot be read.
std::optional<QSet<QString>> tabelasDoArquivo(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return std::nullopt;
    QSet<QString> r;
    while (q.next())
        r.insert(q.value(0).toString().toUpper());
    return r;
}

// Writes the program's version in the header and in its row, where either holds another.
bool gravaVersao(QSqlDatabase& db, const std::pair<int, int>& lidas)
{
    const int v = versaoEsquema();
    if (lidas.first != v && !run(db, QStringLiteral("PRAGMA user_version = %1").arg(v)))
        return false;
    if (lidas.second == v)
        return true;
    return run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (VERSAO INTEGER)").arg(TabelaVersao)) &&
           run(db, QStringLiteral("DELETE FROM %1").arg(TabelaVersao)) &&
           run(db, QStringLiteral("INSERT INTO %1 (VERSAO) VALUES (?)").arg(TabelaVersao), {v});
}

} // namespace

int versaoDoArquivo(QSqlDatabase& db)
{
    const auto lidas = versoesDoArquivo(db);
    if (!lidas)
        return -1;
    return lidas->first > 0 ? lidas->first : lidas->second;
}

bool atualizaEsquema(QSqlDatabase& db, const AntesDeDemorar& antesDeDemorar)
{
    return atualizaEsquemaVersao(db, antesDeDemorar) == AtualizacaoEsquema::Feita;
}

AtualizacaoEsquema atualizaEsquemaVersao(QSqlDatabase& db, const AntesDeDemorar& antesDeDemorar)
{
    bool avisado = false;
    const AntesDeDemorar umaVez = [&avisado, &antesDeDemorar, &db] {
        if (!avisado && antesDeDemorar) {
            avisado = true;
            // The notice of the bringing up to date is the program's own wait with the lock held: its window
            // is shown and kept painted, nothing else.
            {
                Banco::EsperaPropria propria;
                antesDeDemorar();
            }
            if (g_enquantoDemora)
                sqlite::acompanhaProgresso(db, [] {
                    Banco::EsperaPropria propria;
                    g_enquantoDemora();
                });
        }
    };
    // However the update ends, the long steps are over.
    struct Fim
    {
        QSqlDatabase& db;
        const bool& avisado;
        ~Fim()
        {
            if (avisado && g_enquantoDemora)
                sqlite::acompanhaProgresso(db, {});
        }
    } fim{db, avisado};
    if (!sqlite::iniciaTransacao(db))
        return AtualizacaoEsquema::Falhou;
    // Read under the write lock: another copy bringing the store up to date meanwhile has finished first.
    const auto lidas = versoesDoArquivo(db);
    const auto tabelasAntes = tabelasDoArquivo(db);
    const int versao = lidas && tabelasAntes ? versaoDoArquivo(db) : -1;
    if (versao < 0 || versao > versaoEsquema()) {
        if (versao > 0)
            qWarning() << "the store is of version" << versao << "and this program of version" << versaoEsquema();
        db.rollback();
        return versao < 0 ? AtualizacaoEsquema::Falhou : AtualizacaoEsquema::VersaoPosterior;
    }
    for (const DefTabela& t : todasTabelas()) {
        if (!criaTabela(db, t, umaVez)) {
            db.rollback();
            return AtualizacaoEsquema::Falhou;
        }
    }
    // A store whose header lost its version (loaded back from its SQL text) and that kept no row has the steps its
    // shape shows it lacks; one that kept its version, those after it.
    const bool semVersao = lidas->first == 0 && lidas->second == 0;
    for (const PassoVersao& passo : passosVersao()) {
        if (semVersao ? passo.feito && passo.feito(*tabelasAntes) : passo.versao <= versao)
            continue;
        umaVez();
        if ((passo.executa && !passo.executa(db)) || !tabelas::limitaLancamentosAsLinhas(db)) {
            qWarning().noquote() << "the store's update step" << passo.versao << passo.oQue << "failed";
            db.rollback();
            return AtualizacaoEsquema::Falhou;
        }
    }
    // A start that changes nothing writes nothing.
    if (!gravaVersao(db, *lidas)) {
        db.rollback();
        return AtualizacaoEsquema::Falhou;
    }
    return db.commit() ? AtualizacaoEsquema::Feita : AtualizacaoEsquema::Falhou;
}

} // namespace tavra
