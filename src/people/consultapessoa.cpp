#include "people/consultapessoa.h"

#include "people/cadastroclientes.h"
#include "people/salafuncionarios.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// The classification's index is made when a copy that writes opens the store; a copy that only reads a store
// written before it existed searches the register without it rather than failing.
QString pelaClassificacao()
{
    const std::optional<bool> tem =
        Banco::existe(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'ix_CADA_A26'"));
    return tem.value_or(false) ? QStringLiteral("INDEXED BY ix_CADA_A26 ") : QString();
}

} // namespace

std::optional<QStringList> ConsultaPessoa::nomesFornecedores()
{
    // Only the few people classified as suppliers are sorted, not the whole customer register; the classification
    // is read from its index, and only their rows from the register.
    return Banco::textos(QStringLiteral("SELECT COALESCE(A1, '') AS N FROM CADA ") + pelaClassificacao() +
                         QStringLiteral("WHERE upper(A26) = 'FORNECEDOR' ORDER BY N COLLATE PTBR"));
}

std::optional<QStringList> ConsultaPessoa::nomesClientes()
{
    return Banco::textos(
        QStringLiteral("SELECT COALESCE(A1, '') AS N FROM CADA WHERE upper(A26) = 'CLIENTE' ORDER BY N COLLATE PTBR"));
}

std::optional<QStringList> ConsultaPessoa::nomesClientesComecando(const QString& prefixo, int maximo)
{
    return CadastroClientes::nomesComecando(prefixo, maximo, QStringLiteral("CLIENTE"));
}

std::optional<QStringList> ConsultaPessoa::nomesRepresentantes()
{
    // The register's own screen keeps no nickname: a representative entered there shows by name. The few
    // representatives are found in the classification's index: the register of tens of thousands of customers is
    // not read whole, nor kept in memory, for them.
    return Banco::textos(QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(trim(A2), ''), A1, '') AS N FROM CADA ") +
                         pelaClassificacao() +
                         QStringLiteral("WHERE upper(A26) = 'REPRESENTANTE' AND COALESCE(NULLIF(trim(A2), ''), A1, "
                                        "'') <> '' ORDER BY N COLLATE PTBR"));
}

Achado<ConsultaPessoa::DadosPedido> ConsultaPessoa::dadosParaPedido(const QString& nome)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A8, A4, A6, A9, A11, A12, A13, A14, A16, A19, A20, A21, A23, A25 "
                                            "FROM CADA WHERE A1_DOBRA = ? ORDER BY CODIGO LIMIT 1"),
                             {Banco::dobra(nome.trimmed())});
    if (!q.isActive())
        return Achado<DadosPedido>::falha();
    if (!q.next())
        return {};
    auto t = [&q](int i) { return Banco::texto(q.value(i)); };
    return DadosPedido{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11), t(12), t(13)};
}

std::optional<QStringList> ConsultaPessoa::nomesCadastro()
{
    return CadastroClientes::nomes();
}

std::optional<QStringList> ConsultaPessoa::nomesCadastroComecando(const QString& prefixo, int maximo)
{
    return CadastroClientes::nomesComecando(prefixo, maximo);
}

std::optional<int> ConsultaPessoa::quantidadeCadastro()
{
    return CadastroClientes::quantidade();
}

std::optional<QStringList> ConsultaPessoa::nomesFuncionarios()
{
    return SalaFuncionarios::nomes();
}

Achado<ConsultaPessoa::DadosDocumento> ConsultaPessoa::dadosDocumento(const QString& nome)
{
    const QString procurado = nome.trimmed();
    if (procurado.isEmpty())
        return {};
    // The lowest code first, as a number: "9999" comes before "10000".
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A4, A9, A11, A12, A13, A14, A23, A24, A25 FROM CADA "
                                            "WHERE A1_DOBRA = ? ORDER BY length(CODIGO), CODIGO LIMIT 1"),
                             {Banco::dobra(procurado)});
    if (!q.isActive())
        return Achado<DadosDocumento>::falha();
    if (!q.next())
        return {};
    auto t = [&q](int i) { return Banco::texto(q.value(i)).trimmed(); };
    return DadosDocumento{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)};
}

Achado<ConsultaPessoa::ClienteVenda> ConsultaPessoa::clienteVenda(const QString& nome)
{
    const Achado<Cliente> c = CadastroClientes::porNome(nome);
    if (c.falhou())
        return Achado<ClienteVenda>::falha();
    if (!c)
        return {};
    ClienteVenda r;
    r.nome = c->nome;
    r.telefone = c->telefone;
    r.documento = c->cpf;
    if (r.documento.trimmed().isEmpty())
        r.documento = c->cnpj;
    r.bloqueado = c->bloqueado == QLatin1String("SIM");
    return r;
}

} // namespace tavra
