#include "pdfempartes.h"

#include "modelo.h"
#include "renderizador.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace tavra {

namespace {

bool espaco(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// Where a PDF name or number ends: at a space or one of the delimiters.
bool delimitador(char c)
{
    return espaco(c) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')' || c == '{' ||
           c == '}' || c == '%';
}

// A whole number at pos (after any spaces); pos moves past it. -1 when there is none.
qint64 numero(const QByteArray& d, qsizetype& pos)
{
    while (pos < d.size() && espaco(d.at(pos)))
        ++pos;
    if (pos >= d.size() || !digito(d.at(pos)))
        return -1;
    qint64 n = 0;
    while (pos < d.size() && digito(d.at(pos))) {
        if (n > (qint64(1) << 40))
            return -1;
        n = n * 10 + (d.at(pos) - '0');
        ++pos;
    }
    return n;
}

// "N 0 R" after a key of a dictionary: N, or 0 when the key is not there.
int referencia(const QByteArray& dicionario, const QByteArray& chave)
{
    qsizetype pos = 0;
    while ((pos = dicionario.indexOf(chave, pos)) >= 0) {
        pos += chave.size();
        if (pos < dicionario.size() && !delimitador(dicionario.at(pos)))
            continue; // a longer key that begins the same way
        const qint64 n = numero(dicionario, pos);
        const qint64 g = numero(dicionario, pos);
        while (pos < dicionario.size() && espaco(dicionario.at(pos)))
            ++pos;
        if (n > 0 && n < (1 << 30) && g == 0 && pos < dicionario.size() && dicionario.at(pos) == 'R')
            return int(n);
        return 0;
    }
    return 0;
}

struct Parte
{
    const QByteArray* dados = nullptr;
    std::map<int, std::pair<qsizetype, qsizetype>> objetos; // number -> bytes [from, to) of "N 0 obj ... endobj"
    qsizetype inicioObjetos = 0;
    int info = 0;
    int raiz = 0;
    int paginas = 0;
    QList<int> folhas; // the pages, in order

    QByteArray objeto(int id) const
    {
        const auto& [de, ate] = objetos.at(id);
        return dados->mid(de, ate - de);
    }
};

// The dictionary of an object: its text before the stream, if it has one.
qsizetype fimDoDicionario(const QByteArray& objeto)
{
    qsizetype pos = 0;
    while ((pos = objeto.indexOf("stream", pos)) >= 0) {
        qsizetype antes = pos;
        while (antes > 0 && espaco(objeto.at(antes - 1)))
            --antes;
        const bool depoisDeDicionario = antes >= 2 && objeto.at(antes - 1) == '>' && objeto.at(antes - 2) == '>';
        const qsizetype depois = pos + 6;
        const bool fimDeLinha = depois < objeto.size() && (objeto.at(depois) == '\n' || objeto.at(depois) == '\r');
        if (depoisDeDicionario && fimDeLinha)
            return pos;
        pos += 6;
    }
    return objeto.size();
}

bool le(const QByteArray& d, Parte& parte, QString* erro)
{
    auto recusa = [&](const QString& porque) {
        if (erro)
            *erro = porque;
        return false;
    };
    parte.dados = &d;
    if (!d.startsWith("%PDF-"))
        return recusa(QStringLiteral("não é um PDF"));
    const qsizetype inicioXref = d.lastIndexOf("startxref");
    if (inicioXref < 0)
        return recusa(QStringLiteral("PDF sem tabela de referências"));
    qsizetype pos = inicioXref + 9;
    const qint64 xref = numero(d, pos);
    if (xref <= 0 || xref >= inicioXref || d.mid(xref, 4) != "xref")
        return recusa(QStringLiteral("PDF sem tabela de referências"));
    pos = xref + 4;
    const qint64 primeiro = numero(d, pos);
    const qint64 quantos = numero(d, pos);
    if (primeiro != 0 || quantos < 1 || quantos > (1 << 24))
        return recusa(QStringLiteral("tabela de referências inesperada"));
    std::map<qsizetype, int> porPosicao;
    for (qint64 i = 0; i < quantos; ++i) {
        const qint64 deslocamento = numero(d, pos);
        const qint64 geracao = numero(d, pos);
        while (pos < d.size() && espaco(d.at(pos)))
            ++pos;
        if (deslocamento < 0 || geracao < 0 || pos >= d.size())
            return recusa(QStringLiteral("tabela de referências inesperada"));
        const char tipo = d.at(pos++);
        if (tipo == 'n') {
            if (geracao != 0 || deslocamento >= xref || porPosicao.count(deslocamento))
                return recusa(QStringLiteral("tabela de referências inesperada"));
            porPosicao[deslocamento] = int(i);
        } else if (tipo != 'f') {
            return recusa(QStringLiteral("tabela de referências inesperada"));
        }
    }
    if (porPosicao.empty())
        return recusa(QStringLiteral("PDF sem objetos"));
    parte.inicioObjetos = porPosicao.begin()->first;
    for (auto it = porPosicao.begin(); it != porPosicao.end(); ++it) {
        auto seguinte = std::next(it);
        const qsizetype fim = seguinte == porPosicao.end() ? xref : seguinte->first;
        const QByteArray cabeca = QByteArray::number(it->second) + " 0 obj";
        if (d.mid(it->first, cabeca.size()) != cabeca)
            return recusa(QStringLiteral("objeto %1 fora do lugar").arg(it->second));
        parte.objetos[it->second] = {it->first, fim};
    }
    const qsizetype trailer = d.indexOf("trailer", xref);
    if (trailer < 0 || trailer > inicioXref)
        return recusa(QStringLiteral("PDF sem trailer"));
    const QByteArray final = d.mid(trailer, inicioXref - trailer);
    if (final.contains("/Encrypt") || final.contains("/Prev") || final.contains("/XRefStm"))
        return recusa(QStringLiteral("PDF de forma não prevista"));
    parte.info = referencia(final, "/Info");
    parte.raiz = referencia(final, "/Root");
    if (!parte.objetos.count(parte.raiz) || (parte.info && !parte.objetos.count(parte.info)))
        return recusa(QStringLiteral("PDF sem catálogo"));
    const QByteArray catalogo = parte.objeto(parte.raiz);
    parte.paginas = referencia(catalogo.left(fimDoDicionario(catalogo)), "/Pages");
    if (!parte.objetos.count(parte.paginas))
        return recusa(QStringLiteral("PDF sem páginas"));
    const QByteArray paginas = parte.objeto(parte.paginas);
    if (!paginas.contains("/Type /Pages"))
        return recusa(QStringLiteral("PDF sem páginas"));
    const qsizetype kids = paginas.indexOf("/Kids");
    const qsizetype abre = kids < 0 ? -1 : paginas.indexOf('[', kids);
    const qsizetype fecha = abre < 0 ? -1 : paginas.indexOf(']', abre);
    if (fecha < 0)
        return recusa(QStringLiteral("PDF sem páginas"));
    const QByteArray lista = paginas.mid(abre + 1, fecha - abre - 1);
    qsizetype p = 0;
    for (;;) {
        const qint64 n = numero(lista, p);
        if (n < 0)
            break;
        const qint64 g = numero(lista, p);
        while (p < lista.size() && espaco(lista.at(p)))
            ++p;
        if (g != 0 || p >= lista.size() || lista.at(p) != 'R' || !parte.objetos.count(int(n)))
            return recusa(QStringLiteral("lista de páginas inesperada"));
        ++p;
        parte.folhas.append(int(n));
    }
    while (p < lista.size() && espaco(lista.at(p)))
        ++p;
    if (p != lista.size())
        return recusa(QStringLiteral("lista de páginas inesperada"));
    // One level of pages only, as the writer makes them: a page's parent is the pages object.
    for (int folha : std::as_const(parte.folhas)) {
        const QByteArray pagina = parte.objeto(folha);
        if (referencia(pagina.left(fimDoDicionario(pagina)), "/Parent") != parte.paginas)
            return recusa(QStringLiteral("árvore de páginas inesperada"));
    }
    return true;
}

// A subset font's tag: six capital letters before its name.
QByteArray etiqueta(int n)
{
    QByteArray t(6, 'A');
    for (int i = 5; i >= 0; --i) {
        t[i] = char('A' + n % 26);
        n /= 26;
    }
    return t;
}

// The text of an object of a later part: numbered anew, its references numbered anew, its subset fonts
// tagged anew (two different subsets of one font must not share a name in one file). The stream, if
// any, is copied as it is.
bool renumera(const QByteArray& objeto, const QHash<int, int>& numeros, QHash<QByteArray, QByteArray>& etiquetas,
              QSet<QByteArray>& usadas, int& proximaEtiqueta, QByteArray& saida)
{
    const qsizetype fim = fimDoDicionario(objeto);
    qsizetype pos = 0;
    const qint64 id = numero(objeto, pos);
    const qint64 geracao = numero(objeto, pos);
    if (id < 0 || geracao != 0 || !numeros.contains(int(id)))
        return false;
    saida += QByteArray::number(numeros.value(int(id))) + " 0";
    qsizetype copiado = pos;
    while (pos < fim) {
        const char c = objeto.at(pos);
        if (c == '(') {
            // A string is copied whole: its text is not a reference (balanced brackets, escapes).
            int nivel = 0;
            for (; pos < fim; ++pos) {
                const char s = objeto.at(pos);
                if (s == '\\') {
                    ++pos;
                    continue;
                }
                if (s == '(')
                    ++nivel;
                else if (s == ')' && --nivel == 0) {
                    ++pos;
                    break;
                }
            }
            continue;
        }
        if (c == '/' && pos + 7 < fim && objeto.at(pos + 7) == '+') {
            bool tag = true;
            for (int i = 1; i <= 6; ++i)
                tag = tag && objeto.at(pos + i) >= 'A' && objeto.at(pos + i) <= 'Z';
            if (tag) {
                const QByteArray velha = objeto.mid(pos + 1, 6);
                auto nova = etiquetas.constFind(velha);
                if (nova == etiquetas.cend()) {
                    QByteArray t;
                    do
                        t = etiqueta(proximaEtiqueta++);
                    while (usadas.contains(t));
                    usadas.insert(t);
                    nova = etiquetas.insert(velha, t);
                }
                saida += objeto.mid(copiado, pos + 1 - copiado);
                saida += *nova;
                pos += 7;
                copiado = pos;
                continue;
            }
        }
        const bool comeca = digito(c) && (pos == 0 || delimitador(objeto.at(pos - 1)));
        if (!comeca) {
            ++pos;
            continue;
        }
        qsizetype q = pos;
        const qint64 n = numero(objeto, q);
        qsizetype r = q;
        const qint64 g = numero(objeto, r);
        while (r < fim && espaco(objeto.at(r)))
            ++r;
        const bool ehReferencia = r > q && espaco(objeto.at(q)) && g == 0 && r < fim && objeto.at(r) == 'R' &&
                                  (r + 1 >= objeto.size() || delimitador(objeto.at(r + 1)));
        if (!ehReferencia) {
            while (pos < fim && !delimitador(objeto.at(pos)))
                ++pos;
            continue;
        }
        if (!numeros.contains(int(n)))
            return false;
        saida += objeto.mid(copiado, pos - copiado);
        saida += QByteArray::number(numeros.value(int(n))) + " 0 R";
        pos = r + 1;
        copiado = pos;
    }
    saida += objeto.mid(copiado);
    return true;
}

// The etiquetas of the subset fonts of the first part, kept as they are.
void etiquetasDe(const QByteArray& objeto, QSet<QByteArray>& usadas)
{
    const QByteArray dicionario = objeto.left(fimDoDicionario(objeto));
    qsizetype pos = 0;
    while ((pos = dicionario.indexOf('+', pos)) >= 0) {
        if (pos >= 7 && dicionario.at(pos - 7) == '/')
            usadas.insert(dicionario.mid(pos - 6, 6));
        ++pos;
    }
}

} // namespace

QByteArray juntaPdfs(const QList<QByteArray>& partes, QString* erro)
{
    if (partes.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("nenhuma parte para juntar");
        return {};
    }
    if (partes.size() == 1)
        return partes.first();
    std::vector<Parte> lidas(size_t(partes.size()));
    for (qsizetype i = 0; i < partes.size(); ++i)
        if (!le(partes.at(i), lidas[size_t(i)], erro))
            return {};

    const Parte& primeira = lidas.front();
    int proximo = primeira.objetos.rbegin()->first + 1;
    QSet<QByteArray> usadas;
    for (const auto& [id, faixa] : primeira.objetos)
        etiquetasDe(primeira.objeto(id), usadas);

    qsizetype tamanho = 0;
    for (const QByteArray& p : partes)
        tamanho += p.size();
    QByteArray saida;
    saida.reserve(tamanho + 4096);
    saida += primeira.dados->left(primeira.inicioObjetos);
    QList<qsizetype> posicoes;
    auto marca = [&](int id) {
        if (posicoes.size() <= id)
            posicoes.resize(id + 1, -1);
        posicoes[id] = saida.size();
    };
    QList<int> folhas = primeira.folhas;
    for (const auto& [id, faixa] : primeira.objetos) {
        if (id == primeira.paginas)
            continue;
        marca(id);
        saida += primeira.dados->mid(faixa.first, faixa.second - faixa.first);
    }

    int proximaEtiqueta = 0;
    for (size_t k = 1; k < lidas.size(); ++k) {
        const Parte& parte = lidas[k];
        QHash<int, int> numeros;
        numeros.insert(parte.paginas, primeira.paginas);
        for (const auto& [id, faixa] : parte.objetos)
            if (id != parte.paginas && id != parte.raiz && id != parte.info)
                numeros.insert(id, proximo++);
        QHash<QByteArray, QByteArray> etiquetas;
        for (const auto& [id, faixa] : parte.objetos) {
            if (id == parte.paginas || id == parte.raiz || id == parte.info)
                continue;
            marca(numeros.value(id));
            if (!renumera(parte.objeto(id), numeros, etiquetas, usadas, proximaEtiqueta, saida)) {
                if (erro)
                    *erro = QStringLiteral("referência inesperada no objeto %1").arg(id);
                return {};
            }
        }
        for (int folha : parte.folhas)
            folhas.append(numeros.value(folha));
    }

    // The pages object of the first part, listing every page.
    const QByteArray paginas = primeira.objeto(primeira.paginas);
    const qsizetype abre = paginas.indexOf('[', paginas.indexOf("/Kids"));
    const qsizetype fecha = paginas.indexOf(']', abre);
    QByteArray novas = paginas.left(abre + 1) + '\n';
    for (int f : std::as_const(folhas))
        novas += QByteArray::number(f) + " 0 R\n";
    novas += paginas.mid(fecha);
    const qsizetype conta = novas.indexOf("/Count");
    if (conta < 0) {
        if (erro)
            *erro = QStringLiteral("PDF sem contagem de páginas");
        return {};
    }
    qsizetype fimConta = conta + 6;
    numero(novas, fimConta);
    novas = novas.left(conta) + "/Count " + QByteArray::number(folhas.size()) + novas.mid(fimConta);
    marca(primeira.paginas);
    saida += novas;

    const qsizetype xref = saida.size();
    const int total = int(posicoes.size());
    saida += "xref\n0 " + QByteArray::number(total) + "\n0000000000 65535 f \n";
    for (int id = 1; id < total; ++id) {
        if (posicoes.at(id) < 0)
            saida += "0000000000 65535 f \n";
        else
            saida += QByteArray::number(posicoes.at(id)).rightJustified(10, '0') + " 00000 n \n";
    }
    saida += "trailer\n<<\n/Size " + QByteArray::number(total);
    if (primeira.info)
        saida += "\n/Info " + QByteArray::number(primeira.info) + " 0 R";
    saida += "\n/Root " + QByteArray::number(primeira.raiz) + " 0 R\n>>\nstartxref\n" + QByteArray::number(xref) +
             "\n%%EOF\n";
    return saida;
}

namespace {

void preparaPdf(QPdfWriter& pdf, const Modelo& modelo, const QString& titulo)
{
    pdf.setCreator(QStringLiteral("Tavra"));
    pdf.setTitle(titulo);
    pdf.setResolution(600);
    Renderizador::preparaPagina(&pdf, modelo);
}

// Pages de..ate of a print written to a PDF in memory, on the calling thread.
bool escreveParte(Renderizador& r, const Modelo& modelo, const QString& titulo, int de, int ate, QByteArray* saida)
{
    QBuffer buffer(saida);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&buffer);
    preparaPdf(pdf, modelo, titulo);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    r.desenhaParte(p, &pdf, de, ate);
    return p.end();
}

constexpr int PaginasPorParte = 50;
constexpr int MaximoPartes = 4;

} // namespace

bool GravaPdf(Renderizador& render, const Modelo& modelo, const QString& arquivo, const QString& titulo, int partes,
              int de, int ate)
{
    const int total = render.paginas();
    de = qBound(1, de, qMax(1, total));
    ate = ate <= 0 ? total : qBound(de, ate, total);
    const int paginas = ate - de + 1;
    if (partes <= 0)
        partes = qMin(qMin(QThread::idealThreadCount(), MaximoPartes), paginas / PaginasPorParte);
    partes = qBound(1, partes, qMax(1, paginas));
    if (partes == 1) {
        QPdfWriter pdf(arquivo);
        preparaPdf(pdf, modelo, titulo);
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        render.desenha(p, &pdf, de, qMax(de, ate));
        return p.end();
    }

    const Renderizador::MemoriaDasPaginas memoria;
    std::vector<std::unique_ptr<Renderizador>> outros;
    for (int k = 1; k < partes; ++k)
        outros.push_back(render.parte());
    QList<QByteArray> saidas(partes);
    std::vector<char> feitas(size_t(partes), 0);
    auto primeira = [&](int k) { return de + int(qint64(paginas) * k / partes); };
    std::vector<std::thread> fios;
    for (int k = 1; k < partes; ++k)
        fios.emplace_back([&, k] {
            feitas[size_t(k)] =
                escreveParte(*outros[size_t(k - 1)], modelo, titulo, primeira(k), primeira(k + 1) - 1, &saidas[k]);
        });
    feitas[0] = escreveParte(render, modelo, titulo, de, primeira(1) - 1, &saidas[0]);
    for (std::thread& f : fios)
        f.join();
    for (char feita : feitas)
        if (!feita)
            return false;
    QString erro;
    const QByteArray junto = juntaPdfs(saidas, &erro);
    if (junto.isEmpty()) {
        qWarning().noquote() << "impressão: as partes do PDF não puderam ser juntadas:" << erro;
        return false;
    }
    QSaveFile saida(arquivo);
    return saida.open(QIODevice::WriteOnly) && saida.write(junto) == junto.size() && saida.commit();
}

} // namespace tavra
