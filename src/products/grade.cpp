/*
 * Builds the size-grid window: a box of NumeroTamanhos text fields A1..An set ten to a row, a bold
 * caption, save and close picture buttons and a menu. On opening it reads the stored grid's
 * fingerprint and its names from GradeTamanhos. The fingerprint is kept in m_carregada and handed
 * back on each save, so GradeTamanhos can refuse the write when the stored grid has changed since.
 * A successful save replaces it with the fingerprint of what was just written.
 */
#include "products/grade.h"

#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/proximaentrada.h"
#include "common/teclado.h"
#include "products/aparencia.h"
#include "products/gradetamanhos.h"
#include "products/listagrade.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace tavra {

namespace {

// clang-format off
QList<DefControle> controlesGrade()
{
    QList<DefControle> c{
        {QStringLiteral("Shape1"), TipoControle::Caixa, {}, 120, 960, 6255, 2055},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        // Row and column of field n: n = 23 gives linha 32 / 10 = 3 and coluna 23 - 20 = 3, so it
        // is third in the third row; n = 10 gives linha 1 and coluna 10.
        const int linha = (n + 9) / 10;
        const int coluna = n - 10 * (linha - 1);
        c.append({QStringLiteral("A%1").arg(n), TipoControle::Texto, {}, 240 + 600 * (coluna - 1), 1080 + 360 * (linha - 1), 495, 315});
    }
    c.append({QStringLiteral("Label2"), TipoControle::Rotulo, QStringLiteral("COMPOSIÇÃO DA GRADE DE PRODUTOS "), 120, 720, 2790, 165, {}, Opcao::Negrito});
    c.append({QStringLiteral("Command7"), TipoControle::Botao, {}, 720, 0, 735, 615});
    c.append({QStringLiteral("Command16"), TipoControle::Botao, {}, 0, 0, 735, 615});
    return c;
}
// clang-format on

} // namespace

GRADE::GRADE(QWidget* parent) : QMainWindow(parent)
{
    produtos::preparaJanela(this, QStringLiteral("GRADE"), QStringLiteral("Cadastro da Grade"));

    // clang-format off
    montaMenu(this, {
        {"sdfsd", "Grava", [this] { grava(); }},
        {"Imprime", "Imprime", [this] { imprime(); }},
        {"dfgdfg", "Volta", [this] { close(); }},
    });
    // clang-format on

    constroiFormulario(this, controlesGrade());
    tamanhoTwips(this, 6525, 3375);

    QFont f = controle<QLabel>(this, QStringLiteral("Label2"))->font();
    f.setPointSizeF(6.75);
    controle<QLabel>(this, QStringLiteral("Label2"))->setFont(f);
    produtos::ajustaLegendas(this);

    auto* b16 = controle<QPushButton>(this, QStringLiteral("Command16"));
    auto* b7 = controle<QPushButton>(this, QStringLiteral("Command7"));
    produtos::botaoFigura(b16, produtos::Icone::Grava);
    produtos::botaoFigura(b7, produtos::Icone::Volta);

    connect(b16, &QPushButton::clicked, this, &GRADE::grava);
    connect(b7, &QPushButton::clicked, this, &QWidget::close);

    // A grid that cannot be read shows no names and keeps no fingerprint: a save then finds the stored grid
    // differing and overwrites nothing.
    const std::optional<QByteArray> assinatura = GradeTamanhos::assinatura();
    const std::optional<QStringList> nomesLidos = GradeTamanhos::le();
    if (!assinatura || !nomesLidos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_carregada = assinatura ? *assinatura : QByteArray();
    const QStringList nomes = nomesLidos.value_or(QStringList());
    // Only as many fields as names read are filled; when the table has no row, or could not be
    // read, every field keeps empty text.
    for (int n = 0; n < nomes.size(); ++n)
        controle<QLineEdit>(this, QStringLiteral("A%1").arg(n + 1))->setText(nomes.at(n));

    // The first field ends the hourglass the menu shows while this screen opens.
    controle(this, QStringLiteral("A1"))->installEventFilter(this);
    instalaTeclado(this);
    CentralizaForm(this);
    controle(this, QStringLiteral("A1"))->setFocus();
}

void GRADE::grava()
{
    QStringList nomes;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        nomes << controle<QLineEdit>(this, QStringLiteral("A%1").arg(n))->text();
    // The grid is one row the program keeps: emptied meanwhile, it reads as changed.
    const Resultado r = GradeTamanhos::grava(nomes, m_carregada, &m_carregada);
    // On success the out-pointer has already put the new fingerprint in m_carregada, so a second
    // save from this screen is not refused because of its own first save.
    if (r != Resultado::Feito) {
        Mensagem::recusa(r, Textos::Ato::Gravar, {.umaLinha = true}, Mensagem::Falha::ComoErro);
        return;
    }
    Mensagem::aviso(QStringLiteral("Grade gravada com sucesso."));
    ProximaEntrada::gravou(this);
}

void GRADE::imprime()
{
    const auto destino = PerguntaVisualizar();
    // When no destination is chosen nothing is printed; any failed print is reported as a printer
    // problem.
    if (destino && !imprimeListaGrade(*destino))
        Mensagem::erro(Textos::VerifiqueImpressora);
}

bool GRADE::eventFilter(QObject* objeto, QEvent* evento)
{
    // Every FocusIn on the filtered field turns the hourglass off, not only the first one; the
    // event still goes on to the base filter.
    if (evento->type() == QEvent::FocusIn)
        Ampulheta::desliga();
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace tavra
