/*
 * Prepares what the pie, bar and line charts and their readout draw. compute() works in two
 * stages: m_data is rebuilt from the ledger only when m_dataStale is set, while m_items and
 * m_series are filtered from it by the hidden categories on each run. The selection is a position,
 * into m_series for the line chart and into m_items for the others, so it is cleared when the kind
 * or the filter changes. User actions go through invalidateNow(), and getters that read computed
 * data call ensure() first, directly or through readoutSelected().
 */
#include "features/reports/spending_explorer_model.h"

#include "base/date_patterns.h"
#include "base/money/money.h"

#include <QVariantMap>

#include <algorithm>
#include <numeric>

namespace tallyn {

namespace {

QColor categoryColor(const Category &category)
{
    // fromRgb() ignores any alpha in the value, so the colour starts opaque; callers set their own
    // alpha.
    return QColor::fromRgb(category.color);
}

QVariantMap entry(std::initializer_list<std::pair<const char *, QVariant>> fields)
{
    QVariantMap map;
    for (const auto &[key, value] : fields)
        map.insert(QString::fromLatin1(key), value);
    return map;
}

qint64 itemsSum(const QList<ExplorerItem> &items)
{
    // The start value fixes the type of the sum: a plain 0 would add up in int and cut large
    // amounts short.
    return std::accumulate(
        items.begin(), items.end(), qint64(0), [](qint64 sum, const ExplorerItem &item) { return sum + item.amount; });
}

} // namespace

SpendingExplorerModel::SpendingExplorerModel(QObject *parent) : SnapshotModel(parent)
{
    // setSnapshot() emits this signal before it invalidates, so the flag is set by the time
    // compute() runs for the new snapshot. Without it only the filters would run again, over the
    // old data.
    connect(this, &SnapshotModel::snapshotChanged, this, [this] { m_dataStale = true; });
}

void SpendingExplorerModel::setTotals(const QVariantList &totals)
{
    if (totals == m_totalsList)
        return;
    // The list is kept as given for the comparison above and for totals(); m_totals is the parsed
    // form that compute() uses. An entry without an amount counts as 0.
    m_totalsList = totals;
    m_totals.clear();
    for (const QVariant &value : totals) {
        const QVariantMap map = value.toMap();
        m_totals.append(
            {map.value(QStringLiteral("category")).toString(), qint64(map.value(QStringLiteral("amount")).toDouble())});
    }
    m_dataStale = true;
    emit totalsChanged();
    invalidate();
}

void SpendingExplorerModel::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
    // Only footer() shows the title, and it is told through `changed`. m_dataStale stays as it is,
    // so the months are not summed again.
    invalidate();
}

void SpendingExplorerModel::setTrackColor(const QColor &color)
{
    if (color == m_trackColor)
        return;
    m_trackColor = color;
    emit colorsChanged();
    // The colour is written into each bar by barGroups(), so the groups have to be read again.
    invalidateNow();
}

void SpendingExplorerModel::setRingColor(const QColor &color)
{
    if (color == m_ringColor)
        return;
    m_ringColor = color;
    emit colorsChanged();
    invalidateNow();
}

void SpendingExplorerModel::setYaw(double yaw)
{
    if (yaw == m_yaw)
        return;
    // No figure depends on the yaw, so turning the view does not invalidate anything.
    m_yaw = yaw;
    emit yawChanged();
}

QVariantList SpendingExplorerModel::kinds()
{
    return {entry({{"value", int(Kind::Pie)}, {"label", explorerKindLabel(ExplorerKind::pie)}, {"icon", "pie_chart"}}),
        entry({{"value", int(Kind::Bar)}, {"label", explorerKindLabel(ExplorerKind::bar)}, {"icon", "bar_chart"}}),
        entry({{"value", int(Kind::Line)}, {"label", explorerKindLabel(ExplorerKind::line)}, {"icon", "show_chart"}})};
}

QVariantList SpendingExplorerModel::chips() const
{
    ensure();
    QVariantList chips;
    // Goes by the chip order and not by m_items, so a hidden category keeps its chip and can be
    // switched on again.
    for (const QString &id : m_data.chipOrder) {
        const Category &category = Categories::byId(id);
        chips.append(entry({{"category", id}, {"label", category.label}, {"color", categoryColor(category)},
            {"selected", !m_hidden.contains(id)}}));
    }
    return chips;
}

QVariantList SpendingExplorerModel::items() const
{
    ensure();
    QVariantList list;
    for (const ExplorerItem &item : m_items)
        list.append(entry({{"category", item.category.id}, {"amount", double(item.amount)}}));
    return list;
}

QVariantList SpendingExplorerModel::series() const
{
    ensure();
    QVariantList list;
    for (const ExplorerSeries &entry : m_series) {
        QVariantList values;
        for (qint64 value : entry.values)
            values.append(double(value));
        list.append(QVariantMap {{QStringLiteral("category"), entry.category.id}, {QStringLiteral("values"), values}});
    }
    return list;
}

QStringList SpendingExplorerModel::monthLabels() const
{
    ensure();
    QStringList labels;
    for (const QDateTime &start : m_data.monthStarts)
        labels.append(date_patterns::format(start.date(), u"MMM"));
    return labels;
}

bool SpendingExplorerModel::nothingToChart() const
{
    ensure();
    return hasNothingToChart(m_kind, m_items.size(), m_series.size());
}

QVariantList SpendingExplorerModel::pieSections() const
{
    ensure();
    QVariantList sections;
    // An empty selection equals no position, so every section then keeps the radius of 34.
    for (int i = 0; i < m_items.size(); ++i) {
        sections.append(entry({{"value", double(m_items[i].amount)}, {"color", colorOf(m_items[i].category, i)},
            {"radius", m_selection.index == i ? 46 : 34}}));
    }
    return sections;
}

QString SpendingExplorerModel::centerLabel() const
{
    ensure();
    // The selection outlives new inputs and may point past a list that became shorter; the centre
    // then shows the sum of the visible items under "Spent".
    const int index = selectedIndex();
    return index >= 0 && index < m_items.size() ? m_items[index].category.label : QStringLiteral("Spent");
}

QString SpendingExplorerModel::centerAmount() const
{
    ensure();
    const int index = selectedIndex();
    const qint64 amount = index >= 0 && index < m_items.size() ? m_items[index].amount : itemsSum(m_items);
    return Money::displayCompact(amount, snapshot().currency);
}

QVariantList SpendingExplorerModel::barGroups() const
{
    ensure();
    const double maxY = barMaxY();
    const int nameLength = shortNameLength(m_items.size());
    // Up to 8 bars are 22 wide, more are 16; the selected one gains 6, making 28 or 22. Each track
    // reaches the top of the axis.
    const double width = m_items.size() <= 8 ? 22 : 16;
    QVariantList groups;
    for (int i = 0; i < m_items.size(); ++i) {
        const QVariantMap rod = entry({{"to", double(m_items[i].amount)}, {"color", colorOf(m_items[i].category, i)},
            {"width", m_selection.index == i ? width + 6 : width}, {"topRadius", 7}, {"track", m_trackColor},
            {"trackTo", maxY}});
        groups.append(
            entry({{"rods", QVariantList {rod}}, {"label", shortCategoryName(m_items[i].category, nameLength)}}));
    }
    return groups;
}

double SpendingExplorerModel::barMaxY() const
{
    ensure();
    qint64 max = 0;
    for (const ExplorerItem &item : m_items)
        max = std::max(max, item.amount);
    // Leaves 15% of room above the tallest bar: 1000 gives 1150. Without items the result is 0.
    return double(max) * 1.15;
}

QVariantList SpendingExplorerModel::lines() const
{
    ensure();
    QVariantList lines;
    for (int s = 0; s < m_series.size(); ++s) {
        const bool selected = m_selection.index == s;
        const QColor color = categoryColor(m_series[s].category);
        QVariantList values;
        QVariantList dots;
        // The six values are read by index without a check, so each series must hold at least six.
        // A dot grows to 7 only when both its line and its month are selected; a line selected
        // without a month keeps all its dots at 3.5.
        for (int m = 0; m < 6; ++m) {
            values.append(double(m_series[s].values[m]));
            dots.append(selected && m_selection.month == m ? 7.0 : 3.5);
        }
        // The fill lies under the selected line only; the others pass an empty value. Dots take
        // the full colour even where colorOf() dims their line.
        QColor fill = color;
        fill.setAlphaF(0.14f);
        lines.append(entry({{"values", values}, {"color", colorOf(m_series[s].category, s)},
            {"width", selected ? 4.0 : 2.5}, {"fill", selected ? QVariant(fill) : QVariant()}, {"dots", dots},
            {"dotColor", color}, {"ring", m_ringColor}, {"ringWidth", 2}}));
    }
    return lines;
}

double SpendingExplorerModel::lineMaxY() const
{
    ensure();
    qint64 max = 0;
    // Each series needs at least one value, since the result of max_element is read directly.
    for (const ExplorerSeries &entry : m_series)
        max = std::max(max, *std::max_element(entry.values.begin(), entry.values.end()));
    return double(max) * 1.15;
}

bool SpendingExplorerModel::readoutSelected() const
{
    ensure();
    const int index = selectedIndex();
    // The position is checked against the list that the current kind draws from. The other readout
    // getters call this first, which also brings the lists up to date before they index them.
    return index >= 0 && index < (m_kind == ExplorerKind::line ? m_series.size() : m_items.size());
}

QColor SpendingExplorerModel::readoutColor() const
{
    if (!readoutSelected())
        return {};
    const int index = selectedIndex();
    return categoryColor(m_kind == ExplorerKind::line ? m_series[index].category : m_items[index].category);
}

QString SpendingExplorerModel::readoutLabel() const
{
    if (!readoutSelected())
        return {};
    const int index = selectedIndex();
    return m_kind == ExplorerKind::line ? m_series[index].category.label : m_items[index].category.label;
}

QString SpendingExplorerModel::readoutDetail() const
{
    if (!readoutSelected())
        return {};
    const int index = selectedIndex();
    if (m_kind == ExplorerKind::line)
        return explorerSeriesDetail(m_series[index], m_selection.month, m_data.monthStarts, snapshot().currency);
    // The sum covers the visible items only, so hiding a category changes what the amount is
    // compared with.
    return explorerItemDetail(m_items[index].amount, itemsSum(m_items), snapshot().currency);
}

QString SpendingExplorerModel::hint() const
{
    return m_show3d ? QStringLiteral("Tap to select · drag to rotate") : QStringLiteral("Tap to select");
}

QString SpendingExplorerModel::footer() const
{
    return m_kind == ExplorerKind::line ? QStringLiteral("Last 6 months") : QStringLiteral("Period: ") + m_title;
}

void SpendingExplorerModel::chooseKind(Kind kind)
{
    // The cast holds because the values of Kind are defined from ExplorerKind. Choosing the
    // current kind again still clears the selection.
    m_kind = ExplorerKind(kind);
    m_selection = {};
    invalidateNow();
}

void SpendingExplorerModel::setShow3d(bool on)
{
    m_show3d = on;
    m_selection = {};
    invalidateNow();
}

void SpendingExplorerModel::setCategoryShown(const QString &category, bool shown)
{
    // Hiding a category twice stores it once. The selection has to go because filtering shifts
    // positions: with A, B and C shown and C selected at 2, hiding A moves C to 1.
    if (shown)
        m_hidden.removeAll(category);
    else if (!m_hidden.contains(category))
        m_hidden.append(category);
    m_selection = {};
    invalidateNow();
}

void SpendingExplorerModel::tapSection(int position)
{
    // A second tap on the selected position clears it, as does a tap beside the chart's parts.
    if (position < 0 || m_selection.index == position)
        setSelection({});
    else
        setSelection({position, std::nullopt});
}

void SpendingExplorerModel::tapLines(double x, double y, double w, double h)
{
    // The hit test reads m_series directly, so the lines must be current first. A tap on another
    // month of the same line moves the selection; only the same line and month clears it.
    ensure();
    const auto hit = explorerLineHit(m_series, QPointF(x, y), w, h);
    if (!hit || (m_selection.index == hit->first && m_selection.month == hit->second))
        setSelection({});
    else
        setSelection({hit->first, hit->second});
}

void SpendingExplorerModel::select(int index, int month)
{
    // Turns -1 back into "none", the reverse of selectedIndex() and selectedMonth(). The upper
    // bound is not checked here; the getters check it when they read.
    setSelection(
        {index >= 0 ? std::optional<int>(index) : std::nullopt, month >= 0 ? std::optional<int>(month) : std::nullopt});
}

void SpendingExplorerModel::compute()
{
    if (m_dataStale) {
        m_dataStale = false;
        ++m_preparations;
        const LedgerSnapshot &data = snapshot();
        // The six months end with the month of now.
        const QDate today = data.now.date();
        // Through May the month number drops to 0 or below and relies on monthRange() to carry
        // into the year before: February gives 2 - 5 = -3, which is September.
        const Instant first = PeriodRange::monthRange(today.year(), today.month() - 5).startInstant();
        m_data = ExplorerData::build(data.currency, data.now, data.since(first), m_totals);
    }
    // Runs even when the data is current, because a changed m_hidden also leads here.
    m_items = m_data.items(m_hidden);
    m_series = m_data.series(m_hidden);
}

void SpendingExplorerModel::setSelection(const scene3d::Selection &selection)
{
    // An unchanged selection is not announced, so tapping an empty spot with nothing selected
    // redraws nothing.
    if (selection == m_selection)
        return;
    m_selection = selection;
    invalidateNow();
}

QColor SpendingExplorerModel::colorOf(const Category &category, int position) const
{
    QColor color = categoryColor(category);
    // With no selection every part keeps its full colour; otherwise all but the selected position
    // fade to 0.4.
    if (hasSelection() && m_selection.index != position)
        color.setAlphaF(float(dimmedAlpha));
    return color;
}

} // namespace tallyn
