#pragma once

#include "base/money/wide_minor.h"

#include <QString>

// Percentages as the report cards write them: worked out in integers and
// rounded to the nearest unit shown, halves away from zero, so a share never
// reads differently from one machine to the next.
namespace tallyn::reports {

// num ÷ den × 100 with one decimal: "4.5", "38.0"; num is 0 or more and
// den above 0.
QString percentOneDecimal(WideMinor num, WideMinor den);
// num ÷ den × 100 as a whole number: "38"; den is above 0.
QString percentWhole(WideMinor num, WideMinor den);

} // namespace tallyn::reports
