/*
 * Drives the form controller over a store and a receipts folder, from opening a form to what
 * submit leaves behind. Each test builds its own rig, opens a form from it, feeds it edits as the
 * fields would, then reads the form's properties, its write-back signals and the stored
 * transaction. Submit validates, then writes the receipt, then commits to the store, and some
 * tests hook the signals in between to act or look at that very moment. The form reaches the
 * store, receipts and clock through pointers into the rig, so the rig must outlive it.
 */
#include "features/transactions/transaction_form_controller.h"
#include "features/transactions/transaction_writes.h"
#include "services/receipts/receipts.h"
#include "support/await_task.h"
#include "support/local_time.h"
#include "support/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// The defaults give a live expense of 450.00 INR in w1, so a caller names just what its case
// depends on. Creation and update times are fixed at 1 January 2025, before the rig's clock, so a
// fresh stamp can be told from a kept one. The payee is read as UTF-8, the other strings as
// Latin-1.
Transaction made(const char *id, TransactionType type, const char *payee, Instant when, const char *category = "food",
    qint64 amount = 45000, const char *wallet = "w1", const char *currency = "INR")
{
    return Transaction(QString::fromLatin1(id), QString::fromLatin1(wallet), type, amount,
        QString::fromLatin1(currency), QString::fromLatin1(category), QString::fromUtf8(payee), when, QString(),
        at("2025-01-01T00:00:00Z"), at("2025-01-01T00:00:00Z"), false);
}

// The form's world: a store over preferences in memory with an INR wallet
// (active) and a USD one, receipts in a temporary folder and the store's
// clock, Friday 7 March 2025 at noon in Asia/Kolkata.
struct FormRig {
    // 06:30 UTC plus the zone's 5:30 offset gives 12:00 local time, which is the time of day that
    // new forms in these tests start with.
    FormRig() : fixture("2025-03-07T06:30:00Z")
    {
        const Instant recent = test::at(2025, 3, 1);
        // The counts matter to the tests: in w1 FreshMart has three expenses, Cafe two and Book
        // Nook one, and Acme Ltd has two incomes. That makes eight records in w1 and one in w2.
        // Changing a record here can change the expected chips, suggestions and list sizes below.
        fixture.store({wallet("w1", "Cash", "INR"), wallet("w2", "Travel", "USD", 1)},
            {
                made("cafe-1", TransactionType::expense, "Cafe", recent, "food", 12000),
                made("cafe-2", TransactionType::expense, "Cafe", test::at(2025, 3, 2), "food", 15000),
                made("mart-1", TransactionType::expense, "FreshMart", test::at(2025, 2, 10), "groceries"),
                made("mart-2", TransactionType::expense, "FreshMart", test::at(2025, 2, 20), "groceries"),
                made("mart-3", TransactionType::expense, "FreshMart", test::at(2025, 2, 25), "groceries"),
                made("pay-1", TransactionType::income, "Acme Ltd", test::at(2025, 1, 31), "salary", 9000000),
                made("pay-2", TransactionType::income, "Acme Ltd", test::at(2025, 2, 28), "salary", 9000000),
                made("bookshop", TransactionType::expense, "Book Nook", recent, "shopping"),
                made("trip", TransactionType::expense, "Skyline Air", recent, "travel", 3099, "w2", "USD"),
            });
        fixture.load();
        await(receipts.init());
    }

    TransactionFormServices services() { return {fixture.ledger.get(), &receipts, &fixture.clock}; }
    FinanceStore &store() { return *fixture.ledger; }

    std::unique_ptr<TransactionFormController> form(TransactionSheetArgs args = {})
    {
        return std::make_unique<TransactionFormController>(services(), std::move(args));
    }

    // Gives an empty path when the receipts have no file for the id. QFile::exists is false for an
    // empty path, so callers need no check of their own.
    QString receiptFile(const QString &id) const { return receipts.fileOf(id).value_or(QString()); }

    StoreFixture fixture;
    QTemporaryDir folder;
    // Declared after the folder because the lambda reads it. Members are destroyed in reverse
    // order, so the temporary folder is deleted after the receipts are gone. The lambda captures
    // this, so the rig has to stay where it was built.
    Receipts receipts {[this] { return QDir(folder.path()).filePath(QStringLiteral("receipts")); }};
};

// Chips are maps meant for the view. One without a payee would give an empty string instead of
// being skipped, so the result still has one entry per chip, in chip order.
QStringList payeesOf(const QVariantList &chips)
{
    QStringList payees;
    for (const QVariant &chip : chips)
        payees << chip.toMap().value(QStringLiteral("payee")).toString();
    return payees;
}

} // namespace

class TestTransactionForm : public QObject {
    Q_OBJECT

private slots:
    void newFormOffersTheActiveWalletsFrequentPayees()
    {
        FormRig rig;
        const auto form = rig.form();
        QCOMPARE(form->title(), QStringLiteral("New transaction"));
        QCOMPARE(form->saveLabel(), QStringLiteral("Add transaction"));
        QCOMPARE(form->amountLabel(), QStringLiteral("Amount (INR)"));
        QCOMPARE(form->amountPrefix(), QString::fromUtf8("₹ "));
        QCOMPARE(form->amountHint(), QStringLiteral("0.00"));
        QCOMPARE(form->categoryId(), QStringLiteral("food"));
        QCOMPARE(form->dateText(), QStringLiteral("Mar 7, 2025"));
        QVERIFY(form->onToday());
        QVERIFY(!form->onYesterday());
        // FreshMart leads with three uses against two for Cafe. Book Nook was used once and gets
        // no chip.
        QCOMPARE(payeesOf(form->frequent()), (QStringList {QStringLiteral("FreshMart"), QStringLiteral("Cafe")}));
        QCOMPARE(form->frequent().first().toMap().value(QStringLiteral("key")).toString(),
            QStringLiteral("frequent-FreshMart"));

        // The spy is made after the form, so the count of one covers the type change alone and
        // nothing from construction.
        QSignalSpy frequentChanged(form.get(), &TransactionFormController::frequentChanged);
        form->setType(QStringLiteral("income"));
        QCOMPARE(frequentChanged.count(), 1);
        QCOMPARE(payeesOf(form->frequent()), QStringList {QStringLiteral("Acme Ltd")});
        QCOMPARE(form->payeeLabel(), QStringLiteral("Payer or source"));
        // Food is not offered for income, and nothing has pinned it, so the form falls back to the
        // income default.
        QCOMPARE(form->categoryId(), QStringLiteral("salary"));
        QVERIFY(!form->splitOffered());

        // Edits and templates offer none.
        const auto edit = rig.form({.existing = rig.store().liveTransaction(QStringLiteral("cafe-1"))});
        QVERIFY(edit->frequent().isEmpty());
        const auto again = rig.form({.templateTransaction = rig.store().liveTransaction(QStringLiteral("cafe-1"))});
        QVERIFY(again->frequent().isEmpty());
    }

    void payeeMemorySuggestsUntilPinned()
    {
        FormRig rig;
        const auto form = rig.form();
        // The start of a known name is not a match. The suggestion needs the whole payee, so the
        // category stays on the default while the user is still typing.
        form->merchantEdited(QStringLiteral("Fresh"));
        QCOMPARE(form->categoryId(), QStringLiteral("food"));
        QVERIFY(!form->learned());
        form->merchantEdited(QStringLiteral("FreshMart"));
        QCOMPARE(form->categoryId(), QStringLiteral("groceries"));
        QVERIFY(form->learned());
        // Typing on past a known name takes the learned category back: groceries returns to the
        // expense default, food, and the marker goes. Otherwise a payee passed through on the way
        // to a longer name would leave its category behind.
        form->merchantEdited(QStringLiteral("FreshMart Express"));
        QCOMPARE(form->categoryId(), QStringLiteral("food"));
        QVERIFY(!form->learned());

        // A category the user chose stays whatever is typed.
        form->merchantEdited(QStringLiteral("FreshMart"));
        form->chooseCategory(QStringLiteral("travel"));
        form->merchantEdited(QStringLiteral("Cafe"));
        QCOMPARE(form->categoryId(), QStringLiteral("travel"));
        QVERIFY(!form->learned());
    }

    void investmentShortcutStaysOnInvestments()
    {
        FormRig rig;
        // An initial category counts as pinned. FreshMart would otherwise suggest groceries, and
        // the change to income would otherwise be free to pick another category.
        const auto form = rig.form({.initialCategoryId = QStringLiteral("investments")});
        form->merchantEdited(QStringLiteral("FreshMart"));
        QCOMPARE(form->categoryId(), QStringLiteral("investments"));
        QVERIFY(form->savingHint().startsWith(QStringLiteral("Counted as invested")));
        form->setType(QStringLiteral("income"));
        QCOMPARE(form->categoryId(), QStringLiteral("investments"));
        QVERIFY(form->savingHint().startsWith(QStringLiteral("Money coming back")));
        // The hint belongs to the investments category, not to the type, so choosing any other
        // category by hand has to clear it.
        form->chooseCategory(QStringLiteral("food"));
        QVERIFY(form->savingHint().isEmpty());
    }

    void frequentChipFillsOnlyAnEmptyAmount()
    {
        FormRig rig;
        const auto form = rig.form();
        QSignalSpy amountSet(form.get(), &TransactionFormController::amountTextSet);
        QSignalSpy merchantSet(form.get(), &TransactionFormController::merchantTextSet);
        form->merchantEdited(QStringLiteral("Fresh"));
        // Chips are FreshMart at 0 and Cafe at 1. Cafe's chip stands for its latest use, cafe-2
        // with 15000 minor units, hence 150.00 and not the 120.00 of cafe-1. The 6 sent along is
        // the position after the last character.
        form->useFrequent(1);
        QCOMPARE(merchantSet.takeFirst(), (QVariantList {QStringLiteral("Cafe")}));
        QCOMPARE(amountSet.takeFirst(), (QVariantList {QStringLiteral("150.00"), 6}));
        // Using a chip pins its category like a choice by hand, and it is not marked as learned.
        QCOMPARE(form->category(), (transaction_form::CategoryState {QStringLiteral("food"), true, false}));
        // The field echoes the text back: no suggestion runs on it.
        form->merchantEdited(QStringLiteral("Cafe"));
        QVERIFY(!form->learned());

        form->amountEdited(QStringLiteral("  99 "));
        // The second chip still replaces the pinned category, food by groceries, but the typed
        // amount is left exactly as it is, spaces included. No signal may go out for it, since
        // that would overwrite the field.
        form->useFrequent(0);
        QVERIFY(amountSet.isEmpty());
        QCOMPARE(form->amountText(), QStringLiteral("  99 "));
        QCOMPARE(form->categoryId(), QStringLiteral("groceries"));
    }

    void calculatorAndSplitWriteBack()
    {
        FormRig rig;
        const auto form = rig.form();
        QSignalSpy amountSet(form.get(), &TransactionFormController::amountTextSet);
        QSignalSpy noteSet(form.get(), &TransactionFormController::noteTextSet);
        form->amountEdited(QStringLiteral("250"));
        // Equal start and end mean a cursor without a selection, here after the last digit of 250.
        // The operator goes in at 3 and the new cursor position is 4.
        form->insertOperator(QStringLiteral("+"), 3, 3);
        QCOMPARE(amountSet.takeFirst(), (QVariantList {QStringLiteral("250+"), 4}));
        // A sum that ends in an operator has no result yet, so the line shows the tip and no total
        // is offered until a second number follows.
        QCOMPARE(form->amountLine(), QStringLiteral("Tip: type a sum like 250+120"));
        QVERIFY(!form->totalOffered());
        form->amountEdited(QStringLiteral("250+120"));
        QCOMPARE(form->amountLine(), QString::fromUtf8("= ₹370.00"));
        QVERIFY(form->totalOffered());
        // The total goes back to the field as plain text without the currency symbol, so it can be
        // edited and parsed again.
        form->useTotal();
        QCOMPARE(amountSet.takeFirst(), (QVariantList {QStringLiteral("370.00"), 6}));

        QCOMPARE(form->splitStartText(), QStringLiteral("370.00"));
        form->noteEdited(QStringLiteral("Dinner"));
        // The arguments are the number of ways, one share and the whole bill, the last two in
        // minor units. 10000 / 3 is 3333.3, and the share arrives already rounded up to 3334, so
        // the form writes 33.34 and does no division itself.
        form->applySplit(3, 3334, 10000);
        QCOMPARE(amountSet.takeFirst(), (QVariantList {QStringLiteral("33.34"), 5}));
        QCOMPARE(noteSet.takeFirst(), QVariantList {QString::fromUtf8("Split 3 ways · bill ₹100.00\nDinner")});
        // A second split replaces the line that the first one put on top of the note. Without that
        // the note would collect one line per attempt. The user's own text below it stays.
        form->applySplit(4, 3000, 12000);
        QCOMPARE(form->noteText(), QString::fromUtf8("Split 4 ways · bill ₹120.00\nDinner"));
    }

    void saveValidatesThenAddsInTheActiveWallet()
    {
        FormRig rig;
        const auto form = rig.form();
        QSignalSpy closed(form.get(), &TransactionFormController::closed);
        // Both problems are reported by one attempt, so the user need not fix one to learn of the
        // other, and a refused submit commits nothing.
        QVERIFY(!await(form->submit()));
        QCOMPARE(form->amountError(), QStringLiteral("Enter a positive amount with up to 2 decimals"));
        QCOMPARE(form->payeeError(), QStringLiteral("Enter a name for this transaction"));
        QCOMPARE(rig.fixture.commitsSinceLastAsked(), 0);

        form->amountEdited(QStringLiteral("100+20.5"));
        form->merchantEdited(QStringLiteral("  Book Nook "));
        form->noteEdited(QStringLiteral(" gift "));
        form->setYesterday();
        // Time passes between opening the form and saving it. The creation stamp below must be the
        // later time, while the transaction keeps the noon that the form opened with, moved to 6
        // March.
        rig.fixture.clock.advanceMsecs(1000);
        QVERIFY(await(form->submit()));
        QVERIFY(form->amountError().isEmpty());
        QCOMPARE(closed.takeFirst(), QVariantList {true});
        // The list is newest first and the seeded records end on 2 March, so the one dated 6 March
        // comes out on top.
        const Transaction added = rig.store().transactions().constFirst();
        QCOMPARE(added.merchant(), QStringLiteral("Book Nook"));
        QCOMPARE(added.note(), QStringLiteral("gift"));
        // The sum is worked out on save even though its total was never put in the field: 100 +
        // 20.5 is 120.50, or 12050 minor units.
        QCOMPARE(added.amountMinor(), qint64(12050));
        QCOMPARE(added.walletId(), QStringLiteral("w1"));
        QCOMPARE(added.currency(), QStringLiteral("INR"));
        // The user chose no category. It was learned from the single earlier Book Nook record, and
        // the spaces around the typed name did not prevent the match.
        QCOMPARE(added.categoryId(), QStringLiteral("shopping"));
        QCOMPARE(added.occurredAt(), test::at(2025, 3, 6, 12, 0));
        QCOMPARE(added.createdAt(), Instant::fromMicros(rig.fixture.clock.nowMicros()));
        QCOMPARE(rig.fixture.hookCalls, 1);

        // A closed form saves nothing more.
        QVERIFY(!await(form->submit()));
        QCOMPARE(rig.fixture.commitsSinceLastAsked(), 1);
    }

    void theReceiptIsOnTheDiskWhenTheStoreTells()
    {
        FormRig rig;
        const auto form = rig.form();
        form->amountEdited(QStringLiteral("12"));
        form->merchantEdited(QStringLiteral("Cafe"));
        form->setReceipt(QByteArray("photo"));
        QStringList filesAtCommit;
        // The signal fires inside submit, at the commit. Looking at the disk there proves the
        // order, which a check after submit could not, since the file would exist by then either
        // way. The slot uses locals by reference, and the connection ends with the rig's store.
        connect(&rig.store(), &FinanceStore::changed, this, [&] {
            for (const Transaction &t : rig.store().transactions()) {
                if (QFile::exists(rig.receiptFile(t.id())))
                    filesAtCommit << t.id();
            }
        });
        QVERIFY(await(form->submit()));
        // The seeded records have no receipts, so the one id is that of the new transaction.
        QCOMPARE(filesAtCommit.size(), 1);
        QVERIFY(rig.receipts.has(filesAtCommit.first()));
    }

    void closedWhileWritingAddsNothing()
    {
        FormRig rig;
        const auto form = rig.form();
        form->amountEdited(QStringLiteral("12"));
        form->merchantEdited(QStringLiteral("Cafe"));
        form->setReceipt(QByteArray("photo"));
        // The sheet goes (say, a sign-out closes every route) while the
        // photo is written.
        connect(&rig.receipts, &Receipts::changed, form.get(), [&] { form->close(false); });
        // The receipts' signal comes after the photo is written and before the commit. Submit
        // therefore has to look again whether the form is still open once the write is done, or a
        // closed form would still add its transaction.
        QVERIFY(!await(form->submit()));
        QCOMPARE(rig.fixture.commitsSinceLastAsked(), 0);
    }

    void savePressedAgainWhileWritingDoesNothing()
    {
        FormRig rig;
        const auto form = rig.form();
        form->amountEdited(QStringLiteral("12"));
        form->merchantEdited(QStringLiteral("Cafe"));
        form->setReceipt(QByteArray("photo"));
        QVERIFY(!form->busy());
        // The optional tells a second submit that was refused, which gives false, from a slot that
        // never ran, which leaves it empty.
        std::optional<bool> second;
        // The second submit runs nested in the first, while the form is busy. A failed QVERIFY in
        // here leaves just the lambda, so second stays empty and the comparison after the submit
        // fails as well.
        connect(&rig.receipts, &Receipts::changed, form.get(), [&] {
            QVERIFY(form->busy());
            second = await(form->submit());
        });
        QVERIFY(await(form->submit()));
        QCOMPARE(second, std::optional<bool>(false));
        QCOMPARE(rig.fixture.commitsSinceLastAsked(), 1);
        // The list covers the active wallet: eight seeded records in w1 plus the new one. A second
        // add would make ten.
        QCOMPARE(rig.store().transactions().size(), 9);
    }

    void editShowsItsReceiptAndKeepsWhatItIs()
    {
        FormRig rig;
        // Saved before the form opens, because the form shows the stored receipt as soon as it
        // exists.
        await(rig.receipts.save(QStringLiteral("trip"), QByteArray("boarding pass")));
        rig.store().setActiveWallet(QStringLiteral("w2"));
        const Transaction trip = *rig.store().liveTransaction(QStringLiteral("trip"));
        const auto form = rig.form({.existing = trip});
        QCOMPARE(form->title(), QStringLiteral("Edit transaction"));
        QCOMPARE(form->saveLabel(), QStringLiteral("Save changes"));
        QCOMPARE(form->receipt(), QByteArray("boarding pass"));
        QCOMPARE(form->amountText(), QStringLiteral("30.99"));
        QCOMPARE(form->currency(), QStringLiteral("USD"));
        // No suggestion in an edit.
        form->merchantEdited(QStringLiteral("FreshMart"));
        QCOMPARE(form->categoryId(), QStringLiteral("travel"));

        form->removeReceipt();
        form->amountEdited(QStringLiteral("31"));
        rig.fixture.clock.advanceMsecs(1000);
        QVERIFY(await(form->submit()));
        const Transaction saved = *rig.store().liveTransaction(QStringLiteral("trip"));
        QCOMPARE(saved.amountMinor(), qint64(3100));
        QCOMPARE(saved.merchant(), QStringLiteral("FreshMart"));
        QCOMPARE(saved.walletId(), QStringLiteral("w2"));
        // Wallet and currency come from the stored record, so 31 is read as dollars and saved as
        // 3100 cents.
        QCOMPARE(saved.currency(), QStringLiteral("USD"));
        QCOMPARE(saved.createdAt(), trip.createdAt());
        QCOMPARE(saved.occurredAt(), trip.occurredAt());
        // The receipts' own answer and the disk are checked separately, since dropping just the
        // entry would leave the photo in the folder.
        QVERIFY(!rig.receipts.has(QStringLiteral("trip")));
        QVERIFY(!QFile::exists(rig.receiptFile(QStringLiteral("trip"))));
    }

    void anEditOfARecordGoneMeanwhileComesBackUnderItsId()
    {
        FormRig rig;
        const Transaction cafe = *rig.store().liveTransaction(QStringLiteral("cafe-1"));
        const auto form = rig.form({.existing = cafe});
        // Deleted on another device, and the tombstone dropped after a push.
        rig.store().deleteTransaction(QStringLiteral("cafe-1"));
        // Plays a finished push without a server: the stamp of the push just built is marked as
        // pushed, and the store then forgets the deleted record. The form still holds its copy, so
        // submit finds nothing to update and has to put the record back.
        rig.store().markPushed(rig.store().buildPush().stamp);
        QVERIFY(!rig.store().knownTransactionIds().contains(QStringLiteral("cafe-1")));

        form->merchantEdited(QStringLiteral("Cafe Nero"));
        QVERIFY(await(form->submit()));
        const std::optional<Transaction> back = rig.store().liveTransaction(QStringLiteral("cafe-1"));
        QVERIFY(back);
        QCOMPARE(back->merchant(), QStringLiteral("Cafe Nero"));
    }

    void aCodeOutsideTheTableIsShownNotEdited()
    {
        FormRig rig;
        const Transaction odd
            = made("odd", TransactionType::expense, "Kiosk", test::at(2025, 3, 1), "food", 123456, "w1", "XYZ");
        // The record comes in by a pull, as one from another device would.
        rig.store().applyPull({}, {odd}, {}, {}, std::nullopt);
        const auto form = rig.form({.existing = *rig.store().liveTransaction(QStringLiteral("odd"))});
        QVERIFY(!form->amountEditable());
        QCOMPARE(form->amountText(), QString::fromUtf8("XYZ 1,234.56"));
        QVERIFY(form->amountPrefix().isEmpty());
        QVERIFY(form->amountLine().isEmpty());
        QVERIFY(!form->splitOffered());
        // Both calls must leave the text alone. It is a formatted display, with code and thousands
        // separator, and not a sum to calculate with.
        form->insertOperator(QStringLiteral("+"), -1, -1);
        form->useTotal();
        QCOMPARE(form->amountText(), QString::fromUtf8("XYZ 1,234.56"));

        form->noteEdited(QStringLiteral("cash"));
        QVERIFY(await(form->submit()));
        const Transaction saved = *rig.store().liveTransaction(QStringLiteral("odd"));
        // Submit keeps the stored amount and does not parse the shown text. Parsing would refuse
        // this currency and block a change to the note alone.
        QCOMPARE(saved.amountMinor(), qint64(123456));
        QCOMPARE(saved.currency(), QStringLiteral("XYZ"));
        QCOMPARE(saved.note(), QStringLiteral("cash"));
    }

    void aPickedDayKeepsTheTime()
    {
        FormRig rig;
        const Transaction cafe = *rig.store().liveTransaction(QStringLiteral("cafe-2"));
        const auto form = rig.form({.existing = cafe});
        QCOMPARE(form->day(), CalendarDay(QDate(2025, 3, 2)));
        // The range starts on 1 January ten years back, not on today's date in that year, and ends
        // on the clock's today.
        QCOMPARE(form->firstPickableDay(), CalendarDay(QDate(2015, 1, 1)));
        QCOMPARE(form->lastPickableDay(), CalendarDay(QDate(2025, 3, 7)));
        // The record lies at noon, so the picked day does too. 29 February 2024 is a real leap day
        // and is taken as it is.
        form->pickDay(CalendarDay(QDate(2024, 2, 29)));
        QCOMPARE(form->date(), test::at(2024, 2, 29, 12, 0));
        form->setToday();
        QVERIFY(form->onToday());
        QCOMPARE(form->date(), test::at(2025, 3, 7, 12, 0));
        // A default-made day is ignored, so the date set before it stays.
        form->pickDay(CalendarDay());
        QCOMPARE(form->date(), test::at(2025, 3, 7, 12, 0));
    }
};

QTEST_MAIN(TestTransactionForm)
#include "test_transaction_form.moc"
