#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <optional>

class QComboBox;
class QTableWidget;
class QTabWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The staff register screen: salespeople and other staff with their commission rates, found by name
// or picked from the list of tab "Pesquisa", saved under their code and deleted.
class SALACAD : public QMainWindow
{
    Q_OBJECT
public:
    explicit SALACAD(QWidget* parent = nullptr);

    // Menu "Novo": an empty screen with the next code, lists in code order.
    void novoFuncionario();
    // Loads the person with the name typed (the first one in code order when two share it).
    void consultaNome();
    void grava();
    void apaga();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preencheListas(bool ordemNome);
    void proximoCodigo();
    void saiNome();
    void saiCampo(QWidget* campo);
    void carregaLinhaGrade(int linha);

    QComboBox* m_nome = nullptr;
    QComboBox* m_status = nullptr;
    CampoMascara* m_comissao = nullptr;
    CampoMascara* m_salario = nullptr;
    CampoMascara* m_admissao = nullptr;
    QTableWidget* m_grade = nullptr;
    QTabWidget* m_abas = nullptr;
    SaidaCampo* m_saida = nullptr;
    // The fingerprint of the stored rows of the person on screen, as loaded or last saved; none while the
    // screen holds a person not stored yet, whose code is only a proposal until the save.
    std::optional<QByteArray> m_carregado;
    // The name last loaded or looked up: leaving the name field looks up again only when it changed,
    // so tabbing through the screen never throws away the changes typed in the other fields.
    QString m_nomeConsultado;
};

} // namespace tavra
