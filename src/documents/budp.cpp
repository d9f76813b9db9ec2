#include "documents/budp.h"

#include "documents/dupli.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

namespace {

QList<DefControle> controlesBudp()
{
    using T = TipoControle;
    const int b = Opcao::ForaDoTab;
    // clang-format off
    return {
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("&Volta"), 8400, 120, 1300, 450, {}, b},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 1620, 9600, 4500},
        {QStringLiteral("lblGrid"), T::Rotulo,
         QStringLiteral("Para consultar, de um duplo clique sobre a mesma."), 120, 6210, 9000, 255},
    };
    // clang-format on
}

} // namespace

BUDP::BUDP(QWidget* parent)
    : BuscaDocumentos(
          {QStringLiteral("Busca Duplicatas"),
           QStringLiteral("DATA INICIAL:"),
           controlesBudp(),
           9840,
           6600,
           QStringLiteral("A9"),
           QStringLiteral("SSCommand1"),
           {QStringLiteral("VENCIMENTO"), QStringLiteral("SACADO"), QStringLiteral("VALOR"), QStringLiteral("NÚMERO")},
           {1300, 5000, 1600, 1200},
           2,
           3,
           // Every bill has a drawee: an empty name finds none.
           true,
           true},
          parent)
{
    // Only a bill's own row chooses it: the header row is no bill.
    connect(m_grade, &QTableWidget::cellClicked, this, [this](int linha, int) { escolhe(linha); });
    escolhaPorTeclado(m_grade, [this](int linha) { escolhe(linha); });
}

std::optional<QList<BuscaDocumentos::Linha>> BUDP::linhas(const QDate& de, const QDate& ate, const QString& sacado)
{
    const auto duplicatas = LivroDuplicatas::pesquisa(de, ate, sacado);
    if (!duplicatas)
        return std::nullopt;
    QList<Linha> r;
    for (const LivroDuplicatas::Linha& l : *duplicatas)
        r.append(
            {{l.vencimento.toString(QStringLiteral("dd/MM/yyyy")), l.sacado, l.valor.toString(), l.numero}, l.valor});
    return r;
}

void BUDP::entrega(const QString& numero)
{
    // The bill screen may have been closed while the search stayed open: it opens again for the bill.
    if (auto* dupli = qobject_cast<DUPLI*>(Janelas::abre(QStringLiteral("DUPLI"))))
        dupli->escolhido(numero);
}

} // namespace tavra
