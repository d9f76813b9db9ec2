#pragma once

#include "cash/lancamentocaixa.h"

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
    void propoe(const QString& valor);

private:
    void confirma();

    Feitio m_feitio;
    // The amount the window proposed: the only one below zero it stores.
    std::optional<Money> m_proposto;
    CampoMascara* m_A1 = nullptr;
    QLineEdit* m_NN = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
