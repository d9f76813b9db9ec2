#include "common/campomascara.h"
#include "common/codigoproduto.h"
#include "common/colagemcodigos.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "common/teclasespera.h"
#include "common/valordigitado.h"
#include "testkit/ambiente.h"
#include "testkit/filateclas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <bit>
#include <tuple>

using namespace tavra;
using teste::esperaTeclas;
using teste::foca;

namespace {

// A small window that takes codes: a field, a drop-down, a button that counts its presses and one that asks a
// question, a date, a field of three digits, a fixed list, a grid whose cells take typing and a button that
// opens a plain window of its own, as the counter's windows have.
struct Janela
{
    QWidget w;
    QLineEdit* campo = new QLineEdit(&w);
    QComboBox* lista = new QComboBox(&w);
    QPushButton* botao = new QPushButton(QStringLiteral("Grava"), &w);
    QPushButton* pergunta = new QPushButton(QStringLiteral("Estorno"), &w);
    CampoMascara* data = new CampoMascara(&w);
    QLineEdit* curto = new QLineEdit(&w);
    QLineEdit* valor = new QLineEdit(&w);  // an amount, as VALOR PAGO
    QLineEdit* recusa = new QLineEdit(&w); // refuses what Enter leaves it with, as a price field does
    QComboBox* escolha = new QComboBox(&w);
    QTableWidget* grade = new QTableWidget(2, 2, &w);
    QPushButton* abre = new QPushButton(QStringLiteral("Cadastro"), &w);
    QWidget cadastro; // opened from the window, as the customer register beside the sale's customer
    QLineEdit* nome = new QLineEdit(&cadastro);
    QStringList lidos;
    QStringList atalhos;
    int pressionado = 0;
    int enters = 0;
    int respostaSim = 0;
    bool perguntando = false;
    bool lidoDuranteAPergunta = false;
    bool focaCampoAoLer = false; // as the counter's windows: after a code the code field has the focus

    Janela()
    {
        lista->addItems({QStringLiteral("A VISTA"), QStringLiteral("A PRAZO")});
        lista->setEditable(true);
        lista->move(0, 30);
        botao->move(0, 60);
        pergunta->move(0, 90);
        data->setMascara(QStringLiteral("##/##/####"));
        data->move(0, 120);
        curto->setMaxLength(3);
        curto->move(0, 150);
        valor->move(150, 150);
        recusa->move(150, 180);
        // The refusal box, then the focus back on the field once the box returned: queued, as it is in the
        // program's fields.
        QObject::connect(recusa, &QLineEdit::returnPressed, &w, [this] {
            QMessageBox::warning(&w, QStringLiteral("Tavra"), QStringLiteral("Valor inválido."));
            QTimer::singleShot(0, recusa, [this] {
                recusa->setFocus(Qt::OtherFocusReason);
                recusa->selectAll();
            });
        });
        escolha->addItems({QStringLiteral("A VISTA"), QStringLiteral("0101 X"), QStringLiteral("A PRAZO")});
        escolha->move(0, 180);
        grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        grade->setItem(0, 1, new QTableWidgetItem(QStringLiteral("abc")));
        grade->setGeometry(0, 210, 200, 80);
        abre->move(0, 300);
        QObject::connect(abre, &QPushButton::clicked, &w, [this] { cadastro.show(); });
        w.resize(300, 340);
        QObject::connect(campo, &QLineEdit::returnPressed, &w, [this] { ++enters; });
        QObject::connect(botao, &QPushButton::clicked, &w, [this] { ++pressionado; });
        QObject::connect(pergunta, &QPushButton::clicked, &w, [this] {
            perguntando = true;
            QMessageBox caixa(QMessageBox::Question, QStringLiteral("Tavra"), QStringLiteral("Estorna?"),
                              QMessageBox::Yes | QMessageBox::No, &w);
            caixa.setDefaultButton(QMessageBox::Yes);
            if (caixa.exec() == QMessageBox::Yes)
                ++respostaSim;
            perguntando = false;
        });
        // The window's shortcuts (a save on F2, a line posted on F1, a button's Alt+letter, Esc): each notes what
        // the drop-downs hold when it acts.
        for (const QKeySequence& atalho : {QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F1),
                                           QKeySequence(Qt::ALT | Qt::Key_G), QKeySequence(Qt::Key_Escape)})
            QObject::connect(new QShortcut(atalho, &w), &QShortcut::activated, &w, [this, atalho] {
                atalhos << atalho.toString() + QLatin1Char(' ') + lista->currentText() + QLatin1Char('|') +
                               escolha->currentText();
            });
        new LeitorCodigos(&w, [this](const QString& c) {
            lidos << c;
            lidoDuranteAPergunta |= perguntando;
            if (focaCampoAoLer)
                campo->setFocus(Qt::OtherFocusReason);
        });
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

} // namespace

// ---- The rule proven over the shapes a scanner and a person make ----

namespace {

// One key of a shape: the character ('\n' is Enter) and its gap after the key before it, in ms.
struct Toque
{
    QChar c;
    int intervalo = 0;
    bool repetida = false; // reported by the window system as a key held down
};
using Forma = QList<Toque>;

Forma digitos(const QString& texto, const QList<int>& intervalos)
{
    Forma f;
    for (int i = 0; i < texto.size(); ++i)
        f.append({texto.at(i), intervalos.value(i, intervalos.isEmpty() ? 1 : intervalos.constLast())});
    return f;
}

// The label 041202 and its Enter, behind the label 010101 scanned just before: the seven gaps are the one from
// that Enter to the first key, the five between the keys and the Enter's; those in `atrasadas` (a bit each)
// come `atraso` ms late.
Forma leituraAtrasada(int atrasadas, int atraso)
{
    Forma f = digitos(QStringLiteral("010101\n"), {1000, 1});
    const QString etiqueta = QStringLiteral("041202\n");
    for (int i = 0; i < 7; ++i)
        f.append({etiqueta.at(i), 1 + ((atrasadas >> i) & 1 ? atraso : 0)});
    return f;
}

// Whether a late label stays a code by the rule: three of its six gaps of its own (the first, from the code
// before, is no gap of its run) at a scanner's pace, or its Enter (the last) right behind its last digit.
bool continuaCodigo(int atrasadas)
{
    return 6 - std::popcount(unsigned(atrasadas & 0b1111110)) >= LeitorCodigos::TeclasNoRitmo ||
           !(atrasadas & 0b1000000);
}

// A person's shapes: every gap 40-200 ms; fast pairs, 15 ms between the keys of a pair; a key held down
// repeating at 20-40 ms a key; and keys pressed together, which the window system stamps a few ms apart: a
// document number rolled in pairs 3 ms apart, four keys within 10 ms, a key held down that the keyboard repeats
// after 100 ms, every 5 to 25 ms, behind a key rolled onto it; each ended by an Enter 15-90 ms after the last key.
QList<std::pair<QString, Forma>> formasDePessoa()
{
    QList<std::pair<QString, Forma>> r;
    QRandomGenerator gerador(72);
    const auto enter = [](Forma f, int depois) {
        f.append({QLatin1Char('\n'), depois});
        return f;
    };
    for (int enterMs : {15, 40, 90}) {
        for (int i = 40; i <= 200; i += 20)
            r.append({QStringLiteral("à mão a %1 ms, Enter %2 ms depois").arg(i).arg(enterMs),
                      enter(digitos(QStringLiteral("150000"), {1000, i}), enterMs)});
        for (int n = 0; n < 20; ++n) {
            Forma f{{QLatin1Char('1'), 1000}};
            for (int k = 0; k < 7; ++k)
                f.append({QChar(u'0' + gerador.bounded(10)), int(gerador.bounded(40, 201))});
            r.append({QStringLiteral("à mão, intervalos sorteados %1, Enter %2 ms depois").arg(n).arg(enterMs),
                      enter(f, enterMs)});
        }
        for (int entrePares = 40; entrePares <= 200; entrePares += 40) {
            Forma f{{QLatin1Char('1'), 1000}};
            const QString resto = QStringLiteral("5000001");
            for (int k = 0; k < resto.size(); ++k)
                f.append({resto.at(k), k % 2 == 0 ? 15 : entrePares});
            r.append(
                {QStringLiteral("em pares a 15 ms, %1 ms entre pares, Enter %2 ms depois").arg(entrePares).arg(enterMs),
                 enter(f, enterMs)});
        }
        for (int ritmo = 20; ritmo <= 40; ritmo += 5) {
            for (int vezes : {5, 25}) {
                Forma f{{QLatin1Char('8'), 1000}};
                for (int k = 1; k < vezes; ++k)
                    f.append({QLatin1Char('8'), ritmo, true});
                r.append({QStringLiteral("tecla segurada a %1 ms, %2 vezes, Enter %3 ms depois")
                              .arg(ritmo)
                              .arg(vezes)
                              .arg(enterMs),
                          enter(f, enterMs)});
            }
        }
        for (int entrePares : {40, 80, 150}) {
            Forma f = digitos(QStringLiteral("483726"), {1000, 3});
            for (int k = 2; k < f.size(); k += 2)
                f[k].intervalo = entrePares;
            r.append({QStringLiteral("três pares a 3 ms, %1 ms entre pares, Enter %2 ms depois")
                          .arg(entrePares)
                          .arg(enterMs),
                      enter(f, enterMs)});
        }
        for (const QList<int>& juntas : {QList<int>{1000, 3, 3, 4}, QList<int>{1000, 1, 2, 2}})
            r.append({QStringLiteral("quatro teclas em %1 ms, Enter %2 ms depois")
                          .arg(juntas.at(1) + juntas.at(2) + juntas.at(3))
                          .arg(enterMs),
                      enter(digitos(QStringLiteral("7384"), juntas), enterMs)});
        for (int ritmo : {5, 10, 20, 25}) {
            for (int rolada : {15, 60}) {
                Forma f{{QLatin1Char('5'), 1000}, {QLatin1Char('0'), rolada}, {QLatin1Char('0'), 100, true}};
                for (int k = 0; k < 20; ++k)
                    f.append({QLatin1Char('0'), ritmo, true});
                r.append({QStringLiteral("5 e 0 segurado, 100 ms e a %1 ms, 0 %2 ms depois do 5, Enter %3 ms depois")
                              .arg(ritmo)
                              .arg(rolada)
                              .arg(enterMs),
                          enter(f, enterMs)});
            }
        }
    }
    return r;
}

// The keys of the run a shape ends with, their gaps and which were reported as repeats, as the rule takes them.
std::tuple<QString, QList<quint32>, QList<bool>> corridaFinal(const Forma& f)
{
    QString teclas;
    QList<quint32> intervalos;
    QList<bool> repetidas;
    for (int i = int(f.size()) - 2; i >= 0 && f.at(i).c != QLatin1Char('\n'); --i) {
        teclas.prepend(f.at(i).c);
        intervalos.prepend(quint32(f.at(i + 1).intervalo));
        repetidas.prepend(f.at(i).repetida);
    }
    return {teclas, intervalos, repetidas};
}

// The window system's clock as the synthetic keys read it.
quint32& relogio()
{
    static quint32 t = 100000;
    return t;
}

// Sends a shape's keys, one by one and at once (no timer, no wait), where the window system delivers them: the
// focus of `janela`. With `carimbo` false they carry no timestamp, which no reader looks at: the keys as a
// field takes them typed.
void envia(QWidget* janela, const Forma& forma, bool carimbo = true)
{
    for (const Toque& t : forma) {
        relogio() += quint32(t.intervalo);
        const bool enter = t.c == QLatin1Char('\n');
        const int tecla = enter ? int(Qt::Key_Return) : Qt::Key_0 + t.c.digitValue();
        const QString texto = enter ? QStringLiteral("\r") : QString(t.c);
        for (QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QWidget* alvo = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                              : janela->focusWidget();
            if (!alvo)
                alvo = janela;
            QKeyEvent k(tipo, tecla, Qt::NoModifier, texto, t.repetida);
            k.setTimestamp(carimbo ? relogio() : 0);
            QApplication::sendEvent(alvo, &k);
        }
    }
    relogio() += 5000;
}

// A control of every kind the windows put the focus in, each with what its window may hear from it.
struct Campos
{
    QStringList lidos;
    QStringList sinais; // declared before the window, which its controls still tell as it closes
    QWidget w;
    QWidget* campo = nullptr;
    std::function<void()> prepara;

    static QStringList tipos()
    {
        return {"linha selecionada", "linha, cursor no meio",  "quantidade de 3 dígitos", "máscara",
                "texto longo",       "texto rico selecionado", "lista que completa",      "lista fixa",
                "célula da grade",   "caixa numérica",         "controle desconhecido"};
    }

    explicit Campos(const QString& tipo)
    {
        w.resize(400, 300);
        // The focus stays where it was, as in a window whose quantity keeps it after each code.
        new LeitorCodigos(&w, [this](const QString& c) { lidos << c; });
        const auto anota = [this](const QString& s) { sinais << s; };
        if (tipo.startsWith(QLatin1String("linha")) || tipo.startsWith(QLatin1String("quantidade")) ||
            tipo == QStringLiteral("máscara")) {
            QLineEdit* l = tipo == QStringLiteral("máscara") ? new CampoMascara(&w) : new QLineEdit(&w);
            if (auto* m = qobject_cast<CampoMascara*>(l))
                m->setMascara(QStringLiteral("##/##/####"));
            if (tipo.startsWith(QLatin1String("quantidade")))
                l->setMaxLength(3);
            QObject::connect(l, &QLineEdit::textChanged, &w, [=](const QString& t) { anota("textChanged " + t); });
            QObject::connect(l, &QLineEdit::returnPressed, &w, [=] { anota(QStringLiteral("returnPressed")); });
            campo = l;
            prepara = [=] {
                if (auto* m = qobject_cast<CampoMascara*>(l))
                    m->setTexto(QStringLiteral("15/03/2020"));
                else
                    l->setText(tipo.startsWith(QLatin1String("quantidade")) ? QStringLiteral("1")
                               : tipo.endsWith(QLatin1String("meio"))       ? QStringLiteral("ENTREGAR")
                                                                            : QStringLiteral("50,00"));
                l->setModified(false);
                if (tipo.endsWith(QLatin1String("meio")))
                    l->setCursorPosition(3);
                else if (tipo == QStringLiteral("máscara"))
                    l->setCursorPosition(0);
                else
                    l->selectAll();
            };
        } else if (tipo == QLatin1String("texto longo")) {
            auto* t = new QPlainTextEdit(&w);
            QObject::connect(t, &QPlainTextEdit::textChanged, &w, [=] { anota("textChanged " + t->toPlainText()); });
            campo = t;
            prepara = [=] {
                t->setPlainText(QStringLiteral("ENTREGAR"));
                t->moveCursor(QTextCursor::End);
                t->document()->setModified(false);
            };
        } else if (tipo == QLatin1String("texto rico selecionado")) {
            auto* t = new QTextEdit(&w);
            QObject::connect(t, &QTextEdit::textChanged, &w, [=] { anota("textChanged " + t->toPlainText()); });
            campo = t;
            prepara = [=] {
                t->setHtml(QStringLiteral("<b>ENTREGAR</b> AMANHÃ"));
                QTextCursor c(t->document());
                c.setPosition(9);
                c.setPosition(15, QTextCursor::KeepAnchor);
                t->setTextCursor(c);
                t->document()->setModified(true);
            };
        } else if (tipo.startsWith(QLatin1String("lista"))) {
            auto* c = new QComboBox(&w);
            c->addItems({"A VISTA", "0101 X", "041202 Y", "1 PECA", "8 PECAS", "A PRAZO"});
            if (tipo == QLatin1String("lista que completa")) {
                c->setEditable(true);
                instalaComboAutoCompleta(c);
            }
            QObject::connect(c, &QComboBox::activated, &w,
                             [=](int i) { anota(QStringLiteral("activated %1").arg(i)); });
            QObject::connect(c, &QComboBox::currentIndexChanged, &w,
                             [=](int i) { anota(QStringLiteral("currentIndexChanged %1").arg(i)); });
            campo = c;
            prepara = [=] {
                // What an Enter added, and what the keys typed before sought in the list.
                while (c->count() > 6)
                    c->removeItem(6);
                c->setCurrentIndex(0);
                c->view()->keyboardSearch(QString());
            };
        } else if (tipo == QStringLiteral("célula da grade")) {
            auto* g = new QTableWidget(3, 2, &w);
            g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
            QObject::connect(g, &QTableWidget::cellChanged, &w,
                             [=](int l, int c) { anota(QStringLiteral("cellChanged %1 %2").arg(l).arg(c)); });
            campo = g;
            prepara = [=, this] {
                if (editando(g)) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(w.focusWidget(), &esc);
                }
                g->setItem(0, 1, new QTableWidgetItem(QStringLiteral("abc")));
                g->setCurrentCell(0, 1);
            };
        } else if (tipo == QStringLiteral("caixa numérica")) {
            auto* s = new QSpinBox(&w);
            s->setRange(0, 99999);
            QObject::connect(s, &QSpinBox::valueChanged, &w,
                             [=](int v) { anota(QStringLiteral("valueChanged %1").arg(v)); });
            campo = s;
            prepara = [=] {
                s->setValue(5);
                s->selectAll();
            };
        } else {
            if (tipo != QStringLiteral("controle desconhecido"))
                qFatal("%s", qPrintable(tipo));
            auto* d = new Desconhecido(&w);
            campo = d;
            prepara = [=] { d->recebidas.clear(); };
        }
        campo->move(0, 40);
        w.show();
        QApplication::setActiveWindow(&w);
    }

    // A control the reader knows nothing of: it notes the keys it gets.
    class Desconhecido : public QWidget
    {
    public:
        using QWidget::QWidget;
        QString recebidas;

    protected:
        void keyPressEvent(QKeyEvent* k) override { recebidas += k->text(); }
    };

    // A cell's editor has the focus.
    static bool editando(const QTableWidget* g)
    {
        const QWidget* f = g->window()->focusWidget();
        return f && f->parentWidget() == g->viewport();
    }

    // Everything the window reads from the control.
    QStringList estado() const
    {
        QStringList e;
        QLineEdit* l = qobject_cast<QLineEdit*>(campo);
        if (auto* c = qobject_cast<QComboBox*>(campo)) {
            e << QString::number(c->currentIndex()) << c->currentText();
            l = c->lineEdit();
        }
        if (auto* s = qobject_cast<QSpinBox*>(campo)) {
            e << QString::number(s->value());
            l = s->findChild<QLineEdit*>();
        }
        if (l)
            e << l->text() << l->displayText() << QString::number(l->cursorPosition())
              << QString::number(l->selectionStart()) << l->selectedText() << QString::number(l->isModified());
        if (auto* t = qobject_cast<QPlainTextEdit*>(campo))
            e << t->toPlainText() << QString::number(t->textCursor().anchor())
              << QString::number(t->textCursor().position()) << QString::number(t->document()->isModified());
        if (auto* t = qobject_cast<QTextEdit*>(campo))
            e << t->toHtml() << QString::number(t->textCursor().anchor()) << QString::number(t->textCursor().position())
              << QString::number(t->document()->isModified());
        if (auto* g = qobject_cast<QTableWidget*>(campo)) {
            e << QString::number(g->currentRow()) << QString::number(g->currentColumn())
              << QString::number(editando(g));
            for (int i = 0; i < g->rowCount(); ++i)
                for (int c = 0; c < g->columnCount(); ++c)
                    e << (g->item(i, c) ? g->item(i, c)->text() : QString());
        }
        if (auto* d = dynamic_cast<Desconhecido*>(campo))
            e << d->recebidas;
        return e;
    }

    // What the same keys typed leave in the control (they pass the reader untouched without a timestamp).
    std::pair<QStringList, QStringList> digitado(const Forma& forma)
    {
        comeca();
        envia(&w, forma, false);
        return {estado(), sinais};
    }

    // The value signals that say the control holds what it holds now.
    QStringList valores() const
    {
        QStringList v;
        if (auto* c = qobject_cast<QComboBox*>(campo))
            v << QStringLiteral("currentIndexChanged %1").arg(c->currentIndex()) << "textChanged " + c->currentText();
        if (auto* s = qobject_cast<QSpinBox*>(campo))
            v << QStringLiteral("valueChanged %1").arg(s->value());
        if (auto* l = qobject_cast<QLineEdit*>(campo))
            v << "textChanged " + l->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(campo))
            v << "textChanged " + t->toPlainText();
        if (auto* t = qobject_cast<QTextEdit*>(campo))
            v << "textChanged " + t->toPlainText();
        return v;
    }

    void comeca()
    {
        prepara();
        if (QApplication::focusWidget() != campo) {
            campo->setFocus(Qt::OtherFocusReason);
        }
        sinais.clear();
        lidos.clear();
    }
};

} // namespace

namespace {

// What a control's window hears from it that no take-back unsays: a choice, an Enter, a cell written.
bool sinalDeEscolha(const QString& s)
{
    return s.startsWith(QLatin1String("activated")) || s.startsWith(QLatin1String("returnPressed")) ||
           s.startsWith(QLatin1String("cellChanged"));
}

// A scan: the codes read, the control exactly as before, and the last word its window had of each of its
// values the value it holds.
bool confereLeitura(Campos& c, const Forma& forma, const QStringList& codigos)
{
    c.comeca();
    const QStringList antes = c.estado();
    const QStringList volta = c.valores();
    envia(&c.w, forma);
    QHash<QString, QString> ultimo;
    bool escolha = false;
    for (const QString& s : std::as_const(c.sinais)) {
        escolha |= sinalDeEscolha(s);
        ultimo.insert(s.section(QLatin1Char(' '), 0, 0), s);
    }
    bool voltou = true;
    for (const QString& s : std::as_const(ultimo))
        voltou &= volta.contains(s);
    if (c.lidos == codigos && c.estado() == antes && !escolha && voltou)
        return true;
    qWarning() << "lidos" << c.lidos << "estado" << c.estado() << "antes" << antes << "sinais" << c.sinais;
    return false;
}

// Typing: no code, and the control as the same keys typed leave it, with the same signals.
bool confereDigitacao(Campos& c, const Forma& forma, const Forma& digitada, const QStringList& codigos)
{
    const auto [estado, sinais] = c.digitado(digitada);
    c.comeca();
    envia(&c.w, forma);
    if (c.lidos == codigos && c.estado() == estado && c.sinais == sinais)
        return true;
    qWarning() << "lidos" << c.lidos << "estado" << c.estado() << "esperado" << estado << "sinais" << c.sinais
               << "esperados" << sinais;
    return false;
}

} // namespace

class TstLeitorCodigos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The store of these windows has the products whose labels the tests scan: a scan whose timing alone hands
    // could have made is read by its meaning. 041203, 150000 and the person's numbers are none of its codes.
    void init()
    {
        CodigoProduto::defineConsulta([](const QString& referencia, int tamanho) {
            static const QStringList etiquetas{"010101", "010102", "010103", "010104", "041202",
                                               "020502", "020503", "020511", "001203", "030303"};
            return etiquetas.contains(referencia + QStringLiteral("%1").arg(tamanho, 2, 10, QLatin1Char('0')));
        });
    }
    void cleanup()
    {
        teste::FilaTeclas::defineAoEsvaziar({});
        CodigoProduto::defineConsulta({});
    }

    // A burst of codes is read whole wherever the keyboard is: nothing typed, chosen or pressed.
    void rajadaOndeQuerQueEsteja_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::newRow("campo") << "campo";
        QTest::newRow("campo com texto digitado") << "texto";
        QTest::newRow("lista") << "lista";
        QTest::newRow("lista aberta") << "aberta";
        QTest::newRow("botao") << "botao";
    }
    void rajadaOndeQuerQueEsteja()
    {
        QFETCH(QString, onde);
        Janela j;
        const QString textoAntes = onde == QLatin1String("texto") ? QStringLiteral("12") : QString();
        j.campo->setText(textoAntes);
        if (onde == QLatin1String("lista") || onde == QLatin1String("aberta"))
            foca(j.lista);
        else if (onde == QLatin1String("botao"))
            foca(j.botao);
        else
            foca(j.campo);
        if (onde == QLatin1String("aberta")) {
            j.lista->showPopup();
            QTRY_VERIFY(QApplication::activePopupWidget());
        }
        // Nothing chosen yet: a list dropped down has its first line lit, which an Enter would choose.
        j.lista->setEditText(QString());
        const int indice = j.lista->currentIndex();

        teste::FilaTeclas::enfileira(QStringLiteral("010101\n000202\n4567890123\n"));
        esperaTeclas();

        QCOMPARE(j.lidos, QStringList({"010101", "000202", "4567890123"}));
        QCOMPARE(j.campo->text(), textoAntes);
        QCOMPARE(j.lista->currentIndex(), indice);
        QCOMPARE(j.lista->currentText(), QString());
        QCOMPARE(j.pressionado, 0);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // A person's keys reach the field they were typed in, in order, and their Enter does what Enter does;
    // a short run at a scanner's pace is no code either.
    void digitacaoChegaAoCampo_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("devagar") << "1234" << 150 << "1234";
        QTest::newRow("oitenta ms") << "010101" << 80 << "010101";
        QTest::newRow("codigo inteiro a mao, com Enter") << "010101\n" << 100 << "010101";
        QTest::newRow("rapido mas curto") << "12\n" << 1 << "12";
    }
    void digitacaoChegaAoCampo()
    {
        QFETCH(QString, teclas);
        QFETCH(int, intervalo);
        QFETCH(QString, texto);
        Janela j;
        foca(j.campo);
        teste::FilaTeclas::digitaAMao(teclas, intervalo);
        esperaTeclas();
        QCOMPARE(j.campo->text(), texto);
        QVERIFY(j.lidos.isEmpty());
        QCOMPARE(j.enters, int(teclas.count(QLatin1Char('\n'))));
    }

    // Typed by hand, then scanned: the typing stays in its field and the code is read apart from it.
    void digitadoEDepoisLido()
    {
        Janela j;
        foca(j.campo);
        teste::FilaTeclas::digitaAMao(QStringLiteral("3"));
        teste::FilaTeclas::enfileira(QStringLiteral("010101\n"));
        esperaTeclas();
        QCOMPARE(j.campo->text(), QStringLiteral("3"));
        QCOMPARE(j.lidos, QStringList({"010101"}));
    }

    // The keys of one scan that reach the program in two parts, the first let through as typing after the wait:
    // their timestamps show one scan, and the keys let through are taken back from the field.
    void leituraEmDuasPartes()
    {
        Janela j;
        foca(j.campo);
        j.campo->setText(QStringLiteral("7"));
        teste::FilaTeclas::enfileira(QStringLiteral("0101"));
        esperaTeclas();
        QCOMPARE(j.campo->text(), QStringLiteral("70101"));
        teste::FilaTeclas::enfileiraEmSeguida(QStringLiteral("01\n"));
        esperaTeclas();
        QCOMPARE(j.lidos, QStringList({"010101"}));
        QCOMPARE(j.campo->text(), QStringLiteral("7"));
        QCOMPARE(j.enters, 0);
    }

    // The keys of one scan let through as typing before the rest came are taken back from wherever they went,
    // and only as far as they went in: each control is as the clerk left it, text, cursor, selection, line
    // and cell, and the code is read whole.
    void teclasSoltasDesfeitas_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::newRow("campo com texto") << "campo";
        QTest::newRow("texto selecionado") << "selecionado";
        QTest::newRow("data, cursor no fim") << "data-fim";
        QTest::newRow("data, cursor no início") << "data-inicio";
        QTest::newRow("campo cheio") << "curto";
        QTest::newRow("lista") << "escolha";
        QTest::newRow("célula da grade") << "grade";
        QTest::newRow("botão") << "botao";
    }
    void teclasSoltasDesfeitas()
    {
        QFETCH(QString, onde);
        Janela j;
        j.campo->setText(QStringLiteral("7"));
        j.data->setTexto(QStringLiteral("15/03/2020"));
        j.curto->setText(QStringLiteral("100"));
        QWidget* alvo = j.campo;
        if (onde == QLatin1String("campo")) {
            foca(j.campo);
            j.campo->setCursorPosition(1);
        } else if (onde == QLatin1String("selecionado")) {
            foca(j.campo);
            j.campo->selectAll();
        } else if (onde.startsWith(QLatin1String("data"))) {
            alvo = j.data;
            foca(j.data);
            j.data->setCursorPosition(onde == QLatin1String("data-fim") ? 10 : 0);
        } else if (onde == QLatin1String("curto")) {
            alvo = j.curto;
            foca(j.curto);
            j.curto->setCursorPosition(3);
        } else if (onde == QLatin1String("escolha")) {
            foca(j.escolha);
        } else if (onde == QLatin1String("grade")) {
            foca(j.grade);
            j.grade->setCurrentCell(0, 1);
        } else {
            foca(j.botao);
        }
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        const QString texto = campo->displayText();
        const int cursor = campo->cursorPosition();
        const QString selecao = campo->selectedText();

        teste::FilaTeclas::enfileira(QStringLiteral("0101"));
        esperaTeclas();
        teste::FilaTeclas::enfileiraEmSeguida(QStringLiteral("01\n"));
        esperaTeclas();

        QCOMPARE(j.lidos, QStringList({"010101"}));
        QCOMPARE(campo->displayText(), texto);
        QCOMPARE(campo->cursorPosition(), cursor);
        QCOMPARE(campo->selectedText(), selecao);
        QCOMPARE(j.escolha->currentIndex(), 0);
        QVERIFY(!j.grade->indexWidget(j.grade->currentIndex()));
        QCOMPARE(j.grade->item(0, 1)->text(), QStringLiteral("abc"));
        QCOMPARE(j.grade->currentIndex(),
                 onde == QLatin1String("grade") ? j.grade->model()->index(0, 1) : QModelIndex());
        QCOMPARE(j.pressionado, 0);
    }

    // The first keys of a scan a little late (a busy machine, a wireless scanner) and the rest at a scanner's
    // pace: one code, read whole, nothing left in the field. A key typed by hand, at a person's pace, before a
    // scan stays typed.
    void primeirasTeclasAtrasadas_data()
    {
        QTest::addColumn<QStringList>("partes"); // "ms:keys", each part that long after the one before
        QTest::addColumn<bool>("soltas");        // the late keys go in as typing before the rest comes
        QTest::addColumn<QString>("lido");
        QTest::addColumn<QString>("campo");
        QTest::newRow("uma tecla 30 ms antes") << QStringList{"0", "30:20101\n"} << false << "020101"
                                               << "";
        QTest::newRow("uma tecla 30 ms antes, já no campo") << QStringList{"0", "30:20101\n"} << true << "020101"
                                                            << "";
        QTest::newRow("duas teclas atrasadas") << QStringList{"0", "40:1", "28:0101\n"} << true << "010101"
                                               << "";
        QTest::newRow("uma tecla 45 ms antes") << QStringList{"0", "45:20101\n"} << true << "020101"
                                               << "";
        // Within a late key's reach of the scan, a key is read with it (named whole if no code), never left
        // typed under it.
        QTest::newRow("à mão 50 ms antes") << QStringList{"3", "50:010101\n"} << true << "3010101"
                                           << "";
        QTest::newRow("à mão 150 ms antes") << QStringList{"3", "150:010101\n"} << false << "010101"
                                            << "3";
    }
    void primeirasTeclasAtrasadas()
    {
        QFETCH(QStringList, partes);
        QFETCH(bool, soltas);
        QFETCH(QString, lido);
        QFETCH(QString, campo);
        Janela j;
        foca(j.campo);
        teste::FilaTeclas::enfileira(partes.first());
        for (int i = 1; i < partes.size(); ++i) {
            if (soltas)
                esperaTeclas();
            teste::FilaTeclas::enfileiraAtrasado(partes.at(i).section(QLatin1Char(':'), 1),
                                                 partes.at(i).section(QLatin1Char(':'), 0, 0).toInt());
        }
        esperaTeclas();
        QCOMPARE(j.lidos, QStringList{lido});
        QCOMPARE(j.campo->text(), campo);
        QCOMPARE(j.enters, 0);
    }

    // A run is judged whole at its Enter: a scan with late keys anywhere in it (at its start, in its middle, at
    // its end, its Enter late) is a code wherever the focus was, and what its keys typed before the lateness
    // showed them a scan is taken back exactly. A run most of whose keys come at a person's pace is typing.
    void leituraJulgadaInteira_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QStringList>("partes"); // "ms:keys", each part that long after the one before
        QTest::addColumn<bool>("codigo");
        const QList<std::pair<const char*, QStringList>> formas = {
            {"início", {"0", "40:1", "30:0101\n"}},
            {"2a e 5a atrasadas", {"0", "35:101", "35:01\n"}},
            {"fim", {"0101", "40:0", "40:1\n"}},
            {"Enter atrasado", {"010101", "40:\n"}},
            {"meio, muito atrasada", {"010", "80:101\n"}},
            {"metade atrasada", {"0", "40:1", "40:0", "40:1", "1:01\n"}},
            {"quase toda atrasada", {"0", "40:1", "40:0", "40:1", "40:0", "1:1\n"}},
            {"quase toda atrasada, Enter a 40 ms", {"0", "40:1", "40:0", "40:1", "40:0", "1:1", "40:\n"}},
        };
        const QStringList onde = {"campo", "quantidade", "valor", "data", "escolha"};
        for (const auto& [nome, partes] : formas)
            for (const QString& o : onde)
                QTest::addRow("%s, %s", nome, qPrintable(o))
                    << o << partes << (QByteArray(nome) != QByteArrayLiteral("quase toda atrasada, Enter a 40 ms"));
    }
    void leituraJulgadaInteira()
    {
        QFETCH(QString, onde);
        QFETCH(QStringList, partes);
        QFETCH(bool, codigo);
        Janela j;
        j.curto->setText(QStringLiteral("1"));
        j.valor->setText(QStringLiteral("34,90"));
        j.data->setTexto(QStringLiteral("15/03/2020"));
        QWidget* alvo = onde == QLatin1String("quantidade") ? static_cast<QWidget*>(j.curto)
                        : onde == QLatin1String("valor")    ? j.valor
                        : onde == QLatin1String("data")     ? j.data
                        : onde == QLatin1String("escolha")  ? static_cast<QWidget*>(j.escolha)
                                                            : j.campo;
        foca(alvo);
        if (auto* campo = qobject_cast<QLineEdit*>(alvo))
            campo->selectAll();
        const auto estado = [&] {
            return QStringList{j.campo->text(), j.curto->text(), j.valor->text(), j.data->displayText(),
                               QString::number(j.escolha->currentIndex())};
        };
        const QStringList antes = estado();

        teste::FilaTeclas::enfileira(partes.first());
        for (int i = 1; i < partes.size(); ++i)
            teste::FilaTeclas::enfileiraAtrasado(partes.at(i).section(QLatin1Char(':'), 1),
                                                 partes.at(i).section(QLatin1Char(':'), 0, 0).toInt());
        esperaTeclas();

        if (!codigo) {
            QVERIFY(j.lidos.isEmpty());
            QVERIFY(estado() != antes);
            return;
        }
        QCOMPARE(j.lidos, QStringList({"010101"}));
        QCOMPARE(estado(), antes);
        QCOMPARE(j.enters, 0);
        // The next scan, right behind, is read as well.
        teste::FilaTeclas::enfileira(QStringLiteral("041202\n"));
        esperaTeclas();
        QCOMPARE(j.lidos, QStringList({"010101", "041202"}));
        QCOMPARE(estado(), antes);
    }

    // A key typed by hand is held back for EsperaMs from when it was typed, by its own timestamp: one that
    // reaches the program late (a busy machine) shows in its field at once, without a further wait.
    void esperaContadaDoInstanteDaTecla()
    {
        Janela j;
        foca(j.campo);
        const auto tecla = [&](const QString& t, ulong instante) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + t.toInt(), Qt::NoModifier, t);
            press.setTimestamp(instante);
            QApplication::sendEvent(j.campo, &press);
        };
        tecla(QStringLiteral("1"), 500000);
        QTRY_COMPARE(j.campo->text(), QStringLiteral("1"));
        QTest::qWait(150);
        // Typed 80 ms after the first, it reaches the program some 70 ms after it was typed.
        tecla(QStringLiteral("2"), 500080);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(j.campo->text(), QStringLiteral("12"));
    }

    // Codes read while the program was busy wait to be handed over until its work returns (a save that waited
    // for the store holds them so). A scan whose keys reach the program meanwhile is read whole, in its turn,
    // however they are delivered: with a pause in the middle of their delivery (the program busy again) while
    // their own timestamps are 1 ms apart, or stamped some tens of ms apart by a loaded window system. None of
    // its keys is left typed behind the codes, wherever the focus is.
    void leituraAtrasDeCodigosQueEsperam_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QStringList>("partes"); // "ms:keys": the part's first key that long after the key before
        QTest::addColumn<int>("pausaMs");        // the program takes no key this long between the parts
        QTest::addColumn<QStringList>("lidos");
        const QList<std::tuple<const char*, QStringList, int, QStringList>> formas = {
            {"pausa na entrega, carimbos a 1 ms", {"1:010101\n0412", "1:02\n"}, 200, {"010101", "041202"}},
            {"pausa curta na entrega, carimbos a 1 ms", {"1:01", "1:0101\n"}, 40, {"010101"}},
            {"carimbos de 6 a 25 ms", {"1:0", "25:1", "6:0", "22:1", "1:01\n"}, 0, {"010101"}},
            {"carimbos espaçados e pausa na entrega", {"1:0", "25:1", "6:0", "22:1", "1:0", "1:1\n"}, 150, {"010101"}},
        };
        for (const auto& [nome, partes, pausa, lidos] : formas)
            for (const QString& o : {QStringLiteral("campo"), QStringLiteral("quantidade"), QStringLiteral("escolha")})
                QTest::addRow("%s, %s", nome, qPrintable(o)) << o << partes << pausa << QStringList{"000001"} + lidos;
    }
    void leituraAtrasDeCodigosQueEsperam()
    {
        QFETCH(QString, onde);
        QFETCH(QStringList, partes);
        QFETCH(int, pausaMs);
        QFETCH(QStringList, lidos);
        Janela j;
        j.curto->setText(QStringLiteral("1"));
        QWidget* alvo = onde == QLatin1String("quantidade") ? static_cast<QWidget*>(j.curto)
                        : onde == QLatin1String("escolha")  ? static_cast<QWidget*>(j.escolha)
                                                            : j.campo;
        foca(alvo);
        const auto estado = [&] {
            return QStringList{j.campo->text(), j.curto->text(), QString::number(j.escolha->currentIndex())};
        };
        const QStringList antes = estado();

        LeitorCodigos::retem(true);
        teste::FilaTeclas::enfileira(QStringLiteral("000001\n"));
        QTRY_COMPARE(LeitorCodigos::lidosRetidos(), 1);
        for (const QString& parte : std::as_const(partes)) {
            teste::FilaTeclas::enfileiraAtrasado(parte.section(QLatin1Char(':'), 1),
                                                 parte.section(QLatin1Char(':'), 0, 0).toInt());
            if (pausaMs > 0) {
                QTRY_COMPARE(teste::FilaTeclas::pendentes(), 0);
                QTest::qWait(pausaMs);
            }
        }
        QTRY_COMPARE(teste::FilaTeclas::pendentes(), 0);
        LeitorCodigos::retem(false);

        QTRY_VERIFY(!LeitorCodigos::algumRetendo());
        QCOMPARE(j.lidos, lidos);
        // Nothing comes in late either.
        QTest::qWait(2 * LeitorCodigos::AtrasoMaximoMs);
        QCOMPARE(estado(), antes);
        QCOMPARE(j.enters, 0);
    }

    // Typed by hand behind codes that wait to be handed over: the keys reach the field once the codes have
    // been handed over, in the order typed, and are never held for good.
    void digitadoAtrasDeCodigosQueEsperam()
    {
        Janela j;
        foca(j.campo);
        LeitorCodigos::retem(true);
        teste::FilaTeclas::enfileira(QStringLiteral("000001\n"));
        teste::FilaTeclas::digitaAMao(QStringLiteral("25"));
        QTRY_COMPARE(teste::FilaTeclas::pendentes(), 0);
        QTest::qWait(2 * LeitorCodigos::AtrasoMaximoMs);
        QCOMPARE(j.campo->text(), QString());
        LeitorCodigos::retem(false);
        QTRY_COMPARE(j.campo->text(), QStringLiteral("25"));
        QCOMPARE(j.lidos, QStringList({"000001"}));
        QTRY_VERIFY(!LeitorCodigos::algumRetendo());
    }

    // The keys typed during a save refused past its wait, judged as typed: a scan among them is read, even with
    // its keys stamped tens of ms apart by a loaded window system, and none of its keys is also told as typing
    // not used; what was typed is told, whole.
    void teclasDaEsperaRecusada_data()
    {
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QList<int>>("intervalos"); // each key's gap after the one before, in ms
        QTest::addColumn<QStringList>("lidos");
        QTest::addColumn<QString>("naoUsado");
        QTest::newRow("leitura com carimbos de 6 a 25 ms")
            << "010101\n"
            << QList<int>{1, 25, 6, 22, 1, 1, 1} << QStringList{"010101"} << QString();
        QTest::newRow("leitura a 1 ms") << "010101\n"
                                        << QList<int>{1, 1, 1, 1, 1, 1, 1} << QStringList{"010101"} << QString();
        QTest::newRow("digitado") << "12\n" << QList<int>{1, 100, 100} << QStringList() << "\"12\"";
        QTest::newRow("digitado e depois lido")
            << "3010101\n"
            << QList<int>{1, 300, 1, 25, 6, 22, 1, 1} << QStringList{"010101"} << "\"3\"";
    }
    void teclasDaEsperaRecusada()
    {
        QFETCH(QString, teclas);
        QFETCH(QList<int>, intervalos);
        QFETCH(QStringList, lidos);
        QFETCH(QString, naoUsado);
        Janela j;
        foca(j.campo);
        LeitorCodigos* leitor = LeitorCodigos::de(j.campo);
        QVERIFY(leitor);
        QList<TeclasEspera::Digitada> naoUsadas;
        quint32 instante = 700000;
        for (int i = 0; i < teclas.size(); ++i) {
            instante += quint32(intervalos.at(i));
            const bool enter = teclas.at(i) == QLatin1Char('\n');
            QKeyEvent k(QEvent::KeyPress, enter ? int(Qt::Key_Return) : Qt::Key_0 + teclas.at(i).digitValue(),
                        Qt::NoModifier, enter ? QStringLiteral("\r") : QString(teclas.at(i)));
            k.setTimestamp(instante);
            leitor->separa(j.campo, &k, naoUsadas);
        }
        leitor->fimDaSeparacao(naoUsadas);
        QTRY_COMPARE(j.lidos, lidos);
        QCOMPARE(TeclasEspera::legivel(naoUsadas), naoUsado);
        QCOMPARE(j.campo->text(), QString());
    }

    // Codes scanned while a field's refusal box is up are read once it closes, and the focus is then where the
    // last code left it (the code field), not back on the refused field, where the clerk's next code typed by
    // hand would become its amount.
    void focoNoCampoDoCodigoDepoisDaCaixa()
    {
        Janela j;
        j.focaCampoAoLer = true;
        j.recusa->setText(QStringLiteral("-5"));
        foca(j.recusa);
        teste::FilaTeclas::digitaAMao(QStringLiteral("\n"));
        teste::FilaTeclas::enfileira(QStringLiteral("010101\n020511\n"));
        teste::FilaTeclas::defineAoEsvaziar([] {
            if (auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                QTimer::singleShot(0, caixa, [caixa] { caixa->done(QMessageBox::Ok); });
        });
        esperaTeclas();
        QCOMPARE(j.lidos, QStringList({"010101", "020511"}));
        QCOMPARE(j.w.focusWidget(), j.campo);
        QCOMPARE(j.recusa->text(), QStringLiteral("-5"));
    }

    // A plain window opened from the window (left up, with the focus in its field) is watched with it: a
    // burst types nothing there, its codes go to the window, which comes forward.
    void janelaAbertaPelaJanela()
    {
        Janela j;
        foca(j.abre);
        QTest::keyClick(j.abre, Qt::Key_Space);
        QVERIFY(j.cadastro.isVisible());
        foca(j.nome);
        teste::FilaTeclas::enfileira(QStringLiteral("010101\n020202\n"));
        esperaTeclas();
        QCOMPARE(j.lidos, QStringList({"010101", "020202"}));
        QCOMPARE(j.nome->text(), QString());
        QTRY_COMPARE(QApplication::activeWindow(), &j.w);
        // Typed by hand there, the keys are the clerk's.
        foca(j.nome);
        teste::FilaTeclas::digitaAMao(QStringLiteral("ANA"));
        esperaTeclas();
        QCOMPARE(j.nome->text(), QStringLiteral("ANA"));
    }

    // A key the clerk presses while a scan is coming in (Tab, here) does its work, and the scan is read whole
    // around it.
    void teclaNoMeioDaLeitura()
    {
        Janela j;
        foca(j.campo);
        teste::FilaTeclas::enfileira(QStringLiteral("0101\t01\n"));
        esperaTeclas();
        QCOMPARE(j.lidos, QStringList({"010101"}));
        QCOMPARE(j.campo->text(), QString());
        QVERIFY(QApplication::focusWidget() != j.campo);
    }

    // A question up when the scan comes is not answered by its Enter; the code is handed over once the
    // question is gone and the work that asked it has returned.
    void perguntaNaoRespondidaPelaLeitura()
    {
        Janela j;
        foca(j.pergunta);
        // Space on the button asks; the scan comes while the question is up, and the clerk closes it (No) after.
        teste::FilaTeclas::enfileira(QStringLiteral(" 010101\n020202\n"));
        teste::FilaTeclas::defineAoEsvaziar([] {
            if (auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                QTimer::singleShot(0, caixa, [caixa] { caixa->done(QMessageBox::No); });
        });
        esperaTeclas();
        QCOMPARE(j.respostaSim, 0);
        QCOMPARE(j.lidos, QStringList({"010101", "020202"}));
        QVERIFY(!j.lidoDuranteAPergunta);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A shortcut pressed soon after typing in a drop-down (a save on F2, a line posted on F1, Alt with a button's
    // letter, Esc) acts on what was typed: the keys before it reach their control first, whether the drop-down
    // takes typing or is a fixed list a key chooses in.
    void atalhoDepoisDeDigitar_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("depois"); // ms after the last letter
        const QList<std::tuple<const char*, int, int>> atalhos = {
            {"F2", Qt::Key_F2, 0},
            {"F1", Qt::Key_F1, 0},
            {"Alt+G", Qt::Key_G, int(Qt::AltModifier)},
            {"Esc", Qt::Key_Escape, 0},
        };
        for (const auto& [nome, tecla, modificadores] : atalhos)
            for (const char* onde : {"lista", "escolha"})
                for (int depois : {20, 40, 60, 90, 100})
                    QTest::addRow("%s em %s, %d ms depois", nome, onde, depois)
                        << QString::fromLatin1(onde) << tecla << modificadores << depois;
    }
    void atalhoDepoisDeDigitar()
    {
        QFETCH(QString, onde);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, depois);
        Janela j;
        j.lista->setEditText(QStringLiteral("LOJAX"));
        QWidget* alvo = onde == QLatin1String("lista") ? static_cast<QWidget*>(j.lista) : j.escolha;
        foca(alvo);
        j.lista->lineEdit()->selectAll();
        // "ZETA" over the drop-down's selected text, or "0" choosing "0101 X" in the fixed list, 70 ms a key.
        const QString letras = onde == QLatin1String("lista") ? QStringLiteral("ZETA") : QStringLiteral("0");
        for (const QChar c : letras) {
            relogio() += 70;
            QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()),
                            Qt::NoModifier, QString(c));
            press.setTimestamp(relogio());
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        // The window system offers the key to the window's shortcuts before any control sees it.
        relogio() += quint32(depois);
        const auto mods = Qt::KeyboardModifiers(modificadores);
        if (!qt_sendShortcutOverrideEvent(QApplication::focusWidget(), relogio(), tecla, mods)) {
            QKeyEvent press(QEvent::KeyPress, tecla, mods);
            press.setTimestamp(relogio());
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        relogio() += 5000;
        const QString esperado =
            onde == QLatin1String("lista") ? QStringLiteral("ZETA|A VISTA") : QStringLiteral("LOJAX|0101 X");
        QCOMPARE(j.atalhos, QStringList{QKeySequence(tecla | modificadores).toString() + QLatin1Char(' ') + esperado});
        QVERIFY(j.lidos.isEmpty());
    }

    // A key typed into a drop-down that takes typing shows at once, as in a line edit, without waiting for the
    // run to be judged; a scan's keys let through there are taken back, the line it held unchanged.
    void listaMostraATeclaJa()
    {
        Janela j;
        instalaComboAutoCompleta(j.lista);
        foca(j.lista);
        j.lista->setEditText(QString());
        const auto tecla = [&](QChar c, int depois) {
            relogio() += quint32(depois);
            QKeyEvent press(QEvent::KeyPress, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()),
                            Qt::NoModifier, QString(c));
            press.setTimestamp(relogio());
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        };
        tecla(QLatin1Char('Z'), 1000);
        tecla(QLatin1Char('E'), 70);
        // "Z" waited its EsperaMs by the timestamps: in sight while the run goes on.
        QCOMPARE(j.lista->currentText(), QStringLiteral("Z"));
        tecla(QLatin1Char('T'), 70);
        QCOMPARE(j.lista->currentText(), QStringLiteral("ZE"));
        relogio() += 5000;
        QTRY_COMPARE(j.lista->currentText(), QStringLiteral("ZET"));

        // Typed at a person's pace the list completes, as typed keys do.
        j.lista->setEditText(QString());
        tecla(QLatin1Char('A'), 1000);
        tecla(QLatin1Char(' '), 70);
        tecla(QLatin1Char('P'), 70);
        relogio() += 5000;
        QTRY_COMPARE(j.lista->currentText(), QStringLiteral("A PRAZO"));
        QCOMPARE(j.lista->currentIndex(), 1);

        // A scan whose first keys came 40 ms late: they showed, and are taken back; nothing was chosen.
        j.lista->setCurrentIndex(0);
        j.lista->lineEdit()->selectAll();
        const QString antes = j.lista->currentText();
        tecla(QLatin1Char('0'), 1000);
        tecla(QLatin1Char('1'), 40);
        tecla(QLatin1Char('0'), 40);
        QCOMPARE(j.lista->currentText(), QStringLiteral("01"));
        for (const QChar c : QStringLiteral("101"))
            tecla(c, 1);
        relogio() += 1;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        enter.setTimestamp(relogio());
        QApplication::sendEvent(QApplication::focusWidget(), &enter);
        relogio() += 5000;
        QCOMPARE(j.lidos, QStringList{QStringLiteral("010101")});
        QCOMPARE(j.lista->currentText(), antes);
        QCOMPARE(j.lista->lineEdit()->selectedText(), antes);
        QCOMPARE(j.lista->currentIndex(), 0);
    }

    // Meaning guards the timing: a run the rule reads as typing (four or five of a label's gaps late, the late
    // gaps alternating with fast ones; the clerk typing it by hand) that ends with Enter or Tab in a field of a
    // count, a price or an amount and whose text is a code of the store is that code, read once, the field as it
    // was. Typed into a name, or a label the store does not have, it is typing; a person's shapes stay typing
    // everywhere.
    void codigoDaLojaNuncaEValor_data()
    {
        QTest::addColumn<QString>("campo");
        for (const char* campo : {"quantidade", "valor", "caixa numérica", "célula de dinheiro", "nome"})
            QTest::newRow(campo) << QString::fromUtf8(campo);
    }
    void codigoDaLojaNuncaEValor()
    {
        QFETCH(QString, campo);
        // The store has 041202 and 020503 (the reference in its size); not 041203.
        CodigoProduto::defineConsulta([](const QString& referencia, int tamanho) {
            return (referencia == QLatin1String("0412") && tamanho == 2) ||
                   (referencia == QLatin1String("0205") && tamanho == 3);
        });
        QStringList lidos;
        QWidget w;
        w.resize(400, 300);
        new LeitorCodigos(&w, [&lidos](const QString& c) { lidos << c; });
        QWidget* controle = nullptr;
        std::function<QStringList()> estado;
        std::function<void()> prepara;
        if (campo == QStringLiteral("caixa numérica")) {
            auto* caixa = new QSpinBox(&w);
            caixa->setRange(0, 999999);
            controle = caixa;
            prepara = [caixa] {
                caixa->setValue(1);
                caixa->selectAll();
            };
            estado = [caixa] { return QStringList{QString::number(caixa->value()), caixa->text()}; };
        } else if (campo == QStringLiteral("célula de dinheiro")) {
            auto* grade = new QTableWidget(2, 2, &w);
            grade->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
            marcaColunas(grade, {QStringLiteral("descrição"), QString::fromLatin1(ColunaDinheiro)});
            controle = grade;
            prepara = [grade, &w] {
                QWidget* f = w.focusWidget();
                if (f && f->parentWidget() == grade->viewport()) {
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(f, &esc);
                }
                grade->setItem(0, 1, new QTableWidgetItem(QStringLiteral("34,90")));
                grade->setCurrentCell(0, 1);
            };
            estado = [grade, &w] {
                const QWidget* f = w.focusWidget();
                return QStringList{grade->item(0, 1)->text(),
                                   QString::number(f && f->parentWidget() == grade->viewport())};
            };
        } else {
            auto* linha = new QLineEdit(&w);
            if (campo == QLatin1String("quantidade"))
                aplicaQuantidade(linha, 1, 99999);
            else if (campo == QLatin1String("valor"))
                aplicaMascaraValor(linha);
            controle = linha;
            prepara = [linha, campo] {
                linha->setText(campo == QLatin1String("valor") ? QStringLiteral("34,90") : QStringLiteral("1"));
                linha->selectAll();
                linha->setModified(false);
            };
            estado = [linha] { return QStringList{linha->text(), QString::number(linha->isModified())}; };
        }
        controle->move(0, 40);
        w.show();
        QApplication::setActiveWindow(&w);
        const bool deValor = campo != QLatin1String("nome");
        const auto comeca = [&] {
            prepara();
            if (QApplication::focusWidget() != controle)
                controle->setFocus(Qt::OtherFocusReason);
            lidos.clear();
        };

        int formas = 0;
        for (int atraso : {30, 40, 60, 100}) {
            for (int atrasadas = 0; atrasadas < 128; ++atrasadas) {
                const int lentas = std::popcount(unsigned(atrasadas & 0b1111110));
                if (lentas != 4 && lentas != 5)
                    continue;
                ++formas;
                const Forma forma = leituraAtrasada(atrasadas, atraso);
                const QString nome = QStringLiteral("atraso %1, teclas atrasadas %2").arg(atraso).arg(atrasadas, 7, 2);
                comeca();
                const QStringList antes = estado();
                envia(&w, forma);
                // A label whose Enter came right behind its last digit is a scan in every field.
                if (deValor || !(atrasadas & 0b1000000)) {
                    QVERIFY2(lidos == QStringList({"010101", "041202"}), qPrintable(nome));
                    QVERIFY2(estado() == antes, qPrintable(nome));
                } else {
                    QVERIFY2(lidos == QStringList{"010101"}, qPrintable(nome));
                    QVERIFY2(estado() != antes, qPrintable(nome));
                }
            }
        }
        QCOMPARE(formas, 4 * 2 * (15 + 6));
        // Gaps of 31, 32, 31, 32, 1 and 1 ms, the Enter's the last; then the same ended by Tab.
        for (const QChar fim : {QLatin1Char('\n'), QLatin1Char('\t')}) {
            comeca();
            const QStringList antes = estado();
            Forma forma = digitos(QStringLiteral("020503"), {1000, 31, 32, 31, 32, 1});
            forma.append({fim, 1});
            if (fim == QLatin1Char('\t')) {
                // (envia knows digits and Enter: the Tab is sent here.)
                forma.removeLast();
                envia(&w, forma);
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
                tab.setTimestamp(relogio() - 5000 + 1);
                QApplication::sendEvent(QApplication::focusWidget(), &tab);
            } else {
                envia(&w, forma);
            }
            if (deValor || fim == QLatin1Char('\n')) {
                QCOMPARE(lidos, QStringList{"020503"});
                QCOMPARE(estado(), antes);
            } else {
                QVERIFY(lidos.isEmpty());
            }
        }
        // Typed by hand, 150 ms a key, ended by Enter or Tab: the same. A label the store lacks is a figure.
        for (const QString& etiqueta : {QStringLiteral("020503"), QStringLiteral("041203")}) {
            for (const QChar fim : {QLatin1Char('\n'), QLatin1Char('\t')}) {
                comeca();
                const QStringList antes = estado();
                envia(&w, digitos(etiqueta, {1000, 150}));
                QKeyEvent k(QEvent::KeyPress, fim == QLatin1Char('\t') ? int(Qt::Key_Tab) : int(Qt::Key_Return),
                            Qt::NoModifier, fim == QLatin1Char('\t') ? QStringLiteral("\t") : QStringLiteral("\r"));
                k.setTimestamp(relogio() - 5000 + 150);
                QApplication::sendEvent(QApplication::focusWidget(), &k);
                const QString nome = etiqueta + (fim == QLatin1Char('\t') ? QStringLiteral(" e Tab") : QString());
                if (deValor && etiqueta == QLatin1String("020503")) {
                    QVERIFY2(lidos == QStringList{"020503"}, qPrintable(nome));
                    QVERIFY2(estado() == antes, qPrintable(nome));
                } else {
                    QVERIFY2(lidos.isEmpty(), qPrintable(nome));
                    QVERIFY2(estado() != antes, qPrintable(nome));
                }
            }
        }
        // A label the store does not have, its Enter right behind its last digit, is read all the same: the
        // window names it; with its Enter late the rule's reading stands.
        comeca();
        envia(&w, leituraAtrasada(0b0111100, 40).mid(0, 7) +
                      digitos(QStringLiteral("041203\n"), {1, 41, 41, 41, 41, 1, 1}));
        QCOMPARE(lidos, QStringList({"010101", "041203"}));
        comeca();
        envia(&w, leituraAtrasada(0b0111100, 40).mid(0, 7) +
                      digitos(QStringLiteral("041203\n"), {1, 41, 41, 41, 41, 1, 41}));
        QCOMPARE(lidos, QStringList{"010101"});
        // A person's shapes are typing in every field.
        for (const auto& [nome, forma] : formasDePessoa()) {
            comeca();
            envia(&w, forma);
            QVERIFY2(lidos.isEmpty(), qPrintable(nome));
        }
        CodigoProduto::defineConsulta({});
    }

    // A code of the store, or a label's six digits with its leading zero, typed where a count or an amount goes is
    // refused by name, however it was typed.
    void codigoDaLojaRecusadoComoValor()
    {
        CodigoProduto::defineConsulta(
            [](const QString& referencia, int tamanho) { return referencia == QLatin1String("0205") && tamanho == 3; });
        QCOMPARE(recusaQuantidadeDigitada(QStringLiteral("020503"), 0, 999999999),
                 QStringLiteral("020503 é o código de um produto da loja, não uma quantidade."));
        QCOMPARE(recusaValorDigitado(QStringLiteral("020503"), Money::fromCentavos(99999999)),
                 QStringLiteral("020503 é o código de um produto da loja, não um valor."));
        // Without its leading zero the figure is a figure.
        QCOMPARE(recusaValorDigitado(QStringLiteral("20503"), Money::fromCentavos(99999999)), QString());
        QCOMPARE(recusaQuantidadeDigitada(QStringLiteral("3"), 0, 999999999), QString());
        QCOMPARE(recusaValorDigitado(QStringLiteral("205,03"), Money::fromCentavos(99999999)), QString());
        // A label's six digits with its leading zero are no figure either, when the store lacks the label: named.
        QCOMPARE(recusaQuantidadeDigitada(QStringLiteral("020504"), 0, 999999999),
                 QStringLiteral("Código não encontrado: 020504."));
        QCOMPARE(recusaValorDigitado(QStringLiteral("000503"), Money::fromCentavos(99999999)),
                 QStringLiteral("Código não encontrado: 000503."));
        // No size position 51 or 99 in a label: a figure.
        QCOMPARE(recusaQuantidadeDigitada(QStringLiteral("020599"), 0, 999999999), QString());
        CodigoProduto::defineConsulta({});
        QCOMPARE(recusaQuantidadeDigitada(QStringLiteral("020503"), 0, 999999999),
                 QStringLiteral("Código não encontrado: 020503."));
    }

    // Keys the program makes itself carry no timestamp and pass as they are.
    void teclasSemCarimboPassam()
    {
        Janela j;
        foca(j.campo);
        QTest::keyClicks(j.campo, QStringLiteral("010101"));
        QCOMPARE(j.campo->text(), QStringLiteral("010101"));
        QTest::keyClick(j.campo, Qt::Key_Return);
        QVERIFY(j.lidos.isEmpty());
    }

    // The rule itself over every shape of the model: a label with any of its gaps late by 30 to 100 ms is a
    // code while three of its gaps are at a scanner's pace, or its Enter comes right behind its last digit;
    // nothing a person types is.
    void regraSobreAsFormas()
    {
        int codigos = 0;
        for (int atraso : {30, 40, 45, 60, 100}) {
            for (int atrasadas = 0; atrasadas < 128; ++atrasadas) {
                const auto [teclas, intervalos, repetidas] = corridaFinal(leituraAtrasada(atrasadas, atraso));
                QCOMPARE(teclas, QStringLiteral("041202"));
                const bool codigo = LeitorCodigos::leitura(teclas, intervalos, repetidas);
                if (codigo != continuaCodigo(atrasadas))
                    QFAIL(
                        qPrintable(QStringLiteral("atraso %1, teclas atrasadas %2").arg(atraso).arg(atrasadas, 7, 2)));
                codigos += codigo ? 1 : 0;
            }
        }
        // The 32 subsets of the first five gaps of the label with its Enter in time, and the 1 + 5 + 10 with the
        // Enter late that keep three at a scanner's pace, times the first gap late or not, times the five delays.
        QCOMPARE(codigos, (32 + 16) * 2 * 5);
        for (const auto& [nome, forma] : formasDePessoa()) {
            const auto [teclas, intervalos, repetidas] = corridaFinal(forma);
            if (LeitorCodigos::leitura(teclas, intervalos, repetidas))
                QFAIL(qPrintable(nome));
        }
        // A wireless scanner, every key 10 to 20 ms after the one before; not so one key repeated.
        QVERIFY(LeitorCodigos::leitura(QStringLiteral("041202"), {12, 18, 10, 20, 15, 14}));
        QVERIFY(!LeitorCodigos::leitura(QStringLiteral("888888"), {20, 20, 20, 20, 20, 20}));
        // Too short, or two runs.
        QVERIFY(!LeitorCodigos::leitura(QStringLiteral("012"), {1, 1, 1}));
        QVERIFY(!LeitorCodigos::leitura(QStringLiteral("041202"), {1, 1, 1, 1, 121, 1}));
    }

    // The reader applies the rule to the keys as they come, in every kind of control the windows put the focus
    // in: each shape of the model sent with its timestamps, nothing waited for. A code leaves the control
    // exactly as it was (all its window reads of it: text, cursor and selection, modified flag, current line
    // and cell, no editor open) and tells the window nothing it did not take back; typing reaches it as the
    // same keys typed do, signals and all.
    void formasEmCadaControle_data()
    {
        QTest::addColumn<QString>("tipo");
        for (const QString& t : Campos::tipos())
            QTest::newRow(qPrintable(t)) << t;
    }
    void formasEmCadaControle()
    {
        QFETCH(QString, tipo);
        Campos c(tipo);
        // A count: the store's label left there is its code, however late its keys came.
        const bool deValor = tipo == QStringLiteral("caixa numérica");
        for (int atraso : {30, 40, 45, 60, 100}) {
            for (int atrasadas = 0; atrasadas < 128; ++atrasadas) {
                const Forma forma = leituraAtrasada(atrasadas, atraso);
                const QString nome = QStringLiteral("atraso %1, teclas atrasadas %2").arg(atraso).arg(atrasadas, 7, 2);
                if (continuaCodigo(atrasadas) || deValor) {
                    if (!confereLeitura(c, forma, {"010101", "041202"}))
                        QFAIL(qPrintable(nome));
                } else if (!confereDigitacao(c, forma, forma.mid(7), {"010101"})) {
                    QFAIL(qPrintable(nome));
                }
            }
        }
        for (const auto& [nome, forma] : formasDePessoa())
            if (!confereDigitacao(c, forma, forma, {}))
                QFAIL(qPrintable(nome));
    }

    // The shapes the reader got wrong, each where it did harm: a scan read as typing into a quantity, a count, an
    // amount; a scan's first keys left in a multi-line text, a drop-down left on the line they completed; a
    // scan cut in two, its first key typed over a selected amount; a key held down, a fast typist read as codes.
    void formasQueFalhavam_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<QList<int>>("intervalos");
        QTest::addColumn<QString>("codigo"); // empty: typing
        QTest::newRow("2a, 4a e 6a +35 na quantidade") << "quantidade de 3 dígitos"
                                                       << "041202\n"
                                                       << QList<int>{1000, 36, 1, 36, 1, 36, 1} << "041202";
        QTest::newRow("duas últimas e Enter +40 na contagem") << "quantidade de 3 dígitos"
                                                              << "010102\n"
                                                              << QList<int>{1000, 1, 1, 1, 41, 41, 41} << "010102";
        QTest::newRow("2a, 4a e Enter +30 no valor") << "linha selecionada"
                                                     << "020502\n"
                                                     << QList<int>{1000, 31, 1, 31, 1, 1, 31} << "020502";
        QTest::newRow("duas últimas e Enter +40 na caixa numérica")
            << "caixa numérica"
            << "010102\n"
            << QList<int>{1000, 1, 1, 1, 41, 41, 41} << "010102";
        QTest::newRow("001 e 203 80 ms depois nas observações") << "texto longo"
                                                                << "001203\n"
                                                                << QList<int>{1000, 1, 1, 81, 1, 1, 1} << "001203";
        QTest::newRow("001 e 203 80 ms depois no texto rico") << "texto rico selecionado"
                                                              << "001203\n"
                                                              << QList<int>{1000, 1, 1, 81, 1, 1, 1} << "001203";
        QTest::newRow("primeira 40 ms antes na lista que completa") << "lista que completa"
                                                                    << "041202\n"
                                                                    << QList<int>{1000, 41, 1, 1, 1, 1, 1} << "041202";
        QTest::newRow("2a +45 no valor selecionado") << "linha selecionada"
                                                     << "010104\n"
                                                     << QList<int>{1000, 46, 1, 1, 1, 1, 1} << "010104";
        QTest::newRow("tecla segurada a 20 ms, Enter 60 ms depois")
            << "linha, cursor no meio"
            << "8888888888888888888888888\n"
            << QList<int>{1000, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20,
                          20,   20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 60}
            << "";
        QTest::newRow("pares a 15 ms, Enter 15 ms depois") << "linha selecionada"
                                                           << "150000\n"
                                                           << QList<int>{1000, 15, 60, 15, 60, 15, 15} << "";
    }
    void formasQueFalhavam()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, teclas);
        QFETCH(QList<int>, intervalos);
        QFETCH(QString, codigo);
        Campos c(tipo);
        Forma forma = digitos(teclas, intervalos);
        for (int i = 1; i < forma.size(); ++i)
            forma[i].repetida = forma.at(i).c == forma.at(i - 1).c && intervalos.value(i) == 20;
        if (codigo.isEmpty())
            QVERIFY(confereDigitacao(c, forma, forma, {}));
        else
            QVERIFY(confereLeitura(c, forma, {codigo}));
    }

    // Several lines pasted into a field of one value are refused in sight, named, and the field keeps what it
    // held: never joined into one value. One line with its line break is pasted as the line.
    void colagemDeVariasLinhas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("texto"); // what the field shows after
        QTest::addColumn<bool>("recusada");
        QTest::newRow("quantidade") << "quantidade de 3 dígitos"
                                    << "12\n34"
                                    << "1" << true;
        QTest::newRow("nome") << "linha, cursor no meio"
                              << "MARIA\r\nJOAO\n"
                              << "ENTREGAR" << true;
        QTest::newRow("caixa numérica") << "caixa numérica"
                                        << "12\n34"
                                        << "5" << true;
        QTest::newRow("lista que completa") << "lista que completa"
                                            << "A PRAZO\nA VISTA"
                                            << "A VISTA" << true;
        QTest::newRow("uma linha só") << "quantidade de 3 dígitos"
                                      << "12\n"
                                      << "12" << false;
        // A row copied from a spreadsheet: its cells are values apart, never one.
        QTest::newRow("quantidade, linha de planilha") << "quantidade de 3 dígitos"
                                                       << "12\t34\n"
                                                       << "1" << true;
        QTest::newRow("quantidade, duas células") << "quantidade de 3 dígitos"
                                                  << "12\t34"
                                                  << "1" << true;
        QTest::newRow("valor com a tabulação no lugar da vírgula") << "linha selecionada"
                                                                   << "150\t00\n"
                                                                   << "50,00" << true;
        QTest::newRow("nome na lista que completa") << "lista que completa"
                                                    << "MARIA\tDA SILVA"
                                                    << "A VISTA" << true;
        QTest::newRow("caixa numérica, duas células") << "caixa numérica"
                                                      << "12\t34"
                                                      << "5" << true;
        // Every other control character parts the text as a tab or a line break does: a word processor's manual
        // line break (a vertical tab), a page break, the line and paragraph separators, an Esc or a NUL among
        // digits. None is dropped to join the digits around it.
        QTest::newRow("quantidade, quebra manual") << "quantidade de 3 dígitos"
                                                   << "12\v34"
                                                   << "1" << true;
        QTest::newRow("valor, quebra de página") << "linha selecionada"
                                                 << "12\f34"
                                                 << "50,00" << true;
        QTest::newRow("caixa numérica, próxima linha")
            << "caixa numérica" << QStringLiteral("12\u008534") << "5" << true;
        QTest::newRow("lista que completa, separador de linhas")
            << "lista que completa" << QStringLiteral("MARIA\u2028JOAO") << "A VISTA" << true;
        QTest::newRow("nome, esc") << "linha, cursor no meio"
                                   << "12\x1b"
                                      "34"
                                   << "ENTREGAR" << true;
        QTest::newRow("quantidade, nulo") << "quantidade de 3 dígitos"
                                          << QString::fromLatin1("12\0"
                                                                 "34",
                                                                 5)
                                          << "1" << true;
        QTest::newRow("uma linha só, quebra manual no fim") << "quantidade de 3 dígitos"
                                                            << "12\v"
                                                            << "12" << false;
        // A DEL and the C1 controls (U+0080 to U+009F) part it as well: "12", DEL, "34" is never 1234.
        QTest::newRow("quantidade, DEL") << "quantidade de 3 dígitos"
                                         << "12\x7f"
                                            "34"
                                         << "1" << true;
        QTest::newRow("valor, controle C1") << "linha selecionada" << QStringLiteral("12\u009b34") << "50,00" << true;
        QTest::newRow("lista que completa, controle C1")
            << "lista que completa" << QStringLiteral("MARIA\u0080JOAO") << "A VISTA" << true;
    }
    void colagemDeVariasLinhas()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, colado);
        QFETCH(QString, texto);
        QFETCH(bool, recusada);
        QStringList avisos;
        Mensagem::instalaRespondedor([&avisos](const Mensagem::Pedido& p) {
            avisos << p.texto;
            return Mensagem::Retorno{};
        });
        Campos c(tipo);
        auto* linha = qobject_cast<QLineEdit*>(c.campo);
        if (auto* combo = qobject_cast<QComboBox*>(c.campo))
            linha = combo->lineEdit();
        if (!linha)
            linha = c.campo->findChild<QLineEdit*>();
        const QStringList linhas = ColagemCodigos::linhas(colado);
        const bool outroControle = colado.contains(
            QRegularExpression(QStringLiteral("[\\x{0}-\\x{8}\\x{e}-\\x{1f}\\x{7f}-\\x{84}\\x{86}-\\x{9f}]")));
        const QString recusa =
            (colado.contains(QLatin1Char('\t'))
                 ? QStringLiteral("O texto colado tem 2 partes separadas por tabulação e este campo recebe um valor "
                                  "só: nada foi colado.\n")
             : outroControle
                 ? QStringLiteral("O texto colado tem 2 partes separadas por caracteres de controle e este campo "
                                  "recebe um valor só: nada foi colado.\n")
                 : QStringLiteral("O texto colado tem 2 linhas e este campo recebe um valor só: nada foi colado.\n")) +
            linhas.join(QLatin1Char('\n'));
        // Pasted with Ctrl+V, then dragged from another field (the notes of an order) and dropped.
        for (const bool arrastado : {false, true}) {
            c.comeca();
            avisos.clear();
            if (arrastado && !linha->acceptDrops())
                continue; // a number box takes no drop
            if (arrastado) {
                auto* dados = new QMimeData;
                dados->setText(colado);
                QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, dados, Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(linha, &entra);
                QDropEvent solta(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, dados, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(linha, &solta);
                delete dados;
                if (!recusada)
                    continue; // a drop of one line is the field's own
            } else {
                QApplication::clipboard()->setText(colado);
                QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
                ctrlV.setTimestamp(relogio() += 1000);
                QApplication::sendEvent(c.w.focusWidget(), &ctrlV);
            }
            QCoreApplication::processEvents();
            QVERIFY2(avisos.size() == (recusada ? 1 : 0), arrastado ? "arrastado" : "colado");
            QCOMPARE(linha->text(), texto);
            QVERIFY(c.lidos.isEmpty());
            if (recusada)
                QCOMPARE(avisos.first(), recusa);
        }
        Mensagem::removeRespondedor();
    }

    // A character that shows nothing (a format character) or a space that does not break, pasted into any field of
    // one value, a code field among them: refused, named, and the field keeps what it held; no code is read.
    void colagemInvisivel_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("nomeado");
        QTest::newRow("quantidade, espaço sem quebra")
            << "quantidade de 3 dígitos" << QStringLiteral("1\u00a02") << "espaço sem quebra (U+00A0)";
        QTest::newRow("valor, hífen condicional")
            << "linha selecionada" << QStringLiteral("12\u00ad50") << "hífen condicional (U+00AD)";
        QTest::newRow("nome, marca de ordem de bytes")
            << "linha, cursor no meio" << QStringLiteral("\ufeffMARIA") << "marca de ordem de bytes (U+FEFF)";
        QTest::newRow("lista que completa, espaço de largura zero")
            << "lista que completa" << QStringLiteral("A\u200bVISTA") << "espaço de largura zero (U+200B)";
        QTest::newRow("caixa numérica, marca de direção")
            << "caixa numérica" << QStringLiteral("1\u200e2") << "marca da esquerda para a direita (U+200E)";
        QTest::newRow("quantidade, espaço estreito sem quebra")
            << "quantidade de 3 dígitos" << QStringLiteral("1\u202f2") << "espaço estreito sem quebra (U+202F)";
        QTest::newRow("nome, junção de palavras")
            << "linha, cursor no meio" << QStringLiteral("MARIA\u2060JOAO") << "caractere invisível (U+2060)";
        QTest::newRow("campo de códigos, espaço de largura zero")
            << "campo de códigos" << QStringLiteral("041202\u200b") << "espaço de largura zero (U+200B)";
        QTest::newRow("campo de códigos, espaço sem quebra no fim")
            << "campo de códigos" << QStringLiteral("041202\u00a0\n") << "espaço sem quebra (U+00A0)";
    }
    void colagemInvisivel()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, colado);
        QFETCH(QString, nomeado);
        QStringList avisos;
        Mensagem::instalaRespondedor([&avisos](const Mensagem::Pedido& p) {
            avisos << p.texto;
            return Mensagem::Retorno{};
        });
        const bool codigos = tipo == QStringLiteral("campo de códigos");
        Campos c(codigos ? QStringLiteral("linha selecionada") : tipo);
        QLineEdit* linha = campoDeUmValor(c.campo);
        if (codigos)
            new ColagemCodigos(linha, [&c](const QString& codigo) { c.lidos << codigo; });
        c.comeca();
        const QString antes = linha->text();
        QApplication::clipboard()->setText(colado);
        QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        ctrlV.setTimestamp(relogio() += 1000);
        QApplication::sendEvent(c.w.focusWidget(), &ctrlV);
        QCoreApplication::processEvents();
        QCOMPARE(
            avisos,
            QStringList{
                QStringLiteral("O texto colado tem um caractere que não se vê: %1. Nada foi colado.").arg(nomeado)});
        QCOMPARE(linha->text(), antes);
        QVERIFY(c.lidos.isEmpty());
        Mensagem::removeRespondedor();
    }
};

QTEST_MAIN(TstLeitorCodigos)
#include "tst_leitorcodigos.moc"
