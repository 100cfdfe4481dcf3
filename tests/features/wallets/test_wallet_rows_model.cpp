/*
 * Checks the list model that shows a store's wallets, and the function that maps any colour number
 * to a palette index. The model tests seed a StoreFixture, load it, put the store in an AppContext
 * and give the model that context as its parent; the rows are there after start. Later changes are
 * made on the store alone, and signal spies show whether the model updated single rows or rebuilt
 * them all.
 */
#include "context/app_context.h"
#include "features/wallets/wallet_palette.h"
#include "features/wallets/wallet_rows_model.h"
#include "support/store_fixture.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace tallyn;
using namespace tallyn::test;

namespace {

Wallet coloured(const char *id, const char *name, const char *currency, qint64 color, qint64 sortOrder)
{
    return Wallet(QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(currency), color, sortOrder,
        at("2025-01-01T00:00:00Z"));
}

// Every row as "name|currency|symbol|known|colour index|colour|count|subtitle|active".
QStringList rowsOf(const WalletRowsModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        QStringList fields;
        for (int role = WalletRowsModel::NameRole; role <= WalletRowsModel::ActiveRole; ++role) {
            const QVariant value = model.data(index, role);
            fields << (value.typeId() == QMetaType::QColor ? value.value<QColor>().name() : value.toString());
        }
        rows << fields.join(u'|');
    }
    return rows;
}

} // namespace

class TestWalletRowsModel : public QObject {
    Q_OBJECT

private slots:
    // The index is the remainder by 8, brought into 0 to 7. For -1 the C++ remainder is -1, which
    // must become 7.
    void paletteIndexIsNeverNegative_data()
    {
        QTest::addColumn<qint64>("color");
        QTest::addColumn<int>("index");
        QTest::newRow("first") << qint64(0) << 0;
        QTest::newRow("ninth wallet") << qint64(8) << 0;
        QTest::newRow("13") << qint64(13) << 5;
        QTest::newRow("-1") << qint64(-1) << 7;
        QTest::newRow("-8") << qint64(-8) << 0;
        // The smallest value is -2^63, a multiple of 8, so the index is 0. It has no positive
        // counterpart in 64 bits, so code that negates the number first would overflow.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << 0;
    }

    void paletteIndexIsNeverNegative()
    {
        QFETCH(qint64, color);
        QFETCH(int, index);
        QCOMPARE(walletColorIndex(color), index);
    }

    void rowsShowEveryWalletWithItsCount()
    {
        StoreFixture f;
        // The deleted transaction must not count, so Travel shows 1. Colours 13 and -1 appear as
        // indexes 5 and 7, and CHF, which is outside the currency table, is shown as not known,
        // with the generic sign.
        f.store({coloured("w1", "Cash", "INR", 0, 0), coloured("w2", "Travel", "USD", 13, 1),
                    coloured("w3", "Swiss", "CHF", -1, 2)},
            {transaction("a", "w2"),
                transaction("gone", "w2", 1, "2025-03-01T09:30:00Z", at("2025-01-01T00:00:00Z"), true),
                transaction("b", "w3"), transaction("c", "w3")});
        // The preference is set before the store is loaded, so that loading finds w2 as the active
        // wallet.
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w2"));
        AppContext context(f.clock, {.store = &f.load()});
        // The context is declared first so that the model is destroyed before it. In the other
        // order the context would try to delete a child that lives on the stack.
        WalletRowsModel model(&context);
        // The tester watches the model's signals and checks that rows and indexes stay consistent
        // throughout the test.
        QAbstractItemModelTester tester(&model);
        model.start();
        QCOMPARE(model.count(), 3);
        QCOMPARE(rowsOf(model),
            QStringList({
                QStringLiteral("Cash|INR|\u20B9|true|0|#1d4ed8|0|INR \u00B7 0 transactions|false"),
                QStringLiteral("Travel|USD|$|true|5|#6d28d9|1|USD \u00B7 1 transactions|true"),
                QStringLiteral("Swiss|CHF|\u00A4|false|7|#475569|2|CHF \u00B7 2 transactions|false"),
            }));
        QCOMPARE(model.data(model.index(1), WalletRowsModel::WalletIdRole).toString(), QStringLiteral("w2"));
    }

    // A change of a wallet's figures changes its row in place; a new or
    // removed wallet rebuilds the rows.
    void rowsFollowTheStore()
    {
        StoreFixture f;
        f.store({coloured("w1", "Cash", "INR", 0, 0), coloured("w2", "Travel", "USD", 1, 1)});
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        FinanceStore &store = f.load();
        AppContext context(f.clock, {.store = &store});
        WalletRowsModel model(&context);
        QAbstractItemModelTester tester(&model);
        model.start();
        // The spies are attached after start, so the first filling of the rows is not counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy count(&model, &WalletRowsModel::countChanged);

        // Only the row of w2 is reported, and no reset is needed for a new count.
        store.addTransaction(transaction("t", "w2"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(model.data(model.index(1), WalletRowsModel::TransactionCountRole).toInt(), 1);

        changed.clear();
        // Two rows change, since the old active wallet loses its mark and the new one gains it.
        // Clearing the spy first keeps the earlier signal out of the count.
        store.setActiveWallet(QStringLiteral("w2"));
        QCOMPARE(changed.count(), 2);
        QVERIFY(model.data(model.index(1), WalletRowsModel::ActiveRole).toBool());
        QVERIFY(!model.data(model.index(0), WalletRowsModel::ActiveRole).toBool());

        // One added wallet gives exactly one reset and one change of the count.
        store.addWallet(QStringLiteral("Card"), QStringLiteral("EUR"));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(count.count(), 1);
        QCOMPARE(model.count(), 3);

        QVERIFY(store.deleteWallet(QStringLiteral("w2")));
        QCOMPARE(model.count(), 2);
        QCOMPARE(reset.count(), 2);
    }

    // Outside a run context, or in one without a store, the model has no
    // rows; once placed in a context with a store it shows that store's.
    void noStoreNoRows()
    {
        StoreFixture f;
        f.store({coloured("w1", "Cash", "INR", 0, 0)});
        FinanceStore &store = f.load();
        AppContext empty(f.clock, {});
        AppContext context(f.clock, {.store = &store});
        // Declared after both contexts, so it is destroyed before whichever of them is its parent
        // at the end.
        WalletRowsModel model;
        // Starting without a parent is allowed and leaves the model empty; the same object is
        // started again under each new parent.
        model.start();
        QCOMPARE(model.count(), 0);
        model.setParent(&empty);
        model.start();
        QCOMPARE(model.count(), 0);
        // The model must not pick up a store that its own context does not have. The wallet added
        // here shows up only under the second context, where Cash and Card make 2 rows.
        store.addWallet(QStringLiteral("Card"), QStringLiteral("EUR"));
        QCOMPARE(model.count(), 0);
        model.setParent(&context);
        model.start();
        QCOMPARE(model.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWalletRowsModel)
#include "test_wallet_rows_model.moc"
