/*
 * Builds the chooser of the printed account listings and opens the listing picked in its list. The
 * constructor lays out the form from controlesImpecon, fills the list from Escolhas in table order
 * and leaves nothing chosen. Enter on the list is caught by the event filter, which calls
 * abreEscolhida. That method matches the list's text against Escolhas to find the window's name
 * and title, writes the title into that window's TT label and then opens it, so the listing window
 * can read its kind from TT.
 */
#include "finreports/impecon.h"

#include "common/abertura.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/teclado.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tavra {

namespace {

// Combo1 is left empty here; the constructor fills it from Escolhas once the form is built.
QList<DefControle> controlesImpecon()
{
    using T = TipoControle;
    // clang-format off
    return {
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("Impressão"), 120, 120, 3000, 360, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("Selecione a opção de impressão e tecle [ENTER]:"), 120, 720, 5400, 255},
        {QStringLiteral("Combo1"), T::ComboFixo, QString(), 120, 1005, 5400, 315},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("LIGUE A IMPRESSORA E COLOQUE O PAPEL."), 120, 1560, 5400, 255, {}, Opcao::Negrito},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 4080, 120, 1440, 375},
    };
    // clang-format on
}

// Each entry of the list, the window it opens and the title that window is given.
struct Escolha
{
    // The text shown in the list; abreEscolhida compares it exactly with the list's current text.
    const char* entrada;
    // The name asked of Janelas: IMPECON2 for the listings by period, IMPECON4 for those of one
    // customer.
    const char* janela;
    // Written into the opened window's TT label, where ListagemContas matches it (trimmed) against
    // its own tables to find the kind of account.
    const char* titulo;
};
// clang-format off
const Escolha Escolhas[] = {
    {"CONTAS A PAGAR.", "IMPECON2", "RELATÓRIO DE CONTAS A PAGAR"},
    {"CONTAS PAGAS.", "IMPECON2", "RELATÓRIO DE CONTAS PAGAS"},
    {"CONTAS A RECEBER.", "IMPECON2", "RELATÓRIO DE CONTAS A RECEBER"},
    {"CONTAS RECEBIDAS.", "IMPECON2", "RELATÓRIO DE CONTAS RECEBIDAS"},
    {"CONTAS A PAGAR POR CLIENTE.", "IMPECON4", "RELATÓRIO DE CONTAS A PAGAR POR CLIENTE"},
    {"CONTAS PAGAS POR CLIENTE.", "IMPECON4", "RELATÓRIO DE CONTAS PAGAS POR CLIENTE"},
    {"CONTAS A RECEBER POR CLIENTE.", "IMPECON4", "RELATÓRIO DE CONTAS A RECEBER POR CLIENTE"},
    {"CONTAS RECEBIDAS POR CLIENTE.", "IMPECON4", "RELATÓRIO DE CONTAS RECEBIDAS POR CLIENTE"},
};
// clang-format on

} // namespace

Impecon::Impecon(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Impecon"));
    setWindowTitle(QStringLiteral("Impressão"));
    constroiFormulario(this, controlesImpecon());
    tamanhoTwips(this, 5700, 2000);

    m_opcoes = controle<QComboBox>(this, QStringLiteral("Combo1"));
    for (const Escolha& e : Escolhas)
        m_opcoes->addItem(QString::fromUtf8(e.entrada));
    // Index -1 leaves no entry chosen, so an Enter before any pick finds empty text and opens
    // nothing.
    m_opcoes->setCurrentIndex(-1);
    m_opcoes->setProperty("enterTab", false);
    m_opcoes->setProperty("abreLista", true);
    // Without this filter, Enter on the list would not open the chosen listing.
    m_opcoes->installEventFilter(this);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    CentralizaSobreDono(this);
    AbreListaNaAbertura(m_opcoes);
    setFocusProxy(m_opcoes);
}

void Impecon::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Ampulheta::desliga();
    // Focus starts on the list, so the first Enter chooses instead of pressing "Volta".
    m_opcoes->setFocus();
}

void Impecon::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Raised again from the menu (or come back to from a listing), the chooser waits on its list: Enter there
    // chooses, where on "Volta" it would close the chooser.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !m_opcoes->hasFocus())
        m_opcoes->setFocus(Qt::ActiveWindowFocusReason);
}

bool Impecon::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_opcoes && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // EnterTab runs first, then the listing opens; returning true keeps the key from reaching
        // the list itself.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EnterTab(m_opcoes);
            abreEscolhida();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void Impecon::abreEscolhida()
{
    const QString texto = m_opcoes->currentText();
    // No entry chosen: nothing opens and no message is shown.
    if (texto.isEmpty())
        return;
    for (const Escolha& e : Escolhas) {
        if (texto != QString::fromUtf8(e.entrada))
            continue;
        const QString nome = QString::fromLatin1(e.janela);
        QWidget* janela = Janelas::instancia(nome);
        // With no window for that name, nothing opens and no message is shown.
        if (!janela)
            return;
        // The title is set before abre, so the window already carries its kind when it is shown; a
        // window without TT still opens, untitled.
        if (auto* tt = controle<QLabel>(janela, QStringLiteral("TT")))
            tt->setText(QString::fromUtf8(e.titulo));
        Janelas::abre(nome);
        return;
    }
}

} // namespace tavra
