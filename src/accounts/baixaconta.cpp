#include "baixaconta.h"

#include "accounts/valoresbaixa.h"
#include "common/banco.h"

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

LancamentoCaixa BaixaConta::lancamento(const Baixa& b)
{
    LancamentoCaixa l;
    // The cash book takes the money on the day it is posted: a payment written down later (its account settled on
    // the day it was paid, for its interest) never changes a cash day already counted and closed.
    l.a1 = b.hoje;
    const bool pagar = b.tela.operacao == TituloConta::Pagar;
    l.a2 = pagar ? LancamentoCaixa::Debito : LancamentoCaixa::Credito;
    l.a3 = b.tela.documento;
    l.a4 = b.tela.tipo;
    l.a5 = b.vp;
    // A payment is told by what it was for; a receipt by whom it came from.
    l.a6 = pagar ? b.tela.historico + QStringLiteral(" (*) ") : b.tela.pessoa;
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
    r.resultado = Resultado::Falhou;
    const ValoresBaixa::Divisao d = divisao(b);

    // The settled account keeps its number, tags and sale; its value becomes what was paid, the interest the
    // part of it the principal paid owed for its days late.
    conta.operacao = b.tela.operacao;
    conta.emissao = b.pg;
    conta.vencimento = b.tela.vencimento;
    conta.documento = b.tela.documento;
    conta.valor = b.vp;
    conta.historico = b.tela.historico;
    conta.tipo = b.tela.tipo;
    conta.pessoa = b.tela.pessoa;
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
        resto.operacao = b.tela.operacao;
        resto.emissao = b.tela.emissao.isValid() && b.tela.vencimento.isValid() && b.tela.emissao > b.tela.vencimento
                            ? b.tela.vencimento
                            : b.tela.emissao;
        resto.vencimento = b.tela.vencimento;
        resto.documento = b.tela.documento;
        resto.valor = d.resto;
        resto.historico = b.tela.historico;
        resto.tipo = b.tela.tipo;
        resto.pessoa = b.tela.pessoa;
        resto.bx = TituloConta::Aberta;
        // What a sale posted stays tied to that sale, so reversing the sale removes the rest too.
        resto.venda = conta.venda;
        if (!TituloConta::insere(resto))
            return {};
        r.relancada = resto.codigo;
    }

    if (b.lancaCaixa) {
        LancamentoCaixa l = lancamento(b);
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
        guardado = ReciboPagamento::daTela(b.tela, b.pg, b.hoje, b.vp, d.juros);
        guardado.situacao = ReciboPagamento::SemRecibo;
    }
    guardado.controle = conta.codigo;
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
    const QString dia = conta.pg.isValid() ? conta.pg.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString pago = conta.vp.value_or(conta.valor).toString();
    return QStringLiteral("Esta conta foi baixada em %1 por %2. O lançamento de %2 no caixa (%3) e o recibo da baixa "
                          "não são apagados com ela: estorne o caixa à parte, se for o caso.\n")
        .arg(dia, pago, conta.operacao == TituloConta::Pagar ? QStringLiteral("débito") : QStringLiteral("crédito"));
}

Resultado BaixaConta::confere(const QString& codigo, const QByteArray& assinatura)
{
    return confereDentro(codigo, assinatura, nullptr, true);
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
    // The value of a settled account is the money that changed hands, in the cash book and on the receipt.
    const bool mesmo = mesmoValor(tela.valor, conta.valor);
    if (conta.baixada() && !mesmo)
        return Resultado::Recusado;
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
