#pragma once

#include <QDialog>

class QComboBox;
class QPrinter;
class QSpinBox;

namespace tavra {

class Modelo;
class Renderizador;
class VistaPaginas;

// The preview window of a report ("Visualizar impressão"): opens on the first page at once, paints
// each page as the reader reaches it, and prints every page (or those the print dialog asks for) on
// the printer chosen there. PgUp/PgDn/Home/End turn the pages, Ctrl+P prints, Esc closes.
class VisualizaImpressao : public QDialog
{
    Q_OBJECT

public:
    // The renderer and template must outlive the window; nome names the print job.
    VisualizaImpressao(Renderizador& render, const Modelo& modelo, const QString& nome, QWidget* parent = nullptr);

    VistaPaginas* vista() const { return m_vista; }

public Q_SLOTS:
    // Asks for the printer and prints; while printing is diverted (tests) every page goes to a PDF file
    // of the diverted folder instead. The window closes once the pages are printed.
    void imprime();

private:
    Renderizador& m_render;
    const Modelo& m_modelo;
    QString m_nome;
    VistaPaginas* m_vista = nullptr;
    QComboBox* m_zoom = nullptr;
    QSpinBox* m_pagina = nullptr;

    void montaBarra(QWidget* barra);
    void atalhos();
    void zoomEscolhido(int indice);
    void passoZoom(int passos);
    void mostraEscala(double escala);
};

// A report's pages written whole to a PDF file, recorded as an output.
bool GeraPdf(Renderizador& render, const Modelo& modelo, const QString& arquivo, const QString& titulo);
// Prints a rendered template on printer: on the template's paper and orientation, the pages of the
// printer's page range (all when none), the job checked as SaidaImpressao::imprimePaginas does. A label
// sheet the printer cannot print whole is printed only if the clerk says so; No prints nothing and is no
// failure (true).
bool ImprimeModelo(Renderizador& render, const Modelo& modelo, QPrinter& printer, const QString& nome);

} // namespace tavra
