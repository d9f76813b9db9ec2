#include "importacaoclientes.h"

#include "cadastroclientes.h"
#include "jettabela.h"

#include "common/banco.h"
#include "common/money.h"
#include "common/procedimentos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace tavra {

namespace {

QStringList serieColunas(const QString& prefixo, int de, int ate)
{
    QStringList r;
    for (int i = de; i <= ate; ++i)
        r << prefixo + QString::number(i);
    return r;
}

// Columns copied from every source row, a missing value becoming empty text.
const QStringList& colunasSempre()
{
    static const QStringList c = serieColunas(QStringLiteral("A"), 1, 22) + serieColunas(QStringLiteral("A"), 24, 32) +
                                 QStringList{QStringLiteral("A35"), QStringLiteral("A38"), QStringLiteral("A36")} +
                                 serieColunas(QStringLiteral("D"), 1, 8) + serieColunas(QStringLiteral("D"), 10, 12) +
                                 serieColunas(QStringLiteral("D"), 14, 18);
    return c;
}

// Columns copied only when the source row has a value (the dates an old row may lack).
const QStringList& colunasSeHouver()
{
    static const QStringList c{QStringLiteral("A34"), QStringLiteral("D9"), QStringLiteral("D13")};
    return c;
}

bool ehDataImportada(const QString& coluna)
{
    return coluna == QLatin1String("A3") || coluna == QLatin1String("A34") || coluna == QLatin1String("D9") ||
           coluna == QLatin1String("D13");
}

// An old file keeps dates as Jet dates or as dd/mm/yyyy text; the register keeps ISO dates. A value
// that is no date at all is kept as it came, so nothing the store had is lost.
QString dataImportada(const QString& valor)
{
    const QString t = valor.trimmed();
    static const QRegularExpression iso(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})"));
    if (const auto m = iso.match(t); m.hasMatch()) {
        if (QDate::fromString(m.captured(1), Qt::ISODate).isValid())
            return m.captured(1);
        return valor;
    }
    if (t.isEmpty())
        return t;
    const QDate d = DataSQL(t.left(10));
    return d.isValid() ? d.toString(Qt::ISODate) : valor;
}

QVariant valorImportado(const QString& coluna, const QString& valor)
{
    if (ehDataImportada(coluna))
        return dataImportada(valor);
    if (coluna == QLatin1String("A31"))
        return Money::parseOrZero(valor.trimmed()).toDb();
    // A missing value is empty text, not "no value".
    return valor.isNull() ? QStringLiteral("") : valor;
}

std::unique_ptr<JetLinhas> tabelaCada(const QString& arquivo, QString& erro)
{
    auto tabela = std::make_unique<JetTabela>();
    if (tabela->abre(arquivo, QStringLiteral("CADA")))
        return tabela;
    erro = tabela->erro();
    return nullptr;
}

ImportacaoClientes::Origem& origem()
{
    static ImportacaoClientes::Origem o = tabelaCada;
    return o;
}

} // namespace

void ImportacaoClientes::defineOrigem(Origem o)
{
    origem() = o ? std::move(o) : Origem(tabelaCada);
}

QString ImportacaoClientes::arquivo()
{
    const QDir pasta(Banco::pasta());
    for (const QString& nome : pasta.entryList(QDir::Files))
        if (nome.compare(QLatin1String("Cadax.Mdb"), Qt::CaseInsensitive) == 0)
            return pasta.filePath(nome);
    return pasta.filePath(QStringLiteral("Cadax.Mdb"));
}

ImportacaoClientes::Importacao ImportacaoClientes::importaArquivo(const QString& caminho,
                                                                  const std::function<void(const QString&)>& aoNumerar)
{
    const QFileInfo info(caminho);
    const QString pasta = QDir::toNativeSeparators(info.absolutePath());
    Importacao r;
    if (!info.exists()) {
        r.erro =
            QStringLiteral("O arquivo %1 não foi encontrado: ele deve estar na pasta %2.").arg(info.fileName(), pasta);
        return r;
    }
    QString erro;
    const std::unique_ptr<JetLinhas> linhas = origem()(caminho, erro);
    if (!linhas) {
        r.erro = QStringLiteral("O arquivo %1 da pasta %2 não pôde ser lido como arquivo de clientes (tabela CADA).")
                     .arg(info.fileName(), pasta);
        return r;
    }
    r = importa(*linhas, aoNumerar);
    if (!r.ok)
        r.erro = QStringLiteral("Os clientes do arquivo %1 da pasta %2 não foram importados: %3.")
                     .arg(info.fileName(), pasta, r.erro);
    return r;
}

ImportacaoClientes::Importacao ImportacaoClientes::importa(JetLinhas& origem,
                                                           const std::function<void(const QString&)>& aoNumerar)
{
    Importacao r;
    QList<JetLinhas::Linha> linhas;
    JetLinhas::Linha linha;
    while (origem.proxima(linha))
        linhas.append(linha);
    std::stable_sort(linhas.begin(), linhas.end(), [](const JetLinhas::Linha& a, const JetLinhas::Linha& b) {
        return Banco::compara(a.value(QStringLiteral("A1")), b.value(QStringLiteral("A1"))) < 0;
    });

    Transacao t;
    if (!t.iniciada()) {
        r.erro = QStringLiteral("o banco de dados não pôde ser aberto para gravação");
        return r;
    }
    // The highest code is read once: inside the transaction no one else adds a customer, so the rows
    // take the codes that follow it one by one.
    const auto primeiro = CadastroClientes::proximoCodigo();
    if (!primeiro) {
        r.erro = QStringLiteral("não há códigos de cliente livres para todos os clientes do arquivo");
        return r;
    }
    qint64 numero = primeiro->toLongLong();
    for (const JetLinhas::Linha& l : linhas) {
        // All rows or none: a file that does not fit in the codes left is not brought in at all.
        if (numero > 9999) {
            r.erro = QStringLiteral("não há códigos de cliente livres para todos os clientes do arquivo");
            return r;
        }
        const QString codigo = CadastroClientes::formataCodigo(numero++);
        if (aoNumerar)
            aoNumerar(codigo);
        Banco::Colunas colunas{{QStringLiteral("CODIGO"), codigo}};
        for (const QString& c : colunasSempre())
            colunas.append({c, valorImportado(c, l.value(c))});
        for (const QString& c : colunasSeHouver()) {
            if (l.contains(c))
                colunas.append({c, valorImportado(c, l.value(c))});
        }
        if (!Banco::insere(QStringLiteral("CADA"), colunas)) {
            r.erro = QStringLiteral("o cliente %1 não pôde ser gravado").arg(l.value(QStringLiteral("A1")));
            return r;
        }
        ++r.importados;
    }
    if (!t.confirma()) {
        r.erro = QStringLiteral("o banco de dados recusou a gravação");
        r.importados = 0;
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace tavra
