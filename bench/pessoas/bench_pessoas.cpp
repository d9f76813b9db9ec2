// Customers, staff and phone book of a large store: 20,000 customers with about 15,000 dependants,
// 5,000 phone-book contacts and 50 staff, beside the products and movements of bench_estoque.
//
//   bench_pessoas [data folder]
//
// Generates the people once (and the store of bench_estoque when the folder has none), then prints the
// time of: opening the phone book and searching it as the user types, opening the customer phone
// look-up and searching it, opening the staff register, and each customer print (the general list,
// labels of the largest classification, a month's birthday labels and letters) from the work table to
// its PDF.

#include "common/banco.h"
#include "common/impressao/impressao.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "people/fone.h"
#include "people/listasclientes.h"
#include "people/salacad.h"
#include "people/telefone.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdio>
#include <random>

using namespace tavra;
using bench::conta;
using bench::ms;

namespace {

// The three word tables below feed the generated people; `um` takes its entry count from the array
// itself, so a word added to any of them is picked up without other changes.
const char* const Nomes[] = {"MARIA",   "JOSÉ",    "ANA",    "JOÃO",     "ANTÔNIO", "FRANCISCA", "CARLOS", "PAULO",
                             "ADRIANA", "JULIANA", "MÁRCIA", "FERNANDA", "PEDRO",   "LUCAS",     "LUIZ",   "PATRÍCIA",
                             "ALINE",   "SANDRA",  "MARCOS", "RAFAEL",   "CAMILA",  "AMANDA",    "BRUNO",  "JÉSSICA",
                             "LETÍCIA", "RODRIGO", "SÉRGIO", "VERA",     "ÂNGELA",  "RITA"};
const char* const Sobrenomes[] = {
    "SILVA",   "SANTOS",  "OLIVEIRA", "SOUZA",   "RODRIGUES",  "FERREIRA", "ALVES",      "PEREIRA", "LIMA",
    "GOMES",   "COSTA",   "RIBEIRO",  "MARTINS", "CARVALHO",   "ALMEIDA",  "LOPES",      "SOARES",  "FERNANDES",
    "VIEIRA",  "BARBOSA", "ROCHA",    "DIAS",    "NASCIMENTO", "ANDRADE",  "MOREIRA",    "NUNES",   "MARQUES",
    "MACHADO", "MENDES",  "FREITAS",  "D'ÁVILA", "CARDOSO",    "TEIXEIRA", "CAVALCANTI", "PINTO"};
const char* const Cidades[] = {"SÃO PAULO", "CAMPINAS", "SANTOS",  "RIBEIRÃO PRETO",
                               "SOROCABA",  "BAURU",    "JUNDIAÍ", "FRANCA"};

template <size_t N> QString um(std::mt19937& r, const char* const (&lista)[N])
{
    // Picks one entry by the generator's next value modulo the table size, so each call consumes
    // exactly one draw.
    return QString::fromUtf8(lista[r() % N]);
}

QString nome(std::mt19937& r)
{
    // A name is one first name and two surnames, three draws in all, e.g. "ANA SILVA COSTA".
    return um(r, Nomes) + QLatin1Char(' ') + um(r, Sobrenomes) + QLatin1Char(' ') + um(r, Sobrenomes);
}

QString numeroFone(std::mt19937& r)
{
    // The area code is 11 to 18 and both halves are zero-padded to four digits, e.g. draws 3, 42
    // and 7 give "(14) 90042-0007".
    return QStringLiteral("(%1) 9%2-%3")
        .arg(11 + r() % 8)
        .arg(r() % 10000, 4, 10, QLatin1Char('0'))
        .arg(r() % 10000, 4, 10, QLatin1Char('0'));
}

QString data(std::mt19937& r, int de, int ate)
{
    // Adds a random day count to 1 January of `de`, taken modulo the days up to 31 December of
    // `ate`, so that last day itself is never produced; the result is an ISO date string.
    return QDate(de, 1, 1).addDays(r() % (QDate(de, 1, 1).daysTo(QDate(ate, 12, 31)))).toString(Qt::ISODate);
}

bool geraPessoas()
{
    // The fixed seed makes every generation give the same people, but only while the draws happen
    // in the same order: adding, removing or reordering a draw anywhere shifts every value after
    // it.
    std::mt19937 r(7);
    // All the inserts share one transaction, confirmed at the end; each early `return false`
    // leaves it without that confirmation.
    Transacao t;
    for (int i = 1; i <= 20000; ++i) {
        const QString n = nome(r);
        // `c` runs 0 to 99: 0–84 gives CLIENTE (85%), 85–94 FORNECEDOR (10%), 95–99 REPRESENTANTE
        // (5%).
        const unsigned c = r() % 100;
        const QString classe = c < 85   ? QStringLiteral("CLIENTE")
                               : c < 95 ? QStringLiteral("FORNECEDOR")
                                        : QStringLiteral("REPRESENTANTE");
        // Seventeen columns against seventeen values. The code is padded to five digits and cut to
        // four below 10,000, so customer 42 is "0042" (the code the address and record card use
        // later) and 12345 stays "12345"; every third customer gets a second phone.
        if (!Banco::exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A2, A3, A4, A9, A11, A12, A13, A14, A24, A26, "
                                        "A31, A34, D1, D3, D16) "
                                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                         {QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')).right(i < 10000 ? 4 : 5), n, QString(),
                          data(r, 2005, 2024), numeroFone(r),
                          QStringLiteral("RUA %1, %2").arg(um(r, Sobrenomes)).arg(r() % 2000), QStringLiteral("CENTRO"),
                          um(r, Cidades), QStringLiteral("SP"),
                          QStringLiteral("%1-%2").arg(10000 + r() % 89999).arg(r() % 1000, 3, 10, QLatin1Char('0')),
                          QString(), classe, qint64(r() % 50000) * 10000, data(r, 1940, 2005), QString(),
                          i % 3 ? QString() : numeroFone(r), QStringLiteral("NÃO")}))
            return false;
        // `(r() % 5) / 2` maps 0,1,2,3,4 to 0,0,1,1,2 dependants, 0.8 on average or about 16,000
        // for 20,000 customers; they are linked to the customer by name, not by code.
        for (unsigned d = 0, nd = (r() % 5) / 2; d < nd; ++d)
            if (!Banco::exec(QStringLiteral("INSERT INTO DEPE (A1, NOME, DATA) VALUES (?,?,?)"),
                             {n, nome(r), data(r, 1970, 2023)}))
                return false;
    }
    // Contact IDs are padded to six digits, e.g. 42 gives "000042".
    for (int i = 1; i <= 5000; ++i) {
        // The day is kept to 1–28 so it exists in every month; every fourth contact gets a third
        // phone.
        QVariantList v{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                       nome(r),
                       um(r, Nomes),
                       QString::number(1 + r() % 28),
                       QString::number(1 + r() % 12),
                       numeroFone(r),
                       numeroFone(r),
                       i % 4 ? QString() : numeroFone(r),
                       QString(),
                       QStringLiteral("contato%1@exemplo.com.br").arg(i),
                       QString(),
                       QString(),
                       QStringLiteral("RUA %1").arg(i),
                       QStringLiteral("CENTRO"),
                       um(r, Cidades),
                       QStringLiteral("SP"),
                       QString()};
        // Seventeen columns against the seventeen values of `v`.
        if (!Banco::exec(
                QStringLiteral(
                    "INSERT INTO TELEFONE (ID, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, A13, A14, A15, A16) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                v))
            return false;
    }
    // Fifty staff with four-digit codes, every one ATIVO and with the same two numeric values.
    for (int i = 1; i <= 50; ++i)
        if (!Banco::exec(QStringLiteral("INSERT INTO SALA (X1, X2, X4, X9, X11) VALUES (?,?,?,?,?)"),
                         {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), nome(r), QStringLiteral("ATIVO"), 3.5,
                          qint64(2000) * 10000}))
            return false;
    // The result is whether the whole generation was confirmed.
    return t.confirma();
}

// One printout from the work table to a PDF: lines, work table, render.
void imprime(const char* titulo, const std::optional<ListasClientes::Linhas>& linhas, double tempoLinhas,
             const QString& modelo, const QString& pasta)
{
    // An empty optional means the lines could not be read: the print is reported and skipped, and
    // no result is recorded for it.
    if (!linhas) {
        std::printf("%s: the lines could not be read\n", titulo);
        return;
    }
    QElapsedTimer t;
    t.start();
    // The work table is filled once and timed apart from the line reading and the PDF.
    ListasClientes::preencheRela(*linhas);
    const double rela = ms(t);
    // The PDF is named after the model, so the two R4 prints (CLIENTE labels, then May birthday
    // labels) write the same file and the later one replaces the earlier.
    const QString pdf = QDir(pasta).filePath(modelo + QStringLiteral(".pdf"));
    bool ok = true;
    // The PDF is written three times and the median kept: one run is at the mercy of the machine.
    const double escrita = bench::mediana(3, [&] {
        // `&& ok` comes after the call so every run still prints and a single failure stays
        // recorded.
        ok = ImprimeRelatorio({modelo, QStringLiteral("Rela"), Filtro(), std::nullopt, {}}, Destino::Pdf, pdf) && ok;
    });
    // The file size is read after the last of the three writes.
    std::printf("%-28s %6lld lines: read %7.1f ms, work table %7.1f ms, PDF %7.1f ms (%s, %lld KB)\n", titulo,
                qint64(linhas->size()), tempoLinhas, rela, escrita, ok ? "ok" : "FAILED", QFile(pdf).size() / 1024);
    // A failed print is reported as 1e9 ms, far above any real figure.
    bench::resultado(
        qPrintable(QStringLiteral("customer print: %1 (%2 lines)").arg(QLatin1String(titulo)).arg(linhas->size())),
        ok ? tempoLinhas + rela + escrita : 1e9, 2000);
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-pessoas"));
    // The second argument is true when SEM_ESTOQUE is unset or empty.
    if (!bench::abreLoja(pasta, qEnvironmentVariableIsEmpty("SEM_ESTOQUE")))
        return 1;
    // People are generated only into a store without customers; a folder with any customer rows is
    // reused as it stands.
    if (conta("CADA") == 0) {
        std::printf("generating the people ...\n");
        if (!geraPessoas()) {
            std::fprintf(stderr, "generation failed\n");
            return 1;
        }
    }
    std::printf("store: %lld customers, %lld dependants, %lld contacts, %lld staff\n", conta("CADA"), conta("DEPE"),
                conta("TELEFONE"), conta("SALA"));

    QElapsedTimer t;

    // Qt's own start-up (fonts, styles, the first window mapped) belongs to the program's start, not to the
    // phone book: one window is shown and closed before anything is timed.
    {
        auto* primeira = new TELEFONE;
        primeira->show();
        QApplication::processEvents();
        delete primeira;
    }

    // Phone book: opening, then a name typed letter by letter, then emptied again.
    t.start();
    // The opening time covers construction, `show` and one pass of the event loop.
    auto* agenda = new TELEFONE;
    agenda->show();
    QApplication::processEvents();
    const double abreAgenda = ms(t);
    std::printf("phone book opened in %.1f ms\n", abreAgenda);
    bench::resultado("phone book opened", abreAgenda, 300);
    // Both widgets are found by object name and used without a null check, so renaming them in the
    // window breaks the benchmark.
    auto* busca = agenda->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* lista = agenda->findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
    QString digitado;
    // Each prefix ("m", "ma", "mar") is timed on its own with one event-loop pass, and the rows
    // shown after it are printed.
    for (const QChar c : QStringLiteral("mar")) {
        digitado += c;
        t.restart();
        busca->setText(digitado);
        QApplication::processEvents();
        std::printf("  phone book \"%s\": %.1f ms, %d rows\n", qPrintable(digitado), ms(t), lista->rowCount());
    }
    t.restart();
    // Clearing the field times the return to the unfiltered list.
    busca->clear();
    QApplication::processEvents();
    std::printf("  phone book search emptied: %.1f ms, %d rows\n", ms(t), lista->rowCount());
    delete agenda;

    // Customer phone look-up: opening, then a surname typed.
    t.restart();
    auto* fones = new fone;
    fones->show();
    QApplication::processEvents();
    std::printf("customer phones opened in %.1f ms\n", ms(t));
    auto* nomeFone = fones->findChild<QComboBox*>(QStringLiteral("Text1"));
    auto* grade = fones->findChild<QTableWidget*>(QStringLiteral("Grid1"));
    digitado.clear();
    for (const QChar c : QStringLiteral("silva")) {
        digitado += c;
        t.restart();
        // `setText` does not emit `textEdited`, which Qt raises only for user edits, so the signal
        // is emitted by hand to reach what reacts to typing.
        nomeFone->lineEdit()->setText(digitado);
        Q_EMIT nomeFone->lineEdit()->textEdited(digitado);
        QApplication::processEvents();
        std::printf("  customer phones \"%s\": %.1f ms, %d rows\n", qPrintable(digitado), ms(t), grade->rowCount());
    }
    delete fones;

    t.restart();
    auto* sala = new SALACAD;
    sala->show();
    QApplication::processEvents();
    std::printf("staff register opened in %.1f ms\n", ms(t));
    delete sala;

    t.restart();
    // The time taken by `linhas` is passed to `imprime`, so each reported total includes reading
    // the lines.
    auto geral = ListasClientes::linhas(ListasClientes::Entrada::Geral, QString(), QString());
    imprime("general list", geral, ms(t), QStringLiteral("R1"), pasta);
    t.restart();
    auto classe =
        ListasClientes::linhas(ListasClientes::Entrada::PorClassificacao, QStringLiteral("CLIENTE"), QString());
    imprime("list of CLIENTE", classe, ms(t), QStringLiteral("R2"), pasta);
    t.restart();
    auto etiquetas = ListasClientes::linhas(ListasClientes::Entrada::Etiquetas, QStringLiteral("CLIENTE"), QString());
    imprime("labels of CLIENTE", etiquetas, ms(t), QStringLiteral("R4"), pasta);
    t.restart();
    // "0042" is the four-digit code the generation gives customer 42.
    auto endereco = ListasClientes::linhas(ListasClientes::Entrada::Endereco, QString(), QStringLiteral("0042"));
    imprime("one address", endereco, ms(t), QStringLiteral("R3"), pasta);
    t.restart();
    // 5 is the month, May.
    auto mes = ListasClientes::aniversariantes(5, ListasClientes::Formato::Etiqueta);
    imprime("May birthday labels", mes, ms(t), QStringLiteral("R4"), pasta);
    t.restart();
    auto cartas = ListasClientes::aniversariantes(5, ListasClientes::Formato::Carta);
    imprime("May birthday letters", cartas, ms(t), QStringLiteral("R4x"), pasta);

    // The record card as the register prints it: the customer's columns in the heading, the dependants as
    // the lines.
    t.restart();
    const auto cartao = ListasClientes::ficha(QStringLiteral("0042"));
    // The print is tried only when the card was read and holds something; its columns go in as the
    // heading, and `filtroDependentes` limits the DEPE lines to that customer.
    const bool ficha = cartao && !cartao->isEmpty() &&
                       ImprimeRelatorio({QStringLiteral("INDI"), QStringLiteral("DEPE"),
                                         ListasClientes::filtroDependentes(*cartao), std::nullopt, *cartao},
                                        Destino::Pdf, QDir(pasta).filePath(QStringLiteral("INDI.pdf")));
    // This time spans both the card reading and the PDF.
    const double tempoFicha = ms(t);
    std::printf("record card: %.1f ms (%s)\n", tempoFicha, ficha ? "ok" : "FAILED");
    bench::resultado("customer print: record card", ficha ? tempoFicha : 1e9, 2000);
    return 0;
}
