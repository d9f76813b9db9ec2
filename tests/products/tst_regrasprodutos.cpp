#include "common/banco.h"
#include "common/campomascara.h"
#include "common/money.h"
#include "products/gradetamanhos.h"
#include "products/precos.h"
#include "products/referencia.h"
#include "testkit/ambiente.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;

class TstRegrasProdutos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void precos_data();
    void precos();
    void precoForaDoAlcance();
    void chaveFormatada_data();
    void chaveFormatada();
    void proximaChave_data();
    void proximaChave();
    void referenciaIdaEVolta();
    void gravaReescreveOuAcrescenta();
    void colunasInvalidas_data();
    void colunasInvalidas();
    void falhaNoMeioNaoGrava();
    void gradeGravaComoDigitado();
    void gradeSemLinhaNaoPerdeNomes();
    void gradeUsaPrimeiraLinhaPorA1();
    void chavesEsgotadas();
    void novaComChaveTomada();
    void alteradaEmOutraTela_data();
    void alteradaEmOutraTela();
    void brancosNasPontas();
    void gradeAlteradaEmOutraTela();
};

namespace {

Referencia referencia(const QString& gr, const QString& descricao)
{
    Referencia r;
    r.define("GR", gr);
    r.define("E1", "TÊNIS");
    r.define("E2", descricao);
    r.define("E6", "15/03/2024");
    return r;
}

} // namespace

void TstRegrasProdutos::precos_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("margem");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("metade") << "100,00"
                            << "50,00"
                            << "150"
                            << "150,00";
    QTest::newRow("quatro casas") << "10,00"
                                  << "33,33"
                                  << "13,333"
                                  << "13,33";
    QTest::newRow("custo zero") << "0,00"
                                << "50,00"
                                << "0"
                                << "0,00";
    QTest::newRow("milhar") << "1.234,56"
                            << "10,00"
                            << "1358,016"
                            << "1.358,02";
    QTest::newRow("margem sem decimais") << "100,00"
                                         << "10"
                                         << "110"
                                         << "110,00";
    QTest::newRow("margem negativa") << "100,00"
                                     << "-10"
                                     << "90"
                                     << "90,00";
    QTest::newRow("margem zero") << "100,00"
                                 << "0,00"
                                 << "100"
                                 << "100,00";
    QTest::newRow("a prazo sobre a vista") << "150"
                                           << "10"
                                           << "165"
                                           << "165,00";
    // 0,0005 x 10 % = 0,00005: the half goes to the even ten-thousandth (0), not up.
    QTest::newRow("metade para o par") << "0,0005"
                                       << "10"
                                       << "0,0005"
                                       << "0,00";
    QTest::newRow("metade para o par acima") << "0,0015"
                                             << "10"
                                             << "0,0017"
                                             << "0,00";
}

void TstRegrasProdutos::precos()
{
    QFETCH(QString, base);
    QFETCH(QString, margem);
    QFETCH(QString, texto);
    QFETCH(QString, mostrado);
    const auto preco = precoComMargem(*Money::parse(base), *Percentual::parse(margem));
    QVERIFY(preco);
    QCOMPARE(textoPreco(*preco), texto);
    QCOMPARE(CampoMascara::aplicaFormato(QStringLiteral("#,##0.00"), texto), mostrado);
}

void TstRegrasProdutos::precoForaDoAlcance()
{
    const Money enorme = Money::fromRaw(std::numeric_limits<qint64>::max() / 2);
    QVERIFY(!precoComMargem(enorme, *Percentual::parse(QStringLiteral("500"))));
}

void TstRegrasProdutos::chaveFormatada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("chave");
    QTest::newRow("um digito") << "7"
                               << "0007";
    QTest::newRow("ja com quatro") << "0012"
                                   << "0012";
    QTest::newRow("vazio") << ""
                           << "";
    QTest::newRow("nao numero") << "12a"
                                << "12a";
}

void TstRegrasProdutos::chaveFormatada()
{
    QFETCH(QString, digitado);
    QFETCH(QString, chave);
    QCOMPARE(Referencia::formataChave(digitado), chave);
}

void TstRegrasProdutos::proximaChave_data()
{
    QTest::addColumn<QStringList>("guardadas");
    QTest::addColumn<QString>("proxima");
    QTest::newRow("nenhuma") << QStringList() << "0001";
    QTest::newRow("0041") << QStringList{"0003", "0041", "0010"} << "0042";
    QTest::newRow("chave estranha ignorada") << QStringList{"0005", "00A9"} << "0006";
    // With the highest key taken, the lowest free one: thousands are free.
    QTest::newRow("9999 tomada") << QStringList{"0001", "9999"} << "0002";
    QTest::newRow("9999 tomada, lacuna") << QStringList{"0001", "0002", "0004", "9999"} << "0003";
    QTest::newRow("so 9999") << QStringList{"9999"} << "0001";
}

void TstRegrasProdutos::proximaChave()
{
    QFETCH(QStringList, guardadas);
    QFETCH(QString, proxima);
    teste::Ambiente amb;
    for (const QString& k : guardadas)
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES (?)"), {k}));
    QCOMPARE(Referencia::proximaChave().value_or(QString()), proxima);
}

void TstRegrasProdutos::referenciaIdaEVolta()
{
    teste::Ambiente amb;
    Referencia r;
    r.define("GR", "0001");
    r.define("E1", "CALÇADOS");
    r.define("E2", "SANDÁLIA D'ÁGUA");
    r.define("E5", "12");
    r.define("E6", "29022024");
    r.define("E7", "10,00");
    r.define("E8", "33,33");
    r.define("E9", "13,333");
    r.define("A3", "SIM");
    r.define("A50", "X");
    QVERIFY(r.grava());

    QCOMPARE(Banco::valor("SELECT E6 FROM GRUPO WHERE GR = '0001'").toString(), QString("2024-02-29"));
    QCOMPARE(Banco::valor("SELECT E9 FROM GRUPO WHERE GR = '0001'").toLongLong(), 133330LL);
    const auto lida = Referencia::carrega("0001");
    QVERIFY(lida);
    QCOMPARE(lida->valor("E2"), QString("SANDÁLIA D'ÁGUA"));
    QCOMPARE(lida->valor("E5"), QString("12"));
    QCOMPARE(lida->valor("E6"), QString("29/02/2024"));
    QCOMPARE(lida->valor("E9"), QString("13,333"));
    QCOMPARE(lida->valor("A3"), QString("SIM"));
    QCOMPARE(lida->valor("A50"), QString("X"));

    // Columns left Null by other means read as empty text.
    QVERIFY(Banco::exec("INSERT INTO GRUPO (GR) VALUES ('0002')"));
    const auto nula = Referencia::carrega("0002");
    QVERIFY(nula);
    for (const char* c : {"E1", "E5", "E6", "E7", "E11", "A1", "X1"})
        QCOMPARE(nula->valor(c), QString());
    QVERIFY(!Referencia::carrega("2"));

    // Everything survives closing and opening the store again.
    Banco::fecha();
    QVERIFY(Banco::abre(amb.pasta()));
    QCOMPARE(Referencia::carrega("0001")->valor("E9"), QString("13,333"));
}

void TstRegrasProdutos::gravaReescreveOuAcrescenta()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("INSERT INTO GRUPO (GR, E1, E2, E12) VALUES ('0007', 'A', 'B', 'antigo')"));
    Referencia r;
    r.define("GR", "7");
    r.define("E1", "TÊNIS");
    r.define("E2", "NOVO");
    QVERIFY(r.grava());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 1);
    QCOMPARE(Banco::valor("SELECT E1 || '|' || E12 FROM GRUPO WHERE GR = '0007'").toString(), QString("TÊNIS|antigo"));
    r.define("GR", "0008");
    QVERIFY(r.grava());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 2);
}

void TstRegrasProdutos::colunasInvalidas_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("invalida");
    QTest::newRow("data impossivel") << "E6"
                                     << "31/02/2024"
                                     << "E6";
    QTest::newRow("data vazia aceita") << "E6"
                                       << "  /  /    "
                                       << "";
    QTest::newRow("custo texto") << "E7"
                                 << "abc"
                                 << "E7";
    QTest::newRow("preco vazio aceito") << "E11"
                                        << ""
                                        << "";
    QTest::newRow("estoque texto") << "E5"
                                   << "dez"
                                   << "E5";
}

void TstRegrasProdutos::colunasInvalidas()
{
    QFETCH(QString, coluna);
    QFETCH(QString, texto);
    QFETCH(QString, invalida);
    teste::Ambiente amb;
    Referencia r;
    r.define("GR", "0001");
    r.define("E6", "15/03/2024");
    r.define(coluna, texto);
    QCOMPARE(r.campoInvalido(), invalida);
    QCOMPARE(r.grava(), invalida.isEmpty());
}

void TstRegrasProdutos::falhaNoMeioNaoGrava()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("CREATE TRIGGER falha BEFORE INSERT ON GRUPO BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    Referencia r;
    r.define("GR", "0001");
    r.define("E1", "X");
    r.define("E2", "Y");
    QVERIFY(!r.grava());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 0);
}

void TstRegrasProdutos::gradeGravaComoDigitado()
{
    teste::Ambiente amb;
    QStringList nomes;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        nomes << QString();
    nomes[0] = " pp ";
    nomes[1] = "P";
    nomes[2] = "P";
    QVERIFY(GradeTamanhos::grava(nomes));
    const QStringList lidos = GradeTamanhos::nomes();
    QCOMPARE(lidos.size(), NumeroTamanhos);
    QCOMPARE(lidos.mid(0, 3), (QStringList{" pp ", "P", "P"}));
    QCOMPARE(Banco::valor("SELECT A50 IS NOT NULL AND A50 = '' FROM GRADE").toInt(), 1);
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRADE").toInt(), 1);
}

void TstRegrasProdutos::gradeSemLinhaNaoPerdeNomes()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("DELETE FROM GRADE"));
    QVERIFY(GradeTamanhos::nomes().isEmpty());
    QVERIFY(GradeTamanhos::grava({"34", "35"}));
    QCOMPARE(GradeTamanhos::nomes().mid(0, 3), (QStringList{"34", "35", ""}));
}

void TstRegrasProdutos::gradeUsaPrimeiraLinhaPorA1()
{
    teste::Ambiente amb;
    QVERIFY(Banco::exec("UPDATE GRADE SET A1 = 'Z', A2 = 'velho'"));
    QVERIFY(Banco::exec("INSERT INTO GRADE (A1, A2) VALUES ('M', 'primeira')"));
    QCOMPARE(GradeTamanhos::nomes().at(1), QString("primeira"));
    QVERIFY(GradeTamanhos::grava({"N", "novo"}));
    QCOMPARE(Banco::valor("SELECT A2 FROM GRADE WHERE A1 = 'Z'").toString(), QString("velho"));
    QCOMPARE(Banco::valor("SELECT A2 FROM GRADE WHERE A1 = 'N'").toString(), QString("novo"));
}

void TstRegrasProdutos::chavesEsgotadas()
{
    teste::Ambiente amb;
    {
        Transacao t;
        for (int n = 1; n <= 9999; ++n)
            QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR) VALUES (?)"),
                                {QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))}));
        QVERIFY(t.confirma());
    }
    QVERIFY(!Referencia::proximaChave());
    QCOMPARE(Referencia::chavesEsgotadas(), std::optional<bool>(true));
    // A new reference whose key was taken finds no other: nothing is stored.
    const auto g = referencia("0010", "NOVA").grava(std::nullopt);
    QCOMPARE(int(g.situacao), int(Referencia::Gravacao::Situacao::SemChaveLivre));
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO WHERE E2 = 'NOVA'").toInt(), 0);
    QVERIFY(Banco::exec("DELETE FROM GRUPO WHERE GR = '0500'"));
    QCOMPARE(Referencia::chavesEsgotadas(), std::optional<bool>(false));
    QCOMPARE(Referencia::proximaChave().value_or(QString()), QString("0500"));
}

void TstRegrasProdutos::novaComChaveTomada()
{
    teste::Ambiente amb;
    // Two screens proposed 0001; the first one saves.
    const auto primeira = referencia("0001", "PRIMEIRA").grava(std::nullopt);
    QCOMPARE(int(primeira.situacao), int(Referencia::Gravacao::Situacao::Gravada));
    QCOMPARE(primeira.chave, QString("0001"));
    // The second goes to the next free key instead of replacing the first.
    const auto segunda = referencia("0001", "SEGUNDA").grava(std::nullopt);
    QCOMPARE(int(segunda.situacao), int(Referencia::Gravacao::Situacao::ChaveTrocada));
    QCOMPARE(segunda.chave, QString("0002"));
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0001'").toString(), QString("PRIMEIRA"));
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0002'").toString(), QString("SEGUNDA"));
    QCOMPARE(segunda.assinatura, Referencia::assinatura("0002").value());
}

void TstRegrasProdutos::alteradaEmOutraTela_data()
{
    QTest::addColumn<QString>("outraTela");
    QTest::addColumn<bool>("grava");
    QTest::newRow("inalterada") << QString() << true;
    QTest::newRow("descricao mudada") << "UPDATE GRUPO SET E2 = 'DA OUTRA' WHERE GR = '0007'" << false;
    QTest::newRow("preco mudado") << "UPDATE GRUPO SET E9 = 1 WHERE GR = '0007'" << false;
    QTest::newRow("excluida") << "DELETE FROM GRUPO WHERE GR = '0007'" << false;
}

void TstRegrasProdutos::alteradaEmOutraTela()
{
    QFETCH(QString, outraTela);
    QFETCH(bool, grava);
    teste::Ambiente amb;
    QVERIFY(referencia("0007", "ORIGINAL").grava());
    const auto carregada = Referencia::assinatura("0007");
    QVERIFY(carregada);
    if (!outraTela.isEmpty())
        QVERIFY(Banco::exec(outraTela));
    const auto antes = Referencia::assinatura("0007");
    const auto g = referencia("0007", "DESTA TELA").grava(carregada);
    QCOMPARE(g.situacao == Referencia::Gravacao::Situacao::Gravada, grava);
    if (grava) {
        QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0007'").toString(), QString("DESTA TELA"));
    } else {
        // A reference deleted elsewhere is said to be deleted, not changed.
        QCOMPARE(int(g.situacao), int(outraTela.startsWith(QLatin1String("DELETE"))
                                          ? Referencia::Gravacao::Situacao::ExcluidaEmOutraTela
                                          : Referencia::Gravacao::Situacao::AlteradaEmOutraTela));
        QCOMPARE(Referencia::assinatura("0007"), antes);
    }
}

void TstRegrasProdutos::brancosNasPontas()
{
    teste::Ambiente amb;
    Referencia r = referencia(" 7 ", "  CAMISA  ");
    r.define("E1", " TÊNIS ");
    r.define("E3", "000001 ");
    QVERIFY(r.grava());
    QCOMPARE(Banco::valor("SELECT GR || '|' || E1 || '|' || E2 || '|' || E3 FROM GRUPO").toString(),
             QString("0007|TÊNIS|CAMISA|000001"));
}

void TstRegrasProdutos::gradeAlteradaEmOutraTela()
{
    teste::Ambiente amb;
    const auto carregada = GradeTamanhos::assinatura();
    QVERIFY(carregada);
    QVERIFY(Banco::exec("UPDATE GRADE SET A2 = 'M'"));
    QCOMPARE(GradeTamanhos::grava({"P", "G"}, *carregada), GradeTamanhos::Gravacao::AlteradaEmOutraTela);
    QCOMPARE(GradeTamanhos::nomes().mid(0, 2), (QStringList{"", "M"}));
    QByteArray nova;
    QCOMPARE(GradeTamanhos::grava({"P", "G"}, *GradeTamanhos::assinatura(), &nova), GradeTamanhos::Gravacao::Gravada);
    QCOMPARE(nova, *GradeTamanhos::assinatura());
    QCOMPARE(GradeTamanhos::grava({"PP", "G"}, nova), GradeTamanhos::Gravacao::Gravada);
    QCOMPARE(GradeTamanhos::nomes().at(0), QString("PP"));
}

QTEST_MAIN(TstRegrasProdutos)
#include "tst_regrasprodutos.moc"
