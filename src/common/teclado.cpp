#include "teclado.h"

#include "formulario.h"
#include "saidacampo.h"

#include "campomascara.h"
#include "money.h"
#include "numeracao.h"
#include "procedimentos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QChildEvent>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace tavra {

namespace {

bool ehEditor(QObject* o)
{
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QPlainTextEdit*>(o) ||
           qobject_cast<QTextEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o);
}

void pintaFundo(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        QPalette pl = combo->lineEdit()->palette();
        pl.setColor(QPalette::Base, cor);
        combo->lineEdit()->setPalette(pl);
    }
}

// A cell editor of a grid: the grid opens it with its own selection and hands it the key that opened it.
bool ehEditorDeGrade(const QWidget* w)
{
    const QWidget* pai = w->parentWidget();
    return pai && qobject_cast<const QAbstractItemView*>(pai->parentWidget());
}

void selecionaTudo(QWidget* w)
{
    QLineEdit* le = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        le = combo->lineEdit();
    if (le) {
        le->selectAll();
        // Again once the focus change is over, for a mouse click that gave the focus places the caret over
        // the selection; but not over keys typed meanwhile (a scanner's next code): they stay as typed.
        le->setModified(false);
        QTimer::singleShot(0, le, [le, w] {
            if (w->hasFocus() && !le->isModified())
                le->selectAll();
        });
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(w)) {
        pt->selectAll();
    } else if (auto* sp = qobject_cast<QAbstractSpinBox*>(w)) {
        sp->selectAll();
    }
}

QLineEdit* linhaDe(QWidget* w)
{
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// Where the clerk left a line: its text, caret and selection, kept while the focus is away from it. Only a
// line the focus left for a while (a box, another window, the menu bar, its own list) is one to come back to:
// one the clerk left for another field, brought back by the window once a box has gone, is arrived at afresh.
void guardaPosicao(QWidget* w, Qt::FocusReason razao)
{
    QLineEdit* le = linhaDe(w);
    if (!le)
        return;
    w->setProperty("posicaoVolta", razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason ||
                                       razao == Qt::MenuBarFocusReason);
    w->setProperty("posicaoTexto", le->text());
    w->setProperty("posicaoCursor", le->cursorPosition());
    w->setProperty("posicaoSelecao", le->hasSelectedText() ? le->selectionStart() : -1);
    w->setProperty("posicaoTamanho", le->selectedText().size());
}

// The focus back on the line the clerk left, with the text he left: the caret and selection as they were.
// False when the text changed meanwhile (a command loaded another record): that is a new text to come into.
bool restauraPosicao(QWidget* w)
{
    QLineEdit* le = linhaDe(w);
    const QVariant texto = w->property("posicaoTexto");
    if (!le || !texto.isValid() || texto.toString() != le->text() || !w->property("posicaoVolta").toBool() ||
        w->property(PropriedadeSelecionaNaVolta).toBool())
        return false;
    const int inicio = w->property("posicaoSelecao").toInt();
    const int cursor = w->property("posicaoCursor").toInt();
    if (inicio < 0) {
        le->deselect();
        le->setCursorPosition(cursor);
    } else {
        const int tamanho = w->property("posicaoTamanho").toInt();
        // A selection made from its end backwards keeps its caret at the start.
        if (cursor == inicio)
            le->setSelection(inicio + tamanho, -tamanho);
        else
            le->setSelection(inicio, tamanho);
    }
    return true;
}

// Coming back to the control the focus left for a box, another window, the menu bar or the control's own list
// is no arrival: nothing is selected anew and no list opens.
bool ehVolta(Qt::FocusReason razao)
{
    return razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || razao == Qt::MenuBarFocusReason;
}

class ComportamentoCampos : public QObject
{
public:
    explicit ComportamentoCampos(QWidget* form) : QObject(form), m_form(form) { adota(form); }

    void adota(QObject* raiz)
    {
        raiz->installEventFilter(this);
        for (QObject* filho : raiz->children())
            if (filho->isWidgetType())
                adota(filho);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Message and input boxes opened over the form keep their own keys: Enter presses their OK.
        if (e->type() != QEvent::ChildAdded && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window() != m_form->window())
            return false;
        switch (e->type()) {
        case QEvent::ChildAdded: {
            QObject* filho = static_cast<QChildEvent*>(e)->child();
            if (filho->isWidgetType())
                adota(filho);
            break;
        }
        case QEvent::FocusIn:
            if (ehEditor(o)) {
                auto* w = static_cast<QWidget*>(o);
                const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
                const bool volta = ehVolta(razao);
                const bool restaurou = volta && restauraPosicao(w);
                const bool seleciona = w->property("selecionaTudo").toBool() || !w->property("selecionaTudo").isValid();
                // Qt keeps a multi-line text's and a spin box's caret when the focus comes back.
                if (seleciona && !restaurou && !ehEditorDeGrade(w) && (!volta || linhaDe(w)))
                    selecionaTudo(w);
                if (!w->property("semCorFoco").toBool())
                    pintaFundo(w, CorFoco);
                // Only when the user comes into the field: the focus coming back from the list itself, from
                // another window or after a command must not open it again.
                if (auto* combo = qobject_cast<QComboBox*>(w); !volta && combo && combo->property("abreLista").toBool())
                    QTimer::singleShot(0, combo, [combo] {
                        if (combo->hasFocus())
                            combo->showPopup();
                    });
            }
            break;
        case QEvent::FocusOut:
            if (ehEditor(o)) {
                // Before the line edit's own handling, which drops the selection when the menu bar takes the
                // focus.
                const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
                guardaPosicao(static_cast<QWidget*>(o), razao);
                // The clerk went on from the field a refusal brought him back to: that correction is over.
                if (!ehVolta(razao))
                    o->setProperty(PropriedadeSelecionaNaVolta, QVariant());
                if (!o->property("semCorFoco").toBool())
                    pintaFundo(static_cast<QWidget*>(o), CorSemFoco);
            }
            break;
        case QEvent::MouseButtonPress:
            o->setProperty(PropriedadeSelecionaNaVolta, QVariant());
            break;
        case QEvent::KeyPress: {
            o->setProperty(PropriedadeSelecionaNaVolta, QVariant());
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
                break;
            if (k->modifiers() & ~(Qt::KeypadModifier))
                break;
            auto* w = qobject_cast<QWidget*>(o);
            if (!w)
                break;
            const QVariant enterTab = w->property("enterTab");
            if (enterTab.isValid() && !enterTab.toBool())
                break;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                b->click();
                return true;
            }
            if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
                break; // several lines: Enter starts a new line
            if (qobject_cast<QTableWidget*>(w))
                break;
            if (ehEditor(w)) {
                if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible())
                    break;
                EnterTab(w);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_form;
};

// A form that watches its fields with SaidaCampo checks a money, count or date field before its own leave
// handling; any other form gets the check here.
class FiltroConfere : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
            !o->property(PropriedadeObservado).toBool() && SaidaCampo::saidaVerdadeira(e)) {
            auto* campo = static_cast<QWidget*>(o);
            // A count or a date refused stays in sight: the window's command reads it again and refuses it
            // too. Coming back to it is not entering it afresh.
            const bool emVista = !campo->property(PropriedadeValorMaximo).isValid();
            if (e->type() == QEvent::FocusIn && !mostraRecusado(campo))
                m_aoEntrar = textoDe(campo);
            else if (e->type() == QEvent::FocusOut)
                confereValor(campo, m_aoEntrar, emVista);
        }
        return false;
    }

private:
    QString m_aoEntrar;
};

void confereAoSair(QLineEdit* campo)
{
    if (campo->property("conferidoAoSair").toBool())
        return;
    campo->setProperty("conferidoAoSair", true);
    campo->installEventFilter(new FiltroConfere(campo));
}

// The characters of a money field: what the program shows and the usual typings. A paste of an amount as
// people write it elsewhere ("R$ 1.000,00") is read by the money reader and put in as the program shows it.
class ValidadorValor : public QRegularExpressionValidator
{
public:
    explicit ValidadorValor(QObject* pai)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[\\d.]*(,\\d*)?$")), pai)
    {}

    State validate(QString& texto, int& pos) const override
    {
        const State s = QRegularExpressionValidator::validate(texto, pos);
        if (s != Invalid)
            return s;
        const std::optional<Money> lido = Money::parseExato(texto);
        if (!lido)
            return s;
        texto = lido->toFullString();
        pos = int(texto.size());
        return Acceptable;
    }
};

class FiltroValor : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        auto* le = qobject_cast<QLineEdit*>(o);
        // Enter, Tab and Shift+Tab move on as in every other field.
        if (!le || k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
            k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Copy) || k->matches(QKeySequence::Cut) ||
            k->matches(QKeySequence::SelectAll) || k->matches(QKeySequence::Undo))
            return false;
        const QChar c = k->text().at(0);
        // A minus goes in as typed: no amount of these fields is negative, and leaving the field says so and
        // puts the old amount back, where dropping the sign would turn -50 into 50 without a word.
        if (c == QLatin1Char('-'))
            return le->text().contains(c) && !le->hasSelectedText();
        const int tecla = c.unicode() == 0x7f ? 8 : c.unicode();
        const int fica = MascaraValor(le->text(), tecla);
        if (fica == 0)
            return true;
        if (fica == tecla)
            return false;
        le->insert(QString(QChar(fica)));
        return true;
    }
};

// The first item of the drop-down that begins with `busca` (case ignored) chosen, its rest selected so that the
// next key replaces it.
bool completaCom(QComboBox* combo, const QString& busca)
{
    if (busca.isEmpty())
        return false;
    QLineEdit* le = combo->lineEdit();
    if (auto* lista = dynamic_cast<ListaPorPrefixo*>(combo->model()))
        lista->prepara(combo, busca);
    const QString dobrada = busca.toCaseFolded();
    for (int i = 0; i < combo->count(); ++i) {
        const QString item = combo->itemText(i);
        if (!item.toCaseFolded().startsWith(dobrada))
            continue;
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        combo->setEditText(item);
        le->setSelection(int(busca.size()), int(item.size() - busca.size()));
        return true;
    }
    return false;
}

// A list read as the clerk types holds, when its drop-down is entered, the first items of what it shows.
void preparaListaAoEntrar(QObject* o)
{
    auto* combo = qobject_cast<QComboBox*>(o) ? qobject_cast<QComboBox*>(o) : qobject_cast<QComboBox*>(o->parent());
    if (auto* lista = combo ? dynamic_cast<ListaPorPrefixo*>(combo->model()) : nullptr; lista && combo->lineEdit())
        lista->prepara(combo, combo->lineEdit()->text());
}

class FiltroAutoCompleta : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        QString digitado;
        if (e->type() == QEvent::FocusIn) {
            preparaListaAoEntrar(o);
            return false;
        }
        if (e->type() == QEvent::KeyPress) {
            digitado = static_cast<QKeyEvent*>(e)->text();
        } else if (e->type() == QEvent::InputMethod) {
            // Accented letters typed with dead keys (~ then a on the Brazilian keyboard) come composed
            // by the input method, not as a key press.
            const auto* im = static_cast<QInputMethodEvent*>(e);
            if (!im->preeditString().isEmpty() || im->replacementLength() != 0)
                return false;
            digitado = im->commitString();
        } else {
            return false;
        }
        auto* combo = qobject_cast<QComboBox*>(o);
        if (!combo) {
            // Events of the combo's line edit reach us too.
            combo = qobject_cast<QComboBox*>(o->parent());
        }
        if (!combo || !combo->lineEdit())
            return false;
        if (digitado.isEmpty() || !digitado.at(0).isPrint())
            return false;
        return completa(combo, digitado);
    }

private:
    static bool completa(QComboBox* combo, const QString& digitado)
    {
        QLineEdit* le = combo->lineEdit();
        const int caret = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
        return completaCom(combo, le->text().left(caret) + digitado);
    }
};

QWidget* janelaDe(QWidget* w)
{
    return w ? w->window() : nullptr;
}

// A field hidden only because its page of a tab control is not in front: brings those pages forward and
// says whether the field can take the focus now.
bool mostraPaginaDe(QWidget* campo, QWidget* janela)
{
    QList<QPair<QTabWidget*, QWidget*>> paginas;
    for (QWidget* w = campo; w && w != janela; w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(w) >= 0)
            paginas.append({abas, w});
        else if (w->isHidden())
            return false;
    }
    if (paginas.isEmpty())
        return false;
    for (const auto& [abas, pagina] : paginas)
        abas->setCurrentWidget(pagina);
    return campo->isVisible();
}

} // namespace

void instalaTeclado(QWidget* form)
{
    new ComportamentoCampos(form);
}

void EnterTab(QWidget* campo)
{
    QWidget* alvo = campo;
    if (auto* combo = qobject_cast<QComboBox*>(campo->parentWidget()))
        alvo = combo;
    QWidget* proximo = alvo->nextInFocusChain();
    QWidget* janela = janelaDe(alvo);
    // A form whose tab order runs across the pages of its tab control brings each page forward as Enter
    // reaches its fields; the page tabs themselves are no stop for Enter there.
    const bool cruzaPaginas = janela && janela->property(PropriedadeEnterCruzaPaginas).toBool();
    while (proximo && proximo != alvo) {
        const bool candidato = proximo->window() == janela && proximo->isEnabled() &&
                               (proximo->focusPolicy() & Qt::TabFocus) && !proximo->focusProxy() &&
                               !proximo->property(PropriedadeEnterPula).toBool();
        if (candidato && cruzaPaginas && qobject_cast<QTabBar*>(proximo)) {
            proximo = proximo->nextInFocusChain();
            continue;
        }
        if (candidato && (proximo->isVisible() || (cruzaPaginas && mostraPaginaDe(proximo, janela)))) {
            proximo->setFocus(Qt::TabFocusReason);
            return;
        }
        proximo = proximo->nextInFocusChain();
    }
}

namespace {

class FiltroNumeroLoja : public QObject
{
public:
    FiltroNumeroLoja(QLineEdit* campo, int largura) : QObject(campo), m_largura(largura) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool enter = e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        const bool sai = e->type() == QEvent::FocusOut && SaidaCampo::saidaVerdadeira(e);
        // A field being destroyed loses its focus when it is no longer a line edit: nothing to write then.
        auto* campo = qobject_cast<QLineEdit*>(o);
        if (campo && (enter || sai)) {
            const QString numero = numeroDaLoja(campo->text(), m_largura);
            if (numero != campo->text())
                campo->setText(numero);
        }
        return false;
    }

private:
    int m_largura;
};

} // namespace

void aplicaNumeroLoja(QLineEdit* campo, int largura)
{
    campo->setProperty(PropriedadeLarguraNumero, largura);
    campo->installEventFilter(new FiltroNumeroLoja(campo, largura));
}

int MascaraValor(const QString& texto, int tecla)
{
    if (tecla >= '0' && tecla <= '9')
        return tecla;
    if (tecla == ',' || tecla == '.')
        return texto.contains(QLatin1Char(',')) ? 0 : tecla;
    if (tecla == 8)
        return tecla;
    return 0;
}

void aplicaMascaraValor(QLineEdit* campo, qint64 maximo)
{
    campo->setProperty(PropriedadeValorMaximo, maximo);
    campo->installEventFilter(new FiltroValor(campo));
    confereAoSair(campo);
    campo->setValidator(new ValidadorValor(campo));
}

void voltaAoRecusado(QWidget* campo)
{
    if (!campo)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(campo->parentWidget()); combo && combo->lineEdit() == campo)
        campo = combo;
    campo->setProperty(PropriedadeSelecionaNaVolta, true);
    campo->setFocus(Qt::OtherFocusReason);
    selecionaTudo(campo);
}

void aplicaQuantidade(QLineEdit* campo, int minimo, int maximo, const QString& invalida)
{
    campo->setProperty(PropriedadeQuantidadeMinima, minimo);
    campo->setProperty(PropriedadeQuantidadeMaxima, maximo);
    campo->setProperty(PropriedadeQuantidadeInvalida, invalida);
    // Room for a digit too many and a sign or a decimal, so that what is wrong stays in sight to be refused.
    campo->setValidator(nullptr);
    campo->setMaxLength(int(QString::number(maximo).size()) + 4);
    confereAoSair(campo);
}

namespace {

// The record's own day a date field is held to (see limitaData).
class LimiteData : public QObject
{
public:
    LimiteData(QLineEdit* campo, std::function<QDate()> desde, QLineEdit* campoDesde)
        : QObject(campo), m_desde(std::move(desde)), m_campoDesde(campoDesde)
    {
        setObjectName(QStringLiteral("limiteData"));
    }

    QDate desde() const
    {
        if (!m_campoDesde)
            return m_desde ? m_desde() : QDate();
        const auto* c = qobject_cast<const CampoMascara*>(m_campoDesde.data());
        const QString d = c ? c->digitado().trimmed() : QString();
        return d.size() == 8 ? DataSQL(d) : QDate();
    }
    bool digitado() const { return m_campoDesde && dataDigitada(m_campoDesde); }

private:
    std::function<QDate()> m_desde;
    QPointer<QLineEdit> m_campoDesde;
};

LimiteData* limiteDe(const QLineEdit* campo)
{
    return dynamic_cast<LimiteData*>(
        campo->findChild<QObject*>(QStringLiteral("limiteData"), Qt::FindDirectChildrenOnly));
}

} // namespace

void aplicaData(QLineEdit* campo, RegraData regra)
{
    campo->setProperty(PropriedadeData, int(regra));
    confereAoSair(campo);
    if (campo->property(PropriedadeDataPosta).isValid())
        return;
    // What the window puts in the field (setText) is its own date; what the clerk types marks the field
    // modified, and a change of text that is not is the window's.
    dataPosta(campo);
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo] {
        if (!campo->isModified())
            dataPosta(campo);
    });
}

bool dataDigitada(const QLineEdit* campo)
{
    const QVariant posta = campo->property(PropriedadeDataPosta);
    return !posta.isValid() || posta.toString() != campo->text();
}

void dataPosta(QLineEdit* campo)
{
    campo->setProperty(PropriedadeDataPosta, campo->text());
}

void julgaDataAoGravar(QLineEdit* campo)
{
    campo->setProperty(PropriedadeDataAoGravar, true);
}

void limitaData(QLineEdit* campo, std::function<QDate()> desde)
{
    delete limiteDe(campo);
    new LimiteData(campo, std::move(desde), nullptr);
}

void limitaData(QLineEdit* campo, QLineEdit* desde)
{
    delete limiteDe(campo);
    new LimiteData(campo, {}, desde);
}

QDate limiteDaData(const QLineEdit* campo, bool* limiteDigitado)
{
    const LimiteData* limite = limiteDe(campo);
    if (limiteDigitado)
        *limiteDigitado = limite && limite->digitado();
    return limite ? limite->desde() : QDate();
}

void aplicaData(QLineEdit* campo, RegraData regra, SentidoData sentido)
{
    campo->setProperty(PropriedadeSentidoData, int(sentido));
    aplicaData(campo, regra);
}

void marcaColunas(QAbstractItemView* grade, const QStringList& tipos)
{
    grade->setProperty(PropriedadeColunas, tipos);
}

QString tipoDaColuna(const QAbstractItemView* grade, int coluna)
{
    return grade->property(PropriedadeColunas).toStringList().value(coluna);
}

void aplicaSoDigitos(QLineEdit* campo, int maximo)
{
    const QString padrao = maximo > 0 ? QStringLiteral("^\\d{0,%1}$").arg(maximo) : QStringLiteral("^\\d*$");
    campo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), campo));
    if (maximo > 0)
        campo->setMaxLength(maximo);
}

bool completaDigitado(QComboBox* combo)
{
    QLineEdit* le = combo ? combo->lineEdit() : nullptr;
    if (!le)
        return false;
    const int caret = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    return completaCom(combo, le->text().left(caret));
}

void instalaComboAutoCompleta(QComboBox* combo)
{
    auto* f = new FiltroAutoCompleta(combo);
    combo->installEventFilter(f);
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(f);
    // Qt's own completer would fight ours.
    combo->setCompleter(nullptr);
}

namespace {

// Reads the drop-down's list by need when it is entered.
class FiltroListaSemCompletar : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            preparaListaAoEntrar(o);
        return false;
    }
};

} // namespace

void instalaListaSemCompletar(QComboBox* combo)
{
    auto* f = new FiltroListaSemCompletar(combo);
    combo->installEventFilter(f);
    QLineEdit* le = combo->lineEdit();
    if (!le)
        return;
    le->installEventFilter(f);
    QObject::connect(le, &QLineEdit::textEdited, combo, [combo](const QString& texto) {
        if (auto* lista = dynamic_cast<ListaPorPrefixo*>(combo->model()))
            lista->prepara(combo, texto);
    });
    combo->setCompleter(nullptr);
}

ListaPorPrefixo::ListaPorPrefixo(Busca busca, QObject* parent, int maximo)
    : QStringListModel(parent), m_busca(std::move(busca)), m_maximo(maximo)
{}

void ListaPorPrefixo::prepara(QComboBox* combo, const QString& prefixo)
{
    const QString dobrado = prefixo.toCaseFolded();
    if (m_lida && dobrado == m_prefixo)
        return;
    if (m_lida && dobrado.startsWith(m_prefixo)) {
        // The items held that begin with the longer prefix come first among all those that do: when there
        // are none and the list held was cut, the others are still in the register.
        QStringList itens;
        for (const QString& item : stringList())
            if (item.toCaseFolded().startsWith(dobrado))
                itens << item;
        if (!itens.isEmpty() || !m_cortada) {
            m_prefixo = dobrado;
            mostra(combo, itens);
            return;
        }
    }
    std::optional<QStringList> lidos = m_busca(prefixo, m_maximo);
    if (!lidos) {
        // Nothing to complete from: what the clerk types stays as typed, and leaving the field says the
        // register could not be read.
        m_lida = false;
        mostra(combo, {});
        return;
    }
    m_cortada = lidos->size() > m_maximo;
    if (m_cortada)
        lidos->resize(m_maximo);
    m_lida = true;
    m_prefixo = dobrado;
    mostra(combo, *lidos);
}

void ListaPorPrefixo::mostra(QComboBox* combo, const QStringList& itens)
{
    if (itens == stringList())
        return;
    QLineEdit* le = combo ? combo->lineEdit() : nullptr;
    if (!le) {
        setStringList(itens);
        return;
    }
    // A new list makes the drop-down show its first item: the text, the caret and the selection go back to
    // what they were, and nobody watching the drop-down hears of it.
    const QString texto = le->text();
    const bool modificado = le->isModified();
    const int cursor = le->cursorPosition();
    const int inicio = le->selectionStart();
    const int tamanho = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
    const QSignalBlocker blocoCombo(combo);
    const QSignalBlocker blocoCampo(le);
    setStringList(itens);
    combo->setCurrentIndex(-1);
    le->setText(texto);
    le->setModified(modificado);
    if (tamanho > 0 && cursor == inicio)
        le->setSelection(inicio + tamanho, -tamanho);
    else if (tamanho > 0)
        le->setSelection(inicio, tamanho);
    else
        le->setCursorPosition(cursor);
}

void CentralizaForm(QWidget* form)
{
    QScreen* tela = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QSize tam = form->frameGeometry().size();
    form->move(area.x() + (area.width() - tam.width()) / 2, area.y() + (area.height() - tam.height()) / 2);
}

void ZebraGrid(QTableWidget* grade, const QColor& cor, int linhasFixas)
{
    grade->setUpdatesEnabled(false);
    const int paridade = linhasFixas % 2;
    for (int i = 0; i < grade->rowCount(); ++i) {
        const int linha = i + linhasFixas;
        for (int c = 0; c < grade->columnCount(); ++c) {
            QTableWidgetItem* item = grade->item(i, c);
            if (!item) {
                item = new QTableWidgetItem;
                grade->setItem(i, c, item);
            }
            if (linha % 2 != paridade)
                item->setBackground(cor);
            else
                item->setBackground(QBrush());
        }
    }
    grade->setUpdatesEnabled(true);
}

namespace {

class EscolhaPorTeclado : public QObject
{
public:
    EscolhaPorTeclado(QAbstractItemView* grade, std::function<void(int)> escolhe, bool comEspaco)
        : QObject(grade), m_grade(grade), m_escolhe(std::move(escolhe)), m_comEspaco(comEspaco)
    {
        grade->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_grade || e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & ~Qt::KeypadModifier)
            return false;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool espaco = m_comEspaco && k->key() == Qt::Key_Space;
        // Keys typed into a cell being edited go to its editor, never here.
        if (!enter && !espaco)
            return false;
        const QModelIndex atual = m_grade->currentIndex();
        if (!atual.isValid())
            return false;
        m_escolhe(atual.row());
        return true;
    }

private:
    QAbstractItemView* m_grade;
    std::function<void(int)> m_escolhe;
    bool m_comEspaco;
};

} // namespace

void escolhaPorTeclado(QAbstractItemView* grade, std::function<void(int linha)> escolhe, bool comEspaco)
{
    new EscolhaPorTeclado(grade, std::move(escolhe), comEspaco);
}

void escolhaNaGrade(QAbstractItemView* grade, std::function<void(int linha)> escolhe, bool comEspaco)
{
    QObject::connect(grade, &QAbstractItemView::doubleClicked, grade, [escolhe](const QModelIndex& i) {
        if (i.isValid())
            escolhe(i.row());
    });
    escolhaPorTeclado(grade, std::move(escolhe), comEspaco);
}

namespace {
bool g_ampulheta = false;
}

void Ampulheta::liga()
{
    if (g_ampulheta)
        return;
    g_ampulheta = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void Ampulheta::desliga()
{
    if (!g_ampulheta)
        return;
    g_ampulheta = false;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool Ampulheta::ligada()
{
    return g_ampulheta;
}

} // namespace tavra
