/*
 * Carries a receipt photo from the open panel to QML as bytes, and shows such bytes in a viewer
 * dialog. A pick started from QML runs as a detached coroutine: it asks the panels for a file,
 * reads and converts it, then emits the result on the pick object from the event loop. The screen
 * and the pick are held through QPointer across the wait, since either can be destroyed while the
 * panel is open. A cancel stays silent, while the failures share one message bar text.
 */
#include "features/transactions/receipt_photos.h"

#include "context/app_context.h"
#include "features/transactions/receipt_image.h"
#include "ui/navigation/file_panels.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/message_bar_lookup.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStandardPaths>

namespace tallyn {

namespace {

const char *const viewerUrl = "qrc:/qt/qml/Tallyn/ReceiptViewer.qml";

std::optional<QByteArray> receiptPhotoFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before a failure, so only the error state tells a cut-off
    // photo from a whole one.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return receiptPhotoFromImage(bytes);
}

void reportOpenFailed(QQuickItem *screen)
{
    if (MessageBarHost *bar = messageBarOf(screen))
        bar->show(photoOpenFailedText(), MessageBarHost::Options {});
}

// The context is a plain pointer, used only before the first suspension. After the wait only the
// guarded pick may be touched.
QCoro::Task<> deliver(QPointer<ReceiptPhotoPick> pick, QQuickItem *context, QPointer<FilePanels> panels)
{
    std::optional<QByteArray> photo;
    if (panels) {
        photo = co_await pickReceiptPhoto(context, *panels);
    } else {
        qWarning("tallyn: a photo pick was started without the file panels");
        reportOpenFailed(context);
    }
    if (!pick)
        co_return;
    // Never before pick() has returned: a panel may answer at once, and QML
    // connects to the pick only then.
    const QVariant bytes = photo ? QVariant(*photo) : QVariant();
    // With the pick as the receiver, Qt drops the queued call if the pick is destroyed before the
    // event loop reaches it.
    QMetaObject::invokeMethod(
        pick,
        [pick, bytes] {
            emit pick->finished(bytes);
            pick->deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace

QString photoOpenFailedText()
{
    return QStringLiteral("Could not open that photo.");
}

FileSelector::FileType photoFileType()
{
    QStringList extensions;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString extension = QString::fromLatin1(format).toLower();
        extensions << extension << extension.toUpper();
    }
    return {QStringLiteral("Images"), extensions};
}

QString photoStartFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The empty check has to come first: QDir of an empty path means the current directory, which
    // would pass exists().
    return !pictures.isEmpty() && QDir(pictures).exists() ? pictures : QDir::homePath();
}

QCoro::Task<std::optional<QByteArray>> pickReceiptPhoto(QQuickItem *context, FilePanels &panels)
{
    const QPointer<QQuickItem> screen(context);
    const FileSelector::Answer answer = co_await panels.openFile(photoFileType(), photoStartFolder());
    if (answer.kind == FileSelector::Answer::Kind::cancelled)
        co_return std::nullopt;
    if (answer.kind == FileSelector::Answer::Kind::chosen) {
        // A file that gives no photo falls through to the same report as a failed panel.
        if (std::optional<QByteArray> photo = receiptPhotoFromFile(answer.path))
            co_return photo;
    }
    reportOpenFailed(screen);
    co_return std::nullopt;
}

NavigationHandle *openReceiptViewer(QQuickItem *context, const QByteArray &bytes)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    return navigator->openDialog(sharedComponent(*engine, viewerUrl), {{QStringLiteral("bytes"), bytes}});
}

// The bytes are taken by value because the coroutine can outlive the caller's array.
QCoro::Task<> showReceiptViewer(QQuickItem *context, QByteArray bytes)
{
    co_await resultOf(openReceiptViewer(context, bytes));
}

ReceiptPhotoPick *ReceiptPhotoUtil::pick(QQuickItem *context)
{
    auto *pick = new ReceiptPhotoPick(context);
    // QML would otherwise own an object returned from an invokable and could collect it before the
    // panel answers.
    QQmlEngine::setObjectOwnership(pick, QQmlEngine::CppOwnership);
    const AppContext *app = AppContext::of(context);
    // Dropping the returned task does not stop the coroutine, which QCoro lets run on to its end.
    deliver(pick, context, app ? app->filePanels() : nullptr);
    return pick;
}

NavigationHandle *ReceiptPhotoUtil::showViewer(QQuickItem *context, const QByteArray &bytes)
{
    return openReceiptViewer(context, bytes);
}

} // namespace tallyn
