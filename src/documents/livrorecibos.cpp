/*
 * Maps a receipt (DadosRecibo) onto table RECI through one shared LivroDocumentos. The texts go
 * through textos, while the date R4 and the amount R9 are converted on load and on save. A receipt
 * is only inserted, never replaced, because no loaded document is ever passed on.
 */
#include "documents/livrorecibos.h"

namespace tavra {

namespace {

using TextoRecibo = CampoTexto<DadosRecibo>;

} // namespace

const QList<TextoRecibo>& LivroRecibos::textos()
{
    // clang-format off
    static const QList<TextoRecibo> t{
        {QStringLiteral("R2"), &DadosRecibo::pagador},
        {QStringLiteral("R3"), &DadosRecibo::documentoFiscal},
        {QStringLiteral("R5"), &DadosRecibo::endereco},
        {QStringLiteral("R6"), &DadosRecibo::bairro},
        {QStringLiteral("R7"), &DadosRecibo::cidade},
        {QStringLiteral("R8"), &DadosRecibo::uf},
        {QStringLiteral("R10"), &DadosRecibo::extenso},
        {QStringLiteral("R11"), &DadosRecibo::referente},
        {QStringLiteral("R12"), &DadosRecibo::bancoCheque},
        {QStringLiteral("R13"), &DadosRecibo::recebidoPor},
    };
    // clang-format on
    return t;
}

// R4 is the search date, R2 the payer who can be filtered, and R9 the amount; R19..R21 are listed
// but never set, so they are stored empty.
const LivroDocumentos& LivroRecibos::livro()
{
    // Besides the texts: the date, the amount, the store data (R15..R18) and R19..R21, kept empty.
    static const LivroDocumentos l(
        QStringLiteral("RECI"),
        LivroDocumentos::colunas(textos(), {QStringLiteral("R4"), QStringLiteral("R9"), QStringLiteral("R15"),
                                            QStringLiteral("R16"), QStringLiteral("R17"), QStringLiteral("R18"),
                                            QStringLiteral("R19"), QStringLiteral("R20"), QStringLiteral("R21")}),
        QStringLiteral("R4"), QStringLiteral("R2"), QStringLiteral("R9"));
    return l;
}

Achado<LivroRecibos::Carregado> LivroRecibos::carrega(const QString& numero)
{
    return livro().carrega(numero, textos(), [](const QVariantHash& v, DadosRecibo& r) {
        // An empty R4 loads as an invalid date, and a null R9 loads as no amount.
        r.data = LivroDocumentos::data(v.value(QStringLiteral("R4")));
        r.valor = LivroDocumentos::valor(v.value(QStringLiteral("R9")));
    });
}

LivroDocumentos::Resultado LivroRecibos::insere(const DadosRecibo& recibo, bool proximoLivre,
                                                LivroDocumentos::Origem* gravado)
{
    // A receipt dated on no real day could never be found by its date.
    if (!recibo.data.isValid())
        return LivroDocumentos::Resultado::Falha;
    QVariantHash valores = LivroDocumentos::valores(textos(), recibo);
    valores.insert(QStringLiteral("R4"), LivroDocumentos::paraTabela(recibo.data));
    valores.insert(QStringLiteral("R9"), LivroDocumentos::paraTabela(recibo.valor));
    // Passing no loaded document means a typed number that is already stored is refused rather
    // than overwritten.
    return livro().grava(recibo.numero, valores, proximoLivre, std::nullopt, gravado);
}

std::optional<QList<LivroRecibos::Linha>> LivroRecibos::pesquisa(const QDate& de, const QDate& ate,
                                                                 const QString& cliente)
{
    // This order fixes the indexes read below: 0 date, 1 payer, 2 number, 3 amount, 4 received by.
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
