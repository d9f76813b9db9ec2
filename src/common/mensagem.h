#pragma once

#include "common/banco.h"
#include "common/textospadrao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace tavra {

// Every message box and question of the program goes through here (caption "Tavra" unless a title is
// given), so that tests can answer them from a script instead of blocking on a modal box.
class Mensagem
{
public:
    // NaoSim: Yes/No whose default button is No.
    enum class Tipo { Aviso, Informacao, Erro, SimNao, SimNaoCancela, Entrada, NaoSim };
    // For a question whose No still does something that loses work or money (closes the window and drops what was
    // typed, settles without the cash entry): Esc, and the "Cancelar" shown beside Sim and Não, cancel the operation.
    enum class Esc { Nao, Cancela };
    enum class Resposta { Ok, Sim, Nao, Cancela };

    struct Pedido
    {
        Tipo tipo;
        QString texto;
        QString titulo;
        QString valorInicial; // input box only
        Esc esc = Esc::Nao;   // SimNao and NaoSim only
    };
    struct Retorno
    {
        Resposta resposta = Resposta::Ok;
        QString texto; // input box only
    };

    static constexpr const char* TituloPadrao = "Tavra";

    // OK-only notice without an icon (validation errors, success notices).
    static void aviso(const QString& texto, const QString& titulo = QString());
    // OK-only notice with the information icon.
    static void informacao(const QString& texto, const QString& titulo = QString());
    // OK-only notice with the error icon.
    static void erro(const QString& texto, const QString& titulo = QString());
    // Yes/No with the question icon; true only for Yes.
    static bool pergunta(const QString& texto, const QString& titulo = QString());
    // Yes/No with "Não" the default: a question where an Enter pressed in a hurry must change nothing. True only
    // for Yes.
    static bool perguntaNao(const QString& texto, const QString& titulo = QString());
    // Yes/No/Cancel.
    static Resposta perguntaComCancela(const QString& texto, const QString& titulo = QString());
    // Yes/No, Sim the default, whose Não loses work or money: Esc (or "Cancelar") answers Cancela, the operation
    // given up with nothing changed.
    static Resposta perguntaSemPerda(const QString& texto, const QString& titulo = QString());
    // Input box; no value when cancelled.
    static std::optional<QString> entrada(const QString& texto, const QString& titulo = QString(),
                                          const QString& valorInicial = QString());

    // Closes a notice still on the screen with that text (a word to wait that the program ends itself), as if
    // the clerk had pressed OK; nothing when none is shown.
    static void fecha(const QString& texto);
    // How a screen shows the plain "Operação não realizada.": some as a notice, some with the error icon.
    enum class Falha { ComoAviso, ComoErro };
    // Tells why a save or a delete did not happen (anything but Feito), in the words of Textos::recusa: a
    // particular reason as a notice, the plain refusal as the screen shows a failure.
    static void recusa(Resultado r, Textos::Ato ato, const Textos::Proprias& proprias = {},
                       Falha falha = Falha::ComoAviso);

    // A failure SQLite meets where no message follows still reaches the shop owner: the moment the store is
    // found damaged, a message says so (unless the message of the operation that failed says it first).
    static void avisaDanoNaLoja();

    // Tests: replaces the message boxes by a function that answers each request.
    using Respondedor = std::function<Retorno(const Pedido&)>;
    static void instalaRespondedor(Respondedor r);
    static void removeRespondedor();

private:
    static Retorno pede(const Pedido& p);
    static Retorno mostraCaixa(const Pedido& p);
};

} // namespace tavra
