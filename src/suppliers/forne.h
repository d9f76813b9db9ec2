#pragma once

#include "contatofornecedor.h"
#include "fornecedor.h"

#include <QByteArray>
#include <QMainWindow>
#include <optional>

class QComboBox;
class QTabWidget;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The supplier register window: one supplier at a time with its contact people and carrier, found by
// code, by name, from the search list or by moving through the register in code order.
class FORNE : public QMainWindow
{
    Q_OBJECT
public:
    explicit FORNE(QWidget* parent = nullptr);

    // Loads the supplier whose code stands in the code box, with its contact lines.
    void BUSCA();

    // The operations behind the menu entries and buttons.
    void grava();
    void novo();
    void apaga();
    void lancaContato();
    void removeContato(int linha);
    void carregaTransportadoras();
    void escolheDaPesquisa(int linha);
    void primeiro();
    void anterior();
    void seguinte();
    void ultimo();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ligaBotoes();
    void constroi();
    QWidget* campo(const QString& nome) const;
    void preencheListas();
    // Browsing starts the CNPJ / CPF box from the plain fourteen-digit mask; a look-up keeps the mask the
    // box has when the supplier has no document of 11 or 14 digits.
    enum class Mascara { Mantem, Reinicia };
    void mostra(const Fornecedor& f, Mascara mascara = Mascara::Mantem);
    void mostraContatos(const QList<ContatoFornecedor>& contatos);
    QList<ContatoFornecedor> contatosDaGrade() const;
    Fornecedor daTela() const;
    bool mostraCodigo(const QString& codigo, Mascara mascara = Mascara::Mantem);

    void saiDoCampo(QObject* campo);
    void buscaPorCodigo();
    void buscaPorNome();
    void saiDaData();
    void saiDoTelefone(QWidget* campo);
    void entraNoDocumento(bool entradaDoUsuario);
    void saiDoDocumento();

    // The supplier as the screen loaded it (code and stored rows' fingerprint): a save that finds it
    // changed elsewhere stores nothing. No value while the screen holds a new supplier.
    QString m_codigoCarregado;
    std::optional<QByteArray> m_carregado;
    void lembraCarregado(const QString& codigo, const std::optional<QByteArray>& assinatura);

    // Leaving the code, the name, the date, the phones and the CNPJ / CPF.
    SaidaCampo* m_saida = nullptr;
    CampoMascara* m_data = nullptr;
    CampoMascara* m_documento = nullptr;
    CampoMascara* m_aniversario = nullptr;
    QComboBox* m_nome = nullptr;
    QComboBox* m_transportadora = nullptr;
    QTabWidget* m_abas = nullptr;
    QTableWidget* m_contatos = nullptr;
    QTableWidget* m_pesquisa = nullptr;
    // Set when the user changes the code or the name box; leaving an unchanged box looks nothing up,
    // so edits on screen are never replaced by the stored copy of the same supplier.
    bool m_codigoAlterado = false;
    bool m_nomeAlterado = false;
    // The CNPJ / CPF as it stood when the user went into the box: what the box goes back to when the
    // number typed is refused.
    QString m_documentoNaEntrada;
    // A number typed into the CNPJ / CPF box was refused and its notice is still to be shown: no save
    // runs until the user has seen it.
    bool m_documentoRecusado = false;
};

} // namespace tavra
