/*
 * Shows a report before printing: a page view that asks the renderer to draw each page by number,
 * over a bar with print, zoom and page controls, plus shortcuts for the same actions. The view's
 * signals keep the page counter and the zoom list in step with what is on screen, and every
 * page-turning control goes through VistaPaginas::vaiPara, which clamps the page to the range.
 * Zoom steps are taken from the percentage list, starting from the view's current scale. Printing
 * asks for the printer first and closes the dialog only when ImprimeModelo succeeds.
 */
#include "visualizaimpressao.h"

#include "dialogoimpressora.h"
#include "filasimpressora.h"
#include "impressao.h"
#include "modelo.h"
#include "renderizador.h"
#include "vistapaginas.h"

#include "common/mensagem.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavra {

namespace {

// The zoom list: two fittings, then sizes in percent of the paper's true size.
constexpr int AjusteLargura = -1;
// Fittings are negative so they can never equal a percentage, which lets mostraEscala find an
// entry by its data alone.
constexpr int AjustePagina = -2;
const QList<int> Percentuais{25, 50, 75, 100, 125, 150, 200, 300, 400};

// The tooltip also serves as the accessible name, since the caption is only a symbol such as "|<".
QToolButton* botao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

// A button named by its caption. Enter never presses it: printing is asked for by its button or
// Ctrl+P only, never by a key meant for the page counter.
QPushButton* botaoTexto(QWidget* pai, const QString& legenda, const QString& dica)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(legenda);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

} // namespace

VisualizaImpressao::VisualizaImpressao(Renderizador& render, const Modelo& modelo, const QString& nome, QWidget* parent)
    : QDialog(parent), m_render(render), m_modelo(modelo), m_nome(nome)
{
    setObjectName(QStringLiteral("VisualizaImpressao"));
    setWindowTitle(QStringLiteral("Visualizar impressão"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    // The view calls this each time a page must be pictured, so each page is drawn on demand with
    // its number as the view counts it, from 1.
    m_vista = new VistaPaginas(
        render.paginas(), modelo.tamanhoPagina, [this](QPainter& p, int pagina) { m_render.desenhaPagina(p, pagina); },
        this);
    m_vista->setObjectName(QStringLiteral("Vista"));

    auto* barra = new QWidget(this);
    montaBarra(barra);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_vista, 1);
    atalhos();

    // The blocker keeps the counter's valueChanged from calling vaiPara: otherwise scrolling into
    // a page would snap the view back to that page's top.
    connect(m_vista, &VistaPaginas::paginaAtualMudou, this, [this](int pagina) {
        const QSignalBlocker bloqueio(m_pagina);
        m_pagina->setValue(pagina);
    });
    connect(m_vista, &VistaPaginas::escalaMudou, this, &VisualizaImpressao::mostraEscala);
    connect(m_vista, &VistaPaginas::zoomPedido, this, &VisualizaImpressao::passoZoom);

    // The page must be readable at once: the whole screen, also where no window manager maximizes.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    // The maximized state is asked for as well as the geometry, for window managers that honour
    // it.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The view starts with the focus so the arrow keys and the wheel scroll the pages at once.
    m_vista->setFocus();
}

void VisualizaImpressao::montaBarra(QWidget* barra)
{
    auto* linha = new QHBoxLayout(barra);
    linha->setContentsMargins(6, 4, 6, 4);

    auto* imprimir = botaoTexto(barra, QStringLiteral("Imprimir"), QStringLiteral("Imprimir (Ctrl+P)"));
    connect(imprimir, &QPushButton::clicked, this, &VisualizaImpressao::imprime);
    linha->addWidget(imprimir);
    linha->addSpacing(16);

    auto* diminuir = botao(barra, QStringLiteral("Diminuir"), QStringLiteral("-"), QStringLiteral("Diminuir (Ctrl+-)"));
    connect(diminuir, &QToolButton::clicked, this, [this] { passoZoom(-1); });
    m_zoom = new QComboBox(barra);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    m_zoom->setToolTip(QStringLiteral("Zoom"));
    m_zoom->addItem(QStringLiteral("Largura da página"), AjusteLargura);
    m_zoom->addItem(QStringLiteral("Página inteira"), AjustePagina);
    for (int p : Percentuais)
        m_zoom->addItem(QStringLiteral("%1%").arg(p), p);
    // activated fires only on the reader's choice, so mostraEscala's setCurrentIndex does not come
    // back here and change the fitting.
    connect(m_zoom, &QComboBox::activated, this, &VisualizaImpressao::zoomEscolhido);
    auto* aumentar = botao(barra, QStringLiteral("Aumentar"), QStringLiteral("+"), QStringLiteral("Aumentar (Ctrl++)"));
    connect(aumentar, &QToolButton::clicked, this, [this] { passoZoom(1); });
    linha->addWidget(diminuir);
    linha->addWidget(m_zoom);
    linha->addWidget(aumentar);
    linha->addSpacing(16);

    const int total = m_vista->paginas();
    auto* primeira =
        botao(barra, QStringLiteral("Primeira"), QStringLiteral("|<"), QStringLiteral("Primeira página (Home)"));
    auto* anterior =
        botao(barra, QStringLiteral("Anterior"), QStringLiteral("<"), QStringLiteral("Página anterior (PgUp)"));
    auto* proxima =
        botao(barra, QStringLiteral("Proxima"), QStringLiteral(">"), QStringLiteral("Próxima página (PgDn)"));
    auto* ultima = botao(barra, QStringLiteral("Ultima"), QStringLiteral(">|"), QStringLiteral("Última página (End)"));
    primeira->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    anterior->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    proxima->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ultima->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    connect(primeira, &QToolButton::clicked, this, [this] { m_vista->vaiPara(1); });
    connect(anterior, &QToolButton::clicked, this, [this] { m_vista->vaiPara(m_vista->paginaAtual() - 1); });
    connect(proxima, &QToolButton::clicked, this, [this] { m_vista->vaiPara(m_vista->paginaAtual() + 1); });
    connect(ultima, &QToolButton::clicked, this, [this] { m_vista->vaiPara(m_vista->paginas()); });

    m_pagina = new QSpinBox(barra);
    m_pagina->setObjectName(QStringLiteral("Pagina"));
    // The view holds at least one page, so the range is never empty.
    m_pagina->setRange(1, total);
    // Without tracking, typing "12" no longer jumps to page 1 first; the page changes on Enter,
    // the arrows or leaving the box.
    m_pagina->setKeyboardTracking(false);
    m_pagina->setAccessibleName(QStringLiteral("Página"));
    connect(m_pagina, &QSpinBox::valueChanged, this, [this](int pagina) { m_vista->vaiPara(pagina); });
    auto* rotulo = new QLabel(QStringLiteral("Página"), barra);
    rotulo->setBuddy(m_pagina);
    auto* de = new QLabel(QStringLiteral("de %1").arg(total), barra);
    de->setObjectName(QStringLiteral("Total"));
    linha->addWidget(primeira);
    linha->addWidget(anterior);
    linha->addWidget(rotulo);
    linha->addWidget(m_pagina);
    linha->addWidget(de);
    linha->addWidget(proxima);
    linha->addWidget(ultima);
    linha->addStretch(1);

    auto* fechar = botaoTexto(barra, QStringLiteral("Fechar"), QStringLiteral("Fechar (Esc)"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    linha->addWidget(fechar);
    // Shows the view's starting fitting (page width) in the list before the first resize.
    mostraEscala(m_vista->escala());
}

void VisualizaImpressao::atalhos()
{
    // Each shortcut is owned by the dialog and so works anywhere in the window.
    auto atalho = [this](const QKeySequence& teclas, auto acao) {
        connect(new QShortcut(teclas, this), &QShortcut::activated, this, acao);
    };
    atalho(QKeySequence(Qt::Key_PageDown), [this] { m_vista->vaiPara(m_vista->paginaAtual() + 1); });
    atalho(QKeySequence(Qt::Key_PageUp), [this] { m_vista->vaiPara(m_vista->paginaAtual() - 1); });
    atalho(QKeySequence(Qt::Key_Home), [this] { m_vista->vaiPara(1); });
    atalho(QKeySequence(Qt::Key_End), [this] { m_vista->vaiPara(m_vista->paginas()); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { passoZoom(1); });
    // Ctrl+= also zooms in, since + sits on the same key as = on many layouts and needs Shift.
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { passoZoom(1); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { passoZoom(-1); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { imprime(); });
}

void VisualizaImpressao::zoomEscolhido(int indice)
{
    const int valor = m_zoom->itemData(indice).toInt();
    if (valor == AjusteLargura)
        m_vista->defineAjuste(VistaPaginas::Ajuste::Largura);
    else if (valor == AjustePagina)
        m_vista->defineAjuste(VistaPaginas::Ajuste::PaginaInteira);
    else
        m_vista->defineEscala(valor / 100.0);
    // Focus goes back to the view so the arrows and the wheel scroll the pages instead of changing
    // the list.
    m_vista->setFocus();
}

// Only the sign of passos counts: the next list percentage above or below the current one. At 87%
// the steps go to 100% or 75%; past 400% or below 25% the ends of the list are kept.
void VisualizaImpressao::passoZoom(int passos)
{
    const double atual = m_vista->escala() * 100;
    int alvo = passos > 0 ? Percentuais.last() : Percentuais.first();
    if (passos > 0) {
        for (int p : Percentuais)
            if (p > atual + 0.5) {
                alvo = p;
                break;
            }
    } else {
        for (auto it = Percentuais.crbegin(); it != Percentuais.crend(); ++it)
            if (*it < atual - 0.5) {
                alvo = *it;
                break;
            }
    }
    // Setting a fixed scale leaves any fitting, and the view reports it back through escalaMudou.
    m_vista->defineEscala(alvo / 100.0);
}

void VisualizaImpressao::mostraEscala(double escala)
{
    // A fitting shows its own entry whatever scale it gives; otherwise the scale is shown as a
    // whole percentage, 0.75 becoming 75.
    int valor = qRound(escala * 100);
    if (m_vista->ajuste() == VistaPaginas::Ajuste::Largura)
        valor = AjusteLargura;
    else if (m_vista->ajuste() == VistaPaginas::Ajuste::PaginaInteira)
        valor = AjustePagina;
    // findData gives -1 for a value not in the list, and the list then shows no entry.
    m_zoom->setCurrentIndex(m_zoom->findData(valor));
}

void VisualizaImpressao::imprime()
{
    // Cancelling the printer dialog prints nothing and keeps the preview open.
    if (!DialogoImpressora::dialogo(TipoImpressora::Pagina, m_vista->paginas(), this, m_nome))
        return;
    QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
    // A failure warns the clerk and leaves the window open so printing can be tried again.
    if (!ImprimeModelo(m_render, m_modelo, printer, m_nome)) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    accept();
}

} // namespace tavra
