/*
 * Loads the bundled fonts into Qt's font database once per process and keeps the path and id of
 * each one that loaded. The same step installs the family substitutions. registeredFamilyOf later
 * searches that record by comparing file contents, so it finds nothing until registerFonts has
 * run.
 */
#include "ui/theme/fonts.h"

#include "ui/theme/app_theme.h"
#include "ui/theme/material_icons.h"

#include <QFont>
#include <QFontDatabase>
#include <QList>
#include <QResource>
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

struct RegisteredFont {
    QString path;
    int id;
};

// Written once, by the first registerFonts, and only read after.
QList<RegisteredFont> &registeredFonts()
{
    static QList<RegisteredFont> fonts;
    return fonts;
}

} // namespace

bool registerFonts()
{
    // The static initialiser runs the lambda on the first call only. Later calls return the stored
    // result, so a failed load is not tried again.
    static const bool loaded = [] {
        bool all = true;
        for (const char *file : fontFiles) {
            const QString path = QStringLiteral(":/assets/fonts/") + QLatin1String(file);
            const int id = QFontDatabase::addApplicationFont(path);
            if (id >= 0)
                registeredFonts().append({path, id});
            // One failure makes the result false for good, but the loop goes on so that the
            // remaining fonts are still registered.
            all = id >= 0 && all;
        }
        QFont::insertSubstitution(QString::fromLatin1(textFamily), QString::fromLatin1(jakartaFamily));
        QFont::insertSubstitution(QString::fromLatin1(displayFamily), QString::fromLatin1(jakartaFamily));
        QFont::insertSubstitution(QString::fromLatin1(tabularDisplayFamily), QString::fromLatin1(tabularTextFamily));
        return all;
    }();
    return loaded;
}

std::optional<QString> registeredFamilyOf(const QByteArray &fontBytes)
{
    for (const RegisteredFont &font : registeredFonts()) {
        const QResource resource(font.path);
        // The size is compared first, which avoids unpacking and comparing the data of fonts that
        // cannot match.
        if (resource.uncompressedSize() != fontBytes.size() || resource.uncompressedData() != fontBytes)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(font.id);
        if (!families.isEmpty())
            return families.constFirst();
    }
    return std::nullopt;
}

} // namespace tallyn
