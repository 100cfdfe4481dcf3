/*
 * Tests an object that holds the last requested report period and section and emits a signal for
 * each request. It is read first with no request made, then after requests through both of its
 * entry points, one taking the plain types and one taking a wrapped period and the class's own
 * enum. The section labels and their order are pinned as well.
 */
#include "features/reports/reports_request.h"

#include <QSignalSpy>
#include <QTest>

using namespace tallyn;

class TestReportsRequest : public QObject {
    Q_OBJECT

private slots:
    void sectionsInTabOrder()
    {
        QStringList labels;
        for (const ReportsSection section :
            {ReportsSection::overview, ReportsSection::categories, ReportsSection::trends, ReportsSection::investments})
            labels << reportsSectionLabel(section);
        QCOMPARE(labels, QStringList({"Overview", "Categories", "Trends", "Investments"}));
        QCOMPARE(ReportsRequests::sectionLabel(ReportsRequests::Trends), QStringLiteral("Trends"));
        QVERIFY(!ReportsRequests::sectionIcon(ReportsRequests::Investments).isEmpty());
    }

    void emptyUntilTheFirstRequest()
    {
        const ReportsRequests holder;
        QVERIFY(!holder.holding());
        // With no request there is no current one, yet period and section still answer, with this
        // month and the overview.
        QVERIFY(!holder.current());
        QCOMPARE(holder.period().selection, PeriodSelection(ReportPeriod::thisMonth));
        QCOMPARE(holder.section(), ReportsRequests::Overview);
    }

    // Every request notifies, also one equal to the last, and the holder
    // keeps the last one.
    void everyRequestNotifies()
    {
        ReportsRequests holder;
        QSignalSpy requested(&holder, &ReportsRequests::requested);
        const PeriodSelection march = PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 31));
        holder.set({march, ReportsSection::overview});
        // A holder that skipped a value equal to its own would leave the count at 1.
        holder.set({march, ReportsSection::overview});
        QCOMPARE(requested.count(), 2);
        QVERIFY(holder.holding());
        QCOMPARE(holder.period().selection, march);

        // The checks below show the wrapped types arriving in current as the plain ones.
        holder.request(PeriodValue(PeriodSelection(ReportPeriod::last3Months)), ReportsRequests::Categories);
        QCOMPARE(requested.count(), 3);
        QCOMPARE(holder.current()->period, PeriodSelection(ReportPeriod::last3Months));
        QCOMPARE(holder.current()->section, ReportsSection::categories);
        QCOMPARE(holder.section(), ReportsRequests::Categories);
    }
};

QTEST_GUILESS_MAIN(TestReportsRequest)
#include "test_reports_request.moc"
