#pragma once

#include "analytics/period_range.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace tallyn {

// The texts that name a period selection, in the interface's locale (en_US);
// days are written by dateRangeText (base/period_texts.h).

// The period's label, or for a custom selection its days.
QString periodTitle(const PeriodSelection &selection);

// The days a selection covers as of now, "Everything recorded" for all time.
QString periodDates(const PeriodSelection &selection, const QDateTime &now);

// The title on the period button: the label, "Custom range" for custom days.
QString periodButtonTitle(const PeriodSelection &selection);

// One named period offered by the period sheet.
struct PeriodSheetRow {
    ReportPeriod period;
    QString title;
    QString subtitle;
    bool checked;
};

// The named periods of the sheet in their order, without the custom period
// and without all time unless offered; the current period is checked.
std::vector<PeriodSheetRow> periodSheetRows(const PeriodSelection &current, const QDateTime &now, bool offerAllTime);

// The subtitle of the sheet's "Pick dates" row.
QString pickDatesSubtitle(const PeriodSelection &current, const QDateTime &now);

// What the sheet's date-range picker offers: the days it allows and the
// range it opens on (the current custom days, else this month up to today).
struct CustomRangeOffer {
    QDate first;
    QDate last;
    QDate initialStart;
    QDate initialEnd;
};

CustomRangeOffer customRangeOffer(const PeriodSelection &current, const QDateTime &now);

} // namespace tallyn
