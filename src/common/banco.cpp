#include "banco.h"

#include "esquema.h"
#include "sqlite.h"

#include <QCollator>
#include <QDebug>
#include <QDir>
#include <QSqlError>
#include <QStandardPaths>

namespace tavra {

namespace {

const QString Conexao = QStringLiteral("tavra");
QString g_pasta;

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
    g_pasta = pasta.isEmpty() ? pastaPadrao() : pasta;
    if (!QDir().mkpath(g_pasta)) {
        qWarning() << "cannot create data folder" << g_pasta;
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Conexao);
    db.setDatabaseName(arquivoBanco());
    if (!db.open()) {
        qWarning() << "cannot open database" << arquivoBanco() << db.lastError().text();
        return false;
    }
    if (!sqlite::preparaConexao(db))
        return false;
    return atualizaEsquema(db);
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
    // Only keys made of digits count (up to 18 of them, so they fit a 64-bit number).
    const QString t = QStringLiteral("\"%1\"").arg(tabela);
    const QString c = QStringLiteral("\"%1\"").arg(coluna);
    bool ok = false;
    QSqlQuery q = prepara(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2 WHERE %1 <> '' AND length(%1) <= 18 "
                                         "AND %1 NOT GLOB '*[^0-9]*'")
                              .arg(c, t),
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

int Banco::compara(const QString& a, const QString& b)
{
    if (dobra(a) == dobra(b))
        return 0;
    static thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    const int r = collator.compare(a, b);
    if (r != 0)
        return r;
    // Equal to the collator but not the same letters: keep a stable, total order.
    return dobra(a) < dobra(b) ? -1 : 1;
}

Transacao::Transacao()
{
    QSqlDatabase db = Banco::db();
    m_ativa = db.transaction();
    if (!m_ativa)
        qWarning() << "cannot begin transaction" << db.lastError().text();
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
