#include "documents/livroduplicatas.h"

namespace tavra {

namespace {

// DP's columns besides the number: A2..A17 the bill, R15..R18 the store data, R19 and R20 kept empty.
const QStringList ColunasDuplicata{
    QStringLiteral("A2"),  QStringLiteral("A3"),  QStringLiteral("A4"),  QStringLiteral("A5"),  QStringLiteral("A6"),
    QStringLiteral("A7"),  QStringLiteral("A8"),  QStringLiteral("A9"),  QStringLiteral("A10"), QStringLiteral("A11"),
    QStringLiteral("A12"), QStringLiteral("A13"), QStringLiteral("A14"), QStringLiteral("A15"), QStringLiteral("A16"),
    QStringLiteral("A17"), QStringLiteral("R15"), QStringLiteral("R16"), QStringLiteral("R17"), QStringLiteral("R18"),
    QStringLiteral("R19"), QStringLiteral("R20")};

// Where the store data starts among those columns.
constexpr int LojaDuplicata = 16;

QVariantList linhaDuplicata(const DadosDuplicata& d)
{
    QVariantList v{LivroDocumentos::paraTabela(d.valorFatura),
                   d.fatura,
                   LivroDocumentos::paraTabela(d.valor),
                   LivroDocumentos::paraTabela(d.vencimento),
                   d.desconto,
                   d.descontoAte,
                   d.condicoes,
                   d.sacado,
                   d.endereco,
                   d.municipio,
                   d.cep,
                   d.pracaPagamento,
                   d.documentoFiscal,
                   d.inscricao,
                   d.extenso,
                   d.telefone};
    v += LivroDocumentos::paraTabela(d.loja);
    v += QVariantList{QString(), QString()};
    return v;
}

DadosDuplicata duplicataDe(const LivroDocumentos::Lido& lido)
{
    auto texto = [&lido](int i) { return Banco::texto(lido.valores.value(i)); };
    DadosDuplicata d;
    d.numero = lido.origem.numero;
    d.valorFatura = LivroDocumentos::valor(lido.valores.value(0));
    d.fatura = texto(1);
    d.valor = LivroDocumentos::valor(lido.valores.value(2));
    d.vencimento = LivroDocumentos::data(lido.valores.value(3));
    d.desconto = texto(4);
    d.descontoAte = texto(5);
    d.condicoes = texto(6);
    d.sacado = texto(7);
    d.endereco = texto(8);
    d.municipio = texto(9);
    d.cep = texto(10);
    d.pracaPagamento = texto(11);
    d.documentoFiscal = texto(12);
    d.inscricao = texto(13);
    d.extenso = texto(14);
    d.telefone = texto(15);
    d.loja = LivroDocumentos::loja(lido.valores, LojaDuplicata);
    return d;
}

} // namespace

const LivroDocumentos& LivroDuplicatas::livro()
{
    static const LivroDocumentos l(QStringLiteral("DP"), ColunasDuplicata, QStringLiteral("A5"), QStringLiteral("A9"), QStringLiteral("A4"));
    return l;
}

Achado<LivroDuplicatas::Carregado> LivroDuplicatas::carrega(const QString& numero)
{
    return livro().carrega<DadosDuplicata>(numero, duplicataDe);
}

LivroDocumentos::Resultado LivroDuplicatas::grava(const DadosDuplicata& duplicata, bool proximoLivre,
                                                  const std::optional<LivroDocumentos::Origem>& carregado,
                                                  LivroDocumentos::Origem* gravado)
{
    return livro().grava(duplicata.numero, linhaDuplicata(duplicata), proximoLivre, carregado, gravado);
}

std::optional<QList<LivroDuplicatas::Linha>> LivroDuplicatas::pesquisa(const QDate& de, const QDate& ate,
                                                                       const QString& sacado)
{
    const auto linhas = livro().pesquisa(
        {QStringLiteral("A5"), QStringLiteral("A9"), QStringLiteral("A4"), QStringLiteral("CODIGO")}, de, ate, sacado);
    if (!linhas)
        return std::nullopt;
    QList<Linha> r;
    for (const QVariantList& l : *linhas)
        r.append({LivroDocumentos::data(l.at(0)), Banco::texto(l.at(1)), Money::fromDb(l.at(2)), Banco::texto(l.at(3))});
    return r;
}

} // namespace tavra
