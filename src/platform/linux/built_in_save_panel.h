#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QQuickItem;

namespace tallyn {

// Keeps the file name of Qt's built-in save panel (Qt 6.4) as the user
// left it. On its own the panel ties its file-name field to the file
// selected in its list: picking a folder puts the folder's name there,
// entering a folder empties it, and a typed name reaches the selection (and
// so enables Save) only once Return is pressed.
//
// Here the field holds the name alone: the suggested one, then what the user
// types, or the name of a file the user picks in the list. The panel's
// selection is that name in the folder shown (no entry of the list is
// highlighted then), or nothing while the name is empty, so Save is enabled
// as soon as there is a name and saves it. A folder that the user picks in
// the list stays selected (Save and Return then open it, as in Qt's own
// panel); what the panel selects by itself after a change of folder does not
// count as the user's pick.
class BuiltInSavePanel : public QObject {
    Q_OBJECT

public:
    // `panel` is the QQuickFileDialogImpl that a save dialog shows; this
    // object lives as long as it does.
    BuiltInSavePanel(QObject *panel, const QString &suggestedName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onNameEdited();
    void onFolderChanged();
    void onSelectionChanged();

private:
    // The name in the folder shown; empty without a name.
    QUrl wantedSelection() const;
    void selectName();
    void showName(const QString &name);

    QObject *m_panel;
    QPointer<QQuickItem> m_nameField;
    QPointer<QQuickItem> m_list;
    QString m_name;
    // Presses of a key or a mouse button in the window, counted to tell the
    // user's picks from the panel's own selection after a change of folder.
    int m_presses = 0;
    int m_pressesAtFolderChange = 0;
};

} // namespace tallyn
