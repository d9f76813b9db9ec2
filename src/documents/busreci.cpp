/*
 * Builds the receipt search on top of BuscaDocumentos: a fixed layout of controls, the rows for a
 * period and payer, a report of the period, and the hand-over of a chosen receipt number to the
 * receipt screen. The base class calls linhas to fill the grid and entrega once a row is chosen.
 * The constructor only wires the report button and the grid's choice to escolhe. relatorio reads
 * the two inherited date fields, m_inicio and m_fim, after the field being edited has been
 * settled.
 */
#include "documents/busreci.h"

#include "documents/livrorecibos.h"
#include "documents/recibo.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

namespace {

QList<DefControle> controlesBusreci()
{
    using T = TipoControle;
    // b keeps both buttons out of the tab order.
    const int b = Opcao::ForaDoTab;
    // clang-format off
    return {
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("&Relatório"), 8100, 120, 1300, 450, {}, b},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 9500, 120, 1300, 450, {}, b},
        {QStringLiteral("lblGrid"), T::Rotulo,
         QStringLiteral("PARA CONSULTAR UM PEDIDO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 120, 1620, 9000, 255},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 1890, 10680, 4500},
        {QStringLiteral("lblTL"), T::Rotulo, QStringLiteral("TOTAL:"), 7200, 6510, 1200, 255, {}, Opcao::Direita},
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 8500, 6480, 2300, 315, {}, Opcao::Direita | Opcao::Borda},
    };
    // clang-format on
}

} // namespace

// The five headers and five widths must stay in step with the five texts that linhas puts in each
// row, in the same order.
BUSRECI::BUSRECI(QWidget* parent)
    : BuscaDocumentos({QStringLiteral("Busca Recibo"),
                       QStringLiteral("DATA INICIAL"),
                       controlesBusreci(),
                       10920,
                       6960,
                       QStringLiteral("R2"),
                       QStringLiteral("SSCommand5"),
                       {QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Nr.Rec."),
                        QStringLiteral("Valor"), QStringLiteral("Recebido por")},
                       {1100, 4500, 800, 1200, 2800},
                       3,
                       2,
                       false,
                       false},
                      parent)
{
    // controle finds the button by the name given in controlesBusreci, so the two names must
    // match.
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &BUSRECI::relatorio);
    // Only a receipt's own row chooses it: the header row is no receipt.
    escolhaNaGrade(m_grade, [this](int linha) { escolhe(linha); });
}

// A failed ledger query gives nullopt, which the caller can tell apart from a period with no
// receipts. Each row carries its texts in header order plus the amount as Money.
std::optional<QList<BuscaDocumentos::Linha>> BUSRECI::linhas(const QDate& de, const QDate& ate, const QString& cliente)
{
    const auto recibos = LivroRecibos::pesquisa(de, ate, cliente);
    if (!recibos)
        return std::nullopt;
    QList<Linha> r;
    for (const LivroRecibos::Linha& l : *recibos)
        r.append(
            {{l.data.toString(QStringLiteral("dd/MM/yyyy")), l.cliente, l.numero, l.valor.toString(), l.recebidoPor},
             l.valor});
    return r;
}

void BUSRECI::relatorio()
{
    // A field that refuses its text stops the report before any date is read.
    if (!m_saida->concluiCampoAtual())
        return;
    regraDataBusca(m_fim);
    regraDataBusca(m_inicio);
    Relatorio r;
    r.modelo = QStringLiteral("Rreci");
    r.tabela = QStringLiteral("RECI");
    // The dates are parsed back from the fields' text and passed to the filter on R4 in ISO form,
    // so dd/MM/yyyy becomes yyyy-MM-dd. The period caption keeps the text exactly as typed.
    const QDate de = DataSQL(m_inicio->texto());
    const QDate ate = DataSQL(m_fim->texto());
    r.filtro.entre(QStringLiteral("R4"), de.toString(Qt::ISODate), ate.toString(Qt::ISODate));
    r.parametros.insert(QStringLiteral("periodo"), QStringLiteral("%1 a %2").arg(m_inicio->texto(), m_fim->texto()));
    // The report is previewed rather than sent straight to the printer. A failure to produce it
    // shows the printer warning.
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::erro(Textos::VerifiqueImpressora);
}

void BUSRECI::entrega(const QString& numero)
{
    // Only a receipt screen returned by Janelas::existente gets the number. When there is none,
    // choosing a row does nothing.
    if (auto* recibo = Janelas::existente<RECIBO>(QStringLiteral("RECIBO")))
        recibo->escolhido(numero);
}

} // namespace tavra
