#include "products/gradetamanhos.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

QStringList colunasNomes()
{
    QStringList c;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c << QStringLiteral("A%1").arg(n);
    return c;
}

// The one row every screen reads the names from.
const QString Linha = QStringLiteral("SELECT rowid, %1 FROM GRADE ORDER BY A1, rowid LIMIT 1");

QString consulta()
{
    return Linha.arg(colunasNomes().join(QLatin1Char(',')));
}

} // namespace

QStringList GradeTamanhos::nomes()
{
    return le().value_or(QStringList());
}

std::optional<QStringList> GradeTamanhos::le()
{
    QSqlQuery q = Banco::sql(consulta());
    if (!q.isActive())
        return std::nullopt;
    QStringList r;
    if (!q.next())
        return r;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        r << Banco::texto(q.value(n));
    return r;
}

std::optional<QByteArray> GradeTamanhos::assinatura()
{
    return Banco::assinatura(QStringLiteral("SELECT rowid, * FROM GRADE ORDER BY rowid"));
}

bool GradeTamanhos::grava(const QStringList& nomes)
{
    const auto atual = assinatura();
    return atual && grava(nomes, *atual) == Gravacao::Gravada;
}

GradeTamanhos::Gravacao GradeTamanhos::grava(const QStringList& nomes, const QByteArray& carregada, QByteArray* nova)
{
    Banco::Colunas valores;
    const QStringList cols = colunasNomes();
    for (int n = 0; n < NumeroTamanhos; ++n) {
        const QString nome = n < nomes.size() ? nomes.at(n) : QString();
        valores.append({cols.at(n), nome.isNull() ? QString(QLatin1String("")) : nome});
    }

    Transacao t;
    if (!t.iniciada())
        return Gravacao::Falhou;
    const auto atual = assinatura();
    if (!atual)
        return Gravacao::Falhou;
    if (*atual != carregada)
        return Gravacao::AlteradaEmOutraTela;
    QSqlQuery q = Banco::sql(consulta());
    if (!q.isActive())
        return Gravacao::Falhou;
    bool ok = false;
    if (q.next()) {
        const QVariant linha = q.value(0);
        q.finish();
        ok = Banco::atualiza(QStringLiteral("GRADE"), valores, {{QStringLiteral("rowid"), linha}}).value_or(0) == 1;
    } else {
        ok = Banco::insere(QStringLiteral("GRADE"), valores);
    }
    if (!ok)
        return Gravacao::Falhou;
    const auto depois = assinatura();
    if (!depois || !t.confirma())
        return Gravacao::Falhou;
    if (nova)
        *nova = *depois;
    return Gravacao::Gravada;
}

} // namespace tavra
