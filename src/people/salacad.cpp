/*
 * Staff register window: one page to edit a staff member's record, and another listing all staff.
 * The form is built from the control table in controlesSalacad. The name combo drives lookups
 * through SalaFuncionarios, and two pieces of state follow them: m_carregado, the signature of the
 * person loaded, and m_nomeConsultado, the last name looked up. A record counts as new while
 * m_carregado is unset. grava and apaga pass that signature to SalaFuncionarios, so a stored
 * person is written or deleted only as it was loaded.
 */
#include "salacad.h"

#include "salafuncionarios.h"

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

namespace tavra {

namespace {

// Positions in the units the form uses. Column 1 puts captions at Esq1 and fields at Campo1,
// column 2 at Esq2 and Campo2, and Alt is every field's height.
constexpr int Esq1 = 60, Campo1 = 2400, Esq2 = 4800, Campo2 = 7000, Alt = 315;

// One captioned field of page "Cadastro": caption left of the field.
void par(QList<DefControle>& t, const QString& nome, TipoControle tipo, const QString& legenda, int coluna, int topo,
         int largura, int opcoes = Opcao::Nenhuma, const QString& mascara = {}, const QString& formato = {})
{
    // The caption runs from its column's left edge to 60 before the field; for column 1 that is
    // 2400 - 60 - 60 = 2280 wide. It sits 30 lower than the field and is right-aligned. It takes
    // only the field's Oculto option, so a hidden field's caption is hidden too.
    const int esq = coluna == 1 ? Esq1 : Esq2;
    const int campo = coluna == 1 ? Campo1 : Campo2;
    t.append({QStringLiteral("lbl") + nome, TipoControle::Rotulo, legenda, esq, topo + 30, campo - esq - 60, 255,
              QStringLiteral("pgCadastro"), (opcoes & Opcao::Oculto) | Opcao::Direita});
    t.append(
        {nome, tipo, QString(), campo, topo, largura, Alt, QStringLiteral("pgCadastro"), opcoes, mascara, formato});
}

// The four toolbar buttons sit outside the tab order. On the Cadastro page, field rows step down
// by 420 (150, 570, 990, ...), with two fields on most rows.
QList<DefControle> controlesSalacad()
{
    QList<DefControle> t;
    const int b = Opcao::ForaDoTab;
    t.append({QStringLiteral("Command16"), TipoControle::Botao, QString(), 120, 60, 540, 450, {}, b});
    t.append({QStringLiteral("Command3"), TipoControle::Botao, QString(), 690, 60, 540, 450, {}, b});
    t.append({QStringLiteral("Command2"), TipoControle::Botao, QString(), 1260, 60, 540, 450, {}, b});
    t.append({QStringLiteral("Command7"), TipoControle::Botao, QString(), 1830, 60, 540, 450, {}, b});
    t.append({QStringLiteral("SSTab1"), TipoControle::Abas, QString(), 60, 600, 9480, 5700});
    t.append({QStringLiteral("pgCadastro"), TipoControle::Pagina, QStringLiteral("Cadastro"), 0, 0, 0, 0,
              QStringLiteral("SSTab1")});
    t.append({QStringLiteral("pgPesquisa"), TipoControle::Pagina, QStringLiteral("Pesquisa"), 0, 0, 0, 0,
              QStringLiteral("SSTab1")});

    // The code is shown but disabled and outside the tab order: proximoCodigo proposes it and
    // grava sets it, but it is never typed.
    par(t, QStringLiteral("X1"), TipoControle::Texto, QStringLiteral("CÓDIGO:"), 1, 150, 900, Opcao::Desabilitado | b);
    par(t, QStringLiteral("X2"), TipoControle::Combo, QStringLiteral("NOME DO FUNCIONÁRIO:"), 1, 570, 6150);
    t.append({QStringLiteral("Command17"), TipoControle::Botao, QString(), 8640, 555, 420, 345,
              QStringLiteral("pgCadastro"), b});
    // Commission and salary are right-aligned amounts in #,##0.00 form, while X10 takes a
    // ##/##/#### date.
    par(t, QStringLiteral("X9"), TipoControle::Mascara, QStringLiteral("COMISSÃO:"), 1, 990, 1200, Opcao::Direita,
        QString(), QStringLiteral("#,##0.00"));
    t.append({QStringLiteral("lblPerc"), TipoControle::Rotulo, QStringLiteral("(%)"), 3650, 1020, 450, 255,
              QStringLiteral("pgCadastro")});
    par(t, QStringLiteral("X3"), TipoControle::Texto, QStringLiteral("FUNÇÃO:"), 2, 990, 2300);
    par(t, QStringLiteral("X7"), TipoControle::Texto, QStringLiteral("DEPTO.:"), 1, 1410, 2200);
    par(t, QStringLiteral("X4"), TipoControle::Combo, QStringLiteral("STATUS:"), 2, 1410, 2300);
    par(t, QStringLiteral("X8"), TipoControle::Texto, QStringLiteral("SETOR:"), 1, 1830, 2200);
    par(t, QStringLiteral("X10"), TipoControle::Mascara, QStringLiteral("DATA ADMISSÃO:"), 2, 1830, 1400,
        Opcao::Nenhuma, QStringLiteral("##/##/####"));
    par(t, QStringLiteral("X11"), TipoControle::Mascara, QStringLiteral("SALÁRIO:"), 1, 2250, 1500, Opcao::Direita,
        QString(), QStringLiteral("#,##0.00"));
    par(t, QStringLiteral("X12"), TipoControle::Texto, QStringLiteral("CARTEIRA DE TRABALHO:"), 2, 2250, 2300);
    par(t, QStringLiteral("X13"), TipoControle::Texto, QStringLiteral("CARTEIRA DE MOTORISTA:"), 1, 2670, 2200);
    par(t, QStringLiteral("X14"), TipoControle::Texto, QStringLiteral("R.G.:"), 2, 2670, 2300);
    par(t, QStringLiteral("X15"), TipoControle::Texto, QStringLiteral("CPF:"), 1, 3090, 2200);
    par(t, QStringLiteral("X16"), TipoControle::Texto, QStringLiteral("ENDEREÇO:"), 1, 3510, 6900);
    par(t, QStringLiteral("X17"), TipoControle::Texto, QStringLiteral("BAIRRO:"), 1, 3930, 2200);
    par(t, QStringLiteral("X18"), TipoControle::Texto, QStringLiteral("CIDADE:"), 2, 3930, 2300);
    par(t, QStringLiteral("X19"), TipoControle::Combo, QStringLiteral("UF:"), 1, 4350, 600);
    par(t, QStringLiteral("X20"), TipoControle::Texto, QStringLiteral("FONE 1:"), 2, 4350, 2300);
    par(t, QStringLiteral("X21"), TipoControle::Texto, QStringLiteral("FONE 2:"), 1, 4770, 2200);
    // Kept with the record though the screen never shows them.
    par(t, QStringLiteral("X5"), TipoControle::Texto, QStringLiteral("EMP:"), 2, 4770, 1000, Opcao::Oculto | b);
    par(t, QStringLiteral("X6"), TipoControle::Texto, QStringLiteral("LOCAL:"), 2, 4770, 1000, Opcao::Oculto | b);

    // The Pesquisa page holds only the grid that preencheListas fills.
    t.append(
        {QStringLiteral("Grid1"), TipoControle::Grade, QString(), 120, 150, 9150, 4900, QStringLiteral("pgPesquisa")});
    return t;
}

} // namespace

SALACAD::SALACAD(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Cadastro -> Funcionários"));
    // clang-format off
    montaMenu(this, {{"sdf", "Grava ", [this] { grava(); }},     {"we", "Novo    ", [this] { novoFuncionario(); }},
                     {"asd", "Apaga  ", [this] { apaga(); }},    {"wqewq", "Volta", [this] { close(); }}});
    // clang-format on

    constroiFormulario(this, controlesSalacad());
    // An admission has already happened.
    aplicaData(controle<QLineEdit>(this, QStringLiteral("X10")), RegraData::Recusa, SentidoData::Passada);
    tamanhoTwips(this, 9600, 6400);

    // Controls are looked up by the names given in controlesSalacad, so a renamed control there
    // must be renamed here as well.
    m_nome = controle<QComboBox>(this, QStringLiteral("X2"));
    m_status = controle<QComboBox>(this, QStringLiteral("X4"));
    m_comissao = controle<CampoMascara>(this, QStringLiteral("X9"));
    m_salario = controle<CampoMascara>(this, QStringLiteral("X11"));
    m_admissao = controle<CampoMascara>(this, QStringLiteral("X10"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));

    // The status combo offers these two values, and ATIVO is set below as the opening text.
    m_status->addItems({QStringLiteral("ATIVO"), QStringLiteral("BLOQUEADO")});
    controle<QLineEdit>(this, QStringLiteral("X1"))->setAlignment(Qt::AlignCenter);
    aplicaMascaraValor(m_comissao);
    m_comissao->setProperty(PropriedadeTaxa, true);
    aplicaMascaraValor(m_salario);
    // The state box has no list of its own: the user types the two letters.
    controle<QComboBox>(this, QStringLiteral("X19"))
        ->setStyleSheet(QStringLiteral(
            "QComboBox { background: white; border: 1px solid #a0a0a0; border-radius: 2px; padding: 0px 3px; }"
            "QComboBox:focus { background: rgb(255, 255, 192); }"
            "QComboBox::drop-down { width: 0px; border: none; }"
            "QComboBox::down-arrow { image: none; width: 0px; }"));

    // For each toolbar button: find it by name, give it a standard icon and a tooltip, and connect
    // it to its member function. Command7 is wired separately below because it closes the window
    // instead of calling a member.
    const struct
    {
        const char* nome;
        QStyle::StandardPixmap icone;
        const char* dica;
        void (SALACAD::*acao)();
    } botoes[] = {{"Command16", QStyle::SP_DialogSaveButton, "Grava", &SALACAD::grava},
                  {"Command3", QStyle::SP_FileIcon, "Novo", &SALACAD::novoFuncionario},
                  {"Command2", QStyle::SP_TrashIcon, "Apaga", &SALACAD::apaga},
                  {"Command17", QStyle::SP_FileDialogContentsView, "Busca pelo nome", &SALACAD::consultaNome}};
    for (const auto& b : botoes) {
        auto* botao = controle<QPushButton>(this, QString::fromLatin1(b.nome));
        botao->setIcon(style()->standardIcon(b.icone));
        botao->setToolTip(QString::fromUtf8(b.dica));
        connect(botao, &QPushButton::clicked, this, b.acao);
    }
    auto* volta = controle<QPushButton>(this, QStringLiteral("Command7"));
    volta->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    volta->setToolTip(QStringLiteral("Volta"));
    connect(volta, &QPushButton::clicked, this, &QWidget::close);

    // The three columns hold code, name and status, as preencheListas fills them. No cell is
    // editable, so a double-click or Enter loads the row instead.
    m_grade->setColumnCount(3);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Status")});
    m_grade->setColumnWidth(0, 70);
    m_grade->setColumnWidth(1, 400);
    m_grade->setColumnWidth(2, 110);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // carregaLinhaGrade reads the name from column 1 of the clicked row.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { carregaLinhaGrade(linha); });

    // The filter catches Enter on the grid; see eventFilter.
    m_grade->installEventFilter(this);
    // saiCampo runs when the name, commission, admission date or salary field is left. grava also
    // relies on m_saida to finish the field still being typed.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiCampo(campo); });
    m_saida->observa({m_nome, m_comissao, m_admissao, m_salario});
    instalaTeclado(this);

    // Opening: amounts at zero, status active, next code, lists by name.
    m_salario->setTexto(QStringLiteral("0,00"));
    // Amounts start at zero and status at ATIVO. proximoCodigo also resets m_carregado, so the
    // window opens on a new person, and the lists start in name order.
    m_comissao->setTexto(QStringLiteral("0,00"));
    m_status->setEditText(QStringLiteral("ATIVO"));
    proximoCodigo();
    preencheListas(true);
    m_abas->setCurrentIndex(0);
    CentralizaForm(this);
    m_nome->setFocus();
}

void SALACAD::proximoCodigo()
{
    // No code proposed when the staff cannot be read (or every code is taken): the clerk is told, not
    // left with an empty code as if nothing were wrong.
    const auto codigo = SalaFuncionarios::proximoCodigo();
    // When no code comes back the code field is emptied. m_carregado is reset in every case, so
    // the screen is treated as a new person.
    defineTexto(controle(this, QStringLiteral("X1")), codigo.value_or(QString()));
    m_carregado.reset();
    if (!codigo)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void SALACAD::preencheListas(bool ordemNome)
{
    // Signals are blocked while the combo is cleared and refilled, so rebuilding it fires no
    // handlers. The typed text is saved first and restored afterwards, because clear drops it.
    m_nome->blockSignals(true);
    const QString texto = m_nome->currentText();
    m_nome->clear();
    m_grade->setRowCount(0);
    const auto lista = SalaFuncionarios::lista(ordemNome);
    // On failure the clerk is warned, and both the combo and the grid stay empty.
    if (!lista)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    // Combo items and grid rows are added in the same order, which ordemNome chooses through
    // SalaFuncionarios::lista.
    for (const auto& l : lista.value_or(QList<SalaFuncionarios::Linha>())) {
        m_nome->addItem(l.nome);
        const int r = m_grade->rowCount();
        m_grade->insertRow(r);
        m_grade->setItem(r, 0, new QTableWidgetItem(l.codigo));
        m_grade->setItem(r, 1, new QTableWidgetItem(l.nome));
        m_grade->setItem(r, 2, new QTableWidgetItem(l.status));
    }
    m_nome->setEditText(texto);
    m_nome->blockSignals(false);
}

void SALACAD::novoFuncionario()
{
    // Every text column of Funcionario is blanked through its control name. Date, amounts and
    // status are set apart, because their fields need their own forms.
    for (const Funcionario::Texto& t : Funcionario::textos())
        defineTexto(controle(this, QString::fromLatin1(t.coluna)), QString());
    m_admissao->setTexto(QString());
    m_comissao->setTexto(QStringLiteral("0,00"));
    m_salario->setTexto(QStringLiteral("0,00"));
    m_status->setEditText(QStringLiteral("ATIVO"));
    // Clearing the last name looked up makes the next exit from the name field look it up again.
    m_nomeConsultado.clear();
    proximoCodigo();
    // After a reset, the lists are refilled with ordemNome false.
    preencheListas(false);
    m_nome->setFocus();
}

void SALACAD::consultaNome()
{
    // Surrounding blanks are dropped from the combo's text as well, so the name shown is the name
    // looked up.
    const QString nome = m_nome->currentText().trimmed();
    if (nome != m_nome->currentText())
        m_nome->setEditText(nome);
    const auto achado = SalaFuncionarios::porNome(nome);
    // falhou tells a failed read apart from a name that is not found. In the second case achado is
    // false but falhou is not.
    if (achado.falhou()) {
        // An unreadable person is no new one: the screen stays as it was, and leaving the name again
        // tries once more.
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // Recorded before either branch, so leaving the name field does not repeat the lookup for the
    // same name.
    m_nomeConsultado = nome;
    const QString codigoNaTela = textoDe(controle(this, QStringLiteral("X1")));
    // A person found is loaded unless it is already on screen. A name nobody bears, typed over a
    // loaded person, gets a fresh code below. On an empty screen the proposed code stays, and an
    // empty name leaves the loaded person as it is.
    if (achado) {
        // The person on screen with the letter case of the name changed is still that person.
        const Funcionario& f = achado->funcionario;
        // When a person is loaded and the code on screen is the found person's, the fields are
        // left alone, together with any edits made to them.
        if (m_carregado && f.codigo == codigoNaTela)
            return;
        for (const Funcionario::Texto& t : Funcionario::textos())
            if (t.campo != &Funcionario::nome)
                defineTexto(controle(this, QString::fromLatin1(t.coluna)), f.*t.campo);
        // The commission's raw value is shown through Money's plain-text form, the same form used
        // for the salary.
        defineTexto(m_comissao, Money::fromRaw(f.comissao.raw()).toPlainString());
        defineTexto(m_admissao, f.admissao.toString(QStringLiteral("dd/MM/yyyy")));
        defineTexto(m_salario, f.salario.toPlainString());
        // The name as stored, whatever letter case was typed.
        m_nomeConsultado = f.nome;
        // The name is rewritten in its stored spelling, so m_nomeConsultado and the combo agree.
        m_nome->setEditText(m_nomeConsultado);
        // This signature is what grava and apaga later hand to SalaFuncionarios.
        m_carregado = achado->assinatura;
        return;
    }
    // A name no one bears, typed over a person loaded, is a new person: the one loaded keeps its row
    // and its name, which its sales and commissions carry.
    if (m_carregado && !nome.isEmpty())
        proximoCodigo();
}

void SALACAD::saiNome()
{
    // A lookup runs only when the name differs from the last one looked up after both are folded
    // by Banco::dobra. For example, retyping "ana" over "ANA" does no lookup.
    if (Banco::dobra(m_nome->currentText().trimmed()) != Banco::dobra(m_nomeConsultado))
        consultaNome();
}

void SALACAD::saiCampo(QWidget* campo)
{
    if (campo == m_nome) {
        saiNome();
    } else if (campo == m_comissao) {
        // An emptied commission becomes 0 and an emptied salary 0,00, so grava does not parse a
        // blank amount.
        if (m_comissao->texto().trimmed().isEmpty())
            m_comissao->setTexto(QStringLiteral("0"));
    } else if (campo == m_salario) {
        if (m_salario->texto().trimmed().isEmpty())
            m_salario->setTexto(QStringLiteral("0,00"));
    } else if (campo == m_admissao) {
        // A date that is only partly typed, or not a valid date, is cleared when the field is
        // left.
        if (!m_admissao->digitado().isEmpty() && !DataSQL(m_admissao->digitado()).isValid())
            m_admissao->setTexto(QString());
    }
}

void SALACAD::carregaLinhaGrade(int linha)
{
    // Column 1 holds the name. A row with no item there does nothing.
    const QTableWidgetItem* item = m_grade->item(linha, 1);
    if (!item)
        return;
    // The name is put in the combo and looked up as if typed, and then the record page is shown.
    m_nome->setEditText(item->text());
    consultaNome();
    m_abas->setCurrentIndex(0);
    m_nome->setFocus();
}

void SALACAD::grava()
{
    // A command from the menu takes no focus from the field being typed: it is finished first, so a
    // name typed over a person loaded is looked up before anything is stored.
    if (!m_saida->concluiCampoAtual())
        return;
    // Checked again here because the commission field may never have been left.
    if (m_comissao->texto().trimmed().isEmpty())
        m_comissao->setTexto(QStringLiteral("0"));
    if (m_nome->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Nome], não pode ficar em branco."));
        m_nome->setFocus();
        return;
    }
    // A date left half typed is no date.
    if (!m_admissao->digitado().isEmpty() && !DataSQL(m_admissao->digitado()).isValid())
        m_admissao->setTexto(QString());
    // Text fields are copied into f by control name; the code shown, f.codigo, is kept below as
    // proposto. Name, commission, date and salary then take their parsed values.
    Funcionario f;
    for (const Funcionario::Texto& t : Funcionario::textos())
        f.*t.campo = textoDe(controle(this, QString::fromLatin1(t.coluna)));
    f.nome = m_nome->currentText().trimmed();
    // A commission that does not parse is stored as a default Percentual, and a salary that does
    // not parse as zero.
    f.comissao = Percentual::parse(textoDe(m_comissao)).value_or(Percentual());
    // With an empty date field, admissao keeps Funcionario's default value.
    if (!m_admissao->digitado().isEmpty())
        f.admissao = DataSQL(m_admissao->texto().trimmed());
    f.salario = Money::parseOrZero(textoDe(m_salario));
    const QString proposto = f.codigo;
    // The record is new when nothing is loaded. grava receives m_carregado and returns the stored
    // code and the new signature.
    const bool novo = !m_carregado;
    QString codigo;
    QByteArray assinatura;
    const Resultado r = SalaFuncionarios::grava(f, m_carregado, &codigo, &assinatura);
    // Any result other than Feito is reported, with ocupado explaining a duplicate name, and the
    // screen stays as it was.
    if (r != Resultado::Feito) {
        Mensagem::recusa(r, Textos::Ato::Gravar,
                         {.ocupado = QStringLiteral("Já existe um funcionário com este nome: consulte-o antes de "
                                                    "gravar. Operação não realizada.")},
                         Mensagem::Falha::ComoErro);
        return;
    }
    // The screen takes the stored code and the new signature, so the next grava updates this
    // record instead of adding another.
    defineTexto(controle(this, QStringLiteral("X1")), codigo);
    m_nome->setEditText(f.nome);
    m_carregado = assinatura;
    // The last name looked up is updated, so leaving the name field right after does not look it
    // up again.
    m_nomeConsultado = m_nome->currentText();
    Mensagem::aviso(Textos::OperacaoRealizada);
    // The code shown is only proposed: another screen or terminal may have taken it meanwhile.
    if (novo && !proposto.isEmpty() && proposto != codigo)
        Mensagem::aviso(QStringLiteral("O código %1 já pertence a outro funcionário; este foi gravado com o código %2.")
                            .arg(proposto, codigo));
    ProximaEntrada::gravou(this);
}

void SALACAD::apaga()
{
    // An empty name combo means there is nothing to delete.
    if (m_nome->currentText().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Faça a busca do cadastro para depois excluir."));
        m_nome->setFocus();
        return;
    }
    if (!Mensagem::perguntaNao(Textos::ConfirmaExclusao))
        return;
    // A person not stored yet has nothing to delete; its proposed code may belong to nobody. A loaded one
    // is deleted only as it was loaded: a change saved meanwhile on another screen is never wiped out.
    if (m_carregado) {
        // The code shown and the loaded signature go to apaga. Falhou is shown as an error and any
        // other refusal as a notice, and both leave the screen as it is.
        const Resultado c = SalaFuncionarios::apaga(textoDe(controle(this, QStringLiteral("X1"))), m_carregado);
        if (c == Resultado::Falhou) {
            Mensagem::erro(Textos::OperacaoNaoRealizada);
            return;
        }
        if (c != Resultado::Feito) {
            Mensagem::aviso(Textos::recusa(c, Textos::Ato::Excluir));
            return;
        }
    }
    // After a deletion, or when no one was loaded, the screen is reset to a new person.
    novoFuncionario();
}

bool SALACAD::eventFilter(QObject* o, QEvent* e)
{
    // Enter on a person of the list loads it, as a double-click does.
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Only Return or Enter on a current row is taken; other keys reach the grid as usual.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_grade->currentRow() >= 0) {
            carregaLinhaGrade(m_grade->currentRow());
            // Returning true keeps the grid from also handling the Enter.
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

} // namespace tavra
