// The counter sale and its product search by name, driven as a clerk does: codes typed and Enter, the
// closing fields filled and left, buttons pressed; then what the screen shows and which messages came up.

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "people/registro.h"
#include "sales/bnome.h"
#include "sales/registro.h"
#include "sales/vendabalcao.h"
#include "stockquery/registro.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using teste::acha;

namespace {

const QDate Hoje(2024, 3, 15);

// Sizes T1..T50 (2 "P", 3 "M"); a shirt at 19,90 cash and 22,90 on instalments; a product without a
// price; products whose instalment price is the sub-total of the closing examples.
void montaLoja()
{
    teste::Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"))
        .referencia(QStringLiteral("0002"), QStringLiteral("CAMISETA LISA"))
        .referencia(QStringLiteral("0003"), QStringLiteral("SEM PRECO"), {}, {{QStringLiteral("E11"), QVariant()}})
        .referencia(QStringLiteral("0004"), QStringLiteral("CALÇA JEANS"))
        .referencia(QStringLiteral("0005"), QStringLiteral("meia soquete"));
    teste::Loja::insere(QStringLiteral("SALA"), {{QStringLiteral("X1"), QStringLiteral("0001")},
                                                 {QStringLiteral("X2"), QStringLiteral("ANA")}});
    teste::Loja::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}});
    teste::Loja().cliente(QStringLiteral("0001"), QStringLiteral("MARIA"));
}

// A product whose instalment price is that amount, under reference 0009.
void produtoDe(const QString& valor)
{
    teste::Loja().referencia(QStringLiteral("0009"), QStringLiteral("PRODUTO"), {},
                             {{QStringLiteral("E11"), Money::parse(valor)->toDb()}});
}

VENDA* abre()
{
    auto* w = qobject_cast<VENDA*>(Janelas::abre(QStringLiteral("VENDA")));
    teste::processa();
    return w;
}

QString texto(QWidget* w, const QString& nome)
{
    return textoDe(acha(w, nome));
}

QString celula(QWidget* w, const QString& grade, int linha, int coluna)
{
    const QTableWidgetItem* item = acha<QTableWidget>(w, grade)->item(linha, coluna);
    return item ? item->text() : QString();
}

int linhas(QWidget* w, const QString& grade)
{
    return acha<QTableWidget>(w, grade)->rowCount();
}

// Code and Enter, as a scanner does.
void codigo(QWidget* w, const QString& c)
{
    auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
    teste::foca(gr);
    gr->clear();
    teste::digita(gr, c);
    teste::enter(gr);
}

// The text of a field typed over and the field left with Tab.
void preenche(QWidget* w, const QString& nome, const QString& valor)
{
    QWidget* campo = acha(w, nome);
    teste::foca(campo);
    if (auto* m = qobject_cast<CampoMascara*>(campo)) {
        // A date's mask keeps its slashes: what is typed replaces the whole text, selected on entry.
        if (m->mascara().isEmpty())
            m->setTexto(QString());
    } else if (auto* le = qobject_cast<QLineEdit*>(campo))
        le->clear();
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setEditText(QString());
    teste::digita(campo, valor);
    QTest::keyClick(campo, Qt::Key_Tab);
    teste::processa();
}

void duploClique(QTableWidget* g, int linha)
{
    const QRect r = g->visualRect(g->model()->index(linha, 0));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    teste::processa();
}

void clica(QWidget* w, const QString& botao)
{
    teste::clica(acha<QPushButton>(w, botao));
}

} // namespace

class TstVendaTela : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        vendas::registraJanelas();
        consultaestoque::registraJanelas();
        pessoas::registraJanelas();
    }

    void abertura()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Venda - Balcão"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        auto* abas = acha<QTabWidget>(w, "SSTab1");
        QCOMPARE(abas->currentIndex(), 0);
        QCOMPARE(abas->tabText(3), QStringLiteral("04- Histórico de compra do cliente"));
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(texto(w, "FP"), QStringLiteral("A PRAZO"));
        for (const char* nome : {"TL", "W1", "W2", "W3", "W4", "W5", "W6", "K2"})
            QCOMPARE(texto(w, nome), QStringLiteral("0,00"));
        for (const char* nome : {"DT", "T1", "T2"})
            QCOMPARE(texto(w, nome), QStringLiteral("15/03/2024"));
        QVERIFY(acha<QRadioButton>(w, "Option1")->isChecked());
        QCOMPARE(acha<QComboBox>(w, "K4")->itemText(0), QStringLiteral("DINHEIRO"));
        QCOMPARE(acha<QComboBox>(w, "VEN")->itemText(0), QStringLiteral("ANA"));
        QCOMPARE(acha<QComboBox>(w, "T3")->itemText(0), QStringLiteral("ANA"));
        QCOMPARE(acha<QComboBox>(w, "c1")->itemText(0), QStringLiteral("MARIA"));
        QCOMPARE(texto(w, "A3"), QStringLiteral("M"));
        QCOMPARE(acha<QTableWidget>(w, "Grid1")->horizontalHeaderItem(3)->text(), QStringLiteral("UNITÁRIO"));
        QVERIFY(amb.pedidos().isEmpty());
    }

    // One code after the other, as the clerk enters them: what the item list, the total and the product
    // fields show after each.
    void entradaDeItens_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("quantidade"); // typed before the code; empty: the "1" the screen has
        QTest::addColumn<QString>("cod");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("linha"); // the last line: quantity|product|size|unit|total
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("descricao");

        QTest::newRow("um por Enter, a prazo") << "A PRAZO"
                                               << ""
                                               << "000103" << 1 << "1|>000103-CAMISA POLO|M|22,90|22,90"
                                               << "22,90"
                                               << "CAMISA POLO";
        QTest::newRow("à vista") << "A VISTA"
                                 << ""
                                 << "000102" << 1 << "1|>000102-CAMISA POLO|P|19,90|19,90"
                                 << "19,90"
                                 << "CAMISA POLO";
        QTest::newRow("quantidade antes do código") << "A PRAZO"
                                                    << "3"
                                                    << "000250" << 1 << "3|>000250-CAMISETA LISA|T50|22,90|68,70"
                                                    << "68,70"
                                                    << "CAMISETA LISA";
        QTest::newRow("código desconhecido") << "A PRAZO"
                                             << ""
                                             << "999901" << 0 << ""
                                             << "0,00"
                                             << "";
        QTest::newRow("tamanho 00") << "A PRAZO"
                                    << ""
                                    << "000100" << 0 << ""
                                    << "0,00"
                                    << "CAMISA POLO";
        QTest::newRow("tamanho 51") << "A PRAZO"
                                    << ""
                                    << "000151" << 0 << ""
                                    << "0,00"
                                    << "CAMISA POLO";
        QTest::newRow("código curto") << "A PRAZO"
                                      << ""
                                      << "0001" << 0 << ""
                                      << "0,00"
                                      << "CAMISA POLO";
        QTest::newRow("produto sem preço") << "A PRAZO"
                                           << ""
                                           << "000301" << 0 << ""
                                           << "0,00"
                                           << "SEM PRECO";
    }
    void entradaDeItens()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, quantidade);
        QFETCH(QString, cod);
        QFETCH(int, itens);
        QFETCH(QString, linha);
        QFETCH(QString, total);
        QFETCH(QString, descricao);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        acha<QComboBox>(w, "FP")->setCurrentText(tabela);
        if (!quantidade.isEmpty()) {
            preenche(w, "E7", quantidade);
            codigo(w, cod);
            QCOMPARE(linhas(w, "Grid1"), 0);
            QCOMPARE(QApplication::focusWidget(), acha(w, "E7"));
            teste::enter(acha(w, "E7"));
        } else {
            codigo(w, cod);
        }
        QCOMPARE(linhas(w, "Grid1"), itens);
        if (itens > 0) {
            QStringList l;
            for (int c = 0; c < 5; ++c)
                l << celula(w, "Grid1", itens - 1, c);
            QCOMPARE(l.join(QLatin1Char('|')), linha);
        }
        QCOMPARE(texto(w, "TL"), total);
        QCOMPARE(texto(w, "W1"), total);
        QCOMPARE(texto(w, "W3"), total);
        QCOMPARE(texto(w, "E2"), descricao);
        // Ready for the next code.
        QCOMPARE(texto(w, "GR"), QString());
        QCOMPARE(texto(w, "E7"), QStringLiteral("1"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        QVERIFY(amb.pedidos().isEmpty());
    }

    // A code typed and left without Enter is looked up when the field is left: the item is that code's
    // product, never the one shown from the look-up before.
    void codigoSemEnterEhProcurado()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000103");
        auto* gr = acha<QLineEdit>(w, "GR");
        teste::digita(gr, "000402");
        QTest::keyClick(gr, Qt::Key_Tab);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(celula(w, "Grid1", 1, 1), QStringLiteral(">000402-CALÇA JEANS"));
        QCOMPARE(celula(w, "Grid1", 1, 2), QStringLiteral("P"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("45,80"));
        // An unknown code left the same way adds nothing and shows nothing of the product before.
        teste::digita(gr, "777701");
        QTest::keyClick(gr, Qt::Key_Tab);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(texto(w, "E2"), QString());
        QCOMPARE(texto(w, "E11"), QString());
    }

    // Several sizes and quantities, then items taken back by double-click and by Delete.
    void retirada()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000102");
        preenche(w, "E7", "2");
        codigo(w, "000203");
        teste::enter(acha(w, "E7"));
        codigo(w, "000404");
        QCOMPARE(texto(w, "TL"), QStringLiteral("91,60"));

        auto* g = acha<QTableWidget>(w, "Grid1");
        duploClique(g, 1);
        QCOMPARE(linhas(w, "Grid1"), 2);
        QCOMPARE(celula(w, "Grid1", 1, 1), QStringLiteral(">000404-CALÇA JEANS"));
        QCOMPARE(texto(w, "TL"), QStringLiteral("45,80"));
        QCOMPARE(texto(w, "W1"), QStringLiteral("45,80"));
        // What was taken back is in the entry fields, to be typed again.
        QCOMPARE(texto(w, "E7"), QStringLiteral("2"));
        QCOMPARE(texto(w, "E11"), QStringLiteral("22,90"));
        QCOMPARE(texto(w, "E2"), QStringLiteral("CAMISETA LISA"));
        QCOMPARE(texto(w, "TP"), QStringLiteral("M"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "E11"));

        // From the keyboard: Delete on the line.
        teste::foca(g);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 1);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(linhas(w, "Grid1"), 0);
        for (const char* nome : {"TL", "W1", "W3"})
            QCOMPARE(texto(w, nome), QStringLiteral("0,00"));
    }

    // The closing figures: discount in percent or in reais, then the amount paid.
    void fechamento_data()
    {
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<bool>("reais");
        QTest::addColumn<QString>("desconto");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("troco");
        QTest::addColumn<QString>("saldo");
        QTest::newRow("10 %") << "100,00" << false << "10"
                              << "0"
                              << "90,00"
                              << "0,00"
                              << "90,00";
        QTest::newRow("10 % de 33,33") << "33,33" << false << "10"
                                       << "0"
                                       << "30,00"
                                       << "0,00"
                                       << "30,00";
        QTest::newRow("R$ 5,50") << "100,00" << true << "5,50"
                                 << "0"
                                 << "94,50"
                                 << "0,00"
                                 << "94,50";
        QTest::newRow("desconto vazio") << "100,00" << false << ""
                                        << "0"
                                        << "100,00"
                                        << "0,00"
                                        << "100,00";
        QTest::newRow("troco") << "80,00" << false << "0"
                               << "100,00"
                               << "80,00"
                               << "20,00"
                               << "0,00";
        QTest::newRow("saldo") << "80,00" << false << "0"
                               << "30,00"
                               << "80,00"
                               << "0,00"
                               << "50,00";
        QTest::newRow("pago exato") << "80,00" << false << "0"
                                    << "80,00"
                                    << "80,00"
                                    << "0,00"
                                    << "0,00";
    }
    void fechamento()
    {
        QFETCH(QString, subtotal);
        QFETCH(bool, reais);
        QFETCH(QString, desconto);
        QFETCH(QString, pago);
        QFETCH(QString, total);
        QFETCH(QString, troco);
        QFETCH(QString, saldo);
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe(subtotal);
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), acha(w, "W2"));
        QCOMPARE(texto(w, "W1"), subtotal);
        if (reais)
            acha<QRadioButton>(w, "Option2")->setChecked(true);
        preenche(w, "W2", desconto);
        preenche(w, "W4", pago);
        QCOMPARE(texto(w, "W3"), total);
        QCOMPARE(texto(w, "W5"), troco);
        QCOMPARE(texto(w, "W6"), saldo);
        QVERIFY(amb.pedidos().isEmpty());
    }

    // A discount above the sale is refused: message, no discount, the undiscounted figures.
    void descontoRecusado_data()
    {
        QTest::addColumn<bool>("reais");
        QTest::addColumn<QString>("desconto");
        QTest::newRow("R$ acima do sub-total") << true << "60,00";
        QTest::newRow("acima de 100 %") << false << "150";
    }
    void descontoRecusado()
    {
        QFETCH(bool, reais);
        QFETCH(QString, desconto);
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe("50,00");
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        if (reais)
            acha<QRadioButton>(w, "Option2")->setChecked(true);
        preenche(w, "W2", desconto);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("O desconto não pode ser maior que o valor da venda.")});
        QCOMPARE(texto(w, "W2"), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("50,00"));
        QCOMPARE(texto(w, "W6"), QStringLiteral("50,00"));
        QCOMPARE(w->venda().total(), Money::fromReais(50));
    }

    // A discount given before more items keeps applying to the new sub-total; a discount in reais that
    // no longer fits once an item is taken back is dropped, with the message.
    void descontoSegueOsItens()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000102");
        clica(w, "Command10");
        acha<QRadioButton>(w, "Option2")->setChecked(true);
        preenche(w, "W2", "20,00");
        QCOMPARE(texto(w, "W3"), QStringLiteral("2,90"));
        codigo(w, "000103");
        QCOMPARE(texto(w, "W1"), QStringLiteral("45,80"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("25,80"));
        auto* g = acha<QTableWidget>(w, "Grid1");
        teste::foca(g);
        g->setCurrentCell(1, 0);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(texto(w, "W1"), QStringLiteral("22,90"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("2,90"));
        g->setCurrentCell(0, 0);
        teste::foca(g);
        QTest::keyClick(g, Qt::Key_Delete);
        teste::processa();
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("O desconto não pode ser maior que o valor da venda."));
        QCOMPARE(texto(w, "W2"), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "W3"), QStringLiteral("0,00"));
    }

    // The instalment plan: rows 30 days apart, amounts that add up to the balance to the centavo.
    void parcelas_data()
    {
        QTest::addColumn<QString>("subtotal");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("numero"); // empty: never typed
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("proposta");      // K2 after the number is left
        QTest::addColumn<QStringList>("esperadas"); // "due date value" per row
        QTest::newRow("300 em 3") << "300,00"
                                  << "0"
                                  << "3"
                                  << ""
                                  << "100,00"
                                  << QStringList{"15/03/2024 100,00", "14/04/2024 100,00", "14/05/2024 100,00"};
        QTest::newRow("100 em 3") << "100,00"
                                  << "0"
                                  << "3"
                                  << ""
                                  << "33,33" << QStringList{"15/03/2024 33,33", "14/04/2024 33,33", "14/05/2024 33,34"};
        QTest::newRow("100 em 6") << "100,00"
                                  << "0"
                                  << "6"
                                  << ""
                                  << "16,66" << QStringList{"15/03/2024 16,66", "14/04/2024 16,66", "14/05/2024 16,66",
                                                            "13/06/2024 16,66", "13/07/2024 16,66", "12/08/2024 16,70"};
        QTest::newRow("primeira em 31/01")
            << "90,00"
            << "0"
            << "3"
            << "31012024"
            << "30,00" << QStringList{"31/01/2024 30,00", "01/03/2024 30,00", "31/03/2024 30,00"};
        QTest::newRow("entrada e saldo") << "300,00"
                                         << "60,00"
                                         << "2"
                                         << ""
                                         << "120,00" << QStringList{"15/03/2024 120,00", "14/04/2024 120,00"};
        QTest::newRow("número nunca digitado") << "100,00"
                                               << "0"
                                               << ""
                                               << ""
                                               << "0,00" << QStringList{"15/03/2024 100,00"};
    }
    void parcelas()
    {
        QFETCH(QString, subtotal);
        QFETCH(QString, pago);
        QFETCH(QString, numero);
        QFETCH(QString, vencimento);
        QFETCH(QString, proposta);
        QFETCH(QStringList, esperadas);
        teste::Ambiente amb(Hoje);
        montaLoja();
        produtoDe(subtotal);
        auto* w = abre();
        codigo(w, "000901");
        clica(w, "Command10");
        preenche(w, "W4", pago);
        preenche(w, "c1", "MARIA");
        preenche(w, "K4", "DINHEIRO");
        if (!numero.isEmpty())
            preenche(w, "k5", numero);
        QCOMPARE(texto(w, "K2"), proposta);
        if (!vencimento.isEmpty())
            preenche(w, "K1", vencimento);
        preenche(w, "K3", "CAIXA");
        clica(w, "Command4");
        QCOMPARE(amb.textos(), QStringList());
        QStringList vistas;
        for (int l = 0; l < linhas(w, "Grid3"); ++l) {
            QCOMPARE(celula(w, "Grid3", l, 0), QString::number(l + 1));
            QCOMPARE(celula(w, "Grid3", l, 3), QStringLiteral("CAIXA"));
            QCOMPARE(celula(w, "Grid3", l, 4), QStringLiteral("DINHEIRO"));
            vistas << celula(w, "Grid3", l, 1) + QLatin1Char(' ') + celula(w, "Grid3", l, 2);
        }
        QCOMPARE(vistas, esperadas);
        QCOMPARE(w->venda().somaParcelas(), w->venda().saldo());
        QCOMPARE(texto(w, "tt1"), QString::number(esperadas.size()));
        // The next series would start 30 days after the last instalment.
        const QDate ultima = QDate::fromString(esperadas.last().left(10), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(texto(w, "K1"), ultima.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));

        // A double-click takes an instalment out; the rest keep their numbers.
        if (esperadas.size() > 1) {
            duploClique(acha<QTableWidget>(w, "Grid3"), 0);
            QCOMPARE(linhas(w, "Grid3"), esperadas.size() - 1);
            QCOMPARE(celula(w, "Grid3", 0, 0), QStringLiteral("2"));
        }
    }

    // "< Lança" refuses, in this order: nothing left to pay, no customer, no payment form.
    void parcelasRecusadas_data()
    {
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        QTest::newRow("pago tudo") << "22,90"
                                   << "MARIA"
                                   << "DINHEIRO"
                                   << "Saldo devedor em branco, entre com o valor pago."
                                   << "W4";
        QTest::newRow("sem cliente") << "0"
                                     << ""
                                     << "DINHEIRO"
                                     << "Selecione o cliente."
                                     << "c1";
        QTest::newRow("sem forma") << "0"
                                   << "MARIA"
                                   << ""
                                   << "Selecione a forma de pagamento"
                                   << "K4";
    }
    void parcelasRecusadas()
    {
        QFETCH(QString, pago);
        QFETCH(QString, cliente);
        QFETCH(QString, forma);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000103");
        clica(w, "Command10");
        preenche(w, "W4", pago);
        preenche(w, "c1", cliente);
        preenche(w, "K4", forma);
        preenche(w, "k5", "2");
        clica(w, "Command4");
        QCOMPARE(amb.textos(), QStringList{mensagem});
        QCOMPARE(linhas(w, "Grid3"), 0);
        QCOMPARE(QApplication::focusWidget(), acha(w, foco));
    }

    // A cell of an instalment typed wrong is caught before recording, with the focus on it.
    void parcelaEditadaConferida()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        codigo(w, "000103");
        clica(w, "Command10");
        preenche(w, "c1", "MARIA");
        preenche(w, "VEN", "ANA");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "k5", "2");
        clica(w, "Command4");
        auto* g = acha<QTableWidget>(w, "Grid3");
        // Enter walks the cells from the keyboard: after the last one, back to the first.
        teste::foca(g);
        g->setCurrentCell(0, 4);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 0);
        g->setCurrentCell(1, 4);
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 0);
        g->item(1, 1)->setText(QStringLiteral("31/02/2024"));
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{Textos::DataInvalida});
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 1);
        // A value changed so that the instalments no longer add up to the balance stops the recording.
        amb.limpaMensagens();
        g->item(1, 1)->setText(QStringLiteral("30/04/2024"));
        g->item(1, 2)->setText(QStringLiteral("11,00"));
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{Venda::ParcelasDiferemDoSaldo});
    }

    // Recording checks what the sale lacks first, in this order; the customer box left empty becomes
    // "Consumidor final". The number is shown once the sale is stored, and the sale stays on screen.
    void gravacao()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command10");
        clica(w, "Command2");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Não foi encontrado nenhum produto lançado."));
        QCOMPARE(texto(w, "c1"), QStringLiteral("Consumidor final"));
        codigo(w, "000103");
        clica(w, "Command2");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione a forma de pagamento."));
        QCOMPARE(QApplication::focusWidget(), acha(w, "K4"));
        preenche(w, "K4", "DINHEIRO");
        clica(w, "Command2");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o vendedor."));
        QCOMPARE(QApplication::focusWidget(), acha(w, "VEN"));
        preenche(w, "VEN", "ANA");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Venda gravada com sucesso sob número: 00000001")});
        QCOMPARE(texto(w, "CODIGO"), QStringLiteral("00000001"));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA1 WHERE CODIGO = '00000001'")).toInt(), 1);
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(w->venda().vendedor(), QStringLiteral("ANA"));
        QCOMPARE(w->venda().nomeCliente(), QStringLiteral("Consumidor final"));
        QCOMPARE(w->venda().formaPagamento(), QStringLiteral("DINHEIRO"));
    }

    // A store that cannot take the sale (here the cash book refuses its entry) records none of it: the
    // clerk is told, and the sale stays on screen to be recorded again.
    void gravacaoRecusadaNaoGuardaNada()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON CAIXA "
                                           "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")));
        auto* w = abre();
        codigo(w, "000103");
        preenche(w, "K4", "DINHEIRO");
        preenche(w, "VEN", "ANA");
        amb.limpaMensagens();
        clica(w, "Command2");
        QCOMPARE(amb.textos(), QStringList{Textos::OperacaoNaoRealizada});
        QCOMPARE(texto(w, "CODIGO"), QString());
        QCOMPARE(linhas(w, "Grid1"), 1);
        for (const char* tabela : {"VENDA", "VENDA1", "CONTAS", "CAIXA"})
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 0);
    }

    // "02- Nova venda" clears the sale and keeps the salesperson and the price list.
    void novaVenda()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        acha<QComboBox>(w, "FP")->setCurrentText(QStringLiteral("A VISTA"));
        codigo(w, "000103");
        clica(w, "Command10");
        preenche(w, "VEN", "ANA");
        preenche(w, "c1", "MARIA");
        preenche(w, "W4", "5,00");
        clica(w, "Command7");
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        QCOMPARE(linhas(w, "Grid1"), 0);
        for (const char* nome : {"E7", "DT", "c1", "c2", "CODIGO", "E2"})
            QCOMPARE(texto(w, nome), QString());
        for (const char* nome : {"TL", "W1", "W3", "W4", "W6"})
            QCOMPARE(texto(w, nome), QStringLiteral("0,00"));
        QCOMPARE(texto(w, "VEN"), QStringLiteral("ANA"));
        QCOMPARE(texto(w, "FP"), QStringLiteral("A VISTA"));
        // With the quantity empty a code only shows the product; the quantity typed then takes it.
        codigo(w, "000103");
        QCOMPARE(linhas(w, "Grid1"), 0);
        QCOMPARE(texto(w, "E11"), QStringLiteral("19,90"));
        preenche(w, "E7", "2");
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(texto(w, "TL"), QStringLiteral("39,80"));
    }

    // The customer: phone and document from the register, the warning for a blocked one, and what the
    // customer still owes. Names with apostrophes are names like any other.
    void cliente_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("bloqueado");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("devendo");
        QTest::newRow("com CPF e contas") << "JOANA"
                                          << "joana"
                                          << "11144477735"
                                          << "" << false << "11144477735"
                                          << "35,50";
        QTest::newRow("só CNPJ, bloqueado") << "LOJA X"
                                            << "LOJA X"
                                            << ""
                                            << "11222333/0001-81" << true << "11222333/0001-81"
                                            << "0";
        QTest::newRow("apóstrofo") << "JOÃO D'ÁVILA"
                                   << "JOÃO D'ÁVILA"
                                   << "11144477735"
                                   << "" << false << "11144477735"
                                   << "35,50";
    }
    void cliente()
    {
        QFETCH(QString, nome);
        QFETCH(QString, digitado);
        QFETCH(QString, cpf);
        QFETCH(QString, cnpj);
        QFETCH(bool, bloqueado);
        QFETCH(QString, documento);
        QFETCH(QString, devendo);
        teste::Ambiente amb(Hoje);
        montaLoja();
        teste::Loja().cliente(QStringLiteral("0002"), nome,
                              {{QStringLiteral("A4"), QStringLiteral("(11) 5555-1234")},
                               {QStringLiteral("A24"), cpf},
                               {QStringLiteral("A23"), cnpj},
                               {QStringLiteral("D16"), bloqueado ? QStringLiteral("SIM") : QStringLiteral("NÃO")}});
        if (devendo != QLatin1String("0")) {
            int n = 0;
            const QList<QPair<QString, QString>> contas{{"10,00", "A"}, {"20,50", "A"}, {"5,00", "A"}, {"99,00", "F"}};
            for (const auto& [valor, bx] : contas)
                teste::Loja::insere(QStringLiteral("CONTAS"), {{QStringLiteral("CODIGO"), QString::number(++n)},
                                                               {QStringLiteral("D1"), QStringLiteral("Receber")},
                                                               {QStringLiteral("D5"), Money::parse(valor)->toDb()},
                                                               {QStringLiteral("D9"), nome},
                                                               {QStringLiteral("BX"), bx}});
        }
        auto* w = abre();
        clica(w, "Command10");
        preenche(w, "c1", digitado);
        QCOMPARE(texto(w, "c1"), nome);
        QCOMPARE(texto(w, "c2"), QStringLiteral("(11) 5555-1234"));
        QCOMPARE(texto(w, "c3"), documento);
        QCOMPARE(texto(w, "SDC"), devendo);
        QCOMPARE(amb.textos(), bloqueado
                                   ? QStringList{QStringLiteral("Atenção este cliente está bloqueado, verifique.")}
                                   : QStringList());
        QCOMPARE(w->venda().cliente(), nome);
    }

    // The other pages and buttons, each with what the stand-ins of a store that records nothing answer.
    void pesquisaEstornoHistorico()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command1");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Realize a consulta da venda, dando dois cliques na tabela acima."));
        // Ticket search: cancelled changes nothing.
        amb.limpaMensagens();
        clica(w, "Command3");
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().first().titulo, QStringLiteral("Busca Vendas"));
        QCOMPARE(amb.pedidos().first().texto, QStringLiteral("Digite o número do ticket e clique no botão OK "));
        // The salesperson's search with no salesperson does nothing.
        amb.limpaMensagens();
        clica(w, "Command8");
        QVERIFY(amb.pedidos().isEmpty());
        // A period typed wrong is said so.
        preenche(w, "T1", "3102");
        clica(w, "Command6");
        QCOMPARE(amb.ultimoTexto(), Textos::DataInvalida);
        // History without a customer sends the clerk to the closing page.
        clica(w, "Command20");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o nome do cliente na aba FECHAMENTO,antes de buscar."));
        QCOMPARE(acha<QTabWidget>(w, "SSTab1")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), acha(w, "c1"));
    }

    // "02- Ver estoque" and "03- Ver foto" without a product say what to do; with a code the stock of its
    // reference opens beside the sale.
    void estoqueEFoto()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command9");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("01- Deixe o campo quantidade em branco.\r\n"
                                                   "02- Digite a referência do produto.\r\n"
                                                   "03- Clique no botão ver estoque."));
        QVERIFY(!Janelas::existente(QStringLiteral("PSEST")));
        clica(w, "Command12");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Não foi encontrado foto para este produto."));
        acha<QLineEdit>(w, "GR")->setText(QStringLiteral("000103"));
        amb.limpaMensagens();
        clica(w, "Command9");
        QVERIFY(amb.pedidos().isEmpty());
        QWidget* psest = Janelas::existente(QStringLiteral("PSEST"));
        QVERIFY(psest && psest->isVisible());
    }

    // The payment-form list edited from the button beside it: a new name goes in upper case.
    void formasDePagamento()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command10");
        amb.respondeTexto(QStringLiteral("pix"));
        clica(w, "Command5");
        auto* k4 = acha<QComboBox>(w, "K4");
        QCOMPARE(k4->count(), 2);
        QCOMPARE(k4->itemText(1), QStringLiteral("PIX"));
        QCOMPARE(amb.pedidos().first().texto, QStringLiteral("Digite a nova forma de pagamento e clique no botão OK "));
    }

    // The search by name narrows as the clerk types and hands the code back to the sale.
    void buscaPorNome_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QStringList>("listados");
        QTest::newRow("tudo") << ""
                              << "" << QStringList{"0004", "0001", "0002", "0005", "0003"};
        QTest::newRow("cam, sem caixa") << "cam"
                                        << "" << QStringList{"0001", "0002"};
        QTest::newRow("CAMISE") << "CAMISE"
                                << "" << QStringList{"0002"};
        QTest::newRow("acento") << "calç"
                                << "" << QStringList{"0004"};
        QTest::newRow("MEIA minúscula no cadastro") << "MEIA"
                                                    << "" << QStringList{"0005"};
        QTest::newRow("referência") << "cam"
                                    << "000" << QStringList{"0001", "0002", "0003", "0004", "0005"};
        QTest::newRow("referência exata") << ""
                                          << "0003" << QStringList{"0003"};
        QTest::newRow("texto estranho") << "D'ÁVILA%_"
                                        << "" << QStringList{};
    }
    void buscaPorNome()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, referencia);
        QFETCH(QStringList, listados);
        teste::Ambiente amb(Hoje);
        montaLoja();
        abre();
        auto* b = qobject_cast<BNOME*>(Janelas::abreModal(QStringLiteral("BNOME")));
        teste::processa();
        QVERIFY(b);
        QCOMPARE(QApplication::focusWidget(), acha(b, "E2"));
        if (!descricao.isEmpty())
            teste::digita(acha(b, "E2"), descricao);
        if (!referencia.isEmpty())
            teste::digita(acha(b, "CD"), referencia);
        QStringList vistos;
        const QAbstractItemModel* m = acha<QTableView>(b, "DBGrid1")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            vistos << m->index(i, 0).data().toString();
        QCOMPARE(vistos, listados);
    }

    void buscaPorNomeDevolveCodigo()
    {
        teste::Ambiente amb(Hoje);
        montaLoja();
        auto* w = abre();
        clica(w, "Command11");
        auto* b = qobject_cast<BNOME*>(Janelas::existente(QStringLiteral("BNOME")));
        QVERIFY(b && b->isVisible());
        auto* tam = acha<QComboBox>(b, "TAM");
        QCOMPARE(tam->itemText(2), QStringLiteral("03- M"));
        // OK before choosing: the two messages, the first check first.
        clica(b, "Command1");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("De dois cliques no produto antes."));
        // Keyboard only: description, Enter to the list, Enter chooses the first line, the size, OK.
        teste::digita(acha(b, "E2"), "camiseta");
        teste::enter(acha(b, "E2"));
        QCOMPARE(QApplication::focusWidget(), acha(b, "DBGrid1"));
        teste::enter(acha(b, "DBGrid1"));
        QCOMPARE(texto(b, "CD"), QStringLiteral("0002"));
        QCOMPARE(texto(b, "E2"), QStringLiteral("CAMISETA LISA"));
        QCOMPARE(QApplication::focusWidget(), acha(b, "TAM"));
        clica(b, "Command1");
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Selecione o tamanho do produto antes."));
        teste::foca(tam);
        teste::digita(tam, "03");
        teste::enter(tam);
        QCOMPARE(QApplication::focusWidget(), acha(b, "Command1"));
        teste::enter(acha(b, "Command1"));
        QVERIFY(!Janelas::existente(QStringLiteral("BNOME")));
        QCOMPARE(texto(w, "GR"), QStringLiteral("000203"));
        QCOMPARE(QApplication::focusWidget(), acha(w, "GR"));
        // Enter in the sale takes it.
        teste::enter(acha(w, "GR"));
        QCOMPARE(linhas(w, "Grid1"), 1);
        QCOMPARE(celula(w, "Grid1", 0, 1), QStringLiteral(">000203-CAMISETA LISA"));

        // "Volta" leaves the sale's code as it was.
        clica(w, "Command11");
        acha<QLineEdit>(w, "GR")->setText(QStringLiteral("0001"));
        b = qobject_cast<BNOME*>(Janelas::existente(QStringLiteral("BNOME")));
        clica(b, "Command5");
        QCOMPARE(texto(w, "GR"), QStringLiteral("0001"));
    }
};

QTEST_MAIN(TstVendaTela)
#include "tst_vendatela.moc"
