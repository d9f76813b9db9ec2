#include "app/abretelaprotegida.h"
#include "app/aplicacao.h"
#include "app/avisoatualizacao.h"
#include "app/inicio.h"
#include "app/loja.h"
#include "app/programa.h"
#include "app/registro.h"
#include "app/senhas.h"
#include "app/veri.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "telas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace tavra;
using namespace tavra::shell;
using teste::aberta;
using teste::registraTela;

namespace {

void escreveSite(const QString& pasta, const QByteArray& conteudo)
{
    QFile f(QDir(pasta).filePath(QStringLiteral("site.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

class TesteShell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { teste::registroDoShell(); }
    void cleanup() { Janelas::limpaRegistro(); }

    // Started in a Wayland session (which offers an X server too), the program shows its windows through X, where
    // the keys typed behind a save are taken; a platform chosen when starting it, or no X server, is left alone.
    // With no screen at all the program says so in Portuguese and goes no further.
    void plataformaDaTela_data()
    {
        QTest::addColumn<QByteArray>("escolhida");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland"); // WAYLAND_DISPLAY
        QTest::addColumn<QByteArray>("fica");
        QTest::addColumn<bool>("semTela");
        const QByteArray nenhum;
        const QByteArray sessao("wayland-0");
        QTest::newRow("sessão Wayland com X") << nenhum << QByteArray(":0") << sessao << QByteArray("xcb") << false;
        QTest::newRow("sessão que nomeia o Wayland, com X")
            << QByteArray("wayland") << QByteArray(":0") << sessao << QByteArray("xcb") << false;
        QTest::newRow("sessão que nomeia o Wayland, sem X")
            << QByteArray("wayland") << nenhum << sessao << QByteArray("wayland") << false;
        QTest::newRow("sessão Wayland sem X") << nenhum << nenhum << sessao << QByteArray("wayland") << false;
        // Qt's Wayland plugin is a package of its own: without it, said in the store's words.
        QTest::newRow("sessão Wayland sem X nem o suporte do Qt") << nenhum << nenhum << sessao << nenhum << true;
        QTest::newRow("escolhida ao abrir")
            << QByteArray("offscreen") << QByteArray(":0") << nenhum << QByteArray("offscreen") << false;
        QTest::newRow("escolhida ao abrir, sem tela")
            << QByteArray("offscreen") << nenhum << nenhum << QByteArray("offscreen") << false;
        QTest::newRow("sem X") << nenhum << nenhum << nenhum << nenhum << true;
        QTest::newRow("X escolhido, sem X") << QByteArray("xcb") << nenhum << nenhum << QByteArray("xcb") << true;
        QTest::newRow("Wayland nomeado, sem Wayland")
            << QByteArray("wayland") << nenhum << nenhum << QByteArray("wayland") << true;
    }
    void plataformaDaTela()
    {
        QFETCH(QByteArray, escolhida);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, fica);
        QFETCH(bool, semTela);
        // The Wayland plugin: one made in a folder of plugins of the test's own, or none.
        const bool semSuporte = QByteArray(QTest::currentDataTag()).contains("sem X nem o suporte");
        if (semSuporte && !QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"))
                               .entryList({QStringLiteral("libqwayland*")}, QDir::Files)
                               .isEmpty())
            QSKIP("o Qt desta máquina tem o suporte a Wayland");
        QTemporaryDir plugins;
        QVERIFY(QDir(plugins.path()).mkpath(QStringLiteral("platforms")));
        QFile plugin(plugins.filePath(QStringLiteral("platforms/libqwayland-generic.so")));
        QVERIFY(plugin.open(QIODevice::WriteOnly));
        plugin.close();
        QList<std::pair<const char*, QByteArray>> antes;
        for (const char* nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "QT_PLUGIN_PATH"})
            antes.append({nome, qEnvironmentVariableIsSet(nome) ? qgetenv(nome) : QByteArray()});
        qputenv("QT_PLUGIN_PATH", semSuporte ? QByteArray() : QFile::encodeName(plugins.path()));
        qputenv("QT_QPA_PLATFORM", escolhida);
        qputenv("DISPLAY", display);
        qputenv("WAYLAND_DISPLAY", wayland);
        const QString aviso = escolhePlataforma();
        const QByteArray resultado = qgetenv("QT_QPA_PLATFORM");
        for (const auto& [nome, valor] : antes)
            if (valor.isNull())
                qunsetenv(nome);
            else
                qputenv(nome, valor);
        QCOMPARE(resultado, fica);
        QCOMPARE(aviso.isEmpty(), !semTela);
        if (semSuporte)
            QVERIFY2(aviso.contains(QStringLiteral("qt6-wayland")), qPrintable(aviso));
        else if (semTela)
            QVERIFY2(aviso.contains(QStringLiteral("não achou a tela")), qPrintable(aviso));
    }

    void escolhaDoMenu_data()
    {
        QTest::addColumn<QVariantList>("linhas");
        QTest::addColumn<QString>("janela");
        QTest::newRow("1: tiles") << QVariantList{QStringLiteral("1")} << QStringLiteral("INICIO");
        QTest::newRow("2: button bar") << QVariantList{QStringLiteral("2")} << QStringLiteral("ini2");
        QTest::newRow("other number") << QVariantList{QStringLiteral("3")} << QStringLiteral("VERI");
        QTest::newRow("empty text") << QVariantList{QStringLiteral("")} << QStringLiteral("VERI");
        QTest::newRow("leading blank") << QVariantList{QStringLiteral(" 1")} << QStringLiteral("VERI");
        QTest::newRow("Null") << QVariantList{QVariant()} << QStringLiteral("VERI");
        QTest::newRow("no row") << QVariantList{} << QStringLiteral("VERI");
        QTest::newRow("first row decides")
            << QVariantList{QStringLiteral("2"), QStringLiteral("1")} << QStringLiteral("ini2");
    }
    void escolhaDoMenu()
    {
        QFETCH(QVariantList, linhas);
        QFETCH(QString, janela);
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("DELETE FROM lay")));
        for (const QVariant& v : linhas)
            QVERIFY(Banco::exec(QStringLiteral("INSERT INTO lay (lay) VALUES (?)"), {v}));
        QWidget* mostrada = VERI::inicia();
        QVERIFY(mostrada);
        QCOMPARE(mostrada->objectName(), janela);
        QVERIFY(mostrada->isVisible());
        // Exactly one window: the menu, or the empty start-up window with no menu behind it.
        for (const QString& outra : {QStringLiteral("VERI"), QStringLiteral("INICIO"), QStringLiteral("ini2")})
            if (outra != janela)
                QVERIFY2(!Janelas::existente(outra), qPrintable(outra));
        if (janela == QLatin1String("VERI"))
            QCOMPARE(mostrada->windowTitle(), QStringLiteral("Form1"));
    }

    // Without its layout choice the program cannot start: the user is told, and no window is left.
    void escolhaIlegivel()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE lay")));
        QVERIFY(!VERI::inicia());
        QCOMPARE(amb.pedidos().size(), 1);
        QCOMPARE(amb.pedidos().first().tipo, Mensagem::Tipo::Erro);
        for (const QString& janela : {QStringLiteral("VERI"), QStringLiteral("INICIO"), QStringLiteral("ini2")})
            QVERIFY2(!Janelas::existente(janela), qPrintable(janela));
    }

    void menuMostraALoja()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?, A2 = ?"),
                            {QStringLiteral("MODAS ANA"), QStringLiteral("3222-1000")}));
        escreveSite(amb.pasta(), "http://suporte.exemplo/tavra\nsegunda linha\n");
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        QCOMPARE(inicio->windowTitle(), QStringLiteral("Software Tavra - http://suporte.exemplo/tavra"));
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("NOME"))), QStringLiteral("MODAS ANA"));
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("DOC"))), QStringLiteral("Tel: 3222-1000"));
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("Label3_2"))),
                 QStringLiteral("Tecle F2 para acessar o módulo."));

        QWidget* ini2 = Janelas::abre(QStringLiteral("ini2"));
        QCOMPARE(ini2->windowTitle(), QStringLiteral("Software Tavra"));
        QCOMPARE(textoDe(teste::acha(ini2, QStringLiteral("NOME"))), QStringLiteral("MODAS ANA"));
        QVERIFY(ini2->windowState() & Qt::WindowMaximized);
    }

    // The store's name and phone saved in the settings screen are on the main menu of either layout at once, not
    // after the program starts again.
    void menuMostraALojaGravada_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("layout 1") << QStringLiteral("INICIO");
        QTest::newRow("layout 2") << QStringLiteral("ini2");
    }
    void menuMostraALojaGravada()
    {
        QFETCH(QString, menu);
        teste::Ambiente amb;
        QWidget* inicio = Janelas::abre(menu);
        QWidget* loja = Janelas::abre(QStringLiteral("EMPRE"));
        teste::digita(teste::acha(loja, QStringLiteral("A1")), QStringLiteral("MODAS ANA"));
        teste::digita(teste::acha(loja, QStringLiteral("A2")), QStringLiteral("3222-1000"));
        teste::acha<QAction>(loja, QStringLiteral("sdfsd"))->trigger();
        QCOMPARE(amb.ultimoTexto(), QStringLiteral("Operação realizada."));
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("NOME"))), QStringLiteral("MODAS ANA"));
        if (menu == QLatin1String("INICIO"))
            QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("DOC"))), QStringLiteral("Tel: 3222-1000"));
    }

    // In layout 2 the sale and cash screens still read the store name from the layout-1 label: the
    // first read makes that window, hidden, once.
    void nomeDaLojaNoLayout2()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = ?"), {QStringLiteral("MODAS ANA")}));
        QWidget* ini2 = Janelas::abre(QStringLiteral("ini2"));
        QWidget* inicio = Janelas::instancia(QStringLiteral("INICIO"));
        QVERIFY(!inicio->isVisible());
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("NOME"))), QStringLiteral("MODAS ANA"));
        QCOMPARE(Janelas::instancia(QStringLiteral("INICIO")), inicio);
        QVERIFY(ini2->isVisible());
    }

    void menuSemSiteNemNome()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(QStringLiteral("UPDATE EMPE SET A1 = NULL, A2 = NULL")));
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        QCOMPARE(inicio->windowTitle(), QStringLiteral("Software Tavra - "));
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("NOME"))), QString());
        QCOMPARE(textoDe(teste::acha(inicio, QStringLiteral("DOC"))), QStringLiteral("Tel: "));
    }

    void faixasAcompanhamAJanela()
    {
        teste::Ambiente amb;
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        inicio->resize(twips(12000), twips(9000));
        teste::processa();
        const QRect externo = inicio->frameGeometry();
        QCOMPARE(teste::acha(inicio, QStringLiteral("Image77"))->width(), externo.width());
        QCOMPARE(teste::acha(inicio, QStringLiteral("Image2"))->width(), externo.width());
        QCOMPARE(teste::acha(inicio, QStringLiteral("Image2"))->y(), externo.height() - twips(1900));
    }

    void primeiroInicioCriaSite()
    {
        teste::Ambiente amb;
        preparaPastaDados();
        QCOMPARE(primeiraLinhaSite(), EnderecoSuportePadrao);
        QVERIFY(QDir(amb.pasta()).exists(QStringLiteral("Fotos")));
        // The templates are in the data folder from the first start, where the backup finds them.
        QVERIFY(QFileInfo::exists(QDir(amb.pasta()).filePath(QStringLiteral("templates/GRADE.json"))));
        escreveSite(amb.pasta(), "http://meu.suporte\n");
        preparaPastaDados();
        QCOMPARE(primeiraLinhaSite(), QStringLiteral("http://meu.suporte"));
    }

    // A damaged site.txt whose first line is huge: the menu opens, with the line cut.
    void linhaDoSiteLimitada()
    {
        teste::Ambiente amb;
        preparaPastaDados();
        escreveSite(amb.pasta(), QByteArray(16 * 1024 * 1024, 'a') + "\nhttp://segunda.linha\n");
        const QString linha = primeiraLinhaSite();
        QCOMPARE(linha, QString(MaximoLinhaSite, QLatin1Char('a')));
        QWidget* menu = VERI::inicia();
        QVERIFY(menu);
        QVERIFY(menu->windowTitle().size() <= MaximoLinhaSite + 20);
        escreveSite(amb.pasta(), "http://meu.suporte\r\nsegunda\n");
        QCOMPARE(primeiraLinhaSite(), QStringLiteral("http://meu.suporte"));
    }

    // A new data folder: the first start's menu already names the support address, as every later start's
    // does; an address the store wrote stays.
    void primeiroInicioMostraOSite()
    {
        teste::Ambiente amb;
        QVERIFY(!QFileInfo::exists(QDir(amb.pasta()).filePath(QStringLiteral("site.txt"))));
        QWidget* menu = VERI::inicia();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("INICIO"));
        QCOMPARE(menu->windowTitle(), QStringLiteral("Software Tavra - ") + EnderecoSuportePadrao);
        Janelas::fechaTodas();
        escreveSite(amb.pasta(), "http://meu.suporte\n");
        QCOMPARE(VERI::inicia()->windowTitle(), QStringLiteral("Software Tavra - http://meu.suporte"));
    }

    void teclasDeFuncao_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<QString>("janela");
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << QStringLiteral("opera1");
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << QStringLiteral("opera1");
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << QStringLiteral("opera1");
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << QStringLiteral("VENDA");
        QTest::newRow("F3") << int(Qt::Key_F3) << int(Qt::NoModifier) << QStringLiteral("OPERA2");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << QStringLiteral("OPERA");
    }
    void teclasDeFuncao()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QFETCH(QString, janela);
        teste::Ambiente amb;
        registraTela(QStringLiteral("VENDA"));
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        // Whatever has the focus: the help button is the one control that takes it.
        teste::foca(teste::acha(inicio, QStringLiteral("Command3")));
        QTest::keyClick(teste::acha(inicio, QStringLiteral("Command3")), Qt::Key(tecla),
                        Qt::KeyboardModifiers(modificador));
        teste::processa();
        QVERIFY(aberta(janela));
        QWidget* primeira = Janelas::existente(janela);
        QTest::keyClick(inicio, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        teste::processa();
        QCOMPARE(Janelas::existente(janela), primeira);
        QVERIFY(!Ampulheta::ligada());
    }

    void cliqueNoModulo()
    {
        teste::Ambiente amb;
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        QTest::mouseClick(teste::acha(inicio, QStringLiteral("Label12")), Qt::LeftButton);
        QVERIFY(aberta(QStringLiteral("OPERA")));
        QTest::mouseClick(teste::acha(inicio, QStringLiteral("img_menu_4")), Qt::LeftButton);
        QVERIFY(aberta(QStringLiteral("OPERA2")));

        QWidget* ini2 = Janelas::abre(QStringLiteral("ini2"));
        teste::clica(teste::acha<QPushButton>(ini2, QStringLiteral("Command6")));
        QVERIFY(aberta(QStringLiteral("opera1")));

        // From the keyboard, Enter on a button of the bar presses it, as on every other screen.
        Janelas::existente(QStringLiteral("OPERA2"))->close();
        teste::processa();
        teste::foca(teste::acha(ini2, QStringLiteral("Command8")));
        teste::enter(teste::acha(ini2, QStringLiteral("Command8")));
        QVERIFY(aberta(QStringLiteral("OPERA2")));
    }

    // The counter sale is another part of the program: until it exists its entries are off, and they
    // come on by themselves once it does.
    void vendasDesligadaAteExistir()
    {
        teste::Ambiente amb;
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        QWidget* ini2 = Janelas::abre(QStringLiteral("ini2"));
        QVERIFY(!teste::acha(inicio, QStringLiteral("Label3"))->isEnabled());
        QVERIFY(!teste::acha(ini2, QStringLiteral("Command7"))->isEnabled());
        QVERIFY(!ini2->findChild<QAction*>(QStringLiteral("hhgg"))->isEnabled());
        QTest::keyClick(inicio, Qt::Key_F2);
        teste::processa();
        QVERIFY(Janelas::existente(QStringLiteral("VENDA")) == nullptr);

        registraTela(QStringLiteral("VENDA"));
        inicio->hide();
        inicio->show();
        ini2->hide();
        ini2->show();
        QVERIFY(teste::acha(inicio, QStringLiteral("Label3"))->isEnabled());
        QVERIFY(teste::acha(ini2, QStringLiteral("Command7"))->isEnabled());
        ini2->findChild<QAction*>(QStringLiteral("hhgg"))->trigger();
        teste::processa();
        QVERIFY(aberta(QStringLiteral("VENDA")));
    }

    void subMenuAbrePorNome()
    {
        teste::Ambiente amb;
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA2"));
        QCOMPARE(menu->windowTitle(), QStringLiteral("Menu - Financeiro"));
        // Nothing of the menu built yet: every entry is off, and so is the advance button.
        for (const QString& o : {QStringLiteral("Option4"), QStringLiteral("Option11"), QStringLiteral("Option2"),
                                 QStringLiteral("Option3"), QStringLiteral("Option1")})
            QVERIFY2(!teste::acha(Janelas::abre(QStringLiteral("OPERA2")), o)->isEnabled(), qPrintable(o));
        QVERIFY(!teste::acha(Janelas::existente(QStringLiteral("OPERA2")), QStringLiteral("Command1"))->isEnabled());
        Janelas::existente(QStringLiteral("OPERA2"))->close();
        teste::processa();

        registraTela(QStringLiteral("CAIXA"));
        menu = Janelas::abre(QStringLiteral("OPERA2"));
        // Only the cash book exists here: every other entry is off, the cash book is chosen.
        QVERIFY(teste::acha<QRadioButton>(menu, QStringLiteral("Option4"))->isChecked());
        for (const QString& o : {QStringLiteral("Option11"), QStringLiteral("Option2"), QStringLiteral("Option3"),
                                 QStringLiteral("Option1")})
            QVERIFY2(!teste::acha(menu, o)->isEnabled(), qPrintable(o));
        auto* avanca = teste::acha<QPushButton>(menu, QStringLiteral("Command1"));
        teste::clica(avanca);
        QWidget* caixa = Janelas::existente(QStringLiteral("CAIXA"));
        QVERIFY(caixa && caixa->isVisible());
        teste::clica(avanca);
        QCOMPARE(Janelas::existente(QStringLiteral("CAIXA")), caixa);

        // Enter on "01> CAIXA" moves on to the advance button, and Enter there opens.
        teste::foca(teste::acha(menu, QStringLiteral("Option4")));
        teste::enter(teste::acha(menu, QStringLiteral("Option4")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(avanca));

        // A screen that arrives later turns its entry on when the menu is shown again.
        registraTela(QStringLiteral("RECIBO"));
        menu->hide();
        menu->show();
        QVERIFY(teste::acha(menu, QStringLiteral("Option3"))->isEnabled());
        teste::acha<QRadioButton>(menu, QStringLiteral("Option3"))->setChecked(true);
        teste::clica(avanca);
        QVERIFY(aberta(QStringLiteral("RECIBO")));
        QVERIFY(aberta(QStringLiteral("CAIXA")));

        // Closing the menu leaves the screens open; reopening it starts at the first option.
        teste::clica(teste::acha<QPushButton>(menu, QStringLiteral("Command5")));
        QVERIFY(aberta(QStringLiteral("RECIBO")));
        menu = Janelas::abre(QStringLiteral("OPERA2"));
        QVERIFY(teste::acha<QRadioButton>(menu, QStringLiteral("Option4"))->isChecked());
    }

    // The small windows answer the keyboard alike: Enter on any option goes on to the advance button,
    // Esc puts the window away without opening anything.
    void tecladoDasJanelasPequenas_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("avanca");
        QTest::newRow("registers, suppliers") << "opera1"
                                              << "Option3"
                                              << "Command1";
        QTest::newRow("operational, backup") << "OPERA"
                                             << "Option5"
                                             << "Command7";
        QTest::newRow("operational, phone book") << "OPERA"
                                                 << "Option3"
                                                 << "Command7";
        QTest::newRow("finance, receipts") << "OPERA2"
                                           << "Option3"
                                           << "Command1";
    }
    void tecladoDasJanelasPequenas()
    {
        QFETCH(QString, menu);
        QFETCH(QString, opcao);
        QFETCH(QString, avanca);
        teste::Ambiente amb;
        for (const QString& t : {QStringLiteral("FORNE"), QStringLiteral("TELEFONE"), QStringLiteral("RECIBO")})
            registraTela(t);
        QPointer<QWidget> janela = Janelas::abre(menu);
        auto* o = teste::acha<QRadioButton>(janela, opcao);
        o->setChecked(true);
        teste::foca(o);
        teste::enter(o);
        QCOMPARE(QApplication::focusWidget(), teste::acha(janela, avanca));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        teste::processa();
        QVERIFY(!janela || !janela->isVisible());

        QVERIFY(Banco::exec(QStringLiteral("UPDATE CDSEN SET A4 = ?"), {Senhas::cifra(QStringLiteral("X"))}));
        registraTela(QStringLiteral("GRADE"));
        AbreTelaProtegida(QStringLiteral("A4"), QStringLiteral("GRADE"));
        QPointer<QWidget> senha = Janelas::existente(QStringLiteral("SENHA2"));
        QVERIFY(senha && senha->isVisible());
        teste::digita(teste::acha(senha, QStringLiteral("Text1")), QStringLiteral("X"));
        QTest::keyClick(teste::acha(senha, QStringLiteral("Text1")), Qt::Key_Escape);
        teste::processa();
        QVERIFY(!senha || !senha->isVisible());
        QVERIFY(!aberta(QStringLiteral("GRADE")));
    }

    // The clerk opens a screen from the keyboard: Enter on the menu entry (on to the advance button), Enter
    // again (opens). Closing the screen and doing the same again opens it afresh, on its first field; a
    // key still held down from the opening does not move it.
    // The arrows go through a sub-menu's options in their numbers' order: Down from "03>" at the foot of the
    // first column reaches "04>" at the top of the second, and round again; an option whose screen is not
    // there is passed over. Up goes back the same way.
    void setasPercorremAsOpcoesEmOrdem()
    {
        teste::Ambiente amb;
        for (const char* t : {"CAIXA", "DUPLI", "NP", "RECIBO", "BUSVENDA"})
            registraTela(QString::fromLatin1(t));
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA2"));
        teste::processa();
        QApplication::setActiveWindow(menu);
        teste::foca(teste::acha(menu, QStringLiteral("Option4")));
        const auto escolhida = [menu] {
            for (const QString& o : {QStringLiteral("Option4"), QStringLiteral("Option11"), QStringLiteral("Option2"),
                                     QStringLiteral("Option3"), QStringLiteral("Option1"), QStringLiteral("Option5")})
                if (teste::acha<QRadioButton>(menu, o)->isChecked())
                    return o;
            return QString();
        };
        // "05> CONTAS" has no screen here: from "04>" Down goes on to "06>", and from there round to "01>".
        const QList<std::pair<Qt::Key, QString>> passos{
            {Qt::Key_Down, "Option11"}, {Qt::Key_Down, "Option2"}, {Qt::Key_Down, "Option3"}, {Qt::Key_Down, "Option5"},
            {Qt::Key_Down, "Option4"},  {Qt::Key_Up, "Option5"},   {Qt::Key_Up, "Option3"},   {Qt::Key_Up, "Option2"}};
        for (const auto& [tecla, opcao] : passos) {
            teste::tecla(tecla);
            QCOMPARE(escolhida(), opcao);
            QCOMPARE(QApplication::focusWidget(), teste::acha(menu, opcao));
        }
        // Enter, Enter opens the option reached.
        teste::tecla(Qt::Key_Return);
        teste::tecla(Qt::Key_Return);
        QVERIFY(Janelas::existente(QStringLiteral("NP")) && Janelas::existente(QStringLiteral("NP"))->isVisible());
    }

    void enterDoSubMenuComecaNoPrimeiroCampo_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("primeiro");
        QTest::newRow("store settings") << "Option2"
                                        << "EMPRE"
                                        << "A1";
        QTest::newRow("passwords") << "Option7"
                                   << "CADSENHA"
                                   << "A1";
        QTest::newRow("backup") << "Option5"
                                << "AUTO"
                                << "Text1";
    }
    void enterDoSubMenuComecaNoPrimeiroCampo()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, tela);
        QFETCH(QString, primeiro);
        teste::Ambiente amb;
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA"));
        teste::acha<QRadioButton>(menu, opcao)->setChecked(true);
        teste::foca(teste::acha(menu, opcao));
        for (int vez = 1; vez <= 3; ++vez) {
            teste::tecla(Qt::Key_Return);
            teste::tecla(Qt::Key_Return);
            QWidget* aberta = Janelas::existente(tela);
            QVERIFY2(aberta && aberta->isVisible(), qPrintable(QString::number(vez)));
            QCOMPARE(QApplication::activeWindow(), aberta);
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), primeiro);
            // The opening Enter, still held: its repeats reach the screen and are not taken.
            teste::tecla(Qt::Key_Return, true);
            QCOMPARE(QApplication::focusWidget()->objectName(), primeiro);
            // Put away with Volta; the window system gives the focus back to the menu.
            aberta->close();
            teste::processa();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::setActiveWindow(menu);
            teste::processa();
        }
        QVERIFY(amb.pedidos().isEmpty());
    }

    // Every screen of every sub-menu, as a new clerk tries them: Enter, Enter opens it; put away and opened
    // again the same way, it starts where it started the first time, on a control of its own.
    void cadaTelaDosSubMenusDuasVezes_data()
    {
        QTest::addColumn<QString>("menu");
        for (const char* m : {"opera1", "OPERA", "OPERA2"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void cadaTelaDosSubMenusDuasVezes()
    {
        QFETCH(QString, menu);
        teste::Ambiente amb;
        Janelas::limpaRegistro();
        registraTodasJanelas();
        QWidget* janela = Janelas::abre(menu);
        const QList<QRadioButton*> opcoes = janela->findChildren<QRadioButton*>();
        QVERIFY(!opcoes.isEmpty());
        for (QRadioButton* opcao : opcoes) {
            if (!opcao->isEnabled())
                continue;
            opcao->setChecked(true);
            teste::foca(opcao);
            QString primeiro;
            for (int vez = 1; vez <= 2; ++vez) {
                const QString onde = opcao->text() + QStringLiteral(", vez ") + QString::number(vez);
                teste::tecla(Qt::Key_Return);
                teste::tecla(Qt::Key_Return);
                QWidget* tela = QApplication::activeWindow();
                QVERIFY2(tela && tela != janela, qPrintable(onde));
                QWidget* foco = QApplication::focusWidget();
                QVERIFY2(foco && foco->window() == tela, qPrintable(onde));
                if (vez == 1)
                    primeiro = foco->objectName();
                QCOMPARE(foco->objectName(), primeiro);
                tela->close();
                teste::processa();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::setActiveWindow(janela);
                teste::processa();
            }
        }
    }

    // In the whole program the label key of the movement and order screens makes the batch of the stored
    // movement or order and opens the label sheet window.
    void teclaDeEtiquetasDasTelasDeMovimentoEPedido_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("entrada");
        QTest::newRow("movement") << "ENTRADA"
                                  << "ENTRA"
                                  << "vcb";
        QTest::newRow("order") << "PEDIDO"
                               << "SAI"
                               << "";
    }
    void teclaDeEtiquetasDasTelasDeMovimentoEPedido()
    {
        QFETCH(QString, tela);
        QFETCH(QString, tabela);
        QFETCH(QString, entrada);
        teste::Ambiente amb;
        Janelas::limpaRegistro();
        registraTodasJanelas();
        teste::Loja().gradePadrao().referencia(QStringLiteral("0123"), QStringLiteral("CAMISA"));
        teste::Loja().movimento(tabela, QStringLiteral("00000001"), QStringLiteral("0123"), {{1, 2}},
                                {{QStringLiteral("ET"), QStringLiteral("SIM")}});
        QWidget* w = Janelas::abre(tela);
        QVERIFY(w);
        const QString numero = QStringLiteral("EE1");
        teste::acha<QLineEdit>(w, numero)->setText(QStringLiteral("00000001"));
        if (!entrada.isEmpty()) {
            auto* acao = w->findChild<QAction*>(entrada);
            QVERIFY(acao && acao->isEnabled());
            acao->trigger();
        } else {
            teste::foca(teste::acha<QLineEdit>(w, numero));
            teste::tecla(Qt::Key_F4);
        }
        teste::processa();
        QVERIFY2(Janelas::existente(QStringLiteral("ETI")), qPrintable(amb.textos().join(QLatin1Char('|'))));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM BARRA")).toInt(), 2);
    }

    void subMenuOperacionalAbreOsDoShell()
    {
        teste::Ambiente amb;
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA"));
        QVERIFY(teste::acha<QRadioButton>(menu, QStringLiteral("Option2"))->isChecked());
        teste::clica(teste::acha<QPushButton>(menu, QStringLiteral("Command7")));
        QVERIFY(aberta(QStringLiteral("EMPRE")));
        teste::acha<QRadioButton>(menu, QStringLiteral("Option5"))->setChecked(true);
        teste::clica(teste::acha<QPushButton>(menu, QStringLiteral("Command7")));
        QVERIFY(aberta(QStringLiteral("AUTO")));
        teste::acha<QRadioButton>(menu, QStringLiteral("Option7"))->setChecked(true);
        teste::clica(teste::acha<QPushButton>(menu, QStringLiteral("Command7")));
        QVERIFY(aberta(QStringLiteral("CADSENHA")));
    }

    void fecharOMenuEncerra()
    {
        teste::Ambiente amb;
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        QWidget* sub = Janelas::abre(QStringLiteral("OPERA"));
        QWidget* loja = Janelas::abre(QStringLiteral("EMPRE"));
        inicio->close();
        QVERIFY(!sub->isVisible());
        QVERIFY(!loja->isVisible());
        QVERIFY(amb.pedidos().isEmpty());
    }

    // The end of the program asks nothing: a screen's own close handling (a question about unsaved
    // work) does not run.
    void fimSemPerguntas()
    {
        teste::Ambiente amb;
        struct TelaQuePergunta : QWidget
        {
            void closeEvent(QCloseEvent* e) override
            {
                if (!Mensagem::pergunta(QStringLiteral("Sair sem gravar?")))
                    e->ignore();
            }
        };
        Janelas::registra(QStringLiteral("VENDA"), [] { return new TelaQuePergunta; });
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        QPointer<QWidget> venda = Janelas::abre(QStringLiteral("VENDA"));
        inicio->close();
        QVERIFY(!venda->isVisible());
        fechaJanelasSemPerguntar();
        QVERIFY(venda.isNull());
        QVERIFY(amb.pedidos().isEmpty());
    }

    void ajuda()
    {
        teste::Ambiente amb;
        QWidget* inicio = Janelas::abre(QStringLiteral("INICIO"));
        // Missing: nothing happens, nothing is said.
        teste::clica(teste::acha<QPushButton>(inicio, QStringLiteral("Command3")));
        QVERIFY(amb.pedidos().isEmpty());

        const QString marca = QDir(amb.pasta()).filePath(QStringLiteral("ajuda-aberta"));
        QFile programa(QDir(amb.pasta()).filePath(QStringLiteral("Ajuda.exe")));
        QVERIFY(programa.open(QIODevice::WriteOnly));
        programa.write("#!/bin/sh\ntouch ajuda-aberta\n");
        programa.close();
        programa.setPermissions(programa.permissions() | QFile::ExeOwner | QFile::ExeUser);
        teste::clica(teste::acha<QPushButton>(inicio, QStringLiteral("Command3")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), 5000);
    }

    // A store kept by an older version: the notice's text is on the screen before the update's first long
    // step runs, and what the window system asks it to paint is painted while the update goes on.
    void avisoDeAtualizacaoPintado()
    {
        teste::Ambiente amb;
        QVERIFY(Banco::exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                           "INSERT INTO CADA (CODIGO, A1) SELECT printf('%07d', i), 'CLIENTE ' || i FROM n")));
        QVERIFY(Banco::exec(QStringLiteral("DROP INDEX ix_CADA_CODIGO")));
        Banco::fecha();

        struct Pinturas : QObject
        {
            int vistas = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint && o->objectName() == QStringLiteral("avisoAtualizacao")) {
                    const QWindow* w = static_cast<QWidget*>(o)->windowHandle();
                    vistas += w && w->isExposed() ? 1 : 0;
                }
                return QObject::eventFilter(o, e);
            }
        } pinturas;
        qApp->installEventFilter(&pinturas);
        int antesDoPrimeiroPasso = -1;
        bool abriu = false;
        QString texto;
        {
            shell::AvisoAtualizacao aviso;
            Banco::defineAvisoDemora([&] {
                aviso.mostra();
                antesDoPrimeiroPasso = pinturas.vistas;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* rotulo = qobject_cast<QLabel*>(w); rotulo && w->objectName() == "avisoAtualizacao")
                        texto = rotulo->text();
                // The window system asks for the notice again (another window passed over it).
                aviso.janela()->update();
            });
            abriu = Banco::abre(amb.pasta());
        }
        const int aoTerminar = pinturas.vistas;
        qApp->removeEventFilter(&pinturas);
        QVERIFY(abriu);
        QVERIFY(antesDoPrimeiroPasso > 0);
        QCOMPARE(texto, shell::AvisoAtualizacao::Texto);
        QVERIFY2(aoTerminar > antesDoPrimeiroPasso, "the notice was not painted during the update");
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'ix_CADA_CODIGO'")).toInt(),
            1);
    }
};

QTEST_MAIN(TesteShell)
#include "tst_shell.moc"
