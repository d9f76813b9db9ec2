#pragma once

#include "documents/campotexto.h"

#include "common/achado.h"
#include "common/banco.h"
#include "common/dadosloja.h"
#include "common/money.h"
#include "common/resultado.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <optional>

namespace tavra {

// A numbered book of the store's finance documents (the receipts, the bills): one row per document under
// a five-digit number, the next one the highest stored plus one. A document is stored under a number
// taken at the moment of the save (so two counters never give out the same one) or under a number
// typed, which must be free unless it is the document loaded; a document loaded is replaced or deleted
// only while it is still as loaded. Each kind of document keeps its own table and columns and says
// which columns hold its date and its person, for the search of a period, and its amount, which a
// document must have in words before it is printed.
class LivroDocumentos
{
public:
    // colunas: the stored columns besides the number (CODIGO).
    LivroDocumentos(QString tabela, QStringList colunas, QString colunaData, QString colunaNome, QString colunaValor);

    // The digits of a document's number.
    static constexpr int LarguraNumero = 5;

    const QString& tabela() const { return m_tabela; }
    const QStringList& colunas() const { return m_colunas; }

    // The number the next document would get ("00001" first). No value when the table cannot be read
    // or the numbers are used up.
    std::optional<QString> proximoNumero() const;

    // A stored document as loaded: its number and the fingerprint of its row.
    struct Origem
    {
        QString numero;
        QByteArray assinatura;
    };
    struct Lido
    {
        QVariantHash valores; // the stored values by column
        Origem origem;
    };
    // A number typed, as the book writes it: a short number gets its zeros ("2" is "00002").
    static QString numeroLido(const QString& digitado);
    // The document stored under that number (blanks around it aside; a short number read with its zeros).
    Achado<Lido> le(const QString& numero) const;

    // The amount of a document read.
    std::optional<Money> valor(const Lido& lido) const;

    // A stored document read into its record (Dados, with its numero, its loja and the texts campos
    // name), with its fingerprint; completa reads the rest of the record from the values.
    template <class Dados> struct Carregado
    {
        Dados dados;
        QByteArray assinatura;
    };
    template <class Dados, class Completa>
    Achado<Carregado<Dados>> carrega(const QString& numero, const QList<CampoTexto<Dados>>& campos,
                                     Completa completa) const
    {
        const auto lido = le(numero);
        if (lido.falhou())
            return Achado<Carregado<Dados>>::falha();
        if (!lido)
            return {};
        Carregado<Dados> c;
        c.dados.numero = lido->origem.numero;
        for (const auto& t : campos)
            c.dados.*(t.membro) = Banco::texto(lido->valores.value(t.coluna));
        c.dados.loja = loja(lido->valores);
        completa(lido->valores, c.dados);
        c.assinatura = lido->origem.assinatura;
        return c;
    }
    // The values of a record to store: its texts and its loja; the rest is the caller's to add.
    template <class Dados> static QVariantHash valores(const QList<CampoTexto<Dados>>& campos, const Dados& dados)
    {
        QVariantHash v;
        for (const auto& t : campos)
            v.insert(t.coluna, dados.*(t.membro));
        escreveLoja(v, dados.loja);
        return v;
    }

    // Stores a document (valores by column; a column not given is written empty). With proximoLivre, under the next
    // free number, taken now; otherwise under numero: the document loaded (carregado, same number) is replaced while it
    // is still as loaded, any other number must be free. On success *gravado is the row stored. Ocupado: another
    // document is stored under that number, which the screen did not load; AlteradoEmOutraTela /
    // ExcluidoEmOutraTela: the document loaded was changed or deleted meanwhile; nothing changed but on Feito.
    Resultado grava(const QString& numero, const QVariantHash& valores, bool proximoLivre,
                    const std::optional<Origem>& carregado, Origem* gravado) const;

    // Whether the document loaded is still stored as it was loaded: Feito; AlteradoEmOutraTela or
    // ExcluidoEmOutraTela when another screen or terminal changed or deleted it since; Falhou: unreadable.
    Resultado confere(const Origem& carregado) const;

    // Deletes the document loaded, only while it is still as loaded; otherwise nothing is deleted.
    Resultado apaga(const Origem& carregado) const;

    // The columns lidas of the documents dated from de to ate (both included), in date order, of every
    // person or (nome not empty) of the one of that name, letter case and surrounding blanks aside. No
    // value when the table cannot be read.
    std::optional<QList<QVariantList>> pesquisa(const QStringList& lidas, const QDate& de, const QDate& ate,
                                                const QString& nome) const;

    // How the documents keep their kinds of value: a date as ISO text (empty when there is none), an
    // amount as money (null when there is none), text as typed.
    static QVariant paraTabela(const QDate& data);
    static QVariant paraTabela(const std::optional<Money>& valor);
    static QDate data(const QVariant& armazenada);
    static std::optional<Money> valor(const QVariant& armazenado);

    // The store's data each document keeps as it was when issued: name, phone and the two address lines,
    // in R15..R18.
    static void escreveLoja(QVariantHash& valores, const DadosLoja& loja);
    static DadosLoja loja(const QVariantHash& valores);

    // The columns of a document: those of its texts and the others.
    template <class Dados> static QStringList colunas(const QList<CampoTexto<Dados>>& campos, QStringList outras)
    {
        for (const auto& c : campos)
            outras << c.coluna;
        return outras;
    }

private:
    Banco::Leitura leitura(const QString& numero) const;

    QString m_tabela;
    QStringList m_colunas;
    QString m_colunaData;
    QString m_colunaNome;
    QString m_colunaValor;
};

} // namespace tavra
