#include "products/referencia.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/procedimentos.h"
#include "products/gradetamanhos.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantList>

namespace tavra {

namespace {

const QStringList& colunasDinheiro()
{
    static const QStringList c{QStringLiteral("E7"), QStringLiteral("E8"), QStringLiteral("E9"), QStringLiteral("E10"),
                               QStringLiteral("E11")};
    return c;
}

// The margins are rates, not amounts: stored as exact ten-thousandths of a percent and shown with the
// decimals of the screen's price fields.
bool ehMargem(const QString& coluna)
{
    return coluna == QLatin1String("E8") || coluna == QLatin1String("E10");
}

bool soDigitos(const QString& t)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
    return digitos.match(t).hasMatch();
}

// The date as typed on the screen: eight digits get their slashes; blanks of an untouched date mask
// count as no date.
QString dataDigitada(const QString& texto)
{
    if (RetiraCaracteres(QStringLiteral(" /"), texto).isEmpty())
        return QString();
    const QString t = texto.trimmed();
    if (t.size() == 8 && soDigitos(t))
        return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    return t;
}

std::optional<QString> dataParaGravar(const QString& texto)
{
    const QString d = dataDigitada(texto);
    if (d.isEmpty())
        return QString();
    const QDate data = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return std::nullopt;
    return data.toString(Qt::ISODate);
}

std::optional<double> estoqueParaGravar(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString textoEstoque(const QVariant& v)
{
    if (v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    if (d == double(qint64(d)))
        return QString::number(qint64(d));
    return QString::number(d).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

const QStringList& Referencia::colunas()
{
    static const QStringList c = [] {
        QStringList r{QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("GR")};
        for (int n = 1; n <= 11; ++n)
            r << QStringLiteral("E%1").arg(n);
        for (int n = 1; n <= NumeroTamanhos; ++n)
            r << QStringLiteral("A%1").arg(n);
        return r;
    }();
    return c;
}

QString Referencia::formataChave(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !soDigitos(t) || t.size() > 18)
        return texto;
    return QStringLiteral("%1").arg(t.toLongLong(), 4, 10, QLatin1Char('0'));
}

namespace {

// The numbers of the keys in use made of one to four digits, ascending; no value when unreadable.
std::optional<QList<int>> numerosEmUso()
{
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT DISTINCT CAST(GR AS INTEGER) FROM GRUPO "
                                  "WHERE GR <> '' AND length(GR) <= 4 AND GR NOT GLOB '*[^0-9]*' ORDER BY 1"));
    if (!q.isActive())
        return std::nullopt;
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

constexpr int MaiorChave = 9999;

QString chaveDoNumero(int n)
{
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QString> Referencia::proximaChave()
{
    const auto usados = numerosEmUso();
    if (!usados)
        return std::nullopt;
    if (usados->isEmpty())
        return chaveDoNumero(1);
    if (usados->constLast() < MaiorChave)
        return chaveDoNumero(usados->constLast() + 1);
    // The highest key is taken (a key typed by hand, or years of references): the first gap.
    int esperado = 1;
    for (int n : *usados) {
        if (n < esperado)
            continue;
        if (n > esperado)
            return chaveDoNumero(esperado);
        ++esperado;
    }
    return std::nullopt;
}

std::optional<bool> Referencia::chavesEsgotadas()
{
    const auto usados = numerosEmUso();
    if (!usados)
        return std::nullopt;
    int livres = MaiorChave;
    for (int n : *usados)
        if (n >= 1 && n <= MaiorChave)
            --livres;
    return livres == 0;
}

namespace {

Banco::Leitura leitura(const QString& gr)
{
    return {{QStringLiteral("SELECT * FROM GRUPO WHERE GR = ? ORDER BY rowid"), {gr}}};
}

} // namespace

std::optional<QByteArray> Referencia::assinatura(const QString& gr)
{
    return Banco::assinatura(leitura(gr));
}

std::optional<Referencia> Referencia::carrega(const QString& gr)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRUPO WHERE GR = ?"), {gr});
    if (!q.next())
        return std::nullopt;
    return deRegistro(q.record());
}

Referencia Referencia::deRegistro(const QSqlRecord& registro)
{
    Referencia r;
    for (const QString& c : colunas()) {
        const QVariant v = registro.value(c);
        if (c == QLatin1String("E5"))
            r.define(c, textoEstoque(v));
        else if (c == QLatin1String("E6"))
            r.define(c, dataTela(v));
        else if (ehMargem(c))
            r.define(c, v.isNull() ? QString() : Money::fromRaw(Percentual::fromDb(v).raw()).toFullString());
        else if (colunasDinheiro().contains(c))
            r.define(c, v.isNull() ? QString() : Money::fromDb(v).toFullString());
        else
            r.define(c, Banco::texto(v));
    }
    return r;
}

QString Referencia::campoInvalido() const
{
    if (!estoqueParaGravar(valor(QStringLiteral("E5"))))
        return QStringLiteral("E5");
    if (!dataParaGravar(valor(QStringLiteral("E6"))))
        return QStringLiteral("E6");
    for (const QString& c : colunasDinheiro()) {
        const QString t = valor(c);
        if (!t.trimmed().isEmpty() && !(ehMargem(c) ? Percentual::parse(t).has_value() : Money::parse(t).has_value()))
            return c;
    }
    return QString();
}

bool Referencia::grava() const
{
    const QString chave = formataChave(valor(QStringLiteral("GR")));
    const auto atual = assinatura(chave);
    if (!atual)
        return false;
    return grava(*atual).situacao == Gravacao::Situacao::Gravada;
}

Referencia::Gravacao Referencia::grava(const std::optional<QByteArray>& carregada) const
{
    using S = Gravacao::Situacao;
    QString chave = formataChave(valor(QStringLiteral("GR")).trimmed());
    if (chave.isEmpty() || !campoInvalido().isEmpty())
        return {};

    Transacao transacao;
    if (!transacao.iniciada())
        return {};
    S situacao = S::Gravada;
    if (carregada) {
        switch (Banco::confere(leitura(chave), carregada)) {
        case Banco::Conferencia::Intacto:
            break;
        case Banco::Conferencia::Alterado:
            return {S::AlteradaEmOutraTela, chave, {}};
        case Banco::Conferencia::Excluido:
            return {S::ExcluidaEmOutraTela, chave, {}};
        case Banco::Conferencia::Falhou:
            return {};
        }
    } else {
        const auto ocupada = Banco::existe(QStringLiteral("SELECT 1 FROM GRUPO WHERE GR = ?"), {chave});
        if (!ocupada)
            return {};
        if (*ocupada) {
            // Another screen or terminal stored a reference under this key since it was proposed: the
            // new one takes the next free key, as a movement takes the next number.
            const auto livre = proximaChave();
            if (!livre) {
                const auto esgotadas = chavesEsgotadas();
                return {esgotadas && *esgotadas ? S::SemChaveLivre : S::Falhou, chave, {}};
            }
            chave = *livre;
            situacao = S::ChaveTrocada;
        }
    }

    Banco::Colunas colunas;
    for (const QString& c : Referencia::colunas()) {
        const QString t = valor(c);
        if (c == QLatin1String("GR"))
            continue;
        if (c == QLatin1String("E5"))
            colunas.append({c, *estoqueParaGravar(t)});
        else if (c == QLatin1String("E6"))
            colunas.append({c, *dataParaGravar(t)});
        else if (ehMargem(c))
            colunas.append({c, Percentual::parse(t).value_or(Percentual()).toDb()});
        else if (colunasDinheiro().contains(c))
            colunas.append({c, Money::parseOrZero(t).toDb()});
        else if (c == QLatin1String("E1") || c == QLatin1String("E2") || c == QLatin1String("E3"))
            colunas.append({c, t.trimmed()});
        else
            colunas.append({c, t.isNull() ? QString(QLatin1String("")) : t});
    }
    if (Banco::grava(QStringLiteral("GRUPO"), {{QStringLiteral("GR"), chave}}, colunas) == Banco::Gravacao::Falhou)
        return {};
    const auto gravada = assinatura(chave);
    if (!gravada || !transacao.confirma())
        return {};
    return {situacao, chave, *gravada};
}

Banco::Conferencia Referencia::apaga(const QString& gr, const std::optional<QByteArray>& carregada)
{
    return Banco::apagaCarregado(leitura(gr), carregada,
                                 [&gr] { return Banco::exec(QStringLiteral("DELETE FROM GRUPO WHERE GR = ?"), {gr}); });
}

QStringList Referencia::chaves()
{
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR FROM GRUPO WHERE GR IS NOT NULL AND GR <> '' ORDER BY GR"));
    while (q.next())
        r << Banco::texto(q.value(0));
    return r;
}

} // namespace tavra
