#include "recibopagamento.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

const QString ReciboPagamento::Pendente = QStringLiteral("PENDENTE");
const QString ReciboPagamento::Impresso = QStringLiteral("IMPRESSO");

namespace {

const QString TabelaRecibo = QStringLiteral("RECIBOCONTA");

} // namespace

bool ReciboPagamento::guarda() const
{
    if (controle.trimmed().isEmpty())
        return false;
    const Banco::Colunas valores{{QStringLiteral("LOJA"), loja},           {QStringLiteral("CLIENTE"), cliente},
                                 {QStringLiteral("DOCUMENTO"), documento}, {QStringLiteral("VENCIMENTO"), vencimento},
                                 {QStringLiteral("PAGAMENTO"), pagamento}, {QStringLiteral("EMISSAO"), emissao},
                                 {QStringLiteral("VALOR"), valor.toDb()},  {QStringLiteral("JUROS"), juros.toDb()},
                                 {QStringLiteral("PAGO"), pago.toDb()},    {QStringLiteral("SITUACAO"), Pendente}};
    return Banco::grava(TabelaRecibo, {{QStringLiteral("CODIGO"), controle.trimmed()}}, valores) !=
           Banco::Gravacao::Falhou;
}

std::optional<ReciboPagamento> ReciboPagamento::le(const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, LOJA, CLIENTE, DOCUMENTO, VENCIMENTO, PAGAMENTO, "
                                            "EMISSAO, VALOR, JUROS, PAGO, SITUACAO FROM RECIBOCONTA "
                                            "WHERE CODIGO = ? ORDER BY rowid DESC LIMIT 1"),
                             {codigo.trimmed()});
    if (!q.isActive())
        return std::nullopt;
    ReciboPagamento r;
    if (!q.next())
        return r;
    const auto data = [&q](int i) { return dataArmazenada(q.value(i)); };
    const auto dinheiro = [&q](int i) { return Money::fromDb(q.value(i)); };
    r.controle = Banco::texto(q.value(0));
    r.loja = Banco::texto(q.value(1));
    r.cliente = Banco::texto(q.value(2));
    r.documento = Banco::texto(q.value(3));
    r.vencimento = data(4);
    r.pagamento = data(5);
    r.emissao = data(6);
    r.valor = dinheiro(7);
    r.juros = dinheiro(8);
    r.pago = dinheiro(9);
    r.situacao = Banco::texto(q.value(10));
    return r;
}

bool ReciboPagamento::marcaImpresso(const QString& codigo)
{
    Transacao t;
    if (!t.iniciada())
        return false;
    const std::optional<int> n = Banco::atualiza(TabelaRecibo, {{QStringLiteral("SITUACAO"), Impresso}},
                                                 {{QStringLiteral("CODIGO"), codigo.trimmed()}});
    return n && t.confirma();
}

QStringList ReciboPagamento::linhas() const
{
    const QString duplo(46, QLatin1Char('='));
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    QStringList r{QStringLiteral("  "), QStringLiteral("  "), duplo};
    if (!loja.trimmed().isEmpty())
        r << QStringLiteral("  ") + loja;
    r << duplo << QStringLiteral("  RECIBO - COMPROVANTE DE PAGAMENTO") << duplo
      << QStringLiteral("  CONTROLE....") + controle + QStringLiteral("  DATA: ") + data(emissao) << duplo
      << QStringLiteral("  CLIENTE.....") + cliente << QStringLiteral("  NR.DOC......") + documento
      << QStringLiteral("  VENCIMENTO..") + data(vencimento) << QStringLiteral("  DT.PGTO.....") + data(pagamento)
      << QStringLiteral("  VLR.PARC....") + valor.toString() + QStringLiteral("(+)")
      << QStringLiteral("  VLR.JUROS...") + juros.toString() + QStringLiteral("(-)") << duplo
      << QStringLiteral("  VLR.A PAGAR.") + (valor + juros).toString() + QStringLiteral("(=)") << duplo
      << QStringLiteral("  VLR.PAGO....") + pago.toString() << QStringLiteral("  ") + QString(53, QLatin1Char('-'));
    for (int i = 0; i < 5; ++i)
        r << QString();
    r << QStringLiteral("  ") + QString(38, QLatin1Char('-')) << QStringLiteral("  ASS.RESPONSAVEL E CARIMBO")
      << QString();
    for (int i = 0; i < 12; ++i)
        r << QStringLiteral(" ");
    return r;
}

} // namespace tavra
