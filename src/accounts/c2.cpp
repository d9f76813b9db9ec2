/*
 * The editor window for one option list of the accounts: its title comes from the dynamic property
 * "titulo", ListasConta::doTitulo turns that title into the list it names, and the combo is filled
 * with that list's items. carrega runs on every show, and again when the window is activated or a
 * dynamic property changes while the title names another list. Adding and deleting first store the
 * change through the list. Only when the store reports Feito does the combo follow, and the open
 * "Contas" window, if there is one, is asked to reload its lists.
 */
#include "accounts/c2.h"

#include "accounts/listasconta.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/proximaentrada.h"
#include "common/teclado.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

namespace tavra {

namespace {

// Each control's geometry is in twips (x, y, width, height); Shape1 is the frame around the
// others.
QList<DefControle> controlesC2()
{
    using T = TipoControle;
    // clang-format off
    return {
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("Volta"), 3120, 1440, 1335, 375},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("&Apaga"), 1680, 1440, 1335, 375},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("&Inclui"), 240, 1440, 1335, 375},
        {QStringLiteral("NOME"), T::Combo, {}, 240, 960, 4215, 315},
        {QStringLiteral("TT"), T::Rotulo, {}, 240, 240, 4335, 255, {}, Opcao::ForaDoTab | Opcao::Negrito},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("Digite a nova opção e inclua:"), 240, 720, 3255, 255, {}, Opcao::ForaDoTab},
        {QStringLiteral("Shape1"), T::Caixa, {}, 120, 120, 4575, 1815, {}, Opcao::ForaDoTab},
    };
    // clang-format on
}

} // namespace

c2::c2(QWidget* parent) : QWidget(parent, JanelaFixa)
{
    montaJanelaFixa(this, QStringLiteral("c2"), QStringLiteral("Cadastro"), controlesC2(), 4830, 2010);
    // The frame is created after the buttons and combo, so it is lowered to sit beneath them
    // instead of covering them.
    controle<QWidget>(this, QStringLiteral("Shape1"))->lower();

    m_TT = controle<QLabel>(this, QStringLiteral("TT"));
    m_NOME = controle<QComboBox>(this, QStringLiteral("NOME"));
    m_NOME->lineEdit()->setMaxLength(100);
    m_NOME->setProperty("enterTab", false);

    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { inclui(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this, [this] { apaga(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    CentralizaForm(this);
    setFocusProxy(m_NOME);
    ProximaEntrada::define(this, m_NOME);
}

void c2::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    carrega();
}

bool c2::event(QEvent* e)
{
    // Asked for the other list while open, the window lists that one.
    const bool outraLista = e->type() == QEvent::WindowActivate || e->type() == QEvent::DynamicPropertyChange;
    if (outraLista && isVisible()) {
        // A reload happens only when the list changes: for example, opened as "CADASTRO DE TIPO"
        // and then given "CADASTRO DE HISTÓRICOS", the tables differ and the combo is refilled;
        // the same title again keeps what is shown.
        const auto pedida = ListasConta::doTitulo(property("titulo").toString());
        if (pedida.has_value() != m_lista.has_value() || (pedida && pedida->tabela() != m_lista->tabela()))
            carrega();
    }
    return QWidget::event(e);
}

void c2::carrega()
{
    Ampulheta::desliga();
    const QString titulo = property("titulo").toString();
    m_TT->setText(titulo);
    m_lista = ListasConta::doTitulo(titulo);
    // clear() also empties the edit text, so what the clerk typed is saved here and put back after
    // the refill.
    const QString digitado = m_NOME->currentText();
    m_NOME->clear();
    if (m_lista) {
        const auto itens = m_lista->itens();
        // An empty result from itens() is a failed read: the clerk is warned and the combo stays
        // empty. A title that names no list leaves it empty without a word.
        if (!itens)
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
        else
            m_NOME->addItems(*itens);
    }
    m_NOME->setEditText(digitado);
    m_NOME->setFocus(Qt::OtherFocusReason);
}

void c2::inclui()
{
    if (!m_lista)
        return;
    const QString item = m_NOME->currentText().trimmed();
    if (item.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Digite a nova opção."));
        m_NOME->setFocus(Qt::OtherFocusReason);
        return;
    }
    Ampulheta a;
    // The store comes first; the combo gains the item only once it was kept.
    const Resultado r = m_lista->inclui(item);
    if (r != Resultado::Feito) {
        avisaFalha(r);
        return;
    }
    m_NOME->addItem(item);
    m_NOME->setEditText(QString());
    avisaContas();
    Mensagem::aviso(QStringLiteral("Inclusão realizada com sucesso."));
    ProximaEntrada::gravou(this);
}

void c2::apaga()
{
    const QString item = m_NOME->currentText().trimmed();
    // Unlike inclui, an empty text or a title naming no list returns without a word.
    if (!m_lista || item.isEmpty())
        return;
    Ampulheta a;
    const Resultado r = m_lista->apaga(item);
    if (r != Resultado::Feito) {
        avisaFalha(r);
        return;
    }
    // The entry goes from the list whether it was picked or typed, every time the list held it.
    for (int i = m_NOME->findText(item, Qt::MatchFixedString); i >= 0; i = m_NOME->findText(item, Qt::MatchFixedString))
        m_NOME->removeItem(i);
    // MatchFixedString matches without regard to case, and each removal shifts the indices, so the
    // search restarts each time. The deleted text stays in the edit box.
    m_NOME->setEditText(item);
    avisaContas();
    Mensagem::aviso(Textos::ExclusaoRealizada);
}

void c2::avisaFalha(Resultado r)
{
    // An item already in the list, or not in it, or left empty, changes nothing and needs no word.
    if (r == Resultado::Falhou)
        Mensagem::recusa(r, Textos::Ato::Gravar);
}

void c2::avisaContas()
{
    // The call goes by name, so it only reaches a slot or invokable method called recarregaListas;
    // with no "Contas" window open nothing is sent.
    if (QWidget* contas = Janelas::existente(QStringLiteral("Contas")))
        QMetaObject::invokeMethod(contas, "recarregaListas");
}

} // namespace tavra
