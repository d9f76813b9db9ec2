/*
 * Builds the stock-by-group window around a group combo, a grid and buttons. Command1 and Command2
 * call montaTabela for size positions 1 or 26; it rebuilds the grid and keeps the table in
 * m_tabela. Print and export both go through imprime, which uses only that kept table: it fills
 * the hidden S fields and the TMP12 work table, then previews report TMP12 or writes an .xlsx file
 * named through a replaceable question.
 */
#include "stockgroup/grupos.h"

#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "products/referenciasgrupo.h"
#include "stockgroup/planilhagrupo.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>

namespace tavra {

namespace {

// The hidden S fields form two columns, S1 to S15 at x 8400 and S16 to S25 at 9600; S15 sits at y
// 1680 + 360 × 14 = 6720 and S16 starts again at 1680.
QList<DefControle> controles()
{
    using T = TipoControle;
    // clang-format off
    QList<DefControle> c = {
        {QStringLiteral("E1"), T::Combo, QString(), 120, 360, 2055, 315},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("SELECIONE O GRUPO"), 120, 120, 1515, 165, {}, Opcao::Negrito | Opcao::ForaDoTab},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 1080, 11655, 6855},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("01 a 25"), 2400, 120, 855, 315},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("26 a 50"), 2400, 480, 855, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("< IMPRIMIR TABELA"), 3360, 120, 1935, 315},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("VOLTA"), 10920, 360, 855, 315},
        {QStringLiteral("n"), T::Rotulo, QString(), 9600, 360, 975, 255, {}, Opcao::ForaDoTab | Opcao::Direita},
        {QStringLiteral("Command5"), T::Botao, QStringLiteral("< IMPRIMIR TABELA"), 3360, 480, 1935, 315},
    };
    // clang-format on
    // The size names printed beside the table: kept under the grid, out of sight.
    for (int i = 1; i <= TabelaGrupo::Tamanhos; ++i)
        c.append({QStringLiteral("S%1").arg(i),
                  T::Texto,
                  QString(),
                  i <= 15 ? 8400 : 9600,
                  1680 + 360 * (i <= 15 ? i - 1 : i - 16),
                  855,
                  285,
                  {},
                  Opcao::Oculto | Opcao::ForaDoTab});
    c.append({QStringLiteral("Command6"), T::Botao, QStringLiteral("< GERA TABELA EXCEL"), 5520, 120, 2055, 315});
    c.append({QStringLiteral("Command7"), T::Botao, QStringLiteral("< GERA TABELA EXCEL"), 5520, 480, 2055, 315});
    return c;
}

// The titles of the table as the store's screen always wrote them, each followed by the blanks that
// gave its column its width.
QStringList titulosComLargura(const TabelaGrupo& t)
{
    // These paddings give mostraCabecalho its column widths: six blanks after the first size name,
    // five after the last, four after the rest; a missing name is blanks alone.
    QStringList r{QStringLiteral("Refer. "), QStringLiteral("Descrição do produto") + QString(24, QLatin1Char(' ')),
                  QStringLiteral("Vlr.a vista"), QStringLiteral("Vlr.a prazo")};
    for (int k = 0; k < TabelaGrupo::Tamanhos; ++k)
        r << t.tamanhos().value(k) + QString(k == 0 ? 6 : (k == TabelaGrupo::Tamanhos - 1 ? 5 : 4), QLatin1Char(' '));
    return r;
}

QString perguntaArquivo(QWidget* pai, const QString& sugerido)
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString arquivo =
        DialogoArquivo::salvaComo(pai, QStringLiteral("Gerar tabela Excel"),
                                  QDir(documentos.isEmpty() ? QDir::homePath() : documentos).filePath(sugerido),
                                  QStringLiteral("Planilha do Excel (*.xlsx)"));
    // A name chosen without .xlsx gets it added; the check ignores case, so "a.XLSX" is kept as it
    // is.
    if (!arquivo.isEmpty() && !arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".xlsx");
    return arquivo;
}

GRUPOS::EscolheArquivo& escolhaArquivo()
{
    // A function-local static created with perguntaArquivo on first use; defineEscolhaArquivo
    // assigns through this same reference.
    static GRUPOS::EscolheArquivo escolha = perguntaArquivo;
    return escolha;
}

// A file name from the group: letters and digits kept, anything else a hyphen.
QString nomeSugerido(const QString& grupo)
{
    QString nome;
    // Accented letters count as letters, so group "Calças Jeans" gives
    // "estoque-Calças-Jeans.xlsx"; a blank group gives "estoque-grupo.xlsx" and names are cut at
    // 60 characters.
    for (const QChar c : grupo.trimmed())
        nome += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return QStringLiteral("estoque-%1.xlsx").arg(nome.isEmpty() ? QStringLiteral("grupo") : nome.left(60));
}

} // namespace

void GRUPOS::defineEscolhaArquivo(EscolheArquivo escolha)
{
    // An empty function brings back the file dialog, so the export always has a question to ask.
    escolhaArquivo() = escolha ? std::move(escolha) : EscolheArquivo(perguntaArquivo);
}

GRUPOS::GRUPOS(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("GRUPOS"));
    setWindowTitle(QStringLiteral("Estoque por grupo"));
    constroiFormulario(this, controles());
    tamanhoTwips(this, 11895, 8100);
    setFixedSize(size());

    auto* rotulo = controle<QLabel>(this, QStringLiteral("Label3"));
    QFont f = rotulo->font();
    f.setPointSizeF(6.75);
    f.setBold(true);
    rotulo->setFont(f);

    m_grupo = controle<QComboBox>(this, QStringLiteral("E1"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_contador = controle<QLabel>(this, QStringLiteral("n"));
    // Blank titles hold the 29 columns until mostraCabecalho writes the real ones; raise keeps the
    // grid above the hidden S fields placed under it.
    m_grade->setColumnCount(TabelaGrupo::Colunas);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setHorizontalHeaderLabels(QStringList(TabelaGrupo::Colunas, QString()));
    m_grade->raise();

    // The edit text is cleared after loading so no group is preselected.
    CarregaListaOpcoes(listaGruposProduto(), m_grupo);
    m_grupo->setEditText(QString());

    // Command1 builds sizes 1 to 25, Command2 sizes 26 to 50.
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this,
            [this] { montaTabela(1); });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            [this] { montaTabela(26); });
    for (const char* nome : {"Command3", "Command5"})
        connect(controle<QPushButton>(this, QLatin1String(nome)), &QPushButton::clicked, this,
                [this] { imprime(false); });
    for (const char* nome : {"Command6", "Command7"})
        connect(controle<QPushButton>(this, QLatin1String(nome)), &QPushButton::clicked, this,
                [this] { imprime(true); });
    connect(controle<QPushButton>(this, QStringLiteral("Command4")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    instalaComboAutoCompleta(m_grupo);
    CentralizaForm(this);
    setFocusProxy(m_grupo);
}

// Headers show the trimmed titles, but widths are measured on the padded ones plus 10 pixels; the
// last column is right-aligned, as its cells are in adicionaLinha.
void GRUPOS::mostraCabecalho(const TabelaGrupo& tabela)
{
    const QStringList titulos = titulosComLargura(tabela);
    const QFontMetrics medida(m_grade->horizontalHeader()->font());
    for (int c = 0; c < TabelaGrupo::Colunas; ++c) {
        auto* item = new QTableWidgetItem(titulos.at(c).trimmed());
        const Qt::Alignment lado = c == TabelaGrupo::Colunas - 1 ? Qt::AlignRight : Qt::AlignLeft;
        item->setTextAlignment(lado | Qt::AlignVCenter);
        m_grade->setHorizontalHeaderItem(c, item);
        m_grade->setColumnWidth(c, medida.horizontalAdvance(titulos.at(c)) + 10);
    }
}

// linha.value(c) gives an empty cell for any column a short line lacks.
void GRUPOS::adicionaLinha(const QStringList& linha)
{
    const int l = m_grade->rowCount();
    m_grade->insertRow(l);
    for (int c = 0; c < TabelaGrupo::Colunas; ++c) {
        auto* item = new QTableWidgetItem(linha.value(c));
        const Qt::Alignment lado = c == TabelaGrupo::Colunas - 1 ? Qt::AlignRight : Qt::AlignLeft;
        item->setTextAlignment(lado | Qt::AlignVCenter);
        m_grade->setItem(l, c, item);
    }
}

void GRUPOS::montaTabela(int primeira)
{
    // The group is compared without the blanks around it; only blanks is no group.
    const QString grupo = m_grupo->currentText().trimmed();
    if (grupo.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Primeiro selecione o grupo."));
        m_grupo->setFocus();
        return;
    }
    // Each repaint draws the counter at once, so the count moves while monta runs synchronously,
    // not only after it returns.
    m_contador->setText(QStringLiteral("0"));
    m_contador->repaint();
    const std::optional<TabelaGrupo> tabela = TabelaGrupo::monta(grupo, primeira, [this](int n) {
        m_contador->setText(QString::number(n));
        m_contador->repaint();
    });
    // Grid and kept table are emptied before the result is checked, so after a failed build
    // imprime refuses rather than printing the previous table.
    m_grade->setRowCount(0);
    m_tabela.reset();
    if (!tabela) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_tabela = tabela;
    mostraCabecalho(*tabela);
    m_grade->setUpdatesEnabled(false);
    for (const QStringList& linha : tabela->linhas())
        adicionaLinha(linha);
    // A column is as wide as its title, and wider where a figure needs it: no price or stock is
    // ever shown cut.
    const QFontMetrics medida(m_grade->font());
    // Widths only grow: a column set to 70 by its title, with a widest figure measuring 75,
    // becomes 75 + 12 = 87.
    for (int c = 0; c < TabelaGrupo::Colunas; ++c) {
        int largura = m_grade->columnWidth(c);
        for (const QStringList& linha : tabela->linhas())
            largura = qMax(largura, medida.horizontalAdvance(linha.value(c)) + 12);
        m_grade->setColumnWidth(c, largura);
    }
    m_grade->setUpdatesEnabled(true);
}

void GRUPOS::imprime(bool planilha)
{
    // A group with no references counts as no search.
    if (!m_tabela || m_tabela->vazia()) {
        Mensagem::aviso(QStringLiteral("Faça a busca antes da impressão."));
        return;
    }
    // What is printed is the table as it was built: its group and the size names of its own half, so
    // every figure stands under the name of its size.
    for (int i = 0; i < TabelaGrupo::Tamanhos; ++i)
        defineTexto(controle(this, QStringLiteral("S%1").arg(i + 1)), m_tabela->tamanhos().at(i));

    // The file is asked for before TMP12 is written, so cancelling leaves the work table
    // untouched; the extension is checked again since a replaced question may omit it.
    QString arquivo;
    if (planilha) {
        arquivo = escolhaArquivo()(this, nomeSugerido(m_tabela->grupo()));
        if (arquivo.isEmpty())
            return;
        if (!arquivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            arquivo += QLatin1String(".xlsx");
    }
    // TMP12 is filled for both outputs, and a failure there stops either one before anything is
    // shown or written.
    if (!m_tabela->gravaTrabalho()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    bool ok = false;
    if (planilha) {
        QString erro;
        // The reason is only logged; the user sees the generic message.
        ok = PlanilhaGrupo::escreve(*m_tabela, arquivo, &erro);
        if (!ok)
            qWarning().noquote() << "estoque por grupo:" << erro;
    } else {
        Relatorio r;
        r.modelo = QStringLiteral("TMP12");
        r.tabela = QStringLiteral("TMP12");
        ok = ImprimeRelatorio(r, Destino::Visualizar);
    }
    // A failed preview points to the printer, a failed export to the generic message.
    if (!ok)
        Mensagem::aviso(planilha ? Textos::OperacaoNaoRealizada : Textos::VerifiqueImpressora);
}

} // namespace tavra
