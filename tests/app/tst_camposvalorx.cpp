// Every count and money field and cell of every window, on a real X display with a window manager: the boxes are
// real (the question over 9.999 pieces, the refusals) and take the keyboard from the field or the cell's editor as
// they do for the clerk, and the keys come from the X server with its own timestamps. What is typed:
// - 12000 and Enter or Tab, the question over the limit answered Não, Esc or Sim: nothing reaches the store while
//   the question is up; Não and Esc store nothing and leave 12000 selected in the field; Sim takes it once;
// - a code of the store, and a label it lacks, with four or five of their gaps late: the code is the window's
//   (never a count or an amount), or refused by name where the window reads no codes; the label the store lacks is
//   named ("Código não encontrado: 000503.") and stored nowhere;
// - two values pasted with a tab between them: refused in sight, nothing pasted.
// The places are not listed here: each window of the registry is opened and its count and money fields and the
// columns its grids say take pieces or money are taken from what its control table made of them. One program run
// once per group of windows (TAVRA_GRUPO_CAMPOS=k/n), the groups side by side.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/codigoproduto.h"
#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/limitepecas.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "common/teclado.h"
#include "common/teclasespera.h"
#include "stock/linhatamanhos.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/tecladox.h"
#include "testkit/tela.h"

#include "camposdevalor.h"

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QString CodigoDaLoja = QStringLiteral("020503");
const QString EtiquetaQueFalta = QStringLiteral("000503");

// A place the clerk types a count or an amount into: a field, or a column of a grid.
struct Lugar
{
    QString janela;
    QString nome;    // the field, or the grid
    int coluna = -1; // the grid's column; -1 for a field
    bool pecas = false;
    bool operator==(const Lugar&) const = default;
};

// A label's gaps, from each key to the next, the Enter's last: four or five of them late, the rest a scanner's.
const QList<std::pair<const char*, QList<int>>> Formas = {
    {"31,32,31,32,1,1", {31, 32, 31, 32, 1, 1}},
    {"1,40,40,40,40,1", {1, 40, 40, 40, 40, 1}},
    {"35,35,35,35,35,1", {35, 35, 35, 35, 35, 1}},
    {"35,35,35,35,35,40", {35, 35, 35, 35, 35, 40}},
};

// The boxes of one line of sizes are one control (the movement's and the order's): its first box stands for all.
bool outraCaixaDeTamanho(QWidget* janela, QLineEdit* campo)
{
    for (QObject* o : janela->findChildren<QObject*>())
        if (const auto* linha = dynamic_cast<const LinhaTamanhos*>(o); linha && linha->X.contains(campo))
            return linha->X.constFirst() != campo;
    return false;
}

// Whether the field asks before 12000 pieces: it has the limit, and takes counts above it.
bool perguntaAcimaDoLimite(const QLineEdit* campo)
{
    const qint64 limite = LimitePecas::de(campo);
    const QVariant maximo = campo->property(PropriedadeQuantidadeMaxima);
    return limite > 0 && limite < 12000 && (!maximo.isValid() || maximo.toLongLong() >= 12000);
}

QList<Lugar> todosOsLugares()
{
    static QList<Lugar> lugares;
    if (!lugares.isEmpty())
        return lugares;
    Ambiente amb;
    for (const QString& nome : Janelas::nomes()) {
        QWidget* w = Janelas::instancia(nome);
        if (!w)
            continue;
        for (QLineEdit* campo : camposDeValor(w))
            if (!outraCaixaDeTamanho(w, campo))
                lugares.append({nome, campo->objectName(), -1, perguntaAcimaDoLimite(campo)});
        // One column of each kind a grid says it takes: the columns of a kind share their editor.
        for (QAbstractItemView* g : gradesEditaveis(w)) {
            QStringList vistos;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString tipo = tipoDaColuna(g, c);
                if ((tipo == QLatin1String(ColunaPecas) || tipo == QLatin1String(ColunaDinheiro)) &&
                    !vistos.contains(tipo)) {
                    vistos << tipo;
                    lugares.append({nome, g->objectName(), c, tipo == QLatin1String(ColunaPecas)});
                }
            }
        }
        Janelas::fechaTodas();
    }
    return lugares;
}

// Everything the store holds, table by table: what a test compares to see that nothing was written.
QStringList loja()
{
    QStringList r;
    for (const QString& tabela :
         linhasDe(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                 "ORDER BY name")))
        for (const QString& linha : linhasDe(QStringLiteral("SELECT * FROM \"%1\"").arg(tabela)))
            r << tabela + QLatin1Char(' ') + linha;
    return r;
}

// The rows of `depois` that `antes` has not.
QStringList novas(const QStringList& antes, const QStringList& depois)
{
    QStringList r;
    for (const QString& l : depois)
        if (!antes.contains(l))
            r << l;
    return r;
}

// Ctrl+V on the X display, as the clerk pastes.
void colaX()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
    const KeyCode v = XKeysymToKeycode(d, XK_v);
    XTestFakeKeyEvent(d, ctrl, True, 0);
    XTestFakeKeyEvent(d, v, True, 30);
    XTestFakeKeyEvent(d, v, False, 20);
    XTestFakeKeyEvent(d, ctrl, False, 20);
    XSync(d, False);
    XCloseDisplay(d);
}

bool caixaNaTela()
{
    QWidget* m = QApplication::activeModalWidget();
    return qobject_cast<QMessageBox*>(m) || qobject_cast<QInputDialog*>(m);
}

// The key presses the program has taken from the X server: the keys a test sent have all arrived once their count
// has grown by as many.
class TeclasRecebidas : public QAbstractNativeEventFilter
{
public:
    TeclasRecebidas() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~TeclasRecebidas() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override
    {
        if (tipo == "xcb_generic_event_t" &&
            (static_cast<const xcb_generic_event_t*>(mensagem)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++contadas;
        return false;
    }
    int contadas = 0;
};

TeclasRecebidas* recebidas = nullptr;

// Waits for `teclas` keys more than `desde` to reach the program, then until no box is up and no reader holds keys
// back for a while: what the keys did is then on screen and in the store.
void assenta(int desde, int teclas)
{
    QElapsedTimer t;
    t.start();
    while (recebidas->contadas < desde + teclas && t.elapsed() < 5000)
        QTest::qWait(5);
    QElapsedTimer calmo;
    calmo.start();
    while (t.elapsed() < 15000) {
        QTest::qWait(10);
        if (caixaNaTela() || LeitorCodigos::algumRetendo())
            calmo.restart();
        if (calmo.elapsed() > 150)
            return;
    }
}

bool aberto(const QWidget* c)
{
    const auto* le = qobject_cast<const QLineEdit*>(c);
    return c && c->isVisible() && c->isEnabled() && !(le && le->isReadOnly());
}

// Whether a box, or a visible label of the window (its line of refusals), names the text, with `tambem` in it.
bool nomeado(const QWidget* janela, const QStringList& caixas, const QString& texto, const QString& tambem = {})
{
    const auto diz = [&](const QString& t) { return t.contains(texto) && t.contains(tambem); };
    for (const QString& c : caixas)
        if (diz(c))
            return true;
    for (const QLabel* l : janela->findChildren<QLabel*>())
        if (l->isVisible() && (diz(l->text()) || diz(l->toolTip())))
            return true;
    return false;
}

// What the window's visible labels say (its line of refusals among them).
QString naLinha(const QWidget* janela)
{
    QStringList r;
    for (const QLabel* l : janela->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && !l->objectName().isEmpty())
            r << l->objectName() + QLatin1Char('=') + l->text();
    return r.join(QLatin1Char(' '));
}

} // namespace

// Faults this table found and that are still open, each with what it does; reported on every run, failed by none.
// Remove an entry once its window is mended.
const QMap<QString, QString> EmAberto{};

// Whether the place is this run's: the places go to the groups (TAVRA_GRUPO_CAMPOS=k/n) one after the other.
bool doGrupo(const Lugar& l)
{
    const QString grupo = qEnvironmentVariable("TAVRA_GRUPO_CAMPOS", QStringLiteral("1/1"));
    const int k = grupo.section(QLatin1Char('/'), 0, 0).toInt();
    const int n = qMax(1, grupo.section(QLatin1Char('/'), 1, 1).toInt());
    return int(todosOsLugares().indexOf(l)) % n == k - 1;
}

class TstCamposValorX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;
    QPointer<QWidget> m_janela;
    QStringList m_falhas;
    QStringList m_adiadas; // count fields whose question comes when the count is used
    // Should a box never get the keyboard (its answer then goes nowhere), it is closed and named as a fault.
    QTimer m_esquecidas;
    QPointer<QWidget> m_caixaVista;
    QElapsedTimer m_desdeCaixa;

    // The store every window opens on: a product in size 3 (its label 020503; 7 pieces of it came in, an entry the
    // adjustment finds), its supplier, a customer, a salesperson, a payment form and a cash-book entry.
    void preparaLoja()
    {
        Loja()
            .gradePadrao()
            .fornecedor(QStringLiteral("0001"), QStringLiteral("ALFA MODAS"))
            .referencia(QStringLiteral("0205"), QStringLiteral("CAMISA"), {3},
                        {{QStringLiteral("E3"), QStringLiteral("0001")}})
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA"))
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0205"), {{3, 7}},
                       {{QStringLiteral("NOME"), QStringLiteral("ALFA MODAS")}});
        Loja::insere(QStringLiteral("SALA"),
                     {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
        Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
        Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), QStringLiteral("0000001")},
                                               {QStringLiteral("A1"), QStringLiteral("2024-03-15")},
                                               {QStringLiteral("A2"), QStringLiteral("Débito")},
                                               {QStringLiteral("A5"), Money::fromCentavos(4560).toDb()},
                                               {QStringLiteral("A6"), QStringLiteral("CAFÉ")}});
    }

    // The sale of the shirt closed on two instalments, their grid on screen.
    static void parcelasDeUmaVenda(QWidget* w) { fechaEmDuasParcelas(w, CodigoDaLoja); }

    void fecha()
    {
        // A window with work unsaved asks as it closes: No lets it go.
        Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
            return Mensagem::Retorno{Mensagem::Resposta::Nao, {}};
        });
        Janelas::fechaTodas();
        processa();
        Mensagem::removeRespondedor();
    }

    // The window opened afresh and active, with what it needs for the place to take typing: a code read first
    // where the place waits for one (a count, a line of sizes), a line in a grid.
    QWidget* abre(const Lugar& l)
    {
        fecha();
        QWidget* w = Janelas::abre(l.janela);
        m_janela = w;
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 5000))
            return nullptr;
        processa();
        if (l.coluna >= 0 && l.janela == QLatin1String("VENDA")) {
            parcelasDeUmaVenda(w);
            return w;
        }
        if (l.coluna >= 0) {
            // The adjustment lists the entries of the product; the cash book's search the day's entries.
            if (auto* busca = w->findChild<QPushButton*>(QStringLiteral("Command1"))) {
                if (auto* e3 = w->findChild<QComboBox*>(QStringLiteral("EE3")))
                    e3->setEditText(QStringLiteral("ALFA MODAS"));
                if (auto* gr = w->findChild<QLineEdit*>(QStringLiteral("GR")))
                    gr->setText(QStringLiteral("0205"));
                busca->click();
                processa();
            }
            return w;
        }
        auto* campo = w->findChild<QLineEdit*>(l.nome);
        if (campo)
            mostraPagina(campo);
        processa();
        auto* gr = w->findChild<QLineEdit*>(QStringLiteral("GR"));
        if (campo && !aberto(campo) && aberto(gr)) {
            foca(gr);
            digita(gr, CodigoDaLoja);
            enter(gr);
            mostraPagina(campo);
            processa();
        }
        return w;
    }

    // The field as it is now (a line of sizes: its first open box), the keyboard in it, its text selected.
    QLineEdit* focaCampo(QWidget* w, const Lugar& l)
    {
        auto* campo = w->findChild<QLineEdit*>(l.nome);
        if (campo && !aberto(campo))
            for (QObject* o : w->findChildren<QObject*>())
                if (const auto* linha = dynamic_cast<const LinhaTamanhos*>(o); linha && linha->X.contains(campo))
                    for (QLineEdit* x : linha->X)
                        if (aberto(x)) {
                            campo = x;
                            break;
                        }
        if (!aberto(campo))
            return nullptr;
        // The window may still be placing its own first focus: asked again until the field keeps it.
        for (int vez = 0; vez < 10; ++vez) {
            w->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(w, 3000));
            mostraPagina(campo);
            campo->setFocus(Qt::MouseFocusReason);
            campo->selectAll();
            processa();
            if (campo->hasFocus())
                return campo;
            QTest::qWait(50);
        }
        return nullptr;
    }

    void falha(const Lugar& l, const QString& caso, const QString& texto)
    {
        const QString lugar =
            QStringLiteral("%1/%2%3").arg(l.janela, l.nome, l.coluna >= 0 ? QStringLiteral("/%1").arg(l.coluna) : "");
        const QString linha = QStringLiteral("%1 %2: %3").arg(lugar, caso, texto);
        for (auto e = EmAberto.cbegin(); e != EmAberto.cend(); ++e)
            if ((lugar + QLatin1Char(' ') + caso).startsWith(e.key())) {
                qWarning("open, not failed here (%s): %s", qPrintable(e.value()), qPrintable(linha));
                return;
            }
        m_falhas << linha;
    }

    // Where the keys go: a field, or a cell of a grid (its first line, the column).
    struct Alvo
    {
        QPointer<QWidget> janela;
        QPointer<QLineEdit> campo;
        QPointer<QAbstractItemView> grade;
        int coluna = -1;

        QString texto() const
        {
            if (grade)
                return grade->model()->index(0, coluna).data().toString();
            return campo ? campo->text() : QString();
        }
        // The field, or the cell's editor, has the keyboard.
        QLineEdit* comTeclado() const
        {
            auto* l = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return l && (l == campo || (grade && grade->isAncestorOf(l))) ? l : nullptr;
        }
        bool vivo() const { return janela && (campo || grade); }
        // A cell is opened with F2, its text selected, as the clerk corrects one.
        void abreCelula(TecladoX& teclado) const
        {
            if (grade)
                teclado.teclas({QStringLiteral("F2")}, 1, 50);
        }
    };

    // 12000 typed as a person types and ended by `fim`, the boxes answered `resposta`.
    void acimaDoLimite(const Alvo& a, const Lugar& l, const QString& fim, const QString& resposta)
    {
        const QString caso = QStringLiteral("12000%1 %2")
                                 .arg(fim == QLatin1String("\r") ? QStringLiteral("+Enter") : QStringLiteral("+Tab"),
                                      resposta == QLatin1String("s")      ? QStringLiteral("Sim")
                                      : resposta == QLatin1String("\x1b") ? QStringLiteral("Esc")
                                                                          : QStringLiteral("Não"));
        const QStringList antes = loja();
        const qint64 limite = a.campo ? LimitePecas::de(a.campo) : LimitePecas::Padrao;
        AtendeCaixas caixas;
        caixas.respostas = {resposta};
        QStringList naPergunta;
        caixas.depois = [&naPergunta](int n, TecladoX&) {
            if (n == 0)
                naPergunta = loja();
        };
        const int desde = recebidas->contadas;
        a.abreCelula(caixas.teclado);
        caixas.teclado.digita(QStringLiteral("12000") + fim, 60, 30);
        if (l.pecas)
            static_cast<void>(QTest::qWaitFor([&caixas] { return !caixas.textos.isEmpty(); }, 3000));
        assenta(desde, 6 + (a.grade ? 1 : 0));
        if (!a.vivo()) {
            falha(l, caso, QStringLiteral("the window or its field is gone"));
            return;
        }
        const QString pergunta = LimitePecas::pergunta(12000, limite);
        const qsizetype perguntas = caixas.textos.count(pergunta);
        if (!l.pecas) {
            if (perguntas)
                falha(l, caso, QStringLiteral("asked about pieces in a field of no pieces"));
            // Above what the field takes: refused, and nothing stored.
            bool acima = false;
            if (a.campo) {
                const QVariant maximo = a.campo->property(PropriedadeValorMaximo);
                acima = maximo.isValid() ? Money::fromReais(12000) > Money::fromRaw(maximo.toLongLong())
                                         : a.campo->property(PropriedadeQuantidadeMaxima).toLongLong() < 12000;
            }
            // A field that takes no such figure (its length, its validator) never holds 12000 to refuse.
            acima = acima && a.texto() == QLatin1String("12000");
            // Enter that does nothing in a window of one question (the month to print) leaves the figure in sight,
            // judged when the field is left.
            acima = acima && !(a.comTeclado() && !LeitorCodigos::de(a.janela));
            if (acima && caixas.textos.isEmpty())
                falha(l, caso, QStringLiteral("12000 above the field's largest, with no word"));
            if (acima && loja() != antes)
                falha(l, caso, novas(antes, loja()).join(QLatin1Char('|')));
            return;
        }
        if (caixas.textos.isEmpty() && a.texto() == QLatin1String("12000")) {
            // A count used later (with the code scanned after it) is asked about then: until then it is only in
            // sight, and nothing is stored.
            if (loja() != antes)
                falha(l, caso, QStringLiteral("stored with no question: ") + novas(antes, loja()).join(u'|'));
            m_adiadas << l.janela + QLatin1Char('/') + l.nome;
            return;
        }
        if (caixas.textos.value(0) != pergunta || perguntas != 1) {
            falha(l, caso,
                  QStringLiteral("boxes: %1; focus %2, '%3', on the window: %4")
                      .arg(caixas.textos.join(QLatin1Char('|')), focado(), a.texto(), naLinha(a.janela)));
            return;
        }
        if (naPergunta != antes)
            falha(l, caso, QStringLiteral("stored before the answer: ") + novas(antes, naPergunta).join(u'|'));
        const QStringList depois = loja();
        if (resposta != QLatin1String("s")) {
            if (depois != antes)
                falha(l, caso, QStringLiteral("stored: ") + novas(antes, depois).join(u'|'));
            const QLineEdit* ed = a.comTeclado();
            if (!ed || ed->text() != QLatin1String("12000") || ed->selectedText() != QLatin1String("12000"))
                falha(l, caso,
                      QStringLiteral("the count is not selected where it was typed: %1 '%2' '%3'")
                          .arg(focado(), ed ? ed->text() : QString(), ed ? ed->selectedText() : QString()));
            return;
        }
        // Taken once: stored in one row at most.
        qsizetype comDoze = 0;
        for (const QString& linha : novas(antes, depois))
            comDoze += linha.contains(QLatin1String("12000"));
        if (comDoze > 1)
            falha(l, caso, QStringLiteral("stored more than once: ") + novas(antes, depois).join(u'|'));
    }

    // A code with its gaps (the Enter's last), typed where the keyboard is.
    void etiqueta(const Alvo& a, const Lugar& l, const QString& codigo, const char* nomeForma, const QList<int>& gaps)
    {
        const QString caso = codigo + QLatin1Char(' ') + QLatin1String(nomeForma);
        const QString antes = a.texto();
        const QStringList lojaAntes = loja();
        AtendeCaixas caixas;
        const int desde = recebidas->contadas;
        a.abreCelula(caixas.teclado);
        const QString teclas = codigo + QLatin1Char('\r');
        caixas.teclado.digita(teclas.left(1), 1, 30);
        for (int i = 1; i < teclas.size(); ++i)
            caixas.teclado.digita(teclas.mid(i, 1), 1, gaps.at(i - 1));
        assenta(desde, int(teclas.size()) + (a.grade ? 1 : 0));
        if (!a.janela) {
            falha(l, caso, QStringLiteral("the window is gone"));
            return;
        }
        // A field too short for a label never sees one whole.
        if (a.campo && a.campo->maxLength() < int(codigo.size())) {
            if (loja() != lojaAntes)
                falha(l, caso, QStringLiteral("stored: ") + novas(lojaAntes, loja()).join(u'|'));
            return;
        }
        // Where no reader takes codes and the keys leave the field nowhere, the label is only in sight, and judged
        // when the field is left.
        if (!LeitorCodigos::de(a.janela) && a.comTeclado() && a.texto() == codigo && caixas.textos.isEmpty()) {
            if (loja() != lojaAntes)
                falha(l, caso, QStringLiteral("stored: ") + novas(lojaAntes, loja()).join(u'|'));
            return;
        }
        // A label refused by name may stay in sight, to be corrected; it is never taken as a figure.
        const QString numero = QString::number(codigo.toLongLong());
        const bool comoFigura = a.texto().remove(QLatin1Char('.')).contains(numero);
        if (codigo == EtiquetaQueFalta) {
            if (!nomeado(a.janela, caixas.textos, codigo, QStringLiteral("não encontrado")) &&
                !nomeado(a.janela, caixas.textos, codigo, QStringLiteral("não cadastrada")))
                falha(l, caso,
                      QStringLiteral("not named; boxes: %1; focus %2, '%3', on the window: %4")
                          .arg(caixas.textos.join(u'|'), focado(), a.texto(), naLinha(a.janela)));
            // What the window had on screen before may be recorded as the label comes (the stock-taking's count of
            // the code before it); the label itself never is, as a code or as a figure.
            for (const QString& linha : novas(lojaAntes, loja()))
                for (const QString& valor : linha.section(QLatin1Char(' '), 1).split(QLatin1Char('|')))
                    if (valor == codigo || valor.toDouble() == codigo.toDouble())
                        falha(l, caso, QStringLiteral("stored: ") + linha);
            if (comoFigura && a.texto() != codigo)
                falha(l, caso, QStringLiteral("taken as a figure: ") + a.texto());
            return;
        }
        const bool recusado = nomeado(a.janela, caixas.textos, CodigoProduto::naoEQuantidade(codigo)) ||
                              nomeado(a.janela, caixas.textos, CodigoProduto::naoEValor(codigo));
        if (LeitorCodigos::de(a.janela)) {
            // The window's code, never a figure.
            if (recusado)
                falha(l, caso, QStringLiteral("refused as a figure in a window that reads codes"));
            if (comoFigura)
                falha(l, caso, QStringLiteral("it holds it: ") + a.texto());
            return;
        }
        if (!recusado)
            falha(l, caso, QStringLiteral("not refused by name; boxes: ") + caixas.textos.join(u'|'));
        if (loja() != lojaAntes)
            falha(l, caso, QStringLiteral("stored: ") + novas(lojaAntes, loja()).join(u'|'));
    }

    // Two values with a tab between them pasted into the field.
    void colagem(const Alvo& a, const Lugar& l)
    {
        QString antes = a.texto();
        const QStringList lojaAntes = loja();
        AtendeCaixas caixas;
        QGuiApplication::clipboard()->setText(QStringLiteral("12\t34"));
        if (a.grade) {
            // F2, or a digit where the grid opens its editor on any key.
            a.abreCelula(caixas.teclado);
            if (!QTest::qWaitFor([&a] { return a.comTeclado(); }, 1000))
                caixas.teclado.digita(QStringLiteral("7"), 1, 30);
            if (!QTest::qWaitFor([&a] { return a.comTeclado(); }, 3000)) {
                falha(l, QStringLiteral("colagem"), QStringLiteral("the cell's editor did not open"));
                return;
            }
            antes = a.comTeclado()->text();
        }
        colaX();
        static_cast<void>(QTest::qWaitFor([&caixas] { return !caixas.textos.isEmpty(); }, 3000));
        assenta(recebidas->contadas, 0);
        if (!a.vivo()) {
            falha(l, QStringLiteral("colagem"), QStringLiteral("the window or its field is gone"));
            return;
        }
        if (!caixas.textos.value(0).startsWith(QStringLiteral("O texto colado tem 2 partes separadas por tabulação")))
            falha(l, QStringLiteral("colagem"),
                  QStringLiteral("boxes: %1; on the window: %2").arg(caixas.textos.join(u'|'), naLinha(a.janela)));
        const QString depois = a.grade && a.comTeclado() ? a.comTeclado()->text() : a.texto();
        if (depois != antes)
            falha(l, QStringLiteral("colagem"), QStringLiteral("'%1' → '%2'").arg(antes, depois));
        if (loja() != lojaAntes)
            falha(l, QStringLiteral("colagem"), QStringLiteral("stored: ") + novas(lojaAntes, loja()).join(u'|'));
    }

    // Every row typed into the place: 12000 (answered Não, Esc and Sim where it asks), the labels, the paste.
    void todasAsLinhas(const Lugar& l, const std::function<Alvo()>& poe)
    {
        Alvo a;
        int perdidas = 0;
        const auto vivo = [&a, &perdidas] {
            perdidas += !a.vivo();
            return a.vivo();
        };
        if (l.pecas) {
            // Sim takes the count for good: each way of leaving gets the window afresh.
            for (const QString& fim : {QStringLiteral("\r"), QStringLiteral("\t")}) {
                for (const QString& resposta : {QStringLiteral("\r"), QStringLiteral("\x1b"), QStringLiteral("s")}) {
                    a = poe();
                    if (!vivo() || m_adiadas.contains(l.janela + QLatin1Char('/') + l.nome))
                        break;
                    acimaDoLimite(a, l, fim, resposta);
                }
                if (!abre(l))
                    QFAIL("the window does not open again");
            }
        } else {
            for (const QString& fim : {QStringLiteral("\r"), QStringLiteral("\t")})
                if ((a = poe(), vivo()))
                    acimaDoLimite(a, l, fim, QStringLiteral("\r"));
        }
        // The gaps are judged by a window's code reader: where there is none the field gets the keys as they come,
        // and one shape says what every other would.
        const bool leitor = m_janela && LeitorCodigos::de(m_janela);
        for (const auto& [nomeForma, gaps] : Formas) {
            for (const QString& codigo : {CodigoDaLoja, EtiquetaQueFalta})
                if ((a = poe(), vivo()))
                    etiqueta(a, l, codigo, nomeForma, gaps);
            if (!leitor)
                break;
        }
        if ((a = poe(), vivo()))
            colagem(a, l);
        if (perdidas)
            falha(l, QString(), QStringLiteral("%1 rows could not put the keyboard there").arg(perdidas));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        recebidas = new TeclasRecebidas;
        m_esquecidas.setInterval(200);
        connect(&m_esquecidas, &QTimer::timeout, this, [this] {
            QWidget* caixa = caixaNaTela() ? QApplication::activeModalWidget() : nullptr;
            if (caixa != m_caixaVista) {
                m_caixaVista = caixa;
                m_desdeCaixa.start();
            } else if (caixa && m_desdeCaixa.elapsed() > 6000) {
                const auto* m = qobject_cast<QMessageBox*>(caixa);
                m_falhas << QStringLiteral("a box never answered (focus on %1): %2")
                                .arg(focado(), m ? m->text() : QString());
                caixa->close();
            }
        });
        m_esquecidas.start();
        ColagemCodigos::instala();
        TeclasEspera::instala();
        registraTodasJanelas();
        QVERIFY(!todosOsLugares().isEmpty());
    }
    void cleanupTestCase()
    {
        if (!m_adiadas.isEmpty())
            qInfo("asked when the count is used: %s", qPrintable(m_adiadas.join(QLatin1Char(' '))));
    }
    void cleanup()
    {
        fecha();
        m_amb.reset();
    }

    void campo_data()
    {
        QTest::addColumn<int>("indice");
        const QList<Lugar> lugares = todosOsLugares();
        for (int i = 0; i < lugares.size(); ++i) {
            const Lugar& l = lugares.at(i);
            if (l.coluna < 0 && doGrupo(l))
                QTest::addRow("%s/%s", qPrintable(l.janela), qPrintable(l.nome)) << i;
        }
    }
    void campo()
    {
        if (!QTest::currentDataTag())
            QSKIP("no field in this group");
        QFETCH(int, indice);
        const Lugar l = todosOsLugares().at(indice);
        m_amb = std::make_unique<Ambiente>();
        preparaLoja();
        Mensagem::removeRespondedor();
        m_falhas.clear();
        QElapsedTimer relogio;
        relogio.start();
        if (!abre(l) || !focaCampo(m_janela, l))
            QSKIP("a figure the window shows, not typed by the clerk");
        todasAsLinhas(l, [this, &l] {
            Alvo a;
            a.campo = m_janela ? focaCampo(m_janela, l) : nullptr;
            // A row before may have taken the window elsewhere (a page closed, the sale's closing put away).
            if (!a.campo && abre(l))
                a.campo = focaCampo(m_janela, l);
            a.janela = m_janela;
            return a;
        });
        qInfo("%s/%s: %lld ms", qPrintable(l.janela), qPrintable(l.nome), relogio.elapsed());
        QVERIFY2(m_falhas.isEmpty(), qPrintable(m_falhas.join(QLatin1Char('\n'))));
    }

    // The grids' columns of pieces and of money, in the grid's first line.
    void celula_data()
    {
        QTest::addColumn<int>("indice");
        const QList<Lugar> lugares = todosOsLugares();
        for (int i = 0; i < lugares.size(); ++i) {
            const Lugar& l = lugares.at(i);
            if (l.coluna >= 0 && doGrupo(l))
                QTest::addRow("%s/%s/%d", qPrintable(l.janela), qPrintable(l.nome), l.coluna) << i;
        }
    }
    void celula()
    {
        if (!QTest::currentDataTag())
            QSKIP("no grid in this group");
        QFETCH(int, indice);
        const Lugar l = todosOsLugares().at(indice);
        m_amb = std::make_unique<Ambiente>();
        preparaLoja();
        Mensagem::removeRespondedor();
        m_falhas.clear();
        QElapsedTimer relogio;
        relogio.start();
        QVERIFY(abre(l));
        const auto poe = [this, &l] {
            Alvo a;
            a.janela = m_janela;
            a.grade = m_janela ? m_janela->findChild<QAbstractItemView*>(l.nome) : nullptr;
            a.coluna = l.coluna;
            if (!a.grade || a.grade->model()->rowCount() == 0) {
                a.grade = nullptr;
                return a;
            }
            m_janela->activateWindow();
            static_cast<void>(QTest::qWaitForWindowActive(m_janela, 3000));
            // A row before may have taken the window to another page (a code charged on the items page).
            mostraPagina(a.grade);
            a.grade->setFocus(Qt::MouseFocusReason);
            a.grade->setCurrentIndex(a.grade->model()->index(0, l.coluna));
            processa();
            return a;
        };
        QVERIFY2(poe().vivo(), "a grid with no line to type into: give it one in abre()");
        todasAsLinhas(l, poe);
        qInfo("%s/%s/%d: %lld ms", qPrintable(l.janela), qPrintable(l.nome), l.coluna, relogio.elapsed());
        QVERIFY2(m_falhas.isEmpty(), qPrintable(m_falhas.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstCamposValorX)
#include "tst_camposvalorx.moc"
