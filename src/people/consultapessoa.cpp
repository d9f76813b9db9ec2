#include "people/consultapessoa.h"

#include "common/banco.h"
#include "people/cadastroclientes.h"
#include "people/salafuncionarios.h"

#include <QSqlQuery>

namespace tavra {

QStringList ConsultaPessoa::nomesFornecedores()
{
    // Only the few people classified as suppliers are sorted, not the whole customer register.
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral(
        "SELECT COALESCE(A1, '') AS N FROM CADA WHERE upper(A26) = 'FORNECEDOR' ORDER BY N COLLATE PTBR"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList ConsultaPessoa::nomesClientes()
{
    return CadastroClientes::nomes();
}

QStringList ConsultaPessoa::nomesFuncionarios()
{
    QStringList r;
    for (const SalaFuncionarios::Linha& l : SalaFuncionarios::lista(true))
        r << l.nome;
    return r;
}

std::optional<ConsultaPessoa::ClienteVenda> ConsultaPessoa::clienteVenda(const QString& nome)
{
    const std::optional<Cliente> c = CadastroClientes::porNome(nome);
    if (!c)
        return std::nullopt;
    ClienteVenda r;
    r.nome = c->campo(QStringLiteral("A1"));
    r.telefone = c->campo(QStringLiteral("A4"));
    r.documento = c->campo(QStringLiteral("A24"));
    if (r.documento.trimmed().isEmpty())
        r.documento = c->campo(QStringLiteral("A23"));
    r.bloqueado = c->campo(QStringLiteral("D16")) == QLatin1String("SIM");
    return r;
}

} // namespace tavra
