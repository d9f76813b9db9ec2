#pragma once

#include "common/formulario.h"
#include "finreports/listagemcontas.h"

#include <QWidget>
#include <optional>

namespace tavra {

class CampoMascara;
class SaidaCampo;

// What the two windows of account listings share: the title the chooser writes into TT, the period typed
// into A2 and A3, the buttons that print, choose the printer and go back, and the printing of a listing
// once its kind is known. A day left empty takes the widest period.
class JanelaListagem : public QWidget
{
    Q_OBJECT

public:
    // "&Imprime": fills the listing of its kind and prints it.
    virtual void imprime() = 0;

    // The buttons at the top, which the window places among its own controls in the order Tab walks them.
    static DefControle botaoImprime();
    static DefControle botaoSeleciona(const QString& nome);
    static DefControle botaoVolta();

protected:
    // Builds the form: the title and the period first, then the window's own controls.
    JanelaListagem(QWidget* parent, const QString& nome, const QList<DefControle>& proprios, int altura);

    // Ties the buttons (`seleciona` names the one that chooses the printer), the keyboard, the leaving of
    // the dates (and of the fields outros) and the centring, once the window has set its own controls up.
    void liga(const QString& seleciona, const QList<QWidget*>& outros = {});

    // The clerk starts at the first date.
    void showEvent(QShowEvent* e) override;
    // What the first date holds when the clerk leaves it with no real day.
    virtual QString inicioAoSair() const;

    // The title written by the chooser, which decides the kind of listing.
    QString titulo() const;
    // Finishes the field being typed; false when it refuses its text.
    bool concluiCampo();
    // Fills the listing of the period typed (of one customer, when named), asks where it goes and runs its
    // template. The title, the period and the customer also head a listing that found nothing. A window
    // whose question has no cancel prints on the printer when it is closed.
    void imprimeListagem(const std::optional<ListagemContas::Variante>& variante, const QString& cliente,
                         bool comCancela);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;

private:
    void saiu(QWidget* campo);

    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
