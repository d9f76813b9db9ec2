#include "stock/deve.h"

#include "common/colagemcodigos.h"
#include "common/editorquantidade.h"
#include "common/formulario.h"
#include "common/leitorcodigos.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"
#include "products/consultaproduto.h"
#include "stock/linhasacerto.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

constexpr int PrimeiroTamanho = 6; // columns 0..5: CODIGO NOME DATA TIPO TOTAL REFERENCIA
constexpr int ColQtdaDeve = PrimeiroTamanho + NumeroTamanhos;
constexpr int ColNome = 1;
constexpr int ColReferencia = PrimeiroTamanho - 1;

QList<DefControle> controlesDeve()
{
    using T = TipoControle;
    // clang-format off
    return {
        {QStringLiteral("lbEE3"), T::Rotulo, QStringLiteral("FORNECEDOR"), 120, 120, 4095, 240},
        {QStringLiteral("EE3"), T::Combo, QString(), 120, 360, 4095, 315},
        {QStringLiteral("lbGR"), T::Rotulo, QStringLiteral("REFERÊNCIA"), 4440, 120, 1215, 240},
        {QStringLiteral("GR"), T::Texto, QString(), 4440, 360, 975, 315},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("< BUSCA"), 5760, 360, 1095, 315},
        {QStringLiteral("Recusa"), T::Rotulo, QString(), 6960, 360, 4200, 315},
        {QStringLiteral("lbDBGrid1"), T::Rotulo, QStringLiteral("RELAÇÃO DAS ENTRADAS REGISTRADAS"), 120, 840, 11775, 240},
        {QStringLiteral("DBGrid1"), T::Grade, QString(), 120, 1080, 11775, 5775},
        {QStringLiteral("Command5"), T::Botao, QStringLiteral("Volta"), 11280, 240, 615, 615},
        {QStringLiteral("Label1"), T::Rotulo,
         QStringLiteral("01 - SELECIONE O FORNECEDOR E A REFERÊNCIA, EM SEGUIDA CLIQUE NO BOTÃO BUSCA."), 120, 6960, 11775, 240},
        {QStringLiteral("Label2"), T::Rotulo,
         QStringLiteral("02 - ROLANDO A BARRA NA HORIZONTAL, VOCÊ LOCALIZA A QUANTIDADE E O TAMANHO DA REFERÊNCIA QUE DESEJA "
                        "FAZER O ACERTO."),
         120, 7200, 11775, 240},
        // clang-format on
        {QStringLiteral("Label3"), T::Rotulo,
         QStringLiteral(
             "03 - CLIQUE COM O MOUSE SOBRE A QUANTIDADE QUE DESEJA ACERTAR E DIGITE A NOVA QUANTIDADE, NUNCA DEIXE "
             "EM BRANCO O CAMPO."),
         120, 7440, 11775, 240},
        {QStringLiteral("Label4"), T::Rotulo,
         QStringLiteral(
             "04 - UMA VEZ ALTERADA A QUANTIDADE, BASTA SAIR DESTE MÓDULO QUE A OPERAÇÃO JÁ ESTARÁ REALIZADA."),
         120, 7680, 11775, 240},
    };
}

} // namespace

deve::deve(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("deve"));
    setWindowTitle(QStringLiteral("ACERTOS"));
    constroiFormulario(this, controlesDeve());
    tamanhoTwips(this, 11985, 7905);
    m_EE3 = controle<QComboBox>(this, QStringLiteral("EE3"));
    m_GR = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    preparaLinhaRecusa(m_recusa);

    // The entry lines are read a page at a time as the user scrolls: the grid is a view over them,
    // put in the place and tab position the form gave it.
    auto* lugar = controle<QTableWidget>(this, QStringLiteral("DBGrid1"));
    m_linhas = new LinhasAcerto(this);
    m_grade = new QTableView(this);
    m_grade->setGeometry(lugar->geometry());
    m_grade->verticalHeader()->setVisible(false);
    m_grade->verticalHeader()->setDefaultSectionSize(lugar->verticalHeader()->defaultSectionSize());
    m_grade->setModel(m_linhas);
    auto* busca = controle<QAbstractButton>(this, QStringLiteral("Command1"));
    auto* volta = controle<QAbstractButton>(this, QStringLiteral("Command5"));
    QWidget::setTabOrder(busca, m_grade);
    QWidget::setTabOrder(m_grade, volta);
    delete lugar;
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    for (int c = 0; c < m_linhas->columnCount(); ++c) {
        const bool tamanho = c >= PrimeiroTamanho && c < ColQtdaDeve;
        int largura = 70;
        if (c == ColNome)
            largura = 160;
        else if (c == ColReferencia)
            largura = 82;
        else if (tamanho || c == ColQtdaDeve + 2)
            largura = 40;
        m_grade->setColumnWidth(c, largura);
    }
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_grade->setItemDelegate(new EditorQuantidade(m_grade));
    // Only the pieces per size are corrected, in whole pieces.
    QStringList tipos;
    for (int c = 0; c < m_linhas->columnCount(); ++c)
        tipos << (LinhasAcerto::ehTamanho(c) ? QString::fromUtf8(ColunaPecas) : QLatin1String(ColunaFixa));
    marcaColunas(m_grade, tipos);
    // The refusal is told once the cell's editor is put away (a message over an open editor would take its
    // focus and commit it again); then the clerk is back on the refused cell, so the next digits go there
    // and not into another field. A correction the store alone refused is open in the cell again as typed, so
    // Enter saves it once the store is free.
    connect(m_linhas, &LinhasAcerto::recusado, this,
            [this](const QString& texto, int linha, int coluna, const QString& mantido) {
                QTimer::singleShot(0, qApp, [janela = QPointer<deve>(this), texto, linha, coluna, mantido] {
                    Mensagem::aviso(texto);
                    if (janela)
                        janela->voltaACelula(linha, coluna, mantido);
                });
            });

    connect(busca, &QAbstractButton::clicked, this, &deve::busca);
    // The way back is a picture, as on the other registers' screens; its name stays as the tip.
    volta->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    volta->setIconSize(QSize(24, 24));
    volta->setToolTip(volta->text());
    volta->setText(QString());
    connect(volta, &QAbstractButton::clicked, this, &QDialog::close);
    connect(m_GR, &QLineEdit::editingFinished, this, [this] { leReferencia(true); });
    instalaTeclado(this);
    new LeitorCodigos(this, [this](const QString& codigo) { recebeLeitura(codigo); });
    new ColagemCodigos(m_GR, [this](const QString& codigo) { recebeLeitura(codigo); });

    m_linhas->seleciona(QString(), {});
    carregaFornecedores();
    m_EE3->setFocus(Qt::OtherFocusReason);
}

void deve::voltaACelula(int linha, int coluna, const QString& mantido)
{
    if (!isVisible())
        return;
    activateWindow();
    const int linhas = m_linhas->rowCount();
    QModelIndex celula;
    if (linhas > 0) {
        celula = m_linhas->index(qMin(linha, linhas - 1), coluna);
        m_grade->setCurrentIndex(celula);
        m_grade->scrollTo(celula);
    }
    m_grade->setFocus(Qt::OtherFocusReason);
    if (mantido.isEmpty() || !celula.isValid() || celula.row() != linha)
        return;
    m_grade->edit(celula);
    for (auto* editor : m_grade->viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isVisible())
            continue;
        editor->setText(mantido);
        editor->selectAll();
        break;
    }
}

void deve::carregaFornecedores()
{
    if (const auto nomes = ConsultaPessoa::nomesFornecedores())
        m_EE3->addItems(*nomes);
    else
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_EE3->setEditText(QString());
}

bool deve::leReferencia(bool completaZeros)
{
    // A label's six digits are its reference and its size: the lines of that reference, never of another.
    if (!m_lendo)
        limpaLinhaRecusa(m_recusa);
    const QString digitado = m_GR->text().trimmed();
    if (digitado.isEmpty())
        return false;
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(digitado);
    if (!lido.recusa.isEmpty()) {
        recusaNaLinha(m_recusa, lido.recusa);
        return false;
    }
    // The search takes the first digits of a reference as they stand; leaving the field writes them whole.
    if (lido.tamanho > 0 || completaZeros)
        m_GR->setText(lido.referencia);
    return true;
}

void deve::recebeLeitura(const QString& codigo)
{
    // A scanned label is the reference asked for, whatever has the focus (never a quantity of the grid):
    // its lines come at once when the supplier is chosen.
    const QScopedValueRollback<bool> lendo(m_lendo, true);
    // A correction typed into a cell and not yet committed is the clerk's: it is stored (or refused, and said)
    // as Enter would do, before the lines of the scanned reference replace those on the screen. Pieces above
    // the limit are stored only once the clerk says so: "Não" drops the correction.
    EditorQuantidade::conclui(m_grade, false);
    m_GR->setText(codigo.trimmed());
    // The lines of a reference taken out of the register can still be corrected by hand; a scanned code
    // that names no product is a wrong label, and is named.
    if (!leReferencia(true)) {
        m_GR->setFocus(Qt::OtherFocusReason);
        m_GR->selectAll();
        return;
    }
    const auto produto = ConsultaProduto::carrega(m_GR->text());
    if (produto.falhou())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    else if (!produto)
        recusaNaLinha(m_recusa, ConsultaProduto::referenciaNaoCadastrada(codigo));
    if (!produto) {
        m_GR->setFocus(Qt::OtherFocusReason);
        m_GR->selectAll();
        return;
    }
    if (m_EE3->currentText().isEmpty()) {
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_linhas->busca(m_EE3->currentText(), m_GR->text());
    m_GR->setFocus(Qt::OtherFocusReason);
    m_GR->selectAll();
}

void deve::closeEvent(QCloseEvent* e)
{
    // Closing ends the edit of a cell as leaving it does: a count refused there keeps the window and the clerk
    // in the cell.
    if (!EditorQuantidade::conclui(m_grade)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Closing hides the window, and the reference field that had the keyboard then finishes its editing: by then
// this window is half gone, so nothing of it may answer that.
deve::~deve()
{
    disconnect(m_GR, nullptr, this, nullptr);
}

void deve::busca()
{
    // The cell being typed is finished first: a count refused there keeps the clerk in it.
    if (!EditorQuantidade::conclui(m_grade))
        return;
    if (m_EE3->currentText().isEmpty()) {
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_GR->text().isEmpty()) {
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!leReferencia(false)) {
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_linhas->busca(m_EE3->currentText(), m_GR->text());
}

} // namespace tavra
