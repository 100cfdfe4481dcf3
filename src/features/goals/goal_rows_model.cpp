/*
 * Presents goals as a flat list model, with most texts worked out when a role is read and the
 * status lines prepared beforehand. update() is the single way in: it takes the new goals and the
 * current time, and either resets the model or reports just the rows that differ. The goals and
 * their status lines are two parallel lists that must keep the same length and order, because
 * data() reads both with one row number.
 */
#include "features/goals/goal_rows_model.h"

#include "base/money/currencies.h"
#include "base/money/money.h"
#include "features/goals/goal_texts.h"

namespace tallyn {

GoalRowsModel::GoalRowsModel(QObject *parent) : QAbstractListModel(parent)
{
}

int GoalRowsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a row of this list, and rows have no children.
    return parent.isValid() ? 0 : int(m_goals.size());
}

QVariant GoalRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Goal &goal = m_goals.at(index.row());
    const bool reached = goal.savedMinor() >= goal.targetMinor();
    switch (role) {
    case GoalIdRole:
        return goal.id();
    case NameRole:
        return goal.name();
    case IconRole:
        // A reached goal shows the check mark in place of its chosen icon.
        return reached ? QStringLiteral("check_rounded") : GoalIcons::of(goal.icon()).icon;
    case ReachedRole:
        return reached;
    case ProgressRole:
        return goal.progress();
    case PercentTextRole:
        return QString::number(goalPercent(goal)) + QLatin1Char('%');
    case AmountsTextRole:
        return Money::display(goal.savedMinor(), goal.currency()) + QStringLiteral(" of ")
            + Money::display(goal.targetMinor(), goal.currency());
    case StatusLineRole:
        return m_statusLines.at(index.row());
    case EditableRole:
        // Without a known currency the goal's amounts cannot be parsed from a form, so it is not
        // offered for editing.
        return Currencies::find(goal.currency()) != nullptr;
    default:
        return {};
    }
}

QHash<int, QByteArray> GoalRowsModel::roleNames() const
{
    return {{GoalIdRole, "goalId"}, {NameRole, "name"}, {IconRole, "icon"}, {ReachedRole, "reached"},
        {ProgressRole, "progress"}, {PercentTextRole, "percentText"}, {AmountsTextRole, "amountsText"},
        {StatusLineRole, "statusLine"}, {EditableRole, "editable"}};
}

void GoalRowsModel::update(const QList<Goal> &goals, Instant now)
{
    QList<QString> lines;
    lines.reserve(goals.size());
    // Worked out for all goals up front because a line depends on the time as well: a goal that
    // has not changed can still get a new line when its date passes.
    for (const Goal &goal : goals)
        lines.append(goalStatusLine(goal, now));
    // Compares ids by position, so a reordering counts as a change of structure: ids a, b becoming
    // b, a lead to a reset, as does an added or removed goal.
    bool sameIds = goals.size() == m_goals.size();
    for (qsizetype row = 0; sameIds && row < goals.size(); ++row)
        sameIds = goals.at(row).id() == m_goals.at(row).id();
    if (!sameIds) {
        beginResetModel();
        m_goals = goals;
        m_statusLines = lines;
        endResetModel();
        return;
    }
    for (qsizetype row = 0; row < goals.size(); ++row) {
        // Unchanged rows send no signal, so views do not refresh them.
        if (goals.at(row) == m_goals.at(row) && lines.at(row) == m_statusLines.at(row))
            continue;
        m_goals[row] = goals.at(row);
        m_statusLines[row] = lines.at(row);
        // No roles are named, which tells views that any role of the row may have changed.
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

} // namespace tallyn
