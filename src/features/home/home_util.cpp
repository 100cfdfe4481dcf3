/*
 * Translates the home page's integer codes into theme colours and its tile enum into maps that QML
 * can read. It holds no state; the palette comes in with each call.
 */
#include "features/home/home_util.h"

#include "features/home/glance_tile.h"
#include "features/home/safe_to_spend.h"

#include <QVariantMap>

namespace tallyn {

QColor HomeUtil::accentColor(int accent, const FinanceColors &colors, const QColor &primary)
{
    switch (GlanceAccent(accent)) {
    case GlanceAccent::expense:
        return colors.expense;
    case GlanceAccent::gold:
        return colors.gold;
    case GlanceAccent::warning:
        return colors.warning;
    case GlanceAccent::primary:
        return primary;
    case GlanceAccent::refund:
        return colors.refund;
    }
    // The cast from int checks nothing, so a number outside the enum matches no case and ends here
    // with the primary colour.
    return primary;
}

QColor HomeUtil::statusColor(int status, const FinanceColors &colors)
{
    switch (SpendStatus(status)) {
    case SpendStatus::good:
        return colors.income;
    case SpendStatus::tight:
        return colors.warning;
    case SpendStatus::over:
        return colors.expense;
    }
    // A number outside the enum gets the same colour as a good status.
    return colors.income;
}

QVariantList HomeUtil::glanceTiles()
{
    QVariantList tiles;
    for (const GlanceTile tile : allGlanceTiles) {
        tiles.append(QVariantMap {{QStringLiteral("name"), glanceTileName(tile)},
            {QStringLiteral("label"), glanceTileLabel(tile)}, {QStringLiteral("icon"), glanceTileIcon(tile)}});
    }
    return tiles;
}

} // namespace tallyn
