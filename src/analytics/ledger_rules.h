#pragma once

#include "base/money/wide_minor.h"

#include <QStringView>
#include <QtGlobal>

// Counting rules the analytics share.
namespace tallyn::ledger {

// Whether transactions of this category are money invested rather than spent
// or earned. Unknown identifiers read as "other", which is not one.
bool isInvestmentCategory(QStringView categoryId);

// numerator ÷ denominator rounded to the nearest integer, halves away from
// zero; the denominator is above 0.
WideMinor divideRounded(WideMinor numerator, WideMinor denominator);

} // namespace tallyn::ledger
