#pragma once

#include "base/instant.h"
#include "platform/clock.h"

#include <QDateTime>

namespace tallyn::test {

// A clock that stands still until the test moves it. Time that passes
// (advanceMsecs) moves both readings; setting the wall clock moves only the
// wall clock, as a change of the system's time does.
class FixedClock final : public Clock {
public:
    explicit FixedClock(qint64 micros = 0) : m_micros(micros) { }
    explicit FixedClock(const QDateTime &at) : m_micros(at.toMSecsSinceEpoch() * 1000) { }

    qint64 nowMicros() const override { return m_micros; }
    qint64 bootMicros() const override { return m_bootMicros; }

    void set(qint64 micros) { m_micros = micros; }
    void set(const QDateTime &at) { m_micros = at.toMSecsSinceEpoch() * 1000; }
    void advanceMsecs(qint64 msecs) { advanceMicros(msecs * 1000); }
    void advanceMicros(qint64 micros)
    {
        m_micros += micros;
        m_bootMicros += micros;
    }

private:
    qint64 m_micros;
    qint64 m_bootMicros = 0;
};

} // namespace tallyn::test
