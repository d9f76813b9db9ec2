// The counter sale on ten years of a store's data, timed through the real window as the clerk meets it:
// opening the sale, a code and Enter until the item line, its price and the running total show, a
// scanner's burst of fifty codes queued at once until all are items (and one with an unknown code in the
// middle, refused on the page while the 49 others are taken), a burst of ten after each state the window can
// be left in (the focus in each control, each list dropped down), a key typed by hand until it shows in its
// field, the stock of a reference size by size beside
// the sale, the customer box left with a registered customer and a name typed into it letter by letter, a
// sale recorded with "01- Grava venda" until the window is ready for the next one, and the search by name
// narrowing keystroke by keystroke; in each drop-down that takes typing, a key typed until its editor painted it.
//
//   bench_vendatela [data folder]
//
// The store of bench/comum (generated first when the folder is empty), with a customer register of 20,000
// names (among them the 2,000 customers of the store's accounts), a staff and a payment form added once for
// the sale's lists.

#include "common/aparencia.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "people/consultapessoa.h"
#include "people/registro.h"
#include "products/gradetamanhos.h"
#include "sales/registro.h"
#include "stockquery/estoquereferencia.h"
#include "stockquery/registro.h"
#include "testkit/filateclas.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavra;
using bench::ms;

namespace {

void processa()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

constexpr int ClientesComContas = 2000;

// A registered customer who has accounts in the store (the customers of the generated accounts).
QString clienteCadastrado(int i)
{
    return QStringLiteral("CLIENTE %1").arg(1 + i % ClientesComContas);
}

// A store's customers, staff and payment form, once: the sale lists them all when it opens.
void completaCadastros()
{
    if (Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toLongLong() > 0)
        return;
    Transacao t;
    for (int i = 1; i <= 20000; ++i)
        if (!Banco::exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A26) VALUES (?, ?, 'CLIENTE')"),
                         {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')),
                          i <= ClientesComContas
                              ? clienteCadastrado(i - 1)
                              : QStringLiteral("CLIENTE %1 DA SILVA").arg(i, 5, 10, QLatin1Char('0'))}))
            qFatal("statement failed");
    if (!Banco::existe(QStringLiteral("SELECT 1 FROM A1 WHERE A1 = 'DINHEIRO'")).value_or(true))
        if (!Banco::exec(QStringLiteral("INSERT INTO A1 (A1) VALUES ('DINHEIRO')")))
            qFatal("statement failed");
    for (int i = 1; i <= 12; ++i)
        if (!Banco::exec(QStringLiteral("INSERT INTO SALA (X1, X2) VALUES (?, ?)"),
                         {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("VENDEDOR %1").arg(i)}))
            qFatal("statement failed");
    if (!t.confirma())
        qFatal("the rows to measure were not stored");
}

void tecla(QWidget* alvo, int k, const QString& texto = QString())
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, texto);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &press);
    QApplication::sendEvent(alvo, &release);
}

// Notes when a field paints itself showing a text that holds `procura`: the moment the clerk sees the key.
class Pintura : public QObject
{
public:
    Pintura(QLineEdit* campo, QString procura) : QObject(campo), m_campo(campo), m_procura(std::move(procura))
    {
        campo->installEventFilter(this);
    }
    bool pintou = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_campo && e->type() == QEvent::Paint && m_campo->text().contains(m_procura))
            pintou = true;
        return false;
    }

private:
    QLineEdit* m_campo;
    QString m_procura;
};

void mostra(const char* oque, const std::vector<double>& tempos, double meta, bool completo = true)
{
    std::printf("%-58s median %6.2f ms  p95 %6.2f ms  worst %6.2f ms  (goal < %.0f ms)\n", oque, bench::mediana(tempos),
                bench::percentil(tempos, 0.95), *std::max_element(tempos.begin(), tempos.end()), meta);
    if (oque[0] != ' ')
        bench::resultadoCompleto(oque, bench::mediana(tempos), meta, completo);
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    aplicaAparencia(app);
    if (!bench::abreLoja(bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-venda"))))
        return 1;
    completaCadastros();
    vendas::registraJanelas();
    consultaestoque::registraJanelas();
    pessoas::registraJanelas();
    std::printf("store: %lld references, %lld sale items, %lld customers\n", bench::conta("GRUPO"),
                bench::conta("VENDA"), bench::conta("CADA"));

    // The clerk opens the sale from the main menu, already on screen: what Qt does once for the first window
    // of the program (fonts, style) is not the sale's.
    {
        QWidget menu;
        constroiFormulario(&menu, {{QStringLiteral("Grid1"), TipoControle::Grade, QString(), 0, 0, 3000, 3000},
                                   {QStringLiteral("c1"), TipoControle::Combo, QString(), 0, 3100, 3000, 315}});
        menu.show();
        processa();
    }

    const double antesDaVenda = bench::memoriaResidenteMb();
    // Opening the sale, closed again each time so that it loads afresh.
    std::vector<double> abrir;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        Janelas::abre(QStringLiteral("VENDA"));
        processa();
        abrir.push_back(ms(t));
        if (i < 4)
            Janelas::fechaTodas();
    }
    mostra("VENDA opens (lists of payment forms, staff, customers)", abrir, 300);
    // What the sale window adds to the process, open on a register of 20,000 customers, before anything else
    // reads the register (the figure below reads every name five times). The program holds about 47 MB at its
    // menu on the ten-year store (bench_inicio): the window may add 13 MB for the program to stay under 60 MB.
    // Measured: 17.4 MB (64.7 to 82.1) with every customer name held by the customer boxes, 7.9 MB with the
    // names read as the clerk types.
    const double residente = bench::memoriaResidenteMb();
    std::printf("resident memory with VENDA open: %.1f MB, %.1f MB before it opened\n", residente, antesDaVenda);
    bench::resultado("resident memory VENDA adds, 20,000 customers (MB as ms)", residente - antesDaVenda, 13,
                     bench::conta("CADA"));
    std::vector<double> leituraNomes;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        ConsultaPessoa::nomesClientes();
        leituraNomes.push_back(ms(t));
    }
    mostra("   of which the customer names in the store's order", leituraNomes, 300);

    QWidget* venda = Janelas::existente(QStringLiteral("VENDA"));
    QApplication::setActiveWindow(venda);
    auto* gr = controle<QLineEdit>(venda, QStringLiteral("GR"));
    auto* tl = controle<QLabel>(venda, QStringLiteral("TL"));
    auto* grade = controle<QTableWidget>(venda, QStringLiteral("Grid1"));

    // References spread over the register, each sold in one of its sizes.
    QStringList codigos;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR"));
    int n = 0;
    while (q.next())
        if (n++ % 50 == 0)
            codigos << q.value(0).toString() + QStringLiteral("%1").arg(1 + n % 12, 2, 10, QLatin1Char('0'));

    // Leaving the customer box with a registered customer: the customer's open debt (SDC) read from the
    // accounts of ten years.
    auto* c1 = controle<QComboBox>(venda, QStringLiteral("c1"));
    auto* sdc = controle<QLabel>(venda, QStringLiteral("SDC"));
    std::vector<double> caixaCliente;
    QString devendo;
    for (int i = 0; i < 15; ++i) {
        c1->setFocus(Qt::OtherFocusReason);
        processa();
        c1->setEditText(clienteCadastrado(i * 97));
        sdc->clear();
        QElapsedTimer t;
        t.start();
        gr->setFocus(Qt::OtherFocusReason);
        processa();
        caixaCliente.push_back(ms(t));
        devendo = sdc->text();
    }
    std::printf("(the last customer owes %s)\n", qPrintable(devendo));
    mostra("customer box left with a registered customer, open debt shown (SDC)", caixaCliente, 16);
    c1->setEditText(QString());

    // A customer's name typed letter by letter into the box of 20,000 names, each key until the box has
    // answered it (the list completes the name as it is typed).
    std::vector<double> letras;
    for (int vez = 0; vez < 3; ++vez) {
        c1->setFocus(Qt::OtherFocusReason);
        c1->setEditText(QString());
        processa();
        for (const QChar ch : QStringLiteral("CLIENTE 1%1 DA SILVA").arg(2345 + vez * 1111)) {
            const int k = ch.isLetter()  ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                          : ch.isDigit() ? Qt::Key_0 + (ch.unicode() - '0')
                                         : Qt::Key_Space;
            QElapsedTimer t;
            t.start();
            tecla(c1->lineEdit() ? static_cast<QWidget*>(c1->lineEdit()) : c1, k, QString(ch));
            processa();
            letras.push_back(ms(t));
        }
    }
    std::printf("(the box shows \"%s\")\n", qPrintable(c1->currentText()));
    mostra(qPrintable(QStringLiteral("customer name typed letter by letter (%1 names)").arg(bench::conta("CADA"))),
           letras, 16);
    c1->setEditText(QString());
    gr->setFocus(Qt::OtherFocusReason);
    processa();

    std::vector<double> item;
    int lancados = 0;
    for (const QString& c : std::as_const(codigos)) {
        gr->setFocus(Qt::OtherFocusReason);
        processa();
        gr->setText(c);
        const QString antes = tl->text();
        QElapsedTimer t;
        t.start();
        tecla(gr, Qt::Key_Return);
        processa();
        item.push_back(ms(t));
        if (tl->text() != antes)
            ++lancados;
        // A sale of a dozen items, then the next one.
        if (grade->rowCount() >= 12) {
            controle<QPushButton>(venda, QStringLiteral("Command7"))->click();
            processa();
        }
    }
    mostra(
        qPrintable(
            QStringLiteral("code + Enter to item line and total (%1 of %2 taken)").arg(lancados).arg(codigos.size())),
        item, 16, lancados == codigos.size());

    // A scanner's burst: fifty codes and their Enter keys queued before the first is handled, from a new
    // sale; timed until the queue is drained.
    std::vector<double> rajada;
    int certas = 0;
    for (int vez = 0; vez < 10; ++vez) {
        controle<QPushButton>(venda, QStringLiteral("Command7"))->click();
        processa();
        QString teclas;
        for (int i = 0; i < 50; ++i)
            teclas += codigos.at((vez * 50 + i) % codigos.size()) + QLatin1Char('\n');
        QElapsedTimer t;
        t.start();
        teste::FilaTeclas::enfileira(teclas);
        for (int i = 0; i < 5; ++i)
            processa();
        rajada.push_back(ms(t));
        if (grade->rowCount() == 50)
            ++certas;
    }
    mostra(qPrintable(QStringLiteral("50 scanned codes queued at once (%1 of 10 bursts gave 50 items)").arg(certas)),
           rajada, 50, certas == 10);

    // The same burst with an unknown code in the middle: it is named on the page and the 49 others are items.
    auto* recusa = controle<QLabel>(venda, QStringLiteral("Recusa"));
    std::vector<double> rajadaRecusa;
    int certasRecusa = 0;
    for (int vez = 0; vez < 10; ++vez) {
        controle<QPushButton>(venda, QStringLiteral("Command7"))->click();
        processa();
        QString teclas;
        for (int i = 0; i < 50; ++i)
            teclas +=
                (i == 25 ? QStringLiteral("ZZZZ01") : codigos.at((vez * 50 + i) % codigos.size())) + QLatin1Char('\n');
        QElapsedTimer t;
        t.start();
        teste::FilaTeclas::enfileira(teclas);
        for (int i = 0; i < 5; ++i)
            processa();
        rajadaRecusa.push_back(ms(t));
        if (grade->rowCount() == 49 && recusa->text().startsWith(QLatin1String("ZZZZ01")))
            ++certasRecusa;
    }
    mostra(
        qPrintable(
            QStringLiteral("50 codes, one unknown, queued at once (%1 of 10 bursts gave 49 items)").arg(certasRecusa)),
        rajadaRecusa, 50, certasRecusa == 10);

    // A burst of ten codes whatever the clerk left the window at: the focus in each field and on each button of
    // the pages, each list dropped down. Timed until the last code is an item.
    QList<QWidget*> estados;
    auto* abas = controle<QTabWidget>(venda, QStringLiteral("SSTab1"));
    for (int p = 0; p < abas->count(); ++p)
        for (QWidget* c : abas->widget(p)->findChildren<QWidget*>())
            if (!c->objectName().isEmpty() && c->isVisibleTo(abas->widget(p)) && c->isEnabled() &&
                (c->focusPolicy() & Qt::TabFocus) && !qobject_cast<QComboBox*>(c->parentWidget()))
                estados << c;
    std::vector<double> rajadaEstado;
    int certasEstado = 0;
    int vezEstado = 0;
    for (const bool listaAberta : {false, true}) {
        for (QWidget* c : std::as_const(estados)) {
            auto* combo = qobject_cast<QComboBox*>(c);
            if (listaAberta && !combo)
                continue;
            controle<QPushButton>(venda, QStringLiteral("Command7"))->click();
            processa();
            for (int p = 0; p < abas->count(); ++p)
                if (abas->widget(p)->isAncestorOf(c))
                    abas->setCurrentIndex(p);
            c->setFocus(Qt::OtherFocusReason);
            if (listaAberta)
                combo->showPopup();
            processa();
            QString teclas;
            for (int i = 0; i < 10; ++i)
                teclas += codigos.at((vezEstado * 10 + i) % codigos.size()) + QLatin1Char('\n');
            ++vezEstado;
            QElapsedTimer t;
            t.start();
            teste::FilaTeclas::enfileira(teclas);
            while (teste::FilaTeclas::pendentes() > 0 || LeitorCodigos::algumRetendo())
                QApplication::processEvents();
            processa();
            rajadaEstado.push_back(ms(t));
            if (grade->rowCount() == 10 && !QApplication::activePopupWidget() && !QApplication::activeModalWidget())
                ++certasEstado;
            else
                std::printf("(burst after %s%s: %d items)\n", listaAberta ? "list of " : "focus on ",
                            qPrintable(c->objectName()), grade->rowCount());
        }
    }
    mostra(qPrintable(QStringLiteral("10 scanned codes after each state (%1 of %2 bursts gave 10 items)")
                          .arg(certasEstado)
                          .arg(rajadaEstado.size())),
           rajadaEstado, 50, certasEstado == int(rajadaEstado.size()));

    // A key typed by hand in each field, until it shows there: telling a scan from typing holds a key back a
    // moment, which the clerk must not feel.
    std::vector<double> digitada;
    int mostradas = 0;
    int vezes = 0;
    for (QWidget* c : std::as_const(estados)) {
        auto* campo = qobject_cast<QLineEdit*>(c);
        if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->isEditable())
            campo = combo->lineEdit();
        if (!campo || campo->isReadOnly())
            continue;
        for (int p = 0; p < abas->count(); ++p)
            if (abas->widget(p)->isAncestorOf(c))
                abas->setCurrentIndex(p);
        c->setFocus(Qt::OtherFocusReason);
        processa();
        campo->selectAll();
        const QString antes = campo->text();
        ++vezes;
        QElapsedTimer t;
        t.start();
        teste::FilaTeclas::digitaAMao(QStringLiteral("5"));
        while (campo->text() == antes && t.elapsed() < 500)
            QApplication::processEvents();
        digitada.push_back(ms(t));
        if (campo->text().contains(QLatin1Char('5')))
            ++mostradas;
        else
            std::printf("(key typed in %s not shown: \"%s\")\n", qPrintable(c->objectName()),
                        qPrintable(campo->text()));
        while (teste::FilaTeclas::pendentes() > 0 || LeitorCodigos::algumRetendo())
            QApplication::processEvents();
        // The field as it was, so that leaving it sets nothing off.
        campo->setText(antes);
    }
    abas->setCurrentIndex(0);
    gr->setFocus(Qt::OtherFocusReason);
    processa();
    mostra(qPrintable(QStringLiteral("key typed by hand until it shows in its field (%1 of %2 fields)")
                          .arg(mostradas)
                          .arg(vezes)),
           digitada, 30, mostradas == vezes);

    // Each drop-down that takes typing (the customer, the salesman, the payment form...), apart: a key typed by
    // hand until its editor has painted it. The reader tells a scan from typing there as in a line edit (the key
    // waits EsperaMs, then is painted), and the clerk types names into them letter by letter. Measured at a load
    // of some 20 on 8 processors: 28 to 35 ms (median of ten) in each, where holding the keys until the run was
    // judged gave 122 to 245 ms.
    for (QWidget* c : std::as_const(estados)) {
        auto* combo = qobject_cast<QComboBox*>(c);
        if (!combo || !combo->isEditable() || !combo->lineEdit() || combo->lineEdit()->isReadOnly())
            continue;
        QLineEdit* campo = combo->lineEdit();
        for (int p = 0; p < abas->count(); ++p)
            if (abas->widget(p)->isAncestorOf(c))
                abas->setCurrentIndex(p);
        const QString antes = campo->text();
        const int indice = combo->currentIndex();
        std::vector<double> pintada;
        int pintadas = 0;
        for (int vez = 0; vez < 10; ++vez) {
            c->setFocus(Qt::OtherFocusReason);
            processa();
            campo->selectAll();
            // A key no line of the list begins with: what is timed is the key itself, not a completion.
            auto* pintura = new Pintura(campo, QStringLiteral("~"));
            QElapsedTimer t;
            t.start();
            teste::FilaTeclas::digitaAMao(QStringLiteral("~"));
            while (!pintura->pintou && t.elapsed() < 1000)
                QApplication::processEvents();
            pintada.push_back(ms(t));
            pintadas += pintura->pintou ? 1 : 0;
            delete pintura;
            while (teste::FilaTeclas::pendentes() > 0 || LeitorCodigos::algumRetendo())
                QApplication::processEvents();
            combo->setCurrentIndex(indice);
            combo->setEditText(antes);
            processa();
        }
        mostra(qPrintable(QStringLiteral("key typed in drop-down %1 until painted (%2 of 10)")
                              .arg(c->objectName())
                              .arg(pintadas)),
               pintada, 40, pintadas == 10);
    }

    std::vector<double> estoque;
    for (int i = 0; i < codigos.size() && i < 40; ++i) {
        gr->setText(codigos.at(i));
        QElapsedTimer t;
        t.start();
        controle<QPushButton>(venda, QStringLiteral("Command9"))->click();
        processa();
        estoque.push_back(ms(t));
    }
    mostra("02- Ver estoque (stock by size of a reference)", estoque, 16);
    // The same figures without the window, to tell the look-up from the drawing.
    std::vector<double> saldo;
    const QStringList nomes = GradeTamanhos::le().value_or(QStringList());
    for (int i = 0; i < codigos.size() && i < 40; ++i) {
        QElapsedTimer t;
        t.start();
        static_cast<void>(linhasVerEstoque(codigos.at(i), nomes));
        saldo.push_back(ms(t));
    }
    mostra("   of which the stock by size itself (no window)", saldo, 16);

    // Recording a sale of five items: "01- Grava venda" (its number shown on the page's notice line, any
    // question answered), until the window is ready for the next sale (its items empty again after "02- Nova
    // venda"). A sale counts as recorded when the notice names a number not seen before and no box was raised.
    QStringList gravadas;
    Mensagem::instalaRespondedor([&gravadas](const Mensagem::Pedido& p) {
        gravadas << p.texto;
        const bool pergunta = p.tipo == Mensagem::Tipo::SimNao || p.tipo == Mensagem::Tipo::SimNaoCancela;
        return Mensagem::Retorno{pergunta ? Mensagem::Resposta::Sim : Mensagem::Resposta::Ok, p.valorInicial};
    });
    auto* formas = controle<QComboBox>(venda, QStringLiteral("K4"));
    auto* vendedor = controle<QComboBox>(venda, QStringLiteral("VEN"));
    std::vector<double> gravacao;
    int gravadasCertas = 0;
    auto* aviso = controle<QLabel>(venda, QStringLiteral("Aviso"));
    QStringList avisos;
    for (int vez = 0; vez < 15; ++vez) {
        controle<QPushButton>(venda, QStringLiteral("Command7"))->click();
        processa();
        for (int i = 0; i < 5; ++i) {
            gr->setFocus(Qt::OtherFocusReason);
            processa();
            gr->setText(codigos.at((vez * 5 + i) % codigos.size()));
            tecla(gr, Qt::Key_Return);
            processa();
        }
        c1->setEditText(clienteCadastrado(vez * 31));
        formas->setEditText(QStringLiteral("DINHEIRO"));
        vendedor->setEditText(QStringLiteral("VENDEDOR 1"));
        gravadas.clear();
        QElapsedTimer t;
        t.start();
        controle<QPushButton>(venda, QStringLiteral("Command2"))->click();
        processa();
        const QString avisado = aviso->text();
        controle<QPushButton>(venda, QStringLiteral("Command7"))->click();
        processa();
        gravacao.push_back(ms(t));
        if (gravadas.isEmpty() && avisado.startsWith(QStringLiteral("Venda gravada com sucesso sob número: ")) &&
            !avisos.contains(avisado) && grade->rowCount() == 0)
            ++gravadasCertas;
        else
            std::printf("(not recorded: %s)\n",
                        qPrintable((QStringList{avisado} + gravadas).join(QLatin1String(" | "))));
        avisos << avisado;
    }
    bench::semTela();
    mostra(qPrintable(QStringLiteral("sale recorded with 01- Grava venda, ready for the next (%1 of 15 recorded)")
                          .arg(gravadasCertas)),
           gravacao, 30, gravadasCertas == 15);

    // The search by name: a description typed letter by letter, then erased.
    std::vector<double> teclas;
    QString primeira = Banco::valor(QStringLiteral("SELECT E2 FROM GRUPO ORDER BY GR LIMIT 1 OFFSET 2500")).toString();
    for (int vez = 0; vez < 3; ++vez) {
        QWidget* bnome = Janelas::abreModal(QStringLiteral("BNOME"));
        processa();
        auto* e2 = controle<QLineEdit>(bnome, QStringLiteral("E2"));
        auto* lista = controle<QTableView>(bnome, QStringLiteral("DBGrid1"));
        QString digitado;
        for (const QChar ch : primeira.left(12)) {
            digitado += ch;
            QElapsedTimer t;
            t.start();
            e2->setText(digitado);
            lista->viewport()->repaint();
            processa();
            teclas.push_back(ms(t));
        }
        while (!digitado.isEmpty()) {
            digitado.chop(1);
            QElapsedTimer t;
            t.start();
            e2->setText(digitado);
            lista->viewport()->repaint();
            processa();
            teclas.push_back(ms(t));
        }
        bnome->close();
        processa();
    }
    mostra(qPrintable(QStringLiteral("BNOME narrowing per keystroke (\"%1\")").arg(primeira.left(12))), teclas, 16);
    Janelas::fechaTodas();
    return 0;
}
