#pragma once

#include "app_export.h"
#include "base/coalesced_call.h"
#include "base/instant.h"
#include "features/goals/goal_rows_model.h"
#include "ledger/goal.h"
#include "ui/day_watch.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <limits>
#include <optional>

namespace tallyn {

class FinanceStore;

// What the goals page's summary shows of a list of goals: the saved and
// target sums of the goals in the base currency, and the sentence for the
// goals in other currencies left out of them.
struct GoalsSummary {
    qint64 saved = 0;
    qint64 target = 0;
    int excluded = 0;

    QString text(const QString &currency) const;
    double fraction() const;
    QString excludedNote() const;

    static GoalsSummary of(const QList<Goal> &goals, const QString &currency);
};

// The logic of the goals page: its rows and summary from the store of its
// run context (worked out again once per event-loop turn after the store
// notifies, when the page is shown again on another day and when the day
// changes while it is shown), and the
// flows its controls start: a new goal, a goal's actions (add, take out,
// edit, delete with undo) and adding money.
class TALLYN_APP_EXPORT GoalsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QQmlComponent *goalSheet MEMBER m_goalSheet NOTIFY componentsChanged)
    Q_PROPERTY(QQmlComponent *moneySheet MEMBER m_moneySheet NOTIFY componentsChanged)
    Q_PROPERTY(QQmlComponent *actionsSheet MEMBER m_actionsSheet NOTIFY componentsChanged)
    Q_PROPERTY(QQmlComponent *deleteDialog MEMBER m_deleteDialog NOTIFY componentsChanged)
    Q_PROPERTY(tallyn::GoalRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    // How many rows a card lists (every row on the page), and "2 more" for
    // the goals it leaves out, empty when it lists them all.
    Q_PROPERTY(int listed READ listed WRITE setListed NOTIFY changed)
    Q_PROPERTY(QString moreText READ moreText NOTIFY changed)
    // False while the wallet's currency is outside the table (by sync).
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    Q_PROPERTY(double summaryFraction READ summaryFraction NOTIFY changed)
    Q_PROPERTY(QString excludedNote READ excludedNote NOTIFY changed)

public:
    explicit GoalsController(QObject *parent = nullptr);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    GoalRowsModel *rows() { return &m_rows; }
    bool empty() const { return m_rows.rowCount() == 0; }
    int count() const { return m_rows.rowCount(); }
    int listed() const { return m_listed; }
    void setListed(int listed);
    QString moreText() const;
    bool canCreate() const { return m_canCreate; }
    QString summaryText() const { return m_summary.text(m_currency); }
    double summaryFraction() const { return m_summary.fraction(); }
    QString excludedNote() const { return m_summary.excludedNote(); }

    // Start of the page, once it is in place: follows the store of its run
    // context. A second call does nothing.
    Q_INVOKABLE void start();

    // The page's controls, not awaited.
    Q_INVOKABLE void newGoal();
    Q_INVOKABLE void openActions(const QString &goalId);
    Q_INVOKABLE void addMoney(const QString &goalId);

    // The same, to be awaited. Each works on the goal as its row showed it.
    QCoro::Task<> goalSheetFlow(std::optional<Goal> existing);
    QCoro::Task<> actionsFlow(Goal goal);
    QCoro::Task<> moneyFlow(Goal goal, bool takeOut);
    QCoro::Task<> deleteFlow(Goal goal);

signals:
    void pageChanged();
    void componentsChanged();
    void changed();

private:
    std::optional<Goal> rowGoal(const QString &goalId) const;
    Instant now() const;
    void rebuild();

    QPointer<QQuickItem> m_page;
    QQmlComponent *m_goalSheet = nullptr;
    QQmlComponent *m_moneySheet = nullptr;
    QQmlComponent *m_actionsSheet = nullptr;
    QQmlComponent *m_deleteDialog = nullptr;
    QPointer<FinanceStore> m_store;
    GoalRowsModel m_rows;
    GoalsSummary m_summary;
    QString m_currency = QStringLiteral("INR");
    bool m_canCreate = false;
    int m_listed = std::numeric_limits<int>::max();
    bool m_started = false;
    CoalescedCall m_rebuild;
    // Shown again on another day: what each goal needs a month, and whether
    // its date has passed, are read from that day.
    DayWatch m_dayWatch;
};

} // namespace tallyn
