#include "salafuncionarios.h"

#include "common/banco.h"
#include "common/esquema.h"
#include "common/money.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// The commission rate of the staff register: a plain number of percent (a whole number is whole percent).
Percentual taxaDe(const QVariant& v)
{
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Percentual::fromRaw(v.toLongLong() * Money::Escala);
    if (v.typeId() == QMetaType::Double)
        return Percentual::fromDb(v);
    return Percentual::parse(Banco::texto(v)).value_or(Percentual());
}

const QString Tabela = QStringLiteral("SALA");
const QString Codigo = QStringLiteral("X1");
const QString Nome = QStringLiteral("X2");
const QString Admissao = QStringLiteral("X10");
const QString Salario = QStringLiteral("X11");

// The columns of a person, in the order they are read: the commission, the admission date, the salary,
// then the text columns in the order of Funcionario::textos().
QString listaCampos()
{
    QString r = QStringLiteral("X9, X10, X11");
    for (const Funcionario::Texto& t : Funcionario::textos())
        r += QLatin1String(", ") + QLatin1String(t.coluna);
    return r;
}

// Every row stored under a code, as its fingerprint reads them.
Banco::Leitura leituraFuncionario(const QString& codigo)
{
    return Banco::registro(Tabela, Codigo, codigo);
}

std::optional<QByteArray> assinaturaFuncionario(const QString& codigo)
{
    return Banco::assinaturaDe(Tabela, Codigo, codigo);
}

} // namespace

std::span<const Funcionario::Texto> Funcionario::textos()
{
    // clang-format off
    static const Texto t[] = {
        {"X1", &Funcionario::codigo},            {"X2", &Funcionario::nome},
        {"X3", &Funcionario::funcao},            {"X4", &Funcionario::status},
        {"X5", &Funcionario::empresa},           {"X6", &Funcionario::local},
        {"X7", &Funcionario::departamento},      {"X8", &Funcionario::setor},
        {"X12", &Funcionario::carteiraTrabalho}, {"X13", &Funcionario::carteiraMotorista},
        {"X14", &Funcionario::rg},               {"X15", &Funcionario::cpf},
        {"X16", &Funcionario::endereco},         {"X17", &Funcionario::bairro},
        {"X18", &Funcionario::cidade},           {"X19", &Funcionario::uf},
        {"X20", &Funcionario::telefone1},        {"X21", &Funcionario::telefone2}};
    // clang-format on
    return t;
}

std::optional<QString> SalaFuncionarios::proximoCodigo()
{
    return Banco::proximoCodigo(Tabela, Codigo, 4);
}

Achado<SalaFuncionarios::Carregado> SalaFuncionarios::porNome(const QString& nome)
{
    const QString procurado = nome.trimmed();
    if (procurado.isEmpty())
        return {};
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM SALA WHERE %2 = ? ORDER BY X1, rowid LIMIT 1")
                                 .arg(listaCampos(), colunaDobrada(Nome)),
                             {Banco::dobra(procurado)});
    if (!q.isActive())
        return Achado<Carregado>::falha();
    if (!q.next())
        return {};
    Carregado r;
    Funcionario& f = r.funcionario;
    f.comissao = taxaDe(q.value(0));
    f.admissao = dataArmazenada(q.value(1));
    f.salario = Money::fromDb(q.value(2));
    int i = 3;
    for (const Funcionario::Texto& t : Funcionario::textos())
        f.*t.campo = Banco::texto(q.value(i++));
    const auto assinatura = assinaturaFuncionario(f.codigo);
    if (!assinatura)
        return Achado<Carregado>::falha();
    r.assinatura = *assinatura;
    return r;
}

std::optional<QList<SalaFuncionarios::Linha>> SalaFuncionarios::lista(bool ordemNome)
{
    QSqlQuery q = Banco::sql(ordemNome ? QStringLiteral("SELECT X1, X2, X4 FROM SALA ORDER BY X2 COLLATE PTBR, X1")
                                       : QStringLiteral("SELECT X1, X2, X4 FROM SALA ORDER BY X1, rowid"));
    if (!q.isActive())
        return std::nullopt;
    QList<Linha> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2))});
    return r;
}

std::optional<QList<SalaFuncionarios::Comissao>> SalaFuncionarios::comissoes()
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT X2, X9 FROM SALA ORDER BY X2 COLLATE %1, X1").arg(QLatin1String(Banco::Colacao)));
    if (!q.isActive())
        return std::nullopt;
    QList<Comissao> r;
    while (q.next())
        r.append({Banco::texto(q.value(0)), taxaDe(q.value(1))});
    return r;
}

std::optional<QStringList> SalaFuncionarios::nomes()
{
    return Banco::textos(
        QStringLiteral("SELECT X2 FROM SALA ORDER BY X2 COLLATE %1, X1").arg(QLatin1String(Banco::Colacao)));
}

Resultado SalaFuncionarios::grava(const Funcionario& funcionario, const std::optional<QByteArray>& carregado,
                                  QString* codigo, QByteArray* assinatura)
{
    QString chave = funcionario.codigo.trimmed();
    const QString nome = funcionario.nome.trimmed();
    // The commission is a rate of percent kept as a plain number (5.5 for 5,5 %), as the staff file
    // always kept it; an admission date not given keeps the stored one.
    Banco::Colunas colunas{{QStringLiteral("X9"), funcionario.comissao.toDouble()},
                           {Salario, funcionario.salario.toDb()}};
    if (funcionario.admissao.isValid())
        colunas.append({Admissao, funcionario.admissao.toString(Qt::ISODate)});
    for (const Funcionario::Texto& t : Funcionario::textos()) {
        if (t.campo == &Funcionario::codigo)
            continue;
        const QString& texto = funcionario.*t.campo;
        colunas.append({QString::fromLatin1(t.coluna), t.campo == &Funcionario::nome ? texto.trimmed() : texto});
    }
    std::optional<QByteArray> nova;
    // Written inside the transaction, with the fingerprint of the rows as they are then stored.
    const auto escreve = [&]() -> bool {
        if (chave.isEmpty() || nome.isEmpty())
            return false;
        bool ok;
        if (carregado) {
            const auto mudadas = Banco::atualiza(Tabela, colunas, {{Codigo, chave}});
            ok = mudadas && *mudadas > 0;
        } else {
            Banco::Colunas linha = colunas;
            linha.prepend({Codigo, chave});
            ok = Banco::insere(Tabela, linha);
        }
        if (ok)
            nova = assinaturaFuncionario(chave);
        return ok && nova;
    };
    Resultado r;
    if (carregado) {
        // Another screen or terminal may have changed or deleted the person since it was loaded.
        r = Banco::seIntacto(leituraFuncionario(chave), carregado, escreve);
    } else {
        Transacao t;
        if (!t.iniciada())
            return Resultado::Falhou;
        const auto proximo = proximoCodigo();
        if (!proximo)
            return Resultado::Falhou;
        chave = *proximo;
        // Sales and commissions find a person by name: a second person of the same name would take
        // the other's sales.
        const auto ocupado = Banco::existe(QStringLiteral("SELECT 1 FROM SALA WHERE %1 = ?").arg(colunaDobrada(Nome)),
                                           {Banco::dobra(nome)});
        if (!ocupado)
            return Resultado::Falhou;
        if (*ocupado)
            return Resultado::Ocupado;
        r = escreve() && t.confirma() ? Resultado::Feito : Resultado::Falhou;
    }
    if (r != Resultado::Feito)
        return r;
    if (codigo)
        *codigo = chave;
    if (assinatura)
        *assinatura = *nova;
    return Resultado::Feito;
}

Resultado SalaFuncionarios::apaga(const QString& codigo, const std::optional<QByteArray>& carregado)
{
    return Banco::seIntacto(leituraFuncionario(codigo), carregado, [&codigo] {
        return Banco::apaga(Tabela, {{Codigo, codigo}}).has_value();
    });
}

} // namespace tavra
