#include "common/codigoproduto.h"

#include "common/tamanhos.h"

namespace tavra {

namespace {

bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The size position in characters five and six, when they are one of 01 to 50.
int posicaoDe(const QString& codigo)
{
    const QString p = codigo.mid(4);
    if (p.size() != 2 || !soDigitos(p))
        return 0;
    const int n = p.toInt();
    return n >= 1 && n <= NumeroTamanhos ? n : 0;
}

CodigoProduto::Consulta& consultaDaLoja()
{
    static CodigoProduto::Consulta c;
    return c;
}

} // namespace

bool CodigoProduto::daLoja(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 6 || !soDigitos(t) || !consultaDaLoja())
        return false;
    const int tamanho = posicaoDe(t);
    return tamanho > 0 && consultaDaLoja()(t.left(4), tamanho);
}

void CodigoProduto::defineConsulta(Consulta consulta)
{
    consultaDaLoja() = std::move(consulta);
}

bool CodigoProduto::formaDeEtiqueta(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.size() == 6 && soDigitos(t) && posicaoDe(t) > 0;
}

bool CodigoProduto::zerosDeEtiqueta(const QString& texto)
{
    return formaDeEtiqueta(texto) && texto.trimmed().startsWith(QLatin1Char('0'));
}

QString CodigoProduto::naoEncontrado(const QString& codigo)
{
    return QStringLiteral("Código não encontrado: %1.").arg(codigo.trimmed());
}

QString CodigoProduto::naoEQuantidade(const QString& codigo)
{
    return QStringLiteral("%1 é o código de um produto da loja, não uma quantidade.").arg(codigo.trimmed());
}

QString CodigoProduto::naoEValor(const QString& codigo)
{
    return QStringLiteral("%1 é o código de um produto da loja, não um valor.").arg(codigo.trimmed());
}

CodigoProduto CodigoProduto::le(const QString& texto, Forma forma)
{
    CodigoProduto c;
    c.lido = texto.trimmed();
    const QString& t = c.lido;
    if (t.isEmpty())
        return c;
    const bool digitos = soDigitos(t);
    const auto recusa = [&c](const QString& motivo) {
        c.codigo = c.lido;
        c.recusa = motivo.arg(c.lido);
        return c;
    };
    switch (forma) {
    case Forma::Referencia:
        // Other text is looked up as it is typed (a reference the register keeps with letters).
        if (!digitos) {
            c.codigo = c.referencia = t;
            return c;
        }
        if (t.size() <= 4) {
            c.codigo = c.referencia = t.rightJustified(4, QLatin1Char('0'));
            return c;
        }
        if (t.size() != 6)
            return recusa(QStringLiteral("Código %1 inválido: digite a referência (quatro dígitos) ou os seis "
                                         "dígitos da etiqueta."));
        if (posicaoDe(t) == 0) {
            c.codigo = t;
            c.referencia = t.left(4);
            c.recusa = tamanhoInvalido(t);
            return c;
        }
        break;
    case Forma::Etiqueta:
        if (t.size() > 6)
            return recusa(QStringLiteral("Código %1 inválido: a etiqueta tem seis dígitos, a referência e o "
                                         "tamanho."));
        // A number written without its zeros; other text is looked up as it is typed, and the look-up names
        // a reference or a size it cannot find.
        c.codigo = digitos ? t.rightJustified(6, QLatin1Char('0')) : t;
        c.referencia = c.codigo.left(4);
        c.tamanho = posicaoDe(c.codigo);
        return c;
    case Forma::Lida:
        // A scanner reads the whole label: anything else is no label of the store, never padded into one.
        if (t.size() != 6 || !digitos)
            return recusa(QStringLiteral("Código %1 inválido: não é uma etiqueta da loja (seis dígitos)."));
        break;
    }
    c.codigo = t;
    c.referencia = t.left(4);
    c.tamanho = posicaoDe(t);
    return c;
}

QString CodigoProduto::tamanhoInvalido(const QString& codigo)
{
    return QStringLiteral("Tamanho inválido: %1 (o tamanho vai de 01 a 50).").arg(codigo.trimmed());
}

} // namespace tavra
