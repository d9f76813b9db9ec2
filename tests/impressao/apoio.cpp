#include "apoio.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace tavra::teste {

int paginasPdf(const QString& arquivo)
{
    const QString info = QString::fromUtf8(executa(QStringLiteral("pdfinfo"), {arquivo}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QMap<QString, QString> celulasXlsx(const QString& arquivo)
{
    QStringList compartilhados;
    {
        QXmlStreamReader x(
            executa(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/sharedStrings.xml")}));
        QString atual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) {
                atual.clear();
                dentro = true;
            } else if (x.isStartElement() && x.name() == QLatin1String("t") && dentro) {
                atual += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                compartilhados << atual;
                dentro = false;
            }
        }
    }
    QMap<QString, QString> celulas;
    QXmlStreamReader x(
        executa(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/worksheets/sheet1.xml")}));
    QString ref;
    QString tipo;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            tipo = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            celulas.insert(ref, tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v);
        }
    }
    return celulas;
}

QStringList codigosNoPdf(const QString& arquivo, const QString& pastaTemporaria)
{
    const QString base = QDir(pastaTemporaria).filePath(QStringLiteral("pagina"));
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo, base});
    const QString saida =
        QString::fromUtf8(executa(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--quiet"), QStringLiteral("--raw"), base + QStringLiteral(".png")}));
    QStringList r = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.sort();
    return r;
}

QString modeloTeste(const QString& nome)
{
    return QDir(QStringLiteral(TESTE_MODELOS)).filePath(nome);
}

} // namespace tavra::teste
