#pragma once

#include "base/money/wide_minor.h"
#include "ledger/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <span>

// The spending calendar: one month of days, weeks from Monday, each day
// tinted by its net spending against the month's most expensive day.
namespace tallyn {

struct SpendingDay {
    QDate date;
    // Spending minus refunds; 0 or less is a day without spending.
    qint64 net = 0;
    // Transactions of the currency on the day, of every type.
    int count = 0;
    // net ÷ the month's largest daily net spending; 0 when nothing was
    // spent, below 0 where refunds exceed the spending.
    double intensity = 0;
    bool isToday = false;
    bool isFuture = false;
};

struct CalendarMonth {
    QDate first;
    QList<SpendingDay> days;
    // The largest daily net spending, 0 when none is above 0.
    qint64 max = 0;
    // The net spending of all days, days after today included.
    qint64 total = 0;
    // Days up to today without spending.
    int free = 0;
    // The month holds today: there is no next month to step to.
    bool isCurrent = false;
    // Empty squares before the 1st: 0 for a Monday up to 6 for a Sunday.
    int leading = 0;

    static CalendarMonth build(
        const QString &currency, QDate first, const QDateTime &now, std::span<const Transaction> transactions);
};

// "December 2026".
QString calendarTitle(QDate first);
// "₹1,500.00 spent · 4 no-spend days" ("day" for exactly one).
QString calendarSummary(qint64 total, int free, const QString &currency);
// A day's net spending in the compact form without the currency's symbol
// and white space: "1.5K" for ₹1,500.00.
QString calendarAmountText(qint64 net, const QString &currency);
// What a day cell is announced as: "Dec 15: ₹1,500.00" or "Dec 15: no spending".
QString calendarDayLabel(const SpendingDay &day, const QString &currency);
// The title of a day's transactions: "Tue, 15 Dec 2026".
QString calendarDayTitle(QDate date);

} // namespace tallyn
