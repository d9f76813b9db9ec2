#pragma once

#include "common/valordigitado.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringListModel>
#include <functional>
#include <optional>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace tavra {

// How every data screen behaves at the keyboard: the field with the focus is tinted light yellow with
// its text selected and turns white again when left; Enter moves on to the next field in tab order
// (Enter on a button presses it). Call once on a form after its controls exist; controls added later
// are picked up too. A field with the property "enterTab" set to false keeps its Enter (its form
// handles it); "selecionaTudo" false keeps the caret where it is on focus; "semCorFoco" true keeps the
// field's colours; "abreLista" true opens a drop-down's list when it gets the focus.
void instalaTeclado(QWidget* form);

// After a box that refused what a field holds (or names a field to correct): the focus goes back to that field
// with its whole text selected, so the correction typed replaces it, whenever the window gets the keyboard
// back from the box.
void voltaAoRecusado(QWidget* campo);
inline constexpr const char* PropriedadeSelecionaNaVolta = "selecionaNaVolta";

inline const QColor CorFoco(255, 255, 192);
inline const QColor CorSemFoco(255, 255, 255);
inline const QColor CorZebra(0, 255, 255);

// Moves the focus to the next field in tab order, as Enter does. On a form whose property
// PropriedadeEnterCruzaPaginas is true, the order runs on into the fields of the pages of its tab control
// that are not in front, bringing each page forward as its field is reached.
void EnterTab(QWidget* campo);
inline constexpr const char* PropriedadeEnterCruzaPaginas = "enterCruzaPaginas";
// Set true on a small button beside a field (the list of a drop-down, a register): Enter in the field goes on
// to the next field, never onto it; Tab and the mouse still reach it.
inline constexpr const char* PropriedadeEnterPula = "enterPula";

// The key filter of money fields: digits and Backspace pass; a full stop (thousands point, or decimal point
// as in "1234.56") and the decimal comma pass until the comma is typed; anything else is dropped. Returns
// the character code to keep (0 = drop).
int MascaraValor(const QString& texto, int tecla);
// Set true on a money field whose amount may be below zero (a day's balance): a minus is kept there.
inline constexpr const char* PropriedadeAceitaNegativo = "aceitaNegativo";
// Set true on a field that checks what is typed as a money field does but holds a rate (a margin, a discount
// in percent): its decimals are the rate's own and are kept as typed.
inline constexpr const char* PropriedadeTaxa = "taxa";
// Set true on a money field where an amount of zero means nothing (the amount a settlement moves): the clerk's
// zero is refused there as a negative amount is.
inline constexpr const char* PropriedadeValorPositivo = "valorPositivo";
// The property of a money field holding the largest amount it takes, in ten-thousandths.
inline constexpr const char* PropriedadeValorMaximo = "valorMaximo";
// The largest amount a money field takes unless told otherwise: 999.999.999,99.
inline constexpr qint64 ValorMaximoPadrao = 99999999999LL * 100;
// Makes a line edit a money field: keys filtered by MascaraValor, pasted text kept only when it is made of
// digits, points and one comma. It takes what the program shows ("1.234,56") and the usual typings
// ("1234,56", "1234.56"); left with text that is no amount, a negative amount, or an amount above `maximo`
// (ten-thousandths), it says so and keeps the focus (see SaidaCampo for what it then shows).
void aplicaMascaraValor(QLineEdit* campo, qint64 maximo = ValorMaximoPadrao);
// The property of a field where a typed number finds a stored record (a document, a movement, an entry): how
// many digits the store writes those numbers with.
inline constexpr const char* PropriedadeLarguraNumero = "larguraNumero";
// Makes a line edit a field where a typed number finds a stored record: a number typed short ("2") becomes
// the one the store writes, with its zeros ("00002"), when the clerk presses Enter there or leaves it, before
// the form looks it up.
void aplicaNumeroLoja(QLineEdit* campo, int largura);
// The properties of a field holding a count (pieces, instalments, days, millimetres, a month): the smallest and
// the largest whole number it takes, and the words its refusal begins with.
inline constexpr const char* PropriedadeQuantidadeMinima = "quantidadeMinima";
inline constexpr const char* PropriedadeQuantidadeMaxima = "quantidadeMaxima";
inline constexpr const char* PropriedadeQuantidadeInvalida = "quantidadeInvalida";
// Makes a line edit a field for a count: whole numbers from minimo to maximo. What the clerk types goes in as
// typed, a comma or a minus or a digit too many included, so that leaving the field with anything else
// ("1,5", "-1", "100000") is refused in sight with the field's range ("Quantidade inválida. Digite de 1 a
// 99999.") rather than cut or dropped without a word. An empty field is left to its window.
void aplicaQuantidade(QLineEdit* campo, int minimo, int maximo, const QString& invalida = QString());
// Set true on a count field of a counter window (the sale, the stock-taking), whose refusal is named on the
// window's red line with the same words, never in a box that would take a scanner's keys: leaving the field
// does not refuse it, the window does when it takes the count.
inline constexpr const char* PropriedadeRecusaNaLinha = "recusaNaLinha";
// How a date field treats a date that does not exist or is typed only in part (an empty one is left to its
// window): refused in sight, or replaced by today's date, which the clerk is told.
enum class RegraData { Recusa, Hoje };
// The property of a date field holding its RegraData, and the one holding its SentidoData.
inline constexpr const char* PropriedadeData = "regraData";
inline constexpr const char* PropriedadeSentidoData = "sentidoData";
// Makes a masked date field ("##/##/####") check its date when left, by its rule. Without a meaning (the field
// as its mask made it), only days that do not exist are refused; every window gives each date field its meaning,
// and a real date outside the span of that meaning is refused in sight with the span, whatever the rule.
void aplicaData(QLineEdit* campo, RegraData regra);
void aplicaData(QLineEdit* campo, RegraData regra, SentidoData sentido);
// A date is judged once, when the clerk types it: a date the window put in the field (a stored record's, a
// proposal of its own) is never refused by its span again, so a record of any age is corrected and saved with
// its date untouched. Whether the date the field shows is one the clerk typed.
bool dataDigitada(const QLineEdit* campo);
// Takes the date the field shows now as the window's own (the record's), as a load does.
void dataPosta(QLineEdit* campo);
// A date field that also chooses a day to look at or print (the cash book's day, the day of the accounts'
// movement): leaving it takes any real day; the span of its meaning is judged only by the save of an entry
// it dates (recusaDaData).
void julgaDataAoGravar(QLineEdit* campo);
inline constexpr const char* PropriedadeDataAoGravar = "dataAoGravar";
inline constexpr const char* PropriedadeDataPosta = "dataPosta";
// A date never before its record's own: a due day or a payment never before the issue, an instalment never
// before the sale. `desde` gives that day (an invalid date when there is none); a field given instead is the
// record's own date field, and the date is judged again when either of them was typed.
void limitaData(QLineEdit* campo, std::function<QDate()> desde);
void limitaData(QLineEdit* campo, QLineEdit* desde);
// The first day the date field takes by its record (invalid when it has no such bound), and whether its bound
// was typed by the clerk.
QDate limiteDaData(const QLineEdit* campo, bool* limiteDigitado = nullptr);
// Set on every grid whose cells the clerk corrects: what each column takes, one entry per column. A money
// column (ColunaDinheiro) takes an amount as the money fields do (recusaValorDigitado, rounded to the
// centavo); any other entry says what the column holds instead, and ColunaFixa marks one never corrected.
inline constexpr const char* PropriedadeColunas = "colunasDigitadas";
inline constexpr const char* ColunaDinheiro = "dinheiro";
// A column of whole pieces: a count, where a label scanned or typed is a code, never a number of pieces.
inline constexpr const char* ColunaPecas = "peças inteiras";
inline constexpr const char* ColunaFixa = "fixa";
void marcaColunas(QAbstractItemView* grade, const QStringList& tipos);
// What column `coluna` of the grid takes; empty when the grid does not say.
QString tipoDaColuna(const QAbstractItemView* grade, int coluna);
// Makes a line edit accept digits only (typed or pasted). maximo > 0 limits the length.
void aplicaSoDigitos(QLineEdit* campo, int maximo = 0);

// Type-ahead of an editable drop-down from its own list: typing completes the text with the first
// item that begins with what is typed (case ignored), selects that item and leaves the completion
// selected so the next key replaces it.
void instalaComboAutoCompleta(QComboBox* combo);
// The same completion of what the clerk typed into the drop-down's text (up to the cursor), as it stands.
bool completaDigitado(QComboBox* combo);
// A drop-down whose list is a ListaPorPrefixo and that completes nothing (a name not in the list is typed as it
// is): the list is read when the drop-down is entered and again as the clerk types, so that opened it shows the
// first items beginning with what is typed; the text typed stays as typed.
void instalaListaSemCompletar(QComboBox* combo);

// The list of a drop-down over a register of tens of thousands (the customers of the sale): never held whole,
// it holds the first items, in the register's order, of those beginning with what the clerk has typed, read
// as the clerk types. The completion asks it for what is typed before it looks, so that it completes as from
// the whole list; the drop-down opened shows the first ones. The text, caret and selection of the drop-down
// stay as they are when its list is read again. Give each drop-down a list of its own.
class ListaPorPrefixo : public QStringListModel
{
public:
    // At most `maximo` items beginning with `prefixo` (case ignored), in the register's order, and one more
    // when there are more: no value when the register cannot be read.
    using Busca = std::function<std::optional<QStringList>(const QString& prefixo, int maximo)>;
    ListaPorPrefixo(Busca busca, QObject* parent, int maximo = 100);

    // Makes the list hold the first items beginning with `prefixo`. A longer prefix of the one held is
    // taken from the items held whenever one of them begins with it: they are the first ones of the longer
    // prefix too, so the register is read only when the typing leaves the items held.
    void prepara(QComboBox* combo, const QString& prefixo);

private:
    void mostra(QComboBox* combo, const QStringList& itens);

    Busca m_busca;
    int m_maximo;
    bool m_lida = false;
    bool m_cortada = false; // more items began with m_prefixo than the list holds
    QString m_prefixo;      // case folded
};

// Centres a window on its screen.
void CentralizaForm(QWidget* form);

// Alternate row colours of a grid: with linhasFixas header rows, as the store's grids always had, the
// first data row keeps the grid's background, the second gets the colour, and so on.
void ZebraGrid(QTableWidget* grade, const QColor& cor = CorZebra, int linhasFixas = 1);

// A grid whose lines are chosen: a double-click on a line and Enter on the selected line (Space too when
// comEspaco) both run `escolhe` with its row. A clerk at the keyboard chooses what one at the mouse does.
void escolhaNaGrade(QAbstractItemView* grade, std::function<void(int linha)> escolhe, bool comEspaco = false);
// Enter (and Space when comEspaco) on the selected line only, for a grid that chooses with a single click.
void escolhaPorTeclado(QAbstractItemView* grade, std::function<void(int linha)> escolhe, bool comEspaco = false);

// The hourglass pointer. It never piles up: turning it on twice and off once leaves the arrow.
class Ampulheta
{
public:
    Ampulheta() { liga(); }
    ~Ampulheta() { desliga(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

    static void liga();
    static void desliga();
    static bool ligada();
};

} // namespace tavra
