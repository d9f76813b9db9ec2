#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

// The small procedures every screen shares: dates typed by the user, tax numbers (CPF, CNPJ), accents
// for plain-text printers and amounts in words.
namespace tavra {

// Eight digits ddmmyyyy become dd/mm/yyyy; ten characters stay as they are; anything else is empty.
QString FormataData(const QString& valor);
// A date typed as eight digits or dd/mm/yyyy, as a date value for bound parameters; empty text means
// today. Any other text, or no real day, gives an invalid date.
QDate DataSQL(const QString& texto);
// A typed date (as DataSQL reads it, but empty stays empty) as the ISO text the tables keep; empty when
// it is no date.
QString dataIso(const QString& digitada);
// A stored date (ISO text or date value) as dd/mm/yyyy; empty when there is none. Text that is not ISO
// is returned as it is.
QString dataTela(const QVariant& armazenada);
// A stored date (ISO text, perhaps with a time of day) as a date; invalid when there is none.
QDate dataArmazenada(const QVariant& armazenada);
// Today as dd/mm/yyyy, as the date fields show it.
QString hojeTela();
// A date as the ISO text the tables keep (yyyy-mm-dd); empty when it is no date.
QString iso(const QDate& d);

// How a screen field shows a stored value.
enum class FormaTela {
    Texto, // its text; Null reads as empty
    Data,  // as dataTela: dd/mm/yyyy, empty when there is none
    Valor, // an amount of money as "1.234,56"; empty when none is stored
};
QString paraTela(const QVariant& armazenado, FormaTela forma = FormaTela::Texto);

// The text without any character of the set.
QString RetiraCaracteres(const QString& conjunto, const QString& texto);
// 99.999.999/9999-99 and 999.999.999-99 layouts; the separators are always put in.
QString FormataCNPJ(const QString& texto);
QString FormataCPF(const QString& texto);
// Modulo-11 check digits of a CNPJ written "########/####-##" and of a CPF written "#########-##":
// "True" or "False". A position without a digit gives "False".
QString ValidaCNPJ(const QString& texto);
QString ValidaCPF(const QString& texto);

// Accented letters to plain ones (Á to A, ç to c, Ñ to N); what a Windows-1252 printer cannot print
// becomes '?'.
QString TiraAcentos(const QString& texto);
// The text in Windows-1252, the plain-text printers' code page; what it cannot hold becomes '?'.
QByteArray paraWindows1252(const QString& texto);

// An amount in Portuguese words, as receipts, promissory notes and bills print it. The amount is
// text with two decimals after one separator ("1234,56", ",50"); empty gives empty.
QString ValorPorExtenso(const QString& valor);
// The words of one group of three digits ("123" -> "cento e vinte e três"; "021" -> " vinte e um").
QString ExtensoCentena(const QString& grupo);

} // namespace tavra
