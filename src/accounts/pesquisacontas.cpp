#include "pesquisacontas.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QCollatorSortKey>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

namespace tavra {

namespace {

QString limiteInferior(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("0000-01-01");
}

QString limiteSuperior(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("9999-12-31");
}

// The columns the lists show, read by position: a list of tens of thousands of accounts is read at once.
const QString Colunas = QStringLiteral("CODIGO, D1, D3, D4, D5, D6, D7, D9, BX, PG, VP");

std::optional<QList<TituloConta>> le(const QString& onde, const QVariantList& valores)
{
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM CONTAS WHERE %2").arg(Colunas, onde)))
        return std::nullopt;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    QList<TituloConta> r;
    while (q.next()) {
        TituloConta c;
        c.codigo = Banco::texto(q.value(0));
        c.operacao = Banco::texto(q.value(1));
        c.vencimento = dataArmazenada(q.value(2));
        c.documento = Banco::texto(q.value(3));
        c.valor = Money::fromDb(q.value(4));
        c.historico = Banco::texto(q.value(5));
        c.tipo = Banco::texto(q.value(6));
        c.pessoa = Banco::texto(q.value(7));
        c.bx = Banco::texto(q.value(8));
        c.pg = dataArmazenada(q.value(9));
        if (!q.value(10).isNull())
            c.vp = Money::fromDb(q.value(10));
        r.append(std::move(c));
    }
    return r;
}

// The rows come by due date and number; an order by a text puts them in the store's alphabetical order
// (case aside) keeping that order among equals. One sort key per row, not a collation call per comparison.
void ordena(QList<TituloConta>& contas, PesquisaContas::Ordem ordem)
{
    using O = PesquisaContas::Ordem;
    if (ordem == O::Vencimento)
        return;
    if (ordem == O::Valor) {
        std::stable_sort(contas.begin(), contas.end(),
                         [](const TituloConta& a, const TituloConta& b) { return a.valor < b.valor; });
        return;
    }
    auto texto = [ordem](const TituloConta& c) -> const QString& {
        switch (ordem) {
        case O::Documento:
            return c.documento;
        case O::Tipo:
            return c.tipo;
        case O::Cliente:
            return c.pessoa;
        default:
            return c.historico;
        }
    };
    // Each distinct text is placed once in the store's order; the rows are then sorted by that place.
    QHash<QString, int> lugar;
    for (const TituloConta& c : contas)
        lugar.insert(texto(c), 0);
    std::vector<std::pair<QCollatorSortKey, QString>> distintos;
    distintos.reserve(size_t(lugar.size()));
    for (auto it = lugar.cbegin(); it != lugar.cend(); ++it)
        distintos.emplace_back(Banco::chaveOrdem(it.key()), it.key());
    std::sort(distintos.begin(), distintos.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (size_t i = 0, n = 0; i < distintos.size(); ++i) {
        // Texts the store's order holds equal (letter case aside) share a place.
        if (i > 0 && distintos[i - 1].first.compare(distintos[i].first) != 0)
            ++n;
        lugar[distintos[i].second] = int(n);
    }
    std::vector<std::pair<int, qsizetype>> chaves;
    chaves.reserve(size_t(contas.size()));
    for (qsizetype i = 0; i < contas.size(); ++i)
        chaves.emplace_back(lugar.value(texto(contas.at(i))), i);
    std::stable_sort(chaves.begin(), chaves.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<TituloConta> r;
    r.reserve(contas.size());
    for (const auto& c : chaves)
        r.append(std::move(contas[c.second]));
    contas = std::move(r);
}

// The open accounts in customer order, a page at a time. The customers' names are read once from their
// index and put in the store's order, names it holds equal (letter case aside) in one group; each group's
// accounts come by due date and number, as the whole list sorted by name keeps them.
class PorCliente
{
public:
    static std::shared_ptr<PorCliente> cria(const QString& operacao, const QDate& de, const QDate& ate)
    {
        QSqlQuery q(Banco::db());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT DISTINCT D9 FROM CONTAS")) || !q.exec())
            return nullptr;
        std::vector<std::pair<QCollatorSortKey, QVariant>> nomes;
        while (q.next())
            nomes.emplace_back(Banco::chaveOrdem(Banco::texto(q.value(0))), q.value(0));
        std::sort(nomes.begin(), nomes.end(),
                  [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
        auto p = std::make_shared<PorCliente>();
        p->m_operacao = operacao;
        p->m_de = de;
        p->m_ate = ate;
        for (size_t i = 0; i < nomes.size(); ++i) {
            if (i == 0 || nomes[i - 1].first.compare(nomes[i].first) != 0)
                p->m_grupos.append(Grupo());
            Grupo& g = p->m_grupos.last();
            if (nomes[i].second.isNull())
                g.nulo = true;
            else
                g.nomes << nomes[i].second.toString();
            p->m_grupoDe.insert(Banco::texto(nomes[i].second), int(p->m_grupos.size() - 1));
        }
        return p;
    }

    std::optional<QList<TituloConta>> pagina(const TituloConta* depoisDe, int limite) const
    {
        QList<TituloConta> r;
        int g = depoisDe ? m_grupoDe.value(depoisDe->pessoa, int(m_grupos.size())) : 0;
        for (; g < m_grupos.size() && r.size() < limite; ++g) {
            const bool noMeio = depoisDe && r.isEmpty() && g == m_grupoDe.value(depoisDe->pessoa, -1);
            const auto mais = doGrupo(m_grupos.at(g), noMeio ? depoisDe : nullptr, limite - int(r.size()));
            if (!mais)
                return std::nullopt;
            r += *mais;
        }
        return r;
    }

private:
    struct Grupo
    {
        QStringList nomes;
        bool nulo = false;
    };

    std::optional<QList<TituloConta>> doGrupo(const Grupo& g, const TituloConta* depoisDe, int limite) const
    {
        QStringList marcas;
        QVariantList valores;
        for (const QString& n : g.nomes) {
            marcas << QStringLiteral("?");
            valores << n;
        }
        QStringList nomes;
        if (!marcas.isEmpty())
            nomes << QStringLiteral("D9 IN (%1)").arg(marcas.join(QLatin1Char(',')));
        if (g.nulo)
            nomes << QStringLiteral("D9 IS NULL");
        // The customer's stretch of the name index, not every open account of the kind.
        QString onde = QStringLiteral("(%1) AND +BX = ? AND +D1 = ? AND D3 >= ? AND D3 <= ?")
                           .arg(nomes.join(QStringLiteral(" OR ")));
        valores << TituloConta::Aberta << m_operacao << limiteInferior(m_de) << limiteSuperior(m_ate);
        if (depoisDe) {
            const QString dia = depoisDe->vencimento.toString(Qt::ISODate);
            onde += QStringLiteral(" AND (D3, CODIGO) > (?, ?)");
            valores << dia << depoisDe->codigo;
        }
        onde += QStringLiteral(" ORDER BY D3, CODIGO LIMIT ?");
        valores << limite;
        return le(onde, valores);
    }

    QString m_operacao;
    QDate m_de, m_ate;
    QList<Grupo> m_grupos;
    QHash<QString, int> m_grupoDe;
};

} // namespace

const QStringList& PesquisaContas::legendasOrdem()
{
    static const QStringList l{QStringLiteral("VENCIMENTO"), QStringLiteral("Nº DOC"),  QStringLiteral("VALOR"),
                               QStringLiteral("TIPO"),       QStringLiteral("CLIENTE"), QStringLiteral("HISTÓRICO")};
    return l;
}

std::optional<PesquisaContas::Ordem> PesquisaContas::ordemDe(const QString& legenda)
{
    const qsizetype i = legendasOrdem().indexOf(legenda);
    if (i < 0)
        return std::nullopt;
    return Ordem(i);
}

QString PesquisaContas::operacaoDe(const QString& titulo)
{
    if (titulo == QLatin1String("CONTAS A PAGAR") || titulo == QLatin1String("CONTAS PAGAS"))
        return TituloConta::Pagar;
    if (titulo == QLatin1String("CONTAS A RECEBER") || titulo == QLatin1String("CONTAS RECEBIDAS"))
        return TituloConta::Receber;
    return QString();
}

std::optional<QList<TituloConta>> PesquisaContas::abertas(const QString& operacao, const QDate& de, const QDate& ate,
                                                          Ordem ordem)
{
    auto r = le(QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ? "
                               "ORDER BY D3, CODIGO"),
                {TituloConta::Aberta, operacao, limiteInferior(de), limiteSuperior(ate)});
    if (r)
        ordena(*r, ordem);
    return r;
}

std::optional<QList<TituloConta>> PesquisaContas::abertasPagina(const QString& operacao, const QDate& de,
                                                                const QDate& ate, const TituloConta* depoisDe,
                                                                int limite)
{
    QString onde = QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ?");
    QVariantList valores{TituloConta::Aberta, operacao, limiteInferior(de), limiteSuperior(ate)};
    // Reading on after the last account read, in the list's order: due date, then number.
    if (depoisDe) {
        const QString dia = depoisDe->vencimento.toString(Qt::ISODate);
        onde += QStringLiteral(" AND D3 >= ? AND (D3, CODIGO) > (?, ?)");
        valores << dia << dia << depoisDe->codigo;
    }
    onde += QStringLiteral(" ORDER BY D3, CODIGO LIMIT ?");
    valores << limite;
    return le(onde, valores);
}

std::optional<QList<TituloConta>> PesquisaContas::abertasAntes(const QString& operacao, const QDate& de,
                                                               const QDate& ate, const TituloConta* antesDe, int limite)
{
    QString onde = QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ?");
    QVariantList valores{TituloConta::Aberta, operacao, limiteInferior(de), limiteSuperior(ate)};
    if (antesDe) {
        const QString dia = antesDe->vencimento.toString(Qt::ISODate);
        onde += QStringLiteral(" AND D3 <= ? AND (D3, CODIGO) < (?, ?)");
        valores << dia << dia << antesDe->codigo;
    }
    // Backwards along the same index, then put back in the list's order.
    onde += QStringLiteral(" ORDER BY D3 DESC, CODIGO DESC LIMIT ?");
    valores << limite;
    auto r = le(onde, valores);
    if (r)
        std::reverse(r->begin(), r->end());
    return r;
}

std::optional<QList<TituloConta>> PesquisaContas::abertasDesde(const QString& operacao, const QDate& de,
                                                               const QDate& ate, int pular, int limite)
{
    return le(QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ? ORDER BY D3, CODIGO LIMIT ? OFFSET ?"),
              {TituloConta::Aberta, operacao, limiteInferior(de), limiteSuperior(ate), limite, pular});
}

std::optional<PesquisaContas::LePagina> PesquisaContas::abertasPorPaginas(const QString& operacao, const QDate& de,
                                                                          const QDate& ate, Ordem ordem)
{
    if (ordem == Ordem::Vencimento)
        return LePagina([operacao, de, ate](const TituloConta* depoisDe, int limite) {
            return abertasPagina(operacao, de, ate, depoisDe, limite);
        });
    if (ordem == Ordem::Cliente) {
        std::shared_ptr<PorCliente> p = PorCliente::cria(operacao, de, ate);
        if (!p)
            return std::nullopt;
        return LePagina([p](const TituloConta* depoisDe, int limite) { return p->pagina(depoisDe, limite); });
    }
    // Any other order: the whole list read and sorted when its first page is asked for.
    auto todas = std::make_shared<std::optional<QList<TituloConta>>>();
    return LePagina([todas, operacao, de, ate, ordem](const TituloConta* depoisDe, int limite) {
        if (!depoisDe || !*todas)
            *todas = abertas(operacao, de, ate, ordem);
        if (!*todas)
            return std::optional<QList<TituloConta>>();
        qsizetype inicio = 0;
        if (depoisDe) {
            // The account after the last one handed out (each account once, whatever its place).
            for (qsizetype i = 0; i < (*todas)->size(); ++i)
                if ((*todas)->at(i).codigo == depoisDe->codigo && (*todas)->at(i).vencimento == depoisDe->vencimento) {
                    inicio = i + 1;
                    break;
                }
        }
        return std::optional<QList<TituloConta>>((*todas)->mid(inicio, limite));
    });
}

std::optional<PesquisaContas::Soma> PesquisaContas::somaAbertas(const QString& operacao, const QDate& de,
                                                                const QDate& ate)
{
    // The whole amounts are summed by SQLite from the index of state, kind, due date and value (named: the
    // wider one that also begins so holds twice the pages to read), without reading the accounts; an amount stored any
    // other way (a text or a fraction left by an older program) is read and taken as the list shows it.
    const QString periodo = QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ?");
    const QVariantList valores{TituloConta::Aberta, operacao, limiteInferior(de), limiteSuperior(ate)};
    const auto soma = Banco::somaDinheiro(
        {QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN typeof(D5) = 'integer' THEN D5 END), "
                        "SUM(typeof(D5) NOT IN ('integer', 'null')) FROM CONTAS INDEXED BY ix_CONTAS_BX_D1_D3_D5 "
                        "WHERE %1")
             .arg(periodo),
         valores},
        {QStringLiteral("SELECT D5 FROM CONTAS WHERE %1 AND typeof(D5) NOT IN ('integer', 'null')").arg(periodo),
         valores});
    if (!soma)
        return std::nullopt;
    return Soma{soma->linhas, soma->total};
}

std::optional<QList<TituloConta>> PesquisaContas::abertasDoDocumento(const QString& documento)
{
    return le(QStringLiteral("D4 = ? AND +BX = ? ORDER BY D3, CODIGO"), {documento, TituloConta::Aberta});
}

std::optional<QList<TituloConta>> PesquisaContas::baixadas(const QString& operacao, const QDate& de, const QDate& ate,
                                                           Ordem ordem, const QString& cliente)
{
    std::optional<QList<TituloConta>> r;
    if (cliente.trimmed().isEmpty())
        r = le(QStringLiteral("BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ? "
                              "ORDER BY D3, CODIGO"),
               {TituloConta::Baixada, operacao, limiteInferior(de), limiteSuperior(ate)});
    else
        // The customer's stretch of the folded-name index, not every settled account of the period.
        r = le(
            QStringLiteral("D9_DOBRA = ? AND +BX = ? AND +D1 = ? AND D3 >= ? "
                           "AND D3 <= ? ORDER BY D3, CODIGO"),
            {Banco::dobra(cliente.trimmed()), TituloConta::Baixada, operacao, limiteInferior(de), limiteSuperior(ate)});
    if (r)
        ordena(*r, ordem);
    return r;
}

std::optional<QList<TituloConta>> PesquisaContas::doCliente(const QString& cliente, const QDate& de, const QDate& ate)
{
    return le(QStringLiteral("D9_DOBRA = ? AND D3 >= ? AND D3 <= ? ORDER BY D3, CODIGO"),
              {Banco::dobra(cliente.trimmed()), limiteInferior(de), limiteSuperior(ate)});
}

std::optional<int> PesquisaContas::apagaPeriodo(const QString& operacao, const QString& bx, const QDate& de,
                                                const QDate& ate)
{
    if (!de.isValid() || !ate.isValid())
        return std::nullopt;
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    QSqlQuery q = Banco::sql(QStringLiteral("DELETE FROM CONTAS WHERE BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ?"),
                             {bx, operacao, de.toString(Qt::ISODate), ate.toString(Qt::ISODate)});
    if (!q.isActive())
        return std::nullopt;
    const int n = q.numRowsAffected();
    q.finish();
    if (!t.confirma())
        return std::nullopt;
    return n;
}

} // namespace tavra
