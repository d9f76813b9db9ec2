#include "documents/notapromissoria.h"

#include "common/banco.h"

namespace tavra {

const QStringList& NotaPromissoria::colunas()
{
    static const QStringList c = [] {
        QStringList r{QStringLiteral("CODi")};
        for (int i = 1; i <= 19; ++i)
            if (i != 13)
                r << QStringLiteral("A%1").arg(i);
        return r;
    }();
    return c;
}

const QStringList& NotaPromissoria::meses()
{
    static const QStringList m{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                               QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                               QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                               QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return m;
}

QString NotaPromissoria::textoEmissao(const QDate& dia)
{
    return QStringLiteral(", %1 DE %2 DE %3.").arg(dia.day()).arg(meses().value(dia.month() - 1)).arg(dia.year());
}

bool NotaPromissoria::guardaParaImpressao(const QVariantMap& nota)
{
    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM P1IMP")))
        return false;
    Banco::Colunas linha;
    for (const QString& c : colunas())
        linha.append({c, nota.value(c).toString()});
    return Banco::insere(QStringLiteral("P1IMP"), linha) && t.confirma();
}

} // namespace tavra
