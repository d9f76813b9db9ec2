#include "sales/impressoesvenda.h"

#include "common/impressao/composto.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/porta.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "sales/vendaimpre.h"

namespace tavra {

namespace {

// The coupon's lines on the page printer, in Arial (or its metric twin) bold; a right-aligned piece ends at
// its column, so amounts line up by their last digit, and its rules span their columns as on the dot-matrix
// printer.
bool imprimeComposto(const QList<LinhaCupom>& linhas, int tamanhoFonte, const QString& titulo)
{
    QList<LinhaPecas> pecas;
    for (const LinhaCupom& linha : linhas) {
        pecas.append(LinhaPecas());
        for (const PecaCupom& p : linha)
            pecas.last().append(PecaComposta{p.texto, p.coluna, p.direita});
    }
    return ImprimeComposto(pecas, {tamanhoFonte, titulo, true});
}

bool falhou()
{
    Mensagem::aviso(Textos::VerifiqueImpressora);
    return false;
}

} // namespace

bool imprimeCupom(QWidget* pai, const DadosVendaImpressa& venda, ImpressaoVenda::Cupom modelo)
{
    using C = ImpressaoVenda::Cupom;
    if (modelo != C::C &&
        !Mensagem::pergunta(modelo == C::A ? ImpressaoVenda::ConfirmaCupomA : ImpressaoVenda::ConfirmaCupomB))
        return false;
    // Coupon C has the dialog too: printing at once, it would go wherever the last print went.
    const TipoImpressora tipo = modelo == C::B ? TipoImpressora::Porta : TipoImpressora::Pagina;
    if (!DialogoImpressora::dialogo(tipo, 0, pai, QStringLiteral("cupom")))
        return false;
    // Named in the print system's queue by its sale, where the clerk tells it from the other jobs.
    const QString titulo =
        venda.numero.isEmpty() ? QStringLiteral("Cupom") : QStringLiteral("Cupom venda ") + venda.numero.trimmed();
    const bool ok = modelo == C::B ? ImprimePorta(ImpressaoVenda::cupomB(venda, Relogio::agora()), titulo)
                                   : imprimeComposto(ImpressaoVenda::cupom(venda, modelo, Relogio::agora()),
                                                     ImpressaoVenda::tamanhoFonte(modelo), titulo);
    return ok || falhou();
}

bool imprimeCarne(QWidget* pai, const DadosVendaImpressa& venda)
{
    if (venda.parcelas.isEmpty()) {
        Mensagem::aviso(ImpressaoVenda::SemParcelas);
        return false;
    }
    if (!DialogoImpressora::dialogo(TipoImpressora::Pagina, 0, pai, QString::fromLatin1(ImpressaoVenda::ModeloCarne)))
        return false;
    if (!ImpressaoVenda::preparaCarne(venda)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(ImpressaoVenda::ModeloCarne);
    r.tabela = QString::fromLatin1(ImpressaoVenda::TabelaCarne);
    return ImprimeRelatorio(r, Destino::Visualizar) || falhou();
}

bool imprimeResumo(QWidget*, const QList<VendaPesquisada>& vendas, const QString& vendedor, const QDate& de,
                   const QDate& ate)
{
    if (!ImpressaoVenda::preparaResumo(vendas, vendedor, Relogio::hoje())) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(ImpressaoVenda::ModeloResumo);
    r.tabela = QString::fromLatin1(ImpressaoVenda::TabelaResumo);
    // The heading stands on its own, not on the rows: a period without sales still says what it is.
    const QString formato = QStringLiteral("dd/MM/yyyy");
    r.parametros = {
        {QStringLiteral("titulo"), ImpressaoVenda::tituloResumo(vendedor)},
        {QStringLiteral("periodo"), QStringLiteral("%1 a %2").arg(de.toString(formato), ate.toString(formato))}};
    return ImprimeRelatorio(r, Destino::Visualizar) || falhou();
}

bool imprimeFolhaA4(QWidget*, const DadosVendaImpressa& venda)
{
    if (!ImpressaoVenda::preparaFolha(venda)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(ImpressaoVenda::ModeloFolha);
    r.tabela = QString::fromLatin1(ImpressaoVenda::TabelaFolha);
    return ImprimeRelatorio(r, Destino::Visualizar) || falhou();
}

void abreImpressaoVenda(const DadosVendaImpressa& venda)
{
    auto* janela = Janelas::instancia<vendaimpre>(QStringLiteral("vendaimpre"));
    if (!janela)
        return;
    janela->defineVenda(venda);
    Janelas::abreModal(QStringLiteral("vendaimpre"));
}

} // namespace tavra
