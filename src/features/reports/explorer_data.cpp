#include "features/reports/explorer_data.h"

#include <numeric>

namespace tallyn {

QString explorerKindLabel(ExplorerKind kind)
{
    switch (kind) {
    case ExplorerKind::pie:
        return QStringLiteral("Pie");
    case ExplorerKind::bar:
        return QStringLiteral("Bar");
    case ExplorerKind::line:
        break;
    }
    return QStringLiteral("Line");
}

qint64 ExplorerSeries::total() const
{
    return std::accumulate(values.begin(), values.end(), qint64(0));
}

QString shortCategoryName(const Category &category, int n)
{
    const QString &label = category.label;
    qsizetype end = 0;
    while (end < label.size() && label[end] != u' ' && label[end] != u'&')
        ++end;
    return label.left(std::min<qsizetype>(end, n));
}

int shortNameLength(qsizetype barCount)
{
    return barCount <= 6 ? 7 : 4;
}

} // namespace tallyn
