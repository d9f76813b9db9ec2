#pragma once

#include "cash/lancamentocaixa.h"
#include "common/figuralida.h"

#include <QWidget>
#include <optional>

class QLineEdit;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The small window that opens or closes the cash: the clerk types one amount and confirms, and the amount
// is posted to the cash book as the day's opening credit or closing withdrawal.
class ValorCaixa : public QWidget
{
    Q_OBJECT

public:
    // What tells the opening from the closing window.
    struct Feitio
    {
        QString nome;
        QString titulo;
        QString instrucao;
        QString legenda;
        int abaixo;  // twips the controls sit lower
        int largura; // client area, twips
        int altura;
        LancamentoCaixa (*lancamento)(Money valor);
    };

protected:
    ValorCaixa(const Feitio& feitio, QWidget* parent);
    // Proposes the figure read from the store; the amount is posted only while that figure still holds.
    void propoe(const QString& valor, FiguraLida lida);
    // Reads the figure again and proposes it, after a posting refused because it changed meanwhile.
    virtual void repropoe() {}

private:
    void confirma();

    Feitio m_feitio;
    // The amount the window proposed: the only one below zero it stores.
    std::optional<Money> m_proposto;
    FiguraLida m_lida;
    CampoMascara* m_A1 = nullptr;
    QLineEdit* m_NN = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
