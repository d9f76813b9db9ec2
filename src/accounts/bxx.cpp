#include "accounts/bxx.h"

#include "accounts/buscon.h"
#include "accounts/camposconta.h"
#include "accounts/juros.h"
#include "accounts/listasconta.h"
#include "accounts/recibopagamento.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/dadosloja.h"
#include "common/formulario.h"
#include "common/impressao/composto.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/esperaimpressora.h"
#include "common/impressao/impressao.h"
#include "common/impressao/motivoimpressao.h"
#include "common/janelas.h"
#include "common/limitevalor.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/motivofalha.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace tavra {

namespace {

const QString CampoOperacaoVazio = QStringLiteral("O campo [Operação], não pode ficar em branco.");
const QString CampoHistoricoVazio = QStringLiteral("O campo [Histórico], não pode ficar em branco.");
const QString ContaJaBaixada = QStringLiteral("Conta já baixada.");
const QString ReciboPendente = QStringLiteral("O recibo desta baixa não saiu. Imprimir agora?");
const QString SegundaVia = QStringLiteral("O recibo desta baixa já foi impresso. Imprimir uma 2ª via?");
const QString TalvezSegundaVia = QStringLiteral("O recibo desta baixa pode ter sido impresso. Imprimir uma 2ª via?");
const QString BaixaSemRecibo = QStringLiteral("Esta conta foi baixada sem recibo. Imprimir o recibo agora?");
const QString ValorNaoGravado = QStringLiteral("O VALOR foi mudado para %1 e não gravado: a conta é de %2. Grave a "
                                               "correção com Altera antes da baixa, ou volte o VALOR para %2.");
const QString ValorDeBaixada = QStringLiteral("Esta conta já foi baixada por %1: o VALOR de uma conta baixada é o que "
                                              "foi pago e não se altera.");
const QString CampoDeBaixada =
    QStringLiteral("Esta conta já foi baixada por %1: %2 de uma conta baixada é o da baixa e "
                   "não se altera.");
const QString CamposDeBaixada =
    QStringLiteral("Esta conta já foi baixada por %1: %2 de uma conta baixada são os da baixa e não se alteram.");
const int MaximoDiasAtraso = 99999;

QList<DefControle> controlesBxx()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    const QString dinheiro = QStringLiteral("#,##0.00");
    const int rotulo = Opcao::ForaDoTab;
    // clang-format off
    return {
        {QStringLiteral("D1"), T::ComboFixo, {}, 1800, 1140, 1500, 315},
        {QStringLiteral("D2"), T::Mascara, {}, 6240, 1140, 1300, 315, {}, 0, data},
        {QStringLiteral("D4"), T::Texto, {}, 1800, 1560, 2400, 315},
        {QStringLiteral("D3"), T::Mascara, {}, 6240, 1560, 1300, 315, {}, 0, data},
        {QStringLiteral("PG"), T::Mascara, {}, 1800, 1980, 1300, 315, {}, 0, data},
        {QStringLiteral("D7"), T::Combo, {}, 6240, 1980, 2880, 315},
        {QStringLiteral("D5"), T::Mascara, {}, 1800, 2400, 1500, 315, {}, Opcao::Direita, {}, dinheiro},
        {QStringLiteral("D6"), T::Combo, {}, 6240, 2400, 2880, 315},
        {QStringLiteral("VP"), T::Mascara, {}, 1800, 2820, 1500, 315, {}, Opcao::Direita, {}, dinheiro},
        {QStringLiteral("DVP"), T::Texto, {}, 1800, 3240, 2400, 315},
        {QStringLiteral("D9"), T::Texto, {}, 6240, 2820, 2880, 315},
        {QStringLiteral("G1"), T::Texto, {}, 120, 4020, 1300, 315, {}, Opcao::Direita},
        {QStringLiteral("G2"), T::Mascara, {}, 1800, 4020, 1300, 315, {}, Opcao::Direita, {}, dinheiro},
        {QStringLiteral("G3"), T::Mascara, {}, 3600, 4020, 1500, 315, {}, Opcao::Direita | Opcao::SomenteLeitura | Opcao::ForaDoTab, {}, dinheiro},
        {QStringLiteral("PR"), T::Mascara, {}, 5400, 4020, 1500, 315, {}, Opcao::Direita | Opcao::SomenteLeitura | Opcao::ForaDoTab, {}, dinheiro},
        {QStringLiteral("SSCommand4"), T::Botao, QStringLiteral("&Confirma"), 120, 120, 1335, 420},
        {QStringLiteral("SSCommand1"), T::Botao, QStringLiteral("&Altera"), 1560, 120, 1335, 420},
        {QStringLiteral("SSCommand3"), T::Botao, QStringLiteral("A&paga"), 3000, 120, 1335, 420},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("&Recibo"), 4440, 120, 1335, 420},
        {QStringLiteral("SSCommand5"), T::Botao, QStringLiteral("&Volta"), 5880, 120, 1335, 420},
        {QStringLiteral("NN"), T::Texto, {}, 120, 660, 1300, 315, {}, Opcao::ForaDoTab | Opcao::SomenteLeitura},
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("Baixa"), 7440, 120, 1680, 420, {}, rotulo | Opcao::Negrito | Opcao::Direita},
        {QStringLiteral("lbD1"), T::Rotulo, QStringLiteral("OPERAÇÃO:"), 120, 1170, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD2"), T::Rotulo, QStringLiteral("DATA EMISSÃO:"), 4560, 1170, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD4"), T::Rotulo, QStringLiteral("Nº DOC.:"), 120, 1590, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD3"), T::Rotulo, QStringLiteral("DATA VENC.:"), 4560, 1590, 1620, 255, {}, rotulo},
        {QStringLiteral("lbPG"), T::Rotulo, QStringLiteral("DT.OPERAÇÃO:"), 120, 2010, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD7"), T::Rotulo, QStringLiteral("TIPO:"), 4560, 2010, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD5"), T::Rotulo, QStringLiteral("VALOR:"), 120, 2430, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD6"), T::Rotulo, QStringLiteral("HISTÓRICO:"), 4560, 2430, 1620, 255, {}, rotulo},
        {QStringLiteral("lbVP"), T::Rotulo, QStringLiteral("VLR. OPERAÇÃO:"), 120, 2850, 1620, 255, {}, rotulo},
        {QStringLiteral("lbD9"), T::Rotulo, QStringLiteral("CLIENTE:"), 4560, 2850, 1620, 255, {}, rotulo},
        {QStringLiteral("lbDVP"), T::Rotulo, QStringLiteral("Nº DOC:"), 120, 3270, 1620, 255, {}, rotulo},
        {QStringLiteral("lbG1"), T::Rotulo, QStringLiteral("DIAS ATRASO"), 120, 3780, 1500, 255, {}, rotulo},
        {QStringLiteral("lbG2"), T::Rotulo, QStringLiteral("JUROS P/ DIA"), 1800, 3780, 1500, 255, {}, rotulo},
        {QStringLiteral("lbPct"), T::Rotulo, QStringLiteral("%"), 3150, 4050, 300, 255, {}, rotulo},
        {QStringLiteral("lbG3"), T::Rotulo, QStringLiteral("VALOR JUROS"), 3600, 3780, 1500, 255, {}, rotulo},
        {QStringLiteral("lbPR"), T::Rotulo, QStringLiteral("PRINCIPAL PAGO"), 5400, 3780, 1800, 255, {}, rotulo},
    };
    // clang-format on
}

QString textoValor(const Money& v)
{
    return v.toPlainString();
}

// What a field shows, blanks around it aside.
QString textoDoCampo(const QLineEdit* campo)
{
    const auto* m = qobject_cast<const CampoMascara*>(campo);
    return (m ? m->texto() : campo->text()).trimmed();
}

Money valor(const CampoMascara* campo)
{
    return Money::parseOrZero(campo->texto());
}

} // namespace

bxx::bxx(QWidget* parent) : QWidget(parent, JanelaFixa)
{
    montaJanelaFixa(this, QStringLiteral("bxx"), QStringLiteral("Contas"), controlesBxx(), 9240, 4560);

    // clang-format off
    achaControles(this, {
        {m_NN, "NN"}, {m_D1, "D1"}, {m_D2, "D2"}, {m_D3, "D3"}, {m_D4, "D4"},
        {m_D5, "D5"}, {m_D6, "D6"}, {m_D7, "D7"}, {m_D9, "D9"}, {m_PG, "PG"},
        {m_VP, "VP"}, {m_DVP, "DVP"}, {m_G1, "G1"}, {m_G2, "G2"}, {m_G3, "G3"}, {m_PR, "PR"}
    });
    // clang-format on

    auto* titulo = controle<QLabel>(this, QStringLiteral("Label1"));
    QFont f = titulo->font();
    f.setPointSize(16);
    titulo->setFont(f);
    QPalette p = m_NN->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    p.setColor(QPalette::Text, Qt::blue);
    m_NN->setPalette(p);
    m_NN->setProperty("semCorFoco", true);
    m_NN->installEventFilter(this);

    m_D1->addItems({TituloConta::Pagar, TituloConta::Receber});
    m_D1->setCurrentIndex(-1);
    m_D1->setProperty("semCorFoco", true);
    aplicaQuantidade(m_G1, 0, MaximoDiasAtraso, QStringLiteral("Dias de atraso inválidos."));
    // An account's dates that do not exist become today's, and the clerk is told.
    aplicaData(m_D2, RegraData::Hoje, SentidoData::Operacao);
    aplicaData(m_D3, RegraData::Hoje, SentidoData::Vencimento);
    aplicaData(m_PG, RegraData::Hoje, SentidoData::Pagamento);
    // An account falls due, and is paid, on or after the day it was issued (the limits of the account loaded
    // are set as it is loaded).
    limitaData(m_D3, m_D2);
    limitaData(m_PG, [this] { return m_primeiroPagamento; });
    m_G1->setProperty("semCorFoco", true);
    for (CampoMascara* c : {m_D5, m_VP, m_G3, m_PR})
        aplicaMascaraValor(c);
    // The amount is the clerk's once he typed into it (keys or a paste), whatever text he left there: the same
    // figures as the proposal included.
    connect(m_VP, &QLineEdit::textEdited, this, [this] { m_vpEditado = true; });
    // No settlement moves no money: an amount of zero is refused as it is typed.
    m_VP->setProperty(PropriedadeValorPositivo, true);
    // An amount moved far above the account's value is a slip (a label typed there, zeros too many).
    LimiteValor::aplica(
        m_VP, [this] { return Money::parse(m_D5->texto()); }, QStringLiteral("o valor da conta"));
    // A daily rate above 100 % is no rate a store charges.
    aplicaMascaraValor(m_G2, 100 * Money::Escala);
    m_G2->setProperty(PropriedadeTaxa, true);
    m_D4->setMaxLength(60);
    m_DVP->setMaxLength(60);
    m_D9->setMaxLength(100);

    if (const auto historicos = ListasConta::historicos().itens())
        m_D6->addItems(*historicos);
    if (const auto tipos = ListasConta::tipos().itens())
        m_D7->addItems(*tipos);
    m_D6->setEditText(QString());
    m_D7->setEditText(QString());
    m_PG->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    for (CampoMascara* c : {m_D5, m_VP, m_G2, m_G3, m_PR})
        c->setTexto(QStringLiteral("0,00"));

    connect(controle<QPushButton>(this, QStringLiteral("SSCommand4")), &QPushButton::clicked, this,
            [this] { confirma(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand1")), &QPushButton::clicked, this,
            [this] { altera(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand3")), &QPushButton::clicked, this,
            [this] { apaga(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, [this] { recibo(); });
    connect(controle<QPushButton>(this, QStringLiteral("SSCommand5")), &QPushButton::clicked, this, &QWidget::close);

    m_saida = ligaJanelaFixa(this, [this](QWidget* campo) { saiCampo(campo); },
                             {m_D1, m_D2, m_D3, m_D4, m_D5, m_D6, m_D7, m_D9, m_PG, m_VP, m_DVP, m_G1, m_G2, m_G3});
}

QString bxx::formataCodigo(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < 0 || t.size() > 6 + 4)
        return t;
    const QString r = QStringLiteral("%1").arg(n, TituloConta::LarguraCodigo, 10, QLatin1Char('0'));
    return r.size() > TituloConta::LarguraCodigo ? t : r;
}

void bxx::abreConta(const QString& codigo, std::function<void()> aoFechar)
{
    Ampulheta::liga();
    auto* janela = Janelas::instancia<bxx>(QStringLiteral("bxx"));
    if (!janela) {
        Ampulheta::desliga();
        return;
    }
    janela->m_NN->setText(formataCodigo(codigo));
    janela->m_carregou = false;
    Janelas::abreModal(QStringLiteral("bxx"), std::move(aoFechar));
}

void bxx::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_carregou) {
        m_carregou = true;
        carrega();
    }
    Ampulheta::desliga();
}

bool bxx::eventFilter(QObject* o, QEvent* e)
{
    // A click into the number loads the stored account again over what the window shows.
    if (o == m_NN && e->type() == QEvent::MouseButtonPress)
        carrega();
    return QWidget::eventFilter(o, e);
}

void bxx::carrega()
{
    const QString codigo = m_NN->text().trimmed();
    const std::optional<BaixaConta::Carregada> c = BaixaConta::carrega(codigo);
    if (!c) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_carregada = *c;
    if (!c->encontrada())
        return;
    const TituloConta& conta = c->conta;
    m_NN->setText(conta.codigo);
    m_D1->setCurrentIndex(m_D1->findText(conta.operacao));
    CamposConta::defineData(m_D2, conta.emissao);
    CamposConta::defineData(m_D3, conta.vencimento);
    m_D4->setText(conta.documento);
    m_D5->setTexto(textoValor(conta.valor));
    m_D6->setEditText(conta.historico);
    m_D7->setEditText(conta.tipo);
    m_D9->setText(conta.pessoa);
    m_valores = ValoresBaixa();
    m_vpEditado = false;
    // The due date is measured from the day the account was issued, never from the day a settlement made its
    // D2; when that day is not known (an older settlement, or an older release's rest issued after its due
    // day), from a date of issue the clerk types. A rest is paid no earlier than the payment that left it.
    const std::optional<QDate> emissao = BaixaConta::emissaoOriginal(conta);
    const std::optional<QDate> primeiro = BaixaConta::primeiroPagamento(conta);
    if (!emissao || !primeiro) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        m_carregada = BaixaConta::Carregada();
        return;
    }
    m_emissaoOriginal = *emissao;
    // A settled account's day of payment is its settlement's, refused by name when changed, never by a limit
    // measured from that same day.
    m_primeiroPagamento = conta.baixada() ? m_emissaoOriginal : *primeiro;
    if (conta.baixada())
        limitaData(m_D3, [this] { return m_emissaoOriginal; });
    else if (!m_emissaoOriginal.isValid())
        limitaData(m_D3, [this] { return dataDigitada(m_D2) ? CamposConta::data(m_D2) : QDate(); });
    else
        limitaData(m_D3, m_D2);
    if (conta.baixada()) {
        mostraBaixa(conta);
    } else {
        // The operation is proposed for the account's whole value, with the interest of the rate shown.
        m_valores.defineValor(conta.valor);
        m_valores.defineTaxa(Percentual::parse(m_G2->texto()).value_or(Percentual()));
        atualizaAtraso();
    }
    m_PG->setFocus(Qt::OtherFocusReason);
}

void bxx::mostraBaixa(const TituloConta& conta)
{
    // A settled account shows its settlement as stored: the day, the amount, its interest and rate, the days
    // late and the payment's document; its value is the amount, of which the principal is the part without
    // interest.
    const Money pago = conta.vp.value_or(conta.valor);
    const Money juros = conta.juros.value_or(Money());
    if (conta.pg.isValid())
        CamposConta::defineData(m_PG, conta.pg);
    dataPosta(m_PG);
    m_DVP->setText(conta.dvp);
    m_G2->setTexto(conta.taxaDiaria ? conta.taxaDiaria->toString() : QStringLiteral("0,00"));
    m_G1->setText(conta.diasAtraso ? QString::number(qint64(*conta.diasAtraso)) : QString());
    m_valores.defineValor(pago - juros);
    m_valores.defineAtraso(conta.diasAtraso ? int(*conta.diasAtraso) : 0);
    m_valores.defineTaxa(conta.taxaDiaria.value_or(Percentual()));
    m_valores.digitaOperado(pago);
    m_VP->setTexto(textoValor(pago));
    m_G3->setTexto(textoValor(juros));
    m_PR->setTexto(textoValor(pago - juros));
    for (QWidget* c : {static_cast<QWidget*>(m_G1), static_cast<QWidget*>(m_G2), static_cast<QWidget*>(m_VP)})
        m_saida->propoe(c);
    m_baixaMostrada.clear();
    const std::pair<QLineEdit*, QString> campos[] = {{m_PG, QStringLiteral("a DT.OPERAÇÃO")},
                                                     {m_VP, QStringLiteral("o VLR. OPERAÇÃO")},
                                                     {m_DVP, QStringLiteral("o Nº DOC do pagamento")},
                                                     {m_G1, QStringLiteral("os DIAS ATRASO")},
                                                     {m_G2, QStringLiteral("os JUROS P/ DIA")}};
    for (const auto& [c, nome] : campos)
        m_baixaMostrada.insert(c, {nome, textoDoCampo(c)});
}

void bxx::saiCampo(QWidget* campo)
{
    // A settled account shows its settlement as it was made: a corrected due date works out no interest again.
    if (m_carregada.encontrada() && m_carregada.conta.baixada()) {
        if (campo == m_D2 || campo == m_D3 || campo == m_PG)
            CamposConta::dataPadrao(static_cast<CampoMascara*>(campo), Relogio::hoje());
        return;
    }
    if (campo == m_D2 || campo == m_D3 || campo == m_PG) {
        CamposConta::dataPadrao(static_cast<CampoMascara*>(campo), Relogio::hoje());
        if (campo != m_D2)
            atualizaAtraso();
    } else if (campo == m_G2) {
        if (m_G2->texto().trimmed().isEmpty())
            m_G2->setTexto(QStringLiteral("0,00"));
        m_valores.defineTaxa(Percentual::parse(m_G2->texto()).value_or(Percentual()));
        desenhaValores();
    } else if (campo == m_G1) {
        if (m_saida->alterado(m_G1)) {
            m_valores.defineAtraso(m_G1->text().trimmed().toInt());
            desenhaValores();
        }
    } else if (campo == m_D5) {
        if (m_saida->alterado(m_D5)) {
            m_valores.defineValor(valor(m_D5));
            desenhaValores();
        }
    } else if (campo == m_VP) {
        // The amount typed is the amount that changes hands, from now on, whatever its figures; an emptied
        // field takes the proposal back.
        if (m_vpEditado) {
            m_vpEditado = false;
            const bool vazio = m_VP->texto().trimmed().isEmpty();
            m_valores.digitaOperado(vazio ? std::nullopt : std::optional<Money>(valor(m_VP)));
            desenhaValores();
        }
    }
}

void bxx::desenhaValores()
{
    if (!m_valores.jurosDaTaxa())
        Mensagem::aviso(Textos::valorMuitoAlto(Money::fromRaw(ValorMaximoPadrao)));
    if (!m_valores.digitado()) {
        m_VP->setTexto(textoValor(m_valores.operado()));
        m_saida->propoe(m_VP);
    }
    const ValoresBaixa::Divisao d = m_valores.divisao();
    m_G3->setTexto(textoValor(d.juros));
    m_PR->setTexto(textoValor(d.principal));
}

void bxx::atualizaAtraso()
{
    // A date refused and still in sight for the clerk to correct counts for nothing yet.
    if (!recusaDoTexto(m_D3).isEmpty() || !recusaDoTexto(m_PG).isEmpty())
        return;
    const QDate vencimento = CamposConta::data(m_D3);
    const QDate operacao = CamposConta::data(m_PG);
    int dias = 0;
    if (vencimento.isValid() && operacao.isValid())
        dias = Juros::diasAtraso(vencimento, operacao);
    // Days late are shown and stored only within what the field itself takes: a stored due date far from any
    // real one gives no figure, and no interest is worked out from it.
    const bool foraDoCampo = dias > MaximoDiasAtraso || dias < -MaximoDiasAtraso;
    if (!vencimento.isValid() || !operacao.isValid() || foraDoCampo) {
        m_G1->clear();
        m_valores.defineAtraso(0);
        if (foraDoCampo)
            Mensagem::aviso(Textos::DataInvalida);
    } else {
        m_G1->setText(QString::number(dias));
        m_valores.defineAtraso(dias);
    }
    m_saida->propoe(m_G1);
    desenhaValores();
}

bool bxx::comoGuardada(const CampoMascara* data) const
{
    const QDate guardada = data == m_D2 ? m_carregada.conta.emissao : m_carregada.conta.vencimento;
    if (guardada.isValid())
        return CamposConta::data(data) == guardada;
    const QString t = textoDoCampo(data);
    return std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

TituloConta bxx::contaDaTela() const
{
    TituloConta c;
    c.codigo = m_carregada.conta.codigo;
    c.operacao = m_D1->currentText();
    c.emissao = CamposConta::data(m_D2);
    c.vencimento = CamposConta::data(m_D3);
    c.documento = m_D4->text().trimmed();
    c.valor = valor(m_D5);
    c.historico = m_D6->currentText().trimmed();
    c.tipo = m_D7->currentText().trimmed();
    c.pessoa = m_D9->text().trimmed();
    return c;
}

// The checks every change makes first: the operation and the history filled in, real dates, and for a
// settlement an account still open and a value that is no negative amount.
bool bxx::confereCampos(bool baixa)
{
    if (m_D1->currentText().isEmpty()) {
        Mensagem::aviso(CampoOperacaoVazio);
        m_D1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (m_D6->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(CampoHistoricoVazio);
        m_D6->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!m_carregada.encontrada())
        return false;
    QList<CampoMascara*> datas{m_D2, m_D3};
    if (baixa)
        datas << m_PG;
    for (CampoMascara* d : datas) {
        // A correction judges only the dates it changes: a stored account's date left as it is (an older
        // release's empty issue, a date outside today's spans) is stored again as it was.
        if (!baixa && d != m_PG && comoGuardada(d))
            continue;
        const QString recusa = CamposConta::data(d).isValid() ? recusaDoTexto(d) : Textos::DataInvalida;
        if (!recusa.isEmpty()) {
            Mensagem::aviso(recusa);
            voltaAoRecusado(d);
            return false;
        }
    }
    if (!baixa)
        return true;
    if (m_carregada.conta.baixada()) {
        Mensagem::aviso(ContaJaBaixada);
        return false;
    }
    // The value settled is the one stored; a corrected value is stored by Altera, with its own notice.
    if (!BaixaConta::mesmoValor(valor(m_D5), m_carregada.conta.valor)) {
        Mensagem::aviso(ValorNaoGravado.arg(valor(m_D5).toString(), m_carregada.conta.valor.toString()));
        m_D5->setFocus(Qt::OtherFocusReason);
        m_D5->selectAll();
        return false;
    }
    // Every other field is settled as stored: one changed on screen is stored by Altera first, or put back.
    if (const BaixaConta::Diferenca d = BaixaConta::diferenca(contaDaTela(), m_carregada.conta); d.existe()) {
        Mensagem::aviso(BaixaConta::avisoDiferenca(d));
        const std::pair<QString, QWidget*> campos[] = {
            {QStringLiteral("OPERAÇÃO"), m_D1}, {QStringLiteral("DATA EMISSÃO"), m_D2},
            {QStringLiteral("Nº DOC."), m_D4},  {QStringLiteral("DATA VENC."), m_D3},
            {QStringLiteral("TIPO"), m_D7},     {QStringLiteral("HISTÓRICO"), m_D6},
            {QStringLiteral("CLIENTE"), m_D9}};
        for (const auto& [nome, campo] : campos)
            if (nome == d.campo)
                campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!tomaFiguras())
        return false;
    if (m_valores.operado() <= Money()) {
        Mensagem::aviso(Textos::ValorNaoPositivo);
        m_VP->setFocus(Qt::OtherFocusReason);
        m_VP->selectAll();
        return false;
    }
    return true;
}

bool bxx::tomaFiguras()
{
    // A figure typed while the window, not the clerk, took the keyboard elsewhere was never left: it is judged
    // here as leaving it would judge it (its rule, and an amount far above the account's value asked about), so
    // the settlement never stores a figure other than the one its money was worked out from.
    for (QLineEdit* c : {m_G1, static_cast<QLineEdit*>(m_G2), static_cast<QLineEdit*>(m_VP)}) {
        if (!(c == m_VP ? m_vpEditado : m_saida->alterado(c)))
            continue;
        if (!SaidaCampo::aceita(c))
            return false;
        saiCampo(c);
    }
    return true;
}

std::optional<BaixaConta::Baixa> bxx::baixaDaTela()
{
    BaixaConta::Baixa b;
    b.tela = contaDaTela();
    b.pg = CamposConta::data(m_PG);
    b.vp = m_valores.operado();
    b.dvp = m_DVP->text().trimmed();
    b.diasAtraso = m_G1->text().trimmed().toInt();
    b.taxaDiaria = Percentual::parse(m_G2->texto()).value_or(Percentual());
    b.hoje = Relogio::hoje();
    return b;
}

void bxx::mostraResultado(Resultado r, Textos::Ato ato)
{
    if (r == Resultado::Feito)
        return;
    // The rules refuse only an account settled before.
    Mensagem::aviso(r == Resultado::Recusado ? ContaJaBaixada : Textos::recusa(r, ato));
}

bool bxx::concluiCampoAtual()
{
    return m_saida->concluiCampoAtual();
}

void bxx::confirma()
{
    if (!concluiCampoAtual() || !confereCampos(true))
        return;
    baixa();
}

bool bxx::baixa(const ReciboPagamento* recibo)
{
    std::optional<BaixaConta::Baixa> b = baixaDaTela();
    if (!b)
        return false;
    // Settled or changed by another window or terminal since it was loaded: nothing is asked.
    if (const Resultado c = BaixaConta::confere(b->tela.codigo, m_carregada.assinatura); c != Resultado::Feito) {
        mostraResultado(c);
        return false;
    }
    // The cash book is asked about before anything is stored (or printed): the settlement and its entry are one.
    // Não settles without the entry; Esc settles nothing.
    if (b->tela.operacao == TituloConta::Pagar || b->tela.operacao == TituloConta::Receber) {
        const Mensagem::Resposta caixa = Mensagem::perguntaSemPerda(b->tela.operacao == TituloConta::Pagar
                                                                        ? QStringLiteral("Confirma débito no caixa?")
                                                                        : QStringLiteral("Confirma credito o caixa?"));
        if (caixa == Mensagem::Resposta::Cancela)
            return false;
        b->lancaCaixa = caixa == Mensagem::Resposta::Sim;
    }
    BaixaConta::ResultadoBaixa r;
    {
        Ampulheta a;
        r = BaixaConta::baixa(*b, m_carregada.assinatura, recibo);
    }
    if (r.resultado != Resultado::Feito) {
        mostraResultado(r.resultado);
        return false;
    }
    // The paper comes once the store kept the payment, with its lock let go. A receipt that did not come out
    // is told; the payment stays settled, as the money was taken, and its receipt prints from the settled
    // account.
    if (recibo && !imprimeRecibo(*recibo))
        reciboFalhou(*recibo);
    // The search shows the account settled and the clerk is back on it before the word that it was settled:
    // what was typed while the settlement waited for the store acts there, as on an idle machine, never on
    // this window about to go.
    if (!r.relancada.isEmpty())
        m_NN->setText(r.relancada);
    atualizaBusca(int(BUSCON::Atualizacao::Baixa));
    close();
    Mensagem::aviso(QStringLiteral("Conta baixada com sucesso."));
    if (!r.relancada.isEmpty())
        Mensagem::aviso(QStringLiteral("Atenção está conta teve relançamento automático, pois o valor recebido foi "
                                       "menor que o valor devido."));
    return true;
}

namespace {

// The receipt's mark stored as the paper left it: what the printer did is never dropped. A store that refuses it
// now (another terminal or program holding it) is asked again every few seconds for a while, the clerk told once,
// and told again if it never took it. Written outside any other save (it waits for one in progress), keeping the
// cause a message about to be shown has noted.
void gravaMarca(const QString& controle, const QString& situacao, int tentativa = 0)
{
    constexpr int Tentativas = 60;
    const auto depois = [controle, situacao, tentativa](int ms) {
        QTimer::singleShot(ms, QCoreApplication::instance(),
                           [controle, situacao, tentativa] { gravaMarca(controle, situacao, tentativa + 1); });
    };
    if (Banco::seguraEscrita()) {
        depois(100);
        return;
    }
    const QString anotado = MotivoFalha::toma();
    bool marcado = situacao == ReciboPagamento::Impresso  ? ReciboPagamento::marcaImpresso(controle)
                   : situacao == ReciboPagamento::Incerto ? ReciboPagamento::marcaIncerto(controle)
                                                          : ReciboPagamento::voltaPendente(controle);
    if (!anotado.isEmpty())
        MotivoFalha::anota(anotado);
    // Pending again is needed only over the mark of a print that may have come out.
    if (!marcado && situacao == ReciboPagamento::Pendente) {
        const std::optional<ReciboPagamento> r = ReciboPagamento::le(controle);
        marcado = r && r->situacao != ReciboPagamento::Incerto;
    }
    if (marcado)
        return;
    qWarning().noquote() << "recibo: a situação" << situacao << "não foi gravada:" << controle << tentativa;
    const QString conta = controle.trimmed();
    if (tentativa + 1 >= Tentativas) {
        Mensagem::aviso(QStringLiteral("A situação %1 do recibo da conta %2 não pôde ser gravada: a loja continua "
                                       "ocupada. Antes de imprimir este recibo de novo, confira se ele saiu.")
                            .arg(situacao, conta));
        return;
    }
    // Told after what the window is saying now.
    if (tentativa == 0)
        QTimer::singleShot(0, QCoreApplication::instance(), [situacao, conta] {
            Mensagem::aviso(QStringLiteral("A situação %1 do recibo da conta %2 não pôde ser gravada agora: a loja "
                                           "está ocupada por outro terminal ou programa. O programa tenta gravá-la de "
                                           "novo.")
                                .arg(situacao, conta));
        });
    depois(2000);
}

// A receipt's mark changed once its job's end is known, and the clerk told so. Printed: marked so. Nothing came out
// (the server never gave the printer the job): pending again, so the customer's first receipt is no "2ª VIA". Failed
// after the printer got it: it stays as one that may have come out, as the clerk was told.
void reciboAcabou(const QString& controle, MotivoImpressao::Fim fim, const QString& motivo)
{
    using F = MotivoImpressao::Fim;
    if (fim == F::Talvez)
        return;
    const QString conta = controle.trimmed();
    gravaMarca(controle, fim == F::Impresso ? ReciboPagamento::Impresso : ReciboPagamento::Pendente);
    if (fim == F::Impresso)
        Mensagem::aviso(QStringLiteral("O recibo da conta %1 saiu na impressora.").arg(conta));
    else
        Mensagem::aviso(QStringLiteral("O recibo da conta %1 não saiu: nada foi impresso.\n").arg(conta) +
                        (motivo.isEmpty() ? QString() : motivo + QLatin1Char('\n')) +
                        QStringLiteral("Imprima-o pelo botão Recibo desta conta (Busca por controle %1, ou Busca "
                                       "Baixas).")
                            .arg(conta));
}

// The receipt's number in the title its job carries; empty for a second copy or another document.
QString controleDoTitulo(const QString& titulo)
{
    static const QRegularExpression original(QStringLiteral("^Recibo (\\d+)$"));
    return original.match(titulo).captured(1);
}

} // namespace

QString bxx::tituloRecibo(const ReciboPagamento& recibo)
{
    return QStringLiteral("Recibo ") + recibo.controle.trimmed() +
           (recibo.segundaVia ? QStringLiteral(" 2ª via") : QString());
}

void bxx::reciboDeixado(const QString& titulo, MotivoImpressao::Fim fim)
{
    const QString controle = controleDoTitulo(titulo);
    if (controle.isEmpty())
        return;
    // Only a receipt still marked as one that may have come out, and only toward what is known: a job a copy gone
    // left that completed printed it; one that did not proves nothing a start can tell apart from a job whose end
    // that copy heard (it may have put out the page before failing), so the mark stays.
    const std::optional<ReciboPagamento> recibo = ReciboPagamento::le(controle);
    if (fim == MotivoImpressao::Fim::Impresso && recibo && recibo->controle.trimmed() == controle &&
        recibo->situacao == ReciboPagamento::Incerto)
        reciboAcabou(controle, fim, QString());
}

bool bxx::imprimeRecibo(const ReciboPagamento& recibo)
{
    QList<LinhaPecas> linhas;
    for (const QString& l : recibo.linhas())
        linhas.append({{l, 1}});
    // The question answered is gone from the screen and the window says why it waits while the printer is asked.
    EsperaImpressora::Aviso aviso(QStringLiteral("Imprimindo o recibo…"));
    const QString controle = recibo.controle;
    // The customer's first receipt may come out from its job's release: marked so just before, so a copy killed
    // from then on leaves it so; a mark the store refuses releases nothing. A second copy never changes the first's
    // mark.
    std::optional<MotivoImpressao::AntesDaLiberacao> marca;
    if (!recibo.segundaVia)
        marca.emplace([controle] {
            if (ReciboPagamento::marcaIncerto(controle))
                return true;
            qWarning().noquote() << "recibo: não marcado antes da liberação, não liberado:" << controle;
            return false;
        });
    // Named in the print system's queue, where the clerk tells it from the other jobs.
    if (!ImprimeComposto(linhas, OpcoesComposto{8, tituloRecibo(recibo)})) {
        if (recibo.segundaVia)
            return false;
        // The mark is a save, which forgets the cause noted for the message: it is noted again.
        const QString motivo = MotivoFalha::toma();
        if (MotivoImpressao::talvezImpresso()) {
            // A receipt the print server may still print is never printed again as the customer's first.
            gravaMarca(controle, ReciboPagamento::Incerto);
            // Its job is followed to its end, whatever window is open by then.
            MotivoImpressao::quandoAcabar(
                [controle](MotivoImpressao::Fim fim, const QString& porque) { reciboAcabou(controle, fim, porque); });
        } else {
            gravaMarca(controle, ReciboPagamento::Pendente);
        }
        MotivoFalha::anota(motivo);
        return false;
    }
    if (!recibo.segundaVia)
        gravaMarca(controle, ReciboPagamento::Impresso);
    return true;
}

void bxx::reciboFalhou(const ReciboPagamento& recibo)
{
    const QString conta = recibo.controle.trimmed();
    const QString quem =
        recibo.cliente.trimmed().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(recibo.cliente.trimmed());
    // A second copy has its own outcome; the first's mark stays as it was.
    if (recibo.segundaVia) {
        const QString motivo = MotivoFalha::toma();
        Mensagem::aviso(
            (MotivoImpressao::talvezImpresso()
                 ? QStringLiteral("A 2ª via do recibo da conta %1%2 pode ter sido impressa.\n")
                 : QStringLiteral("A 2ª via do recibo da conta %1%2 não foi impressa.\n"))
                .arg(conta, quem) +
            (motivo.isEmpty() ? QStringLiteral("Verifique a impressora.") : motivo) +
            QStringLiteral("\nO recibo original não muda: imprima outra 2ª via pelo botão Recibo desta conta se "
                           "precisar."));
        return;
    }
    for (;;) {
        const QString motivo = MotivoFalha::toma();
        if (MotivoImpressao::talvezImpresso()) {
            Mensagem::aviso(QStringLiteral("O recibo da conta %1%2 pode ter sido impresso.\n").arg(conta, quem) +
                            motivo +
                            QStringLiteral("\nA conta foi baixada. Se o recibo não saiu, imprima uma 2ª via pelo "
                                           "botão Recibo desta conta (Busca por controle %1, ou Busca Baixas).")
                                .arg(conta));
            return;
        }
        // A cause the print layer knows (a full disk) is said in place of the printer.
        const QString texto = QStringLiteral("O recibo da conta %1%2 não foi impresso.\n").arg(conta, quem) +
                              (motivo.isEmpty() ? QStringLiteral("Verifique a impressora.") : motivo) +
                              QStringLiteral("\nA conta foi baixada. Imprimir o recibo agora?");
        if (!Mensagem::pergunta(texto) || !SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo"))) {
            Mensagem::aviso(QStringLiteral("O recibo da conta %1 ficou pendente: imprima-o pelo botão Recibo desta "
                                           "conta (Busca por controle %1, ou Busca Baixas).")
                                .arg(conta));
            return;
        }
        if (imprimeRecibo(recibo))
            return;
    }
}

void bxx::reimprimeRecibo()
{
    const TituloConta& conta = m_carregada.conta;
    std::optional<ReciboPagamento> recibo = ReciboPagamento::le(conta.codigo);
    if (!recibo) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The receipt of this very settlement (a number given again to a later account has none of its own).
    if (!recibo->daBaixa(conta)) {
        // An older settlement made without a receipt kept no figures: one is made from the settled account.
        recibo = ReciboPagamento::deBaixa(conta, Relogio::hoje());
        if (!recibo) {
            Mensagem::aviso(ContaJaBaixada);
            return;
        }
        recibo->situacao = ReciboPagamento::SemRecibo;
    }
    imprimeDaBaixa(*recibo, QString());
}

void bxx::imprimeDaBaixa(ReciboPagamento recibo, const QString& antes)
{
    // The question says whether the customer ever had it; a copy of one that came out, or may have, says so on
    // paper, and is asked with "Não" proposed.
    const bool semRecibo = recibo.situacao == ReciboPagamento::SemRecibo;
    const bool talvez = recibo.situacao == ReciboPagamento::Incerto;
    recibo.segundaVia = talvez || recibo.situacao == ReciboPagamento::Impresso;
    const QString pergunta = antes + (talvez              ? TalvezSegundaVia
                                      : semRecibo         ? BaixaSemRecibo
                                      : recibo.segundaVia ? SegundaVia
                                                          : ReciboPendente);
    if (!(talvez ? Mensagem::perguntaNao(pergunta) : Mensagem::pergunta(pergunta)))
        return;
    if (!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")))
        return;
    if (semRecibo) {
        // Made from the figures the settlement kept (the account's value as it stood, the interest, the amount),
        // dated the day it is printed, and kept before the paper, pending, as a settlement's own receipt is.
        recibo.emissao = Relogio::hoje();
        recibo.situacao = ReciboPagamento::Pendente;
        if (const auto loja = DadosLoja::le())
            recibo.loja = loja->nome;
        if (!recibo.guardaSozinho()) {
            Mensagem::aviso(Textos::recusa(Resultado::Falhou, Textos::Ato::Gravar));
            return;
        }
    }
    if (!imprimeRecibo(recibo))
        reciboFalhou(recibo);
}

bool bxx::reciboDeContaApagada(const QString& codigo)
{
    const std::optional<ReciboPagamento> recibo = ReciboPagamento::le(codigo);
    if (!recibo || recibo->controle.isEmpty())
        return false;
    // The row holds what the receipt prints, a settlement made without one included: the account's number is
    // never given to another.
    imprimeDaBaixa(*recibo, QStringLiteral("A conta %1 não existe mais (apagada, ou estornada com a sua venda).\n")
                                .arg(recibo->controle.trimmed()));
    return true;
}

void bxx::recibo()
{
    if (!concluiCampoAtual())
        return;
    // A settled account prints the receipt of its settlement: one that did not come out, a second copy, or one
    // the settlement was made without.
    if (m_carregada.encontrada() && m_carregada.conta.baixada()) {
        reimprimeRecibo();
        return;
    }
    if (!confereCampos(true))
        return;
    // The receipt is only printed for an account that can still be settled as it is shown.
    const Resultado r = BaixaConta::confere(m_carregada.conta.codigo, m_carregada.assinatura);
    if (r != Resultado::Feito) {
        mostraResultado(r);
        return;
    }
    // Cancel in the printer dialog stops here: nothing printed, nothing settled.
    if (!SelecionaImpressora(TipoImpressora::Pagina, QStringLiteral("recibo")))
        return;
    // The receipt is dated the day it is printed; the account and the rest of a part payment keep their issue.
    if (!Mensagem::pergunta(QStringLiteral("Confirma impressão do recibo?"))) {
        baixa();
        return;
    }
    ReciboPagamento recibo;
    if (const auto loja = DadosLoja::le())
        recibo.loja = loja->nome;
    recibo.controle = m_NN->text();
    recibo.cliente = m_D9->text();
    recibo.documento = m_D4->text();
    recibo.vencimento = CamposConta::data(m_D3);
    recibo.pagamento = CamposConta::data(m_PG);
    recibo.emissao = Relogio::hoje();
    recibo.valor = m_valores.valor();
    recibo.juros = m_valores.juros();
    recibo.pago = m_valores.operado();
    // Stored with the settlement and printed once it is kept: the customer never holds a receipt for an
    // account the store still has open, nor for one another copy of the program settled meanwhile.
    baixa(&recibo);
}

void bxx::altera()
{
    if (!concluiCampoAtual() || !confereCampos(false))
        return;
    QWidget* recusado = nullptr;
    if (const QString recusa = recusaDeBaixada(&recusado); !recusa.isEmpty()) {
        Mensagem::aviso(recusa);
        // The field is put back as the settlement stored it, and the clerk is on it.
        const TituloConta& c = m_carregada.conta;
        if (recusado == m_D5)
            m_D5->setTexto(textoValor(c.valor));
        else if (recusado == m_D1)
            m_D1->setCurrentIndex(m_D1->findText(c.operacao));
        else if (recusado == m_D2)
            CamposConta::defineData(m_D2, c.emissao);
        else
            mostraBaixa(c);
        recusado->setFocus(Qt::OtherFocusReason);
        if (auto* le = qobject_cast<QLineEdit*>(recusado))
            le->selectAll();
        return;
    }
    // A new value for the rest a part payment left: the receipt that shows it as its balance is named first.
    if (!BaixaConta::mesmoValor(valor(m_D5), m_carregada.conta.valor)) {
        const std::optional<QString> resto = BaixaConta::avisoResto(m_carregada.conta);
        if (!resto) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        if (!resto->isEmpty() &&
            !Mensagem::perguntaNao(*resto + QStringLiteral("Gravar o VALOR de %1?").arg(valor(m_D5).toString())))
            return;
    }
    Ampulheta a;
    const Resultado r = BaixaConta::altera(contaDaTela(), m_carregada.assinatura);
    if (r != Resultado::Feito) {
        mostraResultado(r);
        return;
    }
    // The search as stored and the clerk back on it before the word, as after a settlement.
    atualizaBusca(int(BUSCON::Atualizacao::Alteracao));
    close();
    Mensagem::aviso(QStringLiteral("Alteração realizada com sucesso."));
}

QString bxx::recusaDeBaixada(QWidget** campo) const
{
    const TituloConta& c = m_carregada.conta;
    if (!m_carregada.encontrada() || !c.baixada())
        return QString();
    const QString pago = c.vp.value_or(c.valor).toString();
    switch (BaixaConta::campoDeBaixaAlterado(contaDaTela(), c)) {
    case BaixaConta::CampoBaixa::Valor:
        *campo = m_D5;
        return ValorDeBaixada.arg(c.valor.toString());
    case BaixaConta::CampoBaixa::Operacao:
        *campo = m_D1;
        return CampoDeBaixada.arg(pago, QStringLiteral("a OPERAÇÃO"));
    case BaixaConta::CampoBaixa::Emissao:
        *campo = m_D2;
        return CampoDeBaixada.arg(pago, QStringLiteral("a DATA EMISSÃO (o dia da baixa)"));
    case BaixaConta::CampoBaixa::Nenhum:
        break;
    }
    // The payment's own fields, as the window showed the settlement.
    for (auto it = m_baixaMostrada.cbegin(); it != m_baixaMostrada.cend(); ++it)
        if (textoDoCampo(it.key()) != it.value().second) {
            *campo = it.key();
            // A field named in the plural (the days late, the interest per day) agrees with its words.
            if (it.value().first.startsWith(QLatin1String("os ")))
                return CamposDeBaixada.arg(pago, it.value().first);
            return CampoDeBaixada.arg(pago, it.value().first);
        }
    return QString();
}

void bxx::apaga()
{
    // A settled account is money that changed hands: the clerk is told what stays of it when it goes; the rest of
    // a part payment is named by the receipt that shows it.
    QString aviso;
    if (m_carregada.encontrada()) {
        const std::optional<QString> toca = BaixaConta::avisoExclusao(m_carregada.conta);
        if (!toca) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        aviso = *toca;
    }
    if (!Mensagem::perguntaNao(aviso + QStringLiteral("Deseja realmente apagar está conta?")))
        return;
    if (!m_carregada.encontrada()) {
        Mensagem::aviso(QStringLiteral("Não há lançamento para apagar."));
        close();
        return;
    }
    Ampulheta a;
    const Resultado r = TituloConta::apaga(m_carregada.conta.codigo, m_carregada.assinatura);
    if (r != Resultado::Feito) {
        mostraResultado(r, Textos::Ato::Excluir);
        return;
    }
    atualizaBusca(int(BUSCON::Atualizacao::Exclusao));
    close();
    Mensagem::aviso(Textos::ExclusaoRealizada);
}

void bxx::atualizaBusca(int chamador)
{
    if (auto* busca = Janelas::existente<BUSCON>(QStringLiteral("BUSCON")))
        busca->atualizaBusca(BUSCON::Atualizacao(chamador));
}

} // namespace tavra
