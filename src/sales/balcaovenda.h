#pragma once

#include "common/formulario.h"
#include "sales/vendaemcurso.h"
#include "sales/vendagravada.h"

#include <QAbstractButton>
#include <QString>
#include <QStyle>
#include <optional>

class QTableWidget;
class QWidget;

namespace tavra {

// What a page of the counter sale asks of the window that holds the pages together: the sale on screen,
// the figures every page shows, and moving between the pages.
class BalcaoVenda
{
public:
    virtual ~BalcaoVenda() = default;

    // The recorded sale on screen (recalled); none while a new sale is typed.
    virtual const std::optional<VendaGravada>& gravada() const = 0;
    // Whether the screen shows a recorded sale (recalled, or just recorded): nothing typed over it is stored.
    virtual bool vendaGravadaNaTela() const = 0;
    // Says so when a recorded sale is on screen, which nothing typed may change.
    virtual bool recusaSeGravada() = 0;
    // The number of the recorded sale on screen; empty while a new sale is typed.
    virtual QString numeroNaTela() const = 0;
    // How many item lines the item page shows.
    virtual int itensNaTela() const = 0;
    // Draws the sale's figures on the item page and on the closing page.
    virtual void mostraTotais() = 0;
    // A discount the items no longer carry is shown as none.
    virtual void zeraDesconto() = 0;
    // A sale was just recorded: the item page waits for the next sale's first code, one piece at a time.
    virtual void esperaProximaVenda() = 0;
    // Tells the clerk how an action on a whole sale went (recorded, reversed) on the item page's notice line,
    // where it stays until the next such action: a box would take the keys of a code scanned right after.
    virtual void avisa(const QString& texto) = 0;
    // Shows a page with the focus on that field, or on the page's first field.
    virtual void mostraPagina(int pagina, QWidget* campo = nullptr) = 0;
    // Finishes the field being typed, as leaving it does; false when it was refused.
    virtual bool concluiCampoAtual() = 0;
    // Empties the screen for the next sale; over a sale typed and not recorded, only when the clerk says so.
    virtual void novaVenda() = 0;
    // Shows the recorded sale of that number; false, with the message, when there is none or it is unreadable,
    // or when the clerk keeps the sale typed and not recorded.
    virtual bool carregaVenda(const QString& numero) = 0;
};

// The look the counter sale's pages share.
namespace balcao {

inline const QString Zero = QStringLiteral("0,00");
inline const QString FormatoData = QStringLiteral("dd/MM/yyyy");
inline const QString VendaNaoEncontrada = QStringLiteral("Venda não encontrada.");
inline const QString VendaJaGravada =
    QStringLiteral("Esta venda já está gravada. Clique em \"02- Nova venda\" para começar outra.");

void celula(QTableWidget* g, int linha, int coluna, const QString& texto, Qt::Alignment alinhamento = {});
QString textoCelula(const QTableWidget* g, int linha, int coluna);
void somenteLeitura(QTableWidget* g);
// Headings and widths of a grid; the last column takes what is left.
void cabecalho(QTableWidget* g, const QStringList& titulos, const QList<int>& larguras);
// A button of the page, by its name, does that.
template <class Acao> void liga(QWidget* pagina, const char* botao, Acao acao)
{
    QObject::connect(controle<QAbstractButton>(pagina, QString::fromLatin1(botao)), &QAbstractButton::clicked, pagina,
                     acao);
}
// A small button without a caption: its picture, and what it does when pointed at. Enter in the field
// beside it passes it over.
void comFigura(QAbstractButton* botao, QStyle::StandardPixmap figura, const QString& dica);
// Moves the focus once the focus change under way is over.
void focaDepois(QWidget* campo);

} // namespace balcao

} // namespace tavra
