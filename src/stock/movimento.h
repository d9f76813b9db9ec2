#pragma once

#include "common/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tavra {

// The two files of movements: an entry adds to stock, an exit (customer orders are exits too) takes
// from it. Each keeps its own number sequence.
enum class TipoMovimento { Entrada, Saida };

// One stock movement as stored: a header repeated on every row and one row per product line, under a
// number unique within its file. Saving replaces every row of the number; the screen never edits a row.
class Movimento
{
public:
    struct Linha
    {
        QString referencia;
        std::array<double, 50> tamanhos{}; // pieces in size positions 1..50
        double qtda = 0;
        Money valor;                       // unit cost
        QString etiqueta;                  // "SIM" when labels are wanted
    };

    QString codigo;
    QString nome;      // supplier, movement type or customer
    QString data;      // ISO date
    QString documento; // the document number (column TIPO)
    Money total;
    QList<Linha> linhas;

    static constexpr const char* TextoEntrada = "UMA ENTRADA";
    static constexpr const char* TextoSaida = "UMA SAÍDA";
    // "UMA SAÍDA" is an exit; any other text is saved as an entry.
    static TipoMovimento tipoDoTexto(const QString& texto);
    static QString tabela(TipoMovimento tipo);
    // The columns of a movement row, in the table's order.
    static QStringList colunas();

    // Eight digits with leading zeros for a number typed short ("12" -> "00000012"); other text unchanged.
    static QString formataNumero(const QString& texto);
    // The number a new movement of the file would take; no value when the file cannot be read.
    static std::optional<QString> proximoNumero(TipoMovimento tipo);
    // Whether rows are stored under the number; no value when the file cannot be read.
    static std::optional<bool> existe(TipoMovimento tipo, const QString& codigo);

    // The stored movement of a number, lines in the order they were saved. An empty movement (no lines)
    // when nothing is stored under it; no value when the file cannot be read.
    static std::optional<Movimento> carrega(TipoMovimento tipo, const QString& codigo);

    struct Gravacao
    {
        bool ok = false;
        QString codigo;       // the number the movement was stored under
        bool renumerado = false;
    };
    // Replaces the rows of the movement's number by its lines, all in one transaction. A number that is
    // not eight digits, or one the screen did not load (carregado) while another movement is stored
    // under it, gives way to the next free number, so a save never overwrites a different movement.
    static Gravacao grava(TipoMovimento tipo, const Movimento& movimento, const QString& carregado);

    // Removes every row of the number; false when the file refused.
    static bool apaga(TipoMovimento tipo, const QString& codigo);

    // The sum of a line's size quantities: its quantity.
    static double somaTamanhos(const Linha& linha);
};

} // namespace tavra
