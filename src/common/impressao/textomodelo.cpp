/*
 * Turns a template's text with placeholders into parts, binds those parts to the run's columns,
 * parameters and page values, and expands them into printed text for each record. It also keeps
 * each record's summed values ready and adds them into totals. The constructor splits the text;
 * liga must run before expande, and a text that did not parse reports its error only through liga.
 * colunasSomadas tells which columns ValoresSomados must hold, and Acumulador::adiciona then adds
 * one record's values by its index among those rows.
 */
#include "textomodelo.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/procedimentos.h"

#include <algorithm>
#include <cmath>

namespace tavra {

namespace {

// Two decimals the Brazilian way ("1.234,50"), as the store reads numbers on paper.
QString doisDecimais(double v)
{
    return Money::fromDouble(v).toString();
}

// A whole value below 1e15 prints with no decimals (3.0 gives "3"), and the bound keeps the qint64
// cast in range. Any other value, infinities and NaN included, prints with up to 15 significant
// digits and a comma for the point (2.5 gives "2,5").
QString numeroSimples(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

double comoNumero(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d;
        if (const auto m = Money::parseExato(s))
            return m->toDouble();
        return 0;
    }
    return v.toDouble();
}

} // namespace

// Values sit in flat vectors at index linha*k + j, where k is the number of summed columns and j
// is the column's place in ascending order. For example, with columns {4, 2}, record 3's column 4
// lies at 3*2+1 = 7. Each row must have at least m_maior+1 cells, because linha.at(c) reads them.
ValoresSomados::ValoresSomados(const QList<QVariantList>& linhas, const QSet<int>& colunas)
    : m_colunas(colunas.cbegin(), colunas.cend())
{
    std::sort(m_colunas.begin(), m_colunas.end());
    if (!m_colunas.isEmpty())
        m_maior = m_colunas.constLast();
    const size_t total = size_t(linhas.size()) * size_t(m_colunas.size());
    m_dinheiro.reserve(total);
    m_numero.reserve(total);
    m_tem.reserve(total);
    for (const QVariantList& linha : linhas)
        for (int c : std::as_const(m_colunas)) {
            const QVariant& v = linha.at(c);
            const bool tem = !v.isNull();
            m_tem.push_back(tem);
            m_dinheiro.push_back(tem ? Money::fromDb(v).raw() : 0);
            m_numero.push_back(tem ? comoNumero(v) : 0);
        }
}

// The record is counted even when nothing is summed, so {conta} still works. Totals are indexed by
// the column's own number, and linha must be the record's index among the rows given to
// ValoresSomados.
void Acumulador::adiciona(const ValoresSomados& valores, int linha)
{
    ++conta;
    const int k = int(valores.m_colunas.size());
    if (k == 0)
        return;
    // The vectors only grow, and they grow to the highest summed column, so every later record's
    // columns fit.
    if (dinheiro.size() <= valores.m_maior) {
        dinheiro.resize(valores.m_maior + 1);
        numero.resize(valores.m_maior + 1);
    }
    const size_t base = size_t(linha) * size_t(k);
    for (int j = 0; j < k; ++j) {
        // A null cell adds nothing, in either the money total or the numeric total.
        if (!valores.m_tem[base + j])
            continue;
        const int c = valores.m_colunas.at(j);
        dinheiro[c] += valores.m_dinheiro[base + j];
        numero[c] += valores.m_numero[base + j];
    }
}

// The sizes stay as they are; only the values go back to zero, ready for the next group.
void Acumulador::zera()
{
    conta = 0;
    dinheiro.fill(0);
    numero.fill(0);
}

// "{{" and "}}" give a single brace, and a lone "}" is ordinary text. "{name:format}" becomes a
// field, and "{soma:column:format}" becomes a sum. For example, "Total {{x}}
// {soma:VALOR:dinheiro}" gives the literal "Total {x} " followed by a sum of VALOR as money. An
// unclosed "{" keeps the parts read so far and records the error.
TextoModelo::TextoModelo(const QString& fonte) : m_fonte(fonte)
{
    QString literal;
    auto fechaLiteral = [&] {
        if (!literal.isEmpty()) {
            m_partes.append({Tipo::Literal, literal, {}, -1});
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < fonte.size(); ++i) {
        const QChar c = fonte.at(i);
        if (c == QLatin1Char('{') && i + 1 < fonte.size() && fonte.at(i + 1) == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        if (c == QLatin1Char('}') && i + 1 < fonte.size() && fonte.at(i + 1) == QLatin1Char('}')) {
            literal += c;
            ++i;
            continue;
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        const qsizetype fim = fonte.indexOf(QLatin1Char('}'), i + 1);
        if (fim < 0) {
            m_erro = QStringLiteral("chave sem fechamento em \"%1\"").arg(fonte);
            return;
        }
        fechaLiteral();
        // Pieces after the format are ignored, and a name with no format gets the empty format,
        // which formatoValido accepts.
        const QStringList partes = fonte.mid(i + 1, fim - i - 1).split(QLatin1Char(':'));
        Parte p;
        if (partes.value(0).trimmed() == QLatin1String("soma")) {
            p.tipo = Tipo::Soma;
            p.texto = partes.value(1).trimmed();
            p.formato = partes.value(2).trimmed();
        } else {
            p.tipo = Tipo::Campo;
            p.texto = partes.value(0).trimmed();
            p.formato = partes.value(1).trimmed();
        }
        m_partes.append(p);
        i = fim;
    }
    fechaLiteral();
}

// Each part is checked in this order: format, then sum column, then page and shop values, then
// caller parameters, then column. So a special name wins over a parameter or column with the same
// name. The first error stops the binding, and the parts before it are already changed.
bool TextoModelo::liga(const QHash<QString, int>& colunas, const QVariantMap& parametros, QString* erro)
{
    if (!m_erro.isEmpty()) {
        *erro = m_erro;
        return false;
    }
    static const QHash<QString, Tipo> especiais = {
        {QStringLiteral("pagina"), Tipo::Pagina}, {QStringLiteral("paginas"), Tipo::Paginas},
        {QStringLiteral("loja"), Tipo::Loja},     {QStringLiteral("telefoneLoja"), Tipo::TelefoneLoja},
        {QStringLiteral("hoje"), Tipo::Hoje},     {QStringLiteral("conta"), Tipo::Conta},
    };
    for (Parte& p : m_partes) {
        if (p.tipo == Tipo::Literal)
            continue;
        if (!formatoValido(p.formato)) {
            *erro = QStringLiteral("formato desconhecido \"%1\" em \"%2\"").arg(p.formato, m_fonte);
            return false;
        }
        if (p.tipo == Tipo::Soma) {
            // The name is upper-cased before lookup, so the keys of colunas must be upper case for
            // any match.
            p.coluna = colunas.value(p.texto.toUpper(), -1);
            if (p.coluna < 0) {
                *erro = QStringLiteral("soma de uma coluna que a tabela não tem: \"%1\"").arg(p.texto);
                return false;
            }
            continue;
        }
        if (especiais.contains(p.texto)) {
            p.tipo = especiais.value(p.texto);
            continue;
        }
        if (parametros.contains(p.texto)) {
            // A caller's value is fixed for the whole run: it becomes literal text.
            p.tipo = Tipo::Literal;
            p.texto = formata(parametros.value(p.texto), p.formato);
            continue;
        }
        p.coluna = colunas.value(p.texto.toUpper(), -1);
        if (p.coluna < 0) {
            *erro = QStringLiteral("campo desconhecido \"%1\" em \"%2\"").arg(p.texto, m_fonte);
            return false;
        }
    }
    return true;
}

QSet<int> TextoModelo::colunasSomadas() const
{
    QSet<int> r;
    for (const Parte& p : m_partes)
        if (p.tipo == Tipo::Soma && p.coluna >= 0)
            r.insert(p.coluna);
    return r;
}

// Before liga this lists every name used; after it, specials and parameters are no longer fields,
// so only column and sum names remain.
QStringList TextoModelo::campos() const
{
    QStringList r;
    for (const Parte& p : m_partes)
        if (p.tipo == Tipo::Campo || p.tipo == Tipo::Soma)
            r << p.texto;
    return r;
}

bool TextoModelo::formatoValido(const QString& formato)
{
    static const QSet<QString> validos = {QString(),
                                          QStringLiteral("dinheiro"),
                                          QStringLiteral("data"),
                                          QStringLiteral("inteiro"),
                                          QStringLiteral("numero"),
                                          QStringLiteral("maiusculas")};
    return validos.contains(formato);
}

// A null or invalid value gives empty text, except with dinheiro, which gives Money's zero. With
// no format, the value's type chooses how it prints.
QString TextoModelo::formata(const QVariant& valor, const QString& formato)
{
    if (!valor.isValid() || valor.isNull())
        return formato == QLatin1String("dinheiro") ? Money().toString() : QString();
    if (formato == QLatin1String("dinheiro"))
        return Money::fromDb(valor).toString();
    if (formato == QLatin1String("data")) {
        if (valor.typeId() == QMetaType::QDate)
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return dataTela(valor);
    }
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (formato == QLatin1String("inteiro"))
        return QString::number(qint64(std::llround(comoNumero(valor))));
    if (formato == QLatin1String("numero"))
        return doisDecimais(comoNumero(valor));
    if (formato == QLatin1String("maiusculas"))
        return Banco::texto(valor).toUpper();
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return numeroSimples(valor.toDouble());
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.userType() == qMetaTypeId<Money>())
        return valor.value<Money>().toString();
    return Banco::texto(valor);
}

// Money comes from the exact raw sum, and every other format from the double sum. value() gives 0
// for a column the accumulator was never sized to.
QString TextoModelo::somaFormatada(const Parte& p, const Acumulador& a) const
{
    if (p.formato == QLatin1String("dinheiro"))
        return Money::fromRaw(a.dinheiro.value(p.coluna)).toString();
    const double n = a.numero.value(p.coluna);
    return formata(n, p.formato);
}

QString TextoModelo::expande(const ContextoTexto& c) const
{
    QString r;
    for (const Parte& p : m_partes) {
        switch (p.tipo) {
        case Tipo::Literal:
            r += p.texto;
            break;
        case Tipo::Campo:
            // A field prints nothing where there is no record, such as in a page header, or where
            // the row is too short.
            if (c.linha && p.coluna < c.linha->size())
                r += formata(c.linha->at(p.coluna), p.formato);
            break;
        case Tipo::Soma:
            // With no accumulator, an empty one makes every sum print as zero in its format.
            r += c.acumulador ? somaFormatada(p, *c.acumulador) : somaFormatada(p, Acumulador());
            break;
        case Tipo::Conta:
            r += QString::number(c.acumulador ? c.acumulador->conta : 0);
            break;
        case Tipo::Pagina:
            r += QString::number(c.pagina);
            break;
        case Tipo::Paginas:
            r += QString::number(c.paginas);
            break;
        case Tipo::Loja:
            r += c.loja;
            break;
        case Tipo::TelefoneLoja:
            r += c.telefoneLoja;
            break;
        case Tipo::Hoje:
            r += c.hoje;
            break;
        }
    }
    return r;
}

} // namespace tavra
