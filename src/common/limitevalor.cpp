#include "limitevalor.h"

#include "leitorcodigos.h"
#include "mensagem.h"
#include "teclado.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <limits>

namespace tavra {

namespace {

// The figure of the field, kept by an object the field owns.
class FiguraDoCampo : public QObject
{
public:
    FiguraDoCampo(QLineEdit* campo, LimiteValor::Figura figura, QString nome)
        : QObject(campo), m_figura(std::move(figura)), m_nome(std::move(nome))
    {
        setObjectName(QStringLiteral("limiteValor"));
    }

    static const FiguraDoCampo* de(const QLineEdit* campo)
    {
        const auto filhos = campo->children();
        for (QObject* o : filhos)
            if (o->objectName() == QLatin1String("limiteValor"))
                return static_cast<const FiguraDoCampo*>(o);
        return nullptr;
    }

    LimiteValor::Figura m_figura;
    QString m_nome;
};

// The amount the clerk said "Sim" to, as the field showed it; the one said "Não" to, until the field changes.
// The amounts (in ten-thousandths), not the text: a money field shows its amount formatted when left and as typed
// when entered, and the same amount is the same answer.
constexpr const char* PropriedadeLimiteConfirmado = "valorConfirmado";
constexpr const char* PropriedadeLimiteRecusado = "valorRecusadoNoLimite";
constexpr const char* PropriedadeRecemRecusado = "valorRecemRecusadoNoLimite";

// Whether the text holds the amount noted.
bool mesmoValor(const QVariant& dito, const QString& texto)
{
    const std::optional<Money> valor = Money::parse(texto.trimmed());
    return dito.isValid() && valor && valor->raw() == dito.toLongLong();
}

} // namespace

void LimiteValor::aplica(QLineEdit* campo, Figura figura, const QString& nome)
{
    new FiguraDoCampo(campo, std::move(figura), nome);
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& texto) {
        for (const char* p : {PropriedadeLimiteConfirmado, PropriedadeLimiteRecusado})
            if (const QVariant dito = campo->property(p); dito.isValid() && !mesmoValor(dito, texto))
                campo->setProperty(p, QVariant());
    });
}

std::optional<Money> LimiteValor::limite(const QLineEdit* campo, QString* explicacao)
{
    const FiguraDoCampo* f = campo ? FiguraDoCampo::de(campo) : nullptr;
    if (!f)
        return std::nullopt;
    const std::optional<Money> figura = f->m_figura ? f->m_figura() : std::nullopt;
    // A figure so large that its hundredfold is beyond any amount the store can hold bounds nothing: the field's
    // own range refuses what is too large.
    if (!figura || *figura <= Money() || figura->raw() > std::numeric_limits<qint64>::max() / Vezes)
        return std::nullopt;
    if (explicacao)
        *explicacao = QStringLiteral("%1 vezes %2, %3").arg(Vezes).arg(f->m_nome, figura->toString());
    return figura->times(Vezes);
}

QString LimiteValor::pergunta(Money valor, Money limite, const QString& explicacao)
{
    return QStringLiteral("Valor %1 acima de %2 (%3). Confirma este valor?")
        .arg(valor.toString(), limite.toString(), explicacao);
}

bool LimiteValor::confirma(QLineEdit* campo)
{
    QString explicacao;
    const std::optional<Money> maximo = limite(campo, &explicacao);
    if (!maximo)
        return true;
    // Text that is no amount is the field's own rule's to refuse.
    const std::optional<Money> valor = Money::parse(campo->text().trimmed());
    if (!valor || *valor <= *maximo || mesmoValor(campo->property(PropriedadeLimiteConfirmado), campo->text()))
        return true;
    // Said "Não" to and not changed since: the command the same gesture started stops without asking again.
    if (mesmoValor(campo->property(PropriedadeLimiteRecusado), campo->text()) &&
        (campo->property(PropriedadeRecemRecusado).toBool() || LeitorCodigos::entregando()))
        return false;
    const QPointer<QLineEdit> guarda(campo);
    const bool sim = Mensagem::perguntaNao(pergunta(*valor, *maximo, explicacao));
    if (!guarda)
        return false;
    if (sim) {
        campo->setProperty(PropriedadeLimiteConfirmado, valor->raw());
        return mesmoValor(campo->property(PropriedadeLimiteConfirmado), campo->text());
    }
    // Nothing is taken: the amount stays in sight, selected, for the clerk to type the right one over it.
    campo->setProperty(PropriedadeLimiteRecusado, valor->raw());
    campo->setProperty(PropriedadeRecemRecusado, true);
    voltaAoRecusado(campo);
    QPointer<QLineEdit> volta(campo);
    QTimer::singleShot(0, campo, [volta] {
        if (!volta)
            return;
        volta->setProperty(PropriedadeRecemRecusado, QVariant());
        if (mesmoValor(volta->property(PropriedadeLimiteRecusado), volta->text()) &&
            volta->window()->focusWidget() != volta)
            voltaAoRecusado(volta);
    });
    return false;
}

} // namespace tavra
