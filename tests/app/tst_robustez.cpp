// Every screen, driven by a long run of random user input (typing of any text, Enter, Tab, function keys,
// clicks, double clicks, menu entries, answers to every question), must never crash or hang, and the
// store's database must stay sound. The input is random but seeded, so a failure repeats exactly.

#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "products/produto.h"
#include "stockgroup/grupos.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>

using namespace tavra;

namespace {

// Typed texts meant to reach each field's rules: codes with leading zeros, amounts with comma
// decimals and dot thousands, negative and very long numbers, accented names with an apostrophe,
// percent, underscore and backslash, SQL text in quotes, dates with and without slashes including
// a 31st of February, numbers in CPF and CNPJ form, and empty and blank text. `escolheTexto` picks
// any of them with equal chance, the empty one included.
const QStringList Textos = {
    QStringLiteral("0001"),
    QStringLiteral("1"),
    QStringLiteral("12,50"),
    QStringLiteral("-3"),
    QStringLiteral("99999999"),
    QStringLiteral("JOÃO D'ÁVILA"),
    QStringLiteral("ç%_\\"),
    QStringLiteral("'; DROP TABLE GRUPO; --"),
    QStringLiteral("01022024"),
    QStringLiteral("31/02/2024"),
    QStringLiteral("abc"),
    QStringLiteral("111.444.777-35"),
    QStringLiteral("11222333000181"),
    QStringLiteral(""),
    QStringLiteral("   "),
    QStringLiteral("1.234,56"),
    QStringLiteral("CAMISA"),
    QStringLiteral("FORNECEDOR"),
    QStringLiteral("5"),
    QStringLiteral("ÇAPA"),
};

// Keys pressed on a focused control: Enter, Tab, Escape, the editing keys, the arrows and the
// function keys F1 to F9 without F7.
const QList<Qt::Key> Teclas = {Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Backspace,
                               Qt::Key_Up,     Qt::Key_Down, Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F3,
                               Qt::Key_F4,     Qt::Key_F5,   Qt::Key_F6,     Qt::Key_F8,     Qt::Key_F9};

// Seeds the records the screens can find and open: the sizes in GRADE, group 0001 with its list
// entry, one client in CLI, a client and a supplier in CADA, and one stock entry.
void semeiaLoja()
{
    // An UPDATE, not an insert: the store already has its GRADE row, and the check at the end of
    // the test expects exactly one.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRADE SET A1 = 'P', A2 = 'M', A3 = 'G'")));
    QVERIFY(Banco::exec(QStringLiteral(
        "INSERT INTO GRUPO (GR, E1, E2, E3, E7, E9, E11, A1, A2, A3) "
        "VALUES ('0001', 'CAMISAS', 'CAMISA POLO', '000001', 100000, 150000, 180000, 'SIM', 'SIM', 'NÃO')")));
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPOLISTA (A1) VALUES ('CAMISAS')")));
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO CLI (a1, a2) VALUES ('000001', 'ALFA MODAS')")));
    // ALFA MODAS is both the client in CLI and the supplier here, so screens that join the two
    // find a match.
    QVERIFY(Banco::exec(
        QStringLiteral("INSERT INTO CADA (CODIGO, A1, A26) VALUES ('0001', 'MARIA', 'CLIENTE'), ('0002', 'ALFA "
                       "MODAS', 'FORNECEDOR')")));
    // QTDA 8 is the sum of X1 5 and X2 3; the entry names the supplier and group 0001 seeded
    // above.
    QVERIFY(
        teste::gravaNaLoja(QStringLiteral("INSERT INTO ENTRA (CODIGO, NOME, DATA, REFERENCIA, X1, X2, QTDA, VALOR) "
                                          "VALUES ('00000001', 'ALFA MODAS', '2024-03-01', '0001', 5, 3, 8, 100000)")));
}

QString escolheTexto(QRandomGenerator& r)
{
    return Textos.at(r.bounded(Textos.size()));
}

// One random gesture on one of the window's visible, enabled controls.
void gesto(QWidget* janela, QRandomGenerator& r)
{
    // The targets are rebuilt at each gesture, because the last one may have opened, closed or
    // hidden controls; only named controls of these five kinds count.
    QList<QWidget*> alvos;
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && !w->objectName().isEmpty() &&
            (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
             qobject_cast<QTableWidget*>(w) || qobject_cast<QPlainTextEdit*>(w)))
            alvos << w;
    // Only leaf menu entries are triggered; an entry that opens a submenu does nothing by itself.
    QList<QAction*> menus;
    if (auto* mw = qobject_cast<QMainWindow*>(janela))
        for (QAction* a : mw->menuBar()->findChildren<QAction*>())
            if (a->isEnabled() && !a->isSeparator() && !a->menu())
                menus << a;

    // `tipo` is 0 to 9. A 0 triggers a menu entry when there is one, 0 to 3 types a text, 4 to 6
    // presses a key, and 7 to 9 clicks or picks. A 0 on a window without menus falls through to
    // typing.
    const int tipo = r.bounded(10);
    if (tipo == 0 && !menus.isEmpty()) {
        menus.at(r.bounded(menus.size()))->trigger();
        return;
    }
    if (alvos.isEmpty())
        return;
    // Held in a `QPointer` because a gesture can close and delete the control; the later checks of
    // `w` see null then.
    QPointer<QWidget> w = alvos.at(r.bounded(alvos.size()));
    if (tipo <= 3) {
        teste::digita(w, escolheTexto(r));
    } else if (tipo <= 6) {
        teste::foca(w);
        if (w)
            QTest::keyClick(w, Teclas.at(r.bounded(Teclas.size())));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w.data())) {
        b->click();
    } else if (auto* g = qobject_cast<QTableWidget*>(w.data())) {
        // A table without cells is skipped: there is no cell to pick.
        if (g->rowCount() > 0 && g->columnCount() > 0) {
            const int linha = r.bounded(g->rowCount());
            const int coluna = r.bounded(g->columnCount());
            g->setCurrentCell(linha, coluna);
            // `visualRect` is in viewport coordinates, so the clicks go to the viewport at the
            // cell's centre.
            const QRect celula = g->visualRect(g->model()->index(linha, coluna));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula.center());
            // The first click may already have closed the window and deleted the table.
            if (g)
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula.center());
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w.data())) {
        if (c->count() > 0)
            c->setCurrentIndex(r.bounded(c->count()));
    } else {
        // What is left here is a line edit or a plain text edit, which gets Enter.
        teste::enter(w);
    }
    // Lets posted events and deferred work run, so the next gesture sees the window as this one
    // left it.
    teste::processa();
}

} // namespace

class TstRobustez : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void telaAguentaQualquerEntrada_data()
    {
        QTest::addColumn<QString>("janela");
        // The menus and the support window are left out: they only open others or a web page.
        for (const char* nome : {"GRADE",    "PRODUTO",  "FORNECOD", "FORNE",    "ENTRADA", "deve", "PSEST", "CONSULTA",
                                 "IMPEREFE", "Cadastro", "SALACAD",  "TELEFONE", "fone",    "Impe", "NAS",   "EMPRE",
                                 "CADSENHA", "SENHA2",   "GRUPOS",   "balanco",  "VENDA",   "BNOME"})
            QTest::newRow(nome) << QString::fromLatin1(nome);
        // The accounts to pay and to receive.
        for (const char* nome : {"BUSCON", "bxx", "CONCLIE", "CONBX", "c2"})
            QTest::newRow(nome) << QString::fromLatin1(nome);
    }
    void telaAguentaQualquerEntrada()
    {
        QFETCH(QString, janela);
        teste::Ambiente amb;
        registraTodasJanelas();
        semeiaLoja();
        // No photo dialog can block the run: choosing a photo always returns an empty name.
        PRODUTO::dialogoFoto = [](QWidget*, const QString&, const QString&) { return QString(); };
        // Files the groups screen writes go under the test's own folder, in `saidas`.
        GRUPOS::defineEscolhaArquivo([&amb](QWidget*, const QString& nome) {
            return QDir(amb.pasta()).filePath(QStringLiteral("saidas/") + nome);
        });
        // TAVRA_SEMENTE explores other runs by hand; the suite always runs the same one.
        const quint32 semente = quint32(qHash(janela)) + quint32(qEnvironmentVariableIntValue("TAVRA_SEMENTE"));
        // The one generator drives both the gestures and the answers to boxes, so one seed fixes
        // the whole run.
        QRandomGenerator r(semente);
        Mensagem::instalaRespondedor([&r](const Mensagem::Pedido& p) {
            Mensagem::Retorno ret;
            const Mensagem::Resposta respostas[] = {Mensagem::Resposta::Sim, Mensagem::Resposta::Nao,
                                                    Mensagem::Resposta::Cancela, Mensagem::Resposta::Ok};
            // A three-way question gets Sim, Nao or Cancela; any other gets Sim or Nao.
            ret.resposta = respostas[r.bounded(p.tipo == Mensagem::Tipo::SimNaoCancela ? 3 : 2)];
            if (p.tipo == Mensagem::Tipo::Entrada) {
                // A question that asks for text is cancelled one time in four, otherwise answered
                // Ok with a random text.
                ret.resposta = r.bounded(4) == 0 ? Mensagem::Resposta::Cancela : Mensagem::Resposta::Ok;
                ret.texto = escolheTexto(r);
            }
            return ret;
        });

        // 600 gestures. A window that a gesture closed or hid is opened again, so every step acts
        // on it.
        for (int passo = 0; passo < 600; ++passo) {
            QWidget* w = Janelas::existente(janela);
            if (!w || !w->isVisible())
                w = Janelas::abre(janela);
            QVERIFY2(w, qPrintable(janela));
            QApplication::setActiveWindow(w);
            gesto(w, r);
        }
        // The file chooser is reset after every window is closed, so nothing still open can call
        // back into the lambda that holds `amb`.
        Janelas::fechaTodas();
        GRUPOS::defineEscolhaArquivo({});
        // SQLite's integrity check returns the single row "ok" when the database file is sound.
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // The seeded records that the screens may change but never lose by accident of input.
        QVERIFY(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRADE")).toInt() == 1);
    }
};

QTEST_MAIN(TstRobustez)
#include "tst_robustez.moc"
