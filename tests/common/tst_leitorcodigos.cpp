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
    QLineEdit* valor = new QLineEdit(&w);  // an amount, as VALOR PAGO
    QLineEdit* recusa = new QLineEdit(&w); // refuses what Enter leaves it with, as a price field does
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
            {"quase toda atrasada", {"0", "40:1", "40:0", "40:1", "1:01\n"}},
        };
        const QStringList onde = {"campo", "quantidade", "valor", "data", "escolha"};
        for (const auto& [nome, partes] : formas)
            for (const QString& o : onde)
                QTest::addRow("%s, %s", nome, qPrintable(o))
                    << o << partes << (QByteArray(nome) != QByteArrayLiteral("quase toda atrasada"));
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
