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
const QString Comissao = QStringLiteral("X9");
const QString Admissao = QStringLiteral("X10");
const QString Salario = QStringLiteral("X11");

// A screen text as the value its column keeps. The commission is a rate of percent kept as a plain
// number (5.5 for 5,5 %), as the staff file always kept it.
QVariant paraBanco(const QString& coluna, const QString& texto)
{
    if (coluna == Comissao)
        return Percentual::parse(texto).value_or(Percentual()).toDouble();
    if (coluna == Salario)
        return Money::parseOrZero(texto).toDb();
    if (coluna == Admissao) {
        const QString iso = dataIso(texto);
        return iso.isEmpty() ? QVariant() : QVariant(iso);
    }
    if (coluna == Nome)
        return texto.trimmed();
    return texto;
}

// A stored value as the text of its screen field.
QString paraTelaFuncionario(const QString& coluna, const QVariant& v)
{
    if (coluna == Comissao) {
        // The column keeps a plain number of percent: a whole number stored is whole percent.
        const bool inteiro = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
        const Percentual taxa = inteiro ? Percentual::fromRaw(v.toLongLong() * Money::Escala) : Percentual::fromDb(v);
        return Money::fromRaw(taxa.raw()).toPlainString();
    }
    if (coluna == Salario)
        return Money::fromDb(v).toPlainString();
    if (coluna == Admissao)
        return dataTela(v);
    return Banco::texto(v);
}

QString listaCampos()
{
    return SalaFuncionarios::campos().join(QLatin1String(", "));
}

// The fingerprint of every row stored under a code.
Banco::Leitura leituraFuncionario(const QString& codigo)
{
    return {{QStringLiteral("SELECT %1 FROM SALA WHERE X1 = ? ORDER BY rowid").arg(listaCampos()), {codigo}}};
}

std::optional<QByteArray> assinaturaFuncionario(const QString& codigo)
{
    return Banco::assinatura(leituraFuncionario(codigo));
}

} // namespace

QStringList SalaFuncionarios::campos()
{
    QStringList r;
    for (int i = 1; i <= 21; ++i)
        r << QStringLiteral("X%1").arg(i);
    return r;
}

std::optional<QString> SalaFuncionarios::proximoCodigo()
{
    return Banco::proximoCodigo(Tabela, Codigo, 4);
}

std::optional<SalaFuncionarios::Carregado> SalaFuncionarios::porNome(const QString& nome)
{
    const QString procurado = nome.trimmed();
    if (procurado.isEmpty())
        return std::nullopt;
    const QStringList cs = campos();
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM SALA WHERE %2 = ? ORDER BY X1, rowid LIMIT 1")
                                 .arg(listaCampos(), colunaDobrada(Nome)),
                             {Banco::dobra(procurado)});
    if (!q.next())
        return std::nullopt;
    Carregado r;
    for (int i = 0; i < cs.size(); ++i)
        r.valores.insert(cs.at(i), paraTelaFuncionario(cs.at(i), q.value(i)));
    const auto assinatura = assinaturaFuncionario(r.valores.value(Codigo).toString());
    if (!assinatura)
        return std::nullopt;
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

SalaFuncionarios::Resultado SalaFuncionarios::grava(const QVariantMap& valores,
                                                    const std::optional<QByteArray>& carregado, QString* codigo,
                                                    QByteArray* assinatura)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falha;
    QString chave = valores.value(Codigo).toString().trimmed();
    const QString nome = valores.value(Nome).toString().trimmed();
    if (carregado) {
        // Another screen or terminal may have changed or deleted the person since it was loaded.
        switch (Banco::confere(leituraFuncionario(chave), carregado)) {
        case Banco::Conferencia::Intacto:
            break;
        case Banco::Conferencia::Alterado:
            return Resultado::AlteradoEmOutraTela;
        case Banco::Conferencia::Excluido:
            return Resultado::ExcluidoEmOutraTela;
        case Banco::Conferencia::Falhou:
            return Resultado::Falha;
        }
    } else {
        const auto proximo = proximoCodigo();
        if (!proximo)
            return Resultado::Falha;
        chave = *proximo;
        // Sales and commissions find a person by name: a second person of the same name would take
        // the other's sales.
        const auto ocupado = Banco::existe(QStringLiteral("SELECT 1 FROM SALA WHERE %1 = ?").arg(colunaDobrada(Nome)),
                                           {Banco::dobra(nome)});
        if (!ocupado)
            return Resultado::Falha;
        if (*ocupado)
            return Resultado::NomeOcupado;
    }
    if (chave.isEmpty() || nome.isEmpty())
        return Resultado::Falha;

    Banco::Colunas colunas;
    for (const QString& c : campos()) {
        if (c == Codigo)
            continue;
        const QString texto = valores.value(c).toString();
        if (c == Admissao && texto.trimmed().isEmpty())
            continue; // an empty date keeps the stored one
        colunas.append({c, paraBanco(c, texto)});
    }
    bool ok;
    if (carregado) {
        const auto mudadas = Banco::atualiza(Tabela, colunas, {{Codigo, chave}});
        ok = mudadas && *mudadas > 0;
    } else {
        colunas.prepend({Codigo, chave});
        ok = Banco::insere(Tabela, colunas);
    }
    if (!ok)
        return Resultado::Falha;
    const auto nova = assinaturaFuncionario(chave);
    if (!nova || !t.confirma())
        return Resultado::Falha;
    if (codigo)
        *codigo = chave;
    if (assinatura)
        *assinatura = *nova;
    return Resultado::Feito;
}

Banco::Conferencia SalaFuncionarios::apaga(const QString& codigo, const std::optional<QByteArray>& carregado)
{
    return Banco::apagaCarregado(leituraFuncionario(codigo), carregado, [&codigo] {
        return Banco::exec(QStringLiteral("DELETE FROM SALA WHERE X1 = ?"), {codigo});
    });
}

} // namespace tavra
