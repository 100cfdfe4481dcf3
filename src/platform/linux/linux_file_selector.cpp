#include "platform/linux/linux_file_selector.h"

#include <QDir>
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

// The values of FileDialog.fileMode.
constexpr int openFileMode = 0;
constexpr int saveFileMode = 2;

QString nameFilter(const FileSelector::FileType &type)
{
    QStringList patterns;
    for (const QString &extension : type.extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("%1 (%2)").arg(type.label, patterns.join(QLatin1Char(' ')));
}

class PanelReply : public QObject {
    Q_OBJECT

public:
    PanelReply(FileSelector::Answer answer, QObject *dialog) : QObject(dialog), m_answer(std::move(answer)) { }
    ~PanelReply() override
    {
        if (m_answer)
            std::exchange(m_answer, nullptr)(std::nullopt);
    }

public slots:
    void accept()
    {
        const QUrl url = parent()->property("selectedFile").toUrl();
        finish(url.isLocalFile() ? std::optional<QString>(url.toLocalFile()) : std::nullopt);
    }
    void reject() { finish(std::nullopt); }

private:
    void finish(const std::optional<QString> &path)
    {
        if (!m_answer)
            return;
        const FileSelector::Answer answer = std::exchange(m_answer, nullptr);
        parent()->deleteLater();
        answer(path);
    }

    FileSelector::Answer m_answer;
};

} // namespace

LinuxFileSelector::LinuxFileSelector(QQmlEngine &engine, QWindow &window) : m_engine(engine), m_window(&window)
{
}

void LinuxFileSelector::openFile(const FileType &type, Answer answer)
{
    run(false, {}, type, std::move(answer));
}

void LinuxFileSelector::saveFile(const QString &suggestedName, const FileType &type, Answer answer)
{
    run(true, suggestedName, type, std::move(answer));
}

void LinuxFileSelector::run(bool save, const QString &suggestedName, const FileType &type, Answer answer)
{
    QQmlComponent component(&m_engine);
    component.setData(dialogSource, QUrl());
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog || !m_window) {
        qWarning("tallyn: the file panel could not be created: %s", qPrintable(component.errorString()));
        answer(std::nullopt);
        return;
    }
    dialog->setObjectName(QString::fromLatin1(dialogObjectName));
    dialog->setParent(m_window);
    dialog->setProperty("parentWindow", QVariant::fromValue(m_window.data()));
    dialog->setProperty("modality", QVariant::fromValue(Qt::WindowModal));
    dialog->setProperty("fileMode", save ? saveFileMode : openFileMode);
    dialog->setProperty("nameFilters", QStringList {nameFilter(type)});
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    if (save) {
        if (!type.extensions.isEmpty())
            dialog->setProperty("defaultSuffix", type.extensions.first());
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder).filePath(suggestedName)));
    }

    // The reply lives as long as the panel and answers once: with the chosen
    // path on accepted, with nothing on rejected or when the panel goes away
    // unanswered.
    auto *reply = new PanelReply(std::move(answer), dialog.get());
    QObject::connect(dialog.get(), SIGNAL(accepted()), reply, SLOT(accept()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), reply, SLOT(reject()));
    QMetaObject::invokeMethod(dialog.release(), "open");
}

} // namespace tallyn

#include "linux_file_selector.moc"
