/*
 * Checks the rules behind the wallet form and the controller that applies them to a store. The
 * rule tests call free functions on plain values. The controller tests first seed a StoreFixture,
 * then load it to get the store, and open an editor on that store with either no wallet, to create
 * one, or a copy of a stored wallet, to edit it. They then set fields, call save, and read the
 * result back from the store, the editor's error texts and the fixture's count of commits.
 */
#include "features/wallets/wallet_editor_controller.h"
#include "features/wallets/wallet_editor_rules.h"
#include "support/store_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;
namespace rules = tallyn::wallet_editor;

namespace {

// For tests in which only the currency matters: the name is always "Cash", which later checks rely
// on to show that a wallet was not renamed.
Wallet withCurrency(const char *id, const char *currency, qint64 sortOrder = 0)
{
    return wallet(id, "Cash", currency, sortOrder);
}

// Reads the store's list afresh and returns a copy, so a result taken before a save does not show
// the change; call it again afterwards. It is empty when the list has no such wallet, and callers
// that use -> on it count on the wallet being there.
std::optional<Wallet> stored(const FinanceStore &store, const QString &id)
{
    for (const Wallet &w : store.wallets()) {
        if (w.id() == id)
            return w;
    }
    return std::nullopt;
}

} // namespace

class TestWalletEditor : public QObject {
    Q_OBJECT

private slots:
    // Together the rows fix the order of preference: INR, USD, EUR, GBP, JPY. The order in which
    // the wallets come does not matter, only which codes are taken.
    void suggestsTheFirstUnusedCurrency_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("none") << QStringList() << QStringLiteral("INR");
        QTest::newRow("INR") << QStringList({QStringLiteral("INR")}) << QStringLiteral("USD");
        // A gap is filled before moving on: with INR and EUR taken the answer is USD, not the code
        // after EUR.
        QTest::newRow("gap") << QStringList({QStringLiteral("INR"), QStringLiteral("EUR")}) << QStringLiteral("USD");
        QTest::newRow("four") << QStringList(
            {QStringLiteral("INR"), QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("GBP")})
                              << QStringLiteral("JPY");
        // With every code taken the fallback is USD, not INR at the head of the order.
        QTest::newRow("all five") << QStringList({QStringLiteral("JPY"), QStringLiteral("GBP"), QStringLiteral("EUR"),
            QStringLiteral("USD"), QStringLiteral("INR")})
                                  << QStringLiteral("USD");
        // A code outside the five takes none of their places, so INR is still free.
        QTest::newRow("foreign code") << QStringList({QStringLiteral("CHF")}) << QStringLiteral("INR");
    }

    void suggestsTheFirstUnusedCurrency()
    {
        QFETCH(QStringList, used);
        QFETCH(QString, suggested);
        QList<Wallet> wallets;
        for (const QString &code : used)
            wallets.append(Wallet(code, QStringLiteral("W"), code, 0, 0));
        QCOMPARE(rules::suggestCurrency(wallets), suggested);
    }

    void ratesAboveZeroOnly_data()
    {
        QTest::addColumn<QString>("text");
        // 0.0 stands for "no rate" in this column. That is unambiguous because a rate that parses
        // is above zero.
        QTest::addColumn<double>("rate");
        QTest::newRow("zero") << QStringLiteral("0") << 0.0;
        QTest::newRow("negative") << QStringLiteral("-2") << 0.0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("spaces") << QStringLiteral("   ") << 0.0;
        // The exponent is beyond the range of a double, so this must be turned down rather than
        // become an infinite rate.
        QTest::newRow("infinite") << QStringLiteral("1e999") << 0.0;
        QTest::newRow("nan") << QStringLiteral("nan") << 0.0;
        // Only a point is accepted as the decimal separator; the text is refused as a whole, not
        // read as 82.
        QTest::newRow("decimal comma") << QStringLiteral("82,5") << 0.0;
        QTest::newRow("padded") << QStringLiteral("  82.5 ") << 82.5;
        QTest::newRow("one") << QStringLiteral("1") << 1.0;
    }

    void ratesAboveZeroOnly()
    {
        QFETCH(QString, text);
        QFETCH(double, rate);
        const std::optional<double> parsed = rules::parseRate(text);
        QCOMPARE(parsed.value_or(0.0), rate);
        // Both functions must agree on every text: an error message appears exactly when parseRate
        // gives nothing.
        QCOMPARE(rules::rateProblem(text), rate > 0 ? QString() : QStringLiteral("Enter a rate above 0"));
    }

    // Only transactions are counted in the text. Budgets are named as soon as any of the three
    // counts is above zero, even when there are none, while goals are named only when there are
    // some.
    void deleteTextNamesWhatGoes_data()
    {
        QTest::addColumn<int>("transactions");
        QTest::addColumn<int>("budgets");
        QTest::addColumn<int>("goals");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << 0 << 0 << 0 << QStringLiteral("This wallet is empty.");
        QTest::newRow("one transaction")
            << 1 << 0 << 0 << QStringLiteral("This also deletes its 1 transaction and budgets. It cannot be undone.");
        QTest::newRow("two and a goal")
            << 2 << 1 << 1
            << QStringLiteral("This also deletes its 2 transactions, budgets and goals. It cannot be undone.");
        QTest::newRow("budgets only") << 0 << 3 << 0
                                      << QStringLiteral("This also deletes its budgets. It cannot be undone.");
        // Zero budgets and two goals still name the budgets, but the part about transactions is
        // dropped.
        QTest::newRow("goals only") << 0 << 0 << 2
                                    << QStringLiteral("This also deletes its budgets and goals. It cannot be undone.");
    }

    void deleteTextNamesWhatGoes()
    {
        QFETCH(int, transactions);
        QFETCH(int, budgets);
        QFETCH(int, goals);
        QFETCH(QString, text);
        QCOMPARE(rules::deleteText(transactions, budgets, goals), text);
    }

    void textsOfTheForm()
    {
        QCOMPARE(rules::deleteTitle(QStringLiteral("Travel")), QStringLiteral("Delete \"\u2068Travel\u2069\"?"));
        QCOMPARE(rules::currencyItemLabel(QStringLiteral("INR")), QStringLiteral("\u20B9  INR"));
        // A code outside the table has no symbol of its own and gets the generic currency sign,
        // U+00A4.
        QCOMPARE(rules::badgeSymbol(QStringLiteral("CHF")), QStringLiteral("\u00A4"));
        // The label sets the direction of the rate: one unit of the old currency is worth that
        // many of the new one, so amounts are multiplied by it.
        QCOMPARE(rules::rateLabel(QStringLiteral("INR"), QStringLiteral("USD")),
            QStringLiteral("Exchange rate: 1 INR = ? USD"));
        QCOMPARE(rules::nameProblem(QStringLiteral("   ")), QStringLiteral("Give the wallet a name"));
        QCOMPARE(rules::nameProblem(QStringLiteral(" a ")), QString());
    }

    // A new wallet starts with the first unused currency and the colour of
    // the number of live wallets; the ninth starts at 0 again.
    void newWalletStartsFromTheStore()
    {
        StoreFixture f;
        QList<Wallet> wallets;
        for (int i = 0; i < 8; ++i)
            wallets.append(Wallet(QStringLiteral("w%1").arg(i), QStringLiteral("W%1").arg(i),
                i % 2 ? QStringLiteral("INR") : QStringLiteral("USD"), 3, i));
        // The deleted wallet must count for nothing. If it did, EUR would be taken and the
        // suggestion would move on to GBP, and nine wallets would give colour 1 instead of 8 % 8 =
        // 0.
        wallets.append(wallet("gone", "Gone", "EUR", 9, at("2025-01-01T00:00:00Z"), true));
        f.store(wallets);
        WalletEditorController editor(f.load(), std::nullopt);
        QVERIFY(!editor.editing());
        QCOMPARE(editor.title(), QStringLiteral("New wallet"));
        QCOMPARE(editor.saveLabel(), QStringLiteral("Create wallet"));
        QCOMPARE(editor.currency(), QStringLiteral("EUR"));
        QCOMPARE(editor.colorIndex(), 0);
        QVERIFY(!editor.canDelete());
        QVERIFY(!editor.currencyChanging());
    }

    void createsATrimmedActiveWallet()
    {
        StoreFixture f;
        f.store({withCurrency("w1", "INR")});
        FinanceStore &store = f.load();
        WalletEditorController editor(store, std::nullopt);
        editor.setColorIndex(6);
        // A refused save returns false, sets the error and commits nothing, and the editor stays
        // usable for another try.
        QVERIFY(!editor.save(QStringLiteral("   "), QString()));
        QCOMPARE(editor.nameError(), QStringLiteral("Give the wallet a name"));
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        // The second try clears the earlier error. An empty rate is accepted because a new wallet
        // has no amounts to restate.
        QVERIFY(editor.save(QStringLiteral("  Travel "), QString()));
        QCOMPARE(editor.nameError(), QString());
        // The created wallet also becomes the active one. Its currency was never set here: USD is
        // the suggestion, as INR is taken.
        const std::optional<Wallet> active = store.activeWallet();
        QVERIFY(active);
        QCOMPARE(active->name(), QStringLiteral("Travel"));
        QCOMPARE(active->currency(), QStringLiteral("USD"));
        QCOMPARE(active->color(), 6);
    }

    void editingOffersDeletionOnlyBesideAnotherWallet()
    {
        StoreFixture f;
        // The second wallet is deleted, so w1 is the only live one and may not be deleted.
        f.store({withCurrency("w1", "INR"), wallet("w2", "Gone", "USD", 1, at("2025-01-01T00:00:00Z"), true)});
        FinanceStore &store = f.load();
        WalletEditorController alone(store, stored(store, QStringLiteral("w1")));
        QVERIFY(!alone.canDelete());
        QCOMPARE(alone.title(), QStringLiteral("Edit wallet"));
        QCOMPARE(alone.saveLabel(), QStringLiteral("Save"));
        store.addWallet(QStringLiteral("Second"), QStringLiteral("EUR"));
        // A new editor is opened after the wallet is added; whether the one already open would
        // follow the change is not checked here.
        WalletEditorController beside(store, stored(store, QStringLiteral("w1")));
        QVERIFY(beside.canDelete());
    }

    // Restating at rate 1 keeps the major amounts, rounded to the new
    // currency's decimals; the rate field shows only while the currency
    // differs from the stored one.
    void restatesBeforeRenaming_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("restated");
        // INR has two decimals and JPY none: 1234 paise are 12.34 rupees, which become 12 yen. The
        // other way, 12 yen become 12.00 rupees, stored as 1200.
        QTest::newRow("INR to JPY") << QStringLiteral("INR") << qint64(1234) << QStringLiteral("JPY") << qint64(12);
        QTest::newRow("JPY to INR") << QStringLiteral("JPY") << qint64(12) << QStringLiteral("INR") << qint64(1200);
    }

    void restatesBeforeRenaming()
    {
        QFETCH(QString, from);
        QFETCH(qint64, amount);
        QFETCH(QString, to);
        QFETCH(qint64, restated);
        StoreFixture f;
        // The transaction carries the wallet's own currency. The temporary behind constData()
        // lives until the end of this whole statement, so the pointer is valid while the
        // transaction is built.
        f.store({Wallet(QStringLiteral("w1"), QStringLiteral("Cash"), from, 0, 0), withCurrency("w2", "GBP", 1)},
            {transaction("t", "w1", amount, "2025-03-01T09:30:00Z", at("2025-01-01T00:00:00Z"), false,
                from.toLatin1().constData())});
        FinanceStore &store = f.load();
        WalletEditorController editor(store, stored(store, QStringLiteral("w1")));
        QSignalSpy currency(&editor, &WalletEditorController::currencyChanged);
        editor.setCurrency(to);
        QCOMPARE(currency.count(), 1);
        QVERIFY(editor.currencyChanging());
        QCOMPARE(editor.rateLabel(), QStringLiteral("Exchange rate: 1 ") + from + QStringLiteral(" = ? ") + to);
        // The name is fine, so the bad rate alone must stop the save, before anything is
        // committed.
        QVERIFY(!editor.save(QStringLiteral("Cash"), QStringLiteral("0")));
        QCOMPARE(editor.rateError(), QStringLiteral("Enter a rate above 0"));
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        // Both texts are trimmed, and one save changes currency, name and amounts together.
        QVERIFY(editor.save(QStringLiteral("Home "), QStringLiteral(" 1 ")));
        QCOMPARE(stored(store, QStringLiteral("w1"))->currency(), to);
        QCOMPARE(stored(store, QStringLiteral("w1"))->name(), QStringLiteral("Home"));
        QCOMPARE(store.transactionsOf(QStringLiteral("w1")).first().amountMinor(), restated);
    }

    void choosingTheStoredCurrencyAgainHidesTheRate()
    {
        StoreFixture f;
        f.store({withCurrency("w1", "INR")});
        FinanceStore &store = f.load();
        WalletEditorController editor(store, stored(store, QStringLiteral("w1")));
        editor.setCurrency(QStringLiteral("USD"));
        // The comparison is with the stored currency, not with the previous choice, so going back
        // to INR undoes the change in full.
        editor.setCurrency(QStringLiteral("INR"));
        QVERIFY(!editor.currencyChanging());
        // The rate is not read while the currency stays.
        QVERIFY(editor.save(QStringLiteral("Cash"), QStringLiteral("abc")));
        QCOMPARE(stored(store, QStringLiteral("w1"))->currency(), QStringLiteral("INR"));
    }

    // A rate that takes an amount past the money cap saves nothing: neither
    // the currency nor the name or colour.
    void aRefusedRateSavesNothing()
    {
        StoreFixture f;
        // At a rate of 1000 this amount becomes 900,000,000,000,000 rupees, or 9 × 10^16 paise.
        // That still fits in 64 bits, so it is the cap that refuses it and not an integer
        // overflow.
        f.store({withCurrency("w1", "JPY")},
            {transaction(
                "t", "w1", 900'000'000'000, "2025-03-01T09:30:00Z", at("2025-01-01T00:00:00Z"), false, "JPY")});
        FinanceStore &store = f.load();
        WalletEditorController editor(store, stored(store, QStringLiteral("w1")));
        editor.setCurrency(QStringLiteral("INR"));
        editor.setColorIndex(4);
        QVERIFY(!editor.save(QStringLiteral("Renamed"), QStringLiteral("1000")));
        // The rate itself parses, so the message differs from the one for a rate that is not above
        // 0.
        QCOMPARE(editor.rateError(), QStringLiteral("That rate makes some amounts too large. Enter a smaller rate."));
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        QCOMPARE(stored(store, QStringLiteral("w1"))->name(), QStringLiteral("Cash"));
        QCOMPARE(stored(store, QStringLiteral("w1"))->currency(), QStringLiteral("JPY"));
    }

    // The wallet went away while its editor was open (deleted elsewhere, or
    // by a sync): saving a new currency is refused by the store in silence,
    // as every other refusal is, and says nothing about the rate.
    void aWalletGoneMeanwhileIsNotBlamedOnTheRate()
    {
        StoreFixture f;
        f.store({withCurrency("w1", "INR"), withCurrency("w2", "GBP", 1)});
        FinanceStore &store = f.load();
        WalletEditorController editor(store, stored(store, QStringLiteral("w1")));
        editor.setCurrency(QStringLiteral("USD"));
        QVERIFY(store.deleteWallet(QStringLiteral("w1")));
        // Save returns true although nothing was stored, so a true result does not prove that the
        // wallet exists. The last check makes sure that saving did not bring it back.
        QVERIFY(editor.save(QStringLiteral("Cash"), QStringLiteral("1")));
        QCOMPARE(editor.rateError(), QString());
        QVERIFY(!stored(store, QStringLiteral("w1")));
    }

    // A wallet in a code outside the table (from a pull) keeps its currency:
    // the drop-down is off and no other code can be set.
    void aForeignCurrencyStays()
    {
        StoreFixture f;
        f.store({withCurrency("w1", "INR")});
        FinanceStore &store = f.load();
        // Colour 13 is outside the palette of eight, so the editor shows 13 % 8 = 5.
        store.applyPull({Wallet(QStringLiteral("w2"), QStringLiteral("Zurich"), QStringLiteral("CHF"), 13, 1,
                            at("2025-03-15T13:00:00Z"))},
            {}, {}, {}, std::nullopt);
        WalletEditorController editor(store, stored(store, QStringLiteral("w2")));
        QVERIFY(!editor.currencyEditable());
        QCOMPARE(editor.colorIndex(), 5);
        // The foreign code is added at the end of the options, so the form can still show the
        // wallet's currency.
        QCOMPARE(editor.currencyOptions().last().toMap().value(QStringLiteral("label")).toString(),
            QStringLiteral("\u00A4  CHF"));
        // The call is ignored, so the currency does not count as changing and the save below needs
        // no rate.
        editor.setCurrency(QStringLiteral("USD"));
        QCOMPARE(editor.currency(), QStringLiteral("CHF"));
        QVERIFY(editor.save(QStringLiteral("Zürich"), QString()));
        QCOMPARE(stored(store, QStringLiteral("w2"))->name(), QStringLiteral("Zürich"));
        QCOMPARE(stored(store, QStringLiteral("w2"))->currency(), QStringLiteral("CHF"));
    }

    void countsBudgetsAndGoalsOfOneWallet()
    {
        StoreFixture f;
        // For w1, the total budget and the one for March count, giving 2, and g1 alone counts as a
        // goal. The budget and the goal built with a trailing true are left out, as are those of
        // w2.
        f.store({withCurrency("w1", "INR"), withCurrency("w2", "USD", 1)}, {},
            {budget("w1", "total", 1000), budget("w1", "food", 500, QStringLiteral("2025-03")),
                budget("w1", "rent", 500, std::nullopt, true), budget("w2", "food", 100)},
            {goal("g1", "w1"), goal("g2", "w1", "Gone", 100, 0, std::nullopt, true), goal("g3", "w2")});
        FinanceStore &store = f.load();
        QCOMPARE(store.budgetCountFor(QStringLiteral("w1")), 2);
        QCOMPARE(store.goalCountFor(QStringLiteral("w1")), 1);
        QCOMPARE(store.budgetCountFor(QStringLiteral("w3")), 0);
    }
};

QTEST_GUILESS_MAIN(TestWalletEditor)
#include "test_wallet_editor.moc"
