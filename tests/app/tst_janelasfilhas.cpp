// The windows that a screen opens over itself (the label sheet, the stock by size, the photo, the pickers)
// opened, closed and opened again from every screen that opens them, with the screens closed before and
// after them: no window may outlive what it points to, and the program must go on. Run under the
// sanitizers (scripts/test.sh --sanitize) a use of a window already freed stops the test.

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "common/trabalhodigitado.h"
#include "telas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tavra;
using teste::clica;

namespace {

// Closes a window as its close button does, what it holds typed given up (the question that asks first is tried
// in tst_trabalhodigitado), and lets the deferred deletions run.
void fecha(const QString& nome)
{
    if (QWidget* w = Janelas::existente(nome))
        TrabalhoDigitado::fechaSemPerguntar(w);
    teste::processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    teste::processa();
}

QWidget* abreTela(const QString& nome)
{
    QWidget* w = Janelas::abre(nome);
    teste::processa();
    return w;
}

void aciona(QWidget* tela, const QString& nome)
{
    auto* acao = tela->findChild<QAction*>(nome);
    QVERIFY2(acao && acao->isEnabled(), qPrintable(nome));
    acao->trigger();
    teste::processa();
}

// The stored movement's number on the movement or order screen; the order screen takes its label key
// from the number field.
void numero(QWidget* tela)
{
    auto* campo = teste::acha<QLineEdit>(tela, QStringLiteral("EE1"));
    campo->setText(QStringLiteral("00000001"));
    if (tela->objectName() == QLatin1String("PEDIDO"))
        teste::foca(campo);
}

// A screen that opens a window over itself, and the gesture that opens it.
struct Caso
{
    const char* nome;
    QString tela;  // the screen opened from the menu
    QString pai;   // the screen the window is opened from (tela, or one tela opened)
    QString filha; // the window opened over it
    void (*abrePai)(QWidget* tela);
    void (*abreFilha)(QWidget* pai);
};

const QList<Caso>& casos()
{
    static const QList<Caso> c = {
        {"labels from the movement", QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), QStringLiteral("ETI"),
         nullptr,
         [](QWidget* p) {
             numero(p);
             aciona(p, QStringLiteral("vcb"));
         }},
        {"labels from the order", QStringLiteral("PEDIDO"), QStringLiteral("PEDIDO"), QStringLiteral("ETI"), nullptr,
         [](QWidget* p) {
             numero(p);
             teste::tecla(Qt::Key_F4);
         }},
        {"labels from the order of the movement", QStringLiteral("ENTRADA"), QStringLiteral("PEDIDO"),
         QStringLiteral("ETI"), [](QWidget* t) { aciona(t, QStringLiteral("ytu")); },
         [](QWidget* p) {
             numero(p);
             teste::tecla(Qt::Key_F4);
         }},
        {"exchange from the movement", QStringLiteral("ENTRADA"), QStringLiteral("ENTRADA"), QStringLiteral("troca"),
         nullptr, [](QWidget* p) { aciona(p, QStringLiteral("dfgf")); }},
        {"stock by size from the sale", QStringLiteral("VENDA"), QStringLiteral("VENDA"), QStringLiteral("PSEST"),
         nullptr,
         [](QWidget* p) {
             // The reference typed, and the button clicked with the quantity left blank.
             teste::foca(teste::acha(p, QStringLiteral("Command9")));
             teste::acha<QLineEdit>(p, QStringLiteral("GR"))->setText(QStringLiteral("012301"));
             clica(p, QStringLiteral("Command9"));
         }},
        {"photo from the sale", QStringLiteral("VENDA"), QStringLiteral("VENDA"), QStringLiteral("fotos"), nullptr,
         [](QWidget* p) {
             auto* gr = teste::acha<QLineEdit>(p, QStringLiteral("GR"));
             teste::foca(gr);
             gr->clear();
             teste::digita(gr, QStringLiteral("012301"));
             teste::enter(gr);
             teste::processa();
             clica(p, QStringLiteral("Command12"));
         }},
        {"name search from the sale", QStringLiteral("VENDA"), QStringLiteral("VENDA"), QStringLiteral("BNOME"),
         nullptr, [](QWidget* p) { clica(p, QStringLiteral("Command11")); }},
        {"exchange from the sale", QStringLiteral("VENDA"), QStringLiteral("VENDA"), QStringLiteral("troca"), nullptr,
         [](QWidget* p) { clica(p, QStringLiteral("Command17")); }},
        {"supplier codes from the product", QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"),
         QStringLiteral("FORNECOD"), nullptr, [](QWidget* p) { clica(p, QStringLiteral("Command6")); }},
        {"groups from the stock query", QStringLiteral("CONSULTA"), QStringLiteral("CONSULTA"),
         QStringLiteral("GRUPOS"), nullptr, [](QWidget* p) { clica(p, QStringLiteral("Command1")); }},
    };
    return c;
}

// In which order the windows are closed and opened again.
enum class Ordem { FilhaDepoisPai, PaiDepoisFilha, FilhaReaberta, PaiReaberto };

} // namespace

class TstJanelasFilhas : public QObject
{
    Q_OBJECT

    // Opens the screen, the screen the window comes from and the window; true when all are on screen.
    bool abre(const Caso& c)
    {
        QWidget* tela = abreTela(c.tela);
        if (!tela)
            return false;
        if (c.abrePai)
            c.abrePai(tela);
        QWidget* pai = Janelas::existente(c.pai);
        if (!pai || !pai->isVisible())
            return false;
        c.abreFilha(pai);
        return teste::aberta(c.filha);
    }

    void fechaTelas(const Caso& c)
    {
        fecha(c.pai);
        fecha(c.tela);
    }

private Q_SLOTS:
    void init()
    {
        Janelas::limpaRegistro();
        registraTodasJanelas();
    }
    void cleanup() { Janelas::fechaTodas(); }

    void abreFechaReabre_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("ordem");
        const QList<QPair<Ordem, const char*>> ordens = {{Ordem::FilhaDepoisPai, "window, then screen"},
                                                         {Ordem::PaiDepoisFilha, "screen, then window"},
                                                         {Ordem::FilhaReaberta, "window opened again"},
                                                         {Ordem::PaiReaberto, "screen opened again"}};
        for (int i = 0; i < casos().size(); ++i)
            for (const auto& [ordem, nome] : ordens)
                QTest::addRow("%s, %s", casos().at(i).nome, nome) << i << int(ordem);
    }

    void abreFechaReabre()
    {
        QFETCH(int, caso);
        QFETCH(int, ordem);
        const Caso& c = casos().at(caso);
        teste::Ambiente amb;
        amb.respondeSim();
        teste::Loja().gradePadrao().referencia(QStringLiteral("0123"), QStringLiteral("CAMISA"), {},
                                               {{QStringLiteral("E4"), QStringLiteral("camisa.jpg")}});
        for (const QString& tabela : {QStringLiteral("ENTRA"), QStringLiteral("SAI")})
            teste::Loja().movimento(tabela, QStringLiteral("00000001"), QStringLiteral("0123"), {{1, 2}},
                                    {{QStringLiteral("ET"), QStringLiteral("SIM")}});

        QVERIFY2(abre(c), qPrintable(amb.textos().join(QLatin1Char('|'))));
        switch (Ordem(ordem)) {
        case Ordem::FilhaDepoisPai:
            fecha(c.filha);
            QVERIFY(!Janelas::existente(c.filha));
            fechaTelas(c);
            break;
        case Ordem::PaiDepoisFilha:
            fechaTelas(c);
            fecha(c.filha);
            break;
        case Ordem::FilhaReaberta:
            fecha(c.filha);
            c.abreFilha(Janelas::existente(c.pai));
            QVERIFY(teste::aberta(c.filha));
            fechaTelas(c);
            fecha(c.filha);
            break;
        case Ordem::PaiReaberto:
            fecha(c.filha);
            fechaTelas(c);
            QVERIFY(abre(c));
            fechaTelas(c);
            fecha(c.filha);
            break;
        }
        for (const QString& nome : {c.tela, c.pai, c.filha})
            QVERIFY2(!Janelas::existente(nome), qPrintable(nome));
        // The program goes on: the screen opens again as new.
        QVERIFY(abre(c));
    }

    // Every window closed, or destroyed while on screen (the program quitting), in the middle of the clerk's
    // work: a field being edited and a drop-down's list open. The list closes and the focus moves while the
    // window is being torn down; nothing may read the window or a field as what it was.
    void fechaNoMeioDoTrabalho_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<bool>("destroi");
        init();
        for (const QString& nome : Janelas::nomes())
            for (bool destroi : {false, true})
                QTest::addRow("%s %s", qPrintable(nome), destroi ? "destroyed on screen" : "closed") << nome << destroi;
    }
    void fechaNoMeioDoTrabalho()
    {
        QFETCH(QString, janela);
        QFETCH(bool, destroi);
        teste::Ambiente amb;
        QPointer<QWidget> w = teste::abreNaLojaPequena(janela);
        if (!w)
            return; // a window that does not stay on screen by itself
        for (QLineEdit* campo : w->findChildren<QLineEdit*>()) {
            if (campo->isVisible() && campo->isEnabled() && !campo->isReadOnly() &&
                !qobject_cast<QComboBox*>(campo->parentWidget())) {
                teste::foca(campo);
                QTest::keyClicks(campo, QStringLiteral("12"));
                break;
            }
        }
        for (QComboBox* lista : w->findChildren<QComboBox*>()) {
            if (lista->isVisible() && lista->isEnabled()) {
                lista->setFocus(Qt::TabFocusReason);
                lista->showPopup();
                break;
            }
        }
        teste::processa();
        if (destroi) {
            // A window of its own opened over it, its list dropped down: the list closes while the window
            // under it is being destroyed, and the focus goes back to the drop-down.
            auto* sobre = new QDialog(w);
            auto* lista = new QComboBox(sobre);
            lista->addItems({QStringLiteral("BOM"), QStringLiteral("CLIENTE")});
            sobre->show();
            QApplication::setActiveWindow(sobre);
            lista->setFocus(Qt::TabFocusReason);
            lista->showPopup();
            teste::processa();
            delete w.data();
        } else if (w) {
            // Typed there: the clerk gives it up when asked.
            if (!TrabalhoDigitado::perda(w).isEmpty())
                amb.respondeSim();
            w->close();
            teste::processa();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        teste::processa();
        QVERIFY(!QApplication::activePopupWidget());
        // The program goes on: the window opens again.
        QVERIFY(teste::abreNaLojaPequena(janela));
    }

    // As a new user met it: the label sheet opened and closed from the movement screen, then from the order
    // screen opened over it, and both screens closed.
    void etiquetasDoMovimentoEDoPedido()
    {
        teste::Ambiente amb;
        teste::Loja().gradePadrao().referencia(QStringLiteral("0123"), QStringLiteral("CAMISA"));
        for (const QString& tabela : {QStringLiteral("ENTRA"), QStringLiteral("SAI")})
            teste::Loja().movimento(tabela, QStringLiteral("00000001"), QStringLiteral("0123"), {{1, 2}},
                                    {{QStringLiteral("ET"), QStringLiteral("SIM")}});
        QWidget* entrada = abreTela(QStringLiteral("ENTRADA"));
        QVERIFY(entrada);
        numero(entrada);
        aciona(entrada, QStringLiteral("vcb"));
        QVERIFY(teste::aberta(QStringLiteral("ETI")));
        fecha(QStringLiteral("ETI"));
        aciona(entrada, QStringLiteral("ytu"));
        QWidget* pedido = Janelas::existente(QStringLiteral("PEDIDO"));
        QVERIFY(pedido && pedido->isVisible());
        numero(pedido);
        teste::tecla(Qt::Key_F4);
        QVERIFY(teste::aberta(QStringLiteral("ETI")));
        fecha(QStringLiteral("ETI"));
        fecha(QStringLiteral("PEDIDO"));
        fecha(QStringLiteral("ENTRADA"));
        QVERIFY(!Janelas::existente(QStringLiteral("ENTRADA")));
        QVERIFY(abreTela(QStringLiteral("ENTRADA")));
    }
};

QTEST_MAIN(TstJanelasFilhas)
#include "tst_janelasfilhas.moc"
