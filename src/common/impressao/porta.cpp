// Plain text for dot-matrix printers: lines in condensed print sent to the printer as they are.
#include "porta.h"

#include "common/banco.h"
#include "filasimpressora.h"
#include "impressao.h"
#include "motivoimpressao.h"
#include "mundoimpressao.h"
#include "saidaimpressao.h"

#include "common/gravacaoarquivo.h"
#include "common/motivofalha.h"
#include "common/procedimentos.h"
#include "common/processo.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <optional>

namespace tavra {

QByteArray PrefixoCondensado()
{
    return QByteArray("\x1b\x0f", 2);
}

QStringList LinhasEmColunas(const LinhaComposta& linha, int primeiraColuna)
{
    QStringList r;
    QString atual;
    for (const auto& [coluna, texto] : linha.itens) {
        if (coluna > 0) {
            const int alvo = qMax(0, coluna - primeiraColuna);
            if (atual.size() > alvo) {
                r.append(atual);
                atual.clear();
            }
            atual = atual.leftJustified(alvo, QLatin1Char(' '));
        }
        atual += texto;
    }
    r.append(atual);
    return r;
}

namespace {

// The port's text added to a device (the printer's port) or a file (GravacaoArquivo's Anexa).
bool anexa(const QString& caminho, const QByteArray& bytes)
{
    GravacaoArquivo gravacao(caminho, GravacaoArquivo::Modo::Anexa);
    QString erro;
    if (gravacao.anexa(bytes, &erro))
        return true;
    qWarning().noquote() << "impressão: a porta" << erro;
    return false;
}

// A raw job: the printer gets the bytes untouched, control characters included.
bool trabalhoBruto(const QByteArray& bytes, const QString& fila, const QString& titulo)
{
    return MundoImpressao::entregaTrabalho(
        fila, {QStringLiteral("-t"), titulo, QStringLiteral("-o"), QStringLiteral("raw")}, bytes);
}

// "Print to file" chosen for the dot-matrix printer: the lines as that printer sets them, one
// fixed-width character per column, in a PDF file.
bool textoEmPdf(QPrinter& printer, const QStringList& linhas, const QString& titulo)
{
    return SaidaImpressao::imprimePaginas(printer, titulo, [&](QPainter& p, QPrinter& dispositivo) {
        QFont fonte(QStringLiteral("Liberation Mono"));
        fonte.setStyleHint(QFont::Monospace);
        fonte.setPointSize(8);
        p.setFont(fonte);
        p.setPen(Qt::black);
        const QFontMetricsF fm(fonte, p.device());
        double y = 0;
        for (const QString& linha : linhas) {
            if (y + fm.lineSpacing() > p.device()->height()) {
                dispositivo.newPage();
                y = 0;
            }
            p.drawText(QPointF(0, y + fm.ascent()), TiraAcentos(linha));
            y += fm.lineSpacing();
        }
        return true;
    });
}

} // namespace

bool ImprimePorta(const QStringList& linhas, const QString& titulo)
{
    MotivoFalha::esquece();
    MotivoImpressao::esquece();
    if (!Banco::podeEsperar(QStringLiteral("impressão na porta")))
        return false;
    if (!MundoImpressao::servidorResponde(FilasImpressora::filaPorta()))
        return false;
    QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Porta);
    if (FilasImpressora::arquivoPdf(printer))
        return textoEmPdf(printer, linhas, titulo);
    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += PrefixoCondensado() + paraWindows1252(TiraAcentos(linha)) + QByteArray("\r\n", 2);
    // A device or file set for the port takes the text in place of a queue.
    const QString arquivo = MundoImpressao::atual().arquivoPorta();
    if (!arquivo.isEmpty()) {
        if (!anexa(arquivo, bytes))
            return false;
        SaidaImpressao::registraSaida(arquivo);
        return true;
    }
    // The queue the dialog chose (or the program proposed) for the dot-matrix printer; none: the system's
    // default, which the print system names when there is none, never the first queue the print library took. A
    // queue chosen and gone from the system since is named, and nothing goes elsewhere: the print library leaves
    // the printer object on another queue (on none, when it knows none, and the print system then judges the name).
    const QString fila = FilasImpressora::filaEscolhida(printer);
    if (!fila.isEmpty() && !printer.printerName().isEmpty() && printer.printerName() != fila)
        return MotivoImpressao::falha(MotivoImpressao::Causa::FilaInexistente, fila,
                                      QStringLiteral("a fila %1 escolhida para a porta não existe mais (a impressora "
                                                     "ficou em %2)")
                                          .arg(fila, printer.printerName()));
    if (!fila.isEmpty() && !MundoImpressao::filaResponde(fila, false))
        return false;
    return trabalhoBruto(bytes, fila, titulo);
}

namespace {

std::optional<QString>& dispositivo()
{
    static std::optional<QString> d;
    return d;
}

} // namespace

QString Porta::porta()
{
    if (!dispositivo())
        dispositivo() = qEnvironmentVariable("TAVRA_PORTA");
    return *dispositivo();
}

void Porta::definePorta(const QString& caminho)
{
    dispositivo() = caminho;
}

void Porta::esquece()
{
    dispositivo().reset();
}

} // namespace tavra
