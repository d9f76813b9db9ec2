/*
 * Tests how a sale is printed: the dot-matrix coupon sent to a port, the page coupons, the
 * instalment booklet, the search summary, the A4 sheet of a recorded sale and the print window
 * that offers them. Each test builds an Ambiente dated Hoje, and most fill the store through
 * montaLoja and the sale through vendaDeBalcao and dados. Printing is diverted, so each output's
 * path lands in ImpressaoDesviada::saidas and is read back as raw bytes or as PDF text.
 * Confirmations are queued on the environment before printing, and the printer dialog is replaced
 * through defineDialogo, which init and cleanup reset between tests. The work tables IMCARNE, ver
 * and impeven are queried with linhasDe to check the rows each report was filled from.
 */
#include "common/banco.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/porta.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "sales/impressoesvenda.h"
#include "sales/registro.h"
#include "sales/vendaemcurso.h"
#include "sales/vendagravada.h"
#include "sales/vendaimpre.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The single date for every environment and sale; coupon headers, "Emitido em" lines and the first
// instalment's due date all come out as 15/03/2024, and the later due dates expected in carne fall
// 30 days apart.
const QDate Hoje(2024, 3, 15);

// The store: its settings with address and closing lines, a shirt at 22,90 and a dress at 1.234,50 on
// instalments (accents in the names, which the dot-matrix printer cannot print).
void montaLoja()
{
    // The sale codes 000103 and 000204 print under these two references; the dress's accented name
    // is what the dot-matrix coupon must strip.
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"))
        .referencia(QStringLiteral("0002"), QStringLiteral("VESTIDO LONGO DE CETIM COM BORDADOS À MÃO"), {},
                    {{QStringLiteral("E11"), Money::fromCentavos(123450).toDb()}});
    // Every EMPE row gets the same six fields; the coupons read the name, district and closing
    // lines from them, accents stripped on coupon B ("Sao Paulo") but kept on the page coupons
    // ("Trocas em até 30 dias").
    QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?, A2 = ?, A3 = ?, A4 = ?, A5 = ?, A6 = ?"),
                        {QStringLiteral("BOUTIQUE ESTRELA"), QStringLiteral("(11) 5555-0101"),
                         QStringLiteral("Rua das Flores, 12"), QStringLiteral("Centro - São Paulo"),
                         QStringLiteral("Obrigado pela preferência"), QStringLiteral("Trocas em até 30 dias")}));
}

// Two shirts (45,80) and a dress (1.234,50): sub-total 1.280,30, 10% off 128,03, total 1.152,27; paid 1.200,00,
// change 47,73. With instalments: 200,00 down and the rest in three.
VendaEmCurso vendaDeBalcao(bool cliente, bool parcelada)
{
    VendaEmCurso v;
    v.adiciona(QStringLiteral("000103"), 2);
    v.adiciona(QStringLiteral("000204"), 1);
    v.defineVendedor(QStringLiteral("ANA"));
    v.defineFormaPagamento(QStringLiteral("DINHEIRO"));
    // value() is taken unchecked, so "10" must parse as a percentage.
    v.defineDesconto(Percentual::parse(QStringLiteral("10")).value());
    if (cliente) {
        // Accented on purpose, so coupon B must print it as "JOAO CONCEICAO" while the booklet and
        // A4 sheet keep the accents.
        v.defineCliente(QStringLiteral("JOÃO CONCEIÇÃO"));
        v.defineTelefone(QStringLiteral("(11) 9999-1234"));
        v.defineDocumento(QStringLiteral("123.456.789-09"));
    }
    // The instalment sale pays only 200,00 down, leaving 952,27 to split; the cash sale pays
    // 1.200,00, which gives the 47,73 change.
    if (parcelada) {
        v.defineValorPago(Money::fromReais(200));
        v.geraParcelas(3, Hoje, Money(), QStringLiteral("CARNÊ"));
    } else {
        v.defineValorPago(Money::fromReais(1200));
    }
    return v;
}

// The defaults give a sale with a customer and no instalments, numbered 00000007 and dated Hoje,
// the case most coupon tests print.
DadosVendaImpressa dados(bool cliente = true, bool parcelada = false)
{
    return DadosVendaImpressa::daVenda(vendaDeBalcao(cliente, parcelada), QStringLiteral("00000007"), Hoje);
}

// Coupon B indents the customer lines by three blanks, unlike the two used elsewhere; cupomPorta
// uses this line to check that the item heading follows it directly.
QString doClienteUltima()
{
    return QStringLiteral("   Documento: 123.456.789-09");
}

QString ultimaSaida()
{
    // An empty QString when nothing was printed, so a later QFile::open on it fails the test
    // instead of reading past an empty list.
    return ImpressaoDesviada::saidas().isEmpty() ? QString() : ImpressaoDesviada::saidas().constLast();
}

// The text of a PDF, each run of blanks made one, so columns can be compared by their content.
QString textoSimples(const QString& arquivo)
{
    // For example "Total:      1.152,27" becomes "Total: 1.152,27", which lets the expected
    // strings ignore how the PDF spaces its columns.
    return textoPdf(arquivo).replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
}

} // namespace

// QtTest runs these private slots in declaration order, calling init before and cleanup after each
// one.
class TstImpressoesVenda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cupomPorta_data();
    void cupomPorta();
    void cupomPagina_data();
    void cupomPagina();
    void nadaImpresso_data();
    void nadaImpresso();
    void impressoraFalha();
    void carne();
    void resumo();
    void folhaVendaGravada();
    void cupomNoArquivoEscolhido_data();
    void cupomNoArquivoEscolhido();
    void nomesLongosInteiros();
    void valorComoTexto_data();
    void valorComoTexto();
    void janela();
};

void TstImpressoesVenda::init()
{
    // An empty function clears any dialog a previous test left behind.
    ImpressaoDesviada::defineDialogo({});
}

void TstImpressoesVenda::cleanup()
{
    ImpressaoDesviada::defineDialogo({});
    // Closing every window and clearing the registry keeps the windows registered in janela out of
    // later tests.
    Janelas::fechaTodas();
    Janelas::limpaRegistro();
}

void TstImpressoesVenda::cupomPorta_data()
{
    QTest::addColumn<bool>("cliente");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // Two blanks of margin, then a rule 53 dashes long; the totals lines start after 27 blanks.
    const QString regra = QStringLiteral("  ") + QString(53, QLatin1Char('-'));
    const QString a30(27, QLatin1Char(' '));
    // Lines are compared whole, padding included. The shirt's line is 24 characters padded with 18
    // blanks, so its price starts after 42 characters; the dress's line is 54 characters, too long
    // for that, so its price goes on the next line after 42 blanks.
    const QStringList sempre{regra,
                             QStringLiteral("  BOUTIQUE ESTRELA"),
                             QStringLiteral("  Centro - Sao Paulo"),
                             QStringLiteral("  Data: 15/03/2024 -  Hora: 10:30 - Nr.: 00000007"),
                             QStringLiteral("  Qtda. Produto                         Vlr.Unit."),
                             QStringLiteral("  2  >000103-CAMISA POLO") + QString(18, QLatin1Char(' ')) +
                                 QStringLiteral("22,90"),
                             QStringLiteral("  1  >000204-VESTIDO LONGO DE CETIM COM BORDADOS A MAO"),
                             QString(42, QLatin1Char(' ')) + QStringLiteral("1.234,50"),
                             QStringLiteral("  Vendedor:   ANA"),
                             QStringLiteral("  Forma Pgto: DINHEIRO"),
                             a30 + QStringLiteral("Sub Total: 1.280,30"),
                             a30 + QStringLiteral("Desconto: 128,03"),
                             a30 + QStringLiteral("Total: 1.152,27"),
                             a30 + QStringLiteral("Valor pago: 1.200,00"),
                             a30 + QStringLiteral("Troco: 47,73"),
                             QStringLiteral("  Obrigado pela preferencia")};
    const QStringList doCliente{QStringLiteral("   Cliente:   JOAO CONCEICAO"),
                                QStringLiteral("   Telefone:  (11) 9999-1234"),
                                QStringLiteral("   Documento: 123.456.789-09")};
    // With a customer every line must be there; for "consumidor final" the three customer lines
    // must be absent.
    QTest::newRow("com cliente") << true << (sempre + doCliente) << QStringList();
    QTest::newRow("consumidor final") << false << sempre << doCliente;
}

// The dot-matrix coupon: every line in condensed print, without accents, ended CR LF; amounts end on one
// column; a product too long for its line puts its price on the next.
void TstImpressoesVenda::cupomPorta()
{
    QFETCH(bool, cliente);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    Ambiente amb(Hoje);
    montaLoja();
    // Fixing the clock gives the header its "Hora: 10:30".
    Relogio::define(QDateTime(Hoje, QTime(10, 30)));
    amb.respondeSim();
    QVERIFY(imprimeCupom(nullptr, dados(cliente), ImpressaoVenda::Cupom::B));
    // The first question asked must be the coupon B confirmation that respondeSim answered.
    QCOMPARE(amb.textos().value(0), ImpressaoVenda::ConfirmaCupomB);

    QFile f(ultimaSaida());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Every line ends CR LF, so the whole file must end with those two bytes.
    QVERIFY(bytes.endsWith("\r\n"));
    QStringList linhas;
    // Dropping the final '\n' keeps split from yielding a trailing empty piece; each piece still
    // ends with its '\r'.
    for (const QByteArray& l : bytes.chopped(1).split('\n')) {
        // Every line must start with the same two control bytes and end with '\r'.
        QVERIFY2(l.startsWith("\x1b\x0f") && l.endsWith('\r'), l.constData());
        for (char c : l)
            QVERIFY2(uchar(c) < 128, l.constData());
        // Strips the two prefix bytes and the '\r'; a 10-byte line leaves 7 characters of text.
        linhas << QString::fromLatin1(l.mid(2, l.size() - 3));
    }
    for (const QString& l : presentes)
        QVERIFY2(linhas.contains(l), qPrintable(l + QStringLiteral("\n---\n") + linhas.join(QLatin1Char('\n'))));
    for (const QString& l : ausentes)
        QVERIFY2(!linhas.contains(l), qPrintable(l));
    // The item heading follows the customer block (or the rule) directly, without a blank line.
    const int cabecalho = int(linhas.indexOf(QStringLiteral("  Qtda. Produto                         Vlr.Unit.")));
    QCOMPARE(linhas.value(cabecalho - 1),
             cliente ? doClienteUltima() : QStringLiteral("  ") + QString(53, QLatin1Char('-')));
    // Ten closing lines feed the paper.
    QCOMPARE(linhas.mid(linhas.size() - 10), QStringList(10, QString()));
}

void TstImpressoesVenda::cupomPagina_data()
{
    // The model travels as an int and is cast back to ImpressaoVenda::Cupom in the test.
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // Model A must show the change but neither "Valor pago" nor the item count; model C shows
    // both, with a quantity × price line per item.
    QTest::newRow("A") << int(ImpressaoVenda::Cupom::A)
                       << QStringList{QStringLiteral("Cliente: JOAO CONCEICAO"),
                                      QStringLiteral("2 >000103-CAMISA POLO 22,90"),
                                      QStringLiteral("Sub Total: 1.280,30"),
                                      QStringLiteral("Desconto: 128,03"),
                                      QStringLiteral("Total: 1.152,27"),
                                      QStringLiteral("Troco: 47,73"),
                                      QStringLiteral("Nr.: 00000007")}
                       << QStringList{QStringLiteral("Valor pago"), QStringLiteral("Total de iten")};
    QTest::newRow("C") << int(ImpressaoVenda::Cupom::C)
                       << QStringList{QStringLiteral("Venda Nr.: 00000007"),  QStringLiteral(">000103-CAMISA POLO M"),
                                      QStringLiteral("2 x 22,90 = 45,80"),    QStringLiteral("1 x 1.234,50 = 1.234,50"),
                                      QStringLiteral("Total de iten(s): 3"),  QStringLiteral("Valor pago: 1.200,00"),
                                      QStringLiteral("Trocas em até 30 dias")}
                       << QStringList{};
}

// The page coupons, read back from the page: the store, the customer, each item and the totals.
void TstImpressoesVenda::cupomPagina()
{
    QFETCH(int, modelo);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    Ambiente amb(Hoje);
    montaLoja();
    amb.respondeSim();
    // Uses the default sale: with a customer, no instalments.
    QVERIFY(imprimeCupom(nullptr, dados(), ImpressaoVenda::Cupom(modelo)));
    // Named after its sale, as the print system's queue lists it.
    QVERIFY2(ultimaSaida().endsWith(QStringLiteral("-Cupom_venda_00000007.pdf")), qPrintable(ultimaSaida()));
    const QString texto = textoSimples(ultimaSaida());
    QVERIFY(texto.contains(QStringLiteral("BOUTIQUE ESTRELA")));
    for (const QString& t : presentes)
        QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral("\n---\n") + texto));
    for (const QString& t : ausentes)
        QVERIFY2(!texto.contains(t), qPrintable(t));
}

void TstImpressoesVenda::nadaImpresso_data()
{
    // impressao 0 to 2 select coupons A, B and C; 3 selects the booklet. confirma is the answer to
    // the question, dialogo what the fake printer dialog returns.
    QTest::addColumn<int>("impressao");
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<bool>("dialogo");
    QTest::newRow("cupom A, não") << 0 << false << true;
    QTest::newRow("cupom A, impressora cancelada") << 0 << true << false;
    QTest::newRow("cupom B, não") << 1 << false << true;
    QTest::newRow("cupom B, impressora cancelada") << 1 << true << false;
    QTest::newRow("cupom C, impressora cancelada") << 2 << true << false;
    QTest::newRow("carnê, impressora cancelada") << 3 << true << false;
}

// Answering No, or cancelling the printer dialog, prints nothing and leaves the work table as it was.
void TstImpressoesVenda::nadaImpresso()
{
    QFETCH(int, impressao);
    QFETCH(bool, confirma);
    QFETCH(bool, dialogo);
    Ambiente amb(Hoje);
    montaLoja();
    // A row left from an earlier print must still be there afterwards: a cancelled print may
    // neither empty nor refill the booklet table.
    QVERIFY(Banco::insere(QStringLiteral("IMCARNE"), {{QStringLiteral("CLIENTE"), QStringLiteral("ANTERIOR")}}));
    // No answer is queued for coupon C; its only row has confirma true, so its dialog is still
    // expected exactly once.
    if (impressao != 2) {
        if (confirma)
            amb.respondeSim();
        else
            amb.respondeNao();
    }
    int dialogos = 0;
    // Counts the dialog openings and returns the row's verdict.
    ImpressaoDesviada::defineDialogo([&](QPrinter&) {
        ++dialogos;
        return dialogo;
    });
    if (impressao < 3)
        QVERIFY(!imprimeCupom(nullptr, dados(true, true), ImpressaoVenda::Cupom(impressao)));
    else
        QVERIFY(!imprimeCarne(nullptr, dados(true, true)));
    // Answering No must stop the print before the dialog opens.
    QCOMPARE(dialogos, confirma ? 1 : 0);
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    QCOMPARE(linhasDe(QStringLiteral("SELECT CLIENTE FROM IMCARNE")), QStringList{QStringLiteral("ANTERIOR")});
}

// A printer that cannot take the coupon: the clerk is told, and nothing claims it was printed.
void TstImpressoesVenda::impressoraFalha()
{
    Ambiente amb(Hoje);
    montaLoja();
    // Undoes the diversion so the coupon goes to the port itself.
    ImpressaoDesviada::restaura();
    // The port sits under a folder that does not exist, so it cannot be opened.
    Porta::definePorta(amb.pasta() + QStringLiteral("/sem/pasta/lp0"));
    amb.respondeSim();
    // The dialog accepts, so the failure can only come from the port.
    ImpressaoDesviada::defineDialogo([](QPrinter&) { return true; });
    QVERIFY(!imprimeCupom(nullptr, dados(), ImpressaoVenda::Cupom::B));
    QCOMPARE(amb.ultimoTexto(), Textos::VerifiqueImpressora);
    // Clears the port path once the check has passed.
    Porta::definePorta(QString());
}

// The booklet: two slips per instalment, numbered by their place; a sale without instalments is refused
// with its message and prints nothing.
void TstImpressoesVenda::carne()
{
    Ambiente amb(Hoje);
    montaLoja();
    // Without instalments the booklet is refused before anything is written to the table or
    // printed.
    QVERIFY(!imprimeCarne(nullptr, dados(true, false)));
    QCOMPARE(amb.ultimoTexto(), ImpressaoVenda::SemParcelas);
    QVERIFY(ImpressaoDesviada::saidas().isEmpty());

    QVERIFY(imprimeCarne(nullptr, dados(true, true)));
    // 1.152,27 less 200,00 down is 952,27 in three: 317,42 twice and 317,43 last.
    const QString base = QStringLiteral("BOUTIQUE ESTRELA|JOÃO CONCEIÇÃO|1.152,27|DINHEIRO|");
    // 952,27 / 3 is 317,4233…; two instalments of 317,42 make 634,84, leaving 317,43 for the
    // third. Each instalment appears twice, one row per slip, in rowid order, with the store and
    // customer accents kept.
    const QStringList esperadas{
        base + QStringLiteral("1|15/03/2024|317,42|1"), base + QStringLiteral("1|15/03/2024|317,42|1"),
        base + QStringLiteral("2|14/04/2024|317,42|2"), base + QStringLiteral("2|14/04/2024|317,42|2"),
        base + QStringLiteral("3|14/05/2024|317,43|3"), base + QStringLiteral("3|14/05/2024|317,43|3")};
    QCOMPARE(linhasDe(QStringLiteral("SELECT Empresa, CLIENTE, Compra, PGTO, PARCELA, VENC, VLRPARCELA, NUMPARCELA "
                                     "FROM IMCARNE ORDER BY rowid")),
             esperadas);
    const QString texto = textoSimples(ultimaSaida());
    for (const QString& t : {QStringLiteral("Vencimento: 14/05/2024"), QStringLiteral("R$ 317,43"),
                             QStringLiteral("Cliente: JOÃO CONCEIÇÃO"), QStringLiteral("Total da compra: 1.152,27")})
        QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral("\n---\n") + texto));
    // Two instalments of 317,42, two slips each, give four occurrences.
    QCOMPARE(texto.count(QStringLiteral("R$ 317,42")), 4);
}

// The summary lists the sales of the search as they are, under its title, and adds up their totals.
void TstImpressoesVenda::resumo()
{
    Ambiente amb(Hoje);
    montaLoja();
    // Two searched sales, one of 1.234,56 and one of 10,50, which add up to the 1.245,06 checked
    // below.
    const QList<VendaPesquisada> vendas{
        {QStringLiteral("00000003"), QDate(2024, 3, 1), QStringLiteral("MARIA"), QStringLiteral("ANA"),
         Money::fromCentavos(123456), QStringLiteral("DINHEIRO")},
        {QStringLiteral("00000004"), QDate(2024, 3, 2), QStringLiteral("Consumidor final"), QStringLiteral("ANA"),
         Money::fromCentavos(1050), QStringLiteral("CARTÃO")}};
    // The seller is passed with blanks around it; the title must show it trimmed as "ANA".
    QVERIFY(imprimeResumo(nullptr, vendas, QStringLiteral(" ANA "), QDate(2024, 3, 1), QDate(2024, 3, 15)));
    // A2 holds the print date and DATA the sale's own date; amounts are stored at 100 times the
    // centavos, so 123456 centavos becomes 12345600, and each row carries the title in nome.
    QCOMPARE(linhasDe(QStringLiteral("SELECT A1, A2, DATA, A3, A4, A5, A6, nome FROM ver ORDER BY rowid")),
             (QStringList{QStringLiteral("00000003|2024-03-15|2024-03-01|MARIA|ANA|12345600|DINHEIRO|"
                                         "Relatório de vendas do vendedor: ANA"),
                          QStringLiteral("00000004|2024-03-15|2024-03-02|Consumidor final|ANA|105000|CARTÃO|"
                                         "Relatório de vendas do vendedor: ANA")}));
    const QString texto = textoSimples(ultimaSaida());
    for (const QString& t :
         {QStringLiteral("Relatório de vendas do vendedor: ANA"),
          QStringLiteral("00000003 01/03/2024 MARIA ANA 1.234,56 DINHEIRO"),
          QStringLiteral("00000004 02/03/2024 Consumidor final ANA 10,50 CARTÃO"), QStringLiteral("Vendas: 2"),
          QStringLiteral("Total: 1.245,06"), QStringLiteral("Período: 01/03/2024 a 15/03/2024"),
          QStringLiteral("Emitido em 15/03/2024")})
        QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral("\n---\n") + texto));

    // A period without sales still says what it is, when it was printed and for whom.
    QCOMPARE(ImpressaoVenda::tituloResumo(QString()), ImpressaoVenda::TituloGeral);
    QVERIFY(imprimeResumo(nullptr, {}, QString(), QDate(2024, 2, 1), QDate(2024, 2, 29)));
    // No rows remain from the first summary, so the table is emptied on each print even when there
    // is nothing to list.
    QVERIFY(linhasDe(QStringLiteral("SELECT * FROM ver")).isEmpty());
    const QString vazio = textoSimples(ultimaSaida());
    for (const QString& t : {ImpressaoVenda::TituloGeral, QStringLiteral("Período: 01/02/2024 a 29/02/2024"),
                             QStringLiteral("Emitido em 15/03/2024"), QStringLiteral("Vendas: 0")})
        QVERIFY2(vazio.contains(t), qPrintable(t + QStringLiteral("\n---\n") + vazio));
}

// The A4 sheet of a sale recorded and recalled: the stored figures, one row per item, the store's data on
// every row.
void TstImpressoesVenda::folhaVendaGravada()
{
    Ambiente amb(Hoje);
    montaLoja();
    // grava returns the new number, or nothing when the sale could not be recorded.
    const std::optional<QString> numero = GravaVenda::grava(vendaDeBalcao(true, false));
    QVERIFY(numero);
    const std::optional<VendaGravada> gravada = GravaVenda::carrega(*numero);
    QVERIFY(gravada && !gravada->numero.isEmpty());
    const DadosVendaImpressa d = DadosVendaImpressa::daGravada(*gravada);
    // The discount read back is 10% of 1.280,30, that is 128,03 (12803 centavos), the same as when
    // the sale was printed in progress.
    QCOMPARE(d.desconto, Money::fromCentavos(12803));

    QVERIFY(imprimeFolhaA4(nullptr, d));
    // The store, totals, customer, seller and payment repeat on every item row; the item columns
    // hold quantity, description, size, unit price and line total, for example 2 × 22,90 = 45,80.
    const QString cabecalho = QStringLiteral("BOUTIQUE ESTRELA|Obrigado pela preferência|%1|15/03/2024|1.280,30|"
                                             "128,03|1.152,27|JOÃO CONCEIÇÃO|ANA|DINHEIRO|")
                                  .arg(*numero);
    QCOMPARE(linhasDe(QStringLiteral("SELECT X1, X5, NR, DATA, w1, w2, w3, nome, ven, k4, P1, P2, P3, P4, P5 "
                                     "FROM impeven ORDER BY rowid")),
             (QStringList{cabecalho + QStringLiteral("2|>000103-CAMISA POLO|M|22,90|45,80"),
                          cabecalho + QStringLiteral("1|>000204-VESTIDO LONGO DE CETIM COM BORDADOS À MÃO|G|1.234,50|"
                                                     "1.234,50")}));
    const QString texto = textoSimples(ultimaSaida());
    for (const QString& t : {QStringLiteral("VENDA Nº ") + *numero, QStringLiteral("Data: 15/03/2024"),
                             QStringLiteral("2 >000103-CAMISA POLO M 22,90 45,80"),
                             QStringLiteral("1 >000204-VESTIDO LONGO DE CETIM COM BORDADOS À MÃO G 1.234,50 1.234,50"),
                             QStringLiteral("Desconto: 128,03"), QStringLiteral("Total: 1.152,27"),
                             QStringLiteral("Trocas em até 30 dias")})
        QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral("\n---\n") + texto));

    // A sale with no items still shows its heading.
    QVERIFY(imprimeFolhaA4(nullptr, DadosVendaImpressa::daVenda(VendaEmCurso(), QString(), Hoje)));
    // An empty sale still writes one row, carrying the store name and an empty description, so the
    // sheet has its heading.
    QCOMPARE(linhasDe(QStringLiteral("SELECT X1, P2 FROM impeven")), QStringList{QStringLiteral("BOUTIQUE ESTRELA|")});
}

void TstImpressoesVenda::cupomNoArquivoEscolhido_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("A") << int(ImpressaoVenda::Cupom::A) << QStringLiteral("Total: 1.152,27");
    QTest::newRow("B") << int(ImpressaoVenda::Cupom::B) << QStringLiteral("Forma Pgto: DINHEIRO");
    QTest::newRow("C") << int(ImpressaoVenda::Cupom::C) << QStringLiteral("Total de iten(s): 3");
}

// "Print to file" in the printer dialog: every coupon is written to the file chosen, the dot-matrix one
// as its lines of text.
void TstImpressoesVenda::cupomNoArquivoEscolhido()
{
    QFETCH(int, modelo);
    QFETCH(QString, esperado);
    Ambiente amb(Hoje);
    montaLoja();
    const QString pdf = amb.pasta() + QStringLiteral("/cupom.pdf");
    // The fake dialog chooses "print to file" with this path.
    ImpressaoDesviada::dialogoEscolheArquivo(pdf);
    amb.respondeSim();
    QVERIFY(imprimeCupom(nullptr, dados(), ImpressaoVenda::Cupom(modelo)));
    // The chosen file must be the only output; nothing may also go to the diverted printer.
    QCOMPARE(ImpressaoDesviada::saidas(), QStringList{pdf});
    const QString texto = textoSimples(pdf);
    QVERIFY2(texto.contains(esperado), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("BOUTIQUE ESTRELA")));
}

// Sixty characters of a customer's name on the booklet and of a product's description on the A4 sheet are
// printed whole, the amounts beside them too.
void TstImpressoesVenda::nomesLongosInteiros()
{
    Ambiente amb(Hoje);
    montaLoja();
    const QString cliente = QStringLiteral("MARIA DAS GRAÇAS FIGUEIREDO DE ALBUQUERQUE CAVALCANTI JÚNIOR");
    const QString produto = QStringLiteral("VESTIDO LONGO DE CETIM COM BORDADOS À MÃO E FORRO DE SEDA PURA");
    // Exactly sixty characters, the length the test is named for; the product only needs to reach
    // sixty.
    QCOMPARE(cliente.size(), 60);
    QVERIFY(produto.size() >= 60);
    // A third reference at 987,65, whose amount must appear beside the long description.
    Loja().referencia(QStringLiteral("0003"), produto, {},
                      {{QStringLiteral("E11"), Money::fromCentavos(98765).toDb()}});
    // Starts from the instalment sale without a customer, then adds the long product and the long
    // customer name before generating the instalments again.
    VendaEmCurso v = vendaDeBalcao(false, true);
    v.adiciona(QStringLiteral("000304"), 1);
    v.defineCliente(cliente);
    v.geraParcelas(3, Hoje, Money(), QStringLiteral("CARNÊ"));
    const DadosVendaImpressa d = DadosVendaImpressa::daVenda(v, QStringLiteral("00000008"), Hoje);

    QVERIFY(imprimeCarne(nullptr, d));
    // textoNaOrdem keeps the text as it appears on the page, so a name broken across columns or
    // cut short would not match.
    QString texto = textoNaOrdem(ultimaSaida());
    QVERIFY2(texto.contains(cliente), qPrintable(texto));
    // An ellipsis would mean the name was shortened to fit.
    QVERIFY(!texto.contains(QStringLiteral("…")));

    QVERIFY(imprimeFolhaA4(nullptr, d));
    texto = textoNaOrdem(ultimaSaida());
    QVERIFY2(texto.contains(QStringLiteral(">000304-") + produto), qPrintable(texto));
    QVERIFY2(texto.contains(cliente), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("987,65")));
    QVERIFY(!texto.contains(QStringLiteral("…")));
}

void TstImpressoesVenda::valorComoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("impresso");
    // A value with one decimal is printed with thousands separator and two decimals; dots and
    // outer blanks are accepted; an empty value, plain words and a lone comma come back unchanged.
    QTest::newRow("valor") << QStringLiteral("1234,5") << QStringLiteral("1.234,50");
    QTest::newRow("valor com pontos") << QStringLiteral(" 1.234,56 ") << QStringLiteral("1.234,56");
    QTest::newRow("vazio") << QString() << QString();
    QTest::newRow("texto") << QStringLiteral("a combinar") << QStringLiteral("a combinar");
    QTest::newRow("só vírgula") << QStringLiteral(",") << QStringLiteral(",");
}

// A recorded instalment whose value is no amount prints as it was written, never stopping the booklet.
void TstImpressoesVenda::valorComoTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, impresso);
    // The formatting is checked on its own before going through the booklet.
    QCOMPARE(ImpressaoVenda::valor(texto), impresso);
    Ambiente amb(Hoje);
    // A recorded sale with only a number and one instalment, without the store set up, is still
    // enough to fill the booklet table.
    VendaGravada g;
    g.numero = QStringLiteral("00000009");
    g.parcelas = {
        {QStringLiteral("1"), QStringLiteral("15/03/2024"), texto, QStringLiteral("CAIXA"), QStringLiteral("CHEQUE")}};
    QVERIFY(imprimeCarne(nullptr, DadosVendaImpressa::daGravada(g)));
    // Two slips for the single instalment, each holding the printed form of the value.
    QCOMPARE(linhasDe(QStringLiteral("SELECT VLRPARCELA FROM IMCARNE")), QStringList(2, impresso));
}

// The print window: each button prints the sale handed over; the printer paths list "Local" and the stored
// ones, and the path left in the box is kept.
void TstImpressoesVenda::janela()
{
    Ambiente amb(Hoje);
    montaLoja();
    // Inserted in this order; the combo below lists them sorted, not in insertion order.
    for (const QString& c : {QStringLiteral("\\\\caixa\\epson"), QStringLiteral("\\\\balcao\\hp")})
        Loja::insere(QStringLiteral("impeven1"), {{QStringLiteral("A1"), c}});
    vendas::registraJanelas();
    abreImpressaoVenda(dados(true, true));
    // The guarded pointer becomes null if the window is deleted, which the last check relies on.
    QPointer<vendaimpre> w = Janelas::existente<vendaimpre>(QStringLiteral("vendaimpre"));
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Impressão - Venda"));

    auto* combo = acha<QComboBox>(w, QStringLiteral("Combo1"));
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i)
        itens << combo->itemText(i);
    QCOMPARE(itens, (QStringList{QStringLiteral("Local"), QStringLiteral("\\\\balcao\\hp"),
                                 QStringLiteral("\\\\caixa\\epson")}));
    foca(combo);
    // The edited text is only taken once focus leaves the combo, hence the move to NOMEI before
    // reading the chosen path.
    combo->setEditText(QStringLiteral("\\\\caixa\\epson"));
    foca(acha<QWidget>(w, QStringLiteral("NOMEI")));
    QCOMPARE(ImpressaoVenda::caminhoEscolhido(), std::optional<QString>(QStringLiteral("\\\\caixa\\epson")));

    // A path is kept as typed, quote included; the list then ends with "Local".
    amb.respondeTexto(QStringLiteral("\\\\loja\\d'ajuda"));
    clica(acha<QPushButton>(w, QStringLiteral("Command3")));
    // The new path takes index 2 and "Local" moves from the top to the end, four entries in all.
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(2), QStringLiteral("\\\\loja\\d'ajuda"));
    QCOMPARE(combo->itemText(3), QStringLiteral("Local"));
    // Clears the prompt so the check after the loop sees only messages from the print buttons.
    amb.limpaMensagens();

    struct Botao
    {
        const char* nome;
        const char* texto;
    };
    // Each button must add exactly one output, whose text holds its marker: the A4 sheet's
    // heading, the item count and the last instalment's amount.
    for (const Botao& b : {Botao{"Command1", "VENDA Nº 00000007"}, Botao{"Command2", "Total de iten(s): 3"},
                           Botao{"Command4", "R$ 317,43"}}) {
        const int antes = int(ImpressaoDesviada::saidas().size());
        clica(acha<QPushButton>(w, QString::fromLatin1(b.nome)));
        QCOMPARE(int(ImpressaoDesviada::saidas().size()), antes + 1);
        QVERIFY2(textoSimples(ultimaSaida()).contains(QString::fromUtf8(b.texto)), b.nome);
    }
    // None of the three print buttons showed a message.
    QVERIFY(amb.textos().isEmpty());
    clica(acha<QPushButton>(w.data(), QStringLiteral("SSCommand5")));
    // Either the window was deleted and the pointer is null, or it is at least hidden.
    QVERIFY(!w || !w->isVisible()); // closing deletes it
}

// Creates the application object and runs the slots above.
QTEST_MAIN(TstImpressoesVenda)
#include "tst_impressoesvenda.moc"
