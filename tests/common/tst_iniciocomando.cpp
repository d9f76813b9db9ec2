// How an edit ends, by every way the clerk ends it, in every kind of field: a command given right after the last
// letter (a function key, a menu entry's letter with Alt, the menu entry clicked, a picture button clicked) finishes
// the field being typed as leaving it with Tab does. A drop-down's letters are completed before the command reads
// it; an amount the field refuses, or one far above the figure it answers that the clerk does not confirm, stops the
// command. The window is built as the program's windows are: a menu bar from its table, a picture button that takes
// no focus, a scan reader, the fields' leave handling.

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/leitorcodigos.h"
#include "common/limitevalor.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "testkit/ambiente.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

using namespace tavra;

namespace {

// The window system's clock, as the key events carry it.
quint32& relogio()
{
    static quint32 t = 500000;
    return t;
}

struct Janela
{
    QMainWindow w;
    QWidget* centro = new QWidget(&w);
    QComboBox* lista = new QComboBox(centro);
    CampoMascara* valor = new CampoMascara(centro);
    QLineEdit* nome = new QLineEdit(centro);
    QPushButton* figura = new QPushButton(centro);
    QAction* grava = nullptr;
    // What each command read when it ran: the drop-down's text and the amount.
    QStringList feitos;

    Janela()
    {
        auto* arranjo = new QVBoxLayout(centro);
        for (QWidget* c : {static_cast<QWidget*>(lista), static_cast<QWidget*>(valor), static_cast<QWidget*>(nome),
                           static_cast<QWidget*>(figura)})
            arranjo->addWidget(c);
        w.setCentralWidget(centro);
        lista->setEditable(true);
        lista->addItems({QStringLiteral("JOSODORAREZ"), QStringLiteral("NETAWARE"), QStringLiteral("SATOHIQ")});
        instalaComboAutoCompleta(lista);
        lista->setEditText(QString());
        valor->setFormato(QStringLiteral("#,##0.00"));
        aplicaMascaraValor(valor);
        LimiteValor::aplica(
            valor, [] { return std::optional<Money>(Money::fromReais(10)); }, QStringLiteral("o total"));
        figura->setIcon(figura->style()->standardIcon(QStyle::SP_DialogSaveButton));
        figura->setFocusPolicy(Qt::NoFocus);
        const auto anota = [this] { feitos << lista->currentText() + QLatin1Char('|') + valor->text(); };
        grava = montaMenu(&w, {{QStringLiteral("grava"), QStringLiteral("&Grava"), anota, Qt::Key_F2}}).first();
        QObject::connect(figura, &QPushButton::clicked, &w, anota);
        (new SaidaCampo(&w, [](QWidget*) {}))->observaTodos();
        new LeitorCodigos(&w, [](const QString&) {});
        w.resize(300, 200);
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

void tecla(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texto = QString())
{
    // The window system offers the key to the window's shortcuts before any control sees it.
    if (qt_sendShortcutOverrideEvent(QApplication::focusWidget(), relogio(), k, mods, texto))
        return;
    QKeyEvent press(QEvent::KeyPress, k, mods, texto);
    press.setTimestamp(relogio());
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent solta(QEvent::KeyRelease, k, mods, texto);
    solta.setTimestamp(relogio());
    if (QApplication::focusWidget())
        QApplication::sendEvent(QApplication::focusWidget(), &solta);
}

// Letters typed at a person's pace, 80 to 160 ms apart.
void digita(const QString& texto)
{
    int i = 0;
    for (const QChar c : texto) {
        relogio() += quint32(i++ == 0 ? 1000 : 80 + (i * 37) % 81);
        const int k = c.isDigit()    ? Qt::Key_0 + c.digitValue()
                      : c.isLetter() ? int(c.toUpper().unicode())
                                     : c.unicode();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        press.setTimestamp(relogio());
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

} // namespace

class TstInicioComando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fimDaEdicao_data()
    {
        QTest::addColumn<QString>("jeito");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("depois"); // ms after the last letter
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("feito"); // what the command read; empty: it did not run
        QTest::addColumn<QStringList>("textos");
        const QString pergunta =
            QStringLiteral("Valor 5.000,00 acima de 1.000,00 (100 vezes o total, 10,00). Confirma este valor?");
        for (const char* jeito : {"F2", "Alt+G", "menu", "figura"}) {
            const bool teclado = QByteArray(jeito) == "F2" || QByteArray(jeito) == "Alt+G";
            // A supplier as a clerk misreads it when the command follows at once: typed in small letters, then the key.
            for (int depois : teclado ? QList<int>{0, 10, 25} : QList<int>{0})
                QTest::addRow("%s, lista, %d ms", jeito, depois) << jeito << "lista"
                                                                 << "neta" << depois << ""
                                                                 << "NETAWARE|" << QStringList();
            QTest::addRow("%s, lista sem item", jeito) << jeito << "lista"
                                                       << "josx" << 10 << ""
                                                       << "JOSx|" << QStringList();
            QTest::addRow("%s, valor recusado", jeito) << jeito << "valor"
                                                       << "1.2.3" << 10 << ""
                                                       << "" << QStringList{QStringLiteral("Valor inválido.")};
            QTest::addRow("%s, valor acima, Não", jeito) << jeito << "valor"
                                                         << "5000" << 10 << "Não"
                                                         << "" << QStringList{pergunta};
            QTest::addRow("%s, valor acima, Sim", jeito) << jeito << "valor"
                                                         << "5000" << 10 << "Sim"
                                                         << "|5000" << QStringList{pergunta};
            QTest::addRow("%s, valor dentro", jeito) << jeito << "valor"
                                                     << "1000" << 10 << ""
                                                     << "|1000" << QStringList();
        }
        // Leaving with Tab, the way every command now matches.
        QTest::newRow("Tab, lista") << "Tab"
                                    << "lista"
                                    << "neta" << 10 << ""
                                    << "" << QStringList();
        QTest::newRow("Tab, valor acima, Não") << "Tab"
                                               << "valor"
                                               << "5000" << 10 << "Não"
                                               << "" << QStringList{pergunta};
    }
    void fimDaEdicao()
    {
        QFETCH(QString, jeito);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(int, depois);
        QFETCH(QString, resposta);
        QFETCH(QString, feito);
        QFETCH(QStringList, textos);
        teste::Ambiente amb;
        if (resposta == QLatin1String("Sim"))
            amb.respondeSim();
        else if (resposta == QLatin1String("Não"))
            amb.respondeNao();
        Janela j;
        QWidget* alvo = campo == QLatin1String("lista") ? static_cast<QWidget*>(j.lista) : j.valor;
        alvo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(alvo->hasFocus());
        digita(digitado);
        relogio() += quint32(depois);
        if (jeito == QLatin1String("F2"))
            tecla(Qt::Key_F2);
        else if (jeito == QLatin1String("Alt+G"))
            tecla(Qt::Key_G, Qt::AltModifier);
        else if (jeito == QLatin1String("Tab"))
            tecla(Qt::Key_Tab);
        else if (jeito == QLatin1String("menu"))
            QTest::mouseClick(j.w.menuBar(), Qt::LeftButton, {}, j.w.menuBar()->actionGeometry(j.grava).center());
        else
            QTest::mouseClick(j.figura, Qt::LeftButton);
        relogio() += 5000;
        teste::processa();
        QCOMPARE(j.feitos, feito.isEmpty() ? QStringList() : QStringList{feito});
        QCOMPARE(amb.textos(), textos);
        if (campo == QLatin1String("lista")) {
            if (feito.isEmpty())
                QCOMPARE(j.lista->currentText(), QStringLiteral("NETAWARE"));
            return;
        }
        // Refused, or not confirmed: the amount stays in sight, and the clerk in it.
        if (feito.isEmpty() && jeito != QLatin1String("Tab")) {
            QCOMPARE(j.valor->text(), digitado);
            QTRY_VERIFY(j.valor->hasFocus());
        }
    }
};

QTEST_MAIN(TstInicioComando)
#include "tst_iniciocomando.moc"
