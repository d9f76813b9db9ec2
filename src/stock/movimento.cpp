#include "stock/movimento.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QStringList>

namespace tavra {

namespace {

bool numeroValido(const QString& codigo)
{
    if (codigo.size() != 8)
        return false;
    for (const QChar c : codigo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

TipoMovimento Movimento::tipoDoTexto(const QString& texto)
{
    return texto == QString::fromUtf8(TextoSaida) ? TipoMovimento::Saida : TipoMovimento::Entrada;
}

QString Movimento::tabela(TipoMovimento tipo)
{
    return tipo == TipoMovimento::Saida ? QStringLiteral("SAI") : QStringLiteral("ENTRA");
}

QStringList Movimento::colunas()
{
    QStringList c{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("DATA"), QStringLiteral("TIPO"),
                  QStringLiteral("TOTAL"), QStringLiteral("REFERENCIA")};
    for (int n = 1; n <= 50; ++n)
        c << QStringLiteral("X%1").arg(n);
    c << QStringLiteral("QTDA") << QStringLiteral("VALOR") << QStringLiteral("ET");
    return c;
}

QString Movimento::formataNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return texto;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return texto;
    return t.size() >= 8 ? t : t.rightJustified(8, QLatin1Char('0'));
}

std::optional<QString> Movimento::proximoNumero(TipoMovimento tipo)
{
    // Every movement number is eight digits, whose text order is their number order: the highest is
    // the last one of the number index, found without reading the file's whole history.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO FROM %1 WHERE CODIGO GLOB '%2' ORDER BY CODIGO DESC LIMIT 1")
                                 .arg(tabela(tipo), QStringLiteral("[0-9]").repeated(8)));
    if (!q.isActive())
        return std::nullopt;
    const qint64 proximo = q.next() ? q.value(0).toString().toLongLong() + 1 : 1;
    const QString numero = QStringLiteral("%1").arg(proximo, 8, 10, QLatin1Char('0'));
    if (numero.size() > 8)
        return std::nullopt;
    return numero;
}

std::optional<bool> Movimento::existe(TipoMovimento tipo, const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGO = ?").arg(tabela(tipo)), {codigo});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong() > 0;
}

std::optional<Movimento> Movimento::carrega(TipoMovimento tipo, const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ? ORDER BY rowid").arg(colunas().join(QLatin1Char(',')), tabela(tipo)),
                             {codigo});
    if (!q.isActive())
        return std::nullopt;
    Movimento m;
    m.codigo = codigo;
    bool primeira = true;
    while (q.next()) {
        if (primeira) {
            m.nome = Banco::texto(q.value(1));
            m.data = Banco::texto(q.value(2));
            m.documento = Banco::texto(q.value(3));
            m.total = Money::fromDb(q.value(4));
            primeira = false;
        }
        Linha l;
        l.referencia = Banco::texto(q.value(5));
        for (int n = 0; n < 50; ++n)
            l.tamanhos[n] = q.value(6 + n).toDouble();
        l.qtda = q.value(56).toDouble();
        l.valor = Money::fromDb(q.value(57));
        l.etiqueta = Banco::texto(q.value(58));
        m.linhas.append(l);
    }
    return m;
}

Movimento::Gravacao Movimento::grava(TipoMovimento tipo, const Movimento& movimento, const QString& carregado)
{
    Gravacao g;
    Transacao t;
    if (!t.iniciada())
        return g;

    QString codigo = formataNumero(movimento.codigo);
    bool renumera = !numeroValido(codigo);
    if (!renumera && codigo != carregado) {
        const auto ocupado = existe(tipo, codigo);
        if (!ocupado)
            return g;
        renumera = *ocupado;
    }
    if (renumera) {
        const auto proximo = proximoNumero(tipo);
        if (!proximo)
            return g;
        codigo = *proximo;
    }

    const QString tab = tabela(tipo);
    if (!Banco::exec(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(tab), {codigo}))
        return g;
    const auto sobrou = existe(tipo, codigo);
    if (!sobrou || *sobrou)
        return g;

    QStringList marcas;
    for (int i = 0; i < colunas().size(); ++i)
        marcas << QStringLiteral("?");
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tab, colunas().join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    for (const Linha& l : movimento.linhas) {
        QVariantList v{codigo, movimento.nome, movimento.data, movimento.documento, movimento.total.toDb(), l.referencia};
        for (double q : l.tamanhos)
            v << q;
        v << l.qtda << l.valor.toDb() << l.etiqueta;
        if (!Banco::exec(insere, v))
            return g;
    }
    if (!t.confirma())
        return g;
    g.ok = true;
    g.codigo = codigo;
    g.renumerado = renumera;
    return g;
}

bool Movimento::apaga(TipoMovimento tipo, const QString& codigo)
{
    Transacao t;
    if (!t.iniciada())
        return false;
    if (!Banco::exec(QStringLiteral("DELETE FROM %1 WHERE CODIGO = ?").arg(tabela(tipo)), {codigo}))
        return false;
    return t.confirma();
}

double Movimento::somaTamanhos(const Linha& linha)
{
    double s = 0;
    for (double q : linha.tamanhos)
        s += q;
    return s;
}

} // namespace tavra
