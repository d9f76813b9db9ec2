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
BaixaConta::Resultado confereDentro(const QString& codigo, const QByteArray& assinatura, Conta* atual,
                                    bool deveEstarAberta)
{
    const std::optional<Conta> c = Conta::carrega(codigo);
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
    const std::optional<Conta> c = Conta::carrega(codigo);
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
    const bool pagar = b.tela.d1 == Conta::Pagar;
    l.a2 = pagar ? LancamentoCaixa::Debito : LancamentoCaixa::Credito;
    l.a3 = b.tela.d4;
    l.a4 = b.tela.d7;
    l.a5 = b.vp;
    // A payment is told by what it was for; a receipt by whom it came from.
    l.a6 = pagar ? b.tela.d6 + QStringLiteral(" (*) ") : b.tela.d9;
    return l;
}

BaixaConta::ResultadoBaixa BaixaConta::baixa(const Baixa& b, const QByteArray& assinatura)
{
    ResultadoBaixa r;
    // Nothing is paid back through a settlement, and it needs the day it happened.
    if (b.vp < Money() || b.g3 < Money() || !b.pg.isValid() || !b.hoje.isValid())
        return r;
    Transacao t;
    if (!t.iniciada())
        return r;
    Conta conta;
    r.resultado = confereDentro(b.tela.codigo, assinatura, &conta, true);
    if (r.resultado != Resultado::Feita)
        return r;
    r.resultado = Resultado::Falhou;

    // The settled account keeps its number, tags and sale; its value becomes what was paid.
    conta.d1 = b.tela.d1;
    conta.d2 = b.pg;
    conta.d3 = b.tela.d3;
    conta.d4 = b.tela.d4;
    conta.d5 = b.vp;
    conta.d6 = b.tela.d6;
    conta.d7 = b.tela.d7;
    conta.d9 = b.tela.d9;
    conta.bx = Conta::Baixada;
    conta.pg = b.pg;
    conta.vp = b.vp;
    conta.dvp = b.dvp;
    conta.g1 = double(b.g1);
    conta.g2 = b.g2.toDouble();
    conta.g3 = b.g3;
    if (!Conta::atualiza(conta))
        return r;

    // Less paid than owed: the rest stays to be paid, under a number of its own, due on the same day.
    if (b.vp < b.tela.d5) {
        Conta resto;
        resto.d1 = b.tela.d1;
        resto.d2 = b.tela.d2;
        resto.d3 = b.tela.d3;
        resto.d4 = b.tela.d4;
        resto.d5 = b.tela.d5 - b.vp;
        resto.d6 = b.tela.d6;
        resto.d7 = b.tela.d7;
        resto.d9 = b.tela.d9;
        resto.bx = Conta::Aberta;
        // What a sale posted stays tied to that sale, so reversing the sale removes the rest too.
        resto.venda = conta.venda;
        if (!Conta::insere(resto))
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

BaixaConta::Resultado BaixaConta::altera(const Conta& tela, const QByteArray& assinatura)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    Conta conta;
    const Resultado c = confereDentro(tela.codigo, assinatura, &conta, false);
    if (c != Resultado::Feita)
        return c;
    conta.d1 = tela.d1;
    conta.d2 = tela.d2;
    conta.d3 = tela.d3;
    conta.d4 = tela.d4;
    conta.d5 = tela.d5;
    conta.d6 = tela.d6;
    conta.d7 = tela.d7;
    conta.d9 = tela.d9;
    if (!Conta::atualiza(conta) || !t.confirma())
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
