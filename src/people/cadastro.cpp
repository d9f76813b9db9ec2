/*
 * The customer register screen. Its controls are described in tables of definitions, built into
 * the window in one pass, then given rules, lists and commands. A SaidaCampo watches the data
 * fields and calls entrou and saiu as each one is entered and left. Leaving the name, code, phone,
 * CPF, CNPJ or first reference looks a customer up and may load it through CarregaCliente.
 * CarregaCliente records the loaded code, signature and name; grava and exclui send these back, so
 * the store acts only on the customer as this screen loaded it. Commands other than sd and fg run
 * only after concluiCampoAtual has finished the field being typed.
 */
#include "cadastro.h"

#include "cadastroclientes.h"
#include "importacaoclientes.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/proximaentrada.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

using T = TipoControle;

// Each field sits 220 below the top of its label, which is the label's own height, so the label
// and its field touch (for example 840 + 220 = 1060).
constexpr int AlturaCampo = 320; // height of a field

// Name, telephone and documents.
QList<DefControle> controlesIdentificacao()
{
    // clang-format off
    return {
        {QStringLiteral("L1"), T::Rotulo, QStringLiteral("NOME / RAZÃO SOCIAL:"), 120, 840, 3000, 220},
        {QStringLiteral("A1"), T::Combo, {}, 120, 1060, 4200, AlturaCampo},
        {QStringLiteral("L2"), T::Rotulo, QStringLiteral("TELEFONE:"), 4400, 840, 1500, 220},
        {QStringLiteral("A4"), T::Texto, {}, 4400, 1060, 1500, AlturaCampo},
        {QStringLiteral("L3"), T::Rotulo, QStringLiteral("CPF: (+)"), 6000, 840, 1500, 220},
        {QStringLiteral("A24"), T::Mascara, {}, 6000, 1060, 1500, AlturaCampo, {}, 0, QStringLiteral("###.###.###-##")},
        {QStringLiteral("L4"), T::Rotulo, QStringLiteral("CNPJ: (+)"), 7600, 840, 1900, 220},
        {QStringLiteral("A23"), T::Mascara, {}, 7600, 1060, 1900, AlturaCampo, {}, 0, QStringLiteral("########/####-##")},
        {QStringLiteral("L5"), T::Rotulo, QStringLiteral("RG / INSC.ESTADUAL:"), 9600, 840, 2200, 220},
        {QStringLiteral("A25"), T::Texto, {}, 9600, 1060, 2200, AlturaCampo},
    };
    // clang-format on
}

// The address.
QList<DefControle> controlesEndereco()
{
    // clang-format off
    return {
        {QStringLiteral("L6"), T::Rotulo, QStringLiteral("ENDEREÇO:"), 120, 1440, 3000, 220},
        {QStringLiteral("A9"), T::Texto, {}, 120, 1660, 4900, AlturaCampo},
        {QStringLiteral("L7"), T::Rotulo, QStringLiteral("BAIRRO:"), 5100, 1440, 2200, 220},
        {QStringLiteral("A11"), T::Texto, {}, 5100, 1660, 2300, AlturaCampo},
        {QStringLiteral("L8"), T::Rotulo, QStringLiteral("CIDADE:"), 7500, 1440, 2300, 220},
        {QStringLiteral("A12"), T::Texto, {}, 7500, 1660, 2300, AlturaCampo},
        {QStringLiteral("L9"), T::Rotulo, QStringLiteral("UF:"), 9900, 1440, 700, 220},
        {QStringLiteral("A13"), T::Combo, {}, 9900, 1660, 750, AlturaCampo},
        {QStringLiteral("L10"), T::Rotulo, QStringLiteral("CEP:"), 10750, 1440, 1050, 220},
        {QStringLiteral("A14"), T::Mascara, {}, 10750, 1660, 1050, AlturaCampo},
    };
    // clang-format on
}

// Birth, income, spouse and the day of the register.
QList<DefControle> controlesPessoais()
{
    // clang-format off
    return {
        {QStringLiteral("L11"), T::Rotulo, QStringLiteral("NATURALIDADE:"), 120, 2040, 2000, 220},
        {QStringLiteral("D7"), T::Texto, {}, 120, 2260, 2000, AlturaCampo},
        {QStringLiteral("L12"), T::Rotulo, QStringLiteral("DT.NASC.:"), 2200, 2040, 1200, 220},
        {QStringLiteral("A34"), T::Mascara, {}, 2200, 2260, 1200, AlturaCampo, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("L13"), T::Rotulo, QStringLiteral("RENDA:"), 3500, 2040, 1400, 220},
        {QStringLiteral("A31"), T::Mascara, {}, 3500, 2260, 1400, AlturaCampo, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("L14"), T::Rotulo, QStringLiteral("NOME DO CÔNJUGE:"), 5000, 2040, 3300, 220},
        {QStringLiteral("D8"), T::Texto, {}, 5000, 2260, 3300, AlturaCampo},
        {QStringLiteral("L15"), T::Rotulo, QStringLiteral("DATA DO CADASTRO:"), 8400, 2040, 2200, 220},
        {QStringLiteral("A3"), T::Mascara, {}, 8400, 2260, 1400, AlturaCampo, {}, 0, QStringLiteral("##/##/####")},
    };
    // clang-format on
}

// Parents.
QList<DefControle> controlesFiliacao()
{
    // clang-format off
    return {
        {QStringLiteral("Line1"), T::Linha, {}, 60, 2660, 11790, 15},
        {QStringLiteral("L16"), T::Rotulo, QStringLiteral("FILIAÇÃO"), 120, 2700, 2000, 220, {}, Opcao::Negrito},
        {QStringLiteral("L17"), T::Rotulo, QStringLiteral("PAI:"), 120, 2920, 2000, 220},
        {QStringLiteral("D17"), T::Texto, {}, 120, 3140, 5700, AlturaCampo},
        {QStringLiteral("L18"), T::Rotulo, QStringLiteral("MÃE:"), 5900, 2920, 2000, 220},
        {QStringLiteral("D18"), T::Texto, {}, 5900, 3140, 5900, AlturaCampo},
    };
    // clang-format on
}

// Where the customer works.
QList<DefControle> controlesComercial()
{
    // clang-format off
    return {
        {QStringLiteral("Line2"), T::Linha, {}, 60, 3520, 11790, 15},
        {QStringLiteral("L19"), T::Rotulo, QStringLiteral("COMERCIAL "), 120, 3560, 2000, 220, {}, Opcao::Negrito},
        {QStringLiteral("L20"), T::Rotulo, QStringLiteral("NOME DA EMPRESA:"), 120, 3780, 2000, 220},
        {QStringLiteral("D1"), T::Texto, {}, 120, 4000, 4000, AlturaCampo},
        {QStringLiteral("L21"), T::Rotulo, QStringLiteral("TELEFONE:"), 4200, 3780, 1700, 220},
        {QStringLiteral("D3"), T::Texto, {}, 4200, 4000, 1700, AlturaCampo},
        {QStringLiteral("L22"), T::Rotulo, QStringLiteral("ENDEREÇO:"), 6000, 3780, 2000, 220},
        {QStringLiteral("D2"), T::Texto, {}, 6000, 4000, 5800, AlturaCampo},
    };
    // clang-format on
}

// Two references.
QList<DefControle> controlesReferencias()
{
    // clang-format off
    return {
        {QStringLiteral("Line3"), T::Linha, {}, 60, 4380, 11790, 15},
        {QStringLiteral("L23"), T::Rotulo, QStringLiteral("REFERÊNCIAS "), 120, 4420, 2000, 220, {}, Opcao::Negrito},
        {QStringLiteral("L24"), T::Rotulo, QStringLiteral("NOME:"), 120, 4640, 2000, 220},
        {QStringLiteral("A27"), T::Texto, {}, 120, 4860, 3600, AlturaCampo},
        {QStringLiteral("L25"), T::Rotulo, QStringLiteral("TELEFONE:"), 3800, 4640, 1900, 220},
        {QStringLiteral("A30"), T::Texto, {}, 3800, 4860, 1900, AlturaCampo},
        {QStringLiteral("L26"), T::Rotulo, QStringLiteral("NOME:"), 6000, 4640, 2000, 220},
        {QStringLiteral("A28"), T::Texto, {}, 6000, 4860, 3700, AlturaCampo},
        {QStringLiteral("L27"), T::Rotulo, QStringLiteral("TELEFONE:"), 9800, 4640, 2000, 220},
        {QStringLiteral("A29"), T::Texto, {}, 9800, 4860, 2000, AlturaCampo},
    };
    // clang-format on
}

// Classification, block, notes, e-mail and the dependants.
QList<DefControle> controlesClassificacao()
{
    // clang-format off
    return {
        {QStringLiteral("Line4"), T::Linha, {}, 60, 5240, 11790, 15},
        {QStringLiteral("L28"), T::Rotulo, QStringLiteral("CLASSIFICAÇÃO:"), 120, 5280, 2400, 220},
        {QStringLiteral("A26"), T::Combo, {}, 120, 5500, 2600, AlturaCampo},
        {QStringLiteral("L29"), T::Rotulo, QStringLiteral("BLOQUEADO:"), 3300, 5280, 1200, 220},
        {QStringLiteral("D16"), T::Combo, {}, 3300, 5500, 900, AlturaCampo},
        {QStringLiteral("L30"), T::Rotulo, QStringLiteral("NR.REGISTROS:"), 4550, 5280, 1300, 220},
        {QStringLiteral("nr"), T::Rotulo, {}, 4550, 5500, 1000, AlturaCampo, {}, Opcao::Borda | Opcao::Negrito},
        {QStringLiteral("L31"), T::Rotulo, QStringLiteral("OBSERVAÇÕES:"), 120, 5900, 2000, 220},
        {QStringLiteral("A36"), T::TextoLongo, {}, 120, 6120, 5535, 855},
        {QStringLiteral("L32"), T::Rotulo, QStringLiteral("NOME DO DEPENDENTE:"), 6500, 5280, 2500, 220},
        {QStringLiteral("X1"), T::Texto, {}, 6500, 5500, 3800, AlturaCampo},
        {QStringLiteral("L34"), T::Rotulo, QStringLiteral("E-MAIL:"), 120, 7080, 2000, 220},
        {QStringLiteral("D5"), T::Texto, {}, 120, 7300, 5535, AlturaCampo},
        {QStringLiteral("L33"), T::Rotulo, QStringLiteral("DT.NASC.:"), 10400, 5280, 1400, 220},
        {QStringLiteral("X2"), T::Mascara, {}, 10400, 5500, 1395, AlturaCampo, {}, 0, QStringLiteral("##/##/####")},
    };
    // clang-format on
}

// The status bar, the number, the buttons and the dependants' grid, out of the keyboard's order.
QList<DefControle> controlesComandos()
{
    // clang-format off
    return {
        {QStringLiteral("BARRA"), T::Texto, {}, -10200, 8160, 9135, 285, {}, Opcao::ForaDoTab | Opcao::SomenteLeitura | Opcao::Negrito},
        {QStringLiteral("NN"), T::Texto, {}, 9900, 2260, 900, AlturaCampo, {}, Opcao::ForaDoTab},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("☛"), 2760, 5500, 420, AlturaCampo},
        {QStringLiteral("Grid1"), T::Grade, {}, 6500, 5880, 5295, 1695},
        {QStringLiteral("Command5"), T::Botao, {}, -360, 8040, 135, 195},
        {QStringLiteral("Command16"), T::Botao, {}, 0, 0, 735, 735},
        {QStringLiteral("Command8"), T::Botao, {}, 735, 0, 735, 735},
        {QStringLiteral("Command3"), T::Botao, {}, 1470, 0, 735, 735},
        {QStringLiteral("Command2"), T::Botao, {}, 2205, 0, 735, 735},
        {QStringLiteral("Command7"), T::Botao, {}, 2940, 0, 735, 735},
    };
    // clang-format on
}

// The register's controls, in the order the keyboard visits them.
QList<DefControle> controlesCadastro()
{
    // The groups are joined top to bottom as they appear on screen, with the commands last, after
    // every data field.
    return controlesIdentificacao() + controlesEndereco() + controlesPessoais() + controlesFiliacao() +
           controlesComercial() + controlesReferencias() + controlesClassificacao() + controlesComandos();
}

// What the (hidden) status box says about each field as it is entered.
const QHash<QString, QString>& avisos()
{
    // clang-format off
    static const QHash<QString, QString> a{
        {QStringLiteral("A1"), QStringLiteral(" INICIE DIGITANDO O NOME OU RAZÃO SOCIAL DO CADASTRO E TECLE [ENTER].")},
        {QStringLiteral("A4"), QStringLiteral(" DIGITE O 1º TELEFONE E TECLE [ENTER].")},
        {QStringLiteral("A24"), QStringLiteral(" DIGITE O CPF. SÓ ACEITA CPF CORRETO E TECLE [ENTER].")},
        {QStringLiteral("A23"), QStringLiteral(" DIGITE O CNPJ. SÓ ACEITA CNPJ CORRETO E TECLE [ENTER] .")},
        {QStringLiteral("A25"), QStringLiteral(" DIGITE A INSCRIÇÃO ESTADUAL OU RG E TECLE [ENTER].")},
        {QStringLiteral("A9"), QStringLiteral(" DIGITE O ENDEREÇO E NÚMERO E TECLE [ENTER].")},
        {QStringLiteral("A11"), QStringLiteral(" DIGITE O BAIRRO E TECLE [ENTER].")},
        {QStringLiteral("A12"), QStringLiteral(" DIGITE A CIDADE E TECLE [ENTER].")},
        {QStringLiteral("A13"), QStringLiteral(" SELECIONE O ESTADO E TECLE [ENTER]")},
        {QStringLiteral("A14"), QStringLiteral(" DIGITE O CEP E TECLE [ENTER].")},
        {QStringLiteral("A34"), QStringLiteral(" DIGITE A DATA DE NASCIMENTO E TECLE [TAB].")},
        {QStringLiteral("A31"), QStringLiteral(" DIGITE A RENDA E TECLE [ENTER].")},
        {QStringLiteral("A3"), QStringLiteral(" DIGITE A DATA DO CADASTRO E TECLE [TAB].")},
        {QStringLiteral("A27"), QStringLiteral(" DIGITE O NOME DA REFERÊNCIA E TECLE [ENTER].")},
        {QStringLiteral("A30"), QStringLiteral(" DIGITE O TELEFONE DA REFERÊNCIA E TECLE [ENTER].")},
        {QStringLiteral("A28"), QStringLiteral(" DIGITE O NOME DA REFERÊNCIA E TECLE [ENTER].")},
        {QStringLiteral("A29"), QStringLiteral(" DIGITE O TELEFONE DA REFERÊNCIA E TECLE [ENTER].")},
        {QStringLiteral("A26"), QStringLiteral(" DIGITE OU SELECIONE A CLASSIFICAÇÃO E TECLE [ENTER]. PARA CADASTRAR NOVA OPÇÃO CLIQUE NA "
                                               "ÍCONE DA MÃO AO LADO.")},
        {QStringLiteral("A36"), QStringLiteral(" DIGITE AS OBSERVAÇÕES E CLIQUE NO BOTÃO INCLUI. PARA SAIR DESTE CAMPO TECLE [Tab].")},
    };
    // clang-format on
    return a;
}

// The data fields, in the order the keyboard visits them.
const QStringList& camposDados()
{
    // Every name here is watched by the SaidaCampo set up in constroi and unhooked in the
    // destructor. NN, the code field, sits beside the register date on screen but comes last in
    // this order.
    static const QStringList c{
        QStringLiteral("A1"),  QStringLiteral("A4"),  QStringLiteral("A24"), QStringLiteral("A23"),
        QStringLiteral("A25"), QStringLiteral("A9"),  QStringLiteral("A11"), QStringLiteral("A12"),
        QStringLiteral("A13"), QStringLiteral("A14"), QStringLiteral("D7"),  QStringLiteral("A34"),
        QStringLiteral("A31"), QStringLiteral("D8"),  QStringLiteral("A3"),  QStringLiteral("D17"),
        QStringLiteral("D18"), QStringLiteral("D1"),  QStringLiteral("D3"),  QStringLiteral("D2"),
        QStringLiteral("A27"), QStringLiteral("A30"), QStringLiteral("A28"), QStringLiteral("A29"),
        QStringLiteral("A26"), QStringLiteral("D16"), QStringLiteral("A36"), QStringLiteral("X1"),
        QStringLiteral("D5"),  QStringLiteral("X2"),  QStringLiteral("NN")};
    return c;
}

// Only these fields select their text when entered.
bool selecionaAoEntrar(const QString& nome)
{
    // In constroi these names get the selecionaTudo property set to true; every other watched
    // field gets it set to false.
    static const QStringList s{QStringLiteral("A24"), QStringLiteral("A23"), QStringLiteral("A31"),
                               QStringLiteral("X1"),  QStringLiteral("X2"),  QStringLiteral("NN")};
    return s.contains(nome);
}

// A date typed as digits, as dd/mm/yyyy when it is a real day; empty otherwise.
QString dataDigitada(const QString& digitos)
{
    // Anything other than exactly eight digits is no date.
    if (digitos.size() != 8)
        return QString();
    // The formatted text must still parse as dd/MM/yyyy, so a day that does not exist, such as the
    // 31st of February, also gives an empty text.
    const QString t = FormataData(digitos);
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid() ? t : QString();
}

// The day typed as digits; invalid when it is none.
QDate diaDigitado(const QString& digitos)
{
    // An empty text from dataDigitada parses as an invalid QDate, so a missing or impossible day
    // reaches clienteDaTela as an invalid date.
    return QDate::fromString(dataDigitada(digitos), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The state codes offered by the UF drop-down. carregaListas adds them only while that list is
// empty.
const QStringList& Cadastro::estados()
{
    static const QStringList e{QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                               QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                               QStringLiteral("EX"), QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"),
                               QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
                               QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"),
                               QStringLiteral("RN"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"),
                               QStringLiteral("SC"), QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return e;
}

// The order matters here: constroi creates every control before the lists and default texts are
// set, and the name field takes the focus last so typing starts there.
Cadastro::Cadastro(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Cadastro"));
    setWindowTitle(QStringLiteral("Cadastro"));
    constroi();
    tamanhoTwips(this, 11910, 8670);
    CentralizaForm(this);
    carregaListas();
    // Income starts at 0,00 and the register date at today, the same defaults
    // AtualizaListaClientes puts back for a new customer.
    defineTexto(campo(QStringLiteral("A31")), QStringLiteral("0,00"));
    defineTexto(campo(QStringLiteral("A3")), hojeTela());
    campo(QStringLiteral("A1"))->setFocus(Qt::OtherFocusReason);
}

Cadastro::~Cadastro()
{
    // Fields losing the focus while the window is torn down must not run look-ups on it.
    for (const QString& nome : camposDados())
        if (QWidget* w = campo(nome))
            w->removeEventFilter(this);
    // The classification list's filter, installed in regrasDosCampos, is removed in the same way.
    m_listaClasses->removeEventFilter(this);
}

QWidget* Cadastro::campo(const QString& nome) const
{
    // Looks a control up by object name; the names are those given in the definition tables, so
    // this works only after constroiFormulario.
    return controle(this, nome);
}

CampoMascara* Cadastro::mascara(const QString& nome) const
{
    return controle<CampoMascara>(this, nome);
}

QComboBox* Cadastro::combo(const QString& nome) const
{
    return controle<QComboBox>(this, nome);
}

void Cadastro::constroi()
{
    // Creates every control from the tables. All the lookups by name below depend on this having
    // run first.
    constroiFormulario(this, controlesCadastro());
    QPalette p = centralWidget()->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    centralWidget()->setPalette(p);
    centralWidget()->setAutoFillBackground(true);

    // The commands and the grid are set up before regrasDosCampos, which connects further buttons
    // that it finds by name.
    montaComandos();

    preparaGradeDependentes();

    // The status bar shows each field's hint from avisos. It takes no focus, so the keyboard never
    // lands on it.
    m_barra = controle<QLineEdit>(this, QStringLiteral("BARRA"));
    m_barra->setFocusPolicy(Qt::NoFocus);
    QPalette pb = m_barra->palette();
    pb.setColor(QPalette::Base, QColor(192, 192, 192));
    pb.setColor(QPalette::Text, Qt::blue);
    m_barra->setPalette(pb);

    regrasDosCampos();

    instalaTeclado(this);
    // The SaidaCampo calls saiu when a watched field is left and entrou when one is entered. Only
    // the names in camposDados are watched.
    m_saida = new SaidaCampo(
        this, [this](QWidget* c) { saiu(c); }, [this](QWidget* c) { entrou(c); });
    QList<QWidget*> observados;
    for (const QString& nome : camposDados()) {
        QWidget* w = campo(nome);
        w->setProperty("selecionaTudo", selecionaAoEntrar(nome));
        observados << w;
    }
    m_saida->observa(observados);
    // The code field is filtered as well, so that Enter in it moves to the name field (see
    // eventFilter).
    m_codigo->installEventFilter(this);
}

// The commands, on the buttons and on the menu bar.
void Cadastro::montaComandos()
{
    // Pairs each command's internal name with its caption on the menu, the button it drives and
    // the standard icon drawn on that button.
    struct Acao
    {
        const char* nome;
        const char* legenda;
        const char* botao;
        QStyle::StandardPixmap icone;
    };
    // clang-format off
    const Acao acoes[] = {
        {"dsf", "Grava  ", "Command16", QStyle::SP_DialogSaveButton},
        {"sd", "Novo  ", "Command8", QStyle::SP_FileIcon},
        {"as", "Exclui    ", "Command3", QStyle::SP_TrashIcon},
        {"df", "Relatórios", "Command2", QStyle::SP_FileDialogDetailedView},
        {"fg", "Volta", "Command7", QStyle::SP_ArrowBack},
    };
    // clang-format on
    QList<EntradaMenu> menu;
    // Each command gets one lambda, shared by its button and its menu entry, so both paths run the
    // same checks in the same order.
    for (const Acao& a : acoes) {
        auto* botao = controle<QPushButton>(this, QString::fromLatin1(a.botao));
        botao->setIcon(style()->standardIcon(a.icone));
        botao->setIconSize(QSize(32, 32));
        // A click leaves the keyboard in the field the clerk was typing in, as the bar's entries do: what is typed
        // while the command works (a save waiting for the store) goes on in the field, never to the button.
        botao->setFocusPolicy(Qt::TabFocus);
        botao->setToolTip(QString::fromUtf8(a.legenda).trimmed());
        const QString nome = QString::fromLatin1(a.nome);
        auto executa = [this, nome] {
            if (nome == QLatin1String("dsf") || nome == QLatin1String("as"))
                devolveFocoDaBarra(this);
            // sd and fg skip concluiCampoAtual, so a refused field never blocks them. Every other
            // command stops when the field just left was refused or its leave handling did not
            // finish.
            if (nome != QLatin1String("sd") && nome != QLatin1String("fg") && !concluiCampoAtual())
                return;
            if (nome == QLatin1String("dsf"))
                grava();
            else if (nome == QLatin1String("sd"))
                AtualizaListaClientes();
            else if (nome == QLatin1String("as"))
                exclui();
            else if (nome == QLatin1String("df"))
                Janelas::abre(QStringLiteral("Impe"));
            else
                close();
        };
        // The menu entry gets the same name, caption and lambda. montaMenu returns the actions it
        // made, so df's entry is disabled below just like its button.
        menu.append({nome, QString::fromUtf8(a.legenda), executa});
        connect(botao, &QPushButton::clicked, this, executa);
        // The print window belongs to the customer lists; without it there is nothing to open.
        if (nome == QLatin1String("df"))
            botao->setEnabled(Janelas::registrada(QStringLiteral("Impe")));
    }
    for (QAction* acao : montaMenu(this, menu))
        if (acao->objectName() == QLatin1String("df"))
            acao->setEnabled(Janelas::registrada(QStringLiteral("Impe")));
}

// The dependants' grid: a double click removes the dependant.
void Cadastro::preparaGradeDependentes()
{
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_grade->setColumnCount(2);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("NOME DO DEPENDENTE"), QStringLiteral("DT.NASC.")});
    // The name column takes four fifths of the grid's width less 8, and the birth column stretches
    // over the rest.
    m_grade->setColumnWidth(0, (twips(5295) - 8) * 4 / 5);
    m_grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // Cells are never edited in place: dependants are added by leaving X2 and removed by a double
    // click.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of walking through its cells.
    m_grade->setTabKeyNavigation(false);
    // The row index is range-checked in removeDependente.
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { removeDependente(linha); });
}

// What each field takes, and the drop-downs' lists.
void Cadastro::regrasDosCampos()
{
    m_codigo = controle<QLineEdit>(this, QStringLiteral("NN"));
    // saiuCodigo pads whatever is typed here to four digits before looking it up.
    aplicaSoDigitos(m_codigo, 4);
    aplicaNumeroLoja(m_codigo, 4);
    // A birth, a dependant's birth and the day the customer came are days already come.
    aplicaData(controle<QLineEdit>(this, QStringLiteral("A3")), RegraData::Hoje, SentidoData::Passada);
    for (const QString& nome : {QStringLiteral("A34"), QStringLiteral("X2")})
        aplicaData(controle<QLineEdit>(this, nome), RegraData::Recusa, SentidoData::Passada);
    // The enterTab property is switched off for the code field; eventFilter handles Enter there by
    // moving to the name field instead.
    m_codigo->setProperty("enterTab", false);
    // The code field stays grey: it is never tinted as it is entered.
    m_codigo->setProperty("semCorFoco", true);
    QPalette pc = m_codigo->palette();
    pc.setColor(QPalette::Base, QColor(192, 192, 192));
    m_codigo->setPalette(pc);

    // The income field gets the money mask. Both it and the CEP field accept up to 64 characters.
    aplicaMascaraValor(mascara(QStringLiteral("A31")));
    mascara(QStringLiteral("A31"))->setMaxLength(64);
    mascara(QStringLiteral("A14"))->setMaxLength(64);

    // Name, state, classification and blocked are the auto-completing drop-downs.
    for (const QString& nome :
         {QStringLiteral("A1"), QStringLiteral("A13"), QStringLiteral("A26"), QStringLiteral("D16")})
        instalaComboAutoCompleta(combo(nome));
    combo(QStringLiteral("A26"))->setProperty("abreLista", true);
    // The classification popup's view is kept and filtered, so that eventFilter can control Enter
    // and the first current row in the open list.
    m_listaClasses = combo(QStringLiteral("A26"))->view();
    m_listaClasses->installEventFilter(this);
    // Blocked offers SIM and NÃO but starts blank, so nothing is chosen until the clerk picks a
    // value.
    combo(QStringLiteral("D16"))->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    combo(QStringLiteral("D16"))->setEditText(QString());

    // The hand button opens the editor of the classification list over the A26 drop-down.
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, [this] {
        EditaListaOpcoes(CadastroClientes::listaClassificacoes(), combo(QStringLiteral("A26")),
                         QStringLiteral("Digite a nova classificação e clique no botão OK "));
    });
    controle<QPushButton>(this, QStringLiteral("Command1"))
        ->setToolTip(QStringLiteral("Cadastrar ou excluir classificação"));
    // Command5, placed at a negative left edge, starts the import.
    connect(controle<QPushButton>(this, QStringLiteral("Command5")), &QPushButton::clicked, this, &Cadastro::importa);
}

void Cadastro::carregaListas()
{
    // A register that cannot be read leaves the name list as it was, not empty.
    QComboBox* nomes = combo(QStringLiteral("A1"));
    // On success the name being typed survives the refill: the text is saved, the list replaced,
    // no row selected and the text put back.
    if (const auto lidos = CadastroClientes::nomes()) {
        const QString texto = nomes->currentText();
        nomes->clear();
        nomes->addItems(*lidos);
        nomes->setCurrentIndex(-1);
        nomes->setEditText(texto);
    } else {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    }
    // The count is shown as five zero-padded digits, so 42 shows as 00042. An unreadable count
    // leaves the label empty.
    const auto quantos = CadastroClientes::quantidade();
    defineTexto(campo(QStringLiteral("nr")),
                quantos ? QStringLiteral("%1").arg(*quantos, 5, 10, QLatin1Char('0')) : QString());

    QComboBox* classes = combo(QStringLiteral("A26"));
    // Classifications and states are loaded only while their lists are empty. The names are
    // reloaded on every call, so a customer just saved appears in the list.
    if (classes->count() == 0) {
        CarregaListaOpcoes(CadastroClientes::listaClassificacoes(), classes);
        classes->setCurrentIndex(-1);
        classes->setEditText(QString());
    }
    QComboBox* uf = combo(QStringLiteral("A13"));
    if (uf->count() == 0) {
        uf->addItems(estados());
        uf->setCurrentIndex(-1);
        uf->setEditText(QString());
    }
}

// Resets the screen for a new customer. The grid and dependant fields are cleared, the lists
// reloaded, every text column emptied and the defaults restored. The loaded code, signature and
// looked-up name are also forgotten.
void Cadastro::AtualizaListaClientes()
{
    m_grade->setRowCount(0);
    defineTexto(campo(QStringLiteral("X1")), QString());
    defineTexto(campo(QStringLiteral("X2")), QString());
    // The name is cleared before carregaListas runs, because carregaListas puts back whatever text
    // the name shows.
    combo(QStringLiteral("A1"))->setEditText(QString());
    carregaListas();
    Ampulheta ampulheta;
    m_codigo->clear();
    for (const Cliente::Texto& t : Cliente::textos())
        defineTexto(campo(QString::fromLatin1(t.coluna)), QString());
    defineTexto(campo(QStringLiteral("A34")), QString());
    defineTexto(campo(QStringLiteral("A3")), hojeTela());
    defineTexto(campo(QStringLiteral("A31")), QStringLiteral("0,00"));
    // With these emptied, exclui refuses until a lookup loads a customer again, and saiuNome looks
    // up the next name typed even if it is the same as before.
    m_codigoCarregado.clear();
    m_assinatura.clear();
    m_nomeConsultado.clear();
    campo(QStringLiteral("A1"))->setFocus(Qt::OtherFocusReason);
}

Cliente Cadastro::clienteDaTela() const
{
    // Every column in Cliente::textos is read through its member pointer; documents, days, income
    // and the grid rows are converted one by one below.
    Cliente c;
    c.codigo = m_codigo->text();
    for (const Cliente::Texto& t : Cliente::textos())
        c.*t.campo = textoDe(campo(QString::fromLatin1(t.coluna)));
    // The CPF is kept as bare digits. The CNPJ keeps its mask text, or is empty when nothing was
    // typed.
    c.cpf = mascara(QStringLiteral("A24"))->digitado();
    c.cnpj = mascara(QStringLiteral("A23"))->vazio() ? QString() : mascara(QStringLiteral("A23"))->texto();
    c.cadastro = diaDigitado(mascara(QStringLiteral("A3"))->digitado());
    c.nascimento = diaDigitado(mascara(QStringLiteral("A34"))->digitado());
    c.renda = Money::parseOrZero(textoDe(campo(QStringLiteral("A31"))));
    for (int i = 0; i < m_grade->rowCount(); ++i) {
        // A missing cell reads as empty text, so a row with only a name still gives a dependant,
        // whose date is invalid.
        const auto texto = [this, i](int col) {
            return m_grade->item(i, col) ? m_grade->item(i, col)->text() : QString();
        };
        c.dependentes.append({texto(0), QDate::fromString(texto(1), QStringLiteral("dd/MM/yyyy"))});
    }
    return c;
}

// Shows a stored customer and records its code, signature and name. The code and signature tell
// grava and exclui which stored row to act on; the name keeps saiuNome from looking it up again
// and reloading it over the clerk's edits.
void Cadastro::CarregaCliente(const Cliente& c)
{
    m_codigo->setText(c.codigo);
    for (const Cliente::Texto& t : Cliente::textos())
        defineTexto(campo(QString::fromLatin1(t.coluna)), c.*t.campo);
    // An invalid date from the store prints as empty text.
    defineTexto(campo(QStringLiteral("A3")), c.cadastro.toString(QStringLiteral("dd/MM/yyyy")));
    defineTexto(campo(QStringLiteral("A34")), c.nascimento.toString(QStringLiteral("dd/MM/yyyy")));
    defineTexto(campo(QStringLiteral("A31")), c.renda.toPlainString());
    m_grade->setRowCount(0);
    for (const Cliente::Dependente& d : c.dependentes)
        adicionaDependenteNaGrade(d);
    // The last dependant is made current, so the grid has a current row at its end.
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(m_grade->rowCount() - 1, 0);
    m_codigoCarregado = c.codigo;
    m_assinatura = c.assinatura;
    m_nomeConsultado = c.nome;
}

// Appends one row holding the name and the day as dd/MM/yyyy; an invalid day shows as an empty
// cell.
void Cadastro::adicionaDependenteNaGrade(const Cliente::Dependente& d)
{
    const int linha = m_grade->rowCount();
    m_grade->insertRow(linha);
    m_grade->setItem(linha, 0, new QTableWidgetItem(d.nome));
    m_grade->setItem(linha, 1, new QTableWidgetItem(d.nascimento.toString(QStringLiteral("dd/MM/yyyy"))));
}

void Cadastro::removeDependente(int linha)
{
    // A row outside the grid is ignored.
    if (linha >= 0 && linha < m_grade->rowCount())
        m_grade->removeRow(linha);
}

bool Cadastro::concluiCampoAtual()
{
    // A menu entry takes no focus from the field being typed in, as a click on a button does: what
    // leaving the field does (its check or look-up) is done first. So a code is always stored with its
    // four digits, a CPF or CNPJ refused is never stored, and a stored customer's name typed on an
    // empty screen is never saved as a new customer (which would also replace the dependants stored
    // under that name with an empty list).
    m_recusado = false;
    // m_recusado is cleared first and only recusaDocumento sets it while the field is being left,
    // so true here means the leave finished and nothing was refused.
    return m_saida->concluiCampoAtual() && !m_recusado;
}

void Cadastro::grava()
{
    QComboBox* nome = combo(QStringLiteral("A1"));
    // The name is trimmed on screen first, so both the emptiness check and the saved name see no
    // leading or trailing spaces.
    if (nome->currentText() != nome->currentText().trimmed())
        nome->setEditText(nome->currentText().trimmed());
    // Name and classification are required; the focus goes to whichever one is missing.
    if (textoDe(campo(QStringLiteral("A1"))).isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Nome/Razão Social], não pode ficar em branco."));
        campo(QStringLiteral("A1"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (textoDe(campo(QStringLiteral("A26"))).isEmpty()) {
        Mensagem::aviso(QStringLiteral("O campo [Classificação], não pode ficar em branco."));
        campo(QStringLiteral("A26"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    Cliente c = clienteDaTela();
    // The loaded signature goes with the save, and the loaded code goes as the second argument.
    c.assinatura = m_assinatura;
    Resultado r;
    {
        Ampulheta ampulheta;
        r = CadastroClientes::grava(c, m_codigoCarregado);
    }
    if (r != Resultado::Feito) {
        // Mensagem::recusa words the store's refusal, using the two texts given here for a code
        // that is taken and for no free code.
        Mensagem::recusa(
            r, Textos::Ato::Gravar,
            {.ocupado =
                 QStringLiteral(
                     "O código %1 pertence a outro cadastro; consulte-o antes de alterar. Operação não realizada.")
                     .arg(c.codigo),
             .semChaveLivre = QStringLiteral("Todos os códigos de cliente já estão em uso. Operação não realizada.")});
        return;
    }
    // After saving, the code in c is shown and recorded as loaded, along with the new signature
    // and the name, so the next save and a delete act on this customer.
    m_codigo->setText(c.codigo);
    m_codigoCarregado = c.codigo;
    m_assinatura = c.assinatura;
    m_nomeConsultado = textoDe(campo(QStringLiteral("A1")));
    Mensagem::aviso(QStringLiteral("Registro gravado com sucesso."));
    ProximaEntrada::gravou(this);
}

void Cadastro::exclui()
{
    const QString codigo = m_codigo->text();
    // Only the customer shown as loaded can be deleted: an empty code, or one typed after the
    // lookup, is refused with the message to look up first.
    if (codigo.isEmpty() || codigo != m_codigoCarregado) {
        Mensagem::aviso(QStringLiteral("Realize a consulta, para depois apagar."));
        return;
    }
    if (!Mensagem::perguntaNao(QStringLiteral("Deseja realmente apagar este cadastro?")))
        return;
    // Only as the screen loaded it: a change another screen or terminal saved meanwhile is never wiped out.
    Resultado r;
    {
        Ampulheta ampulheta;
        r = CadastroClientes::exclui(codigo, m_assinatura);
    }
    if (r != Resultado::Feito) {
        Mensagem::aviso(Textos::recusa(r, Textos::Ato::Excluir));
        return;
    }
    // The screen empty for a new customer before the word that this one was deleted: what the clerk typed
    // meanwhile goes to the new customer.
    AtualizaListaClientes();
    Mensagem::aviso(Textos::ExclusaoRealizada);
}

void Cadastro::importa()
{
    if (!Mensagem::pergunta(QStringLiteral("Confirma importação de Cadax.Mdb?")))
        return;
    // During the import the code field shows the progress code by code; on failure it gets back
    // the code it had.
    const QString codigoAntes = m_codigo->text();
    ImportacaoClientes::Importacao r;
    {
        Ampulheta ampulheta;
        r = ImportacaoClientes::importaArquivo(ImportacaoClientes::arquivo(), [this](const QString& codigo) {
            m_codigo->setText(codigo);
            // repaint draws the code at once, because the import runs inside this call without
            // going back to the event loop.
            m_codigo->repaint();
        });
    }
    if (!r.ok) {
        m_codigo->setText(codigoAntes);
        Mensagem::aviso(r.erro + QLatin1Char(' ') + Textos::OperacaoNaoRealizada);
        return;
    }
    Mensagem::aviso(QStringLiteral("Atualização completada."));
    // After a successful import the window closes.
    close();
}

bool Cadastro::eventFilter(QObject* o, QEvent* e)
{
    // Only widget events are handled; anything else passes through unchanged.
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return false;
    if (o == m_listaClasses && e->type() == QEvent::FocusIn) {
        // Opened on an empty field, the list makes its first row current without highlighting it; then
        // Down would skip it. Nothing is current until the user moves.
        auto* lista = static_cast<QAbstractItemView*>(m_listaClasses);
        // A zero timer defers the check until after the list has made its first row current.
        QTimer::singleShot(0, lista, [lista] {
            if (!lista->selectionModel()->hasSelection())
                lista->selectionModel()->clearCurrentIndex();
        });
        return false;
    }
    if (o == m_listaClasses) {
        // Enter in the open list of classifications takes the one highlighted and moves on, as Enter
        // does in the closed field. With none highlighted Enter picks nothing.
        const bool enter =
            (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
            (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return || static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        if (!enter)
            return false;
        QComboBox* classes = combo(QStringLiteral("A26"));
        const QModelIndexList marcados = classes->view()->selectionModel()->selectedIndexes();
        // ShortcutOverride arrives before the key press. Accepting it when no row is highlighted
        // keeps the list from taking its current row; with one highlighted it passes through, and
        // the KeyPress branch below picks that row.
        if (e->type() == QEvent::ShortcutOverride) {
            // The list itself would take its current row here; let it only for a highlighted one.
            if (!marcados.isEmpty())
                return false;
            e->accept();
            return true;
        }
        // On the key press the popup closes, the highlighted row (if any) becomes the choice, and
        // EnterTab moves on to the next field.
        classes->hidePopup();
        if (!marcados.isEmpty())
            classes->setCurrentIndex(marcados.first().row());
        EnterTab(classes);
        return true;
    }
    // Enter in the code field jumps to the name; the lookup by code runs as the code field is left
    // (saiuCodigo).
    if (e->type() == QEvent::KeyPress && w == m_codigo) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            campo(QStringLiteral("A1"))->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void Cadastro::entrou(QWidget* campo)
{
    const QString nome = campo->objectName();
    if (nome == QLatin1String("A1"))
        Ampulheta::desliga();
    // The CPF and CNPJ are remembered as they were on entry, in the forms saiuCpf and saiuCnpj
    // compare against: bare digits for the CPF, mask text for the CNPJ. Leaving with the same
    // value skips the check, and a refusal restores this value.
    if (nome == QLatin1String("A24"))
        m_documentoNaEntrada.insert(nome, mascara(nome)->digitado());
    else if (nome == QLatin1String("A23"))
        m_documentoNaEntrada.insert(nome, mascara(nome)->vazio() ? QString() : mascara(nome)->texto());
    // The classification list opens on what the field shows (nothing highlighted when it is empty), so
    // Enter never picks a classification left over from the customer shown before.
    if (auto* c = qobject_cast<QComboBox*>(campo); c && c->property("abreLista").toBool()) {
        const QString texto = c->currentText();
        // Signals are blocked while the index moves. The edit text is then written back, so a text
        // absent from the list gets index -1, nothing highlighted, and still shows as typed.
        const bool bloqueado = c->blockSignals(true);
        c->setCurrentIndex(c->findText(texto));
        c->setEditText(texto);
        c->blockSignals(bloqueado);
    }
    // An empty masked field starts typing at its first position, wherever it was clicked.
    if (auto* m = qobject_cast<CampoMascara*>(campo); m && !m->mascara().isEmpty() && m->vazio())
        QTimer::singleShot(0, m, [m] {
            if (m->vazio())
                m->setCursorPosition(0);
        });
    // A field without a hint leaves the status bar's text as it was.
    const auto aviso = avisos().constFind(nome);
    if (aviso != avisos().constEnd())
        m_barra->setText(*aviso);
}

void Cadastro::saiu(QWidget* campo)
{
    // Dispatches on the field being left; fields not named here need nothing when they are left.
    const QString nome = campo->objectName();
    if (nome == QLatin1String("A1")) {
        saiuNome();
    } else if (nome == QLatin1String("NN")) {
        saiuCodigo();
    } else if (nome == QLatin1String("A4")) {
        // The phone is looked up only while the name is empty, so it finds a stored customer when
        // the clerk starts from the phone.
        if (textoDe(this->campo(QStringLiteral("A1"))).isEmpty() && !textoDe(campo).isEmpty())
            consultaDuplicado(QStringLiteral("A4"), textoDe(campo),
                              QStringLiteral("Telefone encontrado, deseja consultar os dados do mesmo?"));
    } else if (nome == QLatin1String("A24")) {
        saiuCpf();
    } else if (nome == QLatin1String("A23")) {
        saiuCnpj();
    } else if (nome == QLatin1String("A27")) {
        // The first reference's name is looked up in column A27 whenever it is filled.
        if (!textoDe(campo).isEmpty())
            consultaDuplicado(QStringLiteral("A27"), textoDe(campo),
                              QStringLiteral("Nº de Série encontrado, deseja consultar os dados do mesmo?"));
    } else if (nome == QLatin1String("A31")) {
        // An emptied income goes back to 0,00 and an impossible register date back to today; an
        // impossible birth date is cleared.
        if (textoDe(campo).isEmpty())
            defineTexto(campo, QStringLiteral("0,00"));
    } else if (nome == QLatin1String("A3")) {
        if (dataDigitada(mascara(nome)->digitado()).isEmpty())
            defineTexto(campo, hojeTela());
    } else if (nome == QLatin1String("A34")) {
        if (dataDigitada(mascara(nome)->digitado()).isEmpty())
            defineTexto(campo, QString());
    } else if (nome == QLatin1String("X2")) {
        saiuDataNascimentoDependente();
    }
}

void Cadastro::saiuNome()
{
    QComboBox* caixa = combo(QStringLiteral("A1"));
    const QString nome = caixa->currentText().trimmed();
    // The trimmed name is put back on screen, so what is saved matches what was looked up.
    if (nome != caixa->currentText())
        caixa->setEditText(nome);
    // No lookup runs for an empty name or for one already looked up, so leaving the field again
    // after a load does not reload over the clerk's edits.
    if (nome.isEmpty() || nome == m_nomeConsultado)
        return;
    const auto c = CadastroClientes::porNome(nome);
    if (c.falhou()) {
        // An unreadable customer is no new one: the screen stays as it was, and leaving the name again
        // tries once more.
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // Recorded before loading, so neither a found name nor an unknown one is looked up a second
    // time.
    m_nomeConsultado = nome;
    if (c) {
        CarregaCliente(*c);
        return;
    }
    // A name no one bears keeps the screen as it is: either a new customer or a rename of the one shown.
    // A new customer under a name that still has dependants stored shows them, so that the save keeps
    // them instead of replacing them with an empty list.
    if (!m_codigoCarregado.isEmpty())
        return;
    const auto lidos = CadastroClientes::dependentes(nome);
    if (!lidos) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QList<Cliente::Dependente>& guardados = *lidos;
    // When nothing is stored under the name, the grid stays as the clerk typed it.
    if (guardados.isEmpty())
        return;
    // The stored dependants replace the grid's rows.
    m_grade->setRowCount(0);
    for (const Cliente::Dependente& d : guardados)
        adicionaDependenteNaGrade(d);
}

void Cadastro::saiuCodigo()
{
    QString codigo = m_codigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The code is padded to four digits before the lookup: 7 becomes 0007, and text that is not a
    // number becomes 0000.
    codigo = QStringLiteral("%1").arg(codigo.toLongLong(), 4, 10, QLatin1Char('0'));
    m_codigo->setText(codigo);
    Achado<Cliente> c;
    {
        Ampulheta ampulheta;
        c = CadastroClientes::porCodigo(codigo);
    }
    // A code that is not found leaves the screen as typed; only a failed read shows a warning.
    if (c.falhou())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    else if (c)
        CarregaCliente(*c);
}

// A CPF or CNPJ typed wrong is refused with the reason; the field gets back the number it had, so a
// slip of the finger never erases the customer's number.
void Cadastro::saiuCpf()
{
    CampoMascara* cpf = mascara(QStringLiteral("A24"));
    const QString digitos = cpf->digitado();
    // Nothing typed, or the same digits the field had on entry, needs no check.
    if (digitos.isEmpty() || digitos == m_documentoNaEntrada.value(QStringLiteral("A24")))
        return;
    // A CPF must have exactly eleven digits.
    if (digitos.size() != 11) {
        recusaDocumento(cpf, QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ."));
        return;
    }
    // ValidaCPF answers with the text True for a valid number.
    if (ValidaCPF(digitos) != QLatin1String("True")) {
        // The digits are taken out of the field: the message names them for the clerk to check.
        recusaDocumento(cpf, QStringLiteral("CPF inválido: %1 não confere. Digite o CPF de novo.").arg(cpf->texto()));
        return;
    }
    consultaDuplicado(QStringLiteral("A24"), digitos,
                      QStringLiteral("CPF encontrado, deseja consultar os dados do mesmo?"));
}

void Cadastro::saiuCnpj()
{
    CampoMascara* cnpj = mascara(QStringLiteral("A23"));
    const QString texto = cnpj->vazio() ? QString() : cnpj->texto();
    // Compared as mask text, the same form entrou stored.
    if (cnpj->digitado().isEmpty() || texto == m_documentoNaEntrada.value(QStringLiteral("A23")))
        return;
    // Fewer than 14 digits is refused. The validator then receives the mask text, not the bare
    // digits.
    if (cnpj->digitado().size() < 14) {
        recusaDocumento(cnpj, QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ."));
        return;
    }
    if (ValidaCNPJ(texto) != QLatin1String("True")) {
        recusaDocumento(cnpj, QStringLiteral("CNPJ inválido: %1 não confere. Digite o CNPJ de novo.").arg(texto));
        return;
    }
    consultaDuplicado(QStringLiteral("A23"), texto,
                      QStringLiteral("CGC encontrado, deseja consultar os dados do mesmo?"));
}

// Marks the refusal for concluiCampoAtual, puts back the number the field had on entry and shows
// the warning. The focus is then returned through a zero timer, so it runs after the focus change
// already under way.
void Cadastro::recusaDocumento(CampoMascara* campo, const QString& aviso)
{
    m_recusado = true;
    campo->setTexto(m_documentoNaEntrada.value(campo->objectName()));
    Mensagem::aviso(aviso);
    QTimer::singleShot(0, campo, [campo] { voltaAoRecusado(campo); });
}

void Cadastro::consultaDuplicado(const QString& coluna, const QString& valor, const QString& pergunta)
{
    Achado<Cliente> achado;
    {
        Ampulheta ampulheta;
        // The loaded code is passed to the search along with the column and value.
        achado = CadastroClientes::porColuna(coluna, valor, m_codigoCarregado);
    }
    if (achado.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // No match leaves the screen alone; a failed read warns and also leaves it alone.
    if (!achado)
        return;
    // A customer being typed (a name on the screen that is no stored customer's) would be written over by the one
    // found: then an Enter in a hurry keeps what was typed, and the question says what is lost.
    const bool digitado = m_codigoCarregado.isEmpty() && !textoDe(campo(QStringLiteral("A1"))).isEmpty();
    if (digitado ? Mensagem::perguntaNao(pergunta + QStringLiteral("\nOs dados digitados nesta tela serão perdidos."))
                 : Mensagem::pergunta(pergunta))
        CarregaCliente(*achado);
}

void Cadastro::saiuDataNascimentoDependente()
{
    const QString nome = textoDe(campo(QStringLiteral("X1")));
    const QString digitos = mascara(QStringLiteral("X2"))->digitado();
    // A dependant is added only when both a name and birth digits are present; leaving X2 is what
    // adds it.
    if (nome.isEmpty() || digitos.isEmpty())
        return;
    // An impossible date still adds a row, with an empty date cell.
    adicionaDependenteNaGrade({nome, diaDigitado(digitos)});
    defineTexto(campo(QStringLiteral("X1")), QString());
    defineTexto(campo(QStringLiteral("X2")), QString());
    // The focus returns to X1, ready for the next dependant.
    focaDepois(campo(QStringLiteral("X1")));
}

void Cadastro::focaDepois(QWidget* alvo)
{
    // The zero timer sets the focus after whatever move is under way. The target is the timer's
    // context, so the call is dropped if that widget is destroyed first.
    QTimer::singleShot(0, alvo, [alvo] { alvo->setFocus(Qt::OtherFocusReason); });
}

} // namespace tavra
