#include "app/loja.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QStringList>

namespace tavra::shell {

namespace {

QVariant primeiraLinha()
{
    return Banco::valor(QStringLiteral("SELECT rowid FROM EMPE ORDER BY A1 LIMIT 1"));
}

} // namespace

Loja Loja::le()
{
    Loja l;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3, A4, A5, A6, A10, x10 FROM EMPE ORDER BY A1 LIMIT 1"));
    if (!q.isActive() || !q.next())
        return l;
    l.nome = Banco::texto(q.value(0));
    l.telefone = Banco::texto(q.value(1));
    l.endereco1 = Banco::texto(q.value(2));
    l.endereco2 = Banco::texto(q.value(3));
    l.mensagem1 = Banco::texto(q.value(4));
    l.mensagem2 = Banco::texto(q.value(5));
    l.impressora = Banco::texto(q.value(6));
    l.cor = Banco::texto(q.value(7));
    return l;
}

QString Loja::portaValida(const QString& porta)
{
    return QStringList{QStringLiteral("LPT1"), QStringLiteral("USB")}.contains(porta) ? porta : QStringLiteral("LPT1");
}

QString Loja::corValida(const QString& c)
{
    return QStringList{QStringLiteral("VERDE"), QStringLiteral("AZUL"), QStringLiteral("PRETO"), QStringLiteral("ROSA")}.contains(c)
               ? c
               : QStringLiteral("VERDE");
}

bool Loja::grava()
{
    impressora = portaValida(impressora);
    cor = corValida(cor);
    const QVariantList valores{nome, telefone, endereco1, endereco2, mensagem1, mensagem2, impressora, cor};
    const QVariant linha = primeiraLinha();
    if (!linha.isValid()) {
        return Banco::exec(QStringLiteral("INSERT INTO EMPE (A1, A2, A3, A4, A5, A6, A10, x10) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           valores);
    }
    QSqlQuery q = Banco::sql(QStringLiteral("UPDATE EMPE SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?, A10 = ?, x10 = ? "
                                            "WHERE rowid = ?"),
                             QVariantList(valores) << linha);
    return q.isActive() && q.numRowsAffected() == 1;
}

} // namespace tavra::shell
