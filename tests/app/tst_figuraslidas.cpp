// Two copies of the program on one data folder (two connections to one store): every write of a figure read
// from the store earlier, as the code declares them (FiguraLida::Escrita), with the other copy changing the
// figure between the read and the write. The write is refused with nothing stored, or stores the figure of
// the moment: never the figure read before. And the size grid that cannot be read: the exchange and the
// stock-taking store nothing without their size name.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/figuralida.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/textospadrao.h"
#include "labels/imprimeetiquetas.h"
#include "stock/movimento.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/impressaodesviada.h"
#include "testkit/loja.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <sqlite3.h>
#include <utility>

using namespace tavra;
using namespace tavra::teste;

namespace {

// One write: this copy reads (opens its window, looks the figure up), `outra` changes the store, this copy
// writes; then what was stored is checked.
using Caso = std::function<void(Ambiente& amb, OutraInstancia& outra)>;

void executa(OutraInstancia& outra, const QString& sql)
{
    QVERIFY2(outra.exec(sql), qPrintable(sql));
}

QVariant valor(const QString& sql)
{
    return Banco::valor(sql);
}

// Reference 0101 ("CAMISA") with 10 pieces in size 1, and the size grid.
void camisas()
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA"), {1})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0101"), {{1, 10}},
                   {{QStringLiteral("NOME"), QStringLiteral("ALFA")}});
}

// The other copy posts an entry of three more pieces of 0101 in size 1.
const QString TresCamisas =
    QStringLiteral("INSERT INTO ENTRA (CODIGO, NOME, REFERENCIA, X1, QTDA) VALUES ('00000002', 'ALFA', '0101', 3, 3)");

QWidget* abre(const QString& janela)
{
    QWidget* w = Janelas::abre(janela);
    processa();
    return w;
}

// A sale of one shirt 0101 in size 1 at 22,90, for the exchange.
void vendaDeCamisa()
{
    Loja().movimento(QStringLiteral("VENDA"), QStringLiteral("00000007"), QStringLiteral("0101"), {{1, 1}},
                     {{QStringLiteral("V1"), QStringLiteral(">010101-CAMISA")},
                      {QStringLiteral("V2"), QStringLiteral("T1")},
                      {QStringLiteral("V3"), Money::fromCentavos(2290).toDb()},
                      {QStringLiteral("V4"), Money::fromCentavos(2290).toDb()}});
}

// The exchange of the sale's shirt for one skirt 0202 in size 3, up to the question before saving.
QWidget* trocaPorSaia()
{
    QWidget* w = Janelas::abreModal(QStringLiteral("troca"));
    processa();
    digita(acha<QLineEdit>(w, QStringLiteral("nr")), QStringLiteral("7"));
    clica(acha<QPushButton>(w, QStringLiteral("Command1")));
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    g->setCurrentCell(0, 1);
    foca(g);
    QTest::keyClick(g, Qt::Key_Return);
    processa();
    auto* t2 = acha<QLineEdit>(w, QStringLiteral("T2"));
    digita(t2, QStringLiteral("020203"));
    enter(t2);
    return w;
}

QString itemVendido()
{
    return valor(QStringLiteral("SELECT V1 || '|' || V2 || '|' || V3 FROM VENDA WHERE CODIGO = '00000007'")).toString();
}

QMap<FiguraLida::Escrita, Caso> casos()
{
    using E = FiguraLida::Escrita;
    QMap<E, Caso> c;

    // Both copies close the same day: the second withdrawal would take out a balance already taken.
    c[E::FechamentoCaixa] = [](Ambiente& amb, OutraInstancia& outra) {
        Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), QStringLiteral("0000001")},
                                               {QStringLiteral("A1"), QStringLiteral("2024-03-15")},
                                               {QStringLiteral("A2"), QStringLiteral("Crédito")},
                                               {QStringLiteral("A5"), Money::fromCentavos(26138).toDb()},
                                               {QStringLiteral("A6"), QStringLiteral("VENDA")}});
        QWidget* w = abre(QStringLiteral("FECHACX"));
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("261,38"));
        executa(outra, QStringLiteral("INSERT INTO CAIXA (codigo, A1, A2, A5, A6) VALUES ('0000002', '2024-03-15', "
                                      "'Débito', 2613800, 'Fechamento de cx - retirada.')"));
        clica(acha<QPushButton>(w, QStringLiteral("Command28")));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE A2 = 'Débito'")).toInt(), 1);
        QCOMPARE(amb.textos(), QStringList{Textos::FiguraAlterada});
        // The window stays, proposing the balance as it is now.
        QVERIFY(w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("0,00"));
    };

    // An entry posted by the other copy between the look-up and the count: the count is set against it.
    c[E::ContagemEstoque] = [](Ambiente&, OutraInstancia& outra) {
        camisas();
        QWidget* w = abre(QStringLiteral("balanco"));
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        digita(gr, QStringLiteral("010101"));
        enter(gr);
        QCOMPARE(texto(w, QStringLiteral("ES")), QStringLiteral("10"));
        executa(outra, TresCamisas);
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        digita(e7, QStringLiteral("10"));
        enter(e7);
        processa();
        QCOMPARE(valor(QStringLiteral("SELECT a1 || '|' || a2 || '|' || a3 FROM bala")).toString(),
                 QStringLiteral("10|13|3"));
        QVERIFY2(texto(w, QStringLiteral("Recusa")).contains(QStringLiteral("alterado em outra tela ou terminal")),
                 qPrintable(texto(w, QStringLiteral("Recusa"))));
    };

    // A count that agreed when it was made, with the stock moved since: it no longer agrees, and stays.
    c[E::ApagaSaldoZero] = [](Ambiente&, OutraInstancia& outra) {
        camisas();
        Loja::insere(QStringLiteral("bala"), {{QStringLiteral("a1"), QStringLiteral("10")},
                                              {QStringLiteral("a2"), QStringLiteral("10")},
                                              {QStringLiteral("a3"), QStringLiteral("0")},
                                              {QStringLiteral("a4"), QStringLiteral(">010101-CAMISA")},
                                              {QStringLiteral("a5"), QStringLiteral("T1")}});
        QWidget* w = abre(QStringLiteral("balanco"));
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 1);
        executa(outra, TresCamisas);
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM bala")).toInt(), 1);
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 1);
    };

    // An order handed over to the stock screen, changed by the other copy before the entry is saved.
    c[E::PedidoNaEntrada] = [](Ambiente& amb, OutraInstancia& outra) {
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0205"), QStringLiteral("BLUSA"), {2, 3})
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000010"), QStringLiteral("0205"), {{2, 2}, {3, 3}},
                       {{QStringLiteral("NOME"), QStringLiteral("ANA")}});
        QWidget* entrada = abre(QStringLiteral("ENTRADA"));
        acha<QComboBox>(entrada, QStringLiteral("EE3"))->setEditText(QStringLiteral("ALFA"));
        QWidget* pedido = abre(QStringLiteral("PEDIDO"));
        acha<QLineEdit>(pedido, QStringLiteral("EE1"))->setText(QStringLiteral("00000010"));
        acha<QAction>(pedido, QStringLiteral("cdws"))->trigger();
        processa();
        QCOMPARE(texto(entrada, QStringLiteral("nr")), QStringLiteral("5"));
        executa(outra, QStringLiteral("UPDATE SAI SET X3 = 1, QTDA = 3 WHERE CODIGO = '00000010'"));
        amb.limpaMensagens();
        acha<QAction>(entrada, QStringLiteral("xzc"))->trigger();
        processa();
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ENTRA")).toInt(), 0);
        QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
    };

    // A stored movement loaded, corrected by the other copy, saved again: its lines and total as loaded
    // would undo the correction.
    c[E::MovimentoCarregado] = [](Ambiente&, OutraInstancia& outra) {
        camisas();
        std::optional<Movimento> m = Movimento::carrega(TipoMovimento::Entrada, QStringLiteral("00000001"));
        QVERIFY(m && m->linhas.size() == 1);
        executa(outra, QStringLiteral("UPDATE ENTRA SET X1 = 12, QTDA = 12, TOTAL = 120000"));
        m->documento = QStringLiteral("NF2");
        QCOMPARE(m->grava(TipoMovimento::Entrada).conferencia, Resultado::AlteradoEmOutraTela);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM ENTRA WHERE X1 = 12 AND TOTAL = 120000 AND "
                                      "COALESCE(TIPO, '') <> 'NF2'"))
                     .toInt(),
                 1);
    };

    // The label window of one copy, its batch replaced by the other copy's: it prints neither.
    c[E::LoteEtiquetas] = [](Ambiente& amb, OutraInstancia& outra) {
        camisas();
        executa(outra, QStringLiteral("UPDATE ENTRA SET ET = 'SIM'"));
        etiquetas::imprimeEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("00000001"));
        processa();
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti && eti->isVisible());
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM BARRA")).toInt(), 10);
        executa(outra, QStringLiteral("DELETE FROM BARRA"));
        executa(outra, QStringLiteral("INSERT INTO BARRA (CONTA, CODIGO, TIPO, TAM) VALUES (1, '*045603*', "
                                      "'0456.03.M', 'M')"));
        acha<QComboBox>(eti, QStringLiteral("Combo1"))->setCurrentIndex(0);
        amb.limpaMensagens();
        ImpressaoDesviada::limpaSaidas();
        clica(acha<QPushButton>(eti, QStringLiteral("SSCommand7")));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QVERIFY2(amb.ultimoTexto().contains(QStringLiteral("alterado em outra tela ou terminal")),
                 qPrintable(amb.ultimoTexto()));
    };

    // The price of the product handed over in an exchange, changed by the other copy after the look-up.
    c[E::ProdutoTrocado] = [](Ambiente& amb, OutraInstancia& outra) {
        camisas();
        Loja().referencia(QStringLiteral("0202"), QStringLiteral("SAIA"), {3});
        vendaDeCamisa();
        const QString vendido = itemVendido();
        QWidget* w = trocaPorSaia();
        QCOMPARE(texto(w, QStringLiteral("T5")), QStringLiteral("22,90"));
        executa(outra, QStringLiteral("UPDATE GRUPO SET E11 = 259000 WHERE GR = '0202'"));
        amb.limpaMensagens();
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(itemVendido(), vendido);
        QCOMPARE(amb.textos(), (QStringList{QStringLiteral("Confirma operação?"), Textos::FiguraAlterada}));
        QCOMPARE(texto(w, QStringLiteral("T5")), QStringLiteral("25,90"));
    };
    return c;
}

// The writes as the code declares them: the members of FiguraLida::Escrita read from its header, in
// order (the enum gives no member a value of its own), so a write added there needs a case here even
// when it never joined FiguraLida::escritas().
QStringList escritasDoCodigo()
{
    QFile f(QStringLiteral(TAVRA_FONTES "/common/figuralida.h"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString h = QString::fromUtf8(f.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral(R"(enum\s+class\s+Escrita\s*\{([^}]*)\})")).match(h);
    if (!m.hasMatch())
        return {};
    QString corpo = m.captured(1);
    corpo.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    QStringList nomes;
    for (const QString& n : corpo.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            nomes << n.trimmed();
    return nomes;
}

// Every write the sources name (FiguraLida::Escrita::X anywhere under src/).
QSet<QString> escritasUsadas()
{
    QSet<QString> usadas;
    const QRegularExpression uso(QStringLiteral(R"(FiguraLida::Escrita::(\w+))"));
    QDirIterator it(QStringLiteral(TAVRA_FONTES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = uso.globalMatch(texto); m.hasNext();)
            usadas.insert(m.next().captured(1));
    }
    return usadas;
}

// What the test saw each write check.
QList<QPair<FiguraLida::Escrita, Resultado>>& vistas()
{
    static QList<QPair<FiguraLida::Escrita, Resultado>> v;
    return v;
}

} // namespace

class TstFigurasLidas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registraTodasJanelas();
        FiguraLida::defineObservador([](FiguraLida::Escrita e, Resultado r) { vistas().append({e, r}); });
    }
    void cleanup() { Janelas::fechaTodas(); }

    // The list the program keeps is every member of the enum, and every write the sources name is one.
    void listaDoCodigo()
    {
        const QStringList membros = escritasDoCodigo();
        QVERIFY2(!membros.isEmpty(), "the members of FiguraLida::Escrita could not be read from the sources");
        QCOMPARE(FiguraLida::escritas().size(), membros.size());
        for (int i = 0; i < membros.size(); ++i)
            QVERIFY2(FiguraLida::escritas().contains(FiguraLida::Escrita(i)), qPrintable(membros.at(i)));
        const QSet<QString> usadas = escritasUsadas();
        for (const QString& u : usadas)
            QVERIFY2(membros.contains(u), qPrintable(u));
        for (const QString& m : membros)
            QVERIFY2(usadas.contains(m), qPrintable(QStringLiteral("%1 is written nowhere").arg(m)));
    }

    void escritas_data()
    {
        QTest::addColumn<int>("escrita");
        const QStringList membros = escritasDoCodigo();
        for (int i = 0; i < membros.size(); ++i)
            QTest::newRow(qPrintable(membros.at(i))) << i;
        qInfo("%d escritas de figuras lidas cobertas", int(membros.size()));
    }
    void escritas()
    {
        QFETCH(int, escrita);
        const auto e = FiguraLida::Escrita(escrita);
        const Caso caso = casos().value(e);
        QVERIFY2(caso, "no two-copy case for this write");
        Ambiente amb;
        OutraInstancia outra(2000);
        QVERIFY(outra.ok());
        vistas().clear();
        caso(amb, outra);
        if (QTest::currentTestFailed())
            return;
        // The write read its figure again, through the one check, and found it changed.
        QVERIFY2(vistas().contains(qMakePair(e, Resultado::AlteradoEmOutraTela)), "the write did not check its figure");
    }

    // The cash closing refused because another terminal moved the day's balance: an amount the clerk
    // typed stays on screen (the new balance is only told), a proposal he accepted becomes the new one.
    void fechamentoComValorDigitado_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("proposto") << QString() << QStringLiteral("393,91") << Textos::FiguraAlterada;
        QTest::newRow("digitado")
            << QStringLiteral("300") << QStringLiteral("300")
            << QStringLiteral("O saldo foi alterado em outra tela ou terminal desde que foi lido: agora é 393,91. O "
                              "valor digitado foi mantido: confira-o antes de confirmar.");
    }
    void fechamentoComValorDigitado()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QFETCH(QString, aviso);
        Ambiente amb;
        OutraInstancia outra(2000);
        QVERIFY(outra.ok());
        Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), QStringLiteral("0000001")},
                                               {QStringLiteral("A1"), QStringLiteral("2024-03-15")},
                                               {QStringLiteral("A2"), QStringLiteral("Crédito")},
                                               {QStringLiteral("A5"), Money::fromCentavos(40391).toDb()},
                                               {QStringLiteral("A6"), QStringLiteral("VENDA")}});
        QWidget* w = abre(QStringLiteral("FECHACX"));
        auto* a1 = acha<QLineEdit>(w, QStringLiteral("A1"));
        QCOMPARE(a1->text().trimmed(), QStringLiteral("403,91"));
        if (!digitado.isEmpty())
            digita(a1, digitado);
        executa(outra, QStringLiteral("INSERT INTO CAIXA (codigo, A1, A2, A5, A6) VALUES ('0000002', '2024-03-15', "
                                      "'Débito', 100000, 'SANGRIA')"));
        clica(acha<QPushButton>(w, QStringLiteral("Command28")));
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 2);
        QCOMPARE(amb.textos(), QStringList{aviso});
        QVERIFY(w->isVisible());
        QCOMPARE(a1->text().trimmed(), fica);
    }

    // A stock of seven digits moved by one piece is a stock that moved: the count is set against the new one.
    void contagemDeEstoqueGrande()
    {
        Ambiente amb;
        OutraInstancia outra(2000);
        QVERIFY(outra.ok());
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA"), {1})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0101"), {{1, 1234567}},
                       {{QStringLiteral("NOME"), QStringLiteral("ALFA")}});
        QWidget* w = abre(QStringLiteral("balanco"));
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        digita(gr, QStringLiteral("010101"));
        enter(gr);
        executa(outra, QStringLiteral("INSERT INTO ENTRA (CODIGO, NOME, REFERENCIA, X1, QTDA) VALUES ('00000002', "
                                      "'ALFA', '0101', 1, 1)"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        digita(e7, QStringLiteral("1234567"));
        // So many pieces are asked about: the clerk confirms them.
        amb.respondeSim();
        enter(e7);
        processa();
        QCOMPARE(valor(QStringLiteral("SELECT a1 || '|' || a2 || '|' || a3 FROM bala")).toString(),
                 QStringLiteral("1234567|1234568|1"));
    }

    // Another copy makes its batch right after this copy's batch was committed, before this copy reads
    // anything more: the batch standing is the other copy's, and this copy's label window prints none of it.
    void loteDeOutraCopiaLogoAposGravado()
    {
        Ambiente amb;
        OutraInstancia outra(2000);
        QVERIFY(outra.ok());
        camisas();
        executa(outra, QStringLiteral("UPDATE ENTRA SET ET = 'SIM'"));
        // SQLite calls the WAL hook after a commit, once the write lock is released.
        static OutraInstancia* copia = nullptr;
        copia = &outra;
        const QVariant h = Banco::db().driver()->handle();
        QVERIFY(h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0);
        sqlite3* db = *static_cast<sqlite3* const*>(h.constData());
        sqlite3_wal_hook(
            db,
            [](void*, sqlite3*, const char*, int) {
                if (OutraInstancia* o = std::exchange(copia, nullptr)) {
                    o->exec(QStringLiteral("DELETE FROM BARRA"));
                    o->exec(QStringLiteral("INSERT INTO BARRA (CONTA, CODIGO, TIPO, TAM) VALUES (1, '*045603*', "
                                           "'0456.03.M', 'M')"));
                }
                return SQLITE_OK;
            },
            nullptr);
        etiquetas::imprimeEtiquetasMovimento(TipoMovimento::Entrada, QStringLiteral("00000001"));
        sqlite3_wal_hook(db, nullptr, nullptr);
        processa();
        QVERIFY(!copia);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM BARRA")).toInt(), 1);
        QWidget* eti = Janelas::existente(QStringLiteral("ETI"));
        QVERIFY(eti && eti->isVisible());
        acha<QComboBox>(eti, QStringLiteral("Combo1"))->setCurrentIndex(0);
        amb.limpaMensagens();
        ImpressaoDesviada::limpaSaidas();
        clica(acha<QPushButton>(eti, QStringLiteral("SSCommand7")));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QVERIFY2(amb.ultimoTexto().contains(QStringLiteral("alterado em outra tela ou terminal")),
                 qPrintable(amb.ultimoTexto()));
    }

    // The size grid cannot be read: the exchange and the stock-taking refuse, and store nothing.
    void gradeIlegivel_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::newRow("troca") << QStringLiteral("troca");
        QTest::newRow("balanço") << QStringLiteral("balanco");
    }
    void gradeIlegivel()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        camisas();
        Loja().referencia(QStringLiteral("0202"), QStringLiteral("SAIA"), {3});
        vendaDeCamisa();
        const QString vendido = itemVendido();
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE GRADE RENAME TO FORA")));
        if (janela == QLatin1String("troca")) {
            QWidget* w = trocaPorSaia();
            amb.respondeSim();
            clica(acha<QPushButton>(w, QStringLiteral("Command2")));
            QVERIFY(!amb.textos().contains(QStringLiteral("Operação realizada.")));
            QVERIFY(amb.textos().contains(Textos::OperacaoNaoRealizada));
            QCOMPARE(itemVendido(), vendido);
        } else {
            QWidget* w = abre(QStringLiteral("balanco"));
            auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
            digita(gr, QStringLiteral("010101"));
            enter(gr);
            auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
            digita(e7, QStringLiteral("10"));
            enter(e7);
            processa();
            QVERIFY(amb.textos().contains(Textos::OperacaoNaoRealizada));
            QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM bala")).toInt(), 0);
        }
    }
};

QTEST_MAIN(TstFigurasLidas)
#include "tst_figuraslidas.moc"
