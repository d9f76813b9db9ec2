#pragma once

#include "products/consultaproduto.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tavra {

// The stock query: the clerk finds a reference in the list of every product (narrowed by the start of
// its description or of its group), puts it in GR and sees its stock size by size and in total.
// Nothing here changes stored data.
class CONSULTA : public QWidget
{
    Q_OBJECT

public:
    explicit CONSULTA(QWidget* parent = nullptr);

    // Opens the stock query (when this part of the program is installed) with the reference in GR,
    // as the product screen's "VER ESTOQUE" hands it over.
    static void abreComReferencia(const QString& referencia);
    void defineReferencia(const QString& referencia);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using Filtro = ConsultaProduto::Filtro;

    void carregaGrupos();
    void carregaTamanhos();
    void listaProdutos(Filtro filtro, const QString& texto = QString());
    QStringList tamanhos() const;

    void atualizaComDetalhes(); // the button beside GR
    void detalhes();            // the hidden "DETALHES" routine
    // No product found: nothing of the one shown before stays in sight.
    void semProduto();
    void filtraGrupo(); // the button beside E1
    void escolheProduto(int linha);
    void recebeLeitura(const QString& codigo);

    QComboBox* m_gr = nullptr;
    QComboBox* m_e2 = nullptr;
    QComboBox* m_e1 = nullptr;
    QLabel* m_es = nullptr;
    QTableWidget* m_produtos = nullptr;
    QTableWidget* m_grade = nullptr;
    QLabel* m_recusa = nullptr;
    bool m_lendo = false;
    // The stock shown for a row chosen in the list: the list stays as the clerk sees it.
    bool m_daLista = false;
};

} // namespace tavra
