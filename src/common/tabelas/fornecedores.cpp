#include "common/tabelas.h"

// Owner: suppliers

namespace tavra::tabelas {

QList<DefTabela> fornecedores()
{
    // Every column of a supplier is text, kept as typed; the notes (a34) may hold several lines and the
    // registration date (a4) is kept as ISO text.
    DefTabela cli{QStringLiteral("CLI"), {}, {QStringLiteral("a1"), QStringLiteral("a2")}, {}};
    cli.colunas = colunas({QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")}, Tipo::Texto);
    cli.colunas += {{QStringLiteral("a4"), Tipo::Data}};
    cli.colunas += colunas({QStringLiteral("a5"), QStringLiteral("a6"), QStringLiteral("a7"), QStringLiteral("a8"),
                            QStringLiteral("a9"), QStringLiteral("a10"), QStringLiteral("a11"), QStringLiteral("a14"),
                            QStringLiteral("a15"), QStringLiteral("a16"), QStringLiteral("a17"), QStringLiteral("a18"),
                            QStringLiteral("a19"), QStringLiteral("a20"), QStringLiteral("a21"), QStringLiteral("a24"),
                            QStringLiteral("a34")},
                           Tipo::Texto);

    // The contact people of each supplier, under the supplier's code (CD); no key of their own.
    DefTabela contatos{
        QStringLiteral("FORNE2"),
        colunas({QStringLiteral("CD"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}, Tipo::Texto),
        {QStringLiteral("CD")},
        {}};

    // The carriers a supplier may ship through; the register only reads the names (A2).
    DefTabela transportadoras{QStringLiteral("TRAN"),
                              colunas({QStringLiteral("A1"), QStringLiteral("A2")}, Tipo::Texto),
                              {QStringLiteral("A2")},
                              {}};

    return {cli, contatos, transportadoras};
}

} // namespace tavra::tabelas
