#pragma once

#include "common/impressao/mundoimpressao.h"

namespace tavra::teste {

// Printing for tests: while SaidaImpressao has a folder, what would go out is written there (pages as PDF
// files, the port's text as raw bytes) and recorded, and the printer dialog is answered by the function
// DialogoImpressora::defineDialogo set, or accepted as it stands. Without a folder it is the program's own.
class ImpressaoDesviada : public MundoImpressao
{
public:
    bool dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita) override;
    QString arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro) override;
    bool visualiza(Renderizador& render, const Modelo& modelo, const QString& nome) override;
    QString arquivoPorta() override;
    bool preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>& desvio) override;
    void saidaEscrita(const QString& caminho) override;
    // No print system is asked: the queue takes the job (a test's own world may hold it as a server that hangs).
    bool consultaFila(const QString& fila) override;
};

} // namespace tavra::teste
