#pragma once

#include <QString>

namespace tavra::bench {

// How big a store to make.
struct TamanhoLoja
{
    int referencias = 5000;
    int linhasEntrada = 300000;
    int linhasSaida = 100000;
    int itensVenda = 1000000;
    int anos = 10;
};

// Fills the open database with a store that has sold for years: references over the whole size grid,
// entry lines, exit and order lines and sale items spread over the period. Everything is written in
// one transaction through prepared statements. Returns false on any failure.
bool geraLoja(const TamanhoLoja& tamanho, unsigned semente = 20240315);

} // namespace tavra::bench
