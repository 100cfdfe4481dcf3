#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The state behind the time picker: an hour and a minute stepped up and down
// with wrap-around, shown on a 12-hour clock with AM and PM or on a 24-hour
// clock.
class TALLYN_APP_EXPORT TimeOfDayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int hour READ hour NOTIFY changed)
    Q_PROPERTY(int minute READ minute NOTIFY changed)
    Q_PROPERTY(bool use24Hour READ use24Hour WRITE setUse24Hour NOTIFY changed)
    Q_PROPERTY(bool pm READ isPm NOTIFY changed)
    Q_PROPERTY(QString hourText READ hourText NOTIFY changed)
    Q_PROPERTY(QString minuteText READ minuteText NOTIFY changed)

public:
    explicit TimeOfDayModel(QObject *parent = nullptr);

    // Hours outside 0..23 and minutes outside 0..59 wrap around the clock.
    Q_INVOKABLE void open(int hour, int minute);
    Q_INVOKABLE void stepHour(int delta);
    Q_INVOKABLE void stepMinute(int delta);
    // Keeps the hour on the clock face and moves it into the morning or the
    // afternoon.
    Q_INVOKABLE void setPm(bool pm);

    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    bool use24Hour() const { return m_use24Hour; }
    void setUse24Hour(bool use24Hour);
    bool isPm() const { return m_hour >= 12; }
    // "9" at 21:00 on a 12-hour clock, "21" on a 24-hour one ("00" at midnight).
    QString hourText() const;
    QString minuteText() const;

signals:
    void changed();

private:
    int m_hour = 0;
    int m_minute = 0;
    bool m_use24Hour = false;
};

} // namespace tallyn
