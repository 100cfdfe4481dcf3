/*
 * Runs a helper program as a child process and learns what it did from a log file that the child
 * writes. start() passes the mode and the log's path on the command line, then blocks until the
 * child reports in on its standard output. The readers open the log anew at each call, so they
 * show what has been written by then.
 */
#include "support/keyring_prompter_process.h"

#include <QFile>

#include <utility>

namespace tallyn::test {

KeyringPrompterProcess::KeyringPrompterProcess(QString program) : m_program(std::move(program))
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

KeyringPrompterProcess::~KeyringPrompterProcess()
{
    stop();
}

bool KeyringPrompterProcess::start(Answer answer, std::chrono::milliseconds after)
{
    stop();
    // A new name for each start (dialogs-1.log, then dialogs-2.log) keeps the lines of an earlier
    // run out of the counts.
    m_log = m_folder.filePath(QStringLiteral("dialogs-%1.log").arg(++m_starts));
    QStringList arguments {answer == Answer::cancel ? QStringLiteral("cancel") : QStringLiteral("hold"), m_log};
    if (answer == Answer::cancel)
        arguments.append(QString::number(after.count()));
    m_process.start(m_program, arguments);
    if (!m_process.waitForStarted() || !m_process.waitForReadyRead())
        return false;
    return m_process.readAllStandardOutput().trimmed() == "ready";
}

void KeyringPrompterProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished())
        m_process.kill();
}

void KeyringPrompterProcess::cancelOpenDialogs()
{
    m_process.write("cancel\n");
    m_process.waitForBytesWritten();
}

QStringList KeyringPrompterProcess::lines() const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList KeyringPrompterProcess::dialogs() const
{
    QStringList dialogs;
    // Seven is the length of "prompt " with its space: "prompt Unlock" yields "Unlock".
    for (const QString &line : lines())
        if (line.startsWith(u"prompt "))
            dialogs.append(line.mid(7));
    return dialogs;
}

int KeyringPrompterProcess::cancelled() const
{
    return int(lines().count(QStringLiteral("cancel")));
}

} // namespace tallyn::test
