#pragma once

// The scenarios tallyn_e2e_app can walk, by name. Each group of scenarios
// lives in a file of its own and adds itself to the table here.

#include "driver.h"

#include <functional>
#include <map>

namespace tallyn::e2e {

using Scenario = std::function<QCoro::Task<>(Driver &)>;
using Scenarios = std::map<QString, Scenario>;

// First start, setting up, starting again; ending the program just after a change.
void addStartScenarios(Scenarios &scenarios);
// Signing in and out, the password reset, renaming and exporting from the settings.
void addAccountScenarios(Scenarios &scenarios);
// Money: transactions, a message link, reports, budgets and wallets.
void addMoneyScenarios(Scenarios &scenarios);
// Home after sign-in: its glance settings sheet and a quick action.
void addHomeScenarios(Scenarios &scenarios);
// Savings goals from Home's goals card: set up, money in and out, edited, deleted and undone.
void addGoalsScenarios(Scenarios &scenarios);
// Signing up and in with a keyring that cannot store the session, or asks in a dialog.
void addKeyringScenarios(Scenarios &scenarios);

} // namespace tallyn::e2e
