/*
 * Drives SmsImportController through the calls a sheet would make and checks the texts and states
 * it gives back, mostly through its entry model. init() gives each test its own run context, a
 * store with one wallet and one expense, and a controller tied to both. Text comes in through
 * start(), paste(), or setText() followed by read(); reading fills the entries, later calls change
 * them by row, and add() writes the ticked ones to the store. The stored Swiggy expense is what
 * the duplicate, learned category and refund cases are matched against.
 */
#include "features/sms/sms_entry_model.h"
#include "features/sms/sms_import_controller.h"
#include "features/sms/sms_text_limit.h"
#include "ledger/finance_store.h"

#include "support/context_rig.h"
#include "support/local_time.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Reads one value of one card through data(), the same way a view gets it, so the tests cover the
// model's formatting along with the controller's state.
QVariant role(const SmsImportController &controller, int row, SmsEntryModel::Role role)
{
    const SmsEntryModel &model = *controller.entries();
    return model.data(model.index(row), role);
}

} // namespace

// Runs in Asia/Kolkata; the rig's clock stands at Friday 7 March 2025, noon.
class TestSmsImportController : public QObject {
    Q_OBJECT

private:
    // Declared before the controller so that it is destroyed after it, the same order that
    // cleanup() keeps.
    std::unique_ptr<ContextRig> m_rig;
    std::unique_ptr<SmsImportController> m_controller;

    // Valid only between init() and cleanup(), as both accessors dereference their pointer without
    // a check.
    FinanceStore &store() { return *m_rig->program->store; }
    SmsImportController &controller() { return *m_controller; }

private slots:
    void init()
    {
        m_rig = std::make_unique<ContextRig>();
        store().addWallet("Cash", "INR");
        // Amounts are in minor units: 45000 is ₹450.00. Amount, payee, category and day are all
        // relied on by later tests, so changing one here breaks their expected texts.
        store().addTransaction(Transaction("t1", store().activeWalletId(), TransactionType::expense, 45000, "INR",
            "groceries", "Swiggy", at(2025, 3, 2, 20, 15)));
        // A child of the run context reads "now" from its clock.
        m_controller = std::make_unique<SmsImportController>();
        // The controller now has two owners, the context as its parent and m_controller.
        m_controller->setParent(&m_rig->context());
        m_controller->setStore(&store());
    }
    void cleanup()
    {
        // Must go before the rig. If the context went first it would delete its child, and
        // m_controller would then delete the same object again.
        m_controller.reset();
        m_rig.reset();
    }

    void startReadsAtOnceOnlyWithText()
    {
        QSignalSpy summary(&controller(), &SmsImportController::summaryChanged);
        // Blank text counts as nothing to read: no entries, and no summary signal that would make
        // the sheet update.
        controller().start("   \n  ");
        QVERIFY(!controller().hasRead());
        QCOMPARE(summary.count(), 0);
        controller().start("Rs 120 debited to Cafe Mocha");
        QVERIFY(controller().hasRead());
        QCOMPARE(controller().entryCount(), 1);
        QCOMPARE(controller().text(), QStringLiteral("Rs 120 debited to Cafe Mocha"));
    }

    void countLineAndAddButton()
    {
        controller().start("Rs 120 debited to Cafe Mocha");
        // A single entry needs no count, so the line stays empty and the button names no number.
        QCOMPARE(controller().countText(), QString());
        QCOMPARE(controller().addText(), QStringLiteral("Add transaction"));

        // Blank lines separate the messages. The last one matches the stored expense: Rs 450 is
        // 45000 minor units, the payee is the same, and 02-03-25 is read day first as 2 March
        // 2025.
        controller().setText(
            "Rs 120 debited to Cafe Mocha\n\nRs 80 debited to Tea Stall\n\nRs 450 debited to Swiggy on 02-03-25");
        controller().read();
        QCOMPARE(controller().entryCount(), 3);
        // The third repeats a stored record and starts unticked.
        QCOMPARE(controller().countText(), QStringLiteral("2 of 3 selected"));
        QCOMPARE(controller().tickAllText(), QStringLiteral("Untick all"));
        QCOMPARE(controller().addText(), QStringLiteral("Add 2 transactions"));

        // A reset would make a view rebuild its cards, so ticking has to announce itself through
        // dataChanged alone.
        QSignalSpy reset(controller().entries(), &QAbstractItemModel::modelReset);
        QSignalSpy changed(controller().entries(), &QAbstractItemModel::dataChanged);
        // With 2 of 3 ticked the switch unticks everything; only from a state with none ticked
        // does it tick all, the duplicate included.
        controller().toggleAll();
        QCOMPARE(reset.count(), 0);
        // One signal covers all the rows, not one signal for each row.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(controller().countText(), QStringLiteral("0 of 3 selected"));
        QCOMPARE(controller().tickAllText(), QStringLiteral("Tick all"));
        QCOMPARE(controller().addText(), QStringLiteral("Add 0 transactions"));
        // Adding with nothing ticked returns 0 and leaves the entries in place for the steps
        // below.
        QCOMPARE(controller().add(), 0);
        controller().toggleAll();
        QCOMPARE(controller().countText(), QStringLiteral("3 of 3 selected"));

        controller().setTicked(1, false);
        // Two toggles and this single change make three signals, and the last one names only the
        // row that changed.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(controller().add(), 2);
        // The stored expense and the two added now make 3. Row 2 is among them although it looks
        // like a duplicate, because a tick set by the user overrides the hint.
        QCOMPARE(store().transactions().size(), 3);
    }

    void aNewReadForgetsEveryChange()
    {
        controller().start("Rs 120 debited to Cafe Mocha");
        controller().setTicked(0, false);
        controller().merchantTyped(0, "Mocha");
        // The text is the same, but reading builds the entries anew from it, so the tick and the
        // typed payee are both lost.
        controller().read();
        QVERIFY(role(controller(), 0, SmsEntryModel::TickedRole).toBool());
        QCOMPARE(role(controller(), 0, SmsEntryModel::MerchantRole).toString(), QStringLiteral("Cafe Mocha"));
    }

    void cardTexts_data()
    {
        QTest::addColumn<QString>("message");
        // The role travels as a plain int and is cast back in cardTexts(), so the enum itself
        // needs no meta-type for the test table.
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        // Carries an amount, an account, a payee and a date, and repeats the stored expense, so
        // many rows can share it.
        const QString swiggy = "Rs.450.00 debited from A/c XX1234 to Swiggy on 02-03-25";
        QTest::newRow("amount") << swiggy << int(SmsEntryModel::AmountTextRole) << QVariant("₹450.00");
        QTest::newRow("account") << swiggy << int(SmsEntryModel::AccountTextRole)
                                 << QVariant("From your account or card ending 1234");
        QTest::newRow("duplicate starts skipped") << swiggy << int(SmsEntryModel::TickTextRole) << QVariant("Skipped");
        QTest::newRow("same moment hint")
            << swiggy << int(SmsEntryModel::DuplicateTextRole)
            << QVariant(
                   "Looks like one you already added (₹450.00 \u2068Swiggy\u2069). Left out; tick to add it anyway.");
        // No stored record carries this reference, so the hint is empty.
        // referenceHintAndUnsupportedCurrency() covers the case where one does.
        QTest::newRow("reference hint") << "Rs 75 debited to Bus. Ref no. 98765432 "
                                        << int(SmsEntryModel::DuplicateTextRole) << QVariant("");
        // Nothing in the message names a category; it comes from the stored expense with the same
        // payee.
        QTest::newRow("learned category") << swiggy << int(SmsEntryModel::CategoryTextRole) << QVariant("Groceries");
        QTest::newRow("learned marker") << swiggy << int(SmsEntryModel::LearnedRole) << QVariant(true);
        QTest::newRow("payee detected") << swiggy << int(SmsEntryModel::PayeeStatusRole) << QVariant("Detected");
        QTest::newRow("payee caption") << swiggy << int(SmsEntryModel::PayeeCaptionRole) << QVariant("Paid to");
        QTest::newRow("payer caption") << "Rs 500 credited from Acme" << int(SmsEntryModel::PayeeCaptionRole)
                                       << QVariant("Payer");
        QTest::newRow("payee not detected")
            << "Rs 500 paid to Acme Traders" << int(SmsEntryModel::PayeeStatusRole) << QVariant("Not detected");
        QTest::newRow("payee note") << "Rs 500 paid to Acme Traders" << int(SmsEntryModel::MerchantMissingRole)
                                    << QVariant(true);
        QTest::newRow("category not selected")
            << "Rs 500 paid to Acme Traders" << int(SmsEntryModel::CategoryStatusRole) << QVariant("Not selected");
        QTest::newRow("choose a category")
            << "Rs 500 paid to Acme Traders" << int(SmsEntryModel::CategoryTextRole) << QVariant("Choose a category");
        QTest::newRow("date from message") << swiggy << int(SmsEntryModel::DateStatusRole) << QVariant("From message");
        QTest::newRow("date only") << swiggy << int(SmsEntryModel::DateTextRole) << QVariant("Mar 2, 2025");
        // Without a date in the message the entry takes the day from the rig's clock, 7 March
        // 2025, and says so.
        QTest::newRow("no date: today") << "Rs 500 paid to Acme Traders" << int(SmsEntryModel::DateStatusRole)
                                        << QVariant("Not in message: today");
        QTest::newRow("today's date") << "Rs 500 paid to Acme Traders" << int(SmsEntryModel::DateTextRole)
                                      << QVariant("Mar 7, 2025");
        QTest::newRow("wallet of the currency") << swiggy << int(SmsEntryModel::WalletTextRole) << QVariant("Cash");
        // The store has only an INR wallet, so an entry in USD proposes a wallet still to be made.
        QTest::newRow("new wallet") << "USD 12 spent at Cafe" << int(SmsEntryModel::WalletTextRole)
                                    << QVariant("New USD wallet");
        QTest::newRow("new wallet is selected")
            << "USD 12 spent at Cafe" << int(SmsEntryModel::WalletStatusRole) << QVariant("Selected");
        // The credit is paired with the stored Swiggy expense of 450, which supplies the date of 2
        // March in the hint.
        QTest::newRow("refund hint") << "Refund of Rs 450 credited from Swiggy" << int(SmsEntryModel::RefundTextRole)
                                     << QVariant("Refund for your \u2068Swiggy\u2069 purchase on Mar 2");
    }
    void cardTexts()
    {
        QFETCH(QString, message);
        QFETCH(int, role);
        QFETCH(QVariant, value);
        controller().start(message);
        QCOMPARE(controller().entryCount(), 1);
        // The fetched int hides the helper of the same name, so the helper is called as ::role.
        // Both sides are compared as strings, which lets one column hold texts and flags: true
        // becomes "true".
        QCOMPARE(::role(controller(), 0, SmsEntryModel::Role(role)).toString(), value.toString());
    }

    void referenceHintAndUnsupportedCurrency()
    {
        // The bank reference sits in the note. The record is dated 2 January while the message,
        // having no date, counts as 7 March, so the reference is what ties the two together.
        store().addTransaction(Transaction("t2", store().activeWalletId(), TransactionType::expense, 7500, "INR",
            "transport", "Bus", at(2025, 1, 2), "From message · ref 98765432"));
        controller().start("Rs 75 debited to Bus. Ref no. 98765432");
        QCOMPARE(role(controller(), 0, SmsEntryModel::DuplicateTextRole).toString(),
            QStringLiteral("Already added: same bank reference. Left out; tick to add it anyway."));

        // A wallet of a currency outside the table, made by another device.
        const Wallet odd = store().addWallet("Odd", "XYZ");
        Q_UNUSED(odd);
        // The message names no currency, so the entry takes that of the active wallet, which is
        // now the XYZ one just added.
        controller().setText("Account debited by 450.00");
        controller().read();
        // For a currency that is not supported the amount is shown in minor units with its code:
        // 450.00 appears as 45000 XYZ.
        QCOMPARE(role(controller(), 0, SmsEntryModel::AmountTextRole).toString(), QStringLiteral("45000 XYZ"));
        QCOMPARE(role(controller(), 0, SmsEntryModel::WalletStatusRole).toString(), QStringLiteral("Not supported"));
        QCOMPARE(role(controller(), 0, SmsEntryModel::WalletUnsupportedTextRole).toString(),
            QStringLiteral("XYZ is not supported yet"));
    }

    void payeeStatusesAfterTyping()
    {
        controller().start("Rs 500 paid to Acme Traders");
        controller().merchantTyped(0, "Corner Cafe");
        QCOMPARE(role(controller(), 0, SmsEntryModel::PayeeStatusRole).toString(), QStringLiteral("Edited by you"));
        controller().merchantTyped(0, "");
        QCOMPARE(role(controller(), 0, SmsEntryModel::PayeeStatusRole).toString(), QStringLiteral("Not detected"));
        // An emptied payee reads "Not detected" again, but the note about a missing payee stays
        // away once the user has edited the field.
        QVERIFY(!role(controller(), 0, SmsEntryModel::MerchantMissingRole).toBool());
    }

    void walletOptionsAndChoice()
    {
        // A wallet becomes the active one when it is added, so Savings takes over from Cash here.
        store().addWallet("Savings", "INR");
        controller().start("Rs 500 paid to Acme Traders");
        // The active wallet (Savings) is the current one.
        const QVariantList options = role(controller(), 0, SmsEntryModel::WalletOptionsRole).toList();
        // The two INR wallets and the entry for a new one, which comes last.
        QCOMPARE(options.size(), 3);
        QCOMPARE(options[0].toMap().value("text").toString(), QStringLiteral("Cash"));
        QVERIFY(!options[0].toMap().value("current").toBool());
        QVERIFY(options[1].toMap().value("current").toBool());
        QCOMPARE(options[2].toMap().value("text").toString(), QStringLiteral("New INR wallet"));
        // This fixed value stands for a wallet to be made; the other options carry a value that
        // chooseWallet() takes to pick an existing wallet.
        QCOMPARE(options[2].toMap().value("value").toString(), QStringLiteral("__new"));

        controller().chooseWallet(0, "__new");
        QVERIFY(role(controller(), 0, SmsEntryModel::WalletIsNewRole).toBool());
        controller().chooseWallet(0, options[0].toMap().value("value").toString());
        QCOMPARE(role(controller(), 0, SmsEntryModel::WalletTextRole).toString(), QStringLiteral("Cash"));
    }

    void typeSwitchAndDateReset()
    {
        controller().start("Rs 10,000 credited. Salary for March");
        QCOMPARE(role(controller(), 0, SmsEntryModel::CategoryTextRole).toString(), QStringLiteral("Salary"));
        // The category found for the credit does not carry over to an expense, so the choice is
        // open again.
        controller().setType(0, int(TransactionType::expense));
        QCOMPARE(role(controller(), 0, SmsEntryModel::TypeRole).toInt(), int(TransactionType::expense));
        QCOMPARE(role(controller(), 0, SmsEntryModel::CategoryStatusRole).toString(), QStringLiteral("Not selected"));
        // The type arrives as a plain int. A value that is no known type is ignored and the entry
        // keeps the type it had.
        controller().setType(0, 7);
        QCOMPARE(role(controller(), 0, SmsEntryModel::TypeRole).toInt(), int(TransactionType::expense));
    }

    void pasteReadsTheClipboard()
    {
        // A blank clipboard must neither replace the text already in the sheet nor start a read.
        QGuiApplication::clipboard()->setText("   ");
        controller().setText("kept");
        controller().paste();
        QCOMPARE(controller().text(), QStringLiteral("kept"));
        QVERIFY(!controller().hasRead());
        QGuiApplication::clipboard()->setText("  Rs 120 debited to Cafe Mocha\n");
        controller().paste();
        // The pasted text is kept as it was, spaces and line break included; only the reading
        // looks past them.
        QCOMPARE(controller().text(), QStringLiteral("  Rs 120 debited to Cafe Mocha\n"));
        QCOMPARE(controller().entryCount(), 1);
    }

    // Text longer than the sheet reads is read up to the limit, and the
    // sheet says how much was read and that the rest was left out, before
    // anything is added; a read of text the user changed drops the notice.
    void longTextSaysWhatWasLeftOut()
    {
        QStringList messages;
        QString text;
        // Grows the text until its UTF-8 size is more than twice the limit, so a large part is
        // certain to be left out. Amount and payee differ in each message, so no entry starts
        // unticked as a duplicate.
        for (int i = 1; text.toUtf8().size() <= 2 * outsideTextLimit; ++i) {
            messages.append(QStringLiteral("Rs %1 debited to Cafe %1").arg(i));
            text = messages.join(QStringLiteral("\n\n"));
        }
        QGuiApplication::clipboard()->setText(text);
        QSignalSpy notice(&controller(), &SmsImportController::leftOutTextChanged);
        controller().paste();
        const qsizetype read = controller().entryCount();
        // Guards the sentence below: it speaks of several messages read, and at least one must be
        // left out.
        QVERIFY(read > 1 && read < messages.size());
        QCOMPARE(controller().countText(), QStringLiteral("%1 of %1 selected").arg(read));
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The two numbers must add up to all the messages pasted.
        QCOMPARE(controller().leftOutText(),
            QStringLiteral("This text is too long to read whole: Tallyn read its first %1 messages and left out the "
                           "other %2. Paste those separately to add them.")
                .arg(english.toString(read), english.toString(messages.size() - read)));
        QCOMPARE(notice.count(), 1);
        // Only the expense from init() is stored, so reading by itself writes nothing.
        QCOMPARE(store().allTransactions().size(), 1);

        // Reading the same text again keeps the notice; an edit drops it.
        controller().read();
        QVERIFY(!controller().leftOutText().isEmpty());
        controller().setText(QStringLiteral("Rs 5 debited to Tea Stall"));
        controller().read();
        QCOMPARE(controller().leftOutText(), QString());
        // One signal for the paste and one for the dropped notice; the repeated read in between
        // sent none, as its notice did not change.
        QCOMPARE(notice.count(), 2);
    }

    // A shared text says the same, and a text whose first message alone is
    // too long says that nothing was read.
    void sharedTextSaysWhatWasLeftOut()
    {
        // Each "y" is one byte in UTF-8, so the first message is over the limit by exactly one.
        // The short message behind it would fit, but it is not read in its place.
        controller().start(QString(outsideTextLimit + 1, u'y') + QStringLiteral("\n\nRs 5 paid to Tea Stall"));
        QVERIFY(!controller().hasRead());
        // The text that could not be read is not put in the sheet either.
        QCOMPARE(controller().text(), QString());
        QCOMPARE(controller().leftOutText(),
            QStringLiteral("This text is too long to read: its first message alone is longer than Tallyn reads at "
                           "once, so nothing was read."));
        // A later paste that fits says nothing was left out.
        QGuiApplication::clipboard()->setText("Rs 120 debited to Cafe Mocha");
        controller().paste();
        QCOMPARE(controller().leftOutText(), QString());
        QCOMPARE(controller().entryCount(), 1);
    }
};

// The clipboard belongs to QGuiApplication, so this test needs the main function with a GUI.
QTEST_MAIN(TestSmsImportController)

#include "test_sms_import_controller.moc"
