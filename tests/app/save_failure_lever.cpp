#include "context/app_context.h"
#include "support/memory_preferences.h"

#include <QObject>
#include <QtQml>

namespace {

using namespace tallyn;

// `SaveFailureLever` for the shell's view tests: makes the preferences under
// a test run context fail to save for a reason (an empty reason: saves
// succeed again), as a full disk or a lost folder would.
class SaveFailureLever : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE bool failSaves(tallyn::AppContext *context, const QString &reason)
    {
        auto *preferences = context ? dynamic_cast<test::MemoryPreferences *>(context->preferences()) : nullptr;
        if (!preferences)
            return false;
        preferences->failSaves(reason.isEmpty() ? std::nullopt : std::optional(reason));
        return true;
    }
};

void registerSaveFailureLever()
{
    qmlRegisterType<SaveFailureLever>("TallynTest", 1, 0, "SaveFailureLever");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSaveFailureLever)

#include "save_failure_lever.moc"
