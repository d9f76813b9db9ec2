// Keys typed right behind a save, the save started as a clerk starts it: from the menu bar by real keys (Alt,
// then Enter) or by a click on the window's picture button, the store free or held a while by another terminal.
// Whatever the clerk types behind it (the Tabs and Enters meant for the next fields, a blank and letters), the
// record just saved is neither deleted, nor joined with the typing, nor saved twice. When the save waited, the
// typing acted on no control: it is named in the word of the save (nothing to name when it held no letters), and
// the keyboard is back in a field, never on the menu bar or a button.

#include "accounts/registro.h"
#include "app/registro.h"
#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "documents/registro.h"
#include "labels/registro.h"
#include "people/registro.h"
#include "products/registro.h"
#include "sales/registro.h"
#include "stock/registro.h"
#include "suppliers/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tecladox.h"

#include "gestosx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// One window that saves: its field the clerk is in, how the rest is filled, what the save stores and says.
struct Janela
{
    QString campo;
    QString valor;
    QString consulta;
    QStringList depois;
    QString caixa; // the word of the save
    std::function<void(QWidget*)> prepara;
};

QStringList linhas(const QString& sql)
{
    QStringList r;
    QSqlQuery q(Banco::db());
    if (!q.exec(sql))
        return {QStringLiteral("erro: ") + sql};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void editavel(QWidget* w, const QString& nome, const QString& texto)
{
    acha<QComboBox>(w, nome)->setEditText(texto);
}

Janela janela(const QString& nome)
{
    if (nome == QLatin1String("FORNE"))
        return {"A10",
                "RUA A",
                "SELECT a2 || '|' || COALESCE(a10, '') FROM CLI",
                {"TECIDOS SA|RUA A"},
                QStringLiteral(" Operação realizada com  sucesso."),
                [](QWidget* w) { editavel(w, QStringLiteral("A2"), QStringLiteral("TECIDOS SA")); }};
    if (nome == QLatin1String("RECIBO"))
        return {"R5",
                "RUA A",
                "SELECT R2 || '|' || COALESCE(R5, '') FROM RECI",
                {"MARIA|RUA A"},
                QStringLiteral("Inclusão realizada com sucesso."),
                [](QWidget* w) {
                    editavel(w, QStringLiteral("R2"), QStringLiteral("MARIA"));
                    defineTexto(acha(w, QStringLiteral("R9")), QStringLiteral("100,00"));
                    acha<QPlainTextEdit>(w, QStringLiteral("R11"))->setPlainText(QStringLiteral("ALUGUEL"));
                    editavel(w, QStringLiteral("R13"), QStringLiteral("ANA"));
                }};
    if (nome == QLatin1String("DUPLI"))
        return {"A10",
                "RUA A",
                "SELECT A9 || '|' || COALESCE(A10, '') FROM DP",
                {"MARIA|RUA A"},
                Textos::OperacaoRealizada,
                [](QWidget* w) { editavel(w, QStringLiteral("A9"), QStringLiteral("MARIA")); }};
    if (nome == QLatin1String("TELEFONE"))
        return {"A12",
                "RUA A",
                "SELECT A1 || '|' || COALESCE(A12, '') FROM TELEFONE",
                {"JOAO|RUA A"},
                Textos::OperacaoRealizada,
                [](QWidget* w) {
                    acha<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
                    defineTexto(acha(w, QStringLiteral("A1")), QStringLiteral("JOAO"));
                }};
    if (nome == QLatin1String("SALACAD"))
        return {"X3",
                "CAIXA",
                "SELECT X2 || '|' || COALESCE(X3, '') FROM SALA",
                {"ANA|CAIXA"},
                Textos::OperacaoRealizada,
                [](QWidget* w) { editavel(w, QStringLiteral("X2"), QStringLiteral("ANA")); }};
    qFatal("no window %s here", qPrintable(nome));
}

// Whether a box asked about deleting.
bool perguntouExclusao(const QStringList& textos)
{
    for (const QString& t : textos)
        if (t.contains(QStringLiteral("exclusão"), Qt::CaseInsensitive) ||
            t.contains(QStringLiteral("apagar"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Every box that came on screen, with its text as it stood when it left: also those the clerk's own typing
// answered before the test's answerer saw them.
struct Caixas : QObject
{
    QStringList textos;
    QList<QPointer<QMessageBox>> abertas;
    Caixas() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* caixa = qobject_cast<QMessageBox*>(objeto);
        if (!caixa || (evento->type() != QEvent::Show && evento->type() != QEvent::Hide))
            return false;
        qsizetype i = abertas.indexOf(caixa);
        if (i < 0) {
            abertas << caixa;
            textos << caixa->text();
            i = textos.size() - 1;
        }
        textos[i] = caixa->text();
        return false;
    }
};

} // namespace

class TstTeclasGravacaoX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        shell::registraJanelas();
        produtos::registraJanelas();
        fornecedores::registraJanelas();
        pessoas::registraJanelas();
        documentos::registraJanelas();
        etiquetas::registraJanelas();
        contas::registraJanelas();
        vendas::registraJanelas();
        estoque::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
        m_amb.reset();
    }

    void teclasAtrasDaGravacao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("botao");         // a click on the picture button; else Alt, Enter
        QTest::addColumn<int>("lojaMs");         // the store held this long (0: free)
        QTest::addColumn<QStringList>("teclas"); // typed 60 ms apart right behind the save
        QTest::addColumn<QString>("naoUsado");
        const QStringList proximos = {"Tab", "Tab", "Return", "Return"};
        const QStringList letras = {"space", "X", "BackSpace", "B", "Tab", "Y"};
        const QList<std::pair<const char*, bool>> inicios = {{"FORNE", false},  {"FORNE", true},  {"RECIBO", false},
                                                             {"RECIBO", true},  {"DUPLI", false}, {"TELEFONE", false},
                                                             {"SALACAD", false}};
        for (const auto& [nome, botao] : inicios)
            for (int loja : {0, 1500}) {
                const char* como = botao ? "botão" : "barra de menu";
                const char* espera = loja ? "loja presa 1,5 s" : "loja livre";
                QTest::addRow("%s, %s, %s, Tab Tab Enter Enter", nome, como, espera)
                    << QString::fromLatin1(nome) << botao << loja << proximos << QString();
                QTest::addRow("%s, %s, %s, letras", nome, como, espera)
                    << QString::fromLatin1(nome) << botao << loja << letras
                    << QStringLiteral("\n%1não foi usado: \" B\", \"Y\".")
                           .arg(QStringLiteral("O que foi digitado durante a espera "));
            }
    }
    void teclasAtrasDaGravacao()
    {
        QFETCH(QString, nome);
        QFETCH(bool, botao);
        QFETCH(int, lojaMs);
        QFETCH(QStringList, teclas);
        QFETCH(QString, naoUsado);
        const Janela j = janela(nome);
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        QWidget* w = Janelas::abre(nome);
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        j.prepara(w);
        QWidget* campo = acha(w, j.campo);
        auto* linha =
            qobject_cast<QLineEdit*>(campo) ? qobject_cast<QLineEdit*>(campo) : campo->findChild<QLineEdit*>();
        QVERIFY(linha);
        foca(campo);
        linha->clear();
        QTest::keyClicks(linha, j.valor);
        QTRY_VERIFY(campo->hasFocus());

        AtendeCaixas caixas;
        Caixas vistas;
        {
            std::unique_ptr<LojaOcupada> outra;
            if (lojaMs > 0) {
                outra = std::make_unique<LojaOcupada>(lojaMs, 6000);
                QVERIFY(outra->ok());
            }
            if (botao) {
                clicaX(acha<QPushButton>(w, QStringLiteral("Command16")));
            } else {
                caixas.teclado.teclas({QStringLiteral("Alt_L")}, 1, 1);
                caixas.teclado.teclas({QStringLiteral("Return")}, 1, 150);
            }
            caixas.teclado.teclas(teclas, 60, lojaMs > 0 ? 300 : 1);
            QTRY_VERIFY_WITH_TIMEOUT(!vistas.textos.isEmpty(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        }
        QTest::qWait(600);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        // Saved once, as the screen held it: nothing deleted, nothing joined.
        QCOMPARE(linhas(j.consulta), j.depois);
        QVERIFY2(!perguntouExclusao(vistas.textos), qPrintable(vistas.textos.join(QLatin1Char('|'))));
        QVERIFY2(vistas.textos.value(0).startsWith(j.caixa), qPrintable(vistas.textos.value(0)));
        if (lojaMs == 0)
            return; // the keys behind an instant save act as on an idle program
        QCOMPARE(vistas.textos, QStringList{j.caixa + naoUsado});
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QVERIFY2(!qobject_cast<QMenuBar*>(foco) && !qobject_cast<QAbstractButton*>(foco),
                 foco->metaObject()->className());
    }
};

QTEST_MAIN(TstTeclasGravacaoX)
#include "tst_teclasgravacaox.moc"
