#include "impressao.h"

// Placeholder until the report layer lands.
namespace tavra {

bool ImprimeRelatorio(const Relatorio&, Destino, const QString&) { return false; }
std::optional<Destino> PerguntaVisualizar(bool) { return std::nullopt; }
void SelecionaImpressora() {}
struct TabelaTrabalho::Dados {};
TabelaTrabalho::TabelaTrabalho(const QString& tabela) : m_tabela(tabela) {}
TabelaTrabalho::~TabelaTrabalho() = default;
bool TabelaTrabalho::adiciona(const QVariantMap&) { return false; }
bool TabelaTrabalho::conclui() { return false; }
QByteArray PrefixoCondensado() { return QByteArray("\x1b\x0f", 2); }
bool ImprimePorta(const QStringList&) { return false; }
bool ImprimeComposto(const QList<LinhaComposta>&, int) { return false; }
void Impressao::desviaParaPasta(const QString&) {}
void Impressao::restaura() {}
bool Impressao::desviada() { return false; }
QStringList Impressao::saidas() { return {}; }
void Impressao::limpaSaidas() {}

} // namespace tavra
