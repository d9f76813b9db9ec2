/*
 * Maps a bill (DadosDuplicata) onto table DP through one shared LivroDocumentos. The text fields
 * travel through textos, while the invoice value A2, the value A4 and the due date A5 are
 * converted by hand on both the load and the save. The book searches by A5, filters the person by
 * A9 and reads its amount from A4.
 */
#include "documents/livroduplicatas.h"

namespace tavra {

namespace {

using TextoDuplicata = CampoTexto<DadosDuplicata>;

} // namespace

// This one list drives both load and save, so a column added here is written, read and included
// among the book's columns.
const QList<TextoDuplicata>& LivroDuplicatas::textos()
{
    // clang-format off
    static const QList<TextoDuplicata> t{
        {QStringLiteral("A3"), &DadosDuplicata::fatura},
        {QStringLiteral("A6"), &DadosDuplicata::desconto},
        {QStringLiteral("A7"), &DadosDuplicata::descontoAte},
        {QStringLiteral("A8"), &DadosDuplicata::condicoes},
        {QStringLiteral("A9"), &DadosDuplicata::sacado},
        {QStringLiteral("A10"), &DadosDuplicata::endereco},
        {QStringLiteral("A11"), &DadosDuplicata::municipio},
        {QStringLiteral("A12"), &DadosDuplicata::cep},
        {QStringLiteral("A13"), &DadosDuplicata::pracaPagamento},
        {QStringLiteral("A14"), &DadosDuplicata::documentoFiscal},
        {QStringLiteral("A15"), &DadosDuplicata::inscricao},
        {QStringLiteral("A16"), &DadosDuplicata::extenso},
        {QStringLiteral("A17"), &DadosDuplicata::telefone},
    };
    // clang-format on
    return t;
}

// R19 and R20 are in the column list but never set by grava, so each save writes them empty.
const LivroDocumentos& LivroDuplicatas::livro()
{
    // Besides the texts: the two values, the due date, the store data (R15..R18) and R19, R20, kept empty.
    static const LivroDocumentos l(
        QStringLiteral("DP"),
        LivroDocumentos::colunas(textos(), {QStringLiteral("A2"), QStringLiteral("A4"), QStringLiteral("A5"),
                                            QStringLiteral("R15"), QStringLiteral("R16"), QStringLiteral("R17"),
                                            QStringLiteral("R18"), QStringLiteral("R19"), QStringLiteral("R20")}),
        QStringLiteral("A5"), QStringLiteral("A9"), QStringLiteral("A4"));
    return l;
}

Achado<LivroDuplicatas::Carregado> LivroDuplicatas::carrega(const QString& numero)
{
    // An empty or null A2 or A4 loads as no value, and an empty A5 loads as an invalid date.
    return livro().carrega(numero, textos(), [](const QVariantHash& v, DadosDuplicata& d) {
        d.valorFatura = LivroDocumentos::valor(v.value(QStringLiteral("A2")));
        d.valor = LivroDocumentos::valor(v.value(QStringLiteral("A4")));
        d.vencimento = LivroDocumentos::data(v.value(QStringLiteral("A5")));
    });
}

LivroDocumentos::Resultado LivroDuplicatas::grava(const DadosDuplicata& duplicata, bool proximoLivre,
                                                  const std::optional<LivroDocumentos::Origem>& carregado,
                                                  LivroDocumentos::Origem* gravado)
{
    // Fills the texts and R15..R18 first, then adds the three converted columns; every other book
    // column is written empty.
    QVariantHash valores = LivroDocumentos::valores(textos(), duplicata);
    valores.insert(QStringLiteral("A2"), LivroDocumentos::paraTabela(duplicata.valorFatura));
    valores.insert(QStringLiteral("A4"), LivroDocumentos::paraTabela(duplicata.valor));
    valores.insert(QStringLiteral("A5"), LivroDocumentos::paraTabela(duplicata.vencimento));
    return livro().grava(duplicata.numero, valores, proximoLivre, carregado, gravado);
}

std::optional<QList<LivroDuplicatas::Linha>> LivroDuplicatas::pesquisa(const QDate& de, const QDate& ate,
                                                                       const QString& sacado)
{
    // The order of this list fixes the indexes read below: 0 due date, 1 drawee, 2 value, 3
    // number.
    const auto linhas = livro().pesquisa(
        {QStringLiteral("A5"), QStringLiteral("A9"), QStringLiteral("A4"), QStringLiteral("CODIGO")}, de, ate, sacado);
    if (!linhas)
        return std::nullopt;
    QList<Linha> r;
    for (const QVariantList& l : *linhas)
        r.append(
            {LivroDocumentos::data(l.at(0)), Banco::texto(l.at(1)), Money::fromDb(l.at(2)), Banco::texto(l.at(3))});
    return r;
}

} // namespace tavra
