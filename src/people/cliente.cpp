/*
 * Maps each text column of the customer table to the Cliente member that holds it, so one list
 * drives reading, selecting and saving. The column list, the row reader and the row writer all
 * walk it in the same order.
 */
#include "cliente.h"

namespace tavra {

// The array is static, so the returned span stays valid for the whole run. Its order matters
// because a read row's values are taken by position, from the fifth column on.
std::span<const Cliente::Texto> Cliente::textos()
{
    // clang-format off
    static const Texto t[] = {
        {"A1", &Cliente::nome},            {"A4", &Cliente::telefone},
        {"A9", &Cliente::endereco},        {"A11", &Cliente::bairro},
        {"A12", &Cliente::cidade},         {"A13", &Cliente::uf},
        {"A14", &Cliente::cep},            {"A23", &Cliente::cnpj},
        {"A24", &Cliente::cpf},            {"A25", &Cliente::rg},
        {"A26", &Cliente::classificacao},  {"A27", &Cliente::referencia1},
        {"A28", &Cliente::referencia2},    {"A29", &Cliente::telefoneReferencia2},
        {"A30", &Cliente::telefoneReferencia1}, {"A36", &Cliente::observacoes},
        {"D1", &Cliente::empresa},         {"D2", &Cliente::enderecoEmpresa},
        {"D3", &Cliente::telefoneEmpresa}, {"D5", &Cliente::email},
        {"D7", &Cliente::naturalidade},    {"D8", &Cliente::conjuge},
        {"D16", &Cliente::bloqueado},      {"D17", &Cliente::pai},
        {"D18", &Cliente::mae}};
    // clang-format on
    return t;
}

} // namespace tavra
