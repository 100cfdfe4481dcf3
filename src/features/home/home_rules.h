#pragma once

#include <QDateTime>
#include <QString>

namespace tallyn {

// How the home page lays its blocks out.
enum class HomeLayout {
    empty, // the wallet has no transaction: greeting, period and invitation
    oneColumn,
    twoColumns, // from 820 pixels of width
};

HomeLayout homeLayout(bool hasTransactions, double availableWidth);

// "Good morning" before 12, "Good afternoon" from 12 to 16, "Good evening"
// from 17, by the hour of the local time now.
QString greetingWord(const QDateTime &now);
// The first word of a display name, blanks around it removed; empty for an
// empty or blank name.
QString firstName(const QString &displayName);
// "Good morning, Asha", or the word alone without a first name.
QString greeting(const QDateTime &now, const QString &displayName);
// "Personal dashboard"; empty for a wallet without a name.
QString dashboardSubtitle(const QString &walletName);

// "Saving · 12 transactions" ("Overspending" below 0; the same word for one
// transaction).
QString heroStatusLine(qint64 netCashFlow, int transactionCount);
// "0 transactions", "1 transaction", "2 transactions".
QString transactionCountCaption(int count);

} // namespace tallyn
