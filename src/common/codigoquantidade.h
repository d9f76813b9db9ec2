#pragma once

#include "common/codigoproduto.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace tavra {

class SaidaCampo;

// The code and the quantity that the exchange screen and the stock-taking screen share: a product in one
// size is taken by its code, typed (Enter looks it up; a number written without its zeros is a label's six
// digits) or read by a scanner (whatever has the focus; whole labels only), and
// its pieces go in the quantity. Leaving the code looks it up, unless that code was looked up already;
// leaving the quantity runs the screen's handling. While a scanned code is being taken the focus moves by
// the code, not by the clerk: leaving a field then does nothing. The screen keeps what the look-up found
// and says what a scanned code and leaving the quantity do.
class CodigoQuantidade : public QObject
{
public:
    struct Opcoes
    {
        QLineEdit* codigo = nullptr;
        QLineEdit* quantidade = nullptr;
        // The line where a refused code is named.
        QLabel* recusa = nullptr;
        // Where Enter in a code that names a product goes on to.
        QWidget* depoisDoCodigo = nullptr;
        // Looks the code in its field up: false when it names no product in a size.
        std::function<bool()> consulta;
        // Leaving the quantity.
        std::function<void()> saiQuantidade;
        // A code a scanner read.
        std::function<void(const QString&)> recebeLeitura;
    };

    // Installs the store's keyboard on the window, the Enter of the code and the watch over both fields
    // and the scanner.
    CodigoQuantidade(QWidget* janela, Opcoes opcoes);

    // The size names on the form's hidden captions A1…A50, as read; when they could not be read the clerk
    // is told and the captions stay empty. The names as given.
    static std::optional<QStringList> nomeiaTamanhos(QWidget* janela, std::optional<QStringList> nomes);

    // A code typed into the field, as the store writes it (a label's six digits); a code that cannot be
    // read stays as typed.
    static QString codigoDe(const QString& digitado);
    // A code a scanner read: refused unless it is a whole label.
    static CodigoProduto leitura(const QString& lido);

    SaidaCampo* saida() const { return m_saida; }
    // The start of every look-up: the line of a refused code is cleared (not while a scanned code is being
    // taken: the refusal of the code before stays in sight), and the code in its field is written as the
    // store writes it. That code, now the one looked up; empty when the field is empty or the code cannot
    // be read (then named on the line, and kept in `recusa`).
    QString codigoAConsultar();

    // A scanned code is being taken.
    bool lendo = false;
    // The code last looked up, as the store writes it.
    QString consultado;
    // Why the code last looked up could not be read; empty when it could.
    QString recusa;

private:
    void enterNoCodigo();
    void sai(QWidget* campo);

    Opcoes m_opcoes;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
