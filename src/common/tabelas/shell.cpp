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
