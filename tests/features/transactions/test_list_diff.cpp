/*
 * Tests the diff between two lists of row keys by replaying it: its steps, applied to the old
 * list, must give the new one. Removals are counted in old positions and insertions in new
 * positions, while kept pairs link the two. Further tests require that no more rows are removed
 * than needed, that one change in a long list stays one span, and that exactAtTheTop() keeps
 * detail only for the first rows.
 */
#include "features/transactions/list_diff.h"

#include <QTest>

#include <vector>

using namespace tallyn;

namespace {

using Keys = std::vector<quint64>;
using Kept = std::vector<std::pair<int, int>>;
using Spans = std::vector<KeyDiff::Span>;

// What a view holds after the diff's steps: the removals, then the
// insertions of the new list's keys; checks that the kept pairs match.
Keys applied(const Keys &before, const Keys &after, const KeyDiff &diff)
{
    Keys rows = before;
    // The upper bound for the next removal. It starts at the list's size, so a first span that
    // runs past the end is caught too.
    int lastFirst = int(rows.size());
    // A broken order ends the whole run through qFatal(), since the QTest macros return without a
    // value and this function has to return one.
    for (const KeyDiff::Span &span : diff.removed) {
        // Last first, so every span still names the rows it means.
        if (span.first + span.count > lastFirst)
            qFatal("removals overlap or are out of order");
        lastFirst = span.first;
        rows.erase(rows.begin() + span.first, rows.begin() + span.first + span.count);
    }
    // Insertions go first to last, so everything before a span is already in its final place and
    // new positions fit. Moving 1 down in {1, 2, 3, 4, 5} removes {0, 1}, leaving {2, 3, 4, 5},
    // then inserts {3, 1} to give {2, 3, 4, 1, 5}.
    for (const KeyDiff::Span &span : diff.inserted)
        rows.insert(rows.begin() + span.first, after.begin() + span.first, after.begin() + span.first + span.count);
    for (const auto &[oldPosition, newPosition] : diff.kept) {
        if (before[size_t(oldPosition)] != after[size_t(newPosition)])
            qFatal("a kept pair does not match");
    }
    return rows;
}

int removedCount(const KeyDiff &diff)
{
    int count = 0;
    for (const KeyDiff::Span &span : diff.removed)
        count += span.count;
    return count;
}

} // namespace

class TestListDiff : public QObject {
    Q_OBJECT

private slots:
    void turnsOneListIntoTheOther_data()
    {
        QTest::addColumn<Keys>("before");
        QTest::addColumn<Keys>("after");
        // The least number of rows that a diff must remove.
        QTest::addColumn<int>("removed");
        QTest::newRow("same") << Keys {1, 2, 3} << Keys {1, 2, 3} << 0;
        QTest::newRow("empty to some") << Keys {} << Keys {1, 2} << 0;
        QTest::newRow("some to empty") << Keys {1, 2} << Keys {} << 2;
        QTest::newRow("insert at the top") << Keys {2, 3, 4} << Keys {1, 2, 3, 4} << 0;
        QTest::newRow("insert in the middle") << Keys {1, 2, 4, 5} << Keys {1, 2, 3, 4, 5} << 0;
        QTest::newRow("remove in the middle") << Keys {1, 2, 3, 4, 5} << Keys {1, 2, 4, 5} << 1;
        QTest::newRow("remove runs") << Keys {1, 2, 3, 4, 5, 6, 7} << Keys {1, 4, 7} << 4;
        QTest::newRow("move down") << Keys {1, 2, 3, 4, 5} << Keys {2, 3, 4, 1, 5} << 1;
        QTest::newRow("move up") << Keys {1, 2, 3, 4, 5} << Keys {1, 5, 2, 3, 4} << 1;
        // Either key may be the one that stays, so the table fixes the number of removed rows and
        // not the spans.
        QTest::newRow("swap") << Keys {1, 2} << Keys {2, 1} << 1;
        // No two keys keep their order, so only one of the four can stay.
        QTest::newRow("reversed") << Keys {1, 2, 3, 4} << Keys {4, 3, 2, 1} << 3;
        QTest::newRow("replace all") << Keys {1, 2, 3} << Keys {4, 5, 6} << 3;
        // At most four keys keep their order, for example 1, 3, 4 and 8, so four of the eight have
        // to go.
        QTest::newRow("mixed") << Keys {1, 2, 3, 4, 5, 6, 7, 8} << Keys {9, 1, 3, 7, 4, 10, 8, 6} << 4;
    }

    void turnsOneListIntoTheOther()
    {
        QFETCH(Keys, before);
        QFETCH(Keys, after);
        QFETCH(int, removed);
        const KeyDiff diff = diffKeys(before, after);
        QCOMPARE(applied(before, after, diff), after);
        QCOMPARE(removedCount(diff), removed);
        // Each old row is either kept or removed, so the two counts add up to the old size.
        QCOMPARE(int(diff.kept.size()), int(before.size()) - removed);
    }

    // One transaction added or taken away is one span, whatever the size.
    void oneChangeIsOneSpan()
    {
        Keys before;
        for (quint64 key = 0; key < 30000; ++key)
            before.push_back(key);
        Keys after = before;
        // 99999 lies outside the keys 0 to 29999, so it is new to the list.
        after.insert(after.begin() + 12345, 99999);
        KeyDiff diff = diffKeys(before, after);
        QCOMPARE(diff.removed.size(), size_t(0));
        QCOMPARE(diff.inserted, std::vector<KeyDiff::Span>({{12345, 1}}));
        QCOMPARE(diff.kept.size(), size_t(30000));

        // The other way round, the same row is a removal at the same position, because that
        // position now belongs to the old list.
        diff = diffKeys(after, before);
        QCOMPARE(diff.removed, std::vector<KeyDiff::Span>({{12345, 1}}));
        QCOMPARE(diff.inserted.size(), size_t(0));
    }

    void exactAtTheTop_data()
    {
        QTest::addColumn<Keys>("before");
        QTest::addColumn<Keys>("after");
        QTest::addColumn<int>("rows");
        // The kept pairs (old position, new position) left after the cut.
        QTest::addColumn<Kept>("kept");
        QTest::addColumn<Spans>("removed");
        QTest::addColumn<Spans>("inserted");
        const Keys everyOther {0, 2, 4, 6, 8};
        // Keys 0 and 2 fill the two exact rows. Key 4, at old position 4, is the first kept row
        // below the cut, so everything from there is removed as {4, 5} and put back as {2, 3},
        // although 4, 6 and 8 are in both lists. The removal {3, 1} stays a span of its own beside
        // it.
        QTest::newRow("every other, the top two rows exact")
            << Keys {0, 1, 2, 3, 4, 5, 6, 7, 8} << everyOther << 2 << Kept {{0, 0}, {2, 1}}
            << Spans {{4, 5}, {3, 1}, {1, 1}} << Spans {{2, 3}};
        // Rows are counted in the new list: row 1 is the inserted key 1, so only key 0 is kept.
        // The insertion {1, 1} above the cut is not joined to {2, 7} below it.
        QTest::newRow("every other back, the top two rows exact")
            << everyOther << Keys {0, 1, 2, 3, 4, 5, 6, 7, 8} << 2 << Kept {{0, 0}} << Spans {{1, 4}}
            << Spans {{1, 1}, {2, 7}};
        QTest::newRow("the cut on a row after a span") << Keys {0, 1, 2, 3, 4, 5, 6} << Keys {0, 3, 5, 6} << 1
                                                       << Kept {{0, 0}} << Spans {{3, 4}, {1, 2}} << Spans {{1, 3}};
        // Three exact rows cover the whole new list, so nothing is merged and no kept pair is
        // lost.
        QTest::newRow("everything at the top")
            << Keys {0, 1, 2, 3, 4, 5} << Keys {0, 2, 4} << 3 << Kept {{0, 0}, {2, 1}, {4, 2}}
            << Spans {{5, 1}, {3, 1}, {1, 1}} << Spans {};
        QTest::newRow("nothing kept below the top")
            << Keys {0, 1, 2, 3, 4, 5} << Keys {0, 2, 9, 8} << 2 << Kept {{0, 0}, {2, 1}} << Spans {{3, 3}, {1, 1}}
            << Spans {{2, 2}};
        // With no exact rows, the whole old list goes and the whole new one comes in, even though
        // 0 and 2 are in both.
        QTest::newRow("no rows exact") << Keys {0, 1, 2, 3} << Keys {0, 2} << 0 << Kept {} << Spans {{0, 4}}
                                       << Spans {{0, 2}};
    }

    // Told exactly above the cut and in one removal and one insertion below
    // it, the steps still turn one list into the other.
    void exactAtTheTop()
    {
        QFETCH(Keys, before);
        QFETCH(Keys, after);
        QFETCH(int, rows);
        QFETCH(Kept, kept);
        QFETCH(Spans, removed);
        QFETCH(Spans, inserted);
        // The namespace has to be written out, because the plain name would find this test method
        // first.
        const KeyDiff diff
            = tallyn::exactAtTheTop(diffKeys(before, after), rows, int(before.size()), int(after.size()));
        QCOMPARE(applied(before, after, diff), after);
        QCOMPARE(diff.kept, kept);
        // Compared in order, so the removals have to come last first, as applied() also requires.
        QCOMPARE(diff.removed, removed);
        QCOMPARE(diff.inserted, inserted);
    }
};

QTEST_GUILESS_MAIN(TestListDiff)

#include "test_list_diff.moc"
