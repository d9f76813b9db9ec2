#include "common/leitorcodigos.h"
#include "testkit/ambiente.h"
#include "testkit/filateclas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tavra;
using teste::esperaTeclas;
using teste::foca;

namespace {

// A small window that takes codes: a field, a drop-down, a button that counts its presses and one that asks a
// question, as the counter's windows have.
struct Janela
{
    QWidget w;
    QLineEdit* campo = new QLineEdit(&w);
    QComboBox* lista = new QComboBox(&w);
    QPushButton* botao = new QPushButton(QStringLiteral("Grava"), &w);
    QPushButton* pergunta = new QPushButton(QStringLiteral("Estorno"), &w);
    QStringList lidos;
    int pressionado = 0;
    int enters = 0;
    int respostaSim = 0;
    bool perguntando = false;
    bool lidoDuranteAPergunta = false;

    Janela()
    {
        lista->addItems({QStringLiteral("A VISTA"), QStringLiteral("A PRAZO")});
        lista->setEditable(true);
        lista->move(0, 30);
        botao->move(0, 60);
        pergunta->move(0, 90);
        w.resize(300, 140);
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
        new LeitorCodigos(&w, [this](const QString& c) {
            lidos << c;
            lidoDuranteAPergunta |= perguntando;
        });
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

} // namespace

class TstLeitorCodigos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { teste::FilaTeclas::defineAoEsvaziar({}); }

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
};

QTEST_MAIN(TstLeitorCodigos)
#include "tst_leitorcodigos.moc"
