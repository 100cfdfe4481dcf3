#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace tallyn {

class NavigationHandle;

// What the open panel answered.
struct PhotoFileAnswer {
    enum class Kind { chosen, cancelled, failed };
    Kind kind = Kind::cancelled;
    // The chosen file, for `chosen`.
    QString path;
};

// Asks the user for one image file in the window of the context.
using PhotoFileChooser = std::function<QCoro::Task<PhotoFileAnswer>(QQuickItem *context)>;

// The message shown when a picked photo cannot be used.
TALLYN_APP_EXPORT QString photoOpenFailedText();

// The open panel's filter: every format the image plugins read, each
// extension in lower and upper case (camera files are often named
// "IMG_0001.JPG" and the panels match case-sensitively).
TALLYN_APP_EXPORT QStringList photoNameFilters();
// The folder the open panel starts in: the pictures folder, else home.
TALLYN_APP_EXPORT QUrl photoStartFolder();

// The platform's open panel (Qt Quick Dialogs' FileDialog), modal to the
// context's window. Failed when the context has no window or the panel
// cannot be made; cancelled when the panel goes away unanswered.
TALLYN_APP_EXPORT QCoro::Task<PhotoFileAnswer> choosePhotoFile(QQuickItem *context);

// Lets the user pick a photo: the picked file as receipt bytes (see
// receiptPhotoFromImage), or nothing when cancelled. A file that cannot be
// read or decoded, or a panel that fails, gives nothing and, while the
// context is still shown, the message bar "Could not open that photo." for
// the bar's standard 4 s.
TALLYN_APP_EXPORT QCoro::Task<std::optional<QByteArray>> pickReceiptPhoto(
    QQuickItem *context, PhotoFileChooser choose = choosePhotoFile);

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
    // Starts pickReceiptPhoto for the context.
    Q_INVOKABLE static tallyn::ReceiptPhotoPick *pick(QQuickItem *context);
    Q_INVOKABLE static tallyn::NavigationHandle *showViewer(QQuickItem *context, const QByteArray &bytes);

    // For the open panel.
    Q_INVOKABLE static QStringList nameFilters() { return photoNameFilters(); }
    Q_INVOKABLE static QUrl startFolder() { return photoStartFolder(); }
};

} // namespace tallyn
