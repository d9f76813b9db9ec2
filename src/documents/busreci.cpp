#include "documents/busreci.h"

#include "documents/recibo.h"
#include "documents/recibos.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

namespace {

QList<DefControle> controlesBusreci()
{
    using T = TipoControle;
    const int b = Opcao::ForaDoTab;
    // clang-format off
    return {
        {QStringLiteral("lblA2"), T::Rotulo, QStringLiteral("DATA INICIAL"), 120, 120, 1500, 255},
        {QStringLiteral("A2"), T::Mascara, QString(), 120, 390, 1500, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("lblA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1800, 120, 1500, 255},
        {QStringLiteral("A3"), T::Mascara, QString(), 1800, 390, 1500, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("VER"), 3420, 360, 750, 375},
        {QStringLiteral("lblR2"), T::Rotulo, QStringLiteral("CLIENTE:"), 120, 840, 1500, 255},
        {QStringLiteral("R2"), T::Combo, QString(), 120, 1110, 5400, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("VER"), 5640, 1080, 750, 375},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("&Relatório"), 8100, 120, 1300, 450, {}, b},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 9500, 120, 1300, 450, {}, b},
        {QStringLiteral("lblGrid"), T::Rotulo,
         QStringLiteral("PARA CONSULTAR UM PEDIDO, DE UM DUPLO CLIQUE SOBRE O MESMO."), 120, 1620, 9000, 255},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 1890, 10680, 4500},
        {QStringLiteral("lblTL"), T::Rotulo, QStringLiteral("TOTAL:"), 7200, 6510, 1200, 255, {}, Opcao::Direita},
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 8500, 6480, 2300, 315, {}, Opcao::Direita | Opcao::Borda},
    };
    // clang-format on
}

} // namespace

void regraDataBusca(CampoMascara* campo)
{
    if (campo->digitado().size() != 8 || !DataSQL(campo->digitado()).isValid())
        campo->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

BUSRECI::BUSRECI(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Busca Recibo"));
    constroiFormulario(this, controlesBusreci());
    tamanhoTwips(this, 10920, 6960);
    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    m_cliente = controle<QComboBox>(this, QStringLiteral("R2"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_total = controle<QLabel>(this, QStringLiteral("TL"));

    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            &BUSRECI::buscaPeriodo);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            &BUSRECI::buscaCliente);
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &BUSRECI::relatorio);
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    for (QWidget* w : {static_cast<QWidget*>(m_inicio), static_cast<QWidget*>(m_fim), static_cast<QWidget*>(m_cliente)})
        w->setProperty("semCorFoco", true);
    m_saida = new SaidaCampo(this, [](QWidget* campo) {
        if (auto* data = qobject_cast<CampoMascara*>(campo))
            regraDataBusca(data);
    });
    m_saida->observa({m_inicio, m_fim});
    instalaTeclado(this);

    m_grade->setColumnCount(5);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Cliente"), QStringLiteral("Nr.Rec."),
                                        QStringLiteral("Valor"), QStringLiteral("Recebido por")});
    const int larguras[] = {1100, 4500, 800, 1200, 2800};
    for (int i = 0; i < 5; ++i)
        m_grade->setColumnWidth(i, twips(larguras[i]));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only a receipt's own row chooses it: the header row is no receipt.
    escolhaNaGrade(m_grade, [this](int linha) { escolhe(linha); });

    const QString hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    m_inicio->setTexto(hoje);
    m_fim->setTexto(hoje);
    m_cliente->addItems(ConsultaPessoa::nomesCadastro());
    m_cliente->setEditText(QString());
    CentralizaForm(this);
    m_inicio->setFocus();
}

void BUSRECI::buscaPeriodo()
{
    if (!m_saida->concluiCampoAtual())
        return;
    mostra(QString());
}

void BUSRECI::buscaCliente()
{
    if (!m_saida->concluiCampoAtual())
        return;
    // Without a name there is nobody to look for: what is listed stays.
    if (m_cliente->currentText().trimmed().isEmpty())
        return;
    mostra(m_cliente->currentText());
}

void BUSRECI::mostra(const QString& cliente)
{
    regraDataBusca(m_inicio);
    regraDataBusca(m_fim);
    m_grade->setRowCount(0);
    m_total->setText(QStringLiteral("0"));
    const auto linhas = Recibos::pesquisa(DataSQL(m_inicio->texto()), DataSQL(m_fim->texto()), cliente);
    if (!linhas) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    Money total;
    m_grade->setRowCount(int(linhas->size()));
    for (int i = 0; i < linhas->size(); ++i) {
        const Recibos::Linha& l = linhas->at(i);
        const QStringList celulas{l.data, l.cliente, l.numero, l.valor.toString(), l.recebidoPor};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas.at(c));
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(i, c, item);
        }
        total += l.valor;
    }
    if (!linhas->isEmpty())
        m_total->setText(total.toString());
    ZebraGrid(m_grade);
}

void BUSRECI::relatorio()
{
    if (!m_saida->concluiCampoAtual())
        return;
    regraDataBusca(m_fim);
    regraDataBusca(m_inicio);
    Relatorio r;
    r.modelo = QStringLiteral("Rreci");
    r.tabela = QStringLiteral("RECI");
    const QDate de = DataSQL(m_inicio->texto());
    const QDate ate = DataSQL(m_fim->texto());
    r.filtro.entre(QStringLiteral("R4"), de.toString(Qt::ISODate), ate.toString(Qt::ISODate));
    r.parametros.insert(QStringLiteral("periodo"), QStringLiteral("%1 a %2").arg(m_inicio->texto(), m_fim->texto()));
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::erro(Textos::OperacaoNaoRealizada);
}

void BUSRECI::escolhe(int linha)
{
    const QTableWidgetItem* item = m_grade->item(linha, 2);
    if (!item)
        return;
    const QString numero = item->text();
    close();
    if (auto* recibo = Janelas::existente<RECIBO>(QStringLiteral("RECIBO")))
        recibo->escolhido(numero);
}

} // namespace tavra
