#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

namespace tavra {

// The summed columns of every record, read once from the form they are stored in (money in
// ten-thousandths and as a plain number): the layout adds them up again for every page the preview
// paints.
class ValoresSomados
{
public:
    ValoresSomados(const QList<QVariantList>& linhas, const QSet<int>& colunas);

private:
    friend struct Acumulador;
    QList<int> m_colunas;
    int m_maior = -1;               // the highest summed column
    std::vector<qint64> m_dinheiro; // record by record, column by column
    std::vector<double> m_numero;
    std::vector<bool> m_tem; // false where the stored value is empty
};

// Running totals of one group (or of the whole report) for the {soma:...} and {conta} placeholders.
// Amounts are added as money (exact ten-thousandths) and as plain numbers, so that a sum shows right
// whichever format the template asks for.
struct Acumulador
{
    qint64 conta = 0;
    QList<qint64> dinheiro; // by column
    QList<double> numero;

    void adiciona(const ValoresSomados& valores, int linha);
    void zera();
};

// What a placeholder may draw on while a band is printed.
struct ContextoTexto
{
    const QVariantList* linha = nullptr;
    const Acumulador* acumulador = nullptr;
    int pagina = 0;
    int paginas = 0;
    QString loja;
    QString telefoneLoja;
    QString hoje;
};

// A text of a template with its {placeholders}, read once and then filled for every record.
class TextoModelo
{
public:
    TextoModelo() = default;
    explicit TextoModelo(const QString& fonte);

    // Resolves every placeholder against the table's columns (upper-case name -> index) and the
    // caller's parameters; false with a message naming the first one that means nothing.
    bool liga(const QHash<QString, int>& colunas, const QVariantMap& parametros, QString* erro);

    QString expande(const ContextoTexto& c) const;
    // The columns summed by {soma:...}.
    QSet<int> colunasSomadas() const;
    // The names of the columns (or parameters) its placeholders name, as written, before liga.
    QStringList campos() const;
    bool vazio() const { return m_partes.isEmpty(); }
    QString fonte() const { return m_fonte; }

    // A value as a template shows it in one of the formats of the template format ("" = as stored).
    static QString formata(const QVariant& valor, const QString& formato);
    static bool formatoValido(const QString& formato);

private:
    enum class Tipo { Literal, Campo, Soma, Conta, Pagina, Paginas, Loja, TelefoneLoja, Hoje };
    struct Parte
    {
        Tipo tipo = Tipo::Literal;
        QString texto; // literal text, or the name as written
        QString formato;
        int coluna = -1;
    };
    QString m_fonte;
    QString m_erro;
    QList<Parte> m_partes;

    QString somaFormatada(const Parte& p, const Acumulador& a) const;
};

} // namespace tavra
