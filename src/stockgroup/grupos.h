#pragma once

#include "stockgroup/tabelagrupo.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tavra {

// Stock by group: the stock of every reference of one product group, size by size, in either half of
// the size grid; printed to the preview or exported to a spreadsheet as it was last built.
class GRUPOS : public QWidget
{
    Q_OBJECT

public:
    explicit GRUPOS(QWidget* parent = nullptr);

    // Where the export is written: the file the user picks, or empty when the choice is cancelled.
    // Tests and the shell may replace the question; by default it is a file dialog that starts outside
    // the data folder.
    using EscolheArquivo = std::function<QString(QWidget* pai, const QString& sugerido)>;
    static void defineEscolhaArquivo(EscolheArquivo escolha);

private:
    void montaTabela(int primeira);
    void mostraCabecalho(const TabelaGrupo& tabela);
    void adicionaLinha(const QStringList& linha);
    void imprime(bool planilha);

    QComboBox* m_grupo = nullptr;
    QTableWidget* m_grade = nullptr;
    QLabel* m_contador = nullptr;
    std::optional<TabelaGrupo> m_tabela;
};

} // namespace tavra
