// Every field where the clerk types a number of pieces asks before a count above what it takes without a word
// (9.999) is used: at or below it nothing asks, fast counting stays boxless; above it one question names the count
// and the limit, "Não" the default. "Não" stores nothing and leaves the count in its field, selected, with the
// keyboard; "Sim" goes on as with any count, the money figures following it.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/celulapecas.h"
#include "common/editorquantidade.h"
#include "common/janelas.h"
#include "common/limitepecas.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "stock/linhatamanhos.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Shirt 0101 in size M (3) at 22,90 on instalments, its cost 10,00; sale 7 sold one of them.
void loja()
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {3},
                    {{QStringLiteral("E7"), Money::fromCentavos(1000).toDb()}})
        .movimento(QStringLiteral("VENDA"), QStringLiteral("00000007"), QStringLiteral("0101"), {{3, 1}},
                   {{QStringLiteral("NOME"), QStringLiteral("MARIA")},
                    {QStringLiteral("DATA"), QStringLiteral("2024-03-10")},
                    {QStringLiteral("VALOR"), Money::fromCentavos(2290).toDb()},
                    {QStringLiteral("V1"), QStringLiteral(">010103-CAMISA LISA")},
                    {QStringLiteral("V2"), QStringLiteral("M")},
                    {QStringLiteral("V3"), Money::fromCentavos(2290).toDb()},
                    {QStringLiteral("V4"), Money::fromCentavos(2290).toDb()}});
}

// One window's count field: how the clerk gets to it, types the pieces and takes them, and what was taken
// (pieces and money, as the window shows or stores them; empty when nothing).
struct Contagem
{
    QString janela;
    QString campo;
    std::function<void(QWidget*, const QString&)> digitaELeva;
    std::function<QString(QWidget*)> levado;
};

QList<Contagem> contagens()
{
    // Reference, Enter, the pieces of size M, then F1 posts the line.
    const auto linhaDeTamanhos = [](QWidget* w, const QString& pecas) {
        digitaEm(w, QStringLiteral("GR"), QStringLiteral("0101"));
        enter(acha(w, QStringLiteral("GR")));
        digitaEm(w, QStringLiteral("X3"), pecas);
        tecla(Qt::Key_F1);
        processaTudo();
    };
    const auto linhaPostada = [](QWidget* w) {
        return celula(w, 0, 0).isEmpty()
                   ? QString()
                   : QStringLiteral("%1 %2 %3")
                         .arg(celula(w, 0, 3), texto(w, QStringLiteral("nr")), texto(w, QStringLiteral("TL")));
    };
    return {
        // The quantity first, then the code and its Enter, which charges the item.
        {QStringLiteral("VENDA"), QStringLiteral("E7"),
         [](QWidget* w, const QString& pecas) {
             digitaEm(w, QStringLiteral("E7"), pecas);
             enter(acha(w, QStringLiteral("E7")));
             digitaEm(w, QStringLiteral("GR"), QStringLiteral("010103"));
             enter(acha(w, QStringLiteral("GR")));
         },
         [](QWidget* w) {
             return celula(w, 0, 0).isEmpty()
                        ? QString()
                        : QStringLiteral("%1 %2 %3")
                              .arg(celula(w, 0, 0), celula(w, 0, 4), texto(w, QStringLiteral("W3")));
         }},
        // The code and Enter, the count and Enter, which writes it.
        {QStringLiteral("balanco"), QStringLiteral("E7"),
         [](QWidget* w, const QString& pecas) {
             digitaEm(w, QStringLiteral("GR"), QStringLiteral("010103"));
             enter(acha(w, QStringLiteral("GR")));
             digitaEm(w, QStringLiteral("E7"), pecas);
             enter(acha(w, QStringLiteral("E7")));
         },
         [](QWidget*) { return linhasDe(QStringLiteral("SELECT a1 || ' ' || a3 FROM bala")).join(QLatin1Char(';')); }},
        // An order's size box takes three digits: it never reaches the limit.
        {QStringLiteral("ENTRADA"), QStringLiteral("X3"), linhaDeTamanhos, linhaPostada},
        // The item of sale 7 chosen, the code of the shirt handed over, the pieces, then "> GRAVA", confirmed.
        {QStringLiteral("troca"), QStringLiteral("T1"),
         [](QWidget* w, const QString& pecas) {
             digitaEm(w, QStringLiteral("nr"), QStringLiteral("7"));
             clica(acha<QPushButton>(w, QStringLiteral("Command1")));
             auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
             const QPoint ponto = g->visualItemRect(g->item(0, 1)).center();
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto);
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto);
             processa();
             digitaEm(w, QStringLiteral("T2"), QStringLiteral("010103"));
             digitaEm(w, QStringLiteral("T1"), pecas);
             clica(acha<QPushButton>(w, QStringLiteral("Command2")));
             processaTudo();
         },
         [](QWidget*) {
             const QString r =
                 linhasDe(QStringLiteral("SELECT printf('%d %.2f %d', QTDA, V4 / 10000.0, X3) FROM VENDA")).join(';');
             return r == QLatin1String("1 22.90 1") ? QString() : r;
         }},
        // The minimum stock of a new product, saved.
        {QStringLiteral("PRODUTO"), QStringLiteral("E5"),
         [](QWidget* w, const QString& pecas) {
             digitaEm(w, QStringLiteral("E1"), QStringLiteral("TÊNIS"));
             digitaEm(w, QStringLiteral("E2"), QStringLiteral("MEIA"));
             digitaEm(w, QStringLiteral("E5"), pecas);
             acha<QAction>(w, QStringLiteral("df"))->trigger();
             processaTudo();
         },
         [](QWidget*) {
             return linhasDe(QStringLiteral("SELECT E5 FROM GRUPO WHERE E2 = 'MEIA'")).join(QLatin1Char(';'));
         }},
    };
}

// The counts the windows take that are no pieces, where a number above the limit is refused by the field's own
// largest value instead of asked about.
const QMap<QString, QString> naoSaoPecas{
    {QStringLiteral("VENDA k5"), QStringLiteral("number of instalments")},
    {QStringLiteral("ETI M1"), QStringLiteral("a label sheet's margins")},
    {QStringLiteral("ETI M2"), QStringLiteral("a label sheet's margins")},
    {QStringLiteral("ETI M3"), QStringLiteral("a label sheet's margins")},
    {QStringLiteral("ETI M4"), QStringLiteral("a label sheet's margins")},
    {QStringLiteral("bxx G1"), QStringLiteral("days overdue")},
    {QStringLiteral("NAS MES"), QStringLiteral("a birthday's month")},
};

// The boxes of a line of sizes (LinhaTamanhos, in the stock entry and the order) are one control, which the table
// drives through the stock entry's X3.
QString campoDaContagem(QWidget* janela, const QString& nome, QLineEdit* campo)
{
    for (QObject* o : janela->findChildren<QObject*>())
        if (const auto* linha = dynamic_cast<const LinhaTamanhos*>(o); linha && linha->X.contains(campo))
            return QStringLiteral("ENTRADA X3");
    return nome + QLatin1Char(' ') + campo->objectName();
}

// A grid of counts of a kind no window has yet: its model says which cells hold pieces (the second column) and
// keeps each value with the role it was given.
class GradeDeContagens : public QStandardItemModel
{
public:
    GradeDeContagens() : QStandardItemModel(3, 2)
    {
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 2; ++c)
                setItem(l, c, new QStandardItem(QStringLiteral("5")));
    }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel == CelulaPecas::PapelLimite || papel == CelulaPecas::PapelMaximo)
            return i.column() == 1 ? QVariant(papel == CelulaPecas::PapelLimite ? 9999 : 999999) : QVariant();
        return QStandardItemModel::data(i, papel);
    }
    bool setData(const QModelIndex& i, const QVariant& v, int papel) override
    {
        papeis << papel;
        return QStandardItemModel::setData(i, v, papel == CelulaPecas::PapelConfirmada ? int(Qt::EditRole) : papel);
    }
    QList<int> papeis;
};

} // namespace

class TstLimitePecas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup()
    {
        // A window with work unsaved asks as it closes: No lets it go.
        Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
            return Mensagem::Retorno{Mensagem::Resposta::Nao, {}};
        });
        Janelas::fechaTodas();
    }

    // Every window of the registry opened on an empty store: each field that takes a count either asks above the
    // limit and is driven by the table above, or is a count of something else, named with what it counts. A count
    // field added later without the question, or with it and never driven, fails by name.
    void todaContagemPassaPeloLimite()
    {
        QStringList dirigidas;
        for (const Contagem& c : contagens())
            dirigidas << c.janela + QLatin1Char(' ') + c.campo;
        QStringList faltam;
        int vistas = 0;
        Ambiente amb;
        for (const QString& nome : Janelas::nomes()) {
            QWidget* w = Janelas::abre(nome);
            processa();
            if (!w)
                continue;
            for (auto* campo : w->findChildren<QLineEdit*>()) {
                const bool quantidade = campo->property(PropriedadeQuantidadeMaxima).isValid();
                const bool limitada = LimitePecas::de(campo) > 0;
                if (!quantidade && !limitada)
                    continue;
                ++vistas;
                const QString chave = campoDaContagem(w, nome, campo);
                if (limitada && dirigidas.contains(chave))
                    continue;
                if (!limitada && naoSaoPecas.contains(chave))
                    continue;
                faltam << QStringLiteral("%1 %2 (%3)")
                              .arg(nome, campo->objectName(),
                                   limitada ? QStringLiteral("asks above the limit, not driven by the table")
                                            : QStringLiteral("a count without the question above the limit"));
            }
            Janelas::fechaTodas();
            processa();
        }
        QVERIFY2(vistas >= dirigidas.size(), qPrintable(QString::number(vistas)));
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QStringLiteral("; "))));
    }

    void acimaDoLimitePergunta_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("pecas");
        QTest::addColumn<int>("resposta"); // -1: no question
        QTest::addColumn<QString>("levado");
        const QStringList levados9999[] = {{"9999", "228.977,10", "228.977,10"},
                                           {"9999", "-10000"},
                                           {"9999", "9999", "99.990,00"},
                                           {"9999", "228977.10", "9999"},
                                           {"9999"}};
        const QStringList levados10000[] = {{"10000", "229.000,00", "229.000,00"},
                                            {"10000", "-10001"},
                                            {"10000", "10000", "100.000,00"},
                                            {"10000", "229000.00", "10000"},
                                            {"10000"}};
        const QList<Contagem> cs = contagens();
        for (int i = 0; i < cs.size(); ++i) {
            const QString nome = cs.at(i).janela + QLatin1Char(' ') + cs.at(i).campo;
            QTest::addRow("%s 9999", qPrintable(nome)) << i << "9999" << -1 << levados9999[i].join(QLatin1Char(' '));
            QTest::addRow("%s 10000 Não", qPrintable(nome))
                << i << "10000" << int(Mensagem::Resposta::Nao) << QString();
            QTest::addRow("%s 10000 Sim", qPrintable(nome))
                << i << "10000" << int(Mensagem::Resposta::Sim) << levados10000[i].join(QLatin1Char(' '));
        }
    }
    void acimaDoLimitePergunta()
    {
        QFETCH(int, indice);
        QFETCH(QString, pecas);
        QFETCH(int, resposta);
        QFETCH(QString, levado);
        const Contagem c = contagens().at(indice);
        Ambiente amb;
        loja();
        QWidget* w = Janelas::abre(c.janela);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        if (resposta >= 0)
            amb.responde(Mensagem::Resposta(resposta));
        // The exchange's own confirmation of the save.
        if (c.janela == QLatin1String("troca") && resposta != int(Mensagem::Resposta::Nao))
            amb.respondeSim();
        c.digitaELeva(w, pecas);

        const QString pergunta = LimitePecas::pergunta(pecas.toLongLong(), LimitePecas::Padrao);
        QCOMPARE(pergunta.startsWith(QStringLiteral("Quantidade 10.000 acima de 9.999 peças.")), resposta >= 0);
        QStringList perguntas;
        for (const Mensagem::Pedido& p : amb.pedidos())
            if (p.texto.startsWith(QStringLiteral("Quantidade ")) && p.texto.contains(QStringLiteral(" acima de ")))
                perguntas << p.texto;
        if (resposta < 0) {
            QCOMPARE(perguntas, QStringList());
        } else {
            // Asked once before anything was taken; "Não" the default.
            QVERIFY2(!perguntas.isEmpty(), qPrintable(amb.textos().join(QLatin1Char('|'))));
            QCOMPARE(perguntas.first(), pergunta);
            QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::NaoSim);
        }
        QCOMPARE(c.levado(w), levado);
        if (resposta == int(Mensagem::Resposta::Nao)) {
            QCOMPARE(perguntas.size(), 1);
            auto* campo = acha<QLineEdit>(w, c.campo);
            QCOMPARE(QApplication::focusWidget(), campo);
            QCOMPARE(campo->text(), pecas);
            QCOMPARE(campo->selectedText(), pecas);
        }
    }

    // A count field left holding a text it refused (a label the store lacks typed where the pieces go, a fraction,
    // a negative) and then a label scanned, of the product on the line or of another: the scan waits, named with
    // what the field refuses, never counting on from that text; the field keeps it in sight, selected, with the
    // keyboard; a save stores nothing of it. Once the clerk types the right count, that count is what is stored.
    void leituraSobreContagemRecusada_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("recusado");
        QTest::addColumn<QString>("lido");
        for (const char* janela : {"balanco", "ENTRADA", "PEDIDO"})
            for (const char* recusado : {"000503", "1,5", "-3"})
                for (const char* lido : {"010103", "020203"})
                    QTest::addRow("%s %s, lido %s", janela, recusado, lido) << janela << recusado << lido;
    }
    void leituraSobreContagemRecusada()
    {
        QFETCH(QString, janela);
        QFETCH(QString, recusado);
        QFETCH(QString, lido);
        Ambiente amb;
        loja();
        Loja()
            .referencia(QStringLiteral("0202"), QStringLiteral("SAIA"), {3})
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA SILVA"))
            .fornecedor(QStringLiteral("0001"), QStringLiteral("ALFA"));
        QWidget* w = Janelas::abre(janela);
        QVERIFY(w);
        QApplication::setActiveWindow(w);
        processa();
        const bool balanco = janela == QLatin1String("balanco");
        const QString campo = balanco ? QStringLiteral("E7") : QStringLiteral("X3");
        // What a save stores: the counts written, or the lines of the movement or the order.
        std::function<void()> grava;
        std::function<QString()> guardado;
        if (balanco) {
            grava = [w] { enter(acha(w, QStringLiteral("E7"))); };
            guardado = [] { return linhasDe(QStringLiteral("SELECT a1 || ' ' || a4 FROM bala")).join(';'); };
        } else if (janela == QLatin1String("ENTRADA")) {
            auto* tipo = acha<QComboBox>(w, QStringLiteral("EE5"));
            foca(tipo);
            tipo->setEditText(QStringLiteral("UMA ENTRADA"));
            enter(tipo);
            digitaEm(w, QStringLiteral("EE3"), QStringLiteral("ALFA"));
            grava = [] {
                tecla(Qt::Key_F2);
                processaTudo();
            };
            guardado = [] {
                return linhasDe(QStringLiteral("SELECT REFERENCIA || ' ' || X3 || ' ' || QTDA FROM ENTRA")).join(';');
            };
        } else {
            digitaEm(w, QStringLiteral("EE4"), QStringLiteral("P-77"));
            digitaEm(w, QStringLiteral("EE3"), QStringLiteral("maria silva"));
            enter(acha(w, QStringLiteral("EE3")));
            grava = [w] {
                acha<QAction>(w, QStringLiteral("rft"))->trigger();
                processaTudo();
            };
            guardado = [] {
                return linhasDe(QStringLiteral("SELECT REFERENCIA || ' ' || X3 || ' ' || QTDA FROM SAI")).join(';');
            };
        }
        enfileiraTeclas(QStringLiteral("010103\n"));
        esperaTeclas();
        QCOMPARE(texto(w, campo), QStringLiteral("1"));
        // The clerk types over the count and leaves it by Enter: refused, kept in sight.
        digitaEm(w, campo, recusado);
        enter(acha(w, campo));
        processaTudo();
        QCOMPARE(texto(w, campo), recusado);
        const QString motivo = motivoDaRecusa(acha(w, campo));
        QVERIFY(!motivo.isEmpty());
        amb.limpaMensagens();

        enfileiraTeclas(lido + QLatin1Char('\n'));
        esperaTeclas();
        // Named first on the line of refusals, before what it named already.
        const QString linha = texto(w, QStringLiteral("Recusa"));
        QVERIFY2(linha.startsWith(QStringLiteral("%1: %2").arg(lido, motivo)), qPrintable(linha));
        QCOMPARE(texto(w, campo), recusado);
        QCOMPARE(QApplication::focusWidget(), acha(w, campo));
        QCOMPARE(acha<QLineEdit>(w, campo)->selectedText(), recusado);
        QCOMPARE(amb.textos(), QStringList());
        grava();
        QCOMPARE(guardado(), QString());
        QCOMPARE(texto(w, campo), recusado);

        // The right count typed over it is the one stored.
        amb.limpaMensagens();
        digitaEm(w, campo, QStringLiteral("2"));
        grava();
        QCOMPARE(guardado(), balanco ? QStringLiteral("2 >010103-CAMISA LISA") : QStringLiteral("0101 2.0 2.0"));
    }

    // Any grid whose model says a cell holds pieces gets the question from the one cell editor, however the edit
    // ends; a cell of no limit takes any count without a word.
    void gradeDeOutraContagem_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("resposta"); // -1: no question
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<int>("papel");
        QTest::newRow("peças, Não") << 1 << int(Mensagem::Resposta::Nao) << "5" << -1;
        QTest::newRow("peças, Sim") << 1 << int(Mensagem::Resposta::Sim) << "12000" << CelulaPecas::PapelConfirmada;
        QTest::newRow("sem limite") << 0 << -1 << "12000" << int(Qt::EditRole);
    }
    void gradeDeOutraContagem()
    {
        QFETCH(int, coluna);
        QFETCH(int, resposta);
        QFETCH(QString, guardado);
        QFETCH(int, papel);
        Ambiente amb;
        GradeDeContagens modelo;
        QTableView g;
        g.setModel(&modelo);
        g.setItemDelegate(new EditorQuantidade(&g));
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        const QModelIndex celula = modelo.index(1, coluna);
        g.setCurrentIndex(celula);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_F2);
        processa();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("12000"));
        if (resposta >= 0)
            amb.responde(Mensagem::Resposta(resposta));
        // Left by an arrow: no key of its own ends the edit.
        QTest::keyClick(editor, Qt::Key_Down);
        processa();
        QCOMPARE(amb.textos(), resposta < 0 ? QStringList() : QStringList{LimitePecas::pergunta(12000, 9999)});
        QCOMPARE(modelo.data(celula, Qt::DisplayRole).toString(), guardado);
        QCOMPARE(modelo.papeis, papel < 0 ? QList<int>() : QList<int>{papel});
        if (resposta == int(Mensagem::Resposta::Nao)) {
            auto* aberto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(aberto);
            QCOMPARE(g.indexWidget(celula), aberto);
            QCOMPARE(aberto->selectedText(), QStringLiteral("12000"));
        }
    }
};

QTEST_MAIN(TstLimitePecas)
#include "tst_limitepecas.moc"
