#include "salesreports/pesquisavendas.h"

#include "common/banco.h"
#include "people/cadastroclientes.h"
#include "people/salafuncionarios.h"
#include "salesreports/leitura.h"

#include <QSqlQuery>

namespace tavra {

std::optional<QList<VendaPesquisada>> PesquisaVendas::lista(const QDate& de, const QDate& ate, Por por,
                                                            const QString& nome)
{
    // Every item row of a sale repeats its number, date, customer, salesperson, payment form and total, so
    // grouping the rows by them gives one line per sale.
    QString filtro;
    QVariantList valores{de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
    if (por == Por::Vendedor)
        filtro = QStringLiteral(" AND VENDEDOR = ?");
    else if (por == Por::Cliente)
        filtro = QStringLiteral(" AND NOME = ?");
    if (por != Por::Todas)
        valores << nome;
    QSqlQuery q = leituraSequencial(QStringLiteral("SELECT CODIGO, DATA, NOME, VENDEDOR, VALOR, PAGAMENTO FROM VENDA"
                                                   " WHERE DATA BETWEEN ? AND ?%1"
                                                   " GROUP BY DATA, CODIGO, NOME, VENDEDOR, PAGAMENTO, VALOR"
                                                   " ORDER BY DATA, CODIGO, NOME, VENDEDOR, PAGAMENTO, VALOR")
                                        .arg(filtro),
                                    valores);
    if (!q.isActive())
        return std::nullopt;
    QList<VendaPesquisada> r;
    DiasLidos dias;
    while (q.next()) {
        VendaPesquisada v;
        v.numero = Banco::texto(q.value(0));
        v.data = dias.dia(q.value(1));
        v.cliente = Banco::texto(q.value(2));
        v.vendedor = Banco::texto(q.value(3));
        v.valor = Money::fromDb(q.value(4));
        v.pagamento = Banco::texto(q.value(5));
        r.append(v);
    }
    return r;
}

QString PesquisaVendas::nomeDaLista(const QString& digitado, const QStringList& lista)
{
    const QString nome = digitado.trimmed();
    const QString dobrado = Banco::dobra(nome);
    for (const QString& n : lista) {
        if (Banco::dobra(n.trimmed()) == dobrado)
            return n;
    }
    return nome;
}

QStringList PesquisaVendas::clientes()
{
    return CadastroClientes::nomes();
}

QStringList PesquisaVendas::vendedores()
{
    QStringList r;
    for (const SalaFuncionarios::Linha& l : SalaFuncionarios::lista(true))
        r << l.nome;
    return r;
}

} // namespace tavra
