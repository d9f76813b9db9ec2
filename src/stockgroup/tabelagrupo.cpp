#include "stockgroup/tabelagrupo.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/tabelatrabalho.h"
#include "common/tamanhos.h"
#include "products/gradetamanhos.h"
#include "products/referenciasgrupo.h"
#include "stockquery/saldoestoque.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// A price as the table shows it: "###,##0.00", nothing when the reference has none.
QString preco(const std::optional<Money>& valor)
{
    return valor ? valor->toString() : QString();
}

} // namespace

std::optional<TabelaGrupo> TabelaGrupo::monta(const QString& grupo, int primeira, const Progresso& progresso)
{
    if (primeira < 1 || primeira + Tamanhos - 1 > NumeroTamanhos)
        return std::nullopt;
    const std::optional<QList<Referencia>> referencias = referenciasDoGrupo(grupo);
    if (!referencias)
        return std::nullopt;

    TabelaGrupo t;
    t.m_grupo = grupo;
    t.m_primeira = primeira;
    const std::optional<QStringList> nomes = GradeTamanhos::le();
    if (!nomes)
        return std::nullopt;
    for (int p = primeira; p < primeira + Tamanhos; ++p)
        t.m_tamanhos << nomes->value(p - 1);

    int feitas = 0;
    for (const Referencia& r : *referencias) {
        const QString& gr = r.chave;
        QStringList linha{gr, r.descricao, preco(r.precoVista), preco(r.precoPrazo)};
        // Only the sizes the reference comes in are worth a figure; the balance of the half of the grid
        // the table shows comes from one reading of the reference's movements.
        std::optional<SaldoPorTamanho> saldo;
        for (int p = primeira; p < primeira + Tamanhos; ++p) {
            if (r.tamanhos[size_t(p - 1)] != QLatin1String("SIM")) {
                linha << QString();
                continue;
            }
            if (!saldo) {
                // A stock that cannot be read is no table: zeros would pass for an empty shelf.
                const Achado<SaldoPorTamanho> lido = LeSaldoEstoque(gr, primeira, primeira + Tamanhos - 1);
                if (lido.falhou())
                    return std::nullopt;
                saldo = lido.valorOu({});
            }
            linha << textoSaldo((*saldo)[p - 1]);
        }
        t.m_linhas.append(linha);
        if (progresso)
            progresso(++feitas);
    }
    return t;
}

QStringList TabelaGrupo::titulos() const
{
    return QStringList{QStringLiteral("Refer."), QStringLiteral("Descrição do produto"), QStringLiteral("Vlr.a vista"),
                       QStringLiteral("Vlr.a prazo")} +
           m_tamanhos;
}

bool TabelaGrupo::gravaTrabalho() const
{
    QStringList colunas{QStringLiteral("GRUPO")};
    for (int i = 1; i <= Tamanhos; ++i)
        colunas << QStringLiteral("A%1").arg(i);
    for (int i = 1; i <= Colunas; ++i)
        colunas << QStringLiteral("X%1").arg(i);
    TabelaTrabalho tabela(QStringLiteral("TMP12"), colunas);
    QVariantList valores;
    valores.reserve(colunas.size());
    for (const QStringList& linha : m_linhas) {
        valores.clear();
        valores << m_grupo;
        for (const QString& nome : m_tamanhos)
            valores << nome;
        for (const QString& celula : linha)
            valores << celula;
        if (!tabela.adicionaNaOrdem(valores))
            return false;
    }
    return tabela.conclui();
}

} // namespace tavra
