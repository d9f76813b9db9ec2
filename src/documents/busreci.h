#pragma once

#include "documents/teladocumento.h"

namespace tavra {

// The receipt search: the receipts of a period, of every payer or of one, with the total of their
// amounts; the list of the period printed; a double-click on a receipt opens it in the receipt screen.
class BUSRECI : public BuscaDocumentos
{
    Q_OBJECT
public:
    explicit BUSRECI(QWidget* parent = nullptr);

    void relatorio();

protected:
    std::optional<QList<Linha>> linhas(const QDate& de, const QDate& ate, const QString& cliente) override;
    void entrega(const QString& numero) override;
};

} // namespace tavra
