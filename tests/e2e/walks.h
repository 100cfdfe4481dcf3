#pragma once

// Steps of the user's story that scenarios of several groups take alike.
// Each throws Driver::Failure when the window does not follow.

#include "driver.h"

namespace tallyn::e2e {

// From the shell: the add button, "Expense", the amount and the payee, saved
// with Enter; returns once the form has closed.
QCoro::Task<> addExpense(Driver &driver, QString amount, QString payee);

// An item of the settings page by name, scrolled into view.
QCoro::Task<QQuickItem *> settingsItem(Driver &driver, QString name);

} // namespace tallyn::e2e
