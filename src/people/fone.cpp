#include "fone.h"

#include "cadastroclientes.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/teclado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace tavra {

namespace {

QList<DefControle> controlesFone()
{
    // clang-format off
    return {
        {QStringLiteral("Shape1"), TipoControle::Caixa, QString(), 60, 60, 7935, 4740},
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("NOME:"), 180, 180, 1200, 225},
        {QStringLiteral("Text1"), TipoControle::Combo, QString(), 180, 420, 6135, 315},
        {QStringLiteral("Grid1"), TipoControle::Grade, QString(), 180, 900, 7695, 3735},
    };
    // clang-format on
}

QString semBrancosFinais(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

} // namespace

fone::fone(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Telefones"));
    constroiFormulario(this, controlesFone());
    tamanhoTwips(this, 8115, 4920);
    m_nome = controle<QComboBox>(this, QStringLiteral("Text1"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_nome->setProperty("selecionaTudo", false);
    m_grade->setColumnCount(2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral(" TELEFONE")});
    m_grade->setColumnWidth(0, 330);
    m_grade->setColumnWidth(1, 170);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    instalaTeclado(this);

    mostraTodos();
    m_nome->setEditText(QString());
    // Only typing narrows the list: a name picked from the drop-down is no search.
    connect(m_nome->lineEdit(), &QLineEdit::textEdited, this, &fone::pesquisa);
}

// Every customer in name order, as the store's lists sort names (accents and letter case aside).
void fone::mostraTodos()
{
    const auto lidos = CadastroClientes::emOrdemDeNome({QStringLiteral("A4"), QStringLiteral("D3")});
    if (!lidos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    QList<QTableWidgetItem*> celulas;
    QStringList nomes;
    for (const CadastroClientes::EmOrdem& l : *lidos) {
        celulas << new QTableWidgetItem(semBrancosFinais(l.nome))
                << new QTableWidgetItem(QLatin1Char(' ') + l.colunas.at(0) + QStringLiteral("  ") + l.colunas.at(1));
        nomes << l.nome;
    }
    mostra(celulas);
    m_nome->addItems(nomes);
}

// Fills the grid in one go: a register of thousands of customers is listed without a redraw per row.
void fone::mostra(const QList<QTableWidgetItem*>& celulas)
{
    m_grade->setUpdatesEnabled(false);
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(celulas.size() / 2));
    for (int i = 0; i < celulas.size(); ++i)
        m_grade->setItem(i / 2, i % 2, celulas.at(i));
    m_grade->setUpdatesEnabled(true);
}

void fone::pesquisa(const QString& texto)
{
    const auto lidos = CadastroClientes::comNomeContendo(texto, {QStringLiteral("A4"), QStringLiteral("D3")});
    // A register that cannot be read leaves the list as it was, not empty as if no name matched.
    if (!lidos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    QList<QTableWidgetItem*> celulas;
    for (const CadastroClientes::EmOrdem& l : *lidos)
        celulas << new QTableWidgetItem(semBrancosFinais(l.nome))
                << new QTableWidgetItem(QLatin1Char(' ') + l.colunas.at(0) + QStringLiteral("  ") + l.colunas.at(1));
    mostra(celulas);
}

} // namespace tavra
