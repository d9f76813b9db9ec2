#include "app/cadsenha.h"

#include "app/imagens.h"
#include "app/senhas.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/teclado.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tavra::shell {

namespace {

const QString Liberado = QStringLiteral("OK");

struct Linha
{
    QString coluna;
    QString legenda;
};

// The passwords shown, in screen order; the main password first.
const QList<Linha>& linhas()
{
    // clang-format off
    static const QList<Linha> l{
        {QStringLiteral("A1"), QStringLiteral("SENHA PRINCIPAL")},
        {QStringLiteral("A2"), QStringLiteral("SENHA PARA CADASTRO DE CLIENTES..............")},
        {QStringLiteral("A3"), QStringLiteral("SENHA PARA  VENDAS.....................................")},
        {QStringLiteral("A4"), QStringLiteral("SENHA PARA CADASTRO DE GRADE...............")},
        {QStringLiteral("A6"), QStringLiteral("SENHA PARA MOVIMENTAÇÃO DE ESTOQUE....")},
        {QStringLiteral("A19"), QStringLiteral("SENHA PARA CADASTRO DE PRODUTOS.........")},
        {QStringLiteral("A7"), QStringLiteral("SENHA PARA O CAIXA.....................................")},
    };
    // clang-format on
    return l;
}

QString situacao(const QString& c)
{
    return QStringLiteral("Situacao_") + c;
}
QString apaga(const QString& c)
{
    return QStringLiteral("Apaga_") + c;
}

} // namespace

CADSENHA::CADSENHA(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Senhas"));
    QList<DefControle> campos;
    // Enter from the last password goes to the save button; the clearing boxes come after the buttons,
    // so going through with Enter never ticks one.
    QList<DefControle> extras{
        {QStringLiteral("Command16"), TipoControle::Botao, {}, 120, 120, 735, 555},
        {QStringLiteral("Command7"), TipoControle::Botao, {}, 900, 120, 735, 555},
    };
    int topo = 780;
    for (const Linha& l : linhas()) {
        const bool principal = l.coluna == QLatin1String("A1");
        campos.append({QStringLiteral("Label_") + l.coluna,
                       TipoControle::Rotulo,
                       l.legenda,
                       240,
                       topo + 60,
                       4200,
                       255,
                       {},
                       principal ? Opcao::Negrito : Opcao::Nenhuma});
        campos.append({l.coluna, TipoControle::Texto, {}, 4560, topo, 2400, 315});
        extras.append({situacao(l.coluna), TipoControle::Rotulo, {}, 7080, topo + 60, 1500, 255});
        // The main password can be changed but never emptied: without it anyone could undo the others.
        if (!principal)
            extras.append({apaga(l.coluna), TipoControle::Marca, QStringLiteral("Apagar"), 8640, topo, 1100, 315});
        topo += principal ? 600 : 420;
    }
    // Columns kept by the editor that protect nothing: never shown, never changed here.
    for (const QString& c : Senhas::colunas())
        if (std::none_of(linhas().cbegin(), linhas().cend(), [&c](const Linha& l) { return l.coluna == c; }))
            extras.append({c, TipoControle::Texto, {}, 4560, topo, 2400, 315, {}, Opcao::Oculto});
    // "OK" once the main password matched (or when the store has none).
    extras.append({QStringLiteral("Text1"), TipoControle::Texto, {}, 240, topo, 600, 315, {}, Opcao::Oculto});
    constroiFormulario(this, campos + extras);
    tamanhoTwips(this, 9900, topo + 480);

    ligaGravaVolta(this, QStringLiteral("Grava"), QStringLiteral("sdfds"), QStringLiteral("sdfsdf"),
                   [this] { grava(); });

    // A save empties every password: the next change starts again at the main password.
    ProximaEntrada::define(this, controle<QLineEdit>(this, QStringLiteral("A1")));

    // What is typed here is a password: it is never shown.
    for (const QString& c : Senhas::colunas())
        controle<QLineEdit>(this, c)->setEchoMode(QLineEdit::Password);
    for (const Linha& l : linhas())
        controle(this, l.coluna)->setProperty("selecionaTudo", false);
    auto* principal = controle<QLineEdit>(this, QStringLiteral("A1"));
    principal->setProperty("enterTab", false);
    instalaTeclado(this);
    principal->installEventFilter(this);

    const std::optional<QVariant> guardada = Senhas::le(QStringLiteral("A1"));
    if (guardada && Banco::texto(*guardada).isEmpty())
        defineTexto(controle(this, QStringLiteral("Text1")), Liberado);
    m_assinatura = Senhas::assinatura();
    mostraSituacao();
    CentralizaForm(this);
}

bool CADSENHA::desbloqueado() const
{
    return textoDe(controle(this, QStringLiteral("Text1"))) == Liberado;
}

bool CADSENHA::eventFilter(QObject* o, QEvent* e)
{
    auto* principal = controle<QLineEdit>(this, QStringLiteral("A1"));
    // The main password is typed afresh every time the clerk comes into it by his own hand (Tab, a click, an Alt
    // key). The keyboard given back by the window (after a message, a refused save, a click on a button) or by
    // another window is not coming into it, and keeps what is typed: a refused save keeps the screen as it was.
    if (o == principal && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
            r == Qt::ShortcutFocusReason)
            principal->clear();
    }
    if (o == principal && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            EnterTab(principal);
            desbloqueia();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void CADSENHA::desbloqueia()
{
    auto* principal = controle<QLineEdit>(this, QStringLiteral("A1"));
    if (principal->text().isEmpty())
        return;
    const std::optional<QVariant> guardada = Senhas::le(QStringLiteral("A1"));
    if (!guardada)
        return;
    const QString hash = Banco::texto(*guardada);
    const bool desbloqueadoAntes = desbloqueado();
    // Without a main password there is nothing to check: what is typed here becomes it at the save.
    if (hash.isEmpty())
        return;
    if (Senhas::confere(hash, principal->text())) {
        defineTexto(controle(this, QStringLiteral("Text1")), Liberado);
        // Whatever was typed in the other passwords while the editor was locked was typed without seeing
        // which are set: it is not saved by the first save after unlocking.
        if (!desbloqueadoAntes)
            limpaCampos(false);
        m_assinatura = Senhas::assinatura();
        mostraSituacao();
    } else {
        Mensagem::aviso(QStringLiteral("Senha não cadastrada."));
        principal->clear();
        // Back to the main password for another try.
        principal->setFocus(Qt::OtherFocusReason);
    }
}

void CADSENHA::grava()
{
    if (!desbloqueado()) {
        if (!textoDe(controle(this, QStringLiteral("A1"))).isEmpty())
            Mensagem::aviso(QStringLiteral(" Acesso não autorizado."));
        return;
    }
    auto* principal = controle<QLineEdit>(this, QStringLiteral("A1"));
    if (principal->text().isEmpty()) {
        // A store that never set its main password sets it with the first save: module passwords that
        // anyone could clear in this editor would protect nothing.
        const std::optional<QVariant> guardada = Senhas::le(QStringLiteral("A1"));
        if (guardada && Banco::texto(*guardada).isEmpty()) {
            Mensagem::aviso(QStringLiteral("Digite a senha principal."));
            principal->setFocus();
            return;
        }
    }
    QHash<QString, QString> novos;
    for (const QString& c : Senhas::colunas()) {
        auto* limpar = controle<QCheckBox>(this, apaga(c));
        const QString digitada = textoDe(controle(this, c));
        if (limpar && limpar->isChecked())
            novos.insert(c, QStringLiteral(""));
        else if (!digitada.isEmpty())
            // Module passwords are asked for in upper case; the main password is kept as it was typed.
            novos.insert(c, Senhas::cifra(c == QLatin1String("A1") ? digitada : digitada.toUpper()));
        else if (const std::optional<QVariant> v = Senhas::le(c); v && !v->isValid())
            // A column never filled becomes "no password", as the editor shows it.
            novos.insert(c, QStringLiteral(""));
    }
    if (const Resultado r = Senhas::grava(novos, m_assinatura); r != Resultado::Feito) {
        // The passwords are one row the program keeps: removed meanwhile, it reads as changed.
        Mensagem::recusa(r, Textos::Ato::Gravar, {.umaLinha = true});
        return;
    }
    limpaCampos(true);
    m_assinatura = Senhas::assinatura();
    mostraSituacao();
    Mensagem::aviso(QStringLiteral("Operação confirmada com sucesso."));
    ProximaEntrada::gravou(this);
}

void CADSENHA::limpaCampos(bool principal)
{
    for (const QString& c : Senhas::colunas()) {
        if (!principal && c == QLatin1String("A1"))
            continue;
        defineTexto(controle(this, c), QString());
        if (auto* limpar = controle<QCheckBox>(this, apaga(c)))
            limpar->setChecked(false);
    }
}

void CADSENHA::mostraSituacao()
{
    const bool aberto = desbloqueado();
    for (const Linha& l : linhas()) {
        QString texto;
        if (aberto) {
            const std::optional<QVariant> v = Senhas::le(l.coluna);
            texto = v && !Banco::texto(*v).isEmpty() ? QStringLiteral("cadastrada") : QStringLiteral("sem senha");
        }
        defineTexto(controle(this, situacao(l.coluna)), texto);
        if (QWidget* limpar = controle(this, apaga(l.coluna)))
            limpar->setEnabled(aberto);
    }
}

} // namespace tavra::shell
