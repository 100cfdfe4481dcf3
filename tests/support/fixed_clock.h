#pragma once

#include "core/instant.h"
#include "platform/clock.h"

#include <QDateTime>

namespace tallyn::test {

// A clock that stands still until the test moves it.
class FixedClock final : public Clock {
public:
    explicit FixedClock(qint64 micros = 0) : m_micros(micros) { }
    explicit FixedClock(const QDateTime &at) : m_micros(at.toMSecsSinceEpoch() * 1000) { }

    qint64 nowMicros() const override { return m_micros; }

    void set(qint64 micros) { m_micros = micros; }
    void set(const QDateTime &at) { m_micros = at.toMSecsSinceEpoch() * 1000; }
    void advanceMsecs(qint64 msecs) { m_micros += msecs * 1000; }

private:
    qint64 m_micros;
};

} // namespace tallyn::test
