#include "platform/linux/built_in_save_panel.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace tallyn {

BuiltInSavePanel::BuiltInSavePanel(QObject *panel, const QString &suggestedName)
    : QObject(panel),
      m_panel(panel),
      m_nameField(panel->findChild<QQuickItem *>(QStringLiteral("fileNameTextField"))),
      m_list(panel->findChild<QQuickItem *>(QStringLiteral("fileDialogListView"))),
      m_name(suggestedName)
{
    if (!m_nameField)
        return;
    // Written as QML would, which also ends the field's tie to the selection.
    showName(m_name);
    connect(m_nameField, SIGNAL(textChanged()), this, SLOT(onNameEdited()));
    connect(m_panel, SIGNAL(currentFolderChanged(QUrl)), this, SLOT(onFolderChanged()));
    connect(m_panel, SIGNAL(selectedFileChanged(QUrl)), this, SLOT(onSelectionChanged()));
    if (QQuickWindow *window = m_nameField->window())
        window->installEventFilter(this);
    selectName();
}

bool BuiltInSavePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress
        || event->type() == QEvent::TouchBegin)
        ++m_presses;
    return QObject::eventFilter(watched, event);
}

void BuiltInSavePanel::onNameEdited()
{
    m_name = m_nameField->property("text").toString();
    selectName();
}

void BuiltInSavePanel::onFolderChanged()
{
    m_pressesAtFolderChange = m_presses;
    selectName();
}

void BuiltInSavePanel::onSelectionChanged()
{
    const QUrl selected = m_panel->property("selectedFile").toUrl();
    // What the panel selects by itself once it shows another folder (its
    // first entry, or the folder it came up from) is no pick of the user's.
    if (selected.isLocalFile() && m_presses != m_pressesAtFolderChange) {
        const QFileInfo picked(selected.toLocalFile());
        if (picked.isFile()) {
            showName(picked.fileName());
            return;
        }
        if (picked.isDir())
            return;
    }
    selectName();
}

QUrl BuiltInSavePanel::wantedSelection() const
{
    const QString folder = m_panel->property("currentFolder").toUrl().toLocalFile();
    const QString name = m_name.trimmed();
    if (folder.isEmpty() || name.isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(folder).filePath(name));
}

void BuiltInSavePanel::selectName()
{
    const QUrl wanted = wantedSelection();
    if (m_panel->property("selectedFile").toUrl() == wanted)
        return;
    m_panel->setProperty("selectedFile", wanted);
    // The list highlights no entry then: Save saves the name, whatever the
    // list showed as its current entry.
    if (m_list)
        m_list->setProperty("currentIndex", -1);
}

void BuiltInSavePanel::showName(const QString &name)
{
    m_name = name;
    QQmlProperty(m_nameField, QStringLiteral("text")).write(name);
}

} // namespace tallyn
