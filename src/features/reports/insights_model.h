/*
 * Exposes the month's insights to QML with a limit on how many are shown. The limit applies when
 * the list is read, so m_insights holds the full result of compute().
 */
#pragma once

#include "app_export.h"
#include "features/reports/insights.h"
#include "features/reports/snapshot_model.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The insights card's sentences: the first `maxItems` insights of the
// snapshot's month.
class TALLYN_APP_EXPORT InsightsModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxItems READ maxItems WRITE setMaxItems NOTIFY maxItemsChanged)
    Q_PROPERTY(QVariantList insights READ insights NOTIFY changed)

public:
    // Takes its values from InsightTone, so the int that insights() puts under "tone" can be
    // compared with these names in QML.
    enum Tone { Good = int(InsightTone::good), Warning = int(InsightTone::warning), Info = int(InsightTone::info) };
    Q_ENUM(Tone)

    explicit InsightsModel(QObject *parent = nullptr);

    int maxItems() const { return m_maxItems; }
    void setMaxItems(int count);
    // { icon, text, tone }.
    QVariantList insights() const;

signals:
    void maxItemsChanged();

protected:
    void compute() override;

private:
    // Zero or less gives an empty list.
    int m_maxItems = 4;
    QList<Insight> m_insights;
};

} // namespace tallyn
