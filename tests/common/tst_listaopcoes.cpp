// The store's short lists of choices: one item is one text, blanks around it and letter case aside, and
// deleting it takes every row that holds it, so the drop-downs no longer offer it.

#include "common/banco.h"
#include "common/listaopcoes.h"
#include "common/opcoes.h"
#include "testkit/ambiente.h"
#include "testkit/lojaocupada.h"

#include <QComboBox>
#include <QTest>

using namespace tavra;

class TstListaOpcoes : public QObject
{
    Q_OBJECT

private:
    // A list table of the schema; which one does not matter to the rules.
    static ListaOpcoes lista() { return ListaOpcoes(QStringLiteral("C8")); }

    // Rows written as another program (or an older version) may have left them: twice, with blanks.
    static void guarda(const QStringList& linhas)
    {
        for (const QString& l : linhas)
            QVERIFY(Banco::exec(QStringLiteral("INSERT INTO C8 (A1) VALUES (?)"), {l}));
    }

    static QStringList itensCombo(QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }

private Q_SLOTS:
    // Each row: the rows stored, what the clerk adds or deletes, the result and the items left.
    void altera_data()
    {
        QTest::addColumn<QStringList>("guardadas");
        QTest::addColumn<bool>("inclui"); // else deletes
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QStringList>("ficam");
        using R = Resultado;
        const QStringList dinheiroCheque{"Dinheiro", "Cheque"};
        QTest::newRow("delete: one row") << dinheiroCheque << false << "Dinheiro" << int(R::Feito)
                                         << QStringList{"Cheque"};
        QTest::newRow("delete: held twice, both go") << QStringList{"Dinheiro", "Cheque", "DINHEIRO"} << false
                                                     << "dinheiro" << int(R::Feito) << QStringList{"Cheque"};
        QTest::newRow("delete: typed with blanks")
            << dinheiroCheque << false << "  dinheiro " << int(R::Feito) << QStringList{"Cheque"};
        QTest::newRow("delete: stored with blanks")
            << QStringList{" Dinheiro  ", "Cheque"} << false << "DINHEIRO" << int(R::Feito) << QStringList{"Cheque"};
        QTest::newRow("delete: accents count")
            << QStringList{"Cartão", "Cartao"} << false << "CARTÃO" << int(R::Feito) << QStringList{"Cartao"};
        QTest::newRow("delete: a longer name is another item")
            << QStringList{"Dinheiro", "Dinheiro à vista"} << false << "dinheiro" << int(R::Feito)
            << QStringList{"Dinheiro à vista"};
        QTest::newRow("delete: not in the list")
            << QStringList{"Cheque"} << false << "Dinheiro" << int(R::NaoEncontrado) << QStringList{"Cheque"};
        QTest::newRow("delete: nothing typed")
            << QStringList{"Cheque"} << false << "   " << int(R::Recusado) << QStringList{"Cheque"};
        QTest::newRow("add: new, trimmed")
            << QStringList{"Cheque"} << true << "  Boleto " << int(R::Feito) << QStringList{"Boleto", "Cheque"};
        QTest::newRow("add: there in other letters")
            << QStringList{"Boleto"} << true << "BOLETO" << int(R::Ocupado) << QStringList{"Boleto"};
        QTest::newRow("add: there with blanks")
            << QStringList{" Boleto "} << true << "boleto" << int(R::Ocupado) << QStringList{" Boleto "};
        QTest::newRow("add: in alphabetical order")
            << QStringList{"Boleto"} << true << "Água" << int(R::Feito) << QStringList{"Água", "Boleto"};
        QTest::newRow("add: nothing typed") << QStringList{} << true << "  " << int(R::Recusado) << QStringList{};
    }

    void altera()
    {
        QFETCH(QStringList, guardadas);
        QFETCH(bool, inclui);
        QFETCH(QString, digitado);
        QFETCH(int, resultado);
        QFETCH(QStringList, ficam);
        teste::Ambiente amb;
        guarda(guardadas);
        QCOMPARE(int(inclui ? lista().inclui(digitado) : lista().apaga(digitado)), resultado);
        QCOMPARE(lista().itens().value_or(QStringList{"?"}), ficam);
        if (!digitado.trimmed().isEmpty())
            QCOMPARE(lista().contem(digitado), std::optional<bool>(inclui));
    }

    // A list that cannot be read is neither empty nor without the item, and nothing is written to it.
    void listaIlegivel()
    {
        teste::Ambiente amb;
        guarda({QStringLiteral("Dinheiro")});
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE C8 RENAME TO C8_FORA")));
        QVERIFY(!lista().itens());
        QVERIFY(!lista().contem(QStringLiteral("Dinheiro")));
        QCOMPARE(lista().inclui(QStringLiteral("Cheque")), Resultado::Falhou);
        QCOMPARE(lista().apaga(QStringLiteral("Dinheiro")), Resultado::Falhou);

        QComboBox combo;
        QVERIFY(!CarregaListaOpcoes(lista(), &combo));
        QCOMPARE(combo.count(), 0);
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
    }

    // The editor beside a drop-down: a name the list holds twice is deleted once asked, and the drop-down
    // no longer offers it.
    void editorApagaTodas()
    {
        teste::Ambiente amb;
        guarda({QStringLiteral("Dinheiro"), QStringLiteral("Cheque"), QStringLiteral("DINHEIRO")});
        QComboBox combo;
        combo.setEditable(true);
        QVERIFY(CarregaListaOpcoes(lista(), &combo));
        QCOMPARE(combo.count(), 3);
        amb.respondeTexto(QStringLiteral(" dinheiro "));
        amb.respondeSim();
        EditaListaOpcoes(lista(), &combo, QStringLiteral("Digite a nova forma e clique no botão OK "));
        QCOMPARE(amb.ultimoTexto(), Textos::OperacaoRealizada);
        QCOMPARE(itensCombo(&combo), QStringList{"Cheque"});
        QCOMPARE(lista().itens().value_or(QStringList()), QStringList{"Cheque"});

        // A new name goes in upper case when the drop-down keeps its names so.
        amb.respondeTexto(QStringLiteral("pix"));
        EditaListaOpcoes(lista(), &combo, QStringLiteral("Digite a nova forma e clique no botão OK "));
        QCOMPARE(itensCombo(&combo), QStringList({"Cheque", "PIX"}));
    }

    // A name typed in the editor's box, refused by a store held past the wait by another terminal: the drop-down
    // holds the name typed, as the refusal says the screen was kept, and the list is as it was.
    void editorRecusadoMantemONome()
    {
        teste::Ambiente amb;
        guarda({QStringLiteral("CHEQUE")});
        QComboBox combo;
        combo.setEditable(true);
        QVERIFY(CarregaListaOpcoes(lista(), &combo));
        amb.respondeTexto(QStringLiteral("PIX"));
        {
            teste::LojaOcupada outra(-1, 2500);
            QVERIFY(outra.ok());
            EditaListaOpcoes(lista(), &combo, QStringLiteral("Digite a nova forma e clique no botão OK "));
        }
        QVERIFY2(amb.ultimoTexto().startsWith(Textos::OperacaoNaoRealizada), qPrintable(amb.ultimoTexto()));
        QCOMPARE(combo.currentText(), QStringLiteral("PIX"));
        QCOMPARE(lista().itens().value_or(QStringList()), QStringList{"CHEQUE"});
    }
};

QTEST_MAIN(TstListaOpcoes)
#include "tst_listaopcoes.moc"
