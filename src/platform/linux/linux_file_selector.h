#pragma once

#include "platform/file_selector.h"

#include <QPointer>

class QQmlEngine;
class QWindow;

namespace tallyn {

// Open and save panels through Qt Quick Dialogs: the desktop's own dialog
// where the platform theme offers one, Qt's built-in one otherwise.
class LinuxFileSelector final : public FileSelector {
public:
    LinuxFileSelector(QQmlEngine &engine, QWindow &window);

    void openFile(const FileType &type, Answer answer) override;
    void saveFile(const QString &suggestedName, const FileType &type, Answer answer) override;

    // The name every panel carries while it is open.
    static constexpr const char *dialogObjectName = "fileSelectorDialog";

private:
    void run(bool save, const QString &suggestedName, const FileType &type, Answer answer);

    QQmlEngine &m_engine;
    QPointer<QWindow> m_window;
};

} // namespace tallyn
