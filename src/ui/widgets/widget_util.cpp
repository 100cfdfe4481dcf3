#include "ui/widgets/widget_util.h"

#include "base/money/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallyn {

WidgetUtil::BudgetLevel WidgetUtil::budgetLevel(double fraction)
{
    if (fraction >= 1.0)
        return BudgetLevel::Over;
    if (fraction >= 0.75)
        return BudgetLevel::Warning;
    return BudgetLevel::Normal;
}

QColor WidgetUtil::budgetFillColor(double fraction, const FinanceColors &colors, const QColor &primary)
{
    switch (budgetLevel(fraction)) {
    case BudgetLevel::Over:
        return colors.expense;
    case BudgetLevel::Warning:
        return colors.warning;
    case BudgetLevel::Normal:
        break;
    }
    return primary;
}

double WidgetUtil::budgetFillFraction(double fraction)
{
    if (std::isnan(fraction))
        return 0.0;
    return std::clamp(fraction, 0.0, 1.0);
}

qint64 WidgetUtil::wholeMinorUnits(double minorUnits)
{
    // 2^63 is the first double past the largest amount; llround is undefined
    // beyond the range.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(minorUnits))
        return 0;
    if (minorUnits >= limit)
        return std::numeric_limits<qint64>::max();
    if (minorUnits <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::llround(minorUnits));
}

QString WidgetUtil::runningMoneyText(double minorUnits, const QString &currency, bool showSign)
{
    return Money::display(wholeMinorUnits(minorUnits), currency, showSign);
}

QString WidgetUtil::compactMoneyText(double minorUnits, const QString &currency)
{
    return Money::displayCompact(wholeMinorUnits(minorUnits), currency);
}

double WidgetUtil::appearProgress(double controllerValue, int delayMs, int durationMs)
{
    const int total = delayMs + durationMs;
    if (total <= 0)
        return 1.0;
    const double begin = double(delayMs) / total;
    const double x = std::clamp((controllerValue - begin) / (1.0 - begin), 0.0, 1.0);
    const double eased = 1.0 - std::pow(1.0 - x, 3);
    // The curve's last steps are smaller than the software renderer tells
    // apart from the opacity before them (about 1e-5): an entrance whose
    // last frame fell there would leave its content drawn just short of
    // opaque for good, where text takes a far slower path. So the entrance
    // is done once it is within 1e-4 of its end, which no eye can tell.
    return eased > 1.0 - 1e-4 ? 1.0 : eased;
}

QUrl WidgetUtil::makerLogoSource(const QVariant &onDark, bool themeDark)
{
    const bool dark = onDark.isValid() && !onDark.isNull() ? onDark.toBool() : themeDark;
    return QUrl(dark ? QStringLiteral("qrc:/assets/images/quendo-labs-dark.png")
                     : QStringLiteral("qrc:/assets/images/quendo-labs.png"));
}

QString WidgetUtil::footerText()
{
    return QStringLiteral("Made with care by Quendo Labs") + QStringLiteral("  \u00B7  Version ")
        + QLatin1String(applicationVersion);
}

} // namespace tallyn
