#pragma once

#include "features/home/safe_to_spend.h"

#include <QList>
#include <QString>

namespace tallyn {

// One heads-up line of the safe-to-spend card.
struct HeadsUpLine {
    QString text;
    // On pace to pass its limit (the expense colour), else nearing it (the
    // warning colour).
    bool passing = false;

    friend bool operator==(const HeadsUpLine &, const HeadsUpLine &) = default;
};

// Every text and figure of the safe-to-spend card's figures, amounts in the
// base currency (any code; never throws).
struct SafeToSpendView {
    qint64 perDay = 0;
    SpendStatus status = SpendStatus::good;
    // "On track", "Running tight", "Over for this month".
    QString pillText;
    // Under the amount: the days left, or how far the limit is passed.
    QString amountLine;
    // "₹400.00 left of ₹3,000.00" or "₹3,500.00 spent of ₹3,000.00".
    QString leftLine;
    // "Today ₹120.00", in the warning colour when `todayWarning`.
    QString todayText;
    bool todayWarning = false;
    // "Based on your total budget."
    QString basisLine;
    // The month's spending against the limit, 0 to 1.
    double barFraction = 0;
    // The first two heads-ups.
    QList<HeadsUpLine> headsUps;

    static SafeToSpendView of(const SafeToSpend &figures, const QString &currency);
};

QString spendStatusText(SpendStatus status);
QString spendBasisPhrase(SpendBasis basis);
HeadsUpLine headsUpLine(const CategoryHeadsUp &headsUp, const QString &currency, int daysLeft);

} // namespace tallyn
