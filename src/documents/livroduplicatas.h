#pragma once

#include "documents/livrodocumentos.h"

namespace tavra {

// A trade bill (duplicata): the invoice it comes from, its value and due date, the discount terms and
// the drawee's data, as printed.
struct DadosDuplicata
{
    QString numero;
    std::optional<Money> valorFatura;
    QString fatura; // the invoice number
    std::optional<Money> valor;
    QDate vencimento; // none when not given
    QString desconto;
    QString descontoAte;
    QString condicoes; // special conditions
    QString sacado;
    QString endereco; // street and district
    QString municipio;
    QString cep;
    QString pracaPagamento;
    QString documentoFiscal; // the drawee's CNPJ or CPF, laid out as printed
    QString inscricao;       // state registration
    QString extenso;         // the value in words, as printed
    QString telefone;
    DadosLoja loja; // the store's data when last saved
};

// The store's bills (table DP), kept under their number: a bill is saved, loaded, changed and saved
// again, deleted and printed.
class LivroDuplicatas
{
public:
    // The book itself: its next number, a delete of the one loaded.
    static const LivroDocumentos& livro();

    // The texts of a bill by column, which is also the bill screen's field: all but the invoice value
    // (A2), the value (A4) and the due date (A5).
    static const QList<CampoTexto<DadosDuplicata>>& textos();

    using Carregado = LivroDocumentos::Carregado<DadosDuplicata>;
    // The stored bill of that number.
    static Achado<Carregado> carrega(const QString& numero);

    // Saves a bill. With proximoLivre (a new bill under the number proposed) the number is taken now,
    // inside the save, as the next free one. Otherwise under duplicata.numero: the bill loaded
    // (carregado) is replaced while it is still as loaded; any other number must be free. On success
    // *gravado is the row stored.
    static LivroDocumentos::Resultado grava(const DadosDuplicata& duplicata, bool proximoLivre,
                                            const std::optional<LivroDocumentos::Origem>& carregado,
                                            LivroDocumentos::Origem* gravado);

    struct Linha
    {
        QDate vencimento;
        QString sacado;
        Money valor;
        QString numero;
    };
    // The bills due from de to ate (both included), soonest first, of every drawee or (sacado not empty)
    // of the one of that name, letter case and surrounding blanks aside. No value when the table cannot
    // be read.
    static std::optional<QList<Linha>> pesquisa(const QDate& de, const QDate& ate, const QString& sacado = {});
};

} // namespace tavra
