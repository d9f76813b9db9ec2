/*
 * Holds the fixed list of label sheets. For sheets whose Completa is not Nada, it rewrites each
 * row of the current label batch in table BARRA with the store name, prices and product text. All
 * of this runs in one transaction, which is confirmed only after every row has been written.
 */
#include "labels/modeloetiqueta.h"

#include "common/banco.h"
#include "labels/loteetiquetas.h"
#include "products/produtovenda.h"

namespace tavra {

// The list is built once, on the first call, and kept for the life of the program, so the pointers
// from porNome stay valid. Only the 30-label sheet has ajustaMargens false.
const QList<ModeloEtiqueta>& ModeloEtiqueta::todos()
{
    using C = Completa;
    // clang-format off
    static const QList<ModeloEtiqueta> modelos{
        {QStringLiteral("25 ETIQUETAS POR FOLHA"),        QStringLiteral("BARRA2"),  QStringLiteral("BARRA2X"),  C::Nada,    true},
        {QStringLiteral("25 ETIQUETAS POR FOLHA-MOD.2"),  QStringLiteral("BARRA4"),  QStringLiteral("BARRA4"),   C::Modelo2, true},
        {QStringLiteral("25 ETIQUETAS POR FOLHA-MOD.3"),  QStringLiteral("BARRA5"),  QStringLiteral("BARRA5"),   C::Modelo3, true},
        {QStringLiteral("60 ETIQUETAS POR FOLHA"),        QStringLiteral("BARRA3"),  QStringLiteral("BARRA3X"),  C::Nada,    true},
        {QStringLiteral("60 ETIQUETAS POR FOLHA-PIMACO"), QStringLiteral("BARRA3P"), QStringLiteral("BARRA3XP"), C::Nada,    true},
        {QStringLiteral("65 ETIQUETAS POR FOLHA-PIMACO"), QStringLiteral("BARRA65"), QStringLiteral("BARRA65"),  C::Nada,    true},
        {QStringLiteral("30 ETIQUETAS POR FOLHA"),        QStringLiteral("BARRA30"), QStringLiteral("BARRA30"),  C::Trinta,  false},
    };
    // clang-format on
    return modelos;
}

const ModeloEtiqueta* ModeloEtiqueta::porNome(const QString& nome)
{
    // The match is exact and case-sensitive, and the first hit in the list wins.
    for (const ModeloEtiqueta& m : todos())
        if (m.nome == nome)
            return &m;
    return nullptr;
}

Resultado ModeloEtiqueta::completaLote(const QString& nomeLoja) const
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    // Another copy's batch made since this copy's is never printed in its place.
    const Resultado conferido = LoteEtiquetas::confere(t);
    // The batch is checked even for a Nada sheet, which then returns the check's result without
    // looking up any product.
    if (conferido != Resultado::Feito || completa == Completa::Nada)
        return conferido;
    const std::optional<QList<LoteEtiquetas::Etiqueta>> etiquetas = LoteEtiquetas::le();
    if (!etiquetas)
        return Resultado::Falhou;
    for (const LoteEtiquetas::Etiqueta& e : *etiquetas) {
        // A failed lookup ends the whole batch with Falhou, while a reference the register lacks
        // only leaves that label as it is.
        const ProdutoVenda::Consulta c = ProdutoVenda::carrega(LoteEtiquetas::referenciaDoCodigo(e.codigo));
        if (c.estado == ProdutoVenda::Estado::Falhou)
            return Resultado::Falhou;
        if (!c.produto)
            continue;
        const ProdutoVenda& p = *c.produto;
        // A price the register holds as no amount prints as zero.
        const Money aVista = p.aVista.value_or(Money());
        const Money aPrazo = p.aPrazo.value_or(Money());
        // NN and VALOR go into every completing sheet, and the switch adds each sheet's own
        // columns.
        Banco::Colunas valores{{QStringLiteral("NN"), nomeLoja}, {QStringLiteral("VALOR"), aVista.toString()}};
        switch (completa) {
        case Completa::Trinta:
            // Trinta adds TIPO, made of the product's foto text, "- Tam: " and at most three
            // characters of the size. It then falls through to add Modelo3's PRAZO and DES.
            valores.append({QStringLiteral("TIPO"), p.foto + QStringLiteral("- Tam: ") + e.tamanho.left(3)});
            [[fallthrough]];
        case Completa::Modelo3:
            valores.append({QStringLiteral("PRAZO"), aPrazo.toString()});
            valores.append({QStringLiteral("DES"), p.descricao});
            break;
        case Completa::Modelo2: {
            // The third is rounded on the raw amount: a raw 10000 gives 3333, and V3 shows that
            // third, then " = ", then the whole.
            const Money terco = Money::fromRaw(qRound64(double(aPrazo.raw()) / 3));
            valores.append({QStringLiteral("V3"), terco.toString() + QStringLiteral(" = ") + aPrazo.toString()});
            break;
        }
        case Completa::Nada:
            break;
        }
        // Each label row is matched by its CONTA, and a failed update returns before confirma is
        // reached.
        if (!Banco::atualiza(QStringLiteral("BARRA"), valores, {{QStringLiteral("CONTA"), e.conta}}))
            return Resultado::Falhou;
    }
    return t.confirma() ? Resultado::Feito : Resultado::Falhou;
}

} // namespace tavra
