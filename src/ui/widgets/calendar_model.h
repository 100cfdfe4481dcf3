#pragma once

#include "app_export.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// One calendar day as QML carries it. Days stay QDate inside: a JavaScript
// Date would put a time of day and a zone on them.
struct TALLYN_APP_EXPORT CalendarDay {
    Q_GADGET
    QML_VALUE_TYPE(calendarDay)
    Q_PROPERTY(bool valid READ isValid)
    Q_PROPERTY(int year READ year)
    Q_PROPERTY(int month READ month)
    Q_PROPERTY(int day READ day)
    Q_PROPERTY(QString iso READ iso)

public:
    CalendarDay() = default;
    explicit CalendarDay(QDate d) : date(d) { }

    bool isValid() const { return date.isValid(); }
    int year() const { return date.year(); }
    int month() const { return date.month(); }
    int day() const { return date.day(); }
    // "2025-03-07", empty when not valid.
    QString iso() const { return date.toString(Qt::ISODate); }

    QDate date;

    friend bool operator==(const CalendarDay &, const CalendarDay &) = default;
};

// A span of calendar days, both included.
struct TALLYN_APP_EXPORT DayRange {
    Q_GADGET
    QML_VALUE_TYPE(dayRange)
    Q_PROPERTY(tallyn::CalendarDay start MEMBER start)
    Q_PROPERTY(tallyn::CalendarDay end MEMBER end)

public:
    CalendarDay start;
    CalendarDay end;

    friend bool operator==(const DayRange &, const DayRange &) = default;
};

// The state behind the date and date-range pickers: the month shown, the
// days that may be picked (first to last, both included) and the picked day
// or days. Weeks start on Sunday, as calendars in en_US do.
//
// Opening never fails on an initial day outside the allowed days: the month
// shown is the nearest allowed one, and only an allowed day starts picked.
class TALLYN_APP_EXPORT CalendarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool rangeMode READ rangeMode NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay firstDay READ firstDay NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay lastDay READ lastDay NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay today READ today NOTIFY changed)
    Q_PROPERTY(tallyn::CalendarDay selected READ selected NOTIFY changed)
    Q_PROPERTY(tallyn::DayRange range READ range NOTIFY changed)
    Q_PROPERTY(int shownYear READ shownYear NOTIFY changed)
    Q_PROPERTY(int shownMonth READ shownMonth NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    Q_PROPERTY(bool canShowPrevious READ canShowPrevious NOTIFY changed)
    Q_PROPERTY(bool canShowNext READ canShowNext NOTIFY changed)
    Q_PROPERTY(int cellCount READ countOfCells CONSTANT)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QStringList weekdayLetters READ weekdayLetters CONSTANT)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)

public:
    static constexpr int cellCount = 42;

    explicit CalendarModel(QObject *parent = nullptr);

    // Starts picking one day between first and last.
    Q_INVOKABLE void openDay(
        tallyn::CalendarDay initial, tallyn::CalendarDay first, tallyn::CalendarDay last, tallyn::CalendarDay today);
    // Starts picking a span of days between first and last.
    Q_INVOKABLE void openRange(
        tallyn::DayRange initial, tallyn::CalendarDay first, tallyn::CalendarDay last, tallyn::CalendarDay today);

    Q_INVOKABLE void showPrevious();
    Q_INVOKABLE void showNext();
    // Picks the day of a cell of `cells`; a day outside the allowed ones or
    // outside the month shown is ignored. In range mode the first pick
    // starts a span, the second ends it (or restarts it when earlier).
    Q_INVOKABLE void pickCell(int index);

    // The picked span; a span with only a start is that one day.
    Q_INVOKABLE tallyn::DayRange confirmedRange() const;

    bool rangeMode() const { return m_rangeMode; }
    CalendarDay firstDay() const { return CalendarDay(m_first); }
    CalendarDay lastDay() const { return CalendarDay(m_last); }
    CalendarDay today() const { return CalendarDay(m_today); }
    CalendarDay selected() const { return CalendarDay(m_start); }
    DayRange range() const { return {CalendarDay(m_start), CalendarDay(m_end)}; }
    int shownYear() const { return m_shown.year(); }
    int shownMonth() const { return m_shown.month(); }
    QString monthTitle() const;
    bool canShowPrevious() const;
    bool canShowNext() const;
    // Six weeks of maps: day (number), inMonth, enabled, selected, isToday,
    // inRange, isStart, isEnd and band (the span's band behind the cell:
    // "start", "full", "end" or "", none beside a start in the week's last
    // column or an end in its first). Cells outside the month shown are
    // blank.
    QVariantList cells() const;
    int countOfCells() const { return cellCount; }
    QDate cellDate(int index) const;
    QStringList weekdayLetters() const;
    // The headline of the picker: the picked day ("Fri, Mar 7"), or the
    // picked span with "Start date" and "End date" for missing ends.
    QString selectionText() const;
    bool canConfirm() const { return m_start.isValid(); }

signals:
    void changed();

private:
    void open(QDate first, QDate last, QDate today, QDate shown);
    bool allowed(QDate day) const;
    QDate clamp(QDate day) const;

    bool m_rangeMode = false;
    QDate m_first;
    QDate m_last;
    QDate m_today;
    // The first day of the month shown.
    QDate m_shown;
    QDate m_start;
    QDate m_end;
};

} // namespace tallyn
