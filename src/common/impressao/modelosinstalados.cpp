#include "modelosinstalados.h"

#include "falhaimpressao.h"

#include "modelosanteriores.h"

#include "common/arquivosdaloja.h"
#include "common/banco.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tavra {

namespace {

QByteArray hashDe(const QByteArray& conteudo)
{
    return QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex();
}

// The templates this program copied into the data folder, by name, with the hash of what it copied: a
// copy still equal to it was not adjusted by the store and may be replaced by a newer version.
const QString RegistroInstalados = QStringLiteral(".modelos-instalados");

QHash<QString, QByteArray> leInstalados(const QDir& pasta)
{
    QHash<QString, QByteArray> r;
    const std::optional<QByteArray> lista = ArquivosDaLoja::leProprio(pasta.filePath(RegistroInstalados));
    if (!lista)
        return r;
    for (const QByteArray& linha : lista->split('\n')) {
        const QList<QByteArray> partes = linha.trimmed().split(' ');
        if (partes.size() == 2)
            r.insert(QString::fromUtf8(partes[0]).toUpper(), partes[1]);
    }
    return r;
}

bool gravaInstalados(const QDir& pasta, const QHash<QString, QByteArray>& instalados)
{
    QStringList nomes = instalados.keys();
    nomes.sort();
    QByteArray lista;
    for (const QString& n : std::as_const(nomes))
        lista += n.toUtf8() + ' ' + instalados.value(n) + '\n';
    return ArquivosDaLoja::gravaProprio(pasta.filePath(RegistroInstalados), lista);
}

bool copiaDoPrograma(const QByteArray& hashCopia, const QByteArray& registrado)
{
    if (!registrado.isEmpty() && hashCopia == registrado)
        return true;
    for (const QByteArrayView h : ModelosAnteriores) {
        if (h == hashCopia)
            return true;
    }
    return false;
}

QJsonObject objetoJson(const QByteArray& json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    return erro.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

bool folhaEtiquetas(const QJsonObject& modelo)
{
    return modelo.value(QLatin1String("pagina")).toObject().value(QLatin1String("etiquetas")).toBool(false);
}

// A label sheet the store adjusted before the program told label sheets apart (the "etiquetas" mark of its
// page) keeps the store's adjustment and gets the mark the program's own version has: without it the sheet
// would be fitted to the printer like a list, made smaller, its labels off their stickers. The mark goes in
// beside the page's other settings, the rest of the file as the store left it; a copy that says either way
// is left alone, and so is a copy that does not read (printing it tells the clerk to restore it). false when
// the mark could not be written.
bool marcaFolhaEtiquetas(const QString& alvo, const QByteArray& copia, const QByteArray& doPrograma)
{
    QJsonObject raiz = objetoJson(copia);
    if (!folhaEtiquetas(objetoJson(doPrograma)) || raiz.isEmpty())
        return true;
    QJsonObject pagina = raiz.value(QLatin1String("pagina")).toObject();
    if (pagina.contains(QLatin1String("etiquetas")) ||
        (raiz.contains(QLatin1String("pagina")) && !raiz.value(QLatin1String("pagina")).isObject()))
        return true;
    pagina.insert(QStringLiteral("etiquetas"), true);
    raiz.insert(QStringLiteral("pagina"), pagina);
    QByteArray marcada;
    static const QRegularExpression abrePagina(QStringLiteral("\"pagina\"\\s*:\\s*\\{(\\s*\\})?"));
    QString texto = QString::fromUtf8(copia);
    const QRegularExpressionMatch m = abrePagina.match(texto);
    if (m.hasMatch()) {
        const qsizetype depois = m.capturedStart(0) + m.captured(0).indexOf(QLatin1Char('{')) + 1;
        texto.insert(depois, m.hasCaptured(1) ? QStringLiteral(" \"etiquetas\": true")
                                              : QStringLiteral(" \"etiquetas\": true,"));
        marcada = texto.toUtf8();
    }
    // Where the page's settings could not be found in the text (or the result reads otherwise), the file is
    // written again from what it holds.
    if (marcada.isEmpty() || objetoJson(marcada) != raiz)
        marcada = QJsonDocument(raiz).toJson();
    if (!ArquivosDaLoja::gravaProprio(alvo, marcada))
        return falhaImpressao(QStringLiteral("a folha de etiquetas %1 não pôde ser marcada como tal").arg(alvo));
    qInfo().noquote() << "impressão: a folha de etiquetas ajustada pela loja" << alvo
                      << "foi marcada como folha de etiquetas (imprime em tamanho real)";
    return true;
}

} // namespace

QString ModelosInstalados::pastaModelos()
{
    return Banco::caminho(QStringLiteral("templates"));
}

bool ModelosInstalados::instalaModelos()
{
    // A copy that only reads the store writes nothing in the data folder: it prints with the templates there.
    if (Banco::somenteLeitura())
        return false;
    QDir destino(pastaModelos());
    if (!destino.mkpath(QStringLiteral(".")))
        return falhaImpressao(QStringLiteral("a pasta %1 não pôde ser criada").arg(destino.path()));
    QHash<QString, QString> existentes;
    for (const QString& f : destino.entryList(QDir::Files))
        existentes.insert(f.toUpper(), f);
    QHash<QString, QByteArray> instalados = leInstalados(destino);
    const QHash<QString, QByteArray> antes = instalados;
    bool ok = true;
    QDirIterator it(QStringLiteral(":/templates"), QDir::Files);
    while (it.hasNext()) {
        it.next();
        const std::optional<QByteArray> embutido = ArquivosDaLoja::le(it.filePath());
        if (!embutido)
            continue;
        const QByteArray& novo = *embutido;
        const QString chave = it.fileName().toUpper();
        QString alvo = destino.filePath(it.fileName());
        if (existentes.contains(chave)) {
            // A store's adjusted template is never overwritten; one the program copied and nobody
            // changed follows the program's newer version.
            alvo = destino.filePath(existentes.value(chave));
            const std::optional<QByteArray> lido = ArquivosDaLoja::leProprio(alvo);
            if (!lido)
                continue;
            const QByteArray conteudo = *lido;
            if (conteudo == novo) {
                instalados.insert(chave, hashDe(novo));
                continue;
            }
            if (!copiaDoPrograma(hashDe(conteudo), instalados.value(chave))) {
                ok = marcaFolhaEtiquetas(alvo, conteudo, novo) && ok;
                continue;
            }
        }
        if (!ArquivosDaLoja::gravaProprio(alvo, novo)) {
            ok = falhaImpressao(QStringLiteral("o modelo %1 não pôde ser instalado").arg(alvo));
            continue;
        }
        // The store must be able to adjust its copy.
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        instalados.insert(chave, hashDe(novo));
    }
    if (instalados != antes && !gravaInstalados(destino, instalados))
        ok = falhaImpressao(QStringLiteral("o registro dos modelos instalados não pôde ser gravado"));
    return ok;
}

QString ModelosInstalados::caminhoModelo(const QString& modelo)
{
    if (modelo.contains(QLatin1Char('/')))
        return QFileInfo::exists(modelo) ? modelo : QString();
    if (modelo.trimmed().isEmpty())
        return {};
    QString arquivo = modelo.trimmed();
    if (!arquivo.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".json");
    const auto acha = [&arquivo] {
        const QDir pasta(pastaModelos());
        for (const QString& f : pasta.entryList(QDir::Files))
            if (f.compare(arquivo, Qt::CaseInsensitive) == 0)
                return pasta.filePath(f);
        return QString();
    };
    // Installing reads and compares every shipped template with the store's copy: once per data folder and
    // run of the program, and again when the template asked for is missing (removed from the folder).
    static QString instaladosEm;
    if (instaladosEm != pastaModelos() && instalaModelos())
        instaladosEm = pastaModelos();
    QString caminho = acha();
    if (caminho.isEmpty() && instalaModelos())
        caminho = acha();
    return caminho;
}

} // namespace tavra
