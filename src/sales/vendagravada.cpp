#include "vendagravada.h"

#include "accounts/baixaconta.h"
#include "accounts/tituloconta.h"
#include "cash/lancamentocaixa.h"
#include "common/banco.h"
#include "common/numeracao.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/tamanhos.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

const QString GravaVenda::HistoricoVenda = QStringLiteral("Venda Balcão");
const QString GravaVenda::HistoricoEntrada = QStringLiteral("Entrada - Venda Balcão");
const QString GravaVenda::HistoricoParcela = QStringLiteral("Venda Balcão Nr: ");
const QString GravaVenda::HistoricoEstorno = QStringLiteral("Estono - ");
const QString GravaVenda::MarcaVenda = QStringLiteral("Venda");
const QString GravaVenda::MarcaParcelada = QStringLiteral("Venda parcelada");
const QString GravaVenda::MarcaEstorno = QStringLiteral("Estorno Venda");
const QString GravaVenda::DescontoPercentual = QStringLiteral("%");
const QString GravaVenda::DescontoReais = QStringLiteral("R$");

namespace {

QDate leData(const QVariant& v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Text as the sale stores it: a field left empty is stored empty, never as a missing value.
QString texto(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

QString numeroComZeros(qint64 n, int largura)
{
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

// Where a sale number leaves a mark in the sale's own tables: its items and headers, and the last number
// given. The accounts and the cash entry it posted outlive a reversal too; accounts and cash say which
// numbers they carry.
struct Marca
{
    const char* tabela;
    const char* coluna;
};
constexpr Marca MarcasDoNumero[] = {{"VENDA", "CODIGO"}, {"VENDA1", "CODIGO"}, {"VENDANUM", "ULTIMO"}};

// The next sale number: above every number the store ever gave. Read inside the recording's transaction,
// which holds the write lock, so two tills recording at once get two numbers.
std::optional<QString> proximoNumero()
{
    qint64 maior = 0;
    for (const Marca& m : MarcasDoNumero) {
        const std::optional<qint64> n =
            maiorNumeroGravado(QLatin1String(m.tabela), QLatin1String(m.coluna), GravaVenda::LarguraNumero);
        if (!n)
            return std::nullopt;
        maior = qMax(maior, *n);
    }
    for (const auto& maiorFora : {&TituloConta::maiorVenda, &LancamentoCaixa::maiorVenda}) {
        const std::optional<qint64> n = maiorFora(GravaVenda::LarguraNumero);
        if (!n)
            return std::nullopt;
        maior = qMax(maior, *n);
    }
    const QString r = numeroComZeros(maior + 1, GravaVenda::LarguraNumero);
    if (r.size() > GravaVenda::LarguraNumero)
        return std::nullopt;
    return r;
}

// Whether anything of the store already carries the number; none when it cannot be read.
std::optional<bool> numeroUsado(const QString& numero)
{
    QStringList partes;
    QVariantList valores;
    for (const Marca& m : MarcasDoNumero) {
        partes << QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                      .arg(QLatin1String(m.tabela), Banco::identificador(QLatin1String(m.coluna)));
        valores << numero;
    }
    const std::optional<bool> aqui =
        Banco::existe(partes.join(QLatin1String(" UNION ALL ")) + QStringLiteral(" LIMIT 1"), valores);
    if (!aqui || *aqui)
        return aqui;
    const std::optional<bool> nasContas = TituloConta::temVenda(numero);
    if (!nasContas || *nasContas)
        return nasContas;
    return LancamentoCaixa::temVenda(numero);
}

bool guardaNumero(const QString& numero)
{
    const std::optional<int> n = Banco::atualiza(QStringLiteral("VENDANUM"), {{QStringLiteral("ULTIMO"), numero}}, {});
    if (!n)
        return false;
    return *n > 0 || Banco::insere(QStringLiteral("VENDANUM"), {{QStringLiteral("ULTIMO"), numero}});
}

// The instalment count as the sale stores it: empty for a sale without instalments.
QString quantasParcelas(const VendaEmCurso& venda)
{
    return venda.parcelas().isEmpty() ? QString() : QString::number(venda.parcelas().size());
}

bool gravaItens(const VendaEmCurso& venda, const QString& numero, const QDate& dia)
{
    const Banco::Colunas comuns{{QStringLiteral("CODIGO"), numero},
                                {QStringLiteral("NOME"), texto(venda.nomeCliente())},
                                {QStringLiteral("DATA"), iso(dia)},
                                {QStringLiteral("VENDEDOR"), texto(venda.vendedor())},
                                {QStringLiteral("PAGAMENTO"), texto(venda.formaPagamento())},
                                {QStringLiteral("VALOR"), venda.total().toDb()},
                                {QStringLiteral("PARCELA"), texto(quantasParcelas(venda))}};
    for (const VendaEmCurso::Item& item : venda.itens()) {
        Banco::Colunas c = comuns;
        c += {{QStringLiteral("QTDA"), item.quantidade},    {QStringLiteral("REFERENCIA"), item.referencia()},
              {QStringLiteral("V1"), item.texto()},         {QStringLiteral("V2"), texto(item.tamanho)},
              {QStringLiteral("V3"), item.unitario.toDb()}, {QStringLiteral("V4"), item.total().toDb()}};
        // The pieces go to the column of their size position, so the stock of each size is a plain sum.
        for (int p = 1; p <= NumeroTamanhos; ++p)
            c.append({QStringLiteral("X%1").arg(p), item.posicao() == p ? item.quantidade : qint64(0)});
        if (!Banco::insere(QStringLiteral("VENDA"), c))
            return false;
    }
    return true;
}

bool gravaCabecalho(const VendaEmCurso& venda, const QString& numero, const QDate& dia)
{
    const bool percentual = venda.formaDesconto() == VendaEmCurso::FormaDesconto::Percentual;
    const Banco::Colunas comuns{
        {QStringLiteral("CODIGO"), numero},
        {QStringLiteral("W1"), venda.subtotal().toDb()},
        {QStringLiteral("W2"), percentual ? QVariant(venda.taxaDesconto().raw()) : venda.valorDesconto().toDb()},
        {QStringLiteral("W2FORMA"), percentual ? GravaVenda::DescontoPercentual : GravaVenda::DescontoReais},
        {QStringLiteral("W3"), venda.total().toDb()},
        {QStringLiteral("W4"), venda.valorPago().toDb()},
        {QStringLiteral("W5"), venda.troco().toDb()},
        {QStringLiteral("W6"), venda.saldo().toDb()},
        {QStringLiteral("DATA"), iso(dia)},
        {QStringLiteral("VENDEDOR"), texto(venda.vendedor())},
        {QStringLiteral("C1"), texto(venda.nomeCliente())},
        {QStringLiteral("C2"), texto(venda.telefone())},
        {QStringLiteral("C3"), texto(venda.documento())}};
    // A sale without instalments is one row with its payment form; a sale in instalments one row per
    // instalment, each repeating the sale's figures.
    if (venda.parcelas().isEmpty()) {
        Banco::Colunas c = comuns;
        c += {{QStringLiteral("K1"), QStringLiteral("")},
              {QStringLiteral("K4"), texto(venda.formaPagamento())},
              {QStringLiteral("K5"), QStringLiteral("")}};
        return Banco::insere(QStringLiteral("VENDA1"), c);
    }
    for (const VendaEmCurso::Parcela& p : venda.parcelas()) {
        Banco::Colunas c = comuns;
        c += {{QStringLiteral("K1"), QString::number(p.numero)},
              {QStringLiteral("K2"), iso(p.vencimento)},
              {QStringLiteral("K3"), p.valor.toDb()},
              {QStringLiteral("K4"), texto(p.documento)},
              {QStringLiteral("K5"), texto(p.formaPagamento)}};
        if (!Banco::insere(QStringLiteral("VENDA1"), c))
            return false;
    }
    return true;
}

// An account received on the day of the sale.
TituloConta recebida(const VendaEmCurso& venda, const QString& numero, const QDate& dia, const Money& valor,
                     const QString& historico)
{
    TituloConta c;
    c.operacao = TituloConta::Receber;
    c.emissao = dia;
    c.vencimento = dia;
    c.documento = numero;
    c.valor = valor;
    c.historico = historico;
    c.tipo = venda.formaPagamento();
    c.vendedor = venda.vendedor();
    c.pessoa = venda.nomeCliente();
    c.telefone = GravaVenda::MarcaVenda;
    c.grupo = GravaVenda::MarcaVenda;
    c.bx = TituloConta::Baixada;
    c.pg = dia;
    c.vp = valor;
    c.venda = numero;
    return c;
}

bool insereContas(QList<TituloConta>& contas)
{
    for (TituloConta& c : contas) {
        if (!TituloConta::insere(c))
            return false;
    }
    return true;
}

} // namespace

QList<TituloConta> GravaVenda::contasDaVenda(const VendaEmCurso& venda, const QString& numero, const QDate& dia)
{
    if (venda.parcelas().isEmpty())
        return {recebida(venda, numero, dia, venda.total(), HistoricoVenda)};
    QList<TituloConta> contas;
    if (!venda.valorPago().isZero())
        contas.append(recebida(venda, numero, dia, venda.valorPago(), HistoricoEntrada));
    for (const VendaEmCurso::Parcela& p : venda.parcelas()) {
        TituloConta c;
        c.operacao = TituloConta::Receber;
        c.emissao = dia;
        c.vencimento = p.vencimento;
        c.documento = numero;
        c.valor = p.valor;
        c.historico = HistoricoParcela + numero;
        c.tipo = venda.formaPagamento();
        c.vendedor = venda.vendedor();
        c.pessoa = venda.nomeCliente();
        c.telefone = MarcaParcelada;
        c.grupo = MarcaParcelada;
        c.nome = QString();
        c.bx = TituloConta::Aberta;
        c.venda = numero;
        contas.append(c);
    }
    return contas;
}

Money GravaVenda::valorCaixa(const VendaEmCurso& venda)
{
    // The money that stayed in the till: what was handed over less the change. A sale without
    // instalments closed with no amount typed was paid in full.
    if (venda.parcelas().isEmpty() && venda.valorPago().isZero())
        return venda.total();
    return venda.valorPago() - venda.troco();
}

std::optional<QString> GravaVenda::grava(const VendaEmCurso& venda)
{
    if (venda.itens().isEmpty() || venda.confere() || venda.formaPagamento().isEmpty() || venda.vendedor().isEmpty())
        return std::nullopt;
    Transacao t;
    if (!t.iniciada())
        return std::nullopt;
    const std::optional<QString> numero = proximoNumero();
    if (!numero)
        return std::nullopt;
    // The number must be new: finding it in use means the store is not as the numbering expects, and a
    // sale recorded over another would mix the two.
    const std::optional<bool> usado = numeroUsado(*numero);
    if (!usado || *usado)
        return std::nullopt;

    const QDate dia = Relogio::hoje();
    if (!gravaItens(venda, *numero, dia) || !gravaCabecalho(venda, *numero, dia))
        return std::nullopt;
    QList<TituloConta> contas = contasDaVenda(venda, *numero, dia);
    if (!insereContas(contas))
        return std::nullopt;

    LancamentoCaixa caixa;
    caixa.a1 = dia;
    caixa.a2 = LancamentoCaixa::Credito;
    caixa.a3 = *numero;
    caixa.a4 = venda.formaPagamento();
    caixa.a5 = valorCaixa(venda);
    caixa.a6 = venda.nomeCliente();
    caixa.plano = venda.vendedor();
    caixa.venda = *numero;
    if (!LancamentoCaixa::insere(caixa))
        return std::nullopt;

    if (!guardaNumero(*numero) || !t.confirma())
        return std::nullopt;
    return numero;
}

std::optional<QString> GravaVenda::avisoEstorno(const QString& numero)
{
    const QString n = numero.trimmed();
    const std::optional<bool> existe =
        Banco::existe(QStringLiteral("SELECT 1 FROM VENDA1 WHERE CODIGO = ? LIMIT 1"), {n});
    if (!existe)
        return std::nullopt;
    // A sale reversed meanwhile left its cash entry behind; the reversal itself says it is gone.
    if (!*existe)
        return QString();
    const std::optional<QList<LancamentoCaixa>> caixa = LancamentoCaixa::daVenda(n);
    const std::optional<QString> contas = BaixaConta::avisoEstornoVenda(n, {MarcaVenda, MarcaEstorno});
    if (!caixa || !contas)
        return std::nullopt;
    QStringList balcao;
    for (const LancamentoCaixa& l : *caixa) {
        if (l.a5.isZero())
            continue;
        balcao << QStringLiteral("%1 em %2, %3 %4 no caixa")
                      .arg(l.a5.toString(), l.a1.toString(QStringLiteral("dd/MM/yyyy")),
                           l.a2 == LancamentoCaixa::Debito ? QStringLiteral("débito") : QStringLiteral("crédito"),
                           l.codigo);
    }
    if (balcao.isEmpty())
        return contas;
    const QString pago = QStringLiteral("Pago no balcão: %1.\n").arg(balcao.join(QStringLiteral("; ")));
    if (!contas->isEmpty())
        return pago + *contas;
    return pago + QStringLiteral("O estorno apaga a venda; o que foi pago fica no caixa: estorne o caixa à parte, se "
                                 "for o caso.\n");
}

bool GravaVenda::estorna(const QString& numero, bool* naoEncontrada, const std::optional<QString>& nomeado,
                         std::optional<QString>* mudou)
{
    if (naoEncontrada)
        *naoEncontrada = false;
    if (mudou)
        mudou->reset();
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return false;
    Transacao t;
    if (!t.iniciada())
        return false;

    // The reversal's trace names the sale's salesperson, payment form and customer, as recorded.
    QString vendedor, forma, cliente;
    QSqlQuery itens = Banco::sql(
        QStringLiteral("SELECT VENDEDOR, PAGAMENTO, NOME FROM VENDA WHERE CODIGO = ? ORDER BY rowid LIMIT 1"), {n});
    if (!itens.isActive())
        return false;
    if (itens.next()) {
        vendedor = Banco::texto(itens.value(0));
        forma = Banco::texto(itens.value(1));
        cliente = Banco::texto(itens.value(2));
    } else {
        // Every item may have gone back through exchanges; the header still says whose sale it was.
        QSqlQuery cab = Banco::sql(
            QStringLiteral("SELECT VENDEDOR, K2, K4, K5, C1 FROM VENDA1 WHERE CODIGO = ? ORDER BY rowid LIMIT 1"), {n});
        if (!cab.isActive())
            return false;
        if (!cab.next()) {
            if (naoEncontrada)
                *naoEncontrada = true;
            return false;
        }
        vendedor = Banco::texto(cab.value(0));
        forma = Banco::texto(cab.value(1)).isEmpty() ? Banco::texto(cab.value(2)) : Banco::texto(cab.value(3));
        cliente = Banco::texto(cab.value(4));
    }

    // What the clerk was told stays in the cash book is read again under the store's lock: an instalment settled
    // by another till while the question was up is never deleted without a word.
    if (nomeado) {
        const std::optional<QString> agora = avisoEstorno(n);
        if (!agora)
            return false;
        if (*agora != *nomeado) {
            if (mudou)
                *mudou = *agora;
            return false;
        }
    }

    // Only the accounts this sale posted go: an account typed by hand keeps its document number.
    for (const char* tabela : {"VENDA", "VENDA1"}) {
        if (!Banco::apaga(QLatin1String(tabela), {{QStringLiteral("CODIGO"), n}}))
            return false;
    }
    if (!TituloConta::apagaDaVenda(n))
        return false;

    const QDate dia = Relogio::hoje();
    TituloConta rastro;
    rastro.operacao = TituloConta::Receber;
    rastro.emissao = dia;
    rastro.vencimento = dia;
    rastro.documento = n;
    rastro.valor = Money();
    rastro.historico = HistoricoEstorno + vendedor;
    rastro.tipo = forma;
    rastro.vendedor = vendedor;
    rastro.pessoa = cliente;
    rastro.telefone = MarcaEstorno;
    rastro.grupo = MarcaEstorno;
    rastro.bx = TituloConta::Baixada;
    rastro.pg = dia;
    rastro.vp = Money();
    rastro.venda = n;
    QList<TituloConta> contas{rastro};
    return insereContas(contas) && t.confirma();
}

ListaOpcoes GravaVenda::listaFormasPagamento()
{
    return ListaOpcoes(QStringLiteral("A1"));
}

std::optional<QStringList> GravaVenda::formasPagamento()
{
    return Banco::textos(QStringLiteral("SELECT A1 FROM A1 ORDER BY A1 COLLATE %1").arg(QLatin1String(Banco::Colacao)));
}

std::optional<QString> GravaVenda::formaPagamentoCadastrada(const QString& nome)
{
    const QString procurado = Banco::dobra(nome.trimmed());
    if (procurado.isEmpty())
        return QString();
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1 FROM A1"));
    if (!q.isActive())
        return std::nullopt;
    while (q.next()) {
        const QString forma = Banco::texto(q.value(0));
        if (Banco::dobra(forma.trimmed()) == procurado)
            return forma;
    }
    if (q.lastError().isValid())
        return std::nullopt;
    return QString();
}

std::optional<VendaGravada> GravaVenda::carrega(const QString& numero)
{
    const QString n = numero.trimmed();
    VendaGravada v;
    QString formaItens;
    QSqlQuery itens = Banco::sql(QStringLiteral("SELECT CODIGO, DATA, QTDA, V1, V2, V3, V4, PAGAMENTO FROM VENDA "
                                                "WHERE CODIGO = ? ORDER BY rowid"),
                                 {n});
    if (!itens.isActive())
        return std::nullopt;
    while (itens.next()) {
        v.numero = Banco::texto(itens.value(0));
        v.data = leData(itens.value(1));
        v.itens.append({itens.value(2).toDouble(), Banco::texto(itens.value(3)), Banco::texto(itens.value(4)),
                        Money::fromDb(itens.value(5)), Money::fromDb(itens.value(6))});
        formaItens = Banco::texto(itens.value(7));
    }

    QString formaCabecalho;
    QSqlQuery cab = Banco::sql(QStringLiteral("SELECT * FROM VENDA1 WHERE CODIGO = ? ORDER BY rowid"), {n});
    if (!cab.isActive())
        return std::nullopt;
    while (cab.next()) {
        const QSqlRecord r = cab.record();
        v.numero = Banco::texto(r.value(QStringLiteral("CODIGO")));
        if (!v.data.isValid())
            v.data = leData(r.value(QStringLiteral("DATA")));
        v.subtotal = Money::fromDb(r.value(QStringLiteral("W1")));
        v.desconto = Money::fromDb(r.value(QStringLiteral("W2")));
        v.total = Money::fromDb(r.value(QStringLiteral("W3")));
        v.valorPago = Money::fromDb(r.value(QStringLiteral("W4")));
        v.troco = Money::fromDb(r.value(QStringLiteral("W5")));
        v.saldo = Money::fromDb(r.value(QStringLiteral("W6")));
        v.formaDesconto = Banco::texto(r.value(QStringLiteral("W2FORMA")));
        v.vendedor = Banco::texto(r.value(QStringLiteral("VENDEDOR")));
        v.cliente = Banco::texto(r.value(QStringLiteral("C1")));
        v.telefone = Banco::texto(r.value(QStringLiteral("C2")));
        v.documento = Banco::texto(r.value(QStringLiteral("C3")));
        // An instalment's row has its due date; the one row of a sale without instalments has none.
        const QDate vencimento = leData(r.value(QStringLiteral("K2")));
        if (vencimento.isValid()) {
            v.parcelas.append(
                {Banco::texto(r.value(QStringLiteral("K1"))), vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                 Money::fromDb(r.value(QStringLiteral("K3"))).toString(), Banco::texto(r.value(QStringLiteral("K4"))),
                 Banco::texto(r.value(QStringLiteral("K5")))});
            formaCabecalho = Banco::texto(r.value(QStringLiteral("K5")));
        } else {
            formaCabecalho = Banco::texto(r.value(QStringLiteral("K4")));
        }
    }
    v.formaPagamento = formaItens.isEmpty() ? formaCabecalho : formaItens;
    return v;
}

namespace {

// The salesperson and customer of a search, compared exactly (ANA is not Ana), added to a condition.
void condicaoNomes(const GravaVenda::FiltroVendas& f, QString& onde, QVariantList& valores)
{
    if (!f.vendedor.trimmed().isEmpty()) {
        onde += QStringLiteral(" AND VENDEDOR = ?");
        valores << f.vendedor.trimmed();
    }
    if (!f.cliente.trimmed().isEmpty()) {
        onde += QStringLiteral(" AND NOME = ?");
        valores << f.cliente.trimmed();
    }
}

// The sales of a search as a condition over the sale items: whole days (a day stored with a time of day
// still falls in its day) and the names.
void condicaoPesquisa(const GravaVenda::FiltroVendas& f, QString& onde, QVariantList& valores)
{
    onde = QStringLiteral("DATA >= ? AND DATA < ?");
    valores = {iso(f.de), iso(f.ate.addDays(1))};
    condicaoNomes(f, onde, valores);
}

bool filtroValido(const GravaVenda::FiltroVendas& f)
{
    return f.de.isValid() && f.ate.isValid();
}

} // namespace

std::optional<QList<VendaPesquisada>> GravaVenda::pesquisa(const QDate& de, const QDate& ate, const QString& vendedor,
                                                           const QString& cliente)
{
    QList<VendaPesquisada> r;
    const FiltroVendas filtro{de, ate, vendedor, cliente};
    if (!filtroValido(filtro))
        return r;
    QString onde;
    QVariantList valores;
    condicaoPesquisa(filtro, onde, valores);
    QString sql = QStringLiteral("SELECT CODIGO, DATA, NOME, VENDEDOR, VALOR, PAGAMENTO FROM VENDA WHERE ") + onde;
    // One line per sale: every item row repeats the sale's figures, VALOR being the whole sale's total.
    sql += QStringLiteral(" GROUP BY CODIGO, DATA, NOME, VENDEDOR, PAGAMENTO, VALOR ORDER BY DATA, CODIGO");
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    while (q.next())
        r.append({Banco::texto(q.value(0)), leData(q.value(1)), Banco::texto(q.value(2)), Banco::texto(q.value(3)),
                  Money::fromDb(q.value(4)), Banco::texto(q.value(5))});
    return r;
}

namespace {

// The sales of the search from the sale `primeira` to the sale `ultima` (day and number as stored), one line a
// sale with its key. Every item row repeats the sale's figures, VALOR being the whole sale's total. The
// items are read between those two alone: bounds of the period as well would let the index be searched to
// the end of the period (ten years of items for a page of two days).
std::optional<QList<GravaVenda::VendaLida>> vendasEntre(const GravaVenda::FiltroVendas& filtro,
                                                        const GravaVenda::ChaveVenda& primeira,
                                                        const GravaVenda::ChaveVenda& ultima)
{
    QString onde = QStringLiteral("DATA >= ? AND DATA <= ? AND (DATA, CODIGO) >= (?, ?) AND (DATA, CODIGO) <= (?, ?)");
    QVariantList valores{primeira.dia, ultima.dia, primeira.dia, primeira.numero, ultima.dia, ultima.numero};
    condicaoNomes(filtro, onde, valores);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, DATA, NOME, VENDEDOR, VALOR, PAGAMENTO FROM VENDA WHERE %1 "
                                            "GROUP BY DATA, CODIGO, NOME, VENDEDOR, PAGAMENTO, VALOR "
                                            "ORDER BY DATA, CODIGO, NOME, VENDEDOR, PAGAMENTO, VALOR")
                                 .arg(onde),
                             valores);
    if (!q.isActive())
        return std::nullopt;
    QList<GravaVenda::VendaLida> r;
    while (q.next()) {
        const QString numero = Banco::texto(q.value(0));
        r.append({{q.value(1), numero},
                  {numero, leData(q.value(1)), Banco::texto(q.value(2)), Banco::texto(q.value(3)),
                   Money::fromDb(q.value(4)), Banco::texto(q.value(5))}});
    }
    return r;
}

} // namespace

std::optional<QList<VendaPesquisada>> GravaVenda::pesquisaPagina(const FiltroVendas& filtro,
                                                                 std::optional<ChaveVenda>& depoisDe, int limite)
{
    QList<VendaPesquisada> r;
    const auto lidas = pesquisaTrecho(filtro, ModeloPaginado::Ancora::Depois, depoisDe, 0, limite);
    if (!lidas)
        return std::nullopt;
    for (const VendaLida& v : *lidas)
        r.append(v.venda);
    if (!lidas->isEmpty())
        depoisDe = lidas->last().chave;
    return r;
}

std::optional<QList<GravaVenda::VendaLida>> GravaVenda::pesquisaTrecho(const FiltroVendas& filtro,
                                                                       ModeloPaginado::Ancora ancora,
                                                                       const std::optional<ChaveVenda>& vizinha,
                                                                       int pular, int limite)
{
    using Ancora = ModeloPaginado::Ancora;
    if (!filtroValido(filtro) || limite <= 0)
        return QList<VendaLida>();
    QString onde;
    QVariantList valores;
    condicaoPesquisa(filtro, onde, valores);
    if (ancora == Ancora::Depois && vizinha) {
        onde += QStringLiteral(" AND DATA >= ? AND (DATA, CODIGO) > (?, ?)");
        valores << vizinha->dia << vizinha->dia << vizinha->numero;
    } else if (ancora == Ancora::Antes && vizinha) {
        onde += QStringLiteral(" AND DATA <= ? AND (DATA, CODIGO) < (?, ?)");
        valores << vizinha->dia << vizinha->dia << vizinha->numero;
    }
    // First the sales of the page, from the index of day and number (backwards for the pages read from the
    // end); then their lines.
    const bool paraTras = ancora == Ancora::Antes || ancora == Ancora::Fim;
    QString sql = QStringLiteral("SELECT DATA, CODIGO FROM VENDA WHERE %1 GROUP BY DATA, CODIGO ORDER BY %2 LIMIT ?")
                      .arg(onde, paraTras ? QStringLiteral("DATA DESC, CODIGO DESC") : QStringLiteral("DATA, CODIGO"));
    valores << limite;
    if (ancora == Ancora::Posicao && pular > 0) {
        sql += QStringLiteral(" OFFSET ?");
        valores << pular;
    }
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    std::optional<ChaveVenda> primeira, ultima;
    while (q.next()) {
        ultima = ChaveVenda{q.value(0), Banco::texto(q.value(1))};
        if (!primeira)
            primeira = ultima;
    }
    q.finish();
    if (!ultima)
        return QList<VendaLida>();
    return paraTras ? vendasEntre(filtro, *ultima, *primeira) : vendasEntre(filtro, *primeira, *ultima);
}

std::optional<GravaVenda::SomaVendas> GravaVenda::somaPesquisa(const FiltroVendas& filtro)
{
    SomaVendas s;
    if (!filtroValido(filtro))
        return s;
    QString onde;
    QVariantList valores;
    condicaoPesquisa(filtro, onde, valores);
    // Every item row of a sale repeats its customer, salesperson and payment form: without a name the sales
    // are told apart by day, number and total alone, and the database keeps them summed by day (VENDADIA), so
    // a period of ten years reads some thousands of days, not a million items.
    const bool porNome = !filtro.vendedor.trimmed().isEmpty() || !filtro.cliente.trimmed().isEmpty();
    QString vendas = QStringLiteral("SELECT VALOR AS V FROM VENDA WHERE %1 GROUP BY DATA, CODIGO, %2VALOR")
                         .arg(onde, porNome ? QStringLiteral("NOME, VENDEDOR, PAGAMENTO, ") : QString());
    QString resumo;
    QVariantList valoresResumo = valores;
    if (porNome) {
        // A total stored any other way than a whole number (a text, a fraction) is taken as the list reads it.
        resumo = QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN typeof(V) = 'integer' THEN V END), "
                                "SUM(typeof(V) NOT IN ('integer', 'null')) FROM (%1)")
                     .arg(vendas);
    } else {
        resumo = QStringLiteral("SELECT SUM(VENDAS), SUM(SOMA), SUM(OUTROS) FROM VENDADIA WHERE DIA >= ? AND DIA < ?");
        // The totals stored otherwise are read from the items of the days that have some.
        vendas = QStringLiteral("SELECT VALOR AS V FROM VENDA WHERE %1 AND DATA IN (SELECT DIA FROM VENDADIA "
                                "WHERE DIA >= ? AND DIA < ? AND OUTROS > 0) GROUP BY DATA, CODIGO, VALOR")
                     .arg(onde);
        valores += valores;
    }
    const auto soma = Banco::somaDinheiro(
        {resumo, valoresResumo},
        {QStringLiteral("SELECT V FROM (%1) WHERE typeof(V) NOT IN ('integer', 'null')").arg(vendas), valores});
    if (!soma)
        return std::nullopt;
    s.vendas = soma->linhas;
    s.total = soma->total;
    return s;
}

std::optional<QList<CompraCliente>> GravaVenda::historico(const QString& cliente)
{
    QList<CompraCliente> r;
    const QString nome = cliente.trimmed();
    if (nome.isEmpty())
        return r;
    // The customer's name is matched without regard to letter case, as the customer is one whoever typed it.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, DATA, V1, VALOR, PAGAMENTO FROM VENDA "
                                            "WHERE NOME_DOBRA = ? ORDER BY DATA DESC, CODIGO DESC, rowid"),
                             {Banco::dobra(nome)});
    if (!q.isActive())
        return std::nullopt;
    while (q.next())
        r.append({Banco::texto(q.value(0)), leData(q.value(1)), Banco::texto(q.value(2)), Money::fromDb(q.value(3)),
                  Banco::texto(q.value(4))});
    return r;
}

QString GravaVenda::formataNumero(const QString& digitado)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    const QString t = digitado.trimmed();
    if (!digitos.match(t).hasMatch())
        return digitado;
    QString semZeros = t;
    while (semZeros.size() > 1 && semZeros.startsWith(QLatin1Char('0')))
        semZeros.remove(0, 1);
    return semZeros.rightJustified(LarguraNumero, QLatin1Char('0'));
}

} // namespace tavra
