#pragma once

#include "documents/livrodocumentos.h"

#include "common/formulario.h"
#include "people/consultapessoa.h"

#include <QMainWindow>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// A command of a document screen: its menu entry and its button do the same.
struct ComandoTela
{
    const char* menu;
    const char* legenda;
    const char* botao;
    QStyle::StandardPixmap icone;
    const char* dica;
    std::function<void()> acao;
};
// Puts each command in the screen's menu bar, in order, and on its button, with its icon and tip.
void ligaComandos(QMainWindow* tela, const QList<ComandoTela>& comandos);
// The command that closes the screen.
ComandoTela comandoVolta(QMainWindow* tela, const char* menu, const char* botao);

// The customer of the register named in a name field, whose name becomes the one registered, whatever
// letter case was typed. Nothing when no customer bears that name; when the register cannot be read,
// the clerk is told so and nothing is given.
std::optional<ConsultaPessoa::DadosDocumento> pessoaDoCampo(QWidget* campo);

// The texts of a document's record shown in the screen's fields of the same names, and read from them
// (blanks around them aside).
template <class Dados> void mostraTextos(QWidget* tela, const QList<CampoTexto<Dados>>& campos, const Dados& dados)
{
    for (const auto& c : campos)
        defineTexto(controle(tela, c.coluna), dados.*(c.membro));
}
template <class Dados> void leTextos(const QWidget* tela, const QList<CampoTexto<Dados>>& campos, Dados& dados)
{
    for (const auto& c : campos)
        dados.*(c.membro) = textoDe(controle(tela, c.coluna)).trimmed();
}

// Tells the clerk what is wrong with a field and puts the focus there; false, for the command to stop.
bool recusaCampo(QWidget* campo, const QString& mensagem);
// Whether a field that must be filled in is (blanks aside); otherwise it is refused with the message.
bool preenchido(QWidget* campo, const QString& mensagem);

// A screen of a numbered document book (the receipt, the bill): the number on screen, the number
// proposed for a new document, the document loaded, its delete and its print as stored.
class TelaLivro : public QMainWindow
{
public:
    // Prints the document stored under the number on screen, as stored (what the store handed over), on
    // the template named after its table; a document not stored, or whose amount gives no words, is not
    // printed.
    void imprime();
    // Opens the search of the book.
    void pesquisa();
    // The search hands a document's number over.
    void escolhido(const QString& numero);

protected:
    // naoLocalizado: what the clerk is told when the document to print is not stored.
    TelaLivro(const LivroDocumentos& livro, QString naoLocalizado, QWidget* parent);

    // Takes the screen's number, person, amount and amount-in-words fields (extensoDe: the words as the
    // document prints them) and watches the fields the clerk leaves: the person's is filled from the
    // register (copiaPessoa), the amount's gets its words, each of the outros goes to saiOutroCampo.
    void ligaCampos(const QString& numero, const QString& pessoa, const QString& valor, const QString& extenso,
                    QString (*extensoDe)(const QString&), const QList<QWidget*>& outros);
    virtual void copiaPessoa(const ConsultaPessoa::DadosDocumento& pessoa) = 0;
    virtual void saiOutroCampo(QWidget* campo) = 0;

    virtual void abreBusca() = 0;
    // What the screen does with a number handed over, once it is in the number field.
    virtual void recebeNumero() = 0;
    // Whether what is on screen may be a stored document to print at all.
    virtual bool podeImprimir() const { return true; }

    // A new document: the next number proposed, nothing loaded.
    void proximoNumero();
    // Whether the document stored under that number is the one loaded (or just saved).
    bool ehCarregado(const QString& numero) const;
    // Tells the clerk how a save went; saved, the number and row stored become the ones loaded.
    void concluiGravacao(Resultado resultado, const LivroDocumentos::Origem& gravado, const QString& feito,
                         const QString& numeroOcupado);
    // Deletes the document loaded under the number on screen, only while it is still as loaded. True
    // when deleted; otherwise the clerk was told why not.
    bool apagaCarregado();

    const LivroDocumentos& m_livro;
    const QString m_naoLocalizado;
    QLineEdit* m_numero = nullptr;
    QComboBox* m_pessoa = nullptr;
    CampoMascara* m_valor = nullptr;
    QLineEdit* m_extenso = nullptr;
    SaidaCampo* m_saida = nullptr;
    // The store's name, phone and address when the screen opened: each document keeps them. No value while
    // they cannot be read: no document is then stored without them.
    std::optional<DadosLoja> m_loja;
    // Whether the store's data are at hand for a save (read again if they could not be read before); the
    // clerk is told when they cannot be.
    bool temLoja();
    // The number proposed for a new document: saved under it, the document takes the next free number
    // at that moment, so one stored meanwhile at another counter never blocks the save.
    QString m_proposto;
    // The document stored under the number on screen, as loaded or last saved.
    std::optional<LivroDocumentos::Origem> m_carregado;

private:
    void saiCampo(QWidget* campo);

    QString (*m_extensoDe)(const QString&) = nullptr;
};

// A date field of a search left holding no real day gets today's date.
void regraDataBusca(CampoMascara* campo);

// The search of a document book: the documents of a period (fields A2 and A3), of every person or of
// the one named, listed in a grid (Grid1) with, where the search has one, the total of their amounts
// (TL); the one chosen is handed to the document's screen.
class BuscaDocumentos : public QWidget
{
public:
    void buscaPeriodo();
    void buscaCliente();

protected:
    struct Desenho
    {
        QString titulo;
        QString rotuloInicio;         // over the first date
        QList<DefControle> controles; // those after the period and the name
        int largura;                  // in twips
        int altura;
        QString campoNome;
        QString botaoVolta;
        QStringList titulos; // of the grid's columns
        QList<int> larguras; // in twips
        int colunaValor;     // right-aligned
        int colunaNumero;    // the number handed over
        // A search of nobody empties the list (otherwise the list stays).
        bool semNomeLimpa;
        // Leaving the name field puts a final date that is no day right.
        bool saidaNomeConfereFim;
    };
    struct Linha
    {
        QStringList celulas;
        Money valor;
    };
    BuscaDocumentos(const Desenho& desenho, QWidget* parent);

    // The documents of the period, of everybody (empty nome) or of one; no value when unreadable.
    virtual std::optional<QList<Linha>> linhas(const QDate& de, const QDate& ate, const QString& nome) = 0;
    // Hands a chosen document's number to its screen.
    virtual void entrega(const QString& numero) = 0;
    void escolhe(int linha);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QComboBox* m_nome = nullptr;
    QTableWidget* m_grade = nullptr;
    QLabel* m_total = nullptr;
    SaidaCampo* m_saida = nullptr;

private:
    void mostra(const QString& nome);

    int m_colunaValor;
    int m_colunaNumero;
    bool m_semNomeLimpa;
};

} // namespace tavra
