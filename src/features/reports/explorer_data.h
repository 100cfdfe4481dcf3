#pragma once

#include "features/finance/category.h"

#include <QList>
#include <QString>

#include <array>

// What the spending explorer charts: the period's spending per category and
// six months of it per category.
namespace tallyn {

// The explorer's chart kinds, in the order of its selector.
enum class ExplorerKind { pie, bar, line };

// "Pie", "Bar", "Line".
QString explorerKindLabel(ExplorerKind kind);

// One category's spending in the period, minor units.
struct ExplorerItem {
    Category category;
    qint64 amount = 0;
};

// One category's spending in each of the last six months, oldest first.
struct ExplorerSeries {
    Category category;
    std::array<qint64, 6> values {};

    qint64 total() const;
};

// A category's name where little room is left: its label up to the first
// blank or "&", cut to n characters ("Food & dining" gives "Food").
QString shortCategoryName(const Category &category, int n);
// The cut that the bar titles use: 7 characters for up to 6 bars, 4 from 7.
int shortNameLength(qsizetype barCount);

} // namespace tallyn
