#pragma once

#include <QWidget>

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The listings of accounts of a period: open accounts to pay or to receive, accounts paid or received,
// by due date, issue date or payment date. The title written into TT by the chooser decides the kind.
class IMPECON2 : public QWidget
{
    Q_OBJECT

public:
    explicit IMPECON2(QWidget* parent = nullptr);

    // "&Imprime": copies the listing into its work table, asks whether to preview and runs its template.
    void imprime();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void saiu(QWidget* campo);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
