#pragma once

#include "documents/campotexto.h"

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// A promissory note as printed: its number, due day, month name and year, the amount, the payee, the
// place of payment, the issuer and two guarantors, each person with the CNPJ or CPF laid out.
struct DadosNotaPromissoria
{
    QString numero;
    QString diaVencimento;
    QString mesVencimento; // the month's name in capitals
    QString anoVencimento;
    Money valor;
    QString pagar; // the words before the payee's name ("pagarei")
    QString beneficiario;
    QString documentoBeneficiario;
    QString pagavelEm;
    QString emitente;
    QString documentoEmitente;
    QString enderecoEmitente;
    QString emissao; // the emission text, as textoEmissao() gives it
    QString avalista1;
    QString documentoAvalista1;
    QString avalista2;
    QString documentoAvalista2;
};

// The promissory note being printed: it is never kept as a document, only written to the table P1IMP that
// both sides of the printed note read, replacing the note printed before; it stays there for the back until
// the next front print, across runs of the program.
class NotaPromissoria
{
public:
    // The texts of a note by column of the work table, which is also the note screen's field: all but
    // the amount (A4), A5 (empty) and the words (A9).
    static const QList<CampoTexto<DadosNotaPromissoria>>& textos();

    // The twelve month names in capitals, as the due-month list and the emission text show them.
    static const QStringList& meses();

    // The emission text of a day: ", 9 DE MARÇO DE 2024.".
    static QString textoEmissao(const QDate& dia);

    // Replaces the note of the work table by this one; the amount is written as the note prints it
    // (" ( 1.234,50 ) ") with its words. False, and the note printed before left in place, when the
    // database refuses.
    static bool guardaParaImpressao(const DadosNotaPromissoria& nota);
    // Whether a note's front was printed (the work table holds a note for its back); no value when it cannot be
    // read.
    static std::optional<bool> temFrente();
};

} // namespace tavra
