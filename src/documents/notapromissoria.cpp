#include "documents/notapromissoria.h"

#include "documents/valordocumento.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"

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
    QVariantMap linha;
    for (const auto& c : textos())
        linha.insert(c.coluna, nota.*(c.membro));
    linha.insert(QStringLiteral("A4"), QStringLiteral(" ( ") + valor + QStringLiteral(" ) "));
    linha.insert(QStringLiteral("A5"), QString());
    linha.insert(QStringLiteral("A9"), ValorDocumento::extensoNota(valor));
    // The emission date follows the place of payment ("SÃO PAULO, 15 DE MARÇO DE 2024."); with no place it opens
    // the line, with no comma in front of it.
    if (nota.pagavelEm.trimmed().isEmpty()) {
        QString emissao = nota.emissao.trimmed();
        if (emissao.startsWith(QLatin1Char(',')))
            emissao = emissao.mid(1).trimmed();
        linha.insert(QStringLiteral("A15"), emissao);
    }
    // The note stays stored for its back until the next front print, also after the program is closed: the
    // clerk prints the back once the front's paper is turned over, whenever that is.
    TabelaTrabalho impressao(QStringLiteral("P1IMP"), TabelaTrabalho::Alcance::Compartilhada);
    return impressao.adiciona(linha) && impressao.conclui();
}

std::optional<bool> NotaPromissoria::temFrente()
{
    return Banco::existe(QStringLiteral("SELECT 1 FROM P1IMP"));
}

} // namespace tavra
