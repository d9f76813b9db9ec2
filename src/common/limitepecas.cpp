#include "limitepecas.h"

#include "codigoproduto.h"
#include "leitorcodigos.h"
#include "mensagem.h"
#include "money.h"
#include "teclado.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>

namespace tavra {

namespace {

constexpr const char* PropriedadeLimite = "limitePecas";
constexpr const char* PropriedadeMaximo = "maximoPecas";
// The count the clerk said "Sim" to, as the field showed it; any change to the field forgets it.
constexpr const char* PropriedadeConfirmada = "pecasConfirmadas";
// The count the clerk said "Não" to, until the field changes. The command the same gesture started (a click on a
// button that first left the field) stops without asking again, and so does a code scanned behind the question:
// it never asks in the clerk's place, and the count stays for the clerk to correct.
constexpr const char* PropriedadeRecusada = "pecasRecusadas";
constexpr const char* PropriedadeRecemRecusada = "pecasRecemRecusadas";

} // namespace

void LimitePecas::aplica(QLineEdit* campo, qint64 limite, qint64 maximo)
{
    campo->setProperty(PropriedadeLimite, limite);
    if (maximo > 0)
        campo->setProperty(PropriedadeMaximo, maximo);
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& texto) {
        for (const char* p : {PropriedadeConfirmada, PropriedadeRecusada})
            if (const QVariant dito = campo->property(p); dito.isValid() && dito.toString() != texto)
                campo->setProperty(p, QVariant());
    });
}

qint64 LimitePecas::de(const QLineEdit* campo)
{
    return campo ? campo->property(PropriedadeLimite).toLongLong() : 0;
}

QString LimitePecas::pergunta(qint64 pecas, qint64 limite)
{
    return QStringLiteral("Quantidade %1 acima de %2 peças. Confirma esta quantidade?")
        .arg(groupThousands(pecas), groupThousands(limite));
}

namespace {

// The pieces above the field's limit it holds and the clerk has not said "Sim" to; 0 when there is nothing to ask.
qint64 pecasAPerguntar(const QLineEdit* campo)
{
    const qint64 limite = LimitePecas::de(campo);
    if (limite <= 0)
        return 0;
    const QString texto = campo->text().trimmed();
    bool numero = !texto.isEmpty() && texto.size() <= 18;
    for (const QChar c : texto)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // A label's text is no count: the field's own rule refuses it by name, with no question before.
    if (!numero || CodigoProduto::zerosDeEtiqueta(texto) || CodigoProduto::daLoja(texto))
        return 0;
    const qint64 pecas = texto.toLongLong();
    const QVariant maximo =
        campo->property(campo->property(PropriedadeMaximo).isValid() ? PropriedadeMaximo : PropriedadeQuantidadeMaxima);
    if (maximo.isValid() && pecas > maximo.toLongLong())
        return 0;
    if (pecas <= limite || campo->property(PropriedadeConfirmada).toString() == campo->text())
        return 0;
    return pecas;
}

} // namespace

bool LimitePecas::confirma(QLineEdit* campo)
{
    const qint64 pecas = pecasAPerguntar(campo);
    if (pecas <= 0)
        return true;
    if (campo->property(PropriedadeRecusada).toString() == campo->text() &&
        (campo->property(PropriedadeRecemRecusada).toBool() || LeitorCodigos::entregando()))
        return false;
    // The field is not touched again if it went away while the box was up (a cell's editor put away): nothing is
    // taken then, whatever the answer.
    const QPointer<QLineEdit> guarda(campo);
    const QString texto = campo->text();
    const bool sim = Mensagem::perguntaNao(pergunta(pecas, de(campo)));
    if (!guarda)
        return false;
    if (sim) {
        campo->setProperty(PropriedadeConfirmada, texto);
        return campo->text() == texto;
    }
    // Nothing is taken: the count stays in sight, selected, for the clerk to type the right one over it; also
    // when the question came as the clerk was leaving it, once that move is over.
    voltaAoRecusado(campo);
    campo->setProperty(PropriedadeRecusada, campo->text());
    campo->setProperty(PropriedadeRecemRecusada, true);
    QPointer<QLineEdit> volta(campo);
    QTimer::singleShot(0, campo, [volta] {
        if (!volta)
            return;
        volta->setProperty(PropriedadeRecemRecusada, QVariant());
        if (volta->property(PropriedadeRecusada).toString() == volta->text() && volta->window()->focusWidget() != volta)
            voltaAoRecusado(volta);
    });
    return false;
}

} // namespace tavra
