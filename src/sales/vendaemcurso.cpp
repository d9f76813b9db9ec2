/*
 * Holds the counter sale being typed and works out every figure from it. consulta reads a product
 * and the store's size grid, adiciona checks the looked-up item and appends it, and subtotal,
 * discount, total, change and balance are all recomputed from the items on each call rather than
 * stored. The balance is then split into instalments by geraParcelas, or replaced by the clerk's
 * edited grid through defineParcelas. confere is the last check before the sale is recorded. The
 * size names are cached in a mutable member, so a const look-up can retry a grid read that failed
 * earlier.
 */
#include "sales/vendaemcurso.h"

#include "common/relogio.h"
#include "common/tamanhos.h"
#include "common/textospadrao.h"
#include "common/valordigitado.h"
#include "products/gradetamanhos.h"
#include "products/produtovenda.h"

#include <QRegularExpression>

namespace tavra {

const QString VendaEmCurso::TextoAVista = QStringLiteral("A VISTA");
const QString VendaEmCurso::TextoAPrazo = QStringLiteral("A PRAZO");
const QString VendaEmCurso::ConsumidorFinal = QStringLiteral("Consumidor final");
const QString VendaEmCurso::DescontoMaiorQueVenda =
    QStringLiteral("O desconto não pode ser maior que o valor da venda.");
const QString VendaEmCurso::DescontoInvalido = QStringLiteral("O desconto não pode ser negativo.");
const QString VendaEmCurso::SaldoEmBranco = QStringLiteral("Saldo devedor em branco, entre com o valor pago.");
const QString VendaEmCurso::SelecioneCliente = QStringLiteral("Selecione o cliente.");
const QString VendaEmCurso::SelecioneFormaPagamento = QStringLiteral("Selecione a forma de pagamento");
const QString VendaEmCurso::SaldoJaParcelado = QStringLiteral("Todo o saldo devedor já está nas parcelas.");
const QString VendaEmCurso::ParcelasMaioresQueSaldo =
    QStringLiteral("O valor das parcelas é maior que o saldo devedor.");
// Built once, at static initialisation, with the limit already filled into the message.
const QString VendaEmCurso::NumeroParcelasInvalido =
    QStringLiteral("Número de parcelas inválido. Digite de 1 a %1.").arg(VendaEmCurso::MaximoParcelas);
const QString VendaEmCurso::QuantidadeInvalida =
    QStringLiteral("Quantidade inválida. Digite de 1 a %1.").arg(VendaEmCurso::MaximoQuantidade);
const QString VendaEmCurso::ParcelasDiferemDoSaldo =
    QStringLiteral("A soma das parcelas não confere com o saldo devedor. Gere as parcelas novamente.");

namespace {

// Whole centavos of an amount, dropping what is below a centavo.
Money centavosInteiros(const Money& valor)
{
    // Integer division truncates toward zero, so a raw 12345 becomes 12300: the part below a
    // centavo is dropped, not rounded.
    return Money::fromRaw(valor.raw() / 100 * 100);
}

} // namespace

// The grid is read once, here; if that read fails the sale holds no value and consulta tries
// again.
VendaEmCurso::VendaEmCurso() : VendaEmCurso(GradeTamanhos::le()) {}

VendaEmCurso::VendaEmCurso(std::optional<QStringList> nomesTamanhos) : m_tamanhos(std::move(nomesTamanhos)) {}

// The size names also stay, so the next customer's codes do not read the grid again.
void VendaEmCurso::nova()
{
    m_itens.clear();
    m_cliente.clear();
    m_telefone.clear();
    m_documento.clear();
    m_formaPagamento.clear();
    m_taxa = Percentual();
    m_descontoReais = Money();
    m_pago = Money();
    m_parcelas.clear();
}

std::optional<VendaEmCurso::TabelaPreco> VendaEmCurso::tabelaDoTexto(const QString& texto)
{
    // An exact, case-sensitive match with no trimming; any other text gives no list.
    if (texto == TextoAVista)
        return TabelaPreco::AVista;
    if (texto == TextoAPrazo)
        return TabelaPreco::APrazo;
    return std::nullopt;
}

QString VendaEmCurso::textoDaTabela(TabelaPreco tabela)
{
    // Every value that is not AVista reads as "A PRAZO".
    return tabela == TabelaPreco::AVista ? TextoAVista : TextoAPrazo;
}

VendaEmCurso::Consulta VendaEmCurso::consulta(const QString& codigo) const
{
    Consulta c;
    c.item.codigo = codigo.trimmed();
    // The product is looked up by the first four characters of the trimmed code only.
    const ProdutoVenda::Consulta lida = ProdutoVenda::carrega(c.item.referencia());
    if (lida.estado == ProdutoVenda::Estado::Falhou) {
        c.estado = Consulta::Estado::Falhou;
        return c;
    }
    // A code under four characters is unknown even when the register found a product for what it
    // had.
    if (!lida.produto || c.item.codigo.size() < 4) {
        c.estado = Consulta::Estado::CodigoDesconhecido;
        return c;
    }
    const ProdutoVenda& p = *lida.produto;
    c.item.descricao = p.descricao;
    c.foto = p.foto;
    // The price comes from the list in force at the time of the look-up. Without one, unitario is
    // zero, which adiciona refuses unless a price is typed.
    const std::optional<Money> preco = m_tabela == TabelaPreco::AVista ? p.aVista : p.aPrazo;
    c.temPreco = preco.has_value();
    c.item.unitario = preco.value_or(Money()).roundedToCentavos();

    // The size position is the two digits after the reference; a code of any other length has none.
    static const QRegularExpression doisDigitos(QStringLiteral("^[0-9]{2}$"));
    const QString posicao = c.item.codigo.mid(4);
    const int n = posicao.toInt();
    // For example, "123405" gives position "05", n = 5 and the fifth size name. "12345" (length 5)
    // or "1234x5" fails, and so does "123400", since n must be at least 1.
    if (c.item.codigo.size() != 6 || !doisDigitos.match(posicao).hasMatch() || n < 1 || n > NumeroTamanhos) {
        c.estado = Consulta::Estado::TamanhoInvalido;
        return c;
    }
    // An item is never recorded with an empty size name for a grid that could not be read.
    if (!m_tamanhos)
        m_tamanhos = GradeTamanhos::le();
    if (!m_tamanhos) {
        c.estado = Consulta::Estado::Falhou;
        return c;
    }
    // A grid with fewer names than n gives an empty name here, since QStringList::value returns an
    // empty string out of range.
    c.item.tamanho = m_tamanhos->value(n - 1);
    c.estado = Consulta::Estado::Encontrado;
    return c;
}

std::optional<qint64> VendaEmCurso::leQuantidade(const QString& texto)
{
    // At most nine digits, so toLongLong cannot overflow before the range check. "007" reads as 7,
    // while "+5" and "1.0" are refused.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    const qint64 q = t.toLongLong();
    if (q < 1 || q > MaximoQuantidade)
        return std::nullopt;
    return q;
}

VendaEmCurso::Lancamento VendaEmCurso::adiciona(const QString& codigo, qint64 quantidade, std::optional<Money> unitario)
{
    // Reads the product again, with the list and grid as they are now.
    return adiciona(consulta(codigo), quantidade, unitario);
}

VendaEmCurso::Lancamento VendaEmCurso::adiciona(const Consulta& c, qint64 quantidade, std::optional<Money> unitario)
{
    // The checks run in this order: look-up state, then quantity, then price. The first failure is
    // the one reported.
    switch (c.estado) {
    case Consulta::Estado::Falhou:
        return Lancamento::Falhou;
    case Consulta::Estado::CodigoDesconhecido:
        return Lancamento::CodigoDesconhecido;
    case Consulta::Estado::TamanhoInvalido:
        return Lancamento::TamanhoInvalido;
    case Consulta::Estado::Encontrado:
        break;
    }
    if (quantidade < 1 || quantidade > MaximoQuantidade)
        return Lancamento::QuantidadeInvalida;
    // A typed price overrides the list price. The cap keeps unitario times MaximoQuantidade within
    // range.
    const Money preco = unitario ? unitario->roundedToCentavos() : c.item.unitario;
    if (preco <= Money() || preco > Money::fromCentavos(MaximoUnitarioCentavos))
        return Lancamento::PrecoInvalido;
    // The Consulta passed in is copied, so the caller's look-up stays as it was.
    Item item = c.item;
    item.quantidade = quantidade;
    item.unitario = preco;
    m_itens.append(item);
    return Lancamento::Lancado;
}

std::optional<VendaEmCurso::Item> VendaEmCurso::retira(int linha, bool* descontoRetirado)
{
    // Cleared first, so the caller reads false even when the line is not there.
    if (descontoRetirado)
        *descontoRetirado = false;
    if (linha < 0 || linha >= m_itens.size())
        return std::nullopt;
    const Item item = m_itens.takeAt(linha);
    retiraDescontoQueNaoCabe(descontoRetirado);
    return item;
}

void VendaEmCurso::retiraDescontoQueNaoCabe(bool* retirado)
{
    // Only an amount in reais can outgrow the sub-total; a rate shrinks with it. For example, with
    // a discount of 60,00, removing an item so the sub-total drops to 50,00 clears the discount.
    if (m_formaDesconto == FormaDesconto::Reais && m_descontoReais > subtotal()) {
        m_descontoReais = Money();
        if (retirado)
            *retirado = true;
    }
}

QString VendaEmCurso::nomeCliente() const
{
    return m_cliente.isEmpty() ? ConsumidorFinal : m_cliente;
}

void VendaEmCurso::defineFormaDesconto(FormaDesconto forma)
{
    if (forma == m_formaDesconto)
        return;
    m_formaDesconto = forma;
    m_taxa = Percentual();
    m_descontoReais = Money();
}

std::optional<QString> VendaEmCurso::defineDesconto(const Percentual& taxa)
{
    // Everything is cleared before validating, so a refused discount leaves the sale with none.
    m_formaDesconto = FormaDesconto::Percentual;
    m_descontoReais = Money();
    m_taxa = Percentual();
    if (taxa < Percentual())
        return DescontoInvalido;
    // Above 100 % the discount would be more than the sale.
    if (taxa > Percentual::fromRaw(100 * Money::Escala))
        return DescontoMaiorQueVenda;
    m_taxa = taxa;
    return std::nullopt;
}

std::optional<QString> VendaEmCurso::defineDesconto(const Money& valor)
{
    m_formaDesconto = FormaDesconto::Reais;
    m_taxa = Percentual();
    m_descontoReais = Money();
    // The amount is rounded before the comparison: 10,004 against a sub-total of 10,00 is taken as
    // 10,00.
    const Money v = valor.roundedToCentavos();
    if (v < Money())
        return DescontoInvalido;
    if (v > subtotal())
        return DescontoMaiorQueVenda;
    m_descontoReais = v;
    return std::nullopt;
}

bool VendaEmCurso::defineValorPago(const Money& valor)
{
    // There is no upper bound here; a large amount just becomes change.
    const Money v = valor.roundedToCentavos();
    if (v < Money())
        return false;
    m_pago = v;
    return true;
}

Money VendaEmCurso::subtotal() const
{
    Money soma;
    for (const Item& item : m_itens)
        soma += item.total();
    return soma;
}

Money VendaEmCurso::valorDesconto() const
{
    if (m_formaDesconto == FormaDesconto::Reais)
        return m_descontoReais;
    // Percent form: the rate applied to the current sub-total, so it follows every item added or
    // removed.
    return m_taxa.de(subtotal());
}

Money VendaEmCurso::total() const
{
    return (subtotal() - valorDesconto()).roundedToCentavos();
}

Money VendaEmCurso::troco() const
{
    const Money t = total();
    // Change and balance are never both above zero: at most one of them is.
    return m_pago > t ? m_pago - t : Money();
}

Money VendaEmCurso::saldo() const
{
    const Money t = total();
    return t > m_pago ? t - m_pago : Money();
}

Money VendaEmCurso::somaParcelas() const
{
    Money soma;
    for (const Parcela& p : m_parcelas)
        soma += p.valor;
    return soma;
}

Money VendaEmCurso::aParcelar() const
{
    // Clamped at zero when the instalments exceed a balance that later shrank, for example after a
    // discount.
    const Money resto = saldo() - somaParcelas();
    return resto > Money() ? resto : Money();
}

std::optional<Money> VendaEmCurso::valorParcela(int quantidade) const
{
    if (quantidade <= 0 || quantidade > MaximoParcelas)
        return std::nullopt;
    // With 100,00 left and 3 instalments, this gives 33,33 each. geraParcelas then gives the last
    // one 33,34.
    return centavosInteiros(Money::fromRaw(aParcelar().raw() / quantidade));
}

QDate VendaEmCurso::proximoVencimento() const
{
    if (m_parcelas.isEmpty())
        return Relogio::hoje();
    return m_parcelas.last().vencimento.addDays(IntervaloParcelas);
}

std::optional<VendaEmCurso::Recusa> VendaEmCurso::geraParcelas(int quantidade, const QDate& primeiro,
                                                               const Money& valor, const QString& documento)
{
    // The order of these checks sets which field the clerk is sent to first.
    if (saldo().isZero())
        return Recusa{SaldoEmBranco, Recusa::Campo::ValorPago};
    if (m_cliente.isEmpty())
        return Recusa{SelecioneCliente, Recusa::Campo::Cliente};
    if (m_formaPagamento.isEmpty())
        return Recusa{SelecioneFormaPagamento, Recusa::Campo::FormaPagamento};
    // Reached only after the sale checks pass; zero adds nothing and is no refusal.
    if (quantidade == 0)
        return std::nullopt;
    if (quantidade < 0 || quantidade > MaximoParcelas)
        return Recusa{NumeroParcelasInvalido, Recusa::Campo::NumeroParcelas};
    const Money resto = aParcelar();
    if (resto.isZero())
        return Recusa{SaldoJaParcelado, Recusa::Campo::ValorParcela};

    Money cada = valor.roundedToCentavos();
    if (cada <= Money())
        cada = *valorParcela(quantidade);
    // With 100,00 left and 3 instalments of 40,00, the last is 20,00. At 60,00 each it would be
    // -20,00, so the plan is refused.
    const Money ultima = resto - cada.times(qint64(quantidade - 1));
    if (cada <= Money() || ultima <= Money())
        return Recusa{ParcelasMaioresQueSaldo, Recusa::Campo::ValorParcela};

    int numero = 0;
    // Numbering goes on from the highest number present, so instalments taken out earlier can
    // leave gaps.
    for (const Parcela& p : std::as_const(m_parcelas))
        numero = qMax(numero, p.numero);
    QDate vencimento = primeiro.isValid() ? primeiro : Relogio::hoje();
    for (int i = 1; i <= quantidade; ++i) {
        m_parcelas.append(
            {++numero, vencimento, i == quantidade ? ultima : cada, documento.trimmed(), m_formaPagamento});
        vencimento = vencimento.addDays(IntervaloParcelas);
    }
    return std::nullopt;
}

bool VendaEmCurso::retiraParcela(int linha)
{
    if (linha < 0 || linha >= m_parcelas.size())
        return false;
    m_parcelas.removeAt(linha);
    return true;
}

std::optional<QDate> VendaEmCurso::leData(const QString& texto)
{
    // The pattern requires dd/mm/yyyy digits, and fromString rejects days that do not exist, such
    // as 31/02/2024.
    static const QRegularExpression formato(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    const QString t = texto.trimmed();
    if (!formato.match(t).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString VendaEmCurso::perguntaVencimento(int parcela, const QDate& vencimento, const QDate& anterior,
                                         const QDate& venda, const QDate& seguinte)
{
    const QString formato = QStringLiteral("dd/MM/yyyy");
    const QString qual = parcela <= 0 ? QStringLiteral("O primeiro vencimento")
                                      : QStringLiteral("O vencimento da parcela %1").arg(parcela);
    // Checked in this order, and only the first question found is asked: before the sale, more
    // than a year on, then out of order.
    if (vencimento < venda)
        return QStringLiteral("%1 (%2) é anterior à data da venda (%3). Confirma as parcelas?")
            .arg(qual, vencimento.toString(formato), venda.toString(formato));
    // The year is counted from the later of the previous due date and the sale date. With a sale
    // on 10/01 and a previous instalment on 10/03, the limit is a year after 10/03.
    const QDate desde = anterior.isValid() && anterior > venda ? anterior : venda;
    if (vencimento > desde.addYears(1))
        return QStringLiteral("%1 (%2) está a mais de um ano %3 (%4). Confirma as parcelas?")
            .arg(qual, vencimento.toString(formato),
                 desde == venda ? QStringLiteral("da data da venda") : QStringLiteral("do vencimento anterior"),
                 desde.toString(formato));
    if (parcela > 0 && anterior.isValid() && vencimento < anterior)
        return QStringLiteral("%1 (%2) é anterior ao da parcela %3 (%4). Confirma as parcelas?")
            .arg(qual, vencimento.toString(formato), QString::number(parcela - 1), anterior.toString(formato));
    if (parcela > 0 && seguinte.isValid() && vencimento > seguinte)
        return QStringLiteral("%1 (%2) é posterior ao da parcela %3 (%4). Confirma as parcelas?")
            .arg(qual, vencimento.toString(formato), QString::number(parcela + 1), seguinte.toString(formato));
    return QString();
}

std::optional<VendaEmCurso::CelulaInvalida> VendaEmCurso::defineParcelas(const QList<QStringList>& linhas)
{
    // Rows are built into a separate list, so a bad cell leaves m_parcelas as it was.
    QList<Parcela> lidas;
    for (int l = 0; l < linhas.size(); ++l) {
        const QStringList& c = linhas.at(l);
        bool ok = false;
        // A missing cell reads as empty and fails toInt, so short rows are refused here.
        const int numero = c.value(0).trimmed().toInt(&ok);
        if (!ok || numero <= 0 || numero > MaximoParcelas)
            return CelulaInvalida{l, 0, NumeroParcelasInvalido};
        const std::optional<QDate> vencimento = leData(c.value(1));
        if (!vencimento)
            return CelulaInvalida{l, 1, Textos::DataInvalida};
        // A due day corrected in the grid takes the days the first due day takes: a year mistyped is no
        // instalment of this sale.
        if (const QString fora = recusaDataForaDoPeriodo(*vencimento, SentidoData::Vencimento, Relogio::hoje());
            !fora.isEmpty())
            return CelulaInvalida{l, 1, fora};
        const std::optional<Money> valor = Money::parse(c.value(2));
        if (!valor || valor->roundedToCentavos() <= Money())
            return CelulaInvalida{l, 2, Textos::ValorInvalido};
        // The document and payment form cells are taken as typed, trimmed. Repeated numbers are
        // not checked.
        lidas.append({numero, *vencimento, valor->roundedToCentavos(), c.value(3).trimmed(), c.value(4).trimmed()});
    }
    m_parcelas = lidas;
    return std::nullopt;
}

std::optional<VendaEmCurso::Recusa> VendaEmCurso::confere() const
{
    // The last guard before recording, whatever state the discount was left in.
    if (valorDesconto() > subtotal())
        return Recusa{DescontoMaiorQueVenda, Recusa::Campo::Desconto};
    // Compared exactly to the centavo, so any cell edit that changes the total is caught.
    if (!m_parcelas.isEmpty() && somaParcelas() != saldo())
        return Recusa{ParcelasDiferemDoSaldo, Recusa::Campo::ValorParcela};
    // Part of the money handed over and nothing in instalments: what is still owed would be recorded as
    // received. (Nothing typed as paid means paid in full.)
    if (m_parcelas.isEmpty() && !m_pago.isZero() && !saldo().isZero())
        return Recusa{QStringLiteral("Falta receber %1. Divida o saldo em parcelas com \"< Lança\" ou receba o "
                                     "valor total.")
                          .arg(saldo().toString()),
                      Recusa::Campo::ValorPago};
    return std::nullopt;
}

} // namespace tavra
