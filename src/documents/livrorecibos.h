#pragma once

#include "documents/livrodocumentos.h"

namespace tavra {

// A receipt: the store declares it received an amount from a payer, on a date, for a purpose.
struct DadosRecibo
{
    QString numero;
    QString pagador;
    QString documentoFiscal; // the payer's CNPJ or CPF, laid out as printed
    QDate data;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    std::optional<Money> valor;
    QString extenso; // the amount in words, as printed
    QString referente;
    QString bancoCheque;
    QString recebidoPor;
    DadosLoja loja; // the store's data when it was issued
};

// The store's receipt book (table RECI): receipts are numbered, stored once and never changed; a wrong
// receipt is deleted and issued again.
class LivroRecibos
{
public:
    // The book itself: its next number, a delete of the one loaded.
    static const LivroDocumentos& livro();

    // The texts of a receipt by column, which is also the receipt screen's field: all but the date (R4)
    // and the amount (R9).
    static const QList<CampoTexto<DadosRecibo>>& textos();

    using Carregado = LivroDocumentos::Carregado<DadosRecibo>;
    // The stored receipt of that number.
    static Achado<Carregado> carrega(const QString& numero);

    // Stores a new receipt. With proximoLivre the number is taken now, inside the save (the next free
    // one); otherwise it is recibo.numero, refused (NumeroOcupado) when stored. A receipt without a real
    // date is refused (Falha). On success *gravado is the row stored.
    static LivroDocumentos::Resultado insere(const DadosRecibo& recibo, bool proximoLivre,
                                             LivroDocumentos::Origem* gravado);

    struct Linha
    {
        QDate data;
        QString cliente;
        QString numero;
        Money valor;
        QString recebidoPor;
    };
    // The receipts dated from de to ate (both included), oldest first, of every payer or (cliente not
    // empty) of the one of that name, letter case and surrounding blanks aside. No value when the table
    // cannot be read.
    static std::optional<QList<Linha>> pesquisa(const QDate& de, const QDate& ate, const QString& cliente = {});
};

} // namespace tavra
