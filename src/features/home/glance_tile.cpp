/*
 * Maps each spending tile to its stored name, label, icon, accent and period through one switch
 * per property. The switches have no default branch, which lets a compiler warn when a new tile is
 * not handled; the return after each one covers values outside the enumeration. A new tile also
 * has to join allGlanceTiles, or the lookup by name and the loops over all tiles pass it by.
 */
#include "features/home/glance_tile.h"

#include "base/calendar.h"

namespace tallyn {

// These names are written to the preferences, so changing one makes a tile hidden under the old
// name appear again.
QString glanceTileName(GlanceTile tile)
{
    switch (tile) {
    case GlanceTile::today:
        return QStringLiteral("today");
    case GlanceTile::yesterday:
        return QStringLiteral("yesterday");
    case GlanceTile::week:
        return QStringLiteral("week");
    case GlanceTile::month:
        return QStringLiteral("month");
    case GlanceTile::year:
        return QStringLiteral("year");
    }
    return {};
}

// Searches through glanceTileName, so the two directions cannot drift apart. The match is exact,
// including case: "Week" finds nothing.
std::optional<GlanceTile> glanceTileNamed(QStringView name)
{
    for (const GlanceTile tile : allGlanceTiles) {
        if (glanceTileName(tile) == name)
            return tile;
    }
    return std::nullopt;
}

QString glanceTileLabel(GlanceTile tile)
{
    switch (tile) {
    case GlanceTile::today:
        return QStringLiteral("Spent today");
    case GlanceTile::yesterday:
        return QStringLiteral("Spent yesterday");
    case GlanceTile::week:
        return QStringLiteral("Spent this week");
    case GlanceTile::month:
        return QStringLiteral("Spent this month");
    case GlanceTile::year:
        return QStringLiteral("Spent this year");
    }
    return {};
}

QString glanceTileIcon(GlanceTile tile)
{
    switch (tile) {
    case GlanceTile::today:
        return QStringLiteral("today_rounded");
    case GlanceTile::yesterday:
        return QStringLiteral("history_rounded");
    case GlanceTile::week:
        return QStringLiteral("date_range_rounded");
    case GlanceTile::month:
        return QStringLiteral("calendar_month_rounded");
    case GlanceTile::year:
        return QStringLiteral("event_rounded");
    }
    return {};
}

GlanceAccent glanceTileAccent(GlanceTile tile)
{
    switch (tile) {
    case GlanceTile::today:
        return GlanceAccent::expense;
    case GlanceTile::yesterday:
        return GlanceAccent::gold;
    case GlanceTile::week:
        return GlanceAccent::warning;
    case GlanceTile::month:
        return GlanceAccent::primary;
    case GlanceTile::year:
        return GlanceAccent::refund;
    }
    return GlanceAccent::primary;
}

// Only yesterday needs now; the other tiles return a named period that carries no dates from here.
PeriodSelection glanceTilePeriod(GlanceTile tile, const QDateTime &now)
{
    switch (tile) {
    case GlanceTile::today:
        return PeriodSelection(ReportPeriod::today);
    case GlanceTile::yesterday: {
        const QDate today = now.date();
        // On the first of a month this asks for day 0, which makeDate carries back: 1 January 2025
        // gives 31 December 2024. The same date as start and end makes a range of one day.
        const QDate yesterday = calendar::makeDate(today.year(), today.month(), today.day() - 1);
        return PeriodSelection::custom(yesterday, yesterday);
    }
    case GlanceTile::week:
        return PeriodSelection(ReportPeriod::thisWeek);
    case GlanceTile::month:
        return PeriodSelection(ReportPeriod::thisMonth);
    case GlanceTile::year:
        return PeriodSelection(ReportPeriod::thisYear);
    }
    return PeriodSelection(ReportPeriod::thisMonth);
}

} // namespace tallyn
