#include "janelas.h"

#include "proximaentrada.h"
#include "trabalhodigitado.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>

namespace tavra {

namespace {

struct Entrada
{
    Janelas::Fabrica fabrica;
    QPointer<QWidget> janela;
};

QHash<QString, Entrada>& registro()
{
    static QHash<QString, Entrada> r;
    return r;
}

// Runs a callback once when the watched window is closed or destroyed.
class AoFechar : public QObject
{
public:
    AoFechar(QWidget* alvo, std::function<void()> f) : QObject(alvo), m_f(std::move(f))
    {
        alvo->installEventFilter(this);
    }
    ~AoFechar() override { dispara(); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide)
            dispara();
        return false;
    }

private:
    void dispara()
    {
        if (m_f) {
            auto f = std::move(m_f);
            m_f = nullptr;
            f();
        }
    }
    std::function<void()> m_f;
};

// The key that opened a window (Enter on a menu's button, a function key) may still be held down when the
// window appears: its repeats belong to the command that opened the window, not to the window's first
// field, which they would otherwise skip or fill. They are dropped until the key is let go or another key
// is pressed; from then on the window takes every key.
class TeclaDeAbertura : public QObject
{
public:
    explicit TeclaDeAbertura(QWidget* janela) : QObject(janela), m_janela(janela) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != m_janela)
            return false;
        if (static_cast<QKeyEvent*>(e)->isAutoRepeat())
            return true;
        qApp->removeEventFilter(this);
        deleteLater();
        return e->type() == QEvent::KeyRelease;
    }

private:
    QWidget* m_janela;
};

} // namespace

void Janelas::registra(const QString& nome, Fabrica fabrica)
{
    registro()[nome].fabrica = std::move(fabrica);
}

bool Janelas::registrada(const QString& nome)
{
    const auto it = registro().constFind(nome);
    return it != registro().constEnd() && it->fabrica;
}

QStringList Janelas::nomes()
{
    QStringList n;
    for (auto it = registro().cbegin(); it != registro().cend(); ++it)
        if (it->fabrica)
            n << it.key();
    n.sort();
    return n;
}

QWidget* Janelas::existente(const QString& nome)
{
    const auto it = registro().constFind(nome);
    return it == registro().constEnd() ? nullptr : it->janela.data();
}

QWidget* Janelas::instancia(const QString& nome)
{
    auto it = registro().find(nome);
    if (it == registro().end() || !it->fabrica)
        return nullptr;
    if (!it->janela) {
        // Where the clerk was when a save of the window is refused: followed from its first field on.
        ProximaEntrada::acompanha();
        QWidget* w = it->fabrica();
        if (!w)
            return nullptr;
        // Closing a window unloads it: the next opening starts afresh, as a new load.
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        if (w->objectName().isEmpty())
            w->setObjectName(nome);
        it->janela = w;
    }
    return it->janela.data();
}

QWidget* Janelas::abre(const QString& nome)
{
    QWidget* w = instancia(nome);
    if (!w)
        return nullptr;
    if (w->isMinimized())
        w->showNormal();
    if (!w->isVisible())
        new TeclaDeAbertura(w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget* Janelas::abreModal(const QString& nome, std::function<void()> aoFechar)
{
    QWidget* w = instancia(nome);
    if (!w)
        return nullptr;
    if (!w->isVisible()) {
        w->setWindowModality(Qt::ApplicationModal);
        new TeclaDeAbertura(w);
    }
    if (aoFechar)
        new AoFechar(w, std::move(aoFechar));
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Janelas::fechaTodas()
{
    for (auto it = registro().begin(); it != registro().end(); ++it) {
        if (it->janela) {
            QWidget* w = it->janela.data();
            it->janela = nullptr;
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            // Forced: the window goes whatever it holds.
            TrabalhoDigitado::fechaSemPerguntar(w);
            delete w;
        }
    }
}

void Janelas::limpaRegistro()
{
    fechaTodas();
    registro().clear();
}

} // namespace tavra
