#pragma once

#include "common/impressao/mundoimpressao.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

namespace tavra::teste {

// Printing for tests and benchmarks: while a folder is set (desviaParaPasta), what would go out is written there
// (pages as PDF files, the port's text as raw bytes) and recorded in order, and the printer dialog is answered by
// the function defineDialogo set, or accepted as it stands; a preview is not shown but written as a PDF, or, with
// a dialog answer set, printed at once through the dialog as the clerk would from it. Without a folder and an
// answer it is the program's own. Installed with MundoImpressao::instala (Ambiente does it for every test).
class ImpressaoDesviada : public MundoImpressao
{
public:
    bool dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita) override;
    QString arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro) override;
    bool visualiza(Renderizador& render, const Modelo& modelo, const QString& nome) override;
    QString arquivoPorta() override;
    bool preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>& desvio) override;
    bool entregaPaginas(QPrinter& printer, QPrinter& paginas, const QString& nome) override;
    void saidaEscrita(const QString& caminho) override;
    // No print system is asked: the queue takes the job (a test's own world may hold it as a server that hangs).
    bool consultaFila(const QString& fila) override;
    // Nor is it asked for its queues: the list is the test's (FilasImpressora::defineFilas), with no default.
    bool consultaServidor(ServidorImpressao& resposta) override;

    // The folder output goes to (empty: none, the program's own printing), what was written there since, and
    // a new file's name in it.
    static void desviaParaPasta(const QString& pasta);
    static bool desviada();
    static QStringList saidas();
    static void limpaSaidas();
    static QString arquivoDesviado(const QString& nome, const QString& extensao);

    // The printer dialog answered in the clerk's place: the function gets the printer object the dialog would
    // show and sets it up as the clerk would (a PDF file, copies, a page range); false stands for Cancel. An
    // empty function gives the dialog back.
    static void defineDialogo(std::function<bool(QPrinter&)> resposta);
    // The printer dialog answered with a PDF file of that name, as the clerk chooses to print to a file.
    static void dialogoEscolheArquivo(const QString& arquivo);

    // Back to the start: nothing diverted, no answer, and the printers, queues and port forgotten.
    static void restaura();
};

} // namespace tavra::teste
