// The counter sale and its product search by name, driven as a clerk does: codes typed and Enter, the
// closing fields filled and left, buttons pressed; then what the screen shows and which messages came up.

#include "accounts/baixaconta.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/codigoproduto.h"
#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/trabalhodigitado.h"
#include "people/registro.h"
#include "sales/bnome.h"
#include "sales/registro.h"
#include "sales/vendabalcao.h"
#include "sales/vendagravada.h"
#include "salesreports/registro.h"
#include "stockquery/registro.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/filateclas.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tela.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <optional>

using namespace tavra;
using teste::acha;
using teste::celula;
using teste::clica;
using teste::duploClique;
using teste::preenche;
using teste::tecla;
using teste::texto;

namespace {

const QDate Hoje(2024, 3, 15);

// Sizes T1..T50 (2 "P", 3 "M"); a shirt at 19,90 cash and 22,90 on instalments; a product without a
// price; products whose instalment price is the sub-total of the closing examples.
void montaLoja()
{
    teste::Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"))
        .referencia(QStringLiteral("0002"), QStringLiteral("CAMISETA LISA"))
        .referencia(QStringLiteral("0003"), QStringLiteral("SEM PRECO"), {}, {{QStringLiteral("E11"), QVariant()}})
        .referencia(QStringLiteral("0004"), QStringLiteral("CALÇA JEANS"))
        .referencia(QStringLiteral("0005"), QStringLiteral("meia soquete"));
    teste::Loja::insere(QStringLiteral("SALA"), {{QStringLiteral("X1"), QStringLiteral("0001")},
                                                 {QStringLiteral("X2"), QStringLiteral("ANA")}});
    teste::Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
}

// A product whose instalment price is that amount, under reference 0009.
void produtoDe(const QString& valor)
{
    teste::Loja().referencia(QStringLiteral("0009"), QStringLiteral("PRODUTO"), {},
                             {{QStringLiteral("E11"), Money::parse(valor)->toDb()}});
}

VENDA* abre()
{
    auto* w = qobject_cast<VENDA*>(Janelas::abre(QStringLiteral("VENDA")));
    teste::processa();
    return w;
}

int linhas(QWidget* w, const QString& grade)
{
    return acha<QTableWidget>(w, grade)->rowCount();
}

// "02- Nova venda": a sale typed and not recorded is given up when the counter asks.
void comecaNovaVenda(teste::Ambiente& amb, QWidget* w)
{
    if (!TrabalhoDigitado::perda(w).isEmpty())
        amb.respondeSim();
    clica(w, "Command7");
}

// Code and Enter, as a scanner does.
void codigo(QWidget* w, const QString& c)
{
    auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
    teste::foca(gr);
    gr->clear();
    teste::digita(gr, c);
    teste::enter(gr);
}

// A sale of one piece of 100,00 to MARIA taken to its closing page and split there into two instalments (CAIXA,
// DINHEIRO), by the given salesperson (none when empty); the sale is not yet recorded.
VENDA* vendaEmDuasParcelas(const QString& vendedor)
{
    montaLoja();
    produtoDe("100,00");
    auto* w = abre();
    teste::fechaEmDuasParcelas(w, QStringLiteral("000901"), vendedor);
    return w;
}

// The sale window on the store of montaLoja, one piece of 000103 read and the sale taken to its closing page.
VENDA* naPaginaDeFechamento()
{
    montaLoja();
    auto* w = abre();
    codigo(w, "000103");
    clica(w, "Command10");
    return w;
}

// The account of the first instalment of sale 00000001 still open.
QString parcelaAberta()
{
    return Banco::valor(QStringLiteral("SELECT MIN(CODIGO) FROM CONTAS WHERE VENDA = '00000001' AND BX = 'A'"))
        .toString();
}

// The keyboard alone: a key to whatever has the focus (tecla), text typed there, and the name of the control that
// has the focus (the box around a drop-down's text).
void digitaNoFoco(const QString& t)
{
    teste::digita(QApplication::focusWidget(), t);
}
// Typed into the instalment list a key at a time, as the clerk types: the first key opens the cell, the
// others go to it; Enter stores it.
void digitaNaCelula(const QString& texto)
{
    for (const QChar c : texto) {
        teste::digita(QApplication::focusWidget(), QString(c));
        teste::processa();
    }
    teste::enter(QApplication::focusWidget());
}
QString foco()
{
    QWidget* f = QApplication::focusWidget();
    if (f && qobject_cast<QComboBox*>(f->parentWidget()))
        f = f->parentWidget();
    return f ? f->objectName() : QString();
}

// A quantity typed over the one in the quantity field, then Enter, as the clerk does before a code.
void digitaQuantidade(QWidget* w, const QString& quantidade)
{
    auto* e7 = teste::acha<QLineEdit>(w, "E7");
    teste::foca(e7);
    e7->clear();
    teste::digita(e7, quantidade);
    teste::enter(e7);
}

// ---------------------------------------------------------------- the counter under a scanner

// The burst that follows every state of the window: good codes, an unknown one and a product without a price.
const QStringList Rajada{"000101", "000202", "999901", "000403", "000104",
                         "000301", "000205", "000406", "000107", "000208"};
const QString Desconhecido = QStringLiteral("999901: Código não encontrado.");
const QString SemPreco = QStringLiteral("000301: Produto sem preço.");

QStringList codigosBons()
{
    QStringList r = Rajada;
    r.removeAll(QStringLiteral("999901"));
    r.removeAll(QStringLiteral("000301"));
    return r;
}

// The pages of the sale window, and their controls as the window builds them: those the clerk can reach.
QList<QWidget*> paginas(QWidget* w)
{
    auto* abas = acha<QTabWidget>(w, "SSTab1");
    QList<QWidget*> r;
    for (int i = 0; i < abas->count(); ++i)
        r << abas->widget(i);
    return r;
}

template <class T> QList<T*> controlesAlcancaveis(QWidget* pagina)
{
    QList<T*> r;
    for (T* c : pagina->findChildren<T*>()) {
        auto* wc = static_cast<QWidget*>(c);
        if (wc->objectName().isEmpty() || !wc->isVisibleTo(pagina) || !wc->isEnabled() ||
            !(wc->focusPolicy() & Qt::TabFocus))
            continue;
        if (wc->parentWidget() && qobject_cast<QComboBox*>(wc->parentWidget()))
            continue; // the text of a drop-down: the drop-down itself is listed
        r << c;
    }
    return r;
}

int paginaDe(QWidget* w, const QString& nome)
{
    const QList<QWidget*> ps = paginas(w);
    for (int i = 0; i < ps.size(); ++i)
        if (controle<QWidget>(ps.at(i), nome))
            return i;
    return -1;
}

// The windows on screen besides the sale window (a window it opened, a box).
QList<QWidget*> outrasJanelas(QWidget* w)
{
    QList<QWidget*> r;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != w && t->isVisible() && !(t->windowType() == Qt::ToolTip) && !(t->windowType() == Qt::Popup))
            r << t;
    return r;
}

// Closes what the sale window opened as the clerk would: with Esc, or with the window's OK (its button "OK",
// else Enter where its focus is). What stays open after that is closed with the window's close box.
void fechaJanelas(QWidget* w, bool comEsc)
{
    for (QWidget* j : outrasJanelas(w)) {
        QPointer<QWidget> janela = j;
        QApplication::setActiveWindow(j);
        teste::processa();
        QWidget* alvo = j->focusWidget() ? j->focusWidget() : j;
        if (comEsc) {
            QTest::keyClick(alvo, Qt::Key_Escape);
        } else {
            QAbstractButton* ok = nullptr;
            for (QAbstractButton* b : j->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove(QLatin1Char('&')).trimmed().startsWith(QLatin1String("OK")))
                    ok = b;
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyClick(alvo, Qt::Key_Return);
        }
        teste::processa();
        if (janela && janela->isVisible())
            janela->close();
        teste::processa();
    }
    // The window manager gives the sale window the keyboard back.
    QApplication::setActiveWindow(w);
    teste::processa();
}

void removeParcelas(QWidget* w)
{
    auto* g = acha<QTableWidget>(w, "Grid3");
    while (g->rowCount() > 0) {
        const int antes = g->rowCount();
        teste::foca(g);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        if (g->rowCount() == antes)
            break;
    }
}

} // namespace

class TstVendaTela : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        vendas::registraJanelas();
        consultaestoque::registraJanelas();
        pessoas::registraJanelas();
        relatoriosvenda::registraJanelas();
    }

    void abertura()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Venda - Balcão"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        auto* abas = acha<QTabWidget>(w, "SSTab1");
        QCOMPARE(abas->currentIndex(), 0);
        QCOMPARE(abas->tabText(3), QStringLiteral("04- Histórico de compra do cliente"));
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(texto(w, "FP"), QStringLiteral("A PRAZO"));
        for (const char* nome : {"TL", "W1", "W2", "W3", "W4", "W5", "W6", "K2"})
            QCOMPARE(texto(w, nome), QStringLiteral("0,00"));
        for (const char* nome : {"DT", "T1", "T2"})
            QCOMPARE(texto(w, nome), QStringLiteral("15/03/2024"));
        QVERIFY(acha<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(acha<QComboBox>(w, "K4")->itemText(0), QStringLiteral("DINHEIRO"));
        QCOMPARE(acha<QComboBox>(w, "VEN")->itemText(0), QStringLiteral("ANA"));
        QCOMPARE(acha<QComboBox>(w, "T3")->itemText(0), QStringLiteral("ANA"));
        // The customer box reads the register when the clerk comes to it.
        clica(w, "Command10");
        teste::foca(acha(w, "c1"));
        QCOMPARE(acha<QComboBox>(w, "c1")->itemText(0), QStringLiteral("MARIA"));
        QCOMPARE(texto(w, "A3"), QStringLiteral("M"));
        QCOMPARE(acha<QTableWidget>(w, "Grid1")->horizontalHeaderItem(3)->text(), QStringLiteral("UNITÁRIO"));
        QVERIFY(amb.pedidos().isEmpty());
    }

    // One code after the other, as the clerk enters them: what the item list, the total and the product
    // fields show after each.
    void entradaDeItens_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("quantidade"); // typed before the code; empty: the "1" the screen has
        QTest::addColumn<QString>("cod");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("linha"); // the last line: quantity|product|size|unit|total
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("mensagem");

        const QString semMensagem;
        const QString desconhecido = QStringLiteral("Código não encontrado.");
        const QString tamanho = QStringLiteral("Tamanho inválido.");
        QTest::newRow("um por Enter, a prazo") << "A PRAZO"
                                               << ""
                                               << "000103" << 1 << "1|>000103-CAMISA POLO|M|22,90|22,90"
                                               << "22,90"
                                               << "CAMISA POLO" << semMensagem;
        QTest::newRow("à vista") << "A VISTA"
                                 << ""
                                 << "000102" << 1 << "1|>000102-CAMISA POLO|P|19,90|19,90"
                                 << "19,90"
                                 << "CAMISA POLO" << semMensagem;
        QTest::newRow("quantidade antes do código") << "A PRAZO"
                                                    << "3"
                                                    << "000250" << 1 << "3|>000250-CAMISETA LISA|T50|22,90|68,70"
                                                    << "68,70"
                                                    << "CAMISETA LISA" << semMensagem;
        QTest::newRow("código desconhecido") << "A PRAZO"
                                             << ""
                                             << "999901" << 0 << ""
                                             << "0,00"
                                             << "" << desconhecido;
        QTest::newRow("tamanho 00") << "A PRAZO"
                                    << ""
                                    << "000100" << 0 << ""
                                    << "0,00"
                                    << "" << tamanho;
        QTest::newRow("tamanho 51") << "A PRAZO"
                                    << ""
                                    << "000151" << 0 << ""
                                    << "0,00"
                                    << "" << tamanho;
        QTest::newRow("código curto") << "A PRAZO"
                                      << ""
                                      << "0001" << 0 << ""
                                      << "0,00"
                                      << "" << tamanho;
        QTest::newRow("tamanho livre da busca por nome") << "A PRAZO"
                                                         << ""
                                                         << "0002XX" << 0 << ""
                                                         << "0,00"
                                                         << "" << tamanho;
        // A quantity that is no whole number of pieces in range is refused whole: never cut to the digits the
        // field holds, its sign or comma dropped.
        for (const char* q : {"0", "1,5", "100000", "-1"})
            QTest::addRow("quantidade %s", q) << "A PRAZO" << QString::fromLatin1(q) << "000103" << 0 << ""
                                              << "0,00"
                                              << "" << VendaEmCurso::QuantidadeInvalida;
    }
    void entradaDeItens()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, quantidade);
        QFETCH(QString, cod);
        QFETCH(int, itens);
        QFETCH(QString, linha);
        QFETCH(QString, total);
        QFETCH(QString, descricao);
        QFETCH(QString, mensagem);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        acha<QComboBox>(w, "FP")->setCurrentText(tabela);
        if (!quantidade.isEmpty()) {
            // The quantity first; Enter there goes back to the code, whose Enter takes the item at once.
            digitaQuantidade(w, quantidade);
            QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        }
        codigo(w, cod);
        QCOMPARE(linhas(w, "Grid1"), itens);
        if (itens > 0) {
            QStringList l;
            for (int c = 0; c < 5; ++c)
                l << celula(w, "Grid1", itens - 1, c);
            QCOMPARE(l.join(QLatin1Char('|')), linha);
        }
        QCOMPARE(texto(w, "TL"), total);
        QCOMPARE(texto(w, "W1"), total);
        QCOMPARE(texto(w, "W3"), total);
        QCOMPARE(texto(w, "E2"), descricao);
        if (descricao.isEmpty()) {
            QCOMPARE(texto(w, "E11"), QString());
            QCOMPARE(texto(w, "TP"), QString());
        }
        // A refusal never raises a box, which would take the keys of the next code: the page's message line
        // names the code and says why.
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Recusa"), mensagem.isEmpty() ? QString() : cod + QStringLiteral(": ") + mensagem);
        // Ready for the next code.
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
    }

    // A product without a price is never handed over uncharged. Typed, it is named with the bell and the clerk
    // types its price, which takes the item; scanned, it is named and the codes behind it go on.
    void produtoSemPreco_data()
    {
        QTest::addColumn<bool>("lido");
        QTest::newRow("digitado") << false;
        QTest::newRow("lido pelo leitor") << true;
    }
    void produtoSemPreco()
    {
        QFETCH(bool, lido);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        if (lido) {
            teste::enfileiraTeclas(QStringLiteral("000301\n000103\n"));
            teste::esperaTeclas();
        } else {
            codigo(w, "000301");
        }
        QCOMPARE(texto(w, "Recusa"), QStringLiteral("000301: Produto sem preço."));
        QCOMPARE(amb.textos(), QStringList());
        if (lido) {
            QCOMPARE(linhas(w, "Grid1"), 1);
            QCOMPARE(celula(w, "Grid1", 0, 1), QStringLiteral(">000103-CAMISA POLO"));
            QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
            return;
        }
        QCOMPARE(linhas(w, "Grid1"), 0);
        QCOMPARE(texto(w, "E2"), QStringLiteral("SEM PRECO"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "E11"));
        teste::digita(acha(w, "E11"), "1000");
        teste::enter(acha(w, "E11"));
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(celula(w, "Grid1", 0, 1), QStringLiteral(">000301-SEM PRECO"));
        QCOMPARE(celula(w, "Grid1", 0, 4), QStringLiteral("1.000,00"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("1.000,00"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        // Charged at the price typed, it is no longer named as waiting for one.
        QCOMPARE(texto(w, "Recusa"), QString());
    }

    // A price of zero for a product without one charges nothing, and says so; the clerk is back at the code.
    void produtoSemPrecoAZero()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000301");
        QCOMPARE(QApplication::focusWidget(), acha(w, "E11"));
        teste::digita(acha(w, "E11"), "0");
        teste::enter(acha(w, "E11"));
        QCOMPARE(linhas(w, "Grid1"), 0);
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Recusa"),
                 QStringLiteral("000301: Preço inválido: o item não foi lançado. | 000301: Produto sem preço."));
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
    }

    // A code typed and left without Enter is looked up when the field is left: the item is that code's
    // product, never the one shown from the look-up before.
    void codigoSemEnterEhProcurado()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000103");
        auto* gr = acha<QLineEdit>(w, "GR");
        teste::digita(gr, "000402");
        QTest::keyClick(gr, Qt::Key_Tab);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(celula(w, "Grid1", 1, 1), QStringLiteral(">000402-CALÇA JEANS"));
        QCOMPARE(celula(w, "Grid1", 1, 2), QStringLiteral("P"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("45,80"));
        // An unknown code left the same way adds nothing and shows nothing of the product before.
        teste::digita(gr, "777701");
        QTest::keyClick(gr, Qt::Key_Tab);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(texto(w, "E2"), QString());
        QCOMPARE(texto(w, "E11"), QString());
    }

    // A barcode scanner types each code and its Enter faster than the screen takes them, the next code
    // right behind: fifty codes queued at once are fifty items, in order, at every moment the clerk may
    // start scanning.
    void rajadaDoLeitor_data()
    {
        QTest::addColumn<QString>("momento");
        QTest::newRow("ao abrir") << "abrir";
        QTest::newRow("com quantidade 2 antes") << "quantidade";
        QTest::newRow("depois de 02- Nova venda") << "nova";
        QTest::newRow("depois de um estorno") << "estorno";
        QTest::newRow("depois de fechar o estoque com Enter") << "estoque";
        QTest::newRow("depois de retirar um item") << "retirada";
        QTest::newRow("depois de gravar a venda") << "gravada";
        // Another terminal holds the store as "01- Grava venda" is pressed; the burst comes during the wait.
        QTest::newRow("loja ocupada além da espera ao gravar") << "ocupada";
        QTest::newRow("loja solta durante a espera ao gravar") << "ocupadaSolta";
    }
    void rajadaDoLeitor()
    {
        QFETCH(QString, momento);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        auto* gr = acha<QLineEdit>(w, "GR");
        int primeira = 1;
        if (momento == QLatin1String("quantidade")) {
            digitaQuantidade(w, QStringLiteral("2"));
            primeira = 2;
        } else if (momento == QLatin1String("nova")) {
            codigo(w, "000103");
            clica(w, "Command10");
            comecaNovaVenda(amb, w);
        } else if (momento == QLatin1String("estorno")) {
            codigo(w, "000103");
            preenche(w, "K4", "DINHEIRO");
            preenche(w, "VEN", "ANA");
            clica(w, "Command2");
            amb.respondeSim();
            clica(w, "Command1");
            QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda estornada com sucesso."));
        } else if (momento == QLatin1String("estoque")) {
            // The clerk looks at the stock of a reference (quantity left empty, as the screen advises),
            // closes the stock window with Enter and goes on scanning.
            acha<QLineEdit>(w, "E7")->clear();
            teste::digita(gr, "000103");
            clica(w, "Command9");
            QPointer<QWidget> psest = Janelas::existente(QStringLiteral("PSEST"));
            QVERIFY(psest && psest->isVisible());
            QApplication::setActiveWindow(psest);
            teste::processa();
            teste::enter(QApplication::focusWidget());
            QVERIFY(!psest || !psest->isVisible()); // closing deletes it
            // The window manager gives the sale window the keyboard back.
            QApplication::setActiveWindow(w);
            teste::processa();
        } else if (momento == QLatin1String("retirada")) {
            // A wrong item taken back by a double-click: its figures come back into the entry fields.
            codigo(w, "000103");
            codigo(w, "000402");
            duploClique(acha<QTableWidget>(w, "Grid1"), 1);
            QCOMPARE(texto(w, "E2"), QStringLiteral("CALÇA JEANS"));
        } else if (momento == QLatin1String("gravada")) {
            // The next customer's codes right after a recording: a new sale, the recorded one stays stored.
            codigo(w, "000103");
            preenche(w, "K4", "DINHEIRO");
            preenche(w, "VEN", "ANA");
            clica(w, "Command2");
            QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda gravada com sucesso sob número: 00000001"));
        }
        const bool ocupada = momento.startsWith(QLatin1String("ocupada"));
        const bool solta = momento == QLatin1String("ocupadaSolta");
        std::optional<teste::LojaOcupada> outra;
        if (ocupada) {
            codigo(w, "000103");
            preenche(w, "K4", "DINHEIRO");
            preenche(w, "VEN", "ANA");
            outra.emplace(solta ? 150 : -1, solta ? 3000 : 300);
            QVERIFY(outra->ok());
            teste::foca(gr);
        }
        amb.limpaMensagens();
        QCOMPARE(QApplication::focusWidget(), gr);
        // A sale refused keeps its item: the burst's items follow it.
        const int antes = momento == QLatin1String("retirada") || (ocupada && !solta) ? 1 : 0;

        QStringList codigos;
        QString rajada;
        for (int i = 0; i < 50; ++i) {
            codigos << QStringLiteral("%1%2")
                           .arg(i % 2 ? QStringLiteral("0002") : QStringLiteral("0001"))
                           .arg(i % 50 + 1, 2, 10, QLatin1Char('0'));
            rajada += codigos.last() + QLatin1Char('\n');
        }
        teste::enfileiraTeclas(rajada);
        if (ocupada) {
            // The save waits for the store with the whole burst on its way.
            clica(w, "Command2");
            teste::esperaTeclas();
            outra.reset();
            if (!solta) {
                QCOMPARE(amb.textos().size(), 1);
                QVERIFY2(amb.textos().first().startsWith(QStringLiteral("Operação não realizada.")),
                         qPrintable(amb.textos().first()));
                amb.limpaMensagens();
            }
        }
        teste::processaTudo();

        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(linhas(w, "Grid1"), antes + 50);
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(celula(w, "Grid1", antes + i, 0), QString::number(i == 0 ? primeira : 1));
            QCOMPARE(celula(w, "Grid1", antes + i, 1).mid(1, 6), codigos.at(i));
        }
        QCOMPARE(w->venda().subtotal(), Money::parse(QStringLiteral("22,90"))->times(qint64(antes + 49 + primeira)));
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        // (After a box shown for real the offscreen platform leaves no window active: the window's own focus.)
        QCOMPARE(ocupada && !solta ? w->focusWidget() : QApplication::focusWidget(), gr);
        if (momento == QLatin1String("gravada") || solta) {
            QCOMPARE(texto(w, "CODIGO"), QString());
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE CODIGO = '00000001'")).toInt(), 1);
        }
        if (ocupada && !solta) {
            QCOMPARE(celula(w, "Grid1", 0, 1).mid(1, 6), QStringLiteral("000103"));
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
        }
    }

    // Codes the counter refuses in the middle of a burst: each is named on the page's message line, with no
    // box that would take the keys of the codes behind it, and every other code is an item, in order.
    void rajadaComRecusas_data()
    {
        QTest::addColumn<QString>("quantidade");   // typed before the burst; empty: the "1" the screen has
        QTest::addColumn<QStringList>("trocas");   // "position=code": codes of the burst replaced
        QTest::addColumn<QList<int>>("recusados"); // positions of the codes refused
        QTest::addColumn<QString>("linha");        // the message line after the burst
        QTest::addColumn<int>("intervalo");        // between the keys: a wired scanner's, a wireless one's
        QTest::newRow("desconhecido e tamanho fora da grade")
            << "" << QStringList{"20=999901", "30=000155"} << QList<int>{20, 30}
            << "000155: Tamanho inválido. | 999901: Código não encontrado." << 1;
        QTest::newRow("desconhecido e tamanho fora da grade, leitor sem fio")
            << "" << QStringList{"20=999901", "30=000155"} << QList<int>{20, 30}
            << "000155: Tamanho inválido. | 999901: Código não encontrado." << 21;
        QTest::newRow("sete dígitos, leitor sem fio")
            << "" << QStringList{"10=0001011"} << QList<int>{10} << "0001011: Tamanho inválido." << 21;
        QTest::newRow("desconhecido por último")
            << "" << QStringList{"49=999901"} << QList<int>{49} << "999901: Código não encontrado." << 1;
        QTest::newRow("quantidade zero antes")
            << "0" << QStringList() << QList<int>{0} << "000101: " + VendaEmCurso::QuantidadeInvalida << 1;
        QTest::newRow("quantidade fracionada antes")
            << "1,5" << QStringList() << QList<int>{0} << "000101: " + VendaEmCurso::QuantidadeInvalida << 1;
    }
    void rajadaComRecusas()
    {
        QFETCH(QString, quantidade);
        QFETCH(QStringList, trocas);
        QFETCH(QList<int>, recusados);
        QFETCH(QString, linha);
        QFETCH(int, intervalo);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        auto* gr = acha<QLineEdit>(w, "GR");
        if (!quantidade.isEmpty()) {
            digitaQuantidade(w, quantidade);
        }
        QCOMPARE(QApplication::focusWidget(), gr);
        QStringList codigos;
        for (int i = 0; i < 50; ++i)
            codigos << QStringLiteral("%1%2").arg(i % 2 ? "0002" : "0001").arg(i + 1, 2, 10, QLatin1Char('0'));
        for (const QString& t : trocas)
            codigos[t.section(QLatin1Char('='), 0, 0).toInt()] = t.section(QLatin1Char('='), 1);
        const QString rajada = codigos.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (intervalo == 1)
            teste::enfileiraTeclas(rajada);
        else
            teste::FilaTeclas::digitaAMao(rajada, intervalo);
        teste::esperaTeclas();
        teste::processaTudo();

        QCOMPARE(amb.textos(), QStringList());
        QStringList lancados;
        for (int i = 0; i < linhas(w, "Grid1"); ++i)
            lancados << celula(w, "Grid1", i, 1).mid(1, 6);
        QStringList esperados = codigos;
        for (int i = int(recusados.size()) - 1; i >= 0; --i)
            esperados.removeAt(recusados.at(i));
        QCOMPARE(lancados, esperados);
        QCOMPARE(texto(w, "Recusa"), linha);
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(QApplication::focusWidget(), gr);
        // The line stays until the next sale begins.
        clica(w, "Command10");
        comecaNovaVenda(amb, w);
        QCOMPARE(texto(w, "Recusa"), QString());
    }

    // What the counter tells after an action on a sale (the sale recorded, the sale reversed, a discount in
    // reais dropped by a take-back) never takes the keys of the codes scanned right behind it: every good code
    // goes into the sale on screen, an unknown one is named on the message line, what was told stays in
    // sight, and what was stored stays as it was.
    void rajadaLogoDepoisDoAviso_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("antes");             // items the burst adds to: those of the sale on screen
        QTest::addColumn<QStringList>("perguntas"); // the boxes that came up: the clerk's own questions
        QTest::addColumn<QString>("aviso");         // the notice line after the burst
        QTest::addColumn<QString>("recusas");       // the message line after the burst
        QTest::addColumn<QStringList>("guardados"); // the item rows stored
        const QString gravada = QStringLiteral("Venda gravada com sucesso sob número: 00000001");
        const QString desconhecido = QStringLiteral("999901: Código não encontrado.");
        const QStringList vendaGravada{QStringLiteral("00000001|>000103-CAMISA POLO|1")};
        QTest::newRow("gravação com Enter") << "enter" << 0 << QStringList() << gravada << desconhecido << vendaGravada;
        QTest::newRow("gravação com um clique")
            << "clique" << 0 << QStringList() << gravada << desconhecido << vendaGravada;
        // The money taken at the counter stays in the cash book: the question names it.
        QTest::newRow("estorno")
            << "estorno" << 0
            << QStringList{QStringLiteral(
                   "Pago no balcão: 22,90 em 15/03/2024, crédito 0000001 no caixa.\nO estorno "
                   "apaga a venda; o que foi pago fica no caixa: estorne o caixa à parte, se for o "
                   "caso.\nDeseja realmente estornar a venda de número: 00000001")}
            << "Venda estornada com sucesso." << desconhecido << QStringList();
        QTest::newRow("retirada que tira o desconto")
            << "retirada" << 1 << QStringList() << QString()
            << desconhecido + QStringLiteral(" | ") + VendaEmCurso::DescontoMaiorQueVenda << QStringList();
    }
    void rajadaLogoDepoisDoAviso()
    {
        QFETCH(QString, acao);
        QFETCH(int, antes);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, aviso);
        QFETCH(QString, recusas);
        QFETCH(QStringList, guardados);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        QStringList codigos;
        for (int i = 0; i < 9; ++i)
            codigos << QStringLiteral("%1%2").arg(i % 2 ? "0002" : "0001").arg(i + 1, 2, 10, QLatin1Char('0'));
        codigos[4] = QStringLiteral("999901");
        const QString rajada = codigos.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (acao == QLatin1String("retirada")) {
            codigo(w, "000102");
            codigo(w, "000103");
            clica(w, "Command10");
            acha<QRadioButton>(w, "Option2")->setChecked(true);
            preenche(w, "W2", "40,00");
            QCOMPARE(texto(w, "W3"), QStringLiteral("5,80"));
            acha<QTabWidget>(w, "SSTab1")->setCurrentIndex(0);
            teste::processa();
            // The keys of the next codes are on their way while the wrong item is taken out.
            teste::enfileiraTeclas(rajada);
            duploClique(acha<QTableWidget>(w, "Grid1"), 0);
            QCOMPARE(texto(w, "W2"), QStringLiteral("0,00"));
        } else {
            codigo(w, "000103");
            clica(w, "Command10");
            preenche(w, "K4", "DINHEIRO");
            preenche(w, "VEN", "ANA");
            if (acao == QLatin1String("enter")) {
                // Enter on "01- Grava venda", and the next customer's codes scanned at once.
                teste::foca(acha(w, "Command2"));
                teste::enfileiraTeclas(QStringLiteral("\n") + rajada);
            } else if (acao == QLatin1String("clique")) {
                teste::enfileiraTeclas(rajada);
                clica(w, "Command2");
            } else {
                clica(w, "Command2");
                QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
                acha<QTabWidget>(w, "SSTab1")->setCurrentIndex(2);
                teste::processa();
                // The clerk answers the question, and the codes follow at once.
                amb.respondeSim();
                amb.enfileiraAoResponder(rajada);
                clica(w, "Command1");
            }
        }
        teste::processaTudo();

        QCOMPARE(amb.textos(), perguntas);
        QStringList esperados = codigos;
        esperados.removeAt(4);
        QCOMPARE(linhas(w, "Grid1"), antes + int(esperados.size()));
        for (int i = 0; i < esperados.size(); ++i)
            QCOMPARE(celula(w, "Grid1", antes + i, 1).mid(1, 6), esperados.at(i));
        QCOMPARE(texto(w, "CODIGO"), QString());
        QCOMPARE(texto(w, "Aviso"), aviso);
        QCOMPARE(texto(w, "Recusa"), recusas);
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        QCOMPARE(teste::linhasDe(QStringLiteral("SELECT CODIGO, V1, QTDA FROM VENDA ORDER BY CODIGO")), guardados);
        // What was told stays until the next action on a whole sale.
        comecaNovaVenda(amb, w);
        QCOMPARE(texto(w, "Aviso"), QString());
        QCOMPARE(texto(w, "Recusa"), QString());
    }

    // After the stock window the code field has the focus, never the button that would open it again.
    void focoVoltaDoEstoque()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        acha<QLineEdit>(w, "E7")->clear();
        teste::digita(acha(w, "GR"), "0001");
        auto* botao = acha<QPushButton>(w, "Command9");
        teste::foca(botao);
        teste::enter(botao);
        QPointer<QWidget> psest = Janelas::existente(QStringLiteral("PSEST"));
        QVERIFY(psest && psest->isVisible());
        QApplication::setActiveWindow(psest);
        teste::processa();
        QCOMPARE(QApplication::focusWidget(), acha(psest, "Command1"));
        teste::enter(QApplication::focusWidget());
        QVERIFY(!psest || !psest->isVisible()); // closing deletes it
        QApplication::setActiveWindow(w);
        teste::processa();
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(amb.textos(), QStringList());
    }

    // A sale without instalments is paid in full: part of the money handed over, the rest owed in no
    // instalment, is not recorded; the clerk is told how much is missing and what to do.
    void pagamentoParcialSemParcelas()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe("34,90");
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        preenche(w, "W4", "5,00");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Falta receber 29,90. Divida o saldo em parcelas com "
                                                          "\"< Lança\" ou receba o valor total.")});
        QCOMPARE(texto(w, "CODIGO"), QString());
        QCOMPARE(QApplication::focusWidget(), acha(w, "W4"));
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(texto(w, "W6"), QStringLiteral("29,90"));
        for (const char* tabela : {"VENDA", "VENDA1", "CONTAS", "CAIXA"})
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0);
        // Split into an instalment, the same sale is recorded.
        preenche(w, "c1", "MARIA");
        clica(w, "Command4");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda gravada com sucesso sob número: 00000001"));
    }

    // The salesperson is one of the staff and the payment form one of the list, whatever the case typed;
    // the sale stores them as the registers spell them.
    void vendedorEFormaCadastrados_data()
    {
        QTest::addColumn<QString>("vendedor");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("mensagem"); // empty: recorded
        QTest::addColumn<QString>("foco");
        QTest::newRow("como no cadastro") << "ANA"
                                          << "DINHEIRO" << QString() << QString();
        QTest::newRow("em minúsculas") << "ana"
                                       << "dinheiro" << QString() << QString();
        QTest::newRow("vendedor fora do cadastro")
            << "XYZ"
            << "DINHEIRO"
            << "O vendedor \"XYZ\" não está no cadastro de funcionários. Escolha um nome da lista."
            << "VEN";
        QTest::newRow("forma fora da lista")
            << "ANA"
            << "VALE"
            << "A forma de pagamento \"VALE\" não está na lista de formas de pagamento. Escolha uma forma da lista."
            << "K4";
    }
    void vendedorEFormaCadastrados()
    {
        QFETCH(QString, vendedor);
        QFETCH(QString, forma);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        teste::Ambiente amb(Hoje);
        auto* w = naPaginaDeFechamento();
        preenche(w, "K4", forma);
        preenche(w, "VEN", vendedor);
        // Typed over what the list completes.
        acha<QComboBox>(w, "K4")->setEditText(forma);
        acha<QComboBox>(w, "VEN")->setEditText(vendedor);
        amb.limpaMensagens();
        clica(w, "Command2");
        if (!mensagem.isEmpty()) {
            QCOMPARE(amb.textos(), QStringList{mensagem});
            QCOMPARE(QApplication::focusWidget(), acha(w, foco));
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
            return;
        }
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda gravada com sucesso sob número: 00000001"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT VENDEDOR || '|' || PAGAMENTO FROM VENDA")).toString(),
                 QStringLiteral("ANA|DINHEIRO"));
        QCOMPARE(texto(w, "VEN"), QStringLiteral("ANA"));
        QCOMPARE(texto(w, "K4"), QStringLiteral("DINHEIRO"));
        // Ready for the next sale's codes.
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
    }

    // The staff cannot be read when the sale is closed: the screen says the operation failed, not that the
    // salesperson is missing from the staff, and records nothing.
    void vendedorIlegivel()
    {
        teste::Ambiente amb(Hoje);
        auto* w = naPaginaDeFechamento();
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE SALA RENAME TO SALA_FORA")));
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
    }

    // An instalment cell opens with its text selected, however it was opened (a click on the selected cell, F2, a
    // key): what is typed replaces the value, as in a spreadsheet; End then Backspace corrects it in place. Enter
    // stores the cell and goes to the next one.
    void celulaDaParcela_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("abre");       // "clique", "F2" or "tecla": the first key typed opens it
        QTest::addColumn<QStringList>("teclas"); // "<" is Backspace, ">" End
        QTest::addColumn<QString>("celula");
        const QStringList valor{"1", "2", ",", "5", "0"};
        for (const char* abre : {"clique", "F2", "tecla"}) {
            const QString nome = QString::fromLatin1(abre);
            QTest::newRow(qPrintable(QStringLiteral("valor digitado, ") + nome)) << 2 << nome << valor << "12,50";
            QTest::newRow(qPrintable(QStringLiteral("vencimento digitado, ") + nome))
                << 1 << nome << QStringList{"3", "0", "/", "0", "4", "/", "2", "0", "2", "4"} << "30/04/2024";
            QTest::newRow(qPrintable(QStringLiteral("forma digitada, ") + nome))
                << 3 << nome << QStringList{"X"} << "X";
        }
        QTest::newRow("End e Backspace tiram o último") << 2 << "F2" << QStringList{">", "<"} << "50,0";
        QTest::newRow("End e o que se digita vai para o fim") << 2 << "F2" << QStringList{">", "<", "5"} << "50,05";
    }
    void celulaDaParcela()
    {
        QFETCH(int, coluna);
        QFETCH(QString, abre);
        QFETCH(QStringList, teclas);
        QFETCH(QString, celula);
        teste::Ambiente amb(Hoje);
        auto* w = vendaEmDuasParcelas({});
        QCOMPARE(linhas(w, "Grid3"), 2);
        auto* g = acha<QTableWidget>(w, "Grid3");
        teste::foca(g);
        g->setCurrentCell(0, coluna);
        if (abre == QLatin1String("clique")) {
            // A click on the cell already selected opens it once the time of a double click is over.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, coluna)).center());
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        } else if (abre == QLatin1String("F2")) {
            QTest::keyClick(g, Qt::Key_F2);
            teste::processa();
        }
        if (abre != QLatin1String("tecla")) {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && g->isAncestorOf(editor));
            QCOMPARE(editor->selectedText(), g->item(0, coluna)->text());
        }
        // At the clerk's pace: whatever the screen does after a key is over before the next one.
        for (const QString& t : teclas) {
            QWidget* alvo = QApplication::focusWidget();
            if (t == QLatin1String("<"))
                QTest::keyClick(alvo, Qt::Key_Backspace);
            else if (t == QLatin1String(">"))
                QTest::keyClick(alvo, Qt::Key_End);
            else
                teste::digita(alvo, t);
            teste::processa();
        }
        teste::enter(QApplication::focusWidget());
        QCOMPARE(g->item(0, coluna)->text(), celula);
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), coluna + 1);
        QCOMPARE(QApplication::focusWidget(), g);
    }

    // A label's six digits typed onto the end of an instalment's value (its keys too late for a scan) are no more
    // decimals of it: named, the store's own code as a product's, and the cell keeps its value.
    void etiquetaNoFimDoValorDaParcela_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("etiqueta que a loja não tem") << "000503"
                                                     << "Código não encontrado: 000503.";
        QTest::newRow("produto da loja") << "020503" << CodigoProduto::naoEValor(QStringLiteral("020503"));
    }
    void etiquetaNoFimDoValorDaParcela()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, aviso);
        teste::Ambiente amb(Hoje);
        auto* w = vendaEmDuasParcelas({});
        teste::Loja().referencia(QStringLiteral("0205"), QStringLiteral("CAMISA"), {3});
        auto* g = acha<QTableWidget>(w, "Grid3");
        const QString antes = g->item(0, 2)->text();
        teste::foca(g);
        g->setCurrentCell(0, 2);
        amb.limpaMensagens();
        for (const QChar c : etiqueta) {
            teste::digita(QApplication::focusWidget(), QString(c));
            teste::processa();
        }
        teste::enter(QApplication::focusWidget());
        QCOMPARE(amb.textos(), QStringList{aviso});
        QCOMPARE(g->item(0, 2)->text(), antes);
        QCOMPARE(QApplication::focusWidget(), g);
    }

    // An instalment's due day corrected in the grid to a year mistyped stops the recording with the days it
    // takes; the clerk is left on that cell of the closing page, to correct it, and nothing is stored.
    void vencimentoDaParcelaForaDoPrazo()
    {
        teste::Ambiente amb(Hoje);
        auto* w = vendaEmDuasParcelas(QStringLiteral("ANA"));
        QCOMPARE(linhas(w, "Grid3"), 2);
        auto* g = acha<QTableWidget>(w, "Grid3");
        teste::foca(g);
        g->setCurrentCell(1, 1);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        teste::digita(QApplication::focusWidget(), QStringLiteral("14/04/2204"));
        teste::enter(QApplication::focusWidget());
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("14/04/2204"));
        amb.limpaMensagens();
        clica(w, "Command2");
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Data inválida. Digite de 01/01/1900 a 15/03/2034.")});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS")).toInt(), 0);
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 1);
        // The correction typed there replaces the refused text.
        digitaNaCelula(QStringLiteral("14/05/2024"));
        QCOMPARE(g->item(1, 1)->text(), QStringLiteral("14/05/2024"));
    }

    // Every instalment's due day corrected in the grid is judged against the sale as the first one is: a day
    // before the sale, or more than a year after the instalment before it, asks; No stores nothing and leaves
    // the clerk on that cell, where the correction typed replaces it.
    void vencimentoDaParcelaJulgadoPelaVenda_data()
    {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("pergunta");
        const QString fim = QStringLiteral(" Confirma as parcelas?");
        QTest::newRow("first, a year before") << 0 << "15/03/2023"
                                              << "O vencimento da parcela 1 (15/03/2023) é anterior à data da venda "
                                                 "(15/03/2024)." +
                                                     fim;
        QTest::newRow("second, a month before") << 1 << "14/02/2024"
                                                << "O vencimento da parcela 2 (14/02/2024) é anterior à data da "
                                                   "venda (15/03/2024)." +
                                                       fim;
        QTest::newRow("second, ten years ahead") << 1 << "14/02/2034"
                                                 << "O vencimento da parcela 2 (14/02/2034) está a mais de um ano da "
                                                    "data da venda (15/03/2024)." +
                                                        fim;
        QTest::newRow("first, after the second")
            << 0 << "20/05/2024"
            << "O vencimento da parcela 1 (20/05/2024) é posterior ao da parcela 2 "
               "(14/04/2024)." +
                   fim;
        QTest::newRow("first, two years ahead") << 0 << "15/03/2026"
                                                << "O vencimento da parcela 1 (15/03/2026) está a mais de um ano da "
                                                   "data da venda (15/03/2024)." +
                                                       fim;
    }
    void vencimentoDaParcelaJulgadoPelaVenda()
    {
        QFETCH(int, linha);
        QFETCH(QString, digitado);
        QFETCH(QString, pergunta);
        teste::Ambiente amb(Hoje);
        auto* w = vendaEmDuasParcelas(QStringLiteral("ANA"));
        QCOMPARE(linhas(w, "Grid3"), 2);
        auto* g = acha<QTableWidget>(w, "Grid3");
        teste::foca(g);
        g->setCurrentCell(linha, 1);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        teste::digita(QApplication::focusWidget(), digitado);
        teste::enter(QApplication::focusWidget());
        amb.limpaMensagens();
        amb.respondeNao();
        clica(w, "Command2");
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{pergunta});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA")).toInt(), 0);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS")).toInt(), 0);
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentRow(), linha);
        QCOMPARE(g->currentColumn(), 1);
        digitaNaCelula(QStringLiteral("14/05/2024"));
        QCOMPARE(g->item(linha, 1)->text(), QStringLiteral("14/05/2024"));
    }

    // Codes pasted into the code field, one a line, are taken as a scan of those codes: each line charged
    // once in its turn (an unknown one named), whichever way the text was pasted and whatever line breaks it
    // carries; the field keeps none of it.
    void colaVariasLinhas_data()
    {
        QTest::addColumn<bool>("teclado");
        QTest::addColumn<QString>("colado");
        QTest::newRow("Ctrl+V") << true << "000101\n000102";
        QTest::newRow("Ctrl+V, quebras de Windows") << true << "000101\r\n000102\r\n";
        QTest::newRow("menu do campo") << false << "000101\n000102\n";
    }
    void colaVariasLinhas()
    {
        QFETCH(bool, teclado);
        QFETCH(QString, colado);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        auto* gr = acha<QLineEdit>(w, "GR");
        QApplication::clipboard()->setText(colado + QStringLiteral("\n999901"));
        if (teclado) {
            QTest::keyClick(gr, Qt::Key_V, Qt::ControlModifier);
        } else {
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(4, 4), gr->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(gr, &menu);
            teste::processa();
            QAction* colar = nullptr;
            for (QMenu* m : gr->findChildren<QMenu*>())
                colar = ColagemCodigos::acaoColar(m);
            QVERIFY(colar);
            colar->trigger();
            for (QMenu* m : gr->findChildren<QMenu*>())
                m->close();
        }
        teste::processa();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(celula(w, "Grid1", 0, 1).mid(1, 6), QStringLiteral("000101"));
        QCOMPARE(celula(w, "Grid1", 1, 1).mid(1, 6), QStringLiteral("000102"));
        QCOMPARE(texto(w, "Recusa"), QStringLiteral("999901: Código não encontrado."));
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(QApplication::focusWidget(), gr);
    }

    // The customer register opened from the sale is put away with Esc, from whatever field the clerk is in,
    // the next time it is opened too; the sale is in front again.
    void cadastroFechaComEsc()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command10");
        for (int vez = 1; vez <= 2; ++vez) {
            clica(w, "Command13");
            // Esc may delete the register: it is read afterwards only through a guarded pointer.
            const QPointer<QWidget> cadastro = Janelas::existente(QStringLiteral("Cadastro"));
            QVERIFY(cadastro && cadastro->isVisible());
            QApplication::setActiveWindow(cadastro);
            teste::processa();
            QWidget* campo = cadastro->focusWidget();
            QVERIFY(campo);
            if (vez == 2) {
                QTest::keyClick(campo, Qt::Key_Tab);
                teste::processa();
                campo = QApplication::focusWidget();
                QVERIFY(campo && campo->window() == cadastro);
            }
            QTest::keyClick(campo, Qt::Key_Escape);
            teste::processa();
            QVERIFY(!cadastro || !cadastro->isVisible());
        }
        QVERIFY(w->isVisible());
    }

    // Whatever brings a page forward, the clerk starts at its first field; on the second sale too.
    void primeiroCampoDaPagina()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        auto* abas = acha<QTabWidget>(w, "SSTab1");
        for (int venda = 1; venda <= 2; ++venda) {
            codigo(w, "000103");
            abas->setCurrentIndex(1);
            teste::processa();
            QCOMPARE(QApplication::focusWidget(), acha(w, "W2"));
            preenche(w, "K4", "DINHEIRO");
            preenche(w, "VEN", "ANA");
            clica(w, "Command2");
            // The customer-register button had the focus once: the page must not give it back.
            teste::foca(acha(w, "Command13"));
            abas->setCurrentIndex(2);
            teste::processa();
            QCOMPARE(QApplication::focusWidget(), acha(w, "T1"));
            abas->setCurrentIndex(1);
            teste::processa();
            QCOMPARE(QApplication::focusWidget(), acha(w, "W2"));
            comecaNovaVenda(amb, w);
            QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        }
    }

    // The closing page in the order the clerk fills it: discount, amount paid, customer, phone, document,
    // salesperson, then the instalment panel with the payment form and its list, then the buttons.
    void ordemDoFechamento()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command10");
        QCOMPARE(QApplication::focusWidget(), acha(w, "W2"));
        QStringList vistos;
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            teste::processa();
            QWidget* f = QApplication::focusWidget();
            if (f && qobject_cast<QComboBox*>(f->parentWidget()))
                f = f->parentWidget();
            vistos << (f ? f->objectName() : QString());
        }
        QCOMPARE(vistos,
                 (QStringList{"W4",       "c1",       "Command13", "c2",        "c3",        "VEN",      "k5",
                              "K1",       "K2",       "K3",        "K4",        "Command5",  "Command4", "Grid3",
                              "Command2", "Command7", "Command21", "Command14", "Command15", "Command16"}));
    }

    // The Tab order of the whole window, page after page, as on one form: each page's fields in the order
    // the clerk fills them, the last field of a page followed by the first of the next.
    void ordemDasPaginas()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        const QStringList esperada{
            "GR",       "E7",       "E11",       "FP",        "Command11", "Command9",  "Command12", "Command10",
            "Grid1",    "Option1",  "Option2",   "W2",        "W4",        "c1",        "Command13", "c2",
            "c3",       "VEN",      "k5",        "K1",        "K2",        "K3",        "K4",        "Command5",
            "Command4", "Grid3",    "Command2",  "Command7",  "Command21", "Command14", "Command15", "Command16",
            "T1",       "T2",       "Command6",  "T3",        "Command8",  "T4",        "Command18", "Grid4",
            "Command3", "Command1", "Command17", "Command19", "Command20", "Grid11"};
        QStringList vista;
        QWidget* inicio = acha(w, "GR");
        QWidget* f = inicio;
        do {
            if (esperada.contains(f->objectName()) && !vista.contains(f->objectName()))
                vista << f->objectName();
            f = f->nextInFocusChain();
        } while (f != inicio);
        QCOMPARE(vista, esperada);
    }

    // A sale whose instalment was settled: the reversal names, before its question, what was received and stays
    // in the cash book; No keeps everything, Sim deletes the accounts and keeps the cash entry.
    void estornoComParcelaBaixada()
    {
        teste::Ambiente amb(Hoje);
        auto* w = vendaEmDuasParcelas(QStringLiteral("ANA"));
        clica(w, "Command2");
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
        const QString parcela = parcelaAberta();
        const auto c = BaixaConta::carrega(parcela);
        QVERIFY(c && c->encontrada());
        BaixaConta::Baixa b;
        b.tela = c->conta;
        b.pg = QDate(2024, 3, 15);
        b.vp = Money::fromReais(20);
        b.lancaCaixa = true;
        b.hoje = b.pg;
        const auto baixa = BaixaConta::baixa(b, c->assinatura);
        QCOMPARE(baixa.resultado, Resultado::Feito);
        const int caixa = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt();

        const QString pergunta =
            QStringLiteral("Contas desta venda já baixadas: conta %1: 20,00 em 15/03/2024, crédito %2 no caixa.\nO "
                           "estorno apaga as contas da venda; o que foi recebido fica no caixa e nos recibos: estorne "
                           "o caixa à parte, se for o caso.\nDeseja realmente estornar a venda de número: 00000001")
                .arg(parcela, baixa.caixa);
        amb.limpaMensagens();
        amb.respondeNao();
        clica(w, "Command1");
        QCOMPARE(amb.textos(), QStringList{pergunta});
        QVERIFY(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE VENDA = '00000001'")).toInt() > 1);
        amb.limpaMensagens();
        amb.respondeSim();
        clica(w, "Command1");
        QCOMPARE(amb.textos().value(0), pergunta);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE VENDA = '00000001'")).toInt(), 1);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), caixa);
    }

    // Another copy settles an instalment while the reversal's question is up: nothing is deleted on that answer,
    // and the clerk is asked again naming it; No then keeps the sale.
    void estornoComBaixaDuranteAPergunta()
    {
        teste::Ambiente amb(Hoje);
        auto* w = vendaEmDuasParcelas(QStringLiteral("ANA"));
        clica(w, "Command2");
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
        const QString parcela = parcelaAberta();
        const QString primeira = GravaVenda::avisoEstorno(QStringLiteral("00000001")).value_or(QStringLiteral("?")) +
                                 QStringLiteral("Deseja realmente estornar a venda de número: 00000001");
        const QStringList contas = teste::linhasDe(QStringLiteral("SELECT CODIGO FROM CONTAS ORDER BY CODIGO"));
        amb.limpaMensagens();
        amb.aoResponder([&] {
            teste::OutraInstancia outra;
            QVERIFY(outra.exec(QStringLiteral("UPDATE CONTAS SET BX = 'F', PG = '2024-03-15', VP = 200000 WHERE "
                                              "CODIGO = '%1'")
                                   .arg(parcela)));
        });
        amb.respondeSim();
        amb.respondeNao();
        clica(w, "Command1");
        QCOMPARE(amb.textos().value(0), primeira);
        QVERIFY(amb.textos().value(1).startsWith(QStringLiteral("O que esta venda recebeu mudou desde a pergunta.\n")));
        QVERIFY2(amb.textos().value(1).contains(QStringLiteral("conta %1: 20,00 em 15/03/2024").arg(parcela)),
                 qPrintable(amb.textos().value(1)));
        QCOMPARE(amb.textos().size(), 2);
        QCOMPARE(teste::linhasDe(QStringLiteral("SELECT CODIGO FROM CONTAS ORDER BY CODIGO")), contas);
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
    }

    // A sale reversed by another till meanwhile: said so, and the screen is cleared as for a number that
    // names no sale.
    void estornoDeVendaJaEstornada()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000103");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        clica(w, "Command2");
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
        QVERIFY(GravaVenda::estorna(QStringLiteral("00000001")));
        amb.limpaMensagens();
        amb.respondeSim();
        clica(w, "Command1");
        QCOMPARE(amb.textos(), (QStringList{QStringLiteral("Deseja realmente estornar a venda de número: 00000001"),
                                            QStringLiteral("Venda não encontrada.")}));
        QCOMPARE(texto(w, "CODIGO"), QString());
        QCOMPARE(linhas(w, "Grid1"), 0);
        QCOMPARE(texto(w, "TL"), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        // Only the one trace of the reversal made by the other till.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS")).toInt(), 1);
    }

    // "04- Resumo" before any search prints the sales of the period of the date fields, as the period's
    // search lists them, with its title and its date; a sale of another day is not among them.
    void resumoAntesDaPesquisa()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        const QList<std::pair<const char*, QDate>> vendas{{"00000001", Hoje.addDays(-1)}, {"00000002", Hoje}};
        for (const auto& [numero, dia] : vendas)
            teste::Loja::insere(QStringLiteral("VENDA"), {{QStringLiteral("CODIGO"), QString::fromLatin1(numero)},
                                                          {QStringLiteral("DATA"), dia.toString(Qt::ISODate)},
                                                          {QStringLiteral("NOME"), QStringLiteral("MARIA")},
                                                          {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
                                                          {QStringLiteral("PAGAMENTO"), QStringLiteral("DINHEIRO")},
                                                          {QStringLiteral("VALOR"), Money::fromReais(1900).toDb()},
                                                          {QStringLiteral("QTDA"), 1}});
        auto* w = abre();
        clica(w, "Command19");
        QCOMPARE(amb.textos(), QStringList());
        QVERIFY(!teste::ImpressaoDesviada::saidas().isEmpty());
        const QString impresso = teste::textoPdf(teste::ImpressaoDesviada::saidas().constLast())
                                     .replace(QRegularExpression(QStringLiteral("\\s+")), " ");
        for (const QString& t :
             {QStringLiteral("Relatório de vendas geral."), QStringLiteral("Período: 15/03/2024 a 15/03/2024"),
              QStringLiteral("Emitido em 15/03/2024"), QStringLiteral("00000002 15/03/2024 MARIA ANA 1.900,00"),
              QStringLiteral("Vendas: 1"), QStringLiteral("Total: 1.900,00")})
            QVERIFY2(impresso.contains(t), qPrintable(t + QStringLiteral("\n---\n") + impresso));
        QVERIFY2(!impresso.contains(QStringLiteral("00000001")), qPrintable(impresso));
    }

    // A long period of sales is listed a page at a time as the list is scrolled, so its first screen shows
    // at once; the summary still sums every sale of the search (also after Ctrl+End went to the last sale
    // without reading those between), and Enter on a line recalls that sale.
    void pesquisaEmPaginas_data()
    {
        QTest::addColumn<bool>("fimAntes");
        QTest::newRow("first screen") << false;
        QTest::newRow("after Ctrl+End") << true;
    }

    void pesquisaEmPaginas()
    {
        QFETCH(bool, fimAntes);
        teste::Ambiente amb(Hoje);
        montaLoja();
        const int vendas = 450;
        {
            Transacao t;
            for (int n = 1; n <= vendas; ++n)
                teste::Loja::insere(QStringLiteral("VENDA"),
                                    {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'))},
                                     {QStringLiteral("DATA"), Hoje.toString(Qt::ISODate)},
                                     {QStringLiteral("NOME"), QStringLiteral("MARIA")},
                                     {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
                                     {QStringLiteral("PAGAMENTO"), QStringLiteral("DINHEIRO")},
                                     {QStringLiteral("VALOR"), Money::fromReais(10).toDb()},
                                     {QStringLiteral("QTDA"), 1}});
            QVERIFY(t.confirma());
        }
        auto* w = abre();
        clica(w, "Command6");
        QCOMPARE(amb.textos(), QStringList());
        auto* g = acha<QTableView>(w, "Grid4");
        QAbstractItemModel* m = g->model();
        QVERIFY(m->rowCount() > 0);
        QVERIFY2(m->rowCount() < vendas, qPrintable(QString::number(m->rowCount())));
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("00000001"));
        QCOMPARE(m->index(0, 4).data().toString(), QStringLiteral("10,00"));
        if (fimAntes) {
            teste::foca(g);
            QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(g->currentIndex().row(), vendas - 1);
            QCOMPARE(m->index(vendas - 1, 0).data().toString(), QStringLiteral("00000450"));
        }

        clica(w, "Command19");
        QCOMPARE(amb.textos(), QStringList());
        const QString impresso = teste::textoPdf(teste::ImpressaoDesviada::saidas().constLast())
                                     .replace(QRegularExpression(QStringLiteral("\\s+")), " ");
        for (const QString& t : {QStringLiteral("00000225 15/03/2024"), QStringLiteral("00000450 15/03/2024"),
                                 QStringLiteral("Vendas: 450"), QStringLiteral("Total: 4.500,00")})
            QVERIFY2(impresso.contains(t), qPrintable(t));
        QCOMPARE(m->rowCount(), vendas);

        teste::foca(g);
        g->setCurrentIndex(m->index(vendas - 1, 0));
        teste::enter(g);
        QVERIFY(!amb.textos().isEmpty());
        QCOMPARE(amb.textos().first(), QStringLiteral("Venda selecionada: 00000450"));
    }

    // A recalled sale shows its own data only: nothing of the product typed before, and no price list
    // (a recorded sale keeps none); the clerk's price list comes back with the next sale.
    void vendaRecuperadaSoMostraASua()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        acha<QComboBox>(w, "FP")->setCurrentText(QStringLiteral("A VISTA"));
        codigo(w, "000103");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        clica(w, "Command2");
        comecaNovaVenda(amb, w);
        acha<QLineEdit>(w, "E7")->clear();
        codigo(w, "000204");
        QCOMPARE(texto(w, "E2"), QStringLiteral("CAMISETA LISA"));
        amb.respondeTexto(QStringLiteral("1"));
        clica(w, "Command3");
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
        for (const char* nome : {"GR", "E2", "TP", "E11", "FP"})
            QCOMPARE(texto(w, nome), QString());
        QCOMPARE(celula(w, "Grid1", 0, 1), QStringLiteral(">000103-CAMISA POLO"));
        comecaNovaVenda(amb, w);
        QCOMPARE(texto(w, "FP"), QStringLiteral("A VISTA"));
    }

    // A label's six digits with its leading zero typed into the quantity by hand (a label the store lacks) are no
    // quantity: the code scanned next is not charged with them, and the label is named.
    void quantidadeComZerosDeEtiqueta()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        digitaQuantidade(w, QStringLiteral("000503"));
        codigo(w, "000102");
        QCOMPARE(linhas(w, "Grid1"), 0);
        QCOMPARE(texto(w, "Recusa"), QStringLiteral("000102: Código não encontrado: 000503."));
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
    }

    // Several sizes and quantities, then items taken back by double-click and by Delete.
    void retirada()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000102");
        preenche(w, "E7", "2");
        codigo(w, "000203");
        teste::enter(acha(w, "E7"));
        codigo(w, "000404");
        QCOMPARE(texto(w, "TL"), QStringLiteral("91,60"));

        auto* g = acha<QTableWidget>(w, "Grid1");
        duploClique(g, 1);
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(celula(w, "Grid1", 1, 1), QStringLiteral(">000404-CALÇA JEANS"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("45,80"));
        QCOMPARE(texto(w, "W1"), QStringLiteral("45,80"));
        // What was taken back is in sight; the quantity is one piece again, for the next code.
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(texto(w, "E11"), QStringLiteral("22,90"));
        QCOMPARE(texto(w, "E2"), QStringLiteral("CAMISETA LISA"));
        QCOMPARE(texto(w, "TP"), QStringLiteral("M"));
        // The focus waits in the code field, where the next scan goes.
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));

        // From the keyboard: Delete on the line.
        teste::foca(g);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 1);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 0);
        for (const char* nome : {"TL", "W1", "W3"})
            QCOMPARE(texto(w, nome), QStringLiteral("0,00"));
    }

    // The closing figures: discount in percent or in reais, then the amount paid.
    void fechamento_data()
    {
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<bool>("reais");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("troco");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("10 %") << "100,00" << false << "10"
                              << "0"
                              << "90,00"
                              << "0,00"
                              << "90,00";
        QTest::newRow("10 % de 33,33") << "33,33" << false << "10"
                                       << "0"
                                       << "30,00"
                                       << "0,00"
                                       << "30,00";
        QTest::newRow("R$ 5,50") << "100,00" << true << "5,50"
                                 << "0"
                                 << "94,50"
                                 << "0,00"
                                 << "94,50";
        QTest::newRow("desconto vazio") << "100,00" << false << ""
                                        << "0"
                                        << "100,00"
                                        << "0,00"
                                        << "100,00";
        QTest::newRow("troco") << "80,00" << false << "0"
                               << "100,00"
                               << "80,00"
                               << "20,00"
                               << "0,00";
        QTest::newRow("saldo") << "80,00" << false << "0"
                               << "30,00"
                               << "80,00"
                               << "0,00"
                               << "50,00";
        QTest::newRow("pago exato") << "80,00" << false << "0"
                                    << "80,00"
                                    << "80,00"
                                    << "0,00"
                                    << "0,00";
    }
    void fechamento()
    {
        QFETCH(QString, subtotal);
        QFETCH(bool, reais);
        QFETCH(QString, desconto);
        QFETCH(QString, pago);
        QFETCH(QString, total);
        QFETCH(QString, troco);
        QFETCH(QString, saldo);
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe(subtotal);
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), acha(w, "W2"));
        QCOMPARE(texto(w, "W1"), subtotal);
        if (reais)
            acha<QRadioButton>(w, "Option2")->setChecked(true);
        preenche(w, "W2", desconto);
        preenche(w, "W4", pago);
        QCOMPARE(texto(w, "W3"), total);
        QCOMPARE(texto(w, "W5"), troco);
        QCOMPARE(texto(w, "W6"), saldo);
        QVERIFY(amb.pedidos().isEmpty());
    }

    // A discount above the sale is refused: message, no discount, the undiscounted figures.
    void descontoRecusado_data()
    {
        QTest::addColumn<bool>("reais");
        QTest::addColumn<QString>("desconto");
        QTest::newRow("R$ acima do sub-total") << true << "60,00";
        QTest::newRow("acima de 100 %") << false << "150";
    }
    void descontoRecusado()
    {
        QFETCH(bool, reais);
        QFETCH(QString, desconto);
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe("50,00");
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        if (reais)
            acha<QRadioButton>(w, "Option2")->setChecked(true);
        preenche(w, "W2", desconto);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O desconto não pode ser maior que o valor da venda.")});
        QCOMPARE(texto(w, "W2"), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("50,00"));
        QCOMPARE(texto(w, "W6"), QStringLiteral("50,00"));
        QCOMPARE(w->venda().total(), Money::fromReais(50));
    }

    // A discount given before more items keeps applying to the new sub-total; a discount in reais that
    // no longer fits once an item is taken back is dropped, with the message.
    void descontoSegueOsItens()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000102");
        clica(w, "Command10");
        acha<QRadioButton>(w, "Option2")->setChecked(true);
        preenche(w, "W2", "20,00");
        QCOMPARE(texto(w, "W3"), QStringLiteral("2,90"));
        codigo(w, "000103");
        QCOMPARE(texto(w, "W1"), QStringLiteral("45,80"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("25,80"));
        auto* g = acha<QTableWidget>(w, "Grid1");
        teste::foca(g);
        g->setCurrentCell(1, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(texto(w, "W1"), QStringLiteral("22,90"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("2,90"));
        g->setCurrentCell(0, 0);
        teste::foca(g);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Recusa"), QStringLiteral("O desconto não pode ser maior que o valor da venda."));
        QCOMPARE(texto(w, "W2"), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("0,00"));
    }

    // A rate typed in percent, then the option turned to reais: the box shows the amount the sale takes, to the
    // centavo, and the sale is recorded with it.
    void descontoDePercentualParaReais()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe("139,90");
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        preenche(w, "W2", "12,345");
        teste::clica(acha<QRadioButton>(w, "Option2"));
        teste::processa();
        QCOMPARE(texto(w, "W2"), QStringLiteral("12,35"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("127,55"));
        QCOMPARE(w->venda().total(), Money::parse(QStringLiteral("127,55")).value());
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        clica(w, "Command2");
        QCOMPARE(texto(w, "W2"), QStringLiteral("12,35"));
    }

    // After a coupon, printed or not, Enter no longer reaches its button: the clerk is at the code field.
    void cupomDeixaOBotao_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("imprime");
        for (const char* b : {"Command14", "Command15"})
            for (bool imprime : {true, false})
                QTest::addRow("%s %s", b, imprime ? "printed" : "not printed") << QString::fromLatin1(b) << imprime;
    }
    void cupomDeixaOBotao()
    {
        QFETCH(QString, botao);
        QFETCH(bool, imprime);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000103");
        acha<QTabWidget>(w, "SSTab1")->setCurrentIndex(paginaDe(w, botao));
        teste::processa();
        auto* b = acha<QPushButton>(w, botao);
        teste::foca(b);
        if (imprime)
            amb.respondeSim();
        else
            amb.respondeNao();
        QTest::keyClick(b, Qt::Key_Return);
        teste::processa();
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY(QApplication::focusWidget() != b);
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        // Enter again asks nothing more.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        teste::processa();
        QCOMPARE(amb.textos().size(), 1);
    }

    // The instalment plan: rows 30 days apart, amounts that add up to the balance to the centavo.
    void parcelas_data()
    {
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("numero"); // empty: never typed
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("proposta");      // K2 after the number is left
        QTest::addColumn<QStringList>("esperadas"); // "due date value" per row
        QTest::newRow("300 em 3") << "300,00"
                                  << "0"
                                  << "3"
                                  << ""
                                  << "100,00"
                                  << QStringList{"15/03/2024 100,00", "14/04/2024 100,00", "14/05/2024 100,00"};
        QTest::newRow("100 em 3") << "100,00"
                                  << "0"
                                  << "3"
                                  << ""
                                  << "33,33" << QStringList{"15/03/2024 33,33", "14/04/2024 33,33", "14/05/2024 33,34"};
        QTest::newRow("100 em 6") << "100,00"
                                  << "0"
                                  << "6"
                                  << ""
                                  << "16,66" << QStringList{"15/03/2024 16,66", "14/04/2024 16,66", "14/05/2024 16,66",
                                                            "13/06/2024 16,66", "13/07/2024 16,66", "12/08/2024 16,70"};
        QTest::newRow("primeira em 31/01")
            << "90,00"
            << "0"
            << "3"
            << "31012024"
            << "30,00" << QStringList{"31/01/2024 30,00", "01/03/2024 30,00", "31/03/2024 30,00"};
        QTest::newRow("entrada e saldo") << "300,00"
                                         << "60,00"
                                         << "2"
                                         << ""
                                         << "120,00" << QStringList{"15/03/2024 120,00", "14/04/2024 120,00"};
        QTest::newRow("número nunca digitado") << "100,00"
                                               << "0"
                                               << ""
                                               << ""
                                               << "0,00" << QStringList{"15/03/2024 100,00"};
    }
    // A plan whose first due day is before the sale (a year mistyped: 15/01/2000) is asked about; No makes no
    // instalment and leaves the clerk on the due day, wholly selected, to correct it.
    void parcelasAntesDaVendaPerguntadas()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe("90,00");
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        preenche(w, "W4", "0");
        preenche(w, "c1", "MARIA");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "k5", "2");
        preenche(w, "K1", "15012000");
        preenche(w, "K3", "CAIXA");
        amb.limpaMensagens();
        amb.respondeNao();
        clica(w, "Command4");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O primeiro vencimento (15/01/2000) é anterior à data da "
                                                          "venda (15/03/2024). Confirma as parcelas?")});
        QCOMPARE(linhas(w, "Grid3"), 0);
        auto* k1 = teste::acha<QLineEdit>(w, QStringLiteral("K1"));
        QCOMPARE(QApplication::focusWidget(), k1);
        QCOMPARE(k1->selectedText(), k1->text());
    }

    void parcelas()
    {
        QFETCH(QString, subtotal);
        QFETCH(QString, pago);
        QFETCH(QString, numero);
        QFETCH(QString, vencimento);
        QFETCH(QString, proposta);
        QFETCH(QStringList, esperadas);
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe(subtotal);
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        preenche(w, "W4", pago);
        preenche(w, "c1", "MARIA");
        preenche(w, "K4", "DINHEIRO");
        if (!numero.isEmpty())
            preenche(w, "k5", numero);
        QCOMPARE(texto(w, "K2"), proposta);
        if (!vencimento.isEmpty())
            preenche(w, "K1", vencimento);
        preenche(w, "K3", "CAIXA");
        // A plan that starts before the sale is the clerk's to confirm.
        const bool passado = !vencimento.isEmpty() && QDate::fromString(vencimento, "ddMMyyyy") < Hoje;
        if (passado)
            amb.respondeSim();
        clica(w, "Command4");
        QCOMPARE(amb.textos(), passado
                                   ? QStringList{QStringLiteral("O primeiro vencimento (31/01/2024) é anterior à "
                                                                "data da venda (15/03/2024). Confirma as parcelas?")}
                                   : QStringList());
        QStringList vistas;
        for (int l = 0; l < linhas(w, "Grid3"); ++l) {
            QCOMPARE(celula(w, "Grid3", l, 0), QString::number(l + 1));
            QCOMPARE(celula(w, "Grid3", l, 3), QStringLiteral("CAIXA"));
            QCOMPARE(celula(w, "Grid3", l, 4), QStringLiteral("DINHEIRO"));
            vistas << celula(w, "Grid3", l, 1) + QLatin1Char(' ') + celula(w, "Grid3", l, 2);
        }
        QCOMPARE(vistas, esperadas);
        QCOMPARE(w->venda().somaParcelas(), w->venda().saldo());
        QCOMPARE(texto(w, "tt1"), QString::number(esperadas.size()));
        // The next series would start 30 days after the last instalment.
        const QDate ultima = QDate::fromString(esperadas.last().left(10), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(texto(w, "K1"), ultima.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));

        // A double-click takes an instalment out; the rest keep their numbers.
        if (esperadas.size() > 1) {
            duploClique(acha<QTableWidget>(w, "Grid3"), 0);
            QCOMPARE(linhas(w, "Grid3"), esperadas.size() - 1);
            QCOMPARE(celula(w, "Grid3", 0, 0), QStringLiteral("2"));
        }
    }

    // "< Lança" refuses, in this order: nothing left to pay, no customer, no payment form.
    void parcelasRecusadas_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("numero");
        QTest::newRow("pago tudo") << "22,90"
                                   << "MARIA"
                                   << "DINHEIRO"
                                   << "Saldo devedor em branco, entre com o valor pago."
                                   << "W4"
                                   << "2";
        QTest::newRow("sem cliente") << "0"
                                     << ""
                                     << "DINHEIRO"
                                     << "Selecione o cliente."
                                     << "c1"
                                     << "2";
        QTest::newRow("sem forma") << "0"
                                   << "MARIA"
                                   << ""
                                   << "Selecione a forma de pagamento"
                                   << "K4"
                                   << "2";
        // The message says how many instalments the plan takes at most.
        QTest::newRow("parcelas demais") << "0"
                                         << "MARIA"
                                         << "DINHEIRO"
                                         << "Número de parcelas inválido. Digite de 1 a 360."
                                         << "k5"
                                         << "361";
    }
    void parcelasRecusadas()
    {
        QFETCH(QString, pago);
        QFETCH(QString, cliente);
        QFETCH(QString, forma);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        QFETCH(QString, numero);
        teste::Ambiente amb(Hoje);
        auto* w = naPaginaDeFechamento();
        preenche(w, "W4", pago);
        preenche(w, "c1", cliente);
        preenche(w, "K4", forma);
        preenche(w, "k5", numero);
        clica(w, "Command4");
        // A number of instalments refused as it is left is refused again by the command, in the same words.
        QStringList vistas = amb.textos();
        vistas.removeDuplicates();
        QCOMPARE(vistas, QStringList{mensagem});
        QCOMPARE(linhas(w, "Grid3"), 0);
        QCOMPARE(QApplication::focusWidget(), acha(w, foco));
    }

    // An amount far above the sale's total (a label the store lacks, read as typing; zeros too many) is asked
    // about as the field is left, "Não" by default: nothing is taken, the figure stays in sight with the focus.
    // "Sim" takes it. Up to 100 times the total nothing is asked.
    void valorMuitoAcimaDoTotal_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("troco"); // W5 after; empty: the field kept the focus
        QTest::newRow("pago, Não") << "W4"
                                   << "777703"
                                   << "Não"
                                   << "";
        QTest::newRow("pago, Sim") << "W4"
                                   << "777703"
                                   << "Sim"
                                   << "777.680,10";
        QTest::newRow("pago, no limite") << "W4"
                                         << "2290"
                                         << ""
                                         << "2.267,10";
        QTest::newRow("parcela, Não") << "K2"
                                      << "777703"
                                      << "Não"
                                      << "";
    }
    void valorMuitoAcimaDoTotal()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, resposta);
        QFETCH(QString, troco);
        teste::Ambiente amb(Hoje);
        auto* w = naPaginaDeFechamento();
        amb.limpaMensagens();
        if (resposta == QLatin1String("Sim"))
            amb.respondeSim();
        preenche(w, campo, digitado);
        const QStringList perguntas =
            resposta.isEmpty() ? QStringList()
                               : QStringList{QStringLiteral("Valor 777.703,00 acima de 2.290,00 (100 vezes o total da "
                                                            "venda, 22,90). Confirma este valor?")};
        QCOMPARE(amb.textos(), perguntas);
        if (troco.isEmpty()) {
            QCOMPARE(texto(w, campo), digitado);
            QCOMPARE(QApplication::focusWidget(), acha(w, campo));
            QCOMPARE(texto(w, "W5"), QStringLiteral("0,00"));
            // Recording the sale asks again, and "Não" stops it.
            amb.limpaMensagens();
            clica(w, "Command2");
            QCOMPARE(amb.textos(), perguntas);
            QCOMPARE(Banco::valor("SELECT COUNT(*) FROM VENDA").toInt(), 0);
            return;
        }
        QCOMPARE(texto(w, "W5"), troco);
    }

    // A cell of an instalment typed wrong is caught before recording, with the focus on it.
    void parcelaEditadaConferida()
    {
        teste::Ambiente amb(Hoje);
        auto* w = naPaginaDeFechamento();
        preenche(w, "c1", "MARIA");
        preenche(w, "VEN", "ANA");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "k5", "2");
        clica(w, "Command4");
        auto* g = acha<QTableWidget>(w, "Grid3");
        // Enter walks the cells from the keyboard, row after row; after the last one it leaves the list for
        // "01- Grava venda", and Shift+Tab on the first cell goes back to "< Lança".
        teste::foca(g);
        g->setCurrentCell(0, 4);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 0);
        g->setCurrentCell(1, 4);
        QTest::keyClick(g, Qt::Key_Return);
        teste::processa();
        QCOMPARE(QApplication::focusWidget(), acha(w, "Command2"));
        teste::foca(g);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Backtab, Qt::ShiftModifier);
        teste::processa();
        QCOMPARE(QApplication::focusWidget(), acha(w, "Command4"));
        g->item(1, 1)->setText(QStringLiteral("31/02/2024"));
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{Textos::DataInvalida});
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 1);
        // A value changed so that the instalments no longer add up to the balance stops the recording.
        amb.limpaMensagens();
        g->item(1, 1)->setText(QStringLiteral("30/04/2024"));
        g->item(1, 2)->setText(QStringLiteral("11,00"));
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{VendaEmCurso::ParcelasDiferemDoSaldo});
    }

    // A whole sale in three instalments with Enter and Tab alone, from the first code to the recording: the
    // instalment list is walked cell by cell and left from its last cell for "01- Grava venda".
    void vendaParceladaSoComTeclado()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe("300,00");
        auto* w = abre();
        QCOMPARE(foco(), QStringLiteral("GR"));
        digitaNoFoco("000901");
        tecla(Qt::Key_Return);
        QCOMPARE(linhas(w, "Grid1"), 1);
        // Code, quantity, price, price list, then the buttons of the page up to "04- Fechamento  ".
        for (int i = 0; i < 7; ++i)
            tecla(Qt::Key_Tab);
        QCOMPARE(foco(), QStringLiteral("Command10"));
        tecla(Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("W2"));
        tecla(Qt::Key_Return); // no discount
        tecla(Qt::Key_Return); // nothing paid now
        QCOMPARE(foco(), QStringLiteral("c1"));
        digitaNoFoco("MARIA");
        // Enter goes on to the next field, past the customer register's button.
        tecla(Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("c2"));
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("VEN"));
        digitaNoFoco("ANA");
        tecla(Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("k5"));
        digitaNoFoco("3");
        tecla(Qt::Key_Return);
        tecla(Qt::Key_Return); // the first due date: today
        QCOMPARE(texto(w, "K1"), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, "K2"), QStringLiteral("100,00"));
        tecla(Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("K3"));
        digitaNoFoco("CAIXA");
        tecla(Qt::Key_Return);
        digitaNoFoco("DINHEIRO");
        // And past the button of the payment-form list.
        tecla(Qt::Key_Return);
        QCOMPARE(foco(), QStringLiteral("Command4"));
        tecla(Qt::Key_Return);
        QCOMPARE(linhas(w, "Grid3"), 3);
        // No bare count beside the sale number: every figure the page shows has its caption.
        for (auto* l : acha(w, "Pagina2")->findChildren<QLabel*>())
            QVERIFY2(!l->isVisible() || !QRegularExpression(QStringLiteral("^\\d+$")).match(l->text()).hasMatch(),
                     qPrintable(l->objectName()));

        // Into the list, through its fifteen cells with Tab and Enter, and out of it.
        tecla(Qt::Key_Tab);
        QCOMPARE(foco(), QStringLiteral("Grid3"));
        auto* g = acha<QTableWidget>(w, "Grid3");
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 0);
        for (int i = 1; i < 15; ++i) {
            tecla(i % 2 ? Qt::Key_Tab : Qt::Key_Return);
            QCOMPARE(g->currentRow() * 5 + g->currentColumn(), i);
        }
        tecla(Qt::Key_Tab);
        QCOMPARE(foco(), QStringLiteral("Command2"));
        tecla(Qt::Key_Return);
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda gravada com sucesso sob número: 00000001"));
        QCOMPARE(teste::linhasDe(
                     QStringLiteral("SELECT K1, K2, K3, K4, K5, C1, VENDEDOR FROM VENDA1 WHERE CODIGO = '00000001' "
                                    "ORDER BY K2")),
                 (QStringList{"1|2024-03-15|1000000|CAIXA|DINHEIRO|MARIA|ANA",
                              "2|2024-04-14|1000000|CAIXA|DINHEIRO|MARIA|ANA",
                              "3|2024-05-14|1000000|CAIXA|DINHEIRO|MARIA|ANA"}));
        QCOMPARE(
            teste::linhasDe(QStringLiteral("SELECT D3, D5, BX, D9 FROM CONTAS WHERE D4 = '00000001' ORDER BY D3")),
            (QStringList{"2024-03-15|1000000|A|MARIA", "2024-04-14|1000000|A|MARIA", "2024-05-14|1000000|A|MARIA"}));
        // Ready for the next customer's first code.
        QCOMPARE(foco(), QStringLiteral("GR"));
    }

    // Recording checks what the sale lacks first, in this order; the customer box left empty becomes
    // "Consumidor final". The number is shown once the sale is stored, and the sale stays on screen.
    void gravacao()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command10");
        clica(w, "Command2");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Não foi encontrado nenhum produto lançado."));
        QCOMPARE(texto(w, "c1"), QStringLiteral("Consumidor final"));
        codigo(w, "000103");
        clica(w, "Command2");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione a forma de pagamento."));
        QCOMPARE(QApplication::focusWidget(), acha(w, "K4"));
        preenche(w, "K4", "DINHEIRO");
        clica(w, "Command2");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o vendedor."));
        QCOMPARE(QApplication::focusWidget(), acha(w, "VEN"));
        preenche(w, "VEN", "ANA");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda gravada com sucesso sob número: 00000001"));
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA1 WHERE CODIGO = '00000001'")).toInt(), 1);
        QCOMPARE(linhas(w, "Grid1"), 1);
        // The item page waits for the next customer: nothing of the last product looked up stays on show.
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        for (const char* nome : {"GR", "E2", "TP", "E11", "foto"})
            QCOMPARE(texto(w, nome), QString());
        QCOMPARE(w->venda().vendedor(), QStringLiteral("ANA"));
        QCOMPARE(w->venda().nomeCliente(), QStringLiteral("Consumidor final"));
        QCOMPARE(w->venda().formaPagamento(), QStringLiteral("DINHEIRO"));
    }

    // A store that cannot take the sale (here the cash book refuses its entry) records none of it: the
    // clerk is told, and the sale stays on screen to be recorded again.
    void gravacaoRecusadaNaoGuardaNada()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON CAIXA "
                                           "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")));
        auto* w = abre();
        codigo(w, "000103");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(texto(w, "CODIGO"), QString());
        QCOMPARE(linhas(w, "Grid1"), 1);
        for (const char* tabela : {"VENDA", "VENDA1", "CONTAS", "CAIXA"})
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0);
    }

    // "02- Nova venda" clears the sale and keeps the salesperson and the price list.
    void novaVenda()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        acha<QComboBox>(w, "FP")->setCurrentText(QStringLiteral("A VISTA"));
        codigo(w, "000103");
        clica(w, "Command10");
        preenche(w, "VEN", "ANA");
        preenche(w, "c1", "MARIA");
        preenche(w, "W4", "5,00");
        // The sale typed is given up only once the clerk says so: Não keeps it.
        amb.limpaMensagens();
        clica(w, "Command7");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja começar uma nova venda?\nAs linhas digitadas e não "
                                                          "gravadas serão perdidas.")});
        QCOMPARE(linhas(w, "Grid1"), 1);
        comecaNovaVenda(amb, w);
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        QCOMPARE(linhas(w, "Grid1"), 0);
        for (const char* nome : {"c1", "c2", "CODIGO", "E2"})
            QCOMPARE(texto(w, nome), QString());
        // The new sale is of today.
        QCOMPARE(texto(w, "DT"), QStringLiteral("15/03/2024"));
        for (const char* nome : {"TL", "W1", "W3", "W4", "W6"})
            QCOMPARE(texto(w, nome), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "VEN"), QStringLiteral("ANA"));
        QCOMPARE(texto(w, "FP"), QStringLiteral("A VISTA"));
        // The quantity is one piece again: the next scanned code is an item, never a quantity.
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        codigo(w, "000103");
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(texto(w, "TL"), QStringLiteral("19,90"));
        // With the quantity emptied a code only shows the product; the quantity typed then takes it.
        acha<QLineEdit>(w, "E7")->clear();
        codigo(w, "000103");
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(QApplication::focusWidget(), acha(w, "E7"));
        teste::digita(acha(w, "E7"), "2");
        teste::enter(acha(w, "E7"));
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(texto(w, "TL"), QStringLiteral("59,70"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
    }

    // A register of more names than the customer box holds: the box reads the names as the clerk types them
    // and completes as from the whole register, in the store's order (an accent counts after the letters), the
    // name completed kept by Tab; the box never holds the whole register.
    void clienteDeCadastroGrande_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");
        QTest::newRow("além dos primeiros") << "cliente 14"
                                            << "CLIENTE 140";
        QTest::newRow("entre os primeiros") << "cliente 05"
                                            << "CLIENTE 050";
        QTest::newRow("o último") << "cliente 2"
                                  << "CLIENTE 200";
        QTest::newRow("acento depois das letras") << "jos"
                                                  << "JOSÉ ALVES";
        QTest::newRow("sem acento") << "jose b"
                                    << "JOSE BRITO";
        QTest::newRow("nenhum") << "clientes"
                                << "CLIENTEs";
    }
    void clienteDeCadastroGrande()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        teste::Ambiente amb(Hoje);
        montaLoja();
        teste::Loja loja;
        for (int i = 1; i <= 200; ++i)
            loja.cliente(QStringLiteral("%1").arg(i + 1000),
                         QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')));
        loja.cliente(QStringLiteral("0002"), QStringLiteral("JOSE BRITO"))
            .cliente(QStringLiteral("0003"), QStringLiteral("JOSÉ ALVES"));
        auto* w = abre();
        clica(w, "Command10");
        auto* c1 = acha<QComboBox>(w, "c1");
        teste::foca(c1);
        QCOMPARE(c1->itemText(0), QStringLiteral("CLIENTE 001"));
        QVERIFY2(c1->count() <= 101, qPrintable(QString::number(c1->count())));
        preenche(w, "c1", digitado);
        QCOMPARE(texto(w, "c1"), nome);
        QCOMPARE(w->venda().cliente(), nome);
        QVERIFY2(c1->count() <= 101, qPrintable(QString::number(c1->count())));
        QCOMPARE(amb.textos(), QStringList());
    }

    // The customer: phone and document from the register, the warning for a blocked one, and what the
    // customer still owes. Names with apostrophes are names like any other.
    void cliente_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("bloqueado");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("devendo");
        QTest::newRow("com CPF e contas") << "JOANA"
                                          << "joana"
                                          << "11144477735"
                                          << "" << false << "11144477735"
                                          << "35,50";
        QTest::newRow("só CNPJ, bloqueado") << "LOJA X"
                                            << "LOJA X"
                                            << ""
                                            << "11222333/0001-81" << true << "11222333/0001-81"
                                            << "0,00";
        QTest::newRow("apóstrofo") << "JOÃO D'ÁVILA"
                                   << "JOÃO D'ÁVILA"
                                   << "11144477735"
                                   << "" << false << "11144477735"
                                   << "35,50";
    }
    void cliente()
    {
        QFETCH(QString, nome);
        QFETCH(QString, digitado);
        QFETCH(QString, cpf);
        QFETCH(QString, cnpj);
        QFETCH(bool, bloqueado);
        QFETCH(QString, documento);
        QFETCH(QString, devendo);
        teste::Ambiente amb(Hoje);
        montaLoja();
        teste::Loja().cliente(QStringLiteral("0002"), nome,
                              {{QStringLiteral("A4"), QStringLiteral("(11) 5555-1234")},
                               {QStringLiteral("A24"), cpf},
                               {QStringLiteral("A23"), cnpj},
                               {QStringLiteral("D16"), bloqueado ? QStringLiteral("SIM") : QStringLiteral("NÃO")}});
        if (devendo != QLatin1String("0,00")) {
            int n = 0;
            const QList<QPair<QString, QString>> contas{{"10,00", "A"}, {"20,50", "A"}, {"5,00", "A"}, {"99,00", "F"}};
            for (const auto& [valor, bx] : contas)
                teste::Loja::insere(QStringLiteral("CONTAS"), {{QStringLiteral("CODIGO"), QString::number(++n)},
                                                               {QStringLiteral("D1"), QStringLiteral("Receber")},
                                                               {QStringLiteral("D5"), Money::parse(valor)->toDb()},
                                                               {QStringLiteral("D9"), nome},
                                                               {QStringLiteral("BX"), bx}});
        }
        auto* w = abre();
        clica(w, "Command10");
        preenche(w, "c1", digitado);
        QCOMPARE(texto(w, "c1"), nome);
        QCOMPARE(texto(w, "c2"), QStringLiteral("(11) 5555-1234"));
        QCOMPARE(texto(w, "c3"), documento);
        QCOMPARE(texto(w, "SDC"), devendo);
        QCOMPARE(amb.textos(), bloqueado
                                   ? QStringList{QStringLiteral("Atenção este cliente está bloqueado, verifique.")}
                                   : QStringList());
        QCOMPARE(w->venda().cliente(), nome);
    }

    // The other pages and buttons, each with what the stand-ins of a store that records nothing answer.
    void pesquisaEstornoHistorico()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command1");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Realize a consulta da venda, dando dois cliques na tabela acima."));
        // Ticket search: cancelled changes nothing.
        amb.limpaMensagens();
        clica(w, "Command3");
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().first().titulo, QStringLiteral("Busca Vendas"));
        QCOMPARE(amb.pedidos().first().texto, QStringLiteral("Digite o número do ticket e clique no botão OK "));
        // The salesperson's search with no salesperson does nothing.
        amb.limpaMensagens();
        clica(w, "Command8");
        QVERIFY(amb.pedidos().isEmpty());
        // A period typed wrong is said so.
        preenche(w, "T1", "3102");
        clica(w, "Command6");
        QCOMPARE(amb.ultimoTexto(), Textos::DataInvalida);
        // Corrected, the window goes on.
        preenche(w, "T1", "15032024");
        // History without a customer sends the clerk to the closing page.
        clica(w, "Command20");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o nome do cliente na aba FECHAMENTO,antes de buscar."));
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), acha(w, "c1"));
    }

    // "02- Ver estoque" and "03- Ver foto" without a product say what to do; with a code the stock of its
    // reference opens beside the sale.
    void estoqueEFoto()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command9");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("01- Deixe o campo quantidade em branco.\r\n"
                                                   "02- Digite a referência do produto.\r\n"
                                                   "03- Clique no botão ver estoque."));
        QVERIFY(!Janelas::existente(QStringLiteral("PSEST")));
        clica(w, "Command12");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Não foi encontrado foto para este produto."));
        acha<QLineEdit>(w, "GR")->setText(QStringLiteral("000103"));
        amb.limpaMensagens();
        clica(w, "Command9");
        QVERIFY(amb.pedidos().isEmpty());
        QWidget* psest = Janelas::existente(QStringLiteral("PSEST"));
        QVERIFY(psest && psest->isVisible());
    }

    // The payment-form list edited from the button beside it: a new name goes in upper case.
    void formasDePagamento()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command10");
        amb.respondeTexto(QStringLiteral("pix"));
        clica(w, "Command5");
        auto* k4 = acha<QComboBox>(w, "K4");
        QCOMPARE(k4->count(), 2);
        QCOMPARE(k4->itemText(1), QStringLiteral("PIX"));
        QCOMPARE(amb.pedidos().first().texto, QStringLiteral("Digite a nova forma de pagamento e clique no botão OK "));
    }

    // The search by name narrows as the clerk types and hands the code back to the sale.
    void buscaPorNome_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QStringList>("listados");
        QTest::newRow("tudo") << ""
                              << "" << QStringList{"0004", "0001", "0002", "0005", "0003"};
        QTest::newRow("cam, sem caixa") << "cam"
                                        << "" << QStringList{"0001", "0002"};
        QTest::newRow("CAMISE") << "CAMISE"
                                << "" << QStringList{"0002"};
        QTest::newRow("acento") << "calç"
                                << "" << QStringList{"0004"};
        QTest::newRow("MEIA minúscula no cadastro") << "MEIA"
                                                    << "" << QStringList{"0005"};
        QTest::newRow("referência") << "cam"
                                    << "000" << QStringList{"0001", "0002", "0003", "0004", "0005"};
        QTest::newRow("referência exata") << ""
                                          << "0003" << QStringList{"0003"};
        QTest::newRow("texto estranho") << "D'ÁVILA%_"
                                        << "" << QStringList{};
    }
    void buscaPorNome()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, referencia);
        QFETCH(QStringList, listados);
        teste::Ambiente amb(Hoje);
        montaLoja();
        abre();
        auto* b = qobject_cast<BNOME*>(Janelas::abreModal(QStringLiteral("BNOME")));
        teste::processa();
        QVERIFY(b);
        QCOMPARE(QApplication::focusWidget(), acha(b, "E2"));
        if (!descricao.isEmpty())
            teste::digita(acha(b, "E2"), descricao);
        if (!referencia.isEmpty())
            teste::digita(acha(b, "CD"), referencia);
        QStringList vistos;
        const QAbstractItemModel* m = acha<QTableView>(b, "DBGrid1")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            vistos << m->index(i, 0).data().toString();
        QCOMPARE(vistos, listados);
    }

    // The size typed in the name search is the list's entry it names: the entry, a size name of the grid
    // or its position number. Anything else is refused there, and the sale's code stays as it was.
    void tamanhoDigitadoNaBusca_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        const QString recusado;
        QTest::newRow("nome") << "G"
                              << "000204";
        QTest::newRow("nome em minúsculas") << "g"
                                            << "000204";
        QTest::newRow("nome de dois caracteres") << "t9"
                                                 << "000209";
        // A number that begins no entry of the list (the list completes "4" to "40- T40" as it is typed).
        QTest::newRow("posição") << "7"
                                 << "000207";
        QTest::newRow("posição com zero") << "04"
                                          << "000204";
        QTest::newRow("a linha da lista") << "03- M"
                                          << "000203";
        QTest::newRow("nome fora da grade") << "XG" << recusado;
        QTest::newRow("posição fora da grade") << "51" << recusado;
        QTest::newRow("posição zero") << "00" << recusado;
    }
    void tamanhoDigitadoNaBusca()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command11");
        auto* b = qobject_cast<BNOME*>(Janelas::existente(QStringLiteral("BNOME")));
        QVERIFY(b && b->isVisible());
        teste::digita(acha(b, "E2"), "camiseta");
        teste::enter(acha(b, "E2"));
        teste::enter(acha(b, "DBGrid1"));
        auto* tam = acha<QComboBox>(b, "TAM");
        QCOMPARE(QApplication::focusWidget(), tam);
        teste::digita(tam, digitado);
        teste::enter(tam);
        teste::enter(acha(b, "Command1"));
        if (codigo.isEmpty()) {
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("Tamanho inválido. Escolha um tamanho da lista.")});
            QVERIFY(Janelas::existente(QStringLiteral("BNOME")));
            QCOMPARE(QApplication::focusWidget(), tam);
            QCOMPARE(texto(w, "GR"), QString());
            clica(b, "Command5");
            return;
        }
        QCOMPARE(amb.textos(), QStringList());
        QVERIFY(!Janelas::existente(QStringLiteral("BNOME")));
        QCOMPARE(texto(w, "GR"), codigo);
        // The sale takes the code it was handed.
        teste::enter(acha(w, "GR"));
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(celula(w, "Grid1", 0, 1), QStringLiteral(">") + codigo + QStringLiteral("-CAMISETA LISA"));
    }

    void buscaPorNomeDevolveCodigo()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command11");
        auto* b = qobject_cast<BNOME*>(Janelas::existente(QStringLiteral("BNOME")));
        QVERIFY(b && b->isVisible());
        auto* tam = acha<QComboBox>(b, "TAM");
        QCOMPARE(tam->itemText(2), QStringLiteral("03- M"));
        // OK before choosing: the two messages, the first check first.
        clica(b, "Command1");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("De dois cliques no produto antes."));
        // Keyboard only: description, Enter to the list, Enter chooses the first line, the size, OK.
        teste::digita(acha(b, "E2"), "camiseta");
        teste::enter(acha(b, "E2"));
        QCOMPARE(QApplication::focusWidget(), acha(b, "DBGrid1"));
        teste::enter(acha(b, "DBGrid1"));
        QCOMPARE(texto(b, "CD"), QStringLiteral("0002"));
        QCOMPARE(texto(b, "E2"), QStringLiteral("CAMISETA LISA"));
        QCOMPARE(QApplication::focusWidget(), acha(b, "TAM"));
        clica(b, "Command1");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o tamanho do produto antes."));
        teste::foca(tam);
        teste::digita(tam, "03");
        teste::enter(tam);
        QCOMPARE(QApplication::focusWidget(), acha(b, "Command1"));
        teste::enter(acha(b, "Command1"));
        QVERIFY(!Janelas::existente(QStringLiteral("BNOME")));
        QCOMPARE(texto(w, "GR"), QStringLiteral("000203"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        // Enter in the sale takes it.
        teste::enter(acha(w, "GR"));
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(celula(w, "Grid1", 0, 1), QStringLiteral(">000203-CAMISETA LISA"));

        // "Volta" leaves the sale's code as it was.
        clica(w, "Command11");
        acha<QLineEdit>(w, "GR")->setText(QStringLiteral("0001"));
        b = qobject_cast<BNOME*>(Janelas::existente(QStringLiteral("BNOME")));
        clica(b, "Command5");
        QCOMPARE(texto(w, "GR"), QStringLiteral("0001"));
    }

    // Every state the window can be left in, found from its own controls (each field and button of every page
    // with the focus, each list dropped down, each button pressed and each window it opens closed with OK and
    // with Esc or left up, each editable cell being edited, each amount field left showing an amount it
    // refused) and from its boxes and refusals, followed at once by a scanner's burst (its first key a little
    // late, or its first keys let through as typing into a date, a full field, a list, a grid or a button):
    // each good code is charged once, one piece (or the quantity the clerk typed by hand for it), the unknown
    // code and the product without a price are named, no box answered, no button pressed, nothing typed
    // anywhere nor stored by the keys; and the sale is then recorded as it shows.
    void rajadaEmCadaEstado_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<int>("primeira"); // the quantity the first code is charged with
        QStringList focaveis, listas, botoes, celulas, valores, abrem;
        {
            teste::Ambiente amb(Hoje);
            montaLoja();
            auto* w = abre();
            for (QWidget* p : paginas(w)) {
                for (QWidget* c : controlesAlcancaveis<QWidget>(p)) {
                    focaveis << c->objectName();
                    // The amount fields the window's leave check refuses a typed amount in.
                    if (c->property(PropriedadeObservado).toBool() && c->property(PropriedadeValorMaximo).isValid())
                        valores << c->objectName();
                }
                for (QComboBox* c : controlesAlcancaveis<QComboBox>(p))
                    listas << c->objectName();
                for (QAbstractButton* c : controlesAlcancaveis<QAbstractButton>(p))
                    botoes << c->objectName();
                for (QTableWidget* g : controlesAlcancaveis<QTableWidget>(p))
                    if (g->editTriggers() != QAbstractItemView::NoEditTriggers)
                        for (int c = 0; c < g->columnCount(); ++c)
                            celulas << QStringLiteral("%1/%2").arg(g->objectName()).arg(c);
            }
            // The buttons that open a window of the program and leave it up, one that takes no codes of its own.
            auto* abas = acha<QTabWidget>(w, "SSTab1");
            for (const QString& b : std::as_const(botoes)) {
                abas->setCurrentIndex(paginaDe(w, b));
                teste::processa();
                teste::clica(acha<QAbstractButton>(w, b));
                bool aberta = false;
                for (QWidget* j : outrasJanelas(w))
                    aberta |= !LeitorCodigos::de(j) || LeitorCodigos::de(j) == LeitorCodigos::de(w);
                fechaJanelas(w, false);
                if (aberta)
                    abrem << b;
            }
        }
        for (const QString& c : focaveis)
            QTest::newRow(qPrintable(QStringLiteral("foco em ") + c)) << "foco" << c << 1;
        for (const QString& c : listas)
            QTest::newRow(qPrintable(QStringLiteral("lista aberta ") + c)) << "lista" << c << 1;
        for (const QString& c : celulas)
            QTest::newRow(qPrintable(QStringLiteral("editando a célula ") + c)) << "celula" << c << 1;
        for (const QString& c : botoes) {
            QTest::newRow(qPrintable(QStringLiteral("depois de ") + c + QStringLiteral(", fechado com OK")))
                << "botao-ok" << c << 1;
            QTest::newRow(qPrintable(QStringLiteral("depois de ") + c + QStringLiteral(", fechado com Esc")))
                << "botao-esc" << c << 1;
        }
        for (const QString& c : abrem)
            QTest::newRow(qPrintable(QStringLiteral("janela de ") + c + QStringLiteral(" deixada aberta")))
                << "aberta" << c << 1;
        for (const QString& c : valores)
            QTest::newRow(qPrintable(QStringLiteral("valor recusado à vista em ") + c)) << "recusado" << c << 1;
        // The first key of the burst 30 ms late; the first keys let through as typing before the rest came.
        QTest::newRow("tecla atrasada no código") << "atrasada"
                                                  << "GR" << 1;
        QTest::newRow("tecla atrasada no desconto") << "atrasada"
                                                    << "W2" << 1;
        for (const char* c : {"K1 no início", "K1 no fim", "T1 no início", "k5 cheio", "FP", "Grid1", "Command10"})
            QTest::newRow(qPrintable(QStringLiteral("leitura em duas partes, ") + QString::fromUtf8(c)))
                << "duas-partes" << c << 1;
        // The window's questions answered "Não", its input boxes cancelled, and its refusals.
        const QStringList caixas{"estorno Não",
                                 "estorno Sim",
                                 "cupom A Não",
                                 "cupom B Não",
                                 "busca ticket cancelada",
                                 "busca ticket achada",
                                 "nova forma cancelada",
                                 "exclusão de forma Não",
                                 "gravação sem itens",
                                 "gravação sem forma",
                                 "gravação sem vendedor",
                                 "forma fora da lista",
                                 "vendedor fora do cadastro",
                                 "gravação recusada pela loja",
                                 "falta receber",
                                 "desconto maior que a venda",
                                 "parcelas maiores que o saldo",
                                 "parcela com valor inválido",
                                 "cliente bloqueado",
                                 "histórico sem cliente",
                                 "venda gravada"};
        for (const QString& c : caixas)
            QTest::newRow(qPrintable(c)) << "caixa" << c << 1;
        const QStringList outros{"retirada de 1",
                                 "retirada de 3",
                                 "linha da lista selecionada",
                                 "tipo por teclas",
                                 "Tab três vezes do código",
                                 "código recusado antes",
                                 "célula selecionada clicada de novo"};
        for (const QString& c : outros)
            QTest::newRow(qPrintable(c)) << "outro" << c << 1;
        // Typed by hand at a person's pace, then scanned.
        QTest::newRow("quantidade digitada à mão") << "mao"
                                                   << "3" << 3;
        QTest::newRow("quantidade digitada à mão e Enter") << "mao"
                                                           << "3\n"
                                                           << 3;
        QTest::newRow("quantidade à mão depois de uma retirada") << "mao-retirada"
                                                                 << "2" << 2;
        qInfo("Estados da janela cobertos pela rajada: %d",
              int(focaveis.size() + listas.size() + celulas.size() + 2 * botoes.size() + abrem.size() + valores.size() +
                  caixas.size() + outros.size() + 12));
    }
    void rajadaEmCadaEstado()
    {
        QFETCH(QString, estado);
        QFETCH(QString, alvo);
        QFETCH(int, primeira);
        teste::Ambiente amb(Hoje);
        montaLoja();
        teste::Loja().cliente(QStringLiteral("0002"), QStringLiteral("BLOQUEADO"),
                              {{QStringLiteral("D16"), QStringLiteral("SIM")}});
        // The product without a price has none in either list.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE GRUPO SET E9 = NULL WHERE GR = '0003'")));
        auto* w = abre();
        auto* abas = acha<QTabWidget>(w, "SSTab1");
        // The sale on screen: two items typed by hand.
        codigo(w, "000103");
        codigo(w, "000402");
        const QStringList formas = teste::linhasDe(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1"));

        auto paraPagina = [&](const QString& nome) {
            abas->setCurrentIndex(paginaDe(w, nome));
            teste::processa();
        };
        auto gravaBase = [&] {
            clica(w, "Command10");
            preenche(w, "K4", "DINHEIRO");
            preenche(w, "VEN", "ANA");
            clica(w, "Command2");
            QVERIFY(!texto(w, "CODIGO").isEmpty());
        };
        auto geraParcelas = [&] {
            clica(w, "Command10");
            preenche(w, "c1", "MARIA");
            preenche(w, "k5", "2");
            preenche(w, "K4", "DINHEIRO");
            clica(w, "Command4");
            QCOMPARE(linhas(w, "Grid3"), 2);
        };

        if (estado == QLatin1String("foco")) {
            if (alvo == QLatin1String("Grid3"))
                geraParcelas();
            paraPagina(alvo);
            teste::foca(acha(w, alvo));
        } else if (estado == QLatin1String("lista")) {
            paraPagina(alvo);
            auto* c = acha<QComboBox>(w, alvo);
            teste::foca(c);
            c->showPopup();
            teste::processa();
            QVERIFY(QApplication::activePopupWidget());
        } else if (estado == QLatin1String("celula")) {
            geraParcelas();
            auto* g = acha<QTableWidget>(w, alvo.section(QLatin1Char('/'), 0, 0));
            teste::foca(g);
            g->setCurrentCell(1, alvo.section(QLatin1Char('/'), 1).toInt());
            g->edit(g->currentIndex());
            teste::processa();
            QVERIFY(g->indexWidget(g->currentIndex()));
        } else if (estado.startsWith(QLatin1String("botao"))) {
            paraPagina(alvo);
            teste::clica(acha<QAbstractButton>(w, alvo));
            fechaJanelas(w, estado == QLatin1String("botao-esc"));
        } else if (estado == QLatin1String("aberta")) {
            // The clerk works in the window the button opened, which stays up with its focus.
            paraPagina(alvo);
            teste::clica(acha<QAbstractButton>(w, alvo));
            QVERIFY(!outrasJanelas(w).isEmpty());
            QApplication::setActiveWindow(outrasJanelas(w).constLast());
            teste::processa();
        } else if (estado == QLatin1String("recusado")) {
            // "-5" typed and left: refused with a box, which the clerk closes; the amount stays in sight.
            paraPagina(alvo);
            auto* campo = acha<CampoMascara>(w, alvo);
            teste::saiComValor(campo, "-5");
            QCOMPARE(amb.textos(), QStringList{Textos::ValorInvalido});
            QCOMPARE(campo->texto(), QStringLiteral("-5"));
            QCOMPARE(QApplication::focusWidget(), campo);
        } else if (estado == QLatin1String("atrasada")) {
            paraPagina(alvo);
            teste::foca(acha(w, alvo));
        } else if (estado == QLatin1String("duas-partes")) {
            const QString nome = alvo.section(QLatin1Char(' '), 0, 0);
            paraPagina(nome);
            auto* campo = qobject_cast<CampoMascara*>(acha(w, nome));
            teste::foca(acha(w, nome));
            if (campo && !campo->mascara().isEmpty()) {
                campo->setTexto(QStringLiteral("10/02/2024"));
            } else if (campo) {
                campo->setTexto(QStringLiteral("100"));
                campo->setCursorPosition(3);
            } else if (auto* le = qobject_cast<QLineEdit*>(acha(w, nome))) {
                le->setText(QStringLiteral("100"));
                le->setCursorPosition(3);
            }
        } else if (estado == QLatin1String("caixa")) {
            if (alvo.startsWith(QLatin1String("estorno"))) {
                gravaBase();
                paraPagina("Command1");
                amb.responde(alvo.endsWith(QLatin1String("Sim")) ? Mensagem::Resposta::Sim : Mensagem::Resposta::Nao);
                clica(w, "Command1");
            } else if (alvo.startsWith(QLatin1String("cupom"))) {
                paraPagina("Command14");
                amb.respondeNao();
                clica(w, alvo.endsWith(QStringLiteral("A Não")) ? "Command14" : "Command15");
            } else if (alvo == QLatin1String("busca ticket cancelada")) {
                paraPagina("Command3");
                amb.respondeCancela();
                clica(w, "Command3");
            } else if (alvo == QLatin1String("busca ticket achada")) {
                gravaBase();
                paraPagina("Command3");
                amb.respondeTexto(QStringLiteral("1"));
                clica(w, "Command3");
                QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
            } else if (alvo == QLatin1String("nova forma cancelada")) {
                paraPagina("Command5");
                amb.respondeCancela();
                clica(w, "Command5");
            } else if (alvo == QStringLiteral("exclusão de forma Não")) {
                paraPagina("Command5");
                amb.respondeTexto(QStringLiteral("DINHEIRO"));
                amb.respondeNao();
                clica(w, "Command5");
            } else if (alvo == QStringLiteral("gravação sem itens")) {
                clica(w, "Command10");
                comecaNovaVenda(amb, w);
                clica(w, "Command10");
                clica(w, "Command2");
            } else if (alvo == QStringLiteral("gravação sem forma")) {
                clica(w, "Command10");
                clica(w, "Command2");
            } else if (alvo == QStringLiteral("gravação sem vendedor")) {
                clica(w, "Command10");
                preenche(w, "K4", "DINHEIRO");
                clica(w, "Command2");
            } else if (alvo == QLatin1String("forma fora da lista")) {
                clica(w, "Command10");
                preenche(w, "K4", "XPTO");
                preenche(w, "VEN", "ANA");
                clica(w, "Command2");
            } else if (alvo == QLatin1String("vendedor fora do cadastro")) {
                clica(w, "Command10");
                preenche(w, "K4", "DINHEIRO");
                preenche(w, "VEN", "BETO");
                clica(w, "Command2");
            } else if (alvo == QStringLiteral("gravação recusada pela loja")) {
                QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON CAIXA "
                                                   "BEGIN SELECT RAISE(ABORT, 'ocupada'); END")));
                clica(w, "Command10");
                preenche(w, "K4", "DINHEIRO");
                preenche(w, "VEN", "ANA");
                teste::foca(acha(w, "Command2"));
                teste::enter(acha(w, "Command2"));
                QCOMPARE(amb.ultimoTexto(), Textos::OperacaoNaoRealizada);
                QVERIFY(Banco::exec(QStringLiteral("DROP TRIGGER recusa")));
            } else if (alvo == QLatin1String("falta receber")) {
                clica(w, "Command10");
                preenche(w, "W4", "5,00");
                preenche(w, "K4", "DINHEIRO");
                preenche(w, "VEN", "ANA");
                clica(w, "Command2");
            } else if (alvo == QLatin1String("desconto maior que a venda")) {
                clica(w, "Command10");
                acha<QRadioButton>(w, "Option2")->setChecked(true);
                preenche(w, "W2", "1000,00");
                QCOMPARE(amb.ultimoTexto(), VendaEmCurso::DescontoMaiorQueVenda);
                teste::processa();
            } else if (alvo == QLatin1String("parcelas maiores que o saldo")) {
                clica(w, "Command10");
                preenche(w, "c1", "MARIA");
                preenche(w, "k5", "2");
                preenche(w, "K2", "999,00");
                preenche(w, "K4", "DINHEIRO");
                clica(w, "Command4");
                QCOMPARE(amb.ultimoTexto(), VendaEmCurso::ParcelasMaioresQueSaldo);
            } else if (alvo == QStringLiteral("parcela com valor inválido")) {
                geraParcelas();
                auto* g = acha<QTableWidget>(w, "Grid3");
                teste::foca(g);
                g->setCurrentCell(0, 2);
                g->edit(g->currentIndex());
                teste::processa();
                teste::digita(QApplication::focusWidget(), "-");
                teste::enter(QApplication::focusWidget());
                QVERIFY(!amb.textos().isEmpty());
            } else if (alvo == QLatin1String("cliente bloqueado")) {
                clica(w, "Command10");
                preenche(w, "c1", "BLOQUEADO");
                QCOMPARE(amb.ultimoTexto(), QStringLiteral("Atenção este cliente está bloqueado, verifique."));
            } else if (alvo == QStringLiteral("histórico sem cliente")) {
                paraPagina("Command20");
                clica(w, "Command20");
            } else if (alvo == QLatin1String("venda gravada")) {
                gravaBase();
            }
            QVERIFY(!amb.textos().isEmpty() || alvo == QLatin1String("venda gravada"));
        } else if (estado == QLatin1String("outro")) {
            auto* g = acha<QTableWidget>(w, "Grid1");
            if (alvo == QLatin1String("retirada de 1")) {
                duploClique(g, 1);
            } else if (alvo == QLatin1String("retirada de 3")) {
                digitaQuantidade(w, "3");
                codigo(w, "000204");
                QCOMPARE(celula(w, "Grid1", 2, 0), QStringLiteral("3"));
                duploClique(g, 2);
            } else if (alvo == QLatin1String("linha da lista selecionada")) {
                const QRect r = g->visualRect(g->model()->index(0, 0));
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
                teste::processa();
            } else if (alvo == QLatin1String("tipo por teclas")) {
                auto* fp = acha<QComboBox>(w, "FP");
                QTest::mouseClick(fp, Qt::LeftButton);
                teste::processa();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                teste::processa();
                QCOMPARE(fp->currentText(), QStringLiteral("A VISTA"));
            } else if (alvo == QStringLiteral("Tab três vezes do código")) {
                teste::foca(acha(w, "GR"));
                for (int i = 0; i < 3; ++i)
                    tecla(Qt::Key_Tab);
            } else if (alvo == QStringLiteral("código recusado antes")) {
                codigo(w, "777701");
            } else if (alvo == QStringLiteral("célula selecionada clicada de novo")) {
                // A click on the selected cell opens its editor a moment later, after the scan has begun.
                geraParcelas();
                auto* g3 = acha<QTableWidget>(w, "Grid3");
                const QRect r = g3->visualRect(g3->model()->index(1, 4));
                QTest::mouseClick(g3->viewport(), Qt::LeftButton, {}, r.center());
                QTest::qWait(QApplication::doubleClickInterval() + 50);
                QTest::mouseClick(g3->viewport(), Qt::LeftButton, {}, r.center());
            }
        } else if (estado == QLatin1String("mao-retirada")) {
            digitaQuantidade(w, "3");
            codigo(w, "000204");
            duploClique(acha<QTableWidget>(w, "Grid1"), 2);
        }
        if (estado != QLatin1String("aberta")) {
            fechaJanelas(w, true);
            QVERIFY(outrasJanelas(w).isEmpty());
        }
        amb.limpaMensagens();
        if (estado.startsWith(QLatin1String("mao"))) {
            // The quantity typed by hand, at a person's pace, in its field; then the scan.
            teste::foca(acha(w, "E7"));
            acha<QLineEdit>(w, "E7")->selectAll();
            teste::digitaAMao(estado == QLatin1String("mao") ? alvo : QStringLiteral("2"));
            teste::esperaTeclas();
            QCOMPARE(texto(w, "E7"), primeira == 3 ? QStringLiteral("3") : QStringLiteral("2"));
        }
        const bool gravadaNaTela = !texto(w, "CODIGO").isEmpty();
        const QStringList antes = [&] {
            QStringList r;
            if (!gravadaNaTela)
                for (int i = 0; i < linhas(w, "Grid1"); ++i)
                    r << celula(w, "Grid1", i, 1).mid(1, 6) + QLatin1Char('x') + celula(w, "Grid1", i, 0);
            return r;
        }();
        const QString recusasAntes = texto(w, "Recusa");
        // The control the first keys go into as typing, as the clerk left it.
        auto* parte = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (parte && alvo.endsWith(QStringLiteral("início")))
            parte->setCursorPosition(0);
        const QString textoParte = parte ? parte->displayText() : QString();
        const int cursorParte = parte ? parte->cursorPosition() : -1;
        const int linhaParte = acha<QTableWidget>(w, "Grid1")->currentRow();
        const QString tipo = texto(w, "FP");

        const QString rajada = Rajada.join(QLatin1Char('\n')) + QLatin1Char('\n');
        if (estado == QLatin1String("atrasada")) {
            teste::enfileiraTeclas(rajada.left(1));
            teste::FilaTeclas::enfileiraAtrasado(rajada.mid(1), 30);
        } else if (estado == QLatin1String("duas-partes")) {
            teste::enfileiraTeclas(rajada.left(4));
            teste::esperaTeclas();
            teste::FilaTeclas::enfileiraEmSeguida(rajada.mid(4));
        } else {
            teste::enfileiraTeclas(rajada);
        }
        if (estado == QLatin1String("aberta")) {
            // Codes read while a modal window is up wait for it to close.
            QTRY_COMPARE(teste::FilaTeclas::pendentes(), 0);
            teste::processaTudo();
            // Nothing was typed in the window left up; the clerk closes it.
            for (QWidget* j : outrasJanelas(w))
                for (QLineEdit* le : j->findChildren<QLineEdit*>())
                    QVERIFY2(!le->text().contains(QLatin1String("0001")), qPrintable(le->objectName()));
            fechaJanelas(w, true);
        }
        teste::esperaTeclas();
        if (estado == QLatin1String("duas-partes")) {
            if (parte) {
                QCOMPARE(parte->displayText(), textoParte);
                QCOMPARE(parte->cursorPosition(), cursorParte);
            }
            QCOMPARE(acha<QTableWidget>(w, "Grid1")->currentRow(), linhaParte);
            QCOMPARE(texto(w, "FP"), tipo);
        }
        if (alvo == QStringLiteral("célula selecionada clicada de novo")) {
            // The moment has passed: no editor opened behind the clerk, who types on in the code field.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QVERIFY(!acha<QTableWidget>(w, "Grid3")->findChild<QLineEdit*>());
        }

        // No box came up, none is left open, no window opened, nothing stored by the keys.
        QCOMPARE(amb.textos(), QStringList());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(outrasJanelas(w).isEmpty());
        QCOMPARE(teste::linhasDe(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1")), formas);
        // Every good code charged once, in order, one piece (the first with the quantity typed by hand).
        QStringList esperados = antes;
        const QStringList bons = codigosBons();
        for (int i = 0; i < bons.size(); ++i)
            esperados << bons.at(i) + QLatin1Char('x') + QString::number(i == 0 ? primeira : 1);
        QStringList vistos;
        for (int i = 0; i < linhas(w, "Grid1"); ++i)
            vistos << celula(w, "Grid1", i, 1).mid(1, 6) + QLatin1Char('x') + celula(w, "Grid1", i, 0);
        QCOMPARE(vistos, esperados);
        const QString recusasNovas = SemPreco + QStringLiteral(" | ") + Desconhecido;
        QCOMPARE(texto(w, "Recusa"),
                 recusasAntes.isEmpty() ? recusasNovas : recusasNovas + QStringLiteral(" | ") + recusasAntes);
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        QVERIFY(texto(w, "CODIGO").isEmpty());

        // Then the sale is recorded as it shows.
        const Money total = w->venda().subtotal();
        QCOMPARE(texto(w, "TL"), total.toString());
        clica(w, "Command10");
        removeParcelas(w);
        // An amount left refused is corrected first: nothing is recorded while a field shows one.
        preenche(w, "K2", "0");
        preenche(w, "W2", "0");
        preenche(w, "W4", "0");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList());
        const QString numero = texto(w, "Aviso").section(QLatin1Char(' '), -1);
        QCOMPARE(texto(w, "Aviso"), QStringLiteral("Venda gravada com sucesso sob número: ") + numero);
        QStringList guardados;
        QSqlQuery q =
            Banco::sql(QStringLiteral("SELECT V1, QTDA FROM VENDA WHERE CODIGO = '%1' ORDER BY rowid").arg(numero));
        while (q.next())
            guardados << q.value(0).toString().mid(1, 6) + QLatin1Char('x') + q.value(1).toString();
        QCOMPARE(guardados, esperados);
        QCOMPARE(Money::fromDb(Banco::valor(QStringLiteral("SELECT W3 FROM VENDA1 WHERE CODIGO = '%1'").arg(numero))),
                 total);
        QCOMPARE(
            Money::fromDb(Banco::valor(QStringLiteral("SELECT SUM(D5) FROM CONTAS WHERE VENDA = '%1'").arg(numero))),
            total);
        QCOMPARE(
            Money::fromDb(Banco::valor(QStringLiteral("SELECT SUM(A5) FROM CAIXA WHERE VENDA = '%1'").arg(numero))),
            total);
    }
};

QTEST_MAIN(TstVendaTela)
#include "tst_vendatela.moc"
