#pragma once

#include "common/mensagem.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class QAbstractButton;
class QWidget;

namespace tavra::teste {

// A fresh store for one test: an empty data folder with its database, a fixed clock, the message
// boxes answered from a script and recorded, and printing sent to files in the folder.
class Ambiente
{
public:
    explicit Ambiente(const QDate& hoje = QDate(2024, 3, 15));
    ~Ambiente();

    QString pasta() const { return m_dir.path(); }
    QString pastaSaidas() const;

    // Answers for the next questions, in order. A question with no scripted answer gets No (or
    // Cancel, or an empty input box cancelled) and is recorded all the same.
    void responde(Mensagem::Resposta r) { m_respostas.append({r, {}}); }
    void respondeSim() { responde(Mensagem::Resposta::Sim); }
    void respondeNao() { responde(Mensagem::Resposta::Nao); }
    void respondeCancela() { responde(Mensagem::Resposta::Cancela); }
    void respondeTexto(const QString& t) { m_respostas.append({Mensagem::Resposta::Ok, t}); }
    // A scanner's keys (see enfileiraTeclas) queued the moment the next scripted answer is given: the clerk
    // answered and scanned at once, while the program is still at work on the answer.
    void enfileiraAoResponder(const QString& teclas) { m_teclasAoResponder = teclas; }
    // Something done elsewhere while the next question is on the screen (another copy of the program at
    // work), run once as it is answered.
    void aoResponder(std::function<void()> acao) { m_aoResponder = std::move(acao); }

    // Every message and question shown, in order.
    const QList<Mensagem::Pedido>& pedidos() const { return m_pedidos; }
    QStringList textos() const;
    QString ultimoTexto() const;
    void limpaMensagens() { m_pedidos.clear(); }

private:
    QTemporaryDir m_dir;
    QList<Mensagem::Retorno> m_respostas;
    QList<Mensagem::Pedido> m_pedidos;
    int m_caixasAbertas = 0; // boxes shown for real, to the keys of a queued burst
    QString m_teclasAoResponder;
    std::function<void()> m_aoResponder;
};

// The user's gestures on a window.
void digita(QWidget* campo, const QString& texto);
void enter(QWidget* campo);
void clica(QAbstractButton* botao);
// The window's push button of that name.
void clica(QWidget* janela, const QString& botao);
// Focus into a field (runs its focus handling) as a click or a Tab would.
void foca(QWidget* campo);
// An amount field typed over with that text and left with Tab (the field refuses it, with its box).
void saiComValor(QWidget* campo, const QString& texto);
// Lets posted events run (deferred focus moves, timers of 0 ms).
void processa();

// A scanner's keys queued before any is handled (see FilaTeclas); '\n' is Enter. Let them be handled with
// processaTudo(). A message raised while keys are still queued is a real box, which takes the keys behind it
// as it would at the counter; it is recorded in pedidos() like any other.
void enfileiraTeclas(const QString& texto);
// Keys typed by hand, a person's interval apart (see FilaTeclas::digitaAMao), delivered as enfileiraTeclas's.
void digitaAMao(const QString& texto, int intervaloMs = 100);
// Lets every queued key be delivered and waits until no code reader holds keys back or codes behind a box.
void esperaTeclas();
// Lets posted events run, and those they post, until the queue is drained.
void processaTudo();

// A big database: references with long descriptions, some megabytes in all, so that copying it takes
// many steps.
void guardaGruposGrandes(int quantos);

} // namespace tavra::teste
