#pragma once

#include "documents/livroduplicatas.h"
#include "documents/teladocumento.h"

class QComboBox;
class QLineEdit;

namespace tavra {

class CampoMascara;

// The bill screen: a trade bill (duplicata) with its invoice, value, due date, discount terms and drawee
// (copied from the customer register), kept under its number, loaded, changed, deleted and printed.
class DUPLI : public TelaLivro
{
    Q_OBJECT
public:
    explicit DUPLI(QWidget* parent = nullptr);

    void grava();
    // A new bill: the next number, value 0,00, the other fields empty.
    void novo();
    // Loads the bill whose number is in the number field.
    void carrega();
    void apaga();

private:
    CampoMascara* m_valorFatura = nullptr;
    CampoMascara* m_vencimento = nullptr;
    QLineEdit* m_documento = nullptr;

    void abreBusca() override;
    // A bill number handed over by the search loads that bill.
    void recebeNumero() override;
    // The drawee's address, tax numbers and phone, from the register.
    void copiaPessoa(const ConsultaPessoa::DadosDocumento& c) override;
    void saiOutroCampo(QWidget* campo) override;
    void mostraDuplicata(const DadosDuplicata& duplicata);
    DadosDuplicata duplicataDaTela() const;
};

} // namespace tavra
