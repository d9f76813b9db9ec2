#pragma once

#include <QByteArray>
#include <QMainWindow>

namespace tavra {

// The size-grid screen ("Cadastro da Grade"): the store names its fifty size positions here, the only
// place the grid is written.
class GRADE : public QMainWindow
{
    Q_OBJECT
public:
    explicit GRADE(QWidget* parent = nullptr);

    // "Grava": writes the fifty names exactly as typed.
    void grava();
    // "Imprime": the stored grid as a list, previewed or straight to the printer.
    void imprime();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The grid as the screen loaded it: a save finding it changed by another screen stores nothing.
    QByteArray m_carregada;
};

} // namespace tavra
