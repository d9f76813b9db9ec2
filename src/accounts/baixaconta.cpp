#include "baixaconta.h"

#include "accounts/valoresbaixa.h"
#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

namespace {

// Inside the caller's transaction: whether the stored account is still the one loaded (`atual`: it, as
// stored). One that must be open and is settled, whatever else changed, is Recusado.
Resultado confereDentro(const QString& codigo, const QByteArray& assinatura, TituloConta* atual, bool deveEstarAberta)
{
    const Resultado r = TituloConta::intacta(codigo, assinatura);
    if (r != Resultado::Feito && !(deveEstarAberta && r == Resultado::AlteradoEmOutraTela))
        return r;
    const std::optional<TituloConta> c = TituloConta::carrega(codigo);
    if (!c)
        return Resultado::Falhou;
    if (c->codigo.isEmpty())
        return Resultado::ExcluidoEmOutraTela;
    if (deveEstarAberta && c->baixada())
        return Resultado::Recusado;
    if (r != Resultado::Feito)
        return r;
    if (atual)
        *atual = *c;
    return Resultado::Feito;
}

} // namespace

std::optional<BaixaConta::Carregada> BaixaConta::carrega(const QString& codigo)
{
    Carregada r;
    const std::optional<TituloConta> c = TituloConta::carrega(codigo);
    if (!c)
        return std::nullopt;
    if (c->codigo.isEmpty())
        return r;
    const std::optional<QByteArray> a = TituloConta::assinatura(codigo);
    if (!a)
        return std::nullopt;
    r.conta = *c;
    r.assinatura = *a;
    return r;
}

LancamentoCaixa BaixaConta::lancamento(const Baixa& b, const TituloConta& conta)
{
    LancamentoCaixa l;
    // The cash book takes the money on the day it is posted: a payment written down later (its account settled on
    // the day it was paid, for its interest) never changes a cash day already counted and closed.
    l.a1 = b.hoje;
    const bool pagar = conta.operacao == TituloConta::Pagar;
    l.a2 = pagar ? LancamentoCaixa::Debito : LancamentoCaixa::Credito;
    l.a3 = conta.documento;
    l.a4 = conta.tipo;
    l.a5 = b.vp;
    // A payment is told by what it was for; a receipt by whom it came from.
    l.a6 = pagar ? conta.historico + QStringLiteral(" (*) ") : conta.pessoa;
    return l;
}

ValoresBaixa::Divisao BaixaConta::divisao(const Baixa& b)
{
    return ValoresBaixa::divide(b.tela.valor, b.vp, b.diasAtraso, b.taxaDiaria);
}

BaixaConta::ResultadoBaixa BaixaConta::baixa(const Baixa& b, const QByteArray& assinatura,
                                             const ReciboPagamento* recibo)
{
    ResultadoBaixa r;
    // A settlement moves money (none is paid back through one), on a day already come.
    if (b.vp <= Money() || !b.pg.isValid() || !b.hoje.isValid() || b.pg > b.hoje)
        return r;
    Transacao t;
    if (!t.iniciada())
        return r;
    TituloConta conta;
    r.resultado = confereDentro(b.tela.codigo, assinatura, &conta, true);
    if (r.resultado != Resultado::Feito)
        return r;
    // The value settled is the one stored: a value corrected in the window is stored by Altera first.
    if (!mesmoValor(b.tela.valor, conta.valor)) {
        r.resultado = Resultado::Recusado;
        return r;
    }
    // Every other field is settled as stored, read here: a field the window shows otherwise is stored by Altera
    // first or put back (the window says which before it asks anything).
    if (diferenca(b.tela, conta).existe()) {
        r.resultado = Resultado::AlteradoEmOutraTela;
        return r;
    }
    r.resultado = Resultado::Falhou;
    const ValoresBaixa::Divisao d = divisao(b);
    const TituloConta antes = conta;

    // The settled account keeps its number, tags and sale; its value becomes what was paid, the interest the
    // part of it the principal paid owed for its days late.
    conta.emissao = b.pg;
    conta.valor = b.vp;
    conta.bx = TituloConta::Baixada;
    conta.pg = b.pg;
    conta.vp = b.vp;
    conta.dvp = b.dvp;
    conta.diasAtraso = double(b.diasAtraso);
    conta.taxaDiaria = b.taxaDiaria;
    conta.juros = d.juros;
    if (!TituloConta::atualiza(conta))
        return r;

    // The value the principal did not pay stays to be paid, under a number of its own, due on the same day and
    // owing its own interest then. It is issued when the account was, never after the day it falls due.
    if (d.resto > Money()) {
        TituloConta resto;
        resto.operacao = antes.operacao;
        resto.emissao = antes.emissao.isValid() && antes.vencimento.isValid() && antes.emissao > antes.vencimento
                            ? antes.vencimento
                            : antes.emissao;
        resto.vencimento = antes.vencimento;
        resto.documento = antes.documento;
        resto.valor = d.resto;
        resto.historico = antes.historico;
        resto.tipo = antes.tipo;
        resto.pessoa = antes.pessoa;
        resto.bx = TituloConta::Aberta;
        // What a sale posted stays tied to that sale, so reversing the sale removes the rest too.
        resto.venda = antes.venda;
        if (!TituloConta::insere(resto))
            return {};
        r.relancada = resto.codigo;
    }

    if (b.lancaCaixa) {
        LancamentoCaixa l = lancamento(b, antes);
        if (!LancamentoCaixa::insere(l))
            return {};
        r.caixa = l.codigo;
    }
    // The settlement's figures are kept with it, for the paper that follows the commit and for any copy, and
    // for a receipt asked for later when it was made without one: that receipt shows the account as it stood.
    ReciboPagamento guardado;
    if (recibo) {
        guardado = *recibo;
    } else {
        guardado = ReciboPagamento::daTela(antes, b.pg, b.hoje, b.vp, d.juros);
        guardado.situacao = ReciboPagamento::SemRecibo;
    }
    guardado.controle = conta.codigo;
    // What no correction of the account changes afterwards: the day it was issued (its D2 is the day of the
    // operation from now on), its type, and the cash entry and rest this settlement made.
    guardado.emissaoConta = antes.emissao;
    guardado.forma = antes.tipo;
    guardado.caixa = r.caixa;
    guardado.resto = r.relancada;
    if (!guardado.guarda())
        return {};
    if (!t.confirma())
        return {};
    r.resultado = Resultado::Feito;
    return r;
}

QString BaixaConta::avisoApagaBaixada(const TituloConta& conta)
{
    if (!conta.baixada())
        return QString();
    // An account settled by an older release may keep no payment day: the sentence then goes without one.
    const QString dia =
        conta.pg.isValid() ? QStringLiteral(" em ") + conta.pg.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString pago = conta.vp.value_or(conta.valor).toString();
    return QStringLiteral("Esta conta foi baixada%1 por %2. O lançamento de %2 no caixa (%3) e o recibo da baixa "
                          "não são apagados com ela: estorne o caixa à parte, se for o caso.\n")
        .arg(dia, pago, conta.operacao == TituloConta::Pagar ? QStringLiteral("débito") : QStringLiteral("crédito"));
}

std::optional<QString> BaixaConta::avisoExclusao(const TituloConta& conta)
{
    const std::optional<QString> resto = avisoResto(conta);
    if (!resto)
        return std::nullopt;
    return avisoApagaBaixada(conta) + *resto;
}

std::optional<QString> BaixaConta::avisoResto(const TituloConta& conta)
{
    if (conta.baixada() || conta.codigo.trimmed().isEmpty())
        return QString();
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT CODIGO, VALOR, JUROS, PAGO FROM RECIBOCONTA WHERE RESTO = ? ORDER BY PAGAMENTO DESC "
                       "LIMIT 1"),
        {conta.codigo.trimmed()});
    if (!q.isActive())
        return std::nullopt;
    if (!q.next())
        return QString();
    ReciboPagamento r;
    r.valor = Money::fromDb(q.value(1));
    r.juros = Money::fromDb(q.value(2));
    r.pago = Money::fromDb(q.value(3));
    return QStringLiteral(
               "Esta conta é o saldo deixado pela baixa da conta %1: o recibo dessa baixa mostra SALDO %2.\n")
        .arg(Banco::texto(q.value(0)), r.saldo().toString());
}

std::optional<QString> BaixaConta::avisoEstornoVenda(const QString& venda, const QStringList& marcasDoBalcao)
{
    QString fora;
    QVariantList valores{venda.trimmed(), TituloConta::Baixada};
    for (const QString& m : marcasDoBalcao) {
        fora += QStringLiteral(" AND COALESCE(C.GRUPO, '') <> ?");
        valores << m;
    }
    // Every settlement of its accounts, with the figures it kept, or, made by an older release that kept none, as
    // the settled account holds it (its cash entry then not known). The reversal's own trace moved no money, and
    // what the sale itself settled at the counter is told by the sale with its own cash entry.
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT C.CODIGO, COALESCE(C.VP, C.D5), C.PG, R.CAIXA, C.D1, R.CODIGO FROM CONTAS C "
                       "LEFT JOIN RECIBOCONTA R ON R.CODIGO = C.CODIGO AND R.PAGAMENTO = C.PG AND R.PAGO = C.VP "
                       "WHERE C.VENDA = ? AND C.BX = ? AND COALESCE(C.VP, C.D5) <> 0%1 ORDER BY C.CODIGO")
            .arg(fora),
        valores);
    if (!q.isActive())
        return std::nullopt;
    QStringList baixas;
    while (q.next()) {
        const QString caixa = Banco::texto(q.value(3)).trimmed();
        const bool pagar = Banco::texto(q.value(4)) == TituloConta::Pagar;
        const bool semRecibo = q.value(5).isNull();
        baixas << QStringLiteral("conta %1: %2 em %3, %4")
                      .arg(Banco::texto(q.value(0)), Money::fromDb(q.value(1)).toString(),
                           dataArmazenada(q.value(2)).toString(QStringLiteral("dd/MM/yyyy")),
                           semRecibo ? QStringLiteral("lançamento no caixa não anotado")
                           : caixa.isEmpty()
                               ? QStringLiteral("sem lançamento no caixa")
                               : QStringLiteral("%1 %2 no caixa")
                                     .arg(pagar ? QStringLiteral("débito") : QStringLiteral("crédito"), caixa));
    }
    if (q.lastError().isValid())
        return std::nullopt;
    if (baixas.isEmpty())
        return QString();
    return QStringLiteral("Contas desta venda já baixadas: %1.\nO estorno apaga as contas da venda; o que foi recebido "
                          "fica no caixa e nos recibos: estorne o caixa à parte, se for o caso.\n")
        .arg(baixas.join(QStringLiteral("; ")));
}

namespace {

QString mostra(const QString& t)
{
    return t.trimmed().isEmpty() ? QStringLiteral("em branco") : t.trimmed();
}

QString mostra(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("em branco");
}

// The captions the account window shows its fields by; those of a feminine noun are told as such.
bool feminino(const QString& campo)
{
    return campo == QStringLiteral("OPERAÇÃO") || campo.startsWith(QStringLiteral("DATA"));
}

} // namespace

BaixaConta::Diferenca BaixaConta::diferenca(const TituloConta& tela, const TituloConta& guardada)
{
    // In the order the window shows them; texts without the blanks around them, as the window reads them.
    const auto texto = [](const QString& campo, const QString& a, const QString& b) {
        return a.trimmed() == b.trimmed() ? Diferenca() : Diferenca{campo, mostra(a), mostra(b)};
    };
    const auto data = [](const QString& campo, const QDate& a, const QDate& b) {
        return a == b ? Diferenca() : Diferenca{campo, mostra(a), mostra(b)};
    };
    const Diferenca campos[] = {
        texto(QStringLiteral("OPERAÇÃO"), tela.operacao, guardada.operacao),
        data(QStringLiteral("DATA EMISSÃO"), tela.emissao, guardada.emissao),
        texto(QStringLiteral("Nº DOC."), tela.documento, guardada.documento),
        data(QStringLiteral("DATA VENC."), tela.vencimento, guardada.vencimento),
        mesmoValor(tela.valor, guardada.valor)
            ? Diferenca()
            : Diferenca{QStringLiteral("VALOR"), tela.valor.toString(), guardada.valor.toString()},
        texto(QStringLiteral("TIPO"), tela.tipo, guardada.tipo),
        texto(QStringLiteral("HISTÓRICO"), tela.historico, guardada.historico),
        texto(QStringLiteral("CLIENTE"), tela.pessoa, guardada.pessoa),
    };
    for (const Diferenca& d : campos)
        if (d.existe())
            return d;
    return Diferenca();
}

QString BaixaConta::avisoDiferenca(const Diferenca& d)
{
    if (!d.existe())
        return QString();
    const bool f = feminino(d.campo);
    return QStringLiteral("%1 %2 %3 (%4) não é %5 (%6): grave a alteração (Altera) ou volte-%7 antes de baixar.")
        .arg(f ? QStringLiteral("A") : QStringLiteral("O"), d.campo,
             f ? QStringLiteral("mostrada") : QStringLiteral("mostrado"), d.mostrado,
             f ? QStringLiteral("a gravada") : QStringLiteral("o gravado"), d.gravado,
             f ? QStringLiteral("a") : QStringLiteral("o"));
}

Resultado BaixaConta::confere(const QString& codigo, const QByteArray& assinatura)
{
    return confereDentro(codigo, assinatura, nullptr, true);
}

BaixaConta::CampoBaixa BaixaConta::campoDeBaixaAlterado(const TituloConta& tela, const TituloConta& guardada)
{
    if (!guardada.baixada())
        return CampoBaixa::Nenhum;
    if (!mesmoValor(tela.valor, guardada.valor))
        return CampoBaixa::Valor;
    if (tela.operacao != guardada.operacao)
        return CampoBaixa::Operacao;
    if (tela.emissao != guardada.emissao)
        return CampoBaixa::Emissao;
    return CampoBaixa::Nenhum;
}

std::optional<QDate> BaixaConta::emissaoOriginal(const TituloConta& conta)
{
    if (!conta.baixada()) {
        if (conta.emissao.isValid() && conta.vencimento.isValid() && conta.emissao > conta.vencimento)
            return QDate();
        return conta.emissao;
    }
    const std::optional<ReciboPagamento> r = ReciboPagamento::le(conta.codigo);
    if (!r)
        return std::nullopt;
    if (!r->daBaixa(conta))
        return QDate();
    // The settlement kept the issue the account had: an older release's rest issued after the day it fell due
    // (its due day on the receipt) has no issue known, settled or not.
    if (r->emissaoConta.isValid() && r->vencimento.isValid() && r->emissaoConta > r->vencimento)
        return QDate();
    return r->emissaoConta;
}

std::optional<QDate> BaixaConta::primeiroPagamento(const TituloConta& conta)
{
    const std::optional<QDate> deixou = ReciboPagamento::pagamentoQueDeixou(conta.codigo);
    if (!deixou)
        return std::nullopt;
    if (!deixou->isValid())
        return conta.emissao;
    return conta.emissao.isValid() && conta.emissao > *deixou ? conta.emissao : *deixou;
}

Resultado BaixaConta::altera(const TituloConta& tela, const QByteArray& assinatura)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    TituloConta conta;
    const Resultado c = confereDentro(tela.codigo, assinatura, &conta, false);
    if (c != Resultado::Feito)
        return c;
    // The settlement of a settled account is the money that changed hands, in the cash book and on the receipt.
    if (campoDeBaixaAlterado(tela, conta) != CampoBaixa::Nenhum)
        return Resultado::Recusado;
    const bool mesmo = mesmoValor(tela.valor, conta.valor);
    conta.operacao = tela.operacao;
    conta.emissao = tela.emissao;
    conta.vencimento = tela.vencimento;
    conta.documento = tela.documento;
    // A value shown to the centavo and left as it was keeps its stored figures.
    if (!mesmo)
        conta.valor = tela.valor;
    conta.historico = tela.historico;
    conta.tipo = tela.tipo;
    conta.pessoa = tela.pessoa;
    if (!TituloConta::atualiza(conta) || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feito;
}

} // namespace tavra
