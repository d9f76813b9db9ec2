#pragma once

#include "cliente.h"

#include <QMainWindow>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The customer register: one customer (or representative, or supplier) at a time with its
// dependants; found by name, code, phone, CPF, CNPJ or reference; saved, deleted, printed; and the
// import of an old customer file behind a keyboard-only button.
class Cadastro : public QMainWindow
{
    Q_OBJECT
public:
    explicit Cadastro(QWidget* parent = nullptr);
    ~Cadastro() override;

    // The 27 state codes of the state list.
    static const QStringList& estados();

    // Reloads the name list and the count and empties the screen for a new customer ("Novo  ").
    void AtualizaListaClientes();

    // The customer on screen as it would be saved.
    Cliente clienteDaTela() const;
    // Puts a stored customer on the screen: every field and its dependants.
    void CarregaCliente(const Cliente& c);

    void grava();
    void exclui();
    void importa();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void constroi();
    void montaComandos();
    void preparaGradeDependentes();
    void regrasDosCampos();
    void carregaListas();
    void entrou(QWidget* campo);
    void saiu(QWidget* campo);
    void saiuNome();
    void saiuCodigo();
    void saiuCpf();
    void saiuCnpj();
    void recusaDocumento(CampoMascara* campo, const QString& aviso);
    void saiuDataNascimentoDependente();
    void consultaDuplicado(const QString& coluna, const QString& valor, const QString& pergunta);
    void removeDependente(int linha);
    void adicionaDependenteNaGrade(const Cliente::Dependente& d);
    void focaDepois(QWidget* campo);
    // Finishes the field being typed before a command; false when it refused what was typed.
    bool concluiCampoAtual();

    QWidget* campo(const QString& nome) const;
    CampoMascara* mascara(const QString& nome) const;
    QComboBox* combo(const QString& nome) const;

    QTableWidget* m_grade = nullptr;
    QLineEdit* m_barra = nullptr;
    QLineEdit* m_codigo = nullptr;
    QAbstractItemView* m_listaClasses = nullptr; // the drop-down list of the classification field
    SaidaCampo* m_saida = nullptr;
    // The CPF or CNPJ a field held when the clerk entered it: what it gets back when the number typed is
    // refused.
    QHash<QString, QString> m_documentoNaEntrada;
    // A field left with a number it refused: the command that finished it stops.
    bool m_recusado = false;
    // The code of the row the screen shows as loaded from the table (empty for a new customer): a
    // save never writes over a stored row of any other code.
    QString m_codigoCarregado;
    // The fingerprint of the loaded customer's stored rows and dependants (see Cliente::assinatura).
    QByteArray m_assinatura;
    // The name last looked up or loaded: leaving the name field looks it up only when it changed, so
    // nothing typed since is thrown away.
    QString m_nomeConsultado;
};

} // namespace tavra
