/*
 * Builds the sales search's filter and matches typed names to pick lists. The customer and staff
 * name lists and the customer count are read straight from the customer register and the staff
 * room.
 */
#include "salesreports/pesquisavendas.h"

#include "common/banco.h"
#include "people/cadastroclientes.h"
#include "people/salafuncionarios.h"

namespace tavra {

GravaVenda::FiltroVendas PesquisaVendas::filtro(const QDate& de, const QDate& ate, Por por, const QString& nome)
{
    GravaVenda::FiltroVendas f{de, ate, {}, {}};
    if (por == Por::Vendedor)
        f.vendedor = nome;
    else if (por == Por::Cliente)
        f.cliente = nome;
    return f;
}

QString PesquisaVendas::nomeDaLista(const QString& digitado, const QStringList& lista)
{
    const QString nome = digitado.trimmed();
    const QString dobrado = Banco::dobra(nome);
    // The first list entry whose trimmed text equals the typed one after Banco::dobra wins. With
    // no match, the trimmed typed text is returned.
    for (const QString& n : lista) {
        if (Banco::dobra(n.trimmed()) == dobrado)
            return n;
    }
    return nome;
}

std::optional<QStringList> PesquisaVendas::clientesComecando(const QString& prefixo, int maximo)
{
    return CadastroClientes::nomesComecando(prefixo, maximo);
}

std::optional<int> PesquisaVendas::quantidadeClientes()
{
    return CadastroClientes::quantidade();
}

std::optional<QStringList> PesquisaVendas::vendedores()
{
    return SalaFuncionarios::nomes();
}

} // namespace tavra
