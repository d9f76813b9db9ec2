#include "proximaentrada.h"

#include "formulario.h"
#include "teclado.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace tavra {

namespace {

// What each window has told and what the clerk did in it: kept on the side, cleaned as windows go.
class Entradas : public QObject
{
public:
    static Entradas& unica()
    {
        static auto* e = new Entradas;
        return *e;
    }

    struct DaJanela
    {
        QPointer<QWidget> proxima;
        QPointer<QWidget> ultimo;
    };

    DaJanela& de(const QWidget* janela)
    {
        auto it = m_janelas.find(janela);
        if (it == m_janelas.end()) {
            it = m_janelas.insert(janela, {});
            connect(janela, &QObject::destroyed, this, [this, janela] { m_janelas.remove(janela); });
        }
        return it.value();
    }
    const DaJanela* procura(const QWidget* janela) const
    {
        auto it = m_janelas.constFind(janela);
        return it == m_janelas.cend() ? nullptr : &it.value();
    }

private:
    Entradas()
    {
        setParent(qApp);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (QWidget* campo = campoDe(agora))
                de(campo->window()).ultimo = campo;
        });
    }

    // The field a focus widget belongs to: a cell editor's table (the editor goes with the cell), never a menu
    // bar or a picture button, which the clerk passes through to give a command.
    static QWidget* campoDe(QWidget* w)
    {
        if (!w || w->isWindow() || qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w) ||
            qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w))
            return nullptr;
        for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
            if (auto* vista = qobject_cast<QAbstractItemView*>(p); vista && w != vista)
                return vista;
        return w;
    }

    QHash<const QWidget*, DaJanela> m_janelas;
};

bool aceitaFoco(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void selecionaTudo(QWidget* campo)
{
    if (auto* le = qobject_cast<QLineEdit*>(campo))
        le->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* giro = qobject_cast<QAbstractSpinBox*>(campo))
        giro->selectAll();
    else if (auto* texto = qobject_cast<QPlainTextEdit*>(campo))
        texto->selectAll();
}

// The field of that window the clerk was last in (none yet: null).
QWidget* ultimoCampo(const QWidget* janela)
{
    const auto* d = Entradas::unica().procura(janela);
    QWidget* campo = d ? d->ultimo.data() : nullptr;
    return campo && campo->window() == janela ? campo : nullptr;
}

} // namespace

void ProximaEntrada::acompanha()
{
    Entradas::unica();
}

void ProximaEntrada::define(QWidget* janela, QWidget* campo)
{
    Entradas::unica().de(janela->window()).proxima = campo;
}

void ProximaEntrada::gravou(QWidget* janela)
{
    if (!janela || !janela->isVisible())
        return;
    QWidget* topo = janela->window();
    const auto* d = Entradas::unica().procura(topo);
    QWidget* campo = d ? d->proxima.data() : nullptr;
    if (campo && campo->window() == topo)
        mostraPagina(campo);
    const bool proxima = aceitaFoco(campo) && campo->window() == topo;
    if (!proxima)
        campo = ultimoCampo(topo);
    // Given as the window has it now: a window the box just left takes it back with the keyboard.
    if (!aceitaFoco(campo))
        return;
    campo->setFocus(Qt::OtherFocusReason);
    // A next entry's field still showing the record saved (a code): what the clerk types replaces it.
    if (proxima)
        selecionaTudo(campo);
}

void ProximaEntrada::recusada(QWidget* janela)
{
    if (!janela || !janela->isVisible())
        return;
    QWidget* campo = ultimoCampo(janela->window());
    if (!aceitaFoco(campo))
        return;
    // Back in the field, not coming into it afresh: what the field does for a clerk who comes into it (a password
    // typed anew, a figure proposed) would drop what the refusal says was kept.
    voltaAoRecusado(campo);
}

} // namespace tavra
