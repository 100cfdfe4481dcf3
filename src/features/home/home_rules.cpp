/*
 * Chooses the home page's arrangement and builds its greeting, subtitle and count texts. The clock
 * time, names and figures all come in as arguments, so nothing here reads the clock or keeps
 * state. greeting() joins the results of greetingWord() and firstName().
 */
#include "features/home/home_rules.h"

#include "base/isolated_text.h"

#include <QStringList>

namespace tallyn {

namespace {

constexpr double twoColumnsFrom = 820;

} // namespace

// An empty wallet takes precedence over the width; a width of exactly 820 already gives two
// columns.
HomeLayout homeLayout(bool hasTransactions, double availableWidth)
{
    if (!hasTransactions)
        return HomeLayout::empty;
    return availableWidth >= twoColumnsFrom ? HomeLayout::twoColumns : HomeLayout::oneColumn;
}

QString greetingWord(const QDateTime &now)
{
    const int hour = now.time().hour();
    if (hour < 12)
        return QStringLiteral("Good morning");
    if (hour < 17)
        return QStringLiteral("Good afternoon");
    return QStringLiteral("Good evening");
}

// A blank name trims to an empty text, and splitting that still gives one empty part, so
// constFirst() has an element to return.
QString firstName(const QString &displayName)
{
    // Split at every single space, as a name with two spaces in a row keeps
    // its first word whole either way.
    return displayName.trimmed().split(QLatin1Char(' ')).constFirst();
}

QString greeting(const QDateTime &now, const QString &displayName)
{
    const QString name = firstName(displayName);
    return name.isEmpty() ? greetingWord(now) : greetingWord(now) + QStringLiteral(", ") + name;
}

QString dashboardSubtitle(const QString &walletName)
{
    return walletName.isEmpty() ? QString() : isolated(walletName) + QStringLiteral(" dashboard");
}

QString heroStatusLine(qint64 netCashFlow, int transactionCount)
{
    // A net flow of exactly 0 counts as saving.
    return (netCashFlow < 0 ? QStringLiteral("Overspending") : QStringLiteral("Saving")) + QStringLiteral(" \u00b7 ")
        + QString::number(transactionCount) + QStringLiteral(" transactions");
}

QString transactionCountCaption(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" transaction") : QStringLiteral(" transactions"));
}

} // namespace tallyn
