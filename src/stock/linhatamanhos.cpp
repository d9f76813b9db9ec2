#include "stock/linhatamanhos.h"

#include "common/campomascara.h"
#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/leitorcodigos.h"
#include "common/limitepecas.h"
#include "common/limitevalor.h"
#include "common/linharecusa.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stock/quantidade.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace tavra {

namespace {

const QColor Preto(0, 0, 0);
const QColor AzulRotulo(0, 0, 192);
constexpr int ColQtda = NumeroTamanhos + 1;
constexpr int ColCusto = NumeroTamanhos + 2;
constexpr int ColSubtotal = NumeroTamanhos + 3;
constexpr int ColEtiqueta = NumeroTamanhos + 4;

void celula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* item = g->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        g->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

} // namespace

LinhaTamanhos::LinhaTamanhos(QWidget* janela, Opcoes opcoes)
    : QObject(janela), GR(controle<QLineEdit>(janela, QStringLiteral("GR"))),
      CD(controle<QLineEdit>(janela, QStringLiteral("CD"))), ES(controle<QLabel>(janela, QStringLiteral("ES"))),
      E2(controle<QComboBox>(janela, QStringLiteral("E2"))), E6(controle<QLabel>(janela, QStringLiteral("E6"))),
      E7(controle<CampoMascara>(janela, QStringLiteral("E7"))), ET(controle<QComboBox>(janela, QStringLiteral("ET"))),
      grade(controle<QTableWidget>(janela, QStringLiteral("Grid1"))),
      nr(controle<QLabel>(janela, QStringLiteral("nr"))), TL(controle<QLabel>(janela, QStringLiteral("TL"))),
      TT(controle<CampoMascara>(janela, QStringLiteral("TT"))),
      recusa(controle<QLabel>(janela, QStringLiteral("Recusa"))), m_opcoes(std::move(opcoes))
{
    preparaLinhaRecusa(recusa);
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        A.append(controle<QLabel>(janela, QStringLiteral("A%1").arg(n)));
        X.append(controle<QLineEdit>(janela, QStringLiteral("X%1").arg(n)));
    }
    for (QLabel* l : {ES, E6, nr, TL})
        rotuloClaro(l);
    for (QLabel* l : std::as_const(A))
        rotuloClaro(l);

    ET->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    ET->setEditText(QString());
    // Pieces are whole in every size, as many as the box shows.
    const int maximoPecas = QString(m_opcoes.maximoDigitosTamanho, QLatin1Char('9')).toInt();
    for (QLineEdit* x : std::as_const(X)) {
        aplicaQuantidade(x, 0, maximoPecas);
        LimitePecas::aplica(x);
    }
    aplicaMascaraValor(E7);
    // A cost far above the one the product is registered with is a slip (a label typed there, zeros too many).
    LimiteValor::aplica(
        E7, [this] { return m_custoCadastrado; }, QStringLiteral("o custo cadastrado"));
    aplicaMascaraValor(TT);
    instalaComboAutoCompleta(E2);

    grade->setColumnCount(ColEtiqueta + 1);
    grade->setRowCount(0);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this] {
        const int linha = grade->currentRow();
        if (linha >= 0 && linha < grade->rowCount())
            m_opcoes.retira(linha);
    });
    limpaTamanhos();
}

void LinhaTamanhos::rotuloClaro(QLabel* l)
{
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, AzulRotulo);
    l->setPalette(p);
}

void LinhaTamanhos::diminuiLegendas(QWidget* janela, const QStringList& fora)
{
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!l->objectName().startsWith(QLatin1String("lb")) || fora.contains(l->objectName()))
            continue;
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        l->setFont(f);
    }
}

void LinhaTamanhos::carregaGrade()
{
    const std::optional<QStringList> nomesLidos = GradeTamanhos::le();
    if (!nomesLidos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    const QStringList nomes = nomesLidos.value_or(QStringList());
    QStringList titulos{QStringLiteral("Referência")};
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const QString nome = nomes.value(n - 1);
        A[n - 1]->setText(nome);
        titulos << nome;
    }
    titulos << QStringLiteral("Qtda.") << QStringLiteral("Custo") << QStringLiteral("Sub.Total")
            << QStringLiteral("Etiq.");
    grade->setHorizontalHeaderLabels(titulos);
    // Every column as wide as the largest number it may show: a size's pieces, the line's quantity,
    // the cost and the value of the line.
    const QFontMetrics fm(grade->font());
    const int folga = 14;
    grade->setColumnWidth(0, twips(900));
    const int larguraPecas =
        std::max(twips(600), fm.horizontalAdvance(QString(m_opcoes.maximoDigitosTamanho, QLatin1Char('9'))) + folga);
    for (int n = 1; n <= NumeroTamanhos; ++n)
        grade->setColumnWidth(n, larguraPecas);
    grade->setColumnWidth(ColQtda, std::max(twips(900), fm.horizontalAdvance(numeroSimples(MaximoPecas)) + folga));
    const int larguraValor = fm.horizontalAdvance(Money::fromRaw(ValorMaximoPadrao).toString()) + folga;
    grade->setColumnWidth(ColCusto, std::max(twips(1200), larguraValor));
    grade->setColumnWidth(ColSubtotal, std::max(twips(1200), larguraValor));
    grade->setColumnWidth(ColEtiqueta, twips(800));
}

SaidaCampo* LinhaTamanhos::ligaTeclado(QWidget* janela, std::function<void(QWidget*)> sai)
{
    instalaTeclado(janela);
    // Enter in the reference loads it at once and moves on only when it is a product: the keys queued
    // behind the Enter (the next code of a scanner) are never typed into another field for a refused one.
    GR->setProperty("enterTab", false);
    connect(GR, &QLineEdit::returnPressed, this, &LinhaTamanhos::enterNaReferencia);
    auto* saida = new SaidaCampo(janela, std::move(sai), [this](QWidget* campo) { entra(campo); });
    saida->observaTodos();
    // The labels are scanned here too: a scanned code is a code whatever has the focus, never a quantity
    // or header text.
    new LeitorCodigos(janela, [this](const QString& codigo) { recebeLeitura(codigo); });
    new ColagemCodigos(GR, [this](const QString& codigo) { recebeLeitura(codigo); });
    // Installed last so that it sees the keys of the money fields first: an amount refused keeps the clerk
    // in its field before the focus moves on.
    E7->installEventFilter(janela);
    TT->installEventFilter(janela);
    for (QLineEdit* x : std::as_const(X))
        x->installEventFilter(janela);
    grade->installEventFilter(janela);
    return saida;
}

void LinhaTamanhos::entra(QWidget* campo)
{
    if (campo == m_opcoes.primeiroCampo) {
        Ampulheta::desliga();
    } else if (campo == E7) {
        calculaQuantidade();
    } else if (campo == ET) {
        ET->setEditText(QStringLiteral("SIM"));
    } else if (auto* x = qobject_cast<QLineEdit*>(campo); x && X.contains(x)) {
        QPalette p = x->palette();
        p.setColor(QPalette::Text, Qt::black);
        x->setPalette(p);
    }
}

bool LinhaTamanhos::sai(QWidget* campo)
{
    // The focus moved by a scanned code, not by the clerk: the line's fields are not left as a Tab leaves
    // them (leaving the reference would load it again and empty the boxes, the label flag post the line).
    if (m_lendo && (campo == GR || campo == CD || campo == E2 || campo == ET))
        return true;
    // What leaving each of the line's fields does; leaving the label flag posts the line.
    const std::pair<const QWidget*, void (LinhaTamanhos::*)()> acoes[] = {
        {GR, &LinhaTamanhos::saiReferencia}, {CD, &LinhaTamanhos::saiCodigoFornecedor},
        {E2, &LinhaTamanhos::saiDescricao},  {ET, &LinhaTamanhos::saiEtiqueta},
        {TT, &LinhaTamanhos::saiTotal},
    };
    for (const auto& [dono, acao] : acoes) {
        if (dono == campo) {
            (this->*acao)();
            return true;
        }
    }
    return false;
}

void LinhaTamanhos::saiEtiqueta()
{
    lanca();
}

void LinhaTamanhos::saiTotal()
{
    m_opcoes.defineTotal(totalDigitado());
}

void LinhaTamanhos::focaDepois(QWidget* campo)
{
    // Moving the focus from inside a focus change would fight the move under way. A label scanned meanwhile (held
    // behind a box, handed over as it closed) has put the clerk where it counted: leaving that box for this field
    // would load its reference again and drop the piece.
    const int leituras = m_leituras;
    QTimer::singleShot(0, campo, [this, campo, leituras] {
        if (m_leituras != leituras)
            return;
        if (m_opcoes.mostra)
            m_opcoes.mostra(campo);
        else
            campo->setFocus(Qt::OtherFocusReason);
    });
}

void LinhaTamanhos::pintaTamanho(QLineEdit* caixa, const QColor& cor)
{
    QPalette p = caixa->palette();
    p.setColor(QPalette::Base, cor);
    // Typed pieces stay readable on a black box.
    p.setColor(QPalette::Text, cor == Preto ? Qt::white : Qt::black);
    caixa->setPalette(p);
}

void LinhaTamanhos::limpaTamanhos()
{
    for (QLineEdit* x : std::as_const(X)) {
        x->clear();
        pintaTamanho(x, Preto);
    }
}

void LinhaTamanhos::calculaQuantidade()
{
    double soma = 0;
    for (const QLineEdit* x : std::as_const(X))
        soma += leQuantidade(x->text());
    E6->setText(numeroSimples(soma));
}

void LinhaTamanhos::saiReferencia()
{
    if (std::exchange(m_carregadaPeloEnter, false))
        return;
    // A label typed here goes on to the box of its size.
    if (carregaReferencia() && m_tamanhoLido > 0)
        focaDepois(X[m_tamanhoLido - 1]);
}

void LinhaTamanhos::enterNaReferencia()
{
    if (!carregaReferencia()) {
        if (GR->text().trimmed().isEmpty()) {
            // Empty: on to the supplier's code or the description, which find a reference.
            m_carregadaPeloEnter = true;
            EnterTab(GR);
            return;
        }
        GR->selectAll();
        return;
    }
    m_carregadaPeloEnter = true;
    if (m_tamanhoLido > 0) {
        QLineEdit* caixa = X[m_tamanhoLido - 1];
        if (m_opcoes.mostra)
            m_opcoes.mostra(caixa);
        else
            caixa->setFocus(Qt::TabFocusReason);
        caixa->selectAll();
    } else {
        EnterTab(GR);
    }
    m_carregadaPeloEnter = false;
}

bool LinhaTamanhos::resolvePecasPorLancar(bool* mesma)
{
    *mesma = false;
    calculaQuantidade();
    if (m_lendo || m_carregada.isEmpty() || m_lancada || leQuantidade(E6->text()) == 0)
        return true;
    const QString digitado = GR->text().trimmed();
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(digitado);
    if (lido.recusa.isEmpty() && lido.referencia == m_carregada) {
        // The same reference typed again: its pieces, cost and description stay as the clerk left them.
        GR->setText(m_carregada);
        m_tamanhoLido = lido.tamanho;
        *mesma = true;
        return true;
    }
    const QString pergunta = QStringLiteral("As %1 peças digitadas para a referência %2 ainda não foram lançadas. "
                                            "Deseja lançá-las antes de passar para outra referência?")
                                 .arg(E6->text(), m_carregada);
    if (!Mensagem::pergunta(pergunta))
        return true; // the clerk lets them go
    GR->setText(m_carregada);
    bool lancou = false;
    {
        // Posted where they are, the focus left to the reference typed next.
        const QScopedValueRollback<bool> lendo(m_lendo, true);
        lancou = lanca();
    }
    if (!lancou)
        return false;
    GR->setText(digitado);
    return true;
}

bool LinhaTamanhos::carregaReferencia()
{
    bool mesma = false;
    if (!resolvePecasPorLancar(&mesma))
        return false;
    if (mesma)
        return true;
    ES->setText(QStringLiteral("0"));
    E6->clear();
    E7->setTexto(QString());
    m_custoCadastrado.reset();
    E2->setEditText(QString());
    limpaTamanhos();
    if (!m_lendo)
        limpaLinhaRecusa(recusa);
    m_carregada.clear();
    m_tamanhoLido = 0;
    const QString digitado = GR->text().trimmed();
    if (digitado.isEmpty()) {
        GR->clear();
        ES->setText(m_opcoes.textoEstoque(QString()).value_or(QString()));
        return false;
    }
    // The label's six digits are the reference and the size; never read as another reference.
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(digitado);
    if (!lido.recusa.isEmpty()) {
        recusaNaLinha(recusa, lido.recusa);
        return false;
    }
    GR->setText(lido.referencia);

    const auto produto = ConsultaProduto::carrega(GR->text());
    if (produto.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    if (!produto) {
        recusaNaLinha(recusa, ConsultaProduto::referenciaNaoCadastrada(digitado));
        ES->setText(m_opcoes.textoEstoque(GR->text()).value_or(QString()));
        return false;
    }
    E2->setEditText(produto->descricao);
    E7->setTexto(produto->custo ? produto->custo->toPlainString() : QString());
    m_custoCadastrado = produto->custo;
    CD->setText(produto->codigoFornecedor);
    const QColor fundo = QApplication::palette().color(m_opcoes.fundoDoTamanho);
    for (int n = 0; n < NumeroTamanhos; ++n)
        if (produto->tamanhos[n])
            pintaTamanho(X[n], fundo);
    m_carregada = GR->text();
    m_lancada = false;
    m_tamanhoLido = lido.tamanho;
    // The stock of the reference over all its sizes.
    const std::optional<QString> estoque = m_opcoes.textoEstoque(GR->text());
    ES->setText(estoque.value_or(QString()));
    if (!estoque)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    return true;
}

void LinhaTamanhos::saiCodigoFornecedor()
{
    if (CD->text().trimmed().isEmpty() || !GR->text().trimmed().isEmpty())
        return;
    const auto gr = ConsultaProduto::referenciaDoFornecedor(CD->text().trimmed());
    if (gr.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (gr)
        GR->setText(*gr);
    focaDepois(GR);
}

void LinhaTamanhos::saiDescricao()
{
    if (!GR->text().trimmed().isEmpty())
        return;
    const auto gr = ConsultaProduto::referenciaDaDescricao(E2->currentText());
    if (gr.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (gr) {
        GR->setText(*gr);
        focaDepois(GR);
    }
}

void LinhaTamanhos::mostraLinhas(const QList<Movimento::Linha>& linhas)
{
    // Emptied first: no cell of a line taken out is left behind.
    grade->setRowCount(0);
    grade->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const Movimento::Linha& l = linhas.at(i);
        celula(grade, i, 0, l.referencia);
        // An empty size stays blank, so the sizes of the line stand out among the fifty.
        for (int n = 1; n <= NumeroTamanhos; ++n)
            celula(grade, i, n, l.tamanhos[n - 1] == 0 ? QString() : numeroSimples(l.tamanhos[n - 1]));
        celula(grade, i, ColQtda, numeroSimples(l.qtda));
        celula(grade, i, ColCusto, l.valor.toString());
        celula(grade, i, ColSubtotal, l.subtotal().toString());
        celula(grade, i, ColEtiqueta, l.etiqueta);
    }
}

void LinhaTamanhos::mostraTotais(double pecas, bool vazio, const Money& produtos, bool totalApagado, const Money& total)
{
    nr->setText(numeroSimples(pecas));
    TL->setText(vazio ? QStringLiteral("0") : produtos.toString());
    if (totalApagado)
        TT->setTexto(QString());
    else
        TT->setTexto(total.isZero() ? QStringLiteral("0") : total.toPlainString());
}

std::optional<Money> LinhaTamanhos::totalDigitado() const
{
    const QString t = TT->texto().trimmed();
    // A total the clerk cleared is left alone by the lines; otherwise it follows them.
    return t.isEmpty() ? std::nullopt : Money::parse(t);
}

bool LinhaTamanhos::cabeNosTotais(double pecas, const Money& produtos, const Money& total)
{
    const Money maximo = Money::fromRaw(ValorMaximoPadrao);
    const bool cabe = pecas <= MaximoPecas && Money::fromRaw(qAbs(produtos.raw())) <= maximo &&
                      Money::fromRaw(qAbs(total.raw())) <= maximo;
    if (!cabe)
        Mensagem::aviso(Textos::valorMuitoAlto(maximo));
    return cabe;
}

bool LinhaTamanhos::lanca()
{
    calculaQuantidade();
    if (ET->currentText().trimmed().isEmpty())
        ET->setEditText(QStringLiteral("SIM"));
    if (leQuantidade(E6->text()) == 0)
        return true;
    if (E7->texto().trimmed().isEmpty())
        E7->setTexto(QStringLiteral("0,00"));
    QString referencia = GR->text().trimmed();
    if (!referencia.isEmpty()) {
        // Only a product of the register is moved: stock of a reference that does not exist is stock no
        // list shows. The reference may have been typed again without leaving its field.
        if (referencia != m_carregada) {
            const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(referencia);
            const auto produto =
                lido.recusa.isEmpty() ? ConsultaProduto::carrega(lido.referencia) : Achado<ConsultaProduto::Dados>();
            if (produto.falhou()) {
                Mensagem::aviso(Textos::OperacaoNaoRealizada);
                return false;
            }
            if (!produto) {
                recusaNaLinha(recusa, lido.recusa.isEmpty() ? ConsultaProduto::referenciaNaoCadastrada(referencia)
                                                            : lido.recusa);
                focaDepois(GR);
                return false;
            }
            referencia = lido.referencia;
        }
        // The cost and the pieces are read as their fields take them, left or still being typed, whatever posts
        // the line: a text a field refuses stops it, and so does a cost far above the registered one or more pieces
        // in a size than a line takes without a word, unless the clerk confirms them.
        const std::optional<Money> custo = dinheiroAceito(E7);
        if (!custo)
            return false;
        Movimento::Linha l;
        l.referencia = referencia;
        for (int n = 0; n < NumeroTamanhos; ++n) {
            const std::optional<QString> pecas = valorAceito(X[n]);
            if (!pecas)
                return false;
            l.tamanhos[n] = leQuantidade(*pecas);
        }
        l.valor = *custo;
        l.etiqueta = ET->currentText().trimmed();
        if (!m_opcoes.aceita(l))
            return false;
        m_lancada = true;
        grade->setCurrentCell(grade->rowCount() - 1, 0);
    }
    CD->clear();
    E6->clear();
    E7->setTexto(QString());
    m_custoCadastrado.reset();
    E2->setEditText(QString());
    GR->clear();
    if (!m_lendo) {
        limpaLinhaRecusa(recusa);
        focaDepois(GR);
    }
    return true;
}

bool LinhaTamanhos::nomeiaSemProduto(const QString& referencia, const QString& codigo)
{
    const auto produto = ConsultaProduto::carrega(referencia);
    if (produto.falhou())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    else if (!produto)
        recusaNaLinha(recusa, ConsultaProduto::referenciaNaoCadastrada(codigo.trimmed()));
    return produto.falhou() || !produto;
}

void LinhaTamanhos::recebeLeitura(const QString& codigo)
{
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(codigo);
    if (!lido.recusa.isEmpty()) {
        recusaNaLinha(recusa, lido.recusa);
        return;
    }
    const QScopedValueRollback<bool> lendo(m_lendo, true);
    ++m_leituras;
    if (m_opcoes.antesDaLeitura)
        m_opcoes.antesDaLeitura();
    // A size box holding a text it refuses (a label typed where the pieces go, "1,5", "-3") is never counted on
    // from, nor posted: a code of the register waits, named with what the box refuses, until the clerk corrects
    // it; a code of no product is named as such, never as the box's fault.
    for (QLineEdit* x : std::as_const(X))
        if (const QString motivo = recusaDoTexto(x); !motivo.isEmpty()) {
            if (!nomeiaSemProduto(lido.referencia, codigo))
                recusaNaLinha(recusa, QStringLiteral("%1: %2").arg(codigo.trimmed(), motivo));
            mostraCampo(x);
            x->selectAll();
            return;
        }
    // A label is one piece in the clerk's hand, in its size: the product on the line counts one more,
    // another product first posts the line typed for the one before.
    const bool mesmo = lido.tamanho > 0 && !m_carregada.isEmpty() && lido.referencia == m_carregada &&
                       GR->text().trimmed() == m_carregada;
    if (!mesmo) {
        calculaQuantidade();
        const bool posta =
            !m_carregada.isEmpty() && GR->text().trimmed() == m_carregada && leQuantidade(E6->text()) != 0;
        // The line typed before it is posted first, never with a cost its field refuses, left or still being typed:
        // the code waits for the clerk to correct it. A code of no product is named as such, never as the cost's
        // fault.
        if (const QString motivo = posta ? recusaDoTexto(E7) : QString(); !motivo.isEmpty()) {
            if (!nomeiaSemProduto(lido.referencia, codigo))
                recusaNaLinha(recusa, QStringLiteral("%1: %2").arg(codigo.trimmed(), motivo));
            mostraCampo(E7);
            E7->selectAll();
            return;
        }
        // Its cost and pieces are read as a save reads them. Not posted (a cost or pieces the clerk did not
        // confirm), the code waits, named, for the clerk to correct the line.
        if (posta && !lanca()) {
            recusaNaLinha(
                recusa,
                QStringLiteral("%1: a linha da referência %2 não foi lançada.").arg(codigo.trimmed(), m_carregada));
            return;
        }
        GR->setText(codigo.trimmed());
        if (!carregaReferencia()) {
            mostraCampo(GR);
            GR->selectAll();
            return;
        }
    }
    if (lido.tamanho == 0) {
        mostraCampo(GR);
        return;
    }
    QLineEdit* caixa = X[lido.tamanho - 1];
    const QString mais = numeroSimples(leQuantidade(caixa->text()) + 1);
    if (mais.size() > m_opcoes.maximoDigitosTamanho)
        recusaNaLinha(recusa, QStringLiteral("Quantidade grande demais para o tamanho: %1.").arg(codigo.trimmed()));
    else
        caixa->setText(mais);
    calculaQuantidade();
    mostraCampo(caixa);
    caixa->selectAll();
}

void LinhaTamanhos::mostraCampo(QWidget* campo)
{
    if (m_opcoes.mostra)
        m_opcoes.mostra(campo);
    else
        campo->setFocus(Qt::OtherFocusReason);
}

bool LinhaTamanhos::linhaPorLancar()
{
    if (GR->text().trimmed().isEmpty() || GR->hasFocus())
        return false;
    calculaQuantidade();
    return leQuantidade(E6->text()) != 0;
}

void LinhaTamanhos::limpa()
{
    GR->clear();
    m_carregada.clear();
    limpaLinhaRecusa(recusa);
    E6->clear();
    E7->setTexto(QString());
    m_custoCadastrado.reset();
    E2->setEditText(QString());
    CD->clear();
    ES->setText(QStringLiteral("0"));
    limpaTamanhos();
}

bool feitoOuAvisa(const Movimento::Gravacao& g, Textos::Ato ato)
{
    if (g.recusada()) {
        Mensagem::aviso(Textos::recusa(g.conferencia, ato));
        return false;
    }
    if (!g.ok) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    return true;
}

void avisaRenumerado(const Movimento::Gravacao& g, const QString& digitado, const QString& semNumero,
                     const QString& ocupado)
{
    if (!g.renumerado)
        return;
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
    if (!oitoDigitos.match(digitado).hasMatch())
        Mensagem::aviso(semNumero.arg(g.codigo));
    else
        Mensagem::aviso(ocupado.arg(digitado, g.codigo));
}

} // namespace tavra
