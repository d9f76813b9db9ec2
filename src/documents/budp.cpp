#include "documents/budp.h"

#include "documents/busreci.h"
#include "documents/dupli.h"
#include "documents/duplicatas.h"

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
        {QStringLiteral("lblA2"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 120, 1500, 255},
        {QStringLiteral("A2"), T::Mascara, QString(), 120, 390, 1500, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("lblA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1800, 120, 1500, 255},
        {QStringLiteral("A3"), T::Mascara, QString(), 1800, 390, 1500, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("VER"), 3420, 360, 750, 375},
        {QStringLiteral("lblA9"), T::Rotulo, QStringLiteral("CLIENTE:"), 120, 840, 1500, 255},
        {QStringLiteral("A9"), T::Combo, QString(), 120, 1110, 5400, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("VER"), 5640, 1080, 750, 375},
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("&Volta"), 8400, 120, 1300, 450, {}, b},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 1620, 9600, 4500},
        {QStringLiteral("lblGrid"), T::Rotulo,
         QStringLiteral("Para consultar, de um duplo clique sobre a mesma."), 120, 6210, 9000, 255},
    };
    // clang-format on
}

} // namespace

BUDP::BUDP(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Busca Duplicatas"));
    constroiFormulario(this, controlesBudp());
    tamanhoTwips(this, 9840, 6600);
    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    m_sacado = controle<QComboBox>(this, QStringLiteral("A9"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this, &BUDP::buscaPeriodo);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this, &BUDP::buscaCliente);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this, &QWidget::close);

    for (QWidget* w : {static_cast<QWidget*>(m_inicio), static_cast<QWidget*>(m_fim), static_cast<QWidget*>(m_sacado)})
        w->setProperty("semCorFoco", true);
    m_saida = new SaidaCampo(this, [this](QWidget* campo) {
        if (campo == m_sacado)
            regraDataBusca(m_fim);
        else if (auto* data = qobject_cast<CampoMascara*>(campo))
            regraDataBusca(data);
    });
    m_saida->observa({m_inicio, m_fim, m_sacado});
    instalaTeclado(this);

    m_grade->setColumnCount(4);
    m_grade->setHorizontalHeaderLabels(
        {QStringLiteral("VENCIMENTO"), QStringLiteral("SACADO"), QStringLiteral("VALOR"), QStringLiteral("NÚMERO")});
    const int larguras[] = {1300, 5000, 1600, 1200};
    for (int i = 0; i < 4; ++i)
        m_grade->setColumnWidth(i, twips(larguras[i]));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only a bill's own row chooses it: the header row is no bill.
    connect(m_grade, &QTableWidget::cellClicked, this, [this](int linha, int) { escolhe(linha); });
    escolhaPorTeclado(m_grade, [this](int linha) { escolhe(linha); });

    const QString hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    m_inicio->setTexto(hoje);
    m_fim->setTexto(hoje);
    m_sacado->addItems(ConsultaPessoa::nomesCadastro());
    m_sacado->setEditText(QString());
    CentralizaForm(this);
    m_inicio->setFocus();
}

void BUDP::buscaPeriodo()
{
    if (!m_saida->concluiCampoAtual())
        return;
    mostra(QString());
}

void BUDP::buscaCliente()
{
    if (!m_saida->concluiCampoAtual())
        return;
    // Every bill has a drawee: an empty name finds none.
    if (m_sacado->currentText().trimmed().isEmpty()) {
        m_grade->setRowCount(0);
        return;
    }
    mostra(m_sacado->currentText());
}

void BUDP::mostra(const QString& sacado)
{
    regraDataBusca(m_inicio);
    regraDataBusca(m_fim);
    m_grade->setRowCount(0);
    const auto linhas = Duplicatas::pesquisa(DataSQL(m_inicio->texto()), DataSQL(m_fim->texto()), sacado);
    if (!linhas) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    m_grade->setRowCount(int(linhas->size()));
    for (int i = 0; i < linhas->size(); ++i) {
        const Duplicatas::Linha& l = linhas->at(i);
        const QStringList celulas{l.vencimento, l.sacado, l.valor.toString(), l.numero};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas.at(c));
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(i, c, item);
        }
    }
    ZebraGrid(m_grade);
}

void BUDP::escolhe(int linha)
{
    const QTableWidgetItem* item = m_grade->item(linha, 3);
    if (!item)
        return;
    const QString numero = item->text();
    close();
    // The bill screen may have been closed while the search stayed open: it opens again for the bill.
    if (auto* dupli = qobject_cast<DUPLI*>(Janelas::abre(QStringLiteral("DUPLI"))))
        dupli->escolhido(numero);
}

} // namespace tavra
