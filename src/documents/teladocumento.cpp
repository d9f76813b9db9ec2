/*
 * Provides the common parts of the document-book screens and their searches. TelaLivro holds the
 * fields that ligaCampos binds and sends each field the clerk leaves, through a SaidaCampo, to
 * saiCampo and on to the subclass hooks. It also tracks the proposed number, the loaded document
 * and the store data. ligaCampos must run before pesquisa or imprime, since the field pointers
 * start null. BuscaDocumentos builds its form from a Desenho plus the period and name controls,
 * turns each VER into a call of the subclass's linhas, and passes a chosen row's number to
 * entrega.
 */
#include "documents/teladocumento.h"

#include "documents/valordocumento.h"

#include "common/campomascara.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

namespace {

// The register may hold tens of thousands of names: a name drop-down reads only the first beginning with what
// the clerk types.
ListaPorPrefixo* listaDoCadastro(QObject* dono)
{
    return new ListaPorPrefixo(
        [](const QString& prefixo, int maximo) { return ConsultaPessoa::nomesCadastroComecando(prefixo, maximo); },
        dono);
}

} // namespace

// The menu is built after every button is wired, so its entries follow the order of comandos. Menu
// and button names are read as Latin-1, caption and tip as UTF-8, and each named button must exist
// on the screen's form.
void ligaComandos(QMainWindow* tela, const QList<ComandoTela>& comandos)
{
    QList<EntradaMenu> menu;
    for (const ComandoTela& c : comandos) {
        menu.append({QString::fromLatin1(c.menu), QString::fromUtf8(c.legenda), c.acao});
        auto* botao = controle<QPushButton>(tela, QString::fromLatin1(c.botao));
        botao->setIcon(tela->style()->standardIcon(c.icone));
        botao->setToolTip(QString::fromUtf8(c.dica));
        QObject::connect(botao, &QPushButton::clicked, tela, c.acao);
    }
    montaMenu(tela, menu);
}

// The action captures the screen pointer, so the command must not outlive the screen.
ComandoTela comandoVolta(QMainWindow* tela, const char* menu, const char* botao)
{
    return {menu, "Volta", botao, QStyle::SP_DialogCloseButton, "Volta", [tela] { tela->close(); }};
}

// The failed read is checked before the empty case, so a register that cannot be read is reported
// rather than passing as an unknown name. On an unknown name the field keeps what was typed.
std::optional<ConsultaPessoa::DadosDocumento> pessoaDoCampo(QWidget* campo)
{
    const auto pessoa = ConsultaPessoa::dadosDocumento(textoDe(campo));
    if (pessoa.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return std::nullopt;
    }
    if (!pessoa)
        return std::nullopt;
    defineTexto(campo, pessoa->nome);
    return *pessoa;
}

bool recusaCampo(QWidget* campo, const QString& mensagem)
{
    Mensagem::aviso(mensagem);
    voltaAoRecusado(campo);
    return false;
}

bool preenchido(QWidget* campo, const QString& mensagem)
{
    // Short-circuits: a filled field never reaches recusaCampo. A field holding only blanks, such
    // as "   ", trims to empty and is refused with the message, giving false.
    return !textoDe(campo).trimmed().isEmpty() || recusaCampo(campo, mensagem);
}

// The book is held by reference, so it must outlive the screen.
TelaLivro::TelaLivro(const LivroDocumentos& livro, QString naoLocalizado, QWidget* parent)
    : QMainWindow(parent), m_livro(livro), m_naoLocalizado(std::move(naoLocalizado))
{}

void TelaLivro::ligaCampos(const QString& numero, const QString& pessoa, const QString& valor, const QString& extenso,
                           QString (*extensoDe)(const QString&), const QList<QWidget*>& outros)
{
    m_numero = controle<QLineEdit>(this, numero);
    m_pessoa = controle<QComboBox>(this, pessoa);
    m_valor = controle<CampoMascara>(this, valor);
    m_extenso = controle<QLineEdit>(this, extenso);
    m_extensoDe = extensoDe;
    aplicaMascaraValor(m_valor);
    m_numero->setAlignment(Qt::AlignCenter);
    aplicaNumeroLoja(m_numero, LivroDocumentos::LarguraNumero);
    // The number field is not watched; only the person, the amount and the outros fields reach
    // saiCampo.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiCampo(campo); });
    m_saida->observa(QList<QWidget*>{m_pessoa, m_valor} + outros);
    if (!ConsultaPessoa::quantidadeCadastro())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_pessoa->setModel(listaDoCadastro(this));
    instalaComboAutoCompleta(m_pessoa);
    m_pessoa->setEditText(QString());
    // A failed read only warns here, and temLoja reads again when a save needs the data, so
    // opening the screen is not blocked by it.
    m_loja = DadosLoja::le();
    if (!m_loja)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

bool TelaLivro::temLoja()
{
    if (!m_loja)
        m_loja = DadosLoja::le();
    if (!m_loja)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    return m_loja.has_value();
}

// The words are rebuilt from the amount text on every exit, so they follow each edit. A person not
// found leaves the other fields untouched, since copiaPessoa is not called.
void TelaLivro::saiCampo(QWidget* campo)
{
    if (campo == m_valor) {
        m_extenso->setText(m_extensoDe(m_valor->texto()));
    } else if (campo == m_pessoa) {
        if (const auto pessoa = pessoaDoCampo(m_pessoa))
            copiaPessoa(*pessoa);
    } else {
        saiOutroCampo(campo);
    }
}

// The pending field exit is completed first, so the words of an amount just typed are in place.
// When concluiCampoAtual gives false, the search is not opened.
void TelaLivro::pesquisa()
{
    if (!m_saida->concluiCampoAtual())
        return;
    abreBusca();
}

// The number is set before recebeNumero, so the subclass reads it from the field. Afterwards the
// screen comes forward with the number selected, ready to be typed over.
void TelaLivro::escolhido(const QString& numero)
{
    m_numero->setText(numero);
    recebeNumero();
    activateWindow();
    m_numero->setFocus();
    m_numero->selectAll();
}

void TelaLivro::proximoNumero()
{
    // No number proposed when the book cannot be read: the clerk is told, not left with an empty number as
    // if nothing were wrong.
    const auto numero = m_livro.proximoNumero();
    m_proposto = numero.value_or(QString());
    m_numero->setText(m_proposto);
    // Nothing stays loaded, so a delete or ehCarregado never applies the previous document to the
    // new number.
    m_carregado.reset();
    if (!numero)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

// False when nothing is loaded; numbers are compared as exact text, so "12" and "00012" differ.
bool TelaLivro::ehCarregado(const QString& numero) const
{
    return m_carregado && m_carregado->numero == numero;
}

// On any result but Feito the screen state is left as it was, and numeroOcupado goes into the
// message. On success the stored number replaces the one on screen (it may differ from the
// proposed one), and the saved row becomes the loaded one, so a delete right after targets it.
void TelaLivro::concluiGravacao(Resultado resultado, const LivroDocumentos::Origem& gravado, const QString& feito,
                                const QString& numeroOcupado)
{
    if (resultado != Resultado::Feito) {
        Mensagem::recusa(resultado, Textos::Ato::Gravar, {.ocupado = numeroOcupado}, Mensagem::Falha::ComoErro);
        return;
    }
    m_numero->setText(gravado.numero);
    m_proposto.clear();
    m_carregado = gravado;
    Mensagem::aviso(feito);
    ProximaEntrada::gravou(this);
}

// A document must be loaded, since m_carregado is dereferenced without a check. Ampulheta::desliga
// runs before any message; on refusal the clerk is told why and m_carregado stays as it was.
bool TelaLivro::apagaCarregado()
{
    Ampulheta ampulheta;
    const Resultado c = m_livro.apaga(*m_carregado);
    Ampulheta::desliga();
    if (c == Resultado::Feito)
        return true;
    Mensagem::recusa(c, Textos::Ato::Excluir, {}, Mensagem::Falha::ComoErro);
    return false;
}

// The printout comes from the stored row, not the fields. An empty number or a false podeImprimir
// skips the read and gives an empty result that is not a failure, so the clerk gets
// m_naoLocalizado.
void TelaLivro::imprime()
{
    if (!m_saida->concluiCampoAtual())
        return;
    const QString numero = m_numero->text().trimmed();
    const auto guardado = numero.isEmpty() || !podeImprimir() ? Achado<LivroDocumentos::Lido>() : m_livro.le(numero);
    if (guardado.falhou()) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!guardado) {
        Mensagem::aviso(m_naoLocalizado);
        return;
    }
    // A document whose amount gives no words is no document to hand over.
    if (!ValorDocumento::extenso(m_livro.valor(*guardado))) {
        Mensagem::aviso(Textos::ValorInvalido);
        return;
    }
    if (!SelecionaImpressora(TipoImpressora::Pagina, m_livro.tabela()))
        return;
    Relatorio r;
    r.modelo = m_livro.tabela();
    r.tabela = m_livro.tabela();
    r.filtro.igual(QStringLiteral("CODIGO"), numero);
    // Named in the print system's queue by what it is and its number.
    const QString qual = m_livro.tabela() == QLatin1String("DP")     ? QStringLiteral("Duplicata")
                         : m_livro.tabela() == QLatin1String("RECI") ? QStringLiteral("Recibo")
                                                                     : windowTitle().trimmed();
    // For example, table RECI and number 00012 give "Recibo 00012"; the trim leaves just the
    // number when the window title is empty.
    r.documento = QStringLiteral("%1 %2").arg(qual, numero).trimmed();
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::erro(Textos::VerifiqueImpressora);
}

// The typed characters must number exactly eight and form a real day. "3102" (partly typed) and
// "31022024" (no such day) both become today's date.
void regraDataBusca(CampoMascara* campo)
{
    if (campo->digitado().size() != 8 || !DataSQL(campo->digitado()).isValid())
        campo->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

namespace {

// What every search starts with: the period (A2, A3) and its button, then the name field and its button.
QList<DefControle> controlesBusca(const QString& rotuloInicio, const QString& campoNome)
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    // clang-format off
    return {
        {QStringLiteral("lblA2"), T::Rotulo, rotuloInicio, 120, 120, 1500, 255},
        {QStringLiteral("A2"), T::Mascara, QString(), 120, 390, 1500, 315, {}, 0, data},
        {QStringLiteral("lblA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1800, 120, 1500, 255},
        {QStringLiteral("A3"), T::Mascara, QString(), 1800, 390, 1500, 315, {}, 0, data},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("VER"), 3420, 360, 750, 375},
        {QStringLiteral("lbl") + campoNome, T::Rotulo, QStringLiteral("CLIENTE:"), 120, 840, 1500, 255},
        {campoNome, T::Combo, QString(), 120, 1110, 5400, 315},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("VER"), 5640, 1080, 750, 375},
    };
    // clang-format on
}

} // namespace

BuscaDocumentos::BuscaDocumentos(const Desenho& desenho, QWidget* parent)
    : QWidget(parent), m_colunaValor(desenho.colunaValor), m_colunaNumero(desenho.colunaNumero),
      m_semNomeLimpa(desenho.semNomeLimpa)
{
    setWindowTitle(desenho.titulo);
    // The period and name controls come first, then desenho.controles, which must supply Grid1 and
    // the back button. TL may be absent, which is why m_total is checked wherever it is used.
    constroiFormulario(this, controlesBusca(desenho.rotuloInicio, desenho.campoNome) + desenho.controles);
    tamanhoTwips(this, desenho.largura, desenho.altura);
    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    // A period's day that does not exist becomes today's, and the clerk is told.
    for (QLineEdit* d : {m_inicio, m_fim})
        aplicaData(d, RegraData::Hoje, SentidoData::Periodo);
    m_nome = controle<QComboBox>(this, desenho.campoNome);
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_total = controle<QLabel>(this, QStringLiteral("TL"));
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this,
            &BuscaDocumentos::buscaPeriodo);
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this,
            &BuscaDocumentos::buscaCliente);
    connect(controle<QPushButton>(this, desenho.botaoVolta), &QPushButton::clicked, this, &QWidget::close);

    for (QWidget* w : {static_cast<QWidget*>(m_inicio), static_cast<QWidget*>(m_fim), static_cast<QWidget*>(m_nome)})
        w->setProperty("semCorFoco", true);
    // Leaving the name field fixes the end date, which happens only when saidaNomeConfereFim is
    // set, since only then is that field watched. Leaving a date field fixes that field itself.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) {
        if (campo == m_nome)
            regraDataBusca(m_fim);
        else if (auto* data = qobject_cast<CampoMascara*>(campo))
            regraDataBusca(data);
    });
    m_saida->observa({m_inicio, m_fim});
    if (desenho.saidaNomeConfereFim)
        m_saida->observa({m_nome});
    instalaTeclado(this);

    m_grade->setColumnCount(int(desenho.titulos.size()));
    m_grade->setHorizontalHeaderLabels(desenho.titulos);
    for (int i = 0; i < desenho.larguras.size(); ++i)
        m_grade->setColumnWidth(i, twips(desenho.larguras.at(i)));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);

    const QString hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    m_inicio->setTexto(hoje);
    m_fim->setTexto(hoje);
    if (!ConsultaPessoa::quantidadeCadastro())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_nome->setModel(listaDoCadastro(this));
    instalaComboAutoCompleta(m_nome);
    m_nome->setEditText(QString());
    CentralizaForm(this);
    m_inicio->setFocus();
}

void BuscaDocumentos::buscaPeriodo()
{
    if (!m_saida->concluiCampoAtual())
        return;
    mostra(QString());
}

void BuscaDocumentos::buscaCliente()
{
    if (!m_saida->concluiCampoAtual())
        return;
    // A blank name never searches: the grid is emptied only when semNomeLimpa is set, otherwise
    // the last listing stays. A non-blank name is passed untrimmed.
    if (m_nome->currentText().trimmed().isEmpty()) {
        if (m_semNomeLimpa)
            m_grade->setRowCount(0);
        return;
    }
    mostra(m_nome->currentText());
}

void BuscaDocumentos::mostra(const QString& nome)
{
    // Dates are fixed before the query, so a field holding no real day is searched as today. The
    // grid and total are reset first, so a failed read leaves an empty grid and a total of 0.
    regraDataBusca(m_inicio);
    regraDataBusca(m_fim);
    m_grade->setRowCount(0);
    if (m_total)
        m_total->setText(QStringLiteral("0"));
    const auto achadas = linhas(DataSQL(m_inicio->texto()), DataSQL(m_fim->texto()), nome);
    if (!achadas) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    // Rows worth 10,00 and 2,50 give 12,50; with no rows the label keeps "0". Only the column
    // m_colunaValor is right-aligned.
    Money total;
    m_grade->setRowCount(int(achadas->size()));
    for (int i = 0; i < achadas->size(); ++i) {
        const Linha& l = achadas->at(i);
        for (int c = 0; c < l.celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(l.celulas.at(c));
            if (c == m_colunaValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grade->setItem(i, c, item);
        }
        total += l.valor;
    }
    if (m_total && !achadas->isEmpty())
        m_total->setText(total.toString());
    ZebraGrid(m_grade);
}

void BuscaDocumentos::escolhe(int linha)
{
    // A row with no item in the number column is ignored. The number is copied out before the
    // window closes and only then handed to entrega.
    const QTableWidgetItem* item = m_grade->item(linha, m_colunaNumero);
    if (!item)
        return;
    const QString numero = item->text();
    close();
    entrega(numero);
}

} // namespace tavra
