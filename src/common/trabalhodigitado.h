#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tavra {

// What the clerk typed into a window and did not save. A window that holds such work says once what it would
// lose; every road that throws the work away asks first, with one question whose Não (the default, Enter's, and
// Esc's) keeps it: the window's close by any means (its key, its menu or button, Esc, the title bar's close box,
// Alt+F4), Limpa, and a new record or a stored one brought over the work.
class TrabalhoDigitado
{
public:
    static const QString Linhas; // "As linhas digitadas e não gravadas serão perdidas."
    static const QString Dados;  // "Os dados digitados nesta tela serão perdidos."

    // What the window would lose now: Linhas, Dados, or empty when nothing typed is unsaved.
    using Perda = std::function<QString()>;
    // Called once as the window is made: from then on its close asks too.
    static void define(QWidget* janela, Perda perda);
    // Whether the window said what it would lose (tests go over the registry with it).
    static bool definido(const QWidget* janela);
    // What the window would lose now; empty for a window that holds nothing or never said.
    static QString perda(const QWidget* janela);

    // Before a road gives the work up: true when nothing would be lost or the clerk answers Sim to the question
    // followed by what is lost.
    static bool confirma(QWidget* janela, const QString& pergunta);
    // A question asked whatever the window holds (a stored record brought over it): plain, Sim its default, when
    // nothing would be lost; else as confirma asks. True only for Sim.
    static bool pergunta(QWidget* janela, const QString& pergunta);
    // Closes the window once the clerk has already agreed to give its work up (or the program ends): no second
    // question.
    static void fechaSemPerguntar(QWidget* janela);
};

} // namespace tavra
