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

namespace {

// The drop-down refilled from the list, the extra choice last, and emptied for the next choice.
void recarrega(const ListaOpcoes& lista, QComboBox* combo, const QString& extra)
{
    combo->clear();
    combo->setEditText(QString());
    CarregaListaOpcoes(lista, combo);
    if (!extra.isEmpty())
        combo->addItem(extra);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace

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
    // Whatever the store answers, the name the clerk typed in the box stays on the screen, in the drop-down: a
    // refusal that says the screen was kept keeps it there to try again.
    if (combo->isEditable())
        combo->setEditText(nome);
    // A list that cannot be read is no list without the name: nothing is added twice.
    const std::optional<bool> existe = lista.contem(nome);
    if (!existe) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (*existe) {
        if (!Mensagem::perguntaNao(QStringLiteral("Confirma exclusão: ") + nome + QLatin1Char('?'),
                                   QStringLiteral("Cadastro")))
            return;
        // Gone meanwhile (another screen) is gone all the same.
        if (lista.apaga(nome) == Resultado::Falhou) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        // The drop-down is ready for the next choice before the word that it was done: what the clerk typed
        // while the store was busy reaches it before the box opens, and is kept.
        recarrega(lista, combo, extra);
        Mensagem::informacao(Textos::OperacaoRealizada);
        return;
    }
    const QString guardado = maiusculas ? QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(nome) : nome;
    if (lista.inclui(guardado) == Resultado::Falhou) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    recarrega(lista, combo, extra);
}

} // namespace tavra
