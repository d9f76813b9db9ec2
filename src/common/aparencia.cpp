#include "aparencia.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTranslator>

namespace tavra {

namespace {

// Fusion, but the menu bar entry chosen from the keyboard (Alt, then the arrows) or under the mouse
// is marked: Fusion marks one only while its menu is pressed open, so a clerk reaching a screen's
// menu-bar commands (the save of a register, for one) from the keyboard saw no entry chosen.
class Estilo : public QProxyStyle
{
public:
    Estilo() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawControl(ControlElement elemento, const QStyleOption* opcao, QPainter* p,
                     const QWidget* widget) const override
    {
        if (elemento == CE_MenuBarItem && (opcao->state & State_Selected) && (opcao->state & State_Enabled)) {
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opcao)) {
                QStyleOptionMenuItem marcado(*item);
                marcado.state |= State_Sunken;
                QProxyStyle::drawControl(elemento, &marcado, p, widget);
                return;
            }
        }
        QProxyStyle::drawControl(elemento, opcao, p, widget);
    }
};

} // namespace

void aplicaAparencia(QApplication& app)
{
    app.setStyle(new Estilo);
    app.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The system's own dialogs (printer, print preview, file choice) in the store's language, when
    // Qt's Portuguese translations are installed.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    if (!app.findChild<QTranslator*>(QStringLiteral("traducaoQt"))) {
        auto* traducao = new QTranslator(&app);
        traducao->setObjectName(QStringLiteral("traducaoQt"));
        if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(traducao);
        else
            delete traducao;
    }
}

} // namespace tavra
