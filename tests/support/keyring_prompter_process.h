#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace tallyn::test {

// The test's own keyring prompter (tests/platform/keyring_prompter.cpp) on
// the session bus of the test: GNOME Keyring shows its dialogs through it,
// and it answers them as told. Stopped when destroyed.
class KeyringPrompterProcess {
public:
    enum class Answer { cancel, hold };

    explicit KeyringPrompterProcess(QString program);
    ~KeyringPrompterProcess();

    // Starts answering each dialog with Cancel `after` it opened, or holding
    // every dialog open; false when the prompter does not come up.
    bool start(Answer answer, std::chrono::milliseconds after = std::chrono::milliseconds(0));
    void stop();
    // Answers the dialogs it holds open with Cancel, as a user would.
    void cancelOpenDialogs();

    // The dialogs asked for since start, by their message.
    QStringList dialogs() const;
    // How many of them were answered with Cancel.
    int cancelled() const;
    // The file the prompter logs to, a line "prompt <message>" for each
    // dialog and "cancel" for each Cancel.
    QString logPath() const { return m_log; }

private:
    QStringList lines() const;

    QString m_program;
    QTemporaryDir m_folder;
    int m_starts = 0;
    QString m_log;
    QProcess m_process;
};

} // namespace tallyn::test
