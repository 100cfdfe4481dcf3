/*
 * Checks a list that stores its elements in chunks and shares them between copies until one is
 * written to. Values are compared to show that contents and order are right, and element addresses
 * to show which chunks two lists still share. Lists are built by numbered() and read back through
 * contents(), so appending and const iteration are exercised by nearly all slots. After a write or
 * removal the slots also look at the original, which must not have changed.
 */
#include "base/chunked_list.h"

#include <QTest>

using namespace tallyn;

namespace {

// Chunks of four, so a few elements span several.
using List = ChunkedList<QString, 4>;

// Element i holds the text of i, so a value found at a wrong index shows at once where it came
// from.
List numbered(int count)
{
    List list;
    for (int i = 0; i < count; ++i)
        list.append(QString::number(i));
    return list;
}

// Takes the list as const, so it reads through the const iterators and cannot write to a chunk
// that the tests expect to be shared.
QStringList contents(const List &list)
{
    return QStringList(list.begin(), list.end());
}

} // namespace

class TestChunkedList : public QObject {
    Q_OBJECT

private slots:
    void holdsWhatWasAppendedInOrder()
    {
        const List list = numbered(10);
        QCOMPARE(list.size(), 10);
        QCOMPARE(contents(list), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(list.at(i), QString::number(i));
        QCOMPARE(list.toList(), contents(list));
        QVERIFY(List().isEmpty());
        QVERIFY(List().begin() == List().end());
    }

    // A copy shares every chunk; a change to it copies the changed chunk
    // alone and leaves the original as it was.
    void aChangeCopiesOnlyItsChunk()
    {
        // Ten elements fill chunks 0-3 and 4-7 and leave 8-9 in a third, partly filled one.
        const List original = numbered(10);
        List copy = original;
        copy.replace(5, QStringLiteral("five"));
        QCOMPARE(original.at(5), QStringLiteral("5"));
        QCOMPARE(copy.at(5), QStringLiteral("five"));
        // Equal addresses prove that the chunk itself is shared; equal values would also be found
        // in a full copy. Index 5 lies in the middle chunk, so the first and last must still be
        // common to both lists.
        for (int i : {0, 3, 8, 9})
            QCOMPARE(&copy.at(i), &original.at(i));
        // The neighbours of index 5 moved with it into the new chunk, although their values did
        // not change.
        for (int i : {4, 6, 7})
            QVERIFY(&copy.at(i) != &original.at(i));

        // The last chunk is still shared here and has room for two more, so the new element must
        // go into a private copy of it and not show up in the original.
        copy.append(QStringLiteral("ten"));
        QCOMPARE(original.size(), 10);
        QCOMPARE(copy.at(10), QStringLiteral("ten"));
        QCOMPARE(&copy.at(0), &original.at(0));
    }

    void writingThroughIteratorsAndIndexesDetaches()
    {
        const List original = numbered(6);
        List copy = original;
        // Iterating by non-const reference writes to both chunks, the full one (0-3) and the
        // partial one (4-5), while the original still shares them.
        for (QString &item : copy)
            item += u'!';
        copy[0] = QStringLiteral("first");
        QCOMPARE(contents(original), QStringList({"0", "1", "2", "3", "4", "5"}));
        QCOMPARE(contents(copy), QStringList({"first", "1!", "2!", "3!", "4!", "5!"}));
    }

    void removingKeepsPositionsRight_data()
    {
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("nothing") << QStringList() << QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
        QTest::newRow("a whole chunk") << QStringList({"4", "5", "6", "7"})
                                       << QStringList({"0", "1", "2", "3", "8", "9"});
        // Takes one element from each chunk, leaving three, three and one. An index can then no
        // longer be found by dividing by four unless the elements are packed again: at(3) must
        // give "4", the first survivor of the second chunk.
        QTest::newRow("from several chunks")
            << QStringList({"0", "5", "9"}) << QStringList({"1", "2", "3", "4", "6", "7", "8"});
        QTest::newRow("everything") << QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) << QStringList();
    }
    void removingKeepsPositionsRight()
    {
        QFETCH(QStringList, removed);
        QFETCH(QStringList, left);
        const List original = numbered(10);
        List list = original;
        // The numbered values are distinct, so the returned count must equal the length of the
        // removal list.
        QCOMPARE(list.removeIf([&](const QString &item) { return removed.contains(item); }), removed.size());
        QCOMPARE(list.size(), left.size());
        QCOMPARE(contents(list), left);
        for (qsizetype i = 0; i < left.size(); ++i)
            QCOMPARE(list.at(i), left[i]);
        QCOMPARE(original.size(), 10);
        // Appending after a removal fills up from the right place.
        list.append(QStringLiteral("new"));
        QCOMPARE(list.at(list.size() - 1), QStringLiteral("new"));
        QCOMPARE(contents(list), left + QStringList {"new"});
    }

    void clearEmpties()
    {
        List list = numbered(5);
        list.clear();
        QVERIFY(list.isEmpty());
        // A cleared list must accept elements again, starting from index 0.
        list.append(QStringLiteral("a"));
        QCOMPARE(contents(list), QStringList {"a"});
    }
};

QTEST_GUILESS_MAIN(TestChunkedList)
#include "test_chunked_list.moc"
