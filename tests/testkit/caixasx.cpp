/*
 * Answers each modal box that holds the keyboard by typing keys through a TecladoX and keeps the
 * box's text. The rest of the file checks what a save showed, in its box or on its window, against
 * what a test expects. The timer started in the constructor fires every 20 ms while the
 * AtendeCaixas lives, and m_atendida keeps one box from being answered twice.
 */
#include "testkit/caixasx.h"

#include "common/textospadrao.h"
#include "testkit/loja.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

namespace tavra::teste {

AtendeCaixas::AtendeCaixas()
{
    m_olha.setInterval(20);
    QObject::connect(&m_olha, &QTimer::timeout, [this] {
        auto* caixa = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A box is answered only once it is the focused window, so the queued keys reach it and
        // not the window behind it.
        if (!caixa || caixa == m_atendida || QGuiApplication::focusWindow() != caixa->windowHandle())
            return;
        const auto texto = [caixa] {
            if (auto* pergunta = qobject_cast<QMessageBox*>(caixa))
                return pergunta->text();
            auto* entrada = qobject_cast<QInputDialog*>(caixa);
            return entrada ? entrada->labelText() : QString();
        };
        if (!qobject_cast<QMessageBox*>(caixa) && !qobject_cast<QInputDialog*>(caixa))
            return;
        m_atendida = caixa;
        // n is both the box's place in textos and the index of its keys in respostas. A box past
        // the end of respostas gets a lone "\r".
        const qsizetype n = textos.size();
        textos << texto();
        // The text as the box stood when answered: what was typed before it came on screen is named in it as it
        // gets the keyboard.
        QObject::connect(caixa, &QDialog::finished, caixa, [this, n, texto] {
            if (n < textos.size())
                textos[n] = texto();
        });
        teclado.digita(n < respostas.size() ? respostas.at(n) : QStringLiteral("\r"), 1, 300);
        if (n == 0 && !aoAtenderAPrimeira.isEmpty()) {
            // With "041202\r SILVA", the first call gets "041202\r" and the second " SILVA",
            // leading space included.
            const qsizetype espaco = aoAtenderAPrimeira.indexOf(QLatin1Char(' '));
            teclado.digita(aoAtenderAPrimeira.left(espaco), 1, 300);
            teclado.digita(aoAtenderAPrimeira.mid(espaco), 70, 100);
        }
        if (depois)
            depois(int(n), teclado);
    });
    m_olha.start();
}

void confereCaixaDaEspera(const QString& caixa, bool gravou, const QString& naCaixa)
{
    if (gravou) {
        QCOMPARE(caixa, naCaixa);
        return;
    }
    QVERIFY2(caixa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(caixa));
    QVERIFY2(caixa.contains(naCaixa), qPrintable(caixa));
    QVERIFY2(!caixa.contains(QStringLiteral("digitado ou lido")), qPrintable(caixa));
}

QString naJanela(const QWidget* janela)
{
    // The first visible label named naoUsado anywhere in the whole window wins; hidden ones are
    // passed over.
    for (QLabel* l : janela->window()->findChildren<QLabel*>(QStringLiteral("naoUsado")))
        if (l->isVisible())
            return l->text();
    return {};
}

void confereNaTela(const QWidget* janela, const QStringList& naTela)
{
    for (const QString& t : naTela) {
        // Only the first '=' divides name from value, so "X=a=b" compares control X with "a=b".
        const QString nome = t.section(QLatin1Char('='), 0, 0);
        const QString valor = t.section(QLatin1Char('='), 1);
        if (nome == QLatin1String("focus"))
            QCOMPARE(focado(), valor);
        else
            QCOMPARE(texto(janela, nome), valor);
    }
}

} // namespace tavra::teste
