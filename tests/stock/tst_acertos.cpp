// The adjustment window (stored entry lines corrected in place) and the stock-per-size window.

#include "common/formulario.h"
#include "common/janelas.h"
#include "common/limitepecas.h"
#include "common/mensagem.h"
#include "dados.h"
#include "stock/linhasacerto.h"
#include "stock/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/tela.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace tavra;
using dados::c;

namespace {

QWidget* abreAcertos()
{
    QWidget* w = Janelas::abreModal(QStringLiteral("deve"));
    teste::processa();
    return w;
}

int coluna(QTableView* g, const QString& nome)
{
    for (int i = 0; i < g->model()->columnCount(); ++i)
        if (g->model()->headerData(i, Qt::Horizontal).toString() == nome)
            return i;
    return -1;
}

QModelIndex indice(QTableView* g, int linha, const QString& nome)
{
    return g->model()->index(linha, coluna(g, nome));
}

// The cell of the column of that name.
QString celula(QTableView* g, int linha, const QString& nome)
{
    return teste::celula(g, linha, coluna(g, nome));
}

int linhas(QTableView* g)
{
    return g->model()->rowCount();
}

// The user double-clicks a cell, types and presses Enter.
void corrige(QTableView* g, int linha, const QString& nome, const QString& digitado)
{
    dados::corrigeCelula(g, indice(g, linha, nome), digitado);
}

// The message boxes as the clerk gets them, not the test's answerer: each takes the keyboard and the focus
// until it is answered. Each is answered OK and its text kept.
class CaixasDeVerdade
{
public:
    CaixasDeVerdade()
    {
        Mensagem::removeRespondedor();
        m_relogio.callOnTimeout([this] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible())
                return;
            textos << caixa->text();
            caixa->button(QMessageBox::Ok)->click();
        });
        m_relogio.start(10);
    }

    QStringList textos;

private:
    QTimer m_relogio;
};

// Stock seen size by size and through the lines' quantities agree.
bool estoqueConfere(const QString& ref)
{
    double soma = 0;
    for (double s : SaldoEstoque(ref))
        soma += s;
    return soma == SaldoEstoqueTotal(ref);
}

} // namespace

class TstAcertos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { estoque::registraJanelas(); }

    void abertura()
    {
        teste::Ambiente amb;
        dados::pessoa("0001", "ZULU CONFECÇÕES", "FORNECEDOR");
        dados::pessoa("0002", "BETO", "CLIENTE");
        dados::pessoa("0003", "ANA MALHAS", "fornecedor");
        dados::pessoa("0004", "ÁLVARO TECIDOS", "Fornecedor");
        dados::linha("ENTRA", "00000001", "ZULU CONFECÇÕES", "0012", {{1, 2}});
        dados::linha("ENTRA", "00000002", "OUTRO", "0099", {{1, 2}});
        dados::linha("SAI", "00000001", "ZULU CONFECÇÕES", "0012", {{1, 1}});
        QWidget* w = abreAcertos();
        QCOMPARE(w->windowTitle(), QStringLiteral("ACERTOS"));
        QCOMPARE(QApplication::focusWidget(), c(w, "EE3"));
        auto* ee3 = c<QComboBox>(w, "EE3");
        QCOMPARE(ee3->count(), 3);
        QCOMPARE(ee3->itemText(0), QStringLiteral("ÁLVARO TECIDOS"));
        QCOMPARE(ee3->itemText(1), QStringLiteral("ANA MALHAS"));
        QCOMPARE(ee3->itemText(2), QStringLiteral("ZULU CONFECÇÕES"));
        // Every entry line, of every supplier; exits are not reached from here.
        auto* g = c<QTableView>(w, "DBGrid1");
        QCOMPARE(linhas(g), 2);
        QCOMPARE(celula(g, 0, "DATA"), QStringLiteral("01/03/2024"));
        QCOMPARE(celula(g, 0, "X1"), QStringLiteral("2"));
        QCOMPARE(celula(g, 0, "VALOR"), QStringLiteral("1,00"));
        QCOMPARE(coluna(g, "CODIGO"), 0);
        // Only the size columns can be corrected.
        for (const char* nome : {"CODIGO", "NOME", "DATA", "REFERENCIA", "QTDA", "VALOR", "TOTAL", "ET"})
            QVERIFY2(!(indice(g, 0, QString::fromLatin1(nome)).flags() & Qt::ItemIsEditable), nome);
        QVERIFY(indice(g, 0, "X50").flags() & Qt::ItemIsEditable);
        teste::clica(c<QAbstractButton>(w, "Command5"));
        QVERIFY(!Janelas::existente("deve"));
    }

    void busca()
    {
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA MODAS", "0012", {{1, 2}});
        dados::linha("ENTRA", "00000002", "ALFA MODAS", "0012", {{2, 2}});
        dados::linha("ENTRA", "00000002", "ALFA MODAS", "0013", {{2, 2}});
        dados::linha("ENTRA", "00000003", "BETA", "0012", {{2, 2}});
        dados::linha("ENTRA", "00000004", "ALFA MODAS LTDA", "0012", {{2, 2}});
        dados::linha("ENTRA", "00000005", "ALFA MODAS", "0019", {{2, 2}});
        dados::linha("ENTRA", "00000005", "ALFA MODAS", "0020", {{2, 2}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        auto* busca = c<QAbstractButton>(w, "Command1");
        // Without supplier or reference the search only asks for them.
        teste::clica(busca);
        QCOMPARE(QApplication::focusWidget(), c(w, "EE3"));
        teste::digita(c(w, "EE3"), "alfa modas");
        teste::clica(busca);
        QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
        QCOMPARE(linhas(g), 7);
        QVERIFY(amb.pedidos().isEmpty());

        teste::digita(c(w, "GR"), "12");
        teste::enter(c(w, "GR"));
        QCOMPARE(textoDe(c(w, "GR")), QStringLiteral("0012"));
        teste::clica(busca);
        QCOMPARE(linhas(g), 2);
        // The latest entries first.
        QCOMPARE(celula(g, 0, "CODIGO"), QStringLiteral("00000002"));
        QCOMPARE(celula(g, 1, "CODIGO"), QStringLiteral("00000001"));

        // The first digits of a reference, the last of them a 9 included.
        c<QLineEdit>(w, "GR")->setText("001");
        teste::clica(busca);
        QCOMPARE(linhas(g), 4);
        c<QLineEdit>(w, "GR")->setText("0019");
        teste::clica(busca);
        QCOMPARE(linhas(g), 1);
        QCOMPARE(celula(g, 0, "REFERENCIA"), QStringLiteral("0019"));

        // A typed wildcard is plain text.
        c<QLineEdit>(w, "GR")->setText("%");
        teste::clica(busca);
        QCOMPARE(linhas(g), 0);
    }

    // A corrected size is stored at once and the line's quantity follows it.
    void correcao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("x3");
        QTest::addColumn<double>("qtda");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("de 5 para 3") << "3" << 3.0 << 6.0 << "";
        QTest::newRow("zero") << "0" << 0.0 << 3.0 << "";
        // Anything but whole pieces is refused and the stored quantity stays.
        const QString inteira = QStringLiteral("Digite a quantidade em números inteiros.");
        QTest::newRow("letras são recusadas") << "a1b2" << 5.0 << 8.0 << inteira;
        QTest::newRow("vazio é recusado") << "" << 5.0 << 8.0 << inteira;
        QTest::newRow("fração é recusada") << "1,5" << 5.0 << 8.0 << inteira;
        QTest::newRow("fração com ponto é recusada") << "1.5" << 5.0 << 8.0 << inteira;
        QTest::newRow("negativo é recusado") << "-3" << 5.0 << 8.0 << inteira;
        QTest::newRow("sete dígitos são recusados") << "1234567" << 5.0 << 8.0 << inteira;
    }
    void correcao()
    {
        QFETCH(QString, digitado);
        QFETCH(double, x3);
        QFETCH(double, qtda);
        QFETCH(QString, mensagem);
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0012", {{1, 1}, {3, 5}, {7, 2}});
        dados::linha("ENTRA", "00000001", "ALFA", "0013", {{3, 9}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        QCOMPARE(celula(g, 1, "REFERENCIA"), QStringLiteral("0012"));
        corrige(g, 1, "X3", digitado);
        QCOMPARE(Banco::valor("SELECT X3 FROM ENTRA WHERE REFERENCIA = '0012'").toDouble(), x3);
        QCOMPARE(Banco::valor("SELECT QTDA FROM ENTRA WHERE REFERENCIA = '0012'").toDouble(), qtda);
        QCOMPARE(celula(g, 1, "X3"), QString::number(x3));
        QCOMPARE(celula(g, 1, "QTDA"), QString::number(qtda));
        QCOMPARE(amb.ultimoTexto(), mensagem);
        QVERIFY(estoqueConfere("0012"));
        // The other line and the rest of the row are untouched.
        QCOMPARE(Banco::valor("SELECT X3 || '|' || QTDA FROM ENTRA WHERE REFERENCIA = '0013'").toString(),
                 QStringLiteral("9.0|9.0"));
        QCOMPARE(Banco::valor("SELECT X7 || '|' || NOME FROM ENTRA WHERE REFERENCIA = '0012'").toString(),
                 QStringLiteral("2.0|ALFA"));
    }

    // Pieces above 9.999 asked about before the correction is stored; "Não" (the default) stores nothing and keeps
    // the pieces typed in the cell, selected, with the keyboard.
    void correcaoAcimaDoLimite_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resposta"); // -1: no question
        QTest::addColumn<double>("x3");
        QTest::newRow("9999 sem pergunta") << "9999" << -1 << 9999.0;
        QTest::newRow("10000, Não") << "10000" << int(Mensagem::Resposta::Nao) << 5.0;
        QTest::newRow("10000, Sim") << "10000" << int(Mensagem::Resposta::Sim) << 10000.0;
    }
    void correcaoAcimaDoLimite()
    {
        QFETCH(QString, digitado);
        QFETCH(int, resposta);
        QFETCH(double, x3);
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0012", {{1, 1}, {3, 5}, {7, 2}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        if (resposta >= 0)
            amb.responde(Mensagem::Resposta(resposta));
        corrige(g, 0, "X3", digitado);
        QCOMPARE(amb.textos(),
                 resposta < 0 ? QStringList() : QStringList{LimitePecas::pergunta(digitado.toLongLong(), 9999)});
        QCOMPARE(Banco::valor("SELECT X3 FROM ENTRA").toDouble(), x3);
        QCOMPARE(Banco::valor("SELECT QTDA FROM ENTRA").toDouble(), x3 + 3);
        QCOMPARE(celula(g, 0, "X3"), QString::number(x3));
        if (resposta == int(Mensagem::Resposta::Nao)) {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->objectName(), QStringLiteral("editorQuantidade"));
            QCOMPARE(editor->text(), digitado);
            QCOMPARE(editor->selectedText(), digitado);
        }
    }

    // However the edit of a cell ends, pieces above 9.999 reach the line only once the clerk says "Sim", asked
    // with nothing stored yet; "Não" stores nothing and leaves the cell open on what was typed, selected, with
    // the keyboard, wherever the gesture was taking the clerk (the window stays open when it was closing).
    void fimDaEdicaoAcimaDoLimite_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<bool>("sim");
        for (const char* fim :
             {"Enter", "Tab", "Shift+Tab", "clique na mesma linha", "clique em outra linha", "seta acima",
              "seta abaixo", "PageUp", "PageDown", "botão BUSCA", "botão Volta", "janela fechada"})
            for (const bool sim : {false, true})
                QTest::newRow(
                    qPrintable(QString::fromUtf8(fim) + (sim ? QStringLiteral(", Sim") : QStringLiteral(", Não"))))
                    << QString::fromUtf8(fim) << sim;
    }
    void fimDaEdicaoAcimaDoLimite()
    {
        QFETCH(QString, fim);
        QFETCH(bool, sim);
        teste::Ambiente amb;
        for (const char* ref : {"0011", "0012", "0013"})
            dados::linha("ENTRA", "00000001", "ALFA", QString::fromLatin1(ref), {{2, 5}, {3, 1}});
        QPointer<QWidget> w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        // The middle line, so that every move has a cell to go to.
        QCOMPARE(celula(g, 1, "REFERENCIA"), QStringLiteral("0012"));
        const QModelIndex x2 = indice(g, 1, "X2");
        g->setCurrentIndex(x2);
        teste::foca(g);
        QTest::keyClicks(g, QStringLiteral("1"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && g->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("2000"));
        amb.limpaMensagens();
        QString naPergunta;
        amb.responde(sim ? Mensagem::Resposta::Sim : Mensagem::Resposta::Nao);
        amb.aoResponder(
            [&naPergunta] { naPergunta = Banco::valor("SELECT X2 FROM ENTRA WHERE REFERENCIA = '0012'").toString(); });
        auto clicaCelula = [g](const QModelIndex& i) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        };
        if (fim == QLatin1String("Enter"))
            QTest::keyClick(editor, Qt::Key_Return);
        else if (fim == QLatin1String("Tab"))
            QTest::keyClick(editor, Qt::Key_Tab);
        else if (fim == QLatin1String("Shift+Tab"))
            QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (fim == QLatin1String("clique na mesma linha"))
            clicaCelula(indice(g, 1, "X3"));
        else if (fim == QLatin1String("clique em outra linha"))
            clicaCelula(indice(g, 0, "X2"));
        else if (fim == QLatin1String("seta acima"))
            QTest::keyClick(editor, Qt::Key_Up);
        else if (fim == QLatin1String("seta abaixo"))
            QTest::keyClick(editor, Qt::Key_Down);
        else if (fim == QLatin1String("PageUp"))
            QTest::keyClick(editor, Qt::Key_PageUp);
        else if (fim == QLatin1String("PageDown"))
            QTest::keyClick(editor, Qt::Key_PageDown);
        else if (fim == QLatin1String("botão BUSCA"))
            QTest::mouseClick(c<QAbstractButton>(w, "Command1"), Qt::LeftButton);
        else if (fim == QLatin1String("botão Volta"))
            QTest::mouseClick(c<QAbstractButton>(w, "Command5"), Qt::LeftButton);
        else
            w->close();
        teste::processa();
        QCOMPARE(amb.textos(), QStringList{LimitePecas::pergunta(12000, 9999)});
        QCOMPARE(naPergunta, QStringLiteral("5"));
        QCOMPARE(Banco::valor("SELECT X2 || ':' || QTDA FROM ENTRA WHERE REFERENCIA = '0012'").toString(),
                 sim ? QStringLiteral("12000.0:12001.0") : QStringLiteral("5.0:6.0"));
        // The other lines are untouched.
        QCOMPARE(
            Banco::valor("SELECT group_concat(X2 || ':' || QTDA) FROM ENTRA WHERE REFERENCIA <> '0012'").toString(),
            QStringLiteral("5.0:6.0,5.0:6.0"));
        if (sim)
            return;
        QVERIFY(w && w->isVisible());
        QCOMPARE(celula(g, 1, "X2"), QStringLiteral("5"));
        QCOMPARE(g->currentIndex(), x2);
        auto* aberto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(aberto);
        QCOMPARE(aberto->objectName(), QStringLiteral("editorQuantidade"));
        QCOMPARE(g->indexWidget(x2), aberto);
        QCOMPARE(aberto->text(), QStringLiteral("12000"));
        QCOMPARE(aberto->selectedText(), QStringLiteral("12000"));
        // The clerk types the right count over it and Enter stores it.
        QTest::keyClicks(aberto, QStringLiteral("8"));
        QTest::keyClick(aberto, Qt::Key_Return);
        teste::processa();
        QCOMPARE(Banco::valor("SELECT X2 || ':' || QTDA FROM ENTRA WHERE REFERENCIA = '0012'").toString(),
                 QStringLiteral("8.0:9.0"));
    }

    // A line changed or saved again on another screen since the window read it is not overwritten: the
    // correction is refused with a message and the stored line stays as the other screen left it.
    void linhaAlteradaEmOutraTela_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("x3");
        QTest::addColumn<QString>("recusa");
        QTest::newRow("quantidade corrigida em outra tela")
            << "UPDATE ENTRA SET X3 = 4, QTDA = 5 WHERE REFERENCIA = '0012'"
            << "4.0" << Textos::AlteradoEmOutraTela;
        QTest::newRow("movimento gravado de novo") << "UPDATE ENTRA SET rowid = rowid + 100"
                                                   << "5.0" << Textos::AlteradoEmOutraTela;
        QTest::newRow("movimento apagado") << "DELETE FROM ENTRA"
                                           << "" << Textos::ExcluidoEmOutraTela;
    }
    void linhaAlteradaEmOutraTela()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, x3);
        QFETCH(QString, recusa);
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0012", {{1, 1}, {3, 5}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        QCOMPARE(celula(g, 0, "X3"), QStringLiteral("5"));
        QVERIFY(teste::gravaNaLoja(mudanca));
        corrige(g, 0, "X3", "2");
        QCOMPARE(amb.ultimoTexto(), recusa);
        QCOMPARE(Banco::valor("SELECT group_concat(X3) FROM ENTRA").toString(), x3);
    }

    // After a refusal in a cell the clerk is back on that cell, which shows what is stored now (a line no
    // longer stored leaves the grid), so the next digits typed correct it and go nowhere else.
    void voltaACelulaRecusada_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("mostrado"); // X3 of the first line after the refusal
        QTest::newRow("não é número inteiro") << ""
                                              << "2,5" << Textos::QuantidadeInteira << 2 << "5";
        QTest::newRow("corrigida em outra tela") << "UPDATE ENTRA SET X3 = 7, QTDA = 8 WHERE REFERENCIA = '0012'"
                                                 << "2" << Textos::AlteradoEmOutraTela << 2 << "7";
        QTest::newRow("linha apagada em outra tela") << "DELETE FROM ENTRA WHERE REFERENCIA = '0012'"
                                                     << "2" << Textos::ExcluidoEmOutraTela << 1 << "9";
    }
    void voltaACelulaRecusada()
    {
        QFETCH(QString, mudanca);
        QFETCH(QString, digitado);
        QFETCH(QString, recusa);
        QFETCH(int, linhas);
        QFETCH(QString, mostrado);
        teste::Ambiente amb;
        dados::linha("ENTRA", "00000001", "ALFA", "0013", {{3, 9}});
        dados::linha("ENTRA", "00000002", "ALFA", "0012", {{1, 1}, {3, 5}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        QCOMPARE(celula(g, 0, "REFERENCIA"), QStringLiteral("0012"));
        if (!mudanca.isEmpty())
            QVERIFY(teste::gravaNaLoja(mudanca));
        CaixasDeVerdade caixas;
        corrige(g, 0, "X3", digitado);
        teste::processa();
        QCOMPARE(caixas.textos, QStringList{recusa});
        QCOMPARE(::linhas(g), linhas);
        QCOMPARE(celula(g, 0, "X3"), mostrado);
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->currentIndex(), indice(g, 0, "X3"));

        // The clerk types the right figure at once: it lands in that cell and is stored.
        QTest::keyClicks(g, QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        teste::processa();
        QCOMPARE(caixas.textos, QStringList{recusa});
        QCOMPARE(celula(g, 0, "X3"), QStringLiteral("4"));
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT X3 FROM ENTRA WHERE CODIGO = ?"), {celula(g, 0, "CODIGO")}).toDouble(),
            4.0);
        QCOMPARE(textoDe(c<QComboBox>(w, "EE3")), QString());
    }

    // Years of entries: the window opens on the latest page and reads older lines as the user scrolls.
    // A correction of an entry received from a customer order posts the entry again in the same save: what it no
    // longer holds is open in the order again, and what it gains beyond the order is its own.
    void correcaoDeEntradaDoPedido_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("lancado");
        QTest::newRow("abaixo do lançado") << "1"
                                           << "1.0|1.0";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("acima do pedido") << "5"
                                         << "3.0|3.0";
    }
    void correcaoDeEntradaDoPedido()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, lancado);
        teste::Ambiente amb;
        dados::linhaPedido("00000001", "MARIA", "0012", {{3, 3}});
        dados::linha("ENTRA", "00000002", "MARIA", "0012", {{3, 3}}, "1,00",
                     {{QStringLiteral("PEDIDO"), QStringLiteral("00000001")}});
        teste::Loja::insere(QStringLiteral("LANCAPEDIDO"),
                            {{QStringLiteral("LINHA"), Banco::valor("SELECT LINHA FROM SAI WHERE CODIGO = '00000001'")},
                             {QStringLiteral("PEDIDO"), QStringLiteral("00000001")},
                             {QStringLiteral("ARQUIVO"), QStringLiteral("ENTRA")},
                             {QStringLiteral("MOVIMENTO"), QStringLiteral("00000002")},
                             {QStringLiteral("ORDEM"), 1},
                             {QStringLiteral("REFERENCIA"), QStringLiteral("0012")},
                             {QStringLiteral("X3"), 3.0},
                             {QStringLiteral("QTDA"), 3.0}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        QCOMPARE(celula(g, 0, "CODIGO"), QStringLiteral("00000002"));
        corrige(g, 0, "X3", digitado);
        QCOMPARE(amb.ultimoTexto(), QString());
        QCOMPARE(Banco::valor("SELECT X3 FROM ENTRA WHERE CODIGO = '00000002'").toDouble(), digitado.toDouble());
        QCOMPARE(Banco::valor("SELECT GROUP_CONCAT(X3 || '|' || QTDA) FROM LANCAPEDIDO WHERE MOVIMENTO = '00000002'")
                     .toString(),
                 lancado);
    }

    void historicoLongo()
    {
        teste::Ambiente amb;
        const int total = 3 * LinhasAcerto::Pagina + 17;
        {
            Transacao t;
            for (int i = 1; i <= total; ++i)
                dados::executa(
                    QStringLiteral(
                        "INSERT INTO ENTRA (CODIGO, NOME, REFERENCIA, X1, QTDA) VALUES (?, 'ALFA', '0012', 1, 1)"),
                    {QString::number(i).rightJustified(8, QLatin1Char('0'))});
            QVERIFY(t.confirma());
        }
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        QCOMPARE(linhas(g), int(LinhasAcerto::Pagina));
        QCOMPARE(celula(g, 0, "CODIGO"), QString::number(total).rightJustified(8, QLatin1Char('0')));
        g->scrollToBottom();
        teste::processa();
        QVERIFY(linhas(g) > int(LinhasAcerto::Pagina));
        while (g->model()->canFetchMore(QModelIndex()))
            g->model()->fetchMore(QModelIndex());
        QCOMPARE(linhas(g), total);
        QCOMPARE(celula(g, total - 1, "CODIGO"), QStringLiteral("00000001"));
        // A correction far down the list is stored on its own line.
        corrige(g, total - 1, "X2", "4");
        QCOMPARE(Banco::valor("SELECT QTDA FROM ENTRA WHERE CODIGO = '00000001'").toDouble(), 5.0);
        QCOMPARE(Banco::valor("SELECT SUM(QTDA) FROM ENTRA").toDouble(), double(total + 4));
    }

    // A correction typed into a cell and not yet committed when a label is scanned is not lost without a word: it
    // is stored as Enter would store it, and the scan is read all the same.
    void leituraComCelulaEmEdicao_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("resposta"); // -1: no question
        QTest::addColumn<QString>("guardado");
        QTest::newRow("7") << "7" << -1 << "7.0:7.0";
        // Pieces above 9.999 are stored only once the clerk says so; the label never answers in his place.
        QTest::newRow("12000, Sim") << "12000" << int(Mensagem::Resposta::Sim) << "12000.0:12000.0";
        QTest::newRow("12000, Não") << "12000" << int(Mensagem::Resposta::Nao) << "5.0:5.0";
    }
    void leituraComCelulaEmEdicao()
    {
        QFETCH(QString, digitado);
        QFETCH(int, resposta);
        QFETCH(QString, guardado);
        teste::Ambiente amb;
        dados::pessoa("0001", "ALFA MODAS", "FORNECEDOR");
        dados::produto("0012", "CAMISA", "C1", "10,00", {3});
        dados::produto("0013", "SAIA", "C2", "10,00", {3});
        dados::linha("ENTRA", "00000001", "ALFA MODAS", "0012", {{3, 5}});
        dados::linha("ENTRA", "00000002", "ALFA MODAS", "0013", {{3, 2}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        teste::digita(c(w, "EE3"), "ALFA MODAS");
        teste::digita(c(w, "GR"), "0012");
        teste::clica(c<QAbstractButton>(w, "Command1"));
        QCOMPARE(celula(g, 0, "X3"), QStringLiteral("5"));
        g->setCurrentIndex(indice(g, 0, "X3"));
        teste::foca(g);
        // The first key opens the cell's editor, the others are typed into it.
        QTest::keyClicks(g, digitado.left(1));
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), digitado.mid(1));
        amb.limpaMensagens();
        if (resposta >= 0)
            amb.responde(Mensagem::Resposta(resposta));
        teste::enfileiraTeclas(QStringLiteral("001303\n"));
        teste::esperaTeclas();
        QCOMPARE(Banco::valor("SELECT X3 || ':' || QTDA FROM ENTRA WHERE REFERENCIA = '0012'").toString(), guardado);
        QCOMPARE(amb.textos(),
                 resposta < 0 ? QStringList() : QStringList{LimitePecas::pergunta(digitado.toLongLong(), 9999)});
        QCOMPARE(textoDe(c(w, "GR")), QStringLiteral("0013"));
        QCOMPARE(linhas(g), 1);
        QCOMPARE(celula(g, 0, "REFERENCIA"), QStringLiteral("0013"));
        QVERIFY(estoqueConfere("0012"));
    }

    // A label scanned here is the reference asked for, whatever has the focus: never a quantity typed into a
    // cell of the list, never a supplier, never a press of a button. Its lines come at once; the unknown
    // code is named on the line; no stored line changes.
    void leituraDeCodigos_data()
    {
        QTest::addColumn<QString>("foco");
        for (const char* c : {"EE3", "GR", "DBGrid1", "Command1", "Command5"})
            QTest::newRow(c) << c;
        QTest::newRow("célula da lista a corrigir") << "celula";
    }
    void leituraDeCodigos()
    {
        QFETCH(QString, foco);
        teste::Ambiente amb;
        dados::pessoa("0001", "ALFA MODAS", "FORNECEDOR");
        dados::produto("0012", "CAMISA", "C1", "10,00", {3});
        dados::produto("0013", "SAIA", "C2", "10,00", {3});
        dados::linha("ENTRA", "00000001", "ALFA MODAS", "0012", {{3, 5}});
        dados::linha("ENTRA", "00000002", "ALFA MODAS", "0013", {{3, 2}});
        QWidget* w = abreAcertos();
        auto* g = c<QTableView>(w, "DBGrid1");
        teste::digita(c(w, "EE3"), "ALFA MODAS");
        if (foco == QLatin1String("celula")) {
            teste::clica(c<QAbstractButton>(w, "Command1"));
            g->setCurrentIndex(indice(g, 0, "X3"));
            teste::foca(g);
        } else {
            teste::foca(c(w, foco));
        }
        const QString antes =
            Banco::valor("SELECT group_concat(REFERENCIA || ':' || X3 || ':' || QTDA) FROM ENTRA").toString();
        amb.limpaMensagens();
        teste::enfileiraTeclas(QStringLiteral("001303\n999901\n001203\n"));
        teste::esperaTeclas();
        QVERIFY(w->isVisible());
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(textoDe(c(w, "EE3")), QStringLiteral("ALFA MODAS"));
        QCOMPARE(textoDe(c(w, "GR")), QStringLiteral("0012"));
        QCOMPARE(textoDe(c(w, "Recusa")), QStringLiteral("Referência não cadastrada: 999901."));
        QCOMPARE(linhas(g), 1);
        QCOMPARE(celula(g, 0, "REFERENCIA"), QStringLiteral("0012"));
        QCOMPARE(celula(g, 0, "X3"), QStringLiteral("5"));
        QCOMPARE(Banco::valor("SELECT group_concat(REFERENCIA || ':' || X3 || ':' || QTDA) FROM ENTRA").toString(),
                 antes);
    }
};

QTEST_MAIN(TstAcertos)
#include "tst_acertos.moc"
