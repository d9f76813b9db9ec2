#pragma once

#include "esquema.h"

// Where each table of the store lives. The old program kept one small database file per table; here
// every table is in the one database of the data folder. A table keeps its old name where that name is
// unique; where several old files held tables of one name, the table takes the file's base name.
//
//   old file + table            table here     what it holds
//   lay.Mdb      lay            lay            menu layout choice (one row)
//   EMPE.Mdb     EMPE           EMPE           store settings (one row)
//   CDSE.Mdb     CDSEN          CDSEN          module passwords, as salted hashes (one row)
//   GRADE.Mdb    GRADE          GRADE          size grid, fifty size names (one row)
//   REFE.Mdb     GRUPO          GRUPO          product references
//   grupo.mdb    A1             GRUPOLISTA     option list: product groups
//   FORNEX.Mdb   CLI            CLI            suppliers
//   FORNE2.Mdb   CLI            FORNE2         supplier contacts
//   TRAN.mdb     cli            TRAN           carriers
//   ENTRA.MDB    ENTRA          ENTRA          stock entry lines
//   SAI.MDB      ENTRA          SAI            stock exit lines and customer order lines
//   IMESTO.mdb   (work table)   IMESTO         stock list work table
//   Cada.Mdb     CADA           CADA           customers, representatives, suppliers of adjustments
//   Cadax.Mdb    CADA           (read only)    customer file brought in by the import
//   DEPE.MDB     DEPE           DEPE           customers' dependants
//   C3.Mdb       A1             C3             option list: customer classifications
//   SALA.Mdb     SALA           SALA           staff
//   telefone.mdb TELEFONE       TELEFONE       phone book
//   Rela.Mdb     Rela           Rela           customer lists work table
//   venda.MDB    VENDA          VENDA          sale items
//   venda1.MDB   VENDA          VENDA1         sale headers
//   A1.mdb       A1             A1             option list: sale payment forms
//   (work table) IMGRADE        IMGRADE        size grid list work table
//   TMP12.MDB    TMP12          TMP12          stock by group work table
//   bala.MDB     bala           bala           stock-taking count list
//   Contas.Mdb   Cada           CONTAS         accounts to pay and to receive
//   dt.Mdb       Dt             DT             one row per recorded account
//   C7.Mdb       A1             C7             option list: account and cash types
//   C8.Mdb       A1             C8             option list: account histories
//   Caixa.Mdb    Cada           CAIXA          cash book
//   Rela2cx.Mdb  Rela2          Rela2          cash-book day sheet work table
//   fp.mdb       A1             FP             option list: order payment forms
//   (work table) IMPEDIDO       IMPEDIDO       order print work table
//   TMPK.MDB     tmp            TMPK           sales analysis ranking work table
//   Rela14.Mdb   Rela14         Rela14         sales analysis print work table
//   RECI.Mdb     RECI           RECI           receipts
//   DP.Mdb       DP             DP             bills (duplicatas)
//   P1IMP.MDB    P1IMP          P1IMP          promissory note work table
//   rela10.Mdb   rela           RELA10         one customer's accounts print work table
//   TMP2.MDB     TMP2           TMP2           commission report work table
//   Rela3.Mdb    Rela3          Rela3          account listings work table
//   IMCARNE.MDB  carne          IMCARNE        instalment booklet work table
//   ver.mdb      ver            ver            sales summary work table
//   impeven.Mdb  impeven        impeven        A4 sale sheet work table
//   impeven1.mdb A1             impeven1       option list: printer paths of the sale print window
//   impeven2.Mdb a1             impeven2       printer path chosen there (one row)
//   BARRA.Mdb    BARRA          BARRA          label batch waiting to be printed
//   MARGEM.Mdb   MARGEM         MARGEM         label sheet margins (one row)
//
// The option lists of the old program were each a table "A1" with one column "A1" in a file of its own;
// here each list is a table of its own (GRUPOLISTA, C3, A1, ...) with that one column "A1".

namespace tavra::tabelas {

// The index of a movement table (entries, exits, sale items) that holds a reference's quantity in every
// size: the stock of one reference by size is summed from the index's stretch of that reference instead of
// from its rows scattered over ten years of the table.
QString indiceTamanhos();

QList<DefTabela> shell();
QList<DefTabela> produtos();
QList<DefTabela> fornecedores();
QList<DefTabela> estoque();
// Writes what each movement posted from an order delivered as postings of their own, from the marks on the
// order's lines or, in a store without them, from the movement's order (an update step of the store).
bool lancaPedidosEntregues(QSqlDatabase& db);
// Gives every line of the exits and orders an id of its own (SAI.LINHA, the row's number until then), on which
// the postings stay (an update step of the store). The postings of an order that no longer stand on lines of
// theirs (a store loaded back from its SQL text renumbered its rows) are placed again on the order's lines first.
bool daIdAsLinhasDosPedidos(QSqlDatabase& db);
// Cuts every posting down to the movement's line it came from, per size (a correction made in place by an older
// release left some above it), each cut named for the clerk in AVISOPEDIDOS; then proves on the whole store that
// no posting is above its line. False when that cannot be read, written or proved (an update step's check).
bool limitaLancamentosAsLinhas(QSqlDatabase& db);
QList<DefTabela> pessoas();
QList<DefTabela> equipe();
QList<DefTabela> consultaEstoque();
QList<DefTabela> vendas();
QList<DefTabela> impressao();
QList<DefTabela> estoqueGrupo();
QList<DefTabela> balanco();
QList<DefTabela> contas();
QList<DefTabela> caixa();
QList<DefTabela> pedidos();
QList<DefTabela> relatoriosVenda();
QList<DefTabela> documentos();
QList<DefTabela> relatoriosFinanceiros();
QList<DefTabela> impressoesVenda();
QList<DefTabela> etiquetas();

// The note of the highest number a register ever gave (read by proximoNumeroDado): the one-row table `nome`,
// ULTIMO the highest number of `largura` digits of `tabela`.`coluna` that was deleted or renumbered, raised by
// triggers of the store itself whoever deletes (this program, another copy, the sqlite3 tool). An existing
// store's note starts from what it already names: the highest of `sementes` (statements each giving one number,
// such as the highest a receipt names), as it does again should a trigger be found missing.
DefTabela numeroDado(const QString& nome, const QString& tabela, const QString& coluna, int largura,
                     const QStringList& sementes = {});

// An option list: one text column A1, listed sorted.
DefTabela listaOpcoes(const QString& nome, const QStringList& iniciais = {});

} // namespace tavra::tabelas
