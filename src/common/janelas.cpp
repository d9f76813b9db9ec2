#include "janelas.h"

#include <QEvent>
#include <QHash>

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
    AoFechar(QWidget* alvo, std::function<void()> f) : QObject(alvo), m_f(std::move(f)) { alvo->installEventFilter(this); }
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
    if (!w->isVisible())
        w->setWindowModality(Qt::ApplicationModal);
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
            w->close();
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
