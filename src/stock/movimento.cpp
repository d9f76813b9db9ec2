#include "stock/movimento.h"

#include "common/banco.h"
#include "stock/quantidade.h"

#include <QDebug>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace tavra {

namespace {

bool numeroValido(const QString& codigo)
{
    if (codigo.size() != 8)
        return false;
    for (const QChar c : codigo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Whether two lines are the same goods: reference, pieces per size and cost.
bool mesmaLinha(const Movimento::Linha& x, const Movimento::Linha& y)
{
    return x.referencia == y.referencia && x.tamanhos == y.tamanhos && x.qtda == y.qtda && x.valor == y.valor;
}

} // namespace

QString Movimento::nomeiaMovimentos(TipoMovimento tipo, QStringList numeros)
{
    const bool saida = tipo == TipoMovimento::Saida;
    if (numeros.size() <= 1)
        return (saida ? QStringLiteral("a saída ") : QStringLiteral("a entrada ")) + numeros.value(0);
    const QString ultimo = numeros.takeLast();
    return (saida ? QStringLiteral("as saídas ") : QStringLiteral("as entradas ")) + numeros.join(QLatin1String(", ")) +
           QStringLiteral(" e ") + ultimo;
}

TipoMovimento Movimento::tipoDoTexto(const QString& texto)
{
    return texto == QString::fromUtf8(TextoSaida) ? TipoMovimento::Saida : TipoMovimento::Entrada;
}

QString Movimento::tabela(TipoMovimento tipo)
{
    return tipo == TipoMovimento::Saida ? QStringLiteral("SAI") : QStringLiteral("ENTRA");
}

QString Movimento::sqlQuantidades(TipoMovimento tipo, const QString& colunas, const QString& resto)
{
    return QStringLiteral("SELECT %1 FROM %2 %3").arg(colunas, tabela(tipo), resto);
}

QStringList Movimento::colunas()
{
    QStringList c{QStringLiteral("CODIGO"), QStringLiteral("NOME"),  QStringLiteral("DATA"),
                  QStringLiteral("TIPO"),   QStringLiteral("TOTAL"), QStringLiteral("REFERENCIA")};
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c << QStringLiteral("X%1").arg(n);
    c << QStringLiteral("QTDA") << QStringLiteral("VALOR") << QStringLiteral("ET");
    return c;
}

QString Movimento::formataNumero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return texto;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return texto;
    return t.size() >= 8 ? t : t.rightJustified(8, QLatin1Char('0'));
}

std::optional<QString> Movimento::proximoNumero(TipoMovimento tipo)
{
    // Every movement number is eight digits, whose text order is their number order: the highest is the
    // last one of the number index, found without reading the file's whole history. The exits' numbers go
    // on after the orders movements were posted from, even one deleted since: a new order under its number
    // would pass for the one posted. Each column is read only where eight digits can sort (from "00000000" to
    // "99999999"): the order column is empty on almost every line, and its index walked down from the top
    // would read every empty entry of ten years of lines before it found none.
    const QString digitos = QStringLiteral("[0-9]").repeated(8);
    const QString faixa = QStringLiteral("BETWEEN '00000000' AND '99999999' AND");
    const QString sql =
        tipo == TipoMovimento::Saida
            ? QStringLiteral("SELECT MAX(M) FROM ("
                             "SELECT (SELECT CODIGO FROM SAI WHERE CODIGO %2 CODIGO GLOB '%1' ORDER BY CODIGO DESC "
                             "LIMIT 1) AS M "
                             "UNION ALL SELECT (SELECT PEDIDO FROM SAI WHERE PEDIDO %2 PEDIDO GLOB '%1' ORDER BY "
                             "PEDIDO DESC LIMIT 1) "
                             "UNION ALL "
                             "SELECT (SELECT PEDIDO FROM ENTRA WHERE PEDIDO %2 PEDIDO GLOB '%1' ORDER BY PEDIDO DESC "
                             "LIMIT 1))")
            : QStringLiteral(
                  "SELECT (SELECT CODIGO FROM ENTRA WHERE CODIGO %2 CODIGO GLOB '%1' ORDER BY CODIGO DESC LIMIT 1)");
    QSqlQuery q = Banco::sql(sql.arg(digitos, faixa));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    const QVariant maior = q.value(0);
    const qint64 proximo = maior.isNull() ? 1 : maior.toString().toLongLong() + 1;
    const QString numero = QStringLiteral("%1").arg(proximo, 8, 10, QLatin1Char('0'));
    if (numero.size() > 8)
        return std::nullopt;
    return numero;
}

std::optional<bool> Movimento::existe(TipoMovimento tipo, const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGO = ?").arg(tabela(tipo)), {codigo});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong() > 0;
}

std::optional<Movimento> Movimento::carrega(TipoMovimento tipo, const QString& codigo)
{
    return carrega(tipo, codigo, {});
}

std::optional<Movimento> Movimento::carrega(TipoMovimento tipo, const QString& codigo, const QStringList& extras)
{
    // Read as a plain movement, an exit's rows tell whether they are a customer order's: such a document
    // can post the order's goods as an exit of their own, never write the order's rows over as an exit.
    const bool leSeEPedido = tipo == TipoMovimento::Saida && extras.isEmpty();
    QStringList lidas;
    for (const QString& c : colunas() + extras)
        lidas << Banco::identificador(c);
    const int colunaLinha = int(lidas.size());
    lidas << QStringLiteral("rowid") << QStringLiteral("PEDIDO");
    if (leSeEPedido)
        lidas << QStringLiteral("B24");
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ? ORDER BY rowid")
                                 .arg(lidas.join(QLatin1Char(',')), tabela(tipo)),
                             {codigo});
    if (!q.isActive())
        return std::nullopt;
    Movimento m;
    m.codigo = codigo;
    const int qtda = 6 + NumeroTamanhos;
    bool primeira = true;
    bool pedido = false;
    QString origem;
    while (q.next()) {
        if (primeira) {
            // An order row always has its status filled: no other movement writes it.
            if (leSeEPedido)
                pedido = !Banco::texto(q.value(colunaLinha + 2)).trimmed().isEmpty();
            m.nome = Banco::texto(q.value(1));
            m.data = Banco::texto(q.value(2));
            m.documento = Banco::texto(q.value(3));
            m.total = Money::fromDb(q.value(4));
            const int primeiraExtra = int(colunas().size());
            for (int i = 0; i < extras.size(); ++i)
                m.extras.append({extras.at(i), q.value(primeiraExtra + i)});
            primeira = false;
        }
        Linha l;
        l.referencia = Banco::texto(q.value(5));
        for (int n = 0; n < NumeroTamanhos; ++n)
            l.tamanhos[n] = q.value(6 + n).toDouble();
        l.qtda = q.value(qtda).toDouble();
        l.valor = Money::fromDb(q.value(qtda + 1));
        l.etiqueta = Banco::texto(q.value(qtda + 2));
        // The rows of an order read as the order (its header columns with them) are its lines' identities.
        if (tipo == TipoMovimento::Saida && !extras.isEmpty())
            l.id = q.value(colunaLinha).toLongLong();
        origem = std::max(origem, Banco::texto(q.value(colunaLinha + 1)));
        m.linhas.append(l);
    }
    if (!m.linhas.isEmpty()) {
        // Read after the rows: a change in between makes the save refuse, never pass unseen.
        m.m_assinatura = assinaturaLinhas(tipo, codigo);
        if (!m.m_assinatura)
            return std::nullopt;
        m.m_carregado = codigo;
        m.m_tipoCarregado = tipo;
        m.m_guardadas = m.linhas;
        if (pedido) {
            // Loaded (so F5 still removes the order itself, as asked), but saved it is the order's exit: of
            // the pieces not delivered yet, when some are.
            const auto doPedido = linhasDoPedido(codigo);
            if (!doPedido)
                return std::nullopt;
            m.m_linhasPedido = *doPedido;
            m.m_pedido = codigo;
            m.m_pedidoLido = m.m_assinatura;
            m.m_entregues = m.linhas;
            m.ajustaPedidoAoTipo(TipoMovimento::Saida);
        } else if (extras.isEmpty()) {
            m.m_origem = origem;
            m.m_tipoOrigem = tipo;
        }
    }
    return m;
}

Banco::Leitura Movimento::leitura(TipoMovimento tipo, const QString& codigo)
{
    // Every column, those of the documents kept as movements included: a customer order changed only in
    // its header is a change too.
    return {{QStringLiteral("SELECT * FROM %1 WHERE CODIGO = ? ORDER BY rowid").arg(tabela(tipo)), {codigo}}};
}

std::optional<QByteArray> Movimento::assinaturaLinhas(TipoMovimento tipo, const QString& codigo)
{
    return Banco::assinatura(leitura(tipo, codigo));
}

Resultado Movimento::confereLinhas(const Transacao& t, FiguraLida::Escrita escrita, TipoMovimento tipo,
                                   const QString& codigo, const std::optional<QByteArray>& lida)
{
    const FiguraLida figura(escrita, lida, [tipo, codigo] { return assinaturaLinhas(tipo, codigo); });
    const Resultado r = figura.confere(t);
    if (r != Resultado::AlteradoEmOutraTela)
        return r;
    const auto ha = existe(tipo, codigo);
    if (!ha)
        return Resultado::Falhou;
    return *ha ? Resultado::AlteradoEmOutraTela : Resultado::ExcluidoEmOutraTela;
}

double Movimento::pecas() const
{
    double s = 0;
    for (const Linha& l : linhas)
        s += l.qtda;
    return s;
}

Money Movimento::totalProdutos() const
{
    Money s;
    for (const Linha& l : linhas)
        s += l.subtotal();
    return s;
}

void Movimento::lanca(Linha linha)
{
    linha.qtda = somaTamanhos(linha);
    if (!m_totalApagado)
        total += linha.subtotal();
    linhas.append(linha);
}

void Movimento::retira(int indice)
{
    if (indice < 0 || indice >= linhas.size())
        return;
    if (!m_totalApagado)
        total -= linhas.at(indice).subtotal();
    linhas.removeAt(indice);
}

void Movimento::defineTotal(std::optional<Money> valor)
{
    m_totalApagado = !valor;
    total = valor.value_or(Money());
}

void Movimento::esqueceCarregado()
{
    m_carregado.clear();
    m_assinatura.reset();
    m_guardadas.clear();
}

QList<Movimento::Linha> Movimento::linhasNaoGravadas() const
{
    QList<Linha> guardadas = m_guardadas;
    QList<Linha> novas;
    for (const Linha& l : linhas) {
        const auto it =
            std::find_if(guardadas.begin(), guardadas.end(), [&l](const Linha& g) { return mesmaLinha(g, l); });
        if (it == guardadas.end())
            novas.append(l);
        else
            guardadas.erase(it);
    }
    return novas;
}

void Movimento::recebePedido(const Movimento& pedido, TipoMovimento tipo)
{
    *this = Movimento();
    codigo = pedido.codigo;
    // An order never saved hands over nothing to compare.
    if (pedido.linhas.isEmpty())
        return;
    m_pedido = pedido.codigo;
    m_pedidoLido = pedido.m_assinatura;
    m_linhasPedido = pedido.m_linhasPedido;
    // The whole order, whatever the document it came in showed of it.
    for (const LinhaPedido& l : std::as_const(m_linhasPedido))
        lanca(l.conteudo);
    if (m_linhasPedido.isEmpty())
        for (const Linha& l : pedido.linhas)
            lanca(l);
    m_entregues = linhas;
    ajustaPedidoAoTipo(tipo);
}

bool Movimento::ajustaPedidoAoTipo(TipoMovimento tipo)
{
    // Lines the clerk changed, added or took out are the clerk's: never replaced behind the clerk's back.
    if (m_pedido.isEmpty() || m_linhasPedido.isEmpty() ||
        !std::equal(linhas.begin(), linhas.end(), m_entregues.begin(), m_entregues.end(), mesmaLinha))
        return false;
    QList<Linha> abertas;
    for (const LinhaPedido& l : std::as_const(m_linhasPedido)) {
        const Linha aberta = l.aberta(tipo);
        if (aberta.qtda > 0)
            abertas.append(aberta);
    }
    // Nothing open: every line is handed over, and the save names the posting.
    if (abertas.isEmpty())
        for (const LinhaPedido& l : std::as_const(m_linhasPedido))
            abertas.append(l.conteudo);
    if (std::equal(linhas.begin(), linhas.end(), abertas.begin(), abertas.end(), mesmaLinha))
        return false;
    const bool apagado = m_totalApagado;
    linhas.clear();
    total = Money();
    m_totalApagado = false;
    for (const Linha& l : std::as_const(abertas))
        lanca(l);
    if (apagado)
        defineTotal(std::nullopt);
    m_entregues = linhas;
    return true;
}

QList<Movimento::Linha> Movimento::linhasDoPedidoDeFora(TipoMovimento tipo) const
{
    if (m_pedido.isEmpty())
        return {};
    QList<Linha> abertas;
    casaComPedido(m_linhasPedido, linhas, tipo, nullptr, &abertas);
    return abertas;
}

QStringList Movimento::saidasDoPedido() const
{
    QStringList saidas;
    for (const LinhaPedido& l : m_linhasPedido) {
        if (l.aberta(TipoMovimento::Saida).qtda > 0)
            return {};
        for (const QString& s : l.saidas)
            if (!saidas.contains(s))
                saidas.append(s);
    }
    saidas.sort();
    return saidas;
}

bool Movimento::LinhaPedido::postada() const
{
    for (int n = 0; n < NumeroTamanhos; ++n)
        if (postoSaida[n] > 0 || postoEntrada[n] > 0)
            return true;
    return false;
}

Movimento::Linha Movimento::LinhaPedido::aberta(TipoMovimento tipo) const
{
    Linha l = conteudo;
    const Tamanhos& p = posto(tipo);
    for (int n = 0; n < NumeroTamanhos; ++n)
        l.tamanhos[n] = std::max(0.0, l.tamanhos[n] - p[n]);
    l.qtda = somaTamanhos(l);
    return l;
}

Movimento::Gravacao Movimento::confereEntregue(const Transacao& t, TipoMovimento tipo, const QString& numero) const
{
    Gravacao g;
    // The order as it was handed over: changed or deleted since on another screen or terminal, it is
    // not what the clerk receives now.
    g.conferencia =
        confereLinhas(t, FiguraLida::Escrita::PedidoNaEntrada, TipoMovimento::Saida, m_pedido, m_pedidoLido);
    if (g.conferencia != Resultado::Feito)
        return g;
    // An exit never takes the order's own number (the order's rows are there). An entry stored under it is
    // another entry that only shares the number: this one takes the next number only if the clerk says so.
    if (tipo == TipoMovimento::Entrada && numero == m_pedido && !m_outroNumero) {
        const auto ocupado = existe(tipo, m_pedido);
        if (!ocupado)
            g.conferencia = Resultado::Falhou;
        else if (*ocupado)
            g.conferencia = Resultado::Ocupado;
    }
    return g;
}

std::optional<QList<Movimento::LinhaPedido>> Movimento::linhasDoPedido(const QString& pedido,
                                                                       const std::optional<SemMovimento>& sem)
{
    QStringList xs;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        xs << QStringLiteral("X%1").arg(n);
    const QString tamanhos = xs.join(QLatin1Char(','));
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT LINHA, REFERENCIA, %1, QTDA, VALOR, ET FROM SAI WHERE CODIGO = ? "
                                            "ORDER BY LINHA")
                                 .arg(tamanhos),
                             {pedido});
    if (!q.isActive())
        return std::nullopt;
    QList<LinhaPedido> r;
    QHash<qint64, int> porLinha;
    while (q.next()) {
        LinhaPedido l;
        l.linha = q.value(0).toLongLong();
        l.conteudo.id = l.linha;
        l.conteudo.referencia = Banco::texto(q.value(1));
        for (int n = 0; n < NumeroTamanhos; ++n)
            l.conteudo.tamanhos[n] = q.value(2 + n).toDouble();
        l.conteudo.qtda = q.value(2 + NumeroTamanhos).toDouble();
        l.conteudo.valor = Money::fromDb(q.value(3 + NumeroTamanhos));
        l.conteudo.etiqueta = Banco::texto(q.value(4 + NumeroTamanhos));
        porLinha.insert(l.linha, int(r.size()));
        r.append(l);
    }
    QSqlQuery p = Banco::sql(QStringLiteral("SELECT LINHA, ARQUIVO, MOVIMENTO, %1 FROM LANCAPEDIDO WHERE PEDIDO = ? "
                                            "ORDER BY MOVIMENTO")
                                 .arg(tamanhos),
                             {pedido});
    if (!p.isActive())
        return std::nullopt;
    while (p.next()) {
        const auto it = porLinha.constFind(p.value(0).toLongLong());
        if (it == porLinha.cend())
            continue;
        const QString arquivo = Banco::texto(p.value(1));
        const QString movimento = Banco::texto(p.value(2));
        if (sem && arquivo == tabela(sem->tipo) && movimento == sem->codigo)
            continue;
        LinhaPedido& l = r[*it];
        const bool saida = arquivo == tabela(TipoMovimento::Saida);
        Tamanhos& posto = saida ? l.postoSaida : l.postoEntrada;
        for (int n = 0; n < NumeroTamanhos; ++n)
            posto[n] += p.value(3 + n).toDouble();
        QStringList& lancamentos = saida ? l.saidas : l.entradas;
        if (!lancamentos.contains(movimento))
            lancamentos.append(movimento);
    }
    return r;
}

QList<Movimento::Posta> Movimento::casaComPedido(const QList<LinhaPedido>& doPedido, const QList<Linha>& linhas,
                                                 TipoMovimento tipo, QList<Linha>* alem, QList<Linha>* abertas)
{
    QList<Linha> livres;
    QSet<QString> referencias;
    for (const LinhaPedido& l : doPedido) {
        livres.append(l.aberta(tipo));
        referencias.insert(l.conteudo.referencia);
    }
    QList<Posta> postas;
    for (int i = 0; i < linhas.size(); ++i) {
        Linha resta = linhas.at(i);
        for (int k = 0; k < livres.size(); ++k) {
            Linha& livre = livres[k];
            if (livre.referencia != resta.referencia)
                continue;
            Posta p{doPedido.at(k).linha, i + 1, resta.referencia, {}};
            double soma = 0;
            for (int n = 0; n < NumeroTamanhos; ++n) {
                const double toma = std::max(0.0, std::min(resta.tamanhos[n], livre.tamanhos[n]));
                p.tamanhos[n] = toma;
                resta.tamanhos[n] -= toma;
                livre.tamanhos[n] -= toma;
                soma += toma;
            }
            if (soma > 0)
                postas.append(p);
        }
        for (double& t : resta.tamanhos)
            t = std::max(0.0, t);
        resta.qtda = somaTamanhos(resta);
        if (alem && resta.qtda > 0 && referencias.contains(resta.referencia))
            alem->append(resta);
    }
    if (abertas)
        for (Linha& l : livres) {
            l.qtda = somaTamanhos(l);
            if (l.qtda > 0)
                abertas->append(l);
        }
    return postas;
}

bool Movimento::gravaPostas(const QList<Posta>& postas, const QString& pedido, TipoMovimento tipo,
                            const QString& codigo)
{
    if (!Banco::seguraEscrita()) {
        qCritical().noquote() << "postings of" << tabela(tipo) << codigo
                              << "refused: written outside the transaction of the movement's lines";
        return false;
    }
    if (!Banco::apaga(QStringLiteral("LANCAPEDIDO"),
                      {{QStringLiteral("ARQUIVO"), tabela(tipo)}, {QStringLiteral("MOVIMENTO"), codigo}}))
        return false;
    for (const Posta& p : postas) {
        Banco::Colunas v{{QStringLiteral("LINHA"), p.linha},        {QStringLiteral("PEDIDO"), pedido},
                         {QStringLiteral("ARQUIVO"), tabela(tipo)}, {QStringLiteral("MOVIMENTO"), codigo},
                         {QStringLiteral("ORDEM"), p.ordem},        {QStringLiteral("REFERENCIA"), p.referencia}};
        double soma = 0;
        for (int n = 0; n < NumeroTamanhos; ++n) {
            v.append({QStringLiteral("X%1").arg(n + 1), p.tamanhos[n]});
            soma += p.tamanhos[n];
        }
        v.append({QStringLiteral("QTDA"), soma});
        if (!Banco::insere(QStringLiteral("LANCAPEDIDO"), v))
            return false;
    }
    return true;
}

std::optional<QString> Movimento::pedidoDoMovimento(TipoMovimento tipo, const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT MAX(PEDIDO) FROM %1 WHERE CODIGO = ?").arg(tabela(tipo)), {codigo});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return Banco::texto(q.value(0));
}

std::optional<bool> Movimento::numeroDePedidoLancado(const QString& codigo)
{
    return Banco::existe(
        QStringLiteral("SELECT 1 FROM SAI WHERE PEDIDO = ? UNION ALL SELECT 1 FROM ENTRA WHERE PEDIDO = ?"),
        {codigo, codigo});
}

QString Movimento::sqlPedidosLancados(const QString& colunas, const QString& resto)
{
    return QStringLiteral("SELECT %1 FROM (SELECT * FROM LANCAPEDIDO WHERE ARQUIVO = 'SAI') %2").arg(colunas, resto);
}

std::optional<bool> Movimento::guardadoComoCarregado() const
{
    if (m_carregado.isEmpty())
        return true;
    const auto agora = assinaturaLinhas(m_tipoCarregado, m_carregado);
    if (!agora)
        return std::nullopt;
    return agora == m_assinatura;
}

const QString Movimento::NadaAGravar = QStringLiteral("Registre ao menos um item (F1) antes de gravar a movimentação.");

Movimento::Gravacao Movimento::grava(TipoMovimento tipo)
{
    if (nadaAGravar()) {
        Gravacao nada;
        nada.conferencia = Resultado::Recusado;
        nada.recusa = NadaAGravar;
        return nada;
    }
    // A document that holds a customer order's rows, read as a movement, never replaces them: saved, it is
    // that order's posting under a number of its own.
    const bool proprio = !m_carregado.isEmpty() && m_tipoCarregado == tipo && m_pedido.isEmpty();
    QByteArray gravada;
    QList<qint64> ids;
    const Gravacao g = gravaLinhas(tipo, *this, proprio ? m_carregado : QString(),
                                   proprio ? m_assinatura : std::nullopt, &gravada, &ids);
    if (g.ok) {
        codigo = g.codigo;
        m_carregado = g.codigo;
        m_tipoCarregado = tipo;
        m_assinatura = gravada;
        for (int i = 0; i < linhas.size() && i < ids.size(); ++i)
            linhas[i].id = ids.at(i);
        m_guardadas = linhas;
        // Saved: from now on the document is that movement, no longer the order handed over.
        m_pedido.clear();
        m_pedidoLido.reset();
        m_linhasPedido.clear();
        m_entregues.clear();
        m_outroNumero = false;
        m_aceitaAlem = false;
        m_origem = g.pedido;
        m_tipoOrigem = tipo;
    }
    return g;
}

Movimento::Gravacao Movimento::grava(TipoMovimento tipo, const Movimento& movimento, const QString& carregado)
{
    return gravaLinhas(tipo, movimento, carregado, std::nullopt, nullptr, nullptr);
}

namespace {

Banco::Colunas colunasDaLinha(const Banco::Colunas& comuns, const Movimento::Linha& l)
{
    Banco::Colunas v = comuns;
    v.append({QStringLiteral("REFERENCIA"), l.referencia});
    for (int n = 0; n < NumeroTamanhos; ++n)
        v.append({QStringLiteral("X%1").arg(n + 1), l.tamanhos[n]});
    v.append({QStringLiteral("QTDA"), l.qtda});
    v.append({QStringLiteral("VALOR"), l.valor.toDb()});
    v.append({QStringLiteral("ET"), l.etiqueta});
    return v;
}

// A size named as the order names it (the grid's names kept with it), by its place when it kept none.
QString nomeDoTamanho(const Banco::Colunas& extras, int n)
{
    const QString coluna = QStringLiteral("A%1").arg(n + 1);
    for (const auto& [c, v] : extras)
        if (c == coluna && !Banco::texto(v).trimmed().isEmpty())
            return Banco::texto(v).trimmed();
    return QString::number(n + 1);
}

} // namespace

std::optional<QList<Movimento::LinhaPedido>> Movimento::linhasGuardadasDoPedido(const QString& codigo,
                                                                                const QString& carregado)
{
    if (codigo == carregado)
        return linhasDoPedido(codigo);
    // A new order, or one renumbered: its number holds nothing to keep.
    if (!Banco::apaga(QStringLiteral("SAI"), {{QStringLiteral("CODIGO"), codigo}}))
        return std::nullopt;
    const auto sobrou = existe(TipoMovimento::Saida, codigo);
    if (!sobrou || *sobrou)
        return std::nullopt;
    return QList<LinhaPedido>();
}

QList<qint64> Movimento::casaLinhasPostadas(const QList<LinhaPedido>& guardadas, const QList<Linha>& novas,
                                            QList<LinhaPedido>* semLugar)
{
    const auto cobre = [&](int i, const LinhaPedido& p) {
        const Linha& l = novas.at(i);
        if (l.referencia != p.conteudo.referencia)
            return false;
        for (int n = 0; n < NumeroTamanhos; ++n)
            if (l.tamanhos[n] < std::max(p.postoSaida[n], p.postoEntrada[n]))
                return false;
        return true;
    };
    QList<int> postadas;
    for (int k = 0; k < guardadas.size(); ++k)
        if (guardadas.at(k).postada())
            postadas.append(k);
    // dono[i]: the posted line (its place in guardadas) the new line i takes; -1 for none. A posted line first
    // keeps the new line that kept its row, where that one still holds what was posted of it.
    QList<int> dono(novas.size(), -1);
    QList<bool> casada(guardadas.size(), false);
    for (int k : std::as_const(postadas))
        for (int i = 0; i < novas.size(); ++i)
            if (dono[i] < 0 && novas.at(i).id == guardadas.at(k).linha && cobre(i, guardadas.at(k))) {
                dono[i] = k;
                casada[k] = true;
                break;
            }
    // Then each posted line left looks for a new line of its reference, moving an earlier choice to another
    // line where that frees one for it (a matching: it fails only when no assignment covers every posted line).
    QList<bool> visto;
    std::function<bool(int)> acha = [&](int k) {
        for (int i = 0; i < novas.size(); ++i) {
            if (visto[i] || !cobre(i, guardadas.at(k)))
                continue;
            visto[i] = true;
            if (dono[i] < 0 || acha(dono[i])) {
                dono[i] = k;
                return true;
            }
        }
        return false;
    };
    for (int k : std::as_const(postadas)) {
        if (casada[k])
            continue;
        visto = QList<bool>(novas.size(), false);
        casada[k] = acha(k);
        if (!casada[k] && semLugar)
            semLugar->append(guardadas.at(k));
    }
    // The other lines keep their own rows, where no posted line took them.
    QList<qint64> linhaDe(novas.size(), 0);
    QSet<qint64> usadas;
    for (int i = 0; i < novas.size(); ++i)
        if (dono[i] >= 0) {
            linhaDe[i] = guardadas.at(dono[i]).linha;
            usadas.insert(linhaDe[i]);
        }
    for (int i = 0; i < novas.size(); ++i) {
        const qint64 id = novas.at(i).id;
        const bool guardada =
            std::any_of(guardadas.cbegin(), guardadas.cend(), [id](const LinhaPedido& p) { return p.linha == id; });
        if (linhaDe[i] == 0 && id != 0 && guardada && !usadas.contains(id)) {
            linhaDe[i] = id;
            usadas.insert(id);
        }
    }
    return linhaDe;
}

QString Movimento::recusaLinhasPostadas(const QList<LinhaPedido>& guardadas, const QList<Linha>& novas,
                                        const QString& referencia, const QString& pedido, const Banco::Colunas& extras)
{
    // What the order's lines of the reference would hold, and what was posted of them in each file.
    Tamanhos cabe{};
    for (const Linha& l : novas)
        if (l.referencia == referencia)
            for (int n = 0; n < NumeroTamanhos; ++n)
                cabe[n] += l.tamanhos[n];
    QList<const LinhaPedido*> postadas;
    for (const LinhaPedido& p : guardadas)
        if (p.conteudo.referencia == referencia && p.postada())
            postadas.append(&p);
    const auto total = [&postadas](TipoMovimento tipo) {
        Tamanhos t{};
        for (const LinhaPedido* p : postadas)
            for (int n = 0; n < NumeroTamanhos; ++n)
                t[n] += p->posto(tipo)[n];
        return t;
    };
    const Tamanhos saidas = total(TipoMovimento::Saida);
    bool faltaSaida = false;
    for (int n = 0; n < NumeroTamanhos; ++n)
        faltaSaida = faltaSaida || saidas[n] > cabe[n];
    const TipoMovimento tipo = faltaSaida ? TipoMovimento::Saida : TipoMovimento::Entrada;
    const Tamanhos posto = faltaSaida ? saidas : total(TipoMovimento::Entrada);
    QStringList pecas;
    for (int n = 0; n < NumeroTamanhos; ++n)
        if (posto[n] > 0)
            pecas << nomeDoTamanho(extras, n) + QLatin1Char(' ') + numeroSimples(posto[n]);
    QStringList movimentos;
    for (const LinhaPedido* p : std::as_const(postadas))
        for (const QString& m : p->lancamentos(tipo))
            if (!movimentos.contains(m))
                movimentos.append(m);
    movimentos.sort();
    const QString por = QStringLiteral("pel") + nomeiaMovimentos(tipo, movimentos);
    const bool saida = tipo == TipoMovimento::Saida;
    if (postadas.size() == 1)
        return QStringLiteral("A linha %1 do pedido %2 já foi %3 %4 (%5): não pode ficar com menos do que isso. "
                              "Nada foi gravado.")
            .arg(referencia, pedido, saida ? QStringLiteral("entregue") : QStringLiteral("lançada"), por,
                 pecas.join(QLatin1String(", ")));
    return QStringLiteral("As linhas %1 do pedido %2 já foram %3 %4 (%5): juntas, não podem ficar com menos do que "
                          "isso. Nada foi gravado.")
        .arg(referencia, pedido, saida ? QStringLiteral("entregues") : QStringLiteral("lançadas"), por,
             pecas.join(QLatin1String(", ")));
}

std::optional<QList<Movimento::PostaGuardada>> Movimento::postagensGuardadas(const QString& pedido)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT LINHA, ARQUIVO, MOVIMENTO, ORDEM, REFERENCIA, %1 FROM LANCAPEDIDO "
                                            "WHERE PEDIDO = ? ORDER BY ARQUIVO, MOVIMENTO, ORDEM, LINHA")
                                 .arg(colunasTamanhos()),
                             {pedido});
    if (!q.isActive())
        return std::nullopt;
    QList<PostaGuardada> r;
    while (q.next()) {
        PostaGuardada g;
        g.posta.linha = q.value(0).toLongLong();
        g.tipo =
            Banco::texto(q.value(1)) == tabela(TipoMovimento::Saida) ? TipoMovimento::Saida : TipoMovimento::Entrada;
        g.movimento = Banco::texto(q.value(2));
        g.posta.ordem = q.value(3).toInt();
        g.posta.referencia = Banco::texto(q.value(4));
        for (int n = 0; n < NumeroTamanhos; ++n)
            g.posta.tamanhos[n] = q.value(5 + n).toDouble();
        r.append(g);
    }
    return r;
}

QList<Movimento::PostaGuardada> Movimento::repartePostadas(const QList<LinhaPedido>& guardadas,
                                                           const QList<Linha>& novas, const QList<qint64>& linhaDe,
                                                           const QList<LinhaPedido>& semLugar,
                                                           const QList<PostaGuardada>& postagens, QString* semEspaco)
{
    QSet<qint64> repartidas;
    for (const LinhaPedido& p : semLugar)
        repartidas.insert(p.linha);
    // The room each new line has left in each file: its pieces, less what a posted line it holds whole keeps there.
    QList<Tamanhos> livreSaida;
    QList<Tamanhos> livreEntrada;
    for (int i = 0; i < novas.size(); ++i) {
        livreSaida.append(novas.at(i).tamanhos);
        livreEntrada.append(novas.at(i).tamanhos);
        for (const LinhaPedido& p : guardadas)
            if (p.linha == linhaDe.at(i) && !repartidas.contains(p.linha))
                for (int n = 0; n < NumeroTamanhos; ++n) {
                    livreSaida[i][n] -= p.postoSaida[n];
                    livreEntrada[i][n] -= p.postoEntrada[n];
                }
    }
    QList<PostaGuardada> recolocadas;
    for (const PostaGuardada& g : postagens) {
        if (!repartidas.contains(g.posta.linha))
            continue;
        // The line that kept the posted line's row first, then the others of its reference in the order's order.
        QList<int> ordem;
        for (int i = 0; i < novas.size(); ++i)
            if (novas.at(i).referencia == g.posta.referencia && linhaDe.at(i) == g.posta.linha)
                ordem.append(i);
        for (int i = 0; i < novas.size(); ++i)
            if (novas.at(i).referencia == g.posta.referencia && !ordem.contains(i))
                ordem.append(i);
        QList<Tamanhos>& livre = g.tipo == TipoMovimento::Saida ? livreSaida : livreEntrada;
        Tamanhos resta = g.posta.tamanhos;
        for (int i : std::as_const(ordem)) {
            PostaGuardada parte = g;
            parte.posta.linha = i;
            double soma = 0;
            for (int n = 0; n < NumeroTamanhos; ++n) {
                const double toma = std::max(0.0, std::min(resta[n], livre[i][n]));
                parte.posta.tamanhos[n] = toma;
                resta[n] -= toma;
                livre[i][n] -= toma;
                soma += toma;
            }
            if (soma > 0)
                recolocadas.append(parte);
        }
        if (std::any_of(resta.cbegin(), resta.cend(), [](double x) { return x > 0; })) {
            *semEspaco = g.posta.referencia;
            return {};
        }
    }
    return recolocadas;
}

bool Movimento::gravaRepartidas(const QString& pedido, const QList<PostaGuardada>& postagens,
                                const QList<LinhaPedido>& semLugar, const QList<PostaGuardada>& recolocadas,
                                const QList<qint64>& linhaDe)
{
    QSet<qint64> repartidas;
    for (const LinhaPedido& p : semLugar)
        repartidas.insert(p.linha);
    // Each movement that posted on a line spread is posted again whole: its other postings as they were, the spread
    // ones on the rows of the lines that took them.
    QList<std::pair<TipoMovimento, QString>> movimentos;
    for (const PostaGuardada& g : recolocadas)
        if (!movimentos.contains(std::pair{g.tipo, g.movimento}))
            movimentos.append({g.tipo, g.movimento});
    for (const auto& [tipo, codigo] : std::as_const(movimentos)) {
        QList<Posta> postas;
        for (const PostaGuardada& g : postagens)
            if (g.tipo == tipo && g.movimento == codigo && !repartidas.contains(g.posta.linha))
                postas.append(g.posta);
        for (const PostaGuardada& g : recolocadas)
            if (g.tipo == tipo && g.movimento == codigo) {
                Posta p = g.posta;
                p.linha = linhaDe.at(int(g.posta.linha));
                postas.append(p);
            }
        std::stable_sort(postas.begin(), postas.end(),
                         [](const Posta& a, const Posta& b) { return a.ordem < b.ordem; });
        if (!gravaPostas(postas, pedido, tipo, codigo))
            return false;
    }
    return true;
}

bool Movimento::escreveLinhasDoPedido(const QString& codigo, const Banco::Colunas& comuns, const QList<Linha>& novas,
                                      const QList<LinhaPedido>& guardadas, QList<qint64>& linhaDe)
{
    for (const LinhaPedido& p : guardadas) {
        if (!linhaDe.contains(p.linha) && !Banco::apaga(QStringLiteral("SAI"), {{QStringLiteral("LINHA"), p.linha},
                                                                                {QStringLiteral("CODIGO"), codigo}}))
            return false;
    }
    for (int i = 0; i < novas.size(); ++i) {
        const Banco::Colunas v = colunasDaLinha(comuns, novas.at(i));
        if (linhaDe[i] != 0) {
            const auto feitas = Banco::atualiza(QStringLiteral("SAI"), v, {{QStringLiteral("LINHA"), linhaDe[i]}});
            if (!feitas || *feitas != 1)
                return false;
        } else {
            if (!Banco::insere(QStringLiteral("SAI"), v))
                return false;
            const QVariant id = Banco::valor(QStringLiteral("SELECT last_insert_rowid()"));
            if (!id.isValid())
                return false;
            linhaDe[i] = id.toLongLong();
        }
    }
    return true;
}

bool Movimento::gravaLinhasDoPedido(const Movimento& movimento, const QString& codigo, const QString& carregado,
                                    const Banco::Colunas& comuns, QString* recusa, QList<qint64>* ids)
{
    const auto guardadas = linhasGuardadasDoPedido(codigo, carregado);
    if (!guardadas)
        return false;
    // What was posted of a line stays with the lines of its reference: the line may grow (the difference is open)
    // or be typed again anywhere in the order, whole on one line where one holds it, else spread per size over the
    // lines of its reference with room for it (a line split in two); the lines of a reference never hold less than
    // was posted of them together.
    QList<LinhaPedido> semLugar;
    QList<qint64> linhaDe = casaLinhasPostadas(*guardadas, movimento.linhas, &semLugar);
    QList<PostaGuardada> postagens;
    QList<PostaGuardada> recolocadas;
    if (!semLugar.isEmpty()) {
        const auto lidas = postagensGuardadas(codigo);
        if (!lidas)
            return false;
        postagens = *lidas;
        QString semEspaco;
        recolocadas = repartePostadas(*guardadas, movimento.linhas, linhaDe, semLugar, postagens, &semEspaco);
        if (!semEspaco.isEmpty()) {
            *recusa = recusaLinhasPostadas(*guardadas, movimento.linhas, semEspaco, codigo, movimento.extras);
            return true;
        }
    }
    if (!escreveLinhasDoPedido(codigo, comuns, movimento.linhas, *guardadas, linhaDe) ||
        !gravaRepartidas(codigo, postagens, semLugar, recolocadas, linhaDe))
        return false;
    if (ids)
        *ids = linhaDe;
    return true;
}

std::optional<Movimento::Gravacao> Movimento::impedimento(const Transacao& t, TipoMovimento tipo, const QString& codigo,
                                                          const QString& carregado,
                                                          const std::optional<QByteArray>& assinatura) const
{
    Gravacao g;
    if (!m_pedido.isEmpty()) {
        // Of the order handed over, nothing the document holds is open any more in this file (this screen's
        // earlier save, another screen or copy meanwhile): the order is never posted twice, and its posting is
        // named.
        const auto doPedido = linhasDoPedido(m_pedido);
        if (!doPedido)
            return g;
        if (casaComPedido(*doPedido, linhas, tipo, nullptr, nullptr).isEmpty()) {
            for (const LinhaPedido& l : *doPedido) {
                for (const QString& m : l.lancamentos(tipo))
                    if (!g.lancamentos.contains(m))
                        g.lancamentos.append(m);
                if (g.jaLancado || l.lancamento(tipo).isEmpty())
                    continue;
                g.jaLancado = true;
                g.tipoLancado = tipo;
                g.codigo = l.lancamento(tipo);
                g.conferencia = Resultado::Ocupado;
            }
            g.lancamentos.sort();
            if (g.jaLancado)
                return g;
            g.lancamentos.clear();
        }
        const Gravacao entregue = confereEntregue(t, tipo, codigo);
        if (entregue.conferencia != Resultado::Feito)
            return entregue;
    }
    if (assinatura && codigo == carregado) {
        // The rows this document loaded, its total with them, must still be there as they were: another
        // screen's save or an adjustment in between would otherwise be undone in silence.
        g.conferencia = confereLinhas(t, FiguraLida::Escrita::MovimentoCarregado, tipo, codigo, assinatura);
        if (g.conferencia != Resultado::Feito)
            return g;
    }
    return std::nullopt;
}

std::optional<std::pair<QString, bool>> Movimento::numeroDaGravacao(TipoMovimento tipo, const QString& codigo,
                                                                    const QString& carregado)
{
    bool renumera = !numeroValido(codigo);
    if (!renumera && codigo != carregado) {
        const auto ocupado = existe(tipo, codigo);
        if (!ocupado)
            return std::nullopt;
        renumera = *ocupado;
        // The number of an order that was deleted after its posting is still that order's: a new exit or
        // order under it would pass for the order posted already.
        if (!renumera && tipo == TipoMovimento::Saida) {
            const auto lancado = numeroDePedidoLancado(codigo);
            if (!lancado)
                return std::nullopt;
            renumera = *lancado;
        }
    }
    if (!renumera)
        return std::pair{codigo, false};
    // Taken inside the save's transaction, so two screens saving at once never share a number.
    const auto proximo = proximoNumero(tipo);
    if (!proximo)
        return std::nullopt;
    return std::pair{*proximo, true};
}

std::optional<QString> Movimento::pedidoDeOrigem(TipoMovimento tipo, const QString& codigo, const QString& carregado,
                                                 bool ehPedido) const
{
    if (!m_pedido.isEmpty() || ehPedido)
        return m_pedido;
    if (!m_origem.isEmpty() && m_tipoOrigem == tipo)
        return m_origem;
    if (codigo == carregado)
        return pedidoDoMovimento(tipo, codigo);
    return QString();
}

std::optional<QList<Movimento::Posta>> Movimento::postasDoPedido(TipoMovimento tipo, const QString& codigo,
                                                                 const QString& origem, Gravacao& g) const
{
    // What the movement posted before is posted anew from what it holds now, against what the others left open.
    if (origem.isEmpty())
        return QList<Posta>();
    const auto doPedido = linhasDoPedido(origem, SemMovimento{tipo, codigo});
    if (!doPedido)
        return std::nullopt;
    QList<Linha> alem;
    QList<Posta> postas = casaComPedido(*doPedido, linhas, tipo, &alem, nullptr);
    if (!alem.isEmpty() && !m_aceitaAlem) {
        g.alemDoPedido = alem;
        g.codigo = origem;
        g.conferencia = Resultado::Ocupado;
        return std::nullopt;
    }
    return postas;
}

bool Movimento::gravaLinhasDoMovimento(TipoMovimento tipo, const QString& codigo, Banco::Colunas comuns,
                                       const QList<Posta>& postas, const QString& origem) const
{
    const QString tab = tabela(tipo);
    if (!Banco::apaga(tab, {{QStringLiteral("CODIGO"), codigo}}))
        return false;
    const auto sobrou = existe(tipo, codigo);
    if (!sobrou || *sobrou)
        return false;
    for (const Linha& l : linhas) {
        if (!Banco::insere(tab, colunasDaLinha(comuns, l)))
            return false;
    }
    return gravaPostas(postas, origem, tipo, codigo);
}

Movimento::Gravacao Movimento::gravaLinhas(TipoMovimento tipo, const Movimento& movimento, const QString& carregado,
                                           const std::optional<QByteArray>& assinatura, QByteArray* gravada,
                                           QList<qint64>* ids)
{
    Gravacao g;
    Transacao t;
    if (!t.iniciada())
        return g;

    if (auto impede = movimento.impedimento(t, tipo, formataNumero(movimento.codigo), carregado, assinatura))
        return *impede;
    const auto numero = numeroDaGravacao(tipo, formataNumero(movimento.codigo), carregado);
    if (!numero)
        return g;
    const auto& [codigo, renumera] = *numero;

    // A customer order's own rows (an exit with the order's header columns), saved line by line.
    const bool ehPedido = tipo == TipoMovimento::Saida && !movimento.extras.isEmpty();
    // The order the movement posts from: the one handed over, or the one it was a posting of when it was loaded
    // or last saved (kept after its deletion, so that saved again it posts against what is open then).
    const auto origem = movimento.pedidoDeOrigem(tipo, codigo, carregado, ehPedido);
    if (!origem)
        return g;
    const auto postas = movimento.postasDoPedido(tipo, codigo, *origem, g);
    if (!postas)
        return g;
    // A movement carries the number of the order it posts from; one saved again after the order was delivered
    // by others carries none.
    const QString pedido = postas->isEmpty() && movimento.m_pedido.isEmpty() ? QString() : *origem;

    // clang-format off
    Banco::Colunas comuns{{QStringLiteral("CODIGO"), codigo},
                          {QStringLiteral("NOME"), movimento.nome},
                          {QStringLiteral("DATA"), movimento.data},
                          {QStringLiteral("TIPO"), movimento.documento},
                          {QStringLiteral("TOTAL"), movimento.total.toDb()}};
    // clang-format on
    comuns += movimento.extras;
    if (ehPedido) {
        if (!gravaLinhasDoPedido(movimento, codigo, carregado, comuns, &g.recusa, ids))
            return g;
        if (!g.recusa.isEmpty()) {
            g.conferencia = Resultado::Ocupado;
            return g;
        }
    } else {
        comuns.append({QStringLiteral("PEDIDO"), pedido});
        if (!movimento.gravaLinhasDoMovimento(tipo, codigo, comuns, *postas, *origem))
            return g;
    }
    if (gravada) {
        const auto nova = assinaturaLinhas(tipo, codigo);
        if (!nova)
            return g;
        *gravada = *nova;
    }
    if (!t.confirma())
        return g;
    g.ok = true;
    g.codigo = codigo;
    g.renumerado = renumera;
    g.pedido = pedido;
    return g;
}

QString Movimento::recusaExclusaoPedido(const QString& pedido, const Gravacao& g)
{
    const QStringList numeros = g.lancamentos.isEmpty() ? QStringList{g.codigo} : g.lancamentos;
    return QStringLiteral("O pedido %1 já foi lançado: %2 %3 deste pedido. Para excluir o pedido, exclua antes "
                          "%2. Nada foi excluído.")
        .arg(pedido, nomeiaMovimentos(g.tipoLancado, numeros),
             numeros.size() > 1 ? QStringLiteral("foram feitas") : QStringLiteral("foi feita"));
}

QString Movimento::recusaPedidoLancado(const QString& pedido, const Gravacao& g)
{
    const QStringList numeros = g.lancamentos.isEmpty() ? QStringList{g.codigo} : g.lancamentos;
    return QStringLiteral("O pedido %1 já foi lançado: %2 %3 deste pedido. Nada foi gravado.")
        .arg(pedido, nomeiaMovimentos(g.tipoLancado, numeros),
             numeros.size() > 1 ? QStringLiteral("foram feitas") : QStringLiteral("foi feita"));
}

bool Movimento::relancaNoPedido(TipoMovimento tipo, const QString& codigo)
{
    if (!Banco::seguraEscrita()) {
        qCritical().noquote() << "postings of" << tabela(tipo) << codigo
                              << "refused: posted again outside the transaction of the movement's lines";
        return false;
    }
    const auto origem = pedidoDoMovimento(tipo, codigo);
    if (!origem)
        return false;
    QList<Posta> postas;
    if (!origem->isEmpty()) {
        QStringList xs;
        for (int n = 1; n <= NumeroTamanhos; ++n)
            xs << QStringLiteral("X%1").arg(n);
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT REFERENCIA, %1 FROM %2 WHERE CODIGO = ? ORDER BY rowid")
                                     .arg(xs.join(QLatin1Char(',')), tabela(tipo)),
                                 {codigo});
        if (!q.isActive())
            return false;
        QList<Linha> linhas;
        while (q.next()) {
            Linha l;
            l.referencia = Banco::texto(q.value(0));
            for (int n = 0; n < NumeroTamanhos; ++n)
                l.tamanhos[n] = q.value(1 + n).toDouble();
            l.qtda = somaTamanhos(l);
            linhas.append(l);
        }
        const auto doPedido = linhasDoPedido(*origem, SemMovimento{tipo, codigo});
        if (!doPedido)
            return false;
        // Pieces beyond what the order has open are the movement's own, as the clerk let them be when it was saved.
        postas = casaComPedido(*doPedido, linhas, tipo, nullptr, nullptr);
    }
    return gravaPostas(postas, *origem, tipo, codigo);
}

bool Movimento::apagaLinhas(TipoMovimento tipo, const QString& codigo)
{
    return Banco::apaga(tabela(tipo), {{QStringLiteral("CODIGO"), codigo}}).has_value() &&
           gravaPostas({}, QString(), tipo, codigo);
}

bool Movimento::apaga(TipoMovimento tipo, const QString& codigo)
{
    Transacao t;
    if (!t.iniciada())
        return false;
    if (!apagaLinhas(tipo, codigo))
        return false;
    return t.confirma();
}

Movimento::Gravacao Movimento::apaga(TipoMovimento tipo)
{
    Gravacao g;
    const QString numero = formataNumero(codigo);
    // A number the document did not load is compared with nothing stored: another screen's movement is
    // never removed in its place.
    const bool proprio = !m_carregado.isEmpty() && m_tipoCarregado == tipo && numero == m_carregado;
    g.conferencia = Banco::seIntacto(leitura(tipo, numero), proprio ? m_assinatura : std::nullopt, [&] {
        // An order that was delivered or received, in whole or in part, is not removed as if it had not been:
        // its posting names it, and goes first.
        if (tipo == TipoMovimento::Saida) {
            const auto linhas = linhasDoPedido(numero);
            if (!linhas)
                return false;
            for (const LinhaPedido& l : *linhas) {
                if (l.saidas.isEmpty() && l.entradas.isEmpty())
                    continue;
                g.jaLancado = true;
                g.tipoLancado = l.saidas.isEmpty() ? TipoMovimento::Entrada : TipoMovimento::Saida;
                break;
            }
            if (g.jaLancado) {
                // Every movement of that file that posted from the order: all of them go before it.
                for (const LinhaPedido& l : *linhas)
                    for (const QString& m : l.lancamentos(g.tipoLancado))
                        if (!g.lancamentos.contains(m))
                            g.lancamentos.append(m);
                g.lancamentos.sort();
                g.codigo = g.lancamentos.constLast();
                return false;
            }
        }
        return apagaLinhas(tipo, numero);
    });
    if (g.jaLancado) {
        g.conferencia = Resultado::Ocupado;
        return g;
    }
    if (g.conferencia != Resultado::Feito)
        return g;
    esqueceCarregado();
    // The order itself removed: the lines on screen are no longer its goods, and a save keeps them as a
    // movement of their own.
    if (tipo == TipoMovimento::Saida && numero == m_pedido) {
        m_pedido.clear();
        m_pedidoLido.reset();
        m_linhasPedido.clear();
        m_entregues.clear();
    }
    g.ok = true;
    g.codigo = numero;
    return g;
}

bool Movimento::avisaPedidosNaoLigados(const std::function<void(const QString&)>& mostra)
{
    const auto textos = Banco::textos(QStringLiteral("SELECT TEXTO FROM AVISOPEDIDOS ORDER BY PEDIDO"));
    if (!textos)
        return false;
    if (textos->isEmpty())
        return true;
    mostra(textos->join(QStringLiteral("\n\n")));
    return Banco::exec(QStringLiteral("DELETE FROM AVISOPEDIDOS"));
}

double Movimento::somaTamanhos(const Linha& linha)
{
    double s = 0;
    for (double q : linha.tamanhos)
        s += q;
    return s;
}

} // namespace tavra
