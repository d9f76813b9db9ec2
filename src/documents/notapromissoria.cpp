#include "documents/notapromissoria.h"

#include "documents/valordocumento.h"

#include "common/banco.h"

namespace tavra {

const QStringList& NotaPromissoria::meses()
{
    static const QStringList m{QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                               QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                               QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                               QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    return m;
}

QString NotaPromissoria::textoEmissao(const QDate& dia)
{
    return QStringLiteral(", %1 DE %2 DE %3.").arg(dia.day()).arg(meses().value(dia.month() - 1)).arg(dia.year());
}

bool NotaPromissoria::guardaParaImpressao(const DadosNotaPromissoria& nota)
{
    const QString valor = nota.valor.roundedToCentavos().toString();
    // P1IMP: CODi the number, A1..A3 the due date, A4 the amount, A5 empty, A9 the words; A13 there is none.
    const Banco::Colunas linha{
        {QStringLiteral("CODi"), nota.numero},
        {QStringLiteral("A1"), nota.diaVencimento},
        {QStringLiteral("A2"), nota.mesVencimento},
        {QStringLiteral("A3"), nota.anoVencimento},
        {QStringLiteral("A4"), QStringLiteral(" ( ") + valor + QStringLiteral(" ) ")},
        {QStringLiteral("A5"), QString()},
        {QStringLiteral("A6"), nota.pagar},
        {QStringLiteral("A7"), nota.beneficiario},
        {QStringLiteral("A8"), nota.documentoBeneficiario},
        {QStringLiteral("A9"), ValorDocumento::extensoNota(valor)},
        {QStringLiteral("A10"), nota.pagavelEm},
        {QStringLiteral("A11"), nota.emitente},
        {QStringLiteral("A12"), nota.documentoEmitente},
        {QStringLiteral("A14"), nota.enderecoEmitente},
        {QStringLiteral("A15"), nota.emissao},
        {QStringLiteral("A16"), nota.avalista1},
        {QStringLiteral("A17"), nota.documentoAvalista1},
        {QStringLiteral("A18"), nota.avalista2},
        {QStringLiteral("A19"), nota.documentoAvalista2},
    };
    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM P1IMP")))
        return false;
    return Banco::insere(QStringLiteral("P1IMP"), linha) && t.confirma();
}

} // namespace tavra
