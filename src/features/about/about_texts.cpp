/*
 * Supplies the fixed English wording of the about page. The functions keep no state and build
 * their text anew on each call, and the header exposes them as constant properties, so QML expects
 * the values not to change while the application runs.
 */
#include "features/about/about_texts.h"

#include "ui/widgets/widget_util.h"

namespace tallyn {

QString AboutTexts::version()
{
    return QStringLiteral("Version ") + QLatin1String(applicationVersion);
}

QStringList AboutTexts::features()
{
    return {
        QStringLiteral("Income, expenses and refunds, with refunds reducing what counts as spent."),
        QStringLiteral("A separate dashboard (wallet) for each currency, so totals are never mixed."),
        QStringLiteral("Monthly budgets per category, with a clear warning as you near the limit."),
        QStringLiteral("Reports for the month and the year, and a spending breakdown by category."),
        QStringLiteral("Works offline and syncs to your account across your devices."),
        QStringLiteral("Sign in with email and password; reset it or delete your account any time."),
        QStringLiteral("Light and dark themes."),
    };
}

// The list order is the order of the steps. The sentences name Settings, the gold + button,
// Budgets, Home and Reports, so a renamed screen or control needs a change here too.
QStringList AboutTexts::steps()
{
    return {
        QStringLiteral("Open Settings and check your first wallet, or add one for another currency."),
        QStringLiteral("Tap the gold + button to add an expense, income or refund."),
        QStringLiteral("Set a monthly limit for a category under Budgets."),
        QStringLiteral("Watch Home and Reports fill in as you go."),
    };
}

QString AboutTexts::notice()
{
    return QStringLiteral("\u00A9 Quendo Labs. Tallyn is made with care by a small, independent studio.");
}

} // namespace tallyn
