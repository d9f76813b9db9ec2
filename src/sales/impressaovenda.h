#pragma once

#include "common/money.h"
#include "common/opcoes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

class VendaEmCurso;
struct VendaGravada;
struct VendaPesquisada;

// Everything a print of a sale shows: the sale as the counter has it (recorded or not) or as it was
// recorded, and the store's own lines read from its settings at the moment of printing.
struct DadosVendaImpressa
{
    struct Item
    {
        double quantidade = 0;
        QString produto; // ">" code "-" description
        QString tamanho;
        Money unitario;
        Money total;
    };
    // An instalment as the plan shows it; a recalled sale keeps the texts it was recorded with, so a
    // value that is no amount prints as it stands.
    struct Parcela
    {
        QString numero;
        QString vencimento;
        QString valor;
        QString documento;
        QString formaPagamento;
    };

    QString numero; // empty for a sale not recorded yet
    QDate data;
    QList<Item> itens;
    Money subtotal, desconto, total, valorPago, troco, saldo;
    QString cliente, telefone, documento, vendedor, formaPagamento;
    QList<Parcela> parcelas;

    // The store's settings: name, phone, two address lines and the two closing lines of the coupon.
    bool temLoja = false;
    QString loja, telefoneLoja, endereco1, endereco2, rodape1, rodape2;

    // The sale typed at the counter, under its number (empty before it is recorded) and day.
    static DadosVendaImpressa daVenda(const VendaEmCurso& venda, const QString& numero, const QDate& data);
    // A recorded sale read back.
    static DadosVendaImpressa daGravada(const VendaGravada& venda);
    // Reads the store's lines from its settings; false (and no store lines) when they cannot be read.
    bool leLoja();
};

// One piece of a coupon line: a text starting at a column (the first printed character is column 1),
// or, right-aligned, ending at that column so that amounts line up by their last digit.
struct PecaCupom
{
    int coluna = 1;
    QString texto;
    bool direita = false;
};
using LinhaCupom = QList<PecaCupom>;

// The prints of a sale: the three coupon layouts and the work tables of the booklet, the sales summary and
// the A4 sheet.
class ImpressaoVenda
{
public:
    // A: the page printer, after a question; B: plain text for the dot-matrix printer; C: the page printer
    // from the print window, at once.
    enum class Cupom { A, B, C };

    static const QString ConfirmaCupomA;
    static const QString ConfirmaCupomB;
    static const QString SemParcelas; // "Lance o parcelamento antes de imprimir o carnê."
    static const QString TituloGeral; // "Relatório de vendas geral."
    static const QString TituloVendedor;

    static constexpr const char* TabelaCarne = "IMCARNE";
    static constexpr const char* ModeloCarne = "CARNE";
    static constexpr const char* TabelaResumo = "ver";
    static constexpr const char* ModeloResumo = "ver";
    static constexpr const char* TabelaFolha = "impeven";
    static constexpr const char* ModeloFolha = "impeven";
    static constexpr const char* TabelaCaminhos = "impeven1";
    static constexpr const char* TabelaCaminhoEscolhido = "impeven2";
    // The printer paths a sale's prints may go to, as the print window lists and edits them.
    static ListaOpcoes listaCaminhos() { return ListaOpcoes(QString::fromLatin1(TabelaCaminhos)); }
    // The font size of the page coupons.
    static int tamanhoFonte(Cupom modelo) { return modelo == Cupom::C ? 7 : 8; }

    // The coupon's lines, printed at the moment given.
    static QList<LinhaCupom> cupom(const DadosVendaImpressa& venda, Cupom modelo, const QDateTime& agora);
    // Coupon B as the dot-matrix printer gets it: each line's text after the condensed-print prefix, whose
    // two characters count as the line's first two columns.
    static QStringList cupomB(const DadosVendaImpressa& venda, const QDateTime& agora);
    // The lines as plain text: blanks up to each column; a piece whose place the line has passed goes to
    // the same place on a new line.
    static QStringList texto(const QList<LinhaCupom>& linhas);

    // An amount as printed ("###,##0.00"); a text that is no amount prints as it stands.
    static QString valor(const QString& texto);
    static QString quantidade(double q);

    // Refills the booklet's work table: two slips per instalment (the store's and the customer's). The
    // number of rows written, none when the table cannot be written.
    static std::optional<int> preparaCarne(const DadosVendaImpressa& venda);
    // Refills the summary's work table with the lines of the search list, under its title (the
    // salesperson searched for, if any), dated on the day given.
    static std::optional<int> preparaResumo(const QList<VendaPesquisada>& vendas, const QString& vendedor,
                                            const QDate& hoje);
    static QString tituloResumo(const QString& vendedor);
    // Refills the A4 sheet's work table, one row per item (one row without item for a sale without items,
    // so the sheet still shows the sale's heading).
    static std::optional<int> preparaFolha(const DadosVendaImpressa& venda);

    // The printer paths of the print window and the one chosen there.
    static std::optional<QString> caminhoEscolhido();
    static bool guardaCaminho(const QString& caminho);
};

} // namespace tavra
