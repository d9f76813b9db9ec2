#include "common/trabalhodigitado.h"

#include "common/mensagem.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace tavra {

const QString TrabalhoDigitado::Linhas = QStringLiteral("As linhas digitadas e não gravadas serão perdidas.");
const QString TrabalhoDigitado::Dados = QStringLiteral("Os dados digitados nesta tela serão perdidos.");

namespace {

const QString PerguntaFechar = QStringLiteral("Deseja fechar esta tela?");

// Sits on the window: holds its word for what it would lose and judges every close request before the window
// sees it, whatever sent it (close(), the window manager, the program's end).
class Guarda : public QObject
{
public:
    Guarda(QWidget* janela, TrabalhoDigitado::Perda perda) : QObject(janela), m_perda(std::move(perda))
    {
        setObjectName(QStringLiteral("trabalhoDigitado"));
        janela->installEventFilter(this);
    }

    QString perda() const { return m_perda ? m_perda() : QString(); }
    bool m_semPergunta = false;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Close || objeto != parent() || m_semPergunta)
            return false;
        auto* janela = static_cast<QWidget*>(objeto);
        if (TrabalhoDigitado::confirma(janela, PerguntaFechar))
            return false;
        evento->ignore();
        return true;
    }

private:
    TrabalhoDigitado::Perda m_perda;
};

Guarda* guardaDe(const QWidget* janela)
{
    return janela ? janela->findChild<Guarda*>(QStringLiteral("trabalhoDigitado"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace

void TrabalhoDigitado::define(QWidget* janela, Perda perda)
{
    if (Guarda* g = guardaDe(janela))
        delete g;
    new Guarda(janela, std::move(perda));
}

bool TrabalhoDigitado::definido(const QWidget* janela)
{
    return guardaDe(janela) != nullptr;
}

QString TrabalhoDigitado::perda(const QWidget* janela)
{
    const Guarda* g = guardaDe(janela);
    return g ? g->perda() : QString();
}

bool TrabalhoDigitado::confirma(QWidget* janela, const QString& pergunta)
{
    const QString p = perda(janela);
    return p.isEmpty() || Mensagem::perguntaNao(pergunta + QLatin1Char('\n') + p);
}

bool TrabalhoDigitado::pergunta(QWidget* janela, const QString& pergunta)
{
    return perda(janela).isEmpty() ? Mensagem::pergunta(pergunta) : confirma(janela, pergunta);
}

void TrabalhoDigitado::fechaSemPerguntar(QWidget* janela)
{
    Guarda* g = guardaDe(janela);
    if (!g) {
        janela->close();
        return;
    }
    // The window may go with its close (deleted on close): the guard goes with it.
    const QPointer<Guarda> guarda(g);
    g->m_semPergunta = true;
    janela->close();
    if (guarda)
        guarda->m_semPergunta = false;
}

} // namespace tavra
