/*
 * Compares the rows of CategoriesModel with Categories::forPicking(), row by row for id and name,
 * and then checks the first and last rows against fixed values. The fixed values catch a change in
 * the category list itself, which the comparison alone would follow unnoticed.
 */
#include "ledger/category.h"
#include "ui/pickers/categories_model.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QTest>

using namespace tallyn;

class TestCategoriesModel : public QObject {
    Q_OBJECT

private slots:
    // The rows are the pickers' order with each category's name, icon and
    // colour.
    void rowsInPickingOrder()
    {
        CategoriesModel model;
        // Checks the model's own consistency, such as its indexes and parents, and reports
        // breaches as test failures.
        QAbstractItemModelTester tester(&model);
        const std::vector<Category> &picking = Categories::forPicking();
        QCOMPARE(model.rowCount(), int(picking.size()));
        QCOMPARE(model.rowCount(), 29);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            QCOMPARE(model.data(index, CategoriesModel::CategoryIdRole).toString(), picking[size_t(row)].id);
            QCOMPARE(model.data(index, CategoriesModel::NameRole).toString(), picking[size_t(row)].label);
        }
        const QModelIndex first = model.index(0);
        QCOMPARE(model.data(first, CategoriesModel::CategoryIdRole).toString(), QStringLiteral("bills"));
        QCOMPARE(model.data(first, CategoriesModel::NameRole).toString(), QStringLiteral("Bills & recharges"));
        QCOMPARE(model.data(first, CategoriesModel::IconRole).toString(), QStringLiteral("receipt_long"));
        // QColor takes the number as opaque RGB, so no alpha is written.
        QCOMPARE(model.data(first, CategoriesModel::ColorRole).value<QColor>(), QColor(0xA16207));
        // Row 28 is the last of the 29.
        QCOMPARE(model.data(model.index(28), CategoriesModel::CategoryIdRole).toString(), QStringLiteral("other"));
        // The name by which QML delegates read the role.
        QCOMPARE(model.roleNames().value(CategoriesModel::CategoryIdRole), QByteArray("categoryId"));
    }
};

QTEST_GUILESS_MAIN(TestCategoriesModel)
#include "test_categories_model.moc"
