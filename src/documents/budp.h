#pragma once

#include "documents/teladocumento.h"

namespace tavra {

// The bill search: the bills due in a period, of every drawee or of one; a click on a bill hands its
// number to the bill screen, whose load button then loads it.
class BUDP : public BuscaDocumentos
{
    Q_OBJECT
public:
    explicit BUDP(QWidget* parent = nullptr);

protected:
    std::optional<QList<Linha>> linhas(const QDate& de, const QDate& ate, const QString& sacado) override;
    void entrega(const QString& numero) override;
};

} // namespace tavra
