/*
 * Turns an icon name into the font family and text that draw it. The suffix selects the table and
 * family, a binary search yields the code point, and glyph gives QML an empty value where find has
 * none.
 */
#include "ui/theme/material_icons.h"

#include "ui/theme/material_icon_table.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tallyn {

namespace {

std::optional<char32_t> lookUp(const icon_table::IconEntry *table, std::size_t count, const QByteArray &name)
{
    const std::string_view wanted(name.constData(), std::size_t(name.size()));
    const icon_table::IconEntry *end = table + count;
    // The search depends on the table being in byte order. lower_bound gives the first entry not
    // less than the name, which may be a different icon, so equality is checked afterwards.
    const icon_table::IconEntry *it = std::lower_bound(table, end, wanted,
        [](const icon_table::IconEntry &e, std::string_view n) { return std::string_view(e.name) < n; });
    if (it == end || std::string_view(it->name) != wanted)
        return std::nullopt;
    return it->codePoint;
}

} // namespace

std::optional<IconGlyph> MaterialIcons::find(QStringView name)
{
    static const QLatin1StringView roundedSuffix("_rounded");
    static const QLatin1StringView outlinedSuffix("_outlined");

    const icon_table::IconEntry *table = icon_table::rounded;
    std::size_t count = icon_table::roundedCount;
    const char *family = roundedFamily;
    QStringView base = name;
    // "check_rounded" is looked up as "check" in the rounded table, the same result as for plain
    // "check".
    if (name.endsWith(roundedSuffix)) {
        base = name.chopped(roundedSuffix.size());
    } else if (name.endsWith(outlinedSuffix)) {
        base = name.chopped(outlinedSuffix.size());
        table = icon_table::outlined;
        count = icon_table::outlinedCount;
        family = outlinedFamily;
    }
    const std::optional<char32_t> point = lookUp(table, count, base.toUtf8());
    if (!point)
        return std::nullopt;
    IconGlyph glyph;
    glyph.family = QString::fromLatin1(family);
    // A code point above U+FFFF becomes two UTF-16 units, so the text may have a length of 2.
    glyph.text = QString::fromUcs4(&*point, 1);
    return glyph;
}

IconGlyph MaterialIcons::glyph(const QString &name) const
{
    return find(name).value_or(IconGlyph {});
}

} // namespace tallyn
