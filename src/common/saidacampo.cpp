#include "saidacampo.h"

#include "campomascara.h"
#include "formulario.h"
#include "iniciocomando.h"
#include "leitorcodigos.h"
#include "limitepecas.h"
#include "limitevalor.h"
#include "mensagem.h"
#include "money.h"
#include "procedimentos.h"
#include "relogio.h"
#include "teclado.h"
#include "textospadrao.h"
#include "valordigitado.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTimer>
#include <typeinfo>

namespace tavra {

namespace {

bool ehCampoObservavel(const QWidget* w)
{
    // The line edit inside an editable drop-down belongs to the drop-down.
    if (qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const QComboBox*>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox*>(w->parentWidget());
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

} // namespace

SaidaCampo::SaidaCampo(QWidget* form, Acao aoSair, Acao aoEntrar)
    : QObject(form), m_form(form), m_aoSair(std::move(aoSair)), m_aoEntrar(std::move(aoEntrar)),
      m_formProprio(typeid(*form) != typeid(QWidget))
{
    InicioComando::instala();
}

bool SaidaCampo::formSendoDestruido() const
{
    // A window's fields are deleted last, by QWidget's own destructor, once the window's class has already
    // destroyed its members; from then on the window answers as a bare QWidget. A field that still had the
    // focus loses it right there, and that is no clerk leaving it. The object's own type tells it (a window
    // class without a meta-object of its own answers with QWidget's meta-object all its life).
    return m_formProprio && typeid(*m_form) == typeid(QWidget);
}

void SaidaCampo::observa(const QList<QWidget*>& campos)
{
    for (QWidget* c : campos) {
        if (!c || m_aoEntrarTexto.contains(c))
            continue;
        c->installEventFilter(this);
        c->setProperty(PropriedadeObservado, true);
        c->setProperty(PropriedadeSaida, QVariant::fromValue(static_cast<QObject*>(this)));
        m_aoEntrarTexto.insert(c, textoDe(c));
        connect(c, &QObject::destroyed, this, [this, c] { m_aoEntrarTexto.remove(c); });
    }
}

void SaidaCampo::observaTodos()
{
    QList<QWidget*> campos;
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        if (ehCampoObservavel(w))
            campos << w;
    }
    observa(campos);
}

bool SaidaCampo::saidaVerdadeira(const QEvent* e)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && r != Qt::MenuBarFocusReason;
}

bool SaidaCampo::eventFilter(QObject* o, QEvent* e)
{
    auto* campo = qobject_cast<QWidget*>(o);
    if (!campo || !m_aoEntrarTexto.contains(campo))
        return false;
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && formSendoDestruido())
        return false;
    if (e->type() == QEvent::FocusIn && saidaVerdadeira(e)) {
        // Back on a field that refused what was typed (or that a box sent the clerk back to) is not entering it
        // afresh: the amount it returns to is still the one it had before.
        if (mostraRecusado(campo) || campo->property(PropriedadeSelecionaNaVolta).toBool())
            return false;
        m_aoEntrarTexto.insert(campo, textoDe(campo));
        if (m_aoEntrar)
            m_aoEntrar(campo);
    } else if (e->type() == QEvent::FocusOut && saidaVerdadeira(e)) {
        sai(campo);
    }
    return false;
}

bool SaidaCampo::confere(QWidget* campo, bool saindo)
{
    bool aceito = confereValor(campo, m_aoEntrarTexto.value(campo), true);
    // Pieces above what the field takes without a word, and an amount far above the figure it answers, are asked
    // about before anything uses them. Not as a scanned code moves the focus away (what takes the code reads the
    // field through the door and asks then), nor in a counter window's count, which the window judges as it takes
    // it.
    if (auto* le = qobject_cast<QLineEdit*>(campo);
        aceito && le && !(saindo && LeitorCodigos::entregando()) && !le->property(PropriedadeRecusaNaLinha).toBool())
        aceito = LimitePecas::confirma(le) && LimiteValor::confirma(le);
    if (!aceito) {
        // Until the focus is back there, a command clicked meanwhile need not say it again.
        m_avisado = campo;
        QTimer::singleShot(0, this, [this] { m_avisado = nullptr; });
    }
    return aceito;
}

bool SaidaCampo::sai(QWidget* campo)
{
    // A message shown while leaving moves the focus again; that is not a second leave.
    if (m_saindo)
        return true;
    m_saindo = true;
    m_campoSaindo = campo;
    const bool aceito = confere(campo, true);
    if (aceito && m_aoSair)
        m_aoSair(campo);
    m_saindo = false;
    m_campoSaindo = nullptr;
    return aceito;
}

bool SaidaCampo::aceita(QWidget* campo)
{
    // The line edit of an editable drop-down is read on behalf of the drop-down.
    if (campo && !campo->property(PropriedadeObservado).toBool() && campo->parentWidget() &&
        campo->parentWidget()->property(PropriedadeObservado).toBool())
        campo = campo->parentWidget();
    auto* saida = campo ? dynamic_cast<SaidaCampo*>(campo->property(PropriedadeSaida).value<QObject*>()) : nullptr;
    if (!saida || !saida->m_aoEntrarTexto.contains(campo)) {
        // A field no form watches has no rule of its own here; its bounds are still asked about.
        auto* le = qobject_cast<QLineEdit*>(campo);
        return !le || le->property(PropriedadeRecusaNaLinha).toBool() ||
               (LimitePecas::confirma(le) && LimiteValor::confirma(le));
    }
    // The field being left: the leave's own check answered for it.
    if (saida->m_saindo && saida->m_campoSaindo == campo)
        return true;
    // A box the check shows moves the focus: that is no leaving of another field.
    const QScopedValueRollback<bool> saindo(saida->m_saindo, true);
    const bool aceito = saida->confere(campo, false);
    if (!aceito)
        mostraPagina(campo);
    return aceito;
}

std::optional<QString> valorAceito(QWidget* campo)
{
    if (!SaidaCampo::aceita(campo))
        return std::nullopt;
    return textoDe(campo);
}

std::optional<Money> dinheiroAceito(QWidget* campo)
{
    const std::optional<QString> texto = valorAceito(campo);
    if (!texto)
        return std::nullopt;
    return texto->trimmed().isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto->trimmed());
}

bool SaidaCampo::concluiCampoAtual()
{
    QWidget* atual = InicioComando::campoComTeclado();
    // The line edit of an editable drop-down has the focus on behalf of the drop-down.
    if (atual && !m_aoEntrarTexto.contains(atual) && m_aoEntrarTexto.contains(atual->parentWidget()))
        atual = atual->parentWidget();
    if (atual && atual->window() == m_form->window() && m_aoEntrarTexto.contains(atual)) {
        if (!sai(atual))
            return false;
        m_aoEntrarTexto.insert(atual, textoDe(atual));
    }
    // A field left with an amount it refused still shows it: nothing goes on until the clerk corrects it.
    QWidget* recusado = campoRecusado();
    if (!recusado)
        return true;
    auto* le = static_cast<QLineEdit*>(recusado);
    if (recusado != m_avisado)
        Mensagem::aviso(motivoDaRecusa(le));
    voltaAoRecusado(le);
    return false;
}

bool SaidaCampo::recusaTeclaDeSaida(QWidget* campo, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool tab =
        k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    const bool sai = tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    return sai && !confereValor(campo, textoAoEntrar(campo), true);
}

QWidget* SaidaCampo::campoRecusado() const
{
    for (QWidget* w : m_form->findChildren<QWidget*>()) {
        if (m_aoEntrarTexto.contains(w) && qobject_cast<QLineEdit*>(w) && mostraRecusado(w))
            return w;
    }
    return nullptr;
}

void SaidaCampo::propoe(QWidget* campo)
{
    if (m_aoEntrarTexto.contains(campo))
        m_aoEntrarTexto.insert(campo, textoDe(campo));
}

QString SaidaCampo::textoAoEntrar(QWidget* campo) const
{
    return m_aoEntrarTexto.value(campo);
}

bool SaidaCampo::alterado(QWidget* campo) const
{
    return textoDe(campo) != m_aoEntrarTexto.value(campo);
}

bool mostraRecusado(const QWidget* campo)
{
    const QVariant recusado = campo->property(PropriedadeRecusado);
    return recusado.isValid() && textoDe(campo) == recusado.toString();
}

namespace {

bool campoDeData(const QLineEdit* le)
{
    return le->property(PropriedadeData).isValid() && qobject_cast<const CampoMascara*>(le);
}

bool campoDiaMes(const QLineEdit* le)
{
    return static_cast<const CampoMascara*>(le)->mascara() == MascaraDiaMes;
}

bool campoConferido(const QLineEdit* le)
{
    return le->property(PropriedadeValorMaximo).isValid() || le->property(PropriedadeQuantidadeMaxima).isValid() ||
           campoDeData(le);
}

// When a field's text is judged: as the clerk leaves it, by a save of the record it belongs to, or by a save
// that makes a new record of it (whose date is no stored one, whoever put it there).
enum class Juizo { Saida, Gravacao, Novo };

// The date the window itself last put in the field (a stored record's, or its own proposal); invalid when none.
QDate dataPostaNoCampo(const QLineEdit* le)
{
    QString digitos;
    for (const QChar c : le->property(PropriedadeDataPosta).toString())
        if (c.isDigit())
            digitos += c;
    return digitos.size() == 8 ? DataSQL(digitos) : QDate();
}

// Why the date the field shows cannot be taken there. A day that does not exist never; a real day by its
// meaning and against its record's own date only when the clerk typed it (or typed that record's date): a date
// the window put there is the record's and is not judged again. A field that also chooses a day to look at
// takes any real day when left.
QString recusaDaData(const QLineEdit* le, Juizo juizo)
{
    const QString digitos = static_cast<const CampoMascara*>(le)->digitado();
    if (digitos.trimmed().isEmpty())
        return QString();
    if (campoDiaMes(le))
        return diaMesCompleto(digitos) ? QString() : Textos::DataInvalida;
    if (!dataCompleta(digitos))
        return Textos::DataInvalida;
    const QVariant sentido = le->property(PropriedadeSentidoData);
    if (!sentido.isValid() || (juizo == Juizo::Saida && le->property(PropriedadeDataAoGravar).toBool()))
        return QString();
    bool limiteDigitado = false;
    const QDate desde = limiteDaData(le, &limiteDigitado);
    const bool digitada = juizo == Juizo::Novo || dataDigitada(le);
    if (!digitada && !limiteDigitado)
        return QString();
    const QDate data = DataSQL(digitos.trimmed());
    const QDate hoje = Relogio::hoje();
    const SentidoData s = SentidoData(sentido.toInt());
    if (digitada)
        if (const QString r = recusaDataForaDoPeriodo(data, s, hoje); !r.isEmpty()) {
            // A record of long ago being corrected: its own date, the one the window put there, is a day the
            // meaning is measured from as well, so that a slip of a day made when it was entered is put right,
            // while a year mistyped is still refused. A new record has no date of its own.
            const QDate propria = juizo == Juizo::Novo ? QDate() : dataPostaNoCampo(le);
            // The span told begins at the record's own day when that comes later.
            if (!propria.isValid() || !recusaDataForaDoPeriodo(data, s, propria).isEmpty())
                return desde.isValid() ? recusaDataForaDoPeriodo(data, s, hoje, desde) : r;
        }
    return desde.isValid() && data < desde ? recusaDataForaDoPeriodo(data, s, hoje, desde) : QString();
}

// Why the text the field shows cannot be taken there by the rule of its kind: an amount, a count or a date.
QString recusaDoCampo(const QLineEdit* le, bool aceitaNegativo, Juizo juizo = Juizo::Saida)
{
    if (le->property(PropriedadeQuantidadeMaxima).isValid())
        return recusaQuantidadeDigitada(le->text(), le->property(PropriedadeQuantidadeMinima).toInt(),
                                        le->property(PropriedadeQuantidadeMaxima).toInt(),
                                        le->property(PropriedadeQuantidadeInvalida).toString());
    if (campoDeData(le))
        return recusaDaData(le, juizo);
    if (le->text().trimmed().isEmpty())
        return QString();
    const QString recusa =
        recusaValorDigitado(le->text(), Money::fromRaw(le->property(PropriedadeValorMaximo).toLongLong()),
                            aceitaNegativo || le->property(PropriedadeAceitaNegativo).toBool());
    // A figure the program put there (aceitaNegativo) is the window's to judge when it is used.
    if (recusa.isEmpty() && !aceitaNegativo && le->property(PropriedadeValorPositivo).toBool() &&
        Money::parseOrZero(le->text()) <= Money())
        return Textos::ValorNaoPositivo;
    return recusa;
}

} // namespace

QString recusaDoTexto(const QWidget* campo, bool registroNovo)
{
    const auto* le = qobject_cast<const QLineEdit*>(campo);
    return le && campoConferido(le) ? recusaDoCampo(le, false, registroNovo ? Juizo::Novo : Juizo::Gravacao)
                                    : QString();
}

QString motivoDaRecusa(const QWidget* campo)
{
    const auto* le = qobject_cast<const QLineEdit*>(campo);
    if (!le || !campoConferido(le))
        return QString();
    const QString motivo = recusaDoCampo(le, false);
    return motivo.isEmpty() ? Textos::ValorInvalido : motivo;
}

bool confereValor(QWidget* campo, const QString& textoAnterior, bool mantemRecusado)
{
    auto* le = qobject_cast<QLineEdit*>(campo);
    if (!le || !campoConferido(le))
        return true;
    const QString texto = le->text().trimmed();
    // A negative amount the program itself put there (a figure worked out) is not the clerk's typing.
    if (le->property(PropriedadeRecusaNaLinha).toBool())
        return true;
    const bool proposto = texto == textoAnterior.trimmed();
    // A count or a date the program put there is not the clerk's typing either.
    if (proposto && !le->property(PropriedadeValorMaximo).isValid())
        return true;
    const QString problema = recusaDoCampo(le, proposto);
    if (problema.isEmpty()) {
        le->setProperty(PropriedadeRecusado, QVariant());
        // An amount typed with more decimals than centavos is shown as the centavos it is taken for, before
        // the form computes with it or stores it.
        if (le->property(PropriedadeValorMaximo).isValid() && !le->property(PropriedadeTaxa).toBool() && !proposto) {
            const std::optional<Money> exato = Money::parseExato(texto);
            const std::optional<Money> digitado = Money::parse(texto);
            if (exato && digitado && *exato != *digitado)
                le->setText(digitado->toString());
        }
        return true;
    }
    // A field whose store's rule puts today's date in place of one that does not exist keeps that rule, and
    // says so: the clerk sees which date was taken.
    // A real day outside the span of the field's meaning is no slip of the calendar: it stays in sight.
    if (campoDeData(le) && RegraData(le->property(PropriedadeData).toInt()) == RegraData::Hoje &&
        problema == Textos::DataInvalida) {
        le->setProperty(PropriedadeRecusado, QVariant());
        static_cast<CampoMascara*>(le)->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
        if (LeitorCodigos::entregando())
            return true;
        // Where the focus is going: the field itself when a command finishes it, else the field the clerk moved to.
        QPointer<QWidget> destino = le->window()->focusWidget();
        Mensagem::aviso(Textos::DataTrocadaPorHoje);
        // The box asks the clerk to correct the date if it is not today's: he is taken back to it, once the move
        // that left it is over, unless the window has sent him elsewhere meanwhile (a later box naming another
        // field).
        if (destino == le) {
            voltaAoRecusado(le);
            return true;
        }
        QPointer<QLineEdit> trocada(le);
        QTimer::singleShot(0, le, [trocada, destino] {
            if (trocada && trocada->window()->focusWidget() == destino)
                voltaAoRecusado(trocada);
        });
        return true;
    }
    if (mantemRecusado)
        le->setProperty(PropriedadeRecusado, textoDe(le));
    else
        defineTexto(le, textoAnterior);
    // A scanned code takes the clerk elsewhere: a box now would take the keys of the codes behind it, and
    // the focus must stay where the code put it. The field keeps the refused amount in sight (or its old
    // one), and nothing goes on with it until the clerk corrects it.
    if (LeitorCodigos::entregando())
        return false;
    Mensagem::aviso(problema);
    // Back to the field once the focus move that left it is over.
    QPointer<QLineEdit> volta(le);
    QTimer::singleShot(0, le, [volta] { voltaAoRecusado(volta); });
    return false;
}

} // namespace tavra
