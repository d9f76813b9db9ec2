#include "products/produto.h"
#include "common/arquivosdaloja.h"
#include "common/proximaentrada.h"

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/colagemcodigos.h"
#include "common/dialogoarquivo.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/limitepecas.h"
#include "common/linharecusa.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/money.h"
#include "common/motivoarquivo.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "products/aparencia.h"
#include "products/consultaproduto.h"
#include "products/fornecod.h"
#include "products/gradetamanhos.h"
#include "products/precos.h"
#include "products/referencia.h"
#include "products/referenciasgrupo.h"
#include "stockquery/consulta.h"
#include "stockquery/imperefe.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cerrno>

namespace tavra {

namespace {

const QString Sim = QStringLiteral("SIM");
const QString Nao = QStringLiteral("NÃO");
const QString ZeroReais = QStringLiteral("0,00");
// A label scanned over a new reference typed on and not saved.
const QString ProdutoNaoGravado =
    QStringLiteral("O produto %1 ainda não foi gravado. Deseja abandoná-lo e mostrar a referência %2?");
// A label scanned over changes to the reference shown that were not saved (a save refused keeps them on screen).
const QString AlteracoesNaoGravadas = QStringLiteral(
    "As alterações do produto %1 ainda não foram gravadas. Deseja abandoná-las e mostrar a referência %2?");
const QString SemChaveLivre =
    QStringLiteral("Não há referência livre para um produto novo: todas as referências de 0001 a 9999 estão em uso.");
const QString FiltroFotos = QStringLiteral("Arquivos de fotos - JPG (*.jpg *.JPG)");

const QStringList& camposDinheiro()
{
    static const QStringList c{QStringLiteral("E7"), QStringLiteral("E8"), QStringLiteral("E9"), QStringLiteral("E10"),
                               QStringLiteral("E11")};
    return c;
}

// The date as typed on the screen: eight digits get their slashes; blanks of an untouched date mask
// count as no date (an empty text).
QString dataDigitada(const QString& texto)
{
    if (RetiraCaracteres(QStringLiteral(" /"), texto).isEmpty())
        return QString();
    const QString t = texto.trimmed();
    if (t.size() == 8 && RetiraCaracteres(QStringLiteral("0123456789"), t).isEmpty())
        return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    return t;
}

// The minimum stock as the field shows it: a whole number without decimals, else with a comma.
QString textoEstoque(std::optional<double> estoque)
{
    if (!estoque)
        return QString();
    if (*estoque == double(qint64(*estoque)))
        return QString::number(qint64(*estoque));
    return QString::number(*estoque).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString textoValor(std::optional<Money> valor)
{
    return valor ? valor->toFullString() : QString();
}

// A margin shows with the decimals of the price fields beside it.
QString textoMargem(std::optional<Percentual> margem)
{
    return margem ? Money::fromRaw(margem->raw()).toFullString() : QString();
}

QString rotulo(const QString& campo)
{
    return QStringLiteral("Label") + campo;
}

// clang-format off
QList<DefControle> controlesProduto()
{
    const QString dinheiro = QStringLiteral("#,##0.00");
    QList<DefControle> c{
        {rotulo(QStringLiteral("GR")), TipoControle::Rotulo, QStringLiteral("REFERÊNCIA"), 240, 840, 1020, 195},
        {rotulo(QStringLiteral("E1")), TipoControle::Rotulo, QStringLiteral("GRUPO"), 1320, 840, 2535, 195},
        {rotulo(QStringLiteral("E2")), TipoControle::Rotulo, QStringLiteral("DESCRIÇÃO DO PRODUTO"), 4560, 840, 3135, 195},
        {rotulo(QStringLiteral("E3")), TipoControle::Rotulo, QStringLiteral("CÓD.FORNECEDOR:"), 8040, 840, 1875, 195},
        {rotulo(QStringLiteral("E6")), TipoControle::Rotulo, QStringLiteral("DATA:"), 9960, 840, 1095, 195},
        {rotulo(QStringLiteral("E7")), TipoControle::Rotulo, QStringLiteral("VALOR DE CUSTO DE REFERÊNCIA............................."), 240, 1800, 3780, 195},
        {rotulo(QStringLiteral("E8")), TipoControle::Rotulo, QStringLiteral("MARGEM PARA DEFINIR O VALOR DE VENDA À VISTA..."), 240, 2160, 3780, 195},
        {QStringLiteral("LabelPorcentoE8"), TipoControle::Rotulo, QStringLiteral("%"), 4875, 2100, 240, 195},
        {rotulo(QStringLiteral("E9")), TipoControle::Rotulo, QStringLiteral("VALOR DE  VENDA À VISTA........................................."), 240, 2520, 3780, 195},
        {rotulo(QStringLiteral("E10")), TipoControle::Rotulo, QStringLiteral("MARGEM PARA DEFINIR O VALOR DE VENDA À PRAZO."), 240, 2880, 3780, 195},
        {QStringLiteral("LabelPorcentoE10"), TipoControle::Rotulo, QStringLiteral("%"), 4875, 2820, 240, 195},
        {rotulo(QStringLiteral("E11")), TipoControle::Rotulo, QStringLiteral("VALOR DE  VENDA À PRAZO........................................"), 240, 3240, 3780, 195},
        {rotulo(QStringLiteral("E5")), TipoControle::Rotulo, QStringLiteral("ESTOQUE MÍNIMO ( COMPRAS )....."), 5640, 1800, 2355, 195},
        {rotulo(QStringLiteral("E4")), TipoControle::Rotulo, QStringLiteral("LOCALIZAÇÃO OU FOTO..............."), 5640, 2160, 2355, 195},
        {rotulo(QStringLiteral("X1")), TipoControle::Rotulo, QStringLiteral("UNIDADE:"), 6240, 2760, 915, 195, {}, Opcao::Direita},
        {rotulo(QStringLiteral("X2")), TipoControle::Rotulo, QStringLiteral("NCM:"), 6000, 3240, 555, 195, {}, Opcao::Direita},
        {QStringLiteral("IMG1"), TipoControle::Imagem, {}, 8040, 2520, 3015, 975},
        {QStringLiteral("Label20"), TipoControle::Rotulo,
         QStringLiteral("COMPOSIÇÃO DA GRADE DA REFERÊNCIA (COLOQUE = SIM PARA TODOS OS TAMANHOS DO PRODUTO)"), 720, 3720, 10000, 195, {}, Opcao::Negrito},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const int k = (n - 1) / 10;
        const int r = (n - 1) % 10;
        c.append({QStringLiteral("A%1").arg(n), TipoControle::Rotulo, {}, 720 + 2040 * k, 3960 + 480 * r, 495, 315, {}, Opcao::Negrito | Opcao::Centro});
    }

    c += QList<DefControle>{
        {QStringLiteral("GR"), TipoControle::Texto, {}, 240, 1080, 975, 315, {}, Opcao::Negrito},
        {QStringLiteral("E1"), TipoControle::Combo, {}, 1320, 1080, 2535, 315},
        {QStringLiteral("E2"), TipoControle::Texto, {}, 4560, 1080, 3135, 315},
        {QStringLiteral("E3"), TipoControle::Texto, {}, 8040, 1080, 1335, 315},
        {QStringLiteral("E6"), TipoControle::Mascara, {}, 9960, 1080, 1095, 315, {}, Opcao::Nenhuma, QStringLiteral("##/##/####")},
        {QStringLiteral("E7"), TipoControle::Mascara, {}, 4080, 1680, 975, 315, {}, Opcao::Nenhuma, {}, dinheiro},
        {QStringLiteral("E8"), TipoControle::Mascara, {}, 4080, 2040, 735, 315, {}, Opcao::Nenhuma, {}, dinheiro},
        {QStringLiteral("E9"), TipoControle::Mascara, {}, 4080, 2400, 975, 315, {}, Opcao::Nenhuma, {}, dinheiro},
        {QStringLiteral("E10"), TipoControle::Mascara, {}, 4080, 2760, 735, 315, {}, Opcao::Nenhuma, {}, dinheiro},
        {QStringLiteral("E11"), TipoControle::Mascara, {}, 4080, 3120, 975, 315, {}, Opcao::Nenhuma, {}, dinheiro},
        {QStringLiteral("E5"), TipoControle::Mascara, {}, 8040, 1680, 1095, 315, {}, Opcao::Nenhuma, {}, QStringLiteral("00000")},
        {QStringLiteral("E4"), TipoControle::Texto, {}, 8040, 2040, 1815, 315},
        {QStringLiteral("X1"), TipoControle::Texto, {}, 7200, 2640, 495, 315},
        {QStringLiteral("X2"), TipoControle::Texto, {}, 6600, 3120, 1095, 315},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const int k = (n - 1) / 10;
        const int r = (n - 1) % 10;
        c.append({QStringLiteral("AX%1").arg(n), TipoControle::Combo, {}, 1320 + 2040 * k, 3960 + 480 * r, 975, 315});
    }

    c += QList<DefControle>{
        {QStringLiteral("Command16"), TipoControle::Botao, {}, 0, -15, 735, 735},
        {QStringLiteral("Recusa"), TipoControle::Rotulo, {}, 3720, 240, 3780, 600},
        {QStringLiteral("Command8"), TipoControle::Botao, {}, 720, -15, 735, 735},
        {QStringLiteral("Command2"), TipoControle::Botao, {}, 1440, -15, 735, 735},
        {QStringLiteral("Command1"), TipoControle::Botao, {}, 2160, -15, 735, 735},
        {QStringLiteral("Command7"), TipoControle::Botao, {}, 2880, -15, 735, 735},
        {QStringLiteral("Command3"), TipoControle::Botao, QStringLiteral("VER ESTOQUE"), 7560, 120, 1455, 375},
        {QStringLiteral("Command9"), TipoControle::Botao, {}, 9240, 120, 420, 375},
        {QStringLiteral("Command10"), TipoControle::Botao, {}, 9720, 120, 420, 375},
        {QStringLiteral("Command11"), TipoControle::Botao, {}, 10200, 120, 420, 375},
        {QStringLiteral("Command12"), TipoControle::Botao, {}, 10680, 120, 420, 375},
        {QStringLiteral("Command4"), TipoControle::Botao, {}, 3960, 1080, 375, 315},
        {QStringLiteral("Command6"), TipoControle::Botao, {}, 9480, 1080, 375, 315},
        {QStringLiteral("Command5"), TipoControle::Botao, {}, 10080, 1920, 495, 435},
    };
    return c;
}
// clang-format on

QString padraoDialogoFoto(QWidget* janela, const QString& pasta, const QString& nome)
{
    const QString inicio = nome.isEmpty() || pasta.isEmpty() ? pasta : QDir(pasta).filePath(nome);
    return DialogoArquivo::abreArquivo(janela, QString(), inicio, FiltroFotos);
}

// Copies the chosen picture into the photo folder under its own name and gives the name it is kept
// under; no value when it could not be copied. A photo already there under that name is never replaced:
// cameras restart their numbering, so the same name is often another picture that other products show.
// The same picture keeps its name; another one gets the first free name ("IMG_0001_2.JPG"). The copy
// takes its name only once complete, so a failed copy never leaves a broken photo behind. The photo folder and
// the photos in it are the program's own: a link there is refused (and named to the clerk), never written through.
// *erro: the system's answer when it refused the write (0 for a link refused, which is named apart).
std::optional<QString> copiaParaFotos(const QByteArray& novo, const QString& pastaFotos, const QString& nome, int* erro)
{
    const QDir pasta(pastaFotos);
    const QFileInfo info(nome);
    const QString base = info.completeBaseName();
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1; n < 10000; ++n) {
        const QString candidato = n == 1 ? nome : QStringLiteral("%1_%2%3").arg(base).arg(n).arg(extensao);
        const QString destino = pasta.filePath(candidato);
        switch (ArquivosDaLoja::gravaNovo(destino, novo)) {
        case ArquivosDaLoja::Novo::Gravado:
            return candidato;
        case ArquivosDaLoja::Novo::Existe:
            if (ArquivosDaLoja::leProprio(destino) == novo)
                return candidato;
            continue;
        case ArquivosDaLoja::Novo::Recusado:
            return std::nullopt;
        case ArquivosDaLoja::Novo::Falhou:
            *erro = errno != 0 ? errno : EIO;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

PRODUTO::DialogoFoto PRODUTO::dialogoFoto = nullptr;

PRODUTO::PRODUTO(QWidget* parent) : QMainWindow(parent)
{
    produtos::preparaJanela(this, QStringLiteral("PRODUTO"), QStringLiteral("Cadastro de Produtos / Referências"));

    constroiFormulario(this, controlesProduto());
    // The dotted captions of the prices and of the stock and photo fields are one family: too long for
    // the regular face in their places, they all take the narrow one so they read whole and alike.
    for (const QString& campo :
         {QStringLiteral("E7"), QStringLiteral("E8"), QStringLiteral("E9"), QStringLiteral("E10"),
          QStringLiteral("E11"), QStringLiteral("E5"), QStringLiteral("E4")})
        produtos::legendaEstreita(controle<QLabel>(this, rotulo(campo)));
    produtos::ajustaLegendas(this);

    montaComandos();

    regrasDosCampos();
    auto* gr = controle<QLineEdit>(this, QStringLiteral("GR"));
    auto* grupo = controle<QComboBox>(this, QStringLiteral("E1"));
    instalaComboAutoCompleta(grupo);

    mostraTamanhos();

    // What leaving a field does (the key's look-up, a price from its margin, the date check) is also
    // done before a save from the menu: a stored key typed there shows its reference before anything
    // is stored under it, and a margin typed last is never saved without its price.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiDoCampo(campo); });
    QList<QWidget*> observados;
    for (const QString& nome :
         {QStringLiteral("GR"), QStringLiteral("E5"), QStringLiteral("E6"), QStringLiteral("E7"), QStringLiteral("E8"),
          QStringLiteral("E9"), QStringLiteral("E10"), QStringLiteral("E11")})
        observados << controle(this, nome);
    regrasDosValores();
    connect(gr, &QLineEdit::textEdited, this, [this] { m_chaveDigitada = true; });
    // Entering the key, however the focus got there, ends the hourglass of the menu that opened the screen.
    gr->installEventFilter(this);
    instalaTeclado(this);

    tamanhoTwips(this, 11400, 9045);
    CentralizaForm(this);

    CarregaListaOpcoes(listaGruposProduto(), grupo);
    grupo->setCurrentIndex(-1);
    grupo->setEditText(QString());
    valoresIniciais();
    propoeChave();
    for (int n = 1; n <= NumeroTamanhos; ++n)
        defineCampo(QStringLiteral("AX%1").arg(n), Nao);
    m_novaAoComecar = estadoDaTela();
    m_saida->observa(observados);
    m_recusa = controle<QLabel>(this, QStringLiteral("Recusa"));
    preparaLinhaRecusa(m_recusa);
    // A label scanned here shows its product, whatever has the focus: a code is never typed over a price,
    // a description or a size flag.
    new LeitorCodigos(this, [this](const QString& codigo) { recebeLeitura(codigo); });
    // References are entered one after another: the next one starts at its code, the saved one's selected so that
    // typing replaces it.
    ProximaEntrada::define(this, controle<QLineEdit>(this, QStringLiteral("GR")));
    new ColagemCodigos(gr, [this](const QString& codigo) { recebeLeitura(codigo); });
    gr->setFocus();
}

// The menu and the buttons of the commands, the browsing buttons and their figures.
void PRODUTO::montaComandos()
{
    struct ComandoProduto
    {
        const char* nome;
        QString legenda;
        void (PRODUTO::*acao)();
        const char* botao;
        produtos::Icone icone;
    };
    // clang-format off
    const QList<ComandoProduto> menu{
        {"df", QStringLiteral("Grava "), &PRODUTO::grava, "Command16", produtos::Icone::Grava},
        {"fg", QStringLiteral("Novo   "), &PRODUTO::novo, "Command8", produtos::Icone::Novo},
        {"hj", QStringLiteral("Exclui   "), &PRODUTO::exclui, "Command2", produtos::Icone::Exclui},
        {"jk", QStringLiteral("Relatórios"), &PRODUTO::relatorios, "Command1", produtos::Icone::Relatorios},
        {"kl", QStringLiteral("Volta"), nullptr, "Command7", produtos::Icone::Volta},
    };
    // clang-format on
    QList<EntradaMenu> barra;
    for (const ComandoProduto& e : menu) {
        auto* b = controle<QPushButton>(this, QString::fromLatin1(e.botao));
        produtos::botaoFigura(b, e.icone);
        if (e.acao) {
            // Saving and deleting from the menu, which takes no focus, first finish the field being
            // typed in, as a click on their buttons does.
            const bool concluiAntes = e.acao == &PRODUTO::grava || e.acao == &PRODUTO::exclui;
            barra.append({QString::fromLatin1(e.nome), e.legenda, [this, acao = e.acao, concluiAntes] {
                              if (concluiAntes && !m_saida->concluiCampoAtual())
                                  return;
                              (this->*acao)();
                          }});
            connect(b, &QPushButton::clicked, this, e.acao);
        } else {
            barra.append({QString::fromLatin1(e.nome), e.legenda, [this] { close(); }});
            connect(b, &QPushButton::clicked, this, &QWidget::close);
        }
    }
    montaMenu(this, barra);
    // The stock query and the lists belong to another part of the program; until they exist their
    // buttons stay disabled.
    const bool temConsulta = Janelas::registrada(QStringLiteral("CONSULTA"));
    const bool temListas = Janelas::registrada(QStringLiteral("IMPEREFE"));
    controle(this, QStringLiteral("Command3"))->setEnabled(temConsulta);
    controle(this, QStringLiteral("Command1"))->setEnabled(temListas);
    findChild<QAction*>(QStringLiteral("jk"))->setEnabled(temListas);

    // clang-format off
    const QList<std::pair<const char*, void (PRODUTO::*)()>> botoes{
        {"Command3", &PRODUTO::verEstoque},        {"Command9", &PRODUTO::primeiro},
        {"Command10", &PRODUTO::anterior},         {"Command11", &PRODUTO::proximo},
        {"Command12", &PRODUTO::ultimo},           {"Command4", &PRODUTO::editaGrupos},
        {"Command6", &PRODUTO::escolheFornecedor}, {"Command5", &PRODUTO::escolheFoto},
    };
    // clang-format on
    for (const auto& [nome, acao] : botoes)
        connect(controle<QPushButton>(this, QString::fromLatin1(nome)), &QPushButton::clicked, this, acao);
    // clang-format off
    const QList<std::pair<const char*, produtos::Icone>> figuras{
        {"Command9", produtos::Icone::Primeiro}, {"Command10", produtos::Icone::Anterior},
        {"Command11", produtos::Icone::Proximo}, {"Command12", produtos::Icone::Ultimo},
        {"Command4", produtos::Icone::Lista},    {"Command6", produtos::Icone::Busca},
        {"Command5", produtos::Icone::Foto},
    };
    // clang-format on
    for (const auto& [nome, figura] : figuras)
        controle<QPushButton>(this, QString::fromLatin1(nome))->setIcon(produtos::icone(figura));
    controle(this, QStringLiteral("Command5"))->setToolTip(QStringLiteral("Localiza foto"));
}

// What each field takes.
void PRODUTO::regrasDosCampos()
{
    auto* gr = controle<QLineEdit>(this, QStringLiteral("GR"));
    aplicaSoDigitos(gr, 4);
    aplicaNumeroLoja(gr, 4);
    controle<QLineEdit>(this, QStringLiteral("E2"))->setMaxLength(29);
    controle<QLineEdit>(this, QStringLiteral("X1"))->setMaxLength(2);
    aplicaQuantidade(controle<QLineEdit>(this, QStringLiteral("E5")), 0, 99999,
                     QStringLiteral("Estoque mínimo inválido."));
    LimitePecas::aplica(controle<QLineEdit>(this, QStringLiteral("E5")));
    aplicaData(controle<QLineEdit>(this, QStringLiteral("E6")), RegraData::Hoje, SentidoData::Passada);
    // Unit and NCM are plain boxes that keep their colours; Enter moves on from them as from every field.
    for (const QString& simples : {QStringLiteral("X1"), QStringLiteral("X2")})
        controle(this, simples)->setProperty("semCorFoco", true);
}

// The store's size names over the size flags, each flag a Yes or No.
void PRODUTO::mostraTamanhos()
{
    const std::optional<QStringList> nomesLidos = GradeTamanhos::le();
    if (!nomesLidos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    const QStringList nomes = nomesLidos.value_or(QStringList());
    QPalette pt;
    pt.setColor(QPalette::Window, Qt::white);
    pt.setColor(QPalette::WindowText, QColor(0, 0, 192));
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        auto* l = controle<QLabel>(this, QStringLiteral("A%1").arg(n));
        l->setAutoFillBackground(true);
        l->setPalette(pt);
        if (n <= nomes.size())
            l->setText(nomes.at(n - 1));
        auto* flag = controle<QComboBox>(this, QStringLiteral("AX%1").arg(n));
        flag->addItems({Sim, Nao});
        flag->setProperty("enterTab", false);
        flag->installEventFilter(this);
        flag->view()->installEventFilter(this);
    }
}

// Cost and prices are amounts of money, never below zero nor beyond the largest amount a field holds; margins are
// rates checked the same way, but a margin may be below zero (a price under its base).
void PRODUTO::regrasDosValores()
{
    for (const QString& nome : camposDinheiro()) {
        auto* campo = controle<QLineEdit>(this, nome);
        aplicaMascaraValor(campo);
        const bool margem = nome == QLatin1String("E8") || nome == QLatin1String("E10");
        campo->setProperty(PropriedadeTaxa, margem);
        campo->setProperty(PropriedadeAceitaNegativo, margem);
    }
}

void PRODUTO::recebeLeitura(const QString& codigo)
{
    const ConsultaProduto::CodigoLido lido = ConsultaProduto::leCodigo(codigo);
    if (!lido.recusa.isEmpty()) {
        recusaNaLinha(m_recusa, lido.recusa);
        return;
    }
    // A code that names no product changes nothing on the screen: it is named, and what is being typed stays.
    const auto existe = ConsultaProduto::carrega(lido.referencia);
    if (existe.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!existe) {
        recusaNaLinha(m_recusa, ConsultaProduto::referenciaNaoCadastrada(codigo));
        return;
    }
    // A new product typed and not saved is never thrown away by a code: the clerk says whether to give it up.
    if (novaDigitada() &&
        !Mensagem::perguntaNao(ProdutoNaoGravado.arg(texto(QStringLiteral("GR")).trimmed(), lido.referencia)))
        return;
    if (alteradaNaTela() && lido.referencia != m_chaveCarregada &&
        !Mensagem::perguntaNao(AlteracoesNaoGravadas.arg(m_chaveCarregada, lido.referencia)))
        return;
    // The label of the product on the screen would show it again as stored, over prices and fields typed and not
    // saved: only if the clerk says so ("Não", the default, keeps them).
    if (alteradaNaTela() && lido.referencia == m_chaveCarregada &&
        !Mensagem::perguntaNao(AlteracoesNaoGravadas.arg(m_chaveCarregada, lido.referencia)))
        return;
    // The field being typed is left first, as a click on the key would leave it.
    auto* gr = controle<QLineEdit>(this, QStringLiteral("GR"));
    gr->setFocus(Qt::OtherFocusReason);
    if (carrega(lido.referencia).value_or(false)) {
        m_chaveDigitada = false;
        defineCampo(QStringLiteral("GR"), lido.referencia);
    }
    gr->selectAll();
}

QStringList PRODUTO::estadoDaTela() const
{
    QStringList r;
    for (QWidget* campo : findChildren<QWidget*>()) {
        const bool editavel = qobject_cast<QComboBox*>(campo) ||
                              (qobject_cast<QLineEdit*>(campo) && !qobject_cast<QComboBox*>(campo->parentWidget()));
        if (editavel && !campo->objectName().isEmpty() && campo->objectName() != QLatin1String("GR"))
            r << campo->objectName() + QLatin1Char('=') + textoDe(campo);
    }
    return r;
}

bool PRODUTO::novaDigitada() const
{
    return m_chaveCarregada.isEmpty() && estadoDaTela() != m_novaAoComecar;
}

bool PRODUTO::alteradaNaTela() const
{
    return !m_chaveCarregada.isEmpty() && estadoDaTela() != m_comoCarregada;
}

QString PRODUTO::texto(const QString& nome) const
{
    return textoDe(controle(this, nome));
}

void PRODUTO::defineCampo(const QString& nome, const QString& valor)
{
    defineTexto(controle(this, nome), valor);
}

void PRODUTO::valoresIniciais()
{
    defineCampo(QStringLiteral("E5"), QStringLiteral("0"));
    for (const QString& c : camposDinheiro())
        defineCampo(c, ZeroReais);
    defineCampo(QStringLiteral("E6"), Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

void PRODUTO::propoeChave()
{
    // When every four-digit key is taken nothing is proposed: the save then asks for a key. A key that
    // could not be read is told, not left blank as if the keys had run out.
    const auto chave = Referencia::proximaChave();
    defineCampo(QStringLiteral("GR"), chave.value_or(QString()));
    if (!chave && !Referencia::chavesEsgotadas())
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void PRODUTO::MostraReferencia(const Referencia& r)
{
    // The key field is left as it is.
    for (const Referencia::Texto& t : Referencia::textos())
        if (t.campo != &Referencia::chave)
            defineCampo(QString::fromLatin1(t.coluna), r.*t.campo);
    defineCampo(QStringLiteral("E5"), textoEstoque(r.estoqueMinimo));
    // The minimum stock the store holds is no count the clerk typed: saved again as it is, never asked about.
    m_saida->propoe(controle(this, QStringLiteral("E5")));
    defineCampo(QStringLiteral("E6"), r.data.toString(QStringLiteral("dd/MM/yyyy")));
    defineCampo(QStringLiteral("E7"), textoValor(r.custo));
    defineCampo(QStringLiteral("E8"), textoMargem(r.margemVista));
    defineCampo(QStringLiteral("E9"), textoValor(r.precoVista));
    defineCampo(QStringLiteral("E10"), textoMargem(r.margemPrazo));
    defineCampo(QStringLiteral("E11"), textoValor(r.precoPrazo));
    for (int n = 1; n <= NumeroTamanhos; ++n)
        defineCampo(QStringLiteral("AX%1").arg(n), r.tamanhos[size_t(n - 1)]);
}

std::optional<Referencia> PRODUTO::referenciaDaTela()
{
    const auto recusa = [this](const QString& campo, const QString& aviso) {
        Mensagem::aviso(aviso);
        controle(this, campo)->setFocus();
        return std::nullopt;
    };
    Referencia r;
    for (const Referencia::Texto& t : Referencia::textos())
        r.*t.campo = texto(QString::fromLatin1(t.coluna));

    // An empty minimum stock or amount is stored as zero; an empty date as no date. A minimum stock the clerk typed
    // is read as its field takes it, left or not: a count it refuses, or one far above the usual answered "Não",
    // saves nothing.
    QWidget* campoEstoque = controle(this, QStringLiteral("E5"));
    const std::optional<QString> lido =
        m_saida->alterado(campoEstoque) ? valorAceito(campoEstoque) : std::optional<QString>(textoDe(campoEstoque));
    if (!lido)
        return std::nullopt;
    const QString estoque = lido->trimmed();
    bool ok = true;
    r.estoqueMinimo =
        estoque.isEmpty() ? 0.0 : QString(estoque).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return recusa(QStringLiteral("E5"), QStringLiteral("Estoque mínimo inválido."));
    const QString data = dataDigitada(texto(QStringLiteral("E6")));
    r.data = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!data.isEmpty() && !r.data.isValid())
        return recusa(QStringLiteral("E6"), Textos::DataInvalida);
    // The fields hold the amounts as stored (four decimals) or as typed, already rounded to the centavo when
    // the clerk left them; a price worked out from a margin may be beyond any a field takes.
    const Money maximo = Money::fromRaw(ValorMaximoPadrao);
    const auto problema = [this, maximo](const char* campo) {
        const QString t = texto(QLatin1String(campo)).trimmed();
        const bool margem = qstrcmp(campo, "E8") == 0 || qstrcmp(campo, "E10") == 0;
        return recusaValorDigitado(t.isEmpty() ? QStringLiteral("0") : t, maximo, margem);
    };
    const auto valor = [this](const char* campo) {
        const QString t = texto(QLatin1String(campo));
        return t.trimmed().isEmpty() ? Money() : *Money::parseExato(t);
    };
    const auto margem = [this](const char* campo) {
        const QString t = texto(QLatin1String(campo));
        return t.trimmed().isEmpty() ? Percentual() : *Percentual::parse(t);
    };
    for (const char* campo : {"E7", "E8", "E9", "E10", "E11"})
        if (const QString p = problema(campo); !p.isEmpty())
            return recusa(QString::fromLatin1(campo), p);
    r.custo = valor("E7");
    r.margemVista = margem("E8");
    r.precoVista = valor("E9");
    r.margemPrazo = margem("E10");
    r.precoPrazo = valor("E11");
    for (int n = 1; n <= NumeroTamanhos; ++n)
        r.tamanhos[size_t(n - 1)] = texto(QStringLiteral("AX%1").arg(n));
    return r;
}

std::optional<bool> PRODUTO::carrega(const QString& chave)
{
    // The fingerprint is read before the row: a change in between makes the save refuse, never pass.
    const auto assinatura = Referencia::assinatura(chave);
    const auto r = assinatura ? Referencia::carrega(chave) : Achado<Referencia>::falha();
    if (r.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return std::nullopt;
    }
    if (!r)
        return false;
    MostraReferencia(*r);
    m_chaveCarregada = chave;
    m_carregada = assinatura;
    m_comoCarregada = estadoDaTela();
    return true;
}

void PRODUTO::carregaPelaChave()
{
    m_chaveDigitada = false;
    auto* gr = controle<QLineEdit>(this, QStringLiteral("GR"));
    gr->setText(Referencia::formataChave(gr->text().trimmed()));
    // A key no reference has makes what the screen shows a new reference under that key. A register that
    // cannot be read says nothing of the key: the screen keeps the reference it shows, under its own key.
    const auto carregada = carrega(gr->text());
    if (!carregada) {
        gr->setText(m_chaveCarregada);
    } else if (!*carregada) {
        m_chaveCarregada.clear();
        m_carregada.reset();
    }
}

void PRODUTO::mostraChave(const QString& chave)
{
    if (carrega(chave).value_or(false))
        defineCampo(QStringLiteral("GR"), chave);
}

void PRODUTO::grava()
{
    // Keys, groups, descriptions and supplier codes are stored without blanks at their ends, so that
    // "CAMISA " and "CAMISA" are never two things.
    for (const QString& aparado :
         {QStringLiteral("GR"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")})
        if (texto(aparado) != texto(aparado).trimmed())
            defineCampo(aparado, texto(aparado).trimmed());
    // Whether every key is taken; one that cannot be read is left to the save, which then says it failed.
    const std::optional<bool> esgotadas =
        texto(QStringLiteral("GR")).isEmpty() ? Referencia::chavesEsgotadas() : std::optional<bool>(false);
    if (esgotadas && *esgotadas) {
        Mensagem::aviso(SemChaveLivre);
        controle(this, QStringLiteral("GR"))->setFocus();
        return;
    }
    for (const QString& obrigatorio : {QStringLiteral("GR"), QStringLiteral("E1"), QStringLiteral("E2")}) {
        if (texto(obrigatorio).isEmpty()) {
            controle(this, obrigatorio)->setFocus();
            return;
        }
    }
    // The key is always stored with its four digits, however the save was reached.
    defineCampo(QStringLiteral("GR"), Referencia::formataChave(texto(QStringLiteral("GR"))));

    const std::optional<Referencia> r = referenciaDaTela();
    if (!r)
        return;
    const QString chave = texto(QStringLiteral("GR"));
    const auto carregada = chave == m_chaveCarregada ? m_carregada : std::nullopt;
    const Referencia::Gravacao g = r->grava(carregada);
    if (g.resultado != Resultado::Feito) {
        Mensagem::recusa(g.resultado, Textos::Ato::Gravar, {.semChaveLivre = SemChaveLivre}, Mensagem::Falha::ComoErro);
        return;
    }
    defineCampo(QStringLiteral("GR"), g.chave);
    m_chaveCarregada = g.chave;
    m_carregada = g.assinatura;
    m_comoCarregada = estadoDaTela();
    if (g.chaveTrocada)
        Mensagem::aviso(
            QStringLiteral(
                "A referência %1 foi gravada em outra tela ou terminal; esta foi gravada com a referência %2.")
                .arg(chave, g.chave));
    else
        Mensagem::aviso(QStringLiteral("Referência gravada com sucesso."));
    ProximaEntrada::gravou(this);
}

void PRODUTO::novo()
{
    for (const QString& c :
         {QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")})
        defineCampo(c, QString());
    controle<QLabel>(this, QStringLiteral("IMG1"))->clear();
    m_chaveCarregada.clear();
    m_carregada.reset();
    valoresIniciais();
    propoeChave();
    controle(this, QStringLiteral("E1"))->setFocus();
    for (int n = 1; n <= NumeroTamanhos; ++n)
        defineCampo(QStringLiteral("AX%1").arg(n), Nao);
    m_novaAoComecar = estadoDaTela();
}

void PRODUTO::exclui()
{
    if (!Mensagem::perguntaNao(QStringLiteral("Deseja realmente apagar este cadastro?")))
        return;
    const QString chave = texto(QStringLiteral("GR"));
    // Only the reference the screen loaded, as it loaded it: a key typed over it, or one another screen
    // stored meanwhile, is never deleted in its place.
    const auto carregada = chave == m_chaveCarregada ? m_carregada : std::nullopt;
    const Resultado c = Referencia::apaga(chave, carregada);
    if (c == Resultado::Falhou) {
        Mensagem::erro(Textos::OperacaoNaoRealizada);
        return;
    }
    if (c != Resultado::Feito) {
        Mensagem::aviso(Textos::recusa(c, Textos::Ato::Excluir));
        return;
    }
    if (!carregada)
        return; // nothing stored under that key: nothing to delete
    // The screen of a new reference first: what the clerk typed while the store was busy reaches it before the
    // word that the deletion was done, and goes on there.
    novo();
    Mensagem::aviso(Textos::ExclusaoRealizada);
}

void PRODUTO::relatorios()
{
    IMPEREFE::abreParaProduto(texto(QStringLiteral("E1")), texto(QStringLiteral("E3")));
}

void PRODUTO::verEstoque()
{
    CONSULTA::abreComReferencia(texto(QStringLiteral("GR")));
}

void PRODUTO::primeiro()
{
    const auto lidas = Referencia::chaves();
    if (!lidas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QStringList& chaves = *lidas;
    if (!chaves.isEmpty())
        mostraChave(chaves.first());
}

void PRODUTO::ultimo()
{
    const auto lidas = Referencia::chaves();
    if (!lidas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QStringList& chaves = *lidas;
    if (!chaves.isEmpty())
        mostraChave(chaves.last());
}

void PRODUTO::anterior()
{
    const QString atual = texto(QStringLiteral("GR"));
    if (atual.isEmpty())
        return;
    const auto lidas = Referencia::chaves();
    if (!lidas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QStringList& chaves = *lidas;
    const qsizetype i = chaves.indexOf(atual);
    if (i > 0)
        mostraChave(chaves.at(i - 1));
}

void PRODUTO::proximo()
{
    // Browsing forward waits for a group to be chosen.
    if (texto(QStringLiteral("E1")).isEmpty())
        return;
    const auto lidas = Referencia::chaves();
    if (!lidas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    const QStringList& chaves = *lidas;
    const qsizetype i = chaves.indexOf(texto(QStringLiteral("GR")));
    if (i < 0) {
        primeiro();
        return;
    }
    if (i + 1 >= chaves.size()) {
        Ampulheta::desliga();
        return;
    }
    mostraChave(chaves.at(i + 1));
}

void PRODUTO::editaGrupos()
{
    EditaListaOpcoes(listaGruposProduto(), controle<QComboBox>(this, QStringLiteral("E1")),
                     QStringLiteral("Digite o novo grupo e clique no botão OK "));
}

void PRODUTO::escolheFornecedor()
{
    if (auto* lista = Janelas::instancia<FORNECOD>(QStringLiteral("FORNECOD")))
        connect(lista, &FORNECOD::escolhido, this, &PRODUTO::recebeFornecedor, Qt::UniqueConnection);
    Janelas::abreModal(QStringLiteral("FORNECOD"));
}

void PRODUTO::recebeFornecedor(const QString& codigo)
{
    QWidget* campo = controle(this, QStringLiteral("E3"));
    defineTexto(campo, codigo);
    activateWindow();
    campo->setFocus(Qt::OtherFocusReason);
}

void PRODUTO::escolheFoto()
{
    const QString pastaFotos = QDir(Banco::pasta()).filePath(QStringLiteral("Fotos"));
    // The dialog starts where the last photo came from, never in the data folder (see DialogoArquivo).
    const QString escolhido =
        (dialogoFoto ? dialogoFoto : padraoDialogoFoto)(this, DialogoArquivo::pastaInicial(m_pastaFoto), m_nomeFoto);
    // A cancelled dialog changes nothing.
    if (escolhido.isEmpty())
        return;
    const QString nome = QFileInfo(escolhido).fileName().trimmed();
    if (nome.isEmpty())
        return;
    m_pastaFoto = QFileInfo(escolhido).absolutePath();
    m_nomeFoto = nome;
    if (ArquivosDaLoja::eDaLoja(escolhido)) {
        Mensagem::aviso(ArquivosDaLoja::recusa());
        return;
    }
    const std::optional<QByteArray> bytes = ArquivosDaLoja::le(escolhido);
    const QImage imagem = bytes ? QImage::fromData(*bytes) : QImage();
    if (imagem.isNull()) {
        Mensagem::aviso(QStringLiteral("Não foi possível abrir a foto escolhida."));
        return;
    }
    // The bytes already read are written: the chosen file is opened once.
    int erro = 0;
    const std::optional<QString> guardada = copiaParaFotos(*bytes, pastaFotos, nome, &erro);
    if (!guardada) {
        QString texto = QStringLiteral("Não foi possível copiar a foto para a pasta Fotos.");
        // A full disk or a folder that takes no writes is told with what to do (by the system's answer, else by a
        // look at the folder); the system's own text is in the log.
        if (erro != 0) {
            MotivoArquivo::Causa causa = MotivoArquivo::causaDe(erro);
            if (causa == MotivoArquivo::Causa::Nenhuma)
                causa = MotivoArquivo::examinaPasta(pastaFotos, bytes->size());
            if (causa != MotivoArquivo::Causa::Nenhuma)
                texto += QLatin1Char('\n') + MotivoArquivo::texto(causa, pastaFotos);
        }
        Mensagem::aviso(texto);
        return;
    }
    controle<QLabel>(this, QStringLiteral("IMG1"))->setPixmap(QPixmap::fromImage(imagem));
    defineCampo(QStringLiteral("E4"), *guardada);
    if (*guardada != nome)
        Mensagem::aviso(QStringLiteral("A pasta Fotos já tem outra foto com o nome %1, que ficou como estava. A "
                                       "foto escolhida foi guardada como %2.")
                            .arg(nome, *guardada));
}

bool PRODUTO::eventFilter(QObject* objeto, QEvent* evento)
{
    if (trataFlag(objeto, evento))
        return true;
    if (evento->type() == QEvent::FocusIn && objeto->objectName() == QLatin1String("GR"))
        Ampulheta::desliga();
    return QMainWindow::eventFilter(objeto, evento);
}

bool PRODUTO::trataFlag(QObject* objeto, QEvent* evento)
{
    const auto enterOuTab = [](QEvent* e, bool* enter) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        *enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
        const bool tab =
            (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && !(k->modifiers() & ~Qt::ShiftModifier);
        return *enter || tab;
    };
    bool enter = false;
    if (auto* flag = qobject_cast<QComboBox*>(objeto); flag && ehFlag(flag)) {
        // The list opens on the flag the field shows, so that Enter keeps it unless another is picked.
        if (evento->type() == QEvent::FocusIn) {
            const QString atual = flag->currentText();
            const int i = flag->findText(atual);
            const bool b = flag->blockSignals(true);
            flag->setCurrentIndex(i);
            flag->setEditText(atual);
            flag->blockSignals(b);
            // The list opens as the clerk comes into the size, not when the focus comes back from the list
            // itself or from another window; and only once: a list closed meanwhile stays closed.
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason) {
                m_listaPendente = flag;
                QTimer::singleShot(0, flag, [this, flag] {
                    if (m_listaPendente == flag && flag->hasFocus())
                        flag->showPopup();
                    m_listaPendente = nullptr;
                });
            }
        }
        // Enter on a closed size box moves on. When it lands on the next size, that list opens at once, so
        // the next key (however fast it follows) goes to the list and never past the size unseen.
        if (enterOuTab(evento, &enter) && enter && !flag->view()->isVisible()) {
            EnterTab(flag);
            if (auto* proximo = qobject_cast<QComboBox*>(QApplication::focusWidget()); proximo && ehFlag(proximo)) {
                m_listaPendente = nullptr;
                proximo->showPopup();
            }
            return true;
        }
        return false;
    }
    if (!enterOuTab(evento, &enter))
        return false;
    for (QObject* o = objeto; o; o = o->parent()) {
        auto* flag = qobject_cast<QComboBox*>(o);
        if (!flag)
            continue;
        // A closed list leaves Tab to the window.
        if (!enter && !flag->view()->isVisible())
            return false;
        // Enter or Tab in an open size list takes the highlighted flag. Tab moves on, as when closed; Enter
        // only closes the list and stays on this size, showing the flag taken: a second Enter moves on, so
        // an Enter more than meant never passes a size by.
        const QModelIndex marcado = flag->view()->currentIndex();
        if (marcado.isValid())
            flag->setCurrentIndex(marcado.row());
        m_listaPendente = nullptr;
        flag->hidePopup();
        if (!enter) {
            const auto* teclado = static_cast<QKeyEvent*>(evento);
            QKeyEvent repassada(QEvent::KeyPress, teclado->key(), teclado->modifiers());
            QCoreApplication::sendEvent(flag, &repassada);
        }
        return true;
    }
    return false;
}

bool PRODUTO::ehFlag(const QObject* campo)
{
    return campo->objectName().startsWith(QLatin1String("AX"));
}

void PRODUTO::saiDoCampo(QWidget* campo)
{
    const QString nome = campo->objectName();
    if (nome == QLatin1String("GR")) {
        // Only a key the user typed is looked up: the key proposed for a new reference, left as it is,
        // stays the new reference's, even when another screen has used it meanwhile (the save then
        // moves it on), and never brings that screen's reference over what is being typed here.
        if (m_chaveDigitada)
            carregaPelaChave();
        else
            defineCampo(nome, Referencia::formataChave(texto(nome).trimmed()));
    } else if (nome == QLatin1String("E5")) {
        if (texto(nome).isEmpty())
            defineCampo(nome, QStringLiteral("0"));
    } else if (nome == QLatin1String("E6")) {
        const QString data = texto(nome);
        if (!QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).isValid())
            defineCampo(nome, Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    } else if (camposDinheiro().contains(nome)) {
        regulaValor(campo);
        if (nome == QLatin1String("E8"))
            calculaPreco(QStringLiteral("E7"), QStringLiteral("E8"), QStringLiteral("E9"));
        else if (nome == QLatin1String("E10"))
            calculaPreco(QStringLiteral("E9"), QStringLiteral("E10"), QStringLiteral("E11"));
    }
}

void PRODUTO::regulaValor(QWidget* campo)
{
    const QString t = textoDe(campo);
    if (t.isEmpty())
        defineTexto(campo, ZeroReais);
    else if (!Money::parseExato(t))
        defineTexto(campo, m_saida->textoAoEntrar(campo).isEmpty() ? ZeroReais : m_saida->textoAoEntrar(campo));
}

void PRODUTO::calculaPreco(const QString& base, const QString& margem, const QString& destino)
{
    // A base or margin that is no amount leaves the price as it is.
    const auto b = Money::parseExato(texto(base));
    const auto m = Percentual::parse(texto(margem));
    if (!b || !m)
        return;
    if (const auto preco = precoComMargem(*b, *m))
        defineCampo(destino, textoPreco(*preco));
}

} // namespace tavra
