/*
 * Runs the phone book screen: a tab control with a search page (list and three search boxes), a
 * contact form and a notes page, laid out in twips from a table of control definitions. Each
 * change in a search box refills the list through TelefoneAgenda, and a double-click or Enter on a
 * row loads that contact into the form, keeping the fingerprint of its stored rows in m_carregado.
 * Saving and deleting pass that fingerprint, so a contact changed elsewhere since it was loaded is
 * refused, and with no fingerprint the save inserts under a fresh number. The birthday day and
 * month are checked as they are left, and a refusal sets m_recusado, which stops a save already
 * under way.
 */
#include "telefone.h"

#include "telefoneagenda.h"

#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

const QString PgPesquisa = QStringLiteral("pgPesquisa");
const QString PgCadastra = QStringLiteral("pgCadastra");
const QString PgObs = QStringLiteral("pgObservacoes");

// Adds a text field to the Cadastra page and, when a caption is given, a label 240 twips above it,
// at least 1500 wide and 600 wider than the field: "A3" at width 450 gets a 1500 label, "A1" at
// 5000 gets 5600. With an empty caption (A4) the field stands under the caption of its neighbour.
void caixa(QList<DefControle>& t, const QString& nome, const QString& legenda, int esq, int topo, int largura)
{
    if (!legenda.isEmpty())
        t.append({QStringLiteral("lbl") + nome, TipoControle::Rotulo, legenda, esq, topo - 240,
                  qMax(largura + 600, 1500), 225, PgCadastra});
    t.append({nome, TipoControle::Texto, QString(), esq, topo, largura, 315, PgCadastra});
}

// The fields A1 to A16 are, in this order, the sixteen fields of a contact; the save and the load
// count on that order. A16, the notes, is the only one on the third page.
QList<DefControle> controlesTelefone()
{
    QList<DefControle> t;
    t.append({QStringLiteral("SSTab1"), TipoControle::Abas, QString(), 60, 60, 10560, 4980});
    t.append({PgPesquisa, TipoControle::Pagina, QStringLiteral("Pesquisa"), 0, 0, 0, 0, QStringLiteral("SSTab1")});
    t.append({PgCadastra, TipoControle::Pagina, QStringLiteral("Cadastra"), 0, 0, 0, 0, QStringLiteral("SSTab1")});
    t.append({PgObs, TipoControle::Pagina, QStringLiteral("Observações"), 0, 0, 0, 0, QStringLiteral("SSTab1")});

    t.append({QStringLiteral("lblText1"), TipoControle::Rotulo, QStringLiteral("Pesquisa por nome"), 120, 90, 4500, 225,
              PgPesquisa});
    t.append({QStringLiteral("Text1"), TipoControle::Texto, QString(), 120, 330, 4500, 315, PgPesquisa});
    t.append({QStringLiteral("lblText3"), TipoControle::Rotulo, QStringLiteral("Pesquisa por apelido"), 4740, 90, 2700,
              225, PgPesquisa});
    t.append({QStringLiteral("Text3"), TipoControle::Texto, QString(), 4740, 330, 2700, 315, PgPesquisa});
    t.append({QStringLiteral("lblText2"), TipoControle::Rotulo, QStringLiteral("Pesquisa por telefone 1"), 7560, 90,
              2700, 225, PgPesquisa});
    t.append({QStringLiteral("Text2"), TipoControle::Texto, QString(), 7560, 330, 2700, 315, PgPesquisa});

    caixa(t, QStringLiteral("A1"), QStringLiteral("Nome"), 120, 360, 5000);
    caixa(t, QStringLiteral("A2"), QStringLiteral("Apelido"), 5250, 360, 2800);
    caixa(t, QStringLiteral("A3"), QStringLiteral("Dia / Mês Nasc."), 8200, 360, 450);
    caixa(t, QStringLiteral("A4"), QString(), 8700, 360, 450);
    // Phones 1 to 4 (A5 to A8) sit 2550 twips apart: i = 3 puts the fourth at 7770, the column of
    // the Skype field below.
    for (int i = 0; i < 4; ++i)
        caixa(t, QStringLiteral("A%1").arg(5 + i), QStringLiteral("Telefone %1").arg(1 + i), 120 + i * 2550, 1020,
              2400);
    caixa(t, QStringLiteral("A9"), QStringLiteral("E-mail"), 120, 1680, 5000);
    caixa(t, QStringLiteral("A10"), QStringLiteral("Messenger"), 5250, 1680, 2400);
    caixa(t, QStringLiteral("A11"), QStringLiteral("Skype"), 7770, 1680, 2450);
    caixa(t, QStringLiteral("A12"), QStringLiteral("Endereço"), 120, 2340, 5000);
    caixa(t, QStringLiteral("A13"), QStringLiteral("Bairro"), 5250, 2340, 4970);
    caixa(t, QStringLiteral("A14"), QStringLiteral("Cidade"), 120, 3000, 5000);
    caixa(t, QStringLiteral("A15"), QStringLiteral("UF."), 5250, 3000, 600);
    t.append({QStringLiteral("lblid"), TipoControle::Rotulo, QStringLiteral("ID:"), 6000, 2760, 1200, 225, PgCadastra});
    t.append({QStringLiteral("id"), TipoControle::Rotulo, QString(), 6000, 3000, 1200, 315, PgCadastra, Opcao::Borda});
    t.append({QStringLiteral("Command2"), TipoControle::Botao, QStringLiteral("AVANÇA >>"), 8700, 3900, 1500, 405,
              PgCadastra});

    t.append({QStringLiteral("A16"), TipoControle::TextoLongo, QString(), 120, 120, 10200, 4200, PgObs});

    // Command3 and Command2 share the same spot, but on different pages, so only one is visible at
    // a time.
    t.append({QStringLiteral("DBGrid1"), TipoControle::Grade, QString(), 120, 780, 10215, 3000, PgPesquisa});
    t.append({QStringLiteral("Command3"), TipoControle::Botao, QStringLiteral("AVANÇA >>"), 8700, 3900, 1500, 405,
              PgPesquisa});
    t.append({QStringLiteral("Command4"), TipoControle::Botao, QStringLiteral("Telefones de clientes"), 120, 3900, 2700,
              405, PgPesquisa});
    return t;
}

} // namespace

TELEFONE::TELEFONE(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Agenda de telefones"));
    // clang-format off
    montaMenu(this, {{"sdf", "Grava", [this] { grava(); }},  {"gh", "Novo", [this] { novo(); }},  {"jhj", "Exclui", [this] { exclui(); }},
                     {"ert", "Imprime", [this] { imprime(); }},  {"kjl", "Volta", [this] { close(); }}});
    // clang-format on

    constroiFormulario(this, controlesTelefone());
    tamanhoTwips(this, 10680, 5100);
    m_lista = controle<QTableWidget>(this, QStringLiteral("DBGrid1"));
    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));

    // The number is shown, never typed: a white box like the others, which the user cannot edit.
    controle<QLabel>(this, QStringLiteral("id"))
        ->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid #a0a0a0; padding-left: 3px; }"));
    // Day, month and state take two characters each.
    for (const char* curto : {"A3", "A4", "A15"})
        controle<QLineEdit>(this, QString::fromLatin1(curto))->setMaxLength(2);

    m_lista->setColumnCount(6);
    m_lista->setHorizontalHeaderLabels({QStringLiteral("Id"), QStringLiteral("Nome"), QStringLiteral("Apelido"),
                                        QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2"),
                                        QStringLiteral("Telefone 3")});
    // Column widths in twips, turned into pixels by twips().
    const int larguras[] = {720, 4095, 1920, 1545, 1545, 1545};
    for (int i = 0; i < 6; ++i)
        m_lista->setColumnWidth(i, twips(larguras[i]));
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click reaches the list's viewport, while key presses reach the table itself, so
    // both need the filter.
    m_lista->viewport()->installEventFilter(this);
    m_lista->installEventFilter(this);

    const struct
    {
        const char* nome;
        int coluna;
    } buscas[] = {{"Text1", 0}, {"Text3", 1}, {"Text2", 2}};
    for (const auto& b : buscas) {
        auto* caixa = controle<QLineEdit>(this, QString::fromLatin1(b.nome));
        const int coluna = b.coluna;
        connect(caixa, &QLineEdit::textChanged, this, [this, coluna](const QString& t) { pesquisa(coluna, t); });
    }
    // Goes to the form without loading anything: the fields keep whatever they held.
    connect(controle<QPushButton>(this, QStringLiteral("Command3")), &QPushButton::clicked, this, [this] {
        m_abas->setCurrentIndex(1);
        controle(this, QStringLiteral("A1"))->setFocus();
    });
    connect(controle<QPushButton>(this, QStringLiteral("Command2")), &QPushButton::clicked, this, [this] {
        m_abas->setCurrentIndex(2);
        controle(this, QStringLiteral("A16"))->setFocus();
    });
    connect(controle<QPushButton>(this, QStringLiteral("Command4")), &QPushButton::clicked, this,
            [] { Janelas::abre(QStringLiteral("fone")); });

    // Only the day and month fields are checked as they are left.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiCampo(campo); });
    m_saida->observa({controle(this, QStringLiteral("A3")), controle(this, QStringLiteral("A4"))});
    instalaTeclado(this);
    mostraTodos();
    // Also clears m_carregado, so the screen starts as a new contact.
    proximoNumero();
    m_abas->setCurrentIndex(0);
    CentralizaForm(this);
    // The search by name comes first, not the tabs of the pages.
    controle(this, QStringLiteral("Text1"))->setFocus(Qt::OtherFocusReason);
}

void TELEFONE::mostra(const std::optional<QList<TelefoneAgenda::ContatoAgenda>>& lidos)
{
    // A phone book that cannot be read is no empty one: the list stays as it was.
    if (!lidos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QList<TelefoneAgenda::ContatoAgenda>& contatos = *lidos;
    // Emptying the table first drops every old item before it is resized to the new count.
    m_lista->setRowCount(0);
    m_lista->setRowCount(int(contatos.size()));
    for (int r = 0; r < contatos.size(); ++r) {
        const TelefoneAgenda::ContatoAgenda& c = contatos.at(r);
        // The sixth column is the third phone, as its heading says.
        const QStringList celulas{
            c.id, c.campos.value(0), c.campos.value(1), c.campos.value(4), c.campos.value(5), c.campos.value(6)};
        for (int col = 0; col < celulas.size(); ++col)
            m_lista->setItem(r, col, new QTableWidgetItem(celulas.at(col)));
    }
}

void TELEFONE::mostraTodos()
{
    mostra(TelefoneAgenda::todos());
}

void TELEFONE::pesquisa(int coluna, const QString& texto)
{
    // Any number other than 0 or 1 searches by the first phone.
    const auto busca = coluna == 0   ? TelefoneAgenda::Busca::Nome
                       : coluna == 1 ? TelefoneAgenda::Busca::Apelido
                                     : TelefoneAgenda::Busca::Telefone1;
    mostra(TelefoneAgenda::busca(busca, texto));
}

void TELEFONE::proximoNumero()
{
    // No number proposed when the phone book cannot be read (or every number is taken): the clerk is told,
    // not left with an empty number as if nothing were wrong.
    const auto numero = TelefoneAgenda::proximoNumero();
    defineTexto(controle(this, QStringLiteral("id")), numero.value_or(QString()));
    m_carregado.reset();
    if (!numero)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void TELEFONE::novo()
{
    mostraTodos();
    proximoNumero();
    // m_carregado was reset by proximoNumero, so the next save inserts a new contact.
    for (int i = 1; i <= 16; ++i)
        defineTexto(controle(this, QStringLiteral("A%1").arg(i)), QString());
}

void TELEFONE::grava()
{
    // concluiCampoAtual may end in saiCampo and recusa, which set m_recusado; clearing it first
    // makes only this save's refusals count.
    m_recusado = false;
    if (!m_saida->concluiCampoAtual() || m_recusado)
        return;
    TelefoneAgenda::ContatoAgenda c;
    c.id = textoDe(controle(this, QStringLiteral("id")));
    for (int i = 1; i <= 16; ++i)
        c.campos << textoDe(controle(this, QStringLiteral("A%1").arg(i)));
    if (c.campos.first().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Digite o nome antes."));
        return;
    }
    // Fields 2 and 3 are the day (A3) and month (A4); the pair is checked here, since leaving the
    // day alone never checks it against the month.
    if (!TelefoneAgenda::aniversarioValido(c.campos.at(2), c.campos.at(3))) {
        Mensagem::aviso(Textos::DataInvalida);
        m_abas->setCurrentIndex(1);
        voltaAoRecusado(controle(this, QStringLiteral("A3")));
        return;
    }
    const bool novoContato = !m_carregado;
    QString id;
    QByteArray assinatura;
    const Resultado r = TelefoneAgenda::grava(c, m_carregado, &id, &assinatura);
    if (r != Resultado::Feito) {
        Mensagem::recusa(r, Textos::Ato::Gravar, {}, Mensagem::Falha::ComoErro);
        return;
    }
    defineTexto(controle(this, QStringLiteral("id")), id);
    // Shows the name and nickname without surrounding blanks, as they stand after the save.
    for (const char* nome : {"A1", "A2"}) {
        QWidget* campo = controle(this, QString::fromLatin1(nome));
        defineTexto(campo, textoDe(campo).trimmed());
    }
    // From here the contact counts as loaded: saving again updates it under its number instead of
    // inserting another.
    m_carregado = assinatura;
    Mensagem::aviso(Textos::OperacaoRealizada);
    // The number shown is only proposed: another screen or terminal may have taken it meanwhile.
    if (novoContato && !c.id.isEmpty() && c.id != id)
        Mensagem::aviso(
            QStringLiteral("O número %1 já pertence a outro contato; este foi gravado com o número %2.").arg(c.id, id));
    ProximaEntrada::gravou(this);
}

// A birthday day or month that is no day of the calendar is refused as it is left.
void TELEFONE::saiCampo(QWidget* campo)
{
    const QString dia = textoDe(controle(this, QStringLiteral("A3")));
    const QString mes = textoDe(controle(this, QStringLiteral("A4")));
    const bool ehDia = campo->objectName() == QLatin1String("A3");
    const bool valido = ehDia ? TelefoneAgenda::diaValido(dia)
                              : TelefoneAgenda::mesValido(mes) && (dia.trimmed().isEmpty() || mes.trimmed().isEmpty() ||
                                                                   TelefoneAgenda::aniversarioValido(dia, mes));
    if (!valido)
        recusa(campo, m_saida->textoAoEntrar(campo));
}

// Puts back the text the field had when entered. The return of focus waits on a zero timer, so it
// comes after the focus move that left the field; the QPointer turns into null if the field is
// gone by then.
void TELEFONE::recusa(QWidget* campo, const QString& textoAnterior)
{
    m_recusado = true;
    defineTexto(campo, textoAnterior);
    Mensagem::aviso(Textos::DataInvalida);
    QPointer<QWidget> volta(campo);
    QTimer::singleShot(0, campo, [volta] { voltaAoRecusado(volta); });
}

void TELEFONE::exclui()
{
    if (!Mensagem::perguntaNao(Textos::ConfirmaExclusao))
        return;
    // A contact never saved has nothing stored under its proposed number. A loaded one is deleted only as
    // it was loaded: a change saved meanwhile on another screen is never wiped out.
    if (m_carregado) {
        const Resultado r = TelefoneAgenda::apaga(textoDe(controle(this, QStringLiteral("id"))), m_carregado);
        if (r == Resultado::Falhou) {
            Mensagem::erro(Textos::OperacaoNaoRealizada);
            return;
        }
        if (r != Resultado::Feito) {
            Mensagem::aviso(Textos::recusa(r, Textos::Ato::Excluir));
            return;
        }
    }
    // Reached after a delete, or for a contact never saved: the form is emptied and a new number
    // proposed.
    novo();
}

void TELEFONE::imprime()
{
    // Shown on screen for preview; a false return means the report could not be produced.
    if (!ImprimeRelatorio({QStringLiteral("telefone"), QStringLiteral("TELEFONE"), {}, std::nullopt, {}},
                          Destino::Visualizar))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

void TELEFONE::carregaLinha(int linha)
{
    // Column 0 holds the contact's id. With no item there (row -1 or an empty list), or no contact
    // under that id, the form opens with its fields as they were.
    if (const QTableWidgetItem* item = m_lista->item(linha, 0)) {
        const auto c = TelefoneAgenda::carrega(item->text());
        // The contact of the list is kept on the list page when it cannot be read: the fields of the one
        // shown before must not pass for it.
        if (c.falhou()) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        if (c) {
            defineTexto(controle(this, QStringLiteral("id")), c->contato.id);
            // Fields 0 to 15 fill A1 to A16.
            for (int i = 1; i <= 16; ++i)
                defineTexto(controle(this, QStringLiteral("A%1").arg(i)), c->contato.campos.value(i - 1));
            m_carregado = c->assinatura;
        }
    }
    m_abas->setCurrentIndex(1);
    controle(this, QStringLiteral("A1"))->setFocus();
}

bool TELEFONE::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_lista->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // currentRow may be -1 when nothing is highlighted; carregaLinha then finds no item.
        carregaLinha(m_lista->currentRow());
        return true;
    }
    // From the keyboard, Enter on the highlighted contact loads it as a double-click does; on an
    // empty list it moves on like any other field.
    if (o == m_lista && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (m_lista->rowCount() > 0 && m_lista->currentRow() >= 0)
                carregaLinha(m_lista->currentRow());
            else
                EnterTab(m_lista);
            // Enter is consumed in both cases, so the table never handles it itself.
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

} // namespace tavra
