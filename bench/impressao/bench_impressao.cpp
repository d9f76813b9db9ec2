// Time to render a 1,000-row list with groups and totals to PDF: a shop's longest ordinary list.
#include "common/banco.h"
#include "common/impressao/impressao.h"
#include "common/money.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace tavra;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!pasta.isValid() || !Banco::abre(pasta.path()))
        return 1;
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    Banco::exec(QStringLiteral("CREATE TABLE TESTEVENDAS (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD REAL, DATA TEXT)"));
    {
        Transacao t;
        const QStringList grupos{QStringLiteral("Calçados"), QStringLiteral("Acessórios"), QStringLiteral("Bermudas"),
                                 QStringLiteral("Camisas"), QStringLiteral("Vestidos")};
        for (int i = 0; i < linhas; ++i)
            Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES (?, ?, ?, ?, ?)"),
                        {grupos.at(i % grupos.size()), QStringLiteral("Produto de número %1").arg(i),
                         Money::fromCentavos(1990 + i).toDb(), double(i % 7 + 1),
                         QDate(2024, 1, 1).addDays(i % 365).toString(Qt::ISODate)});
        t.confirma();
    }
    const Relatorio r{QStringLiteral(BENCH_MODELO), QStringLiteral("TESTEVENDAS"), {}, std::nullopt,
                      {{QStringLiteral("titulo"), QStringLiteral("Vendas por grupo")}}};
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    for (int vez = 1; vez <= 3; ++vez) {
        QElapsedTimer relogio;
        relogio.start();
        if (!ImprimeRelatorio(r, Destino::Pdf, pdf)) {
            std::fprintf(stderr, "falhou\n");
            return 1;
        }
        std::printf("%d linhas em PDF, execução %d: %lld ms\n", linhas, vez, static_cast<long long>(relogio.elapsed()));
    }
    Banco::fecha();
    return 0;
}
