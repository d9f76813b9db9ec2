#pragma once

#include "common/impressao/impressao.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace tavra {

// What the customer prints put on paper: the lines of the summary lists, the addresses for
// correspondence, the mailing labels and the birthday labels and letters, built from the customer
// register and its dependants into the work table Rela. No window is needed for any of it.
class ListasClientes
{
public:
    // The printouts of the print window that go through Rela.
    enum class Entrada {
        Geral,            // every customer: code-name, nickname, phone, city, company
        PorClassificacao, // the customers of one classification, with it
        Endereco,         // one customer's address for correspondence
        Etiquetas,        // the mailing labels of one classification
    };
    // The two outputs of the birthday-month window.
    enum class Formato { Etiqueta, Carta };

    using Linhas = QList<QVariantMap>;

    // The caption printed before the postal code of an address (column T of its line).
    static inline const QString RotuloCep = QStringLiteral("CEP: ");

    // The address line of a label: A9, then A10 and A11 each after two blanks; a part without any
    // value is left out with its blanks, an empty one keeps them. The address for correspondence puts
    // one blank, not two, before A10.
    static QString EnderecoEtiqueta(const QVariant& a9, const QVariant& a10, const QVariant& a11,
                                    bool correspondencia = false);
    // The city line: A12, then two blanks and A13 unless A13 has no value.
    static QString CidadeUF(const QVariant& a12, const QVariant& a13);

    // The month (1 to 12) of a stored birth date, ISO or dd/mm/yyyy; 0 when there is none.
    static int mesNascimento(const QVariant& data);
    // Day and month of a stored birth date as dd/mm; empty when there is none.
    static QString diaMes(const QVariant& data);
    // A month as typed ("5", "05", "12") as 1 to 12; no value for anything else.
    static std::optional<int> leMes(const QString& digitado);

    // The lines of a printout, in the order they are printed (customers in code order). The
    // classification and the code are those of the customer register; comparisons are exact.
    // No value when the customers cannot be read.
    static std::optional<Linhas> linhas(Entrada entrada, const QString& classificacao, const QString& codigo);
    // Every customer and dependant born in the month, customers first in code order, then
    // dependants by day of birth; labels carry the address (a dependant's that of its customer,
    // found by name without regard to letter case), letters the day and month of birth.
    static std::optional<Linhas> aniversariantes(int mes, Formato formato);

    // The record card of one customer, as the values its template shows: every stored column of the
    // customer under its own name, but for NOME (the company column), whose name the card's lines
    // give to each dependant; and CPF and CNPJ laid out with their dots, slash and hyphen. An empty
    // map when no customer has that code; no value when the customers cannot be read.
    static std::optional<QVariantMap> ficha(const QString& codigo);
    // The dependants of the customer of a record card: those stored under its name, letter case
    // aside, as the register finds them. A customer without a name has none.
    static Filtro filtroDependentes(const QVariantMap& ficha);

    // The store's name as the printed headings and the birthday letter's signature show it (the
    // store settings); empty while none is set, no value when the settings cannot be read.
    static std::optional<QString> nomeLoja();

    // Empties the work table and stores the lines in one go; false (table as it was) on failure.
    static bool preencheRela(const Linhas& linhas);
};

} // namespace tavra
