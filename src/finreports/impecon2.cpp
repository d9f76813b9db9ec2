/*
 * Builds the window of the account listings by period and prints the listing in the order checked.
 * Four order option buttons, taken from Ordens, and the shared buttons are added after
 * JanelaListagem's title and period. imprime finishes the field being typed and settles both
 * dates. It then takes the order of the checked button and asks ListagemContas for the listing
 * that TT's title names in that order, which imprimeListagem fills and prints.
 */
#include "finreports/impecon2.h"

#include "common/campomascara.h"
#include "common/relogio.h"
#include "common/teclado.h"
#include "finreports/datacampo.h"

#include <QRadioButton>

namespace tavra {

namespace {

// The order options: their captions, where they stand and the order each asks for.
struct OpcaoOrdem
{
    const char* nome;
    const char* legenda;
    int topo;
    ListagemContas::Ordem ordem;
};
// T4 and T3 carry the same caption; they differ only in the order they ask for, the issue date
// shown or the payment date shown.
const OpcaoOrdem Ordens[] = {
    {"T1", "Ordem de Vencimento.", 1080, ListagemContas::Ordem::Vencimento},
    {"T2", "Ordem de Emissão.", 1380, ListagemContas::Ordem::Emissao},
    {"T4", "Ordem de Operação.", 1680, ListagemContas::Ordem::Operacao},
    {"T3", "Ordem de Operação.", 3840, ListagemContas::Ordem::OperacaoPagto},
};

QList<DefControle> controlesImpecon2()
{
    QList<DefControle> c;
    for (const OpcaoOrdem& o : Ordens)
        c.append(
            {QString::fromLatin1(o.nome), TipoControle::Opcao, QString::fromUtf8(o.legenda), 3360, o.topo, 2400, 255});
    c << JanelaListagem::botaoImprime() << JanelaListagem::botaoSeleciona(QStringLiteral("SSCommand3"))
      << JanelaListagem::botaoVolta()
      << DefControle{QStringLiteral("Label4"),
                     TipoControle::Rotulo,
                     QStringLiteral("DIGITE A DATA INICIAL E FINAL E CLIQUE NO BOTÃO IMPRIME."),
                     120,
                     2880,
                     7200,
                     255};
    return c;
}

} // namespace

IMPECON2::IMPECON2(QWidget* parent) : JanelaListagem(parent, QStringLiteral("IMPECON2"), controlesImpecon2(), 3285)
{
    for (CampoMascara* c : {m_inicio, m_fim})
        c->setProperty("semCorFoco", true);
    // By due date is checked at the start, so some order is always checked.
    controle<QRadioButton>(this, QStringLiteral("T1"))->setChecked(true);
    liga(QStringLiteral("SSCommand3"));
}

void IMPECON2::showEvent(QShowEvent* e)
{
    JanelaListagem::showEvent(e);
    Ampulheta::desliga();
}

QString IMPECON2::inicioAoSair() const
{
    // Leaving the first date with no real day fills in today's date, where the shared window would
    // put InicioPadrao.
    return textoDia(Relogio::hoje());
}

void IMPECON2::imprime()
{
    if (!concluiCampo())
        return;
    // Settled again here because a date never visited still holds no real day; the defaults then
    // give the widest period.
    confereDia(m_inicio, InicioPadrao);
    confereDia(m_fim, FimPadrao);
    ListagemContas::Ordem ordem = ListagemContas::Ordem::Vencimento;
    // With no button found checked, the order stays by due date.
    for (const OpcaoOrdem& o : Ordens)
        if (controle<QRadioButton>(this, QString::fromLatin1(o.nome))->isChecked())
            ordem = o.ordem;
    // Passing true gives the preview question a cancel; an open-account title with a payment order
    // yields no listing, so nothing prints.
    imprimeListagem(ListagemContas::dePeriodo(titulo(), ordem), QString(), true);
}

} // namespace tavra
