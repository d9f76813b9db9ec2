#pragma once

#include "common/money.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QWidget;

namespace tavra {

// Tells a form when the clerk really leaves one of its fields: the focus moving to another field of the
// same window (Tab, Enter, Shift+Tab, a click). A list dropping down, a menu, a message box or another
// window taking the focus for a while is not leaving the field, nor is coming back from them entering it.
// Before a save or a menu command, concluiCampoAtual() finishes the field being typed as leaving it would,
// so that a command from the menu stores the same as one from a button.
//
// A money field (aplicaMascaraValor) left with text that is no amount, a negative amount, or an amount too
// large for it, gets "Valor inválido." or its limit's message and the focus back, and keeps what was typed
// in sight so the clerk sees what was refused: the form never sees it. While a watched field still holds
// text it refused, concluiCampoAtual() refuses too, so a command started with a click before the clerk
// corrects it stores nothing. An amount typed with more than two decimals is rounded to the centavo there.
class SaidaCampo : public QObject
{
public:
    using Acao = std::function<void(QWidget* campo)>;

    // aoSair runs when a watched field is left; aoEntrar (optional) when one is entered.
    SaidaCampo(QWidget* form, Acao aoSair, Acao aoEntrar = {});

    // Watches these fields (line edits, drop-downs, text boxes, date and number boxes).
    void observa(const QList<QWidget*>& campos);
    // Watches every field the form has now.
    void observaTodos();

    // Runs the leave handling of the form's field that has the focus, if watched. False when that field
    // refused what is typed, or another watched field still holds text it refused (the message is shown and
    // the focus is back there): the command must stop.
    bool concluiCampoAtual();

    // Takes the text the program has just put in a watched field as the one the clerk finds there: a figure
    // the window proposes (even below zero) is not the clerk's typing.
    void propoe(QWidget* campo);

    // The text the field had when the clerk entered it, and whether it changed since.
    QString textoAoEntrar(QWidget* campo) const;
    bool alterado(QWidget* campo) const;

    // A key that leaves a field whose text is refused: the clerk stays in the field (true: the key is taken),
    // for a window where moving on first and coming back would run the handling of the field in between.
    bool recusaTeclaDeSaida(QWidget* campo, QEvent* e);

    // The check leaving `campo` (or the drop-down whose line it is) runs, without the window's handling of it: the
    // rule of its amount, count or date, and the questions above a count's or an amount's bound. What reads the
    // field goes through here (valorAceito), and so does a command about to start (InicioComando); false when
    // refused (told, and the focus back there) or answered "Não": the reader stops. A field no SaidaCampo watches
    // has only its bounds.
    static bool aceita(QWidget* campo);

    // The watched field of the form still holding text it refused, if any.
    QWidget* campoRecusado() const;

    // Whether a focus event means the clerk moved between fields (see the class comment).
    static bool saidaVerdadeira(const QEvent* e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool sai(QWidget* campo);
    // The field's check (confereValor, the count's and the amount's questions); false when refused. saindo: the
    // focus is leaving it.
    bool confere(QWidget* campo, bool saindo);
    bool formSendoDestruido() const;

    QWidget* m_form;
    Acao m_aoSair;
    Acao m_aoEntrar;
    QHash<QWidget*, QString> m_aoEntrarTexto;
    bool m_saindo = false;
    // The field being left, while it is.
    QPointer<QWidget> m_campoSaindo;
    // The field refused while the focus was leaving it, until the focus is back there: its message is shown.
    QPointer<QWidget> m_avisado;
    bool m_formProprio;
};

// The one door through which whatever reads a field reads it: a save, a line posted by a scan, a key or a menu, a
// figure worked out from it (a change, a balance, a line's total). The field's check runs on what it holds now, as
// leaving it runs it: its rule, then the question above its bound. The text the check accepted; none when the check
// refused it or the clerk answered "Não" (told, and back in the field): the reader stops. An amount answered "Não" is
// never accepted; what is typed over it is judged as new.
std::optional<QString> valorAceito(QWidget* campo);
// A money field's amount through the same door: zero when empty.
std::optional<Money> dinheiroAceito(QWidget* campo);

// Set on every field a SaidaCampo watches; the other holds the SaidaCampo.
inline constexpr const char* PropriedadeObservado = "saidaCampoObservado";
inline constexpr const char* PropriedadeSaida = "saidaCampo";

// Whether a money field holds an acceptable amount; when not, says why in a message, brings the focus back
// and returns false. The refused text stays in sight when mantemRecusado (the field is marked with
// PropriedadeRecusado, for SaidaCampo to hold commands back); otherwise the field gets textoAnterior back.
// Fields that are not money fields are always acceptable.
bool confereValor(QWidget* campo, const QString& textoAnterior, bool mantemRecusado = false);
// Why the text a money, count or date field shows is refused there, in the words its leaving says it.
QString motivoDaRecusa(const QWidget* campo);
// Why the text a money, count or date field shows now cannot be taken there (a date the clerk typed outside
// the span of its meaning or before its record's own date included); empty when it can, or when the field has
// no such rule. For a save that reads the field. A save that makes a new record (a cash entry) judges the date
// it is given whoever put it in the field: registroNovo.
QString recusaDoTexto(const QWidget* campo, bool registroNovo = false);
// Set on a money field to the text it refused and still shows.
inline constexpr const char* PropriedadeRecusado = "textoRecusado";
// Whether the field still shows the text it refused.
bool mostraRecusado(const QWidget* campo);

} // namespace tavra
