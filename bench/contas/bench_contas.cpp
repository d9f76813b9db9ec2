// The accounts of a store that has sold for ten years: about 300,000 accounts, most of them posted by
// counter sales (settled receivables and open instalments), the rest typed at the accounts window.
// Times the day's movement (the rules and the accounts window filling its list), a year of settled
// accounts read and summed by due date, the recording of an account (the rules and the window), the
// repeat of the last account and the opening of the window, and prints the query plans.
//
//   bench_contas [data folder]
//
// The accounts are generated the first time in the folder (default tavra-bench-contas in the temporary
// folder) and reused afterwards; the folder of bench_estoque's store may be given instead.

#include "accounts/contas.h"
#include "accounts/lancamentoconta.h"
#include "accounts/movimentodia.h"
#include "accounts/pesquisacontas.h"
#include "common/banco.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "comum/loja.h"
#include "comum/medicao.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace tavra;

namespace {

const QDate Inicio(2015, 1, 1);
constexpr int Dias = 3652;

bool geraContas(int quantas)
{
    Transacao t;
    QSqlQuery q(Banco::db());
    if (!q.prepare(QStringLiteral("INSERT INTO CONTAS (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, GRUPO, "
                                  "BX, PG, VP, VENDA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    QRandomGenerator r(20240315);
    const QStringList formas{"DINHEIRO", "CARTÃO", "CHEQUE", "CREDIÁRIO"};
    int venda = 0;
    for (int i = 1; i <= quantas; ++i) {
        const QDate dia = Inicio.addDays(qint64(i) * Dias / quantas);
        const int tipo = int(r.bounded(10));
        const qint64 valor = qint64(r.bounded(1000, 500000)) * 100;
        QString d1 = QStringLiteral("Receber"), bx = QStringLiteral("F"), vendaNr, d6, d10;
        QDate d3 = dia, pg = dia;
        if (tipo < 6) { // a sale paid at the counter
            vendaNr = QStringLiteral("%1").arg(++venda, 8, 10, QLatin1Char('0'));
            d6 = QStringLiteral("Venda Balcão");
            d10 = QStringLiteral("Venda");
        } else if (tipo < 8) { // an instalment, open or received later
            vendaNr = QStringLiteral("%1").arg(venda, 8, 10, QLatin1Char('0'));
            d6 = QStringLiteral("Venda Balcão Nr: ") + vendaNr;
            d10 = QStringLiteral("Venda parcelada");
            d3 = dia.addDays(30 * (1 + int(r.bounded(4))));
            bx = d3 < QDate(2024, 6, 1) ? QStringLiteral("F") : QStringLiteral("A");
            pg = bx == QLatin1String("F") ? d3 : QDate();
        } else { // typed at the accounts window
            d1 = tipo == 8 ? QStringLiteral("Pagar") : QStringLiteral("Receber");
            d6 = QStringLiteral("ALUGUEL");
            d3 = dia.addDays(int(r.bounded(60)));
            bx = r.bounded(2) ? QStringLiteral("F") : QStringLiteral("A");
            pg = bx == QLatin1String("F") ? d3 : QDate();
        }
        const QString iso = dia.toString(Qt::ISODate);
        const QVariant nulo(QMetaType(QMetaType::QString));
        for (const QVariant& v :
             {QVariant(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))), QVariant(d1), QVariant(iso),
              QVariant(d3.toString(Qt::ISODate)), QVariant(vendaNr), QVariant(valor), QVariant(d6),
              QVariant(formas[int(r.bounded(4))]), vendaNr.isEmpty() ? nulo : QVariant(QString()),
              QVariant(QStringLiteral("CLIENTE %1").arg(r.bounded(9000))), QVariant(d10), QVariant(QString()),
              QVariant(d10), QVariant(bx), pg.isValid() ? QVariant(pg.toString(Qt::ISODate)) : nulo,
              pg.isValid() ? QVariant(valor) : QVariant(QMetaType(QMetaType::LongLong)), QVariant(vendaNr)})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return t.confirma();
}

void plano(const char* o_que, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Banco::sql(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, valores);
    std::printf("  plan of %s:", o_que);
    while (q.next())
        std::printf(" [%s]", qPrintable(q.value(3).toString()));
    std::printf("\n");
}

// A year of settled receivables by due date, as the search of settled accounts lists them: every column
// of its list read row by row, and both totals.
QPair<int, Money> anoBaixado(int ano)
{
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT D3, D4, D5, VP, PG, D7, D9, CODIGO, D6 FROM CONTAS WHERE D3 >= ? AND D3 < ? "
                             "AND BX = ? AND D1 = ? ORDER BY D3"));
    for (const QVariant& v :
         {QVariant(QStringLiteral("%1-01-01").arg(ano)), QVariant(QStringLiteral("%1-01-01").arg(ano + 1)),
          QVariant(TituloConta::Baixada), QVariant(TituloConta::Receber)})
        q.addBindValue(v);
    q.exec();
    int n = 0;
    Money d5, vp;
    QStringList linha;
    while (q.next()) {
        ++n;
        linha.clear();
        for (int i = 0; i < 9; ++i)
            linha << q.value(i).toString();
        d5 += Money::fromDb(q.value(2));
        vp += Money::fromDb(q.value(3));
    }
    return {n, d5 + vp};
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-contas"));
    if (!bench::abreLoja(pasta, false))
        return 1;
    if (bench::conta("CONTAS") < 100000) {
        std::printf("generating 300000 accounts in %s ...\n", qPrintable(pasta));
        if (!geraContas(300000)) {
            std::fprintf(stderr, "generation failed\n");
            return 1;
        }
    }
    std::printf("store: %lld accounts\n", bench::conta("CONTAS"));
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        return Mensagem::Retorno{Mensagem::Resposta::Sim, {}};
    });

    // A busy day: the one with most settled accounts.
    const QDate dia = QDate::fromString(
        Banco::valor(QStringLiteral("SELECT D2 FROM CONTAS WHERE BX = 'F' GROUP BY D2 ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString(),
        Qt::ISODate);
    Relogio::define(dia);
    const auto m = MovimentoDia::doDia(dia);
    const double movimento = bench::mediana(9, [&] { MovimentoDia::doDia(dia); });
    std::printf("day movement of %s (%lld credits, %lld debits): %.2f ms\n", qPrintable(dia.toString(Qt::ISODate)),
                qint64(m->creditos.size()), qint64(m->debitos.size()), movimento);
    bench::resultado("accounts: day movement (rules)", movimento, 5, qint64(m->creditos.size() + m->debitos.size()));
    plano("the day movement",
          QStringLiteral("SELECT * FROM CONTAS WHERE D2 >= ? AND D2 < ? AND BX = ? AND D1 IN (?, ?) ORDER BY CODIGO"),
          {dia.toString(Qt::ISODate), dia.addDays(1).toString(Qt::ISODate), TituloConta::Baixada, TituloConta::Receber,
           TituloConta::Pagar});

    // The last whole year of settled receivables, as the search of settled accounts lists it (by due date).
    const int ano = bench::ultimoAno("CONTAS", "D3", "BX = 'F' AND D1 = 'Receber'");
    const QDate de(ano, 1, 1), ate(ano, 12, 31);
    const auto baixadas = [&] {
        return PesquisaContas::baixadas(TituloConta::Receber, de, ate, PesquisaContas::Ordem::Vencimento);
    };
    const qsizetype noAno = baixadas().value_or(QList<TituloConta>()).size();
    const double umAno = bench::mediana(5, [&] { baixadas(); });
    std::printf("settled receivables due in %d, listed (%lld accounts): %.1f ms\n", ano, qint64(noAno), umAno);
    bench::resultado("accounts: a year of settled receivables", umAno, 300, noAno);
    std::printf("the same year listed and summed by hand, for comparison: %.1f ms\n",
                bench::mediana(5, [ano] { anoBaixado(ano); }));
    {
        const std::clock_t c0 = std::clock();
        baixadas();
        std::printf("  the year listed: %.1f ms of processor time\n",
                    1000.0 * double(std::clock() - c0) / CLOCKS_PER_SEC);
    }
    plano("the year",
          QStringLiteral("SELECT * FROM CONTAS WHERE BX = ? AND D1 = ? AND D3 >= ? AND D3 <= ? ORDER BY D3, CODIGO"),
          {TituloConta::Baixada, TituloConta::Receber, de.toString(Qt::ISODate), ate.toString(Qt::ISODate)});

    const double abertura = bench::mediana(3, [] {
        auto* w = new Contas;
        w->show();
        QApplication::processEvents();
        delete w;
    });
    std::printf("accounts window opened: %.1f ms\n", abertura);
    bench::resultado("accounts window opened", abertura, 300);
    auto* w = new Contas;
    w->show();
    QApplication::processEvents();
    const double movimentoJanela = bench::mediana(9, [w] { w->movimentoDeHoje(); });
    std::printf("window: movement of the day filled: %.2f ms\n", movimentoJanela);
    bench::resultado("accounts window: day movement", movimentoJanela, 5,
                     qint64(m->creditos.size() + m->debitos.size()));

    std::printf("window: \"Novo\" (fields emptied, movement filled): %.2f ms\n", bench::mediana(9, [w] { w->novo(); }));
    std::printf("next account number: %.2f ms\n", bench::mediana(9, [] { TituloConta::proximoCodigo(); }));
    std::printf("repeat of the last account: %.2f ms\n", bench::mediana(9, [] { LancamentoConta::repeteUltima(); }));

    const QString antes = Banco::valor(QStringLiteral("SELECT MAX(CODIGO) FROM CONTAS")).toString();
    std::printf("account recorded (rules): %.2f ms\n", bench::mediana(15, [] {
                    TituloConta c;
                    c.operacao = TituloConta::Pagar;
                    c.emissao = c.vencimento = Relogio::hoje();
                    c.valor = Money::fromReais(150);
                    c.historico = QStringLiteral("LUZ");
                    static_cast<void>(LancamentoConta::grava(c));
                }));
    const double gravacao = bench::mediana(9, [w] {
        w->findChild<QWidget*>(QStringLiteral("D6"))->setProperty("currentText", QStringLiteral("LUZ"));
        w->grava();
    });
    std::printf("account recorded from the window, movement refilled: %.2f ms\n", gravacao);
    bench::resultado("accounts window: save", gravacao, 20);
    Transacao limpa;
    if (!Banco::exec(QStringLiteral("DELETE FROM CONTAS WHERE CODIGO > ?"), {antes}) || !limpa.confirma())
        qFatal("statement failed");
    delete w;
    return 0;
}
