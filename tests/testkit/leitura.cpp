#include "testkit/leitura.h"

#include <QProcess>

namespace tavra::teste {

QByteArray executa(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return p.readAllStandardOutput();
}

QString textoPdf(const QString& arquivo, bool layout)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    args << arquivo << QStringLiteral("-");
    return QString::fromUtf8(executa(QStringLiteral("pdftotext"), args));
}

} // namespace tavra::teste
