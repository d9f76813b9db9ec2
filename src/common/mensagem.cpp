#include "mensagem.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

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
    switch (p.tipo) {
    case Tipo::Aviso:
        QMessageBox::warning(pai, p.titulo, p.texto);
        break;
    case Tipo::Informacao:
        QMessageBox::information(pai, p.titulo, p.texto);
        break;
    case Tipo::Erro:
        QMessageBox::critical(pai, p.titulo, p.texto);
        break;
    case Tipo::SimNao: {
        const auto b = QMessageBox::question(pai, p.titulo, p.texto, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        r.resposta = b == QMessageBox::Yes ? Resposta::Sim : Resposta::Nao;
        break;
    }
    case Tipo::SimNaoCancela: {
        const auto b = QMessageBox::question(pai, p.titulo, p.texto,
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        r.resposta = b == QMessageBox::Yes ? Resposta::Sim : b == QMessageBox::No ? Resposta::Nao : Resposta::Cancela;
        break;
    }
    case Tipo::Entrada: {
        bool ok = false;
        r.texto = QInputDialog::getText(pai, p.titulo, p.texto, QLineEdit::Normal, p.valorInicial, &ok);
        r.resposta = ok ? Resposta::Ok : Resposta::Cancela;
        break;
    }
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
