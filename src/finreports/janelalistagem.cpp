/*
 * Builds the form shared by the account listing windows and carries a listing from the typed
 * period to the printer. The constructor puts the title label TT and the two date fields A2 and A3
 * ahead of the window's own controls. The subclass calls liga once its own controls exist; liga
 * ties the buttons, the keyboard and the watcher of fields being left. When a watched date is
 * left, saiu settles its text. imprimeListagem fills Rela3 under an hourglass, asks where the
 * listing goes and runs its template with the title and period as header.
 */
#include "finreports/janelalistagem.h"

#include "common/abertura.h"
#include "common/campomascara.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/impressao.h"
#include "common/mensagem.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "finreports/datacampo.h"

#include <QLabel>
#include <QPushButton>

namespace tavra {

// m_saida stays null until the subclass calls liga, so concluiCampo and imprimeListagem rely on
// liga having run.
JanelaListagem::JanelaListagem(QWidget* parent, const QString& nome, const QList<DefControle>& proprios, int altura)
    : QWidget(parent, Qt::Window)
{
    setObjectName(nome);
    setWindowTitle(QStringLiteral("Impressão"));
    const QString data = QStringLiteral("##/##/####");
    // The title the chooser writes, and the period.
    // clang-format off
    const QList<DefControle> periodo{
        {QStringLiteral("Label1"), TipoControle::Rotulo, QStringLiteral("Impressão"), 120, 120, 3000, 360, {}, Opcao::Negrito},
        {QStringLiteral("TT"), TipoControle::Rotulo, QString(), 120, 600, 7200, 300, {}, Opcao::Negrito},
        {QStringLiteral("Label2"), TipoControle::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 1080, 1400, 255},
        {QStringLiteral("Label3"), TipoControle::Rotulo, QStringLiteral("DATA FINAL:"), 1680, 1080, 1400, 255},
        {QStringLiteral("A2"), TipoControle::Mascara, QString(), 120, 1335, 1400, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("A3"), TipoControle::Mascara, QString(), 1680, 1335, 1400, 315, {}, Opcao::Nenhuma, data},
    };
    // clang-format on
    constroiFormulario(this, periodo + proprios);
    tamanhoTwips(this, 7440, altura);
    m_inicio = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_fim = controle<CampoMascara>(this, QStringLiteral("A3"));
    // A period's day that does not exist becomes today's, and the clerk is told.
    for (QLineEdit* d : {m_inicio, m_fim})
        aplicaData(d, RegraData::Hoje, SentidoData::Periodo);
}

// These fixed positions put Imprime, Seleciona and Volta side by side along the top of every
// listing window.
DefControle JanelaListagem::botaoImprime()
{
    return {QStringLiteral("SSCommand7"), TipoControle::Botao, QStringLiteral("&Imprime"), 3240, 120, 1320, 375};
}

DefControle JanelaListagem::botaoSeleciona(const QString& nome)
{
    return {nome, TipoControle::Botao, QStringLiteral("&Seleciona"), 4620, 120, 1320, 375};
}

DefControle JanelaListagem::botaoVolta()
{
    return {QStringLiteral("SSCommand5"), TipoControle::Botao, QStringLiteral("&Volta"), 6000, 120, 1320, 375};
}

void JanelaListagem::liga(const QString& seleciona, const QList<QWidget*>& outros)
{
    // The lambda reaches the subclass's own imprime.
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand7")), &QPushButton::clicked, this,
            [this] { imprime(); });
    connect(controle<QPushButton>(this, seleciona), &QPushButton::clicked, this, [] { SelecionaImpressora(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    instalaTeclado(this);
    CentralizaSobreDono(this);
    // The watcher is parented to the window and reports each watched field that is left to saiu;
    // outros lets a subclass watch its own fields too.
    m_saida = new SaidaCampo(this, [this](QWidget* campo) { saiu(campo); });
    m_saida->observa(QList<QWidget*>{m_inicio, m_fim} + outros);
    // Focus given to the window goes to the first date.
    setFocusProxy(m_inicio);
}

void JanelaListagem::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_inicio->setFocus();
}

QString JanelaListagem::inicioAoSair() const
{
    // The base default; IMPECON2 overrides it with today's date.
    return InicioPadrao;
}

void JanelaListagem::saiu(QWidget* campo)
{
    // Fields passed in outros arrive here too and are passed over; only the two dates are settled.
    if (campo == m_inicio)
        confereDia(m_inicio, inicioAoSair());
    else if (campo == m_fim)
        confereDia(m_fim, FimPadrao);
}

QString JanelaListagem::titulo() const
{
    // Empty until the chooser writes it; an empty or unknown title gives no listing kind, so
    // nothing prints.
    return controle<QLabel>(this, QStringLiteral("TT"))->text();
}

bool JanelaListagem::concluiCampo()
{
    // Run before printing so the text of the field being typed is settled before the dates are
    // read.
    return m_saida->concluiCampoAtual();
}

void JanelaListagem::imprimeListagem(const std::optional<ListagemContas::Variante>& variante, const QString& cliente,
                                     bool comCancela)
{
    std::optional<int> linhas;
    {
        // The braces end the hourglass before any message or question appears.
        Ampulheta ampulheta;
        // The period is passed twice: as days, which select the accounts, and as the typed text
        // stored with the rows. An empty customer means no customer filter.
        linhas = ListagemContas::preenche(variante, diaDoCampo(m_inicio), diaDoCampo(m_fim), m_inicio->texto(),
                                          m_fim->texto(),
                                          cliente.isEmpty() ? std::nullopt : std::optional<QString>(cliente));
    }
    // preenche gives none only when Rela3 could not be filled or concluded.
    if (!linhas) {
        Mensagem::aviso(Textos::VerifiqueImpressora);
        return;
    }
    // With no listing kind, Rela3 was only emptied: nothing prints and no message is shown.
    if (!variante)
        return;
    const std::optional<Destino> destino = PerguntaVisualizar(comCancela);
    // No destination means the clerk cancelled the question.
    if (!destino)
        return;
    QVariantMap cabecalho{{QStringLiteral("RELA"), variante->rela},
                          {QStringLiteral("DI"), m_inicio->texto()},
                          {QStringLiteral("DF"), m_fim->texto()}};
    // TIPO heads only a customer's listing.
    if (!cliente.isEmpty())
        cabecalho.insert(QStringLiteral("TIPO"), QStringLiteral("CLIENTE: ") + cliente);
    // Named in the print system's queue by the listing's title, never by its template's code.
    if (!ImprimeRelatorio({variante->modelo, QStringLiteral("Rela3"), {}, {}, cabecalho, variante->rela.trimmed()},
                          destino.value_or(Destino::Impressora)))
        Mensagem::aviso(Textos::VerifiqueImpressora);
}

} // namespace tavra
