/*
 * Helpers for the printing tests: they read printed output back through outside tools run by
 * executa (pdfinfo, unzip, pdftoppm, zbarimg), and they answer the program's printer and file
 * dialogs. The answers come from 20 ms timers parented to qApp, which keep firing inside a modal
 * dialog's own event loop, so they must be armed before the call that opens the dialog. Each timer
 * stops and deletes itself once its dialog is answered; esqueceRespostaDialogo drops
 * printer-dialog timers still waiting. The queue-list helpers find the list by
 * DialogoImpressora::NomeFilas and compare each item's Qt::UserRole data, not its shown text.
 */
#include "apoio.h"

#include "common/impressao/dialogoimpressora.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>

namespace tavra::teste {

int paginasPdf(const QString& arquivo)
{
    const QString info = QString::fromUtf8(executa(QStringLiteral("pdfinfo"), {arquivo}));
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Returns -1 when the output has no "Pages:" line followed by digits.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QMap<QString, QString> celulasXlsx(const QString& arquivo)
{
    // The shared strings are read first, because a sheet cell of type "s" holds only an index into
    // this list.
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
                // One si may hold several t runs, which are joined into a single string.
                atual += x.readElementText();
            } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
                // The position in compartilhados is the shared-string index, so si elements must
                // be appended in document order.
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
            // ref and tipo keep the values of the last c element seen, and the v that follows
            // inside it uses them.
            ref = x.attributes().value(QLatin1String("r")).toString();
            tipo = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // For example, a cell with t="s" and v "2" gets the third shared string, and an
            // out-of-range index gives an empty string; other cells keep v as it is.
            celulas.insert(ref, tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v);
        }
    }
    return celulas;
}

QStringList codigosNoPdf(const QString& arquivo, const QString& pastaTemporaria)
{
    const QString base = QDir(pastaTemporaria).filePath(QStringLiteral("pagina"));
    // Only page 1 is rendered, and -singlefile makes the image exactly base + ".png", with no
    // page-number suffix.
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-singlefile"), arquivo, base});
    const QString saida =
        QString::fromUtf8(executa(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--quiet"), QStringLiteral("--raw"), base + QStringLiteral(".png")}));
    // With --raw, zbarimg prints one code per line. Sorting makes the result independent of the
    // order in which codes are found on the page.
    QStringList r = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.sort();
    return r;
}

QString modeloTeste(const QString& nome)
{
    return QDir(QStringLiteral(TESTE_MODELOS)).filePath(nome);
}

void respondeDialogo(std::function<void(QDialog*)> resposta)
{
    auto* espera = new QTimer(qApp);
    espera->setObjectName(QStringLiteral("respondeDialogo"));
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, qApp, [espera, resposta] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Other modal windows, such as a message box or file dialog, are skipped until the named
        // printer dialog is active and visible.
        if (!d || !d->isVisible() || d->objectName() != DialogoImpressora::Nome)
            return;
        // The timer is stopped before resposta runs, since resposta may start further modal loops
        // in which this slot would fire again.
        espera->stop();
        espera->deleteLater();
        resposta(d);
    });
    espera->start();
}

void esqueceRespostaDialogo()
{
    // Only direct children of qApp with this name are found, so the unnamed timers of
    // respondeEscolhaArquivo are not dropped.
    for (QTimer* espera : qApp->findChildren<QTimer*>(QStringLiteral("respondeDialogo"), Qt::FindDirectChildrenOnly)) {
        espera->stop();
        espera->deleteLater();
    }
}

QString filaAtual(QDialog* dialogo)
{
    auto* lista = dialogo->findChild<QListWidget*>(DialogoImpressora::NomeFilas);
    QListWidgetItem* item = lista->currentItem();
    // Returns empty when there is no current item, or when the current item is not selected.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

QStringList filasListadas(QDialog* dialogo)
{
    auto* lista = dialogo->findChild<QListWidget*>(DialogoImpressora::NomeFilas);
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->item(i)->data(Qt::UserRole).toString();
    return r;
}

void escolheNaLista(QDialog* dialogo, const QString& fila)
{
    auto* lista = dialogo->findChild<QListWidget*>(DialogoImpressora::NomeFilas);
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->data(Qt::UserRole).toString() == fila)
            lista->setCurrentRow(i);
}

void respondeEscolhaArquivo(const QString& caminho, bool* recusou)
{
    if (recusou)
        *recusou = false;
    auto* espera = new QTimer(qApp);
    espera->setInterval(20);
    // These values live in shared pointers so that every call of the by-value lambda sees the same
    // state. aberto becomes null if the dialog is deleted.
    auto aberto = std::make_shared<QPointer<QFileDialog>>();
    auto digitou = std::make_shared<bool>(false);
    auto voltas = std::make_shared<int>(0);
    QObject::connect(espera, &QTimer::timeout, qApp, [=] {
        QWidget* topo = QApplication::activeModalWidget();
        // A message box, such as the replace-file question, is answered Yes on whichever tick it
        // is the top modal window.
        if (auto* caixa = qobject_cast<QMessageBox*>(topo)) {
            if (QAbstractButton* sim = caixa->button(QMessageBox::Yes))
                sim->click();
            return;
        }
        if (!*digitou) {
            auto* d = qobject_cast<QFileDialog*>(topo);
            if (!d || !d->isVisible())
                return;
            *aberto = d;
            *digitou = true;
            // Not called again while the name is typed and its completions come.
            espera->stop();
            auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nome->selectAll();
            QTest::keyClicks(nome, caminho);
            // What the file dialog does with a name as it is typed (completing it) happens now; its list of
            // completions is let go, as the clerk does with Esc, before Enter.
            QTest::qWait(300);
            espera->start();
            // The dialog may have been deleted during qWait.
            if (!*aberto)
                return;
            if (nome->completer() && nome->completer()->popup()->isVisible())
                QTest::keyClick(nome->completer()->popup(), Qt::Key_Escape);
            // The name as typed, whatever the completions selected on the way, and what Enter does.
            (*aberto)->selectFile(caminho);
            static_cast<QDialog*>(*aberto)->accept();
            return;
        }
        // Still open a while after Enter: the choice was refused.
        if (*aberto && (*aberto)->isVisible() && ++*voltas > 10) {
            if (recusou)
                *recusou = true;
            (*aberto)->reject();
        }
        if (!*aberto || !(*aberto)->isVisible()) {
            espera->stop();
            espera->deleteLater();
        }
    });
    espera->start();
}

void escolheArquivoNoDialogo(QDialog* dialogo, const QString& caminho, bool* recusou)
{
    auto* caixa = dialogo->findChild<QCheckBox*>(DialogoImpressora::NomeArquivo);
    if (!caixa->isChecked())
        QTest::keyClick(caixa, Qt::Key_Space);
    // The answer is armed before the click, because the click may open the modal file choice,
    // which only the timer can answer.
    respondeEscolhaArquivo(caminho, recusou);
    dialogo->findChild<QPushButton*>(DialogoImpressora::NomeEscolhe)->click();
}

} // namespace tavra::teste
