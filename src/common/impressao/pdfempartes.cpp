#include "pdfempartes.h"

#include "modelo.h"
#include "renderizador.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QThread>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tavra {

namespace {

// A subset font's tag: six capital letters before its name.
std::string etiqueta(int n)
{
    std::string t(6, 'A');
    for (int i = 5; i >= 0; --i) {
        t[size_t(i)] = char('A' + n % 26);
        n /= 26;
    }
    return t;
}

// Each part was written by a writer of its own, which names the subset of a font it embeds after the font
// alone: two parts that print different letters of one font carry two different subsets of the same name,
// and a reader that goes by the name would draw one part's text with the other's letters. Every font of a
// part gets a subset tag of its own ("AAAAAB+DejaVuSans"), the same in the font, its descendant and its
// descriptor, so no two subsets in the joined file share a name.
class Etiquetas
{
public:
    // The tags start at `primeira`: the parts are read at the same time, each with tags of its own.
    explicit Etiquetas(int primeira) : m_proxima(primeira) {}

    void renomeia(QPDF& parte)
    {
        std::map<std::string, std::string> nomes; // within one part, one font keeps one name
        std::set<QPDFObjGen> vistos;
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(parte).getAllPages()) {
            QPDFObjectHandle recursos = pagina.getAttribute("/Resources", false);
            if (!recursos.isDictionary())
                continue;
            QPDFObjectHandle fontes = recursos.getKey("/Font");
            if (!fontes.isDictionary())
                continue;
            for (auto& [chave, fonte] : fontes.ditems())
                renomeiaFonte(fonte, nomes, vistos);
        }
    }

private:
    void renomeiaFonte(QPDFObjectHandle fonte, std::map<std::string, std::string>& nomes, std::set<QPDFObjGen>& vistos)
    {
        if (!fonte.isDictionary() || (fonte.isIndirect() && !vistos.insert(fonte.getObjGen()).second))
            return;
        renomeiaChave(fonte, "/BaseFont", nomes);
        QPDFObjectHandle descritor = fonte.getKey("/FontDescriptor");
        if (descritor.isDictionary())
            renomeiaChave(descritor, "/FontName", nomes);
        QPDFObjectHandle descendentes = fonte.getKey("/DescendantFonts");
        if (descendentes.isArray())
            for (QPDFObjectHandle d : descendentes.aitems())
                renomeiaFonte(d, nomes, vistos);
    }

    void renomeiaChave(QPDFObjectHandle dicionario, const std::string& chave, std::map<std::string, std::string>& nomes)
    {
        QPDFObjectHandle nome = dicionario.getKey(chave);
        if (!nome.isName())
            return;
        const std::string antigo = nome.getName(); // "/DejaVuSans" or "/ABCDEF+DejaVuSans"
        auto novo = nomes.find(antigo);
        if (novo == nomes.end()) {
            std::string base = antigo.substr(1);
            if (base.size() > 7 && base[6] == '+' &&
                std::all_of(base.begin(), base.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
                base = base.substr(7);
            // Appended piece by piece: GCC 12 warns (wrongly) about the chained operator+ when optimising.
            std::string nome = "/";
            nome += etiqueta(m_proxima++);
            nome += '+';
            nome += base;
            novo = nomes.emplace(antigo, nome).first;
        }
        dicionario.replaceKey(chave, QPDFObjectHandle::newName(novo->second));
    }

    int m_proxima;
};

// One part read and checked, its fonts given their own subset tags; no PDF and the reason when it may not be
// joined. Each part is read on a thread of its own (qpdf takes separate documents on separate threads).
struct ParteLida
{
    std::unique_ptr<QPDF> pdf;
    QString erro;
};

ParteLida leParte(const QByteArray& dados, int indice)
{
    ParteLida r;
    const auto recusa = [&r](const QString& motivo) {
        r.pdf.reset();
        r.erro = motivo;
        return std::move(r);
    };
    try {
        // Each part is read as it is: a part the library had to repair, or one it doubts, is not joined.
        r.pdf = std::make_unique<QPDF>();
        QPDF& pdf = *r.pdf;
        pdf.setSuppressWarnings(true);
        pdf.setAttemptRecovery(false);
        const std::string nome = "parte " + std::to_string(indice + 1);
        pdf.processMemoryFile(nome.c_str(), dados.constData(), size_t(dados.size()));
        if (pdf.isEncrypted())
            return recusa(QStringLiteral("a parte %1 é cifrada").arg(indice + 1));
        // A page whose content the part does not hold would come out blank.
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(pdf).getAllPages()) {
            QPDFObjectHandle conteudo = pagina.getObjectHandle().getKey("/Contents");
            bool temConteudo = conteudo.isStream() || (conteudo.isArray() && conteudo.getArrayNItems() > 0);
            if (conteudo.isArray())
                for (QPDFObjectHandle c : conteudo.aitems())
                    temConteudo = temConteudo && c.isStream();
            if (!temConteudo)
                return recusa(QStringLiteral("a parte %1 tem uma página sem conteúdo").arg(indice + 1));
        }
        // Ten thousand tags a part: far more fonts than a print uses.
        Etiquetas(indice * 10000).renomeia(pdf);
        if (pdf.anyWarnings())
            return recusa(QStringLiteral("a parte %1 não foi lida sem avisos").arg(indice + 1));
    } catch (const std::exception& e) {
        return recusa(QString::fromLocal8Bit(e.what()));
    }
    return r;
}

} // namespace

namespace {

JuntaPdfs& juntadorDefinido()
{
    static JuntaPdfs j;
    return j;
}

JuntaPdfs juntador()
{
    return juntadorDefinido() ? juntadorDefinido() : JuntaPdfs(juntaPdfs);
}

} // namespace

void defineJuntaPdfs(JuntaPdfs j)
{
    juntadorDefinido() = std::move(j);
}

QByteArray juntaPdfs(const QList<QByteArray>& partes, QString* erro)
{
    const auto recusa = [erro](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return QByteArray();
    };
    if (partes.isEmpty())
        return recusa(QStringLiteral("nenhuma parte para juntar"));
    try {
        // The parts are read at the same time, one a processor, each taking the next part not yet taken.
        std::vector<ParteLida> lidas(size_t(partes.size()));
        std::atomic<qsizetype> proxima{0};
        const auto le = [&] {
            for (qsizetype i = proxima++; i < partes.size(); i = proxima++)
                lidas[size_t(i)] = leParte(partes.at(i), int(i));
        };
        {
            std::vector<std::thread> fios;
            try {
                for (int k = 1; k < qMin(QThread::idealThreadCount(), int(partes.size())); ++k)
                    fios.emplace_back(le);
            } catch (const std::system_error&) {
                // No thread to spare: the parts are read by those there are, or by this one alone.
            }
            le();
            for (std::thread& f : fios)
                f.join();
        }
        for (const ParteLida& l : lidas)
            if (!l.pdf)
                return recusa(l.erro);
        // The first part gives the document its title and details; the pages of the others are copied
        // after its own, each with the fonts, pictures and resources it uses.
        QPDF& junto = *lidas.front().pdf;
        QPDFPageDocumentHelper paginas(junto);
        for (size_t i = 1; i < lidas.size(); ++i)
            for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*lidas[i].pdf).getAllPages())
                paginas.addPage(pagina, false);
        QPDFWriter escritor(junto);
        escritor.setOutputMemory();
        escritor.setDecodeLevel(qpdf_dl_none); // the parts' streams are copied as they were compressed
        escritor.setStaticID(false);
        escritor.write();
        for (const ParteLida& l : lidas)
            if (l.pdf->anyWarnings())
                return recusa(QStringLiteral("as partes não foram juntadas sem avisos"));
        const std::shared_ptr<Buffer> saida = escritor.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(saida->getBuffer()), qsizetype(saida->getSize()));
    } catch (const std::exception& e) {
        return recusa(QString::fromLocal8Bit(e.what()));
    }
}

namespace {

// A PDF takes any paper, to the edge: a page it would not take as the template lays it is a fault, not
// paper to fit the drawing to.
bool preparaPdf(QPdfWriter& pdf, const Modelo& modelo, const QString& titulo)
{
    pdf.setCreator(QStringLiteral("Tavra"));
    pdf.setTitle(titulo);
    pdf.setResolution(600);
    const Renderizador::PaginaNoPapel pagina = Renderizador::preparaPagina(&pdf, modelo);
    if (pagina.papelDoModelo && !pagina.ajustada)
        return true;
    qWarning().noquote() << "impressão: o PDF não aceitou o papel do modelo" << titulo;
    return false;
}

// Pages de..ate of a print written to a PDF in memory, on the calling thread.
bool escreveParte(Renderizador& r, const Modelo& modelo, const QString& titulo, int de, int ate, QByteArray* saida)
{
    QBuffer buffer(saida);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter pdf(&buffer);
    if (!preparaPdf(pdf, modelo, titulo))
        return false;
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    r.desenhaParte(p, &pdf, de, ate);
    return p.end();
}

constexpr int PaginasPorParte = 50;
constexpr int MaximoPartes = 8;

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
        if (!preparaPdf(pdf, modelo, titulo))
            return false;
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
    try {
        for (int k = 1; k < partes; ++k)
            fios.emplace_back([&, k] {
                feitas[size_t(k)] =
                    escreveParte(*outros[size_t(k - 1)], modelo, titulo, primeira(k), primeira(k + 1) - 1, &saidas[k]);
            });
    } catch (const std::system_error&) {
        // The system gave no more threads: the parts begun are finished and the print is written whole.
        for (std::thread& f : fios)
            f.join();
        qWarning() << "impressão: sem linhas de execução para as partes do PDF - o PDF é gravado inteiro";
        return GravaPdf(render, modelo, arquivo, titulo, 1, de, ate);
    }
    feitas[0] = escreveParte(render, modelo, titulo, de, primeira(1) - 1, &saidas[0]);
    for (std::thread& f : fios)
        f.join();
    for (char feita : feitas)
        if (!feita)
            return false;
    QString erro;
    const QByteArray junto = juntador()(saidas, &erro);
    if (junto.isEmpty()) {
        // A long print never fails for the join: it is written whole, as a short one is.
        qWarning().noquote() << "impressão: as partes do PDF não puderam ser juntadas:" << erro
                             << "- o PDF é gravado inteiro";
        return GravaPdf(render, modelo, arquivo, titulo, 1, de, ate);
    }
    // Written as the one-part print is, straight into the file named: the caller's file is a temporary one of
    // its own, put on the disk and in its place once it reads back whole (a second copy and sync here would
    // only write the same bytes twice).
    QFile saida(arquivo);
    return saida.open(QIODevice::WriteOnly | QIODevice::Truncate) && saida.write(junto) == junto.size() &&
           saida.flush();
}

} // namespace tavra
