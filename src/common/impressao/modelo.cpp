/*
 * Reads a report template from JSON into a Modelo, checking each part as it goes and reporting one
 * error message. leArquivo fetches the bytes and puts the path before any message; leJson parses
 * them, reads the template-wide defaults, the page, the groups and the bands through a Leitor that
 * keeps the first error met, and then the detail's column settings and the optional spreadsheet.
 * Each item is merged over the defaults in force (the template's, then its band's) before it is
 * read. Once read, liga binds every placeholder to a table's columns, and camposUsados and
 * colunasSomadas gather what a print needs from that table, all walking the same list of bands.
 */
#include "modelo.h"

#include "common/arquivosdaloja.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPageSize>

namespace tavra {

namespace {

// Two sets of item settings, the second one's winning; a font is merged setting by setting, so that
// a band or an item states only the size or the weight it changes.
QJsonObject mescla(const QJsonObject& base, const QJsonObject& sobre)
{
    // Starts from a copy of base, and each key of sobre replaces base's. Only "fonte" is merged
    // key by key, and only when both sides are objects: base {tamanho: 8, negrito: true} under
    // sobre {tamanho: 10} gives {tamanho: 10, negrito: true}.
    QJsonObject r = base;
    for (auto it = sobre.begin(); it != sobre.end(); ++it) {
        if (it.key() == QLatin1String("fonte") && it.value().isObject() && r.value(it.key()).isObject()) {
            QJsonObject fonte = r.value(it.key()).toObject();
            const QJsonObject sobreFonte = it.value().toObject();
            for (auto f = sobreFonte.begin(); f != sobreFonte.end(); ++f)
                fonte.insert(f.key(), f.value());
            r.insert(it.key(), fonte);
        } else {
            r.insert(it.key(), it.value());
        }
    }
    return r;
}

// Reads the parts of one template and keeps the first error in `erro`. Some methods only record an
// error (numero) and return a value anyway, so callers check erro.isEmpty() as well as the
// returned bool.
struct Leitor
{
    QString erro;
    QJsonObject padraoModelo; // the template's "padrao": what every item states unless it says otherwise

    // Reads a "padrao" (of the template or of a band) over the defaults in force.
    bool padrao(const QJsonValue& v, QJsonObject* vigente)
    {
        // A missing or null "padrao" leaves the defaults in force as they are and counts as
        // success.
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isObject())
            return falha(QStringLiteral("\"padrao\" deve ser um objeto"));
        // Only these item settings may be defaulted; "tipo", "texto", "arquivo", "x2" and "y2"
        // must be given by each item.
        static const QStringList aceitos{QStringLiteral("fonte"),     QStringLiteral("alinhamento"),
                                         QStringLiteral("x"),         QStringLiteral("y"),
                                         QStringLiteral("largura"),   QStringLiteral("altura"),
                                         QStringLiteral("espessura"), QStringLiteral("quebra"),
                                         QStringLiteral("legenda"),   QStringLiteral("preenchida")};
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!aceitos.contains(it.key()))
                return falha(QStringLiteral("\"padrao\" não aceita \"%1\"").arg(it.key()));
        // A non-object font here would replace the whole font in mescla instead of merging into
        // it.
        if (o.contains(QLatin1String("fonte")) && !o.value(QLatin1String("fonte")).isObject())
            return falha(QStringLiteral("\"fonte\" deve ser um objeto"));
        *vigente = mescla(*vigente, o);
        return true;
    }

    // Later failures still return false but keep the first message. Returning false lets callers
    // write `return falha(...)`.
    bool falha(const QString& texto)
    {
        if (erro.isEmpty())
            erro = texto;
        return false;
    }

    // A missing or null value gives `padrao`. A value of the wrong type records an error but still
    // returns `padrao`, so reading goes on and the caller must look at `erro`.
    double numero(const QJsonObject& o, const char* chave, double padrao = 0)
    {
        const QJsonValue v = o.value(QLatin1String(chave));
        if (v.isUndefined() || v.isNull())
            return padrao;
        if (!v.isDouble()) {
            falha(QStringLiteral("\"%1\" deve ser um número").arg(QLatin1String(chave)));
            return padrao;
        }
        return v.toDouble();
    }

    QFont fonte(const QJsonObject& o)
    {
        const QJsonObject f = o.value(QLatin1String("fonte")).toObject();
        // A missing family, or one that is not a string, gives "Liberation Sans".
        QFont font(f.value(QLatin1String("familia")).toString(QStringLiteral("Liberation Sans")));
        // A size that is no size is refused with its item (confereFonte); the font keeps one meanwhile.
        const double tamanho = numero(f, "tamanho", 8);
        // Zero or a negative size becomes 8 pt here, so the QFont always gets a positive size.
        font.setPointSizeF(tamanho > 0 ? tamanho : 8);
        // A style that is not a JSON bool reads as false, with no error.
        font.setBold(f.value(QLatin1String("negrito")).toBool(false));
        font.setItalic(f.value(QLatin1String("italico")).toBool(false));
        font.setUnderline(f.value(QLatin1String("sublinhado")).toBool(false));
        return font;
    }

    bool item(const QJsonObject& o, ItemModelo* it)
    {
        // A missing "tipo" reads as an empty string, which is not in the table, so the item is
        // refused.
        const QString tipo = o.value(QLatin1String("tipo")).toString();
        static const QHash<QString, ItemModelo::Tipo> tipos = {
            {QStringLiteral("texto"), ItemModelo::Tipo::Texto},   {QStringLiteral("linha"), ItemModelo::Tipo::Linha},
            {QStringLiteral("caixa"), ItemModelo::Tipo::Caixa},   {QStringLiteral("imagem"), ItemModelo::Tipo::Imagem},
            {QStringLiteral("barras"), ItemModelo::Tipo::Barras},
        };
        if (!tipos.contains(tipo))
            return falha(QStringLiteral("tipo de item desconhecido \"%1\"").arg(tipo));
        it->tipo = tipos.value(tipo);
        it->x = numero(o, "x");
        it->y = numero(o, "y");
        it->largura = numero(o, "largura");
        it->altura = numero(o, "altura");
        // The end point defaults to the start, so {x: 5, y: 3, x2: 50} is a horizontal line from
        // (5, 3) to (50, 3).
        it->x2 = numero(o, "x2", it->x);
        it->y2 = numero(o, "y2", it->y);
        it->espessura = numero(o, "espessura", 0.3);
        // A picture keeps its file name under "arquivo"; every other type keeps its text under
        // "texto".
        const QString chaveTexto =
            it->tipo == ItemModelo::Tipo::Imagem ? QStringLiteral("arquivo") : QStringLiteral("texto");
        it->texto = TextoModelo(o.value(chaveTexto).toString());
        it->fonte = fonte(o);
        const QString al = o.value(QLatin1String("alinhamento")).toString(QStringLiteral("esquerda"));
        if (al == QLatin1String("direita"))
            it->alinhamento = Qt::AlignRight;
        else if (al == QLatin1String("centro"))
            it->alinhamento = Qt::AlignHCenter;
        else if (al == QLatin1String("esquerda"))
            it->alinhamento = Qt::AlignLeft;
        else
            return falha(QStringLiteral("alinhamento desconhecido \"%1\"").arg(al));
        it->quebra = o.value(QLatin1String("quebra")).toBool(false);
        it->legenda = o.value(QLatin1String("legenda")).toBool(false);
        it->preenchida = o.value(QLatin1String("preenchida")).toBool(false);
        // Linha is the one type that may have no width or height, since its extent comes from x2
        // and y2.
        if ((it->tipo == ItemModelo::Tipo::Texto || it->tipo == ItemModelo::Tipo::Imagem ||
             it->tipo == ItemModelo::Tipo::Barras || it->tipo == ItemModelo::Tipo::Caixa) &&
            (it->largura <= 0 || it->altura <= 0))
            return falha(QStringLiteral("item \"%1\" sem largura ou altura").arg(tipo));
        // The size passed is the raw one, not the one fonte() replaced, so a zero or negative size
        // reaches confereFonte and is refused. Only texts and barcodes with a caption draw
        // letters.
        if (it->tipo == ItemModelo::Tipo::Texto || (it->tipo == ItemModelo::Tipo::Barras && it->legenda))
            return confereFonte(*it, numero(o.value(QLatin1String("fonte")).toObject(), "tamanho", 8)) &&
                   erro.isEmpty();
        // Catches a wrong-typed number recorded by numero, which did not return false.
        return erro.isEmpty();
    }

    // A text whose letters are taller than twice its box cannot be meant (a size typed with a zero too many):
    // set smaller step by step to fit, it would hold the print for minutes on every label.
    bool confereFonte(const ItemModelo& it, double tamanho)
    {
        // 25.4 / 72 ≈ 0.3528 mm per point. For a box 4 mm high the limit is 8 mm, about 22.7 pt;
        // 80 pt (about 28.2 mm) is refused.
        constexpr double MmPorPonto = MmPorPolegada / 72;
        // Numbers in the message are written the Brazilian way with no grouping, and with up to 7
        // significant digits: 12.5 shows as "12,5".
        QLocale local(QLocale::Portuguese, QLocale::Brazil);
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        if (tamanho <= 0 || tamanho * MmPorPonto > 2 * it.altura)
            return falha(
                QStringLiteral("o texto \"%1\" tem fonte de %2 pt, que não cabe na sua caixa de %3 mm de "
                               "altura")
                    .arg(it.texto.fonte(), local.toString(tamanho, 'g', 7), local.toString(it.altura, 'g', 7)));
        return true;
    }

    bool banda(const QJsonValue& v, Banda* b)
    {
        // A missing band keeps its defaults (height 0, no items), so existe() is false for it.
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isObject())
            return falha(QStringLiteral("uma banda deve ser um objeto"));
        const QJsonObject o = v.toObject();
        b->altura = numero(o, "altura");
        // A height of 0 is allowed: the band may still have items.
        if (b->altura < 0)
            return falha(QStringLiteral("altura negativa"));
        // Each band starts again from the template's defaults, so one band's "padrao" never
        // reaches another band.
        QJsonObject vigente = padraoModelo;
        if (!padrao(o.value(QLatin1String("padrao")), &vigente))
            return false;
        for (const QJsonValue& i : o.value(QLatin1String("itens")).toArray()) {
            ItemModelo it;
            // The item's own settings win over the defaults. An entry that is not an object reads
            // as an empty object, which has no "tipo" and is refused.
            if (!item(mescla(vigente, i.toObject()), &it))
                return false;
            b->itens.append(it);
        }
        return erro.isEmpty();
    }
};

// The page's size upright: A4, Carta, Ofício or [width, height] in millimetres; none (with `erro`) when unknown.
std::optional<QSizeF> tamanhoEmPe(const QJsonValue& tamanho, QString* erro)
{
    // Both sides must be positive numbers; an entry that is not a number reads as 0 and is
    // refused.
    if (tamanho.isArray()) {
        const QJsonArray a = tamanho.toArray();
        if (a.size() != 2 || a.at(0).toDouble() <= 0 || a.at(1).toDouble() <= 0) {
            *erro = QStringLiteral("\"tamanho\" deve ser [largura, altura] em milímetros");
            return std::nullopt;
        }
        return QSizeF(a.at(0).toDouble(), a.at(1).toDouble());
    }
    // A missing "tamanho" gives A4, and so does any value that is neither an array nor a string.
    const QString nome = tamanho.toString(QStringLiteral("A4"));
    if (nome == QLatin1String("A4"))
        return QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    if (nome == QLatin1String("Carta"))
        return QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
    // Both spellings are accepted and map to Qt's Legal size.
    if (nome == QLatin1String("Oficio") || nome == QLatin1String("Ofício"))
        return QPageSize(QPageSize::Legal).size(QPageSize::Millimeter);
    *erro = QStringLiteral("tamanho de página desconhecido \"%1\"").arg(nome);
    return std::nullopt;
}

// The page: its size, orientation and margins, and whether it is a sheet of stickers.
bool lePagina(const QJsonObject& pagina, Modelo& m, QString* erro)
{
    const std::optional<QSizeF> retrato = tamanhoEmPe(pagina.value(QLatin1String("tamanho")), erro);
    if (!retrato)
        return false;
    const QString orientacao = pagina.value(QLatin1String("orientacao")).toString(QStringLiteral("retrato"));
    if (orientacao != QLatin1String("retrato") && orientacao != QLatin1String("paisagem")) {
        *erro = QStringLiteral("orientação desconhecida \"%1\"").arg(orientacao);
        return false;
    }
    m.paisagem = orientacao == QLatin1String("paisagem");
    // Landscape swaps the sides: A4's 210 x 297 mm becomes 297 x 210 mm.
    m.tamanhoPagina = m.paisagem ? retrato->transposed() : *retrato;
    const QJsonValue margens = pagina.value(QLatin1String("margens"));
    // Without "margens" the default of 10 mm on each side stays; entries that are not numbers read
    // as 0.
    if (margens.isArray()) {
        const QJsonArray a = margens.toArray();
        if (a.size() != 4) {
            *erro = QStringLiteral("\"margens\" deve ter quatro números: esquerda, topo, direita, base");
            return false;
        }
        m.margens = QMarginsF(a.at(0).toDouble(), a.at(1).toDouble(), a.at(2).toDouble(), a.at(3).toDouble());
    }
    const QJsonValue etiquetas = pagina.value(QLatin1String("etiquetas"));
    // A missing mark means false; anything other than a bool, null included, is refused.
    if (!etiquetas.isUndefined() && !etiquetas.isBool()) {
        *erro = QStringLiteral("\"etiquetas\" deve ser true ou false");
        return false;
    }
    m.folhaEtiquetas = etiquetas.toBool(false);
    // Runs last, as it reads the page size and margins set above.
    if (const QString area = m.confereArea(); !area.isEmpty()) {
        *erro = area;
        return false;
    }
    return true;
}

// The spreadsheet's columns: each "campo:formato" or an object with campo, titulo and formato.
bool lePlanilha(const QJsonArray& planilha, QList<ColunaPlanilha>* colunas, QString* erro)
{
    // In the string form "preco:moeda" gives campo preco and formato moeda; "codigo" gives an
    // empty formato, and anything after a second colon is dropped.
    for (const QJsonValue& v : planilha) {
        ColunaPlanilha c;
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            c.campo = o.value(QLatin1String("campo")).toString();
            // The title defaults to the field's name.
            c.titulo = o.value(QLatin1String("titulo")).toString(c.campo);
            c.formato = o.value(QLatin1String("formato")).toString();
        } else {
            const QStringList partes = v.toString().split(QLatin1Char(':'));
            c.campo = partes.value(0);
            c.titulo = c.campo;
            c.formato = partes.value(1);
        }
        if (c.campo.isEmpty() || !TextoModelo::formatoValido(c.formato)) {
            *erro = QStringLiteral("coluna de planilha inválida");
            return false;
        }
        colunas->append(c);
    }
    return true;
}

} // namespace

std::optional<Modelo> Modelo::leArquivo(const QString& caminho, QString* erro)
{
    // With no bytes the message names the path as not found; with bytes, any message from leJson
    // gets the path put in front.
    const std::optional<QByteArray> bytes = ArquivosDaLoja::le(caminho);
    if (!bytes) {
        *erro = QStringLiteral("modelo não encontrado: %1").arg(caminho);
        return std::nullopt;
    }
    auto m = leJson(*bytes, erro);
    if (!m)
        *erro = caminho + QStringLiteral(": ") + *erro;
    return m;
}

std::optional<Modelo> Modelo::leJson(const QByteArray& json, QString* erro)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // The document must parse and its top level must be an object.
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
        *erro = QStringLiteral("JSON inválido: %1 (posição %2)").arg(pe.errorString()).arg(pe.offset);
        return std::nullopt;
    }
    const QJsonObject raiz = doc.object();
    Leitor l;
    Modelo m;
    // The template's defaults are read before any band, because each band starts from a copy of
    // them.
    if (!l.padrao(raiz.value(QLatin1String("padrao")), &l.padraoModelo)) {
        *erro = l.erro;
        return std::nullopt;
    }
    // A missing or non-object "pagina" is read as an empty object: A4, portrait, 10 mm margins,
    // not a label sheet.
    if (!lePagina(raiz.value(QLatin1String("pagina")).toObject(), m, erro))
        return std::nullopt;

    for (const QJsonValue& v : raiz.value(QLatin1String("ordem")).toArray())
        m.ordem << v.toString();
    for (const QJsonValue& v : raiz.value(QLatin1String("grupos")).toArray()) {
        const QJsonObject g = v.toObject();
        GrupoModelo grupo;
        grupo.campo = g.value(QLatin1String("campo")).toString();
        if (grupo.campo.isEmpty()) {
            *erro = QStringLiteral("grupo sem \"campo\"");
            return std::nullopt;
        }
        grupo.novaPagina = g.value(QLatin1String("novaPagina")).toBool(false);
        // The results of banda are not looked at here: a failure stays in l.erro, which is checked
        // once every band and detail setting has been read.
        l.banda(g.value(QLatin1String("cabecalho")), &grupo.cabecalho);
        l.banda(g.value(QLatin1String("rodape")), &grupo.rodape);
        m.grupos.append(grupo);
    }
    l.banda(raiz.value(QLatin1String("cabecalhoPagina")), &m.cabecalhoPagina);
    l.banda(raiz.value(QLatin1String("cabecalhoRelatorio")), &m.cabecalhoRelatorio);
    l.banda(raiz.value(QLatin1String("rodapeRelatorio")), &m.rodapeRelatorio);
    l.banda(raiz.value(QLatin1String("rodapePagina")), &m.rodapePagina);
    const QJsonValue detalhe = raiz.value(QLatin1String("detalhe"));
    l.banda(detalhe, &m.detalhe);
    const QJsonObject d = detalhe.toObject();
    // At least one column: 0 or a negative count becomes 1.
    m.colunas = qMax(1, d.value(QLatin1String("colunas")).toInt(1));
    m.larguraColuna = l.numero(d, "larguraColuna");
    m.espacoColunas = l.numero(d, "espacoColunas");
    m.espacoLinhas = l.numero(d, "espacoLinhas");
    if (!l.erro.isEmpty()) {
        *erro = l.erro;
        return std::nullopt;
    }
    // A record takes altura + espacoLinhas of the page, so a detail that draws something needs a
    // positive sum; an empty detail may have none.
    if (m.detalhe.altura + m.espacoLinhas <= 0 && !m.detalhe.itens.isEmpty()) {
        *erro = QStringLiteral("o detalhe precisa de altura");
        return std::nullopt;
    }

    const QJsonValue planilha = raiz.value(QLatin1String("planilha"));
    // Without an array `planilha` stays empty (no spreadsheet); an empty array gives a spreadsheet
    // with no columns.
    if (planilha.isArray()) {
        QList<ColunaPlanilha> cols;
        if (!lePlanilha(planilha.toArray(), &cols, erro))
            return std::nullopt;
        m.planilha = cols;
    }
    return m;
}

QString Modelo::confereArea() const
{
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto mm = [&local](double v) { return local.toString(v, 'g', 7); };
    // The page's size is checked first, then negative margins, then margins that leave no area.
    // For a page 210 mm wide, margins of 105 + 105 are refused because the sum is not less than
    // the width.
    if (tamanhoPagina.width() > MaiorPapelMm || tamanhoPagina.height() > MaiorPapelMm)
        return QStringLiteral("a página de %1 x %2 mm é maior que qualquer papel (até %3 mm de lado)")
            .arg(mm(tamanhoPagina.width()), mm(tamanhoPagina.height()), mm(MaiorPapelMm));
    if (margens.left() < 0 || margens.top() < 0 || margens.right() < 0 || margens.bottom() < 0)
        return QStringLiteral("margens negativas");
    if (margens.left() + margens.right() >= tamanhoPagina.width() ||
        margens.top() + margens.bottom() >= tamanhoPagina.height())
        return QStringLiteral("as margens (%1, %2, %3, %4 mm) não deixam área para imprimir na página de %5 x %6 mm")
            .arg(mm(margens.left()), mm(margens.top()), mm(margens.right()), mm(margens.bottom()),
                 mm(tamanhoPagina.width()), mm(tamanhoPagina.height()));
    return {};
}

QList<Banda*> Modelo::bandas()
{
    // Pointers into this Modelo's own members, in a set order: page header, report header, detail,
    // report footer, page footer, then each group's header and footer. They stay valid only while
    // the Modelo lives and `grupos` is not resized.
    QList<Banda*> r{&cabecalhoPagina, &cabecalhoRelatorio, &detalhe, &rodapeRelatorio, &rodapePagina};
    for (GrupoModelo& g : grupos)
        r << &g.cabecalho << &g.rodape;
    return r;
}

QList<const Banda*> Modelo::bandas() const
{
    QList<const Banda*> r{&cabecalhoPagina, &cabecalhoRelatorio, &detalhe, &rodapeRelatorio, &rodapePagina};
    for (const GrupoModelo& g : grupos)
        r << &g.cabecalho << &g.rodape;
    return r;
}

bool Modelo::liga(const QHash<QString, int>& colunas, const QVariantMap& parametros, QString* erro)
{
    // Stops at the first failure: placeholders are bound first, then the sort, group and
    // spreadsheet names are checked. Names are looked up upper-cased, so the keys of `colunas`
    // have to be upper-case to match.
    for (Banda* b : bandas())
        for (ItemModelo& it : b->itens)
            if (!it.texto.liga(colunas, parametros, erro))
                return false;
    for (const QString& c : ordem)
        if (!colunas.contains(c.toUpper())) {
            *erro = QStringLiteral("ordem por uma coluna que a tabela não tem: \"%1\"").arg(c);
            return false;
        }
    for (const GrupoModelo& g : grupos)
        if (!colunas.contains(g.campo.toUpper())) {
            *erro = QStringLiteral("grupo por uma coluna que a tabela não tem: \"%1\"").arg(g.campo);
            return false;
        }
    if (planilha)
        for (const ColunaPlanilha& c : *planilha)
            if (!colunas.contains(c.campo.toUpper())) {
                *erro = QStringLiteral("planilha com uma coluna que a tabela não tem: \"%1\"").arg(c.campo);
                return false;
            }
    return true;
}

QSet<QString> Modelo::camposUsados() const
{
    QSet<QString> r;
    // Upper-cased like liga's lookups; the set holds each name once even when several items,
    // groups or orders use it.
    for (const Banda* b : bandas())
        for (const ItemModelo& it : b->itens)
            for (const QString& c : it.texto.campos())
                r.insert(c.toUpper());
    for (const QString& c : ordem)
        r.insert(c.toUpper());
    for (const GrupoModelo& g : grupos)
        r.insert(g.campo.toUpper());
    if (planilha)
        for (const ColunaPlanilha& c : *planilha)
            r.insert(c.campo.toUpper());
    return r;
}

QSet<int> Modelo::colunasSomadas() const
{
    QSet<int> r;
    // Unites the summed column numbers of every item in every band, group bands included.
    for (const Banda* b : bandas())
        for (const ItemModelo& it : b->itens)
            r.unite(it.texto.colunasSomadas());
    return r;
}

} // namespace tavra
