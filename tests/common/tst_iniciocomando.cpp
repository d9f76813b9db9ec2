// How an edit ends, by every way the clerk ends it, in every kind of field: a command given right after the last
// letter (a function key, a menu entry's letter with Alt, the menu entry clicked, the menu bar reached with Alt and
// its entry taken with Enter, an entry of a drop-down menu opened with the mouse and chosen by its letter, a picture
// button clicked) finishes the field being typed as leaving it with Tab does. A drop-down's letters are completed
// before the command reads it; an amount the field refuses, or one far above the figure it answers that the clerk does
// not confirm, stops the command. The window is built as the program's windows are: a menu bar from its table, a
// picture button that takes no focus, a scan reader, the fields' leave handling.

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
#include <QMenu>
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
    QMenu* arquivo = nullptr;
    // What each command read when it ran: the drop-down's text and the amount, as the field took it.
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
        const auto anota = [this] {
            feitos << lista->currentText() + QLatin1Char('|') + valorAceito(valor).value_or(QStringLiteral("?"));
        };
        grava = montaMenu(&w, {{QStringLiteral("grava"), QStringLiteral("&Grava"), anota, Qt::Key_F2}}).first();
        arquivo = w.menuBar()->addMenu(QStringLiteral("&Arquivo"));
        QObject::connect(arquivo->addAction(QStringLiteral("&Salva")), &QAction::triggered, &w, anota);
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
        for (const char* jeito : {"F2", "Alt+G", "menu", "Alt, Enter", "menu, letra", "figura"}) {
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
            // "Não" is never the amount: the command stops, and the amount typed over it is judged afresh.
            QTest::addRow("%s, valor acima, Não, redigitado", jeito) << jeito << "valor"
                                                                     << "5000" << 10 << "Não, 1000"
                                                                     << "|1000" << QStringList{pergunta};
            QTest::addRow("%s, valor acima, Não, outro acima", jeito)
                << jeito << "valor"
                << "5000" << 10 << "Não, 7000"
                << ""
                << QStringList{pergunta, QString(pergunta).replace(QStringLiteral("5.000"), QStringLiteral("7.000"))};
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
        QTest::newRow("Tab, valor acima, Não, redigitado") << "Tab"
                                                           << "valor"
                                                           << "5000" << 10 << "Não, 1000"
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
        // "Não, 1000": "Não", then 1000 typed over the amount and the same command given again.
        const QString redigitado = resposta.section(QStringLiteral(", "), 1);
        if (resposta == QLatin1String("Sim"))
            amb.respondeSim();
        else if (resposta.startsWith(QStringLiteral("Não")))
            amb.respondeNao();
        Janela j;
        QWidget* alvo = campo == QLatin1String("lista") ? static_cast<QWidget*>(j.lista) : j.valor;
        alvo->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(alvo->hasFocus());
        const auto comanda = [&] {
            relogio() += quint32(depois);
            if (jeito == QLatin1String("F2"))
                tecla(Qt::Key_F2);
            else if (jeito == QLatin1String("Alt+G"))
                tecla(Qt::Key_G, Qt::AltModifier);
            else if (jeito == QLatin1String("Tab"))
                tecla(Qt::Key_Tab);
            else if (jeito == QLatin1String("menu"))
                QTest::mouseClick(j.w.menuBar(), Qt::LeftButton, {}, j.w.menuBar()->actionGeometry(j.grava).center());
            else if (jeito == QLatin1String("Alt, Enter")) {
                // Alt alone takes the clerk to the bar, on its first entry; Enter runs it. Alt comes at a person's pace
                // after the last key, which has reached its field by then.
                QTest::qWait(LeitorCodigos::EsperaMs * 3);
                relogio() += 400;
                tecla(Qt::Key_Alt, Qt::AltModifier);
                QVERIFY(qobject_cast<QMenuBar*>(QApplication::focusWidget()));
                tecla(Qt::Key_Return);
            } else if (jeito == QLatin1String("menu, letra")) {
                QTest::mouseClick(j.w.menuBar(), Qt::LeftButton, {},
                                  j.w.menuBar()->actionGeometry(j.arquivo->menuAction()).center());
                QTRY_VERIFY(j.arquivo->isVisible());
                QTest::keyClick(j.arquivo, Qt::Key_S, Qt::NoModifier);
            } else
                QTest::mouseClick(j.figura, Qt::LeftButton);
            relogio() += 5000;
            teste::processa();
            // The window system gives the window back its activation once a menu is gone; the offscreen platform
            // leaves it with the menu.
            if (!j.arquivo->isVisible() && qobject_cast<QMenu*>(QApplication::activeWindow())) {
                QApplication::setActiveWindow(&j.w);
                teste::processa();
            }
        };
        digita(digitado);
        comanda();
        if (!redigitado.isEmpty()) {
            QTRY_VERIFY(j.valor->hasFocus());
            QCOMPARE(j.valor->texto(), digitado);
            j.valor->selectAll();
            digita(redigitado);
            comanda();
            if (jeito == QLatin1String("Tab")) {
                // Left with the amount typed over the refused one, which the field takes and shows formatted.
                QCOMPARE(j.valor->texto(), redigitado);
                QCOMPARE(valorAceito(j.valor), std::optional<QString>(redigitado));
            }
        }
        QCOMPARE(j.feitos, feito.isEmpty() ? QStringList() : QStringList{feito});
        QCOMPARE(amb.textos(), textos);
        if (campo == QLatin1String("lista")) {
            if (feito.isEmpty())
                QCOMPARE(j.lista->currentText(), QStringLiteral("NETAWARE"));
            return;
        }
        // Refused, or not confirmed: the amount stays in sight, and the clerk in it.
        if (feito.isEmpty() && jeito != QLatin1String("Tab")) {
            QCOMPARE(j.valor->text(), redigitado.isEmpty() ? digitado : redigitado);
            QTRY_VERIFY(j.valor->hasFocus());
        }
    }
};

QTEST_MAIN(TstInicioComando)
#include "tst_iniciocomando.moc"
