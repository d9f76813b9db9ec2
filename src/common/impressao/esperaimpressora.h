#pragma once

#include <QString>
#include <functional>

namespace tavra {

// A question to the print system (its queues, its default printer, whether a queue takes a job) asked on a
// thread of its own while the window goes on painting with a notice on it: a print server that hangs holds the
// clerk for the program's limit at most, and never freezes the window. Keys typed meanwhile act on no control:
// they are judged once the outcome of the work that waited is on screen (TeclasEspera).
class EsperaImpressora
{
public:
    // The notice is put on the window once the answer takes longer than this.
    static constexpr int MostraAposMs = 100;

    // Runs consulta on a thread and waits for it up to limiteMs; false when it had not ended by then (it is
    // left to end on its own: what it answers must be kept in something it owns). fila names the printer asked
    // about in the notice (empty: the system's default).
    static bool espera(const std::function<void()>& consulta, const QString& fila, int limiteMs);

    // While one lives, the notice says what the clerk is waiting for (a receipt being printed) above the
    // printer's name.
    class Aviso
    {
    public:
        explicit Aviso(const QString& texto);
        ~Aviso();
        Aviso(const Aviso&) = delete;
        Aviso& operator=(const Aviso&) = delete;

    private:
        QString m_antes;
    };

    // The notice's text after esperadoMs of a wait of limiteMs on fila.
    static QString texto(const QString& fila, int esperadoMs, int limiteMs);
};

} // namespace tavra
