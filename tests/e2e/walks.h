#pragma once

// Steps of the user's story that scenarios of several groups take alike.
// Each throws Driver::Failure when the window does not follow.

#include "driver.h"

namespace tallyn::e2e {

// From the shell: the add button, "Expense", the amount and the payee, saved
// with Enter; returns once the form has closed.
QCoro::Task<> addExpense(Driver &driver, QString amount, QString payee);

} // namespace tallyn::e2e
