#include "listaopcoes.h"

#include "mensagem.h"

#include <QComboBox>
#include <QLocale>

namespace tavra {

bool CarregaListaOpcoes(const ListaOpcoes& lista, QComboBox* combo)
{
    const std::optional<QStringList> itens = lista.itens();
    if (!itens) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    combo->addItems(*itens);
    return true;
}

void EditaListaOpcoes(const ListaOpcoes& lista, QComboBox* combo, const QString& prompt, bool maiusculas,
                      const QString& extra)
{
    const auto resposta = Mensagem::entrada(prompt, QStringLiteral("Cadastro"), combo->currentText());
    if (!resposta || resposta->isEmpty())
        return;
    // A name typed with blanks around it is the same choice as without them.
    const QString nome = resposta->trimmed();
    if (nome.isEmpty())
        return;
    // A list that cannot be read is no list without the name: nothing is added twice.
    const std::optional<bool> existe = lista.contem(nome);
    if (!existe) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (*existe) {
        if (!Mensagem::pergunta(QStringLiteral("Confirma exclusão: ") + nome + QLatin1Char('?'),
                                QStringLiteral("Cadastro")))
            return;
        // Gone meanwhile (another screen) is gone all the same.
        if (lista.apaga(nome) == Resultado::Falhou) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        Mensagem::informacao(Textos::OperacaoRealizada);
    } else {
        const QString guardado = maiusculas ? QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(nome) : nome;
        if (lista.inclui(guardado) == Resultado::Falhou) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
    }
    combo->clear();
    combo->setEditText(QString());
    CarregaListaOpcoes(lista, combo);
    if (!extra.isEmpty())
        combo->addItem(extra);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace tavra
