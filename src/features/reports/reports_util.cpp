/*
 * Gives the report cards their tile and bar sizes, their colours and the pages they open. The
 * sizing and colour rules depend on their arguments and fixed tables alone, while both routes go
 * through push, which needs an item that belongs to a QML engine.
 */
#include "features/reports/reports_util.h"

#include "features/reports/insights.h"
#include "features/reports/report_cards.h"
#include "ledger/category.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/control_rules.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>

namespace tallyn {

namespace {

// The transactions of a period (and category), as the transactions list
// shows them under a title.
const char *const transactionsPageUrl = "qrc:/qt/qml/Tallyn/TransactionsPage.qml";
const char *const investmentsPageUrl = "qrc:/qt/qml/Tallyn/InvestmentsPage.qml";

NavigationHandle *push(QQuickItem *context, const char *url, const QVariantMap &properties)
{
    // Without an item or an engine for it there is nothing to load the page with, so the caller
    // gets null.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    return engine ? ControlRules::push(context, sharedComponent(*engine, url), properties) : nullptr;
}

} // namespace

QColor ReportsUtil::categoryColor(const QString &categoryId)
{
    return QColor::fromRgb(Categories::byId(categoryId).color);
}

int ReportsUtil::tileColumns(double width, int columns)
{
    return width >= fullTileGridFrom ? columns : 2;
}

double ReportsUtil::tileWidth(double width, int count)
{
    // Four tiles in 620 pixels lose three gaps of 10, leaving 590 / 4 = 147.5 each; a count of 0
    // returns the full width instead of dividing by it.
    return count > 0 ? (width - (count - 1) * tileSpacing) / count : width;
}

double ReportsUtil::stripWidth(double available, double fraction, double minimum)
{
    // The minimum wins even over the available width, so a strip can be wider than its space.
    return std::max(minimum, available * std::clamp(fraction, 0.0, 1.0));
}

double ReportsUtil::thinBarWidth(double available, double fraction)
{
    // In 200 pixels a fraction of 0.01 would give 2 and is raised to 3, while 0 draws no bar.
    return fraction > 0 ? stripWidth(available, fraction, 3) : 0;
}

QColor ReportsUtil::badgeColor(int tone, const FinanceColors &colors, const QColor &muted)
{
    // QML passes the tone as a plain int; a number outside the enum matches no case and gets the
    // muted colour.
    switch (BadgeTone(tone)) {
    case BadgeTone::up:
        return colors.expense;
    case BadgeTone::down:
        return colors.income;
    case BadgeTone::fresh:
        return colors.warning;
    case BadgeTone::none:
    case BadgeTone::same:
        break;
    }
    return muted;
}

QColor ReportsUtil::insightColor(int tone, const FinanceColors &colors, const QColor &primary)
{
    switch (InsightTone(tone)) {
    case InsightTone::good:
        return colors.income;
    case InsightTone::warning:
        return colors.warning;
    case InsightTone::info:
        break;
    }
    return primary;
}

NavigationHandle *ReportsUtil::openTransactions(
    QQuickItem *context, const PeriodValue &period, const QString &title, const QString &categoryId)
{
    // These keys must match property names of the page; an omitted category is still passed, as an
    // empty string.
    return push(context, transactionsPageUrl,
        {{QStringLiteral("objectName"), QStringLiteral("reportTransactions")}, {QStringLiteral("title"), title},
            {QStringLiteral("initialPeriod"), QVariant::fromValue(period)},
            {QStringLiteral("initialCategoryId"), categoryId}});
}

NavigationHandle *ReportsUtil::openInvestmentsPage(QQuickItem *context)
{
    return push(context, investmentsPageUrl, {});
}

} // namespace tallyn
