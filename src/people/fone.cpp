#include "fone.h"

#include "common/banco.h"
#include "common/formulario.h"
#include "common/teclado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>

namespace tavra {

namespace {

QList<DefControle> controles()
{
    return {
        {QStringLiteral("Shape1"), TipoControle::Caixa, QString(), 60, 60, 7935, 4740},
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("NOME:"), 180, 180, 1200, 225},
        {QStringLiteral("Text1"), TipoControle::Combo, QString(), 180, 420, 6135, 315},
        {QStringLiteral("Grid1"), TipoControle::Grade, QString(), 180, 900, 7695, 3735},
    };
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
    constroiFormulario(this, controles());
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

    m_grade->setUpdatesEnabled(false);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A4, D3 FROM CADA ORDER BY A1 COLLATE PTBR, CODIGO"));
    while (q.next()) {
        adicionaLinha(Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2)));
        m_nome->addItem(Banco::texto(q.value(0)));
    }
    m_grade->setUpdatesEnabled(true);
    m_nome->setEditText(QString());
    // Only typing narrows the list: a name picked from the drop-down is no search.
    connect(m_nome->lineEdit(), &QLineEdit::textEdited, this, &fone::pesquisa);
}

void fone::adicionaLinha(const QString& nome, const QString& fone1, const QString& foneEmpresa)
{
    const int r = m_grade->rowCount();
    m_grade->insertRow(r);
    m_grade->setItem(r, 0, new QTableWidgetItem(semBrancosFinais(nome)));
    m_grade->setItem(r, 1, new QTableWidgetItem(QLatin1Char(' ') + fone1 + QStringLiteral("  ") + foneEmpresa));
}

void fone::pesquisa(const QString& texto)
{
    m_grade->setUpdatesEnabled(false);
    m_grade->setRowCount(0);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A4, D3 FROM CADA WHERE dobra(A1) LIKE ? ESCAPE '\\' ORDER BY rowid"),
                             {QLatin1Char('%') + Banco::padraoPrefixo(texto)});
    while (q.next())
        adicionaLinha(Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2)));
    m_grade->setUpdatesEnabled(true);
}

} // namespace tavra
