#include "listaopcoes.h"

#include "banco.h"
#include "mensagem.h"

#include <QComboBox>
#include <QLocale>
#include <QSqlQuery>

namespace tavra {

namespace {

// The list's table name comes from the program's own code, never from typed text.
QString nomeSeguro(const QString& tabela)
{
    return QLatin1Char('"') + QString(tabela).remove(QLatin1Char('"')) + QLatin1Char('"');
}

} // namespace

void CarregaListaOpcoes(const QString& tabela, QComboBox* combo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1 FROM %1 ORDER BY A1 COLLATE PTBR").arg(nomeSeguro(tabela)));
    while (q.next())
        combo->addItem(Banco::texto(q.value(0)));
}

void EditaListaOpcoes(const QString& tabela, QComboBox* combo, const QString& prompt, bool maiusculas,
                      const QString& extra)
{
    const auto resposta = Mensagem::entrada(prompt, QStringLiteral("Cadastro"), combo->currentText());
    if (!resposta || resposta->isEmpty())
        return;
    // A name typed with blanks around it is the same choice as without them.
    const QString nome = resposta->trimmed();
    if (nome.isEmpty())
        return;
    const QString t = nomeSeguro(tabela);
    // A list that cannot be read is no list without the name: nothing is added twice.
    const std::optional<bool> existe =
        Banco::existe(QStringLiteral("SELECT 1 FROM %1 WHERE dobra(A1) = dobra(?)").arg(t), {nome});
    if (!existe) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (*existe) {
        if (!Mensagem::pergunta(QStringLiteral("Confirma exclusão: ") + nome + QLatin1Char('?'),
                                QStringLiteral("Cadastro")))
            return;
        if (!Banco::exec(QStringLiteral("DELETE FROM %1 WHERE dobra(A1) = dobra(?)").arg(t), {nome})) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        Mensagem::informacao(Textos::OperacaoRealizada);
    } else {
        const QString guardado = maiusculas ? QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(nome) : nome;
        if (!Banco::insere(tabela, {{QStringLiteral("A1"), guardado}})) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
    }
    combo->clear();
    combo->setEditText(QString());
    CarregaListaOpcoes(tabela, combo);
    if (!extra.isEmpty())
        combo->addItem(extra);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

} // namespace tavra
