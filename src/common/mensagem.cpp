#include "mensagem.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace tavra {

namespace {

Mensagem::Respondedor g_respondedor;

QWidget* janelaAtiva()
{
    return QApplication::activeWindow();
}

} // namespace

void Mensagem::instalaRespondedor(Respondedor r)
{
    g_respondedor = std::move(r);
}

void Mensagem::removeRespondedor()
{
    g_respondedor = nullptr;
}

Mensagem::Retorno Mensagem::pede(const Pedido& pedido)
{
    Pedido p = pedido;
    if (p.titulo.isEmpty())
        p.titulo = QString::fromLatin1(TituloPadrao);
    if (g_respondedor)
        return g_respondedor(p);

    Retorno r;
    QWidget* pai = janelaAtiva();
    if (p.tipo == Tipo::Entrada) {
        QInputDialog d(pai);
        d.setWindowTitle(p.titulo);
        d.setLabelText(p.texto);
        d.setTextValue(p.valorInicial);
        d.setOkButtonText(QStringLiteral("OK"));
        d.setCancelButtonText(QStringLiteral("Cancelar"));
        const bool ok = d.exec() == QDialog::Accepted;
        r.resposta = ok ? Resposta::Ok : Resposta::Cancela;
        r.texto = ok ? d.textValue() : QString();
        return r;
    }
    QMessageBox caixa(pai);
    caixa.setWindowTitle(p.titulo);
    caixa.setText(p.texto);
    switch (p.tipo) {
    case Tipo::Aviso:
        caixa.setIcon(QMessageBox::NoIcon);
        break;
    case Tipo::Informacao:
        caixa.setIcon(QMessageBox::Information);
        break;
    case Tipo::Erro:
        caixa.setIcon(QMessageBox::Critical);
        break;
    default:
        caixa.setIcon(QMessageBox::Question);
        break;
    }
    // Buttons in the store's language, whatever translations the machine has.
    QAbstractButton* sim = nullptr;
    QAbstractButton* nao = nullptr;
    QAbstractButton* cancela = nullptr;
    if (p.tipo == Tipo::SimNao || p.tipo == Tipo::SimNaoCancela) {
        sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        if (p.tipo == Tipo::SimNaoCancela)
            cancela = caixa.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        caixa.setDefaultButton(static_cast<QPushButton*>(sim));
        caixa.setEscapeButton(cancela ? cancela : nao);
    } else {
        caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    }
    caixa.exec();
    if (sim) {
        const QAbstractButton* escolhido = caixa.clickedButton();
        r.resposta = escolhido == sim ? Resposta::Sim : escolhido == nao ? Resposta::Nao : Resposta::Cancela;
        if (!cancela && r.resposta == Resposta::Cancela)
            r.resposta = Resposta::Nao;
    }
    return r;
}

void Mensagem::aviso(const QString& texto, const QString& titulo)
{
    pede({Tipo::Aviso, texto, titulo, {}});
}

void Mensagem::informacao(const QString& texto, const QString& titulo)
{
    pede({Tipo::Informacao, texto, titulo, {}});
}

void Mensagem::erro(const QString& texto, const QString& titulo)
{
    pede({Tipo::Erro, texto, titulo, {}});
}

bool Mensagem::pergunta(const QString& texto, const QString& titulo)
{
    return pede({Tipo::SimNao, texto, titulo, {}}).resposta == Resposta::Sim;
}

Mensagem::Resposta Mensagem::perguntaComCancela(const QString& texto, const QString& titulo)
{
    return pede({Tipo::SimNaoCancela, texto, titulo, {}}).resposta;
}

std::optional<QString> Mensagem::entrada(const QString& texto, const QString& titulo, const QString& valorInicial)
{
    const Retorno r = pede({Tipo::Entrada, texto, titulo, valorInicial});
    if (r.resposta == Resposta::Cancela)
        return std::nullopt;
    return r.texto;
}

} // namespace tavra
