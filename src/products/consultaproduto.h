#pragma once

#include "common/achado.h"
#include "common/codigoproduto.h"
#include "common/money.h"
#include "common/tamanhos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tavra {

// What the stock screens read of the product register: a reference's description, supplier code, cost
// and the sizes it comes in, and the look-ups from a supplier's code or a description to a reference.
class ConsultaProduto
{
public:
    struct Dados
    {
        QString referencia;
        QString descricao;
        QString codigoFornecedor;
        std::optional<Money> custo;                  // none when the register has no cost
        std::array<bool, NumeroTamanhos> tamanhos{}; // the sizes marked "SIM"
    };

    // A reference as the stock query lists it.
    struct Resumo
    {
        QString referencia;
        QString descricao;
        Money aVista; // E9
        Money aPrazo; // E11
    };
    enum class Filtro { Todos, Grupo, Descricao };

    // The references, by description then key; with a filter, those whose group or description begins
    // with the text, case ignored (the text taken literally).
    static std::optional<QList<Resumo>> lista(Filtro filtro, const QString& inicio = QString());

    // The registered reference with exactly this key; nothing when there is none; a failure when the
    // register cannot be read.
    static Achado<Dados> carrega(const QString& referencia);
    // The first reference (in key order) with this supplier's code.
    static Achado<QString> referenciaDoFornecedor(const QString& codigoFornecedor);
    // The first reference (in key order) whose description is this one, case ignored.
    static Achado<QString> referenciaDaDescricao(const QString& descricao);
    // Every description of the register once, in the store's name order.
    static std::optional<QStringList> descricoes();

    // The references for the stock lists as an SQL table expression (columns GR, E2, E3, E1, CUSTO and
    // MINIMO; a cost or minimum that is empty or not a number reads 0), for the lists that join them with
    // the stock in one statement over the whole store.
    static const QString& sqlReferenciasParaListas();
    // How many references the register holds; no value when it cannot be read.
    static std::optional<int> quantas();

    // A code typed or scanned where a reference is asked for (see CodigoProduto): a label's six digits are
    // the reference and the size position, never another reference; up to four digits are a reference
    // written without its zeros; other text stays as typed and is looked up as it is. Five digits, or more
    // than six, are no code.
    using CodigoLido = CodigoProduto;
    static CodigoLido leCodigo(const QString& texto);

    // The messages of the windows that take a code, %1 the code as typed.
    static QString referenciaNaoCadastrada(const QString& codigo);
    static QString tamanhoInvalido(const QString& codigo);
};

} // namespace tavra
