#include "baixaconta.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

const QString ConsultaConta = QStringLiteral("SELECT * FROM CONTAS WHERE CODIGO = ?");

std::optional<QByteArray> assinaturaDe(const QString& codigo)
{
    return Banco::assinatura(ConsultaConta, {codigo});
}

// Inside the caller's transaction: the stored account, provided it is still the one loaded.
BaixaConta::Resultado confereDentro(const QString& codigo, const QByteArray& assinatura, TituloConta* atual,
                                    bool deveEstarAberta)
{
    const std::optional<TituloConta> c = TituloConta::carrega(codigo);
    if (!c)
        return BaixaConta::Resultado::Falhou;
    if (c->codigo.isEmpty())
        return BaixaConta::Resultado::ExcluidaEmOutraTela;
    if (deveEstarAberta && c->baixada())
        return BaixaConta::Resultado::JaBaixada;
    const std::optional<QByteArray> agora = assinaturaDe(codigo);
    if (!agora)
        return BaixaConta::Resultado::Falhou;
    if (*agora != assinatura)
        return BaixaConta::Resultado::AlteradaEmOutraTela;
    if (atual)
        *atual = *c;
    return BaixaConta::Resultado::Feita;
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
    const std::optional<QByteArray> a = assinaturaDe(codigo);
    if (!a)
        return std::nullopt;
    r.conta = *c;
    r.assinatura = *a;
    return r;
}

LancamentoCaixa BaixaConta::lancamento(const Baixa& b)
{
    LancamentoCaixa l;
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

BaixaConta::ResultadoBaixa BaixaConta::baixa(const Baixa& b, const QByteArray& assinatura)
{
    ResultadoBaixa r;
    // Nothing is paid back through a settlement, and it needs the day it happened.
    if (b.vp < Money() || b.juros < Money() || !b.pg.isValid() || !b.hoje.isValid())
        return r;
    Transacao t;
    if (!t.iniciada())
        return r;
    TituloConta conta;
    r.resultado = confereDentro(b.tela.codigo, assinatura, &conta, true);
    if (r.resultado != Resultado::Feita)
        return r;
    r.resultado = Resultado::Falhou;

    // The settled account keeps its number, tags and sale; its value becomes what was paid.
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
    conta.juros = b.juros;
    if (!TituloConta::atualiza(conta))
        return r;

    // Less paid than owed: the rest stays to be paid, under a number of its own, due on the same day.
    if (b.vp < b.tela.valor) {
        TituloConta resto;
        resto.operacao = b.tela.operacao;
        resto.emissao = b.tela.emissao;
        resto.vencimento = b.tela.vencimento;
        resto.documento = b.tela.documento;
        resto.valor = b.tela.valor - b.vp;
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
    if (!t.confirma())
        return {};
    r.resultado = Resultado::Feita;
    return r;
}

BaixaConta::Resultado BaixaConta::confere(const QString& codigo, const QByteArray& assinatura)
{
    return confereDentro(codigo, assinatura, nullptr, true);
}

BaixaConta::Resultado BaixaConta::altera(const TituloConta& tela, const QByteArray& assinatura)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    TituloConta conta;
    const Resultado c = confereDentro(tela.codigo, assinatura, &conta, false);
    if (c != Resultado::Feita)
        return c;
    conta.operacao = tela.operacao;
    conta.emissao = tela.emissao;
    conta.vencimento = tela.vencimento;
    conta.documento = tela.documento;
    conta.valor = tela.valor;
    conta.historico = tela.historico;
    conta.tipo = tela.tipo;
    conta.pessoa = tela.pessoa;
    if (!TituloConta::atualiza(conta) || !t.confirma())
        return Resultado::Falhou;
    return Resultado::Feita;
}

BaixaConta::Resultado BaixaConta::apaga(const QString& codigo, const QByteArray& assinatura)
{
    switch (Banco::apagaCarregado({{ConsultaConta, {codigo}}}, assinatura, [&codigo] {
        return Banco::exec(QStringLiteral("DELETE FROM CONTAS WHERE CODIGO = ?"), {codigo});
    })) {
    case Banco::Conferencia::Intacto:
        return Resultado::Feita;
    case Banco::Conferencia::Alterado:
        return Resultado::AlteradaEmOutraTela;
    case Banco::Conferencia::Excluido:
        return Resultado::ExcluidaEmOutraTela;
    case Banco::Conferencia::Falhou:
        break;
    }
    return Resultado::Falhou;
}

} // namespace tavra
