// The order screen driven as a clerk does: opening it from the stock movement screen, typing the header
// and the lines by field name, Enter, function keys and menu entries; then reading what was stored, what
// the screen shows and which messages came up.

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/esquema.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/tamanhos.h"
#include "common/trabalhodigitado.h"
#include "orders/fichapedido.h"
#include "orders/pedido.h"
#include "orders/pedidocliente.h"
#include "orders/registro.h"
#include "stock/entrada.h"
#include "stock/movimento.h"
#include "stock/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using teste::acha;
using teste::celula;
using teste::tecla;
using teste::texto;

namespace {

// A small store: sizes P, M, G in positions 2 to 4, two references, customers, representatives and
// payment forms.
void semeiaLoja()
{
    teste::Loja()
        .gradePadrao(50)
        .referencia(QStringLiteral("0012"), QStringLiteral("CAMISA POLO"), {2, 3, 4},
                    {{QStringLiteral("E3"), QStringLiteral("F-12")}, {QStringLiteral("E7"), 105000}})
        .referencia(QStringLiteral("0013"), QStringLiteral("CALÇA JEANS"), {3}, {{QStringLiteral("E7"), 12000000}})
        .cliente(QStringLiteral("0001"), QStringLiteral("MARIA SILVA"),
                 {{QStringLiteral("A4"), QStringLiteral("(11) 5555-0001")},
                  {QStringLiteral("A8"), QStringLiteral("ANA")},
                  {QStringLiteral("A9"), QStringLiteral("RUA DAS FLORES, 10")},
                  {QStringLiteral("A12"), QStringLiteral("SÃO PAULO")},
                  {QStringLiteral("A13"), QStringLiteral("SP")},
                  {QStringLiteral("A16"), QStringLiteral("CAIXA POSTAL 9")},
                  {QStringLiteral("A23"), QStringLiteral("11222333/0001-81")}})
        .cliente(QStringLiteral("0002"), QStringLiteral("joão d'ávila"),
                 {{QStringLiteral("A26"), QStringLiteral("cliente")}})
        .cliente(
            QStringLiteral("0003"), QStringLiteral("ZECA SOUZA"),
            {{QStringLiteral("A26"), QStringLiteral("REPRESENTANTE")}, {QStringLiteral("A2"), QStringLiteral("ZECA")}})
        .cliente(QStringLiteral("0004"), QStringLiteral("RITA LIMA"),
                 {{QStringLiteral("A26"), QStringLiteral("Representante")}})
        .cliente(QStringLiteral("0005"), QStringLiteral("ALFA MODAS"),
                 {{QStringLiteral("A26"), QStringLiteral("FORNECEDOR")}})
        .cliente(QStringLiteral("0006"), QStringLiteral("BETO"), {{QStringLiteral("A26"), QStringLiteral("CLIENTE ")}});
    teste::Loja::insere(QStringLiteral("FP"), {{QStringLiteral("A1"), QStringLiteral("A VISTA")}});
    teste::Loja::insere(QStringLiteral("FP"), {{QStringLiteral("A1"), QStringLiteral("30 DIAS")}});
}

void registra()
{
    Janelas::limpaRegistro();
    estoque::registraJanelas();
    pedidos::registraJanelas();
}

PEDIDO* abre()
{
    registra();
    auto* w = qobject_cast<PEDIDO*>(Janelas::abre(QStringLiteral("PEDIDO")));
    teste::processa();
    return w;
}

// The field, with its page of the screen in front.
QWidget* campo(QWidget* w, const QString& nome)
{
    QWidget* c = acha(w, nome);
    auto* abas = acha<QTabWidget>(w, QStringLiteral("SSTab1"));
    for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i)->isAncestorOf(c) && abas->currentIndex() != i) {
            abas->setCurrentIndex(i);
            teste::processa();
        }
    return c;
}

void digita(QWidget* w, const QString& nome, const QString& texto)
{
    QWidget* c = campo(w, nome);
    teste::foca(c);
    if (auto* cb = qobject_cast<QComboBox*>(c))
        cb->setEditText(QString());
    else if (auto* le = qobject_cast<QLineEdit*>(c))
        le->clear();
    teste::digita(c, texto);
}

void menu(QWidget* w, const QString& nome)
{
    acha<QAction>(w, nome)->trigger();
    teste::processa();
}

QStringList lista(QWidget* w, const QString& nome)
{
    auto* cb = acha<QComboBox>(w, nome);
    QStringList r;
    for (int i = 0; i < cb->count(); ++i)
        r << cb->itemText(i);
    return r;
}

// Reference, Enter, pieces per size, cost, then F1 registers the line.
void lancaLinha(QWidget* w, const QString& ref, const QMap<int, QString>& tamanhos, const QString& custo,
                const QString& etiqueta = QString())
{
    digita(w, QStringLiteral("GR"), ref);
    teste::enter(acha(w, QStringLiteral("GR")));
    for (auto it = tamanhos.cbegin(); it != tamanhos.cend(); ++it)
        digita(w, QStringLiteral("X%1").arg(it.key()), it.value());
    if (!etiqueta.isEmpty())
        acha<QComboBox>(w, QStringLiteral("ET"))->setEditText(etiqueta);
    if (!custo.isNull())
        digita(w, QStringLiteral("E7"), custo);
    else
        teste::foca(acha(w, QStringLiteral("E7")));
    tecla(Qt::Key_F1);
}

// The header of an order for MARIA SILVA by ZECA, order number P-77.
void cabecalho(QWidget* w)
{
    digita(w, QStringLiteral("EE4"), QStringLiteral("P-77"));
    digita(w, QStringLiteral("EE5"), QStringLiteral("ZECA"));
    digita(w, QStringLiteral("EE3"), QStringLiteral("maria silva"));
    teste::enter(acha(w, QStringLiteral("EE3")));
}

// Types a number into the control field and leaves it, answering the question.
void consulta(QWidget* w, teste::Ambiente& amb, const QString& numero, bool sim)
{
    digita(w, QStringLiteral("EE1"), numero);
    if (sim)
        amb.respondeSim();
    else
        amb.respondeNao();
    teste::foca(campo(w, QStringLiteral("EE2")));
}

// The order as a clerk makes it: header and two lines (3 pieces at 10,50 and 4 at 1.200,00), saved.
void pedidoGravado(QWidget* w)
{
    cabecalho(w);
    lancaLinha(w, QStringLiteral("12"), {{2, QStringLiteral("2")}, {4, QStringLiteral("1")}}, QString());
    lancaLinha(w, QStringLiteral("0013"), {{3, QStringLiteral("4")}}, QStringLiteral("1.200,00"),
               QStringLiteral("NÃO"));
    menu(w, QStringLiteral("rft"));
}

int linhasGuardadas(const QString& codigo)
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM SAI WHERE CODIGO = ?"), {codigo}).toInt();
}

// The stock movement screen, with the order screen one F6 away.
ENTRADA* abreEntrada()
{
    registra();
    auto* e = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
    teste::processa();
    return e;
}

// On the stock movement screen: the kind typed and left with Enter, as the clerk starts.
void tipoDaMovimentacao(ENTRADA* e, const char* tipo)
{
    auto* ee5 = acha<QComboBox>(e, QStringLiteral("EE5"));
    teste::foca(ee5);
    ee5->setEditText(QString::fromUtf8(tipo));
    teste::enter(ee5);
}

// On the stock movement screen: an exit's number typed and "< Busca", answering yes.
void buscaSaida(ENTRADA* e, teste::Ambiente& amb, const QString& numero)
{
    tipoDaMovimentacao(e, Movimento::TextoSaida);
    auto* ee1 = acha<QLineEdit>(e, QStringLiteral("EE1"));
    teste::foca(ee1);
    ee1->clear();
    teste::digita(ee1, numero);
    amb.respondeSim();
    teste::clica(acha<QPushButton>(e, QStringLiteral("Command8")));
}

// F2 on the stock movement screen, from its reference field.
void gravaEntrada(ENTRADA* e)
{
    teste::foca(acha(e, QStringLiteral("GR")));
    tecla(Qt::Key_F2);
}

// The order of the stock movement screen's F6 made and saved as a clerk does (pedidoGravado), then left
// with "&Volta".
void pedidoPelaEntrada(ENTRADA* e)
{
    acha<QAction>(e, QStringLiteral("ytu"))->trigger();
    teste::processa();
    auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
    QVERIFY(w);
    pedidoGravado(w);
    menu(w, QStringLiteral("ujik"));
}

// The order of that number opened from the stock movement screen's F6 and handed over by "&Entrada" as that kind
// of movement of ALFA MODAS, not saved yet.
void passaPedido(ENTRADA* e, const QString& numero, const char* tipo)
{
    acha<QAction>(e, QStringLiteral("ytu"))->trigger();
    teste::processa();
    auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
    QVERIFY(w);
    acha<QLineEdit>(w, QStringLiteral("EE1"))->setText(numero);
    menu(w, QStringLiteral("cdws"));
    tipoDaMovimentacao(e, tipo);
    acha<QComboBox>(e, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA MODAS"));
}

// The order of that number handed over by "&Entrada" and saved as an exit of ALFA MODAS.
void entregaComoSaida(ENTRADA* e, const QString& numero)
{
    passaPedido(e, numero, Movimento::TextoSaida);
    gravaEntrada(e);
}

// The exits that are no orders, in the order they were written: number, reference and the order posted.
QString saidasGuardadas()
{
    return Banco::valor(QStringLiteral("SELECT GROUP_CONCAT(CODIGO || ':' || REFERENCIA || ':' || IFNULL(PEDIDO, ''), "
                                       "',') FROM (SELECT * FROM SAI WHERE IFNULL(B24, '') = '' ORDER BY rowid)"))
        .toString();
}

// The store as the previous release left it, made from this one's by SQL: the exits posted from an order carry
// its number (SAI.PEDIDO), the entries have no such column, the lines of orders know nothing of their postings,
// there are no notices for the clerk and the store keeps no version. Then opened as the first start of this
// release opens it.
void lojaDaVersaoAnterior(bool abre = true)
{
    for (const char* passo :
         {"DROP INDEX ix_ENTRA_PEDIDO", "ALTER TABLE ENTRA DROP COLUMN PEDIDO", "DROP TABLE LANCAPEDIDO",
          "DROP TABLE AVISOPEDIDOS", "DROP TABLE VERSAOLOJA", "PRAGMA user_version = 0"})
        QVERIFY2(teste::gravaNaLoja(QString::fromLatin1(passo)), passo);
    if (!abre)
        return;
    const QString pasta = Banco::pasta();
    Banco::fecha();
    QVERIFY(Banco::abre(pasta));
}

// On an order's line read from SAI: the exit (SaidaDaLinha) or the entry (EntradaDaLinha) that posted pieces of it
// last, NULL when none did.
const QString SaidaDaLinha =
    QStringLiteral("(SELECT MAX(l.MOVIMENTO) FROM LANCAPEDIDO l WHERE l.LINHA = SAI.rowid AND l.ARQUIVO = 'SAI')");
const QString EntradaDaLinha =
    QStringLiteral("(SELECT MAX(l.MOVIMENTO) FROM LANCAPEDIDO l WHERE l.LINHA = SAI.rowid AND l.ARQUIVO = 'ENTRA')");

// The stock of the order's goods, 0012 in P and G and 0013 in M, after a step.
QString estoqueDoPedido()
{
    return QStringLiteral("%1 %2 %3")
        .arg(SaldoEstoque(QStringLiteral("0012"), 2))
        .arg(SaldoEstoque(QStringLiteral("0012"), 4))
        .arg(SaldoEstoque(QStringLiteral("0013"), 3));
}

// Order 00000001's lines, each with the exit that posted it last.
QString entreguesDoPedido()
{
    return Banco::textos(QStringLiteral("SELECT REFERENCIA || ':' || IFNULL(%1, '') FROM SAI WHERE "
                                        "CODIGO = '00000001' ORDER BY rowid")
                             .arg(SaidaDaLinha))
        .value_or(QStringList{QStringLiteral("?")})
        .join(QLatin1Char(','));
}

// The order's rows without what posted each line: the order as the clerk keeps it.
std::optional<QByteArray> pedidoComoGuardado(const QString& codigo)
{
    QStringList cols = Movimento::colunas() + PedidoCliente::colunasPedido();
    cols << QStringLiteral("PEDIDO");
    return Banco::assinatura(
        QStringLiteral("SELECT %1 FROM SAI WHERE CODIGO = ? ORDER BY rowid").arg(cols.join(QLatin1Char(','))),
        {codigo});
}

} // namespace

class TstPedido : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The item counter below the grid is a whole box: its right edge is drawn, not lost in the white.
    void contadorDeItensInteiro()
    {
        teste::Ambiente amb;
        PEDIDO* w = abre();
        QVERIFY(w);
        QWidget* item = campo(w, QStringLiteral("ITEM"));
        const QImage imagem = item->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const int meio = imagem.height() / 2;
        int maisEscuro = 255;
        for (int x = imagem.width() - 2; x < imagem.width(); ++x)
            maisEscuro = qMin(maisEscuro, int(imagem.pixelColor(x, meio).lightness()));
        QVERIFY2(maisEscuro < 200, qPrintable(QString::number(maisEscuro)));
        QVERIFY(item->geometry().right() < item->parentWidget()->width());
        QVERIFY(item->geometry().bottom() < item->parentWidget()->height());
    }

    void abreDaTelaDeMovimentacao()
    {
        teste::Ambiente amb;
        semeiaLoja();
        registra();
        auto* entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
        teste::processa();
        QAction* compras = acha<QAction>(entrada, QStringLiteral("ytu"));
        QVERIFY(compras->isEnabled());
        compras->trigger();
        teste::processa();
        auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        QCOMPARE(w->windowTitle(), QStringLiteral("COMPRA / PEDIDO"));
        QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("EE4")));
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000001"));
        QCOMPARE(texto(w, QStringLiteral("EE2")), QStringLiteral("15/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("B24")), QStringLiteral("ABERTO"));
        QCOMPARE(lista(w, QStringLiteral("B24")), (QStringList{QStringLiteral("FATURADO"), QStringLiteral("ABERTO")}));
        // Customers by classification, case ignored (read as the drop-down is entered); representatives by
        // nickname, else by name.
        teste::foca(acha(w, QStringLiteral("EE3")));
        QCOMPARE(lista(w, QStringLiteral("EE3")),
                 (QStringList{QStringLiteral("joão d'ávila"), QStringLiteral("MARIA SILVA")}));
        QCOMPARE(lista(w, QStringLiteral("EE5")), (QStringList{QStringLiteral("RITA LIMA"), QStringLiteral("ZECA")}));
        QCOMPARE(lista(w, QStringLiteral("B21")), (QStringList{QStringLiteral("30 DIAS"), QStringLiteral("A VISTA")}));
        QCOMPARE(lista(w, QStringLiteral("E2")),
                 (QStringList{QStringLiteral("CALÇA JEANS"), QStringLiteral("CAMISA POLO")}));
        QCOMPARE(acha<QLabel>(w, QStringLiteral("A2"))->text(), QStringLiteral("P"));
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->horizontalHeaderItem(54)->text(),
                 QStringLiteral("Etiq."));
        // F6 closes the screen.
        QPointer<PEDIDO> aberta = w;
        tecla(Qt::Key_F6);
        QVERIFY(!aberta || !aberta->isVisible());
    }

    void proximoNumeroDeControle_data()
    {
        QTest::addColumn<QString>("maior");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("nada guardado") << QString() << QStringLiteral("00000001");
        QTest::newRow("uma saída 41") << QStringLiteral("00000041") << QStringLiteral("00000042");
    }
    void proximoNumeroDeControle()
    {
        QFETCH(QString, maior);
        QFETCH(QString, proposto);
        teste::Ambiente amb;
        semeiaLoja();
        if (!maior.isEmpty())
            teste::Loja().movimento(QStringLiteral("SAI"), maior, QStringLiteral("0012"), {{2, 1}});
        auto* w = abre();
        QCOMPARE(texto(w, QStringLiteral("EE1")), proposto);
        pedidoGravado(w);
        QCOMPARE(linhasGuardadas(proposto), 2);
        // Clearing proposes the number after the order just saved, and what a fresh window proposes.
        menu(w, QStringLiteral("hjjk"));
        QCOMPARE(texto(w, QStringLiteral("EE1")),
                 QStringLiteral("%1").arg(proposto.toInt() + 1, 8, 10, QLatin1Char('0')));
        QCOMPARE(texto(w, QStringLiteral("B24")), QStringLiteral("ABERTO"));
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 0);
        QCOMPARE(texto(w, QStringLiteral("ITEM")), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("EE4")));
    }

    void clienteCopiaOsDadosDoCadastro()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        digita(w, QStringLiteral("B2"), QStringLiteral("digitado"));
        digita(w, QStringLiteral("B14"), QStringLiteral("RUA DA ENTREGA"));
        cabecalho(w);
        QCOMPARE(texto(w, QStringLiteral("B1")), QStringLiteral("ANA"));
        QCOMPARE(texto(w, QStringLiteral("B2")), QStringLiteral("(11) 5555-0001"));
        QCOMPARE(texto(w, QStringLiteral("B4")), QStringLiteral("RUA DAS FLORES, 10"));
        QCOMPARE(texto(w, QStringLiteral("B6")), QStringLiteral("SÃO PAULO"));
        QCOMPARE(texto(w, QStringLiteral("B9")), QStringLiteral("CAIXA POSTAL 9"));
        QCOMPARE(texto(w, QStringLiteral("B19")), QStringLiteral("11222333/0001-81"));
        // The delivery address is the clerk's own.
        QCOMPARE(texto(w, QStringLiteral("B14")), QStringLiteral("RUA DA ENTREGA"));
        // A name with a quote is found like any other; an unknown name changes nothing.
        digita(w, QStringLiteral("EE3"), QStringLiteral("JOÃO D'ÁVILA"));
        teste::enter(acha(w, QStringLiteral("EE3")));
        QCOMPARE(texto(w, QStringLiteral("B1")), QString());
        digita(w, QStringLiteral("B1"), QStringLiteral("LUIZ"));
        digita(w, QStringLiteral("EE3"), QStringLiteral("NINGUEM"));
        teste::enter(acha(w, QStringLiteral("EE3")));
        QCOMPARE(texto(w, QStringLiteral("B1")), QStringLiteral("LUIZ"));
        QVERIFY(amb.textos().isEmpty());
    }

    void linhasETotais()
    {
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"),
                                {{2, 10}, {3, 5}});
        auto* w = abre();
        digita(w, QStringLiteral("GR"), QStringLiteral("12"));
        teste::enter(acha(w, QStringLiteral("GR")));
        // The reference's product and its stock over all sizes.
        QCOMPARE(texto(w, QStringLiteral("GR")), QStringLiteral("0012"));
        QCOMPARE(texto(w, QStringLiteral("E2")), QStringLiteral("CAMISA POLO"));
        QCOMPARE(texto(w, QStringLiteral("CD")), QStringLiteral("F-12"));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("E7"))), Money::parse(QStringLiteral("10,50")));
        QCOMPARE(texto(w, QStringLiteral("ES")), QStringLiteral("15"));
        QVERIFY(acha(w, QStringLiteral("X5"))->palette().color(QPalette::Base) == QColor(0, 0, 0));
        QVERIFY(acha(w, QStringLiteral("X3"))->palette().color(QPalette::Base) != QColor(0, 0, 0));
        // Every size box takes whole pieces only: what is none stays in sight, never cut to its digits, for the
        // box to refuse it when left (the field test of every window).
        digita(w, QStringLiteral("X2"), QStringLiteral("2"));
        digita(w, QStringLiteral("X40"), QStringLiteral("1,5a"));
        QCOMPARE(texto(w, QStringLiteral("X40")), QStringLiteral("1,5a"));
        digita(w, QStringLiteral("X40"), QStringLiteral("12345"));
        QCOMPARE(texto(w, QStringLiteral("X40")), QStringLiteral("12345"));
        digita(w, QStringLiteral("X40"), QStringLiteral("1"));
        teste::foca(acha(w, QStringLiteral("ET")));
        tecla(Qt::Key_F1);
        QCOMPARE(celula(w, 0, 0), QStringLiteral("0012"));
        QCOMPARE(celula(w, 0, 2), QStringLiteral("2"));
        QCOMPARE(celula(w, 0, 40), QStringLiteral("1"));
        QCOMPARE(celula(w, 0, 51), QStringLiteral("3"));
        QCOMPARE(celula(w, 0, 52), QStringLiteral("10,50"));
        QCOMPARE(celula(w, 0, 53), QStringLiteral("31,50"));
        QCOMPARE(celula(w, 0, 54), QStringLiteral("SIM"));
        QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("GR")));
        QCOMPARE(texto(w, QStringLiteral("GR")), QString());

        lancaLinha(w, QStringLiteral("0013"), {{3, QStringLiteral("4")}}, QStringLiteral("1.200,00"),
                   QStringLiteral("NÃO"));
        QCOMPARE(celula(w, 1, 54), QStringLiteral("NÃO"));
        QCOMPARE(texto(w, QStringLiteral("ITEM")), QStringLiteral("2"));
        QCOMPARE(texto(w, QStringLiteral("nr")), QStringLiteral("7"));
        QCOMPARE(texto(w, QStringLiteral("TL")), QStringLiteral("4.831,50"));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("TT"))), Money::parse(QStringLiteral("4.831,50")));

        // The discount; set back to zero, the total is the products total again.
        digita(w, QStringLiteral("DES"), QStringLiteral("31,50"));
        teste::foca(campo(w, QStringLiteral("TT")));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("TT"))), Money::parse(QStringLiteral("4.800,00")));
        // A discount typed with a third decimal is the centavo it rounds to, on screen and in the total.
        digita(w, QStringLiteral("DES"), QStringLiteral("10,005"));
        teste::foca(campo(w, QStringLiteral("TT")));
        QCOMPARE(Money::parseExato(texto(w, QStringLiteral("DES"))), Money::parse(QStringLiteral("10,01")));
        QCOMPARE(Money::parseExato(texto(w, QStringLiteral("TT"))), Money::parse(QStringLiteral("4.821,49")));
        digita(w, QStringLiteral("DES"), QStringLiteral("0"));
        teste::foca(campo(w, QStringLiteral("TT")));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("TT"))), Money::parse(QStringLiteral("4.831,50")));

        // A double click takes the line out again.
        auto* g = qobject_cast<QTableWidget*>(campo(w, QStringLiteral("Grid1")));
        g->setCurrentCell(0, 0);
        Q_EMIT g->cellDoubleClicked(0, 0);
        teste::processa();
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(texto(w, QStringLiteral("ITEM")), QStringLiteral("1"));
        QCOMPARE(texto(w, QStringLiteral("TL")), QStringLiteral("4.800,00"));
        QVERIFY(amb.textos().isEmpty());
    }

    void referenciaPeloFornecedorOuDescricao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("código do fornecedor")
            << QStringLiteral("CD") << QStringLiteral("F-12") << QStringLiteral("0012");
        QTest::newRow("descrição") << QStringLiteral("E2") << QStringLiteral("calça jeans") << QStringLiteral("0013");
        QTest::newRow("código que ninguém tem") << QStringLiteral("CD") << QStringLiteral("X'9") << QString();
    }
    void referenciaPeloFornecedorOuDescricao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, referencia);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        digita(w, campo, digitado);
        tecla(Qt::Key_Tab);
        QCOMPARE(texto(w, QStringLiteral("GR")), referencia);
        if (!referencia.isEmpty())
            QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("GR")));
        QVERIFY(amb.textos().isEmpty());
    }

    void linhaQueNaoEntra_data()
    {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("pecas");
        QTest::addColumn<QString>("custo");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("sem peças") << QStringLiteral("0012") << QString() << QStringLiteral("1,00") << QStringList{};
        QTest::newRow("custo que não é valor") << QStringLiteral("0012") << QStringLiteral("2")
                                               << QStringLiteral("1.2.3") << QStringList{Textos::ValorInvalido};
        QTest::newRow("sem referência") << QString() << QStringLiteral("2") << QStringLiteral("1,00") << QStringList{};
    }
    void linhaQueNaoEntra()
    {
        QFETCH(QString, referencia);
        QFETCH(QString, pecas);
        QFETCH(QString, custo);
        QFETCH(QStringList, mensagens);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        QMap<int, QString> t;
        if (!pecas.isEmpty())
            t.insert(2, pecas);
        lancaLinha(w, referencia, t, custo);
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 0);
        QCOMPARE(texto(w, QStringLiteral("ITEM")), QStringLiteral("0"));
        QCOMPARE(texto(w, QStringLiteral("nr")), QStringLiteral("0"));
        QCOMPARE(amb.textos(), mensagens);
    }

    // The customer typed in small letters at a person's pace, then Alt+G (the bar's "&Grava") at once, 0 to 25 ms
    // after the last letter by the keys' own timestamps: the order is saved for the customer completed, as Tab
    // would have left it.
    void gravaLogoAposOCliente_data()
    {
        QTest::addColumn<int>("depois");
        for (int depois : {0, 10, 25})
            QTest::addRow("%d ms", depois) << depois;
    }
    void gravaLogoAposOCliente()
    {
        QFETCH(int, depois);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        digita(w, QStringLiteral("EE4"), QStringLiteral("P-77"));
        digita(w, QStringLiteral("EE5"), QStringLiteral("ZECA"));
        lancaLinha(w, QStringLiteral("12"), {{2, QStringLiteral("2")}}, QString());
        auto* ee3 = acha<QComboBox>(w, QStringLiteral("EE3"));
        teste::foca(ee3);
        ee3->setEditText(QString());
        static quint32 relogio = 900000;
        teste::digitaCarimbado(QStringLiteral("mari"), relogio);
        relogio += quint32(depois);
        amb.limpaMensagens();
        QVERIFY(qt_sendShortcutOverrideEvent(QApplication::focusWidget(), relogio, Qt::Key_G, Qt::AltModifier));
        relogio += 5000;
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Pedido gravado com sucesso.")});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT DISTINCT NOME FROM SAI")).toString(),
                 QStringLiteral("MARIA SILVA"));
    }

    void gravaReabreEApaga()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        pedidoGravado(w);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Pedido gravado com sucesso.")});
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT COUNT(DISTINCT NOME || TIPO || EE5 || B1 || B24) FROM SAI")).toInt(),
            1);
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT NOME || '|' || TIPO || '|' || EE5 || '|' || B24 FROM SAI")).toString(),
            QStringLiteral("MARIA SILVA|P-77|ZECA|ABERTO"));
        QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0013")), -4.0);

        menu(w, QStringLiteral("hjjk"));
        consulta(w, amb, QStringLiteral("1"), true);
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000001"));
        QCOMPARE(texto(w, QStringLiteral("EE3")), QStringLiteral("MARIA SILVA"));
        QCOMPARE(texto(w, QStringLiteral("EE4")), QStringLiteral("P-77"));
        QCOMPARE(texto(w, QStringLiteral("EE5")), QStringLiteral("ZECA"));
        QCOMPARE(texto(w, QStringLiteral("B1")), QStringLiteral("ANA"));
        QCOMPARE(texto(w, QStringLiteral("B24")), QStringLiteral("ABERTO"));
        QCOMPARE(texto(w, QStringLiteral("EE2")), QStringLiteral("15/03/2024"));
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 2);
        QCOMPARE(texto(w, QStringLiteral("ITEM")), QStringLiteral("2"));
        QCOMPARE(texto(w, QStringLiteral("TL")), QStringLiteral("4.831,50"));
        QCOMPARE(celula(w, 1, 54), QStringLiteral("NÃO"));

        // Changed and saved again: the rows are replaced, not added.
        digita(w, QStringLiteral("B24"), QStringLiteral("FATURADO"));
        menu(w, QStringLiteral("rft"));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT DISTINCT B24 FROM SAI")).toString(), QStringLiteral("FATURADO"));

        amb.limpaMensagens();
        amb.respondeNao();
        menu(w, QStringLiteral("bgtr"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja realmente apagar este pedido?")});
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        amb.respondeSim();
        menu(w, QStringLiteral("bgtr"));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 0);
        QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0013")), 0.0);
        // The screen still shows the order: saving stores it again.
        menu(w, QStringLiteral("rft"));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
    }

    void consultaSemResposta()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        pedidoGravado(w);
        // Yes on a number without rows keeps what is typed; No proposes a free number for a copy.
        consulta(w, amb, QStringLiteral("50"), true);
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000050"));
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 2);
        QCOMPARE(texto(w, QStringLiteral("ITEM")), QStringLiteral("2"));
        consulta(w, amb, QStringLiteral("1"), false);
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000002"));
        menu(w, QStringLiteral("rft"));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        QCOMPARE(linhasGuardadas(QStringLiteral("00000002")), 2);
    }

    void gravarPedeOQueFalta_data()
    {
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cliente") << QStringLiteral("EE3") << QStringLiteral("Informe o cliente.");
        QTest::newRow("posição") << QStringLiteral("B24") << QStringLiteral("Informe a posição do pedido.");
        QTest::newRow("número do pedido") << QStringLiteral("EE4") << QStringLiteral("Informe o número do pedido.");
        QTest::newRow("data") << QStringLiteral("EE2") << Textos::DataInvalida;
        QTest::newRow("nenhum item") << QString()
                                     << QStringLiteral("Registre ao menos um item (F1) antes de gravar o pedido.");
    }
    void gravarPedeOQueFalta()
    {
        QFETCH(QString, vazio);
        QFETCH(QString, mensagem);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        cabecalho(w);
        if (!vazio.isEmpty()) {
            lancaLinha(w, QStringLiteral("0012"), {{2, QStringLiteral("1")}}, QStringLiteral("1,00"));
            QWidget* c = campo(w, vazio);
            teste::foca(c);
            if (auto* m = qobject_cast<CampoMascara*>(c))
                m->setTexto(QStringLiteral("31/02/2024"));
            else
                defineTexto(c, QStringLiteral("   "));
            teste::foca(campo(w, QStringLiteral("B22")));
        }
        amb.limpaMensagens();
        menu(w, QStringLiteral("rft"));
        QCOMPARE(amb.textos(), QStringList{mensagem});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM SAI")).toInt(), 0);
        if (!vazio.isEmpty())
            QCOMPARE(QApplication::focusWidget(), acha(w, vazio));
    }

    void imprimeOPedidoGuardado()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        // Nothing saved yet: nothing to print.
        menu(w, QStringLiteral("axcb"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Antes da impressão, grave a movimentação.")});
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 0);

        digita(w, QStringLiteral("B23"), QStringLiteral("Entregar pela manhã"));
        pedidoGravado(w);
        // A change not saved does not reach the print.
        digita(w, QStringLiteral("B22"), QStringLiteral("NAO GRAVADO"));
        menu(w, QStringLiteral("axcb"));
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 1);
        const QString t = teste::textoPdf(teste::ImpressaoDesviada::saidas().constFirst());
        for (const QString& esperado :
             {QStringLiteral("PEDIDO Nº P-77"), QStringLiteral("MARIA SILVA"), QStringLiteral("Representante: ZECA"),
              QStringLiteral("RUA DAS FLORES, 10"), QStringLiteral("CAMISA POLO"), QStringLiteral("P: 2"),
              QStringLiteral("G: 1"), QStringLiteral("CALÇA JEANS"), QStringLiteral("M: 4"), QStringLiteral("4.800,00"),
              QStringLiteral("4.831,50"), QStringLiteral("Entregar pela manhã"), QStringLiteral("Controle: 00000001")})
            QVERIFY2(t.contains(esperado), qPrintable(esperado + QStringLiteral(" not in:\n") + t));
        QVERIFY(!t.contains(QStringLiteral("NAO GRAVADO")));
    }

    // A label is printed only beside its value: a delivery address without its postal code shows no "CEP",
    // and fields left empty (fax, state registration, forecast, notes) print no label at all.
    void imprimeSoRotulosComValor()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        digita(w, QStringLiteral("B14"), QStringLiteral("RUA ENTREGA 99"));
        digita(w, QStringLiteral("B16"), QStringLiteral("CAMPINAS"));
        digita(w, QStringLiteral("B17"), QStringLiteral("SP"));
        pedidoGravado(w);
        menu(w, QStringLiteral("axcb"));
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 1);
        QString t = teste::textoNaOrdem(teste::ImpressaoDesviada::saidas().constLast());
        for (const QString& esperado :
             {QStringLiteral("PEDIDO Nº P-77"), QStringLiteral("Cliente: MARIA SILVA"), QStringLiteral("Contato: ANA"),
              QStringLiteral("Endereço: RUA DAS FLORES, 10"), QStringLiteral("SÃO PAULO SP"),
              QStringLiteral("Cobrança: CAIXA POSTAL 9"), QStringLiteral("Entrega: RUA ENTREGA 99"),
              QStringLiteral("CAMPINAS SP"), QStringLiteral("CNPJ: 11222333/0001-81")})
            QVERIFY2(t.contains(esperado), qPrintable(esperado + QStringLiteral(" not in:\n") + t));
        for (const QString& sobra : {QStringLiteral("CEP"), QStringLiteral("Fax:"), QStringLiteral("I.Estadual:"),
                                     QStringLiteral("Previsão de entrega:"), QStringLiteral("Observações:")})
            QVERIFY2(!t.contains(sobra), qPrintable(sobra + QStringLiteral(" in:\n") + t));

        // With its postal code the delivery address prints it, after its label.
        digita(w, QStringLiteral("B18"), QStringLiteral("13000-000"));
        amb.limpaMensagens();
        menu(w, QStringLiteral("rft"));
        menu(w, QStringLiteral("axcb"));
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 2);
        t = teste::textoNaOrdem(teste::ImpressaoDesviada::saidas().constLast());
        QVERIFY2(t.contains(QStringLiteral("CAMPINAS SP CEP 13000-000")), qPrintable(t));
        QCOMPARE(t.count(QStringLiteral("CEP")), 1);
    }

    void entregaAMovimentacaoDeEstoque()
    {
        teste::Ambiente amb;
        semeiaLoja();
        registra();
        auto* entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
        teste::processa();
        // A line already on the stock screen goes away with the hand-over; its header stays.
        acha<QComboBox>(entrada, QStringLiteral("EE5"))->setEditText(QStringLiteral("UMA SAÍDA"));
        acha<QComboBox>(entrada, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA MODAS"));
        acha<QAction>(entrada, QStringLiteral("ytu"))->trigger();
        teste::processa();
        auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
        QVERIFY(w);
        pedidoGravado(w);
        digita(w, QStringLiteral("DES"), QStringLiteral("31,50"));
        teste::foca(campo(w, QStringLiteral("TT")));
        menu(w, QStringLiteral("rft"));
        QPointer<PEDIDO> aberta = w;
        menu(w, QStringLiteral("cdws"));
        QVERIFY(!aberta || !aberta->isVisible());
        QCOMPARE(texto(entrada, QStringLiteral("EE1")), QStringLiteral("00000001"));
        QCOMPARE(texto(entrada, QStringLiteral("EE3")), QStringLiteral("ALFA MODAS"));
        auto* g = acha<QTableWidget>(entrada, QStringLiteral("Grid1"));
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->item(0, 0)->text(), QStringLiteral("0012"));
        QCOMPARE(g->item(1, 54)->text(), QStringLiteral("NÃO"));
        QCOMPARE(texto(entrada, QStringLiteral("nr")), QStringLiteral("7"));
        // The discount does not travel.
        QCOMPARE(texto(entrada, QStringLiteral("TL")), QStringLiteral("4.831,50"));
        QCOMPARE(Money::parse(texto(entrada, QStringLiteral("TT"))), Money::parse(QStringLiteral("4.831,50")));

        // Saving the movement never replaces the order it came from.
        amb.limpaMensagens();
        entrada->grava();
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT DISTINCT B24 FROM SAI WHERE CODIGO = '00000001'")).toString(),
                 QStringLiteral("ABERTO"));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000002")), 2);
    }

    // An order handed over is posted once: handed over again and saved under its number it is refused; an
    // entry of other goods that only shares its number is asked about first, and left as it was.
    void entregaJaLancadaOuNumeroOcupado_data()
    {
        QTest::addColumn<bool>("outraEntrada");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("entradas");
        const QString pergunta = QStringLiteral(
            "O número 00000010 já pertence a outra entrada. Deseja gravar a entrada com o próximo número livre?");
        const QStringList jaLancado{QStringLiteral(
            "O pedido 00000010 já foi lançado: a entrada 00000010 foi feita deste pedido. Nada foi gravado.")};
        QTest::newRow("o mesmo pedido entregue duas vezes")
            << false << QString() << false << jaLancado << QStringLiteral("00000010:0012:5");
        QTest::newRow("entregue de novo, gravado com outro número")
            << false << QStringLiteral("00000020") << false << jaLancado << QStringLiteral("00000010:0012:5");
        QTest::newRow("número de outra entrada, não")
            << true << QString() << false << QStringList{pergunta} << QStringLiteral("00000010:0013:1");
        QTest::newRow("número de outra entrada, sim")
            << true << QString() << true
            << QStringList{pergunta, QStringLiteral("Movimentação gravada com sucesso."),
                           QStringLiteral("O número 00000010 já pertence a outra movimentação; esta foi gravada com o "
                                          "número 00000011.")}
            << QStringLiteral("00000010:0013:1,00000011:0012:5");
    }
    void entregaJaLancadaOuNumeroOcupado()
    {
        QFETCH(bool, outraEntrada);
        QFETCH(QString, digitado);
        QFETCH(bool, aceita);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, entradas);
        teste::Ambiente amb;
        semeiaLoja();
        registra();
        teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000010"), QStringLiteral("0012"),
                                {{2, 2}, {3, 3}}, {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")}});
        if (outraEntrada)
            teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000010"), QStringLiteral("0013"),
                                    {{3, 1}}, {{QStringLiteral("NOME"), QStringLiteral("BETA")}});
        auto* entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
        teste::processa();
        acha<QComboBox>(entrada, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA MODAS"));
        const auto entrega = [entrada] {
            acha<QAction>(entrada, QStringLiteral("ytu"))->trigger();
            teste::processa();
            auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
            QVERIFY(w);
            acha<QLineEdit>(w, QStringLiteral("EE1"))->setText(QStringLiteral("00000010"));
            menu(w, QStringLiteral("cdws"));
            // Passing through the kind keeps the order's number: its entry is known by it.
            auto* tipo = acha<QComboBox>(entrada, QStringLiteral("EE5"));
            teste::foca(tipo);
            teste::enter(tipo);
            QCOMPARE(texto(entrada, QStringLiteral("EE1")), QStringLiteral("00000010"));
        };
        entrega();
        if (!outraEntrada) {
            entrada->grava();
            entrega();
            QCOMPARE(texto(entrada, QStringLiteral("EE1")), QStringLiteral("00000010"));
        }
        if (!digitado.isEmpty())
            acha<QLineEdit>(entrada, QStringLiteral("EE1"))->setText(digitado);
        amb.limpaMensagens();
        if (aceita)
            amb.respondeSim();
        entrada->grava();
        QCOMPARE(amb.textos(), mensagens);
        QStringList guardadas;
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, REFERENCIA, QTDA FROM ENTRA ORDER BY CODIGO, rowid"));
        while (q.next())
            guardadas << QStringLiteral("%1:%2:%3")
                             .arg(q.value(0).toString(), q.value(1).toString())
                             .arg(q.value(2).toDouble());
        QCOMPARE(guardadas.join(QLatin1Char(',')), entradas);
    }

    // An order handed over and saved as an exit is posted once: the exit takes a number of its own, and
    // a second save of the order as an exit (the same window again, another copy of the program, or after
    // its exit was saved again) is refused with nothing stored.
    void entregaComoSaidaUmaVez_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::newRow("entregue de novo") << QStringLiteral("de novo");
        QTest::newRow("saída gravada por outra cópia") << QStringLiteral("outra");
        QTest::newRow("saída gravada de novo") << QStringLiteral("regravada");
    }
    void entregaComoSaidaUmaVez()
    {
        QFETCH(QString, antes);
        teste::Ambiente amb;
        semeiaLoja();
        registra();
        teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000010"), QStringLiteral("0012"),
                                {{2, 2}, {3, 3}}, {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")}});
        auto* entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
        teste::processa();
        acha<QComboBox>(entrada, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA MODAS"));
        const auto entrega = [entrada] {
            acha<QAction>(entrada, QStringLiteral("ytu"))->trigger();
            teste::processa();
            auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
            QVERIFY(w);
            acha<QLineEdit>(w, QStringLiteral("EE1"))->setText(QStringLiteral("00000010"));
            menu(w, QStringLiteral("cdws"));
            acha<QComboBox>(entrada, QStringLiteral("EE5"))->setEditText(QStringLiteral("UMA SAÍDA"));
        };
        const auto saidas = [] {
            return Banco::valor(
                       QStringLiteral(
                           "SELECT GROUP_CONCAT(CODIGO || ':' || REFERENCIA || ':' || CAST(QTDA AS INTEGER) || ':' || "
                           "PEDIDO) FROM SAI WHERE CODIGO <> '00000010'"))
                .toString();
        };
        entrega();
        if (antes == QLatin1String("outra")) {
            QVERIFY(
                teste::gravaNaLoja(QStringLiteral("INSERT INTO SAI (CODIGO, NOME, REFERENCIA, X2, X3, QTDA, PEDIDO) "
                                                  "VALUES ('00000011', 'ALFA MODAS', '0012', 2, 3, 5, '00000010')")));
            QVERIFY(teste::gravaNaLoja(
                QStringLiteral("INSERT INTO LANCAPEDIDO (LINHA, PEDIDO, ARQUIVO, MOVIMENTO, ORDEM, "
                               "REFERENCIA, X2, X3, QTDA) SELECT rowid, CODIGO, 'SAI', '00000011', 1, "
                               "REFERENCIA, X2, X3, QTDA FROM SAI WHERE CODIGO = '00000010'")));
        } else {
            entrada->grava();
            QVERIFY(amb.textos().contains(QStringLiteral("Movimentação gravada com sucesso.")));
            if (antes == QLatin1String("regravada")) {
                auto saida = Movimento::carrega(TipoMovimento::Saida, QStringLiteral("00000011"));
                QVERIFY(saida && saida->linhas.size() == 1);
                saida->documento = QStringLiteral("NF9");
                QVERIFY(saida->grava(TipoMovimento::Saida).ok);
            }
            entrega();
        }
        const QString guardadas = saidas();
        QCOMPARE(guardadas, QStringLiteral("00000011:0012:5:00000010"));
        amb.limpaMensagens();
        entrada->grava();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O pedido 00000010 já foi lançado: a saída 00000011 foi "
                                                          "feita deste pedido. Nada foi gravado.")});
        QCOMPARE(saidas(), guardadas);
    }

    // An order handed over is posted once in each file and its pieces leave the stock once, whether its number
    // is free in that file or taken, and whether the posting is made now or was made by the previous release
    // (whose entries stored no link to the order) and the store was brought up to date since. Order
    // 00000010 holds 2 pieces of 0012 in size P; 5 came in by entry 00000001; exit 00000005, before the order,
    // holds the same goods and is no posting of it.
    void entregaLancadaEContadaUmaVez_data()
    {
        QTest::addColumn<bool>("saida");
        QTest::addColumn<bool>("ocupado");
        QTest::addColumn<bool>("antiga");
        QTest::addColumn<QString>("lancamento");
        QTest::addColumn<double>("saldo");
        // Entries: 5 + 2 from the order, less the earlier exit and the order itself (it has not left yet).
        // Exits: 5, less the earlier exit and the order's exit, which stands for the order.
        for (const bool antiga : {false, true}) {
            const char* quando = antiga ? "feita antes e atualizada" : "feita agora";
            QTest::addRow("saída, número livre, %s", quando) << true << false << antiga << "00000011" << 1.0;
            QTest::addRow("saída, número ocupado, %s", quando) << true << true << antiga << "00000012" << 1.0;
            QTest::addRow("entrada, número livre, %s", quando) << false << false << antiga << "00000010" << 3.0;
            QTest::addRow("entrada, número ocupado, %s", quando) << false << true << antiga << "00000011" << 3.0;
        }
    }
    void entregaLancadaEContadaUmaVez()
    {
        QFETCH(bool, saida);
        QFETCH(bool, ocupado);
        QFETCH(bool, antiga);
        QFETCH(QString, lancamento);
        QFETCH(double, saldo);
        teste::Ambiente amb;
        semeiaLoja();
        registra();
        const QString pedido = QStringLiteral("00000010");
        const QString tabela = saida ? QStringLiteral("SAI") : QStringLiteral("ENTRA");
        teste::Loja()
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}})
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000005"), QStringLiteral("0012"), {{2, 2}})
            .movimento(QStringLiteral("SAI"), pedido, QStringLiteral("0012"), {{2, 2}},
                       {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")},
                        {QStringLiteral("TIPO"), QStringLiteral("P-77")},
                        {QStringLiteral("B24"), QStringLiteral("ABERTO")}});
        // The order's number taken in the file: the entries by another entry; the exits by the order itself,
        // and the next number by another exit.
        if (ocupado)
            teste::Loja().movimento(tabela, saida ? QStringLiteral("00000011") : pedido, QStringLiteral("0013"),
                                    {{3, 1}});
        double outros = 0;
        if (ocupado && saida)
            outros = -1;
        if (ocupado && !saida)
            outros = 1;

        auto* entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
        teste::processa();
        const auto entrega = [&] {
            acha<QAction>(entrada, QStringLiteral("ytu"))->trigger();
            teste::processa();
            auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
            QVERIFY(w);
            acha<QLineEdit>(w, QStringLiteral("EE1"))->setText(pedido);
            menu(w, QStringLiteral("cdws"));
            acha<QComboBox>(entrada, QStringLiteral("EE5"))
                ->setEditText(QString::fromUtf8(saida ? Movimento::TextoSaida : Movimento::TextoEntrada));
            acha<QComboBox>(entrada, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA MODAS"));
        };
        if (antiga) {
            // As the previous release stored it: an exit names its order, an entry does not.
            QVariantMap colunas{{QStringLiteral("NOME"), QStringLiteral("ALFA MODAS")}};
            if (saida)
                colunas.insert(QStringLiteral("PEDIDO"), pedido);
            teste::Loja().movimento(tabela, lancamento, QStringLiteral("0012"), {{2, 2}}, colunas);
            lojaDaVersaoAnterior();
        } else {
            entrega();
            amb.limpaMensagens();
            if (ocupado && !saida)
                amb.respondeSim();
            entrada->grava();
            QVERIFY2(amb.textos().contains(QStringLiteral("Movimentação gravada com sucesso.")),
                     qPrintable(amb.textos().join(QLatin1Char('|'))));
        }
        const auto guardado = [&] {
            return Banco::textos(QStringLiteral("SELECT CODIGO || ':' || IFNULL(PEDIDO, '') FROM %1 WHERE "
                                                "REFERENCIA = '0012' ORDER BY CODIGO")
                                     .arg(tabela))
                .value_or(QStringList{QStringLiteral("?")});
        };
        const QStringList depois = guardado();
        QVERIFY2(depois.contains(lancamento + QLatin1Char(':') + pedido), qPrintable(depois.join(QLatin1Char(','))));
        const auto conta = [&] {
            // Every read of the stock: one size, the whole grid, the total and the list of every reference.
            QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), saldo);
            QCOMPARE(SaldoEstoque(QStringLiteral("0012"))[1], saldo);
            QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0012")), saldo);
            QCOMPARE(SaldoEstoqueTotalPorReferencia().valorOu({}).value(QStringLiteral("0012")), saldo);
            QCOMPARE(SaldoEstoque(QStringLiteral("0013"), 3), outros);
        };
        conta();

        // Handed over again it is refused, naming its posting; nothing is stored and the stock stays.
        entrega();
        amb.limpaMensagens();
        entrada->grava();
        QCOMPARE(amb.textos(),
                 QStringList{QStringLiteral("O pedido 00000010 já foi lançado: a %1 %2 foi feita "
                                            "deste pedido. Nada foi gravado.")
                                 .arg(saida ? QStringLiteral("saída") : QStringLiteral("entrada"), lancamento)});
        QCOMPARE(guardado(), depois);
        conta();

        // The order itself is still there to reopen and print.
        const auto reaberto = PedidoCliente::carrega(pedido);
        QVERIFY(reaberto);
        QCOMPARE(reaberto->linhas().size(), 1);
        QCOMPARE(reaberto->campo(PedidoCliente::CampoPosicao), QStringLiteral("ABERTO"));
        QCOMPARE(FichaPedido::prepara(pedido).value_or(-1), 1);

        // The earlier postings are linked once, when the store is brought up to date: a later start links
        // nothing, not even a movement of the same goods saved since.
        if (antiga) {
            teste::Loja().movimento(tabela, QStringLiteral("00000090"), QStringLiteral("0012"), {{2, 2}});
            const QStringList antes = guardado();
            const QString pasta = Banco::pasta();
            Banco::fecha();
            QVERIFY(Banco::abre(pasta));
            QCOMPARE(guardado(), antes);
        }
    }

    void alteradoEmOutraTela_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("recusa");
        const QString muda = QStringLiteral("UPDATE SAI SET B24 = 'FATURADO'");
        const QString apaga = QStringLiteral("DELETE FROM SAI");
        QTest::newRow("gravar depois de alterado") << QStringLiteral("rft") << muda << Textos::AlteradoEmOutraTela;
        QTest::newRow("excluir depois de alterado") << QStringLiteral("bgtr") << muda << Textos::AlteradoAntesDeExcluir;
        QTest::newRow("gravar depois de excluído") << QStringLiteral("rft") << apaga << Textos::ExcluidoEmOutraTela;
        QTest::newRow("excluir depois de excluído") << QStringLiteral("bgtr") << apaga << Textos::ExcluidoEmOutraTela;
    }
    void alteradoEmOutraTela()
    {
        QFETCH(QString, acao);
        QFETCH(QString, mudanca);
        QFETCH(QString, recusa);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        pedidoGravado(w);
        menu(w, QStringLiteral("hjjk"));
        consulta(w, amb, QStringLiteral("1"), true);
        // Another screen or copy of the program changes or deletes the order behind this one's back.
        QVERIFY(teste::gravaNaLoja(mudanca));
        const auto antes = Banco::assinatura(QStringLiteral("SELECT * FROM SAI ORDER BY rowid"));
        digita(w, QStringLiteral("B1"), QStringLiteral("OUTRO"));
        amb.limpaMensagens();
        amb.respondeSim();
        menu(w, acao);
        QCOMPARE(amb.ultimoTexto(), recusa);
        QCOMPARE(Banco::assinatura(QStringLiteral("SELECT * FROM SAI ORDER BY rowid")), antes);
    }

    void numeroTomadoPorOutraTela()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000001"));
        // A stock exit saved meanwhile under the number proposed here.
        teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000001"), QStringLiteral("0013"), {{3, 9}});
        pedidoGravado(w);
        QCOMPARE(texto(w, QStringLiteral("EE1")), QStringLiteral("00000002"));
        QCOMPARE(
            amb.textos().last(),
            QStringLiteral(
                "O número 00000001 já pertence a outra movimentação; este pedido foi gravado com o número 00000002."));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 1);
        QCOMPARE(linhasGuardadas(QStringLiteral("00000002")), 2);
    }

    // Enter alone walks the whole order: the header, the line being typed, the grid, the sizes with the
    // cost among them, the totals, then the control number, date, status, discount and the payment-form
    // button; each page comes forward as its field is reached.
    void enterPercorreOPedido()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        auto* abas = acha<QTabWidget>(w, QStringLiteral("SSTab1"));
        QStringList esperado{QStringLiteral("EE4"), QStringLiteral("EE5"), QStringLiteral("EE3")};
        for (int n = 1; n <= 23; ++n)
            esperado << QStringLiteral("B%1").arg(n);
        esperado << QStringLiteral("E2") << QStringLiteral("CD") << QStringLiteral("ET") << QStringLiteral("Grid1")
                 << QStringLiteral("GR");
        for (int n = 1; n <= 30; ++n)
            esperado << QStringLiteral("X%1").arg(n);
        esperado << QStringLiteral("E7");
        for (int n = 31; n <= 50; ++n)
            esperado << QStringLiteral("X%1").arg(n);
        esperado << QStringLiteral("TT") << QStringLiteral("EE1") << QStringLiteral("EE2") << QStringLiteral("B24")
                 << QStringLiteral("DES") << QStringLiteral("Command4");
        // Leaving the control number asks whether to look a saved one up.
        amb.respondeNao();
        QStringList visto;
        for (int passo = 0; passo < esperado.size(); ++passo) {
            QWidget* f = QApplication::focusWidget();
            QVERIFY(f);
            if (qobject_cast<QComboBox*>(f->parentWidget()))
                f = f->parentWidget();
            visto << f->objectName();
            // The field's page is the one in front.
            QVERIFY2(abas->currentWidget()->isAncestorOf(f), qPrintable(f->objectName()));
            if (passo + 1 < esperado.size())
                tecla(Qt::Key_Return);
        }
        QCOMPARE(visto, esperado);
        QCOMPARE(amb.textos(), QStringList({"Deseja consultar um novo movimento?"}));
    }

    // A stored order looked up over work typed and not saved (lines, the header, the notes) asks with Não as its
    // default and says what is lost; answered so, the work stays. Over nothing typed since the last save or a
    // fresh screen it is the plain question.
    void consultaSobreTrabalhoPorGravar_data()
    {
        QTest::addColumn<QString>("trabalho");
        QTest::addColumn<QString>("perda");
        const QString linhas = QStringLiteral("As linhas digitadas e não gravadas serão perdidas.");
        const QString dados = QStringLiteral("Os dados digitados nesta tela serão perdidos.");
        QTest::newRow("linha registrada") << "GR" << linhas;
        QTest::newRow("número do pedido") << "EE4" << dados;
        QTest::newRow("observações") << "B23" << dados;
        QTest::newRow("tela limpa") << ""
                                    << "";
        QTest::newRow("logo após gravar") << "gravado"
                                          << "";
    }
    void consultaSobreTrabalhoPorGravar()
    {
        QFETCH(QString, trabalho);
        QFETCH(QString, perda);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        pedidoGravado(w);
        const QString numero = texto(w, "EE1");
        if (trabalho != QLatin1String("gravado"))
            menu(w, QStringLiteral("hjjk"));
        if (trabalho == QLatin1String("GR"))
            lancaLinha(w, QStringLiteral("0013"), {{3, QStringLiteral("1")}}, QString());
        else if (!trabalho.isEmpty() && trabalho != QLatin1String("gravado"))
            digita(w, trabalho, QStringLiteral("P-90"));
        amb.limpaMensagens();
        consulta(w, amb, numero, false);
        const QString pergunta = QStringLiteral("Deseja consultar um novo movimento?");
        QCOMPARE(amb.textos().value(0), perda.isEmpty() ? pergunta : pergunta + QLatin1Char('\n') + perda);
        QCOMPARE(amb.pedidos().constFirst().tipo, perda.isEmpty() ? Mensagem::Tipo::SimNao : Mensagem::Tipo::NaoSim);
        if (trabalho == QLatin1String("GR"))
            QCOMPARE(celula(w, 0, 0), QStringLiteral("0013"));
        else if (!perda.isEmpty())
            QCOMPARE(textoDe(acha(w, trabalho)), QStringLiteral("P-90"));
    }

    // The notes still take several lines: Shift+Enter starts a new one.
    void observacoesEmVariasLinhas()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        auto* b23 = acha<QPlainTextEdit>(w, QStringLiteral("B23"));
        teste::foca(b23);
        QTest::keyClicks(b23, QStringLiteral("ENTREGAR"));
        QTest::keyClick(b23, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(b23, QStringLiteral("DEPOIS DAS 14H"));
        QCOMPARE(b23->toPlainText(), QStringLiteral("ENTREGAR\nDEPOIS DAS 14H"));
        QCOMPARE(QApplication::focusWidget(), b23);
    }

    // The function keys act whatever field has the focus, on whichever page.
    void teclasDeFuncaoEmQualquerCampo_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char* n :
             {"EE4", "EE3", "B21", "B23", "EE2", "GR", "E2", "ET", "X1", "X40", "E7", "Grid1", "TT", "DES", "Command4"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void teclasDeFuncaoEmQualquerCampo()
    {
        QFETCH(QString, nome);
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        int lotes = 0;
        PEDIDO::defineLoteEtiquetas([&lotes](PEDIDO*) { ++lotes; });
        QWidget* c = campo(w, nome);
        teste::foca(c);
        QWidget* alvo = QApplication::focusWidget();
        QVERIFY(alvo && (alvo == c || c->isAncestorOf(alvo)));
        QTest::keyClick(alvo, Qt::Key_F4);
        teste::processa();
        PEDIDO::defineLoteEtiquetas({});
        QCOMPARE(lotes, 1);
        // F6 closes the screen from there too.
        QPointer<QWidget> janela(w);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        teste::processa();
        QVERIFY(!janela || !janela->isVisible());
    }

    // A discount above the products total is refused: the total never goes below zero.
    // The clerk types a discount too large and clicks another page's tab: the refusal is said over the
    // discount's own page, with its tab the one selected, and the clerk stays there.
    void descontoRecusadoAoTrocarDePagina()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        cabecalho(w);
        lancaLinha(w, QStringLiteral("12"), {{2, QStringLiteral("2")}}, QStringLiteral("10,00"));
        digita(w, QStringLiteral("DES"), QStringLiteral("7000"));
        auto* abas = acha<QTabWidget>(w, QStringLiteral("SSTab1"));
        const int pagina = abas->currentIndex();
        QVERIFY(pagina != 0);
        QStringList textos;
        int abaNaMensagem = -1, paginaNaMensagem = -1;
        Mensagem::instalaRespondedor([&](const Mensagem::Pedido& p) {
            textos << p.texto;
            abaNaMensagem = abas->tabBar()->currentIndex();
            paginaNaMensagem = abas->currentIndex();
            return Mensagem::Retorno{};
        });
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(0).center());
        teste::processa();
        QCOMPARE(textos, QStringList{PedidoCliente::DescontoMaiorQuePedido});
        QCOMPARE(abaNaMensagem, pagina);
        QCOMPARE(paginaNaMensagem, pagina);
        QCOMPARE(abas->currentIndex(), pagina);
        QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("DES")));
    }

    void descontoMaiorQueOsProdutos()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        cabecalho(w);
        lancaLinha(w, QStringLiteral("12"), {{2, QStringLiteral("2")}}, QStringLiteral("10,00"));
        lancaLinha(w, QStringLiteral("13"), {{3, QStringLiteral("1")}}, QStringLiteral("50,00"));
        QCOMPARE(texto(w, QStringLiteral("TL")), QStringLiteral("70,00"));
        digita(w, QStringLiteral("DES"), QStringLiteral("7000"));
        tecla(Qt::Key_Return);
        QCOMPARE(amb.textos(), QStringList({PedidoCliente::DescontoMaiorQuePedido}));
        QCOMPARE(QApplication::focusWidget(), acha(w, QStringLiteral("DES")));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("DES"))), Money::parse(QStringLiteral("0,00")));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("TT"))), Money::parse(QStringLiteral("70,00")));

        // A discount that fitted, then a line taken out under it: the save says so and stores nothing.
        amb.limpaMensagens();
        digita(w, QStringLiteral("DES"), QStringLiteral("60"));
        teste::foca(campo(w, QStringLiteral("TT")));
        QCOMPARE(Money::parse(texto(w, QStringLiteral("TT"))), Money::parse(QStringLiteral("10,00")));
        auto* g = qobject_cast<QTableWidget*>(campo(w, QStringLiteral("Grid1")));
        g->setCurrentCell(1, 0);
        Q_EMIT g->cellDoubleClicked(1, 0);
        teste::processa();
        menu(w, QStringLiteral("rft"));
        QCOMPARE(amb.textos(), QStringList({PedidoCliente::DescontoMaiorQuePedido}));
        QCOMPARE(linhasGuardadas(texto(w, QStringLiteral("EE1"))), 0);
    }

    void formasDePagamentoEEtiquetas()
    {
        teste::Ambiente amb;
        semeiaLoja();
        auto* w = abre();
        amb.respondeTexto(QStringLiteral("boleto 28 dias"));
        tecla(Qt::Key_F5);
        QCOMPARE(amb.pedidos().last().texto, QStringLiteral("Digite a nova forma e clique no botão OK "));
        QCOMPARE(lista(w, QStringLiteral("B21")),
                 (QStringList{QStringLiteral("30 DIAS"), QStringLiteral("A VISTA"), QStringLiteral("BOLETO 28 DIAS")}));
        amb.respondeTexto(QStringLiteral("a vista"));
        amb.respondeSim();
        campo(w, QStringLiteral("Command4"));
        acha<QPushButton>(w, QStringLiteral("Command4"))->click();
        teste::processa();
        QCOMPARE(lista(w, QStringLiteral("B21")),
                 (QStringList{QStringLiteral("30 DIAS"), QStringLiteral("BOLETO 28 DIAS")}));

        // F4 hands the order on screen to the label batch.
        QString numero;
        PEDIDO::defineLoteEtiquetas([&numero](PEDIDO* p) { numero = p->numero(); });
        teste::foca(campo(w, QStringLiteral("EE4")));
        tecla(Qt::Key_F4);
        PEDIDO::defineLoteEtiquetas({});
        QCOMPARE(numero, QStringLiteral("00000001"));
    }

    // Labels are scanned on the order too. Whatever the screen was left at, on whichever page, each scanned
    // label is one piece of its size of its reference on the line being typed (another reference first
    // registers the line before it); the unknown code is named on the line; no header field, size box or
    // total ever holds a code; nothing is stored until the clerk saves, and an order saved just before the
    // burst stays as it was saved: codes scanned while "Pedido gravado com sucesso." is up begin the next
    // order, under the next number, with the header as it was.
    void leituraDeCodigos_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::newRow("ao abrir") << "abertura";
        for (const char* c : {"EE1", "EE2", "EE3", "EE4", "EE5", "B1", "B9", "B21",   "B23", "B24", "Command4",
                              "GR",  "CD",  "E2",  "X2",  "X31", "E7", "ET", "Grid1", "DES", "TT"})
            QTest::newRow(c) << c;
        QTest::newRow("linha digitada, na quantidade") << "linha";
        QTest::newRow("após uma referência recusada") << "recusa";
        QTest::newRow("após \"Informe o cliente.\"") << "semCliente";
        QTest::newRow("após gravar") << "gravado";
        // Another terminal holds the store while the order is saved, the burst coming during the wait.
        QTest::newRow("loja ocupada além da espera") << "ocupada";
        QTest::newRow("loja solta durante a espera") << "ocupadaSolta";
    }
    void leituraDeCodigos()
    {
        QFETCH(QString, estado);
        teste::Ambiente amb;
        semeiaLoja();
        QWidget* w = abre();
        const QString rajada = QStringLiteral("001203\n001203\n999901\n001303\n");
        auto guardadas = [] {
            return teste::linhasDe(
                QStringLiteral("SELECT CODIGO || '|' || NOME || '|' || REFERENCIA || '|' || X3 || '|' || QTDA FROM SAI "
                               "ORDER BY rowid"));
        };
        const QString gravada = QStringLiteral("00000001|MARIA SILVA|0013|2.0|2.0");
        QStringList linhas;
        QStringList antes;
        bool comBurst = true;
        if (estado == QLatin1String("semCliente")) {
            digita(w, QStringLiteral("EE4"), QStringLiteral("P-77"));
            amb.enfileiraAoResponder(rajada);
            menu(w, QStringLiteral("rft"));
            comBurst = false;
        } else {
            cabecalho(w);
        }
        if (estado == QLatin1String("linha")) {
            digita(w, QStringLiteral("GR"), QStringLiteral("0013"));
            teste::enter(acha(w, QStringLiteral("GR")));
            digita(w, QStringLiteral("X3"), QStringLiteral("2"));
            linhas << QStringLiteral("0013|2");
        } else if (estado == QLatin1String("recusa")) {
            digita(w, QStringLiteral("GR"), QStringLiteral("9999"));
            teste::enter(acha(w, QStringLiteral("GR")));
            QCOMPARE(texto(w, QStringLiteral("Recusa")), QStringLiteral("Referência não cadastrada: 9999."));
        } else if (estado == QLatin1String("gravado")) {
            lancaLinha(w, QStringLiteral("0013"), {{3, QStringLiteral("2")}}, QString());
            antes << gravada;
            amb.enfileiraAoResponder(rajada);
            menu(w, QStringLiteral("rft"));
            comBurst = false;
        } else if (estado.startsWith(QLatin1String("ocupada"))) {
            lancaLinha(w, QStringLiteral("0013"), {{3, QStringLiteral("2")}}, QString());
            const bool solta = estado == QLatin1String("ocupadaSolta");
            {
                teste::LojaOcupada outra(solta ? 150 : -1, solta ? 3000 : 300);
                QVERIFY(outra.ok());
                amb.limpaMensagens();
                teste::enfileiraTeclas(rajada);
                menu(w, QStringLiteral("rft"));
                teste::esperaTeclas();
            }
            QCOMPARE(amb.textos().size(), 1);
            QVERIFY2(amb.textos().first().startsWith(solta ? QStringLiteral("Pedido gravado com sucesso.")
                                                           : QStringLiteral("Operação não realizada.")),
                     qPrintable(amb.textos().first()));
            if (solta)
                antes << gravada;
            else
                linhas << QStringLiteral("0013|2");
            comBurst = false;
        } else if (estado != QLatin1String("abertura") && estado != QLatin1String("semCliente")) {
            teste::foca(campo(w, estado));
        }
        QCOMPARE(guardadas(), antes);
        const QString cliente = texto(w, QStringLiteral("EE3"));
        const QString endereco = texto(w, QStringLiteral("B9"));
        amb.limpaMensagens();
        if (comBurst)
            teste::enfileiraTeclas(rajada);
        teste::esperaTeclas();

        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, QStringLiteral("EE3")), cliente);
        QCOMPARE(texto(w, QStringLiteral("B9")), endereco);
        QCOMPARE(texto(w, QStringLiteral("EE4")), QStringLiteral("P-77"));
        QCOMPARE(texto(w, QStringLiteral("GR")), QStringLiteral("0013"));
        for (int n = 1; n <= NumeroTamanhos; ++n)
            QCOMPARE(texto(w, QStringLiteral("X%1").arg(n)), n == 3 ? QStringLiteral("1") : QString());
        // (After a box shown for real the offscreen platform leaves no window active: the window's own focus.)
        QCOMPARE(estado.startsWith(QLatin1String("ocupada")) ? w->focusWidget() : QApplication::focusWidget(),
                 acha(w, QStringLiteral("X3")));
        QCOMPARE(texto(w, QStringLiteral("DES")), QStringLiteral("0,00"));
        const QString numero = estado == QLatin1String("gravado") || estado == QLatin1String("ocupadaSolta")
                                   ? QStringLiteral("00000002")
                                   : QStringLiteral("00000001");
        QCOMPARE(texto(w, QStringLiteral("EE1")), numero);
        linhas << QStringLiteral("0012|2");
        QStringList naTela;
        for (int l = 0; l < acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(); ++l)
            naTela << celula(w, l, 0) + QLatin1Char('|') + celula(w, l, NumeroTamanhos + 1);
        QCOMPARE(naTela, linhas);
        // The codes refused since the clerk's last own step stay named, the newest first.
        QString recusas = QStringLiteral("Referência não cadastrada: 999901.");
        if (estado == QLatin1String("recusa"))
            recusas += QStringLiteral(" | Referência não cadastrada: 9999.");
        QCOMPARE(texto(w, QStringLiteral("Recusa")), recusas);
        QCOMPARE(guardadas(), antes);

        // The clerk saves (naming the customer first where it was missing): what the codes meant.
        if (cliente.isEmpty()) {
            digita(w, QStringLiteral("EE3"), QStringLiteral("maria silva"));
            teste::enter(acha(w, QStringLiteral("EE3")));
        }
        menu(w, QStringLiteral("rft"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Pedido gravado com sucesso.")});
        QStringList esperado;
        if (estado == QLatin1String("linha") || estado == QLatin1String("gravado") ||
            estado.startsWith(QLatin1String("ocupada")))
            esperado << gravada;
        esperado << numero + QStringLiteral("|MARIA SILVA|0012|2.0|2.0")
                 << numero + QStringLiteral("|MARIA SILVA|0013|1.0|1.0");
        QCOMPARE(guardadas(), esperado);
    }

    // Typed by hand, a person's pace, the fields of the order take their keys as ever.
    void digitadoAMao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("pedido") << "EE4"
                                << "P-77"
                                << "P-77";
        QTest::newRow("representante") << "EE5"
                                       << "ZECA"
                                       << "ZECA";
        QTest::newRow("cliente") << "EE3"
                                 << "MARIA"
                                 << "MARIA SILVA";
        QTest::newRow("contato") << "B1"
                                 << "ANA"
                                 << "ANA";
        QTest::newRow("referência") << "GR"
                                    << "12"
                                    << "12";
        QTest::newRow("tamanho") << "X3"
                                 << "5"
                                 << "5";
        QTest::newRow("custo") << "E7"
                               << "12"
                               << "12";
        QTest::newRow("desconto") << "DES"
                                  << "3"
                                  << "3";
    }
    void digitadoAMao()
    {
        QFETCH(QString, campo);
        QFETCH(QString, teclas);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        semeiaLoja();
        QWidget* w = abre();
        for (const int intervalo : {80, 150}) {
            digita(w, campo, QString());
            teste::digitaAMao(teclas, intervalo);
            teste::esperaTeclas();
            QCOMPARE(texto(w, campo).left(esperado.size()), esperado);
        }
    }
    // An order found by its number on the stock movement screen as "UMA SAÍDA" and saved there is posted as
    // that order's exit, under a number of its own: the order stays as it was, to reopen and print, and its
    // pieces leave the stock once. Posted already (from its hand-over, or by another screen meanwhile), or
    // changed since it was found, nothing is saved. A plain exit found the same way is saved over itself.
    // Order 00000001 holds 2 pieces of 0012 in size P, which had an entry of 5.
    void pedidoBuscadoComoSaida_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("saidas");
        QTest::addColumn<double>("saldo");
        const QString daSaida = QStringLiteral("00000002:0012:00000001,00000002:0013:00000001");
        const QStringList jaLancado{QStringLiteral(
            "O pedido 00000001 já foi lançado: a saída 00000002 foi feita deste pedido. Nada foi gravado.")};
        QTest::newRow("pedido buscado e gravado")
            << QString() << QStringLiteral("1")
            << QStringList{QStringLiteral("Movimentação gravada com sucesso."),
                           QStringLiteral("O número 00000001 é de um pedido de cliente, que continua gravado; a saída "
                                          "deste pedido foi gravada com o número 00000002.")}
            << daSaida << 3.0;
        QTest::newRow("pedido já entregue como saída")
            << QStringLiteral("entregue") << QStringLiteral("00000001") << jaLancado << daSaida << 3.0;
        QTest::newRow("saída gravada em outra tela depois da busca")
            << QStringLiteral("outra") << QStringLiteral("1") << jaLancado << daSaida << 3.0;
        QTest::newRow("pedido alterado em outra tela depois da busca")
            << QStringLiteral("alterado") << QStringLiteral("1")
            << QStringList{Textos::recusa(Resultado::AlteradoEmOutraTela, Textos::Ato::Gravar)} << QString() << 3.0;
        QTest::newRow("saída comum buscada e gravada")
            << QStringLiteral("comum") << QStringLiteral("9")
            << QStringList{QStringLiteral("Movimentação gravada com sucesso.")} << QStringLiteral("00000009:0012:")
            << 2.0;
    }
    void pedidoBuscadoComoSaida()
    {
        QFETCH(QString, antes);
        QFETCH(QString, numero);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, saidas);
        QFETCH(double, saldo);
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        if (antes == QLatin1String("comum"))
            teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000009"), QStringLiteral("0012"), {{2, 1}},
                                    {{QStringLiteral("NOME"), QStringLiteral("AVARIA")},
                                     {QStringLiteral("DATA"), QStringLiteral("2024-03-15")}});
        if (antes == QLatin1String("entregue"))
            entregaComoSaida(e, QStringLiteral("00000001"));

        buscaSaida(e, amb, numero);
        auto* g = acha<QTableWidget>(e, QStringLiteral("Grid1"));
        if (antes != QLatin1String("comum")) {
            // The order shows as it is stored: its lines, its customer.
            QCOMPARE(g->rowCount(), 2);
            QCOMPARE(texto(e, QStringLiteral("EE3")), QStringLiteral("MARIA SILVA"));
            QCOMPARE(texto(e, QStringLiteral("nr")), QStringLiteral("7"));
        }
        ENTRADA* outra = nullptr;
        if (antes == QLatin1String("outra")) {
            outra = new ENTRADA;
            outra->show();
            teste::processa();
            buscaSaida(outra, amb, QStringLiteral("1"));
            gravaEntrada(outra);
        }
        if (antes == QLatin1String("alterado"))
            QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE SAI SET B1 = 'OUTRO' WHERE CODIGO = '00000001'")));
        const auto pedidoAntes = pedidoComoGuardado(QStringLiteral("00000001"));

        amb.limpaMensagens();
        gravaEntrada(e);
        QCOMPARE(amb.textos(), mensagens);
        QCOMPARE(saidasGuardadas(), saidas);
        // The order itself is untouched: its rows, status and header, to reopen and print; its lines know the
        // exit that delivered them.
        QCOMPARE(pedidoComoGuardado(QStringLiteral("00000001")), pedidoAntes);
        const QString entregue =
            saidas.isEmpty() || antes == QLatin1String("comum") ? QString() : QStringLiteral("00000002");
        QCOMPARE(
            Banco::textos(QStringLiteral("SELECT IFNULL(%1, '') FROM SAI WHERE CODIGO = '00000001'").arg(SaidaDaLinha)),
            (QStringList{entregue, entregue}));
        const auto pedido = PedidoCliente::carrega(QStringLiteral("00000001"));
        QVERIFY(pedido);
        QCOMPARE(pedido->linhas().size(), 2);
        QCOMPARE(pedido->campo(PedidoCliente::CampoPosicao), QStringLiteral("ABERTO"));
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), saldo);

        // Saved again from the same screen: the exit it now holds is replaced, nothing is added.
        gravaEntrada(e);
        QCOMPARE(saidasGuardadas(), saidas);
        QCOMPARE(pedidoComoGuardado(QStringLiteral("00000001")), pedidoAntes);
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), saldo);
        delete outra;
    }

    // An order whose exit is saved, then reopened on the order screen and saved again as it was, changes the
    // stock no more: its exit counts, the order no longer, and handed over again it is refused. A line added to
    // it then is open: reserved, and delivered alone by the next hand-over. Deleted, it is refused by name: its
    // exit goes first. Entry of 5 pieces of 0012 in P; the order holds 2 of them, 1 in G and 4 of 0013.
    void pedidoReabertoDepoisDaSaida_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::newRow("regravado como estava") << QStringLiteral("regravado");
        QTest::newRow("regravado com mais uma peça") << QStringLiteral("mudado");
        QTest::newRow("excluído") << QStringLiteral("excluido");
    }
    void pedidoReabertoDepoisDaSaida()
    {
        QFETCH(QString, acao);
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        entregaComoSaida(e, QStringLiteral("00000001"));
        const QString saidas = saidasGuardadas();
        QCOMPARE(saidas, QStringLiteral("00000002:0012:00000001,00000002:0013:00000001"));
        const auto conta = [](double p) {
            QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), p);
            QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 4), -1.0);
            QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0013")), -4.0);
        };
        conta(3);

        acha<QAction>(e, QStringLiteral("ytu"))->trigger();
        teste::processa();
        auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
        QVERIFY(w);
        consulta(w, amb, QStringLiteral("1"), true);
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 2);
        amb.limpaMensagens();
        if (acao == QLatin1String("excluido")) {
            amb.respondeSim();
            menu(w, QStringLiteral("bgtr"));
            QCOMPARE(amb.textos(),
                     (QStringList{QStringLiteral("Deseja realmente apagar este pedido?"),
                                  QStringLiteral("O pedido 00000001 já foi lançado: a saída 00000002 foi feita deste "
                                                 "pedido. Para excluir o pedido, exclua antes a saída 00000002. Nada "
                                                 "foi excluído.")}));
            QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
            menu(w, QStringLiteral("ujik"));
            conta(3);
            return;
        }
        if (acao == QLatin1String("mudado"))
            lancaLinha(w, QStringLiteral("12"), {{2, QStringLiteral("1")}}, QString());
        menu(w, QStringLiteral("rft"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Pedido gravado com sucesso.")});
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), acao == QLatin1String("mudado") ? 3 : 2);
        menu(w, QStringLiteral("ujik"));
        QCOMPARE(saidasGuardadas(), saidas);
        conta(acao == QLatin1String("mudado") ? 2 : 3);

        amb.limpaMensagens();
        entregaComoSaida(e, QStringLiteral("00000001"));
        if (acao == QLatin1String("mudado")) {
            QCOMPARE(amb.textos().value(0), QStringLiteral("Movimentação gravada com sucesso."));
            QCOMPARE(saidasGuardadas(), saidas + QStringLiteral(",00000003:0012:00000001"));
            QCOMPARE(Banco::valor(QStringLiteral("SELECT X2 FROM SAI WHERE CODIGO = '00000003'")).toDouble(), 1.0);
            conta(2);
            // Every line delivered now: handed over once more, it is refused.
            amb.limpaMensagens();
            entregaComoSaida(e, QStringLiteral("00000001"));
        }
        // Every exit that delivered it is named.
        QCOMPARE(
            amb.textos(),
            QStringList{acao == QLatin1String("mudado")
                            ? QStringLiteral("O pedido 00000001 já foi lançado: as saídas 00000002 e 00000003 foram "
                                             "feitas deste pedido. Nada foi gravado.")
                            : QStringLiteral("O pedido 00000001 já foi lançado: a saída 00000002 foi feita deste "
                                             "pedido. Nada foi gravado.")});
        QCOMPARE(saidasGuardadas().count(QLatin1Char(',')), acao == QLatin1String("mudado") ? 2 : 1);
        conta(acao == QLatin1String("mudado") ? 2 : 3);
    }
    // A store of the previous release brought up to date links to an order only the entry that release could
    // have posted from it: one of the order's very lines, dated on or after the order, under the order's number
    // or under a later one because another entry held the order's; and only when nothing else of those lines
    // came later (lines proposed from the product's cost make them an everyday coincidence). Ordinary movements
    // stay unlinked, the stock stays what it was, and the order, open, is listed once for the clerk with its
    // candidates; then it is delivered once as an exit and once as an entry. Order 00000003 of MARIA SILVA, dated
    // 10/06/2024, holds 1 piece of 0012 in G at 50,00; entry 00000001 brought 4 of them.
    void lojaAnteriorLigaSoOLancamento_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("ligacoes");
        QTest::addColumn<QString>("aviso");
        const QString confira = QStringLiteral(" Confira se o pedido já foi lançado antes de entregá-lo.");
        QTest::newRow("saída e entrada comuns das mesmas linhas")
            << QStringLiteral("comuns") << QStringLiteral("ENTRA 00000004:,SAI 00000006:")
            << QStringLiteral("O pedido 00000003 de MARIA SILVA continua em aberto: a entrada 00000004 e a saída "
                              "00000006 têm as mesmas linhas e não foram ligadas a ele.") +
                   confira;
        QTest::newRow("entrada cinco meses antes do pedido")
            << QStringLiteral("antes") << QStringLiteral("ENTRA 00000004:") << QString();
        QTest::newRow("duas entradas no próximo número livre")
            << QStringLiteral("duas") << QStringLiteral("ENTRA 00000004:,ENTRA 00000005:")
            << QStringLiteral("O pedido 00000003 de MARIA SILVA continua em aberto: a entrada 00000004 e a entrada "
                              "00000005 têm as mesmas linhas e não foram ligadas a ele.") +
                   confira;
        QTest::newRow("entrada no próximo número livre")
            << QStringLiteral("seguinte") << QStringLiteral("ENTRA 00000004:00000003") << QString();
        QTest::newRow("entrada com o número do pedido")
            << QStringLiteral("propria") << QStringLiteral("ENTRA 00000003:00000003") << QString();
    }
    void lojaAnteriorLigaSoOLancamento()
    {
        QFETCH(QString, caso);
        QFETCH(QString, ligacoes);
        QFETCH(QString, aviso);
        teste::Ambiente amb;
        semeiaLoja();
        registra();
        const QVariant cinquenta = Money::parse(QStringLiteral("50,00"))->toDb();
        const auto linha = [&](const QString& tabela, const QString& numero, const QString& nome, const QString& data) {
            teste::Loja().movimento(tabela, numero, QStringLiteral("0012"), {{4, 1}},
                                    {{QStringLiteral("NOME"), nome},
                                     {QStringLiteral("DATA"), data},
                                     {QStringLiteral("VALOR"), cinquenta},
                                     {QStringLiteral("TOTAL"), cinquenta}});
        };
        teste::Loja()
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{4, 4}},
                       {{QStringLiteral("NOME"), QStringLiteral("ALFA MODAS")},
                        {QStringLiteral("DATA"), QStringLiteral("2024-01-10")}})
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000003"), QStringLiteral("0012"), {{4, 1}},
                       {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")},
                        {QStringLiteral("DATA"), QStringLiteral("2024-06-10")},
                        {QStringLiteral("TIPO"), QStringLiteral("P-77")},
                        {QStringLiteral("VALOR"), cinquenta},
                        {QStringLiteral("TOTAL"), cinquenta},
                        {QStringLiteral("B24"), QStringLiteral("ABERTO")}});
        // Entry 00000003 of other goods holds the order's number in the entries, except where it is the order's.
        if (caso == QLatin1String("propria"))
            linha(QStringLiteral("ENTRA"), QStringLiteral("00000003"), QStringLiteral("ALFA MODAS"),
                  QStringLiteral("2024-06-12"));
        else
            teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000003"), QStringLiteral("0013"),
                                    {{3, 1}}, {{QStringLiteral("DATA"), QStringLiteral("2024-02-01")}});
        if (caso != QLatin1String("propria"))
            linha(QStringLiteral("ENTRA"), QStringLiteral("00000004"), QStringLiteral("MALHARIAX"),
                  caso == QLatin1String("antes") ? QStringLiteral("2024-01-12") : QStringLiteral("2024-06-12"));
        if (caso == QLatin1String("duas"))
            linha(QStringLiteral("ENTRA"), QStringLiteral("00000005"), QStringLiteral("ALFA MODAS"),
                  QStringLiteral("2024-06-20"));
        if (caso == QLatin1String("comuns"))
            linha(QStringLiteral("SAI"), QStringLiteral("00000006"), QStringLiteral("BRINDE"),
                  QStringLiteral("2024-06-15"));
        const auto estoque = [] {
            return QStringLiteral("%1/%2")
                .arg(SaldoEstoque(QStringLiteral("0012"), 4))
                .arg(SaldoEstoque(QStringLiteral("0013"), 3));
        };
        const QString antes = estoque();

        lojaDaVersaoAnterior();
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());
        const auto ligados = [] {
            return Banco::textos(QStringLiteral("SELECT DISTINCT 'ENTRA ' || CODIGO || ':' || IFNULL(PEDIDO, '') FROM "
                                                "ENTRA WHERE REFERENCIA = '0012' AND CODIGO <> '00000001' UNION ALL "
                                                "SELECT DISTINCT 'SAI ' || CODIGO || ':' || IFNULL(PEDIDO, '') FROM "
                                                "SAI WHERE IFNULL(B24, '') = '' ORDER BY 1"))
                .value_or(QStringList{QStringLiteral("?")})
                .join(QLatin1Char(','));
        };
        QCOMPARE(ligados(), ligacoes);
        QCOMPARE(estoque(), antes);
        // The orders left open beside movements of their lines are told once.
        QStringList mostrados;
        const auto mostra = [&mostrados](const QString& t) { mostrados << t; };
        QVERIFY(Movimento::avisaPedidosNaoLigados(mostra));
        QCOMPARE(mostrados, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QVERIFY(Movimento::avisaPedidosNaoLigados(mostra));
        QCOMPARE(mostrados.size(), aviso.isEmpty() ? 0 : 1);
        // A second start links nothing more and has nothing to tell.
        const QString pasta = Banco::pasta();
        Banco::fecha();
        QVERIFY(Banco::abre(pasta));
        QCOMPARE(ligados(), ligacoes);
        QVERIFY(Movimento::avisaPedidosNaoLigados(mostra));
        QCOMPARE(mostrados.size(), aviso.isEmpty() ? 0 : 1);

        // Delivered as an exit: the piece reserved by the order leaves, once.
        auto* e = abreEntrada();
        amb.limpaMensagens();
        entregaComoSaida(e, QStringLiteral("00000003"));
        QCOMPARE(amb.textos().value(0), QStringLiteral("Movimentação gravada com sucesso."));
        QCOMPARE(estoque(), antes);
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT %1 FROM SAI WHERE CODIGO = '00000003'").arg(SaidaDaLinha)).toString(),
            caso == QLatin1String("comuns") ? QStringLiteral("00000007") : QStringLiteral("00000004"));

        // Then as an entry, the goods that came for it: asked first, it was delivered already; the order's number
        // is another entry's. Linked by the update, it was posted as an entry already.
        const bool lancada = ligacoes.contains(QStringLiteral(":00000003"));
        passaPedido(e, QStringLiteral("00000003"), Movimento::TextoEntrada);
        amb.limpaMensagens();
        amb.respondeSim();
        amb.respondeSim();
        gravaEntrada(e);
        const QString jaEntregue =
            QStringLiteral("O pedido 00000003 já foi entregue pela saída %1. Esta entrada lança "
                           "no estoque as peças do pedido como mercadoria recebida, e a saída "
                           "continua gravada. Deseja gravar a entrada?")
                .arg(caso == QLatin1String("comuns") ? QStringLiteral("00000007") : QStringLiteral("00000004"));
        if (lancada) {
            const QString entrada = ligacoes.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(':'), 0, 0);
            QCOMPARE(amb.textos(), (QStringList{jaEntregue, QStringLiteral("O pedido 00000003 já foi lançado: a "
                                                                           "entrada %1 foi feita deste pedido. Nada "
                                                                           "foi gravado.")
                                                                .arg(entrada)}));
            QCOMPARE(estoque(), antes);
        } else {
            QCOMPARE(amb.textos().mid(0, 3),
                     (QStringList{jaEntregue,
                                  QStringLiteral("O número 00000003 já pertence a outra entrada. Deseja gravar a "
                                                 "entrada com o próximo número livre?"),
                                  QStringLiteral("Movimentação gravada com sucesso.")}));
            QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 4), antes.section(QLatin1Char('/'), 0, 0).toDouble() + 1);
            QCOMPARE(Banco::valor(QStringLiteral("SELECT %1 FROM SAI WHERE CODIGO = '00000003'").arg(EntradaDaLinha))
                         .toString(),
                     Banco::valor(QStringLiteral("SELECT MAX(CODIGO) FROM ENTRA")).toString());
        }
    }

    // The bringing up to date is one transaction: stopped anywhere (here the store refuses the link of an entry,
    // after the exits got their new columns), the store stays whole at its old version, and the next start brings
    // it up to date. The previous release's order 00000003, delivered by exit 00000004, whose entry took its
    // number: each of its lines knows both postings, and the stock is what it was.
    void atualizacaoInterrompidaDeixaALojaComoEstava()
    {
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja()
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}})
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000003"), QStringLiteral("0012"), {{2, 2}},
                       {{QStringLiteral("NOME"), QStringLiteral("MARIA SILVA")},
                        {QStringLiteral("B24"), QStringLiteral("ABERTO")}})
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000004"), QStringLiteral("0012"), {{2, 2}},
                       {{QStringLiteral("PEDIDO"), QStringLiteral("00000003")}})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000003"), QStringLiteral("0012"), {{2, 2}});
        lojaDaVersaoAnterior(false);
        // As the previous release counted it: 5 and 2 came in, 2 went out once (the order's exit stands for it).
        const double saldo = 5;
        QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER queda BEFORE UPDATE ON ENTRA BEGIN "
                                           "SELECT RAISE(ABORT, 'queda'); END")));
        const QString pasta = Banco::pasta();
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("tavra.db"));
        Banco::fecha();
        QVERIFY(!Banco::abre(pasta));
        const auto conferencia = [&arquivo](const QString& sql) {
            QStringList r;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conferencia"));
                db.setDatabaseName(arquivo);
                if (db.open()) {
                    QSqlQuery q(db);
                    if (q.exec(sql))
                        while (q.next())
                            r << q.value(0).toString();
                    else
                        r << q.lastError().text();
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
            return r.join(QLatin1Char(','));
        };
        QCOMPARE(conferencia(QStringLiteral("PRAGMA user_version")), QStringLiteral("0"));
        QCOMPARE(
            conferencia(QStringLiteral("SELECT name FROM pragma_table_info('SAI') WHERE name IN "
                                       "('SAIDA', 'ENTRADA') UNION ALL SELECT name FROM pragma_table_info('ENTRA') "
                                       "WHERE name = 'PEDIDO' UNION ALL SELECT name FROM sqlite_master WHERE "
                                       "name IN ('AVISOPEDIDOS', 'LANCAPEDIDO')")),
            QString());
        QCOMPARE(conferencia(QStringLiteral("DROP TRIGGER queda")), QString());

        QVERIFY(Banco::abre(pasta));
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());
        QCOMPARE(Banco::valor(QStringLiteral("SELECT %1 || ':' || %2 FROM SAI WHERE CODIGO = '00000003'")
                                  .arg(SaidaDaLinha, EntradaDaLinha))
                     .toString(),
                 QStringLiteral("00000004:00000003"));
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), saldo);
    }

    // An order found as an exit on the stock movement screen, then F5 and F2 there. Delivered, it is neither
    // deleted nor posted again: each is refused naming its exit, and the stock stays. Not delivered, F5 deletes
    // it and F2 keeps the lines on screen as a plain exit: the goods leave the stock once. The stock per size is
    // read after every step: 5 pieces of 0012 in P came in; the order holds 2 of them, 1 in G, 4 of 0013 in M.
    void pedidoBuscadoExcluidoEGravado_data()
    {
        QTest::addColumn<bool>("entregue");
        QTest::addColumn<QStringList>("exclusao");
        QTest::addColumn<QString>("depoisDaExclusao");
        QTest::addColumn<QStringList>("gravacao");
        QTest::addColumn<QString>("saidas");
        const QString pergunta = QStringLiteral("Deseja realmente apagar este pedido?");
        const QString daEntrega = QStringLiteral("00000002:0012:00000001,00000002:0013:00000001");
        QTest::newRow("entregue")
            << true
            << QStringList{pergunta, QStringLiteral("O pedido 00000001 já foi lançado: a saída 00000002 foi feita "
                                                    "deste pedido. Para excluir o pedido, exclua antes a saída "
                                                    "00000002. Nada foi excluído.")}
            << QStringLiteral("3 -1 -4")
            << QStringList{QStringLiteral(
                   "O pedido 00000001 já foi lançado: a saída 00000002 foi feita deste pedido. Nada foi gravado.")}
            << daEntrega;
        QTest::newRow("não entregue") << false << QStringList{pergunta} << QStringLiteral("5 0 0")
                                      << QStringList{QStringLiteral("Movimentação gravada com sucesso.")}
                                      << QStringLiteral("00000001:0012:,00000001:0013:");
    }
    void pedidoBuscadoExcluidoEGravado()
    {
        QFETCH(bool, entregue);
        QFETCH(QStringList, exclusao);
        QFETCH(QString, depoisDaExclusao);
        QFETCH(QStringList, gravacao);
        QFETCH(QString, saidas);
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
        if (entregue)
            entregaComoSaida(e, QStringLiteral("00000001"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));

        buscaSaida(e, amb, QStringLiteral("1"));
        QCOMPARE(acha<QTableWidget>(e, QStringLiteral("Grid1"))->rowCount(), 2);
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));

        amb.limpaMensagens();
        amb.respondeSim();
        teste::foca(acha(e, QStringLiteral("GR")));
        tecla(Qt::Key_F5);
        QCOMPARE(amb.textos(), exclusao);
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), entregue ? 2 : 0);
        QCOMPARE(estoqueDoPedido(), depoisDaExclusao);

        amb.limpaMensagens();
        gravaEntrada(e);
        QCOMPARE(amb.textos(), gravacao);
        QCOMPARE(saidasGuardadas(), saidas);
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
    }

    // An exit of an order found on the stock movement screen, F5 and then F2 with its lines still on screen: the
    // deletion opens the order again, the save posts it again and carries its number, so the order is never
    // delivered twice. When another exit delivered the order in between, the save asks first: "No" saves nothing,
    // "Yes" keeps the goods as the exit's own, with no order's number. The stock per size after every step: 5 of
    // 0012 in P came in; the order holds 2 of them, 1 in G, 4 of 0013 in M.
    void saidaExcluidaEGravadaDeNovo_data()
    {
        QTest::addColumn<bool>("outraEntrega");
        QTest::newRow("pedido em aberto") << false;
        QTest::newRow("pedido entregue por outra saída") << true;
    }
    void saidaExcluidaEGravadaDeNovo()
    {
        QFETCH(bool, outraEntrega);
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        entregaComoSaida(e, QStringLiteral("00000001"));
        QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:00000002,0013:00000002"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));

        buscaSaida(e, amb, QStringLiteral("2"));
        QCOMPARE(acha<QTableWidget>(e, QStringLiteral("Grid1"))->rowCount(), 2);
        amb.limpaMensagens();
        amb.respondeSim();
        teste::foca(acha(e, QStringLiteral("GR")));
        tecla(Qt::Key_F5);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja realmente apagar esta saída?")});
        QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:,0013:"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
        if (outraEntrega) {
            auto pedido = Movimento::carrega(TipoMovimento::Saida, QStringLiteral("00000001"));
            QVERIFY(pedido);
            pedido->codigo = QStringLiteral("00000005");
            pedido->nome = QStringLiteral("BETO");
            QVERIFY(pedido->grava(TipoMovimento::Saida).ok);
            QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:00000005,0013:00000005"));
        }

        amb.limpaMensagens();
        if (outraEntrega) {
            const QString pergunta =
                QStringLiteral("Esta saída entrega mais do que está em aberto no pedido 00000001: 0012 (3 peças), 0013 "
                               "(4 peças) a mais. O que passar fica como mercadoria da própria saída. Deseja gravar "
                               "assim?");
            amb.respondeNao();
            gravaEntrada(e);
            QCOMPARE(amb.textos(), QStringList{pergunta});
            QCOMPARE(Movimento::existe(TipoMovimento::Saida, QStringLiteral("00000002")), false);
            QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
            amb.limpaMensagens();
            amb.respondeSim();
            gravaEntrada(e);
            QCOMPARE(amb.textos(), (QStringList{pergunta, QStringLiteral("Movimentação gravada com sucesso.")}));
            QCOMPARE(saidasGuardadas(), QStringLiteral("00000005:0012:00000001,00000005:0013:00000001,"
                                                       "00000002:0012:,00000002:0013:"));
            QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:00000005,0013:00000005"));
            QCOMPARE(estoqueDoPedido(), QStringLiteral("1 -2 -8"));
            return;
        }
        gravaEntrada(e);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(saidasGuardadas(), QStringLiteral("00000002:0012:00000001,00000002:0013:00000001"));
        QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:00000002,0013:00000002"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
        // Delivered: handed over again, it is refused by name.
        amb.limpaMensagens();
        entregaComoSaida(e, QStringLiteral("00000001"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O pedido 00000001 já foi lançado: a saída 00000002 foi "
                                                          "feita deste pedido. Nada foi gravado.")});
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
    }

    // An order handed over as an exit with a piece more typed on the movement screen: the save asks whether the
    // piece beyond the order goes as the exit's own; "Yes" saves, and the order is delivered once, the piece more
    // leaving the stock beside it.
    void entregaAlemDoPedidoPergunta()
    {
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        passaPedido(e, QStringLiteral("00000001"), Movimento::TextoSaida);
        teste::digita(acha(e, QStringLiteral("GR")), QStringLiteral("0012"));
        teste::enter(acha(e, QStringLiteral("GR")));
        teste::digita(acha(e, QStringLiteral("X2")), QStringLiteral("1"));
        teste::digita(acha(e, QStringLiteral("E7")), QStringLiteral("10,50"));
        teste::foca(acha(e, QStringLiteral("ET")));
        tecla(Qt::Key_F1);
        QCOMPARE(acha<QTableWidget>(e, QStringLiteral("Grid1"))->rowCount(), 3);
        amb.limpaMensagens();
        amb.respondeSim();
        gravaEntrada(e);
        QCOMPARE(
            amb.textos(),
            (QStringList{QStringLiteral("Esta saída entrega mais do que está em aberto no pedido 00000001: 0012 (1 "
                                        "peça) a mais. O que passar fica como mercadoria da própria saída. "
                                        "Deseja gravar assim?"),
                         QStringLiteral("Movimentação gravada com sucesso.")}));
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), 2.0);
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 4), -1.0);
        QCOMPARE(SaldoEstoque(QStringLiteral("0013"), 3), -4.0);
    }

    // A delivered line of an order taken out with a double click and typed again in PEDIDO: above what was
    // delivered it is the same line grown (the difference is open, and the next hand-over brings only that);
    // below it the save is refused naming the line and its delivery, and nothing changes.
    void linhaEntregueCorrigidaNoPedido_data()
    {
        QTest::addColumn<QString>("pecas");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("estoque");
        QTest::newRow("acima") << QStringLiteral("3") << QStringList{QStringLiteral("Pedido gravado com sucesso.")}
                               << QStringLiteral("2 -1 -4");
        QTest::newRow("abaixo") << QStringLiteral("1")
                                << QStringList{QStringLiteral("A linha 0012 do pedido 00000001 já foi entregue pela "
                                                              "saída 00000002 (P 2, G 1): não pode ficar com menos do "
                                                              "que isso. Nada foi gravado.")}
                                << QStringLiteral("3 -1 -4");
    }
    void linhaEntregueCorrigidaNoPedido()
    {
        QFETCH(QString, pecas);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, estoque);
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        const auto saldo = [] {
            return QStringLiteral("%1 %2 %3")
                .arg(SaldoEstoque(QStringLiteral("0012"), 2))
                .arg(SaldoEstoque(QStringLiteral("0012"), 4))
                .arg(SaldoEstoque(QStringLiteral("0013"), 3));
        };
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        entregaComoSaida(e, QStringLiteral("00000001"));
        QCOMPARE(saldo(), QStringLiteral("3 -1 -4"));

        acha<QAction>(e, QStringLiteral("ytu"))->trigger();
        teste::processa();
        auto* w = Janelas::existente<PEDIDO>(QStringLiteral("PEDIDO"));
        QVERIFY(w);
        consulta(w, amb, QStringLiteral("1"), true);
        auto* g = qobject_cast<QTableWidget*>(campo(w, QStringLiteral("Grid1")));
        QCOMPARE(g->rowCount(), 2);
        g->setCurrentCell(0, 0);
        Q_EMIT g->cellDoubleClicked(0, 0);
        teste::processa();
        QCOMPARE(g->rowCount(), 1);
        lancaLinha(w, QStringLiteral("12"), {{2, pecas}, {4, QStringLiteral("1")}}, QString());
        amb.limpaMensagens();
        menu(w, QStringLiteral("rft"));
        QCOMPARE(amb.textos(), mensagens);
        // A save refused leaves the lines typed and not saved: Volta asks, and the clerk gives them up.
        if (!TrabalhoDigitado::perda(w).isEmpty())
            amb.respondeSim();
        menu(w, QStringLiteral("ujik"));
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 2);
        QCOMPARE(saldo(), estoque);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT TOTAL(X2) FROM SAI WHERE CODIGO = '00000001'")).toDouble(),
                 pecas == QLatin1String("3") ? 3.0 : 2.0);

        // Handed over again: only the piece open, if any.
        amb.limpaMensagens();
        entregaComoSaida(e, QStringLiteral("00000001"));
        if (pecas == QLatin1String("3")) {
            QCOMPARE(amb.textos().value(0), QStringLiteral("Movimentação gravada com sucesso."));
            QCOMPARE(Banco::valor(QStringLiteral("SELECT GROUP_CONCAT(REFERENCIA || ':' || X2 || ':' || X4) FROM SAI "
                                                 "WHERE CODIGO = '00000003'"))
                         .toString(),
                     QStringLiteral("0012:1.0:0.0"));
        } else {
            QCOMPARE(amb.textos(), QStringList{QStringLiteral("O pedido 00000001 já foi lançado: a saída 00000002 foi "
                                                              "feita deste pedido. Nada foi gravado.")});
        }
        QCOMPARE(saldo(), estoque);
    }

    // An order handed over as an exit with a line taken out: the save asks first, naming the line that stays
    // open. "No" saves nothing. "Yes" delivers the rest: the line taken out stays reserved and open, and the next
    // hand-over delivers it alone; then every line is delivered, and the order is refused by name. The stock per
    // size after every step: 5 of 0012 in P came in; the order holds 2 of them, 1 in G, 4 of 0013 in M.
    void entregaParcial()
    {
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        const auto entrega = [e] { passaPedido(e, QStringLiteral("00000001"), Movimento::TextoSaida); };
        entrega();
        auto* g = acha<QTableWidget>(e, QStringLiteral("Grid1"));
        QCOMPARE(g->rowCount(), 2);
        // A double-click on the line of 0013 takes it out.
        const QPoint centro = g->visualItemRect(g->item(1, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
        teste::processa();
        QCOMPARE(g->rowCount(), 1);

        const QString pergunta = QStringLiteral("A linha 0013 (4 peças) do pedido 00000001 não está nesta saída: fica "
                                                "em aberto no pedido, para entregar depois. Deseja gravar assim?");
        amb.limpaMensagens();
        amb.respondeNao();
        gravaEntrada(e);
        QCOMPARE(amb.textos(), QStringList{pergunta});
        QCOMPARE(saidasGuardadas(), QString());
        QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:,0013:"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));

        amb.limpaMensagens();
        amb.respondeSim();
        gravaEntrada(e);
        QCOMPARE(amb.textos().mid(0, 2), (QStringList{pergunta, QStringLiteral("Movimentação gravada com sucesso.")}));
        QCOMPARE(saidasGuardadas(), QStringLiteral("00000002:0012:00000001"));
        QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:00000002,0013:"));
        // The piece of 0013 is still the order's, reserved.
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));

        // Handed over again, the open line alone comes, and is delivered with no question.
        entrega();
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(g->item(0, 0)->text(), QStringLiteral("0013"));
        amb.limpaMensagens();
        gravaEntrada(e);
        QCOMPARE(amb.textos().value(0), QStringLiteral("Movimentação gravada com sucesso."));
        QCOMPARE(saidasGuardadas(), QStringLiteral("00000002:0012:00000001,00000003:0013:00000001"));
        QCOMPARE(entreguesDoPedido(), QStringLiteral("0012:00000002,0013:00000003"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));

        entrega();
        QCOMPARE(g->rowCount(), 2);
        amb.limpaMensagens();
        gravaEntrada(e);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O pedido 00000001 já foi lançado: as saídas 00000002 e "
                                                          "00000003 foram feitas deste pedido. Nada foi gravado.")});
        QCOMPARE(saidasGuardadas(), QStringLiteral("00000002:0012:00000001,00000003:0013:00000001"));
        QCOMPARE(estoqueDoPedido(), QStringLiteral("3 -1 -4"));
    }

    // An order found as an exit on the stock movement screen and deleted there (F5, as that screen deletes
    // whatever it found) is gone; the lines still on screen, saved, are a plain exit of their own, and the
    // goods leave the stock once.
    void pedidoBuscadoEExcluidoComoSaida()
    {
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        buscaSaida(e, amb, QStringLiteral("1"));
        amb.limpaMensagens();
        amb.respondeSim();
        teste::foca(acha(e, QStringLiteral("GR")));
        tecla(Qt::Key_F5);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Deseja realmente apagar este pedido?")});
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 0);
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), 5.0);

        amb.limpaMensagens();
        gravaEntrada(e);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Movimentação gravada com sucesso.")});
        QCOMPARE(saidasGuardadas(), QStringLiteral("00000001:0012:,00000001:0013:"));
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), 3.0);
    }
    // An order delivered by two exits, then handed over as an entry: the question names both exits, and answered
    // No nothing is saved.
    void entradaDepoisDeDuasSaidas()
    {
        teste::Ambiente amb;
        semeiaLoja();
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        auto* e = abreEntrada();
        pedidoPelaEntrada(e);
        // The 0012 line leaves by exit 00000002, the 0013 line by exit 00000003.
        for (const QString& ref : {QStringLiteral("0012"), QStringLiteral("0013")}) {
            const auto doPedido = Movimento::carrega(TipoMovimento::Saida, QStringLiteral("00000001"));
            QVERIFY(doPedido);
            Movimento m;
            m.recebePedido(*doPedido, TipoMovimento::Saida);
            for (int i = int(m.linhas.size()) - 1; i >= 0; --i)
                if (m.linhas.at(i).referencia != ref)
                    m.retira(i);
            m.codigo = ref == QLatin1String("0012") ? QStringLiteral("00000002") : QStringLiteral("00000003");
            m.nome = QStringLiteral("ALFA MODAS");
            m.data = QStringLiteral("2024-03-20");
            QVERIFY(m.grava(TipoMovimento::Saida).ok);
        }
        const int entradas = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM ENTRA")).toInt();
        passaPedido(e, QStringLiteral("00000001"), Movimento::TextoEntrada);
        amb.limpaMensagens();
        amb.respondeNao();
        gravaEntrada(e);
        QCOMPARE(amb.textos(),
                 QStringList{QStringLiteral("O pedido 00000001 já foi entregue pelas saídas 00000002 e 00000003. Esta "
                                            "entrada lança no estoque as peças do pedido como mercadoria recebida, e "
                                            "as saídas continuam gravadas. Deseja gravar a entrada?")});
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM ENTRA")).toInt(), entradas);
    }
};

QTEST_MAIN(TstPedido)
#include "tst_pedido.moc"
