// Every money field of every window takes what the clerk types by one rule, every count and every date by theirs,
// and every field where a typed number finds a stored record reads a short number as the store writes it. The fields
// are not listed here: each window of the registry is opened and its fields are classified from what its own control
// table and set-up made of them (the money display format, the money check, the width of the store's numbers), so a
// window or a field added later is covered without anyone remembering it. A field shown as money that has no money
// check cannot be classified and fails until it is given one; so does a date field without a date rule, and a field
// that takes digits alone without the rule of a count or of a number look-up.

#include "accounts/tituloconta.h"
#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/colagemcodigos.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/money.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/partes.h"
#include "testkit/tela.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QString Invalido = QStringLiteral("Valor inválido.");

enum class Tipo { Valor, Taxa, Numero, Quantidade, Data, SemRegra, Outro };

bool formatoDinheiro(const QString& formato)
{
    return formato == QLatin1String("#,##0.00") || formato == QLatin1String("###,##0.00");
}

// Whether the field takes digits alone (its validator or its mask), so that a comma or a minus typed is dropped.
bool soDigitos(const QLineEdit* campo)
{
    if (const QValidator* v = campo->validator()) {
        QString fracao = QStringLiteral("1,5");
        QString inteiro = QStringLiteral("12");
        int p = 0;
        return v->validate(fracao, p) == QValidator::Invalid && v->validate(inteiro, p) != QValidator::Invalid;
    }
    const auto* m = qobject_cast<const CampoMascara*>(campo);
    if (!m || m->mascara().isEmpty())
        return false;
    for (const QChar c : m->mascara())
        if (c != QLatin1Char('#') && c != QLatin1Char('9'))
            return false;
    return true;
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
    if (campo->property(PropriedadeQuantidadeMaxima).isValid())
        return Tipo::Quantidade;
    // A date has its rule and the meaning that sets the days it takes.
    if (mascara && (mascara->mascara() == MascaraData || mascara->mascara() == MascaraDiaMes))
        return campo->property(PropriedadeData).isValid() && campo->property(PropriedadeSentidoData).isValid()
                   ? Tipo::Data
                   : Tipo::SemRegra;
    if (campo->property(PropriedadeLarguraNumero).toInt() > 0)
        return Tipo::Numero;
    if (soDigitos(campo))
        return Tipo::SemRegra;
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
    int minimo = 0;
    int maximo = 0;
    QString invalida = {};
    bool naLinha = false;  // a count the window refuses on its red line (a counter window)
    bool hoje = false;     // a date replaced by today's
    int sentido = -1;      // a date's SentidoData
    bool aoGravar = false; // a date also chosen to look at a day: judged by the save of an entry alone
    bool limitada = false; // a date held to its record's own (a due day to the issue)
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
            const QString invalida = le->property(PropriedadeQuantidadeInvalida).toString();
            campos.append(
                {nome, le->objectName(), t, le->property(PropriedadeQuantidadeMinima).toInt(),
                 le->property(PropriedadeQuantidadeMaxima).toInt(),
                 invalida.isEmpty() ? QStringLiteral("Quantidade inválida.") : invalida,
                 le->property(PropriedadeRecusaNaLinha).toBool(),
                 le->property(PropriedadeData).toInt() == int(RegraData::Hoje),
                 le->property(PropriedadeSentidoData).isValid() ? le->property(PropriedadeSentidoData).toInt() : -1,
                 le->property(PropriedadeDataAoGravar).toBool(), limiteDaData(le).isValid()});
        }
        qInfo("%-10s %2d money, %2d rate, %2d number look-up, %2d count, %2d date, %2d other%s", qPrintable(nome),
              conta.value(Tipo::Valor), conta.value(Tipo::Taxa), conta.value(Tipo::Numero),
              conta.value(Tipo::Quantidade), conta.value(Tipo::Data), conta.value(Tipo::Outro),
              conta.value(Tipo::SemRegra)
                  ? qPrintable(QStringLiteral(", %1 without the rule of its kind").arg(conta.value(Tipo::SemRegra)))
                  : "");
        Janelas::fechaTodas();
        processa();
    }
    qInfo("%d windows", int(Janelas::nomes().size()));
    return campos;
}

// Brings forward the tab pages the field sits on and lets the change be handled, as after a click on the tab.
void mostraPaginaDoCampo(QWidget* campo)
{
    mostraPagina(campo); // as the clerk clicks the page's tab
    processa();
}

// The field of a window just opened, its page brought forward and the focus in it as the clerk clicks it; none
// when it is a figure the window shows, not one the clerk types into.
QLineEdit* campoDigitado(const QString& janela, const QString& campo)
{
    QWidget* w = Janelas::abre(janela);
    processa();
    auto* le = w ? w->findChild<QLineEdit*>(campo) : nullptr;
    if (!le)
        return nullptr;
    mostraPaginaDoCampo(le);
    if (!le->isVisible() || !le->isEnabled() || le->isReadOnly())
        return nullptr;
    foca(le);
    return le;
}

std::optional<Money> valorDe(const QString& texto)
{
    return texto.trimmed().isEmpty() ? Money() : Money::parseExato(texto);
}

const char* const Colado = "R$ 1.000,00";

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
        // As the program starts: the one paste rule over every window.
        ColagemCodigos::instala();
        QVERIFY(!todosOsCampos().isEmpty());
    }
    // Run in parts side by side: the rows of the other parts are skipped.
    void init()
    {
        if (!nestaParte())
            QSKIP("outra parte do programa");
    }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // Every window of the registry has been looked at, and no field of any is shown as money without the money
    // check, holds a date without a date rule, or takes digits alone without the rule of a count or a number.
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
        QTest::addColumn<QString>("opcao"); // an option clicked first, which makes the field hold another kind
        const char* const digitados[] = {"-50", "abc", "99999999999999", "1.234,56", "10,005", Colado};
        for (const Campo& c : todosOsCampos()) {
            if (c.tipo != Tipo::Valor && c.tipo != Tipo::Taxa)
                continue;
            for (const char* d : digitados)
                QTest::addRow("%s/%s: %s", qPrintable(c.janela), qPrintable(c.nome), d)
                    << c.janela << c.nome << (c.tipo == Tipo::Taxa) << QString::fromUtf8(d) << QString();
        }
        // The sale's discount, a rate in percent as the window opens, is an amount in reais.
        for (const char* d : digitados)
            QTest::addRow("VENDA/W2 em R$: %s", d) << "VENDA"
                                                   << "W2" << false << QString::fromUtf8(d) << "Option2";
    }
    void valorDigitado()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(bool, taxa);
        QFETCH(QString, digitado);
        QFETCH(QString, opcao);
        Ambiente amb;
        QWidget* w = Janelas::abre(janela);
        processa();
        auto* le = w->findChild<QLineEdit*>(campo);
        QVERIFY(le);
        mostraPaginaDoCampo(le);
        if (!opcao.isEmpty()) {
            auto* b = acha<QAbstractButton>(w, opcao);
            mostraPaginaDoCampo(b);
            b->click();
            processa();
            QCOMPARE(le->property(PropriedadeTaxa).toBool(), taxa);
        }
        if (!le->isVisible() || !le->isEnabled() || le->isReadOnly())
            QSKIP("a figure the window shows, not typed by the clerk");
        foca(le);
        QCOMPARE(QApplication::focusWidget(), le);
        const QString antes = textoDe(le);
        const std::optional<Money> valorAntes = valorDe(antes);
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        // An amount copied from elsewhere, as people write it, is pasted.
        const bool colado = digitado == QLatin1String(Colado);
        if (colado) {
            QGuiApplication::clipboard()->setText(digitado);
            QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
        } else {
            digita(le, digitado);
        }
        QTest::keyClick(le, Qt::Key_Tab);
        processa();
        const QStringList mensagens = amb.textos();
        const QString depois = textoDe(le);
        const Money maximo = Money::fromRaw(le->property(PropriedadeValorMaximo).toLongLong());

        // A margin may be below zero: the window's rule, not the clerk's slip. No amount of money typed is: the
        // only one below zero a window stores is one it proposed itself.
        const bool negativoAceito = taxa && le->property(PropriedadeAceitaNegativo).toBool();
        // A field for small figures (a daily rate) takes no thousands.
        const bool acimaDoMaximo =
            digitado == QLatin1String("99999999999999") ||
            ((digitado == QLatin1String("1.234,56") || colado) && *Money::parse(digitado) > maximo);
        if ((digitado == QLatin1String("-50") && !negativoAceito) || acimaDoMaximo) {
            const QString esperada = digitado.startsWith(QLatin1Char('-')) ? Invalido : Textos::valorMuitoAlto(maximo);
            QCOMPARE(mensagens, QStringList{esperada});
            QCOMPARE(QApplication::focusWidget(), le);
            // A field whose window holds its commands back while it shows a refused amount keeps what was
            // typed in sight; any other gets its amount back.
            const bool emVista = le->property(PropriedadeObservado).toBool();
            // A pasted amount is in sight as the money reader read it.
            const QString mostrado = colado ? QStringLiteral("1000,00") : digitado;
            QCOMPARE(depois, emVista ? mostrado : antes);
            if (!emVista)
                return;
            // Left again untouched, it is refused again: what was refused never becomes the field's amount.
            amb.limpaMensagens();
            QTest::keyClick(le, Qt::Key_Tab);
            processa();
            QCOMPARE(amb.textos(), QStringList{esperada});
            QCOMPARE(QApplication::focusWidget(), le);
            QCOMPARE(textoDe(le), mostrado);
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
        else if (colado)
            QCOMPARE(v->toFullString(), QStringLiteral("1000,00"));
        else
            QCOMPARE(v->toFullString(), taxa ? QStringLiteral("10,005") : QStringLiteral("10,01"));
        // What the field shows, once left, is what it holds: a rate shows every decimal it keeps.
        if (taxa && digitado == QLatin1String("10,005"))
            QVERIFY2(le->text().contains(QLatin1String("10,005")), qPrintable(le->text()));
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

    // Each count field typed over and left with Tab: a fraction, a minus, one more than its largest, one less
    // than its smallest and letters are refused with its range, in sight, and keep the focus there (left again,
    // refused again); its largest is taken. A count the window refuses on its red line is the counter's own test.
    // Text holding a tab or a second line, pasted by Ctrl+V into any field of one value of any window (a window
    // that reads codes or not): refused in sight, naming its parts; the field keeps what it held. So is text holding
    // a DEL, a C1 control, a character that shows nothing or a space that does not break.
    void colagemPartida_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("colado");
        QTest::addColumn<QString>("naMensagem");
        // Characters that show nothing, or a DEL or a C1 control among digits: one of them in each field, in turn.
        struct Escondido
        {
            QString texto;
            QString naMensagem;
        };
        const QList<Escondido> escondidos{
            {QStringLiteral("12\u007f34"),
             QStringLiteral("O texto colado tem 2 partes separadas por caracteres de controle")},
            {QStringLiteral("12\u009b34"),
             QStringLiteral("O texto colado tem 2 partes separadas por caracteres de controle")},
            {QStringLiteral("12\u00ad34"),
             QStringLiteral("O texto colado tem um caractere que não se vê: hífen condicional")},
            {QStringLiteral("12\u200b34"),
             QStringLiteral("O texto colado tem um caractere que não se vê: espaço de largura")},
            {QStringLiteral("\ufeff1234"),
             QStringLiteral("O texto colado tem um caractere que não se vê: marca de ordem")},
            {QStringLiteral("12\u200e34"),
             QStringLiteral("O texto colado tem um caractere que não se vê: marca da esquerda")},
            {QStringLiteral("1\u00a0234"),
             QStringLiteral("O texto colado tem um caractere que não se vê: espaço sem quebra")},
            {QStringLiteral("1\u202f234"),
             QStringLiteral("O texto colado tem um caractere que não se vê: espaço estreito")},
        };
        int vez = 0;
        for (const Campo& c : todosOsCampos()) {
            if (c.nome.isEmpty())
                continue;
            const Escondido& e = escondidos.at(vez++ % escondidos.size());
            QTest::addRow("%s/%s escondido %d", qPrintable(c.janela), qPrintable(c.nome),
                          int((vez - 1) % escondidos.size()))
                << c.janela << c.nome << e.texto << e.naMensagem;
            // A spreadsheet row: a tab between two cells, the line break it is copied with.
            QTest::addRow("%s/%s", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << QStringLiteral("12\t34\n")
                << QStringLiteral("O texto colado tem 2 partes separadas por tabulação");
            // A word processor's manual line break (a vertical tab) parts two lines: never joined into "1234".
            QTest::addRow("%s/%s quebra manual", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << QStringLiteral("12\v34") << QStringLiteral("O texto colado tem 2 linhas");
        }
    }
    void colagemPartida()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, colado);
        QFETCH(QString, naMensagem);
        Ambiente amb;
        QLineEdit* le = campoDigitado(janela, campo);
        if (!le || QApplication::focusWidget() != le)
            QSKIP("a figure the window shows, not typed by the clerk");
        if (ColagemCodigos::leCodigos(le))
            QSKIP("a code field reads each line as a code");
        const QString antes = le->text();
        amb.limpaMensagens();
        QGuiApplication::clipboard()->setText(colado);
        QTest::keyClick(le, Qt::Key_V, Qt::ControlModifier);
        processa();
        QVERIFY(le);
        QCOMPARE(le->text(), antes);
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().constFirst().startsWith(naMensagem), qPrintable(amb.textos().constFirst()));
    }

    void quantidadeDigitada_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem"); // empty: taken
        for (const Campo& c : todosOsCampos()) {
            if (c.tipo != Tipo::Quantidade || c.naLinha)
                continue;
            const QString recusa = QStringLiteral("%1 Digite de %2 a %3.").arg(c.invalida).arg(c.minimo).arg(c.maximo);
            QStringList recusados{QStringLiteral("1,5"), QStringLiteral("-1"), QString::number(qint64(c.maximo) + 1),
                                  QStringLiteral("abc")};
            if (c.minimo > 0)
                recusados << QString::number(c.minimo - 1);
            for (const QString& d : recusados)
                QTest::addRow("%s/%s: %s", qPrintable(c.janela), qPrintable(c.nome), qPrintable(d))
                    << c.janela << c.nome << d << recusa;
            QTest::addRow("%s/%s: maior", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << QString::number(c.maximo) << QString();
            // A label the store lacks, typed by hand: no count.
            QTest::addRow("%s/%s: etiqueta", qPrintable(c.janela), qPrintable(c.nome))
                << c.janela << c.nome << QStringLiteral("000503") << QStringLiteral("Código não encontrado: 000503.");
        }
    }
    void quantidadeDigitada()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        Ambiente amb;
        QLineEdit* le = campoDigitado(janela, campo);
        if (!le)
            QSKIP("a figure the window shows, not typed by the clerk");
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        digita(le, digitado);
        QTest::keyClick(le, Qt::Key_Tab);
        processa();
        if (mensagem.isEmpty()) {
            for (const QString& m : amb.textos())
                QVERIFY2(!m.contains(QLatin1String("Digite de")), qPrintable(m));
            QCOMPARE(textoDe(le).trimmed(), digitado);
            return;
        }
        QCOMPARE(amb.textos(), QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget(), le);
        QCOMPARE(textoDe(le), digitado);
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_Tab);
        processa();
        QCOMPARE(amb.textos(), QStringList{mensagem});
        QCOMPARE(QApplication::focusWidget(), le);
        QCOMPARE(textoDe(le), digitado);
    }

    // Each date field typed over and left with Tab: a day that does not exist, the 29th of February of a
    // common year, zeros and a date typed in part are refused in sight ("Data inválida."), or, where the store's
    // rule puts today's date in their place, replaced by today's with a word to the clerk; a real date is taken.
    // A real date far from today (a year typed wrong) is taken only by the bounds of a search; every other
    // field refuses it in sight with the span its meaning takes, even where the rule puts today's date in
    // place of a day that does not exist.
    void dataDigitada_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("hoje");
        QTest::addColumn<int>("sentido");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aoGravar");
        for (const Campo& c : todosOsCampos()) {
            if (c.tipo != Tipo::Data)
                continue;
            // A birthday (day and month) is refused as a day that does not exist or is typed short ("1/1").
            const bool diaMes = c.sentido == int(SentidoData::Aniversario);
            const auto datas =
                diaMes ? QList<const char*>{"3102", "1313", "0000", "11", "2902"}
                       : QList<const char*>{"31022026", "29022027", "00000000", "1203", "29022024", "01012100"};
            for (const char* d : datas)
                QTest::addRow("%s/%s: %s", qPrintable(c.janela), qPrintable(c.nome), d)
                    << c.janela << c.nome << c.hoje << c.sentido << QString::fromLatin1(d) << c.aoGravar;
        }
    }
    void dataDigitada()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(bool, hoje);
        QFETCH(int, sentido);
        QFETCH(QString, digitado);
        QFETCH(bool, aoGravar);
        Ambiente amb;
        auto* le = qobject_cast<CampoMascara*>(campoDigitado(janela, campo));
        if (!le)
            QSKIP("a date the window shows, not typed by the clerk");
        amb.limpaMensagens();
        QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(le, Qt::Key_Backspace);
        QTest::keyClick(le, Qt::Key_Home);
        digita(le, digitado);
        QTest::keyClick(le, Qt::Key_Tab);
        processa();
        const QStringList datas{Textos::DataInvalida, Textos::DataTrocadaPorHoje};
        if (digitado == QLatin1String("01012100")) {
            const auto [de, ate] = periodoDaData(SentidoData(sentido), Relogio::hoje());
            if (QDate(2100, 1, 1) <= ate || aoGravar) {
                // A day chosen to look at is any day; the save of an entry judges it (see dataDoRegistro).
                if (!aoGravar)
                    QCOMPARE(SentidoData(sentido), SentidoData::Periodo);
                for (const QString& m : amb.textos())
                    QVERIFY2(!m.startsWith(Textos::DataInvalida) && m != Textos::DataTrocadaPorHoje, qPrintable(m));
                QCOMPARE(le->digitado(), digitado);
                return;
            }
            const QString recusa =
                QStringLiteral("Data inválida. Digite de %1 a %2.")
                    .arg(de.toString(QStringLiteral("dd/MM/yyyy")), ate.toString(QStringLiteral("dd/MM/yyyy")));
            QVERIFY2(amb.textos().contains(recusa), qPrintable(amb.textos().join(u'|')));
            QCOMPARE(QApplication::focusWidget(), le);
            QCOMPARE(le->digitado(), digitado);
            return;
        }
        if (digitado == QLatin1String("29022024") || digitado == QLatin1String("2902")) {
            for (const QString& m : amb.textos())
                QVERIFY2(!datas.contains(m), qPrintable(m));
            QCOMPARE(le->digitado(), digitado);
            return;
        }
        if (hoje) {
            // Told first; the window may go on to its own question about the period (the cash book's search).
            QCOMPARE(amb.textos().value(0), Textos::DataTrocadaPorHoje);
            QVERIFY(!amb.textos().contains(Textos::DataInvalida));
            QCOMPARE(le->digitado(), Relogio::hoje().toString(QStringLiteral("ddMMyyyy")));
            return;
        }
        // A window may name the refused date in its own words as well.
        QVERIFY(amb.textos().contains(Textos::DataInvalida));
        QVERIFY2(!amb.textos().contains(Textos::DataTrocadaPorHoje), qPrintable(amb.textos().join(u'|')));
        QCOMPARE(QApplication::focusWidget(), le);
        QCOMPARE(le->digitado().trimmed(), digitado);
    }

    // A date is judged once, by its meaning and against its record, when the clerk types it. Each date field of
    // every window: a date its window put there (a stored record's) 13 months or 12 years back, passed through
    // with Tab and read by a save, is taken as it is; one typed before its record's own date (a due day before
    // the issue, an instalment before the sale) is refused with the days it takes; a day typed far back where
    // the field also chooses a day to look at is taken, and judged only by the save of an entry it dates.
    void dataDoRegistro_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("caso");
        for (const Campo& c : todosOsCampos()) {
            if (c.tipo != Tipo::Data || c.sentido == int(SentidoData::Aniversario))
                continue;
            QStringList casos{QStringLiteral("guardada 13 meses atrás"), QStringLiteral("guardada 12 anos atrás")};
            if (c.limitada)
                casos << QStringLiteral("digitada antes do registro");
            if (c.aoGravar)
                casos << QStringLiteral("dia em vista");
            for (const QString& caso : casos)
                QTest::addRow("%s/%s: %s", qPrintable(c.janela), qPrintable(c.nome), qPrintable(caso))
                    << c.janela << c.nome << caso;
        }
    }
    void dataDoRegistro()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, caso);
        Ambiente amb;
        auto* le = qobject_cast<CampoMascara*>(campoDigitado(janela, campo));
        if (!le)
            QSKIP("a date the window shows, not typed by the clerk");
        const QDate hoje = Relogio::hoje();
        const auto texto = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
        amb.limpaMensagens();
        if (caso.startsWith(QLatin1String("guardada"))) {
            const QDate guardada = caso.contains(QLatin1String("meses")) ? hoje.addMonths(-13) : hoje.addYears(-12);
            // As a record's load puts it there.
            le->setTexto(texto(guardada));
            foca(le);
            QTest::keyClick(le, Qt::Key_Tab);
            processa();
            for (const QString& m : amb.textos())
                QVERIFY2(!m.startsWith(Textos::DataInvalida), qPrintable(m));
            QCOMPARE(le->texto(), texto(guardada));
            QCOMPARE(recusaDoTexto(le), QString());
            return;
        }
        const auto digitaData = [&](const QDate& d) {
            foca(le);
            QTest::keyClick(le, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(le, Qt::Key_Backspace);
            QTest::keyClick(le, Qt::Key_Home);
            digita(le, d.toString(QStringLiteral("ddMMyyyy")));
            QTest::keyClick(le, Qt::Key_Tab);
            processa();
        };
        const auto [de, ate] = periodoDaData(SentidoData(le->property(PropriedadeSentidoData).toInt()), hoje);
        if (caso == QLatin1String("dia em vista")) {
            const QDate antiga = hoje.addYears(-8);
            digitaData(antiga);
            QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join(u'|')));
            QCOMPARE(le->texto(), texto(antiga));
            // An entry dated by it is another matter.
            QCOMPARE(
                recusaDoTexto(le, true),
                QStringLiteral("Data inválida. Digite de %1 a %2.").arg(texto(qMax(de, limiteDaData(le))), texto(ate)));
            return;
        }
        const QDate desde = limiteDaData(le);
        QVERIFY(desde.isValid());
        digitaData(desde.addDays(-1));
        const QString recusa =
            QStringLiteral("Data inválida. Digite de %1 a %2.").arg(texto(qMax(de, desde)), texto(ate));
        if (le->property(PropriedadeDataAoGravar).toBool()) {
            QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join(u'|')));
            QCOMPARE(recusaDoTexto(le), recusa);
            return;
        }
        QCOMPARE(amb.textos(), QStringList{recusa});
        QCOMPARE(QApplication::focusWidget(), le);
        QCOMPARE(le->texto(), texto(desde.addDays(-1)));
    }

    // An account looked up by its number that no account has opens nothing and says so; one looked up by its
    // document finds a sale's accounts by the sale's number typed short, finds a document typed as text, and
    // says when nothing is found.
    void buscaConta()
    {
        Ambiente amb;
        TituloConta venda;
        venda.operacao = TituloConta::Receber;
        venda.emissao = venda.vencimento = Relogio::hoje();
        venda.documento = QStringLiteral("00000002");
        venda.valor = Money::fromCentavos(1000);
        venda.tipo = QStringLiteral("CARNÊ");
        TituloConta nota = venda;
        nota.documento = QStringLiteral("NF77");
        {
            Transacao t;
            QVERIFY(TituloConta::insere(venda) && TituloConta::insere(nota) && t.confirma());
        }
        QWidget* w = Janelas::abre(QStringLiteral("BUSCON"));
        processa();
        auto* controleConta = acha<QLineEdit>(w, QStringLiteral("Text1"));
        foca(controleConta);
        digita(controleConta, QStringLiteral("99"));
        amb.limpaMensagens();
        clica(acha<QAbstractButton>(w, QStringLiteral("Command2")));
        processa();
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Conta não localizada.")});
        const QWidget* conta = Janelas::existente(QStringLiteral("bxx"));
        QVERIFY(!conta || !conta->isVisible());

        auto* documento = acha<QLineEdit>(w, QStringLiteral("Text2"));
        auto* grade = acha<QAbstractItemView>(w, QStringLiteral("Grid1"));
        const auto busca = [&](const QString& texto) {
            foca(documento);
            QTest::keyClick(documento, Qt::Key_A, Qt::ControlModifier);
            digita(documento, texto);
            amb.limpaMensagens();
            clica(acha<QAbstractButton>(w, QStringLiteral("Command3")));
            processa();
            return grade->model()->rowCount();
        };
        QCOMPARE(busca(QStringLiteral("2")), 1);
        QVERIFY(amb.textos().isEmpty());
        QCOMPARE(busca(QStringLiteral("NF77")), 1);
        QCOMPARE(busca(QStringLiteral("3")), 0);
        QCOMPARE(amb.textos(),
                 QStringList{QStringLiteral("Nenhuma conta em aberto com este documento foi localizada.")});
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
        mostraPaginaDoCampo(le);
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
