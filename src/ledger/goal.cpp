/*
 * Implements a savings goal as a value that is replaced rather than edited: copyWith builds a new
 * Goal from the old one and a set of changes. The monthly amount is worked out in whole minor
 * units on top of monthsLeft, which counts calendar months and ignores days. Towards JSON,
 * dateText writes a plain date and readTargetDate reads it back without a shift between time
 * zones.
 */
#include "ledger/goal.h"

#include "ledger/record_json.h"

#include <algorithm>
#include <limits>

namespace tallyn {

namespace {

QString dateText(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// The year, month and day of the parsed text: those of UTC when the text
// names a zone or offset, the written ones when it does not (local time).
// A zoneless text is read as if it were UTC so that its fields stay as
// written: converting it from local time would fail for a midnight that
// falls into a daylight-saving gap and lose the date.
std::optional<QDate> readTargetDate(const JsonObject &json)
{
    const QString text = json.optionalString(u"targetDate");
    qsizetype separator = -1;
    for (qsizetype i = 0; i < text.size() && separator < 0; ++i) {
        if (text[i] == u'T' || text[i] == u' ')
            separator = i;
    }
    bool zoned = false;
    // The search starts behind the separator because the hyphens of the date itself would pass for
    // an offset sign; a text with a date alone is never zoned.
    for (qsizetype i = separator + 1; separator >= 0 && i < text.size(); ++i) {
        const QChar c = text[i];
        zoned = zoned || c == u'Z' || c == u'z' || c == u'+' || c == u'-';
    }
    // "2025-03-07" is read as "2025-03-07T00:00Z", and "2025-03-07T18:30" only gains the "Z".
    const auto parsed
        = Instant::parseIso(zoned ? text : text + (separator < 0 ? QStringLiteral("T00:00Z") : QStringLiteral("Z")));
    if (!parsed)
        return std::nullopt;
    return parsed->toUtc().date();
}

} // namespace

Goal::Goal(QString id, QString walletId, QString name, qint64 targetMinor, qint64 savedMinor, QString currency,
    std::optional<QDate> targetDate, qint64 icon, std::optional<Instant> updatedAt, bool deleted)
    : m_id(std::move(id)),
      m_walletId(std::move(walletId)),
      m_name(std::move(name)),
      m_targetMinor(targetMinor),
      m_savedMinor(savedMinor),
      m_currency(std::move(currency)),
      m_targetDate(targetDate),
      m_icon(icon),
      m_updatedAt(updatedAt),
      m_deleted(deleted)
{
}

double Goal::progress() const
{
    if (m_targetMinor < 1)
        return 0;
    // Both amounts become doubles before the division, as an integer quotient would be 0 until the
    // target is reached.
    return std::clamp(double(m_savedMinor) / double(m_targetMinor), 0.0, 1.0);
}

std::optional<qint64> Goal::monthsLeft(Instant now) const
{
    if (!m_targetDate)
        return std::nullopt;
    const QDate today = now.toLocal().date();
    // From November 2024 to February 2025 this is 12 + (2 - 11) + 1 = 4 months.
    const qint64 months
        = (qint64(m_targetDate->year()) - today.year()) * 12 + (m_targetDate->month() - today.month()) + 1;
    // A target month already past counts as 1, which also keeps monthlyNeeded from dividing by
    // zero.
    return std::max<qint64>(1, months);
}

std::optional<qint64> Goal::monthlyNeeded(Instant now) const
{
    const auto months = monthsLeft(now);
    if (!months || m_savedMinor >= m_targetMinor)
        return std::nullopt;
    // The difference of two int64 values with target > saved fits in uint64.
    const quint64 missing = quint64(m_targetMinor) - quint64(m_savedMinor);
    // Rounding up by the remainder cannot overflow: 1000 over 3 months gives 333 + 1 = 334.
    const quint64 perMonth = missing / quint64(*months) + (missing % quint64(*months) != 0 ? 1 : 0);
    // A negative saved amount can push the missing sum beyond qint64, so the result is capped
    // before the cast.
    return qint64(std::min<quint64>(perMonth, quint64(std::numeric_limits<qint64>::max())));
}

Goal Goal::copyWith(const GoalChanges &changes) const
{
    std::optional<QDate> targetDate = changes.targetDate ? changes.targetDate : m_targetDate;
    if (changes.clearTargetDate)
        targetDate.reset();
    // Without a new updatedAt the copy keeps the old time, and FinanceStore tells pending records
    // by that time alone, so an edit meant for the server must bring its stamp.
    return Goal(m_id, m_walletId, changes.name.value_or(m_name), changes.targetMinor.value_or(m_targetMinor),
        changes.savedMinor.value_or(m_savedMinor), changes.currency.value_or(m_currency), targetDate,
        changes.icon.value_or(m_icon), changes.updatedAt ? changes.updatedAt : m_updatedAt,
        changes.deleted.value_or(m_deleted));
}

JsonObject Goal::toJson() const
{
    return JsonObject {
        {QStringLiteral("id"), m_id},
        {QStringLiteral("walletId"), m_walletId},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("targetMinor"), m_targetMinor},
        {QStringLiteral("savedMinor"), m_savedMinor},
        {QStringLiteral("currency"), m_currency},
        {QStringLiteral("targetDate"), m_targetDate ? JsonValue(dateText(*m_targetDate)) : JsonValue()},
        {QStringLiteral("icon"), m_icon},
        {QStringLiteral("updatedAt"), m_updatedAt.value_or(Instant()).toIsoString()},
        {QStringLiteral("deleted"), m_deleted},
    };
}

Goal Goal::fromJson(const JsonObject &json)
{
    return Goal(json.requiredString(u"id"), json.requiredString(u"walletId"), json.requiredString(u"name"),
        json.requiredInteger(u"targetMinor"), json.optionalInteger(u"savedMinor"), json.requiredString(u"currency"),
        readTargetDate(json), json.optionalInteger(u"icon"), recordjson::optionalTime(json, u"updatedAt"),
        json.optionalBool(u"deleted"));
}

} // namespace tallyn
