/*
 * Tests the customer lists and prints. One part checks the ListasClientes functions that lay out
 * addresses, dates and months and build row sets. The other drives the Impe and NAS windows, which
 * fill the Rela work table and print. cadastro() and cadastroEnderecos() seed CADA and DEPE.
 * registraCadastro registers a "Cadastro" window holding only the NN code and A26 classification
 * fields that the print windows read, and cadastroMostra fills them. Prints go through
 * teste::ImpressaoDesviada, whose PDFs are read back either as text or as positioned words;
 * palavrasEm rebuilds reading order from the word boxes so layout tests can check one column or
 * label region. Each test starts from a fresh teste::Ambiente, which collects message texts and
 * answers queued confirmations.
 */
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/teclado.h"
#include "people/impe.h"
#include "people/listasclientes.h"
#include "people/nas.h"
#include "people/registro.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace tavra;

// Lets ListasClientes::Entrada be used as a QTest data column in linhas_data.
Q_DECLARE_METATYPE(ListasClientes::Entrada)

namespace {

// The advice shown, and answered with Ok, before labels are printed; tests expect it as the first
// message.
const QString Advice =
    QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato de Tinta. Recomenda-se Etiquetas Pimaco - "
                   "Cód.6280 - 30(Etiquetas p/ folha).");
// The message that means a print failed; tests check that it never appears.
const QString Falha = QStringLiteral("Operação não realizada. Verifique a impressora.");

void cliente(const QVariantMap& c)
{
    // Columns not given in c are left to the table's defaults.
    teste::Loja::insere(QStringLiteral("CADA"), c);
}

void dependente(const QString& cliente, const QString& nome, const QString& data)
{
    // The DEPE A1 column holds the customer's name, not its code. A failing QVERIFY returns from
    // this helper only, so the calling test goes on running.
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO DEPE (A1, NOME, DATA) VALUES (?, ?, ?)"), {cliente, nome, data}));
}

// A small register: classifications in two letter cases, a customer without a name, addresses with
// absent and empty parts, birth dates in May kept ISO and as old dd/mm/yyyy text, and dependants of
// May, one of them of a customer no longer registered.
void cadastro()
{
    // A null QVariant stores NULL, as opposed to "", which stores empty text; several expectations
    // below depend on the difference.
    const QVariant nulo;
    cliente({{"CODIGO", "0001"},
             {"A1", "ANA"},
             {"A2", "Aninha"},
             {"A4", "1111"},
             {"A9", "RUA A, 1"},
             {"A10", nulo},
             {"A11", "CENTRO"},
             {"A12", "SANTOS"},
             {"A13", "SP"},
             {"A14", "11000-000"},
             {"A26", "CLIENTE"},
             {"NOME", "ACME"},
             {"A34", "1970-05-10"}});
    // BETO is born in October and classified in lower case, so he drops out of the May and exact
    // "CLIENTE" cases.
    cliente({{"CODIGO", "0002"},
             {"A1", "BETO"},
             {"A9", "RUA X"},
             {"A10", ""},
             {"A11", "VILA"},
             {"A12", "RIO"},
             {"A13", nulo},
             {"A14", "20000"},
             {"A26", "cliente"},
             {"A34", "1970-10-05"}});
    // A supplier with no name, listed in the general list as "0003-".
    cliente({{"CODIGO", "0003"}, {"A1", nulo}, {"A26", "FORNECEDOR"}});
    // CARLA's birth date is kept as old dd/mm/yyyy text and must still count for May.
    cliente({{"CODIGO", "0004"},
             {"A1", "CARLA"},
             {"A9", "AV B"},
             {"A12", "CAMPINAS"},
             {"A13", "SP"},
             {"A14", "13000"},
             {"A26", "CLIENTE"},
             {"A34", "15/05/1980"}});
    // Creates DEPE if the environment does not already have it.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS DEPE (A1 TEXT, NOME TEXT, DATA TEXT)")));
    // "ana" names ANA in lower case. "NINGUÉM" names no customer, and "SEM DATA" has no date.
    dependente(QStringLiteral("ana"), QStringLiteral("JOÃOZINHO"), QStringLiteral("2010-05-20"));
    dependente(QStringLiteral("NINGUÉM"), QStringLiteral("ÓRFÃO"), QStringLiteral("2012-05-03"));
    dependente(QStringLiteral("BETO"), QStringLiteral("LUIZA"), QStringLiteral("2015-06-01"));
    dependente(QStringLiteral("BETO"), QStringLiteral("SEM DATA"), QString());
}

QStringList coluna(const ListasClientes::Linhas& ls, const QString& c)
{
    // Takes one column of every row as text. A row without that key gives empty text, so an absent
    // entry and empty text look the same here.
    QStringList r;
    for (const auto& l : ls)
        r << l.value(c).toString();
    return r;
}

QStringList relaNomes()
{
    // The work table's names in SEQ order, as a print left them.
    return teste::linhasDe(QStringLiteral("SELECT NOME FROM Rela ORDER BY SEQ"));
}

// The customer register as the print windows see it: its code and classification fields.
void registraCadastro()
{
    Janelas::registra(QStringLiteral("Cadastro"), [] {
        // Each call builds a new parentless widget. A26 is an editable combo so any classification
        // text can be set into it.
        auto* w = new QWidget;
        (new QLineEdit(w))->setObjectName(QStringLiteral("NN"));
        auto* c = new QComboBox(w);
        c->setEditable(true);
        c->setObjectName(QStringLiteral("A26"));
        return w;
    });
}

void cadastroMostra(const QString& codigo, const QString& classificacao)
{
    // Sets the code and classification that Impe and NAS read from the register window.
    QWidget* c = Janelas::instancia(QStringLiteral("Cadastro"));
    defineTexto(controle(c, QStringLiteral("NN")), codigo);
    defineTexto(controle(c, QStringLiteral("A26")), classificacao);
}

Impe* abreImpe()
{
    // Null when the window opened is not an Impe.
    return qobject_cast<Impe*>(Janelas::abre(QStringLiteral("Impe")));
}

// The user picks an option in the list (which closes it) and presses "Imprime".
void imprimeOpcao(Impe* w, int opcao)
{
    auto* combo = controle<QComboBox>(w, QStringLiteral("Combo1"));
    // Lets the option list drop down as the window opens, then closes it before choosing. An
    // option of -1 chooses nothing. SSCommand7 is the print button.
    teste::processa();
    combo->hidePopup();
    combo->setCurrentIndex(opcao);
    teste::clica(controle<QPushButton>(w, QStringLiteral("SSCommand7")));
}

QString ultimoPdf()
{
    // Text of the most recent PDF written, or empty when none was written.
    const QStringList s = teste::ImpressaoDesviada::saidas();
    return s.isEmpty() ? QString() : teste::textoPdf(s.last());
}

using Palavra = teste::PalavraPdf;
using teste::palavrasPdf;

// The words printed in a region of a page (their middle inside it), line by line from the top and
// left to right, as a person reads them there. A word that starts inside and runs out of the region
// goes to fora.
QStringList palavrasEm(const QString& arquivo, const QRectF& regiao, int pagina = 1, QStringList* fora = nullptr)
{
    QList<Palavra> dentro;
    for (const Palavra& p : palavrasPdf(arquivo)) {
        // A word belongs to the region when the centre of its box lies inside it on the given
        // page.
        if (p.pagina != pagina || !regiao.contains(p.caixa.center()))
            continue;
        dentro.append(p);
        // A word inside the region whose box, allowing 0.3 of slack on each side, is not wholly
        // within it is reported in fora.
        if (fora && !regiao.adjusted(-0.3, -0.3, 0.3, 0.3).contains(p.caixa))
            fora->append(p.texto);
    }
    // A stable sort by top keeps words of equal height in the order the PDF gave them.
    std::stable_sort(dentro.begin(), dentro.end(),
                     [](const Palavra& a, const Palavra& b) { return a.caixa.top() < b.caixa.top(); });
    QList<QList<Palavra>> linhas;
    for (const Palavra& p : dentro) {
        // A word starts a new line when its top lies more than 1.0 below the top of the current
        // line's first word. For example, tops 10.0, 10.4 and 11.6 form the lines {10.0, 10.4} and
        // {11.6}, since 11.6 − 10.0 = 1.6.
        if (linhas.isEmpty() || p.caixa.top() - linhas.last().first().caixa.top() > 1.0)
            linhas.append(QList<Palavra>());
        linhas.last().append(p);
    }
    QStringList r;
    for (QList<Palavra>& l : linhas) {
        // Within each line, words are read left to right.
        std::stable_sort(l.begin(), l.end(),
                         [](const Palavra& a, const Palavra& b) { return a.caixa.left() < b.caixa.left(); });
        for (const Palavra& p : l)
            r << p.texto;
    }
    return r;
}

QStringList palavras(const QString& texto)
{
    // Splitting on spaces and dropping empty parts makes runs of spaces in the expected text
    // irrelevant.
    return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Prints an entry of the customer print window to the preview (the label advice answered) and gives
// the one PDF it wrote; empty when the print failed or wrote none.
QString imprimeVisualizando(teste::Ambiente& amb, int opcao)
{
    Impe* w = abreImpe();
    // Option 5 (labels) first shows the advice, which needs an Ok. Every option then gets a yes
    // for its confirmation.
    if (opcao == 5)
        amb.responde(Mensagem::Resposta::Ok); // the label advice
    amb.respondeSim();
    imprimeOpcao(w, opcao);
    const QStringList saidas = teste::ImpressaoDesviada::saidas();
    // A print that showed Falha, or wrote zero or several PDFs, gives an empty path, and
    // confereRegiao then fails on it.
    return !amb.textos().contains(Falha) && saidas.size() == 1 ? saidas.first() : QString();
}

// The words printed in a region of the first page are those expected, in reading order, whole (nothing
// anywhere ends in "…") and inside the region.
void confereRegiao(const QString& pdf, const QRectF& regiao, const QString& esperado)
{
    // An empty path means the print failed or wrote nothing.
    QVERIFY(!pdf.isEmpty());
    QStringList fora;
    QCOMPARE(palavrasEm(pdf, regiao, 1, &fora), palavras(esperado));
    QVERIFY2(fora.isEmpty(), qPrintable(fora.join(QLatin1Char(' '))));
    // The whole document is checked for the ellipsis, not just the region, so no text anywhere may
    // be cut short.
    QVERIFY(!teste::textoPdf(pdf).contains(QStringLiteral("…")));
}

// One label of the mailing-label sheet (Letter paper, three across, 66.7 by 25.4 mm), in millimetres.
QRectF etiqueta(int linha, int coluna)
{
    // Labels are 66.7 mm wide with a 3.1 mm gap between columns, and rows touch. For example, row
    // 0, column 1 starts at x = 4.8 + 69.8 = 74.6, y = 12.7.
    return QRectF(4.8 + coluna * (66.7 + 3.1), 12.7 + linha * 25.4, 66.7, 25.4);
}

// Texts long enough to need wrapping on a label or in a list column.
const QString NomeLongo = QStringLiteral("COMERCIAL DE CALÇADOS E CONFECÇÕES SÃO JOSÉ DOS CAMPOS LTDA");
const QString RuaLonga = QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK, 1234");
const QString BairroLongo = QStringLiteral("JARDIM DAS INDÚSTRIAS");
const QString CidadeLonga = QStringLiteral("SÃO JOSÉ DOS CAMPOS");

// Addresses as the clerk found them: a company with a long name and street, a customer with no
// address at all and one with a short address.
void cadastroEnderecos()
{
    // clang-format off
    cliente({{"CODIGO", "0001"},
             {"A1", NomeLongo},
             {"A9", RuaLonga},
             {"A11", BairroLongo},
             {"A12", CidadeLonga},
             {"A13", "SP"},
             {"A14", "12240-000"},
             {"A26", "CLIENTE"}});
    // A customer with no address fields at all.
    cliente({{"CODIGO", "0002"}, {"A1", "ANA SEM ENDEREÇO"}, {"A26", "CLIENTE"}});
    // clang-format on
    // clang-format off
    cliente({{"CODIGO", "0003"},
             {"A1", "BETO"},
             {"A9", "RUA X, 5"},
             {"A12", "RIO"},
             {"A14", "20000-000"},
             {"A26", "CLIENTE"}});
}
// clang-format on

} // namespace

class TstListas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before all tests: registers the people windows and the register window the prints
    // read from.
    void initTestCase()
    {
        pessoas::registraJanelas();
        registraCadastro();
    }

    void enderecoEtiqueta_data()
    {
        // Trace with street "R" and district "B". An absent A10 gives "R  B". An empty A10 leaves
        // its slot between two-space separators, "R    B". For mail (correspondencia) the
        // separator before the number is one space: "R 10  B", or "R   B" when empty. With no
        // number and no district, the street alone remains.
        QTest::addColumn<QVariant>("a10");
        QTest::addColumn<QVariant>("a11");
        QTest::addColumn<bool>("correspondencia");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("A10 ausente") << QVariant() << QVariant("B") << false << "R  B";
        QTest::newRow("A10 vazio") << QVariant("") << QVariant("B") << false << "R    B";
        QTest::newRow("A10 vazio, correspondência") << QVariant("") << QVariant("B") << true << "R   B";
        QTest::newRow("A10 e A11 ausentes") << QVariant() << QVariant() << false << "R";
        QTest::newRow("completo") << QVariant("10") << QVariant("B") << false << "R  10  B";
        QTest::newRow("completo, correspondência") << QVariant("10") << QVariant("B") << true << "R 10  B";
    }
    void enderecoEtiqueta()
    {
        QFETCH(QVariant, a10);
        QFETCH(QVariant, a11);
        QFETCH(bool, correspondencia);
        QFETCH(QString, esperado);
        QCOMPARE(ListasClientes::EnderecoEtiqueta(QStringLiteral("R"), a10, a11, correspondencia), esperado);
    }

    void cidadeUF()
    {
        // A null state leaves the city alone, while an empty one still adds the two-space
        // separator.
        QCOMPARE(ListasClientes::CidadeUF(QStringLiteral("C"), QVariant()), QStringLiteral("C"));
        QCOMPARE(ListasClientes::CidadeUF(QStringLiteral("C"), QStringLiteral("")), QStringLiteral("C  "));
        QCOMPARE(ListasClientes::CidadeUF(QStringLiteral("C"), QStringLiteral("SP")), QStringLiteral("C  SP"));
    }

    void meses_data()
    {
        // Both ISO and dd/mm/yyyy are read day first: "05/10/1970" is 5 October. Null, empty,
        // short text and month 13 give month 0 and an empty day/month.
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<int>("mes");
        QTest::addColumn<QString>("diaMes");
        QTest::newRow("ISO") << QVariant("1970-05-10") << 5 << "10/05";
        QTest::newRow("texto antigo") << QVariant("10/05/1970") << 5 << "10/05";
        QTest::newRow("dia e mês trocados") << QVariant("05/10/1970") << 10 << "05/10";
        QTest::newRow("nulo") << QVariant() << 0 << "";
        QTest::newRow("vazio") << QVariant("") << 0 << "";
        QTest::newRow("curto") << QVariant("10/5") << 0 << "";
        QTest::newRow("mês 13") << QVariant("10/13/1970") << 0 << "";
    }
    void meses()
    {
        QFETCH(QVariant, data);
        QFETCH(int, mes);
        QFETCH(QString, diaMes);
        QCOMPARE(ListasClientes::mesNascimento(data), mes);
        QCOMPARE(ListasClientes::diaMes(data), diaMes);
    }

    void leMes_data()
    {
        // A month of 1 to 12, with or without a leading zero. Anything else gives an empty
        // optional, read here as 0.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("mes");
        QTest::newRow("5 é maio") << "5" << 5;
        QTest::newRow("05") << "05" << 5;
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("13") << "13" << 0;
        QTest::newRow("00") << "00" << 0;
        QTest::newRow("vazio") << "" << 0;
    }
    void leMes()
    {
        QFETCH(QString, digitado);
        QFETCH(int, mes);
        QCOMPARE(ListasClientes::leMes(digitado).value_or(0), mes);
    }

    void linhas_data()
    {
        // Each case checks the NOME column and one other column of the rows built from cadastro().
        QTest::addColumn<ListasClientes::Entrada>("entrada");
        QTest::addColumn<QString>("classificacao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QStringList>("valores");
        using E = ListasClientes::Entrada;
        // clang-format off
        QTest::newRow("geral") << E::Geral << "" << "" << QStringList{"0001-ANA", "0002-BETO", "0003-", "0004-CARLA"} << "EMPRESA"
                               << QStringList{"ACME", "", "", ""};
        // The classification must match exactly: "CLIENTE" finds ANA and CARLA but not BETO's
        // "cliente", and the reverse holds too.
        QTest::newRow("classificação exata") << E::PorClassificacao << "CLIENTE" << "" << QStringList{"ANA", "CARLA"} << "TIPO"
                                             << QStringList{"CLIENTE", "CLIENTE"};
        QTest::newRow("classificação em minúsculas") << E::PorClassificacao << "cliente" << "" << QStringList{"BETO"} << "T"
                                                     << QStringList{"CLASSIFICAÇÃO: "};
        // The single-address entry uses the mail form: BETO's empty A10 gives "RUA X" + three
        // spaces + "VILA".
        QTest::newRow("endereço individual") << E::Endereco << "" << "0002" << QStringList{"BETO"} << "RUA" << QStringList{"RUA X   VILA"};
        // A code that is not stored gives an empty list, not a failure.
        QTest::newRow("código não guardado") << E::Endereco << "" << "0042" << QStringList{} << "RUA" << QStringList{};
        // ANA's null A10 gives the two-space form "RUA A, 1  CENTRO". CARLA has no A10 or A11, so
        // her street stands alone.
        QTest::newRow("etiquetas") << E::Etiquetas << "CLIENTE" << "" << QStringList{"ANA", "CARLA"} << "RUA"
                                   << QStringList{"RUA A, 1  CENTRO", "AV B"};
        QTest::newRow("etiquetas, cidade") << E::Etiquetas << "cliente" << "" << QStringList{"BETO"} << "CIDADE" << QStringList{"RIO"};
        QTest::newRow("classificação sem clientes") << E::Etiquetas << "REPRESENTANTE" << "" << QStringList{} << "RUA" << QStringList{};
        // The postal code's caption goes with a postal code only.
        QTest::newRow("etiquetas, legenda do CEP") << E::Etiquetas << "CLIENTE" << "" << QStringList{"ANA", "CARLA"} << "T"
                                                   << QStringList{"CEP: ", "CEP: "};
        // The nameless supplier still gets a row, with no name and, having no postal code, no
        // caption.
        QTest::newRow("etiqueta sem CEP, sem legenda") << E::Etiquetas << "FORNECEDOR" << "" << QStringList{""} << "T" << QStringList{""};
        QTest::newRow("endereço individual, legenda do CEP") << E::Endereco << "" << "0002" << QStringList{"BETO"} << "T"
                                                             << QStringList{"CEP: "};
        // clang-format on
    }
    void linhas()
    {
        QFETCH(ListasClientes::Entrada, entrada);
        QFETCH(QString, classificacao);
        QFETCH(QString, codigo);
        QFETCH(QStringList, nomes);
        QFETCH(QString, coluna);
        QFETCH(QStringList, valores);
        teste::Ambiente amb;
        cadastro();
        const auto ls = ListasClientes::linhas(entrada, classificacao, codigo);
        // False only when the lists could not be built at all.
        QVERIFY(ls);
        QCOMPARE(::coluna(*ls, QStringLiteral("NOME")), nomes);
        QCOMPARE(::coluna(*ls, coluna), valores);
    }

    void aniversariantes()
    {
        teste::Ambiente amb;
        cadastro();
        // For May, the customers ANA (10/05) and CARLA (15/05, from old text) come before the
        // dependants ÓRFÃO (03/05) and JOÃOZINHO (20/05). BETO's dependants fall in June or have
        // no date.
        const auto etiquetas = ListasClientes::aniversariantes(5, ListasClientes::Formato::Etiqueta);
        QVERIFY(etiquetas);
        QCOMPARE(coluna(*etiquetas, QStringLiteral("NOME")), (QStringList{"ANA", "CARLA", "ÓRFÃO", "JOÃOZINHO"}));
        // The dependant takes its customer's address, found by name in any letter case.
        QCOMPARE(coluna(*etiquetas, QStringLiteral("RUA")),
                 (QStringList{"RUA A, 1  CENTRO", "AV B", "", "RUA A, 1  CENTRO"}));
        QCOMPARE(coluna(*etiquetas, QStringLiteral("CEP")), (QStringList{"11000-000", "13000", "", "11000-000"}));
        // ÓRFÃO's customer is not registered, so the row has no address entries at all.
        QVERIFY(!etiquetas->at(2).contains(QStringLiteral("RUA")));

        const auto cartas = ListasClientes::aniversariantes(5, ListasClientes::Formato::Carta);
        QVERIFY(cartas);
        QCOMPARE(coluna(*cartas, QStringLiteral("NOME")), coluna(*etiquetas, QStringLiteral("NOME")));
        // In the letter form, RUA carries the day/month and CIDADE the city and state. The
        // dependants have none.
        QCOMPARE(coluna(*cartas, QStringLiteral("RUA")), (QStringList{"10/05", "15/05", "03/05", "20/05"}));
        QCOMPARE(coluna(*cartas, QStringLiteral("CIDADE")), (QStringList{"SANTOS  SP", "CAMPINAS  SP", "", ""}));
        // JOÃOZINHO's letter row has no CIDADE entry at all.
        QVERIFY(!cartas->at(3).contains(QStringLiteral("CIDADE")));

        // BETO, born 1970-10-05, is the only October birthday.
        const auto outubro = ListasClientes::aniversariantes(10, ListasClientes::Formato::Etiqueta);
        QCOMPARE(coluna(*outubro, QStringLiteral("NOME")), QStringList{"BETO"});
    }

    void impeEscolhasFaltando_data()
    {
        // The options in order: 0 general list, 1 by classification, 2 record card, 3 blank, 4
        // single address, 5 labels, 6 birthday window. Each case here must show its messages and
        // print nothing.
        QTest::addColumn<bool>("cadastroAberto");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QStringList>("mensagens");
        // Only a print that gets under way empties the work table: with nothing chosen it keeps its rows.
        QTest::addColumn<QStringList>("rela");
        const QStringList vazia;
        // clang-format off
        QTest::newRow("nada escolhido") << true << "" << -1 << QStringList{"Selecione a opção, antes de imprimir."}
                                        << QStringList{"ANTERIOR"};
        QTest::newRow("por classificação sem classificação")
            << true << "" << 1 << QStringList{"Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."} << vazia;
        // An empty code in the register window counts as no customer chosen.
        QTest::newRow("endereço sem cliente")
            << true << "" << 4 << QStringList{"Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."} << vazia;
        QTest::newRow("etiquetas: aviso e depois classificação")
            << true << "" << 5
            << QStringList{Advice, "Para imprimir Endereço(s) por Classificação, selecione a Classificação no cadastro, antes da impressão."}
            << vazia;
        // With the register window not filled in, the classification is missing too.
        QTest::newRow("cadastro fechado")
            << false << "" << 1 << QStringList{"Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."} << vazia;
        // The record card of no customer would be a blank form: the clerk is told instead.
        QTest::newRow("ficha sem cliente")
            << true << "" << 2 << QStringList{"Para imprimir a Ficha Cadastral, selecione o cliente no cadastro, antes da impressão."}
            << vazia;
        QTest::newRow("ficha com o cadastro fechado")
            << false << "" << 2 << QStringList{"Para imprimir a Ficha Cadastral, selecione o cliente no cadastro, antes da impressão."}
            << vazia;
        QTest::newRow("ficha de cliente não gravado")
            << true << "0042" << 2
            << QStringList{"Cliente não encontrado no cadastro. Grave o cliente antes de imprimir a Ficha Cadastral."} << vazia;
        // The blank option shows no message and prints nothing, but still empties the work table.
        QTest::newRow("opção em branco") << true << "" << 3 << QStringList{} << vazia;
        // clang-format on
    }
    void impeEscolhasFaltando()
    {
        QFETCH(bool, cadastroAberto);
        QFETCH(QString, codigo);
        QFETCH(int, opcao);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, rela);
        teste::Ambiente amb;
        cadastro();
        // A leftover row shows whether the print emptied the work table.
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO Rela (SEQ, NOME) VALUES (1, 'ANTERIOR')")));
        // With cadastroAberto false, the register window's fields are never set.
        if (cadastroAberto)
            cadastroMostra(codigo, QString());
        Impe* w = abreImpe();
        // The window always opens with nothing chosen.
        QCOMPARE(controle<QComboBox>(w, QStringLiteral("Combo1"))->currentIndex(), -1);
        imprimeOpcao(w, opcao);
        QCOMPARE(amb.textos(), mensagens);
        QVERIFY(teste::ImpressaoDesviada::saidas().isEmpty());
        QCOMPARE(relaNomes(), rela);
    }

    void impeAbreComListaAberta()
    {
        teste::Ambiente amb;
        Impe* w = abreImpe();
        w->activateWindow();
        teste::processa();
        auto* combo = controle<QComboBox>(w, QStringLiteral("Combo1"));
        // The window opens on its option list, dropped down, nothing chosen yet; the list closed, the
        // focus and its colour are on it, ready for "Imprime".
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(combo->currentIndex(), -1);
        combo->hidePopup();
        teste::processa();
        QVERIFY(combo->hasFocus());
        // CorFoco is the base colour the focused control takes.
        QCOMPARE(combo->palette().color(QPalette::Base), CorFoco);
    }

    void impeAbreNas()
    {
        teste::Ambiente amb;
        Impe* w = abreImpe();
        // Option 6 opens the NAS window instead of printing, with its month field at "01" and no
        // message.
        imprimeOpcao(w, 6);
        auto* nas = Janelas::existente<NAS>(QStringLiteral("NAS"));
        QVERIFY(nas && nas->isVisible());
        QCOMPARE(controle<CampoMascara>(nas, QStringLiteral("MES"))->texto(), QStringLiteral("01"));
        QVERIFY(amb.textos().isEmpty());
    }

    // A month outside 1 to 12 is refused before anything is touched.
    void nasMesInvalido_data()
    {
        QTest::addColumn<QString>("mes");
        QTest::newRow("13") << "13";
        QTest::newRow("00") << "00";
        QTest::newRow("vazio") << "";
    }
    void nasMesInvalido()
    {
        QFETCH(QString, mes);
        teste::Ambiente amb;
        cadastro();
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO Rela (SEQ, NOME) VALUES (1, 'ANTERIOR')")));
        auto* w = qobject_cast<NAS*>(Janelas::abre(QStringLiteral("NAS")));
        auto* campo = controle<CampoMascara>(w, QStringLiteral("MES"));
        // The field is cleared first, so the typed text replaces the default "01".
        campo->setTexto(QString());
        teste::digita(campo, mes);
        // Command1 prints the letters.
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command1")));
        // A month typed is refused with the field's range, as it is left and again at the print.
        const QString esperada = mes.isEmpty() ? QStringLiteral("Digite o mês de nascimento, de 1 a 12.")
                                               : QStringLiteral("Mês inválido. Digite de 1 a 12.");
        QVERIFY(!amb.textos().isEmpty());
        for (const QString& m : amb.textos())
            QCOMPARE(m, esperada);
        QCOMPARE(relaNomes(), QStringList{QStringLiteral("ANTERIOR")});
    }

    void listaGeralEmPdf()
    {
        teste::Ambiente amb;
        cadastro();
        Impe* w = abreImpe();
        // Answers the confirmation asked before the list prints.
        amb.respondeSim();
        imprimeOpcao(w, 0);
        QVERIFY(!amb.textos().contains(Falha));
        // The printed rows are also left in the work table, in code order.
        QCOMPARE(relaNomes(), (QStringList{"0001-ANA", "0002-BETO", "0003-", "0004-CARLA"}));
        const QString texto = ultimoPdf();
        QVERIFY2(texto.contains(QStringLiteral("0001-ANA")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("0004-CARLA")));
        QVERIFY(texto.contains(QStringLiteral("Aninha")));
    }

    // Long names, nicknames, cities and companies print whole in their columns, wrapping onto the
    // record's second line; the columns keep their places.
    void listasNomesInteiros_data()
    {
        // Regions are in millimetres on a page printed across (widths reach 287). The name column
        // is 10–105, the city column 175–220 and the company column 221–287.
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QRectF>("coluna");
        QTest::addColumn<QString>("esperado");
        const QString nome = QStringLiteral("MARIA APARECIDA DE LOURDES DOS SANTOS OLIVEIRA PEREIRA DA SILVA");
        const QString empresa = QStringLiteral("INDÚSTRIA E COMÉRCIO DE ARTEFATOS DE COURO BOA VISTA LTDA");
        // The records start under the page heading (and, by classification, under the group's, in
        // name order); the list lies across the page.
        QTest::newRow("geral, nome") << 0 << QRectF(10, 33, 95, 16) << "0001-" + nome + " 0002-JOSÉ";
        QTest::newRow("geral, cidade") << 0 << QRectF(175, 33, 45, 16) << "SÃO JOSÉ DO RIO PRETO CURITIBA";
        QTest::newRow("geral, empresa") << 0 << QRectF(221, 33, 66, 16) << empresa;
        // By classification the records start lower, under the group heading, and in name order,
        // so JOSÉ comes first.
        QTest::newRow("por classificação, nome") << 1 << QRectF(10, 41, 95, 16) << "JOSÉ " + nome;
        QTest::newRow("por classificação, empresa") << 1 << QRectF(221, 41, 66, 16) << empresa;
    }
    void listasNomesInteiros()
    {
        QFETCH(int, opcao);
        QFETCH(QRectF, coluna);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        // clang-format off
        cliente({{"CODIGO", "0001"},
                 {"A1", "MARIA APARECIDA DE LOURDES DOS SANTOS OLIVEIRA PEREIRA DA SILVA"},
                 {"A2", "CIDA"},
                 {"A4", "(17) 3222-1234"},
                 {"A12", "SÃO JOSÉ DO RIO PRETO"},
                 {"NOME", "INDÚSTRIA E COMÉRCIO DE ARTEFATOS DE COURO BOA VISTA LTDA"},
                 {"A26", "CLIENTE"}});
        cliente({{"CODIGO", "0002"}, {"A1", "JOSÉ"}, {"A12", "CURITIBA"}, {"A26", "CLIENTE"}});
        // clang-format on
        cadastroMostra(QString(), QStringLiteral("CLIENTE"));
        confereRegiao(imprimeVisualizando(amb, opcao), coluna, esperado);
    }

    // CPF and CNPJ on the card are laid out for reading; what is not a whole number stays as stored.
    void fichaDocumentos_data()
    {
        QTest::addColumn<QVariant>("a24");
        QTest::addColumn<QVariant>("a23");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("cnpj");
        // clang-format off
        QTest::newRow("como o cadastro grava") << QVariant("12345678909") << QVariant("12345678/0001-95") << "123.456.789-09"
                                               << "12.345.678/0001-95";
        QTest::newRow("já com pontos") << QVariant("123.456.789-09") << QVariant("12.345.678/0001-95") << "123.456.789-09"
                                       << "12.345.678/0001-95";
        // A CNPJ made only of the mask's separators counts as empty.
        QTest::newRow("vazios") << QVariant("") << QVariant("        /    -  ") << "" << "";
        QTest::newRow("nulos") << QVariant() << QVariant() << "" << "";
        // Texts that are not whole numbers are printed as stored.
        QTest::newRow("incompletos") << QVariant("12345") << QVariant("1234/5") << "12345" << "1234/5";
        // clang-format on
    }
    void fichaDocumentos()
    {
        QFETCH(QVariant, a24);
        QFETCH(QVariant, a23);
        QFETCH(QString, cpf);
        QFETCH(QString, cnpj);
        teste::Ambiente amb;
        cliente({{"CODIGO", "0001"}, {"A1", "ANA"}, {"A24", a24}, {"A23", a23}, {"NOME", "ACME"}});
        const auto ficha = ListasClientes::ficha(QStringLiteral("0001"));
        QVERIFY(ficha);
        QCOMPARE(ficha->value(QStringLiteral("CPF")).toString(), cpf);
        QCOMPARE(ficha->value(QStringLiteral("CNPJ")).toString(), cnpj);
        QCOMPARE(ficha->value(QStringLiteral("A1")).toString(), QStringLiteral("ANA"));
        // The card's lines name the dependants by that column: the company column stays out.
        QVERIFY(!ficha->contains(QStringLiteral("NOME")));
        // A code that is not stored gives a present but empty card.
        QVERIFY(ListasClientes::ficha(QStringLiteral("0002"))->isEmpty());
    }

    // The record card: the whole name, the tax numbers laid out, and every dependant of the customer
    // (stored under its name in any letter case), page after page when they are many.
    void fichaCadastral_data()
    {
        QTest::addColumn<int>("dependentes");
        QTest::addColumn<int>("paginas");
        // 25 dependants run onto a second page; 3 or none fit on one.
        QTest::newRow("com dependentes") << 3 << 1;
        QTest::newRow("sem dependentes") << 0 << 1;
        QTest::newRow("muitos dependentes") << 25 << 2;
    }
    void fichaCadastral()
    {
        QFETCH(int, dependentes);
        QFETCH(int, paginas);
        teste::Ambiente amb;
        const QString nome =
            QStringLiteral("MARIA APARECIDA DE LOURDES DOS SANTOS OLIVEIRA PEREIRA DA SILVA E SOUZA CAMARGO");
        // clang-format off
        cliente({{"CODIGO", "0001"},
                 {"A1", nome},
                 {"A24", "12345678909"},
                 {"A23", "12345678/0001-95"},
                 {"A26", "CLIENTE"},
                 {"A9", "RUA DAS FLORES, 10"}});
        cliente({{"CODIGO", "0002"}, {"A1", "BETO"}, {"A26", "CLIENTE"}});
        // clang-format on
        QStringList nomes;
        for (int i = 1; i <= dependentes; ++i) {
            nomes << QStringLiteral("FILHO%1").arg(i);
            // Dependants are stored under the lower-cased name, so the match ignores letter case.
            // The day is zero-padded: 1 gives "2010-05-01".
            dependente(nome.toLower(), nomes.last(), QStringLiteral("2010-05-%1").arg(i, 2, 10, QLatin1Char('0')));
        }
        dependente(QStringLiteral("BETO"), QStringLiteral("LUIZA"), QStringLiteral("2015-06-01"));
        cadastroMostra(QStringLiteral("0001"), QString());
        Impe* w = abreImpe();
        imprimeOpcao(w, 2);
        // The record card prints with no message or confirmation.
        QVERIFY(amb.textos().isEmpty());
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = teste::ImpressaoDesviada::saidas().constLast();
        const QString texto = teste::textoPdf(pdf);
        QVERIFY(!texto.contains(QStringLiteral("…")));
        // The name beside its caption, whole over two lines.
        QStringList fora;
        // The name region lies beside its caption and must hold the whole name, wrapped over two
        // lines.
        QCOMPARE(palavrasEm(pdf, QRectF(55, 33, 146, 10), 1, &fora), palavras(nome));
        QVERIFY2(fora.isEmpty(), qPrintable(fora.join(' ')));
        QVERIFY2(texto.contains(QStringLiteral("123.456.789-09")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("12.345.678/0001-95")));
        QVERIFY(texto.contains(QStringLiteral("RUA DAS FLORES, 10")));
        // Every dependant, in the order the register shows them, with its birth date.
        QStringList impressos;
        // Dependants are gathered from the left part of each page, across its whole height,
        // keeping only the words that start with FILHO.
        for (int p = 1; p <= paginas; ++p)
            impressos +=
                palavrasEm(pdf, QRectF(10, 0, 140, 297), p).filter(QRegularExpression(QStringLiteral("^FILHO")));
        QCOMPARE(impressos, nomes);
        // The first dependant's ISO date is printed as 01/05/2010.
        QVERIFY(dependentes == 0 || texto.contains(QStringLiteral("01/05/2010")));
        // LUIZA belongs to BETO and must not appear on MARIA's card.
        QVERIFY(!texto.contains(QStringLiteral("LUIZA")));
        QVERIFY(texto.contains(QStringLiteral("Total de dependentes: %1").arg(dependentes)));
        QVERIFY(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
    }

    // The record card selects one customer; the list printed right after it lists them all again.
    void fichaNaoVazaParaLista()
    {
        teste::Ambiente amb;
        cadastro();
        // Choosing customer 0002 for the card must not narrow the general list printed next in the
        // same window.
        cadastroMostra(QStringLiteral("0002"), QString());
        Impe* w = abreImpe();
        imprimeOpcao(w, 2);
        QVERIFY(!amb.textos().contains(Falha));
        const QString ficha = ultimoPdf();
        QVERIFY2(ficha.contains(QStringLiteral("BETO")), qPrintable(ficha));
        QVERIFY(!ficha.contains(QStringLiteral("CARLA")));

        // The list needs a confirmation, unlike the card.
        amb.respondeSim();
        imprimeOpcao(w, 0);
        const QString lista = ultimoPdf();
        QVERIFY2(lista.contains(QStringLiteral("0001-ANA")), qPrintable(lista));
        QVERIFY(lista.contains(QStringLiteral("0002-BETO")));
        QVERIFY(lista.contains(QStringLiteral("0004-CARLA")));
    }

    void etiquetasEmPdf()
    {
        teste::Ambiente amb;
        cadastro();
        cadastroMostra(QString(), QStringLiteral("CLIENTE"));
        Impe* w = abreImpe();
        amb.responde(Mensagem::Resposta::Ok); // the label advice
        amb.respondeSim();
        imprimeOpcao(w, 5);
        // The label advice is always the first message.
        QCOMPARE(amb.textos().first(), Advice);
        QVERIFY(!amb.textos().contains(Falha));
        // Only exact "CLIENTE" customers get labels, so BETO is left out.
        QCOMPARE(relaNomes(), (QStringList{"ANA", "CARLA"}));
        const QString texto = ultimoPdf();
        QVERIFY2(texto.contains(QStringLiteral("RUA A, 1")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("CAMPINAS")));
        QVERIFY(!texto.contains(QStringLiteral("BETO")));
    }

    void cartaDeAniversarioEmPdf()
    {
        teste::Ambiente amb;
        cadastro();
        // EMPE's A1 is the store name that signs the letters.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?"), {QStringLiteral("MODAS DA PRAÇA")}));
        auto* w = qobject_cast<NAS*>(Janelas::abre(QStringLiteral("NAS")));
        auto* campo = controle<CampoMascara>(w, QStringLiteral("MES"));
        campo->setTexto(QString());
        // Month 5 chooses the same people as aniversariantes(5, …).
        teste::digita(campo, QStringLiteral("5"));
        amb.responde(Mensagem::Resposta::Ok); // the label advice
        amb.respondeSim();
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command1")));
        QCOMPARE(amb.textos().first(), Advice);
        QVERIFY(!amb.textos().contains(Falha));
        QCOMPARE(relaNomes(), (QStringList{"ANA", "CARLA", "ÓRFÃO", "JOÃOZINHO"}));
        const QString texto = ultimoPdf();
        QVERIFY2(texto.contains(QStringLiteral("JOÃOZINHO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("10/05")));
        QVERIFY(texto.contains(QStringLiteral("aniversário")));
        // Signed by the store; worded for a person, a child or a company alike, with no "querido(a)".
        QCOMPARE(texto.count(QRegularExpression(QStringLiteral("Atenciosamente,\\s+MODAS DA PRAÇA"))), 4);
        QVERIFY2(!texto.contains(QRegularExpression(QStringLiteral("\\((a|o|as|os)\\)|[Qq]uerid"))), qPrintable(texto));

        // The labels of the same month hold the same people.
        amb.responde(Mensagem::Resposta::Ok);
        amb.respondeSim();
        // SSCommand7 in NAS prints the labels of the month typed.
        teste::clica(controle<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(relaNomes(), (QStringList{"ANA", "CARLA", "ÓRFÃO", "JOÃOZINHO"}));
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 2);
        const QString etiquetas = ultimoPdf();
        QVERIFY2(etiquetas.contains(QStringLiteral("JOÃOZINHO")), qPrintable(etiquetas));
        // The dependant's label carries its customer's address.
        QCOMPARE(etiquetas.count(QStringLiteral("RUA A, 1")), 2);
        QVERIFY(etiquetas.contains(QStringLiteral("CAMPINAS")));
        QVERIFY(!etiquetas.contains(QStringLiteral("aniversário")));
    }

    // A long name, street and district wrap onto the lines of the label (or of the address sheet),
    // whole and inside it; a customer without an address gets its name alone, with no bare "CEP:".
    void enderecosQuebramSemCortar_data()
    {
        // Label regions (0,0), (0,1) and (0,2) are the first row across the sheet, holding
        // customers 0001, 0002 and 0003 in that order. Option 4 prints one customer on a whole 210
        // × 297 mm sheet, headed "Destinatário:".
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QRectF>("regiao");
        QTest::addColumn<QString>("esperado");
        const QString longo = NomeLongo + ' ' + RuaLonga + ' ' + BairroLongo + ' ' + CidadeLonga + " SP CEP: 12240-000";
        const QRectF folha(0, 0, 210, 297);
        QTest::newRow("etiqueta de endereço longo") << 5 << "" << etiqueta(0, 0) << longo;
        QTest::newRow("etiqueta sem endereço") << 5 << "" << etiqueta(0, 1) << "ANA SEM ENDEREÇO";
        // BETO has no state, so no state word sits between his city and "CEP:".
        QTest::newRow("etiqueta curta") << 5 << "" << etiqueta(0, 2) << "BETO RUA X, 5 RIO CEP: 20000-000";
        QTest::newRow("correspondência, endereço longo") << 4 << "0001" << folha << "Destinatário: " + longo;
        QTest::newRow("correspondência sem endereço") << 4 << "0002" << folha << "Destinatário: ANA SEM ENDEREÇO";
    }
    void enderecosQuebramSemCortar()
    {
        QFETCH(int, opcao);
        QFETCH(QString, codigo);
        QFETCH(QRectF, regiao);
        QFETCH(QString, esperado);
        teste::Ambiente amb;
        cadastroEnderecos();
        // The classification serves the labels and the code serves the single address; each option
        // reads only the one it needs.
        cadastroMostra(codigo, QStringLiteral("CLIENTE"));
        confereRegiao(imprimeVisualizando(amb, opcao), regiao, esperado);
    }

    // The letter is signed with the store's name: without one set, the clerk is told before anything
    // is printed or the work table touched. The labels of the month need no signature.
    void cartaSemNomeDaLoja()
    {
        teste::Ambiente amb;
        cadastro();
        // A name made only of spaces counts as no name.
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = '  '")));
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO Rela (SEQ, NOME) VALUES (1, 'ANTERIOR')")));
        auto* w = qobject_cast<NAS*>(Janelas::abre(QStringLiteral("NAS")));
        auto* campo = controle<CampoMascara>(w, QStringLiteral("MES"));
        campo->setTexto(QString());
        teste::digita(campo, QStringLiteral("05"));
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command1")));
        // The letters are refused with this single message, before any print and without emptying
        // the work table.
        QCOMPARE(amb.textos(),
                 QStringList{QStringLiteral(
                     "Para imprimir as cartas, cadastre o nome da loja em CADASTRO DA LOJA, antes da impressão.")});
        QVERIFY(teste::ImpressaoDesviada::saidas().isEmpty());
        QCOMPARE(relaNomes(), QStringList{QStringLiteral("ANTERIOR")});

        // Earlier messages are cleared so the advice is again the first text.
        amb.limpaMensagens();
        amb.responde(Mensagem::Resposta::Ok); // the label advice
        amb.respondeSim();
        teste::clica(controle<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(amb.textos().first(), Advice);
        // The labels print without a store name.
        QCOMPARE(teste::ImpressaoDesviada::saidas().size(), 1);
    }

    void enderecoIndividualEmPdf()
    {
        teste::Ambiente amb;
        cadastro();
        // Only customer 0002 is printed, whatever the classification.
        cadastroMostra(QStringLiteral("0002"), QStringLiteral("CLIENTE"));
        Impe* w = abreImpe();
        amb.respondeSim();
        imprimeOpcao(w, 4);
        QVERIFY(!amb.textos().contains(Falha));
        const QString texto = ultimoPdf();
        QVERIFY2(texto.contains(QStringLiteral("BETO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("RUA X")) && texto.contains(QStringLiteral("VILA")));
        QVERIFY(texto.contains(QStringLiteral("20000")));
        // ANA's name must not appear, so the page holds BETO alone.
        QVERIFY(!texto.contains(QStringLiteral("ANA")));
    }
};

QTEST_MAIN(TstListas)
#include "tst_listas.moc"
