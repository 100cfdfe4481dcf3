#pragma once

#include <QDate>
#include <QString>

namespace tallyn {

// Two days as one span in the interface's locale (en_US): 7 Mar 2025 for one
// day, 3 – 9 Mar 2025 within a month, 28 Feb – 6 Mar 2025 within a year,
// 29 Dec 2024 – 4 Jan 2025 across years (an en dash between spaces).
QString dateRangeText(QDate first, QDate last);

} // namespace tallyn
