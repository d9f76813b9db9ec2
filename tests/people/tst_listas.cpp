#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "people/impe.h"
#include "people/listasclientes.h"
#include "people/nas.h"
#include "people/registro.h"
#include "testkit/ambiente.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tavra;

Q_DECLARE_METATYPE(ListasClientes::Entrada)

namespace {

const QString Advice = QStringLiteral("A impressão de etiquetas é para impressora Laser ou Jato de Tinta. Recomenda-se Etiquetas Pimaco - "
                                      "Cód.6280 - 30(Etiquetas p/ folha).");
const QString Falha = QStringLiteral("Operação não realizada. Verifique a impressora.");

void cliente(const QVariantMap& c)
{
    teste::Loja::insere(QStringLiteral("CADA"), c);
}

void dependente(const QString& cliente, const QString& nome, const QString& data)
{
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO DEPE (A1, NOME, DATA) VALUES (?, ?, ?)"), {cliente, nome, data}));
}

// A small register: classifications in two letter cases, a customer without a name, addresses with
// absent and empty parts, birth dates in May kept ISO and as old dd/mm/yyyy text, and dependants of
// May, one of them of a customer no longer registered.
void cadastro()
{
    const QVariant nulo;
    cliente({{"CODIGO", "0001"}, {"A1", "ANA"}, {"A2", "Aninha"}, {"A4", "1111"}, {"A9", "RUA A, 1"}, {"A10", nulo}, {"A11", "CENTRO"},
             {"A12", "SANTOS"}, {"A13", "SP"}, {"A14", "11000-000"}, {"A26", "CLIENTE"}, {"NOME", "ACME"}, {"A34", "1970-05-10"}});
    cliente({{"CODIGO", "0002"}, {"A1", "BETO"}, {"A9", "RUA X"}, {"A10", ""}, {"A11", "VILA"}, {"A12", "RIO"}, {"A13", nulo},
             {"A14", "20000"}, {"A26", "cliente"}, {"A34", "1970-10-05"}});
    cliente({{"CODIGO", "0003"}, {"A1", nulo}, {"A26", "FORNECEDOR"}});
    cliente({{"CODIGO", "0004"}, {"A1", "CARLA"}, {"A9", "AV B"}, {"A12", "CAMPINAS"}, {"A13", "SP"}, {"A14", "13000"}, {"A26", "CLIENTE"},
             {"A34", "15/05/1980"}});
    QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS DEPE (A1 TEXT, NOME TEXT, DATA TEXT)")));
    dependente(QStringLiteral("ana"), QStringLiteral("JOÃOZINHO"), QStringLiteral("2010-05-20"));
    dependente(QStringLiteral("NINGUÉM"), QStringLiteral("ÓRFÃO"), QStringLiteral("2012-05-03"));
    dependente(QStringLiteral("BETO"), QStringLiteral("LUIZA"), QStringLiteral("2015-06-01"));
    dependente(QStringLiteral("BETO"), QStringLiteral("SEM DATA"), QString());
}

QStringList coluna(const ListasClientes::Linhas& ls, const QString& c)
{
    QStringList r;
    for (const auto& l : ls)
        r << l.value(c).toString();
    return r;
}

QStringList relaNomes()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT NOME FROM Rela ORDER BY SEQ"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The customer register as the print windows see it: its code and classification fields.
void registraCadastro()
{
    Janelas::registra(QStringLiteral("Cadastro"), [] {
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
    QWidget* c = Janelas::instancia(QStringLiteral("Cadastro"));
    defineTexto(controle(c, QStringLiteral("NN")), codigo);
    defineTexto(controle(c, QStringLiteral("A26")), classificacao);
}

Impe* abreImpe()
{
    return qobject_cast<Impe*>(Janelas::abre(QStringLiteral("Impe")));
}

void imprimeOpcao(Impe* w, int opcao)
{
    controle<QComboBox>(w, QStringLiteral("Combo1"))->setCurrentIndex(opcao);
    teste::clica(controle<QPushButton>(w, QStringLiteral("SSCommand7")));
}

QString ultimoPdf()
{
    const QStringList s = Impressao::saidas();
    return s.isEmpty() ? QString() : teste::textoPdf(s.last());
}

} // namespace

class TstListas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pessoas::registraJanelas();
        registraCadastro();
    }

    void enderecoEtiqueta_data()
    {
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
        QCOMPARE(ListasClientes::CidadeUF(QStringLiteral("C"), QVariant()), QStringLiteral("C"));
        QCOMPARE(ListasClientes::CidadeUF(QStringLiteral("C"), QStringLiteral("")), QStringLiteral("C  "));
        QCOMPARE(ListasClientes::CidadeUF(QStringLiteral("C"), QStringLiteral("SP")), QStringLiteral("C  SP"));
    }

    void meses_data()
    {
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
        QTest::addColumn<ListasClientes::Entrada>("entrada");
        QTest::addColumn<QString>("classificacao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QStringList>("valores");
        using E = ListasClientes::Entrada;
        QTest::newRow("geral") << E::Geral << "" << "" << QStringList{"0001-ANA", "0002-BETO", "0003-", "0004-CARLA"} << "EMPRESA"
                               << QStringList{"ACME", "", "", ""};
        QTest::newRow("classificação exata") << E::PorClassificacao << "CLIENTE" << "" << QStringList{"ANA", "CARLA"} << "TIPO"
                                             << QStringList{"CLIENTE", "CLIENTE"};
        QTest::newRow("classificação em minúsculas") << E::PorClassificacao << "cliente" << "" << QStringList{"BETO"} << "T"
                                                     << QStringList{"CLASSIFICAÇÃO: "};
        QTest::newRow("endereço individual") << E::Endereco << "" << "0002" << QStringList{"BETO"} << "RUA" << QStringList{"RUA X   VILA"};
        QTest::newRow("código não guardado") << E::Endereco << "" << "0042" << QStringList{} << "RUA" << QStringList{};
        QTest::newRow("etiquetas") << E::Etiquetas << "CLIENTE" << "" << QStringList{"ANA", "CARLA"} << "RUA"
                                   << QStringList{"RUA A, 1  CENTRO", "AV B"};
        QTest::newRow("etiquetas, cidade") << E::Etiquetas << "cliente" << "" << QStringList{"BETO"} << "CIDADE" << QStringList{"RIO"};
        QTest::newRow("classificação sem clientes") << E::Etiquetas << "REPRESENTANTE" << "" << QStringList{} << "RUA" << QStringList{};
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
        QVERIFY(ls);
        QCOMPARE(::coluna(*ls, QStringLiteral("NOME")), nomes);
        QCOMPARE(::coluna(*ls, coluna), valores);
    }

    void aniversariantes()
    {
        teste::Ambiente amb;
        cadastro();
        const auto etiquetas = ListasClientes::aniversariantes(5, ListasClientes::Formato::Etiqueta);
        QVERIFY(etiquetas);
        QCOMPARE(coluna(*etiquetas, QStringLiteral("NOME")), (QStringList{"ANA", "CARLA", "ÓRFÃO", "JOÃOZINHO"}));
        // The dependant takes its customer's address, found by name in any letter case.
        QCOMPARE(coluna(*etiquetas, QStringLiteral("RUA")), (QStringList{"RUA A, 1  CENTRO", "AV B", "", "RUA A, 1  CENTRO"}));
        QCOMPARE(coluna(*etiquetas, QStringLiteral("CEP")), (QStringList{"11000-000", "13000", "", "11000-000"}));
        QVERIFY(!etiquetas->at(2).contains(QStringLiteral("RUA")));

        const auto cartas = ListasClientes::aniversariantes(5, ListasClientes::Formato::Carta);
        QVERIFY(cartas);
        QCOMPARE(coluna(*cartas, QStringLiteral("NOME")), coluna(*etiquetas, QStringLiteral("NOME")));
        QCOMPARE(coluna(*cartas, QStringLiteral("RUA")), (QStringList{"10/05", "15/05", "03/05", "20/05"}));
        QCOMPARE(coluna(*cartas, QStringLiteral("CIDADE")), (QStringList{"SANTOS  SP", "CAMPINAS  SP", "", ""}));
        QVERIFY(!cartas->at(3).contains(QStringLiteral("CIDADE")));

        const auto outubro = ListasClientes::aniversariantes(10, ListasClientes::Formato::Etiqueta);
        QCOMPARE(coluna(*outubro, QStringLiteral("NOME")), QStringList{"BETO"});
    }

    void impeEscolhasFaltando_data()
    {
        QTest::addColumn<bool>("cadastroAberto");
        QTest::addColumn<int>("opcao");
        QTest::addColumn<QStringList>("mensagens");
        // Only a print that gets under way empties the work table: with nothing chosen it keeps its rows.
        QTest::addColumn<QStringList>("rela");
        const QStringList vazia;
        QTest::newRow("nada escolhido") << true << -1 << QStringList{"Selecione a opção, antes de imprimir."}
                                        << QStringList{"ANTERIOR"};
        QTest::newRow("por classificação sem classificação")
            << true << 1 << QStringList{"Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."} << vazia;
        QTest::newRow("endereço sem cliente")
            << true << 4 << QStringList{"Para imprimir Endereço Individual, selecione o cliente no cadastro, antes da impressão."} << vazia;
        QTest::newRow("etiquetas: aviso e depois classificação")
            << true << 5
            << QStringList{Advice, "Para imprimir Endereço(s) por Classificação, selecione a Classificação no cadastro, antes da impressão."}
            << vazia;
        QTest::newRow("cadastro fechado")
            << false << 1 << QStringList{"Para imprimir por Classificação, selecione a mesma no cadastro, antes da impressão."} << vazia;
        QTest::newRow("opção em branco") << true << 3 << QStringList{} << vazia;
    }
    void impeEscolhasFaltando()
    {
        QFETCH(bool, cadastroAberto);
        QFETCH(int, opcao);
        QFETCH(QStringList, mensagens);
        QFETCH(QStringList, rela);
        teste::Ambiente amb;
        cadastro();
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO Rela (SEQ, NOME) VALUES (1, 'ANTERIOR')")));
        if (cadastroAberto)
            cadastroMostra(QString(), QString());
        Impe* w = abreImpe();
        QCOMPARE(controle<QComboBox>(w, QStringLiteral("Combo1"))->currentIndex(), -1);
        imprimeOpcao(w, opcao);
        QCOMPARE(amb.textos(), mensagens);
        QVERIFY(Impressao::saidas().isEmpty());
        QCOMPARE(relaNomes(), rela);
    }

    void impeAbreNas()
    {
        teste::Ambiente amb;
        Impe* w = abreImpe();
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
        campo->setTexto(QString());
        teste::digita(campo, mes);
        teste::clica(controle<QPushButton>(w, QStringLiteral("Command1")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Digite o mês de nascimento, de 1 a 12.")});
        QCOMPARE(relaNomes(), QStringList{QStringLiteral("ANTERIOR")});
    }

    void listaGeralEmPdf()
    {
        teste::Ambiente amb;
        cadastro();
        Impe* w = abreImpe();
        amb.respondeSim();
        imprimeOpcao(w, 0);
        QVERIFY(!amb.textos().contains(Falha));
        QCOMPARE(relaNomes(), (QStringList{"0001-ANA", "0002-BETO", "0003-", "0004-CARLA"}));
        const QString texto = ultimoPdf();
        QVERIFY2(texto.contains(QStringLiteral("0001-ANA")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("0004-CARLA")));
        QVERIFY(texto.contains(QStringLiteral("Aninha")));
    }

    // The record card selects one customer; the list printed right after it lists them all again.
    void fichaNaoVazaParaLista()
    {
        teste::Ambiente amb;
        cadastro();
        cadastroMostra(QStringLiteral("0002"), QString());
        Impe* w = abreImpe();
        imprimeOpcao(w, 2);
        QVERIFY(!amb.textos().contains(Falha));
        const QString ficha = ultimoPdf();
        QVERIFY2(ficha.contains(QStringLiteral("BETO")), qPrintable(ficha));
        QVERIFY(!ficha.contains(QStringLiteral("CARLA")));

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
        QCOMPARE(amb.textos().first(), Advice);
        QVERIFY(!amb.textos().contains(Falha));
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
        auto* w = qobject_cast<NAS*>(Janelas::abre(QStringLiteral("NAS")));
        auto* campo = controle<CampoMascara>(w, QStringLiteral("MES"));
        campo->setTexto(QString());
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

        // The labels of the same month hold the same people.
        amb.responde(Mensagem::Resposta::Ok);
        amb.respondeSim();
        teste::clica(controle<QPushButton>(w, QStringLiteral("SSCommand7")));
        QCOMPARE(relaNomes(), (QStringList{"ANA", "CARLA", "ÓRFÃO", "JOÃOZINHO"}));
        QCOMPARE(Impressao::saidas().size(), 2);
        const QString etiquetas = ultimoPdf();
        QVERIFY2(etiquetas.contains(QStringLiteral("JOÃOZINHO")), qPrintable(etiquetas));
        // The dependant's label carries its customer's address.
        QCOMPARE(etiquetas.count(QStringLiteral("RUA A, 1")), 2);
        QVERIFY(etiquetas.contains(QStringLiteral("CAMPINAS")));
        QVERIFY(!etiquetas.contains(QStringLiteral("aniversário")));
    }

    void enderecoIndividualEmPdf()
    {
        teste::Ambiente amb;
        cadastro();
        cadastroMostra(QStringLiteral("0002"), QStringLiteral("CLIENTE"));
        Impe* w = abreImpe();
        amb.respondeSim();
        imprimeOpcao(w, 4);
        QVERIFY(!amb.textos().contains(Falha));
        const QString texto = ultimoPdf();
        QVERIFY2(texto.contains(QStringLiteral("BETO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("RUA X")) && texto.contains(QStringLiteral("VILA")));
        QVERIFY(texto.contains(QStringLiteral("20000")));
        QVERIFY(!texto.contains(QStringLiteral("ANA")));
    }
};

QTEST_MAIN(TstListas)
#include "tst_listas.moc"
