#pragma once

#include "app_export.h"
#include "features/profile/avatar_preset.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class AuthStore;
class NavigationHandle;

// The choices of the photo sheet, as it answers them.
namespace profilePhotoChoice {
inline constexpr const char *gallery = "gallery";
inline constexpr const char *avatar = "avatar";
inline constexpr const char *remove = "remove";
} // namespace profilePhotoChoice

// Lets the user replace the profile photo from the screen that holds
// `context`: the photo sheet offers a photo from a file (through the run
// context's file panels, then the crop page), a preset avatar, and, while
// the session holds a photo, removing it. The new picture goes to the
// session (AuthStore::setAvatar); "Avatar updated" or "Profile photo
// updated" confirms it, an ApiException's message or "Could not open that
// photo." reports a failure, all as toasts through the window's host taken
// once the sheet has closed. Cancelling at any step changes nothing and
// shows nothing; so does the screen going away. Never fails outward.
TALLYN_APP_EXPORT QCoro::Task<> showProfilePhotoSheet(QQuickItem *context, AuthStore *session);

// The preset picker sheet: the chosen preset, or nothing when dismissed.
TALLYN_APP_EXPORT QCoro::Task<std::optional<AvatarPreset>> showAvatarPicker(QQuickItem *context);

// Pushes AvatarCropPage with the picked file's bytes on the navigator that
// shows `context`: the 512 × 512 JPEG the user confirmed, or nothing when
// they cancelled or the page closed otherwise.
TALLYN_APP_EXPORT QCoro::Task<std::optional<QByteArray>> cropAvatar(QQuickItem *context, QByteArray bytes);
// The same page, pushed without waiting; null without a navigator.
TALLYN_APP_EXPORT NavigationHandle *pushAvatarCropPage(QQuickItem *context, const QByteArray &bytes);

// The profile photo for QML, as `ProfilePhoto`.
class TALLYN_APP_EXPORT ProfilePhotoUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProfilePhoto)
    QML_SINGLETON
    // The presets' identifiers in the picker's order.
    Q_PROPERTY(QStringList presetIds READ presetIds CONSTANT)

public:
    // The picker's discs take this much room each, ring included, this far
    // apart in both directions.
    static constexpr double choiceSide = 60;
    static constexpr double choiceSpacing = 14;

    static QStringList presetIds();
    // The presets' identifiers cut into the rows that fit `width`, in
    // order; every row holds at least one.
    Q_INVOKABLE static QVariantList presetRows(double width);

    // Starts showProfilePhotoSheet over the session of the run context
    // around `context` (nothing outside any); what it does it reports itself.
    Q_INVOKABLE static void change(QQuickItem *context);
    // What assistive technology calls a preset's disc: "Avatar rocket".
    Q_INVOKABLE static QString presetLabel(const QString &id);
};

} // namespace tallyn
