#include "listasclientes.h"

#include "common/banco.h"
#include "common/dadosloja.h"
#include "common/impressao/impressao.h"
#include "common/procedimentos.h"
#include "common/tabelatrabalho.h"
#include "people/leituraclientes.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace tavra {

namespace {

const QString Blank2 = QStringLiteral("  ");

QString parte(const QVariant& v)
{
    return Banco::texto(v);
}

// The parts of a stored birth date: ISO (year-month-day) as the register keeps it, or dd/mm/yyyy
// text as older files brought in by the import may hold it.
bool partesData(const QVariant& data, int& dia, int& mes)
{
    if (data.isNull())
        return false;
    const QString t = data.toString().trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    static const QRegularExpression tela(QStringLiteral("^(\\d{2})/(\\d{2})"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        dia = m.captured(3).toInt();
        mes = m.captured(2).toInt();
    } else if (const auto m2 = tela.match(t); m2.hasMatch()) {
        dia = m2.captured(1).toInt();
        mes = m2.captured(2).toInt();
    } else {
        return false;
    }
    return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
}

// A tax number laid out for reading: the digits of a whole CPF or CNPJ with their separators; a
// blank one (the register's empty mask) empty; anything else as it is stored, so that a number
// typed short is shown as it stands rather than laid out wrong.
QString documento(const QVariant& valor, int digitos, QString (*formata)(const QString&))
{
    const QString texto = parte(valor).trimmed();
    const QString numeros = RetiraCaracteres(QStringLiteral(".,/- "), texto);
    if (numeros.isEmpty())
        return QString();
    static const QRegularExpression soDigitos(QStringLiteral("^\\d+$"));
    if (numeros.size() == digitos && soDigitos.match(numeros).hasMatch())
        return formata(numeros);
    return texto;
}

// The customer columns the prints use; reading only these keeps a list of a large register quick.
const QStringList ColunasCliente{QStringLiteral("CODIGO"), QStringLiteral("A1"),  QStringLiteral("A2"),
                                 QStringLiteral("A4"),     QStringLiteral("A9"),  QStringLiteral("A10"),
                                 QStringLiteral("A11"),    QStringLiteral("A12"), QStringLiteral("A13"),
                                 QStringLiteral("A14"),    QStringLiteral("A26"), QStringLiteral("A34"),
                                 QStringLiteral("NOME")};

// An address: name, street line, city line and postal code. T carries the postal code's caption,
// and only when there is a postal code: the label of a customer without an address shows the name
// alone, never a bare "CEP:" (the templates print {T}{CEP}).
QVariantMap linhaEndereco(const QVariantMap& c, bool correspondencia)
{
    QVariantMap l{{QStringLiteral("NOME"), c.value(QStringLiteral("A1"))},
                  {QStringLiteral("RUA"),
                   ListasClientes::EnderecoEtiqueta(c.value(QStringLiteral("A9")), c.value(QStringLiteral("A10")),
                                                    c.value(QStringLiteral("A11")), correspondencia)},
                  {QStringLiteral("CIDADE"),
                   ListasClientes::CidadeUF(c.value(QStringLiteral("A12")), c.value(QStringLiteral("A13")))},
                  {QStringLiteral("CEP"), c.value(QStringLiteral("A14"))}};
    if (!parte(c.value(QStringLiteral("A14"))).trimmed().isEmpty())
        l.insert(QStringLiteral("T"), ListasClientes::RotuloCep);
    return l;
}

QVariantMap linhaLista(const QVariantMap& c)
{
    return {{QStringLiteral("APELIDO"), c.value(QStringLiteral("A2"))},
            {QStringLiteral("FONE"), c.value(QStringLiteral("A4"))},
            {QStringLiteral("CIDADE"), parte(c.value(QStringLiteral("A12")))},
            {QStringLiteral("EMPRESA"), c.value(QStringLiteral("NOME"))}};
}

} // namespace

QString ListasClientes::EnderecoEtiqueta(const QVariant& a9, const QVariant& a10, const QVariant& a11,
                                         bool correspondencia)
{
    QString r = parte(a9);
    if (!a10.isNull())
        r += (correspondencia ? QStringLiteral(" ") : Blank2) + parte(a10);
    if (!a11.isNull())
        r += Blank2 + parte(a11);
    return r;
}

QString ListasClientes::CidadeUF(const QVariant& a12, const QVariant& a13)
{
    QString r = parte(a12);
    if (!a13.isNull())
        r += Blank2 + parte(a13);
    return r;
}

int ListasClientes::mesNascimento(const QVariant& data)
{
    int dia = 0, mes = 0;
    return partesData(data, dia, mes) ? mes : 0;
}

QString ListasClientes::diaMes(const QVariant& data)
{
    int dia = 0, mes = 0;
    if (!partesData(data, dia, mes))
        return QString();
    return QStringLiteral("%1/%2").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

std::optional<int> ListasClientes::leMes(const QString& digitado)
{
    const QString t = digitado.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,2}$"));
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const int m = t.toInt();
    if (m < 1 || m > 12)
        return std::nullopt;
    return m;
}

std::optional<ListasClientes::Linhas> ListasClientes::linhas(Entrada entrada, const QString& classificacao,
                                                             const QString& codigo)
{
    // The classification and the code are picked in the query, exactly as typed in the register
    // (letter case counts), so only the customers printed are read.
    std::optional<QList<QVariantMap>> clientes;
    if (entrada == Entrada::Geral)
        clientes = LeituraClientes::emOrdemDeCodigo(ColunasCliente);
    else if (entrada == Entrada::Endereco)
        clientes = LeituraClientes::comCodigo(ColunasCliente, codigo);
    else
        clientes = LeituraClientes::daClassificacao(ColunasCliente, classificacao);
    if (!clientes)
        return std::nullopt;
    Linhas r;
    for (const QVariantMap& c : *clientes) {
        const QString a26 = parte(c.value(QStringLiteral("A26")));
        switch (entrada) {
        case Entrada::Geral: {
            QVariantMap l = linhaLista(c);
            l.insert(QStringLiteral("NOME"), parte(c.value(QStringLiteral("CODIGO"))) + QLatin1Char('-') +
                                                 parte(c.value(QStringLiteral("A1"))));
            r.append(l);
            break;
        }
        case Entrada::PorClassificacao:
            if (a26 == classificacao) {
                QVariantMap l = linhaLista(c);
                l.insert(QStringLiteral("NOME"), c.value(QStringLiteral("A1")));
                l.insert(QStringLiteral("TIPO"), c.value(QStringLiteral("A26")));
                l.insert(QStringLiteral("T"), QStringLiteral("CLASSIFICAÇÃO: "));
                r.append(l);
            }
            break;
        case Entrada::Endereco:
            if (parte(c.value(QStringLiteral("CODIGO"))) == codigo)
                r.append(linhaEndereco(c, true));
            break;
        case Entrada::Etiquetas:
            if (a26 == classificacao)
                r.append(linhaEndereco(c, false));
            break;
        }
    }
    return r;
}

std::optional<ListasClientes::Linhas> ListasClientes::aniversariantes(int mes, Formato formato)
{
    const auto clientes = LeituraClientes::emOrdemDeCodigo(ColunasCliente);
    if (!clientes)
        return std::nullopt;
    Linhas r;
    // A dependant's label goes to its customer's address: the first customer, in code order, whose
    // name is the dependant's customer name in any letter case.
    QHash<QString, QVariantMap> porNome;
    for (const QVariantMap& c : *clientes) {
        const QString chave = Banco::dobra(parte(c.value(QStringLiteral("A1"))));
        if (!porNome.contains(chave))
            porNome.insert(chave, c);
        if (mesNascimento(c.value(QStringLiteral("A34"))) != mes)
            continue;
        if (formato == Formato::Etiqueta) {
            r.append(linhaEndereco(c, false));
        } else {
            r.append(
                {{QStringLiteral("NOME"), c.value(QStringLiteral("A1"))},
                 {QStringLiteral("RUA"), diaMes(c.value(QStringLiteral("A34")))},
                 {QStringLiteral("CIDADE"), CidadeUF(c.value(QStringLiteral("A12")), c.value(QStringLiteral("A13")))},
                 {QStringLiteral("CEP"), c.value(QStringLiteral("A14"))}});
        }
    }

    const std::optional<QList<LeituraClientes::Dependente>> lidos = LeituraClientes::dependentes();
    if (!lidos)
        return std::nullopt;
    struct Dependente
    {
        QString cliente;
        QVariant nome;
        QVariant data;
        int dia;
    };
    QList<Dependente> dependentes;
    for (const LeituraClientes::Dependente& d : *lidos) {
        int dia = 0, m = 0;
        if (partesData(d.data, dia, m) && m == mes)
            dependentes.append({parte(d.cliente), d.nome, d.data, dia});
    }
    std::stable_sort(dependentes.begin(), dependentes.end(),
                     [](const Dependente& a, const Dependente& b) { return a.dia < b.dia; });
    for (const Dependente& d : dependentes) {
        if (formato == Formato::Carta) {
            r.append({{QStringLiteral("NOME"), d.nome}, {QStringLiteral("RUA"), diaMes(d.data)}});
            continue;
        }
        const auto c = porNome.constFind(Banco::dobra(d.cliente));
        if (c == porNome.constEnd()) {
            r.append({{QStringLiteral("NOME"), d.nome}});
        } else {
            QVariantMap l = linhaEndereco(*c, false);
            l.insert(QStringLiteral("NOME"), d.nome);
            r.append(l);
        }
    }
    return r;
}

std::optional<QVariantMap> ListasClientes::ficha(const QString& codigo)
{
    std::optional<QVariantMap> lida = LeituraClientes::ficha(codigo);
    if (!lida || lida->isEmpty())
        return lida;
    QVariantMap r;
    for (auto it = lida->cbegin(); it != lida->cend(); ++it)
        if (it.key().compare(QLatin1String("NOME"), Qt::CaseInsensitive) != 0)
            r.insert(it.key(), it.value());
    r.insert(QStringLiteral("CPF"), documento(r.value(QStringLiteral("A24")), 11, FormataCPF));
    r.insert(QStringLiteral("CNPJ"), documento(r.value(QStringLiteral("A23")), 14, FormataCNPJ));
    return r;
}

Filtro ListasClientes::filtroDependentes(const QVariantMap& ficha)
{
    const QString nome = parte(ficha.value(QStringLiteral("A1")));
    // No stored name equals a null one, so a customer without a name lists no stray rows.
    return Filtro().igual(QStringLiteral("A1"), nome.isEmpty() ? QVariant() : QVariant(nome));
}

std::optional<QString> ListasClientes::nomeLoja()
{
    // The same name the report headings show.
    const std::optional<DadosLoja> loja = DadosLoja::le();
    if (!loja)
        return std::nullopt;
    return loja->nome;
}

bool ListasClientes::preencheRela(const Linhas& linhas)
{
    TabelaTrabalho rela(QStringLiteral("Rela"));
    int seq = 0;
    for (QVariantMap l : linhas) {
        l.insert(QStringLiteral("SEQ"), ++seq);
        if (!rela.adiciona(l))
            return false;
    }
    return rela.conclui();
}

} // namespace tavra
