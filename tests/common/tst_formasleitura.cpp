#include "common/codigoproduto.h"
#include "common/leitorcodigos.h"
#include "common/teclasespera.h"
#include "testkit/ambiente.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace tavra;

// Every timing shape a scanner or a person gives the code reader, each in the controls the counter's windows
// leave the focus in: the keys carry the window system's timestamps, as X stamps them, and either reach the
// program all at once (a busy machine) or one by one at their own pace (an idle one).

namespace {

// One key as the window system reports it: '\n' Enter, u'↵' the keypad's Enter, a capital letter or '*' with
// Shift held (its own key press and release around it, as a scanner sends them); `teclado` a digit of the
// keypad. The gap is from the key before, in ms.
struct Toque
{
    QChar c;
    int intervalo = 0;
};

constexpr char16_t EnterNumerico = u'\u21b5';

QList<Toque> toques(const QString& teclas, const QList<int>& intervalos)
{
    QList<Toque> t;
    for (int i = 0; i < teclas.size(); ++i)
        t.append({teclas.at(i), intervalos.value(i, intervalos.isEmpty() ? 1 : intervalos.constLast())});
    return t;
}

// The window system's clock as these keys read it; never 0 (a key the program made itself).
quint32& relogio()
{
    static quint32 t = 200000;
    return t;
}

QWidget* destino(QWidget* janela)
{
    if (QWidget* lista = QApplication::activePopupWidget())
        return lista->focusWidget() ? lista->focusWidget() : lista;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return janela->focusWidget() ? janela->focusWidget() : janela;
}

void envia(QWidget* janela, int tecla, Qt::KeyboardModifiers mod, const QString& texto, QEvent::Type tipo, bool carimbo)
{
    QKeyEvent k(tipo, tecla, mod, texto);
    k.setTimestamp(carimbo ? relogio() : 0);
    QApplication::sendEvent(destino(janela), &k);
}

// Sends the keys where the window system would: `noTempo` waits each gap of 10 ms or more within the shape
// before its key (an idle machine), otherwise every key goes at once and only the timestamps tell the gaps. Without
// `carimbo` the keys carry no timestamp and pass the reader untouched: the same keys as a field takes them typed.
void digita(QWidget* janela, const QList<Toque>& teclas, bool teclado, bool noTempo, bool carimbo, bool espera = true)
{
    QElapsedTimer desde;
    desde.start();
    for (const Toque& t : teclas) {
        relogio() += quint32(t.intervalo);
        // (The first key's gap is from the gesture before: nothing is held back meanwhile.)
        if (noTempo && t.intervalo >= 10 && &t != &teclas.constFirst()) {
            // Waits on the program's clock until the key is due, letting the reader's own timers run.
            const qint64 alvo = desde.elapsed() + t.intervalo;
            while (desde.elapsed() < alvo)
                QTest::qWait(int(alvo - desde.elapsed()));
        }
        const QChar c = t.c;
        const bool shift = c.isUpper() || c == QLatin1Char('*');
        Qt::KeyboardModifiers mod = shift ? Qt::ShiftModifier : Qt::NoModifier;
        int tecla = 0;
        QString texto(c);
        if (c == QLatin1Char('\n')) {
            tecla = Qt::Key_Return;
            texto = QStringLiteral("\r");
        } else if (c == QChar(EnterNumerico)) {
            tecla = Qt::Key_Enter;
            texto = QStringLiteral("\r");
            mod = Qt::KeypadModifier;
        } else if (c.isDigit()) {
            tecla = Qt::Key_0 + c.digitValue();
            if (teclado)
                mod = Qt::KeypadModifier;
        } else if (c == QLatin1Char('*')) {
            tecla = Qt::Key_Asterisk;
        } else {
            tecla = int(c.toUpper().unicode());
        }
        if (shift)
            envia(janela, Qt::Key_Shift, Qt::ShiftModifier, QString(), QEvent::KeyPress, carimbo);
        envia(janela, tecla, mod, texto, QEvent::KeyPress, carimbo);
        envia(janela, tecla, mod, texto, QEvent::KeyRelease, carimbo);
        if (shift)
            envia(janela, Qt::Key_Shift, Qt::NoModifier, QString(), QEvent::KeyRelease, carimbo);
    }
    // The next gesture comes well after this one.
    relogio() += 5000;
    if (!espera)
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!LeitorCodigos::algumRetendo(), 5000);
    QCoreApplication::processEvents();
}

// A window with the control a counter's window leaves the focus in, and what the window hears of it.
struct Controle
{
    QStringList lidos;
    QStringList escolhas; // what no take-back unsays: an Enter, a line chosen, a cell written
    QWidget w;
    QWidget* campo = nullptr;
    std::function<void()> prepara;

    explicit Controle(const QString& tipo)
    {
        w.resize(400, 300);
        new LeitorCodigos(&w, [this](const QString& c) { lidos << c; });
        if (tipo == QStringLiteral("código") || tipo == QLatin1String("quantidade")) {
            auto* l = new QLineEdit(&w);
            if (tipo == QLatin1String("quantidade"))
                l->setMaxLength(3);
            QObject::connect(l, &QLineEdit::returnPressed, &w, [this] { escolhas << QStringLiteral("Enter"); });
            campo = l;
            prepara = [=] {
                l->setText(tipo == QLatin1String("quantidade") ? QStringLiteral("1") : QString());
                l->selectAll();
                l->setModified(false);
            };
        } else if (tipo == QLatin1String("lista")) {
            // The price list of the sale: a letter typed there chooses a line.
            auto* c = new QComboBox(&w);
            c->addItems({"A VISTA", "0101 X", "A PRAZO", "BOLETO", "CARTAO"});
            QObject::connect(c, &QComboBox::activated, &w,
                             [=, this](int i) { escolhas << QStringLiteral("linha %1").arg(i); });
            campo = c;
            prepara = [=] {
                // On a line no letter of a label chooses by itself: any letter let through changes the line.
                c->setCurrentIndex(1);
                c->view()->keyboardSearch(QString());
            };
        } else {
            auto* g = new QTableWidget(3, 2, &w);
            g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
            QObject::connect(g, &QTableWidget::cellChanged, &w,
                             [=, this](int l, int c) { escolhas << QStringLiteral("célula %1 %2").arg(l).arg(c); });
            campo = g;
            prepara = [=, this] {
                QWidget* f = w.focusWidget();
                if (f && f->parentWidget() == g->viewport()) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(f, &esc);
                }
                for (int i = 0; i < 3; ++i)
                    g->setItem(i, 1, new QTableWidgetItem(QStringLiteral("abc")));
                g->setCurrentCell(0, 1);
            };
        }
        campo->move(0, 40);
        w.show();
        QApplication::setActiveWindow(&w);
    }

    void comeca()
    {
        prepara();
        teste::foca(campo);
        lidos.clear();
        escolhas.clear();
    }

    // Everything the window reads from the control.
    QStringList estado() const
    {
        QStringList e;
        if (auto* l = qobject_cast<QLineEdit*>(campo))
            e << l->text() << QString::number(l->cursorPosition()) << l->selectedText()
              << QString::number(l->isModified());
        if (auto* c = qobject_cast<QComboBox*>(campo))
            e << QString::number(c->currentIndex());
        if (auto* g = qobject_cast<QTableWidget*>(campo)) {
            const QWidget* f = w.focusWidget();
            e << QString::number(g->currentRow()) << QString::number(g->currentColumn())
              << QString::number(f && f->parentWidget() == g->viewport());
            for (int i = 0; i < g->rowCount(); ++i)
                e << (g->item(i, 1) ? g->item(i, 1)->text() : QString());
        }
        return e;
    }
};

} // namespace

class TstFormasLeitura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The store has the products whose labels are scanned here: a shape hands could also make is read by the
    // meaning of its keys. 090909 and the person's numbers are none of its codes.
    void init()
    {
        CodigoProduto::defineConsulta([](const QString& referencia, int tamanho) {
            static const QStringList etiquetas{"010101", "041202", "041203", "010103"};
            return etiquetas.contains(referencia + QStringLiteral("%1").arg(tamanho, 2, 10, QLatin1Char('0')));
        });
    }
    void cleanup() { CodigoProduto::defineConsulta({}); }

    // The rule on every shape, in every control. `codigos` are the codes read; `digitadas` the keys that stay
    // typing (from the end of the shape): the control ends exactly as those keys typed alone leave it, and the
    // window hears of it only what they tell it. A shape read whole as codes leaves the control as it was.
    void formas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("noTempo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QList<int>>("intervalos"); // per key, from the key before; the last repeats
        QTest::addColumn<bool>("teclado");          // the digits from the keypad
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<int>("digitadas"); // how many keys, at the end, are typing

        struct Forma
        {
            const char* nome;
            QString teclas;
            QList<int> intervalos;
            QStringList codigos;
            int digitadas = 0;
            bool teclado = false;
        };
        const QString etiqueta = QStringLiteral("010101\n");
        const QStringList umCodigo{QStringLiteral("010101")};
        const auto uniforme = [](int ms) { return QList<int>{1000, ms}; };
        const QList<Forma> formas = {
            // A scanner's pace, a wireless scanner's, up to the limit of that pace; past it, typing.
            {"a 1 ms", etiqueta, uniforme(1), umCodigo},
            {"a 4 ms", etiqueta, uniforme(4), umCodigo},
            {"a 5 ms", etiqueta, uniforme(5), umCodigo},
            {"a 6 ms", etiqueta, uniforme(6), umCodigo},
            {"a 10 ms", etiqueta, uniforme(10), umCodigo},
            {"a 24 ms", etiqueta, uniforme(24), umCodigo},
            {"a 25 ms", etiqueta, uniforme(25), umCodigo},
            {"a 26 ms", etiqueta, uniforme(26), {}, 7},
            {"a 30 ms", etiqueta, uniforme(30), {}, 7},
            {"a 40 ms", etiqueta, uniforme(40), {}, 7},
            // A wireless scanner's label with one key held back on its way (a busy machine): still a code; two
            // held back, or a shorter run with one, are typing.
            {"a 20 ms, uma 35 ms atrasada", etiqueta, {1000, 20, 20, 35, 20}, umCodigo},
            {"a 21 ms, o Enter 60 ms atrasado", etiqueta, {1000, 21, 21, 21, 21, 21, 60}, umCodigo},
            {"a 20 ms, duas 35 ms atrasadas", etiqueta, {1000, 20, 35, 20, 35, 20}, {}, 7},
            {"quatro a 20 ms, uma 35 ms atrasada", QStringLiteral("0101\n"), {1000, 20, 35, 20}, {}, 5},
            // Three gaps at a scanner's pace make a code whatever the others; three just slower do not.
            {"três a 5 ms, o resto a 60", etiqueta, {1000, 5, 5, 5, 60}, umCodigo},
            {"três a 6 ms, o resto a 60", etiqueta, {1000, 6, 6, 6, 60}, {}, 7},
            // A key held back by the machine, up to the longest a key of one scan comes late.
            {"três 30 a 40 ms atrasadas", etiqueta, {1000, 1, 30, 1, 40, 1, 35}, umCodigo},
            {"três 30 a 40 ms atrasadas, o resto a 4 ms", etiqueta, {1000, 4, 30, 4, 40, 4, 35}, umCodigo},
            {"uma no meio 80 ms atrasada", etiqueta, {1000, 1, 1, 80, 1}, umCodigo},
            {"uma no meio 119 ms atrasada", etiqueta, {1000, 1, 1, 119, 1}, umCodigo},
            {"uma no meio 120 ms atrasada", etiqueta, {1000, 1, 1, 120, 1}, umCodigo},
            {"uma no meio 121 ms atrasada", etiqueta, {1000, 1, 1, 121, 1}, {}, 7},
            {"Enter 40 ms atrasado", etiqueta, {1000, 1, 1, 1, 1, 1, 40}, umCodigo},
            {"Enter 120 ms atrasado", etiqueta, {1000, 1, 1, 1, 1, 1, 120}, umCodigo},
            {"Enter 121 ms atrasado", etiqueta, {1000, 1, 1, 1, 1, 1, 121}, {}, 7},
            // A scan, and the clerk's typing right behind it.
            {"código e digitação 20 ms depois",
             QStringLiteral("010101\n3\n"),
             {1000, 1, 1, 1, 1, 1, 1, 20, 150},
             umCodigo,
             2},
            {"código e dígitos 20 ms depois",
             QStringLiteral("010101\n25"),
             {1000, 1, 1, 1, 1, 1, 1, 20, 130},
             umCodigo,
             2},
            // A person's fast keys: never three gaps at a scanner's pace in one number.
            {"duas teclas a 5 ms e uma pausa", QStringLiteral("12\n"), {1000, 5, 300}, {}, 3},
            {"duas a 5 ms, pausa, duas a 5 ms", QStringLiteral("1234\n"), {1000, 5, 300, 5, 150}, {}, 5},
            {"três teclas a 1 ms e Enter", QStringLiteral("125\n"), uniforme(1), {}, 4},
            {"pares a 6 ms", QStringLiteral("150000\n"), {1000, 6, 60, 6, 60, 6, 60}, {}, 7},
            // Keys pressed together, which the window system stamps a few ms apart: pairs rolled 3 ms apart, four
            // keys within 10 ms. Only a code of the store is read from such a shape; a scan's own Enter comes right
            // behind its last key.
            {"pares a 3 ms", QStringLiteral("150000\n"), {1000, 3, 60, 3, 60, 3, 60}, {}, 7},
            {"quatro teclas em 10 ms", QStringLiteral("7384\n"), {1000, 3, 3, 4, 60}, {}, 5},
            {"três 30 a 40 ms atrasadas, etiqueta que a loja não tem",
             QStringLiteral("090909\n"),
             {1000, 1, 30, 1, 40, 1, 35},
             {},
             7},
            {"uma no meio 80 ms atrasada, etiqueta que a loja não tem",
             QStringLiteral("090909\n"),
             {1000, 1, 1, 80, 1},
             {QStringLiteral("090909")}},
            // Every length: a reference alone, a label, a label with its guards, too long; too short is typing.
            {"referência de quatro", QStringLiteral("0101\n"), uniforme(1), {QStringLiteral("0101")}},
            {"três dígitos", QStringLiteral("010\n"), uniforme(1), {}, 4},
            {"sete dígitos", QStringLiteral("0101011\n"), uniforme(1), {QStringLiteral("0101011")}},
            {"EAN-13", QStringLiteral("7891234567895\n"), uniforme(1), {QStringLiteral("7891234567895")}},
            {"etiqueta com as guardas", QStringLiteral("*010101*\n"), uniforme(1), {QStringLiteral("*010101*")}},
            {"guardas a 10 ms", QStringLiteral("*010101*\n"), uniforme(10), {QStringLiteral("*010101*")}},
            {"letras maiúsculas", QStringLiteral("AB0101\n"), uniforme(1), {QStringLiteral("AB0101")}},
            {"letras maiúsculas a 10 ms", QStringLiteral("AB0101\n"), uniforme(10), {QStringLiteral("AB0101")}},
            // The keypad.
            {"Enter do teclado numérico", QStringLiteral("010101") + QChar(EnterNumerico), uniforme(1), umCodigo},
            {"dígitos e Enter do teclado numérico", QStringLiteral("010101") + QChar(EnterNumerico), uniforme(1),
             umCodigo, 0, true},
            // A burst with a code no label of the store has in its middle: each read in its turn.
            {"rajada com um código estranho",
             QStringLiteral("010101\n0101011\n041202\n"),
             uniforme(1),
             {QStringLiteral("010101"), QStringLiteral("0101011"), QStringLiteral("041202")}},
            {"rajada a 10 ms",
             QStringLiteral("010101\n0101011\n041202\n"),
             uniforme(10),
             {QStringLiteral("010101"), QStringLiteral("0101011"), QStringLiteral("041202")}},
        };
        for (const char* tipo : {"código", "quantidade", "lista", "grade"})
            for (const bool noTempo : {false, true})
                for (const Forma& f : formas)
                    QTest::addRow("%s, %s, %s", f.nome, tipo, noTempo ? "no tempo" : "de uma vez")
                        << QString::fromUtf8(tipo) << noTempo << f.teclas << f.intervalos << f.teclado << f.codigos
                        << f.digitadas;
    }
    void formas()
    {
        QFETCH(QString, tipo);
        QFETCH(bool, noTempo);
        QFETCH(QString, teclas);
        QFETCH(QList<int>, intervalos);
        QFETCH(bool, teclado);
        QFETCH(QStringList, codigos);
        QFETCH(int, digitadas);
        Controle c(tipo);
        const QList<Toque> forma = toques(teclas, intervalos);

        // What the typing part alone leaves, typed.
        c.comeca();
        const QStringList antes = c.estado();
        digita(&c.w, forma.mid(forma.size() - digitadas), teclado, false, false);
        const QStringList esperado = c.estado();
        const QStringList escolhasEsperadas = c.escolhas;
        // (A drop-down takes no digits: there the typing changes nothing.)
        QVERIFY(digitadas == 0 || tipo == QLatin1String("lista") || esperado != antes || !escolhasEsperadas.isEmpty());

        c.comeca();
        digita(&c.w, forma, teclado, noTempo, true);
        QCOMPARE(c.lidos, codigos);
        QCOMPARE(c.estado(), esperado);
        QCOMPARE(c.escolhas, escolhasEsperadas);
    }

    // Codes scanned one after the other while the first waits to be handed over (a box up, a save that
    // waited), or while a refused wait is told: a code whose first keys the pace let through before its Enter
    // showed it a scan is read whole, and none of its keys is also typed after the codes or told as not used.
    // At a person's pace the same keys are typing.
    void leituraAtrasDeCodigos_data()
    {
        QTest::addColumn<bool>("recusa");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QStringList>("codigos");
        const QStringList dois{QStringLiteral("041203"), QStringLiteral("010103")};
        for (const bool recusa : {false, true}) {
            const char* momento = recusa ? "espera recusada" : "códigos retidos";
            QTest::addRow("%s, a 1 ms", momento) << recusa << 1 << dois;
            QTest::addRow("%s, a 10 ms", momento) << recusa << 10 << dois;
            QTest::addRow("%s, a 21 ms", momento) << recusa << 21 << dois;
            QTest::addRow("%s, a 24 ms", momento) << recusa << 24 << dois;
            QTest::addRow("%s, a 30 ms", momento) << recusa << 30 << QStringList();
        }
    }
    void leituraAtrasDeCodigos()
    {
        QFETCH(bool, recusa);
        QFETCH(int, intervalo);
        QFETCH(QStringList, codigos);
        Controle c(QStringLiteral("quantidade"));
        const QList<Toque> forma = toques(QStringLiteral("041203\n010103\n"), {1000, intervalo});
        c.comeca();
        digita(&c.w, forma, false, false, false);
        const QStringList digitado = c.estado();
        c.comeca();
        const QStringList antes = c.estado();

        QList<TeclasEspera::Digitada> naoUsadas;
        LeitorCodigos::retem(true);
        if (recusa) {
            // The keys as the refused wait hands them to the reader: every one at once, by its timestamp.
            LeitorCodigos* leitor = LeitorCodigos::de(c.campo);
            QVERIFY(leitor);
            for (const Toque& t : forma) {
                relogio() += quint32(t.intervalo);
                const bool enter = t.c == QLatin1Char('\n');
                QKeyEvent k(QEvent::KeyPress, enter ? int(Qt::Key_Return) : Qt::Key_0 + t.c.digitValue(),
                            Qt::NoModifier, enter ? QStringLiteral("\r") : QString(t.c));
                k.setTimestamp(relogio());
                leitor->separa(c.campo, &k, naoUsadas);
            }
            leitor->fimDaSeparacao(naoUsadas);
            relogio() += 5000;
        } else {
            digita(&c.w, forma, false, false, true, false);
        }
        LeitorCodigos::retem(false);
        QTRY_VERIFY_WITH_TIMEOUT(!LeitorCodigos::algumRetendo(), 5000);
        QCoreApplication::processEvents();

        QCOMPARE(c.lidos, codigos);
        QString naoUsado;
        for (const TeclasEspera::Digitada& d : std::as_const(naoUsadas))
            naoUsado += d.texto;
        if (recusa) {
            // Typing is told, and types nothing.
            QCOMPARE(naoUsado, codigos.isEmpty() ? QStringLiteral("041203\r010103\r") : QString());
            QCOMPARE(c.estado(), antes);
        } else {
            QCOMPARE(c.estado(), codigos.isEmpty() ? digitado : antes);
        }
    }
};

QTEST_MAIN(TstFormasLeitura)
#include "tst_formasleitura.moc"
