#pragma once

#include "accounts/baixaconta.h"
#include "accounts/valoresbaixa.h"
#include "common/impressao/motivoimpressao.h"
#include "common/textospadrao.h"

#include <QDate>
#include <QMap>
#include <QWidget>
#include <functional>

class QComboBox;
class QLineEdit;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The account window: one stored account, with its days late and interest, where it is settled (with a
// receipt or not), corrected or deleted. The open-accounts search and the accounts of one customer open
// it on an account's number; after a change it refreshes the open-accounts search behind it and closes.
class bxx : public QWidget
{
    Q_OBJECT

public:
    explicit bxx(QWidget* parent = nullptr);

    // Opens the account window modally on that account number ("12" is account 000012); aoFechar runs
    // when it closes.
    static void abreConta(const QString& codigo, std::function<void()> aoFechar = {});
    // Six digits for a number typed short ("12" -> "000012"); other text as typed, without blanks around.
    static QString formataCodigo(const QString& texto);
    // The end of a receipt's job a copy of the program killed after its release left on the print server, by the
    // job's title: the receipt's mark set by it, and the clerk told (MundoImpressao::aoFimDeixado).
    static void reciboDeixado(const QString& titulo, MotivoImpressao::Fim fim);
    // The title a receipt's job carries in the print system's queue.
    static QString tituloRecibo(const ReciboPagamento& recibo);

    // The receipt a settlement of an account no longer stored kept (the account deleted, or reversed with its
    // sale): offered for printing, pending as the customer's first, as a second copy, or made from the figures of
    // a settlement made without one. false when there is no such receipt to print.
    static bool reciboDeContaApagada(const QString& codigo);

    // Loads the account whose number is in NN, as the window does when it is shown.
    void carrega();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void saiCampo(QWidget* campo);
    // A settled account: its settlement as stored.
    void mostraBaixa(const TituloConta& conta);
    // Days late from the due date to the operation date.
    void atualizaAtraso();
    // Shows the amount and the interest the settlement's money gives now: the amount the clerk typed stays
    // as typed, a proposal follows the value, the days and the rate.
    void desenhaValores();

    // Finishes the field being typed before a settlement or a correction (false: it refused its text).
    bool concluiCampoAtual();
    bool confereCampos(bool baixa);
    // The days late, the rate and the amount the settlement is worked out from, read through their fields' checks
    // and taken into its figures as leaving them takes them; false when one refused its text or the amount was
    // answered "Não".
    bool tomaFiguras();
    std::optional<BaixaConta::Baixa> baixaDaTela();
    // Whether the date field (issue or due date) shows the stored account's date, an empty one included.
    bool comoGuardada(const CampoMascara* data) const;
    TituloConta contaDaTela() const;
    void confirma();
    // Settles the account as shown; with a receipt, the receipt is stored with the settlement and printed once
    // the store kept it (see BaixaConta::baixa). false when nothing was stored.
    bool baixa(const ReciboPagamento* recibo = nullptr);
    void recibo();
    // "Recibo" on a settled account: the receipt stored with its settlement (pending, or a second copy), or
    // one made now from the stored settlement when it was made without one.
    void reimprimeRecibo();
    // The receipt a settlement kept printed from its row, once the clerk answered the question (after antes): one
    // that did not come out, a second copy, or one the settlement was made without.
    static void imprimeDaBaixa(ReciboPagamento recibo, const QString& antes);
    // After a receipt that did not come out: the clerk is told why and may print it again at once.
    static void reciboFalhou(const ReciboPagamento& recibo);
    // Prints a stored receipt and marks it printed; false when it did not come out.
    static bool imprimeRecibo(const ReciboPagamento& recibo);
    void altera();
    void apaga();
    void mostraResultado(Resultado r, Textos::Ato ato = Textos::Ato::Gravar);
    void atualizaBusca(int chamador);

    QLineEdit* m_NN = nullptr;
    QComboBox* m_D1 = nullptr;
    CampoMascara* m_D2 = nullptr;
    CampoMascara* m_D3 = nullptr;
    QLineEdit* m_D4 = nullptr;
    CampoMascara* m_D5 = nullptr;
    QComboBox* m_D6 = nullptr;
    QComboBox* m_D7 = nullptr;
    QLineEdit* m_D9 = nullptr;
    CampoMascara* m_PG = nullptr;
    CampoMascara* m_VP = nullptr;
    QLineEdit* m_DVP = nullptr;
    QLineEdit* m_G1 = nullptr;
    CampoMascara* m_G2 = nullptr;
    CampoMascara* m_G3 = nullptr;
    CampoMascara* m_PR = nullptr; // the principal the amount pays
    SaidaCampo* m_saida = nullptr;

    BaixaConta::Carregada m_carregada;
    bool m_carregou = false;
    // The money of the settlement, which the amount, interest and rest shown are drawn from.
    ValoresBaixa m_valores;
    // Keys or a paste changed the amount since it was last taken.
    bool m_vpEditado = false;
    // The account's own issue, which its due date is measured from (invalid when not known), and the first day it
    // can be paid.
    QDate m_emissaoOriginal;
    // The payment fields of a settled account as shown (its name in a refusal and its text); empty for an open one.
    QMap<QLineEdit*, std::pair<QString, QString>> m_baixaMostrada;
    QDate m_primeiroPagamento;
    // A change of a settled account's settlement on screen: the refusal that names it, with the field; empty
    // when there is none.
    QString recusaDeBaixada(QWidget** campo) const;
};

} // namespace tavra
