// Every window of the program, as the program registers them, decided one way or the other: it writes into the
// store (a record, a document, a setting, a list of choices), and then its saves are tried on a real display
// while another terminal holds the store, in the test program named here; or it writes nothing into the store
// (it looks, lists, prints or opens other windows). A window added later without that decision fails here by
// its name, and a window said to be tried must be opened by name in that program.

#include "app/aplicacao.h"
#include "common/janelas.h"

#include <QFile>
#include <QHash>
#include <QTest>

using namespace tavra;

namespace {

struct Decisao
{
    // The X test program (under tests/) whose rows save through the window; empty: the window saves nothing.
    const char* programa;
    // Why, in a few words, for a window that saves nothing.
    const char* porque;
};

const QHash<QString, Decisao>& decisoes()
{
    // clang-format off
    static const QHash<QString, Decisao> d = {
        // Saves: a record, a document or a setting, with a word or a refusal after the wait.
        {"VENDA",      {"sales/tst_vendax.cpp", ""}},
        {"troca",      {"sales/tst_vendax.cpp", ""}},
        {"ENTRADA",    {"stock/tst_entradax.cpp", ""}},
        {"PEDIDO",     {"orders/tst_pedidox.cpp", ""}},
        {"PRODUTO",    {"products/tst_produtox.cpp", ""}},
        {"balanco",    {"stocktake/tst_balancox.cpp", ""}},
        {"CAIXA",      {"app/tst_esperatelasx.cpp", ""}},
        {"ABRECX",     {"app/tst_esperatelasx.cpp", ""}},
        {"Contas",     {"app/tst_esperatelasx.cpp", ""}},
        {"Cadastro",   {"app/tst_esperatelasx.cpp", ""}},
        {"FECHACX",    {"cash/tst_fechacaixax.cpp", ""}},
        {"bxx",        {"accounts/tst_baixax.cpp", ""}},
        {"GRADE",      {"app/tst_gravacoesx.cpp", ""}},
        {"FORNE",      {"app/tst_gravacoesx.cpp", ""}},
        {"SALACAD",    {"app/tst_gravacoesx.cpp", ""}},
        {"TELEFONE",   {"app/tst_gravacoesx.cpp", ""}},
        {"RECIBO",     {"app/tst_gravacoesx.cpp", ""}},
        {"DUPLI",      {"app/tst_gravacoesx.cpp", ""}},
        {"CADSENHA",   {"app/tst_gravacoesx.cpp", ""}},
        {"EMPRE",      {"app/tst_gravacoesx.cpp", ""}},
        {"c2",         {"app/tst_gravacoesx.cpp", ""}},       // the account lists' choices
        {"CONBX",      {"app/tst_gravacoesx.cpp", ""}},       // deletes the settled accounts of a period
        {"vendaimpre", {"app/tst_gravacoesx.cpp", ""}},       // a printer path taken out of its list
        {"deve",       {"app/tst_gravacoesx.cpp", ""}},       // each cell of a movement's line, on its Enter
        {"ETI",        {"app/tst_gravacoesx.cpp", ""}},       // the label margins, before the sheet
        {"NP",         {"app/tst_gravacoesx.cpp", ""}},       // the note kept for its back, before the front prints
        // Saves nothing into the store.
        {"VERI",       {"", "starts the menu the store chose"}},
        {"INICIO",     {"", "main menu"}},
        {"ini2",       {"", "main menu"}},
        {"opera1",     {"", "sub-menu"}},
        {"OPERA",      {"", "sub-menu"}},
        {"OPERA2",     {"", "sub-menu"}},
        {"msn",        {"", "messages window, starts another program"}},
        {"SENHA2",     {"", "checks a password, opens the window it guards"}},
        {"AUTO",       {"", "copies the store into a backup folder, writes nothing into it"}},
        {"BUSCAIXA",   {"", "lists the cash book"}},
        {"BNOME",      {"", "looks up a product for the sale"}},
        {"Impecon",    {"", "prints the accounts; its work table is the copy's own"}},
        {"IMPECON2",   {"", "prints; its work table is the copy's own"}},
        {"IMPECON4",   {"", "prints; its work table is the copy's own"}},
        {"GRUPOS",     {"", "shows a group's stock, prints it or writes a spreadsheet; its work table is the copy's own"}},
        {"FORNECOD",   {"", "looks up suppliers"}},
        {"fotos",      {"", "shows a photo"}},
        {"CONSULTA",   {"", "stock look-up"}},
        {"IMPEREFE",   {"", "prints stock lists; its work table is the copy's own"}},
        {"PSEST",      {"", "stock look-up"}},
        {"BUSVENDA",   {"", "looks up sales; its work tables are the copy's own"}},
        {"Prod",       {"", "sales of a product, printed; its work tables are the copy's own"}},
        {"BUSCON",     {"", "looks up accounts, opens the settlement"}},
        {"CONCLIE",    {"", "a customer's accounts, printed; its work table is the copy's own"}},
        {"BUSRECI",    {"", "looks up receipts, opens RECIBO"}},
        {"BUDP",       {"", "looks up bills, opens DUPLI"}},
        {"fone",       {"", "customer phone look-up"}},
        {"Impe",       {"", "prints customer lists; its work table is the copy's own"}},
        {"NAS",        {"", "prints birthdays; its work table is the copy's own"}},
    };
    // clang-format on
    return d;
}

} // namespace

class TstGravacoes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }

    void cadaJanelaDecidida_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString& nome : Janelas::nomes())
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void cadaJanelaDecidida()
    {
        QFETCH(QString, janela);
        const auto it = decisoes().constFind(janela);
        QVERIFY2(it != decisoes().constEnd(),
                 qPrintable(QStringLiteral("the window %1 is registered but not decided here: does it save into the "
                                           "store (then give it rows in an X test program) or not?")
                                .arg(janela)));
        const QString programa = QString::fromLatin1(it->programa);
        if (programa.isEmpty()) {
            QVERIFY(qstrlen(it->porque) > 0);
            return;
        }
        QFile fonte(QStringLiteral(TAVRA_TESTES "/") + programa);
        QVERIFY2(fonte.open(QIODevice::ReadOnly), qPrintable(fonte.fileName()));
        const QString texto = QString::fromUtf8(fonte.readAll());
        QVERIFY2(texto.contains(QLatin1Char('"') + janela + QLatin1Char('"')),
                 qPrintable(QStringLiteral("%1 never names the window %2").arg(programa, janela)));
    }

    // A window decided here that the program no longer registers is a stale decision.
    void semDecisaoSobrando()
    {
        const QStringList registradas = Janelas::nomes();
        for (auto it = decisoes().cbegin(); it != decisoes().cend(); ++it)
            QVERIFY2(registradas.contains(it.key()), qPrintable(it.key()));
    }
};

QTEST_MAIN(TstGravacoes)
#include "tst_gravacoes.moc"
