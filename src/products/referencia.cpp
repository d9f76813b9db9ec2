#include "products/referencia.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/procedimentos.h"
#include "products/gradetamanhos.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace tavra {

namespace {

const QStringList& colunasDinheiro()
{
    static const QStringList c{QStringLiteral("E7"), QStringLiteral("E8"), QStringLiteral("E9"), QStringLiteral("E10"), QStringLiteral("E11")};
    return c;
}

bool soDigitos(const QString& t)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return digitos.match(t).hasMatch();
}

// The date as typed on the screen: eight digits get their slashes; blanks of an untouched date mask
// count as no date.
QString dataDigitada(const QString& texto)
{
    if (RetiraCaracteres(QStringLiteral(" /"), texto).isEmpty())
        return QString();
    const QString t = texto.trimmed();
    if (t.size() == 8 && soDigitos(t))
        return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    return t;
}

std::optional<QString> dataParaGravar(const QString& texto)
{
    const QString d = dataDigitada(texto);
    if (d.isEmpty())
        return QString();
    const QDate data = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return std::nullopt;
    return data.toString(Qt::ISODate);
}

std::optional<double> estoqueParaGravar(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString textoEstoque(const QVariant& v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    if (d == double(qint64(d)))
        return QString::number(qint64(d));
    return QString::number(d).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

const QStringList& Referencia::colunas()
{
    static const QStringList c = [] {
        QStringList r{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("GR")};
        for (int n = 1; n <= 11; ++n)
            r << QStringLiteral("E%1").arg(n);
        for (int n = 1; n <= GradeTamanhos::Posicoes; ++n)
            r << QStringLiteral("A%1").arg(n);
        return r;
    }();
    return c;
}

QString Referencia::formataChave(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !soDigitos(t) || t.size() > 18)
        return texto;
    return QStringLiteral("%1").arg(t.toLongLong(), 4, 10, QLatin1Char('0'));
}

std::optional<QString> Referencia::proximaChave()
{
    return Banco::proximoCodigo(QStringLiteral("GRUPO"), QStringLiteral("GR"), 4);
}

std::optional<Referencia> Referencia::carrega(const QString& gr)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRUPO WHERE GR = ?"), {gr});
    if (!q.next())
        return std::nullopt;
    return deRegistro(q.record());
}

Referencia Referencia::deRegistro(const QSqlRecord& registro)
{
    Referencia r;
    for (const QString& c : colunas()) {
        const QVariant v = registro.value(c);
        if (c == QLatin1String("E5"))
            r.define(c, textoEstoque(v));
        else if (c == QLatin1String("E6"))
            r.define(c, dataTela(v));
        else if (colunasDinheiro().contains(c))
            r.define(c, v.isNull() ? QString() : Money::fromDb(v).toFullString());
        else
            r.define(c, Banco::texto(v));
    }
    return r;
}

QString Referencia::campoInvalido() const
{
    if (!estoqueParaGravar(valor(QStringLiteral("E5"))))
        return QStringLiteral("E5");
    if (!dataParaGravar(valor(QStringLiteral("E6"))))
        return QStringLiteral("E6");
    for (const QString& c : colunasDinheiro()) {
        const QString t = valor(c);
        if (!t.trimmed().isEmpty() && !Money::parse(t))
            return c;
    }
    return QString();
}

bool Referencia::grava() const
{
    const QString chave = formataChave(valor(QStringLiteral("GR")));
    if (chave.isEmpty() || !campoInvalido().isEmpty())
        return false;
    QVariantList valores;
    for (const QString& c : colunas()) {
        const QString t = valor(c);
        if (c == QLatin1String("GR"))
            valores << chave;
        else if (c == QLatin1String("E5"))
            valores << *estoqueParaGravar(t);
        else if (c == QLatin1String("E6"))
            valores << *dataParaGravar(t);
        else if (colunasDinheiro().contains(c))
            valores << Money::parseOrZero(t).toDb();
        else
            valores << (t.isNull() ? QString(QLatin1String("")) : t);
    }

    Transacao transacao;
    const QVariant existentes = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO WHERE GR = ?"), {chave});
    if (!existentes.isValid())
        return false;
    bool ok = false;
    if (existentes.toLongLong() > 0) {
        QStringList sets;
        for (const QString& c : colunas())
            sets << c + QStringLiteral(" = ?");
        valores << chave;
        ok = Banco::exec(QStringLiteral("UPDATE GRUPO SET %1 WHERE GR = ?").arg(sets.join(QLatin1Char(','))), valores);
    } else {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas().size(); ++i)
            marcas << QStringLiteral("?");
        ok = Banco::exec(QStringLiteral("INSERT INTO GRUPO (%1) VALUES (%2)").arg(colunas().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                         valores);
    }
    return ok && transacao.confirma();
}

Referencia::Exclusao Referencia::apaga(const QString& gr)
{
    const QVariant existentes = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO WHERE GR = ?"), {gr});
    if (!existentes.isValid())
        return Exclusao::Falha;
    if (existentes.toLongLong() == 0)
        return Exclusao::NaoEncontrada;
    return Banco::exec(QStringLiteral("DELETE FROM GRUPO WHERE GR = ?"), {gr}) ? Exclusao::Excluida : Exclusao::Falha;
}

QStringList Referencia::chaves()
{
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR FROM GRUPO WHERE GR IS NOT NULL AND GR <> '' ORDER BY GR"));
    while (q.next())
        r << Banco::texto(q.value(0));
    return r;
}

} // namespace tavra
