#include "vendagravada.h"

namespace tavra {

// Stand-in until recording lands: records nothing, finds nothing.
std::optional<QString> GravaVenda::grava(const Venda&)
{
    return std::nullopt;
}

bool GravaVenda::estorna(const QString&)
{
    return false;
}

std::optional<VendaGravada> GravaVenda::carrega(const QString&)
{
    return std::nullopt;
}

std::optional<QList<VendaPesquisada>> GravaVenda::pesquisa(const QDate&, const QDate&, const QString&, const QString&)
{
    return std::nullopt;
}

std::optional<QList<CompraCliente>> GravaVenda::historico(const QString&)
{
    return std::nullopt;
}

QString GravaVenda::formataNumero(const QString& digitado)
{
    return digitado;
}

} // namespace tavra
