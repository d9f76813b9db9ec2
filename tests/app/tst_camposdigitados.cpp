// Every money field of every window takes what the clerk types by one rule, and every field where a typed number
// finds a stored record reads a short number as the store writes it. The fields are not listed here: each window
// of the registry is opened and its fields are classified from what its own control table and set-up made of
// them (the money display format, the money check, the width of the store's numbers), so a window or a field
// added later is covered without anyone remembering it. A field shown as money that has no money check cannot
// be classified and fails until it is given one.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/money.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QString Invalido = QStringLiteral("Valor inválido.");

enum class Tipo { Valor, Taxa, Numero, SemRegra, Outro };

bool formatoDinheiro(const QString& formato)
{
    return formato == QLatin1String("#,##0.00") || formato == QLatin1String("###,##0.00");
}

// What the field is, as its window made it.
Tipo tipoDe(const QLineEdit* campo)
{
    const auto* mascara = qobject_cast<const CampoMascara*>(campo);
    const bool mostraDinheiro = mascara && formatoDinheiro(mascara->formato());
    const bool conferido = campo->property(PropriedadeValorMaximo).isValid();
    if (mostraDinheiro && !conferido)
        return Tipo::SemRegra;
    if (conferido)
        return campo->property(PropriedadeTaxa).toBool() ? Tipo::Taxa : Tipo::Valor;
    if (campo->property(PropriedadeLarguraNumero).toInt() > 0)
        return Tipo::Numero;
    return Tipo::Outro;
}

// The fields the clerk types into: the line edits of the window, not the one inside a drop-down or a number box.
QList<QLineEdit*> camposDe(const QWidget* janela)
{
    QList<QLineEdit*> campos;
    for (QLineEdit* le : janela->findChildren<QLineEdit*>()) {
        if (le->objectName().isEmpty() || qobject_cast<QComboBox*>(le->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(le->parentWidget()))
            continue;
        campos << le;
    }
    return campos;
}

struct Campo
{
    QString janela;
    QString nome;
    Tipo tipo;
};

// Every window of the registry opened once on an empty store, its fields classified.
QList<Campo> todosOsCampos()
{
    static QList<Campo> campos;
    if (!campos.isEmpty())
        return campos;
    Ambiente amb;
    for (const QString& nome : Janelas::nomes()) {
        QWidget* w = Janelas::abre(nome);
        processa();
        if (!w) {
            campos.append({nome, QString(), Tipo::SemRegra});
            continue;
        }
        // The window itself, seen even when it has no field to type into.
        campos.append({nome, QString(), Tipo::Outro});
        QMap<Tipo, int> conta;
        for (QLineEdit* le : camposDe(w)) {
            const Tipo t = tipoDe(le);
            ++conta[t];
            campos.append({nome, le->objectName(), t});
        }
        qInfo("%-10s %2d money, %2d rate, %2d number look-up, %2d other%s", qPrintable(nome), conta.value(Tipo::Valor),
              conta.value(Tipo::Taxa), conta.value(Tipo::Numero), conta.value(Tipo::Outro),
              conta.value(Tipo::SemRegra)
                  ? qPrintable(
                        QStringLiteral(", %1 shown as money without the money check").arg(conta.value(Tipo::SemRegra)))
                  : "");
        Janelas::fechaTodas();
        processa();
    }
    qInfo("%d windows", int(Janelas::nomes().size()));
    return campos;
}

// Brings forward the tab pages the field sits on, as the clerk clicks a page's tab.
void mostraPagina(QWidget* campo)
{
    for (QWidget* w = campo; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    }
    processa();
}

std::optional<Money> valorDe(const QString& texto)
{
    return texto.trimmed().isEmpty() ? Money() : Money::parseExato(texto);
}

bool regraDeValor(const QString& m)
{
    return m == Invalido || m.startsWith(QLatin1String("Valor muito alto"));
}

} // namespace

class TstCamposDigitados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registraTodasJanelas();
        QVERIFY(!todosOsCampos().isEmpty());
    }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // Every window of the registry has been looked at, and no field of any is shown as money without the money
    // check.
    void todaJanelaClassificada()
    {
        QStringList vistas;
        QStringList semRegra;
        for (const Campo& c : todosOsCampos()) {
            if (!vistas.contains(c.janela))
                vistas << c.janela;
            if (c.tipo == Tipo::SemRegra)
                semRegra << c.janela + QLatin1Char('/') + c.nome;
        }
        QCOMPARE(vistas, Janelas::nomes());
        QVERIFY2(semRegra.isEmpty(), qPrintable(semRegra.join(QStringLiteral(", "))));
    }

    // Each money (and rate) field typed over and left with Tab: a minus, a figure larger than any the field takes
    // and letters change nothing and keep the focus there (the refused text in sight, and refused again when
    // the field is left again); an amount as a person writes it is taken; more
    // decimals than centavos become the centavos (a rate keeps its own decimals). An amount the window's own rule
    // refuses (a discount larger than the sale) is told in the window's own words.
    void valorDigitado_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("taxa");
        QTest::addColumn<QString>("digitado");
        for (const Campo& c : todosOsCampos()) {
            if (c.tipo != Tipo::Valor && c.tipo != Tipo::Taxa)
                continue;
            for (const char* d : {"-50", "abc", "99999999999999", "1.234,56", "10,005"})
                QTest::addRow("%s/%s: %s", qPrintable(c.janela), qPrintable(c.nome), d)
                    << c.janela << c.nome << (c.tipo == Tipo::Taxa) << QString::fromLatin1(d);
        }
    }
    void valorDigitado()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(bool, taxa);
        QFETCH(QString, digitado);
        Ambiente amb;
        QWidget* w = Janelas::abre(janela);
        processa();
        auto* le = w->findChild<QLineEdit*>(campo);
        QVERIFY(le);
        mostraPagina(le);
        if (!le->isVisible() || !le->isEnabled() || le->isReadOnly())
            QSKIP("a figure the window shows, not typed by the clerk");
        foca(le);
        QCOMPARE(QApplication::focusWidget(), le);
        const QString antes = textoDe(le);
        const std::optional<Money> valorAntes = valorDe(antes);
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        digita(le, digitado);
        QTest::keyClick(le, Qt::Key_Tab);
        processa();
        const QStringList mensagens = amb.textos();
        const QString depois = textoDe(le);
        const Money maximo = Money::fromRaw(le->property(PropriedadeValorMaximo).toLongLong());

        // A margin may be below zero: the window's rule, not the clerk's slip. No amount of money typed is: the
        // only one below zero a window stores is one it proposed itself.
        const bool negativoAceito = taxa && le->property(PropriedadeAceitaNegativo).toBool();
        // A field for small figures (a daily rate) takes no thousands.
        const bool acimaDoMaximo = digitado == QLatin1String("99999999999999") ||
                                   (digitado == QLatin1String("1.234,56") && *Money::parse(digitado) > maximo);
        if ((digitado == QLatin1String("-50") && !negativoAceito) || acimaDoMaximo) {
            const QString esperada = digitado.startsWith(QLatin1Char('-')) ? Invalido : Textos::valorMuitoAlto(maximo);
            QCOMPARE(mensagens, QStringList{esperada});
            QCOMPARE(QApplication::focusWidget(), le);
            // A field whose window holds its commands back while it shows a refused amount keeps what was
            // typed in sight; any other gets its amount back.
            const bool emVista = le->property(PropriedadeObservado).toBool();
            QCOMPARE(depois, emVista ? digitado : antes);
            if (!emVista)
                return;
            // Left again untouched, it is refused again: what was refused never becomes the field's amount.
            amb.limpaMensagens();
            QTest::keyClick(le, Qt::Key_Tab);
            processa();
            QCOMPARE(amb.textos(), QStringList{esperada});
            QCOMPARE(QApplication::focusWidget(), le);
            QCOMPARE(textoDe(le), digitado);
            return;
        }
        for (const QString& m : mensagens)
            QVERIFY2(!regraDeValor(m), qPrintable(m));
        if (digitado == QLatin1String("abc")) {
            // No letter gets in: the field holds the amount it had.
            QCOMPARE(valorDe(depois), valorAntes);
            return;
        }
        // Taken, unless the window's own rule says otherwise in its own words.
        if (!mensagens.isEmpty())
            return;
        const std::optional<Money> v = valorDe(depois);
        QVERIFY2(v, qPrintable(depois));
        if (digitado == QLatin1String("-50"))
            QCOMPARE(v->toFullString(), QStringLiteral("-50,00"));
        else if (digitado == QLatin1String("1.234,56"))
            QCOMPARE(v->toFullString(), QStringLiteral("1234,56"));
        else
            QCOMPARE(v->toFullString(), taxa ? QStringLiteral("10,005") : QStringLiteral("10,01"));
    }

    // An amount refused stays in sight, and nothing is done with it: "Grava" clicked (or chosen from the menu
    // with the field still being typed) before the clerk corrects it stores nothing and says why; corrected, it
    // is stored. The promissory note's front is stored for printing; the customer's income with the customer.
    void recusadoNaoGrava_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("guardado"); // the amount stored once corrected, or how many rows
        const QString alto = Textos::valorMuitoAlto(Money::fromRaw(ValorMaximoPadrao));
        const QString nota = QStringLiteral("SELECT COUNT(*) FROM P1IMP");
        const QString renda = QStringLiteral("SELECT A31 FROM CADA");
        for (const char* via : {"botão", "menu"}) {
            const bool botao = QLatin1String(via) == QLatin1String("botão");
            QTest::addRow("nota, menos, %s", via) << "NP"
                                                  << "A4"
                                                  << "-5" << Invalido << (botao ? "Command3" : "") << "fdg" << nota;
            QTest::addRow("renda, menos, %s", via) << "Cadastro"
                                                   << "A31"
                                                   << "-5" << Invalido << (botao ? "Command16" : "") << "dsf" << renda;
            QTest::addRow("renda, enorme, %s", via)
                << "Cadastro"
                << "A31"
                << "99999999999999" << alto << (botao ? "Command16" : "") << "dsf" << renda;
        }
    }
    void recusadoNaoGrava()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, botao);
        QFETCH(QString, menu);
        QFETCH(QString, guardado);
        Ambiente amb;
        QWidget* w = Janelas::abre(janela);
        processa();
        // What the window needs for a save, typed first.
        const auto preenche = [&](const QString& nome, const QString& texto) {
            QWidget* c = acha(w, nome);
            foca(c);
            digita(c, texto);
            QTest::keyClick(c, Qt::Key_Tab);
            processa();
        };
        if (janela == QLatin1String("NP")) {
            preenche(QStringLiteral("A7"), QStringLiteral("JOSÉ SOUZA"));
        } else {
            preenche(QStringLiteral("A1"), QStringLiteral("ANA"));
            preenche(QStringLiteral("A26"), QStringLiteral("CLIENTE"));
        }
        auto* le = acha<QLineEdit>(w, campo);
        foca(le);
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        digita(le, digitado);
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_Tab);
        processa();
        QCOMPARE(amb.textos(), QStringList{mensagem});
        QCOMPARE(le->text(), digitado);
        QCOMPARE(QApplication::focusWidget(), le);

        amb.limpaMensagens();
        if (!botao.isEmpty())
            clica(acha<QAbstractButton>(w, botao));
        else
            w->findChild<QAction*>(menu)->trigger();
        processa();
        QVERIFY(!amb.textos().isEmpty());
        for (const QString& m : amb.textos())
            QCOMPARE(m, mensagem);
        QCOMPARE(Banco::valor(guardado).toString(), janela == QLatin1String("NP") ? QStringLiteral("0") : QString());
        QCOMPARE(le->text(), digitado);
        QCOMPARE(QApplication::focusWidget(), le);

        // Corrected, the same command goes through.
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        digita(le, QStringLiteral("5"));
        if (!botao.isEmpty())
            clica(acha<QAbstractButton>(w, botao));
        else
            w->findChild<QAction*>(menu)->trigger();
        processa();
        if (janela == QLatin1String("NP"))
            QCOMPARE(Banco::valor(guardado).toInt(), 1);
        else
            QCOMPARE(Money::fromDb(Banco::valor(guardado)).toString(), QStringLiteral("5,00"));
    }

    // Each field where a typed number finds a stored record, typed into and left with Enter: a number typed
    // short, one no record has and one typed with its zeros are all read as the store writes its numbers.
    void numeroDigitado_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("zeros");
        for (const Campo& c : todosOsCampos()) {
            if (c.tipo != Tipo::Numero)
                continue;
            QTest::addRow("%s/%s: curto", qPrintable(c.janela), qPrintable(c.nome)) << c.janela << c.nome << "2" << 0;
            QTest::addRow("%s/%s: desconhecido", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << "97" << 0;
            QTest::addRow("%s/%s: com zeros", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << "2" << 1;
        }
    }
    void numeroDigitado()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(int, zeros);
        Ambiente amb;
        QWidget* w = Janelas::abre(janela);
        processa();
        auto* le = w->findChild<QLineEdit*>(campo);
        QVERIFY(le);
        mostraPagina(le);
        QVERIFY2(le->isVisible() && le->isEnabled() && !le->isReadOnly(), "a number field the clerk cannot type into");
        const int largura = le->property(PropriedadeLarguraNumero).toInt();
        const QString escrito = digitado.rightJustified(largura, QLatin1Char('0'));
        foca(le);
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        digita(le, zeros ? escrito : digitado);
        // A window that asks whether to look the number up is answered yes.
        amb.respondeSim();
        QTest::keyClick(le, Qt::Key_Return);
        processa();
        QCOMPARE(le->text(), escrito);
        for (const QString& m : amb.textos())
            QVERIFY2(!regraDeValor(m), qPrintable(m));
    }
};

QTEST_MAIN(TstCamposDigitados)
#include "tst_camposdigitados.moc"
