#include "app/aplicacao.h"

#include "accounts/bxx.h"
#include "accounts/recibopagamento.h"
#include "accounts/registro.h"
#include "app/registro.h"
#include "cash/livrocaixa.h"
#include "cash/registro.h"
#include "common/impressao/mundoimpressao.h"
#include "documents/registro.h"
#include "finreports/registro.h"
#include "labels/imprimeetiquetas.h"
#include "labels/registro.h"
#include "orders/pedido.h"
#include "orders/registro.h"
#include "people/registro.h"
#include "products/registro.h"
#include "sales/itensvenda.h"
#include "sales/registro.h"
#include "salesreports/registro.h"
#include "stock/entrada.h"
#include "stock/registro.h"
#include "stockgroup/registro.h"
#include "stockquery/registro.h"
#include "stockquery/saldoestoque.h"
#include "stocktake/registro.h"
#include "suppliers/registro.h"

#include <QDir>
#include <QLibraryInfo>

namespace tavra {

namespace {

// Whether Qt can show windows on Wayland here: its platform plugin is where Qt looks for plugins.
bool temWayland()
{
    QStringList pastas = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    pastas << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& pasta : std::as_const(pastas))
        if (!QDir(pasta + QStringLiteral("/platforms"))
                 .entryList({QStringLiteral("libqwayland*")}, QDir::Files)
                 .isEmpty())
            return true;
    return false;
}

} // namespace

QString escolhePlataforma()
{
    // The keys typed behind a save or before a box could be read are judged by the X server's clock: on a Wayland
    // session, which offers an X server too (XWayland, DISPLAY), the program shows its windows through X, whether the
    // session left the choice to Qt or named Wayland itself. A platform chosen otherwise (offscreen) is left alone;
    // with no X server, a Wayland session's display is used: there the keys are judged by the times Qt stamps on
    // them.
    const QByteArray escolhida = qgetenv("QT_QPA_PLATFORM");
    const bool x = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if ((escolhida.isEmpty() || escolhida.startsWith("wayland")) && x)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (escolhida.isEmpty() && wayland && !x) {
        // Qt's Wayland support is a package of its own: without it the toolkit would abort in English.
        if (!temWayland())
            return QStringLiteral("O Tavra não achou como abrir as suas janelas nesta sessão: ela só tem Wayland "
                                  "(WAYLAND_DISPLAY), sem servidor X (DISPLAY), e o suporte do Qt a Wayland (pacote "
                                  "qt6-wayland) não está instalado. Instale-o, ou abra o programa numa sessão com X.");
        qputenv("QT_QPA_PLATFORM", "wayland");
    }
    // Started with no screen at all (a terminal with no graphical session): said in the store's words, not left to
    // the toolkit's own abort.
    const bool semTela = escolhida.isEmpty() || escolhida.startsWith("xcb") || escolhida.startsWith("wayland");
    if (semTela && !x && !wayland)
        return QStringLiteral("O Tavra não achou a tela onde abrir as suas janelas: esta sessão não tem servidor X "
                              "(DISPLAY) nem Wayland (WAYLAND_DISPLAY). Abra o programa pela sessão gráfica do "
                              "computador.");
    return {};
}

void registraTodasJanelas()
{
    shell::registraJanelas();
    produtos::registraJanelas();
    fornecedores::registraJanelas();
    estoque::registraJanelas();
    consultaestoque::registraJanelas();
    pessoas::registraJanelas();
    estoquegrupo::registraJanelas();
    balancoestoque::registraJanelas();
    vendas::registraJanelas();
    relatoriosvenda::registraJanelas();
    contas::registraJanelas();
    caixa::registraJanelas();
    pedidos::registraJanelas();
    documentos::registraJanelas();
    relatoriosfinanceiros::registraJanelas();
    etiquetas::registraJanelas();

    // The label key of the movement and order screens makes the batch of what they stored.
    ENTRADA::defineLoteEtiquetas([](ENTRADA* e) { etiquetas::imprimeEtiquetasMovimento(e->tipo(), e->numero()); });
    PEDIDO::defineLoteEtiquetas([](PEDIDO* p) { etiquetas::imprimeEtiquetasPedido(p->numero()); });
    // The stock balance subtracts what was sold: the sale tells it where its sold quantities are read.
    defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    // The receipts a copy killed while printing left on the print server get their mark from their jobs' end.
    MundoImpressao::aoFimDeixado(&bxx::reciboDeixado);
    // The cash book names the settlement an entry belongs to before deleting it: the accounts keep the receipts.
    LivroCaixa::defineBaixaDoLancamento(&ReciboPagamento::contaDoCaixa);
}

} // namespace tavra
