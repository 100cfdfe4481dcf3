#include "platform/linux/linux_file_selector.h"

#include "platform/linux/built_in_save_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>
#include <QWindow>

#include <memory>

namespace tallyn {

namespace {

const char *const dialogSource = "import QtQuick.Dialogs\nFileDialog {}\n";
// Qt's built-in panel, used when the platform theme offers no dialog.
const char *const builtInPanelClass = "QQuickFileDialogImpl";

// The values of FileDialog.fileMode.
constexpr int openFileMode = 0;
constexpr int saveFileMode = 2;
// Popup.CloseOnEscape: the built-in panel closes on Escape only, not on a
// press outside it, which is also a press on the title bar.
constexpr int closeOnEscape = 0x10;

QString nameFilter(const FileSelector::FileType &type)
{
    QStringList patterns;
    for (const QString &extension : type.extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("%1 (%2)").arg(type.label, patterns.join(QLatin1Char(' ')));
}

QString startFolder(const QString &folder)
{
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

// Qt's built-in panel that a dialog has just opened in the window, or null
// when it shows the desktop's own. Qt moves the panel it opens to the end of
// the window's children.
QObject *openedBuiltInPanel(QWindow &window)
{
    const QObjectList children = window.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->inherits(builtInPanelClass) && (*it)->property("visible").toBool())
            return *it;
    }
    return nullptr;
}

class PanelReply : public QObject {
    Q_OBJECT

public:
    PanelReply(FileSelector::AnswerHandler handler, QObject *dialog)
        : QObject(dialog), m_handler(std::move(handler)) { }
    ~PanelReply() override
    {
        if (m_handler)
            std::exchange(m_handler, nullptr)({FileSelector::Answer::Kind::cancelled, {}});
    }

    // The built-in panel that the dialog shows for a save, which adds
    // `suffix` to a name typed without one.
    void setBuiltInSavePanel(QObject *panel, const QString &suffix)
    {
        m_savePanel = panel;
        m_suffix = suffix;
    }

public slots:
    void accept()
    {
        const QString path = m_savePanel ? typedPath() : localPath(parent()->property("selectedFile").toUrl());
        if (path.isEmpty())
            finish({FileSelector::Answer::Kind::failed, {}});
        else
            finish({FileSelector::Answer::Kind::chosen, path});
    }
    void reject() { finish({FileSelector::Answer::Kind::cancelled, {}}); }

private:
    static QString localPath(const QUrl &url) { return url.isLocalFile() ? url.toLocalFile() : QString(); }

    // Qt 6.4's built-in save panel reports a name typed into it as a URL
    // without a scheme, which is no local file (and splits a name at "#"
    // or "?"): the path comes from its folder and the typed name instead.
    QString typedPath() const
    {
        const auto *field = m_savePanel->findChild<QObject *>(QStringLiteral("fileNameTextField"));
        const QString folder = localPath(m_savePanel->property("currentFolder").toUrl());
        QString name = field ? field->property("text").toString().trimmed() : QString();
        if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
            return {};
        if (QFileInfo(name).suffix().isEmpty() && !m_suffix.isEmpty())
            name += QLatin1Char('.') + m_suffix;
        return QDir(folder).filePath(name);
    }

    void finish(const FileSelector::Answer &answer)
    {
        if (!m_handler)
            return;
        const FileSelector::AnswerHandler handler = std::exchange(m_handler, nullptr);
        parent()->deleteLater();
        handler(answer);
    }

    FileSelector::AnswerHandler m_handler;
    QPointer<QObject> m_savePanel;
    QString m_suffix;
};

} // namespace

LinuxFileSelector::LinuxFileSelector(QQmlEngine &engine, QWindow &window) : m_engine(engine), m_window(&window)
{
}

void LinuxFileSelector::openFile(const FileType &type, const QString &folder, AnswerHandler handler)
{
    run(false, {}, type, folder, std::move(handler));
}

void LinuxFileSelector::saveFile(const QString &suggestedName, const FileType &type, AnswerHandler handler)
{
    run(true, suggestedName, type, {}, std::move(handler));
}

void LinuxFileSelector::run(
    bool save, const QString &suggestedName, const FileType &type, const QString &folder, AnswerHandler handler)
{
    QQmlComponent component(&m_engine);
    component.setData(dialogSource, QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog || !m_window) {
        qWarning("tallyn: the file panel could not be created: %s", qPrintable(component.errorString()));
        handler({Answer::Kind::failed, {}});
        return;
    }
    dialog->setObjectName(QString::fromLatin1(dialogObjectName));
    dialog->setParent(m_window);
    dialog->setProperty("parentWindow", QVariant::fromValue(m_window.data()));
    dialog->setProperty("modality", QVariant::fromValue(Qt::WindowModal));
    dialog->setProperty("fileMode", save ? saveFileMode : openFileMode);
    dialog->setProperty("nameFilters", QStringList {nameFilter(type)});
    const QString start = startFolder(folder);
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(start));
    const QString suffix = save && !type.extensions.isEmpty() ? type.extensions.first() : QString();
    if (save) {
        // The desktop's own panel takes the suggested name from the file
        // selected at the start (a portal's current_name, GTK's current name).
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(start).filePath(suggestedName)));
        dialog->setProperty("defaultSuffix", suffix);
        // Qt 6.4's built-in panel labels its button "Open" in save mode too.
        dialog->setProperty("acceptLabel", QStringLiteral("Save"));
    }

    // The reply lives as long as the panel and answers once: with the chosen
    // path on accepted, with nothing on rejected or when the panel goes away
    // unanswered.
    auto *reply = new PanelReply(std::move(handler), dialog.get());
    QObject::connect(dialog.get(), SIGNAL(accepted()), reply, SLOT(accept()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), reply, SLOT(reject()));
    QObject *opened = dialog.release();
    QMetaObject::invokeMethod(opened, "open");

    QObject *panel = openedBuiltInPanel(*m_window);
    if (!panel)
        return;
    panel->setProperty("closePolicy", closeOnEscape);
    if (save) {
        new BuiltInSavePanel(panel, suggestedName);
        reply->setBuiltInSavePanel(panel, suffix);
    }
    // Qt leaves the panel in the window once its dialog has gone.
    QObject::connect(opened, &QObject::destroyed, panel, &QObject::deleteLater);
}

} // namespace tallyn

#include "linux_file_selector.moc"
