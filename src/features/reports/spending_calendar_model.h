#pragma once

#include "app_export.h"
#include "features/reports/snapshot_model.h"
#include "features/reports/spending_calendar.h"
#include "ui/pickers/period_selector.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The spending calendar card: the month that holds `anchor` until the user
// steps to another, and its days. A new anchor (another moment) takes the
// card back to the anchor's month; the same anchor keeps the month stepped to.
class TALLYN_APP_EXPORT SpendingCalendarModel : public SnapshotModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY changed)
    Q_PROPERTY(int leading READ leading NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)

public:
    explicit SpendingCalendarModel(QObject *parent = nullptr);

    QDateTime anchor() const { return m_anchor; }
    void setAnchor(const QDateTime &anchor);
    // The first day of the month shown.
    QDate month() const { return m_month; }

    // "December 2026" and "₹1,500.00 spent · 4 no-spend days".
    QString title() const;
    QString summary() const;
    // Stepping on is possible but from the current month.
    bool nextEnabled() const;
    // Empty squares before the 1st (0 for a Monday).
    int leading() const;
    // One per day: { day, tint (the expense colour's opacity; 0 for none),
    // onDark (white text), isToday, isFuture, amount (compact, for days with
    // spending), dot (a no-spend day up to today), tappable, label }.
    QVariantList days() const;

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // What a tap on the day of the month opens: that day alone, under "Tue,
    // 15 Dec 2026".
    Q_INVOKABLE tallyn::PeriodValue daySelection(int day) const;
    Q_INVOKABLE QString dayTitle(int day) const;

signals:
    void anchorChanged();

protected:
    void compute() override;

private:
    QDateTime m_anchor;
    QDate m_month;
    CalendarMonth m_shown;
};

} // namespace tallyn
