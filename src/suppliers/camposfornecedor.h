#pragma once

#include <QDate>
#include <QString>
#include <optional>

// How the supplier screen lays out and checks what is typed into its fields. Plain rules, no window.
namespace tavra::camposfornecedor {

// A typed code that is a whole number gets at least six digits ("5" -> "000005"); any other text stays
// as typed, without blanks at its ends.
QString formataCodigo(const QString& codigo);

// Nine characters become "(12)345-6789", ten "(12)3456-7890"; any other length stays as typed, so a
// number already laid out, or a mobile number with its ninth digit, is left alone.
QString formataTelefone(const QString& telefone);

// The digits of the registration date box read as one number laid out ddmmyyyy from the right, so a
// missing leading zero of the day does not matter. No value when they make no real day (or the year
// is outside 1900..2100).
std::optional<QDate> dataCadastro(const QString& digitos);

// A birthday typed as day and month digits, laid out dd/mm; empty stays empty.
QString formataAniversario(const QString& digitos);

// The masks of the CNPJ / CPF box.
inline const QString MascaraDigitos = QStringLiteral("##############");
inline const QString MascaraCPF = QStringLiteral("#########-##");
inline const QString MascaraCNPJ = QStringLiteral("########/####-##");
inline const QString MascaraCPFExibicao = QStringLiteral("###.###.###-##");
inline const QString MascaraCNPJExibicao = QStringLiteral("##.###.###/####-##");

// The layout a stored tax number is shown in, chosen by its length (blanks at the ends not counted):
// 14 a CNPJ, 11 a CPF; no value for any other length (the box keeps the mask it has).
std::optional<QString> mascaraExibicao(const QString& guardado);

// The outcome of leaving the CNPJ / CPF box with the digits typed. A number of the wrong length or
// with wrong check digits is refused with a notice; the box then keeps the number it had before, so a
// slip of the finger never wipes a supplier's document. An empty box means no document.
struct ConferenciaDocumento
{
    QString mascara; // the mask the box takes
    bool valido;     // a CPF or CNPJ whose check digits match
    QString aviso;   // why the number was refused; empty when it is accepted (or the box is empty)
};
ConferenciaDocumento confereDocumento(const QString& digitos);

} // namespace tavra::camposfornecedor
