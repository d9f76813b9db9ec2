/*
 * Draws the shell's pictures in code instead of loading files: a left-to-right gradient banner, a
 * rounded tile with one letter, and icons that mix the style's standard icons with those tiles.
 * Picture buttons get an icon sized from their current height plus a tool tip. ligaGravaVolta
 * wires a data screen's save and close buttons and matching menu entries to the same actions, so
 * the screen must already hold buttons named "Command16" and "Command7" when it is called.
 */
#include "app/imagens.h"

#include "common/formulario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace tavra::shell {

QPixmap imagemFaixa(const QColor& cor)
{
    // The pixmap is not filled first; fillRect over the whole rect covers every pixel. The
    // gradient runs from darker(160) to lighter(130) of the colour.
    QPixmap p(1200, 150);
    QPainter g(&p);
    QLinearGradient grad(0, 0, p.width(), 0);
    grad.setColorAt(0, cor.darker(160));
    grad.setColorAt(1, cor.lighter(130));
    g.fillRect(p.rect(), grad);
    return p;
}

QPixmap imagemModulo(const QColor& cor, const QString& letra)
{
    QPixmap p(130, 130);
    // Transparent, so outside the rounded rectangle inset by 4 pixels the label's background shows
    // through.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(p.rect().adjusted(4, 4, -4, -4), 24, 24);
    QFont f = g.font();
    f.setPixelSize(70);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(p.rect(), Qt::AlignCenter, letra);
    return p;
}

void botaoImagem(QAbstractButton* botao, const QIcon& ic, const QString& dica)
{
    botao->setIcon(ic);
    // Icon edge is button height minus 12, never below 16: a 40-pixel button gets 28x28, a
    // 20-pixel one 16x16 rather than 8. The height is read now, so a button resized later keeps
    // this icon size.
    botao->setIconSize(QSize(qMax(16, botao->height() - 12), qMax(16, botao->height() - 12)));
    botao->setToolTip(dica);
}

QIcon icone(Icone i)
{
    QStyle* s = QApplication::style();
    switch (i) {
    case Icone::Grava:
        return s->standardIcon(QStyle::SP_DialogSaveButton);
    case Icone::Volta:
        return s->standardIcon(QStyle::SP_ArrowBack);
    case Icone::Avanca:
        return s->standardIcon(QStyle::SP_ArrowForward);
    case Icone::Ajuda:
        return s->standardIcon(QStyle::SP_DialogHelpButton);
    case Icone::Conecta:
        return s->standardIcon(QStyle::SP_DriveNetIcon);
    case Icone::Sair:
        return s->standardIcon(QStyle::SP_DialogCloseButton);
    case Icone::Cadastros:
        return QIcon(imagemModulo(QColor(40, 120, 200), QStringLiteral("C")));
    case Icone::Vendas:
        return QIcon(imagemModulo(QColor(40, 160, 80), QStringLiteral("V")));
    case Icone::Financeiro:
        return QIcon(imagemModulo(QColor(200, 140, 30), QStringLiteral("F")));
    case Icone::Operacional:
        return QIcon(imagemModulo(QColor(130, 70, 160), QStringLiteral("O")));
    case Icone::Senha:
        return s->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    // Reached only for a value outside the listed enumerators; the result is a null icon.
    return {};
}

void ligaGravaVolta(QMainWindow* tela, const QString& legendaGrava, const QString& nomeGrava, const QString& nomeVolta,
                    const std::function<void()>& grava)
{
    auto* gravar = tela->findChild<QPushButton*>(QStringLiteral("Command16"));
    auto* voltar = tela->findChild<QPushButton*>(QStringLiteral("Command7"));
    botaoImagem(gravar, icone(Icone::Grava), QStringLiteral("Grava"));
    botaoImagem(voltar, icone(Icone::Volta), QStringLiteral("Volta"));
    // Button and menu entry call the same grava; with tela as context the connection ends when the
    // screen is destroyed.
    QObject::connect(gravar, &QPushButton::clicked, tela, grava);
    QObject::connect(voltar, &QPushButton::clicked, tela, &QWidget::close);
    montaMenu(tela,
              {{nomeGrava, legendaGrava, grava}, {nomeVolta, QStringLiteral("Volta"), [tela] { tela->close(); }}});
}

void mostraImagem(QLabel* imagem, const QPixmap& pixmap)
{
    imagem->setPixmap(pixmap);
}

} // namespace tavra::shell
