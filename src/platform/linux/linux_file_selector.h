#pragma once

#include "platform/file_selector.h"

#include <QPointer>

class QQmlEngine;
class QWindow;

namespace tallyn {

// Open and save panels through Qt Quick Dialogs: the desktop's own dialog
// where the platform theme offers one, Qt's built-in one otherwise. Both
// start a save with the suggested name. The built-in one is a panel inside
// the window: it leaves the window's title bar usable (a press there works
// and leaves the panel open) and keeps the name as the user leaves it
// (BuiltInSavePanel).
class LinuxFileSelector final : public FileSelector {
public:
    LinuxFileSelector(QQmlEngine &engine, QWindow &window);

    void openFile(const FileType &type, const QString &folder, AnswerHandler handler) override;
    void saveFile(const QString &suggestedName, const FileType &type, AnswerHandler handler) override;

    // The name every panel carries while it is open.
    static constexpr const char *dialogObjectName = "fileSelectorDialog";

private:
    void run(
        bool save, const QString &suggestedName, const FileType &type, const QString &folder, AnswerHandler handler);

    QQmlEngine &m_engine;
    QPointer<QWindow> m_window;
};

} // namespace tallyn
