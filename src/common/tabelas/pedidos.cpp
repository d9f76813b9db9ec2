#include "common/tabelas.h"

// Owner: orders

namespace tavra::tabelas {

// Customer orders live in the exit lines (SAI, with its order columns); orders own the list of their
// payment forms and the work table their print is filled into.
//
// FP: the order payment forms (option list).
// IMPEDIDO: one order as printed, one row per line, the header repeated on every row: the order's
// number, customer, date (ISO), order number (TIPO), representative (EE5) and header fields B1..B24,
// pieces (NR), products total (TL), discount (DES), total (TOTAL) and number of lines (ITENS); the row's
// place (ORDEM), reference, description, its pieces per size as text (TAMANHOS, "P: 2  M: 1"), pieces, unit
// value, line value and label flag, with the three figures also as printed text (QTDATEXTO, VALORTEXTO,
// SUBTOTALTEXTO). A line with many sizes continues on further rows that hold only TAMANHOS. The header's
// printed texts, each a label with its value and empty when there is no value (TITULO, CABECALHO, DATATEXTO,
// POSICAO, CLIENTE, REPRESENTANTE, CONTATO, TELEFONE, FAX, the three addresses ENDERECO, COBRANCA, ENTREGA
// with their city, state and postal code LOCALENDERECO, LOCALCOBRANCA, LOCALENTREGA, CNPJ, IE,
// FORMAPAGAMENTO, PREVISAO and ROTULOOBS over the notes).
QList<DefTabela> pedidos()
{
    DefTabela impressao{QStringLiteral("IMPEDIDO"), {}, {}, {}};
    impressao.colunas += colunas({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, Tipo::Texto);
    impressao.colunas += {{QStringLiteral("DATA"), Tipo::Data},
                          {QStringLiteral("TIPO"), Tipo::Texto},
                          {QStringLiteral("EE5"), Tipo::Texto}};
    impressao.colunas += serie(QStringLiteral("B"), 1, 24, Tipo::Texto);
    impressao.colunas += {{QStringLiteral("NR"), Tipo::Quantidade},    {QStringLiteral("TL"), Tipo::Dinheiro},
                          {QStringLiteral("DES"), Tipo::Dinheiro},     {QStringLiteral("TOTAL"), Tipo::Dinheiro},
                          {QStringLiteral("ITENS"), Tipo::Inteiro},    {QStringLiteral("ORDEM"), Tipo::Inteiro},
                          {QStringLiteral("REFERENCIA"), Tipo::Texto}, {QStringLiteral("DESCRICAO"), Tipo::Texto},
                          {QStringLiteral("TAMANHOS"), Tipo::Texto},   {QStringLiteral("QTDA"), Tipo::Quantidade},
                          {QStringLiteral("VALOR"), Tipo::Dinheiro},   {QStringLiteral("SUBTOTAL"), Tipo::Dinheiro},
                          {QStringLiteral("ET"), Tipo::Texto}};
    impressao.colunas += colunas(
        {QStringLiteral("QTDATEXTO"), QStringLiteral("VALORTEXTO"), QStringLiteral("SUBTOTALTEXTO")}, Tipo::Texto);
    impressao.colunas += colunas({QStringLiteral("TITULO"),
                                  QStringLiteral("CABECALHO"),
                                  QStringLiteral("DATATEXTO"),
                                  QStringLiteral("POSICAO"),
                                  QStringLiteral("CLIENTE"),
                                  QStringLiteral("REPRESENTANTE"),
                                  QStringLiteral("CONTATO"),
                                  QStringLiteral("TELEFONE"),
                                  QStringLiteral("FAX"),
                                  QStringLiteral("ENDERECO"),
                                  QStringLiteral("LOCALENDERECO"),
                                  QStringLiteral("COBRANCA"),
                                  QStringLiteral("LOCALCOBRANCA"),
                                  QStringLiteral("ENTREGA"),
                                  QStringLiteral("LOCALENTREGA"),
                                  QStringLiteral("CNPJ"),
                                  QStringLiteral("IE"),
                                  QStringLiteral("FORMAPAGAMENTO"),
                                  QStringLiteral("PREVISAO"),
                                  QStringLiteral("ROTULOOBS")},
                                 Tipo::Texto);
    return {listaOpcoes(QStringLiteral("FP")), impressao};
}

} // namespace tavra::tabelas
