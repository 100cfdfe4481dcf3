/*
 * Loads the bundled fonts into Qt's font database and sets up family fallbacks. The work runs in
 * the initialiser of a local static, so later calls return the first result, even a failure,
 * without trying again. The font database needs the GUI application object to exist first.
 */
#include "core/theme/fonts.h"

#include "core/theme/app_theme.h"
#include "core/theme/material_icons.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace tallyn {

namespace {

const char *const fontFiles[] = {
    "Sora.ttf",
    "Sora-SemiBold.ttf",
    "Sora-Bold.ttf",
    "PlusJakartaSans.ttf",
    "PlusJakartaSans-Medium.ttf",
    "PlusJakartaSans-SemiBold.ttf",
    "PlusJakartaSans-Bold.ttf",
    "PlusJakartaSans-ExtraBold.ttf",
    "SoraTabular-Bold.ttf",
    "PlusJakartaSansTabular.ttf",
    "PlusJakartaSansTabular-Medium.ttf",
    "PlusJakartaSansTabular-SemiBold.ttf",
    "PlusJakartaSansTabular-Bold.ttf",
    "PlusJakartaSansTabular-ExtraBold.ttf",
    "MaterialIconsRound.ttf",
    "MaterialIconsOutlined.ttf",
};

const char *const jakartaFamily = "Plus Jakarta Sans";

} // namespace

bool registerFonts()
{
    static const bool loaded = [] {
        bool all = true;
        for (const char *file : fontFiles) {
            const QString path = QStringLiteral(":/assets/fonts/") + QLatin1String(file);
            // The load stands left of "&&", so the remaining files are still loaded after one
            // fails.
            all = QFontDatabase::addApplicationFont(path) >= 0 && all;
        }
        // Qt consults a substitution when the requested family is missing, so these do not
        // override a loaded font of that name.
        QFont::insertSubstitution(QString::fromLatin1(textFamily), QString::fromLatin1(jakartaFamily));
        QFont::insertSubstitution(QString::fromLatin1(displayFamily), QString::fromLatin1(jakartaFamily));
        QFont::insertSubstitution(QString::fromLatin1(tabularDisplayFamily), QString::fromLatin1(tabularTextFamily));
        return all;
    }();
    return loaded;
}

} // namespace tallyn
