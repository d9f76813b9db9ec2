#include "products/fornecod.h"

#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "products/aparencia.h"
#include "suppliers/cadastrofornecedores.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

namespace {

// clang-format off
QList<DefControle> controlesFornecod()
{
    return {
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("DE UM DUPLO CLIQUE SOBRE O FORNECEDOR DESEJADO."), 240, 360, 6255, 195},
        {QStringLiteral("Grid2"), TipoControle::Grade, {}, 240, 840, 6255, 5895},
        {QStringLiteral("Command7"), TipoControle::Botao, {}, 6720, 120, 735, 615},
    };
}
// clang-format on

} // namespace

FORNECOD::FORNECOD(QWidget* parent) : QDialog(parent)
{
    produtos::preparaJanela(this, QStringLiteral("FORNECOD"), QStringLiteral("Lista de código de fornecedores"));
    constroiFormulario(this, controlesFornecod());
    tamanhoTwips(this, 7755, 7365);
    produtos::ajustaLegendas(this);

    auto* grade = controle<QTableWidget>(this, QStringLiteral("Grid2"));
    grade->setColumnCount(2);
    grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Fornecedor")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setColumnWidth(0, 70);
    grade->horizontalHeader()->setStretchLastSection(true);
    QPalette pg = grade->palette();
    pg.setColor(QPalette::Base, QColor(192, 192, 255));
    grade->setPalette(pg);
    grade->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: rgb(192,192,192); }"));
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { escolhe(linha); });

    // From the keyboard Enter takes the supplier of the current row, as the double-click does.
    grade->installEventFilter(this);

    // The picture button closes the picker without a choice; it is never pressed by an Enter meant
    // for the list.
    auto* fecha = controle<QPushButton>(this, QStringLiteral("Command7"));
    produtos::botaoFigura(fecha, produtos::Icone::Volta);
    fecha->setAutoDefault(false);
    fecha->setDefault(false);
    connect(fecha, &QPushButton::clicked, this, &QWidget::close);

    CentralizaForm(this);
    carrega();
    // The list opens on its first supplier, in the name column, so that typing the start of a name
    // goes to that supplier among thousands.
    if (grade->rowCount() > 0)
        grade->setCurrentCell(0, 1);
    grade->setFocus();
}

bool FORNECOD::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* grade = qobject_cast<QTableWidget*>(objeto);
        if (grade && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            if (grade->currentRow() >= 0)
                escolhe(grade->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FORNECOD::carrega()
{
    auto* grade = controle<QTableWidget>(this, QStringLiteral("Grid2"));
    const auto lidos = CadastroFornecedores::porOrdemDeNome();
    if (!lidos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QList<Fornecedor>& fornecedores = *lidos;
    grade->setRowCount(0);
    grade->setRowCount(int(fornecedores.size()));
    for (int linha = 0; linha < fornecedores.size(); ++linha) {
        grade->setItem(linha, 0, new QTableWidgetItem(fornecedores.at(linha).codigo));
        grade->setItem(linha, 1, new QTableWidgetItem(fornecedores.at(linha).nome));
    }
    // Rows are white, then cyan; the empty area below them keeps the grid's own colour.
    ZebraGrid(grade, CorZebra);
    for (int linha = 0; linha < grade->rowCount(); ++linha)
        for (int c = 0; c < 2; ++c)
            if (grade->item(linha, c)->background().style() == Qt::NoBrush)
                grade->item(linha, c)->setBackground(Qt::white);
}

void FORNECOD::escolhe(int linha)
{
    auto* grade = controle<QTableWidget>(this, QStringLiteral("Grid2"));
    if (linha < 0 || linha >= grade->rowCount() || !grade->item(linha, 0))
        return;
    grade->setCurrentCell(linha, 0);
    const QString codigo = grade->item(linha, 0)->text();
    close();
    Q_EMIT escolhido(codigo);
}

} // namespace tavra
