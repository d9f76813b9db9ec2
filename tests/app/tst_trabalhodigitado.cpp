// Work typed and not saved is never thrown away without a word. Every road that gives it up (the window's close by
// its key, its menu or the title bar's box, Limpa, a new record over it) asks the one question, Não its default;
// Não and Esc keep the work, only Sim lets it go. Every window of the registry is decided: it holds typed lines,
// with the roads that lose them tried below, or it holds none; a window added later fails until it is decided.

#include "app/aplicacao.h"
#include "app/programa.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/trabalhodigitado.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <functional>

Q_DECLARE_METATYPE(tavra::Mensagem::Resposta)

using namespace tavra;
using namespace tavra::teste;

namespace {

using Acao = std::function<void(QWidget*)>;

// A window that holds typed lines: the store it opens on, the lines typed (not saved), what it says it would lose
// and the roads that would lose them.
struct ComLinhas
{
    std::function<void()> loja;
    Acao digitaLinhas;
    QString perda;
    QMap<QString, Acao> caminhos;
};

// The lines of the window's grid that hold something.
int linhas(const QWidget* w)
{
    const auto* grade = acha<QAbstractItemView>(w, QStringLiteral("Grid1"));
    int n = 0;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        if (!celula(grade, i, 0).trimmed().isEmpty() || !celula(grade, i, 1).trimmed().isEmpty())
            ++n;
    return n;
}

void menu(QWidget* w, const QString& acao)
{
    acha<QAction>(w, acao)->trigger();
    processa();
}

// The title bar's close box and Alt+F4 alike: the window system asks the window to close.
void pelaBarra(QWidget* w)
{
    w->windowHandle()->close();
    processa();
}

void comTecla(QWidget* w, Qt::Key k)
{
    w->activateWindow();
    processa();
    tecla(k);
    processa();
}

QMap<QString, ComLinhas> janelasComLinhas()
{
    QMap<QString, ComLinhas> r;
    r.insert(QStringLiteral("ENTRADA"),
             {[] {
                  Loja()
                      .gradePadrao()
                      .fornecedor(QStringLiteral("000001"), QStringLiteral("CONFECÇÕES ALFA"))
                      .referencia(QStringLiteral("0002"), QStringLiteral("SAIA"), {1})
                      .referencia(QStringLiteral("0003"), QStringLiteral("BLUSA"), {1});
              },
              [](QWidget* w) {
                  foca(acha(w, QStringLiteral("EE5")));
                  enter(acha(w, QStringLiteral("EE5")));
                  editavel(w, QStringLiteral("EE3"), QStringLiteral("CONFECÇÕES ALFA"));
                  for (const char* ref : {"0002", "0003"}) {
                      digita(acha(w, QStringLiteral("GR")), QString::fromLatin1(ref));
                      enter(acha(w, QStringLiteral("GR")));
                      digita(acha(w, QStringLiteral("X1")), QStringLiteral("2"));
                      foca(acha(w, QStringLiteral("ET")));
                      tecla(Qt::Key_F1);
                      processa();
                  }
              },
              TrabalhoDigitado::Linhas,
              {{QStringLiteral("F3"), [](QWidget* w) { comTecla(w, Qt::Key_F3); }},
               {QStringLiteral("F3 Limpa"), [](QWidget* w) { menu(w, QStringLiteral("cxv")); }},
               {QStringLiteral("F9"), [](QWidget* w) { comTecla(w, Qt::Key_F9); }},
               {QStringLiteral("F9 Volta"), [](QWidget* w) { menu(w, QStringLiteral("uyiyui")); }},
               {QStringLiteral("barra de título"), pelaBarra}}});
    r.insert(QStringLiteral("PEDIDO"),
             {[] { Loja().gradePadrao().referencia(QStringLiteral("0013"), QStringLiteral("CALÇA JEANS"), {3}); },
              [](QWidget* w) {
                  for (int n = 0; n < 2; ++n) {
                      auto* gr = acha(w, QStringLiteral("GR"));
                      foca(gr);
                      digita(gr, QStringLiteral("0013"));
                      enter(gr);
                      foca(acha(w, QStringLiteral("X3")));
                      digita(acha(w, QStringLiteral("X3")), QStringLiteral("1"));
                      foca(acha(w, QStringLiteral("E7")));
                      tecla(Qt::Key_F1);
                      processa();
                  }
              },
              TrabalhoDigitado::Linhas,
              {{QStringLiteral("Limpa"), [](QWidget* w) { menu(w, QStringLiteral("hjjk")); }},
               {QStringLiteral("Volta"), [](QWidget* w) { menu(w, QStringLiteral("ujik")); }},
               {QStringLiteral("F6"), [](QWidget* w) { comTecla(w, Qt::Key_F6); }},
               {QStringLiteral("barra de título"), pelaBarra}}});
    r.insert(QStringLiteral("VENDA"),
             {[] { Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO")); },
              [](QWidget* w) { fechaEmDuasParcelas(w, QStringLiteral("000103")); },
              TrabalhoDigitado::Linhas,
              {{QStringLiteral("02- Nova venda"), [](QWidget* w) { clica(w, QStringLiteral("Command7")); }},
               {QStringLiteral("barra de título"), pelaBarra}}});
    return r;
}

// Windows that hold typed work whose roads their own tests try (the exchange: an item chosen, a product typed).
const QSet<QString> ProvadasEmOutroTeste{QStringLiteral("troca")};

// Windows that hold no lines typed for later saving: registers and settings saved as a whole, searches, lists,
// prints and menus.
const QSet<QString> SemLinhasDigitadas{
    QStringLiteral("ABRECX"),   QStringLiteral("AUTO"),     QStringLiteral("BNOME"),     QStringLiteral("BUDP"),
    QStringLiteral("BUSCAIXA"), QStringLiteral("BUSCON"),   QStringLiteral("BUSRECI"),   QStringLiteral("BUSVENDA"),
    QStringLiteral("CADSENHA"), QStringLiteral("CAIXA"),    QStringLiteral("CONBX"),     QStringLiteral("CONCLIE"),
    QStringLiteral("CONSULTA"), QStringLiteral("Cadastro"), QStringLiteral("Contas"),    QStringLiteral("DUPLI"),
    QStringLiteral("EMPRE"),    QStringLiteral("ETI"),      QStringLiteral("FECHACX"),   QStringLiteral("FORNE"),
    QStringLiteral("FORNECOD"), QStringLiteral("GRADE"),    QStringLiteral("GRUPOS"),    QStringLiteral("IMPECON2"),
    QStringLiteral("IMPECON4"), QStringLiteral("IMPEREFE"), QStringLiteral("INICIO"),    QStringLiteral("Impe"),
    QStringLiteral("Impecon"),  QStringLiteral("NAS"),      QStringLiteral("NP"),        QStringLiteral("OPERA"),
    QStringLiteral("OPERA2"),   QStringLiteral("PRODUTO"),  QStringLiteral("PSEST"),     QStringLiteral("Prod"),
    QStringLiteral("RECIBO"),   QStringLiteral("SALACAD"),  QStringLiteral("SENHA2"),    QStringLiteral("TELEFONE"),
    QStringLiteral("VERI"),     QStringLiteral("balanco"),  QStringLiteral("bxx"),       QStringLiteral("c2"),
    QStringLiteral("deve"),     QStringLiteral("fone"),     QStringLiteral("fotos"),     QStringLiteral("ini2"),
    QStringLiteral("msn"),      QStringLiteral("opera1"),   QStringLiteral("vendaimpre")};

} // namespace

class TstTrabalhoDigitado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // Every window of the registry is decided, and a window that holds typed lines says what it would lose.
    void janelasDecididas_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString& nome : Janelas::nomes())
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void janelasDecididas()
    {
        QFETCH(QString, janela);
        const bool comLinhas = janelasComLinhas().contains(janela) || ProvadasEmOutroTeste.contains(janela);
        QVERIFY2(comLinhas != SemLinhasDigitadas.contains(janela),
                 qPrintable(janela + QStringLiteral(": does it hold typed lines? Decide it here.")));
        Ambiente amb;
        QPointer<QWidget> w = Janelas::abre(janela);
        processa();
        if (!w || !w->isVisible())
            return;
        QCOMPARE(TrabalhoDigitado::definido(w), comLinhas);
        // As it opens, nothing is typed: no road asks.
        QCOMPARE(TrabalhoDigitado::perda(w), QString());
    }

    // Each road over lines typed: Não (the default, Enter's) and Esc keep the window and its lines; Sim lets them go.
    void caminhosPerguntam_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<Mensagem::Resposta>("resposta");
        const QMap<QString, ComLinhas> janelas = janelasComLinhas();
        for (auto j = janelas.cbegin(); j != janelas.cend(); ++j)
            for (const QString& caminho : j->caminhos.keys())
                for (const auto& [nome, resposta] :
                     {std::pair{"Não", Mensagem::Resposta::Nao}, std::pair{"Esc", Mensagem::Resposta::Cancela},
                      std::pair{"Sim", Mensagem::Resposta::Sim}})
                    QTest::addRow("%s, %s, %s", qPrintable(j.key()), qPrintable(caminho), nome)
                        << j.key() << caminho << resposta;
    }
    void caminhosPerguntam()
    {
        QFETCH(QString, janela);
        QFETCH(QString, caminho);
        QFETCH(Mensagem::Resposta, resposta);
        const ComLinhas c = janelasComLinhas().value(janela);
        Ambiente amb;
        c.loja();
        QPointer<QWidget> w = Janelas::abre(janela);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        c.digitaLinhas(w);
        const int digitadas = linhas(w);
        QVERIFY(digitadas > 0);
        QCOMPARE(TrabalhoDigitado::perda(w), c.perda);
        amb.limpaMensagens();
        amb.responde(resposta);
        c.caminhos.value(caminho)(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        processa();

        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().constFirst().tipo, Mensagem::Tipo::NaoSim);
        QVERIFY2(amb.pedidos().constFirst().texto.endsWith(QLatin1Char('\n') + c.perda),
                 qPrintable(amb.pedidos().constFirst().texto));
        if (resposta != Mensagem::Resposta::Sim) {
            QVERIFY(w && w->isVisible());
            QCOMPARE(linhas(w), digitadas);
            return;
        }
        // Given up: the window closed, or left empty for the next record.
        QVERIFY(!w || !w->isVisible() || linhas(w) == 0);
    }

    // Limpa leaves the window as a fresh one proposes it: the order's position back to ABERTO, so that it saves.
    void limpaDeixaOsPadroes()
    {
        const ComLinhas c = janelasComLinhas().value(QStringLiteral("PEDIDO"));
        Ambiente amb;
        c.loja();
        QWidget* w = Janelas::abre(QStringLiteral("PEDIDO"));
        processa();
        const QString aberto = acha<QComboBox>(w, QStringLiteral("B24"))->currentText();
        QCOMPARE(aberto, QStringLiteral("ABERTO"));
        c.digitaLinhas(w);
        amb.respondeSim();
        menu(w, QStringLiteral("hjjk"));
        QCOMPARE(linhas(w), 0);
        QCOMPARE(acha<QComboBox>(w, QStringLiteral("B24"))->currentText(), aberto);
        QCOMPARE(TrabalhoDigitado::perda(w), QString());
    }

    // A window no issue named: the gate on any window, whatever sends the close; the program's end asks too, and a
    // window kept stops it.
    void qualquerJanela()
    {
        Ambiente amb;
        QWidget w;
        QString perda = TrabalhoDigitado::Dados;
        TrabalhoDigitado::define(&w, [&perda] { return perda; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        pelaBarra(&w);
        QVERIFY(w.isVisible());
        QWidget menuPrincipal;
        QVERIFY(!shell::encerraPrograma(&menuPrincipal));
        QVERIFY(w.isVisible());
        const QString pergunta = QStringLiteral("\nOs dados digitados nesta tela serão perdidos.");
        QCOMPARE(amb.textos(), QStringList({QStringLiteral("Deseja fechar esta tela?") + pergunta,
                                            QStringLiteral("Deseja fechar esta tela?") + pergunta,
                                            QStringLiteral("Deseja sair do programa?") + pergunta}));
        // Nothing typed: it closes without a word.
        perda.clear();
        amb.limpaMensagens();
        QVERIFY(w.close());
        QVERIFY(amb.textos().isEmpty());
    }
};

QTEST_MAIN(TstTrabalhoDigitado)
#include "tst_trabalhodigitado.moc"
