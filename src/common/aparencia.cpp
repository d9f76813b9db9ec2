#include "aparencia.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

namespace tavra {

void aplicaAparencia(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
