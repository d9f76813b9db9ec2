#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace tavra {

// The product and stock lists: the reference lists straight from the product register, and the stock
// lists built first in the work table IMESTO. Every list goes to the preview.
class IMPEREFE : public QWidget
{
    Q_OBJECT

public:
    explicit IMPEREFE(QWidget* parent = nullptr);

    // Opens the lists (when this part of the program is installed) for the product screen's group and
    // supplier code: the lists by group and by supplier print those.
    static void abreParaProduto(const QString& grupo, const QString& codigoFornecedor);
    void defineProduto(const QString& grupo, const QString& codigoFornecedor);

    // The texts of the option list, in order; the fifth is a blank separator that selects no list.
    static QStringList opcoes();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void imprime();
    bool listaEstoque(int tipo, const QString& modelo);
    void mostraContagem(int n);
    void executa(const QString& modelo, const QString& tabela, const QString& campo = QString(),
                 const QString& valor = QString());

    QComboBox* m_opcoes = nullptr;
    QLabel* m_contador = nullptr;
    bool m_recemAberta = false;
    QString m_grupo;
    QString m_fornecedor;
};

} // namespace tavra
