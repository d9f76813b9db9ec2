#include "stock/linhasacerto.h"

#include "common/banco.h"
#include "common/celulapecas.h"
#include "common/codigoproduto.h"
#include "common/money.h"
#include "common/procedimentos.h"
#include "common/tamanhos.h"
#include "common/textospadrao.h"
#include "stock/movimento.h"
#include "stock/quantidade.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace tavra {

namespace {

constexpr int PrimeiroTamanho = 6; // columns 0..5: CODIGO NOME DATA TIPO TOTAL REFERENCIA
constexpr int ColQtda = PrimeiroTamanho + NumeroTamanhos;

const QStringList& colunas()
{
    static const QStringList c = Movimento::colunas();
    return c;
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

// The movement's total follows the value of the pieces corrected on one of its lines (`antes`, as stored
// before), as it follows every line posted on the movement screen; a total the clerk cleared (stored as
// zero) stays as it is. Every row of the movement carries the total.
bool corrigeTotal(const QVariantList& antes, int coluna, double pecas)
{
    const Money total = Money::fromDb(antes.value(4));
    if (total == Money())
        return true;
    const Money valor = Money::fromDb(antes.value(ColQtda + 1));
    const double qtda = antes.value(ColQtda).toDouble();
    // The line's quantity becomes the sum of its sizes, as the correction stores it.
    double nova = 0;
    for (int c = PrimeiroTamanho; c < ColQtda; ++c)
        nova += c == coluna ? pecas : antes.value(c).toDouble();
    const Money corrigido = total + valor.times(nova) - valor.times(qtda);
    return Banco::atualiza(QStringLiteral("ENTRA"), {{QStringLiteral("TOTAL"), corrigido.toDb()}},
                           {{QStringLiteral("CODIGO"), antes.value(0)}})
        .has_value();
}

} // namespace

LinhasAcerto::LinhasAcerto(QObject* parent) : ModeloPaginado(parent) {}

bool LinhasAcerto::ehTamanho(int coluna)
{
    return coluna >= PrimeiroTamanho && coluna < ColQtda;
}

std::optional<QList<LinhasAcerto::Linha>> LinhasAcerto::leLinhas(const QString& condicao, const QVariantList& valores,
                                                                 int limite) const
{
    QString sql = QStringLiteral("SELECT rowid, %1 FROM ENTRA").arg(colunas().join(QLatin1Char(',')));
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    sql += QStringLiteral(" ORDER BY rowid DESC");
    if (limite > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limite);
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    QList<Linha> r;
    while (q.next()) {
        Linha l;
        l.id = q.value(0).toLongLong();
        for (int c = 0; c < colunas().size(); ++c)
            l.valores << q.value(c + 1);
        r.append(l);
    }
    return r;
}

std::optional<QVariantList> LinhasAcerto::valoresGuardados(qint64 id) const
{
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT %1 FROM ENTRA WHERE rowid = ?").arg(colunas().join(QLatin1Char(','))), {id});
    if (!q.isActive())
        return std::nullopt;
    QVariantList v;
    if (q.next())
        for (int c = 0; c < colunas().size(); ++c)
            v << q.value(c);
    return v;
}

void LinhasAcerto::busca(const QString& fornecedor, const QString& referencia)
{
    QString condicao = QStringLiteral("dobra(NOME) = dobra(?) AND dobra(REFERENCIA) LIKE ? ESCAPE '\\'");
    QVariantList valores{fornecedor, Banco::padraoPrefixo(referencia)};
    // Digits have no case: the references that begin with them are one stretch of the reference index,
    // so a search does not read every entry line of the store's history.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (soDigitos.match(referencia).hasMatch()) {
        QString depois = referencia;
        depois.back() = QChar(depois.back().unicode() + 1);
        condicao += QStringLiteral(" AND REFERENCIA >= ? AND REFERENCIA < ?");
        valores << referencia << depois;
    }
    seleciona(condicao, valores);
}

void LinhasAcerto::seleciona(const QString& condicao, const QVariantList& valores)
{
    beginResetModel();
    m_condicao = condicao;
    m_valores = valores;
    m_linhas.clear();
    recomeca(true);
    endResetModel();
    fetchMore(QModelIndex());
}

int LinhasAcerto::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int LinhasAcerto::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(colunas().size());
}

QVariant LinhasAcerto::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    // The pieces of a size: more than the limit are stored only once the clerk says so.
    if (role == CelulaPecas::PapelLimite || role == CelulaPecas::PapelMaximo)
        return ehTamanho(index.column())
                   ? QVariant(role == CelulaPecas::PapelLimite ? CelulaPecas::LimitePadrao : MaximoPecas)
                   : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return textoDaColuna(index.column(), m_linhas.at(index.row()).valores.value(index.column()));
    if (role == Qt::TextAlignmentRole && index.column() >= PrimeiroTamanho && index.column() <= ColQtda + 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant LinhasAcerto::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < colunas().size())
        return colunas().at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LinhasAcerto::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the pieces per size are corrected here; the rest of the line is the movement's.
    if (index.isValid() && ehTamanho(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool LinhasAcerto::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const bool confirmada = role == CelulaPecas::PapelConfirmada;
    if ((role != Qt::EditRole && !confirmada) || !index.isValid() || !ehTamanho(index.column()) ||
        index.row() >= m_linhas.size())
        return false;
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,%1}$").arg(QString::number(MaximoPecas).size()));
    const QString texto = value.toString().trimmed();
    // A label is never a count of pieces, the store's own or one it lacks.
    if (CodigoProduto::daLoja(texto))
        return recusa(index, CodigoProduto::naoEQuantidade(texto));
    if (CodigoProduto::zerosDeEtiqueta(texto))
        return recusa(index, CodigoProduto::naoEncontrado(texto));
    if (!inteiro.match(texto).hasMatch()) {
        return recusa(index, Textos::QuantidadeInteira);
    }
    // More pieces than the limit are the clerk's answer to the question, never a value given plainly.
    if (!confirmada && texto.toLongLong() > CelulaPecas::LimitePadrao)
        return false;
    Linha& linha = m_linhas[index.row()];
    const QString coluna = QStringLiteral("X%1").arg(index.column() - PrimeiroTamanho + 1);
    Transacao t;
    if (!t.iniciada())
        return recusa(index, Textos::OperacaoNaoRealizada, texto);
    // The line must still be stored as the window shows it: a movement saved again on another screen,
    // or a correction made there, is never overwritten with what this window read before.
    const auto guardada = valoresGuardados(linha.id);
    if (!guardada)
        return recusa(index, Textos::OperacaoNaoRealizada, texto);
    if (*guardada != linha.valores) {
        // A line gone with its whole movement was deleted; one gone from a movement still stored was
        // replaced by a new save of it.
        bool excluida = false;
        if (guardada->isEmpty()) {
            const auto movimento =
                Banco::existe(QStringLiteral("SELECT 1 FROM ENTRA WHERE CODIGO = ?"), {linha.valores.value(0)});
            excluida = movimento && !*movimento;
        }
        return recusa(index, excluida ? Textos::ExcluidoEmOutraTela : Textos::AlteradoEmOutraTela);
    }
    const auto alteradas =
        Banco::atualiza(QStringLiteral("ENTRA"), {{coluna, texto.toDouble()}}, {{QStringLiteral("rowid"), linha.id}});
    const bool ok = alteradas && *alteradas == 1 &&
                    Banco::exec(QStringLiteral("UPDATE ENTRA SET QTDA = %1 WHERE rowid = ?")
                                    .arg(colunasTamanhos(QStringLiteral("COALESCE(X%1, 0)"), QLatin1Char('+'))),
                                {linha.id}) &&
                    corrigeTotal(linha.valores, index.column(), texto.toDouble()) &&
                    // An entry received from a customer order posts what it holds now: never more than its lines.
                    Movimento::relancaNoPedido(TipoMovimento::Entrada, linha.valores.value(0).toString()) &&
                    t.confirma();
    if (!ok) {
        t.desfaz();
        return recusa(index, Textos::OperacaoNaoRealizada, texto);
    }
    // The line as stored now, changed column and quantity included.
    const auto lida = leLinhas(QStringLiteral("rowid = ?"), {linha.id}, 1);
    if (lida && !lida->isEmpty())
        linha.valores = lida->first().valores;
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

bool LinhasAcerto::recusa(const QModelIndex& celula, const QString& mensagem, const QString& mantido)
{
    // The clerk sees the line as it is stored now, never a figure another screen has since replaced.
    const int linha = celula.row();
    const auto guardada = valoresGuardados(m_linhas.at(linha).id);
    // Gone or changed meanwhile, the line is shown as it stands: the correction was made to another figure.
    const bool intacta = !guardada || *guardada == m_linhas.at(linha).valores;
    if (guardada && guardada->isEmpty()) {
        beginRemoveRows(QModelIndex(), linha, linha);
        m_linhas.removeAt(linha);
        endRemoveRows();
    } else if (guardada) {
        m_linhas[linha].valores = *guardada;
        Q_EMIT dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    }
    Q_EMIT recusado(mensagem, linha, celula.column(), intacta ? mantido : QString());
    return false;
}

std::optional<int> LinhasAcerto::acrescenta(int limite)
{
    // The next page: the lines older than the last one shown.
    QString condicao = m_condicao;
    QVariantList valores = m_valores;
    if (!m_linhas.isEmpty()) {
        condicao =
            condicao.isEmpty() ? QStringLiteral("rowid < ?") : QStringLiteral("(%1) AND rowid < ?").arg(condicao);
        valores << m_linhas.last().id;
    }
    const auto lidas = leLinhas(condicao, valores, limite);
    if (!lidas)
        return std::nullopt;
    const QList<Linha>& novas = *lidas;
    if (!novas.isEmpty()) {
        beginInsertRows(QModelIndex(), int(m_linhas.size()), int(m_linhas.size() + novas.size() - 1));
        m_linhas += novas;
        endInsertRows();
    }
    return int(novas.size());
}

} // namespace tavra
