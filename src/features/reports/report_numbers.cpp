/*
 * Writes ratios as percentage text from one rounded integer division.
 */
#include "features/reports/report_numbers.h"

#include "analytics/ledger_rules.h"

namespace tallyn::reports {

QString percentOneDecimal(WideMinor num, WideMinor den)
{
    // 1 of 22 gives 1000 / 22 = 45 tenths, split into "4.5".
    const qint64 tenths = qint64(ledger::divideRounded(num * 1000, den));
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

QString percentWhole(WideMinor num, WideMinor den)
{
    return QString::number(qint64(ledger::divideRounded(num * 100, den)));
}

} // namespace tallyn::reports
