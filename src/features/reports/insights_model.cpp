/*
 * Serves the insights to QML as a list of maps. compute() builds the full list from the snapshot,
 * and insights() cuts it to the limit on reading.
 */
#include "features/reports/insights_model.h"

#include <QVariantMap>

namespace tallyn {

InsightsModel::InsightsModel(QObject *parent) : SnapshotModel(parent)
{
}

void InsightsModel::setMaxItems(int count)
{
    if (count == m_maxItems)
        return;
    m_maxItems = count;
    emit maxItemsChanged();
    // The insights property is announced by changed, not by maxItemsChanged, so its readers depend
    // on this call to learn of a new limit.
    invalidate();
}

QVariantList InsightsModel::insights() const
{
    ensure();
    QVariantList list;
    for (qsizetype i = 0; i < m_insights.size() && i < m_maxItems; ++i) {
        const Insight &insight = m_insights[i];
        list.append(QVariantMap {{QStringLiteral("icon"), insight.icon}, {QStringLiteral("text"), insight.text},
            {QStringLiteral("tone"), int(insight.tone)}});
    }
    return list;
}

void InsightsModel::compute()
{
    const LedgerSnapshot &data = snapshot();
    m_insights = buildInsights(data.currency, data.now, data.transactions());
}

} // namespace tallyn
