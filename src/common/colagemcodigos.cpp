#include "common/colagemcodigos.h"

#include "common/leitorcodigos.h"
#include "common/mensagem.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>

namespace tavra {

namespace {

const char* const PropriedadeCodigos = "tavraColagemCodigos";

// The one paste rule of the program, over every window: a paste into a field of one value is judged by
// guardaCampo before the field takes any of it; a code field reads its lines itself.
class ColagemEmTudo : public QObject
{
protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (!ColagemCodigos::ehColagem(evento))
            return false;
        QLineEdit* campo = campoDeUmValor(objeto);
        if (!campo || ColagemCodigos::leCodigos(campo))
            return false;
        return ColagemCodigos::guardaCampo(campo, evento);
    }
};

// The characters a paste may bring that show nothing or look like a blank: a format character (a soft hyphen, a
// zero-width space, a byte-order mark, a direction mark) or a space that does not break. Inside a code, a count, an
// amount or a name they make it another value that looks the same. Their names, one each; empty when none.
QString invisiveis(const QString& texto)
{
    // clang-format off
    static const QList<std::pair<char32_t, QString>> conhecidos{
        {0x00A0, QStringLiteral("espaço sem quebra")},
        {0x202F, QStringLiteral("espaço estreito sem quebra")},
        {0x00AD, QStringLiteral("hífen condicional")},
        {0x200B, QStringLiteral("espaço de largura zero")},
        {0x200E, QStringLiteral("marca da esquerda para a direita")},
        {0x200F, QStringLiteral("marca da direita para a esquerda")},
        {0xFEFF, QStringLiteral("marca de ordem de bytes")},
    };
    // clang-format on
    QStringList nomes;
    for (const char32_t c : texto.toUcs4()) {
        const QChar::Category tipo = QChar::category(c);
        if (tipo != QChar::Other_Format && (tipo != QChar::Separator_Space || c == U' '))
            continue;
        const auto conhecido = std::find_if(conhecidos.cbegin(), conhecidos.cend(),
                                            [c](const std::pair<char32_t, QString>& n) { return n.first == c; });
        const QString nome = (conhecido != conhecidos.cend() ? conhecido->second
                              : tipo == QChar::Other_Format  ? QStringLiteral("caractere invisível")
                                                             : QStringLiteral("espaço especial")) +
                             QStringLiteral(" (U+%1)").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        if (!nomes.contains(nome))
            nomes << nome;
    }
    return nomes.join(QStringLiteral(", "));
}

} // namespace

QLineEdit* campoDeUmValor(QObject* w)
{
    if (auto* campo = qobject_cast<QLineEdit*>(w))
        return campo;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(w))
        return w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void ColagemCodigos::instala()
{
    static QPointer<ColagemEmTudo> filtro;
    if (filtro || !qApp)
        return;
    filtro = new ColagemEmTudo;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

bool ColagemCodigos::ehColagem(const QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent*>(evento)->matches(QKeySequence::Paste);
    return evento->type() == QEvent::MouseButtonRelease || evento->type() == QEvent::ContextMenu ||
           evento->type() == QEvent::Drop;
}

ColagemCodigos::ColagemCodigos(QLineEdit* campo, AoLer aoLer)
    : QObject(campo), m_campo(campo), m_aoLer(std::move(aoLer))
{
    campo->setProperty(PropriedadeCodigos, true);
    // Ctrl+V, Shift+Insert, the field's menu and the mouse's middle button are seen before the field takes the
    // text (which its length would cut); a paste by any other way (a drop) is seen once the text is in.
    campo->installEventFilter(this);
    connect(campo, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const QStringList codigos = linhas(texto);
        if (codigos.isEmpty())
            return;
        m_campo->clear();
        entrega(codigos);
    });
}

QStringList ColagemCodigos::linhas(const QString& texto)
{
    // A tab parts values as a line break does: a row copied from a spreadsheet is several cells. So does every
    // other control character (a word processor's manual line break is a vertical tab, a page break a form
    // feed): none is ever joined away, leaving the parts around it as one value. A DEL and the C1 controls too.
    static const QRegularExpression quebra(QStringLiteral("[\\p{Cc}\\x{2028}\\x{2029}]"));
    if (!texto.contains(quebra))
        return {};
    QStringList r;
    for (const QString& l : texto.split(quebra, Qt::SkipEmptyParts))
        if (!l.trimmed().isEmpty())
            r << l.trimmed();
    return r;
}

bool ColagemCodigos::leCodigos(const QLineEdit* campo)
{
    return campo && campo->property(PropriedadeCodigos).toBool();
}

bool ColagemCodigos::eventFilter(QObject* objeto, QEvent* evento)
{
    // A field being destroyed still sends its last focus events, when it is no line edit any more.
    if (objeto != m_campo || !qobject_cast<QLineEdit*>(objeto))
        return QObject::eventFilter(objeto, evento);
    return trataColagem(m_campo, evento, [this](const QStringList& codigos, const QString&) { entrega(codigos); }) ||
           QObject::eventFilter(objeto, evento);
}

bool ColagemCodigos::guardaCampo(QLineEdit* campo, QEvent* evento)
{
    if (evento->type() == QEvent::Drop) {
        // Text dragged from another field (the notes of an order) is judged as a paste of it.
        auto* solta = static_cast<QDropEvent*>(evento);
        const QString texto = solta->mimeData() ? solta->mimeData()->text() : QString();
        if (!campo->isEnabled() || campo->isReadOnly() || (!partido(texto) && invisiveis(texto).isEmpty()))
            return false;
        solta->setDropAction(Qt::IgnoreAction);
        solta->accept();
        julgaColado(texto, [](const QStringList& l, const QString& colado) { recusa(l, colado); });
        return true;
    }
    return trataColagem(campo, evento, [campo](const QStringList& l, const QString& texto) {
        if (!partido(texto) && l.size() == 1)
            campo->insert(l.first());
        else
            recusa(l, texto);
    });
}

bool ColagemCodigos::separadoPorControle(const QString& texto)
{
    // The characters that end a line: a copied cell ends with one, and a paste of one line and its break is one
    // value. Any other control character parts the text wherever it is, as a tab does.
    static const QRegularExpression outro(
        QStringLiteral("[\\x{0}-\\x{9}\\x{e}-\\x{1f}\\x{7f}-\\x{84}\\x{86}-\\x{9f}]"));
    return texto.contains(outro);
}

bool ColagemCodigos::partido(const QString& texto)
{
    // One line with the line break a copied cell ends with is one value; a tab (or another control character
    // that ends no line) anywhere, or a second line, is not.
    const QStringList l = linhas(texto);
    return separadoPorControle(texto) || l.size() > 1;
}

bool ColagemCodigos::julgaColado(const QString& texto, const AoColarLinhas& aoColarLinhas)
{
    // A character that shows nothing never goes into a value unseen: the paste is refused, naming it.
    if (const QString nomes = invisiveis(texto); !nomes.isEmpty()) {
        avisa(nomes.contains(QLatin1Char(','))
                  ? QStringLiteral("O texto colado tem caracteres que não se veem: %1. Nada foi colado.").arg(nomes)
                  : QStringLiteral("O texto colado tem um caractere que não se vê: %1. Nada foi colado.").arg(nomes));
        return true;
    }
    const QStringList l = linhas(texto);
    if (l.isEmpty())
        return false;
    aoColarLinhas(l, texto);
    return true;
}

bool ColagemCodigos::trataColagem(QLineEdit* campo, QEvent* evento, const AoColarLinhas& aoColarLinhas)
{
    if (campo->isReadOnly() || !campo->isEnabled())
        return false;
    QClipboard* area = QGuiApplication::clipboard();
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste))
        return julgaColado(area->text(), aoColarLinhas);
    if (evento->type() == QEvent::MouseButtonRelease && area->supportsSelection() &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton) {
        // The mouse's middle button pastes the text last selected anywhere.
        return julgaColado(area->text(QClipboard::Selection), aoColarLinhas);
    }
    if (evento->type() != QEvent::ContextMenu)
        return false;
    // The field's own menu, whose "Paste" hands the lines over instead of typing them into the field.
    QMenu* menu = campo->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* colar = acaoColar(menu)) {
        disconnect(colar, &QAction::triggered, nullptr, nullptr);
        QPointer<QLineEdit> vivo(campo);
        QObject::connect(colar, &QAction::triggered, campo, [vivo, aoColarLinhas] {
            const QString texto = QGuiApplication::clipboard()->text();
            if (vivo && !julgaColado(texto, aoColarLinhas))
                vivo->insert(texto);
        });
    }
    menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
}

void ColagemCodigos::recusa(const QStringList& linhas, const QString& colado)
{
    constexpr int Mostradas = 10;
    QString texto =
        colado.contains(QLatin1Char('\t'))
            ? QStringLiteral("O texto colado tem %1 partes separadas por tabulação e este campo recebe um valor só: "
                             "nada foi colado.\n")
                  .arg(linhas.size())
        : separadoPorControle(colado)
            ? QStringLiteral("O texto colado tem %1 partes separadas por caracteres de controle e este campo recebe "
                             "um valor só: nada foi colado.\n")
                  .arg(linhas.size())
            : QStringLiteral("O texto colado tem %1 linhas e este campo recebe um valor só: nada foi colado.\n")
                  .arg(linhas.size());
    texto += linhas.mid(0, Mostradas).join(QLatin1Char('\n'));
    if (linhas.size() > Mostradas)
        texto += QStringLiteral("\n(e mais %1 linhas)").arg(linhas.size() - Mostradas);
    avisa(texto);
}

void ColagemCodigos::avisa(const QString& texto)
{
    // Shown once the paste is over: a box never opens while the keys typed before it are still queued.
    QMetaObject::invokeMethod(
        qApp, [texto] { Mensagem::aviso(texto); }, Qt::QueuedConnection);
}

QAction* ColagemCodigos::acaoColar(const QMenu* menu)
{
    // The field's menu names its actions only by their (translated) text, which ends in their shortcut.
    const QString atalho =
        QLatin1Char('\t') + QKeySequence::keyBindings(QKeySequence::Paste).value(0).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().endsWith(atalho))
            return a;
    return nullptr;
}

void ColagemCodigos::entrega(const QStringList& codigos)
{
    // Through the window's reader, as scanned codes: once the paste is over, each in its turn, behind a box
    // that one of them opens.
    if (LeitorCodigos* leitor = LeitorCodigos::de(m_campo)) {
        leitor->recebeColados(codigos);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, codigos] {
            for (const QString& c : codigos)
                m_aoLer(c);
        },
        Qt::QueuedConnection);
}

} // namespace tavra
