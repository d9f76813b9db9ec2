#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <optional>

class QComboBox;
class QLabel;

namespace tavra {

struct Referencia;
class SaidaCampo;

// The product screen ("Cadastro de Produtos / Referências"): the one window where the store's product
// references are created, looked at, changed and deleted, with their group, prices, size flags, photo
// and supplier code. It always shows one reference; whether it is new is decided when it is saved.
class PRODUTO : public QMainWindow
{
    Q_OBJECT
public:
    explicit PRODUTO(QWidget* parent = nullptr);

    // The file dialog of the photo choice: given the window, the folder and file name to start from,
    // returns the chosen file's path, or empty text when the user cancels. Tests put their own here.
    using DialogoFoto = QString (*)(QWidget* janela, const QString& pasta, const QString& nome);
    static DialogoFoto dialogoFoto;

    // Fills the screen from a stored reference, as stored: nothing is recomputed. The key, the photo
    // frame, the size names, the colours and the focus are left as they are. Only a reference loaded by
    // its key (typed, or browsed to) is saved as that stored reference; values shown here alone are
    // saved as a new reference.
    void MostraReferencia(const Referencia& referencia);

    void grava();      // "Grava "
    void novo();       // "Novo   "
    void exclui();     // "Exclui   "
    void relatorios(); // "Relatórios": the product and stock lists
    void verEstoque(); // "VER ESTOQUE": the stock query with this reference
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();
    void editaGrupos(); // the group list editor beside the group
    void escolheFornecedor();
    // The supplier code handed over by the supplier picker: into E3, which takes the focus.
    void recebeFornecedor(const QString& codigo);
    void escolheFoto();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString texto(const QString& nome) const;
    void defineCampo(const QString& nome, const QString& valor);
    void propoeChave();
    void valoresIniciais();
    void carregaPelaChave();
    void mostraChave(const QString& chave);
    // Whether the reference was there and is now shown; no value (the message shown) when the register
    // cannot be read.
    std::optional<bool> carrega(const QString& chave);
    // A code a scanner read: the product of its label is shown (a new reference typed on and not saved, or
    // changes to the one shown that were not saved, are given up only when the clerk says so).
    void recebeLeitura(const QString& codigo);
    // What the fields show, but the key: a new reference whose fields differ from what they were when it
    // was begun has been typed on.
    QStringList estadoDaTela() const;
    bool novaDigitada() const;
    // The reference shown was changed on the screen since it was loaded or saved.
    bool alteradaNaTela() const;
    // The reference the screen holds; no value (the message shown, the field focused) when a field
    // holds what cannot be stored.
    std::optional<Referencia> referenciaDaTela();
    bool trataFlag(QObject* objeto, QEvent* evento);
    // Whether the field is one of the fifty size flags.
    static bool ehFlag(const QObject* campo);
    // The size whose list is to open once the clerk's arrival there is over.
    QPointer<QComboBox> m_listaPendente;
    void saiDoCampo(QWidget* campo);
    void montaComandos();
    void regrasDosCampos();
    void mostraTamanhos();
    void regrasDosValores();
    void regulaValor(QWidget* campo);
    void calculaPreco(const QString& base, const QString& margem, const QString& destino);

    // Leaving the key, the stock, the date and the money fields; what each held when entered (a text
    // that is no amount goes back to it).
    SaidaCampo* m_saida = nullptr;
    QLabel* m_recusa = nullptr;
    // The reference the screen shows as it was loaded (its key and stored row's fingerprint): a save
    // finding it changed elsewhere stores nothing. No value while the screen holds a new reference.
    QString m_chaveCarregada;
    // The fields as a new reference began (estadoDaTela).
    QStringList m_novaAoComecar;
    // The fields as the reference shown was loaded or saved (estadoDaTela).
    QStringList m_comoCarregada;
    // Set when the user types in the key field: only then does leaving it look the key up.
    bool m_chaveDigitada = false;
    std::optional<QByteArray> m_carregada;
    // Where the photo dialog starts next time, for as long as the screen stays loaded.
    QString m_pastaFoto;
    QString m_nomeFoto;
};

} // namespace tavra
