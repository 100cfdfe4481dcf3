#pragma once

#include "app_export.h"
#include "base/coalesced_call.h"
#include "features/subscriptions/subscription_rows_model.h"
#include "features/subscriptions/subscription_texts.h"
#include "ledger/finance_store.h"
#include "services/subscriptions/dismissed_subscriptions.h"
#include "ui/day_watch.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The subscriptions page: every subscription detected in the active wallet
// of the run context's store at the context's now, the ones hidden in the
// context's dismissed list apart, with the monthly and
// yearly totals. It works its figures out when it is complete and again,
// with a fresh now, once per turn of the event loop after the store or the
// dismissed list notifies, when the page is shown again on another day and
// when the day changes while it is shown.
// Hiding a subscription hides its payee key in every currency and offers
// "Undo" in the interface-wide message bar, which outlives the page.
class TALLYN_APP_EXPORT SubscriptionsPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The page: where the run context and the message bar are found.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY inputsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(double monthlyMinor READ monthlyMinor NOTIFY changed)
    Q_PROPERTY(QString yearlyText READ yearlyText NOTIFY changed)
    Q_PROPERTY(QString foundText READ foundText NOTIFY changed)
    Q_PROPERTY(QString excludedNote READ excludedNote NOTIFY changed)
    Q_PROPERTY(tallyn::SubscriptionRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(tallyn::SubscriptionRowsModel *hiddenRows READ hiddenRows CONSTANT)
    // Whether the hidden ones are listed; false when the page opens.
    Q_PROPERTY(bool hiddenListed READ hiddenListed NOTIFY changed)
    Q_PROPERTY(QString hiddenToggleText READ hiddenToggleText NOTIFY changed)

public:
    explicit SubscriptionsPageModel(QObject *parent = nullptr);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);

    bool empty() const { return m_rows.rowCount() == 0; }
    QString currency() const { return m_totals.currency; }
    // Minor units, as AnimatedMoney counts them (exact in a double).
    double monthlyMinor() const { return double(m_totals.monthlyMinor); }
    QString yearlyText() const { return m_totals.yearlyText(); }
    QString foundText() const { return m_totals.foundText(); }
    QString excludedNote() const { return m_totals.excludedNote(); }
    const SubscriptionTotals &totals() const { return m_totals; }
    SubscriptionRowsModel *rows() { return &m_rows; }
    SubscriptionRowsModel *hiddenRows() { return &m_hiddenRows; }
    bool hiddenListed() const { return m_hiddenListed; }
    QString hiddenToggleText() const;

    // "Not a subscription" on the row with the id: hides its payee key and
    // shows "<name> hidden" with "Undo" until the user acts on it or another
    // message replaces it.
    Q_INVOKABLE void hide(const QString &rowId);
    // "Show again" on a hidden row.
    Q_INVOKABLE void showAgain(const QString &key);
    Q_INVOKABLE void toggleHiddenList();

    void classBegin() override { }
    void componentComplete() override { start(); }
    // Follows the store and the dismissed list of the run context around
    // the page (or the model, without a page), once found, and works the
    // figures out; without a context the page lists nothing.
    void start();
    // Works the figures out now.
    void rebuild();

signals:
    void inputsChanged();
    void changed();

private:
    void scheduleRebuild();
    QDateTime localNow() const;

    QPointer<FinanceStore> m_store;
    QPointer<DismissedSubscriptions> m_dismissed;
    QPointer<QQuickItem> m_page;
    SubscriptionTotals m_totals;
    SubscriptionRowsModel m_rows;
    SubscriptionRowsModel m_hiddenRows;
    bool m_hiddenListed = false;
    CoalescedCall m_rebuild;
    // Shown again on another day: "due today", "in N days" and the payments
    // that lapsed meanwhile are read from that day.
    DayWatch m_dayWatch;
};

} // namespace tallyn
