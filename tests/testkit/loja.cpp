/*
 * Builds a test's store and reads or damages it. Loja's chained methods write one row each, first
 * with defaults, then with extras that replace them, through insereNaLoja; a row that is not
 * stored stops the run with qFatal. numaGravacao opens its own transaction for a write unless
 * Banco already holds the write. The query helpers flatten results into strings. danificaLoja and
 * copiaPaginaDeIndice wait for the store's check, close it and overwrite pages of its file.
 * conteudo reads a file without dropping SQLite's locks, and travasNoArquivo counts this process's
 * POSIX locks on a file.
 */
#include "loja.h"

#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/money.h"
#include "common/tamanhos.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavra::teste {

void Loja::insere(const QString& tabela, const QVariantMap& colunas)
{
    Banco::Colunas valores;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        valores.append({it.key(), it.value()});
    // Stops the run, so no test goes on with a fixture row missing.
    if (!insereNaLoja(tabela, valores))
        qFatal("fixture row of %s not stored", qPrintable(tabela));
}

Loja& Loja::grade(const QMap<int, QString>& nomes)
{
    Banco::Colunas valores;
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it)
        valores.append({QStringLiteral("A%1").arg(it.key()), it.value()});
    if (!Banco::atualiza(QStringLiteral("GRADE"), valores, {}))
        qFatal("size grid not stored");
    return *this;
}

Loja& Loja::gradePadrao(int n)
{
    QMap<int, QString> nomes;
    for (int i = 1; i <= n; ++i)
        nomes.insert(i, i == 2   ? QStringLiteral("P")
                        : i == 3 ? QStringLiteral("M")
                        : i == 4 ? QStringLiteral("G")
                                 : QStringLiteral("T%1").arg(i));
    return grade(nomes);
}

Loja& Loja::referencia(const QString& gr, const QString& descricao, const QList<int>& tamanhos,
                       const QVariantMap& extras)
{
    // Default prices of 19.90 and 22.90; since insert of a map replaces matching keys, extras can
    // override them and any size.
    QVariantMap c{{QStringLiteral("GR"), gr},
                  {QStringLiteral("E2"), descricao},
                  {QStringLiteral("E9"), Money::fromCentavos(1990).toDb()},
                  {QStringLiteral("E11"), Money::fromCentavos(2290).toDb()}};
    for (int i = 1; i <= NumeroTamanhos; ++i)
        c.insert(QStringLiteral("A%1").arg(i), tamanhos.contains(i) ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    c.insert(extras);
    insere(QStringLiteral("GRUPO"), c);
    return *this;
}

Loja& Loja::fornecedor(const QString& codigo, const QString& nome, const QVariantMap& extras)
{
    QVariantMap c{{QStringLiteral("a1"), codigo}, {QStringLiteral("a2"), nome}};
    c.insert(extras);
    insere(QStringLiteral("CLI"), c);
    return *this;
}

Loja& Loja::cliente(const QString& codigo, const QString& nome, const QVariantMap& extras)
{
    QVariantMap c{{QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("A1"), nome},
                  {QStringLiteral("A26"), QStringLiteral("CLIENTE")}};
    c.insert(extras);
    insere(QStringLiteral("CADA"), c);
    return *this;
}

Loja& Loja::dependente(const QString& cliente, const QString& nome, const QString& dataIso)
{
    insere(QStringLiteral("DEPE"), {{QStringLiteral("A1"), cliente},
                                    {QStringLiteral("NOME"), nome},
                                    {QStringLiteral("DATA"), dataIso.isEmpty() ? QVariant() : QVariant(dataIso)}});
    return *this;
}

Loja& Loja::movimento(const QString& tabela, const QString& codigo, const QString& referencia,
                      const QMap<int, QVariant>& tamanhos, const QVariantMap& extras)
{
    QVariantMap c{{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("REFERENCIA"), referencia}};
    double soma = 0;
    for (int i = 1; i <= NumeroTamanhos; ++i) {
        // Sizes not given are 0.0 and QTDA is their sum: {1: 2, 3: 1.5} gives 3.5, unless the
        // extras set QTDA themselves.
        const QVariant q = tamanhos.value(i, 0.0);
        c.insert(QStringLiteral("X%1").arg(i), q);
        soma += q.toDouble();
    }
    c.insert(QStringLiteral("QTDA"), soma);
    c.insert(extras);
    insere(tabela, c);
    return *this;
}

namespace {

// A connection a test closed and opened again by hand has no locks of the store's: there the row is written as
// it is, and the store takes it or refuses it on its own.
bool numaGravacao(const std::function<bool()>& escreve)
{
    std::optional<Transacao> t;
    // When Banco already holds the write, the row goes into that write and no transaction of its
    // own is opened.
    if (!Banco::seguraEscrita())
        t.emplace();
    // A transaction that did not begin is dropped and the row is written without one.
    if (t && !t->iniciada())
        t.reset();
    // The transaction is confirmed only when the write succeeded, and the result is false if
    // either fails.
    return escreve() && (!t || t->confirma());
}

} // namespace

bool gravaNaLoja(const QString& sql, const QVariantList& valores)
{
    return numaGravacao([&] { return Banco::exec(sql, valores); });
}

bool insereNaLoja(const QString& tabela, const Banco::Colunas& colunas)
{
    return numaGravacao([&] { return Banco::insere(tabela, colunas); });
}

QStringList linhasDe(const QString& sql, const QVariantList& valores, const QString& nulo)
{
    QSqlQuery q = Banco::sql(sql, valores);
    // A failed query gives a single line starting with "erro:", so a comparison fails with the SQL
    // and the message in view.
    if (!q.isActive())
        return {QStringLiteral("erro: ") + sql + QStringLiteral(": ") + q.lastError().text()};
    QStringList r;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.isNull(i) ? nulo : q.value(i).toString());
        // One line per row, columns joined by '|', NULL shown as nulo: with an empty nulo,
        // "1|Ana|".
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

QStringList colunasComTipo(const QString& sql)
{
    QStringList r;
    QSqlQuery q = Banco::sql(sql);
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            r << q.record().fieldName(i) + QLatin1Char('=') +
                     (q.isNull(i)
                          ? QStringLiteral("NULL")
                          : q.value(i).toString() + QLatin1Char('/') + QString::fromLatin1(q.value(i).typeName()));
    return r;
}

QList<qint64> paginasDeIndice(const QString& tabela, const QString& coluna)
{
    QList<qint64> r;
    // The pattern matches a double quote followed by the column's name anywhere in the index's
    // SQL, so a column whose name starts with it matches too.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND "
                                            "tbl_name = ? AND sql LIKE ? ORDER BY rootpage"),
                             {tabela, QStringLiteral("%\"") + coluna + QStringLiteral("%")});
    while (q.next())
        r << q.value(0).toLongLong();
    if (r.isEmpty())
        qFatal("no index of %s on %s", qPrintable(tabela), qPrintable(coluna));
    return r;
}

QByteArray danificaLoja(const QList<qint64>& paginas)
{
    const qint64 tamanho = Banco::valor(QStringLiteral("PRAGMA page_size")).toLongLong();
    const QString arquivo = Banco::arquivoBanco();
    // Everything saved is in the file itself (the check passed, the close copies the log in) before it is damaged.
    Banco::aguardaVerificacao();
    Banco::fecha();
    QFile f(arquivo);
    if (tamanho <= 0 || !f.open(QIODevice::ReadWrite))
        qFatal("cannot damage %s", qPrintable(arquivo));
    const QByteArray lixo(tamanho, char(0xA5));
    for (const qint64 p : paginas)
        if (!f.seek((p - 1) * tamanho) || f.write(lixo) != lixo.size())
            qFatal("cannot damage page %lld", p);
    f.close();
    // The damaged file's bytes, for a test to compare later reads with.
    return conteudo(arquivo);
}

QByteArray copiaPaginaDeIndice(const QString& tabela, const QString& coluna)
{
    const qint64 tamanho = Banco::valor(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 raiz = paginasDeIndice(tabela, coluna).first();
    const QString arquivo = Banco::arquivoBanco();
    Banco::aguardaVerificacao();
    Banco::fecha();
    QFile f(arquivo);
    if (tamanho <= 0 || !f.open(QIODevice::ReadWrite) || !f.seek((raiz - 1) * tamanho))
        qFatal("cannot read %s", qPrintable(arquivo));
    const QByteArray pagina = f.read(tamanho);
    // An interior page of an index (type 2): its cells begin with the page number of the child to their left.
    const auto numero = [&](qsizetype em) {
        return (quint32(quint8(pagina.at(em))) << 24) | (quint32(quint8(pagina.at(em + 1))) << 16) |
               (quint32(quint8(pagina.at(em + 2))) << 8) | quint32(quint8(pagina.at(em + 3)));
    };
    // The root must be read whole, have type 2 (an interior index page) and hold at least two
    // cells, counted by the big-endian number in bytes 3 and 4.
    if (pagina.size() != tamanho || pagina.at(0) != 2 || ((quint8(pagina.at(3)) << 8) | quint8(pagina.at(4))) < 2)
        qFatal("the index of %s on %s has no two leaf pages", qPrintable(tabela), qPrintable(coluna));
    // The cell pointers follow the interior page's 12-byte header: bytes 12-13 point to the first
    // cell, 14-15 to the second, and each cell begins with its left child's page number.
    const qint64 primeira = numero((quint8(pagina.at(12)) << 8) | quint8(pagina.at(13)));
    const qint64 segunda = numero((quint8(pagina.at(14)) << 8) | quint8(pagina.at(15)));
    if (!f.seek((primeira - 1) * tamanho))
        qFatal("cannot read page %lld", primeira);
    const QByteArray folha = f.read(tamanho);
    // The first child must be an index leaf (type 10); its bytes overwrite the second child, so
    // the index holds the first leaf's keys twice and loses those of the second.
    if (folha.size() != tamanho || folha.at(0) != 10 || !f.seek((segunda - 1) * tamanho) ||
        f.write(folha) != folha.size())
        qFatal("cannot copy page %lld over %lld", primeira, segunda);
    f.close();
    return conteudo(arquivo);
}

QByteArray conteudo(const QString& arquivo)
{
    // The open store's own files are read by another process: closing a descriptor of them here would drop the
    // locks SQLite holds for this one, and the program would rightly refuse every save from then on.
    if (Banco::aberto() && ArquivosDaLoja::eDaLoja(arquivo)) {
        QProcess cat;
        cat.start(QStringLiteral("cat"), {arquivo});
        // A minute at most; a timeout or a failing cat gives an empty array.
        if (!cat.waitForFinished(60000) || cat.exitCode() != 0)
            return QByteArray();
        return cat.readAllStandardOutput();
    }
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString texto(const QWidget* janela, const QString& nome)
{
    return textoDe(acha(janela, nome));
}

QString focado()
{
    // An empty name when no widget has the focus.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

int travasNoArquivo(const QString& arquivo)
{
    struct stat st
    {};
    // -1 when the file cannot be found or /proc/locks cannot be read.
    if (::stat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QString pid = QString::number(::getpid());
    const QString inode = QStringLiteral(":%1").arg(qulonglong(st.st_ino));
    int n = 0;
    for (const QByteArray& linha : locks.readAll().split('\n')) {
        // In a /proc/locks line, after empty parts are skipped, field 1 is the lock's kind, field
        // 4 the holding process and field 5 device and inode ending in ":inode", which the match
        // compares.
        const QStringList campos = QString::fromLatin1(linha).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (campos.size() > 5 && campos.at(1) == QLatin1String("POSIX") && campos.at(4) == pid &&
            campos.at(5).endsWith(inode))
            ++n;
    }
    return n;
}

} // namespace tavra::teste
