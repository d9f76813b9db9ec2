#include "common/tabelas.h"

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
    DefTabela lay{QStringLiteral("lay"), {{QStringLiteral("lay"), Tipo::Texto}}, {}, {{{QStringLiteral("lay"), QStringLiteral("1")}}}};

    DefTabela empe{QStringLiteral("EMPE"), colunas({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                                   QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A6"),
                                                   QStringLiteral("A7"), QStringLiteral("A8"), QStringLiteral("A9"),
                                                   QStringLiteral("A10"), QStringLiteral("x10")},
                                                  Tipo::Texto),
                   {},
                   {{{QStringLiteral("A1"), QString()}}}};

    DefTabela cdsen{QStringLiteral("CDSEN"), {{QStringLiteral("CODIGO"), Tipo::Texto}}, {}, {{{QStringLiteral("CODIGO"), QStringLiteral("1")}}}};
    cdsen.colunas += serie(QStringLiteral("A"), 1, 20, Tipo::Texto);

    return {lay, empe, cdsen};
}

} // namespace tavra::tabelas
