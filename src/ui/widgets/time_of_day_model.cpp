/*
 * Keeps a time of day as an hour from 0 to 23 and a minute from 0 to 59, whichever clock is
 * displayed; the 12-hour face is worked out only when the text is read.
 */
#include "ui/widgets/time_of_day_model.h"

namespace tallyn {

namespace {

int wrap(int value, int modulus)
{
    // The remainder of a negative number is negative in C++, so the modulus is added: -1 on 24
    // hours gives 23.
    return ((value % modulus) + modulus) % modulus;
}

} // namespace

TimeOfDayModel::TimeOfDayModel(QObject *parent) : QObject(parent)
{
}

void TimeOfDayModel::open(int hour, int minute)
{
    m_hour = wrap(hour, 24);
    m_minute = wrap(minute, 60);
    emit changed();
}

void TimeOfDayModel::stepHour(int delta)
{
    m_hour = wrap(m_hour + delta, 24);
    emit changed();
}

void TimeOfDayModel::stepMinute(int delta)
{
    // The hour does not follow: one step up from 10:59 gives 10:00.
    m_minute = wrap(m_minute + delta, 60);
    emit changed();
}

void TimeOfDayModel::setPm(bool pm)
{
    if (pm == isPm())
        return;
    // Adding 12 works both ways: 9 becomes 21, and 21 becomes 33, which wraps to 9.
    m_hour = wrap(m_hour + 12, 24);
    emit changed();
}

void TimeOfDayModel::setUse24Hour(bool use24Hour)
{
    if (m_use24Hour == use24Hour)
        return;
    m_use24Hour = use24Hour;
    emit changed();
}

QString TimeOfDayModel::hourText() const
{
    if (m_use24Hour)
        return QStringLiteral("%1").arg(m_hour, 2, 10, QLatin1Char('0'));
    const int onFace = m_hour % 12;
    return QString::number(onFace == 0 ? 12 : onFace);
}

QString TimeOfDayModel::minuteText() const
{
    return QStringLiteral("%1").arg(m_minute, 2, 10, QLatin1Char('0'));
}

} // namespace tallyn
