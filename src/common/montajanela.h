#pragma once

#include "common/formulario.h"
#include "common/saidacampo.h"

#include <QWidget>
#include <functional>
#include <initializer_list>

namespace tavra {

// How a window is put together from its table of controls: a fixed-size window of its own, its controls
// found into the members that keep them, and the keyboard and the leaving of fields wired once it is set up.

// A window of its own with a title bar and a close button only: no maximizing, no minimizing.
inline constexpr Qt::WindowFlags JanelaFixa =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Names and titles the window, lays its controls out and fixes its size (in twips, as the forms give it).
void montaJanelaFixa(QWidget* janela, const QString& nome, const QString& titulo, const QList<DefControle>& controles,
                     int largura, int altura);

// Once the window has set its controls up: the store's keyboard (Enter moves on, the colours of the field
// being typed), the leaving of the fields observados, which runs aoSair, and the window centred. A window
// that opens on a first field (primeiro) passes its focus there and turns the hourglass of its opening off.
SaidaCampo* ligaJanelaFixa(QWidget* janela, SaidaCampo::Acao aoSair, const QList<QWidget*>& observados,
                           QWidget* primeiro = nullptr);

// True the first time the window is shown, and only then (it is centred and focused once, not on every
// return from a window opened over it).
bool primeiraExibicao(QWidget* janela);

// A control of a form to find by its name, and the member that keeps it (of the member's type).
class MembroControle
{
public:
    template <class T>
    MembroControle(T*& membro, const char* nome)
        : m_acha([&membro, nome](const QWidget* form) { membro = controle<T>(form, QString::fromLatin1(nome)); })
    {}
    void acha(const QWidget* form) const { m_acha(form); }

private:
    std::function<void(const QWidget*)> m_acha;
};

// Finds the controls of a form into their members: achaControles(this, {{m_A2, "A2"}, {m_D9, "D9"}}).
void achaControles(const QWidget* form, std::initializer_list<MembroControle> controles);

} // namespace tavra
