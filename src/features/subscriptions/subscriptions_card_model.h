#pragma once

#include "app_export.h"
#include "base/coalesced_call.h"
#include "features/subscriptions/subscription_rows_model.h"
#include "features/subscriptions/subscription_texts.h"
#include "ledger/finance_store.h"
#include "services/subscriptions/dismissed_subscriptions.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The home screen's subscriptions card: the subscriptions detected in the
// active wallet of the run context's store at `now` (the home screen's
// rebuild), without the ones hidden in the context's dismissed list. It
// works its figures out when it is complete, and again (once per turn of the
// event loop) when it gets a new now, and when the store or the dismissed
// list notifies. Outside any run context it finds nothing.
class TALLYN_APP_EXPORT SubscriptionsCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QDateTime now READ now WRITE setNow NOTIFY inputsChanged)
    // Nothing detected: the card shows nothing at all.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString monthlyText READ monthlyText NOTIFY changed)
    Q_PROPERTY(QString recurringText READ recurringText NOTIFY changed)
    Q_PROPERTY(QString excludedNote READ excludedNote NOTIFY changed)
    // The three due soonest.
    Q_PROPERTY(tallyn::SubscriptionRowsModel *rows READ rows CONSTANT)
    // The first two with a changed price.
    Q_PROPERTY(tallyn::SubscriptionRowsModel *changes READ changes CONSTANT)

public:
    static constexpr int listedCount = 3;
    static constexpr int changeCount = 2;

    explicit SubscriptionsCardModel(QObject *parent = nullptr);

    QDateTime now() const { return m_now; }
    void setNow(const QDateTime &now);

    bool empty() const { return m_totals.found == 0; }
    QString monthlyText() const { return m_totals.monthlyLine(); }
    QString recurringText() const { return m_totals.recurringLine(); }
    QString excludedNote() const { return m_totals.excludedNote(); }
    const SubscriptionTotals &totals() const { return m_totals; }
    SubscriptionRowsModel *rows() { return &m_rows; }
    SubscriptionRowsModel *changes() { return &m_changes; }

    void classBegin() override { }
    void componentComplete() override { start(); }
    // Follows the store and the dismissed list of the run context that
    // holds the card (once found) and works the figures out.
    void start();
    // Works the figures out now.
    void rebuild();

signals:
    void inputsChanged();
    void changed();

private:
    void scheduleRebuild();

    QPointer<FinanceStore> m_store;
    QPointer<DismissedSubscriptions> m_dismissed;
    QDateTime m_now;
    SubscriptionTotals m_totals;
    SubscriptionRowsModel m_rows;
    SubscriptionRowsModel m_changes;
    CoalescedCall m_rebuild;
};

} // namespace tallyn
