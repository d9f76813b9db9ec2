// Every window that names refused codes on a red line, as the clerk reads it: the line lies whole inside the
// window, clear of every other control, and each refusal on it is readable whole, the longest ones included,
// the newest first; a refusal the line has no room for is counted after those shown, never dropped unseen.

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
            QStringLiteral(
                "Código 0101031 inválido: digite a referência (quatro dígitos) ou os seis dígitos da etiqueta."),
            QStringLiteral("Código 01010312 inválido: a etiqueta tem seis dígitos, a referência e o tamanho."),
            QStringLiteral("Tamanho inválido: 010151 (o tamanho vai de 01 a 50)."),
        };
        if (janela == QLatin1String("VENDA"))
            recusas.insert(
                1, QStringLiteral("000101: Valor muito alto para este campo: o maior aceito é 999.999.999,99."));
        limpaLinhaRecusa(linha);
        QStringList feitas;
        for (const QString& r : recusas) {
            recusaNaLinha(linha, r);
            feitas.prepend(r);
            QVERIFY(linha->text().startsWith(r));
            const QRect area = linha->contentsRect();
            const QRect texto = QFontMetrics(linha->font())
                                    .boundingRect(area, int(linha->alignment()) | Qt::TextWordWrap, linha->text());
            QVERIFY2(area.contains(texto), qPrintable(linha->text()));
            // Each refusal whole, never a part of one, the newest first; those not shown are counted.
            QStringList partes = linha->text().split(QStringLiteral(" | "));
            qsizetype contadas = 0;
            if (partes.last().startsWith(QLatin1Char('+')))
                contadas = partes.takeLast().mid(1).toInt();
            QCOMPARE(partes, feitas.mid(0, partes.size()));
            QCOMPARE(partes.size() + contadas, feitas.size());
            QCOMPARE(recusasDaLinha(linha), feitas);
            for (const QString& f : std::as_const(feitas))
                QVERIFY(linha->toolTip().contains(f));
        }
        // A refusal settled leaves the line, which shows those left.
        retiraDaLinha(linha, recusas.first());
        feitas.removeAll(recusas.first());
        QCOMPARE(recusasDaLinha(linha), feitas);
        QVERIFY(linha->text().startsWith(feitas.first()));
        limpaLinhaRecusa(linha);
        QVERIFY(linha->text().isEmpty());
        QVERIFY(recusasDaLinha(linha).isEmpty());
    }
};

QTEST_MAIN(TstLinhaRecusa)
#include "tst_linharecusa.moc"
