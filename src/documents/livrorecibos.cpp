#include "documents/livrorecibos.h"

namespace tavra {

namespace {

// RECI's columns besides the number: R2..R13 the receipt, R15..R18 the store data, R19..R21 kept empty.
const QStringList ColunasRecibo{
    QStringLiteral("R2"),  QStringLiteral("R3"),  QStringLiteral("R4"),  QStringLiteral("R5"),  QStringLiteral("R6"),
    QStringLiteral("R7"),  QStringLiteral("R8"),  QStringLiteral("R9"),  QStringLiteral("R10"), QStringLiteral("R11"),
    QStringLiteral("R12"), QStringLiteral("R13"), QStringLiteral("R15"), QStringLiteral("R16"), QStringLiteral("R17"),
    QStringLiteral("R18"), QStringLiteral("R19"), QStringLiteral("R20"), QStringLiteral("R21")};

// Where the store data starts among those columns.
constexpr int LojaRecibo = 12;

QVariantList linhaRecibo(const DadosRecibo& r)
{
    QVariantList v{r.pagador,
                   r.documentoFiscal,
                   LivroDocumentos::paraTabela(r.data),
                   r.endereco,
                   r.bairro,
                   r.cidade,
                   r.uf,
                   LivroDocumentos::paraTabela(r.valor),
                   r.extenso,
                   r.referente,
                   r.bancoCheque,
                   r.recebidoPor};
    v += LivroDocumentos::paraTabela(r.loja);
    v += QVariantList{QString(), QString(), QString()};
    return v;
}

DadosRecibo reciboDe(const LivroDocumentos::Lido& lido)
{
    auto texto = [&lido](int i) { return Banco::texto(lido.valores.value(i)); };
    DadosRecibo r;
    r.numero = lido.origem.numero;
    r.pagador = texto(0);
    r.documentoFiscal = texto(1);
    r.data = LivroDocumentos::data(lido.valores.value(2));
    r.endereco = texto(3);
    r.bairro = texto(4);
    r.cidade = texto(5);
    r.uf = texto(6);
    r.valor = LivroDocumentos::valor(lido.valores.value(7));
    r.extenso = texto(8);
    r.referente = texto(9);
    r.bancoCheque = texto(10);
    r.recebidoPor = texto(11);
    r.loja = LivroDocumentos::loja(lido.valores, LojaRecibo);
    return r;
}

} // namespace

const LivroDocumentos& LivroRecibos::livro()
{
    static const LivroDocumentos l(QStringLiteral("RECI"), ColunasRecibo, QStringLiteral("R4"), QStringLiteral("R2"), QStringLiteral("R9"));
    return l;
}

Achado<LivroRecibos::Carregado> LivroRecibos::carrega(const QString& numero)
{
    return livro().carrega<DadosRecibo>(numero, reciboDe);
}

LivroDocumentos::Resultado LivroRecibos::insere(const DadosRecibo& recibo, bool proximoLivre,
                                                LivroDocumentos::Origem* gravado)
{
    // A receipt dated on no real day could never be found by its date.
    if (!recibo.data.isValid())
        return LivroDocumentos::Resultado::Falha;
    return livro().grava(recibo.numero, linhaRecibo(recibo), proximoLivre, std::nullopt, gravado);
}

std::optional<QList<LivroRecibos::Linha>> LivroRecibos::pesquisa(const QDate& de, const QDate& ate,
                                                                 const QString& cliente)
{
    const auto linhas = livro().pesquisa({QStringLiteral("R4"), QStringLiteral("R2"), QStringLiteral("CODIGO"),
                                          QStringLiteral("R9"), QStringLiteral("R13")},
                                         de, ate, cliente);
    if (!linhas)
        return std::nullopt;
    QList<Linha> r;
    for (const QVariantList& l : *linhas)
        r.append({LivroDocumentos::data(l.at(0)), Banco::texto(l.at(1)), Banco::texto(l.at(2)), Money::fromDb(l.at(3)),
                  Banco::texto(l.at(4))});
    return r;
}

} // namespace tavra
