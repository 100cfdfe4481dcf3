/*
 * Checks the texts written for days, times and date-times, both from explicit patterns and from
 * skeletons, which name the wanted fields and leave order and punctuation to the locale. One table
 * fixes the exact English texts; a second test compares many dates with uncached(), which builds
 * fresh ICU objects for each call. The remaining slots cover invalid values and use from several
 * threads. Expected texts contain a plain space before AM/PM, so the reference text is adjusted
 * before it is compared.
 */
#include "base/date_patterns.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QTest>

#include <memory>
#include <thread>

using namespace tallyn;

namespace {

// What ICU writes with a generator and a formatter made for the one call,
// read in UTC: the texts the cached formatters must reproduce.
QString uncached(const QDateTime &utc, QStringView source, bool skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("en_US");
    // The length is passed along because a string view need not end in a null character. Both
    // sides hold UTF-16, so the cast changes the type but not the data.
    icu::UnicodeString pattern(reinterpret_cast<const UChar *>(source.utf16()), int32_t(source.size()));
    if (skeleton) {
        // createInstance hands ownership to the caller, hence the unique_ptr.
        const std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        // Turns the skeleton into a full pattern for the locale; "MMMd" becomes month before day
        // in en_US. An explicit pattern skips this step and keeps its own order.
        pattern = generator->getBestPattern(pattern, status);
    }
    icu::SimpleDateFormat formatter(pattern, locale, status);
    // The formatter takes ownership of the zone, so it must not be deleted here. Without UTC the
    // formatter would use the default zone, and in Los Angeles midnight UTC would be written as
    // the day before.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::UnicodeString out;
    formatter.format(UDate(utc.toMSecsSinceEpoch()), out);
    // ICU functions that take a status do nothing once it holds a failure, so one check at the end
    // covers the steps above. The text returned here matches no expected one and makes the
    // comparison fail.
    if (U_FAILURE(status))
        return QStringLiteral("ICU failed");
    // Copies the characters, since the buffer belongs to a local object that ends with this
    // function.
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

} // namespace

// Runs in Los Angeles: no text may depend on the local zone.
class TestDatePatterns : public QObject {
    Q_OBJECT

private slots:
    void daysAndTimesAsTheScreensWriteThem_data()
    {
        // Chooses which overload the test calls, as the source text alone does not tell a pattern
        // from a skeleton.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        QTest::newRow("pattern d MMM") << "day"
                                       << "d MMM"
                                       << "7 Mar";
        QTest::newRow("pattern d MMM y") << "day"
                                         << "d MMM y"
                                         << "7 Mar 2025";
        QTest::newRow("stand-alone month") << "day"
                                           << "LLLL y"
                                           << "March 2025";
        // The same fields as the first row, but in the locale's order: "Mar 7" here, "7 Mar"
        // there.
        QTest::newRow("skeleton MMMd") << "daySkeleton"
                                       << "MMMd"
                                       << "Mar 7";
        QTest::newRow("skeleton yMMMd") << "daySkeleton"
                                        << "yMMMd"
                                        << "Mar 7, 2025";
        QTest::newRow("skeleton EEEMMMd") << "daySkeleton"
                                          << "EEEMMMd"
                                          << "Fri, Mar 7";
        // In a skeleton, j asks for the hour form the locale prefers, so 21:05 becomes 9:05 PM in
        // en_US. The H of the next row forces the 24-hour form.
        QTest::newRow("jm with a plain space") << "time"
                                               << "jm"
                                               << "9:05 PM";
        QTest::newRow("Hm") << "time"
                            << "Hm"
                            << "21:05";
        QTest::newRow("day and time") << "dateTime"
                                      << "yMMMdjm"
                                      << "Mar 7, 2025, 9:05 PM";
        QTest::newRow("short day and time") << "dateTime"
                                            << "MMMdjm"
                                            << "Mar 7, 9:05 PM";
        QTest::newRow("day and time by pattern") << "dateTimePattern"
                                                 << "d MMM y, h:mm a"
                                                 << "7 Mar 2025, 9:05 PM";
    }

    void daysAndTimesAsTheScreensWriteThem()
    {
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFETCH(QString, text);
        const QDate day(2025, 3, 7);
        const QTime time(21, 5);
        QString written;
        // The final branch takes the "dateTime" rows; a misspelt kind would end there too.
        if (kind == u"day")
            written = date_patterns::format(day, source);
        else if (kind == u"daySkeleton")
            written = date_patterns::formatSkeleton(day, source);
        else if (kind == u"time")
            written = date_patterns::formatSkeleton(time, source);
        else if (kind == u"dateTimePattern")
            written = date_patterns::format(QDateTime(day, time, Qt::LocalTime), source);
        else
            written = date_patterns::formatSkeleton(QDateTime(day, time, Qt::LocalTime), source);
        QCOMPARE(written, text);
        // U+202F is the narrow no-break space that newer ICU locale data puts before AM/PM in
        // English.
        QVERIFY(!written.contains(QChar(0x202F)));
    }

    // The cached formatters write what a formatter made for each call wrote,
    // but for the plain space before AM/PM.
    void cachedTextsMatchFreshFormatters_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("skeleton");
        QTest::newRow("d MMM") << "d MMM" << false;
        QTest::newRow("d MMM y") << "d MMM y" << false;
        QTest::newRow("LLLL y") << "LLLL y" << false;
        QTest::newRow("MMM") << "MMM" << false;
        QTest::newRow("MMMd") << "MMMd" << true;
        QTest::newRow("yMMMd") << "yMMMd" << true;
        QTest::newRow("EEEMMMd") << "EEEMMMd" << true;
        QTest::newRow("jm") << "jm" << true;
        QTest::newRow("yMMMdjm") << "yMMMdjm" << true;
    }

    void cachedTextsMatchFreshFormatters()
    {
        QFETCH(QString, source);
        QFETCH(bool, skeleton);
        // Among these rows, the ones that show a time are those whose source contains j.
        const bool hasTime = source.contains(u'j');
        // Leap days, year ends, the epoch and days before it, at times
        // around midnight and noon.
        const QDate days[] = {QDate(1969, 12, 31), QDate(1970, 1, 1), QDate(2000, 2, 29), QDate(2024, 12, 31),
            QDate(2025, 1, 1), QDate(2025, 3, 30), QDate(2038, 1, 19)};
        // Covers the turns of the 12-hour clock: 00:00 is 12:00 AM, 00:59 is 12:59 AM, 12:00 is
        // 12:00 PM and 23:59 is 11:59 PM.
        const QTime times[] = {QTime(0, 0), QTime(0, 59), QTime(12, 0), QTime(23, 59)};
        for (const QDate day : days) {
            for (const QTime time : times) {
                // Sources without a time use noon for the reference. They repeat the same
                // comparison four times for a day, which also asks for the same text again.
                const QTime shown = hasTime ? time : QTime(12, 0);
                // The reference gets the wall-clock reading as UTC, while the date-time call below
                // gets the same reading as local time. Equal texts show that the fields are
                // written as read, without a shift between zones.
                const QString expected
                    = uncached(QDateTime(day, shown, Qt::UTC), source, skeleton).replace(QChar(0x202F), u' ');
                QString written;
                if (!skeleton)
                    written = date_patterns::format(day, source);
                else if (hasTime)
                    written = date_patterns::formatSkeleton(QDateTime(day, time), source);
                else
                    written = date_patterns::formatSkeleton(day, source);
                QCOMPARE(written, expected);
            }
        }
    }

    void invalidValuesGiveNoText()
    {
        // Null dates, times and date-times are all invalid in Qt; each must give an empty text
        // rather than some default day.
        QVERIFY(date_patterns::format(QDate(), u"d MMM y").isEmpty());
        QVERIFY(date_patterns::formatSkeleton(QDate(), u"yMMMd").isEmpty());
        QVERIFY(date_patterns::formatSkeleton(QTime(), u"jm").isEmpty());
        QVERIFY(date_patterns::formatSkeleton(QDateTime(), u"yMMMdjm").isEmpty());
        QVERIFY(date_patterns::format(QDateTime(), u"d MMM y, h:mm a").isEmpty());
    }

    // Each thread keeps formatters of its own: writing from several at once
    // gives each its own text.
    void threadsWriteAtTheSameTime()
    {
        // Each thread writes one element of its own, and the elements are read after all threads
        // have been joined, so no lock is needed.
        QString texts[4];
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            // The index is captured by value because the loop changes it while the thread runs.
            // The array is captured by reference and outlives the threads, which are joined below.
            threads.emplace_back([i, &texts] {
                QString last;
                // Repeating the call makes it likely that the threads overlap; the last text is
                // the one kept.
                for (int n = 0; n < 500; ++n)
                    last = date_patterns::formatSkeleton(QDateTime(QDate(2025, 3, 1 + i), QTime(9 + i, 0)), u"yMMMdjm");
                texts[i] = last;
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(texts[0], QStringLiteral("Mar 1, 2025, 9:00 AM"));
        // Thread 3 writes day 1 + 3 at hour 9 + 3, which is noon and therefore PM.
        QCOMPARE(texts[3], QStringLiteral("Mar 4, 2025, 12:00 PM"));
    }
};

QTEST_GUILESS_MAIN(TestDatePatterns)
#include "test_date_patterns.moc"
