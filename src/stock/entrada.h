#pragma once

#include "stock/movimento.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;

namespace tavra {

class CampoMascara;
class LinhaTamanhos;
class SaidaCampo;

// The stock movement screen: one entry of goods from a supplier, or one exit, typed line by line
// (a reference with its pieces in each size), saved, reloaded, deleted and printed per supplier.
class ENTRADA : public QMainWindow
{
    Q_OBJECT
public:
    explicit ENTRADA(QWidget* parent = nullptr);

    // The number and the kind of the movement on screen, for its label batch.
    QString numero() const;
    TipoMovimento tipo() const;
    // The label batch of the movement on screen belongs to the labels part of the program; it hands
    // its routine over here. Until then "F4 Etiquetas" stays off.
    using LoteEtiquetas = std::function<void(ENTRADA*)>;
    static void defineLoteEtiquetas(LoteEtiquetas lote);

    // A customer order handed over from the order screen, as stored (Movimento::carrega): its number and
    // its lines (with their label flags) replace the lines on screen, with their totals; the kind,
    // supplier, date and document number typed here stay. The lines form a new movement: saving it never
    // replaces the order's rows, and is refused when the order changed since or was posted already. Over lines
    // typed here and not saved the clerk is asked first; false when the clerk keeps them (nothing received).
    bool recebePedido(const Movimento& pedido);

    // The actions of the menu bar, also run by their function keys.
    void grava();
    void limpa();
    void recarrega();
    void exclui();
    void lancaLinha();
    void imprimeRelatorio(TipoMovimento tipo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The stock of a reference over all its sizes, as ES shows it.
    std::optional<QString> textoEstoque(const QString& referencia);
    // Shows "UMA ENTRADA" in REALIZAR, as its chosen item.
    void mostraEntrada();
    // The kind typed; anything else becomes an entry.
    TipoMovimento tipoNaTela();
    void saiCampo(QWidget* campo);
    void saiTipo();
    void saiNumero();
    void defineTotal(std::optional<Money> total);
    // The line read from the fields, posted unless it would take a total beyond what its field shows.
    bool aceitaLinha(const Movimento::Linha& l);
    void retiraLinha(int linha);
    // A code scanned over a movement just saved begins the next movement (see m_gravadoNaTela).
    void novoSeGravado();

    // Opens a window over this one; when it closes, the movement on screen is read again if it was changed there.
    void abreSobre(const QString& janela);
    void releSeMudou();

    void montaMenu();
    void carregaListas();
    void atualizaMenu();
    // Draw the grid and the totals from the movement.
    void mostraLinhas();
    void mostraTotais();

    QComboBox* m_EE5;
    QLineEdit* m_EE1;
    CampoMascara* m_EE2;
    QComboBox* m_EE3;
    QLineEdit* m_EE4;
    // The line being typed, the grid of lines and the totals.
    LinhaTamanhos* m_linha = nullptr;
    QAction* m_vcb = nullptr;
    QAction* m_ytu = nullptr;
    QAction* m_dfgf = nullptr;
    SaidaCampo* m_saida = nullptr;

    // The movement on screen: its lines, totals and whether it is a stored one the save replaces.
    Movimento m_movimento;
    // Lines posted or taken out since the movement was last saved, loaded or cleared.
    bool m_porGravar = false;
    // The supplier, date and document as they were then: typed over since, they are work a movement loaded over
    // them would drop.
    QStringList m_cabecalhoGuardado;
    QStringList cabecalhoNaTela() const;
    // The number this screen last proposed: any other number in the field was typed by the clerk.
    QString m_numeroProposto;
    // The movement on screen was just saved and the clerk has not worked on it since: a code scanned now
    // (even one scanned while "Movimentação gravada com sucesso." was up) belongs to the next movement, as a
    // code after a recorded sale belongs to the next sale; never to the saved one, which the next save
    // would replace with it.
    bool m_gravadoNaTela = false;

    // The digits a size box takes.
    static constexpr int MaximoDigitosTamanho = 6;
};

} // namespace tavra
