#pragma once

#include "telefoneagenda.h"

#include <QByteArray>
#include <QMainWindow>
#include <optional>

class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace tavra {

class SaidaCampo;

// The phone book screen: searches the store's contacts as the user types, loads one with a
// double-click, saves, starts, deletes and prints them. Its button "Telefones de clientes" opens the
// customer phone look-up.
class TELEFONE : public QMainWindow
{
    Q_OBJECT
public:
    explicit TELEFONE(QWidget* parent = nullptr);

    void grava();
    void novo();
    void exclui();
    void imprime();
    // Loads the contact of a row of the list, then shows page "Cadastra".
    void carregaLinha(int linha);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraTodos();
    void mostra(const std::optional<QList<TelefoneAgenda::ContatoAgenda>>& lidos);
    void pesquisa(int coluna, const QString& texto);
    void proximoNumero();
    void saiCampo(QWidget* campo);
    void recusa(QWidget* campo, const QString& textoAnterior);

    QTableWidget* m_lista = nullptr;
    QTabWidget* m_abas = nullptr;
    SaidaCampo* m_saida = nullptr;
    // A field left with text it refused: the command that finished it stops.
    bool m_recusado = false;
    // The fingerprint of the stored rows of the contact on screen, as loaded or last saved; none while the
    // number in "id" is a proposal for a new contact, until its first save.
    std::optional<QByteArray> m_carregado;
};

} // namespace tavra
