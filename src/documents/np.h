#pragma once

#include "documents/teladocumento.h"

#include <QMainWindow>

class QComboBox;
class QLineEdit;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The promissory-note screen: a note is filled in (due date, number, amount, payee, issuer and two
// guarantors, their tax numbers taken from the customer register) and printed front and back. Notes are
// not kept: the front print leaves the note for the back to print.
class NP : public QMainWindow
{
    Q_OBJECT
public:
    explicit NP(QWidget* parent = nullptr);

    // A new note: the fields emptied (due day and month kept), the lists read again.
    void novo();
    void imprimeFrente();
    void imprimeVerso();

private:
    void preenche();
    // Prints a side of the note last kept in the work table: the front (P1IMP) or the back (P2IMP).
    void imprimeLado(const QString& modelo, const QString& documento);
    void saiCampo(QWidget* campo);
    // Whether the due day, month and year chosen make a day of the calendar (or are not all chosen yet).
    bool vencimentoExiste() const;

    QComboBox* m_dia = nullptr;
    QComboBox* m_mes = nullptr;
    QComboBox* m_ano = nullptr;
    CampoMascara* m_numero = nullptr;
    CampoMascara* m_valor = nullptr;
    QLineEdit* m_emissao = nullptr;
    SaidaCampo* m_saida = nullptr;
    // Leaving the due day's lists refused the day they made, and no field was entered since.
    bool m_vencimentoRecusado = false;
};

} // namespace tavra
