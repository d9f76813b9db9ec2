// Every window that names refused codes on a red line, as the clerk reads it: the line lies whole inside the
// window, clear of every other control, and each refusal on it is readable whole, the longest ones included,
// the newest first.

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "common/linharecusa.h"
#include "testkit/ambiente.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

QLabel* linhaDe(QWidget* janela)
{
    return janela ? janela->findChild<QLabel*>(QStringLiteral("Recusa")) : nullptr;
}

// Where the control is, in the coordinates of its window.
QRect naJanela(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

class TstLinhaRecusa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    void linhaInteira_data()
    {
        QTest::addColumn<QString>("janela");
        Ambiente amb;
        for (const QString& nome : Janelas::nomes())
            if (linhaDe(Janelas::instancia(nome)))
                QTest::newRow(qPrintable(nome)) << nome;
        Janelas::fechaTodas();
    }
    void linhaInteira()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QWidget* w = Janelas::abre(janela);
        processa();
        QLabel* linha = linhaDe(w);
        QVERIFY(linha);
        // The page the line is on comes forward.
        for (QWidget* p = linha; p && p != w; p = p->parentWidget())
            if (auto* paginas = qobject_cast<QStackedWidget*>(p->parentWidget()))
                paginas->setCurrentWidget(p);
        processa();

        const QRect onde = naJanela(linha);
        QVERIFY2(
            w->rect().contains(onde),
            qPrintable(
                QStringLiteral("%1 fora de %2")
                    .arg(QStringLiteral("%1,%2 %3x%4").arg(onde.x()).arg(onde.y()).arg(onde.width()).arg(onde.height()),
                         QStringLiteral("%1x%2").arg(w->width()).arg(w->height()))));
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c == linha || !c->isVisible() || c->isAncestorOf(linha) || c->window() != w ||
                c->objectName().isEmpty())
                continue;
            QVERIFY2(!naJanela(c).intersects(onde), qPrintable(c->objectName()));
        }

        // The longest refusals the windows name, and more than the line holds; the sale's limit of a sale's
        // total besides.
        QStringList recusas{
            QStringLiteral("Referência não cadastrada: 999901."),
            QStringLiteral("00201: Tamanho inválido."),
            QStringLiteral("Quantidade grande demais para o tamanho: 000103."),
            QStringLiteral("999902: Código não encontrado."),
            QStringLiteral("Referência não cadastrada: 12345678901234567890."),
        };
        if (janela == QLatin1String("VENDA"))
            recusas.insert(
                1, QStringLiteral("000101: Valor muito alto para este campo: o maior aceito é 999.999.999,99."));
        limpaLinhaRecusa(linha);
        for (const QString& r : recusas) {
            recusaNaLinha(linha, r);
            QVERIFY(linha->text().startsWith(r));
            const QRect area = linha->contentsRect();
            const QRect texto = QFontMetrics(linha->font())
                                    .boundingRect(area, int(linha->alignment()) | Qt::TextWordWrap, linha->text());
            QVERIFY2(area.contains(texto), qPrintable(linha->text()));
            // Each refusal whole, never a part of one.
            for (const QString& parte : linha->text().split(QStringLiteral(" | ")))
                QVERIFY2(recusas.contains(parte), qPrintable(parte));
        }
    }
};

QTEST_MAIN(TstLinhaRecusa)
#include "tst_linharecusa.moc"
