/*
 * Runs the Receipts store against a real folder on disk and checks both what the store answers and
 * what the files look like afterwards. A test builds a store on the shared temporary folder, waits
 * for the asynchronous calls with test::await, and then looks at the known identifiers, the
 * changed signal, file modes or directory listings. Qt Test empties that folder through init()
 * between runs, so tests may leave files behind. Files planted before a store's first call are
 * learned, while files planted after it stay unknown.
 */
#include "services/receipts/receipts.h"

#include "support/await_task.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tallyn;

namespace {

// A failed stat gives 0, which matches none of the expected modes, so a missing path fails the
// comparison. The mask drops the file type bits but keeps setuid, setgid and sticky, so a stray
// one of those fails it too.
mode_t modeOf(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// QVERIFY returns from this helper alone: a failed open marks the test as failed, but the caller
// carries on. The file is closed, and so flushed, when it goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened reads as empty, so only a comparison with non-empty content proves
// that it exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestReceipts : public QObject {
    Q_OBJECT

private:
    // The receipts folder lives two levels below a temporary folder, so
    // init() has to create a parent too.
    QString root() const { return m_dir.path(); }
    QString folder() const { return root() + QStringLiteral("/data/receipts"); }
    // Receipts takes a function that yields the folder. The path is captured by value, and a new
    // store shares nothing in memory with an earlier one, so what it knows comes from the disk.
    std::unique_ptr<Receipts> makeReceipts() const
    {
        return std::make_unique<Receipts>([path = folder()] { return path; });
    }

    QTemporaryDir m_dir;

private slots:
    // Qt Test calls this by name before each test function and each data row. Under umask 022
    // plain creation would give 0755 and 0644, so the 0700 and 0600 expected below have to come
    // from the store.
    void init()
    {
        // Whatever the umask, the folder and files are private.
        ::umask(022);
        QVERIFY(m_dir.isValid());
        // This deletes the temporary folder itself, hence the mkpath after it. The data folder
        // stays absent.
        QDir(root()).removeRecursively();
        QDir().mkpath(root());
    }

    void initCreatesPrivateFolderAndFiles()
    {
        auto receipts = makeReceipts();
        QSignalSpy changed(receipts.get(), &Receipts::changed);
        QVERIFY(!receipts->has(QStringLiteral("t1")));

        test::await(receipts->init());
        QCOMPARE(receipts->folder(), folder());
        // init() signals once even though the folder is empty.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(modeOf(folder()), mode_t(0700));
        QCOMPARE(modeOf(root() + QStringLiteral("/data")), mode_t(0700));

        QVERIFY(test::await(receipts->save(QStringLiteral("t1"), "photo")));
        QCOMPARE(modeOf(folder() + QStringLiteral("/t1.receipt")), mode_t(0600));
        // A leftover partial file would show up as a second entry here.
        QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList {QStringLiteral("t1.receipt")});

        // A second init does nothing.
        test::await(receipts->init());
        // One signal came from the first init and one from the save; a repeated load would make it
        // 3.
        QCOMPARE(changed.count(), 2);
    }

    void initTightensAnExistingFolder()
    {
        QDir().mkpath(folder());
        QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
        auto receipts = makeReceipts();
        test::await(receipts->init());
        QCOMPARE(modeOf(folder()), mode_t(0700));
    }

    // Only a regular file directly in the folder whose name ends in .receipt counts, and its
    // identifier is the name without that suffix.
    void initLearnsOnlyReceiptFiles()
    {
        writeFile(folder() + QStringLiteral("/abc.receipt"), "a");
        writeFile(folder() + QStringLiteral("/abc.receipt.bak"), "b");
        writeFile(folder() + QStringLiteral("/half.receipt.partial"), "c");
        QDir().mkpath(folder() + QStringLiteral("/dir.receipt"));
        writeFile(folder() + QStringLiteral("/dir.receipt/inner.receipt"), "d");

        auto receipts = makeReceipts();
        test::await(receipts->init());
        QVERIFY(receipts->has(QStringLiteral("abc")));
        // Cutting just the last extension would turn abc.receipt.bak into abc.receipt and
        // half.receipt.partial into half.receipt; both must stay unknown.
        QVERIFY(!receipts->has(QStringLiteral("abc.receipt")));
        QVERIFY(!receipts->has(QStringLiteral("half.receipt")));
        QVERIFY(!receipts->has(QStringLiteral("dir")));
        QVERIFY(!receipts->has(QStringLiteral("inner")));
        QCOMPARE(test::await(receipts->read(QStringLiteral("abc"))), std::optional<QByteArray>("a"));
    }

    void onlyWhitelistedIdsReachTheDisk_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("bait"); // a file the identifier would reach, relative to the folder
        QTest::addColumn<bool>("valid");

        const QString longest(64, QLatin1Char('a'));
        // 64 is the longest length accepted; the 65 character row is the first one past it.
        QTest::newRow("64 characters") << longest << longest + QStringLiteral(".receipt") << true;
        QTest::newRow("all classes") << QStringLiteral("AZaz09_-") << QStringLiteral("AZaz09_-.receipt") << true;
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << QString(65, QLatin1Char('a')) + ".receipt"
                                       << false;
        QTest::newRow("slash") << QStringLiteral("sub/x") << QStringLiteral("sub/x.receipt") << false;
        // Once cleaned, this bait is data/x.receipt, one level above the receipts folder.
        QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral("../x.receipt") << false;
        QTest::newRow("dot") << QStringLiteral("a.b") << QStringLiteral("a.b.receipt") << false;
        QTest::newRow("empty") << QString() << QStringLiteral(".receipt") << false;
        QTest::newRow("space") << QStringLiteral("a b") << QStringLiteral("a b.receipt") << false;
        // The last letter counts as one for QChar::isLetter, so such a check would accept it; the
        // allowed letters are ASCII only.
        QTest::newRow("non-ASCII letter")
            << QStringLiteral("caf\u00e9") << QStringLiteral("caf\u00e9.receipt") << false;
    }

    // A bait file sits at the path the identifier would lead to. For a valid identifier the store
    // must use exactly that file. For an invalid one save and read must refuse, and the bait's
    // unchanged content shows that remove left it alone too.
    void onlyWhitelistedIdsReachTheDisk()
    {
        QFETCH(QString, id);
        QFETCH(QString, bait);
        QFETCH(bool, valid);

        auto receipts = makeReceipts();
        test::await(receipts->init());
        // cleanPath resolves the .. of the parent row and gives the plain form that fileOf() is
        // compared with.
        const QString baitPath = QDir::cleanPath(folder() + QLatin1Char('/') + bait);
        writeFile(baitPath, "bait");

        if (valid) {
            QCOMPARE(receipts->fileOf(id), std::optional<QString>(baitPath));
            QVERIFY(test::await(receipts->save(id, "photo")));
            QVERIFY(receipts->has(id));
            QCOMPARE(test::await(receipts->read(id)), std::optional<QByteArray>("photo"));
            test::await(receipts->remove(id));
            QVERIFY(!QFile::exists(baitPath));
            return;
        }

        QCOMPARE(receipts->fileOf(id), std::nullopt);
        QVERIFY(!test::await(receipts->save(id, "photo")));
        QVERIFY(!receipts->has(id));
        QCOMPARE(test::await(receipts->read(id)), std::nullopt);
        // Created after the save, so it counts only what remove() emits: one signal, even for a
        // refused identifier.
        QSignalSpy changed(receipts.get(), &Receipts::changed);
        test::await(receipts->remove(id));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(readFile(baitPath), QByteArray("bait"));
    }

    void readNeedsAKnownReceipt()
    {
        auto receipts = makeReceipts();
        test::await(receipts->init());
        // Written behind its back after init: not in the set, so not read.
        writeFile(folder() + QStringLiteral("/late.receipt"), "late");
        // A file outside the set and a file that doesn't exist give the same answer.
        QCOMPARE(test::await(receipts->read(QStringLiteral("late"))), std::nullopt);
        QCOMPARE(test::await(receipts->read(QStringLiteral("never"))), std::nullopt);
    }

    void saveReplacesAndRemoveForgets()
    {
        auto receipts = makeReceipts();
        // No init() comes first: save() prepares the folder itself.
        QVERIFY(test::await(receipts->save(QStringLiteral("t1"), "first")));
        QVERIFY(test::await(receipts->save(QStringLiteral("t1"), "second")));
        QCOMPARE(test::await(receipts->read(QStringLiteral("t1"))), std::optional<QByteArray>("second"));
        // QDir::Hidden makes a leftover temporary file with a leading dot show up too.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("t1.receipt")});

        QSignalSpy changed(receipts.get(), &Receipts::changed);
        test::await(receipts->remove(QStringLiteral("t1")));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!receipts->has(QStringLiteral("t1")));
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/t1.receipt")));
    }

    void failedWriteKeepsTheSet()
    {
        auto receipts = makeReceipts();
        test::await(receipts->init());
        // A folder where the file should go makes the final rename fail,
        // whoever runs the test.
        QDir().mkpath(folder() + QStringLiteral("/blocked.receipt"));
        // Starts after init(), whose own signal would otherwise be counted.
        QSignalSpy changed(receipts.get(), &Receipts::changed);
        QVERIFY(!test::await(receipts->save(QStringLiteral("blocked"), "photo")));
        QVERIFY(!receipts->has(QStringLiteral("blocked")));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QFile::exists(folder() + QStringLiteral("/blocked.receipt.partial")));
    }

    // A failed attempt is not final: the next save tries the folder again, so the same store
    // recovers once the obstacle is gone.
    void unavailableFolderIsTriedAgain()
    {
        // A plain file where the parent folder should be.
        writeFile(root() + QStringLiteral("/data"), "not a folder");
        auto receipts = makeReceipts();
        // This must come before the call that logs. Qt Test fails the test if the message doesn't
        // arrive, and one expectation covers one message, so the save below needs its own.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Receipts: unavailable: .+")));
        test::await(receipts->init());
        QVERIFY(receipts->folder().isEmpty());

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Receipts: unavailable: .+")));
        QVERIFY(!test::await(receipts->save(QStringLiteral("t1"), "photo")));
        QVERIFY(!receipts->has(QStringLiteral("t1")));

        QVERIFY(QFile::remove(root() + QStringLiteral("/data")));
        QVERIFY(test::await(receipts->save(QStringLiteral("t1"), "photo")));
        QVERIFY(receipts->has(QStringLiteral("t1")));
    }

    void pruneKeepsKnownTransactions()
    {
        for (const char *id : {"live", "tombstone", "gone", "other-gone"})
            writeFile(folder() + QLatin1Char('/') + QLatin1String(id) + QStringLiteral(".receipt"), id);
        // prune() is this store's first call, so it has to learn the files in the folder by
        // itself.
        auto receipts = makeReceipts();

        // The store's known identifiers include deleted transactions whose
        // tombstones have not been pushed yet.
        const QSet<QString> known {QStringLiteral("live"), QStringLiteral("tombstone"), QStringLiteral("no-receipt")};
        // Files whose identifier is in the set stay and the other two go; no-receipt has no file
        // and must not matter.
        test::await(receipts->prune(known, Receipts::KnownIds::complete));
        // entryList sorts by name by default, so the order is fixed.
        QCOMPARE(QDir(folder()).entryList(QDir::Files),
            (QStringList {QStringLiteral("live.receipt"), QStringLiteral("tombstone.receipt")}));
        QVERIFY(receipts->has(QStringLiteral("tombstone")));
        QVERIFY(!receipts->has(QStringLiteral("gone")));

        // With a complete list, an empty set means that no transaction is left, so the remaining
        // files go too.
        test::await(receipts->prune({}, Receipts::KnownIds::complete));
        QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
    }

    // The same empty set that clears the folder above deletes nothing here, because an incomplete
    // list can't prove that a receipt is unused. has() shows that the files were still learned.
    void pruneSkipsARunWithAnUnreadableList()
    {
        writeFile(folder() + QStringLiteral("/t1.receipt"), "photo");
        auto receipts = makeReceipts();
        test::await(receipts->prune({}, Receipts::KnownIds::incomplete));
        QVERIFY(receipts->has(QStringLiteral("t1")));
        QVERIFY(QFile::exists(folder() + QStringLiteral("/t1.receipt")));
    }
};

// Runs the slots under a QCoreApplication, which needs no display. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestReceipts)
#include "test_receipts.moc"
