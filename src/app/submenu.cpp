#include "app/submenu.h"

#include "app/abretelaprotegida.h"
#include "app/imagens.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/teclado.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace tavra::shell {

namespace {
constexpr int TopoOpcoes = 600;
constexpr int PassoOpcoes = 420;
constexpr int Largura = 7800;
} // namespace

SubMenu::SubMenu(const QString& titulo, const QString& nomeAvanca, const QList<OpcaoSubMenu>& entradas, QWidget* parent)
    : QWidget(parent), m_entradas(entradas)
{
    setWindowTitle(titulo);
    QList<DefControle> defs{
        {QStringLiteral("Label2"),
         TipoControle::Rotulo,
         QStringLiteral("Marque a opção desejada e clique em avançar:"),
         240,
         180,
         5400,
         255,
         {},
         Opcao::Negrito},
    };
    int linhaEsquerda = 0;
    int linhaDireita = 0;
    for (const OpcaoSubMenu& e : entradas) {
        int& linha = e.direita ? linhaDireita : linhaEsquerda;
        defs.append({e.opcao, TipoControle::Opcao, e.legenda, e.direita ? 4080 : 240, TopoOpcoes + linha * PassoOpcoes,
                     3600, 315});
        ++linha;
    }
    const int topoBotao = TopoOpcoes + qMax(linhaEsquerda, linhaDireita) * PassoOpcoes + 120;
    defs.append({nomeAvanca, TipoControle::Botao, {}, Largura - 1500, topoBotao, 1260, 495});
    defs.append({QStringLiteral("Command5"), TipoControle::Botao, {}, Largura - 720, 120, 495, 435});
    constroiFormulario(this, defs);
    tamanhoTwips(this, Largura, topoBotao + 735);

    for (const OpcaoSubMenu& e : entradas) {
        auto* o = controle<QRadioButton>(this, e.opcao);
        o->setProperty("enterTab", false);
        o->installEventFilter(this);
        m_opcoes.append(o);
    }
    m_avanca = controle<QPushButton>(this, nomeAvanca);
    botaoImagem(m_avanca, icone(Icone::Avanca), QStringLiteral("Avançar"));
    auto* fecha = controle<QPushButton>(this, QStringLiteral("Command5"));
    botaoImagem(fecha, icone(Icone::Volta), QStringLiteral("Volta"));
    connect(m_avanca, &QPushButton::clicked, this, &SubMenu::avanca);
    connect(fecha, &QPushButton::clicked, this, &QWidget::close);
    instalaTeclado(this);
    if (!m_opcoes.isEmpty())
        m_opcoes.first()->setChecked(true);
    atualizaOpcoes();
    CentralizaForm(this);
}

void SubMenu::avanca()
{
    for (int i = 0; i < m_opcoes.size(); ++i) {
        if (!m_opcoes[i]->isChecked())
            continue;
        const OpcaoSubMenu& e = m_entradas[i];
        if (!Janelas::registrada(e.tela))
            return;
        // Back in this menu, the clerk finds the focus on the option chosen, as at its first opening: the
        // same Enter, Enter opens the screen again. Left on the advance button, the first Enter would open
        // it and the second would land in the screen, skipping its first field.
        m_opcoes[i]->setFocus(Qt::OtherFocusReason);
        if (e.coluna.isEmpty())
            Janelas::abre(e.tela);
        else
            AbreTelaProtegida(e.coluna, e.tela);
        return;
    }
}

void SubMenu::atualizaOpcoes()
{
    QRadioButton* primeiraLivre = nullptr;
    bool escolhidaLivre = false;
    for (int i = 0; i < m_opcoes.size(); ++i) {
        const bool livre = Janelas::registrada(m_entradas[i].tela);
        m_opcoes[i]->setEnabled(livre);
        if (livre && !primeiraLivre)
            primeiraLivre = m_opcoes[i];
        if (livre && m_opcoes[i]->isChecked())
            escolhidaLivre = true;
    }
    if (!escolhidaLivre && primeiraLivre)
        primeiraLivre->setChecked(true);
    // With no screen of the menu built yet there is nothing to advance to.
    m_avanca->setEnabled(primeiraLivre != nullptr);
}

bool SubMenu::event(QEvent* e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        atualizaOpcoes();
    return QWidget::event(e);
}

bool SubMenu::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int i = m_opcoes.indexOf(static_cast<QRadioButton*>(o));
        if (i >= 0 && k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            // The arrows go through the options in their numbers' order, from the foot of the first column to
            // the top of the second and round again, skipping the screens that are not there.
            const int passo = k->key() == Qt::Key_Down ? 1 : -1;
            for (int n = 1; n < m_opcoes.size(); ++n) {
                QRadioButton* proxima = m_opcoes[(i + passo * n + m_opcoes.size() * n) % m_opcoes.size()];
                if (proxima->isEnabled()) {
                    proxima->setChecked(true);
                    proxima->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (i >= 0) {
                // The options are one group: Enter leaves it for the advance button, whichever option is
                // chosen, so the clerk never presses Enter to no effect.
                m_avanca->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

void SubMenu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace tavra::shell
