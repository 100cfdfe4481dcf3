/*
 * Drives the window by item name, waiting for each item before using it, in coroutines that take
 * their strings by value so that these outlive every suspension.
 */
#include "walks.h"

#include <QQuickItem>

namespace tallyn::e2e {

QCoro::Task<> addExpense(Driver &driver, QString amount, QString payee)
{
    driver.click(co_await driver.expect("addButton"));
    driver.click(co_await driver.expect("add-expense"));
    driver.typeInto(co_await driver.expect("transaction-amount"), amount);
    driver.typeInto(co_await driver.expect("transaction-payee"), payee);
    driver.press(Qt::Key_Return);
    // Waiting for the payee field to go keeps the next step from reaching a form still open.
    const bool closed = co_await driver.waitUntilGone(QStringLiteral("transaction-payee"));
    if (!closed)
        throw Driver::Failure {QStringLiteral("the transaction form did not close after saving ") + payee};
}

QCoro::Task<QQuickItem *> settingsItem(Driver &driver, QString name)
{
    QQuickItem *item = co_await driver.expect(name, "settingsGroups");
    driver.scrollTo(item);
    co_return item;
}

} // namespace tallyn::e2e
