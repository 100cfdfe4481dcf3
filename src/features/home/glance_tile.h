#pragma once

#include "analytics/period_range.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace tallyn {

// The spending tiles of the home page, in index order.
enum class GlanceTile { today, yesterday, week, month, year };

inline constexpr std::array<GlanceTile, 5> allGlanceTiles {
    GlanceTile::today, GlanceTile::yesterday, GlanceTile::week, GlanceTile::month, GlanceTile::year};

// The colour a tile stands in: a colour of FinanceColors, or the theme's
// primary colour.
enum class GlanceAccent { expense, gold, warning, primary, refund };

// The name the preference stores and the sheet's keys carry ("yesterday").
QString glanceTileName(GlanceTile tile);
std::optional<GlanceTile> glanceTileNamed(QStringView name);
// "Spent today" ...
QString glanceTileLabel(GlanceTile tile);
// The Material icon's name; the month tile shows the period selector's.
QString glanceTileIcon(GlanceTile tile);
GlanceAccent glanceTileAccent(GlanceTile tile);

// The period a tile covers as of now: the named periods, and for yesterday
// the one calendar day before now's date (across a month or a year).
PeriodSelection glanceTilePeriod(GlanceTile tile, const QDateTime &now);

} // namespace tallyn
