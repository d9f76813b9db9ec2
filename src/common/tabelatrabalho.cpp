#include "tabelatrabalho.h"

#include "banco.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <memory>

namespace tavra {

namespace {

// Runs the prepared insert of one row; the log says why a row was refused.
bool insereLinha(QSqlQuery& insere, const QString& tabela)
{
    if (insere.exec())
        return true;
    qWarning().noquote() << "impressão: linha não gravada em" << tabela << insere.lastError().text();
    return false;
}

} // namespace

struct TabelaTrabalho::Dados
{
    std::unique_ptr<Transacao> transacao;
    QString tabela;                  // the real name
    QHash<QString, QString> colunas; // upper-case name -> real name
    QStringList chaves;              // columns of the prepared insert
    QStringList nomesDados;          // the names as the caller gave them for that insert
    bool preparada = false;
    int naOrdem = -1;       // the number of columns given to the constructor; -1: rows name their columns
    QString colunasNaOrdem; // those columns, as the insert names them
    QSqlQuery insere;
    QSqlQuery lote; // the insert of porLote rows at once, prepared at its first use
    int porLote = 0;
};

bool TabelaTrabalho::daConexao(const QString& tabela)
{
    const QString real = Banco::nomeTabela(tabela);
    if (real.isEmpty())
        return false;
    QSqlQuery feita = Banco::sql(
        QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {real});
    if (!feita.isActive())
        return false;
    if (feita.next())
        return true;
    // The stored table's own definition, as a table of this connection: the same columns, types and defaults.
    QSqlQuery definicao = Banco::sql(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {real});
    if (!definicao.isActive() || !definicao.next())
        return false;
    const QString inicio = QStringLiteral("CREATE TABLE ");
    const QString sql = definicao.value(0).toString();
    if (!sql.startsWith(inicio)) {
        qWarning().noquote() << "impressão: tabela de trabalho sem definição:" << tabela;
        return false;
    }
    return Banco::exec(QStringLiteral("CREATE TEMP TABLE ") + sql.mid(inicio.size()));
}

TabelaTrabalho::TabelaTrabalho(const QString& tabela, Alcance alcance) : m_tabela(tabela), m_d(new Dados)
{
    if (alcance == Alcance::Conexao && !Banco::nomeTabela(tabela).isEmpty() && !daConexao(tabela)) {
        qWarning().noquote() << "impressão: tabela de trabalho não pôde ser preparada:" << tabela;
        return;
    }
    m_d->tabela = Banco::nomeTabela(tabela);
    const QSqlRecord estrutura = m_d->tabela.isEmpty() ? QSqlRecord() : Banco::db().record(m_d->tabela);
    if (estrutura.isEmpty()) {
        qWarning().noquote() << "impressão: tabela de trabalho não encontrada:" << tabela;
        return;
    }
    for (int i = 0; i < estrutura.count(); ++i)
        m_d->colunas.insert(estrutura.fieldName(i).toUpper(), estrutura.fieldName(i));
    m_d->transacao = std::make_unique<Transacao>(alcance == Alcance::Conexao ? Transacao::Escreve::SoDaConexao
                                                                             : Transacao::Escreve::Loja);
    if (!m_d->transacao->iniciada())
        return;
    m_ok = Banco::exec(QStringLiteral("DELETE FROM ") + Banco::identificador(m_d->tabela));
}

TabelaTrabalho::TabelaTrabalho(const QString& tabela, const QStringList& colunas, Alcance alcance)
    : TabelaTrabalho(tabela, alcance)
{
    if (!m_ok)
        return;
    QStringList nomes;
    for (const QString& c : colunas) {
        const QString real = m_d->colunas.value(c.toUpper());
        if (real.isEmpty()) {
            qWarning().noquote() << "impressão: a tabela" << m_d->tabela << "não tem a coluna" << c;
            m_ok = false;
            return;
        }
        nomes << Banco::identificador(real);
    }
    m_d->insere = QSqlQuery(Banco::db());
    m_ok = m_d->insere.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(Banco::identificador(m_d->tabela), nomes.join(QLatin1Char(',')),
                                        QStringList(nomes.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    m_d->naOrdem = int(nomes.size());
    m_d->colunasNaOrdem = nomes.join(QLatin1Char(','));
}

bool TabelaTrabalho::adicionaNaOrdem(const QVariantList& valores)
{
    if (!m_ok || m_d->naOrdem < 0 || valores.size() != m_d->naOrdem) {
        m_ok = false;
        return false;
    }
    for (int i = 0; i < m_d->naOrdem; ++i)
        m_d->insere.bindValue(i, Banco::paraGravar(valores.at(i)));
    m_ok = insereLinha(m_d->insere, m_d->tabela);
    m_linhas += m_ok ? 1 : 0;
    return m_ok;
}

bool TabelaTrabalho::adicionaLinhas(const QList<QVariantList>& linhas)
{
    const int n = m_d->naOrdem;
    if (!m_ok || n <= 0)
        return m_ok = false;
    // A statement of many rows is parsed once: SQLite's parse of a long list of values costs more than storing
    // its rows, and a list of hundreds of rows takes it longer per row than a short one.
    const int porLote = std::clamp(999 / n, 1, 64);
    qsizetype i = 0;
    if (linhas.size() >= porLote && m_d->porLote == 0) {
        const QString marcas =
            QLatin1Char('(') + QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        m_d->lote = QSqlQuery(Banco::db());
        if (!m_d->lote.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                                   .arg(Banco::identificador(m_d->tabela), m_d->colunasNaOrdem) +
                               QStringList(porLote, marcas).join(QLatin1Char(',')))) {
            qWarning().noquote() << "impressão: linhas não gravadas em" << m_d->tabela << m_d->lote.lastError().text();
            return m_ok = false;
        }
        m_d->porLote = porLote;
    }
    for (; m_d->porLote > 0 && i + porLote <= linhas.size(); i += porLote) {
        int k = 0;
        for (qsizetype j = i; j < i + porLote; ++j) {
            const QVariantList& linha = linhas.at(j);
            if (linha.size() != n)
                return m_ok = false;
            for (const QVariant& v : linha)
                m_d->lote.bindValue(k++, Banco::paraGravar(v));
        }
        if (!insereLinha(m_d->lote, m_d->tabela))
            return m_ok = false;
        m_linhas += porLote;
    }
    for (; i < linhas.size(); ++i)
        if (!adicionaNaOrdem(linhas.at(i)))
            return false;
    return true;
}

bool TabelaTrabalho::adicionaDaConsulta(const QString& select, const QVariantList& valores)
{
    if (!m_ok || m_d->naOrdem < 0)
        return m_ok = false;
    QSqlQuery q = Banco::sql(
        QStringLiteral("INSERT INTO %1 (%2) ").arg(Banco::identificador(m_d->tabela), m_d->colunasNaOrdem) + select,
        valores);
    if (!q.isActive()) {
        qWarning().noquote() << "impressão: linhas não gravadas em" << m_d->tabela;
        return m_ok = false;
    }
    m_linhas += q.numRowsAffected();
    return true;
}

TabelaTrabalho::~TabelaTrabalho()
{
    // Without conclui the transaction rolls back: the table keeps the rows of the last output.
    delete m_d;
}

bool TabelaTrabalho::adiciona(const QVariantMap& linha)
{
    if (!m_ok || m_d->naOrdem >= 0)
        return false;
    // Rows of a print nearly always carry the same columns: the insert prepared for the last row
    // serves as long as the caller names the same columns.
    bool mesmas = m_d->preparada && m_d->nomesDados.size() == linha.size();
    if (mesmas) {
        qsizetype i = 0;
        for (auto it = linha.cbegin(); mesmas && it != linha.cend(); ++it, ++i)
            mesmas = it.key() == m_d->nomesDados.at(i);
    }
    if (!mesmas) {
        QStringList chaves;
        for (auto it = linha.cbegin(); it != linha.cend(); ++it) {
            const QString real = m_d->colunas.value(it.key().toUpper());
            if (real.isEmpty()) {
                qWarning().noquote() << "impressão: a tabela" << m_d->tabela << "não tem a coluna" << it.key();
                m_ok = false;
                return false;
            }
            chaves << real;
        }
        if (chaves != m_d->chaves || !m_d->preparada) {
            QStringList nomes;
            QStringList marcas;
            for (const QString& c : chaves) {
                nomes << Banco::identificador(c);
                marcas << QStringLiteral("?");
            }
            m_d->preparada = false;
            m_d->insere = QSqlQuery(Banco::db());
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(Banco::identificador(m_d->tabela), nomes.join(QLatin1Char(',')),
                                         marcas.join(QLatin1Char(',')));
            if (!m_d->insere.prepare(sql)) {
                m_ok = false;
                return false;
            }
            m_d->chaves = chaves;
            m_d->preparada = true;
        }
        m_d->nomesDados = linha.keys();
    }
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        m_d->insere.addBindValue(Banco::paraGravar(it.value()));
    m_ok = insereLinha(m_d->insere, m_d->tabela);
    m_linhas += m_ok ? 1 : 0;
    return m_ok;
}

bool TabelaTrabalho::conclui()
{
    if (!m_ok || !m_d->transacao)
        return false;
    m_ok = false;
    return m_d->transacao->confirma();
}

} // namespace tavra
