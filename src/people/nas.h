#pragma once

#include <QWidget>

namespace tavra {

class CampoMascara;

// The birthday-month window: address labels or birthday letters for every customer and dependant
// born in the month typed.
class NAS : public QWidget
{
    Q_OBJECT
public:
    explicit NAS(QWidget* parent = nullptr);

    void imprimeEtiquetas();
    void imprimeCarta();

private:
    void imprime(bool carta);

    CampoMascara* m_mes = nullptr;
};

} // namespace tavra
