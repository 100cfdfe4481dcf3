#pragma once

#include "app_export.h"
#include "platform/file_selector.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class FilePanels;
class NavigationHandle;

// The message shown when a picked photo cannot be used.
TALLYN_APP_EXPORT QString photoOpenFailedText();

// What the open panel offers: every format the image plugins read, each
// extension in lower and upper case (camera files are often named
// "IMG_0001.JPG" and the panels match case-sensitively).
TALLYN_APP_EXPORT FileSelector::FileType photoFileType();
// The folder the open panel starts in: the pictures folder, else home.
TALLYN_APP_EXPORT QString photoStartFolder();

// Lets the user pick a photo through the open panel: the picked file as
// receipt bytes (see receiptPhotoFromImage), or nothing when cancelled. A
// file that cannot be read or decoded, or a panel that fails, gives nothing
// and, while the context is still shown, the message bar "Could not open
// that photo." for the bar's standard 4 s.
TALLYN_APP_EXPORT QCoro::Task<std::optional<QByteArray>> pickReceiptPhoto(QQuickItem *context, FilePanels &panels);

// Shows the receipt full-window, above every page and sheet (the form that
// shows receipts is a sheet), until it is closed. Null without a navigator.
TALLYN_APP_EXPORT NavigationHandle *openReceiptViewer(QQuickItem *context, const QByteArray &bytes);
// The same, finishing when the viewer has closed.
TALLYN_APP_EXPORT QCoro::Task<> showReceiptViewer(QQuickItem *context, QByteArray bytes);

// One photo pick started from QML: `finished` brings the receipt bytes, or
// undefined when there are none, once; then it goes. It goes with the
// context, without a word, when the context goes first.
class TALLYN_APP_EXPORT ReceiptPhotoPick : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Picks come from ReceiptPhotos.pick")

public:
    explicit ReceiptPhotoPick(QObject *parent = nullptr) : QObject(parent) { }

signals:
    void finished(const QVariant &bytes);
};

// The receipt screen operations for QML, as `ReceiptPhotos`.
class TALLYN_APP_EXPORT ReceiptPhotoUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ReceiptPhotos)
    QML_SINGLETON

public:
    // Starts pickReceiptPhoto for the context with the file panels of the
    // run context around it; outside any, the pick fails.
    Q_INVOKABLE static tallyn::ReceiptPhotoPick *pick(QQuickItem *context);
    Q_INVOKABLE static tallyn::NavigationHandle *showViewer(QQuickItem *context, const QByteArray &bytes);
};

} // namespace tallyn
