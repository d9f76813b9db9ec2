#include "stock/deve.h"

#include "common/banco.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "common/procedimentos.h"
#include "common/campomascara.h"
#include "common/teclado.h"
#include "stock/editorquantidade.h"
#include "stock/movimento.h"
#include "stock/quantidade.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>

namespace tavra {

namespace {

constexpr int PrimeiroTamanho = 6; // columns 0..5: CODIGO NOME DATA TIPO TOTAL REFERENCIA
constexpr int ColQtda = PrimeiroTamanho + 50;

QString somaDosTamanhos()
{
    QStringList s;
    for (int n = 1; n <= 50; ++n)
        s << QStringLiteral("COALESCE(X%1, 0)").arg(n);
    return s.join(QLatin1Char('+'));
}

QList<DefControle> controles()
{
    using T = TipoControle;
    return {
        {QStringLiteral("lbEE3"), T::Rotulo, QStringLiteral("FORNECEDOR"), 120, 120, 4095, 240},
        {QStringLiteral("EE3"), T::Combo, QString(), 120, 360, 4095, 315},
        {QStringLiteral("lbGR"), T::Rotulo, QStringLiteral("REFERÊNCIA"), 4440, 120, 1215, 240},
        {QStringLiteral("GR"), T::Texto, QString(), 4440, 360, 975, 315},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("< BUSCA"), 5760, 360, 1095, 315},
        {QStringLiteral("lbDBGrid1"), T::Rotulo, QStringLiteral("RELAÇÃO DAS ENTRADAS REGISTRADAS"), 120, 840, 11775, 240},
        {QStringLiteral("DBGrid1"), T::Grade, QString(), 120, 1080, 11775, 5775},
        {QStringLiteral("Command5"), T::Botao, QStringLiteral("Volta"), 11280, 240, 615, 615},
        {QStringLiteral("Label1"), T::Rotulo,
         QStringLiteral("01 - SELECIONE O FORNECEDOR E A REFERÊNCIA, EM SEGUIDA CLIQUE NO BOTÃO BUSCA."), 120, 6960, 11775, 240},
        {QStringLiteral("Label2"), T::Rotulo,
         QStringLiteral("02 - ROLANDO A BARRA NA HORIZONTAL, VOCÊ LOCALIZA A QUANTIDADE E O TAMANHO DA REFERÊNCIA QUE DESEJA "
                        "FAZER O ACERTO."),
         120, 7200, 11775, 240},
        {QStringLiteral("Label3"), T::Rotulo,
         QStringLiteral("03 - CLIQUE COM O MOUSE SOBRE A QUANTIDADE QUE DESEJA ACERTAR E DIGITE A NOVA QUANTIDADE, NUNCA DEIXE "
                        "EM BRANCO O CAMPO."),
         120, 7440, 11775, 240},
        {QStringLiteral("Label4"), T::Rotulo,
         QStringLiteral("04 - UMA VEZ ALTERADA A QUANTIDADE, BASTA SAIR DESTE MÓDULO QUE A OPERAÇÃO JÁ ESTARÁ REALIZADA."), 120,
         7680, 11775, 240},
    };
}

QString textoDaColuna(int coluna, const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (coluna == 2)
        return dataTela(v);
    if (coluna == 4 || coluna == ColQtda + 1)
        return Money::fromDb(v).toString();
    if (coluna >= PrimeiroTamanho && coluna <= ColQtda)
        return numeroSimples(v.toDouble());
    return v.toString();
}

} // namespace

deve::deve(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("deve"));
    setWindowTitle(QStringLiteral("ACERTOS"));
    constroiFormulario(this, controles());
    tamanhoTwips(this, 11985, 7905);
    m_EE3 = controle<QComboBox>(this, QStringLiteral("EE3"));
    m_GR = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("DBGrid1"));

    const QStringList cols = Movimento::colunas();
    m_grade->setColumnCount(int(cols.size()));
    m_grade->setHorizontalHeaderLabels(cols);
    for (int c = 0; c < cols.size(); ++c) {
        const bool tamanho = c >= PrimeiroTamanho && c < ColQtda;
        m_grade->setColumnWidth(c, c == 1 ? 160 : (tamanho || c == ColQtda + 2) ? 40 : 70);
    }
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    m_grade->setItemDelegate(new EditorQuantidade(m_grade));
    connect(m_grade, &QTableWidget::itemChanged, this, &deve::alterado);

    auto* busca = controle<QAbstractButton>(this, QStringLiteral("Command1"));
    connect(busca, &QAbstractButton::clicked, this, &deve::busca);
    connect(controle<QAbstractButton>(this, QStringLiteral("Command5")), &QAbstractButton::clicked, this, &QDialog::close);
    connect(m_GR, &QLineEdit::editingFinished, this,
            [this] { m_GR->setText(CampoMascara::aplicaFormato(QStringLiteral("0000"), m_GR->text().trimmed())); });
    instalaTeclado(this);

    mostra(QString(), {});
    carregaFornecedores();
    m_EE3->setFocus(Qt::OtherFocusReason);
}

void deve::carregaFornecedores()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT COALESCE(A1, ''), A26 FROM CADA ORDER BY A1 COLLATE PTBR"));
    while (q.next())
        if (Banco::texto(q.value(1)).toUpper() == QLatin1String("FORNECEDOR"))
            m_EE3->addItem(q.value(0).toString());
    m_EE3->setEditText(QString());
}

void deve::busca()
{
    if (m_EE3->currentText().isEmpty()) {
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_GR->text().isEmpty()) {
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The whole name, case ignored; the references that begin with what was typed.
    mostra(QStringLiteral("WHERE dobra(NOME) = dobra(?) AND dobra(REFERENCIA) LIKE ? ESCAPE '\\'"),
           {m_EE3->currentText(), Banco::padraoPrefixo(m_GR->text())});
}

void deve::mostra(const QString& condicao, const QVariantList& valores)
{
    const QStringList cols = Movimento::colunas();
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT rowid, %1 FROM ENTRA %2 ORDER BY rowid").arg(cols.join(QLatin1Char(',')), condicao),
                             valores);
    m_preenchendo = true;
    m_grade->setRowCount(0);
    while (q.next()) {
        const int linha = m_grade->rowCount();
        m_grade->insertRow(linha);
        for (int c = 0; c < cols.size(); ++c) {
            auto* item = new QTableWidgetItem(textoDaColuna(c, q.value(c + 1)));
            // Only the pieces per size are corrected here; the rest of the line is the movement's.
            if (c < PrimeiroTamanho || c >= ColQtda)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 0)
                item->setData(Qt::UserRole, q.value(0));
            m_grade->setItem(linha, c, item);
        }
    }
    m_preenchendo = false;
}

void deve::alterado(QTableWidgetItem* item)
{
    if (m_preenchendo || item->column() < PrimeiroTamanho || item->column() >= ColQtda)
        return;
    const int linha = item->row();
    const QVariant id = m_grade->item(linha, 0)->data(Qt::UserRole);
    const QString coluna = QStringLiteral("X%1").arg(item->column() - PrimeiroTamanho + 1);
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,6}$"));
    const QString texto = item->text().trimmed();

    auto restaura = [&] {
        m_preenchendo = true;
        item->setText(numeroSimples(Banco::valor(QStringLiteral("SELECT %1 FROM ENTRA WHERE rowid = ?").arg(coluna), {id}).toDouble()));
        m_preenchendo = false;
    };
    if (!inteiro.match(texto).hasMatch()) {
        Mensagem::aviso(QStringLiteral("Digite a quantidade em números inteiros."));
        restaura();
        return;
    }

    Transacao t;
    const bool ok = t.iniciada()
                    && Banco::exec(QStringLiteral("UPDATE ENTRA SET %1 = ? WHERE rowid = ?").arg(coluna), {texto.toDouble(), id})
                    && Banco::exec(QStringLiteral("UPDATE ENTRA SET QTDA = %1 WHERE rowid = ?").arg(somaDosTamanhos()), {id})
                    && t.confirma();
    if (!ok) {
        t.desfaz();
        Mensagem::aviso(QStringLiteral("Operação não realizada."));
        restaura();
        return;
    }
    m_preenchendo = true;
    item->setText(numeroSimples(texto.toDouble()));
    m_grade->item(linha, ColQtda)->setText(
        numeroSimples(Banco::valor(QStringLiteral("SELECT QTDA FROM ENTRA WHERE rowid = ?"), {id}).toDouble()));
    m_preenchendo = false;
}

} // namespace tavra
