#pragma once

#include "movimentodia.h"

#include <QByteArray>
#include <QHash>
#include <QMainWindow>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The accounts window ("Caixa - Contas"): accounts to pay and to receive entered one at a time, the
// money settled on a day (credits, debits and the balance), the repeat of the last account for a new due
// date, and the deletion of an account picked in the day's list. Stored accounts are searched, changed
// and settled in the search window that "Busca" opens.
class Contas : public QMainWindow
{
    Q_OBJECT
public:
    explicit Contas(QWidget* parent = nullptr);

    // Menu "Grava": stores the fields as a new account.
    void grava();
    // Menu "Novo": empties the fields and fills today's movement again.
    void novo();
    // Menu "Relança": copies the last account into the fields, due 30 days later.
    void relanca();
    // Menu "Apaga": deletes the account picked in the movement.
    void apaga();
    // The movement of today, and of the day typed in the emission date ("<Ver").
    void movimentoDeHoje();
    void movimentoDoDiaDigitado();
    // Picks the account of a line of the movement for deletion.
    void escolheLinha(int linha);

public Q_SLOTS:
    // Reads the lists of types and histories again (their editor calls it after a change).
    void recarregaListas();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::optional<TituloConta> contaDaTela();
    void montaMenus();
    void achaCampos();
    void ligaListasDeOpcoes();
    void valoresDeAbertura();
    void limpa();
    void preencheMovimento(const QDate& dia, bool hoje);
    void saiCampo(QWidget* campo);
    void normalizaData(CampoMascara* campo);
    void abreLista(const QString& titulo);
    void abreEVoltaAoCampo(const QString& nome);

    QComboBox* m_d1 = nullptr;
    CampoMascara* m_d2 = nullptr;
    CampoMascara* m_d3 = nullptr;
    QLineEdit* m_d4 = nullptr;
    CampoMascara* m_d5 = nullptr;
    QComboBox* m_d6 = nullptr;
    QComboBox* m_d7 = nullptr;
    QComboBox* m_d9 = nullptr;
    QLineEdit* m_d10 = nullptr;
    QCheckBox* m_cn = nullptr;
    QLineEdit* m_nn = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLabel* m_nome = nullptr;
    QLabel* m_nc = nullptr;
    QLabel* m_d11 = nullptr;
    QLabel* m_d11x = nullptr;
    QLabel* m_sl = nullptr;
    QTableWidget* m_grade = nullptr;
    SaidaCampo* m_saida = nullptr;
    // The entries that open other windows by name, on only when that window exists.
    QList<QPair<QObject*, QString>> m_abreJanelas;
    // The listed accounts as read, and the one picked for deletion.
    QHash<QString, QByteArray> m_listadas;
    QByteArray m_escolhida;
};

} // namespace tavra
