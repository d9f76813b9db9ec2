#include "dadosrelatorio.h"

#include "common/banco.h"
#include "common/money.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <numeric>
#include <vector>

namespace tavra {

namespace {

// What a value sorts by, the way SQLite orders a column: empty (NULL) first, then numbers by value,
// then texts, then binary values; texts and binary values by their place among the column's
// distinct values.
struct ChaveOrdem
{
    enum Classe : quint8 { Nulo, Numero, Texto, Binario };
    Classe classe = Nulo;
    bool inteiro = false;
    qint64 i = 0;
    double d = 0;
    int posicao = 0;
};

int comparaChaves(const ChaveOrdem& a, const ChaveOrdem& b)
{
    if (a.classe != b.classe)
        return a.classe < b.classe ? -1 : 1;
    if (a.classe == ChaveOrdem::Numero) {
        if (a.inteiro && b.inteiro)
            return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
        const long double x = a.inteiro ? static_cast<long double>(a.i) : a.d;
        const long double y = b.inteiro ? static_cast<long double>(b.i) : b.d;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.posicao < b.posicao ? -1 : (a.posicao > b.posicao ? 1 : 0);
}

// The place of each distinct value in order (equal places for values that compare equal), by the
// value's index among the distinct values.
template <class Menor, class Igual> std::vector<int> posicoes(size_t quantos, Menor menor, Igual igual)
{
    std::vector<int> ordem(quantos);
    std::iota(ordem.begin(), ordem.end(), 0);
    std::sort(ordem.begin(), ordem.end(), menor);
    std::vector<int> r(quantos);
    int posicao = 0;
    for (size_t k = 0; k < ordem.size(); ++k) {
        if (k > 0 && !igual(ordem[k - 1], ordem[k]))
            ++posicao;
        r[size_t(ordem[k])] = posicao;
    }
    return r;
}

// The keys of one column. A column of names compares texts the store's way (Banco::compara, the
// PTBR collation); other columns compare texts byte by byte, as SQLite does. Each distinct text is
// compared once: the rows carry its index among the distinct values until its place is known.
std::vector<ChaveOrdem> chavesDaColuna(const QList<QVariantList>& linhas, int coluna, bool nomes)
{
    std::vector<ChaveOrdem> chaves(linhas.size());
    QList<QString> textos;
    QHash<QString, int> indiceTexto;
    QList<QByteArray> binarios;
    QHash<QByteArray, int> indiceBinario;
    for (qsizetype l = 0; l < linhas.size(); ++l) {
        const QVariant& v = linhas.at(l).at(coluna);
        ChaveOrdem& k = chaves[l];
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
            k.classe = ChaveOrdem::Numero;
            k.inteiro = true;
            k.i = v.toLongLong();
            break;
        case QMetaType::Double:
            k.classe = ChaveOrdem::Numero;
            k.d = v.toDouble();
            break;
        case QMetaType::QByteArray: {
            k.classe = ChaveOrdem::Binario;
            const QByteArray b = v.toByteArray();
            auto it = indiceBinario.constFind(b);
            if (it == indiceBinario.cend()) {
                it = indiceBinario.insert(b, int(binarios.size()));
                binarios.append(b);
            }
            k.posicao = *it;
            break;
        }
        default: {
            k.classe = ChaveOrdem::Texto;
            const QString t = v.toString();
            auto it = indiceTexto.constFind(t);
            if (it == indiceTexto.cend()) {
                it = indiceTexto.insert(t, int(textos.size()));
                textos.append(t);
            }
            k.posicao = *it;
            break;
        }
        }
    }

    std::vector<int> lugarTexto;
    if (nomes) {
        std::vector<QCollatorSortKey> chave;
        chave.reserve(textos.size());
        for (const QString& t : textos)
            chave.push_back(Banco::chaveOrdem(t));
        // Texts the collation finds equal are told apart by their folding, as Banco::compara does.
        auto compara = [&](int a, int b) {
            const int r = chave[a].compare(chave[b]);
            return r != 0 ? r : Banco::compara(textos.at(a), textos.at(b));
        };
        lugarTexto = posicoes(
            textos.size(), [&](int a, int b) { return compara(a, b) < 0; },
            [&](int a, int b) { return compara(a, b) == 0; });
    } else {
        QList<QByteArray> utf8;
        utf8.reserve(textos.size());
        for (const QString& t : textos)
            utf8.append(t.toUtf8());
        lugarTexto = posicoes(
            textos.size(), [&](int a, int b) { return utf8.at(a) < utf8.at(b); },
            [&](int a, int b) { return utf8.at(a) == utf8.at(b); });
    }
    const std::vector<int> lugarBinario = posicoes(
        binarios.size(), [&](int a, int b) { return binarios.at(a) < binarios.at(b); },
        [&](int a, int b) { return binarios.at(a) == binarios.at(b); });

    for (ChaveOrdem& k : chaves) {
        if (k.classe == ChaveOrdem::Texto)
            k.posicao = lugarTexto[size_t(k.posicao)];
        else if (k.classe == ChaveOrdem::Binario)
            k.posicao = lugarBinario[size_t(k.posicao)];
    }
    return chaves;
}

// The statement's part for one condition on the column `col` (a text column when `texto`), its values after
// the others.
void acrescentaCondicao(const Condicao& c, const QString& col, bool texto, QStringList& condicoes,
                        QVariantList& valores)
{
    switch (c.tipo) {
    case Condicao::Tipo::Igual:
        // Names are compared the store's way: case ignored, accents count.
        if (texto && c.valor.typeId() == QMetaType::QString)
            condicoes << col + QStringLiteral(" = ? COLLATE ") + QLatin1String(Banco::Colacao);
        else
            condicoes << col + QStringLiteral(" = ?");
        valores << DadosRelatorio::paraBanco(c.valor);
        break;
    case Condicao::Tipo::Entre:
        condicoes << col + QStringLiteral(" BETWEEN ? AND ?");
        valores << DadosRelatorio::paraBanco(c.valor) << DadosRelatorio::paraBanco(c.ate);
        break;
    case Condicao::Tipo::MaiorOuIgual:
        condicoes << col + QStringLiteral(" >= ?");
        valores << DadosRelatorio::paraBanco(c.valor);
        break;
    case Condicao::Tipo::MenorOuIgual:
        condicoes << col + QStringLiteral(" <= ?");
        valores << DadosRelatorio::paraBanco(c.ate.isValid() ? c.ate : c.valor);
        break;
    }
}

// What the statement reads: the columns the print uses (every one when `usados` is null), their positions in
// `lidas`; "*" when that is all of them.
QStringList colunasLidas(const QStringList& colunas, const QSet<QString>* usados, QList<int>* lidas)
{
    QStringList nomes;
    for (int i = 0; i < colunas.size(); ++i)
        if (!usados || usados->contains(colunas.at(i).toUpper())) {
            *lidas << i;
            nomes << DadosRelatorio::aspas(colunas.at(i));
        }
    if (lidas->size() == colunas.size())
        return {QStringLiteral("*")};
    if (lidas->isEmpty())
        return {QStringLiteral("NULL")};
    return nomes;
}

} // namespace

QString DadosRelatorio::aspas(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString DadosRelatorio::nomeReal(const QString& tabela)
{
    return Banco::nomeTabela(tabela);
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
    return Banco::paraGravar(v);
}

bool DadosRelatorio::le(const QString& tabela, const Filtro& filtro, const QStringList& ordem, QString* erro,
                        const QSet<QString>* usados)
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
        acrescentaCondicao(c, aspas(m_colunas.at(i)), m_texto.at(i), condicoes, valores);
    }
    QList<int> colunasOrdem;
    for (const QString& o : ordem) {
        int i = -1;
        if (!coluna(o, &i))
            return false;
        colunasOrdem << i;
    }

    // The rows are read as stored and sorted here rather than by ORDER BY: the store's comparison of
    // names is then made once per distinct name instead of at every step of the sort, which is what
    // makes a list of thousands of pages open at once.
    const bool temRowid = !Banco::db().tables(QSql::Views).contains(real);
    QList<int> lidas; // the columns read, in the order of the statement
    const QStringList nomesLidos = colunasLidas(m_colunas, usados, &lidas);
    QString sql = QStringLiteral("SELECT ") + nomesLidos.join(QStringLiteral(", ")) +
                  (temRowid ? QStringLiteral(", rowid") : QString()) + QStringLiteral(" FROM ") + aspas(real);
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!ok || !q.exec()) {
        *erro = QStringLiteral("a tabela \"%1\" não pôde ser lida: %2").arg(real, q.lastError().text());
        return false;
    }
    const int n = m_colunas.size();
    const int k = lidas.isEmpty() ? 1 : int(lidas.size());
    const bool todas = lidas.size() == n;
    QList<qint64> ordemGravada; // the rowid: records with the same order values keep the order they were written in
    while (q.next()) {
        QVariantList linha;
        if (todas) {
            linha.reserve(n);
            for (int i = 0; i < n; ++i)
                linha.append(q.value(i));
        } else {
            linha.resize(n);
            for (int j = 0; j < lidas.size(); ++j)
                linha[lidas.at(j)] = q.value(j);
        }
        m_linhas.append(linha);
        ordemGravada.append(temRowid ? q.value(k).toLongLong() : ordemGravada.size());
    }
    if (q.lastError().isValid()) {
        *erro = QStringLiteral("a tabela \"%1\" não pôde ser lida: %2").arg(real, q.lastError().text());
        m_linhas.clear();
        return false;
    }
    ordena(colunasOrdem, ordemGravada);
    return true;
}

void DadosRelatorio::ordena(const QList<int>& colunas, const QList<qint64>& ordemGravada)
{
    if (colunas.isEmpty() || m_linhas.size() < 2)
        return;
    std::vector<std::vector<ChaveOrdem>> chaves;
    for (int c : colunas)
        chaves.push_back(chavesDaColuna(m_linhas, c, m_texto.at(c)));
    std::vector<int> indices(m_linhas.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::sort(indices.begin(), indices.end(), [&](int a, int b) {
        for (const auto& k : chaves)
            if (const int r = comparaChaves(k[a], k[b]))
                return r < 0;
        return ordemGravada.at(a) < ordemGravada.at(b);
    });
    QList<QVariantList> ordenadas;
    ordenadas.reserve(m_linhas.size());
    for (int i : indices)
        ordenadas.append(std::move(m_linhas[i]));
    m_linhas = std::move(ordenadas);
}

} // namespace tavra
