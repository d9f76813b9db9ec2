#include "cadastroclientes.h"

#include "common/banco.h"
#include "common/esquema.h"
#include "common/money.h"
#include "common/procedimentos.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace tavra {

namespace {

// The columns a customer is read from: the code, the registration day, the birth date, the income, then
// the text columns in the order of Cliente::textos().
QString listaColunas()
{
    QString r = QStringLiteral("CODIGO, A3, A34, A31");
    for (const Cliente::Texto& c : Cliente::textos())
        r += QLatin1String(", ") + QLatin1String(c.coluna);
    return r;
}

// A customer's rows, then the dependants under its name.
Banco::Leitura leituraCliente(const QString& codigo)
{
    return {{QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ? ORDER BY rowid"), {codigo}},
            {QStringLiteral("SELECT NOME, DATA FROM DEPE WHERE A1_DOBRA IN "
                            "(SELECT A1_DOBRA FROM CADA WHERE CODIGO = ?) ORDER BY rowid"),
             {codigo}}};
}

std::optional<QByteArray> assinaturaCliente(const QString& codigo)
{
    return Banco::assinatura(leituraCliente(codigo));
}

Achado<Cliente> leLinha(const QSqlQuery& q)
{
    Cliente c;
    c.codigo = Banco::texto(q.value(0));
    c.cadastro = dataArmazenada(q.value(1));
    c.nascimento = dataArmazenada(q.value(2));
    c.renda = Money::fromDb(q.value(3));
    int i = 4;
    for (const Cliente::Texto& col : Cliente::textos())
        c.*col.campo = Banco::texto(q.value(i++));
    if (c.cnpj.trimmed().isEmpty())
        c.cnpj = QString();
    // A customer whose dependants cannot be read is not read: a save would store it without them.
    const auto dependentes = CadastroClientes::dependentes(c.nome);
    const auto assinatura = assinaturaCliente(c.codigo);
    if (!dependentes || !assinatura)
        return Achado<Cliente>::falha();
    c.dependentes = *dependentes;
    c.assinatura = *assinatura;
    return c;
}

Achado<Cliente> primeiro(const QString& condicao, const QVariantList& valores)
{
    // The lowest code first, as a number: "9999" comes before "10000".
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM CADA WHERE %2 ORDER BY length(CODIGO), CODIGO LIMIT 1")
                                 .arg(listaColunas(), condicao),
                             valores);
    if (!q.isActive())
        return Achado<Cliente>::falha();
    if (!q.next())
        return {};
    return leLinha(q);
}

// The stored name of a code; no value when the code is not stored, error set when the read failed.
std::optional<QString> nomeDoCodigo(const QString& codigo, bool* erro)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1 FROM CADA WHERE CODIGO = ?"), {codigo});
    *erro = !q.isActive();
    if (*erro || !q.next())
        return std::nullopt;
    return Banco::texto(q.value(0));
}

// Whether another customer bears that name; no value when it cannot be read.
std::optional<bool> outroComNome(const QString& nome, const QString& codigo)
{
    return Banco::existe(QStringLiteral("SELECT 1 FROM CADA WHERE A1_DOBRA = ? AND CODIGO <> ?"),
                         {Banco::dobra(nome), codigo});
}

// Deletes the dependants stored under a name.
bool apagaDependentes(const QString& nome)
{
    return Banco::apaga(QStringLiteral("DEPE"), {{QStringLiteral("A1_DOBRA"), Banco::dobra(nome)}}).has_value();
}

bool gravaLinha(const Cliente& c, bool existe)
{
    Banco::Colunas colunas;
    // A blank CNPJ or birth date keeps what the row holds; a registration day not given is stored empty.
    colunas.append({QStringLiteral("A3"), c.cadastro.toString(Qt::ISODate)});
    if (c.nascimento.isValid())
        colunas.append({QStringLiteral("A34"), c.nascimento.toString(Qt::ISODate)});
    colunas.append({QStringLiteral("A31"), c.renda.toDb()});
    for (const Cliente::Texto& col : Cliente::textos()) {
        const QString& texto = c.*col.campo;
        if (col.campo == &Cliente::cnpj && texto.trimmed().isEmpty())
            continue;
        if (col.campo == &Cliente::nome)
            colunas.append({QString::fromLatin1(col.coluna), CadastroClientes::maiusculas(texto)});
        else
            colunas.append({QString::fromLatin1(col.coluna), texto.isNull() ? QStringLiteral("") : texto});
    }
    if (existe) {
        const auto mudadas = Banco::atualiza(QStringLiteral("CADA"), colunas, {{QStringLiteral("CODIGO"), c.codigo}});
        return mudadas && *mudadas > 0;
    }
    colunas.prepend({QStringLiteral("CODIGO"), c.codigo});
    return Banco::insere(QStringLiteral("CADA"), colunas);
}

} // namespace

const QStringList& CadastroClientes::colunasDuplicado()
{
    static const QStringList c{QStringLiteral("A4"), QStringLiteral("A23"), QStringLiteral("A24"),
                               QStringLiteral("A27")};
    return c;
}

std::optional<QString> CadastroClientes::proximoCodigo()
{
    // Four digits, as the customer file always had; with 9999 in use no code is proposed and saves
    // are refused rather than a wider code that would sort among the others.
    return Banco::proximoCodigo(QStringLiteral("CADA"), QStringLiteral("CODIGO"), 4);
}

QString CadastroClientes::formataCodigo(qint64 numero)
{
    return QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0'));
}

QString CadastroClientes::maiusculas(const QString& texto)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(texto.trimmed());
}

ListaOpcoes CadastroClientes::listaClassificacoes()
{
    return ListaOpcoes(QStringLiteral("C3"));
}

std::optional<QStringList> CadastroClientes::nomes()
{
    const auto lidos = emOrdemDeNome();
    if (!lidos)
        return std::nullopt;
    QStringList r;
    r.reserve(qsizetype(lidos->size()));
    for (const EmOrdem& n : *lidos)
        r << n.nome;
    return r;
}

std::optional<QStringList> CadastroClientes::nomesComecando(const QString& prefixo, int maximo,
                                                            const QString& classificacao)
{
    // The folded names that begin with the folded prefix are one stretch of their index: the first of them in
    // the store's order are picked there, without reading the register's rows, and only their rows are read.
    // A classification asked for is read from the rows of that stretch.
    const QString de = Banco::dobra(prefixo);
    const QString ate = de + QString::fromUcs4(U"\U0010FFFF");
    const QString daClasse = classificacao.isEmpty() ? QString() : QStringLiteral(" AND upper(A26) = upper(?)");
    QVariantList valores{de, ate};
    if (!classificacao.isEmpty())
        valores << classificacao;
    valores << maximo + 1;
    if (!classificacao.isEmpty())
        valores << classificacao;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, CODIGO FROM CADA WHERE A1_DOBRA IN (SELECT A1_DOBRA FROM CADA "
                                            "WHERE A1_DOBRA >= ? AND A1_DOBRA < ?%2 ORDER BY A1_DOBRA COLLATE %1 "
                                            "LIMIT ?)%2")
                                 .arg(QLatin1String(Banco::Colacao), daClasse),
                             valores);
    if (!q.isActive())
        return std::nullopt;
    std::vector<EmOrdem> lidos;
    while (q.next())
        lidos.push_back({Banco::texto(q.value(0)), Banco::texto(q.value(1)), {}});
    if (q.lastError().isValid())
        return std::nullopt;
    // The same order as the whole list: the name as the store sorts it, then the code.
    std::sort(lidos.begin(), lidos.end(), [](const EmOrdem& a, const EmOrdem& b) {
        if (const int c = Banco::compara(a.nome, b.nome))
            return c < 0;
        return a.codigo < b.codigo;
    });
    QStringList r;
    for (const EmOrdem& l : lidos) {
        if (r.size() > maximo)
            break;
        r << l.nome;
    }
    return r;
}

std::optional<std::vector<CadastroClientes::EmOrdem>> CadastroClientes::emOrdemDeNome(const QStringList& colunas)
{
    // The store's alphabetical order (Banco::compara), then the code. Sorting through the collation in
    // the database compares two names at a time, dozens of times per name; here each name is turned into
    // its sort key once, which keeps the list of a register of tens of thousands instant.
    struct Lido
    {
        EmOrdem linha;
        QString dobrado;
        QCollatorSortKey chave;
    };
    QCollator colacao(QLocale(QLocale::Portuguese, QLocale::Brazil));
    colacao.setCaseSensitivity(Qt::CaseInsensitive);
    colacao.setNumericMode(false);
    std::vector<Lido> lidos;
    QStringList selecao{QStringLiteral("A1"), QStringLiteral("CODIGO")};
    selecao << colunas;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM CADA").arg(selecao.join(QStringLiteral(", "))));
    if (!q.isActive())
        return std::nullopt;
    while (q.next()) {
        const QString nome = Banco::texto(q.value(0));
        QStringList valores;
        for (int i = 0; i < colunas.size(); ++i)
            valores << Banco::texto(q.value(2 + i));
        lidos.push_back({{nome, Banco::texto(q.value(1)), valores}, Banco::dobra(nome), colacao.sortKey(nome)});
    }
    std::stable_sort(lidos.begin(), lidos.end(), [](const Lido& a, const Lido& b) {
        if (a.dobrado != b.dobrado) {
            if (const int c = a.chave.compare(b.chave))
                return c < 0;
            return a.dobrado < b.dobrado;
        }
        return a.linha.codigo < b.linha.codigo;
    });
    std::vector<EmOrdem> r;
    r.reserve(lidos.size());
    for (Lido& l : lidos)
        r.push_back(std::move(l.linha));
    return r;
}

std::optional<int> CadastroClientes::quantidade()
{
    // COUNT always answers one row: no value is a read that failed.
    const QVariant n = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA"));
    if (!n.isValid())
        return std::nullopt;
    return n.toInt();
}

Achado<Cliente> CadastroClientes::porCodigo(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    return primeiro(QStringLiteral("CODIGO = ?"), {codigo.trimmed()});
}

Achado<Cliente> CadastroClientes::porNome(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return {};
    return primeiro(QStringLiteral("A1_DOBRA = ?"), {Banco::dobra(nome.trimmed())});
}

std::optional<std::vector<CadastroClientes::EmOrdem>> CadastroClientes::comNomeContendo(const QString& texto,
                                                                                        const QStringList& colunas)
{
    QStringList selecao{QStringLiteral("A1"), QStringLiteral("CODIGO")};
    for (const QString& c : colunas)
        selecao << Banco::identificador(c);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM CADA WHERE A1_DOBRA LIKE ? ESCAPE '\\' ORDER BY rowid")
                                 .arg(selecao.join(QLatin1String(", "))),
                             {QLatin1Char('%') + Banco::padraoPrefixo(texto)});
    if (!q.isActive())
        return std::nullopt;
    std::vector<EmOrdem> r;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < colunas.size(); ++i)
            valores << Banco::texto(q.value(2 + i));
        r.push_back({Banco::texto(q.value(0)), Banco::texto(q.value(1)), valores});
    }
    return r;
}

Achado<Cliente> CadastroClientes::porColuna(const QString& coluna, const QString& valor, const QString& excetoCodigo)
{
    if (!colunasDuplicado().contains(coluna) || valor.isEmpty())
        return {};
    return primeiro(QStringLiteral("%1 = ? AND CODIGO IS NOT ?").arg(colunaDobrada(coluna)),
                    {Banco::dobra(valor), excetoCodigo.isEmpty() ? QVariant() : QVariant(excetoCodigo)});
}

std::optional<QList<Cliente::Dependente>> CadastroClientes::dependentes(const QString& nome)
{
    QList<Cliente::Dependente> r;
    if (nome.isEmpty())
        return r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT NOME, DATA FROM DEPE WHERE A1_DOBRA = ? ORDER BY rowid"),
                             {Banco::dobra(nome)});
    if (!q.isActive())
        return std::nullopt;
    while (q.next())
        r.append({Banco::texto(q.value(0)), dataArmazenada(q.value(1))});
    return r;
}

Resultado CadastroClientes::grava(Cliente& c, const QString& codigoCarregado)
{
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falhou;
    QString codigo = c.codigo.trimmed();
    if (codigo.isEmpty()) {
        const auto proximo = proximoCodigo();
        if (!proximo)
            return Resultado::SemChaveLivre;
        codigo = *proximo;
    }
    bool erro = false;
    const auto nomeAntigo = nomeDoCodigo(codigo, &erro);
    if (erro)
        return Resultado::Falhou;
    if (nomeAntigo && codigo != codigoCarregado)
        return Resultado::Ocupado;
    if (!codigoCarregado.isEmpty() && codigo == codigoCarregado) {
        // Another screen or terminal may have changed or deleted the customer since it was loaded.
        const Resultado r = Banco::intacto(leituraCliente(codigo), c.assinatura);
        if (r != Resultado::Feito)
            return r;
    }

    Cliente guardado = c;
    guardado.codigo = codigo;
    if (!gravaLinha(guardado, nomeAntigo.has_value()))
        return Resultado::Falhou;

    // The list on screen is the customer's dependants: what was under its name is replaced, and after a
    // rename what was under the old name moves, unless another customer still bears that name.
    const QString nome = maiusculas(c.nome);
    if (!apagaDependentes(nome))
        return Resultado::Falhou;
    if (nomeAntigo && Banco::compara(*nomeAntigo, nome) != 0) {
        const auto outro = outroComNome(*nomeAntigo, codigo);
        if (!outro)
            return Resultado::Falhou;
        if (!*outro && !apagaDependentes(*nomeAntigo))
            return Resultado::Falhou;
    }
    for (const Cliente::Dependente& d : c.dependentes)
        if (!Banco::insere(QStringLiteral("DEPE"), {{QStringLiteral("A1"), nome},
                                                    {QStringLiteral("NOME"), d.nome},
                                                    {QStringLiteral("DATA"), d.nascimento.toString(Qt::ISODate)}}))
            return Resultado::Falhou;

    const auto assinatura = assinaturaCliente(codigo);
    if (!assinatura || !t.confirma())
        return Resultado::Falhou;
    c.codigo = codigo;
    c.assinatura = *assinatura;
    return Resultado::Feito;
}

Resultado CadastroClientes::exclui(const QString& codigo, const std::optional<QByteArray>& carregado)
{
    return Banco::seIntacto(leituraCliente(codigo), carregado, [&codigo] {
        bool erro = false;
        const auto nome = nomeDoCodigo(codigo, &erro);
        if (erro)
            return false;
        if (!nome)
            return true; // nothing loaded and nothing stored
        if (!Banco::apaga(QStringLiteral("CADA"), {{QStringLiteral("CODIGO"), codigo}}))
            return false;
        const auto outro = outroComNome(*nome, codigo);
        return outro && (*outro || apagaDependentes(*nome));
    });
}

} // namespace tavra
