#pragma once

#include "documents/livrorecibos.h"
#include "documents/teladocumento.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tavra {

class CampoMascara;

// The receipt screen: the store declares it received an amount from a payer, on a date, for a purpose.
// A receipt is stored once under its number and never changed (a wrong one is deleted and issued again),
// found again by its number or through the receipt search, and printed.
class RECIBO : public TelaLivro
{
    Q_OBJECT
public:
    explicit RECIBO(QWidget* parent = nullptr);

    void grava();
    // A new receipt: the next number, today's date, the other fields empty.
    void limpa();
    void apaga();

private:
    void abreBusca() override;
    // A receipt number handed over by the search is loaded.
    void recebeNumero() override;
    // Without a payer on screen there is no receipt to print.
    bool podeImprimir() const override;
    // The payer's address and tax number, from the register.
    void copiaPessoa(const ConsultaPessoa::DadosDocumento& cliente) override;
    void saiOutroCampo(QWidget* campo) override;
    void carregaNumero();
    void mostraRecibo(const DadosRecibo& recibo);
    DadosRecibo reciboDaTela() const;

    CampoMascara* m_data = nullptr;
    QPlainTextEdit* m_referente = nullptr;
    QComboBox* m_recebidoPor = nullptr;
};

} // namespace tavra
