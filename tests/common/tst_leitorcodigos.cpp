#include "common/campomascara.h"
#include "common/leitorcodigos.h"
#include "testkit/ambiente.h"
#include "testkit/filateclas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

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
    QComboBox* escolha = new QComboBox(&w);
    QTableWidget* grade = new QTableWidget(2, 2, &w);
    QPushButton* abre = new QPushButton(QStringLiteral("Cadastro"), &w);
    QWidget cadastro; // opened from the window, as the customer register beside the sale's customer
    QLineEdit* nome = new QLineEdit(&cadastro);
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
        data->setMascara(QStringLiteral("##/##/####"));
        data->move(0, 120);
        curto->setMaxLength(3);
        curto->move(0, 150);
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
        QTest::newRow("à mão 50 ms antes") << QStringList{"3", "50:010101\n"} << true << "010101"
                                           << "3";
        QTest::newRow("à mão 120 ms antes") << QStringList{"3", "120:010101\n"} << false << "010101"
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
