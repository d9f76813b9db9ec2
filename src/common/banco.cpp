#include "banco.h"

#include "esquema.h"
#include "sqlite.h"

#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QSqlError>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>

namespace tavra {

namespace {

const QString Conexao = QStringLiteral("tavra");
QString g_pasta;
QString g_erro;

QString textoFalha(sqlite::Falha falha, const QString& pasta)
{
    const QString arquivo = QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("tavra.db")));
    const QString nativa = QDir::toNativeSeparators(pasta);
    switch (falha) {
    case sqlite::Falha::NaoEBanco:
        return QStringLiteral("O arquivo %1 não é um banco de dados do Tavra ou está danificado.\n"
                              "Ele foi mantido como está. Restaure um backup ou indique outra pasta de dados.")
            .arg(arquivo);
    case sqlite::Falha::SomenteLeitura:
        return QStringLiteral("A pasta de dados da loja em %1 não permite gravação.\n"
                              "Verifique as permissões da pasta e do arquivo tavra.db.")
            .arg(nativa);
    case sqlite::Falha::DiscoCheio:
        return QStringLiteral("Não há espaço livre no disco da pasta de dados da loja em %1.\n"
                              "Libere espaço no disco e abra o programa novamente.")
            .arg(nativa);
    case sqlite::Falha::Bloqueado:
        return QStringLiteral("Os dados da loja em %1 estão bloqueados por outro programa.\n"
                              "Aguarde alguns instantes e abra o programa novamente.")
            .arg(nativa);
    case sqlite::Falha::Nenhuma:
    case sqlite::Falha::Outra:
        break;
    }
    return QStringLiteral("Não foi possível abrir os dados da loja em %1.").arg(nativa);
}

// A folder where nothing can be written, or a disk with no room left, is told apart before the database
// is touched: SQLite's own errors for them are vague, and some come only at the first save.
sqlite::Falha verificaPasta(const QString& pasta)
{
    constexpr qint64 Minimo = 1024 * 1024;
    const QStorageInfo disco(pasta);
    if (disco.isValid() && disco.isReadOnly())
        return sqlite::Falha::SomenteLeitura;
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".gravacao-XXXXXX")));
    if (!teste.open()) {
        qWarning() << "cannot write in data folder" << pasta << teste.errorString();
        const bool cheio = disco.isValid() && disco.bytesAvailable() < Minimo;
        return cheio ? sqlite::Falha::DiscoCheio : sqlite::Falha::SomenteLeitura;
    }
    const QByteArray bloco(64 * 1024, '\0');
    if (teste.write(bloco) != bloco.size() || !teste.flush()) {
        qWarning() << "cannot write in data folder" << pasta << teste.errorString();
        return sqlite::Falha::DiscoCheio;
    }
    return sqlite::Falha::Nenhuma;
}

sqlite::Falha abreConexao(const QString& conexao, const QString& arquivo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    if (!db.open()) {
        qWarning() << "cannot open database" << arquivo << db.lastError().text();
        return sqlite::classifica(db.lastError());
    }
    sqlite::Falha falha = sqlite::Falha::Outra;
    if (!sqlite::preparaConexao(db, &falha))
        return falha;
    if (!atualizaEsquema(db))
        return sqlite::Falha::Outra;
    return sqlite::Falha::Nenhuma;
}

QString pastaPadrao()
{
    const QByteArray env = qgetenv("TAVRA_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/tavra");
}

QSqlQuery prepara(const QString& texto, const QVariantList& valores, bool* ok)
{
    QSqlQuery q(Banco::db());
    *ok = q.prepare(texto);
    if (*ok) {
        for (const QVariant& v : valores)
            q.addBindValue(v);
        *ok = q.exec();
    }
    if (!*ok)
        qWarning().noquote() << "SQL:" << texto << "->" << q.lastError().text();
    return q;
}

} // namespace

bool Banco::abre(const QString& pasta)
{
    fecha();
    g_erro.clear();
    g_pasta = pasta.isEmpty() ? pastaPadrao() : pasta;
    if (!QDir().mkpath(g_pasta)) {
        qWarning() << "cannot create data folder" << g_pasta;
        g_erro = QStringLiteral("Não foi possível criar a pasta de dados da loja em %1.\n"
                                "Verifique se o disco permite gravação.")
                     .arg(QDir::toNativeSeparators(g_pasta));
        return false;
    }
    sqlite::Falha falha = verificaPasta(g_pasta);
    if (falha == sqlite::Falha::Nenhuma)
        falha = abreConexao(Conexao, arquivoBanco());
    if (falha == sqlite::Falha::Nenhuma)
        return true;
    g_erro = textoFalha(falha, g_pasta);
    fecha();
    return false;
}

QString Banco::erroAbertura()
{
    return g_erro;
}

void Banco::fecha()
{
    if (QSqlDatabase::contains(Conexao)) {
        {
            QSqlDatabase db = QSqlDatabase::database(Conexao, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(Conexao);
    }
}

bool Banco::aberto()
{
    return QSqlDatabase::contains(Conexao) && QSqlDatabase::database(Conexao, false).isOpen();
}

QString Banco::pasta()
{
    return g_pasta.isEmpty() ? pastaPadrao() : g_pasta;
}

QString Banco::caminho(const QString& nomeArquivo)
{
    return QDir(pasta()).filePath(nomeArquivo);
}

QString Banco::arquivoBanco()
{
    return caminho(QStringLiteral("tavra.db"));
}

QSqlDatabase Banco::db()
{
    return QSqlDatabase::database(Conexao, false);
}

QSqlQuery Banco::sql(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    return prepara(texto, valores, &ok);
}

bool Banco::exec(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    prepara(texto, valores, &ok);
    return ok;
}

QVariant Banco::valor(const QString& texto, const QVariantList& valores)
{
    bool ok = false;
    QSqlQuery q = prepara(texto, valores, &ok);
    if (ok && q.next())
        return q.value(0);
    return {};
}

QString Banco::texto(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString();
}

std::optional<QString> Banco::proximoCodigo(const QString& tabela, const QString& coluna, int largura)
{
    // Only keys made of digits, and no wider than the key, count: a longer one typed by hand can never
    // equal a proposed key, and must not push the numbering past the width.
    const QString t = QStringLiteral("\"%1\"").arg(tabela);
    const QString c = QStringLiteral("\"%1\"").arg(coluna);
    bool ok = false;
    QSqlQuery q = prepara(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %1 <> '' AND length(%1) <= %3 "
                                         "AND %1 NOT GLOB '*[^0-9]*'")
                              .arg(c, t, QString::number(qBound(1, largura, 18))),
                          {}, &ok);
    if (!ok || !q.next())
        return std::nullopt;
    const qint64 proximo = q.value(0).isNull() ? 1 : q.value(0).toLongLong() + 1;
    const QString chave = QStringLiteral("%1").arg(proximo, largura, 10, QLatin1Char('0'));
    if (chave.size() > largura)
        return std::nullopt;
    return chave;
}

QString Banco::padraoPrefixo(const QString& digitado)
{
    QString p = dobra(digitado);
    p.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    p.replace(QLatin1Char('%'), QLatin1String("\\%"));
    p.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return p + QLatin1Char('%');
}

QString Banco::dobra(const QString& s)
{
    return s.toCaseFolded();
}

namespace {

const QCollator& colador()
{
    static thread_local const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

} // namespace

QCollatorSortKey Banco::chaveOrdem(const QString& s)
{
    return colador().sortKey(s);
}

int Banco::compara(const QString& a, const QString& b)
{
    if (dobra(a) == dobra(b))
        return 0;
    const int r = colador().compare(a, b);
    if (r != 0)
        return r;
    // Equal to the collator but not the same letters: keep a stable, total order.
    return dobra(a) < dobra(b) ? -1 : 1;
}

Transacao::Transacao()
{
    QSqlDatabase db = Banco::db();
    m_ativa = db.isOpen() && sqlite::iniciaTransacao(db);
}

Transacao::~Transacao()
{
    if (m_ativa)
        desfaz();
}

bool Transacao::confirma()
{
    if (!m_ativa)
        return false;
    QSqlDatabase db = Banco::db();
    m_ativa = false;
    if (db.commit())
        return true;
    qWarning() << "commit failed" << db.lastError().text();
    db.rollback();
    return false;
}

void Transacao::desfaz()
{
    if (!m_ativa)
        return;
    m_ativa = false;
    Banco::db().rollback();
}

} // namespace tavra
