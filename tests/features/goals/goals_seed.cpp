#include "context/app_context.h"

#include <QDate>
#include <QtQml>

namespace {

using namespace tallyn;

// `GoalsSeed` for the goal screens' view tests: the wallet "Personal" (INR,
// active) with, with `goals`, three goals: "Goa trip" (₹50,000.00, ₹10,000.00
// saved, by 10 September 2025, the trip glyph), "Laptop" (₹80,000.00, reached)
// and "Tokyo" in USD ($2,000.00, $500.00 saved).
class GoalsSeed : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void fill(tallyn::AppContext *context, bool goals)
    {
        FinanceStore &store = *context->store();
        const Wallet wallet = store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        store.setActiveWallet(wallet.id());
        if (!goals)
            return;
        store.saveGoal(Goal(QStringLiteral("trip"), wallet.id(), QStringLiteral("Goa trip"), 5000000, 1000000,
            QStringLiteral("INR"), QDate(2025, 9, 10), 1));
        store.saveGoal(Goal(QStringLiteral("laptop"), wallet.id(), QStringLiteral("Laptop"), 8000000, 8000000,
            QStringLiteral("INR"), std::nullopt, 6));
        store.saveGoal(Goal(QStringLiteral("tokyo"), wallet.id(), QStringLiteral("Tokyo"), 200000, 50000,
            QStringLiteral("USD"), std::nullopt, 1));
    }

    // The goal's saved amount, or -1 when it is not live.
    Q_INVOKABLE double savedOf(tallyn::AppContext *context, const QString &id)
    {
        const std::optional<Goal> goal = context->store()->goalById(id);
        return goal ? double(goal->savedMinor()) : -1;
    }

    // "name|target|saved|currency|date|icon" of the live goal, or empty.
    Q_INVOKABLE QString describe(tallyn::AppContext *context, const QString &id)
    {
        const std::optional<Goal> goal = context->store()->goalById(id);
        if (!goal)
            return {};
        return QStringList {goal->name(), QString::number(goal->targetMinor()), QString::number(goal->savedMinor()),
            goal->currency(), goal->targetDate() ? goal->targetDate()->toString(Qt::ISODate) : QString(),
            QString::number(goal->icon())}
            .join(u'|');
    }

    // The same of the only goal of the active wallet with the name.
    Q_INVOKABLE QString describeNamed(tallyn::AppContext *context, const QString &name)
    {
        for (const Goal &goal : context->store()->goals()) {
            if (goal.name() == name)
                return describe(context, goal.id());
        }
        return {};
    }
};

void registerGoalsSeed()
{
    qmlRegisterType<GoalsSeed>("TallynTest", 1, 0, "GoalsSeed");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerGoalsSeed)

#include "goals_seed.moc"
