#include "dadosrelatorio.h"

#include "common/banco.h"
#include "common/money.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

QString DadosRelatorio::aspas(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString DadosRelatorio::nomeReal(const QString& tabela)
{
    if (tabela.isEmpty())
        return {};
    const QSqlDatabase db = Banco::db();
    const QStringList todas = db.tables(QSql::Tables) + db.tables(QSql::Views);
    for (const QString& t : todas)
        if (t.compare(tabela, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

bool DadosRelatorio::estrutura(const QString& tabela, QStringList* colunas, QList<bool>* texto)
{
    const QSqlRecord rec = Banco::db().record(tabela);
    if (rec.isEmpty())
        return false;
    for (int i = 0; i < rec.count(); ++i) {
        colunas->append(rec.fieldName(i));
        texto->append(rec.field(i).metaType().id() == QMetaType::QString);
    }
    return true;
}

QVariant DadosRelatorio::paraBanco(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    if (v.userType() == qMetaTypeId<Money>())
        return v.value<Money>().toDb();
    return v;
}

bool DadosRelatorio::le(const QString& tabela, const Filtro& filtro, const QStringList& ordem, QString* erro)
{
    m_colunas.clear();
    m_indices.clear();
    m_texto.clear();
    m_linhas.clear();
    const QString real = nomeReal(tabela);
    if (real.isEmpty() || !estrutura(real, &m_colunas, &m_texto)) {
        *erro = QStringLiteral("tabela não encontrada: \"%1\"").arg(tabela);
        return false;
    }
    for (int i = 0; i < m_colunas.size(); ++i)
        m_indices.insert(m_colunas.at(i).toUpper(), i);

    auto coluna = [&](const QString& nome, int* i) {
        *i = m_indices.value(nome.toUpper(), -1);
        if (*i < 0)
            *erro = QStringLiteral("a tabela \"%1\" não tem a coluna \"%2\"").arg(real, nome);
        return *i >= 0;
    };

    QStringList condicoes;
    QVariantList valores;
    for (const Condicao& c : filtro.condicoes) {
        int i = -1;
        if (!coluna(c.campo, &i))
            return false;
        const QString col = aspas(m_colunas.at(i));
        switch (c.tipo) {
        case Condicao::Tipo::Igual:
            // Names are compared the store's way: case ignored, accents count.
            if (m_texto.at(i) && c.valor.typeId() == QMetaType::QString)
                condicoes << col + QStringLiteral(" = ? COLLATE ") + QLatin1String(Banco::Colacao);
            else
                condicoes << col + QStringLiteral(" = ?");
            valores << paraBanco(c.valor);
            break;
        case Condicao::Tipo::Entre:
            condicoes << col + QStringLiteral(" BETWEEN ? AND ?");
            valores << paraBanco(c.valor) << paraBanco(c.ate);
            break;
        case Condicao::Tipo::MaiorOuIgual:
            condicoes << col + QStringLiteral(" >= ?");
            valores << paraBanco(c.valor);
            break;
        case Condicao::Tipo::MenorOuIgual:
            condicoes << col + QStringLiteral(" <= ?");
            valores << paraBanco(c.ate.isValid() ? c.ate : c.valor);
            break;
        }
    }
    QStringList ordens;
    for (const QString& o : ordem) {
        int i = -1;
        if (!coluna(o, &i))
            return false;
        ordens << aspas(m_colunas.at(i))
                      + (m_texto.at(i) ? QStringLiteral(" COLLATE ") + QLatin1String(Banco::Colacao) : QString());
    }
    // The table's own order of insertion breaks ties, so lines filled in a screen's order keep it.
    ordens << QStringLiteral("rowid");

    QString sql = QStringLiteral("SELECT * FROM ") + aspas(real);
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    QSqlQuery q = Banco::sql(sql + QStringLiteral(" ORDER BY ") + ordens.join(QStringLiteral(", ")), valores);
    if (!q.isActive()) {
        // A view has no rowid: read it without the tie-break.
        ordens.removeLast();
        if (!ordens.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + ordens.join(QStringLiteral(", "));
        q = Banco::sql(sql, valores);
        if (!q.isActive()) {
            *erro = QStringLiteral("a tabela \"%1\" não pôde ser lida").arg(real);
            return false;
        }
    }
    const int n = m_colunas.size();
    while (q.next()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha.append(q.value(i));
        m_linhas.append(linha);
    }
    return true;
}

} // namespace tavra
