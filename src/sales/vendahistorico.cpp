/*
 * Builds the page of what a customer bought: a button whose click only emits pedido, so the owner
 * of the page decides when to load, and a read-only five-column grid that mostra fills from
 * GravaVenda::historico, one row per item, newest sale first.
 */
#include "sales/vendahistorico.h"

#include "sales/balcaovenda.h"

#include "common/formulario.h"
#include "common/teclado.h"

#include <QAbstractButton>
#include <QTableWidget>

namespace tavra {

PaginaHistoricoVenda::PaginaHistoricoVenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Pagina4"));
    using T = TipoControle;
    // clang-format off
    constroiFormulario(this, {
        {QStringLiteral("Command20"), T::Botao, QString(), 120, 60, 400, 315},
        {QStringLiteral("Grid11"), T::Grade, QString(), 120, 480, 9900, 5400},
    });
    // clang-format on
    m_historico = controle<QTableWidget>(this, QStringLiteral("Grid11"));
    balcao::cabecalho(m_historico,
                      {QStringLiteral("NR.VENDA"), QStringLiteral("DATA"), QStringLiteral("PRODUTO"),
                       QStringLiteral("VALOR"), QStringLiteral("FORMA DE PAGAMENTO")},
                      {70, 80, 300, 100});
    balcao::somenteLeitura(m_historico);
    auto* botao = controle<QAbstractButton>(this, QStringLiteral("Command20"));
    balcao::comFigura(botao, QStyle::SP_FileDialogContentsView, QStringLiteral("Compras do cliente do fechamento"));
    connect(botao, &QAbstractButton::clicked, this, &PaginaHistoricoVenda::pedido);
}

QWidget* PaginaHistoricoVenda::primeiroCampo() const
{
    return controle<QWidget>(this, QStringLiteral("Command20"));
}

bool PaginaHistoricoVenda::mostra(const QString& cliente)
{
    // The grid is emptied before anything else, so neither an empty name nor a failed read leaves
    // the rows of an earlier customer on show.
    m_historico->setRowCount(0);
    if (cliente.isEmpty())
        return true;
    const auto compras = GravaVenda::historico(cliente);
    if (!compras)
        return false;
    // All rows are created at once, so each balcao::celula call below writes into a row that
    // already exists.
    m_historico->setRowCount(int(compras->size()));
    for (int i = 0; i < compras->size(); ++i) {
        const CompraCliente& c = compras->at(i);
        balcao::celula(m_historico, i, 0, c.numero);
        balcao::celula(m_historico, i, 1, c.data.toString(balcao::FormatoData));
        balcao::celula(m_historico, i, 2, c.produto);
        // This is the whole sale's total, not the item's, so every item of one sale shows the same
        // value.
        balcao::celula(m_historico, i, 3, c.valorVenda.toString(), Qt::AlignRight);
        balcao::celula(m_historico, i, 4, c.pagamento);
    }
    // The stripes are applied only after every row is filled, so they cover all of them.
    ZebraGrid(m_historico);
    return true;
}

} // namespace tavra
