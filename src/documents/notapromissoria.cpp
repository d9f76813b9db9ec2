#include "documents/notapromissoria.h"

#include "documents/valordocumento.h"

#include "common/banco.h"

namespace tavra {

const QList<CampoTexto<DadosNotaPromissoria>>& NotaPromissoria::textos()
{
    // clang-format off
    static const QList<CampoTexto<DadosNotaPromissoria>> t{
        {QStringLiteral("CODi"), &DadosNotaPromissoria::numero},
        {QStringLiteral("A1"), &DadosNotaPromissoria::diaVencimento},
        {QStringLiteral("A2"), &DadosNotaPromissoria::mesVencimento},
        {QStringLiteral("A3"), &DadosNotaPromissoria::anoVencimento},
        {QStringLiteral("A6"), &DadosNotaPromissoria::pagar},
        {QStringLiteral("A7"), &DadosNotaPromissoria::beneficiario},
        {QStringLiteral("A8"), &DadosNotaPromissoria::documentoBeneficiario},
        {QStringLiteral("A10"), &DadosNotaPromissoria::pagavelEm},
        {QStringLiteral("A11"), &DadosNotaPromissoria::emitente},
        {QStringLiteral("A12"), &DadosNotaPromissoria::documentoEmitente},
        {QStringLiteral("A14"), &DadosNotaPromissoria::enderecoEmitente},
        {QStringLiteral("A15"), &DadosNotaPromissoria::emissao},
        {QStringLiteral("A16"), &DadosNotaPromissoria::avalista1},
        {QStringLiteral("A17"), &DadosNotaPromissoria::documentoAvalista1},
        {QStringLiteral("A18"), &DadosNotaPromissoria::avalista2},
        {QStringLiteral("A19"), &DadosNotaPromissoria::documentoAvalista2},
    };
    // clang-format on
    return t;
}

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
    Banco::Colunas linha;
    for (const auto& c : textos())
        linha.append({c.coluna, nota.*(c.membro)});
    linha.append({QStringLiteral("A4"), QStringLiteral(" ( ") + valor + QStringLiteral(" ) ")});
    linha.append({QStringLiteral("A5"), QString()});
    linha.append({QStringLiteral("A9"), ValorDocumento::extensoNota(valor)});
    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM P1IMP")))
        return false;
    return Banco::insere(QStringLiteral("P1IMP"), linha) && t.confirma();
}

} // namespace tavra
