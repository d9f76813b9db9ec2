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

void EditaListaOpcoes(const QString& tabela, QComboBox* combo, const QString& prompt, bool maiusculas, const QString& extra)
{
    const auto resposta = Mensagem::entrada(prompt, QStringLiteral("Cadastro"), combo->currentText());
    if (!resposta || resposta->isEmpty())
        return;
    const QString nome = *resposta;
    const QString t = nomeSeguro(tabela);
    const bool existe = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dobra(A1) = dobra(?)").arg(t), {nome}).toLongLong() > 0;
    if (existe) {
        if (!Mensagem::pergunta(QStringLiteral("Confirma exclusão: ") + nome + QLatin1Char('?'), QStringLiteral("Cadastro")))
            return;
        if (!Banco::exec(QStringLiteral("DELETE FROM %1 WHERE dobra(A1) = dobra(?)").arg(t), {nome})) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        Mensagem::informacao(Textos::OperacaoRealizada);
    } else {
        const QString guardado = maiusculas ? QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(nome) : nome;
        if (!Banco::exec(QStringLiteral("INSERT INTO %1 (A1) VALUES (?)").arg(t), {guardado})) {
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
