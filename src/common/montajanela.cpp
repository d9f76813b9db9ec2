#include "common/montajanela.h"

#include "common/teclado.h"

namespace tavra {

void montaJanelaFixa(QWidget* janela, const QString& nome, const QString& titulo, const QList<DefControle>& controles,
                     int largura, int altura)
{
    janela->setObjectName(nome);
    janela->setWindowTitle(titulo);
    constroiFormulario(janela, controles);
    tamanhoTwips(janela, largura, altura);
    janela->setFixedSize(janela->size());
}

SaidaCampo* ligaJanelaFixa(QWidget* janela, SaidaCampo::Acao aoSair, const QList<QWidget*>& observados,
                           QWidget* primeiro)
{
    instalaTeclado(janela);
    auto* saida = new SaidaCampo(janela, std::move(aoSair));
    saida->observa(observados);
    CentralizaForm(janela);
    if (primeiro) {
        // The control the window gives the focus to as it comes up: else the first one along the tab order, which
        // in a window of pages is their tabs.
        primeiro->setFocus(Qt::OtherFocusReason);
        janela->setFocusProxy(primeiro);
        Ampulheta::desliga();
    }
    return saida;
}

bool primeiraExibicao(QWidget* janela)
{
    if (janela->property("jaMostrada").toBool())
        return false;
    janela->setProperty("jaMostrada", true);
    return true;
}

void achaControles(const QWidget* form, std::initializer_list<MembroControle> controles)
{
    for (const MembroControle& c : controles)
        c.acha(form);
}

} // namespace tavra
