/*
 * Drives the product, size-grid and supplier-picker screens through real key presses, clicks and
 * menu actions, then checks both the widgets and the rows in the GRUPO, GRUPOLISTA and GRADE
 * tables. Each test builds a teste::Ambiente first, which the checks use for the messages shown
 * and for the answers queued for prompts, and only then opens its screen. The small helpers below
 * read and set controls by object name and seed stored products. init registers the screens;
 * cleanup resets the photo dialog hook and the window registry, so each test starts alike. Most
 * tests are data-driven: a _data slot lists rows that the matching slot reads with QFETCH.
 */
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/tamanhos.h"
#include "products/aparencia.h"
#include "products/fornecod.h"
#include "products/fotos.h"
#include "products/produto.h"
#include "products/registro.h"
#include "stockquery/consulta.h"
#include "telasteste.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"

#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

using namespace tavra;
using teste::abre;
using teste::aciona;
using teste::c;
using teste::clica;

namespace {

// Reads a control's value as text through textoDe. Every check compares screen values this way, so
// combos and line edits are compared alike.
QString t(QWidget* w, const char* nome)
{
    return textoDe(c(w, nome));
}

// Sets a control's text through defineTexto rather than typed keys. Tests that depend on what
// typing and leaving a field do use teste::digita, QTest::keyClicks and teste::enter instead.
void define(QWidget* w, const char* nome, const QString& texto)
{
    defineTexto(c(w, nome), texto);
}

// The field, or a part of it (a drop-down's text or its open list), has the focus.
bool temFoco(QWidget* campo)
{
    // Climbs from the focused widget through its parents, so focus on a child of the field counts.
    // With nothing focused the loop never runs and the answer is false.
    for (const QObject* f = QApplication::focusWidget(); f; f = f->parent())
        if (f == campo)
            return true;
    return false;
}

// Stores a product row directly in GRUPO with the given key, group and description, plus a fixed
// cost and price. The price 1500000 is what the screens show as 150,00: amounts are kept with four
// decimal places, as menuConcluiOCampo shows by storing 150 as 1500000. A failing QVERIFY here
// returns from this helper only, but the running test is still marked failed.
void guarda(const QString& gr, const QString& e1, const QString& e2)
{
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPO (GR, E1, E2, E7, E9) VALUES (?, ?, ?, 1000000, 1500000)"),
                        {gr, e1, e2}));
}

// Path the fake photo dialog hands back. Each photo test sets it before clicking Command5, and
// clearing it is how foto plays a cancelled choice.
QString g_fotoEscolhida;
// Stands in for PRODUTO::dialogoFoto once a test assigns it. It ignores the parent and both
// strings and returns whatever g_fotoEscolhida holds at the moment of the click.
QString dialogoDeTeste(QWidget*, const QString&, const QString&)
{
    return g_fotoEscolhida;
}

} // namespace

// QTest runs each private slot below as a test, calling init before and cleanup after every one. A
// slot with a _data twin runs once for each row that twin adds.
class TstTelasProdutos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void abreComValoresDeNovo();
    void chaveAoSair_data();
    void chaveAoSair();
    void gravaRecusa_data();
    void gravaRecusa();
    void gravaRecusaOQueNaoSeGuarda_data();
    void gravaRecusaOQueNaoSeGuarda();
    void gravaPeloMenuComChaveCurta();
    void menuConcluiOCampo();
    void precoAoSairDaMargem_data();
    void precoAoSairDaMargem();
    void precoAPrazo();
    void saidaDosCampos_data();
    void saidaDosCampos();
    void navegacao_data();
    void navegacao();
    void listaDeGrupos_data();
    void listaDeGrupos();
    void flagsDeTamanho();
    void enterAMaisNaoPulaTamanho();
    void enterPercorreOsCampos();
    void tabNaListaAberta();
    void ordemDoTab();
    void exclui();
    void novoMantemGrupo();
    void gradeGrava();
    void foto();
    void fotoDeMesmoNome();
    void fotoNaVenda();
    void fornecedorEscolhido();
    void fornecedorEntreguePorSinal();
    void verEstoque();
    void legendasInteiras_data();
    void legendasInteiras();
    void unidadeENcmSemRealce();
    void duasTelasMesmaChaveNova();
    void alteradaEmOutraTela();
    void outraTelaAntes_data();
    void outraTelaAntes();
    void gradeAlteradaEmOutraTela();
    void chaveMaximaTomada();
    void brancosNasPontas();
    void leituraDeCodigos_data();
    void leituraDeCodigos();
    void leituraSobreProdutoNovo_data();
    void leituraSobreProdutoNovo();
    void leituraDoProdutoNaTela_data();
    void leituraDoProdutoNaTela();
    void leituraDuranteGravacaoEsperando_data();
    void leituraDuranteGravacaoEsperando();
};

// Registers the product module's screens again before every test, because cleanup empties the
// window registry after each one.
void TstTelasProdutos::init()
{
    produtos::registraJanelas();
}

void TstTelasProdutos::cleanup()
{
    // dialogoFoto is a static hook on PRODUTO, so a fake set by one photo test would otherwise
    // stay in place for every later test.
    PRODUTO::dialogoFoto = nullptr;
    // Drops every registered screen, including the VENDA and CONSULTA factories that some tests
    // add themselves.
    Janelas::limpaRegistro();
}

// A fresh product screen proposes the key after the highest stored one (0041 gives 0042). It lists
// the groups sorted with none chosen, shows zero amounts and zero minimum stock, the default date
// and NÃO on every size flag. It takes the grid's size names as captions and puts the focus on the
// key.
void TstTelasProdutos::abreComValoresDeNovo()
{
    teste::Ambiente amb;
    // Two sizes are named, so captions A1 and A2 take those names and A3 stays empty.
    teste::Loja().grade({{1, "P"}, {2, "M"}});
    // TÊNIS is inserted first, yet BOLSA comes out as item 0: the combo shows the list sorted, not
    // in stored order.
    QVERIFY(Banco::exec("INSERT INTO GRUPOLISTA (A1) VALUES ('TÊNIS'), ('BOLSA')"));
    guarda("0041", "BOLSA", "X");
    QWidget* w = abre("PRODUTO");
    QCOMPARE(w->windowTitle(), QString("Cadastro de Produtos / Referências"));
    QCOMPARE(t(w, "GR"), QString("0042"));
    auto* grupo = static_cast<QComboBox*>(c(w, "E1"));
    QCOMPARE(grupo->currentText(), QString());
    QCOMPARE(grupo->count(), 2);
    QCOMPARE(grupo->itemText(0), QString("BOLSA"));
    QCOMPARE(t(w, "E5"), QString("0"));
    for (const char* m : {"E7", "E8", "E9", "E10", "E11"})
        QCOMPARE(t(w, m), QString("0,00"));
    QCOMPARE(t(w, "E6"), QString("15/03/2024"));
    QCOMPARE(t(w, "AX1"), QString("NÃO"));
    QCOMPARE(t(w, "AX50"), QString("NÃO"));
    QCOMPARE(t(w, "A1"), QString("P"));
    QCOMPARE(t(w, "A2"), QString("M"));
    QCOMPARE(t(w, "A3"), QString());
    QVERIFY(temFoco(c(w, "GR")));
    // Without the stock query and the lists in the program their buttons stay disabled.
    QVERIFY(!c(w, "Command3")->isEnabled());
    QVERIFY(!c(w, "Command1")->isEnabled());
}

// Rows: a stored key loads its description, an unstored key keeps what the screen shows, and an
// empty key stays empty. Digits typed short are padded to four, so 7 becomes 0007.
void TstTelasProdutos::chaveAoSair_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("guardada") << "7"
                              << "0007"
                              << "SAPATO";
    QTest::newRow("nao guardada") << "9"
                                  << "0009"
                                  << "na tela";
    QTest::newRow("vazia") << ""
                           << ""
                           << "na tela";
}

void TstTelasProdutos::chaveAoSair()
{
    QFETCH(QString, digitado);
    QFETCH(QString, chave);
    QFETCH(QString, descricao);
    teste::Ambiente amb;
    guarda("0007", "CALÇADO", "SAPATO");
    QWidget* w = abre("PRODUTO");
    // A description is put on screen first, so the check can tell whether leaving the key loaded a
    // row or left the fields alone.
    define(w, "E2", "na tela");
    teste::foca(c(w, "GR"));
    // The key opens holding the proposed new key. Delete empties it, as the empty row shows by
    // expecting an empty key after nothing is typed.
    QTest::keyClick(c(w, "GR"), Qt::Key_Delete);
    QTest::keyClicks(c(w, "GR"), digitado);
    // Leaving the key with Enter is what triggers the lookup. In every row the focus then goes on
    // to the group.
    teste::enter(c(w, "GR"));
    QCOMPARE(t(w, "GR"), chave);
    QCOMPARE(t(w, "E2"), descricao);
    QVERIFY(temFoco(c(w, "E1")));
}

// Each row empties one of the three fields a save needs: the key, the group or the description.
void TstTelasProdutos::gravaRecusa_data()
{
    QTest::addColumn<QString>("vazio");
    QTest::newRow("chave") << "GR";
    QTest::newRow("grupo") << "E1";
    QTest::newRow("descricao") << "E2";
}

void TstTelasProdutos::gravaRecusa()
{
    QFETCH(QString, vazio);
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    // Focus starts on X2, away from all three fields. The later check that focus sits on the
    // emptied field therefore shows that the refusal moved it there.
    teste::foca(c(w, "X2"));
    define(w, "E1", "TÊNIS");
    define(w, "E2", "CORRIDA");
    // The field named by the row is emptied after the other two are filled, so exactly one is
    // missing.
    defineTexto(controle(w, vazio), QString());
    aciona(w, "df");
    QVERIFY(temFoco(controle(w, vazio)));
    // No input prompt was raised and no GRUPO row was written: the refusal stops the save before
    // anything reaches the table.
    QVERIFY(amb.pedidos().isEmpty());
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 0);
}

// Each row writes one text into one field and saves. An empty guardado means the save must be
// refused with aviso. Otherwise guardado is the stored E5|E6|E7|E8|E11 line as the test's query
// builds it, with NULL standing for no date.
void TstTelasProdutos::gravaRecusaOQueNaoSeGuarda_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("guardado"); // E5|E6|E7|E8|E11 when saved
    QTest::newRow("data impossivel") << "E6"
                                     << "31/02/2024"
                                     << "Data inválida."
                                     << "";
    QTest::newRow("data vazia aceita") << "E6"
                                       << "  /  /    "
                                       << "Referência gravada com sucesso."
                                       << "0.0|NULL|0|0|0";
    QTest::newRow("custo texto") << "E7"
                                 << "abc"
                                 << "Valor inválido."
                                 << "";
    QTest::newRow("margem texto") << "E8"
                                  << "1,2,3"
                                  << "Valor inválido."
                                  << "";
    QTest::newRow("custo negativo") << "E7"
                                    << "-10"
                                    << "Valor inválido."
                                    << "";
    QTest::newRow("preco a prazo negativo") << "E11"
                                            << "-5"
                                            << "Valor inválido."
                                            << "";
    // A price past the largest amount that can be stored is refused with a message naming that
    // maximum; it is not cut down silently.
    QTest::newRow("preco absurdo") << "E9"
                                   << "99999999999999"
                                   << "Valor muito alto para este campo: o maior aceito é 999.999.999,99."
                                   << "";
    // An empty price is stored as zero and the save goes through.
    QTest::newRow("preco vazio aceito") << "E11"
                                        << ""
                                        << "Referência gravada com sucesso."
                                        << "0.0|2024-03-15|0|0|0";
    // Minimum stock takes only whole numbers from 0 to 99999, as its message says.
    QTest::newRow("estoque texto") << "E5"
                                   << "dez"
                                   << "Estoque mínimo inválido. Digite de 0 a 99999."
                                   << "";
    QTest::newRow("estoque vazio aceito") << "E5"
                                          << ""
                                          << "Referência gravada com sucesso."
                                          << "0.0|2024-03-15|0|0|0";
}

// A field holding what cannot be stored stops the save with its message and takes the focus; nothing
// is stored. An empty date, amount or minimum stock is stored as nothing or zero.
void TstTelasProdutos::gravaRecusaOQueNaoSeGuarda()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, aviso);
    QFETCH(QString, guardado);
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    define(w, "E1", "TÊNIS");
    define(w, "E2", "CORRIDA");
    defineTexto(controle(w, campo), texto);
    aciona(w, "df");
    QCOMPARE(amb.textos(), QStringList{aviso});
    // For refused rows the field keeps the focus and the table stays empty.
    if (guardado.isEmpty()) {
        QVERIFY(temFoco(controle(w, campo)));
        QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 0);
        return;
    }
    // COALESCE turns a NULL date into the text NULL, since concatenating a NULL would make the
    // whole line NULL.
    QCOMPARE(Banco::valor("SELECT E5 || '|' || COALESCE(E6, 'NULL') || '|' || E7 || '|' || E8 || '|' || E11 FROM GRUPO")
                 .toString(),
             guardado);
}

void TstTelasProdutos::gravaPeloMenuComChaveCurta()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    define(w, "E1", "TÊNIS");
    define(w, "E2", "CORRIDA");
    define(w, "AX3", "SIM");
    // A key typed as 7 and saved through the df action is padded to 0007 on screen and in the row.
    // The date column takes the default date, and the size flags AX3 and AX4 land in columns A3
    // and A4.
    teste::digita(c(w, "GR"), "7");
    aciona(w, "df");
    QCOMPARE(amb.textos(), QStringList{"Referência gravada com sucesso."});
    QCOMPARE(t(w, "GR"), QString("0007"));
    QCOMPARE(Banco::valor("SELECT GR || '|' || E1 || '|' || E6 || '|' || A3 || '|' || A4 FROM GRUPO").toString(),
             QString("0007|TÊNIS|2024-03-15|SIM|NÃO"));
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 1);
    // Saving again rewrites the same row.
    teste::digita(c(w, "E2"), "CAMINHADA");
    // The Command16 button saves as well. A second save of a key already shown rewrites its row
    // instead of adding one, so the count stays at 1.
    clica(w, "Command16");
    // COUNT(*) and E2 are read back as one value, giving 1CAMINHADA.
    QCOMPARE(Banco::valor("SELECT COUNT(*) || E2 FROM GRUPO").toString(), QString("1CAMINHADA"));
}

void TstTelasProdutos::menuConcluiOCampo()
{
    teste::Ambiente amb;
    guarda("0007", "TÊNIS", "ORIGINAL");
    QWidget* w = abre("PRODUTO");
    // A margin typed and saved from the menu (which takes no focus) gives its price, as the button does.
    define(w, "E1", "BOTA");
    define(w, "E2", "NOVA");
    teste::digita(c(w, "E7"), "100");
    teste::enter(c(w, "E7"));
    // The margin is typed but never left, since no Enter follows, so only the menu save can
    // complete it. With cost 100 and margin 50 the price is 100 × 1,5 = 150, stored as 1500000
    // under 0008, the key after the stored 0007.
    QTest::keyClicks(c(w, "E8"), "50");
    aciona(w, "df");
    QCOMPARE(t(w, "E9"), QString("150"));
    QCOMPARE(Banco::valor("SELECT E9 FROM GRUPO WHERE GR = '0008'").toLongLong(), 1500000);

    // A stored key typed and saved from the menu shows that reference first, as leaving the key does:
    // the screen's other values never overwrite it unseen.
    define(w, "E2", "OUTRA");
    teste::digita(c(w, "GR"), "7");
    // The screen holds 0008's values with OUTRA typed in. The expected result is 0007 shown with
    // ORIGINAL and the row unchanged, so the menu action stops at loading the reference instead of
    // saving.
    aciona(w, "df");
    QCOMPARE(t(w, "GR"), QString("0007"));
    QCOMPARE(t(w, "E2"), QString("ORIGINAL"));
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0007'").toString(), QString("ORIGINAL"));
}

// Price is cost × (1 + margin / 100). preco is what t reads right after the margin is left;
// mostrado is the line edit's text once focus has moved to E2, rounded to two places with dots for
// thousands. For example 10 × 1,3333 = 13,333 shows as 13,33, and 1234,56 × 1,1 = 1358,016 shows
// as 1.358,02.
void TstTelasProdutos::precoAoSairDaMargem_data()
{
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("margem");
    QTest::addColumn<QString>("margemFica");
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("metade") << "100,00"
                            << "50,00"
                            << "50,00"
                            << "150"
                            << "150,00";
    QTest::newRow("quatro casas") << "10,00"
                                  << "33,33"
                                  << "33,33"
                                  << "13,333"
                                  << "13,33";
    QTest::newRow("custo zero") << "0,00"
                                << "50"
                                << "50"
                                << "0"
                                << "0,00";
    QTest::newRow("milhar") << "1.234,56"
                            << "10,00"
                            << "10,00"
                            << "1358,016"
                            << "1.358,02";
    // A negative margin lowers the price: 100 × 0,9 = 90.
    QTest::newRow("negativa") << "100,00"
                              << "-10"
                              << "-10"
                              << "90"
                              << "90,00";
    // An empty or non-numeric margin is replaced by 0,00, which leaves the price equal to the
    // cost.
    QTest::newRow("margem vazia") << "100,00"
                                  << ""
                                  << "0,00"
                                  << "100"
                                  << "100,00";
    QTest::newRow("margem nao valor") << "100,00"
                                      << "abc"
                                      << "0,00"
                                      << "100"
                                      << "100,00";
}

void TstTelasProdutos::precoAoSairDaMargem()
{
    QFETCH(QString, custo);
    QFETCH(QString, margem);
    QFETCH(QString, margemFica);
    QFETCH(QString, preco);
    QFETCH(QString, mostrado);
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    teste::digita(c(w, "E7"), custo);
    teste::enter(c(w, "E7"));
    // Enter on the cost must move the focus to the margin, or the later keys would land elsewhere;
    // the check pins that step.
    QVERIFY(temFoco(c(w, "E8")));
    QTest::keyClick(c(w, "E8"), Qt::Key_Delete);
    QTest::keyClicks(c(w, "E8"), margem);
    teste::enter(c(w, "E8"));
    QCOMPARE(t(w, "E8"), margemFica);
    QCOMPARE(t(w, "E9"), preco);
    // Moving the focus elsewhere leaves the price field, whose text is then compared with
    // mostrado.
    teste::foca(c(w, "E2"));
    QCOMPARE(static_cast<QLineEdit*>(c(w, "E9"))->text(), mostrado);
}

void TstTelasProdutos::precoAPrazo()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    teste::digita(c(w, "E7"), "100");
    teste::enter(c(w, "E7"));
    QTest::keyClicks(c(w, "E8"), "50");
    teste::enter(c(w, "E8"));
    // Enter passes over the computed price to the instalment margin E10. Leaving E10 at 10 sets
    // E11 = E9 × 1,1, so a price of 150 gives 165.
    teste::enter(c(w, "E9"));
    QTest::keyClicks(c(w, "E10"), "10");
    teste::enter(c(w, "E10"));
    QCOMPARE(t(w, "E9"), QString("150"));
    QCOMPARE(t(w, "E11"), QString("165"));

    // A typed cash price stays, and is the base of the instalment price when its margin is left.
    teste::digita(c(w, "E9"), "120,00");
    teste::enter(c(w, "E9"));
    QCOMPARE(t(w, "E9"), QString("120,00"));
    QCOMPARE(t(w, "E11"), QString("165"));
    // Only leaving E10 again recomputes E11 from the typed price: 120 × 1,1 = 132.
    teste::enter(c(w, "E10"));
    QCOMPARE(t(w, "E11"), QString("132"));

    // A cost changed and left without passing the margins changes no price.
    teste::digita(c(w, "E7"), "500");
    teste::foca(c(w, "E2"));
    QCOMPARE(t(w, "E9"), QString("120,00"));
}

// Each row types into one field and then moves the focus to E2. fica is what the field holds after
// it is left.
void TstTelasProdutos::saidaDosCampos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("fica");
    QTest::newRow("custo vazio") << "E7"
                                 << ""
                                 << "0,00";
    // Letters are dropped from an amount, so 12x keeps 12.
    QTest::newRow("custo sem letras") << "E7"
                                      << "12x"
                                      << "12";
    QTest::newRow("custo negativo fica à vista") << "E7"
                                                 << "-10"
                                                 << "-10";
    // Amounts are rounded to two places, with a half rounded up: 10,005 becomes 10,01.
    QTest::newRow("custo com meio centavo") << "E7"
                                            << "10,005"
                                            << "10,01";
    QTest::newRow("preco vazio") << "E11"
                                 << ""
                                 << "0,00";
    QTest::newRow("estoque vazio") << "E5"
                                   << ""
                                   << "0";
    // What is no whole number stays in sight, refused, never stored with its letters dropped.
    QTest::newRow("estoque com letras") << "E5"
                                        << "1a2,3"
                                        << "1a2,3";
    // A date that cannot exist, or one typed with too few digits, falls back to the default date.
    // The 29th of February in the leap year of the row is kept.
    QTest::newRow("data impossivel") << "E6"
                                     << "31022024"
                                     << "15/03/2024";
    QTest::newRow("data bissexta") << "E6"
                                   << "29022024"
                                   << "29/02/2024";
    QTest::newRow("data incompleta") << "E6"
                                     << "2902"
                                     << "15/03/2024";
}

void TstTelasProdutos::saidaDosCampos()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, fica);
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    QWidget* alvo = controle(w, campo);
    teste::foca(alvo);
    // The order is: focus, Delete, the row's keys, then focus away. Leaving the field is what
    // triggers the clean-up that is checked against fica.
    QTest::keyClick(alvo, Qt::Key_Delete);
    QTest::keyClicks(alvo, digitado);
    teste::foca(c(w, "E2"));
    QCOMPARE(textoDe(alvo), fica);
}

// Command9, Command10, Command11 and Command12 go to the first, previous, next and last product.
// Keys are stored as 0010, 0001, 0002 and ordered as text, so 0001 < 0002 < 0010. A description of
// R plus the key means a row was loaded; tela means nothing moved.
void TstTelasProdutos::navegacao_data()
{
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("esperada");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("primeira") << false << "Command9"
                              << "0002"
                              << ""
                              << "0001"
                              << "R0001";
    QTest::newRow("ultima em ordem de texto") << false << "Command12"
                                              << ""
                                              << ""
                                              << "0010"
                                              << "R0010";
    QTest::newRow("anterior") << false << "Command10"
                              << "0010"
                              << ""
                              << "0002"
                              << "R0002";
    // These rows move nothing: previous from the first key, from an empty key or from an unstored
    // key, next with no group, next from the last key, and any move while GRUPO is empty.
    QTest::newRow("anterior da primeira") << false << "Command10"
                                          << "0001"
                                          << "G"
                                          << "0001"
                                          << "tela";
    QTest::newRow("anterior sem chave") << false << "Command10"
                                        << ""
                                        << "G"
                                        << ""
                                        << "tela";
    QTest::newRow("anterior de chave nova") << false << "Command10"
                                            << "0042"
                                            << "G"
                                            << "0042"
                                            << "tela";
    QTest::newRow("proxima") << false << "Command11"
                             << "0002"
                             << "G"
                             << "0010"
                             << "R0010";
    QTest::newRow("proxima sem grupo") << false << "Command11"
                                       << "0001"
                                       << ""
                                       << "0001"
                                       << "tela";
    QTest::newRow("proxima da ultima") << false << "Command11"
                                       << "0010"
                                       << "G"
                                       << "0010"
                                       << "tela";
    // Next from the unstored key 0042 lands on the first stored key, 0001, while previous from it
    // stays put.
    QTest::newRow("proxima de chave nova") << false << "Command11"
                                           << "0042"
                                           << "G"
                                           << "0001"
                                           << "R0001";
    QTest::newRow("primeira sem tabela") << true << "Command9"
                                         << "0001"
                                         << "G"
                                         << "0001"
                                         << "tela";
    QTest::newRow("ultima sem tabela") << true << "Command12"
                                       << "0001"
                                       << "G"
                                       << "0001"
                                       << "tela";
    QTest::newRow("proxima sem tabela") << true << "Command11"
                                        << "0001"
                                        << "G"
                                        << "0001"
                                        << "tela";
}

void TstTelasProdutos::navegacao()
{
    QFETCH(bool, vazia);
    QFETCH(QString, botao);
    QFETCH(QString, chave);
    QFETCH(QString, grupo);
    QFETCH(QString, esperada);
    QFETCH(QString, descricao);
    teste::Ambiente amb;
    // vazia leaves GRUPO empty. Otherwise three products of group G are stored out of key order,
    // each described as R plus its key.
    if (!vazia) {
        for (const char* k : {"0010", "0001", "0002"})
            guarda(k, "G", QStringLiteral("R") + k);
    }
    QWidget* w = abre("PRODUTO");
    teste::foca(c(w, "X2"));
    define(w, "GR", chave);
    define(w, "E1", grupo);
    define(w, "E2", "tela");
    teste::clica(controle<QPushButton>(w, botao));
    QCOMPARE(t(w, "GR"), esperada);
    QCOMPARE(t(w, "E2"), descricao);
    // Navigating never raises an input prompt.
    QVERIFY(amb.pedidos().isEmpty());
    // A loaded row brings its stored price 1500000 with it, shown as 150,00.
    if (descricao.startsWith('R'))
        QCOMPARE(t(w, "E9"), QString("150,00"));
}

// Command4 edits the group list through one prompt filled in with the screen's group. A name new
// to the list is stored in capitals. A name already listed, compared without case and without end
// blanks, asks whether to delete it, and a Yes removes it from the table and the combo. Accents
// count, so TENIS is a second group beside TÊNIS.
void TstTelasProdutos::listaDeGrupos_data()
{
    QTest::addColumn<QString>("textoGrupo");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QString>("grupoDepois");
    QTest::addColumn<QStringList>("mensagens");
    const QString prompt = "Digite o novo grupo e clique no botão OK ";
    QTest::newRow("acrescenta com acentos")
        << "" << QStringList{"calçados"} << QStringList{"BOLSA", "CALÇADOS", "TÊNIS"} << "" << QStringList{prompt};
    QTest::newRow("aspas") << "" << QStringList{"d'água"} << QStringList{"BOLSA", "D'ÁGUA", "TÊNIS"} << ""
                           << QStringList{prompt};
    QTest::newRow("exclui confirmado") << "TÊNIS" << QStringList{"tênis", "SIM"} << QStringList{"BOLSA"} << ""
                                       << QStringList{prompt, "Confirma exclusão: tênis?",
                                                      "Operação realizada com sucesso."};
    QTest::newRow("exclui negado") << "TÊNIS" << QStringList{"TÊNIS", "NAO"} << QStringList{"BOLSA", "TÊNIS"} << "TÊNIS"
                                   << QStringList{prompt, "Confirma exclusão: TÊNIS?"};
    QTest::newRow("cancela") << "BOLSA" << QStringList{"CANCELA"} << QStringList{"BOLSA", "TÊNIS"} << "BOLSA"
                             << QStringList{prompt};
    QTest::newRow("acento conta") << "" << QStringList{"TENIS"} << QStringList{"BOLSA", "TENIS", "TÊNIS"} << ""
                                  << QStringList{prompt};
    // Blanks around the name typed make no second group that looks the same.
    QTest::newRow("brancos acrescenta") << "" << QStringList{"  sandália "} << QStringList{"BOLSA", "SANDÁLIA", "TÊNIS"}
                                        << "" << QStringList{prompt};
    QTest::newRow("brancos acha") << "" << QStringList{"bolsa ", "SIM"} << QStringList{"TÊNIS"} << ""
                                  << QStringList{prompt, "Confirma exclusão: bolsa?",
                                                 "Operação realizada com sucesso."};
}

void TstTelasProdutos::listaDeGrupos()
{
    QFETCH(QString, textoGrupo);
    QFETCH(QStringList, respostas);
    QFETCH(QStringList, lista);
    QFETCH(QString, grupoDepois);
    QFETCH(QStringList, mensagens);
    teste::Ambiente amb;
    QVERIFY(Banco::exec("INSERT INTO GRUPOLISTA (A1) VALUES ('TÊNIS'), ('BOLSA')"));
    guarda("0001", "TÊNIS", "CORRIDA");
    // The answers are queued before the screen opens and are used in the order the questions come:
    // the typed name first, then any Yes, No or cancel.
    for (const QString& r : respostas) {
        if (r == "SIM")
            amb.respondeSim();
        else if (r == "NAO")
            amb.respondeNao();
        else if (r == "CANCELA")
            amb.respondeCancela();
        else
            amb.respondeTexto(r);
    }
    QWidget* w = abre("PRODUTO");
    define(w, "E1", textoGrupo);
    clica(w, "Command4");

    QCOMPARE(amb.textos(), mensagens);
    // The first prompt raised is the group-name one, titled Cadastro and starting from the group
    // shown on screen.
    QCOMPARE(amb.pedidos().first().titulo, QString("Cadastro"));
    QCOMPARE(amb.pedidos().first().valorInicial, textoGrupo);
    // The rows are sorted with the PTBR collation, the order the combo's items must match item by
    // item.
    QCOMPARE(teste::linhasDe("SELECT A1 FROM GRUPOLISTA ORDER BY A1 COLLATE PTBR"), lista);
    auto* grupo = static_cast<QComboBox*>(c(w, "E1"));
    QStringList itens;
    for (int i = 0; i < grupo->count(); ++i)
        itens << grupo->itemText(i);
    QCOMPARE(itens, lista);
    QCOMPARE(grupo->currentText(), grupoDepois);
    // A reference keeps its group text whatever happens to the list.
    QCOMPARE(Banco::valor("SELECT E1 FROM GRUPO").toString(), QString("TÊNIS"));
}

void TstTelasProdutos::flagsDeTamanho()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    auto* ax1 = static_cast<QComboBox*>(c(w, "AX1"));
    teste::foca(ax1);
    QVERIFY(ax1->view()->isVisible());
    // Enter on the open list keeps the flag shown and closes the list on that size; the next Enter moves
    // on, and the next list is open at once.
    QTest::keyClick(ax1->view(), Qt::Key_Return);
    teste::processa();
    QCOMPARE(t(w, "AX1"), QString("NÃO"));
    QVERIFY(temFoco(ax1));
    QVERIFY(!ax1->view()->isVisible());
    QTest::keyClick(ax1, Qt::Key_Return);
    auto* ax2 = static_cast<QComboBox*>(c(w, "AX2"));
    QVERIFY(ax2->view()->isVisible());
    teste::processa();
    QVERIFY(temFoco(ax2));
    // Up then Enter picks SIM, the entry above NÃO in the list.
    QTest::keyClick(ax2->view(), Qt::Key_Up);
    QTest::keyClick(ax2->view(), Qt::Key_Return);
    teste::processa();
    QCOMPARE(t(w, "AX2"), QString("SIM"));
    QVERIFY(temFoco(ax2));
    // Enter on the closed combo moves on. AX3's list is already open by then, which is why it is
    // hidden before typing.
    QTest::keyClick(ax2, Qt::Key_Return);
    teste::processa();
    QVERIFY(temFoco(c(w, "AX3")));
    // Any typed text is kept as the flag.
    auto* ax3 = static_cast<QComboBox*>(c(w, "AX3"));
    ax3->hidePopup();
    // selectAll makes the typed X replace NÃO instead of being added to it.
    ax3->lineEdit()->selectAll();
    QTest::keyClicks(ax3, "X");
    teste::foca(c(w, "E2"));
    QCOMPARE(t(w, "AX3"), QString("X"));

    // A list closed with Escape stays closed while its flag keeps the focus: the user is not caught.
    teste::foca(ax2);
    // Focusing AX2 again opens its list again.
    QVERIFY(ax2->view()->isVisible());
    QTest::keyClick(ax2->view(), Qt::Key_Escape);
    teste::processa();
    QVERIFY(temFoco(ax2));
    QVERIFY(!ax2->view()->isVisible());
}

// Enters typed faster than the screen takes them, one more than meant: each size stops them, so none is
// passed by with a flag nobody saw.
void TstTelasProdutos::enterAMaisNaoPulaTamanho()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    auto* ax1 = static_cast<QComboBox*>(c(w, "AX1"));
    teste::foca(ax1);
    QVERIFY(ax1->view()->isVisible());
    // Three Enters are queued at once. The first closes AX1's list, the second moves to AX2 and
    // opens its list, and the third only closes that list, so focus stays on AX2.
    teste::enfileiraTeclas("\n\n\n");
    teste::processaTudo();
    auto* ax2 = static_cast<QComboBox*>(c(w, "AX2"));
    QVERIFY(temFoco(ax2));
    QVERIFY(!ax2->view()->isVisible());
    QCOMPARE(t(w, "AX1"), QString("NÃO"));
    QCOMPARE(t(w, "AX2"), QString("NÃO"));
}

// Enter moves on from every field of the product, unit and NCM included, in the order of Tab, down to the
// first size, whose list opens.
void TstTelasProdutos::enterPercorreOsCampos()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    // Fourteen fields in Tab order, starting from the key, where a fresh screen puts the focus.
    const QStringList esperado{"GR", "E1", "E2", "E3", "E6", "E7", "E8", "E9", "E10", "E11", "E5", "E4", "X1", "X2"};
    QStringList visto;
    for (int passo = 0; passo < esperado.size(); ++passo) {
        // The name is read before each Enter. The last Enter, from X2, is checked by where it
        // lands: on AX1 with its list open.
        visto << QApplication::focusWidget()->objectName();
        teste::enter(QApplication::focusWidget());
    }
    QCOMPARE(visto, esperado);
    auto* ax1 = static_cast<QComboBox*>(c(w, "AX1"));
    QVERIFY(temFoco(ax1));
    QVERIFY(ax1->view()->isVisible());
}

void TstTelasProdutos::tabNaListaAberta()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    auto* ax1 = static_cast<QComboBox*>(c(w, "AX1"));
    teste::foca(ax1);
    QVERIFY(ax1->view()->isVisible());
    // Tab on an open size list leaves it for the next flag, whose list opens in its turn.
    QTest::keyClick(ax1->view(), Qt::Key_Tab);
    teste::processa();
    auto* ax2 = static_cast<QComboBox*>(c(w, "AX2"));
    QVERIFY(!ax1->view()->isVisible());
    QVERIFY(temFoco(ax2));
    QVERIFY(ax2->view()->isVisible());
    QCOMPARE(t(w, "AX1"), QString("NÃO"));
    // The flag picked with the arrows goes with it, as with Enter; Shift+Tab goes back.
    QTest::keyClick(ax2->view(), Qt::Key_Up);
    QTest::keyClick(ax2->view(), Qt::Key_Backtab, Qt::ShiftModifier);
    teste::processa();
    QCOMPARE(t(w, "AX2"), QString("SIM"));
    QVERIFY(!ax2->view()->isVisible());
    QVERIFY(temFoco(ax1));
}

// Tab visits the fields, the fifty size flags, then every button (the photo one included) and comes back
// to the key; Shift+Tab walks the same way back.
void TstTelasProdutos::ordemDoTab()
{
    teste::Ambiente amb;
    teste::Loja().grade({{1, "P"}, {2, "M"}});
    QWidget* w = abre("PRODUTO");
    QStringList esperado{"GR", "E1", "E2", "E3", "E6", "E7", "E8", "E9", "E10", "E11", "E5", "E4", "X1", "X2"};
    // One flag per size, from AX1 up to the highest number given by NumeroTamanhos.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        esperado << QStringLiteral("AX%1").arg(n);
    // The buttons in Tab order, then GR again: the walk wraps from the last button back to the
    // key.
    esperado << "Command16"
             << "Command8"
             << "Command2"
             << "Command1"
             << "Command7"
             << "Command3"
             << "Command9"
             << "Command10"
             << "Command11"
             << "Command12"
             << "Command4"
             << "Command6"
             << "Command5"
             << "GR";
    // A button of a part of the program not installed here is disabled and skipped.
    esperado.removeIf([w](const QString& nome) { return !teste::acha(w, nome)->isEnabled(); });
    // Records where the focus sits and presses the key, esperado.size() times. The last position
    // is recorded without a further press, so the walk ends on GR.
    auto anda = [&](Qt::Key tecla) {
        QStringList visto;
        for (int passo = 0; passo < esperado.size(); ++passo) {
            QWidget* f = QApplication::focusWidget();
            // A size flag opens its list as it gets the focus: the list speaks for its flag.
            while (f && !qobject_cast<QComboBox*>(f) && f->window() != w)
                f = f->parentWidget();
            // Climbing past the top means the focus left the screen; the walk stops short and the
            // comparison below fails.
            if (!f)
                break;
            // Focus on a combo's editor counts as focus on the combo itself.
            if (qobject_cast<QComboBox*>(f->parentWidget()))
                f = f->parentWidget();
            visto << f->objectName();
            if (passo + 1 < esperado.size()) {
                // Backtab is sent with Shift, the key press that walks backwards.
                QTest::keyClick(QApplication::focusWidget(), tecla,
                                tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                teste::processa();
            }
        }
        return visto;
    };
    QCOMPARE(QApplication::focusWidget(), c(w, "GR"));
    QCOMPARE(anda(Qt::Key_Tab), esperado);
    // Reversed, the list still starts and ends with GR, so the same walk checks Shift+Tab from the
    // key.
    std::reverse(esperado.begin(), esperado.end());
    QCOMPARE(anda(Qt::Key_Backtab), esperado);
}

void TstTelasProdutos::exclui()
{
    teste::Ambiente amb;
    guarda("0003", "TÊNIS", "CORRIDA");
    guarda("0005", "TÊNIS", "CAMINHADA");
    QWidget* w = abre("PRODUTO");
    teste::digita(c(w, "GR"), "3");
    teste::enter(c(w, "GR"));
    QCOMPARE(t(w, "E2"), QString("CORRIDA"));

    // A No to the confirmation: hj asks, the user declines, and both rows stay.
    amb.respondeNao();
    aciona(w, "hj");
    QCOMPARE(amb.textos(), QStringList{"Deseja realmente apagar este cadastro?"});
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 2);

    amb.limpaMensagens();
    amb.respondeSim();
    // Command2 deletes too. After a Yes the screen moves to a new key, keeps the group, clears the
    // description and focuses the group. The new key is 0006, after the highest stored 0005,
    // rather than the freed 0003.
    clica(w, "Command2");
    QCOMPARE(amb.textos(), (QStringList{"Deseja realmente apagar este cadastro?", "Exclusão realizada com sucesso."}));
    QVERIFY(!Banco::valor("SELECT COUNT(*) FROM GRUPO WHERE GR = '0003'").toInt());
    QCOMPARE(t(w, "GR"), QString("0006"));
    QCOMPARE(t(w, "E2"), QString());
    QCOMPARE(t(w, "E1"), QString("TÊNIS"));
    QVERIFY(temFoco(c(w, "E1")));

    // A key without a row: nothing said, nothing changed.
    amb.limpaMensagens();
    amb.respondeSim();
    define(w, "E2", "na tela");
    aciona(w, "hj");
    QCOMPARE(amb.textos(), QStringList{"Deseja realmente apagar este cadastro?"});
    QCOMPARE(t(w, "E2"), QString("na tela"));
}

void TstTelasProdutos::novoMantemGrupo()
{
    teste::Ambiente amb;
    guarda("0041", "BOLSA", "X");
    QWidget* w = abre("PRODUTO");
    define(w, "E1", "BOLSA");
    for (const char* campo : {"E2", "E3", "E4", "X1", "X2"})
        define(w, campo, "A");
    define(w, "E7", "10,00");
    define(w, "AX7", "SIM");
    define(w, "E6", "01/01/2020");
    // Focus goes to X2 before the fg action, so the check that focus lands on E1 shows that the
    // action moved it.
    teste::foca(c(w, "X2"));
    // fg starts a new product. The key becomes 0042 after the stored 0041, and the group is kept.
    // The texts are cleared, the cost goes back to 0,00, the size flags back to NÃO and the date
    // back to the default.
    aciona(w, "fg");
    QCOMPARE(t(w, "GR"), QString("0042"));
    QCOMPARE(t(w, "E1"), QString("BOLSA"));
    for (const char* campo : {"E2", "E3", "E4", "X1", "X2"})
        QCOMPARE(t(w, campo), QString());
    QCOMPARE(t(w, "E7"), QString("0,00"));
    QCOMPARE(t(w, "AX7"), QString("NÃO"));
    QCOMPARE(t(w, "E6"), QString("15/03/2024"));
    QVERIFY(temFoco(c(w, "E1")));
}

void TstTelasProdutos::gradeGrava()
{
    teste::Ambiente amb;
    teste::Loja().grade({{1, "34"}});
    QWidget* w = abre("GRADE");
    QCOMPARE(w->windowTitle(), QString("Cadastro da Grade"));
    QCOMPARE(t(w, "A1"), QString("34"));
    QVERIFY(temFoco(c(w, "A1")));
    // Grid names are stored as typed, blanks included, so A2 keeps " m ". Product fields are
    // different: brancosNasPontas shows them trimmed.
    teste::digita(c(w, "A2"), " m ");
    teste::enter(c(w, "A2"));
    QVERIFY(temFoco(c(w, "A3")));
    clica(w, "Command16");
    QCOMPARE(amb.textos(), QStringList{"Grade gravada com sucesso."});
    // A3 was left empty and is stored as empty text, not NULL, or the whole concatenation would be
    // NULL.
    QCOMPARE(Banco::valor("SELECT A1 || '|' || A2 || '|' || A3 FROM GRADE").toString(), QString("34| m |"));

    // Enter in the last name goes on to the close button.
    teste::foca(c(w, "A50"));
    teste::enter(c(w, "A50"));
    QVERIFY(temFoco(c(w, "Command7")));
}

void TstTelasProdutos::foto()
{
    teste::Ambiente amb;
    // A real JPEG in origem to copy, and a file with a .jpg name whose bytes are no picture.
    QDir(amb.pasta()).mkpath("origem");
    const QString origem = QDir(amb.pasta()).filePath("origem/sapato.jpg");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(origem, "JPG"));
    const QString quebrado = QDir(amb.pasta()).filePath("origem/quebrado.jpg");
    {
        QFile f(quebrado);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma foto");
    }
    // The fake dialog is installed before the clicks; cleanup resets the hook afterwards.
    PRODUTO::dialogoFoto = &dialogoDeTeste;
    QWidget* w = abre("PRODUTO");

    g_fotoEscolhida = origem;
    clica(w, "Command5");
    // Choosing a picture copies the file byte for byte into Fotos beside the database, puts its
    // bare name in E4 and shows it in IMG1.
    const QString copia = QDir(Banco::pasta()).filePath("Fotos/sapato.jpg");
    QVERIFY(QFile::exists(copia));
    QFile a(origem), b(copia);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
    QCOMPARE(t(w, "E4"), QString("sapato.jpg"));
    QVERIFY(!static_cast<QLabel*>(c(w, "IMG1"))->pixmap().isNull());

    // Cancelled: nothing changes.
    g_fotoEscolhida.clear();
    clica(w, "Command5");
    QCOMPARE(t(w, "E4"), QString("sapato.jpg"));

    // Not a picture: nothing written, the name kept, the user told.
    g_fotoEscolhida = quebrado;
    clica(w, "Command5");
    QCOMPARE(t(w, "E4"), QString("sapato.jpg"));
    QVERIFY(!QFile::exists(QDir(Banco::pasta()).filePath("Fotos/quebrado.jpg")));
    QCOMPARE(amb.textos(), QStringList{"Não foi possível abrir a foto escolhida."});

    // Saved with the reference; loading another leaves the frame as it was.
    define(w, "E1", "TÊNIS");
    define(w, "E2", "CORRIDA");
    aciona(w, "df");
    QCOMPARE(Banco::valor("SELECT E4 FROM GRUPO").toString(), QString("sapato.jpg"));
    aciona(w, "fg");
    QVERIFY(static_cast<QLabel*>(c(w, "IMG1"))->pixmap().isNull());
}

// Cameras restart their numbering: another picture under a name already in Fotos/ never replaces the
// photo there; the same picture chosen again keeps its name.
void TstTelasProdutos::fotoDeMesmoNome()
{
    teste::Ambiente amb;
    const QDir pasta(amb.pasta());
    // Writes a JPEG with the same name in its own subfolder, in one colour, and returns its path
    // with the bytes written. That lets the stored copies be compared exactly.
    const auto foto = [&](const QString& subpasta, Qt::GlobalColor cor) {
        pasta.mkpath(subpasta);
        const QString caminho = pasta.filePath(subpasta + "/IMG_0001.JPG");
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(cor);
        img.save(caminho, "JPG");
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        return std::make_pair(caminho, f.readAll());
    };
    // The bytes stored under a name in Fotos, or empty bytes when no such file opens.
    const auto guardada = [](const QString& nome) {
        QFile f(QDir(Banco::pasta()).filePath("Fotos/" + nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto [vermelha, bytesVermelha] = foto("a", Qt::red);
    const auto [azul, bytesAzul] = foto("b", Qt::blue);
    const auto [verde, bytesVerde] = foto("c", Qt::green);
    PRODUTO::dialogoFoto = &dialogoDeTeste;
    QWidget* w = abre("PRODUTO");

    struct Escolha
    {
        QString origem;
        QString nome;
        QStringList avisos;
    };
    // %1 is the name the chosen picture ended up with.
    const QString aviso = "A pasta Fotos já tem outra foto com o nome IMG_0001.JPG, que ficou como estava. A foto "
                          "escolhida foi guardada como %1.";
    // Red takes the free name. Blue gets the first free suffix, _2, with a warning. Red again
    // keeps IMG_0001.JPG with no warning. Blue again goes back to _2, still warned, since
    // IMG_0001.JPG holds the red picture. Green gets _3.
    const QList<Escolha> escolhas{{vermelha, "IMG_0001.JPG", {}},
                                  {azul, "IMG_0001_2.JPG", {aviso.arg("IMG_0001_2.JPG")}},
                                  {vermelha, "IMG_0001.JPG", {}},
                                  {azul, "IMG_0001_2.JPG", {aviso.arg("IMG_0001_2.JPG")}},
                                  {verde, "IMG_0001_3.JPG", {aviso.arg("IMG_0001_3.JPG")}}};
    for (const Escolha& e : escolhas) {
        amb.limpaMensagens();
        g_fotoEscolhida = e.origem;
        clica(w, "Command5");
        QCOMPARE(t(w, "E4"), e.nome);
        QCOMPARE(amb.textos(), e.avisos);
    }
    QCOMPARE(guardada("IMG_0001.JPG"), bytesVermelha);
    QCOMPARE(guardada("IMG_0001_2.JPG"), bytesAzul);
    QCOMPARE(guardada("IMG_0001_3.JPG"), bytesVerde);
    // Exactly three files, so picking a picture again adds no copy.
    QCOMPARE(QDir(QDir(Banco::pasta()).filePath("Fotos")).entryList(QDir::Files).size(), 3);
}

void TstTelasProdutos::fotoNaVenda()
{
    teste::Ambiente amb;
    // Fotos gets one real picture and one file that decodes as no picture.
    QDir(Banco::pasta()).mkpath("Fotos");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(QDir(Banco::pasta()).filePath("Fotos/bota.jpg"), "JPG"));
    QFile ruim(QDir(Banco::pasta()).filePath("Fotos/ruim.jpg"));
    QVERIFY(ruim.open(QIODevice::WriteOnly));
    ruim.write("xx");
    ruim.close();

    fotos janela;
    QCOMPARE(janela.windowTitle(), QString("Foto"));
    // With no sale screen open, the name taken from the sale is empty.
    QCOMPARE(fotos::nomeDaVenda(), QString());
    auto* quadro = static_cast<QLabel*>(c(&janela, "Image1"));
    QVERIFY(quadro->pixmap().isNull());
    QVERIFY(janela.mostra("bota.jpg"));
    QVERIFY(!quadro->pixmap().isNull());
    // mostra fails and clears the frame in four cases: a missing file, a file that does not
    // decode, a name with a path in it (even one leading back to the same picture), and no name at
    // all.
    for (const char* nome : {"falta.jpg", "ruim.jpg", "../Fotos/bota.jpg", ""}) {
        QVERIFY(!janela.mostra(QString::fromUtf8(nome)));
        QVERIFY(quadro->pixmap().isNull());
    }

    // With the counter sale open, the name comes from its hidden label.
    Janelas::registra("VENDA", [] {
        auto* v = new QWidget;
        auto* l = new QLabel("bota.jpg", v);
        l->setObjectName("foto");
        l->hide();
        return v;
    });
    // Only instancia makes the VENDA screen exist. The fotos window built afterwards shows that
    // screen's picture as soon as it is constructed.
    Janelas::instancia("VENDA");
    QCOMPARE(fotos::nomeDaVenda(), QString("bota.jpg"));
    fotos daVenda;
    QVERIFY(!static_cast<QLabel*>(c(&daVenda, "Image1"))->pixmap().isNull());
}

void TstTelasProdutos::fornecedorEscolhido()
{
    teste::Ambiente amb;
    // Three suppliers, one without a name, seeded out of name order.
    teste::Loja().fornecedor("000001", "ZETA").fornecedor("000007", "ACME").fornecedor("000003", "");
    QWidget* w = abre("PRODUTO");
    define(w, "E3", "antigo");
    clica(w, "Command6");
    // QPointer turns null if the picker is deleted once a choice closes it, which the later checks
    // allow for.
    QPointer<QWidget> picker = Janelas::existente("FORNECOD");
    QVERIFY(picker && picker->isVisible());
    QCOMPARE(picker->windowTitle(), QString("Lista de código de fornecedores"));
    auto* grade = static_cast<QTableWidget*>(c(picker, "Grid2"));
    // The rows are ordered by name with the nameless one first: 000003, then ACME, then ZETA.
    QCOMPARE(grade->rowCount(), 3);
    QCOMPARE(grade->horizontalHeaderItem(0)->text(), QString("Código"));
    QCOMPARE(grade->item(0, 0)->text(), QString("000003"));
    QCOMPARE(grade->item(1, 1)->text(), QString("ACME"));
    QCOMPARE(grade->item(2, 1)->text(), QString("ZETA"));
    QCOMPARE(grade->item(1, 0)->background().color(), QColor(0, 255, 255));

    // Double-click on the name: the code, not the name, goes into E3.
    const QRect celula = grade->visualItemRect(grade->item(1, 1));
    // A single click selects the cell first, then the double-click takes it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
    teste::processa();
    QCOMPARE(t(w, "E3"), QString("000007"));
    QVERIFY(!picker || !picker->isVisible());
    QVERIFY(temFoco(c(w, "E3")));

    // From the keyboard: the start of a name goes to that supplier, and Enter takes it as the
    // double-click does.
    clica(w, "Command6");
    picker = Janelas::existente("FORNECOD");
    QVERIFY(picker && picker->isVisible());
    grade = static_cast<QTableWidget*>(c(picker, "Grid2"));
    QCOMPARE(picker->focusWidget(), grade);
    // Keys typed on the grid search names from their start, so ze reaches ZETA in row 2.
    QTest::keyClicks(grade, "ze");
    QCOMPARE(grade->currentRow(), 2);
    QTest::keyClick(grade, Qt::Key_Return);
    teste::processa();
    QCOMPARE(t(w, "E3"), QString("000001"));
    QVERIFY(!picker || !picker->isVisible());
    QVERIFY(temFoco(c(w, "E3")));

    // Closed without a choice: E3 stays.
    clica(w, "Command6");
    QWidget* outro = Janelas::existente("FORNECOD");
    QVERIFY(outro);
    // Closing the picker directly makes no choice, so E3 keeps the earlier code.
    outro->close();
    teste::processa();
    QCOMPARE(t(w, "E3"), QString("000001"));
}

void TstTelasProdutos::fornecedorEntreguePorSinal()
{
    teste::Ambiente amb;
    teste::Loja().fornecedor("000009", "NOVE").fornecedor("000002", "DOIS");
    // The picker hands the code to whoever listens, without the product screen open.
    FORNECOD lista;
    QSignalSpy escolhas(&lista, &FORNECOD::escolhido);
    // escolhe takes a row index, and rows are in name order: DOIS, then NOVE. Row 1 therefore
    // emits NOVE's code, 000009.
    lista.escolhe(1);
    QCOMPARE(escolhas.count(), 1);
    QCOMPARE(escolhas.at(0).at(0).toString(), QString("000009"));
    // There is no row 7 with two suppliers, so no signal is sent.
    lista.escolhe(7);
    QCOMPARE(escolhas.count(), 1);
}

void TstTelasProdutos::verEstoque()
{
    teste::Ambiente amb;
    // Registering CONSULTA enables Command3, which abreComValoresDeNovo shows disabled without it.
    Janelas::registra("CONSULTA", [] { return new CONSULTA; });
    QWidget* w = abre("PRODUTO");
    QVERIFY(c(w, "Command3")->isEnabled());
    teste::foca(c(w, "X2"));
    // The key on screen is handed to the stock query's own key field, and the product screen stays
    // open.
    define(w, "GR", "0042");
    clica(w, "Command3");
    QWidget* consulta = Janelas::existente("CONSULTA");
    QVERIFY(consulta && consulta->isVisible());
    QCOMPARE(t(consulta, "GR"), QString("0042"));
    QVERIFY(w->isVisible());
}

void TstTelasProdutos::legendasInteiras_data()
{
    QTest::addColumn<QString>("janela");
    QTest::newRow("grade") << "GRADE";
    QTest::newRow("produto") << "PRODUTO";
    QTest::newRow("fornecedores") << "FORNECOD";
}

void TstTelasProdutos::legendasInteiras()
{
    QFETCH(QString, janela);
    teste::Ambiente amb;
    QWidget* w = abre(janela.toLatin1().constData());
    QStringList cortadas;
    // legendaCabe decides, label by label, whether the words fit. Every non-empty caption of the
    // screen must fit.
    for (const QLabel* rotulo : w->findChildren<QLabel*>())
        if (!rotulo->text().isEmpty() && !produtos::legendaCabe(rotulo))
            cortadas << rotulo->text();
    QCOMPARE(cortadas, QStringList());
    // The leader dots are not words: they may run under the field.
    QCOMPARE(produtos::palavrasDaLegenda("ESTOQUE MÍNIMO ( COMPRAS )....."), QString("ESTOQUE MÍNIMO ( COMPRAS )"));
    QCOMPARE(produtos::palavrasDaLegenda("MARGEM PARA DEFINIR O VALOR DE VENDA À PRAZO."),
             QString("MARGEM PARA DEFINIR O VALOR DE VENDA À PRAZO."));
}

void TstTelasProdutos::unidadeENcmSemRealce()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    for (const char* nome : {"X1", "X2"}) {
        QWidget* campo = c(w, nome);
        const QColor antes = campo->palette().color(QPalette::Base);
        teste::foca(campo);
        QCOMPARE(campo->palette().color(QPalette::Base), antes);
    }
    // The other fields do take it.
    teste::foca(c(w, "E2"));
    // The other fields change their base colour on focus, to the one checked here.
    QCOMPARE(c(w, "E2")->palette().color(QPalette::Base), QColor(255, 255, 192));
}

namespace {

// A product screen of its own, as a second window or a second copy of the program shows one.
std::unique_ptr<PRODUTO> outraTela()
{
    // Built straight from the class, outside the window registry, so several screens can exist at
    // once. The caller's unique_ptr owns each one and destroys it at the end of its scope.
    auto w = std::make_unique<PRODUTO>();
    w->show();
    teste::processa();
    return w;
}

void preenche(QWidget* w, const QString& grupo, const QString& descricao)
{
    // Sets the group and the description, the two fields besides the key that a save needs.
    define(w, "E1", grupo);
    define(w, "E2", descricao);
}

} // namespace

void TstTelasProdutos::duasTelasMesmaChaveNova()
{
    teste::Ambiente amb;
    guarda("0041", "BOLSA", "X");
    // Both screens open before either one saves, so both propose 0042.
    auto a = outraTela();
    auto b = outraTela();
    QCOMPARE(t(a.get(), "GR"), QString("0042"));
    QCOMPARE(t(b.get(), "GR"), QString("0042"));
    preenche(a.get(), "TÊNIS", "DA PRIMEIRA");
    preenche(b.get(), "BOTA", "DA SEGUNDA");
    aciona(a.get(), "df");
    QCOMPARE(amb.textos(), QStringList{"Referência gravada com sucesso."});
    amb.limpaMensagens();
    // The second save finds its key taken: it goes to the next free one and says so.
    aciona(b.get(), "df");
    QCOMPARE(amb.textos(),
             QStringList{
                 "A referência 0042 foi gravada em outra tela ou terminal; esta foi gravada com a referência 0043."});
    QCOMPARE(t(b.get(), "GR"), QString("0043"));
    // group_concat over the ordered subquery lists the keys in order: 0041, then 0042 from the
    // first screen, then 0043 from the second.
    QCOMPARE(
        Banco::valor("SELECT group_concat(GR || '=' || E2, ',') FROM (SELECT * FROM GRUPO ORDER BY GR)").toString(),
        QString("0041=X,0042=DA PRIMEIRA,0043=DA SEGUNDA"));
    // Each screen now holds its own reference: saving again changes only it.
    amb.limpaMensagens();
    define(b.get(), "E2", "SEGUNDA MUDADA");
    aciona(b.get(), "df");
    QCOMPARE(amb.textos(), QStringList{"Referência gravada com sucesso."});
    // The first screen's row is left untouched by the second screen's later save.
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0042'").toString(), QString("DA PRIMEIRA"));
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0043'").toString(), QString("SEGUNDA MUDADA"));
}

void TstTelasProdutos::alteradaEmOutraTela()
{
    teste::Ambiente amb;
    guarda("0007", "CALÇADO", "SAPATO");
    auto a = outraTela();
    auto b = outraTela();
    // Both screens load 0007 by typing its key and leaving it.
    for (PRODUTO* w : {a.get(), b.get()}) {
        teste::foca(c(w, "GR"));
        teste::digita(c(w, "GR"), "7");
        teste::enter(c(w, "GR"));
        QCOMPARE(t(w, "E2"), QString("SAPATO"));
    }
    define(a.get(), "E2", "SAPATO DA PRIMEIRA");
    aciona(a.get(), "df");
    amb.limpaMensagens();
    // The second screen still shows the old reference: its save must not undo the first's.
    define(b.get(), "E2", "SAPATO DA SEGUNDA");
    aciona(b.get(), "df");
    // The second save is refused with the shared message. Its change is not written and no row is
    // added.
    QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0007'").toString(), QString("SAPATO DA PRIMEIRA"));
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 1);

    // Loaded again, the change goes in.
    amb.limpaMensagens();
    // Loading 0007 again on the second screen takes in the first screen's change, and after that
    // its save is accepted.
    teste::foca(c(b.get(), "GR"));
    teste::digita(c(b.get(), "GR"), "7");
    teste::enter(c(b.get(), "GR"));
    define(b.get(), "E2", "SAPATO DA SEGUNDA");
    aciona(b.get(), "df");
    QCOMPARE(amb.textos(), QStringList{"Referência gravada com sucesso."});
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0007'").toString(), QString("SAPATO DA SEGUNDA"));
}

// Two screens show one reference; the first saves a change or deletes it, then the second deletes it
// or saves its own change: nothing of the first's is undone, and the message says what happened.
void TstTelasProdutos::outraTelaAntes_data()
{
    QTest::addColumn<QString>("primeira"); // df saves, hj deletes
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<QString>("fica");
    QTest::newRow("alterada, exclui") << "df"
                                      << "hj" << Textos::AlteradoAntesDeExcluir << "SAPATO DA PRIMEIRA";
    QTest::newRow("excluída, exclui") << "hj"
                                      << "hj" << Textos::ExcluidoEmOutraTela << "";
    QTest::newRow("excluída, grava") << "hj"
                                     << "df" << Textos::ExcluidoEmOutraTela << "";
}

void TstTelasProdutos::outraTelaAntes()
{
    QFETCH(QString, primeira);
    QFETCH(QString, segunda);
    QFETCH(QString, recusa);
    QFETCH(QString, fica);
    teste::Ambiente amb;
    guarda("0007", "CALÇADO", "SAPATO");
    auto a = outraTela();
    auto b = outraTela();
    for (PRODUTO* w : {a.get(), b.get()}) {
        teste::foca(c(w, "GR"));
        teste::digita(c(w, "GR"), "7");
        teste::enter(c(w, "GR"));
        QCOMPARE(t(w, "E2"), QString("SAPATO"));
    }
    define(a.get(), "E2", "SAPATO DA PRIMEIRA");
    // A delete asks first, and the queued Yes confirms it.
    if (primeira == QLatin1String("hj"))
        amb.respondeSim();
    aciona(a.get(), qPrintable(primeira));
    amb.limpaMensagens();
    define(b.get(), "E2", "SAPATO DA SEGUNDA");
    if (segunda == QLatin1String("hj"))
        amb.respondeSim();
    aciona(b.get(), qPrintable(segunda));
    // Only the last message is compared, because a delete's confirmation comes before the refusal.
    QCOMPARE(amb.textos().last(), recusa);
    // COALESCE gives empty text once the row is gone, since group_concat over no rows is NULL.
    QCOMPARE(Banco::valor("SELECT COALESCE(group_concat(E2), '') FROM GRUPO").toString(), fica);
}

void TstTelasProdutos::gradeAlteradaEmOutraTela()
{
    teste::Ambiente amb;
    QWidget* w = abre("GRADE");
    // Another terminal names size 2 while this screen is open.
    QVERIFY(Banco::exec("UPDATE GRADE SET A2 = 'M'"));
    define(w, "A1", "P");
    clica(w, "Command16");
    QCOMPARE(amb.textos(), QStringList{Textos::AlteradoEmOutraTela});
    // A1 stays NULL, shown as empty by ifnull, and A2 keeps the other terminal's M: the refused
    // save wrote nothing.
    QCOMPARE(Banco::valor("SELECT ifnull(A1, '') || '|' || A2 FROM GRADE").toString(), QString("|M"));
}

void TstTelasProdutos::chaveMaximaTomada()
{
    teste::Ambiente amb;
    guarda("0001", "BOLSA", "X");
    guarda("9999", "BOLSA", "Y");
    {
        auto w = outraTela();
        // With 9999 taken, the proposal is not the key after the highest but 0002, the first gap.
        QCOMPARE(t(w.get(), "GR"), QString("0002"));
        preenche(w.get(), "TÊNIS", "NOVA");
        aciona(w.get(), "df");
        QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0002'").toString(), QString("NOVA"));
    }
    {
        // One transaction for the 9996 inserts of 0003 to 9998, committed by confirma. Together
        // with 0001, 0002 and 9999, every four-digit key is then in use.
        Transacao tr;
        for (int n = 3; n <= 9998; ++n)
            QVERIFY(Banco::exec("INSERT INTO GRUPO (GR) VALUES (?)",
                                {QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))}));
        QVERIFY(tr.confirma());
    }
    amb.limpaMensagens();
    auto w = outraTela();
    // No key is free, so a new screen proposes none.
    QCOMPARE(t(w.get(), "GR"), QString());
    preenche(w.get(), "TÊNIS", "SEM LUGAR");
    aciona(w.get(), "df");
    QCOMPARE(
        amb.textos(),
        QStringList{"Não há referência livre para um produto novo: todas as referências de 0001 a 9999 estão em uso."});
    // Focus returns to the key, and nothing with the new description is stored.
    QVERIFY(temFoco(c(w.get(), "GR")));
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO WHERE E2 = 'SEM LUGAR'").toInt(), 0);
}

void TstTelasProdutos::brancosNasPontas()
{
    teste::Ambiente amb;
    QWidget* w = abre("PRODUTO");
    define(w, "E1", " TÊNIS ");
    define(w, "E2", "CORRIDA   ");
    aciona(w, "df");
    // Group and description are trimmed before they are stored, and the description on screen is
    // trimmed to match.
    QCOMPARE(Banco::valor("SELECT E1 || '|' || E2 FROM GRUPO").toString(), QString("TÊNIS|CORRIDA"));
    QCOMPARE(t(w, "E2"), QString("CORRIDA"));
    // A description of blanks only is no description.
    aciona(w, "fg");
    define(w, "E1", "TÊNIS");
    define(w, "E2", "   ");
    aciona(w, "df");
    // A blank description counts as empty: focus goes to E2, and the count stays at the one row
    // saved above.
    QVERIFY(temFoco(c(w, "E2")));
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 1);
}

// A label scanned here shows its product, whatever has the focus: never typed over a price, a description,
// a date or a size flag, never a press of a button; a code that names no product is named and changes nothing.
void TstTelasProdutos::leituraDeCodigos_data()
{
    QTest::addColumn<QString>("foco");
    for (const char* campo :
         {"GR", "E1", "E2", "E3",  "E6",        "E7",       "E8",       "E9",       "E10",      "E11",      "E5",
          "E4", "X1", "X2", "AX3", "Command16", "Command8", "Command2", "Command7", "Command4", "Command6", "Command5"})
        QTest::newRow(campo) << campo;
}

void TstTelasProdutos::leituraDeCodigos()
{
    QFETCH(QString, foco);
    teste::Ambiente amb;
    teste::Loja().grade({{1, "P"}, {2, "M"}, {3, "G"}});
    guarda("0007", "CALÇADOS", "SAPATO");
    guarda("0041", "BOLSAS", "BOLSA");
    // A fingerprint of the stored products, compared at the end to show the scans changed nothing.
    const QString antes = Banco::valor("SELECT group_concat(GR || E1 || E2 || E7 || E9) FROM GRUPO").toString();
    QWidget* w = abre("PRODUTO");
    QWidget* campo = c(w, qPrintable(foco));
    // Disabled buttons cannot take the focus, so those rows scan with the screen's own starting
    // focus.
    if (campo->isEnabled())
        teste::foca(campo);
    amb.limpaMensagens();
    // Three codes, each ending in Enter: 0041 is stored, 9999 is not, and 0007 is stored. The
    // first four digits pick the reference.
    teste::enfileiraTeclas(QStringLiteral("004101\n999901\n000703\n"));
    teste::esperaTeclas();
    QVERIFY(w->isVisible());
    // The unknown code raises no message box; it is named in the Recusa label instead. The last
    // code decides what the screen shows.
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(t(w, "GR"), QString("0007"));
    QCOMPARE(t(w, "E2"), QString("SAPATO"));
    QCOMPARE(t(w, "E9"), QString("150,00"));
    QCOMPARE(t(w, "Recusa"), QString("Referência não cadastrada: 999901."));
    QCOMPARE(Banco::valor("SELECT group_concat(GR || E1 || E2 || E7 || E9) FROM GRUPO").toString(), antes);
    // GRUPOLISTA stays empty, so no scanned keystroke added a group.
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPOLISTA").toInt(), 0);
}

// A label scanned while a new product is being typed never throws the new product away unseen: the clerk is
// asked, and only a Yes shows the scanned product; a No leaves every field as typed, the price still being
// typed included. Nothing is stored either way.
void TstTelasProdutos::leituraSobreProdutoNovo_data()
{
    QTest::addColumn<bool>("abandona");
    QTest::newRow("não") << false;
    QTest::newRow("sim") << true;
}

void TstTelasProdutos::leituraSobreProdutoNovo()
{
    QFETCH(bool, abandona);
    teste::Ambiente amb;
    guarda("0041", "BOLSAS", "BOLSA");
    QWidget* w = abre("PRODUTO");
    // fg starts product 0042, the key after the stored 0041.
    aciona(w, "fg");
    QCOMPARE(t(w, "GR"), QString("0042"));
    teste::digita(c(w, "E2"), QStringLiteral("PRODUTO NOVO"));
    // The price is still being typed, with the focus in E9, when the label arrives.
    teste::foca(c(w, "E9"));
    teste::digita(c(w, "E9"), QStringLiteral("50"));
    amb.limpaMensagens();
    if (abandona)
        amb.respondeSim();
    else
        amb.respondeNao();
    teste::enfileiraTeclas(QStringLiteral("004101\n"));
    teste::esperaTeclas();
    QCOMPARE(amb.textos(),
             QStringList{QStringLiteral("O produto 0042 ainda não foi gravado. Deseja abandoná-lo e mostrar a "
                                        "referência 0041?")});
    QCOMPARE(t(w, "GR"), abandona ? QString("0041") : QString("0042"));
    QCOMPARE(t(w, "E2"), abandona ? QString("BOLSA") : QString("PRODUTO NOVO"));
    // Only the typed start is checked, whatever formatting the field applies.
    if (!abandona)
        QVERIFY(t(w, "E9").startsWith(QStringLiteral("50")));
    // Only the seeded row remains: neither answer saves.
    QCOMPARE(Banco::valor("SELECT COUNT(*) FROM GRUPO").toInt(), 1);
}

// The label of the product on the screen, scanned over a price typed and not saved: the clerk is asked, "Não" the
// default, and only a Yes shows the product again as stored. Nothing is stored either way.
void TstTelasProdutos::leituraDoProdutoNaTela_data()
{
    QTest::addColumn<bool>("abandona");
    QTest::newRow("não") << false;
    QTest::newRow("sim") << true;
}

void TstTelasProdutos::leituraDoProdutoNaTela()
{
    QFETCH(bool, abandona);
    teste::Ambiente amb;
    guarda("0041", "BOLSAS", "BOLSA");
    QWidget* w = abre("PRODUTO");
    // The first scan loads 0041 with its stored price.
    teste::enfileiraTeclas(QStringLiteral("004101\n"));
    teste::esperaTeclas();
    QCOMPARE(t(w, "E9"), QString("150,00"));
    teste::foca(c(w, "E9"));
    // selectAll makes 99,90 replace the price.
    qobject_cast<QLineEdit*>(c(w, "E9"))->selectAll();
    teste::digita(c(w, "E9"), QStringLiteral("99,90"));
    amb.limpaMensagens();
    if (abandona)
        amb.respondeSim();
    else
        amb.respondeNao();
    teste::enfileiraTeclas(QStringLiteral("004101\n"));
    teste::esperaTeclas();
    QCOMPARE(amb.textos(), QStringList{QStringLiteral("As alterações do produto 0041 ainda não foram gravadas. "
                                                      "Deseja abandoná-las e mostrar a referência 0041?")});
    // Either way the key stays 0041. Only a Yes brings back the stored price, and the row keeps
    // 1500000 in both cases.
    QCOMPARE(t(w, "GR"), QString("0041"));
    QVERIFY2(t(w, "E9").startsWith(abandona ? QStringLiteral("150,00") : QStringLiteral("99,9")),
             qPrintable(t(w, "E9")));
    QCOMPARE(Banco::valor("SELECT E9 FROM GRUPO").toLongLong(), 1500000);
}

// Another terminal holds the store while a new product is saved, and labels are scanned during the wait. Past
// the wait nothing is stored and the new product stays as typed: a label for another product asks first, as
// any label over an unsaved product does. Once the store is free the product is stored and the labels show
// their products. Every code shown, asked about or named once.
void TstTelasProdutos::leituraDuranteGravacaoEsperando_data()
{
    QTest::addColumn<bool>("solta");
    QTest::newRow("além da espera") << false;
    QTest::newRow("solta durante a espera") << true;
}

void TstTelasProdutos::leituraDuranteGravacaoEsperando()
{
    QFETCH(bool, solta);
    teste::Ambiente amb;
    guarda("0007", "CALÇADOS", "SAPATO");
    guarda("0041", "BOLSAS", "BOLSA");
    QWidget* w = abre("PRODUTO");
    aciona(w, "fg");
    QCOMPARE(t(w, "GR"), QString("0042"));
    define(w, "E1", "BOLSAS");
    define(w, "E2", "PRODUTO NOVO");
    amb.limpaMensagens();
    {
        // Another holder of the store during the save. The row names say whether it lets go during
        // the save's wait or only after it.
        teste::LojaOcupada outra(solta ? 150 : -1, solta ? 3000 : 300);
        QVERIFY(outra.ok());
        // The scans are queued before the save starts, so they arrive while it waits.
        teste::enfileiraTeclas(QStringLiteral("004101\n999901\n000703\n"));
        aciona(w, "df");
        teste::esperaTeclas();
    }
    const QString pergunta =
        QStringLiteral("O produto 0042 ainda não foi gravado. Deseja abandoná-lo e mostrar a referência %1?");
    QCOMPARE(t(w, "Recusa"), QString("Referência não cadastrada: 999901."));
    const QString guardados = Banco::valor("SELECT group_concat(GR || E2) FROM GRUPO").toString();
    // Released in time: the save stores 0042 first. The scans then load their products without
    // asking, ending on 0007.
    if (solta) {
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Referência gravada com sucesso.")});
        QCOMPARE(t(w, "GR"), QString("0007"));
        QCOMPARE(t(w, "E2"), QString("SAPATO"));
        QCOMPARE(guardados, QString("0007SAPATO,0041BOLSA,0042PRODUTO NOVO"));
        return;
    }
    // Not released: a failure message comes first, then one question for each label of another
    // product, 0041 and 0007. The unknown code goes to Recusa, and the new product stays on screen
    // unsaved.
    QCOMPARE(amb.textos().size(), 3);
    QVERIFY2(amb.textos().at(0).startsWith(QStringLiteral("Operação não realizada.")), qPrintable(amb.textos().at(0)));
    QCOMPARE(amb.textos().mid(1), QStringList({pergunta.arg("0041"), pergunta.arg("0007")}));
    QCOMPARE(t(w, "GR"), QString("0042"));
    QCOMPARE(t(w, "E1"), QString("BOLSAS"));
    QCOMPARE(t(w, "E2"), QString("PRODUTO NOVO"));
    QCOMPARE(guardados, QString("0007SAPATO,0041BOLSA"));
    // The clerk saves again once the store is free: the product typed is stored.
    amb.limpaMensagens();
    aciona(w, "df");
    QCOMPARE(amb.textos(), QStringList{QStringLiteral("Referência gravada com sucesso.")});
    QCOMPARE(Banco::valor("SELECT E2 FROM GRUPO WHERE GR = '0042'").toString(), QString("PRODUTO NOVO"));
}

// Creates the application object that widget tests need and runs every slot of the class.
QTEST_MAIN(TstTelasProdutos)
#include "tst_telasprodutos.moc"
