/*
 * Keeps one static table pairing each text field of a supplier with its column, so callers walk
 * every text field through a single list.
 */
#include "fornecedor.h"

namespace tavra {

// Built on the first call; the span points at static storage, so it stays valid for the whole run.
// The registration day is left out.
std::span<const Fornecedor::Texto> Fornecedor::textos()
{
    // clang-format off
    static const Texto t[] = {
        {"a1", &Fornecedor::codigo},     {"a2", &Fornecedor::nome},
        {"a3", &Fornecedor::fantasia},   {"a5", &Fornecedor::telefone1},
        {"a6", &Fornecedor::telefone2},  {"a7", &Fornecedor::fax},
        {"a8", &Fornecedor::documento},  {"a9", &Fornecedor::inscricaoEstadual},
        {"a10", &Fornecedor::endereco},  {"a11", &Fornecedor::bairro},
        {"a14", &Fornecedor::cidade},    {"a15", &Fornecedor::uf},
        {"a16", &Fornecedor::cep},       {"a17", &Fornecedor::site},
        {"a18", &Fornecedor::banco},     {"a19", &Fornecedor::agencia},
        {"a20", &Fornecedor::linha},     {"a21", &Fornecedor::conta},
        {"a24", &Fornecedor::transportadora}, {"a34", &Fornecedor::observacoes}};
    // clang-format on
    return t;
}

} // namespace tavra
