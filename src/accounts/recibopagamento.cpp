#include "recibopagamento.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

const QString ReciboPagamento::Pendente = QStringLiteral("PENDENTE");
const QString ReciboPagamento::Impresso = QStringLiteral("IMPRESSO");
const QString ReciboPagamento::SemRecibo = QStringLiteral("SEM RECIBO");
const QString ReciboPagamento::Incerto = QStringLiteral("INCERTO");

namespace {

const QString TabelaRecibo = QStringLiteral("RECIBOCONTA");

// The newest row of an account number: the receipt of the last settlement under that number.
const QString UltimaLinha = QStringLiteral("rowid = (SELECT MAX(rowid) FROM RECIBOCONTA WHERE CODIGO = ?)");

// The row's columns and values as stored.
Banco::Colunas colunas(const ReciboPagamento& r)
{
    return {{QStringLiteral("CODIGO"), r.controle.trimmed()},
            {QStringLiteral("LOJA"), r.loja},
            {QStringLiteral("CLIENTE"), r.cliente},
            {QStringLiteral("DOCUMENTO"), r.documento},
            {QStringLiteral("VENCIMENTO"), r.vencimento},
            {QStringLiteral("PAGAMENTO"), r.pagamento},
            {QStringLiteral("EMISSAO"), r.emissao},
            {QStringLiteral("VALOR"), r.valor.toDb()},
            {QStringLiteral("JUROS"), r.juros.toDb()},
            {QStringLiteral("PAGO"), r.pago.toDb()},
            {QStringLiteral("SITUACAO"), r.situacao},
            {QStringLiteral("EMISSAOCONTA"), r.emissaoConta.isValid() ? QVariant(r.emissaoConta.toString(Qt::ISODate))
                                                                      : QVariant(QMetaType(QMetaType::QString))},
            {QStringLiteral("FORMA"), r.forma},
            {QStringLiteral("CAIXA"), r.caixa},
            {QStringLiteral("RESTO"), r.resto}};
}

} // namespace

bool ReciboPagamento::guarda() const
{
    // A row of its own: a receipt an earlier account of the same number left (an older store may have given a
    // number twice) belongs to that settlement and is never written over.
    return !controle.trimmed().isEmpty() && Banco::insere(TabelaRecibo, colunas(*this));
}

std::optional<ReciboPagamento> ReciboPagamento::le(const QString& codigo)
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT CODIGO, LOJA, CLIENTE, DOCUMENTO, VENCIMENTO, PAGAMENTO, "
                       "EMISSAO, VALOR, JUROS, PAGO, SITUACAO, EMISSAOCONTA, FORMA, CAIXA, RESTO FROM RECIBOCONTA "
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
    r.emissaoConta = data(11);
    r.forma = Banco::texto(q.value(12));
    r.caixa = Banco::texto(q.value(13));
    r.resto = Banco::texto(q.value(14));
    return r;
}

namespace {

// The mark of the last settlement's receipt of that number set to situacao, over one of antes.
bool marca(const QString& codigo, const QString& situacao, const QStringList& antes)
{
    Transacao t;
    if (!t.iniciada())
        return false;
    QVariantList valores{situacao, codigo.trimmed()};
    QStringList marcas;
    for (const QString& a : antes) {
        valores << a;
        marcas << QStringLiteral("?");
    }
    return Banco::exec(QStringLiteral("UPDATE RECIBOCONTA SET SITUACAO = ? WHERE %1 AND SITUACAO IN (%2)")
                           .arg(UltimaLinha, marcas.join(QLatin1Char(','))),
                       valores) &&
           t.confirma();
}

} // namespace

bool ReciboPagamento::marcaImpresso(const QString& codigo)
{
    return marca(codigo, Impresso, {Pendente, SemRecibo, Incerto, Impresso});
}

bool ReciboPagamento::marcaIncerto(const QString& codigo)
{
    // Over a receipt not known to have come out (pending, or asked for after a settlement made without one): a
    // printed one stays printed.
    return marca(codigo, Incerto, {Pendente, SemRecibo});
}

bool ReciboPagamento::voltaPendente(const QString& codigo)
{
    // Only over the mark of a print that may have come out: one printed since stays printed.
    return marca(codigo, Pendente, {Incerto});
}

bool ReciboPagamento::daBaixa(const TituloConta& conta) const
{
    return !controle.isEmpty() && controle.trimmed() == conta.codigo.trimmed() && conta.baixada() &&
           pagamento == conta.pg && pago == conta.vp.value_or(Money());
}

std::optional<QDate> ReciboPagamento::pagamentoQueDeixou(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return QDate();
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT MAX(PAGAMENTO) FROM RECIBOCONTA WHERE RESTO = ?"), {codigo.trimmed()});
    if (!q.isActive())
        return std::nullopt;
    if (!q.next())
        return QDate();
    return dataArmazenada(q.value(0));
}

ReciboPagamento ReciboPagamento::daTela(const TituloConta& conta, const QDate& pagamento, const QDate& emissao,
                                        Money pago, Money juros)
{
    ReciboPagamento r;
    r.controle = conta.codigo;
    r.cliente = conta.pessoa;
    r.documento = conta.documento;
    r.vencimento = conta.vencimento;
    r.pagamento = pagamento;
    r.emissao = emissao;
    r.valor = conta.valor;
    r.juros = juros;
    r.pago = pago;
    return r;
}

std::optional<ReciboPagamento> ReciboPagamento::deBaixa(const TituloConta& conta, const QDate& hoje)
{
    if (!conta.baixada() || !conta.pg.isValid() || !conta.vp || *conta.vp <= Money())
        return std::nullopt;
    ReciboPagamento r;
    r.controle = conta.codigo;
    r.cliente = conta.pessoa;
    r.documento = conta.documento;
    r.vencimento = conta.vencimento;
    r.pagamento = conta.pg;
    r.emissao = hoje;
    r.pago = *conta.vp;
    // The settled account holds what was paid; the interest is the part of it above the account's value.
    const Money juros = conta.juros.value_or(Money());
    r.juros = juros > Money() && juros <= r.pago ? juros : Money();
    r.valor = r.pago - r.juros;
    return r;
}

bool ReciboPagamento::guardaSozinho() const
{
    Transacao t;
    if (!t.iniciada() || controle.trimmed().isEmpty())
        return false;
    // Over the row this very settlement kept (the day and amount of its payment), else a row of its own.
    const std::optional<ReciboPagamento> atual = le(controle);
    if (!atual)
        return false;
    const bool propria = !atual->controle.isEmpty() && atual->pagamento == pagamento && atual->pago == pago;
    bool ok = false;
    if (propria) {
        const Banco::Colunas valores = colunas(*this);
        QStringList sets;
        QVariantList binds;
        for (const auto& [coluna, valor] : std::as_const(valores)) {
            sets << coluna + QStringLiteral(" = ?");
            binds << Banco::paraGravar(valor);
        }
        binds << controle.trimmed();
        ok = Banco::exec(
            QStringLiteral("UPDATE RECIBOCONTA SET %1 WHERE %2").arg(sets.join(QStringLiteral(", ")), UltimaLinha),
            binds);
    } else {
        ok = guarda();
    }
    return ok && t.confirma();
}

std::optional<QString> ReciboPagamento::contaDoCaixa(const QString& caixa)
{
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT CODIGO FROM RECIBOCONTA WHERE CAIXA = ? ORDER BY CODIGO LIMIT 1"), {caixa});
    if (!q.isActive())
        return std::nullopt;
    return q.next() ? Banco::texto(q.value(0)) : QString();
}

std::optional<QStringList> ReciboPagamento::pendentes()
{
    // The receipt row holds what it prints, the customer who paid included: it stays listed when its account is
    // gone (deleted, or reversed with its sale). One whose number an open account holds is a former account's
    // (an older store may have given a number twice). Of a number's rows only the newest is its account's receipt,
    // the one its Recibo prints and marks: an older row of that number is never listed.
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT R.CODIGO, R.CLIENTE FROM RECIBOCONTA R LEFT JOIN CONTAS C ON "
                                  "C.CODIGO = R.CODIGO WHERE R.SITUACAO = ? AND (C.CODIGO IS NULL OR C.BX = ?) "
                                  "AND R.rowid = (SELECT MAX(rowid) FROM RECIBOCONTA WHERE CODIGO = R.CODIGO) "
                                  "ORDER BY R.CODIGO"),
                   {Pendente, TituloConta::Baixada});
    if (!q.isActive())
        return std::nullopt;
    QStringList r;
    while (q.next())
        r << (Banco::texto(q.value(0)) + QLatin1Char(' ') + Banco::texto(q.value(1))).trimmed();
    return r;
}

QString ReciboPagamento::avisoPendentes(const QStringList& pendentes)
{
    if (pendentes.isEmpty())
        return QString();
    const int mostrados = 3;
    QString r = QStringLiteral("RECIBOS QUE NÃO SAÍRAM: ") + pendentes.mid(0, mostrados).join(QStringLiteral("; "));
    if (pendentes.size() > mostrados)
        r += QStringLiteral(" e mais %1").arg(pendentes.size() - mostrados);
    return r + QStringLiteral(" (abra a conta e clique em Recibo)");
}

QStringList ReciboPagamento::linhas() const
{
    const QString duplo(46, QLatin1Char('='));
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    QStringList r{QStringLiteral("  "), QStringLiteral("  "), duplo};
    if (!loja.trimmed().isEmpty())
        r << QStringLiteral("  ") + loja;
    r << duplo << QStringLiteral("  RECIBO - COMPROVANTE DE PAGAMENTO");
    if (segundaVia)
        r << QStringLiteral("  2ª VIA");
    r << duplo << QStringLiteral("  CONTROLE....") + controle + QStringLiteral("  DATA: ") + data(emissao) << duplo
      << QStringLiteral("  CLIENTE.....") + cliente << QStringLiteral("  NR.DOC......") + documento
      << QStringLiteral("  VENCIMENTO..") + data(vencimento) << QStringLiteral("  DT.PGTO.....") + data(pagamento)
      << QStringLiteral("  VLR.PARC....") + valor.toString() + QStringLiteral("(+)")
      << QStringLiteral("  VLR.JUROS...") + juros.toString() + QStringLiteral("(-)") << duplo
      << QStringLiteral("  VLR.A PAGAR.") + (valor + juros).toString() + QStringLiteral("(=)") << duplo
      << QStringLiteral("  VLR.PAGO....") + pago.toString();
    if (saldo() > Money())
        r << QStringLiteral("  PRINCIPAL...") + principal().toString()
          << QStringLiteral("  SALDO.......") + saldo().toString();
    r << QStringLiteral("  ") + QString(53, QLatin1Char('-'));
    for (int i = 0; i < 5; ++i)
        r << QString();
    r << QStringLiteral("  ") + QString(38, QLatin1Char('-')) << QStringLiteral("  ASS.RESPONSAVEL E CARIMBO")
      << QString();
    for (int i = 0; i < 12; ++i)
        r << QStringLiteral(" ");
    return r;
}

} // namespace tavra
