/*
 * Connects the commissions page and the reports menu of an accounts window through a hidden
 * QObject child of that window. The constructor looks up controls by object name, gives the two
 * period fields a today default, and hooks up the search button and three menu actions. A search
 * fills both grids from VendasPeriodo and stamps the salesperson grid with the period it used. The
 * commission report reads back those cells and that stamp, so it only works after a search. The
 * closing prints read their own two date fields and print either a port ticket or a page layout.
 */
#include "finreports/relatorioscontas.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/composto.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/porta.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "finreports/datacampo.h"
#include "finreports/fechamentocaixa.h"
#include "finreports/vendasperiodo.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

namespace {

// The period of the search the salesperson list shows, kept with the list for its report.
constexpr const char* PeriodoBuscado = "periodoComissoes";

// Today as date-field text: the value confereDia writes into a field left without a day.
QString hoje()
{
    return textoDia(Relogio::hoje());
}

// The grid takes ownership of the new item once setItem stores it.
QTableWidgetItem* celula(const QString& texto, bool direita)
{
    auto* item = new QTableWidgetItem(texto);
    if (direita)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Every column after the first (the name) is right-aligned as an amount. Cells past the grid's
// column count are dropped, and a null grid (a control missing from the window) is skipped.
void preencheGrade(QTableWidget* grade, const QList<QStringList>& linhas)
{
    if (!grade)
        return;
    // Emptying the grid before resizing it ensures no cell from an earlier, longer search
    // survives.
    grade->setRowCount(0);
    grade->setRowCount(int(linhas.size()));
    for (int l = 0; l < linhas.size(); ++l)
        for (int c = 0; c < linhas[l].size() && c < grade->columnCount(); ++c)
            grade->setItem(l, c, celula(linhas[l][c], c > 0));
}

// As a child of the accounts window it is destroyed with the window. The QPointer members turn
// null if a control is destroyed first, and each use checks for that.
class RelatoriosContas : public QObject
{
public:
    explicit RelatoriosContas(QWidget* contas) : QObject(contas), m_contas(contas)
    {
        m_inicio = controle<CampoMascara>(contas, QStringLiteral("K1"));
        m_fim = controle<CampoMascara>(contas, QStringLiteral("K2"));
        m_formas = controle<QTableWidget>(contas, QStringLiteral("Grid2"));
        m_vendedores = controle<QTableWidget>(contas, QStringLiteral("Grid3"));
        QList<QWidget*> datas;
        // A field missing from the window is skipped, so only present fields join the exit
        // watcher.
        for (CampoMascara* c : {m_inicio.data(), m_fim.data()})
            if (c) {
                aplicaData(c, RegraData::Hoje, SentidoData::Periodo);
                datas.append(c);
            }
        // Leaving either period field puts today into it when it holds no day.
        m_saida = new SaidaCampo(contas, [](QWidget* campo) { confereDia(static_cast<CampoMascara*>(campo), hoje()); });
        m_saida->observa(datas);

        if (auto* ver = controle<QPushButton>(contas, QStringLiteral("Command1")))
            connect(ver, &QPushButton::clicked, this, [this] { busca(); });
        // Actions are found by these object names; each one found is enabled as it is connected.
        const std::pair<const char*, std::function<void()>> acoes[] = {
            {"FFDD", [this] { relatorioComissao(); }},
            {"Mo", [this] { fechamento(true); }},
            {"sddssds", [this] { fechamento(false); }},
        };
        for (const auto& [nome, acao] : acoes) {
            if (auto* a = contas->findChild<QAction*>(QString::fromLatin1(nome))) {
                a->setEnabled(true);
                connect(a, &QAction::triggered, this, acao);
            }
        }
    }

private:
    // A date of the period: the day in the field, or today (written into it) when it holds no day.
    QDate dia(CampoMascara* campo)
    {
        if (!campo)
            return Relogio::hoje();
        confereDia(campo, hoje());
        return diaDoCampo(campo);
    }

    void busca()
    {
        // If the field being edited is not accepted, nothing is searched, so the period is never
        // read from a half-typed date.
        if (!m_saida->concluiCampoAtual())
            return;
        const QDate de = dia(m_inicio);
        const QDate ate = dia(m_fim);
        std::optional<VendasPeriodo> vendas;
        {
            // The busy cursor covers only the query; the block ends before any message box
            // appears.
            Ampulheta ampulheta;
            vendas = VendasPeriodo::busca(de, ate);
        }
        if (!vendas) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        QList<QStringList> formas;
        for (const VendasPeriodo::Forma& f : vendas->formas)
            formas.append({QStringLiteral(" >") + f.forma, f.total.toString()});
        preencheGrade(m_formas, formas);
        QList<QStringList> vendedores;
        for (const VendasPeriodo::Vendedor& v : vendas->vendedores)
            vendedores.append({QStringLiteral(" >") + v.nome, v.total.toString(), v.percentual, v.comissao.toString()});
        preencheGrade(m_vendedores, vendedores);
        // The stamp holds the days actually searched (with today substituted for a blank field),
        // so the report prints the period of the rows shown, even if the fields have been edited
        // since.
        if (m_vendedores)
            m_vendedores->setProperty(PeriodoBuscado, QStringList{textoDia(de), textoDia(ate)});
    }

    void relatorioComissao()
    {
        // Requires a search that left at least one row. A search with no staff also leaves zero
        // rows and is refused here.
        if (!m_vendedores || m_vendedores->rowCount() == 0 ||
            m_vendedores->property(PeriodoBuscado).toStringList().size() != 2) {
            Mensagem::aviso(QStringLiteral("Primeiro faça a busca das comissões."));
            return;
        }
        QList<QStringList> linhas;
        for (int l = 0; l < m_vendedores->rowCount(); ++l) {
            QStringList celulas;
            for (int c = 0; c < m_vendedores->columnCount(); ++c)
                celulas << (m_vendedores->item(l, c) ? m_vendedores->item(l, c)->text() : QString());
            linhas.append(celulas);
        }
        const QStringList periodo = m_vendedores->property(PeriodoBuscado).toStringList();
        if (!VendasPeriodo::preencheRelatorio(linhas, periodo.at(0), periodo.at(1))) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        // The filled TMP2 table is sent to the preview; a false result means printing could not
        // start.
        if (!ImprimeRelatorio({QStringLiteral("TMP2"), QStringLiteral("TMP2"), {}, {}, {}}, Destino::Visualizar))
            Mensagem::aviso(Textos::VerifiqueImpressora);
    }

    // texto is true for the ticket on a port printer (action Mo) and false for the page layout
    // (action sddssds).
    void fechamento(bool texto)
    {
        // A day left half typed when the menu was chosen is taken as today, as leaving the field would.
        const QDate diaFechamento = dia(controle<CampoMascara>(m_contas, QStringLiteral("D2")));
        const QDate fim = dia(controle<CampoMascara>(m_contas, QStringLiteral("D3")));
        // The printer is chosen before the confirmation and before anything is computed;
        // cancelling either step ends here with no query run.
        if (!SelecionaImpressora(texto ? TipoImpressora::Porta : TipoImpressora::Pagina, QStringLiteral("fechamento")))
            return;
        if (!Mensagem::pergunta(texto ? QStringLiteral("Confirma impressão do ticke de fechamento de caixa?")
                                      : QStringLiteral("Confirma impressão do fechamento de caixa?")))
            return;
        std::optional<FechamentoCaixa> f;
        {
            Ampulheta ampulheta;
            f = FechamentoCaixa::calcula(diaFechamento, fim);
        }
        if (!f) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        bool impresso = false;
        if (texto) {
            impresso = ImprimePorta(f->linhasTexto(), QStringLiteral("Fechamento de caixa"));
        } else {
            QList<LinhaPecas> linhas;
            // Each line of the graphic layout becomes a row holding a single piece.
            for (const QString& l : f->linhasGrafico())
                linhas.append({{l, 1}});
            impresso = ImprimeComposto(linhas, OpcoesComposto{10, QStringLiteral("Fechamento de caixa")});
        }
        if (!impresso)
            Mensagem::aviso(Textos::VerifiqueImpressora);
    }

    QWidget* m_contas;
    QPointer<CampoMascara> m_inicio;
    QPointer<CampoMascara> m_fim;
    QPointer<QTableWidget> m_formas;
    QPointer<QTableWidget> m_vendedores;
    SaidaCampo* m_saida = nullptr;
};

} // namespace

// No pointer is kept: the window owns the new object through its QObject parent. A null window
// does nothing.
void ligaRelatoriosContas(QWidget* contas)
{
    if (contas)
        new RelatoriosContas(contas);
}

} // namespace tavra
