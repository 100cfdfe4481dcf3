#pragma once

#include "app_export.h"
#include "platform/file_selector.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <functional>

namespace tallyn {

// The platform's open and save panels, awaited: every screen that asks for a
// file goes through this one object. While a panel is open the navigator's
// prompt layer dims the interface below the title bar and takes its input, so
// the panel is modal to the pages while the title bar stays usable.
class TALLYN_APP_EXPORT FilePanels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The file panels are created with the application's services")
    Q_PROPERTY(bool panelOpen READ isPanelOpen NOTIFY panelOpenChanged)

public:
    explicit FilePanels(FileSelector &selector, QObject *parent = nullptr);

    // The open panel for one file of the type, starting in `folder` (the
    // documents folder when it is empty).
    QCoro::Task<FileSelector::Answer> openFile(FileSelector::FileType type, QString folder = {});
    // The save panel, suggesting the name and offering the one type.
    QCoro::Task<FileSelector::Answer> saveFile(QString suggestedName, FileSelector::FileType type);

    // A panel is open and has not answered yet.
    bool isPanelOpen() const { return m_open > 0; }

signals:
    void panelOpenChanged();

private:
    // Runs one request of the selector until it answers.
    QCoro::Task<FileSelector::Answer> ask(std::function<void(FileSelector::AnswerHandler)> request);
    void setOpen(int open);

    FileSelector &m_selector;
    int m_open = 0;
};

} // namespace tallyn
