#include "comum/loja.h"

#include "common/banco.h"
#include "common/mensagem.h"
#include "comum/geraloja.h"
#include "sales/itensvenda.h"
#include "stockquery/saldoestoque.h"

#include <QDir>
#include <cstdio>

namespace tavra::bench {

void semTela()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Mensagem::instalaRespondedor([](const Mensagem::Pedido& p) {
        std::printf("(message answered: \"%s\")\n", qPrintable(p.texto));
        const bool pergunta = p.tipo == Mensagem::Tipo::SimNao || p.tipo == Mensagem::Tipo::SimNaoCancela;
        return Mensagem::Retorno{pergunta ? Mensagem::Resposta::Nao : Mensagem::Resposta::Ok, p.valorInicial};
    });
}

QString pastaDados(int argc, char** argv, const QString& padrao)
{
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(padrao);
    QDir().mkpath(pasta);
    return pasta;
}

bool abreLoja(const QString& pasta, bool gera)
{
    // As at start-up: the stock balance subtracts what was sold.
    defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    if (!Banco::abre(pasta)) {
        std::fprintf(stderr, "cannot open the database in %s\n", qPrintable(pasta));
        return false;
    }
    if (gera && conta("GRUPO") == 0) {
        std::printf("generating the store in %s ...\n", qPrintable(pasta));
        if (!geraLoja(TamanhoLoja{})) {
            std::fprintf(stderr, "generation failed\n");
            return false;
        }
        Banco::abre(pasta);
    }
    return true;
}

long long conta(const char* tabela)
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLongLong();
}

} // namespace tavra::bench
