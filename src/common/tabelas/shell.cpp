#include "common/tabelas.h"

// Owner: app

namespace tavra::tabelas {

DefTabela listaOpcoes(const QString& nome, const QStringList& iniciais)
{
    DefTabela t{nome, {{QStringLiteral("A1"), Tipo::Texto}}, {QStringLiteral("A1")}, {}};
    for (const QString& v : iniciais)
        t.linhasIniciais.append({{QStringLiteral("A1"), v}});
    return t;
}

DefTabela numeroDado(const QString& nome, const QString& tabela, const QString& coluna, int largura,
                     const QStringList& sementes)
{
    const QString velho = QStringLiteral("OLD.\"%1\"").arg(coluna);
    // Only the numbers the store gives: all digits, of the register's width.
    const QString doRegistro = QStringLiteral("length(%1) = %2 AND %1 NOT GLOB '*[^0-9]*'");
    const QString anota =
        QStringLiteral("BEGIN UPDATE \"%1\" SET ULTIMO = %2 WHERE COALESCE(ULTIMO, '') < %2; END").arg(nome, velho);
    DefTabela t{nome, {{QStringLiteral("ULTIMO"), Tipo::Texto}}, {}, {}};
    t.gatilhos = {
        {QStringLiteral("tg_%1_delete").arg(nome),
         QStringLiteral("CREATE TRIGGER tg_%1_delete AFTER DELETE ON \"%2\" FOR EACH ROW WHEN %3 %4")
             .arg(nome, tabela, doRegistro.arg(velho).arg(largura), anota)},
        {QStringLiteral("tg_%1_update").arg(nome),
         QStringLiteral("CREATE TRIGGER tg_%1_update AFTER UPDATE OF \"%2\" ON \"%3\" FOR EACH ROW WHEN %4 AND "
                        "%5 IS NOT NEW.\"%2\" %6")
             .arg(nome, coluna, tabela, doRegistro.arg(velho).arg(largura), velho, anota)}};
    t.origem = tabela;
    // The row, then the highest of what the note held and what the store names; never lower than before.
    QStringList maiores{QStringLiteral("SELECT ULTIMO AS N FROM \"%1\"").arg(nome)};
    for (const QString& s : sementes)
        maiores << QStringLiteral("SELECT * FROM (%1)").arg(s);
    t.refaz = {
        QStringLiteral("INSERT INTO \"%1\" (ULTIMO) SELECT '' WHERE NOT EXISTS (SELECT 1 FROM \"%1\")").arg(nome),
        QStringLiteral("UPDATE \"%1\" SET ULTIMO = (SELECT COALESCE(MAX(N), '') FROM (%2) WHERE %3)")
            .arg(nome, maiores.join(QStringLiteral(" UNION ALL ")), doRegistro.arg(QStringLiteral("N")).arg(largura))};
    t.linhasIniciais.append({{QStringLiteral("ULTIMO"), QString()}});
    return t;
}

QList<DefTabela> shell()
{
    // The menu layout: "1" the tiles with function keys, "2" the button bar. Changed outside the program.
    DefTabela lay{QStringLiteral("lay"),
                  {{QStringLiteral("lay"), Tipo::Texto}},
                  {},
                  {{{QStringLiteral("lay"), QStringLiteral("1")}}}};

    // The store's own data, one row. The row arrives with every new store, so a save always has a row to
    // write into.
    const QStringList colunasLoja{QStringLiteral("A1"),  QStringLiteral("A2"), QStringLiteral("A3"),
                                  QStringLiteral("A4"),  QStringLiteral("A5"), QStringLiteral("A6"),
                                  QStringLiteral("A7"),  QStringLiteral("A8"), QStringLiteral("A9"),
                                  QStringLiteral("A10"), QStringLiteral("x10")};
    QVariantMap linhaLoja;
    for (const QString& c : colunasLoja)
        linhaLoja.insert(c, QStringLiteral(""));
    linhaLoja.insert(QStringLiteral("A10"), QStringLiteral("LPT1"));
    linhaLoja.insert(QStringLiteral("x10"), QStringLiteral("VERDE"));
    DefTabela empe{QStringLiteral("EMPE"), colunas(colunasLoja, Tipo::Texto), {}, {linhaLoja}};

    // The passwords row (CODIGO "1"): A1 the main password, the others the module passwords. Each column
    // holds a salted hash ("salt$hex"), never the password; an empty text means no password. A new store
    // starts with every column empty, so every module opens and the password editor is open to set them.
    DefTabela cdsen{QStringLiteral("CDSEN"), {{QStringLiteral("CODIGO"), Tipo::Texto}}, {}, {}};
    cdsen.colunas += serie(QStringLiteral("A"), 1, 20, Tipo::Texto);
    QVariantMap linhaSenhas{{QStringLiteral("CODIGO"), QStringLiteral("1")}};
    for (const DefColuna& c : cdsen.colunas)
        if (c.nome != QLatin1String("CODIGO"))
            linhaSenhas.insert(c.nome, QStringLiteral(""));
    cdsen.linhasIniciais.append(linhaSenhas);

    return {lay, empe, cdsen};
}

} // namespace tavra::tabelas
