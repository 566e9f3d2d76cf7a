/*
 * Registers the compiled-in resource collections and maps the "SimSun" family to installed
 * substitutes; main calls initResources before the QApplication exists and addFontSubstitutes
 * after it.
 */
#include "app/appresources.h"

#include <QFont>
#include <QStringList>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initVeldrinResources()
{
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(lang);
}

namespace Veldrin {

void initResources()
{
    initVeldrinResources();
}

void addFontSubstitutes()
{
    const QStringList substitutes = {
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Noto Sans Mongolian"), QStringLiteral("WenQuanYi Zen Hei"),
    };
    QFont::insertSubstitutions(QStringLiteral("SimSun"), substitutes);
}

} // namespace Veldrin
