#include "testkit/caixasx.h"

#include <QApplication>
#include <QMessageBox>

namespace tavra::teste {

AtendeCaixas::AtendeCaixas()
{
    m_olha.setInterval(20);
    QObject::connect(&m_olha, &QTimer::timeout, [this] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa || caixa == m_atendida || QGuiApplication::focusWindow() != caixa->windowHandle())
            return;
        m_atendida = caixa;
        const qsizetype n = textos.size();
        textos << caixa->text();
        teclado.digita(n < respostas.size() ? respostas.at(n) : QStringLiteral("\r"), 1, 50);
        if (n == 0 && !aoAtenderAPrimeira.isEmpty()) {
            const qsizetype espaco = aoAtenderAPrimeira.indexOf(QLatin1Char(' '));
            teclado.digita(aoAtenderAPrimeira.left(espaco), 1, 300);
            teclado.digita(aoAtenderAPrimeira.mid(espaco), 70, 100);
        }
    });
    m_olha.start();
}

} // namespace tavra::teste
